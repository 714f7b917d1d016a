// A rebuild takes the pages of the topics that did not change from the previous output: its
// output must be, byte for byte, the one a build from scratch gives.
#include "zvSiteBuildTestSupport.h"

#include <functional>

#include <sys/stat.h>

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include "sDVXML.h"
#include "uzvBuildRecord.h"
#include "uzvFolders.h"
#include "uzvGeneratePage.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvPublicationRecord.h"
#include "uzvRibbonsCompare.h"
#include "uzvServiceFiles.h"
#include "uzvRobotsFile.h"
#include "uzvSiteArchives.h"
#include "uzvSiteBuildHooks.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicsMemo.h"

namespace zvtest {
namespace test_uzvBuildRecord {

constexpr int kTopics = 8;
constexpr int kInMenu = 4;
constexpr int kLangs = 2;

QString TopicUid(int t) { return QStringLiteral("Page%1").arg(t, 4, 10, QLatin1Char('0')); }

// A site in English and German of page topics of three paragraphs, the first ones in the menu, the second topic's
// paragraphs in the menu too; no two pages compete for a name.
QString WriteSite(const QString& dir, int topics = kTopics) {
  TXMLParser doc;
  doc.WriteString(QStringLiteral("site.general.zvversion"), ZvVersionString());
  doc.WriteInteger(QStringLiteral("site.general.lcid"), 0x0409);
  doc.WriteBool(QStringLiteral("site.multilingual.enabled"), true);
  doc.WriteString(QStringLiteral("site.multilingual.languages.de.disabled"), QStringLiteral("0"));
  TXMLTag* list = doc.FindTag(QStringLiteral("site.topics"), true);
  for (int t = 0; t < topics; ++t) {
    TXMLTag* topic = list->AddChild(QStringLiteral("topic"));
    topic->SetAttr(QStringLiteral("type"), QStringLiteral("page"));
    topic->SetAttr(QStringLiteral("uid"), TopicUid(t));
    topic->WriteString(QStringLiteral("general.name"), QStringLiteral("Page %1").arg(t));
    topic->WriteString(QStringLiteral("general.title"), QStringLiteral("Page %1").arg(t));
    topic->WriteString(QStringLiteral("general.title-de"), QStringLiteral("Seite %1").arg(t));
    if (t >= kInMenu) topic->WriteString(QStringLiteral("general.hidemenubutton"), QStringLiteral("1"));
    TXMLTag* item = topic->FindTag(QStringLiteral("data.items"), true)->AddChild(QStringLiteral("item"));
    item->SetAttr(QStringLiteral("uid"), QStringLiteral("I%1").arg(t, 31, 10, QLatin1Char('0')));
    TXMLTag* bricks = item->FindTag(QStringLiteral("brickvals"), true);
    for (int i = 0; i < 3; ++i) {
      TXMLTag* brick = bricks->AddChild(QStringLiteral("brickval"));
      brick->SetAttr(QStringLiteral("uid"), QStringLiteral("B%1x%2").arg(t).arg(i));
      brick->WriteString(QStringLiteral("title"), QStringLiteral("Part %1").arg(i));
      if (t == 1 && i > 0) brick->WriteString(QStringLiteral("inmainmenu"), QStringLiteral("1"));
      brick->WriteString(QStringLiteral("text"),
                         QStringLiteral("<p>Paragraph %1 of page %2 with a <a href=\"https://example.org/\">link</a>.</p>")
                             .arg(i)
                             .arg(t));
    }
  }
  QDir().mkpath(dir);
  QFile f(dir + QStringLiteral("site14.xml"));
  f.open(QIODevice::WriteOnly);
  f.write(doc.GenerateUtf8());
  return f.fileName();
}

QMap<QString, QByteArray> Bytes(const QString& folder) {
  QMap<QString, QByteArray> bytes;
  const auto files = Snapshot(folder);
  for (auto it = files.cbegin(); it != files.cend(); ++it) bytes.insert(it.key(), it.value().bytes);
  return bytes;
}

TXMLTag* Paragraph(TZvSite& site, int t, int i) {
  TZvTopic* topic = site.GetTopicFromUID(TopicUid(t));
  return topic->Item_GetBrickVals(topic->Item_GetEnabledItems().first(), -1).at(i);
}

class BuildRecordTest : public SiteBuildTest {
protected:
  void SetUp() override {
    SiteBuildTest::SetUp();
    HeadlessAppServices().SetCurrentSite(nullptr);
    // The program's cookie notice scripts, which the opening copies into the design folder
    // and builds mirror into the output (the first page of a pass writes the site's own
    // script over the mirror's copy of its template).
    InstallDataTree(QStringLiteral("templates/scripts/cookie"), ScriptsDir() + QStringLiteral("cookie/"));
    FSmall = std::make_unique<TZvSite>(WriteSite(PathOf(QStringLiteral("sites/small/"))), true);
    HeadlessAppServices().SetCurrentSite(FSmall.get());
  }
  void TearDown() override {
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSmall.reset();
    SiteBuildTest::TearDown();
  }
  std::unique_ptr<TZvSite> FSmall;
};

// A large site's topics are digested on several threads: each digest is its own topic's, a
// paragraph's text counts for its topic alone, and anything else of a topic counts for the site.
TEST_F(BuildRecordTest, DigestsOfALargeSiteBelongToTheirTopics) {
  constexpr int kLarge = 1600;
  TZvSite site(WriteSite(PathOf(QStringLiteral("sites/large/")), kLarge), true);
  HeadlessAppServices().SetCurrentSite(&site);
  const QStringList langs{QStringLiteral("en")};
  const auto digests = [&] {
    const TZvBuildInputs inputs = TZvBuildInputs::Of(site, QStringLiteral("preview"), langs);
    QList<quint64> topics;
    for (int t = 0; t < kLarge; ++t) topics << inputs.Topics.value(site.GetTopicFromUID(TopicUid(t)));
    return std::make_pair(inputs.Site, topics);
  };
  const auto before = digests();
  EXPECT_EQ(QSet<quint64>(before.second.cbegin(), before.second.cend()).size(), kLarge);
  EXPECT_EQ(digests(), before);

  const QList<int> changed{0, 799, 800, 1599};
  for (int t : changed) Paragraph(site, t, 2)->WriteString(QStringLiteral("text"), QStringLiteral("<p>Other</p>"));
  const auto texts = digests();
  EXPECT_EQ(texts.first, before.first);
  for (int t = 0; t < kLarge; ++t) EXPECT_EQ(texts.second[t] != before.second[t], changed.contains(t)) << t;

  site.GetTopicFromUID(TopicUid(1234))->XMLData()->WriteString(QStringLiteral("general.title"), QStringLiteral("New"));
  const auto title = digests();
  EXPECT_NE(title.first, texts.first);
  for (int t = 0; t < kLarge; ++t) EXPECT_EQ(title.second[t] != texts.second[t], t == 1234) << t;
  HeadlessAppServices().SetCurrentSite(FSmall.get());
}

// The passes of a build that read a setting of every topic read a large site's topics on
// several threads: each answer is its own topic's, in the topics' order, and the reads add
// nothing to the document.
// The inputs' digest takes the design and data folders as they are: a pipe is never waited on,
// a link to a folder elsewhere is not followed, a link to nothing counts by its name; a small
// file's bytes count, also when its size stays.
TEST_F(BuildRecordTest, FolderDigestReadsWhatTheBuildCopiesAndWaitsOnNothing) {
  const QString scripts = FSmall->FDirOutputDesign + QStringLiteral("_scripts/");
  Put(scripts + QStringLiteral("deep/a.js"), "a");
  ASSERT_EQ(::mkfifo(QFile::encodeName(scripts + QStringLiteral("pipe")).constData(), 0600), 0);
  Put(PathOf(QStringLiteral("elsewhere/big.txt")), "x");
  ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("elsewhere")), scripts + QStringLiteral("linked")));
  ASSERT_TRUE(QFile::link(scripts + QStringLiteral("gone.js"), scripts + QStringLiteral("dangling")));
  const QStringList langs{QStringLiteral("en")};
  const auto digest = [&] { return TZvBuildInputs::Of(*FSmall, QStringLiteral("publish"), langs).Site; };
  const quint64 first = digest();
  EXPECT_EQ(digest(), first);
  Put(PathOf(QStringLiteral("elsewhere/big.txt")), "changed elsewhere");
  EXPECT_EQ(digest(), first);
  Put(scripts + QStringLiteral("deep/a.js"), "b");
  EXPECT_NE(digest(), first);
}

