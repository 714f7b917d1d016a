/*
 * Checks the paragraph-level readers and writers of a topic: position, menu, anchors, pictures,
 * ribbon, sharing, forms and addresses. Each fixture test builds topic XML from small string
 * helpers, opens it as a real site and then works on the paragraph tags directly, comparing what
 * the topic methods return with what is stored in the tags. Media go to an in-memory library whose
 * static maps the tests can read and change. Many tests also watch the site's modified flag, since
 * some writers set it and others leave it alone.
 */
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>

#include "sDVIniFile.h"
#include "uzvBrickProps.h"
#include "zvTopicTestSupport.h"

namespace test_uzvBrickProps {

using zvtest::TopicTest;

// The inner text goes in as raw XML, so callers escape it themselves. One arg call with both
// values keeps a percent marker inside inner from being replaced.
QString Bv(const QString& uid, const QString& inner = QString()) {
  return QString(R"(<brickval uid = "%1">%2</brickval>)").arg(uid, inner);
}
// The attrs text lands directly behind the closing quote of the uid, so it has to begin with a
// space.
QString Item(const QString& uid, const QString& brickvals, const QString& attrs = QString()) {
  return QString(R"(<item uid = "%1"%2><brickvals>%3</brickvals></item>)").arg(uid, attrs, brickvals);
}
QString TopicXml(const QString& uid, const QString& type, const QString& general, const QString& items,
                 const QString& extra = QString()) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general><data><items>%4</items></data>%5</topic>)")
      .arg(type, uid, general, items, extra);
}
// Repeats one digit 32 times, so ItemUid(1) is thirty-two ones. n has to stay within 0 to 9, as 10
// would already give a colon.
QString ItemUid(int n) { return QString(32, QChar('0' + n)); }

// A media library that remembers what it was given.
class FakeMediaLib : public TZvPlainSiteMediaLib {
public:
  // Static because the factory creates the instances and the tests have no handle on them. The
  // contents therefore outlive a site and are cleared in SetUp.
  static inline QMap<QString, QString> Files;  // uid -> source file
  static inline QMap<QString, QString> Titles; // uid -> title
  static inline QMap<QString, QString> Alts;
  QString AddMedia(const QString& fileName, const QString&, const QString& title, const QString&,
                   const QString& alt, int) override {
    // Numbers run on from the count of stored files: the first medium is m1, the second m2.
    // Nothing is removed during a test, so no uid comes up twice.
    const QString uid = QString("m%1").arg(Files.size() + 1);
    Files[uid] = fileName;
    Titles[uid] = title;
    Alts[uid] = alt;
    return uid;
  }
  bool MediaExists(const QString& uid) const override { return Files.contains(uid); }
  // The path repeats the requested size and the uid, so a test can see what was asked for: size
  // 800 and m2 give "/lib/800/m2.jpg". An unknown uid gives an empty text.
  QString GetMediaFullPath(const QString& uid, int szMin, bool, bool) const override {
    return Files.contains(uid) ? QString("/lib/%1/%2.jpg").arg(szMin).arg(uid) : QString();
  }
  QString GetMediaRelPath(const QString& uid, int szMin, bool) const override {
    return Files.contains(uid) ? QString("_media/%1/%2.jpg").arg(szMin).arg(uid) : QString();
  }
  QString GetMediaAlt(const QString& uid) const override { return Alts.value(uid); }
  QString GetMediaTitle(const QString& uid) const override { return Titles.value(uid); }
};

class BrickPropsTest : public TopicTest {
protected:
  // FPage and FBvs are plain pointers obtained from this site, so they must not be used once it is
  // reset or replaced.
  std::unique_ptr<TZvSite> FSite;
  TZvTopic* FPage = nullptr;
  TXMLTags FBvs;

