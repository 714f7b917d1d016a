// The e-mail campaign export: a campaign description made from the site's look and identity
// (logo, hero picture, slogan, organisation footer, social accounts, sender name) and the
// caller's sections, posted as JSON to the e-mailing service's campaign builder, whose page
// is then opened in the user's browser.
//
// The service's address is [Quiply] CampaignServiceUrl of the maker's options file, by
// default the service's base address (QuiplyBaseUrl).
#pragma once

#include <QtCore/QString>

#include <functional>

class TZvSite;

class TZvCampaignExport {
public:
  // Sends the campaign and opens the builder page the service answers; any other answer, or
  // the failure of the request, is shown in a message box. sections: the JSON text of one
  // or more section objects separated by commas.
  static void CreateQuiplyCampaign(TZvSite& site, const QString& sections);

  // The campaign description (compact JSON text); empty with error set when the sections
  // are not JSON objects.
  static QString BuildCampaignJson(TZvSite& site, const QString& sections, QString* error = nullptr);
  // The service's base address, without a trailing "/".
  static QString ServiceUrl();
  // The placeholder picture of a site without logo or icons.
  static const QString PlaceholderLogoUrl;

  // Opens an address in the user's browser through the application services, which offer it to
  // copy when nothing showed it; tests replace it.
  using TUrlOpener = std::function<bool(const QString& url)>;
  static TUrlOpener& UrlOpener();
};