TEST_F(BuildRecordTest, ALargeSitesTopicsReadOnSeveralThreadsAnswerForThemselves) {
  constexpr int kLarge = 3000;
  TZvSite site(WriteSite(PathOf(QStringLiteral("sites/threads/")), kLarge), true);
  HeadlessAppServices().SetCurrentSite(&site);
  const QList<int> closed{7, 1500, 2999}, building{3, 1001, 2998};
  for (int t : closed) site.GetTopicFromUID(TopicUid(t))->SetMETADisableRobots(true);
  for (int t : building) site.GetTopicFromUID(TopicUid(t))->SetUnderConstruction(true);
  ASSERT_EQ(site.GetTopicFromUID(TopicUid(8))->XMLData()->FindTag(QStringLiteral("general.meta")), nullptr);

  QStringList expected;
  for (int t : closed)
    expected << QStringLiteral("Disallow: /") + GetPageFN(site, QStringLiteral("publish"), QString(),
                                                          TZvTopicRef::Of(site.GetTopicFromUID(TopicUid(t))),
                                                          TZvItemRef::None());
  const QStringList lines =
      BuildRobotsText(site).split(QStringLiteral("\r\n")).filter(QStringLiteral("Disallow: /page"));
  // Once for every crawler, once more for the AI crawlers.
  EXPECT_EQ(lines, expected + expected);
  EXPECT_EQ(site.GetTopicFromUID(TopicUid(8))->XMLData()->FindTag(QStringLiteral("general.meta")), nullptr);

  // The menu: the first topics but the one under construction, in their order.
  for (const char* mode : {"publish", "preview"}) {
    site.SetMode(QLatin1String(mode));
    TZvPageContext page(site, TZvTopicRef::Of(site.GetTopicFromUID(TopicUid(0))));
    const QString menu = page.BuildMainMenu();
    qsizetype at = 0;
    for (int t = 0; t < 5; ++t) {
      const qsizetype found = menu.indexOf(QStringLiteral(">Page %1<").arg(t));
      const bool listed = t < 4 && !building.contains(t);
      EXPECT_EQ(found >= 0, listed) << mode << " " << t;
      if (found >= 0) {
        EXPECT_GT(found, at) << mode << " " << t;
      }
      if (found >= 0) at = found;
    }
  }
  site.SetMode(QStringLiteral("design"));

  {
    TZvTopicsMemo memo(site);
    for (int t = 0; t < kLarge; ++t) {
      TZvTopic* topic = site.GetTopicFromUID(TopicUid(t));
      ASSERT_EQ(topic->GetTopicUID(), TopicUid(t));
      EXPECT_EQ(topic->GetUnderConstruction(), building.contains(t)) << t;
    }
  }
  HeadlessAppServices().SetCurrentSite(FSmall.get());
}

