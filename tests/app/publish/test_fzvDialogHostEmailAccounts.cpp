/*
 * Drives the host dialog of a site through its e-mail account controls and checks what ends up in
 * the combo box, the stored accounts, the stored default user name and the messages shown. A
 * fixture sets up a current site with two accounts, and opens the dialog with a handler in place
 * of the modal account dialog, so a button click runs through to its result without a user. The
 * tests then set the site or the dialog's fields, click a button, and compare the stored state by
 * reading it back. Anything the click depends on, such as the handler or a queued message answer,
 * has to be in place before it.
 */
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogEmailAccount.h"
#include "fzvDialogHost.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEmailAccounts.h"
#include "uzvFolders.h"
#include "zvSiteTestSupport.h"
#include "zvStalledWait.h"

namespace test_fzvDialogHostEmailAccounts {

namespace {

// Looked up with QStringList::contains, which compares whole entries, so this must match the full
// message text.
const QString kNotCompatible = "Sorry, SMTP is not compatible with your host server";

class HostEmailAccounts : public zvtest::SiteTest {
 protected:
  // The language is fixed to English because the tests compare message and item texts literally.
  // The base set-up comes first, since the settings and the site are built on it.
  void SetUp() override {
    SiteTest::SetUp();
    SettingsIni().WriteString("General", "Language", "en");
    ReloadHostsIni();
    FSite = NewSite();
    AppServices().SetCurrentSite(FSite.get());
    Store("a@example.org", "smtp.example.org", "465", "tls");
    Store("b@example.org", "smtp.example.com", "587", "");
  }
  // Takes things down in reverse: the dialog goes before the site it was opened for, and the
  // application's plain pointer to the site is cleared before the site is freed, so it never
  // dangles.
  void TearDown() override {
    FDialog.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    ReloadHostsIni();
    SiteTest::TearDown();
  }
  // Returns void because ASSERT_TRUE needs that; a failed save therefore leaves only this helper
  // and the test goes on.
  static void Store(const QString& user, const QString& server, const QString& port, const QString& encryption) {
    ASSERT_TRUE(TZvEmailAccount(user, "password", server, port, encryption).Save(false));
  }
  // The wizard on step 4; the account dialog is answered by answer (which may fill it).
  TZvDialogHost& Open(std::function<int(TZvDialogEmailAccount&)> answer = {}) {
    // A second call replaces the dialog, so a reference returned earlier is dead from then on.
    FDialog = std::make_unique<TZvDialogHost>();
    // The hint and the script address are read before answer runs, so they show the dialog as it
    // was opened, whatever answer changes. Without an answer the dialog counts as cancelled.
    FDialog->FShowEmailAccountDialog = [this, answer](TZvDialogEmailAccount& d) {
      ++FDialogsShown;
      FHint = d.OAuth2Hint();
      FScriptUrl = d.edtAuthScriptUrl->text();
      return answer ? answer(d) : int(QDialog::Rejected);
    };
    FDialog->pgcMain->setCurrentWidget(FDialog->tabWebURL);
    return *FDialog;
  }
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent by
  // hand to make this count as one.
  static void Choose(TZvDialogHost& d, int index) {
    d.cbxEmailAccount->setCurrentIndex(index);
    Q_EMIT d.cbxEmailAccount->activated(index);
  }
  static QStringList Items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
  }

  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvDialogHost> FDialog;
  // Adds up over all dialogs of a test; loops set it back to 0 before each round.
  int FDialogsShown = 0;
  QString FHint;
  QString FScriptUrl;
};

TEST_F(HostEmailAccounts, ChoiceIsTheSitesDefaultAtOnceAndStaysAfterCancel) {
  TZvEmailAccount::SetDefaultUserName("b@example.org");
  TZvDialogHost& d = Open();
  EXPECT_EQ(Items(d.cbxEmailAccount), (QStringList{"PHP mail() function of your host", "a@example.org", "b@example.org"}));
  EXPECT_EQ(d.cbxEmailAccount->currentText(), "b@example.org");
  EXPECT_TRUE(d.btnEditEmailAccount->isEnabled());
  EXPECT_TRUE(d.btnDeleteEmailAccount->isEnabled());

  Choose(d, 1);
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), "a@example.org");
  // Index 0 is PHP mail(), which is stored as an empty default user name and leaves nothing to
  // edit or delete.
  Choose(d, 0);
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), "");
  EXPECT_FALSE(d.btnEditEmailAccount->isEnabled());
  EXPECT_FALSE(d.btnDeleteEmailAccount->isEnabled());
  // The choice is written when it is made, so the Cancel that follows has nothing to take back.
  Choose(d, 1);
  d.btnCancel->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), "a@example.org");
}

