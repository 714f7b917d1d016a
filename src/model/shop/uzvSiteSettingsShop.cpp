/*
 * Holds the cart's stock and notification options, the details of the organisation behind the
 * shop, and the fields of its legal documents. Values pass straight to the site's settings, with
 * the defaults supplied by the getters. Organisation changes have an extra duty: those that affect
 * the JSON-LD description clear the site's cached copy before storing. Setters that do such extra
 * work compare with the current value first and return early, so an unchanged value neither clears
 * the cache nor marks the site. The organisation and legal fields share small read and write
 * helpers that take the key.
 */
#include "uzvSiteSettingsShop.h"
#include "uzvSiteSettingsBase.h"

#include "sDVGettext.h"
#include "uzvSite.h"

namespace {

const QString kOrganization = QStringLiteral("site.shopcart.organization");
const QString kClausia = QStringLiteral("site.general.clausia");

} // namespace

// Requires that the object is part of a TZvSite; the downcast is not checked at run time.
TZvSite& TZvSiteSettingsShop::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsShop::Site() const { return static_cast<const TZvSite&>(*this); }

// --- cart behaviour ---

QString TZvSiteSettingsShop::GetLimitedStockStatusMaxValue() const {
  // The limit is handled as text, default included, so callers that need a number must convert it
  // themselves.
  return Site().ReadStrSetting(kSiteShopcart, QStringLiteral("limited_stock_status"), QStringLiteral("2"));
}
void TZvSiteSettingsShop::SetLimitedStockStatusMaxValue(const QString& value) {
  Site().StoreStrSetting(kSiteShopcart, QStringLiteral("limited_stock_status"), value, TZvSetterKind::CartIfChanged,
                         GetLimitedStockStatusMaxValue());
}

bool TZvSiteSettingsShop::GetShowStockQty() const {
  return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("show_stock_qty"), false);
}
void TZvSiteSettingsShop::SetShowStockQty(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("show_stock_qty"), value, TZvSetterKind::CartIfChanged,
                          GetShowStockQty());
}

bool TZvSiteSettingsShop::GetISBOStock_SkipSubProducts() const {
  return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("stock_skip_subprod"), false);
}
void TZvSiteSettingsShop::SetISBOStock_SkipSubProducts(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("stock_skip_subprod"), value, TZvSetterKind::CartIfChanged,
                          GetISBOStock_SkipSubProducts());
}

bool TZvSiteSettingsShop::GetCanOrderMoreThanInStock() const {
  return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("order_stock_ignored"), true);
}
void TZvSiteSettingsShop::SetCanOrderMoreThanInStock(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("order_stock_ignored"), value, TZvSetterKind::CartIfChanged,
                          GetCanOrderMoreThanInStock());
}

int TZvSiteSettingsShop::GetUseCartNotification() const {
  // With nothing stored the answer is 2, not 0, so a missing setting differs from a stored 0.
  return Site().ReadIntSetting(kSiteShopcart, QStringLiteral("cartnotify"), 2);
}
void TZvSiteSettingsShop::SetUseCartNotification(int value) {
  Site().StoreIntSetting(kSiteShopcart, QStringLiteral("cartnotify"), value, TZvSetterKind::CartIfChanged,
                         GetUseCartNotification());
}

int TZvSiteSettingsShop::GetUseCartAnimation() const {
  return Site().ReadIntSetting(kSiteShopcart, QStringLiteral("cartanimation"), 0);
}
void TZvSiteSettingsShop::SetUseCartAnimation(int value) {
  Site().StoreIntSetting(kSiteShopcart, QStringLiteral("cartanimation"), value, TZvSetterKind::CartIfChanged,
                         GetUseCartAnimation());
}

int TZvSiteSettingsShop::GetUseCartAnimationDuration() const {
  return Site().ReadIntSetting(kSiteShopcart, QStringLiteral("cartanimationdelay"), 3000);
}
void TZvSiteSettingsShop::SetUseCartAnimationDuration(int value) {
  Site().StoreIntSetting(kSiteShopcart, QStringLiteral("cartanimationdelay"), value, TZvSetterKind::CartIfChanged,
                         GetUseCartAnimationDuration());
}

