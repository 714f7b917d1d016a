// The program's own SMTP sender: the connection security each port and encryption take, against
// loopback servers speaking TLS from the first byte or offering STARTTLS (every row sends or
// fails at once with the reason); and logging in by XOAUTH2 with an access token got from a
// stand-in provider for a refresh token.
#include "sDVSmtp.h"

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include "zvOAuthPeers.h"
#include "zvTestSupport.h"

namespace test_sDVSmtp {

namespace {

using zvtest::TOAuthPeers;

class SmtpOAuth2Test : public zvtest::TempDirTest {
 protected:
  void TearDown() override {
    SetSmtpCaFile(QString());
    TempDirTest::TearDown();
  }
  // The provider, and the SMTP server with STARTTLS under a certificate the sender trusts.
  bool StartPeers() {
    zvtest::NeedPeer("python3:aiosmtpd");
    zvtest::NeedPeer("openssl");
    EXPECT_EQ(zvtest::MakeLocalhostCertificate(PathOf("cert.pem"), PathOf("key.pem")), 0);
    SetSmtpCaFile(PathOf("cert.pem"));
    EXPECT_TRUE(FPeers.StartProvider());
    EXPECT_TRUE(FPeers.StartSmtp(PathOf("maildir"), PathOf("cert.pem"), PathOf("key.pem")));
    return true;
  }
  TDVOAuth2Refresh Refresh(const QString& refreshToken) const {
    return {FPeers.ProviderUrl("token"), QLatin1String(TOAuthPeers::kClientId),
            QLatin1String(TOAuthPeers::kClientSecret), refreshToken};
  }
  TDVSmtpMail Mail(const QString& token) const {
    TDVSmtpMail mail;
    mail.Host = QStringLiteral("localhost");
    mail.Port = FPeers.SmtpPort();
    mail.Login = true;
    mail.UserName = QStringLiteral("me@gmail.com");
    mail.OAuth2Token = token;
    mail.From = QStringLiteral("me@gmail.com");
    mail.Subject = QStringLiteral("Sent with OAuth2");
    mail.Html = QStringLiteral("<p>Hello</p>");
    mail.Recipients = {QStringLiteral("ann@example.org")};
    return mail;
  }