TEST_F(HostEmailAccounts, PersonalPageServiceFallsBackToPhpMailWithoutChangingTheDefault) {
  TZvEmailAccount::SetDefaultUserName("a@example.org");
  TZvDialogHost& d = Open();
  ASSERT_EQ(d.cbxEmailAccount->currentIndex(), 1);
  // Only the display falls back to index 0; the stored default must survive, since the address may
  // be a passing state while the user is typing.
  d.edtRemoteSite->setText("http://mysite.free.fr");
  EXPECT_FALSE(d.cbxEmailAccount->isEnabled());
  EXPECT_EQ(d.cbxEmailAccount->currentIndex(), 0);
  EXPECT_FALSE(d.btnEditEmailAccount->isEnabled());
  EXPECT_FALSE(d.btnDeleteEmailAccount->isEnabled());
  EXPECT_TRUE(d.btnAddEmailAccount->isEnabled());
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), "a@example.org");

  d.edtRemoteSite->setText("www.example.net");
  EXPECT_TRUE(d.cbxEmailAccount->isEnabled());
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), "a@example.org");
}

TEST_F(HostEmailAccounts, KnownProvidersRefuseSmtpAccounts) {
  zvtest::WriteBytes(DataDir() + "hosts14.ini", zvtest::ReadBytes(zvtest::Fixture("host/hosts14.ini")));
  ReloadHostsIni();
  struct Case {
    bool preset;
    QString server;
    bool refused;
  };
  for (const Case& c : {Case{false, "ftp.acme-host.example", true}, Case{false, "FTP.Acme-Host.example", true},
                        Case{false, "ftp.bighost.example", false}, Case{false, "ftp.other.example", false},
                        Case{true, "", true}}) {
    // Messages pile up over the rounds, so the count before the click marks where this round's
    // begin: with 2 already there, mid(2) gives only the new ones.
    const qsizetype shown = HeadlessAppServices().Messages().size();
    FDialogsShown = 0;
    TZvDialogHost& d = Open();
    if (c.preset) {
      d.rbtHostPreset->setChecked(true);
    } else {
      d.rbtHostManual->setChecked(true);
      d.edtFTPServer->setText(c.server);
    }
    d.btnAddEmailAccount->click();
    // A refusal comes before the account dialog opens: no dialog and the message, or else one
    // dialog and no such message.
    EXPECT_EQ(FDialogsShown, c.refused ? 0 : 1) << c.server.toStdString();
    EXPECT_EQ(HeadlessAppServices().Messages().mid(shown).contains(kNotCompatible), c.refused) << c.server.toStdString();
  }
}

