// src/ui/media: this picture editor and its views, the media picture picker, the scaled
// thumbnail cache and the file lists' thumbnails (uzvFileListThumbnails.h).
//
// The picture editor: crops, turns and mirrors a picture (or cuts it to a slide size) and
// enhances it with a colour effect and brightness, contrast, colour and sharpness, then
// writes the result to a file. The media library and the theme reach it through the hooks
// RegisterPictureEditor fills.
#pragma once

#include <QtGui/QImage>

#include <future>
#include <memory>

#include "fzvCustomForm.h"
#include "uzvPictureTransform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabBar;
class QWidget;
class TDVLabel;
class TZvCropView;
class TZvPictureView;
enum class TZvCropHandle;

// Makes the media library's EditImage and the theme's slide pictures use this dialog.
void RegisterPictureEditor();

class TZvDialogEditImage : public TZvCustomForm {
  Q_OBJECT
public:
  // variantFile: the picture the enhance page starts from; sourceFile: the original, which
  // offers cropping when it exists; saveAsFile: where OK writes (empty: the variant file).
  TZvDialogEditImage(QWidget* owner, const QString& variantFile, const QString& sourceFile,
                     const QString& saveAsFile);
  ~TZvDialogEditImage() override;

  void SetSlideCropMode(int width, int height);
  void OpenImage(const QString& variantFile, const QString& sourceFile, const QString& saveAsFile);
  // Writes the enhanced picture; false (reported to the user) when it could not be written.
  bool SaveImage();
  bool HasOriginalImage() const;
  // 1: controls into FIT; 0: FIT into the controls.
  void SyncTransform(int direction);
  void ShowUncroppedImage();
  void ApplyCrop();
  // Starts recomputing the enhance view (off the window's thread); with wait, the view shows
  // the current settings when it returns.
  void UpdateAdjustedImage(bool wait = false);
  double GetCropRatio() const;
  void ConstrainCropRect(TDVRect& rect) const;

  // The enhance view shows the current settings (waits for a running computation).
  void WaitForAdjustedImage() { UpdateAdjustedImage(true); }
  const TDVImageTransform& Transform() const { return *FIT; }
  bool CropChanged() const { return FCropChanged; }
  bool CroppingAvailable() const { return !FbmpBeforeCrop.isNull(); }
  const QImage& BeforeAdjust() const { return FbmpBeforeAdjust; }

  // Controls.
  QTabBar* TabControl;
  QStackedWidget* PageControlProps;
  QWidget* tabCropProps;
  QWidget* tabAdjustProps;
  QLabel* lblCropHelp;
  QLabel* lblNoCropping;
  QWidget* pnlCrop;
  QPushButton* btnRotateL;
  QPushButton* btnRotateR;
  QPushButton* btnFlipV;
  QPushButton* btnFlipH;
  QListWidget* lbxCropRatio;
  QWidget* pnlSlide;
  QLineEdit* edtSlideW;
  QLineEdit* edtSlideH;
  QLabel* lbl2SmallWarning;
  QLabel* lblAdjustHelp;
  QComboBox* cbxFilters;
  QSlider* trbGamma;
  QSlider* trbContrast;
  QSlider* trbSaturation;
  QSlider* trbSharpness;
  TDVLabel* dvlAdjustRestore;
  QWidget* pnlImv;
  TZvCropView* imvCrop;
  TZvPictureView* imvAdjust;
  QPushButton* btnOk;
  QPushButton* btnCancel;

  void done(int result) override;

private:
  void TabControlChange(int index);
  void cbxCropRatioChange();
  void OnRBResizing(TDVRect& rect, TZvCropHandle handle);
  void UpdateSlideWarning();
  void edtSlideChange();
  void cbxFiltersChange();
  void trbChange();
  void dvlAdjustRestoreClick();
  void btnOkClick();
  void TurnOrMirror(int kind);
  void AdjustFinished(quint64 generation);

  struct TAdjustKey {
    int Filter = 0, Gamma = 0, Contrast = 0, Saturation = 0, Sharpness = 0;
    quint64 Source = 0;
    bool operator==(const TAdjustKey&) const = default;
  };
  TAdjustKey CurrentAdjustKey() const;

  bool FCropChanged = false;
  bool FUpdateUI = false;
  QImage FbmpBeforeCrop;
  QImage FbmpBeforeAdjust;
  quint64 FBeforeAdjustVersion = 0;  // changes whenever FbmpBeforeAdjust does
  QColor FOuterColor = Qt::white;
  bool FSlideCropMode = false;
  int FSlideW = 0;
  int FSlideH = 0;
  TDVFloatRectEx FrcDst;
  std::unique_ptr<TDVImageTransform> FIT;
  QString FSrcFilename;
  QString FOrgFilename;
  QString FSaveAsFilename;
  int FLastTrackPositions[4] = {0, 0, 0, 0};

  // The enhance view's computation: one at a time; a change meanwhile starts the next one
  // when it ends.
  std::future<std::pair<QImage, TDVFloatRectEx>> FAdjustJob;
  TAdjustKey FAdjustJobKey;
  TAdjustKey FShownKey;
  bool FHasShown = false;
  bool FAdjustPending = false;
  quint64 FAdjustGeneration = 0;
};
