/*
 * Edits how the notification e-mail is sent: through the default mail program or through an SMTP
 * account. The caller runs LoadFrom, then exec(), and StoreTo only after acceptance; the OK
 * handler checks the account in between. All values live in one settings area of the site, which
 * the sending code reads again afterwards. The password is kept sealed there, and
 * ReadNotifySmtpPassword opens it both for this dialog and for the sending. Two click handlers
 * derive which controls are enabled from the chosen method and the identification box.
 */
#include "fzvDialogNotifyParams.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVSealedSecret.h"
#include "uzvAppServices.h"
#include "uzvContactLines.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"

namespace {

// The sending code in fzvMainFrameEndNotify.cpp spells out the same path as kParams; the two have
// to stay equal, or the mail goes out with other settings than those entered here.
const QString kSendParams = QStringLiteral("site.general.notifyemail.sendparams");
// Shown by LoadFrom when the site has no value of its own. They are ordinary text in the edits, so
// accepting the dialog stores them.
const char* const kSampleAddress = "your.name@example.com";
const char* const kSampleServer = "smtp.example.com";

QLabel* WrappedLabel(const char* text, QWidget* parent, const char* name) {
  auto* l = Named(new QLabel(QString::fromUtf8(text), parent), name);
  l->setWordWrap(true);
  return l;
}

// Addresses are typed in lower case.
void LowerCaseAsTyped(QLineEdit* edit) {
  // textEdited comes only from the user's typing, not from setText, so the correction below
  // doesn't call this handler again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString lower = text.toLower();
    if (lower == text) return;
    // setText moves the cursor to the end; without putting it back, a capital typed in the middle
    // of an address would send the next letters to the end.
    const int at = edit->cursorPosition();
    edit->setText(lower);
    edit->setCursorPosition(at);
  });
}

} // namespace

// Returns the SMTP password in plain text and reports through unreadable, which may be null,
// whether the stored one could not be opened. Reading can also write: a password found in clear is
// replaced in the site by its sealed form.
QString ReadNotifySmtpPassword(TZvSite& site, bool* unreadable) {
  if (unreadable) *unreadable = false;
  const QString stored = site.ReadStrSetting(kSendParams, QStringLiteral("smtppassword"), QString());
  // Nothing stored means no password, which is not the same as an unreadable one: the flag stays
  // false.
  if (stored.isEmpty()) return stored;
  const quint16 key = CypherSettings().FieldPasswordKey;
  const QString value = OpenSecret(stored, key, unreadable);
  // Neither sealed nor in the older stored form: a password stored in clear, sealed from now on.
  if (value == stored)
    site.StoreStrSetting(kSendParams, QStringLiteral("smtppassword"), SealSecret(value, key), TZvSetterKind::Marks);
  return value;
}

