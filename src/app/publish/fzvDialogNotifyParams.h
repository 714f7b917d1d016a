// How the notification e-mail to the site's contacts is sent: handed to the user's mail
// program, or sent by the program itself through an SMTP account whose address, server, port
// and login are entered here. The publish frame fills the dialog from the site and stores
// what it holds after OK (btnNotifyParamsClick); the dialog itself stores nothing.
#pragma once

#include "fzvCustomForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TZvSite;

class TZvDialogNotifyParams : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogNotifyParams(QWidget* owner);

  // The stored parameters into the controls, with their defaults (nothing stored: the mail
  // program, port "25").
  void LoadFrom(TZvSite& site);
  // The controls into the site (the address trimmed and in lower case, the password
  // enciphered), marking it modified. A stored password this computer could not read stays as
  // it is while none is typed: sending then says to type it again, rather than sending none.
  void StoreTo(TZvSite& site) const;

  // The checked method's caption bold, the account page enabled only for SMTP.
  void rbtMAPI_SMTPClick();
  // The login fields enabled exactly when the server needs identification.
  void chkAuthClick();
  // OK: with SMTP chosen, the address, the server and the port must be valid; the first
  // failing check is told and the dialog stays open.
  void btnOKClick();

  QRadioButton* rbtMAPI;
  QLabel* lblMAPI;
  QRadioButton* rbtSMTP;
  QLabel* lblSMTP;
  QTabWidget* pgcConf;
  QWidget* tabConf;
  QLabel* Label3;
  QLineEdit* edtMail;
  QLabel* Label4;
  QLineEdit* edtSMTPServer;
  QLineEdit* edtSMTPPort;
  QGroupBox* gbxAuth;
  QCheckBox* chkAuth;
  QLabel* lblSMTPUserName;
  QLineEdit* edtSMTPUserName;
  QLabel* lblSMTPPassword;
  QLineEdit* edtSMTPPassword;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 private:
  // The stored password as LoadFrom found it when it could not be read; empty otherwise.
  QString FUnreadablePassword;
};

// The stored SMTP password of the notification e-mail in clear. A password stored in clear
// by an older version is enciphered in the site at once. unreadable (when given) tells a
// password sealed under a key this computer does not have (it then reads as empty).
QString ReadNotifySmtpPassword(TZvSite& site, bool* unreadable = nullptr);
