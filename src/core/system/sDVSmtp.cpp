/*
 * Sends an HTML mail over SMTP with libcurl, and exchanges an OAuth2 refresh token for the access
 * token that such a login needs. SendSmtpMail checks the mail, sets up one transfer and runs it
 * through PerformWatchingTheGreeting, which can tell a server that expects TLS at once from one
 * that is merely slow. Both public calls block until they are done and return an empty string on
 * success, else a text that explains the failure. The CA file is the one setting shared between
 * calls and is guarded by a mutex.
 */
#include "sDVSmtp.h"
#include "sDVCurl.h"
#include "sDVHttp.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace {

// The longest wait for one answer of the mail server, its greeting first.
constexpr int kAnswerWaitMs = 15000;
// How long a server may keep silent on a plain connection before a second connection asks
// whether it expects TLS from the first byte, and how long that question may take.
constexpr int kSilenceBeforeProbeMs = 500;
constexpr int kProbeWaitMs = 3000;

// Guards gSmtpCaFile, so that it can be set while another thread is sending; SmtpCaFile hands out
// its own copy of the string.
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
  // Any character outside 0x20 to 0x7E, a tab included, makes the whole subject an encoded word.
  // "Zoë" has the UTF-8 bytes 5A 6F C3 AB and becomes =?UTF-8?B?Wm/Dqw==?=.
  const QString s = HeaderSafe(subject);
  bool ascii = true;
  for (QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) ascii = false;
  if (ascii) return s.toLatin1();
  return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}


// The error buffer describes the particular failure and is preferred; it can be empty, and then
// the general text for the code is used.
QString CurlText(CURLcode code, const char* buffer) {
  const QString detail = QString::fromUtf8(buffer).trimmed();
  return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

// A connection of its own that offers the server a TLS handshake. Nothing is sent over it,
// so the server's certificate is not checked here (the sending connection checks it).
std::unique_ptr<CURL, void (*)(CURL*)> TlsProbe(const QByteArray& hostPort) {
  // The caller owns the handle, and a null one means that it could not be created. The byte arrays
  // used for the options may go at the end of the function, since libcurl copies its string
  // options.
  std::unique_ptr<CURL, void (*)(CURL*)> probe(curl_easy_init(), curl_easy_cleanup);
  if (!probe) return probe;
  CURL* p = probe.get();
  const QByteArray url = "smtps://" + hostPort;
  curl_easy_setopt(p, CURLOPT_URL, url.constData());
  curl_easy_setopt(p, CURLOPT_PROTOCOLS_STR, "smtps");
  // Limits the probe to setting up the connection; no mail transaction follows.
  curl_easy_setopt(p, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(p, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(p, CURLOPT_TIMEOUT_MS, long(kProbeWaitMs));
  curl_easy_setopt(p, CURLOPT_CONNECTTIMEOUT_MS, long(kProbeWaitMs));
  curl_easy_setopt(p, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(p, CURLOPT_SSL_VERIFYHOST, 0L);
  return probe;
}

// The time stays 0 until the TLS handshake is complete, so this can be asked while the probe is
// still running and also after it has ended.
bool HandshakeDone(CURL* probe) {
  curl_off_t tls = 0;
  return curl_easy_getinfo(probe, CURLINFO_APPCONNECT_TIME_T, &tls) == CURLE_OK && tls > 0;
}

// Runs the transfer. On a plain connection whose server keeps silent after it opened, a TLS
// handshake is offered on a second connection (hostPort): when it completes, the server
// expects TLS from the first byte, the transfer ends at once and tlsFirst is set; when it
// meets a greeting or nothing, the transfer goes on waiting for its greeting.
CURLcode PerformWatchingTheGreeting(CURL* c, const QByteArray& hostPort, bool plainStart, bool& tlsFirst) {
  // Set on every path, so the caller can test it after an early return too.
  tlsFirst = false;
  std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), curl_multi_cleanup);
  if (!multi) return CURLE_OUT_OF_MEMORY;
  if (curl_multi_add_handle(multi.get(), c) != CURLM_OK) return CURLE_FAILED_INIT;
  std::unique_ptr<CURL, void (*)(CURL*)> probe(nullptr, curl_easy_cleanup);
  // A connection that starts with TLS has nothing to find out, so its probe counts as settled from
  // the beginning.
  bool probeSettled = !plainStart;
  QElapsedTimer silence;
  CURLcode result = CURLE_OK;
  // The probe has to leave the multi handle before it is freed. Marking it as settled makes sure
  // that there is at most one probe per transfer.
  const auto dropProbe = [&] {
    if (probe) curl_multi_remove_handle(multi.get(), probe.get());
    probe.reset();
    probeSettled = true;
  };
  // Each turn drives both connections, collects finished ones, looks at the probe, starts it when
  // it is due and then waits for a short while.
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    bool done = false;
    int left = 0;
    // Both connections report through the same queue, and the easy handle tells which one has
    // ended.
    while (CURLMsg* m = curl_multi_info_read(multi.get(), &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      if (m->easy_handle == c) {
        result = m->data.result;
        done = true;
      } else if (probe && m->easy_handle == probe.get()) {
        // The handshake has to be read before dropProbe frees the handle. Without a handshake
        // tlsFirst stays false and the transfer simply goes on.
        tlsFirst = HandshakeDone(probe.get());
        dropProbe();
      }
    }
    // The end of the transfer itself comes first: its own result is returned whatever the probe
    // has found.
    if (done) break;
    // The handshake can be complete long before the probe itself is finished, so it is looked at
    // on every turn.
    if (probe && HandshakeDone(probe.get())) tlsFirst = true;
    if (tlsFirst) {
      // The code only has to differ from CURLE_OK, because the caller looks at tlsFirst before it
      // interprets the code.
      result = CURLE_WEIRD_SERVER_REPLY;
      break;
    }
    // A reply code means that the server has spoken, and the question is settled. Otherwise the
    // clock starts when the connection is seen to be open: open at 200 ms and still silent at 700
    // ms, it gets its probe at about that time.
    if (!probeSettled && !probe) {
      long answered = 0;
      curl_off_t connected = 0;
      curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answered);
      curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connected);
      if (answered != 0)
        probeSettled = true;
      else if (connected > 0 && !silence.isValid())
        silence.start();
      else if (silence.isValid() && silence.elapsed() >= kSilenceBeforeProbeMs) {
        probe = TlsProbe(hostPort);
        if (!probe || curl_multi_add_handle(multi.get(), probe.get()) != CURLM_OK) {
          probe.reset();
          probeSettled = true;
        }
      }
    }
    // Returns after 50 ms at the latest, so that the silence is measured even when no socket has
    // anything to report.
    curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
  }
  // Every way out of the loop passes here, so no handle is still attached when the multi handle is
  // cleaned up. The handle c stays with the caller, who goes on to read its reply code and times.
  dropProbe();
  curl_multi_remove_handle(multi.get(), c);
  return result;
}

} // namespace