TEST_F(BuildRecordTest, RebuildAfterAChangeGivesTheBytesOfABuildFromScratch) {
  // Each change gives the site a state it never had (the cases run once per mode).
  struct Case {
    const char* name;
    std::function<void(TZvSite&, const QString& mark)> change;
    // How many topics' pages (per language) the rebuild takes from the previous output.
    int reused;
  };
  const Case cases[] = {
      {"nothing changed", {}, kLangs * kTopics},
      // The data folder's temporary files (a previous output set aside among them) count for nothing.
      {"a temporary file",
       [](TZvSite& s, const QString& mark) { Put(s.FDirData + QStringLiteral("_temp/scratch.txt"), mark.toUtf8()); },
       kLangs * kTopics},
      // Nor does the record of a publication run, with its date.
      {"the record of a publication run",
       [](TZvSite& s, const QString& mark) {
         s.XMLData()->WriteDateTime(QStringLiteral("site.general.lastpublicationdate"),
                                    QDateTime(QDate(2020, 1, 2), QTime(3, 4)).addSecs(mark.at(1).unicode()));
         ASSERT_TRUE(WritePublicationRecord(s));
       },
       kLangs * kTopics},
      // The design folder's and the data folder's files count, down to their sub-folders.
      {"a script of the design folder",
       [](TZvSite& s, const QString& mark) {
         Put(s.FDirOutputDesign + QStringLiteral("_scripts/extra/deep/more.js"), mark.toUtf8());
       },
       0},
      {"a file of the data folder",
       [](TZvSite& s, const QString& mark) { Put(s.FDirData + QStringLiteral("notes/deep/note.txt"), mark.toUtf8()); },
       0},
      {"one topic's text",
       [](TZvSite& s, const QString& mark) {
         Paragraph(s, 6, 1)->WriteString(QStringLiteral("text"), QStringLiteral("<p>New %1</p>").arg(mark));
       },
       kLangs * (kTopics - 1)},
      {"a text of a topic in the menu",
       [](TZvSite& s, const QString& mark) {
         Paragraph(s, 1, 2)->WriteString(QStringLiteral("text"), QStringLiteral("<p>B %1</p>").arg(mark));
       },
       kLangs * (kTopics - 1)},
      {"a topic renamed",
       [](TZvSite& s, const QString& mark) {
         s.GetTopicFromUID(TopicUid(5))->SetTopicName(QStringLiteral("Renamed ") + mark);
       },
       0},
      {"a paragraph's title in the menu",
       [](TZvSite& s, const QString& mark) {
         Paragraph(s, 1, 1)->WriteString(QStringLiteral("title"), QStringLiteral("Other ") + mark);
       },
       0},
      {"the menu",
       [](TZvSite& s, const QString&) {
         TZvTopic* topic = s.GetTopicFromUID(TopicUid(2));
         topic->SetHideMenuButton(!topic->GetHideMenuButton());
       },
       0},
      {"a site setting",
       [](TZvSite& s, const QString& mark) {
         s.XMLData()->FindTag(QStringLiteral("site.general"), true)->WriteString(QStringLiteral("copyright"), mark);
       },
       0},
  };
  // With a service: its files are taken too while only texts change.
  InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  TZvServiceFiles services;
  SetSiteServiceFiles(&services);
  FSmall->SetUseISForm2mail(true);
  FSmall->SetISAdminLogin(QStringLiteral("admin"));
  FSmall->SetISAdminPassword(QStringLiteral("secret"));
  for (const char* mode : {"preview", "publish"}) {
    // The first build of a site also makes its data folder's service files.
    ASSERT_TRUE(GenerateSite(*FSmall, QLatin1String(mode), nullptr, QString()));
    const QString out = QLatin1String(mode) == QLatin1String("publish") ? FSmall->FDirOutputPublish : FSmall->FDirOutputPreview;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode) + ": " + c.name);
      ASSERT_TRUE(GenerateSite(*FSmall, QLatin1String(mode), nullptr, QString()));
      if (c.change) c.change(*FSmall, QLatin1String(mode));
      ASSERT_TRUE(GenerateSite(*FSmall, QLatin1String(mode), nullptr, QString()));
      EXPECT_EQ(LastSiteBuildReusedTopics(), c.reused);
      const auto rebuilt = Bytes(out);
      ASSERT_TRUE(QDir(out).removeRecursively());
      ASSERT_TRUE(QFile::remove(TZvBuildRecord::FileFor(out)));
      ASSERT_TRUE(GenerateSite(*FSmall, QLatin1String(mode), nullptr, QString()));
      EXPECT_EQ(LastSiteBuildReusedTopics(), 0);
      const auto scratch = Bytes(out);
      if (QLatin1String(mode) == QLatin1String("publish")) {
        EXPECT_TRUE(scratch.contains(QStringLiteral("_iserv/form2mail/form2mail.php")));
      }
      ASSERT_EQ(rebuilt.keys(), scratch.keys());
      for (auto it = scratch.cbegin(); it != scratch.cend(); ++it)
        EXPECT_TRUE(rebuilt.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
    }
  }
}

