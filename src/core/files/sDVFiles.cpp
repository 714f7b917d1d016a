#include "sDVFiles.h"
#include "sDVXmlEncoding.h"
#include "sDVWriteJournal.h"

#include "sDVAnsi.h"
#include "sDVFolderEntries.h"
#include "sDVJSMin.h"
#include "sDVUtils.h"
#include "sDVWildcard.h"
#include "uzvAppServices.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString WithSlash(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
  return folder + u'/';
}

QString WithoutSlash(const QString& path) {
  QString p = path;
  while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
  return p;
}

// Splits "folder/mask" into the folder (with "/", "./" when none) and the mask.
void SplitPathMask(const QString& pathMask, QString& folder, QString& mask) {
  const qsizetype slash = pathMask.lastIndexOf(u'/');
  folder = slash < 0 ? QStringLiteral("./") : pathMask.left(slash + 1);
  mask = pathMask.mid(slash + 1);
}

// Every entry of a folder, hidden ones included, "." and ".." left out, sorted by name.
QFileInfoList Entries(const QString& folder) {
  return QDir(folder).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A file replaced by writing a new file beside it and renaming that over it: the file in
// place is replaced, never written through (a hard link to it keeps the old bytes). Not
// synced: used inside a write journal, whose owner syncs the whole tree once it is done.
// Destroyed before Commit, it leaves the file in place as it was. inPlace: the file is not there
// and is made in its place (no rename); destroyed before Commit, it is removed again.
class TUnsyncedReplace {
public:
  explicit TUnsyncedReplace(const QString& fileName, bool inPlace = false) : FPath(QFile::encodeName(fileName)) {
    const qsizetype slash = FPath.lastIndexOf('/');
    if (inPlace) {
      FTmp = FPath;
      FFd = ::open(FTmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
      FInPlace = true;
      FThere = FFd < 0 && errno == EEXIST;
    }
    for (int attempt = 0; attempt < 100 && FFd < 0 && !FInPlace; ++attempt) {
      FTmp = FPath;
      FTmp.insert(slash + 1, ".~");
      FTmp += '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
      // The usual mode of a new file (the umask applies), never following a link.
      FFd = ::open(FTmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
      if (FFd < 0 && errno != EEXIST) break;
    }
    if (FFd < 0) {
      FError = QString::fromLocal8Bit(std::strerror(errno));
      FTmp.clear(); // not ours
    }
  }
  ~TUnsyncedReplace() {
    if (FFd >= 0) ::close(FFd);
    if (!FDone && !FTmp.isEmpty()) ::unlink(FTmp.constData());
  }
  TUnsyncedReplace(const TUnsyncedReplace&) = delete;
  TUnsyncedReplace& operator=(const TUnsyncedReplace&) = delete;

  // Copies the rest of the file open at fd into the new file: in the kernel where the file
  // systems allow it, else through a buffer of at most 1 MB.
  bool CopyFrom(int fd, qint64 size) {
    bool kernel = true;
    for (;;) {
      if (FFd < 0) return false;
      if (kernel) {
        const ssize_t n = ::copy_file_range(fd, nullptr, FFd, nullptr, size_t(1) << 30, 0);
        if (n > 0) continue;
        if (n == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return Fail();
        kernel = false;
      }
      QByteArray block(qsizetype(std::clamp<qint64>(size, 4096, 1 << 20)), Qt::Uninitialized);
      for (;;) {
        const ssize_t got = ::read(fd, block.data(), size_t(block.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fail();
        if (got == 0) return true;
        if (!Write(QByteArrayView(block.constData(), got))) return false;
      }
    }
  }

  bool Write(QByteArrayView bytes) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (FFd >= 0 && left > 0) {
      const ssize_t n = ::write(FFd, p, size_t(left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Fail();
      p += n;
      left -= n;
    }
    return FFd >= 0;
  }
  // Gives the new file its mode (permission bits, -1: those of a new file) and, when given,
  // its modification time, then renames it over the file.
  bool Commit(int mode = -1, const struct timespec* modified = nullptr) {
    if (FFd < 0) return false;
    if (mode >= 0 && ::fchmod(FFd, mode_t(mode)) != 0) return Fail();
    if (modified) {
      const struct timespec times[2] = {{0, UTIME_OMIT}, *modified};
      if (::futimens(FFd, times) != 0) return Fail();
    }
    const int fd = FFd;
    FFd = -1;
    if (::close(fd) != 0 || (!FInPlace && ::rename(FTmp.constData(), FPath.constData()) != 0)) {
      FError = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
    FDone = true;
    return true;
  }
  const QString& ErrorString() const { return FError; }
  // Made in place: whether something was there already under the name (nothing was made).
  bool WasThere() const { return FThere; }

private:
  bool Fail() {
    FError = QString::fromLocal8Bit(std::strerror(errno));
    ::close(FFd);
    FFd = -1;
    return false;
  }
  QByteArray FPath, FTmp;
  int FFd = -1;
  bool FDone = false, FInPlace = false, FThere = false;
  QString FError;
};

bool IsRealDir(const QFileInfo& info) {
  return info.isDir() && !info.isSymLink();
}

// Copies never follow links: a link in a source folder is left out, whatever it points at.
bool IsRealFile(const QFileInfo& info) {
  return info.isFile() && !info.isSymLink();
}

void MakeWritable(const QString& path) {
  QFileDevice::Permissions mode = QFile::permissions(path) | QFile::WriteOwner | QFile::ReadOwner;
  if (QFileInfo(path).isDir()) mode |= QFile::ExeOwner;
  QFile::setPermissions(path, mode);
}

bool RemoveFile(const QString& path) {
  if (QFile::remove(path)) return true;
  MakeWritable(path);
  return QFile::remove(path);
}

bool RemoveDir(const QString& path) {
  if (QDir().rmdir(path)) return true;
  MakeWritable(path);
  return QDir().rmdir(path);
}

// Copies one file, replacing the destination atomically and keeping the source's
// modification time and permissions. An error text, empty on success.
QString CopyKeepTime(const QString& source, const QString& dest) {
  TDVWriteJournal* journal = TDVWriteJournal::Current();
  if (journal) {
    journal->AwaitFile(source);
    journal->AwaitFile(dest);
  }
  if (QFileInfo(source).isSymLink())
    return QStringLiteral("Not copied: \"%1\" is a link").arg(source);
  // A link in the place of the copy is replaced, never written through.
  if (QFileInfo(dest).isSymLink()) QFile::remove(dest);
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return QStringLiteral("Cannot read \"%1\": %2").arg(source, in.errorString());
  if (journal) {
    // Inside a long writing job: not synced file by file (the job syncs its tree at its end).
    journal->Unsynced = true;
    if (journal->Recorder) journal->Recorder->append(QDir::cleanPath(dest));
    TUnsyncedReplace out(dest);
    struct stat st;
    if (::fstat(in.handle(), &st) != 0) return QStringLiteral("Cannot read \"%1\"").arg(source);
    if (!out.CopyFrom(in.handle(), st.st_size))
      return QStringLiteral("Cannot write \"%1\": %2").arg(dest, out.ErrorString());
    if (!out.Commit(int(st.st_mode & 07777), &st.st_mtim))
      return QStringLiteral("Cannot write \"%1\": %2").arg(dest, out.ErrorString());
    return {};
  }
  QSaveFile out(dest);
  if (!out.open(QIODevice::WriteOnly))
    return QStringLiteral("Cannot write \"%1\": %2").arg(dest, out.errorString());
  QByteArray block(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 got = in.read(block.data(), block.size());
    if (got < 0) return QStringLiteral("Cannot read \"%1\": %2").arg(source, in.errorString());
    if (got == 0) break;
    if (out.write(block.constData(), got) != got)
      return QStringLiteral("Cannot write \"%1\": %2").arg(dest, out.errorString());
  }
  // Time and mode go on the written temporary file, which the commit renames.
  if (!out.flush())
    return QStringLiteral("Cannot write \"%1\": %2").arg(dest, out.errorString());
  out.setFileTime(in.fileTime(QFileDevice::FileModificationTime),
                  QFileDevice::FileModificationTime);
  out.setPermissions(in.permissions());
  if (!out.commit())
    return QStringLiteral("Cannot write \"%1\": %2").arg(dest, out.errorString());
  return {};
}

bool SameTime(const QFileInfo& a, const QFileInfo& b) {
  return a.lastModified() == b.lastModified();
}

// Copies a folder tree; throws EDVFileError on the first failure.
void CopyTree(const QString& source, const QString& dest) {
  if (!QDir().mkpath(dest))
    throw EDVFileError(QStringLiteral("Cannot create the folder \"%1\"").arg(dest));
  for (const QFileInfo& info : Entries(source)) {
    const QString target = WithSlash(dest) + info.fileName();
    if (IsRealDir(info)) {
      CopyTree(info.filePath(), target);
    } else if (IsRealFile(info)) {
      const QString error = CopyKeepTime(info.filePath(), target);
      if (!error.isEmpty()) throw EDVFileError(error);
    }
  }
}

QString DecodeUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian) {
  const qsizetype n = (bytes.size() - from) / 2;
  QString text(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i) {
    const auto b0 = static_cast<unsigned char>(bytes[from + 2 * i]);
    const auto b1 = static_cast<unsigned char>(bytes[from + 2 * i + 1]);
    text[i] = QChar(char16_t(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0)));
  }
  return text;
}

QByteArray EncodeUtf16(const QString& text, bool bigEndian) {
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (QChar c : text) {
    const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
    bytes.append(bigEndian ? hi : lo);
    bytes.append(bigEndian ? lo : hi);
  }
  return bytes;
}

// Line breaks (CR LF, LF or a lone CR) as CR LF, no break after the last line. One pass
// over the text; a text already in that form (what the program writes) is not copied.
QString JoinLines(QString text) {
  const qsizetype n = text.size();
  if (n == 0) return text;
  const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
  qsizetype lone = 0; // breaks that are not CR LF yet
  for (qsizetype i = 0; i < n; ++i) {
    if (s[i] == u'\r') {
      if (i + 1 < n && s[i + 1] == u'\n') ++i;
      else ++lone;
    } else if (s[i] == u'\n') {
      ++lone;
    }
  }
  const bool trailing = s[n - 1] == u'\r' || s[n - 1] == u'\n';
  if (lone == 0) {
    if (trailing) text.chop(2); // a CR LF, since no break stands alone
    return text;
  }
  QString out(n + lone, Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
      *o++ = u'\r';
      *o++ = u'\n';
    } else {
      *o++ = c;
    }
  }
  out.resize(o - reinterpret_cast<char16_t*>(out.data()) - (trailing ? 2 : 0));
  return out;
}

} // namespace

// ---- special folders -------------------------------------------------------------------

QString GetSpecialFolder(int csidl) {
  QStandardPaths::StandardLocation location;
  switch (csidl) {
  case CSIDL_DESKTOP:
  case CSIDL_DESKTOPDIRECTORY: location = QStandardPaths::DesktopLocation; break;
  case CSIDL_PERSONAL: location = QStandardPaths::DocumentsLocation; break;
  case CSIDL_MYMUSIC: location = QStandardPaths::MusicLocation; break;
  case CSIDL_MYVIDEO: location = QStandardPaths::MoviesLocation; break;
  case CSIDL_MYPICTURES: location = QStandardPaths::PicturesLocation; break;
  case CSIDL_FONTS: location = QStandardPaths::FontsLocation; break;
  case CSIDL_APPDATA: location = QStandardPaths::GenericConfigLocation; break;
  case CSIDL_LOCAL_APPDATA:
  case CSIDL_COMMON_APPDATA: location = QStandardPaths::GenericDataLocation; break;
  default: return {};
  }
  return WithSlash(QStandardPaths::writableLocation(location));
}

QString GetCommonAppDataFolder() {
  return GetSpecialFolder(CSIDL_COMMON_APPDATA);
}

QString GetSystemFolder() {
  return QStringLiteral("/usr/bin/");
}

QString CreateTempFile(const QString& folder, const QString& prefix, uint unique) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  const QString base = WithSlash(folder) + prefix.left(3);
  auto nameOf = [&](uint n) {
    return QStringLiteral("%1%2.tmp").arg(base, QString::number(n & 0xFFFFu, 16).toUpper());
  };
  if (unique != 0) return nameOf(unique);
  const uint start = QRandomGenerator::global()->bounded(1u, 0x10000u);
  for (uint i = 0; i < 0xFFFFu; ++i) {
    const uint n = (start + i - 1) % 0xFFFFu + 1;
    QFile file(nameOf(n));
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.fileName();
    if (file.error() != QFileDevice::OpenError || !QFileInfo(folder).isWritable()) break;
  }
  return {};
}

// ---- names -----------------------------------------------------------------------------

namespace {
const QString kBadNameChars = QStringLiteral("\\/:*?\"<>|");
bool IsBadNameChar(QChar c) {
  return kBadNameChars.contains(c) || c.unicode() == 0;
}
} // namespace

bool IsValidFileName(const QString& name, bool nonBlank) {
  if (std::any_of(name.begin(), name.end(), IsBadNameChar)) return false;
  if (name == u"." || name == u"..") return false;
  if (nonBlank) {
    bool blank = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 32; });
    if (blank) return false;
  }
  return true;
}

QString CleanFileName(const QString& name, const QString& warning,
                      const QString& spaceReplacement) {
  QString out;
  bool removed = false;
  for (QChar c : name) {
    if (IsBadNameChar(c))
      removed = true;
    else if (c == u' ')
      out += spaceReplacement;
    else
      out += c;
  }
  if (removed && !warning.isEmpty())
    AppServices().MessageBox(warning, TZvMsgKind::Warning, mbOK, mbOK);
  if (out == u"." || out == u"..") return {};
  return out;
}

QString UniqueFolderName(const QString& path) {
  const bool slash = path.endsWith(u'/');
  const QString base = WithoutSlash(path);
  auto result = [&](const QString& p) { return slash ? p + u'/' : p; };
  if (!QFileInfo::exists(base)) return result(base);
  for (int n = 2;; ++n) {
    const QString candidate = QStringLiteral("%1-%2").arg(base).arg(n);
    if (!QFileInfo::exists(candidate)) return result(candidate);
  }
}

QString FolderWithSlash(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  if (!f.endsWith(u'/')) f += u'/';
  return f;
}

QString ParentFolderName(const QString& filePath) {
  QString folder = filePath.left(filePath.lastIndexOf(u'/'));
  return folder.mid(folder.lastIndexOf(u'/') + 1);
}

bool IsFileLocked(const QString& filePath) {
  QFileInfo info(filePath);
  if (!info.isFile()) return true;
  QFile file(filePath);
  return !file.open(QIODevice::ReadWrite);
}

// ---- deleting --------------------------------------------------------------------------

bool DeleteFileIfExists(const QString& fileName) {
  // One call answers the usual cases (a file or link removed, nothing there, a folder);
  // anything else takes the slower path that also clears a read-only mode.
  if (!fileName.isEmpty()) {
    if (::unlink(QFile::encodeName(fileName).constData()) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR || errno == EISDIR) return false;
  }
  QFileInfo info(fileName);
  if (!info.exists() && !info.isSymLink()) return false;
  if (IsRealDir(info)) return false;
  return RemoveFile(fileName);
}

bool DeleteFolderTree(const QString& folder) {
  QFileInfo info(WithoutSlash(folder));
  if (!IsRealDir(info)) return false;
  // Deleting needs write access to the folders only; modes are changed only where that
  // failed, so a file linked from elsewhere keeps its mode.
  {
    const TDVFolder dir = TDVFolder::Open(info.filePath());
    if (dir.IsOpen() && RemoveFolderEntries(dir) && ::rmdir(QFile::encodeName(info.filePath()).constData()) == 0)
      return true;
  }
  ClearReadOnlyFlags(folder);
  return QDir(info.filePath()).removeRecursively();
}

bool ClearFolder(const QString& folder) {
  if (!IsRealDir(QFileInfo(WithoutSlash(folder)))) return false;
  return DeleteFiles(WithSlash(folder) + QStringLiteral("*.*"), true);
}

bool DeleteFiles(const QString& pathMask, bool subFolders, const QString& exceptions) {
  QString folder, mask;
  SplitPathMask(pathMask, folder, mask);
  const QString framed = exceptions.isEmpty() ? QString() : u';' + exceptions + u';';
  bool ok = true;
  for (const QFileInfo& info : Entries(folder)) {
    if (!MatchesMask(info.fileName(), mask)) continue;
    if (IsRealDir(info)) {
      if (!subFolders) continue;
      ok = DeleteFiles(WithSlash(info.filePath()) + QStringLiteral("*.*"), true) && ok;
      ok = RemoveDir(info.filePath()) && ok;
    } else {
      if (!framed.isEmpty() && framed.contains(u';' + info.fileName() + u';')) continue;
      ok = RemoveFile(info.filePath()) && ok;
    }
  }
  return ok;
}

void ClearReadOnlyFlags(const QString& folder, const QString& skipped) {
  // With a folder to skip, the first level is walked here and each other folder on its own.
  QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                  skipped.isEmpty() ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo& info = it.fileInfo();
    if (info.isSymLink()) continue;
    if (!skipped.isEmpty() && info.isDir()) {
      if (info.fileName() == skipped) continue;
      ClearReadOnlyFlags(path);
    }
    // Only what lacks a right is changed: most trees need nothing.
    const QFileDevice::Permissions rights = info.permissions();
    if (!(rights & QFile::WriteOwner) || !(rights & QFile::ReadOwner) || (info.isDir() && !(rights & QFile::ExeOwner)))
      MakeWritable(path);
  }
}

