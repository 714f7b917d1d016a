// The price field of the product page without a widget: what it shows for the stored price,
// which keys it takes, what each text typed or pasted into it stores, and what it shows and
// tells the user when it is left. A price is read in the user's notation (uzvPrices.h) and
// shown in it, so that what the field shows reads back as the stored amount. A text that is
// not a price the shop can charge stores nothing; an empty field stores nothing either: the
// product keeps its price until a readable one is typed.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

#include <optional>

#include "uzvPrices.h"

class TZvPriceEntry {
 public:
  explicit TZvPriceEntry(const TZvAmountNotation& notation = TZvAmountNotation::User());

  // The stored price of a newly shown product: the text the field shows.
  QString Load(const QString& stored);
  // The character a key enters, or a null QChar when it is dropped: digits and backspace; "-"
  // only at the start of a text without one; the notation's decimal mark while the text holds
  // none; the other of "." and "," (the thousands separator) always.
  QChar Key(const QString& text, int caret, QChar key) const;

  // The field's text changed: the price to store, or none (an empty text, a refused one).
  std::optional<QString> Edit(const QString& text);
  // Why the field's text is not a price, for the field's tip; empty for a price or an empty
  // field.
  QString Refusal(const QString& text) const;

  // The field is left. The stored price it had when it was entered comes back when the text
  // is refused or empty (a readable start of a refused text stored while typing is undone).
  struct TLeave {
    QString Shown;                // what the field shows now
    std::optional<QString> Store; // the price to store again, when it changed while typing
    QString Message;              // the message for a refused text
  };
  TLeave Leave(const QString& text);

  // The price stored by the field (or loaded).
  QString Stored() const { return FStored; }
  const TZvAmountNotation& Notation() const { return FNotation; }

 private:
  TZvAmountNotation FNotation;
  QString FStored;    // the price as stored now
  QString FCommitted; // the price when the field was last entered or left with a price
};

// The message for a text that is not a price (refused for the reason given).
QString PriceRefusalMessage(const QString& text, TZvPriceRefusal refusal, const TZvAmountNotation& notation);
