/*
 * Turns numbers and date-times into text by fixed styles or by picture patterns, and reads numbers
 * back from text. A number is first broken into decimal digits and an exponent, rounded there, and
 * only then laid out, so the layout code does no floating-point arithmetic. Date patterns are
 * walked letter by letter, and some letters expand to further patterns held in the settings.
 * Separators, names and those patterns come from the TFormatSettings passed in; one process-wide
 * set is built from the default locale on first use and guarded by a mutex.
 */
#include "sDVFormat.h"

#include <QtCore/QMutex>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace {

const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[12] = {"January", "February", "March",     "April",
                                     "May",     "June",     "July",      "August",
                                     "September", "October", "November", "December"};
const char* const kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

// A finite double as decimal digits: value = 0.d1d2d3... x 10^Exp. Digits holds no
// trailing zeros; an empty Digits means zero.
struct TDecimal {
  bool Negative = false;
  QByteArray Digits;
  int Exp = 0;
};

// Prints the value in scientific form and takes the digits apart: 1234.5 prints as
// 1.2345000000000000e+03 and becomes Digits "12345" with Exp 4. The exponent is one higher than
// printed because the point stands before the first digit here.
TDecimal Decompose(double value) {
  TDecimal d;
  // Negative zero sets the flag too, with empty Digits, so callers test both before they write a
  // minus sign.
  d.Negative = std::signbit(value);
  if (value == 0) return d;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.16e", std::fabs(value)); // 17 significant digits
  QByteArray s(buf);
  int e = s.indexOf('e');
  d.Digits = s.left(1) + s.mid(2, e - 2);
  d.Exp = s.mid(e + 1).toInt() + 1;
  while (!d.Digits.isEmpty() && d.Digits.endsWith('0')) d.Digits.chop(1);
  return d;
}

// Keeps n significant digits, halves away from zero.
void RoundDigits(TDecimal& d, int n) {
  if (n >= d.Digits.size()) return;
  // The first digit lies more than one place below the last one kept, so the value rounds to zero:
  // 0.004 to one decimal gives n = -1.
  if (n < 0) {
    d.Digits.clear();
    return;
  }
  // Only the first dropped digit decides, and it comes from the 17 digits of the binary value:
  // 2.675 is held as 2.6749999999999998 and gives 2.67 at two decimals.
  bool up = d.Digits[n] >= '5';
  d.Digits.truncate(n);
  if (up) {
    int i = n - 1;
    while (i >= 0 && d.Digits[i] == '9') d.Digits[i--] = '0';
    // The carry ran through all kept digits, as in 9996 cut to three, or n was 0, as in 0.7
    // rounded to an integer. A new leading 1 moves the point one place, so callers must read Exp
    // after rounding, not before.
    if (i < 0) {
      d.Digits.prepend('1');
      d.Exp += 1;
    } else {
      d.Digits[i] = char(d.Digits[i] + 1);
    }
  }
  while (!d.Digits.isEmpty() && d.Digits.endsWith('0')) d.Digits.chop(1);
}

// Widens with zeros but does not cut: 7 at width 2 is "07" and 1234 stays whole. The zeros would
// go before a minus sign, so exponents are passed as absolute values.
QString Pad(long long n, int width) {
  return QString::number(n).rightJustified(width, u'0');
}

