// Single CSS values as texts, in the compact forms the design editor and the theme write:
// url() values, four-side shorthands, lengths, durations, rgb()/hsl() colours and
// gradients with up to four stops. Not a general CSS parser; bad input never throws.
#pragma once

#include <QtCore/QString>

#include <cstdint>

// Colours read here are 0xAARRGGBB (alpha in the highest byte, blue in the lowest).
using TCssColor = uint32_t;
constexpr TCssColor kCssNoColor = 0xFFFFFFFFu; // what the gradient reader leaves unread

QString CssUrlValue(const QString& pathOrUrl);
// A stored value inside a declaration of a style sheet or style element: every character
// that could end the value, its declaration, its rule or the style element ("<", ">", "{",
// "}", ";", quotes, backslash, control characters) becomes a CSS escape; ordinary values
// (lengths, colours, calc()) come out unchanged.
QString CssEscapeValue(const QString& value);
QString CssFourSides(const QString& top, const QString& right, const QString& bottom,
                     const QString& left, bool compress, const QString& unsetMarker);
QString CssLengthValue(const QString& text, const QString& defaultText, bool numberOnly);
QString CssDurationValue(const QString& text, const QString& defaultText, bool numberOnly);

// True and the colour when the text holds a readable rgb()/rgba() (hsl()/hsla()); a text
// without such a function or with a component that has no digits gives false and leaves
// `color` unchanged.
bool ParseCssRgb(const QString& text, TCssColor& color);
bool ParseCssHsl(const QString& text, TCssColor& color);
bool ParseCssColorFunction(const QString& text, TCssColor& color);

struct TCssGradient {
  QString FirstPart;           // "to right", "circle", "45deg", ...
  TCssColor Colors[4] = {kCssNoColor, kCssNoColor, kCssNoColor, kCssNoColor};
  QString Positions[4];        // "0%", "100%", ...
};

// True when the text holds a linear-gradient() or radial-gradient(); the stops that can be
// read fill `gradient` (which is cleared first).
bool ParseCssGradient(const QString& text, TCssGradient& gradient);
