// src/ui/design/watermark: this dialog (TZvDialogWatermark), over the widget-free units of
// src/media/watermark (uzvWatermark.h: the layer, its place and the stamping of one medium's
// variants in place; uzvWatermarkSite.h: the stored look, the pictures offered, undo copies,
// marking and WebP twins).
//
// The watermark dialog: a text watermark (text, font, size, place, offsets, opacity) shown
// live over each picture concerned, then stamped into the 768, 1024 and 1600 pixel variants
// of the pictures of one topic or of the whole site that were not watermarked yet. The
// stamping runs on a worker thread behind a progress window; a medium is marked watermarked
// once all its variants are stamped, and any failure is reported with the media concerned.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvWatermark.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;
class TZvSite;
class TZvTopic;

class TZvDialogWatermark : public TZvCustomForm {
  Q_OBJECT
public:
  // AImgEditMode 1: the pictures of ATopic; 2: every picture of the site. Without pictures
  // to stamp the user is told so and the dialog ends with Cancel as soon as it is shown.
  TZvDialogWatermark(QWidget* AOwner, int AImgEditMode, TZvTopic* ATopic);

  // The look the controls give.
  TZvWatermarkStyle Style() const;
  // Loads picture i (wrapping at both ends) at the size into the preview; the file, empty
  // when the medium has no variant of that size (the preview keeps its picture).
  QString LoadWatermarkPicture(int i, bool render, int size);
  void RenderWatermark();
  void PlaceWatermark();

  void edtTextChange(QObject* Sender);
  void tbDxChange();
  void tbOpacityChange();
  void btbCopyrightClick();
  void btnPrevPicClick();
  void btnNextPicClick();
  void btnHelpClick();
  // The question, then the settings written and the pictures stamped.
  void btnOKClick();

  bool FUpdating = true;
  int FImgEditMode;
  QStringList FMuidList;
  int FCurrImgIdx = 0;
  // The preview: the picture, the watermark layer and its place, in picture pixels.
  QImage FPicture;
  QImage FWMLayer;
  QPoint FWMPos;

  // The warning before stamping: true to go on (tests answer here).
  std::function<bool(const QString& question)> FAskContinue;
  // Writes a stamped file (tests make it fail); the picture writer by default.
  TZvWatermarkWriter FWriter;
  // The media whose stamping failed in the last run, with the reasons.
  QStringList FFailures;

  QLineEdit* edtText;
  QToolButton* btbCopyright;
  QComboBox* cbxFont;
  QComboBox* cbxSize;
  QComboBox* cbxPos;
  QLabel* lblDx;
  QSlider* tbDx;
  QLabel* lblDy;
  QSlider* tbDy;
  QSlider* tbOpacity;
  QLabel* Image321;
  QLabel* lblPicNum;
  QLabel* lblInfosize;
  QLabel* dvlApplicableMsg;
  QPushButton* btnPrevPic;
  QPushButton* btnNextPic;
  QPushButton* btnHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;

protected:
  // A click on the picture shows the next one.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowPreview();
  // Half the height of the dialog's font: the watermark's distance from the bottom edge.
  int Margin() const;
  TZvSite* FSite = nullptr;
  QString FApplicable;
};
