#include "uzvSiteBuildHooks.h"

#include "uzvReportsRegister.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterPublishReports();
}
