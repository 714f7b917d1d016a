/*
 * Checks the page-level settings of a site: the go-top button, link and background options, the
 * PHP version and the captcha keys. A table covers plain storage, with path, default and setter
 * kind. The second fixture covers what is derived from those settings: version comparison, the
 * HTML of the go-down button in each display mode, and the enciphering of private keys. Some
 * results also depend on state outside the site, namely the toolbar builder and the flags for
 * topic editing and PDF export, which must be put back after use.
 */
#include "sDVCypher.h"
#include "zvSettingsTable.h"

namespace test_uzvSiteSettingsPage {

using namespace zvtest;

using S = TZvSite;
// A Marks setter marks the site modified even when the value stays the same, as
// KeySettersDropDoubleQuotesAndAlwaysMark shows for a key.
constexpr auto Marks = TMarking::Marks;
constexpr auto IfChanged = TMarking::IfChanged;

class PageSettingsTest : public SettingsTableTest {};

// Secret wraps the two private keys, whose stored text is enciphered and so differs from the text
// that was set. The PHP version defaults to a question mark, for which isPHPVersionAtLeast answers
// false.
TEST_F(PageSettingsTest, Accessors) {
  CheckTable({
      BoolSetting("OpenExternalLinksInNewTab", "site.general.external_links_in_new_tabs", true, IfChanged,
                  &S::GetOpenExternalLinksInNewTab, &S::SetOpenExternalLinksInNewTab),
      BoolSetting("UseGoTopButton", "site.general.gotopbutton.show", true, Marks, &S::GetUseGoTopButton,
                  &S::SetUseGoTopButton),
      StrSetting("GoTopButtonRadius", "site.general.gotopbutton.radius", "", "50%", Marks,
                 &S::GetGoTopButtonRadius, &S::SetGoTopButtonRadius),
      IntSetting("GoTopButtonStartPos", "site.general.gotopbutton.startpos", 220, 400, Marks,
                 &S::GetGoTopButtonStartPos, &S::SetGoTopButtonStartPos),
      StrSetting("GoTopButtonIcon", "site.general.gotopbutton.icon", "arrow-circle-up", "chevron-up", Marks,
                 &S::GetGoTopButtonIcon, &S::SetGoTopButtonIcon),
      StrSetting("GoTopButtonColor", "site.general.gotopbutton.color", "#000000", "#112233", Marks,
                 &S::GetGoTopButtonColor, &S::SetGoTopButtonColor),
      StrSetting("GoTopButtonBkgColor", "site.general.gotopbutton.bkgcolor", "#a5a5a5", "#ffffff", Marks,
                 &S::GetGoTopButtonBkgColor, &S::SetGoTopButtonBkgColor),
      StrSetting("GoDownButtonAnim", "site.general.gotopbutton.down_anim", "", "bounce-up-down", Marks,
                 &S::GetGoDownButtonAnim, &S::SetGoDownButtonAnim),
      IntSetting("GoDownButtonAnimCount", "site.general.gotopbutton.down_anim_count", -1, 3, Marks,
                 &S::GetGoDownButtonAnimCount, &S::SetGoDownButtonAnimCount),
      StrSetting("GoTopButtonSize", "site.general.gotopbutton.size", "fa-2x", "fa-3x", Marks,
                 &S::GetGoTopButtonSize, &S::SetGoTopButtonSize),
      BoolSetting("BkgImgHomepageOnly_TopicContent", "site.general.bkimg_homepage_only", false, Marks,
                  &S::GetBkgImgHomepageOnly_TopicContent, &S::SetBkgImgHomepageOnly_TopicContent),
      BoolSetting("BkgImgHomepageOnly_Page", "site.general.bkimg_page_homepage_only", false, Marks,
                  &S::GetBkgImgHomepageOnly_Page, &S::SetBkgImgHomepageOnly_Page),
      BoolSetting("ShowParagLinkBtn", "site.general.showparaglinkbtn.used", false, IfChanged,
                  &S::GetShowParagLinkBtn, &S::SetShowParagLinkBtn),
      StrSetting("ParagLinkButtonAction", "site.general.showparaglinkbtn.action", "open", "copy", IfChanged,
                 &S::GetParagLinkButtonAction, &S::SetParagLinkButtonAction),
      BoolSetting("DisableRightClick", "site.general.disablerightclick", false, Marks, &S::GetDisableRightClick,
                  &S::SetDisableRightClick),
      StrSetting("PHPVersion", "site.general.phpversion", "?", "8.2.12", Marks, &S::GetPHPVersion,
                 &S::SetPHPVersion),
      BoolSetting("EnableCaptcha", "site.general.enablecaptcha", false, Marks, &S::GetEnableCaptcha,
                  &S::SetEnableCaptcha),
      BoolSetting("UseReCaptcha", "site.general.recaptcha.used", false, Marks, &S::GetUseReCaptcha,
                  &S::SetUseReCaptcha),
      StrSetting("ReCaptchaPubKey", "site.general.recaptcha.pubkey", "", "6LcPUB", Marks, &S::GetReCaptchaPubKey,
                 &S::SetReCaptchaPubKey),
      Secret(StrSetting("ReCaptchaPrivKey", "site.general.recaptcha.privkey", "", "6LcSECRET", Marks,
                        &S::GetReCaptchaPrivKey, &S::SetReCaptchaPrivKey)),
      BoolSetting("UseTurnstile", "site.general.turnstile.used", false, Marks, &S::GetUseTurnstile,
                  &S::SetUseTurnstile),
      StrSetting("TurnstilePubKey", "site.general.turnstile.pubkey", "", "0x4AAPUB", Marks,
                 &S::GetTurnstilePubKey, &S::SetTurnstilePubKey),
      Secret(StrSetting("TurnstilePrivKey", "site.general.turnstile.privkey", "", "0x4AASECRET", Marks,
                        &S::GetTurnstilePrivKey, &S::SetTurnstilePrivKey)),
  });
}

class PageDerivedTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = NewSite();
    FSite->SetModified(false);
  }
  void TearDown() override {
    FSite.reset();
    // The builder and the editing flag lie outside the site. A builder left in place would keep
    // references to the ended test's local variables.
    SetDesignToolbarBuilder({});
    TopicEditingActive = true;
    SiteTest::TearDown();
  }
  // Gives null for a path that is not stored, so the tests use the result directly only after a
  // setter has written it.
  TXMLTag* Tag(const QString& path) { return FSite->XMLData()->FindTag(path); }
  std::unique_ptr<TZvSite> FSite;
};

