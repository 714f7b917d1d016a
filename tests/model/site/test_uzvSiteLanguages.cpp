#include <QtCore/QLibraryInfo>

#include "zvSiteTestSupport.h"

namespace test_uzvSiteLanguages {

using zvtest::SiteTest;

void WriteText(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
  f.write(bytes);
}

// A site in French with the sub-languages de, en (disabled) and ar.
class LanguagesTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FDir = CopySite("new");
    FSite = std::make_unique<TZvSite>(FDir + "site14.xml", true);
  }
  void TearDown() override {
    FSite.reset();
    SiteTest::TearDown();
  }
  TXMLTag* Node(const QString& path) { return FSite->XMLData()->FindTag(path, true); }
  QString FDir;
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(LanguagesTest, SetFMLVarsSelectsEnabledSubLanguagesOnly) {
  struct Case {
    const char* lang;
    bool multilingual;
    const char* code;
    const char* ext;
    bool sub;
    LCID lcid;
    const char* country;
    bool rtl;
    int enabledCount;
    bool enabled;
  } cases[] = {
      {"de", true, "de", "-de", true, 0x0407, "DE", false, 2, true},
      {"ar", true, "ar", "-ar", true, 0x0401, "AR", true, 2, true},  // SA is shown as AR
      {"en", true, "fr", "", false, 0x040C, "FR", false, 2, true},   // disabled: main language
      {"fr", true, "fr", "", false, 0x040C, "FR", false, 2, true},   // the main language's code
      {"xx", true, "fr", "", false, 0x040C, "FR", false, 2, true},   // not in the list
      {"de", false, "fr", "", false, 0x040C, "FR", false, 0, false}, // one-language site
  };
  for (const auto& c : cases) {
    FSite->XMLData()->WriteBool("site.multilingual.enabled", c.multilingual);
    FSite->SetFMLVars(c.lang, true);
    SCOPED_TRACE(c.lang);
    EXPECT_EQ(FSite->FML_LangISO639, c.code);
    EXPECT_EQ(FSite->FML_LangISO639Ext, c.ext);
    EXPECT_EQ(FSite->FML_IsSubLang, c.sub);
    EXPECT_EQ(FSite->FML_IsMainLang, !c.sub);
    EXPECT_EQ(FSite->FML_LCID, c.lcid);
    EXPECT_EQ(FSite->FML_CountryCode, c.country);
    EXPECT_EQ(FSite->FML_IsRTL, c.rtl);
    EXPECT_EQ(FSite->FML_LeftAlign, c.rtl ? "right" : "left");
    EXPECT_EQ(FSite->FML_RightAlign, c.rtl ? "left" : "right");
    EXPECT_EQ(FSite->FML_EnabledSubLangCount, c.enabledCount);
    EXPECT_EQ(FSite->FML_Enabled, c.enabled);
    EXPECT_EQ(FSite->MediaLib()->LangISO639Ext(), c.ext);
  }
}

TEST_F(LanguagesTest, SetFMLVarsWithoutForceKeepsTheCurrentLanguage) {
  FSite->SetFMLVars("de", false);
  ASSERT_TRUE(FSite->FML_IsSubLang);
  // "clear" resets the derived state but keeps the code, so de without force does nothing.
  FSite->SetFMLVars("clear", true);
  EXPECT_EQ(FSite->FML_LangISO639, "de");
  EXPECT_FALSE(FSite->FML_IsSubLang);
  EXPECT_EQ(FSite->FML_LangISO639Ext, "");
  EXPECT_EQ(FSite->FML_LCID, 0x040Cu);
  EXPECT_EQ(FSite->MediaLib()->LangISO639Ext(), "-de"); // left as it was
  FSite->SetFMLVars("de", false);
  EXPECT_FALSE(FSite->FML_IsSubLang);
  FSite->SetFMLVars("de", true);
  EXPECT_TRUE(FSite->FML_IsSubLang);
  EXPECT_EQ(FSite->MediaLib()->LangISO639Ext(), "-de");
}

