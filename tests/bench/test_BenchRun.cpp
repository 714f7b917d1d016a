// The benchmarks' shared start and end (bench/common/zvBenchRun.h), through a benchmark in small
// (zv_bench_probe): however it ends, it ends with the status that says how, its servers and
// tools are gone, and so is its folder (a SIGKILL leaves only the folder); a peer's log is kept
// in that folder, never in the real home.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <signal.h>

#include "zvTestSupport.h"

namespace test_BenchRun {
namespace {

// The live processes below pid (zombies left out).
QList<pid_t> Below(pid_t pid) {
  QMap<pid_t, pid_t> parents;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2 || fields[0] == "Z") continue;
    parents[pid_t(entry.toInt())] = pid_t(fields[1].toInt());
  }
  QList<pid_t> below;
  for (bool more = true; more;) {
    more = false;
    for (auto it = parents.begin(); it != parents.end();) {
      if (it.value() == pid || below.contains(it.value())) {
        below << it.key();
        it = parents.erase(it);
        more = true;
      } else {
        ++it;
      }
    }
  }
  return below;
}

bool Alive(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = stat.readAll();
  return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

class BenchRun : public zvtest::TempDirTest {};

TEST_F(BenchRun, EveryEndStopsTheServersAndToolsThenRemovesTheFolder) {
  struct Case {
    const char* what;
    const char* mode;
    int signal;      // sent once the bench runs; 0: none
    bool crashed;    // ended by that signal, else by its exit status
    int status;      // the exit status when not crashed
    bool folderGone; // SIGKILL leaves no time to remove it
  };
  // clang-format off
  const Case cases[] = {
      {"SIGTERM", "wait", SIGTERM, true, 0, true},
      {"SIGINT (Ctrl+C)", "wait", SIGINT, true, 0, true},
      {"SIGHUP", "wait", SIGHUP, true, 0, true},
      {"SIGKILL", "wait", SIGKILL, true, 0, false},
      {"a failing server", "fail", 0, false, 1, true},
      {"a finished bench", "done", 0, false, 0, true},
      {"exit() from inside", "exit", 0, false, 2, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcess bench;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), Path());
    bench.setProcessEnvironment(env);
    bench.start(QStringLiteral(ZV_BENCH_PROBE), {QString::fromLatin1(c.mode)});
    ASSERT_TRUE(bench.waitForStarted(zvtest::kWaitMs));
    QByteArray out;
    ASSERT_TRUE(zvtest::WaitFor([&] {
      out += bench.readAllStandardOutput();
      return out.contains('\n') || bench.state() == QProcess::NotRunning;
    })) << out.constData();
    const QStringList ready = QString::fromLocal8Bit(out.left(out.indexOf('\n'))).split(u' ');
    ASSERT_EQ(ready.size(), 4) << out.constData() << bench.readAllStandardError().constData();
    ASSERT_EQ(ready[0], QStringLiteral("ready"));
    const QString folder = ready[1];
    // Everything the bench writes, its temporary folders and a peer's log, is in its folder.
    EXPECT_TRUE(folder.startsWith(Path() + u'/')) << folder.toStdString();
    EXPECT_TRUE(ready[2].startsWith(folder + u'/')) << ready[2].toStdString();
    EXPECT_TRUE(ready[3].startsWith(folder + QStringLiteral("/home/"))) << ready[3].toStdString();
    // Its keeper, server, reference tool with a child of its own, and the program's tool.
    const QList<pid_t> processes = Below(pid_t(bench.processId()));
    EXPECT_GE(processes.size(), 5);

    if (c.signal) ::kill(pid_t(bench.processId()), c.signal);
    if (QByteArray(c.mode) == "fail") zvtest::WriteBytes(folder + QStringLiteral("/fail-now"), {});
    if (QByteArray(c.mode) == "done" || QByteArray(c.mode) == "exit") bench.write("end\n");
    ASSERT_TRUE(bench.waitForFinished(zvtest::kWaitMs));
    if (c.crashed) {
      EXPECT_EQ(bench.exitStatus(), QProcess::CrashExit);
      EXPECT_EQ(bench.exitCode(), c.signal);
    } else {
      EXPECT_EQ(bench.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(bench.exitCode(), c.status) << bench.readAllStandardError().constData();
    }
    EXPECT_TRUE(zvtest::WaitFor([&] {
      for (pid_t p : processes)
        if (Alive(p)) return false;
      return true;
    })) << "a process of the bench goes on after it";
    EXPECT_EQ(QFileInfo::exists(folder), !c.folderGone) << folder.toStdString();
    if (!c.folderGone) QDir(folder).removeRecursively();
  }
  EXPECT_EQ(QDir(Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

} // namespace
} // namespace test_BenchRun