QString SpecialValue(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Positions outside the stored digits read as zero, which restores the trailing zeros Decompose
// removed and the zeros between the point and a small value's first digit.
QString DigitAt(const TDecimal& d, int i) {
  return QString(QChar(i >= 0 && i < d.Digits.size() ? d.Digits[i] : '0'));
}

// Yields Exp digits: "12" with Exp 4 gives "1200". Values below 1 give an empty string, and the
// caller decides whether a zero is shown.
QString IntegerDigits(const TDecimal& d) {
  QString s;
  for (int i = 0; i < d.Exp; ++i) s += DigitAt(d, i);
  return s;
}

// Counts from the right end, so a separator stands wherever a multiple of three digits remains:
// 1234567 is split before the 2 and the 5.
QString Group(const QString& digits, QChar sep) {
  QString out;
  for (int i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return out;
}

// Expects at least one digit, since the scientific branch reads the first; General returns "0" for
// zero beforehand.
QString GeneralText(const TDecimal& d, int expDigits, const TFormatSettings& fs,
                    bool scientific) {
  QString out = d.Negative ? QStringLiteral("-") : QString();
  if (scientific) {
    out += QChar(d.Digits[0]);
    if (d.Digits.size() > 1) out += fs.DecimalSeparator + QString::fromLatin1(d.Digits.mid(1));
    int e = d.Exp - 1;
    out += u'E';
    if (e < 0) out += u'-';
    out += Pad(std::abs(e), expDigits);
    return out;
  }
  // Exp counts the zeros after the point as a negative number: 0.05 is "5" with Exp -1, which
  // gives one zero and then the 5.
  if (d.Exp <= 0) {
    out += u'0' + QString(fs.DecimalSeparator) + QString(-d.Exp, u'0') +
           QString::fromLatin1(d.Digits);
    return out;
  }
  out += IntegerDigits(d);
  if (d.Digits.size() > d.Exp) out += fs.DecimalSeparator + QString::fromLatin1(d.Digits.mid(d.Exp));
  return out;
}

QString General(double value, int precision, int expDigits, const TFormatSettings& fs) {
  TDecimal d = Decompose(value);
  RoundDigits(d, precision);
  if (d.Digits.isEmpty()) return QStringLiteral("0");
  // Fixed form for up to `precision` integer digits and magnitudes of at least 0.00001.
  bool scientific = d.Exp > precision || d.Exp < -4;
  // FloatToStr uses 15 digits, so 1e15, whose Exp is 16, comes out as "1E15", while 0.00001 with
  // Exp -4 stays in fixed form.
  return GeneralText(d, std::clamp(expDigits, 0, 4), fs, scientific);
}

// ---- picture formats -------------------------------------------------------------------

QStringList SplitSections(const QString& format) {
  QStringList out{QString()};
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u';') {
      out.append(QString());
      continue;
    }
    out.last() += c;
  }
  return out;
}

struct TSection {
  int IntCount = 0;  // digit placeholders before the decimal point
  int IntZeros = 0;  // of which from the first "0" onward
  int DecCount = 0;  // digit placeholders after the decimal point
  int DecZeros = 0;  // up to and including the last "0" after the point
  bool Thousands = false;
  bool Scientific = false;
};