// ---- copying ---------------------------------------------------------------------------

bool CopyFileIfNewer(const QString& source, const QString& dest, bool onlyExisting,
                     bool createFolder) {
  const QFileInfo src(source), dst(dest);
  if (!IsRealFile(src)) return false;
  if (dst.exists()) {
    if (src.lastModified() <= dst.lastModified()) return false;
  } else {
    if (onlyExisting) return false;
    if (createFolder && !QDir().mkpath(dst.absolutePath())) return false;
  }
  return CopyKeepTime(source, dest).isEmpty();
}

void CopyFindFiles(const QString& source, const QString& mask, const QString& dest,
                   bool filesOnly) {
  const QString src = WithSlash(source), dst = WithSlash(dest);
  if (!QFileInfo(WithoutSlash(src)).isDir()) {
    qWarning().noquote() << QStringLiteral("CopyFindFiles WARNING! SrcPath do not exists (%1)").arg(src);
    return;
  }
  if (!QDir().mkpath(dst)) {
    throw EDVFileError(QStringLiteral("CopyFindFiles critical ERROR! Failed to create directory ") + dst + kCrLf +
                       kCrLf + QStringLiteral("Zarvo may not write into this folder or one above it."));
  }
  for (const QFileInfo& info : Entries(src)) {
    if (!MatchesMask(info.fileName(), mask)) continue;
    if (IsRealDir(info)) {
      if (!filesOnly) CopyTree(info.filePath(), dst + info.fileName());
    } else if (IsRealFile(info)) {
      const QString error = CopyKeepTime(info.filePath(), dst + info.fileName());
      if (!error.isEmpty()) throw EDVFileError(error);
    }
  }
}

