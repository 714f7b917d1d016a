/*
 * Writes a direction and its stops as background-image text and takes stored text apart again,
 * leaving the CSS parsing itself to ParseCssGradient. ReadThemeGradient calls
 * ThemeGradientDirection only once the first part has proved not to be a colour. The preset
 * functions work on a plainer comma-separated form and share HexStopColor. The functions keep no
 * state between calls.
 */
#include "uzvThemeGradients.h"

#include <QtCore/QFile>

#include "sDVHTMLUtils.h"
#include "uzvColorFilters.h"

namespace {

// TColorValue holds red in its lowest byte, QRgb in its third, so the bytes are swapped: 0x0080FF
// becomes qRgb(255, 128, 0). qRgb sets alpha to 255, which keeps a real black apart from the 0
// returned for an unreadable colour.
QRgb HexStopColor(const QString& hex) {
  const TColorValue c = HexToColor(hex);
  if (c == kNoColor) return 0;
  return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A stop as the gradient reader leaves it: its colour read and something there at all.
bool HasStop(const TCssGradient& g, int k) { return g.Colors[k] != kCssNoColor || !g.Positions[k].isEmpty(); }

} // namespace

QString ThemeGradientValue(TZvGradientDirection direction, const QStringList& stops) {
  const QString joined = stops.join(u',');
  switch (direction) {
  case TZvGradientDirection::Radial: return QStringLiteral("radial-gradient(") + joined + u')';
  case TZvGradientDirection::Vertical: return QStringLiteral("linear-gradient(to bottom,") + joined + u')';
  case TZvGradientDirection::DiagonalDown: return QStringLiteral("linear-gradient(135deg,") + joined + u')';
  case TZvGradientDirection::DiagonalUp: return QStringLiteral("linear-gradient(45deg,") + joined + u')';
  case TZvGradientDirection::Horizontal: break;
  }
  return QStringLiteral("linear-gradient(to right,") + joined + u')';
}

TZvGradientDirection ThemeGradientDirection(const QString& firstPart) {
  // Runs of blanks and letter case are evened out first, so "To   Right" compares equal to "to
  // right".
  const QString d = firstPart.simplified().toLower();
  // The older keyword names the side where the gradient starts, the current one the side it runs
  // to, so "left" and "to right" mean the same.
  if (d == QLatin1String("to right") || d == QLatin1String("left")) return TZvGradientDirection::Horizontal;
  if (d == QLatin1String("to bottom") || d == QLatin1String("top")) return TZvGradientDirection::Vertical;
  if (d == QLatin1String("135deg") || d == QLatin1String("-45deg") || d == QLatin1String("to bottom right"))
    return TZvGradientDirection::DiagonalDown;
  if (d == QLatin1String("45deg") || d == QLatin1String("to top right")) return TZvGradientDirection::DiagonalUp;
  return TZvGradientDirection::Radial;
}

bool ReadThemeGradient(const QString& text, TZvGradientDirection& direction, TCssGradient& stops) {
  TCssGradient g;
  if (!ParseCssGradient(text.trimmed(), g)) return false;
  // Without a direction the reader takes the first stop for it: a colour then starts it.
  TCssColor first = kCssNoColor;
  const QString head = g.FirstPart.trimmed();
  const qsizetype blank = head.indexOf(u' ');
  // The text up to the first blank is tried as a colour. For "rgb(1,2,3) 10%" that is
  // "rgb(1,2,3)", and "10%" becomes the position.
  if (ParseCssColorFunction(blank >= 0 ? head.left(blank) : head, first)) {
    direction = TZvGradientDirection::Radial;
    stops = TCssGradient();
    stops.Colors[0] = first;
    stops.Positions[0] = blank >= 0 ? head.mid(blank + 1).trimmed() : QString();
    // The first part takes slot 0, so the parsed stops move up by one: 0 to 2 go to 1 to 3.
    for (int k = 1; k < 4; ++k) {
      stops.Colors[k] = g.Colors[k - 1];
      stops.Positions[k] = g.Positions[k - 1];
    }
  } else {
    direction = ThemeGradientDirection(head);
    stops = g;
  }
  int count = 0;
  for (int k = 0; k < 4; ++k)
    if (HasStop(stops, k)) ++count;
  // By now direction and stops are already overwritten, even when the result is false; only a
  // failed parse leaves them untouched.
  return count >= 2;
}

std::vector<TZvGradientPresetStop> GradientPresetStops(const QString& value) {
  std::vector<TZvGradientPresetStop> stops;
  for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) {
    if (stops.size() == 4) break;
    TZvGradientPresetStop stop;
    const qsizetype blank = part.indexOf(u' ');
    if (blank > 0) {
      stop.Color = HexStopColor(part.left(blank));
      stop.Position = part.mid(blank + 1).trimmed();
    }
    // Added even when nothing was read from the part, so the stops after it keep their place.
    stops.push_back(stop);
  }
  return stops;
}

std::vector<QRgb> ShiftedGradientPresetColors(const QString& value, int hue, int saturation, int lightness) {
  std::vector<QRgb> colors;
  qsizetype from = 0;
  while (colors.size() < 4) {
    // Colours are found by their "#" and not by splitting. In "#f00 0%,#00f 100%" the first runs
    // from 0 to the blank at 4, the search resumes there and finds the next "#" at 8.
    const qsizetype at = value.indexOf(u'#', from);
    if (at < 0) break;
    // The colour runs to the blank before its position (or the next stop).
    qsizetype end = at + 1;
    while (end < value.size() && value.at(end) != u' ' && value.at(end) != u',') ++end;
    colors.push_back(ShiftColorHSL(HexStopColor(value.mid(at, end - at)), hue, saturation, lightness));
    from = end;
  }
  return colors;
}

QStringList ReadGradientPresets(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList items;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    // Trimming also removes the carriage return that a Windows line end leaves after the split.
    const QString item = line.trimmed();
    if (!item.isEmpty()) items.append(item);
  }
  return items;
}
