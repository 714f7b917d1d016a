// Writing site archives safely, finding site files in a restored folder, and swapping a
// restored site into place.
#include "uzvSiteArchives.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cstdio>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"

bool RenameReplacing(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

namespace {

bool RenamePath(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Hidden and system entries are listed too, so names such as ".git" are not overlooked. The list
// is complete before the caller starts renaming entries out of the folder.
QFileInfoList AllEntries(const QString& folder) {
  return QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// A link to a folder is removed as a link, so the folder it points to keeps its content. A path
// that is already missing counts as removed.
bool RemovePath(const QString& path) {
  const QFileInfo fi(path);
  if (fi.isDir() && !fi.isSymLink()) return QDir(path).removeRecursively();
  return QFile::remove(path) || !QFileInfo::exists(path);
}

QString Join(const QString& rel, const QString& name) { return rel.isEmpty() ? name : rel + u'/' + name; }

}  // namespace

QString MakeBackupName(const QString& fullFileName) {
  const QFileInfo p(fullFileName);
  if (!p.exists()) return p.fileName();
  const QString folder = FolderWithSlash(p.absolutePath());
  const QString name = p.fileName();
  // The number goes before the last dot: with "a.b.zva" and "a.b-0001.zva" present the answer is
  // "a.b-0002.zva". A name without a dot gets it at the end. Four digits are a minimum width, so
  // the search goes on past 9999.
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString stem = dot < 0 ? name : name.left(dot);
  const QString ext = dot < 0 ? QString() : name.mid(dot);
  for (qint64 c = 1;; ++c) {
    const QString q = stem + u'-' + QStringLiteral("%1").arg(c, 4, 10, QChar(u'0')) + ext;
    if (!QFileInfo::exists(folder + q)) return q;
  }
}

QString WriteSiteArchive(const QString& archiveFileName, const QString& archiveComment,
                         const QString& siteDirRoot, const QString& additionalExclFiles,
                         const TZFOverallProgressEvent& onTotalProgress, const QString& password,
                         qint64* sizeOut) {
  // The temporary name is fixed, so two archives must not be written to the same folder at the
  // same time. A file left there by an earlier run is removed first.
  const QString temp = FolderWithSlash(QFileInfo(archiveFileName).absolutePath()) + QStringLiteral("_temp.zip");
  QFile::remove(temp);
  // Cleans up on every way out, including the early returns. After a successful rename nothing has
  // this name any more and the removal does nothing.
  struct TDropTemp {
    QString file;
    ~TDropTemp() { QFile::remove(file); }
  } dropTemp{temp};
  QString result;
  try {
    result = TZvSiteArchives::BackupSite(temp, archiveComment, siteDirRoot, additionalExclFiles,
                                         onTotalProgress, {}, password);
  } catch (const std::exception& e) {
    result = QString::fromUtf8(e.what());
    if (result.isEmpty()) result = ZvTr("An error occurred. Backup aborted.");
  }
  if (!result.isEmpty()) return result;
  if (!QFileInfo(temp).isFile()) return ZvTr("An error occurred. Backup aborted.");
  const qint64 size = QFileInfo(temp).size();
  if (!RenameReplacing(temp, archiveFileName))
    return QStringLiteral("Cannot write file %1").arg(QDir::toNativeSeparators(archiveFileName));
  if (sizeOut) *sizeOut = size;
  return QString();
}

QStringList SiteFileNamesNewestFirst() {
  QStringList names{QStringLiteral("site14.xml")};
  for (int v = 13; v >= 4; --v) names << QStringLiteral("site%1.xml").arg(v);
  names << QStringLiteral("site.xml");
  return names;
}

QString FindSiteFileNewestFirst(const QString& folder) {
  const QString f = FolderWithSlash(folder);
  for (const QString& n : SiteFileNamesNewestFirst())
    if (QFileInfo(f + n).isFile()) return f + n;
  return QString();
}

QString FindFormerSiteFileOldestFirst(const QString& folder) {
  const QString f = FolderWithSlash(folder);
  // Dropping "site14.xml" and reversing the rest gives "site.xml", "site4.xml" and so on up to
  // "site13.xml", so a folder holding only the newest file yields an empty result.
  QStringList names = SiteFileNamesNewestFirst();
  names.removeFirst();
  std::reverse(names.begin(), names.end());
  for (const QString& n : names)
    if (QFileInfo(f + n).isFile()) return f + n;
  return QString();
}

// ---- the swap ----

TZvSiteContentSwap::TZvSiteContentSwap(const QString& siteRoot, const QString& dataDir,
                                       const QString& staging, bool keepVersioning)
    : FRoot(FolderWithSlash(siteRoot)), FData(FolderWithSlash(dataDir)),
      FStaging(FolderWithSlash(staging)), FKeepVersioning(keepVersioning) {
  // A holding folder left by an interrupted restore may hold a site: never reuse it.
  FHold = FolderWithSlash(UniqueFolderName(FRoot + QStringLiteral("_restore_old")));
}

TZvSiteContentSwap::~TZvSiteContentSwap() {
  // An Apply that failed has already rolled back and set FDone. This acts on a swap that was
  // applied but neither committed nor rolled back.
  if (FApplied && !FDone) Rollback();
}

bool TZvSiteContentSwap::MoveAside(const QString& rel) {
  const QString from = FRoot + rel;
  // A missing path is a success, so callers can pass names the site may not have. exists() follows
  // links and is false for a broken one; the link test makes sure that such a link is moved too.
  if (!QFileInfo::exists(from) && !QFileInfo(from).isSymLink()) return true;
  const QString to = FHold + rel;
  if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !RenamePath(from, to)) return false;
  // Recorded only after the rename worked, so Rollback handles just what really lies in the
  // holding folder.
  FAside.append(rel);
  return true;
}

// Merges the staged tree into the site. Where both sides have a real folder it goes one level
// down, so a staged "Design/a.css" replaces that one file and the other files of "Design" stay. In
// any other clash, such as a file meeting a folder, the old entry is moved aside whole before the
// staged one takes its name.
bool TZvSiteContentSwap::MoveIn(const QString& stagedFolder, const QString& rel) {
  for (const QFileInfo& fi : AllEntries(stagedFolder)) {
    const QString r = Join(rel, fi.fileName());
    const QFileInfo target(FRoot + r);
    if (fi.isDir() && !fi.isSymLink() && target.isDir() && !target.isSymLink()) {
      if (!MoveIn(fi.filePath(), r)) return false;
      continue;
    }
    if ((target.exists() || target.isSymLink()) && !MoveAside(r)) return false;
    if (!RenamePath(fi.filePath(), FRoot + r)) return false;
    FMovedIn.append(r);
  }
  return true;
}

QString TZvSiteContentSwap::Apply() {
  FApplied = true;
  if (FKeepVersioning) {
    // These are deleted outright and not recorded, so a rollback does not put them back into the
    // staging folder; the site's own versioning files are not touched here.
    RemovePath(FStaging + QStringLiteral(".git"));
    RemovePath(FStaging + QStringLiteral(".gitignore"));
  }
  bool ok = true;
  const QString dataRel = QDir(FRoot).relativeFilePath(FData);
  // Only the entries of the data folder move, each under its path from the root, such as "Data/x";
  // the folder itself stays. A data folder outside the root gives a path starting with ".." and is
  // left alone, because every move works on paths below the root.
  if (!dataRel.startsWith(QLatin1String("..")) && QFileInfo(FData).isDir())
    for (const QFileInfo& fi : AllEntries(FData))
      if (ok) ok = MoveAside(Join(dataRel == u"." ? QString() : dataRel, fi.fileName()));
  for (const QString& n : SiteFileNamesNewestFirst())
    if (ok) ok = MoveAside(n);
  for (const char* f : {"Preview", "Publish"})
    if (ok) ok = MoveAside(QString::fromLatin1(f));
  if (!FKeepVersioning)
    for (const char* f : {".git", ".gitignore"})
      if (ok) ok = MoveAside(QString::fromLatin1(f));
  // Must follow all the moves aside: the staged content brings its own site file and data, which
  // those steps would otherwise take for old content.
  if (ok) ok = MoveIn(FStaging, QString());
  if (ok) return QString();
  const QString error = QStringLiteral("Cannot replace the files of %1").arg(QDir::toNativeSeparators(FRoot));
  Rollback();
  return error;
}

bool TZvSiteContentSwap::Rollback() {
  if (FDone) return true;
  bool ok = true;
  // The moved-in entries leave first because they occupy names the old ones need. If an entry
  // cannot go back to the staging folder it is deleted, since freeing its place matters more than
  // keeping the staged copy.
  for (qsizetype i = FMovedIn.size() - 1; i >= 0; --i) {
    const QString r = FMovedIn[i];
    const QString back = FStaging + r;
    if (!(QDir().mkpath(QFileInfo(back).absolutePath()) && RenamePath(FRoot + r, back)) && !RemovePath(FRoot + r))
      ok = false;
  }
  for (qsizetype i = FAside.size() - 1; i >= 0; --i) {
    const QString r = FAside[i];
    if (!RenamePath(FHold + r, FRoot + r)) ok = false;
  }
  FMovedIn.clear();
  FAside.clear();
  if (ok) {
    QDir(FHold).removeRecursively();
  } else {
    // The holding folder is kept here because it may contain the only copy of files that could not
    // be moved back.
    AppServices().Log(QStringLiteral("Restore: the former site files stay in %1").arg(QDir::toNativeSeparators(FHold)));
  }
  FDone = true;
  return ok;
}

void TZvSiteContentSwap::Commit() {
  if (FDone) return;
  // Set before the deletions, so the destructor can no longer roll back from a holding folder that
  // is already partly deleted.
  FDone = true;
  DeleteFolderTree(FHold);
  DeleteFolderTree(FStaging);
}
