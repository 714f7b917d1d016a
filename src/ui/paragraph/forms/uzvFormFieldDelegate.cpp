/*
 * Decides from a form field's tag how its row looks, and applies that look to the style option
 * whenever the view prepares a row.
 */
#include "uzvFormFieldDelegate.h"

#include "sDVXML.h"
#include "uzvValueLists.h"

TZvFormFieldLook FormFieldLook(const TXMLTag* field, bool formServiceUsed) {
  TZvFormFieldLook look;
  if (!field) return look;
  look.Bold = field->ReadBool(QStringLiteral("required"), false);
  look.Red = !formServiceUsed && field->ReadString(QStringLiteral("type")) == QLatin1String("file");
  return look;
}

TZvFormFieldDelegate::TZvFormFieldDelegate(QObject* parent, std::function<bool()> formServiceUsed)
    : QStyledItemDelegate(parent), FFormServiceUsed(std::move(formServiceUsed)) {}

void TZvFormFieldDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const auto* field =
      static_cast<const TXMLTag*>(index.data(TZvValueListModel::EntryRole).value<void*>());
  // Without a callback the service counts as unused, so file fields show red.
  const TZvFormFieldLook look = FormFieldLook(field, FFormServiceUsed && FFormServiceUsed());
  option->font.setBold(look.Bold);
  if (look.Red) {
    option->palette.setColor(QPalette::Text, Qt::red);
    // A selected row draws its text in HighlightedText, so that role needs red too.
    option->palette.setColor(QPalette::HighlightedText, Qt::red);
  }
}
