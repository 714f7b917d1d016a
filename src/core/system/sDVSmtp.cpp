#include "sDVSmtp.h"
#include "sDVCurl.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QUuid>

#include <curl/curl.h>

#include <memory>

namespace {

QMutex gSmtpCaLock;
QString gSmtpCaFile;

QString SmtpCaFile() {
  QMutexLocker lock(&gSmtpCaLock);
  return gSmtpCaFile;
}

// A header value without line breaks, so that no text of the user can add a header.
QString HeaderSafe(const QString& value) {
  QString v = value;
  v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return v;
}

// The subject as it stands when it is plain ASCII, else as a UTF-8 encoded word.
QByteArray EncodedSubject(const QString& subject) {
  const QString s = HeaderSafe(subject);
  bool ascii = true;
  for (QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) ascii = false;
  if (ascii) return s.toLatin1();
  return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}


QString CurlText(CURLcode code, const char* buffer) {
  const QString detail = QString::fromUtf8(buffer).trimmed();
  return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

} // namespace

void SetSmtpCaFile(const QString& fileName) {
  QMutexLocker lock(&gSmtpCaLock);
  gSmtpCaFile = fileName;
}

QString SendSmtpMail(const TDVSmtpMail& mail, int timeoutMs) {
  if (mail.Host.trimmed().isEmpty()) return QStringLiteral("No mail server is set.");
  if (mail.Port <= 0 || mail.Port > 65535) return QStringLiteral("The mail server's port %1 is not valid.").arg(mail.Port);
  if (mail.Recipients.isEmpty()) return QStringLiteral("The mail has no recipient.");
  static const bool init = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Q_UNUSED(init);
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return DVCurlLoaded() ? QStringLiteral("Out of memory.") : QString::fromLatin1(DVCurlMissing());
  CURL* c = curl.get();
  const bool implicitTls = mail.Port == 465;
  const QByteArray url = QStringLiteral("%1://%2:%3")
                             .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), mail.Host.trimmed())
                             .arg(mail.Port)
                             .toUtf8();
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutMs));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
  curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  const QByteArray ca = QFile::encodeName(SmtpCaFile());
  if (!ca.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  // A login never travels in clear: STARTTLS is then required.
  if (!implicitTls) curl_easy_setopt(c, CURLOPT_USE_SSL, long(mail.Login ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  const QByteArray user = mail.UserName.toUtf8();
  const QByteArray password = mail.Password.toUtf8();
  if (mail.Login) {
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  }
  const QByteArray from = '<' + HeaderSafe(mail.From).trimmed().toUtf8() + '>';
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> rcpt(nullptr, curl_slist_free_all);
  for (const QString& r : mail.Recipients) {
    const QByteArray to = '<' + HeaderSafe(r).trimmed().toUtf8() + '>';
    rcpt.reset(curl_slist_append(rcpt.release(), to.constData()));
  }
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
  const auto header = [&headers](const QByteArray& line) { headers.reset(curl_slist_append(headers.release(), line.constData())); };
  header("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
  header("From: " + HeaderSafe(mail.From).trimmed().toUtf8());
  header("To: " + (mail.BlindCopies ? QByteArray("undisclosed-recipients:;")
                                    : HeaderSafe(mail.Recipients.join(QStringLiteral(", "))).toUtf8()));
  header("Subject: " + EncodedSubject(mail.Subject));
  QString domain = mail.From.mid(mail.From.indexOf(QLatin1Char('@')) + 1).trimmed();
  if (domain.isEmpty()) domain = QStringLiteral("localhost");
  header("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
         HeaderSafe(domain).toUtf8() + '>');
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  std::unique_ptr<curl_mime, void (*)(curl_mime*)> mime(curl_mime_init(c), curl_mime_free);
  curl_mimepart* part = curl_mime_addpart(mime.get());
  const QByteArray html = mail.Html.toUtf8();
  curl_mime_data(part, html.constData(), size_t(html.size()));
  curl_mime_type(part, "text/html; charset=utf-8");
  curl_mime_encoder(part, "8bit");
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) return QString();
  if (code == CURLE_USE_SSL_FAILED)
    return QStringLiteral("The mail server %1 does not offer a secure connection (STARTTLS): the login is not sent "
                          "without one. Use port 465 or a server that offers STARTTLS.")
        .arg(mail.Host.trimmed());
  return CurlText(code, errorBuffer);
}
