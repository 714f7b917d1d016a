// The main window on temporary folders with the start and site overview frames registered,
// for the tests of the site overview frame's pages. A test adds its folders and files
// through the two hooks and makes the window itself (Form()), so it can set its switches.
#pragma once

#include <memory>

#include <QtCore/QDateTime>
#include <QtCore/QDir>

#include "fzvMainForm.h"
#include "fzvMainFrameSiteProps.h"
#include "fzvMainFrameStart.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSiteAuditHooks.h"
#include "uzvWorkFrames.h"
#include "zvTestSupport.h"

namespace zvtest {

class SitePropsFixture : public TempDirTest {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.DataDir = PathOf("user");
    f.SitesDir = PathOf("sites") + u'/';
    AdjustFolders(f);
    SetZvFolders(f);
    QDir().mkpath(PathOf("user/temp"));
    QDir().mkpath(PathOf("sites"));
    WriteFile("user/dovran14.ini", "[General]\r\nlocal=1\r\n" + MoreOptions());
    WriteFixtureFiles();
    SetSettingsIni(nullptr);
    // No news check reaches out during the tests that do not stub it.
    SettingsIni().WriteInteger("Updates", "BlogPostCount", 0);
    SettingsIni().WriteDateTime("Updates", "LastBlogPostCountCheck", QDateTime::currentDateTime());
    SetMainFormArguments({});
    ClearWorkFrameClasses();
    RegisterStartFrame();
    RegisterSitePropsFrame();
    HeadlessAppServices().Reset();
    SiteAuditHooks() = {};
  }
  void TearDown() override {
    // Saves take the home page's snapshot only when the pictures are missing: no caller
    // (publication, export, backup, restore) asks for one whatever the pictures.
    EXPECT_EQ(FForcedSnapshots, 0) << "a save asked for the home page's snapshot";
    if (FForm) {
      FForm->CloseSite(true);
      FForm.reset();
    }
    ClearWorkFrameClasses();
    SiteAuditHooks() = {};
    AppServices().SetCurrentSite(nullptr);
    HeadlessAppServices().Reset();
    SetSettingsIni(nullptr);
    SetZvFolders(FSaved);
  }
  // The window, made on first use, silent.
  TZvMainForm& Form() {
    if (!FForm) {
      FForm = std::make_unique<TZvMainForm>();
      FForm->FNoSound = true;
      FForm->FTakeSnapshot = [this, take = FForm->FTakeSnapshot](bool bSkipSnapshot) {
        if (bSkipSnapshot) ++FForcedSnapshots;
        if (take) take(bSkipSnapshot);
      };
    }
    return *FForm;
  }
  // Changes to the program's folders before they are set.
  virtual void AdjustFolders(TZvFolders&) {}
  // Lines added to the [General] section of the links file.
  virtual QByteArray MoreOptions() const { return {}; }
  // Files the test needs before the settings are read.
  virtual void WriteFixtureFiles() {}

  TZvFolders FSaved;
  std::unique_ptr<TZvMainForm> FForm;
  // Saves that asked for the snapshot whatever the thumbnails (SaveSite with true).
  int FForcedSnapshots = 0;
};

} // namespace zvtest
