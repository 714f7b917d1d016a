/*
 * Keeps the SMTP accounts of the current site in its XML document and writes them out as PHP array
 * text for the server scripts. Accounts are identified by user name; a TZvEmailAccount is a copy
 * of one stored element, filled by Load or FillFrom and put back by Save. Secrets have two
 * encodings: one keyed by SecretKey inside the document, another keyed by ServerSecretKey in the
 * exported arrays. The default account is stored as a name only, so each export checks that it
 * still exists. The current site is looked up on every call, and without one there is nothing to
 * read or store.
 */
#include "uzvEmailAccounts.h"

#include "sDVCypher.h"
#include "sDVIniFile.h"
#include "sDVSealedSecret.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"

namespace {

const QString kSmtpConfig = QStringLiteral("site.smtp_config");
const QString kAccounts = QStringLiteral("site.smtp_config.accounts");
const QString kAccount = QStringLiteral("account");

// Null when no site is open; callers check this before they touch accounts.
TXMLParser* CurrentDocument() {
  TZvSite* site = AppServices().CurrentSite();
  return site ? site->XMLData() : nullptr;
}

void MarkSiteModified() {
  if (TZvSite* site = AppServices().CurrentSite()) site->SetModified(true);
}

// The accounts' element, added when missing: for storing one.
TXMLTag* AccountsTag(TXMLParser& doc) { return doc.FindTag(kAccounts, true); }

// The stored accounts; read as the site's settings are (ReadsAddAreas).
TXMLTags StoredAccounts(TXMLParser& doc) {
  // The second argument tells FindTag whether to add a missing element, so a read creates the
  // accounts' element only when ReadsAddAreas says so. The null check covers the other case.
  const TXMLTag* accounts = doc.FindTag(kAccounts, ReadsAddAreas());
  return accounts ? accounts->FindTags(kAccount) : TXMLTags();
}

// The first stored account of that user name (exact comparison), none when there is none.
TXMLTag* FindAccount(TXMLParser& doc, const QString& userName) {
  // Case and spaces count in the comparison, and of several accounts with the same name the first
  // one wins.
  for (TXMLTag* account : StoredAccounts(doc))
    if (account->ReadString(QStringLiteral("username")) == userName) return account;
  return nullptr;
}

QString CleanEncryption(const QString& value) {
  // Anything but ssl or tls, compared without case or outer spaces, becomes empty: " SSL " gives
  // ssl and starttls gives nothing.
  const QString e = value.trimmed().toLower();
  return e == QLatin1String("ssl") || e == QLatin1String("tls") ? e : QString();
}

// Reading and saving must use this same key, or stored secrets can no longer be opened.
quint16 SecretKey() { return CypherSettings().FieldPasswordKey; }

// The key under which secrets are written for the server scripts: the MD5 of the site's
// salt.
QString ServerSecretKey() {
  TZvSite* site = AppServices().CurrentSite();
  return site ? MD5Hex(site->GetCtrSalt()) : QString();
}

// A secret for the server scripts: its UTF-8 bytes XORed with the key, in hexadecimal.
QString EncodeServerSecret(const QString& value, const QString& key) {
  // Reading the UTF-8 bytes as Latin-1 gives one character per byte, so an accented e enters the
  // encoding as two characters, C3 and A9.
  return XorHexEncode(QString::fromLatin1(value.toUtf8()), key);
}

// The host settings of the site with the program's host settings as defaults.
QString HostSetting(const TXMLParser& doc, const QString& key, const QString& iniKey) {
  // The program setting only serves as the default: a value in the site's own document takes
  // precedence.
  const QString def = SettingsIni().ReadString(QStringLiteral("WebHost"), iniKey, QString());
  return doc.ReadString(QStringLiteral("site.host.") + key, def);
}

// An address on the site's own domain made from the host login: login@domain.
QString DefaultEmailFromSiteUrl(const TXMLParser& doc) {
  QString address = HostSetting(doc, QStringLiteral("remote_site"), QStringLiteral("RemoteSite")).trimmed();
  for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
    // The scheme is removed in either letter case, so that the first slash left is the one that
    // starts the path.
    const qsizetype p = address.indexOf(scheme, 0, Qt::CaseInsensitive);
    if (p >= 0) address.remove(p, scheme.size());
  }
  QString login = HostSetting(doc, QStringLiteral("login"), QStringLiteral("LOGIN"));
  if (login.isEmpty()) login = HostSetting(doc, QStringLiteral("id"), QStringLiteral("ID"));
  if (login.isEmpty() || address.isEmpty()) return QString();
  // The path goes before the dot is looked for; otherwise localhost/index.html would pass as a
  // domain because of its file name.
  address = address.section(u'/', 0, 0);
  if (!address.contains(u'.')) return QString();
  const QStringList labels = address.split(u'.');
  return login + u'@' + labels.mid(labels.size() - 2).join(u'.');
}

