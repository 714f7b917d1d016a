#include "uzvSiteBuildHooks.h"

#include "uzvCartFiles.h"
#include "uzvReportsRegister.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterCartFiles();
  RegisterPublishReports();
}
