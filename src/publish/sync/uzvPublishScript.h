// The lftp commands of a publication plan (uzvPublishPlan.h), run after the head that opens
// the host, changes into the remote folder and the local one (lcd).
//
// Lines a run prints and the publication reads back:
// - "Sending new file `<path>'" before a file the host holds nothing of is sent under its own
//   name (TZvSendWay::NewFile): a run cut short after that line and before the next one leaves
//   it cut there;
// - "Sent file `<path>'" once a file is in place (the transfer's own progress);
// - "Renames: to a new name", "Renames: refused", "Renames: over a file", "Renames: not over a
//   file": the host's answers when it is asked how it renames (see RenameQuestion).
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvPublishPlan.h"

// The command that sends one file its way (see TZvSendWay), two lines for a new file (its
// "Sending new file" line first); it prints the "Sent file" line once the file is in place and
// nothing of the kind when the file could not be put in place. Empty when the name cannot be
// written into a command.
QString SendCommand(const QString& rel, TZvSendWay way);

// The "Sent file" line of a file, and the file of such a line (empty for another line).
QString SentFileLine(const QString& rel);
QString SentFileOf(const QString& line);
// The file of a "Sending new file" line (empty for another line).
QString NewFileOf(const QString& line);

// Makes the folders (parents first) or ends the script: a folder the host has already is
// none of its business; one it neither makes nor has ends lftp with its answer among the
// errors (mkdir's, then cd's). Run with cmd:fail-exit on.
QStringList FolderCommands(const QStringList& folders);

// Removes the files, then the folders (deepest first), each its own command; one that is not
// there any more is no error of the publication (IsRemovalOfMissingFile).
QStringList RemovalCommands(const QStringList& files, const QStringList& folders);
// An error line of lftp removing a file that is not on the host.
bool IsRemovalOfMissingFile(const QString& error);

// Asks the host how it renames: an empty local file (probeFile, an absolute path) is sent to a
// temporary name in the top folder, renamed onto a new name, sent again and renamed onto the
// first copy; the copies are removed. Its temporary paths, whose errors are the answers.
QStringList RenameQuestion(const QString& probeFile);
QStringList RenameQuestionPaths();
// The host's answer from the lines printed; Unknown when it could not be asked.
TZvHostRenames RenameAnswer(const QStringList& output);

// The host's listing of folders (plain files with their sizes) into a local file.
QStringList ListingCommands(const QStringList& folders, const QString& listingFile);

// A path an FTP host can be asked about by name: letters, digits and "._-+" between "/".
bool IsPlainPath(const QString& rel);
// Asks an FTP host the size of each plain path (below the current folder) by name, one command
// each, into a local file: a line "./<path>", then the host's answer ("213 <size>" where it
// holds the file). Far less than the listing of a large folder when few of its files went.
QStringList SizeQuestionCommands(const QStringList& paths, const QString& answersFile);

// Asks an SFTP host about each plain path by fetching it into folder, as "<n>" for the nth
// path (lftp reads the whole folder there even to tell one file's size); each path fetched is
// then named on a line of answersFile, "./<path>". For the few small files of a folder of many.
QStringList FetchCommands(const QStringList& paths, const QString& folder, const QString& answersFile);
// The path of an error line of such a fetch ("get: ... (path)"), empty for another line.
QString FetchErrorPath(const QString& line);

// What a host answered about files asked by name that it does not hold. An FTP host asked their
// sizes (SizeQuestionCommands): each path whose answer is "550" without a word of a refusal
// (denied, permission, not allowed, ASCII mode). An SFTP host asked by fetching them
// (FetchCommands): each path of an error line of the fetch saying "No such file". Any other
// answer (a size, a refusal, no SIZE command, no answer) leaves the file possibly there.
QSet<QString> AbsentInSizeAnswers(const QString& answers);
QSet<QString> AbsentInFetchErrors(const QStringList& errors);

// The path lftp names at the end of an error line, "... (path)", without a leading "./";
// empty when none.
QString PathInParentheses(const QString& line);
