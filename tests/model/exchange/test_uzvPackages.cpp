// Paragraph, topic and group packages between two sites.
#include "zvSiteTestSupport.h"

#include "sDVFiles.h"
#include "sDVZipUnzip.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace test_uzvPackages {

using zvtest::SiteTest;

namespace {

// A media library per site: uid -> source file; additions get fresh uids.
struct FakeLibState {
  // A uid counts as present exactly when it is a key here, whether or not the file it points to
  // still exists on disk.
  QHash<QString, QString> media;
  // Each entry reads "file|alt|title". Alt comes before title here, although AddMedia receives the
  // title first.
  QStringList addedFrom;
  // Starts at 1, so the first medium added to a library gets the uid New00001, which the paragraph
  // round trip expects.
  int next = 1;
};

// Holds nothing but a pointer to the state. The factory hands each library object over to its
// caller, while the fixture keeps the state and can still inspect it. The state must therefore
// outlive every library object made from it.
class FakeMediaLib : public TZvPlainSiteMediaLib {
public:
  explicit FakeMediaLib(FakeLibState* s) : S(s) {}
  QString AddMedia(const QString& fileName, const QString&, const QString& title, const QString&,
                   const QString& alt, int) override {
    // The number is padded with zeros to five digits, so 1 gives New00001 and 12 would give
    // New00012.
    const QString uid = QStringLiteral("New%1").arg(S->next++, 5, 10, QLatin1Char('0'));
    S->media.insert(uid, fileName);
    S->addedFrom << fileName + u'|' + alt + u'|' + title;
    return uid;
  }
  bool MediaExists(const QString& uid) const override { return S->media.contains(uid); }
  QString GetMediaSrc(const QString& uid) const override { return S->media.value(uid); }
  // Med00001 has only an alt text and Med00002 only a title, so the exported media list has to
  // show both a line without a title and a line with an empty alt field.
  QString GetMediaAlt(const QString& uid) const override {
    return uid == QLatin1String("Med00001") ? QStringLiteral("Red apple") : QString();
  }
  QString GetMediaTitle(const QString& uid) const override {
    return uid == QLatin1String("Med00002") ? QStringLiteral("Pear") : QString();
  }

private:
  FakeLibState* S;
};

class PackagesTest : public SiteTest {
protected:
  // The factory is installed before the two sites are built, so a library they ask for is already
  // the fake one.
  void SetUp() override {
    SiteTest::SetUp();
    FFromDir = CopySite(QStringLiteral("pkg-from"));
    FToDir = CopySite(QStringLiteral("pkg-to"));
    FFromLib.media = {{"Med00001", FFromDir + "Data/media/apple.jpg"},
                      {"Med00002", FFromDir + "Data/media/pear.jpg"}};
    // The target knows the pear but not the apple. An import of a paragraph using both must
    // therefore add one medium and keep the other.
    FToLib.media = {{"Med00002", FToDir + "Data/media/pear.jpg"}};
    // The lambda captures the fixture and picks the state by the site's data folder: below
    // FFromDir it is the source library, otherwise the target library.
    SetSiteMediaLibFactory([this](TZvSite& site, const QString&, const QString&) {
      const bool from = site.DirData().startsWith(FFromDir);
      return std::make_unique<FakeMediaLib>(from ? &FFromLib : &FToLib);
    });
    FFrom = std::make_unique<TZvSite>(FFromDir + "site14.xml", true);
    FTo = std::make_unique<TZvSite>(FToDir + "site14.xml", true);
    HeadlessAppServices().SetCurrentSite(FTo.get());
  }
  // The order matters. The current site is a raw pointer to FTo, so it is cleared before FTo is
  // destroyed. The factory refers to the fixture and is removed before the fixture goes away, but
  // only after both sites are gone.
  void TearDown() override {
    HeadlessAppServices().SetCurrentSite(nullptr);
    FFrom.reset();
    FTo.reset();
    SetSiteMediaLibFactory({});
    SiteTest::TearDown();
  }
  TZvTopic* FromTopic(const char* uid) { return FFrom->TopicList()->GetTopicByUID(uid); }
  TZvTopic* ToTopic(const char* uid) { return FTo->TopicList()->GetTopicByUID(uid); }
  // Searches every item and every brick position of the topic and returns the first paragraph with
  // that uid, or nullptr when there is none.
  static TXMLTag* BrickVal(TZvTopic* t, const char* uid) {
    for (TXMLTag* item : t->Item_GetAllItems())
      for (TXMLTag* bv : t->Item_GetBrickVals(item, ZvBrickPosAll))
        if (bv->GetAttr("uid") == QLatin1String(uid)) return bv;
    return nullptr;
  }
  // With -Z1 unzip prints one entry name per line. The names are trimmed and sorted, so the
  // comparison does not depend on line endings or on the order in which the archive was written.
  static QStringList Entries(const QString& archive) {
    QString out;
    zvtest::RunTool("unzip", {"-Z1", archive}, &out);
    QStringList names = out.split(u'\n', Qt::SkipEmptyParts);
    for (QString& n : names) n = n.trimmed();
    names.sort();
    return names;
  }
  QString FFromDir, FToDir;
  FakeLibState FFromLib, FToLib;
  std::unique_ptr<TZvSite> FFrom, FTo;
};

TEST_F(PackagesTest, ParagraphRoundTripTakesMediaFromThePackageOnly) {
  TZvTopic* src = FromTopic("PgSrc001");
  ASSERT_TRUE(src);
  // The export is asked for a .zip file but must write apples.zvp: the extension is replaced, not
  // appended.
  const QString asked = PathOf("out/apples.zip");
  ASSERT_TRUE(src->BrickVal_Export(BrickVal(src, "BvSrc001"), asked));
  const QString zvp = PathOf("out/apples.zvp");
  ASSERT_TRUE(QFileInfo::exists(zvp));
  // An export to a file clears its work folder, unlike an export without a file name, which leaves
  // its files there.
  EXPECT_FALSE(QFileInfo::exists(src->ParagWorkDir()));
  EXPECT_EQ(GetZipComment(zvp), ZvVersionString());
  if (zvtest::HavePeer("unzip")) {
    EXPECT_EQ(Entries(zvp).join(' ').toStdString(),
              "apple.jpg pear.jpg zarvo-medialib.ini zarvo-parag.xml");
    ASSERT_EQ(UnzipArchive(zvp, PathOf("peek")), QString());
    const QByteArray bytes = ReadFile("peek/zarvo-medialib.ini");
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "written with a byte-order mark";
    const QString list = QString::fromUtf8(bytes);
    // The picture used twice is listed twice; each line keeps alt and title.
    EXPECT_EQ(list.count("Med00001="), 3);
    // After the file name come alt and title, separated by semicolons. The apple has no title, so
    // its line ends after the alt text. The pear has no alt text, which leaves two semicolons in a
    // row.
    EXPECT_TRUE(list.contains("apple.jpg;Red apple\r\n"));
    EXPECT_TRUE(list.contains("pear.jpg;;Pear\r\n"));
  }
  // The source file on this machine changes afterwards: the import must not look at it.
  QFile::remove(FFromDir + "Data/media/apple.jpg");

  TZvTopic* dst = ToTopic("PgDst001");
  TXMLTag* item = dst->Item_GetAllItems().first();
  TXMLTag* bv = dst->BrickVal_Add(item, 0);
  // Remembers the paragraph to show that the import fills the one it was given instead of handing
  // back another.
  TXMLTag* const same = bv;
  ASSERT_TRUE(dst->BrickVal_Import(zvp, bv, true, false, false));
  EXPECT_EQ(bv, same);
  // The uid stored in the package must not be carried over, or importing the same package twice
  // into a site could give two paragraphs the same uid.
  EXPECT_NE(bv->GetAttr("uid"), QStringLiteral("BvSrc001"));
  EXPECT_EQ(dst->BrickVal_GetPos(bv), 2);
  // Width and offset belong to the layout of the source topic and are dropped here. A whole topic
  // import keeps design.width, as the topic round trip below checks.
  EXPECT_FALSE(bv->FindTag("design.width"));
  EXPECT_FALSE(bv->FindTag("design.offset"));
  EXPECT_EQ(dst->BrickVal_GetAnchorName(bv, false), QString()) << "the topic has that anchor already";
  // One medium added, from the unpacked package; the known one kept.
  ASSERT_EQ(FToLib.addedFrom.size(), 1);
  // The path lies in the target site's own work folder, which shows that the picture came out of
  // the package and not from the source site, where it has just been deleted.
  EXPECT_TRUE(FToLib.addedFrom[0].startsWith(FToDir + "Data/_temp/zarvoparag/apple.jpg|Red apple|"));
  QString xml;
  bv->GenerateXML(xml);
  // The new uid must reach every kind of reference: the two muid elements as well as the MEDIA_UID
  // text inside quoted content. Any Med00001 left behind would point to a medium the target
  // library does not have.
  EXPECT_EQ(xml.count("<muid>New00001</muid>"), 2);
  EXPECT_EQ(xml.count("<muid>Med00002</muid>"), 1);
  EXPECT_TRUE(xml.contains("&quot;MEDIA_UID_New00001&quot;"));
  EXPECT_FALSE(xml.contains("Med00001"));
  EXPECT_FALSE(QFileInfo::exists(dst->ParagWorkDir()));
  EXPECT_TRUE(FTo->GetModified());
}

// Without a file name nothing is packed. The files stay loose in the work folder, and repeated
// exports add to them: the first paragraph is zarvo-parag.xml, the next ones get the numbers
// 000001 and 000002.
TEST_F(PackagesTest, ExportsWithoutFileNameGatherInTheWorkFolder) {
  TZvTopic* src = FromTopic("PgSrc001");
  ASSERT_TRUE(src->BrickVal_Export(BrickVal(src, "BvSrc001"), QString()));
  ASSERT_TRUE(src->BrickVal_Export(BrickVal(src, "BvSrc001"), QString()));
  ASSERT_TRUE(src->BrickVal_Export(BrickVal(src, "BvSrc002"), QString()));
  const QString w = src->ParagWorkDir();
  EXPECT_EQ(QDir(w).entryList({"zarvo-*"}, QDir::Files, QDir::Name).join(' ').toStdString(),
            "zarvo-medialib.ini zarvo-parag.xml zarvo-parag000001.xml zarvo-parag000002.xml "
            "zarvo-poll.xml");
  const QString list = LoadTextFileAuto(w + "zarvo-medialib.ini");
  // One export of BvSrc001 lists Med00001 three times, so two exports give six lines: the list is
  // appended to and not merged.
  EXPECT_EQ(list.count("Med00001="), 6);
  EXPECT_TRUE(list.contains("apple.jpg;Red apple\r\n\r\nMed00001="))
      << "an empty line between the lines of two exports";
  // No export step removes this folder, so the test does it.
  DeleteFolderTree(w);
}

TEST_F(PackagesTest, PollIsRenumberedAndASecondOneRefused) {
  TZvTopic* src = FromTopic("PgSrc001");
  const QString zvp = PathOf("poll");  // no extension
  ASSERT_TRUE(src->BrickVal_Export(BrickVal(src, "BvSrc002"), zvp));
  ASSERT_TRUE(QFileInfo::exists(zvp + ".zvp"));

  TZvTopic* dst = ToTopic("PgDst001");
  TXMLTag* item = dst->Item_GetAllItems().first();
  TXMLTag* bv = dst->BrickVal_Add(item, 0);
  ASSERT_TRUE(dst->BrickVal_Import(zvp + ".zvp", bv, false, false, false));
  // The poll takes the target site's next free number, not the one it had in the source. It
  // becomes 7 and the counter moves on to 8, so a later poll cannot get the same number.
  EXPECT_EQ(bv->ReadString("poll.uid"), QStringLiteral("7"));
  TXMLTag* polls = FTo->XMLData()->FindTag("site.iserv.polls");
  // One poll was there before the import, so the new one is the second child.
  ASSERT_EQ(polls->Count(), 2);
  EXPECT_EQ(polls->Child(1)->GetAttr("id"), QStringLiteral("7"));
  EXPECT_EQ(polls->Child(1)->ReadString("question"), QStringLiteral("Pomme ou poire ?"));
  EXPECT_EQ(FTo->XMLData()->ReadString("site.iserv.poll.nextuid"), QStringLiteral("8"));

  // The topic now has its poll. A second import into the same topic must fail with one message and
  // leave the new paragraph without a poll tag.
  TXMLTag* second = dst->BrickVal_Add(item, 0);
  EXPECT_FALSE(dst->BrickVal_Import(zvp + ".zvp", second, false, false, false));
  EXPECT_EQ(HeadlessAppServices().Messages().count("Only one poll can be used per topic."), 1);
  EXPECT_FALSE(second->FindTag("poll"));
  // Empties the message list, so the check after the next import sees only what that import
  // reports.
  HeadlessAppServices().Reset();
  // Only the fourth argument differs from the call before: the poll is still refused, but without
  // a message.
  EXPECT_FALSE(dst->BrickVal_Import(zvp + ".zvp", second, false, true, false));
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  // Neither refused import may have registered a poll with the site.
  EXPECT_EQ(polls->Count(), 2);
}

// The package holds a well-formed paragraph but no media list, and that alone makes the import
// fail. The work folder must be gone afterwards, and a package that does not exist fails in the
// same way.
TEST_F(PackagesTest, PackageWithoutParagraphOrMediaListImportsNothing) {
  WriteFile("bad/zarvo-parag.xml", "<parag><brickval uid=\"x\"></brickval></parag>");
  // ZipFolder and UnzipArchive return an error text, so an empty string means success.
  ASSERT_EQ(ZipFolder(PathOf("bad.zvp"), PathOf("bad"), "*.*", QString()), QString());
  TZvTopic* dst = ToTopic("PgDst001");
  TXMLTag* bv = dst->BrickVal_Add(dst->Item_GetAllItems().first(), 0);
  EXPECT_FALSE(dst->BrickVal_Import(PathOf("bad.zvp"), bv, false, false, false));
  EXPECT_FALSE(QFileInfo::exists(dst->ParagWorkDir()));
  EXPECT_FALSE(dst->BrickVal_Import(PathOf("missing.zvp"), bv, false, false, false));
}

// A small package that would expand to 200 MB is refused before anything is written, with a
// message naming it; the site keeps its topics and paragraphs.
TEST_F(PackagesTest, PackagesExpandingFarBeyondTheirSizeAreRefused) {
  zvtest::NeedPeer("python3");
  // The first entry is a small XML file under the name a real package would use, so the refusal
  // has to come from the size. The padding is 200 blocks of 1 MiB of zeros, which deflate shrinks
  // to a small fraction.
  const QString script = QStringLiteral(
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    z.writestr(sys.argv[2], '<topic/>')\n"
      "    with z.open('padding.bin', 'w', force_zip64=True) as f:\n"
      "        block = bytes(1 << 20)\n"
      "        for _ in range(200): f.write(block)\n");
  const int topics = FTo->TopicList()->Count();
  // Covers both ways in: the topic import for .zvt and the paragraph import for .zvp.
  for (const char* name : {"bomb.zvt", "bomb.zvp"}) {
    SCOPED_TRACE(name);
    const QString bomb = PathOf(QLatin1String(name));
    QString out;
    ASSERT_EQ(
        zvtest::RunTool(
            "python3", {"-c", script, bomb, QString(name).endsWith("zvt") ? "zvt-topic.xml" : "zarvo-parag.xml"}, &out),
        0)
        << out.toStdString();
    // Makes sure the archive itself is small, so that a limit on the file size alone could not
    // explain the refusal.
    ASSERT_LT(QFileInfo(bomb).size(), 1024 * 1024);
    HeadlessAppServices().Reset();
    TZvTopic* dst = ToTopic("PgDst001");
    if (QString(name).endsWith("zvt")) {
      EXPECT_EQ(FTo->Import_Topic(bomb, -1), nullptr);
    } else {
      TXMLTag* bv = dst->BrickVal_Add(dst->Item_GetAllItems().first(), 0);
      EXPECT_FALSE(dst->BrickVal_Import(bomb, bv, false, false, false));
    }
    const QStringList messages = HeadlessAppServices().Messages();
    // Exactly one message is expected, and it has to name the package by its full path and state
    // the limit.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("could not be imported")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(bomb)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("expands to more than 64 MB")) << messages[0].toStdString();
    EXPECT_EQ(FTo->TopicList()->Count(), topics);
    EXPECT_FALSE(QFileInfo::exists(dst->ParagWorkDir() + "padding.bin"));
  }
}

TEST_F(PackagesTest, TopicRoundTripCleansLanguagesAndSplitsCatalogueItems) {
  const QString page = PathOf("news.zvt");
  ASSERT_TRUE(FFrom->Export_Topic(FromTopic("PgSrc001"), page));
  EXPECT_FALSE(QFileInfo::exists(FFrom->DirData() + "_temp/zarvoparag"));
  if (zvtest::HavePeer("unzip")) {
    EXPECT_TRUE(Entries(page).contains("topic-news.xml"));
  }
  EXPECT_EQ(TZvSite::GetGroupedTopicsInZvt(page), 0);

  const int before = FTo->TopicList()->Count();
  // With -1 the topic goes to the end of the list. Indexes start at 0, so it is found at the old
  // count.
  TZvTopic* t = FTo->Import_Topic(page, -1);
  ASSERT_TRUE(t);
  EXPECT_EQ(FTo->TopicList()->Count(), before + 1);
  EXPECT_EQ(FTo->TopicList()->Topic(before), t);
  EXPECT_NE(t->GetTopicUID(), QStringLiteral("PgSrc001"));
  // The language variants of the name are folded into the plain name tag and then removed. The
  // HTML file name goes the other way: the plain tag is dropped and htmlfilename-en stays. The
  // parent uid is dropped too, since it refers to a topic of the source site.
  TXMLTag* g = t->XMLData()->FindTag("general");
  EXPECT_EQ(g->ReadString("name"), QStringLiteral("News")) << "the English name wins";
  EXPECT_EQ(g->ReadString("title"), QStringLiteral("Title"));
  EXPECT_FALSE(g->FindTag("name-en"));
  EXPECT_FALSE(g->FindTag("name-de"));
  EXPECT_FALSE(g->FindTag("htmlfilename"));
  EXPECT_FALSE(g->FindTag("parenttopicuid"));
  EXPECT_EQ(g->ReadString("htmlfilename-en"), QStringLiteral("news.html"));
  const TXMLTags bvs = t->Item_GetBrickVals(t->Item_GetAllItems().first(), ZvBrickPosAll);
  ASSERT_EQ(bvs.size(), 2);
  EXPECT_EQ(bvs[0]->ReadString("title"), QStringLiteral("Apples"));
  EXPECT_FALSE(bvs[0]->FindTag("title-it"));
  EXPECT_EQ(bvs[0]->ReadString("design.width"), QStringLiteral("6")) << "kept as stored";
  EXPECT_EQ(bvs[1]->ReadString("poll.uid"), QStringLiteral("7"));
  EXPECT_FALSE(QFileInfo::exists(FTo->DirData() + "_temp/zarvoparag"));

  // A second import of the same package gets a unique name only when none is stored for
  // the main language: here the English name is kept as it is.
  const QString shop = PathOf("shop.zvt");
  ASSERT_TRUE(FFrom->Export_Topic(FromTopic("CatSrc01"), shop));
  TZvTopic* c = FTo->Import_Topic(shop, -1);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetType(), QStringLiteral("catalogue"));
  const TXMLTags items = c->Item_GetAllItems();
  ASSERT_EQ(items.size(), 3);
  // Checks that each paragraph stays with its own item and in order: for i = 1 the item is REF-2
  // and holds P2a, then P2b.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i]->ReadString("shopinfo.ref"), QStringLiteral("REF-%1").arg(i + 1));
    const TXMLTags b = c->Item_GetBrickVals(items[i], ZvBrickPosAll);
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0]->ReadString("title"), QStringLiteral("P%1a").arg(i + 1));
    EXPECT_EQ(b[1]->ReadString("title"), QStringLiteral("P%1b").arg(i + 1));
  }
  EXPECT_EQ(c->XMLData()->ReadString("general.name"), QStringLiteral("Boutique"));
  // The same package again: the name is made unique.
  TZvTopic* again = FTo->Import_Topic(shop, -1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->XMLData()->ReadString("general.name"), QStringLiteral("Boutique 2"));
}

