#include "uzvSiteBuildHooks.h"

#include "uzvCartFiles.h"
#include "uzvReportsRegister.h"
#include "uzvRibbonsCompare.h"
#include "uzvSiteFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterCartFiles();
  RegisterPublishReports();
  SiteBuildHooks().GenerateRibbonCss = GenerateRibbonCss;
  RegisterSiteFiles();
}
