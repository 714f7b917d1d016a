// The settings frame inside the main window: reached through GotoFrame with its Tags, filled
// again after the site was marked modified, and storing the interface language through the
// window without switching it.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainForm.h"
#include "fzvMainFrameSettings.h"
#include "fzvSettingsInterfacePage.h"
#include "fzvSettingsSmartphonePage.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvSettingsFrameRegistration.h"
#include "uzvSite.h"
#include "zvMainFormHarness.h"

namespace test_SettingsFrameInWindow {

namespace {

class SettingsFrameInWindow : public zvtest::MainFormHarness {
protected:
  void SetUp() override {
    MainFormHarness::SetUp();
    RegisterSettingsFrame();
    UseUILanguage("en");
  }
  void TearDown() override {
    MainFormHarness::TearDown();
    UseUILanguage(QString());
  }
  TZvMainFrameSettings* Frame() { return qobject_cast<TZvMainFrameSettings*>(Form().FramePtrFromFrameID(45)); }
  static int StoredTab() { return SettingsIni().ReadInteger("General", "LastSettingsTab", -100); }
};

TEST_F(SettingsFrameInWindow, GotoFrameShowsPageOfTag) {
  TZvMainForm& w = Form();
  ASSERT_NE(Frame(), nullptr);
  ASSERT_NE(w.CurrentSite(), nullptr);
  w.GotoFrame(45, 7);
  TZvMainFrameSettings* f = Frame();
  EXPECT_EQ(w.GetActiveFrame(), f);
  EXPECT_EQ(f->tabWebsiteSettings->currentWidget()->property("zvSheet").toString(), "tabRSS");
  EXPECT_EQ(StoredTab(), 3);
  EXPECT_EQ(f->lblMainTitle->text(), " Sitemap & RSS");
  EXPECT_EQ(f->OnContextHelp(), -1);

  // Ctrl+H's page, then the step toolbar's Tag 0 keeps it.
  w.GotoFrame(45, 9);
  EXPECT_EQ(StoredTab(), 6);
  EXPECT_EQ(f->OnContextHelp(), 18);
  w.GotoFrame(40, 0);
  w.GotoFrame(45, 0);
  EXPECT_EQ(f->tabWebsiteSettings->currentIndex(), 6);
}

TEST_F(SettingsFrameInWindow, ChangeMadeInFrameBringsFullFillBack) {
  TZvMainForm& w = Form();
  w.GotoFrame(45, 0);
  TZvMainFrameSettings* f = Frame();
  ASSERT_TRUE(f->FSkipOnActivate);
  // A change made on the page marks the site, which makes every frame fill again.
  f->tabSmartphone->chkNoPhoneDetection->click();
  EXPECT_TRUE(w.CurrentSite()->GetNoPhoneDetection());
  EXPECT_FALSE(f->FSkipOnActivate);
  // A change made elsewhere shows at the next activation.
  w.CurrentSite()->SetMinWidthFullVH("1280");
  w.GotoFrame(40, 0);
  w.GotoFrame(45, 0);
  EXPECT_EQ(f->tabSmartphone->cbxMinWidthFullVH->currentText(), "1280");
  EXPECT_TRUE(f->tabSmartphone->chkNoPhoneDetection->isChecked());
  EXPECT_TRUE(f->FSkipOnActivate);
}

TEST_F(SettingsFrameInWindow, LanguageStoredThroughWindow) {
  TZvMainForm& w = Form();
  w.GotoFrame(45, 11);
  TZvSettingsInterfacePage* p = Frame()->tabZarvoSettings;
  const int i = p->cbxUILang->findText("Deutsch");
  ASSERT_GE(i, 0);
  p->cbxUILang->setCurrentIndex(i);
  Q_EMIT p->cbxUILang->activated(i);
  EXPECT_EQ(SettingsIni().ReadString("General", "Language", ""), "de");
  EXPECT_FALSE(p->lblUILangHint->isHidden());
  // The window keeps its language until the next start.
  EXPECT_EQ(CurrentUILanguage(), "en");
  EXPECT_EQ(Frame()->dvlRSS->text(), "Sitemap && RSS");
}

} // namespace

} // namespace test_SettingsFrameInWindow
