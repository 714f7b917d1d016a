// The splash window shown while the program starts.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QProgressBar;

class TZvDialogSplash : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogSplash(QWidget* owner = nullptr);
  ~TZvDialogSplash() override;

  QLabel* imgSplash;
  QLabel* lblVersion;
  QLabel* lblCopyright;
  QLabel* lbl64bit;
  QLabel* lblDebug;
  QProgressBar* pgbSplash;

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The splash window and its progress bar while the splash exists (the main window's
// construction advances the bar); nullptr otherwise.
extern TZvDialogSplash* SplashForm;
extern QProgressBar* SplashProgressBar;
