#include "uzvSiteBuildHooks.h"

#include "uzvAccountsPage.h"
#include "uzvCartFiles.h"
#include "uzvProductData.h"
#include "uzvReportsRegister.h"
#include "uzvRibbonsCompare.h"
#include "uzvShopServerFiles.h"
#include "uzvSiteFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterAccountsPage();
  RegisterCartFiles();
  RegisterShopDataSteps();
  RegisterShopServerFiles();
  RegisterPublishReports();
  SiteBuildHooks().GenerateRibbonCss = GenerateRibbonCss;
  RegisterSiteFiles();
}
