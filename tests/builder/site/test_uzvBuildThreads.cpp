// A build makes the pages of a site in one language on several threads: its output must be,
// byte for byte, the one a build on one thread gives, and it falls back to one thread where
// that could not hold (names chosen against each other, several languages).
#include "zvSiteBuildTestSupport.h"

#include "uzvBuildRecord.h"
#include "uzvFolders.h"
#include "uzvRenderState.h"
#include "uzvSiteArchives.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace zvtest {
namespace test_uzvBuildThreads {

QMap<QString, QByteArray> Bytes(const QString& folder) {
  QMap<QString, QByteArray> bytes;
  const auto files = Snapshot(folder);
  for (auto it = files.cbegin(); it != files.cend(); ++it) bytes.insert(it.key(), it.value().bytes);
  return bytes;
}

class BuildThreadsTest : public SiteBuildTest {
protected:
  void TearDown() override {
    SetSiteBuildThreads(0);
    SiteBuildTest::TearDown();
  }

  // The output of a build from scratch on the threads given, with the random source set
  // alike for every build.
  QMap<QString, QByteArray> BuildFromScratch(TZvSite& site, const QString& mode, int threads) {
    const QString out = mode == QLatin1String("publish") ? site.FDirOutputPublish : site.FDirOutputPreview;
    QDir(out).removeRecursively();
    QFile::remove(TZvBuildRecord::FileFor(out));
    SetSiteBuildThreads(threads);
    SeedZvRandom(7);
    EXPECT_TRUE(GenerateSite(site, mode, nullptr, QString()));
    return Bytes(out);
  }

