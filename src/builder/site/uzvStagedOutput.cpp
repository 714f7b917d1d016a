#include "uzvStagedOutput.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sDVFiles.h"
#include "uzvAppServices.h"

namespace {

QString WithoutSlash(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  while (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
  return f;
}

bool StatOf(const QString& path, struct stat& st) {
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool SameInode(const QString& a, const QString& b) {
  struct stat sa, sb;
  return StatOf(a, sa) && StatOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether two regular files hold the same bytes.
bool SameBytes(const QString& a, const QString& b) {
  QFile fa(a), fb(b);
  if (fa.size() != fb.size()) return false;
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  for (;;) {
    const QByteArray ba = fa.read(1 << 20), bb = fb.read(1 << 20);
    if (ba != bb) return false;
    if (ba.isEmpty()) return true;
  }
}

// Mirrors the tree of source into dest (made here) with hard links, plain copies where a
// link cannot be made. False when something could not be copied.
bool LinkTree(const QString& source, const QString& dest) {
  if (!QDir().mkpath(dest)) return false;
  bool ok = true;
  const QDir dir(source);
  for (const QFileInfo& info :
       dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    const QString target = dest + u'/' + info.fileName();
    if (info.isSymLink()) {
      ok = QFile::link(info.symLinkTarget(), target) && ok;
    } else if (info.isDir()) {
      ok = LinkTree(info.filePath(), target) && ok;
    } else if (info.isFile()) {
      if (::link(QFile::encodeName(info.filePath()).constData(), QFile::encodeName(target).constData()) == 0)
        continue;
      ok = CopyFileReplacing(info.filePath(), target).isEmpty() && ok;
    }
  }
  return ok;
}

// Puts the previous output's file back in the place of a staged file with the same bytes.
bool Relink(const QString& previous, const QString& staged) {
  const QString tmp = staged + QStringLiteral(".zvlink");
  ::unlink(QFile::encodeName(tmp).constData());
  if (::link(QFile::encodeName(previous).constData(), QFile::encodeName(tmp).constData()) != 0) return false;
  if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(staged).constData()) != 0) {
    ::unlink(QFile::encodeName(tmp).constData());
    return false;
  }
  return true;
}

// Swaps two paths in one step where the file system can; false when it cannot.
bool ExchangePaths(const QString& a, const QString& b) {
#ifdef RENAME_EXCHANGE
  return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                     RENAME_EXCHANGE) == 0;
#else
  Q_UNUSED(a);
  Q_UNUSED(b);
  return false;
#endif
}

// Writes what is pending on the file system of folder to the disk. False when the file
// system reports a failed write.
bool SyncTree(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::syncfs(fd) == 0;
  ::close(fd);
  return ok;
}

} // namespace

TZvStagedOutput::~TZvStagedOutput() {
  if (FActive) Discard();
}

QString TZvStagedOutput::StagingFolderFor(const QString& output) {
  const QFileInfo info(WithoutSlash(output));
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".zvbuild/");
}

bool TZvStagedOutput::Begin(const QString& output, QString* error) {
  FOutput = WithoutSlash(QFileInfo(WithoutSlash(output)).absoluteFilePath()) + u'/';
  FStaging = StagingFolderFor(FOutput);
  FChanged = 0;
  const QString staging = WithoutSlash(FStaging);
  if (QFileInfo::exists(staging) && !DeleteFolderTree(staging)) {
    if (error) *error = QStringLiteral("Cannot delete the folder \"%1\"").arg(staging);
    return false;
  }
  bool ok = QFileInfo(WithoutSlash(FOutput)).isDir() ? LinkTree(WithoutSlash(FOutput), staging)
                                                    : QDir().mkpath(staging);
  if (!ok) {
    DeleteFolderTree(staging);
    if (error) *error = QStringLiteral("Cannot prepare the folder \"%1\"").arg(staging);
    return false;
  }
  FTopInodes.clear();
  for (const QFileInfo& info : QDir(staging).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    struct stat st;
    if (StatOf(info.filePath(), st)) FTopInodes.insert(info.fileName(), quint64(st.st_ino));
  }
  FActive = true;
  return true;
}

bool TZvStagedOutput::IsUntouched(const QString& name) const {
  struct stat st;
  const auto it = FTopInodes.constFind(name);
  return FActive && it != FTopInodes.constEnd() && StatOf(FStaging + name, st) && quint64(st.st_ino) == *it;
}

bool TZvStagedOutput::IsUnchanged(const QString& relPath) const {
  return FActive && SameInode(FStaging + relPath, FOutput + relPath);
}

bool TZvStagedOutput::RestorePrevious(const QString& relPath) {
  if (!FActive) return false;
  const QFileInfo previous(FOutput + relPath);
  if (!previous.isFile() || previous.isSymLink()) return false;
  return SameInode(FStaging + relPath, FOutput + relPath) || Relink(FOutput + relPath, FStaging + relPath);
}

bool TZvStagedOutput::Commit(QString* error, bool sync) {
  if (!FActive) {
    if (error) *error = QStringLiteral("No build output to commit");
    return false;
  }
  const QString staging = WithoutSlash(FStaging), output = WithoutSlash(FOutput);
  // Files written again with the same bytes keep the previous file and its time.
  FChanged = 0;
  // Listed first: relinking adds and renames entries of the folders walked.
  QStringList files;
  QDirIterator it(staging, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (!it.fileInfo().isSymLink()) files << file;
  }
  for (const QString& staged : files) {
    const QString previous = FOutput + staged.mid(FStaging.size());
    if (SameInode(staged, previous)) continue;
    const QFileInfo old(previous);
    if (old.isFile() && !old.isSymLink() && SameBytes(staged, previous)) Relink(previous, staged);
    else ++FChanged;
  }
  // The build's writers replace files without syncing each one: everything goes to the disk
  // in one step here, before the new output takes the place of the previous one.
  if (sync && !SyncTree(staging)) {
    if (error) *error = QStringLiteral("Cannot write the folder \"%1\" to the disk").arg(staging);
    return false;
  }
  if (!QFileInfo::exists(output)) {
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!QDir().rename(staging, output)) {
      if (error) *error = QStringLiteral("Cannot rename \"%1\" to \"%2\"").arg(staging, output);
      return false;
    }
    FActive = false;
    return true;
  }
  if (ExchangePaths(staging, output)) {
    // The staging path now holds the previous output.
    DeleteFolderTree(staging);
    FActive = false;
    return true;
  }
  // Two renames where the file system cannot exchange: the previous output is moved aside
  // first and put back when the second rename fails.
  const QString aside = staging + QStringLiteral(".old");
  if (QFileInfo::exists(aside)) DeleteFolderTree(aside);
  if (!QDir().rename(output, aside)) {
    if (error) *error = QStringLiteral("Cannot rename \"%1\"").arg(output);
    return false;
  }
  if (!QDir().rename(staging, output)) {
    QDir().rename(aside, output);
    if (error) *error = QStringLiteral("Cannot rename \"%1\" to \"%2\"").arg(staging, output);
    return false;
  }
  DeleteFolderTree(aside);
  FActive = false;
  return true;
}

void TZvStagedOutput::Discard() {
  if (!FStaging.isEmpty()) DeleteFolderTree(WithoutSlash(FStaging));
  FActive = false;
}
