/*
 * Pins down how the cookie-consent settings of a site are read, defaulted and stored. The tests
 * write to the site's XML document, to locale text files or to the settings ini, call the
 * accessors on FSite, and then compare the answer, the stored element and the modified flag. A
 * value may come from its own element, from a per-language text file, from another setting or from
 * a fixed default, and the tests check which source wins. State carries on from step to step
 * within a test, so the order of writes and checks matters.
 */
#include "sDVIniFile.h"
#include "uzvTopic.h"
#include "zvAccessorCases.h"

namespace test_uzvSiteSettingsCookies {

using zvtest::SiteAccessorCase;
using zvtest::SiteTest;

namespace {

// Opens a multilingual site whose main language is English and which also has German enabled.
// Tests start in English and call SetFMLVars("de", true) when they need the behaviour of a
// language other than the main one.
class CookieSettingsTest : public zvtest::OpenSiteTest {
protected:
  // The base SetUp has to run first, because the lines after it already use FSite. SetFMLVars
  // comes last, once the site is multilingual and German is marked as not disabled.
  void SetUp() override {
    OpenSiteTest::SetUp();
    FSite->SetSiteLCID(1033);
    FSite->SetSiteIsMultilingual(true);
    FSite->XMLData()->WriteString("site.multilingual.languages.de.disabled", "0");
    FSite->SetFMLVars("en", true);
  }
  void TearDown() override {
    OpenSiteTest::TearDown();
  }
  // Replaces the whole file, since WriteOnly truncates, so a second call with the same name leaves
  // nothing of the earlier text. The QFile closes when it goes out of scope, which puts the text
  // on disk before the caller's next getter runs. LocaleDir() is joined without a separator and so
  // must end with one. A failed ASSERT_TRUE leaves only this helper, not the calling test.
  void WriteLocaleFile(const QString& name, const QString& text) {
    QFile f(LocaleDir() + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
};

// Each row gives an accessor, its XML path, the default expected while nothing is stored, a second
// value that differs from that default, and the setter kind. A changed path would lose the values
// in existing sites, and a changed default would alter sites that never stored one, so edit a row
// only when that is intended.
TEST_F(CookieSettingsTest, PlainAccessorsKeepPathDefaultAndSetterKind) {
  const SiteAccessorCase<bool> bools[] = {
      ZV_CASE(bool, ComplyToGDPR, "site.general.gdpr", true, false, MarksIfChanged),
      ZV_CASE(bool, ShowCookieConsent, "site.general.cookieconsent.show", true, false, Marks),
      ZV_CASE(bool, UseCustomCookieConsent, "site.general.cookieconsent.custom", false, true, MarksIfChanged),
      ZV_CASE(bool, UseExternalFontLibrairies, "site.general.cookieconsent.external_lib", false, true, MarksIfChanged),
      ZV_CASE(bool, UseCookieConsentMoreBtn, "site.general.cookieconsent.usemorebtn", false, true, Marks),
      ZV_CASE(bool, CompactCookieBtn, "site.general.cookieconsent.btn_compact", true, false, MarksIfChanged),
      ZV_CASE(bool, CookieSidebarRight, "site.general.cookieconsent.sidebar.right", false, true, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieFunctional, "site.general.cookieconsent.fnckie.used", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieGoogleAnalytics, "site.general.cookieconsent.ga.used", true, false, MarksIfChanged),
      ZV_CASE(bool, DisableGoogleAnalytics, "site.general.cookieconsent.ga.def", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieFacebookPixel, "site.general.cookieconsent.fbpixel.used", false, true,
              MarksIfChanged),
      ZV_CASE(bool, DisableFacebookPixel, "site.general.cookieconsent.fbpixel.def", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieFacebook, "site.general.cookieconsent.fb.used", true, false, MarksIfChanged),
      ZV_CASE(bool, DisableFacebook, "site.general.cookieconsent.fb.def", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieTwitter, "site.general.cookieconsent.twitter.used", true, false, MarksIfChanged),
      ZV_CASE(bool, DisableTwitter, "site.general.cookieconsent.twitter.def", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieGoogleAd, "site.general.cookieconsent.ads.used", false, true, MarksIfChanged),
      ZV_CASE(bool, DisableGoogleAd, "site.general.cookieconsent.ads.def", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieYouTube, "site.general.cookieconsent.youtube.used", false, true, MarksIfChanged),
      ZV_CASE(bool, DisableYouTube, "site.general.cookieconsent.youtube.def", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieVimeo, "site.general.cookieconsent.vimeo.used", false, true, MarksIfChanged),
      ZV_CASE(bool, DisableVimeo, "site.general.cookieconsent.vimeo.def", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookiePInterest, "site.general.cookieconsent.pinit.used", false, true, MarksIfChanged),
      ZV_CASE(bool, DisablePInterest, "site.general.cookieconsent.pinit.def", true, false, MarksIfChanged),
      ZV_CASE(bool, UseCustomCookieReCaptcha, "site.general.cookieconsent.recaptcha.used", false, true, MarksIfChanged),
  };
  // The three tables run one after another on the same FSite. A new row's default should therefore
  // not depend on an element that an earlier row writes.
  for (const auto& c : bools) zvtest::CheckAccessor(*FSite, c);
  // The case type is a template on the value type, so int settings need an array of their own even
  // for a single row.
  const SiteAccessorCase<int> ints[] = {
      ZV_CASE(int, DisplaySkipCookies, "site.general.cookieconsent.skipcookies", 0, 1, MarksIfChanged),
  };
  for (const auto& c : ints) zvtest::CheckAccessor(*FSite, c);
  // Settings that look numeric, such as the expiry "180" or the box width "620", are exchanged as
  // text, so they belong in this table and not among the ints.
  const SiteAccessorCase<QString> texts[] = {
      ZV_CASE(QString, CookieExpires, "site.general.cookieconsent.expires", "180", "30", MarksIfChanged),
      ZV_CASE(QString, CookieBannerIcon, "site.general.cookieconsent.icon", "fa fa-info-circle fa-2x", "fa fa-cog",
              MarksIfChanged),
      ZV_CASE(QString, CookieBannerBkgColor, "site.general.cookieconsent.bkgcolor", "hsla(0,0%,0%,0.8)", "#222222",
              MarksIfChanged),
      ZV_CASE(QString, CookieBannerTxtColor, "site.general.cookieconsent.txtcolor", "#FFFFFF", "#EEEEEE",
              MarksIfChanged),
      ZV_CASE(QString, CookieBannerLinkColor, "site.general.cookieconsent.linkcolor", "#FFFFFF", "#00FF00",
              MarksIfChanged),
      ZV_CASE(QString, CookieConsentFontSize, "site.general.cookieconsent.fontsize", "100%", "90%", Marks),
      ZV_CASE(QString, CookieConsentPosition, "site.general.cookieconsent.position", "top", "bottom", Marks),
      ZV_CASE(QString, CookieSidebarPos, "site.general.cookieconsent.sidebar.pos", "mid", "top", MarksIfChanged),
      ZV_CASE(QString, CookieSidebarBkgColor, "site.general.cookieconsent.sidebar.bkgcolor", "hsla(0,0%,0%,0.8)",
              "#333333", MarksIfChanged),
      ZV_CASE(QString, CookieSidebarTxtColor, "site.general.cookieconsent.sidebar.txtcolor", "#FFFFFF", "#000000",
              MarksIfChanged),
      // Per-language values of the main language; no text files are installed here.
      ZV_CASE(QString, CustomCookieBtnLbl, "site.general.cookieconsent.custom_btn_lbl", "", "Cookies", MarksIfChanged),
      ZV_CASE(QString, AcceptCookieBtnLbl, "site.general.cookieconsent.accept_btn_lbl", "OK", "Fine", MarksIfChanged),
      ZV_CASE(QString, CookieBoxTitle, "site.general.cookieconsent.box.title", "", "Cookies", MarksIfChanged),
      ZV_CASE(QString, CookieBoxIntro, "site.general.cookieconsent.box.intro", "", "Intro", MarksIfChanged),
      ZV_CASE(QString, CookieBoxEndText, "site.general.cookieconsent.box.end_text", "", "End", MarksIfChanged),
      ZV_CASE(QString, CookieBoxTitleBkgColor, "site.general.cookieconsent.box.title_bkgcolor", "#0088cc", "#112233",
              MarksIfChanged),
      ZV_CASE(QString, CookieBoxTitleColor, "site.general.cookieconsent.box.title_color", "#000001", "#FFFFFF",
              MarksIfChanged),
      ZV_CASE(QString, CookieBoxSwitchOnColor, "site.general.cookieconsent.box.switch.color_on", "#000001", "#00FF00",
              MarksIfChanged),
      ZV_CASE(QString, CookieBoxSwitchOffColor, "site.general.cookieconsent.box.switch.color_off", "#000001", "#FF0000",
              MarksIfChanged),
      ZV_CASE(QString, CookieBoxSelectAllBtn, "site.general.cookieconsent.box.selectall.text", "", "All",
              MarksIfChanged),
      ZV_CASE(QString, CookieBoxUnselectAllBtn, "site.general.cookieconsent.box.unselectall.text", "", "None",
              MarksIfChanged),
      ZV_CASE(QString, CookieBoxAcceptBtn, "site.general.cookieconsent.box.accept.text", "", "Save", MarksIfChanged),
      ZV_CASE(QString, CookieBoxSelectAllStyle, "site.general.cookieconsent.box.selectall.style", "", "btn-info",
              MarksIfChanged),
      ZV_CASE(QString, CookieBoxUnselectAllStyle, "site.general.cookieconsent.box.unselectall.style", "", "btn-info",
              MarksIfChanged),
      ZV_CASE(QString, CookieBoxAcceptStyle, "site.general.cookieconsent.box.accept.style", "btn-primary",
              "btn-success", MarksIfChanged),
      ZV_CASE(QString, CookieBoxMaxWidth, "site.general.cookieconsent.box.max_width", "620", "800", MarksIfChanged),
      ZV_CASE(QString, CookieBoxMaxHeight, "site.general.cookieconsent.box.max_height", "200", "300", MarksIfChanged),
      ZV_CASE(QString, CookieFunctionalTitle, "site.general.cookieconsent.fnckie.title", "Functional Cookies", "Needed",
              MarksIfChanged),
      ZV_CASE(QString, CookieFunctionalText, "site.general.cookieconsent.fnckie.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookieCoogleAnalyticsTitle, "site.general.cookieconsent.ga.title", "Google Analytics", "GA",
              MarksIfChanged),
      ZV_CASE(QString, CookieCoogleAnalyticsText, "site.general.cookieconsent.ga.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookieFacebookPixelTitle, "site.general.cookieconsent.fbp.title", "Facebook Pixel", "Pixel",
              MarksIfChanged),
      ZV_CASE(QString, CookieFacebookPixelText, "site.general.cookieconsent.fbp.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookieFacebookTitle, "site.general.cookieconsent.fb.title", "Facebook", "FB", MarksIfChanged),
      ZV_CASE(QString, CookieFacebookText, "site.general.cookieconsent.fb.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookieTwitterTitle, "site.general.cookieconsent.twitter.title", "X / Twitter", "X",
              MarksIfChanged),
      ZV_CASE(QString, CookieTwitterText, "site.general.cookieconsent.twitter.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookieGoogleAdTitle, "site.general.cookieconsent.ads.title", "Google Ad", "Ads", MarksIfChanged),
      ZV_CASE(QString, CookieGoogleAdText, "site.general.cookieconsent.ads.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookieYouTubeTitle, "site.general.cookieconsent.youtube.title", "YouTube", "YT", MarksIfChanged),
      ZV_CASE(QString, CookieYouTubeText, "site.general.cookieconsent.youtube.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookieVimeoTitle, "site.general.cookieconsent.vimeo.title", "Vimeo", "V", MarksIfChanged),
      ZV_CASE(QString, CookieVimeoText, "site.general.cookieconsent.vimeo.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookiePInterestTitle, "site.general.cookieconsent.pinit.title", "PInterest", "Pin",
              MarksIfChanged),
      ZV_CASE(QString, CookiePInterestText, "site.general.cookieconsent.pinit.text", "", "Text", MarksIfChanged),
      ZV_CASE(QString, CookieReCaptchaTitle, "site.general.cookieconsent.recaptcha.title", "ReCaptcha", "RC",
              MarksIfChanged),
      ZV_CASE(QString, CookieReCaptchaText, "site.general.cookieconsent.recaptcha.text", "", "Text", MarksIfChanged),
  };
  for (const auto& c : texts) zvtest::CheckAccessor(*FSite, c);
}

// Files are added in rising order of priority, so each new one must take over from the last: first
// no file, then gdpr-en.txt, then gdpr-de.txt, then gdpr-de.custom.txt. The getters are called
// again without any reset in between, so they must notice files that appear while the site is
// open.
TEST_F(CookieSettingsTest, BoxTextsComeFromTheCustomThenTheLanguageThenTheEnglishFile) {
  // This is the element without a language suffix, which belongs to the main language. It is
  // filled so that a German lookup falling back to it would show up as a wrong title.
  FSite->XMLData()->WriteString("site.general.cookieconsent.box.title", "Main language title");
  FSite->SetFMLVars("de", true);
  // The suffix is what separates the stored elements of a language from those of the main one, as
  // in box.title-de. The rest of the test means nothing if German is not current, hence the
  // assertion.
  ASSERT_EQ(FSite->FML_LangISO639Ext, "-de");
  // No file at all: the fixed defaults, never the main language's stored value.
  EXPECT_EQ(FSite->GetCookieBoxTitle(), "");
  EXPECT_EQ(FSite->GetCookieFunctionalTitle(), "Functional Cookies");
  EXPECT_EQ(FSite->GetAcceptCookieBtnLbl(), "OK");

  // Button labels are looked up under [General] and the dialog's texts under [CookieBox], so a key
  // placed in the other section would not be found.
  WriteLocaleFile("gdpr-en.txt", "[General]\nACCEPTBTN=Accept\n[CookieBox]\nTITLE=English title\nFNCKIE-TITLE=Needed\n");
  EXPECT_EQ(FSite->GetCookieBoxTitle(), "English title");
  EXPECT_EQ(FSite->GetCookieFunctionalTitle(), "Needed");
  EXPECT_EQ(FSite->GetAcceptCookieBtnLbl(), "Accept");

  WriteLocaleFile("gdpr-de.txt", "[CookieBox]\nTITLE=Deutscher Titel\n");
  EXPECT_EQ(FSite->GetCookieBoxTitle(), "Deutscher Titel");
  // The language's file is taken as a whole: what it lacks gets the fixed default.
  EXPECT_EQ(FSite->GetCookieFunctionalTitle(), "Functional Cookies");
  // The label drops back from "Accept" to "OK": gdpr-de.txt exists but has no ACCEPTBTN, and
  // gdpr-en.txt is not asked for single missing keys.
  EXPECT_EQ(FSite->GetAcceptCookieBtnLbl(), "OK");

  WriteLocaleFile("gdpr-de.custom.txt", "[CookieBox]\nTITLE=Eigener Titel\n");
  EXPECT_EQ(FSite->GetCookieBoxTitle(), "Eigener Titel");
  // The shipped default ignores the custom file; an unknown language gets the English one.
  EXPECT_EQ(FSite->GetGDPRDefautText("TITLE", ""), "Deutscher Titel");
  // An empty language code stands for the current language, here de, so this call must agree with
  // the one before it.
  EXPECT_EQ(FSite->GetGDPRDefautText("TITLE", "de"), "Deutscher Titel");
  EXPECT_EQ(FSite->GetGDPRDefautText("TITLE", "xx"), "English title");
  EXPECT_EQ(FSite->GetGDPRDefautText("MISSING", "de"), "");
  EXPECT_EQ(FSite->GetGDPRTextIni("xx")->FileName(), LocaleDir() + "gdpr-en.txt");
  // In contrast to the default text above, the choice of the ini file does prefer the custom one.
  // Mixing up the two lookups would make a user's own text count as the default.
  EXPECT_EQ(FSite->GetGDPRTextIni("")->FileName(), LocaleDir() + "gdpr-de.custom.txt");

  // The main language reads its own element.
  FSite->SetFMLVars("en", true);
  // The stored title wins although gdpr-en.txt is present and holds "English title".
  EXPECT_EQ(FSite->GetCookieBoxTitle(), "Main language title");
  // With the English file gone, the unknown language has nothing left to fall back on and gets an
  // empty string. This step stands last because the checks above need that file.
  QFile::remove(LocaleDir() + "gdpr-en.txt");
  EXPECT_EQ(FSite->GetGDPRDefautText("TITLE", "xx"), "");
}

// A setter given exactly the text that the file supplies must store nothing, otherwise the site
// would be frozen at today's wording. Only a text that differs gets an element of its own.
TEST_F(CookieSettingsTest, TextEqualToTheFileDefaultIsNotStoredAndKeepsFollowingTheFile) {
  FSite->SetFMLVars("de", true);
  WriteLocaleFile("gdpr-de.custom.txt", "[CookieBox]\nTITLE=Eigener Titel\n");
  // Cleared after the preparation, so that the flag tells only what the setter did.
  FSite->SetModified(false);
  FSite->SetCookieBoxTitle("Eigener Titel");
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.cookieconsent.box.title-de"));
  EXPECT_FALSE(FSite->GetModified());
  // Had the setter stored "Eigener Titel", the getter would still return it here instead of the
  // file's new title.
  WriteLocaleFile("gdpr-de.custom.txt", "[CookieBox]\nTITLE=Neuer Titel\n");
  EXPECT_EQ(FSite->GetCookieBoxTitle(), "Neuer Titel");
  FSite->SetCookieBoxTitle("Mein Titel");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.cookieconsent.box.title-de"), "Mein Titel");
  // Text set while German is current goes to the -de element only; the main language's element
  // must not come into being as a side effect.
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.cookieconsent.box.title"));
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FSite->GetCookieBoxTitle(), "Mein Titel");
}

// With the side tab switched on, the rows follow one rule: no PDF export is running, and either
// the legal service is chosen or comply, show and custom are all true. For example, "0" with true,
// true, false gives no tab because custom is missing, while "1" with all three false still gives
// one.
TEST_F(CookieSettingsTest, SideTabIsGatedByTheConsentSettings) {
  struct Case {
    const char* legalService;
    bool comply, show, custom, pdf;
    bool expected;
  } cases[] = {
      {"1", false, false, false, false, true},  // the legal service's banner opens it alone
      {"0", true, true, true, false, true},
      {"0", true, true, false, false, false},
      {"0", false, true, true, false, false},
      {"0", true, false, true, false, false},
      {"1", true, true, true, true, false},     // nothing while a PDF is exported
      {"0", true, true, true, true, false},
  };
  TXMLParser* doc = FSite->XMLData();
  // The tab's own switch stays on for the whole table, so a false answer can come only from the
  // gating.
  doc->WriteString("site.general.cookieconsent.sidebar.used", "1");
  // The legal service's banner loads from its host.
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "consent.example");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.legalService << c.comply << c.show << c.custom << c.pdf);
    doc->WriteString("site.general.cookieconsent.useclausia", c.legalService);
    doc->WriteBool("site.general.gdpr", c.comply);
    doc->WriteBool("site.general.cookieconsent.show", c.show);
    doc->WriteBool("site.general.cookieconsent.custom", c.custom);
    PdfExportActive = c.pdf;
    EXPECT_EQ(FSite->GetUseCookieSideBar(), c.expected);
    // Both PDF rows store show as true, so a false answer here proves that the export itself
    // suppresses the banner.
    if (c.pdf) {
      EXPECT_FALSE(FSite->GetShowCookieConsent());
    }
  }
  // The last row leaves the flag set. Without this reset the checks below would get false because
  // of the export and prove nothing about the host.
  PdfExportActive = false;
  // Chosen while the service has no host: the site's own banner, whose side tab follows the
  // site's own dialog.
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "");
  doc->WriteString("site.general.cookieconsent.useclausia", "1");
  // Comply and show are still true from the last row, so custom is the one condition that closes
  // the gate here.
  doc->WriteBool("site.general.cookieconsent.custom", false);
  EXPECT_FALSE(FSite->GetUseCookieSideBar());
  doc->WriteString("site.general.cookieconsent.sidebar.used", "0");
  EXPECT_FALSE(FSite->GetUseCookieSideBar());
  // The setter compares with the gated answer.
  doc->WriteString("site.general.cookieconsent.useclausia", "0");
  doc->WriteString("site.general.cookieconsent.custom", "0");
  FSite->SetModified(false);
  FSite->SetUseCookieSideBar(false);
  EXPECT_FALSE(FSite->GetModified());
  // The switch is stored as "1" although the gate stays closed, custom still being "0". The user's
  // choice is kept for the time when the other settings allow the tab.
  FSite->SetUseCookieSideBar(true);
  EXPECT_EQ(doc->ReadString("site.general.cookieconsent.sidebar.used"), "1");
}

// The rows show that one "px" is removed, the first found, in any letter case and at any position,
// and that outer spaces go too: "12PXpx" loses "PX" and keeps "px", and " 40 Px " becomes "40".
// The comparison with the stored value comes before the stripping: "160px" over a stored "160"
// counts as a change and sets the modified flag although the result is again "160", whereas a
// plain "160" does not.
TEST_F(CookieSettingsTest, SideTabSizesDropTheirPixelUnit) {
  struct Case {
    const char* stored;
    const char* given;
    const char* expected; // nullptr: nothing written
  } cases[] = {
      {"160", "160px", "160"}, {"160", "12PXpx", "12px"}, {"160", " 40 Px ", "40"},
      {"160", "160", nullptr}, {"20", "pX30", "30"},
  };
  TXMLParser* doc = FSite->XMLData();
  // Width and padding must obey the same rules, so the cases run once for each.
  for (const char* key : {"width", "padding"}) {
    const QString path = QStringLiteral("site.general.cookieconsent.sidebar.") + key;
    for (const auto& c : cases) {
      SCOPED_TRACE(QString(path + ": " + c.given).toStdString());
      doc->WriteString(path, c.stored);
      FSite->SetModified(false);
      // Both sides are wrapped because comparing bare char pointers would compare addresses, not
      // text.
      if (QLatin1String(key) == QLatin1String("width")) FSite->SetCookieSidebarWidth(c.given);
      else FSite->SetCookieSidebarPadding(c.given);
      EXPECT_EQ(doc->ReadString(path), c.expected ? c.expected : c.stored);
      EXPECT_EQ(FSite->GetModified(), c.expected != nullptr);
    }
  }
  // Removing the parent element takes both sizes with it, so the getters must answer with their
  // separate defaults.
  doc->DeleteTag("site.general.cookieconsent.sidebar");
  EXPECT_EQ(FSite->GetCookieSidebarWidth(), "160");
  EXPECT_EQ(FSite->GetCookieSidebarPadding(), "20");
}

TEST_F(CookieSettingsTest, DefaultsTakenFromOtherSettings) {
  TXMLParser* doc = FSite->XMLData();
  // Position: forced to the bottom by a fixed-header effect.
  doc->WriteString("site.general.cookieconsent.position", "top");
  // The effect overrides the position only on reading. The stored "top" is left alone, which is
  // why it returns below as soon as the effect is cleared.
  doc->WriteString("site.general.header.effect", "hide");
  EXPECT_EQ(FSite->GetCookieConsentPosition(), "bottom");
  doc->WriteString("site.general.header.effect", "");
  EXPECT_EQ(FSite->GetCookieConsentPosition(), "top");
  // Forced consent follows the legal service's banner while nothing is stored: the banner the
  // pages carry, which without the service's host is the site's own.
  doc->WriteString("site.general.cookieconsent.useclausia", "0");
  EXPECT_FALSE(FSite->GetForceCookieConsent());
  doc->WriteString("site.general.cookieconsent.useclausia", "1");
  EXPECT_FALSE(FSite->GetForceCookieConsent());
  // Choosing the service was not enough by itself; with a host present the derived default turns
  // to true, though nothing has been stored for this setting.
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "consent.example");
  EXPECT_TRUE(FSite->GetForceCookieConsent());
  FSite->SetModified(false);
  // True equals the derived default at this point, so no element is written and the setting goes
  // on following the service.
  FSite->SetForceCookieConsent(true);
  EXPECT_FALSE(doc->FindTag("site.general.cookieconsent.forced"));
  EXPECT_FALSE(FSite->GetModified());
  // ReCaptcha starts switched off on a site that uses it.
  EXPECT_FALSE(FSite->GetDisableReCaptcha());
  doc->WriteString("site.general.recaptcha.used", "1");
  EXPECT_TRUE(FSite->GetDisableReCaptcha());
  // False differs from the default derived from recaptcha.used, so it is written as "0", and from
  // then on the stored value decides.
  FSite->SetDisableReCaptcha(false);
  EXPECT_EQ(doc->ReadString("site.general.cookieconsent.recaptcha.def"), "0");
  EXPECT_FALSE(FSite->GetDisableReCaptcha());
}

// The link to the topic is stored as a uid and looked up in the topic list on each read, so it can
// outlive the topic it names.
TEST_F(CookieSettingsTest, MoreInformationTopicIsKeptByItsUid) {
  TXMLTag* element = FSite->XMLData()->FindTag("site.topics", true)->AddChild("topic");
  element->SetAttr("type", "page");
  element->SetAttr("uid", "Ab3dEf7h");
  auto* topic = new TZvTopic(FSite.get(), element);
  // The test never deletes the topic itself; it later removes it through the list.
  FSite->TopicList()->Add(topic);

  EXPECT_EQ(FSite->GetCookieConsentMoreTopic(), nullptr);
  FSite->SetModified(false);
  FSite->SetCookieConsentMoreTopic(topic);
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.cookieconsent.uidtopicmore"), "Ab3dEf7h");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FSite->GetCookieConsentMoreTopic(), topic);

  // Uids compare exactly; pseudo-page names and deleted topics give none.
  for (const char* uid : {"ab3def7h", "PFN_TOPIC_TOS", "PFN_TOPIC_ACCOUNTS"}) {
    // Written straight to the document, past the setter, to put in uids that match no topic. The
    // first differs from the real one only in letter case.
    FSite->XMLData()->WriteString("site.general.cookieconsent.uidtopicmore", uid);
    EXPECT_EQ(FSite->GetCookieConsentMoreTopic(), nullptr) << uid;
  }
  // Puts the valid uid back first, so that the null answer after the deletion is due to the
  // missing topic and not to a leftover from the loop.
  FSite->SetCookieConsentMoreTopic(topic);
  FSite->TopicList()->Delete(FSite->TopicList()->GetTopicIndex(topic));
  EXPECT_EQ(FSite->GetCookieConsentMoreTopic(), nullptr);
  FSite->SetModified(false);
  // The getter already answers null, yet the setter must not take that as "no change": the stale
  // uid is still stored. It is emptied, the element stays, and the site is marked as modified.
  FSite->SetCookieConsentMoreTopic(nullptr);
  EXPECT_TRUE(FSite->XMLData()->FindTag("site.general.cookieconsent.uidtopicmore"));
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.cookieconsent.uidtopicmore"), "");
  EXPECT_TRUE(FSite->GetModified());
}

// A language's file is used as a whole, with no fallback to English for single keys. A key missing
// from one translation would therefore show the fixed default, which is empty for many texts.
TEST_F(CookieSettingsTest, ShippedTextFilesHoldEveryKeyTheSettingsRead) {
  const QString locale = zvtest::DataDir() + "/locale/";
  // Together with a title and a text for each of the ten prefixes below, this makes 26 keys per
  // file. A new cookie category needs its prefix here and its two keys in all six files.
  QStringList keys = {"TITLE", "INTRO", "END-TEXT", "SELECTALL", "UNSELECTALL", "VALIDATE"};
  for (const char* prefix : {"FNCKIE", "GA", "FBP", "FB", "TWITTER", "ADS", "YOUTUBE", "VIMEO", "PINIT", "RECAPTCHA"})
    keys << QString(prefix) + "-TITLE" << QString(prefix) + "-TEXT";
  for (const char* lang : {"en", "es", "fr", "pt", "it", "de"}) {
    const QString file = locale + "gdpr-" + lang + ".txt";
    SCOPED_TRACE(file.toStdString());
    // Stops the test here, as a missing file would otherwise be reported once for every key.
    ASSERT_TRUE(QFileInfo::exists(file));
    TDVIniFile ini(file);
    // The fallback is empty, so an absent key and one without a value fail alike.
    EXPECT_FALSE(ini.ReadString("General", "CUSTOMIZEBTN", "").isEmpty());
    EXPECT_FALSE(ini.ReadString("General", "ACCEPTBTN", "").isEmpty());
    for (const QString& key : keys) EXPECT_FALSE(ini.ReadString("CookieBox", key, "").isEmpty()) << key.toStdString();
  }
}

} // namespace

} // namespace test_uzvSiteSettingsCookies