bool CopyFolderFiles(const QString& source, const QString& dest) {
  if (!QFileInfo(WithoutSlash(source)).isDir()) return false;
  if (!QDir().mkpath(dest)) return false;
  for (const QFileInfo& info : Entries(source)) {
    if (!IsRealFile(info)) continue;
    if (!CopyKeepTime(info.filePath(), WithSlash(dest) + info.fileName()).isEmpty()) return false;
  }
  return true;
}

namespace {

// Puts a hard link to source in the place of dest (a link made beside it, then renamed over
// it). False when the link cannot be made (another file system, no links there).
bool LinkInPlace(const QString& source, const QString& dest) {
  QByteArray tmp = QFile::encodeName(dest);
  tmp.insert(tmp.lastIndexOf('/') + 1, ".~");
  tmp += '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
  if (::link(QFile::encodeName(source).constData(), tmp.constData()) != 0) return false;
  if (::rename(tmp.constData(), QFile::encodeName(dest).constData()) != 0) {
    ::unlink(tmp.constData());
    return false;
  }
  return true;
}

// An entry of a folder's listing: its kind (DT_DIR, DT_REG, DT_LNK, DT_UNKNOWN for any other)
// and inode as the listing gives them.
struct TListed {
  QString Name;
  unsigned char Type;
  ino_t Inode;
};

// A folder's entries by name (as the folder's sorted listings give them); a link to a folder
// is followed, as QDir follows it.
std::vector<TListed> Listed(const QString& folder) {
  std::vector<TListed> entries;
  const TDVFolder opened(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  VisitFolderEntries(opened, [&](const char* name, unsigned char type, ino_t inode) {
    entries.push_back({QFile::decodeName(name), type, inode});
  });
  std::sort(entries.begin(), entries.end(), [](const TListed& a, const TListed& b) { return a.Name < b.Name; });
  return entries;
}

} // namespace

bool MirrorFolder(const QString& source, const QString& dest, bool deleteExtra,
                  const std::function<bool(const QFileInfo& source, const QFileInfo& target)>& isCurrent,
                  const std::function<bool(const QString& sourcePath)>& skip, bool linkFiles) {
  const QString src = WithSlash(source), dst = WithSlash(dest);
  bool ok = true;
  // One listing of each folder tells the kinds of their entries; linked files still linked
  // (the destination's file is the source's: the same inode) are current without a look at
  // either file.
  const std::vector<TListed> from = Listed(src);
  std::vector<TListed> to = Listed(dst);
  const auto find = [](const std::vector<TListed>& listing, const QString& name) -> const TListed* {
    const auto it = std::lower_bound(listing.cbegin(), listing.cend(), name,
                                     [](const TListed& e, const QString& n) { return e.Name < n; });
    return it != listing.cend() && it->Name == name ? &*it : nullptr;
  };
  // Whether an entry is a folder (not a link to one), from its listing where that tells.
  const auto isRealDir = [](const TListed& e, const QString& path) {
    return e.Type == DT_UNKNOWN ? IsRealDir(QFileInfo(path)) : e.Type == DT_DIR;
  };
  QSet<QString> current;
  // Whether this folder's entries changed other than by new ones (its listing is then read
  // again for the extras).
  bool replaced = false;
  for (const TListed& e : from) {
    AppServices().ProcessMessages();
    const QString path = src + e.Name;
    if (skip && skip(path)) continue;
    const QString target = dst + e.Name;
    const TListed* had = find(to, e.Name);
    if (e.Type == DT_DIR) {
      if (had && !isRealDir(*had, target)) {
        RemoveFile(target); // a file where the folder goes
        replaced = true;
      }
      ok = MirrorFolder(path, target, deleteExtra, isCurrent, skip, linkFiles) && ok;
    } else if (e.Type == DT_REG) {
      if (linkFiles && had && had->Type == DT_REG && had->Inode == e.Inode) {
        current.insert(e.Name);
        continue;
      }
      if (!QDir().mkpath(dst)) {
        ok = false;
        continue;
      }
      const QFileInfo info(path), existing(target);
      if (existing.isFile() && existing.size() == info.size() && SameTime(existing, info))
        continue;
      if (isCurrent && existing.isFile() && !existing.isSymLink() && isCurrent(info, existing)) continue;
      if (had) replaced = true;
      if (IsRealDir(existing)) DeleteFolderTree(target);
      if (linkFiles && LinkInPlace(path, target)) continue;
      const QString error = CopyKeepTime(path, target);
      if (!error.isEmpty()) {
        AppServices().Log(error);
        ok = false;
      }
    }
  }
  if (deleteExtra) {
    // New entries are the source's and stay: the first listing serves unless one was replaced.
    if (replaced) to = Listed(dst);
    for (const TListed& e : to) {
      AppServices().ProcessMessages();
      if (current.contains(e.Name)) continue;
      const QString target = dst + e.Name, matePath = src + e.Name;
      const TListed* mate = find(from, e.Name);
      const bool skipped = skip && skip(matePath);
      // A link in the source is followed here, as a look at its path does.
      bool mateThere = mate != nullptr, mateDir = mate && mate->Type == DT_DIR;
      if (mate && (mate->Type == DT_LNK || mate->Type == DT_UNKNOWN)) {
        const QFileInfo info(matePath);
        mateThere = info.exists();
        mateDir = IsRealDir(info);
      }
      if (isRealDir(e, target)) {
        if (mateDir && !skipped) continue; // brought up to date above, extras included
        ok = DeleteFolderTree(target) && ok;
      } else if (!mateThere || mateDir || skipped) {
        ok = RemoveFile(target) && ok;
      }
    }
  }
  return ok;
}

// ---- listing and sizes -------------------------------------------------------------------

int ListFiles(const QString& pathMask, QStringList* list, int attributes, bool clearFirst,
              bool foldersOnly, bool withPath) {
  QString folder, mask;
  SplitPathMask(pathMask, folder, mask);
  if (list && clearFirst) list->clear();
  QFileInfoList found;
  for (const QFileInfo& info : Entries(folder)) {
    if (info.fileName().startsWith(u'.') || !MatchesMask(info.fileName(), mask)) continue;
    const bool dir = info.isDir();
    if (dir && !(attributes & faDirectory)) continue;
    if (foldersOnly && !dir) continue;
    found << info;
  }
  std::sort(found.begin(), found.end(), [](const QFileInfo& a, const QFileInfo& b) {
    return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
  });
  if (list)
    for (const QFileInfo& info : found) list->append(withPath ? folder + info.fileName() : info.fileName());
  return int(found.size());
}

int ListFilesRecursive(const QString& pathMask, QStringList& list, bool clearFirst,
                       bool foldersOnly) {
  QString folder, mask;
  SplitPathMask(pathMask, folder, mask);
  if (clearFirst) list.clear();
  int met = 0;
  for (const QFileInfo& info : Entries(folder)) {
    if (info.fileName().startsWith(u'.') || !MatchesMask(info.fileName(), mask)) continue;
    ++met;
    if (IsRealDir(info)) {
      if (foldersOnly) list.append(info.filePath());
      ListFilesRecursive(WithSlash(info.filePath()) + mask, list, false, foldersOnly);
    } else if (!foldersOnly && info.isFile()) {
      list.append(info.filePath());
    }
  }
  return met;
}

qint64 FileSizeOf(const QString& fileName) {
  QFileInfo info(fileName);
  return info.isFile() ? info.size() : 0;
}

qint64 GetFolderSize(const QString& folder) {
  qint64 total = 0;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    if (!it.fileInfo().isSymLink()) total += it.fileInfo().size();
  }
  return total;
}

