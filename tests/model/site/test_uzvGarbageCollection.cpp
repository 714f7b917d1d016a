/*
 * Checks what garbage collection keeps and what it throws away when a site is opened. The tests
 * write a site as XML text, open it with OpenXml(), which sets off a collection, and then compare
 * three things: the picture ids reported in FMedia.Used, the elements left in the XML and the
 * files left in the site's data folders. One test calls CollectGarbage() itself, to time it with
 * many products. The last test covers CollectMediaRefs(), which finds picture references inside
 * texts.
 */
#include <QtCore/QElapsedTimer>

#include "uzvTopic.h"
#include "zvSiteSaveTestSupport.h"
#include "zvCpuClock.h"

namespace test_uzvGarbageCollection {

using zvtest::SaveSiteTest;

namespace {

// The languages de and fr are declared so that elements such as text-de or c3r0-fr belong to a
// language of the site. What is passed as siteLevel lands beside the topics, directly under site,
// where favicons, theme data and terms are kept.
QString SiteXml(const QString& topics, const QString& siteLevel = QString()) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<site><general><zvversion>14.3.0.1</zvversion></general>"
             "<multilingual><enabled>1</enabled><languages><de/><fr/></languages></multilingual>"
             "<topics>") +
         topics + QStringLiteral("</topics>") + siteLevel + QStringLiteral("</site>");
}

// A page topic with one item holding the given paragraphs.
QString Page(const QString& brickvals, const QString& general = QString(), const QString& type = "page") {
  // The topic's uid comes from a hash of its contents, cut to 0 to 99999, so that pages with
  // different contents normally differ in uid. All four places are filled by one arg() call, in a
  // single pass: a percent sign with a digit inside the given XML is left as it is, which chained
  // calls would not ensure.
  return QStringLiteral("<topic type=\"%1\" uid=\"T%2\"><general><index>0</index>%3</general><data><items>"
                        "<item uid=\"0123456789abcdef0123456789abcdef\"><brickvals>%4</brickvals></item>"
                        "</items></data></topic>")
      .arg(type, QString::number(qHash(brickvals + general) % 100000), general, brickvals);
}

// The uid is the same for each brick, so a page made of several of them repeats it.
QString Brick(const QString& content) { return QStringLiteral("<brickval uid=\"b1\">") + content + QStringLiteral("</brickval>"); }

// One site per case: topics and site level XML go in, and the two lists say which ids must and
// must not be reported as used. Either XML part may be empty.
struct RefCase {
  const char* Kind;
  QString Topics;
  QString SiteLevel;
  // An id missing from the used set is one whose picture the collection doesn't protect, so a new
  // kind of reference in the model needs an entry here.
  QStringList Kept;
  // Near misses: a reference without quotes, a table cell beyond the table's size, an object not
  // in use, and words that stand where an id could be, such as "firstimg", "favicon" or the icon
  // class "fa fa-star".
  QStringList NotKept;
};

