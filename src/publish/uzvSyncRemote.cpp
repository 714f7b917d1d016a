#include "uzvSyncRemote.h"
#include "sDVUtils.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <future>

#include <zlib.h>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVWriteJournal.h"
#include "uzvAppServices.h"
#include "uzvTransferScript.h"

namespace {

const QString kSyncLogBase = QStringLiteral("SyncRemote.ftplog");
const QString kSizeTag = QStringLiteral("*<size>");
const QString kBlogData = QStringLiteral("_iserv/blog/data");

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

// The folder part of a "/" path, empty for a file of the top folder.
QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.left(slash);
}

// One manifest line.
struct TEntry {
  QString Name;  // as written, with "\"
  QString Path;  // with "/"
  QString Value; // "<size>...</crc32>"
  qint64 Size = -1;
};

QList<TEntry> ParseManifest(const QString& text) {
  QList<TEntry> out;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    TEntry e;
    if (!SplitLine(line, e.Name, e.Value)) continue;
    e.Path = QString(e.Name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool ok = false;
    e.Size = Between(e.Value, QStringLiteral("<size>"), QStringLiteral("</size>")).toLongLong(&ok);
    if (!ok) e.Size = -1;
    out << e;
  }
  return out;
}

// A remote path as a pattern of lftp's listing commands, which expand wildcards.
QString GlobEscape(const QString& path) {
  QString out;
  for (QChar c : path) {
    if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
        c == QLatin1Char('\\'))
      out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

// The place a manifest describes: the address without its password, and the folder.
QString PlaceOf(const QString& address, const QString& remoteFolder) {
  QString rest = address.trimmed();
  QString scheme;
  const qsizetype sep = rest.indexOf(QStringLiteral("://"));
  if (sep >= 0) {
    scheme = rest.left(sep).toLower();
    rest = rest.mid(sep + 3);
  }
  QString user;
  const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
  if (at >= 0) {
    user = rest.left(at).section(QLatin1Char(':'), 0, 0);
    rest = rest.mid(at + 1);
  }
  return scheme + QStringLiteral("://") + user + QLatin1Char('@') + rest.toLower() + QLatin1Char(' ') + remoteFolder;
}

// The folders below the local one that hold the blog's data ("_iserv/blog/data" in any
// letter case) with at least one file, as "/" paths relative to it.
QStringList BlogDataFolders(const QString& local) {
  QStringList found;
  QStringList level = {QString()};
  const QStringList parts = kBlogData.split(QLatin1Char('/'));
  for (const QString& part : parts) {
    QStringList next;
    for (const QString& rel : level)
      for (const QString& name : QDir(local + rel).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (name.compare(part, Qt::CaseInsensitive) == 0) next << WithSlash(rel) + name;
    level = next;
  }
  for (const QString& rel : level) {
    QDirIterator it(local + rel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    if (it.hasNext()) found << rel;
  }
  return found;
}

// What the host listed: the size of each plain file by path, and the other entries.
struct THostListing {
  QHash<QString, qint64> Files;
  QSet<QString> Others; // folders, links
};

// One outcome for runs made one after the other or side by side: every script, line and
// error; started when all started, the first failing exit code.
TZvTransferOutcome JoinedOutcome(const QList<TZvTransferOutcome>& parts) {
  TZvTransferOutcome o;
  o.Started = !parts.isEmpty();
  o.ExitCode = 0;
  for (const TZvTransferOutcome& each : parts) {
    o.Started = o.Started && each.Started;
    o.Stopped = o.Stopped || each.Stopped;
    o.Stalled = o.Stalled || each.Stalled;
    o.Replies << each.Replies;
    if (o.ExitCode == 0 && each.ExitCode != 0) o.ExitCode = each.ExitCode;
    o.Output << each.Output;
    o.Errors << each.Errors;
    o.Live += each.Live;
    o.Script += (o.Script.isEmpty() ? QString() : kCrLf) + each.Script;
  }
  if (!o.Started) o.ExitCode = -1;
  return o;
}

THostListing ReadListing(const QString& file) {
  THostListing l;
  if (file.isEmpty()) return l;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return l;
  static const QRegularExpression row(QStringLiteral("^\\s*(\\d+) (.*)$"));
  for (const QByteArray& raw : f.readAll().split('\n')) {
    QString line = QString::fromUtf8(raw);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QRegularExpressionMatch m = row.match(line);
    if (!m.hasMatch()) continue;
    QString path = m.captured(2);
    if (path.startsWith(QLatin1String("./"))) path = path.mid(2);
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('@')))
      l.Others.insert(path.chopped(1));
    else
      l.Files.insert(path, m.captured(1).toLongLong());
  }
  return l;
}

} // namespace

