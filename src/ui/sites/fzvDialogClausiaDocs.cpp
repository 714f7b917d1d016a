/*
 * Runs a three-step dialog around the current site: open the service's form in the browser, fetch
 * the documents of a purchase, then edit or accept their addresses. The edit boxes are the only
 * working state: FormShow fills them from the site, RetrieveDocuments and Reset change them, and
 * only OK writes them back, so Cancel leaves the site as it was. Retrieval goes through a
 * background HTTP request whose JSON answer is sorted into the four address boxes. The outcome
 * appears in the status label under the button.
 */
#include "fzvDialogClausiaDocs.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>
#include <QtGui/QShowEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvBackgroundWait.h"
#include "uzvSite.h"

namespace {

const QString kServices = QStringLiteral("Services");

QLabel* BoldLabel(const char* text, QWidget* parent, const char* name) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QLineEdit* DocEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// Only web addresses are kept: the pages link to them.
bool IsWebAddress(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace

QString ZvClausiaHomePage() {
  return SettingsIni().ReadString(kServices, QStringLiteral("ClausiaHomePage"), QStringLiteral("https://clausia.ai/")).trimmed();
}

// May carry trailing slashes from the settings; RetrieveDocuments strips them before adding its
// path.
QString ZvClausiaApiUrl() {
  return SettingsIni().ReadString(kServices, QStringLiteral("ClausiaApiUrl"), QStringLiteral("https://app.clausia.ai")).trimmed();
}

// Builds the three steps from top to bottom and connects the buttons. The boxes stay empty here;
// they are filled when the dialog is shown.
TZvDialogClausiaDocs::TZvDialogClausiaDocs(QWidget* owner) : TZvCustomForm(owner) {
  setObjectName(QStringLiteral("TZvDialogClausiaDocs"));
  setWindowTitle(ZvTrNoop("Clausia documents"));
  setModal(true);
  setMinimumWidth(560);
  auto* page = new QVBoxLayout(this);
  lblIntro = new TDVHtmlLabel(this);
  lblIntro->setObjectName(QStringLiteral("lblIntro"));
  lblIntro->setWordWrap(true);
  lblIntro->SetMarkup(ZvTr("Clausia generates and hosts your legal documents (terms, privacy, cookies) on its servers. "
                           "Zarvo stores only the URLs and links to them externally - no manual copy/paste, automatic "
                           "updates when Clausia revises a document."));
  page->addWidget(lblIntro);

  lblStep1 = BoldLabel(ZvTrNoop("1. Buy your legal documents on Clausia"), this, "lblStep1");
  btnOpenClausia = new QPushButton(ZvTrNoop("Open Clausia with my pre-filled form"), this);
  btnOpenClausia->setObjectName(QStringLiteral("btnOpenClausia"));
  // Without this, a push button in a dialog takes over the Enter key while it has the focus.
  // Switching it off here and on the other buttons keeps OK the default.
  btnOpenClausia->setAutoDefault(false);
  lblStep1Hint = new QLabel(ZvTrNoop("Your Zarvo organization, contact and product information will be sent to pre-fill "
                                     "the Clausia form."),
                            this);
  lblStep1Hint->setObjectName(QStringLiteral("lblStep1Hint"));
  lblStep1Hint->setWordWrap(true);
  lblStep1Hint->setStyleSheet(QStringLiteral("color:grey;font-style:italic;"));
  page->addWidget(lblStep1);
  page->addWidget(btnOpenClausia, 0, Qt::AlignLeft);
  page->addWidget(lblStep1Hint);

  lblStep2 = BoldLabel(ZvTrNoop("2. After payment, retrieve your documents"), this, "lblStep2");
  page->addWidget(lblStep2);
  auto* purchase = new QFormLayout;
  edtInvoice = DocEdit(this, "edtInvoice");
  edtInvoice->setPlaceholderText(QStringLiteral("CLAUSIA-XXXX"));
  edtEmail = DocEdit(this, "edtEmail");
  edtEmail->setPlaceholderText(QStringLiteral("name@example.com"));
  purchase->addRow(new QLabel(ZvTrNoop("Invoice number"), this), edtInvoice);
  purchase->addRow(new QLabel(ZvTrNoop("Purchase email"), this), edtEmail);
  page->addLayout(purchase);
  btnRetrieveDocs = new QPushButton(ZvTrNoop("Retrieve my documents"), this);
  btnRetrieveDocs->setObjectName(QStringLiteral("btnRetrieveDocs"));
  btnRetrieveDocs->setAutoDefault(false);
  lblStep2Status = new TDVHtmlLabel(this);
  lblStep2Status->setObjectName(QStringLiteral("lblStep2Status"));
  page->addWidget(btnRetrieveDocs, 0, Qt::AlignLeft);
  page->addWidget(lblStep2Status);

  lblStep3 = BoldLabel(ZvTrNoop("3. Document URLs (auto-filled, manually editable if needed)"), this, "lblStep3");
  page->addWidget(lblStep3);
  auto* urls = new QFormLayout;
  edtUrlCGU = DocEdit(this, "edtUrlCGU");
  edtUrlCGV = DocEdit(this, "edtUrlCGV");
  edtUrlPrivacy = DocEdit(this, "edtUrlPrivacy");
  edtUrlCookies = DocEdit(this, "edtUrlCookies");
  urls->addRow(new QLabel(ZvTrNoop("Terms of use"), this), edtUrlCGU);
  urls->addRow(new QLabel(ZvTrNoop("Terms of sale"), this), edtUrlCGV);
  urls->addRow(new QLabel(ZvTrNoop("Privacy policy"), this), edtUrlPrivacy);
  urls->addRow(new QLabel(ZvTrNoop("Cookie policy"), this), edtUrlCookies);
  page->addLayout(urls);

  auto* buttons = new QHBoxLayout;
  btnReset = new QPushButton(ZvTrNoop("Reset all fields"), this);
  btnReset->setObjectName(QStringLiteral("btnReset"));
  btnReset->setAutoDefault(false);
  btnOK = new QPushButton(ZvTrNoop("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(ZvTrNoop("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  buttons->addWidget(btnReset);
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  page->addLayout(buttons);

  // Held in a replaceable function, so the click handler can run without starting a browser.
  FShellOpen = [](const QString& address) { return ShellOpenWebAddress(address); };
  connect(btnOpenClausia, &QPushButton::clicked, this, [this] { btnOpenClausiaClick(); });
  connect(btnRetrieveDocs, &QPushButton::clicked, this, [this] { btnRetrieveDocsClick(); });
  connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  FormCreated();
}

void TZvDialogClausiaDocs::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Reloading on those would overwrite what the user has typed but not yet confirmed.
  if (!event->spontaneous()) FormShow();
}

// Without a current site the boxes keep their content; the status of an earlier retrieval is
// cleared either way.
void TZvDialogClausiaDocs::FormShow() {
  if (const TZvSite* site = AppServices().CurrentSite()) {
    edtEmail->setText(site->GetClausiaEmail());
    edtInvoice->setText(site->GetClausiaInvoice());
    edtUrlCGU->setText(site->GetClausiaCGUUrl());
    edtUrlCGV->setText(site->GetClausiaCGVUrl());
    edtUrlPrivacy->setText(site->GetClausiaPrivacyUrl());
    edtUrlCookies->setText(site->GetClausiaCookiesUrl());
  }
  lblStep2Status->SetMarkup(QString());
}

// The text is escaped because it may include an error message sent by the server, which must not
// act as markup. The colour goes in as it is, so pass only a plain colour code.
void TZvDialogClausiaDocs::SetStatus(const QString& text, const char* colour) {
  lblStep2Status->SetMarkup(QStringLiteral("<fc:%1>").arg(QString::fromLatin1(colour)) + text.toHtmlEscaped() +
                            QStringLiteral("</fc>"));
}

void TZvDialogClausiaDocs::btnOpenClausiaClick() {
  const TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // An empty address means there is no pre-filled form to open, so the button falls back to the
  // home page.
  QString url = site->GetClausiaPrefillUrl(QString());
  if (url.isEmpty()) url = ZvClausiaHomePage();
  if (FShellOpen) FShellOpen(url);
}

// Checks the two purchase fields, offers to swap them, runs the request and reports one of four
// outcomes: stopped, failed, some documents or none.
void TZvDialogClausiaDocs::btnRetrieveDocsClick() {
  QString e = edtEmail->text().trimmed();
  QString i = edtInvoice->text().trimmed();
  if (e.isEmpty()) {
    SetStatus(ZvTr("Please enter the purchase email."), "#cc0000");
    edtEmail->setFocus();
    return;
  }
  if (i.isEmpty()) {
    SetStatus(ZvTr("Please enter the invoice number."), "#cc0000");
    edtInvoice->setFocus();
    return;
  }
  // Only a clear mix-up prompts the question: an "@" in the invoice box and none in the e-mail
  // box. If the user answers No, the request goes out with the values as typed.
  if (i.contains(u'@') && !e.contains(u'@') &&
      zvMessageDlg(ZvTr("It looks like you swapped the email and invoice number fields. Swap them automatically?"),
                   mtConfirmation, mbYes | mbNo) == mrYes) {
    const QString t = edtEmail->text();
    edtEmail->setText(edtInvoice->text());
    edtInvoice->setText(t);
    // Read again from the boxes, since e and i still hold the values from before the swap.
    e = edtEmail->text().trimmed();
    i = edtInvoice->text().trimmed();
  }
  lblStep2Status->SetMarkup(ZvTr("Contacting Clausia..."));
  QString error;
  bool stopped = false;
  const bool ok = RetrieveDocuments(e, i, error, &stopped);
  // Tested before ok, because a stopped wait also returns false but leaves error empty; it would
  // otherwise show as a failure without a reason.
  if (stopped) {
    lblStep2Status->SetMarkup(QString());
    return;
  }
  if (!ok) {
    SetStatus(ZvTr("Retrieval failed") + QStringLiteral(" : ") + error, "#cc0000");
    return;
  }
  // Counts filled boxes, not entries of the answer. A success clears all four boxes first, so
  // older addresses are not counted, and entries of unknown type or with a refused address do not
  // add to the number.
  int n = 0;
  for (const QLineEdit* edit : {edtUrlCGU, edtUrlCGV, edtUrlPrivacy, edtUrlCookies})
    if (!edit->text().isEmpty()) ++n;
  if (n > 0)
    SetStatus(QString(ZvTr("%d document(s) retrieved successfully.")).replace(QLatin1String("%d"), QString::number(n)),
              "#008800");
  else
    SetStatus(ZvTr("No documents found for this purchase."), "#cc0000");
}

// Builds the request address, waits for the answer off the window's thread, then checks it in
// stages: answered at all, a JSON object, "ok", a documents array. Each failed stage sets its own
// error text and leaves the address boxes untouched.
bool TZvDialogClausiaDocs::RetrieveDocuments(const QString& email, const QString& invoice, QString& error,
                                             bool* stopped) {
  QString base = ZvClausiaApiUrl();
  while (base.endsWith(u'/')) base.chop(1);
  const QString url = base + QStringLiteral("/api/customer-documents.php?inv=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(invoice)) + QStringLiteral("&email=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(email));
  // The service may be slow to answer: asked off the window's thread, the window goes on, and
  // Stop ends the wait (the request ends on its own behind).
  auto fetched = std::make_shared<TDVHttpAnswer>();
  // The task captures the shared pointer and the address by value, because after Stop it may still
  // be running when this function has returned. A reference to a local would then dangle. For the
  // same reason the answer is not read on the stopped path.
  if (!ZvRunWithoutBlocking(this, ZvTr("Contacting Clausia..."),
                            [fetched, url] { *fetched = HttpGetAnswer(url, 15000, 30000, 1024 * 1024); })) {
    if (stopped) *stopped = true;
    return false;
  }
  const TDVHttpAnswer& answer = *fetched;
  // Concerns only the lack of any answer. An HTTP error status is not tested here: the body is
  // still parsed, so the server's own error text can be shown.
  if (!answer.answered) {
    error = answer.error.isEmpty() ? ZvTr("No response from Clausia server")
                                   : ZvTr("Network error") + QStringLiteral(" : ") + answer.error;
    return false;
  }
  const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
  if (!doc.isObject()) {
    error = ZvTr("Invalid response from Clausia server");
    return false;
  }
  const QJsonObject reply = doc.object();
  // Compares with a JSON boolean, so the text "true" or the number 1 does not count as success.
  if (reply.value(QStringLiteral("ok")) == QJsonValue(true)) {
    const QJsonValue documents = reply.value(QStringLiteral("documents"));
    if (!documents.isArray()) {
      error = ZvTr("Missing documents array in response");
      return false;
    }
    // Cleared only once the documents array is known to be there, so a failed request keeps the
    // addresses already in the boxes. From here on a type absent from the answer ends up empty.
    for (QLineEdit* edit : {edtUrlCGU, edtUrlCGV, edtUrlPrivacy, edtUrlCookies}) edit->clear();
    for (const QJsonValue& v : documents.toArray()) {
      if (!v.isObject()) continue;
      const QJsonObject d = v.toObject();
      // An incomplete entry is skipped without failing the whole answer.
      if (!d.contains(QStringLiteral("type")) || !d.contains(QStringLiteral("url"))) continue;
      const QString type = d.value(QStringLiteral("type")).toVariant().toString().toLower();
      const QString address = d.value(QStringLiteral("url")).toVariant().toString();
      // The type was lowered above, so "CGV" and "cgv" reach the same box; an unknown type gives
      // null and is ignored. If a type comes twice, the last entry with an acceptable address
      // wins.
      QLineEdit* box = type == QLatin1String("cgu")       ? edtUrlCGU
                       : type == QLatin1String("cgv")     ? edtUrlCGV
                       : type == QLatin1String("privacy") ? edtUrlPrivacy
                       : type == QLatin1String("cookies") ? edtUrlCookies
                                                          : nullptr;
      if (box && IsWebAddress(address)) box->setText(address.trimmed());
    }
    return true;
  }
  // The server's own message comes first; the HTTP status is shown only when there is none.
  if (reply.contains(QStringLiteral("error")))
    error = reply.value(QStringLiteral("error")).toVariant().toString();
  else
    error = ZvTr("Unknown error from Clausia server") + QStringLiteral(" (HTTP ") + QString::number(answer.status) + u')';
  return false;
}

void TZvDialogClausiaDocs::btnResetClick() {
  if (zvMessageDlg(ZvTr("Clear all Clausia fields?") + QStringLiteral("\r\n\r\n") +
                       ZvTr("Click OK afterwards to confirm (the site will revert to its previous integration)."),
                   mtConfirmation, mbYes | mbNo) != mrYes)
    return;
  // Empties the boxes only. The site keeps its stored values until OK writes the empty ones, which
  // is why the question mentions OK.
  for (QLineEdit* edit : {edtEmail, edtInvoice, edtUrlCGU, edtUrlCGV, edtUrlPrivacy, edtUrlCookies}) edit->clear();
  lblStep2Status->SetMarkup(QString());
}

// Stores the six trimmed values, then, if the site now has any Clausia data, explains what
// publication will do with it. After a reset nothing is left to explain, so the dialog just
// closes.
void TZvDialogClausiaDocs::btnOKClick() {
  if (TZvSite* site = AppServices().CurrentSite()) {
    site->SetClausiaEmail(edtEmail->text().trimmed());
    site->SetClausiaInvoice(edtInvoice->text().trimmed());
    site->SetClausiaCGUUrl(edtUrlCGU->text().trimmed());
    site->SetClausiaCGVUrl(edtUrlCGV->text().trimmed());
    site->SetClausiaPrivacyUrl(edtUrlPrivacy->text().trimmed());
    site->SetClausiaCookiesUrl(edtUrlCookies->text().trimmed());
    // The values must be stored before this point: this test and those below ask the site, not the
    // boxes, so the message describes the new state.
    if (site->HasClausiaAny()) {
      QString s = QStringLiteral("<b>") + ZvTr("Clausia documents linked to your website") + QStringLiteral("</b><br><br>") +
                  ZvTr("At publication, Zarvo will automatically:") + QStringLiteral("<br>");
      // The lines on terms of sale and privacy appear only when those documents are set; the list
      // of footer tokens is shown in every case.
      if (site->HasClausiaCGV())
        s += QStringLiteral("<br>- ") +
             ZvTr("Replace the link to your terms of sale with your Clausia CGV URL (footer, checkout)") +
             QStringLiteral("<br>- ") + ZvTr("Skip generation of _tos.html (no longer needed)");
      if (!site->GetClausiaPrivacyUrl().isEmpty())
        s += QStringLiteral("<br>- ") + ZvTr("Replace the link to your privacy policy with your Clausia privacy URL");
      s += QStringLiteral("<br><br>") +
           ZvTr("To display the other documents (CGU, cookies) in your footer, insert these tokens in your custom footer "
                "or any topic content:") +
           QStringLiteral("<br><br>") + QStringLiteral("<b><i>%ZV-CGU-LINK%</i></b> : ") + ZvTr("Terms of use") +
           QStringLiteral("<br><b><i>%ZV-CGV-LINK%</i></b> : ") + ZvTr("Terms of sale") +
           QStringLiteral("<br><b><i>%ZV-PRIVACY-LINK%</i></b> : ") + ZvTr("Privacy policy") +
           QStringLiteral("<br><b><i>%ZV-COOKIEPOLICY-LINK%</i></b> : ") + ZvTr("Cookie policy");
      SMEConfirm(s);
    }
  }
  accept();
}

// The result of exec is not needed, since btnOKClick has already written to the site when it
// returns.
void ShowClausiaDocsDialog() {
  TZvDialogClausiaDocs dialog(ZvDialogParent());
  dialog.exec();
}