TEST_F(PackagesTest, SecondBookingTopicIsRefused) {
  const QString booking = PathOf("booking.zvt");
  ASSERT_TRUE(FTo->Export_Topic(ToTopic("BkDst001"), booking));
  const int before = FTo->TopicList()->Count();
  // The topic elements in the XML are counted as well as the topic list, because a refused topic
  // could be missing from one and still be left in the other.
  const int topicElements = FTo->XMLData()->FindTag("site.topics")->Count();
  EXPECT_EQ(FTo->Import_Topic(booking, -1), nullptr);
  EXPECT_EQ(FTo->TopicList()->Count(), before);
  EXPECT_EQ(FTo->XMLData()->FindTag("site.topics")->Count(), topicElements);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].startsWith("<b>Sorry</b>"));
  // The site without a booking page takes it.
  EXPECT_NE(FFrom->Import_Topic(booking, -1), nullptr);
}

TEST_F(PackagesTest, GroupPackagesAndTheirComment) {
  TZvTopic* group = FFrom->AddTopic("group", "Group", "Group", false, false);
  ASSERT_TRUE(group);
  // Membership is stored in the members: each holds the uid of its group as its parent.
  for (const char* uid : {"PgSrc001", "CatSrc01"}) FromTopic(uid)->SetParentTopicUID(group->GetTopicUID());
  // The current site follows the work: the source while exporting, the target while importing.
  HeadlessAppServices().SetCurrentSite(FFrom.get());
  const QString zvt = PathOf("group.zvt");
  ASSERT_TRUE(FFrom->Export_Group(group, zvt));
  EXPECT_TRUE(GetZipComment(zvt).endsWith(" tt-group(2)"));
  EXPECT_EQ(TZvSite::GetGroupedTopicsInZvt(zvt), 2);
  EXPECT_FALSE(QFileInfo::exists(FFrom->DirData() + "_temp/zarvogroup"));

  HeadlessAppServices().SetCurrentSite(FTo.get());
  const int before = FTo->TopicList()->Count();
  // The same package is refused with 1 as the second argument and leaves the list unchanged; the
  // next call with -1 takes it.
  EXPECT_EQ(FTo->Import_Topic(zvt, 1), nullptr);
  EXPECT_EQ(FTo->TopicList()->Count(), before);
  TZvTopic* g = FTo->Import_Topic(zvt, -1);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->GetType(), QStringLiteral("group"));
  // The group and its two members arrive together, the members right behind the group. Their
  // parent is the uid the group has in this site.
  ASSERT_EQ(FTo->TopicList()->Count(), before + 3);
  EXPECT_EQ(FTo->TopicList()->Topic(before + 1)->GetParentTopicUID(), g->GetTopicUID());
  EXPECT_EQ(FTo->TopicList()->Topic(before + 2)->GetParentTopicUID(), g->GetTopicUID());
  EXPECT_FALSE(QFileInfo::exists(FTo->DirData() + "_temp/zarvogroup"));

  // The member count the comment announces.
  const struct {
    const char* comment;
    // 0 stands for a package that announces no group, which includes empty brackets. -1 marks an
    // announcement that is not accepted: a count of 1 or one that is not a number.
    int count;
  } cases[] = {{"14.3.0.1", 0}, {"14.3.0.1 tt-group(3)", 3}, {"x tt-group(1)", -1},
               {"x tt-group(two)", -1}, {"x tt-group()", 0}};
  WriteFile("c/a.txt", "a");
  for (const auto& c : cases) {
    // The archive content stays the same single text file in every case, so the result can only
    // come from the comment.
    ASSERT_EQ(ZipFolder(PathOf("c.zvt"), PathOf("c"), "*.*", c.comment), QString());
    EXPECT_EQ(TZvSite::GetGroupedTopicsInZvt(PathOf("c.zvt")), c.count) << c.comment;
  }
}