namespace {

// The CRC-32 of a file's bytes as the manifest writes it ("$" and eight upper-case
// hexadecimal digits): zlib's, much faster than a byte at a time over a whole site.
QString FileCrc32(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EDVFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
  uLong crc = crc32(0L, Z_NULL, 0);
  QByteArray block(1 << 16, Qt::Uninitialized);
  for (;;) {
    const qint64 got = file.read(block.data(), block.size());
    if (got < 0) throw EDVFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    if (got == 0) break;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(block.constData()), uInt(got));
  }
  return QStringLiteral("$%1").arg(quint32(crc), 8, 16, QLatin1Char('0')).toUpper();
}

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

namespace {

// A file of the publish folder as the manifest lists it, before its CRC-32 is known.
struct TLocalFile {
  QString Rel; // with "/"
  qint64 Size = 0, Time = 0;
};

// The files of the manifest, in its order, read from the folder's listing alone.
QList<TLocalFile> ListLocalFiles(const QString& root) {
  QList<TLocalFile> files;
  QStringList queue = {root};
  while (!queue.isEmpty()) {
    const QString folder = queue.takeFirst();
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                   QDir::Name);
    for (const QFileInfo& e : entries) {
      const QString full = folder + e.fileName();
      if (full.contains(kBlogData, Qt::CaseInsensitive)) continue;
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
      files << TLocalFile{rel, e.size(), e.lastModified().toMSecsSinceEpoch()};
    }
  }
  return files;
}

QString ManifestLine(const QString& rel, qint64 size, const QString& crc) {
  return QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\')) + kSizeTag + QString::number(size) +
         QStringLiteral("</size><crc32>") + crc + QStringLiteral("</crc32>") + kCrLf;
}

// The manifest of the files of root: the CRC-32 of each, from the times file where its size
// and time are those cached. Rewrites the times file.
QString ManifestOf(const QString& root, const QList<TLocalFile>& files, const QString& timesFile) {
  const QHash<QString, TCachedCrc> cached = ReadTimes(timesFile);
  QString times;
  QString text;
  for (const TLocalFile& f : files) {
    const auto hit = cached.constFind(f.Rel);
    const QString crc =
        hit != cached.constEnd() && hit->Size == f.Size && hit->Time == f.Time ? hit->Crc : FileCrc32(root + f.Rel);
    text += ManifestLine(f.Rel, f.Size, crc);
    if (!timesFile.isEmpty())
      times += f.Rel + QLatin1Char('\t') + QString::number(f.Size) + QLatin1Char('\t') + QString::number(f.Time) +
               QLatin1Char('\t') + crc + QLatin1Char('\n');
  }
  // A cache: replaced whole, not forced to the disk.
  bool written = false;
  QString error;
  if (!timesFile.isEmpty() && (!QDir().mkpath(QFileInfo(timesFile).path()) ||
                               !ReplaceFileIfChanged(timesFile, {}, times.toUtf8(), &written, &error)))
    AppServices().Log(QStringLiteral("The publication manifest's cache could not be written: ") + timesFile);
  return text;
}