bool IsFolderEmpty(const QString& folder) {
  return GetFolderSize(folder) == 0;
}

QString FormatByteSize(qint64 size, const QString& bytesWord, const QString& kbWord,
                       const QString& mbWord, const QString& gbWord) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (size < 1000) return QString::number(size) + u' ' + bytesWord;
  if (size <= 999999) return locale.toString(double(size) / 1024.0, 'f', 1) + u' ' + kbWord;
  if (size > 999999999)
    return locale.toString(double(size) / 1073741824.0, 'f', 2) + u' ' + gbWord;
  return locale.toString(double(size) / 1048576.0, 'f', 2) + u' ' + mbWord;
}

QDateTime GetFileDateTime(const QString& fileName) {
  QFileInfo info(fileName);
  return info.exists() ? info.lastModified() : QDateTime();
}

// ---- text files ----------------------------------------------------------------------------

namespace {

// True when the bytes are well-formed UTF-8. ASCII bytes never stand inside a longer
// sequence, so each run of other bytes is checked on its own, and the ASCII between them
// (most of a file) is passed eight bytes at a time.
bool WellFormedUtf8(const char* p, const char* end) {
  while (p < end) {
    for (quint64 block; end - p >= 8; p += 8) {
      std::memcpy(&block, p, 8);
      if (block & 0x8080808080808080ull) break;
    }
    while (p < end && uchar(*p) < 0x80) ++p;
    const char* run = p;
    while (p < end && uchar(*p) >= 0x80) ++p;
    if (p > run && !QByteArrayView(run, p - run).isValidUtf8()) return false;
  }
  return true;
}

} // namespace

