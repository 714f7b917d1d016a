/*
 * Reads and writes a few settings in the site's XML data. Without such data the getters answer
 * with defaults: the user's locale, not multilingual, no HTTPS.
 */
#include "uzvSiteFacts.h"

#include "uzvSite.h"

TZvSite& TZvSiteFacts::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteFacts::Site() const { return static_cast<const TZvSite&>(*this); }

LCID TZvSiteFacts::GetSiteLCID() const {
  const LCID user = GetUserLCID();
  if (!Site().XMLData()) return user;
  return LCID(Site().ReadIntSetting(QStringLiteral("site.general"), QStringLiteral("lcid"), int(user)));
}

void TZvSiteFacts::SetSiteLCID(LCID value) {
  Site().StoreIntSetting(QStringLiteral("site.general"), QStringLiteral("lcid"), int(value),
                         TZvSetterKind::Marks);
}

QString TZvSiteFacts::GetSiteISO639Code() const {
  return LanguageCodeFromLCID(GetSiteLCID(), GetUILangCode());
}

bool TZvSiteFacts::GetSiteIsMultilingual() const {
  if (!Site().XMLData()) return false;
  return Site().ReadBoolSetting(QStringLiteral("site.multilingual"), QStringLiteral("enabled"), false);
}

void TZvSiteFacts::SetSiteIsMultilingual(bool value) {
  // Stored first because SyncLangFlags reads the switch back to decide whether flags are added or
  // deleted. The modified mark comes from the guard below, whether that call returns or throws.
  Site().StoreBoolSetting(QStringLiteral("site.multilingual"), QStringLiteral("enabled"), value,
                          TZvSetterKind::NoMark);
  // Marked even when a flag picture cannot be copied.
  struct TMark {
    TZvSite& S;
    ~TMark() { S.SetModified(true); }
  } mark{Site()};
  Site().SyncLangFlags();
}

bool TZvSiteFacts::UseSSL() const {
  if (!Site().XMLData()) return false;
  return Site().ReadBoolSetting(QStringLiteral("site.host"), QStringLiteral("ssl_enabled"), false);
}
