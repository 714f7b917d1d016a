#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "fzvDialogEmailAccount.h"
#include "uzvAppServices.h"
#include "uzvEmailAccountEntries.h"
#include "uzvFolders.h"
#include "zvSiteTestSupport.h"

namespace test_fzvDialogEmailAccount {

namespace {

class EmailAccountDialog : public zvtest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // The shipped provider table.
    zvtest::WriteBytes(SmtpProvidersFileName(),
                       zvtest::ReadBytes(zvtest::DataDir() + QStringLiteral("/templates/smtp-providers.ini")));
  }
  std::unique_ptr<TZvDialogEmailAccount> Open() {
    auto d = std::make_unique<TZvDialogEmailAccount>();
    d->FShellOpen = [this](const QString& a) {
      FOpened << a;
      return true;
    };
    return d;
  }
  QStringList FOpened;
};

TEST_F(EmailAccountDialog, ProviderTableOfTheShippedFile) {
  const QList<TZvSmtpProvider> providers = LoadSmtpProviders(SmtpProvidersFileName());
  ASSERT_EQ(providers.size(), 11);
  struct Case {
    QString email, server, port, encryption;
  };
  for (const Case& c : {Case{"me@yahoo.co.uk", "smtp.mail.yahoo.com", "465", "auto"},
                        Case{"me@gmail.com", "smtp.gmail.com", "465", "auto"},
                        Case{"me@free.fr", "smtp.free.fr", "587", "auto"},
                        Case{"me@sfr.fr", "smtp.sfr.fr", "465", "ssl"}, Case{"me@neuf.fr", "smtp.sfr.fr", "465", "ssl"},
                        Case{"me@cegetel.net", "smtp.sfr.fr", "465", "ssl"},
                        Case{"me@bbox.fr", "smtp.bbox.fr", "587", "ssl"}}) {
    const TZvSmtpProvider* p = FindSmtpProvider(providers, c.email);
    ASSERT_NE(p, nullptr) << c.email.toStdString();
    EXPECT_EQ(p->Server, c.server) << c.email.toStdString();
    EXPECT_EQ(p->Port, c.port) << c.email.toStdString();
    EXPECT_EQ(p->Encryption, c.encryption) << c.email.toStdString();
  }
  for (const QString& none : {QString("me@example.org"), QString("gmail.com@example.org"), QString("me@freebox.example")})
    EXPECT_EQ(FindSmtpProvider(providers, none), nullptr) << none.toStdString();
  EXPECT_EQ(MailProviderWord("me@mail.gmail.com"), "MAIL.GMAIL");
  EXPECT_TRUE(LoadSmtpProviders(PathOf("missing.ini")).isEmpty());
}

TEST_F(EmailAccountDialog, AddressProposesTheProvidersSettings) {
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), "SMTP email account");
  EXPECT_EQ(d->cbxEncrypt->currentText(), "auto");
  EXPECT_FALSE(d->pnlConfig->isEnabled());
  EXPECT_TRUE(d->pnlAuth->isHidden());

  d->edtEmail->setText("Me@SFR.fr");
  EXPECT_EQ(d->edtEmail->text(), "me@sfr.fr");
  EXPECT_TRUE(d->pnlConfig->isEnabled());
  EXPECT_EQ(d->edtServer->text(), "smtp.sfr.fr");
  EXPECT_EQ(d->edtPort->text(), "465");
  EXPECT_EQ(d->cbxEncrypt->currentText(), "ssl");
  EXPECT_FALSE(d->chkOAuth2->isEnabled());

  // A provider outside the table keeps server and port and goes back to "auto".
  d->edtServer->setText("Mail.Example.org");
  EXPECT_EQ(d->edtServer->text(), "mail.example.org");
  d->edtPort->setText("2525");
  d->cbxEncrypt->setCurrentIndex(2);
  d->edtEmail->setText("me@example.org");
  EXPECT_EQ(d->edtServer->text(), "mail.example.org");
  EXPECT_EQ(d->edtPort->text(), "2525");
  EXPECT_EQ(d->cbxEncrypt->currentText(), "auto");

  d->edtEmail->setText("me@example");
  EXPECT_FALSE(d->pnlConfig->isEnabled());

  // OAuth2 is offered for Gmail; its token button waits for the client id and secret.
  d->edtEmail->setText("me@gmail.com");
  EXPECT_TRUE(d->chkOAuth2->isEnabled());
  EXPECT_TRUE(d->pnlAuth->isEnabled());
  EXPECT_FALSE(d->btnGetRefreshToken->isEnabled());
  EXPECT_EQ(d->lblAuthScriptURl->text(), "Redirect URL to allow in your GMAIL account");
  d->edtClientID->setText("id");
  d->edtClientSecret->setText("secret");
  EXPECT_TRUE(d->btnGetRefreshToken->isEnabled());
}

