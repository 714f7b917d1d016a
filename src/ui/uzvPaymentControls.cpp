/*
 * Turns the text fields of a payment description into the contents of labels, combo boxes, radio
 * buttons and list boxes. Choice lists are cut at "|" and each choice at its first "^"; the radio
 * pair keeps the part behind the "^" in a button property, and topic entries keep their uid as
 * item data, so the matching getters read the stored value and not the caption.
 */
#include "uzvPaymentControls.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvPayment.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const char* const kStoredValue = "zvStoredValue";

// "Test^1" has its caret at 4 and gives "Test"; without a caret the whole choice is the label.
QString ChoiceLabel(const QString& choice) {
  const qsizetype caret = choice.indexOf(u'^');
  return caret < 0 ? choice : choice.left(caret);
}

} // namespace

// The replacements run one after the other over the whole text: "[[shop|Open]]" becomes
// "<a:shop|Open]]", then "<a:shop>Open]]", then "<a:shop>Open</a>".
QString PaymentMarkupToHtml(const QString& text) {
  QString html = text;
  html.replace(QStringLiteral("[["), QStringLiteral("<a:"));
  html.replace(QStringLiteral("|"), QStringLiteral(">"));
  html.replace(QStringLiteral("]]"), QStringLiteral("</a>"));
  html.replace(QStringLiteral("[bold]"), QStringLiteral("<b>"));
  html.replace(QStringLiteral("[/bold]"), QStringLiteral("</b>"));
  html.replace(QStringLiteral("{CRLF}"), QStringLiteral("<br>"));
  return html;
}

void FillComboFromFieldList(QComboBox* combo, const QString& list, const QString& value) {
  combo->clear();
  // Splitting an empty text still gives one empty part, which would add a blank entry.
  if (list.isEmpty()) return;
  for (const QString& choice : list.split(u'|')) combo->addItem(ChoiceLabel(choice));
  // The value is compared with the visible labels, case included, as the part behind "^" is not
  // kept in the combo.
  const int found = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
  combo->setCurrentIndex(found < 0 ? 0 : found);
}

void SetRadioPairFromFieldList(QRadioButton* first, QRadioButton* second, const QString& list,
                               const QString& value) {
  const QStringList choices = list.split(u'|');
  if (choices.size() != 2) return;
  QRadioButton* buttons[] = {first, second};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* button = buttons[i];
    const QString& choice = choices[i];
    button->setToolTip(QString());
    button->setText(choice);
    button->setProperty(kStoredValue, QString::number(i));
    const qsizetype caret = choice.indexOf(u'^');
    if (caret >= 0) {
      button->setText(choice.left(caret));
      const QString stored = choice.mid(caret + 1);
      button->setProperty(kStoredValue, stored);
      // For "Test^1|Live^0" and the value "0", the first button stores "1" and does not match, the
      // second stores "0" and is checked.
      button->setChecked(stored == value);
    }
  }
}

QString RadioStoredValue(const QRadioButton* button) { return button->property(kStoredValue).toString(); }

void FillTopicCombo(QComboBox* combo, const QString& uid, bool withEmpty) {
  combo->clear();
  if (withEmpty) combo->addItem(ZvTr("<not defined yet>"));
  int selected = 0;
  if (const TZvSite* site = AppServices().CurrentSite(); site && site->TopicList())
    for (TZvTopic* topic : *site->TopicList()) {
      const QString type = topic->GetType();
      if (type == QLatin1String("external") || type == QLatin1String("megamenu")) continue;
      QString caption = topic->GetTopicName();
      const QString plainTitle = topic->GetTopicTextTitle();
      if (!plainTitle.isEmpty() && topic->GetTopicTitle().toLower() != caption.toLower())
        caption += QStringLiteral(" (") + plainTitle + u')';
      const QString topicUid = topic->GetTopicUID();
      // The count before the item is added is the row it is about to get. An empty uid matches no
      // topic and leaves the first entry selected.
      if (topicUid == uid && !uid.isEmpty()) selected = combo->count();
      combo->addItem(caption, topicUid);
    }
  combo->setCurrentIndex(combo->count() > 0 ? selected : -1);
}

QString GetSelectedTopicUID(const QComboBox* combo) {
  // The entries carry their topic's uid; the leading empty entry carries none.
  if (combo->currentIndex() < 0) return QString();
  return combo->currentData().toString();
}

// Separators become line breaks first, so the text is also cut at line breaks of its own. One
// empty part at the end is dropped: "a;b;" with ";" gives "a" and "b", and an empty text gives no
// entries.
void FillListFromText(QListWidget* list, const QString& text, const QString& separator) {
  QString lines = text;
  if (!separator.isEmpty()) lines.replace(separator, QStringLiteral("\r\n"));
  list->clear();
  QStringList parts = lines.split(QStringLiteral("\r\n"));
  if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
  list->addItems(parts);
}

// Adds no entries, so the list must be filled before the call, as FillListFromText does.
void FillPaymentFieldList(QListWidget* list, const TZvPayment& payment, const QString& fieldName) {
  const QString separator = payment.GetFieldInfo(fieldName, PAYMENT_FIELD_MULTISELSEP);
  list->setSelectionMode(separator.isEmpty() ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::MultiSelection);
  const QString value = payment.GetFieldInfo(fieldName, PAYMENT_FIELD_VALUE);
  const QStringList values = separator.isEmpty() ? QStringList{value} : value.split(separator);
  for (const QString& v : values) {
    // An empty value would match every entry.
    if (v.isEmpty()) continue;
    // Comparing the ends lets an entry carry other text before its value; it also means that "5"
    // selects "15" as well as "5".
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().endsWith(v)) list->item(i)->setSelected(true);
  }
}
