#include "uzvSyncRemote.h"
#include "sDVUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "uzvAppServices.h"
#include "uzvTransferScript.h"

namespace {

const QString kSyncLogBase = QStringLiteral("SyncRemote.ftplog");
const QString kSizeTag = QStringLiteral("*<size>");
const QString kTransferring = QStringLiteral("Transferring file `");

QString WithSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// "name*value" of a manifest line; the value begins with "<size>", so a "*" in a name is kept.
bool SplitLine(const QString& line, QString& name, QString& value) {
  const qsizetype at = line.lastIndexOf(kSizeTag);
  if (at <= 0) return false;
  name = line.left(at);
  value = line.mid(at + 1);
  return true;
}

QString Between(const QString& text, const QString& open, const QString& close) {
  const qsizetype from = text.indexOf(open);
  if (from < 0) return {};
  const qsizetype to = text.indexOf(close, from + open.size());
  return to < 0 ? QString() : text.mid(from + open.size(), to - from - open.size());
}

// A path below the published folder: relative, without "." or ".." parts.
bool IsInsidePath(const QString& path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path.at(1) == QLatin1Char(':')))
    return false;
  for (const QString& part : path.split(QLatin1Char('/')))
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
  return true;
}

// An rm of a file that is not on the host any more: the file is gone all the same.
bool IsRemovalOfMissingFile(const QString& error) {
  if (!error.startsWith(QLatin1String("rm: "))) return false;
  for (const char* text : {"no such file", "not found", "does not exist", "doesn't exist"})
    if (error.contains(QLatin1String(text), Qt::CaseInsensitive)) return true;
  return false;
}

QString RemotePath(const QString& remoteFolder, const QString& rel) {
  return remoteFolder.isEmpty() ? rel : WithSlash(remoteFolder) + rel;
}

} // namespace

namespace {

// The side cache: "<path>\t<size>\t<modification time in ms>\t<CRC-32>" a line.
struct TCachedCrc {
  qint64 Size = -1, Time = 0;
  QString Crc;
};

QHash<QString, TCachedCrc> ReadTimes(const QString& timesFile) {
  QHash<QString, TCachedCrc> cache;
  if (timesFile.isEmpty() || !QFileInfo::exists(timesFile)) return cache;
  QString text;
  try {
    text = LoadTextFileAuto(timesFile);
  } catch (const EDVFileError&) {
    return cache;
  }
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() != 4) continue;
    bool sizeOk = false, timeOk = false;
    TCachedCrc c{f.at(1).toLongLong(&sizeOk), f.at(2).toLongLong(&timeOk), f.at(3).trimmed()};
    if (sizeOk && timeOk && c.Crc.size() == 9) cache.insert(f.at(0), c);
  }
  return cache;
}

} // namespace

QString ListPubFiles(const QString& localFolder, const QString& timesFile) {
  const QString root = WithSlash(QDir::cleanPath(localFolder));
  const QHash<QString, TCachedCrc> cached = ReadTimes(timesFile);
  QString times;
  QString text;
  QStringList queue = {root};
  while (!queue.isEmpty()) {
    const QString folder = queue.takeFirst();
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                   QDir::Name);
    for (const QFileInfo& e : entries) {
      const QString full = folder + e.fileName();
      if (full.contains(QLatin1String("_iserv/blog/data"), Qt::CaseInsensitive)) continue;
      if (e.isDir()) {
        queue << full + QLatin1Char('/');
        continue;
      }
      const QString rel = full.mid(root.size());
      // A name the manifest cannot hold apart ("\" is its folder separator).
      if (rel.contains(QLatin1Char('\\'))) {
        AppServices().Log(QStringLiteral("Not in the publication manifest (a \"\\\" in its name): ") + rel);
        continue;
      }
      const qint64 time = e.lastModified().toMSecsSinceEpoch();
      const auto hit = cached.constFind(rel);
      const QString crc =
          hit != cached.constEnd() && hit->Size == e.size() && hit->Time == time ? hit->Crc : GetFileCRC32(full);
      text += QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\')) + kSizeTag + QString::number(e.size()) +
              QStringLiteral("</size><crc32>") + crc + QStringLiteral("</crc32>") + kCrLf;
      if (!timesFile.isEmpty())
        times += rel + QLatin1Char('\t') + QString::number(e.size()) + QLatin1Char('\t') + QString::number(time) +
                 QLatin1Char('\t') + crc + QLatin1Char('\n');
    }
  }
  if (!timesFile.isEmpty() && (!QDir().mkpath(QFileInfo(timesFile).path()) ||
                               !SaveTextFile(timesFile, times, TDVEncoding::UTF8, false)))
    AppServices().Log(QStringLiteral("The publication manifest's cache could not be written: ") + timesFile);
  return text;
}