// Each reference kind keeps its picture; what is not a reference keeps none.
TEST_F(SaveSiteTest, EveryReferenceKindKeepsItsPicture) {
  // In the table case the number after c counts rows and the one after r columns, whatever the
  // letters suggest: with 5 rows and 2 columns c4r1 is the last cell and is kept, while c5r1 lies
  // outside and is not. The topic's type matters as well: a description counts for an album but
  // not for a page, and the title of a mega menu or an external topic doesn't count, though a
  // page's does.
  const QList<RefCase> cases = {
      {"picture list, per-language uid and link",
       Page(Brick("<picture used=\"yes\"><piclist><pic><muid>P1</muid><muid-de>P1DE</muid-de>"
                  "<link>&lt;a href=\"MEDIA_UID_PL1\"&gt;x&lt;/a&gt;</link></pic>"
                  "<pic><muid>P2</muid></pic></piclist><badge_muid>BADGE</badge_muid></picture>")),
       {}, {"P1", "P1DE", "PL1", "P2", "BADGE"}, {}},
      {"table cells in every language",
       Page(Brick("<table used=\"yes\"><cols>2</cols><rows>5</rows><cells>"
                  "<c4r1>&lt;img src=\"MEDIA_UID_CELL41\"&gt;</c4r1>"
                  "<c3r0-fr>&lt;img src='MEDIA_UID_CELLFR'&gt;</c3r0-fr>"
                  "<c5r1>&lt;img src=\"MEDIA_UID_OUTSIDE\"&gt;</c5r1></cells>"
                  "<caption>\"MEDIA_UID_CAP\"</caption><legend-de>'MEDIA_UID_LEGDE'</legend-de></table>")),
       {}, {"CELL41", "CELLFR", "CAP", "LEGDE"}, {"OUTSIDE"}},
      {"paragraph texts and backgrounds",
       Page(Brick("<title>&lt;img src=\"MEDIA_UID_TTL\"&gt;</title><text-de>&lt;img src=\"MEDIA_UID_TXTDE\"&gt;"
                  "&lt;img src=MEDIA_UID_NOQUOTE&gt;</text-de>"
                  "<design><bkg><muid>BKG</muid><muid_mp4>BKGMP4</muid_mp4></bkg></design>")),
       {}, {"TTL", "TXTDE", "BKG", "BKGMP4"}, {"NOQUOTE"}},
      {"video and audio when used",
       Page(Brick("<video used=\"yes\"><muid_poster>VP</muid_poster><muid_mp4>VM</muid_mp4><muid_webm>VW</muid_webm>"
                  "<muid_ogv>VO</muid_ogv></video><audio used=\"no\"><muid_mp3>AOFF</muid_mp3></audio>")),
       {}, {"VP", "VM", "VW", "VO"}, {"AOFF"}},
      {"cards, timelines, ratings, key figures and price plans",
       Page(Brick("<vcard used=\"yes\"><vcards><vcard><img><muid>VC</muid></img><link>'MEDIA_UID_VCL'</link></vcard></vcards></vcard>"
                  "<timeline used=\"yes\"><timelines><timeline><img><muid>TL</muid></img></timeline></timelines></timeline>"
                  "<ratings used=\"yes\"><ratings><rating><img><muid>RT</muid></img></rating></ratings></ratings>"
                  "<keyfigurebars used=\"yes\"><design>icon</design><keyfigures><keyfigure><icon>KF</icon></keyfigure>"
                  "<keyfigure><icon>fa fa-star</icon></keyfigure></keyfigures></keyfigurebars>"
                  "<planprice used=\"yes\"><planprices><planprice><link-de>\"MEDIA_UID_PP\"</link-de></planprice></planprices></planprice>"
                  "<timeline used=\"no\"><timelines><timeline><img><muid>TLOFF</muid></img></timeline></timelines></timeline>")),
       {}, {"VC", "VCL", "TL", "RT", "KF", "PP"}, {"fa fa-star"}},
      {"topic texts, author and Open Graph pictures",
       Page(QString(), "<title>\"MEDIA_UID_TOPT\"</title><summary-de>\"MEDIA_UID_TOPS\"</summary-de>"
                       "<description>\"MEDIA_UID_DESCPAGE\"</description>"
                       "<meta><og><img>OG</img><img-de>firstimg</img-de><img-fr>favicon</img-fr></og>"
                       "<author><img><muid>AUTH</muid></img></author></meta>"),
       {}, {"TOPT", "TOPS", "OG", "AUTH"}, {"DESCPAGE", "firstimg", "favicon"}},
      {"album description and mega menu picture",
       Page(QString(), "<description>\"MEDIA_UID_DESCALB\"</description>", "album") +
           "<topic type=\"megamenu\"><megamenu><intro><picuid>MEGA</picuid></intro></megamenu>"
           "<general><title>\"MEDIA_UID_MEGATITLE\"</title></general></topic>"
           "<topic type=\"external\"><general><title>\"MEDIA_UID_EXT\"</title></general></topic>",
       {}, {"DESCALB", "MEGA"}, {"MEGATITLE", "EXT"}},
      {"site pictures: favicons, share links, pop-up, terms and footers",
       QString(),
       "<favicon_muid>FAV</favicon_muid><faviconex_muid>FAVEX</faviconex_muid>"
       "<themedata><sharebox><customlinks><customlink><img>SHARE</img></customlink></customlinks></sharebox>"
       "<footer_fat><sections><section6><text-de>\"MEDIA_UID_FOOT6\"</text-de></section6></sections></footer_fat>"
       "<footer_small><sections><section3><text>\"MEDIA_UID_SMALL3\"</text></section3></sections></footer_small></themedata>"
       "<iserv><mailinglist><popup><img><muid>POPUP</muid></img></popup></mailinglist></iserv>"
       "<tos><text>\"MEDIA_UID_TOS\"</text></tos>",
       {"FAV", "FAVEX", "SHARE", "FOOT6", "SMALL3", "POPUP", "TOS"}, {}},
  };
  int n = 0;
  for (const RefCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    // Reset for each site, so that an id reported for an earlier case can't satisfy this one, and
    // so that the number of collections below starts from 0.
    FMedia = {};
    // Each case is opened under a name of its own, gc1, gc2 and so on, which keeps their files
    // apart. Nothing but the opening is needed to start the collection.
    auto site = OpenXml(QStringLiteral("gc%1").arg(++n), SiteXml(c.Topics, c.SiteLevel));
    // Stops here if the collection didn't run exactly once: without a run, the NotKept checks
    // would pass on an empty set.
    ASSERT_EQ(FMedia.Collections, 1);
    for (const QString& uid : c.Kept) EXPECT_TRUE(FMedia.Used.contains(uid)) << uid.toStdString();
    for (const QString& uid : c.NotKept) EXPECT_FALSE(FMedia.Used.contains(uid)) << uid.toStdString();
  }
}