  void SetUp() override {
    TopicTest::SetUp();
    FakeMediaLib::Files.clear();
    FakeMediaLib::Titles.clear();
    FakeMediaLib::Alts.clear();
    SetSiteMediaLibFactory([](TZvSite&, const QString&, const QString&) { return std::make_unique<FakeMediaLib>(); });
  }
  void TearDown() override {
    // Members outlive TearDown, so without this reset the site would be destroyed after the base
    // class has cleaned up.
    FSite.reset();
    SetSiteMediaLibFactory({});
    TopicTest::TearDown();
  }
  // Builds two topics. The one under test, page0001, has a single item holding the given
  // paragraphs; page0002 has one paragraph of its own and serves as the other page.
  void Open(const QString& brickvals, const QString& general = "<name>Home</name>", const QString& type = "page",
            const QString& extra = QString()) {
    FSite = OpenSiteWithTopics(TopicXml("page0001", type, general, Item(ItemUid(1), brickvals), extra) +
                               TopicXml("page0002", "page", "", Item(ItemUid(2), Bv("other001"))));
    FPage = TopicByUid(*FSite, "page0001");
    // All positions are asked for so that side panel paragraphs are included; FBvs[n] is then the
    // n-th paragraph passed in.
    FBvs = FPage->Item_GetBrickVals(FPage->Item_GetAllItems()[0], ZvBrickPosAll);
    // Starts each test with a clear flag, so that a set flag comes from the test's own calls.
    FSite->SetModified(false);
  }
  // The file has to exist on disk, because adding the path of a missing file adds no picture.
  QString File(const QString& name) {
    const QString path = PathOf(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return path;
  }
};

TEST_F(BrickPropsTest, PositionStyleAndMenuName) {
  Open(Bv("b1", "<title>A title of twenty chars</title>") + Bv("b2", "<title>Short</title>"));
  EXPECT_EQ(FPage->BrickVal_GetPos(FBvs[0]), 0);
  EXPECT_EQ(FPage->BrickVal_GetCSSParaStyle(FBvs[0]), "");
  // The 23-character title is passed over in favour of the topic name and the position number,
  // while "Short" is used as it stands. The number follows the position: it becomes "Home.2" after
  // the move below.
  EXPECT_EQ(FPage->BrickVal_GetMenuName(FBvs[0]), "Home.0");
  EXPECT_EQ(FPage->BrickVal_GetMenuName(FBvs[1]), "Short");

  // Position 2 is stored as the word "panel". Position 0 is the default and is expressed by having
  // no element at all, which is why setting it back deletes the tag.
  FPage->BrickVal_SetPos(FBvs[0], 2);
  EXPECT_EQ(FBvs[0]->ReadString("design.position"), "panel");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FPage->BrickVal_GetCSSParaStyle(FBvs[0]), "zvps-panel");
  EXPECT_EQ(FPage->BrickVal_GetMenuName(FBvs[0]), "Home.2");
  FPage->BrickVal_SetPos(FBvs[0], 0);
  EXPECT_EQ(FBvs[0]->FindTag("design.position"), nullptr);
  EXPECT_EQ(FPage->BrickVal_GetCssBkgName(FBvs[1]), "zv-bkgimg-b2");