TEST_F(LanguagesTest, EverySubLanguageDisabledTurnsTheSwitchOff) {
  FSite->XMLData()->WriteBool("site.multilingual.languages.de.disabled", true);
  FSite->XMLData()->WriteBool("site.multilingual.languages.ar.disabled", true);
  FSite->SetFMLVars("de", true);
  EXPECT_FALSE(FSite->FML_Enabled);
  EXPECT_EQ(FSite->FML_EnabledSubLangCount, 0);
  EXPECT_EQ(FSite->FML_LangISO639, "fr");
  FSite->XMLData()->DeleteTag("site.multilingual.languages");
  FSite->SetFMLVars("de", true);
  EXPECT_FALSE(FSite->FML_Enabled);
  EXPECT_TRUE(FSite->XMLData()->FindTag("site.multilingual.languages")); // created again
}

TEST_F(LanguagesTest, RightToLeftMainLanguages) {
  struct Case {
    LCID lcid;
    const char* code;
    bool rtl;
  } cases[] = {{0x040D, "he", true}, {0x0429, "fa", true}, {0x0401, "ar", true}, {0x0420, "ur", true},
               {0x0409, "en", false}, {0x0411, "ja", false}};
  FSite->XMLData()->WriteBool("site.multilingual.enabled", false);
  for (const auto& c : cases) {
    FSite->SetSiteLCID(c.lcid);
    FSite->SetFMLVars(FSite->GetSiteISO639Code(), true);
    EXPECT_EQ(FSite->FML_LangISO639, c.code);
    EXPECT_EQ(FSite->FML_IsRTL, c.rtl) << c.code;
    EXPECT_EQ(FSite->FML_LeftAlign, c.rtl ? "right" : "left") << c.code;
  }
}

TEST_F(LanguagesTest, LocalisedElementReadsFallBackToThePlainKey) {
  struct Case {
    const char* lang;        // generation language
    const char* plain;       // nullptr: element missing
    const char* suffixed;    // the de value; nullptr: missing
    const char* expected;
  } cases[] = {
      {"de", "Titel", "Mein Titel", "Mein Titel"},
      {"de", "Titel", "", "Titel"},        // present but empty: the plain key
      {"de", "Titel", nullptr, "Titel"},   // missing: the plain key
      {"de", nullptr, nullptr, "default"}, // both missing: the default
      {"de", "", nullptr, ""},             // plain present but empty
      {"fr", "", "Mein Titel", ""},        // main language: present and empty stays empty
      {"fr", nullptr, "Mein Titel", "default"},
      {"fr", "Titre", "Mein Titel", "Titre"},
  };
  for (const auto& c : cases) {
    TXMLTag* brick = Node("site.topics.topic.brickval");
    brick->Clear();
    if (c.plain) brick->WriteString("title", c.plain);
    if (c.suffixed) brick->WriteString("title-de", c.suffixed);
    FSite->SetFMLVars(c.lang, true);
    EXPECT_EQ(FSite->ReadLocString(brick, "title", "default"), c.expected)
        << c.lang << " " << (c.plain ? c.plain : "-") << " " << (c.suffixed ? c.suffixed : "-");
  }
  EXPECT_EQ(FSite->ReadLocString(nullptr, "title", "default"), "default");
}

