// src/model/exchange: topic and paragraph packages, site archives with the safe swap of a restored
// site, the portable folder, the text exchange with translators and the machine translation of a
// site's texts.
//
// Whole site folders: packing a site into a site archive (".zva"), unpacking one, and making
// a new site project from the default site template, which is itself a site archive.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "sDVZipUnzip.h"

// State of a running restore, shared with the password prompt: the prompts still allowed,
// whether the password was given up, and the comment of the archive being restored.
inline int UnzipPasswordAttempts = 0;
inline bool UnzipPasswordFailed = false;
inline QString UnzipArchiveComment;

// The site-restore password prompt: asks through the application services while attempts are
// left (the archive comment is shown as a note); with none left, or when the user cancels,
// the entry is skipped and the restore reports a wrong password.
void ZvaPasswordRequest(const QString& fileName, QString& newPassword, bool& skipFile);

// What is never packed into a site archive (masks relative to the site folder).
inline constexpr const char* cZvaExclusions =
    "\\Backup;\\Data\\_frame\\_work;\\Design\\*.html;\\Data\\_temp;\\Preview;\\Publish;*.zva";

class TZvSiteArchives {
public:
  // Packs siteDirRoot into archiveFileName. Returns an error text, empty on success.
  static QString BackupSite(const QString& archiveFileName, const QString& archiveComment,
                            const QString& siteDirRoot, const QString& additionalExclFiles,
                            const TZFOverallProgressEvent& onTotalProgress = {},
                            const TZFFileProgressEvent& onItemProgress = {},
                            const QString& password = {});
  // Unpacks the whole archive into siteDirRoot. Returns an error text, empty on success.
  static QString RestoreSite(const QString& archiveFileName, const QString& siteDirRoot,
                             const TZFOverallProgressEvent& onTotalProgress = {},
                             const TZFFileProgressEvent& onItemProgress = {},
                             const TZFPasswordEvent& onPasswordReq = {});
  // Makes a new site titled newSiteName from the default template in newSiteDir, or, when that
  // is empty, in a folder of the sites folder named after the title.
  static void CreateNewSite(const QString& newSiteName, const QString& newSiteDir = {});

  // The folder CreateNewSite makes for a title: SitesDir() + name + "/".
  static QString NewSiteFolderFor(const QString& newSiteName);
  // TemplatesDir() + "themes/defaultV14.zva".
  static QString DefaultSiteTemplate();
};

// The name an archive gets when the one at fullFileName must not be replaced: its file name
// when no such file exists, else the first free "name-0001.ext", "name-0002.ext", ...
QString MakeBackupName(const QString& fullFileName);

// Renames from over an existing file to in one step (same file system); false on failure.
bool RenameReplacing(const QString& from, const QString& to);

// Packs siteDirRoot into archiveFileName through the temporary archive "_temp.zip" beside it:
// the archive of that name is replaced only by a complete new one and stays as it was on any
// failure. Hidden files (the version history) are packed unless additionalExclFiles leaves
// them out. sizeOut receives the size of the new archive. Returns an error text.
QString WriteSiteArchive(const QString& archiveFileName, const QString& archiveComment,
                         const QString& siteDirRoot, const QString& additionalExclFiles,
                         const TZFOverallProgressEvent& onTotalProgress, const QString& password,
                         qint64* sizeOut = nullptr);

// The site file names from the newest ("site14.xml") down to "site.xml".
QStringList SiteFileNamesNewestFirst();
// The first site file of folder, searched from the newest name down; empty when none.
QString FindSiteFileNewestFirst(const QString& folder);
// The first site file of folder from the oldest name up ("site.xml", "site4.xml" ...
// "site13.xml"); empty when none.
QString FindFormerSiteFileOldestFirst(const QString& folder);

// Puts the content unpacked into a staging folder in place of a site's content. Every step
// is a rename inside the site folder: what the restore removes or replaces is first moved
// into a holding folder, so that Rollback brings the old site back exactly, and Commit only
// then deletes it. Removed are the content of the data folder, every site file, "Preview"
// and "Publish", and (unless keepVersioning) ".git" and ".gitignore"; with keepVersioning
// the staged ".git" and ".gitignore" are dropped instead. Everything else of the site that
// the staging folder does not hold stays.
class TZvSiteContentSwap {
public:
  TZvSiteContentSwap(const QString& siteRoot, const QString& dataDir, const QString& staging,
                     bool keepVersioning);
  // Rolls back unless committed.
  ~TZvSiteContentSwap();
  // Moves the old content aside and the staged content in. An error text, empty on success;
  // on failure the old content is already back.
  QString Apply();
  // Brings the old content back (undoing Apply). True when every move back succeeded.
  bool Rollback();
  // Deletes the old content and the staging folder.
  void Commit();
  // The holding folder of the old content (inside the site folder).
  QString HoldingFolder() const { return FHold; }

private:
  bool MoveAside(const QString& rel);
  bool MoveIn(const QString& stagedFolder, const QString& rel);
  QString FRoot, FData, FStaging, FHold;
  bool FKeepVersioning;
  bool FApplied = false, FDone = false;
  QStringList FAside;     // paths relative to the root moved into the holding folder
  QStringList FMovedIn;   // paths relative to the root moved in from the staging folder
};
// True unless the archive's end record says it holds no entry (a file too short to be an
// archive counts as broken; one without an end record or that cannot be read counts as sound).
bool ZvaArchiveLooksValid(const QString& archiveFileName);
