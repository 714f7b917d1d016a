/*
 * Reads and writes the site's settings for the order form, the optimiser, number formats, rebates,
 * and menu, RSS and sitemap options. Most accessor pairs come from three macros, one per value
 * type; those written out by hand need a fallback, a computed default or a master switch. The
 * values themselves live in the site object, reached through Site(), and each setter hands over
 * the value its getter reports at that moment together with a kind that says how the change is to
 * be treated. The getter's default therefore also counts as the current value when a setter runs.
 */
#include "uzvSiteSettingsOptimizer.h"
#include "uzvSiteSettingsBase.h"

#include "uzvSite.h"

namespace {

// Area shared by the five rebate settings below. Changing this text, or one of the keys, would
// leave values already stored in sites out of reach.
const QString kRebates = QStringLiteral("site.shopcart.rebates");

// In this unit kCartIfChanged goes with the order form, number formats and rebates, and
// kMarksIfChanged with OptimMaxAccepted and SubmenuIndicatorDisplay; the other optimiser, smiley,
// RSS and sitemap settings use kMarks.
constexpr TZvSetterKind kMarks = TZvSetterKind::Marks;
constexpr TZvSetterKind kMarksIfChanged = TZvSetterKind::MarksIfChanged;
constexpr TZvSetterKind kCartIfChanged = TZvSetterKind::CartIfChanged;

} // namespace

// One getter and one setter over a key below an area.
#define ZV_BOOL_SETTING(Name, Area, Key, Default, Kind)                                     \
  bool TZvSiteSettingsOptimizer::Get##Name() const {                                        \
    return Site().ReadBoolSetting(Area, QStringLiteral(Key), Default);                      \
  }                                                                                         \
  void TZvSiteSettingsOptimizer::Set##Name(bool value) {                                    \
    Site().StoreBoolSetting(Area, QStringLiteral(Key), value, Kind, Get##Name());           \
  }
// Name is pasted into both method names, so ZV_INT_SETTING(WeightDecimals, ...) defines
// GetWeightDecimals and SetWeightDecimals, and the class must declare both. Key has to be a string
// literal because QStringLiteral is applied to it.
#define ZV_INT_SETTING(Name, Area, Key, Default, Kind)                                      \
  int TZvSiteSettingsOptimizer::Get##Name() const {                                         \
    return Site().ReadIntSetting(Area, QStringLiteral(Key), Default);                       \
  }                                                                                         \
  void TZvSiteSettingsOptimizer::Set##Name(int value) {                                     \
    Site().StoreIntSetting(Area, QStringLiteral(Key), value, Kind, Get##Name());            \
  }
// Default is pasted into the getter's body and evaluated at each call, so an expression such as
// QStringLiteral("daily") may stand there.
#define ZV_STR_SETTING(Name, Area, Key, Default, Kind)                                      \
  QString TZvSiteSettingsOptimizer::Get##Name() const {                                     \
    return Site().ReadStrSetting(Area, QStringLiteral(Key), Default);                       \
  }                                                                                         \
  void TZvSiteSettingsOptimizer::Set##Name(const QString& value) {                          \
    Site().StoreStrSetting(Area, QStringLiteral(Key), value, Kind, Get##Name());            \
  }

// Valid only because these settings are a base part of a TZvSite; the macros and the hand-written
// accessors all reach the stored values through this cast.
TZvSite& TZvSiteSettingsOptimizer::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsOptimizer::Site() const { return static_cast<const TZvSite&>(*this); }

// --- sending of the order form ---

ZV_STR_SETTING(OrderFormEmail, kSiteOrder, "email", QString(), kCartIfChanged)
ZV_STR_SETTING(OrderFormSubmitScript, kSiteOrder, "submit.script", QString(), kCartIfChanged)
ZV_BOOL_SETTING(OrderFormBillingUsed, kSiteOrder, "form.billingform.used", false, kCartIfChanged)
ZV_BOOL_SETTING(OrderFormBillingOpened, kSiteOrder, "form.billingform.opened", false, kCartIfChanged)
ZV_BOOL_SETTING(OrderFormNotes, kSiteOrder, "form.notes", true, kCartIfChanged)

QString TZvSiteSettingsOptimizer::GetOrderFormSubmitAction() const {
  const QString order2mail = QStringLiteral("order2mail");
  const QString v = Site().ReadStrSetting(kSiteOrder, QStringLiteral("submit.action"), order2mail);
  // The default passed above serves a missing entry; this test also covers one stored as empty
  // text, so callers never receive an empty action.
  return v.isEmpty() ? order2mail : v;
}

void TZvSiteSettingsOptimizer::SetOrderFormSubmitAction(const QString& value) {
  // The getter supplies the current value here, so an entry stored as empty is handed over as
  // "order2mail".
  Site().StoreStrSetting(kSiteOrder, QStringLiteral("submit.action"), value, kCartIfChanged,
                         GetOrderFormSubmitAction());
}

// --- optimiser ---