// The address the site's services send from by default; never empty.
QString DefaultUserEmail() {
  // The order is the program setting, the order address of the shop, an address made from the host
  // login and finally a fixed placeholder. The first one that is not empty is returned.
  const QString configured =
      SettingsIni().ReadString(QStringLiteral("DlgIServCap"), QStringLiteral("EMail"), QString());
  if (!configured.isEmpty()) return configured;
  if (TXMLParser* doc = CurrentDocument()) {
    const QString order = doc->ReadString(QStringLiteral("site.shopcart.order.email"));
    if (!order.isEmpty()) return order;
    const QString fromSite = DefaultEmailFromSiteUrl(*doc);
    if (!fromSite.isEmpty()) return fromSite;
  }
  return QStringLiteral("yourname@yourprovider.com");
}

// "key"=>"value", the value as a PHP string that keeps every character as it is.
QString TextEntry(const QString& key, const QString& value) {
  // Only the value is escaped; the key goes in as it is and must be a plain literal.
  return u'"' + key + QStringLiteral("\"=>\"") + EscapePHPString(value, u'"') + u'"';
}

} // namespace

TZvEmailAccount::TZvEmailAccount(const QString& AUserName, const QString& APassword,
                                 const QString& ASMTPServer, const QString& ASMTPPort,
                                 const QString& AEncryption, const QString& AAuthType,
                                 const QString& AClientID, const QString& AClientSecret,
                                 const QString& ARefreshToken) {
  TXMLParser* doc = CurrentDocument();
  // A user name that is already stored wins over the arguments: the account is loaded from the
  // document and the other parameters are ignored. They serve only for a new account, which is not
  // stored until Save is called.
  if (doc && FindAccount(*doc, AUserName)) {
    Load(AUserName);
    return;
  }
  FUserName = AUserName.trimmed();
  FPassword = APassword.trimmed();
  FSMTPServer = ASMTPServer.trimmed();
  FSMTPPort = ASMTPPort.trimmed();
  FEncryption = CleanEncryption(AEncryption);
  FAuthType = AAuthType.trimmed();
  FClientID = AClientID.trimmed();
  FClientSecret = AClientSecret.trimmed();
  FRefreshToken = ARefreshToken.trimmed();
}

// Load relies on this to leave no value of a previous account behind, so a new field has to be
// added here too.
void TZvEmailAccount::Clear() {
  FUserName.clear();
  FSMTPServer.clear();
  FSMTPPort.clear();
  FPassword.clear();
  FEncryption.clear();
  FAuthType.clear();
  FClientID.clear();
  FClientSecret.clear();
  FRefreshToken.clear();
  FReplyTo.clear();
  FSecretUnreadable = false;
}

// Sets every field from the element, including those that are empty there, so it can be used on an
// account that already holds other values.
void TZvEmailAccount::FillFrom(const TXMLTag& account) {
  // Any text in pwdcrypted counts as set. This one mark covers both the password and the client
  // secret.
  const bool crypted = !account.ReadString(QStringLiteral("pwdcrypted")).isEmpty();
  FSecretUnreadable = false;
  auto secret = [&](const QString& key, bool encoded) {
    const QString stored = account.ReadString(key);
    // Secrets in clear are returned as stored, and an empty one is never opened, so it cannot
    // count as unreadable.
    if (!encoded || stored.isEmpty()) return stored;
    bool unreadable = false;
    const QString value = OpenSecret(stored, SecretKey(), &unreadable);
    // Accumulates over the three secrets: one unreadable secret is enough to flag the account,
    // which is why the flag is reset before the first is read.
    FSecretUnreadable = FSecretUnreadable || unreadable;
    return value;
  };
  FUserName = account.ReadString(QStringLiteral("username"));
  FSMTPServer = account.ReadString(QStringLiteral("server"));
  FSMTPPort = account.ReadString(QStringLiteral("port"));
  FPassword = secret(QStringLiteral("password"), crypted);
  FEncryption = CleanEncryption(account.ReadString(QStringLiteral("encryption")));
  FAuthType = account.ReadString(QStringLiteral("authtype"));
  FClientID = account.ReadString(QStringLiteral("clientid"));
  FClientSecret = secret(QStringLiteral("clientsecret"), crypted);
  // Refresh tokens of older files are in clear; encoded ones carry their own mark.
  FRefreshToken = secret(QStringLiteral("refreshtoken"),
                         !account.ReadString(QStringLiteral("refreshtokencrypted")).isEmpty());
  FReplyTo = account.ReadString(QStringLiteral("replyto"));
}

