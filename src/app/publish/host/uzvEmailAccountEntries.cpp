/*
 * Holds the decisions about sending mail through an SMTP account as plain functions without shared
 * mutable state. Provider settings are read from an ini file into a list, in which an address is
 * then looked up by its domain. The OAuth2 functions build the address of the token script on the
 * site, recognise its page and word what the site still lacks. CheckEmailAccountEntries cleans and
 * tests the entries, and its result is turned into a message by EmailAccountFaultMessage.
 */
#include "uzvEmailAccountEntries.h"

#include <QtCore/QUrlQuery>

#include "sDVEmailAddress.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvFolders.h"

namespace {

// The path has no leading slash, so whatever it is appended to has to end with one.
const QString kScriptPath = QStringLiteral("_iserv/sendmail/PHPMailer/get_oauth_token.php");
const QString kScriptName = QStringLiteral("get_oauth_token.php");

// Removes blanks inside the text too, not just at its ends, including tabs and line breaks that
// come along with a pasted value.
QString WithoutBlanks(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (!c.isSpace()) out += c;
  return out;
}

// The domain text after the first character of the address (so that an address cannot
// match by its first character alone).
bool ContainsAfterFirst(const QString& email, const QString& text) { return email.indexOf(text, 1) > 0; }

} // namespace

QList<TZvSmtpProvider> LoadSmtpProviders(const QString& fileName) {
  QList<TZvSmtpProvider> out;
  TDVIniFile ini(fileName);
  for (const QString& section : ini.ReadSections()) {
    TZvSmtpProvider p;
    p.Name = section;
    // Empty parts, as in "@a.com,,@b.com", are skipped because every address contains the empty
    // text, and such a provider would match them all.
    for (const QString& m : ini.ReadString(section, QStringLiteral("match"), QString()).split(u','))
      if (!m.trimmed().isEmpty()) p.Matches << m.trimmed();
    p.Server = ini.ReadString(section, QStringLiteral("server"), QString()).trimmed();
    p.Port = ini.ReadString(section, QStringLiteral("port"), QString()).trimmed();
    p.Encryption = ini.ReadString(section, QStringLiteral("encryption"), QStringLiteral("auto")).trimmed().toLower();
    // A section without a match could never be found by FindSmtpProvider, so it is left out.
    if (!p.Matches.isEmpty()) out << p;
  }
  return out;
}

QString SmtpProvidersFileName() { return TemplatesDir() + QStringLiteral("smtp-providers.ini"); }

// The first match in file order wins, so a more specific section has to stand before a general
// one. The pointer refers into the caller's list and is valid only while that list lives
// unchanged.
const TZvSmtpProvider* FindSmtpProvider(const QList<TZvSmtpProvider>& providers, const QString& email) {
  for (const TZvSmtpProvider& p : providers)
    for (const QString& m : p.Matches)
      if (email.contains(m)) return &p;
  return nullptr;
}

QString MailProviderWord(const QString& email) {
  QString domain = TextAfterChar(u'@', email);
  const qsizetype dot = domain.lastIndexOf(u'.');
  if (dot >= 0) domain.truncate(dot);
  return domain.toUpper();
}

// At least one character is required before the at sign, so "@gmail.com" alone gives an empty
// result. The dot after "yahoo" lets one test cover its country domains.
QString OAuth2TokenProvider(const QString& email) {
  if (ContainsAfterFirst(email, QStringLiteral("@gmail.com"))) return QStringLiteral("Google");
  if (ContainsAfterFirst(email, QStringLiteral("@yahoo."))) return QStringLiteral("Yahoo");
  return QString();
}

QString OAuth2ScriptUrl(const QString& siteUrl) {
  return siteUrl.contains(kScriptName) ? siteUrl : siteUrl + kScriptPath;
}

// Provider "Google" with the client id "abc" gives "?p=google&id=abc" after the script's address;
// a blank id leaves out the second item.
QString RefreshTokenAddress(const QString& scriptUrl, const QString& provider, const QString& clientId) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("p"), provider.toLower());
  const QString id = clientId.trimmed();
  if (!id.isEmpty()) query.addQueryItem(QStringLiteral("id"), id);
  return scriptUrl + u'?' + query.toString(QUrl::FullyEncoded);
}

QString SiteOAuth2ScriptUrl(const QString& siteAddress, bool secure) {
  return EnsureSuffix(EnsureUrlScheme(siteAddress, secure), QStringLiteral("/")) + kScriptPath;
}

// Looks for one exact piece of the script's form, so another page that the server answers with is
// not mistaken for it. Changing the order or quoting of these attributes in the script would break
// the test.
bool IsOAuth2ScriptPage(const QString& answer) {
  return answer.contains(QLatin1String("value=\"Google\" id=\"providerGoogle\""));
}

