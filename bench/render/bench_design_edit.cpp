// Design pages right after an edit, as the preview asks for them once the editor has changed
// something: sites of 1,000 and 10,000 page topics (20 of them in the menu, 3 paragraphs
// each), the program's registrations made, the topics editor's markup. Each round makes one
// real change and then asks for the design page of the changed topic through the preview's
// entry (the design address read back, the page made and written into the design folder):
// - a paragraph's text changed, the way the paragraph editor changes it;
// - the cart switched on for the topic (the frame's cart button appears) and off again in the
//   next round;
// - the topic renamed.
// Times only the page; prints the median and the 99th percentile per kind of change, beside a
// page asked for without any change (the aim: a page after an edit under 10 ms).
//
// Usage: bench_design_edit [topics ...]   (default 1000 10000)
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "uzvAppServices.h"
#include "uzvDesignURLs.h"
#include "uzvPageNames.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvBuildSite.h"
#include "zvProgramServices.h"
#include "zvBenchRun.h"

namespace {

constexpr int kDesignEditRounds = 200;

// Milliseconds of the design page of a random topic after change(topic, round), untimed.
std::vector<double> DesignEditTimes(TZvSite& site, const std::function<void(TZvTopic&, int)>& change) {
  QRandomGenerator order(11);
  const TZvTopicList& list = *site.TopicList();
  std::vector<double> ms;
  for (int round = 0; round < kDesignEditRounds; ++round) {
    TZvTopic* topic = list[int(order.bounded(quint32(list.Count())))];
    if (change) change(*topic, round);
    const QString url = GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::None());
    ms.push_back(Seconds([&] { GeneratePageFromDesignUrl(site, url); }) * 1000);
  }
  return ms;
}

void DesignEditRun(const QString& root, int topics) {
  const QString load = LoadAverage();
  TZvSite site(WriteBenchSite(root, topics), true);
  AppServices().SetCurrentSite(&site);
  TopicEditingActive = true;
  std::printf("\n%d topics, %d pages per series, editing markup; load average %s at the start\n", topics,
              kDesignEditRounds, qPrintable(load));
  std::printf("%-32s %10s %10s\n", "", "median ms", "p99 ms");
  DesignEditTimes(site, {}); // warm-up: the design folder's shared files, the caches
  int edits = 0;
  const struct {
    const char* name;
    std::function<void(TZvTopic&, int)> change;
  } series[] = {
      {"no change", {}},
      {"after a paragraph's text changed",
       [&](TZvTopic& topic, int) {
         TXMLTag* paragraph = topic.Item_GetBrickVals(topic.Item_GetAllItems().first(), 0).first();
         paragraph->WriteString(QStringLiteral("text"), BenchParagraphText(++edits, 0));
         topic.SetModified(true);
       }},
      {"after the cart switched on/off",
       [](TZvTopic& topic, int round) {
         topic.SetUsePrice(round % 2 == 0);
         topic.SetUseCart(round % 2 == 0);
       }},
      {"after the topic renamed",
       [&](TZvTopic& topic, int) {
         topic.SetTopicName(QStringLiteral("Renamed %1").arg(++edits));
       }},
  };
  for (const auto& s : series) {
    const std::vector<double> ms = DesignEditTimes(site, s.change);
    std::printf("%-32s %10.2f %10.2f\n", s.name, Median(ms), Percentile(ms, 0.99));
  }
  TopicEditingActive = false;
  AppServices().SetCurrentSite(nullptr);
  std::printf("load average %s at the end\n", qPrintable(LoadAverage()));
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_design_edit");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
#ifndef NDEBUG
  std::printf("Built with assertions, not as make bench builds: the times are not those of the optimised program.\n");
#endif
  QTemporaryDir home;
  qputenv("ZV_USER_DIR", QFile::encodeName(home.path()));
  RegisterAsTheProgram();
  QList<int> sizes;
  for (const QString& a : app.arguments().mid(1)) sizes << a.toInt();
  if (sizes.isEmpty()) sizes = {1000, 10000};
  for (int topics : sizes) {
    QTemporaryDir dir;
    DesignEditRun(dir.path(), topics);
  }
  return 0;
}
