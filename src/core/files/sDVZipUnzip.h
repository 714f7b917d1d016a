// ZIP archives: site archives (".zva"), topic, group and paragraph packages (".zvt", ".zvp"),
// theme and template packages and single-file archives.
//
// Every operation opens its archive, works and closes it again on the calling thread. Errors
// come back as a message text (empty on success); only GetZipComment throws.
//
// Masks follow Windows wildcards ("*", "?", case ignored, "*.*" also takes names without a
// dot). A mask without a folder part applies to file names in every sub-folder; a mask with
// a folder part ("Data\_frame\*.*", "\Design\*.html") is anchored at the base folder.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <stdexcept>

// Overall progress of one operation, in percent (0 to 100). Setting cancel stops the work.
using TZFOverallProgressEvent = std::function<void(double percent, bool& cancel)>;
// Progress inside one file (its name as stored in the archive), in percent.
using TZFFileProgressEvent =
    std::function<void(const QString& fileName, double percent, bool& cancel)>;
// Asked when an encrypted entry needs a password the archive has not been given yet or the
// last one given was wrong: put a password into newPassword, or set skipFile to leave the
// entry out. Leaving both untouched ends the extraction with an error.
using TZFPasswordEvent =
    std::function<void(const QString& fileName, QString& newPassword, bool& skipFile)>;

// The error GetZipComment raises when a file cannot be read as an archive.
class EZFException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What ZipFolder answers when the disk filled up while the archive was written.
inline constexpr const char* cZipDiskFull = "DISK_FULL";

// Creates archiveFile anew holding one file under its bare name.
QString ZipOneFile(const QString& archiveFile, const QString& fileName);

// Creates archiveFile anew with the files of baseFolder and its sub-folders that match one
// of fileMasks (";"-separated); hidden files and folders are left out. For ".zvp" and ".zvt"
// archives exclusionsOrComment is the archive comment and nothing is excluded; for any
// other archive it holds ";"-separated exclusion masks and comment is the comment (when not
// empty). An empty password writes no encryption. Returns "DISK_FULL" when the disk filled.
// includeHidden also packs hidden files and folders (a site's ".git" and ".gitignore").
// Names are stored as UTF-8 with the Unicode flag; with unicodeFlag false they are stored in
// the Windows code page without the flag, as readers of the theme packages expect (a name
// outside that code page keeps UTF-8 and the flag).
QString ZipFolder(const QString& archiveFile, const QString& baseFolder, const QString& fileMasks,
                  const QString& exclusionsOrComment,
                  const TZFOverallProgressEvent& onOverallProgress = {},
                  const TZFFileProgressEvent& onFileProgress = {}, const QString& password = {},
                  const QString& comment = {}, bool includeHidden = false, bool unicodeFlag = true);

// Extracts the entries matching fileMask into destFolder with their paths, replacing files.
// Entries whose names would land outside destFolder (".." parts, absolute paths, drive and
// resource prefixes such as "C:" and ":", names that joined below the folder's canonical path
// leave it), names too long for the file system and entries stored as symbolic links are
// refused before anything is written, the message naming the archive and the entries. A
// password given by onPassword is tried as UTF-8, then as Windows-1252 bytes. The first failure ends the extraction;
// files written before it stay.
QString UnzipArchive(const QString& archiveFile, const QString& destFolder,
                     const TZFOverallProgressEvent& onOverallProgress = {},
                     const TZFFileProgressEvent& onFileProgress = {},
                     const QString& fileMask = QStringLiteral("*.*"),
                     const TZFPasswordEvent& onPassword = {});

// The archive's comment, empty when it has none. Throws EZFException when the file cannot be
// opened as an archive.
QString GetZipComment(const QString& archiveFile);
