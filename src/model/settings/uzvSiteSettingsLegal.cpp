/*
 * Decides which cookie banner the pages use and builds the address of the legal questionnaire from
 * the site's settings. Outside a PDF export, a script found in the custom HEAD code overrules the
 * stored banner switch, and both the choice and the test of what the pages carry rely on that
 * search. The questionnaire address gathers organisation, shop, payment and tracking settings,
 * sends them through a small query builder that cuts, encodes and drops empty values, and joins
 * the result to the configured base. Nothing is kept between calls, so a changed setting shows at
 * the next one.
 */
#include "uzvSiteSettingsLegal.h"
#include "uzvSiteSettingsBase.h"

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "uzvAppServices.h"
#include "uzvPayment.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

// The extern declarations in the header give these two constants external linkage; a const at
// namespace scope would otherwise be visible in this unit alone.
const QString ZvClausiaDefaultCookieScriptUrl = QStringLiteral("https://cdn.clausia.ai/cookie-consent.js");
const QString ZvClausiaDefaultServiceUrl = QStringLiteral("https://app.clausia.ai/");

namespace {

QString CookieScriptUrl() {
  return ReadIniString(MakerOptionsFile(), QStringLiteral("Clausia"), QStringLiteral("CookieScriptUrl"),
                       ZvClausiaDefaultCookieScriptUrl, 200);
}

// The questionnaire's base address, ending with "/"; an address that is not HTTPS is not used.
QString ServiceUrl() {
  QString url = ReadIniString(MakerOptionsFile(), QStringLiteral("Clausia"), QStringLiteral("ServiceUrl"),
                              ZvClausiaDefaultServiceUrl, 1024)
                    .trimmed();
  // The bare scheme is 8 characters long, so a size of 8 or less means that no host follows it;
  // such a value gives way to the default, as an http one does.
  if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) || url.size() <= 8)
    url = ZvClausiaDefaultServiceUrl;
  // The language code is appended straight after this address, so the slash has to be there.
  if (!url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
  return url;
}

QString Str(const TZvSite& site, const QString& area, const QString& key, const QString& def = QString()) {
  return site.ReadStrSetting(area, key, def);
}

// The site's public address with the scheme of its SSL setting, without a trailing "/".
QString AbsoluteURL(const TZvSite& site) {
  QString url = Str(site, kSiteHost, QStringLiteral("remote_site"),
                    SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("RemoteSite"), QString()))
                    .trimmed();
  if (url.endsWith(QLatin1Char('/'))) url.chop(1);
  // An empty address stays empty, with no scheme put before it, so that callers can test for it
  // and fall back.
  if (url.isEmpty()) return url;
  // A typed scheme is dropped in either case of letters because the SSL setting alone decides: an
  // address typed with http comes back with https when SSL is on.
  for (const char* scheme : {"https://", "http://"})
    if (url.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) {
      url = url.mid(int(qstrlen(scheme)));
      break;
    }
  return (site.UseSSL() ? QStringLiteral("https://") : QStringLiteral("http://")) + url;
}

// An e-mail address guessed from the host login and the site's domain.
QString DefaultEmailFromSiteURL(const TZvSite& site) {
  const QString login = Str(site, kSiteHost, QStringLiteral("login"),
                            SettingsIni().ReadString(QStringLiteral("WebHost"), QStringLiteral("LOGIN"), QString()));
  QString host = AbsoluteURL(site);
  const qsizetype scheme = host.indexOf(QLatin1String("://"));
  if (scheme >= 0) host = host.mid(scheme + 3);
  const qsizetype slash = host.indexOf(QLatin1Char('/'));
  if (slash >= 0) host.truncate(slash);
  QStringList labels = host.split(QLatin1Char('.'));
  // Splitting a host such as localhost gives one label, which makes no mail domain; the empty
  // result then keeps org_email out of the query.
  if (login.isEmpty() || host.isEmpty() || labels.size() < 2) return QString();
  return login + QLatin1Char('@') + labels.mid(labels.size() - 2).join(QLatin1Char('.'));
}

// The meta description of the home topic: the first topic that is neither an outside link nor
// a mega-menu nor the intro page.
QString HomePageMetaDescription(const TZvSite& site) {
  if (!site.TopicList()) return QString();
  const QString intro = Str(site, kSiteGeneral, QStringLiteral("siteintropage"));
  for (TZvTopic* topic : *site.TopicList()) {
    const QString type = topic->GetType();
    if (type == QLatin1String("external") || type == QLatin1String("megamenu")) continue;
    if (!intro.isEmpty() && topic->GetTopicUID() == intro) continue;
    // The first match ends the search even when its description is empty; later topics are not
    // tried.
    return site.ReadLocString(topic->XMLData(), QStringLiteral("general.meta.description"), QString());
  }
  return QString();
}