// Counts the placeholders ahead of the layout, because rounding and the alignment of integer
// digits depend on totals known only at the end of the section. For "#,##0.0#" it finds IntCount
// 4, IntZeros 1, DecCount 2, DecZeros 1 and Thousands set.
TSection Analyse(const QString& sec) {
  TSection s;
  bool afterPoint = false, inExp = false, seenIntZero = false;
  QChar quote;
  for (int i = 0; i < sec.size(); ++i) {
    QChar c = sec[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (inExp) {
      // Zeros after the exponent sign set the exponent's width and must not count as digits of the
      // number.
      continue;
    } else if ((c == u'E' || c == u'e') && i + 1 < sec.size() &&
               (sec[i + 1] == u'+' || sec[i + 1] == u'-')) {
      s.Scientific = true;
      inExp = true;
    } else if (c == u'.') {
      afterPoint = true;
    } else if (c == u',') {
      if (!afterPoint) s.Thousands = true;
    } else if (c == u'0' || c == u'#') {
      if (afterPoint) {
        ++s.DecCount;
        if (c == u'0') s.DecZeros = s.DecCount;
      } else {
        ++s.IntCount;
        if (c == u'0') seenIntZero = true;
        if (seenIntZero) ++s.IntZeros;
      }
    }
  }
  return s;
}

// Works in two passes: it first prepares the integer and decimal digits from the counts in s, then
// walks the section again and puts them in place of the placeholders. The counts must come from
// Analyse on the same section, or the digits would be misaligned.
QString ApplySection(const QString& sec, const TSection& s, TDecimal d, bool withSign,
                     const TFormatSettings& fs) {
  int expValue = 0;
  QString intDigits, decDigits;
  if (s.Scientific) {
    int mantInt = std::max(1, s.IntCount);
    RoundDigits(d, mantInt + s.DecCount);
    // 12345 under "0.00E+00" keeps the digits 123 with Exp 5 and one integer place, so the
    // exponent is 4 and the text "1.23E+04". Zero keeps exponent 0.
    if (!d.Digits.isEmpty()) expValue = d.Exp - mantInt;
    for (int i = 0; i < mantInt; ++i) intDigits += DigitAt(d, i);
    for (int i = 0; i < s.DecCount; ++i) decDigits += DigitAt(d, mantInt + i);
  } else {
    // Rounding comes before the digits are read because a carry can raise Exp: 9.996 at two
    // decimals becomes "1" with Exp 2, read as "10" and "00".
    RoundDigits(d, d.Exp + s.DecCount);
    for (int i = 0; i < s.DecCount; ++i) decDigits += DigitAt(d, d.Exp + i);
    intDigits = IntegerDigits(d);
  }
  while (intDigits.startsWith(u'0')) intDigits.remove(0, 1);
  // Pads up to the places a "0" demands: 5 under "000" gives "005", while 0 under "#" has no
  // integer digits at all.
  if (intDigits.size() < s.IntZeros) intDigits = intDigits.rightJustified(s.IntZeros, u'0');
  while (decDigits.size() > s.DecZeros && decDigits.endsWith(u'0')) decDigits.chop(1);

  const int len = intDigits.size();
  QString out = withSign ? QStringLiteral("-") : QString();
  auto putInt = [&](int idx) {
    // The distance to the last integer digit decides, so literals standing between the
    // placeholders do not shift the grouping.
    if (s.Thousands && idx > 0 && (len - idx) % 3 == 0) out += fs.ThousandSeparator;
    out += intDigits[idx];
  };
  bool intDone = false, afterPoint = false, inExp = false;
  int k = 0, j = 0;
  auto flushAllInt = [&]() {
    // Without this test a section such as "none", which has no placeholder, would get the number's
    // digits added to its text.
    if (intDone || s.IntCount + s.DecCount == 0) return; // a section of literals only
    for (int i = 0; i < len; ++i) putInt(i);
    intDone = true;
  };
  for (int i = 0; i < sec.size(); ++i) {
    QChar c = sec[i];
    if (c == u'"' || c == u'\'') {
      int end = sec.indexOf(c, i + 1);
      // A quote that is not closed runs to the end of the section.
      if (end < 0) end = sec.size();
      out += sec.mid(i + 1, end - i - 1);
      i = end;
      continue;
    }
    if (inExp) {
      // The exponent branch has already used these zeros for the width; the first other character
      // ends the skipping.
      if (c == u'0') continue;
      inExp = false;
    }
    if ((c == u'E' || c == u'e') && s.Scientific && i + 1 < sec.size() &&
        (sec[i + 1] == u'+' || sec[i + 1] == u'-')) {
      if (!afterPoint) flushAllInt();
      int zeros = 0;
      while (i + 2 + zeros < sec.size() && sec[i + 2 + zeros] == u'0') ++zeros;
      out += c;
      if (expValue < 0) out += u'-';
      else if (sec[i + 1] == u'+') out += u'+';
      out += Pad(std::abs(expValue), std::min(zeros, 4));
      i += 1;
      inExp = true;
      continue;
    }
    if (c == u'.' && !afterPoint) {
      // A picture such as ".00" has no integer placeholder, yet the integer part must not be lost:
      // 1234.5 gives "1234.50".
      if (s.IntCount == 0) flushAllInt();
      afterPoint = true;
      // When all optional decimals have dropped out, the separator goes too: 3 under "0.##" is
      // "3".
      if (!decDigits.isEmpty()) out += fs.DecimalSeparator;
      continue;
    }
    if (c == u',') continue;
    if (c == u'0' || c == u'#') {
      if (afterPoint) {
        if (j < decDigits.size()) out += decDigits[j];
        ++j;
      } else {
        // Digits beyond the number of placeholders go out before the first one: 1234 under "00-0"
        // has one surplus digit and gives "123-4".
        if (k == 0)
          for (int idx = 0; idx < len - s.IntCount; ++idx) putInt(idx);
        int idx = len - s.IntCount + k;
        // The index is negative while the number is shorter than the picture: 5 under "#,##0"
        // skips three placeholders and fills the last.
        if (idx >= 0) putInt(idx);
        ++k;
        if (k == s.IntCount) intDone = true;
      }
      continue;
    }
    out += c;
  }
  if (!afterPoint) flushAllInt();
  return out;
}

// ---- date patterns ---------------------------------------------------------------------

bool StartsWithNoCase(const QString& s, int i, const char* word) {
  QLatin1StringView w(word);
  // Near the end of s the piece is shorter than the word and compares unequal, so callers need no
  // length check.
  return s.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0;
}

// State of one formatting run. Nested patterns append to the same out and share use12Hour and
// lastToken, so an expanded time pattern influences what follows it.
struct TDateFormatter {
  const TFormatSettings& fs;
  QDate date;
  QTime time;
  bool use12Hour = false;
  QChar lastToken = u' ';
  QString out;

  int DayOfWeek() const { return date.dayOfWeek() % 7; } // 0 = Sunday

  void Append(const QString& format, int level) {
    int i = 0;
    const int n = format.size();
    // Level 0 is the caller's pattern and level 1 a pattern it refers to. Deeper levels write
    // nothing, which stops a settings pattern that refers to itself from recursing without end.
    while (i < n && level < 2) {
      const QChar starter = format[i++];
      QChar token = starter.toUpper();
      // The ASCII test on the original character matters because a few other letters, such as the
      // dotless i, have an ASCII capital.
      if (token >= u'A' && token <= u'Z' && starter.unicode() < 128) {
        // An "m" directly after the hour means minutes. Only letters change lastToken, so the
        // colon in "h:mm" does not get in the way.
        if (token == u'M' && lastToken == u'H') token = u'N';
        lastToken = token;
      } else {
        token = starter;
      }
      // Consumes the rest of a run of the same character in the same case and returns its length,
      // counting the one already read.
      auto count = [&]() {
        int c = 1;
        while (i < n && format[i] == starter) {
          ++i;
          ++c;
        }
        return c;
      };
      switch (token.unicode()) {
      case u'Y': {
        int c = count();
        out += c <= 2 ? Pad(date.year() % 100, 2) : Pad(date.year(), 4);
        break;
      }
      case u'M': {
        int c = count();
        if (c <= 2) out += Pad(date.month(), c);
        else if (c == 3) out += fs.ShortMonthNames[date.month() - 1];
        else out += fs.LongMonthNames[date.month() - 1];
        break;
      }
      case u'D': {
        int c = count();
        if (c <= 2) out += Pad(date.day(), c);
        else if (c == 3) out += fs.ShortDayNames[DayOfWeek()];
        else if (c == 4) out += fs.LongDayNames[DayOfWeek()];
        else if (c == 5) Append(fs.ShortDateFormat, level + 1);
        else Append(fs.LongDateFormat, level + 1);
        break;
      }
      case u'H': {
        int c = count();
        // A 12-hour clock when an am/pm marker follows before the next hour.
        bool quoted = false;
        // Looks ahead because the hour is written before its marker is reached: in "h:nn am/pm"
        // the flag must be set while "h" is handled. The search ends at the next unquoted hour
        // letter or "a".
        for (int p = i; p < n; ++p) {
          QChar ch = format[p];
          if (ch == u'\'' || ch == u'"') quoted = !quoted;
          if (quoted) continue;
          if (ch == u'a' || ch == u'A') {
            if (StartsWithNoCase(format, p, "am/pm") || StartsWithNoCase(format, p, "a/p") ||
                StartsWithNoCase(format, p, "ampm"))
              use12Hour = true;
            break;
          }
          if (ch == u'h' || ch == u'H') break;
        }
        int h = time.hour();
        // Midnight is shown as 12 and 13 as 1, while noon stays 12.
        if (use12Hour) h = h == 0 ? 12 : (h > 12 ? h - 12 : h);
        out += Pad(h, std::min(c, 2));
        break;
      }
      case u'N': {
        int c = count();
        out += Pad(time.minute(), std::min(c, 2));
        break;
      }
      case u'S': {
        int c = count();
        out += Pad(time.second(), std::min(c, 2));
        break;
      }
      case u'Z': {
        int c = count();
        out += Pad(time.msec(), std::min(c, 3));
        break;
      }
      case u'T': {
        int c = count();
        Append(c == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, level + 1);
        break;
      }
      case u'C': {
        // The count is not needed, but the call moves past repeated letters that would otherwise
        // expand again.
        count();
        Append(fs.ShortDateFormat, level + 1);
        // A time of exactly midnight is left out, so a pure date shows no time.
        if (time != QTime(0, 0)) {
          out += u' ';
          Append(fs.LongTimeFormat, level + 1);
        }
        break;
      }
      case u'A': {
        int p = i - 1;
        bool pm = time.hour() >= 12;
        if (StartsWithNoCase(format, p, "am/pm")) {
          // Copies the half of the marker as typed in the pattern, so its case is kept. One
          // character was consumed above, hence the step of 4 for a marker of five.
          out += format.mid(pm ? p + 3 : p, 2);
          i += 4;
          use12Hour = true;
        } else if (StartsWithNoCase(format, p, "a/p")) {
          out += format.mid(pm ? p + 2 : p, 1);
          i += 2;
          use12Hour = true;
        } else if (StartsWithNoCase(format, p, "ampm")) {
          out += pm ? fs.TimePMString : fs.TimeAMString;
          i += 3;
          use12Hour = true;
        } else if (StartsWithNoCase(format, p, "aaaa")) {
          out += fs.LongDayNames[DayOfWeek()];
          i += 3;
        } else if (StartsWithNoCase(format, p, "aaa")) {
          out += fs.ShortDayNames[DayOfWeek()];
          i += 2;
        } else {
          out += starter;
        }
        break;
      }
      case u'/':
        if (!fs.DateSeparator.isNull()) out += fs.DateSeparator;
        break;
      case u':':
        if (!fs.TimeSeparator.isNull()) out += fs.TimeSeparator;
        break;
      case u'\'':
      case u'"': {
        int end = format.indexOf(starter, i);
        // An unclosed quote takes in the rest of the pattern; the limit on i then ends the loop.
        if (end < 0) end = n;
        out += format.mid(i, end - i);
        i = std::min(end + 1, n);
        break;
      }
      default:
        out += starter;
      }
    }
  }
};

// Converts a Qt date/time pattern (CLDR letters) into the pattern letters above.
QString FromQtPattern(const QString& qt, bool widenYear) {
  QString out;
  int i = 0;
  const int n = qt.size();
  while (i < n) {
    QChar c = qt[i];
    int run = 1;
    while (i + run < n && qt[i + run] == c) ++run;
    if (c == u'\'') {
      if (run >= 2 && run % 2 == 0) { // '' is a literal apostrophe
        out += QStringLiteral("\"'\"");
        i += 2;
        continue;
      }
      // Reads up to the closing apostrophe, with a doubled one inside standing for a single
      // apostrophe, and passes the literal on in double quotes.
      int end = i + 1;
      QString lit;
      while (end < n) {
        if (qt[end] == u'\'') {
          if (end + 1 < n && qt[end + 1] == u'\'') {
            lit += u'\'';
            end += 2;
            continue;
          }
          break;
        }
        lit += qt[end++];
      }
      out += u'"' + lit + u'"';
      i = end + 1;
      continue;
    }
    switch (c.unicode()) {
    case u'd': out += QString(run, u'd'); break;
    case u'M': case u'L': out += QString(run, u'm'); break;
    case u'y':
      out += (run <= 2 && !widenYear) ? QStringLiteral("yy") : QStringLiteral("yyyy");
      break;
    // Both hour letters give "h", since TDateFormatter takes the 12-hour clock from the marker and
    // not from the letter's case.
    case u'h': case u'H': out += QString(std::min(run, 2), u'h'); break;
    case u'm': out += QString(std::min(run, 2), u'n'); break;
    case u's': out += QString(std::min(run, 2), u's'); break;
    case u'z': out += run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
    case u'A': case u'a':
      out += QStringLiteral("ampm");
      // A marker of two letters such as "AP" is one token; without this step the "P" would be
      // output as a literal.
      if (i + run < n && (qt[i + run] == u'P' || qt[i + run] == u'p')) ++run;
      break;
    case u't':
      while (out.endsWith(u' ')) out.chop(1);
      break;
    default:
      // Letters without a meaning here are quoted, otherwise TDateFormatter could take them for
      // its own pattern letters.
      if (c.isLetter()) out += u'"' + QString(run, c) + u'"';
      else out += QString(run, c);
    }
    i += run;
  }
  return out.trimmed();
}

// Finds the first character outside quotes that is no letter or space: "dd.MM.yyyy" gives the full
// stop. A pattern divided only by letters or spaces gives the fallback.
QChar FirstSeparator(const QString& pattern, QChar fallback) {
  bool quoted = false;
  for (QChar c : pattern) {
    if (c == u'\'') quoted = !quoted;
    if (quoted || c.isLetter() || c == u'\'' || c.isSpace()) continue;
    return c;
  }
  return fallback;
}

QMutex gSettingsLock;
// Null until FormatSettings or SetFormatSettings is first called; gSettingsLock guards the
// pointer.
std::unique_ptr<TFormatSettings> gSettings;

} // namespace