ZV_BOOL_SETTING(OptimTopicsNotPublished, kSiteGeneral, "optimizer.topicsnotpublished", true, kMarks)
ZV_BOOL_SETTING(OptimTopicsNotSEO, kSiteGeneral, "optimizer.topicsnotseo", true, kMarks)
ZV_BOOL_SETTING(OptimIgnoreWarnings, kSiteGeneral, "optimizer.ignorewarnings", false, kMarks)
ZV_STR_SETTING(OptimDeadLinkFrequency, kSiteGeneral, "optimizer.deadlink.frequency", QStringLiteral("daily"), kMarks)
ZV_INT_SETTING(OptimMaxAccepted, kSiteGeneral, "optimizer.maxaccepted", 3, kMarksIfChanged)
ZV_BOOL_SETTING(OptimStopPublishOnErrors, kSiteGeneral, "optimizer.publishstopmax", false, kMarks)

// --- number formats ---

void TZvSiteSettingsOptimizer::SetSiteCurrencyDecimals(int value) {
  // The current value comes from the site object's own getter; this class contributes only the
  // setter for the decimals.
  Site().StoreIntSetting(kSiteGeneral, QStringLiteral("currencydecimals"), value, kCartIfChanged,
                         Site().GetSiteCurrencyDecimals());
}

ZV_INT_SETTING(WeightDecimals, kSiteGeneral, "weightdecimals", 3, kCartIfChanged)

QString TZvSiteSettingsOptimizer::GetWeightUnitString() const {
  // The default follows the interface language at the moment of reading.
  const QString def = GetUILangCode().compare(QLatin1String("en"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral(" Lbs.")
                          : QStringLiteral(" kg");
  // The leading blank is part of the default, so the unit can follow a number directly: "2" and "
  // kg" give "2 kg".
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("weightunitstring"), def);
}

void TZvSiteSettingsOptimizer::SetWeightUnitString(const QString& value) {
  // With nothing stored, the current value handed over depends on the interface language: " Lbs."
  // in English, " kg" in any other.
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("weightunitstring"), value, kCartIfChanged,
                         GetWeightUnitString());
}

// --- rebates ---

ZV_BOOL_SETTING(SC_RebatesEnabled, kRebates, "enabled", false, kCartIfChanged)
ZV_BOOL_SETTING(RebateSensitive, kRebates, "casesensitive", false, kCartIfChanged)
ZV_BOOL_SETTING(DisplayOrderRebate, kRebates, "orderdisplay", true, kCartIfChanged)

bool TZvSiteSettingsOptimizer::GetRebateGlobalEnabled() const {
  // The master switch hides the stored value without altering it, so the earlier choice returns
  // when rebates are enabled again. With no stored choice, enabling rebates turns global rebates
  // on as well.
  if (!GetSC_RebatesEnabled()) return false;
  return Site().ReadBoolSetting(kRebates, QStringLiteral("globalenabled"), true);
}

void TZvSiteSettingsOptimizer::SetRebateGlobalEnabled(bool value) {
  Site().StoreBoolSetting(kRebates, QStringLiteral("globalenabled"), value, kCartIfChanged,
                          GetRebateGlobalEnabled());
}

// Follows the same master switch as the global rebate but has its own key, so either kind can be
// on without the other.
bool TZvSiteSettingsOptimizer::GetRebateCouponEnabled() const {
  if (!GetSC_RebatesEnabled()) return false;
  return Site().ReadBoolSetting(kRebates, QStringLiteral("couponenabled"), true);
}

void TZvSiteSettingsOptimizer::SetRebateCouponEnabled(bool value) {
  Site().StoreBoolSetting(kRebates, QStringLiteral("couponenabled"), value, kCartIfChanged,
                          GetRebateCouponEnabled());
}

// --- menu, smileys, RSS, sitemaps ---

ZV_INT_SETTING(SubmenuIndicatorDisplay, kSiteGeneral, "submenu_indicators.display", 0, kMarksIfChanged)
ZV_BOOL_SETTING(UseSmileys, kSiteGeneral, "smileys.enabled", false, kMarks)
ZV_BOOL_SETTING(UseRSS, kSiteGeneral, "rss.enabled", false, kMarks)
ZV_BOOL_SETTING(AddProductsToSitemap, kSiteGeneral, "sitemap.add_products", false, kMarks)
ZV_BOOL_SETTING(UseSitemap, kSiteGeneral, "sitemap.enabled", true, kMarks)
ZV_BOOL_SETTING(UseSitemapImg, kSiteGeneral, "sitemap.img.enabled", false, kMarks)
ZV_BOOL_SETTING(SitemapImgExternal, kSiteGeneral, "sitemap.img.external", true, kMarks)
ZV_INT_SETTING(SitemapImgMinSize, kSiteGeneral, "sitemap.img.minsize", 240, kMarks)
ZV_BOOL_SETTING(SitemapImgAlbum, kSiteGeneral, "sitemap.img.filter.album", true, kMarks)
ZV_BOOL_SETTING(SitemapImgCatalog, kSiteGeneral, "sitemap.img.filter.catalog", true, kMarks)
ZV_BOOL_SETTING(SitemapImgPage, kSiteGeneral, "sitemap.img.filter.page", false, kMarks)

#undef ZV_BOOL_SETTING
#undef ZV_INT_SETTING
#undef ZV_STR_SETTING
