// Whether one paragraph shows when the page is saved as a PDF file. The caller chooses the
// radio button before showing the dialog and reads it after OK.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

class TzvDialogParagPDFOptions : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TzvDialogParagPDFOptions(QWidget* owner = nullptr);

  // Opens the help page on saving pages as PDF files.
  void btnPdfHelpClick();
  // Opens a web address (tests record it); by default the desktop's handler.
  std::function<bool(const QString& url)> FOpenUrl;

  QLabel* Label1;
  QToolButton* btnPdfHelp;
  QRadioButton* rbtVisible;
  QRadioButton* rbtNotVisible;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
