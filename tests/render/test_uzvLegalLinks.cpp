// Links to the terms of sale and the privacy policy by mode, light-box flag and legal documents.
#include "zvRenderTestSupport.h"

#include "uzvLegalLinks.h"

namespace test_uzvLegalLinks {

namespace {

class LegalLinks : public zvtest::RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    zvtest::WriteBytes(FSite->DirData() + "_locales/LCSiteMessages-en.txt",
                       "[General]\r\nTerms of sales label=Terms\r\nPrivacy policy (%ZV-PRIVACY%)=Privacy\r\n");
  }
  void Start(const QString& mode) {
    Pass(mode);
    FSite->FML_LoadLCFiles();
  }
};

TEST_F(LegalLinks, TermsOfSale) {
  struct Case {
    const char* mode;
    bool lightBox;
    const char* expected;
  } cases[] = {
      {"preview", true, "<a href='_tos.html?zvtheme=no' class='tos cboxElement' rel='nofollow'>Terms</a>"},
      {"publish", false, "<a href='_tos.html' rel='nofollow'>Terms</a>"},
      // Design pages never open the light box.
      {"design", true, "<a href='_design=en=tos=noitem=.html' rel='nofollow'>Terms</a>"},
  };
  for (const Case& c : cases) {
    Start(c.mode);
    EXPECT_EQ(GetTermsOfSaleLinkHtml(*FSite, c.lightBox), c.expected) << c.mode;
  }
  // The document of the legal-documents service, whatever the flag.
  FSite->SetClausiaCGVUrl("https://docs.example/cgv?x='1'");
  EXPECT_EQ(GetTermsOfSaleLinkHtml(*FSite, true),
            "<a href='https://docs.example/cgv?x=%271%27' target='_blank' rel='nofollow'>Terms</a>");
  FSite->SetClausiaCGVUrl("");
  // Double quotes of the label get a backslash, except when the terms are off: the bare label.
  zvtest::WriteBytes(FSite->DirData() + "_locales/LCSiteMessages-en.txt",
                     "[General]\r\nTerms of sales label=Our \"terms\"\r\n");
  Start("preview");
  EXPECT_EQ(GetTermsOfSaleLinkHtml(*FSite, false), "<a href='_tos.html' rel='nofollow'>Our \\\"terms\\\"</a>");
  FSite->XMLData()->WriteString("site.tos.enabled", "0");
  EXPECT_EQ(GetTermsOfSaleLinkHtml(*FSite, true), "Our \"terms\"");
}

TEST_F(LegalLinks, PrivacyPolicy) {
  Start("preview");
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, true),
            "<a href='_tos.html?zvtheme=no' class='tos cboxElement' rel='nofollow'>Privacy</a>");
  // Without a site address the text form is the label alone.
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, false), "Privacy");
  FSite->XMLData()->WriteString("site.host.remote_site", "https://www.example.com");
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, false), "Privacy ( https://www.example.com/_tos.html )");

  // The cookie banner's "more information" topic is the policy page.
  FSite->SetCookieConsentMoreTopic(Topic("About001"));
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, true),
            "<a href='about-us.html?zvtheme=no' class='tos cboxElement' rel='nofollow'>Privacy</a>");
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, false), "Privacy ( https://www.example.com/about-us.html )");
  Start("design");
  const QString design = GetPageFN(*FSite, TZvTopicRef::Of(Topic("About001")), TZvItemRef::None());
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, true), "<a href='" + design + "'>Privacy</a>");
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, false), "Privacy");

  // The policy of the legal-documents service, for the link only.
  Start("preview");
  FSite->SetClausiaPrivacyUrl("https://docs.example/privacy");
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, true),
            "<a href='https://docs.example/privacy' target='_blank' rel='nofollow'>Privacy</a>");
  EXPECT_EQ(GetPrivacyLinkHtml(*FSite, false), "Privacy ( https://www.example.com/about-us.html )");
}

} // namespace

} // namespace test_uzvLegalLinks
