// The version history of a site: a git repository in the site's root folder, each version of
// the site a branch, the active version the checked-out one, the first "version-1".
//
// Git is run from the system path as a separate program with an argument list (no shell),
// its standard error merged into its output, no terminal prompts, and a time-out after which
// it is ended. Every operation blocks until git has finished and never raises: it returns
// false when git could not be started, failed (its exit status), or was ended for taking too
// long; what happened is written to the log.
//
// "folder" is the site's root folder, with or without a trailing separator. "log" and
// "output" are optional lists of lines. For every git command the log receives a line
// ">>> " with the command line, then every line git printed (and, when git could not run or
// was ended, a line that says so); output receives git's lines only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The name of the first version of a site.
inline constexpr const char* kGitFirstVersion = "version-1";

// Runs one git command ("git -C folder arguments...").
bool GitExec(const QString& folder, const QStringList& arguments, QStringList* log = nullptr,
             QStringList* output = nullptr);
// Runs every command in order, whatever the outcome of the one before; true only when
// every one succeeded.
bool GitExecAll(const QString& folder, const QList<QStringList>& commands, QStringList* log = nullptr,
                QStringList* output = nullptr);

// Writes the ignore file ".gitignore" and creates the repository: branch "version-1", line
// ends kept as they are, an author of its own, and a first commit of every file that is not
// ignored.
bool GitInitRepository(const QString& folder, QStringList* log = nullptr);
// Deletes the ".git" folder and the ignore file; the files of the active version stay. False
// when something could not be deleted.
bool GitRemoveRepository(const QString& folder);
// Records every change as one commit "<UTC time> save website changes"; nothing to commit
// counts as success.
bool GitCommitAll(const QString& folder, QStringList* log = nullptr);
// Puts git's branch list into output: "* name" for the active version, "  name" for others.
bool GitListBranches(const QString& folder, QStringList* log, QStringList* output);
// Creates a version from the active one and makes it active. False, running nothing, when
// the name breaks the version-name rule.
bool GitCreateBranch(const QString& folder, const QString& name, QStringList* log = nullptr);
// Renames a version (old name: a bare name or a line of the list). False, running nothing,
// when the new name breaks the version-name rule.
bool GitRenameBranch(const QString& folder, const QString& oldName, const QString& newName,
                     QStringList* log = nullptr);
// Deletes a version, even when its commits exist nowhere else.
bool GitDeleteBranch(const QString& folder, const QString& name, QStringList* log = nullptr);
// Commits the changes of the active version ("<UTC time> safe commit before changing branch",
// nothing to commit counts as success), then checks the other version out. The checkout is
// not run when the commit failed, so that no pending change is carried into the other
// version.
bool GitSwitchBranch(const QString& folder, const QString& name, QStringList* log = nullptr);

// The version-name rule: not empty, only ASCII letters, digits, "/", "_" and "-", neither
// beginning with "/" or "-", nor ending with "/", nor holding "//".
bool GitIsValidBranchName(const QString& name);
// The bare name of a line of the branch list ("* version-1" gives "version-1").
QString GitCleanBranchName(const QString& line);

// The exact content of the ignore file (eight lines joined by CR LF, the first empty, no line
// break after the last).
QByteArray GitIgnoreContent();

// How long one git command may run before it is ended (milliseconds); returns the former
// value. Tests shorten it.
int SetGitTimeout(int ms);

// Where the site's save sends the log of its commit (the versioning page's log); none by
// default.
using TZvGitOutputSink = std::function<void(const QStringList& lines)>;
void SetGitOutputSink(TZvGitOutputSink sink);
// Passes lines to the sink, when one is set.
void GitOutputToSink(const QStringList& lines);
