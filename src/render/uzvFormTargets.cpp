/*
 * Works out where a form sends its data, which e-mail address to propose and how links to index
 * pages are shortened on publishing. Host name and login come from the site's document first and
 * from the program settings second, and the form action and the e-mail proposal both build on
 * them. The functions only read, so they can be called in any order.
 */
#include "uzvFormTargets.h"

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvSite.h"

namespace {

// Stands for "no action stored", which keeps a missing value apart from one stored as an empty
// text.
const QString kUndef = QStringLiteral("<undef>");

// A value below site.host, else the program setting of section WebHost; reading creates nothing.
QString HostValue(const TZvSite& site, const QString& key, const QString& iniKey) {
  const TXMLParser* doc = site.XMLData();
  const TXMLTag* tag = doc ? doc->FindTag(QStringLiteral("site.host.") + key) : nullptr;
  // An element that exists wins even when it is empty; the program setting counts only when the
  // element is missing.
  if (tag) return tag->AsString();
  return SettingsIni().ReadString(QStringLiteral("WebHost"), iniKey, QString());
}
} // namespace

QString GetSiteHostName(const TZvSite& site) {
  return HostValue(site, QStringLiteral("host_name"), QStringLiteral("HostName"));
}

QString GetSiteHostLogin(const TZvSite& site) {
  return HostValue(site, QStringLiteral("login"), QStringLiteral("LOGIN"));
}

QString GetHostFormScript(const TZvSite& site) {
  const QString host = GetSiteHostName(site);
  if (host.isEmpty()) return QString();
  // The presets file has one section per host, named exactly like the host.
  return TDVIniFile(HostsIniFileName()).ReadString(host, QStringLiteral("FORMSCRIPT"), QString());
}

// The site-wide switches come before the form's own choice: with the service off each form uses
// mailto, and with the service set for topics each uses i-service. A form without a stored action
// gets the host's name only if that host has a form script.
QString GetFormScriptAction(const TZvSite& site, const TXMLTag* form) {
  if (!site.GetUseISForm2mail()) return QStringLiteral("mailto");
  if (site.GetUseISForm2mailForTopics()) return QStringLiteral("i-service");
  const QString action = form ? form->ReadString(QStringLiteral("submit.action"), kUndef) : kUndef;
  if (action == kUndef) {
    const QString host = GetSiteHostName(site);
    if (!host.isEmpty() && !GetHostFormScript(site).isEmpty()) return host;
    return QStringLiteral("i-service");
  }
  if (action == QLatin1String("mailto") || action == QLatin1String("custom") || action == QLatin1String("i-service"))
    return action;
  // A host name: the site may have moved to another host since the form was made.
  return action == GetSiteHostName(site) ? action : QStringLiteral("mailto");
}

QString GetDefaultEmailFromSiteURL(const TZvSite& site) {
  QString url = site.GetAbsoluteURL(true, QStringLiteral("NOTFOUND")).trimmed();
  ReplaceFirst(url, QStringLiteral("http://"), QString(), Qt::CaseInsensitive);
  ReplaceFirst(url, QStringLiteral("https://"), QString(), Qt::CaseInsensitive);
  const QString login = GetSiteHostLogin(site);
  if (login.isEmpty() || url == QLatin1String("NOTFOUND")) return QString();
  const qsizetype slash = url.indexOf(QLatin1Char('/'));
  // The path is cut off before the test for a dot, so "localhost/index.html" becomes "localhost"
  // and gives no address instead of one made from a file name.
  if (slash >= 0) url.truncate(slash);
  if (!url.contains(QLatin1Char('.'))) return QString();
  const QStringList labels = url.split(QLatin1Char('.'));
  return login + QLatin1Char('@') + labels.mid(labels.size() - 2).join(QLatin1Char('.'));
}

// The first non-empty source wins: program setting, order form address, address derived from the
// site, and last a translatable sample.
QString GetDefaultUserEmail(const TZvSite& site) {
  QString email = SettingsIni().ReadString(QStringLiteral("DlgIServCap"), QStringLiteral("EMail"), QString());
  if (email.isEmpty()) email = site.GetOrderFormEmail();
  if (email.isEmpty()) email = GetDefaultEmailFromSiteURL(site);
  if (email.isEmpty()) email = ZvTr("user@provider.com");
  return email;
}

// At most one replacement is made, and what follows the file name is kept: "shop/index.html?a=1"
// becomes "shop/?a=1", and "index.html#top" becomes "./#top". The "./" matters because an empty
// link would mean the current page, not the folder's index.
QString RemoveIndexFilename(const TZvSite& site, const QString& sURL) {
  if (!site.FGP_Publish) return sURL;
  QString url = sURL;
  if (ReplaceFirst(url, QStringLiteral("/index.html"), QStringLiteral("/"))) return url;
  if (ReplaceFirst(url, QStringLiteral("/index.php"), QStringLiteral("/"))) return url;
  if (url.startsWith(QLatin1String("index.html"))) return QStringLiteral("./") + url.mid(10);
  if (url.startsWith(QLatin1String("index.php"))) return QStringLiteral("./") + url.mid(9);
  return url;
}