TZvDialogNotifyParams::TZvDialogNotifyParams(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("ZvDialogNotifyParams"));
  setWindowTitle(ZvTrNoop("Contacts Notification Parameters"));
  auto* root = new QVBoxLayout(this);
  rbtMAPI = Named(new QRadioButton(ZvTrNoop("Send the mailing using your default mail software (%s)"), this), "rbtMAPI");
  lblMAPI = WrappedLabel(ZvTrNoop("This method is configuration free, but you may have issues with security programs "
                                  "installed on your computer or if there's no default mail account configured in your "
                                  "mailing software."),
                         this, "lblMAPI");
  rbtSMTP = Named(new QRadioButton(ZvTrNoop("Send the mailing directly from Zarvo with a mail account"), this), "rbtSMTP");
  lblSMTP = WrappedLabel(ZvTrNoop("This option requires the configuration (or importation) of an mail account, but is more "
                                  "reliable as your mail will be directly sent by Zarvo."),
                         this, "lblSMTP");
  for (QLabel* l : {lblMAPI, lblSMTP}) l->setContentsMargins(24, 0, 0, 6);
  root->addWidget(rbtMAPI);
  root->addWidget(lblMAPI);
  root->addWidget(rbtSMTP);
  root->addWidget(lblSMTP);

  pgcConf = Named(new QTabWidget(this), "pgcConf");
  tabConf = Named(new QWidget(pgcConf), "tabConf");
  pgcConf->addTab(tabConf, ZvTrNoop("Mail account"));
  auto* form = new QFormLayout(tabConf);
  Label3 = Named(new QLabel(ZvTrNoop("email address :"), tabConf), "Label3");
  edtMail = Named(new QLineEdit(tabConf), "edtMail");
  edtMail->setMinimumWidth(280);
  Label3->setBuddy(edtMail);
  form->addRow(Label3, edtMail);
  Label4 = Named(new QLabel(ZvTrNoop("SMTP server :"), tabConf), "Label4");
  edtSMTPServer = Named(new QLineEdit(tabConf), "edtSMTPServer");
  edtSMTPPort = Named(new QLineEdit(tabConf), "edtSMTPPort");
  edtSMTPPort->setMaximumWidth(70);
  edtSMTPPort->setAccessibleName(QStringLiteral("Port"));
  Label4->setBuddy(edtSMTPServer);
  auto* serverRow = new QHBoxLayout();
  serverRow->addWidget(edtSMTPServer, 1);
  serverRow->addWidget(edtSMTPPort);
  form->addRow(Label4, serverRow);
  gbxAuth = Named(new QGroupBox(tabConf), "gbxAuth");
  auto* auth = new QFormLayout(gbxAuth);
  chkAuth = Named(new QCheckBox(ZvTrNoop("Server needs identification"), gbxAuth), "chkAuth");
  auth->addRow(chkAuth);
  lblSMTPUserName = Named(new QLabel(ZvTrNoop("User name :"), gbxAuth), "lblSMTPUserName");
  edtSMTPUserName = Named(new QLineEdit(gbxAuth), "edtSMTPUserName");
  lblSMTPUserName->setBuddy(edtSMTPUserName);
  auth->addRow(lblSMTPUserName, edtSMTPUserName);
  lblSMTPPassword = Named(new QLabel(ZvTrNoop("Password :"), gbxAuth), "lblSMTPPassword");
  edtSMTPPassword = Named(new QLineEdit(gbxAuth), "edtSMTPPassword");
  edtSMTPPassword->setEchoMode(QLineEdit::Password);
  lblSMTPPassword->setBuddy(edtSMTPPassword);
  auth->addRow(lblSMTPPassword, edtSMTPPassword);
  form->addRow(gbxAuth);
  root->addWidget(pgcConf);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  FormCreated();

  // The captions as the dialog shows them: no program name (the desktop's mail program is
  // used), the labels without their colon where they stand beside their edit.
  rbtMAPI->setText(ZvTr("Send the mailing using your default mail software (%s)").remove(QStringLiteral(" (%s)")).remove(QStringLiteral("(%s)")).trimmed());
  // "email address :" loses its colon, then the outer blanks, and gets a capital: "Email address".
  // Without a colon the removal count is 0 and the text stays whole.
  QString l3 = Label3->text();
  l3.remove(l3.indexOf(QLatin1Char(':')), l3.contains(QLatin1Char(':')) ? 1 : 0);
  l3 = l3.trimmed();
  if (!l3.isEmpty()) l3[0] = l3[0].toUpper();
  Label3->setText(l3);
  QString l4 = Label4->text();
  l4.remove(l4.indexOf(QLatin1Char(':')), l4.contains(QLatin1Char(':')) ? 1 : 0);
  Label4->setText(l4.trimmed());
  rbtMAPI->setChecked(true);
  LowerCaseAsTyped(edtMail);

  // One connection covers both radio buttons: they share a parent and exclude each other, so
  // checking rbtSMTP also toggles rbtMAPI.
  connect(rbtMAPI, &QRadioButton::toggled, this, [this] { rbtMAPI_SMTPClick(); });
  connect(chkAuth, &QCheckBox::toggled, this, [this] { chkAuthClick(); });
  // rbtMAPI was checked before the connection existed, so the first state has to be applied by
  // hand.
  rbtMAPI_SMTPClick();
}

void TZvDialogNotifyParams::LoadFrom(TZvSite& site) {
  // A site without a stored method starts with the mail program; a stored value other than "mapi"
  // selects SMTP.
  const bool mapi =
      site.ReadStrSetting(kSendParams, QStringLiteral("method"), QStringLiteral("mapi")) == QLatin1String("mapi");
  // Both calls are needed. Qt refuses to uncheck the checked button of an exclusive pair, so for
  // SMTP the first call does nothing and the second makes the switch.
  rbtMAPI->setChecked(mapi);
  rbtSMTP->setChecked(!mapi);
  edtMail->setText(site.ReadStrSetting(kSendParams, QStringLiteral("email"), QString::fromUtf8(kSampleAddress)));
  edtSMTPServer->setText(
      site.ReadStrSetting(kSendParams, QStringLiteral("smtpserver"), QString::fromUtf8(kSampleServer)));
  edtSMTPPort->setText(site.ReadStrSetting(kSendParams, QStringLiteral("smtpport"), QStringLiteral("25")));
  chkAuth->setChecked(site.ReadBoolSetting(kSendParams, QStringLiteral("smtpauth"), false));
  edtSMTPUserName->setText(site.ReadStrSetting(kSendParams, QStringLiteral("smtpusername"), QString()));
  bool unreadable = false;
  edtSMTPPassword->setText(ReadNotifySmtpPassword(site, &unreadable));
  // The sealed text is kept as it is when it can't be opened, so that StoreTo can write it back
  // instead of losing it.
  FUnreadablePassword =
      unreadable ? site.ReadStrSetting(kSendParams, QStringLiteral("smtppassword"), QString()) : QString();
  // Loading the method that is already selected sends no toggled signal, so the enabled states are
  // refreshed here in any case.
  rbtMAPI_SMTPClick();
}