  // Builds on four threads, then on one (the first build finds nothing made yet by another
  // one); the outputs must be the same file for file. threadsUsed: the threads the first
  // build must have used (0: not looked at).
  void ExpectSameOutput(TZvSite& site, const QString& mode, int threadsUsed) {
    const auto four = BuildFromScratch(site, mode, 4);
    if (threadsUsed > 0) {
      EXPECT_EQ(LastSiteBuildThreads(), threadsUsed) << HeadlessAppServices().LogLines().join(u'\n').toStdString();
    }
    const auto one = BuildFromScratch(site, mode, 1);
    EXPECT_EQ(LastSiteBuildThreads(), 1);
    ASSERT_FALSE(one.isEmpty());
    ASSERT_EQ(one.keys(), four.keys());
    for (auto it = one.cbegin(); it != one.cend(); ++it)
      EXPECT_TRUE(four.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
  }

  static void OneLanguage(TZvSite& site) {
    site.XMLData()->FindTag(QStringLiteral("site.multilingual"), true)->WriteBool(QStringLiteral("enabled"), false);
  }

  // Gives the topics and items that share a name names of their own, so that no page name
  // depends on the order of the pages.
  static void NoSharedNames(TZvSite& site) {
    QSet<QString> seen, topicNames;
    for (TZvTopic* topic : *site.TopicList()) {
      if (topicNames.contains(topic->GetTopicHTMLFilename()))
        topic->XMLData()->WriteString(QStringLiteral("general.htmlfilename"), topic->GetTopicUID().toLower());
      topicNames << topic->GetTopicHTMLFilename();
      const TXMLTag* items = topic->XMLData()->FindTag(QStringLiteral("data.items"));
      if (!items) continue;
      for (TXMLTag* item : items->Children()) {
        TXMLTag* name = item->FindTag(QStringLiteral("itemmeta.filename"), false);
        if (!name) continue;
        QString text = name->AsString();
        while (seen.contains(text)) text = QStringLiteral("x-") + text;
        seen << text;
        name->SetAsString(text);
      }
    }
  }
};

// The render fixture in one language (every kind of paragraph object, albums, a catalogue,
// forms), in both modes; then a new site made from the program's own template with its theme.
TEST_F(BuildThreadsTest, PagesMadeOnThreadsAreTheBytesOfOneThread) {
  OneLanguage(*FSite);
  NoSharedNames(*FSite);
  for (const char* mode : {"preview", "publish"}) {
    SCOPED_TRACE(std::string("render site, ") + mode);
    ExpectSameOutput(*FSite, QLatin1String(mode), 4);
  }
}

// The other fixture sites: a blog, a search index, the site files, shops with catalogues,
// sub-products and a product grid.
TEST_F(BuildThreadsTest, FixtureSitesOnThreadsGiveTheBytesOfOneThread) {
  for (const char* name : {"blog", "search", "sitefiles", "catexport", "productgrid", "shop", "subproducts"}) {
    HeadlessAppServices().SetCurrentSite(nullptr);
    auto site = std::make_unique<TZvSite>(CopySite(QLatin1String(name)) + QStringLiteral("site14.xml"), true);
    HeadlessAppServices().SetCurrentSite(site.get());
    OneLanguage(*site);
    NoSharedNames(*site);
    for (const char* mode : {"preview", "publish"}) {
      SCOPED_TRACE(std::string(name) + ", " + mode);
      ExpectSameOutput(*site, QLatin1String(mode), 0);
    }
    HeadlessAppServices().SetCurrentSite(nullptr);
  }
  HeadlessAppServices().SetCurrentSite(FSite.get());
}

TEST_F(BuildThreadsTest, NewSiteWithItsThemeOnThreadsGivesTheBytesOfOneThread) {
  auto site = NewTemplateSite(QStringLiteral("Bakery"));
  OneLanguage(*site);
  const int topics = site->TopicList()->Count();
  ASSERT_GE(topics, 3);
  for (const char* mode : {"preview", "publish"}) {
    SCOPED_TRACE(std::string("new site, ") + mode);
    ExpectSameOutput(*site, QLatin1String(mode), std::min(4, topics - 1));
  }
  HeadlessAppServices().SetCurrentSite(FSite.get());
  SetSiteThemeFactory(nullptr);
}

// Two topics of one name: their pages are numbered in the order they are made, so the build
// makes them on one thread. A site in two languages is built on one thread as well.
TEST_F(BuildThreadsTest, CompetingNamesAndSeveralLanguagesUseOneThread) {
  ExpectSameOutput(*FSite, QStringLiteral("preview"), 1);

  OneLanguage(*FSite);
  TZvTopicList& list = *FSite->TopicList();
  TZvTopic* first = nullptr;
  for (TZvTopic* topic : list)
    if (topic->GetType() == QLatin1String("page") && !FSite->IsMainTopic(topic, nullptr, QString())) {
      if (!first) {
        first = topic;
        continue;
      }
      topic->SetTopicName(first->GetTopicName());
      topic->XMLData()->WriteString(QStringLiteral("general.title"), first->GetTopicTitle());
      break;
    }
  ExpectSameOutput(*FSite, QStringLiteral("publish"), 1);
  EXPECT_FALSE(LastSiteBuildDuplicateNames().isEmpty() && Pages(FSite->FDirOutputPublish).isEmpty());
}

// A build on threads moves the progress bar as far as one on one thread; cancelled, it leaves
// the previous output as it was.
TEST_F(BuildThreadsTest, ProgressAndCancelOnThreads) {
  OneLanguage(*FSite);
  NoSharedNames(*FSite);
  int positions[2] = {0, 0};
  for (int threads : {1, 4}) {
    QDir(FSite->FDirOutputPreview).removeRecursively();
    QFile::remove(TZvBuildRecord::FileFor(FSite->FDirOutputPreview));
    SetSiteBuildThreads(threads);
    RecordingProgress progress;
    ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), &progress, QString()));
    EXPECT_EQ(LastSiteBuildThreads(), threads);
    positions[threads == 1 ? 0 : 1] = progress.Position;
  }
  EXPECT_GT(positions[0], 4);
  EXPECT_EQ(positions[0], positions[1]);

  const auto before = Bytes(FSite->FDirOutputPreview);
  FSite->TopicList()->Topic(3)->XMLData()->WriteString(QStringLiteral("general.title"), QStringLiteral("Renamed"));
  RecordingProgress progress;
  progress.CancelAfter = 0;
  EXPECT_FALSE(GenerateSite(*FSite, QStringLiteral("preview"), &progress, QString()));
  EXPECT_TRUE(Bytes(FSite->FDirOutputPreview) == before);
  EXPECT_TRUE(GenerateSite(*FSite, QStringLiteral("preview"), nullptr, QString()));
  EXPECT_FALSE(Bytes(FSite->FDirOutputPreview) == before);
}

} // namespace test_uzvBuildThreads
} // namespace zvtest
