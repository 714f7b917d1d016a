/*
 * Builds a small dialog on a site object, fills two edits from it and writes them back when the
 * entries pass AdminLoginRefusal. That check is a free function without widgets: it returns the
 * message to show, or an empty string when both entries are accepted. btnOKClick relies on this,
 * keeping the dialog open on a message and storing the texts unchanged otherwise.
 */
#include "fzvDialogISAdminLogin.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvServiceDialogs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvControlHelpers.h"

namespace {

bool OnlyAllowedCharacters(const QString& text) {
  // The "*" lets an empty text pass, so AdminLoginRefusal has to test for emptiness and length
  // itself.
  static const QRegularExpression allowed(QStringLiteral("^[_a-zA-Z0-9]*$"));
  return allowed.match(text).hasMatch();
}

} // namespace

QString AdminLoginRefusal(const QString& login, const QString& password) {
  const QString characters = ZvTr("The admin login and password can only contain these characters : _ a-z A-Z 0-9");
  if (login.trimmed().isEmpty()) return ZvTr("The admin login is empty, please enter a valid admin login.");
  if (!OnlyAllowedCharacters(login)) return characters;
  // Spaces at the ends do not count towards the six: "abc   " has three characters and is refused
  // here. "secret " has six and passes, but the next test sees the untrimmed text and refuses its
  // space.
  if (password.trimmed().size() < 6)
    return ZvTr("For security purpose, the password must be at least 6 characters long, please enter a longer password.");
  if (!OnlyAllowedCharacters(password)) return characters;
  return QString();
}

TZvDialogISAdminLogin::TZvDialogISAdminLogin(QWidget* owner, int helpLink, TZvSite& site)
    : TZvCustomForm(owner ? owner : ZvDialogParent()), FSite(site) {
  setObjectName(QStringLiteral("ZvDialogISAdminLogin"));
  setWindowTitle(ZvTrNoop("i-Services Admin Login & Password"));
  auto* root = new QVBoxLayout(this);
  HTMLabel2 = new TDVHtmlLabel(this);
  HTMLabel2->setObjectName(QStringLiteral("HTMLabel2"));
  HTMLabel2->setMinimumWidth(420);
  root->addWidget(HTMLabel2);

  auto* form = new QFormLayout;
  edtAdminLogin = new QLineEdit(this);
  edtAdminLogin->setObjectName(QStringLiteral("edtAdminLogin"));
  auto* lblLogin = new QLabel(ZvTrNoop("Admin &login:"), this);
  lblLogin->setBuddy(edtAdminLogin);
  form->addRow(lblLogin, edtAdminLogin);
  edtAdminPasswd = new QLineEdit(this);
  edtAdminPasswd->setObjectName(QStringLiteral("edtAdminPasswd"));
  edtAdminPasswd->setEchoMode(QLineEdit::Password);
  auto* lblPasswd = new QLabel(ZvTrNoop("Admin &password:"), this);
  lblPasswd->setBuddy(edtAdminPasswd);
  btnCopyPassword = new QPushButton(ZvTrNoop("&Copy the password"), this);
  btnCopyPassword->setObjectName(QStringLiteral("btnCopyPassword"));
  btnCopyPassword->setAutoDefault(false);
  auto* passwdRow = new QHBoxLayout;
  passwdRow->addWidget(edtAdminPasswd, 1);
  passwdRow->addWidget(btnCopyPassword);
  form->addRow(lblPasswd, passwdRow);
  root->addLayout(form);

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  // The window follows its size hint, so it also adapts to the text that HTMLabel2 gets further
  // down.
  root->setSizeConstraint(QLayout::SetFixedSize);
  // Each call links one pair, so the chain has to run in this order, every later call starting
  // with the widget the one before ended on.
  setTabOrder(edtAdminLogin, edtAdminPasswd);
  setTabOrder(edtAdminPasswd, btnCopyPassword);
  setTabOrder(btnCopyPassword, HTMLabel2);
  setTabOrder(HTMLabel2, btnOK);
  setTabOrder(btnOK, btnCancel);
  connect(btnCopyPassword, &QPushButton::clicked, this, [this] { btnCopyPasswordClick(); });
  FormCreated();

  HTMLabel2->SetMarkup(WithLinkTarget(
      ZvTr("The i-services admin & password allow you to access and manage data saved on your hosting by some services. "
           "<a>More...</a>"),
      GetOnlineURL(helpLink)));
  edtAdminLogin->setText(FSite.GetISAdminLogin());
  // A site without a password gets one here (the accessor stores it).
  edtAdminPasswd->setText(FSite.GetISAdminPassword());
}

void TZvDialogISAdminLogin::btnCopyPasswordClick() {
  // An edit in Password mode refuses its own copy command, so the password is taken from text(),
  // which returns the real characters.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(edtAdminPasswd->text());
}

void TZvDialogISAdminLogin::btnOKClick() {
  const QString refusal = AdminLoginRefusal(edtAdminLogin->text(), edtAdminPasswd->text());
  if (!refusal.isEmpty()) {
    QApplication::beep();
    AppServices().MessageBox(refusal, TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // No trimming is needed: a text with a space anywhere has been refused above.
  FSite.SetISAdminLogin(edtAdminLogin->text());
  FSite.SetISAdminPassword(edtAdminPasswd->text());
  accept();
}
