// The abbreviation, slider options and date sort dialogs, driven offscreen.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogDateSort.h"
#include "fzvDialogEditAbbr.h"
#include "fzvDialogSliderOptions.h"
#include "uzvAppServices.h"
#include "uzvSiteArchives.h"
#include "zvFrameControls.h"
#include "zvThemeTestSupport.h"

#include <gtest/gtest.h>

namespace test_ContentDialogs {

using zvtest::Ctl;

namespace {

TEST(AbbrDialog, Markup) {
  struct Case {
    QString term, definition, html;
  } cases[] = {
      {"CSS", "Cascading Style Sheets", "<abbr title='Cascading Style Sheets'>CSS</abbr>"},
      {"été", "l'été \"x\"", "<abbr title='l&#39;été &quot;x&quot;'>été</abbr>"},
      {"a&#39;", "&#39;", "<abbr title='&#39;'>a&#39;</abbr>"},
      {"CSS", "", "CSS"},
      {"CSS", "   ", "CSS"},
      {" CSS ", " x ", "<abbr title=' x '> CSS </abbr>"},
      {"a<b>c", "x", "<abbr title='x'>a&lt;b&gt;c</abbr>"},
      {"a<b", "", "a&lt;b"},
  };
  for (const Case& c : cases) EXPECT_EQ(AbbrMarkup(c.term, c.definition), c.html) << c.definition.toStdString();
}

TEST(AbbrDialog, ReadsDataRefusesBlankTerm) {
  TZvDialogEditAbbr dlg(nullptr, "<ZVLK-ABBR>HTML</ZVLK-ABBR><ZVLK-TITLE>l'été \"x\"</ZVLK-TITLE>");
  EXPECT_EQ(Ctl<QLineEdit>(dlg, "edtAbbr")->text(), "HTML");
  EXPECT_EQ(Ctl<QLineEdit>(dlg, "edtTitle")->text(), "l'été \"x\"");
  EXPECT_FALSE(Ctl<QLabel>(dlg, "lblDeleteInfo")->isHidden());
  Ctl<QPushButton>(dlg, "btnOK")->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Markup(), "<abbr title='l&#39;été &quot;x&quot;'>HTML</abbr>");

  // A new abbreviation: no hint; a blank term keeps the dialog open.
  TZvDialogEditAbbr blank(nullptr, "<ZVLK-ABBR>  </ZVLK-ABBR>");
  EXPECT_TRUE(Ctl<QLabel>(blank, "lblDeleteInfo")->isHidden());
  blank.show();
  Ctl<QPushButton>(blank, "btnOK")->click();
  EXPECT_TRUE(blank.isVisible());
  EXPECT_TRUE(blank.Markup().isEmpty());

