#include "sDVZipUnzip.h"

#include "sDVWildcard.h"

#include "sDVAnsi.h"
#include "sDVWriteJournal.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/stat.h>

namespace {

// The largest entry a build holds in memory before it is written.
constexpr zip_int64_t kHeldEntrySize = 64 << 20;

// ---- masks ------------------------------------------------------------------------------

struct TZipMask {
  QStringList Dirs;  // folder part, anchored at the base folder
  QString Name;      // last part
  bool Anchored = false;
};

TZipMask ParseMask(QString text) {
  TZipMask m;
  text.replace(u'\\', u'/');
  m.Anchored = text.contains(u'/');
  QStringList parts = text.split(u'/', Qt::SkipEmptyParts);
  if (!parts.isEmpty()) m.Name = parts.takeLast();
  m.Dirs = parts;
  return m;
}

QList<TZipMask> ParseMasks(const QString& list) {
  QList<TZipMask> masks;
  for (QString part : list.split(u';')) {
    while (part.startsWith(u' ')) part.remove(0, 1);
    if (part.isEmpty()) continue;
    TZipMask m = ParseMask(part);
    if (!m.Name.isEmpty()) masks.append(m);
  }
  return masks;
}

// segs: the path of a file relative to the base folder, the file name last. An exclusion
// mask also takes whole folders: "\Preview" or "_temp" leave out everything below them.
bool MaskMatches(const TZipMask& m, const QStringList& segs, bool exclusion) {
  if (segs.isEmpty()) return false;
  if (!m.Anchored) {
    if (MatchesMask(segs.last(), m.Name)) return true;
    if (exclusion)
      for (qsizetype i = 0; i + 1 < segs.size(); ++i)
        if (MatchesMask(segs[i], m.Name)) return true;
    return false;
  }
  const qsizetype k = m.Dirs.size();
  if (segs.size() <= k) return false;
  for (qsizetype i = 0; i < k; ++i)
    if (!MatchesMask(segs[i], m.Dirs[i])) return false;
  if (MatchesMask(segs.last(), m.Name)) return true;
  return exclusion && MatchesMask(segs[k], m.Name);
}

bool AnyMaskMatches(const QList<TZipMask>& masks, const QStringList& segs, bool exclusion) {
  for (const TZipMask& m : masks)
    if (MaskMatches(m, segs, exclusion)) return true;
  return false;
}

// ---- texts ------------------------------------------------------------------------------

// Names and comments are written as UTF-8; archives of the Windows program hold them in its
// code page, so bytes that are not valid UTF-8 are read as Windows-1252.
QString DecodeZipText(const char* bytes, qsizetype len) {
  if (!bytes || len <= 0) return QString();
  QByteArray raw(bytes, len);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(raw);
  if (!utf8.hasError()) return text;
  return AnsiToUnicode(raw);
}

QString ZipErrorText(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

QString OpenErrorText(const QString& archiveFile, int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  QString text = QStringLiteral("Cannot open archive %1: %2")
                     .arg(QDir::toNativeSeparators(archiveFile), ZipErrorText(&error));
  zip_error_fini(&error);
  return text;
}

bool IsDiskFull(zip_error_t* error) {
  if (zip_error_system_type(error) != ZIP_ET_SYS) return false;
  const int sys = zip_error_code_system(error);
  return sys == ENOSPC || sys == EDQUOT;
}

const QString cCancelled = QStringLiteral("Operation cancelled by the user");

// ---- writing ----------------------------------------------------------------------------

struct TZipWriteJob {
  TZFOverallProgressEvent OnOverall;
  TZFFileProgressEvent OnFile;
  qint64 TotalBytes = 0;
  qint64 DoneBytes = 0;
  bool Cancelled = false;
  QString Failure;  // first file that could not be read
};

// One file of the folder as a source of libzip, so that reading reports its progress and a
// file that cannot be read ends the whole operation with its name in the message.
struct TZipFileSource {
  TZipWriteJob* Job = nullptr;
  QString Path;
  QString EntryName;
  qint64 Size = 0;
  time_t MTime = 0;
  qint64 Done = 0;
  QFile File;
  zip_error_t Error;
};

bool ReportProgress(TZipFileSource* s) {
  TZipWriteJob* job = s->Job;
  bool cancel = false;
  if (job->OnFile)
    job->OnFile(s->EntryName, s->Size > 0 ? 100.0 * double(s->Done) / double(s->Size) : 100.0,
                cancel);
  if (job->OnOverall)
    job->OnOverall(job->TotalBytes > 0 ? 100.0 * double(job->DoneBytes) / double(job->TotalBytes)
                                       : 100.0,
                   cancel);
  if (cancel) job->Cancelled = true;
  return !cancel;
}

zip_int64_t FileSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* s = static_cast<TZipFileSource*>(userdata);
  switch (cmd) {
  case ZIP_SOURCE_OPEN:
    if (!s->File.open(QIODevice::ReadOnly)) {
      if (s->Job->Failure.isEmpty())
        s->Job->Failure = QStringLiteral("Cannot read file %1: %2")
                              .arg(QDir::toNativeSeparators(s->Path), s->File.errorString());
      zip_error_set(&s->Error, ZIP_ER_OPEN, 0);
      return -1;
    }
    s->Done = 0;
    if (!ReportProgress(s)) {
      zip_error_set(&s->Error, ZIP_ER_CANCELLED, 0);
      return -1;
    }
    return 0;
  case ZIP_SOURCE_READ: {
    const qint64 n = s->File.read(static_cast<char*>(data), qint64(len));
    if (n < 0) {
      if (s->Job->Failure.isEmpty())
        s->Job->Failure = QStringLiteral("Cannot read file %1: %2")
                              .arg(QDir::toNativeSeparators(s->Path), s->File.errorString());
      zip_error_set(&s->Error, ZIP_ER_READ, 0);
      return -1;
    }
    s->Done += n;
    s->Job->DoneBytes += n;
    if (n > 0 && !ReportProgress(s)) {
      zip_error_set(&s->Error, ZIP_ER_CANCELLED, 0);
      return -1;
    }
    return n;
  }
  case ZIP_SOURCE_CLOSE:
    s->File.close();
    return 0;
  case ZIP_SOURCE_STAT: {
    auto* st = static_cast<zip_stat_t*>(data);
    zip_stat_init(st);
    st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    st->size = zip_uint64_t(s->Size);
    st->mtime = s->MTime;
    return sizeof(zip_stat_t);
  }
  case ZIP_SOURCE_ERROR:
    return zip_error_to_data(&s->Error, data, len);
  case ZIP_SOURCE_FREE:
    zip_error_fini(&s->Error);
    delete s;
    return 0;
  case ZIP_SOURCE_SUPPORTS:
    return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                          ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
  default:
    zip_error_set(&s->Error, ZIP_ER_OPNOTSUPP, 0);
    return -1;
  }
}

struct TZipInput {
  QString Path;       // file on disk
  QString EntryName;  // name in the archive, "/" between folders
};

// An archive without entries: libzip would not write one, so the end record is written by
// hand (with the comment), as every ZIP reader expects of an empty archive.
QString WriteEmptyArchive(const QString& archiveFile, const QByteArray& comment) {
  QByteArray bytes("PK\x05\x06", 4);
  bytes.append(16, '\0');
  const quint16 len = quint16(qMin<qsizetype>(comment.size(), 0xFFFF));
  bytes.append(char(len & 0xFF)).append(char(len >> 8)).append(comment.left(len));
  QSaveFile file(archiveFile);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return QStringLiteral("Cannot write archive %1: %2")
        .arg(QDir::toNativeSeparators(archiveFile), file.errorString());
  return QString();
}

QString WriteArchive(const QString& archiveFile, const QList<TZipInput>& inputs,
                     const QString& password, const QString& comment, TZipWriteJob& job,
                     bool unicodeFlag = true) {
  const QByteArray commentBytes = comment.toUtf8();
  if (inputs.isEmpty()) return WriteEmptyArchive(archiveFile, commentBytes);

  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(archiveFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) return OpenErrorText(archiveFile, code);

  auto fail = [&](const QString& text) {
    zip_discard(za);
    return text;
  };
  const QByteArray pw = password.toUtf8();
  for (const TZipInput& in : inputs) {
    QFileInfo fi(in.Path);
    auto* s = new TZipFileSource;
    s->Job = &job;
    s->Path = in.Path;
    s->EntryName = in.EntryName;
    s->Size = fi.size();
    s->MTime = time_t(fi.lastModified().toSecsSinceEpoch());
    s->File.setFileName(in.Path);
    zip_error_init(&s->Error);
    job.TotalBytes += s->Size;

    zip_source_t* src = zip_source_function(za, FileSourceCallback, s);
    if (!src) {
      zip_error_fini(&s->Error);
      delete s;
      return fail(ZipErrorText(zip_get_error(za)));
    }
    QByteArray name = in.EntryName.toUtf8();
    zip_flags_t encoding = ZIP_FL_ENC_UTF_8;
    if (!unicodeFlag && IsAnsiEncodable(in.EntryName)) {
      // Without the flag, names are in the Windows code page, as the Windows program reads
      // them (and as this reader falls back to). libzip stores them as they are when they
      // are declared as the legacy code page; bytes that would also read as UTF-8 keep UTF-8
      // with the flag, the only form that cannot be misread.
      const QByteArray ansi = UnicodeToAnsi(in.EntryName);
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      const QString asUtf8 = utf8.decode(ansi);
      if (ansi == name || utf8.hasError()) {
        name = ansi;
        encoding = ZIP_FL_ENC_CP437;
      }
    }
    const zip_int64_t idx = zip_file_add(za, name.constData(), src, encoding | ZIP_FL_OVERWRITE);
    if (idx < 0) {
      zip_source_free(src);
      return fail(ZipErrorText(zip_get_error(za)));
    }
    if (zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 1) < 0)
      return fail(ZipErrorText(zip_get_error(za)));
    if (!pw.isEmpty() &&
        zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_AES_256, pw.constData()) < 0)
      return fail(ZipErrorText(zip_get_error(za)));
  }
  if (!commentBytes.isEmpty() &&
      zip_set_archive_comment(za, commentBytes.constData(),
                              zip_uint16_t(qMin<qsizetype>(commentBytes.size(), 0xFFFF))) < 0)
    return fail(ZipErrorText(zip_get_error(za)));

  if (zip_close(za) < 0) {
    zip_error_t* error = zip_get_error(za);
    QString text;
    if (IsDiskFull(error))
      text = QString::fromLatin1(cZipDiskFull);
    else if (job.Cancelled)
      text = cCancelled;
    else if (!job.Failure.isEmpty())
      text = job.Failure;
    else
      text = ZipErrorText(error);
    return fail(text);
  }
  return QString();
}