QByteArray LoadFileBytes(const QString& fileName, bool* wellFormedUtf8) {
  if (TDVWriteJournal* journal = TDVWriteJournal::Current()) journal->AwaitFile(fileName);
  QFileInfo info(fileName);
  if (!info.exists()) {
    if (wellFormedUtf8) *wellFormedUtf8 = true;
    return {};
  }
  QFile file(fileName);
  if (info.isDir() || !file.open(QIODevice::ReadOnly))
    throw EDVFileError(QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(fileName, info.isDir() ? QStringLiteral("It is a folder.")
                                                       : file.errorString()));
  const auto readError = [&] {
    return EDVFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
  };
  if (!wellFormedUtf8) {
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw readError();
    return bytes;
  }
  // Read piece by piece, each piece checked while it is still in the cache; a run of bytes
  // beyond ASCII at the end of a piece waits for the next one.
  constexpr qsizetype kPiece = 1 << 20;
  QByteArray bytes;
  bytes.resize(std::max<qint64>(file.size(), 0) + 1);
  qsizetype got = 0, checked = 0;
  bool ok = true;
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() + std::max(kPiece, bytes.size() / 4));
    const qint64 n = file.read(bytes.data() + got, std::min(kPiece, bytes.size() - got));
    if (n < 0) throw readError();
    if (n == 0) break;
    got += n;
    qsizetype cut = got;
    while (cut > checked && uchar(bytes[cut - 1]) >= 0x80) --cut;
    if (ok) ok = WellFormedUtf8(bytes.constData() + checked, bytes.constData() + cut);
    checked = cut;
  }
  if (ok) ok = WellFormedUtf8(bytes.constData() + checked, bytes.constData() + got);
  bytes.resize(got);
  *wellFormedUtf8 = ok;
  return bytes;
}

