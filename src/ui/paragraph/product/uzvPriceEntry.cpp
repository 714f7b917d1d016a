/*
 * Turns the text of a price field into a stored amount and back while keeping two prices: the one
 * stored now and the one to return to. Load sets both, Edit moves only the first during typing,
 * and Leave makes them equal again by accepting the text or undoing the typing.
 */
#include "uzvPriceEntry.h"

#include "sDVGettext.h"
#include "sDVUtils.h"

#include <QtCore/QStringList>

TZvPriceEntry::TZvPriceEntry(const TZvAmountNotation& notation) : FNotation(notation) {}

QString TZvPriceEntry::Load(const QString& stored) {
  FStored = FCommitted = stored;
  const TZvAmount amount = ReadStoredAmount(stored);
  return amount.Ok ? AmountInNotation(amount.Stored, FNotation) : TrimLeadingZeros(stored);
}

QChar TZvPriceEntry::Key(const QString& text, int caret, QChar key) const {
  if (key == u'\b' || (key >= u'0' && key <= u'9')) return key;
  if (key == u'-') return !text.contains(u'-') && caret == 0 ? key : QChar();
  // This test must precede the next one, which would let a second decimal mark through. With ","
  // as the mark, "1,5" drops another "," but still takes ".".
  if (key == FNotation.Decimal) return text.contains(key) ? QChar() : key;
  if (key == u'.' || key == u',') return key;
  return {};
}

std::optional<QString> TZvPriceEntry::Edit(const QString& text) {
  const TZvPriceReading price = ReadPrice(text, FNotation);
  // A refused text leaves FStored at the last readable price, which Leave later compares with
  // FCommitted.
  if (price.Refusal != TZvPriceRefusal::None) return std::nullopt;
  FStored = price.Amount.Stored;
  return FStored;
}

QString TZvPriceEntry::Refusal(const QString& text) const {
  const TZvPriceReading price = ReadPrice(text, FNotation);
  if (price.Refusal == TZvPriceRefusal::None || price.Refusal == TZvPriceRefusal::Empty) return {};
  return PriceRefusalMessage(text, price.Refusal, FNotation);
}

TZvPriceEntry::TLeave TZvPriceEntry::Leave(const QString& text) {
  TLeave leave;
  const TZvPriceReading price = ReadPrice(text, FNotation);
  if (price.Refusal == TZvPriceRefusal::None) {
    FStored = FCommitted = price.Amount.Stored;
  } else {
    // Loaded at 10.00 and stored as 12.00 while typing, a text then refused gives Store 10.00. If
    // typing stored nothing new, Store stays unset.
    if (FStored != FCommitted) leave.Store = FCommitted;
    FStored = FCommitted;
    if (price.Refusal != TZvPriceRefusal::Empty) leave.Message = PriceRefusalMessage(text, price.Refusal, FNotation);
  }
  // Both branches have settled FStored by now, so the field shows the kept price and not the raw
  // text.
  const TZvAmount stored = ReadStoredAmount(FStored);
  leave.Shown = stored.Ok ? AmountInNotation(stored.Stored, FNotation) : TrimLeadingZeros(FStored);
  return leave;
}

QString PriceRefusalMessage(const QString& text, TZvPriceRefusal refusal, const TZvAmountNotation& notation) {
  const QString shown = text.trimmed();
  if (refusal == TZvPriceRefusal::TooLarge)
    return FormatPercentS(ZvTr("%s is above the highest price the shop can charge (%s)"),
                          {shown, AmountInNotation(QStringLiteral("999999999.99"), notation)});
  return FormatPercentS(ZvTr("%s is not a valid price"), {shown});
}
