// The record of the files a long writing job (a whole-site build) writes.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

// While one is alive on a thread, SaveTextFile on that thread leaves a file that already
// holds the same bytes alone (its time included) and notes every file it wrote or kept, by
// its path as QDir::cleanPath gives it. A whole-site build keeps one, so that a rebuild
// rewrites nothing and knows which pages it wrote.
// Files that SaveTextFile and CopyFileReplacing write on that thread replace the file in
// place by rename as always, but are not synced one by one: the owner of the journal syncs
// its folder tree once before it relies on what was written. Settings files read on that
// thread look at their file on disk at most every tenth of a second (sDVIniFile.h).
class TDVWriteJournal {
public:
  TDVWriteJournal();
  ~TDVWriteJournal();
  TDVWriteJournal(const TDVWriteJournal&) = delete;
  TDVWriteJournal& operator=(const TDVWriteJournal&) = delete;
  // The journal of this thread, none when no journal is alive.
  static TDVWriteJournal* Current();
  QSet<QString> Files;
  // Something was written without a sync since the journal began.
  bool Unsynced = false;

private:
  TDVWriteJournal* FPrevious;
};
