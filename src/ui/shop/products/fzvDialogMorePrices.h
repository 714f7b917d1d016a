// The more-prices dialog of a catalogue item ("More prices"): its struck-out price and its
// prices by quantity, one rule per row after the base row (quantity 1 at the item's price).
// It edits only its controls; the paragraph editor fills it and stores what it gives after OK.
#pragma once

#include <functional>

#include "fzvCustomForm.h"
#include "uzvQuantityPrices.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TZvDialogMorePrices : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogMorePrices(QWidget* AOwner);

  // The rows of the list: "1:<price>" first, then "quantity:price" rules.
  void SetRows(const QStringList& rows);
  QStringList Rows() const { return FRules.Rows(); }

  // The rules as OK built them, in the stored form (10:9.5;50:8).
  QString FPricesOnQty;
  // Messages (plain boxes); tests replace it.
  std::function<void(const QString& text)> FShowMessage;

  QLabel* lblStrikedPrice;
  QLineEdit* edtStrikedPrice;
  QLabel* Label1;
  QListWidget* lbxPricesOnQty;
  QGroupBox* GroupBox2;
  QLabel* lblLimit;
  QLineEdit* edtQty;
  QLabel* lblShippingPrice;
  QLineEdit* edtQtyPrice;
  QPushButton* btnAddQtyRule;
  QToolButton* imgModifyQtyRule;
  QToolButton* imgDeleteQtyRule;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void lbxPricesOnQtyClick();
  // Add (fromModify false) or modify the selected rule.
  void btnAddQtyRuleClick(bool fromModify);
  void dvlDeleteQtyRuleClick();
  void btnOKClick();
  // The text a row is shown with, in the site's number and currency forms.
  QString RowText(int row) const;

private:
  TZvQuantityPrices FRules;
  void FillList(int select);
};
