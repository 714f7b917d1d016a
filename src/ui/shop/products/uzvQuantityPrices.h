// The prices by quantity of a catalogue item as the more-prices dialog edits them, without a
// widget: row 0 is the base row "1:<price>", the other rows "quantity:price" in ascending
// order of quantity. The stored form (shopinfo.prices_qty) is the rows after the base row
// joined by ";", as 10:9.5;50:8; the shop's product data reads it (QuantityPrices).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvPrices.h"

class TZvQuantityPrices {
public:
  // The rows: "1:" + the item's price, then the stored rules one per row.
  void Load(const QString& price, const QString& stored);
  void SetRows(const QStringList& rows) { FRows = rows; }
  const QStringList& Rows() const { return FRows; }

  // The quantity and price parts of a row, each normalised; both empty without ":".
  void ReadQtyRule(int row, QString& qty, QString& price) const;
  // The row's quantity as a number, 0 when it is none.
  double RuleQuantity(int row) const;
  // The first row (the base row included) whose quantity equals qty; -1 when none.
  int FindRuleByQuantity(double qty) const;
  // Where a new quantity goes: after the last row whose quantity is lower, at least row 1.
  int RuleInsertIndex(double qty) const;

  enum class TResult { Done, NoSelection, BadQuantity, BadPrice, Duplicate };
  // Adds a rule (modifyRow -1) or replaces row modifyRow; the price, read as the price field
  // reads it (a price the shop can charge, in the notation), is written with the currency's
  // decimals, then normalised. newRow receives the place of the rule.
  TResult AddOrModify(const QString& qtyText, const QString& priceText, int modifyRow, int decimals, int& newRow);
  // Deletes a row other than the base row; false when there is none to delete.
  bool Delete(int row);

  // The stored form: the rows after the base row joined by ";".
  QString PricesOnQty() const;

  // The notation a typed price is read in (the shop's price rule, uzvPrices.h).
  TZvAmountNotation Notation = TZvAmountNotation::User();

  // A number typed with "." or the locale's decimal separator; false when it is none.
  static bool ReadNumber(const QString& text, double& value);

private:
  QStringList FRows;
};
