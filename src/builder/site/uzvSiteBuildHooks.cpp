#include "uzvSiteBuildHooks.h"

#include "uzvCartFiles.h"
#include "uzvReportsRegister.h"
#include "uzvRibbonsCompare.h"
#include "uzvShopServerFiles.h"
#include "uzvSiteFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterCartFiles();
  RegisterShopServerFiles();
  RegisterPublishReports();
  SiteBuildHooks().GenerateRibbonCss = GenerateRibbonCss;
  RegisterSiteFiles();
}