TFormatSettings::TFormatSettings() {
  for (int i = 0; i < 12; ++i) {
    ShortMonthNames[i] = QLatin1StringView(kShortMonths[i]);
    LongMonthNames[i] = QLatin1StringView(kLongMonths[i]);
  }
  for (int i = 0; i < 7; ++i) {
    ShortDayNames[i] = QLatin1StringView(kShortDays[i]);
    LongDayNames[i] = QLatin1StringView(kLongDays[i]);
  }
}

const TFormatSettings& TFormatSettings::Invariant() {
  static const TFormatSettings invariant;
  return invariant;
}

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale) {
  TFormatSettings fs;
  QString dp = locale.decimalPoint();
  QString gs = locale.groupSeparator();
  // The settings hold one character per separator, so only the first of the locale's text is kept.
  fs.DecimalSeparator = dp.isEmpty() ? QChar(u'.') : dp[0];
  fs.ThousandSeparator = gs.isEmpty() ? QChar(u',') : gs[0];
  QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  QString shortTime = locale.timeFormat(QLocale::ShortFormat);
  fs.DateSeparator = FirstSeparator(shortDate, u'/');
  fs.TimeSeparator = FirstSeparator(shortTime, u':');
  // Only the short date widens its year; the other patterns keep a two-digit year where the locale
  // has one.
  fs.ShortDateFormat = FromQtPattern(shortDate, true);
  fs.LongDateFormat = FromQtPattern(locale.dateFormat(QLocale::LongFormat), false);
  fs.ShortTimeFormat = FromQtPattern(shortTime, false);
  fs.LongTimeFormat = FromQtPattern(locale.timeFormat(QLocale::LongFormat), false);
  fs.TimeAMString = locale.amText();
  fs.TimePMString = locale.pmText();
  for (int i = 0; i < 12; ++i) {
    fs.ShortMonthNames[i] = locale.monthName(i + 1, QLocale::ShortFormat);
    fs.LongMonthNames[i] = locale.monthName(i + 1, QLocale::LongFormat);
  }
  for (int i = 0; i < 7; ++i) {
    int qtDay = i == 0 ? 7 : i; // Qt counts from Monday = 1
    fs.ShortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat);
    fs.LongDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat);
  }
  return fs;
}

