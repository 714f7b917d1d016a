#include "uzvDomainCheck.h"

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"

namespace {

const QString kHttp = QStringLiteral("http://");
const QString kHttps = QStringLiteral("https://");
const char* const kNotAccessible = ZvTrNoop("\"%s\" is not accessible.");
const char* const kCheckDns = ZvTrNoop(
    "Check that your domain name \"%s\" is correctly configured on your host DNS and that your web server is "
    "running.");
const char* const kVerifyConnection = ZvTrNoop("Please verify your Internet connection and your firewall settings.");
const char* const kLocalNotChecked = ZvTrNoop("\"%s\" leads to this computer or a local network and was not checked.");
const char* const kLocalAdvice =
    ZvTrNoop("Check where your web server redirects this address and the DNS records of your domain.");

// The translated text with each "%s" replaced once, in order.
QString Fill(const char* text, std::initializer_list<QString> values) {
  QString s = ZvTr(text);
  for (const QString& v : values) ReplaceFirst(s, QStringLiteral("%s"), v);
  return s;
}

// One finding: the message line and the advice line (without its line end when asked).
QString Finding(const QString& message, const QString& advice, bool adviceLineEnd = true) {
  return QStringLiteral("\u26A0 ") + ZvTr("Error").toUpper() + QStringLiteral(": ") + message + kCrLf +
         QStringLiteral("  \u2192 ") + advice + (adviceLineEnd ? kCrLf : QString());
}

QString CheckDnsAdvice(const QString& domain) { return LowerFirstChar(Fill(kCheckDns, {domain})); }

// The text of an address before the domain; empty when the domain is not in it.
QString PrefixBefore(const QString& address, const QString& domain) {
  const qsizetype at = address.indexOf(domain, 0, Qt::CaseInsensitive);
  return at < 0 ? QString() : address.left(at);
}

} // namespace

bool TRedirectTester::IsAddress(const QString& result) {
  return result.startsWith(kHttp) || result.startsWith(kHttps);
}

QString TRedirectTester::RedirectionResult(const QString& initialAddress) {
  Address = initialAddress;
  Outcome = HttpGetFollowing(initialAddress, ConnectTimeoutMs, AnswerTimeoutMs, MaxRedirects, PublicOnly);
  Address = Outcome.lastAddress;
  if (!Outcome.error.isEmpty()) return Outcome.error;
  return Address.toLower();
}

QString SiteDomainOf(const QString& siteAddress) {
  QString d = siteAddress;
  const qsizetype scheme = d.indexOf(QLatin1String("://"));
  if (scheme >= 0) d.remove(0, scheme + 3);
  if (d.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) d.remove(0, 4);
  return d;
}

bool SiteOnLocalNetwork(const QString& domain) {
  return IsPrivateNetworkHost(WebAddressHost(QStringLiteral("http://") + domain));
}

QString DomainNotAccessibleFinding(const QString& domain) {
  return Finding(Fill(kNotAccessible, {QStringLiteral("www.") + domain}), CheckDnsAdvice(domain));
}

QString FreePagesSuffix() {
  return SettingsIni().ReadString(QStringLiteral("Hosts"), QStringLiteral("FreePagesSuffix"), QString()).trimmed();
}

QString CheckSiteDomain(const QString& d, const TZvDomainCheckOptions& options) {
  const bool online = options.InternetAvailable ? options.InternetAvailable() : IsInternetAvailable(3000, false);
  if (!online) return Finding(Fill(kNotAccessible, {d}), ZvTr(kVerifyConnection));

  TRedirectTester tester;
  tester.ConnectTimeoutMs = options.TimeoutMs;
  tester.AnswerTimeoutMs = options.TimeoutMs;
  tester.PublicOnly = options.PublicOnly;
  // A request that would have reached this computer or a local network is not made: the
  // findings say, once and first, which address was not checked instead of what it would
  // have shown.
  QString notChecked;
  const auto request = [&](const QString& address) {
    const QString r = tester.RedirectionResult(address);
    if (tester.Outcome.privateAddress && notChecked.isEmpty())
      notChecked = Finding(Fill(kLocalNotChecked, {tester.Address}), ZvTr(kLocalAdvice));
    return r;
  };

  const QString r1 = request(kHttp + d);
  if (!notChecked.isEmpty()) return notChecked;
  if (!TRedirectTester::IsAddress(r1)) {
    // The server answers but refuses the page: the domain itself is fine.
    if (tester.Outcome.status == 403) return QString();
    QString message;
    if (tester.Outcome.failure == TDVHttpFailure::Resolve)
      message = u'"' + d + QStringLiteral("\" ") + ZvTr("Not found");
    else
      message = QString(r1).replace(kCrLf, QStringLiteral(" "));
    QString advice = ZvTr(kVerifyConnection);
    ReplaceFirst(advice, QStringLiteral("."), u' ' + ZvTr("and") + u' ');
    return Finding(message, advice + CheckDnsAdvice(d));
  }

  QString result;
  bool skipSecureCheck = false;
  if (options.UseSSL && !r1.startsWith(kHttps)) {
    result += Finding(Fill(ZvTrNoop("Site \"%s\" is configured as secured (https://) in Zarvo but also works in "
                                    "unsecured mode (http://) on your web server"),
                           {d}),
                      Fill(ZvTrNoop("Modify your .htaccess in order to redirect all your web pages to \"https://%s\""),
                           {d}));
    skipSecureCheck = true;
  } else if (!options.UseSSL && r1.startsWith(kHttps)) {
    // The server already sends visitors to the secure address: the host settings should say so.
    result += Finding(
        ZvTr("\"https://\" correctly handled by your web server but not correctly configured in the Zarvo"),
        ZvTr("Open the host configuration wizard (CTRL+F8) and change \"http://\" to \"https://\" in step 4"));
  }

  if (!skipSecureCheck) {
    QString r2 = request(kHttps + d);
    // No answer at all: the secure form may live only under "www.".
    if (tester.Outcome.status == 0 && !tester.Outcome.privateAddress) r2 = request(kHttps + QStringLiteral("www.") + d);
    if (r1.startsWith(kHttp) && r2.startsWith(kHttps))
      result += Finding(
          Fill(ZvTrNoop("Domain \"%s\" accessible in both secured (https) and unsecured (http) mode"), {d}),
          ZvTr("You need to modify the .htaccess file of your site in order to redirect all \"http\" access to "
               "\"https\""));
  }

  const QString p1 = PrefixBefore(r1, d);
  const QString r3 = request(kHttp + QStringLiteral("www.") + d);
  const QString p3 = TRedirectTester::IsAddress(r3) ? PrefixBefore(r3, d) : QString();
  if (tester.Outcome.privateAddress) {
    // Nothing to compare: said by the finding below.
  } else if (p3.isEmpty()) {
    result += DomainNotAccessibleFinding(d);
  } else if (p3 != p1) {
    const QString bare = kHttps + d;
    const QString www = kHttps + QStringLiteral("www.") + d;
    result += Finding(
        Fill(ZvTrNoop("Site \"%s\" has 2 different URLs, with and without \"www.\" but only one must be kept"), {d}),
        Fill(ZvTrNoop("You need to modify the .htaccess file of your site in order to redirect \"%s\" to \"%s\" (or on "
                      "contrary redirect \"%s\" to \"%s\""),
             {bare, www, www, bare}),
        false);
  }
  // First: the two-addresses finding ends without a line break.
  return notChecked + result;
}
