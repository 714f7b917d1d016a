#include "uzvVideoStill.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>

#include "sDVGettext.h"
#include "uzvAppServices.h"

QString VideoStillFile(const QString& videoFile, int second, const QString& captureDir) {
  const QFileInfo info(videoFile);
  const QByteArray key = info.absoluteFilePath().toUtf8() + '\n' + QByteArray::number(info.size()) + '\n' +
                         QByteArray::number(info.lastModified().toMSecsSinceEpoch());
  const QString digest = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(12));
  return QDir(captureDir).filePath(info.completeBaseName() + u'-' + digest + u'-' + QString::number(second) +
                                   QStringLiteral(".jpg"));
}

QProcess* CaptureVideoStill(const QString& videoFile, int second, const QString& captureDir, QObject* context,
                            std::function<void(const QString& still, const QString& error)> done, int timeoutMs) {
  auto fail = [&done](const QString& error) {
    AppServices().Log(QStringLiteral("Video still: ") + error);
    done(QString(), error);
  };
  if (videoFile.isEmpty() || !QFileInfo(videoFile).isFile()) {
    fail(ZvTr("The video file does not exist: %1").arg(videoFile));
    return nullptr;
  }
  if (!QDir().mkpath(captureDir)) {
    fail(ZvTr("The folder %1 could not be created").arg(captureDir));
    return nullptr;
  }
  const QString still = VideoStillFile(videoFile, second, captureDir);
  if (QFileInfo(still).isFile()) {
    done(still, QString());
    return nullptr;
  }
  const QString program = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  if (program.isEmpty()) {
    fail(ZvTr("The program %1 is not installed").arg(QStringLiteral("ffmpeg")));
    return nullptr;
  }
  // Written beside the still and renamed once complete, so a broken run leaves no still.
  const QString part = still.left(still.size() - 4) + QStringLiteral(".part.jpg");
  QFile::remove(part);
  auto* process = new QProcess(context);
  process->setProgram(program);
  process->setArguments({QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                         QStringLiteral("-ss"), QString::number(second), QStringLiteral("-i"), QFileInfo(videoFile).absoluteFilePath(),
                         QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-q:v"), QStringLiteral("2"),
                         // The output is one file, never a numbered sequence ("%d" in a video's name).
                         QStringLiteral("-update"), QStringLiteral("1"), part});
  process->setWorkingDirectory(captureDir);
  process->setProcessChannelMode(QProcess::MergedChannels);
  auto* timer = new QTimer(process);
  timer->setSingleShot(true);
  auto finished = std::make_shared<bool>(false);
  auto finish = [process, finished, part, still, videoFile, done](const QString& error) {
    if (*finished) return;
    *finished = true;
    QString failure = error;
    if (failure.isEmpty()) {
      QFile::remove(still);
      if (!QFileInfo(part).isFile() || QFileInfo(part).size() == 0 || !QFile::rename(part, still))
        failure = ZvTr("ffmpeg made no picture of %1").arg(videoFile);
    }
    QFile::remove(part);
    if (failure.isEmpty()) {
      done(still, QString());
    } else {
      const QString output = QString::fromLocal8Bit(process->readAll()).trimmed();
      AppServices().Log(QStringLiteral("Video still: ") + failure + (output.isEmpty() ? QString() : QStringLiteral(": ") + output));
      done(QString(), failure);
    }
    process->deleteLater();
  };
  QObject::connect(timer, &QTimer::timeout, process, [process, finish, timeoutMs] {
    process->kill();
    finish(ZvTr("ffmpeg did not end within %1 seconds").arg(timeoutMs / 1000));
  });
  QObject::connect(process, &QProcess::finished, process, [process, finish](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0)
      finish(ZvTr("ffmpeg ended with the error code %1").arg(code));
    else
      finish(QString());
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) finish(ZvTr("ffmpeg could not be started"));
  });
  timer->start(timeoutMs);
  process->start();
  return process;
}
