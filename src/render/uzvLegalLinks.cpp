/*
 * Turns site texts into links, or plain text, for the terms of sale and the privacy policy. A
 * document held by the external service wins; otherwise GetPageFN supplies the address, so it
 * follows the site's current mode and language.
 */
#include "uzvLegalLinks.h"

#include "uzvInternalRefs.h"
#include "uzvPageNames.h"
#include "uzvSite.h"

namespace {

QString SiteLabel(const TZvSite& site, const QString& msgId) {
  QString label = site._LC(msgId);
  label.replace(u'"', QStringLiteral("\\\""));
  return label;
}

// In preview or publish, a secondary language "fr" gives "_tos-fr.html" and the main language
// "_tos.html".
QString TermsPage(TZvSite& site) { return GetPageFN(site, TZvTopicRef::Pseudo(ZvPfnTos), TZvItemRef::None()); }

// The page of the privacy policy: the cookie banner's "more information" topic, else the terms.
QString PrivacyPage(TZvSite& site) {
  if (TZvTopic* topic = site.GetCookieConsentMoreTopic())
    return GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::None());
  return TermsPage(site);
}

} // namespace

QString GetTermsOfSaleLinkHtml(TZvSite& site, bool lightBox) {
  if (!site.ReadBoolSetting(QStringLiteral("site.tos"), QStringLiteral("enabled"), true))
    return site._LC(QStringLiteral("Terms of sales label"));
  const QString label = SiteLabel(site, QStringLiteral("Terms of sales label"));
  if (site.HasClausiaCGV()) return MakeExternalLink(site.GetClausiaCGVUrl(), label);
  // Each branch closes the href quote itself, because the light box variant has to put its query
  // inside the address.
  return QStringLiteral("<a href='") + TermsPage(site) +
         (lightBox && !site.FGP_Design ? QStringLiteral("?zvtheme=no' class='tos cboxElement'") : QStringLiteral("'")) +
         QStringLiteral(" rel='nofollow'>") + label + QStringLiteral("</a>");
}

QString GetPrivacyLinkHtml(TZvSite& site, bool link) {
  const QString label = SiteLabel(site, QStringLiteral("Privacy policy (%ZV-PRIVACY%)"));
  if (link) {
    const QString external = site.GetClausiaPrivacyUrl();
    if (!external.isEmpty()) return MakeExternalLink(external, label);
    // The final "'>" closes whichever attribute is still open: href on design pages, rel
    // elsewhere.
    return QStringLiteral("<a href='") + PrivacyPage(site) +
           (site.FGP_Design ? QString() : QStringLiteral("?zvtheme=no' class='tos cboxElement' rel='nofollow")) +
           QStringLiteral("'>") + label + QStringLiteral("</a>");
  }
  if (!site.FGP_Design) {
    QString address = site.GetAbsoluteURL();
    if (!address.isEmpty()) {
      // The page name is appended directly, so a slash is added unless the address already ends in
      // one.
      if (!address.endsWith(u'/')) address += u'/';
      return label + QStringLiteral(" ( ") + address + PrivacyPage(site) + QStringLiteral(" )");
    }
  }
  return label;
}
