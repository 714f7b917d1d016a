// The staged output of a whole-site build. The build writes into a staging folder beside the
// output folder that starts as a hard-link copy of it (plain copies where links cannot be
// made). Writers there never write through a link: they replace files by rename, so the
// previous output stays as it was until the build is committed. Committing puts back the
// previous file for every file whose new bytes are the same (same inode, same time), then
// swaps the staging folder in by rename; the previous tree is deleted or, when it differs in
// few files, kept aside so that the next build's staging folder costs only those files.
// Discarding deletes the staging folder.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "sDVFolderEntries.h"
#include "sDVNameTable.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TZvStagedOutput {
public:
  // The entries directly in the staging folder at Begin, found by name (as the file system
  // holds it): the output's listing, and of each entry whether it is a file or link there,
  // with its inode.
  struct TTopFiles {
    std::vector<QByteArray> Names;
    std::vector<quint64> Inodes;
    std::vector<char> Present;
    TDVNameTable Index;
    // The inodes of the listing's files, sorted, and its folders.
    std::vector<quint64> Before;
    std::vector<QByteArray> Folders;
    // Takes a listing's names (entries keeps the rest) and files them by name.
    void Take(std::vector<TDVFolderEntry>& entries);
    void Note(size_t index, quint64 inode) { Present[index] = 1, Inodes[index] = inode; }
    // The place of a file or link there; -1 when there is none of that name.
    qint64 Find(QByteArrayView name) const {
      const qint64 at = Index.Find(name);
      return at >= 0 && Present[size_t(at)] ? at : -1;
    }
  };

  TZvStagedOutput() = default;
  // Discards an uncommitted staging folder.
  ~TZvStagedOutput();
  TZvStagedOutput(const TZvStagedOutput&) = delete;
  TZvStagedOutput& operator=(const TZvStagedOutput&) = delete;

  // Makes the staging folder for output (which need not exist yet): a left-over staging
  // folder of an earlier run is deleted first. False (with error) when it cannot be made.
  // spare: where the commit sets the previous output aside when the new one differs from it
  // in few files (on the output's file system, in a folder that backups leave out); the next
  // Begin with the same spare makes its staging folder from that tree, putting right only the
  // entries that differ from the output, instead of linking every file again.
  bool Begin(const QString& output, QString* error = nullptr, const QString& spare = QString());
  // The staging folder with a trailing "/"; empty before Begin.
  const QString& StagingFolder() const { return FStaging; }
  const QString& OutputFolder() const { return FOutput; }
  // True when the file at relPath in the staging folder is still the previous output's file
  // (a link to it, never replaced during the build).
  bool IsUnchanged(const QString& relPath) const;
  // What the previous output holds at relPath: no file (nothing, a link or a folder), the file
  // the staging folder still holds (IsUnchanged), or a file the staging folder holds no more.
  enum class TPrevious { None, Unchanged, Replaced };
  TPrevious PreviousFile(const QString& relPath) const;
  // Puts the previous output's file at relPath back in the staging folder in the place of the
  // file written there (by rename; the previous file keeps its bytes and time). False when
  // the previous output has no such file or it cannot be linked.
  bool RestorePrevious(const QString& relPath);
  // The files directly in the staging folder that are still the ones Begin found there (never
  // replaced during the build, links or plain copies alike), by name.
  QStringList UntouchedFiles() const;
  // Whether the staging folder held a file of that name directly in it at Begin (the
  // previous output had it); name as the file system holds it.
  bool HadAtBegin(QByteArrayView name) const;
  bool HadAtBegin(const QString& name) const { return HadAtBegin(QByteArrayView(QFile::encodeName(name))); }
  // Their names, as the file system holds them (QFile::decodeName gives them back).
  QList<QByteArray> FilesAtBegin() const;
  // Notes that the build keeps the file of that name it had at Begin (safe on several threads
  // at once); the names of those not claimed.
  void ClaimAtBegin(QByteArrayView name);
  QList<QByteArray> UnclaimedAtBegin() const;
  // Writes what the build has written so far to the disk every intervalMs on a thread of its
  // own until Commit or Discard, so that the disk works while the pages are made and the
  // commit's sync has only the rest left to write.
  void SyncInBackground(int intervalMs);
  // Syncs the staging folder to the disk (its writers need not sync file by file; sync false:
  // nothing was written unsynced), then replaces the output folder by it. False (with error;
  // the previous output then stays) when the sync or the swap failed.
  bool Commit(QString* error = nullptr, bool sync = true);
  // Deletes the staging folder; the output stays as it was.
  void Discard();

  // How many files the last Commit found rewritten with other bytes or new (for tests and
  // the log).
  int ChangedFiles() const { return FChanged; }

  // The staging folder used for an output folder: a hidden sibling.
  static QString StagingFolderFor(const QString& output);
  // The staging folder Begin makes for output, as StagingFolder() names it: known before
  // Begin has made it.
  static QString StagingFolderOf(const QString& output);
  // Previous trees that are not kept go beside the spare under another name and are deleted on
  // a thread of their own while the program goes on (the program's end waits for those left;
  // a Begin with that spare deletes those an earlier run left). Waits until none is left.
  static void WaitForDeletions();

private:
  void StopBackgroundSync();
  // Keeps the previous output's tree as the spare, or deletes it.
  void SetAside(const QString& previous);

  QString FOutput, FStaging, FSpare;
  bool FActive = false;
  int FChanged = 0, FFiles = 0;
  // The files directly in the staging folder at Begin, and whether the build claimed them.
  TTopFiles FTop;
  std::unique_ptr<std::atomic<bool>[]> FClaimed;
  std::thread FSyncer;
  std::mutex FSyncLock;
  std::condition_variable FSyncWake;
  bool FSyncStop = false;
};