QString OAuth2BoxHint(const TZvOAuth2SiteState& state) {
  QStringList lines;
  if (!state.HostConfigured) lines << ZvTr("The web host of the site is not configured yet.");
  if (!state.Form2Mail) lines << ZvTr("SMTP OAuth2 needs the \"form to email\" i-service: turn it on in the settings.");
  if (!state.Php8) {
    const QString version = state.PHPVersion.trimmed();
    // An empty version or "?" means the PHP test gave no answer, so the hint asks for the test. A
    // stored "7.4" is shown as "your host: PHP 7.4".
    const QString known = version.isEmpty() || version == QLatin1String("?")
                              ? ZvTr("run the PHP test to find the PHP version of your host")
                              : ZvTr("your host: PHP %s").replace(QLatin1String("%s"), version);
    lines << QStringLiteral("PHP 8 ") + ZvTr("or greater is required for using SMTP OAUTH2") + QStringLiteral(" (") +
                 known + QStringLiteral(").");
  }
  if (!state.ScriptPresent)
    lines << ZvTr("The OAuth2 script (get_oauth_token.php) does not seem to be present on your web space.") +
                 QStringLiteral("\r\n") +
                 ZvTr("You must install it by publishing your website first in order to use OAuth2.");
  return lines.join(QStringLiteral("\r\n"));
}

// Works on the caller's entries and stops at the first fault, so fields after the faulty one are
// not yet cleaned. Only after a result of None have all the tested fields been cleaned.
TZvEmailAccountFault CheckEmailAccountEntries(TZvEmailAccountEntries& e) {
  if (!IsValidEmailAddress(e.Email)) return TZvEmailAccountFault::Email;
  e.Server = WithoutBlanks(e.Server);
  // The dot has to come after the first character: "smtp.site.com" passes, while "localhost",
  // ".com" and an empty server fail.
  if (e.Server.indexOf(u'.', 1) < 1) return TZvEmailAccountFault::Server;
  // Four characters other than blanks are needed: "ab c" counts as three and fails. With OAuth2
  // the password is not tested.
  if (!e.OAuth2 && WithoutBlanks(e.Password).size() <= 3) return TZvEmailAccountFault::Password;
  if (!e.OAuth2) return TZvEmailAccountFault::None;
  e.ClientID = WithoutBlanks(e.ClientID);
  e.ClientSecret = WithoutBlanks(e.ClientSecret);
  e.RefreshToken = WithoutBlanks(e.RefreshToken);
  if (e.ClientID.size() <= 3) return TZvEmailAccountFault::ClientID;
  if (e.ClientSecret.size() <= 3) return TZvEmailAccountFault::ClientSecret;
  if (e.RefreshToken.size() <= 3) return TZvEmailAccountFault::RefreshToken;
  return TZvEmailAccountFault::None;
}

QString EmailAccountFaultMessage(TZvEmailAccountFault fault) {
  const QString missing = ZvTr("Please enter the %s of your mail account");
  switch (fault) {
  case TZvEmailAccountFault::None: return QString();
  case TZvEmailAccountFault::Email: return ZvTr("Please enter a valid email address");
  case TZvEmailAccountFault::Server: return ZvTr("Please enter the SMTP server address of your mail provider");
  // QString::replace changes the text it is called on, so a copy of the constant pattern is made
  // first.
  case TZvEmailAccountFault::Password: return QString(missing).replace(QLatin1String("%s"), ZvTr("Password").toLower());
  // These three names are the providers' own words for their fields.
  case TZvEmailAccountFault::ClientID: return QString(missing).replace(QLatin1String("%s"), QStringLiteral("Client Id"));
  case TZvEmailAccountFault::ClientSecret:
    return QString(missing).replace(QLatin1String("%s"), QStringLiteral("Client secret"));
  case TZvEmailAccountFault::RefreshToken:
    return QString(missing).replace(QLatin1String("%s"), QStringLiteral("Refresh token"));
  }
  // Reached only with a value outside the enumeration, since each of its names returns above.
  return QString();
}

bool IsPresetLikeHost(bool presetChosen, const QString& presetsText, const QString& typedServer) {
  if (presetChosen) return true;
  // Without a server every presets text would match its first "FTP=".
  const QString server = typedServer.trimmed();
  // A typed " FTP.Site.com " is looked up as "FTP=ftp.site.com".
  return !server.isEmpty() && presetsText.contains(QStringLiteral("FTP=") + server.toLower());
}

QString SmtpNotCompatibleMessage() {
  QString text = ZvTr(
      "<b>Sorry, %s is not compatible with your host server</b><br><br>It seems that your host provider doesn't "
      "support the PHP <i>mail</i> function required by %s.<br><br>To verify your host provider capabilities, please "
      "go to the <b>Settings > i-Services</b> step and run the PHP support test.<br><br>Without the mail support, %s "
      "may not work properly or not work at all.");
  // The first slash is the one in "</b>", so the cut leaves "<b>Sorry, %s is not compatible with
  // your host server<". The opening tag and the stray "<" are removed next. A translation has to
  // keep this first "</b>" with no slash before it.
  text = TextBeforeChar(u'/', text);
  ReplaceFirst(text, QStringLiteral("<b>"), QString());
  const qsizetype lt = text.indexOf(u'<');
  if (lt >= 0) text.remove(lt, 1);
  return text.replace(QLatin1String("%s"), QStringLiteral("SMTP"));
}
