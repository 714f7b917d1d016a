#include "uzvPublication.h"
#include "uzvSiteSettingsBase.h"
#include "sDVUtils.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVSealedSecret.h"
#include "uzvDirectories.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

const QString kWebHost = QStringLiteral("WebHost");


struct TServiceRow {
  int Flag;
  const char* Name;
};
const TServiceRow kServices[] = {
    {zsfForm2mail, ZvTrNoop("Forms (including order form) sent by emails")},
    {zsfBlog, ZvTrNoop("User comments")},
    {zsfPoll, ZvTrNoop("Poll")},
    {zsfMailingList, ZvTrNoop("Mailing List")},
};

} // namespace

TZvPublishTarget PublishTarget(const QString& server, const QString& remotePwd) {
  TZvPublishTarget t;
  const qsizetype slash = server.indexOf(QLatin1Char('/'));
  if (slash < 0) {
    t.Host = server;
    t.Remote = QStringLiteral("/");
  } else {
    t.Host = server.left(slash);
    t.Remote = QLatin1Char('/') + server.mid(slash + 1);
  }
  if (!t.Remote.startsWith(remotePwd)) {
    QString r = QString(remotePwd + t.Remote).trimmed();
    while (r.endsWith(QLatin1Char('/'))) r.chop(1);
    t.Remote = r;
  }
  return t;
}

QString PublishServer(const TZvSite& site) {
  QString server = site.ReadStrSetting(kSiteHost, QStringLiteral("ftp_server"),
                                       SettingsIni().ReadString(kWebHost, QStringLiteral("Host"), QString()))
                       .trimmed();
  const qsizetype backslash = server.indexOf(QLatin1Char('\\'));
  if (backslash >= 0) server[backslash] = QLatin1Char('/');
  return server;
}

QString PublishSessionAddress(const TZvSite& site, const QString& host) {
  TDVIniFile& ini = SettingsIni();
  const QString login = site.ReadStrSetting(kSiteHost, QStringLiteral("login"),
                                            ini.ReadString(kWebHost, QStringLiteral("LOGIN"), QString()))
                            .trimmed();
  const QString password =
      OpenSecret(site.ReadStrSetting(kSiteHost, QStringLiteral("publish_chk_sum"),
                                     ini.ReadString(kWebHost, QStringLiteral("PublishChkSum"), QString())),
                 CypherSettings().HostPasswordKey)
          .trimmed();
  const int mode = site.ReadIntSetting(kSiteHost, QStringLiteral("ftp_server_mode"), 0);
  const QString scheme = mode == 1   ? QStringLiteral("ftps://")
                         : mode == 2 ? QStringLiteral("sftp://")
                                     : QStringLiteral("ftp://");
  return TransferAddress(scheme, login, password, host.trimmed());
}

QString PublishMode(TZvPublishKind kind, bool ctrlAndShift) {
  if (kind == TZvPublishKind::Erase) return QStringLiteral("empty");
  if (kind == TZvPublishKind::All || ctrlAndShift) return QStringLiteral("time");
  return QStringLiteral("size");
}

int DeactivatedServices(TZvSite& site) {
  bool blog = false, poll = false, mailing = false;
  if (TZvTopicList* topics = site.TopicList()) {
    for (int i = 0; i < topics->Count(); ++i) {
      TZvTopic* t = topics->Topic(i);
      if (!t) continue;
      blog = blog || t->GetUseISBlog(true);
      poll = poll || t->UseISPoll(true);
      mailing = mailing || !t->GetISMailingListUsed().isEmpty();
      if (blog && poll && mailing) break;
    }
  }
  int flags = 0;
  if (!site.GetUseISForm2mail()) flags |= zsfForm2mail;
  if (blog && !site.GetUseISBlog()) flags |= zsfBlog;
  if (poll && !site.GetUseISPoll()) flags |= zsfPoll;
  if (mailing && !site.GetUseISMailingList()) flags |= zsfMailingList;
  return flags;
}

