#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "zvTestSupport.h"

namespace test_sDVGettext {

namespace {

// The catalogues the build compiled into the data folder, with a settings file of our own.
class InterfaceLanguageTest : public ::testing::Test {
protected:
  void SetUp() override {
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.ProgramDataDir = zvtest::DataDir();
    f.DataDir = FUser.path();
    SetZvFolders(f);
    SetSettingsIni(nullptr);
  }
  void TearDown() override {
    UseUILanguage(QString());
    SetZvFolders(FSaved);
    SetSettingsIni(nullptr);
  }
  void Start(const QString& language) {
    SettingsIni().WriteString("General", "Language", language);
    InitUILanguage();
  }
  QTemporaryDir FUser;
  TZvFolders FSaved;
};

TEST_F(InterfaceLanguageTest, SettingChoosesTheCatalogue) {
  struct Case {
    const char* language;
    const char* cancel;
    const char* code;
  } cases[] = {
      {"de", "Abbrechen", "de"}, {"fr", "Annuler", "fr"}, {"es", "Cancelar", "es"},
      {"it", "Annulla", "it"},   {"pt", "Cancelar", "pt"}, {"en", "Cancel", "en"},
      // Used as stored, although no catalogue exists: the English texts remain.
      {"nl", "Cancel", "nl"},    {"de", "Abbrechen", "de"},
  };
  for (const Case& c : cases) {
    Start(c.language);
    EXPECT_EQ(ZvTr("Cancel"), QString::fromUtf8(c.cancel)) << c.language;
    EXPECT_EQ(ZvMsgButtonCaption(mbCancel), QString::fromUtf8(c.cancel)) << c.language;
    EXPECT_EQ(GetUILangCode(), c.code);
    EXPECT_EQ(CurrentUILanguage(), c.language);
  }
  Start("de");
  EXPECT_EQ(ZvTr(QStringLiteral("Close")), QString::fromUtf8("Schließen"));
  EXPECT_EQ(ZvTr("A text no catalogue has"), "A text no catalogue has");
  EXPECT_EQ(ZvTr(""), "");
}

TEST_F(InterfaceLanguageTest, WithoutASettingTheSystemLanguageDecides) {
  SettingsIni().WriteString("General", "Other", "1");
  InitUILanguage();
  const QString system = QLocale::system().name().left(2);
  EXPECT_EQ(GetUILangCode(), IsSupportedUILang(system) ? system : QStringLiteral("en"));
}

TEST_F(InterfaceLanguageTest, BeforeStartUpTheSettingIsCheckedAgainstTheInterfaceLanguages) {
  SettingsIni().WriteString("General", "Language", "fr");
  EXPECT_EQ(GetUILangCode(), "fr");
  SettingsIni().WriteString("General", "Language", "nl");
  const QString system = QLocale::system().name().left(2);
  EXPECT_EQ(GetUILangCode(), IsSupportedUILang(system) ? system : QStringLiteral("en"));
}

TEST(InterfaceLanguages, ListAndSupport) {
  QStringList list{"first"};
  FillUILanguageList(list);
  EXPECT_EQ(list, (QStringList{"first", "English=en", QString::fromUtf8("Español=es"),
                               QString::fromUtf8("Français=fr"), QString::fromUtf8("Português=pt"),
                               "Italiano=it", "Deutsch=de"}));
  for (const char* code : {"en", "es", "fr", "pt", "it", "de"}) EXPECT_TRUE(IsSupportedUILang(code)) << code;
  for (const char* code : {"EN", "nl", "", "de-DE", "eng"}) EXPECT_FALSE(IsSupportedUILang(code)) << code;
}

} // namespace

} // namespace test_sDVGettext
