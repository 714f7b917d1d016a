/*
 * Pins how CSS values are escaped, written and read: url() values, four-sided shorthands, lengths,
 * durations, colour functions and gradients. Fixed tables give exact results, including rounding
 * and fallback cases, and two further tests run on generated text. That text comes from a small
 * generator with a fixed start value, so a failing round repeats on the next run. The readers
 * return success and hand their result back through a reference, so several tests fill that
 * variable beforehand and look at it again after a refusal.
 */
#include "sDVCSS.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace test_sDVCSS {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Alpha takes the top byte and blue the lowest, so Argb(128, 255, 0, 0) is 0x80FF0000. The parts
// are not masked: each must lie in 0 to 255, or it would spill into the byte above.
TCssColor Argb(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Each escape is a backslash, the character's hexadecimal code and a blank. The blank ends the
// code; without it the quote in a"b would become \22b and CSS would read the b as a third digit.
TEST(CssValues, StoredValuesStayValues) {
  const struct {
    const char* value;
    const char* css;
  } cases[] = {
      {"100%", "100%"},
      {"calc( 100% / var(--n) )", "calc( 100% / var(--n) )"},
      {"#fff", "#fff"},
      {"1px}</style><script>x()</script>", "1px\\7d \\3c /style\\3e \\3c script\\3e x()\\3c /script\\3e "},
      {"red;background:url(x)", "red\\3b background:url(x)"},
      {"a\"b'c\\d\ne{", "a\\22 b\\27 c\\5c d\\a e\\7b "},
  };
  for (const auto& c : cases) EXPECT_EQ(CssEscapeValue(Q(c.value)), Q(c.css)) << c.value;
}

// A plain path stays unquoted. A blank, a parenthesis or either kind of quote brings double quotes
// around it, and only a double quote inside is then backslashed.
TEST(CssValues, UrlAndFourSides) {
  EXPECT_EQ(CssUrlValue(Q("img/a.png")), Q("url(img/a.png)"));
  EXPECT_EQ(CssUrlValue(Q("img/a b.png")), Q("url(\"img/a b.png\")"));
  EXPECT_EQ(CssUrlValue(Q("x\"(1).png")), Q("url(\"x\\\"(1).png\")"));
  EXPECT_EQ(CssUrlValue(Q("it's.png")), Q("url(\"it's.png\")"));

  // The sides run top, right, bottom, left. With compress set, a side equal to its opposite is
  // dropped from the end, and a single value is left when all four agree.
  struct Case {
    const char *t, *r, *b, *l;
    bool compress;
    const char* expected;
  } cases[] = {
      {"1px", "2px", "1px", "2px", true, "1px 2px"},
      {"*", "2px", "*", "2px", true, "0 2px"},
      {"*", "*", "*", "*", true, ""},
      {"1px", "*", "3px", "*", true, "1px 0 3px"},
      {"1px", "1px", "1px", "1px", true, "1px"},
      {"1px", "1px", "1px", "1px", false, "1px 1px 1px 1px"},
      {"1px", "2px", "3px", "4px", true, "1px 2px 3px 4px"},
  };
  // The last argument is the mark for a side that is not set. Such a side is written as 0 as soon
  // as another side has a value, so 1px * 3px * gives "1px 0 3px"; four unset sides give an empty
  // text.
  for (const auto& c : cases)
    EXPECT_EQ(CssFourSides(Q(c.t), Q(c.r), Q(c.b), Q(c.l), c.compress, Q("*")), Q(c.expected))
        << c.t << " " << c.r << " " << c.b << " " << c.l;
}

TEST(CssValues, LengthsAndDurations) {
  // Only %, vh and vw survive as units; any other or none becomes px with the number unchanged, so
  // 3em gives 3px. Zero loses its unit, and text without a number gives the default. With
  // numberOnly the sign goes too: -4vw gives "4".
  struct Case {
    const char *text, *def;
    bool numberOnly;
    const char* expected;
  } lengths[] = {
      {" -12.5 % ", "", false, "-12.5%"}, {"3em", "", false, "3px"},
      {"-4vw", "", true, "4"},           {"-4vw", "", false, "-4vw"},
      {"50vh", "", false, "50vh"},       {"0px", "x", false, "0"},
      {"-0", "x", false, "0"},           {"auto", "x", false, "x"},
      {"", "x", false, "x"},             {"12", "", false, "12px"},
      {"1.5 rem", "", false, "1.5px"},   {"-", "x", false, "x"},
  };
  for (const auto& c : lengths)
    EXPECT_EQ(CssLengthValue(Q(c.text), Q(c.def), c.numberOnly), Q(c.expected)) << c.text;

  // Unlike a length, a zero duration keeps its unit. A bare number counts as seconds, and a unit
  // starting with m is written as ms.
  Case durations[] = {
      {"250ms", "0s", false, "250ms"}, {"0.3", "0s", false, "0.3s"},
      {"0", "0s", false, "0s"},        {"-2 m", "0s", false, "-2ms"},
      {"1.5s", "0s", true, "1.5"},     {"fast", "0s", false, "0s"},
      {"", "0s", false, "0s"},
  };
  for (const auto& c : durations)
    EXPECT_EQ(CssDurationValue(Q(c.text), Q(c.def), c.numberOnly), Q(c.expected)) << c.text;
}

TEST(CssValues, ColourFunctions) {
  // Alpha is scaled by 255 and rounded, so 0.5 gives 127.5 and then 128. Hue is divided by 359:
  // 120 becomes 0.33426, just over a third, and the usual HSL formula for the row with 25%
  // lightness gives blue 0.5 * 6 * 0.00092 * 255 = 0.7, hence the 1 in its expected colour.
  struct Case {
    const char* text;
    bool ok;
    TCssColor color;
  } cases[] = {
      {"rgba(255, 0, 0, 0.5)", true, Argb(128, 255, 0, 0)},
      {"rgb(1,2,3)", true, Argb(255, 1, 2, 3)},
      {"rgba(0,0,0,1)", true, Argb(255, 0, 0, 0)},
      {"rgba(0,0,0,0)", true, Argb(0, 0, 0, 0)},
      {"rgb(256,1,2)", true, Argb(255, 0, 1, 2)},      // components keep their low byte
      {"rgba(1,2,3,0.002)", true, Argb(1, 1, 2, 3)},   // 0.51 rounds to 1
      {"rgba(1,2,3,0.5)", true, Argb(128, 1, 2, 3)},   // 127.5 rounds to even
      {"hsl(0,100%,50%)", true, Argb(255, 255, 0, 0)},
      {"hsla(120,100%,25%,0.5)", true, Argb(128, 0, 128, 1)},
      {"hsl(0,0%,50%)", true, Argb(255, 128, 128, 128)},
      {"hsl(240,100%,50%)", true, Argb(255, 3, 0, 255)}, // hue / 359 tints blue with red
      {"hsl(0,0%,100%)", true, Argb(255, 255, 255, 255)},
      {"hsla(0,0%,0%,2)", true, Argb(255, 0, 0, 0)},   // hsl alpha is clamped
      {"#fff", false, 0},
      {"rgb(,2,3)", false, 0},                          // a component without digits
      {"rgb(1 2 3)", false, 0},                         // one run after removing spaces
      {"rgb(10%,20%,30%)", false, 0},
      {"rgba(1,2,3,.)", false, 0},
      {"rgb(99999999999,1,1)", false, 0},
      {"hsl(x)", false, 0},
      {"rgb(", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    // A recognisable start value shows whether a refused text has touched the caller's colour.
    TCssColor color = 0x12345678u;
    EXPECT_EQ(ParseCssColorFunction(Q(c.text), color), c.ok) << c.text;
    EXPECT_EQ(color, c.ok ? c.color : 0x12345678u) << c.text << std::hex << " got " << color;
  }
  TCssColor color = 0;
  EXPECT_FALSE(ParseCssColorFunction(Q(" rgb(1,2,3)"), color)); // no leading blanks
  // The rgb reader used directly skips leading blanks, while the general one wants the function
  // name at the very start.
  EXPECT_TRUE(ParseCssRgb(Q(" rgb(1,2,3)"), color));
  EXPECT_FALSE(ParseCssRgb(Q("hsl(1,2%,3%)"), color));
}

TEST(CssValues, Gradients) {
  // One object serves all the parses below, so each of them must overwrite what the one before
  // left behind.
  TCssGradient g;
  ASSERT_TRUE(ParseCssGradient(
      Q("linear-gradient(to right,rgb(255,0,0) 0%,rgb(0,0,255) 100%)"), g));
  EXPECT_EQ(g.FirstPart, Q("to right"));
  EXPECT_EQ(g.Colors[0], Argb(255, 255, 0, 0));
  EXPECT_EQ(g.Colors[1], Argb(255, 0, 0, 255));
  // Stops that the text does not give are marked by kCssNoColor and an empty position.
  EXPECT_EQ(g.Colors[2], kCssNoColor);
  EXPECT_EQ(g.Colors[3], kCssNoColor);
  EXPECT_EQ(g.Positions[0], Q("0%"));
  EXPECT_EQ(g.Positions[1], Q("100%"));
  EXPECT_EQ(g.Positions[2], QString());
  EXPECT_EQ(g.Positions[3], QString());

  // Five stops for four places. The colours hold commas of their own, so the stops cannot be found
  // by cutting the text at each comma.
  ASSERT_TRUE(ParseCssGradient(
      Q("radial-gradient(circle,hsla(0,100%,50%,0.5) 0%,hsl(120,100%,25%) 30%,"
        "hsl(0,0%,0%) 60%,hsl(0,0%,100%) 90%,hsl(0,0%,50%) 100%)"),
      g));
  EXPECT_EQ(g.FirstPart, Q("circle"));
  EXPECT_EQ(g.Colors[0], Argb(128, 255, 0, 0));
  EXPECT_EQ(g.Colors[3], Argb(255, 255, 255, 255));
  EXPECT_EQ(g.Positions[2], Q("60%"));
  EXPECT_EQ(g.Positions[3], Q("90%")); // further stops are ignored

  // A stop without a position has no colour; a gradient without stops still counts.
  ASSERT_TRUE(ParseCssGradient(Q("linear-gradient(45deg,rgb(1,2,3),rgb(4,5,6) 50%)"), g));
  EXPECT_EQ(g.FirstPart, Q("45deg"));
  // The stop without a position still takes up its place, so the second stop is found at index 1
  // and not at 0.
  EXPECT_EQ(g.Colors[0], kCssNoColor);
  EXPECT_EQ(g.Positions[0], QString());
  EXPECT_EQ(g.Colors[1], Argb(255, 4, 5, 6));
  ASSERT_TRUE(ParseCssGradient(Q("linear-gradient(red, blue)"), g));
  // Colour names are not read as stops, and they do not end up in the first part either.
  EXPECT_EQ(g.FirstPart, QString());
  EXPECT_EQ(g.Colors[0], kCssNoColor);
  ASSERT_TRUE(ParseCssGradient(Q("linear-gradient("), g));

  g.FirstPart = Q("stale");
  EXPECT_FALSE(ParseCssGradient(Q("rgb(1,2,3)"), g));
  EXPECT_EQ(g.FirstPart, QString()); // outputs are cleared first
}

// Any text: a reader that finds no colour leaves the one it was given, a length or duration
// comes out in the one form the program writes (and reads back as itself), a gradient is
// always one with its outputs filled from the text.
TEST(CssValues, ArbitraryTextNeverFails) {
  const char16_t alphabet[] = u"rgbahsl(),.% -0123456789linear-gradient(radial#";
  // The generator multiplies and adds in 32 unsigned bits, where overflow wraps by definition.
  quint32 state = 777;
  auto next = [&state]() { return state = state * 1103515245u + 12345u; };
  // A length may be a bare 0, but a duration needs its unit even when it is zero.
  const QRegularExpression length(Q("^(0|-?[0-9.]+(px|%|vh|vw))$")), duration(Q("^-?[0-9.]+(s|ms)$"));
  const TCssColor untouched = 0x12345678u;
  for (int round = 0; round < 3000; ++round) {
    QString s;
    const int len = int(next() % 40);
    // The low bits of this generator repeat after a few steps, so the index is taken from bit 8
    // upwards. The "- 1" keeps the terminating zero of the literal out of the text.
    for (int i = 0; i < len; ++i)
      s += QChar(alphabet[(next() >> 8) % (sizeof(alphabet) / sizeof(char16_t) - 1)]);
    const std::string where = s.toStdString();
    TCssColor c = untouched;
    if (!ParseCssRgb(s, c)) {
      EXPECT_EQ(c, untouched) << where;
    }
    c = untouched;
    if (!ParseCssHsl(s, c)) {
      EXPECT_EQ(c, untouched) << where;
    }
    TCssGradient g;
    g.FirstPart = Q("stale");
    // The prefix alone makes the text a gradient, whatever follows it.
    EXPECT_TRUE(ParseCssGradient(QStringLiteral("linear-gradient(") + s, g)) << where;
    EXPECT_NE(g.FirstPart, Q("stale")) << where;

    const QString l = CssLengthValue(s, Q("default"), false);
    // The word "default" cannot be the form of a converted length, so getting it back means the
    // text was refused.
    if (l != Q("default")) {
      EXPECT_TRUE(length.match(l).hasMatch()) << where << " -> " << l.toStdString();
      // Reading the result again must change nothing: 3em gives 3px, and 3px gives 3px.
      EXPECT_EQ(CssLengthValue(l, Q("default"), false), l) << where;
    }
    const QString d = CssDurationValue(s, QStringLiteral("0s"), false);
    // "0s" is both the default and the form of a plain zero; neither needs a further check.
    if (d != Q("0s")) {
      EXPECT_TRUE(duration.match(d).hasMatch()) << where << " -> " << d.toStdString();
      EXPECT_EQ(CssDurationValue(d, QStringLiteral("0s"), false), d) << where;
    }
  }
}

// Colours and gradients written as the program writes them read back as they were.
TEST(CssValues, WrittenColoursAndGradientsReadBack) {
  quint32 state = 2024;
  auto next = [&state]() {
    return state = state * 1103515245u + 12345u;
  };
  auto byte = [&]() {
    return unsigned((next() >> 8) % 256);
  };
  for (int round = 0; round < 2000; ++round) {
    // The declarators are evaluated from left to right, so the same colours come up with every
    // compiler.
    const unsigned r = byte(), g = byte(), b = byte(), a = byte();
    const QString rgb = QStringLiteral("rgb(%1,%2,%3)").arg(r).arg(g).arg(b);
    // Any spacing; the alpha as a fraction of one with four decimals.
    const QString rgba = QStringLiteral("rgba( %1, %2 ,%3, %4 )").arg(r).arg(g).arg(b).arg(a / 255.0, 0, 'f', 4);
    TCssColor c = 0;
    ASSERT_TRUE(ParseCssRgb(rgb, c)) << rgb.toStdString();
    EXPECT_EQ(c, Argb(255, r, g, b)) << rgb.toStdString();
    ASSERT_TRUE(ParseCssRgb(rgba, c)) << rgba.toStdString();
    // Four decimals are enough to get the byte back: 128 is written as 0.5020, and 0.5020 * 255 =
    // 128.01 rounds to 128. The error is at most 0.00005 * 255, about 0.013.
    EXPECT_EQ(c, Argb(a, r, g, b)) << rgba.toStdString();

    // hsl(): the lightness of the colour read is the one written (within rounding), and a
    // colour without saturation is a grey.
    const unsigned h = unsigned(next() % 360), sat = unsigned(next() % 101), light = unsigned(next() % 101);
    const QString hsl = QStringLiteral("hsl(%1,%2%,%3%)").arg(h).arg(sat).arg(light);
    ASSERT_TRUE(ParseCssHsl(hsl, c)) << hsl.toStdString();
    const int cr = int((c >> 16) & 0xFF), cg = int((c >> 8) & 0xFF), cb = int(c & 0xFF);
    // HSL lightness is the mean of the largest and smallest component. For 204, 102, 51 it is (204
    // + 51) / 2 = 127.5, which is 50% of 255. Rounding a component to a whole number shifts this
    // by at most 0.2, within the tolerance below.
    const double readLight = (std::max({cr, cg, cb}) + std::min({cr, cg, cb})) / 2.0 / 255.0 * 100.0;
    EXPECT_NEAR(readLight, double(light), 0.5) << hsl.toStdString();
    EXPECT_EQ(c >> 24, 255u) << hsl.toStdString();
    const QString grey = QStringLiteral("hsl(%1,0%,%2%)").arg(h).arg(light);
    ASSERT_TRUE(ParseCssHsl(grey, c));
    EXPECT_TRUE(((c >> 16) & 0xFF) == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF)) << grey.toStdString();

    // A gradient of one to four stops.
    const int stops = 1 + int(next() % 4);
    TCssColor colors[4];
    QString positions[4];
    QString text = next() % 2 ? QStringLiteral("linear-gradient(to right") : QStringLiteral("radial-gradient(circle");
    for (int k = 0; k < stops; ++k) {
      const unsigned sr = byte(), sg = byte(), sb = byte();
      // The expected stops are kept next to the text built from them, so the loop after parsing
      // can compare place by place.
      colors[k] = Argb(255, sr, sg, sb);
      positions[k] = QString::number(next() % 101) + u'%';
      text += QStringLiteral(",rgb(%1,%2,%3) ").arg(sr).arg(sg).arg(sb) + positions[k];
    }
    text += u')';
    TCssGradient gradient;
    ASSERT_TRUE(ParseCssGradient(text, gradient)) << text.toStdString();
    EXPECT_EQ(gradient.FirstPart, text.startsWith(u'l') ? Q("to right") : Q("circle"));
    // All four places are looked at, so that stops beyond those written are proved empty.
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(gradient.Colors[k], k < stops ? colors[k] : kCssNoColor) << text.toStdString() << " stop " << k;
      EXPECT_EQ(gradient.Positions[k], k < stops ? positions[k] : QString()) << text.toStdString() << " stop " << k;
    }
  }
}

} // namespace test_sDVCSS