QString DeactivatedServicesQuestion(int flags) {
  QString list;
  int count = 0;
  for (const TServiceRow& row : kServices) {
    if (!(flags & row.Flag)) continue;
    list += QStringLiteral("- ") + ZvTr(row.Name) + kCrLf;
    ++count;
  }
  if (count == 0) return {};
  const QString text =
      count == 1
          ? ZvTr("The following i-service is used on your website but has been deactivated :\r\n%s\r\nWe strongly "
                 "recommend to activate it for your website to work correctly. Please click \"Yes\" to activate it "
                 "automatically or click \"No\" if you do not want this i-service to work on your website.")
          : ZvTr("The following i-services are used on your website but have been deactivated :\r\n%s\r\nWe "
                 "strongly recommend to activate them for your website to work correctly. Please click \"Yes\" to "
                 "activate them automatically or click \"No\" if you do not want these i-services to work on your "
                 "website.");
  return QString(text).replace(QStringLiteral("%s"), kCrLf + list);
}

void ActivateServices(TZvSite& site, int flags) {
  if (flags & zsfForm2mail) site.SetUseISForm2mail(true);
  if (flags & zsfBlog) site.SetUseISBlog(true);
  if (flags & zsfPoll) site.SetUseISPoll(true);
  if (flags & zsfMailingList) site.SetUseISMailingList(true);
  if (flags) site.SetModified(true);
}