// A picture, video or audio that isn't in use is removed from its paragraph with all its contents.
// The audio here has no used attribute at all, which counts the same as "no".
TEST_F(SaveSiteTest, ObjectsSwitchedOffLoseTheirElements) {
  auto site = OpenXml("gcoff", SiteXml(Page(Brick("<video used=\"no\"><muid_mp4>V</muid_mp4></video>"
                                                  "<audio><muid_mp3>A</muid_mp3></audio>"
                                                  "<picture used=\"no\"><piclist><pic><muid>P</muid></pic></piclist></picture>"
                                                  "<table used=\"no\"><cols>1</cols></table>"))));
  const TXMLTag* bv = site->XMLData()->FindTag("site.topics.topic.data.items.item.brickvals.brickval");
  // Without the paragraph the checks below would use a null pointer.
  ASSERT_TRUE(bv);
  EXPECT_FALSE(bv->FindTag("video"));
  EXPECT_FALSE(bv->FindTag("audio"));
  EXPECT_FALSE(bv->FindTag("picture"));
  // A table is the exception: it stays in the XML even when switched off.
  EXPECT_TRUE(bv->FindTag("table"));
  // None of V, A and P may be reported. Otherwise their pictures would be kept for elements that
  // no longer exist.
  EXPECT_TRUE(FMedia.Used.isEmpty()) << FMedia.Used.join(',').toStdString();
}

