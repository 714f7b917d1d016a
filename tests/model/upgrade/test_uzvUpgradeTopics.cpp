/*
 * Checks how topics of old sites are brought up to date: version-dependent repairs of the topic
 * XML, the rewriting of old link tags as anchors, and the conversion of version 3 values folders
 * into topics and media. Opening a site runs the upgrade, so documents and files are prepared
 * first and the resulting tags compared afterwards; a few functions are also called directly. For
 * the values folders the fixture installs a recording media library through a factory. It hands
 * out the identities m1, m2 and so on and keeps the bytes of the files, because converted files
 * are deleted.
 */
#include <QtCore/QDirIterator>

#include "sDVFiles.h"
#include "uzvSiteCheck.h"
#include "uzvTopic.h"
#include "uzvUpgradeOldTopics.h"
#include "zvTopicTestSupport.h"

namespace test_uzvUpgradeTopics {

using zvtest::SiteTest;
using zvtest::TopicTest;

namespace {

class UpgradeTopicsTest : public SiteTest {
protected:
  // Writes a site with one topic and opens it, which runs the upgrade. The topic holds a trace for
  // each change under test: a poll with a brickuid, a background scale, and div tags in the topic
  // title and the paragraph title. The version alone decides which of them are still there
  // afterwards.
  std::unique_ptr<TZvSite> OpenSite(const QString& name, const QString& version) const {
    const QString dir = PathOf("sites/" + name) + "/";
    QDir().mkpath(dir);
    SaveTextFileUTF8(
        dir + "site14.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + version +
            "</zvversion></general><topics><topic type=\"standard\" uid=\"top00001\"><general><index>0</index>"
            "<title>A&lt;div&gt;B&lt;/div&gt;</title></general><iserv><poll><brickuid>x</brickuid></poll></iserv>"
            "<data><items><item uid=\"0123456789abcdef0123456789abcdef\"><brickvals>"
            "<brickval uid=\"bv000001\"><title>C&lt;div&gt;D&lt;/div&gt;</title><design><bkg><scale>2</scale></bkg></design>"
            "</brickval></brickvals></item></items></data></topic></topics></site>",
        true);
    return std::make_unique<TZvSite>(dir + "site14.xml", true);
  }
};

TEST_F(UpgradeTopicsTest, TopicContentByVersion) {
  struct Case {
    const char* version;
    bool parallax, noScale, brTitles;
  };
  // The versions lie on both sides of three limits: the parallax step runs below 7, the removal of
  // the scale below 11 and the title change below 13. An old version also goes through the later
  // steps, so 6.2 gets all three.
  const Case cases[] = {
      {"6.2.0.1", true, true, true},
      {"7.0.0.1", false, true, true},
      {"10.9.0.1", false, true, true},
      {"11.0.0.1", false, false, true},
      {"12.5.0.1", false, false, true},
      {"13.0.0.1", false, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // The running number gives each case a folder of its own, so no case opens a document that
    // another has left.
    auto site = OpenSite("t" + QString::number(++n), c.version);
    ASSERT_EQ(site->TopicList()->Count(), 1);
    TZvTopic* topic = site->TopicList()->Topic(0);
    TXMLTag* bv = topic->XMLData()->FindTag("data.items.item.brickvals.brickval");
    ASSERT_TRUE(bv);
    // FindTag gives a pointer; the negation turns it into the bool that the table holds.
    EXPECT_EQ(!topic->XMLData()->FindTag("iserv.poll.brickuid"), c.parallax);
    // The brickuid of the poll and the paragraph style belong to the same step: where the one
    // goes, the other must appear.
    if (c.parallax) {
      EXPECT_EQ(topic->BrickVal_GetCSSParaStyle(bv), "zv-parallax");
    }
    EXPECT_EQ(!bv->FindTag("design.bkg.scale"), c.noScale);
    // The opening div becomes a br and the closing one disappears. From version 13 on the markup
    // stays as it was.
    EXPECT_EQ(topic->XMLData()->ReadString("general.title"), c.brTitles ? "A<br>B" : "A<div>B</div>");
    EXPECT_EQ(bv->ReadString("title"), c.brTitles ? "C<br>D" : "C<div>D</div>");
  }
}

// --- group parents ---

TEST_F(UpgradeTopicsTest, DanglingParentsJoinTheNearestGroupAbove) {
  // The repair runs at every opening, whatever the version.
  const QString dir = PathOf("sites/groups") + "/";
  QDir().mkpath(dir);
  SaveTextFileUTF8(dir + "site14.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + ZvVersionString() +
                       "</zvversion></general><topics>"
                       "<topic type=\"page\" uid=\"first\"><general><index>0</index><parenttopicuid>nobody</parenttopicuid></general></topic>"
                       "<topic type=\"group\" uid=\"g1\"><general><index>1</index></general></topic>"
                       "<topic type=\"page\" uid=\"kept\"><general><index>2</index><parenttopicuid>first</parenttopicuid></general></topic>"
                       "<topic type=\"page\" uid=\"lost\"><general><index>3</index><parenttopicuid>gone</parenttopicuid></general></topic>"
                       "<topic type=\"group\" uid=\"g2\"><general><index>4</index></general></topic>"
                       "<topic type=\"page\" uid=\"plain\"><general><index>5</index></general></topic>"
                       "<topic type=\"page\" uid=\"late\"><general><index>6</index><parenttopicuid>gone</parenttopicuid></general></topic>"
                       "</topics></site>",
                   true);
  TZvSite site(dir + "site14.xml", true);
  QStringList parents;
  for (TZvTopic* t : *site.TopicList()) parents << t->GetTopicUID() + "=" + t->GetParentTopicUID();
  // The topic "first" has no group above it and loses its unknown parent. "kept" points to an
  // existing topic and is left alone, although that is a page and not a group. "lost" joins g1,
  // and "late" joins g2, the nearer of the two groups above it. "plain" had no parent and gets
  // none.
  EXPECT_EQ(parents.join(' '), "first= g1= kept=first lost=g1 g2= plain= late=g2");
}

// --- meta tags of 11.0.3 and older 11.0 builds ---

TEST_F(UpgradeTopicsTest, StrayMetaTagsGoBackToTheirTopic) {
  struct Case {
    const char* version;
    bool repaired;
  };
  // The repair covers 11.0 up to and including 11.0.3, whatever the build. The last three versions
  // lie outside this range on either side.
  const Case cases[] = {{"11.0.3.500", true}, {"11.0.0.1", true}, {"11.0.4.1", false}, {"10.9.0.1", false}, {"12.0.0.1", false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const QString dir = PathOf("sites/meta" + QString::number(++n)) + "/";
    QDir().mkpath(dir);
    // In the first topic the stray tags hold their keywords as bare text. In the second they are
    // empty and stand beside tags the topic already has. The third topic has none.
    SaveTextFileUTF8(dir + "site14.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<site><general><zvversion>" + QString(c.version) +
                         "</zvversion></general><topics>"
                         "<topic type=\"page\" uid=\"withmeta\"><general><index>0</index></general>"
                         "<site><general><meta><tags used=\"yes\">kw1, kw2<filter>1</filter></tags></meta></general></site></topic>"
                         "<topic type=\"page\" uid=\"emptytags\"><general><index>1</index><meta><tags used=\"no\"><keywords>own</keywords></tags></meta></general>"
                         "<site><general><meta><tags used=\"yes\"/></meta></general></site></topic>"
                         "<topic type=\"page\" uid=\"clean\"><general><index>2</index></general></topic>"
                         "</topics></site>",
                     true);
    TZvSite site(dir + "site14.xml", true);
    const TXMLTag* t0 = site.TopicList()->Topic(0)->XMLData();
    const TXMLTag* t1 = site.TopicList()->Topic(1)->XMLData();
    // The stray site tag goes whenever the repair runs, even if nothing was taken from it, as in
    // the second topic.
    EXPECT_EQ(t0->FindTags("site").isEmpty(), c.repaired);
    EXPECT_EQ(t1->FindTags("site").isEmpty(), c.repaired);
    if (c.repaired) {
      EXPECT_TRUE(t0->ReadBool("general.meta.tags.filter"));
      // The bare text of the stray tag moves into a keywords tag of its own.
      EXPECT_EQ(t0->ReadString("general.meta.tags.keywords"), "kw1, kw2");
      EXPECT_EQ(t0->FindTag("general.meta.tags")->GetAttr("used"), "yes");
      // Empty stray tags leave the topic's own alone.
      EXPECT_EQ(t1->ReadString("general.meta.tags.keywords"), "own");
      EXPECT_EQ(t1->FindTag("general.meta.tags")->GetAttr("used"), "no");
      EXPECT_FALSE(t1->FindTag("general.meta.tags.filter"));
    } else {
      EXPECT_FALSE(t0->FindTag("general.meta"));
    }
    // Opening writes the current version into the document and marks the site as modified, whether
    // or not this repair ran.
    EXPECT_EQ(site.XMLData()->ReadString("site.general.zvversion"), ZvVersionString());
    EXPECT_TRUE(site.GetModified());
  }
}

// --- old links ---

const char kAlertMessage[] = "This link isn't \"set\" yet";

// Old links without a usable target turn into an alert, so this fixture supplies the text of that
// alert along with topics to link to.
class OldLinksTest : public TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    // The message contains an apostrophe and double quotes, so the expected links show how both
    // are escaped. It must be in the locale folder before a link is converted.
    SaveTextFileUTF8(LocaleDir() + "LCSiteMessages-en.default.txt",
                     QString("Undefined link alert=") + kAlertMessage + "\r\n", false);
  }
  // The stored folder names end with a backslash. The topics have no uid in this XML; the tests
  // expect the folder name without the backslash as their uid.
  std::unique_ptr<TZvSite> OpenOldTopics() {
    return OpenSiteWithTopics("<topic type=\"page\" dir=\"news\\\"><general><index>0</index><name>News</name></general></topic>"
                              "<topic type=\"page\" dir=\"blog\\\"><general><index>1</index><name>Blog</name></general></topic>");
  }
};

TEST_F(OldLinksTest, MarkupOfOldLinks) {
  struct Case {
    const char* url;
    const char* caption;
    int target;
    bool lowerCase;
    const char* cls;
    const char* onClick;
    const char* markup;
  };
  // Targets 0 to 3 name a frame: _top, _blank, _self, _parent. Target 4 adds the class tos
  // instead, and -1 and 7 add nothing. Lower-casing stops at the question mark, so B?C=D becomes
  // b?C=D, and it leaves a TOPIC_UID_ address alone. A blank caption is replaced by the address.
  // {ICNB} and {ICNA} stand directly before and after the caption, the places where converted
  // links have their icons. The double spaces are part of the expected markup.
  const Case cases[] = {
      {"http://A.org/B?C=D#E", "", 3, true, "", "", "<a  target=\"_parent\" href=\"http://a.org/b?C=D#E\">{ICNB}http://a.org/b?C=D#E{ICNA}</a>"},
      {"http://A.org/B#C?D", "x", 0, true, "", "", "<a  target=\"_top\" href=\"http://a.org/b#c?D\">{ICNB}x{ICNA}</a>"},
      {"HTTP://A.ORG/X", "  ", -1, true, "", "", "<a  href=\"http://a.org/x\">{ICNB}http://a.org/x{ICNA}</a>"},
      {"TOPIC_UID_AbC", "T", 4, true, "btn", "", "<a class=\"btn tos\"  href=\"TOPIC_UID_AbC\">{ICNB}T{ICNA}</a>"},
      {"#", "Go", 4, false, "", "f()", "<a class=\" tos\"  onclick=\"f();return false;\" href=\"#\">{ICNB}Go{ICNA}</a>"},
      {"A b<c>", "x", 7, false, "k", "", "<a class=\"k\"  href=\"A%20b%3Cc%3E\">{ICNB}x{ICNA}</a>"},
      {"u", "Self", 2, false, "", "", "<a  target=\"_self\" href=\"u\">{ICNB}Self{ICNA}</a>"},
      {"u", "New", 1, false, "", "", "<a  target=\"_blank\" href=\"u\">{ICNB}New{ICNA}</a>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildOldLinkMarkup(c.url, c.caption, c.target, c.lowerCase, c.cls, c.onClick).toStdString(), c.markup);
}

TEST_F(OldLinksTest, TopicsAreFoundByTheirOldFolder) {
  auto site = OpenOldTopics();
  // A leading ../ is skipped and the name ends at the next slash, so ../news/index.html looks for
  // news. Case counts, and a backslash after the dots is not taken as a separator.
  const struct {
    const char* ref;
    const char* uid;
  } cases[] = {{"../news/index.html", "news"}, {"news", "news"}, {"../blog", "blog"}, {"News", ""},
               {"", ""}, {"../missing/x.html", ""}, {"..\\news", ""}};
  for (const auto& c : cases) {
    const TZvTopic* t = FindTopicByOldDir(*site, c.ref);
    // No match gives a null pointer, which is compared here as an empty uid.
    EXPECT_EQ(t ? t->GetTopicUID() : QString(), c.uid) << c.ref;
  }
}

TEST_F(OldLinksTest, OldLinksBecomeAnchors) {
  auto site = OpenOldTopics();
  // Quotes inside the message get a backslash for the script, and double quotes and spaces are
  // percent-encoded for the address. So isn't becomes isn\'t, and "set" becomes \%22set\%22.
  const QString alert = "javascript:alert(%22This%20link%20isn\\'t%20\\%22set\\%22%20yet%22)";
  struct Case {
    const char* link;
    bool rtl;
    QString markup;
  };
  const Case cases[] = {
      {"<type>url</type><url>shop.example.com/A B</url><caption>Shop</caption>", false,
       "<a  target=\"_blank\" href=\"http://shop.example.com/A%20B\">Shop</a>"},
      {"<type>url</type><url>https://Ex.org/P</url><target>2</target><style>big</style>", false,
       "<a class=\"big\"  target=\"_self\" href=\"https://Ex.org/P\">https://Ex.org/P</a>"},
      // No address: a caption that reads as an address is the address.
      {"<type>url</type><url></url><caption>www.Example.COM/Some/Path?Q=Big</caption><target>0</target>", false,
       "<a  target=\"_top\" href=\"http://www.example.com/some/path?Q=Big\">www.Example.COM/Some/Path?Q=Big</a>"},
      {"<type>url</type><caption>HTTPS://Ex.ORG/X#Frag</caption><target>3</target>", false,
       "<a  target=\"_blank\" href=\"https://ex.org/x#Frag\">HTTPS://Ex.ORG/X#Frag</a>"},
      {"<type>url</type><url></url><caption>Nowhere</caption>", false, "<a  href=\"" + alert + "\">Nowhere</a>"},
      {"<type>email</type><email>Me@Example.com</email><caption>Mail</caption>", false,
       "<a  target=\"_blank\" href=\"mailto:Me@Example.com\">Mail</a>"},
      {"<type>email</type><email>MAILTO:a@b.c</email>", false, "<a  target=\"_blank\" href=\"MAILTO:a@b.c\">MAILTO:a@b.c</a>"},
      {"<type>page</type><topicdir>../news/index.html</topicdir><target>0</target>", false,
       "<a  target=\"_self\" href=\"TOPIC_UID_news\">News</a>"},
      {"<type>page</type><topicdir>blog</topicdir><caption>Latest</caption>", false,
       "<a  href=\"TOPIC_UID_blog\">Latest</a>"},
      {"<type>page</type><topicdir>../gone/x.html</topicdir><caption>Lost</caption>", false,
       "<a  href=\"" + alert + "\">Lost</a>"},
      {"<type>script</type><script>alert(\"hi\")</script><caption>Say</caption><style>btn</style>", false,
       "<a class=\"btn\"  onclick=\"alert('hi');return false;\" href=\"#\">Say</a>"},
      {"<type>doc</type><doc_muid>m9</doc_muid><caption>Doc</caption>", false,
       "<a  target=\"_blank\" href=\"MEDIA_UID_m9\">Doc</a>"},
      {"<type>doc</type><caption>Doc</caption>", false, "<a  href=\"" + alert + "\">Doc</a>"},
      {"<type>ftp</type><caption>F</caption>", false, "<a  href=\"" + alert + "\">F</a>"},
      // Icons: before the caption on the near side, after it on the far side.
      {"<url>x.org</url><caption>I</caption><icon><muid>ic</muid></icon>", false,
       "<a  target=\"_blank\" href=\"http://x.org\"><img style=\"margin-right:8px;vertical-align:middle\" "
       "src=\"MEDIA_UID_ic\" alt=\"\">I</a>"},
      {"<url>x.org</url><caption>I</caption><icon><muid>ic</muid><position>1</position></icon>", true,
       "<a  target=\"_blank\" href=\"http://x.org\"><img style=\"margin-left:8px;vertical-align:middle\" "
       "src=\"MEDIA_UID_ic\" alt=\"\">I</a>"},
      {"<url>x.org</url><caption>I</caption><icon><muid>ic</muid><position>3</position></icon>", false,
       "<a  target=\"_blank\" href=\"http://x.org\">I<img style=\"margin-left:8px;vertical-align:middle\" "
       "src=\"MEDIA_UID_ic\" alt=\"\"></a>"},
      {"<url>x.org</url><caption>I</caption><icon><muid>ic</muid><position>2</position></icon>", true,
       "<a  target=\"_blank\" href=\"http://x.org\">I<img style=\"margin-right:8px;vertical-align:middle\" "
       "src=\"MEDIA_UID_ic\" alt=\"\"></a>"},
      {"<url>x.org</url><caption>I</caption><icon><muid>ic</muid><position>5</position></icon>", false,
       "<a  target=\"_blank\" href=\"http://x.org\">I</a>"},
      {"<url>x.org</url><caption>I</caption><align>right</align>", false,
       "<p style=\"text-align:right\"><a  target=\"_blank\" href=\"http://x.org\">I</a></p>"},
      {"<url>x.org</url><caption>I</caption><align>auto</align>", false, "<a  target=\"_blank\" href=\"http://x.org\">I</a>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // The site is shared, so each case sets the reading direction anew. Icon positions absent and
    // 1 put the image before the caption, 2 and 3 after it, and 5 shows none. The margin faces the
    // caption, so it changes sides with the reading direction.
    site->FML_IsRTL = c.rtl;
    TXMLTag bv;
    ASSERT_TRUE(bv.ParseXML(QString("<brickval><link used=\"yes\">") + c.link + "</link></brickval>"));
    EXPECT_EQ(ConvertOldLink(*site, &bv), c.markup);
  }
  TXMLTag unused;
  ASSERT_TRUE(unused.ParseXML("<brickval><link used=\"no\"><url>x.org</url></link></brickval>"));
  // An unused link gives an empty text, even with an address in it.
  EXPECT_EQ(ConvertOldLink(*site, &unused), "");
}

// --- old topic data ---

// Remembers what the conversion gives the media library, with the bytes of each file.
struct MediaRecord {
  QString File, DstName, Title, Description, Alt;
  // Read while the file is being added, because the conversion deletes it afterwards.
  QByteArray Bytes;
};
// Belongs to the fixture and not to the library, so a test can read it without having access to
// the library object.
struct MediaJournal {
  QList<MediaRecord> Added;
  int Saves = 0;
  // The files left in the site's data folder when the library was first saved.
  QStringList LeftAtFirstSave;
};

class RecordingMediaLib : public TZvPlainSiteMediaLib {
public:
  RecordingMediaLib(MediaJournal& journal, const QString& dataDir) : FJournal(journal), FDataDir(dataDir) {}
  // Returns m1, m2 and so on in the order of the calls, so the MEDIA_UID_ addresses expected in
  // the texts also fix the order of import. The file is recorded here and not copied anywhere.
  QString AddMedia(const QString& fileName, const QString& dstName, const QString& title, const QString& description,
                   const QString& alt, int) override {
    FJournal.Added.append({fileName, dstName, title, description, alt, zvtest::ReadBytes(fileName)});
    return "m" + QString::number(FJournal.Added.size());
  }
  void Save() override {
    // The counter rises with each save, but the folder is listed on the first one alone, since a
    // later clean-up removes whole folders.
    if (FJournal.Saves++ == 0) {
      QDirIterator it(FDataDir, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        // Cutting off the data folder leaves paths such as news/values/a1.gif. This needs FDataDir
        // to end with a slash, which the factory below sees to.
        const QString file = it.next().mid(FDataDir.size());
        if (file.contains("/values/")) FJournal.LeftAtFirstSave << file;
      }
      // QDirIterator promises no order, so the list is sorted before it is compared.
      FJournal.LeftAtFirstSave.sort();
    }
    TZvPlainSiteMediaLib::Save();
  }

private:
  // Held by reference, so the journal must outlive the library.
  MediaJournal& FJournal;
  QString FDataDir;
};

// Writes down what the conversion reports to the user interface, and never cancels it.
class RecordingProgress : public IZvProgress {
public:
  void SetText(const QString& text) override { Texts << text; }
  void SetRange(int max) override { Ranges << max; }
  void SetPosition(int position) override { Positions << position; }
  // A step counts on from the last position and starts at 1 if none was set, so both ways of
  // reporting end up in one list.
  void StepIt() override { Positions << (Positions.isEmpty() ? 1 : Positions.last() + 1); }
  bool Cancelled() const override { return false; }
  QStringList Texts;
  QList<int> Ranges, Positions;
};

class OldTopicDataTest : public OldLinksTest {
protected:
  void SetUp() override {
    OldLinksTest::SetUp();
    // Has to be in place before a site is opened, as the site gets its media library from here.
    // The data folder is derived from the place of the library file.
    SetSiteMediaLibFactory([this](TZvSite&, const QString& mlFilename, const QString&) {
      return std::make_unique<RecordingMediaLib>(FMedia, QFileInfo(mlFilename).absolutePath() + "/Data/");
    });
  }
  void TearDown() override {
    // The factory above holds a pointer to this fixture, which would dangle in later tests if it
    // stayed installed.
    SetSiteMediaLibFactory({});
    OldLinksTest::TearDown();
  }
  MediaJournal FMedia;
};

TEST_F(OldTopicDataTest, ProgressAndRightToLeftTitleIcons) {
  auto site = OpenSiteWithTopics(
      "<topic type=\"page\" dir=\"p1\\\"><general><index>0</index><name>Page One</name></general><data><items>"
      "<item uid=\"aaaa\"><brickvals><brickval id=\"t1\"><title used=\"yes\">Title</title></brickval></brickvals></item>"
      "<item uid=\"bbbb\"><brickvals><brickval id=\"t2\"><title used=\"yes\">##ab</title><text used=\"yes\">x</text>"
      "</brickval></brickvals></item>"
      "</items></data></topic>"
      "<topic type=\"group\" dir=\"g\\\"><general><index>1</index><name>G</name></general></topic>");
  // Files in a values folder are found by the old paragraph id, here t1, followed by a suffix for
  // their use: ticon is the icon of the title.
  zvtest::WriteBytes(site->DirData() + "p1/values/t1.ticon.png", "icon");
  site->FML_IsRTL = true;
  RecordingProgress progress;
  ImportOldTopicData(*site, progress);
  // Two topics give a range of 2 and the positions 0, 1 and 2. The group is counted and announced
  // although it has no content.
  EXPECT_EQ(progress.Ranges, QList<int>{2});
  EXPECT_EQ(progress.Positions, (QList<int>{0, 1, 2}));
  EXPECT_EQ(progress.Texts, (QStringList{"Importing data from \"Page One\"...", "Importing data from \"G\"..."}));
  ASSERT_EQ(FMedia.Added.size(), 1);
  EXPECT_EQ(FMedia.Added[0].Bytes, "icon");
  EXPECT_EQ(FMedia.Added[0].DstName, "");
  EXPECT_FALSE(QFileInfo::exists(site->DirData() + "p1/values/t1.ticon.png"));
  const TZvTopic* page = site->TopicList()->Topic(0);
  TXMLTag* bv = page->XMLData()->FindTag("data.items.item.brickvals.brickval");
  // Right to left, the icon follows the title with its margin towards it. m1 is the one medium
  // added above.
  EXPECT_EQ(bv->ReadString("title"),
            "Title&nbsp;<img style=\"margin-left:8px;vertical-align:middle\" alt=\"\" src=\"MEDIA_UID_m1\">");
  EXPECT_EQ(bv->ReadString("icon.muid"), "m1");
  // A title too short for a "##" span keeps it.
  EXPECT_EQ(page->XMLData()->FindTag("data.items")->Child(1)->ReadString("brickvals.brickval.title"), "##ab");
  EXPECT_EQ(bv->GetAttr("id"), "");
  // A page whose first item keeps a paragraph gets no empty one.
  EXPECT_EQ(page->XMLData()->FindTag("data.items.item.brickvals")->Count(), 1);
  // The old folder names served to find the files and must not stay in the converted document, not
  // even on a group.
  for (const TZvTopic* t : *site->TopicList()) EXPECT_EQ(t->XMLData()->GetAttr("dir"), "");
  EXPECT_EQ(FMedia.Saves, 1);
}

TEST_F(OldTopicDataTest, NamesFromTheDocumentStayInsideTheValuesFolder) {
  // A stored source path may name any file of this computer, and an id or a document name
  // may climb out of the values folder: none of them is read or deleted.
  const QString outside = PathOf("outside") + "/";
  zvtest::WriteBytes(outside + "secret.pdf", "secret");
  zvtest::WriteBytes(outside + "victim.gif", "victim");
  zvtest::WriteBytes(outside + "values/v.gif", "victim");
  // The first paragraph has both a source path outside and a copy in the values folder, and the
  // copy is to be used. The second paragraph climbs out by its document name, the third by its id,
  // and the second topic by its folder name.
  auto site = OpenSiteWithTopics(
      "<topic type=\"page\" dir=\"p\\\"><general><index>0</index><name>P</name></general><data><items><item uid=\"cccc\"><brickvals>"
      "<brickval id=\"d1\"><text used=\"yes\">a</text><link used=\"yes\"><type>doc</type><doclocalname>Doc.pdf</doclocalname>"
      "<docsrc>" + outside + "secret.pdf</docsrc><caption>Doc</caption></link></brickval>"
      "<brickval id=\"d2\"><text used=\"yes\">b</text><link used=\"yes\"><type>doc</type>"
      "<doclocalname>../../../../../outside/secret.pdf</doclocalname><caption>Up</caption></link></brickval>"
      "<brickval id=\"../../../../../outside/victim\"><picture used=\"yes\"><isanimatedgif>1</isanimatedgif></picture></brickval>"
      "</brickvals></item></items></data></topic>"
      "<topic type=\"page\" dir=\"../../../outside\\\"><general><index>1</index><name>Q</name></general><data><items>"
      "<item uid=\"dddd\"><brickvals><brickval id=\"v\"><picture used=\"yes\"><isanimatedgif>1</isanimatedgif></picture>"
      "</brickval></brickvals></item></items></data></topic>");
  // The name differs from Doc.pdf in the document by case alone, and the file still has to be
  // found.
  zvtest::WriteBytes(site->DirData() + "p/values/doc.PDF", "local copy");
  RecordingProgress progress;
  ImportOldTopicData(*site, progress);
  ASSERT_EQ(FMedia.Added.size(), 1);
  EXPECT_EQ(FMedia.Added[0].Bytes, "local copy");
  EXPECT_EQ(zvtest::ReadBytes(outside + "secret.pdf"), "secret");
  EXPECT_EQ(zvtest::ReadBytes(outside + "victim.gif"), "victim");
  EXPECT_EQ(zvtest::ReadBytes(outside + "values/v.gif"), "victim");
  const TXMLTags bvs = site->TopicList()->Topic(0)->XMLData()->FindTag("data.items.item.brickvals")->FindTags("brickval");
  ASSERT_EQ(bvs.size(), 3);
  EXPECT_TRUE(bvs[0]->ReadString("text").contains("href=\"MEDIA_UID_m1\">Doc</a>"));
  // Without a file the document link shows the alert, and the picture tag below is removed
  // altogether.
  EXPECT_TRUE(bvs[1]->ReadString("text").contains("javascript:alert("));
  EXPECT_FALSE(bvs[2]->FindTag("picture"));
}

TEST_F(OldTopicDataTest, FilesWhoseImportFailedStayInPlace) {
  // A media library that cannot import (none is available yet) returns no identity.
  SetSiteMediaLibFactory([](TZvSite&, const QString&, const QString&) { return std::make_unique<TZvPlainSiteMediaLib>(); });
  const QString dir = CopySite("old3-values");
  { TZvSite site(dir + "site.xml", true); }
  for (const char* kept : {"home/values/Guide.PDF", "home/values/b2.licon.png", "home/values/b1.cropped.png",
                           "home/values/b1.edited.png", "home/values/b1.ticon.png", "news/values/a2.cropped.png",
                           "news/values/a1.gif"})
    EXPECT_EQ(zvtest::ReadBytes(dir + "Data/" + kept), zvtest::ReadBytes(zvtest::SitesFixturesDir() + "old3-values/Data/" + kept))
        << kept;
  // The old topic file and the folder without files to import are cleaned up all the same.
  EXPECT_FALSE(QFileInfo::exists(dir + "Data/home/topic.xml"));
  EXPECT_FALSE(QFileInfo::exists(dir + "Data/orphan"));
  // One message for the whole site is expected, and it has to name the document that stayed
  // behind.
  const QStringList told = HeadlessAppServices().Messages().filter("could not be imported");
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told.first().contains("Guide.PDF"));
}

TEST_F(OldTopicDataTest, LinksInAnOldSiteAreNotFollowed) {
  const QString dir = CopySite("old3-values");
  zvtest::WriteBytes(PathOf("outside/secret.png"), "secret");
  // The link takes the very name under which the conversion looks for the picture of a2.
  QFile::remove(dir + "Data/news/values/a2.cropped.png");
  ASSERT_TRUE(QFile::link(PathOf("outside/secret.png"), dir + "Data/news/values/a2.cropped.png"));
  QDir().mkpath(PathOf("outside/topic"));
  zvtest::WriteBytes(PathOf("outside/topic/topic.xml"), "<topic type=\"page\" uid=\"outside1\"></topic>");
  // Here a whole topic folder is a link; its topic must not be added to the site.
  ASSERT_TRUE(QFile::link(PathOf("outside/topic"), dir + "Data/linked"));
  TZvSite site(dir + "site.xml", true);
  for (const MediaRecord& r : FMedia.Added) EXPECT_NE(r.Bytes, QByteArray("secret")) << r.File.toStdString();
  EXPECT_FALSE(site.TopicList()->GetTopicByUID("outside1"));
  EXPECT_EQ(zvtest::ReadBytes(PathOf("outside/secret.png")), "secret");
  // Cleaning up the data folder may remove the links, but not what they point to.
  EXPECT_TRUE(QFileInfo::exists(PathOf("outside/topic/topic.xml")));
}

TEST_F(OldTopicDataTest, AVersion3SiteConvertsItsValuesFolders) {
  // The conversion deletes files, so it runs on a copy, and the fixture remains for comparing the
  // bytes.
  const QString dir = CopySite("old3-values");
  TZvSite site(dir + "site.xml", true);
  const QString alert = "javascript:alert(%22This%20link%20isn\\'t%20\\%22set\\%22%20yet%22)";

  // Topics in list order; parents repaired, old folder names gone.
  QStringList topics;
  for (const TZvTopic* t : *site.TopicList())
    topics << t->GetTopicUID() + ":" + t->GetType() + ":" + t->GetParentTopicUID() + ":" + t->XMLData()->GetAttr("dir");
  // The orphan page ends up under grp, the nearest group above it.
  EXPECT_EQ(topics.join(' ').toStdString(), "home:page:: news:album:: grp:group:: orphan:page:grp:");

  // The media library got the pictures, icons and the document, paragraphs from the last
  // to the first, items in order; the document is the copy of the values folder.
  const QString home = dir + "Data/home/values/", news = dir + "Data/news/values/";
  struct Expected {
    QString file, dst, title, description, alt;
  };
  // The place in this table gives the identity: the first entry is m1, the last m6. On the home
  // page the document of b5 comes before the files of b2 and b1, and within b1 the picture comes
  // before the title icon. In the album a2 comes before a1.
  const Expected expected[] = {
      {home + "Guide.PDF", "", "", "", ""},
      {home + "b2.licon.png", "", "", "", ""},
      {home + "b1.cropped.png", "Photo.jpg", "", "", "A photo"},
      {home + "b1.ticon.png", "", "", "", ""},
      {news + "a2.cropped.png", "Shot.jpg", "", "", ""},
      {news + "a1.gif", "Sunset.gif", "Sunset", "<p>Evening <strong>sky</strong></p>", "Sun"},
  };
  ASSERT_EQ(FMedia.Added.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const MediaRecord& r = FMedia.Added[int(i)];
    EXPECT_EQ(r.File, expected[i].file);
    EXPECT_EQ(r.DstName, expected[i].dst);
    EXPECT_EQ(r.Title, expected[i].title);
    EXPECT_EQ(r.Description, expected[i].description);
    EXPECT_EQ(r.Alt, expected[i].alt);
    // The path below the copied site is also the path below the fixture. The bytes come from the
    // journal, since the converted file itself no longer exists.
    EXPECT_EQ(r.Bytes, zvtest::ReadBytes(zvtest::SitesFixturesDir() + "old3-values/" + r.File.mid(dir.size())));
  }
  EXPECT_TRUE(FMedia.Added[5].Bytes.startsWith("GIF89a"));
  // Files turned into media are gone before the library is saved; the table of a removed
  // paragraph and the still picture of an animated one stay for the folder clean-up.
  EXPECT_EQ(FMedia.LeftAtFirstSave, (QStringList{"home/values/b4.dvtbl", "news/values/a1.cropped.png"}));
  EXPECT_FALSE(QFileInfo::exists(dir + "Data/home"));

  // The page: its description first, then the paragraphs but the empty one.
  const TZvTopic* page = site.TopicList()->Topic(0);
  const TXMLTag* pageTag = page->XMLData();
  EXPECT_FALSE(pageTag->FindTag("general.description"));
  EXPECT_FALSE(pageTag->FindTag("template"));
  EXPECT_FALSE(pageTag->FindTag("general.meta.keywords"));
  EXPECT_FALSE(pageTag->FindTag("general.meta.rating"));
  EXPECT_EQ(pageTag->ReadString("general.meta.robots"), "index");
  const TXMLTags bvs = pageTag->FindTag("data.items.item.brickvals")->FindTags("brickval");
  // One paragraph made from the description, then b1, b2, b3, b5 and b6. The empty b4 is gone.
  ASSERT_EQ(bvs.size(), 6);
  EXPECT_EQ(bvs[0]->ReadString("title"), "");
  EXPECT_EQ(bvs[0]->ReadString("text"), "<p>Hello from <strong>home</strong> </p>");
  for (const TXMLTag* bv : bvs) {
    EXPECT_EQ(bv->GetAttr("id"), "");
    EXPECT_FALSE(bv->FindTag("link"));
    EXPECT_FALSE(bv->FindTag("table"));
    // The site is older than version 7, so the parallax step has run over the converted paragraphs
    // too, including the one made from the description.
    EXPECT_EQ(bv->ReadString("design.cssparastyle"), "zv-parallax");
  }

  // b1: layout of its definition, title span and "::" gone, title icon, list after text,
  // picture as a medium, the caption's address as link.
  const TXMLTag* b1 = bvs[1];
  EXPECT_EQ(b1->ReadString("design.width"), "6");
  EXPECT_EQ(b1->ReadString("design.position"), "body");
  EXPECT_EQ(b1->ReadString("design.layout"), "2");
  // m4 is b1.ticon.png. Left to right, the icon stands before the title with its margin on the
  // right.
  EXPECT_EQ(b1->ReadString("title"),
            "<img style=\"margin-right:8px;vertical-align:middle\" alt=\"\" src=\"MEDIA_UID_m4\">&nbsp;HelloWorld");
  EXPECT_EQ(b1->ReadString("icon.muid"), "m4");
  EXPECT_FALSE(b1->FindTag("icon.bkcolor"));
  // The text comes first, then the list, and the link last in a paragraph of its own. The address
  // of that link was taken from the caption and lower-cased up to the question mark.
  EXPECT_EQ(b1->ReadString("text"),
            "<p>First <em>text</em> at <a target=\"_blank\" href=\"http://www.example.com\">www.example.com</a></p>"
            "<ul><li> one</li></ul>"
            "<p><a  target=\"_top\" href=\"http://www.example.com/some/path?Q=Big\">www.Example.COM/Some/Path?Q=Big</a></p>");
  EXPECT_FALSE(b1->FindTag("list"));
  for (const char* gone : {"diapo", "scroll", "position", "picture.picsrc", "picture.picsize", "picture.zoompic",
                           "picture.alt", "picture.bkcolor", "picture.thumbsize", "picture.quality"})
    EXPECT_FALSE(b1->FindTag(gone)) << gone;
  EXPECT_EQ(b1->ReadString("picture.width"), "300");
  EXPECT_EQ(b1->ReadString("picture.onclick"), "zoom");
  EXPECT_EQ(b1->ReadString("picture.piclist.pic.muid"), "m3");
  EXPECT_EQ(b1->FindTag("picture")->GetAttr("used"), "yes");
  // (An unused video goes with the media clean-up at opening.)
  for (const char* off : {"form", "gmap", "youtube", "poll", "mailinglist"})
    EXPECT_EQ(b1->FindTag(off) ? b1->FindTag(off)->GetAttr("used") : QString(), "no") << off;

  // b2: a page link found by its old folder, captioned with the topic's name, icon after.
  EXPECT_EQ(bvs[2]->ReadString("design.width"), "4");
  // m2 is b2.licon.png, the fourth last file to be added and the second in the table above.
  EXPECT_EQ(bvs[2]->ReadString("text"),
            "<p>Second</p><p><a  href=\"TOPIC_UID_news\">News<img style=\"margin-left:8px;vertical-align:middle\" "
            "src=\"MEDIA_UID_m2\" alt=\"\"></a></p>");
  // b3: a button running a script whose quotes became apostrophes; a width in pixels is no grid width.
  EXPECT_FALSE(bvs[3]->FindTag("design.width"));
  EXPECT_EQ(bvs[3]->ReadString("text"),
            "<p>Third</p><p><p style=\"text-align:center\"><a class=\"btn btn-primary\"  "
            "onclick=\"alert('hi');return false;\" href=\"#\">Say hi</a></p></p>");
  // b5: the document; b6: an address nobody gave shows the alert.
  EXPECT_EQ(bvs[4]->ReadString("text"), "<p>Fifth</p><p><a  target=\"_blank\" href=\"MEDIA_UID_m1\">Guide</a></p>");
  EXPECT_FALSE(bvs[5]->FindTag("title"));
  EXPECT_EQ(bvs[5]->ReadString("text"), "<p>Sixth</p><p><a  href=\"" + alert + "\">Nowhere</a></p>");

  // The album: empty paragraphs removed; every item's paragraphs keep their own definitions.
  const TXMLTag* album = site.TopicList()->Topic(1)->XMLData();
  const TXMLTags items = album->FindTag("data.items")->FindTags("item");
  ASSERT_EQ(items.size(), 2);
  const TXMLTags first = items[0]->FindTag("brickvals")->FindTags("brickval");
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(first[0]->ReadString("text"), "<p>Item one</p>");
  EXPECT_EQ(first[0]->ReadString("design.width"), "3");
  const TXMLTags second = items[1]->FindTag("brickvals")->FindTags("brickval");
  ASSERT_EQ(second.size(), 2);
  EXPECT_EQ(second[0]->ReadString("design.width"), "12");
  EXPECT_EQ(second[0]->ReadString("title"), "Sunset");
  // m6 comes before m5 in this item because its paragraphs are converted from the last to the
  // first.
  EXPECT_EQ(second[0]->ReadString("picture.piclist.pic.muid"), "m6");
  // The flag chose a1.gif over the still picture a1.cropped.png and has no use once the medium is
  // stored.
  EXPECT_FALSE(second[0]->FindTag("picture.isanimatedgif"));
  EXPECT_EQ(second[1]->ReadString("design.width"), "3");
  EXPECT_EQ(second[1]->ReadString("picture.piclist.pic.muid"), "m5");

  // A page left without paragraphs gets one empty paragraph.
  const TXMLTags orphan =
      site.TopicList()->Topic(3)->XMLData()->FindTag("data.items.item.brickvals")->FindTags("brickval");
  ASSERT_EQ(orphan.size(), 1);
  EXPECT_EQ(orphan[0]->ReadString("title"), "");
  EXPECT_EQ(orphan[0]->ReadString("text"), "");

  EXPECT_EQ(site.XMLData()->ReadString("site.general.zvversion"), ZvVersionString());
  EXPECT_TRUE(site.GetModified());
}

} // namespace

} // namespace test_uzvUpgradeTopics
