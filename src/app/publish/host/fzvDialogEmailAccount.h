// "SMTP email account": edits one outgoing e-mail account of the site. It proposes the server,
// port and encryption from the address's provider, checks the entries on OK and helps to get
// an OAuth2 refresh token through the token script of the site's services. The caller fills
// the controls before showing it, reads them back after OK and stores the account; the
// dialog stores nothing.
#pragma once

#include <functional>

#include "fzvCustomForm.h"
#include "uzvEmailAccountEntries.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A small button of the icon of that name (without text), the hint as its tool tip (English,
// translated with its window).
QPushButton* NewIconButton(QWidget* parent, const char* name, const char* icon, const char* hint);

class TZvDialogEmailAccount : public TZvCustomForm {
  Q_OBJECT
 public:
  explicit TZvDialogEmailAccount(QWidget* owner = nullptr);

  // Shows the token script's address below the site address (which ends with "/").
  void SetSiteURL(const QString& ASiteURL);
  // Ticks or clears the OAuth2 box as the program, not the user: the hint does not refuse it.
  void SetOAuth2Checked(bool checked);
  // The hint that tells why OAuth2 cannot be used yet; empty when it can.
  void SetOAuth2Hint(const QString& hint);
  QString OAuth2Hint() const;

  void edtEmailChange();
  void chkOAuth2Click();
  void chkHidePasswordClick();
  void btnPasteClientIDClick();
  void btnPasteClientSecretClick();
  void btnCopyAuthScriptUrlClick();
  void btnGetRefreshTokenClick();
  // Checks the entries; closes with OK when they pass, else says what is wrong and keeps the
  // dialog open. True when it closed.
  bool btnOKClick();

  QLineEdit* edtEmail;
  QWidget* pnlConfig;
  QLineEdit* edtServer;
  QLineEdit* edtPort;
  QLineEdit* edtPassword;
  QCheckBox* chkHidePassword;
  QComboBox* cbxEncrypt;
  QCheckBox* chkOAuth2;
  QWidget* pnlAuth;
  QLineEdit* edtClientID;
  QPushButton* btnPasteClientID;
  QLineEdit* edtClientSecret;
  QPushButton* btnPasteClientSecret;
  QLabel* lblAuthScriptURl;
  QLineEdit* edtAuthScriptUrl;
  QPushButton* btnCopyAuthScriptUrl;
  QLineEdit* edtRefreshToken;
  QPushButton* btnGetRefreshToken;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // True while the program sets the OAuth2 box.
  bool FUpdating = false;
  // The site's place on the host, set by the caller; the refresh-token button does nothing
  // while it is empty.
  QString FHostDir;
  // Opens an address in the user's browser; replaceable by tests.
  std::function<bool(const QString&)> FShellOpen;

 private:
  void BuildControls();
  void FormCreate();
  // Warning beep, the message as information and the focus on the field.
  void Refuse(const QString& text, QWidget* field);
  QList<TZvSmtpProvider> FProviders;
};
