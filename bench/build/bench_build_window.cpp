// The open-site case of bench_build, in a program of its own because it links the windows:
// the site opened and built once (untimed), then, called directly and as the windows run it
// (RunSiteBuild: its preparation, the worker thread, and the build window when the build runs
// past its quiet time), in the order given: built into an empty output, built again unchanged
// (untimed) and, after one topic's text changed in the open site, built again.
//
// Usage: bench_build_window SITEFILE MODE [window-first|direct-first]
//        prints "empty <ms> onetopic <ms> reused <n> window-empty <ms> window-onetopic <ms>"
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include <unistd.h>

#include "sDVMemory.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvGenerateSite.h"
#include "uzvSite.h"
#include "uzvSiteBuildWindow.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvProgramServices.h"
#include "zvBenchRun.h"

namespace {

// The topic whose text the one-topic rebuild changes (not in the menu), as in bench_build.
constexpr int kEditedTopic = 100;

double Ms(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

int BuildInOpenSite(const QString& siteFile, const QString& mode, bool windowFirst) {
  RegisterAsTheProgram();
  TZvSite site(siteFile, true);
  AppServices().SetCurrentSite(&site);
  if (!PrepareSiteBuild(site, mode, QString()) || !GenerateSite(site, mode, nullptr, QString())) return 3;
  // The topic the other cases edit, or the last one of a smaller site.
  const QList<TZvTopic*>& topics = site.TopicList()->Topics();
  if (topics.isEmpty()) return 4;
  TZvTopic* topic = topics[std::min<qsizetype>(kEditedTopic, topics.size() - 1)];
  TXMLTag* bricks = topic->XMLData() ? topic->XMLData()->FindTag("data.items.item.brickvals") : nullptr;
  if (!bricks || bricks->Children().isEmpty()) return 4;
  bool done = true;
  const auto times = [&](const std::function<bool()>& build) {
    QDir(mode == QLatin1String("publish") ? site.DirOutputPublish() : site.DirOutputPreview()).removeRecursively();
    ::sync();
    QElapsedTimer timer;
    timer.start();
    done = build() && done;
    const double empty = Ms(timer);
    // Once more unchanged (untimed), as edits follow edits in the window.
    done = build() && done;
    bricks->Children().first()->WriteString(
        "text", bricks->Children().first()->ReadString("text") + "<p>Changed in the open site.</p>");
    ::sync();
    timer.restart();
    done = build() && done;
    return std::pair<double, double>{empty, Ms(timer)};
  };
  const auto direct = [&] {
    return GenerateSite(site, mode, nullptr, QString());
  };
  const auto window = [&] {
    return RunSiteBuild(site, mode);
  };
  std::pair<double, double> d, w;
  if (windowFirst) {
    w = times(window);
    d = times(direct);
  } else {
    d = times(direct);
    w = times(window);
  }
  AppServices().SetCurrentSite(nullptr);
  std::printf("empty %.3f onetopic %.3f reused %d window-empty %.3f window-onetopic %.3f\n", d.first, d.second,
              LastSiteBuildReusedTopics(), w.first, w.second);
  return done ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_build_window");
  KeepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: bench_build_window SITEFILE MODE [window-first|direct-first]\n");
    return 2;
  }
  return BuildInOpenSite(args[0], args[1], args.value(2) == QLatin1String("window-first"));
}