bool TZvEmailAccount::Load(const QString& AUserName) {
  Clear();
  TXMLParser* doc = CurrentDocument();
  if (!doc) return false;
  // An unknown name is not treated separately: the fields stay cleared, the server is empty and
  // the result is false.
  if (const TXMLTag* account = FindAccount(*doc, AUserName)) FillFrom(*account);
  return !FSMTPServer.isEmpty();
}

bool TZvEmailAccount::Save(bool bSaveAsDefaut) {
  // A user name and a server are the minimum: the name is the lookup key, and Load reports an
  // account without a server as not loaded.
  if (FUserName.isEmpty() || FSMTPServer.isEmpty()) return false;
  TXMLParser* doc = CurrentDocument();
  if (!doc) return false;
  // An account of the same name is overwritten in place; only a new name adds an element.
  TXMLTag* account = FindAccount(*doc, FUserName);
  if (!account) account = AccountsTag(*doc)->AddChild(kAccount);
  auto writeSecret = [&](const QString& key, const QString& value) {
    account->WriteString(key, SealSecret(value, SecretKey()));
  };
  account->WriteString(QStringLiteral("username"), FUserName);
  account->WriteString(QStringLiteral("server"), FSMTPServer);
  account->WriteString(QStringLiteral("port"), FSMTPPort);
  // FillFrom opens the password and the client secret only when this mark is present, so it must
  // be written whenever either one is sealed.
  if (!FPassword.isEmpty() || !FClientSecret.isEmpty())
    account->WriteString(QStringLiteral("pwdcrypted"), QStringLiteral("1"));
  writeSecret(QStringLiteral("password"), FPassword);
  account->WriteString(QStringLiteral("encryption"), FEncryption);
  account->WriteString(QStringLiteral("authtype"), FAuthType);
  account->WriteString(QStringLiteral("clientid"), FClientID);
  writeSecret(QStringLiteral("clientsecret"), FClientSecret);
  writeSecret(QStringLiteral("refreshtoken"), FRefreshToken);
  // The refresh token has its own mark, which has to come and go with the token.
  if (FRefreshToken.isEmpty())
    account->DeleteTag(QStringLiteral("refreshtokencrypted"));
  else
    account->WriteString(QStringLiteral("refreshtokencrypted"), QStringLiteral("1"));
  if (!FReplyTo.isEmpty()) account->WriteString(QStringLiteral("replyto"), FReplyTo);
  // Stores the name, not a reference to the element, so the default survives changes to the
  // account's other values.
  if (bSaveAsDefaut) doc->FindTag(kSmtpConfig, true)->WriteString(QStringLiteral("default"), FUserName);
  MarkSiteModified();
  return true;
}

QString TZvEmailAccount::ExportAsArray(bool bEncryptPassword) const {
  // An account without a user name exports nothing but the default sender address.
  if (FUserName.isEmpty())
    return u'[' + TextEntry(QStringLiteral("username"), DefaultUserEmail()) + u']';
  QStringList entries;
  auto add = [&](const QString& key, const QString& value) {
    if (!value.isEmpty()) entries << TextEntry(key, value);
  };
  add(QStringLiteral("username"), FUserName);
  add(QStringLiteral("server"), FSMTPServer);
  bool isNumber = false;
  const int port = FSMTPPort.trimmed().toInt(&isNumber, 10);
  // The port is written as a number without quotes. Text that is not an integer is left out: " 587
  // " gives 587 and abc gives no entry.
  if (isNumber) entries << QStringLiteral("\"port\"=>") + QString::number(port);
  // With no secret at all there is nothing to encode, so neither the key nor the pwdcrypted entry
  // is needed.
  const bool encrypt =
      bEncryptPassword && (!FPassword.isEmpty() || !FClientSecret.isEmpty() || !FRefreshToken.isEmpty());
  const QString key = encrypt ? ServerSecretKey() : QString();
  if (encrypt) entries << QStringLiteral("\"pwdcrypted\"=>true");
  // The single pwdcrypted entry speaks for all three secrets, so once it is written, each secret
  // that is present must be encoded with the same key.
  add(QStringLiteral("password"), encrypt && !FPassword.isEmpty() ? EncodeServerSecret(FPassword, key) : FPassword);
  add(QStringLiteral("encryption"), FEncryption);
  add(QStringLiteral("authtype"), FAuthType);
  add(QStringLiteral("clientid"), FClientID);
  add(QStringLiteral("clientsecret"),
      encrypt && !FClientSecret.isEmpty() ? EncodeServerSecret(FClientSecret, key) : FClientSecret);
  // The refresh token opens the mailbox like the password: it is masked the same way.
  add(QStringLiteral("refreshtoken"),
      encrypt && !FRefreshToken.isEmpty() ? EncodeServerSecret(FRefreshToken, key) : FRefreshToken);
  add(QStringLiteral("replyto"), FReplyTo);
  return u'[' + entries.join(u',') + u']';
}

