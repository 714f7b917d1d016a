/*
 * Drives the dialog that fetches legal-document links for an invoice and an email, with a PHP
 * router on loopback as the service. The fixture writes the router into the test folder, starts it
 * and stores its address in the settings before a dialog sends a request. Tests fill the boxes and
 * click the dialog's own buttons, then compare the status markup, the four link boxes and the
 * values kept in the site. Questions and information boxes are modal, so the driver that answers
 * them has to exist before the click that brings them up.
 */
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "fzvDialogClausiaDocs.h"
#include "fzvDialogSME.h"
#include "sDVLabel.h"
#include "zvModalDriver.h"
#include "zvSiteTestSupport.h"
#include "zvStalledWait.h"

namespace test_fzvDialogClausiaDocs {

namespace {

using zvtest::ModalDriver;

// The legal-documents service on loopback: the invoice number picks the answer.
const char kRouter[] = R"PHP(<?php
$inv = $_GET['inv'] ?? '';
header('Content-Type: application/json');
switch ($inv) {
case 'EMPTY': echo '{"ok":true,"documents":[]}'; break;
case 'CAPS':
  echo json_encode(['ok' => true, 'documents' => [
    ['type' => 'CGV', 'url' => 'https://docs.test/cgv'],
    ['type' => 'privacy', 'url' => 'https://docs.test/old'],
    ['type' => 'Privacy', 'url' => 'https://docs.test/privacy'],
    ['type' => 'other', 'url' => 'https://docs.test/other'],
    ['type' => 'cookies'],
    ['type' => 'cgu', 'url' => 'javascript:alert(1)'],
  ]]);
  break;
case 'NOERR': http_response_code(404); echo '{"ok":false}'; break;
case 'ERR': http_response_code(400); echo '{"ok":false,"error":"Invoice unknown"}'; break;
case 'NODOCS': echo '{"ok":true,"documents":{}}'; break;
case 'ECHO':
  echo json_encode(['ok' => true, 'documents' => [
    ['type' => 'cgu', 'url' => 'https://docs.test/terms?for=' . rawurlencode($_GET['email'] ?? '')]]]);
  break;
default: echo 'not json';
}
)PHP";

class ClausiaDocsTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    WriteFile("www/router.php", kRouter);
    // A server that does not start ends SetUp here; gtest then skips the test body but still runs
    // TearDown, so TearDown has to cope with FSite being null.
    ASSERT_TRUE(FServer.Start(PathOf("www"), {}, PathOf("www/router.php")));
    SettingsIni().WriteString("Services", "ClausiaApiUrl", FServer.Url());
    FSite = NewSite();
  }
  void TearDown() override {
    FServer.Stop();
    FSite.reset();
    AppServices().SetCurrentSite(nullptr);
    SiteTest::TearDown();
  }
  // Clicks Retrieve with the two boxes; each question that comes up gets the button; the
  // questions' texts are returned.
  QStringList Retrieve(TZvDialogClausiaDocs& d, const QString& invoice, const QString& email,
                       const char* answer = "btn1") {
    d.edtInvoice->setText(invoice);
    d.edtEmail->setText(email);
    QStringList texts;
    // One step answers one question. When none comes up the step does not run and the list stays
    // empty, which is how callers check that nothing was asked.
    ModalDriver driver({[&texts, answer](QWidget* w) {
                         if (auto* l = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) texts << l->text();
                         if (auto* b = zvtest::Child<QAbstractButton>(w, answer)) b->click();
                       }},
                       5000);
    // The click returns only after any question is closed and the request has ended, so callers
    // can compare the status and the boxes straight away.
    d.btnRetrieveDocs->click();
    EXPECT_FALSE(driver.TimedOut());
    return texts;
  }
  // The order CGU, CGV, privacy, cookies is the one the expected lists of the cases use.
  QStringList Boxes(const TZvDialogClausiaDocs& d) const {
    return {d.edtUrlCGU->text(), d.edtUrlCGV->text(), d.edtUrlPrivacy->text(), d.edtUrlCookies->text()};
  }
  zvtest::TPhpServer FServer;
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(ClausiaDocsTest, RepliesOfTheServiceFillTheBoxesOrSayWhyNot) {
  const QString red = "<fc:#cc0000>", green = "<fc:#008800>";
  struct Case {
    const char* invoice;
    QString status;
    QStringList boxes; // after the answer; the boxes start as "a", "b", "c", "d"
  };
  // A failed request has to leave these four values alone, while an empty documents list counts as
  // an answer and clears every box.
  const QStringList kept = {"https://a.test/", "https://b.test/", "https://c.test/", "https://d.test/"};
  // CAPS shows how entries are chosen. Types match in any letter case, so "CGV" fills its box; of
  // the two privacy entries the later one wins; the unknown type, the cookies entry without url
  // and the javascript: link are dropped. The count is of filled boxes, not entries: three usable
  // entries give 2. On failure the service's own error text is shown if there is one, as for ERR,
  // else the HTTP status, as for NOERR.
  const Case cases[] = {
      {"EMPTY", red + "No documents found for this purchase.</fc>", {"", "", "", ""}},
      {"CAPS", green + "2 document(s) retrieved successfully.</fc>",
       {"", "https://docs.test/cgv", "https://docs.test/privacy", ""}},
      {"NOERR", red + "Retrieval failed : Unknown error from Clausia server (HTTP 404)</fc>", kept},
      {"ERR", red + "Retrieval failed : Invoice unknown</fc>", kept},
      {"NODOCS", red + "Retrieval failed : Missing documents array in response</fc>", kept},
      {"BROKEN", red + "Retrieval failed : Invalid response from Clausia server</fc>", kept},
  };
  for (const Case& c : cases) {
    TZvDialogClausiaDocs d;
    d.FormShow();
    // Set after FormShow, which loads the site's stored values into the dialog.
    d.edtUrlCGU->setText(kept[0]);
    d.edtUrlCGV->setText(kept[1]);
    d.edtUrlPrivacy->setText(kept[2]);
    d.edtUrlCookies->setText(kept[3]);
    EXPECT_TRUE(Retrieve(d, c.invoice, "buyer@example.com").isEmpty()) << c.invoice;
    EXPECT_EQ(d.lblStep2Status->Markup(), c.status) << c.invoice;
    EXPECT_EQ(Boxes(d), c.boxes) << c.invoice;
  }
  // Nothing reaches the site without OK.
  EXPECT_EQ(FSite->GetClausiaCGVUrl(), "");

  // A service that does not answer.
  SettingsIni().WriteString("Services", "ClausiaApiUrl", QStringLiteral("http://127.0.0.1:%1").arg(zvtest::FreePort()));
  TZvDialogClausiaDocs d;
  // Nothing listens on the free port, so the request fails in the network layer and no HTTP status
  // comes back.
  Retrieve(d, "EMPTY", "buyer@example.com");
  // Only the start is compared, since the text after it depends on the network error.
  EXPECT_TRUE(d.lblStep2Status->Markup().startsWith(red + "Retrieval failed : Network error : ")) << d.lblStep2Status->Markup().toStdString();
}

