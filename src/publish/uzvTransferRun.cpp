#include "uzvTransferRun.h"
#include "sDVUtils.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <errno.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "sDVWriteJournal.h"
#include "uzvAppServices.h"
#include "uzvHostKey.h"
#include "uzvTransferScript.h"

namespace {

const QString kRedacted = QStringLiteral("***");

// The parts of an address "scheme://user:password@host".
struct TAddress {
  QString Scheme;   // "ftp", "ftps" or "sftp"
  QString UserInfo; // "user:password" as written (percent-encoded)
  QString Password; // decoded
  QString Host;
};

TAddress SplitAddress(const QString& address) {
  TAddress a;
  QString rest = address.trimmed();
  const qsizetype sep = rest.indexOf(QStringLiteral("://"));
  if (sep >= 0) {
    a.Scheme = rest.left(sep).toLower();
    rest = rest.mid(sep + 3);
  }
  const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
  if (at >= 0) {
    a.UserInfo = rest.left(at);
    const qsizetype colon = a.UserInfo.indexOf(QLatin1Char(':'));
    if (colon >= 0) a.Password = QUrl::fromPercentEncoding(a.UserInfo.mid(colon + 1).toUtf8());
    rest = rest.mid(at + 1);
  }
  a.Host = rest;
  return a;
}

// Every form of the secret that could show in a text, longest first; and the login part of
// any address in it, however the tool spells it.
QString Redact(QString text, const TAddress& a) {
  static const QRegularExpression userInfo(QStringLiteral("://[^\\s/@]*(@[^\\s/@]*)*@"));
  if (!a.UserInfo.isEmpty()) text.replace(a.UserInfo, kRedacted);
  if (!a.Password.isEmpty()) {
    const QString encoded = a.UserInfo.mid(a.UserInfo.indexOf(QLatin1Char(':')) + 1);
    if (!encoded.isEmpty()) text.replace(encoded, kRedacted);
    text.replace(a.Password, kRedacted);
  }
  text.replace(userInfo, QStringLiteral("://") + kRedacted + QLatin1Char('@'));
  return text;
}

// One word for "sh -c" (lftp starts its SSH connection program through the shell).
QString ShellQuote(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

bool LineWatchAvailable();

// The settings that make a run safe and bounded, then the connection for the scheme.
// knownHostsFile: the pinned SSH keys' file, empty when the site has none.
// debugFile: where lftp writes the host's replies (FTP only; empty: nowhere).
QStringList ScriptHead(const TAddress& a, const TZvPinnedKeys& pinned, const QString& knownHostsFile,
                       const QString& debugFile, int stallSeconds) {
  // lftp gives up on a host that says nothing later than the run's own watch does (see
  // TransferStallSeconds): a silent host is found by the watch, not by lftp's retries, which
  // would start each file again and again. Where the watch sees what the line delivers, lftp
  // waits as long as it must: on a slow line lftp's socket can stay full for minutes while
  // the line delivers it, and lftp would take that for a silent host.
  const int timeout =
      LineWatchAvailable() ? std::max(3600, stallSeconds * 4) : stallSeconds + std::max(5, stallSeconds / 2);
  QStringList s = {
      QStringLiteral("set cmd:interactive no"),
      // Never left running alone in the background when the script ends or the program goes.
      QStringLiteral("set cmd:move-background no"),
      QStringLiteral("set cmd:save-cwd-history no"),
      QStringLiteral("set cmd:save-rl-history no"),
      QStringLiteral("set xfer:log no"),
      // A file goes to a temporary name and takes its own name only once complete; a broken
      // transfer starts again from the first byte (no REST before STOR: nothing is appended
      // to what an earlier attempt left).
      QStringLiteral("set xfer:use-temp-file yes"),
      QStringLiteral("set xfer:temp-file-name \"%1\"").arg(ZvTransferTempName(QStringLiteral("*"))),
      QStringLiteral("set ftp:rest-stor no"),
      QStringLiteral("set net:timeout %1").arg(timeout),
      QStringLiteral("set net:max-retries 2"),
      QStringLiteral("set net:reconnect-interval-base 2"),
      QStringLiteral("set net:reconnect-interval-max 4"),
      QStringLiteral("set ssl:verify-certificate yes"),
      QStringLiteral("set ssl:check-hostname yes"),
  };
  QString scheme = QStringLiteral("ftp");
  if (a.Scheme == QLatin1String("ftps")) {
    // FTP over explicit TLS, for the login and every transfer; a pinned certificate is
    // trusted by its fingerprint.
    s << QStringLiteral("set ftp:ssl-force yes") << QStringLiteral("set ftp:ssl-protect-data yes")
      << QStringLiteral("set ftp:ssl-protect-list yes");
    for (const QString& fp : pinned.CertFingerprints) s << QStringLiteral("set ssl:verify-certificate/%1 no").arg(fp);
  } else if (a.Scheme == QLatin1String("sftp")) {
    scheme = QStringLiteral("sftp");
    QString ssh = QStringLiteral("ssh -a -x -o StrictHostKeyChecking=yes");
    if (!knownHostsFile.isEmpty())
      ssh += QStringLiteral(" -o UpdateHostKeys=no -o GlobalKnownHostsFile=/dev/null -o UserKnownHostsFile=") +
             ShellQuote(knownHostsFile);
    for (const QString& option : TransferSshOptions()) ssh += QLatin1Char(' ') + ShellQuote(option);
    s << QStringLiteral("set sftp:auto-confirm no") << QStringLiteral("set sftp:connect-program ") + LftpQuote(ssh);
  } else {
    s << QStringLiteral("set ftp:ssl-allow no");
  }
  // Level 4 holds the host's replies (its refusals, the data ports it offers) and the
  // connections, never a command sent: never a login or password.
  if (!debugFile.isEmpty() && a.Scheme != QLatin1String("sftp"))
    s << QStringLiteral("debug -o ") + LftpQuote(debugFile) + QStringLiteral(" 4");
  const QString userInfo = a.UserInfo.isEmpty() ? QString() : a.UserInfo + QLatin1Char('@');
  s << QStringLiteral("open ") + LftpQuote(scheme + QStringLiteral("://") + userInfo + a.Host);
  return s;
}

QString Decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  return utf8(bytes);
}

// Splits what arrived into complete lines; keeps the rest in pending.
QStringList TakeLines(QByteArray& pending, bool all) {
  QStringList out;
  qsizetype nl;
  while ((nl = pending.indexOf('\n')) >= 0) {
    QByteArray line = pending.left(nl);
    pending.remove(0, nl + 1);
    if (line.endsWith('\r')) line.chop(1);
    out << Decode(line);
  }
  if (all && !pending.isEmpty()) {
    out << Decode(pending);
    pending.clear();
  }
  return out;
}

// Every process below root, children before grandchildren.
QList<pid_t> Descendants(pid_t root) {
  QHash<pid_t, QList<pid_t>> children;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isPid = false;
    const pid_t pid = entry.toInt(&isPid);
    if (!isPid) continue;
    QFile f(QStringLiteral("/proc/%1/stat").arg(entry));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray stat = f.readAll();
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) continue;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() > 1) children[fields.at(1).toInt()] << pid;
  }
  QList<pid_t> out;
  QList<pid_t> queue = {root};
  while (!queue.isEmpty()) {
    const pid_t p = queue.takeFirst();
    for (pid_t c : children.value(p)) {
      if (out.contains(c)) continue;
      out << c;
      queue << c;
    }
  }
  return out;
}

