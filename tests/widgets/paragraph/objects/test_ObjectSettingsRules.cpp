// The rules of the object settings without widgets: video sources, the countdown's stored
// forms and dependent controls, and the key-figure designs.
#include <gtest/gtest.h>

#include "sDVXML.h"
#include "uzvObjectSettingsRules.h"

TEST(ObjectSettingsRules, VideoSources) {
  // The flag file tells whether the text names a file on disk. An address needs http or https in
  // any case, a path needs the flag, and both need the wanted extension: "/v/a.webm" is refused as
  // an .mp4 source even though the file is there. Blanks count as empty and not as refused.
  const struct {
    const char* text;
    const char* ext;
    bool file;
    TZvVideoSource kind;
  } cases[] = {
      {"movie.MP4", ".mp4", false, TZvVideoSource::Refused},
      {"/v/movie.MP4", ".mp4", true, TZvVideoSource::File},
      {"HTTPS://x.org/a.mp4", ".mp4", false, TZvVideoSource::Address},
      {"http://x.org/a.ogv", ".ogv", false, TZvVideoSource::Address},
      {"https://x.org/a.webm", ".mp4", false, TZvVideoSource::Refused},
      {"/v/a.webm", ".mp4", true, TZvVideoSource::Refused},
      {"ftp://x.org/a.mp4", ".mp4", false, TZvVideoSource::Refused},
      {"   ", ".mp4", false, TZvVideoSource::Empty},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VideoSourceKind(QString::fromLatin1(c.text), QString::fromLatin1(c.ext), c.file), c.kind) << c.text;
  EXPECT_EQ(VideoSourceSuffix(QStringLiteral(".webm")), QStringLiteral("_webm"));
}

TEST(ObjectSettingsRules, CountdownStoredForms) {
  // One "px" at the end is cut for storing and put back for showing: "780px" is stored as 780. The
  // cut happens once, so "10pxpx" leaves "10px", and it is case-sensitive, so "12PX" stays whole.
  // Percentages pass unchanged.
  const struct {
    const char *typed, *stored, *shown;
  } sizes[] = {{"780px", "780", "780px"}, {"50%", "50%", "50%"}, {"10pxpx", "10px", "10px"},
               {"12PX", "12PX", "12PX"},  {"", "", ""}};
  for (const auto& c : sizes) {
    EXPECT_EQ(CountdownSizeValue(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored)) << c.typed;
    EXPECT_EQ(CountdownSizeShown(CountdownSizeValue(QString::fromLatin1(c.typed))), QString::fromLatin1(c.shown)) << c.typed;
  }
  const struct {
    const char *typed, *stored;
  } redirects[] = {{" ../x ", "../x"},          {"./page.html", "./page.html"}, {"http://a.b", "https://a.b"},
                   {" a.b ", "https://a.b"},      {"https://a.b/", "https://a.b/"}, {"mailto:me@a.b", "mailto:me@a.b"},
                   {"   ", ""}};
  for (const auto& c : redirects)
    EXPECT_EQ(CountdownRedirectValue(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored)) << c.typed;
}

TEST(ObjectSettingsRules, CountdownModesAndControls) {
  EXPECT_EQ(CountdownEndMode(QStringLiteral("https://a.b"), false), TZvCountdownEnd::Redirect);
  EXPECT_EQ(CountdownEndMode(QString(), true), TZvCountdownEnd::CountPastZero);
  EXPECT_EQ(CountdownEndMode(QString(), false), TZvCountdownEnd::HideAtZero);

  // Three forms stand for "no date": an invalid QDateTime, the null date of the XML class, and a
  // day early in 1971.
  EXPECT_FALSE(CountdownHasDate(QDateTime()));
  EXPECT_FALSE(CountdownHasDate(TXMLTag::NullDateTime()));
  EXPECT_FALSE(CountdownHasDate(QDateTime(QDate(1971, 2, 28), QTime(12, 0))));
  EXPECT_TRUE(CountdownHasDate(QDateTime(QDate(2030, 1, 1), QTime(0, 0))));
  const QDateTime late(QDate(2026, 12, 15), QTime(23, 30));
  EXPECT_EQ(CountdownDefaultDate(late).date(), late.date()) << "today, even late in the day";
  // 01:30 is two hours past 23:30 with the clock wrapped at midnight, while the date above stays
  // the same day.
  EXPECT_EQ(CountdownDefaultDate(late).time(), QTime(1, 30));

  // With the first argument false the four unit colours are disabled although their flags are set.
  const auto textOnly = CountdownEnablers(false, {true, true, true, true}, false);
  EXPECT_EQ(textOnly.UnitColorsEnabled, (std::array<bool, 4>{false, false, false, false}));
  EXPECT_FALSE(textOnly.BackgroundShown);
  // With the first argument true the unit colours follow their own flags one by one.
  const auto circle = CountdownEnablers(true, {true, false, true, false}, true);
  EXPECT_EQ(circle.UnitColorsEnabled, (std::array<bool, 4>{true, false, true, false}));
  EXPECT_TRUE(circle.BackgroundShown);
  EXPECT_TRUE(circle.RedirectShown);
}

TEST(ObjectSettingsRules, KeyFigureDesigns) {
  EXPECT_EQ(KeyFigureDesignValue(1), QStringLiteral("icon"));
  EXPECT_EQ(KeyFigureDesignValue(0), QStringLiteral("horseshoe"));
  // A combo box reports -1 when nothing is selected, which falls back to the first design, just as
  // an unknown stored name leads to entry 0.
  EXPECT_EQ(KeyFigureDesignValue(-1), QStringLiteral("horseshoe"));
  EXPECT_EQ(KeyFigureDesignEntry(QStringLiteral("icon")), 1);
  EXPECT_EQ(KeyFigureDesignEntry(QStringLiteral("other")), 0);
}