QString TZvSiteSettingsShop::GetUseCartAnimationBkgColor() const {
  return Site().ReadStrSetting(kSiteShopcart, QStringLiteral("cartanimationbkcolor"), QStringLiteral("#333333"));
}
void TZvSiteSettingsShop::SetUseCartAnimationBkgColor(const QString& value) {
  TZvSite& site = Site();
  // Compared here once for both branches below. Passing "#333333" while nothing is stored
  // therefore changes nothing.
  if (value == GetUseCartAnimationBkgColor()) return;
  // An empty colour means going back to the default: the element is deleted, and the getter
  // answers "#333333" again.
  if (value.isEmpty()) {
    site.SettingsArea(kSiteShopcart)->DeleteTag(QStringLiteral("cartanimationbkcolor"));
    // Deleting bypasses the store call, so the cart files and the site have to be marked by hand.
    // Without these two calls the removal would not be registered as a change.
    site.CartFilesDirty();
    site.SetModified(true);
    return;
  }
  // The value is already known to differ, so this kind is used without a current value.
  site.StoreStrSetting(kSiteShopcart, QStringLiteral("cartanimationbkcolor"), value, TZvSetterKind::Cart);
}

bool TZvSiteSettingsShop::GetUseCartAnimationDarkText() const {
  return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("cartanimationdarktxt"), false);
}
void TZvSiteSettingsShop::SetUseCartAnimationDarkText(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("cartanimationdarktxt"), value, TZvSetterKind::CartIfChanged,
                          GetUseCartAnimationDarkText());
}

bool TZvSiteSettingsShop::GetUseCartNotificationAndCheckout() const {
  return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("cartnotifyandcheckout"), false);
}
void TZvSiteSettingsShop::SetUseCartNotificationAndCheckout(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("cartnotifyandcheckout"), value, TZvSetterKind::CartIfChanged,
                          GetUseCartNotificationAndCheckout());
}

bool TZvSiteSettingsShop::GetUseItemCartQuantity() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("itemcartqty"), true);
}
void TZvSiteSettingsShop::SetUseItemCartQuantity(bool value) {
  // Must come before the store call, since afterwards the getter would return the new value and
  // the change could no longer be detected.
  if (value == GetUseItemCartQuantity()) return;
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("itemcartqty"), value, TZvSetterKind::Marks);
  // The cart files are explicitly marked only when the option is turned off; turning it on just
  // marks the site through the store call.
  if (!value) Site().CartFilesDirty();
}

bool TZvSiteSettingsShop::GetUseItemCartLinks() const {
  // Thumbnail-only catalogues override the option without touching the stored value, which applies
  // again once they are turned off.
  if (Site().GetThumbOnlyCatalogs()) return false;
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("itemcartlinks"), true);
}
void TZvSiteSettingsShop::SetUseItemCartLinks(bool value) {
  // The comparison uses the effective answer, including the thumbnail-only override, and not the
  // raw stored value.
  if (value == GetUseItemCartLinks()) return;
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("itemcartlinks"), value, TZvSetterKind::Marks);
  if (!value) Site().CartFilesDirty();
}

// --- the organisation ---

QString TZvSiteSettingsShop::GetOrganizationName() const {
  // The default is a translated placeholder, so a name that was never entered still reads as
  // non-empty.
  return Site().ReadLocSetting(kSiteShopcart, QStringLiteral("organization.name"), ZvTr("Your Company"));
}
void TZvSiteSettingsShop::SetOrganizationName(const QString& value) {
  // The final true makes the helper clear the JSON-LD cache, because the name is treated as part
  // of that description. The address setter does the same.
  SetOrganizationLoc(QStringLiteral("organization.name"), value, GetOrganizationName(), true);
}

QString TZvSiteSettingsShop::GetOrganizationAddress() const {
  return Site().ReadLocSetting(kSiteShopcart, QStringLiteral("organization.address"),
                               ZvTr("Your Company, 999 Dovran Blvd, Los Angeles, CA 91350"));
}
void TZvSiteSettingsShop::SetOrganizationAddress(const QString& value) {
  SetOrganizationLoc(QStringLiteral("organization.address"), value, GetOrganizationAddress(), true);
}

