// Helpers every test program shares.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// Texts in test messages as themselves, quoted.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zvtest {

// Spins the event loop until pred holds or the time is up; the last answer of pred.
template <class Pred>
bool WaitFor(Pred pred, int timeoutMs = 30000) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return pred();
}

// Sets ZV_SOURCE_DIR, ZV_FIXTURES and ZV_DATA_DIR to this build's folders unless the
// environment already names them. Every test main calls it first.
void InitEnvironment();

// The folder of the checked-in fixtures (tests/fixtures).
QString FixturesDir();
// A fixture file's full path.
QString Fixture(const QString& relative);
// The program data folder of the build tree.
QString DataDir();

// A file's bytes, empty when it cannot be read.
QByteArray ReadBytes(const QString& file);
// Writes bytes into a file, creating its folders; a failed write fails the test.
void WriteBytes(const QString& file, const QByteArray& bytes);

// A fresh temporary folder per test, removed afterwards; Path() has no trailing slash.
class TempDirTest : public ::testing::Test {
protected:
  QTemporaryDir FTemp;
  QString Path() const { return FTemp.path(); }
  QString PathOf(const QString& name) const { return FTemp.filePath(name); }
  // Writes bytes into a file below the temporary folder (creating folders) and returns its path.
  QString WriteFile(const QString& name, const QByteArray& bytes) const;
  QByteArray ReadFile(const QString& name) const;
  // The options of a php -S server: every warning, notice and deprecation of the scripts goes
  // into the test's PHP log, which TearDown expects empty.
  QStringList PhpServerOptions() const {
    return {QStringLiteral("-d"), QStringLiteral("display_errors=0"), QStringLiteral("-d"), QStringLiteral("error_reporting=-1"),
            QStringLiteral("-d"), QStringLiteral("log_errors=1"), QStringLiteral("-d"), QStringLiteral("error_log=") + PhpErrorLog()};
  }
  QString PhpErrorLog() const { return PathOf(QStringLiteral("php-errors.log")); }
  void TearDown() override {
    const QByteArray log = ReadBytes(PhpErrorLog());
    EXPECT_TRUE(log.isEmpty()) << log.toStdString();
  }
};

// Runs a program with arguments; returns its exit code (-1 when it could not start) and
// fills output with standard output and error together.
int RunTool(const QString& program, const QStringList& args, QString* output = nullptr,
            int timeoutMs = 60000);
// A loopback port that nothing listens on right now.
int FreePort();
// True when something accepts connections on the loopback port.
bool Accepts(int port);

// True when a program is on the path.
bool HaveTool(const QString& program);

// A peer a test needs (a program, a server, the staged data folder) is missing. Where the
// machine may lack it the test ends skipped and says so; under CI=true, where setup installs
// every peer, it fails. Used where a test would call ZV_PEER_MISSING():
//   if (!zvtest::HaveTool("php")) ZV_PEER_MISSING() << "php is needed";
#define ZV_PEER_MISSING() return GTEST_MESSAGE_(::zvtest::MissingPeerMessage(), ::zvtest::MissingPeerOutcome())
// True when present; otherwise the test goes on but ends skipped (a failure under CI=true), for a
// check of a test that only a peer can make:
//   if (zvtest::HavePeer(zvtest::HaveTool("node"), "node")) { ... }
bool HavePeer(bool present, const char* what);
// The same for a program on the path.
bool HavePeer(const QString& program);
// Whether missing peers fail (CI=true) rather than skip.
bool PeersRequired();
::testing::TestPartResult::Type MissingPeerOutcome();
const char* MissingPeerMessage();

// The exit code of a run in which a peer was missing (or every test was skipped) and none
// failed: CTest reports the run as skipped (SKIP_RETURN_CODE), not as passed.
constexpr int kSkipExitCode = 77;
// RUN_ALL_TESTS() with that exit code; every test main returns it.
int RunAllTests();

// A PHP built-in web server ("php -S") on a free loopback port, stopped with the object.
class TPhpServer {
public:
  TPhpServer() = default;
  TPhpServer(const TPhpServer&) = delete;
  TPhpServer& operator=(const TPhpServer&) = delete;
  ~TPhpServer() { Stop(); }
  // Serves the folder root, or every request through router when one is given; options come
  // before "-S" (TempDirTest::PhpServerOptions, "-d" settings). Output is discarded. False
  // when php did not start or its port did not answer within 10 s.
  bool Start(const QString& root, const QStringList& options = {}, const QString& router = {});
  void Stop();
  int Port() const { return FPort; }
  // "http://127.0.0.1:<port>/" followed by path.
  QString Url(const QString& path = {}) const;
  // The process, to set its environment before Start.
  QProcess& Process() { return FProcess; }
  // Keeps the server's error output in file (from the next Start) instead of discarding it.
  void LogErrorsTo(const QString& file) { FErrorFile = file; }

private:
  QProcess FProcess;
  QString FErrorFile;
  int FPort = 0;
};

// Copies a folder of the build's program data (fromRel, relative to DataDir()) into the folder
// to (ending in a slash), replacing files that are there.
void InstallDataTree(const QString& fromRel, const QString& to);

} // namespace zvtest
