// Site texts for translators: the HTML table, PO export with page addresses, PO import.
#include "zvSiteTestSupport.h"

#include "sDVPOFile.h"
#include "uzvSiteTextExchange.h"
#include "uzvTopic.h"

namespace test_uzvSiteTextExchange {

using zvtest::SiteTest;

namespace {

// A media library that knows alternative texts.
class AltMediaLib : public TZvPlainSiteMediaLib {
public:
  explicit AltMediaLib(QHash<QString, QString>* alts) : FAlts(alts) {}
  QString GetMediaAlt(const QString& uid) const override { return FAlts->value(uid); }
  void SetMediaAlt(const QString& uid, const QString& alt) override {
    FAlts->insert(uid, alt);
    SetModified(true);
  }

private:
  // Not owned: the hash belongs to the fixture and has to outlive the library. A uid that is not
  // in it reads as an empty text.
  QHash<QString, QString>* FAlts;
};

// Opens a copy of the "langs" site whose picture texts live in FAlts, so a test can read there
// what an import wrote to the media library.
class TextExchangeTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FAlts = {{"Med00001", "A red apple"}, {"Med00003", ""}};
    // The factory has to be in place before the site is constructed, or the site would not get
    // this library. It captures the fixture, which is why TearDown takes it out again.
    SetSiteMediaLibFactory([this](TZvSite&, const QString&, const QString&) {
      return std::make_unique<AltMediaLib>(&FAlts);
    });
    FDir = CopySite("langs");
    FSite = std::make_unique<TZvSite>(FDir + "site14.xml", true);
    // Starts from a clean flag, so that a later check sees only what the export or import did.
    FSite->SetModified(false);
  }
  void TearDown() override {
    // The site goes first, while the hash its media library points to and the base fixture's
    // surroundings still exist.
    FSite.reset();
    SetSiteMediaLibFactory({});
    SiteTest::TearDown();
  }
  // The false makes this a pure lookup: a missing path gives null and is not created, which the
  // import test relies on to show that no new keys appear.
  TXMLTag* Node(const QString& path) { return FSite->XMLData()->FindTag(path, false); }
  TXMLTag* Brickval() { return Node("site.topics.topic.data.items.item.brickvals.brickval"); }
  // Compares the msgid alone and returns the first match. The pointer leads into the list, so it
  // is valid only while the list is alive and unchanged.
  const POEntry* Find(const TPOFile& po, const QString& msgid) {
    for (const POEntry& e : po)
      if (e.untranslated_string == msgid) return &e;
    return nullptr;
  }
  QHash<QString, QString> FAlts;
  QString FDir;
  std::unique_ptr<TZvSite> FSite;
};

} // namespace