TEST_F(LanguagesTest, LocalisedPathsKeepTheirParents) {
  TXMLTag* theme = Node("site.themedata");
  theme->WriteString("logo.slogan", "Slogan");
  FSite->SetFMLVars("de", true);
  FSite->WriteLocString(theme, "logo.slogan", "Spruch");
  EXPECT_EQ(theme->ReadString("logo.slogan-de"), "Spruch");
  EXPECT_EQ(theme->ReadString("logo.slogan"), "Slogan");
  EXPECT_EQ(FSite->ReadLocString(theme, "logo.slogan", ""), "Spruch");
  EXPECT_TRUE(FSite->LocTagExists(theme, "logo.slogan", "-de"));
  EXPECT_FALSE(FSite->LocTagExists(theme, "logo.slogan", "-ar"));
  EXPECT_FALSE(FSite->LocTagExists(nullptr, "logo.slogan", "-de"));
  // Other languages are read by their suffix without switching.
  EXPECT_EQ(FSite->ReadLocStringISO639Ext("-ar", theme, "logo.slogan", ""), "Slogan");
  FSite->DeleteLocTag(theme, "logo.slogan");
  EXPECT_FALSE(theme->FindTag("logo.slogan-de"));
  EXPECT_TRUE(theme->FindTag("logo.slogan"));
  // An empty write leaves an empty element, which then falls back.
  FSite->WriteLocString(theme, "logo.slogan", "");
  EXPECT_TRUE(theme->FindTag("logo.slogan-de"));
  EXPECT_EQ(FSite->ReadLocString(theme, "logo.slogan", ""), "Slogan");
  FSite->SetFMLVars("fr", true);
  FSite->WriteLocString(theme, "logo.slogan", "Devise");
  EXPECT_EQ(theme->ReadString("logo.slogan"), "Devise");
  FSite->WriteLocString(nullptr, "x", "y"); // nothing happens
  FSite->DeleteLocTag(nullptr, "x");
}

TEST_F(LanguagesTest, LocalisedAttributesHaveNoDefault) {
  struct Case {
    const char* plain;
    const char* suffixed;
    const char* expected;
  } cases[] = {
      {"Name", "Nom-de", "Nom-de"}, {"Name", nullptr, "Name"}, {nullptr, nullptr, ""}, {nullptr, "Nom-de", "Nom-de"},
  };
  FSite->SetFMLVars("de", true);
  for (const auto& c : cases) {
    TXMLTag* field = Node("site.fields.field");
    field->SetAttr("name", c.plain ? c.plain : "");
    field->SetAttr("name-de", c.suffixed ? c.suffixed : "");
    EXPECT_EQ(FSite->ReadLocString(field, "name", "default", true), c.expected);
  }
  TXMLTag* field = Node("site.fields.field");
  FSite->WriteLocString(field, "name", "Feld", true);
  EXPECT_EQ(field->GetAttr("name-de"), "Feld");
  FSite->WriteLocString(field, "name", "", true);
  EXPECT_FALSE(field->AttrNames().contains("name-de"));
}

