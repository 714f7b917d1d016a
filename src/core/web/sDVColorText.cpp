/*
 * Converts colours between RGB, HSV and HSL, writes them as CSS texts, and builds the hexagon
 * palette of a colour picker with its hit test and colour lookup. PaletteCells lays out the cells
 * for a given size and colours them from kPaletteColors; PaletteCellAt and PaletteIndexOf then
 * answer with cell numbers counted from 1. The table and the layout must therefore keep the same
 * order. The cache of finished layouts is the only state kept between calls, and a mutex guards
 * it.
 */
#include "sDVColorText.h"
#include "sDVHTMLUtils.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <mutex>

namespace {

// "%.2g" with "." as decimal point.
QString G2(double v) {
  // Two significant digits: alpha 128 of 255 gives "0.5", 1 gives "0.0039" and 254 already gives
  // "1". The C locale setting can make snprintf write a decimal comma, which CSS would read as a
  // separator.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2g", v);
  QString s = QString::fromLatin1(buf);
  s.replace(u',', u'.');
  return s;
}

// Halves round away from zero, so 0.5 becomes 128; the clamp absorbs small overshoots of the
// floating-point conversions.
int Round255(double v) { return std::clamp(int(std::lround(v * 255.0)), 0, 255); }

// Entry i colours cell i + 1 of PaletteCells: the centre, six rings of 6 to 36 cells (127 in all),
// a large cell, 15 greys, and two more large cells. Moving an entry recolours a cell and changes
// what PaletteIndexOf returns.
const char* const kPaletteColors[kPaletteCells] = {
    "ffffff",
    "ffccff", "ffcccc", "ffffcc", "ccffcc", "ccffff", "ccccff",
    "cc99ff", "ff99ff", "ff99cc", "ff9999", "ffcc99", "ffff99", "ccff99", "99ff99", "99ffcc", "66ffff", "66ccff", "99ccff",
    "9999ff", "cc66ff", "ff66ff", "ff66cc", "ff6699", "ff6666", "ff9966", "ffcc66", "ffff66", "ccff66", "99ff66", "66ff66",
    "66ff99", "66ffcc", "00ffff", "33ccff", "3399ff", "6699ff",
    "6666ff", "9966ff", "cc33ff", "ff00ff", "ff33cc", "ff3399", "ff0066", "ff5050", "ff6600", "ff9933", "ffcc00", "ffff00",
    "ccff33", "99ff33", "66ff33", "33cc33", "00ff00", "00ff99", "00ffcc", "33cccc", "00ccff", "0099ff", "0066ff", "3366ff",
    "3333cc", "6600ff", "9933ff", "cc00ff", "cc00cc", "cc0099", "cc3399", "cc6699", "cc0066", "cc0000", "ff0000", "ff3300",
    "cc6600", "ff9900", "cc9900", "cccc00", "99cc00", "669900", "009900", "009933", "00cc00", "00cc66", "00cc99", "009999",
    "006699", "0099cc", "0066cc", "0033cc", "0000ff", "3333ff",
    "333399", "666699", "6600cc", "9900ff", "9900cc", "660066", "993399", "990099", "993366", "660033", "990033", "993333",
    "800000", "990000", "993300", "cc3300", "996600", "663300", "996633", "999966", "666633", "333300", "336600", "003300",
    "006600", "339933", "339966", "669999", "006666", "003366", "336699", "3366cc", "003399", "000099", "0000cc", "000066",
    "ffffff",
    "f8f8f8", "eaeaea", "dddddd", "c0c0c0", "b2b2b2", "969696", "808080", "777777", "5f5f5f", "4d4d4d", "333333", "292929",
    "1c1c1c", "111111", "080808",
    "000000",
    "ffffff",
};

// (x, y) is the upper left corner, not the top: the tip lies H above it. Corners run clockwise on
// screen, and Bounds relies on that order. W is half the width and S the length of the upright
// sides.
TDVPaletteCell Hexagon(int x, int y, int w, int h, bool big) {
  TDVPaletteCell c;
  c.Big = big;
  const int W = big ? 2 * w : w, H = big ? 2 * h : h, S = big ? 2 * (w + 1) : w + 1;
  c.Corners = {QPoint(x, y), QPoint(x + W, y - H), QPoint(x + 2 * W, y), QPoint(x + 2 * W, y + S),
               QPoint(x + W, y + S + H), QPoint(x, y + S)};
  return c;
}

} // namespace