// The service files read nothing of the topics' texts: a rebuild after a text changed takes
// them from the previous output as they are there (here two of them replaced by hand show it),
// one after any other change makes them again, and so does one that misses any of them. What
// the shared folders' mirror brings back of an unused service (the design folder's blog data)
// goes as when they are made.
TEST_F(BuildRecordTest, ServiceFilesAreTakenWhileOnlyTextsChange) {
  InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  TZvServiceFiles services;
  SetSiteServiceFiles(&services);
  FSmall->SetUseISForm2mail(true);
  FSmall->SetUseISBlog(false);
  FSmall->SetISAdminLogin(QStringLiteral("admin"));
  FSmall->SetISAdminPassword(QStringLiteral("secret"));
  Put(FSmall->FDirOutputDesign + QStringLiteral("_iserv/blog/data/posts.txt"), "posts");
  const QString out = FSmall->FDirOutputPublish;
  const QStringList made{QStringLiteral("_iserv/common/com.php"), QStringLiteral("_iserv/form2mail/form2mail.php")};
  const auto replaceByHand = [&](const QString& rel) {
    // Replaced, not written through: the tree set aside shares the output's files.
    ASSERT_TRUE(QFile::remove(out + rel)) << rel.toStdString();
    zvtest::WriteBytes(out + rel, "by hand");
  };
  struct Case {
    const char* name;
    std::function<void(TZvSite&, int n)> change;
    bool taken;
  };
  const Case cases[] = {
      {"one topic's text",
       [](TZvSite& s, int n) { Paragraph(s, 6, 1)->WriteString(QStringLiteral("text"), QStringLiteral("<p>New %1</p>").arg(n)); },
       true},
      {"nothing", {}, true},
      {"a site setting",
       [](TZvSite& s, int n) {
         s.XMLData()->FindTag(QStringLiteral("site.general"), true)->WriteString(QStringLiteral("copyright"), QString::number(n));
       },
       false},
  };
  // The first build also makes the site's back-office password.
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, QString()));
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Those of the case before made again.
    QFile::remove(out + made.first());
    ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, QString()));
    for (const QString& rel : made) {
      ASSERT_TRUE(Read(out + rel).startsWith("<?php")) << rel.toStdString();
      replaceByHand(rel);
    }
    if (c.change) c.change(*FSmall, ++n);
    ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, QString()));
    for (const QString& rel : made)
      EXPECT_TRUE(Read(out + rel).startsWith(c.taken ? "by hand" : "<?php")) << rel.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("_iserv/blog")));
  }
  // One of them missing: all are made again.
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, QString()));
  for (const QString& rel : made) replaceByHand(rel);
  ASSERT_TRUE(QFile::remove(out + made.last()));
  Paragraph(*FSmall, 6, 1)->WriteString(QStringLiteral("text"), QStringLiteral("<p>Again</p>"));
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, QString()));
  EXPECT_EQ(LastSiteBuildReusedTopics(), kLangs * (kTopics - 1));
  for (const QString& rel : made) EXPECT_TRUE(Read(out + rel).startsWith("<?php")) << rel.toStdString();
}

