/*
 * Reads and writes the hosting settings of a site and normalises the texts they are made of.
 * ReadHostEntry takes each value from the site, with the user's general settings or a fixed value
 * as fallback, and WriteHostEntry puts the entry back under the same keys. A second store,
 * hostscustom.ini, remembers the last manual host and the last identifier and protected paths of
 * each host name. The remaining functions translate between the wizard's status and the site's
 * capabilities, and bring servers, folders and addresses into one form for comparison or display.
 */
#include "uzvHostChecks.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVSealedSecret.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvSite.h"

namespace {

const QString kWebHost = QStringLiteral("WebHost");
const QString kCustom = QStringLiteral("Custom1");

// Gives the value from the user's general settings that applies when a site has none of its own.
QString WebHostDefault(const char* key, const QString& def = QString()) {
  return SettingsIni().ReadString(kWebHost, QString::fromLatin1(key), def);
}

} // namespace

// A site may hold the untranslated name or the one of the current language, so both are accepted,
// along with names that begin with "<Person".
bool IsCustomHostName(const QString& hostName) {
  return hostName == QLatin1String("<Customize>") || hostName == ZvTr("<Customize>") ||
         hostName.startsWith(QLatin1String("<Person"));
}

// Id has to be read before Login, because the login falls back first to the general setting and
// then to the identifier.
TZvHostEntry ReadHostEntry(const TZvSite& site) {
  TZvHostEntry e;
  const auto str = [&site](const char* key, const QString& def) {
    return site.ReadStrSetting(kSiteHost, QString::fromLatin1(key), def);
  };
  e.HostName = str("host_name", WebHostDefault("HostName"));
  e.FtpServer = str("ftp_server", WebHostDefault("Host"));
  e.RemoteSite = str("remote_site", WebHostDefault("RemoteSite"));
  e.SslEnabled = site.ReadBoolSetting(kSiteHost, QStringLiteral("ssl_enabled"), false);
  e.RemotePwd = str("remote_pwd", QString());
  e.PassiveFtp = site.ReadBoolSetting(kSiteHost, QStringLiteral("ftp_passive"), true);
  e.Id = str("id", WebHostDefault("ID"));
  // The secret is opened with the same key that WriteHostEntry seals it with; changing the key on
  // one side alone would make stored passwords unreadable.
  e.Password =
      OpenSecret(str("publish_chk_sum", WebHostDefault("PublishChkSum")), CypherSettings().HostPasswordKey).trimmed();
  e.Login = str("login", WebHostDefault("LOGIN", e.Id)).trimmed();
  e.XFiles = DecodeMultiLineValue(str("xfiles", WebHostDefault("XFiles")));
  e.HidePassword = site.ReadBoolSetting(kSiteHost, QStringLiteral("hide_password"),
                                        SettingsIni().ReadBool(kWebHost, QStringLiteral("HidePassword"), true));
  e.EncodePassword = site.ReadBoolSetting(kSiteHost, QStringLiteral("encode_password"), true);
  e.ServerMode = site.ReadIntSetting(kSiteHost, QStringLiteral("ftp_server_mode"), 0);
  e.Subdomain = str("subdomain", WebHostDefault("Subdomain"));
  return e;
}

// Writes every field, including those that came from a fallback, so afterwards the site no longer
// depends on the general settings for them. Server, login, identifier and password are trimmed;
// the folders and the subdomain are stored as given.
void WriteHostEntry(TZvSite& site, const TZvHostEntry& e) {
  TXMLTag* host = site.XMLData()->FindTag(kSiteHost, true);
  host->WriteString(QStringLiteral("host_name"), e.HostName);
  host->WriteString(QStringLiteral("ftp_server"), e.FtpServer.trimmed());
  host->WriteString(QStringLiteral("remote_site"), e.RemoteSite);
  host->WriteBool(QStringLiteral("ssl_enabled"), e.SslEnabled);
  host->WriteString(QStringLiteral("remote_pwd"), e.RemotePwd);
  host->WriteBool(QStringLiteral("ftp_passive"), e.PassiveFtp);
  host->WriteString(QStringLiteral("login"), e.Login.trimmed());
  host->WriteString(QStringLiteral("id"), e.Id.trimmed());
  host->WriteString(QStringLiteral("publish_chk_sum"),
                    SealSecret(e.Password.trimmed(), CypherSettings().HostPasswordKey));
  host->WriteBool(QStringLiteral("hide_password"), e.HidePassword);
  host->WriteBool(QStringLiteral("encode_password"), e.EncodePassword);
  host->WriteString(QStringLiteral("xfiles"), EncodeMultiLineValue(e.XFiles));
  host->WriteInteger(QStringLiteral("ftp_server_mode"), e.ServerMode);
  host->WriteString(QStringLiteral("subdomain"), e.Subdomain);
}