TEST_F(EmailAccountDialog, OkChecksTheEntriesInOrder) {
  struct Case {
    QString email, server, password;
    bool oauth2;
    QString id, secret, token;
    QString message; // empty: accepted
  };
  const QString missing = "Please enter the %1 of your mail account";
  for (const Case& c : {
           Case{"me@Example", "a.example", "secret", false, "", "", "", "Please enter a valid email address"},
           Case{"me@example.org", "smtp", "secret", false, "", "", "",
                "Please enter the SMTP server address of your mail provider"},
           Case{"me@example.org", ".example", "secret", false, "", "", "",
                "Please enter the SMTP server address of your mail provider"},
           Case{"me@example.org", "a.example", "secret", false, "", "", "", ""},
           Case{"me@example.org", "a.example", "abc", false, "", "", "", missing.arg("password")},
           Case{"me@example.org", "a.example", " a b ", false, "", "", "", missing.arg("password")},
           Case{"me@gmail.com", "smtp.gmail.com", "", true, "client", "secret", "token", ""},
           Case{"me@gmail.com", "smtp.gmail.com", "", true, "cli", "secret", "token", missing.arg("Client Id")},
           Case{"me@gmail.com", "smtp.gmail.com", "", true, "client", " s e c ", "token", missing.arg("Client secret")},
           Case{"me@gmail.com", "smtp.gmail.com", "", true, "client", "secret", "abc", missing.arg("Refresh token")},
       }) {
    HeadlessAppServices().Reset();
    auto d = Open();
    d->edtEmail->setText(c.email);
    d->edtServer->setText(c.server);
    d->edtPassword->setText(c.password);
    d->SetOAuth2Checked(c.oauth2);
    d->edtClientID->setText(c.id);
    d->edtClientSecret->setText(c.secret);
    d->edtRefreshToken->setText(c.token);
    const bool closed = d->btnOKClick();
    EXPECT_EQ(closed, c.message.isEmpty()) << c.email.toStdString() << " " << c.server.toStdString();
    EXPECT_EQ(d->result(), closed ? QDialog::Accepted : QDialog::Rejected);
    if (c.message.isEmpty())
      EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
    else
      EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{c.message}) << c.server.toStdString();
  }
}

// Addresses of the names reserved for examples and tests are addresses like any other: the
// account's settings open for them and OK takes them.
TEST_F(EmailAccountDialog, AddressesOfReservedExampleDomainsAreAccepted) {
  for (const char* email : {"owner@sunrise.example", "owner@example.com", "owner@example.org", "owner@example.net",
                            "owner@shop.test", "owner@nothing.invalid", "owner@host.localhost",
                            "orders@sunrise-bakery.example", "first.last@mail.sunrise.example"}) {
    SCOPED_TRACE(email);
    HeadlessAppServices().Reset();
    auto d = Open();
    d->edtEmail->setText(QString::fromLatin1(email));
    EXPECT_EQ(d->edtEmail->text(), QString::fromLatin1(email));
    EXPECT_TRUE(d->pnlConfig->isEnabled());
    d->edtServer->setText("smtp.sunrise.example");
    d->edtPassword->setText("secret");
    EXPECT_TRUE(d->btnOKClick());
    EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty())
        << HeadlessAppServices().Messages().join("\n").toStdString();
  }
}

