// Small text routines of the generated style sheets: numbers, translucent colours, lenient
// whole numbers and the mirroring of sides for right-to-left sheets.
#pragma once

#include <QtCore/QString>

// A number as the style sheets write it: up to 15 significant digits, no trailing zeros,
// "." as decimal point.
QString CssNumber(double value);

// The colour with an alpha of alpha/255. A six-digit "#rrggbb" gets the two hexadecimal
// digits appended ("#a5a5a5" + "20"); any other colour the browser reads (three digits,
// names, rgb()) is written as rgba(), since a suffix would make it invalid. A colour that
// cannot be read is returned unchanged.
QString CssColorWithAlpha(const QString& color, int alpha);

// The whole number at the start of the text ("1024", "1024px", " 150%"); def (and a log line
// naming what) when the text starts with no digit.
int CssLenientInt(const QString& text, int def, const QString& what);

// Replaces "from" by "to" (and, with exchange, "to" by "from" in the same pass) everywhere
// except inside url(...), whose file names stay as they are.
QString CssMirror(const QString& css, const QString& from, const QString& to, bool exchange);
// Every "left" becomes "right" and every "right" becomes "left".
inline QString CssSwapSides(const QString& css) {
  return CssMirror(css, QStringLiteral("left"), QStringLiteral("right"), true);
}
