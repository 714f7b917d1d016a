/*
 * Provides a still picture of a video, from an earlier capture or by running ffmpeg. The file name
 * depends on the video's path, size and time, so a changed video leads to a new name and a new
 * capture, while the old still is left in the folder.
 */
#include "uzvVideoStill.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvBkgVideoCapture.h"

QString VideoStillFile(const QString& videoFile, int second, const QString& captureDir) {
  const QFileInfo info(videoFile);
  // The line breaks keep the parts apart; otherwise size 12 with time 3 would read like size 1
  // with time 23.
  const QByteArray key = info.absoluteFilePath().toUtf8() + '\n' + QByteArray::number(info.size()) + '\n' +
                         QByteArray::number(info.lastModified().toMSecsSinceEpoch());
  const QString digest = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(12));
  // "clip.v2.mp4" at second 5 gives "clip.v2-", 12 hex digits and "-5.jpg".
  return QDir(captureDir).filePath(info.completeBaseName() + u'-' + digest + u'-' + QString::number(second) +
                                   QStringLiteral(".jpg"));
}

// On the early returns with nullptr, done has already been called, so callers must be ready for it
// before this returns.
QProcess* CaptureVideoStill(const QString& videoFile, int second, const QString& captureDir, QObject* context,
                            std::function<void(const QString& still, const QString& error)> done, int timeoutMs) {
  // Borrowing done by reference works because fail runs only during this call; the ffmpeg callback
  // runs on its own copies.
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
  // ffmpeg's run is the one of paragraph background videos.
  return RunFFmpegStill(videoFile, second, still, captureDir, context,
                        [still, videoFile, done](const TZvFFmpegStillRun& run) {
                          if (run.Ok()) {
                            done(still, QString());
                            return;
                          }
                          const QString output = run.Output.trimmed();
                          // The log also gets ffmpeg's output; done gets the short error alone.
                          AppServices().Log(QStringLiteral("Video still: ") + run.Error +
                                            (output.isEmpty() ? QString() : QStringLiteral(": ") + output));
                          done(QString(), run.Error);
                        },
                        timeoutMs);
}
