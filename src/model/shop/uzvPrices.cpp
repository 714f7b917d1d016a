#include "uzvPrices.h"

#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <cmath>
#include <limits>

namespace {

// Marks that stand between thousands in some notation whatever the locale says: blanks
// (a space, a no-break or thin space) and apostrophes.
bool IsThousandsBlank(QChar c) {
  return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009) || c == u'\'' ||
         c == QChar(0x2019);
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool AllDigits(QStringView s) {
  for (QChar c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// The digits of an integer part written with thousands separators: the first group of one to
// three digits, every other of exactly three. Empty (and false) when it is not so written.
bool GroupedDigits(QStringView part, QString* digits) {
  QStringList groups{QString()};
  for (QChar c : part) {
    if (IsDigit(c))
      groups.last() += c;
    else
      groups << QString();
  }
  for (qsizetype i = 0; i < groups.size(); ++i) {
    const qsizetype n = groups.at(i).size();
    if (groups.size() > 1 && (i == 0 ? (n < 1 || n > 3) : n != 3)) return false;
  }
  *digits = groups.join(QString());
  return true;
}

// The exponent's value: an optional sign and one to three digits.
bool ReadExponent(QStringView text, int* exponent) {
  bool negative = false;
  if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
    negative = text.front() == u'-';
    text = text.mid(1);
  }
  if (text.isEmpty() || text.size() > 3 || !AllDigits(text)) return false;
  *exponent = text.toInt() * (negative ? -1 : 1);
  return true;
}

} // namespace

TZvAmountNotation TZvAmountNotation::Of(const QLocale& locale) {
  TZvAmountNotation n;
  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  if (decimal == QLatin1String(",")) n.Decimal = u',';
  if (group.size() == 1) n.Group = group.at(0);
  if (n.Group == n.Decimal) n.Group = n.Decimal == u',' ? u'.' : u',';
  return n;
}

TZvAmountNotation TZvAmountNotation::User() { return Of(QLocale()); }

TZvAmount ReadAmount(const QString& text, const TZvAmountNotation& notation) {
  TZvAmount r;
  QString s = text.trimmed();
  bool negative = false;
  if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-' || s.front() == QChar(0x2212))) {
    negative = s.front() != u'+';
    s.remove(0, 1);
  }
  int exponent = 0;
  const qsizetype e = s.indexOf(u'e', 0, Qt::CaseInsensitive);
  const bool scientific = e >= 0;
  if (scientific) {
    if (!ReadExponent(QStringView(s).mid(e + 1), &exponent)) return r;
    s.truncate(e);
  }
  if (s.isEmpty()) return r;
  for (QChar c : s)
    if (!IsDigit(c) && c != u'.' && c != u',' && !IsThousandsBlank(c)) return r;

  // Which mark, if any, is the decimal one.
  const qsizetype dots = s.count(u'.'), commas = s.count(u',');
  QChar decimal;
  if (dots > 0 && commas > 0) {
    decimal = s.lastIndexOf(u'.') > s.lastIndexOf(u',') ? u'.' : u',';
  } else if (dots + commas == 1) {
    // A lone mark is the decimal mark where the notation says so, or where it cannot separate
    // thousands ("12,5", "0.500"); otherwise it separates thousands ("1.000" in German,
    // "1,000" in English).
    const QChar mark = dots == 1 ? QChar(u'.') : QChar(u',');
    const qsizetype at = s.indexOf(mark);
    const QStringView head = QStringView(s).left(at);
    const bool beforeThousands = s.size() - at - 1 == 3 && AllDigits(QStringView(s).mid(at + 1)) && !head.isEmpty() &&
                                 head.size() <= 3 && AllDigits(head) && head.front() != u'0';
    decimal = mark != notation.Decimal && beforeThousands ? QChar() : mark;
  }
  QString whole = s, fraction;
  if (!decimal.isNull()) {
    if (s.count(decimal) != 1) return r;
    const qsizetype at = s.indexOf(decimal);
    whole = s.left(at);
    fraction = s.mid(at + 1);
    if (!AllDigits(fraction)) return r;
  }
  QString digits;
  if (!GroupedDigits(whole, &digits)) return r;
  if (digits.isEmpty() && fraction.isEmpty()) return r;

  if (scientific) {
    const QString all = digits + fraction;
    const qsizetype point = digits.size() + exponent;
    if (point <= 0) {
      digits.clear();
      fraction = QString(-point, u'0') + all;
    } else if (point >= all.size()) {
      digits = all + QString(point - all.size(), u'0');
      fraction.clear();
    } else {
      digits = all.left(point);
      fraction = all.mid(point);
    }
    while (fraction.endsWith(u'0')) fraction.chop(1);
  }
  qsizetype lead = 0;
  while (lead < digits.size() - 1 && digits.at(lead) == u'0') ++lead;
  digits = digits.mid(lead);
  if (digits.isEmpty()) digits = QStringLiteral("0");
  QString stored = fraction.isEmpty() ? digits : digits + u'.' + fraction;
  bool zero = true;
  for (QChar c : stored) zero = zero && (c == u'0' || c == u'.');
  if (negative && !zero) stored.prepend(u'-');
  bool ok = false;
  double value = QLocale::c().toDouble(stored, &ok);
  // A number beyond any double is read as what it is, not finite: the shop's scripts and
  // the server refuse to price with it, and a typed price refuses it (ReadTypedPrice).
  if (!ok) value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  r.Ok = true;
  r.Stored = stored;
  r.Value = value;
  return r;
}

TZvAmount ReadTypedAmount(const QString& text) { return ReadAmount(text, TZvAmountNotation::User()); }

bool IsChargeable(double value) { return std::isfinite(value) && value >= 0 && value < kPriceBound; }

TZvPriceReading ReadPrice(const QString& text, const TZvAmountNotation& notation) {
  TZvPriceReading r;
  if (text.trimmed().isEmpty()) return r;
  const TZvAmount amount = ReadAmount(text, notation);
  if (!amount.Ok)
    r.Refusal = TZvPriceRefusal::Unreadable;
  else if (amount.Value < 0 || amount.Stored.startsWith(u'-'))
    r.Refusal = TZvPriceRefusal::Negative;
  else if (!IsChargeable(amount.Value))
    r.Refusal = TZvPriceRefusal::TooLarge;
  else {
    r.Refusal = TZvPriceRefusal::None;
    r.Amount = amount;
  }
  return r;
}

TZvAmount ReadTypedPrice(const QString& text) { return ReadPrice(text, TZvAmountNotation::User()).Amount; }

QString AmountInNotation(const QString& stored, const TZvAmountNotation& notation) {
  QString shown = stored;
  const qsizetype point = shown.indexOf(u'.');
  if (point >= 0) shown[point] = notation.Decimal;
  return shown;
}

TZvAmount ReadStoredAmount(const QString& text) { return ReadAmount(text, TZvAmountNotation::Stored()); }

QString StoredAmountText(const QString& stored, const QString& fallback) {
  const TZvAmount a = ReadStoredAmount(stored);
  return a.Ok ? a.Stored : fallback;
}