// The error lines that tell the host's key was refused, made plain for the user.
QString KeyRefusal(const QStringList& errors, const TAddress& a, bool pinned) {
  for (const QString& e : errors) {
    if (!e.contains(QLatin1String("Host key verification failed")) &&
        !e.contains(QLatin1String("Certificate verification")))
      continue;
    return pinned ? QStringLiteral("The key that %1 shows is not the key accepted for this site: the connection "
                                   "was refused. If the host has changed its key, check the new one and accept it.")
                        .arg(a.Host)
                  : QStringLiteral("The key that %1 shows is not known: the connection was refused. Check the "
                                   "host's key and accept it first.")
                        .arg(a.Host);
  }
  return {};
}

// What the line of a tool delivers. A tool (and the ssh it starts) reads the local files and
// writes into its sockets, but a socket's send queue may hold megabytes that the line takes its
// time to deliver, during which the tool moves no byte; and a data connection the tool has
// closed is still delivered by the system. So the watch looks at the tool's read and written
// bytes and at the queues of the tool's own TCP connections, until each is gone: what the host
// acknowledges empties a send queue. A connection is the tool's own when one of the tool or its
// children holds its socket (by the socket's inode), or, closed before the watch saw it held,
// when it goes to a data port the host offered this tool: no other program's connection, of
// this user or another, counts, whatever address it goes to.
class TLineWatch {
 public:
  // repliesFile: where the tool writes the host's replies (FTP), which name the data ports.
  explicit TLineWatch(const QString& repliesFile = {}) : FRepliesFile(repliesFile) {}
  // Whether the system tells what connections deliver (/proc/net/tcp).
  static bool Available() {
    return QFileInfo(QStringLiteral("/proc/net/tcp")).isReadable() &&
           QFileInfo(QStringLiteral("/proc/self/io")).isReadable();
  }
  // True when anything moved since the last look (the first look counts as a move).
  bool Moved(pid_t tool) {
    QList<pid_t> pids = Descendants(tool);
    pids.prepend(tool);
    qint64 io = 0;
    QSet<QByteArray> inodes;
    for (pid_t pid : std::as_const(pids)) {
      QFile f(QStringLiteral("/proc/%1/io").arg(pid));
      if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
          if (line.startsWith("rchar:") || line.startsWith("wchar:")) io += line.mid(6).trimmed().toLongLong();
      const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
      for (const QString& fd : QDir(fdFolder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fdFolder + QLatin1Char('/') + fd);
        // "socket:[inode]", read through the link's own text.
        const QByteArray link = QFile::encodeName(target.section(QLatin1Char('/'), -1));
        if (link.startsWith("socket:[")) inodes.insert(link.mid(8, link.size() - 9));
      }
    }
    bool moved = io != FIo;
    FIo = io;
    ReadDataPorts();
    // Every connection of the machine that may deliver: "local remote" -> "state queues". The
    // tool's own connections are watched from their first sight (a new one is a move), and so
    // are the data connections it has closed while their queue still holds data (the system
    // delivers it, no process owns it any more).
    QHash<QByteArray, QByteArray> table;
    const QByteArray uid = QByteArray::number(::getuid());
    for (const char* name : {"/proc/net/tcp", "/proc/net/tcp6"}) {
      QFile f(QString::fromLatin1(name));
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QList<QByteArray> lines = f.readAll().split('\n');
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 10) continue;
        const QByteArray key = fields.at(1) + ' ' + fields.at(2);
        const QByteArray& state = fields.at(3);
        // A connection being tried is no delivery; a closed one delivers nothing more.
        if (state == "02" || state == "0A" || state == "06" || state == "07") continue;
        const QByteArray value = state + ' ' + fields.at(4);
        table.insert(key, value);
        if (FConnections.contains(key)) continue;
        const qsizetype colon = fields.at(2).indexOf(':');
        const QByteArray host = fields.at(2).left(colon);
        if (inodes.contains(fields.at(9))) {
          FConnections.insert(key, value);
          FHosts.insert(host);
          moved = true;
        } else if (fields.at(9) == "0" && fields.at(7) == uid && FHosts.contains(host) &&
                   FDataPorts.contains(fields.at(2).mid(colon + 1).toInt(nullptr, 16)) &&
                   fields.at(4).left(fields.at(4).indexOf(':')).toLongLong(nullptr, 16) > 0) {
          FConnections.insert(key, value);
        }
      }
    }
    for (auto it = FConnections.begin(); it != FConnections.end();) {
      const auto now = table.constFind(it.key());
      if (now == table.cend()) {
        // Delivered to its end (or broken off): a change, and nothing more to watch.
        moved = true;
        it = FConnections.erase(it);
        continue;
      }
      if (*now != it.value()) {
        moved = true;
        it.value() = *now;
      }
      ++it;
    }
    return moved;
  }

 private:
  // The data ports the host has offered the tool since the last look, from its replies:
  // "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)" and "229 Entering Extended Passive Mode
  // (|||port|)".
  void ReadDataPorts() {
    static const QRegularExpression passive(QStringLiteral("^<--- 227 .*\\(\\d+,\\d+,\\d+,\\d+,(\\d+),(\\d+)\\)"));
    static const QRegularExpression extended(QStringLiteral("^<--- 229 .*\\(\\|\\|\\|(\\d+)\\|\\)"));
    QFile f(FRepliesFile);
    if (FRepliesFile.isEmpty() || !f.open(QIODevice::ReadOnly) || !f.seek(FRepliesRead)) return;
    FRepliesPending += f.readAll();
    FRepliesRead = f.pos();
    qsizetype nl;
    while ((nl = FRepliesPending.indexOf('\n')) >= 0) {
      const QString line = QString::fromLatin1(FRepliesPending.left(nl));
      FRepliesPending.remove(0, nl + 1);
      if (const QRegularExpressionMatch m = passive.match(line); m.hasMatch())
        FDataPorts.insert(m.captured(1).toInt() * 256 + m.captured(2).toInt());
      else if (const QRegularExpressionMatch e = extended.match(line); e.hasMatch())
        FDataPorts.insert(e.captured(1).toInt());
    }
  }

  qint64 FIo = -1;
  QHash<QByteArray, QByteArray> FConnections;
  QSet<QByteArray> FHosts; // the remote addresses of the tool's connections
  QString FRepliesFile;
  qint64 FRepliesRead = 0;
  QByteArray FRepliesPending;
  QSet<int> FDataPorts;
};

