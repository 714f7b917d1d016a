// The progress window of long operations (building, archives, transfers), with a cancel
// button the operation checks between its steps.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TZvDialogBuildProgress : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogBuildProgress(QWidget* owner = nullptr);

  // The step picture becomes the export picture.
  void ShowImgStepExport();
  // Sets FHasCancelled; a window shown modally closes with Cancel.
  void btnCancelClick();

  QProgressBar* pgbMain;
  QLabel* lblProgress;
  QPushButton* btnCancel;
  QLabel* lblDescription;
  QLabel* imgStep;
  QLabel* imgStepExport;
  QLabel* imgStepIS;
  QLabel* imgTranslation;
  bool FHasCancelled = false;
};
