/*
 * Helpers for carrying the program and its sites to a portable folder and bringing a site back.
 * Sending maps a local file to its place below the portable folder and copies it only if it is
 * newer. Fetching a site builds a full copy beside the local one and then swaps the two by
 * renaming, so a failed or cancelled copy leaves the local site untouched. The copying functions
 * return an error text, empty on success.
 */
#include "uzvPortableCopy.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

#include <cstdio>

#include "sDVFiles.h"
#include "sDVIniFile.h"

namespace {

bool DeviceOf(const QString& path, dev_t& dev) {
  QString p = QFileInfo(path).absoluteFilePath();
  // The path need not exist yet: the loop climbs to the nearest folder that does and takes its
  // device. At the root the parent equals the path, which ends the climb.
  while (!p.isEmpty()) {
    struct stat st;
    if (::stat(QFile::encodeName(p).constData(), &st) == 0) {
      dev = st.st_dev;
      return true;
    }
    const QString parent = QFileInfo(p).absolutePath();
    if (parent == p) break;
    p = parent;
  }
  return false;
}

bool StartsWithFolder(const QString& file, const QString& folder) {
  // The slash keeps "/home/Sites2/a" from counting as inside "/home/Sites".
  return !folder.isEmpty() && file.startsWith(FolderWithSlash(folder));
}

}  // namespace

QString PortableFolderOf(const QString& chosen) {
  QString u = FolderWithSlash(chosen);
  // The leading slash makes the whole last folder name count, not just its ending. A folder
  // already chosen by that name is used as it is, in its own spelling, instead of getting another
  // one inside.
  const QString tail = QStringLiteral("/") + QLatin1String(cPortableFolderName) + u'/';
  if (!u.endsWith(tail, Qt::CaseInsensitive)) u += QLatin1String(cPortableFolderName) + u'/';
  return u;
}

bool SameDevice(const QString& a, const QString& b) {
  dev_t da = 0, db = 0;
  // Unknown devices count as different.
  return DeviceOf(a, da) && DeviceOf(b, db) && da == db;
}

QString CopyIfNewerTolerant(const QString& source, const QString& dest, bool* copied) {
  if (copied) *copied = false;
  const QFileInfo src(source), dst(dest);
  // FAT drives store times in steps of two seconds, so a small lead is no real change. With the
  // target at 1000, a source at 1002 is skipped and one at 1003 is copied. Both cases return an
  // empty text; only copied tells them apart.
  if (dst.exists() && src.lastModified().toSecsSinceEpoch() <= dst.lastModified().toSecsSinceEpoch() + 2)
    return QString();
  if (!QDir().mkpath(dst.absolutePath()))
    return QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(dst.absolutePath()));
  const QString error = CopyFileReplacing(source, dest);
  if (error.isEmpty() && copied) *copied = true;
  return error;
}

QString PortableSendTarget(const QString& file, const QString& appDir, const QString& dataDir,
                           const QString& sitesDir, const QString& currentSiteHolder,
                           const QString& portableFolder) {
  const QString u = FolderWithSlash(portableFolder);
  const QString program = u + QStringLiteral("App/Zarvo14/");
  const struct {
    QString root, target;
  } roots[] = {{appDir, program}, {dataDir, program}, {sitesDir, u + QStringLiteral("Data/")},
               {currentSiteHolder, u + QStringLiteral("Data/")}};
  // The first matching root wins, so their order matters when one folder lies inside another. An
  // empty root matches nothing, and a file outside all roots gives an empty text.
  for (const auto& r : roots)
    if (StartsWithFolder(file, r.root)) return r.target + file.mid(FolderWithSlash(r.root).size());
  return QString();
}

bool PortableSkipsProgramFile(const QString& file) {
  // The tests look at the whole path, so a "Portable" folder at any level above the file is
  // enough.
  return file.contains(QLatin1String("/Portable/"), Qt::CaseInsensitive) ||
         file.contains(QLatin1String("unins000.dat"), Qt::CaseInsensitive) ||
         file.contains(QLatin1String("unins000.exe"), Qt::CaseInsensitive);
}

QString ReplaceSiteFromPortable(const QString& portableSite, const QString& localSite,
                                const std::function<bool(const QString& file)>& progress, bool* cancelled) {
  if (cancelled) *cancelled = false;
  const QString from = FolderWithSlash(portableSite);
  // The slash is dropped so that a suffix can be added: "/s/Shop" is staged in
  // "/s/Shop.portable-new". Being in the same parent folder, the copy can be renamed into place,
  // which does not work across file systems.
  const QString local = FolderWithSlash(localSite).chopped(1);
  const QString staging = UniqueFolderName(local + QStringLiteral(".portable-new"));
  QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  QStringList files;
  while (it.hasNext()) files << it.next();
  // QDirIterator promises no order; sorting gives progress a steady one.
  files.sort();
  QDir().mkpath(staging);
  for (const QString& f : files) {
    if (progress && !progress(f)) {
      DeleteFolderTree(staging);
      // A cancelled run also returns an empty text, so callers must look at cancelled to tell it
      // from success.
      if (cancelled) *cancelled = true;
      return QString();
    }
    const QString target = staging + u'/' + f.mid(from.size());
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString error = CopyFileReplacing(f, target);
    if (!error.isEmpty()) {
      DeleteFolderTree(staging);
      return error;
    }
  }
  QString old;
  if (QFileInfo::exists(local)) {
    old = UniqueFolderName(local + QStringLiteral(".portable-old"));
    // The local site is moved aside first, because rename does not replace a folder that has
    // content.
    if (std::rename(QFile::encodeName(local).constData(), QFile::encodeName(old).constData()) != 0) {
      DeleteFolderTree(staging);
      return QStringLiteral("Cannot replace %1").arg(QDir::toNativeSeparators(local));
    }
  } else {
    QDir().mkpath(QFileInfo(local).absolutePath());
  }
  if (std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(local).constData()) != 0) {
    // Puts the old site back under its name before the staged copy is deleted.
    if (!old.isEmpty()) std::rename(QFile::encodeName(old).constData(), QFile::encodeName(local).constData());
    DeleteFolderTree(staging);
    return QStringLiteral("Cannot replace %1").arg(QDir::toNativeSeparators(local));
  }
  // The old site is deleted only once the new one stands in its place.
  if (!old.isEmpty()) DeleteFolderTree(old);
  return QString();
}

bool FinishPortableProgram(const QString& programFolder) {
  const QString g = FolderWithSlash(programFolder);
  if (!SaveTextFileUTF8(g + QStringLiteral("Zarvo.portable"), QString(), false)) return false;
  const QString ini = g + QStringLiteral("Zarvo.ini");
  // The lists of sites are emptied only in an existing settings file, so none is created here.
  if (QFileInfo::exists(ini)) {
    TDVIniFile settings(ini);
    settings.WriteString(QStringLiteral("General"), QStringLiteral("MRU"), QString());
    settings.WriteString(QStringLiteral("General"), QStringLiteral("LastSiteOpened"), QString());
  }
  return true;
}
