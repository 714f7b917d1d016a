/*
 * Checks the robots.txt that CopyWebsiteRobotsFilename writes into the output folder and the text
 * BuildRobotsText returns. A test changes site settings, generates again, and then compares exact
 * bytes or puts questions to Python's parser through Ask, which reads the file written last. The
 * site object keeps its settings between steps, so later steps of a test build on earlier ones.
 * The last test covers a robots.txt supplied by the user, with and without the generated rules.
 */
#include "uzvRobotsFile.h"

#include "uzvPageNames.h"
#include "zvSiteFilesTestSupport.h"

namespace test_uzvRobotsFile {

using zvtest::SiteFilesTest;

namespace {

// The agent lines form one group, so the rules written after them hold for every crawler named
// here. The mixed spelling of "User-agent" and "User-Agent" matters, because the block is compared
// byte for byte.
const char* const kAIBlock =
    "User-agent: Amazonbot\r\nUser-agent: Applebot-Extended\r\nUser-Agent: FacebookBot\r\n"
    "User-Agent: Meta-ExternalAgent\r\nUser-agent: Google-Extended\r\nUser-agent: ChatGPT-User\r\n"
    "User-agent: GPTBot\r\nUser-agent: PerplexityBot\r\nUser-agent: Perplexity-User\r\n"
    "User-agent: Claude-Web\r\nUser-agent: ClaudeBot\r\n";

class RobotsTest : public SiteFilesTest {
protected:
  // The answers of Python's robots parser: the sitemaps line, then yes or no per question.
  QStringList Ask(const QStringList& questions) const {
    const QString script = qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/robots_check.py");
    // Questions go to the script's standard input, one "agent path" per line. The output's final
    // line break leaves an empty last string after the split, so six questions give eight strings:
    // sitemap line, six answers, empty string.
    return Run(QStringLiteral("python3"), {script, Out(QStringLiteral("robots.txt"))}, questions.join(u'\n').toUtf8())
        .split(u'\n');
  }
  // Passes mode and language explicitly, so the name doesn't depend on the pass the site is in.
  QString ClosedName(const QString& lang) {
    return GetPageFN(*FSite, QStringLiteral("publish"), lang, TZvTopicRef::Of(Topic(QStringLiteral("Closed01"))), TZvItemRef::None());
  }
};

TEST_F(RobotsTest, GeneratedRules) {
  FSite->SetSE_Type(QStringLiteral("basic"));
  FSite->SetUseErrorPages(true);
  // A marker suffix that no language here uses: writing the file has to leave the site's current
  // suffix as it found it, even though the rules cover several languages.
  FSite->FML_LangISO639Ext = QStringLiteral("-xx");
  ASSERT_TRUE(CopyWebsiteRobotsFilename(*FSite));
  EXPECT_EQ(FSite->FML_LangISO639Ext, QStringLiteral("-xx"));
  FSite->FML_LangISO639Ext.clear();

  QString rules = QStringLiteral("Disallow: /znvygb\r\nDisallow: /_error-msg.php\r\n");
  // The empty string stands for the main language, whose names have no suffix: "" gives
  // /_search.html and "de" gives /_search-de.html. French is disabled in the fixture, yet its
  // rules are expected too.
  for (const QString& lang : {QString(), QStringLiteral("de"), QStringLiteral("fr")}) {
    const QString suffix = lang.isEmpty() ? QString() : QLatin1Char('-') + lang;
    rules += QStringLiteral("Disallow: /_search%1.html\r\nDisallow: /_checkout%1.html\r\nDisallow: /_message%1.html\r\n").arg(suffix);
    rules += QStringLiteral("Disallow: /") + ClosedName(lang) + QStringLiteral("\r\n");
  }
  EXPECT_EQ(ClosedName(QStringLiteral("de")), QStringLiteral("closed-de.html"));
  const QByteArray bytes = OutBytes(QStringLiteral("robots.txt"));
  // The rules are expected twice because a crawler that finds a group with its own name ignores
  // the "*" group. Without the second copy GPTBot could fetch /closed.html.
  EXPECT_EQ(QString::fromUtf8(bytes).toStdString(),
            QString(QStringLiteral("User-Agent: *\r\n") + rules + QStringLiteral("Sitemap: https://www.example.com/sitemap.xml\r\n") +
                    QLatin1String(kAIBlock) + rules + QStringLiteral("Allow: /\r\n"))
                .toStdString());

  const QStringList open = Ask({QStringLiteral("Googlebot /about.html"), QStringLiteral("Googlebot /closed-de.html"),
                                QStringLiteral("Googlebot /_checkout-fr.html"), QStringLiteral("GPTBot /about.html"),
                                QStringLiteral("GPTBot /closed.html"), QStringLiteral("ClaudeBot /_error-msg.php")});
  EXPECT_EQ(open, (QStringList{QStringLiteral("https://www.example.com/sitemap.xml"), QStringLiteral("yes"), QStringLiteral("no"),
                               QStringLiteral("no"), QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("no"), QString()}));

  // The AI crawlers shut out; no sitemap line with robots disabled, nor without an address.
  FSite->SetDisableAIbots(true);
  // Both switches are on now, so the parser's sitemap answer, the first string of the list, is
  // empty.
  FSite->SetDisableRobots(true);
  ASSERT_TRUE(CopyWebsiteRobotsFilename(*FSite));
  const QStringList shut = Ask({QStringLiteral("Googlebot /_message.html"), QStringLiteral("GPTBot /about.html"),
                                QStringLiteral("Meta-ExternalAgent /"), QStringLiteral("Perplexity-User /index.html")});
  EXPECT_EQ(shut, (QStringList{QString(), QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("no"), QString()}));
  EXPECT_TRUE(QString::fromUtf8(OutBytes(QStringLiteral("robots.txt"))).endsWith(QLatin1String(kAIBlock) + QStringLiteral("Disallow: /\r\n")));
  // Robots are allowed again, which leaves the missing address as the one reason for having no
  // Sitemap line.
  FSite->SetDisableRobots(false);
  SetSiteURL(QString());
  ASSERT_TRUE(CopyWebsiteRobotsFilename(*FSite));
  EXPECT_FALSE(OutBytes(QStringLiteral("robots.txt")).contains("Sitemap"));
}

TEST_F(RobotsTest, OneLanguageAndSearchPages) {
  FSite->SettingsArea(QStringLiteral("site.multilingual"))->WriteBool(QStringLiteral("enabled"), false);
  // The pass is started again after the multilingual setting changed, so that the language
  // variables are set under the new setting.
  Pass(QStringLiteral("publish"));
  FSite->SetEncryptEmails(false);
  FSite->SetSE_Type(QStringLiteral("basic"));
  const QString text = BuildRobotsText(*FSite);
  // The expected text goes straight from the agent line to the search page, without the /znvygb
  // and /_error-msg.php lines of the first test.
  EXPECT_TRUE(text.startsWith(QStringLiteral("User-Agent: *\r\nDisallow: /_search.html\r\nDisallow: /_checkout.html\r\n"
                                             "Disallow: /_message.html\r\nDisallow: /closed.html\r\nSitemap: ")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("-de")));
  FSite->SetSE_Type(QStringLiteral("none"));
  EXPECT_FALSE(BuildRobotsText(*FSite).contains(QLatin1String("_search")));
}

TEST_F(RobotsTest, TheUsersOwnFile) {
  // Generated below the user's text (its byte-order mark dropped)...
  WriteFile(QStringLiteral("sites/sitefiles/Data/robots.txt"), "\xEF\xBB\xBFUser-agent: Bingbot\nCrawl-delay: 5\n");
  // Guards the setup: the user's file has to lie in the folder the site reads its data from.
  ASSERT_EQ(FSite->DirData(), PathOf(QStringLiteral("sites/sitefiles/Data/")));
  ASSERT_TRUE(CopyWebsiteRobotsFilename(*FSite));
  // The user's lines come first and their LF endings become CRLF, like the generated part.
  EXPECT_TRUE(OutBytes(QStringLiteral("robots.txt")).startsWith("User-agent: Bingbot\r\nCrawl-delay: 5\r\nUser-Agent: *\r\n"));
  // ... copied as it is without the generated rules ...
  FSite->SetRobotsAuto(false);
  ASSERT_TRUE(CopyWebsiteRobotsFilename(*FSite));
  // In a plain copy the byte-order mark and the LF endings stay.
  EXPECT_EQ(OutBytes(QStringLiteral("robots.txt")), QByteArray("\xEF\xBB\xBFUser-agent: Bingbot\nCrawl-delay: 5\n"));
  // ... and without either no file is left.
  QFile::remove(FSite->DirData() + QStringLiteral("robots.txt"));
  // Automatic rules are still off. The copy from the previous step lies in the output folder, so
  // the call has to delete it as well as return false.
  EXPECT_FALSE(CopyWebsiteRobotsFilename(*FSite));
  EXPECT_FALSE(OutExists(QStringLiteral("robots.txt")));
}

} // namespace

} // namespace test_uzvRobotsFile
