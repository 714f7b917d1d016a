// Sample content of new objects: map locations by interface language, card, link, timeline
// and price-plan fields, the timeline moments under a fixed clock and the sample prices of
// the site open in the main window.
#include "../../zvRenderTestSupport.h"

#include <QtCore/QFile>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSampleContent.h"
#include "uzvServiceLinks.h"

namespace test_uzvSampleContent {

namespace {

// Checks the sample values offered for new objects: map locations, card, link, timeline and
// price-plan fields. The getters take a field name and an entry number, and the tests pin which
// number gives which text, including zero, negative numbers and numbers past the last entry.
// Results also depend on state outside the arguments: the interface language, the sample clock,
// the maker's options file and the current site. SetUp therefore starts from English, and TearDown
// resets clock and language so that later tests do not inherit them.
class SampleContentTest : public zvtest::RenderTest {
protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUILanguage("en");
  }
  void TearDown() override {
    SetSampleClock(nullptr);
    UseUILanguage(QString());
    RenderTest::TearDown();
  }
};

} // namespace

TEST_F(SampleContentTest, MapLocationsByInterfaceLanguage) {
  const struct {
    const char* lang;
    bool coordinates;
    const char* expected;
  } cases[] = {
      {"de", true, "52.5165343,13.3794831"},
      {"de", false, "Pariser Platz, 10117 Berlin, Deutschland"},
      {"nl", true, "40.7483271,-73.9856549"},
      {"nl", false, "350 5th Ave, New York, NY 10118, USA"},
      {"fr", true, "48.8587022,2.2945537"},
      {"it", false, "Piazza del Colosseo, 1, 00184 Roma RM, Italia"},
      {"pt", true, "38.8182081,-9.1306596"},
      {"es", false, "Calle Real de la Alhambra, s/n, 18009 Granada, Espa\xc3\xb1" "a"},
      {"en", true, "40.7483271,-73.9856549"},
  };
  // The language has to be set before each call because the getter takes none. Dutch has no
  // location of its own here and gets the same New York address and coordinates as English.
  for (const auto& c : cases) {
    UseUILanguage(c.lang);
    EXPECT_EQ(GetSampleMapLocation(true, c.coordinates), QString::fromUtf8(c.expected)) << c.lang;
  }
  UseUILanguage("en");
  // With the first argument false the result is this two-line marker text, and the coordinates
  // flag makes no difference.
  const QString twoMarkers = "Provine St,Paris,Texas: I live here !\r\n33.6608333,-95.5652778: I work here !";
  EXPECT_EQ(GetSampleMapLocation(false, false), twoMarkers);
  EXPECT_EQ(GetSampleMapLocation(false, true), twoMarkers);
}

TEST_F(SampleContentTest, CardFields) {
  const struct {
    const char* field;
    int n;
    QString expected;
  } cases[] = {
      {"text", 1, "Elementum ornare sapien"},
      {"text", 2, "Officia deserunt mollitia"},
      {"text", 3, "Mauris vitae bibendum"},
      {"text", 4, "Interdum eget eleifend"},
      {"text", -1, "Mauris vitae bibendum"},
      {"img", 1, ImagesDir() + "avatar.png"},
      {"img", 2, ImagesDir() + "avatar2.png"},
      {"img", 5, ImagesDir() + "avatar5.png"},
      {"img", 6, ImagesDir() + "avatar.png"},
      {"link", 1, "<a href=\"javascript:alert('Link : Not defined yet');\"></a>"},
      {"color", 1, "<no label>"},
  };
  // An unknown field such as "color" gives the text "<no label>", not an empty string.
  for (const auto& c : cases) EXPECT_EQ(GetSampleCardField(c.field, c.n), c.expected) << c.field << c.n;
  // Six names: one per remainder 1 to 5, the sixth for every other remainder.
  QStringList names;
  for (int n = 1; n <= 6; ++n) names << GetSampleCardField("name", n);
  names.removeDuplicates();
  EXPECT_EQ(names.size(), 6);
  EXPECT_EQ(GetSampleCardField("name", 0), names[5]);
  // The C++ remainder keeps the sign: -2 % 6 is -2, which is none of 1 to 5, so the sixth name is
  // used. For 7 the remainder is 1, which gives the first name again.
  EXPECT_EQ(GetSampleCardField("name", -2), names[5]);
  EXPECT_EQ(GetSampleCardField("name", 7), names[0]);
  // The program ships the five pictures.
  for (const char* file : {"avatar.png", "avatar2.png", "avatar3.png", "avatar4.png", "avatar5.png"})
    EXPECT_TRUE(QFile::exists(zvtest::DataDir() + "/templates/images/" + file)) << file;
}

