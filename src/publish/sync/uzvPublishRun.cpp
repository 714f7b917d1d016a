#include "uzvPublishRun.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <memory>

#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvPubManifest.h"
#include "uzvPublishScript.h"
#include "uzvTransferScript.h"

using namespace zvsync;

namespace {

// How many files a line naming the files not sent names; the log lists them all.
constexpr int kNamedNotSent = 12;
// How many entries of a listing a question of a file's size by name is worth (see
// SizeQuestionsOf).
constexpr int kListedPerSizeQuestion = 8;
// How many bytes the files an SFTP host is asked about by fetching them may hold in all (see
// SizeQuestionsOf).
constexpr qint64 kFetchedBytes = 1 << 20;

bool IsSftp(const QString& address) {
  return address.trimmed().startsWith(QLatin1String("sftp:"), Qt::CaseInsensitive);
}

// What the host listed: the size of each plain file by path, and the other entries.
struct THostListing {
  QHash<QString, qint64> Files;
  QSet<QString> Others; // folders, links
};

THostListing ReadListing(const QString& file) {
  THostListing l;
  if (file.isEmpty()) return l;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return l;
  static const QRegularExpression row(QStringLiteral("^\\s*(\\d+) (.*)$"));
  for (const QByteArray& raw : f.readAll().split('\n')) {
    QString line = QString::fromUtf8(raw);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QRegularExpressionMatch m = row.match(line);
    if (!m.hasMatch()) continue;
    QString path = m.captured(2);
    if (path.startsWith(QLatin1String("./"))) path = path.mid(2);
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('@')))
      l.Others.insert(path.chopped(1));
    else
      l.Files.insert(path, m.captured(1).toLongLong());
  }
  return l;
}

// What an FTP host answered when asked the size of files by name (SizeQuestionCommands): the
// size of each file it holds ("213"); any other answer counts as not there.
THostListing ReadSizeAnswers(const QString& file) {
  THostListing l;
  if (file.isEmpty()) return l;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return l;
  static const QRegularExpression size(QStringLiteral("^213 (\\d+)\\s*$"));
  QString path;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    QString line = QString::fromUtf8(raw);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1String("./"))) {
      path = line.mid(2);
      continue;
    }
    const QRegularExpressionMatch m = size.match(line);
    if (m.hasMatch() && !path.isEmpty()) l.Files.insert(path, m.captured(1).toLongLong());
    path.clear();
  }
  return l;
}

// Where a connection sent few files into folders of many, the host is asked about each of
// them, and whether their temporary names are still there, by name: the listing of a folder
// of 10,000 pages takes the host most of a second. An FTP host is asked their sizes; an SFTP
// host, of which lftp reads the whole folder even for one file's size, hands them back
// (FetchCommands), so only small ones. Empty when the folders are listed: where copies of
// earlier runs may lie, for the blog's data (lftp's own temporary names), and for names the
// host cannot be asked about plainly.
QStringList SizeQuestionsOf(const TZvPublishPlan& plan, int g, const TZvPublishRunPlace& at) {
  if (!at.PendingCopies.isEmpty() || !plan.BlogData.isEmpty()) return {};
  const TZvConnectionShare& c = plan.Connections.at(g);
  QStringList asked;
  qint64 bytes = 0;
  for (const QStringList& group : c.Groups)
    for (qsizetype i = 1; i < group.size(); ++i) {
      const QString& rel = group.at(i);
      bytes += plan.Sizes.value(rel);
      asked << rel;
      // A file sent under its own name where the host held nothing of it has no copies.
      if (plan.Ways.value(rel) != TZvSendWay::NewFile) asked << TempPathOf(rel) << FormerPathOf(rel);
    }
  if (IsSftp(at.Address) && bytes > kFetchedBytes) return {};
  if (g == 0 && plan.AskRenames) asked << RenameQuestionPaths();
  for (const QString& rel : std::as_const(asked))
    if (!IsPlainPath(rel)) return {};
  // Against the entries the listing would bring: an answer costs about what a few dozen
  // entries of a listing cost.
  const QSet<QString> folders(c.Listed.cbegin(), c.Listed.cend());
  qsizetype entries = 0;
  for (auto it = plan.Sizes.cbegin(); it != plan.Sizes.cend(); ++it)
    if (folders.contains(FolderOf(it.key()))) ++entries;
  return entries >= kListedPerSizeQuestion * asked.size() ? asked : QStringList();
}

