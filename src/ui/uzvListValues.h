// Lists whose entries are written as a caption, "=" and a value: the caption is shown, the
// value stored. The pure routines work on the entries' texts; the widget routines read and
// select combo boxes and list widgets whose pair items keep the caption as their text and
// the value as their data (a delegate draws the caption), plain items their text alone.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

// The value of an entry: the text after its last "=", the whole entry when it has none.
QString ListEntryValue(const QString& entry);
// The caption of an entry: the text before its first "=", the whole entry when it has none.
QString ListEntryCaption(const QString& entry);
// The value a list gives for its entry at index: empty without a selection (index < 0 or
// past the end); the entry's value in a pair list, the whole entry in a plain list.
QString ListSelectedValue(const QStringList& entries, int index, bool pairList);
// The entry to select for value: in a pair list the first entry ending with "=" + value,
// else (no such entry, or a plain list) the first entry equal to value; -1 when none is.
int FindListEntry(const QStringList& entries, const QString& value, bool pairList);

// The value of the selected item of a combo box or list widget: a pair item gives its value,
// a plain item its text; nothing selected, or another kind of control, gives an empty text.
QString GetListValue(const QWidget* list);
// Selects the first pair item whose value is text, else the first item whose text is text;
// no match leaves the list without a selection.
void SelectListValue(QWidget* list, const QString& text);
