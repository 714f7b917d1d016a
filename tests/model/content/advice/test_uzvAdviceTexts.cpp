/*
 * Checks the advice texts that GetAdviceMsg gives for a numeric code, with one flag that adds a
 * help link and one that turns the text into label markup. The link addresses come from an options
 * file that the fixture writes before each test, and the captions from the gettext catalogue in
 * use. Some tests therefore switch language and catalogue, and the fixture puts both back
 * afterwards. Expected long texts are put together from the plain text and a link built by the
 * fixture.
 */
#include <gtest/gtest.h>

#include "sDVDesktop.h"
#include "zvTestSupport.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAdviceTexts.h"
#include "uzvServiceLinks.h"
#include "zvAccessorCases.h"

namespace test_uzvAdviceTexts {

// Readable texts in failure messages.

namespace {

// This text and the next end without a blank, because the expected link brings its own.
const QString kRobots =
    "You may use a robots.txt file to inform web robots of any specific exclusions on your site.";
const QString kSitemap = "A sitemap file contains a site map understandable by all indexing robots to help "
                         "search engines (such as Google's) to crawl your site smarter.";

class AdviceMsg : public zvtest::OpenSiteTest {
protected:
  void SetUp() override {
    OpenSiteTest::SetUp();
    // Every help page of the link table at an address of its own name.
    QByteArray options = "[General]\r\n";
    // The key serves both as the name of the setting and as the last part of its address, so an
    // advice that took the wrong link number would show the wrong page name.
    for (int n : {54, 55, 56, 57, 58, 59, 60, 66, 77})
      options += OnlineLinkKey(n).toUtf8() + "=https://www.zarvo.com/en/" + OnlineLinkKey(n).toUtf8() + "\r\n";
    zvtest::WriteBytes(MakerOptionsFile(), options);
  }
  // Language and catalogue belong to the whole process and not to the fixture; left as they are,
  // they would translate the texts of the tests that follow.
  void TearDown() override {
    UseUILanguage(QString());
    BindZvTextDomain(LocaleDir());
    OpenSiteTest::TearDown();
  }
  QString Advice(int code, bool more = false, bool html = false) { return GetAdviceMsg(*FSite, code, more, html); }
  // The link as it is expected after the text, with its leading blank. For SiteRobotsHelp it is a
  // blank and then an anchor to that page with the caption.
  static QString Help(const char* key, const char* caption = "More...") {
    return QStringLiteral(" <a href=\"https://www.zarvo.com/en/") + key + "\">" + caption + "</a>";
  }
};

// Codes 9 and 13 share one help page. The codes with a null key get no link from the flag.
TEST_F(AdviceMsg, EnglishTableWithHelpLinks) {
  struct Case {
    int code;
    const char* key; // help page, none for advices without one
    const char* start;
  } cases[] = {
      {0, "SiteRobotsHelp", "You may use a robots.txt file"},
      {1, "SiteHTaccessHelp", "You may use a .htaccess file"},
      {2, "SiteErrorsHelp", "You can use custom error pages"},
      {7, "TopicGroupHelp", "A group is an automated front page"},
      {8, "TopicArticleHelp", "An article is a set of pages"},
      {9, "SiteOptimizerHelp", "This tool analyzes the content of your pages"},
      {10, "SitePageIntroHelp", "All new visitors are redirected"},
      {12, "GoogleMapsHelp", "If you have never used Google Maps"},
      {13, "SiteOptimizerHelp", "Links pointing to pages that don't exist anymore"},
      {15, "SitemapHlp", "A sitemap file contains a site map"},
      {3, nullptr, "This service automates the process of verifying"},
      {4, nullptr, "This service provides reports"},
      {5, nullptr, "RSS is a way to inform web users"},
      {11, nullptr, "The email addresses used in your site"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const QString plain = Advice(c.code);
    EXPECT_TRUE(plain.startsWith(c.start)) << plain.toStdString();
    if (c.key) {
      EXPECT_FALSE(plain.contains("<a ")) << plain.toStdString();
      // The flag may do nothing but append the link, so the long form is compared with the plain
      // text plus that link.
      EXPECT_EQ(Advice(c.code, true), plain + Help(c.key));
    } else {
      // The link is part of the text itself.
      EXPECT_EQ(Advice(c.code, true), plain);
      // Code 11 is left out here, as its text does not have to end with a link.
      if (c.code != 11) {
        EXPECT_TRUE(plain.endsWith("\">More...</a>")) << plain.toStdString();
      }
    }
  }
  // No blank is left at the end without the link.
  EXPECT_EQ(Advice(0), kRobots);
  EXPECT_EQ(Advice(0, true), kRobots + Help("SiteRobotsHelp"));
  // The optimiser joins its two sentences with one blank.
  EXPECT_TRUE(Advice(9).contains("such as Google. It is highly recommended"));
  EXPECT_TRUE(Advice(9).endsWith("before to publish your website."));
  // The label control's markup of the whole text.
  EXPECT_EQ(Advice(0, true, true), HtmlToLabelMarkup(Advice(0, true)));
}

TEST_F(AdviceMsg, FixedFormsAndCodesOutsideTheTable) {
  EXPECT_EQ(Advice(16), "Do you confirm this action?");
  EXPECT_EQ(Advice(16, true, true), "Do you confirm this action?");
  // The bold tags are part of the text and come back even without the markup flag.
  EXPECT_EQ(Advice(6), "This operation will remove any information (Exif, IPTC, Comments...), optimize the Huffman "
                       "tables of the JPG images of your website, and convert all PNG images to 256 colors. "
                       "<b>This operation cannot be cancelled.</b>");
  // The %s is returned unfilled; putting the number in is left to the caller.
  EXPECT_EQ(Advice(17),
            "All the WebP files of your site are not created yet (only %s done).\r\n\r\n"
            "Do you want to continue?");
  // Bit 0 of flags is the link and bit 1 the markup, so flags = 2 asks for markup without a link.
  // The codes include both neighbours of the table, -1 and 18.
  for (int code : {-1, -100, 18, 1000})
    for (int flags = 0; flags < 4; ++flags)
      EXPECT_EQ(Advice(code, flags & 1, flags & 2), "") << code << " " << flags;
}

TEST_F(AdviceMsg, PrivacyAgreementComesFromTheSiteTexts) {
  zvtest::WriteBytes(FSite->DirData() + "_locales/LCSiteMessages-en.txt",
                     "[General]\r\nPrivacy policy agreement=I accept the <a href=\"p.html\">policy</a> & more\r\n");
  FSite->SetFMLVars("en", true);
  // Without the flag the text comes back just as the site's file has it, with its own link working
  // as markup.
  EXPECT_EQ(Advice(14), "I accept the <a href=\"p.html\">policy</a> & more");
  // For this code the flag appends no link. It escapes the angle brackets, while quotes and the
  // ampersand stay as they are.
  EXPECT_EQ(Advice(14, true), "I accept the &lt;a href=\"p.html\"&gt;policy&lt;/a&gt; & more");
}

TEST_F(AdviceMsg, SitemapLinkTakesTheCaptionOfTheTranslatedRssText) {
  EXPECT_EQ(Advice(15, true), kSitemap + Help("SitemapHlp"));
  // The program's German catalogue.
  BindZvTextDomain(zvtest::DataDir() + "/locale");
  // The caption "Mehr..." is cut out of the German RSS text of code 5, not looked up by itself.
  UseUILanguage("de");
  const QString german = Advice(15, true);
  EXPECT_TRUE(german.endsWith("/SitemapHlp\">Mehr...</a>")) << german.toStdString();
  EXPECT_EQ(Advice(16), "Bestätigen Sie diesen Vorgang?");

  // A catalogue whose RSS text has no link: the link has an empty caption.
  zvtest::NeedPeer("msgfmt");
  // The entry with the empty msgid is the catalogue's header and names its charset. The msgid of
  // the RSS text must match the program's text to the letter, or gettext falls back to English and
  // the case is not tested.
  const QString po = WriteFile("catalogue/xx/LC_MESSAGES/Zarvo.po",
                               "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                               "msgid \"More...\"\nmsgstr \"Plus...\"\n\n"
                               "msgid \"RSS is a way to inform web users about changes of your website. It is "
                               "recommended for websites with frequent content changes like news-related websites "
                               "or weblogs. <a href=\\\"https://en.wikipedia.org/wiki/RSS\\\">More...</a>\"\n"
                               "msgstr \"Flux RSS.\"\n");
  // Gettext looks for the compiled file under language/LC_MESSAGES, hence the path. Without it the
  // checks below would see English texts, so a failure ends the test.
  ASSERT_EQ(zvtest::RunTool("msgfmt", {"-o", PathOf("catalogue/xx/LC_MESSAGES/Zarvo.mo"), po}), 0);
  BindZvTextDomain(PathOf("catalogue"));
  UseUILanguage("xx");
  EXPECT_EQ(Advice(5), "Flux RSS.");
  // The sitemap sentence stays English because this catalogue has no entry for it.
  EXPECT_EQ(Advice(15, true), kSitemap + Help("SitemapHlp", ""));
  // Other advices take their caption from the entry "More...", so they show "Plus..." while the
  // sitemap link is empty.
  EXPECT_EQ(Advice(0, true), kRobots + Help("SiteRobotsHelp", "Plus..."));
}

} // namespace

} // namespace test_uzvAdviceTexts
