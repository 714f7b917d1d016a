// The colour routines of the date badge CSS.
#pragma once

#include <QtCore/QString>

// "rgb(r,g,b)" of a colour text; a text that is no colour ("transparent" too) gives white.
QString HexToRgbText(const QString& color);
// The three components of an rgb() text times p/100, rounded, not clamped.
QString ScaleRgbText(const QString& rgb, int p);
// A top-to-bottom gradient from X to X scaled by p (down) or the other way, ending in CR LF.
QString VerticalGradient(const QString& rgb, int p, bool down);
