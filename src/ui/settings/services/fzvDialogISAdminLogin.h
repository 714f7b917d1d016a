// The services administrator's login and password (they protect the services' data and
// back-office pages on the web host). OK checks both and stores them; Cancel stores nothing.
// The password is not shown: it can be copied for the back-office login page, or replaced.
#pragma once

#include "fzvCustomForm.h"

class QLineEdit;
class QPushButton;
class TDVHtmlLabel;
class TZvSite;

// The first refusal of a login and password, in the dialog's order; empty when both pass.
QString AdminLoginRefusal(const QString& login, const QString& password);

class TZvDialogISAdminLogin : public TZvCustomForm {
  Q_OBJECT
public:
  // helpLink: the link number the "More..." link opens.
  TZvDialogISAdminLogin(QWidget* owner, int helpLink, TZvSite& site);

  void btnOKClick();
  void btnCopyPasswordClick();

  TDVHtmlLabel* HTMLabel2;
  QLineEdit* edtAdminLogin;
  QLineEdit* edtAdminPasswd;
  QPushButton* btnCopyPassword;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  TZvSite& FSite;
};
