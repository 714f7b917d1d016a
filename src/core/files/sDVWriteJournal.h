// The record of the files a long writing job (a whole-site build) writes.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// While one is alive on a thread, SaveTextFile on that thread leaves a file that already
// holds the same bytes alone (its time included) and notes every file it wrote or kept, by
// its path as QDir::cleanPath gives it. A whole-site build keeps one, so that a rebuild
// rewrites nothing and knows which pages it wrote.
// Files that SaveTextFile and CopyFileReplacing write on that thread replace the file in
// place by rename as always, but are not synced one by one: the owner of the journal syncs
// its folder tree once before it relies on what was written. Settings files read on that
// thread look at their file on disk at most every tenth of a second (sDVIniFile.h).
//
// With background writes started, SavePageFile hands its files to a writer thread of the
// journal, which writes them one after the other in the order given while the job composes
// the next page. Reads and writes of that file through sDVFiles on the job's thread wait for
// it first; Flush waits for them all.
class TDVWriteJournal {
public:
  TDVWriteJournal();
  // Waits for the queued writes.
  ~TDVWriteJournal();
  TDVWriteJournal(const TDVWriteJournal&) = delete;
  TDVWriteJournal& operator=(const TDVWriteJournal&) = delete;
  // The journal of this thread, none when no journal is alive.
  static TDVWriteJournal* Current();
  QSet<QString> Files;
  // When set, every file noted in Files and every file copied on the journal's thread is
  // appended here, in the order written (a build learns which files one of its steps wrote).
  QStringList* Recorder = nullptr;
  // Notes a file (by its path as QDir::cleanPath gives it) in Files and the recorder.
  void Note(const QString& cleanPath) {
    Files.insert(cleanPath);
    if (Recorder) Recorder->append(cleanPath);
  }
  // Something was written without a sync since the journal began.
  bool Unsynced = false;

  void StartBackgroundWrites();
  bool WritesInBackground() const { return FWriter != nullptr; }
  // Queues a UTF-8 text file without byte-order mark for the writer (noted in Files at once).
  void Queue(const QString& fileName, const QString& text);
  // Waits until every queued file is written. The files that could not be written (each
  // logged) since the last Flush.
  QStringList Flush();
  // Waits for the queued writes of fileName, if any.
  void AwaitFile(const QString& fileName);

private:
  class TWriter;
  TDVWriteJournal* FPrevious;
  std::unique_ptr<TWriter> FWriter;
};

// The journal's way of writing: leaves a regular file that already holds preamble + bytes
// alone, else writes beside it and renames over (keeping the file's mode; not synced).
// *written tells whether a file was written; false with *error when it could not be.
// newInPlace: a file not there yet is written in its place, one directory operation instead of
// two (for a folder nobody reads before the job is done); one cut short is removed again.
bool ReplaceFileIfChanged(const QString& fileName, QByteArrayView preamble, QByteArrayView bytes, bool* written,
                          QString* error, bool newInPlace = false);
