/*
 * Starts and stops the FTP and SSH servers that the transfer tests talk to, and gathers what those
 * tests need around them: tool checks, a certificate, process and file listings. Both Start
 * methods take a free port, launch the server through QProcess and return once the port accepts
 * connections. Stop signals the started process alone, while the SSH server's Kill also finds the
 * session processes through /proc. The port, folder and user that clients need are set by Start,
 * so the accessors mean something only after it.
 */
#include "zvHostServers.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QThread>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include "zvTestSupport.h"

namespace zvtest {

namespace {

// Waits until the server accepts connections (a busy machine may take seconds to start an
// interpreter) or has ended.
bool WaitUntilAccepting(QProcess& server, int port) {
  // 1200 rounds with a 25 ms sleep make about 30 seconds, plus the time the connection attempts
  // take.
  for (int i = 0; i < 1200; ++i) {
    if (Accepts(port)) return true;
    if (server.state() == QProcess::NotRunning) return false;
    QThread::msleep(25);
  }
  return false;
}

void StopServer(QProcess& server) {
  // Makes a second stop do nothing, so a destructor can follow an explicit Stop or Kill.
  if (server.state() == QProcess::NotRunning) return;
  server.kill();
  server.waitForFinished(zvtest::kWaitMs);
}

} // namespace

// A fixed path rather than a PATH lookup: the interpreter that HaveFtpTools probes for the modules
// is the one that later runs the server.
QString Python() { return QStringLiteral("/usr/bin/python3"); }

bool HaveFtpTools() {
  // The import probe comes last because it starts an interpreter; it exits with 0 only if both
  // modules load.
  return QFileInfo(Python()).isExecutable() && HaveTool(QStringLiteral("lftp")) &&
         RunTool(Python(), {QStringLiteral("-c"), QStringLiteral("import pyftpdlib, OpenSSL")}) == 0;
}

bool HaveSshTools() {
  return HaveTool(QStringLiteral("lftp")) && QFileInfo(QStringLiteral("/usr/sbin/sshd")).isExecutable() &&
         HaveTool(QStringLiteral("ssh-keygen")) && HaveTool(QStringLiteral("ssh-keyscan"));
}

void NeedFtpTools() {
  for (const char* peer : {"python3", "lftp", "python3:pyftpdlib", "python3:OpenSSL"})
    NeedPeer(QString::fromLatin1(peer));
}

void NeedSshTools() {
  for (const char* peer : {"lftp", "/usr/sbin/sshd", "ssh-keygen", "ssh-keyscan"}) NeedPeer(QString::fromLatin1(peer));
}

QStringList CommandLines() {
  QStringList out;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
    // Entries such as /proc/sys have no such file, and a process may end between the listing and
    // this open; both are passed over.
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray s = stat.readAll();
    // The process name stands in parentheses and may itself hold spaces or ")", so the last ")"
    // counts. In "42 (a) b) Z 1" it is at 8, and the state letter follows at 10.
    const qsizetype close = s.lastIndexOf(')');
    if (close < 0 || s.mid(close + 2, 1) == "Z") continue;
    QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
    if (!f.open(QIODevice::ReadOnly)) continue;
    // The kernel separates arguments with NUL bytes. Kernel threads have none and add an empty
    // line to the list.
    const QString line = QString::fromUtf8(f.readAll().replace('\0', ' '));
    if (!line.contains(QLatin1String("ftp_server.py"))) out << line;
  }
  return out;
}

QStringList FilesBelow(const QString& folder) {
  QStringList out;
  // Cutting off folder.size() characters keeps the leading slash only if folder has no trailing
  // one: below "/tmp/a", "/tmp/a/b/c.txt" becomes "/b/c.txt".
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next().mid(folder.size());
  out.sort();
  return out;
}

bool MakeCertificate(const QString& pemFile) {
  // Key and certificate go into the same file, and -nodes leaves the key unencrypted so that a
  // server can load it without a prompt.
  return RunTool(QStringLiteral("openssl"),
                 {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                  QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                  QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), pemFile, QStringLiteral("-out"), pemFile}) == 0;
}

bool TLoopbackFtp::Start(const QString& root, const QString& user, const QString& password, const QString& certFile,
                         const QString& logFile, const QStringList& environment) {
  FPort = FreePort();
  // The script takes its arguments by position, with the certificate as an optional last one.
  QStringList args = {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/publish/data/ftp_server.py"),
                      root, QString::number(FPort), user, password};
  if (!certFile.isEmpty()) args << certFile;
  FServer.setStandardOutputFile(QProcess::nullDevice());
  FServer.setStandardErrorFile(logFile.isEmpty() ? QProcess::nullDevice() : logFile);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Splits at the first "=" only, so "A=b=c" sets A to "b=c". A setting replaces an inherited
  // variable of the same name.
  for (const QString& setting : environment) env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
  FServer.setProcessEnvironment(env);
  FServer.start(Python(), args);
  return FServer.waitForStarted() && WaitUntilAccepting(FServer, FPort);
}

