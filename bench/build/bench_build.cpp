// The whole-site build as the program runs it: sites of 1,000 and 10,000 page topics (20 of
// them in the menu, 3 paragraphs each) built for publishing by a process of their own that
// makes the program's registrations, opens the site file and builds it, beside Hugo (Debian's
// "hugo") building the same content written as Markdown. Three cases: a build into an empty
// output, a rebuild of the unchanged site, and a rebuild after one topic's text changed.
//
// Both tools are compared like with like, each case in rounds that alternate the order so that
// a shared machine's load falls on both alike:
// - whole process: the wall time of our build process against the wall time of the hugo
//   process;
// - build step: our process's own times (opening the site file plus building it) against the
//   build time Hugo reports ("Total in N ms").
// Ratios are the medians of the rounds' ratios; the one-topic rebuild is also set against the
// build into an empty output. A fourth case runs as the window does, with the site open in
// one process: a build into an empty output, then a rebuild after one topic's text changed in
// the open site (each process first builds once, as after the site's opening; the option
// is not named "--session", which Qt takes for its own), each called directly and as the
// windows run it (RunSiteBuild, with its build window), in turns, by bench_build_window.
//
// Usage: bench_build [topics ...]            (default 1000 10000)
//        bench_build --build SITEFILE MODE [THREADS]
//                                            one build in this process, as the program makes it
//                                            (THREADS: the page threads, default the build's
//                                            choice); prints "open <ms> build <ms> reused <n>
//                                            threads <n>"
//        bench_build --write DIR TOPICS      only writes the site into DIR and prints its site
//                                            file, for profiling one build with --build
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "sDVMemory.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvGenerateSite.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBenchTiming.h"
#include "zvBuildSite.h"
#include "zvProgramServices.h"
#include "zvBenchRun.h"