bool IsHiddenName(const QString& name) { return name.startsWith(u'.'); }

// Every file below folder (relative path segments in prefix), hidden files and folders and
// folder links left out, in a stable order.
void CollectFiles(const QString& folder, const QStringList& prefix, QList<QStringList>& out,
                  bool includeHidden) {
  QDir dir(folder);
  QDir::Filters filters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;
  if (includeHidden) filters |= QDir::Hidden;
  const QFileInfoList entries = dir.entryInfoList(filters, QDir::Name);
  for (const QFileInfo& fi : entries) {
    if (!includeHidden && IsHiddenName(fi.fileName())) continue;
    QStringList segs = prefix;
    segs.append(fi.fileName());
    if (fi.isDir()) {
      if (!fi.isSymLink()) CollectFiles(fi.filePath(), segs, out, includeHidden);
    } else if (fi.isFile()) {
      out.append(segs);
    }
  }
}

// ---- reading ----------------------------------------------------------------------------

// The file system's limits on a name: a part of a path, and a whole path, in bytes.
constexpr qsizetype kNameMaxBytes = 255;
constexpr qsizetype kPathMaxBytes = 4095;

// The folder extraction writes into, as the file system will resolve it: its canonical path
// once it exists, else its absolute path without "." and ".." parts.
QString ResolvedFolder(const QString& folder) {
  const QFileInfo fi(folder);
  const QString canonical = fi.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

// The path an entry is written to: the segments of its stored name joined below the folder,
// as text (never through QDir, which takes a name starting with ":" for a resource path).
QString EntryTarget(const QString& folder, const QStringList& segments) {
  return (folder.endsWith(u'/') ? folder : folder + u'/') + segments.join(u'/');
}

// Whether a path, its "." and ".." parts resolved, lies inside the folder.
bool LiesInside(const QString& path, const QString& folder) {
  return QDir::cleanPath(path).startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// True when a stored name would be written outside the destination folder: an absolute path,
// a drive prefix ("C:x"), a resource prefix (":x", which Qt resolves apart from the folder),
// a ".." part, or a name that, joined below the folder, does not lie inside it.
bool IsUnsafeEntryName(const QString& name, const QStringList& segments, const QString& folder) {
  if (name.startsWith(u'/') || name.startsWith(u':')) return true;
  const QStringList segs = name.split(u'/');
  if (!segs.isEmpty() && segs.first().size() >= 2 && segs.first()[1] == u':') return true;
  for (const QString& s : segs)
    if (s == u"..") return true;
  return !LiesInside(EntryTarget(folder, segments), folder);
}

// True when the file system cannot take the name below the folder: a part or the whole path
// longer than it allows.
bool IsTooLongEntryName(const QStringList& segments, const QString& folder) {
  for (const QString& s : segments)
    if (QFile::encodeName(s).size() > kNameMaxBytes) return true;
  return QFile::encodeName(EntryTarget(folder, segments)).size() > kPathMaxBytes;
}

// True when the entry was stored as a symbolic link (Unix mode in its external attributes).
bool IsLinkEntry(zip_t* za, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) < 0) return false;
  if (opsys != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & 0170000) == 0120000;
}

