// The event log: "Zarvo.log" in the data folder, emptied at every start, one line per event
// ("yyyy/mm/dd hh:nn:ss " and the text), UTF-8. Any thread may log; lines are appended under
// one process-wide lock, so two threads never mix their characters. Every text also goes to
// the debug output (category "zarvo.log"), whatever the debug mode.
#pragma once

#include <QtCore/QString>

// [General] debugmode of the settings file, set by start-up: below 0 nothing is written to
// the file; 0 logs events; above 0 adds traces. 0 until set.
int DebugMode();
void SetDebugMode(int mode);

// The log file, DataDir() + "Zarvo.log".
QString EventLogFileName();

// Appends one line. A file that cannot be opened or written loses the line: the error never
// reaches the caller.
void LogEvent(const QString& text);

// Start of a run: deletes "Zarvo.debug.txt" of the data folder and empties the log (whatever
// the debug mode).
void ResetLog();