// The query of the questionnaire address.
class TQuery {
public:
  // Adds one parameter, its value cut to limit UTF-16 units before encoding, so the encoded text
  // may be longer than limit. "FRA" with limit 2 is sent as "FR". An empty value adds nothing, not
  // even the key. The key is not encoded and must be plain ASCII fit for a query.
  void Text(const char* key, const QString& value, int limit) {
    QString v = value.left(limit);
    // A cut between the two halves of a surrogate pair would send a broken character.
    if (!v.isEmpty() && v.size() < value.size() && v.back().isHighSurrogate()) v.chop(1);
    if (v.isEmpty()) return;
    if (!FQuery.isEmpty()) FQuery += QLatin1Char('&');
    FQuery += QLatin1String(key) + QLatin1Char('=') + UrlEncodeUTF8(v);
  }
  // A false condition leaves the parameter out; no "0" is sent.
  void Flag(const char* key, bool condition) {
    if (condition) Text(key, QStringLiteral("1"), 1);
  }
  const QString& Result() const { return FQuery; }

private:
  QString FQuery;
};

} // namespace

// Comes from the program settings, whereas the script and questionnaire addresses come from the
// maker's options file. Trimming makes an entry of blanks count as no host.
QString ClausiaConsentScriptHost() {
  return SettingsIni().ReadString(QStringLiteral("Services"), QStringLiteral("ClausiaScriptHost"), QString()).trimmed();
}

// The downcast holds only while the object is a base part of a TZvSite; on a free-standing object
// it would be undefined. It needs the full class, which the header merely declares.
TZvSite& TZvSiteSettingsLegal::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsLegal::Site() const { return static_cast<const TZvSite&>(*this); }

bool TZvSiteSettingsLegal::GetUseClausiaCookieConsent() const {
  // PDF export is tested first and so wins even over a script in the HEAD code; the stored switch
  // is read last.
  if (PdfExportActive) return false;
  if (HasClausiaScriptInHead()) return true;
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.useclausia"), true);
}
bool TZvSiteSettingsLegal::IsClausiaCookieConsentInUse() const {
  if (!GetUseClausiaCookieConsent()) return false;
  return HasClausiaScriptInHead() || !ClausiaConsentScriptHost().isEmpty();
}

// Changes the stored switch only: while the HEAD code links the script, the getter keeps answering
// true after false is stored.
void TZvSiteSettingsLegal::SetUseClausiaCookieConsent(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.useclausia"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsLegal::GetClausiaCookieTheme() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("cookieconsent.clausiatheme"), QStringLiteral("auto"));
}
void TZvSiteSettingsLegal::SetClausiaCookieTheme(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("cookieconsent.clausiatheme"), value,
                         TZvSetterKind::MarksIfChanged, GetClausiaCookieTheme());
}

bool TZvSiteSettingsLegal::HasClausiaScriptInHead() const {
  // Asked for every page of a build: the options file is read only when the head links a script.
  const QString head = Site().GetCustomHEAD();
  if (!head.contains(QLatin1String(" src="))) return false;
  const QString url = CookieScriptUrl();
  // The closing quote belongs to the match, so an address that merely begins with the configured
  // one, for example with "?v=2" after it, is not taken for it.
  return head.contains(QStringLiteral(" src=\"") + url + QLatin1Char('"')) ||
         head.contains(QStringLiteral(" src='") + url + QLatin1Char('\''));
}

bool TZvSiteSettingsLegal::IsAdSenseUsed() const {
  return !Site().ReadStrSetting(kSiteGeneral, QStringLiteral("ads.adsense.pubid"), QString()).isEmpty();
}