TEST_F(HostEmailAccounts, EditKeepsTheUserNameAndAddMakesTheNewAccountTheDefault) {
  TZvEmailAccount::SetDefaultUserName("b@example.org");
  TZvDialogHost& d = Open([](TZvDialogEmailAccount& dlg) {
    EXPECT_FALSE(dlg.edtEmail->isEnabled());
    EXPECT_EQ(dlg.edtEmail->text(), "a@example.org");
    EXPECT_EQ(dlg.edtServer->text(), "smtp.example.org");
    EXPECT_EQ(dlg.edtPort->text(), "465");
    EXPECT_EQ(dlg.cbxEncrypt->currentText(), "tls");
    dlg.edtServer->setText("mail.example.org");
    return dlg.btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
  });
  Choose(d, 1);
  d.btnEditEmailAccount->click();
  ASSERT_EQ(FDialogsShown, 1);
  // Built from the user name alone, the object takes its other fields from the stored account, so
  // this checks what was saved and not what the dialog held.
  TZvEmailAccount edited("a@example.org");
  EXPECT_EQ(edited.FSMTPServer, "mail.example.org");
  EXPECT_EQ(edited.FEncryption, "tls");
  // The answer never touched the password, so an edit has to carry it over.
  EXPECT_EQ(edited.FPassword, "password");
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), "a@example.org");
  // Still PHP mail() plus two accounts: the edit replaced the entry and did not add one.
  EXPECT_EQ(d.cbxEmailAccount->count(), 3);

  // A new account, without encryption, becomes the default and is selected.
  d.FShowEmailAccountDialog = [](TZvDialogEmailAccount& dlg) {
    // This handler replaces the one set by Open, so FDialogsShown and FHint no longer change from
    // here on.
    EXPECT_TRUE(dlg.edtEmail->isEnabled());
    EXPECT_EQ(dlg.edtEmail->text(), "");
    dlg.edtEmail->setText("new@example.net");
    dlg.edtServer->setText("smtp.example.net");
    dlg.edtPort->setText("25");
    dlg.edtPassword->setText("pass word");
    return dlg.btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
  };
  d.btnAddEmailAccount->click();
  TZvEmailAccount added("new@example.net");
  EXPECT_EQ(added.FSMTPServer, "smtp.example.net");
  EXPECT_EQ(added.FSMTPPort, "25");
  EXPECT_EQ(added.FEncryption, "");
  EXPECT_EQ(added.FPassword, "pass word");
  EXPECT_EQ(added.FAuthType, "");
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), "new@example.net");
  EXPECT_EQ(d.cbxEmailAccount->currentText(), "new@example.net");
  EXPECT_EQ(d.cbxEmailAccount->count(), 4);

  // Cancel stores nothing.
  d.FShowEmailAccountDialog = [](TZvDialogEmailAccount& dlg) {
    dlg.edtServer->setText("changed.example.net");
    return int(QDialog::Rejected);
  };
  d.btnEditEmailAccount->click();
  EXPECT_EQ(TZvEmailAccount("new@example.net").FSMTPServer, "smtp.example.net");
}

TEST_F(HostEmailAccounts, StoredOAuth2AccountIsShownAndKeptWhenTheScriptIsMissing) {
  ASSERT_TRUE(TZvEmailAccount("me@gmail.com", "", "smtp.gmail.com", "587", "tls", "XOAUTH2", "client-id",
                              "client-secret", "refresh-token")
                  .Save(true));
  TZvDialogHost& d = Open([](TZvDialogEmailAccount& dlg) {
    // The hint is there, yet the box is ticked: a missing condition blocks ticking it, but does
    // not untick an account stored with OAuth2.
    EXPECT_FALSE(dlg.OAuth2Hint().isEmpty());
    EXPECT_TRUE(dlg.chkOAuth2->isChecked());
    EXPECT_FALSE(dlg.pnlAuth->isHidden());
    EXPECT_EQ(dlg.edtClientID->text(), "client-id");
    EXPECT_EQ(dlg.edtRefreshToken->text(), "refresh-token");
    // The stored settings, not the provider's proposal.
    EXPECT_EQ(dlg.edtPort->text(), "587");
    EXPECT_EQ(dlg.cbxEncrypt->currentText(), "tls");
    return dlg.btnOKClick() ? int(QDialog::Accepted) : int(QDialog::Rejected);
  });
  ASSERT_EQ(d.cbxEmailAccount->currentText(), "me@gmail.com");
  d.btnEditEmailAccount->click();
  ASSERT_EQ(FDialogsShown, 1);
  const TZvEmailAccount kept("me@gmail.com");
  EXPECT_EQ(kept.FAuthType, "XOAUTH2");
  EXPECT_EQ(kept.FClientSecret, "client-secret");
  EXPECT_EQ(kept.FRefreshToken, "refresh-token");
  EXPECT_EQ(kept.FSMTPPort, "587");
  EXPECT_EQ(kept.FEncryption, "tls");
}

