// A benchmark in small, for the test of the benchmarks' shared end: a server and a reference
// tool of the bench's own (adopted), one of them with a child of its own, a tool started as the
// program starts its transfer tool (a group of its own, ending with its parent), a temporary
// folder with a file and a peer's log in the home folder; then, by the argument:
//   wait   waits to be stopped by a signal;
//   fail   its server fails once the file "fail-now" is in the bench folder: the bench says so
//          and ends with status 1;
//   done   ends as a finished bench does (status 0) once a line comes on its input;
//   exit   ends through exit(2) from where it is once a line comes on its input.
// It prints "ready <bench folder> <temporary folder> <log file>" once everything runs.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <sys/prctl.h>

#include <cstdio>

#include "zvBenchRun.h"

int main(int argc, char** argv) {
  zvbench::TBenchRun run("zv_bench_probe");
  QCoreApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("wait");
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("written.txt")));
  if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write("bench data\n") < 0) return 1;
  file.close();
  const QString log = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/peer/transfer_log");
  QDir().mkpath(QFileInfo(log).path());
  QFile(log).open(QIODevice::WriteOnly);

  QProcess server, reference, tool;
  zvbench::TBenchRun::Adopt(server);
  zvbench::TBenchRun::Adopt(reference);
  tool.setChildProcessModifier([] {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  });
  if (mode == QLatin1String("fail"))
    server.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$0\" ]; do sleep 0.05; done; exit 3"),
                  run.Folder() + QStringLiteral("/fail-now")});
  else
    server.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
  reference.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 600 & wait")});
  tool.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
  if (!server.waitForStarted() || !reference.waitForStarted() || !tool.waitForStarted()) return 1;
  // The reference's own child has started too.
  for (int i = 0; i < 500; ++i) {
    pid_t below[8];
    if (zvbench::detail::Descendants(below, 8) >= 5) break;
    zvbench::detail::Pause(10);
  }
  std::printf("ready %s %s %s\n", qPrintable(run.Folder()), qPrintable(dir.path()), qPrintable(log));
  std::fflush(stdout);
  if (mode == QLatin1String("done") || mode == QLatin1String("exit")) {
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    if (mode == QLatin1String("exit")) std::exit(2);
    return 0;
  }
  if (mode == QLatin1String("fail")) {
    server.waitForFinished(-1);
    std::printf("the server failed (%d)\n", server.exitCode());
    return 1;
  }
  for (;;) ::pause();
}