namespace {

TDVEncoding FileEncoding(QByteArrayView bytes, TDVEncoding encoding) {
  if (encoding != TDVEncoding::None) return encoding;
  return bytes.startsWith("\xEF\xBB\xBF") ? TDVEncoding::UTF8
         : bytes.startsWith("\xFF\xFE")   ? TDVEncoding::UTF16LE
         : bytes.startsWith("\xFE\xFF")   ? TDVEncoding::UTF16BE
                                           : TDVEncoding::Ansi;
}

} // namespace

TDVEncoding XmlFileEncoding(QByteArrayView first, bool wellFormedUtf8) {
  const TDVEncoding marked = FileEncoding(first, TDVEncoding::None);
  if (marked != TDVEncoding::Ansi) return marked;
  // The declaration: the first line that is not blank, when it starts one.
  qsizetype at = 0;
  while (at < first.size() && (first[at] == ' ' || first[at] == '\t' || first[at] == '\r' || first[at] == '\n')) ++at;
  const QByteArrayView rest = first.sliced(at);
  if (rest.startsWith("<?xml") || rest.startsWith("<?XML")) {
    qsizetype end = rest.indexOf("?>");
    const qsizetype line = rest.indexOf('\n');
    if (end < 0 || (line >= 0 && line < end)) end = line >= 0 ? line : rest.size();
    const QByteArray decl = rest.first(end).toByteArray().toLower();
    // The value after "encoding", "=" and a quote: up to the next quote, blank or "?".
    const qsizetype key = decl.indexOf("encoding");
    qsizetype v = key < 0 ? -1 : decl.indexOf('=', key);
    if (v >= 0) {
      ++v;
      while (v < decl.size() && (decl[v] == ' ' || decl[v] == '"' || decl[v] == '\'')) ++v;
      qsizetype e = v;
      while (e < decl.size() && decl[e] != '"' && decl[e] != '\'' && decl[e] != ' ' && decl[e] != '?') ++e;
      const QByteArray name = decl.mid(v, e - v);
      if (!name.isEmpty() && name != "utf-8" && name != "utf8") return TDVEncoding::Ansi;
    }
  }
  return wellFormedUtf8 ? TDVEncoding::UTF8 : TDVEncoding::Ansi;
}