QString TZvSiteSettingsShop::GetOrganizationContact() const {
  return Site().ReadLocSetting(
      kSiteShopcart, QStringLiteral("organization.contact"),
      ZvTr("Your Company contact information. EMail: contact@example.com - Phone: 01.23.45.67.89"));
}
void TZvSiteSettingsShop::SetOrganizationContact(const QString& value) {
  // Passes false: a new contact text leaves the cached JSON-LD in place.
  SetOrganizationLoc(QStringLiteral("organization.contact"), value, GetOrganizationContact(), false);
}

// Common path of the name, address and contact setters. The caller supplies current because each
// text has its own placeholder default; passing that placeholder while nothing is stored ends at
// the first test.
void TZvSiteSettingsShop::SetOrganizationLoc(const QString& key, const QString& value,
                                             const QString& current, bool dropsJsonLD) {
  if (value == current) return;
  if (dropsJsonLD) Site().FOrganizationJsonLDCache.clear();
  Site().StoreLocSetting(kSiteShopcart, key, value, TZvSetterKind::Cart);
}

QString TZvSiteSettingsShop::ReadOrganizationField(const QString& key) const {
  return Site().ReadStrSetting(kOrganization, key, QString());
}

void TZvSiteSettingsShop::WriteOrganizationField(const QString& key, const QString& value) {
  // A missing field reads as empty, so writing an empty text to it creates nothing.
  if (value == ReadOrganizationField(key)) return;
  // Each of these fields counts as a source of the JSON-LD, so the cache is cleared on a change to
  // any of them. A new field should be written through this helper, or the old description would
  // stay in use.
  Site().FOrganizationJsonLDCache.clear();
  // Marks the site but, unlike the name, address and contact texts, does not use the cart kind.
  Site().StoreStrSetting(kOrganization, key, value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsShop::GetOrganizationGenerateJsonLD() const {
  return Site().ReadBoolSetting(kOrganization, QStringLiteral("generate_jsonld"), true);
}
void TZvSiteSettingsShop::SetOrganizationGenerateJsonLD(bool value) {
  if (value == GetOrganizationGenerateJsonLD()) return;
  // The cache is cleared in both directions, so a description built under the former setting is
  // not reused.
  Site().FOrganizationJsonLDCache.clear();
  Site().StoreBoolSetting(kOrganization, QStringLiteral("generate_jsonld"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsShop::HasOrganizationDetails() const {
  // Name, address and contact are left out because their placeholder defaults are never empty and
  // would make the answer always true. The keys must be spelled as they are stored, otherwise a
  // filled field is not noticed.
  static const char* const keys[] = {"legal_name",      "registration_number", "vat_number",
                                     "founding_date",   "director",            "founder",
                                     "logo_url",        "social_linkedin",     "social_facebook",
                                     "social_twitter",  "social_instagram",    "social_youtube"};
  // Stops at the first non-empty field; a single social link is enough for true.
  for (const char* key : keys)
    if (!ReadOrganizationField(QLatin1String(key)).isEmpty()) return true;
  return false;
}

// --- legal documents ---

QString TZvSiteSettingsShop::ReadClausiaField(const QString& key) const {
  return Site().ReadStrSetting(kClausia, key, QString());
}

void TZvSiteSettingsShop::WriteClausiaField(const QString& key, const QString& value) {
  // Same early return as for the organisation fields, but there is no cache to clear here.
  if (value == ReadClausiaField(key)) return;
  Site().StoreStrSetting(kClausia, key, value, TZvSetterKind::Marks);
}

// Only the address decides: the document counts as present when its URL is non-empty.
bool TZvSiteSettingsShop::HasClausiaCGV() const { return !GetClausiaCGVUrl().isEmpty(); }

bool TZvSiteSettingsShop::HasClausiaAny() const {
  // One non-empty URL among the four suffices, so whenever HasClausiaCGV is true this is true as
  // well.
  return !GetClausiaCGUUrl().isEmpty() || !GetClausiaCGVUrl().isEmpty() ||
         !GetClausiaPrivacyUrl().isEmpty() || !GetClausiaCookiesUrl().isEmpty();
}
