/*
 * Pins down how numbers and dates are turned into text and back, mostly through tables that pair a
 * pattern or value with the exact text expected. Each case runs either with the default settings
 * or with CommaSettings, whose separators differ, so a separator fixed in the code would show. The
 * last tests build settings from real locales and convert date-times to day numbers and back. No
 * test depends on another or on the locale of the machine.
 */
#include "sDVFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_sDVFormat {

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// The comma and point trade places, and date and time both use a point, so a "/" or ":" copied
// literally from a pattern fails the comparison.
TFormatSettings CommaSettings() {
  TFormatSettings fs;
  fs.DecimalSeparator = u',';
  fs.ThousandSeparator = u'.';
  fs.DateSeparator = u'.';
  fs.TimeSeparator = u'.';
  fs.ShortDateFormat = Q("dd/mm/yyyy");
  fs.LongDateFormat = Q("dddd d mmmm yyyy");
  return fs;
}

} // namespace

// Values are rounded to 15 significant digits first, and the notation is chosen afterwards:
// 999999999999999.9 rounds up to a sixteen-digit number and so becomes "1E15", while
// 123456789012345 still fits. For small values the change lies between 0.00001, written out, and
// 1E-6. Negative zero loses its sign.
TEST(FloatTexts, GeneralFormat) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100, "100"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e20, "1E20"},
      {-1e20, "-1E20"},
      {1e-6, "1E-6"},
      {1.5e-7, "1.5E-7"},
      {0.00001, "0.00001"},
      {0.0001234, "0.0001234"},
      {999999999999999.9, "1E15"},
      {0.1 + 0.2, "0.3"},
      {3.14159, "3.14159"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::nan(""), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), Q(c.text)) << c.text;
  EXPECT_EQ(FloatToStr(1.5, CommaSettings()), Q("1,5"));
  EXPECT_EQ(FloatToStr(1.5e-7, CommaSettings()), Q("1,5E-7"));
}

// The two numbers are the precision in significant digits and a digit count whose meaning depends
// on the form: decimals for ffFixed and ffNumber, the minimum width of the exponent for ffExponent
// and ffGeneral.
TEST(FloatTexts, FloatToStrFForms) {
  using F = TFloatFormat;
  EXPECT_EQ(FloatToStrF(3.14159, F::ffFixed, 8, 2), Q("3.14"));
  EXPECT_EQ(FloatToStrF(2.5, F::ffFixed, 8, 0), Q("3"));
  EXPECT_EQ(FloatToStrF(0.125, F::ffFixed, 15, 2), Q("0.13"));  // halves away from zero
  EXPECT_EQ(FloatToStrF(-0.125, F::ffFixed, 15, 2), Q("-0.13"));
  // The sign is dropped when rounding leaves nothing but zeros.
  EXPECT_EQ(FloatToStrF(-0.001, F::ffFixed, 15, 2), Q("0.00"));
  EXPECT_EQ(FloatToStrF(1.005, F::ffFixed, 15, 2), Q("1.00")); // the double is below 1.005
  EXPECT_EQ(FloatToStrF(7, F::ffFixed, 8, 3), Q("7.000"));
  // Nine digits before the decimal point exceed the precision of 8, so the fixed form gives way to
  // an exponent with eight significant digits.
  EXPECT_EQ(FloatToStrF(123456789.5, F::ffFixed, 8, 2), Q("1.2345679E8"));
  EXPECT_EQ(FloatToStrF(1234567.891, F::ffNumber, 15, 2), Q("1,234,567.89"));
  EXPECT_EQ(FloatToStrF(1234567.891, F::ffNumber, 15, 2, CommaSettings()), Q("1.234.567,89"));
  // Rounding comes before grouping: 999.5 becomes 1000, and only then is there a thousand to
  // separate.
  EXPECT_EQ(FloatToStrF(-999.5, F::ffNumber, 15, 0), Q("-1,000"));
  // Four significant digits turn 1.2345 into 1.235, and the 2 pads the exponent to "03".
  EXPECT_EQ(FloatToStrF(1234.5, F::ffExponent, 4, 2), Q("1.235E+03"));
  EXPECT_EQ(FloatToStrF(0.00012, F::ffExponent, 3, 0), Q("1.20E-4"));
  EXPECT_EQ(FloatToStrF(0, F::ffExponent, 3, 2), Q("0.00E+00"));
  EXPECT_EQ(FloatToStrF(1e20, F::ffGeneral, 15, 3), Q("1E020"));
}

