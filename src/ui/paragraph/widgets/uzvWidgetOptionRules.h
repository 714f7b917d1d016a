// The rules of the widget options of the paragraph editor that need no window: the names,
// colours and text colour of the price-plan templates read from their file names, the pin
// colours of the note style sheet, the captions of the timeline style sheets, the date order
// of timeline events and the fixed entries of the card and rating lists.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TXMLTag;

// A price-plan template file "pbx-" + name + "_" + six hex digits [+ "(…)"] + ".css".
struct TZvPlanTemplate {
  QString Name;        // between "pbx-" and the first "_"; empty without "_"
  QString Colour;      // the hex digits, without "#"
  bool DarkText = true; // false when the name has a part in parentheses (light text)
};
TZvPlanTemplate PlanTemplateFromFile(const QString& fileName);

// The default pin colour and the colours the note style sheet marks for its pins: the text
// between "/*c" N "start*/background-color:" and ";/*c" N "end*/" for N = 1, 2, … up to the
// first N without one.
QStringList PostItPinColours(const QString& css);
inline const QString kDefaultPinColour = QStringLiteral("#a9a9a9");

// The caption of a timeline style sheet: the file name without its first ".css", "tl-line_",
// "tl-inverted_" and "tl-panel_", its first letter in upper case.
QString TimelineStyleCaption(const QString& fileName);

// Sorts timeline events by their date (stable: events of one date keep their order); events
// without a date come after the dated ones, in the order they had.
void SortTimelineEvents(QList<TXMLTag*>& events, bool descending);

// The fixed entries of the card and rating lists.
QStringList VCardWidths();
QStringList RatingPictureWidths();
