/*
 * Lets the user enter one SMTP account and turns the typed address into proposed settings. The
 * constructor loads the provider list, builds the controls and then runs edtEmailChange once, so
 * their state matches the address from the start. Each later change of the address, client ID or
 * client secret goes through that same method, which decides what is enabled and fills in a known
 * provider's values. FUpdating tells chkOAuth2Click that the program ticked the box. btnOKClick
 * gathers the entries, shows their cleaned form and either accepts the dialog or points at the
 * faulty field.
 */
#include "fzvDialogEmailAccount.h"
#include "uzvViewerLaunch.h"
#include "uzvNamedWidget.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVEmailAddress.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvEmailAccounts.h"

namespace {

// Takes the English text marked with ZvTrNoop and puts it in as it is; nothing is translated at
// this point.
QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// An edit that turns what is typed into lower case; then runs after.
void KeepLowerCase(QLineEdit* edit, std::function<void()> after = {}) {
  // The edit is also the context of the connection, so the handler goes away together with it.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, after](const QString& text) {
    const QString lower = text.toLower();
    // Typing "Bob" gives "bob", which differs, so setText fires the signal again. That inner run
    // finds the text already in lower case and calls after; the outer one returns, so after runs
    // once per change.
    if (lower != text) {
      // setText moves the cursor to the end, which would disturb typing in the middle of the text,
      // so the position is kept and put back.
      const int cursor = edit->cursorPosition();
      edit->setText(lower); // runs this again with the lower-case text
      edit->setCursorPosition(cursor);
      return;
    }
    if (after) after();
  });
}

} // namespace

QPushButton* NewIconButton(QWidget* parent, const char* name, const char* icon, const char* hint) {
  auto* b = Named(new QPushButton(parent), name);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 16));
  b->setToolTip(QString::fromUtf8(hint));
  // Push buttons in a dialog take the Enter key by default when they have the focus. Without this,
  // Enter could paste or copy instead of pressing OK.
  b->setAutoDefault(false);
  return b;
}

TZvDialogEmailAccount::TZvDialogEmailAccount(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogEmailAccount"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("SMTP email account")));
  setModal(true);
  FShellOpen = [](const QString& address) {
    return OpenWebAddressWatched(address);
  };
  // Has to be loaded before FormCreate, whose call of edtEmailChange may already look for a
  // provider in the list.
  FProviders = LoadSmtpProviders(SmtpProvidersFileName());
  BuildControls();
  FormCreated();
  FormCreate();
}

