// The site navigation page of the settings frame offscreen: the aside menu's position and
// colours as stored, the options kept while switched off, the scroll bars, the paragraph link
// button, the introduction page's button and the jumps to the topics frame.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvSettingsNavigationPage.h"
#include "sDVColorBox.h"
#include "sDVCSS.h"
#include "uzvTopicList.h"
#include "zvSettingsFrameFixture.h"

namespace test_NavigationPage {

using zvtest::SettingsFrameTest;

namespace {

// Checks the page in both directions: values put into the site before Page() must show in the
// controls without marking the site modified, and changes to the controls must reach the site.
// Page() clears the modified flag, hands the frame a host that records jumps, and activates it at
// index 12. As filling happens on activation, a test that changes the site behind the page asks
// for a new one to see the effect.
class NavigationPage : public SettingsFrameTest {
protected:
  TZvSettingsNavigationPage& Page() {
    FSite->SetModified(false);
    TZvSettingsFrameHost host;
    // Jumps are only noted as frame and tag, so the tests can compare them without a topics frame.
    host.GotoFrame = [this](int frame, int tag) { FJumps << QPair<int, int>(frame, tag); };
    TZvMainFrameSettings& f = MakeFrame(host);
    f.OnActivate(true, 12);
    return *f.tabSiteNavigation;
  }
  static void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
  // Kept in the fixture and not in the page, so the jumps from several pages of one test line up
  // in click order.
  QList<QPair<int, int>> FJumps;
};

TEST_F(NavigationPage, AsideMenuPositionAndSize) {
  // Only "20%" and "80%" have entries of their own here; the plain "50%" and the meaningless "foo"
  // both show as Centered. The fill leaves such a text as it is, which the modified flag confirms.
  const struct {
    const char* stored;
    const char* shown;
  } shown[] = {{"20%", "Top"}, {"80%", "Bottom"}, {"foo", "Centered"}, {"50%", "Centered"}};
  for (const auto& c : shown) {
    SCOPED_TRACE(c.stored);
    FSite->SetAsideMenuVPos(c.stored);
    TZvSettingsNavigationPage& p = Page();
    EXPECT_EQ(p.cbxAsideMenuPos->currentText(), c.shown);
    EXPECT_FALSE(FSite->GetModified());
  }
  FSite->SetUseAsideMenu(true);
  TZvSettingsNavigationPage& p = Page();
  // The middle entry takes half the button's height off the 50%, so the button's centre and not
  // its edge sits halfway. With the fallback height of 60px that is 50% less 30px.
  const char* stored[] = {"20%", "calc(50% - var(--sidebar-btn-height,60px) / 2)", "80%"};
  // The site still holds "50%" from the loop above, already shown as entry 1. The first pick
  // therefore leaves the index unchanged, and the activated signal alone has to bring about the
  // write.
  for (int i : {1, 0, 2, 1}) {
    Pick(p.cbxAsideMenuPos, i);
    EXPECT_EQ(FSite->GetAsideMenuVPos(), stored[i]);
  }
  Pick(p.cbxAsideMenuBtnWidth, 1);
  EXPECT_EQ(FSite->GetAsideMenuBtnSize(), "medium");
  Pick(p.cbxAsideMenuBtnWidth, 0);
  // The first entry is the default and is stored as an empty text.
  EXPECT_EQ(FSite->GetAsideMenuBtnSize(), "");
  // setChecked() emits toggled but not clicked, so the page has to react to the state and not just
  // to the mouse.
  p.chkAsideMenuFullscreen->setChecked(false);
  EXPECT_EQ(FSite->GetAsideMenuSize(), "auto");
  p.chkAsideMenuFullscreen->setChecked(true);
  EXPECT_EQ(FSite->GetAsideMenuSize(), "fullscreen");
}

TEST_F(NavigationPage, AsideMenuOffKeepsItsOptions) {
  FSite->SetUseAsideMenu(false);
  FSite->SetAsideMenuVPos("80%");
  FSite->SetAsideMenuLinkClr("hsl(120,100%,25%)");
  const std::string before = SiteValues();
  TZvSettingsNavigationPage& p = Page();
  EXPECT_FALSE(p.chkAsideMenuUsed->isChecked());
  EXPECT_FALSE(p.cbxAsideMenuPos->isEnabled());
  EXPECT_FALSE(p.dvcAsideMenuLinkClr->isEnabled());
  EXPECT_EQ(p.cbxAsideMenuPos->currentText(), "Bottom");
  // A control that is switched off still shows its stored value, and filling it must not clear or
  // rewrite that value.
  EXPECT_EQ(SiteValues(), before);
  p.chkAsideMenuUsed->click();
  EXPECT_TRUE(FSite->GetUseAsideMenu());
  EXPECT_TRUE(p.cbxAsideMenuPos->isEnabled());
  EXPECT_EQ(FSite->GetAsideMenuVPos(), "80%");
}

TEST_F(NavigationPage, AsideMenuColoursStoreAutomaticAsEmpty) {
  FSite->SetUseAsideMenu(true);
  // An empty text stands for the automatic colour, in both directions.
  FSite->SetAsideMenuBkgClr("");
  FSite->SetAsideMenuLinkClr("hsl(0,100%,50%)");
  TZvSettingsNavigationPage& p = Page();
  EXPECT_EQ(p.dvcAsideMenuBkgClr->Selected(), kAutomaticColor);
  EXPECT_NE(p.dvcAsideMenuLinkClr->Selected(), kAutomaticColor);
  // The colour number holds red in its lowest byte, so pure red is 0x0000FF. The mask drops the
  // top byte, which is not part of the colour.
  EXPECT_EQ(p.dvcAsideMenuLinkClr->Selected() & 0xFFFFFF, 0x0000FFu); // red
  // A colour is stored as the box's HSL text, automatic as an empty text.
  p.dvcAsideMenuBkgClr->SetSelected(0x00FF00);
  EXPECT_EQ(FSite->GetAsideMenuBkgClr(), p.dvcAsideMenuBkgClr->SelectedHSL());
  EXPECT_TRUE(FSite->GetAsideMenuBkgClr().startsWith("hsl")) << FSite->GetAsideMenuBkgClr().toStdString();
  p.dvcAsideMenuLinkClr->SetSelected(kAutomaticColor);
  EXPECT_EQ(FSite->GetAsideMenuLinkClr(), "");
  p.dvcAsideMenuHoverLinkClr->SetSelected(0x000080);
  EXPECT_EQ(FSite->GetAsideMenuLinkHoverClr(), p.dvcAsideMenuHoverLinkClr->SelectedHSL());
  // The next activation shows automatic again.
  TZvSettingsNavigationPage& again = Page();
  EXPECT_EQ(again.dvcAsideMenuLinkClr->Selected(), kAutomaticColor);
}

TEST_F(NavigationPage, ScrollBarsAndParagraphLinkButton) {
  // A width text that is not one of the page's own, but not empty either, shows as entry 1, the
  // thin bar; the empty text belongs to entry 0.
  FSite->SetScrollbarsWidth("anything");
  FSite->SetParagLinkButtonAction("copy");
  TZvSettingsNavigationPage& p = Page();
  EXPECT_EQ(p.cbxScrollbarWidth->currentIndex(), 1);
  EXPECT_FALSE(p.chkUseCustomScrollbars->isChecked());
  EXPECT_FALSE(p.cbxScrollbarWidth->isEnabled());
  EXPECT_TRUE(p.rbtCopyParagLink->isChecked());
  // The stored action is shown although its buttons stay disabled until the link button is
  // switched on.
  EXPECT_FALSE(p.rbtOpenParagLink->isEnabled());
  EXPECT_FALSE(FSite->GetModified());
  p.chkUseCustomScrollbars->click();
  EXPECT_TRUE(FSite->GetUseCustomScrollbars());
  Pick(p.cbxScrollbarWidth, 0);
  EXPECT_EQ(FSite->GetScrollbarsWidth(), "");
  Pick(p.cbxScrollbarWidth, 1);
  EXPECT_EQ(FSite->GetScrollbarsWidth(), "thin");
  p.dvcScrollbarThumbColor->SetSelected(0x332211);
  // With red in the low byte, 0x332211 splits into red 11, green 22 and blue 33, hence "#112233".
  // Lower case is forced so that the case of the hex digits does not matter.
  EXPECT_EQ(FSite->GetScrollbarsThumbColor().toLower(), "#112233");
  p.chkShowParagLinkBtn->click();
  EXPECT_TRUE(FSite->GetShowParagLinkBtn());
  EXPECT_TRUE(p.rbtOpenParagLink->isEnabled());
  p.rbtOpenParagLink->click();
  EXPECT_EQ(FSite->GetParagLinkButtonAction(), "open");
  p.rbtCopyParagLink->click();
  EXPECT_EQ(FSite->GetParagLinkButtonAction(), "copy");
}

TEST_F(NavigationPage, IntroductionPageAndJumps) {
  // A site with a topic that can be the introduction page.
  AppServices().SetCurrentSite(nullptr);
  // The old site is destroyed by this assignment, which is why it is first withdrawn as the
  // current one.
  FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("langs")) + QStringLiteral("site14.xml"), true);
  AppServices().SetCurrentSite(FSite.get());
  TZvSettingsNavigationPage& p = Page();
  EXPECT_EQ(p.btnSitePageIntro->text(), "Add an introduction page");
  EXPECT_EQ(p.dvlSitePageIntroTitle->text(), "Introduction/agreement page");
  EXPECT_EQ(p.btnBackToTopBtn->text(), "Button \"Back to top\" + \"Scroll down\"");
  EXPECT_TRUE(p.lblSiteMenu->text().contains("A maximum of 9 main buttons")) << p.lblSiteMenu->text().toStdString();
  EXPECT_TRUE(p.lblSiteMenu->text().contains("no longer than 22 characters"));
  p.btnSitePageIntro->click();
  p.btnGotoFatFooter->click();
  p.btnGotoSmallFooter->click();
  // Set between the two pages: the first was filled without an introduction page, the second finds
  // one and changes its caption.
  FSite->SetSiteIntroPageUID("Tpc00001");
  TZvSettingsNavigationPage& again = Page();
  EXPECT_EQ(again.btnSitePageIntro->text(), "See your introduction page");
  again.btnSitePageIntro->click();
  // The same button jumps with tag 8 while there is no introduction page and with 53 once there is
  // one; the footers in between use -17 and -18.
  EXPECT_EQ(FJumps, (QList<QPair<int, int>>{{40, 8}, {40, -17}, {40, -18}, {40, 53}}));
  // Without topics the menu editor does not open.
  FSite->TopicList()->Clear();
  // No check follows; the click only has to return with an empty topic list.
  again.btnEditMenu->click();
}

} // namespace

} // namespace test_NavigationPage