QStringList TZvEmailAccount::AccountsWithUnreadableSecrets() {
  QStringList names;
  TXMLParser* doc = CurrentDocument();
  if (!doc) return names;
  for (const TXMLTag* element : StoredAccounts(*doc)) {
    TZvEmailAccount account{QString()};
    // Filled from the element itself and not by name, since a lookup by name would return only the
    // first of two accounts sharing one.
    account.FillFrom(*element);
    if (account.FSecretUnreadable && !names.contains(account.FUserName)) names << account.FUserName;
  }
  return names;
}

// An empty result stands for the mail function of the host.
QString TZvEmailAccount::GetDefaultUserName() {
  TXMLParser* doc = CurrentDocument();
  const TXMLTag* config = doc ? doc->FindTag(kSmtpConfig, ReadsAddAreas()) : nullptr;
  return config ? config->ReadString(QStringLiteral("default")) : QString();
}

// The name is not checked against the stored accounts; an empty one removes the choice of a
// default.
void TZvEmailAccount::SetDefaultUserName(const QString& AUsername) {
  TXMLParser* doc = CurrentDocument();
  if (!doc) return;
  doc->FindTag(kSmtpConfig, true)->WriteString(QStringLiteral("default"), AUsername);
  MarkSiteModified();
}

void TZvEmailAccount::Delete(const QString& AUsername) {
  TXMLParser* doc = CurrentDocument();
  if (!doc) return;
  if (TXMLTag* account = FindAccount(*doc, AUsername)) {
    delete account;
    MarkSiteModified();
  }
  // The default is a bare name, so it must be cleared here or it would go on naming the deleted
  // account.
  if (GetDefaultUserName() == AUsername) SetDefaultUserName(QString());
}

QString TZvEmailAccount::PhpMailChoiceText() { return QStringLiteral("PHP mail() function of your host"); }

QStringList TZvEmailAccount::GetAccountChoices() {
  // The mail function always takes index 0 and the accounts follow in stored order;
  // GetAccountChoiceIndex depends on this.
  QStringList choices{PhpMailChoiceText()};
  if (TXMLParser* doc = CurrentDocument()) {
    for (const TXMLTag* account : StoredAccounts(*doc)) {
      const QString name = account->ReadString(QStringLiteral("username"));
      if (!name.isEmpty()) choices << name;
    }
  }
  return choices;
}

int TZvEmailAccount::GetAccountChoiceIndex(const QStringList& choices, bool ASelectDefault) {
  if (!ASelectDefault) return 0;
  const QString name = GetDefaultUserName();
  if (name.isEmpty()) return 0;
  // The search starts at 1 to pass over the mail function entry. If b is the default in a list of
  // mail function, a, b, the result is 2; a name that is not in the list falls back to 0.
  const qsizetype index = choices.indexOf(name, 1);
  return index > 0 ? int(index) : 0;
}

// OAuth2ProviderOf returns a provider with an empty Key when no address pattern matches.
bool TZvEmailAccount::IsOAuth2Supported(const QString& AEmail) { return !OAuth2ProviderOf(AEmail).Key.isEmpty(); }

