/*
 * Checks how texts and lists are looked up by language: site messages, country and state names,
 * date order and a few built-in wordings. Most tests write small locale files, some for the
 * program and some for the site, leave gaps in them on purpose and check which file the lookup
 * falls back to. Files or settings changed halfway through a test alter what the later checks
 * expect, so the order of the lines matters. The last test reads the real country and state lists
 * instead of files of its own.
 */
#include <gtest/gtest.h>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvSiteLanguages.h"
#include "zvSiteTestSupport.h"

namespace test_uzvLocaleFiles {

namespace {

constexpr LCID kEnglish = 0x0409, kFrench = 0x040C, kGerman = 0x0407, kItalian = 0x0410;

// Messages come from two places: default files in the program's locale folder and a site's own
// files in its data folder. The two helpers write to one each.
class LocaleFilesTest : public zvtest::SiteTest {
protected:
  void Locale(const QString& name, const QByteArray& text) { WriteFile("program/locale/" + name, text); }
  // The data folder must end with a slash, since the path is simply joined to it.
  void SiteFile(const QString& dataDir, const QString& name, const QByteArray& text) {
    zvtest::WriteBytes(dataDir + "_locales/" + name, text);
  }
};

// The search goes through the first language's own file, its default file, the same two for the
// second language, then the English default, and ends with the key itself. For French and German,
// D is in neither French file, the German file has only C and there is no German default, so the
// English one answers. In the last row A comes from the French file although the English default
// has an A too: the second language goes before English.
TEST_F(LocaleFilesTest, SiteMessagesFallBackThroughBothLanguages) {
  auto site = NewSite();
  const QString data = site->DirData();
  // French: the site's own file has A; the default file has A and B.
  SiteFile(data, "LCSiteMessages-fr.txt", "[General]\r\nA=site fr A\r\n");
  Locale("LCSiteMessages-fr.default.txt", "[General]\r\nA=def fr A\r\nB=def fr B\r\n");
  // German: only the site's own file, with C.
  SiteFile(data, "LCSiteMessages-de.txt", "[General]\r\nC=site de C\r\n");
  // English default: D; Italian has nothing at all.
  Locale("LCSiteMessages-en.default.txt", "[General]\r\nD=def en D\r\nA=def en A\r\n");

  struct Case {
    LCID l1, l2;
    const char* key;
    const char* expected;
  } cases[] = {
      {kFrench, kGerman, "A", "site fr A"},   // own file of the first language
      {kFrench, kGerman, "B", "def fr B"},    // not in the own file: its default
      {kFrench, kGerman, "C", "site de C"},   // second language's own file
      {kFrench, kGerman, "D", "def en D"},    // second language without default: English
      {kFrench, kGerman, "E", "E"},           // nowhere: the key
      {kItalian, kItalian, "D", "def en D"},  // same languages: English default at once
      {kItalian, kFrench, "B", "def fr B"},   // first language without files: the second's
      {kGerman, kFrench, "A", "site fr A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetLCSiteMessage(c.l1, c.l2, c.key), c.expected) << c.l1 << " " << c.l2 << " " << c.key;

  // The path is built from the language alone: it is returned although no Italian file was
  // written.
  EXPECT_EQ(GetSiteUserMessagesFile(kItalian), data + "_locales/LCSiteMessages-it.txt");
  EXPECT_EQ(ReadLCMessageFile(LocaleDir() + "LCSiteMessages-fr.default.txt", "B"), "def fr B");
  // A key that isn't in the file comes back unchanged, as in the longer search.
  EXPECT_EQ(ReadLCMessageFile(LocaleDir() + "LCSiteMessages-fr.default.txt", "Z"), "Z");
}

// The code is two letters for the country, followed by the state if there is one. An unknown state
// leaves the country's name alone, and an unknown country gives an empty text.
TEST_F(LocaleFilesTest, CountryAndStateNames) {
  Locale("countries-en.txt", "CA;Canada\r\nUS;United States\r\n");
  Locale("countries-fr.txt", "CA;Canada\r\nUS;États-Unis\r\n");
  // The first line is the list's heading and is never taken for a state.
  Locale("states-US-en.txt", "CA;United States\r\nCA;California\r\nNY;New York\r\n");
  Locale("states-US-fr.txt", "CA;États-Unis\r\nCA;Californie\r\n");
  Locale("states-CA-it.txt", "CA;Canada\r\nQC;Quebec\r\n");

  struct Case {
    const char* code;
    LCID lcid;
    // Chooses between "state, country" and "country (state)"; without a state name it makes no
    // difference.
    bool stateFirst;
    const char* expected;
  } cases[] = {
      {"USCA", kFrench, true, "Californie, États-Unis"},
      {"USCA", kFrench, false, "États-Unis (Californie)"},
      {"US", kFrench, true, "États-Unis"},
      {"USNY", kEnglish, false, "United States (New York)"},
      {"USNY", kFrench, false, "États-Unis"},         // the French list lacks it
      {"USXX", kEnglish, true, "United States"},
      {"USCA", kGerman, true, "California, United States"}, // no German lists: English
      {"CAQC", kEnglish, true, "Quebec, Canada"},     // only an Italian states list
      {"ZZ", kEnglish, true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetCountryDisplayName(c.code, c.lcid, c.stateFirst), c.expected) << c.code;

  EXPECT_EQ(GetCountriesFile(kGerman), LocaleDir() + "countries-en.txt");
  // The country may be given in small letters; the file's name has it in capitals.
  EXPECT_EQ(GetStatesFile("us", kFrench), LocaleDir() + "states-US-fr.txt");
  // States fall back further than countries do: with neither a French nor an English list, the
  // list of another language is taken.
  EXPECT_EQ(GetStatesFile("CA", kFrench), LocaleDir() + "states-CA-it.txt");
  EXPECT_EQ(GetStatesFile("MX", kFrench), "");
  // German has no list of countries and now the English one is gone too. The French list still
  // exists but isn't used in its place, so no name is found, not even for the state.
  QFile::remove(LocaleDir() + "countries-en.txt");
  EXPECT_EQ(GetCountryDisplayName("USCA", kGerman, true), "");
}

// The parts are passed as day, month, year, and the locale decides both their order and the
// separator.
TEST_F(LocaleFilesTest, DatePartsFollowTheLocalesShortDate) {
  struct Case {
    LCID lcid;
    const char* expected;
  } cases[] = {
      {0x0409, "12/31/2026"},  // United States: month first
      {0x040C, "31/12/2026"},  // France
      {0x0407, "31.12.2026"},  // Germany
      {0x0411, "2026/12/31"},  // Japan: year first
      {0x0413, "31-12-2026"},  // Netherlands
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDatePartsLCID(c.lcid, "31", "12", "2026"), c.expected) << std::hex << c.lcid;
}

// The correction applies only while the program's language is English. It replaces each occurrence
// in the text and keeps a capital or small first letter.
TEST_F(LocaleFilesTest, BackingUpWordingOnlyInEnglish) {
  SettingsIni().WriteString("General", "Language", "en");
  EXPECT_EQ(FixBackingUpWording("Backuping site..."), "Backing up site...");
  EXPECT_EQ(FixBackingUpWording("Backuping, then backuping again"), "Backing up, then backing up again");
  EXPECT_EQ(FixBackingUpWording("Backup done"), "Backup done");
  SettingsIni().WriteString("General", "Language", "fr");
  EXPECT_EQ(FixBackingUpWording("Backuping site..."), "Backuping site...");
}

TEST_F(LocaleFilesTest, DefaultMegaMenuLinks) {
  const QString links = GetDefaultMegaMenuLinks();
  const QStringList lines = links.split("\r\n");
  // The text ends with a line break, so splitting it gives a last, empty piece after the twelve
  // lines.
  ASSERT_EQ(lines.size(), 13); // twelve lines, each ended
  EXPECT_EQ(lines[0], "Category 1");
  // Lines of links end with the character U+2030, category lines don't. Each category takes four
  // lines, itself and three links, which puts Category 3 at index 8 and Link 3.3 at 11.
  EXPECT_EQ(lines[1], QString("Link 1.1") + QChar(0x2030));
  EXPECT_EQ(lines[8], "Category 3");
  EXPECT_EQ(lines[11], QString("Link 3.3") + QChar(0x2030));
  EXPECT_EQ(lines[12], "");
}

TEST_F(LocaleFilesTest, SiteLocalisedValuesNeedAnOpenSite) {
  // Without an element the caller's default is returned.
  EXPECT_EQ(ReadSiteLocString(nullptr, "title", "none"), "none");
  WriteSiteLocString(nullptr, "title", "ignored"); // no site: nothing happens
  auto site = NewSite();
  HeadlessAppServices().SetCurrentSite(site.get());
  TXMLTag* general = site->XMLData()->FindTag("site.general", true);
  WriteSiteLocString(general, "title", "Hello");
  EXPECT_EQ(ReadSiteLocString(general, "title", "none"), "Hello");
  // The services were given a plain pointer, so it is taken back before the site is destroyed at
  // the end of the test.
  HeadlessAppServices().SetCurrentSite(nullptr);
}

// The lists the build writes from Debian's iso-codes.
TEST(GeneratedCountryLists, EveryInterfaceLanguageHasCountriesAndNorthAmericanStates) {
  const QString dir = zvtest::DataDir() + "/locale/";
  struct Case {
    const char* lang;
    const char* country;
    const char* state;
    // Here the first line of the list is a translated word for "state", not a country entry as in
    // the files written above.
    const char* stateField; // the heading of the United States' list
  } cases[] = {
      {"en", "DE;Germany", "QC;Quebec", "State"},   {"es", "DE;Alemania", "QC;Quebec", "Estado"},
      {"fr", "DE;Allemagne", "QC;Québec", "État"},  {"pt", "DE;Alemanha", "QC;Quebec", "Estado"},
      {"it", "DE;Germania", "QC;Quebec", "Stato"},  {"de", "DE;Deutschland", "QC;Québec", "Bundesstaat"},
  };
  for (const Case& c : cases) {
    const QString countries = QString::fromUtf8(zvtest::ReadBytes(dir + "countries-" + c.lang + ".txt"));
    EXPECT_TRUE(countries.contains(QString::fromUtf8(c.country) + "\r\n")) << c.lang;
    EXPECT_GT(countries.count("\r\n"), 240) << c.lang;
    const QStringList us =
        QString::fromUtf8(zvtest::ReadBytes(dir + "states-US-" + c.lang + ".txt")).split("\r\n");
    // Stops for this language if the list is missing or cut short, as the checks of its contents
    // would only repeat that failure.
    ASSERT_GT(us.size(), 50) << c.lang;
    EXPECT_EQ(us.first(), QString::fromUtf8(c.stateField)) << c.lang;
    // The Spanish list translates the name, hence the second spelling.
    EXPECT_TRUE(us.contains("NY;New York") || us.contains("NY;Nueva York")) << c.lang;
    const QString ca = QString::fromUtf8(zvtest::ReadBytes(dir + "states-CA-" + c.lang + ".txt"));
    EXPECT_TRUE(ca.contains(QString::fromUtf8(c.state))) << c.lang;
  }
}

} // namespace

} // namespace test_uzvLocaleFiles
