/*
 * Checks the metadata of single items, such as keywords, social media picture, head code, file
 * names and default texts, along with the site's author list and its search for custom form
 * scripts. Most tests open a site made of short XML snippets and follow one value through its
 * fallbacks: the item's own element, then the topic's value or a text taken from the content. The
 * language suffix and the publish or design mode of the site change several of these answers, so
 * the tests switch them midway.
 */
#include "sDVUtils.h"
#include "uzvItemMeta.h"
#include "uzvSiteAuthors.h"
#include "zvTopicTestSupport.h"

namespace test_uzvItemMeta {

using zvtest::TopicTest;

QString TopicXml(const QString& uid, const QString& type, const QString& general, const QString& items) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general><data><items>%4</items></data></topic>)")
      .arg(type, uid, general, items);
}
// The uid is one letter repeated 32 times, so Item(1) is all "b". With n from 0 to 5 it remains a
// valid hex text.
QString Item(int n, const QString& brickvals, const QString& extra = QString()) {
  return QString(R"(<item uid = "%1"><brickvals>%2</brickvals>%3</item>)").arg(QString(32, QChar('a' + n)), brickvals, extra);
}

// Knows two media, "known" and the "new1" it hands out for each added file. Any other uid gets an
// empty path, which marks it as not being a medium.
class PictureLib : public TZvPlainSiteMediaLib {
public:
  QString AddMedia(const QString&, const QString&, const QString&, const QString&, const QString&, int) override {
    return "new1";
  }
  QString GetMediaFullPath(const QString& uid, int szMin, bool, bool) const override {
    return uid == "known" || uid == "new1" ? QString("/lib/%1/%2.jpg").arg(szMin).arg(uid) : QString();
  }
};

class ItemMetaTest : public TopicTest {
protected:
  std::unique_ptr<TZvSite> FSite;
  void TearDown() override {
    // The site has to go before the base class cleans up; as a member it would otherwise outlive
    // TearDown.
    FSite.reset();
    SetSiteMediaLibFactory({});
    TopicTest::TearDown();
  }
};

TEST_F(ItemMetaTest, ItemValuesFallBackToTheTopic) {
  FSite = OpenSiteWithTopics(TopicXml("cat00001", "catalogue",
                                      "<meta><tags used = \"yes\"><keywords>topic kw</keywords>"
                                      "<aikeywords>ai</aikeywords><aidescription>aid</aidescription></tags>"
                                      "<og><used>0</used></og></meta>",
                                      Item(1, "") + Item(2, "")));
  TZvTopic* cat = FSite->TopicList()->Topic(0);
  TXMLTag* item = cat->Item_GetAllItems()[0];
  EXPECT_EQ(cat->Item_GetKeywords(item), "topic kw");
  EXPECT_TRUE(cat->Item_GetUseKeywords(item));
  EXPECT_FALSE(cat->Item_GetUseOGMeta(item));
  EXPECT_EQ(cat->Item_GetAIKeywords(item), "ai");
  EXPECT_EQ(cat->Item_GetAIDescription(item), "aid");
  // The default is a keyword meaning the first picture. The item has none, so the path stays
  // empty.
  EXPECT_EQ(cat->Item_GetOGImg(item), "firstimg");
  EXPECT_EQ(cat->Item_GetOGImgPath(item), "");

  FSite->SetModified(false);
  cat->Item_SetKeywords(item, "");
  EXPECT_EQ(cat->Item_GetKeywords(item), ""); // a present element wins over the topic's value
  EXPECT_TRUE(FSite->GetModified());
  // Switching keywords off affects the output for this item. Without an item the topic's keywords
  // are returned as before.
  cat->Item_SetUseKeywords(item, false);
  EXPECT_EQ(cat->GetMetaKeywords(item), "");
  EXPECT_EQ(cat->GetMetaKeywords(nullptr), "topic kw");
  cat->Item_SetUseOGMeta(item, true);
  EXPECT_TRUE(cat->Item_GetUseOGMeta(item));

  FSite->SetModified(false);
  // The item has no value of its own yet. Writing what it already inherits does not count as a
  // change, so the flag stays clear.
  cat->Item_SetAIKeywords(item, "ai");
  cat->Item_SetAIDescription(item, "aid");
  EXPECT_FALSE(FSite->GetModified());
  // Line breaks become commas, because keywords are stored as one comma-separated text.
  cat->Item_SetAIKeywords(item, "x\r\ny");
  EXPECT_EQ(item->ReadString("itemmeta.tags.aikeywords"), "x,y");
  EXPECT_TRUE(FSite->GetModified());

  // The other item still reads the topic's values.
  EXPECT_EQ(cat->Item_GetKeywords(cat->Item_GetAllItems()[1]), "topic kw");
}

