// Sends one HTML e-mail through an SMTP server.
//
// The message is one HTML part in UTF-8 with 8-bit transfer encoding. The recipients go only
// into the envelope: with blind copies the "To" header reads "undisclosed-recipients:;" and
// no "Bcc" header is written. A login is only sent over TLS: implicit TLS on port 465
// ("smtps"), STARTTLS on every other port, which the server must then offer; without a login
// STARTTLS is used when the server offers it. The peer's certificate and host name are
// verified (TLS 1.2 or newer); the whole exchange ends after 30 seconds.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

struct TDVSmtpMail {
  QString Host;
  int Port = 25;
  bool Login = false;
  QString UserName;
  QString Password;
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