// What an SFTP host handed back when asked about files by fetching them (FetchCommands) into
// folder, in the form of an FTP host's answers (ReadSizeAnswers): "./<path>", then "213
// <size>" for each path fetched. False when it handed back nothing, or when a path could not
// be fetched for another reason than its absence (a host refusing to hand files back): the
// folders are listed then.
bool WriteFetchedSizes(const QString& answers, const QStringList& asked, const QString& folder,
                       const QStringList& errors, const QString& sizesFile) {
  QFile in(answers);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QSet<QString> paths(asked.cbegin(), asked.cend());
  for (const QString& e : errors)
    if (const QString path = FetchErrorPath(e);
        paths.contains(path) && !e.contains(QLatin1String("No such file"), Qt::CaseInsensitive))
      return false;
  QByteArray text;
  for (const QByteArray& raw : in.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (!line.startsWith(QLatin1String("./"))) continue;
    const qsizetype i = asked.indexOf(line.mid(2));
    const QFileInfo fetched(folder + QLatin1Char('/') + QString::number(i));
    if (i < 0 || !fetched.exists()) continue;
    text += line.toUtf8() + "\n213 " + QByteArray::number(fetched.size()) + "\n";
  }
  QFile out(sizesFile);
  return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

// One outcome for runs made one after the other or side by side: every script, line and
// error; started when all started, the first failing exit code.
TZvTransferOutcome JoinedOutcome(const QList<TZvTransferOutcome>& parts) {
  TZvTransferOutcome o;
  o.Started = !parts.isEmpty();
  o.ExitCode = 0;
  for (const TZvTransferOutcome& each : parts) {
    o.Started = o.Started && each.Started;
    o.Stopped = o.Stopped || each.Stopped;
    o.Stalled = o.Stalled || each.Stalled;
    o.ConnectionLost = o.ConnectionLost || each.ConnectionLost;
    o.Replies << each.Replies;
    if (o.ExitCode == 0 && each.ExitCode != 0) o.ExitCode = each.ExitCode;
    o.Output << each.Output;
    o.Errors << each.Errors;
    o.Live += each.Live;
    o.Script += (o.Script.isEmpty() ? QString() : kCrLf) + each.Script;
  }
  if (!o.Started) o.ExitCode = -1;
  return o;
}

// The commands that ask the host by name about files, in one session: an SFTP host hands each
// back into the folder into (lftp reads a whole folder even for one file's size), an FTP host
// tells each one's size into the answers file.
QStringList AskByNameCommands(bool sftp, const QStringList& files, const QString& into, const QString& answers) {
  if (!sftp) return SizeQuestionCommands(files, answers);
  QDir().mkpath(into);
  return FetchCommands(files, into, answers);
}

// Whether a line is the host's answer about one of the files asked by name (a file it lacks is
// an answer, not an error to show).
std::function<bool(const QString&)> AnswerLineOf(const QStringList& files) {
  return [asked = QSet<QString>(files.cbegin(), files.cend())](const QString& line) {
    return asked.contains(FetchErrorPath(line));
  };
}

// Where many files go that the last publication did not leave on the host, the run looks first at
// what the host holds: its whole folder is read, then the host is asked by name about the files
// the listing does not show (a listing may be short without an error: hosts cap the listings of
// large folders, some list nothing). Only the files the host answers it does not hold go under
// their own names (MarkNewFiles). A listing that does not come back whole (an error, a folder
// that cannot be read) leaves every file its way, as does a question the host does not answer
// plainly. What the look gave, as one outcome (its answers are no lines to show).
TZvTransferOutcome LookAtHost(TZvTransferRun& run, const TZvPublishRunPlace& at, const QStringList& head,
                              const QStringList& end, const QTemporaryDir& folder, TZvPublishPlan& plan,
                              const TZvTransferLineHandler& onLine) {
  const QString paths = folder.filePath(QStringLiteral("host-paths.txt"));
  const TZvTransferOutcome looked = run.Exec(at.Address, at.HostKey,
                                             head +
                                                 QStringList{QStringLiteral("echo \"Reading what the host holds...\""),
                                                             QStringLiteral("find ./ > ") + LftpQuote(paths)} +
                                                 end,
                                             onLine, at.Local);
  QFile listing(paths);
  if (!looked.Ok() || !looked.Errors.isEmpty() || !listing.open(QIODevice::ReadOnly)) return looked;
  QStringList asked;
  for (const QString& rel : UnlistedNewFiles(plan, ReadHostPaths(QString::fromUtf8(listing.readAll()))))
    if (IsPlainPath(rel)) asked << rel;
  if (asked.isEmpty()) return looked;

  // An FTP host is asked the size of each; an SFTP host (of which lftp reads the whole folder
  // even for one file's size) hands each back: what it lacks costs one exchange.
  const bool sftp = IsSftp(at.Address);
  const QString answers = folder.filePath(QStringLiteral("host-answers.txt"));
  QStringList script = head;
  script << QStringLiteral("set cmd:fail-exit no")
         << QStringLiteral("echo ") +
                LftpQuote(
                    QStringLiteral("Asking the host about %1 files its listing does not show...").arg(asked.size()));
  script << AskByNameCommands(sftp, asked, folder.filePath(QStringLiteral("asked")), answers);
  const auto isAnswer = AnswerLineOf(asked);
  TZvTransferOutcome questions = run.Exec(
      at.Address, at.HostKey, script + end,
      [&](const QString& line) {
        if (onLine && !isAnswer(line)) onLine(line);
      },
      at.Local);
  const bool answered = questions.Started && !questions.Stopped && !questions.Stalled && !questions.ConnectionLost;
  if (answered) {
    QFile file(answers);
    MarkNewFiles(plan, sftp ? AbsentInFetchErrors(questions.Errors)
                            : AbsentInSizeAnswers(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                                                 : QString()));
  }
  questions.Errors.removeIf(isAnswer);
  QStringList live = questions.Live.split(kCrLf);
  live.removeIf(isAnswer);
  questions.Live = live.join(kCrLf);
  TZvTransferOutcome o = JoinedOutcome({looked, questions});
  // The questions' own end says nothing of the publication: only how the look ended counts.
  o.ExitCode = 0;
  return o;
}

// A run cut short (stopped, stalled, the host gone) leaves a new file it was sending under its
// own name (TZvSendWay::NewFile) cut there, served as it stands: such files are removed at once,
// where the host still answers, in one command (one try, each exchange waiting at most half the
// stall bound, so that a host gone or silent holds the end of the run back little). The files
// it could not remove, in the order they were sent.
QStringList RemoveCutNewFiles(TZvTransferRun& run, const TZvPublishRunPlace& at, const QStringList& head,
                              const QStringList& end, TZvTransferOutcome& o, const TZvTransferLineHandler& onLine) {
  QStringList cut;
  QSet<QString> claimed;
  for (const QString& line : std::as_const(o.Output)) {
    if (const QString rel = NewFileOf(line); !rel.isEmpty() && !cut.contains(rel)) cut << rel;
    if (const QString rel = SentFileOf(line); !rel.isEmpty()) claimed.insert(rel);
  }
  cut.removeIf([&](const QString& rel) { return claimed.contains(rel); });
  if (cut.isEmpty()) return {};
  const QString allGone = QStringLiteral("Removed the files cut on the way.");
  QString rm = QStringLiteral("rm");
  for (const QString& rel : std::as_const(cut)) rm += QLatin1Char(' ') + LftpQuote(QStringLiteral("./") + rel);
  const QStringList script =
      head +
      QStringList{QStringLiteral("set cmd:fail-exit no"), QStringLiteral("set net:max-retries 1"),
                  QStringLiteral("set net:timeout %1").arg(std::clamp(TransferStallSeconds() / 2, 2, 15)),
                  QStringLiteral("echo ") + LftpQuote(QStringLiteral("Removing the new files cut on the way...")),
                  rm + QStringLiteral(" && echo ") + LftpQuote(allGone)} +
      end;
  const TZvTransferOutcome removal = run.Exec(at.Address, at.HostKey, script, onLine, at.Local);
  o.Live += removal.Live;
  o.Script += kCrLf + removal.Script;
  if (removal.Output.contains(allGone)) return {};
  // Each file the host answered for: gone, or refused; any other error (the host gone or
  // silent) leaves every file that was not answered for as it stands.
  const QSet<QString> named(cut.cbegin(), cut.cend());
  QSet<QString> missing, refused;
  bool answered = removal.Ok();
  for (const QString& e : removal.Errors) {
    const QString path = PathInParentheses(e);
    if (!named.contains(path))
      answered = false;
    else if (IsRemovalOfMissingFile(e))
      missing.insert(path);
    else
      refused.insert(path);
  }
  cut.removeIf([&](const QString& rel) { return missing.contains(rel) || (answered && !refused.contains(rel)); });
  return cut;
}

// The host's answer in an lftp error line: "...: Access failed: <answer> (path)".
QString AnswerOf(const QString& line) {
  static const QRegularExpression answer(QStringLiteral("Access failed: (.*?) \\([^()]*\\)$"));
  const QRegularExpressionMatch m = answer.match(line);
  return m.hasMatch() ? m.captured(1) : line.section(QStringLiteral(": "), 1);
}

// The host's name in an address, with its port.
QString HostOf(const QString& address) { return address.mid(address.lastIndexOf(QLatin1Char('@')) + 1).trimmed(); }

// What the run's lines say about the files of the plan.
struct TFileReport {
  QSet<QString> Claimed;                  // files the tool put in place ("Sent file")
  QHash<QString, QStringList> FileErrors; // the error lines of each file
  QHash<QString, QString> FolderAnswers;  // the host's answer to making a folder it then lacked
  QStringList Others;                     // the errors of nothing planned
};

TFileReport ReadFileReport(const TZvPublishPlan& plan, const TZvTransferOutcome& o, const QString& remoteFolder) {
  TFileReport r;
  for (const QString& line : o.Output) {
    const QString rel = SentFileOf(line);
    if (!rel.isEmpty()) r.Claimed.insert(rel);
  }
  QHash<QString, QString> fileOfPath; // remote path (file or its copy) -> file
  for (const QString& rel : plan.Send) {
    fileOfPath.insert(rel, rel);
    fileOfPath.insert(TempPathOf(rel), rel);
    fileOfPath.insert(FormerPathOf(rel), rel);
  }
  QSet<QString> folders;
  for (const TZvConnectionShare& c : plan.Connections)
    for (const QString& f : c.Folders) folders.insert(f);
  const QStringList question = RenameQuestionPaths();
  QHash<QString, QString> answers;
  QSet<QString> missing;
  const QString remote = remoteFolder.endsWith(QLatin1Char('/')) ? remoteFolder.chopped(1) : remoteFolder;
  for (const QString& e : o.Errors) {
    const QString path = PathInParentheses(e);
    // The answers to how the host renames are expected refusals.
    if (question.contains(path)) continue;
    if (e.startsWith(QLatin1String("mkdir: ")) && folders.contains(path)) {
      answers.insert(path, AnswerOf(e));
      continue;
    }
    // Checking that a folder the host did not make is there (lftp names it from the root): a
    // folder it made or had is none of the publication's business.
    if (e.startsWith(QLatin1String("cd: ")) && path != remote) {
      const auto f = std::find_if(folders.cbegin(), folders.cend(),
                                  [&](const QString& f) { return path == f || path.endsWith(QLatin1Char('/') + f); });
      if (f != folders.cend()) {
        missing << *f;
        continue;
      }
    }
    // The listings name folders that may be gone (earlier copies' places): their files are
    // checked one by one.
    if (e.startsWith(QLatin1String("cls: "))) continue;
    if (IsRemovalOfMissingFile(e)) continue;
    QString file = fileOfPath.value(path);
    // "put: <local file>: <error>" without a remote path.
    if (file.isEmpty() && e.startsWith(QLatin1String("put: "))) {
      QString source = e.mid(5).section(QStringLiteral(": "), 0, 0);
      if (source.startsWith(QLatin1String("./"))) source = source.mid(2);
      file = fileOfPath.value(source);
    }
    if (!file.isEmpty())
      r.FileErrors[file] << e;
    else
      r.Others << e;
  }
  for (auto it = answers.cbegin(); it != answers.cend(); ++it)
    if (missing.contains(it.key())) r.FolderAnswers.insert(it.key(), it.value());
  return r;
}

// "a, b, c" of at most kNamedNotSent names, then how many more.
QString NameSome(const QStringList& names) {
  QString text = names.mid(0, kNamedNotSent).join(QStringLiteral(", "));
  if (names.size() > kNamedNotSent) text += QStringLiteral(" and %1 more").arg(names.size() - kNamedNotSent);
  return text;
}

// What a run gave, read from its lines, its errors and the listings its connections made.
struct TRunReading {
  QStringList Errors;           // the errors told, in plain words where the host's answer says more
  QStringList Sent, NotSent;    // in plan order
  QList<THostListing> Hosts;    // per connection, what its listing showed
  QSet<QString> LookedAt;       // folders whose listing came back
  TZvHostRenames Answer = TZvHostRenames::Unknown; // how the host renames, when it was asked
  bool RenamesContradicted = false; // the host no longer renames as remembered
};

// ended: the run came to its end by itself (not stopped, stalled or cut off).
TRunReading ReadRun(const TZvPublishPlan& plan, const TZvPublishRunPlace& at, const TZvTransferOutcome& o, bool ended,
                    const QList<QString>& listings, const QList<QStringList>& listed, const QList<QStringList>& asked,
                    const QStringList& unsendable) {
  TRunReading reading;
  QStringList& errors = reading.Errors;
  QStringList& notSent = reading.NotSent;
  QStringList& sent = reading.Sent;
  QList<THostListing>& hosts = reading.Hosts;
  QSet<QString>& lookedAt = reading.LookedAt;
  const TFileReport report = ReadFileReport(plan, o, at.RemoteFolder);
  // How the host renames, when it was asked; a host that no longer renames as remembered is
  // asked again next time.
  reading.Answer = plan.AskRenames ? RenameAnswer(o.Output) : TZvHostRenames::Unknown;
  // The host's refusal of each file not put in place, from its "put" error; a passing refusal (a
  // full disk: "452") says nothing of the file's folder.
  QHash<QString, QString> refusalOf;
  for (const QString& rel : plan.Send) {
    if (report.Claimed.contains(rel)) continue;
    QString answer;
    for (const QString& e : report.FileErrors.value(rel))
      if (e.startsWith(QLatin1String("put: ")) && e.contains(QLatin1String("Access failed: "))) answer = AnswerOf(e);
    if (!answer.isEmpty() && !answer.startsWith(QLatin1Char('4'))) refusalOf.insert(rel, answer);
  }
  // A folder tree (a folder and everything below it) whose every file sent the host refused with
  // one answer is told once, at its top, whatever the number of its files and folders: the
  // answer, empty where a file of it went or was refused otherwise.
  QHash<QString, QString> treeAnswers;
  const auto treeAnswer = [&](const QString& top) {
    const auto known = treeAnswers.constFind(top);
    if (known != treeAnswers.cend()) return *known;
    QString one;
    bool any = false;
    for (const QString& rel : plan.Send) {
      if (!top.isEmpty() && !rel.startsWith(top + QLatin1Char('/'))) continue;
      const QString answer = refusalOf.value(rel);
      if (answer.isEmpty() || (any && answer != one)) {
        one.clear();
        any = false;
        break;
      }
      one = answer;
      any = true;
    }
    treeAnswers.insert(top, one);
    return one;
  };
  // The top of the refused tree a file lies in; null when its folder is not refused whole.
  const auto refusedTopOf = [&](const QString& rel) {
    QString top = FolderOf(rel);
    const QString answer = treeAnswer(top);
    if (answer.isEmpty()) return QString();
    while (!top.isEmpty() && treeAnswer(FolderOf(top)) == answer) top = FolderOf(top);
    return top.isEmpty() ? QStringLiteral(".") : top;
  };
  // A folder the host refused to make, once, with its answer; not one below a folder told
  // already (the host refused it, or to write into it).
  QStringList refusedToMake = report.FolderAnswers.keys();
  std::sort(refusedToMake.begin(), refusedToMake.end());
  QSet<QString> toldFolders;
  const auto below = [&](const QString& folder) {
    return std::any_of(toldFolders.cbegin(), toldFolders.cend(), [&](const QString& told) {
      return told == QLatin1String(".") || folder == told || folder.startsWith(told + QLatin1Char('/'));
    });
  };
  for (const QString& folder : std::as_const(refusedToMake)) {
    const bool filesMissing = std::any_of(plan.Send.cbegin(), plan.Send.cend(), [&](const QString& rel) {
      return !report.Claimed.contains(rel) && (rel.startsWith(folder + QLatin1Char('/')));
    });
    if (!filesMissing || below(folder)) continue;
    errors << QStringLiteral("Folder: the host refused to create \"%1\" (it answered \"%2\").")
                  .arg(folder, report.FolderAnswers.value(folder));
    toldFolders.insert(folder);
  }
  for (const QString& rel : plan.Send) {
    const QStringList own = report.FileErrors.value(rel);
    const bool renameRefused =
        std::any_of(own.cbegin(), own.cend(), [](const QString& e) { return e.startsWith(QLatin1String("mv: ")); });
    if (renameRefused && at.Renames != TZvHostRenames::Unknown) reading.RenamesContradicted = true;
    if (report.Claimed.contains(rel)) continue; // put in place, after a refusal or not
    notSent << rel;
    const QString top = refusedTopOf(rel);
    if (!top.isNull()) {
      if (!below(top))
        errors << QStringLiteral("Folder: the host refused to write into \"%1\" (it answered \"%2\").")
                      .arg(top, refusalOf.value(rel));
      toldFolders.insert(top);
      continue;
    }
    // Neither renamed nor sent under its own name: the refusal of the file under its own name
    // says why (the refused rename only led to it).
    const bool ownNameRefused = std::any_of(own.cbegin(), own.cend(), [&](const QString& e) {
      return e.startsWith(QLatin1String("put: ")) && PathInParentheses(e) == rel;
    });
    for (const QString& e : own)
      if (!(ownNameRefused && e.startsWith(QLatin1String("mv: ")))) errors << e;
    if (renameRefused && ownNameRefused)
      errors << QStringLiteral("Replace: the host refuses to replace \"%1\".").arg(rel);
  }
  errors << report.Others;
  for (const QString& reply : o.Replies) errors << QStringLiteral("Host reply: ") + reply;
  for (const QString& rel : std::as_const(unsendable))
    errors << QStringLiteral("The file name \"%1\" cannot be sent.").arg(rel);

  // Every file sent must be on the host whole.
  for (int g = 0; g < listings.size(); ++g) {
    hosts << (asked.value(g).isEmpty() ? ReadListing(listings.at(g)) : ReadSizeAnswers(listings.at(g)));
    if (ended && !listings.at(g).isEmpty() && QFileInfo::exists(listings.at(g)))
      for (const QString& f : listed.at(g)) lookedAt.insert(f);
  }
  // Each file as the listing of its own connection shows it (made once its files were sent,
  // while the others may still be sending theirs).
  QHash<QString, int> connectionOf;
  for (int g = 0; g < plan.Connections.size(); ++g)
    for (const QStringList& group : plan.Connections.at(g).Groups)
      for (qsizetype i = 1; i < group.size(); ++i) connectionOf.insert(group.at(i), g);
  if (ended && o.Ok()) {
    for (const QString& rel : plan.Send) {
      if (!report.Claimed.contains(rel)) continue;
      const QHash<QString, qint64>& onHost = hosts.value(connectionOf.value(rel)).Files;
      const auto it = onHost.constFind(rel);
      const qint64 want = plan.Sizes.value(rel, -1);
      if (it == onHost.cend())
        errors << QStringLiteral("Check: \"%1\" is not on the host after its transfer.").arg(rel);
      else if (*it != want)
        errors << QStringLiteral("Check: \"%1\" holds %2 bytes on the host instead of %3.").arg(rel).arg(*it).arg(want);
      else
        sent << rel;
    }
  }
  // A run that ended before its end says how far it came.
  if (o.ConnectionLost) errors << QStringLiteral("Host gone: \"%1\".").arg(HostOf(at.Address));
  if ((o.ConnectionLost || o.Stalled) && !plan.Send.isEmpty())
    errors << QStringLiteral("Progress: %1 of %2 files were sent; not sent: %3.")
                  .arg(plan.Send.size() - notSent.size())
                  .arg(plan.Send.size())
                  .arg(NameSome(notSent));
  return reading;
}

// The steps of a run of a plan, each with its rule, in the order they run, and what they share.
class TPublishRunSteps {
 public:
  TPublishRunSteps(TZvTransferRun& run, const TZvPublishPlan& plan, const TZvPublishRunPlace& at,
                   const TZvTransferLineHandler& onLine)
      : FRun(run),
        FPlan(plan),
        FAt(at),
        FOnLine(onLine),
        FPlace(PublishPlaceOf(at.Address, at.RemoteFolder)),
        FSending(!plan.Send.isEmpty() || !plan.BlogData.isEmpty()),
        FSftp(IsSftp(at.Address)) {}

  TZvPublishRunResult Run() {
    TZvPublishRunResult result;
    if (const QString error = MakeScripts(); !error.isEmpty()) {
      result.Log += error + kCrLf;
      AppServices().Log(QStringLiteral("Publication transfer: ") + error);
      return result;
    }
    if (FSending && FPlan.ListBefore) FLooked = LookAtHost(FRun, FAt, FHead, FEnd, *FFolder, FPlan, FOnLine);
    KeepPlacesOfCopies();
    SendFiles();
    ReadFetchedAnswers();
    ListWhereSizesWereNotTold();
    AskWhatListingsDidNotShow();
    TRunReading reading = ReadRun(FPlan, FAt, FOut, FEnded, FListings, FListed, FAsked, FUnsendable);
    bool success = FOut.Ok() && reading.Errors.isEmpty() && reading.Sent.size() == FPlan.Send.size();
    const QStringList cutLeft = RemoveCutFiles(reading.Errors);
    RemoveAfterTheFiles(reading, success);
    RememberTheHost(reading);

    TZvTransferOutcome counted = FOut;
    counted.Errors = reading.Errors;
    // The log names every file not sent.
    if (!success)
      for (const QString& rel : std::as_const(reading.NotSent))
        counted.Live += QStringLiteral("Not sent: ") + rel + kCrLf;
    result.Success = success;
    result.CutLeft = cutLeft;
    result.Sent = reading.Sent;
    result.NotSent = reading.NotSent;
    result.Log = TransferErrorText(counted);
    result.Outcome = counted;
    return result;
  }

 private:
  // ---- the scripts ----
  // The listings that check the files sent, and the empty file that asks the host how it
  // renames, go into a private folder. Files are sent without their modification time (nothing
  // reads it on the host): neither the server's feature list nor SITE UTIME is asked for, which
  // spares exchanges per file. Listings show hidden files (".htaccess") also from servers that
  // hide them by default. Any failure up to the removals ends the run: nothing runs in another
  // folder than the remote one, nothing is sent from another folder than the local one. Each
  // file goes its own way (see SendCommand); lftp's own temporary names serve only the blog's
  // data. Returns why the run cannot start, empty when it can.
  QString MakeScripts() {
    if (FSending || !FAt.PendingCopies.isEmpty()) {
      FFolder = NewTransferFolder();
      if (!FFolder) return QStringLiteral("The transfer's private folder could not be made.");
    }
    FHead = {QStringLiteral("set ftp:use-feat no"),        QStringLiteral("set ftp:use-site-utime no"),
             QStringLiteral("set ftp:use-site-utime2 no"), QStringLiteral("set ftp:list-options -a"),
             QStringLiteral("set cmd:fail-exit yes"),      QStringLiteral("set xfer:use-temp-file no")};
    if (!FAt.RemoteFolder.isEmpty()) {
      const QString remote = LftpPathArg(FAt.RemoteFolder);
      if (remote.isEmpty()) return QStringLiteral("The remote folder name is not valid.");
      FHead << QStringLiteral("cd ") + remote;
    }
    FHeadWithLocal = FHead;
    if (FSending) {
      const QString source = LftpQuote(FAt.Local);
      if (source.isEmpty()) return QStringLiteral("The local folder name is not valid.");
      FHeadWithLocal << QStringLiteral("lcd ") + source;
    }
    FEnd = {QStringLiteral("close"), QStringLiteral("exit")};
    FCleaning = QStringList{QStringLiteral("echo \"Cleaning...\""), QStringLiteral("set cmd:fail-exit no")} +
                RemovalCommands(FPlan.RemoveBefore, FPlan.FoldersBefore);
    return {};
  }

  // The commands of one connection: the question how the host renames (the first one), its
  // folders (one the host refuses ends the run here), its files folder by folder, the blog's
  // data (the first one), and the check of the files sent (the folders listed, or the files
  // asked about by name).
  QStringList ConnectionScript(int g) {
    const TZvConnectionShare& c = FPlan.Connections.at(g);
    QStringList script;
    if (g == 0 && FPlan.AskRenames) {
      const QString probe = FFolder->filePath(QStringLiteral("rename-check"));
      QFile empty(probe);
      if (empty.open(QIODevice::WriteOnly)) {
        empty.close();
        script << QStringLiteral("set cmd:fail-exit no") << RenameQuestion(probe);
      }
    }
    script << QStringLiteral("set cmd:fail-exit yes") << FolderCommands(c.Folders)
           << QStringLiteral("set cmd:fail-exit no");
    for (const QStringList& group : c.Groups) {
      const QString to = group.first().isEmpty() ? QStringLiteral(".") : QStringLiteral("./") + group.first();
      const QString what = group.size() == 2 ? QStringLiteral("Sending 1 file to %1/").arg(to)
                                             : QStringLiteral("Sending %1 files to %2/").arg(group.size() - 1).arg(to);
      script << QStringLiteral("echo ") + LftpQuote(what);
      for (qsizetype i = 1; i < group.size(); ++i) {
        const QString& rel = group.at(i);
        const QString command = SendCommand(rel, FPlan.Ways.value(rel));
        if (command.isEmpty())
          FUnsendable << rel;
        else
          script << command;
      }
    }
    // The blog's data: only what the host does not have yet (the visitors' comments stay).
    // These are new files: lftp's own temporary names serve them.
    if (g == 0 && !FPlan.BlogData.isEmpty()) {
      script << QStringLiteral("set xfer:use-temp-file yes");
      for (const QString& rel : FPlan.BlogData)
        script << QStringLiteral("mirror -R -v --only-missing --no-perms ") + LftpQuote(FAt.Local + rel) +
                      QLatin1Char(' ') + LftpQuote(QStringLiteral("./") + rel);
    }
    const QString answers = FListings.value(g);
    if (!answers.isEmpty() && FAsked.value(g).isEmpty()) {
      script << ListingCommands(FListed.value(g), answers);
    } else if (!answers.isEmpty() && FSftp) {
      const QString into = FFolder->filePath(QStringLiteral("fetched-%1").arg(g));
      QDir().mkpath(into);
      script << FetchCommands(FAsked.value(g), into, answers);
    } else if (!answers.isEmpty()) {
      script << SizeQuestionCommands(FAsked.value(g), answers);
    }
    return script;
  }

  // The memory of the places of temporary copies, before anything is sent: a run that does not
  // end (stopped, the program killed, the host silent) leaves them to the next one.
  void KeepPlacesOfCopies() {
    FMayHoldCopies = FPlan.MayHoldCopies;
    for (const QString& f : FAt.PendingCopies) FMayHoldCopies.insert(f);
    WritePendingTempFolders(FAt.Logs + ZvPubPartsName, FPlace, FMayHoldCopies);
  }

  // ---- the files sent ----
  // Stopped, stalled or cut off while looking at the host: nothing is sent. Nothing to send:
  // the removals at once, then a look at where copies may lie. Otherwise the files over one
  // connection, or what stands in the way of new files first, then the connections side by side.
  void SendFiles() {
    if (FLooked.Started && (FLooked.Stopped || FLooked.Stalled || FLooked.ConnectionLost)) {
      FOut = FLooked;
    } else if (!FSending) {
      QStringList script = FHead +
                           QStringList{QStringLiteral("echo \"Cleaning...\""), QStringLiteral("set cmd:fail-exit no")} +
                           RemovalCommands(FPlan.RemoveAfter, FPlan.FoldersAfter);
      if (!FAt.PendingCopies.isEmpty()) {
        QStringList pending = FAt.PendingCopies;
        pending.sort();
        FListed = {pending};
        FListings = {FFolder->filePath(QStringLiteral("sizes-0.txt"))};
        script << ListingCommands(pending, FListings.first());
      }
      FOut = Exec(script + FEnd, FOnLine);
    } else {
      for (int g = 0; g < FPlan.Connections.size(); ++g) {
        FListed << FPlan.Connections.at(g).Listed;
        FAsked << SizeQuestionsOf(FPlan, g, FAt);
        FListings << (FListed.last().isEmpty() ? QString() : FFolder->filePath(QStringLiteral("sizes-%1.txt").arg(g)));
        if (FSftp && !FListings.last().isEmpty())
          for (const QString& rel : std::as_const(FAsked.last())) FFetched.insert(rel);
      }
      // The files an SFTP host is asked about by fetching them: that one is not there is an
      // answer, neither an error nor a line to show.
      const TZvTransferLineHandler showLine = [this](const QString& line) {
        if (FOnLine && (FFetched.isEmpty() || !FFetched.contains(FetchErrorPath(line)))) FOnLine(line);
      };
      if (FPlan.Connections.size() == 1) {
        FOut = Exec(FHeadWithLocal + FCleaning + ConnectionScript(0) + FEnd, showLine);
      } else {
        QList<TZvTransferOutcome> parts;
        if (!FPlan.RemoveBefore.isEmpty() || !FPlan.FoldersBefore.isEmpty())
          parts << Exec(FHead + FCleaning + FEnd, FOnLine);
        if (parts.isEmpty() || parts.first().Ok()) {
          QList<QStringList> scripts;
          for (int g = 0; g < FPlan.Connections.size(); ++g)
            scripts << FHeadWithLocal + (g == 0 && parts.isEmpty() ? FCleaning : QStringList()) + ConnectionScript(g) +
                           FEnd;
          parts << FRun.ExecSideBySide(FAt.Address, FAt.HostKey, scripts, showLine, FAt.Local);
        }
        FOut = JoinedOutcome(parts);
      }
      if (FLooked.Started) {
        FOut.Live.prepend(FLooked.Live);
        FOut.Script.prepend(FLooked.Script + kCrLf);
      }
    }
    FEnded = FOut.Started && !FOut.Stopped && !FOut.Stalled && !FOut.ConnectionLost;
  }

  // ---- what the host handed back ----
  // What an SFTP host handed back, as sizes; then its answers leave the errors and the lines.
  void ReadFetchedAnswers() {
    if (FFetched.isEmpty()) return;
    for (int g = 0; g < FAsked.size(); ++g) {
      if (FAsked.at(g).isEmpty() || FListings.at(g).isEmpty()) continue;
      const QString sizes = FFolder->filePath(QStringLiteral("fetched-sizes-%1.txt").arg(g));
      if (!WriteFetchedSizes(FListings.at(g), FAsked.at(g), FFolder->filePath(QStringLiteral("fetched-%1").arg(g)),
                             FOut.Errors, sizes))
        QFile::remove(sizes);
      FListings[g] = sizes;
    }
    const auto answer = [this](const QString& line) {
      return FFetched.contains(FetchErrorPath(line));
    };
    FOut.Errors.removeIf(answer);
    QStringList live = FOut.Live.split(kCrLf);
    live.removeIf(answer);
    FOut.Live = live.join(kCrLf);
  }

  // The files the tool put in place ("Sent file").
  QSet<QString> Claimed() const {
    QSet<QString> claimed;
    for (const QString& line : std::as_const(FOut.Output))
      if (const QString rel = SentFileOf(line); !rel.isEmpty()) claimed.insert(rel);
    return claimed;
  }

  // ---- the sizes the host did not tell ----
  // A host that did not tell the size of a file put in place (one without SIZE, or one refusing
  // it) has the folders listed after all.
  void ListWhereSizesWereNotTold() {
    if (!FEnded || !FOut.Ok()) return;
    const QSet<QString> claimed = Claimed();
    for (int g = 0; g < FAsked.size(); ++g) {
      if (FAsked.at(g).isEmpty()) continue;
      const THostListing answers = ReadSizeAnswers(FListings.at(g));
      bool told = QFileInfo::exists(FListings.at(g));
      for (const QStringList& group : FPlan.Connections.at(g).Groups)
        for (qsizetype i = 1; i < group.size() && told; ++i)
          told = !claimed.contains(group.at(i)) || answers.Files.contains(group.at(i));
      if (told) continue;
      AppServices().Log(
          QStringLiteral("Publication transfer: the host did not tell the sizes of the files sent; "
                         "their folders are listed."));
      FListings[g] = FFolder->filePath(QStringLiteral("listed-%1.txt").arg(g));
      FAsked[g].clear();
      const TZvTransferOutcome listing = Exec(FHead + ListingCommands(FListed.at(g), FListings.at(g)) + FEnd, FOnLine);
      FOut.Live += listing.Live;
      FOut.Script += kCrLf + listing.Script;
      for (const QString& e : listing.Errors)
        if (!e.startsWith(QLatin1String("cls: "))) FOut.Errors << e;
    }
  }

  // ---- the files a listing did not show ----
  // A listing may be short without an error (hosts cap the listings of large folders): a file
  // put in place that the listing does not show is asked about by name before it counts as
  // missing, and what the host answers joins the listing.
  void AskWhatListingsDidNotShow() {
    if (!FEnded || !FOut.Ok()) return;
    const QSet<QString> claimed = Claimed();
    for (int g = 0; g < FListings.size(); ++g) {
      if (!FAsked.at(g).isEmpty() || FListings.at(g).isEmpty() || !QFileInfo::exists(FListings.at(g))) continue;
      const THostListing shown = ReadListing(FListings.at(g));
      QStringList unshown;
      for (const QStringList& group : FPlan.Connections.value(g).Groups)
        for (qsizetype i = 1; i < group.size(); ++i)
          if (claimed.contains(group.at(i)) && !shown.Files.contains(group.at(i)) && IsPlainPath(group.at(i)))
            unshown << group.at(i);
      if (unshown.isEmpty()) continue;
      const QString answers = FFolder->filePath(QStringLiteral("unlisted-%1.txt").arg(g));
      const QString into = FFolder->filePath(QStringLiteral("unlisted-%1").arg(g));
      QStringList script = FHead;
      script << QStringLiteral("set cmd:fail-exit no");
      script << AskByNameCommands(FSftp, unshown, into, answers);
      const auto isAnswer = AnswerLineOf(unshown);
      const TZvTransferOutcome questions = Exec(script + FEnd, [&](const QString& line) {
        if (FOnLine && !isAnswer(line)) FOnLine(line);
      });
      FOut.Script += kCrLf + questions.Script;
      QString sizes = answers;
      if (FSftp) {
        sizes = FFolder->filePath(QStringLiteral("unlisted-sizes-%1.txt").arg(g));
        if (!WriteFetchedSizes(answers, unshown, into, questions.Errors, sizes)) continue;
      }
      const THostListing told = ReadSizeAnswers(sizes);
      QByteArray more;
      for (auto it = told.Files.cbegin(); it != told.Files.cend(); ++it)
        more += QByteArray::number(it.value()) + ' ' + it.key().toUtf8() + '\n';
      QFile listing(FListings.at(g));
      if (!more.isEmpty() && listing.open(QIODevice::Append)) listing.write(more);
    }
  }

  // ---- the new files cut ----
  // See RemoveCutNewFiles; what stays cut is among the errors and in the program's log.
  QStringList RemoveCutFiles(QStringList& errors) {
    if (FEnded) return {};
    const QStringList cutLeft = RemoveCutNewFiles(FRun, FAt, FHead, FEnd, FOut, FOnLine);
    if (!cutLeft.isEmpty()) {
      errors << QStringLiteral("Left cut on the host: %1.").arg(cutLeft.join(QStringLiteral(", ")));
      AppServices().Log(QStringLiteral("Publication transfer: new files left cut on the host: ") +
                        cutLeft.join(QStringLiteral(", ")));
    }
    return cutLeft;
  }

  // ---- after the files ----
  // What is gone locally goes now that every file is in place; temporary copies still there
  // (of earlier runs, or of this one where a file failed) go whatever the outcome. A file moved
  // aside whose own name the host does not hold (a run broken off between the two renames) is
  // the host's only copy of it: it stays, and its folder is looked at again. A file gone
  // locally that the host keeps fails the publication (the next one tries again); the copies
  // are told in the run's log only.
  void RemoveAfterTheFiles(TRunReading& reading, bool& success) {
    QStringList leftovers;
    QSet<QString> keptAside;
    if (FEnded) {
      QSet<QString> seen, asideOfPresent;
      for (const THostListing& h : std::as_const(reading.Hosts))
        for (auto it = h.Files.cbegin(); it != h.Files.cend(); ++it) asideOfPresent.insert(FormerPathOf(it.key()));
      for (const THostListing& h : std::as_const(reading.Hosts))
        for (auto it = h.Files.cbegin(); it != h.Files.cend(); ++it) {
          const QString name = it.key().section(QLatin1Char('/'), -1);
          if (!IsZvTransferTempName(name) || FPlan.Sizes.contains(it.key()) || seen.contains(it.key())) continue;
          seen.insert(it.key());
          if (name.startsWith(QLatin1String(".htzvold.")) && !asideOfPresent.contains(it.key()))
            keptAside.insert(FolderOf(it.key()));
          else
            leftovers << it.key();
        }
      // The copy of a file not put in place goes as well where the listing did not show it (a
      // listing may be short without an error).
      for (const QString& rel : std::as_const(reading.NotSent)) {
        const TZvSendWay way = FPlan.Ways.value(rel);
        if (way != TZvSendWay::Rename && way != TZvSendWay::RemoveFirst) continue;
        const QString copy = TempPathOf(rel);
        if (!seen.contains(copy)) leftovers << copy;
        seen.insert(copy);
      }
    }
    const bool removeNow = FSending && success && (!FPlan.RemoveAfter.isEmpty() || !FPlan.FoldersAfter.isEmpty());
    QSet<QString> stillPending = FMayHoldCopies;
    for (const QString& f : std::as_const(reading.LookedAt)) stillPending.remove(f);
    stillPending.unite(keptAside);
    if (removeNow || !leftovers.isEmpty()) {
      QStringList after = FHead;
      after << QStringLiteral("set cmd:fail-exit no");
      if (removeNow) after << QStringLiteral("echo \"Cleaning...\"") << RemovalCommands(FPlan.RemoveAfter, {});
      if (!leftovers.isEmpty()) {
        after << QStringLiteral("echo ") + LftpQuote(QStringLiteral("Removing temporary copies..."));
        for (const QString& rel : std::as_const(leftovers)) {
          const QString target = LftpQuote(QStringLiteral("./") + rel);
          if (!target.isEmpty()) after << QStringLiteral("rm -f ") + target;
        }
      }
      // The folders that held only removed files (or their copies) go last.
      if (removeNow || FPlan.Erase) after << RemovalCommands({}, FPlan.FoldersAfter);
      const TZvTransferOutcome removed = Exec(after + FEnd, FOnLine);
      FOut.Live += removed.Live;
      FOut.Script += kCrLf + removed.Script;
      if (removeNow) {
        for (const QString& e : removed.Errors)
          if (!IsRemovalOfMissingFile(e) && !IsZvTransferTempName(PathInParentheses(e).section(QLatin1Char('/'), -1)))
            reading.Errors << e;
        if (!removed.Ok() && removed.Errors.isEmpty()) reading.Errors << TransferErrorText(removed).trimmed();
        success = success && reading.Errors.isEmpty();
      }
      if (!removed.Ok())
        for (const QString& rel : std::as_const(leftovers)) stillPending.insert(FolderOf(rel));
    }
    WritePendingTempFolders(FAt.Logs + ZvPubPartsName, FPlace, stillPending);
  }

  // ---- the memories of the host ----
  // How the host renames, when it was asked; a host that no longer renames as remembered is
  // asked again next time.
  void RememberTheHost(const TRunReading& reading) {
    if (reading.Answer != TZvHostRenames::Unknown)
      RememberHostRenames(FAt.Logs, FAt.Address, reading.Answer);
    else if (reading.RenamesContradicted)
      RememberHostRenames(FAt.Logs, FAt.Address, TZvHostRenames::Unknown);
  }

  TZvTransferOutcome Exec(const QStringList& commands, const TZvTransferLineHandler& onLine) {
    return FRun.Exec(FAt.Address, FAt.HostKey, commands, onLine, FAt.Local);
  }

  TZvTransferRun& FRun;
  TZvPublishPlan FPlan; // its ways may change once the host is looked at (see MarkNewFiles)
  const TZvPublishRunPlace& FAt;
  const TZvTransferLineHandler FOnLine;
  const QString FPlace;
  const bool FSending, FSftp;
  std::unique_ptr<QTemporaryDir> FFolder;
  QStringList FHead, FHeadWithLocal, FEnd, FCleaning;
  QStringList FUnsendable;
  QList<QString> FListings; // per connection, its listing file (empty: none)
  QList<QStringList> FListed;
  QList<QStringList> FAsked; // per connection, the files asked about by name instead
  QSet<QString> FFetched;    // the files an SFTP host is asked about by fetching them
  QSet<QString> FMayHoldCopies;
  TZvTransferOutcome FLooked, FOut;
  bool FEnded = false; // the run came to its end by itself (not stopped, stalled or cut off)
};

} // namespace

TZvPublishRunResult RunPublication(TZvTransferRun& run, const TZvPublishPlan& plan, const TZvPublishRunPlace& at,
                                   const TZvTransferLineHandler& onLine) {
  return TPublishRunSteps(run, plan, at, onLine).Run();
}