TEST_F(PackagesTest, NestedGroupPackagesComeWholeAndTooDeepOnesAreRefused) {
  TZvTopic* group = FFrom->AddTopic("group", "Inner", "Inner", false, false);
  ASSERT_TRUE(group);
  HeadlessAppServices().SetCurrentSite(FFrom.get());
  const QString groupPart = PathOf("parts/zvt-group.zvt"), page = PathOf("parts/page.zvt");
  // Export_Topic writes the group alone, without members. This gives the piece that each package
  // built below needs as its zvt-group.zvt.
  ASSERT_TRUE(FFrom->Export_Topic(group, groupPart));
  ASSERT_TRUE(FFrom->Export_Topic(FromTopic("PgSrc001"), page));
  // A group package whose first member is the package given.
  int made = 0;
  // Builds a group package by hand and returns its path, so calls can be nested. The argument is
  // built first: in the two-level case level1.zvt is the inner package and level2.zvt the outer
  // one.
  const auto groupAround = [&](const QString& first) {
    const QString folder = PathOf(QStringLiteral("mk%1/").arg(++made));
    QDir().mkpath(folder);
    QFile::copy(groupPart, folder + "zvt-group.zvt");
    QFile::copy(first, folder + "zvt-topic-1.zvt");
    QFile::copy(page, folder + "zvt-topic-2.zvt");
    const QString zvt = PathOf(QStringLiteral("level%1.zvt").arg(made));
    // The lambda returns a value, so it has to use EXPECT: a failing ASSERT returns without one
    // and would not compile here.
    EXPECT_EQ(ZipFolder(zvt, folder, "*.*", ZvVersionString() + " tt-group(2)"), QString());
    return zvt;
  };
  HeadlessAppServices().SetCurrentSite(FTo.get());
  TZvTopicList* list = FTo->TopicList();

  // Two levels: the inner group keeps its members, the outer one its own.
  const QString twoLevels = groupAround(groupAround(page));
  const int before = list->Count();
  TZvTopic* outer = FTo->Import_Topic(twoLevels, -1);
  ASSERT_TRUE(outer);
  // Five topics: the outer group, the inner group, its two members, and the outer group's own
  // page. A nested group is completed before the next member of the outer one follows.
  ASSERT_EQ(list->Count(), before + 5);
  TZvTopic* inner = list->Topic(before + 1);
  EXPECT_EQ(inner->GetType(), QStringLiteral("group"));
  EXPECT_EQ(inner->GetParentTopicUID(), outer->GetTopicUID());
  EXPECT_EQ(list->Topic(before + 2)->GetParentTopicUID(), inner->GetTopicUID());
  EXPECT_EQ(list->Topic(before + 3)->GetParentTopicUID(), inner->GetTopicUID());
  EXPECT_EQ(list->Topic(before + 4)->GetParentTopicUID(), outer->GetTopicUID());
  EXPECT_EQ(list->Topic(before + 4)->GetType(), QStringLiteral("page"));

  // Nested deeper than allowed: a clear error and nothing imported.
  QString deep = page;
  // The loop includes the limit itself and so wraps the page MaxGroupNesting + 1 times. A limit of
  // 3, for example, would give four levels.
  for (int i = 0; i <= TZvSite::MaxGroupNesting; ++i) deep = groupAround(deep);
  const int count = list->Count();
  HeadlessAppServices().Reset();
  HeadlessAppServices().SetCurrentSite(FTo.get());
  EXPECT_EQ(FTo->Import_Topic(deep, -1), nullptr);
  EXPECT_EQ(list->Count(), count);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("nested"));
  // The wildcard also finds work folders with something added to the name, so no level may leave
  // one behind.
  EXPECT_TRUE(QDir(FTo->DirData() + "_temp").entryList({"zarvogroup*"}).isEmpty());
}

