/*
 * Finds out when the certificate of the site's web host expires by having the host look at its own
 * certificate. GetSSLExpDateFromHost drives it in a fixed order: write the PHP text to a local
 * file, upload it, request it over HTTPS, cut the date out of the answer, remove the script from
 * the host. Both transfers go through the replaceable runner and share one set of host settings,
 * while the requests share one deadline. Failures that arrive as standard exceptions end up as
 * text in the log and a null date, not at the caller.
 */
#include "uzvSslProbe.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <algorithm>
#include <stdexcept>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVSealedSecret.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvResponsiveWait.h"
#include "uzvServicesData.h"
#include "uzvSite.h"

namespace {

const QString kProbeName = QStringLiteral("sslexpdate.php");
constexpr qint64 kAnswerMaxBytes = 64 * 1024;

// The password is held here in clear, so text that may contain it goes through MaskPassword before
// it is saved.
struct THostSettings {
  QString Server, Login, Password, Protocol;
};

THostSettings ReadHostSettings(const TZvSite& site) {
  TDVIniFile& ini = SettingsIni();
  const QString section = QStringLiteral("WebHost");
  THostSettings h;
  h.Server = site.ReadStrSetting(kSiteHost, QStringLiteral("ftp_server"),
                                 ini.ReadString(section, QStringLiteral("Host"), ZvTr("<not defined yet>")));
  const qsizetype backslash = h.Server.indexOf(QLatin1Char('\\'));
  if (backslash >= 0) h.Server[backslash] = QLatin1Char('/');
  const int mode = site.ReadIntSetting(kSiteHost, QStringLiteral("ftp_server_mode"), 0);
  // Mode 1 gives "tls" and 2 gives "ssh"; 0, the default, and other numbers fall to "notls".
  h.Protocol = mode == 1 ? QStringLiteral("tls") : mode == 2 ? QStringLiteral("ssh") : QStringLiteral("notls");
  h.Password = OpenSecret(site.ReadStrSetting(kSiteHost, QStringLiteral("publish_chk_sum"),
                                              ini.ReadString(section, QStringLiteral("PublishChkSum"), QString())),
                          CypherSettings().HostPasswordKey);
  // The login is looked up in four steps: the site's "login", the program's "LOGIN", the site's
  // "id", the program's "ID". The id is read first because it serves as the default of the next
  // line.
  const QString id = site.ReadStrSetting(kSiteHost, QStringLiteral("id"), ini.ReadString(section, QStringLiteral("ID"), QString()));
  h.Login = site.ReadStrSetting(kSiteHost, QStringLiteral("login"), ini.ReadString(section, QStringLiteral("LOGIN"), id));
  return h;
}

// The log text with every form of the password hidden.
QString MaskPassword(QString text, const QString& password) {
  if (password.isEmpty()) return text;
  const QString mask = QStringLiteral("********");
  // A password can show up in an address in percent-encoded form: "p@s s" is also looked for as
  // "p%40s%20s". The trimmed form covers a password stored with blanks around it.
  for (const QString& form : {password, QString::fromUtf8(QUrl::toPercentEncoding(password)),
                              QString::fromUtf8(QUrl::toPercentEncoding(password.trimmed()))})
    if (!form.isEmpty()) text.replace(form, mask);
  return text;
}

// The date printed by the probe ("mm/dd/yyyy"); a part that is no whole number counts 0.
QDateTime ProbeDate(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('/'));
  // Indexes follow the American order of the text: "12/31/2030" gives month 12 from part 0, day 31
  // from part 1 and year 2030 from part 2. A missing part counts 0, which makes the date invalid.
  const auto part = [&parts](int i) {
    bool ok = false;
    const int v = i < parts.size() ? parts.at(i).trimmed().toInt(&ok) : 0;
    return ok ? v : 0;
  };
  const QDate date(part(2), part(0), part(1));
  // QDate accepts negative years, hence the separate test of the year. The exception reaches the
  // log through GetSSLExpDateFromHost.
  if (!date.isValid() || part(2) <= 0)
    throw std::runtime_error(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
  return QDateTime(date, QTime(0, 0));
}

// The probe's answer: verified first; a host whose certificate is expired or self-signed
// fails that, and its answer is then read once more without verification for the date alone.
// Each request gets at most what is left of the query's whole time.
QString FetchProbe(const QString& url, const QDeadlineTimer& deadline) {
  // The remaining time is 0 once the deadline has passed and negative for a deadline that never
  // ends; the latter leaves just the limit per request. With 15 s left a request gets 15000 ms,
  // with 45 s left it gets 20000.
  const auto left = [&deadline] {
    const qint64 ms = deadline.remainingTime();
    if (ms == 0) throw std::runtime_error("the certificate query took too long");
    return int(ms < 0 ? ZvSslProbeTimeoutMs : std::min<qint64>(ms, ZvSslProbeTimeoutMs));
  };
  QString error;
  const int timeout = left();
  const QString answer = RunWhileResponsive([&url, &error, timeout] {
    const TDVHttpAnswer a = HttpGetAnswer(url, timeout, timeout, kAnswerMaxBytes);
    if (!a.answered) error = a.error;
    else if (a.status < 200 || a.status > 299) error = QStringLiteral("HTTP status %1").arg(a.status);
    // The body of an error page is returned too, but it is dropped below because the error text is
    // set.
    return a.answered ? QString::fromUtf8(a.body) : QString();
  });
  if (error.isEmpty()) return answer;
  QString unverifiedError;
  const int secondTimeout = left();
  const QString unverified = RunWhileResponsive([&url, &unverifiedError, secondTimeout] {
    return HttpGetTextUnverified(url, secondTimeout, kAnswerMaxBytes, &unverifiedError);
  });
  AppServices().Log(QStringLiteral("TLS probe: the verified request of %1 failed (%2); read without verification: %3")
                        .arg(url, error, unverifiedError.isEmpty() ? QStringLiteral("answered") : unverifiedError));
  // The verified request's error is the one reported; the second error is found only in the
  // program's log.
  if (!unverifiedError.isEmpty()) throw std::runtime_error(error.toStdString());
  return unverified;
}

} // namespace