QString DecodeTextFile(QByteArray bytes, TDVEncoding encoding) {
  const bool utf8Bom = bytes.startsWith("\xEF\xBB\xBF");
  QString text;
  switch (FileEncoding(bytes, encoding)) {
  case TDVEncoding::UTF8: text = QString::fromUtf8(QByteArrayView(bytes).sliced(utf8Bom ? 3 : 0)); break;
  case TDVEncoding::UTF16LE: text = DecodeUtf16(bytes, bytes.startsWith("\xFF\xFE") ? 2 : 0, false); break;
  case TDVEncoding::UTF16BE: text = DecodeUtf16(bytes, bytes.startsWith("\xFE\xFF") ? 2 : 0, true); break;
  default: text = AnsiToUnicode(bytes); break;
  }
  bytes = QByteArray(); // a large file is not held twice while its lines are joined
  return JoinLines(std::move(text));
}

bool IsUtf8File(QByteArrayView bytes, TDVEncoding encoding) {
  return FileEncoding(bytes, encoding) == TDVEncoding::UTF8;
}

bool IsWellFormedUtf8File(QByteArrayView bytes, TDVEncoding encoding) {
  return IsUtf8File(bytes, encoding) && WellFormedUtf8(bytes.data(), bytes.data() + bytes.size());
}

QString Utf8FileText(QByteArrayView bytes) {
  qsizetype marks = 0; // decoding drops one leading U+FEFF, a piece keeps them all
  while (bytes.sliced(marks * 3).startsWith("\xEF\xBB\xBF")) ++marks;
  QString text;
  if (marks) text.fill(QChar(0xFEFF), marks);
  text.append(QString::fromUtf8(bytes.sliced(marks * 3)));
  if (text.isEmpty()) return text;
  // A break at the end is kept: a last character that is a break gets joined lines without
  // the one JoinLines takes off at the end of a whole file.
  const QChar last = text.back();
  if (last != u'\r' && last != u'\n') return JoinLines(std::move(text));
  text.append(QLatin1String("\r\n"));
  return JoinLines(std::move(text));
}

QString LoadTextFile(const QString& fileName, TDVEncoding encoding) {
  QByteArray bytes = LoadFileBytes(fileName);
  if (bytes.isEmpty() && !QFileInfo::exists(fileName)) return {};
  return DecodeTextFile(std::move(bytes), encoding);
}

QString LoadTextFileAuto(const QString& fileName) {
  return LoadTextFile(fileName, TDVEncoding::None);
}

