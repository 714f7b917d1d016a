// "Add a web font": a two-step wizard that turns a web font obtained elsewhere into what a
// font package needs. Step 1 takes the font's @font-face CSS (pasted or typed) and finds its
// family; step 2 takes the ZIP file of its font files and lists them. After OK the caller
// reads the family (edtFontName), the CSS rewritten to the package's own files (mmoCSS) and
// the ZIP file (lblFontFilePath) and builds the package. The dialog writes nothing but the
// folder of the last ZIP chosen.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDVHtmlLabel;

class TZvDialogAddFont : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogAddFont(QWidget* owner = nullptr);

  // --- handlers ---
  void mmoCSSChange();
  void btnPasteCSSClick();
  void btnNextClick();
  void btnPreviousClick();
  void btnSelectZIPFontClick();
  // From step 1 it goes on to step 2; from step 2 it closes with OK once a ZIP holding font
  // files is chosen (the CSS then rewritten), else it beeps and the dialog stays.
  void btnOKClick();
  void btnDirectPublishClick();

  QTabWidget* pgcWFont;
  QWidget* tabCSS;
  QWidget* tabFile;
  QPlainTextEdit* mmoCSS;
  QPushButton* btnPasteCSS;
  QLabel* lblCssFontStatus;
  QLineEdit* edtFontName;
  QPushButton* btnSelectZIPFont;
  QLineEdit* edtFontFilePath;
  QLabel* lblFontFilePath;
  QPlainTextEdit* mmoZipContent;
  TDVHtmlLabel* lblActivateInfo;
  QPushButton* btnNext;
  QPushButton* btnPrevious;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QPushButton* btnDirectPublish;

  // The open-file dialog (title, folder, Qt filter); tests replace it.
  std::function<QString(const QString&, const QString&, const QString&)> FOpenFile;

  // True while the CSS is checked: the memo's change handler does nothing then.
  bool FUpdating = false;

private:
  // Checks and cleans the memo's CSS, fills the family and the buttons; the status text.
  QString CheckCss();
  // A ZIP is chosen and still there.
  bool ZipChosen() const;
};
