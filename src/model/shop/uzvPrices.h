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
  // The notation of a locale (the user's, by default). A decimal mark other than "." and ","
  // is taken as ".", as amounts are only ever written with one of those two.
  static TZvAmountNotation Of(const QLocale& locale);
  // The notation of the user's locale.
  static TZvAmountNotation User();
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
// lead. A lone "." or "," is the decimal mark where the notation says so; a lone mark that is
// not the notation's decimal mark separates thousands where it can ("1.000" is one thousand
// in German and French, "1,000" in English: one to three digits not starting with 0, the mark,
// then exactly three digits), and is a decimal mark where it cannot ("12.5", "12,5", "0.500").
// With both marks, the last one is the decimal mark ("1.000,50", "1,000.50"); thousands
// separators (the notation's, blanks and apostrophes) must stand between groups of three
// digits. An exponent ("1e3", "2.5E-1") is written out. "12." and
// ".5" are read as 12 and 0.5. Anything else (letters, currency signs, a mark twice where it
// cannot separate thousands, a text without digits) is not read.
TZvAmount ReadAmount(const QString& text, const TZvAmountNotation& notation);
// What a user typed or pasted, in the notation of the user's locale.
TZvAmount ReadTypedAmount(const QString& text);
// The prices the shop can charge: from 0 to below this bound. Order totals (a price times a
// quantity, with taxes) stay exact to the cent in the shop's scripts, on the server and in the
// program's currency type.
constexpr double kPriceBound = 1e9;
// Why a text is not a price.
enum class TZvPriceRefusal { None, Empty, Unreadable, Negative, TooLarge };
struct TZvPriceReading {
  TZvAmount Amount; // read only when Refusal is None
  TZvPriceRefusal Refusal = TZvPriceRefusal::Empty;
};
// A price in a notation: an amount from 0 to below kPriceBound.
TZvPriceReading ReadPrice(const QString& text, const TZvAmountNotation& notation);
// Whether the shop can charge a price of this value.
bool IsChargeable(double value);
// A price, struck-out price or weight typed or pasted by a user: ReadPrice in the user's
// notation.
TZvAmount ReadTypedPrice(const QString& text);
// A stored amount as a user reads it in a notation: its decimal point written as the
// notation's decimal mark, no thousands separator ("1000.50" is "1000,50" in German), so that
// reading it back in that notation gives the stored amount again.
QString AmountInNotation(const QString& stored, const TZvAmountNotation& notation);
// A stored amount: the stored form, and what older versions stored as it was typed.
TZvAmount ReadStoredAmount(const QString& text);

// A stored price as the shop's scripts write it: the stored form, fallback when it is not
// read (an empty text is not read).
QString StoredAmountText(const QString& stored, const QString& fallback);