TEST_F(ItemMetaTest, OpenGraphPicture) {
  SetSiteMediaLibFactory([](TZvSite&, const QString&, const QString&) { return std::make_unique<PictureLib>(); });
  FSite = OpenSiteWithTopics(TopicXml("cat00001", "catalogue", "", Item(1, "")));
  TZvTopic* cat = FSite->TopicList()->Topic(0);
  TXMLTag* item = cat->Item_GetAllItems()[0];
  // A keyword such as this is stored as it stands and has no file path.
  cat->Item_SetOGImg(item, "favicon");
  EXPECT_EQ(cat->Item_GetOGImg(item), "favicon");
  EXPECT_EQ(cat->Item_GetOGImgPath(item), "");

  const QString file = PathOf("og.jpg");
  QFile f(file);
  // The setter is given a real file, which it passes to the library; what gets stored is the
  // returned uid and not the path.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  cat->Item_SetOGImg(item, file);
  EXPECT_EQ(cat->Item_GetOGImg(item), "new1");
  EXPECT_EQ(cat->Item_GetOGImgPath(item), "/lib/1600/new1.jpg");
  cat->Item_SetOGImg(item, "known"); // a known medium passed as a value stores the empty text
  EXPECT_EQ(cat->Item_GetOGImg(item), "");

  // The topic's own setter keeps such a value.
  cat->SetOGImg("known");
  EXPECT_EQ(cat->GetOGImg(), "known");
  EXPECT_EQ(cat->GetOGImgPath(), "/lib/1600/known.jpg");
}

TEST_F(ItemMetaTest, CustomHeadMarker) {
  FSite = OpenSiteWithTopics(TopicXml("cat00001", "catalogue", "", Item(1, "") + Item(2, "")));
  TZvTopic* cat = FSite->TopicList()->Topic(0);
  TXMLTag* item = cat->Item_GetAllItems()[0];
  TXMLTag* bare = cat->Item_GetAllItems()[1];
  cat->Item_SetCustomHEAD(item, "<meta name=\"x\">");
  // The marker is added in publish mode only. At this point the parent's head code is still in
  // use, so the text comes back unchanged.
  FSite->SetMode("publish");
  EXPECT_EQ(cat->Item_GetCustomHEAD(item), "<meta name=\"x\">");
  cat->SetUseParentCustomHead(false);
  EXPECT_EQ(cat->Item_GetCustomHEAD(item), "<meta name=\"x\"><noparentcustomhead>");
  // An item without head code of its own still gets the marker, so the setting reaches it too.
  EXPECT_EQ(cat->Item_GetCustomHEAD(bare), "<noparentcustomhead>");
  cat->Item_SetCustomHEAD(item, "a<noparentcustomhead>");
  // A text that already carries the marker does not get a second one.
  EXPECT_EQ(cat->Item_GetCustomHEAD(item), "a<noparentcustomhead>");
  FSite->SetMode("design");
  EXPECT_EQ(cat->Item_GetCustomHEAD(bare), "");
}

TEST_F(ItemMetaTest, MetaValuesAndSubLanguageFileNames) {
  FSite = OpenSiteWithTopics(TopicXml("cat00001", "catalogue", "",
                                      Item(1, "", "<itemmeta><filename>photo.html</filename><description>D</description></itemmeta>") +
                                          Item(2, "", "<itemmeta><filename>a.html</filename><filename-de>b.html</filename-de></itemmeta>")));
  TZvTopic* cat = FSite->TopicList()->Topic(0);
  TXMLTag* i1 = cat->Item_GetAllItems()[0];
  TXMLTag* i2 = cat->Item_GetAllItems()[1];
  EXPECT_EQ(cat->Item_GetMeta(nullptr, "filename", "def"), "def");
  EXPECT_EQ(cat->Item_GetMeta(i1, "filename", ""), "photo.html");
  EXPECT_EQ(cat->Item_GetMeta(i1, "missing", "def"), "def");
  FSite->FML_LangISO639Ext = "-de";
  // No German name is stored, so one is built by putting the suffix before the extension:
  // photo.html becomes photo-de.html. The second item has its own German name, which is used
  // without a suffix.
  EXPECT_EQ(cat->Item_GetMeta(i1, "filename", ""), "photo-de.html");
  EXPECT_EQ(cat->Item_GetMeta(i2, "filename", ""), "b.html");
  // Other values fall back to the main language text unchanged; the suffix is added to file names.
  EXPECT_EQ(cat->Item_GetMeta(i1, "description", ""), "D");
  cat->Item_SetMeta(i1, "description", "Beschreibung");
  EXPECT_EQ(i1->ReadString("itemmeta.description-de"), "Beschreibung");
  EXPECT_EQ(cat->Item_GetMeta(i1, "description", ""), "Beschreibung");
  // The language comes from the current site. Without one the main language is read, although the
  // German text is still stored.
  AppServices().SetCurrentSite(nullptr);
  EXPECT_EQ(cat->Item_GetMeta(i1, "description", ""), "D");
}

