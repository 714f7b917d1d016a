#include "uzvSiteBuildHooks.h"

#include "uzvReportsRegister.h"
#include "uzvRibbonsCompare.h"
#include "uzvSiteFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterPublishReports();
  SiteBuildHooks().GenerateRibbonCss = GenerateRibbonCss;
  RegisterSiteFiles();
}