// The stored version needs a dot with digits on both sides, so a plain 8 fails, while the minimum
// may be a bare 8. The table orders versions as decimal numbers: 10.0 is above 8.4, which
// comparing text would deny, and 8.10 counts as 8.1, below 8.2. A third part, as in 8.2.12, is
// accepted.
TEST_F(PageDerivedTest, PhpVersionComparison) {
  struct Case {
    const char* stored; // nullptr: never tested
    const char* minimum;
    bool expected;
  } cases[] = {
      {nullptr, "8", false}, {"?", "8", false},      {"", "8", false},        {"8", "8", false},
      {".5", "8", false},    {"8.1", "8", true},     {"7.4", "8", false},     {"10.0", "8.4", true},
      {"8.3", "8.4", false}, {"8.10", "8.2", false}, {"8.2.12", "8.2", true}, {"8.4", "8.4", true},
      {"9.0", "8.9", true},  {"8.0", "8.0", true},   {"8.x", "8", false},     {"8.", "8", false},
      {"8.2", "8.", false},  {"8.2", "", false},
  };
  for (const Case& c : cases) {
    TXMLTag* general = FSite->XMLData()->FindTag("site.general", true);
    // Removed for each case, so a null entry really tests the missing tag, which is a different
    // case from the empty text.
    general->DeleteTag("phpversion");
    if (c.stored) general->WriteString("phpversion", c.stored);
    EXPECT_EQ(FSite->isPHPVersionAtLeast(c.minimum), c.expected)
        << (c.stored ? c.stored : "(missing)") << " vs " << c.minimum;
  }
}

