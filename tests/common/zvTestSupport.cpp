#include "zvTestSupport.h"

#include <errno.h>
#include <cstring>
#include <signal.h>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <unistd.h>

#include <linux/capability.h>
#include <sys/syscall.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>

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

namespace {
QString gRunFolder;

// The run's folder with home/, tmp/ and run/ below it; HOME, the XDG folders and TMPDIR point
// there, and the program's own folders are not taken from the caller's environment.
void MakeRunFolder() {
  // A short name: local sockets (the single-instance guard's, sshd's) live below TMPDIR, and
  // their paths may not be longer than 107 bytes.
  QByteArray pattern = (qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArray("/tmp") : qgetenv("TMPDIR")) + "/zvt-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("zarvo tests: cannot make the run's folder");
    std::exit(1);
  }
  gRunFolder = QString::fromLocal8Bit(pattern);
  const QByteArray root = pattern;
  for (const char* dir : {"/home/.config", "/home/.local/share", "/home/.local/state", "/home/.cache", "/tmp", "/run"})
    QDir().mkpath(gRunFolder + QLatin1String(dir));
  QFile::setPermissions(gRunFolder + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("HOME", root + "/home");
  qputenv("XDG_CONFIG_HOME", root + "/home/.config");
  qputenv("XDG_DATA_HOME", root + "/home/.local/share");
  qputenv("XDG_STATE_HOME", root + "/home/.local/state");
  qputenv("XDG_CACHE_HOME", root + "/home/.cache");
  qputenv("XDG_RUNTIME_DIR", root + "/run");
  qputenv("TMPDIR", root + "/tmp");
  qunsetenv("ZV_USER_DIR");
  qunsetenv("ZV_SITES_DIR");
  std::atexit([] {
    if (qEnvironmentVariableIsEmpty("ZV_TEST_KEEP"))
      QDir(gRunFolder).removeRecursively();
    else
      std::fprintf(stderr, "[zarvo tests] kept %s\n", qPrintable(gRunFolder));
  });
}
} // namespace

QString RunFolder() { return gRunFolder; }

QString ScreenshotDir() {
  const QString dir =
      qEnvironmentVariableIsEmpty("ZV_SCREENSHOTS")
          ? QStringLiteral(ZV_TEST_SCREENSHOTS "/") + QString::fromLocal8Bit(program_invocation_short_name)
          : qEnvironmentVariable("ZV_SCREENSHOTS");
  QDir().mkpath(dir);
  return dir;
}

