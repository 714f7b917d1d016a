#include "uzvSiteBuildHooks.h"

#include "uzvReportsRegister.h"
#include "uzvSiteFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterPublishReports();
  RegisterSiteFiles();
}