bool LineWatchAvailable() { return TLineWatch::Available(); }

// The file of the local folder a tool has open (the one it is sending), relative to the
// folder; empty when none or no folder is given.
QString FileBeingSent(pid_t pid, const QString& localFolder) {
  if (localFolder.isEmpty()) return {};
  // The links name the real path: the folder as given and as it really is.
  QStringList folders = {localFolder};
  QString real = QFileInfo(localFolder).canonicalFilePath();
  if (!real.isEmpty()) {
    if (localFolder.endsWith(QLatin1Char('/'))) real += QLatin1Char('/');
    if (real != localFolder) folders << real;
  }
  const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
  for (const QString& fd : QDir(fdFolder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
    const QString target = QFile::symLinkTarget(fdFolder + QLatin1Char('/') + fd);
    for (const QString& folder : folders)
      if (target.startsWith(folder) && target.size() > folder.size()) return target.mid(folder.size());
  }
  return {};
}

// The host's replies that say it has no room left, from lftp's debug file: "452" and "552",
// and a "426" (transfer broken off) whose words say the disk is full.
QStringList StorageReplies(const QString& debugFile, const TAddress& a) {
  static const QRegularExpression fullDisk(
      QStringLiteral("No space left|disk full|disk is full|quota|storage|ENOSPC|Errno 28"),
      QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  QFile f(debugFile);
  if (debugFile.isEmpty() || !f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QString line = Redact(QString::fromUtf8(raw).trimmed(), a);
    const bool brokenOffFull = line.startsWith(QLatin1String("<--- 426")) && fullDisk.match(line).hasMatch();
    if (!line.startsWith(QLatin1String("<--- 452")) && !line.startsWith(QLatin1String("<--- 552")) && !brokenOffFull)
      continue;
    const QString reply = line.mid(5);
    if (!out.contains(reply)) out << reply;
  }
  return out;
}

bool WritePrivateFile(const QString& fileName, const QByteArray& bytes) {
  QFile f(fileName);
  return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
         f.write(bytes) == bytes.size() && f.flush();
}

// A log copy: replaced whole, but not forced to the disk (the next run writes it again).
void WriteLog(const QString& folder, const QString& name, const QString& text) {
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  bool written = false;
  QString error;
  if (!ReplaceFileIfChanged(QDir(folder).filePath(name), {}, text.toUtf8(), &written, &error))
    AppServices().Log(QStringLiteral("Cannot write the transfer log %1: %2").arg(name, error));
}

} // namespace

QString& TransferToolProgram() {
  static QString program = QStringLiteral("lftp");
  return program;
}

QStringList& TransferSshOptions() {
  static QStringList options;
  return options;
}

int TransferStallSeconds() {
  return std::max(2, SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("TransferStallTimeout"), 60));
}

