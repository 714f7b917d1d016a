// The customer form of the checkout ("zvsc.custform"): the built-in customer fields, the
// merchant's own fields, the waiver of the withdrawal right, the form's texts and switches
// and the order form's block lists, written from its template for the language being
// generated.
#pragma once

#include <QtCore/QString>

class TZvSite;

// One field row: [ "name", "label", "caption", TYPE, standard, mandatory, confirm, 'validator',
// "message", size, "default", "hint", hidden ]. Every text in a string literal is escaped;
// the names of one form are kept to make custom names unique.
class TZvCustomerForm {
public:
  explicit TZvCustomerForm(TZvSite& site) : FSite(site) {}

  QString MakeFormFieldRow(const QString& name, QString label, QString caption, QString type, const QString& hint,
                           bool standard, bool mandatory, bool confirm, QString validator, QString size,
                           QString defaultValue, QString message, bool hidden);
  // The rows of the merchant's fields, joined by "," and CR LF.
  QString GetCustomFormFieldRows();
  // The unique name of a custom field from its label: "Your size ((size))" gives the name
  // "size" and the label "Your size"; otherwise an identifier of the label ("field" when
  // nothing is left, "_" before a leading digit), numbered from 2 when already used.
  QString MakeCustomFieldName(QString& label);
  // The whole field list, rows joined by "," and CR LF.
  QString FieldList();

private:
  QString SiteText(const QString& msgId) const;
  TZvSite& FSite;
  QString FUsedNames;
};

// A multi-line block list as one line "|entry|entry|"; empty for a blank text.
QString MakeBlockListText(const QString& text);

// Writes "zvsc.custform" of the language being generated.
void SaveCustomerFormData(TZvSite& site);
