// The preview window of one picture: resizable, the picture at its own size on white in a
// scroll box, no larger than the screen allows.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QScrollArea;

class TZvFormImagePreview : public TZvCustomForm {
  Q_OBJECT
public:
  TZvFormImagePreview(QWidget* owner, const QString& pictureFile);

  // False when the picture could not be read.
  bool Loaded() const { return FLoaded; }

  QScrollArea* ScrollBox;
  QLabel* imgPicture;

private:
  bool FLoaded = false;
};