int& SslProbeTotalTimeoutMs() {
  static int ms = 60000;
  return ms;
}

TZvHostScriptRunner& SslProbeScriptRunner() {
  static TZvHostScriptRunner runner = [](TZvSite& site, const QString& script, const QString& server, const QString& login,
                                         const QString& password, const QString& protocol) {
    QStringList lines;
    // A failed transfer comes back as text after the tool's lines, not as an exception, so the
    // query goes on to the next step.
    const QString error = IS_ExecFTPScript(site, script, server, login, password, protocol,
                                           [&lines](const QString& line) { lines << line; });
    QString output = lines.join(kCrLf);
    if (!error.isEmpty()) output += (output.isEmpty() ? QString() : kCrLf) + error;
    return output;
  };
  return runner;
}

// PHP warnings are silenced with "@", and without a readable certificate the script prints
// nothing, which the caller takes as no date found.
QString BuildSslProbeScript(const QString& siteUrl) {
  const QStringList lines = {
      QStringLiteral("<?php"),
      QStringLiteral("$url = \"") + EscapePHPString(siteUrl) + QStringLiteral("\";"),
      QStringLiteral("$orignal_parse = parse_url($url, PHP_URL_HOST);"),
      QStringLiteral("$port = parse_url($url, PHP_URL_PORT);"),
      // The certificate is only read for its date, never trusted: an expired or self-signed
      // one must be read too, so it is not verified here.
      QStringLiteral("$get = @stream_context_create(array(\"ssl\" => array(\"capture_peer_cert\" => TRUE, "
                     "\"verify_peer\" => FALSE, \"verify_peer_name\" => FALSE, \"allow_self_signed\" => TRUE)));"),
      QStringLiteral("$read = @stream_socket_client(\"ssl://\".$orignal_parse.\":\".($port ? $port : 443), $errno, "
                     "$errstr, 30, STREAM_CLIENT_CONNECT, $get);"),
      QStringLiteral("$cert = $read ? @stream_context_get_params($read) : false;"),
      QStringLiteral("$certinfo = isset($cert['options']['ssl']['peer_certificate']) ? "
                     "@openssl_x509_parse($cert['options']['ssl']['peer_certificate']) : false;"),
      QStringLiteral("if( $certinfo && $certinfo['validTo_time_t'] > 0 ){"),
      QStringLiteral("$valid_to = date(\"m/d/Y\",$certinfo['validTo_time_t']);"),
      QStringLiteral("echo \"Expiration[\".$valid_to.\"]\";"),
      QStringLiteral("}"),
      QStringLiteral("?>"),
  };
  return lines.join(kCrLf) + kCrLf;
}

QDateTime GetSSLExpDateFromHost(TZvSite& site) {
  const QString siteUrl = site.GetAbsoluteURL();
  QDir().mkpath(TempDir());
  const QString local = TempDir() + kProbeName;
  SaveTextFile(local, BuildSslProbeScript(siteUrl), TDVEncoding::UTF8, true);
  const THostSettings host = ReadHostSettings(site);
  // A copy, so that upload and removal use the same runner even if the shared one is replaced in
  // between.
  TZvHostScriptRunner runner = SslProbeScriptRunner();
  const auto run = [&](const QString& script) {
    return RunWhileResponsive([&] { return runner(site, script, host.Server, host.Login, host.Password, host.Protocol); });
  };

  QDateTime result = TXMLTag::NullDateTime();
  QString log;
  // Started before the upload, so that the time spent there counts against the requests.
  const QDeadlineTimer deadline(SslProbeTotalTimeoutMs());
  {
    TDVWaitCursor wait;
    try {
      try {
        log = run(QStringLiteral("put ") + LftpQuote(local));
        QString url = siteUrl;
        const qsizetype http = url.indexOf(QLatin1String("http://"));
        if (http >= 0) url.replace(http, 7, QStringLiteral("https://"));
        if (!url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
        url += kProbeName;
        // An answer without the mark leaves the null date in place and is not treated as an error.
        const QString date = TextBetween(FetchProbe(url, deadline), QStringLiteral("Expiration["), QStringLiteral("]"));
        if (!date.isEmpty()) result = ProbeDate(date);
      } catch (...) {
        // The script must not stay on the host, so it is removed before the exception travels on
        // to the outer handler, which logs it.
        log = run(QStringLiteral("rm ") + LftpQuote(kProbeName));
        throw;
      }
      log = run(QStringLiteral("rm ") + LftpQuote(kProbeName));
    } catch (const std::exception& e) {
      if (!log.isEmpty() && !log.endsWith(QLatin1Char('\n'))) log += kCrLf;
      log += QStringLiteral("ERROR: ") + QString::fromUtf8(e.what());
      // Needed when the removal itself throws: a date read before that is given up as well.
      result = TXMLTag::NullDateTime();
    }
  }

  const QString logFile = DataDir() + QStringLiteral("sslexpdate.txt");
  // An empty log deletes the former file, so that an old run's output is not taken for this one's.
  if (!log.isEmpty()) SaveTextFile(logFile, MaskPassword(log, host.Password), TDVEncoding::UTF8, false);
  else if (QFile::exists(logFile)) QFile::remove(logFile);
  QFile::remove(local);
  return result;
}
