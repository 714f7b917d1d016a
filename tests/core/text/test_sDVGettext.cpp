/*
 * Checks how the interface language is chosen and what the translation catalogues return for it.
 * The fixture redirects the process-wide folders and settings, Start stores a language and
 * initialises from it, and the tests then compare ZvTr and GetUILangCode with the expected texts
 * and codes. One test also reads the .po sources themselves, looking for faulty English and, where
 * msgfmt is available, compiling them. Since the language, folders and settings are global, each
 * test relies on TearDown to leave nothing behind.
 */
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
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
    // Kept before anything is changed, so that TearDown can put the same folders back.
    FSaved = ZvFolders();
    TZvFolders f = FSaved;
    f.ProgramDataDir = zvtest::DataDir();
    f.DataDir = FUser.path();
    SetZvFolders(f);
    // Cleared again here because settings installed earlier in the process would otherwise carry
    // over into this test.
    SetSettingsIni(nullptr);
  }
  // Runs even after a failed ASSERT in the test body, so the global state is restored in that case
  // as well.
  void TearDown() override {
    UseUILanguage(QString());
    SetZvFolders(FSaved);
    SetSettingsIni(nullptr);
  }
  // The setting has to be written before InitUILanguage, which takes the language from it.
  void Start(const QString& language) {
    SettingsIni().WriteString("General", "Language", language);
    InitUILanguage();
  }
  // GoogleTest builds a new fixture for each test, so each one starts with an empty folder, and
  // the folder lives until TearDown is over.
  QTemporaryDir FUser;
  TZvFolders FSaved;
};

TEST_F(InterfaceLanguageTest, SettingChoosesTheCatalogue) {
  // The rows run in order within one process. The last one returns to German after a language
  // without a catalogue, which shows that the missing catalogue does not block later changes.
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
  // In gettext the empty id belongs to the catalogue's header, so a plain lookup would return
  // header lines instead of an empty text.
  EXPECT_EQ(ZvTr(""), "");
}

TEST_F(InterfaceLanguageTest, WithoutASettingTheSystemLanguageDecides) {
  // An unrelated value is stored, so the settings have content but no language.
  SettingsIni().WriteString("General", "Other", "1");
  InitUILanguage();
  // A name such as "fr_FR" is cut to "fr". The expected result is worked out from the machine's
  // own locale, so the test holds on any system; the "C" locale has no supported code and leads to
  // English.
  const QString system = QLocale::system().name().left(2);
  EXPECT_EQ(GetUILangCode(), IsSupportedUILang(system) ? system : QStringLiteral("en"));
}

// InitUILanguage is deliberately not called here. In this state "nl" is refused and the system
// language takes over, whereas after initialisation the same stored value is used as it is.
TEST_F(InterfaceLanguageTest, BeforeStartUpTheSettingIsCheckedAgainstTheInterfaceLanguages) {
  SettingsIni().WriteString("General", "Language", "fr");
  EXPECT_EQ(GetUILangCode(), "fr");
  SettingsIni().WriteString("General", "Language", "nl");
  const QString system = QLocale::system().name().left(2);
  EXPECT_EQ(GetUILangCode(), IsSupportedUILang(system) ? system : QStringLiteral("en"));
}