  // Clearing the definition gives the bare term.
  TZvDialogEditAbbr cleared(nullptr, "<ZVLK-ABBR>CSS</ZVLK-ABBR><ZVLK-TITLE>x</ZVLK-TITLE>");
  Ctl<QLineEdit>(cleared, "edtTitle")->clear();
  Ctl<QPushButton>(cleared, "btnOK")->click();
  EXPECT_EQ(cleared.Markup(), "CSS");
}

TEST(SliderOptions, LoadsAndStoresThemeValues) {
  TZvDialogSliderOptions dlg;
  struct Case {
    QString transition, zoom;
    int interval;
    bool fade;
    int zoomIndex;
    QString intervalText; // "" when none is selected
  } cases[] = {
      {"fade", "", 5000, true, 0, "5"},
      {"", "zoom-in", 15000, false, 2, ""},
      {"", "zoom-out", 9999000, false, 1, "9999"},
      {"", "unknown", 60000, false, 0, "60"},
  };
  for (const Case& c : cases) {
    dlg.LoadValues(c.transition, c.zoom, c.interval);
    EXPECT_EQ(dlg.rbtFadeTrans->isChecked(), c.fade);
    EXPECT_EQ(dlg.cbxSliderZoomEffect->isEnabled(), !c.fade);
    EXPECT_EQ(dlg.lblSliderZoomEffect->isEnabled(), !c.fade);
    EXPECT_EQ(dlg.cbxSliderZoomEffect->currentIndex(), c.zoomIndex);
    EXPECT_EQ(dlg.cbxSliderInterval->currentText(), c.intervalText);
    EXPECT_EQ(dlg.Transition(), c.fade ? "fade" : "");
    EXPECT_EQ(dlg.IntervalMs(), c.intervalText.isEmpty() ? -1 : c.intervalText.toInt() * 1000);
  }
  EXPECT_EQ(dlg.rbtSlideTrans->text(), "Slide");
  EXPECT_EQ(dlg.rbtFadeTrans->text(), "Fade");
  EXPECT_EQ(dlg.cbxSliderZoomEffect->itemText(0), "None");
  EXPECT_TRUE(dlg.windowTitle().endsWith("(Animation)"));

  // Choosing "Slide" by hand enables the zoom list again.
  dlg.LoadValues("fade", "", 1000);
  dlg.rbtSlideTrans->click();
  EXPECT_TRUE(dlg.cbxSliderZoomEffect->isEnabled());
  EXPECT_EQ(dlg.Transition(), "");
}

TEST(DateSortDialog, OpensWithReverseChronology) {
  TZvDialogDateSort dlg(nullptr, "News");
  EXPECT_TRUE(Ctl<QRadioButton>(dlg, "rbtDecDate")->isChecked());
  EXPECT_FALSE(Ctl<QRadioButton>(dlg, "rbtIncDate")->isChecked());
  EXPECT_FALSE(dlg.OldestFirst());
  EXPECT_EQ(Ctl<QLabel>(dlg, "lblSortIntro")->text(), "Sort by date all topics of \"News\"");
  Ctl<QRadioButton>(dlg, "rbtIncDate")->setChecked(true);
  EXPECT_TRUE(dlg.OldestFirst());
}

// The dialog on the theme of a new site made from the shipped archive, as the open site's
// theme: what OK stores is what the theme reads back, also after it was saved and reopened.
class SliderOptionsTheme : public zvtest::ThemeTest {
protected:
  void SetUp() override {
    ThemeTest::SetUp();
    UseBuildProgramData();
    TZvSiteArchives::CreateNewSite(QStringLiteral("Slides"));
    Reopen();
  }
  void TearDown() override {
    AppServices().SetCurrentSite(nullptr);
    ThemeTest::TearDown();
  }
  void Reopen() {
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    FSite = std::make_unique<TZvSite>(SitesDir() + QStringLiteral("Slides/site14.xml"), true);
    AppServices().SetCurrentSite(FSite.get());
    ASSERT_TRUE(Theme().IsOpen());
  }
};

TEST_F(SliderOptionsTheme, StoresWhatTheThemeReadsBack) {
  struct Case {
    const char* name;
    // What the dialog shows.
    bool fade;
    QString zoomText, intervalText;
    // What is chosen ("" interval: none), and what the theme reads after OK.
    bool chooseFade;
    int zoomIndex;
    QString chooseInterval;
    QString transition, zoom;
    int interval;
  };
  const Case cases[] = {
      // The shipped theme has no slider settings: slide, zoom out, 5 s.
      {"shipped", false, "Zoom-out", "5", true, 1, "5", "fade", "", 5000},
      // Back from fade to slide without zoom: "none" is stored, not the former zoom.
      {"fade", true, "None", "5", false, 0, "9999", "", "", 9999000},
      {"slide", false, "None", "9999", false, 2, "", "", "zoom-in", 9999000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZvDialogSliderOptions dlg;
    EXPECT_EQ(dlg.rbtFadeTrans->isChecked(), c.fade);
    EXPECT_EQ(dlg.cbxSliderZoomEffect->isEnabled(), !c.fade);
    EXPECT_EQ(dlg.cbxSliderZoomEffect->currentText(), c.zoomText);
    EXPECT_EQ(dlg.cbxSliderInterval->currentText(), c.intervalText);
    (c.chooseFade ? dlg.rbtFadeTrans : dlg.rbtSlideTrans)->click();
    dlg.cbxSliderZoomEffect->setCurrentIndex(c.zoomIndex);
    dlg.cbxSliderInterval->setCurrentIndex(dlg.cbxSliderInterval->findText(c.chooseInterval));
    dlg.btnOK->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    dlg.StoreInto(Theme());
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(Theme().GetSliderTransition(), c.transition) << pass;
      EXPECT_EQ(Theme().GetSliderZoomEffect(), c.zoom) << pass;
      EXPECT_EQ(Theme().GetSliderInterval(), c.interval) << pass;
      if (pass == 0) {
        Theme().Save(QString());
        Reopen();
      }
    }
  }
}

} // namespace

} // namespace test_ContentDialogs
