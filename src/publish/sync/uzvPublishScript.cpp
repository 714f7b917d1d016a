/*
 * Builds lftp command text for sending, making, removing, renaming, listing and probing files, and
 * reads back the lines, answer files and errors those commands leave. Nothing here talks to a
 * host: the builders return strings to be put into a script, and the readers get the text once
 * lftp has run it. The two sides agree through fixed wording, such as the "Sent file" prefix, the
 * "Renames:" lines and the "./" before a path, so changing one means changing the other. Paths are
 * relative to both the current remote and local folder, and "./" in front keeps a name beginning
 * with "-" from being taken as an option.
 */
#include "uzvPublishScript.h"

#include <QtCore/QRegularExpression>

#include "uzvPubManifest.h"
#include "uzvTransferRun.h"
#include "uzvTransferScript.h"

using namespace zvsync;

namespace {

const QString kSentPrefix = QStringLiteral("Sent file `");
const QString kNewPrefix = QStringLiteral("Sending new file `");

// The path between a prefix and the closing "'" of a line, empty for another line.
QString QuotedPathOf(const QString& line, const QString& prefix) {
  // Only the last quote is cut, so a path may hold apostrophes itself. For "Sent file `a/b.html'"
  // the line has 20 characters and the prefix 11, which leaves the 8 of "a/b.html".
  if (!line.startsWith(prefix) || !line.endsWith(QLatin1Char('\''))) return {};
  return line.mid(prefix.size(), line.size() - prefix.size() - 1);
}

// A remote or local path below the current folder as one argument.
QString Here(const QString& rel) { return LftpQuote(QStringLiteral("./") + rel); }

// A remote path as a pattern of lftp's listing commands, which expand wildcards.
QString GlobEscape(const QString& path) {
  // The backslash is escaped as well, or one in a name would swallow the character after it:
  // "a[1]" becomes "a\[1\]". The result still has to be quoted by the caller.
  QString out;
  for (QChar c : path) {
    if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
        c == QLatin1Char('\\'))
      out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

// The two copies that ask the host how it renames, in the top folder.
QString RenameCheckCopy(int n) {
  return QStringLiteral("./") +
         ZvTransferTempName(n == 1 ? QStringLiteral("zarvo-rename-check") : QStringLiteral("zarvo-rename-check-2"));
}

} // namespace

QString SentFileLine(const QString& rel) { return kSentPrefix + rel + QLatin1Char('\''); }

QString SentFileOf(const QString& line) { return QuotedPathOf(line, kSentPrefix); }

QString NewFileOf(const QString& line) { return QuotedPathOf(line, kNewPrefix); }

QString SendCommand(const QString& rel, TZvSendWay way) {
  const QString file = Here(rel);
  const QString copy = Here(TempPathOf(rel));
  const QString told = LftpQuote(SentFileLine(rel));
  const QString starting = LftpQuote(kNewPrefix + rel + QLatin1Char('\''));
  // An empty quoted string means the name can't be written into a command; giving up here keeps a
  // half-built command out of the script.
  if (file.isEmpty() || copy.isEmpty() || told.isEmpty() || starting.isEmpty()) return {};
  const QString direct = QStringLiteral("put ") + file + QStringLiteral(" -o ") + file;
  QString chain;
  switch (way) {
  case TZvSendWay::OwnName: chain = direct; break;
  case TZvSendWay::NewFile:
    // The host answered it holds nothing of that name: what a failed transfer left there goes.
    // Two commands, not "echo && ((put && echo) || rm)": lftp 4.9 crashes now and then on a
    // long run of commands nested that way (a null job in Job::BuryDoneJobs).
    return QStringLiteral("echo %1\n(%2 && echo %3) || rm -f %4").arg(starting, direct, told, file);
  case TZvSendWay::Rename:
    // If the copy can't be uploaded, the && skips the rest and the file on the host stays
    // untouched. If only the rename fails, the file is sent under its own name and the copy is
    // removed after that succeeds. All the arguments go through one arg call, so a "%1" inside a
    // file name is not replaced in turn.
    chain = QStringLiteral("put %1 -o %2 && (mv %2 %1 || (%3 && rm -f %2))").arg(file, copy, direct);
    break;
  case TZvSendWay::RemoveFirst: {
    // The former file is moved aside, not removed: where the copy cannot take its name, it
    // goes back before the file is sent under its own name.
    const QString former = Here(FormerPathOf(rel));
    if (former.isEmpty()) return {};
    // When the first mv fails, for instance because there is no former file, the last group sends
    // directly. When the copy can't take the name, ";" rather than "&&" follows the move back, so
    // the direct send is tried even if that move fails. The former file is removed only once the
    // copy has its name.
    chain = QStringLiteral(
                "put %1 -o %2 && ((mv %1 %4 && ((mv %2 %1 && rm -f %4) || (mv %4 %1 ; %3 && rm -f %2))) || "
                "(%3 && rm -f %2))")
                .arg(file, copy, direct, former);
    break;
  }
  }
  // The outer parentheses make the echo depend on the whole chain, whichever branch put the file
  // in place.
  return QLatin1Char('(') + chain + QStringLiteral(") && echo ") + told;
}

QStringList FolderCommands(const QStringList& folders) {
  QStringList out;
  for (const QString& f : folders) {
    const QString folder = Here(f);
    if (folder.isEmpty()) continue;
    // Back up as many levels as the folder lies deep.
    QStringList up(f.count(QLatin1Char('/')) + 1, QStringLiteral(".."));
    // The cd tells a folder that exists already from one that could not be made, and the second cd
    // restores the current folder on which the later relative paths rest. For "a/b/c", two slashes
    // give three levels: "../../..".
    out << QStringLiteral("mkdir %1 || (cd %1 && cd %2)").arg(folder, LftpQuote(up.join(QLatin1Char('/'))));
  }
  return out;
}

QStringList RemovalCommands(const QStringList& files, const QStringList& folders) {
  QStringList out;
  for (const QString& rel : files) {
    const QString target = Here(rel);
    // No -f here, so that a failed removal leaves an error line for IsRemovalOfMissingFile to
    // judge.
    if (!target.isEmpty()) out << QStringLiteral("rm ") + target;
  }
  for (const QString& rel : folders) {
    const QString target = Here(rel);
    if (!target.isEmpty()) out << QStringLiteral("rmdir -f ") + target;
  }
  return out;
}

bool IsRemovalOfMissingFile(const QString& error) {
  if (!error.startsWith(QLatin1String("rm: "))) return false;
  for (const char* text : {"no such file", "not found", "does not exist", "doesn't exist"})
    if (error.contains(QLatin1String(text), Qt::CaseInsensitive)) return true;
  return false;
}

QStringList RenameQuestion(const QString& probeFile) {
  const QString probe = LftpQuote(probeFile);
  const QString a = LftpQuote(RenameCheckCopy(1)), b = LftpQuote(RenameCheckCopy(2));
  // The order matters: the first rename leaves the second name taken, so the same rename after a
  // new upload shows whether the host replaces an existing file. A failed upload prints neither
  // answer.
  return {QStringLiteral("echo \"Asking the host how it renames files...\""),
          QStringLiteral("put %1 -o %2 && ((mv %2 %3 && echo \"Renames: to a new name\") || echo \"Renames: refused\")")
              .arg(probe, a, b),
          QStringLiteral(
              "put %1 -o %2 && ((mv %2 %3 && echo \"Renames: over a file\") || echo \"Renames: not over a file\")")
              .arg(probe, a, b),
          QStringLiteral("rm -f %1 %2").arg(a, b)};
}

QStringList RenameQuestionPaths() { return {RenameCheckCopy(1).mid(2), RenameCheckCopy(2).mid(2)}; }

TZvHostRenames RenameAnswer(const QStringList& output) {
  const bool toNew = output.contains(QStringLiteral("Renames: to a new name"));
  // Tested before the others because the second question is put even after a refusal, and its
  // answer then says nothing about replacing a file.
  if (output.contains(QStringLiteral("Renames: refused"))) return TZvHostRenames::Refused;
  if (toNew && output.contains(QStringLiteral("Renames: over a file"))) return TZvHostRenames::RenameOver;
  if (toNew && output.contains(QStringLiteral("Renames: not over a file"))) return TZvHostRenames::DeleteFirst;
  return TZvHostRenames::Unknown;
}

QStringList ListingCommands(const QStringList& folders, const QString& listingFile) {
  QString cls = QStringLiteral("cls -1 -s -F --block-size=1");
  for (const QString& f : folders)
    cls += QLatin1Char(' ') + LftpQuote(f.isEmpty() ? QStringLiteral("./") : GlobEscape(f) + QLatin1Char('/'));
  // Without the flush, lftp could answer from a listing it cached before the transfer, with the
  // old sizes.
  return {QStringLiteral("cache flush"), cls + QStringLiteral(" > ") + LftpQuote(listingFile)};
}

// These paths go into commands unquoted, so spaces, quotes, ";" and non-ASCII letters are all
// turned down.
bool IsPlainPath(const QString& rel) {
  if (!IsInsidePath(rel)) return false;
  for (const QChar c : rel) {
    const char16_t u = c.unicode();
    const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.' ||
                       u == u'_' || u == u'-' || u == u'+' || u == u'/';
    if (!plain) return false;
  }
  return true;
}

QStringList SizeQuestionCommands(const QStringList& paths, const QString& answersFile) {
  const QString into = QStringLiteral(" >> ") + LftpQuote(answersFile);
  QStringList out;
  for (const QString& rel : paths) {
    if (!IsPlainPath(rel)) continue;
    // The path is echoed first because the host's answer need not name the file;
    // AbsentInSizeAnswers pairs each answer with the path line before it.
    out << QStringLiteral("echo ./") + rel + into << QStringLiteral("quote SIZE ./") + rel + into;
  }
  return out;
}

QStringList FetchCommands(const QStringList& paths, const QString& folder, const QString& answersFile) {
  const QString into = QStringLiteral(" >> ") + LftpQuote(answersFile);
  QStringList out;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QString& rel = paths.at(i);
    if (!IsPlainPath(rel)) continue;
    // The number is the zero-based place in paths, and skipped paths keep theirs: with "a b.txt"
    // and "c.txt", the second is fetched as "1" and there is no "0".
    out << QStringLiteral("get ./%1 -o %2 && echo ./%1%3")
               .arg(rel, LftpQuote(folder + QLatin1Char('/') + QString::number(i)), into);
  }
  return out;
}