// A text is exported if something translatable remains besides tags, blanks and placeholders.
// "<b>%ZV-DATE%</b>" leaves nothing, while the single percent sign in "50% off" does not open a
// placeholder. The product name is refused only when it stands alone, so "Zarvo builder" goes out.
TEST(ExportedLocText, Filter) {
  struct Case {
    const char* value;
    bool exported;
  } cases[] = {
      {"Welcome", true},      {"", false},           {"   ", false},        {"\r\n\t", false},
      {"%ZV-DATE%", false},   {"<b>%ZV-DATE%</b>", false}, {"<p>%ZV-DATE%</p>\r\n", false},
      {"50% off", true},      {"%50", true},         {"ZARVO", false},      {"Zarvo builder", true},
      {"<b>Bold</b>", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsExportedLocText(c.value), c.exported) << c.value;
}

TEST_F(TextExchangeTest, HtmlTableOfThreeTexts) {
  auto site = NewSite();
  site->XMLData()->WriteString("site.general.title", "One");
  site->XMLData()->WriteString("site.tos.title", "<b>Two</b>");
  site->XMLData()->WriteString("site.tos.text", "Three");
  // A placeholder alone gets no row and uses up no number, so the three other texts are numbered 1
  // to 3 without a gap.
  site->XMLData()->WriteString("site.themedata.logo.slogan", "%ZV-DATE%");
  EXPECT_EQ(site->EnumLocStringsAsHTML(false),
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>td{width:50%}</style></head><body><table>\r\n"
            "<tr><td><!--EN-1-->One<!--------------></td><td>TODO_1</td></tr>"
            "<tr style=\"background-color:#E0E0E0\"><td><!--EN-2--><b>Two</b><!--------------></td><td>TODO_2</td></tr>"
            "<tr><td><!--EN-3-->Three<!--------------></td><td>TODO_3</td></tr>"
            "</table></body></html>");
  // Counting "<tr" without the closing bracket also finds the shaded rows, which carry a style
  // attribute. Three rows less the site title make 2.
  EXPECT_EQ(site->EnumLocStringsAsHTML(true).count("<tr"), 2); // the site title is left out
}

TEST_F(TextExchangeTest, HtmlTableOfTheRichSite) {
  // Leaves the mode the site was loaded in, so the check of FGP_Design below tests the state the
  // listing itself leaves behind.
  FSite->SetMode("preview");
  const QString html = FSite->EnumLocStringsAsHTML(false);
  EXPECT_TRUE(FSite->FGP_Design);
  EXPECT_EQ(HeadlessAppServices().WaitCursorDepth(), 0);
  // Placeholders, blank texts and product names are not listed; pictures always are.
  EXPECT_FALSE(html.contains("%ZV-DATE%"));
  EXPECT_FALSE(html.contains("-->Zarvo<"));
  EXPECT_TRUE(html.contains("<!--EN-1-->Welcome<!---"));
  EXPECT_TRUE(html.contains("-->A red apple<!---"));
  EXPECT_TRUE(html.contains("--><!--------------></td>")); // the picture without text
  EXPECT_TRUE(html.contains("-->Draft text<!---"));        // topics under construction too
  const int rows = int(html.count("<tr"));
  EXPECT_EQ(rows, 28);
  EXPECT_TRUE(html.contains(QStringLiteral("TODO_%1</td></tr></table>").arg(rows)));

  const QString file = PathOf("texts.html");
  ASSERT_TRUE(SaveTextFileUTF8(file, html, false));
  zvtest::NeedPeer("xmllint");
  QString out;
  EXPECT_EQ(zvtest::RunTool("xmllint", {"--html", "--noout", file}, &out), 0);
  EXPECT_EQ(out, "");
}

TEST_F(TextExchangeTest, PoExportOneEntryPerTextWithPageAddresses) {
  // The draft page is published too: its title is the same text as the home page's.
  Node("site.topics")->Child(1)->WriteString("general.underconstruction", "0");
  const QString file = PathOf("site.po");
  FSite->RW2POFile(file, false);
  EXPECT_TRUE(FSite->FGP_Design);
  // An export must not mark the site as changed; an import does.
  EXPECT_FALSE(FSite->GetModified());

  TPOFile po;
  LoadPOFile(file, po, false);
  QStringList ids;
  for (const POEntry& e : po) ids << e.untranslated_string;
  // Gettext does not accept the same msgid twice in one catalogue, so a text used in several
  // places has to share one entry.
  EXPECT_EQ(ids.size(), QSet<QString>(ids.begin(), ids.end()).size());
  EXPECT_FALSE(ids.contains("Zarvo"));
  EXPECT_FALSE(ids.contains("<b>%ZV-DATE%</b>"));
  EXPECT_FALSE(ids.contains("   "));
  // The site title is never exchanged through a catalogue; the slogan holds the same text
  // and comes first, without a page address.
  ASSERT_GE(ids.size(), 1);
  EXPECT_EQ(ids.first(), "Welcome");
  const POEntry* welcome = Find(po, "Welcome");
  // The shared entry collects the addresses of both pages, one per line. The slogan belongs to no
  // page and adds none.
  EXPECT_EQ(welcome->extracted_comments,
            "https://www.zarvo.com/en/welcome.html\r\nhttps://www.zarvo.com/en/index.html");
  EXPECT_EQ(welcome->translator_comments, "");
  EXPECT_EQ(welcome->translated_string, "");

  const POEntry* footer = Find(po, "<p>Footer <b>bold</b> &amp; more</p>");
  ASSERT_NE(footer, nullptr);
  // A text with markup gets a readable version as translator comment, with the tags removed and
  // &amp; decoded. Texts without markup, such as "Welcome" or the address, get no comment.
  EXPECT_EQ(footer->translator_comments, "Footer bold & more");
  EXPECT_EQ(footer->extracted_comments, "");

  const POEntry* address = Find(po, "1 Main Street\r\nSpringfield");
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(address->translator_comments, "");

  const POEntry* alt = Find(po, "A red apple");
  ASSERT_NE(alt, nullptr);
  // A picture text has no page address; it gets a fixed remark and, as reference, the uid of its
  // medium.
  EXPECT_EQ(alt->extracted_comments, "picture alt");
  EXPECT_EQ(alt->references, "muid=Med00001");
  EXPECT_EQ(Find(po, ""), nullptr); // the picture without text gives no entry

  const POEntry* small = Find(po, "Small");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->extracted_comments, "https://www.zarvo.com/en/index.html");

  // The header names the site's language.
  ASSERT_FALSE(FSite->GetSiteISO639Code().isEmpty());
  const QByteArray language = "\"Language: " + FSite->GetSiteISO639Code().toUtf8() + "\\n\"";
  EXPECT_TRUE(ReadFile("site.po").contains(language));

  zvtest::NeedPeer("msgfmt");
  QString out;
  // With -c msgfmt checks the header and the entries as well as the syntax; the compiled catalogue
  // itself is thrown away.
  EXPECT_EQ(zvtest::RunTool("msgfmt", {"-c", "-o", "/dev/null", file}, &out), 0) << out.toStdString();
  EXPECT_FALSE(out.contains("warning")) << out.toStdString();
}

