// Publication transfer: the remote web folder made to mirror the local publish folder, with
// the publication manifest "SyncRemote.pubfiles.txt" that remembers what the last successful
// publication sent.
//
// What is sent is decided by content, from the manifest, never by the sizes and times the
// host shows: "Publish changes" (mode "size") sends the files that are new or whose size or
// CRC-32 differs from the last successful publication to the same place; "Publish full
// website" (mode "time") sends every file. Each file is sent whole to a temporary name
// (ZvTransferTempName) and renamed once complete; nothing is ever appended to a file on the
// host. A host that refuses to rename a file over an existing one (RFC 959 leaves it to the
// server) has the old file removed just before the rename, and is remembered as such; one that
// refuses both fails the file. Temporary copies never stay: those of a file that failed are
// removed at once, those the host still holds at the end (of this or an earlier run) are
// removed before the run ends, failed or not; after a run stopped or ended as stalled (the
// host no longer answering) they are left to the next publication, which knows their
// folders (ZvPubPartsName). Files published last
// time that no longer exist locally are removed, with the folders that held only them. After
// the transfer the host's listing of every file sent is read back: a file that is missing or
// has another size than the local one fails the publication. No local file is touched.
//
// The host's own files are left alone, among them everything below "_iserv/blog/data" (the
// visitors' comments): the files the local folder holds there are sent only where the host
// has none of that name.
//
// Manifest: one line per file, CR LF after each: the path below the publish folder with "\"
// between folders, "*<size>", the size, "</size><crc32>", the CRC-32 as "$" and eight
// upper-case hexadecimal digits, "</crc32>". Breadth-first, names in order within a folder.
// Nothing below "_iserv\blog\data" is listed. Written in UTF-8 with a byte-order mark,
// replaced atomically and only after a successful run; read by byte-order mark, else as
// Windows-1252. Beside it, "SyncRemote.pubfiles.host.txt" names the place the manifest
// describes (scheme, login, host and remote folder; no password): a manifest of another
// place, or one without that file, does not count for deciding what changed.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvTransferRun.h"

// The outcome of SyncRemote.
struct TZvTransferStatus {
  bool success = false;
  QString pubfiles; // the remote path of every file sent and found on the host, each followed by CR LF
  QString log;      // the error messages, each followed by CR LF
};

// The manifest's name in the log folder.
inline const QString ZvPubFilesName = QStringLiteral("SyncRemote.pubfiles.txt");
// The name of the place the manifest describes, beside it.
inline const QString ZvPubHostName = QStringLiteral("SyncRemote.pubfiles.host.txt");

// Makes remoteFolder (absolute, "/" for the root; empty: the login folder) mirror localFolder
// over the address (see uzvTransferScript.h). Modes: "size" (publish changes), "time"
// (publish all), "empty" (erase: only remove the files of the last manifest). No transfer is
// ever resumed, whatever resumeThreshold says (kept for the callers; a broken transfer always
// starts again whole). The run is kept in run so that the caller can stop it; a stopped,
// failed or unstarted run leaves the manifest as it was. Lines go to onLine with the local
// folder cut out; the log copies "SyncRemote.ftplog.live.txt" and "SyncRemote.ftplog.txt" go
// into logFolder, next to the manifest. hostKey: the site's pinned keys.
TZvTransferStatus SyncRemote(TZvTransferRun& run, const QString& address, const QString& localFolder,
                             const QString& remoteFolder, const QString& logFolder, const QString& mode,
                             const TZvTransferLineHandler& onLine, int resumeThreshold, const QString& hostKey = {});

// Beside the manifest: the folders that may still hold temporary copies of files (of a run
// that did not end; removed at the next publication), and how the host of the place replaces
// a file (written once a host refused to rename a file over another: such a host has the file
// removed first).
inline const QString ZvPubPartsName = QStringLiteral("SyncRemote.pubfiles.parts.txt");
inline const QString ZvPubReplaceName = QStringLiteral("SyncRemote.pubfiles.replace.txt");

// The manifest's side cache in the log folder: the size, modification time and CRC-32 of
// every listed file, so that the next listing reads only files whose size or time changed.
inline const QString ZvPubTimesName = QStringLiteral("SyncRemote.pubfiles.times.txt");

// The manifest of a folder. Throws EDVFileError when a file cannot be read. With a times
// file, a file whose size and modification time are those the cache holds keeps its cached
// CRC-32 unread; the cache is then rewritten for the folder as listed (a failed write only
// costs the next listing its speed).
QString ListPubFiles(const QString& localFolder, const QString& timesFile = {});

// What a run does, from the previous manifest and the new one; paths with "/":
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

// Whether the host of the address (its scheme, login and name) is known, from a publication
// whose memory is in logFolder, to refuse renaming a file over another.
bool HostReplacesByDeleteFirst(const QString& logFolder, const QString& address);

// How many connections send files side by side for an address's scheme. Each is a transfer
// tool of its own (one tool's connections share its one loop), started once the removals are
// done, and lists the folders of its own files when they are sent.
int TransferConnections(const QString& address);
