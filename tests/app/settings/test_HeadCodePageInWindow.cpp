// The head code and security page inside the main window: the head-code dialog edits in the
// program's code editor, and HTTPS asks the host for its certificate's expiry date (a TLS
// server on loopback, the probe run by php as the host would).
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <stdexcept>

#include "fzvDialogHtmlHead.h"
#include "fzvMainForm.h"
#include "fzvMainFrameSettings.h"
#include "fzvSettingsSecurityPages.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvQsci.h"
#include "uzvSettingsFrameRegistration.h"
#include "uzvSite.h"
#include "uzvSslProbe.h"
#include "zvMainFormHarness.h"

namespace test_HeadCodePageInWindow {

using namespace zvtest;

namespace {

// Tests of the settings window's head-code and security page, working on the page's own widgets
// inside the real main window. The fixture keeps what outlives a test body: the global runner of
// the probe's scripts, saved in SetUp and put back in TearDown, and the TLS server process. Page()
// brings the page up, and OnModal must be called before the click that opens a dialog, because
// that click does not return until the dialog is closed.
class HeadCodePageInWindow : public MainFormHarness {
protected:
  void SetUp() override {
    MainFormHarness::SetUp();
    RegisterSettingsFrame();
    UseUILanguage("en");
    FSavedRunner = SslProbeScriptRunner();
  }
  void TearDown() override {
    // The runner a test installs captures that test's local variables by reference, so it must not
    // stay in place once the test body has ended.
    SslProbeScriptRunner() = FSavedRunner;
    // A failed ASSERT leaves the test body early with the server still running; on the normal path
    // the test has already ended it.
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished();
    }
    MainFormHarness::TearDown();
    UseUILanguage(QString());
  }
  // Null when frame 45 is not the settings frame, so callers assert before using the page.
  TZvSettingsHtmlPage* Page() {
    Form().GotoFrame(45, 9);
    auto* f = qobject_cast<TZvMainFrameSettings*>(Form().FramePtrFromFrameID(45));
    return f ? f->tabHTML : nullptr;
  }
  // Runs check on the modal dialog that opens once the current event has ended.
  static void OnModal(std::function<void(QWidget*)> check) {
    // Polls every 10 ms from inside the dialog's own event loop; a tick that finds no modal widget
    // yet does nothing.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        // Stopped before check runs, so that events processed inside check cannot start it twice.
        // deleteLater, because this very lambda, with its copy of check, belongs to the timer's
        // connection.
        timer->stop();
        timer->deleteLater();
        check(w);
      }
    });
    timer->start(10);
  }

  TZvHostScriptRunner FSavedRunner;
  QProcess FServer;
};

TEST_F(HeadCodePageInWindow, HeadCodeIsEditedInTheCodeEditor) {
  TZvSettingsHtmlPage* p = Page();
  ASSERT_NE(p, nullptr);
  TZvSite* site = Form().CurrentSite();
  site->SetCustomHEAD("<meta name=\"old\">");
  bool seen = false;
  OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TzvDialogHtmlHead*>(w);
    // An unexpected window is closed, so that the click below returns and the test fails on seen
    // instead of hanging.
    if (!dlg) {
      w->close();
      return;
    }
    auto* editor = dlg->findChild<QsciScintilla*>();
    seen = editor != nullptr;
    if (!editor) return dlg->reject();
    EXPECT_TRUE(dlg->synSiteCustomHead->isHidden());
    EXPECT_EQ(editor->text(), "<meta name=\"old\">");
    EXPECT_EQ(dlg->windowTitle(), "<HEAD> section");
    EXPECT_TRUE(dlg->chkUseCustomHeadInDesign->isVisible());
    editor->setText("<HTML><HEAD><meta name=\"new\"></HEAD></HTML>");
    dlg->btnOKClick();
  });
  p->btnHtmlHead->click();
  EXPECT_TRUE(seen);
  // A whole document was typed in; what the site keeps is the content between the HEAD tags.
  EXPECT_EQ(site->GetCustomHEAD(), "<meta name=\"new\">");
}

