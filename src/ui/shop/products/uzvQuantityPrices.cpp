#include "uzvQuantityPrices.h"

#include <QtCore/QLocale>

#include "sDVUtils.h"

void TZvQuantityPrices::Load(const QString& price, const QString& stored) {
  FRows = QStringList{QStringLiteral("1:") + TrimLeadingZeros(price)};
  if (!stored.isEmpty()) FRows += stored.split(u';');
}

void TZvQuantityPrices::ReadQtyRule(int row, QString& qty, QString& price) const {
  qty.clear();
  price.clear();
  const QString text = FRows.value(row);
  const qsizetype colon = text.indexOf(u':');
  if (colon < 0) return;
  qty = NormalizeNumberText(text.left(colon).trimmed());
  price = NormalizeNumberText(text.mid(colon + 1).trimmed());
}

bool TZvQuantityPrices::ReadNumber(const QString& text, double& value) {
  QString t = text.trimmed();
  const QChar dec = QLocale().decimalPoint().at(0);
  if (dec != u'.') t.replace(dec, u'.');
  bool ok = false;
  value = QLocale::c().toDouble(t, &ok);
  return ok && !t.isEmpty();
}

double TZvQuantityPrices::RuleQuantity(int row) const {
  QString qty, price;
  ReadQtyRule(row, qty, price);
  double v = 0;
  return ReadNumber(qty, v) ? v : 0;
}

int TZvQuantityPrices::FindRuleByQuantity(double qty) const {
  for (int i = 0; i < FRows.size(); ++i)
    if (RuleQuantity(i) == qty) return i;
  return -1;
}

int TZvQuantityPrices::RuleInsertIndex(double qty) const {
  for (int i = int(FRows.size()) - 1; i >= 1; --i)
    if (RuleQuantity(i) < qty) return i + 1;
  return 1;
}

TZvQuantityPrices::TResult TZvQuantityPrices::AddOrModify(const QString& qtyText, const QString& priceText, int modifyRow,
                                                          int decimals, int& newRow) {
  newRow = -1;
  const bool modify = modifyRow >= 0;
  if (modify && (modifyRow == 0 || modifyRow >= FRows.size())) return TResult::NoSelection;
  double qty = 0;
  if (!ReadNumber(qtyText, qty)) return TResult::BadQuantity;
  const TZvPriceReading reading = ReadPrice(priceText, Notation);
  if (reading.Refusal != TZvPriceRefusal::None) return TResult::BadPrice;
  const double price = reading.Amount.Value;
  const int same = FindRuleByQuantity(qty);
  if (same >= 0 && (!modify || RuleQuantity(modifyRow) != qty)) return TResult::Duplicate;
  const QString priceStored = NormalizeNumberText(QString::number(price, 'f', qMax(0, decimals)));
  if (modify) FRows.removeAt(modifyRow);
  newRow = RuleInsertIndex(qty);
  FRows.insert(newRow, NormalizeNumberText(qtyText.trimmed()) + u':' + priceStored);
  return TResult::Done;
}

bool TZvQuantityPrices::Delete(int row) {
  if (row <= 0 || row >= FRows.size()) return false;
  FRows.removeAt(row);
  return true;
}

QString TZvQuantityPrices::PricesOnQty() const { return FRows.mid(1).join(u';'); }
