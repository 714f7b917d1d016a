// Publication transfer: the remote web folder made to mirror the local publish folder, with
// the publication manifest "SyncRemote.pubfiles.txt" that remembers what the last successful
// publication sent.
//
// lftp's "mirror -R" uploads what differs (never with "--delete": nothing on the host is
// removed by the mirror). What the mirror cannot see, the manifest gives: files published
// last time that no longer exist locally are removed by name, and in the mode "size" files
// whose content changed without a change of size are sent by name. No local file is
// touched.
//
// Manifest: one line per file, CR LF after each: the path below the publish folder with "\"
// between folders, "*<size>", the size, "</size><crc32>", the CRC-32 as "$" and eight
// upper-case hexadecimal digits, "</crc32>". Breadth-first, names in order within a folder.
// Nothing below "_iserv\blog\data" is listed (the host's own data there is never removed).
// Written in UTF-8 with a byte-order mark, replaced atomically and only after a successful
// run; read by byte-order mark, else as Windows-1252.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvTransferRun.h"

// The outcome of SyncRemote.
struct TWinSCPSyncStatus {
  bool success = false;
  QString pubfiles; // the remote path of every file sent, each followed by CR LF
  QString log;      // the error messages, each followed by CR LF
};

// The manifest's name in the log folder.
inline const QString ZvPubFilesName = QStringLiteral("SyncRemote.pubfiles.txt");

// Makes remoteFolder (absolute, "/" for the root; empty: the login folder) mirror localFolder
// over the address (see uzvTransferScript.h). Modes: "size" (publish changes: compare by
// size), "time" (publish all: compare by size and time), "empty" (erase: only remove the
// files of the last manifest). resumeThreshold -1: no resuming of broken transfers. The run
// is kept in run so that the caller can stop it; a stopped, failed or unstarted run leaves
// the manifest as it was. Lines go to onLine with the local folder cut out; the log copies
// "SyncRemote.ftplog.live.txt" and "SyncRemote.ftplog.txt" go into logFolder, next to the
// manifest. hostKey: the site's pinned keys.
TWinSCPSyncStatus SyncRemote(TZvTransferRun& run, const QString& address, const QString& localFolder,
                             const QString& remoteFolder, const QString& logFolder, const QString& mode,
                             const TZvTransferLineHandler& onLine, int resumeThreshold, const QString& hostKey = {});

// The manifest's side cache in the log folder: the size, modification time and CRC-32 of
// every listed file, so that the next listing reads only files whose size or time changed.
inline const QString ZvPubTimesName = QStringLiteral("SyncRemote.pubfiles.times.txt");

// The manifest of a folder. Throws EDVFileError when a file cannot be read. With a times
// file, a file whose size and modification time are those the cache holds keeps its cached
// CRC-32 unread; the cache is then rewritten for the folder as listed (a failed write only
// costs the next listing its speed).
QString ListPubFiles(const QString& localFolder, const QString& timesFile = {});

// What differs between the previous manifest and the new one, paths with "/":
struct TZvPubFilesChanges {
  QStringList Removed; // published before, absent now (names compared without case)
  QStringList Changed; // mode "size" only: same size, other CRC-32, as the new manifest spells them
};
// Names that could reach outside the published folder ("..", absolute) are left out and logged.
TZvPubFilesChanges ComparePubFiles(const QString& previous, const QString& current, const QString& mode);
