// The smartphone page of the settings frame: what a site shows, the widths kept when they are
// not in a list, the panels a check box enables, the status-bar colours and what each control
// writes into the site.
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "fzvSettingsSmartphonePage.h"
#include "sDVColorBox.h"
#include "zvSettingsFrameFixture.h"

namespace test_SmartphonePage {

using zvtest::SettingsFrameTest;

namespace {

// Each test stores values in FSite, makes a page from them with Page(), and checks the controls;
// then it works a control and reads the site again. A value shown may differ from the one stored,
// so display and storage are checked apart.
class SmartphonePage : public SettingsFrameTest {
protected:
  // The flag is cleared after the test's own setters have run and before the fill, so it reports
  // just what the page writes. Calling it again gives a new page filled from the site as it is
  // then.
  TZvSettingsSmartphonePage& Page() {
    FSite->SetModified(false);
    TZvMainFrameSettings& f = MakeFrame();
    f.OnActivate(true, 0);
    return *f.tabSmartphone;
  }
  // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so it is
  // sent by hand. It also goes out when the index was already current, as when a user picks the
  // shown item again.
  static void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
};

TEST_F(SmartphonePage, NewSiteShowsDefaults) {
  TZvSettingsSmartphonePage& p = Page();
  // The ticked boxes are the "no" settings: a new site leaves these effects out on phones.
  for (QCheckBox* on : {p.chkNoMobileParallax, p.chkNoMobileFullVH, p.chkNoMobileFloatObject, p.chkNoMobileParagEffect,
                        p.chkNoBkgVideoOnSmarphones})
    EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
  for (QCheckBox* off : {p.chkLowResMobileAnim, p.chkNoPhoneDetection})
    EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
  EXPECT_EQ(p.cbxSafariNavbarColor->currentIndex(), 0);
  EXPECT_EQ(p.dvcBrowserNavbarColor->Selected(), kAutomaticColor);
  // The width field follows its unticked box, while the parallax list below is enabled by a ticked
  // one.
  EXPECT_FALSE(p.edtLowResMobile->isEnabled());
  EXPECT_TRUE(p.cbxMinWidthParallax->isEnabled());
  EXPECT_EQ(p.lblBrowserNavbarColor->text(), "Status' bar color on Chrome, Firefox OS, Android and Windows phones");
  EXPECT_EQ(p.dvlSiteMobileNav->text(), "Rules");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(SmartphonePage, UnlistedWidthShownAsFallbackUntilPicked) {
  // Pointers to members let one loop cover three lists with different fallbacks: an unlisted 1100
  // shows as 1180 in the parallax list but as 200 in the other two. An empty width shows as 200 as
  // well.
  struct Case {
    QComboBox* TZvSettingsSmartphonePage::*list;
    void (TZvSite::*set)(const QString&);
    QString (TZvSite::*get)() const;
    const char* stored;
    const char* shown;
  } cases[] = {
      {&TZvSettingsSmartphonePage::cbxMinWidthParallax, &TZvSite::SetMinWidthParallax, &TZvSite::GetMinWidthParallax,
       "1100", "1180"},
      {&TZvSettingsSmartphonePage::cbxMinWidthParallax, &TZvSite::SetMinWidthParallax, &TZvSite::GetMinWidthParallax,
       "768", "768"},
      {&TZvSettingsSmartphonePage::cbxMinWidthFullVH, &TZvSite::SetMinWidthFullVH, &TZvSite::GetMinWidthFullVH, "1100",
       "200"},
      {&TZvSettingsSmartphonePage::cbxMinWidthFullVH, &TZvSite::SetMinWidthFullVH, &TZvSite::GetMinWidthFullVH, "1280",
       "1280"},
      {&TZvSettingsSmartphonePage::cbxNoMobileFloatWidth, &TZvSite::SetNoMobileFloatWidth,
       &TZvSite::GetNoMobileFloatWidth, "1100", "200"},
      {&TZvSettingsSmartphonePage::cbxNoMobileFloatWidth, &TZvSite::SetNoMobileFloatWidth,
       &TZvSite::GetNoMobileFloatWidth, "", "200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ((*FSite).*c.set)(c.stored);
    // Taken after the setter, so the comparison covers creating and filling the page and nothing
    // else.
    const QByteArray xml = SiteXml();
    TZvSettingsSmartphonePage& p = Page();
    QComboBox* list = p.*c.list;
    EXPECT_EQ(list->currentText(), c.shown);
    // The fallback is display alone. The site keeps 1100 until the user picks an item, so opening
    // the page cannot change the published result.
    EXPECT_EQ(((*FSite).*c.get)(), c.stored);
    EXPECT_EQ(SiteValues(), ValuesOf(xml));
    EXPECT_FALSE(FSite->GetModified());
    // Picking an item stores its text.
    Pick(list, 1);
    EXPECT_EQ(((*FSite).*c.get)(), list->itemText(1));
    EXPECT_TRUE(FSite->GetModified());
  }
}

TEST_F(SmartphonePage, CheckBoxesWriteTheirSettings) {
  TZvSettingsSmartphonePage& p = Page();
  // inverted marks a box whose tick means the setting is off; panel is null for a box that
  // controls no other widget.
  struct Case {
    QCheckBox* box;
    bool (TZvSite::*get)() const;
    bool inverted;
    QWidget* panel; // enabled with the box
  } cases[] = {
      {p.chkNoPhoneDetection, &TZvSite::GetNoPhoneDetection, false, nullptr},
      {p.chkNoMobileParagEffect, &TZvSite::GetNoMobileParagEffect, false, nullptr},
      {p.chkNoBkgVideoOnSmarphones, &TZvSite::GetDisplayBkgVideoOnSmartphones, true, nullptr},
      {p.chkNoMobileParallax, &TZvSite::GetNoMobileParallax, false, p.cbxMinWidthParallax},
      {p.chkNoMobileFullVH, &TZvSite::GetNoMobileFullVH, false, p.cbxMinWidthFullVH},
      {p.chkNoMobileFloatObject, &TZvSite::GetNoMobileFloatObject, false, p.cbxNoMobileFloatWidth},
      {p.chkLowResMobileAnim, &TZvSite::GetUseLowResMobileAnim, false, p.edtLowResMobile},
  };
  // Read before the clicks, because the loop toggles the parallax box and with it the list.
  const QString parallax = FSite->GetMinWidthParallax();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    // Two clicks test both states and bring the box back to its start.
    for (int round = 0; round < 2; ++round) {
      c.box->click();
      // For the video box, inverted is true: ticked gives true != true, so the site must say
      // false. For the others the comparison leaves the state as it is.
      EXPECT_EQ(((*FSite).*c.get)(), c.box->isChecked() != c.inverted);
      if (c.panel) {
        EXPECT_EQ(c.panel->isEnabled(), c.box->isChecked());
      }
    }
  }
  // Unticking a box with a panel leaves its width as stored.
  EXPECT_EQ(FSite->GetMinWidthParallax(), parallax);
}

TEST_F(SmartphonePage, LowResolutionWidthEdit) {
  FSite->SetUseLowResMobileAnim(true);
  FSite->SetLowResMobile("360");
  TZvSettingsSmartphonePage& p = Page();
  EXPECT_EQ(p.edtLowResMobile->text(), "360");
  EXPECT_TRUE(p.edtLowResMobile->isEnabled());
  EXPECT_FALSE(FSite->GetModified());
  // Emptying the field is stored at once as an empty width, and no default takes its place.
  p.edtLowResMobile->clear();
  EXPECT_EQ(FSite->GetLowResMobile(), "");
  // Digits only.
  p.edtLowResMobile->insert("4a8");
  EXPECT_EQ(p.edtLowResMobile->text(), "");
  p.edtLowResMobile->insert("480");
  EXPECT_EQ(FSite->GetLowResMobile(), "480");
}

TEST_F(SmartphonePage, SafariStatusBar) {
  // A stored value outside the list, such as "white", shows the first item but stays in the site
  // until the user picks something.
  struct Case {
    const char* stored;
    int shown;
  } cases[] = {{"", 0}, {"black", 1}, {"black-translucent", 2}, {"white", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FSite->SetSafariNavbarColor(c.stored);
    TZvSettingsSmartphonePage& p = Page();
    EXPECT_EQ(p.cbxSafariNavbarColor->currentIndex(), c.shown);
    EXPECT_EQ(FSite->GetSafariNavbarColor(), c.stored);
  }
  TZvSettingsSmartphonePage& p = Page();
  // Stored text by list index. The first item stands for an empty setting.
  const char* values[] = {"", "black", "black-translucent"};
  // Starts at 2 because the page opens at 0, and ends at 0 to show that an empty value replaces
  // "black".
  for (int i : {2, 1, 0}) {
    Pick(p.cbxSafariNavbarColor, i);
    EXPECT_EQ(FSite->GetSafariNavbarColor(), values[i]);
  }
}

// The colour is kept as the integer of its stored byte order (red in the lowest byte); the page
// shows and the generated head writes the same CSS colour.
TEST_F(SmartphonePage, BrowserColourIntegerAndCss) {
  // Traced for the first case: red 0x12 in the lowest byte, green 0x34 next and blue 0x56 on top
  // give 0x563412, while CSS writes red first as #123456. The pure red and blue cases would catch
  // swapped ends.
  struct Case {
    TColorValue picked;
    int stored;
    const char* css; // nullptr: no theme colour in the page head
  } cases[] = {
      {RgbToColor(0x12, 0x34, 0x56), 0x563412, "#123456"},
      {RgbToColor(0xFF, 0x00, 0x00), 0x0000FF, "#FF0000"},
      {RgbToColor(0x00, 0x00, 0xFF), 0xFF0000, "#0000FF"},
      {kAutomaticColor, 65536, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TZvSettingsSmartphonePage& p = Page();
    p.dvcBrowserNavbarColor->SetSelected(c.picked);
    // Setting the colour on the control is enough to store it; no further signal is sent by the
    // test.
    EXPECT_EQ(FSite->GetBrowserNavbarColor(), c.stored);
    const QString head = FSite->GetFaviconsHtml();
    if (c.css) {
      // Case is ignored here and evened out below, since CSS accepts hex digits in either case.
      EXPECT_TRUE(head.contains(QString("\"theme-color\" content=\"%1\"").arg(c.css), Qt::CaseInsensitive)) << head.toStdString();
      EXPECT_EQ(p.dvcBrowserNavbarColor->SelectedHTML().toUpper(), c.css);
    } else {
      EXPECT_FALSE(head.contains("theme-color")) << head.toStdString();
    }
    // A new frame shows the stored colour.
    TZvSettingsSmartphonePage& again = Page();
    EXPECT_EQ(again.dvcBrowserNavbarColor->Selected(), c.picked);
  }
}

} // namespace

namespace {

TEST_F(SmartphonePage, HelpButtonsOpenTheirLinks) {
  QList<int> opened;
  TZvSettingsFrameHost host;
  // The callback records the link in place of opening it. It must be set before MakeFrame, because
  // the host is moved into the frame.
  host.OpenHelpLink = [&](int link) {
    opened << link;
  };
  TZvMainFrameSettings& f = MakeFrame(std::move(host));
  // Several buttons share link 67, so the links alone would not tell them apart; the message names
  // the button.
  struct Case {
    const char* button;
    int link;
  } cases[] = {
      {"btnBrowserColorHelp", 65},  {"btnNoPhoneDetection", 68},    {"btnNoBkgVideoOnSmarphonesHlp", 78},
      {"btnNoMobileParagEffectHlp", 67}, {"btnNoMobileParallaxHlp", 67}, {"btnNoMobileFullVHhlp", 67},
      {"btnLowResMobileHlp", 67},   {"btnNoMobileFloatObjectHlp", 84},
  };
  for (const Case& c : cases) {
    // Looked up by object name through the common base class, so the concrete button type does not
    // matter.
    auto* b = f.tabSmartphone->findChild<QAbstractButton*>(c.button);
    ASSERT_NE(b, nullptr) << c.button;
    EXPECT_EQ(b->toolTip(), "Help");
    // Emptied before each click, so the comparison with a one-element list also proves that a
    // click opens its link exactly once.
    opened.clear();
    b->click();
    EXPECT_EQ(opened, QList<int>{c.link}) << c.button;
  }
}

} // namespace

} // namespace test_SmartphonePage
