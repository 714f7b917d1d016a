// The entry of one contact (name and e-mail address) or one user account of protected pages
// (login name and password). The dialog keeps no state of its callers: they load the entry
// (an existing one opens with OK enabled) and read the two values after OK.
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TZvDialogContact : public TZvCustomForm {
  Q_OBJECT
public:
  // ADlgMode: 0 add a contact, 1 edit a contact, 2 add a user, 3 change a user's password
  // (the login name cannot be changed).
  TZvDialogContact(QWidget* owner, int ADlgMode);

  // A contact address as this dialog accepts it: the shared address check, and a last part
  // of two to twenty letters.
  static bool IsAcceptedEmail(const QString& email);

  // Fills the name (or login name) and the e-mail address (or password); in the modes that
  // edit an existing entry OK is enabled.
  void Load(const QString& name, const QString& value);
  // After OK: the name or login name as typed, and the e-mail address or password.
  QString Name() const;
  QString Value() const;

 private:
  bool IsUserMode() const { return DlgMode >= 2; }
  // Enables OK when the fields are complete (see the class comment of each mode).
  void edtContactChange();
  void chkHidePasswordClick();

  int DlgMode = 0;
  QLabel* lblName;
  QLabel* lblEMail;
  QLineEdit* edtContactName;
  QLineEdit* edtContactEmail;
  QCheckBox* chkHidePassword;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
