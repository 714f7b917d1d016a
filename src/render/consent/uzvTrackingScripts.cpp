/*
 * Builds the analytics and pixel markup for a page head as plain strings, from the site's ids,
 * consent settings and pass flags. RegisterTrackingScripts hands both builders to the page frame
 * as hooks. ConsentBox and the two gate tests decide whether calls are wrapped in getCookieConsent
 * checks. That script function comes from the consent script, whose include the analytics builder
 * puts in front of its own markup, so on a gated page the analytics markup has to come before the
 * pixel markup.
 */
#include "uzvTrackingScripts.h"

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvConsentScripts.h"
#include "uzvPageFrame.h"
#include "uzvSite.h"

namespace {

// The providers' addresses (the hosts of the public snippets).
const char* const kAnalyticsLibrary = "www.google-analytics.com/analytics.js";
// This address and the two below carry their scheme; the analytics one above has none, because
// GetGoogleAnalyticsScript puts site.FGP_HTTP_S in front of it.
const char* const kTagLibrary = "https://www.googletagmanager.com/gtag/js";
const char* const kPixelEvents = "https://connect.facebook.net/en_US/fbevents.js";
const char* const kPixelImage = "https://www.facebook.com/tr";

// An id in a double-quoted script string: double quotes become apostrophes as the user
// typed them, then everything is escaped for the string.
QString JsId(const QString& id) {
  QString s = id.trimmed();
  s.replace(u'"', u'\'');
  return EscapeJSString(s, QString());
}
// An id in a double-quoted attribute.
QString AttrId(const QString& id) {
  QString s = id.trimmed();
  s.replace(u'"', u'\'');
  return HtmlEscape(s);
}

// All three settings must be on. The settings of the single families are tested by the callers.
bool ConsentBox(const TZvSite& site) {
  return site.GetComplyToGDPR() && site.GetShowCookieConsent() && site.GetUseCustomCookieConsent();
}

// Can be emitted twice in one page: an existing queue is kept and gtag is merely defined again, so
// entries pushed earlier, such as the consent default, survive.
QString DataLayer() {
  return QStringLiteral("window.dataLayer=window.dataLayer||[];function gtag(){dataLayer.push(arguments);}");
}

} // namespace

// When the legal-documents service handles consent, getCookieConsent is not asked, so the gate is
// off even if the box settings are on.
bool AnalyticsConsentGated(const TZvSite& site) {
  return ConsentBox(site) && site.GetUseCustomCookieGoogleAnalytics() && !site.IsClausiaCookieConsentInUse();
}

bool PixelConsentGated(const TZvSite& site) {
  return ConsentBox(site) && site.GetUseCustomCookieFacebookPixel() && !site.IsClausiaCookieConsentInUse();
}