TEST_F(HeadCodePageInWindow, HttpsAsksTheHostForTheCertificateDate) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("openssl");
  const QString root = PathOf("www/");
  QDir().mkpath(root);
  const QString cert = PathOf("cert.pem"), key = PathOf("key.pem");
  ASSERT_EQ(RunTool("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
                                "-out", cert, "-days", "40", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}),
            0);
  QString end;
  ASSERT_EQ(RunTool("openssl", {"x509", "-in", cert, "-noout", "-enddate", "-dateopt", "iso_8601"}, &end), 0);
  // The expiry is read back from the certificate, not computed from the 40 days:
  // "notAfter=2030-01-31 12:00:00Z" gives "2030-01-31".
  const QDate endDate = QDate::fromString(end.section(u'=', 1).left(10), Qt::ISODate);
  ASSERT_TRUE(endDate.isValid()) << end.toStdString();
  const int port = FreePort();
  // With -WWW the server answers with files from its working directory, so this must be the folder
  // the runner writes the page to.
  FServer.setWorkingDirectory(root);
  FServer.setStandardOutputFile(QProcess::nullDevice());
  FServer.start("openssl", {"s_server", "-quiet", "-WWW", "-accept", QString::number(port), "-cert", cert, "-key", key});
  ASSERT_TRUE(FServer.waitForStarted());
  // waitForStarted tells that the process runs, not that it listens yet; the sleeps add up to at
  // most 60 seconds.
  for (int i = 0; i < 2400 && !Accepts(port); ++i) QThread::msleep(25);
  ASSERT_TRUE(Accepts(port));

  TZvSite* site = Form().CurrentSite();
  site->XMLData()->WriteString("site.general.lastpublicationdate", "2026-01-01");
  site->XMLData()->WriteString("site.host.remote_site", QString("http://127.0.0.1:%1").arg(port));
  site->XMLData()->WriteString("site.host.ftp_server", "ftp.example.org");
  // The transfer tool's stand-in: the uploaded probe runs as the host's PHP would, and its
  // page is what the TLS server serves.
  QStringList scripts;
  SslProbeScriptRunner() = [&](TZvSite&, const QString& script, const QString&, const QString&, const QString&, const QString&) {
    scripts << script;
    if (script.startsWith("put ")) {
      QString out;
      // Strips the five characters of put, space and quote, and the closing quote: from the 14
      // characters of put "/t/a.php" the 8 of /t/a.php remain. UTC matches the zone openssl prints
      // its date in, so the day cannot differ.
      if (RunTool("php", {"-d", "date.timezone=UTC", script.mid(5, script.size() - 6)}, &out) != 0)
        throw std::runtime_error("php failed");
      WriteBytes(root + "sslexpdate.php", out.toUtf8());
    } else {
      QFile::remove(root + "sslexpdate.php");
    }
    return QString("ok");
  };
  TZvSettingsHtmlPage* p = Page();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->chkUseSSL->isEnabled());
  p->chkUseSSL->click();
  EXPECT_TRUE(site->UseSSL());
  EXPECT_EQ(site->GetSSLExpDate().date(), endDate);
  EXPECT_EQ(p->dtpSSLExpDate->date(), endDate);
  // One script uploads the probe and one removes it, so no page is left on the host.
  EXPECT_EQ(scripts.size(), 2) << scripts.join(" | ").toStdString();
  EXPECT_FALSE(QFile::exists(root + "sslexpdate.php"));
  // The server gone, the check reports a failure and keeps the date.
  FServer.kill();
  FServer.waitForFinished();
  p->sbtCheckSSLExpDate->click();
  EXPECT_EQ(site->GetSSLExpDate().date(), endDate);
}

} // namespace

} // namespace test_HeadCodePageInWindow
