// The options of saving a topic as a PDF file: the file (asked first, while the dialog is
// made), the orientation, a page break after each page and an optional front page, another
// top-level page printed before the topic. The caller presets the layout, shows the dialog
// only when a file was chosen, and reads the choices after OK.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TZvTopic;

// The save-file dialog: the chosen path, empty when cancelled.
using TZvPdfFileChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;

// The page layout of the PDF file.
struct TZvPdfLayout {
  bool Landscape = false;
  // A page break after each page.
  bool PageBreak = false;
};

class TZvDialogPrintSaveAsPdf : public TZvCustomForm {
  Q_OBJECT
public:
  // Asks for the PDF file at once (with the replacement question); chooser none: the
  // desktop's save-file dialog.
  TZvDialogPrintSaveAsPdf(QWidget* owner, TZvTopic* currentTopic, TZvPdfFileChooser chooser = {});

  // A file was chosen while the dialog was made (or by its browse button since).
  bool FileChosen() const { return FHasPDF; }
  // The file chosen, with forward slashes.
  QString PdfFile() const;
  void SetLayout(const TZvPdfLayout& layout);
  TZvPdfLayout Layout() const;
  // After OK: the front page, none when "<None>" is chosen.
  TZvTopic* FrontPage() const { return FFrontPage; }
  // Opens the help's web address; by default the desktop's handler.
  void SetUrlOpener(std::function<bool(const QString& url)> opener) { FOpenUrl = std::move(opener); }

 private:
  // The save-file dialog; with askReplace an existing file is taken only after OK to the
  // warning. The path taken (also shown in edtPdfFilename), empty when none.
  QString BrowsePdfFile(bool askReplace);
  void sbtBrowsePDFClick();
  void btnHelpClick();
  void btnOKClick();

  TZvPdfFileChooser FChooser;
  // Two-letter code of the interface language (for the help page).
  QString FLang;
  bool FHasPDF = false;
  TZvTopic* FPdfTopic = nullptr;
  TZvTopic* FFrontPage = nullptr;
  std::function<bool(const QString& url)> FOpenUrl;

  QLabel* lblPdfFilename;
  QLineEdit* edtPdfFilename;
  QToolButton* sbtBrowsePDF;
  QRadioButton* rbtPortrait;
  QRadioButton* rbtLandscape;
  QCheckBox* chxPageBreak;
  QLabel* lblPdfFrontpage;
  QComboBox* cbxPdfFrontpage;
  QPushButton* btnHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
