// src/core/files: files and folders, the write journal of a whole-site build with its writer
// thread, settings (INI) files, wildcards, ZIP archives.
//
// Files and folders: special folders, name checks and clean-up, deletion, copying and
// mirroring with masks, listing, sizes, and whole text files in their encodings.
//
// Paths use "/"; folder results end with "/". Masks are Windows wildcards (sDVWildcard.h).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <functional>
#include <stdexcept>

// A file operation that cannot go on (a file that cannot be read or copied, a folder that
// cannot be made). Raised only where the caller is meant to handle it.
class EDVFileError : public std::runtime_error {
public:
  explicit EDVFileError(const QString& message)
      : std::runtime_error(message.toStdString()), FMessage(message) {}
  const QString& Message() const { return FMessage; }

private:
  QString FMessage;
};

// ---- special folders -------------------------------------------------------------------

// Shell folder numbers understood by GetSpecialFolder.
enum : int {
  CSIDL_DESKTOP = 0x0000,
  CSIDL_PERSONAL = 0x0005, // documents
  CSIDL_MYMUSIC = 0x000d,
  CSIDL_MYVIDEO = 0x000e,
  CSIDL_DESKTOPDIRECTORY = 0x0010,
  CSIDL_FONTS = 0x0014,
  CSIDL_APPDATA = 0x001a,
  CSIDL_LOCAL_APPDATA = 0x001c,
  CSIDL_COMMON_APPDATA = 0x0023,
  CSIDL_MYPICTURES = 0x0027,
};

// The folder with a trailing "/"; empty when unknown or not found.
QString GetSpecialFolder(int csidl);
// The all-users application data folder (the per-user generic data folder here).
QString GetCommonAppDataFolder();
// The folder of the system's programs.
QString GetSystemFolder();
// A temporary file name in folder: prefix (first three characters) + hexadecimal number +
// ".tmp". With unique 0 a free name is picked and the empty file created. Empty on failure.
QString CreateTempFile(const QString& folder, const QString& prefix, uint unique);

// ---- names -----------------------------------------------------------------------------

// True when name holds none of \ / : * ? " < > | (nor NUL) and is not "." or ".."; with
// nonBlank it must also hold more than blanks.
bool IsValidFileName(const QString& name, bool nonBlank);
// The name without \ / : * ? " < > | (and NUL), each space replaced by spaceReplacement.
// When a character was removed and warning is not empty, the warning is shown first.
// A result that would name the folder itself or its parent ("." or "..") is refused: empty.
QString CleanFileName(const QString& name, const QString& warning,
                      const QString& spaceReplacement);
// path itself when no such folder exists, else the first free path + "-2", "-3", ...
QString UniqueFolderName(const QString& path);
// The folder with "/" separators and one "/" at its end ("/" for an empty folder).
QString FolderWithSlash(const QString& folder);
// The name of the folder holding the file ("b" for "/a/b/c.txt").
QString ParentFolderName(const QString& filePath);
// The text of a file name from its last "." on ("" without a dot), and the name with that
// text replaced by ext (appended when there is none). Folders in the name are not looked at.
QString NameExtension(const QString& name);
QString ChangeNameExtension(const QString& name, const QString& ext);
// True when the file is missing or cannot be opened for writing.
bool IsFileLocked(const QString& filePath);

// ---- deleting --------------------------------------------------------------------------

// False when the file does not exist or cannot be deleted.
bool DeleteFileIfExists(const QString& fileName);
// Deletes the folder with its content; false when it does not exist or anything stays.
bool DeleteFolderTree(const QString& folder);
// Deletes everything inside the folder; false when the folder does not exist.
bool ClearFolder(const QString& folder);
// Deletes the entries of pathMask's folder that match its mask; folders (with their content)
// only with subFolders. exceptions: ";"-separated file names kept (case-sensitive).
// Returns false when something matching could not be deleted.
bool DeleteFiles(const QString& pathMask, bool subFolders, const QString& exceptions = {});
// Makes every file of the folder tree writable for its owner; skipped names a folder directly
// in folder that is left as it is (not even walked).
void ClearReadOnlyFlags(const QString& folder, const QString& skipped = QString());

// ---- copying (copies keep the source's modification time) -------------------------------

// Copies one file over dest, replacing it atomically (a failed copy leaves dest as it was;
// a link at dest is replaced, never written through). An error text, empty on success.
QString CopyFileReplacing(const QString& source, const QString& dest);
// Copies when the destination is missing (unless onlyExisting; the destination folder is
// made first with createFolder) or older than the source. True only when a copy was made.
bool CopyFileIfNewer(const QString& source, const QString& dest, bool onlyExisting,
                     bool createFolder);
// Copies the files of source matching mask into dest (made when missing) and, unless
// filesOnly, the whole sub-folders whose names match mask. Throws EDVFileError when dest
// cannot be made or a file cannot be copied; a missing source is only logged.
void CopyFindFiles(const QString& source, const QString& mask, const QString& dest,
                   bool filesOnly);