// A service that takes the connection and never answers: the window's timers run, a progress
// window comes after a moment, and its Stop ends the wait with the boxes as they were.
TEST_F(ClausiaDocsTest, AServiceThatNeverAnswersLeavesTheWindowRunningAndStopEndsTheWait) {
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  SettingsIni().WriteString("Services", "ClausiaApiUrl", stalled.Url(""));
  TZvDialogClausiaDocs d;
  d.FormShow();
  d.show();
  d.edtUrlCGV->setText("https://docs.test/kept");
  d.edtInvoice->setText("INV-1");
  d.edtEmail->setText("buyer@example.com");
  {
    // The watch has to be in place before the click, because click() does not return until the
    // wait is over.
    zvtest::WaitWatch watch(nullptr, true);
    d.btnRetrieveDocs->click();
    EXPECT_TRUE(watch.StopPressed());
    EXPECT_LT(watch.Elapsed(), 10000) << "Stop ends the wait before the request's time-out";
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_EQ(d.edtUrlCGV->text(), "https://docs.test/kept");
  // A stopped wait is not reported as a failure: the status stays empty instead of showing
  // "Retrieval failed".
  EXPECT_EQ(d.lblStep2Status->Markup(), "");
}

TEST_F(ClausiaDocsTest, EmptyBoxesAndSwappedValues) {
  TZvDialogClausiaDocs d;
  d.FormShow();
  // Blanks count as an empty box. The EMPTY invoice would have given "No documents found" had the
  // request been sent, so the message also shows that it was not.
  Retrieve(d, "EMPTY", "  ");
  EXPECT_EQ(d.lblStep2Status->Markup(), "<fc:#cc0000>Please enter the purchase email.</fc>");
  Retrieve(d, "", "buyer@example.com");
  EXPECT_EQ(d.lblStep2Status->Markup(), "<fc:#cc0000>Please enter the invoice number.</fc>");

  // Yes exchanges the two boxes before the request.
  QStringList asked = Retrieve(d, "buyer@example.com", "ECHO", "btn1");
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], "It looks like you swapped the email and invoice number fields. Swap them automatically?");
  EXPECT_EQ(d.edtEmail->text(), "buyer@example.com");
  EXPECT_EQ(d.edtInvoice->text(), "ECHO");
  // The router puts the email it received into the link, with @ encoded as %40, so this proves
  // that the exchanged values were sent and not just displayed.
  EXPECT_EQ(d.edtUrlCGU->text(), "https://docs.test/terms?for=buyer%40example.com");
  // No sends the values as they are.
  asked = Retrieve(d, "buyer@example.com", "ECHO", "btn2");
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(d.edtInvoice->text(), "buyer@example.com");
  // The address went out as the invoice number, which no case of the router matches, so its
  // default answer "not json" comes back.
  EXPECT_EQ(d.lblStep2Status->Markup(), "<fc:#cc0000>Retrieval failed : Invalid response from Clausia server</fc>");
}