QString FetchErrorPath(const QString& line) {
  return line.startsWith(QLatin1String("get: ")) ? PathInParentheses(line) : QString();
}

QSet<QString> AbsentInSizeAnswers(const QString& answers) {
  static const QRegularExpression refusal(QStringLiteral("denied|permission|not allowed|ascii"),
                                          QRegularExpression::CaseInsensitiveOption);
  QSet<QString> absent;
  QString path;
  for (QString line : answers.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1String("./"))) {
      path = line.mid(2);
      continue;
    }
    // "550 No such file" counts as absent, while "550 Permission denied" does not, since the file
    // may exist there.
    if (!path.isEmpty() && line.startsWith(QLatin1String("550")) && !refusal.match(line).hasMatch())
      absent.insert(path);
    // One answer line uses up the path, so further lines of a longer answer are not charged to it.
    path.clear();
  }
  return absent;
}

QSet<QString> AbsentInFetchErrors(const QStringList& errors) {
  QSet<QString> absent;
  for (const QString& e : errors)
    if (const QString path = FetchErrorPath(e);
        !path.isEmpty() && e.contains(QLatin1String("No such file"), Qt::CaseInsensitive))
      absent.insert(path);
  return absent;
}

QString PathInParentheses(const QString& line) {
  if (!line.endsWith(QLatin1Char(')'))) return {};
  const qsizetype open = line.lastIndexOf(QStringLiteral(" ("));
  if (open < 0) return {};
  // In "x (./a.css)", 11 characters with the " (" at 1, this takes 7 characters from position 3,
  // "./a.css", and the next step leaves "a.css".
  QString path = line.mid(open + 2, line.size() - open - 3);
  if (path.startsWith(QLatin1String("./"))) path = path.mid(2);
  return path;
}
