// The topic list of the topics frame on a generated site of 10,000 topics: refilling the list
// (what every content activation after a change does) timed in turns with reading every
// topic's name from the site's XML, the least any list of names costs. Prints both medians
// and their ratio, then the time of painting a screenful of entries.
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
#include "uzvTopicListDelegate.h"
#include "zvBenchTiming.h"
#include "zvLargeSite.h"

namespace {

constexpr int kTopics = 10000;
constexpr int kRounds = 9;
constexpr int kScreenful = 30;

} // namespace

int main(int argc, char** argv) {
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
  frame.FCreateBrowser = false;
  const TPairedTimes fill = TimeInTurns(
      kRounds, [&] { frame.ResetTopicList(); },
      [&] {
        QStringList names;
        names.reserve(topics.size());
        for (TXMLTag* topic : topics) names << site.ReadLocString(topic, "general.name", "");
      });

  // Painting the entries of one open list, the entries in the middle of the site.
  QComboBox* list = frame.cbxTopicList;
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
  return 0;
}
