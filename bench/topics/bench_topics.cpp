// The topic list of the topics frame on a generated site of 10,000 topics: refilling the list
// (what every content activation after a change does) timed in turns with reading every
// topic's name from the site's XML, the least any list of names costs. Prints both medians
// and their ratio, then the time of painting a screenful of entries.
//
// Then choosing topics: every topic of a site of 1,000 and of 10,000 topics (pages, groups,
// albums and catalogues) made current in turn, the options panel filled and the preview
// stubbed, timed in turns with reading the keys the panel shows straight from the XML. The
// time per topic must not grow with the site: a choice never walks the topic list.
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <cstdio>

#include "fzvMainFrameTopics.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvLargeSite.h"
#include "zvBenchRun.h"

namespace {

constexpr int kTopics = 10000;
constexpr int kRounds = 9;
constexpr int kScreenful = 30;
constexpr int kSelectRounds = 3;

// The keys the options panel shows for a topic, read as the cheapest panel would.
const char* const kPanelKeys[] = {
    "general.htmlfilename", "general.privacy.protected", "general.privacy.mode", "general.underconstruction",
    "general.nonavstruct", "general.noframe", "general.nofooter", "general.nocache", "general.localmenu.used",
    "general.toc", "general.parafxonce", "general.toggleparags", "general.share.enabled", "general.columns",
    "general.cellperpage", "general.meta.title", "general.meta.description", "general.meta.disablerobots",
    "general.rss.publishmode", "general.rss.autoaddnewitems", "general.sitemap.priority",
    "general.sitemap.changefreq", "iserv.blog.enabled", "iserv.blog.mode", "general.compactlayout",
    "general.grouplink.style", "general.grouplink.imgsize", "general.useprice", "general.usecart",
    "general.albummode", "general.portfolio.used", "general.portfolio.maxcols"};

// Selecting every topic of a generated site beside reading its keys; per-topic medians.
void TimeSelection(const QString& dir, int count) {
  const QString file = WriteLargeSite(dir, count, 1);
  TZvSite site(file, true);
  AppServices().SetCurrentSite(&site);
  const char* const types[] = {"page", "group", "album", "catalogue"};
  TXMLTags xml = site.XMLData()->FindTag("site.topics", true)->FindTags("topic");
  for (int i = 0; i < xml.size(); ++i) xml[i]->SetAttr("type", types[i % 4]);
  QList<TZvTopic*> topics;
  for (TZvTopic* t : *site.TopicList()) topics << t;

  TZvMainFrameTopics frame(nullptr);
  frame.Seams().CreateBrowser = false;
  frame.Seams().LoadPreview = [](const QUrl&) {
  };
  const TPairedTimes select = TimeInTurns(
      kSelectRounds, [&] { for (TZvTopic* t : topics) frame.SelectTopic(t); },
      [&] {
        int found = 0;
        for (TZvTopic* t : topics)
          for (const char* key : kPanelKeys) found += t->XMLData()->ReadString(QString::fromLatin1(key)).size();
        if (found < 0) std::printf("%d", found);
      });
  std::printf("choose each of %5d topics  %8.1f us per topic, reading its keys %6.1f us, ratio %6.1f\n", count,
              select.A * 1e6 / count, select.B * 1e6 / count, select.Ratio);
  AppServices().SetCurrentSite(nullptr);
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_topics");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  TZvFolders folders = ZvFolders();
  folders.DataDir = dir.filePath("user");
  SetZvFolders(folders);

  const QString file = WriteLargeSite(dir.filePath("site"), kTopics, 1);
  TZvSite site(file, true);
  AppServices().SetCurrentSite(&site);
  TXMLTags topics = site.XMLData()->FindTag("site.topics", true)->FindTags("topic");
  for (TXMLTag* topic : topics) topic->WriteString("general.name", topic->ReadString("general.title"));

  TZvMainFrameTopics frame(nullptr);
  frame.Seams().CreateBrowser = false;
  const TPairedTimes fill = TimeInTurns(
      kRounds, [&] { frame.ResetTopicList(); },
      [&] {
        QStringList names;
        names.reserve(topics.size());
        for (TXMLTag* topic : topics) names << site.ReadLocString(topic, "general.name", "");
      });

  // Painting the entries of one open list, the entries in the middle of the site.
  auto* list = frame.findChild<QComboBox*>(QStringLiteral("cbxTopicList"));
  if (!list) {
    std::printf("the topics frame has no topic list\n");
    return 1;
  }
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 600, 24);
  option.state = QStyle::State_Enabled;
  QImage image(600, 24, QImage::Format_ARGB32);
  const double paint = Best(kRounds, [&] {
    QPainter p(&image);
    for (int i = 0; i < kScreenful; ++i)
      list->itemDelegate()->paint(&p, option, list->model()->index(kTopics / 2 + i, 0));
  });

  std::printf("\n%d topics, medians of %d rounds timed in turns\n", kTopics, kRounds);
  std::printf("fill the topic list  %8.4f s\nread the names       %8.4f s\nratio                %8.2f\n", fill.A,
              fill.B, fill.Ratio);
  std::printf("paint %d entries     %8.4f s (best)\n", kScreenful, paint);
  std::printf("entries in the list  %d\n\n", list->count());
  AppServices().SetCurrentSite(nullptr);

  std::printf("medians of %d rounds timed in turns\n", kSelectRounds);
  TimeSelection(dir.filePath("select1000"), 1000);
  TimeSelection(dir.filePath("select10000"), kTopics);
  std::printf("\n");
  return 0;
}
