// Number and date texts in the forms the program's stored data and generated files use:
// the general float format ("1.5", "1E20", "1E-6"), picture patterns such as "0.00" and
// date patterns such as "yyyy/mm/dd hh:nn:ss" or "ddddd". Numbers default to the invariant
// settings ("." as decimal point), because they mostly end up in files and scripts; dates
// default to the process settings taken from the user's locale.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

// Separators, date and time patterns and names used by the routines below. Day names start
// with Sunday (index 0); month names with January (index 0).
struct TFormatSettings {
  QChar DecimalSeparator = u'.';
  QChar ThousandSeparator = u',';
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';
  QString ShortDateFormat = QStringLiteral("mm/dd/yyyy");
  QString LongDateFormat = QStringLiteral("dddd, dd mmmm yyyy");
  QString ShortTimeFormat = QStringLiteral("hh:nn");
  QString LongTimeFormat = QStringLiteral("hh:nn:ss");
  QString TimeAMString = QStringLiteral("AM");
  QString TimePMString = QStringLiteral("PM");
  QString ShortMonthNames[12];
  QString LongMonthNames[12];
  QString ShortDayNames[7];
  QString LongDayNames[7];

  TFormatSettings(); // invariant: English names, "." decimal point
  // Fixed settings independent of the user: "." decimal point, "," thousands, "/" and ":".
  static const TFormatSettings& Invariant();
  // Settings of a locale: its separators, its date and time patterns converted to the
  // patterns below (a two-digit year of the short date widened to four digits), its names.
  static TFormatSettings FromLocale(const QLocale& locale);
};

// The process settings (from the user's locale unless set); set once at start-up or in tests.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// General format with 15 significant digits: no trailing zeros, a decimal point only when
// needed; "E" notation when the value has more than 15 integer digits or is below 0.00001
// in magnitude ("1E20", "1.5E-7"). NaN and infinities give "NAN", "INF", "-INF".
QString FloatToStr(double value, const TFormatSettings& fs = TFormatSettings::Invariant());

// Precision = significant digits; digits = decimals (ffFixed, ffNumber) or the minimum
// number of exponent digits (ffGeneral, ffExponent). ffFixed and ffNumber fall back to
// the general form when the value has more integer digits than the precision.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& fs = TFormatSettings::Invariant());

// Picture format: sections "positive;negative;zero"; "0" digit, "#" optional digit, "."
// decimal point, "," thousands grouping, "E+0"/"E-0" exponent, '...' and "..." literals.
// Halves round away from zero.
QString FormatFloat(const QString& format, double value,
                    const TFormatSettings& fs = TFormatSettings::Invariant());

// Reads a decimal number: optional blanks around it, a sign, digits with the settings'
// decimal separator and an exponent; no thousands separators. False when unreadable.
bool TryTextToFloat(const QString& text, double& value,
                    const TFormatSettings& fs = TFormatSettings::Invariant());

// Date pattern: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm (minutes
// right after h or hh), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" and
// ":" for the separators, '...' and "..." literals; other characters are copied.
QString FormatDateTime(const QString& format, const QDateTime& value,
                       const TFormatSettings& fs = FormatSettings());

// Date-times as days since 30 December 1899 with the time as fraction (local time).
double DateTimeToSerial(const QDateTime& value);
QDateTime SerialToDateTime(double serial);
