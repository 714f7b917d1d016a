/*
 * Keeps a website folder under version control by running the git program found on the system
 * path. The operations on commits and branches build argument lists and pass them to RunGit, which
 * waits for git to end and reports through its result, the caller's log and the output list.
 * Commits go through CommitStep, which accepts that there may be nothing to commit. The time limit
 * and the output sink are global to the process and stay set until they are changed.
 */
#include "uzvGit.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <csignal>
#include <unistd.h>

#include "sDVDesktop.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVProcess.h"
#include "uzvAppServices.h"

namespace {

// In milliseconds, so 300000 is five minutes; read anew for each run.
int gTimeoutMs = 300000;
TZvGitOutputSink gSink;

// The author of every commit; written into each new repository so that commits work where
// git has no identity configured.
const QString kAuthorName = QStringLiteral("Zarvo");
// The top-level domain "invalid" is reserved, so the address can belong to nobody.
const QString kAuthorEmail = QStringLiteral("versioning@zarvo.invalid");

// "/a/b//" becomes "/a/b", while the root "/" is kept.
QString FolderArg(const QString& folder) {
  QString f = QDir::fromNativeSeparators(folder);
  while (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
  return f;
}

// The command line as it would be typed, for the log.
QString CommandLineText(const QString& program, const QStringList& arguments) {
  // The quoting is for the reader only; git receives the arguments as a list, without a shell.
  QStringList parts;
  for (const QString& a : arguments)
    parts.append(a.isEmpty() || a.contains(u' ') || a.contains(u'"') ? u'"' + a + u'"' : a);
  return u'"' + program + u'"' + u' ' + parts.join(u' ');
}

// git as found on the system path; empty when it is not there.
QString GitProgram() {
  const QString path = qEnvironmentVariable("PATH");
  QStringList dirs;
  for (const QString& d : path.split(u':', Qt::SkipEmptyParts)) dirs.append(d);
  // With an empty list findExecutable would search places of its own choice, so the answer is
  // given here.
  if (dirs.isEmpty()) return {};
  return QStandardPaths::findExecutable(QStringLiteral("git"), dirs);
}

// Runs git once. exitCode receives git's exit status (-1 when it did not run to its end).
// quiet: nothing goes to the log (a probe of the runner itself).
bool RunGit(const QString& folder, const QStringList& arguments, QStringList* log, QStringList* output,
            int* exitCode = nullptr, bool quiet = false) {
  // Set first, so that every early return leaves -1 and a caller can tell it from an exit status
  // of git.
  if (exitCode) *exitCode = -1;
  const QString program = GitProgram();
  // "-C" makes git work in the folder, whatever the current directory of the program is.
  const QStringList args = QStringList{QStringLiteral("-C"), FolderArg(folder)} + arguments;
  QStringList* lg = quiet ? nullptr : log;
  if (lg) lg->append(QStringLiteral(">>> ") + CommandLineText(program.isEmpty() ? QStringLiteral("git") : program, args));
  auto failure = [&](const QString& text) {
    if (lg) lg->append(text);
    if (!quiet) AppServices().Log(text);
    return false;
  };
  if (program.isEmpty()) return failure(ZvTr("The program \"git\" was not found on the system path."));

  QProcess proc;
  proc.setProgram(program);
  proc.setArguments(args);
  // Error text comes in the same stream as normal output, so the log shows both.
  proc.setProcessChannelMode(QProcess::MergedChannels);
  // There is nobody to answer a question: reads from the input end at once, and the variable set
  // below makes git fail instead of asking for a password on the terminal.
  proc.setStandardInputFile(QProcess::nullDevice());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
  proc.setProcessEnvironment(env);
  // A group of its own, so that whatever git starts ends with it after a time-out.
  proc.setChildProcessModifier([] { ::setpgid(0, 0); });
  proc.start();
  if (!proc.waitForStarted(30000))
    return failure(QString(ZvTr("git could not be started: %1")).arg(proc.errorString()));

  TDVOutputLineSplitter splitter;
  QStringList lines;
  const bool finished = proc.waitForFinished(gTimeoutMs);
  if (!finished) {
    const qint64 pid = proc.processId();
    // The negative number addresses the whole process group, which exists because the child called
    // setpgid before git started. Killing git alone could leave its helpers running.
    if (pid > 0) ::kill(-pid_t(pid), SIGKILL);
    proc.kill();
    // Gives the killed process time to end and be collected before its output is read.
    proc.waitForFinished(5000);
  }
  // Read after a time-out too, so that the log keeps what git said until then.
  lines << splitter.Feed(proc.readAll()) << splitter.Finish();
  if (lg) lg->append(lines);
  if (output) output->append(lines);
  if (!finished)
    return failure(QString(ZvTr("git did not finish within %1 seconds and was ended.")).arg(gTimeoutMs / 1000.0));
  if (proc.exitStatus() != QProcess::NormalExit)
    return failure(QString(ZvTr("git ended abnormally: %1")).arg(proc.errorString()));
  if (exitCode) *exitCode = proc.exitCode();
  if (proc.exitCode() != 0) {
    // git has said why; the caller decides whether that is worth more than the log.
    if (lg) lg->append(QString(ZvTr("git ended with the exit status %1.")).arg(proc.exitCode()));
    return false;
  }
  return true;
}

QString CommitMessage(const QString& text) { return DateTimeToIsoUtc() + u' ' + text; }

// "commit -m message"; a commit that finds nothing to commit counts as success.
bool CommitStep(const QString& folder, const QString& message, QStringList* log) {
  QStringList lines;
  int code = 0;
  if (RunGit(folder, {QStringLiteral("commit"), QStringLiteral("-m"), message}, log, nullptr, &code)) return true;
  // git commit ends with 1 when there is nothing to commit. Other codes, and the -1 of a run that
  // did not finish, are failures.
  if (code != 1) return false;
  // Nothing staged: git refused an empty commit.
  const bool nothing = RunGit(folder, {QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--quiet")},
                              nullptr, nullptr, nullptr, true);
  if (nothing && log) {
    // The failure note of the commit is no failure.
    const QString note = QString(ZvTr("git ended with the exit status %1.")).arg(1);
    // The text has to match the note RunGit appends, otherwise it stays in the log. Git's own
    // lines are kept.
    if (!log->isEmpty() && log->last() == note) log->removeLast();
  }
  return nothing;
}

// A name git would take for an option.
bool LooksLikeOption(const QString& name) { return name.isEmpty() || name.startsWith(u'-'); }

} // namespace

bool GitExec(const QString& folder, const QStringList& arguments, QStringList* log, QStringList* output) {
  return RunGit(folder, arguments, log, output);
}

bool GitExecAll(const QString& folder, const QList<QStringList>& commands, QStringList* log, QStringList* output) {
  bool ok = true;
  // GitExec stands on the left of the &&, so later commands run even after one has failed; the
  // result is true only when all succeeded.
  for (const QStringList& c : commands) ok = GitExec(folder, c, log, output) && ok;
  return ok;
}

QByteArray GitIgnoreContent() {
  return QByteArrayLiteral("\r\n/Backup/\r\n/Data/_frame/_work/\r\n/Design/*.html\r\n/Data/_temp/\r\n/Preview/\r\n"
                           "/Publish/\r\n*.zva");
}

bool GitInitRepository(const QString& folder, QStringList* log) {
  const QString message = CommitMessage(QStringLiteral("website initial version"));
  const QString root = FolderArg(folder);
  // QSaveFile replaces the old file only at commit(), so a failed write leaves it as it was. The
  // file has to exist before "add ." below, or the excluded folders would enter the first commit.
  QSaveFile ignore(root + QStringLiteral("/.gitignore"));
  const QByteArray content = GitIgnoreContent();
  if (!ignore.open(QIODevice::WriteOnly) || ignore.write(content) != content.size() || !ignore.commit()) {
    const QString text = QString(ZvTr("The file \"%1\" could not be written: %2"))
                             .arg(QDir::toNativeSeparators(ignore.fileName()), ignore.errorString());
    if (log) log->append(text);
    AppServices().Log(text);
    return false;
  }
  bool ok = GitExecAll(folder,
                       {{QStringLiteral("init"), QStringLiteral("--initial-branch=") + QLatin1String(kGitFirstVersion)},
                        {QStringLiteral("config"), QStringLiteral("core.autocrlf"), QStringLiteral("false")},
                        {QStringLiteral("config"), QStringLiteral("core.eol"), QStringLiteral("lf")},
                        {QStringLiteral("config"), QStringLiteral("user.name"), kAuthorName},
                        {QStringLiteral("config"), QStringLiteral("user.email"), kAuthorEmail},
                        {QStringLiteral("add"), QStringLiteral(".")}},
                       log);
  // Tried even when a step above failed, but the result then stays false.
  ok = CommitStep(folder, message, log) && ok;
  return ok;
}

// What is not there counts as removed. The ignore file is deleted even when the repository folder
// could not be.
bool GitRemoveRepository(const QString& folder) {
  const QString root = FolderArg(folder);
  bool ok = true;
  if (QFileInfo(root + QStringLiteral("/.git")).isDir()) ok = DeleteFolderTree(root + QStringLiteral("/.git"));
  if (QFileInfo::exists(root + QStringLiteral("/.gitignore")))
    ok = DeleteFileIfExists(root + QStringLiteral("/.gitignore")) && ok;
  return ok;
}

bool GitCommitAll(const QString& folder, QStringList* log) {
  const QString message = CommitMessage(QStringLiteral("save website changes"));
  // "-A" stages deleted files as well. Nothing is committed when staging fails.
  return GitExec(folder, {QStringLiteral("add"), QStringLiteral("-A")}, log) && CommitStep(folder, message, log);
}

bool GitListBranches(const QString& folder, QStringList* log, QStringList* output) {
  // Git marks the current branch with a star in these lines; GitCleanBranchName takes it off
  // again.
  return GitExec(folder, {QStringLiteral("--no-pager"), QStringLiteral("branch")}, log, output);
}

bool GitCreateBranch(const QString& folder, const QString& name, QStringList* log) {
  const QString clean = GitCleanBranchName(name);
  if (!GitIsValidBranchName(clean)) return false;
  return GitExec(folder, {QStringLiteral("checkout"), QStringLiteral("-b"), clean}, log);
}

bool GitRenameBranch(const QString& folder, const QString& oldName, const QString& newName, QStringList* log) {
  const QString clean = GitCleanBranchName(oldName);
  // The old name only has to be no option, since an existing branch may use characters that are
  // not allowed for new ones. The new name is checked as given, so blanks around it are refused.
  if (LooksLikeOption(clean) || !GitIsValidBranchName(newName)) return false;
  return GitExec(folder, {QStringLiteral("branch"), QStringLiteral("-m"), clean, newName}, log);
}

bool GitDeleteBranch(const QString& folder, const QString& name, QStringList* log) {
  const QString clean = GitCleanBranchName(name);
  if (LooksLikeOption(clean)) return false;
  // "-D" also deletes a branch whose commits were never merged.
  return GitExec(folder, {QStringLiteral("branch"), QStringLiteral("-D"), clean}, log);
}

bool GitSwitchBranch(const QString& folder, const QString& name, QStringList* log) {
  const QString message = CommitMessage(QStringLiteral("safe commit before changing branch"));
  const QString clean = GitCleanBranchName(name);
  if (LooksLikeOption(clean)) return false;
  // Open changes are committed first, so that they stay on the branch they were made on. If
  // staging or the commit fails, the branch is not changed.
  return GitExec(folder, {QStringLiteral("add"), QStringLiteral("-A")}, log) && CommitStep(folder, message, log) &&
         GitExec(folder, {QStringLiteral("checkout"), clean}, log);
}

bool GitIsValidBranchName(const QString& name) {
  static const QRegularExpression allowed(QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9/_-]+")));
  // "feature/a-1" passes; "a b", "a.b", "/a", "a/" and "a//b" do not. A leading hyphen is refused
  // because git would read it as an option.
  return !name.isEmpty() && allowed.match(name).hasMatch() && !name.startsWith(u'/') && !name.startsWith(u'-') &&
         !name.endsWith(u'/') && !name.contains(QStringLiteral("//"));
}

// Turns a line of the branch list into a bare name: "* main", "  main" and "main *" all give
// "main".
QString GitCleanBranchName(const QString& line) {
  QString s = line.trimmed();
  while (s.endsWith(u'*')) s.chop(1);
  s = s.trimmed();
  while (s.startsWith(u'*')) s.remove(0, 1);
  return s.trimmed();
}

// Returns the former limit, so that a caller can put it back.
int SetGitTimeout(int ms) {
  const int former = gTimeoutMs;
  gTimeoutMs = ms;
  return former;
}

void SetGitOutputSink(TZvGitOutputSink sink) { gSink = std::move(sink); }

void GitOutputToSink(const QStringList& lines) {
  // Without a registered sink the lines are dropped.
  if (gSink) gSink(lines);
}
