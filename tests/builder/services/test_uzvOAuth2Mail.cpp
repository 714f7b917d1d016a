// SMTP OAuth2 on a published site under php -S, with a stand-in provider and an SMTP server on
// loopback (oauth_flow.py drives the browser): the token page's round trip, forms to e-mail
// sent through an XOAUTH2 account, a revoked refresh token that fails and says so, and a
// password account that still sends. And the connection security of the published mail
// sender against servers speaking TLS from the first byte, offering STARTTLS, offering neither
// or saying nothing.
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvEmailAccounts.h"
#include "zvOAuthPeers.h"
#include "zvServiceTestSupport.h"

namespace test_uzvOAuth2Mail {

namespace {

using zvtest::Text;
using zvtest::TOAuthPeers;

const QString kRecipient = QStringLiteral("owner@example.com");

class OAuth2MailTest : public zvtest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    FSite->SetUseISForm2mail(true);
    FSite->SetOrderFormEmail(kRecipient);
  }
  // A host, the form to e-mail service and PHP 8: the published mail sender logs in by XOAUTH2.
  void AllowOAuth2() {
    FSite->XMLData()->WriteString(QStringLiteral("site.host.host_name"), QStringLiteral("Example hosting"));
    FSite->SetPHPVersion(QStringLiteral("8.2.7"));
    ASSERT_TRUE(FSite->isOAuth2Supported(true));
  }
  // The Gmail account with that refresh token (a stored one gets the new token), as the default.
  static void StoreOAuth2Account(const QString& refreshToken, int smtpPort) {
    TZvEmailAccount account(QStringLiteral("me@gmail.com"), QString(), QStringLiteral("127.0.0.1"),
                            QString::number(smtpPort), QString(), QStringLiteral("XOAUTH2"),
                            QLatin1String(TOAuthPeers::kClientId), QLatin1String(TOAuthPeers::kClientSecret),
                            refreshToken);
    account.FRefreshToken = refreshToken;
    ASSERT_TRUE(account.Save(true));
  }
  void Publish() {
    FSite->F_IS_GenerateCommonFiles = false;
    SetSiteServiceFiles(&FGen);
    FSite->GenerateISFiles(false);
    SetSiteServiceFiles(nullptr);
    ASSERT_TRUE(FGen.LastErrors().isEmpty()) << FGen.LastErrors().join(u'\n').toStdString();
  }
  // oauth_flow.py with its arguments; its output.
  static QString Flow(const QStringList& args) {
    QString output;
    const int rc = zvtest::RunTool(
        QStringLiteral("/usr/bin/python3"),
        QStringList{qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/oauth_flow.py")} + args,
        &output, 120000);
    EXPECT_EQ(rc, 0) << output.toStdString();
    return output.trimmed();
  }
  // A certificate for localhost and 127.0.0.1 (cert.pem, key.pem) that the mail servers present
  // and the published sender trusts (php -S started by StartTrustingWebServer).
  void MakeCertificate() {
    zvtest::NeedPeer("openssl");
    ASSERT_EQ(zvtest::MakeLocalhostCertificate(PathOf("cert.pem"), PathOf("key.pem"), {"IP:127.0.0.1"}), 0);
  }
  QString StartTrustingWebServer() {
    EXPECT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions() + QStringList{QStringLiteral("-d"),
                                                                            "openssl.cafile=" + PathOf("cert.pem")}));
    return FWeb.Url();
  }
  // php with its curl extension (the php peer ends the test when missing): the sender's requests.
  static bool PhpHasCurl() {
    return zvtest::RunTool(QStringLiteral("php"),
                           {QStringLiteral("-r"), QStringLiteral("exit(function_exists('curl_init') ? 0 : 1);")}) == 0;
  }
  void PointProvidersAt(const TOAuthPeers& peers) {
    SettingsIni().WriteString(QStringLiteral("OAuth2"), QStringLiteral("GoogleAuthUrl"),
                              peers.ProviderUrl(QStringLiteral("authorize")));
    SettingsIni().WriteString(QStringLiteral("OAuth2"), QStringLiteral("GoogleTokenUrl"),
                              peers.ProviderUrl(QStringLiteral("token")));
  }
  // A page of the test beside the site: the mail sender's answer for a mail with the program's
  // account of that user name.
  void WriteProbe() {
    zvtest::WriteBytes(
        Out(QStringLiteral("probe.php")),
        "<?php\nrequire __DIR__ . '/_iserv/common/com.php';\nrequire __DIR__ . '/_iserv/sendmail/sendmail.php';\n"
        "$a = array();\n"
        "foreach( ZV_PREDEF_ACCOUNTS as $x ) if( isset( $x['username'] ) && $x['username'] === (string)$_GET['u'] ) $a "
        "= $x;\n"
        "$r = zv_sendmail( $a, 'owner@example.com', 'Probe', 'Probe body' );\n"
        "echo $r === true ? 'SENT' : 'FAILED ' . $r;\n");
  }
};

