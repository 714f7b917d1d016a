/*
 * Builds a two-field entry form and switches it between a contact and a user account by DlgMode; 2
 * and above means a user. The constructor makes the widgets, sets the captions for the mode,
 * applies the password setting and connects the field signals last. From then on a change of
 * either text runs edtContactChange, which decides whether OK is enabled. Load comes after
 * construction, and Name and Value read the fields back.
 */
#include "fzvDialogContact.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVEmailAddress.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"

TZvDialogContact::TZvDialogContact(QWidget* owner, int ADlgMode) : TZvCustomForm(owner), DlgMode(ADlgMode) {
  setObjectName(QStringLiteral("ZvDialogContact"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  lblName = Named(new QLabel(this), "lblName");
  lblEMail = Named(new QLabel(this), "lblEMail");
  edtContactName = Named(new QLineEdit(this), "edtContactName");
  edtContactEmail = Named(new QLineEdit(this), "edtContactEmail");
  edtContactName->setMinimumWidth(320);
  lblName->setBuddy(edtContactName);
  lblEMail->setBuddy(edtContactEmail);
  form->addRow(lblName, edtContactName);
  form->addRow(lblEMail, edtContactEmail);
  root->addLayout(form);
  chkHidePassword = Named(new QCheckBox(ZvTrNoop("Hide password"), this), "chkHidePassword");
  root->addWidget(chkHidePassword);
  root->addStretch();
  AddOkCancelButtons(this, root, btnOK, btnCancel);

  if (IsUserMode()) {
    setWindowTitle(ZvTrNoop("Users"));
    lblName->setText(ZvTrNoop("Login name"));
    lblEMail->setText(ZvTrNoop("Password"));
  } else {
    setWindowTitle(ZvTrNoop("Contacts"));
    lblName->setText(ZvTrNoop("Name"));
    lblEMail->setText(ZvTrNoop("Email"));
  }
  FormCreated();

  edtContactName->setEnabled(DlgMode != 3);
  chkHidePassword->setVisible(IsUserMode());
  if (IsUserMode()) {
    const TZvSite* site = AppServices().CurrentSite();
    // The program's own setting is the default (true when missing), and the current site's setting
    // wins over it. There may be no site open, and then the default alone counts.
    const bool byDefault = SettingsIni().ReadBool(QStringLiteral("WebHost"), QStringLiteral("HidePassword"), true);
    chkHidePassword->setChecked(site ? site->ReadBoolSetting(QStringLiteral("site.host"), QStringLiteral("hide_password"), byDefault)
                                     : byDefault);
  } else {
    // Addresses are typed in lower case.
    connect(edtContactEmail, &QLineEdit::textEdited, this, [this](const QString& text) {
      // textEdited comes from typing and not from setText, so writing the lower-case text back
      // does not call this again. setText moves the cursor to the end, so its place is kept and
      // restored.
      const QString lower = text.toLower();
      if (lower == text) return;
      const int at = edtContactEmail->cursorPosition();
      edtContactEmail->setText(lower);
      edtContactEmail->setCursorPosition(at);
    });
  }
  // Called once by hand, because the check box was set before its signal was connected.
  chkHidePasswordClick();
  connect(chkHidePassword, &QCheckBox::toggled, this, [this] { chkHidePasswordClick(); });
  connect(edtContactName, &QLineEdit::textChanged, this, [this] { edtContactChange(); });
  connect(edtContactEmail, &QLineEdit::textChanged, this, [this] { edtContactChange(); });
  btnOK->setEnabled(false);
  (DlgMode == 3 ? edtContactEmail : edtContactName)->setFocus();
}

bool TZvDialogContact::IsAcceptedEmail(const QString& email) {
  static const QRegularExpression lastPart(QStringLiteral("\\.[A-Za-z]{2,20}$"));
  return IsValidEmailAddress(email) && lastPart.match(email).hasMatch();
}

void TZvDialogContact::Load(const QString& name, const QString& value) {
  edtContactName->setText(name);
  edtContactEmail->setText(value);
  // Setting the texts has already run edtContactChange. In the edit modes its verdict is
  // overridden, so an old entry can be confirmed unchanged even if it fails today's check; the
  // next edit checks it again.
  if (DlgMode == 1 || DlgMode == 3) btnOK->setEnabled(true);
}

QString TZvDialogContact::Name() const { return edtContactName->text(); }

QString TZvDialogContact::Value() const { return edtContactEmail->text(); }

// Blanks alone do not count as a name or a password. The e-mail address is checked untrimmed, so a
// blank at its end keeps OK disabled.
void TZvDialogContact::edtContactChange() {
  if (IsUserMode())
    btnOK->setEnabled(!edtContactName->text().trimmed().isEmpty() && !edtContactEmail->text().trimmed().isEmpty());
  else
    btnOK->setEnabled(!edtContactName->text().trimmed().isEmpty() && IsAcceptedEmail(edtContactEmail->text()));
}

void TZvDialogContact::chkHidePasswordClick() {
  // The second field holds an address in contact mode, so it stays readable there whatever the
  // hidden check box says.
  const bool hide = IsUserMode() && chkHidePassword->isChecked();
  edtContactEmail->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
}
