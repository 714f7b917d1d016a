// Helpers every test program shares.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <source_location>

// Texts in test messages as themselves, quoted.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zvtest {

// The bound of a test's wait for a condition (a server's answer, a page, a script's result, a
// process ending): a minute, which holds on a machine three times busier than its cores. A wait
// ends when its condition holds, so only a failing test waits that long. A wait keeps a time
// of its own only where that time is what the test checks (the program's promised time-out).
inline constexpr int kWaitMs = 60000;

// Spins the event loop until pred holds or the time is up; the last answer of pred.
template <class Pred>
bool WaitFor(Pred pred, int timeoutMs = kWaitMs) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return pred();
}

// Sets ZV_SOURCE_DIR, ZV_FIXTURES and ZV_DATA_DIR to this build's folders unless the
// environment already names them, and gives the run a folder of its own: HOME, the XDG folders
// and TMPDIR point into it (RunFolder()), so that neither the program nor a peer (lftp, the
// browser, Qt) writes into the user's home or the shared temporary folder, and parallel test
// programs share no settings file. The folder is removed when the program ends, unless
// ZV_TEST_KEEP is set. Every test main calls it first, before the application object exists.
void InitEnvironment();
// The run's own folder (home/, tmp/, run/ below it).
QString RunFolder();
// The folder screenshots of a test go to: ZV_SCREENSHOTS, else build/screenshots/<program>.
QString ScreenshotDir();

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
// fills output with standard output and error together. A peer of tests/common/peers.txt that
// is not installed ends the test (NeedPeer) instead of answering -1.
int RunTool(const QString& program, const QStringList& args, QString* output = nullptr, int timeoutMs = kWaitMs,
            const std::source_location& where = std::source_location::current());
// Writes a self-signed certificate (RSA, valid two days) for "localhost" and the other subject
// names given ("IP:127.0.0.1") to cert and its key to key; openssl's exit code, as RunTool.
int MakeLocalhostCertificate(const QString& cert, const QString& key, const QStringList& moreNames = {},
                             const std::source_location& where = std::source_location::current());
// A loopback port that nothing listens on right now, away from the ports the system hands out
// by itself where it can (see the definition).
int FreePort();
// True when something accepts connections on the loopback port.
bool Accepts(int port);

// True when a program is on the path.
bool HaveTool(const QString& program);

// Ends the running test when a peer it needs is not installed: a program of
// tests/common/peers.txt (by name, or by its full path), or "python3:<module>" for a module the
// loopback servers import. Without CI the test ends skipped and names the peer and its Debian
// package; under CI=true, where setup installs every peer, it fails. Helpers that start a peer
// call it, so that their callers need no guard of their own; it may be called from a helper, a
// SetUp or a test body (it ends the test by throwing testing::AssertionException, which
// GoogleTest takes as "already reported"). A name the list does not hold is a test fault.
void NeedPeer(const QString& peer, const std::source_location& where = std::source_location::current());
// True when a peer of the list is installed (a module: python3 imports it).
bool PeerInstalled(const QString& peer);
// The Debian package of a peer of the list, empty for a name it does not hold.
QString PeerPackage(const QString& peer);

// A peer a test needs that is no program of the list (the staged data folder, a package of the
// front-end libraries) is missing: the test ends skipped and says so; under CI=true it fails.
// Programs need no such line: RunTool, NeedPeer and the helpers that start servers end the test.
//   if (!QFileInfo::exists(file)) ZV_PEER_MISSING() << "program data not staged";
#define ZV_PEER_MISSING() return GTEST_MESSAGE_(::zvtest::MissingPeerMessage(), ::zvtest::MissingPeerOutcome())
// True when present; otherwise the test goes on but ends skipped (a failure under CI=true), for a
// check of a test that only a peer can make. The message names the peer, its Debian package
// (for a peer of tests/common/peers.txt) and the line of where: a helper that asks takes a
// where of its own and passes its caller's on, so that the message points at the test.
//   if (zvtest::HavePeer(zvtest::HaveTool("node"), "node")) { ... }
bool HavePeer(bool present, const char* what, const std::source_location& where = std::source_location::current());
// The same for a program (by name or full path): installed, as NeedPeer asks it.
bool HavePeer(const QString& program, const std::source_location& where = std::source_location::current());
// Whether missing peers fail (CI=true) rather than skip.
bool PeersRequired();
::testing::TestPartResult::Type MissingPeerOutcome();
const char* MissingPeerMessage();

// The exit code of a run in which a peer was missing (or every test was skipped) and none
// failed: CTest reports the run as skipped (SKIP_RETURN_CODE), not as passed.
constexpr int kSkipExitCode = 77;
// RUN_ALL_TESTS() with that exit code; every test main returns it.
int RunAllTests();

// While it lives, a folder refuses new files and changes to its list, as the permission bits
// say, also for root: the running thread gives up the rights that override file permissions
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) and takes them back at the end, when the folder gets
// its mode back. Refuses() tells whether the folder really refuses a new file.
class TReadOnlyFolder {
 public:
  explicit TReadOnlyFolder(const QString& dir);
  ~TReadOnlyFolder();
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;
  bool Refuses() const;

 private:
  QString FDir;
  quint32 FEffective[2] = {0, 0};
  bool FDropped = false;
};

// A PHP built-in web server ("php -S") on a free loopback port, stopped with the object.
class TPhpServer {
public:
  TPhpServer() = default;
  TPhpServer(const TPhpServer&) = delete;
  TPhpServer& operator=(const TPhpServer&) = delete;
  ~TPhpServer() { Stop(); }
  // Serves the folder root, or every request through router when one is given; options come
  // before "-S" (TempDirTest::PhpServerOptions, "-d" settings). Output is discarded. Without
  // php the test ends (NeedPeer); false when php did not start or its port did not answer
  // within a minute.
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
 bool StartOnce(const QString& root, const QStringList& options, const QString& router);
 QProcess FProcess;
 QString FErrorFile;
 int FPort = 0;
};

// Copies a folder of the build's program data (fromRel, relative to DataDir()) into the folder
// to (ending in a slash), replacing files that are there.
void InstallDataTree(const QString& fromRel, const QString& to);

} // namespace zvtest