TEST_F(LanguagesTest, InterfaceMessagesFallBackLanguageByLanguage) {
  // Program catalogues of French (the site language) and English; the site's own German one.
  // Without a byte-order mark a catalogue is read in the ANSI code page.
  WriteText(LocaleDir() + "LCSiteMessages-fr.default.txt",
            "WELCOME=Bienvenue\r\nONLYDEF=D\xe9" "faut\r\nSUBTITLE=Sous-titre\r\n");
  WriteText(LocaleDir() + "LCSiteMessages-en.default.txt", "WELCOME=Welcome\r\nONLYEN=English only\r\n");
  WriteText(FDir + "Data/_locales/LCSiteMessages-fr.txt", "WELCOME=Bienvenue chez nous\r\n");
  FSite->SetFMLVars("de", true);
  struct Case {
    const char* id;
    const char* sub;  // with de selected
    const char* main; // with fr selected
  } cases[] = {
      {"WELCOME", "Willkommen auf der Seite", "Bienvenue chez nous"},
      {"ONLYSITE", "Nur hier", ""},
      {"ONLYDEF", "D\xc3\xa9" "faut", "D\xc3\xa9" "faut"},
      {"ONLYEN", "", ""},   // the site language has a catalogue of its own
      {"TITLE", "", ""},    // not the end of SUBTITLE
      {"MISSING", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FSite->_LC(c.id), QString::fromUtf8(c.sub)) << c.id;
  FSite->SetFMLVars("fr", false);
  for (const auto& c : cases) EXPECT_EQ(FSite->_LC(c.id), QString::fromUtf8(c.main)) << c.id;
}

TEST_F(LanguagesTest, ASiteLanguageWithoutCatalogueUsesTheEnglishOne) {
  WriteText(LocaleDir() + "LCSiteMessages-en.default.txt", "WELCOME=Welcome\nNEXT=Next\n");
  FSite->SetFMLVars("de", true);
  EXPECT_EQ(FSite->_LC("WELCOME"), "Willkommen auf der Seite");
  EXPECT_EQ(FSite->_LC("NEXT"), "Next");
  EXPECT_EQ(GetSiteMessagesFile(0x0407, false), FDir + "Data/_locales/LCSiteMessages-de.txt");
  EXPECT_EQ(GetSiteMessagesFile(0x0411, true), LocaleDir() + "LCSiteMessages-en.default.txt");
  EXPECT_EQ(GetSiteMessagesFile(0x0411, false), FDir + "Data/_locales/LCSiteMessages-ja.txt");
  EXPECT_EQ(GetDefaultSiteMessagesFile(0x0411, false), LocaleDir() + "LCSiteMessages-ja.default.txt");
}

TEST_F(LanguagesTest, ACatalogueChangedOnDiskIsReadAgain) {
  // Catalogues read at each change of language come from memory while their files are
  // unchanged: a file replaced with as many bytes, or written over with other bytes, is read
  // again.
  const QString own = FDir + "Data/_locales/LCSiteMessages-fr.txt";
  WriteText(own, "WELCOME=Bienvenue 1");
  FSite->SetFMLVars("fr", true);
  EXPECT_EQ(FSite->_LC("WELCOME"), "Bienvenue 1");
  ASSERT_TRUE(SaveTextFileUTF8(own, "WELCOME=Bienvenue 2", false));
  FSite->SetFMLVars("fr", true);
  EXPECT_EQ(FSite->_LC("WELCOME"), "Bienvenue 2");
  WriteText(own, "WELCOME=Bienvenue chez nous\r\n");
  FSite->SetFMLVars("fr", true);
  EXPECT_EQ(FSite->_LC("WELCOME"), "Bienvenue chez nous");
  QFile::remove(own);
  FSite->SetFMLVars("fr", true);
  EXPECT_EQ(FSite->_LC("WELCOME"), "");
}

TEST_F(LanguagesTest, LookupTakesTheFirstTextThatHoldsTheId) {
  EXPECT_EQ(LookupLCMessage("A=1", "B=2\r\nC=3", "C=4", "", "C"), "3");
  EXPECT_EQ(LookupLCMessage("", "", "", "X=last", "X"), "last");
  EXPECT_EQ(LookupLCMessage("X=", "X=2", "", "", "X"), ""); // present and empty wins
  EXPECT_EQ(LookupLCMessage("A=1", "", "", "", ""), "");
}

TEST_F(LanguagesTest, CurrencyTextsFollowTheSiteSettings) {
  TXMLTag* general = Node("site.general");
  struct Case {
    const char* symbol;
    const char* position;
    const char* separator;
    int decimals;
    double amount;
    bool noGrouping;
    const char* expected;
  } cases[] = {
      {"\xe2\x82\xac", "after", ",", 2, 1234.5, false, "1.234,50\xe2\x82\xac"},
      {"\xe2\x82\xac", "after", ",", 2, 1234.5, true, "1234,50\xe2\x82\xac"},
      {"\xe2\x82\xac", "before", ",", 2, -3, false, "\xe2\x82\xac-3,00"},
      {" \xe2\x82\xac", "after", ",", 2, -3, false, "-3,00 \xe2\x82\xac"},
      {" \xe2\x82\xac", "after", ",", 2, 1234567, true, "1234567,00 \xe2\x82\xac"},
      {" \xe2\x82\xac", "after", ",", 2, 1234567, false, "1.234.567,00 \xe2\x82\xac"},
      {"$", "before", ".", 0, 2.5, false, "$3"},  // halves away from zero
      {"$", "before", ".", 0, -2.5, false, "$-3"},
      {"$", "before", ".", 3, 0.1234, false, "$0.123"},
      {"$", "before", ".", 6, 1, false, "$1.000000"},
      {"$", "before", ".", 2, -0.001, false, "$0.00"},  // no minus before a zero
      {"kr", "x", ".", 2, 12, false, "12.00kr"},        // anything but "before" goes after
  };
  FSite->SetSiteLCID(0x0407); // groups with a full stop
  FSite->SetFMLVars("ar", true); // the site locale counts, not the generation language
  for (const auto& c : cases) {
    general->WriteString("currencystring", QString::fromUtf8(c.symbol));
    general->WriteString("currencyformat", c.position);
    general->WriteString("decimalseparator", c.separator);
    general->WriteInteger("currencydecimals", c.decimals);
    EXPECT_EQ(FSite->FormatSiteCurrency(TZvCurrency::FromDouble(c.amount), c.noGrouping), QString::fromUtf8(c.expected))
        << c.amount;
  }
  // An amount beyond the currency type is held at its end, never wrapped to the other sign.
  for (double huge : {1e20, 12345678901234567890.0, 1e300, std::numeric_limits<double>::infinity()})
    EXPECT_EQ(TZvCurrency::FromDouble(huge).Scaled, std::numeric_limits<qint64>::max()) << huge;
  EXPECT_EQ(TZvCurrency::FromDouble(-1e20).Scaled, std::numeric_limits<qint64>::min());
  EXPECT_EQ(TZvCurrency::FromDouble(std::numeric_limits<double>::quiet_NaN()).Scaled, 0);
  EXPECT_EQ(TZvCurrency::FromDouble(1e14).Scaled, 1000000000000000000LL);
}

TEST_F(LanguagesTest, CurrencyDefaultsComeFromTheSiteLocale) {
  struct Case {
    LCID lcid;
    const char* decimalSep;
    const char* position;
    const char* symbol;
    int decimals;
    double amount;
    const char* expected;
  } cases[] = {
      {0x0409, ".", "before", "$", 2, 1234.5, "$1,234.50"},
      {0x0809, ".", "before", "\xc2\xa3", 2, -2, "\xc2\xa3-2.00"},
      {0x0407, ",", "after", " \xe2\x82\xac", 2, 1234.5, "1.234,50 \xe2\x82\xac"},
      {0x0411, ".", "before", "\xef\xbf\xa5", 0, 1234.5, "\xef\xbf\xa5" "1,235"},
      {0x0C01, ".", "after", nullptr, 2, 0, nullptr},  // Egyptian pound: symbol from the locale
  };
  for (const auto& c : cases) {
    FSite->SetSiteLCID(c.lcid);
    SCOPED_TRACE(c.lcid);
    const QLocale loc = QLocaleFromLCID(c.lcid);
    if (c.symbol) {
      EXPECT_EQ(FSite->GetSiteDecimalSeparator(), c.decimalSep);
      EXPECT_EQ(FSite->GetSiteCurrencyFormat(), c.position);
      EXPECT_EQ(FSite->GetSiteCurrencyString(), QString::fromUtf8(c.symbol));
      EXPECT_EQ(FSite->GetSiteCurrencyDecimals(), c.decimals);
      EXPECT_EQ(FSite->FormatSiteCurrency(TZvCurrency::FromDouble(c.amount)), QString::fromUtf8(c.expected));
    } else {
      EXPECT_TRUE(FSite->GetSiteCurrencyString().contains(loc.currencySymbol()));
    }
  }
  // Nothing was stored: the settings keep following the locale.
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.currencystring"));
}

TEST_F(LanguagesTest, CurrencySettersStoreOnlyWhatDiffersFromTheLocale) {
  FSite->SetSiteLCID(0x0409);
  FSite->SetModified(false);
  FSite->SetSiteCurrencyFormat("before");
  FSite->SetSiteDecimalSeparator(".");
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.currencyformat"));
  EXPECT_FALSE(FSite->GetModified());
  WriteText(FSite->DirOutput() + "_zvsc/cart.js", "generated");
  FSite->SetSiteCurrencyFormat("after");
  EXPECT_EQ(FSite->XMLData()->ReadString("site.general.currencyformat"), "after");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_FALSE(QFileInfo::exists(FSite->DirOutput() + "_zvsc/cart.js")); // shop scripts stale
  // A stored empty separator reads empty, not the locale's.
  FSite->XMLData()->WriteString("site.general.decimalseparator", "");
  EXPECT_EQ(FSite->GetSiteDecimalSeparator(), "");
  EXPECT_EQ(FSite->FormatSiteCurrency(TZvCurrency::FromDouble(1.5)), "1.50$");
  FSite->XMLData()->WriteInteger("site.general.currencydecimals", -2);
  EXPECT_EQ(FSite->GetSiteCurrencyDecimals(), 2);
  FSite->XMLData()->WriteInteger("site.general.currencydecimals", 0);
  EXPECT_EQ(FSite->GetSiteCurrencyDecimals(), 0);
}

TEST_F(LanguagesTest, DateTextsUseTheSiteLocale) {
  const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
  struct Case {
    LCID lcid;
    const char* format;
    const char* expected;
  } cases[] = {
      {0x040C, "dddd d mmmm yyyy", "mardi 5 mars 2024"},
      {0x0407, "dddd d mmmm yyyy", "Dienstag 5 M\xc3\xa4rz 2024"},
      {0x0409, "dddd d mmmm yyyy", "Tuesday 5 March 2024"},
      {0x0C0A, "dddd d mmmm yyyy", "martes 5 marzo 2024"},
      {0x0409, "yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
      {0x0407, "dd/mm/yyyy", "05.03.2024"}, // the locale's date separator
  };
  FSite->SetFMLVars("de", true);
  for (const auto& c : cases) {
    FSite->SetSiteLCID(c.lcid);
    EXPECT_EQ(FSite->FormatSiteDateTime(c.format, dt), QString::fromUtf8(c.expected)) << c.format;
  }
}

TEST_F(LanguagesTest, SpellCheckingLanguages) {
  const QString paks = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtwebengine_locales/";
  const bool haveFr = QFileInfo::exists(paks + "fr.pak"), haveDe = QFileInfo::exists(paks + "de.pak");
  QStringList expected;
  if (haveFr) expected << "fr-FR";
  if (haveDe) expected << "de-DE";
  expected << "en-US,en-GB";
  if (QFileInfo::exists(paks + "ar.pak")) expected << "ar-AR";
  FSite->XMLData()->WriteString("site.multilingual.languages.qq.disabled", "0"); // no locale file
  EXPECT_EQ(FSite->GetSpellCheckingLanguages(), expected.join(","));
  FSite->XMLData()->WriteBool("site.multilingual.enabled", false);
  FSite->SetSiteLCID(0x0409);
  EXPECT_EQ(FSite->GetSpellCheckingLanguages(), "en-US,en-GB");
}

TEST_F(LanguagesTest, AnUnknownSiteLocaleFallsBackToTheInterfaceLanguage) {
  WriteText(DataDir() + "Zarvo.ini", "[General]\r\nLanguage=de\r\n");
  SetSettingsIni(nullptr);
  EXPECT_EQ(GetUILangCode(), "de");
  FSite->SetSiteLCID(0x04FF);
  EXPECT_EQ(FSite->GetSiteISO639Code(), "de");
  FSite->SetSiteLCID(0x0410);
  EXPECT_EQ(FSite->GetSiteISO639Code(), "it");
}

} // namespace test_uzvSiteLanguages
