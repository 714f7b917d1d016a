// The open dialog of every picture picker, and the countries combo box.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QFileDialog>

class QComboBox;

// Opens pictures (JPEG, PNG, WebP, GIF, SVG); starts in PictureDialogFolder of the current
// picture's folder.
class TZvSysDialogBrowsePicture : public QFileDialog {
  Q_OBJECT
public:
  TZvSysDialogBrowsePicture(QWidget* owner, const QString& currentPicture);

  bool MultiSel() const;
  void SetMultiSel(bool value);
  // The files chosen (after exec()).
  QStringList SelectedPics() const { return selectedFiles(); }
};

// The folder a picture dialog starts in: folder (the current or last picture's) when it exists
// and is not one of the program's own folders (its program, data and per-user data folders),
// else the user's pictures folder, else the home folder.
QString PictureDialogFolder(const QString& folder);

// Fills the combo with the countries of the interface language, each item "Name=CC" with
// the code as its data, and selects the user's country (else "US" for an English interface,
// "FR" otherwise; the first item when the list lacks it). False, with the combo left empty,
// when no countries list exists.
bool FillCountryCombo(QComboBox* combo);