const TFormatSettings& FormatSettings() {
  QMutexLocker lock(&gSettingsLock);
  // Built under the lock so that two first callers do not both create it. A later change of the
  // default locale has no effect until SetFormatSettings is called.
  if (!gSettings) gSettings = std::make_unique<TFormatSettings>(TFormatSettings::FromLocale(QLocale()));
  return *gSettings;
}

void SetFormatSettings(const TFormatSettings& settings) {
  QMutexLocker lock(&gSettingsLock);
  gSettings = std::make_unique<TFormatSettings>(settings);
}

QString FloatToStr(double value, const TFormatSettings& fs) {
  // Fifteen digits hide the binary remainder: 0.1 has the 17 digits 0.10000000000000001 but is
  // written "0.1".
  return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0, fs);
}

// The meaning of digits depends on the format: the least number of exponent digits for ffGeneral
// and ffExponent, the number of decimals for ffFixed and ffNumber. Precision counts significant
// digits and is held to 1 to 17.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& fs) {
  if (!std::isfinite(value)) return SpecialValue(value);
  precision = std::clamp(precision, 1, 17);
  switch (format) {
  case TFloatFormat::ffGeneral:
    return General(value, precision, digits, fs);
  case TFloatFormat::ffExponent: {
    TDecimal d = Decompose(value);
    RoundDigits(d, precision);
    QString out = d.Negative && !d.Digits.isEmpty() ? QStringLiteral("-") : QString();
    out += DigitAt(d, 0);
    if (precision > 1) {
      out += fs.DecimalSeparator;
      for (int i = 1; i < precision; ++i) out += DigitAt(d, i);
    }
    // Zero has Exp 0, which would give an exponent of -1 without this case.
    int e = d.Digits.isEmpty() ? 0 : d.Exp - 1;
    out += e < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    out += Pad(std::abs(e), std::clamp(digits, 0, 4));
    return out;
  }
  case TFloatFormat::ffFixed:
  case TFloatFormat::ffNumber: {
    digits = std::clamp(digits, 0, 18);
    TDecimal d = Decompose(value);
    // With more integer digits than the precision covers, the fixed form would show made-up zeros,
    // so the general form takes over and writes an exponent.
    if (d.Exp > precision) return General(value, precision, 0, fs);
    // Whichever limit cuts first applies; decimals beyond the precision are then filled with zeros
    // by DigitAt.
    RoundDigits(d, std::min(precision, d.Exp + digits));
    QString intPart = IntegerDigits(d);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    if (format == TFloatFormat::ffNumber) intPart = Group(intPart, fs.ThousandSeparator);
    // Tested after rounding, so -0.001 at two decimals is "0.00" without a minus sign.
    QString out = d.Negative && !d.Digits.isEmpty() ? QStringLiteral("-") : QString();
    out += intPart;
    if (digits > 0) {
      out += fs.DecimalSeparator;
      for (int i = 0; i < digits; ++i) out += DigitAt(d, d.Exp + i);
    }
    return out;
  }
  }
  return QString();
}