// Writes every field, those of the method not chosen included, so switching to the mail program
// and back keeps the SMTP account.
void TZvDialogNotifyParams::StoreTo(TZvSite& site) const {
  const auto str = [&site](const char* key, const QString& value) {
    site.StoreStrSetting(kSendParams, QString::fromLatin1(key), value, TZvSetterKind::NoMark);
  };
  str("method", rbtMAPI->isChecked() ? QStringLiteral("mapi") : QStringLiteral("smtp"));
  // The same trimming and lower case as in the check of btnOKClick, so the address stored is the
  // address that was checked.
  str("email", edtMail->text().trimmed().toLower());
  str("smtpserver", edtSMTPServer->text());
  str("smtpport", edtSMTPPort->text());
  site.StoreBoolSetting(kSendParams, QStringLiteral("smtpauth"), chkAuth->isChecked(), TZvSetterKind::NoMark);
  str("smtpusername", edtSMTPUserName->text());
  const QString password = edtSMTPPassword->text();
  // An empty edit means "unchanged" only when the stored password was unreadable; then the old
  // sealed text goes back. In the other cases the edit's content is sealed, so emptying a readable
  // password does remove it.
  str("smtppassword", password.isEmpty() && !FUnreadablePassword.isEmpty()
                          ? FUnreadablePassword
                          : SealSecret(password, CypherSettings().FieldPasswordKey));
  site.SetModified(true);
}

// Shows the chosen method in bold and opens the account page for SMTP only. It ends with
// chkAuthClick because the login fields depend on the method as well.
void TZvDialogNotifyParams::rbtMAPI_SMTPClick() {
  for (QRadioButton* b : {rbtMAPI, rbtSMTP}) {
    QFont f = b->font();
    f.setBold(b->isChecked());
    b->setFont(f);
  }
  SetControlsEnabled(pgcConf, {}, rbtSMTP->isChecked(), false);
  chkAuthClick();
}

void TZvDialogNotifyParams::chkAuthClick() {
  // A ticked identification box is not enough: with the mail program chosen the login fields stay
  // disabled, and the tick is kept for a return to SMTP.
  const bool on = chkAuth->isChecked() && rbtSMTP->isChecked();
  // The casts give labels and edits one common type, which a braced list in a range loop requires.
  for (QWidget* w : {static_cast<QWidget*>(lblSMTPUserName), static_cast<QWidget*>(edtSMTPUserName),
                     static_cast<QWidget*>(lblSMTPPassword), static_cast<QWidget*>(edtSMTPPassword)})
    w->setEnabled(on);
}

// The mail program needs no data and is accepted at once. For SMTP the checks run in the order
// address, server, port, and the first failure alone is reported.
void TZvDialogNotifyParams::btnOKClick() {
  if (rbtSMTP->isChecked()) {
    QString problem;
    QLineEdit* field = nullptr;
    bool portOk = false;
    // Only the success flag is wanted here: "25" passes, while an empty text or "25a" doesn't.
    edtSMTPPort->text().trimmed().toInt(&portOk);
    if (!IsContactEmailAddress(edtMail->text().trimmed().toLower())) {
      problem = ZvTr("Please enter a valid email address");
      field = edtMail;
    } else if (edtSMTPServer->text().trimmed().isEmpty()) {
      problem = ZvTr("Please enter a valid SMTP Server address");
      field = edtSMTPServer;
    } else if (!portOk) {
      problem = ZvTr("Please enter a valid Port number (enter 25 if you don't know it)");
      field = edtSMTPPort;
    }
    // field doubles as the sign that a check failed. The focus is set after the message is closed,
    // so the user lands in the edit to correct.
    if (field) {
      QApplication::beep();
      AppServices().MessageBox(problem, TZvMsgKind::Information, mbOK, mbOK);
      field->setFocus();
      return;
    }
  }
  accept();
}
