// The publication manifest "SyncRemote.pubfiles.txt": what the last successful publication
// sent, and what a new one changes.
//
// One line per file, CR LF after each: the path below the publish folder with "\" between
// folders, "*<size>", the size, "</size><crc32>", the CRC-32 as "$" and eight upper-case
// hexadecimal digits, "</crc32>". Breadth-first, names in order within a folder. Nothing below
// "_iserv\blog\data" is listed. Written in UTF-8 with a byte-order mark, replaced atomically
// and only after a successful run; read by byte-order mark, else as Windows-1252.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The manifest's side cache in the log folder: the size, modification time and CRC-32 of
// every listed file, so that the next listing reads only files whose size or time changed.
inline const QString ZvPubTimesName = QStringLiteral("SyncRemote.pubfiles.times.txt");

// The manifest of a folder. Throws EDVFileError when a file cannot be read. With a times
// file, a file whose size and modification time are those the cache holds keeps its cached
// CRC-32 unread; the cache is then rewritten for the folder as listed (a failed write only
// costs the next listing its speed).
QString ListPubFiles(const QString& localFolder, const QString& timesFile = {});

// What a run changes, from the previous manifest and the new one; paths with "/":
struct TZvPubFilesChanges {
  QStringList Removed;        // files published before, absent now (names compared without case)
  QStringList RemovedFolders; // folders that held only such files, deepest first
  QStringList Send;           // files to send, as the new manifest spells them, in its order
};
// Mode "size": the files whose name (exact case), size or CRC-32 is not in the previous
// manifest; with previousOnHost false (the previous manifest describes another place) every
// file. Mode "time": every file. Mode "empty": none. Names that could reach outside the
// published folder ("..", absolute) are left out and logged.
TZvPubFilesChanges ComparePubFiles(const QString& previous, const QString& current, const QString& mode,
                                   bool previousOnHost = true);

// The pieces the publication's plan and run share.
namespace zvsync {

// A folder with a trailing "/" (an empty one stays empty).
QString WithSlash(QString folder);
// The folder part of a "/" path, empty for a file of the top folder.
QString FolderOf(const QString& path);
// A path below the published folder: relative, without "." or ".." parts.
bool IsInsidePath(const QString& path);

// One line of a manifest.
struct TEntry {
  QString Name;  // as written, with "\"
  QString Path;  // with "/"
  QString Value; // "<size>...</crc32>"
  qint64 Size = -1;
};
QList<TEntry> ParseManifest(const QString& text);
// ComparePubFiles of manifests already read.
TZvPubFilesChanges CompareEntries(const QList<TEntry>& previous, const QList<TEntry>& current, const QString& mode,
                                  bool previousOnHost);

// A file of the publish folder as the manifest lists it, before its CRC-32 is known.
struct TLocalFile {
  QString Rel; // with "/"
  qint64 Size = 0, Time = 0;
};
// The files of the manifest, in its order, read from the folder's listing alone (root with a
// trailing "/").
QList<TLocalFile> ListLocalFiles(const QString& root);
// One manifest line of a file.
QString ManifestLine(const QString& rel, qint64 size, const QString& crc);
// The manifest of the files of root, the CRC-32 of each from the times file where its size
// and time are those cached; rewrites the times file. Throws EDVFileError.
QString ManifestOf(const QString& root, const QList<TLocalFile>& files, const QString& timesFile);

// The folders below the local one (with a trailing "/") that hold the blog's data
// ("_iserv/blog/data" in any letter case) with at least one file, relative "/" paths.
QStringList BlogDataFolders(const QString& local);

} // namespace zvsync
