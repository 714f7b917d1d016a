/*
 * Runs external programs with their output captured as lines, and finds, ends and starts processes
 * for a few system tasks. RunProcessCaptured feeds each block of output to a
 * TDVOutputLineSplitter, which keeps the unfinished line between blocks and passes each finished
 * one through DecodeLine and the optional converter. While a program runs, the application's
 * events are processed, so handlers can run in the middle of the call. The process helpers read
 * /proc, send signals and call systemctl.
 */
#include "sDVProcess.h"

#include "sDVAnsi.h"
#include "uzvAppServices.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringDecoder>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// The encoding is chosen for a whole line: one invalid byte sends all of it through AnsiToUnicode.
// Working on finished lines also means that a character split between two reads is complete again
// here, and the stateless decoder counts a sequence cut off at the end as an error.
QString DecodeLine(const QByteArray& bytes) {
  QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = dec(bytes);
  if (dec.hasError()) text = AnsiToUnicode(bytes);
  return text;
}

// The command line as it would be typed, for messages.
QString CommandLineText(const QString& program, const QStringList& arguments) {
  // Quotes inside an argument are not escaped, so the result is for reading and not for running.
  QStringList parts;
  for (const QString& a : QStringList{program} + arguments)
    parts.append(a.isEmpty() || a.contains(u' ') || a.contains(u'"') ? u'"' + a + u'"' : a);
  return parts.join(u' ');
}

// The error number behind a failed start, as far as it can be told from outside.
int StartErrorNumber(const QString& program, const QString& workingFolder) {
  // The folder comes first, because a missing one makes the start fail even when the program is
  // fine. A result of 0 means that no reason was found, and the caller then uses the text of
  // QProcess.
  if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir()) return ENOENT;
  if (!program.contains(u'/')) return QStandardPaths::findExecutable(program).isEmpty() ? ENOENT : 0;
  const QFileInfo fi(program);
  if (!fi.exists()) return ENOENT;
  if (fi.isDir() || !fi.isExecutable()) return EACCES;
  return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString TDVOutputLineSplitter::Emit() {
  // The bytes are decoded before the buffer is cleared for the next line; the converter sees text
  // and never raw bytes.
  QString line = DecodeLine(FLine);
  FLine.clear();
  return FConverter ? FConverter(line) : line;
}

// FLine and FAfterCR live on between calls, so a line or a CR LF pair may be split anywhere.
// Feeding "ab", CR and then LF, "cd", LF returns "ab" from the first call and "cd" from the
// second, with no empty line between them. Two CRs in a row do give an empty line.
QStringList TDVOutputLineSplitter::Feed(const QByteArray& bytes) {
  QStringList done;
  for (const char c : bytes) {
    switch (c) {
    case '\0':
      continue; // ignored, also between CR and LF
    case '\n':
      if (!FAfterCR) done.append(Emit());
      FAfterCR = false;
      continue;
    case '\r':
      done.append(Emit());
      FAfterCR = true;
      continue;
    case '\b':
      // Removes one character: a UTF-8 sequence counts as one.
      while (!FLine.isEmpty() && (static_cast<unsigned char>(FLine.back()) & 0xC0) == 0x80)
        FLine.chop(1);
      // The loop has removed the trailing bytes of a sequence, and this removes its first byte or
      // a plain ASCII character. For the bytes C3 A9 the loop drops A9 and this line C3.
      if (!FLine.isEmpty()) FLine.chop(1);
      break;
    default:
      FLine.append(c);
      break;
    }
    // Only a backspace or an ordinary byte gets here. The other cases use continue, so that a NUL
    // leaves the flag as it is and a CR keeps the value just set.
    FAfterCR = false;
  }
  return done;
}

// Call this once after the last Feed; output that ended with a line break leaves FLine empty and
// adds nothing.
QStringList TDVOutputLineSplitter::Finish() {
  QStringList done;
  if (!FLine.isEmpty()) done.append(Emit());
  FAfterCR = false;
  return done;
}

