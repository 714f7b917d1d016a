// The small dialog that takes the site verification value of the Google services page: the
// meta tag line (method 1) or the HTML file name (method 2) the provider gave. OK checks the
// value and keeps the dialog open, with a message, while it is refused; after OK strParam
// holds the value to store (empty to clear it).
#pragma once

#include "fzvCustomForm.h"

class QLineEdit;
class QPushButton;
class TDVHtmlLabel;

class TZvDialogGoogleParam : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogGoogleParam(QWidget* AOwner, const QString& ADefautParam, int AVerifMethod);

  void btnOKClick();

  int FVerifMethod = 0;
  QString strParam;
  TDVHtmlLabel* htmIntro;
  QLineEdit* edtParam;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