TEST_F(OAuth2MailTest, TheSenderAndTheTokenPageFollowTheSite) {
  const QString providers = QStringLiteral("_iserv/sendmail/PHPMailer/providers.php");
  // Without PHP 8 the sender keeps its blocks commented; the token page and its table are there.
  Publish();
  const QString sender = Text(Out(QStringLiteral("_iserv/sendmail/sendmail.php")));
  EXPECT_TRUE(sender.contains(QLatin1String("/* PHP8{")));
  EXPECT_TRUE(sender.contains(QLatin1String("$predef_accounts = [];")));
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_iserv/sendmail/PHPMailer/get_oauth_token.php"))));
  // With the default settings the table is the shipped one.
  EXPECT_EQ(Text(Out(providers)),
            Text(qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/assets/sendmail/PHPMailer/providers.php")));
  const QString htaccess = Text(Out(QStringLiteral("_iserv/sendmail/PHPMailer/.htaccess")));
  EXPECT_TRUE(htaccess.startsWith(QLatin1String("Require all denied\n<Files \"get_oauth_token.php\">")))
      << htaccess.toStdString();

  // With PHP 8: the blocks open, the accounts listed with their secrets masked, the providers'
  // addresses from the settings, written as PHP literals.
  AllowOAuth2();
  StoreOAuth2Account(QLatin1String(TOAuthPeers::kRefreshToken), 2525);
  SettingsIni().WriteString(QStringLiteral("OAuth2"), QStringLiteral("GoogleTokenUrl"),
                            QStringLiteral("https://o.example/t?a='b'\\"));
  Publish();
  const QString opened = Text(Out(QStringLiteral("_iserv/sendmail/sendmail.php")));
  EXPECT_FALSE(opened.contains(QLatin1String("/* PHP8{")));
  EXPECT_TRUE(opened.contains(QLatin1String("// PHP8}\r\n")));
  EXPECT_TRUE(opened.contains(QLatin1String("$predef_accounts = [\r\n\t\t[\"username\"=>\"me@gmail.com\"")));
  EXPECT_TRUE(Text(Out(providers)).contains(QLatin1String("'token' => 'https://o.example/t?a=\\'b\\'\\\\',")));
  ExpectPhpLints(Out(QStringLiteral("_iserv/sendmail")));
  for (const QString& f : zvtest::FilesUnder(Out(QStringLiteral("_iserv")), QString())) {
    const QByteArray bytes = zvtest::ReadBytes(f);
    EXPECT_FALSE(bytes.contains(TOAuthPeers::kClientSecret) || bytes.contains(TOAuthPeers::kRefreshToken))
        << "a secret in clear in " << f.toStdString();
  }
}

TEST_F(OAuth2MailTest, TokenPageFormsAndRefusedTokensOnPhpS) {
  zvtest::NeedPeer("python3:aiosmtpd");
  if (!PhpHasCurl()) ZV_PEER_MISSING() << "php's curl extension (php-curl) is missing";
  MakeCertificate();
  TOAuthPeers peers;
  const QString maildir = PathOf(QStringLiteral("maildir"));
  ASSERT_TRUE(peers.StartProvider());
  // The logins cross a STARTTLS connection, as every login of the sender must.
  ASSERT_TRUE(peers.StartSmtp(maildir, PathOf("cert.pem"), PathOf("key.pem")));
  PointProvidersAt(peers);
  AllowOAuth2();
  StoreOAuth2Account(QLatin1String(TOAuthPeers::kRefreshToken), peers.SmtpPort());
  Publish();
  WriteProbe();
  const QString base = StartTrustingWebServer();

  // The token page's round trip, nothing kept on the host.
  EXPECT_EQ(Flow({QStringLiteral("token"), base, Out(QString()), QLatin1String(TOAuthPeers::kClientId),
                  QLatin1String(TOAuthPeers::kClientSecret), QLatin1String(TOAuthPeers::kRefreshToken)}),
            QStringLiteral("ok"));

  // A form reaches the owner through the XOAUTH2 account, and so does a mail of the program's list.
  EXPECT_EQ(
      Flow({QStringLiteral("form"), base, maildir, kRecipient, QStringLiteral("303"), QStringLiteral("me@gmail.com")}),
      QStringLiteral("ok"));
  EXPECT_EQ(Flow({QStringLiteral("probe"), base, QStringLiteral("me@gmail.com")}), QStringLiteral("SENT"));
  EXPECT_EQ(TOAuthPeers::Mails(maildir).size(), 2);

  // A revoked refresh token: the form fails, and the sender says why.
  StoreOAuth2Account(QLatin1String(TOAuthPeers::kRevokedToken), peers.SmtpPort());
  Publish();
  EXPECT_EQ(Flow({QStringLiteral("form"), base, maildir, kRecipient, QStringLiteral("502")}), QStringLiteral("ok"));
  EXPECT_EQ(Flow({QStringLiteral("probe"), base, QStringLiteral("me@gmail.com")}),
            QStringLiteral("FAILED Could not authenticate with SMTP OAuth2: the provider refused the request "
                           "(invalid_grant: Token has been expired or revoked.)"));

  // A password account on the same server still sends.
  ASSERT_TRUE(TZvEmailAccount(QStringLiteral("site@example.org"), QStringLiteral("s3cret"), QStringLiteral("127.0.0.1"),
                              QString::number(peers.SmtpPort()))
                  .Save(true));
  Publish();
  EXPECT_EQ(Flow({QStringLiteral("form"), base, maildir, kRecipient, QStringLiteral("303"),
                  QStringLiteral("site@example.org")}),
            QStringLiteral("ok"));
  EXPECT_EQ(TOAuthPeers::Mails(maildir).size(), 3);
}

// The published mail sender against a server of each kind on a free port, with the rule's
// choice for each port and encryption: every row sends, or fails with the reason: at once where
// the server answers what the other side did not expect (a TLS handshake where a greeting was
// awaited, a greeting where a handshake was) or offers no STARTTLS to a login, which it then
// never sees; only a server that says nothing at all is waited for. Port 465 is never bound: a
// server written "address:port" is connected on that port while the account's port (465)
// chooses the security, which PHPMailer allows. A Gmail-style OAuth2 account (port 465,
// encryption "auto", stored empty) sends a form.
TEST_F(OAuth2MailTest, EachEncryptionAgainstEachServerKindSendsOrSaysWhy) {
  zvtest::NeedPeer("python3:aiosmtpd");
  if (!PhpHasCurl()) ZV_PEER_MISSING() << "php's curl extension (php-curl) is missing";
  MakeCertificate();
  TOAuthPeers implicitServer, startTlsServer, plainServer, silentServer;
  ASSERT_TRUE(implicitServer.StartProvider());
  ASSERT_TRUE(implicitServer.StartSmtp(PathOf("implicit"), PathOf("cert.pem"), PathOf("key.pem"), true));
  ASSERT_TRUE(startTlsServer.StartSmtp(PathOf("starttls"), PathOf("cert.pem"), PathOf("key.pem")));
  ASSERT_TRUE(plainServer.StartSmtp(PathOf("plain")));
  ASSERT_TRUE(silentServer.StartSilent());
  PointProvidersAt(implicitServer);
  AllowOAuth2();
  const QString implicitAt = QStringLiteral("127.0.0.1:%1").arg(implicitServer.SmtpPort());
  StoreOAuth2Account(QLatin1String(TOAuthPeers::kRefreshToken), 465);
  {
    TZvEmailAccount gmail(QStringLiteral("me@gmail.com"));
    gmail.FSMTPServer = implicitAt;
    ASSERT_TRUE(gmail.Save(true));
  }
  Publish();
  // The sender's answer, then on a line of its own the seconds it took.
  zvtest::WriteBytes(
      Out(QStringLiteral("send.php")),
      "<?php\ndefine( 'ZV_SMTP_GREETING_WAIT', 3 );\nrequire __DIR__ . '/_iserv/common/com.php';\n"
      "require __DIR__ . '/_iserv/sendmail/sendmail.php';\n"
      "$t = microtime( true );\n"
      "$r = zv_sendmail( array( 'username' => 'site@example.org', 'server' => $_GET['s'], 'port' => $_GET['p'],\n"
      "  'encryption' => $_GET['e'], 'password' => 's3cret' ), 'owner@example.com', 'Row', 'Row body' );\n"
      "echo ( $r === true ? 'SENT' : 'FAILED ' . $r ), \"\\n\", sprintf( '%.3f', microtime( true ) - $t );\n");
  const QString base = StartTrustingWebServer();
  const QString startTlsAt = QStringLiteral("127.0.0.1:%1").arg(startTlsServer.SmtpPort());
  const QString plainAt = QStringLiteral("127.0.0.1:%1").arg(plainServer.SmtpPort());
  const QString silentAt = QStringLiteral("127.0.0.1:%1").arg(silentServer.SmtpPort());
  const QString tlsFirst =
      QStringLiteral(
          "FAILED The mail server %1 answered with a TLS handshake where its greeting was awaited: it expects TLS "
          "from the first byte (usual on port 465). Choose the encryption \"ssl\".")
          .arg(implicitAt);
  const QString noStartTls =
      QStringLiteral(
          "FAILED The mail server %1 offers no secure connection (STARTTLS), and the login is never sent without "
          "one: choose the encryption \"ssl\" or ask your provider.")
          .arg(plainAt);
  // The rows that fail at once end within this inside PHP; the others within the greeting wait
  // (3 s) and the TLS question's own (3 s), with room for a busy machine.
  constexpr double kAtOnce = 2.0;
  constexpr double kWaited = 15.0;
  const struct {
    QString server;
    int port;
    const char* encryption;
    QString says;
    double within;
  } rows[] = {
      {implicitAt, 465, "", QStringLiteral("SENT"), kWaited},
      {implicitAt, 465, "auto", QStringLiteral("SENT"), kWaited},
      {QStringLiteral("127.0.0.1"), implicitServer.SmtpPort(), "ssl", QStringLiteral("SENT"), kWaited},
      {QStringLiteral("127.0.0.1"), startTlsServer.SmtpPort(), "tls", QStringLiteral("SENT"), kWaited},
      {QStringLiteral("127.0.0.1"), startTlsServer.SmtpPort(), "auto", QStringLiteral("SENT"), kWaited},
      {QStringLiteral("127.0.0.1"), startTlsServer.SmtpPort(), "", QStringLiteral("SENT"), kWaited},
      {QStringLiteral("127.0.0.1"), startTlsServer.SmtpPort(), "ssl",
       QStringLiteral("FAILED No TLS connection could be opened with the mail server %1 (").arg(startTlsAt), kAtOnce},
      {QStringLiteral("127.0.0.1"), implicitServer.SmtpPort(), "tls", tlsFirst, kAtOnce},
      {QStringLiteral("127.0.0.1"), implicitServer.SmtpPort(), "auto", tlsFirst, kAtOnce},
      // A plain server offering AUTH without STARTTLS, with a login: "auto" and the wizard's empty value.
      {QStringLiteral("127.0.0.1"), plainServer.SmtpPort(), "auto", noStartTls, kAtOnce},
      {QStringLiteral("127.0.0.1"), plainServer.SmtpPort(), "", noStartTls, kAtOnce},
      {QStringLiteral("127.0.0.1"), silentServer.SmtpPort(), "tls",
       QStringLiteral("FAILED The mail server %1 did not greet within 3 seconds. If it expects TLS").arg(silentAt),
       kWaited},
  };
  int sent = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(QStringLiteral("%1 port %2 \"%3\"").arg(r.server).arg(r.port).arg(r.encryption).toStdString());
    const QString answer = Flow({QStringLiteral("get"), base + QStringLiteral("send.php?s=%1&p=%2&e=%3")
                                                                   .arg(r.server)
                                                                   .arg(r.port)
                                                                   .arg(QString::fromLatin1(r.encryption))});
    const qsizetype lastLine = answer.lastIndexOf(u'\n');
    ASSERT_GT(lastLine, 0) << answer.toStdString();
    EXPECT_TRUE(answer.left(lastLine).startsWith(r.says)) << answer.toStdString();
    bool isNumber = false;
    const double took = answer.mid(lastLine + 1).toDouble(&isNumber);
    EXPECT_TRUE(isNumber && took < r.within) << answer.toStdString();
    if (r.says == u"SENT") ++sent;
  }
  EXPECT_EQ(TOAuthPeers::Mails(PathOf("implicit")).size() + TOAuthPeers::Mails(PathOf("starttls")).size() +
                TOAuthPeers::Mails(PathOf("plain")).size(),
            sent);
  // The plain server never saw a login: the password did not cross the line in clear.
  EXPECT_EQ(TOAuthPeers::AuthSeen(PathOf("plain")), QStringList());
  EXPECT_FALSE(TOAuthPeers::AuthSeen(PathOf("starttls")).isEmpty());

  // The published form through the Gmail-style OAuth2 account.
  EXPECT_EQ(Flow({QStringLiteral("form"), base, PathOf("implicit"), kRecipient, QStringLiteral("303"),
                  QStringLiteral("me@gmail.com")}),
            QStringLiteral("ok"));
}

// On a host below PHP 8 the published sender refuses an XOAUTH2 account with the reason.
TEST_F(OAuth2MailTest, WithoutPhp8TheSenderSaysWhatIsMissing) {
  zvtest::NeedPeer("php");
  StoreOAuth2Account(QLatin1String(TOAuthPeers::kRefreshToken), 2525);
  Publish();
  const QString run =
      QStringLiteral(
          "require '%1/_iserv/common/com.php'; require '%1/_iserv/sendmail/sendmail.php';"
          "echo zv_sendmail( %2, 'owner@example.com', 'S', 'B' );")
          .arg(Out(QString()).chopped(1), TZvEmailAccount::ExportDefaultAccountAsArray(true, QString()));
  QString output;
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), run}, &output), 0);
  EXPECT_EQ(output.trimmed(), QStringLiteral("SMTP OAuth2 needs PHP 8 or newer on the host: run the PHP test of the "
                                             "hosting wizard, then publish the site again"));
}

} // namespace

} // namespace test_uzvOAuth2Mail
