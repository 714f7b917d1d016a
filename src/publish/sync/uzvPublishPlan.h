// What a publication does on the host, decided before anything runs: which files go and how
// each takes its place, which folders are made, which files and folders go away and when, how
// the work is shared between connections. And what the publication remembers of a host
// between runs: how it renames files, and where temporary copies may still lie.
//
// The host never holds fewer good files than before a publication:
// - a file the host holds is moved aside before its new copy takes its name only where renaming
//   that copy is known to work on the host (asked once per host, see TZvHostRenames), and
//   removed only once the copy has its name; where
//   it is not known, a refused rename sends the file again under its own name, and the copy is
//   removed only once the file is in place; a host that refuses every rename gets files under
//   their own names, as before temporary names;
// - a file the host does not hold at all has nothing live to protect: it goes under its own name
//   in one command, and what a transfer of it broken off leaves there is removed (by the run
//   itself where the run is cut short, where the host still answers), or sent again whole by the
//   next run. That the host does not hold it is known only from the host's own answer to a
//   question about that file by name, never from a listing alone: hosts cap the listings of
//   large folders without an error, and some list nothing at all;
// - what is gone locally goes from the host after every file is in place, but what stands in
//   the way of a new file (a file become a folder, a folder become a file) goes first;
// - a folder is made only where the host does not have it yet, and one the host refuses to
//   make ends the run before any file of it is tried.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Beside the manifest in the log folder: the folders that may still hold temporary copies of
// files (of a run that did not end), and how the host renames (see HostRenames).
inline const QString ZvPubPartsName = QStringLiteral("SyncRemote.pubfiles.parts.txt");
inline const QString ZvPubReplaceName = QStringLiteral("SyncRemote.pubfiles.replace.txt");

// How a host lets a file take the place of another.
enum class TZvHostRenames {
  Unknown,     // not asked yet
  RenameOver,  // a copy can be renamed onto the name of an existing file
  DeleteFirst, // a copy can be renamed onto a new name only (common Windows servers, SFTP)
  Refused,     // no rename at all (Pure-FTPd --norename, ProFTPD with RNFR/RNTO denied)
};

// How one file is sent.
enum class TZvSendWay {
  OwnName,     // under its own name (a host refusing renames)
  Rename,      // to its temporary name, then renamed onto its own; where the rename is refused,
               // sent again under its own name, the copy removed once the file is in place
  RemoveFirst, // to its temporary name; the former file moved aside just before the rename and
               // removed after it; where the rename is refused, the former file goes back and
               // the file is sent again under its own name (as where moving aside is refused)
  NewFile,     // under its own name, the host having answered that it holds nothing of that
               // name: where the transfer fails, what it left there is removed
};
// The way of a file on a host: onHost says whether the host holds a file of that name.
TZvSendWay SendWayOf(TZvHostRenames host, bool onHost);

// The memory of how the host of an address (its scheme, login and name) renames, kept in the
// log folder (ZvPubReplaceName): the host's place on the first line, then "rename", "delete"
// or "own-name". Unknown when none is kept for that host.
TZvHostRenames HostRenames(const QString& logFolder, const QString& address);
// Keeps (or, with Unknown, forgets) how the host of the address renames.
void RememberHostRenames(const QString& logFolder, const QString& address, TZvHostRenames renames);

// The memory beside the manifest of the folders that may hold temporary copies of runs that did
// not end (ZvPubPartsName): the place on its first line, then a folder a line ("." for the top
// folder). Without the file (a site published by an earlier version, whose copies were named
// ".in.*.part"), every folder of the last publication to this place may.
QStringList PendingTempFolders(const QString& file, const QString& place, const QString& previousManifest,
                               bool previousOnHost);
void WritePendingTempFolders(const QString& file, const QString& place, const QSet<QString>& folders);

// The place a manifest describes: the address without its password, then the folder.
QString PublishPlaceOf(const QString& address, const QString& remoteFolder);

// What the plan is made from.
struct TZvPlanInput {
  QString Mode;               // "size", "time" or "empty"
  QString Previous;           // the last publication's manifest
  bool PreviousOnHost = true; // it describes this place
  QString Current;            // the new manifest (names and sizes are enough)
  QStringList BlogData;       // folders of the blog's data to send where the host lacks them
  QStringList PendingCopies;  // folders that may hold temporary copies of earlier runs
  TZvHostRenames Renames = TZvHostRenames::Unknown;
  int MaxConnections = 1;
};

// One connection's share of the files, folder by folder.
struct TZvConnectionShare {
  QList<QStringList> Groups; // per folder: the folder ("" the top one), then its files
  QStringList Folders;       // the folders it makes, parents first
  QStringList Listed;        // the folders it lists once its files are sent
};

struct TZvPublishPlan {
  bool Erase = false;
  QStringList Send;                // every file to send, the top folder's last
  QHash<QString, TZvSendWay> Ways; // of each file sent
  QHash<QString, qint64> Sizes;    // of each file of the new manifest
  QStringList RemoveBefore;        // files removed before any is sent (in the way of a new one)
  QStringList FoldersBefore;       // folders removed then, deepest first
  QStringList RemoveAfter;         // files removed once every file is in place
  QStringList FoldersAfter;        // folders removed then, deepest first
  QStringList BlogData;
  bool AskRenames = false;               // the host is asked how it renames (once, by the first connection)
  // Files the last publication did not leave on the host (every file, when it went elsewhere),
  // and whether enough of them go for the run to look first at what the host holds
  // (ListBefore): those the host answers it lacks then go under their own names
  // (TZvSendWay::NewFile, see MarkNewFiles).
  QStringList MaybeNew;
  bool ListBefore = false;
  QList<TZvConnectionShare> Connections; // at least one when anything is sent
  QSet<QString> MayHoldCopies;           // folders that may hold temporary copies during the run
};
TZvPublishPlan PlanPublication(const TZvPlanInput& input);

// What the host holds, as a listing of its whole folder showed it: every path (files, folders,
// links) in lower case (a host may ignore case).
using TZvHostPaths = QSet<QString>;
// The paths of a listing of the whole folder (lftp's "find" of "./": "./<path>", folders with a
// "/" after them).
TZvHostPaths ReadHostPaths(const QString& listing);
// The files of the plan's MaybeNew that a listing of the host's whole folder does not show, and
// that the host is to be asked about by name before they may go under their own names: a
// listing may be short without an error. Hidden ones (a name or folder beginning with ".") are
// left out: they keep their way.
QStringList UnlistedNewFiles(const TZvPublishPlan& plan, const TZvHostPaths& listed);
// Sends under their own names the files of the plan's MaybeNew the host answered, asked about
// each by name, that it does not hold (absent); hidden ones keep their way.
void MarkNewFiles(TZvPublishPlan& plan, const QSet<QString>& absent);

// The path of the temporary copy a file travels under, beside it (ZvTransferTempName).
QString TempPathOf(const QString& rel);
// The path a file the host holds is moved aside to while its copy takes its name, beside it
// (ZvTransferFormerName).
QString FormerPathOf(const QString& rel);
