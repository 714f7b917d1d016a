// src/model/shop: the shop's settings accessors, payment modes, shipments, selling countries and
// taxes, the values the shop scripts share.
//
// Shop cart behaviour, the organisation that runs the site, and the addresses of the legal
// documents obtained from the legal-documents service.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteSettingsShop {
public:
  // --- cart behaviour (site.shopcart) ---
  // Quantity below which an item shows the limited-stock status, a whole number as text.
  QString GetLimitedStockStatusMaxValue() const;
  void SetLimitedStockStatusMaxValue(const QString& value);
  bool GetShowStockQty() const;
  void SetShowStockQty(bool value);
  bool GetISBOStock_SkipSubProducts() const;
  void SetISBOStock_SkipSubProducts(bool value);
  bool GetCanOrderMoreThanInStock() const;
  void SetCanOrderMoreThanInStock(bool value);
  // 0 no message when an item is added, 1 only for an item not yet in the cart, 2 always.
  int GetUseCartNotification() const;
  void SetUseCartNotification(int value);
  // 0 notification with a way to the checkout, 1 brief notification, 2 flying picture.
  int GetUseCartAnimation() const;
  void SetUseCartAnimation(int value);
  // Milliseconds.
  int GetUseCartAnimationDuration() const;
  void SetUseCartAnimationDuration(int value);
  // "#" and six hexadecimal digits; setting the empty text goes back to the default.
  QString GetUseCartAnimationBkgColor() const;
  void SetUseCartAnimationBkgColor(const QString& value);
  bool GetUseCartAnimationDarkText() const;
  void SetUseCartAnimationDarkText(bool value);
  bool GetUseCartNotificationAndCheckout() const;
  void SetUseCartNotificationAndCheckout(bool value);
  // Quantity field and cart links on items (site.general). The shop scripts are made
  // stale only when one of them is switched off.
  bool GetUseItemCartQuantity() const;
  void SetUseItemCartQuantity(bool value);
  // False while catalogues show thumbnails only.
  bool GetUseItemCartLinks() const;
  void SetUseItemCartLinks(bool value);

  // --- the organisation ---
  // Per language, falling back to the main language's value, then to a sample text.
  QString GetOrganizationName() const;
  void SetOrganizationName(const QString& value);
  QString GetOrganizationAddress() const;
  void SetOrganizationAddress(const QString& value);
  QString GetOrganizationContact() const;
  void SetOrganizationContact(const QString& value);

  // Identity fields: the text of site.shopcart.organization/key, empty by default.
  QString ReadOrganizationField(const QString& key) const;
  // Writes only a changed value; then drops the cached structured data and marks the site.
  void WriteOrganizationField(const QString& key, const QString& value);

  QString GetOrganizationLegalName() const { return ReadOrganizationField(QStringLiteral("legal_name")); }
  void SetOrganizationLegalName(const QString& v) { WriteOrganizationField(QStringLiteral("legal_name"), v); }
  QString GetOrganizationLegalForm() const { return ReadOrganizationField(QStringLiteral("legal_form")); }
  void SetOrganizationLegalForm(const QString& v) { WriteOrganizationField(QStringLiteral("legal_form"), v); }
  QString GetOrganizationRegistrationNumber() const {
    return ReadOrganizationField(QStringLiteral("registration_number"));
  }
  void SetOrganizationRegistrationNumber(const QString& v) {
    WriteOrganizationField(QStringLiteral("registration_number"), v);
  }
  QString GetOrganizationVATNumber() const { return ReadOrganizationField(QStringLiteral("vat_number")); }
  void SetOrganizationVATNumber(const QString& v) { WriteOrganizationField(QStringLiteral("vat_number"), v); }
  QString GetOrganizationCapital() const { return ReadOrganizationField(QStringLiteral("capital")); }
  void SetOrganizationCapital(const QString& v) { WriteOrganizationField(QStringLiteral("capital"), v); }
  QString GetOrganizationDirector() const { return ReadOrganizationField(QStringLiteral("director")); }
  void SetOrganizationDirector(const QString& v) { WriteOrganizationField(QStringLiteral("director"), v); }
  QString GetOrganizationFounder() const { return ReadOrganizationField(QStringLiteral("founder")); }
  void SetOrganizationFounder(const QString& v) { WriteOrganizationField(QStringLiteral("founder"), v); }
  QString GetOrganizationCourt() const { return ReadOrganizationField(QStringLiteral("court")); }
  void SetOrganizationCourt(const QString& v) { WriteOrganizationField(QStringLiteral("court"), v); }
  QString GetOrganizationFoundingDate() const { return ReadOrganizationField(QStringLiteral("founding_date")); }
  void SetOrganizationFoundingDate(const QString& v) { WriteOrganizationField(QStringLiteral("founding_date"), v); }
  QString GetOrganizationEmail() const { return ReadOrganizationField(QStringLiteral("contact_email")); }
  void SetOrganizationEmail(const QString& v) { WriteOrganizationField(QStringLiteral("contact_email"), v); }
  QString GetOrganizationPhone() const { return ReadOrganizationField(QStringLiteral("contact_phone")); }
  void SetOrganizationPhone(const QString& v) { WriteOrganizationField(QStringLiteral("contact_phone"), v); }
  QString GetOrganizationSiteURL() const { return ReadOrganizationField(QStringLiteral("site_url")); }
  void SetOrganizationSiteURL(const QString& v) { WriteOrganizationField(QStringLiteral("site_url"), v); }
  QString GetOrganizationLogoURL() const { return ReadOrganizationField(QStringLiteral("logo_url")); }
  void SetOrganizationLogoURL(const QString& v) { WriteOrganizationField(QStringLiteral("logo_url"), v); }
  QString GetOrganizationLinkedIn() const { return ReadOrganizationField(QStringLiteral("social_linkedin")); }
  void SetOrganizationLinkedIn(const QString& v) { WriteOrganizationField(QStringLiteral("social_linkedin"), v); }
  QString GetOrganizationFacebook() const { return ReadOrganizationField(QStringLiteral("social_facebook")); }
  void SetOrganizationFacebook(const QString& v) { WriteOrganizationField(QStringLiteral("social_facebook"), v); }
  QString GetOrganizationTwitter() const { return ReadOrganizationField(QStringLiteral("social_twitter")); }
  void SetOrganizationTwitter(const QString& v) { WriteOrganizationField(QStringLiteral("social_twitter"), v); }
  QString GetOrganizationInstagram() const { return ReadOrganizationField(QStringLiteral("social_instagram")); }
  void SetOrganizationInstagram(const QString& v) { WriteOrganizationField(QStringLiteral("social_instagram"), v); }
  QString GetOrganizationYouTube() const { return ReadOrganizationField(QStringLiteral("social_youtube")); }
  void SetOrganizationYouTube(const QString& v) { WriteOrganizationField(QStringLiteral("social_youtube"), v); }

  bool GetOrganizationGenerateJsonLD() const;
  void SetOrganizationGenerateJsonLD(bool value);

  // True when an identity value that structured data can use is set (legal name,
  // registration or VAT number, founding date, director, founder, logo or a social profile).
  bool HasOrganizationDetails() const;

  // --- documents of the legal-documents service (site.general.clausia) ---
  QString ReadClausiaField(const QString& key) const;
  // Writes only a changed value, then marks the site.
  void WriteClausiaField(const QString& key, const QString& value);

  QString GetClausiaEmail() const { return ReadClausiaField(QStringLiteral("email")); }
  void SetClausiaEmail(const QString& v) { WriteClausiaField(QStringLiteral("email"), v); }
  QString GetClausiaInvoice() const { return ReadClausiaField(QStringLiteral("invoice")); }
  void SetClausiaInvoice(const QString& v) { WriteClausiaField(QStringLiteral("invoice"), v); }
  QString GetClausiaCGUUrl() const { return ReadClausiaField(QStringLiteral("url_cgu")); }
  void SetClausiaCGUUrl(const QString& v) { WriteClausiaField(QStringLiteral("url_cgu"), v); }
  QString GetClausiaCGVUrl() const { return ReadClausiaField(QStringLiteral("url_cgv")); }
  void SetClausiaCGVUrl(const QString& v) { WriteClausiaField(QStringLiteral("url_cgv"), v); }
  QString GetClausiaPrivacyUrl() const { return ReadClausiaField(QStringLiteral("url_privacy")); }
  void SetClausiaPrivacyUrl(const QString& v) { WriteClausiaField(QStringLiteral("url_privacy"), v); }
  QString GetClausiaCookiesUrl() const { return ReadClausiaField(QStringLiteral("url_cookies")); }
  void SetClausiaCookiesUrl(const QString& v) { WriteClausiaField(QStringLiteral("url_cookies"), v); }

  // A terms-of-sale document is set.
  bool HasClausiaCGV() const;
  // Any of the four documents is set.
  bool HasClausiaAny() const;

private:
  void SetOrganizationLoc(const QString& key, const QString& value, const QString& current,
                          bool dropsJsonLD);
  TZvSite& Site();
  const TZvSite& Site() const;
};
