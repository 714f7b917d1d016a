// The picture preview: one picture file at its natural size in a resizable tool window, centred
// while it is smaller than the window and scrolled when larger. SVG pictures are drawn at their
// own size. A file that cannot be read shows an empty preview with its name.
#pragma once

#include "fzvCustomForm.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

class TZvFormImagePreview : public TZvCustomForm {
  Q_OBJECT
public:
  TZvFormImagePreview(QWidget* owner, const QString& imageFileName);

  QScrollArea* sbxPreview = nullptr;
  QLabel* ImagePreview = nullptr;
  QFrame* shpTopLine = nullptr;
  QWidget* pnlBottom = nullptr;
  QPushButton* btnOK = nullptr;

  // The picture's size in device-independent pixels; empty when it could not be read.
  QSize PictureSize() const { return FPictureSize; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QSize FPictureSize;
};
