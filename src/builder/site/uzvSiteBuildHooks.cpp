#include "uzvSiteBuildHooks.h"

#include "uzvAccountsPage.h"
#include "uzvCartFiles.h"
#include "uzvReportsRegister.h"
#include "uzvRibbonsCompare.h"
#include "uzvSiteFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  static TZvSiteBuildHooks hooks;
  return hooks;
}

void RegisterBuilderHooks() {
  RegisterAccountsPage();
  RegisterCartFiles();
  RegisterPublishReports();
  SiteBuildHooks().GenerateRibbonCss = GenerateRibbonCss;
  RegisterSiteFiles();
}
