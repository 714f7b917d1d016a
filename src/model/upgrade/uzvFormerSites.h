// Sites of former major versions: recognising them by their site file name, copying one
// into a new folder for import, giving its site file the current name, and re-encoding the
// files of the first three versions, which declare ISO-8859-1 but hold the code page of the
// site's locale.
//
// The user's former site is never changed by an import: it is copied first, and only the
// copy is renamed and re-encoded (every write atomic). Failures are reported to the user
// through the application services.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The site file names of the versions 1 to 13 in version order ("site.xml" three times).
const QStringList& FormerSiteFileNames();
// True when the file name does not end with "site14.xml" (letter case as written).
bool IsFormerSiteFile(const QString& siteFile);
// True when it ends with one of "site5.xml" to "site13.xml".
bool IsRecentFormerSiteFile(const QString& siteFile);
// The version of the first former name found in the file's name (1 for "site.xml", which
// stands for the versions 1 to 3), 0 when none is.
int FormerSiteVersion(const QString& siteFile);
// The site file under its current name: the former name in the file name replaced by
// "site14.xml" (letter case of the former name ignored). Empty when no former name occurs.
QString CurrentSiteFileNameOf(const QString& siteFile);
// The title of a former site (site.general.title), read from the file as text (byte-order
// mark, else Windows-1252); empty when missing or unreadable.
QString ReadFormerSiteTitle(const QString& siteFile);

// The message of a failed copy or conversion (translated).
QString FormerSiteCopyErrorText();

// Copies the sub-folder sub (with "/" separators, such as "Design/_media") of from into to
// with its whole tree. A missing source is no failure. On failure the user is told (naming
// the folder), the folder to is deleted with its content and the result is false.
bool CopySiteSubfolder(const QString& sub, const QString& from, const QString& to);

// Copies a former site's folder from into the new folder to (which must not exist): its
// data folder, its top-level files and, for versions 5 to 13, its media and the data of its
// server-side services; the saved themes of versions 1 to 4 are left out. On any failure the
// user is told, nothing is left of to, and the result is false; from is only read.
bool CopyFormerSiteFolder(const QString& siteFile, const QString& from, const QString& to);

// Re-encodes one file from the code page to UTF-8 with a byte-order mark, declaring
// encoding="UTF-8" instead of encoding="ISO-8859-1". The file is replaced atomically; false
// when it cannot be read, decoded or written (it then stays as it was).
bool ConvertOldFileEncoding(const QString& fileName, int codePage);
// Re-encodes the site file of a version 1 to 3 site and the "topic.xml" files of the
// sub-folders of its data folder from the code page of the locale stored in <lcid>. English
// and French sites (1033, 1036) are read as Windows-1252, like a site without a locale's
// own code page. A site without <lcid> is left as it is. False when a file could not be
// converted.
bool ConvertOldSiteEncoding(const QString& siteFile);

// Gives a former site file, in its own folder, the current name and converts the files of
// the first three versions. Returns the new file name; empty after telling the user when the
// file could not be renamed (it then keeps its name).
QString RenameFormerSiteFile(const QString& siteFile);