// Files and products are matched in both directions: a file that no file product offers is deleted
// from the folder, and a product whose file isn't there, or which isn't a file product, loses its
// dlfile element.
TEST_F(SaveSiteTest, DownloadsStayOnlyWhileAFileProductOffersThem) {
  const QString dir = PathOf("sites/gcdl/Data/_downloads/");
  QDir().mkpath(dir);
  // Five empty files; only the first two will find a product. They must exist before the site is
  // opened, as the opening already cleans the folder.
  for (const char* f : {"Manual.pdf", "Guide.pdf", "product.pdf", "orphan.zip", "missing-product.zip"})
    QFile(dir + f).open(QIODevice::WriteOnly);
  // Items a and b are proper offers. Item c names an existing file but has no ptype of "file", and
  // item d is a file product whose file doesn't exist.
  const QString topics =
      "<topic type=\"catalogue\"><general><index>0</index></general><data><items>"
      "<item uid=\"a\"><shopinfo><ptype>file</ptype><dlfile><dst>Manual.pdf</dst></dlfile>"
      "<summary>\"MEDIA_UID_SUM\"</summary></shopinfo></item>"
      // Stored on another system in another letter case.
      "<item uid=\"b\"><shopinfo><ptype>file</ptype><dlfile><dst>guide.PDF</dst></dlfile></shopinfo></item>"
      "<item uid=\"c\"><shopinfo><dlfile><dst>product.pdf</dst></dlfile></shopinfo></item>"
      "<item uid=\"d\"><shopinfo><ptype>file</ptype><dlfile><dst>gone.pdf</dst></dlfile></shopinfo></item>"
      "</items></data></topic>";
  auto site = OpenXml("gcdl", SiteXml(topics));
  EXPECT_TRUE(QFileInfo::exists(dir + "Manual.pdf"));
  // Offered as "guide.PDF" but kept on disk as "Guide.pdf": the comparison ignores letter case and
  // leaves the file's own name alone.
  EXPECT_TRUE(QFileInfo::exists(dir + "Guide.pdf"));
  // Named by item c, but that one is no file product, so the name alone doesn't hold the file.
  EXPECT_FALSE(QFileInfo::exists(dir + "product.pdf"));
  EXPECT_FALSE(QFileInfo::exists(dir + "orphan.zip"));
  EXPECT_FALSE(QFileInfo::exists(dir + "missing-product.zip"));
  // Summaries of shop items are searched for picture references as well.
  EXPECT_TRUE(FMedia.Used.contains("SUM"));
  const TXMLTags items = site->XMLData()->FindTag("site.topics.topic.data.items")->Children();
  ASSERT_EQ(items.size(), 4);
  EXPECT_TRUE(items[0]->FindTag("shopinfo.dlfile"));
  EXPECT_TRUE(items[1]->FindTag("shopinfo.dlfile"));
  // Items c and d remain in the catalogue, hence the count of 4 above; only their download is
  // taken away, for c because of its type and for d because the file is missing.
  EXPECT_FALSE(items[2]->FindTag("shopinfo.dlfile"));
  EXPECT_FALSE(items[3]->FindTag("shopinfo.dlfile"));
}

// Matching products with download files takes time in proportion to their number.
TEST_F(SaveSiteTest, DownloadsOfManyProductsAreMatchedQuickly) {
  // Opened with an empty catalogue on purpose. The products are added to the tree afterwards, so
  // the collection at opening neither sees them nor looks for their files.
  auto site = OpenXml("gcmany", SiteXml("<topic type=\"catalogue\" uid=\"Tcat\"><general><index>0</index></general>"
                                        "<data><items/></data></topic>"));
  TXMLTag* items = site->TopicList()->Topic(0)->XMLData()->FindTag("data.items", true);
  items->Clear();
  const int n = 20000;
  QStringList downloads;
  // The number is padded to five digits, giving file00000.pdf up to file19999.pdf.
  for (int i = 0; i < n; ++i) downloads << QStringLiteral("file%1.pdf").arg(i, 5, 10, QLatin1Char('0'));
  downloads << "orphan-a.zip" << "orphan-b.zip";
  // Products in the reverse order, the names stored in another letter case.
  for (int i = n - 1; i >= 0; --i) {
    // The first product added wants the last file of the list, and so on down. A search through
    // the list for each product would thus be at its slowest: even with found names removed, 20000
    // + 19999 + ... + 1 is about 200 million comparisons, each without regard to letter case.
    TXMLTag* shop = items->AddChild("item")->FindTag("shopinfo", true);
    shop->WriteString("ptype", "file");
    shop->WriteString("dlfile.dst", QStringLiteral("FILE%1.PDF").arg(i, 5, 10, QLatin1Char('0')));
  }
  QSet<QString> used;
  zvtest::TCpuClock timer;
  // The list goes in with all files found and comes back holding only those that no product has
  // claimed, which are the ones to delete.
  site->CollectGarbage(used, downloads);
  EXPECT_LT(timer.elapsed(), 3000);
  EXPECT_EQ(downloads, (QStringList{"orphan-a.zip", "orphan-b.zip"}));
  EXPECT_EQ(items->FindTags("item").size(), n);
  // The download of the first product must survive; a quick run that simply matched nothing would
  // fail here and in the check of the list.
  EXPECT_TRUE(items->Children().first()->FindTag("shopinfo.dlfile"));
}