TDVFileStamp FileStampOf(const QString& fileName) {
  TDVFileStamp s;
  struct stat st {};
  if (::stat(QFile::encodeName(fileName).constData(), &st) == 0) {
    s.Exists = true;
    s.Size = st.st_size;
    s.Inode = static_cast<qint64>(st.st_ino);
    s.MTimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  }
  return s;
}

QStringList LoadUtf8Lines(const QString& fileName) {
  try {
    return TextToLines(LoadTextFile(fileName, TDVEncoding::UTF8));
  } catch (const EDVFileError&) {
    return {};
  }
}

bool SaveTextFile(const QString& fileName, const QString& text, TDVEncoding encoding, bool bom,
                  bool processScript, const QString& nameMap) {
  QString content = text;
  if (processScript) {
    content = MinifyJS(content, false, true);
    if (!nameMap.isEmpty()) content = ReplaceScriptNames(content, nameMap);
  }
  // The byte-order mark is written on its own, so the encoded text is never copied behind it.
  const char* preamble = "";
  QByteArray bytes;
  switch (encoding) {
  case TDVEncoding::UTF8:
    if (bom) preamble = "\xEF\xBB\xBF";
    bytes = content.toUtf8();
    break;
  case TDVEncoding::UTF16LE:
    if (bom) preamble = "\xFF\xFE";
    bytes = EncodeUtf16(content, false);
    break;
  case TDVEncoding::UTF16BE:
    if (bom) preamble = "\xFE\xFF";
    bytes = EncodeUtf16(content, true);
    break;
  default: // None and Ansi
    bytes = UnicodeToAnsi(content);
    break;
  }
  const qint64 preambleSize = qint64(qstrlen(preamble));
  if (TDVWriteJournal* journal = TDVWriteJournal::Current()) {
    journal->AwaitFile(fileName);
    journal->Note(QDir::cleanPath(fileName));
    bool written = false;
    QString error;
    const bool ok = ReplaceFileIfChanged(fileName, QByteArrayView(preamble, preambleSize), bytes, &written, &error);
    if (written) journal->Unsynced = true;
    if (!ok) AppServices().Log(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, error));
    return ok;
  }
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(preamble, preambleSize) != preambleSize ||
      file.write(bytes) != bytes.size() || !file.commit()) {
    AppServices().Log(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
    return false;
  }
  return true;
}

bool ReplaceFileIfChanged(const QString& fileName, QByteArrayView preamble, QByteArrayView bytes, bool* written,
                          QString* error, bool newInPlace) {
  *written = false;
  if (newInPlace) {
    // Most files of a new folder are new: made without a look first.
    TUnsyncedReplace file(fileName, true);
    if (!file.WasThere()) {
      *written = true;
      if (file.Write(preamble) && file.Write(bytes) && file.Commit()) return true;
      *error = file.ErrorString();
      return false;
    }
  }
  const QByteArray path = QFile::encodeName(fileName);
  struct stat st;
  const bool exists = ::lstat(path.constData(), &st) == 0;
  if (exists && S_ISREG(st.st_mode) && qint64(st.st_size) == preamble.size() + bytes.size()) {
    QFile in(fileName);
    const QByteArray old = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    if (old.size() == preamble.size() + bytes.size() && QByteArrayView(old).startsWith(preamble) &&
        QByteArrayView(old).sliced(preamble.size()) == bytes)
      return true;
  }
  // Written beside and renamed over: a hard link in its place keeps the old bytes.
  *written = true;
  TUnsyncedReplace file(fileName);
  if (!file.Write(preamble) || !file.Write(bytes) ||
      !file.Commit(exists && S_ISREG(st.st_mode) ? int(st.st_mode & 07777) : -1)) {
    *error = file.ErrorString();
    return false;
  }
  return true;
}

// A page is made again from the site whenever it is needed: outside a build (design pages) it
// replaces its file atomically but is not synced to the disk, and a file that already holds
// the same bytes is left alone.
bool SavePageFile(const QString& fileName, const QString& text) {
  TDVWriteJournal* journal = TDVWriteJournal::Current();
  if (journal && journal->WritesInBackground()) {
    journal->Queue(fileName, text);
    return true;
  }
  if (journal) return SaveTextFileUTF8(fileName, text, false);
  bool written = false;
  QString error;
  if (ReplaceFileIfChanged(fileName, QByteArrayView(), text.toUtf8(), &written, &error)) return true;
  AppServices().Log(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, error));
  return false;
}

bool SaveTextFileAnsi(const QString& fileName, const QString& text) {
  return SaveTextFile(fileName, text, TDVEncoding::Ansi, false);
}

bool SaveTextFileUTF8(const QString& fileName, const QString& text, bool bom) {
  return SaveTextFile(fileName, text, TDVEncoding::UTF8, bom);
}

QString NameExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot);
}

QString ChangeNameExtension(const QString& name, const QString& ext) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return (dot < 0 ? name : name.left(dot)) + ext;
}

QString CopyFileReplacing(const QString& source, const QString& dest) { return CopyKeepTime(source, dest); }