namespace {

QString PrefixedPartName(const QString& prefix, const QString& name) {
  if (name.size() <= 200) return prefix + name + QStringLiteral(".part");
  const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  return prefix + QString::fromLatin1(digest) + QStringLiteral(".part");
}

} // namespace

QString ZvTransferTempName(const QString& name) { return PrefixedPartName(QStringLiteral(".htzv."), name); }

QString ZvTransferFormerName(const QString& name) { return PrefixedPartName(QStringLiteral(".htzvold."), name); }

bool IsZvTransferTempName(const QString& name) {
  if (!name.endsWith(QLatin1String(".part"))) return false;
  for (const char* prefix : {".htzv.", ".htzvold.", ".in."})
    if (name.startsWith(QLatin1String(prefix)) && name.size() > qsizetype(std::strlen(prefix)) + 5) return true;
  return false;
}

namespace {

const QString kFolderPrefix = QStringLiteral("zarvo-transfer-");

} // namespace

std::unique_ptr<QTemporaryDir> NewTransferFolder() {
  auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + kFolderPrefix +
                                             QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
  if (!dir->isValid() || !QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
    return nullptr;
  return dir;
}

int RemoveStaleTransferFolders() {
  int removed = 0;
  const QDir temp(QDir::tempPath());
  for (const QFileInfo& f :
       temp.entryInfoList({kFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    if (f.isSymLink() || f.ownerId() != ::getuid()) continue;
    // "zarvo-transfer-<pid>-XXXXXX"; an older form without the process ("zarvo-transfer-
    // XXXXXX") held the whole script and belongs to no running program.
    const QStringList parts = f.fileName().mid(kFolderPrefix.size()).split(QLatin1Char('-'));
    bool isPid = false;
    const pid_t pid = parts.size() == 2 ? parts.at(0).toInt(&isPid) : 0;
    if (isPid && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
    if (QDir(f.filePath()).removeRecursively())
      ++removed;
    else
      AppServices().Log(QStringLiteral("A transfer folder of an earlier run could not be removed: ") + f.filePath());
  }
  return removed;
}

QString RedactAddressSecret(const QString& text, const QString& address) { return Redact(text, SplitAddress(address)); }

bool IsConnectionGiveUp(const QString& line) {
  // lftp puts the last failure in brackets after the words: its own for FTP ("(Connection
  // refused)"), its ssh's for SFTP ("(connect to host h port 22: Connection refused)").
  static const QRegularExpression giveUp(QStringLiteral("(?:^|: )Fatal error: max-retries exceeded \\((.*)\\)\\s*$"));
  static const QRegularExpression unreachable(
      QStringLiteral("Connection refused|No route to host|Network is unreachable|Connection timed out|Host is "
                     "unreachable|Name or service not known|Temporary failure in name resolution|No address "
                     "associated with hostname"));
  const QRegularExpressionMatch m = giveUp.match(line);
  return m.hasMatch() && unreachable.match(m.captured(1)).hasMatch();
}

QString FilterConsoleLine(const QString& line, const QString& textToRemove) {
  QString s = line;
  if (!textToRemove.isEmpty()) {
    const qsizetype at = s.indexOf(textToRemove);
    if (at >= 0) s.remove(at, textToRemove.size());
  }
  const qsizetype bar = s.indexOf(QLatin1String(" |"));
  if (bar >= 0) {
    constexpr qsizetype kColumn = 59; // 0-based index of column 60
    if (bar < kColumn) s.insert(bar, QString(kColumn - bar, QLatin1Char(' ')));
    else if (bar > kColumn) s.remove(kColumn, bar - kColumn);
  }
  return s;
}

QString TransferErrorText(const TZvTransferOutcome& outcome) {
  QStringList errors = outcome.Errors;
  if (outcome.Stopped) errors << QStringLiteral("The transfer was stopped.");
  else if (errors.isEmpty() && !outcome.Ok())
    errors << QStringLiteral("The transfer tool ended with the exit code %1.").arg(outcome.ExitCode);
  QString result;
  for (const QString& e : errors) result += e + kCrLf;
  return result;
}

void WriteTransferLogs(const QString& logFolder, const QString& base, const TZvTransferOutcome& outcome,
                       const QString& result) {
  WriteLog(logFolder, base + QStringLiteral(".live.txt"), outcome.Live);
  WriteLog(logFolder, base + QStringLiteral(".txt"),
           outcome.Script + QStringLiteral("\r\n--- output\r\n") + outcome.Live +
               QStringLiteral("--- exit code %1%2\r\n")
                   .arg(outcome.ExitCode)
                   .arg(outcome.Stopped ? QStringLiteral(" (stopped)") : QString()) +
               result);
}

TZvTransferOutcome TZvTransferRun::Exec(const QString& address, const QString& hostKey, const QStringList& commands,
                                        const TZvTransferLineHandler& onLine, const QString& textToRemove) {
  return ExecSideBySide(address, hostKey, {commands}, onLine, textToRemove).value(0);
}

QList<TZvTransferOutcome> TZvTransferRun::ExecSideBySide(const QString& address, const QString& hostKey,
                                                         const QList<QStringList>& commandLists,
                                                         const TZvTransferLineHandler& onLine,
                                                         const QString& textToRemove) {
  FStopRequested = false;
  const qsizetype count = commandLists.size();
  QList<TZvTransferOutcome> outcomes(count);
  const TAddress a = SplitAddress(address);
  const TZvPinnedKeys pinned = ParseHostKeyPin(hostKey);
  auto fail = [&outcomes](const QString& error) {
    for (TZvTransferOutcome& o : outcomes) {
      o.Errors << error;
      o.Live += error + kCrLf;
    }
    AppServices().Log(error);
    return outcomes;
  };

  // The pinned SSH keys and the host's replies go into a private folder; the script itself goes
  // to the standard input, so that no file ever holds the password.
  std::unique_ptr<QTemporaryDir> dir = NewTransferFolder();
  if (!dir) return fail(QStringLiteral("The transfer's private folder could not be made."));
  QString knownHosts;
  if (a.Scheme == QLatin1String("sftp") && !pinned.KnownHosts.isEmpty()) {
    knownHosts = dir->filePath(QStringLiteral("known_hosts"));
    if (!WritePrivateFile(knownHosts, (pinned.KnownHosts.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()))
      return fail(QStringLiteral("The host's key could not be written for the transfer."));
  }
  const int stallSeconds = TransferStallSeconds();

  // Messages in English (they are read below), file names in UTF-8.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("LANGUAGE"));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  // Each tool in a group of its own, so that Stop reaches the tool and what it starts; and
  // killed when this program dies, so that it never goes on alone.
  const pid_t parent = ::getpid();
  struct TTool {
    QProcess Process;
    QByteArray OutPending, ErrPending;
    QString DebugFile;
    bool Done = false;
    // The watch: what the tool's line delivers, and since when nothing moved.
    TLineWatch Line;
    QElapsedTimer Quiet;
  };
  std::vector<std::unique_ptr<TTool>> tools;
  bool startFailed = false;
  for (qsizetype i = 0; i < count; ++i) {
    TZvTransferOutcome& o = outcomes[i];
    auto tool = std::make_unique<TTool>();
    tool->DebugFile = dir->filePath(QStringLiteral("replies-%1.txt").arg(i));
    tool->Line = TLineWatch(a.Scheme == QLatin1String("sftp") ? QString() : tool->DebugFile);
    const QStringList script = ScriptHead(a, pinned, knownHosts, tool->DebugFile, stallSeconds) + commandLists.at(i);
    o.Script = Redact(script.join(kCrLf), a);
    QProcess& p = tool->Process;
    p.setProgram(TransferToolProgram());
    // The script is read as a file (from the pipe): lftp reads standard input line by line as
    // a terminal's, at a cost of milliseconds a command.
    p.setArguments({QStringLiteral("--norc"), QStringLiteral("-f"), QStringLiteral("/dev/stdin")});
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([parent] {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
    });
    {
      // A Stop from another thread meanwhile starts nothing more.
      std::lock_guard<std::mutex> lock(FLock);
      if (FStopRequested) break;
    }
    p.start();
    if (!p.waitForStarted(10000)) {
      const QString error = QStringLiteral("The transfer tool \"%1\" could not be started: %2")
                                .arg(TransferToolProgram(), p.errorString());
      o.Errors << error;
      o.Live += error + kCrLf;
      AppServices().Log(error);
      startFailed = true;
      break;
    }
    p.write((script.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    p.closeWriteChannel();
    o.Started = true;
    tool->Quiet.start();
    {
      std::lock_guard<std::mutex> lock(FLock);
      FGroups.append(static_cast<pid_t>(p.processId()));
    }
    tools.push_back(std::move(tool));
  }
  // A tool that could not start ends those started: the run failed.
  if (startFailed && !tools.empty()) Stop();

  // lftp gives up reaching the host once (after its retries) and would go on with every further
  // command alone, each giving up in turn: the first such line ends the run.
  QString lostLine;
  // Returns whether anything arrived.
  auto drain = [&](size_t i, bool all) {
    TTool& t = *tools[i];
    TZvTransferOutcome& o = outcomes[qsizetype(i)];
    const QByteArray out = t.Process.readAllStandardOutput();
    const QByteArray err = t.Process.readAllStandardError();
    t.OutPending += out;
    t.ErrPending += err;
    const auto take = [&](const QString& raw, bool error) {
      const QString line = Redact(raw, a);
      if (error) {
        if (line.trimmed().isEmpty()) return;
        o.Errors << line;
        if (lostLine.isEmpty() && !FStopRequested && IsConnectionGiveUp(line)) {
          lostLine = line;
          AppServices().Log(QStringLiteral("The transfer is ended: the host stopped accepting connections."));
          Stop();
        }
      } else {
        o.Output << line;
      }
      const QString shown = FilterConsoleLine(line, textToRemove);
      o.Live += shown + kCrLf;
      if (onLine) onLine(shown);
    };
    for (const QString& raw : TakeLines(t.OutPending, all)) take(raw, false);
    for (const QString& raw : TakeLines(t.ErrPending, all)) take(raw, true);
    return !out.isEmpty() || !err.isEmpty();
  };
  QString stallLine;
  // Where the system does not tell what the line delivers, the tool's lines count as progress.
  const bool watchLine = TLineWatch::Available();
  QElapsedTimer lastWatch;
  lastWatch.start();
  for (size_t running = tools.size(); running > 0;) {
    for (size_t i = 0; i < tools.size(); ++i) {
      TTool& t = *tools[i];
      if (t.Done) continue;
      // The first tool is waited for, the others looked at: a short wait while several run.
      const bool finished =
          t.Process.waitForFinished(running == 1 ? 100 : 10) || t.Process.state() == QProcess::NotRunning;
      if (!finished) {
        if (drain(i, false) && !watchLine) t.Quiet.restart();
        continue;
      }
      t.Done = true;
      --running;
      {
        std::lock_guard<std::mutex> lock(FLock);
        FGroups.removeOne(static_cast<pid_t>(t.Process.processId()));
      }
      drain(i, true);
    }
    // The watch, twice a second: a tool that has moved no byte for the whole time ends the run.
    if (stallLine.isEmpty() && !FStopRequested && lastWatch.elapsed() >= 500) {
      lastWatch.restart();
      for (const std::unique_ptr<TTool>& t : tools) {
        if (t->Done) continue;
        const pid_t pid = static_cast<pid_t>(t->Process.processId());
        // Where the system does not tell what the line delivers, silence proves nothing: lftp's
        // own time-out bounds the run there.
        if (!watchLine || t->Line.Moved(pid)) {
          t->Quiet.restart();
          continue;
        }
        if (t->Quiet.elapsed() < qint64(stallSeconds) * 1000) continue;
        stallLine = QStringLiteral("Stalled: no progress for %1 s").arg(stallSeconds);
        const QString file = FileBeingSent(pid, textToRemove);
        if (!file.isEmpty()) stallLine += QStringLiteral(" while sending \"%1\"").arg(file);
        stallLine += QLatin1Char('.');
        AppServices().Log(QStringLiteral("The transfer is ended: ") + stallLine);
        Stop();
        break;
      }
    }
    AppServices().ProcessMessages();
  }
  {
    std::lock_guard<std::mutex> lock(FLock);
    FGroups.clear();
  }
  const bool stalled = !stallLine.isEmpty();
  const bool lost = !lostLine.isEmpty() && !stalled;
  const bool stopped = FStopRequested && !startFailed && !stalled && !lost;
  for (size_t i = 0; i < tools.size(); ++i) {
    const QProcess& p = tools[i]->Process;
    TZvTransferOutcome& o = outcomes[qsizetype(i)];
    o.Stopped = stopped;
    o.Stalled = stalled;
    o.ConnectionLost = lost;
    o.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    o.Replies = StorageReplies(tools[i]->DebugFile, a);
    const QString refusal = KeyRefusal(o.Errors, a, !pinned.IsEmpty());
    if (!refusal.isEmpty()) {
      o.Errors.prepend(refusal);
      o.Live += refusal + kCrLf;
      if (onLine) onLine(refusal);
    }
    if (o.Stopped) o.Live += QStringLiteral("The transfer was stopped.") + kCrLf;
    if (stalled) {
      o.Errors << stallLine;
      o.Live += stallLine + kCrLf;
      if (onLine && i == 0) onLine(stallLine);
    }
  }
  // Those never started were stopped before they could start, or follow a tool that could not.
  for (qsizetype i = qsizetype(tools.size()); i < count; ++i) {
    outcomes[i].Stopped = stopped;
    outcomes[i].Stalled = stalled;
    outcomes[i].ConnectionLost = lost;
  }
  return outcomes;
}

void TZvTransferRun::Stop() {
  std::lock_guard<std::mutex> lock(FLock);
  FStopRequested = true;
  // Hold each tool first so that it starts nothing more, then end what it started: lftp puts
  // its ssh into a session of its own, out of reach of the group.
  for (pid_t group : std::as_const(FGroups)) {
    if (group <= 0) continue;
    ::kill(-group, SIGSTOP);
    const QList<pid_t> below = Descendants(group);
    for (pid_t pid : below) ::kill(pid, SIGKILL);
    ::kill(-group, SIGKILL);
    ::kill(group, SIGKILL);
  }
}
