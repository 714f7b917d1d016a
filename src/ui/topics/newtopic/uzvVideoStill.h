// Still pictures of background videos: one JPEG frame of a video at a given second, taken by
// Debian's ffmpeg in the background and kept in a capture folder, where it is found again as
// long as the video keeps its path, size and time.
#pragma once

#include <QtCore/QString>

#include <functional>

class QObject;
class QProcess;

// The still's file for a video: the video's base name, a digest of its full path, size and
// modification time, "-" + second and ".jpg", in captureDir.
QString VideoStillFile(const QString& videoFile, int second, const QString& captureDir);

// Answers, through done on the calling thread, the path of a JPEG still of videoFile at that
// second (the capture folder is made when missing), or an empty path with the reason. A still
// made before is answered at once and nullptr returned; otherwise ffmpeg runs without a shell
// and the process is returned (owned by context, ended after timeoutMs). A failure is logged.
QProcess* CaptureVideoStill(const QString& videoFile, int second, const QString& captureDir, QObject* context,
                            std::function<void(const QString& still, const QString& error)> done, int timeoutMs = 30000);