// The path of the temporary copy a file travels under, beside it.
QString TempPathOf(const QString& rel) {
  const QString folder = FolderOf(rel);
  const QString name = ZvTransferTempName(rel.section(QLatin1Char('/'), -1));
  return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

// The command that sends one file: to its temporary name, then renamed over its own name. A
// host that refuses to rename over an existing file gets it removed first, so that the file is
// missing for one command only; a copy that could not take its place is removed. With
// deleteFirst (a host known to refuse, and a file it holds) the removal comes first at once.
// Without an error, the host is asked what renaming alone asks.
QString SendLine(const QString& rel, const QString& temp, bool deleteFirst) {
  const QString file = LftpQuote(QStringLiteral("./") + rel);
  const QString copy = LftpQuote(temp);
  const QString put = QStringLiteral("put ") + file + QStringLiteral(" -o ") + copy;
  const QString rename = QStringLiteral("mv ") + copy + QLatin1Char(' ') + file;
  const QString then = deleteFirst ? QString(QStringLiteral("rm -f ") + file + QStringLiteral(" && ") + rename)
                                   : QString(QLatin1Char('(') + rename + QStringLiteral(" || (rm ") + file +
                                             QStringLiteral(" && ") + rename + QStringLiteral("))"));
  return QLatin1Char('(') + put + QStringLiteral(" && ") + then + QStringLiteral(") || rm -f ") + copy;
}

// The path lftp names at the end of an error line, "... (path)"; empty when none.
QString PathInParentheses(const QString& line) {
  if (!line.endsWith(QLatin1Char(')'))) return {};
  const qsizetype open = line.lastIndexOf(QStringLiteral(" ("));
  return open < 0 ? QString() : line.mid(open + 2, line.size() - open - 3);
}

// The memory of the folders that may hold temporary copies of runs that did not end: the
// place on its first line, then a folder a line ("." for the top folder). Without the file
// (a site published by an earlier version, whose copies were named ".in.*.part"), every folder
// of the last publication to this place may.
QStringList PendingTempFolders(const QString& file, const QString& place, const QString& previousManifest,
                               bool previousOnHost) {
  QStringList folders;
  if (!QFileInfo::exists(file)) {
    if (!previousOnHost || previousManifest.trimmed().isEmpty()) return folders;
    QSet<QString> seen = {QString()};
    for (const TEntry& e : ParseManifest(previousManifest))
      for (QString f = FolderOf(e.Path); !f.isEmpty(); f = FolderOf(f)) seen.insert(f);
    for (const QString& f : std::as_const(seen))
      if (f.isEmpty() || IsInsidePath(f)) folders << f;
    folders.sort();
    return folders;
  }
  QString text;
  try {
    text = LoadTextFileAuto(file);
  } catch (const EDVFileError&) {
    return folders;
  }
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (lines.value(0) != place) return folders;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& f = lines.at(i);
    if (f == QLatin1String("."))
      folders << QString();
    else if (IsInsidePath(f))
      folders << f;
  }
  return folders;
}

void WritePendingTempFolders(const QString& file, const QString& place, const QSet<QString>& folders) {
  QStringList sorted(folders.cbegin(), folders.cend());
  sorted.sort();
  QString text = place + kCrLf;
  for (const QString& f : std::as_const(sorted)) text += (f.isEmpty() ? QStringLiteral(".") : f) + kCrLf;
  bool written = false;
  QString error;
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (!ReplaceFileIfChanged(file, {}, text.toUtf8(), &written, &error))
    AppServices().Log(QStringLiteral("The places of temporary copies could not be written: ") + error);
}

void RememberDeleteFirst(const QString& file, const QString& place) {
  bool written = false;
  QString error;
  if (!ReplaceFileIfChanged(file, {}, QString(place + kCrLf + QStringLiteral("delete") + kCrLf).toUtf8(), &written,
                            &error))
    AppServices().Log(QStringLiteral("How the host replaces files could not be remembered: ") + error);
  else
    AppServices().Log(
        QStringLiteral("The host refuses to rename a file over another: files it holds are removed "
                       "before their new copy takes their name."));
}

} // namespace

QString ListPubFiles(const QString& localFolder, const QString& timesFile) {
  const QString root = WithSlash(QDir::cleanPath(localFolder));
  return ManifestOf(root, ListLocalFiles(root), timesFile);
}

