// The picture page of the paragraph editor: putting pictures into a picture paragraph
// (browsed, picked from the media library, pasted, edited, restored, cleared), the picture
// shown and its order, the multi-picture presentation, and the picture's width, frame, hover
// effect, click action and link, badge, texts and ribbon. The paragraph panel owns it and
// makes its controls in the panel's "Paragraph Picture" page.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRect;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TDVColorBox;
class TZvBoundParagraph;
class TZvFrameBrick;
class TZvPictureBox;

class TZvBrickPicturePage : public QObject {
 public:
  // panel: the paragraph panel whose bound paragraph the page edits.
  explicit TZvBrickPicturePage(TZvFrameBrick& panel);
  ~TZvBrickPicturePage() override;

  // Makes the page's controls in body (the panel's picture page), and connects them.
  void BuildPicturePage(QWidget* body);
  void ConnectPicturePage();
  // The lists and hints filled once the panel's texts are translated.
  void FillLists();

  // Fills the picture page for picture picNum (from 0) of the bound paragraph: hidden unless
  // the topic is an album or the picture object is used. Outside albums the number is
  // clamped to the pictures there are and, with bRefreshPreview, the preview's multi-picture
  // object turns to it. The grid presentations are offered in catalogues only.
  void LoadPicture(int picNum, bool bRefreshPreview);
  // Puts a picture (a file, or a media uid with isMuid) into the paragraph: appended and shown
  // with add, else in place of the picture shown.
  void SetParagPicture(const QString& fileOrMuid, bool add, bool isMuid);
  void SetParagPictures(const QStringList& list, bool add, bool isMuid);
  // The browse button (Sender sbtParaAddSubPic appends): the picture file dialog, or with Ctrl
  // held the media picture picker.
  void OnPictureBrowse(QObject* Sender);
  void OnPastePicture();
  void OnImageEdit();
  void OnImagePreview();
  void OnImageClear();
  void sbtParaRestorePicClick();
  void sbtPicLinkClick();
  void cbxPicNumChange();
  void cbxPrevPicClick();
  void cbxNextPicClick();
  void cbxMPModeChange();
  void spbPropagMPModeClick();
  void cbxPicWChange();
  void cbxPicFrameChange();
  void cbxPicHoverChange();
  void cbxPicClickActionChange();
  void cbxPicBadgeChange();
  void sbtBrowseBadgeClick();
  void edtImgAltChange();
  void edtImgTitleChange();
  void edtImgHoverTxtChange();
  void chkImgHoverTxtBlackClick();
  void edtImgRibbonTextChange();
  void dvlImgHoverTxtBkColorChange();
  void dvlImgRibbonColorChange();
  void UpdateImgEnablers();
  void UpdateImgComparisonEnablers();
  void UpdateRetinaMark();
  // Paints picture N of the paragraph into the thumbnail box.
  void pbxPicturePaint(QPainter& painter, const QRect& rect);
  // The number of the picture shown (kept by the thumbnail box).
  int PicNum() const;

  // --- controls ---
  QToolButton* sbtParaBrowsePic = nullptr;
  QToolButton* sbtParaAddSubPic = nullptr;
  QToolButton* sbtParaPastePic = nullptr;
  QToolButton* sbtParaEditPic = nullptr;
  QToolButton* sbtParaRestorePic = nullptr;
  QToolButton* sbtParaClearPic = nullptr;
  TZvPictureBox* pbxPicture = nullptr;
  QWidget* pnlSubPicNav = nullptr;
  QToolButton* cbxPrevPic = nullptr;
  QComboBox* cbxPicNum = nullptr;
  QToolButton* cbxNextPic = nullptr;
  QComboBox* cbxMPMode = nullptr;
  QToolButton* spbPropagMPMode = nullptr;
  QLabel* lblNewMPMode = nullptr;
  QLineEdit* edtImgAlt = nullptr;
  QLineEdit* edtImgTitle = nullptr;
  QWidget* pnlPicStyle = nullptr;
  QComboBox* cbxPicW = nullptr;
  QLabel* imgRetina = nullptr;
  QLabel* Label13 = nullptr;
  QComboBox* cbxPicFrame = nullptr;
  QLabel* Label47 = nullptr;
  QComboBox* cbxPicHover = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* cbxPicClickAction = nullptr;
  QToolButton* sbtPicLink = nullptr;
  QLabel* Label9 = nullptr;
  QComboBox* cbxPicBadge = nullptr;
  QToolButton* sbtBrowseBadge = nullptr;
  QWidget* pnlHoverText = nullptr;
  QLineEdit* edtImgHoverTxt = nullptr;
  QCheckBox* chkImgHoverTxtBlack = nullptr;
  QLabel* Label39 = nullptr;
  QLineEdit* edtImgRibbonText = nullptr;
  QToolButton* sbtParagWatermark = nullptr;
  TDVColorBox* dvlImgRibbonColor = nullptr;
  TDVColorBox* dvlImgHoverTxtBkColor = nullptr;

 private:
  void BuildPictureStyle(QWidget* body, QVBoxLayout* c);
  void FillPictureLists();
  // The icon of a badge entry: the stored badge for entry 1, else the entry's file.
  void UpdateBadgeIcon();

  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