// Interface texts whose English was mended: each catalogue translates the mended text and no
// longer the faulty one, and the catalogues compile.
TEST_F(InterfaceLanguageTest, MendedTextsAreTranslatedInEveryCatalogue) {
  // An empty first text marks a row with no faulty form to look up; only its translation is
  // checked.
  const struct {
    const char* faulty;
    const char* mended;
  } texts[] = {
      {"The field \"%s\" doesn't exists, do you want to create it ?",
       "The field \"%s\" doesn't exist. Do you want to create it?"},
      {"Zarvo need to know the URL of your website once published. If you don't know this URL, contact your hosting "
       "customer service.",
       "Zarvo needs to know the URL of your website once published. If you don't know this URL, contact your hosting "
       "customer service."},
      {"n \"minute\" s \"seconds\"", "s \"second\""},
      {"h \"hour\" n \"minutes\"", "h \"hour\""},
      {"", "less than a second"},
      {"Do you want to continue without PHP mail() function ?",
       "Do you want to continue without the PHP mail() function?"},
      {"Checking user identification..", "Checking user identification..."},
      {"Checking publishing directory..", "Checking publishing directory..."},
      {"Your FTP username", "Your %s username"},
      {"Your FTP settings", "Your %s settings"},
      {"FTP Server : ", "%s Server : "},
      {"", "Emails sent with PHP mail(), test email sent to %s"},
      {"Search results in all texts of my websites", "Search results in all texts of my website"},
      {"HTML script (may contain Javascript, VBScript, applet..)",
       "HTML script (may contain JavaScript, VBScript, applets...)"},
      {"Do you want to save changes made to %s ?", "Do you want to save the changes made to %s?"},
      {"", "Your host space could not send the test email."},
      {"Remove your website from your web hosting ?", "Remove your website from your web hosting?"},
      {"Update all (name, description, price..)", "Update all (name, description, price...)"},
      {"\"%s\" already exists.\n\nDo you want to overwrite it ?",
       "\"%s\" already exists.\n\nDo you want to overwrite it?"},
  };
  // English is left out because its texts are their own translations, so the comparison below
  // would fail for it.
  for (const char* language : {"de", "es", "fr", "it", "pt"}) {
    SCOPED_TRACE(language);
    Start(language);
    for (const auto& t : texts) {
      // ZvTr returns its argument when the catalogue has no entry, so a different text proves a
      // translation, and an equal one proves that the faulty id is gone.
      EXPECT_NE(ZvTr(t.mended), QString::fromUtf8(t.mended)) << "not translated: " << t.mended;
      EXPECT_FALSE(ZvTr(t.mended).isEmpty());
      if (*t.faulty) {
        EXPECT_EQ(ZvTr(t.faulty), QString::fromUtf8(t.faulty)) << "still translated: " << t.faulty;
      }
    }
  }

  // No text of the catalogues keeps those faults: a blank before "?" (French texts apart, whose
  // typography wants it) or two dots for an ellipsis.
  const QString source = qEnvironmentVariable("ZV_SOURCE_DIR");
  const QRegularExpression msgid(QStringLiteral("^msgid \"(.*)\"$"), QRegularExpression::MultilineOption);
  // The second half matches exactly two dots: the look-behind and look-ahead refuse a third on
  // either side, so "wait.." is caught and "wait..." is not.
  const QRegularExpression faults(QStringLiteral(" \\?|(?<!\\.)\\.\\.(?!\\.)"));
  // These ids are themselves French, recognised by their opening words, and are exempt from both
  // checks.
  const QRegularExpression french(QStringLiteral("^(D\u00e9sirez|Quoi de neuf|Comment passer)"));
  for (const char* language : {"de", "es", "fr", "it", "pt"}) {
    const QString po = source + QStringLiteral("/po/") + QLatin1String(language) + QStringLiteral(".po");
    const QString text = QString::fromUtf8(zvtest::ReadBytes(po));
    ASSERT_FALSE(text.isEmpty()) << po.toStdString();
    for (auto m = msgid.globalMatch(text); m.hasNext();) {
      const QString id = m.next().captured(1);
      if (!french.match(id).hasMatch()) {
        EXPECT_FALSE(faults.match(id).hasMatch()) << language << ": " << id.toStdString();
      }
    }
    if (zvtest::HavePeer("msgfmt")) {
      QString out;
      // Only the exit code and messages matter, so the compiled output is thrown away; a
      // translation whose "%s" does not match its id is reported here.
      EXPECT_EQ(zvtest::RunTool("msgfmt", {"-c", "--check-format", "-o", "/dev/null", po}, &out), 0)
          << out.toStdString();
    }
  }
}

TEST(InterfaceLanguages, ListAndSupport) {
  QStringList list{"first"};
  FillUILanguageList(list);
  // Entries are added after what the list already holds, as name=code, and their order is part of
  // the expectation.
  EXPECT_EQ(list, (QStringList{"first", "English=en", QString::fromUtf8("Español=es"),
                               QString::fromUtf8("Français=fr"), QString::fromUtf8("Português=pt"),
                               "Italiano=it", "Deutsch=de"}));
  for (const char* code : {"en", "es", "fr", "pt", "it", "de"}) EXPECT_TRUE(IsSupportedUILang(code)) << code;
  // Codes must match exactly: upper case, a region suffix and the three-letter form are all
  // refused.
  for (const char* code : {"EN", "nl", "", "de-DE", "eng"}) EXPECT_FALSE(IsSupportedUILang(code)) << code;
}

} // namespace

} // namespace test_sDVGettext
