// The icon picker: one icon chosen from the icon font's glyphs, the symbol table or a picture
// file of the user's own, with its size and either a colour and a position (icons in text) or
// an alignment (icons inside a link). Opened from an icon description ("ZVTI-" pairs); the
// choice is left in the public result fields, which each caller turns into markup of its own.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TDVColorBox;

class TZvDialogBrowseIcon : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogBrowseIcon(QWidget* owner, const QString& defaultIconFilename, bool insideLink);

  // Results after OK.
  bool FInsideLink = false;
  QString FSelIcon;     // icon-font class list, "MEDIA_UID_" + id or a file path
  QString FSelSymbol;   // the symbol character
  QString FSymbolSize;  // "1.33em", "2em" ... "5em"; empty for the normal size
  QString FSelPos;      // "", "pull-left" or "pull-right" (picture icons)
  QString FSelColor;    // "#rrggbb"; empty for the automatic colour
  int FOriginalPos = 0; // position read from the description
  bool FFormerIconFont = false;
  bool FUpdating = false;

  QRadioButton* rbtIcon = nullptr;
  QRadioButton* rbtSymbol = nullptr;
  QListWidget* lvwFA = nullptr;
  QListWidget* lvwSymbols = nullptr;
  QLabel* lblFAIconSize = nullptr;
  QComboBox* cbxFAIconSize = nullptr;
  QLabel* lblColor = nullptr;
  TDVColorBox* dvlColor = nullptr;
  QLabel* lblIconAlign = nullptr;
  QComboBox* cbxIconAlign = nullptr;
  QLabel* lblIconPos = nullptr;
  QComboBox* cbxIconPos = nullptr;
  QCheckBox* chkUseIconFile = nullptr;
  QLabel* pbxPicture = nullptr;
  QPushButton* sbtBrowseIcon = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnNoIcon = nullptr;
  QPushButton* btnCancel = nullptr;

  // The file window (title, folder, filter); the platform's by default, replaced by tests.
  std::function<QString(const QString&, const QString&, const QString&)> FOpenFile;

  void btnOKClick();
  void btnNoIconClick();
  void sbtBrowseIconClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FillSymbols();
  void SwitchLists();
  void UpdateButtons();
  void SizeChange();
  void ColorChange();
  void UseIconFileChange();
  void PaintPreview();
  void ClearSelections();
  QString ColorResult() const;
};
