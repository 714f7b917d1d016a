#include "zvTestSupport.h"

#include <signal.h>
#include <cstdlib>
#include <unistd.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zvtest {

namespace {
QString EnvDir(const char* name, const QString& fallback) {
  QString v = qEnvironmentVariable(name);
  return v.isEmpty() ? fallback : v;
}
} // namespace

void InitEnvironment() {
  const std::pair<const char*, const char*> vars[] = {
      {"ZV_SOURCE_DIR", ZV_TEST_SOURCE_DIR},
      {"ZV_FIXTURES", ZV_TEST_FIXTURES},
      {"ZV_DATA_DIR", ZV_TEST_DATA_DIR},
  };
  for (const auto& [name, value] : vars)
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
  // The key that seals stored passwords: one per test program run, never the user's own.
  if (qEnvironmentVariableIsEmpty("ZV_SECRET_KEY_FILE")) {
    static const QByteArray keyFile =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/zv-test-secret-%1.key").arg(::getpid()));
    qputenv("ZV_SECRET_KEY_FILE", keyFile);
    std::atexit([] { ::unlink(keyFile.constData()); });
  }
}

QString FixturesDir() { return EnvDir("ZV_FIXTURES", QStringLiteral("tests/fixtures")); }
QString Fixture(const QString& relative) { return FixturesDir() + QLatin1Char('/') + relative; }
QString DataDir() { return EnvDir("ZV_DATA_DIR", QStringLiteral("data")); }

QByteArray ReadBytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) {
    ADD_FAILURE() << "cannot write " << file.toStdString();
    return;
  }
  f.write(bytes);
}

QString TempDirTest::WriteFile(const QString& name, const QByteArray& bytes) const {
  QString path = PathOf(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << path.toStdString();
  f.write(bytes);
  return path;
}

QByteArray TempDirTest::ReadFile(const QString& name) const {
  QFile f(QFileInfo(name).isAbsolute() ? name : PathOf(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

int RunTool(const QString& program, const QStringList& args, QString* output, int timeoutMs) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted(10000)) return -1;
  p.closeWriteChannel();
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  if (output) *output = QString::fromUtf8(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

bool Accepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

bool HaveTool(const QString& program) {
  return !QStandardPaths::findExecutable(program).isEmpty();
}

bool PeersRequired() { return qgetenv("CI") == "true"; }

namespace {
int gMissingPeers = 0;
} // namespace

::testing::TestPartResult::Type MissingPeerOutcome() {
  ++gMissingPeers;
  return PeersRequired() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

const char* MissingPeerMessage() {
  return PeersRequired()
             ? "A peer this test needs is missing; under CI=true every peer must be installed (scripts/setup.sh)"
             : "A peer this test needs is missing: the test did not run";
}

bool HavePeer(bool present, const char* what) {
  if (present) return true;
  ++gMissingPeers;
  if (PeersRequired())
    ADD_FAILURE() << what << " is missing; under CI=true every peer must be installed (scripts/setup.sh)";
  else
    GTEST_MESSAGE_((std::string(what) + " is missing: that part of the test did not run").c_str(),
                   ::testing::TestPartResult::kSkip);
  return false;
}

bool HavePeer(const QString& program) { return HavePeer(HaveTool(program), program.toUtf8().constData()); }

int RunAllTests() {
  const int result = RUN_ALL_TESTS();
  const auto* unit = ::testing::UnitTest::GetInstance();
  // A missing peer marks the whole run; other skips (running as root, no second file system)
  // only when nothing else ran.
  const bool skipped =
      gMissingPeers > 0 || (unit->skipped_test_count() > 0 && unit->skipped_test_count() == unit->test_to_run_count());
  return result == 0 && skipped ? kSkipExitCode : result;
}

bool TPhpServer::Start(const QString& root, const QStringList& options, const QString& router) {
  Stop();
  FPort = FreePort();
  FProcess.setStandardOutputFile(QProcess::nullDevice());
  FProcess.setStandardErrorFile(FErrorFile.isEmpty() ? QProcess::nullDevice() : FErrorFile);
  // The built-in server keeps compiled scripts in the opcode cache and looks at their files
  // again only every opcache.revalidate_freq seconds; tests rewrite a site's scripts between
  // requests (a new configuration published), so every request checks them.
  QStringList args{QStringLiteral("-d"), QStringLiteral("opcache.revalidate_freq=0")};
  args << options;
  args << QStringLiteral("-S") << QStringLiteral("127.0.0.1:%1").arg(FPort) << QStringLiteral("-t") << root;
  if (!router.isEmpty()) args << router;
  // A group of its own: with PHP_CLI_SERVER_WORKERS the server forks workers, which Stop ends
  // with it.
  FProcess.setChildProcessModifier([] { ::setpgid(0, 0); });
  FProcess.start(QStringLiteral("php"), args);
  if (!FProcess.waitForStarted()) return false;
  for (int i = 0; i < 200; ++i) {
    if (Accepts(FPort)) return true;
    if (FProcess.state() == QProcess::NotRunning) return false;
    QThread::msleep(50);
  }
  return false;
}

void TPhpServer::Stop() {
  if (FProcess.state() == QProcess::NotRunning) return;
  if (FProcess.processId() > 0) ::kill(-pid_t(FProcess.processId()), SIGKILL);
  FProcess.kill();
  FProcess.waitForFinished();
}

QString TPhpServer::Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/").arg(FPort) + path; }

void InstallDataTree(const QString& fromRel, const QString& to) {
  const QString from = DataDir() + u'/' + fromRel;
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + file.mid(from.size() + 1);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    QFile::copy(file, target);
  }
}

} // namespace zvtest