TEST_F(ItemMetaTest, DefaultTitleAndDescription) {
  FSite = OpenSiteWithTopics(
      TopicXml("page0001", "page", "",
               Item(1, R"(<brickval uid = "a"><title>No picture</title></brickval>)"
                       R"(<brickval uid = "b"><title>Pic</title><picture used = "yes"><piclist><pic/></piclist></picture></brickval>)",
                    "<itemmeta><description>Lorem ipsum dolor sit amet</description></itemmeta>")) +
      TopicXml("cat00001", "catalogue", "",
               Item(2, "", "<shopinfo><summary>&lt;p&gt;Great&lt;/p&gt;</summary></shopinfo>") +
                   Item(3, "", "<shopinfo><summary>Lorem ipsum dolor sit</summary></shopinfo>") +
                   Item(4, "", "<itemmeta><description>Own</description></itemmeta><shopinfo><summary>S</summary></shopinfo>")));
  TZvTopic* page = FSite->TopicList()->Topic(0);
  TZvTopic* cat = FSite->TopicList()->Topic(1);
  // Without a topic title, the paragraph with a picture supplies the default, even though a titled
  // one comes before it.
  EXPECT_EQ(page->Item_GetDefaultTitle(nullptr), "Pic");
  page->SetTopicTitle("Page title");
  EXPECT_EQ(page->Item_GetDefaultTitle(nullptr), "Page title");
  EXPECT_EQ(page->Item_GetDefaultTitle(page->Item_GetAllItems()[0]), "Pic");
  // Placeholder text starting with "Lorem ipsum" counts as no description, in the item's own
  // element as well as in a product summary.
  EXPECT_EQ(page->Item_GetDefaultDesc(page->Item_GetAllItems()[0]), ""); // sample text

  const TXMLTags products = cat->Item_GetAllItems();
  // The markup of the summary is removed; trimming keeps leftover white space out of the
  // comparison.
  EXPECT_EQ(TrimText(cat->Item_GetDefaultDesc(products[0])), "Great");
  EXPECT_EQ(cat->Item_GetDefaultDesc(products[1]), "");
  // The item's own description comes before the summary.
  EXPECT_EQ(cat->Item_GetDefaultDesc(products[2]), "Own");
  EXPECT_EQ(cat->Item_GetDefaultTitle(products[0]), "");
}

TEST_F(ItemMetaTest, SiteAuthors) {
  FSite = NewSite();
  TZvSite& s = *FSite;
  // An author without a name is not added.
  s.AddAuthor("", "x", "y");
  EXPECT_EQ(s.GetAuthorList(false), "");
  s.AddAuthor("Anna", "m1", "circle");
  s.AddAuthor("Bob", "", "square");
  // True returns the names alone, newest first.
  EXPECT_EQ(s.GetAuthorList(true), "Bob\r\nAnna\r\n");
  EXPECT_FALSE(s.AuthorExists("Ann"));
  EXPECT_TRUE(s.AuthorExists("Anna"));

  // Adding an existing name replaces the entry and moves it to the front, so Anna now comes before
  // Bob.
  s.AddAuthor("Anna", "m2", "round");
  EXPECT_EQ(s.GetAuthorList(false), QString("Anna¬m2¬round\r\nBob¬¬square\r\n"));
  // The stored text uses a token for each line break, one per author, so two authors give two.
  EXPECT_EQ(s.XMLData()->FindTag("site.general.authors")->AsString().count("{CRLF}"), 2);

  QString img = "keep", shape = "keep";
  // Names must match in full, and a failed lookup leaves both output texts as they were. A
  // successful one overwrites them, even with Bob's empty picture.
  EXPECT_FALSE(s.GetAuthorInfo("Ann", img, shape));
  EXPECT_EQ(img, "keep");
  EXPECT_TRUE(s.GetAuthorInfo("Bob", img, shape));
  EXPECT_EQ(img, "");
  EXPECT_EQ(shape, "square");

  s.SetModified(false);
  const QString before = s.GetAuthorList(false);
  s.DeleteAuthor("Carl");
  EXPECT_EQ(s.GetAuthorList(false), before);
  s.DeleteAuthor("Anna");
  EXPECT_EQ(s.GetAuthorList(true), "Bob\r\n");
  // Deleting an author does not set the flag, unlike the catalogue setting below.
  EXPECT_FALSE(s.GetModified());

  EXPECT_TRUE(s.GetDisplayCatalogReference());
  s.SetDisplayCatalogReference(false);
  EXPECT_FALSE(s.GetDisplayCatalogReference());
  EXPECT_TRUE(s.GetModified());
}

TEST_F(ItemMetaTest, CustomFormScripts) {
  FSite = OpenSiteWithTopics(
      TopicXml("page0001", "page", "",
               Item(1, R"(<brickval uid = "a"><form used = "no"><submit><action>custom</action></submit></form></brickval>)"
                       R"(<brickval uid = "b"><form used = "yes"><submit><action>mail</action></submit></form></brickval>)")));
  // The first form asks for the custom script but is switched off, and the second one sends mail,
  // so neither counts.
  EXPECT_FALSE(FSite->IsCustomForm2mailScriptUsed());
  TZvTopic* page = FSite->TopicList()->Topic(0);
  // Index 1 is the form that is switched on; changing its action is enough for the site to report
  // the script as used.
  page->Item_GetBrickVals(page->Item_GetAllItems()[0], ZvBrickPosAll)[1]->WriteString("form.submit.action", "custom");
  EXPECT_TRUE(FSite->IsCustomForm2mailScriptUsed());
}

} // namespace test_uzvItemMeta
