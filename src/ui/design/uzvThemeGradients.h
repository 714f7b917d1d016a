// The gradients of the Background page as values: the background-image text written from
// the four stops and the direction, the direction read back from stored values (the current
// syntax and the older one), and the presets of "gradients.txt" with their colour shift.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QRgb>

#include <vector>

#include "sDVCSS.h"

// The items of the direction list.
enum class TZvGradientDirection { Horizontal, Vertical, DiagonalDown, DiagonalUp, Radial };
inline constexpr int GradientDirectionCount = 5;

// The background-image value of stops ("colour position" texts, at least two): a linear
// gradient "to right", "to bottom", "135deg" or "45deg", or a radial one without direction.
// The stops are joined by "," without blanks.
QString ThemeGradientValue(TZvGradientDirection direction, const QStringList& stops);
// The direction item of a stored direction text: "to right" and the older "left" give
// Horizontal, "to bottom" and "top" Vertical, "135deg", "to bottom right" and the older
// "-45deg" DiagonalDown, "45deg" and "to top right" DiagonalUp, anything else Radial.
TZvGradientDirection ThemeGradientDirection(const QString& firstPart);
// Reads a stored linear-gradient() or radial-gradient() into its direction item and up to
// four stops. A radial gradient written without direction keeps its first stop. False when
// the text is no gradient or has fewer than two stops.
bool ReadThemeGradient(const QString& text, TZvGradientDirection& direction, TCssGradient& stops);

// One stop of a preset: its colour (alpha 0 when the stop has no readable colour) and its
// position (empty when the stop has none).
struct TZvGradientPresetStop {
  QRgb Color = 0;
  QString Position;
};
// The stops of a preset value: split at "," (empty parts dropped), at most four; each part a
// colour written "#" with three or six hexadecimal digits, a blank and a position.
std::vector<TZvGradientPresetStop> GradientPresetStops(const QString& value);
// The colours of a preset value shifted in hue (a 0..255 turn), saturation and lightness
// (percent): the colour of each stop, at most four, in order (an unreadable one stays transparent).
std::vector<QRgb> ShiftedGradientPresetColors(const QString& value, int hue, int saturation, int lightness);
// The preset lines of a file ("caption=value", one per line, empty lines dropped); empty
// when the file cannot be read.
QStringList ReadGradientPresets(const QString& fileName);
