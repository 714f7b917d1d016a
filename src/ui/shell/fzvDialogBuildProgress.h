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

  // The bar counts count steps from none; each StepIt is one more; the text above it.
  void SetSteps(int count);
  void StepIt();
  void SetProgressText(const QString& text);
  // Cancel was asked for (the button, or Escape and the close button after
  // KeepOpenOnCancel) since the window opened or the last ClearCancel.
  bool Cancelled() const { return FHasCancelled; }
  void ClearCancel() { FHasCancelled = false; }
  // Cancel only raises the flag the operation asks about: the button, Escape and the
  // window's close button leave the window open.
  void KeepOpenOnCancel();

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