TEST_F(TextExchangeTest, PoImportReplacesTranslatedTexts) {
  FSite->SetMode("preview");
  const QString file = PathOf("fr.po");
  // Only msgid and msgstr are filled. The import finds its places by the text alone: "A red apple"
  // reaches Med00001 although the entry carries no reference to it.
  TPOFile po{
      POEntry{{}, {}, {}, {}, "Welcome", "Bienvenue"},
      POEntry{{}, {}, {}, {}, "Intro", ""},
      POEntry{{}, {}, {}, {}, "Small", "Petit"},
      POEntry{{}, {}, {}, {}, "One", "Un\r\nDeux"},
      POEntry{{}, {}, {}, {}, "A red apple", "Une pomme rouge"},
      POEntry{{}, {}, {}, {}, "Yes\r\nNo", "Oui\r\nNon"},
  };
  ASSERT_TRUE(SavePOFile(file, po, false));
  FSite->RW2POFile(file, true);

  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(FSite->FGP_Design);
  // The one entry "Welcome" changes the slogan and the home page title, but none of the three
  // other places below that hold or translate the same text.
  EXPECT_EQ(Node("site.themedata.logo.slogan")->AsString(), "Bienvenue");
  EXPECT_EQ(Node("site.topics")->Child(0)->ReadString("general.title"), "Bienvenue");
  EXPECT_EQ(Node("site.general.title")->AsString(), "Welcome");                            // not exchanged
  EXPECT_EQ(Node("site.topics")->Child(1)->ReadString("general.title"), "Welcome");        // under construction
  EXPECT_EQ(Node("site.general.title-fr")->AsString(), "Bienvenue");                       // sub-language untouched
  // An empty msgstr means not yet translated, so the original text stays instead of being blanked.
  EXPECT_EQ(Brickval()->ReadString("title"), "Intro");                                      // empty msgstr
  // Texts kept in attributes are exchanged like element texts, and the German value next to this
  // one is left alone.
  EXPECT_EQ(Node("site.topics.topic.data.items.item.shopinfo.subitems_defs.subitem_def")->GetAttr("name"), "Petit");
  EXPECT_EQ(Node("site.topics.topic.data.items.item.shopinfo.subitems_defs.subitem_def")->GetAttr("name-de"), "Klein");
  EXPECT_EQ(Brickval()->ReadString("form.formfields.formfield.list"), "Un\r\nDeux");
  // A list of choices is matched and replaced as one text, line break included, not line by line.
  EXPECT_EQ(Node("site.iserv.polls.poll")->ReadString("choices"), "Oui\r\nNon");
  EXPECT_EQ(FAlts.value("Med00001"), "Une pomme rouge");
  // The media library keeps its own changed flag, apart from that of the site.
  EXPECT_TRUE(FSite->MediaLib()->Modified());
  // Keys the site does not have are not made.
  EXPECT_EQ(Brickval()->FindTag("form.submitbtntitle"), nullptr);
  EXPECT_EQ(Node("site.shopcart.organization.contact"), nullptr);
}

// A catalogue from a translator's tool: no header, a translation still marked fuzzy, and an
// entry that belongs to a context. Only the plain, settled translation is taken.
TEST_F(TextExchangeTest, PoImportTakesOnlySettledPlainTranslations) {
  const QString file = WriteFile("tool.po",
                                 "msgid \"Welcome\"\nmsgstr \"Bienvenue\"\n\n"
                                 "#, fuzzy\nmsgid \"Small\"\nmsgstr \"Petit\"\n\n"
                                 "msgctxt \"button\"\nmsgid \"Intro\"\nmsgstr \"Entr\u00e9e\"\n");
  FSite->RW2POFile(file, true);
  EXPECT_EQ(Node("site.themedata.logo.slogan")->AsString(), "Bienvenue");
  EXPECT_EQ(Node("site.topics.topic.data.items.item.shopinfo.subitems_defs.subitem_def")->GetAttr("name"), "Small");
  EXPECT_EQ(Brickval()->ReadString("title"), "Intro");
}

