// The legal-documents dialog: opens the Clausia questionnaire pre-filled from the site,
// retrieves the document addresses of a purchase from the service, and stores the purchase
// and the four addresses in the site on OK.
//
// The service's address is the program setting Services/ClausiaApiUrl (default
// "https://app.clausia.ai"); its home page is Services/ClausiaHomePage.
#pragma once

#include <functional>

#include "fzvCustomForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDVHtmlLabel;

// The service's home page and the base address of its retrieval request.
QString ZvClausiaHomePage();
QString ZvClausiaApiUrl();

class TZvDialogClausiaDocs : public TZvCustomForm {
  Q_OBJECT
public:
  explicit TZvDialogClausiaDocs(QWidget* owner = nullptr);

  void FormShow();
  void btnOpenClausiaClick();
  void btnRetrieveDocsClick();
  void btnResetClick();
  void btnOKClick();
  // The retrieval request with the purchase e-mail and invoice number, asked without blocking
  // the window: fills the four address boxes from the answer; false with the error text
  // otherwise, or with *stopped set when the user stopped the wait.
  bool RetrieveDocuments(const QString& email, const QString& invoice, QString& error, bool* stopped = nullptr);

  TDVHtmlLabel* lblIntro;
  QLabel* lblStep1;
  QPushButton* btnOpenClausia;
  QLabel* lblStep1Hint;
  QLabel* lblStep2;
  QLineEdit* edtInvoice;
  QLineEdit* edtEmail;
  QPushButton* btnRetrieveDocs;
  TDVHtmlLabel* lblStep2Status;
  QLabel* lblStep3;
  QLineEdit* edtUrlCGU;
  QLineEdit* edtUrlCGV;
  QLineEdit* edtUrlPrivacy;
  QLineEdit* edtUrlCookies;
  QPushButton* btnReset;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // Opens an address with the desktop (tests replace it).
  std::function<bool(const QString&)> FShellOpen;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void SetStatus(const QString& text, const char* colour);
};

// Shows the dialog modally over the program's window; what OK stores is in the site.
void ShowClausiaDocsDialog();
