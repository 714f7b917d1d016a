// The set of site languages: the inventory of per-language texts, adding, finding, listing,
// ordering and removing languages, conversion to a one-language site and the date-picker files.
#include "zvSiteTestSupport.h"

#include "uzvSiteLanguageSet.h"

#include <sys/stat.h>

namespace test_uzvSiteLanguageSet {

using zvtest::SiteTest;

// A readable address of a node: element names from the root, with the uid of elements that
// have one and the place of repeated siblings.
QString NodePath(const TXMLTag* node) {
  QStringList parts;
  for (const TXMLTag* t = node; t && t->Parent(); t = t->Parent()) {
    QString p = t->Name();
    const int sibling = t->Parent()->GetSiblingIndex(t);
    if (sibling > 0) p += QLatin1Char('#') + QString::number(sibling);
    if (!t->GetAttr("uid").isEmpty()) p += QLatin1Char('[') + t->GetAttr("uid") + QLatin1Char(']');
    parts.prepend(p);
  }
  return parts.join(QLatin1Char('.'));
}

QString Inventory(const TZvLocStringList& sl) {
  QString out;
  for (const TZvLocString& e : sl) out += NodePath(e.Node) + QLatin1Char(' ') + e.Key + QLatin1Char('\n');
  return out;
}

QByteArray ReadAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records the language flags the theme is asked to copy.
class FlagTheme : public TZvPlainSiteTheme {
 public:
  explicit FlagTheme(QStringList* flags) : FFlags(flags) {}
  void AddLangFlag(const QString& code) override { FFlags->append(code); }

 private:
  QStringList* FFlags;
};

// The rich fixture site: English with French and German.
class LanguageSetTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    FDir = CopySite("langs");
    FSite = std::make_unique<TZvSite>(FDir + "site14.xml", true);
    FSite->SetModified(false);
  }
  void TearDown() override {
    FSite.reset();
    SetSiteThemeFactory({});
    SiteTest::TearDown();
  }
  TXMLTag* Node(const QString& path) { return FSite->XMLData()->FindTag(path, false); }
  QString Text() { return FSite->XMLData()->Generate(); }
  QString FDir;
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(LanguageSetTest, InventoryOfTheRichSiteMatchesTheGoldenLists) {
  TZvLocStringList sl{{"stale", nullptr}};
  FSite->EnumLocStrings(sl, false);
  EXPECT_EQ(Inventory(sl), QString::fromUtf8(ReadAll(FDir + "inventory.txt")));
  FSite->EnumLocStrings(sl, true);
  EXPECT_EQ(Inventory(sl), QString::fromUtf8(ReadAll(FDir + "inventory-dovran.txt")));
  // Listing reads nothing into the site's state.
  EXPECT_FALSE(FSite->GetModified());
  // Without its data read, the site walks the topic elements in the same order.
  FSite.reset();
  TZvSite docOnly(FDir + "site14.xml", false);
  ASSERT_EQ(docOnly.TopicList(), nullptr);
  docOnly.EnumLocStrings(sl, false);
  EXPECT_EQ(Inventory(sl), QString::fromUtf8(ReadAll(FDir + "inventory.txt")));
}

TEST_F(LanguageSetTest, TableCellsAreListedRowFirstWithDefaultSize) {
  TZvLocStringList sl;
  FSite->EnumLocStrings(sl, false);
  QStringList cells1, cells2;
  for (const TZvLocString& e : sl) {
    if (!e.Key.startsWith("table.cells.")) continue;
    (e.Node->GetAttr("uid") == "Brk00001" ? cells1 : cells2).append(e.Key.mid(12));
  }
  EXPECT_EQ(cells1, (QStringList{"c0r0", "c0r1"}));
  ASSERT_EQ(cells2.size(), 16);
  EXPECT_EQ(cells2.mid(0, 5), (QStringList{"c0r0", "c1r0", "c2r0", "c3r0", "c0r1"}));
}