TZvPubFilesChanges ComparePubFiles(const QString& previous, const QString& current, const QString& mode,
                                   bool previousOnHost) {
  const QList<TEntry> before = ParseManifest(previous);
  const QList<TEntry> now = mode == QLatin1String("empty") ? QList<TEntry>() : ParseManifest(current);
  QSet<QString> nowKeys, nowFolders;
  for (const TEntry& e : now) {
    nowKeys.insert(e.Name.toLower());
    for (QString f = FolderOf(e.Path); !f.isEmpty(); f = FolderOf(f)) nowFolders.insert(f.toLower());
  }
  TZvPubFilesChanges changes;
  QHash<QString, QString> published; // exact name -> value
  QSet<QString> seen, folderKeys;
  QStringList folders;
  for (const TEntry& e : before) {
    published.insert(e.Name, e.Value);
    const QString key = e.Name.toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    if (!IsInsidePath(e.Path)) {
      AppServices().Log(QStringLiteral("A manifest entry outside the published folder is not removed: ") + e.Name);
      continue;
    }
    if (!nowKeys.contains(key)) changes.Removed << e.Path;
    for (QString f = FolderOf(e.Path); !f.isEmpty(); f = FolderOf(f)) {
      const QString fk = f.toLower();
      if (nowFolders.contains(fk) || folderKeys.contains(fk)) continue;
      folderKeys.insert(fk);
      folders << f;
    }
  }
  // Deepest first, so that a folder is empty by the time its turn comes.
  std::stable_sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
    return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
  });
  changes.RemovedFolders = folders;

  const bool all = mode == QLatin1String("time") || !previousOnHost;
  for (const TEntry& e : now) {
    if (!IsInsidePath(e.Path)) {
      AppServices().Log(QStringLiteral("A file outside the published folder is not sent: ") + e.Name);
      continue;
    }
    const auto it = published.constFind(e.Name);
    if (all || it == published.constEnd() || *it != e.Value) changes.Send << e.Path;
  }
  return changes;
}

bool HostReplacesByDeleteFirst(const QString& logFolder, const QString& address) {
  // The memory of a host that refuses to rename a file over another: the host (scheme, login
  // and host name, no folder), then "delete".
  const QString file = WithSlash(logFolder) + ZvPubReplaceName;
  if (!QFileInfo::exists(file)) return false;
  try {
    const QStringList lines = LoadTextFileAuto(file).split(kCrLf);
    return lines.value(0) == PlaceOf(address, QString()) && lines.value(1) == QLatin1String("delete");
  } catch (const EDVFileError&) {
    return false;
  }
}

int TransferConnections(const QString& address) {
  // SSH hosts take a few sessions of one user side by side; FTP hosts often count the
  // connections of a login, and a second one on the same host gains little.
  return address.trimmed().startsWith(QLatin1String("sftp:"), Qt::CaseInsensitive) ? 4 : 1;
}

