// The rules of the add-paragraph wizard that need no window: the animation address check,
// the video service of an address, the map boxes' numbers and messages, and the HTML of a text
// paragraph.
#pragma once

#include <QtCore/QString>

// An address that begins with "https://" and ends with ".json" or ".lottie" (letter case as
// written).
bool IsLottieAnimationAddress(const QString& address);
// True when the address holds the Vimeo domain followed by "/" after its first character.
bool IsVimeoAddress(const QString& address);

// What a map box keeps of a pasted "latitude,longitude" pair: the part before the first ","
// for the latitude box, the part after it for the longitude box; the text itself without ",".
QString MapBoxPart(const QString& text, bool latitude);
// A number with "." as decimal point (an optional leading "-", digits, at most one ".").
bool IsPlainNumber(const QString& text);
// "<b>" + "%s is not valid" + "</b><br>" + "The number must be between %d and %d.", translated.
QString MapNumberMessage(const QString& what, int low, int high);

// The HTML of a text paragraph: the text's lines in a paragraph, line breaks as "<br>", and
// with a link a placeholder button of the given classes ("btn btn-primary") at its end.
QString TextParagraphHtml(const QString& text, bool withLink, const QString& linkClasses);

// The limits of a new table: those of the table dialog.
constexpr int kZvNewTableMaxCols = 20;
constexpr int kZvNewTableMaxRows = 1000;