namespace {

const QString kPhpMailDeclined = QStringLiteral("phpmail_question_declined");

// What the PHP mail question depends on: the host it was asked for.
QString PhpMailHostFingerprint(const TZvSite& site) {
  const QString text = PublishServer(site).toLower() + u'\n' +
                       site.ReadStrSetting(kSiteHost, QStringLiteral("login"), QString()).trimmed().toLower() + u'\n' +
                       site.ReadStrSetting(kSiteHost, QStringLiteral("remote_site"), QString()).trimmed().toLower();
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

void PhpMailQuestionDeclined(TZvSite& site) {
  site.SettingsArea(kSiteHost)->WriteString(kPhpMailDeclined, PhpMailHostFingerprint(site));
}

bool IsLocalNetworkHost(const QString& host) {
  QString name = host.trimmed();
  name = name.mid(name.lastIndexOf(QLatin1Char('@')) + 1);
  if (name.startsWith(QLatin1Char('['))) {
    name = name.mid(1, name.indexOf(QLatin1Char(']')) - 1);
  } else if (name.count(QLatin1Char(':')) == 1) {
    name = name.left(name.indexOf(QLatin1Char(':')));
  }
  name = name.toLower();
  while (name.endsWith(QLatin1Char('.'))) name.chop(1);
  if (name.isEmpty()) return false;
  if (name.contains(QLatin1Char(':'))) {
    // IPv6: loopback, unique local (fc00::/7) and link-local (fe80::/10).
    if (name == QLatin1String("::1") || name == QLatin1String("0:0:0:0:0:0:0:1")) return true;
    static const QRegularExpression local(QStringLiteral("^(f[cd][0-9a-f]{0,2}|fe[89ab][0-9a-f]?):"));
    return local.match(name).hasMatch();
  }
  static const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
  if (const auto m = ipv4.match(name); m.hasMatch()) {
    int b[4];
    for (int i = 0; i < 4; ++i) {
      b[i] = m.captured(i + 1).toInt();
      if (b[i] > 255) return false;
    }
    return b[0] == 127 || b[0] == 10 || (b[0] == 172 && b[1] >= 16 && b[1] <= 31) || (b[0] == 192 && b[1] == 168) ||
           (b[0] == 169 && b[1] == 254);
  }
  return name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")) ||
         name.endsWith(QLatin1String(".local")) || !name.contains(QLatin1Char('.'));
}

QString PhpTestQuestion(const TZvSite& site) {
  if (site.GetIServCap(QStringLiteral("php")) != iscSupported)
    return ZvTr(
               "Your host configuration has not passed the PHP test yet and i-Services like forms, emails, online "
               "orders or user comments will not work correctly on your website.") +
           kCrLf + kCrLf + ZvTr("Do you want to run the PHP test now (recommended)?");
  if (site.GetUseISForm2mail() && site.GetIServCap(QStringLiteral("phpmail")) != iscSupported &&
      site.ReadStrSetting(kSiteHost, kPhpMailDeclined, QString()) != PhpMailHostFingerprint(site))
    return ZvTr(
               "Your host supports PHP scripts but the PHP email test has failed and you might not receive any "
               "email from your website. This could be due to spam filters or a problem on your email account you "
               "might need to check.") +
           kCrLf + kCrLf + ZvTr("Do you want to run a PHP email test now (recommended)?");
  return {};
}

QString LegalWarningMessage(const QString& report, const QString& uiLang) {
  const QString blocking = QStringLiteral("⛔ "), warning = QStringLiteral("⚠ ");
  if (!report.contains(blocking)) return {};
  QString more = ZvTr("For more information please <a href=\"%s\">check our advice</a>.");
  const qsizetype lt = more.indexOf(QLatin1Char('<'));
  if (lt >= 0) more.truncate(lt);
  if (uiLang != QLatin1String("en")) more += ZvTr("go to ");
  QString text = kCrLf + QStringLiteral("<b>") +
                 ZvTr("Zarvo has detected the following legal and privacy issues on your website") +
                 QStringLiteral("</b>") + kCrLf + report + kCrLf + kCrLf + more + QStringLiteral("<b>") +
                 ZvTr("Publish") + QStringLiteral(" › ") + ZvTr("Website Optimizer") + QStringLiteral("</b>");
  text.replace(blocking, kCrLf + blocking).replace(warning, kCrLf + warning);
  static const QRegularExpression parenthesised(QStringLiteral("\\([^()]*\\)"));
  text.remove(parenthesised);
  return text;
}

TZvPublishAdvice PublishErrorAdvice(const QString& hostName, const QString& activate, const QString& support,
                                    const QString& web) {
  const QString activation = ZvTr("Please ensure that your web space has already been activated by visiting your "
                                  "host account at the following address :");
  const QString a = ZvTr("For more information about your web space account and its usage please visit the "
                         "following address of your host :");
  const QString b = ZvTr("To know more about your web space account, its usage and recommendations, please contact "
                         "your host or visit their website.");
  const auto url = [](const QString& u) { return u.isEmpty() ? QString() : EnsureUrlScheme(u, false); };
  TZvPublishAdvice r;
  if (hostName.isEmpty()) {
    r.Advice1 = ZvTr("Your host is not correctly saved. Please reconfigure it.");
    return r;
  }
  r.ShowUrl1 = r.ShowAdvice2 = r.ShowUrl2 = true;
  if (!activate.isEmpty()) {
    r.Advice1 = activation;
    r.Url1 = url(activate);
    if (!support.isEmpty()) {
      r.Advice2 = a;
      r.Url2 = url(support);
    } else {
      r.Advice2 = b;
      r.Url2 = url(web);
    }
  } else if (!support.isEmpty()) {
    r.Advice1 = a;
    r.Url1 = url(support);
    r.Advice2 = b;
    r.Url2 = url(web);
  } else {
    r.Advice1 = b;
    r.Url1 = url(web);
    r.ShowUrl1 = !web.isEmpty();
    r.Advice2 = ZvTr("Note: Some web hosts may require that you activate manually your web space account to enable "
                     "the publication of your web pages.");
    r.ShowUrl2 = false;
  }
  return r;
}

TZvPublishAdvice PublishErrorAdvice(const TZvSite& site) {
  const QString hostName =
      site.ReadStrSetting(kSiteHost, QStringLiteral("host_name"),
                          SettingsIni().ReadString(kWebHost, QStringLiteral("HostName"), QString()));
  TDVIniFile& hosts = HostsIni();
  const auto key = [&](const char* name) {
    return hostName.isEmpty() ? QString() : hosts.ReadString(hostName, QString::fromLatin1(name), QString()).trimmed();
  };
  return PublishErrorAdvice(hostName, key("ACTIVATE"), key("SUPPORT"), key("WEB"));
}

namespace {

// A file's name on the host as the transfer names it, without the temporary name it travels
// under (".in.<name>.part") and without a leading "./".
QString HostFileName(QString path) {
  if (path.startsWith(QLatin1String("./"))) path = path.mid(2);
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  QString name = path.mid(slash + 1);
  if (name.startsWith(QLatin1String(".in.")) && name.endsWith(QLatin1String(".part")) && name.size() > 9)
    name = name.mid(4, name.size() - 9);
  return path.left(slash + 1) + name;
}

QString PlainReason(const QString& message) {
  static const QRegularExpression refused(QStringLiteral("^(\\w+): .*Access failed: (.*?) \\((.*)\\)$"));
  static const QRegularExpression check(QStringLiteral("^Check: \"(.*)\" (is not on the host|holds)"));
  static const QRegularExpression brokenOff(QStringLiteral("^\\w+: (.*): Fatal error: max-retries exceeded$"));
  const QString m = message.trimmed();
  if (m.contains(QLatin1String("Login failed")) || m.contains(QLatin1String("Login incorrect")) ||
      m.contains(QLatin1String("Permission denied (publickey")) ||
      m.contains(QLatin1String("Permission denied (password")))
    return ZvTr("The host refused the login name or the password.");
  for (const char* unreachable : {"Connection refused", "Name or service not known", "No route to host",
                                  "Network is unreachable", "Connection timed out", "Temporary failure in name"})
    if (m.contains(QLatin1String(unreachable)))
      return ZvTr("The host could not be reached. Check the host's name and your Internet connection.");
  if (const QRegularExpressionMatch c = check.match(m); c.hasMatch())
    return ZvTr("The file %1 did not reach the host whole.").arg(c.captured(1));
  if (const QRegularExpressionMatch b = brokenOff.match(m); b.hasMatch())
    return ZvTr("The connection to the host broke off while the file %1 was sent, also when tried again.")
        .arg(HostFileName(b.captured(1)));
  if (const QRegularExpressionMatch r = refused.match(m); r.hasMatch()) {
    if (r.captured(1) == QLatin1String("cd"))
      return ZvTr("The folder %1 was not found on the host.").arg(r.captured(3));
    return ZvTr("The host refused the file %1 (it answered \"%2\").").arg(HostFileName(r.captured(3)), r.captured(2));
  }
  return m;
}

} // namespace

QString PublishFailureReasons(const QString& log) {
  QStringList reasons;
  for (const QString& line : log.split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty() || line.trimmed().endsWith(QLatin1String(": Not connected"))) continue;
    const QString reason = PlainReason(line);
    if (!reasons.contains(reason)) reasons << reason;
  }
  QString text;
  for (const QString& r : reasons) text += r + kCrLf;
  return text;
}

QString PublishFailureDetails(const QString& log, const QStringList& logLines, int lastLines) {
  QStringList tail;
  for (qsizetype i = logLines.size() - 1; i >= 0 && tail.size() < lastLines; --i)
    if (!logLines.at(i).trimmed().isEmpty()) tail.prepend(logLines.at(i).trimmed());
  QString text = PublishFailureReasons(log);
  if (!tail.isEmpty()) text += kCrLf + ZvTr("The last lines of the transfer:") + kCrLf + tail.join(kCrLf) + kCrLf;
  return text;
}

QString PublishSupportText(const QString& details, const QStringList& logLines) {
  QString text = details + kCrLf + QStringLiteral("--") + kCrLf;
  for (qsizetype i = std::max<qsizetype>(0, logLines.size() - 20); i < logLines.size(); ++i)
    if (!logLines.at(i).trimmed().isEmpty()) text += logLines.at(i) + kCrLf;
  return text;
}

QString AfterPublishBackupName(const QString& folder, const QString& name, bool keepBoth) {
  const QString ext = QStringLiteral(".zva");
  if (!keepBoth || !QFileInfo::exists(folder + name + ext)) return name;
  for (int n = 1;; ++n) {
    const QString numbered = name + u'(' + QString::number(n) + u')';
    if (!QFileInfo::exists(folder + numbered + ext)) return numbered;
  }
}