// Taken service files that the shared folders' mirror removed or replaced (the blog's data
// folder is the design folder's mirror, where the blog service writes its own file) are the
// previous output's again.
TEST_F(BuildRecordTest, TakenServiceFilesGetBackWhatTheMirrorTookFromThem) {
  InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  TZvServiceFiles services;
  SetSiteServiceFiles(&services);
  FSmall->SetUseISBlog(true);
  FSmall->GetTopicFromUID(TopicUid(3))->XMLData()->WriteBool(QStringLiteral("iserv.blog.enabled"), true);
  FSmall->SetISAdminLogin(QStringLiteral("admin"));
  FSmall->SetISAdminPassword(QStringLiteral("secret"));
  Put(FSmall->FDirOutputDesign + QStringLiteral("_iserv/blog/data/posts.txt"), "posts");
  const QString out = FSmall->FDirOutputPublish;
  const QString deny = QStringLiteral("_iserv/blog/data/.htaccess"), library = QStringLiteral("_iserv/common/com.php");
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, QString()));
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, QString()));
  const QByteArray denied = Read(out + deny);
  ASSERT_FALSE(denied.isEmpty());
  ASSERT_TRUE(QFile::remove(out + library));
  zvtest::WriteBytes(out + library, "by hand");
  Paragraph(*FSmall, 6, 1)->WriteString(QStringLiteral("text"), QStringLiteral("<p>New</p>"));
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, QString()));
  EXPECT_EQ(Read(out + library), "by hand");
  EXPECT_EQ(Read(out + deny), denied);
  EXPECT_EQ(Read(out + QStringLiteral("_iserv/blog/data/posts.txt")), "posts");
}

// Pages are taken only when they are all still there, and never when the names of pages
// depended on the order they were made in.
TEST_F(BuildRecordTest, MissingPagesAndCompetingNamesAreMadeAgain) {
  const QString out = FSmall->FDirOutputPreview;
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
  const QStringList pages = Pages(out);
  ASSERT_GE(pages.size(), kTopics);
  const QByteArray page = Read(out + pages.last());
  ASSERT_TRUE(QFile::remove(out + pages.last()));
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_EQ(LastSiteBuildReusedTopics(), kLangs * kTopics - 1);
  EXPECT_EQ(Read(out + pages.last()), page);

  // A damaged or cut record is not trusted: the build makes every page and writes a good one.
  const QString record = TZvBuildRecord::FileFor(out);
  const QByteArray good = Read(record);
  ASSERT_GT(good.size(), 40);
  for (const QByteArray& damaged : {QByteArray("not a build record"), good.left(good.size() / 2)}) {
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(damaged);
    f.close();
    ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
    EXPECT_EQ(LastSiteBuildReusedTopics(), 0);
    EXPECT_EQ(Read(out + pages.last()), page);
    ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
    EXPECT_EQ(LastSiteBuildReusedTopics(), kLangs * kTopics);
  }

  // Two topics of one name: their pages are numbered in the order they are made.
  FSmall->GetTopicFromUID(TopicUid(6))->SetTopicName(QStringLiteral("Page 7"));
  FSmall->GetTopicFromUID(TopicUid(6))->XMLData()->WriteString(QStringLiteral("general.title"), QStringLiteral("Page 7"));
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_EQ(LastSiteBuildReusedTopics(), 0);

  // An export never takes pages, and leaves the record alone.
  const QString folder = PathOf(QStringLiteral("export/"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("publish"), nullptr, folder));
  EXPECT_EQ(LastSiteBuildReusedTopics(), 0);
  EXPECT_FALSE(QFileInfo::exists(TZvBuildRecord::FileFor(folder)));
}

