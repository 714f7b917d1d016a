#include "uzvPubManifest.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <zlib.h>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "sDVWriteJournal.h"
#include "uzvAppServices.h"

namespace {

const QString kSizeTag = QStringLiteral("*<size>");
const QString kBlogData = QStringLiteral("_iserv/blog/data");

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

// A plain file or folder of a folder (links left out), as the manifest reads it.
struct TFolderEntry {
  QString Name;
  bool Folder = false;
  qint64 Size = 0, Time = 0; // of a file; the time of its last change in ms
};

// The files and folders of a folder, by name (compared as QString compares), read by readdir
// and one fstatat a file: a site's output of 10,000 pages is read in a fraction of the time
// that file information objects take. A folder that cannot be read has none; a name whose
// bytes are not text (it could not be named again to read the file) is left out and logged.
QList<TFolderEntry> FolderEntries(const QString& folder) {
  QList<TFolderEntry> out;
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return out;
  const int fd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    const char* raw = e->d_name;
    if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0))) continue;
    TFolderEntry entry;
    if (e->d_type == DT_DIR) {
      entry.Folder = true;
    } else if (e->d_type == DT_REG || e->d_type == DT_UNKNOWN) {
      struct stat st;
      if (::fstatat(fd, raw, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISDIR(st.st_mode))
        entry.Folder = true;
      else if (!S_ISREG(st.st_mode))
        continue;
      entry.Size = st.st_size;
      entry.Time = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    } else {
      continue; // links, devices, pipes, sockets
    }
    entry.Name = QFile::decodeName(raw);
    if (QFile::encodeName(entry.Name) != QByteArray(raw)) {
      AppServices().Log(QStringLiteral("Not in the publication manifest (its name is not text): ") + folder +
                        entry.Name);
      continue;
    }
    out << std::move(entry);
  }
  ::closedir(dir);
  std::sort(out.begin(), out.end(), [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
  return out;
}

} // namespace

namespace zvsync {

QString WithSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// The folder part of a "/" path, empty for a file of the top folder.
QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.left(slash);
}

// A path below the published folder: relative, without "." or ".." parts.
bool IsInsidePath(const QString& path) {
  if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path.at(1) == QLatin1Char(':')))
    return false;
  for (const QString& part : path.split(QLatin1Char('/')))
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
  return true;
}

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

QList<TLocalFile> ListLocalFiles(const QString& root) {
  QList<TLocalFile> files;
  QStringList queue = {root};
  while (!queue.isEmpty()) {
    const QString folder = queue.takeFirst();
    for (const TFolderEntry& e : FolderEntries(folder)) {
      const QString full = folder + e.Name;
      if (full.contains(kBlogData, Qt::CaseInsensitive)) continue;
      if (e.Folder) {
        queue << full + QLatin1Char('/');
        continue;
      }
      const QString rel = full.mid(root.size());
      // A name the manifest cannot hold apart ("\" is its folder separator).
      if (rel.contains(QLatin1Char('\\'))) {
        AppServices().Log(QStringLiteral("Not in the publication manifest (a \"\\\" in its name): ") + rel);
        continue;
      }
      files << TLocalFile{rel, e.Size, e.Time};
    }
  }
  return files;
}

QString ManifestLine(const QString& rel, qint64 size, const QString& crc) {
  return QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\')) + kSizeTag + QString::number(size) +
         QStringLiteral("</size><crc32>") + crc + QStringLiteral("</crc32>") + kCrLf;
}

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

} // namespace zvsync

using namespace zvsync;

QString ListPubFiles(const QString& localFolder, const QString& timesFile) {
  const QString root = WithSlash(QDir::cleanPath(localFolder));
  return ManifestOf(root, ListLocalFiles(root), timesFile);
}

TZvPubFilesChanges ComparePubFiles(const QString& previous, const QString& current, const QString& mode,
                                   bool previousOnHost) {
  return zvsync::CompareEntries(ParseManifest(previous),
                                mode == QLatin1String("empty") ? QList<TEntry>() : ParseManifest(current), mode,
                                previousOnHost);
}

TZvPubFilesChanges zvsync::CompareEntries(const QList<TEntry>& before, const QList<TEntry>& current,
                                          const QString& mode, bool previousOnHost) {
  const QList<TEntry>& now = mode == QLatin1String("empty") ? QList<TEntry>() : current;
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
