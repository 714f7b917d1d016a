// Site facts that the site object's own operations rely on: its locale and language, its
// multilingual switch, HTTPS, and whether the shop's cart is in use.
#pragma once

#include <QtCore/QString>

#include "sDVLocale.h"

class TZvSite;

class TZvSiteFacts {
public:
  // site.general/lcid, default the user's locale.
  LCID GetSiteLCID() const;
  void SetSiteLCID(LCID value);
  // The two-letter code of the site locale, the interface language's code as fall-back.
  QString GetSiteISO639Code() const;
  // site.multilingual.enabled.
  bool GetSiteIsMultilingual() const;
  void SetSiteIsMultilingual(bool value);
  // site.host.ssl_enabled.
  bool UseSSL() const;
  // True when some topic sells through the cart; false while the site has no topic list.
  bool IsCartUsed() const;

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