TEST_F(SampleContentTest, LinkFieldsComeFromTheMakersLinks) {
  // Opening a file for writing does not create its directory, so the directory has to exist first.
  QDir().mkpath(DataDir());
  QFile f(MakerOptionsFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // There is no entry for the videos and no Italian blog. The url checks rely on both gaps: the
  // videos address is built from the maker's home page, and Italian falls back to BlogEN.
  f.write("[General]\r\nBlogEN=https://www.zarvo.com/en/blog/\r\nBlogDE=https://www.zarvo.com/de/blog/\r\n"
          "Help=https://www.zarvo.com/en/help.html\r\n");
  // Closing flushes the text to disk before the getters read the options.
  f.close();
  EXPECT_EQ(GetSampleLinkField("name", 1), "Zarvo's blog");
  EXPECT_EQ(GetSampleLinkField("name", 2), "Zarvo video tutorials");
  EXPECT_EQ(GetSampleLinkField("name", 3), "Zarvo online help");
  EXPECT_EQ(GetSampleLinkField("url", 1), "https://www.zarvo.com/en/blog/");
  EXPECT_EQ(GetSampleLinkField("url", 2), MakerHomePage() + "videos/");
  EXPECT_EQ(GetSampleLinkField("url", 3), "https://www.zarvo.com/en/help.html");
  // The three links repeat: 0 gives the same as 3, and further down 4 is the blog again and 6 the
  // help.
  EXPECT_EQ(GetSampleLinkField("url", 0), GetSampleLinkField("url", 3));
  EXPECT_EQ(GetSampleLinkField("icon", 1), "<no label>");
  UseUILanguage("de");
  EXPECT_EQ(GetSampleLinkField("url", 4), "https://www.zarvo.com/de/blog/");
  // In German the Help entry is not used; the address is built from the home page instead.
  EXPECT_EQ(GetSampleLinkField("url", 6), MakerHomePage() + "en/help/");
  UseUILanguage("it");
  EXPECT_EQ(GetSampleLinkField("url", 1), "https://www.zarvo.com/en/blog/");
}

TEST_F(SampleContentTest, TimelineEntriesUnderAFixedClock) {
  // The 31st is chosen with effect: adding or taking away a month lands in a shorter one, where Qt
  // moves the day to the last valid day. For entry 1 that is 31 March to 30 April, less two days,
  // so 28 April.
  SetSampleClock([] { return QDateTime(QDate(2026, 3, 31), QTime(10, 0, 5), Qt::UTC); });
  // The numbers are written without leading zeros, so March is 3 and five seconds are 5.
  auto node = [](int y, int mo, int d, int h, int mi, int s) {
    return QString("<year>%1</year><month>%2</month><day>%3</day><hour>%4</hour><minute>%5</minute><second>%6</second>")
        .arg(y).arg(mo).arg(d).arg(h).arg(mi).arg(s);
  };
  const struct {
    int n;
    QString date;
    const char* display;
    const char* type;
    const char* title;
  } cases[] = {
      {-3, node(2026, 3, 31, 10, 0, 5), "6", "milestone", "Elementum ornare sapien"},
      {0, node(2026, 3, 31, 10, 0, 5), "1", "milestone", "Event"},
      // One month ahead, two days back, two hours ahead.
      {1, node(2026, 4, 28, 12, 0, 5), "6", "milestone", "Elementum ornare sapien"},
      {2, node(2026, 2, 25, 13, 0, 5), "1", "panel", "Elementum ornare sapien"},
      {3, node(2026, 2, 24, 14, 0, 5), "1", "inverted", "Deserunt mollitia"},
      {4, node(2026, 2, 23, 15, 0, 5), "6", "milestone", "Elementum ornare sapien"},
      {5, node(2026, 1, 25, 16, 0, 5), "1", "panel", "Interdum eget eleifend"},
      {6, node(2026, 2, 21, 17, 0, 5), "6", "milestone", "Elementum ornare sapien"},
  };
  // Zero and negative entries keep the clock's own time. From 1 on, entry n goes n + 1 days back
  // and n + 1 hours ahead after the month step. Entry 5 steps two months back to 31 January, then
  // six days to the 25th, and 10:00 becomes 16:00.
  for (const auto& c : cases) {
    EXPECT_EQ(GetSampleTimelineField("date", c.n), c.date) << c.n;
    EXPECT_EQ(GetSampleTimelineField("display_date", c.n), c.display) << c.n;
    EXPECT_EQ(GetSampleTimelineField("type", c.n), c.type) << c.n;
    EXPECT_EQ(GetSampleTimelineField("title", c.n), c.title) << c.n;
  }
  EXPECT_EQ(GetSampleTimelineField("text", 0), "");
  EXPECT_TRUE(GetSampleTimelineField("text", 2).startsWith("Lorem ipsum dolor sit amet, consectetur adipisicing elit"));
  // An unknown timeline field gives an empty string, where cards, links and price plans answer
  // "<no label>".
  EXPECT_EQ(GetSampleTimelineField("icon", 2), "");
}

TEST_F(SampleContentTest, PricePlansFollowTheOpenSite) {
  EXPECT_EQ(GetSamplePlanPriceField("label", 1), "Beginner\r\nElementum ornare sapien");
  EXPECT_EQ(GetSamplePlanPriceField("label", 0), "Plan\r\nInterdum eget eleifend");
  EXPECT_EQ(GetSamplePlanPriceField("label", -1), "Expert\r\nMauris vitae bibendum");
  EXPECT_EQ(GetSamplePlanPriceField("link", 2), "<a href=\"javascript:;\" class=\"btn ta-center\">Sign up</a>");
  // Four line breaks separate the lines of the plan's details.
  EXPECT_EQ(GetSamplePlanPriceField("details", 2).count("\r\n"), 4);
  EXPECT_EQ(GetSamplePlanPriceField("ribbon", 2), "<no label>");

  // No site open: the bare price.
  HeadlessAppServices().SetCurrentSite(nullptr);
  EXPECT_EQ(GetSamplePlanPriceField("value", 2), "9.99 / month");

  // From here on the price is formatted with the settings of this site, which the loop changes
  // before each call.
  HeadlessAppServices().SetCurrentSite(FSite.get());
  // In these rows the sign goes with the format, not with the currency text: "EUR" placed before
  // still shows $, and "CHF" placed after shows the euro sign. The separator comes from the site,
  // not the language, so the German row keeps 6.89.
  const struct {
    const char* lang;
    const char* separator;
    const char* currency;
    const char* format;
    int n;
    const char* expected;
  } cases[] = {
      {"en", ",", "\xe2\x82\xac", "after", 1, "4,49\xe2\x82\xac / month"},
      {"en", ".", "EUR", "before", 3, "$18.69 / month"},
      {"de", ".", "CHF", "after", 0, "6.89\xe2\x82\xac / month"},
      {"en", ",", "$", "before", 2, "$9,99 / month"},
  };
  for (const auto& c : cases) {
    // The language must be set before the expected text is built, since ZvTr translates "Month"
    // for that text as well.
    UseUILanguage(c.lang);
    FSite->SetSiteDecimalSeparator(c.separator);
    FSite->SetSiteCurrencyString(QString::fromUtf8(c.currency));
    FSite->SetSiteCurrencyFormat(c.format);
    // The unit follows the interface catalogue.
    const QString expected = QString::fromUtf8(c.expected).replace(" / month", " / " + ZvTr("Month").toLower());
    EXPECT_EQ(GetSamplePlanPriceField("value", c.n), expected) << c.expected;
  }
}

} // namespace test_uzvSampleContent