QString TZvSiteSettingsLegal::GetClausiaPrefillUrl(const QString& ALang) const {
  const TZvSite& site = Site();
  QString lang = ALang.trimmed().toLower();
  if (lang.isEmpty()) lang = site.FML_LangISO639.toLower();
  // The semicolons on both sides force a match of a whole code: "r" or an empty text finds nothing
  // and becomes "fr", as does "en-us".
  if (!QStringLiteral(";fr;en;es;de;it;pt;nl;pl;sv;ro;cs;el;hu;da;").contains(QLatin1Char(';') + lang + QLatin1Char(';')))
    lang = QStringLiteral("fr");

  const bool analytics = !site.GetGoogleAnalyticsCode().isEmpty() || !site.GetGoogleUACode().isEmpty();
  const bool pixel = !site.GetFacebookPixelId().isEmpty();
  bool card = false, paypal = false, wallets = false;
  for (const TXMLTag* element : site.GetXmlPayments()) {
    const TZvPayment payment(element);
    // Disabled payment modes leave no trace in the query. With PayPal and STRIPE both enabled, all
    // three switches end up true.
    if (!payment.GetEnabled()) continue;
    const QString name = payment.GetInternalName();
    if (name == QLatin1String("PayPal")) {
      paypal = true;
    } else if (name == QLatin1String("STRIPE")) {
      card = true;
      wallets = true;
    } else {
      card = true;
    }
  }
  const bool shop = site.IsCartUsed();
  const bool accounts = site.GetUseAccounts();
  const bool adSense = IsAdSenseUsed();

  TQuery q;
  q.Text("v", QStringLiteral("1"), 3);
  q.Text("source", QStringLiteral("zarvo-%1").arg(ZvVersion().Major), 64);
  q.Text("documents", shop ? QStringLiteral("cgu,cgv,privacy,cookies") : QStringLiteral("cgu,privacy,cookies"), 32);
  const QString legalName = site.GetOrganizationLegalName();
  q.Text("org_name", legalName.isEmpty() ? site.GetOrganizationName() : legalName, 128);
  q.Text("org_legal_form", site.GetOrganizationLegalForm(), 32);
  q.Text("org_registration", site.GetOrganizationRegistrationNumber(), 24);
  q.Text("org_vat", site.GetOrganizationVATNumber(), 24);
  // Three sources in falling order: the organisation's address, the order form's, then the one
  // derived from the host login.
  QString email = site.GetOrganizationEmail();
  if (email.isEmpty()) email = site.GetOrderFormEmail();
  if (email.isEmpty()) email = DefaultEmailFromSiteURL(site);
  q.Text("org_email", email, 254);
  q.Text("org_phone", site.GetOrganizationPhone(), 32);
  QString address = site.GetOrganizationAddress();
  // The pairs must go before the single "\n", or a stray "\r" would stay in front of each comma.
  // The limit of 192 applies to the text after both replacements.
  address.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
  address.replace(QStringLiteral("\n"), QStringLiteral(", "));
  q.Text("org_address", address, 192);
  q.Text("org_capital", site.GetOrganizationCapital(), 32);
  q.Text("org_director", site.GetOrganizationDirector(), 96);
  q.Text("org_court", site.GetOrganizationCourt(), 96);
  const QString siteUrl = AbsoluteURL(site);
  // The published address has priority; the one entered for the organisation serves only when no
  // host address is set.
  q.Text("site_url", siteUrl.isEmpty() ? site.GetOrganizationSiteURL() : siteUrl, 256);
  if (shop) q.Text("site_type", QStringLiteral("ecommerce"), 32);
  q.Text("country", site.GetSC_StoreCnt().toUpper(), 2);
  q.Text("language", lang, 2);
  q.Text("services", HomePageMetaDescription(site), 512);
  q.Flag("has_accounts", accounts);
  const QString minPwd = site.GetAccountMinPwdLength();
  // A minimum of 8 gives "Min. 8 characters"; without accounts the policy is left out even if a
  // length is set.
  if (accounts && !minPwd.isEmpty())
    q.Text("password_policy", QStringLiteral("Min. %s characters").replace(QStringLiteral("%s"), minPwd), 192);
  q.Flag("data_personal", accounts || site.GetOrderFormCompanyRequired() || site.GetOrderFormAddressRequired());
  q.Flag("data_contact", !site.GetOrderFormEmail().isEmpty() || accounts);
  q.Flag("data_payment", shop);
  q.Flag("data_connection", analytics || pixel);
  q.Flag("data_navigation", analytics || pixel);
  // At most one cookie_manager is sent, and the service's banner goes before the custom one; with
  // neither chosen the key is absent.
  if (GetUseClausiaCookieConsent())
    q.Text("cookie_manager", QStringLiteral("clausiaai"), 32);
  else if (site.GetUseCustomCookieConsent())
    q.Text("cookie_manager", QStringLiteral("custom"), 32);
  q.Flag("cookie_essential", site.GetComplyToGDPR() && site.GetShowCookieConsent());
  q.Flag("cookie_analytics", analytics || site.GetUseCustomCookieGoogleAnalytics());
  q.Flag("cookie_marketing", pixel || adSense || site.GetUseCustomCookieFacebookPixel());
  q.Flag("cookie_social", site.GetUseCustomCookieFacebook() ||
                              site.GetUseCustomCookieTwitter() ||
                              site.GetUseCustomCookiePInterest() ||
                              site.GetUseCustomCookieYouTube() ||
                              site.GetUseCustomCookieVimeo());
  q.Flag("cookie_preference", site.GetUseCustomCookieFunctional());
  q.Flag("tracking_analytics", analytics);
  q.Flag("tracking_cookies", adSense);
  q.Flag("tracking_pixels", pixel);
  q.Flag("payment_card", card);
  q.Flag("payment_paypal", paypal);
  // This flag and the three after it share one switch, which only an enabled STRIPE mode sets.
  q.Flag("payment_sepa", wallets);
  q.Flag("payment_klarna", wallets);
  q.Flag("payment_applepay", wallets);
  q.Flag("payment_googlepay", wallets);
  // The parts join as base, language and query, for example "fr/form/?v=1&source=..." after the
  // base's slash.
  return ServiceUrl() + lang + QStringLiteral("/form/?") + q.Result();
}
