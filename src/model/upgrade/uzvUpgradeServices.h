// Upgrades of files and folders that older versions kept beside the site document: the old
// user and polls files, obsolete folders, and the site's own fonts.
#pragma once

#include <QtCore/QString>

class TZvSite;

// Every "," written "{COMSEP}", then every "=" written "{EQUSEP}".
QString EscapeUserValue(const QString& text);
// The old "webusers.ini" of the data folder turned into "useraccounts.ini"; the old file is
// deleted in every case. Throws EDVFileError when the new file cannot be written.
void ZvImportWebUsers(TZvSite& site);
// The old "_iserv/polls.xml" of the data folder read into site.iserv.polls, then deleted.
void ZvImportOldPolls(TZvSite& site);
// The old captcha folder of the data folder deleted; true when there was one.
bool ZvRemoveOldCaptchaFolder(TZvSite& site);
// The captcha folder of an output folder: output folder + "_scripts/captcha/".
QString ZvCaptchaFolder(const QString& outputDir);
// An older version's captcha folder of the data folder is replaced by the pictures of the
// output folder's captcha folder (built through the registered captcha builder).
void ZvImportOldCaptcha(TZvSite& site);
// When the site's forms use a captcha and the design folder has no captcha folder yet, the
// folder is made and filled. An existing folder keeps its pictures.
void ZvCreateDesignCaptcha(TZvSite& site);
// The pictures of the output folder's captcha folder built anew when the site uses its own
// captcha (captcha on, neither reCAPTCHA nor Turnstile).
void ZvRebuildOwnCaptcha(TZvSite& site);
// Service data copied to the design folder, the contacts file moved into the data folder,
// obsolete folders and files removed. Throws EDVFileError when a copy fails.
void ZvCleanOldFiles(TZvSite& site);
// The folder that receives the fonts and pictures that sites bring for the program's
// templates: a per-user folder, never the program's own (read-only) templates.
QString ZvSiteFontsOverlayDir();
QString ZvSiteShopPicturesOverlayDir();
// Copies the font files (by extension) of the site's "_fonts" folder into the per-user font
// folder. Only files of the folder itself; a file already there is never replaced.
void ZvCopySiteFonts(TZvSite& site);
// Copies only the picture and font files (by extension, no sub-folders) of source into dest,
// never over an existing file. Returns the number of files copied.
int ZvCopyAssetFiles(const QString& source, const QString& dest);

// The program's interface-message files ("LCSiteMessages-*.txt" of the locale folder) of
// older versions brought to the current counter form: the first "%%max%%" and every "%n"
// become "{N}". A file already in that form is not written again; one that cannot be
// written (an installed program's folder is read-only) is logged and left as it is.
void ZvUpgradeInterfaceMessageFiles();
