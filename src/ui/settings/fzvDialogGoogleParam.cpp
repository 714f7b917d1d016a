/*
 * Asks for one line of text whose expected form depends on the verification method, and closes
 * with OK only when GoogleVerificationValue returns a value for it. The method given to the
 * constructor selects the introduction, the check and the wording of the refusal, so all three
 * agree. strParam also changes on a refused attempt, so callers should read it only after the
 * dialog was accepted.
 */
#include "fzvDialogGoogleParam.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvSettingsSeoLogic.h"

namespace {

// Any method other than zvVerifMetaTag gets the file name text.
QString Intro(int method) {
  QString text;
  if (method == zvVerifMetaTag) {
    text = ZvTr("Please connect to your Google account to determine the exact line of code you need to paste below. "
                "This line must start with : <b>&lt;meta name=\"google-site-verification\" content=\"</b> and end with "
                ": <b>&gt;</b>.") +
           QStringLiteral("<br><br>") + ZvTr("<i>Example of meta tag code provided by Google :</i><br>") +
           QStringLiteral("&lt;meta name=\"google-site-verification\" content=\"kT3x9VbQ0aL7mN2pR5sW8yZ1cE4fH6jK9oU3iG0dA2s\" /&gt;");
  } else {
    text = ZvTr("Please connect to your Google account to determine the exact Google HTML file name you need to paste "
                "below. This filename must start with <b>google</b> and end with <b>.html</b> texts.") +
           QStringLiteral("<br><br>") + ZvTr("<i>Example of a filename provided by Google :</i><br>") +
           QStringLiteral("google1a2b3c4d5e6f7a8b.html");
  }
  // The escaped brackets become look-alike characters, so "&lt;meta" is shown as "‹meta" and
  // cannot be taken for a tag. The real b, i and br tags are written with plain brackets and keep
  // working as markup.
  text.replace(QStringLiteral("&lt;"), QStringLiteral("‹"));
  text.replace(QStringLiteral("&gt;"), QStringLiteral("›"));
  return text;
}

} // namespace

TZvDialogGoogleParam::TZvDialogGoogleParam(QWidget* AOwner, const QString& ADefautParam, int AVerifMethod)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()) {
  setObjectName(QStringLiteral("ZvDialogGoogleParam"));
  setWindowTitle(ZvTrNoop("Google Options"));
  auto* root = new QVBoxLayout(this);
  htmIntro = new TDVHtmlLabel(this);
  htmIntro->setObjectName(QStringLiteral("htmIntro"));
  htmIntro->setMinimumWidth(480);
  root->addWidget(htmIntro);
  edtParam = new QLineEdit(this);
  edtParam->setObjectName(QStringLiteral("edtParam"));
  root->addWidget(edtParam);
  btnOK = new QPushButton(ZvTrNoop("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(ZvTrNoop("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  // Without this, Cancel would take over the Enter key while it has the focus; now Enter still
  // goes to OK.
  btnCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  root->addLayout(buttons);
  // A fixed border: the dialog keeps the size its content asks for.
  root->setSizeConstraint(QLayout::SetFixedSize);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  FormCreated();

  strParam.clear();
  edtParam->setText(ADefautParam);
  // Must be set before Intro is called with it on the next line.
  FVerifMethod = AVerifMethod;
  htmIntro->SetMarkup(Intro(FVerifMethod));
}

void TZvDialogGoogleParam::btnOKClick() {
  const std::optional<QString> value = GoogleVerificationValue(FVerifMethod, edtParam->text());
  // Tests whether a value was returned, not whether it is empty: an empty string inside the
  // optional is accepted.
  if (!value) {
    // Keeps the refused text, trimmed. The field itself is not changed, so the user can correct
    // the entry.
    strParam = edtParam->text().trimmed();
    const QString what = FVerifMethod == zvVerifMetaTag ? ZvTr("The google verification code you entered is incorrect.")
                                                        : ZvTr("The google filename you entered is incorrect.");
    QApplication::beep();
    AppServices().MessageBox(what + u' ' + ZvTr("Please copy/paste the exact one provided to you by Google."),
                             TZvMsgKind::Custom, mbOK, mbOK);
    return;
  }
  // Set before accept, so the result is in place when the dialog reports that it has finished.
  strParam = *value;
  accept();
}
