// Filling the controls of the shop's payments page and add-payment dialog from a payment
// description: presentation markup for the rich-text label, list fields for combo boxes,
// radio pairs and list boxes, and the topic pickers of return-page fields. Nothing here
// writes into the description; the page's change handlers do.
#pragma once

#include <QtCore/QString>

class QComboBox;
class QListWidget;
class QRadioButton;
class TZvPayment;

// "[[target|text]]" links, "[bold]...[/bold]" and "{CRLF}" as the label markup
// ("<a:target>text</a>", "<b>", "<br>"). Every "|" becomes ">".
QString PaymentMarkupToHtml(const QString& text);

// The labels of the choices ("label^value" or a plain text, separated by "|"); selects the
// entry equal to the current value, else the first.
void FillComboFromFieldList(QComboBox* combo, const QString& list, const QString& value);

// Captions of a two-choice list ("Test^1|Live^0") on the two buttons, each keeping its stored
// value (RadioStoredValue); a button whose stored value equals the current value is checked.
// A choice without "^" keeps the stored value "0" (first) or "1" (second) and leaves the
// checked state alone. A list of any other length changes nothing.
void SetRadioPairFromFieldList(QRadioButton* first, QRadioButton* second, const QString& list,
                               const QString& value);
QString RadioStoredValue(const QRadioButton* button);

// The topics of the current site that have a page (not external links or mega menus), in
// topic-list order, as "name (plain title)" when the title says more than the name; with
// withEmpty a leading "<not defined yet>" entry. Selects the topic of the uid, else the first
// entry.
void FillTopicCombo(QComboBox* combo, const QString& uid, bool withEmpty);
// The uid of the selected topic; empty for the leading empty entry or no selection.
QString GetSelectedTopicUID(const QComboBox* combo);

// One entry per part of the text cut at every separator.
void FillListFromText(QListWidget* list, const QString& text, const QString& separator);

// Selects the entries ending in the field's values (its value cut at its multi-select
// separator); the list is multi-select exactly when the field has a separator.
void FillPaymentFieldList(QListWidget* list, const TZvPayment& payment, const QString& fieldName);