TColorValue HsvToColor(double hue, double s, double v) {
  // Any angle is accepted: -60 becomes 300, which at full saturation and value gives magenta.
  hue = std::fmod(hue, 360.0);
  if (hue < 0) hue += 360.0;
  s = std::clamp(s, 0.0, 1.0);
  v = std::clamp(v, 0.0, 1.0);
  if (s <= 0) return RgbToColor(Round255(v), Round255(v), Round255(v));
  const double h = hue / 60.0;
  // Adding 360 to a tiny negative hue can round to exactly 360, hence sector 6; the remainder
  // brings it back to 0.
  const int i = int(std::floor(h)) % 6;
  // f is the position within the sector. Hue 90 at full saturation and value gives sector 1 and f
  // = 0.5, so q = 0.5 and the colour is (128, 255, 0).
  const double f = h - std::floor(h);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (i) {
  case 0: r = v; g = t; b = p; break;
  case 1: r = q; g = v; b = p; break;
  case 2: r = p; g = v; b = t; break;
  case 3: r = p; g = q; b = v; break;
  case 4: r = t; g = p; b = v; break;
  default: r = v; g = p; b = q; break;
  }
  return RgbToColor(Round255(r), Round255(g), Round255(b));
}

void ColorToHsv(TColorValue color, double& hue, double& saturation, double& value) {
  const TColorValue c = ColorToRGB(color);
  const double r = ColorRed(c) / 255.0, g = ColorGreen(c) / 255.0, b = ColorBlue(c) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  value = mx;
  saturation = mx > 0 ? d / mx : 0;
  // Greys have no hue; leaving here also avoids dividing by a zero d.
  if (d <= 0) {
    hue = 0;
    return;
  }
  if (mx == r) hue = 60.0 * std::fmod((g - b) / d, 6.0);
  else if (mx == g) hue = 60.0 * ((b - r) / d + 2);
  else hue = 60.0 * ((r - g) / d + 4);
  // fmod keeps the sign, so reds leaning to blue come out negative: (255, 0, 128) gives about -30
  // and ends near 330.
  if (hue < 0) hue += 360.0;
}

// All three results lie in 0 to 1, the hue as a fraction of a turn and not in degrees as in
// ColorToHsv. HslToColor takes the same scale.
void ColorToHsl(TColorValue color, double& H, double& S, double& L) {
  const TColorValue c = ColorToRGB(color);
  const double R = ColorRed(c) / 255.0, G = ColorGreen(c) / 255.0, B = ColorBlue(c) / 255.0;
  const double mx = std::max({R, G, B}), mn = std::min({R, G, B});
  L = (mx + mn) / 2;
  if (mx == mn) {
    H = S = 0;
    return;
  }
  S = L < 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2 - mx - mn);
  if (R == mx) H = (G - B) / (mx - mn);
  else if (G == mx) H = 2 + (B - R) / (mx - mn);
  else H = 4 + (R - G) / (mx - mn);
  H /= 6;
  if (H < 0) H += 1;
}

