// The background video dialog of a paragraph: the user picks a video file, sees its size and
// duration, and chooses the second whose still picture stands for the video wherever it does
// not play. ffmpeg takes the stills in the background into the dialog's own temporary folder,
// which goes with the dialog. On OK the video and the still join the site's media library and
// the paragraph's background video keys are written.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>

#include <functional>

#include "fzvCustomForm.h"

class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProcess;
class QPushButton;
class TDVHtmlLabel;
class TXMLTag;
class TZvTopic;
struct TZvFFmpegStillRun;

class TZvDialogOpenBkgVideo : public TZvCustomForm {
  Q_OBJECT
public:
  // Reads the paragraph's video; without one, offers the file choice at once. The caller shows
  // the dialog only when VideoFilename() is not empty afterwards, and takes OK as success.
  TZvDialogOpenBkgVideo(QWidget* AOwner, TZvTopic* ATopic, TXMLTag* ABrickVal);
  ~TZvDialogOpenBkgVideo() override;

  // Shows the still of that second: at once (true) when this opening already made it, else
  // ffmpeg is started and CaptureFinished follows (false; also when a capture runs or there is
  // no video).
  bool ExtractPictureFromVideo(int nTimeSec);
  // The file choice; true when a video was accepted (its stills are then taken afresh).
  bool BrowseVideo();
  // Measures the video and shows its size, with the warning above the recommended maximum.
  void UpdateVideoSize();
  // The last second that may be captured, and the second list "0" to it (at most "60").
  void SetVideoDuration(int ADuration);

  void btnChangeVideoClick();
  void cbxCaptureTimeChange();
  void btnOKClick();
  void btnHelpClick();

  const QString& VideoFilename() const { return FVideoFilename; }
  const QString& PictureFilename() const { return FPictureFilename; }
  int VideoDuration() const { return FVideoDuration; }
  int CaptureTime() const { return FCaptureTime; }
  // The video's size in whole mebibytes.
  qint64 VideoSize() const { return FVideoSize; }
  QString TmpDir() const { return FTmpDir.path(); }
  bool Capturing() const { return InFFmpeg; }

  // The file chosen in the file dialog, empty when cancelled; by default the dialog runs
  // modally (tests answer here).
  void SetFileChooser(std::function<QString(QFileDialog& dialog)> chooser) { FChooseFile = std::move(chooser); }
  // Opens a web address; by default the desktop's handler (tests answer here).
  void SetUrlOpener(std::function<bool(const QString& url)> opener) { FOpenUrl = std::move(opener); }

 Q_SIGNALS:
  // A run of ffmpeg ended; stillMade: the still of its second exists.
  void CaptureFinished(bool stillMade);

 private:
  std::function<QString(QFileDialog& dialog)> FChooseFile;
  std::function<bool(const QString& url)> FOpenUrl;
  // How long one run of ffmpeg may take.
  int FTimeoutMs = 60000;

  QGroupBox* grpVideo;
  QLabel* lblFile;
  QLabel* Label1;
  QLabel* lblSize;
  QLabel* lblVideoSize;
  QLabel* lblDuration;
  QLabel* lblVideoDuration;
  QLabel* Label2;
  QLabel* lblVideoSizeWarning;
  QPushButton* btnChangeVideo;
  QGroupBox* grpBackground;
  QLabel* lblCaptureTime;
  QComboBox* cbxCaptureTime;
  QLabel* imgPreview;
  TDVHtmlLabel* HTMLabel9;
  TDVHtmlLabel* HTMLabel1;
  QPlainTextEdit* mmoLog;
  QPushButton* btnHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void BuildControls();
  void FormCreate();
  void CaptureDone(int second, const QString& video, const QString& still, const TZvFFmpegStillRun& run);
  void ShowStill();
  void UpdateEnablers();
  void Log(const QString& line, bool failure);
  static QString FreeVideosAddress();

  TZvTopic* FTopic;
  TXMLTag* FBrickVal;
  QTemporaryDir FTmpDir;
  QString FVideoFilename;
  QString FPictureFilename;
  int FVideoDuration = 0;
  int FCaptureTime = 0;
  qint64 FVideoSize = 0;
  bool FUpdating = false;
  bool InFFmpeg = false;
  QPointer<QProcess> FProcess;
};
