/*
 * Checks the RSS feed text that BuildRSSFeed makes from the site's current state and a given time.
 * Small cases compare the text directly; the others go through Parsed, which writes the feed to
 * the output folder and has Python's XML parser turn it into lines, six for the channel and then
 * one per item. Topics enter the feed through their publish mode, which SetMode writes into their
 * XML data, so the tests set modes and paragraph marks first and build afterwards.
 */
#include "uzvRssFeed.h"

#include "uzvFeedEntries.h"
#include "uzvSiteFilesCommon.h"
#include "uzvTopicList.h"
#include "zvSiteFilesTestSupport.h"

namespace test_uzvRssFeed {

using zvtest::SiteFilesTest;

namespace {

// A fixed UTC time keeps the expected text exact. Its one-digit day shows that the feed writes "5
// Jan", not "05 Jan".
const QDateTime kNow(QDate(2026, 1, 5), QTime(14, 3, 9), Qt::UTC);

class RssFeedTest : public SiteFilesTest {
protected:
  void SetMode(const QString& topicUid, const QString& mode) const {
    Topic(topicUid)->XMLData()->WriteString(QStringLiteral("general.rss.publishmode"), mode);
  }
  // Both indexes count from 0 and have to exist in the fixture, since value() gives a null pointer
  // for one out of range.
  TXMLTag* Para(const QString& topicUid, int item, int index) const {
    TZvTopic* topic = Topic(topicUid);
    return topic->Item_GetBrickVals(topic->Item_GetAllItems().value(item), ZvBrickPosAll).value(index);
  }
  // The feed written and read back by Python's XML parser.
  QStringList Parsed(const QString& feed) const {
    zvsitefiles::WriteOutputFile(Out(QStringLiteral("rss.xml")), feed);
    const QString script = qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/rss_check.py");
    // Empty lines are dropped, so the size of the list is 6 plus the number of items.
    return Run(QStringLiteral("python3"), {script, Out(QStringLiteral("rss.xml"))}).split(u'\n', Qt::SkipEmptyParts);
  }
};

TEST_F(RssFeedTest, Dates) {
  // The third case has an offset of 3600 seconds: 00:30 on 1 March is 23:30 on 28 February in GMT,
  // so day, month and weekday all change.
  const struct {
    QDateTime time;
    const char* text;
  } cases[] = {
      {kNow, "Mon, 5 Jan 2026 14:03:09 GMT"},
      {QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59), Qt::UTC), "Wed, 31 Dec 2025 23:59:59 GMT"},
      {QDateTime(QDate(2026, 3, 1), QTime(0, 30, 0), Qt::OffsetFromUTC, 3600), "Sat, 28 Feb 2026 23:30:00 GMT"},
  };
  // RSS wants English day and month names. With a French default locale, names taken from the
  // locale would fail the comparison. The default holds for the whole process, so it is set back
  // afterwards.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  for (const auto& c : cases) EXPECT_EQ(RssDate(c.time), QLatin1String(c.text));
  QLocale::setDefault(QLocale::c());
}

TEST_F(RssFeedTest, ChannelWithoutTopics) {
  // The replace puts in whatever form XmlEscape gives an apostrophe, so the test doesn't depend on
  // that choice. The feed ends without a line break after the closing tag.
  EXPECT_EQ(BuildRSSFeed(*FSite, kNow),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
                           "  <title>Tom &amp; Jerry&#39;s &lt;shop&gt;</title>\r\n  <link>https://www.example.com</link>\r\n"
                           "  <description>Tom &amp; Jerry&#39;s &lt;shop&gt;</description>\r\n"
                           "  <generator>Dovran Zarvo</generator>\r\n  <language>en</language>\r\n"
                           "  <pubDate>Mon, 5 Jan 2026 14:03:09 GMT</pubDate>\r\n</channel>\r\n</rss>")
                .replace(QStringLiteral("&#39;"), XmlEscape(QStringLiteral("'"))));
  FSite->SetMetaGenerator(QStringLiteral("My shop"));
  const QStringList channel = Parsed(BuildRSSFeed(*FSite, kNow));
  // The parser has decoded the entities, so the name reads as it was entered. These six lines are
  // the ones mid(6) skips in the tests below.
  EXPECT_EQ(channel, (QStringList{QStringLiteral("title=Tom & Jerry's <shop>"), QStringLiteral("link=https://www.example.com"),
                                  QStringLiteral("description=Tom & Jerry's <shop>"), QStringLiteral("generator-"), QStringLiteral("language=en"),
                                  QStringLiteral("pubDate=Mon, 5 Jan 2026 14:03:09 GMT")}));
}

