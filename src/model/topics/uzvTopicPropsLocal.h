// Site lookups and settings that the topic, item and paragraph properties read. Kept here,
// private to those units, until the site facets that own them are in place.
#pragma once

#include <QtCore/QString>

#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace zvprops {

// A topic reference that is none or a pseudo-page code (checkout, search, message, ...).
inline bool IsPfnRef(const TZvTopic* t) { return reinterpret_cast<quintptr>(t) <= 1000; }

inline QString GeneralArea() { return QStringLiteral("site.general"); }

inline TZvTopic* TopicFromUID(const TZvSite* site, const QString& uid) {
  return site && !uid.isEmpty() ? site->GetTopicFromUID(uid) : nullptr;
}

inline QString SiteIntroPageUID(const TZvSite* site) {
  return site ? site->ReadLocSetting(GeneralArea(), QStringLiteral("siteintropage"), QString()) : QString();
}

inline TZvTopic* SiteHomePage(const TZvSite* site) { return site ? site->GetHomePage() : nullptr; }

// The site's public base address with its scheme, no trailing slash (the program settings'
// address when the site has none).
inline QString SiteAbsoluteURL(const TZvSite* site) { return site ? site->GetAbsoluteURL() : QString(); }

inline QString SiteHTMLDefExt() { return QStringLiteral(".html"); }

inline bool SiteDisableRobots(const TZvSite* site) { return site && site->GetDisableRobots(); }
inline TZvTopic* SiteCookieConsentMoreTopic(const TZvSite* site) {
  return site ? site->GetCookieConsentMoreTopic() : nullptr;
}
inline QString SiteName(const TZvSite* site) { return site ? site->GetName() : QString(); }
inline bool SiteEnableCaptcha(const TZvSite* site) { return site && site->GetEnableCaptcha(); }
inline bool SiteShowParagLinkBtn(const TZvSite* site) { return site && site->GetShowParagLinkBtn(); }
// Removes every "%name%" placeholder of a site field from the text.
inline void SiteRemoveScriptFields(const TZvSite* site, QString& text) {
  if (!site || !text.contains(QLatin1Char('%'))) return;
  TXMLTag* fields = site->SettingsArea(QStringLiteral("site.fields"));
  if (!fields) return;
  for (TXMLTag* f : fields->FindTags(QStringLiteral("field"))) {
    if (!text.contains(QLatin1Char('%'))) break;
    const QString name = f->ReadString(QStringLiteral("name"));
    if (!name.isEmpty()) text.remove(QLatin1Char('%') + name + QLatin1Char('%'));
  }
}

} // namespace zvprops
