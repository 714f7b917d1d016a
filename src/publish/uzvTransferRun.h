// Runs of the transfer tool (lftp) on command scripts, one or several side by side, and what they gave.
//
// The script reaches lftp on its standard input, which lftp reads as a script file: the address
// with the login and password is never written to a file. lftp ends with the program (it is killed when the program
// dies, whatever the way) and never goes on alone in the background. A file the host may hold is sent to a temporary
// name first (ZvTransferTempName) and renamed when it is complete (see uzvPublishPlan.h), and no file is ever resumed
// by appending to it. Every line the run hands out or keeps is redacted: no form of the password is in it.
//
// A run whose line delivers nothing for TransferStallSeconds() is ended as stalled: its errors
// then hold a line "Stalled: no progress for <n> s", followed by " while sending \"<file>\""
// when the tool was sending a file of the folder the caller cuts out of the lines
// (textToRemove), and ".". What the line delivers is read from the system: the bytes the tool
// and its ssh read and write, and the queues of their own connections (no other program's),
// which the host's acknowledgements empty (so that a slow line that still takes bytes is never
// cut, however long the tool itself waits). A run whose tool gives up reaching the host (after its retries)
// ends at once, with the tool's line among its errors.
//
// What a run needs on disk (the pinned SSH keys, a listing) goes into a private folder of
// its own (mode 0700) named after the program's process, removed after the run; folders of
// runs whose program has died are removed at the next start (RemoveStaleTransferFolders).
//
// Host keys: besides the system's certificate authorities (FTPS) and the user's known hosts
// (SFTP), a run trusts the keys pinned for the site (see uzvHostKey.h). With a pinned SSH key
// the run trusts that key alone.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QTemporaryDir;

// Receives each line the script's "echo" commands and the tool print, as they arrive.
using TZvTransferLineHandler = std::function<void(const QString& line)>;

// What one run of the tool gave.
struct TZvTransferOutcome {
  bool Started = false; // the tool ran
  bool Stopped = false; // Stop ended it
  bool Stalled = false; // ended because nothing moved for too long (see above)
  bool ConnectionLost = false; // ended because the tool gave up reaching the host (see above)
  int ExitCode = -1;    // -1 when the tool did not end by itself or did not run
  QStringList Output;   // standard output, line by line
  QStringList Errors;   // standard error, line by line, blank lines left out
  QString Live;         // every line as handed to the caller, each followed by CR LF
  QString Script;       // the script as run
  // The host's refusals that lftp retries without telling them (FTP replies "452" and "552",
  // and "426" saying the disk is full: no room left), each as the host wrote it.
  QStringList Replies;
  // The tool ran to its end, was not stopped and reported success.
  bool Ok() const { return Started && !Stopped && ExitCode == 0; }
};

// A console line as the caller shows it: the first occurrence of textToRemove (exact case)
// is cut out; then a " |" in the line is moved to column 60, by inserting blanks before it
// or by deleting the characters from column 60 on.
QString FilterConsoleLine(const QString& line, const QString& textToRemove);

// A run of the tool, kept by the caller for the time of the run so that it can stop it.
class TZvTransferRun {
public:
  // Connects to the address ("ftp://", "ftps://" or "sftp://" + percent-encoded
  // "user:password@host[:port]"), trusting hostKey (the site's pin, may be empty) as well,
  // and runs the commands, one lftp command each. Waits for the end while the application
  // keeps processing its events; every line goes through FilterConsoleLine to onLine.
  TZvTransferOutcome Exec(const QString& address, const QString& hostKey, const QStringList& commands,
                          const TZvTransferLineHandler& onLine = {}, const QString& textToRemove = {});
  // Runs the command lists side by side, each in a tool of its own with a connection of its
  // own, as Exec runs one; the lines of all reach onLine as they arrive. One outcome per list,
  // in the lists' order; when one tool cannot start, those started are stopped.
  QList<TZvTransferOutcome> ExecSideBySide(const QString& address, const QString& hostKey,
                                           const QList<QStringList>& commandLists,
                                           const TZvTransferLineHandler& onLine = {}, const QString& textToRemove = {});
  // Ends the running tools and every program they started (ssh) at once. May be called from
  // any thread, and from onLine; does nothing when no tool runs.
  void Stop();

private:
  std::mutex FLock;
  QList<pid_t> FGroups;
  std::atomic<bool> FStopRequested = false;
};

// True for an error line of lftp giving up reaching the host after its retries, FTP or SFTP:
// "Fatal error: max-retries exceeded" with a refused or unreachable connection in the brackets
// that follow, wherever lftp put the reason in them.
bool IsConnectionGiveUp(const QString& line);

// The text with every form of the address's password replaced by "***".
QString RedactAddressSecret(const QString& text, const QString& address);

// The run's error messages, each followed by CR LF; a run that failed without one gets a line
// of its own (stopped, exit code). Empty for a run that went well.
QString TransferErrorText(const TZvTransferOutcome& outcome);

// Writes the two log copies "<base>.live.txt" (the lines as shown) and "<base>.txt" (the
// script, the lines, the exit code and the result) into logFolder, in UTF-8. A failed write
// is logged.
void WriteTransferLogs(const QString& logFolder, const QString& base, const TZvTransferOutcome& outcome,
                       const QString& result);

// How long a run may go without any progress (no byte moved by the tool, no line printed)
// before it is ended as stalled: the program setting General/TransferStallTimeout in seconds,
// 60 by default, at least 2.
int TransferStallSeconds();

// The temporary name a file of that name travels under on the host before it takes its own
// name: ".htzv." + name + ".part" (a name of more than 200 characters gives a shorter one of
// its digest). Web servers refuse to serve names beginning with ".ht", and the published
// .htaccess refuses the ".part" ones as well.
QString ZvTransferTempName(const QString& name);
// The name a file the host holds is moved aside to while its new copy takes its name, on a
// host that renames only onto new names: ".htzvold." + name + ".part" (or of its digest).
QString ZvTransferFormerName(const QString& name);
// True for the temporary names of a transfer, the names files are moved aside to, and the
// temporary names of earlier versions (".in.*.part").
bool IsZvTransferTempName(const QString& name);

// The name of the transfer program ("lftp"); tests may point it elsewhere.
QString& TransferToolProgram();
// Extra options for ssh in SFTP runs (empty by default); tests give a login key this way.
QStringList& TransferSshOptions();

// A new private folder for a run, "zarvo-transfer-<process id>-XXXXXX" in the temporary
// folder, readable by the user alone; null when it cannot be made.
std::unique_ptr<QTemporaryDir> NewTransferFolder();
// Removes the private folders left behind by runs of a program that is no longer running (it
// crashed or was killed during a transfer). Returns how many were removed.
int RemoveStaleTransferFolders();