TEST_F(EmailAccountDialog, OkRemovesBlanksButKeepsThePasswordAndTheChosenSettings) {
  auto d = Open();
  d->edtEmail->setText("me@gmail.com");
  d->edtServer->setText(" smtp . example . net ");
  d->edtPort->setText("587");
  d->cbxEncrypt->setCurrentIndex(2);
  d->edtPassword->setText(" pass word ");
  d->SetOAuth2Checked(true);
  d->edtClientID->setText(" my id ");
  d->edtClientSecret->setText("my secret ");
  d->edtRefreshToken->setText(" 1//tok en ");
  // Typing in the client id proposes the provider's settings again, as typing the address does.
  EXPECT_EQ(d->edtServer->text(), "smtp.gmail.com");
  d->edtServer->setText(" smtp . example . net ");
  d->edtPort->setText("587");
  d->cbxEncrypt->setCurrentIndex(2);
  ASSERT_TRUE(d->btnOKClick());
  EXPECT_EQ(d->edtServer->text(), "smtp.example.net");
  EXPECT_EQ(d->edtPassword->text(), " pass word ");
  EXPECT_EQ(d->edtClientID->text(), "myid");
  EXPECT_EQ(d->edtClientSecret->text(), "mysecret");
  EXPECT_EQ(d->edtRefreshToken->text(), "1//token");
  // Cleaning the client id on OK does not bring the provider's settings back.
  EXPECT_EQ(d->edtPort->text(), "587");
  EXPECT_EQ(d->cbxEncrypt->currentText(), "tls");
}

TEST_F(EmailAccountDialog, OAuth2HintRefusesTheBoxUnlessCtrlIsHeld) {
  const QString hint = "The script is missing.";
  auto d = Open();
  d->edtEmail->setText("me@gmail.com");
  d->SetOAuth2Hint(hint);
  d->chkOAuth2->click();
  EXPECT_FALSE(d->chkOAuth2->isChecked());
  EXPECT_TRUE(d->pnlAuth->isHidden());
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{hint});

  HeadlessAppServices().SetModifiers(Qt::ControlModifier);
  d->chkOAuth2->click();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  EXPECT_TRUE(d->chkOAuth2->isChecked());
  EXPECT_FALSE(d->pnlAuth->isHidden());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
  d->chkOAuth2->click();
  EXPECT_TRUE(d->pnlAuth->isHidden());

  // The program ticks the box of a stored OAuth2 account whatever the hint says.
  d->SetOAuth2Checked(true);
  EXPECT_TRUE(d->chkOAuth2->isChecked());
  EXPECT_FALSE(d->pnlAuth->isHidden());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(EmailAccountDialog, ScriptAddressAndRefreshTokenAddress) {
  const QString script = "https://www.example.net/_iserv/sendmail/PHPMailer/get_oauth_token.php";
  struct Case {
    QString site, shown;
  };
  for (const Case& c : {Case{"https://www.example.net/", script}, Case{script, script},
                        Case{"http://h.example/other/get_oauth_token.php?x=1", "http://h.example/other/get_oauth_token.php?x=1"}}) {
    auto d = Open();
    d->SetSiteURL(c.site);
    EXPECT_EQ(d->edtAuthScriptUrl->text(), c.shown) << c.site.toStdString();
  }

  auto d = Open();
  d->SetSiteURL("https://www.example.net/");
  d->edtEmail->setText("me@gmail.com");
  d->edtClientID->setText(" 123-abc.apps ");
  d->edtClientSecret->setText("s3cr&t");
  d->btnGetRefreshTokenClick();
  EXPECT_TRUE(FOpened.isEmpty()); // no place on the host yet
  d->FHostDir = "ftp.example.net/www";
  d->btnGetRefreshTokenClick();
  ASSERT_EQ(FOpened.size(), 1);
  const QUrl opened(FOpened.first());
  EXPECT_EQ(opened.adjusted(QUrl::RemoveQuery).toString(), script);
  const QUrlQuery query(opened);
  EXPECT_EQ(query.queryItemValue("p"), "google");
  EXPECT_EQ(query.queryItemValue("id"), "123-abc.apps");
  EXPECT_FALSE(query.hasQueryItem("sec"));
  EXPECT_FALSE(FOpened.first().contains("s3cr")) << FOpened.first().toStdString();

  d->edtEmail->setText("me@yahoo.fr");
  d->edtClientID->setText("");
  d->btnGetRefreshTokenClick();
  ASSERT_EQ(FOpened.size(), 2);
  EXPECT_EQ(QUrlQuery(QUrl(FOpened.last())).query(), "p=yahoo");

  // A blocking hint or an address without a token provider opens nothing.
  d->SetOAuth2Hint("missing");
  d->btnGetRefreshTokenClick();
  d->SetOAuth2Hint(QString());
  d->edtEmail->setText("me@example.org");
  d->btnGetRefreshTokenClick();
  EXPECT_EQ(FOpened.size(), 2);
}

} // namespace

} // namespace test_fzvDialogEmailAccount