TEST_F(TextExchangeTest, PoRoundTripThroughGettextTools) {
  const QString file = PathOf("site.po");
  FSite->RW2POFile(file, false);
  zvtest::NeedPeer("msgcat");
  // A translator's tool rewrites the file; filling every msgstr with a marked copy turns all
  // exported texts and nothing else.
  const QString catted = PathOf("catted.po");
  QString out;
  ASSERT_EQ(zvtest::RunTool("msgcat", {"-o", catted, file}, &out), 0) << out.toStdString();
  TPOFile po;
  LoadPOFile(catted, po, false);
  // The prefix shows which texts went through the catalogue. The header is not among the loaded
  // entries, so it gets no mark.
  for (POEntry& e : po) e.translated_string = "FR:" + e.untranslated_string;
  ASSERT_TRUE(SavePOFile(catted, po, false));
  // Running msgcat again over the file just saved shows that gettext can also read what SavePOFile
  // writes, not only the first export.
  ASSERT_EQ(zvtest::RunTool("msgcat", {"-o", catted, catted}, &out), 0) << out.toStdString();
  FSite->RW2POFile(catted, true);
  EXPECT_EQ(Node("site.themedata.footer_fat.sections.section1.text")->ReadString(""),
            "FR:<p>Footer <b>bold</b> &amp; more</p>");
  // The line break has survived the export, two passes through msgcat and the import.
  EXPECT_EQ(Node("site.shopcart.organization.address")->ReadString(""), "FR:1 Main Street\r\nSpringfield");
  EXPECT_EQ(FAlts.value("Med00001"), "FR:A red apple");
  // The product name and the placeholder were never exported, so they come back without the mark.
  EXPECT_EQ(Node("site.shopcart.organization.name")->AsString(), "Zarvo");
  EXPECT_EQ(Brickval()->ReadString("text"), "<b>%ZV-DATE%</b>");
}

TEST_F(TextExchangeTest, PageAddressesComeFromThePageNamer) {
  // The namer is called while the site is in publish mode. A null item stands for the page itself,
  // otherwise the name is asked for an item on that page.
  SetSitePageFileNameFunc([](TZvSite& site, TZvTopic* topic, TXMLTag* item) -> QString {
    EXPECT_TRUE(site.FGP_Publish);
    return topic->GetTopicUID() + "-" + (item ? item->GetAttr("uid") : QString("page")) + ".php";
  });
  const QString file = PathOf("site.po");
  FSite->RW2POFile(file, false);
  // The namer is set globally, so it is taken out right after the export and cannot reach later
  // tests.
  SetSitePageFileNameFunc({});
  TPOFile po;
  LoadPOFile(file, po, false);
  // "Small" belongs to an item, so its address joins the topic uid and the item uid. "Home" below
  // comes with no item and ends in "-page.php".
  EXPECT_EQ(Find(po, "Small")->extracted_comments,
            "https://www.zarvo.com/en/Tpc00001-0123456789abcdef0123456789abcdef.php");
  EXPECT_EQ(Find(po, "Home")->extracted_comments, "https://www.zarvo.com/en/Tpc00001-page.php");
  EXPECT_EQ(Find(po, "Your e-mail")->extracted_comments, "");
}

TEST_F(TextExchangeTest, PoFileErrorsReachTheCaller) {
  FSite->SetMode("preview");
  // The folder does not exist, so the catalogue cannot be written. The exception must still leave
  // the design mode on and the wait cursor taken back, which the next two checks cover.
  EXPECT_THROW(FSite->RW2POFile(PathOf("missing/folder/site.po"), false), EDVFileError);
  EXPECT_TRUE(FSite->FGP_Design);
  EXPECT_EQ(HeadlessAppServices().WaitCursorDepth(), 0);
  // A catalogue that is not there translates nothing, and the site is still marked.
  FSite->RW2POFile(PathOf("none.po"), true);
  EXPECT_EQ(Node("site.themedata.logo.slogan")->AsString(), "Welcome");
  EXPECT_TRUE(FSite->GetModified());
}

} // namespace test_uzvSiteTextExchange
