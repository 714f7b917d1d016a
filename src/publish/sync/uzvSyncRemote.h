// Publication transfer: the remote web folder made to mirror the local publish folder, with
// the publication manifest "SyncRemote.pubfiles.txt" that remembers what the last successful
// publication sent (uzvPubManifest.h).
//
// What is sent is decided by content, from the manifest, never by the sizes and times the
// host shows: "Publish changes" (mode "size") sends the files that are new or whose size or
// CRC-32 differs from the last successful publication to the same place; "Publish full
// website" (mode "time") sends every file. How each file takes its place, which folders are
// made and when what is gone locally leaves the host is the plan's (uzvPublishPlan.h); its
// commands are uzvPublishScript.h's; uzvPublishRun.h runs them and reads what they gave. Nothing is
// ever appended to a file on the host, and no file the host holds is removed before its new
// copy is sure to take its place: the host never holds fewer good files than before.
//
// Temporary copies never stay: those of a file that failed are removed by the end of the run,
// failed or not, as are those of earlier runs; after a run stopped or ended as stalled (the
// host no longer answering) they are left to the next publication, which knows their folders
// (ZvPubPartsName). After the transfer the host shows every file sent (the listing of its
// folder, or, for a few files in a folder of many, the file asked about by name: its size over
// FTP, the file handed back over SFTP): a file that is missing or has another size than the
// local one fails the publication. No local file is touched.
//
// A run whose host stops accepting connections or answering ends within the stall bound
// (TransferStallSeconds) and says how many of the files were sent and which were not; a folder
// the host refuses to make ends the run before any of its files is tried.
//
// The host's own files are left alone, among them everything below "_iserv/blog/data" (the
// visitors' comments): the files the local folder holds there are sent only where the host
// has none of that name.
//
// Beside the manifest, "SyncRemote.pubfiles.host.txt" names the place the manifest describes
// (scheme, login, host and remote folder; no password): a manifest of another place, or one
// without that file, does not count for deciding what changed.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvPubManifest.h"
#include "uzvPublishPlan.h"
#include "uzvTransferRun.h"

// The outcome of SyncRemote.
struct TZvTransferStatus {
  bool success = false;
  QString pubfiles; // the remote path of every file sent and found on the host, each followed by CR LF
  QString log;      // the error messages, each followed by CR LF
  // The new files a run cut short left cut on the host and could not remove (see uzvPublishRun.h).
  QStringList cutLeft;
};

// The manifest's name in the log folder.
inline const QString ZvPubFilesName = QStringLiteral("SyncRemote.pubfiles.txt");
// The name of the place the manifest describes, beside it.
inline const QString ZvPubHostName = QStringLiteral("SyncRemote.pubfiles.host.txt");

// Makes remoteFolder (absolute, "/" for the root; empty: the login folder) mirror localFolder
// over the address (see uzvTransferScript.h). Modes: "size" (publish changes), "time"
// (publish all), "empty" (erase: only remove the files of the last manifest). No transfer is
// ever resumed: a broken transfer always starts again whole. The run is kept in run so that
// the caller can stop it; a stopped, failed or unstarted run leaves the manifest as it was.
// Lines go to onLine with the local folder cut out; the log copies "SyncRemote.ftplog.live.txt"
// and "SyncRemote.ftplog.txt" go into logFolder, next to the manifest. hostKey: the site's
// pinned keys.
TZvTransferStatus SyncRemote(TZvTransferRun& run, const QString& address, const QString& localFolder,
                             const QString& remoteFolder, const QString& logFolder, const QString& mode,
                             const TZvTransferLineHandler& onLine, const QString& hostKey = {});

// How many connections send files side by side for an address's scheme. Each is a transfer
// tool of its own (one tool's connections share its one loop), and lists the folders of its
// own files when they are sent.
int TransferConnections(const QString& address);
