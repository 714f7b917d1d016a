// The page chrome: the cookie-consent banner (braces, icons, skip link, position, the three
// consent ways), the cookie plug-in, the back-to-top button, the top banner and the fixed
// header; site texts never break the page's scripts.
#include "zvMergeTestSupport.h"

#include "sDVIniFile.h"
#include "uzvConsentScripts.h"
#include "uzvMergeFinish.h"
#include "uzvPageChrome.h"
#include "uzvRenderState.h"

namespace test_uzvPageChrome {

using zvtest::MergeTest;
using zvtest::ReadBytes;
using zvtest::WriteBytes;

namespace {

// Gives each test the same starting point in publish mode, with the consent banner on and its
// extras off, so that a test sets only what it is about.
class CookieBannerTest : public MergeTest {
protected:
  void SetUp() override {
    MergeTest::SetUp();
    Pass("publish");
    FSite->SetComplyToGDPR(true);
    FSite->SetShowCookieConsent(true);
    FSite->SetForceCookieConsent(false);
    FSite->SetCompactCookieBtn(true);
    FSite->SetUseCookieConsentMoreBtn(false);
    FSite->SetCookieBannerIcon("");
    FSite->SetDisplaySkipCookies(0);
    FSite->SetFixedHeaderEffect("");
    FSite->SetAcceptCookieBtnLbl("Accept");
    FSite->SetCustomCookieBtnLbl("Settings");
  }
  // Runs the consent stage on a fresh frame and returns the ready script it produced, keeping the
  // page in FPage. Both are needed because the banner may land in either: inline in the page or in
  // the ready script.
  QString Consent(bool dialog) {
    auto state = State(Frame());
    state->ConsentDialogInUse = dialog;
    // This script buffer belongs to the site, not to the state, so text from an earlier call would
    // otherwise be returned as well.
    FSite->FGP_DocReadyJs().clear();
    AddCookieConsent(*state);
    FPage = state->PageHtml;
    return FSite->FGP_DocReadyJs();
  }
  QString FPage;
};

// The quotes carry a backslash in the text itself because the banner is placed inside a
// double-quoted JavaScript string. The click stores the cookie for 180 days and fades the banner
// out. The text ends with the tag's ">", so a label can follow directly.
const QString kPlugin = "onclick='$.cookie(\\\"cookieconsent\\\",\\\"1\\\",{expires:180});$(\\\"#cookieconsent\\\").fadeOut();'>";

TEST_F(CookieBannerTest, BracesMarkTheAcceptButton) {
  // Text in braces becomes the button at that spot: "Use {Accept it} now" keeps "Accept it" as its
  // label. In the dialog way the braces only mark the place: "{OK}" gives a Settings button and
  // then an Accept button, both labelled from the site's settings. Without a pair of braces one
  // button is added at the end.
  const struct {
    const char* message;
    bool dialog;
    QString expected;
  } cases[] = {
      {"We use cookies.", false, "We use cookies.&nbsp;<button class='ckie-btn' " + kPlugin + "OK</button>"},
      {"We use cookies.", true,
       "We use cookies.<button class='ckie-btn' onclick='setCookieConsent(\\\"cookieconsent\\\",1);'>Accept</button>"},
      {"Use {Accept it} now", false, "Use <button class='ckie-btn' " + kPlugin + "Accept it</button> now"},
      {"Cookies: {OK}", true,
       "Cookies: <button class='ckie-btn' style='margin-left:8px;margin-right:8px' onclick='openDlgCookies()'>Settings"
       "</button><button class='ckie-btn' onclick='setCookieConsent(\\\"cookieconsent\\\",1)'>Accept</button>"},
      // "{" without "}" is no mark.
      {"Only { here", false, "Only { here&nbsp;<button class='ckie-btn' " + kPlugin + "OK</button>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(CookieBannerText(*FSite, c.dialog, c.message), c.expected);
  }
  // The wide buttons without the compact setting.
  FSite->SetCompactCookieBtn(false);
  EXPECT_TRUE(CookieBannerText(*FSite, false, "x").contains("<button class='btn btn-primary' "));
}

TEST_F(CookieBannerTest, IconForms) {
  const struct {
    // Three forms are covered: a list of class names, a bare symbol, and a symbol followed by a
    // size digit. The digit is no part of the shown symbol: 3 gives 3em and 2 gives 2em, but 1
    // gives 1.33em, and 0 gives the same as no digit.
    QString icon;
    // Right-to-left text moves the gap to the other side of the icon: the margin changes from
    // right to left, and the blank of a sized symbol goes in front of it.
    bool rtl;
    QString expected;
  } cases[] = {
      {"", false, ""},
      {"fa fa-info-circle fa-2x", false, "<i class='fa fa-info-circle fa-2x' style='vertical-align:middle;margin-right:6px'></i>"},
      {"fa fa-info-circle fa-2x", true, "<i class='fa fa-info-circle fa-2x' style='vertical-align:middle;margin-left:6px'></i>"},
      {"★", false, "★ "},
      {"★", true, " ★ "},
      {"★0", false, "★ "},
      {"★3", false, "<span style='font-size:3em'>★&nbsp;</span>"},
      {"★1", false, "<span style='font-size:1.33em'>★&nbsp;</span>"},
      {"★2", true, "<span style='font-size:2em'>&nbsp;★</span>"},
      // A symbol beyond the basic plane is one symbol.
      {QString::fromUtf8("\xF0\x9F\x8D\xAA"), false, QString::fromUtf8("\xF0\x9F\x8D\xAA ")},
      {QString::fromUtf8("\xF0\x9F\x8D\xAA") + "2", false,
       "<span style='font-size:2em'>" + QString::fromUtf8("\xF0\x9F\x8D\xAA") + "&nbsp;</span>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon.toStdString());
    EXPECT_EQ(CookieBannerIconHtml(c.icon, c.rtl), c.expected);
  }
  FSite->SetCookieBannerIcon("★");
  EXPECT_TRUE(CookieBannerText(*FSite, false, "Hi").startsWith("★ Hi"));
}

TEST_F(CookieBannerTest, SkipLinkOnOddValues) {
  for (int skip : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(skip);
    FSite->SetDisplaySkipCookies(skip);
    // The lowest bit decides: 1 and 3 show the link, 0, 2 and 4 do not. A test for "not zero" or
    // "equal to 1" would fail here.
    EXPECT_EQ(CookieBannerText(*FSite, false, "Hi").contains("onclick='return(ignoreCookies())'"), skip % 2 == 1);
  }
}

// The sections run one after the other on the same site, and settings stay on until they are
// reset. Their order therefore matters: for example, the service's widget is tested with consent
// still forced from the section before.
TEST_F(CookieBannerTest, PositionAndConsentWays) {
  // The plug-in way: the banner on top, written at the start of the site's block while the
  // page is read (nothing is pushed down once the page is shown), unless consent is stored.
  QString ready = Consent(false);
  // With the site block present the banner is written by an inline script, so nothing may be left
  // for the ready script.
  EXPECT_EQ(ready, "");
  const QString written =
      "<div id=\"site\"><script>if(!/(^|;\\s*)cookieconsent=1(;|$)/.test(document.cookie))"
      "document.currentScript.insertAdjacentHTML(\"afterend\",\"<div id='cookieconsent' "
      "class='cookie-consent'>";
  EXPECT_TRUE(FPage.contains(written)) << FPage.toStdString();
  // The inline script must end right before the header, which places the banner first in the site
  // block.
  EXPECT_TRUE(FPage.contains("</div>\");</script><header>")) << FPage.toStdString();
  EXPECT_TRUE(ScriptsParse(FPage));
  EXPECT_TRUE(QFile::exists(FSite->DirOutput() + CookieConsentScriptName(*FSite)));
  // A theme without the site block: the banner is put on top once the page is ready.
  {
    // Taking the id off the block leaves the inline script no place to go. The fallback then
    // checks the cookie itself in the ready script and prepends the banner there.
    auto state = State(QString(Frame()).replace("<div id=\"site\">", "<div>"));
    FSite->FGP_DocReadyJs().clear();
    AddCookieConsent(*state);
    EXPECT_TRUE(
        FSite->FGP_DocReadyJs().startsWith("if($.cookie(\"cookieconsent\")!=\"1\"){$(\"#site\").prepend("
                                           "\"<div id='cookieconsent' class='cookie-consent'>"));
    EXPECT_TRUE(FSite->FGP_DocReadyJs().endsWith("</div>\");}"));
  }
  // A fixed header sends it to the bottom.
  FSite->SetFixedHeaderEffect("slide");
  // At the bottom the banner is appended by the ready script instead of being written inline, and
  // it gets an extra class.
  EXPECT_TRUE(Consent(false).contains("$(\"#site\").append(\"<div id='cookieconsent' class='cookie-consent ckc-bottom'>"));
  FSite->SetFixedHeaderEffect("");
  // The site's own dialog: the dialog and the side button go into the page.
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetUseCookieSideBar(true);
  FSite->SetCookieBoxTitle("Cookie \"choices\"");
  ready = Consent(true);
  // The argument tells the two dialog cases apart: true here, where the banner is shown, and false
  // further down, where consent is forced and there is no banner.
  EXPECT_TRUE(ready.endsWith("customCookies(true);")) << ready.toStdString();
  EXPECT_FALSE(ready.contains("id='cookieconsent'"));
  EXPECT_TRUE(FPage.contains(written)) << FPage.toStdString();
  EXPECT_EQ(FPage.count("id=\"dlgcookies\""), 1);
  EXPECT_TRUE(FPage.contains("<div id=\"cookiesidenav-l\"><script>if(window.self==window.top)document.write('"));
  // The title passes through an attribute inside a script string, so each double quote in it is
  // turned into two &apos; entities. The closing tags show that the side button stands last in the
  // body.
  EXPECT_TRUE(FPage.contains("title=\\\"Cookie &apos;&apos;choices&apos;&apos;\\\">');</script>Settings</a></div></body>"))
      << FPage.mid(FPage.indexOf("cookiesidenav")).toStdString();
  // Forced consent: no banner.
  FSite->SetForceCookieConsent(true);
  ready = Consent(true);
  EXPECT_TRUE(ready.endsWith("customCookies(false);"));
  EXPECT_FALSE(ready.contains("id='cookieconsent'"));
  // The legal-documents service's widget: its loader from the service's host, no banner.
  FSite->SetUseClausiaCookieConsent(true);
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "consent.example");
  // The empty result also shows that the site's own dialog start, customCookies, is left out
  // although the dialog is in use.
  EXPECT_EQ(Consent(true), "");
  EXPECT_FALSE(FPage.contains("id='cookieconsent'"));
  EXPECT_TRUE(QString::fromUtf8(ReadBytes(FSite->DirOutput() + CookieConsentScriptName(*FSite)))
                  .contains("s.src='https://consent.example/js/clz-cookie-consent.js';"));
  // Without a host the service's script is nowhere: the site shows its own notice, and its
  // consent script is the site's own again.
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "");
  // Forced consent would hide the banner, so it has to be off before the site's own notice can be
  // expected.
  FSite->SetForceCookieConsent(false);
  Consent(false);
  EXPECT_TRUE(FPage.contains(written)) << FPage.toStdString();
  // The script file is read again because each consent pass has to rewrite it; a file left from
  // the pass with the service's host would still hold its loader.
  const QString script = QString::fromUtf8(ReadBytes(FSite->DirOutput() + CookieConsentScriptName(*FSite)));
  EXPECT_FALSE(script.contains("clz-cookie-consent")) << script.toStdString();
  EXPECT_TRUE(script.contains("function getCookieConsent(n)")) << script.toStdString();
  // Design pages never carry the banner.
  FSite->SetUseClausiaCookieConsent(false);
  FSite->SetForceCookieConsent(false);
  Pass("design");
  EXPECT_EQ(Consent(false), "");
}

TEST_F(CookieBannerTest, PluginBackToTopAndFixedHeader) {
  auto state = State(Frame());
  // The ready code calls $.cookie, which needs the plug-in, so exactly its script tag is expected
  // in the includes.
  FSite->FGP_DocReadyJs() = "if($.cookie(\"x\")){}";
  AddCookiePlugin(*state);
  EXPECT_EQ(state->JsIncludes, "<script src=\"_scripts/cookie/jquery.ckie.min.js\"></script>");

  FSite->SetUseGoTopButton(true);
  FSite->FGP_DocReadyJs().clear();
  AddBackToTopButton(*state);
  EXPECT_TRUE(FSite->FGP_DocReadyJs().startsWith("$(\"#site\").prepend(\"<a href='javascript:void(0)' class='toTop' title='"));
  Pass("design");
  // While a topic is edited in a design page the button is a plain div with an id and no title,
  // not a link. The flag is global and is reset below, before the header checks.
  TopicEditingActive = true;
  FSite->FGP_DocReadyJs().clear();
  AddBackToTopButton(*state);
  EXPECT_TRUE(FSite->FGP_DocReadyJs().startsWith("$(\"#site\").prepend(\"<div id='totop-btn' class='toTop'>"));
  EXPECT_FALSE(FSite->FGP_DocReadyJs().contains(" title='"));
  ResetEditorFlags();

  // The fixed header runs in design pages unless the program setting stops it.
  FSite->SetFixedHeaderEffect("zoomout");
  EXPECT_TRUE(FixedHeaderEffectsActive(*FSite));
  SettingsIni().WriteBool("General", "NoEffectsInDesign", true);
  EXPECT_FALSE(FixedHeaderEffectsActive(*FSite));
  Pass("publish");
  // The program setting is still on at this point, so this shows that it has no effect on
  // published pages.
  EXPECT_TRUE(FixedHeaderEffectsActive(*FSite));
  FSite->FGP_DocCodeJs().clear();
  FSite->FGP_DocReadyJs().clear();
  AddFixedHeader(*state);
  EXPECT_TRUE(FSite->FGP_DocCodeJs().startsWith("function moveContent(){"));
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("$(\"header\").css({\"zoom\":\"75%\"});"));
}

TEST_F(CookieBannerTest, TopBannerShowsMarkupAsText) {
  FSite->SetUseTopBanner(true);
  FSite->SetTopBannerCanClose(true);
  FSite->SetTopBannerText("Sale <b>now</b>");
  auto state = State(Frame());
  AddTopBanner(*state);
  EXPECT_TRUE(FSite->FGP_DocReadyJs().contains("Sale &lt;b&gt;now&lt;/b&gt;")) << FSite->FGP_DocReadyJs().toStdString();
  // A banner that can be closed is guarded by a session storage check, so the script starts with
  // that condition and not with the banner's markup.
  EXPECT_TRUE(FSite->FGP_DocReadyJs().startsWith("if(sessionStorage.getItem(\""));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("function closeTopBanner(){"));
}

