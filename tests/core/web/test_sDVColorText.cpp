/*
 * Checks the texts a colour picker shows and reads, the conversions to HSV and HSL and back, the
 * geometry of its honeycomb palette and the list of recent colours. Colours are numbers with red
 * in the lowest byte, so 0x3366CC is the colour written CC6633. Palette cells are numbered from 1
 * while the vector holding them starts at 0, hence the shifts by one between the two.
 */
#include "sDVColorText.h"
#include "sDVHTMLUtils.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtCore/QSet>

#include <clocale>
#include <cmath>

namespace test_sDVColorText {

TColorValue Rgb(int r, int g, int b) { return RgbToColor(r, g, b); }

// Runs with a decimal comma in both the C library and Qt.
class DecimalCommaLocale {
public:
  DecimalCommaLocale() : FQt(QLocale()) {
    // setlocale returns a pointer to text that a later call may overwrite, so the name is copied
    // into a string before the locale is changed.
    FC = std::setlocale(LC_ALL, nullptr);
    // Where the system has no such locale this call changes nothing, and only the Qt half below
    // takes effect.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  // Both locales go back to what they were, so tests that run later see no decimal comma.
  ~DecimalCommaLocale() {
    std::setlocale(LC_ALL, FC.c_str());
    QLocale::setDefault(FQt);
  }

private:
  QLocale FQt;
  std::string FC;
};

TEST(ColorText, BoxTextsTable) {
  // Alpha appears only when it is asked for and below 255, as a short fraction: 128 / 255 = 0.502
  // gives 0.5. Hue runs to 359 rather than 360, so magenta at 300 degrees comes out as 299 and
  // pure blue as 239.
  struct Case {
    TColorValue color;
    int alpha;
    bool showAlpha;
    const char *html, *rgb, *hsl;
  } cases[] = {
      {0x3366CC, 255, false, "#CC6633", "rgb(204,102,51)", "hsl(20,60%,50%)"},
      {0x3366CC, 128, false, "#CC6633", "rgb(204,102,51)", "hsl(20,60%,50%)"},
      {0x3366CC, 255, true, "#CC6633", "rgb(204,102,51)", "hsl(20,60%,50%)"},
      {0x3366CC, 128, true, "#CC6633", "rgba(204,102,51,0.5)", "hsla(20,60%,50%,0.5)"},
      {Rgb(255, 0, 255), 255, false, "#FF00FF", "rgb(255,0,255)", "hsl(299,100%,50%)"},
      {Rgb(255, 255, 255), 255, false, "#FFFFFF", "rgb(255,255,255)", "hsl(0,0%,100%)"},
      {Rgb(0, 0, 0), 0, true, "#000000", "rgba(0,0,0,0)", "hsla(0,0%,0%,0)"},
      {kNoColor, 128, true, "transparent", "transparent", "transparent"},
      {kAutomaticColor, 255, false, "#000001", "rgb(0,0,1)", "hsl(239,100%,0%)"},
  };
  for (const Case& c : cases) {
    const TDVColorTexts t = ColorBoxTexts(c.color, c.alpha, c.showAlpha);
    EXPECT_EQ(t.Html, c.html) << std::hex << c.color;
    EXPECT_EQ(t.Rgb, c.rgb) << std::hex << c.color;
    EXPECT_EQ(t.Hsl, c.hsl) << std::hex << c.color;
  }
  // The decimal point stays a point under a locale with a decimal comma.
  DecimalCommaLocale comma;
  const TDVColorTexts t = ColorBoxTexts(0x3366CC, 128, true);
  EXPECT_EQ(t.Rgb, "rgba(204,102,51,0.5)");
  EXPECT_EQ(t.Hsl, "hsla(20,60%,50%,0.5)");
  EXPECT_EQ(ColorBoxTexts(0x3366CC, 64, true).Rgb, "rgba(204,102,51,0.25)");
}

TEST(ColorText, HtmlTextToColorTable) {
  // Three digits are doubled, so abc means AA, BB, CC and the number 0xCCBBAA. Other lengths, a
  // second "#", a leading blank or a letter beyond f give kNoColor.
  struct Case {
    const char* text;
    TColorValue color;
  } cases[] = {
      {"#abc", 0xCCBBAA}, {"abc", 0xCCBBAA},   {"abcdef", 0xEFCDAB}, {"#ABCDEF", 0xEFCDAB},
      {"abcdeg", kNoColor}, {"abcd", kNoColor}, {"#", kNoColor},      {"", kNoColor},
      {"transparent", kNoColor}, {"##abc", kNoColor}, {"#000001", kAutomaticColor}, {" abc", kNoColor},
  };
  for (const Case& c : cases) EXPECT_EQ(HexToColor(QString::fromLatin1(c.text)), c.color) << c.text;
  EXPECT_EQ(ColorToHex(0x3366CC, false, false), "CC6633");
  EXPECT_EQ(ColorToHex(kNoColor, true, false), "transparent");
}

TEST(ColorText, HsvAndHslRoundTrips) {
  // Steps of 51 give 6 levels and steps of 17 give 16, so 6 * 6 * 16 = 576 colours go through both
  // conversions and must come back exactly.
  for (int r = 0; r < 256; r += 51)
    for (int g = 0; g < 256; g += 51)
      for (int b = 0; b < 256; b += 17) {
        const TColorValue c = Rgb(r, g, b);
        double h, s, v;
        ColorToHsv(c, h, s, v);
        EXPECT_GE(h, 0.0);
        EXPECT_LT(h, 360.0);
        EXPECT_EQ(HsvToColor(h, s, v), c) << r << "," << g << "," << b;
        double hh, ss, ll;
        ColorToHsl(c, hh, ss, ll);
        EXPECT_EQ(HslToColor(hh, ss, ll), c) << r << "," << g << "," << b;
      }
  // Hues beyond a turn come round; no saturation is a grey of the value.
  EXPECT_EQ(HsvToColor(360 + 120, 1, 1), Rgb(0, 255, 0));
  // -120 comes round to 240, which is blue.
  EXPECT_EQ(HsvToColor(-120, 1, 1), Rgb(0, 0, 255));
  // Half of 255 is 127.5, which is rounded up to 128.
  EXPECT_EQ(HsvToColor(200, 0, 0.5), Rgb(128, 128, 128));
}

TEST(ColorText, PaletteGeometryAndColours) {
  const auto& cells = PaletteCells(8, 4);
  // The checks below index cells directly, so a wrong size has to stop the test here.
  ASSERT_EQ(cells.size(), size_t(kPaletteCells));
  // Cell 1 at (13W, 26H), cell 2 right of it; the fixed places of the big cells.
  EXPECT_EQ(cells[0].Corners[0], QPoint(104, 104));
  // Neighbours in a row lie two width units apart, here 16 pixels.
  EXPECT_EQ(cells[1].Corners[0], QPoint(120, 104));
  EXPECT_EQ(cells[127].Corners[0], QPoint(8, 228));
  EXPECT_EQ(cells[128].Corners[0], QPoint(48, 228));
  EXPECT_EQ(cells[129].Corners[0], QPoint(56, 242));
  EXPECT_EQ(cells[130].Corners[0], QPoint(64, 228));
  EXPECT_EQ(cells[143].Corners[0], QPoint(184, 228));
  EXPECT_EQ(cells[144].Corners[0], QPoint(8, 12));
  EXPECT_TRUE(cells[127].Big && cells[143].Big && cells[144].Big && !cells[0].Big);
  // The honeycomb's cells each have their own place, six at each distance step.
  QSet<QPair<int, int>> places;
  for (int i = 0; i < 127; ++i) places.insert({cells[size_t(i)].Corners[0].x(), cells[size_t(i)].Corners[0].y()});
  // One cell in the middle and six rings of 6, 12, up to 36 cells make 1 + 126 = 127.
  EXPECT_EQ(places.size(), 127);
  // Every centre hits its own cell; "Auto" only when offered.
  for (int i = 0; i < kPaletteCells; ++i) {
    const QRect b = cells[size_t(i)].Bounds();
    const QPoint centre(b.left() + b.width() / 2, b.top() + b.height() / 2);
    EXPECT_EQ(PaletteCellAt(cells, centre, true), i + 1) << i + 1;
    if (i + 1 == kAutoCell) {
      EXPECT_EQ(PaletteCellAt(cells, centre, false), -1);
    }
  }
  // Right and bottom edges are outside.
  const QRect b1 = cells[0].Bounds();
  // A QRect made from two points includes both, so the cell covers x from 104 to 119 and 120
  // belongs to its neighbour. The top is 100 rather than 104 because the first corner lies below
  // the upper tip.
  EXPECT_EQ(b1, QRect(QPoint(104, 100), QPoint(119, 116)));
  EXPECT_NE(PaletteCellAt(cells, QPoint(120, 108), true), 1);
  EXPECT_EQ(PaletteCellAt(cells, QPoint(-5, -5), true), -1);
  // The colours in order.
  const char* some[][2] = {{"1", "FFFFFF"}, {"2", "FFCCFF"}, {"7", "CCCCFF"}, {"8", "CC99FF"}, {"19", "99CCFF"},
                           {"20", "9999FF"}, {"37", "6699FF"}, {"38", "6666FF"}, {"61", "3366FF"}, {"62", "3333CC"},
                           {"91", "3333FF"}, {"92", "333399"}, {"127", "000066"}, {"128", "FFFFFF"},
                           {"129", "F8F8F8"}, {"143", "080808"}, {"144", "000000"}};
  for (const auto& s : some)
    EXPECT_EQ(ColorToHex(cells[size_t(atoi(s[0]) - 1)].Color, false, false), s[1]) << s[0];
  EXPECT_EQ(cells[144].Color, kAutomaticColor);
  // White stands in the palette twice, as number 1 and as number 128; the search returns the
  // first.
  EXPECT_EQ(PaletteIndexOf(Rgb(255, 255, 255)), 1);
  EXPECT_EQ(PaletteIndexOf(HexToColor("000066")), 127);
  EXPECT_EQ(PaletteIndexOf(kAutomaticColor), 145);
  EXPECT_EQ(PaletteIndexOf(Rgb(1, 2, 3)), -1);
  // Scaled cells for 144 pixels per inch.
  EXPECT_EQ(PaletteCells(12, 6)[0].Corners[0], QPoint(156, 156));
}

TEST(ColorText, RecentColoursFrontFirstWithoutDuplicatesAtMostTen) {
  const QStringList ten{"000001", "000002", "000003", "000004", "000005",
                        "000006", "000007", "000008", "000009", "00000A"};
  // Blanks around the new entry are removed before it is stored.
  EXPECT_EQ(RecentColorsAfter({}, " CC6633 "), QStringList{"CC6633"});
  EXPECT_EQ(RecentColorsAfter({"AAAAAA", "CC6633", "BBBBBB"}, "CC6633"),
            (QStringList{"CC6633", "AAAAAA", "BBBBBB"}));
  const QStringList after = RecentColorsAfter(ten, "FFFFFF");
  EXPECT_EQ(after.size(), 10);
  EXPECT_EQ(after.first(), "FFFFFF");
  // The new colour pushes the tenth, 00000A, off the end.
  EXPECT_EQ(after.last(), "000009");
  // Choosing a colour that is already listed moves it to the front, so the list does not grow.
  EXPECT_EQ(RecentColorsAfter(ten, "000005").size(), 10);
}

} // namespace test_sDVColorText