constexpr qint64 kMB = 1024 * 1024;

// The most an archive may expand to, so that a small crafted archive cannot fill the disk:
// the setting General/MaxUnzipSizeMB (megabytes, 16 GB by default); below it, what the kind
// of archive may hold (a paragraph package a paragraph's pictures and videos, a topic or
// group package its topics', a theme package a theme's pictures and fonts); and, for an
// archive that expands to more than 64 MB, a hundred times its own size: the pictures and
// videos that make packages large are compressed already, and texts shrink by far less.
qint64 MaxUnzipBytes(const QString& archiveFile) {
  const int mb = SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("MaxUnzipSizeMB"), 16384);
  qint64 cap = mb > 0 ? qint64(mb) * kMB : qint64(16384) * kMB;
  const QString ext = QFileInfo(archiveFile).suffix().toLower();
  if (ext == u"zvp")
    cap = std::min(cap, 1024 * kMB);
  else if (ext == u"zvt")
    cap = std::min(cap, 4096 * kMB);
  else if (ext == u"zvd" || ext == u"thm")
    cap = std::min(cap, 1024 * kMB);
  const qint64 size = QFileInfo(archiveFile).size();
  return std::min(cap, std::max(64 * kMB, size > cap / 100 ? cap : size * 100));
}

QString TooLargeText(const QString& archiveFile, qint64 cap) {
  return QStringLiteral("Archive %1 refused: it expands to more than %2 MB")
      .arg(QDir::toNativeSeparators(archiveFile))
      .arg(cap / kMB);
}