TEST_F(LanguageSetTest, RemoveLanguageRemovesItsTextsOnce) {
  FSite->SetFMLVars("de", true);
  ASSERT_EQ(FSite->FML_LangISO639Ext, "-de");
  struct Step {
    const char* code;
    bool changes;
  } steps[] = {{"DE", true}, {"DE", false}, {"de", false}, {"xx", false}, {"en", false}, {"fr", true}, {"fr", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    FSite->SetModified(false);
    const QString before = Text();
    FSite->RemoveLanguage(s.code);
    EXPECT_EQ(FSite->GetModified(), s.changes);
    if (!s.changes) {
      EXPECT_EQ(Text(), before);
    }
    if (QString(s.code) == "DE" && s.changes) {
      EXPECT_EQ(FSite->GetLanguageTag("de"), nullptr);
      ASSERT_NE(FSite->GetLanguageTag("fr"), nullptr);
      const QString text = Text();
      for (const char* gone : {"title-de", "c0r1-de", "text-de", "label-de", "name-de"})
        EXPECT_FALSE(text.contains(gone)) << gone;
      EXPECT_TRUE(text.contains("title-fr"));
      EXPECT_EQ(Node("site.general")->ReadString("title"), "Welcome");
      EXPECT_EQ(Node("site.tos")->ReadString("title"), "Terms");
      EXPECT_EQ(Node("site.general.title-fr")->AsString(), "Bienvenue");
      // No empty parents are left behind for keys the site never had.
      EXPECT_EQ(Node("site.general.ads.other.scripts")->Count(), 1);
      // The generation language was the removed one: writes now go to the main texts.
      EXPECT_EQ(FSite->FML_LangISO639Ext, "");
      EXPECT_EQ(FSite->FML_LangISO639, "en");
    }
  }
  EXPECT_EQ(Node("site.multilingual.languages")->Count(), 0);
  EXPECT_FALSE(Text().contains("-fr"));
}

TEST_F(LanguageSetTest, ConvertToMonoLangTakesTheLanguagesTexts) {
  FSite->SetFMLVars("fr", true);
  Node("site.tos")->WriteString("text-fr", "Ligne 1\r\nLigne 2");
  FSite->SetModified(false);
  FSite->ConvertToMonoLang("fr");

  struct Expect {
    const char* node;
    const char* key;
    const char* value;
  } expects[] = {
      {"site.general", "title", "Bienvenue"},
      {"site.themedata", "logo.slogan", "Bienvenue chez nous"},
      {"site.tos", "title", "Terms"}, // only German had its own text
      {"site.tos", "text", "Ligne 1\r\nLigne 2"},
      {"site.shopcart.shipments.shipment.shipping_zones.shipping_zone", "zonename", "Europe FR"},
      {"site.topics.topic.general", "title", "Accueil"},
      {"site.topics.topic.data.items.item.brickvals.brickval", "title", "Intro FR"},
      {"site.topics.topic.data.items.item.brickvals.brickval", "table.cells.c0r1", "Cell B"},
      {"site.topics.topic.data.items.item.brickvals.brickval.picture.piclist.pic", "muid", "Med00002"},
      {"site.topics.topic.data.items.item.brickvals.brickval.form.formfields.formfield", "label", "Nom"},
  };
  for (const Expect& e : expects) {
    ASSERT_NE(Node(e.node), nullptr) << e.node;
    EXPECT_EQ(Node(e.node)->ReadString(e.key), QString::fromUtf8(e.value)) << e.node << " " << e.key;
  }
  // The later of two payment_title fields is the one listed.
  const TXMLTags fields = Node("site.shopcart.payments.payment.fields")->FindTags("field");
  ASSERT_EQ(fields.size(), 3);
  EXPECT_EQ(fields.at(0)->ReadString("value"), "Old title");
  EXPECT_EQ(fields.at(2)->ReadString("value"), "Carte");
  // Line breaks keep the store's own form.
  EXPECT_EQ(Node("site.tos.text")->AsString(), "Ligne 1{CRLF}Ligne 2");

  const QString text = Text();
  for (const char* gone : {"-fr>", "-de>", "name-de"}) EXPECT_FALSE(text.contains(gone)) << gone;
  EXPECT_EQ(Node("site.multilingual.languages")->Count(), 0);
  EXPECT_EQ(Node("site.multilingual.enabled")->AsString(), "0");
  EXPECT_EQ(FSite->GetSiteLCID(), LCIDFromLanguageCode("fr"));
  EXPECT_EQ(FSite->FML_LangISO639, "fr");
  EXPECT_EQ(FSite->FML_LangISO639Ext, "");
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(LanguageSetTest, ConvertToTheMainLanguageKeepsTheMainTexts) {
  FSite->ConvertToMonoLang("en");
  EXPECT_EQ(Node("site.general")->ReadString("title"), "Welcome");
  EXPECT_EQ(Node("site.topics.topic.data.items.item.brickvals.brickval")->ReadString("title"), "Intro");
  EXPECT_EQ(Node("site.multilingual.languages")->Count(), 0);
  EXPECT_FALSE(Text().contains("-fr>"));
  EXPECT_EQ(FSite->GetSiteLCID(), LCIDFromLanguageCode("en"));
}

TEST_F(LanguageSetTest, AddAndFindLanguages) {
  QStringList flags;
  SetSiteThemeFactory([&flags](TZvSite&) { return std::make_unique<FlagTheme>(&flags); });
  FSite = std::make_unique<TZvSite>(FDir + "site14.xml", true);
  FSite->SetModified(false);

  FSite->AddLanguage("PT");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(flags.isEmpty()); // flags are not shown
  FSite->XMLData()->WriteBool("site.multilingual.langicons.used", true);
  FSite->AddLanguage("PT");
  EXPECT_EQ(flags, QStringList{"PT"});

  const TXMLTags added = Node("site.multilingual.languages")->FindTags("pt");
  ASSERT_EQ(added.size(), 2);
  for (TXMLTag* t : added) {
    EXPECT_EQ(t->ReadString("disabled"), "0");
    EXPECT_EQ(t->ReadString("linkname"), LanguageNameFromCode("pt"));
  }
  EXPECT_EQ(FSite->GetLanguageTag("Pt"), added.at(0));
  EXPECT_EQ(FSite->GetLanguageTag("FR"), Node("site.multilingual.languages.fr"));
  EXPECT_EQ(FSite->GetLanguageTag("es"), nullptr);
}

TEST_F(LanguageSetTest, DatePickerFilesAreCopiedIntoTheDesignOutput) {
  const QString target = FSite->DirOutputDesign() + "_scripts/jquery/datepicker/";
  QDir(target).removeRecursively();
  FSite->CopyDatePickerLangFiles(); // no source folder: nothing
  EXPECT_FALSE(QFileInfo::exists(target));

  const QString source = ScriptsDir() + "jquery/datepicker/";
  QDir().mkpath(source + "locales");
  const auto write = [](const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write(source + "picker.js", "new");
  write(source + "README", "no dot");
  write(source + "locales/x.js", "sub");
  QDir().mkpath(target);
  write(target + "picker.js", "old");
  {
    QFile f(target + "picker.js");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime);
  }
  FSite->CopyDatePickerLangFiles();
  EXPECT_EQ(ReadAll(target + "picker.js"), "new");
  EXPECT_EQ(ReadAll(target + "README"), "no dot");
  EXPECT_EQ(ReadAll(target + "locales/x.js"), "sub");
  EXPECT_EQ(QFileInfo(target + "picker.js").lastModified(), QFileInfo(source + "picker.js").lastModified());

  // Copies already there are left as they are (each opening of a site runs this).
  const auto inode = [](const QString& file) {
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  const ino_t before = inode(target + "README");
  FSite->CopyDatePickerLangFiles();
  EXPECT_EQ(inode(target + "README"), before);
  EXPECT_EQ(ReadAll(target + "README"), "no dot");
}

// A site in French with the sub-languages de, en (disabled) and ar.
class LanguageOrderTest : public SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = std::make_unique<TZvSite>(CopySite("new") + "site14.xml", true);
  }
  void TearDown() override {
    FSite.reset();
    SiteTest::TearDown();
  }
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(LanguageOrderTest, LanguageListAndMoves) {
  QStringList list{"stale"};
  FSite->FillLanguageList(list);
  EXPECT_EQ(list, (QStringList{"de", "en", "ar"}));
  FSite->SetModified(false);
  EXPECT_FALSE(FSite->MoveLanguage("de", true));
  EXPECT_FALSE(FSite->MoveLanguage("ar", false));
  EXPECT_FALSE(FSite->MoveLanguage("xx", true));
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FSite->MoveLanguage("de", false));
  EXPECT_TRUE(FSite->GetModified());
  FSite->FillLanguageList(list);
  EXPECT_EQ(list, (QStringList{"en", "de", "ar"}));
  EXPECT_TRUE(FSite->MoveLanguage("ar", true));
  FSite->FillLanguageList(list);
  EXPECT_EQ(list, (QStringList{"en", "ar", "de"}));
}

TEST(DatePickerLocales, StagedInTheFormTheProgramSearches) {
  const QString file = zvtest::DataDir() + "/templates/scripts/jquery/ui/locales/jquery.ui.datepicker-de.js";
  if (!QFileInfo::exists(file)) ZV_PEER_MISSING() << "program data not staged";
  const QString text = QString::fromUtf8(ReadAll(file));
  EXPECT_TRUE(text.contains("dateFormat: 'dd.mm.yy'"));
  EXPECT_TRUE(text.contains("dayNames: ['Sonntag','Montag','Dienstag'"));
  EXPECT_TRUE(text.contains(QString::fromUtf8("monthNames: ['Januar','Februar','März'")));
  const QString fr =
      QString::fromUtf8(ReadAll(zvtest::DataDir() + "/templates/scripts/jquery/ui/locales/jquery.ui.datepicker-fr.js"));
  EXPECT_TRUE(fr.contains("currentText: 'Aujourd\\'hui'"));
}

} // namespace test_uzvSiteLanguageSet
