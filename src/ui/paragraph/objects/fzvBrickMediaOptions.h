// The media options of the paragraph editor: YouTube, Vimeo, TikTok, tweets, Lottie, the HTML5
// audio and video files and player, the map marker, switches of other objects, the download
// name and the clipboard watch. Owned by the panel (TZvFrameBrick::MediaOptions()), it holds
// the controls it adds to the object pages.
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

  void BuildPlayerOptions();
  void LoadPlayerOptions();
  // Stores the HTML5 video options and refreshes the object.
  void OnVideoH5Change();
  // Opens the tweets page entered, when it is one.
  void sbtGetTweetsIDClick();
  void BuildMediaOptions();
  void LoadMediaOptions();
  void imgYTaddClick();
  void cbxYTplayerWChange();
  void chkYTshowRelatedClick();
  void chkYTallowFullScreenClick();
  // The selection of a size list, forwarded to the store handler of the list's object.
  void cbxYTplayerWSelect(QObject* Sender);
  void imgVimeoAddClick();
  void cbxVimeoWChange();
  void chkVimeoAllowFullScreenClick();
  void chkVimeoAutoStartClick();
  void chkVimeoLoopClick();
  // TikTok: the embed code from the clipboard, and the help page.
  void PngSpeedButton25Click();
  void Image1Click();
  void edtTweetsURLChange();
  // Every tweets option (Sender: the control changed).
  void cbxTweetsWidthChange(QObject* Sender);
  void edtLottieJsonURLChange();
  void cbxLottieWidthChange();
  void cbxLottieSpeedChange();
  void sbtPasteLottieURLClick();
  void sbtBrowseLottieAnimationsClick();
  void htmlLottieInfoAnchorClick(const QString& Link);
  void htmAudioH5InfoAnchorClick();
  void htmVideoH5InfoAnchorClick();
  // An audio source edit (Sender: edtMP3 or edtOgg).
  void edtAudioSrcChange(QObject* Sender);
  void sbAudioH5BrowseClick(QObject* Sender);
  void sbVideoH5BrowseClick(QObject* Sender);
  void sbVideoH5PosterClick();
  // Both coordinate edits (Sender: the edit changed), and their key filter: the character
  // to enter, null to drop.
  void edtMapLatitudeChange(QObject* Sender);
  QChar edtMapLatitudeKeyPress(QLineEdit* Sender, QChar Key);
  // The marker's title and text (Sender: the edit changed).
  void edtMapTitleChange(QObject* Sender);
  void edtGMapCenterChange();
  void mmoGMapMarkersChange();
  void edtDownloadFilenameChange();
  // The clipboard changed: the paste buttons of the picture and Lottie pages follow it.
  void ClipboardHasChanged();
  // The Lottie picker: its result on OK, else empty (tests answer here).
  std::function<QString()> FPickLottieAnimation;
  // The open-file dialog of audio and video files: the file chosen, empty when cancelled.
  std::function<QString(const QString& caption, const QString& dir, const QString& filter)> FOpenMediaFileName;
  // The picture file dialog of the video poster: the file chosen, empty when cancelled.
  std::function<QString()> FBrowsePoster;
  QLineEdit* edtYTadd = nullptr;
  QToolButton* sbtYTadd = nullptr;
  QComboBox *cbxYTplayerW = nullptr, *cbxYTplayerH = nullptr;
  QCheckBox *chkYTshowRelated = nullptr, *chkYTallowFullScreen = nullptr;
  QLineEdit* edtVimeoAdd = nullptr;
  QToolButton* imgVimeoAdd = nullptr;
  QComboBox *cbxVimeoW = nullptr, *cbxVimeoH = nullptr;
  QCheckBox *chkVimeoAllowFullScreen = nullptr, *chkVimeoAutoStart = nullptr, *chkVimeoLoop = nullptr;
  QLineEdit* edtTikTokCode = nullptr;
  QToolButton *PngSpeedButton25 = nullptr, *Image1 = nullptr;
  QLabel* lblTweetURL = nullptr;
  QComboBox *cbxTweetsWidth = nullptr, *cbxTweetsHeight = nullptr, *cbxTweetsMax = nullptr;
  QCheckBox *chkTweetsNoHeader = nullptr, *chkTweetsNoFooter = nullptr, *chkTweetsTransparent = nullptr,
            *chkTweetsDarkTheme = nullptr;
  QLineEdit* edtLottieJsonURL = nullptr;
  QToolButton *sbtPasteLottieURL = nullptr, *sbtBrowseLottieAnimations = nullptr;
  QComboBox *cbxLottieWidth = nullptr, *cbxLottieSpeed = nullptr;
  QLineEdit *edtMP3 = nullptr, *edtOgg = nullptr;
  QToolButton *sbAudioH5Browse = nullptr, *sbVideoH5Browse = nullptr, *sbVideoH5Poster = nullptr;
  TDVHtmlLabel *htmAudioH5Info = nullptr, *htmVideoH5Info = nullptr;
  QLineEdit *edtMapTitle = nullptr, *edtGMapCenter = nullptr;
  QPlainTextEdit *mmoMapText = nullptr, *mmoGMapMarkers = nullptr;
  bool FUpdatingDownloadName = false;
  QComboBox* cbxVideoH5playerW = nullptr;
  QComboBox* cbxVideoH5playerH = nullptr;
  QCheckBox* chkVideoH5Controls = nullptr;
  QCheckBox* chkVideoH5Autoplay = nullptr;
  QCheckBox* chkVideoH5Loop = nullptr;
  QCheckBox* chkVideoH5Preload = nullptr;
  QLineEdit* edtTweetsURL = nullptr;
  QToolButton* sbtGetTweetsID = nullptr;

 private:
  // Build's steps, page by page: YouTube and Vimeo,
  void BuildVideoSiteOptions();
  // TikTok and tweets,
  void BuildTikTokTweetsOptions();
  // Lottie,
  void BuildLottieOptions();
  // the audio and video files,
  void BuildMediaFileOptions();
  // the map marker.
  void BuildMapMarkerOptions();

  // The panel: its bound paragraph and topic, its pages, its refresh of the preview.
  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