QString GetGoogleAnalyticsScript(TZvSite& site) {
  const QString ua = site.GetGoogleUACode().trimmed();
  const QString m = site.GetGoogleAnalyticsCode().trimmed();
  const bool clausia = site.IsClausiaCookieConsentInUse();
  const bool box = ConsentBox(site);
  const bool ads = site.GetUseCustomCookieGoogleAd();
  const bool console = site.FGP_ConsoleLog;
  QString result;
  // A design pass gets no analytics unless it also publishes. Either id is enough; with both, both
  // libraries are emitted.
  if ((!site.FGP_Design || site.FGP_Publish) && (!ua.isEmpty() || !m.isEmpty())) {
    QString s;
    if (!ua.isEmpty()) {
      s += QStringLiteral("(function(i,s,o,g,r,a,m){i['GoogleAnalyticsObject']=r;i[r]=i[r]||function(){"
                          "(i[r].q=i[r].q||[]).push(arguments)},i[r].l=1*new Date();a=s.createElement(o),"
                          "m=s.getElementsByTagName(o)[0];a.async=1;a.src=g;m.parentNode.insertBefore(a,m)"
                          "})(window,document,\"script\",\"") +
           site.FGP_HTTP_S + QString::fromLatin1(kAnalyticsLibrary) + QStringLiteral("\",\"ga\");");
      // The order of the commands matters: create makes the tracker, the set commands change it,
      // and send reports the page view with what has been set by then.
      s += QStringLiteral("ga(\"create\",\"") + JsId(ua) + QStringLiteral("\",\"auto\");");
      if (site.GetGoogleAnalyticsIPAnomization()) s += QStringLiteral("ga(\"set\",\"anonymizeIp\",true);");
      if (box && ads && !clausia) s += QStringLiteral("ga(\"set\",\"allowAdFeatures\",getCookieConsent(\"ads\"));");
      s += QStringLiteral("ga(\"send\",\"pageview\");");
    }
    if (!m.isEmpty()) {
      // The consent default has to be queued before the config call further down, otherwise the
      // tag would start without it. With the service in use everything but security storage starts
      // denied, and tags wait up to 500 ms for an update.
      if (clausia) {
        s += DataLayer() + QStringLiteral("gtag(\"consent\",\"default\",{\"ad_storage\":\"denied\",\"ad_user_data\":\"denied\","
                                          "\"ad_personalization\":\"denied\",\"analytics_storage\":\"denied\","
                                          "\"functionality_storage\":\"denied\",\"personalization_storage\":\"denied\","
                                          "\"security_storage\":\"granted\",\"wait_for_update\":500});");
      } else if (box && site.GetUseCustomCookieGoogleAnalytics() && site.GetDisableGoogleAnalytics()) {
        s += DataLayer() + QStringLiteral("gtag(\"consent\",\"default\",{\"analytics_storage\":\"denied\"") +
             (ads && site.GetDisableGoogleAd() ? QStringLiteral(",\"ad_storage\":\"denied\"") : QString()) +
             QStringLiteral("});");
      }
      const QString src = QString::fromLatin1(kTagLibrary) + QStringLiteral("?id=") + AttrId(m);
      // Closes the script element that is open around s, emits the library's element and opens a
      // new one, so that code appended later is again inside a script. For the service the library
      // gets the type text/plain and its address goes in data-cl-src, so the browser neither runs
      // nor loads it by itself.
      s += QStringLiteral("</script>") +
           (clausia ? QStringLiteral("<script type=\"text/plain\" data-cl-category=\"analytics\" data-cl-src=\"") + src +
                          QStringLiteral("\" async></script>")
                    : QStringLiteral("<script async src=\"") + src + QStringLiteral("\"></script>")) +
           QStringLiteral("<script>") + DataLayer() + QStringLiteral("gtag(\"js\",new Date());") +
           QStringLiteral("gtag(\"config\",\"") + JsId(m) +
           (site.GetGoogleAnalyticsIPAnomization() ? QStringLiteral("\",{\"anonymize_ip\":true});") : QStringLiteral("\");"));
    }
    // At this point s is inside an open script element whichever id is set, so the check can be
    // appended as bare code.
    if (AnalyticsConsentGated(site)) {
      s += QStringLiteral("if(!getCookieConsent(\"ga\")){");
      if (!ua.isEmpty()) s += QStringLiteral("window[\"ga-disable-") + JsId(ua) + QStringLiteral("\"]=true;");
      if (!m.isEmpty())
        s += QStringLiteral("gtag(\"consent\",\"update\",{\"analytics_storage\":\"denied\"") +
             (ads ? QStringLiteral(",\"ad_storage\":\"denied\"") : QString()) + QStringLiteral("});");
      if (console) s += QStringLiteral("console.log(\"ga denied\");");
      s += QStringLiteral("}else{");
      if (!m.isEmpty())
        s += QStringLiteral("gtag(\"consent\",\"update\",{\"analytics_storage\":\"granted\"") +
             (ads ? QStringLiteral(",\"ad_storage\":\"granted\"") : QString()) + QStringLiteral("});");
      if (console) s += QStringLiteral("console.log(\"ga granted\");");
      s += u'}';
    }
    result = QStringLiteral("<script>") + s + QStringLiteral("</script>");
    // With a measurement id alone and no consent default, s begins by closing the element just
    // opened, which leaves an empty script pair at the front.
    result.remove(QStringLiteral("<script></script>"));
    // With a tracking id alone and logging off, nothing is written to the granted branch, so its
    // empty else is dropped.
    result.remove(QStringLiteral("else{}"));
  }
  // Does not depend on the ids: a site without analytics still gets the include. It goes in front
  // because the inline checks call getCookieConsent as soon as they run.
  if (!site.HasClausiaScriptInHead() && !site.FGP_Design &&
      (box || (site.GetShowCookieConsent() && site.GetDisplaySkipCookies() >= 0)))
    result = QStringLiteral("<script src=\"") + CookieConsentScriptName(site) + QStringLiteral("\"></script>") + result;
  return result;
}

QString GetFacebookPixelScript(TZvSite& site) {
  const QString id = site.GetFacebookPixelId().trimmed();
  if (site.FGP_Design || id.isEmpty()) return {};
  const QString call =
      QStringLiteral("fbq(\"init\",\"") + JsId(id) + QStringLiteral("\");fbq(\"track\",\"PageView\");");
  QString part = call;
  // The last brace closes whichever branch is open. With logging the result is if(consent){calls;
  // log on}else{log off}, without it just if(consent){calls}.
  if (PixelConsentGated(site))
    part = QStringLiteral("if(getCookieConsent(\"fbp\")){") + call +
           (site.FGP_ConsoleLog ? QStringLiteral("console.log(\"fbp on\");}else{console.log(\"fbp off\");") : QString()) + u'}';
  // The stub queues fbq calls until the library arrives, which is why init and PageView can follow
  // it directly. If the page already has an fbq, the stub leaves it alone.
  return QStringLiteral("<script>!function(f,b,e,v,n,t,s){if(f.fbq)return;n=f.fbq=function(){n.callMethod?"
                        "n.callMethod.apply(n,arguments):n.queue.push(arguments)};if(!f._fbq)f._fbq=n;n.push=n;"
                        "n.loaded=!0;n.version='2.0';n.queue=[];t=b.createElement(e);t.async=!0;t.src=v;"
                        "s=b.getElementsByTagName(e)[0];s.parentNode.insertBefore(t,s)}(window,document,'script','") +
         QString::fromLatin1(kPixelEvents) + QStringLiteral("');") + part +
         QStringLiteral("</script><noscript><img height=\"1\" width=\"1\" alt=\"\" src=\"") + QString::fromLatin1(kPixelImage) +
         QStringLiteral("?id=") + AttrId(id) + QStringLiteral("&ev=PageView&noscript=1\"/></noscript>");
}

void RegisterTrackingScripts() {
  FrameHooks().GetGoogleAnalyticsScript = [](TZvSite& site) { return GetGoogleAnalyticsScript(site); };
  FrameHooks().GetFacebookPixelScript = [](TZvSite& site) { return GetFacebookPixelScript(site); };
}