// The setting wins over the port: "ssl" on port 587 still means TLS from the first byte. With any
// other text the port decides, 465 for TLS at once and the rest for STARTTLS when the server
// offers it.
TDVSmtpSecurity SmtpSecurityOf(int port, const QString& encryption) {
  const QString e = encryption.trimmed().toLower();
  if (e == QLatin1String("ssl")) return TDVSmtpSecurity::ImplicitTls;
  if (e == QLatin1String("tls")) return TDVSmtpSecurity::StartTls;
  return port == 465 ? TDVSmtpSecurity::ImplicitTls : TDVSmtpSecurity::StartTlsIfOffered;
}

void SetSmtpCaFile(const QString& fileName) {
  QMutexLocker lock(&gSmtpCaLock);
  gSmtpCaFile = fileName;
}

// Sets all options first, then runs the transfer and explains a failure, from the most specific
// cause to the general text. The error buffer, the two lists and the MIME structure are used by
// libcurl while it sends, so they have to stay alive until the transfer has ended.
QString SendSmtpMail(const TDVSmtpMail& mail, int timeoutMs) {
  if (mail.Host.trimmed().isEmpty()) return QStringLiteral("No mail server is set.");
  if (mail.Port <= 0 || mail.Port > 65535) return QStringLiteral("The mail server's port %1 is not valid.").arg(mail.Port);
  if (mail.Recipients.isEmpty()) return QStringLiteral("The mail has no recipient.");
  // A static local is initialised once, even when several threads send their first mail together.
  static const bool init = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  Q_UNUSED(init);
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  // A null handle has two possible causes, and DVCurlLoaded tells a library that is not there from
  // a lack of memory.
  if (!curl) return DVCurlLoaded() ? QStringLiteral("Out of memory.") : QString::fromLatin1(DVCurlMissing());
  CURL* c = curl.get();
  const TDVSmtpSecurity security = SmtpSecurityOf(mail.Port, mail.Encryption);
  const bool implicitTls = security == TDVSmtpSecurity::ImplicitTls;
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
  // A server that says nothing (one that expects TLS from the first byte, say) is given up
  // after a short while, not at the end of the whole exchange.
  const long answerWait = long(std::max(1, std::min(timeoutMs, kAnswerWaitMs) / 1000));
  // This option counts in whole seconds. A timeoutMs of 60000 is capped at 15000 and gives 15; one
  // of 500 would give 0 and is raised to 1.
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, answerWait);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  const QByteArray ca = QFile::encodeName(SmtpCaFile());
  if (!ca.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // Clearing the folder leaves the given file as the source of certificate authorities, where
    // the built-in folder would otherwise be used beside it.
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  // A login never travels in clear: STARTTLS is then required.
  if (!implicitTls)
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     long(mail.Login || security == TDVSmtpSecurity::StartTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  const QByteArray user = mail.UserName.toUtf8();
  const QByteArray password = mail.Password.toUtf8();
  const QByteArray bearer = mail.OAuth2Token.toUtf8();
  if (mail.Login) {
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    // A token takes precedence over the password, which is then not handed to libcurl at all.
    if (bearer.isEmpty()) {
      curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    } else {
      curl_easy_setopt(c, CURLOPT_XOAUTH2_BEARER, bearer.constData());
      // Fixes the login method, so that libcurl does not pick another one from the server's list.
      curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=XOAUTH2");
      // Sends the token together with the AUTH command and saves one exchange with the server.
      curl_easy_setopt(c, CURLOPT_SASL_IR, 1L);
    }
  }
  const QByteArray from = '<' + HeaderSafe(mail.From).trimmed().toUtf8() + '>';
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> rcpt(nullptr, curl_slist_free_all);
  // These are the envelope recipients, to whom the server delivers. They are complete even when
  // the To header below does not name them.
  for (const QString& r : mail.Recipients) {
    const QByteArray to = '<' + HeaderSafe(r).trimmed().toUtf8() + '>';
    // Appending returns the head of the same list, so the pointer is released first; reset would
    // otherwise free the list it is about to hold.
    rcpt.reset(curl_slist_append(rcpt.release(), to.constData()));
  }
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
  const auto header = [&headers](const QByteArray& line) { headers.reset(curl_slist_append(headers.release(), line.constData())); };
  header("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
  header("From: " + HeaderSafe(mail.From).trimmed().toUtf8());
  // With BlindCopies the header names an empty group, so that no recipient sees the addresses of
  // the others.
  header("To: " + (mail.BlindCopies ? QByteArray("undisclosed-recipients:;")
                                    : HeaderSafe(mail.Recipients.join(QStringLiteral(", "))).toUtf8()));
  header("Subject: " + EncodedSubject(mail.Subject));
  // Takes what follows the first @. Without one indexOf gives -1, mid starts at 0 and the whole
  // text is used; "localhost" serves when nothing is left.
  QString domain = mail.From.mid(mail.From.indexOf(QLatin1Char('@')) + 1).trimmed();
  if (domain.isEmpty()) domain = QStringLiteral("localhost");
  // The random UUID makes the id unique for each mail.
  header("Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
         HeaderSafe(domain).toUtf8() + '>');
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  std::unique_ptr<curl_mime, void (*)(curl_mime*)> mime(curl_mime_init(c), curl_mime_free);
  curl_mimepart* part = curl_mime_addpart(mime.get());
  const QByteArray html = mail.Html.toUtf8();
  // The data is copied into the part, and the explicit size means that it is not taken to end at a
  // NUL byte.
  curl_mime_data(part, html.constData(), size_t(html.size()));
  curl_mime_type(part, "text/html; charset=utf-8");
  // Passes the UTF-8 bytes on unchanged and declares them as 8bit in the part's header.
  curl_mime_encoder(part, "8bit");
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

  const QString where = QStringLiteral("%1:%2").arg(mail.Host.trimmed()).arg(mail.Port);
  bool tlsFirst = false;
  // The probe uses the same host and port as the transfer, and only a connection that starts in
  // plain text may need it.
  const CURLcode code = PerformWatchingTheGreeting(c, where.toUtf8(), !implicitTls, tlsFirst);
  if (code == CURLE_OK) return QString();
  if (tlsFirst)
    return QStringLiteral(
               "The mail server %1 answered with a TLS handshake where its greeting was awaited: it expects TLS "
               "from the first byte (usual on port 465). Choose the encryption \"ssl\".")
        .arg(where);
  // Follows from CURLUSESSL_ALL, which is set for a login or the encryption "tls"; the text names
  // the login when that is the reason.
  if (code == CURLE_USE_SSL_FAILED)
    return mail.Login ? QStringLiteral(
                            "The mail server %1 offers no secure connection (STARTTLS), and the login is never sent "
                            "without one: choose the encryption \"ssl\" or ask your provider.")
                            .arg(where)
                      : QStringLiteral(
                            "The mail server %1 offers no secure connection (STARTTLS): choose the encryption "
                            "\"ssl\" or ask your provider.")
                            .arg(where);
  // A reply code of 0 means that the server never answered in SMTP. Together with the connect time
  // it tells a server that was reached and kept silent from one that could not be reached.
  long answered = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answered);
  double connected = 0;
  curl_easy_getinfo(c, CURLINFO_CONNECT_TIME, &connected);
  if (!implicitTls && code == CURLE_OPERATION_TIMEDOUT && answered == 0 && connected > 0)
    return QStringLiteral(
               "The mail server %1 did not greet within %2 seconds. If it expects TLS from the first byte "
               "(usual on port 465), choose the encryption \"ssl\".")
        .arg(where)
        .arg(answerWait);
  // A server that greets in plain text breaks the handshake, which can show up as either of these
  // two codes.
  if (implicitTls && answered == 0 && (code == CURLE_SSL_CONNECT_ERROR || code == CURLE_RECV_ERROR))
    return QStringLiteral(
               "No TLS connection could be opened with the mail server %1 (%2). If it starts in plain text "
               "and offers STARTTLS, choose the encryption \"tls\".")
        .arg(where, CurlText(code, errorBuffer));
  return CurlText(code, errorBuffer);
}

namespace {

// https, or http to this computer only.
bool OAuth2AddressAllowed(const QUrl& url) {
  // The request carries the client secret and the refresh token, so it must not cross a network
  // unencrypted; plain http stays within this computer.
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return !url.host().isEmpty();
  // QUrl returns an IPv6 host without its brackets, which is why "::1" is compared as it stands.
  const QString host = url.host().toLower();
  return scheme == QLatin1String("http") &&
         (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost"));
}

} // namespace

// Posts the refresh token as a form and reads the JSON answer. The access token is cleared first
// and set only on success, so after an error the caller holds an empty one.
QString FetchOAuth2AccessToken(const TDVOAuth2Refresh& request, QString& accessToken, int timeoutMs) {
  accessToken.clear();
  // Strict mode rejects a malformed address instead of repairing it into one that nobody entered.
  const QUrl url(request.TokenUrl.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || !OAuth2AddressAllowed(url))
    return QStringLiteral("The token address %1 of the OAuth2 provider is not a secure address.").arg(request.TokenUrl);
  if (request.ClientId.isEmpty() || request.ClientSecret.isEmpty() || request.RefreshToken.isEmpty())
    return QStringLiteral("The client id, the client secret or the refresh token of the account is missing.");
  QByteArray form;
  // Values are percent-encoded because an & or = inside a secret would otherwise start a new
  // field: "a&b" is sent as a%26b.
  const auto field = [&form](const char* name, const QString& value) {
    if (!form.isEmpty()) form += '&';
    form += QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
  };
  field("grant_type", QStringLiteral("refresh_token"));
  field("refresh_token", request.RefreshToken);
  field("client_id", request.ClientId);
  field("client_secret", request.ClientSecret);
  QByteArray answer;
  // A token answer is short, so 64 KB is ample and limits what a wrong address can make the
  // program collect.
  constexpr qint64 kMaxAnswer = 64 * 1024;
  const TDVHttpStreamResult res = HttpPostStream(
      url.toString(QUrl::FullyEncoded), form,
      {QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded"),
       QByteArrayLiteral("Accept: application/json")},
      [&answer](QByteArrayView block) {
        answer += block;
        return true;
      },
      timeoutMs, timeoutMs, kMaxAnswer, timeoutMs);
  // A status of 0 stands for no HTTP answer at all; an answer with an error status is explained
  // further down.
  if (res.status == 0) return QStringLiteral("The OAuth2 provider could not be reached: %1").arg(res.error);
  // An answer that is not JSON gives an empty object, so the lookups below return empty strings
  // and need no check of their own.
  const QJsonObject json = QJsonDocument::fromJson(answer).object();
  const QString token = json.value(QStringLiteral("access_token")).toString();
  // Both conditions are needed: an answer with status 200 but without a token is treated as a
  // refusal.
  if (res.status == 200 && !token.isEmpty()) {
    accessToken = token;
    return QString();
  }
  // The provider's error code and description are joined when both are there, as in
  // "invalid_grant: expired". An answer with status 500 and no JSON gives "status 500, no access
  // token".
  QString why = json.value(QStringLiteral("error")).toString();
  const QString description = json.value(QStringLiteral("error_description")).toString();
  if (!why.isEmpty() && !description.isEmpty()) why += QStringLiteral(": ") + description;
  if (why.isEmpty()) why = QStringLiteral("status %1, no access token").arg(res.status);
  return QStringLiteral("The OAuth2 provider refused the refresh token (%1).").arg(why);
}
