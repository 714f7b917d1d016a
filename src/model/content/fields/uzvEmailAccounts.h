// Outgoing e-mail accounts of the open site.
//
// The generated server-side scripts send mail either with the web host's PHP mail() function
// or through an SMTP account, which authenticates with a password or with OAuth2. The
// accounts are kept in the site document of the site open in the main window
// (AppServices().CurrentSite()) under site.smtp_config.accounts, one "account" element each
// in creation order, keyed by the exact user name; site.smtp_config/default names the default
// account (empty: the host's mail function). Secrets (password, client secret, refresh token)
// are stored encoded and held in clear in memory only.
//
// The exports give PHP array literals for the generated scripts. Every value is written as a
// double-quoted PHP string that cannot break out of its quotes. With encryption, the password,
// the client secret and the refresh token are XORed with a key made from the site's salt and
// written in hexadecimal; the server scripts know the same salt.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TXMLTag;

// A mail provider whose SMTP servers accept OAuth2 (XOAUTH2): its key and name, the text after
// which an address names one of its accounts ("@gmail.com"), the addresses of its consent page
// and of its token endpoint and the scope of SMTP access. The addresses and the scope are
// settings of section [OAuth2] of the program settings (GoogleAuthUrl, GoogleTokenUrl,
// GoogleScope, YahooAuthUrl, YahooTokenUrl, YahooScope) with the providers' public values as
// defaults.
struct TZvOAuth2Provider {
  QString Key;
  QString Name;
  QString Match;
  QString AuthUrl;
  QString TokenUrl;
  QString Scope;
};

class TZvEmailAccount {
public:
  // When an account of that user name is stored, the object holds it and the other arguments
  // are ignored; otherwise the fields take the arguments trimmed, the encryption in lower case
  // and cleared unless "ssl" or "tls".
  explicit TZvEmailAccount(const QString& AUserName, const QString& APassword = QString(),
                           const QString& ASMTPServer = QString(), const QString& ASMTPPort = QString(),
                           const QString& AEncryption = QString(), const QString& AAuthType = QString(),
                           const QString& AClientID = QString(), const QString& AClientSecret = QString(),
                           const QString& ARefreshToken = QString());

  // Clears every field, then fills them from the stored account of that user name. True when
  // the account then has an SMTP server.
  bool Load(const QString& AUserName);
  // Stores the account (replacing the stored one of the same user name), optionally as the
  // default, and marks the site modified. False, writing nothing, without a user name or
  // server, or when no site is open.
  bool Save(bool bSaveAsDefaut);
  // The account as a PHP array literal.
  QString ExportAsArray(bool bEncryptPassword) const;

  // site.smtp_config/default; the setter marks the site modified.
  static QString GetDefaultUserName();
  static void SetDefaultUserName(const QString& AUsername);
  // Removes the first stored account of that user name; the default is cleared when it named it.
  static void Delete(const QString& AUsername);

  // The entries of an account choice list: the host's mail function first, then the user name
  // of every stored account (those without a name left out), in stored order.
  static QStringList GetAccountChoices();
  // The entry of the choices to select: with ASelectDefault the default account when it is
  // listed, else 0 (the host's mail function).
  static int GetAccountChoiceIndex(const QStringList& choices, bool ASelectDefault);
  // The first entry of the choices.
  static QString PhpMailChoiceText();

  // True when the address belongs to a webmail provider whose SMTP servers accept OAuth2.
  static bool IsOAuth2Supported(const QString& AEmail);
  // The providers of OAuth2 accounts, Google then Yahoo, with their settings.
  static QList<TZvOAuth2Provider> OAuth2Providers();
  // The provider of an address (IsOAuth2Supported's test); Key is empty when it has none.
  static TZvOAuth2Provider OAuth2ProviderOf(const QString& AEmail);
  // False when the site address lies on a hosting service that refuses outgoing SMTP.
  static bool IsSMTPSupported(const QString& AHost);

  // ["username"=>"<the site's default sender address>"] plus the reply-to address when given.
  static QString ExportPhpMailAccountAsArray(const QString& AReplyTo);
  // The default account's array (its reply-to replaced by AReplyTo when given), else the
  // PHP-mail array.
  static QString ExportDefaultAccountAsArray(bool bEncryptPassword, const QString& AReplyTo);
  // Every account's array, the default first and the PHP-mail array last when a default is set
  // (first when none is), each on its own line.
  static QString ExportAllAccountsAsArray(bool bEncryptPassword);
  // The user names of the stored accounts holding a secret that cannot be opened on this
  // computer (sealed under a key of another account or computer, or one missing or damaged):
  // their password reads as empty and must be typed again.
  static QStringList AccountsWithUnreadableSecrets();

  QString FUserName;
  QString FSMTPServer;
  QString FSMTPPort;
  QString FPassword;
  QString FEncryption;
  QString FAuthType;
  QString FClientID;
  QString FClientSecret;
  QString FRefreshToken;
  // A secret of the stored account could not be opened (see AccountsWithUnreadableSecrets).
  bool FSecretUnreadable = false;
  QString FReplyTo;

private:
  void Clear();
  void FillFrom(const TXMLTag& account);
};