// A large site's topics are walked on several threads: what the walk changes is changed as a
// walk in the topics' order would, whichever part of them a thread takes.
TEST_F(SaveSiteTest, ALargeSiteWalkedInPartsChangesItInTheTopicsOrder) {
  // One file only, while two products further down ask for it, so that the result shows which of
  // them was served first.
  const QString dir = PathOf("sites/gcparts/Data/_downloads/");
  QDir().mkpath(dir);
  QFile(dir + "Guide.pdf").open(QIODevice::WriteOnly);
  // The arg() calls are chained here, so the item's XML goes in last; put in earlier, a percent
  // sign with a digit in it would be taken for a place to fill. The place %2 occurs twice and both
  // get the number.
  const auto topic = [](int i, const QString& type, const QString& item) {
    return QStringLiteral("<topic type=\"%1\" uid=\"U%2\"><general><index>%2</index></general><data><items>%3</items>"
                          "</data></topic>")
        .arg(type).arg(i).arg(item);
  };
  // Each page refers to a picture named after its own number, M0, M1 and so on, which shows for
  // every page whether its part of the walk reported what it found.
  const auto page = [&](int i, const QString& brick) {
    return topic(i, "page", QStringLiteral("<item uid=\"I%1\"><brickvals><brickval uid=\"b\"><title>\"MEDIA_UID_M%1\""
                                           "</title>%2</brickval></brickvals></item>").arg(i).arg(brick));
  };
  // A file product without any picture reference.
  const auto offer = [&](int i, const QString& file) {
    return topic(i, "catalogue", QStringLiteral("<item uid=\"I%1\"><shopinfo><ptype>file</ptype><dlfile><dst>%2</dst>"
                                                "</dlfile></shopinfo><brickvals/></item>").arg(i).arg(file));
  };
  QString topics;
  // The special topics lie far apart, so that a split of the 1000 topics is likely to give them to
  // different threads: ribbons at 10, 900 and 950, products at 200 and 800, an unused video at 600
  // and an item without brickvals at 999.
  for (int i = 0; i < 1000; ++i) {
    if (i == 200) topics += offer(i, "GUIDE.pdf");
    else if (i == 800) topics += offer(i, "guide.PDF");
    else if (i == 10 || i == 900 || i == 950)
      topics += page(i, QStringLiteral("<picture used=\"yes\"><piclist/><ribbon_text>R</ribbon_text>"
                                       "<ribbon_color>%1</ribbon_color></picture>").arg(i == 10 ? "#222222" : i == 900 ? "#111111" : "#222222"));
    else if (i == 600) topics += page(i, "<video used=\"no\"><muid_mp4>V</muid_mp4></video>");
    else if (i == 999) topics += topic(i, "page", "<item uid=\"I999\"/>");
    else topics += page(i, QString());
  }
  auto site = OpenXml("gcparts", SiteXml(topics));
  ASSERT_EQ(site->TopicList()->Count(), 1000);
  // Topics 200, 800 and 999 are left out because they have no title with a picture reference.
  for (int i = 0; i < 999; ++i)
    if (i != 200 && i != 800) {
      EXPECT_TRUE(FMedia.Used.contains(QStringLiteral("M%1").arg(i))) << i;
    }
  EXPECT_FALSE(FMedia.Used.contains("V"));
  // The order is that of first appearance: topic 10 brings #222222, topic 900 adds #111111, and
  // topic 950 repeats the first and adds nothing. Sorted colours, or parts joined in the order in
  // which threads finish, could give them the other way round.
  EXPECT_EQ(site->XMLData()->ReadString("site.general.ribbon.colors"), "#222222;#111111");
  const auto bv = [&](int i) { return site->TopicList()->Topic(i)->XMLData()->FindTag("data.items.item.brickvals"); };
  EXPECT_FALSE(bv(600)->FindTag("brickval.video"));
  EXPECT_TRUE(bv(999)) << "a missing element is added as before";
  // The first product in the topics' order takes the file; the later one, whose name matches
  // only without regard to case, loses its download.
  const auto dlfile = [&](int i) { return site->TopicList()->Topic(i)->XMLData()->FindTag("data.items.item.shopinfo.dlfile"); };
  EXPECT_TRUE(dlfile(200));
  EXPECT_FALSE(dlfile(800));
  EXPECT_TRUE(QFileInfo::exists(dir + "Guide.pdf"));
}

