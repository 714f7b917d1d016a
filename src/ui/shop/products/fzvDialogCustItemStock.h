// The category editor ("Product Category"): the name of one option category of a catalogue
// item (colour, size ...) and its ordered values, each with a name, an optional colour, price
// and weight offsets and the item's picture numbers that go with it. Every change is written
// into the category element at once; the sub-products dialog that opens it keeps its own copy
// for its Cancel. Deleting a value deletes the sub-products that use it.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TDVColorBox;
class TDVHtmlLabel;
class TXMLTag;
class TZvSite;

class TZvDialogCustItemStock : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogCustItemStock(QWidget* AOwner, TXMLTag* ASubitemDef);

  TXMLTag* FSubitem_def;
  bool FUpdating = false;
  // The questions and messages (kind as SMEMessageDlg, flags TZvSMEFlag); tests replace it.
  std::function<int(int kind, const QString& text, int flags)> FAsk;

  QLabel* lblCatName;
  QComboBox* cbxCatName;
  QLabel* lblItems;
  QListWidget* lbxItems;
  QToolButton* imgValAdd;
  QToolButton* imgValDelete;
  QToolButton* imgMoveUp;
  QToolButton* imgMoveDown;
  QLabel* lblUpdatedItem;
  QLineEdit* edtUpdatedItem;
  QLabel* lblColor;
  TDVColorBox* dvcColor;
  QLabel* lblValPOffset;
  QLineEdit* edtValPOffset;
  QLabel* lblValWOffset;
  QLineEdit* edtValWOffset;
  QLabel* lblCustImages;
  QLineEdit* edtCustImages;
  QToolButton* btnImgHelp;
  TDVHtmlLabel* lblGoogleIntro;
  QPushButton* btnOK;

  void lbxItemsClick();
  void btnUpdateClick();
  void cbxCatNameChange();
  void imgValAddClick();
  void imgValDeleteClick();
  void imgMoveUpClick();
  void imgMoveDownClick();
  void btnOKClick();
  // Fills the list entry of a value: the shown name with its offsets, its colour swatch.
  void RefreshEntry(int row);

  // The colour box's no-colour value.
  static constexpr int kNoColorValue = 0x010000; // #000001 as 0x00BBGGRR

private:
  TZvSite* Site() const;
  TXMLTag* Value(int row) const;
  QString ValueName(TXMLTag* value) const;
  void MoveValue(int delta);
};
