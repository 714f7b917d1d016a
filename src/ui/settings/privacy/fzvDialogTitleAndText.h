// The title-and-text dialog: one cookie family's title and explanation in the consent
// window. The caller sets the caption and both fields, shows it and reads them back after OK;
// "Default value" puts back the family's default for the language being edited.
#pragma once

#include "fzvCustomForm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TZvDialogTitleAndText : public TZvCustomForm {
  Q_OBJECT
 public:
  explicit TZvDialogTitleAndText(QWidget* owner);

  QLineEdit* edtTitle = nullptr;
  QPlainTextEdit* mmoText = nullptr;
  QPushButton* btnDefaultValue = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // The family is known by the dialog's caption; another caption changes nothing.
  void btnDefaultValueClick();
};