TEST(FloatTexts, FormatFloatPatterns) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"0.0 ", 1000.0 / 1024, "1.0 "},
      {"0.00 ", 1000000.0 / 1048576, "0.95 "},
      {"0.00", 2.005, "2.00"}, // 2.005 is stored as 2.00499999999999989...
      {"0.00", 0.125, "0.13"},
      {"0", 0.5, "1"},
      {"0", -0.5, "-1"},
      {"0", 0.4, "0"},
      {"#.##", 0.5, ".5"},
      {"#.##", 0, ""},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 999.4, "999"},
      {"#,##0", -1000, "-1,000"},
      {"000", 7, "007"},
      {"00.0", 5, "05.0"},
      {"0.0#", 1.25, "1.25"},
      {"0.0#", 1.2, "1.2"},
      {"0.0#", 1, "1.0"},
      {"0%", 45, "45%"},
      {"'Total: '0.00' EUR'", 12.5, "Total: 12.50 EUR"},
      {"\"n=\"0", 3, "n=3"},
      {"0.00;(0.00)", -1.5, "(1.50)"},
      {"0.00;(0.00);\"zero\"", 0, "zero"},
      {"0.00;;\"zero\"", -0.001, "zero"},
      {"0.00;;", -2, "-2.00"},
      {"0.00E+00", 1234.5, "1.23E+03"},
      {"0.0E-0", 0.00012, "1.2E-4"},
      {"0.0E-0", 12000, "1.2E4"},
      {"", 1.5, "1.5"},
      {"abc", 5, "abc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(Q(c.format), c.value), Q(c.text)) << c.format << " " << c.value;
  EXPECT_EQ(FormatFloat(Q("#,##0.00"), 1234.5, CommaSettings()), Q("1.234,50"));
  // A value that is not a number ignores the pattern altogether.
  EXPECT_EQ(FormatFloat(Q("0.00"), std::nan("")), Q("NAN"));
}

TEST(FloatTexts, ReadingNumbers) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},     {" -2.5e3 ", true, -2500}, {"+.5", true, 0.5}, {"5.", true, 5},
      {"1E-2", true, 0.01},   {"", false, 0},            {".", false, 0},    {"1,5", false, 0},
      {"1.5x", false, 0},     {"1e", false, 0},          {"e5", false, 0},   {"1e999", false, 0},
      {"--1", false, 0},
  };
  for (const auto& c : cases) {
    // The odd starting value shows that a failed reading leaves the caller's variable untouched; 0
    // could not be told from a parsed zero.
    double v = -7;
    EXPECT_EQ(TryTextToFloat(Q(c.text), v), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -7) << c.text;
  }
  double v = 0;
  EXPECT_TRUE(TryTextToFloat(Q("1,5"), v, CommaSettings()));
  EXPECT_DOUBLE_EQ(v, 1.5);
  // Under these settings the point is the thousand separator, and it is refused in input, not
  // skipped.
  EXPECT_FALSE(TryTextToFloat(Q("1.5"), v, CommaSettings()));
}

