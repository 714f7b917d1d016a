// Colour texts and colour models of the colour box and the colour dialog: the hexadecimal,
// rgb()/rgba() and hsl()/hsla() texts, HSV and HSL conversions, the 145 cells of the colour
// palette with their hexagons, and the list of recent colours.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <vector>

#include "sDVHTMLUtils.h"

// "Auto": the windows that use the colour box read it as no colour of their own.
constexpr TColorValue kAutomaticColor = 0x00010000;

inline int ColorRed(TColorValue c) { return c & 0xFF; }
inline int ColorGreen(TColorValue c) { return (c >> 8) & 0xFF; }
inline int ColorBlue(TColorValue c) { return (c >> 16) & 0xFF; }
inline TColorValue RgbToColor(int r, int g, int b) { return TColorValue(r | (g << 8) | (b << 16)); }


// The standard HSV model: hue in degrees (reduced below 360), saturation and value 0 to 1;
// every component rounded to 0..255.
TColorValue HsvToColor(double hue, double saturation, double value);
void ColorToHsv(TColorValue color, double& hue, double& saturation, double& value);
// The standard HSL model, each component 0 to 1.
void ColorToHsl(TColorValue color, double& hue, double& saturation, double& lightness);
TColorValue HslToColor(double hue, double saturation, double lightness);

// The three CSS texts of a colour box: hexadecimal, rgb() and hsl(), or rgba() and hsla()
// with the alpha (0 to 255) when showAlpha is set and alpha is not 255. "." is the decimal
// separator whatever the locale; kNoColor gives "transparent" in all three.
struct TDVColorTexts {
  QString Html, Rgb, Hsl;
};
TDVColorTexts ColorBoxTexts(TColorValue color, int alpha, bool showAlpha);

// Brightness round(0.21 R + 0.71 G + 0.08 B) of a stored colour value.
int ColorBrightness(TColorValue color);

// One cell of the colour palette: its colour (kAutomaticColor for "Auto") and the six
// corners of its hexagon.
struct TDVPaletteCell {
  TColorValue Color = 0;
  std::array<QPoint, 6> Corners;
  bool Big = false;
  // Left at the first corner, top at the second, right at the third, bottom at the fifth
  // (right and bottom edges outside).
  QRect Bounds() const;
};
constexpr int kPaletteCells = 145;
constexpr int kAutoCell = 145;
// The 145 cells for the half-width w2 and cap height h2 (8 and 4 at 96 pixels per inch).
const std::vector<TDVPaletteCell>& PaletteCells(int w2, int h2);
// The cell (1 to 145) whose bounds hold the point, first in table order; "Auto" only when
// showAutomatic. -1 when none.
int PaletteCellAt(const std::vector<TDVPaletteCell>& cells, const QPoint& point, bool showAutomatic);
// The cell (1 to 145) of a colour (145 for kAutomaticColor), -1 when not in the palette.
int PaletteIndexOf(TColorValue color);

// The recent colours after choosing text: text first, then the old ones that differ from it,
// at most 10 in all.
QStringList RecentColorsAfter(const QStringList& recent, const QString& text);
