// Whether one paragraph shows when the page is saved as a PDF file. The caller loads the
// paragraph's choice before showing the dialog and reads it after OK.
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

  // The choice shown (the paragraph shows in PDF files: true), and the choice made.
  void Load(bool visible);
  bool Visible() const;
  // Opens a web address (tests record it); by default the desktop's handler.
  void SetUrlOpener(std::function<bool(const QString& url)> opener) { FOpenUrl = std::move(opener); }

 private:
  // Opens the help page on saving pages as PDF files.
  void btnPdfHelpClick();

  std::function<bool(const QString& url)> FOpenUrl;
  QLabel* Label1;
  QToolButton* btnPdfHelp;
  QRadioButton* rbtVisible;
  QRadioButton* rbtNotVisible;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
