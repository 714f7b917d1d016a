// The media options of the paragraph editor: Lottie, switches of other
// objects, the download name and the clipboard watch. Owned by the panel
// (TZvFrameBrick::MediaOptions()), it holds the controls it adds to the object pages.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDVHtmlLabel;
class TZvBoundParagraph;
class TZvFrameBrick;

class TZvBrickMediaOptions : public QObject {
 public:
  // The controls are made by the frame's construction (Build...), once its pages exist.
  explicit TZvBrickMediaOptions(TZvFrameBrick& frame);
  ~TZvBrickMediaOptions() override;

  void BuildMediaOptions();
  void LoadMediaOptions();
  void edtLottieJsonURLChange();
  void cbxLottieWidthChange();
  void cbxLottieSpeedChange();
  void sbtPasteLottieURLClick();
  void sbtBrowseLottieAnimationsClick();
  void htmlLottieInfoAnchorClick(const QString& Link);
  void edtDownloadFilenameChange();
  // The clipboard changed: the paste buttons of the picture and Lottie pages follow it.
  void ClipboardHasChanged();
  // The Lottie picker: its result on OK, else empty (tests answer here).
  std::function<QString()> FPickLottieAnimation;
  QLineEdit* edtLottieJsonURL = nullptr;
  QToolButton *sbtPasteLottieURL = nullptr, *sbtBrowseLottieAnimations = nullptr;
  QComboBox *cbxLottieWidth = nullptr, *cbxLottieSpeed = nullptr;
  bool FUpdatingDownloadName = false;

 private:
  // Build's step: Lottie.
  void BuildLottieOptions();

  // The panel: its bound paragraph and topic, its pages, its refresh of the preview.
  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