TZvPubFilesChanges ComparePubFiles(const QString& previous, const QString& current, const QString& mode) {
  struct TEntry {
    QString Name, Value;
  };
  QHash<QString, TEntry> now;
  for (const QString& line : current.split(kCrLf)) {
    TEntry e;
    if (SplitLine(line, e.Name, e.Value)) now.insert(e.Name.toLower(), e);
  }
  TZvPubFilesChanges changes;
  QSet<QString> seen;
  const bool bySize = mode == QLatin1String("size");
  for (const QString& line : previous.split(kCrLf)) {
    QString name, value;
    if (!SplitLine(line, name, value)) continue;
    const QString key = name.toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    const auto it = now.constFind(key);
    if (it == now.constEnd()) {
      const QString path = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
      if (IsInsidePath(path)) changes.Removed << path;
      else AppServices().Log(QStringLiteral("A manifest entry outside the published folder is not removed: ") + name);
      continue;
    }
    if (!bySize || it->Value == value) continue;
    const QString sizeTag = QStringLiteral("<size>"), sizeEnd = QStringLiteral("</size>");
    const QString crcTag = QStringLiteral("<crc32>"), crcEnd = QStringLiteral("</crc32>");
    if (Between(value, sizeTag, sizeEnd) == Between(it->Value, sizeTag, sizeEnd) &&
        Between(value, crcTag, crcEnd) != Between(it->Value, crcTag, crcEnd))
      changes.Changed << QString(it->Name).replace(QLatin1Char('\\'), QLatin1Char('/'));
  }
  return changes;
}

TWinSCPSyncStatus SyncRemote(TZvTransferRun& run, const QString& address, const QString& localFolder,
                             const QString& remoteFolder, const QString& logFolder, const QString& mode,
                             const TZvTransferLineHandler& onLine, int resumeThreshold, const QString& hostKey) {
  TWinSCPSyncStatus status;
  auto fail = [&status](const QString& message) {
    status.log += message + kCrLf;
    AppServices().Log(QStringLiteral("Publication transfer: ") + message);
    return status;
  };
  const bool erase = mode == QLatin1String("empty");
  if (!erase && mode != QLatin1String("size") && mode != QLatin1String("time"))
    return fail(QStringLiteral("Unknown transfer mode \"%1\".").arg(mode));
  const QString local = WithSlash(QDir::cleanPath(localFolder));
  const QString logs = WithSlash(logFolder);
  const QString manifestFile = logs + ZvPubFilesName;

  QString previous, current;
  try {
    previous = LoadTextFileAuto(manifestFile);
    if (!erase) current = ListPubFiles(local, logs + ZvPubTimesName);
  } catch (const EDVFileError& e) {
    return fail(e.Message());
  }
  const TZvPubFilesChanges changes = ComparePubFiles(previous, current, mode);

  // Any failure up to the removals ends the run; removals run only in the remote folder.
  QStringList script = {QStringLiteral("set cmd:fail-exit yes")};
  if (!remoteFolder.isEmpty()) {
    const QString folder = LftpPathArg(remoteFolder);
    if (folder.isEmpty()) return fail(QStringLiteral("The remote folder name is not valid."));
    script << QStringLiteral("cd ") + folder;
  }
  if (!erase) {
    const QString source = LftpQuote(local);
    if (source.isEmpty()) return fail(QStringLiteral("The local folder name is not valid."));
    QString mirror = QStringLiteral("mirror -R -v --no-perms");
    if (mode == QLatin1String("size")) mirror += QStringLiteral(" --ignore-time");
    if (resumeThreshold != -1) mirror += QStringLiteral(" --continue");
    script << mirror + QLatin1Char(' ') + source + QStringLiteral(" .");
    for (const QString& rel : changes.Changed) {
      const QString from = LftpQuote(local + rel), to = LftpQuote(QStringLiteral("./") + rel);
      if (from.isEmpty() || to.isEmpty()) {
        AppServices().Log(QStringLiteral("A file name that cannot be sent is skipped: ") + rel);
        continue;
      }
      // Told in the transfer log as the mirror tells the files it sends, so the log shows
      // them and the list of sent files reads them from the same lines.
      script << QStringLiteral("echo ") + LftpQuote(kTransferring + rel + QLatin1Char('\''));
      script << QStringLiteral("put ") + from + QStringLiteral(" -o ") + to;
    }
  }
  script << QStringLiteral("echo \"Cleaning...\"") << QStringLiteral("set cmd:fail-exit no");
  for (const QString& rel : changes.Removed) {
    const QString target = LftpQuote(QStringLiteral("./") + rel);
    if (target.isEmpty()) {
      AppServices().Log(QStringLiteral("A file name that cannot be removed is skipped: ") + rel);
      continue;
    }
    script << QStringLiteral("rm ") + target;
  }
  script << QStringLiteral("close") << QStringLiteral("exit");

  const TZvTransferOutcome o = run.Exec(address, hostKey, script, onLine, local);
  QStringList errors;
  for (const QString& e : o.Errors)
    if (!IsRemovalOfMissingFile(e)) errors << e;
  TZvTransferOutcome counted = o;
  counted.Errors = errors;
  status.log = TransferErrorText(counted);
  status.success = o.Ok() && errors.isEmpty();
  if (status.success) {
    for (const QString& line : o.Output) {
      if (!line.startsWith(kTransferring)) continue;
      const qsizetype end = line.lastIndexOf(QLatin1Char('\''));
      if (end > kTransferring.size()) status.pubfiles += RemotePath(remoteFolder, line.mid(kTransferring.size(), end - kTransferring.size())) + kCrLf;
    }
    if (!QDir().mkpath(logs) || !SaveTextFile(manifestFile, current, TDVEncoding::UTF8, true)) {
      status.success = false;
      status.log += QStringLiteral("The publication manifest could not be written: ") + manifestFile + kCrLf;
    }
  }
  if (o.Started) WriteTransferLogs(logs, kSyncLogBase, o, status.log);
  if (!status.success) AppServices().Log(QStringLiteral("Publication transfer failed: ") + status.log.trimmed());
  return status;
}