void TLoopbackFtp::Stop() { StopServer(FServer); }

bool TLoopbackSsh::Start(const QString& folder, const QString& startFolder, const QString& sftpOptions) {
  FFolder = folder;
  const passwd* pw = ::getpwuid(::getuid());
  FUser = pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
  QDir().mkpath(folder);
  // A server started again in the same folder gets new keys (ssh-keygen overwrites nothing).
  for (const char* file : {"host_key", "host_key.pub", "user_key", "user_key.pub", "authorized_keys"})
    QFile::remove(folder + QLatin1Char('/') + QLatin1String(file));
  for (const char* key : {"host_key", "user_key"})
    if (RunTool(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                               QStringLiteral("-N"), QString(), QStringLiteral("-f"),
                                               folder + QLatin1Char('/') + QLatin1String(key)}) != 0)
      return false;
  // QFile::copy refuses to overwrite, so the old authorized_keys must be gone by now.
  if (!QFile::copy(folder + QStringLiteral("/user_key.pub"), folder + QStringLiteral("/authorized_keys"))) return false;
  // sshd's privilege separation needs its folder, even for a server of the test's own.
  QDir().mkpath(QStringLiteral("/run/sshd"));
  FPort = FreePort();
  // The second arg call fills %2 to %4 in one pass, so a percent sign in a path is not taken for a
  // placeholder. With "/srv/w" and "-P rename" the subsystem line ends in internal-sftp -d
  // "/srv/w" -P rename.
  const QString config = QStringLiteral(
                             "Port %1\nListenAddress 127.0.0.1\nHostKey %2/host_key\nPidFile none\n"
                             "AuthorizedKeysFile %2/authorized_keys\nStrictModes no\nUsePAM no\n"
                             "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                             "PermitRootLogin prohibit-password\nAllowUsers %3\n"
                             "Subsystem sftp internal-sftp%4\nLogLevel ERROR\n")
                             .arg(FPort)
                             .arg(folder, FUser,
                                  (startFolder.isEmpty() ? QString() : QStringLiteral(" -d \"%1\"").arg(startFolder)) +
                                      (sftpOptions.isEmpty() ? QString() : QLatin1Char(' ') + sftpOptions));
  QFile f(folder + QStringLiteral("/sshd_config"));
  if (!f.open(QIODevice::WriteOnly) || f.write(config.toUtf8()) < 0) return false;
  // Flushes the configuration to disk before sshd reads it.
  f.close();
  FServer.setStandardOutputFile(QProcess::nullDevice());
  FServer.setStandardErrorFile(folder + QStringLiteral("/sshd.log"));
  // With -D sshd stays in the foreground, so FServer's process id remains that of the listening
  // server, which Stop and Kill rely on. With -e its log goes to stderr and thus to sshd.log.
  FServer.start(QStringLiteral("/usr/sbin/sshd"),
                {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), folder + QStringLiteral("/sshd_config")});
  return FServer.waitForStarted() && WaitUntilAccepting(FServer, FPort);
}

void TLoopbackSsh::Stop() { StopServer(FServer); }

void TLoopbackSsh::Kill() {
  if (FServer.state() == QProcess::NotRunning) return;
  const pid_t server = pid_t(FServer.processId());
  // Held first, so that it starts no session while its sessions are looked for.
  ::kill(server, SIGSTOP);
  // Maps each parent to its children. After the name come the state and the parent's id: "57
  // (sshd) S 42" files 57 under 42.
  QHash<pid_t, QList<pid_t>> children;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray s = stat.readAll();
    const qsizetype close = s.lastIndexOf(')');
    if (close >= 0) children[s.mid(close + 2).split(' ').value(1).toInt()] << entry.toInt();
  }
  QList<pid_t> sessions = children.value(server);
  // The list grows while it is walked, which collects grandchildren too: if 57 is a child of the
  // server and 58 of 57, [57] becomes [57, 58]. An index stays valid when appending reallocates.
  for (qsizetype i = 0; i < sessions.size(); ++i) sessions << children.value(sessions.at(i));
  ::kill(server, SIGKILL);
  for (pid_t pid : std::as_const(sessions)) ::kill(pid, SIGKILL);
  // Reaps the server, so that its state becomes NotRunning.
  FServer.waitForFinished(10000);
}

QStringList TLoopbackSsh::ClientOptions() const {
  // IdentitiesOnly keeps ssh from offering an agent's other keys.
  return {QStringLiteral("-i"), FFolder + QStringLiteral("/user_key"), QStringLiteral("-o"),
          QStringLiteral("IdentitiesOnly=yes"), QStringLiteral("-o"), QStringLiteral("PasswordAuthentication=no")};
}

} // namespace zvtest
