#include "uzvSiteBuildHooks.h"

#include "uzvReportsRegister.h"
#include "uzvRibbonsCompare.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterPublishReports();
  SiteBuildHooks().GenerateRibbonCss = GenerateRibbonCss;
}