TEST_F(PackagesTest, MediaAPackageListsButLacksAreReported) {
  TZvTopic* src = FromTopic("PgSrc001");
  const QString zvp = PathOf("out/apples.zvp");
  ASSERT_TRUE(src->BrickVal_Export(BrickVal(src, "BvSrc001"), zvp));
  // The same package without one of its pictures.
  ASSERT_EQ(UnzipArchive(zvp, PathOf("strip")), QString());
  // Only the picture is removed. The media list that goes back into the new package still names
  // it.
  QFile::remove(PathOf("strip/apple.jpg"));
  const QString stripped = PathOf("out/stripped.zvp");
  ASSERT_EQ(ZipFolder(stripped, PathOf("strip"), "*.*", ZvVersionString()), QString());

  TZvTopic* dst = ToTopic("PgDst001");
  TXMLTag* bv = dst->BrickVal_Add(dst->Item_GetAllItems().first(), 0);
  HeadlessAppServices().Reset();
  HeadlessAppServices().SetCurrentSite(FTo.get());
  // A missing picture does not stop the import: the paragraph arrives and the loss is reported.
  EXPECT_TRUE(dst->BrickVal_Import(stripped, bv, false, false, false));
  // One message is enough, although the media list names the picture on three lines.
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("apple.jpg"));
  // A medium whose file is missing must not be added to the library, where it would point to
  // nothing.
  EXPECT_TRUE(FToLib.addedFrom.filter("apple.jpg").isEmpty());
}

} // namespace

} // namespace test_uzvPackages