TEST_F(RssFeedTest, ItemsByPublishMode) {
  // Every visible paragraph of a page; the first of each enabled catalogue item.
  SetMode(QStringLiteral("About001"), QStringLiteral("all"));
  SetMode(QStringLiteral("Catal001"), QStringLiteral("all"));
  TXMLTag* about = Para(QStringLiteral("About001"), 0, 0);
  // A second paragraph in the page's first item, marked as not generated. It has to stay out of
  // the feed in both publish modes.
  TXMLTag* hidden = Topic(QStringLiteral("About001"))->Item_AddBrickVal(Topic(QStringLiteral("About001"))->Item_GetAllItems().value(0));
  hidden->WriteString(QStringLiteral("title"), QStringLiteral("Secret"));
  hidden->WriteString(QStringLiteral("text"), QStringLiteral("<p>Not for the feed</p>"));
  hidden->WriteString(QStringLiteral("generatedmode"), QStringLiteral("notgenerated"));
  // The upper-case tag without a slash is expected back as "<br/>".
  about->WriteString(QStringLiteral("text"), QStringLiteral("<p>One<BR>two</p>"));
  QStringList items = Parsed(BuildRSSFeed(*FSite, kNow)).mid(6);
  // One item from the page, whose second paragraph is hidden, and one from the catalogue.
  ASSERT_EQ(items.size(), 2) << items.join(u'\n').toStdString();
  EXPECT_TRUE(items[0].startsWith(QLatin1String("Team | One<br/>two | https://www.example.com/about.html"))) << items[0].toStdString();
  EXPECT_TRUE(items[1].startsWith(QLatin1String("Blue mug | Blue | "))) << items[1].toStdString();
  EXPECT_TRUE(items[1].endsWith(QLatin1String(" | Shop")));

  // Manual: only the marked paragraphs; a protected topic never.
  SetMode(QStringLiteral("About001"), QStringLiteral("manual"));
  SetMode(QStringLiteral("Catal001"), QStringLiteral("manual"));
  hidden->WriteBool(QStringLiteral("rss.publish"), true);
  // Index 1 is the item's second paragraph. A mark there adds nothing, as a catalogue item offers
  // just its first, and the mark on the hidden paragraph adds nothing either: six channel lines
  // remain.
  Para(QStringLiteral("Catal001"), 0, 1)->WriteBool(QStringLiteral("rss.publish"), true);
  EXPECT_EQ(Parsed(BuildRSSFeed(*FSite, kNow)).size(), 6);
  about->WriteBool(QStringLiteral("rss.publish"), true);
  items = Parsed(BuildRSSFeed(*FSite, kNow)).mid(6);
  ASSERT_EQ(items.size(), 1);
  EXPECT_TRUE(items[0].startsWith(QLatin1String("Team | ")));
  Topic(QStringLiteral("About001"))->SetProtectionMode(QStringLiteral("password"));
  Topic(QStringLiteral("About001"))->SetPassword(QStringLiteral("open sesame"));
  Topic(QStringLiteral("About001"))->SetIsProtected(true);
  // The paragraph is still marked and gave an item a moment ago, so the protection alone takes it
  // out.
  EXPECT_EQ(Parsed(BuildRSSFeed(*FSite, kNow)).size(), 6);
}

TEST_F(RssFeedTest, Language) {
  FSite->SetName(QStringLiteral("Shop"));
  SetMode(QStringLiteral("Home0001"), QStringLiteral("all"));
  Pass(QStringLiteral("publish"), QStringLiteral("de"));
  // The name is set once in the English pass and once in the German one. The feed has to take
  // title and language from the pass that is current when it is built.
  FSite->SetName(QStringLiteral("Laden"));
  const QString feed = BuildRSSFeed(*FSite, kNow);
  EXPECT_TRUE(feed.contains(QLatin1String("<language>de</language>")));
  EXPECT_TRUE(feed.contains(QLatin1String("<title>Laden</title>")));
  // Six channel lines plus one item from the home page.
  EXPECT_EQ(Parsed(feed).size(), 7);
}

TEST_F(RssFeedTest, TheChannelDescriptionIsTheHomePagesOrTheSiteName) {
  // RSS 2.0 requires one; a feed reader shows it under the title.
  TZvTopic* home = FSite->GetHomePage();
  ASSERT_NE(home, nullptr);
  // The outer spaces are to be trimmed and the markup characters escaped.
  home->SetMETADescription(QStringLiteral("  Fresh bread & <cakes>  "));
  EXPECT_TRUE(BuildRSSFeed(*FSite, kNow).contains(QLatin1String("<description>Fresh bread &amp; &lt;cakes&gt;</description>")));
  home->SetMETADescription(QString());
  // With the description emptied, the third channel line, index 2, falls back to the site's name.
  EXPECT_EQ(Parsed(BuildRSSFeed(*FSite, kNow)).value(2), QStringLiteral("description=") + FSite->GetName());
}

} // namespace

} // namespace test_uzvRssFeed
