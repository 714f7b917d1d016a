// External programs with captured output, and a few process helpers.
//
// Programs are started directly with an argument list, never through a shell.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Turns one captured line into the text that is kept (for example to re-decode it).
using TDVLineConverter = std::function<QString(const QString&)>;

// Runs a program hidden, with standard input closed and standard output and error merged,
// in the working folder (the current folder when empty), and waits for it while the
// application keeps processing its events. The output is split into lines at CR, LF or
// CR LF; a NUL byte is ignored and a backspace removes the last character of the line being
// built; each line is decoded as UTF-8 (Windows-1252 when it is not valid UTF-8), passed
// through the converter when one is given and appended to lines when given. Output still
// waiting when the program ends is read too, and an unterminated last line is kept.
// processId receives the id of the running program (0 before it runs), so that a handler
// called meanwhile may end it with TerminateProcessById.
// Returns the exit code (128 + signal number when the program was killed by a signal); -1
// when it could not be started, after a message box with the error and the command line.
int RunProcessCaptured(const QString& program, const QStringList& arguments, QStringList* lines,
                       const QString& workingFolder = QString(), qint64* processId = nullptr,
                       const TDVLineConverter& converter = nullptr);

// The splitter behind RunProcessCaptured, for bytes that arrive in pieces.
class TDVOutputLineSplitter {
public:
  explicit TDVOutputLineSplitter(const TDVLineConverter& converter = nullptr)
      : FConverter(converter) {}
  // Adds bytes; returns the lines they complete.
  QStringList Feed(const QByteArray& bytes);
  // The unterminated rest as a last line, when there is one.
  QStringList Finish();

private:
  QString Emit();
  QByteArray FLine;
  bool FAfterCR = false;
  TDVLineConverter FConverter;
};

// "No error." for 0, else "Error %d: %s" with the system's text for the error number;
// "Unknown error code: %d" when the system has none. Without an argument: the calling
// thread's errno.
QString LastErrorText();
QString LastErrorText(int code);

// The id of the first running process whose program file matches: the full path when the
// name holds a "/" (or "\"), else the file name; without regard to letter case. 0 when none.
qint64 FindProcessByExeName(const QString& name);

// Ends a process at once; true when it could be signalled.
bool TerminateProcessById(qint64 processId);

// Exit flags of ShutDownWindows.
enum TDVExitFlags : int {
  EWX_LOGOFF = 0,
  EWX_SHUTDOWN = 1,
  EWX_REBOOT = 2,
  EWX_FORCE = 4,
  EWX_POWEROFF = 8,
};

// Asks the system to power off (EWX_SHUTDOWN or EWX_POWEROFF) or to restart (EWX_REBOOT)
// through "systemctl"; true when the request was accepted. Logging off is not offered.
bool ShutDownWindows(int flags);