namespace {

constexpr int kRounds = 5;
// The topic whose text the one-topic rebuild changes (not in the menu).
constexpr int kEditedTopic = 100;

double Ms(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Saves a new site as every site a user has built was saved: the opening fills in what a new
// file lacks (creation date, identifiers) and the first build makes the back-office password;
// unsaved, each run would make them anew, with other values.
void SaveAsBuilt(TZvSite& site) {
  site.GetISAdminPassword();
  site.Save(true);
}

// The child: one whole build from the site file to the output, as the program makes it.
int BuildOnce(const QString& siteFile, const QString& mode) {
  RegisterAsTheProgram();
  QElapsedTimer timer;
  timer.start();
  TZvSite site(siteFile, true);
  AppServices().SetCurrentSite(&site);
  const double open = Ms(timer);
  if (!PrepareSiteBuild(site, mode, QString())) return 2;
  timer.restart();
  const bool done = GenerateSite(site, mode, nullptr, QString());
  const double build = Ms(timer);
  AppServices().SetCurrentSite(nullptr);
  std::printf("open %.3f build %.3f reused %d threads %d\n", open, build, LastSiteBuildReusedTopics(),
              LastSiteBuildThreads());
  return done ? 0 : 3;
}

// The times of one run in milliseconds: the whole process, the build step as the tool
// measures it, and for ours the build without the opening.
struct TRun {
  double Process = 0, Step = 0, Build = 0;
  // Topics whose pages the build took from the previous output, and the threads it made
  // pages on.
  int Reused = 0, Threads = 1;
};

struct TCase {
  std::vector<TRun> Zarvo, Hugo;
  double Median(double TRun::*field, bool hugo) const {
    std::vector<double> v;
    for (const TRun& r : hugo ? Hugo : Zarvo) v.push_back(r.*field);
    return ::Median(v);
  }
  // The median of the rounds' ratios zarvo / hugo.
  double Ratio(double TRun::*field) const {
    std::vector<double> v;
    for (size_t i = 0; i < Zarvo.size() && i < Hugo.size(); ++i) v.push_back(Zarvo[i].*field / Hugo[i].*field);
    return ::Median(v);
  }
};

class TBench {
public:
  TBench(const QString& root, int topics) : FTopics(topics), FHugoDir(root + "/hugo"), FUserDir(root + "/user") {
    FSiteFile = WriteBenchSite(root + "/site", topics);
    WriteHugoSite(FHugoDir, topics);
    FHugo = QStandardPaths::findExecutable("hugo");
    QDir().mkpath(FUserDir);
    TZvSite site(FSiteFile, true);
    SaveAsBuilt(site);
    FOutput = site.DirOutputPublish();
  }

  void Run() {
    const QString load = LoadAverage();
    TCase build, rebuild, oneTopic;
    RunCase(build, [this] { DeleteOutputs(); });
    RunCase(rebuild, [] {});
    int edits = 0;
    RunCase(oneTopic, [this, &edits] { EditOneTopic(++edits); });
    int pages = 0;
    for (QDirIterator it(FOutput, {"*.html"}, QDir::Files); it.hasNext(); it.next()) ++pages;

    std::printf("\n%d topics, %d pages; medians of %d runs in turns; load average %s at the start, %s at the end\n",
                FTopics, pages, kRounds, qPrintable(load), qPrintable(LoadAverage()));
    if (FHugo.isEmpty()) std::printf("hugo is not installed: zarvo alone\n");
    std::printf("%-14s %-11s %10s %10s %11s\n", "", "", "zarvo ms", "hugo ms", "zarvo/hugo");
    const struct {
      const char* name;
      const TCase& c;
    } cases[] = {{"build", build}, {"rebuild", rebuild}, {"one topic", oneTopic}};
    for (const auto& [name, c] : cases)
      std::printf("%-14s %-11s %10.1f %10.1f %11.2f   (zarvo took the pages of %d topics from the previous output, "
                  "made pages on %d threads)\n",
                  name == cases[0].name ? "whole process" : "", name, c.Median(&TRun::Process, false),
                  c.Median(&TRun::Process, true), c.Ratio(&TRun::Process), c.Zarvo.empty() ? 0 : c.Zarvo.back().Reused,
                  c.Zarvo.empty() ? 1 : c.Zarvo.back().Threads);
    for (const auto& [name, c] : cases)
      std::printf("%-14s %-11s %10.1f %10.1f %11.2f   (zarvo: opening %.1f + build %.1f; hugo: \"Total in\")\n",
                  name == cases[0].name ? "build step" : "", name, c.Median(&TRun::Step, false),
                  c.Median(&TRun::Step, true), c.Ratio(&TRun::Step), c.Median(&TRun::Step, false) - c.Median(&TRun::Build, false),
                  c.Median(&TRun::Build, false));
    std::printf("zarvo one-topic rebuild / build into an empty output: whole process %.2f, build step %.2f, build alone %.2f\n",
                oneTopic.Median(&TRun::Process, false) / build.Median(&TRun::Process, false),
                oneTopic.Median(&TRun::Step, false) / build.Median(&TRun::Step, false),
                oneTopic.Median(&TRun::Build, false) / build.Median(&TRun::Build, false));
    RunOpenSite();
  }

private:
  // Rounds of both tools in turns; prepare runs untimed before each run. Every run starts with
  // nothing waiting to be written to the disk: our build syncs its output at its end, and would
  // otherwise also write out what the other tool's run just left in the cache.
  template <class TPrepare> void RunCase(TCase& c, TPrepare prepare) {
    for (int i = 0; i < kRounds; ++i) {
      prepare();
      if (i % 2 == 0) {
        ::sync();
        c.Zarvo.push_back(Zarvo());
        ::sync();
        if (!FHugo.isEmpty()) c.Hugo.push_back(Hugo());
      } else {
        ::sync();
        if (!FHugo.isEmpty()) c.Hugo.push_back(Hugo());
        ::sync();
        c.Zarvo.push_back(Zarvo());
      }
    }
  }

  TRun Zarvo() {
    QProcess p;
    p.setProcessEnvironment(ChildEnvironment());
    zvbench::TBenchRun::Adopt(p);
    QElapsedTimer timer;
    timer.start();
    p.start(QCoreApplication::applicationFilePath(), {"--build", FSiteFile, "publish"});
    p.waitForFinished(-1);
    TRun r;
    r.Process = Ms(timer);
    const QStringList words = QString::fromLatin1(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    // A failed build has no time worth comparing: stop rather than print a ratio.
    if (p.exitCode() != 0 || words.size() < 4) {
      std::fprintf(stderr, "zarvo build failed (exit code %d): %s\n", p.exitCode(),
                   p.readAllStandardError().left(2000).constData());
      std::exit(1);
    }
    r.Build = words.value(3).toDouble();
    r.Reused = words.value(5).toInt();
    r.Threads = words.value(7).toInt();
    r.Step = words.value(1).toDouble() + r.Build;
    return r;
  }

  // Our child processes' environment: the bench's user folder, no screen, and the mark of a
  // child (which never runs the benchmark itself).
  QProcessEnvironment ChildEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZV_USER_DIR", FUserDir);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZV_BENCH_CHILD", "1");
    return env;
  }

  // The open-site case, in rounds of one process each; the direct calls and the window's way
  // take turns in each process, the order alternating from round to round.
  void RunOpenSite() {
    std::vector<double> empty, oneTopic, ratios, wEmpty, wOneTopic, wRatios, overhead;
    int reused = 0;
    for (int i = 0; i < kRounds; ++i) {
      QProcess p;
      p.setProcessEnvironment(ChildEnvironment());
      zvbench::TBenchRun::Adopt(p);
      ::sync();
      // A program of its own, which links the windows: this one stays as light as the program's
      // build can be.
      p.start(QCoreApplication::applicationDirPath() + "/bench_build_window",
              {FSiteFile, "publish", i % 2 ? "window-first" : "direct-first"});
      p.waitForFinished(-1);
      const QStringList words = QString::fromLatin1(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
      if (p.exitCode() != 0 || words.size() < 10) {
        std::fprintf(stderr, "zarvo build in an open site failed (exit code %d): %s\n", p.exitCode(),
                     p.readAllStandardError().left(2000).constData());
        std::exit(1);
      }
      empty.push_back(words[1].toDouble());
      oneTopic.push_back(words[3].toDouble());
      ratios.push_back(oneTopic.back() / empty.back());
      reused = words[5].toInt();
      wEmpty.push_back(words[7].toDouble());
      wOneTopic.push_back(words[9].toDouble());
      wRatios.push_back(wOneTopic.back() / wEmpty.back());
      overhead.push_back(wOneTopic.back() - oneTopic.back());
    }
    std::printf("zarvo with the site open, %d rounds: build into an empty output %.1f ms, one-topic rebuild %.1f ms "
                "(took the pages of %d topics), rebuild / build %.2f\n",
                kRounds, ::Median(empty), ::Median(oneTopic), reused, ::Median(ratios));
    std::printf(
        "the same as the window runs it (RunSiteBuild): build into an empty output %.1f ms, one-topic rebuild "
        "%.1f ms (%.1f ms more than the direct call), rebuild / build %.2f (aim at 10,000 topics: 0.15, %s)\n",
        ::Median(wEmpty), ::Median(wOneTopic), ::Median(overhead), ::Median(wRatios),
        FTopics < 10000             ? "not this size"
        : ::Median(wRatios) <= 0.15 ? "met"
                                    : "NOT met");
  }

  TRun Hugo() {
    QProcess p;
    p.setWorkingDirectory(FHugoDir);
    zvbench::TBenchRun::Adopt(p);
    QElapsedTimer timer;
    timer.start();
    p.start(FHugo, {"--destination", FHugoDir + "/public"});
    p.waitForFinished(-1);
    TRun r;
    r.Process = Ms(timer);
    static const QRegularExpression total(QStringLiteral("Total in (\\d+) ms"));
    const QRegularExpressionMatch m = total.match(QString::fromUtf8(p.readAllStandardOutput()));
    if (!m.hasMatch()) {
      std::fprintf(stderr, "hugo printed no build time\n");
      std::exit(1);
    }
    r.Step = r.Build = m.captured(1).toDouble();
    return r;
  }

  void DeleteOutputs() {
    QDir(FOutput).removeRecursively();
    QDir(FHugoDir + "/public").removeRecursively();
  }

  // Changes one paragraph of one topic in both sites, differently each time.
  void EditOneTopic(int edit) {
    const auto text = [](int n) {
      return (n == 0 ? QString("of page %1: some text").arg(kEditedTopic)
                     : QString("of page %1 (%2): some text").arg(kEditedTopic).arg(n))
          .toUtf8();
    };
    for (const QString& file : QStringList{FSiteFile, FHugoDir + QString("/content/page%1.md").arg(kEditedTopic)}) {
      QFile f(file);
      if (!f.open(QIODevice::ReadOnly)) continue;
      QByteArray bytes = f.readAll();
      f.close();
      bytes.replace(text(edit - 1), text(edit));
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
  }

  int FTopics;
  QString FHugoDir, FUserDir, FHugo, FSiteFile, FOutput;
};

} // namespace

int main(int argc, char** argv) {
  zvbench::TBenchRun run("bench_build");
  // As the program does.
  KeepFreedMemory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if ((args.size() == 3 || args.size() == 4) && args[0] == QLatin1String("--build")) {
    if (args.size() == 4) SetSiteBuildThreads(args[3].toInt());
    return BuildOnce(args[1], args[2]);
  }
  if (args.size() == 3 && args[0] == QLatin1String("--write")) {
    RegisterAsTheProgram();
    const QString siteFile = WriteBenchSite(args[1] + "/site", args[2].toInt());
    TZvSite site(siteFile, true);
    SaveAsBuilt(site);
    std::printf("%s\n", qPrintable(siteFile));
    return 0;
  }
  // A child whose arguments were not understood never runs the benchmark (and its children) again.
  if (qEnvironmentVariableIsSet("ZV_BENCH_CHILD")) {
    std::fprintf(stderr, "bench_build: arguments not understood: %s\n", qPrintable(args.join(u' ')));
    return 2;
  }

#ifndef NDEBUG
  std::printf("Built with assertions, not as make bench builds: the times are not those of the optimised program.\n");
#endif
  QTemporaryDir home;
  qputenv("ZV_USER_DIR", QFile::encodeName(home.path()));
  RegisterAsTheProgram();
  QList<int> sizes;
  for (const QString& a : args) sizes << a.toInt();
  if (sizes.isEmpty()) sizes = {1000, 10000};
  for (int topics : sizes) {
    QTemporaryDir dir;
    TBench(dir.path(), topics).Run();
  }
  return 0;
}
