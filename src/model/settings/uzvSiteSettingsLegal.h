// The legal-documents service Clausia: its cookie-consent banner, the test that finds its
// script in the site's custom HEAD code, and the address of its questionnaire filled in from
// the site's settings.
//
// The service's addresses are options of the maker's options file ("dovran14.ini", section
// Clausia): CookieScriptUrl, the banner script, and ServiceUrl, the base of the questionnaire.
// The questionnaire carries the organisation's personal data, so only an HTTPS base is used.
#pragma once

#include <QtCore/QString>

class TZvSite;

// The defaults of the two options.
extern const QString ZvClausiaDefaultCookieScriptUrl;
extern const QString ZvClausiaDefaultServiceUrl;

// The host the pages' loader asks for the service's consent script ("ClausiaScriptHost" of
// the program settings' Services section, trimmed); empty when none is set.
QString ClausiaConsentScriptHost();

class TZvSiteSettingsLegal {
public:
  // The pages load the service's banner. False while a PDF is exported; true whenever the
  // custom HEAD code already loads the service's script; otherwise the stored choice, which
  // for a site that never chose is the program's own banner.
  bool GetUseClausiaCookieConsent() const;
  void SetUseClausiaCookieConsent(bool value);
  // What the pages carry: the service's banner when it is chosen and something loads it (the
  // custom HEAD code, or the loader with the service's host); without a host the pages would
  // ask for a script that is nowhere, so they show the program's own banner instead.
  bool IsClausiaCookieConsentInUse() const;
  // Theme name passed to the service's banner.
  QString GetClausiaCookieTheme() const;
  void SetClausiaCookieTheme(const QString& value);

  // The custom HEAD code of the language being edited loads the service's cookie script
  // (src="..." or src='...' after a blank, the address exactly as configured).
  bool HasClausiaScriptInHead() const;
  // The address of the service's questionnaire for language ALang (the language being
  // edited when empty), pre-filled from the site's settings.
  QString GetClausiaPrefillUrl(const QString& ALang) const;
  // The site has an AdSense publisher id.
  bool IsAdSenseUsed() const;

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