int RunProcessCaptured(const QString& program, const QStringList& arguments, QStringList* lines,
                       const QString& workingFolder, qint64* processId,
                       const TDVLineConverter& converter) {
  if (processId) *processId = 0;
  QProcess p;
  p.setProgram(program);
  p.setArguments(arguments);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setStandardInputFile(QProcess::nullDevice());
  if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
  p.start();
  // Waits for the start without a time limit; false means that the start has failed.
  if (!p.waitForStarted(-1)) {
    const int code = StartErrorNumber(program, workingFolder);
    const QString error = code ? LastErrorText(code) : p.errorString();
    AppServices().MessageBox(error + QStringLiteral("\r\n\r\n") + CommandLineText(program, arguments),
                             TZvMsgKind::Error, mbOK, mbOK);
    return -1;
  }
  // Set before the loop, because handlers called from ProcessMessages may read it. The variable of
  // the caller has to live until this function returns.
  if (processId) *processId = p.processId();

  TDVOutputLineSplitter splitter(converter);
  // Output is read and split even when the caller wants no lines, since a program whose pipe is
  // full would block and never end.
  auto take = [&](const QStringList& done) {
    if (lines) lines->append(done);
  };
  // Each turn processes the waiting events and then waits about a millisecond for output, which
  // keeps the application responsive without using a whole processor core.
  while (p.state() != QProcess::NotRunning) {
    AppServices().ProcessMessages();
    if (p.waitForReadyRead(1))
      take(splitter.Feed(p.readAll()));
    else if (p.state() != QProcess::NotRunning)
      p.waitForFinished(1); // output closed but still running: wait without spinning
  }
  // What the program wrote just before it ended.
  take(splitter.Feed(p.readAll()));
  // Has to follow the last Feed, or an unterminated last line would be cut in two.
  take(splitter.Finish());
  // For a crash exitCode holds the signal number, so a program ended by SIGKILL (9) returns 137.
  if (p.exitStatus() == QProcess::CrashExit) return 128 + p.exitCode();
  return p.exitCode();
}

// Call this directly after the failed call, before another library call changes errno.
QString LastErrorText() { return LastErrorText(errno); }

QString LastErrorText(int code) {
  if (code == 0) return QStringLiteral("No error.");
  const QString text = QString::fromLocal8Bit(std::strerror(code));
  if (text.isEmpty() || text.startsWith(QLatin1String("Unknown error")))
    return QStringLiteral("Unknown error code: %1").arg(code);
  return QStringLiteral("Error %1: %2").arg(code).arg(text);
}

// Program files are compared first through the exe link of each process, and through its command
// line only where that link cannot be read.
qint64 FindProcessByExeName(const QString& name) {
  QString wanted = name;
  wanted.replace(u'\\', u'/');
  const bool fullPath = wanted.contains(u'/');
  QList<qint64> ids;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& e : entries) {
    bool ok = false;
    const qint64 id = e.toLongLong(&ok);
    if (ok && id > 0) ids.append(id);
  }
  // The folder listing is ordered as text, with "10" before "9"; sorting the numbers makes the
  // lowest matching id the result.
  std::sort(ids.begin(), ids.end());
  for (const qint64 id : ids) {
    const QString dir = QStringLiteral("/proc/%1/").arg(id);
    QStringList candidates;
    QString exe = QFile::symLinkTarget(dir + QStringLiteral("exe"));
    // The kernel adds these 10 characters when the program file was deleted or replaced while
    // running; without them the path compares as before.
    if (exe.endsWith(QLatin1String(" (deleted)"))) exe.chop(10);
    if (!exe.isEmpty()) {
      candidates.append(exe);
    } else {
      // Not ours to inspect: the first word of its command line.
      QFile f(dir + QStringLiteral("cmdline"));
      if (f.open(QIODevice::ReadOnly)) {
        const QByteArray cmd = f.readAll();
        // The arguments in cmdline are separated by NUL bytes. Kernel threads have an empty one
        // and so yield no candidate.
        const QByteArray first = cmd.left(cmd.indexOf('\0'));
        if (!first.isEmpty()) candidates.append(QString::fromLocal8Bit(first));
      }
    }
    for (const QString& c : candidates) {
      const QString compared = fullPath ? c : QFileInfo(c).fileName();
      if (compared.compare(wanted, Qt::CaseInsensitive) == 0) return id;
    }
  }
  return 0;
}

// SIGKILL gives the program no chance to save or clean up. True says that the signal was sent, not
// that the process has already gone.
bool TerminateProcessById(qint64 processId) {
  // 0 and negative ids would address process groups.
  if (processId <= 0) return false;
  return ::kill(static_cast<pid_t>(processId), SIGKILL) == 0;
}

// A restart wins over powering off when both are asked for. The flags 6 (EWX_REBOOT and EWX_FORCE)
// run "systemctl reboot -i"; EWX_LOGOFF or EWX_FORCE alone returns false before anything is
// started.
bool ShutDownWindows(int flags) {
  QString action;
  if (flags & EWX_REBOOT)
    action = QStringLiteral("reboot");
  else if (flags & (EWX_SHUTDOWN | EWX_POWEROFF))
    action = QStringLiteral("poweroff");
  else
    return false;
  const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
  if (systemctl.isEmpty()) return false;
  QStringList args{action};
  // With -i systemctl ignores inhibitor locks, by which programs can hold up a shutdown.
  if (flags & EWX_FORCE) args.append(QStringLiteral("-i"));
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(systemctl, args);
  // The tool gets 30 seconds. After that it is killed, and the second wait lets it end before the
  // QProcess object is destroyed.
  if (!p.waitForStarted() || !p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