// Creates the controls, then connects them at the end, so the starting values set on the way run
// no handler. That is why the password's echo mode and its check box, and the hidden pnlAuth and
// its unticked box, are each set to agree by hand.
void TZvDialogEmailAccount::BuildControls() {
  auto* main = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  edtEmail = Named(new QLineEdit(this), "edtEmail");
  top->addRow(Caption(this, ZvTrNoop("Email address")), edtEmail);
  main->addLayout(top);

  pnlConfig = Named(new QWidget(this), "pnlConfig");
  auto* config = new QFormLayout(pnlConfig);
  config->setContentsMargins(0, 0, 0, 0);
  edtServer = Named(new QLineEdit(pnlConfig), "edtServer");
  edtPort = Named(new QLineEdit(pnlConfig), "edtPort");
  // Lets the user type digits or leave the port empty. It does not set a range, and a text set by
  // the program is not filtered by it.
  edtPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPort));
  edtPort->setMaximumWidth(edtPort->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8);
  auto* serverRow = new QHBoxLayout;
  serverRow->addWidget(edtServer, 1);
  serverRow->addWidget(Caption(pnlConfig, ZvTrNoop("Port")));
  serverRow->addWidget(edtPort);
  config->addRow(Caption(pnlConfig, ZvTrNoop("Server")), serverRow);

  edtPassword = Named(new QLineEdit(pnlConfig), "edtPassword");
  edtPassword->setEchoMode(QLineEdit::Password);
  chkHidePassword = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Hide")), pnlConfig), "chkHidePassword");
  chkHidePassword->setChecked(true);
  auto* passwordRow = new QHBoxLayout;
  passwordRow->addWidget(edtPassword, 1);
  passwordRow->addWidget(chkHidePassword);
  config->addRow(Caption(pnlConfig, ZvTrNoop("Password")), passwordRow);

  cbxEncrypt = Named(new QComboBox(pnlConfig), "cbxEncrypt");
  cbxEncrypt->addItems({QStringLiteral("auto"), QStringLiteral("ssl"), QStringLiteral("tls")});
  config->addRow(Caption(pnlConfig, ZvTrNoop("Encryption")), cbxEncrypt);

  chkOAuth2 = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("SMTP OAuth2")), pnlConfig), "chkOAuth2");
  // Stays disabled until edtEmailChange finds an address whose provider supports OAuth2.
  chkOAuth2->setEnabled(false);
  config->addRow(chkOAuth2);

  pnlAuth = Named(new QWidget(pnlConfig), "pnlAuth");
  auto* auth = new QFormLayout(pnlAuth);
  auth->setContentsMargins(0, 0, 0, 0);
  auto editWithButton = [this](QLineEdit* edit, QPushButton* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
  };
  edtClientID = Named(new QLineEdit(pnlAuth), "edtClientID");
  btnPasteClientID = NewIconButton(pnlAuth, "btnPasteClientID", "content-paste", ZvTrNoop("Paste"));
  auth->addRow(Caption(pnlAuth, ZvTrNoop("Client ID")), editWithButton(edtClientID, btnPasteClientID));
  edtClientSecret = Named(new QLineEdit(pnlAuth), "edtClientSecret");
  btnPasteClientSecret = NewIconButton(pnlAuth, "btnPasteClientSecret", "content-paste", ZvTrNoop("Paste"));
  auth->addRow(Caption(pnlAuth, ZvTrNoop("Client Secret")), editWithButton(edtClientSecret, btnPasteClientSecret));
  lblAuthScriptURl = Named(new QLabel(pnlAuth), "lblAuthScriptURl");
  lblAuthScriptURl->setWordWrap(true);
  auth->addRow(lblAuthScriptURl);
  edtAuthScriptUrl = Named(new QLineEdit(pnlAuth), "edtAuthScriptUrl");
  // The address is worked out from the site's address in SetSiteURL; the user can copy it but not
  // edit it.
  edtAuthScriptUrl->setReadOnly(true);
  btnCopyAuthScriptUrl = NewIconButton(pnlAuth, "btnCopyAuthScriptUrl", "content-copy", ZvTrNoop("Copy"));
  auth->addRow(editWithButton(edtAuthScriptUrl, btnCopyAuthScriptUrl));
  edtRefreshToken = Named(new QLineEdit(pnlAuth), "edtRefreshToken");
  btnGetRefreshToken = NewIconButton(pnlAuth, "btnGetRefreshToken", "key-outline", ZvTrNoop("Get a refresh token"));
  auth->addRow(Caption(pnlAuth, ZvTrNoop("Refresh token")), editWithButton(edtRefreshToken, btnGetRefreshToken));
  pnlAuth->hide();
  config->addRow(pnlAuth);
  main->addWidget(pnlConfig);
  main->addStretch(1);

  auto* buttons = new QHBoxLayout;
  btnOK = Named(new QPushButton(QStringLiteral("OK"), this), "btnOK");
  btnCancel = Named(new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), this), "btnCancel");
  btnOK->setDefault(true);
  btnCancel->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  main->addLayout(buttons);

  // The address gets the follow-up and the server does not: a server typed by hand must not bring
  // the provider's proposal back over itself.
  KeepLowerCase(edtEmail, [this] { edtEmailChange(); });
  KeepLowerCase(edtServer);
  // The refresh token button depends on both fields, and its state is worked out in
  // edtEmailChange. That method also proposes the provider's server, port and encryption again.
  for (QLineEdit* e : {edtClientID, edtClientSecret}) connect(e, &QLineEdit::textChanged, this, [this] { edtEmailChange(); });
  connect(chkOAuth2, &QCheckBox::toggled, this, &TZvDialogEmailAccount::chkOAuth2Click);
  connect(chkHidePassword, &QCheckBox::toggled, this, &TZvDialogEmailAccount::chkHidePasswordClick);
  connect(btnPasteClientID, &QPushButton::clicked, this, &TZvDialogEmailAccount::btnPasteClientIDClick);
  connect(btnPasteClientSecret, &QPushButton::clicked, this, &TZvDialogEmailAccount::btnPasteClientSecretClick);
  connect(btnCopyAuthScriptUrl, &QPushButton::clicked, this, &TZvDialogEmailAccount::btnCopyAuthScriptUrlClick);
  connect(btnGetRefreshToken, &QPushButton::clicked, this, &TZvDialogEmailAccount::btnGetRefreshTokenClick);
  connect(btnOK, &QPushButton::clicked, this, &TZvDialogEmailAccount::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TZvDialogEmailAccount::FormCreate() {
  FUpdating = false;
  cbxEncrypt->setCurrentIndex(0);
  edtEmailChange();
}

void TZvDialogEmailAccount::SetSiteURL(const QString& ASiteURL) { edtAuthScriptUrl->setText(OAuth2ScriptUrl(ASiteURL)); }

// setChecked fires toggled at once, so chkOAuth2Click runs while FUpdating is set and skips the
// refusal. The former value is put back to allow nested calls.
void TZvDialogEmailAccount::SetOAuth2Checked(bool checked) {
  const bool old = FUpdating;
  FUpdating = true;
  chkOAuth2->setChecked(checked);
  FUpdating = old;
}

// The tool tip is the only place where the hint is kept. OAuth2Hint reads it back, and both the
// check box and the refresh token button decide by whether it is empty, so a tool tip set for
// another purpose would block OAuth2.
void TZvDialogEmailAccount::SetOAuth2Hint(const QString& hint) { chkOAuth2->setToolTip(hint); }

QString TZvDialogEmailAccount::OAuth2Hint() const { return chkOAuth2->toolTip(); }

// Works out the whole state from the address. An address that is not valid disables the panel and
// leaves the server and port as they were; a valid one without a known provider also leaves them,
// but the encryption goes back to the first entry.
void TZvDialogEmailAccount::edtEmailChange() {
  cbxEncrypt->setCurrentIndex(0);
  const QString email = edtEmail->text();
  const bool valid = IsValidEmailAddress(email);
  // Must come before the tests of chkOAuth2 below: isEnabled is false for a widget inside a
  // disabled panel, whatever was set on the widget itself.
  pnlConfig->setEnabled(valid);
  if (!valid) return;
  const QString word = MailProviderWord(email);
  chkOAuth2->setEnabled(TZvEmailAccount::IsOAuth2Supported(email));
  if (const TZvSmtpProvider* p = FindSmtpProvider(FProviders, email)) {
    edtServer->setText(p->Server);
    edtPort->setText(p->Port);
    // An encryption that the list does not have gives -1 and falls back to "auto" at 0; "tls", for
    // example, gives 2.
    const int encryption = cbxEncrypt->findText(p->Encryption);
    cbxEncrypt->setCurrentIndex(encryption < 0 ? 0 : encryption);
  }
  pnlAuth->setEnabled(chkOAuth2->isEnabled());
  if (chkOAuth2->isEnabled()) {
    btnGetRefreshToken->setEnabled(!edtClientID->text().isEmpty() && !edtClientSecret->text().isEmpty());
    // Translated here and not by ZvTrNoop, because the text is put together anew for each
    // provider.
    lblAuthScriptURl->setText(ZvTr("Redirect URL to allow in your %s account").replace(QLatin1String("%s"), word));
  }
}

// Refuses a tick by the user while a hint says why OAuth2 is not available, unless Ctrl is held.
// Otherwise it shows or hides pnlAuth to match the box.
void TZvDialogEmailAccount::chkOAuth2Click() {
  const bool checked = chkOAuth2->isChecked();
  if (checked && !FUpdating && !OAuth2Hint().isEmpty() &&
      !AppServices().KeyboardModifiers().testFlag(Qt::ControlModifier)) {
    // Clearing the box calls this method again, with FUpdating set and nothing to change in the
    // panel, so it returns before the message appears.
    SetOAuth2Checked(false);
    AppServices().MessageBox(OAuth2Hint(), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // isHidden tells what was set on the panel, even before the dialog is on screen, when isVisible
  // would be false. If the panel already agrees with the box, the height must not change a second
  // time.
  if (checked == !pnlAuth->isHidden()) return;
  // With a dialog 300 high and a panel that asks for 120, ticking gives 420 and clearing gives 300
  // again, but not less than the dialog's minimum.
  const int change = pnlAuth->sizeHint().height();
  pnlAuth->setHidden(!checked);
  // The dialog keeps its other parts' sizes: it grows and shrinks by the panel.
  resize(width(), qMax(minimumSizeHint().height(), height() + (checked ? change : -change)));
}

void TZvDialogEmailAccount::chkHidePasswordClick() {
  edtPassword->setEchoMode(chkHidePassword->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
}

// Setting the text fires textChanged, so pasting updates the refresh token button just as typing
// does.
void TZvDialogEmailAccount::btnPasteClientIDClick() { edtClientID->setText(QGuiApplication::clipboard()->text()); }

void TZvDialogEmailAccount::btnPasteClientSecretClick() {
  edtClientSecret->setText(QGuiApplication::clipboard()->text());
}

void TZvDialogEmailAccount::btnCopyAuthScriptUrlClick() {
  edtAuthScriptUrl->selectAll();
  QGuiApplication::clipboard()->setText(edtAuthScriptUrl->text());
  edtAuthScriptUrl->deselect();
}

// Returns without a word when something it needs is absent: the host folder, the script's address,
// an empty hint or a provider for the address. It only opens the page; the token has to be entered
// in edtRefreshToken by the user.
void TZvDialogEmailAccount::btnGetRefreshTokenClick() {
  if (FHostDir.isEmpty() || edtAuthScriptUrl->text().isEmpty() || !OAuth2Hint().isEmpty()) return;
  const QString provider = OAuth2TokenProvider(edtEmail->text());
  if (provider.isEmpty()) return;
  OpenAddressOrTell(FShellOpen, RefreshTokenAddress(edtAuthScriptUrl->text(), provider, edtClientID->text()));
}

void TZvDialogEmailAccount::Refuse(const QString& text, QWidget* field) {
  QApplication::beep();
  AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK);
  // The focus is set after the message closes, so the user lands in the field to correct.
  field->setFocus();
}

bool TZvDialogEmailAccount::btnOKClick() {
  TZvEmailAccountEntries e;
  e.Email = edtEmail->text();
  e.Server = edtServer->text();
  e.Password = edtPassword->text();
  e.OAuth2 = chkOAuth2->isChecked();
  e.ClientID = edtClientID->text();
  e.ClientSecret = edtClientSecret->text();
  e.RefreshToken = edtRefreshToken->text();
  // The check also cleans the entries in place, which is why e is read again below. The port and
  // encryption are not among the entries passed to it.
  const TZvEmailAccountFault fault = CheckEmailAccountEntries(e);
  // The edits show what the checks cleaned, without proposing the provider's settings again
  // over the ones the user chose.
  const auto show = [](QLineEdit* edit, const QString& value) {
    if (edit->text() == value) return;
    // Without the blocker, a cleaned client ID or secret would run edtEmailChange and replace the
    // server settings. An unchanged text is skipped above, which keeps its cursor and undo
    // history.
    const QSignalBlocker quiet(edit);
    edit->setText(value);
  };
  show(edtServer, e.Server);
  // With the box clear, the OAuth2 fields are left exactly as the user typed them.
  if (e.OAuth2) {
    show(edtClientID, e.ClientID);
    show(edtClientSecret, e.ClientSecret);
    show(edtRefreshToken, e.RefreshToken);
  }
  QWidget* field = nullptr;
  switch (fault) {
  case TZvEmailAccountFault::None: accept(); return true;
  case TZvEmailAccountFault::Email: field = edtEmail; break;
  case TZvEmailAccountFault::Server: field = edtServer; break;
  case TZvEmailAccountFault::Password: field = edtPassword; break;
  case TZvEmailAccountFault::ClientID: field = edtClientID; break;
  case TZvEmailAccountFault::ClientSecret: field = edtClientSecret; break;
  case TZvEmailAccountFault::RefreshToken: field = edtRefreshToken; break;
  }
  Refuse(EmailAccountFaultMessage(fault), field);
  return false;
}
