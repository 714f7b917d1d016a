/*
 * Connects the builder's routines to the site build, through registration calls and one shared
 * table of hooks.
 */
#include "uzvSiteBuildHooks.h"

#include "uzvAccountsPage.h"
#include "uzvCartFiles.h"
#include "uzvProductData.h"
#include "uzvReportsRegister.h"
#include "uzvRibbonsCompare.h"
#include "uzvServiceFiles.h"
#include "uzvShopServerFiles.h"
#include "uzvSiteFiles.h"

TZvSiteBuildHooks& SiteBuildHooks() {
  // Made on first use, so callers do not depend on the initialisation order of source files.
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
  // Builds write the server-side service files.
  static TZvServiceFiles serviceFiles;
  SetSiteServiceFiles(&serviceFiles);
}