// The PDF export's pass writes print pages into the preview: it drops the record (the next
// preview build makes every page again) and leaves the rest of the preview as it was; on a
// site without a preview yet it makes the folder.
TEST_F(BuildRecordTest, APdfPassDropsTheRecordAndKeepsTheOtherPages) {
  const QString out = FSmall->FDirOutputPreview;
  const QString record = TZvBuildRecord::FileFor(out);
  ASSERT_FALSE(QFileInfo::exists(out));
  GeneratePreviewPages(*FSmall, [] {});
  EXPECT_TRUE(QFileInfo(out).isDir());
  EXPECT_FALSE(QFileInfo::exists(record));
  EXPECT_TRUE(FSmall->FGP_Design);

  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
  ASSERT_TRUE(QFileInfo::exists(record));
  const auto before = Bytes(out);
  const QStringList pages = Pages(out);
  ASSERT_GE(pages.size(), 2);
  GeneratePreviewPages(*FSmall, [&] { zvtest::WriteBytes(out + pages.first(), "print page"); });
  EXPECT_FALSE(QFileInfo::exists(record));
  // The other pages stay as they were; the next preview build makes every page again and
  // gives the preview it had before the pass, file for file.
  const auto after = Bytes(out);
  for (const QString& page : pages)
    if (page != pages.first()) {
      EXPECT_TRUE(after.value(page) == before.value(page)) << page.toStdString();
    }
  ASSERT_TRUE(GenerateSite(*FSmall, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_EQ(LastSiteBuildReusedTopics(), 0);
  const auto rebuilt = Bytes(out);
  ASSERT_EQ(rebuilt.keys(), before.keys());
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_TRUE(rebuilt.value(it.key()) == it.value()) << it.key().toStdString();
}

// A theme colour changed, then saved: the pages are made again and give the bytes of a build
// from scratch.
TEST_F(BuildRecordTest, ThemeColourChangeGivesTheBytesOfABuildFromScratch) {
  auto site = NewTemplateSite(QStringLiteral("Bakery"));
  auto* theme = dynamic_cast<TZvTheme*>(site->NewTheme());
  ASSERT_TRUE(theme);
  const QString out = site->FDirOutputPreview;
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "not saved");
    ASSERT_TRUE(GenerateSite(*site, QStringLiteral("preview"), nullptr, QString()));
    theme->SetStyle(QStringLiteral("body"), QStringLiteral("color"), save ? QStringLiteral("#123456") : QStringLiteral("#654321"), false);
    if (save) theme->SaveToThemeFolder();
    ASSERT_TRUE(GenerateSite(*site, QStringLiteral("preview"), nullptr, QString()));
    EXPECT_EQ(LastSiteBuildReusedTopics(), 0);
    const auto rebuilt = Bytes(out);
    EXPECT_TRUE(rebuilt.value(QStringLiteral("_frame/style.css")).contains(save ? "#123456" : "#654321"));
    ASSERT_TRUE(QDir(out).removeRecursively());
    QFile::remove(TZvBuildRecord::FileFor(out));
    ASSERT_TRUE(GenerateSite(*site, QStringLiteral("preview"), nullptr, QString()));
    EXPECT_EQ(rebuilt, Bytes(out));
  }
  HeadlessAppServices().SetCurrentSite(nullptr);
  site.reset();
  SetSiteThemeFactory({});
}