// The icon is the go-top icon with its first -up turned into -down: chevron-circle-up-alt-up gives
// chevron-circle-down-alt-up, and a name without -up stays as it is. An empty size leaves no blank
// behind in the class.
TEST_F(PageDerivedTest, GoDownButtonOnPreviewAndPublishPages) {
  // At the click, the script prefers the element whose id has _container added, if the page holds
  // one.
  const char* scriptTail =
      "';if($(idbmk+'_container').length)idbmk+='_container';"
      "$('html,body').animate({scrollTop:($(idbmk).offset()).top},'slow');\">";
  FSite->SetMode("preview");
  EXPECT_EQ(FSite->GetGoDownButtonHtml("Ab12Cd34"),
            QString("<div class=\"toBottom\" onclick=\"javascript:var idbmk='#Ab12Cd34") + scriptTail +
                "<i class=\"fa fa-arrow-circle-down fa-2x\"></i></div>");
  FSite->SetGoTopButtonIcon("chevron-circle-up-alt-up");
  FSite->SetGoTopButtonSize("");
  FSite->SetMode("publish");
  EXPECT_EQ(FSite->GetGoDownButtonHtml("P1"),
            QString("<div class=\"toBottom\" onclick=\"javascript:var idbmk='#P1") + scriptTail +
                "<i class=\"fa fa-chevron-circle-down-alt-up\"></i></div>");
  FSite->SetGoTopButtonIcon("angle-double-down");
  EXPECT_TRUE(FSite->GetGoDownButtonHtml("P1").contains("<i class=\"fa fa-angle-double-down\"></i>"));
}

TEST_F(PageDerivedTest, GoDownButtonOnDesignPages) {
  QStringList asked;
  // Called for the button with an empty tag id and no brick, which gives the entry tobotbtn||none.
  // It captures local variables by reference, so it must not outlive this test.
  SetDesignToolbarBuilder([&](const TZvSite& site, const QString& kind, const QString& tagId, TXMLTag* brick) {
    EXPECT_EQ(&site, FSite.get());
    asked << kind + "|" + tagId + "|" + (brick ? "brick" : "none");
    return QString("<div class=\"lve-toolbar\">TB</div>");
  });
  FSite->SetMode("design");
  EXPECT_EQ(FSite->GetGoDownButtonHtml("U"),
            "<div id=\"tobottom-btn\" class=\"toBottom\" onclick=\"javascript:var idbmk='#U"
            "';if($(idbmk+'_container').length)idbmk+='_container';"
            "$('html,body').animate({scrollTop:($(idbmk).offset()).top},'slow');\">"
            "<div class=\"lve-toolbar\">TB</div><i class=\"fa fa-arrow-circle-down fa-2x\"></i></div>");
  EXPECT_EQ(asked, QStringList{"tobotbtn||none"});
  // While the theme page is shown: neither id nor toolbar.
  TopicEditingActive = false;
  const QString html = FSite->GetGoDownButtonHtml("U");
  EXPECT_FALSE(html.contains("tobottom-btn"));
  EXPECT_FALSE(html.contains("TB"));
  // Still one call: the builder is not even asked while the theme page is shown.
  EXPECT_EQ(asked.size(), 1);
}

// Inside onclick a quote is escaped twice: a backslash for the script and an entity for the
// attribute, since the browser decodes the entity before it runs the script. In the class
// attribute the entity is enough.
TEST_F(PageDerivedTest, GoDownButtonEscapesItsValues) {
  FSite->SetGoTopButtonIcon("x\" onmouseover=\"alert(1)");
  FSite->SetGoTopButtonSize("fa-2x'");
  const QString html = FSite->GetGoDownButtonHtml("a'b\"c");
  EXPECT_TRUE(html.contains("var idbmk='#a\\&apos;b\\&quot;c';")) << html.toStdString();
  EXPECT_TRUE(html.contains("<i class=\"fa fa-x&quot; onmouseover=&quot;alert(1) fa-2x&apos;\"></i>"))
      << html.toStdString();
}