TEST_F(ClausiaDocsTest, OkStoresTheBoxesAndCancelLeavesTheSite) {
  FSite->SetClausiaEmail("old@example.com");
  FSite->SetClausiaCGVUrl("https://old.test/cgv");
  // The setters above may mark the site modified; cleared here, the flag tells only what the
  // dialog does.
  FSite->SetModified(false);
  {
    // Reset then Cancel: the site keeps its values.
    TZvDialogClausiaDocs d;
    d.show();
    EXPECT_EQ(d.edtEmail->text(), "old@example.com");
    // Reset asks for confirmation, and the driver presses its first button. StepsRun() below
    // proves that the question came.
    ModalDriver driver({[](QWidget* w) { zvtest::Child<QAbstractButton>(w, "btn1")->click(); }}, 5000);
    d.btnReset->click();
    EXPECT_EQ(driver.StepsRun(), 1u);
    d.btnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Reset empties the dialog's boxes only; the site still holds the old address in the next
    // check.
    EXPECT_EQ(d.edtEmail->text(), "");
    EXPECT_EQ(FSite->GetClausiaEmail(), "old@example.com");
    EXPECT_EQ(FSite->GetClausiaCGVUrl(), "https://old.test/cgv");
    EXPECT_FALSE(FSite->GetModified());
  }
  {
    // OK writes the trimmed boxes and tells what publication will do.
    TZvDialogClausiaDocs d;
    d.FormShow();
    EXPECT_EQ(d.edtEmail->text(), "old@example.com");
    d.edtInvoice->setText(" INV-1 ");
    d.edtUrlPrivacy->setText(" https://docs.test/privacy ");
    QString shown;
    // OK opens an information box, which has to be accepted before click() can return; its markup
    // is kept for the checks below.
    ModalDriver driver({[&shown](QWidget* w) {
                         if (auto* l = w->findChild<TDVHtmlLabel*>(QStringLiteral("htmlLabel"))) shown = l->Markup();
                         static_cast<QDialog*>(w)->accept();
                       }},
                       5000);
    d.btnOK->click();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(FSite->GetClausiaInvoice(), "INV-1");
    EXPECT_EQ(FSite->GetClausiaPrivacyUrl(), "https://docs.test/privacy");
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_TRUE(shown.contains("Skip generation of _tos.html")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Clausia privacy URL"));
    EXPECT_TRUE(shown.contains("<b><i>%ZV-COOKIEPOLICY-LINK%</i></b> : Cookie policy"));
  }
  {
    // All boxes emptied: stored empty, and no information box.
    TZvDialogClausiaDocs d;
    d.FormShow();
    // findChildren searches at any depth, so this clears the email and invoice boxes as well as
    // the links.
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) e->clear();
    // Would accept an information box if one came; StepsRun() staying 0 shows that none did.
    ModalDriver driver({[](QWidget* w) { static_cast<QDialog*>(w)->accept(); }}, 1000);
    d.btnOK->click();
    EXPECT_EQ(driver.StepsRun(), 0u);
    EXPECT_FALSE(FSite->HasClausiaAny());
    EXPECT_EQ(FSite->GetClausiaEmail(), "");
  }
}

} // namespace

} // namespace test_fzvDialogClausiaDocs