// Copies the files of source (not its sub-folders) into dest, made when missing. False when
// source does not exist or a copy failed (the copy stops there).
bool CopyFolderFiles(const QString& source, const QString& dest);
// Brings dest up to date with source: copies files whose size or time differ, recursively;
// with deleteExtra also deletes what source does not have. Keeps the window responsive.
// False when something could not be copied or deleted. isCurrent, when given, may keep a
// target whose size or time differ (a file made from the source that is still up to date).
// skip, when given, leaves out the source entries (files or folders, by path) it is true for:
// they are not copied and, with deleteExtra, go from dest as what source lacks does.
// linkFiles: a file is given a hard link to the source's (put in place by rename) instead of a
// copy where the file system allows; only for sources that their writers replace, never write
// in place.
bool MirrorFolder(const QString& source, const QString& dest, bool deleteExtra,
                  const std::function<bool(const QFileInfo& source, const QFileInfo& target)>& isCurrent = {},
                  const std::function<bool(const QString& sourcePath)>& skip = {}, bool linkFiles = false);

// ---- listing and sizes ---------------------------------------------------------------------

// Attribute flags of ListFiles (the Windows values). Folders are listed only with
// faDirectory; files always.
enum : int {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faSysFile = 0x04,
  faDirectory = 0x10,
  faArchive = 0x20,
  faAnyFile = 0x1FF,
};

// Entries of pathMask's folder matching its mask, names beginning with "." left out, sorted
// by name without letter case; added to list when given (with the folder in front with
// withPath), the list emptied first with clearFirst. Returns the count.
int ListFiles(const QString& pathMask, QStringList* list, int attributes, bool clearFirst,
              bool foldersOnly, bool withPath);
// Full paths of the files (or, with foldersOnly, of the folders) matching the mask in the
// folder and, recursively, in its sub-folders whose names match it. Returns the number of
// entries met in the top folder.
int ListFilesRecursive(const QString& pathMask, QStringList& list, bool clearFirst,
                       bool foldersOnly);

// Size in bytes; 0 when missing.
qint64 FileSizeOf(const QString& fileName);
// Total size of the files of the folder tree; 0 when missing.
qint64 GetFolderSize(const QString& folder);
// True when the folder tree holds no file bytes (or does not exist).
bool IsFolderEmpty(const QString& folder);
// "999 bytes", "1.0 KB", "1.00 MB", "1.00 GB" with the caller's unit words and the locale's
// decimal separator.
QString FormatByteSize(qint64 size, const QString& bytesWord, const QString& kbWord,
                       const QString& mbWord, const QString& gbWord);
// Last modification time (local); invalid when the file does not exist.
QDateTime GetFileDateTime(const QString& fileName);

// ---- text files ----------------------------------------------------------------------------

// None: when reading, the encoding of the byte-order mark, else Windows-1252; when writing,
// Windows-1252.
enum class TDVEncoding { None, Ansi, UTF8, UTF16LE, UTF16BE };

// The file's text with every line break as CR LF and no break after the last line; empty when
// the file does not exist. Throws EDVFileError when it exists but cannot be read.
QString LoadTextFile(const QString& fileName, TDVEncoding encoding);
QString LoadTextFileAuto(const QString& fileName);
// What tells one version of a file from another without reading it: a file replaced (the
// program writes by rename) has another inode, one written in place another size or time.
struct TDVFileStamp {
  bool Exists = false;
  qint64 Size = 0, Inode = 0, MTimeNs = 0;
  bool operator==(const TDVFileStamp&) const = default;
};
TDVFileStamp FileStampOf(const QString& fileName);
// The lines of a UTF-8 text file; none when it is missing or cannot be read (not reported).
QStringList LoadUtf8Lines(const QString& fileName);
// The two steps of LoadTextFile: the file's bytes (empty when it does not exist; throws
// EDVFileError as LoadTextFile does), and the text that LoadTextFile gives for them. With
// wellFormedUtf8 given, it tells whether the bytes are well-formed UTF-8, checked as they
// are read.
QByteArray LoadFileBytes(const QString& fileName, bool* wellFormedUtf8 = nullptr);
QString DecodeTextFile(QByteArray bytes, TDVEncoding encoding);
// True when LoadTextFile reads the bytes in the encoding as UTF-8 (a UTF-8 byte-order mark
// with None); IsWellFormedUtf8File also wants them well-formed, so that a reader working on
// the bytes themselves gets exactly the characters DecodeTextFile would give.
bool IsUtf8File(QByteArrayView bytes, TDVEncoding encoding);
bool IsWellFormedUtf8File(QByteArrayView bytes, TDVEncoding encoding);
// The text of a piece of such a file as DecodeTextFile gives it: every line break as CR
// LF. Unlike a whole file, a leading U+FEFF is kept and a break at the end too.
QString Utf8FileText(QByteArrayView bytes);

// Writes the text, replacing the file atomically. With processScript the text is minified
// first (debug blocks removed) and the names of nameMap ("name=value" lines) replaced.
// With bom the encoding's byte-order mark goes first (UTF-8, UTF-16). Characters the
// encoding lacks become "?". False when the file could not be written (it then stays as it
// was).
bool SaveTextFile(const QString& fileName, const QString& text, TDVEncoding encoding,
                  bool bom, bool processScript = false, const QString& nameMap = {});
bool SaveTextFileAnsi(const QString& fileName, const QString& text);
bool SaveTextFileUTF8(const QString& fileName, const QString& text, bool bom);
// Writes a generated page as UTF-8 without byte-order mark, as SaveTextFileUTF8 does. Inside
// a write journal that writes in the background (sDVWriteJournal.h) the page is queued and
// true returned: the journal's Flush tells a failed write.
bool SavePageFile(const QString& fileName, const QString& text);