TEST_F(PageDerivedTest, DisableRightClickIsOffDuringPdfExport) {
  // The export does not touch the stored setting; the getter only hides it, so it is back once the
  // flag is cleared.
  FSite->SetDisableRightClick(true);
  PdfExportActive = true;
  EXPECT_FALSE(FSite->GetDisableRightClick());
  PdfExportActive = false;
  EXPECT_TRUE(FSite->GetDisableRightClick());
}

// Double quotes are dropped wherever they stand, at the ends and in the middle.
TEST_F(PageDerivedTest, KeySettersDropDoubleQuotesAndAlwaysMark) {
  FSite->SetReCaptchaPubKey("\"6Lc\"pub\"");
  EXPECT_EQ(Tag("site.general.recaptcha.pubkey")->AsString(), "6Lcpub");
  FSite->SetTurnstilePubKey("\"0x4A\"");
  EXPECT_EQ(FSite->GetTurnstilePubKey(), "0x4A");
  FSite->SetReCaptchaPrivKey("\"sec\"ret\"");
  EXPECT_EQ(FSite->GetReCaptchaPrivKey(), "secret");
  FSite->SetTurnstilePrivKey("\"tsecret\"");
  EXPECT_EQ(FSite->GetTurnstilePrivKey(), "tsecret");
  FSite->SetModified(false);
  FSite->SetReCaptchaPubKey("6Lcpub");
  EXPECT_TRUE(FSite->GetModified());
}

// Each value is deciphered with its own entry of CypherSettings, so mixing up the two would fail
// here.
TEST_F(PageDerivedTest, SecretKeysAreStoredEncipheredUnderTheirOwnKeys) {
  FSite->SetReCaptchaPrivKey("6LtTmMpHXOZGUEX-yDL2KwKMvKXFFeyyQ0HhcXNk");
  FSite->SetTurnstilePrivKey("0x4AAAAAAAsecret");
  const QString re = Tag("site.general.recaptcha.privkey")->AsString();
  const QString ts = Tag("site.general.turnstile.privkey")->AsString();
  EXPECT_EQ(DecodeFieldText(re, CypherSettings().ReCaptchaSecretKey), "6LtTmMpHXOZGUEX-yDL2KwKMvKXFFeyyQ0HhcXNk");
  EXPECT_EQ(DecodeFieldText(ts, CypherSettings().TurnstileSecretKey), "0x4AAAAAAAsecret");
  // The Turnstile key ends in this word, so the search would find that value if it stood in the
  // clear anywhere in the document.
  EXPECT_FALSE(FSite->XMLData()->Generate().contains("secret"));
  // An empty key stays empty.
  FSite->SetTurnstilePrivKey("");
  EXPECT_EQ(Tag("site.general.turnstile.privkey")->AsString(), "");
  EXPECT_EQ(FSite->GetTurnstilePrivKey(), "");
}

// The values are written past the setter, which would encipher them. The getter has to return such
// text unchanged, even when it is very short, starts with x or consists of hexadecimal digits.
TEST_F(PageDerivedTest, SecretKeysStoredInTheClearStillRead) {
  TXMLTag* general = FSite->XMLData()->FindTag("site.general", true);
  for (const char* plain : {"6LtTmMpHXOZGUEX-yDL2KwKMvKXFFeyyQ0HhcXNk", "x1234abcd", "xyz", "x", "0123abcd"}) {
    general->WriteString("recaptcha.privkey", plain);
    EXPECT_EQ(FSite->GetReCaptchaPrivKey(), plain);
  }
}

} // namespace test_uzvSiteSettingsPage