// Mail is tested first because it stands for the fuller status; PHP alone gives the one without
// mail. A status of not supported is kept whatever the capabilities say.
TIServStatusFlags StatusFromCapabilities(const TZvSite& site, TIServStatusFlags status) {
  if (status == issNotSupported) return status;
  if (site.GetIServCap(QStringLiteral("phpmail")) == iscSupported) return issActivated;
  if (site.GetIServCap(QStringLiteral("php")) == iscSupported) return issActivatedWithNoMail;
  return status;
}

// Only the three statuses named here lower a capability. Not supported and never activated clear
// both, and activated without mail clears just "phpmail".
void WriteStatusCapabilities(TZvSite& site, TIServStatusFlags status) {
  bool php = true, mail = true;
  if (status == issNotSupported || status == issNeverActivated)
    php = mail = false;
  else if (status == issActivatedWithNoMail)
    mail = false;
  site.SetIServCap(QStringLiteral("php"), php ? iscSupported : iscNotSupported);
  site.SetIServCap(QStringLiteral("phpmail"), mail ? iscSupported : iscNotSupported);
}

// Compares the stored server and login with the new ones, ignoring case and outer blanks. The
// first backslash counts as a slash, so "ftp.site.com\www" and "FTP.site.com/www" are the same
// target.
bool HostTargetChanged(const TZvSite& site, const QString& newServer, const QString& newLogin) {
  const auto slashed = [](QString s) {
    const qsizetype b = s.indexOf(QLatin1Char('\\'));
    if (b >= 0) s[b] = QLatin1Char('/');
    return s.trimmed();
  };
  const QString oldServer =
      slashed(site.ReadStrSetting(kSiteHost, QStringLiteral("ftp_server"), WebHostDefault("Host")));
  const QString oldLogin = site.ReadStrSetting(kSiteHost, QStringLiteral("login"), WebHostDefault("LOGIN")).trimmed();
  return oldServer.compare(slashed(newServer), Qt::CaseInsensitive) != 0 ||
         oldLogin.compare(newLogin.trimmed(), Qt::CaseInsensitive) != 0;
}

QString SchemePrefixOfMode(int mode) {
  return mode == 1 ? QStringLiteral("ftps://") : mode == 2 ? QStringLiteral("sftp://") : QStringLiteral("ftp://");
}

// Plain FTP presents no server key or certificate, hence the empty name.
QString HostKeyProtocolOfMode(int mode) {
  return mode == 1 ? QStringLiteral("tls") : mode == 2 ? QStringLiteral("ssh") : QString();
}

QString StripServerScheme(const QString& text) {
  for (const QLatin1String scheme : {QLatin1String("ftp://"), QLatin1String("ftps://"), QLatin1String("sftp://")}) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(scheme, Qt::CaseInsensitive)) return trimmed.mid(scheme.size());
  }
  return text;
}

void SplitServerText(const QString& text, QString& server, QString& folder, bool& hasFolder) {
  // Sites written on Windows may separate the folder with a backslash.
  qsizetype slash = text.indexOf(QLatin1Char('/'));
  const qsizetype backslash = text.indexOf(QLatin1Char('\\'));
  // Takes the earlier of the two separators, where -1 means absent. "host\www/a" splits into
  // "host" and "www/a". For "host/" the folder is empty but hasFolder is true, which tells it
  // apart from "host".
  if (backslash >= 0 && (slash < 0 || backslash < slash)) slash = backslash;
  hasFolder = slash >= 0;
  server = hasFolder ? text.left(slash) : text;
  folder = hasFolder ? text.mid(slash + 1) : QString();
}

// Backslashes are turned first so that doubled ones are reduced along with doubled slashes:
// "www\\site" becomes "www//site", then "www/site", and finally "/www/site". An empty folder stays
// empty unless rootWhenEmpty is set.
QString NormaliseRemoteFolder(const QString& folder, bool rootWhenEmpty) {
  QString s = folder;
  s.replace(QLatin1Char('\\'), QLatin1Char('/'));
  s = s.trimmed();
  s.replace(QLatin1String("//"), QLatin1String("/"));
  if (!s.isEmpty() && !s.startsWith(QLatin1Char('/'))) s.prepend(QLatin1Char('/'));
  if (s.isEmpty() && rootWhenEmpty) s = QStringLiteral("/");
  return s;
}

