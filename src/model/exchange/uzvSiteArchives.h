// Whole site folders: packing a site into a site archive (".zva"), unpacking one, and making
// a new site project from the default site template, which is itself a site archive.
#pragma once

#include <QtCore/QString>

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

// True unless the archive's end record says it holds no entry (a file too short to be an
// archive counts as broken; one without an end record or that cannot be read counts as sound).
bool ZvaArchiveLooksValid(const QString& archiveFileName);