QString FormatFloat(const QString& format, double value, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return SpecialValue(value);
  if (format.isEmpty()) return FloatToStr(value, fs);
  QStringList secs = SplitSections(format);
  TDecimal d = Decompose(value);
  QString sec = secs[0];
  bool withSign = d.Negative && !d.Digits.isEmpty();
  // The second section writes negatives in its own way, such as in brackets, so no sign is added.
  // When it is empty or absent, the first section serves with a minus sign.
  if (withSign && secs.size() >= 2 && !secs[1].isEmpty()) {
    sec = secs[1];
    withSign = false;
  }
  TSection s = Analyse(sec);
  TDecimal rounded = d;
  // A trial rounding to the section's places decides whether the value counts as zero: 0.004 under
  // "0.00;-0.00;none" gives "none".
  if (s.Scientific) RoundDigits(rounded, std::max(1, s.IntCount) + s.DecCount);
  else RoundDigits(rounded, rounded.Exp + s.DecCount);
  if (rounded.Digits.isEmpty()) {
    withSign = false;
    if (secs.size() >= 3 && !secs[2].isEmpty()) {
      sec = secs[2];
      s = Analyse(sec);
    }
    // The zero section may have more decimals than the one tested; with the digits kept, 0.004
    // under "0.00;;0.0000" would show 0.0040 instead of 0.0000.
    d.Digits.clear();
  }
  return ApplySection(sec, s, d, withSign, fs);
}