TEST(DateTexts, FormatDateTimePatterns) {
  // Day and month are single digits and differ, so missing padding or swapped fields show in the
  // text; an hour past noon tells the 12-hour clock from the 24-hour one.
  const QDateTime dt(QDate(2026, 1, 5), QTime(14, 3, 9, 45));
  const TFormatSettings& inv = TFormatSettings::Invariant();
  // An am/pm mark changes the hour written before it, 14 becoming 2, so the pattern has to be
  // searched ahead. "am/pm" and "a/p" keep the pattern's own letter case, whereas "ampm" gives the
  // text "PM". Letters without a meaning, such as "q", are copied.
  struct Case {
    const char *format, *text;
  } cases[] = {
      {"yyyy/mm/dd hh:nn:ss", "2026/01/05 14:03:09"},
      {"yyyy-mm-dd hh:mm:ss", "2026-01-05 14:03:09"}, // "mm" after "hh" means minutes
      {"yyyy-mm-dd\"T\"hh:nn:ss\"Z\"", "2026-01-05T14:03:09Z"},
      {"yyyymmdd", "20260105"},
      {"\"T\"hhnnss\"Z\"", "T140309Z"},
      {"d/m/yy", "5/1/26"},
      {"yyy", "2026"},
      {"ddd\",\" d mmm yyyy hh:mm:ss \"GMT\"", "Mon, 5 Jan 2026 14:03:09 GMT"},
      {"dddd d mmmm", "Monday 5 January"},
      {"ddddd", "01/05/2026"},
      {"dddddd", "Monday, 05 January 2026"},
      {"ddddd hh:nn", "01/05/2026 14:03"},
      {"h:n:s.zzz", "14:3:9.045"},
      {"h:nn am/pm", "2:03 pm"},
      {"h:nn A/P", "2:03 P"},
      {"hh:nn ampm", "02:03 PM"},
      {"t", "14:03"},
      {"tt", "14:03:09"},
      {"c", "01/05/2026 14:03:09"},
      {"'it''s' yyyy", "its 2026"},
      {"m/d h", "1/5 14"},
      {"[x] q", "[x] q"},
      {"\"unclosed", "unclosed"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(Q(c.format), dt, inv), Q(c.text)) << c.format;

  // At midnight "c" leaves the time out.
  EXPECT_EQ(FormatDateTime(Q("c"), QDateTime(QDate(2026, 1, 5), QTime(0, 0)), inv), Q("01/05/2026"));
  EXPECT_EQ(FormatDateTime(Q("h am/pm"), QDateTime(QDate(2026, 1, 5), QTime(0, 30)), inv), Q("12 am"));
  // Separators and names follow the settings.
  const TFormatSettings comma = CommaSettings();
  EXPECT_EQ(FormatDateTime(Q("yyyy/mm/dd hh:nn"), dt, comma), Q("2026.01.05 14.03"));
  EXPECT_EQ(FormatDateTime(Q("ddddd"), dt, comma), Q("05.01.2026"));
  // An invalid date-time writes day zero rather than failing.
  EXPECT_EQ(FormatDateTime(Q("yyyy-mm-dd"), QDateTime(), inv), Q("1899-12-30"));
}

TEST(DateTexts, LocaleSettings) {
  const TFormatSettings de = TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(de.DecimalSeparator, QChar(u','));
  EXPECT_EQ(de.ThousandSeparator, QChar(u'.'));
  EXPECT_EQ(de.DateSeparator, QChar(u'.'));
  // The name lists count from 0, so index 2 is March, and the days begin with Sunday.
  EXPECT_EQ(de.LongMonthNames[2], Q("M\u00e4rz"));
  EXPECT_EQ(de.LongDayNames[0], Q("Sonntag"));
  const QDateTime dt(QDate(2026, 3, 1), QTime(9, 5));
  EXPECT_EQ(FormatDateTime(Q("ddddd"), dt, de), Q("01.03.2026"));
  EXPECT_EQ(FormatDateTime(Q("dddd"), dt, de), Q("Sonntag"));
  EXPECT_EQ(FormatDateTime(Q("t"), dt, de), Q("09:05"));
  EXPECT_EQ(FloatToStr(2.5, de), Q("2,5"));

  const TFormatSettings us = TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  // The short date has a four-digit year in both locales, but only the German one pads day and
  // month.
  EXPECT_EQ(FormatDateTime(Q("ddddd"), dt, us), Q("3/1/2026"));
  EXPECT_EQ(FormatDateTime(Q("t"), dt, us), Q("9:05 AM"));
  EXPECT_EQ(FormatDateTime(Q("t"), QDateTime(QDate(2026, 3, 1), QTime(21, 5)), us), Q("9:05 PM"));
}

TEST(DateTexts, SerialDates) {
  EXPECT_DOUBLE_EQ(DateTimeToSerial(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
  EXPECT_DOUBLE_EQ(DateTimeToSerial(QDateTime(QDate(2000, 1, 1), QTime(12, 0))), 36526.5);
  // The fraction is the time of day counted forward even when the day is negative: day -1 with
  // 6/24 = 0.25 is written -1.25, where plain arithmetic would give -0.75.
  EXPECT_DOUBLE_EQ(DateTimeToSerial(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
  EXPECT_EQ(SerialToDateTime(36526.5), QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
  EXPECT_EQ(SerialToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  const QDateTime now(QDate(2026, 12, 12), QTime(18, 46, 24, 123));
  // The time of day is held as a binary fraction, so the way back must round to the millisecond
  // for 123 ms to return exactly.
  EXPECT_EQ(SerialToDateTime(DateTimeToSerial(now)), now);
  EXPECT_EQ(SerialToDateTime(std::nan("")), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

} // namespace test_sDVFormat