QList<TZvOAuth2Provider> TZvEmailAccount::OAuth2Providers() {
  // Gmail, and Yahoo with all its country domains: the two providers the token page of the
  // site's services knows.
  struct Default {
    const char *key, *name, *match, *auth, *token, *scope;
  };
  static const Default defaults[] = {
      {"google", "Google", "@gmail.com", "https://accounts.google.com/o/oauth2/v2/auth",
       "https://oauth2.googleapis.com/token", "https://mail.google.com/"},
      {"yahoo", "Yahoo", "@yahoo.", "https://api.login.yahoo.com/oauth2/request_auth",
       "https://api.login.yahoo.com/oauth2/get_token", "mail-w"},
  };
  const QString section = QStringLiteral("OAuth2");
  QList<TZvOAuth2Provider> out;
  for (const Default& d : defaults) {
    const QString name = QString::fromLatin1(d.name);
    const auto setting = [&](const char* key, const char* value) {
      // The setting name joins the provider name and the key, for instance GoogleAuthUrl or
      // YahooScope. A blank setting counts as missing, and since the list is built anew on each
      // call, a changed setting takes effect at the next one.
      const QString v = SettingsIni().ReadString(section, name + QLatin1String(key), QString()).trimmed();
      return v.isEmpty() ? QString::fromLatin1(value) : v;
    };
    out << TZvOAuth2Provider{QString::fromLatin1(d.key),   name,
                             QString::fromLatin1(d.match), setting("AuthUrl", d.auth),
                             setting("TokenUrl", d.token), setting("Scope", d.scope)};
  }
  return out;
}

TZvOAuth2Provider TZvEmailAccount::OAuth2ProviderOf(const QString& AEmail) {
  // The pattern may occur anywhere in the address, which lets the one ending in a dot cover all
  // the country domains.
  for (const TZvOAuth2Provider& p : OAuth2Providers())
    if (AEmail.contains(p.Match)) return p;
  return {};
}

bool TZvEmailAccount::IsSMTPSupported(const QString& AHost) {
  // Personal pages of two access providers whose web space cannot send through SMTP.
  const QString host = AHost.toLower();
  // The form with a slash catches a host followed by a path, the other one a bare host. The
  // leading dot keeps out names that merely end in the same letters.
  if (host.contains(QLatin1String(".free.fr/")) || host.endsWith(QLatin1String(".free.fr"))) return false;
  return !host.contains(QLatin1String(".pagesperso-orange.fr"));
}

// The array carries no server entry, only the sender and, when given, the reply address.
QString TZvEmailAccount::ExportPhpMailAccountAsArray(const QString& AReplyTo) {
  QString out = u'[' + TextEntry(QStringLiteral("username"), DefaultUserEmail());
  if (!AReplyTo.isEmpty()) out += u',' + TextEntry(QStringLiteral("replyto"), AReplyTo);
  return out + u']';
}

QString TZvEmailAccount::ExportDefaultAccountAsArray(bool bEncryptPassword, const QString& AReplyTo) {
  const QString name = GetDefaultUserName();
  TXMLParser* doc = CurrentDocument();
  // A default that names no stored account falls back to the host's mail function.
  if (name.isEmpty() || !doc || !FindAccount(*doc, name)) return ExportPhpMailAccountAsArray(AReplyTo);
  TZvEmailAccount account(name);
  // Changes only this copy for the export; the stored reply address stays as it is.
  if (!AReplyTo.isEmpty()) account.FReplyTo = AReplyTo;
  return account.ExportAsArray(bEncryptPassword);
}

QString TZvEmailAccount::ExportAllAccountsAsArray(bool bEncryptPassword) {
  const QString separator = QStringLiteral(",\r\n\t\t");
  const QString name = GetDefaultUserName();
  TXMLParser* doc = CurrentDocument();
  QString out = QStringLiteral("\r\n\t\t");
  // The default account comes first. With accounts a, b and c and b as the default, the order is
  // b, a, c and then the mail function entry; with no default set, the mail function entry comes
  // first and is not repeated.
  if (!name.isEmpty() && doc && FindAccount(*doc, name))
    out += TZvEmailAccount(name).ExportAsArray(bEncryptPassword);
  else
    out += ExportPhpMailAccountAsArray(QString());
  if (doc) {
    for (const TXMLTag* element : StoredAccounts(*doc)) {
      const QString user = element->ReadString(QStringLiteral("username"));
      // Skips the default already written above, and elements without a name, which would export
      // as a bare default address.
      if (user.isEmpty() || user == name) continue;
      TZvEmailAccount account{QString()};
      account.FillFrom(*element);
      out += separator + account.ExportAsArray(bEncryptPassword);
    }
  }
  // With no default name set, the mail function entry already opens the list.
  if (!name.isEmpty()) out += separator + ExportPhpMailAccountAsArray(QString());
  return out;
}
