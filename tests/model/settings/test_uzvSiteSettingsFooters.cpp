/*
 * Checks how a site produces its left, right and centre footer texts and the label and address of
 * its terms link. A text comes from its stored element if there is one, otherwise from a generated
 * default. The fixture replaces two pieces of shared state, the footer's current date and the
 * function that names pages, and resets both after each test. Topics added through the fixture
 * supply the price setting that decides the label.
 */
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvAccessorCases.h"

namespace test_uzvSiteSettingsFooters {

using zvtest::SiteTest;

namespace {

class FootersTest : public zvtest::OpenSiteTest {
protected:
  void SetUp() override {
    OpenSiteTest::SetUp();
    TZvSiteSettingsFooters::SetFooterToday(QDate(2031, 6, 15));
  }
  void TearDown() override {
    // A null date returns the footer to the real calendar, as the year test confirms.
    TZvSiteSettingsFooters::SetFooterToday(QDate());
    SetSitePageFNFunc({});
    OpenSiteTest::TearDown();
  }
  // Adds the topic to the XML tree and to the topic list, then returns its tag so that the test
  // can write settings into it.
  TXMLTag* AddTopic(const QString& type) {
    TXMLTag* topic = FSite->XMLData()->FindTag("site.topics", true)->AddChild("topic");
    topic->SetAttr("type", type);
    // Pads the counter with zeros to seven digits: the first uid is T0000001.
    topic->SetAttr("uid", QStringLiteral("T%1").arg(++FTopics, 7, 10, QLatin1Char('0')));
    auto* object = new TZvTopic(FSite.get(), topic);
    FSite->TopicList()->Add(object);
    return object->XMLData();
  }
  int FTopics = 0;
};

// Left and right have a generated default, centre has none. The paragraph appears only when an
// alignment is passed.
TEST_F(FootersTest, GeneratedDefaultsOfTextsNeverStored) {
  const QString copyright = "Copyright ((c)) 2031. All rights reserved.";
  const QString link = "<a id=\"lnkfootertos\" href=\"_tos.html\">Terms of Use</a>";
  EXPECT_EQ(FSite->GetOldLFooterText("center"), "<p style=\"text-align:center\">" + copyright + "</p>");
  EXPECT_EQ(FSite->GetOldLFooterText(""), copyright);
  EXPECT_EQ(FSite->GetOldRFooterText("right"), "<p style=\"text-align:right\">" + link + "</p>");
  EXPECT_EQ(FSite->GetOldRFooterText(""), link);
  EXPECT_EQ(FSite->GetOldCFooterText("center"), "");
  // Reading stores nothing.
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.footer"));
}

// The year is the larger of the current one and 2008, so a date in 2003 gives 2008.
TEST_F(FootersTest, CopyrightYearIsTheCurrentOneButNeverBefore2008) {
  struct Case {
    QDate today;
    const char* year;
  } cases[] = {{QDate(2031, 1, 1), "2031"}, {QDate(2008, 12, 31), "2008"}, {QDate(2003, 7, 1), "2008"}};
  for (const auto& c : cases) {
    TZvSiteSettingsFooters::SetFooterToday(c.today);
    EXPECT_EQ(FSite->GetOldLFooterText(""), QStringLiteral("Copyright ((c)) %1. All rights reserved.").arg(c.year));
  }
  TZvSiteSettingsFooters::SetFooterToday(QDate());
  EXPECT_TRUE(FSite->GetOldLFooterText("").contains(QString::number(QDate::currentDate().year())));
}

// Known placeholders are cut out and the rest is kept, so the row with ML and RSS-LARGE between a,
// b and c gives "abc" plus the untouched YEAR. Only the centre text gets a paragraph when stored,
// and none if nothing remains after the cut.
TEST_F(FootersTest, StoredTextsLoseObsoletePlaceholders) {
  struct Case {
    const char* key;
    const char* stored;
    const char* align;
    const char* expected;
  } cases[] = {
      {"left", "%ZV-DATE% My shop", "center", " My shop"},                 // no paragraph around a stored text
      {"left", "", "center", ""},
      {"right", "%ZV-SEARCH%", "left", ""},                                // empty, not the default link
      {"right", "a%ZV-ML%b%ZV-RSS-LARGE%c%ZV-YEAR%", "", "abc%ZV-YEAR%"},  // placeholders still filled stay
      {"right", "%zv-search%", "", "%zv-search%"},                         // exact case only
      {"center", "Hello", "right", "<p style=\"text-align:right\">Hello</p>"},
      {"center", "Hello", "", "Hello"},
      {"center", "%ZV-SHOPCART%%ZV-CALENDAR%%ZV-LANGBAR%%ZV-FAVORITE-BTN%%ZV-FAVORITE-LINK%%ZV-RSS-SMALL%%ZV-RSS-NORMAL%", "right", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    FSite->XMLData()->WriteString(QStringLiteral("site.general.footer.texts.") + c.key, c.stored);
    const QString key = c.key;
    const QString got = key == "left" ? FSite->GetOldLFooterText(c.align)
                        : key == "right" ? FSite->GetOldRFooterText(c.align)
                                         : FSite->GetOldCFooterText(c.align);
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(FootersTest, TermsLabelAndLinkFollowPricesAndLanguage) {
  EXPECT_EQ(FSite->GetSiteTermsLabel(), "Terms of Use");
  TXMLTag* topic = AddTopic("catalogue");
  // The topic went straight into the tree and list, so the test marks the site as changed itself
  // before asking again.
  FSite->SetModified(true);
  EXPECT_EQ(FSite->GetSiteTermsLabel(), "Terms of Use");
  topic->WriteBool("general.useprice", true);
  FSite->SetModified(true);
  // One catalogue that uses prices is enough to turn "Use" into "Sale".
  EXPECT_EQ(FSite->GetSiteTermsLabel(), "Terms of Sale");

  FSite->SetSiteLCID(1033);
  FSite->SetSiteIsMultilingual(true);
  FSite->XMLData()->WriteString("site.multilingual.languages.de.disabled", "0");
  FSite->SetFMLVars("de", true);
  EXPECT_EQ(FSite->GetOldRFooterText(""), "<a id=\"lnkfootertos\" href=\"_tos-de.html\">Terms of Sale</a>");
  // The page renderer names the pages once it is there.
  SetSitePageFNFunc([](const TZvSite&, int code) { return QStringLiteral("design?_design=tos&code=%1").arg(code); });
  // The function receives 5 for the terms page, and its answer replaces the built-in file name,
  // language suffix included.
  EXPECT_EQ(FSite->GetOldRFooterText(""), "<a id=\"lnkfootertos\" href=\"design?_design=tos&code=5\">Terms of Sale</a>");
}

} // namespace

} // namespace test_uzvSiteSettingsFooters
