// Site facts that the site object's own operations rely on: its locale and language, its
// multilingual switch and HTTPS.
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

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