// The theme's style sheets and pictures are taken from the previous output while only texts
// change (a sheet replaced by hand stays), made again after any other change; pictures a
// page copied beside them go as in a build from scratch, and the ribbons' rules that the
// build's end adds to the sheets follow the pages: added once when a text gains a ribbon,
// kept while it has one, gone when it loses it.
TEST_F(BuildRecordTest, ThemeSheetsAreTakenWhileOnlyTextsChange) {
  auto site = NewTemplateSite(QStringLiteral("Bakery"));
  ASSERT_TRUE(dynamic_cast<TZvTheme*>(site->NewTheme()));
  const auto savedRibbons = SiteBuildHooks().GenerateRibbonCss;
  SiteBuildHooks().GenerateRibbonCss = GenerateRibbonCss;
  const QString mode = QStringLiteral("publish"), out = site->FDirOutputPublish;
  const QString sheet = out + QStringLiteral("_frame/style.css");
  TZvTopic* page = nullptr;
  for (TZvTopic* topic : site->TopicList()->Topics())
    if (!page && topic->GetType() == QLatin1String("page") && !topic->Item_GetEnabledItems().isEmpty()) page = topic;
  ASSERT_TRUE(page);
  TXMLTag* paragraph = page->Item_GetBrickVals(page->Item_GetEnabledItems().first(), -1).at(0);
  int n = 0;
  const auto setText = [&](bool ribbon) {
    paragraph->WriteString(QStringLiteral("text"),
                           QStringLiteral("<p>Text %1</p>").arg(++n) +
                               (ribbon ? QStringLiteral("<div class=\"ribbon-wrapper\"><div class=\"ribbon\">New</div></div>") : QString()));
  };
  const auto replaceByHand = [&] {
    ASSERT_TRUE(QFile::remove(sheet));
    zvtest::WriteBytes(sheet, "by hand");
  };
  ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
  ASSERT_TRUE(Read(sheet).size() > 100);
  // A text changed: taken. Anything else: made.
  replaceByHand();
  setText(false);
  ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
  EXPECT_EQ(Read(sheet), "by hand");
  replaceByHand();
  site->XMLData()->FindTag(QStringLiteral("site.general"), true)->WriteString(QStringLiteral("copyright"), QStringLiteral("Me"));
  ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
  EXPECT_NE(Read(sheet), "by hand");

  // Each step gives the bytes of a build from scratch.
  struct Step {
    const char* name;
    std::function<void()> change;
    bool ribbonRules;
  };
  const Step steps[] = {
      {"a text gains a ribbon", [&] { setText(true); }, true},
      {"nothing changed", {}, true},
      {"another text, the ribbon kept", [&] { setText(true); }, true},
      {"a picture a page copied beside the sheets",
       [&] { zvtest::WriteBytes(out + QStringLiteral("_frame/copied.png"), "png"); }, true},
      {"the ribbon gone", [&] { setText(false); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
    if (step.change) step.change();
    ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
    EXPECT_GT(LastSiteBuildReusedTopics(), 0);
    const auto rebuilt = Bytes(out);
    EXPECT_EQ(rebuilt.value(QStringLiteral("_frame/style.css")).count(".ribbon-wrapper"), step.ribbonRules ? 1 : 0);
    ASSERT_TRUE(QDir(out).removeRecursively());
    ASSERT_TRUE(QFile::remove(TZvBuildRecord::FileFor(out)));
    ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
    const auto scratch = Bytes(out);
    ASSERT_EQ(rebuilt.keys(), scratch.keys());
    for (auto it = scratch.cbegin(); it != scratch.cend(); ++it)
      EXPECT_TRUE(rebuilt.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
  }
  SiteBuildHooks().GenerateRibbonCss = savedRibbons;
  HeadlessAppServices().SetCurrentSite(nullptr);
  site.reset();
  SetSiteThemeFactory({});
}

// A record read back gives every entry (the last one of a key added twice), and a rebuild's
// record made of entries taken from it, entries made anew and another thread's entries reads
// back the same; a record cut or damaged anywhere in its entries is read as none.
// What a build reads and writes itself is no change of the site (the settings' areas its reads
// would add, the theme's working copy): the next build takes every page, in the same session
// and once the saved site is opened again. Both a site written with the least (its settings'
// areas missing) and a template site with its theme.
TEST_F(BuildRecordTest, ABuildsOwnReadsAndWritesAreNoChangeForTheNext) {
  const QString mode = QStringLiteral("publish");
  // With the service files, which read the services' settings.
  InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  TZvServiceFiles services;
  SetSiteServiceFiles(&services);
  const auto reopen = [](std::unique_ptr<TZvSite>& site) {
    const QString file = site->SiteFileName();
    site->Save(true);
    HeadlessAppServices().SetCurrentSite(nullptr);
    site.reset();
    site = std::make_unique<TZvSite>(file, true);
    HeadlessAppServices().SetCurrentSite(site.get());
  };
  const auto buildAgain = [&](std::unique_ptr<TZvSite>& site) {
    // As a site the program made has them: its identity (a build makes it once for a site
    // that lacks it) and what an opening adds to a new file.
    site->GetUniqueID();
    reopen(site);
    ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
    ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
    const int second = LastSiteBuildReusedTopics();
    EXPECT_GT(second, 0);
    {
      // The design pages the window shows.
      site->SetMode(QStringLiteral("design"));
      site->FDirOutput = site->FDirOutputDesign;
      for (TZvTopic* topic : site->TopicList()->Topics()) GeneratePage(*site, TZvTopicRef::Of(topic), TZvItemRef());
    }
    // An earlier save's date: the next save writes its own.
    site->XMLData()->WriteDateTime(QStringLiteral("site.general.lastmodificationdate"), QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
    EXPECT_EQ(LastSiteBuildReusedTopics(), second);
    reopen(site);
    ASSERT_TRUE(GenerateSite(*site, mode, nullptr, QString()));
    EXPECT_EQ(LastSiteBuildReusedTopics(), second);
  };
  {
    SCOPED_TRACE("the least");
    buildAgain(FSmall);
  }
  {
    SCOPED_TRACE("a template site");
    auto site = NewTemplateSite(QStringLiteral("Bakery"));
    buildAgain(site);
    HeadlessAppServices().SetCurrentSite(nullptr);
    site.reset();
    SetSiteThemeFactory({});
  }
}

TEST(BuildRecordFileTest, EntriesReadBackAndDamageIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral(".out.buildrecord"));
  const auto pages = [](quint64 digest, bool ribbon, QStringList files) {
    TZvBuildRecord::TTopicPages p;
    p.Digest = digest;
    p.Ribbon = ribbon;
    p.Files = std::move(files);
    return p;
  };
  TZvBuildRecord first;
  first.Site = 42;
  first.NamesFree = true;
  first.CredentialStamp = QStringLiteral("stamp");
  first.Add(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("A")), pages(1, false, {QStringLiteral("a.html")}));
  first.Add(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("B")),
            pages(2, true, {QStringLiteral("b.html"), QStringLiteral("sub/b-2.html")}));
  first.Add(TZvBuildRecord::Key(QStringLiteral("de"), QStringLiteral("A")), pages(3, false, {QStringLiteral("ä.html")}));
  first.Add(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("A")), pages(4, false, {QStringLiteral("a2.html")}));
  ASSERT_TRUE(TZvBuildRecord::SaveBytes(file, first.Bytes()));

  TZvBuildRecord read;
  ASSERT_TRUE(read.Load(file));
  EXPECT_EQ(read.Site, 42u);
  EXPECT_TRUE(read.NamesFree);
  EXPECT_EQ(read.CredentialStamp, QStringLiteral("stamp"));
  EXPECT_EQ(read.Count(), 3);
  const QHash<QString, TZvBuildRecord::TTopicPages> all = read.AllPages();
  ASSERT_EQ(all.size(), 3);
  const auto expect = [&](const QString& key, const TZvBuildRecord::TTopicPages& want) {
    SCOPED_TRACE(key.toStdString());
    const TZvBuildRecord::TEntry* entry = read.Find(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Digest(), want.Digest);
    EXPECT_EQ(entry->Ribbon(), want.Ribbon);
    EXPECT_EQ(entry->Pages().Files, want.Files);
    EXPECT_EQ(all.value(key).Files, want.Files);
  };
  expect(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("A")), pages(4, false, {QStringLiteral("a2.html")}));
  expect(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("B")),
         pages(2, true, {QStringLiteral("b.html"), QStringLiteral("sub/b-2.html")}));
  expect(TZvBuildRecord::Key(QStringLiteral("de"), QStringLiteral("A")), pages(3, false, {QStringLiteral("ä.html")}));
  EXPECT_EQ(read.Find(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("C"))), nullptr);

  // The next build takes B, makes A again and gets C from another thread; the previous record
  // is gone before the new one is saved.
  TZvBuildRecord next, thread;
  next.Add(read, *read.Find(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("B"))));
  next.Add(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("A")), pages(5, false, {QStringLiteral("a.html")}));
  thread.Add(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("C")), pages(6, false, {QStringLiteral("c.html")}));
  next.Append(std::move(thread));
  read = TZvBuildRecord();
  ASSERT_TRUE(TZvBuildRecord::SaveBytes(file, next.Bytes()));
  TZvBuildRecord again;
  ASSERT_TRUE(again.Load(file));
  EXPECT_EQ(again.Count(), 3);
  EXPECT_EQ(again.Find(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("B")))->Pages().Files,
            QStringList({QStringLiteral("b.html"), QStringLiteral("sub/b-2.html")}));
  EXPECT_EQ(again.Find(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("A")))->Digest(), 5u);
  EXPECT_EQ(again.Find(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("C")))->Digest(), 6u);
  EXPECT_EQ(again.Find(TZvBuildRecord::Key(QStringLiteral("de"), QStringLiteral("A"))), nullptr);

  const QByteArray bytes = zvtest::ReadBytes(file);
  const struct {
    const char* name;
    QByteArray bytes;
  } damaged[] = {
      {"cut before the end mark", bytes.left(bytes.size() - 4)},
      {"cut inside the last entry", bytes.left(bytes.size() - 9)},
      {"bytes after the end mark", bytes + "x"},
      // The last entry's file name is one byte longer than what follows it.
      {"an entry's name running past it", QByteArray(bytes).replace(bytes.size() - 4 - 6 - 2, 1, "\x07")},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.name);
    zvtest::WriteBytes(file, d.bytes);
    TZvBuildRecord r;
    EXPECT_FALSE(r.Load(file));
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.Find(TZvBuildRecord::Key(QStringLiteral("en"), QStringLiteral("B"))), nullptr);
  }
}

} // namespace test_uzvBuildRecord
} // namespace zvtest
