// The drawing of the form-field list's rows: a required field in bold, and a file field in
// red while the site's form-to-mail service, which such fields need, is not used for topics.
#pragma once

#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class TXMLTag;

struct TZvFormFieldLook {
  bool Bold = false;
  bool Red = false;
};
TZvFormFieldLook FormFieldLook(const TXMLTag* field, bool formServiceUsed);

class TZvFormFieldDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  // formServiceUsed: whether the site uses its form-to-mail service for topics, asked per row.
  TZvFormFieldDelegate(QObject* parent, std::function<bool()> formServiceUsed);

  // The row's look applied to the option (public for the list's tests).
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
  std::function<bool()> FFormServiceUsed;
};
