// The open dialog of every picture picker, and the countries combo box.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QFileDialog>

class QComboBox;

// Opens pictures (JPEG, PNG, WebP, GIF, SVG); starts in the folder of the current picture.
class TZvSysDialogBrowsePicture : public QFileDialog {
  Q_OBJECT
public:
  TZvSysDialogBrowsePicture(QWidget* owner, const QString& currentPicture);

  bool MultiSel() const;
  void SetMultiSel(bool value);
  // The files chosen (after exec()).
  QStringList SelectedPics() const { return selectedFiles(); }
};

// Fills the combo with the countries of the interface language, each item "Name=CC" with
// the code as its data, and selects the user's country (else "US" for an English interface,
// "FR" otherwise; the first item when the list lacks it). False, with the combo left empty,
// when no countries list exists.
bool FillCountryCombo(QComboBox* combo);