// Removes the links met on the way from the destination folder to a target below it: an
// entry is written in their place, never through them.
void RemoveLinksOnTheWay(const QString& destFolder, const QString& target) {
  const QString base = QDir::cleanPath(destFolder);
  QStringList chain;
  for (QString p = QDir::cleanPath(target); p.size() > base.size() && p.startsWith(base); p = QFileInfo(p).path())
    chain.prepend(p);
  for (const QString& p : chain)
    if (QFileInfo(p).isSymLink()) QFile::remove(p);
}

struct TZipEntry {
  zip_uint64_t Index;
  QString Name;  // "/" between folders
  QStringList Segments;
  bool IsDir;
  qint64 Size;
  bool Encrypted;
  time_t MTime;
  bool HasMTime;
  quint32 Crc = 0;
  bool HasCrc = false;
};

// Whether the regular file at target (never a link) already holds the entry: the same size,
// modification time and CRC, as a file an earlier extraction wrote and nobody changed since.
bool HoldsEntry(const QString& target, const TZipEntry& e) {
  if (!e.HasMTime || !e.HasCrc) return false;
  struct stat st;
  if (::lstat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != e.Size ||
      st.st_mtime != e.MTime)
    return false;
  QFile f(target);
  if (!f.open(QIODevice::ReadOnly)) return false;
  uLong crc = crc32(0L, Z_NULL, 0);
  for (;;) {
    const QByteArray chunk = f.read(1 << 20);
    if (chunk.isEmpty()) break;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()));
  }
  return f.atEnd() && quint32(crc) == e.Crc;
}

} // namespace

