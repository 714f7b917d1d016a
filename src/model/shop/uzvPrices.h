// The one rule by which a product's amounts are read and stored: its price, struck-out price,
// prices by quantity, sub-product prices and shipping weight. What a user types or pastes is
// read in the user's notation and stored in one form ("." as decimal point, no grouping, no
// exponent, no "+", no superfluous leading zero); every reader of a stored amount (the
// paragraph editor's tax label, the product grid, the shop's data scripts and the server's
// price list) reads it back with ReadStoredAmount, so that the amount the panel shows is the
// one the shop charges. A text the rule cannot read is refused where it was entered.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

class QLocale;

// The marks of a notation: the decimal mark and the thousands separator.
struct TZvAmountNotation {
  QChar Decimal = u'.';
  QChar Group = u',';
  // The notation of a locale (the user's, by default).
  static TZvAmountNotation Of(const QLocale& locale);
  // The notation of stored amounts: "." for decimals, "," between thousands (what older
  // versions stored as typed).
  static TZvAmountNotation Stored() { return {}; }
};

// An amount as read: whether it was read, its stored form and its value (infinite for a
// number beyond any double).
struct TZvAmount {
  bool Ok = false;
  QString Stored;
  double Value = 0;
};

// Reads a text in a notation. Blanks around the text are ignored; a sign ("+" or "-") may
// lead. "." is always a decimal point where it stands alone (the decimal key of the program's
// number fields enters it in every locale); "," is the decimal mark where the notation says
// so, or where it does not stand between thousands ("12,5"), else a thousands separator
// ("1,000" in English). With both marks, the last one is the decimal mark ("1.000,50",
// "1,000.50"); thousands separators (the notation's, blanks and apostrophes) must stand
// between groups of three digits. An exponent ("1e3", "2.5E-1") is written out. "12." and
// ".5" are read as 12 and 0.5. Anything else (letters, currency signs, a mark twice where it
// cannot separate thousands, a text without digits) is not read.
TZvAmount ReadAmount(const QString& text, const TZvAmountNotation& notation);
// What a user typed or pasted, in the notation of the user's locale.
TZvAmount ReadTypedAmount(const QString& text);
// A price, struck-out price or weight typed or pasted by a user: a typed amount that is not
// below zero and is finite.
TZvAmount ReadTypedPrice(const QString& text);
// A stored amount: the stored form, and what older versions stored as it was typed.
TZvAmount ReadStoredAmount(const QString& text);

// A stored price as the shop's scripts write it: the stored form, fallback when it is not
// read (an empty text is not read).
QString StoredAmountText(const QString& stored, const QString& fallback);