TZvTransferStatus SyncRemote(TZvTransferRun& run, const QString& address, const QString& localFolder,
                             const QString& remoteFolder, const QString& logFolder, const QString& mode,
                             const TZvTransferLineHandler& onLine, int resumeThreshold, const QString& hostKey) {
  Q_UNUSED(resumeThreshold)
  TZvTransferStatus status;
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
  const QString placeFile = logs + ZvPubHostName;
  const QString place = PlaceOf(address, remoteFolder);

  QString previous, current, previousPlace;
  QList<TLocalFile> files;
  // When every file goes, what to send does not wait for the files' CRC-32: the new manifest
  // is made beside the transfer.
  std::future<QString> manifest;
  try {
    previous = LoadTextFileAuto(manifestFile);
    if (QFileInfo::exists(placeFile)) previousPlace = LoadTextFileAuto(placeFile).trimmed();
    if (!erase) {
      files = ListLocalFiles(local);
      if (mode == QLatin1String("time") || previousPlace != place) {
        manifest = std::async(std::launch::async, [local, files, times = logs + ZvPubTimesName] {
          return ManifestOf(local, files, times);
        });
        // The names and sizes are what the comparison needs then.
        for (const TLocalFile& f : files) current += ManifestLine(f.Rel, f.Size, QString());
      } else {
        current = ManifestOf(local, files, logs + ZvPubTimesName);
      }
    }
  } catch (const EDVFileError& e) {
    return fail(e.Message());
  }
  // A manifest being made is waited for on every way out.
  struct TJoin {
    std::future<QString>& f;
    ~TJoin() {
      if (f.valid()) f.wait();
    }
  } join{manifest};
  const TZvPubFilesChanges changes = ComparePubFiles(previous, current, mode, previousPlace == place);
  const QStringList blogData = erase ? QStringList() : BlogDataFolders(local);
  QHash<QString, qint64> localSizes;
  for (const TLocalFile& f : files) localSizes.insert(f.Rel, f.Size);

  // Where temporary copies of earlier runs may still lie, and how this host takes a file
  // replaced (see the memories below).
  const QStringList pending = PendingTempFolders(logs + ZvPubPartsName, place, previous, previousPlace == place);
  // SFTP (version 3, as servers speak it) never renames over an existing file: there a file
  // the host holds is removed first, as the transfer tool itself does.
  const bool sftp = address.trimmed().startsWith(QLatin1String("sftp:"), Qt::CaseInsensitive);
  const bool deleteFirst = sftp || HostReplacesByDeleteFirst(logs, address);
  QSet<QString> onHost; // files the last publication put where this one goes
  if (previousPlace == place)
    for (const TEntry& e : ParseManifest(previous)) onHost.insert(e.Path);

  // The listing that checks the files sent goes into a private folder.
  std::unique_ptr<QTemporaryDir> folder;
  if (!changes.Send.isEmpty() || !pending.isEmpty()) {
    folder = NewTransferFolder();
    if (!folder) return fail(QStringLiteral("The transfer's private folder could not be made."));
  }

  // Files are sent without their modification time (nothing reads it on the host): without
  // the server's feature list lftp sets none, which spares an exchange per file. Listings
  // show hidden files (".htaccess") also from servers that hide them by default.
  // Any failure up to the removals ends the run: nothing runs in another folder than the
  // remote one, nothing is sent from another folder than the local one.
  // Each file goes to its temporary name and is renamed by the script itself (see SendLine),
  // so that a host refusing to rename over a file can be answered; lftp's own temporary names
  // serve only the blog's data below.
  QStringList head = {QStringLiteral("set ftp:use-feat no"), QStringLiteral("set ftp:list-options -a"),
                      QStringLiteral("set cmd:fail-exit yes"), QStringLiteral("set xfer:use-temp-file no")};
  if (!remoteFolder.isEmpty()) {
    const QString remote = LftpPathArg(remoteFolder);
    if (remote.isEmpty()) return fail(QStringLiteral("The remote folder name is not valid."));
    head << QStringLiteral("cd ") + remote;
  }
  if (!changes.Send.isEmpty() || !blogData.isEmpty()) {
    const QString source = LftpQuote(local);
    if (source.isEmpty()) return fail(QStringLiteral("The local folder name is not valid."));
    head << QStringLiteral("lcd ") + source;
  }
  const QStringList end = {QStringLiteral("close"), QStringLiteral("exit")};

  // What is gone locally goes from the host first: a file may have become a folder.
  QStringList cleaning = {QStringLiteral("echo \"Cleaning...\""), QStringLiteral("set cmd:fail-exit no")};
  for (const QString& rel : changes.Removed) {
    const QString target = LftpQuote(QStringLiteral("./") + rel);
    if (target.isEmpty()) {
      AppServices().Log(QStringLiteral("A file name that cannot be removed is skipped: ") + rel);
      continue;
    }
    cleaning << QStringLiteral("rm ") + target;
  }
  for (const QString& rel : changes.RemovedFolders) {
    const QString target = LftpQuote(QStringLiteral("./") + rel);
    if (!target.isEmpty()) cleaning << QStringLiteral("rmdir -f ") + target;
  }

  // The files to send, on a few connections side by side when there are many and the
  // protocol gains by it, each connection a tool of its own.
  QStringList unsendable;
  QStringList sendable;
  QHash<QString, QString> tempOf; // the temporary path of each file sent, "./" + path
  for (const QString& rel : changes.Send) {
    const QString temp = QStringLiteral("./") + TempPathOf(rel);
    if (LftpQuote(rel).isEmpty() || LftpQuote(temp).isEmpty()) {
      unsendable << rel;
      continue;
    }
    sendable << rel;
    tempOf.insert(rel, temp);
  }
  // The files, folder by folder, the top folder's pages last (what they show is there
  // before them).
  std::stable_sort(sendable.begin(), sendable.end(), [](const QString& a, const QString& b) {
    return a.contains(QLatin1Char('/')) && !b.contains(QLatin1Char('/'));
  });
  const int connections = std::clamp(int(sendable.size() / 24), 1, std::max(1, TransferConnections(address)));
  struct TConnection {
    QList<QStringList> Groups; // per folder: the folder, then its files
    QSet<QString> Folders;
    QStringList Listed; // the folders its listing holds
    qint64 Load = 0;
    QString Listing; // the host's listing of its folders once its files are sent
  };
  QList<TConnection> conns(connections);
  QHash<QString, int> connectionOf;
  for (const QString& rel : sendable) {
    const auto least = std::min_element(conns.cbegin(), conns.cend(),
                                        [](const TConnection& a, const TConnection& b) { return a.Load < b.Load; });
    const int g = int(least - conns.cbegin());
    TConnection& c = conns[g];
    // A file costs its bytes and a few exchanges with the host.
    c.Load += std::max<qint64>(0, localSizes.value(rel)) + 16384;
    const QString folderOf = FolderOf(rel);
    if (c.Groups.isEmpty() || c.Groups.last().first() != folderOf) c.Groups << QStringList{folderOf};
    c.Groups.last() << rel;
    c.Folders.insert(folderOf);
    connectionOf.insert(rel, g);
  }
  // The first connection also looks at the folders earlier runs may have left copies in.
  for (int g = 0; g < connections; ++g) {
    TConnection& c = conns[g];
    QSet<QString> listed = c.Folders;
    if (g == 0)
      for (const QString& f : pending) listed.insert(f);
    c.Listed = QStringList(listed.cbegin(), listed.cend());
    c.Listed.sort();
    if (!c.Listed.isEmpty()) c.Listing = folder->filePath(QStringLiteral("sizes-%1.txt").arg(g));
  }

  // What one connection runs: the folders of its files (each once, its parents before it; an
  // existing one is no error), its files, then the host's listing of those folders.
  const auto sending = [&](const TConnection& c) {
    QStringList commands;
    QSet<QString> withParents;
    for (const QString& f : c.Folders)
      for (QString p = f; !p.isEmpty(); p = FolderOf(p)) withParents.insert(p);
    QStringList makeFolders(withParents.cbegin(), withParents.cend());
    makeFolders.sort();
    if (!makeFolders.isEmpty()) {
      QString mkdir = QStringLiteral("mkdir -f");
      for (const QString& f : makeFolders) mkdir += QLatin1Char(' ') + LftpQuote(QStringLiteral("./") + f);
      commands << mkdir;
    }
    for (const QStringList& files : c.Groups) {
      const QString to = files.first().isEmpty() ? QStringLiteral(".") : QStringLiteral("./") + files.first();
      const QString what = files.size() == 2 ? QStringLiteral("Sending 1 file to %1/").arg(to)
                                             : QStringLiteral("Sending %1 files to %2/").arg(files.size() - 1).arg(to);
      commands << QStringLiteral("echo ") + LftpQuote(what);
      for (qsizetype i = 1; i < files.size(); ++i) {
        const QString& rel = files.at(i);
        commands << SendLine(rel, tempOf.value(rel), deleteFirst && onHost.contains(rel));
      }
    }
    return commands;
  };
  const auto listing = [&](const TConnection& c) {
    QString cls = QStringLiteral("cls -1 -s -F --block-size=1");
    for (const QString& f : c.Listed)
      cls += QLatin1Char(' ') + LftpQuote(f.isEmpty() ? QStringLiteral("./") : GlobEscape(f) + QLatin1Char('/'));
    return QStringList{QStringLiteral("cache flush"), cls + QStringLiteral(" > ") + LftpQuote(c.Listing)};
  };
  // The blog's data: only what the host does not have yet (the visitors' comments stay). These
  // are new files: lftp's own temporary names serve them.
  QStringList blog;
  if (!blogData.isEmpty()) blog << QStringLiteral("set xfer:use-temp-file yes");
  for (const QString& rel : blogData)
    blog << QStringLiteral("mirror -R -v --only-missing --no-perms ") + LftpQuote(local + rel) + QLatin1Char(' ') +
                LftpQuote(QStringLiteral("./") + rel);

  // The memory of the places of temporary copies, before anything is sent: a run that does not
  // end (stopped, the program killed, the host silent) leaves them to the next one.
  QSet<QString> mayHoldCopies(pending.cbegin(), pending.cend());
  for (const QString& rel : sendable) mayHoldCopies.insert(FolderOf(rel));
  WritePendingTempFolders(logs + ZvPubPartsName, place, mayHoldCopies);

  TZvTransferOutcome o;
  if (connections == 1) {
    QStringList script = head + cleaning + sending(conns[0]) + blog;
    if (!conns[0].Listing.isEmpty()) script << listing(conns[0]);
    o = run.Exec(address, hostKey, script + end, onLine, local);
  } else {
    // The removals first, then the connections side by side, each listing its own folders
    // once its files are sent.
    QList<TZvTransferOutcome> parts;
    if (cleaning.size() > 2) parts << run.Exec(address, hostKey, head + cleaning + end, onLine, local);
    if (parts.isEmpty() || parts.first().Ok()) {
      QList<QStringList> scripts;
      for (int g = 0; g < connections; ++g) {
        QStringList script = head;
        script << QStringLiteral("set cmd:fail-exit no") << sending(conns[g]);
        if (g == 0) script << blog;
        if (!conns[g].Listing.isEmpty()) script << listing(conns[g]);
        scripts << script + end;
      }
      parts << run.ExecSideBySide(address, hostKey, scripts, onLine, local);
    }
    o = JoinedOutcome(parts);
  }

  // The errors: a rename the host refused and that was then done by removing the file first
  // is none; one it refused both ways is told in plain words.
  QHash<QString, QString> fileOfTemp; // "./" + temporary path -> file
  for (auto it = tempOf.cbegin(); it != tempOf.cend(); ++it) fileOfTemp.insert(it.value(), it.key());
  QSet<QString> sendableSet(sendable.cbegin(), sendable.cend());
  QSet<QString> renameRefused, removeRefused, named;
  QStringList errors;
  for (const QString& e : o.Errors) {
    const QString path = PathInParentheses(e);
    if (e.startsWith(QLatin1String("mv: ")) && fileOfTemp.contains(path)) {
      renameRefused.insert(fileOfTemp.value(path));
      continue;
    }
    if (e.startsWith(QLatin1String("rm: ")) && path.startsWith(QLatin1String("./")) &&
        sendableSet.contains(path.mid(2))) {
      removeRefused.insert(path.mid(2));
      continue;
    }
    // The listings name folders that may be gone (earlier copies' places): their files are
    // checked one by one below.
    if (e.startsWith(QLatin1String("cls: "))) continue;
    if (IsRemovalOfMissingFile(e)) continue;
    if (e.startsWith(QLatin1String("put: "))) {
      if (fileOfTemp.contains(path)) named.insert(fileOfTemp.value(path));
      const QString source = e.mid(5).section(QStringLiteral(": "), 0, 0);
      if (source.startsWith(QLatin1String("./"))) named.insert(source.mid(2));
    }
    errors << e;
  }
  for (const QString& reply : o.Replies) errors << QStringLiteral("Host reply: ") + reply;
  for (const QString& rel : unsendable) errors << QStringLiteral("The file name \"%1\" cannot be sent.").arg(rel);
  for (const QString& rel : sendable) {
    // Removing first was tried in the fallback, or was the way for this file from the start.
    const bool removedFirst = deleteFirst && onHost.contains(rel);
    if (!renameRefused.contains(rel) || (!removeRefused.contains(rel) && !removedFirst)) continue;
    errors << QStringLiteral("Replace: the host refuses to replace \"%1\".").arg(rel);
    named.insert(rel);
  }

  // Every file sent must be on the host whole, and no temporary copy left beside it.
  const bool ended = o.Started && !o.Stopped && !o.Stalled;
  QStringList sent;
  QStringList leftovers;  // temporary copies still on the host
  QSet<QString> lookedAt; // folders whose listing came back
  QList<THostListing> hosts;
  for (const TConnection& c : std::as_const(conns)) {
    hosts << ReadListing(c.Listing);
    if (ended && !c.Listing.isEmpty() && QFileInfo::exists(c.Listing))
      for (const QString& f : c.Listed) lookedAt.insert(f);
  }
  if (ended)
    for (const THostListing& host : std::as_const(hosts))
      for (auto it = host.Files.cbegin(); it != host.Files.cend(); ++it) {
        const QString name = it.key().section(QLatin1Char('/'), -1);
        if (IsZvTransferTempName(name) && !localSizes.contains(it.key()) && !leftovers.contains(it.key()))
          leftovers << it.key();
      }
  if (o.Ok() && !sendable.isEmpty()) {
    for (const QString& rel : sendable) {
      const THostListing& host = hosts.at(connectionOf.value(rel));
      const auto it = host.Files.constFind(rel);
      const qint64 want = localSizes.value(rel, -1);
      // A file the tool already said it could not send needs no second word.
      if (named.contains(rel)) continue;
      if (it == host.Files.constEnd())
        errors << QStringLiteral("Check: \"%1\" is not on the host after its transfer.").arg(rel);
      else if (*it != want)
        errors << QStringLiteral("Check: \"%1\" holds %2 bytes on the host instead of %3.").arg(rel).arg(*it).arg(want);
      else
        sent << rel;
    }
  }
  // A host that took a file only once its former copy was removed is remembered as such.
  if (!deleteFirst)
    for (const QString& rel : std::as_const(renameRefused))
      if (sent.contains(rel)) {
        RememberDeleteFirst(logs + ZvPubReplaceName, PlaceOf(address, QString()));
        break;
      }

  // Temporary copies still there (of earlier runs, or of this one when the host broke off
  // before they could be removed) are removed now, whatever the outcome.
  QSet<QString> stillPending = mayHoldCopies;
  for (const QString& f : std::as_const(lookedAt)) stillPending.remove(f);
  if (!leftovers.isEmpty()) {
    QStringList removal = {QStringLiteral("set cmd:fail-exit no"),
                           QStringLiteral("echo ") + LftpQuote(QStringLiteral("Removing temporary copies..."))};
    if (!remoteFolder.isEmpty()) removal.prepend(QStringLiteral("cd ") + LftpPathArg(remoteFolder));
    removal.prepend(QStringLiteral("set cmd:fail-exit yes"));
    for (const QString& rel : std::as_const(leftovers)) {
      const QString target = LftpQuote(QStringLiteral("./") + rel);
      if (!target.isEmpty()) removal << QStringLiteral("rm -f ") + target;
    }
    // Erasing: the folders that held only such copies go as well.
    if (erase)
      for (const QString& rel : changes.RemovedFolders)
        removal << QStringLiteral("rmdir -f ") + LftpQuote(QStringLiteral("./") + rel);
    const TZvTransferOutcome removed = run.Exec(address, hostKey, removal + end, onLine, local);
    // Told in the run's log; the publication's outcome is that of its files.
    o.Live += removed.Live;
    o.Script += kCrLf + removed.Script;
    if (!removed.Ok())
      for (const QString& rel : std::as_const(leftovers)) stillPending.insert(FolderOf(rel));
  }
  WritePendingTempFolders(logs + ZvPubPartsName, place, stillPending);

  // Each file found whole on the host is told once, in the transfer's lines and its log.
  TZvTransferOutcome counted = o;
  counted.Errors = errors;
  for (const QString& rel : sent) {
    const QString line = QStringLiteral("Sent file `%1'").arg(rel);
    counted.Live += line + kCrLf;
    if (onLine) onLine(line);
  }
  status.log = TransferErrorText(counted);
  status.success = o.Ok() && errors.isEmpty();
  if (status.success && manifest.valid()) {
    try {
      current = manifest.get();
    } catch (const EDVFileError& e) {
      status.success = false;
      status.log += e.Message() + kCrLf;
    }
  }
  if (status.success) {
    for (const QString& rel : sent) status.pubfiles += RemotePath(remoteFolder, rel) + kCrLf;
    bool written = false;
    QString error;
    if (!QDir().mkpath(logs) || !SaveTextFile(manifestFile, current, TDVEncoding::UTF8, true) ||
        !ReplaceFileIfChanged(placeFile, {}, QString(place + kCrLf).toUtf8(), &written, &error)) {
      status.success = false;
      status.log += QStringLiteral("The publication manifest could not be written: ") + manifestFile + kCrLf;
    }
  }
  if (o.Started) WriteTransferLogs(logs, kSyncLogBase, counted, status.log);
  if (!status.success) AppServices().Log(QStringLiteral("Publication transfer failed: ") + status.log.trimmed());
  return status;
}