  // With nothing stored, the second argument comes back as the answer. Once SetInMenu has stored
  // true, the same call with false returns true.
  EXPECT_TRUE(FPage->BrickVal_IsInMenu(FBvs[0], true));
  EXPECT_FALSE(FPage->BrickVal_IsInMenu(FBvs[0], false));
  // BrickVal_SetPos has set the flag above; clearing it shows that the two menu writers leave it
  // alone.
  FSite->SetModified(false);
  FPage->BrickVal_SetInMenu(FBvs[0], true, false);
  FPage->BrickVal_SetMenuName(FBvs[0], "Intro");
  EXPECT_TRUE(FPage->BrickVal_IsInMenu(FBvs[0], false));
  EXPECT_EQ(FPage->BrickVal_GetMenuName(FBvs[0]), "Intro");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(BrickPropsTest, AccordionTabAndPdf) {
  // The topic turns toggling on for its paragraphs. b1 is the plain case; b2 has a blank title, b3
  // sits in the side panel and b4 shows a date, and each of these reads as not toggling.
  Open(Bv("b1", "<title>Title</title>") + Bv("b2", "<title> </title>") +
           Bv("b3", "<title>T</title><design><position>panel</position></design>") +
           Bv("b4", "<title>T</title><showhdate>1</showhdate>") + Bv("b5", "<anchor>sec</anchor>"),
       "<toggleparags>1</toggleparags>");
  EXPECT_TRUE(FPage->BrickVal_IsToggleTitle(FBvs[0]));
  EXPECT_FALSE(FPage->BrickVal_IsToggleTitle(FBvs[1]));
  EXPECT_FALSE(FPage->BrickVal_IsToggleTitle(FBvs[2]));
  EXPECT_FALSE(FPage->BrickVal_IsToggleTitle(FBvs[3]));
  // An explicit setting on the paragraph overrules the side panel rule.
  FPage->BrickVal_SetToggleTitle(FBvs[2], true);
  EXPECT_TRUE(FPage->BrickVal_IsToggleTitle(FBvs[2]));
  FPage->BrickVal_SetToggleTitle(FBvs[0], false);
  EXPECT_FALSE(FPage->BrickVal_IsToggleTitle(FBvs[0]));
  // The topic's switch stands above the paragraph's own setting: b3 was turned on explicitly and
  // still reads false.
  FPage->SetToogleParags(false);
  EXPECT_FALSE(FPage->BrickVal_IsToggleTitle(FBvs[2]));

  FPage->BrickVal_SetInsideTab(FBvs[2], true);
  EXPECT_FALSE(FPage->BrickVal_IsInsideTab(FBvs[2])); // side panel
  FPage->BrickVal_SetInsideTab(FBvs[0], true);
  EXPECT_TRUE(FPage->BrickVal_IsInsideTab(FBvs[0]));
  // The tab title falls back to the paragraph title and, for b5 which has none, to the anchor. A
  // tab title set explicitly comes first and keeps its markup.
  EXPECT_EQ(FPage->BrickVal_GetTabTitle(FBvs[0]), "Title");
  EXPECT_EQ(FPage->BrickVal_GetTabTitle(FBvs[4]), "sec");
  FPage->BrickVal_SetTabTitle(FBvs[0], "<i>Tab</i>");
  EXPECT_EQ(FPage->BrickVal_GetTabTitle(FBvs[0]), "<i>Tab</i>");

  EXPECT_TRUE(FPage->BrickVal_IsVisibleInPDF(FBvs[0]));
  // This mode hides the paragraph on the page and in the PDF alike, until an explicit PDF setting
  // overrules it for the PDF.
  FBvs[0]->WriteString("generatedmode", "notgenerated");
  EXPECT_FALSE(FPage->BrickVal_IsVisibleInPDF(FBvs[0]));
  EXPECT_FALSE(FPage->BrickVal_IsVisible(FBvs[0]));
  FPage->BrickVal_SetVisibleInPDF(FBvs[0], true);
  EXPECT_TRUE(FPage->BrickVal_IsVisibleInPDF(FBvs[0]));
  // With a sub-language active the writer goes to the child with the language suffix, so the main
  // language keeps its "1".
  FSite->FML_LangISO639Ext = "-de";
  FPage->BrickVal_SetVisibleInPDF(FBvs[0], false);
  EXPECT_EQ(FBvs[0]->ReadString("pdf.visible-de"), "0");
  EXPECT_EQ(FBvs[0]->ReadString("pdf.visible"), "1");
}

TEST_F(BrickPropsTest, TableOfContentsTitle) {
  // The text behind the first "##" is the contents title, but the marker counts only with enough
  // text before it: at index 3 in "abc##d##e" it splits and leaves "d##e", at index 0 or 2 the
  // title stays whole. The field has a name and no value, so its placeholder vanishes and leaves
  // two spaces.
  struct Case { const char* title; const char* expected; } cases[] = {
      {"Intro##Chapter one", "Chapter one"}, {"##Intro", "##Intro"}, {"ab##cd", "ab##cd"},
      {"abc##d##e", "d##e"}, {"", ""}, {"Hello %FIELD% world", "Hello  world"},
  };
  for (const Case& c : cases) {
    Open(Bv("b1"));
    // Passing true creates the missing path, so the result can be written to at once.
    FSite->XMLData()->FindTag("site.fields.field.name", true)->SetAsString("FIELD");
    FBvs[0]->WriteString("title", c.title);
    EXPECT_EQ(FPage->BrickVal_GetTocTitle(FBvs[0], true), c.expected) << c.title;
    // Open constructs the new site before the assignment releases the old one; resetting here
    // keeps two sites from being open at once.
    FSite.reset();
  }
}

TEST_F(BrickPropsTest, AnchorsAreCheckedAgainstReservedAndUsedNames) {
  // Reserved names are compared with case, so "Toolbar1" is free.
  EXPECT_TRUE(IsReservedAnchorName("toolbar1"));
  EXPECT_TRUE(IsReservedAnchorName("mlrmail"));
  EXPECT_FALSE(IsReservedAnchorName("Toolbar1"));
  Open(Bv("b1") + Bv("b2", "<anchor>used</anchor>") + Bv("b3", "<anchor>kept</anchor><generatedmode>hidden</generatedmode>"));
  EXPECT_EQ(FPage->BrickVal_GetAnchorName(FBvs[0], true), "b1");
  EXPECT_EQ(FPage->BrickVal_GetAnchorName(FBvs[0], false), "");
  EXPECT_EQ(FPage->BrickVal_GetAnchorName(FBvs[2], false), "b3"); // hidden: the uid
  // Both stored anchors and paragraph uids count as taken, again compared with case.
  EXPECT_TRUE(FPage->BrickVal_AnchorNameExists("used"));
  EXPECT_TRUE(FPage->BrickVal_AnchorNameExists("b1"));
  EXPECT_FALSE(FPage->BrickVal_AnchorNameExists("Used"));

  // Outer spaces, quotes and the backslash are dropped before the name is stored, leaving "my
  // section".
  EXPECT_TRUE(FPage->BrickVal_SetAnchorName(FBvs[0], "  my \"sec\\tion\"  "));
  EXPECT_EQ(FBvs[0]->ReadString("anchor"), "my section");
  EXPECT_FALSE(FPage->BrickVal_SetAnchorName(FBvs[0], "toolbar1"));
  EXPECT_FALSE(FPage->BrickVal_SetAnchorName(FBvs[0], "used"));
  // A paragraph may be given the name it already has; the check for used names does not count its
  // own anchor against it.
  EXPECT_TRUE(FPage->BrickVal_SetAnchorName(FBvs[0], "my section"));
  EXPECT_EQ(FBvs[0]->ReadString("anchor"), "my section");
  EXPECT_FALSE(FSite->GetModified());

  FSite->FML_LangISO639Ext = "-de";
  EXPECT_TRUE(FPage->BrickVal_SetAnchorName(FBvs[0], "abschnitt"));
  EXPECT_EQ(FBvs[0]->ReadString("anchor-de"), "abschnitt");
  // A blank name deletes the sub-language's anchor and succeeds. The main language anchor is not
  // touched.
  EXPECT_TRUE(FPage->BrickVal_SetAnchorName(FBvs[0], " "));
  EXPECT_EQ(FBvs[0]->FindTag("anchor-de"), nullptr);
  EXPECT_EQ(FBvs[0]->ReadString("anchor"), "my section");
}

TEST_F(BrickPropsTest, ATemporarySiteLeavesTheOpenSiteCurrentAndAWriterWithoutSiteFails) {
  Open(Bv("b1"));
  ASSERT_EQ(AppServices().CurrentSite(), FSite.get());
  {
    // A site opened for a moment (a template, a site to delete) and one that fails to open.
    auto other = NewSite("other");
    // Opening a site makes it the current one; when it is destroyed at the end of this block, the
    // site opened before takes over again.
    EXPECT_EQ(AppServices().CurrentSite(), other.get());
  }
  EXPECT_EQ(AppServices().CurrentSite(), FSite.get());
  // The constructor throws, and the failed attempt must not stay behind as the current site.
  EXPECT_THROW(TZvSite(PathOf("nowhere/site14.xml"), true), EZvSiteError);
  EXPECT_EQ(AppServices().CurrentSite(), FSite.get());
  EXPECT_TRUE(FPage->BrickVal_SetAnchorName(FBvs[0], "kept"));
  EXPECT_EQ(FBvs[0]->ReadString("anchor"), "kept");

  // The site opened before goes first: it never becomes current again.
  auto second = NewSite("second");
  FSite.reset();
  second.reset();
  EXPECT_EQ(AppServices().CurrentSite(), nullptr);

  // With no site open a per-language writer stores nothing and says so.
  Open(Bv("b1"));
  HeadlessAppServices().SetCurrentSite(nullptr);
  EXPECT_FALSE(FPage->BrickVal_SetAnchorName(FBvs[0], "lost"));
  // Clearing fails in the same way as setting, since the writer has no current site to take the
  // language from.
  EXPECT_FALSE(FPage->BrickVal_SetAnchorName(FBvs[0], ""));
  EXPECT_EQ(FBvs[0]->FindTag("anchor"), nullptr);
  EXPECT_FALSE(HeadlessAppServices().LogLines().filter("No site is open").isEmpty());
  // Put back so that TearDown destroys a site that is current again.
  HeadlessAppServices().SetCurrentSite(FSite.get());
}

TEST_F(BrickPropsTest, PictureList) {
  Open(Bv("b1") + Bv("b2"));
  TXMLTag* bv = FBvs[0];
  // A switched-off picture list: opening would collect it, so it joins the open site.
  ASSERT_TRUE(bv->AddChild("picture")->ParseXML(
      R"(<picture used = "no"><piclist><pic><muid>m0</muid><link>L0</link></pic><pic><muid>mA</muid></pic></piclist></picture>)"));
  // A list that is switched off still counts as having pictures.
  EXPECT_TRUE(FPage->BrickVal_HasPic(bv));
  EXPECT_FALSE(FPage->BrickVal_HasPic(FBvs[1]));
  EXPECT_EQ(FPage->BrickVal_GetPicCount(FBvs[1]), 0);
  // Asking for the pictures of a paragraph without any leaves an empty list element behind, so
  // these reads change the tree.
  EXPECT_NE(FBvs[1]->FindTag("picture.piclist"), nullptr);
  // The second picture has no link of its own and takes the first picture's. An index past the end
  // gives an empty uid.
  EXPECT_EQ(FPage->BrickVal_GetPicLink(bv, 1), "L0");
  EXPECT_EQ(FPage->BrickVal_GetPicUID(bv, 5), "");

  // Moving past either end changes nothing.
  FPage->BrickVal_MovePicBefore(bv, 0);
  FPage->BrickVal_MovePicAfter(bv, 1);
  EXPECT_FALSE(FSite->GetModified());
  FPage->BrickVal_MovePicAfter(bv, 0);
  EXPECT_EQ(FPage->BrickVal_GetPicUID(bv, 0), "mA");
  EXPECT_TRUE(FSite->GetModified());
  FPage->BrickVal_MovePicBefore(bv, 1);
  EXPECT_EQ(FPage->BrickVal_GetPicUID(bv, 0), "m0");

  // Index 5 lies past the two stored pictures, so the uid is appended at index 2 rather than
  // leaving a gap. The write also switches the list on.
  FPage->BrickVal_SetPicUID(bv, "mB", 5);
  EXPECT_EQ(FPage->BrickVal_GetPicCount(bv), 3);
  EXPECT_EQ(FPage->BrickVal_GetPicUID(bv, 2), "mB");
  EXPECT_EQ(bv->FindTag("picture")->GetAttr("used"), "yes");

  // A sub-language's own picture is removed first, then the slot.
  FSite->FML_LangISO639Ext = "-de";
  FPage->BrickVal_SetPicUID(bv, "mDE", 1);
  EXPECT_EQ(FPage->BrickVal_GetPicUID(bv, 1), "mDE");
  // The first call removes just the German picture: the count stays at 3 and the main language's
  // mA shows through. The second call removes the slot itself.
  FPage->BrickVal_DelPic(bv, 1);
  EXPECT_EQ(FPage->BrickVal_GetPicCount(bv), 3);
  EXPECT_EQ(FPage->BrickVal_GetPicUID(bv, 1), "mA");
  FPage->BrickVal_DelPic(bv, 1);
  EXPECT_EQ(FPage->BrickVal_GetPicCount(bv), 2);
  FSite->FML_LangISO639Ext.clear();

  FPage->BrickVal_SetPicLink(bv, 1, "L1");
  EXPECT_EQ(FPage->BrickVal_GetPicLink(bv, 1), "L1");
  FSite->SetModified(false);
  // Two pictures are left, so index 7 does not exist; the link is dropped and the flag stays
  // clear.
  FPage->BrickVal_SetPicLink(bv, 7, "L7");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(BrickPropsTest, PictureFilesGoThroughTheMediaLibrary) {
  Open(Bv("b1") + Bv("b2", "<design><bkg><muid>bg</muid></bkg></design>"));
  TXMLTag* bv = FBvs[0];
  // b2 has a background picture, but it is not the first paragraph and so does not count.
  EXPECT_EQ(FPage->GetFirstTopicPictureUID(nullptr), "");
  FPage->BrickVal_AddPic(bv, PathOf("missing.jpg"));
  EXPECT_EQ(FPage->BrickVal_GetPicCount(bv), 0);
  FPage->BrickVal_AddPics(bv, {File("a.jpg"), File("b.jpg")});
  EXPECT_EQ(FPage->BrickVal_GetPicCount(bv), 2);
  EXPECT_EQ(FPage->BrickVal_GetPicUID(bv, 1), "m2");
  // The last argument chooses between the full path and the one relative to the site.
  EXPECT_EQ(FPage->BrickVal_GetPic(bv, 1, 800, false), "/lib/800/m2.jpg");
  EXPECT_EQ(FPage->BrickVal_GetPic(bv, 1, 800, true), "_media/800/m2.jpg");
  EXPECT_EQ(FPage->GetFirstTopicPictureUID(nullptr), "m1");

  FakeMediaLib::Titles["m1"] = "Title";
  FakeMediaLib::Alts["m1"] = "Alt";
  // Replacing a picture adds a new medium, m3, which takes over the title and alternative text of
  // the m1 it replaces.
  FPage->BrickVal_SetPic(bv, 0, File("c.jpg"));
  EXPECT_EQ(FPage->BrickVal_GetPicUID(bv, 0), "m3");
  EXPECT_EQ(FakeMediaLib::Titles["m3"], "Title");
  EXPECT_EQ(FakeMediaLib::Alts["m3"], "Alt");
  // Index 9 is past the end of the two pictures, so the file is appended.
  FPage->BrickVal_SetPic(bv, 9, File("d.jpg"));
  EXPECT_EQ(FPage->BrickVal_GetPicCount(bv), 3);

  // No picture at all: the first paragraph's background picture.
  FPage->BrickVal_DelPic(bv, 0);
  // Index 0 each time, because the remaining pictures move up; three calls empty the list.
  FPage->BrickVal_DelPic(bv, 0);
  FPage->BrickVal_DelPic(bv, 0);
  FBvs[0]->WriteString("design.bkg.muid", "bg0");
  EXPECT_EQ(FPage->GetFirstTopicPictureUID(nullptr), "bg0");
  // Asked for a single item, the method does not fall back to the background picture.
  EXPECT_EQ(FPage->GetFirstTopicPictureUID(FPage->Item_GetAllItems()[0]), "");
}

TEST_F(BrickPropsTest, OverlayAndRibbon) {
  Open(Bv("b1") + Bv("b2", R"(<picture used = "yes"><overlay><bkcolor></bkcolor></overlay></picture>)"));
  // The language texts are lines of key and value. The default hover text comes from here and is
  // escaped for HTML when read.
  FSite->FML_LC_SiteDef = "Display text continuation prompt=Read <more>\r\n";
  EXPECT_EQ(FPage->BrickVal_GetImgHoverText(FBvs[0]), "Read &lt;more&gt;");
  FPage->BrickVal_SetImgHoverText(FBvs[0], "Look");
  EXPECT_EQ(FPage->BrickVal_GetImgHoverText(FBvs[0]), "Look");

  const QString def = FSite->GetDefaultRibbonColor();
  EXPECT_FALSE(def.isEmpty());
  EXPECT_EQ(FPage->BrickVal_GetImgHoverBkgColor(FBvs[0]), def);
  // b2 has the colour element, though empty, and a present element wins over the site default.
  EXPECT_EQ(FPage->BrickVal_GetImgHoverBkgColor(FBvs[1]), "");
  EXPECT_EQ(FPage->BrickVal_GetRibbonColor(FBvs[0]), def);
  // Up to seven characters are stored unchanged; of a longer text the last seven remain.
  // "background:#AABBCC" becomes "#AABBCC" and "12345678" becomes "2345678".
  struct Case { const char* in; const char* stored; } cases[] = {
      {"#112233", "#112233"}, {"", ""}, {"background:#AABBCC", "#AABBCC"}, {"1234567", "1234567"}, {"12345678", "2345678"}};
  for (const Case& c : cases) {
    FPage->BrickVal_SetRibbonColor(FBvs[0], c.in);
    EXPECT_EQ(FBvs[0]->ReadString("picture.ribbon_color"), c.stored) << c.in;
  }
  FPage->BrickVal_SetRibbonText(FBvs[0], "New");
  EXPECT_EQ(FPage->BrickVal_GetRibbonText(FBvs[0]), "New");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(BrickPropsTest, BlogShareMailingListAndForms) {
  Open(Bv("b1", "<form><formfields><formfield><type>confirm</type></formfield></formfields></form>") +
           Bv("b2", "<design><position>panel</position></design><form/>") +
           Bv("b3", "<share><disabled>1</disabled></share><iserv><mailinglist><enabled>1</enabled></mailinglist></iserv>") +
           Bv("b4", "<title> t </title><text>x</text>"),
       "<share><enabled>1</enabled><mode>allparas</mode></share>", "page",
       "<iserv><blog><enabled>1</enabled><mode>allparas</mode></blog></iserv>");
  TXMLTag* item = FPage->Item_GetAllItems()[0];
  // Both sharing and the blog are set to the mode for single paragraphs, so paragraphs answer yes
  // and the item answers no.
  EXPECT_TRUE(FPage->BrickVal_GetShowShareButtons(FBvs[0]));
  EXPECT_FALSE(FPage->BrickVal_GetShowShareButtons(FBvs[1])); // side panel
  EXPECT_FALSE(FPage->BrickVal_GetShowShareButtons(FBvs[2])); // switched off
  EXPECT_FALSE(FPage->Item_GetShowShareButtons(item));        // per paragraph
  EXPECT_TRUE(FPage->BrickVal_GetUseISBlog(FBvs[0]));
  EXPECT_FALSE(FPage->BrickVal_GetUseISBlog(FBvs[1]));
  EXPECT_FALSE(FPage->Item_GetUseISBlog(item));
  // The other mode swaps the answers: now the item carries the blog and its paragraphs do not.
  FPage->XMLData()->WriteString("iserv.blog.mode", "allitems");
  EXPECT_TRUE(FPage->Item_GetUseISBlog(item));
  EXPECT_FALSE(FPage->BrickVal_GetUseISBlog(FBvs[0]));

  EXPECT_TRUE(FPage->BrickVal_GetUseISMailingList(FBvs[2]));
  // The site's switch overrules the paragraph. While the site had no such entry, the paragraph's
  // own setting was enough.
  FSite->XMLData()->FindTag("site.iserv", true)->WriteBool("mailinglist.enabled", false);
  EXPECT_FALSE(FPage->BrickVal_GetUseISMailingList(FBvs[2]));

  EXPECT_TRUE(FPage->BrickVal_HasForm(FBvs[0]));
  // A field of type confirm is what makes the form count as one with consent.
  EXPECT_TRUE(FPage->BrickVal_IsFormGDPR(FBvs[0]));
  EXPECT_FALSE(FPage->BrickVal_HasForm(FBvs[1]));
  // An empty form does not count as a form, yet asking creates its field container. A paragraph
  // without a form element, such as b4, is left as it was.
  EXPECT_NE(FBvs[1]->FindTag("form.formfields"), nullptr);
  EXPECT_FALSE(FPage->BrickVal_HasForm(FBvs[3]));
  EXPECT_EQ(FBvs[3]->FindTag("form"), nullptr);

  // b4 has a title and a text and qualifies for the feed until it is hidden.
  EXPECT_TRUE(FPage->BrickVal_IsRSSAble(FBvs[3]));
  EXPECT_FALSE(FPage->BrickVal_IsRSSAble(FBvs[0]));
  FBvs[3]->WriteString("generatedmode", "hidden");
  EXPECT_FALSE(FPage->BrickVal_IsRSSAble(FBvs[3]));
}

TEST_F(BrickPropsTest, UidsShareTitleAndAddresses) {
  Open(Bv("b1") + "<brickval/>", "<name>Home</name><title>Welcome</title>");
  EXPECT_EQ(FPage->BrickVal_GetUId(nullptr), "");
  FBvs[1]->SetAttr("uid", "");
  // An empty uid is replaced on first reading with eight characters and stored, so the second call
  // returns the same one. Items get 32 hex digits instead.
  const QString uid = FPage->BrickVal_GetUId(FBvs[1]);
  EXPECT_EQ(uid.size(), 8);
  EXPECT_EQ(FPage->BrickVal_GetUId(FBvs[1]), uid);
  TXMLTag* item = FPage->Item_GetAllItems()[0];
  item->SetAttr("uid", "");
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(FPage->Item_GetUId(item)).hasMatch());
  EXPECT_TRUE(FPage->BrickVal_IsFirst(FBvs[0]));
  EXPECT_FALSE(FPage->BrickVal_IsFirst(FBvs[1]));

  // The share title is looked up in steps: its own value, then the topic title, then the META
  // title. The test empties or fills them to reach each step.
  EXPECT_EQ(FPage->GetShareButtonTitle(), "Welcome");
  FPage->SetTopicTitle("");
  FPage->SetMETATitle("Meta");
  EXPECT_EQ(FPage->GetShareButtonTitle(), "Meta");
  FSite->SetModified(false);
  FPage->SetShareButtonTitle("Share");
  EXPECT_EQ(FPage->GetShareButtonTitle(), "Share");
  EXPECT_TRUE(FSite->GetModified());

  EXPECT_EQ(FPage->BrickVal_GetAbsoluteURL(FBvs[0], true), ""); // no site address
  // The trailing slashes are cut and the scheme is put in front. The first topic is addressed as
  // index.html, the other one by its uid, and passing true adds the paragraph's anchor.
  FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.com//");
  EXPECT_EQ(FPage->BrickVal_GetAbsoluteURL(FBvs[0], false), "http://www.example.com/index.html");
  EXPECT_EQ(FPage->BrickVal_GetAbsoluteURL(FBvs[0], true), "http://www.example.com/index.html#b1");
  TZvTopic* other = TopicByUid(*FSite, "page0002");
  TXMLTag* otherBv = other->Item_GetBrickVals(other->Item_GetAllItems()[0], ZvBrickPosAll)[0];
  EXPECT_EQ(other->BrickVal_GetAbsoluteURL(otherBv, false), "http://www.example.com/page0002.html");
  // A site without its own address takes the one of the program settings.
  FSite->XMLData()->DeleteTag("site.host.remote_site");
  SettingsIni().WriteString("WebHost", "RemoteSite", "shop.example.org/");
  EXPECT_EQ(FPage->BrickVal_GetAbsoluteURL(FBvs[0], true), "http://shop.example.org/index.html#b1");
  SettingsIni().WriteString("WebHost", "RemoteSite", "");
}

TEST(LatLongText, Pairs) {
  // The limits are inclusive, 90 for latitude and 180 for longitude, and spaces around a number
  // are accepted. Decimal commas fail, because "48,85,2,35" splits into four parts instead of two.
  struct Case { const char* text; bool expected; } cases[] = {
      {" 48.85 , 2.35 ", true}, {"-90,180", true}, {"90,-180", true}, {"91,0", false}, {"0,180.5", false},
      {",2.35", false},         {"48.85", false},  {"48,85,2,35", false}, {"a,b", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLatLongText(c.text), c.expected) << c.text;
}

} // namespace test_uzvBrickProps