// The token page is asked for off the window's thread: against a web space that takes the
// connection and never answers, Stop ends the wait, and the account dialog opens with the hint
// of a missing page (the request's late answer is never read).
TEST_F(HostEmailAccounts, StopEndsTheTokenPageCheckAsForAMissingPage) {
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  // The service, the PHP version and the host are all in order, so the missing page is the only
  // condition left for the hint.
  FSite->SetUseISForm2mail(true);
  FSite->SetPHPVersion("8.2.0");
  TZvDialogHost& d = Open();
  d.rbtHostManual->setChecked(true);
  d.edtFTPServer->setText("ftp.example.org");
  d.cbxSSL->setCurrentIndex(0);
  d.edtRemoteSite->setText(stalled.HostPort());
  // Must exist before the click, which returns only when the wait and the account dialog are both
  // over.
  zvtest::WaitWatch watch(&d.FWaitDialog, true);
  d.btnAddEmailAccount->click();
  EXPECT_TRUE(watch.StopPressed());
  EXPECT_LT(watch.Elapsed(), 4000) << "Stop ends the wait before the request's time-out";
  ASSERT_EQ(FDialogsShown, 1);
  EXPECT_EQ(FHint,
            "The OAuth2 script (get_oauth_token.php) does not seem to be present on your web space.\r\n"
            "You must install it by publishing your website first in order to use OAuth2.");
}

TEST_F(HostEmailAccounts, DeleteAsksFirst) {
  TZvEmailAccount::SetDefaultUserName("a@example.org");
  TZvDialogHost& d = Open();
  // The answer is queued first because the question is asked and answered inside the click.
  HeadlessAppServices().QueueButton(mbNo);
  d.btnDeleteEmailAccount->click();
  EXPECT_EQ(d.cbxEmailAccount->count(), 3);
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Remove \"a@example.org\"?");

  HeadlessAppServices().QueueButton(mbYes);
  d.btnDeleteEmailAccount->click();
  EXPECT_EQ(Items(d.cbxEmailAccount), (QStringList{"PHP mail() function of your host", "b@example.org"}));
  EXPECT_EQ(d.cbxEmailAccount->currentIndex(), 0);
  EXPECT_EQ(TZvEmailAccount::GetDefaultUserName(), "");
  EXPECT_FALSE(d.btnDeleteEmailAccount->isEnabled());
}

