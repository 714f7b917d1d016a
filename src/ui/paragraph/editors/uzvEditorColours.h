// The colour boxes of the object editors' pages: made with their hint, shown from a stored
// colour and read back as the text a key stores.
#pragma once

#include <QtCore/QString>

class QWidget;
class TDVColorBox;

// A named colour box whose tool tip and accessible name are the hint; automatic adds Auto to
// its choices, alpha the opacity.
TDVColorBox* EditorColourBox(QWidget* parent, const char* name, const char* hint, bool automatic = false,
                             bool alpha = false);
// A colour stored as "#rrggbb" or a CSS text; an empty value shows Auto where the box has it.
void ShowStoredColour(TDVColorBox* box, const QString& stored);
// The box's colour as "#rrggbb", or empty on Auto.
QString ColourHtmlOrEmpty(const TDVColorBox* box);
// The box's colour as a CSS hsl() or hsla() text, or empty on Auto.
QString ColourHslOrEmpty(const TDVColorBox* box);

class TXMLTag;
// The colour of a list entry ("color"), as a colour box's "#RRGGBB" or empty for Auto: an entry
// without one gives Auto, and Auto removes it.
QString EntryColour(const TXMLTag* entry);
void WriteEntryColour(TXMLTag* entry, const QString& colour);
