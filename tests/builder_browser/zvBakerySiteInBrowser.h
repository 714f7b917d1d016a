// A new site made from the shipped Bakery template, with the layers' registrations in the order
// the program runs them and php -S at hand to serve what a test builds: the base of the browser
// tests that publish a site of the program's own making.
#pragma once

#include <memory>

#include "../model/zvSiteTestSupport.h"
#include "uzvFolders.h"
#include "uzvMediaLib.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSiteArchives.h"
#include "uzvSiteBuildHooks.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"

namespace zvtest {

class BakerySiteInBrowser : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    NeedPeer("php");
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = DataDir();
    f.SitesDir = PathOf("sites");
    SetZvFolders(f);
    RegisterMediaHooks();
    RegisterSiteTheme();
    RegisterRenderHooks();
    RegisterBuilderHooks();
    ResetEditorFlags();
    TZvSiteArchives::CreateNewSite("Bakery");
    FSite = std::make_unique<TZvSite>(SitesDir() + "Bakery/site14.xml", true);
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    FWeb.Stop();
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteThemeFactory({});
    SetSiteMediaLibFactory({});
    SetSiteCaptchaBuilder({});
    SetSiteServiceFiles(nullptr);
    SetThemeLinkResolver({});
    ResetEditorFlags();
    SiteTest::TearDown();
  }

  std::unique_ptr<TZvSite> FSite;
  TPhpServer FWeb;
};

} // namespace zvtest
