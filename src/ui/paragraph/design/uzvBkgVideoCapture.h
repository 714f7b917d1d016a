// The background video of a paragraph without a widget: what is read of ffmpeg's output (the
// duration and the seconds that may be captured), the names of the still pictures, the size
// rule, and the run of ffmpeg that takes one still.
#pragma once

#include <QtCore/QString>

#include <functional>

class QObject;
class QProcess;

// The duration ffmpeg reports: the text between the first "Duration:" and the next ",",
// trimmed ("00:01:23.45"); empty when the output has none.
QString FFmpegDurationText(const QString& output);
// The duration as shown: up to its first "." (the whole text when it has none).
QString DurationLabelText(const QString& duration);
// The last second that may be captured: for a video shorter than a minute ("00:00:" first),
// its whole seconds minus 1; otherwise 60.
int BkgVideoLastSecond(const QString& duration);
// The entries of the second list: "0" to the smaller of lastSecond and 60; none for a
// negative lastSecond.
int CaptureSecondCount(int lastSecond);

// The still of the video at that second in folder: the video's name with its extension
// replaced by "-" + second + ".jpg" (beach.mp4 at 12: beach-12.jpg).
QString BkgVideoStillFile(const QString& folder, const QString& videoFile, int second);
// The still kept for the paragraph: the video's name with ".jpg" (beach.jpg), in folder.
QString BkgVideoKeptStillFile(const QString& folder, const QString& videoFile);

// Whole mebibytes of a size (the fraction dropped), and whether that is too big for the
// recommended maximum in MB.
qint64 WholeMebibytes(qint64 bytes);
bool BkgVideoTooBig(qint64 bytes, int maxMB);
// The recommended maximum in MB: [General] BkgVideoMaxSize of the program settings, 15.
int BkgVideoMaxSize();

// What one run of ffmpeg left: its exit code (-1 when it did not run to its end), its output
// (standard output and error, as written) and, when no still was made, the reason.
struct TZvFFmpegStillRun {
  int ExitCode = -1;
  QString Output;
  QString Error;
  bool Ok() const { return Error.isEmpty(); }
};

// Starts ffmpeg (found on the system path), without a shell and in workFolder, to write the
// frame of videoFile at that second as the JPEG stillFile; the still is written beside it
// first and only takes its name once complete. done runs on the calling thread when ffmpeg
// ended, failed to start or was stopped after timeoutMs; the process returned is owned by
// context. Returns none, after done, when ffmpeg is not installed.
QProcess* RunFFmpegStill(const QString& videoFile, int second, const QString& stillFile, const QString& workFolder,
                         QObject* context, std::function<void(const TZvFFmpegStillRun&)> done, int timeoutMs = 30000);
