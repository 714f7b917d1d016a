/*
 * Checks the conversions between language codes, Windows locale ids, locale names and Qt locales,
 * the lists built from them, and the shift from local time to UTC. Most tests walk a table of
 * cases and print the failing code or id. An id is made of a primary language in its low ten bits
 * and a sublanguage above them, which explains the hexadecimal values throughout. The user locale
 * is shared state that some results depend on, so it is set before each test, and a test that
 * needs another one replaces it midway.
 */
#include "sDVLocale.h"

#include <gtest/gtest.h>

namespace test_sDVLocale {

namespace {

// Runs each test with a fixed user locale so that results do not depend on the machine.
class LocaleTest : public ::testing::Test {
protected:
  void SetUp() override { SetUserLocaleName(QStringLiteral("en-US")); }
  void TearDown() override { SetUserLocaleName(QString()); }
};

TEST_F(LocaleTest, LanguageTableLookups) {
  // Case does not matter, and the old codes iw and in are the ones listed for these checks: in is
  // found, id is not. An unknown or empty code gives an empty name and 0. Serbian and Croatian
  // share the primary id 26.
  struct Case {
    const char* code;
    QString name;
    quint16 prim;
  } cases[] = {
      {"iw", "Hebrew", 13}, {"He", "Hebrew", 13}, {"HE", "Hebrew", 13},
      {"fr", QStringLiteral("Fran\u00e7ais"), 12}, {"cs", QStringLiteral("Cesk\u00fd"), 5},
      {"te", "Tegulu", 74}, {"in", "Indonesian", 33}, {"id", "", 0}, {"xx", "", 0}, {"", "", 0},
      {"sr", "Serbian", 26}, {"hr", "Croatian", 26},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageNameFromCode(QString::fromLatin1(c.code)), c.name) << c.code;
    EXPECT_EQ(PrimLangIDFromCode(QString::fromLatin1(c.code)), c.prim) << c.code;
  }
}

TEST_F(LocaleTest, LocaleIdListLayout) {
  // Two runs of 131 ids and one extra: 0x0001 to 0x0083 for languages alone, 0x0401 to 0x0483 for
  // the default sublanguages, then 0x04FF. Code that uses fixed indexes depends on these borders.
  EXPECT_EQ(LocaleIDList.size(), 263u);
  EXPECT_EQ(LocaleIDList[0], 0x0001u);
  EXPECT_EQ(LocaleIDList[130], 0x0083u);
  EXPECT_EQ(LocaleIDList[131], 0x0401u);
  EXPECT_EQ(LocaleIDList[261], 0x0483u);
  EXPECT_EQ(LocaleIDList[262], 0x04FFu);
}

TEST_F(LocaleTest, LcidFromLanguageCodeUsesTheDefaultSublanguage) {
  // The default sublanguage is 1, which adds 0x0400 to the primary id: fr is 12, so 0x040C. An
  // unknown code has primary id 0 and ends as 0x0400.
  struct Case {
    const char* code;
    LCID lcid;
  } cases[] = {
      {"xx", 0x0400}, {"", 0x0400},  {"sr", 0x041A}, {"hr", 0x041A}, {"he", 0x040D},
      {"iw", 0x040D}, {"in", 0x0421}, {"fr", 0x040C}, {"de", 0x0407}, {"ar", 0x0401},
      {"EN", 0x0409},
  };
  for (const auto& c : cases) EXPECT_EQ(LCIDFromLanguageCode(QString::fromLatin1(c.code)), c.lcid) << c.code;
}

TEST_F(LocaleTest, LcidFromLanguageCodeKeepsTheUsersRegionalVariant) {
  SetUserLocaleName(QStringLiteral("fr-CA"));
  // Canadian French is sublanguage 3: 3 * 0x400 + 0x0C = 0x0C0C. A code in the user's own language
  // returns this id, while de still gets its default.
  EXPECT_EQ(GetUserLCID(), 0x0C0Cu);
  EXPECT_EQ(GetUserCountryCode(), "CA");
  EXPECT_EQ(LCIDFromLanguageCode("fr"), 0x0C0Cu);
  EXPECT_EQ(LCIDFromLanguageCode("de"), 0x0407u);
  SetUserLocaleName(QStringLiteral("sr-Latn-RS"));
  EXPECT_EQ(LCIDFromLanguageCode("sr"), 0x241Au);
  // The underscore form is read like the hyphen form.
  SetUserLocaleName(QStringLiteral("de_AT"));
  EXPECT_EQ(GetUserLCID(), 0x0C07u);
}

TEST_F(LocaleTest, LanguageCodeFromLcid) {
  // The answer comes from the locale's name, then from the fall-back table, then from the caller's
  // default. The default xx shows that a result did not come from it; 0x7777 gives back even an
  // empty default.
  struct Case {
    LCID lcid;
    const char* def;
    QString expected;
  } cases[] = {
      {0x040C, "en", "fr"},    {0x0C0C, "en", "fr"}, {0x0416, "en", "pt"}, {0x0804, "en", "zh"},
      {0x2409, "xx", "en"},    // Caribbean region 029 is not two letters: the fall-back table
      {0x0429, "en", "fa"},    {0x0414, "en", "nb"}, {0x0421, "en", "id"}, {0x0440, "en", "ky"},
      {0x0464, "en", "en"},    // three-letter language, not in the fall-back table
      {0x04FF, "de", "de"},    {0x7777, "", ""},
      {0x0457, "en", "Windows 2000/XP: Konkani. This is Unicode only."},
      {0x000C, "en", "fr"},    // language-only id answers for its default locale
      {0x0400, "xx", "en"},    // the user's own locale
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageCodeFromLCID(c.lcid, QString::fromLatin1(c.def)), c.expected) << std::hex << c.lcid;
}

TEST_F(LocaleTest, NativeLanguageNames) {
  // The region is left out, so 0x0409 and 0x0809 are both English. Unknown ids give an empty name.
  struct Case {
    LCID lcid;
    QString expected;
  } cases[] = {
      {0x041A, "Srpski"}, {0x043C, "Gaeilge"}, {0x0409, "English"}, {0x0809, "English"},
      {0x040C, QStringLiteral("Fran\u00e7ais")}, {0x0C0C, QStringLiteral("Fran\u00e7ais")},
      {0x0407, "Deutsch"}, {0x0C07, "Deutsch"}, {0x0410, "Italiano"},
      {0x0416, QStringLiteral("Portugu\u00eas")}, {0x0C0A, QStringLiteral("Espa\u00f1ol")},
      {0x04FF, ""}, {0x7777, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetNativeLanguageName(c.lcid), c.expected) << std::hex << c.lcid;
}

TEST_F(LocaleTest, CodePagesCountriesAndDirection) {
  // Code page 0 stands for a locale without an ANSI code page, such as 0x0439, and for an unknown
  // id. Script decides the page, not country: 0x081A and 0x0C1A are both CS, with 1250 and 1251.
  struct Case {
    LCID lcid;
    int codePage;
    QString country;
    bool rtl;
  } cases[] = {
      {0x0409, 1252, "US", false}, {0x040C, 1252, "FR", false}, {0x0419, 1251, "RU", false},
      {0x0405, 1250, "CZ", false}, {0x0408, 1253, "GR", false}, {0x041F, 1254, "TR", false},
      {0x040D, 1255, "IL", true},  {0x0401, 1256, "SA", true},  {0x0429, 1256, "IR", true},
      {0x0420, 1256, "PK", true},  {0x0425, 1257, "EE", false}, {0x042A, 1258, "VN", false},
      {0x041E, 874, "TH", false},  {0x0411, 932, "JP", false},  {0x0804, 936, "CN", false},
      {0x0412, 949, "KR", false},  {0x0404, 950, "TW", false},  {0x0439, 0, "IN", false},
      {0x081A, 1250, "CS", false}, {0x0C1A, 1251, "CS", false}, {0x0465, 0, "MV", true},
      {0x2409, 1252, "029", false}, {0x000C, 1252, "FR", false},
      {0x04FF, 0, "", false},      {0x7777, 0, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetLocaleAnsiCodePage(c.lcid), c.codePage) << std::hex << c.lcid;
    EXPECT_EQ(GetLocaleCountryCode(c.lcid), c.country) << std::hex << c.lcid;
    EXPECT_EQ(IsRTLLocale(c.lcid), c.rtl) << std::hex << c.lcid;
  }
}

TEST_F(LocaleTest, LocaleNamesRoundTripAndGiveQLocales) {
  // Every specific id of the locale list names a locale that maps back to the same name.
  int known = 0;
  for (LCID id = 0x0401; id <= 0x0492; ++id) {
    const QString name = LocaleNameFromLCID(id);
    if (name.isEmpty()) continue;
    ++known;
    // Names are compared and not ids, so two ids may share a name.
    EXPECT_EQ(LocaleNameFromLCID(LCIDFromLocaleName(name)), name) << name.toStdString();
  }
  // Keeps the loop from passing on an empty table, where each id would be skipped.
  EXPECT_GT(known, 130);
  EXPECT_EQ(LCIDFromLocaleName("de_CH"), 0x0807u);
  EXPECT_EQ(LCIDFromLocaleName("fr_FR.UTF-8"), 0x040Cu);
  // A bare language gives the id without a sublanguage, unlike LCIDFromLanguageCode, which would
  // add 0x0400.
  EXPECT_EQ(LCIDFromLocaleName("pt"), 0x0016u);
  EXPECT_EQ(LCIDFromLocaleName("es-419"), 0x580Au);
  EXPECT_EQ(LCIDFromLocaleName("qq-ZZ"), 0u);
  EXPECT_EQ(LocaleNameFromLCID(0x0C0A), "es-ES");
  EXPECT_EQ(LocaleNameFromLCID(0x00010407), "de-DE");  // sort ids do not matter
  EXPECT_EQ(QLocaleFromLCID(0x0407).decimalPoint(), ",");
  EXPECT_EQ(QLocaleFromLCID(0x0409).decimalPoint(), ".");
  EXPECT_EQ(QLocaleFromLCID(0x0411).language(), QLocale::Japanese);
  EXPECT_EQ(QLocaleFromLCID(0x7777).name(), "en_US");  // unknown: the user's locale
  // The three-letter code is returned here, where LanguageCodeFromLCID falls back to the default.
  EXPECT_EQ(GetLocaleISO639Name(0x0464), "fil");
}

TEST_F(LocaleTest, FillLocaleNamesSkipsUnknownIds) {
  QList<TLocaleNameEntry> list{{"stale", 1}};
  FillLocaleNames(list);
  ASSERT_GT(list.size(), 200);
  QList<LCID> ids;
  for (const auto& e : list) {
    ids.append(e.Lcid);
    EXPECT_FALSE(e.Name.isEmpty());
    EXPECT_NE(std::find(LocaleIDList.begin(), LocaleIDList.end(), e.Lcid), LocaleIDList.end());
  }
  EXPECT_FALSE(ids.contains(0x04FFu));
  // Id 1 may rightly be in the list; only together with the old name does it mean that the list
  // was not cleared.
  EXPECT_FALSE(ids.contains(1u) && list.first().Name == "stale");
  const int fr = ids.indexOf(0x040C);
  ASSERT_GE(fr, 0);
  EXPECT_EQ(list[fr].Name, "French (France)");
  EXPECT_EQ(list[ids.indexOf(0x000C)].Name, "French");
  // List order is LocaleIDList order.
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

TEST_F(LocaleTest, FillLanguageListSortsByDisplayName) {
  QStringList list{"stale"};
  FillLanguageList(list);
  // An exact count: a language added to the table changes it, and the slices below with it.
  ASSERT_EQ(list.size(), 96);
  // The list holds codes but is ordered by name: sq (Albanian) stands before am (Amharic).
  EXPECT_EQ(list.mid(0, 5), (QStringList{"af", "sq", "am", "ar", "hy"}));
  EXPECT_EQ(list.mid(91), (QStringList{"vi", "wo", "xh", "yo", "zu"}));
  EXPECT_LT(list.indexOf("iw"), list.indexOf("he"));
  EXPECT_LT(list.indexOf("ca"), list.indexOf("cs"));  // Catalan < Ceský < Chinese
  EXPECT_LT(list.indexOf("cs"), list.indexOf("zh"));
  EXPECT_LT(list.indexOf("es"), list.indexOf("et"));  // Español < Estonian
}

TEST_F(LocaleTest, UtcConversionUsesTheCurrentBias) {
  const double bias = TimeZoneBiasDays();
  // The bias is what local time needs to become UTC, in days: at UTC+2 it is -7200 / 86400.
  EXPECT_DOUBLE_EQ(bias, -QDateTime::currentDateTime().offsetFromUtc() / 86400.0);
  const QDateTime local(QDate(2024, 3, 1), QTime(12, 0));
  const QDateTime utc = LocalTimeToUTC(local);
  EXPECT_EQ(utc.timeSpec(), Qt::UTC);
  // Reading the same clock time as UTC isolates the shift. Today's bias counts, not that of the
  // date: if the offset is now two hours, noon in March becomes 10:00.
  EXPECT_EQ(QDateTime(local.date(), local.time(), Qt::UTC).secsTo(utc), qRound64(bias * 86400.0));
  // The clock is read twice, hence the tolerance.
  EXPECT_LE(qAbs(NowUTC().secsTo(QDateTime::currentDateTimeUtc())), 2);
}

} // namespace

} // namespace test_sDVLocale
