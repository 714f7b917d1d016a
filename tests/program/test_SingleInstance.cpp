/*
 * Starts the real program twice on one private home and checks that the second start ends with
 * exit code 0 while the first keeps running and logs a request to raise itself. Both processes get
 * the same environment, so they share settings, temporary folder and log. The test sees inside
 * them only through process state and the log file, which it polls.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QThread>

#include "zvTestSupport.h"

namespace test_SingleInstance {

namespace {

// A home of its own for the program: settings, log, documents and the instance socket.
class ProgramTest : public zvtest::TempDirTest {
protected:
  QProcessEnvironment Env() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", Path());
    env.insert("XDG_DATA_HOME", PathOf("data"));
    env.insert("XDG_CONFIG_HOME", PathOf("config"));
    env.insert("XDG_CACHE_HOME", PathOf("cache"));
    env.insert("XDG_DOCUMENTS_DIR", PathOf("docs"));
    env.insert("TMPDIR", PathOf("tmp"));
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Values inherited from the tester's shell must not reach the program and lead it out of the
    // private home.
    env.remove("ZV_USER_DIR");
    env.remove("ZV_SITES_DIR");
    env.remove("ZV_DATA_DIR");
    return env;
  }
  // Gives an empty text while the file cannot be opened, so it can be polled before the program
  // has made its log.
  QString LogText() const {
    QFile f(PathOf("data/Zarvo/Zarvo/Zarvo.log"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
  }
};

TEST_F(ProgramTest, SecondStartRaisesTheFirstAndEnds) {
  for (const char* dir : {"data/Zarvo/Zarvo", "config", "cache", "docs", "tmp"}) QDir().mkpath(PathOf(dir));
  // No way out: the Internet probe goes to a closed loopback port, so no update check runs.
  WriteFile("data/Zarvo/Zarvo/Zarvo.ini",
            QStringLiteral("[General]\r\nInternetCheckHost=127.0.0.1:%1\r\nLanguage=en\r\n")
                .arg(zvtest::FreePort()).toUtf8());

  QProcess first;
  first.setProcessEnvironment(Env());
  first.setProcessChannelMode(QProcess::ForwardedChannels);
  first.start(ZV_ZARVO_EXE, {});
  ASSERT_TRUE(first.waitForStarted());
  // The wait also ends when the process does, so a failed start is reported by the next check at
  // once instead of after 60 seconds.
  ASSERT_TRUE(zvtest::WaitFor([&] { return LogText().contains(" Run") || first.state() == QProcess::NotRunning; }, 60000))
      << LogText().toStdString();
  ASSERT_EQ(first.state(), QProcess::Running) << LogText().toStdString();
  EXPECT_TRUE(LogText().contains("Starting Zarvo "));

  QProcess second;
  second.setProcessEnvironment(Env());
  second.setProcessChannelMode(QProcess::ForwardedChannels);
  second.start(ZV_ZARVO_EXE, {});
  ASSERT_TRUE(second.waitForFinished(zvtest::kWaitMs));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(zvtest::WaitFor([&] { return LogText().contains("Raise requested by another start"); }))
      << LogText().toStdString();
  // The second start left the first one's log alone.
  EXPECT_EQ(LogText().count("Starting Zarvo "), 1);
  EXPECT_EQ(first.state(), QProcess::Running);

  // A polite end first; kill only when that takes too long, so no program outlives the test.
  first.terminate();
  if (!first.waitForFinished(zvtest::kWaitMs)) {
    first.kill();
    first.waitForFinished();
  }
}

} // namespace

} // namespace test_SingleInstance
