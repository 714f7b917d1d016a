// Small readers and escapers the card, timeline and price-plan objects share.
#pragma once

#include <QtCore/QString>

// Names and texts of objects: "<" and ">" as references, every CR LF as "<br>"; "&" and
// quotes pass unchanged.
QString EscapeObjectText(QString text);

// A stored width as whole pixels: lower case, trimmed, the first "px" removed; the default
// when that is no whole number ("300PX " gives 300, "wide" the default).
int ObjectPixelWidth(const QString& stored, int defaultWidth);