TEST_F(CookieBannerTest, HostileSiteTextsKeepEveryScriptValid) {
  // One text combines what could end its surroundings early: both kinds of quotes, a backslash, a
  // closing script tag and a brace without a partner.
  const QString hostile = "It's \"quoted\" \\ back</script><script>alert(1)</script>{";
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetUseCookieSideBar(true);
  FSite->SetCookieSidebarRight(true);
  FSite->SetCookieBoxTitle(hostile);
  FSite->SetAcceptCookieBtnLbl(hostile);
  FSite->SetCustomCookieBtnLbl(hostile);
  FSite->SetCookieBannerIcon("fa fa-x' onclick='alert(1)");
  FSite->SetUseCookieConsentMoreBtn(true);
  FSite->SetDisplaySkipCookies(1);
  FSite->SetUseGoTopButton(true);
  FSite->SetUseTopBanner(true);
  FSite->SetTopBannerText(hostile);
  FSite->SetTopBannerStyle(hostile);
  FSite->SetFixedHeaderEffect("slide");
  for (bool dialog : {false, true}) {
    SCOPED_TRACE(dialog);
    // Both buffers would otherwise still hold the first round's scripts, and the second round's
    // page would contain both.
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    auto state = State(Frame());
    state->ConsentDialogInUse = dialog;
    // The chrome stage only collects scripts and edits the state; MergeFinish puts them into the
    // page and writes the file that is read next.
    PageChrome(*state);
    MergeFinish(*state);
    const QString page = QString::fromUtf8(ReadBytes(FContext->PageFileName));
    EXPECT_TRUE(ScriptsParse(page));
    // The banner text of a hostile message too.
    const QString script = "$(\"#site\").prepend(\"" + CookieBannerText(*FSite, dialog, hostile + "}") + "\");";
    // The text ends in "{", so the added "}" makes a complete pair and the banner takes its
    // marked-button path. Without it the brace would count as plain text, as in the "Only { here"
    // case.
    EXPECT_TRUE(ScriptsParse("<script>" + script + "</script>"));
  }
}

} // namespace

} // namespace test_uzvPageChrome
