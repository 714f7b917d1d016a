// Sends one HTML e-mail through an SMTP server.
//
// The message is one HTML part in UTF-8 with 8-bit transfer encoding. The recipients go only
// into the envelope: with blind copies the "To" header reads "undisclosed-recipients:;" and
// no "Bcc" header is written. The connection's security follows SmtpSecurityOf; a login, by
// password or by an OAuth2 access token (XOAUTH2), is only sent over TLS, so that STARTTLS is
// then required. The peer's certificate and host name are verified (TLS 1.2 or newer); each
// answer of the server, the greeting first, is awaited at most 15 seconds, and the whole
// exchange ends after 30. A server that keeps silent on a plain connection is offered a TLS
// handshake on a second connection after half a second, so that one expecting TLS from the
// first byte is named at once instead of waited out.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// How a connection to a mail server is secured.
enum class TDVSmtpSecurity {
  ImplicitTls,      // TLS from the first byte ("smtps")
  StartTls,         // plain, then STARTTLS, which the server must offer
  StartTlsIfOffered // plain, then STARTTLS when the server offers it
};

// The one rule of every sender of the program and of the published site's mail sender: the
// encryption "ssl", or port 465 with an empty or "auto" encryption, is implicit TLS; "tls" is
// STARTTLS; an empty or "auto" encryption on another port takes STARTTLS when it is offered.
// The encryption is compared without case and blanks; another word counts as "auto".
TDVSmtpSecurity SmtpSecurityOf(int port, const QString& encryption);

struct TDVSmtpMail {
  QString Host;
  int Port = 25;
  // "ssl", "tls", or empty or "auto" (SmtpSecurityOf).
  QString Encryption;
  bool Login = false;
  QString UserName;
  QString Password;
  // With Login: an OAuth2 access token, which logs UserName in by XOAUTH2 instead of the password.
  QString OAuth2Token;
  QString From;
  QString Subject;
  QString Html;
  QStringList Recipients;
  // True: the recipients are blind copies; false: they are listed in "To".
  bool BlindCopies = false;
};

// Sends the mail; the error's text, empty on success.
QString SendSmtpMail(const TDVSmtpMail& mail, int timeoutMs = 30000);

// Replaces the trusted certificate authorities of the mail server by those of a PEM file
// (empty: the system's).
void SetSmtpCaFile(const QString& fileName);

// What an OAuth2 provider's token endpoint needs to give an access token for a refresh token
// (the refresh grant; the client's id and secret travel in the form).
struct TDVOAuth2Refresh {
  QString TokenUrl;
  QString ClientId;
  QString ClientSecret;
  QString RefreshToken;
};

// Asks the token endpoint for an access token. The endpoint must be an https address, or an
// http one of this computer; secrets go nowhere else. The error's text, empty on success
// (accessToken then holds the token); a refusal names the provider's error and description.
QString FetchOAuth2AccessToken(const TDVOAuth2Refresh& request, QString& accessToken, int timeoutMs = 30000);
