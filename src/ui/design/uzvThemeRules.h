// The rules every property page of the theme editor follows: how a control's content becomes
// a CSS value, how a list control gives and takes its value, and how a preset is split.
// An empty value means "unset": writing it deletes the property.
#pragma once

#include <QtCore/QScopedValueRollback>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "sDVCSS.h"
#include "uzvListValues.h"

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QWidget;
class TDVColorBox;

// A length typed into an edit. A number with a CSS unit keeps its unit ("1.5em", "2rem",
// "12pt", "50 %" gives "50%"); a bare number, or a number followed by something that is no
// unit, is read as pixels ("12" gives "12px"); zero gives "0". An empty text, "auto" (in any
// letter case) or a text without a number gives defaultText.
QString ThemeLengthValue(const QString& text, const QString& defaultText = QString());
// The four side edits of a group as one value: each side a length with the unset marker
// "*", then the compact shorthand with unset sides written 0 ("1", "", "1", "" gives
// "1px 0"); empty when all four are unset.
QString ThemeFourSidesValue(const QString& top, const QString& right, const QString& bottom, const QString& left);
// A duration: "300ms" stays, "2" gives "2s", letter case of the unit is ignored; an empty or
// unreadable text and zero give "0s".
QString ThemeDurationValue(const QString& text);
// A text as a CSS string: in double quotes, with "\" and double quotes escaped and line
// breaks written as "\A " ("" for an empty text).
QString ThemeStringValue(const QString& text);
// The colour of a colour box as written into css.ini: its hsl() text, hsla() when the box
// shows alpha and the alpha is below 255; empty (unset) for the automatic choice.
QString ThemeColorValue(const TDVColorBox* box);
// True when the box shows its automatic entry (no colour of its own).
bool IsAutomaticColor(const TDVColorBox* box);
// Shows a stored colour text in a colour box: an rgb()/rgba()/hsl()/hsla() text with its
// alpha, a "#rrggbb" or "#rgb" text; anything else (empty, "auto", "transparent", unreadable)
// selects the automatic entry.
void ShowThemeColor(TDVColorBox* box, const QString& text);

// Reads the part at index (counted from 0, parts split at blanks) of a stored value as an
// rgb()/hsl() colour. The theme's readers answer opaque white and "no colour" alike; this
// tells them apart.
bool ThemeColorPart(const QString& value, int index, TCssColor& color);

// The parts of the selected preset of a preset list (item 0 is its placeholder): the value
// split at blanks, several blanks counting as one, into count parts, the last part keeping
// whatever follows it. Empty when nothing or the placeholder is selected, or when the value
// has fewer than count parts: the group is then cleared and written as unset.
QStringList ThemePresetParts(const QWidget* presetList, int count);

// Empties a preset's group (the style list, when given, to its first item, the colour box to
// the automatic choice), then puts the parts of the chosen preset into it: the edits in
// order, the style by its value, the colour with its alpha when it parses.
void FillThemePresetGroup(const QComboBox* preset, std::initializer_list<QLineEdit*> edits, QComboBox* style,
                          TDVColorBox* color);

// Fills controls with the guard set (their change handlers then write nothing), clears the
// guard also when the filling throws, and only then runs the group's writer once.
template <class Fill, class Write>
void FillThenWrite(bool& updating, Fill&& fill, Write&& write) {
  {
    QScopedValueRollback<bool> guard(updating, true);
    fill();
  }
  write();
}