// The OAuth2 box against the site: enabled by the address's provider, usable (no hint) only
// with a host, the form to e-mail service, PHP 8 and the token page (the shipped one) on the web
// space; its hint names each missing condition, and while there is one, ticking the box is
// refused with it.
TEST_F(HostEmailAccounts, OAuth2BoxFollowsTheAddressAndTheSite) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("unzip");
  ASSERT_EQ(zvtest::RunTool("unzip",
                            {"-q", zvtest::DataDir() + "/templates/iserv/sendmail/sendmail.lib", "-d", PathOf("www")}),
            0);
  // Stops here if the archive's layout differs, which would otherwise look like a missing page in
  // the cases below.
  ASSERT_TRUE(QFileInfo::exists(PathOf("www/_iserv/sendmail/PHPMailer/get_oauth_token.php")));
  QDir().mkpath(PathOf("empty"));
  zvtest::TPhpServer withPage, withoutPage;
  ASSERT_TRUE(withPage.Start(PathOf("www"), PhpServerOptions()));
  ASSERT_TRUE(withoutPage.Start(PathOf("empty"), PhpServerOptions()));

  const QString host = "The web host of the site is not configured yet.";
  const QString form = "SMTP OAuth2 needs the \"form to email\" i-service: turn it on in the settings.";
  const QString php = "PHP 8 or greater is required for using SMTP OAUTH2 (your host: PHP %1).";
  const QString unknownPhp =
      "PHP 8 or greater is required for using SMTP OAUTH2 (run the PHP test to find the PHP version of your host).";
  const QString script =
      "The OAuth2 script (get_oauth_token.php) does not seem to be present on your web space.\r\n"
      "You must install it by publishing your website first in order to use OAuth2.";
  struct Case {
    const char* name;
    bool page;
    QString server;
    bool form2mail;
    QString version;
    QStringList hint;
  };
  // Version 10.0 shows that the major number is compared as a number, as text it would sort before
  // 8. The last row fixes the order of the hint's parts.
  const Case cases[] = {
      {"everything there", true, "ftp.example.org", true, "8.1.2", {}},
      {"no host", true, "", true, "8.3.0", {host}},
      {"form to e-mail off", true, "ftp.example.org", false, "8.1.2", {form}},
      {"PHP 7", true, "ftp.example.org", true, "7.4.33", {php.arg("7.4.33")}},
      {"PHP not tested", true, "ftp.example.org", true, "?", {unknownPhp}},
      {"no token page", false, "ftp.example.org", true, "10.0", {script}},
      {"nothing", false, "", false, "?", {host, form, unknownPhp, script}},
  };
  struct Address {
    QString email;
    bool offered;
  };
  for (const Case& c : cases) {
    FSite->SetUseISForm2mail(c.form2mail);
    FSite->SetPHPVersion(c.version);
    for (const Address& a :
         {Address{"me@gmail.com", true}, Address{"me@yahoo.co.uk", true}, Address{"me@example.org", false}}) {
      SCOPED_TRACE(std::string(c.name) + " " + a.email.toStdString());
      const qsizetype shown = HeadlessAppServices().Messages().size();
      bool enabled = false, ticked = false;
      FDialogsShown = 0;
      // Captures this round's locals by reference, so it may run only during the click below.
      TZvDialogHost& d = Open([&](TZvDialogEmailAccount& dlg) {
        dlg.edtEmail->setText(a.email);
        enabled = dlg.chkOAuth2->isEnabled();
        if (enabled) dlg.chkOAuth2->click();
        ticked = dlg.chkOAuth2->isChecked();
        return int(QDialog::Rejected);
      });
      d.rbtHostManual->setChecked(true);
      d.edtFTPServer->setText(c.server);
      d.cbxSSL->setCurrentIndex(0);
      d.edtRemoteSite->setText(QStringLiteral("127.0.0.1:%1").arg((c.page ? withPage : withoutPage).Port()));
      d.btnAddEmailAccount->click();
      ASSERT_EQ(FDialogsShown, 1);
      EXPECT_EQ(FHint, c.hint.join("\r\n"));
      EXPECT_EQ(enabled, a.offered);
      EXPECT_EQ(ticked, a.offered && c.hint.isEmpty());
      // One message, equal to the hint, appears only where the box could be clicked and was
      // refused: with PHP 7, for the gmail and yahoo addresses but not for example.org.
      EXPECT_EQ(HeadlessAppServices().Messages().mid(shown),
                a.offered && !c.hint.isEmpty() ? QStringList{FHint} : QStringList{});
      // Expected in every case, even without an FTP server, so the address comes from the web
      // address alone.
      EXPECT_EQ(FScriptUrl, QStringLiteral("http://127.0.0.1:%1/_iserv/sendmail/PHPMailer/get_oauth_token.php")
                                .arg((c.page ? withPage : withoutPage).Port()));
    }
  }
}

} // namespace

} // namespace test_fzvDialogHostEmailAccounts
