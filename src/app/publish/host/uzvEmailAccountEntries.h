// What the SMTP account dialog and the hosting wizard's account row decide without a window:
// the mail providers' sending settings, the checks of the entries, the addresses of the
// OAuth2 token script and the test whether a host is one of the known providers.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One mail provider's sending settings, a section of "smtp-providers.ini" in the templates
// folder. An address belongs to the provider when it contains one of Matches (each an at
// sign followed by a mail domain, or by the provider's name and a dot for all its country
// domains).
struct TZvSmtpProvider {
  QString Name;
  QStringList Matches;
  QString Server;
  QString Port;
  QString Encryption; // "auto", "ssl" or "tls"
};

// The providers of the file in file order; none when it is missing. Keys of a section:
// match (several separated by commas), server, port, encryption.
QList<TZvSmtpProvider> LoadSmtpProviders(const QString& fileName);
// TemplatesDir() + "smtp-providers.ini".
QString SmtpProvidersFileName();
// The first provider the address belongs to, none when it belongs to none.
const TZvSmtpProvider* FindSmtpProvider(const QList<TZvSmtpProvider>& providers, const QString& email);

// The address's domain after its first at sign, without its last dot and what follows, in
// upper case ("me@mail.gmail.com" gives "MAIL.GMAIL").
QString MailProviderWord(const QString& email);

// The name of the OAuth2 provider the token script knows for the address: "Google" for a
// Gmail address, "Yahoo" for a Yahoo one, else empty.
QString OAuth2TokenProvider(const QString& email);

// The token script's address below a site address that ends with "/"; an address that
// already names the script is kept.
QString OAuth2ScriptUrl(const QString& siteUrl);
// The address that opens the token script for the provider: its name in lower case ("p") and
// the trimmed client id when there is one ("id"). The client secret is never part of it (an
// address lands in the browser's history and the server's logs): it is typed on the page.
QString RefreshTokenAddress(const QString& scriptUrl, const QString& provider, const QString& clientId);
// The token script's address on the site: the site address with its scheme (https when secure)
// and a final "/", followed by the script's path.
QString SiteOAuth2ScriptUrl(const QString& siteAddress, bool secure);
// True when an answer of the token script's address is the script's page.
bool IsOAuth2ScriptPage(const QString& answer);

// What SMTP OAuth2 needs of the site besides an address of a provider that offers it: a web
// host, the form to e-mail service (the published mail sender can log in by XOAUTH2 only with
// both and PHP 8 or newer on the host) and the token script on the web space.
struct TZvOAuth2SiteState {
  bool HostConfigured = false;
  bool Form2Mail = false;
  QString PHPVersion; // as the PHP test stored it, "?" when unknown
  bool Php8 = false;
  bool ScriptPresent = false;
};
// The hint of the account dialog's OAuth2 box: empty when nothing is missing, else one line for
// each missing condition, saying which (translated; the script's lines as the wizard words them).
QString OAuth2BoxHint(const TZvOAuth2SiteState& state);

// The entries of the account dialog that OK checks.
struct TZvEmailAccountEntries {
  QString Email;
  QString Server;
  QString Password;
  bool OAuth2 = false;
  QString ClientID;
  QString ClientSecret;
  QString RefreshToken;
};

enum class TZvEmailAccountFault { None, Email, Server, Password, ClientID, ClientSecret, RefreshToken };

// Checks the entries in the dialog's order and gives the first fault. Blanks are removed from
// the server, the client id, the client secret and the refresh token; the password keeps them
// (a blank may belong to it) but counts only its other characters.
TZvEmailAccountFault CheckEmailAccountEntries(TZvEmailAccountEntries& entries);
// The message of a fault, translated.
QString EmailAccountFaultMessage(TZvEmailAccountFault fault);

// True when the host is one of the known providers, which do not let the site send through an
// SMTP account: a preset is chosen, or the presets text holds "FTP=" followed by the server
// typed by hand in lower case (the comparison keeps the case of the presets text).
bool IsPresetLikeHost(bool presetChosen, const QString& presetsText, const QString& typedServer);
// The first sentence of the "not compatible" warning, for SMTP.
QString SmtpNotCompatibleMessage();