TColorValue HslToColor(double h, double s, double l) {
  if (s <= 0) return RgbToColor(Round255(l), Round255(l), Round255(l));
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  // The hue is wrapped by one turn at most, so h itself has to lie in 0 to 1.
  auto channel = [&](double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  return RgbToColor(Round255(channel(h + 1.0 / 3)), Round255(channel(h)), Round255(channel(h - 1.0 / 3)));
}

TDVColorTexts ColorBoxTexts(TColorValue color, int alpha, bool showAlpha) {
  // Tested before ColorToRGB, since this value means no colour and has no channels to show.
  if (color == kNoColor) {
    const QString t = QStringLiteral("transparent");
    return {t, t, t};
  }
  const TColorValue c = ColorToRGB(color);
  double h, s, l;
  ColorToHsl(c, h, s, l);
  // The hue is scaled by 359, the same factor ParseCssHsl divides by. Pure green has h = 1/3,
  // which gives 119.67 and is written as 120.
  const int H = int(std::lround(h * 359)), S = int(std::lround(s * 100)), L = int(std::lround(l * 100));
  const int r = ColorRed(c), g = ColorGreen(c), b = ColorBlue(c);
  TDVColorTexts t;
  t.Html = ColorToHex(c, true, false);
  if (showAlpha && alpha != 255) {
    const QString a = G2(alpha / 255.0);
    t.Rgb = QStringLiteral("rgba(%1,%2,%3,%4)").arg(r).arg(g).arg(b).arg(a);
    t.Hsl = QStringLiteral("hsla(%1,%2%,%3%,%4)").arg(H).arg(S).arg(L).arg(a);
  } else {
    t.Rgb = QStringLiteral("rgb(%1,%2,%3)").arg(r).arg(g).arg(b);
    t.Hsl = QStringLiteral("hsl(%1,%2%,%3%)").arg(H).arg(S).arg(L);
  }
  return t;
}

// The weights add up to 1, so the result stays within 0 to 255: white gives 255, pure green 181.
// Channels are read without ColorToRGB, so c should already be a plain RGB colour.
int ColorBrightness(TColorValue c) {
  return int(std::lround(0.21 * ColorRed(c) + 0.71 * ColorGreen(c) + 0.08 * ColorBlue(c)));
}

QRect TDVPaletteCell::Bounds() const {
  // QRect takes both corner points as inside, hence the -1 on the right and bottom edges.
  return QRect(QPoint(Corners[0].x(), Corners[1].y()), QPoint(Corners[2].x() - 1, Corners[4].y() - 1));
}

const std::vector<TDVPaletteCell>& PaletteCells(int w2, int h2) {
  static std::mutex lock;
  static std::map<std::pair<int, int>, std::vector<TDVPaletteCell>> cache;
  std::lock_guard<std::mutex> guard(lock);
  // A new key gets an empty vector, which marks it as still to be built. The returned reference
  // outlives the lock because map entries do not move on later inserts and a filled one is not
  // changed again.
  auto& cells = cache[{w2, h2}];
  if (!cells.empty()) return cells;
  const int W = w2, H = h2;
  // The honeycomb: a spiral from its centre.
  std::vector<int> directions;  // direction of the step after each cell
  directions.push_back(1);
  // Ring k takes k - 1 steps down-right, k steps in each of five further directions and one step
  // out to the next ring, 6k in all. With the first step from the centre that makes 127 entries,
  // one for each cell of the loop below.
  for (int k = 1; k <= 6; ++k) {
    for (int i = 0; i < k - 1; ++i) directions.push_back(2);
    for (int d : {3, 4, 5, 6, 1})
      for (int i = 0; i < k; ++i) directions.push_back(d);
    // The step from the ring's last cell to the first cell of the next ring.
    directions.push_back(1);
  }
  // Six cells to the left of this centre the honeycomb starts at x = W, in line with the large
  // cell below it.
  int x = 13 * W, y = 26 * H;
  for (int i = 0; i < 127; ++i) {
    cells.push_back(Hexagon(x, y, W, H, false));
    switch (directions[size_t(i)]) {
    case 1: x += 2 * W; break;
    case 2: x += W; y += W + H + 2; break;
    case 3: x -= W; y += W + H + 2; break;
    case 4: x -= 2 * W; break;
    case 5: x -= W; y -= W + H + 2; break;
    default: x += W; y -= W + H + 2; break;
    }
  }
  cells.push_back(Hexagon(W, 57 * H, W, H, true));
  x = 6 * W;
  y = 57 * H;
  // The greys zigzag between two interlocking rows, eight cells above and seven below.
  for (int i = 0; i < 15; ++i) {
    cells.push_back(Hexagon(x, y, W, H, false));
    if (i % 2 == 0) {
      x += W;
      y += W + H + 2;
    } else {
      x += W;
      y -= W + H + 2;
    }
  }
  cells.push_back(Hexagon(23 * W, 57 * H, W, H, true));
  cells.push_back(Hexagon(W, 3 * H, W, H, true));
  // Colours go in by position, so this has to follow all the pushes. The automatic cell takes
  // kAutomaticColor instead of its table entry.
  for (int i = 0; i < kPaletteCells; ++i)
    cells[size_t(i)].Color = i == kAutoCell - 1 ? kAutomaticColor : HexToColor(QString::fromLatin1(kPaletteColors[i]));
  return cells;
}

// Tests bounding boxes, not hexagon outlines. Boxes of neighbouring rows overlap by h2 - 1 pixels,
// and there the cell with the lower number wins.
int PaletteCellAt(const std::vector<TDVPaletteCell>& cells, const QPoint& p, bool showAutomatic) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (int(i) + 1 == kAutoCell && !showAutomatic) continue;
    if (cells[i].Bounds().contains(p)) return int(i) + 1;
  }
  return -1;
}

int PaletteIndexOf(TColorValue color) {
  if (color == kAutomaticColor) return kAutoCell;
  // Stopping before the automatic cell keeps its table entry from matching. A colour listed twice,
  // such as white, gives its first cell.
  for (int i = 0; i < kAutoCell - 1; ++i)
    if (HexToColor(QString::fromLatin1(kPaletteColors[i])) == color) return i + 1;
  return -1;
}

QStringList RecentColorsAfter(const QStringList& recent, const QString& text) {
  const QString chosen = text.trimmed();
  QStringList out{chosen};
  for (const QString& c : recent) {
    // The chosen text counts towards the ten. Choosing "b" from "a", "b", "c" gives "b", "a", "c";
    // the comparison is case-sensitive, so "#FF0000" and "#ff0000" both stay.
    if (out.size() >= 10) break;
    if (c != chosen && !c.isEmpty()) out.append(c);
  }
  return out;
}
