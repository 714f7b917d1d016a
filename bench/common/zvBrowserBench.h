// What a benchmark that runs the browser starts with: a display (else it says so and does
// nothing), the application, a private user folder, the program's registrations, the two
// usual arguments (topics, rounds) and the site of that many page topics made the current
// one in design mode. Also a wait for the end of a browser load.
#pragma once

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <functional>
#include <memory>

#include "uzvAppServices.h"
#include "uzvSite.h"
#include "zvBuildSite.h"
#include "zvProgramServices.h"

// Without a display the benchmark cannot run: true after saying how to run it.
inline bool BrowserBenchNeedsDisplay(const char* name) {
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  std::printf("%s needs a display: run it under xvfb-run -a\n", name);
  return true;
}

class TBrowserBench {
public:
  TBrowserBench(int& argc, char** argv, int defaultTopics, int defaultRounds) : App(argc, argv) {
#ifndef NDEBUG
    std::printf("Built with assertions, not as make bench builds: the times are not those of the optimised program.\n");
#endif
    qputenv("ZV_USER_DIR", QFile::encodeName(FHome.path()));
    RegisterAsTheProgram();
    const QStringList args = App.arguments();
    Topics = args.size() > 1 ? args[1].toInt() : defaultTopics;
    Rounds = args.size() > 2 ? args[2].toInt() : defaultRounds;
    Site = std::make_unique<TZvSite>(WriteBenchSite(Dir.path(), Topics), true);
    AppServices().SetCurrentSite(Site.get());
    Site->SetMode(QStringLiteral("design"));
  }
  ~TBrowserBench() { AppServices().SetCurrentSite(nullptr); }

  QApplication App;
  int Topics = 0, Rounds = 0;
  QTemporaryDir Dir;
  std::unique_ptr<TZvSite> Site;

private:
  QTemporaryDir FHome;
};

// Runs start (which begins a load) and waits for the signal's answer, at most 60 s; false
// when it did not come or said it failed.
template <class TSender, class TSignal>
bool WaitForLoad(TSender* sender, TSignal signal, const std::function<void()>& start) {
  QEventLoop loop;
  bool ok = false;
  const auto c = QObject::connect(sender, signal, &loop, [&](bool result) {
    ok = result;
    loop.quit();
  });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  start();
  loop.exec();
  QObject::disconnect(c);
  return ok;
}
