// The rules of the chart, table and form options of the paragraph editor that need no
// widget: the stored names of the chart types, the sizes typed with "px", which chart
// switches a type shows, the width words of form fields, the flags the form field editor
// is opened with, and the consent (GDPR) status of a form: what its dialog says and
// preselects, and what the chosen action writes.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "sDVXML.h"

// ---- chart ----

// The stored chart types by entry of the type list ("line" to "doughnut").
const QStringList& ChartTypeNames();
// The entry shown for a stored type: an unknown type shows "Line" (0).
int ChartTypeEntry(const QString& stored);
// The stored name of an entry: "line" for 0 and for no entry.
QString ChartTypeName(int entry);
// A typed size ("350px", " 350 "): the number without its first "px" (any case) when it is
// an integer, else def.
QString ChartSizeValue(const QString& typed, const QString& def);

// The chart switches a type shows; the others are hidden.
struct TZvChartSwitches {
  bool ScaleZero = false, CurveLine = false, FillColor = false, Dot = false;
};
TZvChartSwitches ChartSwitchesShown(int entry);

// ---- form ----

// The width word of a width menu item (0 "mini" to 4 "xlarge"; any other "xxlarge").
QString FormWidthWord(int item);
// Whether the width menu sets a field of the type (missing type: "input").
bool FormFieldTakesWidth(const QString& type);
// Writes the width word to every field of the form that takes one; the number written.
int SetFormFieldWidths(TXMLTag* form, const QString& word);
// The upload flag of a new field: 2 when a "file" field exists, else 1.
int FormUploadFlag(const TXMLTags& fields);
// Whether a field is a date input (validator type beginning with "date").
bool IsFormDateField(const TXMLTag* field);
bool FormHasDateField(const TXMLTags& fields);
// The removal question of a field, from the translated pattern and its label: an empty
// label leaves no empty quotes.
QString FormFieldRemoveQuestion(const QString& label);

// ---- consent status ----

enum class TZvConsentChoice { None, Complies, NotCompliant, AddField };

// What the consent dialog shows for a form: its status text and the choice checked.
struct TZvConsentView {
  QString StatusText;
  TZvConsentChoice Preselected = TZvConsentChoice::None;
};
TZvConsentView ConsentDialogView(bool hasConsentField, const QString& status);

// What a confirmed choice does: a new status (empty: unchanged), a consent field appended,
// and whether the form counts as changed.
struct TZvConsentAction {
  QString NewStatus;
  bool AddField = false;
  bool Changed = true;
};
TZvConsentAction ConsentDecision(TZvConsentChoice choice, bool hasConsentField, const QString& status);