QString ZipOneFile(const QString& archiveFile, const QString& fileName) {
  QFileInfo fi(fileName);
  if (!fi.isFile())
    return QStringLiteral("Cannot read file %1: %2")
        .arg(QDir::toNativeSeparators(fileName), QStringLiteral("No such file"));
  TZipWriteJob job;
  return WriteArchive(archiveFile, {{fi.absoluteFilePath(), fi.fileName()}}, QString(), QString(),
                      job);
}

QString ZipFolder(const QString& archiveFile, const QString& baseFolder, const QString& fileMasks,
                  const QString& exclusionsOrComment,
                  const TZFOverallProgressEvent& onOverallProgress,
                  const TZFFileProgressEvent& onFileProgress, const QString& password,
                  const QString& comment, bool includeHidden, bool unicodeFlag) {
  const QString ext = QFileInfo(archiveFile).suffix();
  const bool isPackage = ext == u"zvp" || ext == u"zvt";

  QList<TZipMask> masks = ParseMasks(fileMasks);
  if (masks.isEmpty()) masks.append(ParseMask(QStringLiteral("*.*")));
  const QList<TZipMask> exclusions = isPackage ? QList<TZipMask>() : ParseMasks(exclusionsOrComment);
  const QString archiveComment = isPackage ? exclusionsOrComment : comment;

  if (!QFileInfo(baseFolder).isDir())
    return QStringLiteral("Cannot read folder %1: %2")
        .arg(QDir::toNativeSeparators(baseFolder), QStringLiteral("No such folder"));

  // The archive itself may lie inside the folder it packs.
  const QString archivePath = QFileInfo(archiveFile).absoluteFilePath();
  QList<QStringList> files;
  CollectFiles(baseFolder, {}, files, includeHidden);
  QList<TZipInput> inputs;
  const QDir base(baseFolder);
  for (const QStringList& segs : files) {
    if (!AnyMaskMatches(masks, segs, false) || AnyMaskMatches(exclusions, segs, true)) continue;
    const QString path = base.absoluteFilePath(segs.join(u'/'));
    if (path == archivePath) continue;
    inputs.append({path, segs.join(u'/')});
  }

  TZipWriteJob job;
  job.OnOverall = onOverallProgress;
  job.OnFile = onFileProgress;
  return WriteArchive(archiveFile, inputs, password, archiveComment, job, unicodeFlag);
}

