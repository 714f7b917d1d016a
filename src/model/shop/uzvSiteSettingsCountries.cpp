/*
 * Reads and writes the shop's country, tax, order-limit and display settings, which live in the
 * site's settings and not in this class. Each getter asks the site for a key and supplies the
 * default for a missing value. Most setters hand over the getter's current answer as well, so that
 * an unchanged value can be recognised. Most pairs come from two macros; those written out by hand
 * have a computed default, a fixed answer, a special stored form or a different way of marking the
 * site.
 */
#include "uzvSiteSettingsCountries.h"
#include "uzvSiteSettingsBase.h"

#include "sDVFiles.h"
#include "sDVLocale.h"
#include "uzvSite.h"

namespace {

constexpr int kDefaultMaxItems = 50;

} // namespace

// Defines one getter and setter pair from a single key and default, so the two cannot drift apart:
// VATIncluded with "taxes.included" yields GetVATIncluded and SetVATIncluded. Key must be a string
// literal because QStringLiteral takes nothing else.
#define ZV_BOOL_SETTING(Name, Key, Default)                                                                        \
  bool TZvSiteSettingsCountries::Get##Name() const {                                                               \
    return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral(Key), Default);                                    \
  }                                                                                                                \
  void TZvSiteSettingsCountries::Set##Name(bool value) {                                                           \
    Site().StoreBoolSetting(kSiteShopcart, QStringLiteral(Key), value, TZvSetterKind::CartIfChanged, Get##Name()); \
  }
#define ZV_STR_SETTING(Name, Key, Default)                                                                        \
  QString TZvSiteSettingsCountries::Get##Name() const {                                                           \
    return Site().ReadStrSetting(kSiteShopcart, QStringLiteral(Key), QStringLiteral(Default));                    \
  }                                                                                                               \
  void TZvSiteSettingsCountries::Set##Name(const QString& value) {                                                \
    Site().StoreStrSetting(kSiteShopcart, QStringLiteral(Key), value, TZvSetterKind::CartIfChanged, Get##Name()); \
  }

// The object must really be the base part of a TZvSite, since static_cast checks nothing at run
// time; a standalone instance would give undefined behaviour here.
TZvSite& TZvSiteSettingsCountries::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsCountries::Site() const { return static_cast<const TZvSite&>(*this); }

QString TZvSiteSettingsCountries::GetSC_StoreCnt() const {
  const QString stored = Site().ReadStrSetting(kSiteShopcart, QStringLiteral("countries.store_cnt"), QString());
  // An empty stored text counts as missing, so the fallbacks apply to it too.
  if (!stored.isEmpty()) return stored;
  const QString user = GetUserCountryCode();
  if (!user.isEmpty()) return user;
  return GetUILangCode().compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ? QStringLiteral("US")
                                                                                : QStringLiteral("FR");
}

void TZvSiteSettingsCountries::SetSC_StoreCnt(const QString& value) {
  // The current value may be a computed fallback: with nothing stored and "FR" worked out, passing
  // "FR" counts as no change.
  Site().StoreStrSetting(kSiteShopcart, QStringLiteral("countries.store_cnt"), value, TZvSetterKind::CartIfChanged,
                         GetSC_StoreCnt());
}

ZV_STR_SETTING(SC_StoreSta, "countries.store_sta", "")

QString TZvSiteSettingsCountries::GetSC_CountryList() const {
  // The default is worked out at each call, so until a list is stored it follows the store
  // country.
  return Site().ReadStrSetting(kSiteShopcart, QStringLiteral("countries.list"), GetSC_StoreCnt());
}

void TZvSiteSettingsCountries::SetSC_CountryList(const QString& value) {
  Site().StoreStrSetting(kSiteShopcart, QStringLiteral("countries.list"), value, TZvSetterKind::CartIfChanged,
                         GetSC_CountryList());
}

bool TZvSiteSettingsCountries::GetSC_UseCountries() const { return true; }

void TZvSiteSettingsCountries::SetSC_UseCountries(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("countries.usecountries"), value, TZvSetterKind::CartIfChanged,
                          GetSC_UseCountries());
}

ZV_BOOL_SETTING(VATIncluded, "taxes.included", true)
ZV_STR_SETTING(SC_MinOrder, "minorder", "0.00")
ZV_STR_SETTING(SC_MaxOrder, "maxorder", "0.00")
ZV_STR_SETTING(SC_MinWeight, "minweight", "0.00")
ZV_STR_SETTING(SC_MaxWeight, "maxweight", "0.00")

int TZvSiteSettingsCountries::GetSC_MaxItemPerOrder() const {
  const QString stored = Site().ReadStrSetting(kSiteShopcart, QStringLiteral("maxitemperorder"), QString());
  if (stored.isEmpty()) return kDefaultMaxItems;
  QString digits;
  digits.reserve(stored.size());
  // Undoes the setter's letter form: "HM" becomes "50", as 125 - 72 is 53, the code of '5', and
  // 125 - 77 is 48, the code of '0'. Text that does not decode to an int yields the default.
  for (QChar c : stored) digits += QChar(char16_t(125 - c.unicode()));
  bool ok = false;
  const int value = digits.toInt(&ok);
  return ok ? value : kDefaultMaxItems;
}

void TZvSiteSettingsCountries::SetSC_MaxItemPerOrder(int value) {
  // A count of items: the letter form has no sign, so a negative count is kept as 0.
  value = qMax(0, value);
  // Compared as a number, against the decoded or default limit: with nothing stored, passing 50
  // writes nothing. The store call below therefore needs no current value.
  if (value == GetSC_MaxItemPerOrder()) return;
  QString letters;
  // Digits 0 to 9 become the letters M down to D, so 120 is stored as "LKM". The constant 77 must
  // stay paired with the getter's 125, which is 77 plus the code of '0'; changing one alone would
  // garble the stored limits.
  for (QChar c : QString::number(value)) letters += QChar(char16_t(77 - (c.unicode() - u'0')));
  Site().StoreStrSetting(kSiteShopcart, QStringLiteral("maxitemperorder"), letters, TZvSetterKind::Cart);
}

ZV_STR_SETTING(SC_InactiveStepColor, "inactive_step_color", "#dedede")
ZV_STR_SETTING(SC_CompletedStepColor, "completed_step_color", "#4bb543")
ZV_BOOL_SETTING(SC_DisplayErrors, "displayerrors", true)
ZV_BOOL_SETTING(SC_DisplayPriceVolume, "displaypricevol", true)
ZV_BOOL_SETTING(DisplayShippingWeight, "displayshippingweight", true)
ZV_BOOL_SETTING(CenterCatalogIndexProdInfo, "centercatalogindexprod", false)
ZV_BOOL_SETTING(DisplayStockAvailability, "displaystockavailability", true)
ZV_BOOL_SETTING(DisplayRadioSubProducts, "displayradiosubprod", true)

bool TZvSiteSettingsCountries::GetSingleProductCartMode() const {
  return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("single_product_mode"), false);
}

void TZvSiteSettingsCountries::SetSingleProductCartMode(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("single_product_mode"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsCountries::GetCustPaypalImageName(bool fullpath) const {
  QStringList names;
  // The zero count is handled first because first() must not be called on an empty list. If
  // several files match, the first one listed is used.
  if (ListFiles(Site().DirPayments() + QStringLiteral("custppbtn.*"), &names, faAnyFile, true, false,
                false) == 0)
    return QString();
  return fullpath ? Site().DirPayments() + names.first() : names.first();
}

#undef ZV_BOOL_SETTING
#undef ZV_STR_SETTING