QString ServerWithFolder(const QString& server, const QString& folder, bool dropPort) {
  QString s = server;
  if (dropPort && s.contains(QLatin1Char(':'))) s = s.left(s.indexOf(QLatin1Char(':')));
  return s + NormaliseRemoteFolder(folder, false);
}

QString NormaliseProtectedPaths(const QString& lines) {
  QStringList list = lines.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  // Runs from the end so that removing a line shifts only lines already handled. Blank lines and a
  // lone "/" are dropped, and "\private" becomes "/private".
  for (qsizetype i = list.size() - 1; i >= 0; --i) {
    QString s = list.at(i).trimmed();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (s.isEmpty() || s == QLatin1String("/")) {
      list.removeAt(i);
      continue;
    }
    if (!s.startsWith(QLatin1Char('/'))) s.prepend(QLatin1Char('/'));
    list[i] = s;
  }
  return list.join(QStringLiteral("\r\n"));
}

// The caller's address is trimmed even when a fault is returned. The at sign is tested first, so
// an address with both faults reports HasAt.
TZvSiteAddressFault CheckSiteAddress(QString& address) {
  address = address.trimmed();
  if (address.contains(QLatin1Char('@'))) return TZvSiteAddressFault::HasAt;
  if (address.right(5).compare(QLatin1String(".html"), Qt::CaseInsensitive) == 0 ||
      address.right(4).compare(QLatin1String(".htm"), Qt::CaseInsensitive) == 0)
    return TZvSiteAddressFault::HasPageName;
  return TZvSiteAddressFault::None;
}

QString SummaryFolderText(const QString& folder) {
  QString s = folder.trimmed();
  if (s.isEmpty()) s = ZvTr("<root>");
  // The angle brackets, including those of "<root>", become similar-looking quotation marks,
  // because a label showing rich text would take "<root>" for a tag and hide it.
  s.replace(QLatin1Char('<'), QChar(0x2039));
  s.replace(QLatin1Char('>'), QChar(0x203A));
  return s;
}

QString HostsCustomFileName() { return DataDir() + QStringLiteral("hostscustom.ini"); }

// The manual host is read from one fixed section whatever hostName is; only the last identifier
// and protected paths depend on the name. When nothing is stored, the port is "21" and passive
// mode is on.
TZvHostMemory ReadHostMemory(const QString& hostName) {
  TDVIniFile ini(HostsCustomFileName());
  TZvHostMemory m;
  m.Host = ini.ReadString(kCustom, QStringLiteral("FTP"), QString());
  m.Port = ini.ReadString(kCustom, QStringLiteral("PORT"), QStringLiteral("21"));
  m.Site = ini.ReadString(kCustom, QStringLiteral("SITE"), QString());
  m.Web = ini.ReadString(kCustom, QStringLiteral("WEB"), QString());
  m.PassiveFtp = ini.ReadBool(kCustom, QStringLiteral("PASSIVEFTP"), true);
  m.LastId = ini.ReadString(hostName, QStringLiteral("LastID"), QString());
  m.LastXFiles = DecodeMultiLineValue(ini.ReadString(hostName, QStringLiteral("LastXFiles"), QString()));
  return m;
}

bool WriteHostMemory(const TZvHostEntry& e, bool custom) {
  // The ini file cannot be created in a folder that does not exist, so the folder is made first.
  QDir().mkpath(DataDir());
  TDVIniFile ini(HostsCustomFileName());
  bool ok = true;
  if (custom) {
    // The "&=" form still makes each call after an earlier one has failed, so as much as possible
    // is saved while the result reports any failure.
    ok &= ini.WriteString(kCustom, QStringLiteral("FTP"), e.FtpServer.trimmed());
    ok &= ini.WriteString(kCustom, QStringLiteral("SITE"), e.RemoteSite);
    ok &= ini.WriteBool(kCustom, QStringLiteral("SSL"), e.SslEnabled);
    ok &= ini.WriteString(kCustom, QStringLiteral("LOGIN"), e.Login);
    ok &= ini.WriteBool(kCustom, QStringLiteral("PASSIVEFTP"), e.PassiveFtp);
  }
  ok &= ini.WriteString(e.HostName, QStringLiteral("LastID"), e.Id);
  // No password is written to this file, and a LastChkSum entry found under the host name is
  // deleted with each save.
  ok &= ini.DeleteKey(e.HostName, QStringLiteral("LastChkSum"));
  ok &= ini.WriteString(e.HostName, QStringLiteral("LastXFiles"), EncodeMultiLineValue(e.XFiles));
  return ok;
}
