// The record of the files a long writing job (a whole-site build) writes.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

// While one is alive on a thread, SaveTextFile on that thread leaves a file that already
// holds the same bytes alone (its time included) and notes every file it wrote or kept, by
// its path as QDir::cleanPath gives it. A whole-site build keeps one, so that a rebuild
// rewrites nothing and knows which pages it wrote.
class TDVWriteJournal {
public:
  TDVWriteJournal();
  ~TDVWriteJournal();
  TDVWriteJournal(const TDVWriteJournal&) = delete;
  TDVWriteJournal& operator=(const TDVWriteJournal&) = delete;
  // The journal of this thread, none when no journal is alive.
  static TDVWriteJournal* Current();
  QSet<QString> Files;

private:
  TDVWriteJournal* FPrevious;
};
