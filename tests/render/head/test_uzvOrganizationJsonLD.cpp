/*
 * Checks the schema.org Organization block of the page head, from its helper functions up to the
 * whole script element. The value tests cover address splitting, whitespace removal, string
 * escaping and the logo lookup. The fixture tests fill the site's organization settings and
 * compare the JSON in full, so member order counts. The finished block is cached on the site
 * object and a setter empties that cache, which is how a changed setting reaches the next call.
 */
#include "uzvBodyHooks.h"
#include "uzvOrganizationJsonLD.h"
#include "zvRenderMediaTestSupport.h"

namespace test_uzvOrganizationJsonLD {

using zvtest::RenderTest;

namespace {

const QString kOpen = QStringLiteral("<script type=\"application/ld+json\">");
const QString kClose = QStringLiteral("</script>");
// The object is left open here: an expected text adds the remaining members and the closing brace.
const QString kHead = QStringLiteral(R"({"@context":"https://schema.org","@type":"Organization",)");

class OrganizationJsonLDTest : public RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A name without any detail gives no block, so a test starts from an empty result and adds the
    // settings it is about.
    FSite->SetOrganizationName("Acme");
    FSite->SetOrganizationAddress("");
    Pass("publish");
  }
  // The JSON of the script block, checked by a real JSON reader.
  QString Json() {
    const QString block = GetOrganizationJsonLD(*FSite);
    // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that return
    // void.
    EXPECT_TRUE(block.startsWith(kOpen) && block.endsWith(kClose)) << block.toStdString();
    const QString json = block.mid(kOpen.size(), block.size() - kOpen.size() - kClose.size());
    zvtest::ToolOutput("python3", {"-m", "json.tool", WriteFile("org.json", json.toUtf8())});
    return json;
  }
};

// Commas and line breaks separate the parts. The first is the street; with three or more, the last
// is the country and the one before it holds locality and code. Parts in between are dropped, as
// in the row with four. Five digits are taken out as the postal code, so Berlin 10115 Mitte leaves
// two spaces in the locality, while the three digits of 123 Town stay in it.
TEST(OrganizationJsonLDValues, AddressSplitting) {
  const struct {
    const char* in;
    const char *street, *locality, *code, *country;
  } cases[] = {
      {"Main Street 5, 75001 Paris, France", "Main Street 5", "Paris", "75001", "France"},
      {"Main Street 5\r\n75001 Paris\nFrance", "Main Street 5", "Paris", "75001", "France"},
      {"Main Street 5, Paris", "Main Street 5", "Paris", "", ""},
      {"Main Street 5", "Main Street 5", "", "", ""},
      {"  ", "", "", "", ""},
      {"A 1, unused, Berlin 10115 Mitte, DE", "A 1", "Berlin  Mitte", "10115", "DE"},
      {"A 1, 123 Town", "A 1", "123 Town", "", ""},
  };
  for (const auto& c : cases) {
    const TZvPostalAddress a = SplitOrganizationAddress(QString::fromUtf8(c.in));
    EXPECT_EQ(a.Street, c.street) << c.in;
    EXPECT_EQ(a.Locality, c.locality) << c.in;
    EXPECT_EQ(a.PostalCode, c.code) << c.in;
    EXPECT_EQ(a.Country, c.country) << c.in;
  }
}

TEST(OrganizationJsonLDValues, CompactJsonAndStrings) {
  // Whitespace is removed outside strings only. The escaped quote does not end its string, so the
  // blanks around hi survive.
  EXPECT_EQ(CompactJson("{ \"a b\" :\t\"say \\\" hi \" ,\r\n \"c\": [ 1, 2 ] }"), "{\"a b\":\"say \\\" hi \",\"c\":[1,2]}");
  // The first string is a single escaped backslash, so the quote after it closes the string and
  // the blanks around the comma go. Reading that quote as escaped would keep them.
  EXPECT_EQ(CompactJson("\"\\\\\" , \"x\""), "\"\\\\\",\"x\"");
  EXPECT_EQ(JsonLDString(QString::fromUtf8("a/b \"q\" \\ \b\t\n\f\r \x01 é <")),
            "\"a/b \\\"q\\\" \\\\ \\b\\t\\n\\f\\r \\u0001 \\u00E9 <\"");
}

TEST(OrganizationJsonLDValues, LogoFromCssIni) {
  // The #logo section has no background here, so the search goes on to logo-lt. In the next case
  // both have a picture and the one of #logo is returned.
  EXPECT_EQ(LogoFromCssIni("[#logo]\r\ncolor=red\r\n[logo-lt]\r\nbackground=url(logo.png) no-repeat\r\n"), "logo.png");
  EXPECT_EQ(LogoFromCssIni("[#logo]\nbackground=url(a.svg)\n[logo-lt]\nbackground=url(b.png)\n"), "a.svg");
  EXPECT_EQ(LogoFromCssIni("[logo-rt]\nbackground=none\n[x]\nbackground=url(c.png)\n"), "");
}

TEST_F(OrganizationJsonLDTest, Examples) {
  FSite->SetOrganizationLegalName("Acme SAS");
  FSite->SetOrganizationAddress("Main Street 5, 75001 Paris, France");
  FSite->SetOrganizationFounder("Ann");
  EXPECT_EQ(Json(), kHead + R"("name":"Acme","legalName":"Acme SAS","founder":{"@type":"Person","name":"Ann"},)"
                            R"("address":{"@type":"PostalAddress","streetAddress":"Main Street 5",)"
                            R"("addressLocality":"Paris","postalCode":"75001","addressCountry":"France"}})");
  // Every member in order, escapes, links.
  FSite->SetOrganizationLegalName(QString::fromUtf8("Café </script> \"Q\""));
  // An address of one part gives streetAddress alone, and the emptied founder loses its member
  // altogether.
  FSite->SetOrganizationAddress("Main Street 5");
  FSite->SetOrganizationFounder("");
  FSite->SetOrganizationSiteURL("https://acme.example/");
  FSite->SetOrganizationLogoURL("https://acme.example/logo.png");
  FSite->SetOrganizationEmail("a@acme.example");
  FSite->SetOrganizationPhone("+33 1");
  FSite->SetOrganizationRegistrationNumber("123");
  FSite->SetOrganizationVATNumber("FR1");
  FSite->SetOrganizationFoundingDate("2001");
  FSite->SetOrganizationFacebook("https://fb.example/acme");
  FSite->SetOrganizationYouTube("https://yt.example/acme");
  EXPECT_EQ(Json(), kHead + R"("name":"Acme","legalName":"Caf\u00E9 \u003C/script> \"Q\"",)"
                            R"("url":"https://acme.example/","logo":"https://acme.example/logo.png",)"
                            R"("email":"a@acme.example","telephone":"+33 1","taxID":"123","vatID":"FR1",)"
                            R"("foundingDate":"2001","address":{"@type":"PostalAddress","streetAddress":"Main Street 5"},)"
                            R"("sameAs":["https://fb.example/acme","https://yt.example/acme"]})");
  EXPECT_EQ(BodyHooks().OrganizationJsonLD(*FSite), GetOrganizationJsonLD(*FSite));
}

TEST_F(OrganizationJsonLDTest, WhenThereIsNone) {
  // Only a name: no details.
  EXPECT_EQ(GetOrganizationJsonLD(*FSite), QString());
  // One detail besides the name is enough for a block. The steps below then take it away by one
  // condition at a time.
  FSite->SetOrganizationDirector("Bob");
  EXPECT_FALSE(GetOrganizationJsonLD(*FSite).isEmpty());
  Pass("design");
  EXPECT_EQ(GetOrganizationJsonLD(*FSite), QString());
  Pass("publish");
  FSite->SetOrganizationGenerateJsonLD(false);
  EXPECT_EQ(GetOrganizationJsonLD(*FSite), QString());
  // Switched on again so that the JSON-LD in the site's custom HEAD is the sole reason for the
  // empty result that follows.
  FSite->SetOrganizationGenerateJsonLD(true);
  FSite->SetCustomHEAD("<script type=\"application/ld+json\">{}</script>");
  EXPECT_EQ(GetOrganizationJsonLD(*FSite), QString());
}

TEST_F(OrganizationJsonLDTest, CacheLastsUntilASetterRuns) {
  FSite->SetOrganizationLegalName("One");
  const QString first = GetOrganizationJsonLD(*FSite);
  // The cache holds the whole script element, not just the JSON inside it.
  EXPECT_EQ(FSite->FOrganizationJsonLDCache, first);
  // The cache serves every language; a setter drops it.
  Pass("publish", "de");
  EXPECT_EQ(GetOrganizationJsonLD(*FSite), first);
  FSite->SetOrganizationLegalName("Two");
  // The setter leaves the field empty; the new text is built by the next call.
  EXPECT_TRUE(FSite->FOrganizationJsonLDCache.isEmpty());
  EXPECT_TRUE(GetOrganizationJsonLD(*FSite).contains("\"legalName\":\"Two\""));
}

TEST_F(OrganizationJsonLDTest, Defaults) {
  EXPECT_EQ(GetDefaultLinkColor(*FSite).size(), 7);
  // Without a site address there is no default logo address either.
  FSite->XMLData()->WriteString("site.host.remote_site", "");
  EXPECT_EQ(GetDefaultLogoURL(*FSite), QString());
}

} // namespace

} // namespace test_uzvOrganizationJsonLD
