/*
 * Turns what ffmpeg prints about a video into the range of seconds a still may be taken at, names
 * the picture files, and runs ffmpeg in the background to write one frame. The text helpers feed
 * one another: the duration gives the last second, and that gives the number of list entries. The
 * run writes to a temporary name beside the target. Its normal end, crash, failed start and
 * timeout all meet in one shared closure, which reports to the caller once.
 */
#include "uzvBkgVideoCapture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>

#include <memory>

#include "sDVGettext.h"
#include "sDVIniFile.h"

QString FFmpegDurationText(const QString& output) {
  const QString marker = QStringLiteral("Duration:");
  const qsizetype at = output.indexOf(marker);
  if (at < 0) return QString();
  const qsizetype from = at + marker.size();
  const qsizetype comma = output.indexOf(u',', from);
  return output.mid(from, comma < 0 ? -1 : comma - from).trimmed();
}

QString DurationLabelText(const QString& duration) {
  const qsizetype dot = duration.indexOf(u'.');
  return dot < 0 ? duration : duration.left(dot);
}

// "00:00:23.45" is cut to "23" and gives 22. A video under one second, "00:00:00.80", gives -1,
// which CaptureSecondCount turns into an empty list. Text that does not begin with "00:00:" counts
// as a minute or longer.
int BkgVideoLastSecond(const QString& duration) {
  if (!duration.startsWith(QLatin1String("00:00:"))) return 60;
  QString seconds = duration.mid(6);
  const qsizetype dot = seconds.indexOf(u'.');
  if (dot >= 0) seconds.truncate(dot);
  return seconds.toInt() - 1;
}

// The 1 added counts second 0: a last second of 22 gives 23 entries, and 60 or more gives 61.
int CaptureSecondCount(int lastSecond) { return lastSecond < 0 ? 0 : qMin(lastSecond, 60) + 1; }

// Only the last extension is dropped, so "trip.day1.mp4" at 12 becomes "trip.day1-12.jpg".
QString BkgVideoStillFile(const QString& folder, const QString& videoFile, int second) {
  return QDir(folder).filePath(QFileInfo(videoFile).completeBaseName() + u'-' + QString::number(second) +
                               QStringLiteral(".jpg"));
}

QString BkgVideoKeptStillFile(const QString& folder, const QString& videoFile) {
  return QDir(folder).filePath(QFileInfo(videoFile).completeBaseName() + QStringLiteral(".jpg"));
}

qint64 WholeMebibytes(qint64 bytes) { return bytes < 0 ? 0 : bytes >> 20; }

bool BkgVideoTooBig(qint64 bytes, int maxMB) { return WholeMebibytes(bytes) >= maxMB; }

int BkgVideoMaxSize() { return SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("BkgVideoMaxSize"), 15); }

QProcess* RunFFmpegStill(const QString& videoFile, int second, const QString& stillFile, const QString& workFolder,
                         QObject* context, std::function<void(const TZvFFmpegStillRun&)> done, int timeoutMs) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (program.isEmpty()) {
    TZvFFmpegStillRun run;
    run.Error = ZvTr("The program %1 is not installed").arg(QStringLiteral("ffmpeg"));
    // Here done runs before the function returns, so a caller's callback must not count on having
    // the returned pointer yet.
    done(run);
    return nullptr;
  }
  // "beach-12.jpg" is written as "beach-12.part.jpg": the same folder keeps the later rename
  // simple, and the .jpg ending lets ffmpeg choose the picture format.
  const QString part = stillFile.left(stillFile.size() - QFileInfo(stillFile).suffix().size() - 1) + QStringLiteral(".part.jpg");
  // A part file left by an earlier run would otherwise pass for the result of this one.
  QFile::remove(part);
  auto* process = new QProcess(context);
  process->setProgram(program);
  // "-ss" stands before "-i" so that ffmpeg seeks in the input instead of decoding up to that
  // second. The video's path is made absolute because the process runs in another working folder.
  process->setArguments({QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-ss"), QString::number(second),
                         QStringLiteral("-i"), QFileInfo(videoFile).absoluteFilePath(), QStringLiteral("-frames:v"),
                         QStringLiteral("1"), QStringLiteral("-q:v"), QStringLiteral("2"),
                         // One file, never a numbered sequence ("%d" in a video's name).
                         QStringLiteral("-update"), QStringLiteral("1"), part});
  process->setWorkingDirectory(workFolder);
  process->setProcessChannelMode(QProcess::MergedChannels);
  auto* timer = new QTimer(process);
  timer->setSingleShot(true);
  auto output = std::make_shared<QByteArray>();
  // Shared by the copies of the closure below. After a timeout the killed process still reports
  // its end, and this flag makes that second call return at once.
  auto finished = std::make_shared<bool>(false);
  auto finish = [process, finished, output, part, stillFile, videoFile, done](int code, const QString& error) {
    if (*finished) return;
    *finished = true;
    *output += process->readAll();
    TZvFFmpegStillRun run;
    run.ExitCode = code;
    run.Output = QString::fromLocal8Bit(*output);
    run.Error = error;
    if (run.Error.isEmpty()) {
      // QFile::rename does not overwrite, so an earlier still of the same name has to go first.
      QFile::remove(stillFile);
      if (!QFileInfo(part).isFile() || QFileInfo(part).size() == 0 || !QFile::rename(part, stillFile))
        run.Error = ZvTr("ffmpeg made no picture of %1").arg(videoFile);
    }
    QFile::remove(part);
    // Deletion is deferred because this closure runs inside signals of the process and of its
    // child timer.
    process->deleteLater();
    done(run);
  };
  QObject::connect(process, &QProcess::readyRead, process, [process, output] { *output += process->readAll(); });
  QObject::connect(timer, &QTimer::timeout, process, [process, finish, timeoutMs] {
    // The timeout is reported right after the kill, so its message wins over the crash that the
    // kill itself causes.
    process->kill();
    finish(-1, ZvTr("ffmpeg did not end within %1 seconds").arg(timeoutMs / 1000));
  });
  QObject::connect(process, &QProcess::finished, process, [finish](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit) finish(-1, ZvTr("ffmpeg stopped before its end"));
    else if (code != 0) finish(code, ZvTr("ffmpeg ended with the error code %1").arg(code));
    else finish(0, QString());
  });
  // Only a failed start is handled here, since finished does not follow it. A crash also raises
  // errorOccurred, but finished reports that one.
  QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) finish(-1, ZvTr("ffmpeg could not be started"));
  });
  // A failed start can be signalled from within start(), so done may have run by the time the
  // process is returned.
  timer->start(timeoutMs);
  process->start();
  return process;
}