  TOAuthPeers FPeers;
};

// The rule, port 465 included (never bound by a test).
TEST(SmtpSecurity, PortAndEncryptionChooseTheConnection) {
  using S = TDVSmtpSecurity;
  const struct {
    int port;
    const char* encryption;
    S security;
  } rows[] = {{465, "", S::ImplicitTls},
              {465, "auto", S::ImplicitTls},
              {465, " AUTO ", S::ImplicitTls},
              {465, "ssl", S::ImplicitTls},
              {465, "tls", S::StartTls},
              {587, "", S::StartTlsIfOffered},
              {587, "auto", S::StartTlsIfOffered},
              {587, "SSL", S::ImplicitTls},
              {587, "tls", S::StartTls},
              {25, "", S::StartTlsIfOffered},
              {2525, "starttls", S::StartTlsIfOffered}};
  for (const auto& r : rows)
    EXPECT_EQ(SmtpSecurityOf(r.port, QString::fromLatin1(r.encryption)), r.security)
        << r.port << " \"" << r.encryption << '"';
}

// A password account against a server of each kind on a free port: what the rule chooses for
// the account's encryption either sends, or fails with the reason: at once where the server
// answers what the other side did not expect (a TLS handshake where a greeting was awaited, a
// greeting where a handshake was), or offers no STARTTLS to a login, which it then never sees;
// only a server that says nothing at all is waited for.
class SmtpSecurityTest : public zvtest::TempDirTest {
 protected:
  void TearDown() override {
    SetSmtpCaFile(QString());
    TempDirTest::TearDown();
  }
};

TEST_F(SmtpSecurityTest, EachEncryptionAgainstEachServerKindSendsOrSaysWhy) {
  if (!TOAuthPeers::Available() || !zvtest::HaveTool(QStringLiteral("openssl")))
    ZV_PEER_MISSING() << "python3-aiosmtpd or openssl missing";
  ASSERT_EQ(zvtest::MakeLocalhostCertificate(PathOf("cert.pem"), PathOf("key.pem")), 0);
  SetSmtpCaFile(PathOf("cert.pem"));
  TOAuthPeers implicitServer, startTlsServer, plainServer, silentServer;
  ASSERT_TRUE(implicitServer.StartSmtp(PathOf("implicit"), PathOf("cert.pem"), PathOf("key.pem"), true));
  ASSERT_TRUE(startTlsServer.StartSmtp(PathOf("starttls"), PathOf("cert.pem"), PathOf("key.pem")));
  ASSERT_TRUE(plainServer.StartSmtp(PathOf("plain")));
  ASSERT_TRUE(silentServer.StartSilent());
  enum TKind { Implicit, StartTls, Plain, Silent };
  // The rows that fail at once end within this; the silent server's within the answer wait (3 s)
  // and the TLS question's own (3 s), with room for a busy machine.
  constexpr qint64 kAtOnceMs = 2000;
  constexpr qint64 kWaitedMs = 15000;
  const char* const tlsFirst =
      "The mail server localhost:%1 answered with a TLS handshake where its greeting was awaited: it expects TLS "
      "from the first byte (usual on port 465). Choose the encryption \"ssl\".";
  const char* const noStartTls =
      "The mail server localhost:%1 offers no secure connection (STARTTLS), and the login is never sent without "
      "one: choose the encryption \"ssl\" or ask your provider.";
  const struct {
    const char* encryption;
    TKind server;
    const char* says; // empty: sent
    qint64 withinMs;
  } rows[] = {
      {"ssl", Implicit, "", kWaitedMs},
      {"tls", StartTls, "", kWaitedMs},
      {"auto", StartTls, "", kWaitedMs},
      {"", StartTls, "", kWaitedMs},
      {"ssl", StartTls, "No TLS connection could be opened with the mail server localhost:%1 (", kAtOnceMs},
      {"ssl", Plain, "No TLS connection could be opened with the mail server localhost:%1 (", kAtOnceMs},
      {"tls", Implicit, tlsFirst, kAtOnceMs},
      {"auto", Implicit, tlsFirst, kAtOnceMs},
      {"tls", Plain, noStartTls, kAtOnceMs},
      {"auto", Plain, noStartTls, kAtOnceMs},
      {"", Plain, noStartTls, kAtOnceMs},
      {"tls", Silent, "The mail server localhost:%1 did not greet within 3 seconds. If it expects TLS", kWaitedMs},
  };
  int sent = 0;
  for (const auto& r : rows) {
    const TOAuthPeers& server = r.server == Implicit   ? implicitServer
                                : r.server == StartTls ? startTlsServer
                                : r.server == Plain    ? plainServer
                                                       : silentServer;
    SCOPED_TRACE(std::string(r.encryption) + " against " +
                 (r.server == Implicit   ? "implicit TLS"
                  : r.server == StartTls ? "STARTTLS"
                  : r.server == Plain    ? "plain"
                                         : "silent"));
    TDVSmtpMail mail;
    mail.Host = QStringLiteral("localhost");
    mail.Port = server.SmtpPort();
    mail.Encryption = QString::fromLatin1(r.encryption);
    mail.Login = true;
    mail.UserName = QStringLiteral("site@example.org");
    mail.Password = QStringLiteral("s3cret");
    mail.From = QStringLiteral("site@example.org");
    mail.Subject = QStringLiteral("Row");
    mail.Html = QStringLiteral("<p>%1</p>").arg(QString::fromLatin1(r.encryption));
    mail.Recipients = {QStringLiteral("ann@example.org")};
    QElapsedTimer clock;
    clock.start();
    const QString error = SendSmtpMail(mail, 3000);
    EXPECT_LT(clock.elapsed(), r.withinMs);
    if (!*r.says) {
      EXPECT_EQ(error, QString());
      ++sent;
    } else {
      EXPECT_TRUE(error.startsWith(QString::fromLatin1(r.says).arg(server.SmtpPort()))) << error.toStdString();
    }
  }
  const int kept = TOAuthPeers::Mails(PathOf("implicit")).size() + TOAuthPeers::Mails(PathOf("starttls")).size() +
                   TOAuthPeers::Mails(PathOf("plain")).size();
  EXPECT_EQ(kept, sent);
  // The plain server never saw a login: the password did not cross the line in clear.
  EXPECT_EQ(TOAuthPeers::AuthSeen(PathOf("plain")), QStringList());
  EXPECT_FALSE(TOAuthPeers::AuthSeen(PathOf("starttls")).isEmpty());
}

TEST_F(SmtpOAuth2Test, TheRefreshTokensAccessTokenLogsInByXOAuth2) {
  ASSERT_TRUE(StartPeers()) << "the loopback servers did not start";
  QString token;
  ASSERT_EQ(FetchOAuth2AccessToken(Refresh(QLatin1String(TOAuthPeers::kRefreshToken)), token), QString());
  EXPECT_EQ(token, QLatin1String(TOAuthPeers::kAccessToken));
  ASSERT_EQ(SendSmtpMail(Mail(token)), QString());
  const QList<QByteArray> mails = TOAuthPeers::Mails(PathOf("maildir"));
  ASSERT_EQ(mails.size(), 1);
  EXPECT_TRUE(mails.first().contains("X-Login: me@gmail.com")) << mails.first().toStdString();
  EXPECT_TRUE(mails.first().contains("X-RcptTo: ann@example.org"));
  EXPECT_TRUE(mails.first().contains("<p>Hello</p>"));

  // A token the server does not know is refused, and nothing more arrives.
  const QString refused = SendSmtpMail(Mail(QStringLiteral("ya29.other")));
  EXPECT_FALSE(refused.isEmpty());
  EXPECT_EQ(TOAuthPeers::Mails(PathOf("maildir")).size(), 1);
}

TEST_F(SmtpOAuth2Test, RefusedRefreshTokensAndAddressesSayWhy) {
  ASSERT_TRUE(StartPeers()) << "the loopback servers did not start";
  struct Case {
    const char* name;
    TDVOAuth2Refresh request;
    QString says;
  };
  TDVOAuth2Refresh wrongSecret = Refresh(QLatin1String(TOAuthPeers::kRefreshToken));
  wrongSecret.ClientSecret = QStringLiteral("not the secret");
  TDVOAuth2Refresh plainOutside = Refresh(QLatin1String(TOAuthPeers::kRefreshToken));
  plainOutside.TokenUrl = QStringLiteral("http://oauth2.example.com/token");
  TDVOAuth2Refresh noToken = Refresh(QString());
  const Case cases[] = {
      {"revoked", Refresh(QLatin1String(TOAuthPeers::kRevokedToken)),
       QStringLiteral(
           "The OAuth2 provider refused the refresh token (invalid_grant: Token has been expired or revoked.).")},
      {"wrong secret", wrongSecret,
       QStringLiteral(
           "The OAuth2 provider refused the refresh token (invalid_client: The OAuth client was not found.).")},
      {"clear address off this computer", plainOutside,
       QStringLiteral(
           "The token address http://oauth2.example.com/token of the OAuth2 provider is not a secure address.")},
      {"no refresh token", noToken,
       QStringLiteral("The client id, the client secret or the refresh token of the account is missing.")},
  };
  for (const Case& c : cases) {
    QString token = QStringLiteral("old");
    EXPECT_EQ(FetchOAuth2AccessToken(c.request, token), c.says) << c.name;
    EXPECT_TRUE(token.isEmpty()) << c.name;
  }
  QString token;
  TDVOAuth2Refresh gone = Refresh(QLatin1String(TOAuthPeers::kRefreshToken));
  gone.TokenUrl = QStringLiteral("http://127.0.0.1:%1/token").arg(zvtest::FreePort());
  EXPECT_TRUE(FetchOAuth2AccessToken(gone, token).startsWith("The OAuth2 provider could not be reached: "));
}

} // namespace

} // namespace test_sDVSmtp