// Covers two side effects of the collection: a file logo.png in the cart's folder is removed when
// the site's XML says nothing of a logo, and the ribbon colours in use are gathered into one
// setting. The second file shows that the folder isn't simply emptied.
TEST_F(SaveSiteTest, OrderLogoAndRibbonColours) {
  const QString dir = PathOf("sites/gclogo/Data/_shopcart/");
  QDir().mkpath(dir);
  QFile(dir + "logo.png").open(QIODevice::WriteOnly);
  QFile(dir + "keep.png").open(QIODevice::WriteOnly);
  // Of the four ribbons the third repeats the colour of the first, and the last has a colour but
  // no text, so it isn't shown and its #0000FF must not be gathered.
  auto site = OpenXml("gclogo", SiteXml(Page(Brick("<picture used=\"yes\"><piclist><pic><muid>P</muid></pic></piclist>"
                                                   "<ribbon_text>New</ribbon_text><ribbon_color>#FF0000</ribbon_color></picture>") +
                                             Brick("<picture used=\"yes\"><piclist/><ribbon_text>Sale</ribbon_text>"
                                                   "<ribbon_color>#00FF00</ribbon_color></picture>") +
                                             Brick("<picture used=\"yes\"><piclist/><ribbon_text>Old</ribbon_text>"
                                                   "<ribbon_color>#FF0000</ribbon_color></picture>") +
                                             Brick("<picture used=\"yes\"><piclist/><ribbon_color>#0000FF</ribbon_color></picture>"))));
  EXPECT_FALSE(QFileInfo::exists(dir + "logo.png"));
  EXPECT_TRUE(QFileInfo::exists(dir + "keep.png"));
  EXPECT_EQ(site->XMLData()->ReadString("site.general.ribbon.colors"), "#FF0000;#00FF00");
}

// A reference is the marker MEDIA_UID_ directly after a quote, and the id runs up to the next
// quote of the same kind.
TEST(MediaRefs, QuotedReferencesOnly) {
  struct Case {
    const char* Text;
    QStringList Uids;
  };
  // An unquoted marker within the text and an empty id are skipped and the search goes on, giving
  // y and z. It ends without a result when the text begins with the marker or when the closing
  // quote is missing, even if a proper reference follows. In the sixth text the double quote
  // belongs to the id, as the reference was opened with a single one.
  const Case cases[] = {
      {"<img src=\"MEDIA_UID_a1\"><img src='MEDIA_UID_b2'>", {"a1", "b2"}},
      {"<img src=MEDIA_UID_x> <img src=\"MEDIA_UID_y\">", {"y"}},
      {"\"MEDIA_UID_\" \"MEDIA_UID_z\"", {"z"}},
      {"MEDIA_UID_start \"MEDIA_UID_after\"", {}},
      {"\"MEDIA_UID_open and 'MEDIA_UID_q'", {}},
      {"'MEDIA_UID_with\"quote'", {"with\"quote"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    QStringList uids;
    CollectMediaRefs(QString::fromUtf8(c.Text), uids);
    EXPECT_EQ(uids, c.Uids) << c.Text;
  }
}

} // namespace

} // namespace test_uzvGarbageCollection