void InitEnvironment() {
  const std::pair<const char*, const char*> vars[] = {
      {"ZV_SOURCE_DIR", ZV_TEST_SOURCE_DIR},
      {"ZV_FIXTURES", ZV_TEST_FIXTURES},
      {"ZV_DATA_DIR", ZV_TEST_DATA_DIR},
  };
  for (const auto& [name, value] : vars)
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
  if (gRunFolder.isEmpty()) MakeRunFolder();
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

int RunTool(const QString& program, const QStringList& args, QString* output, int timeoutMs,
            const std::source_location& where) {
  if (!PeerPackage(program).isEmpty()) NeedPeer(program, where);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted(zvtest::kWaitMs)) return -1;
  p.closeWriteChannel();
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  if (output) *output = QString::fromUtf8(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

namespace {
// Whether a listening socket could take the loopback port now.
bool CanBind(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}
} // namespace

// A port is chosen at random below the system's range of ephemeral ports where that range
// leaves room: the kernel hands out ports of that range to every outgoing connection and every
// bind to port 0, so a port taken from it may go to another process of a parallel test before
// the server this test starts binds it ("Address already in use").
int MakeLocalhostCertificate(const QString& cert, const QString& key, const QStringList& moreNames,
                             const std::source_location& where) {
  const QString names = (QStringList{QStringLiteral("DNS:localhost")} + moreNames).join(u',');
  return RunTool(
      QStringLiteral("openssl"),
      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
       QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
       QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
       QStringLiteral("subjectAltName=") + names},
      nullptr, kWaitMs, where);
}

int FreePort() {
  static std::mutex lock;
  static std::mt19937 random(std::random_device{}());
  int low = 32768;
  QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
  if (range.open(QIODevice::ReadOnly))
    low = QString::fromLatin1(range.readAll()).simplified().section(u' ', 0, 0).toInt();
  if (low > 12000) {
    std::uniform_int_distribution<int> pick(10000, low - 1);
    for (int i = 0; i < 50; ++i) {
      int port = 0;
      {
        const std::lock_guard<std::mutex> hold(lock);
        port = pick(random);
      }
      if (CanBind(port)) return port;
    }
  }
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

namespace {

// tests/common/peers.txt: peer name to package.
const std::map<QString, QString>& Peers() {
  static const std::map<QString, QString> peers = [] {
    std::map<QString, QString> m;
    QFile f(QStringLiteral(ZV_TEST_SOURCE_DIR "/tests/common/peers.txt"));
    if (!f.open(QIODevice::ReadOnly)) return m;
    for (const QByteArray& raw : f.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw).trimmed();
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      const QStringList cols = line.split(u' ', Qt::SkipEmptyParts);
      if (cols.size() == 2) m[cols[0]] = cols[1];
    }
    return m;
  }();
  return peers;
}

QString PeerName(const QString& peer) { return peer.contains(u'/') ? QFileInfo(peer).fileName() : peer; }

} // namespace

QString PeerPackage(const QString& peer) {
  const auto it = Peers().find(PeerName(peer));
  return it == Peers().end() ? QString() : it->second;
}

bool PeerInstalled(const QString& peer) {
  if (peer.startsWith(QLatin1String("python3:"))) {
    // Asked once per module and run: a missing module stays missing.
    static std::mutex lock;
    static std::map<QString, bool> known;
    const std::lock_guard<std::mutex> guard(lock);
    const auto it = known.find(peer);
    if (it != known.end()) return it->second;
    bool ok = false;
    if (PeerInstalled(QStringLiteral("python3"))) {
      // The system's interpreter, which the loopback servers run and Debian's packages install
      // into; the one on the PATH may be a version manager's, with modules of its own.
      const QString system = QStringLiteral("/usr/bin/python3");
      QProcess p;
      p.start(QFileInfo(system).isExecutable() ? system : QStringLiteral("python3"),
              {QStringLiteral("-c"), QStringLiteral("import ") + peer.mid(8)});
      ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    return known[peer] = ok;
  }
  if (peer.contains(u'/')) return QFileInfo(peer).isExecutable();
  return HaveTool(peer);
}

void NeedPeer(const QString& peer, const std::source_location& where) {
  const QString package = PeerPackage(peer);
  if (package.isEmpty()) {
    ADD_FAILURE() << peer.toStdString() << " is not a peer of tests/common/peers.txt";
    return;
  }
  if (PeerInstalled(peer)) return;
  ++gMissingPeers;
  const bool required = PeersRequired();
  const std::string text =
      PeerName(peer).toStdString() + " (Debian package " + package.toStdString() + ") is missing" +
      (required ? "; under CI=true every peer must be installed (scripts/setup.sh)" : ": the test did not run");
  const auto type = required ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
  GTEST_MESSAGE_AT_(where.file_name(), int(where.line()), text.c_str(), type);
  // The test ends here, unless this runs where an exception must not go: another thread, a
  // destructor while one is already on its way, a nested event loop (a modal dialog's).
  const bool mainThread =
      QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
  if (mainThread && std::uncaught_exceptions() == 0 && QThread::currentThread()->loopLevel() == 0)
    throw ::testing::AssertionException(
        ::testing::TestPartResult(type, where.file_name(), int(where.line()), text.c_str()));
}

bool HavePeer(bool present, const char* what, const std::source_location& where) {
  if (present) return true;
  ++gMissingPeers;
  const QString package = PeerPackage(QString::fromUtf8(what));
  const std::string peer =
      package.isEmpty() ? std::string(what) : std::string(what) + " (Debian package " + package.toStdString() + ")";
  const bool required = PeersRequired();
  const std::string text =
      peer + (required ? " is missing; under CI=true every peer must be installed (scripts/setup.sh)"
                       : " is missing: that part of the test did not run");
  GTEST_MESSAGE_AT_(where.file_name(), int(where.line()), text.c_str(),
                    required ? ::testing::TestPartResult::kNonFatalFailure : ::testing::TestPartResult::kSkip);
  return false;
}

bool HavePeer(const QString& program, const std::source_location& where) {
  const bool present = PeerPackage(program).isEmpty() ? HaveTool(program) : PeerInstalled(program);
  return HavePeer(present, PeerName(program).toUtf8().constData(), where);
}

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
  NeedPeer(QStringLiteral("php"));
  // A port found free may be taken by another test's server before php binds it: php then
  // ends at once, and another port is tried.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (StartOnce(root, options, router)) return true;
    if (FProcess.state() != QProcess::NotRunning) return false;
  }
  return false;
}

bool TPhpServer::StartOnce(const QString& root, const QStringList& options, const QString& router) {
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
  if (!FProcess.waitForStarted(kWaitMs)) return false;
  // A busy machine may take seconds to start the interpreter.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kWaitMs) {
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

namespace {
constexpr quint32 kFileRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool ThreadCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetThreadCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}
} // namespace

TReadOnlyFolder::TReadOnlyFolder(const QString& dir) : FDir(dir) {
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
  __user_cap_data_struct caps[2]{};
  if (!ThreadCapabilities(caps) || !(caps[0].effective & kFileRights)) return;
  FEffective[0] = caps[0].effective;
  FEffective[1] = caps[1].effective;
  caps[0].effective &= ~kFileRights;
  FDropped = SetThreadCapabilities(caps);
  if (!FDropped) ADD_FAILURE() << "cannot give up the rights that override file permissions: " << std::strerror(errno);
}

TReadOnlyFolder::~TReadOnlyFolder() {
  if (FDropped) {
    __user_cap_data_struct caps[2]{};
    ThreadCapabilities(caps);
    caps[0].effective = FEffective[0];
    caps[1].effective = FEffective[1];
    if (!SetThreadCapabilities(caps)) ADD_FAILURE() << "cannot take back the file rights: " << std::strerror(errno);
  }
  QFile::setPermissions(FDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool TReadOnlyFolder::Refuses() const {
  QFile probe(FDir + QStringLiteral("/.zv-write-probe"));
  if (!probe.open(QIODevice::WriteOnly)) return true;
  probe.close();
  probe.remove();
  return false;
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