// Accepts a sign, digits with the settings' decimal separator, and an exponent, and copies them
// into a plain ASCII form for strtod. Thousand separators are refused. On failure value keeps what
// it held.
bool TryTextToFloat(const QString& text, double& value, const TFormatSettings& fs) {
  QString s = text.trimmed();
  std::string ascii;
  ascii.reserve(s.size());
  int i = 0;
  const int n = s.size();
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ascii += char(s[i++].unicode());
  int mant = 0;
  while (i < n && s[i] >= u'0' && s[i] <= u'9') ascii += char(s[i++].unicode()), ++mant;
  if (i < n && s[i] == fs.DecimalSeparator) {
    ascii += '.';
    ++i;
    while (i < n && s[i] >= u'0' && s[i] <= u'9') ascii += char(s[i++].unicode()), ++mant;
  }
  // One digit on either side of the separator is enough: ".5" and "5." pass when the separator is
  // a point, a lone sign does not.
  if (mant == 0) return false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ascii += char(s[i++].unicode());
    int expDigits = 0;
    while (i < n && s[i] >= u'0' && s[i] <= u'9') ascii += char(s[i++].unicode()), ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  char* end = nullptr;
  double v = std::strtod(ascii.c_str(), &end);
  // A number too large for a double, such as 1e999, comes back infinite and is refused.
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

QString FormatDateTime(const QString& format, const QDateTime& value, const TFormatSettings& fs) {
  TDateFormatter f{fs, value.date(), value.time(), false, QChar(u' '), QString()};
  // An invalid date or time is replaced by the zero point of the serial dates, 1899-12-30 at
  // midnight, so the month and day name lookups stay within their arrays.
  if (!f.date.isValid()) f.date = QDate(1899, 12, 30);
  if (!f.time.isValid()) f.time = QTime(0, 0);
  if (format.isEmpty()) f.Append(QStringLiteral("c"), 0);
  else f.Append(format, 0);
  return f.out;
}

double DateTimeToSerial(const QDateTime& value) {
  static const QDate kZero(1899, 12, 30);
  qint64 days = kZero.daysTo(value.date());
  double frac = value.time().msecsSinceStartOfDay() / 86400000.0;
  // The fraction counts away from zero on both sides: noon on 1900-01-01 is 2.5, and six in the
  // morning on 1899-12-29 is -1.25, not -0.75.
  return days >= 0 ? days + frac : days - frac;
}

QDateTime SerialToDateTime(double serial) {
  static const QDate kZero(1899, 12, 30);
  if (!std::isfinite(serial)) return QDateTime(kZero, QTime(0, 0));
  double days = std::trunc(serial);
  // Takes the size of the fraction whatever the sign, the counterpart of DateTimeToSerial: -1.25
  // is day -1 at 06:00.
  qint64 ms = qRound64(std::fabs(serial - days) * 86400000.0);
  // Rounding can reach a full 24 hours, which is no valid QTime; the last millisecond of the same
  // day is used instead.
  if (ms >= 86400000) ms = 86399999;
  return QDateTime(kZero.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}