QString UnzipArchive(const QString& archiveFile, const QString& destFolder,
                     const TZFOverallProgressEvent& onOverallProgress,
                     const TZFFileProgressEvent& onFileProgress, const QString& fileMask,
                     const TZFPasswordEvent& onPassword) {
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(archiveFile).constData(), ZIP_RDONLY, &code);
  if (!za) return OpenErrorText(archiveFile, code);
  struct TCloser {
    zip_t* za;
    ~TCloser() { zip_discard(za); }
  } closer{za};

  QList<TZipMask> masks = ParseMasks(fileMask);
  if (masks.isEmpty()) masks.append(ParseMask(QStringLiteral("*.*")));

  // Look at every name first: an archive that tries to write outside is refused whole.
  const QString folder = ResolvedFolder(destFolder);
  QList<TZipEntry> entries;
  QStringList refused, tooLong;
  qint64 total = 0;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) < 0)
      return ZipErrorText(zip_get_error(za));
    QString name = DecodeZipText(st.name, qsizetype(qstrlen(st.name)));
    name.replace(u'\\', u'/');
    TZipEntry e;
    e.Index = zip_uint64_t(i);
    e.IsDir = name.endsWith(u'/');
    e.Segments = name.split(u'/', Qt::SkipEmptyParts);
    e.Segments.removeAll(QStringLiteral("."));
    if (e.Segments.isEmpty()) continue;
    bool wanted = false;
    for (const TZipMask& m : masks) {
      // A folder entry is taken when a file the mask takes could lie in it.
      QStringList probe = e.Segments;
      if (e.IsDir) probe.append(m.Name);
      if (MaskMatches(m, probe, false)) wanted = true;
    }
    if (!wanted) continue;
    if (IsUnsafeEntryName(name, e.Segments, folder) || IsLinkEntry(za, zip_uint64_t(i))) {
      refused.append(name);
      continue;
    }
    if (IsTooLongEntryName(e.Segments, folder)) {
      tooLong.append(name);
      continue;
    }
    e.Name = e.Segments.join(u'/');
    e.Size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
    e.Encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    e.HasMTime = st.valid & ZIP_STAT_MTIME;
    e.HasCrc = st.valid & ZIP_STAT_CRC;
    e.Crc = st.crc;
    e.MTime = st.mtime;
    total += e.Size;
    entries.append(e);
  }
  if (!refused.isEmpty()) {
    const QString text =
        QStringLiteral("Archive %1 refused: entries would be written outside the destination "
                       "folder (%2)")
            .arg(QDir::toNativeSeparators(archiveFile), refused.join(QStringLiteral(", ")));
    AppServices().Log(text);
    return text;
  }
  if (!tooLong.isEmpty()) {
    const QString text = QStringLiteral("Archive %1 refused: entry names too long for the file system (%2)")
                             .arg(QDir::toNativeSeparators(archiveFile), tooLong.join(QStringLiteral(", ")));
    AppServices().Log(text);
    return text;
  }

  const qint64 cap = MaxUnzipBytes(archiveFile);
  if (total > cap) {
    const QString text = TooLargeText(archiveFile, cap);
    AppServices().Log(text);
    return text;
  }

  if (!QDir(destFolder).mkpath(QStringLiteral(".")))
    return QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(destFolder));
  // Entries are written below the folder as it now resolves, each checked to lie inside it.
  const QString base = ResolvedFolder(destFolder);

  QByteArray password;
  bool havePassword = false;
  // A typed password is tried as UTF-8 first, then as the Windows code page that archives of
  // the Windows program were written with; only when both fail is the user asked again.
  QByteArray passwordAlternative;
  qint64 done = 0;
  QByteArray buffer(64 * 1024, Qt::Uninitialized);
  for (const TZipEntry& e : entries) {
    const QString target = EntryTarget(base, e.Segments);
    if (!LiesInside(target, base))
      return QStringLiteral("Archive %1 refused: entries would be written outside the destination folder (%2)")
          .arg(QDir::toNativeSeparators(archiveFile), e.Name);
    RemoveLinksOnTheWay(base, target);
    if (e.IsDir) {
      if (!QDir().mkpath(target))
        return QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(target));
      continue;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
      return QStringLiteral("Cannot create folder %1")
          .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()));

    // Inside a long writing job (a build), an entry the target holds already is left as it is
    // without being inflated.
    if (TDVWriteJournal* journal = TDVWriteJournal::Current(); journal && !e.Encrypted) {
      journal->AwaitFile(target);
      if (HoldsEntry(target, e)) {
        journal->Note(QDir::cleanPath(target));
        done += e.Size;
        continue;
      }
    }
    // placed: the entry is in place; written: by a new file (not one that held its bytes).
    bool placed = false, written = false;
    bool skipped = false;
    while (!placed && !skipped) {
      if (e.Encrypted && !havePassword) {
        QString newPassword;
        bool skip = false;
        if (onPassword) onPassword(e.Name, newPassword, skip);
        if (skip) {
          skipped = true;
          break;
        }
        if (newPassword.isEmpty()) return QStringLiteral("Incorrect password for %1").arg(e.Name);
        password = newPassword.toUtf8();
        passwordAlternative = IsAnsiEncodable(newPassword) ? UnicodeToAnsi(newPassword) : QByteArray();
        if (passwordAlternative == password) passwordAlternative.clear();
        havePassword = true;
      }
      zip_file_t* zf = e.Encrypted ? zip_fopen_index_encrypted(za, e.Index, 0, password.constData())
                                   : zip_fopen_index(za, e.Index, 0);
      if (!zf) {
        zip_error_t* error = zip_get_error(za);
        const int zcode = zip_error_code_zip(error);
        if (e.Encrypted && (zcode == ZIP_ER_WRONGPASSWD || zcode == ZIP_ER_NOPASSWD)) {
          zip_error_clear(za);
          if (!passwordAlternative.isEmpty()) {
            password = passwordAlternative;
            passwordAlternative.clear();
          } else {
            havePassword = false;
          }
          continue;
        }
        return QStringLiteral("%1: %2").arg(e.Name, ZipErrorText(error));
      }
      // Inside a long writing job (a build) a file is held in memory and replaced without a
      // sync of its own when its bytes differ (the job syncs its tree at its end); else it is
      // written to the disk alone.
      TDVWriteJournal* journal = TDVWriteJournal::Current();
      const bool held = journal && e.Size <= kHeldEntrySize;
      QSaveFile saved(target);
      QBuffer memory;
      QIODevice& out = held ? static_cast<QIODevice&>(memory) : saved;
      const auto cancelWriting = [&] {
        if (!held) saved.cancelWriting();
      };
      if (!out.open(QIODevice::WriteOnly)) {
        zip_fclose(zf);
        return QStringLiteral("Cannot write file %1: %2")
            .arg(QDir::toNativeSeparators(target), out.errorString());
      }
      qint64 fileDone = 0;
      bool readFailed = false;
      QString readError;
      for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
          readFailed = true;
          readError = ZipErrorText(zip_file_get_error(zf));
          break;
        }
        if (n == 0) break;
        if (out.write(buffer.constData(), n) != n) {
          zip_fclose(zf);
          return QStringLiteral("Cannot write file %1: %2")
              .arg(QDir::toNativeSeparators(target), out.errorString());
        }
        fileDone += n;
        done += n;
        if (done > cap) {
          // The sizes the archive announced were false.
          zip_fclose(zf);
          cancelWriting();
          const QString text = TooLargeText(archiveFile, cap);
          AppServices().Log(text);
          return text;
        }
        bool cancel = false;
        if (onFileProgress)
          onFileProgress(e.Name, e.Size > 0 ? 100.0 * double(fileDone) / double(e.Size) : 100.0,
                         cancel);
        if (onOverallProgress)
          onOverallProgress(total > 0 ? 100.0 * double(done) / double(total) : 100.0, cancel);
        if (cancel) {
          zip_fclose(zf);
          cancelWriting();
          return cCancelled;
        }
      }
      zip_fclose(zf);
      if (readFailed) {
        cancelWriting();
        if (e.Encrypted) {
          // A wrong password may pass the quick check and only fail the data check.
          done -= fileDone;
          if (!passwordAlternative.isEmpty()) {
            password = passwordAlternative;
            passwordAlternative.clear();
          } else {
            havePassword = false;
          }
          continue;
        }
        return QStringLiteral("%1: %2").arg(e.Name, readError);
      }
      if (held) {
        journal->AwaitFile(target);
        journal->Note(QDir::cleanPath(target));
        QString error;
        if (!ReplaceFileIfChanged(target, QByteArrayView(), memory.data(), &written, &error))
          return QStringLiteral("Cannot write file %1: %2").arg(QDir::toNativeSeparators(target), error);
        if (written) journal->Unsynced = true;
        placed = true;
      } else {
        if (!saved.commit())
          return QStringLiteral("Cannot write file %1: %2")
              .arg(QDir::toNativeSeparators(target), saved.errorString());
        placed = written = true;
      }
    }
    if (written && e.HasMTime) {
      QFile f(target);
      if (f.open(QIODevice::Append))
        f.setFileTime(QDateTime::fromSecsSinceEpoch(qint64(e.MTime)),
                      QFileDevice::FileModificationTime);
    }
  }
  return QString();
}

QString GetZipComment(const QString& archiveFile) {
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(archiveFile).constData(), ZIP_RDONLY, &code);
  if (!za) throw EZFException(OpenErrorText(archiveFile, code).toStdString());
  int len = 0;
  const char* comment = zip_get_archive_comment(za, &len, ZIP_FL_ENC_RAW);
  const QString text = DecodeZipText(comment, len);
  zip_discard(za);
  return text;
}
