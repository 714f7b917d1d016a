// The catalogue of the generated site's interface texts: its keys and groups, the shipped
// default files, the message file writer, and how the editor's and the generator's lookups
// meet on a French site with a German sub-language.
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include "uzvSiteLanguages.h"
#include "uzvSiteMessageFiles.h"
#include "uzvSiteMessageKeys.h"
#include "zvSiteTestSupport.h"

namespace test_uzvSiteMessageKeys {

namespace {

constexpr LCID kFrench = 0x040C, kGerman = 0x0407;

TEST(SiteMessagesCatalogue, KeysGroupsAndErrorCodes) {
  const QStringList& keys = SiteMessageKeys();
  ASSERT_EQ(keys.size(), kSiteMessageKeyCount);
  EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << "a key is listed twice";

  const struct {
    int first, count;
    const char* firstKey;
    const char* lastKey;
  } groups[] = {
      {0, 66, "Close a zoomed image window prompt", "Show more button"},
      {66, 131, "Shopping Cart", "OK button label"},
      {197, 17, "Search engine new search text", "Search engine maximum price label"},
      {214, 31, "User comments: closed comments text", "Poll: View result link text"},
      {245, 25, "Error", "Error 505"},
      {270, 53, "Customer account button", "Total"},
  };
  const auto& bounds = SiteMessageGroups();
  for (size_t g = 0; g < bounds.size(); ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(bounds[g].First, groups[g].first);
    EXPECT_EQ(bounds[g].Count, groups[g].count);
    EXPECT_EQ(keys.at(groups[g].first), groups[g].firstKey);
    EXPECT_EQ(keys.at(groups[g].first + groups[g].count - 1), groups[g].lastKey);
  }

  // The errors group is "Error" and one key per code of the one table of HTTP error codes.
  const auto& codes = HttpErrorCodes();
  EXPECT_EQ(codes.front(), 400);
  EXPECT_EQ(codes[17], 417);
  EXPECT_EQ(codes[18], 500);
  EXPECT_EQ(codes.back(), 505);
  for (size_t i = 0; i < codes.size(); ++i)
    EXPECT_EQ(keys.at(246 + int(i)), HttpErrorMessageKey(codes[i]));
  EXPECT_EQ(HttpErrorMessageKey(404), "Error 404");
}

// Placeholders a text carries, which every translation must keep as they stand.
QStringList Placeholders(const QString& text) {
  static const QRegularExpression re(QStringLiteral(R"(\{[A-Za-z]+\}|%ZV-[A-Z]+%|%d)"));
  QStringList found;
  for (auto it = re.globalMatch(text); it.hasNext();) found << it.next().captured();
  found.sort();
  return found;
}

// The "key=text" lines of a shipped default file in their order.
QList<QPair<QString, QString>> DefaultFileEntries(const QString& lang, QByteArray* head = nullptr) {
  const QByteArray bytes = zvtest::ReadBytes(zvtest::DataDir() + "/locale/LCSiteMessages-" + lang + ".default.txt");
  if (head) *head = bytes.left(13);
  QList<QPair<QString, QString>> entries;
  QStringList lines = QString::fromUtf8(bytes).split(u'\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QString line = lines.at(i);
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf(u'=');
    entries.append({line.left(eq), eq < 0 ? QString() : line.mid(eq + 1)});
  }
  return entries;
}

// Every shipped default file holds the catalogue's keys in catalogue order (then the texts of
// the server-side services that are not part of the editor's catalogue, the same in every
// language), each text with the placeholders of the English one.
TEST(SiteMessagesShippedFiles, EveryLanguageHoldsTheCatalogueWithTheEnglishPlaceholders) {
  const auto english = DefaultFileEntries("en");
  ASSERT_GE(english.size(), kSiteMessageKeyCount);
  for (const char* lang : {"en", "es", "fr", "pt", "it", "de"}) {
    SCOPED_TRACE(lang);
    QByteArray head;
    const auto entries = DefaultFileEntries(lang, &head);
    EXPECT_EQ(head, QByteArray("\xEF\xBB\xBF[General]\n"));
    ASSERT_EQ(entries.size(), english.size());
    QSet<QString> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
      const QString& key = entries.at(i).first;
      if (i < kSiteMessageKeyCount) {
        EXPECT_EQ(key, SiteMessageKeys().at(i)) << "line " << i + 2;
      }
      EXPECT_EQ(key, english.at(i).first) << "line " << i + 2;
      EXPECT_FALSE(seen.contains(key.toLower())) << key.toStdString();
      seen.insert(key.toLower());
      EXPECT_FALSE(entries.at(i).second.trimmed().isEmpty()) << key.toStdString();
      EXPECT_EQ(Placeholders(entries.at(i).second), Placeholders(english.at(i).second)) << key.toStdString();
    }
  }
}

TEST(SiteMessagesFiles, OneLinePerKeyInCatalogueOrder) {
  EXPECT_EQ(OneLineMessage("a\r\nb\nc\rd\u2028e"), "a b c d e");
  QStringList texts(kSiteMessageKeyCount, QString());
  texts[0] = "two\nlines";
  texts[1] = "a=b";
  const QStringList lines = SiteMessagesFileText(texts).split("\r\n");
  ASSERT_EQ(lines.size(), kSiteMessageKeyCount + 2); // "[General]", the keys, the empty rest
  EXPECT_EQ(lines.at(0), "[General]");
  EXPECT_EQ(lines.at(1), SiteMessageKeys().at(0) + "=two lines");
  EXPECT_EQ(lines.at(2), SiteMessageKeys().at(1) + "=a=b");
  EXPECT_EQ(lines.at(3), SiteMessageKeys().at(2) + "=");
  EXPECT_EQ(lines.last(), "");
}

// A French site (tests/fixtures/sites/new) with the German sub-language; the program's
// default files are written by each case.
class SiteMessagesLookup : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FDir = CopySite("new");
    QFile::remove(FDir + "Data/_locales/LCSiteMessages-de.txt");
    FSite = std::make_unique<TZvSite>(FDir + "site14.xml", true);
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SiteTest::TearDown();
  }
  void Default(const char* lang, const QByteArray& lines) {
    zvtest::WriteBytes(LocaleDir() + "LCSiteMessages-" + lang + ".default.txt", "\xEF\xBB\xBF[General]\r\n" + lines);
  }
  void SiteFile(const char* lang, const QByteArray& lines) {
    zvtest::WriteBytes(FDir + "Data/_locales/LCSiteMessages-" + lang + ".txt", "\xEF\xBB\xBF[General]\r\n" + lines);
  }
  // The generator's text of a key in a language of the site.
  QString Generated(const char* lang, const QString& key) {
    FSite->SetFMLVars(lang, true);
    return FSite->_LC(key);
  }
  QString FDir;
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(SiteMessagesLookup, EditorAndGeneratorFallBack) {
  Default("en", "Welcome=Welcome\r\nLogout button=Log out\r\nCancel=Cancel\r\n");
  struct TCase {
    const char* name;
    QByteArray frDefault;   // empty: no French default file
    QByteArray frSite;      // empty: no site file of French
    const char* key;
    const char* editorFr;   // the editor's text in French (the main language)
    const char* editorDe;   // the editor's text in German (a further language)
    const char* generatedFr;
    const char* generatedDe;
  } cases[] = {
      {"a key in no file: the key in the editor, nothing in pages", "", "", "Total", "Total", "Total", "", ""},
      {"a main language without default falls back to English", "", "", "Welcome", "Welcome", "Welcome", "Welcome",
       "Welcome"},
      {"a further language shows the main language's text", "Welcome=Bienvenue\r\n", "", "Welcome", "Bienvenue",
       "Bienvenue", "Bienvenue", "Bienvenue"},
      {"the site's text comes first", "Welcome=Bienvenue\r\n", "Welcome=Salut\r\n", "Welcome", "Salut", "Salut",
       "Salut", "Salut"},
      {"an emptied text stays empty", "Cancel=Annuler\r\n", "Cancel=\r\n", "Cancel", "", "", "", ""},
      {"a text holding = stays whole", "", "Cancel=a=b\r\n", "Cancel", "a=b", "a=b", "a=b", "a=b"},
      // The editor reads the file as a settings file, the generator searches its text.
      {"a key in other letter case", "", "LOGOUT BUTTON=Quitter\r\n", "Logout button", "Quitter",
       "Quitter", "Log out", "Log out"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(LocaleDir() + "LCSiteMessages-fr.default.txt");
    QFile::remove(FDir + "Data/_locales/LCSiteMessages-fr.txt");
    if (!c.frDefault.isEmpty()) Default("fr", c.frDefault);
    if (!c.frSite.isEmpty()) SiteFile("fr", c.frSite);
    EXPECT_EQ(GetLCSiteMessage(kFrench, kFrench, c.key), QString::fromUtf8(c.editorFr));
    EXPECT_EQ(GetLCSiteMessage(kGerman, kFrench, c.key), QString::fromUtf8(c.editorDe));
    EXPECT_EQ(Generated("fr", c.key), QString::fromUtf8(c.generatedFr));
    EXPECT_EQ(Generated("de", c.key), QString::fromUtf8(c.generatedDe));
  }
}

} // namespace

} // namespace test_uzvSiteMessageKeys
