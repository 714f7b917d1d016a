/*
 * Reads and writes a site's design and tracking settings: aside menu, top banner, fixed header,
 * analytics ids, scrollbars and small-screen limits. No value is kept here; Site() turns the
 * object into the TZvSite it is part of, and that site's Read and Store calls work on named areas
 * of XML tags. Defaults live in the getters' read calls, so an unset entry follows whatever
 * default the getter names. Many setters pass their own getter's result along as the current
 * value, so a getter and its setter must agree on area, key and default. StoreOrRemove serves the
 * entries where an empty value means going back to the default.
 */
#include "uzvSiteSettingsDesign.h"
#include "uzvSiteSettingsBase.h"

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "uzvSite.h"
#include "uzvSiteSettingsPage.h"

namespace {

// Area of its own that holds the banner's text. The other banner entries sit in kSiteGeneral under
// keys that begin with "topbanner.", so the two must not be mixed up when a key is added.
const QString kTopBanner = QStringLiteral("site.general.topbanner");
// White at 80% opacity, so the page shows through the header. GetFixedHeaderBkgColor uses it
// twice, for a missing entry and for an empty one.
const QString kFixedHeaderBkg = QStringLiteral("hsla(0,0%,100%,0.8)");
// Setters of this kind pass no current value: they either store without comparing or, like
// StoreOrRemove and SetFacebookPixelId, have already compared for themselves.
constexpr auto Marks = TZvSetterKind::Marks;
// Setters of this kind pass the getter's result as a last argument, the value that the new one is
// measured against.
constexpr auto IfChanged = TZvSetterKind::MarksIfChanged;

// Two groups of three sample links, label "‰" and an empty target on each line.
QString SampleAsideMenuLinks() {
  // Translated once, before the loop, so the sample links appear in the program's language while
  // their numbers stay the same.
  const QString link = ZvTr("Link");
  QString s;
  // The empty string in the middle is the group separator: it adds a bare line break and no label.
  // With an untranslated label, " 1.1" gives "Link 1.1‰" plus the line break, so the result has
  // seven lines, the fourth of them blank. The leading blank in each number keeps it apart from
  // the word.
  for (const char* n : {" 1.1", " 1.2", " 1.3", "", " 2.1", " 2.2", " 2.3"})
    s += (*n ? link + QLatin1String(n) + QStringLiteral("\u2030") : QString()) + QStringLiteral("\r\n");
  return s;
}

} // namespace

// The downcast is valid only because the object is always meant to be a part of a TZvSite; a
// TZvSiteSettingsDesign created on its own would make every call through it undefined. The cast
// also needs the full TZvSite definition, hence the include of uzvSite.h.
TZvSite& TZvSiteSettingsDesign::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsDesign::Site() const { return static_cast<const TZvSite&>(*this); }

// Takes one of three ways: an unchanged value does nothing, a new non-empty value is stored, and
// an empty one deletes the entry so that the getter's default applies again. For example, with
// "35%" stored for "asidemenu.vpos", passing "" deletes the tag and GetAsideMenuVPos answers
// "20%". The caller must pass its own getter's result as current, since the comparison is made
// with that and not with the stored tag.
void TZvSiteSettingsDesign::StoreOrRemove(const QString& key, const QString& value, const QString& current) {
  if (value == current) return;
  if (!value.isEmpty()) {
    // Marks is enough here, because equal values have already returned above.
    Site().StoreStrSetting(kSiteGeneral, key, value, Marks);
    return;
  }
  // The area may be null, in which case there is no tag to delete.
  if (TXMLTag* area = Site().SettingsArea(kSiteGeneral)) area->DeleteTag(key);
  // Deleting the tag directly bypasses the Store calls, so the site has to be marked as modified
  // by hand or the removal could go unsaved.
  Site().SetModified(true);
}

// --- aside menu ---

bool TZvSiteSettingsDesign::GetUseAsideMenu() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("asidemenu.used"), false);
}
void TZvSiteSettingsDesign::SetUseAsideMenu(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("asidemenu.used"), value, IfChanged, GetUseAsideMenu());
}

bool TZvSiteSettingsDesign::GetAnimateAsideMenuBtn() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("asidemenu.btnanim"), true);
}
void TZvSiteSettingsDesign::SetAnimateAsideMenuBtn(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("asidemenu.btnanim"), value, IfChanged,
                          GetAnimateAsideMenuBtn());
}

// An empty result means that no colour was chosen; the same holds for the two link colours below.
// Their setters remove the entry when given an empty string instead of keeping an empty one.
QString TZvSiteSettingsDesign::GetAsideMenuBkgClr() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("asidemenu.bkgclr"), QString());
}
void TZvSiteSettingsDesign::SetAsideMenuBkgClr(const QString& value) {
  StoreOrRemove(QStringLiteral("asidemenu.bkgclr"), value, GetAsideMenuBkgClr());
}

QString TZvSiteSettingsDesign::GetAsideMenuLinkClr() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("asidemenu.linkclr"), QString());
}
void TZvSiteSettingsDesign::SetAsideMenuLinkClr(const QString& value) {
  StoreOrRemove(QStringLiteral("asidemenu.linkclr"), value, GetAsideMenuLinkClr());
}

QString TZvSiteSettingsDesign::GetAsideMenuLinkHoverClr() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("asidemenu.linkhoverclr"), QString());
}
void TZvSiteSettingsDesign::SetAsideMenuLinkHoverClr(const QString& value) {
  StoreOrRemove(QStringLiteral("asidemenu.linkhoverclr"), value, GetAsideMenuLinkHoverClr());
}

// The default is not empty, so clearing this entry through the setter does not give an empty
// position: the next read returns "20%".
QString TZvSiteSettingsDesign::GetAsideMenuVPos() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("asidemenu.vpos"), QStringLiteral("20%"));
}
void TZvSiteSettingsDesign::SetAsideMenuVPos(const QString& value) {
  StoreOrRemove(QStringLiteral("asidemenu.vpos"), value, GetAsideMenuVPos());
}

QString TZvSiteSettingsDesign::GetAsideMenuSize() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("asidemenu.size"), QStringLiteral("fullscreen"));
}
// Unlike the position and the button size, an empty value is handed on to be stored here and does
// not delete the entry.
void TZvSiteSettingsDesign::SetAsideMenuSize(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("asidemenu.size"), value, IfChanged, GetAsideMenuSize());
}

QString TZvSiteSettingsDesign::GetAsideMenuBtnSize() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("asidemenu.btnsize"), QString());
}
void TZvSiteSettingsDesign::SetAsideMenuBtnSize(const QString& value) {
  StoreOrRemove(QStringLiteral("asidemenu.btnsize"), value, GetAsideMenuBtnSize());
}

QString TZvSiteSettingsDesign::GetAsideMenuLinks() const {
  // The sample text is built on each call, even when links are stored, because it is passed as the
  // default argument. It follows the current translation for as long as no links are stored.
  return Site().ReadLocSetting(kSiteGeneral, QStringLiteral("asidemenu.links"), SampleAsideMenuLinks());
}
void TZvSiteSettingsDesign::SetAsideMenuLinks(const QString& value) {
  Site().StoreLocSetting(kSiteGeneral, QStringLiteral("asidemenu.links"), value, IfChanged, GetAsideMenuLinks());
}

QString TZvSiteSettingsDesign::GetAsideMenuTargetTopics() const {
  // "all" is the answer when nothing is stored, so callers have to handle that word as well as a
  // stored list.
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("asidemenu.topicuids"), QStringLiteral("all"));
}
void TZvSiteSettingsDesign::SetAsideMenuTargetTopics(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("asidemenu.topicuids"), value, IfChanged,
                         GetAsideMenuTargetTopics());
}

// --- top banner ---

bool TZvSiteSettingsDesign::GetUseTopBanner() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("topbanner.used"), false);
}
void TZvSiteSettingsDesign::SetUseTopBanner(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("topbanner.used"), value, IfChanged, GetUseTopBanner());
}

// A stored name wins; otherwise the name is the MD5 of the banner text. Changing the text from
// "Sale" to "Sale now" therefore gives another name, while a stored name stays the same whatever
// the text becomes.
QString TZvSiteSettingsDesign::GetTopBannerCookieName() const {
  const TXMLTag* area = Site().SettingsArea(kSiteGeneral);
  // Looks for the tag itself instead of reading with a default, so a name stored as an empty
  // string still counts as stored and does not fall back to the hash.
  if (area && area->FindTag(QStringLiteral("topbanner.cookiename")))
    return area->ReadString(QStringLiteral("topbanner.cookiename"));
  // Without a stored name the name follows the text: a changed banner shows again.
  return MD5Hex(GetTopBannerText());
}
void TZvSiteSettingsDesign::SetTopBannerCookieName(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("topbanner.cookiename"), value, IfChanged,
                         GetTopBannerCookieName());
}

QString TZvSiteSettingsDesign::GetTopBannerText() const {
  // The fallback is a localized label and also feeds GetTopBannerCookieName, so a banner whose
  // text was never edited still has a cookie name derived from real text.
  return Site().ReadLocSetting(kTopBanner, QStringLiteral("text"),
                               Site()._LC(QStringLiteral("Customer comment label")));
}
void TZvSiteSettingsDesign::SetTopBannerText(const QString& value) {
  Site().StoreLocSetting(kTopBanner, QStringLiteral("text"), value, IfChanged, GetTopBannerText());
}

QString TZvSiteSettingsDesign::GetTopBannerTextSize() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("topbanner.textsize"), QStringLiteral("100%"));
}
void TZvSiteSettingsDesign::SetTopBannerTextSize(const QString& value) {
  // One size for every language: the element the getter reads.
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("topbanner.textsize"), value, IfChanged, GetTopBannerTextSize());
}

QString TZvSiteSettingsDesign::GetTopBannerStyle() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("topbanner.style"), QStringLiteral("alert-info"));
}
void TZvSiteSettingsDesign::SetTopBannerStyle(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("topbanner.style"), value, IfChanged, GetTopBannerStyle());
}

bool TZvSiteSettingsDesign::GetTopBannerShadow() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("topbanner.shadow"), true);
}
void TZvSiteSettingsDesign::SetTopBannerShadow(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("topbanner.shadow"), value, IfChanged, GetTopBannerShadow());
}

bool TZvSiteSettingsDesign::GetTopBannerCanClose() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("topbanner.canclose"), true);
}
void TZvSiteSettingsDesign::SetTopBannerCanClose(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("topbanner.canclose"), value, IfChanged, GetTopBannerCanClose());
}

// --- fixed header ---

QString TZvSiteSettingsDesign::GetFixedHeaderEffect() const {
  // Empty by default, which stands for no effect. The colour and zoom below keep their own values
  // whether or not an effect is set.
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("header.effect"), QString());
}
void TZvSiteSettingsDesign::SetFixedHeaderEffect(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("header.effect"), value, IfChanged, GetFixedHeaderEffect());
}

QString TZvSiteSettingsDesign::GetFixedHeaderBkgColor() const {
  // The default passed to the read covers only a missing entry; the test after it covers one that
  // is stored but empty. Callers thus never receive an empty colour, and passing "" to the setter
  // leads back to the default on the next read.
  const QString v = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("header.bkgcolor"), kFixedHeaderBkg);
  return v.isEmpty() ? kFixedHeaderBkg : v;
}
void TZvSiteSettingsDesign::SetFixedHeaderBkgColor(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("header.bkgcolor"), value, IfChanged, GetFixedHeaderBkgColor());
}

QString TZvSiteSettingsDesign::GetFixedHeaderZoomOut() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("header.zoomout"), QStringLiteral("75%"));
}
void TZvSiteSettingsDesign::SetFixedHeaderZoomOut(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("header.zoomout"), value, IfChanged, GetFixedHeaderZoomOut());
}

// --- tracking ---

QString TZvSiteSettingsDesign::GetGoogleAnalyticsCode() const {
  // This id and the one read by GetGoogleUACode have separate keys that differ only by the "4", so
  // both can be stored at the same time.
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("google.analytics4_code"), QString());
}
void TZvSiteSettingsDesign::SetGoogleAnalyticsCode(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("google.analytics4_code"), value, Marks);
}

QString TZvSiteSettingsDesign::GetGoogleUACode() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("google.analytics_code"), QString());
}
void TZvSiteSettingsDesign::SetGoogleUACode(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("google.analytics_code"), value, Marks);
}

// One of the two ids is enough. The event getters for Google build on this test, so a new kind of
// id has to be added here to enable them.
bool TZvSiteSettingsDesign::HasAnalyticsId() const {
  return !GetGoogleAnalyticsCode().isEmpty() || !GetGoogleUACode().isEmpty();
}

// The stored switch counts only while an analytics id exists. With an id and no stored switch the
// answer is true; without an id it is false, even if true is stored. The BIZ getter follows the
// same rule with its own key.
bool TZvSiteSettingsDesign::GetUseGoogleAnalytics_SE_Events() const {
  return HasAnalyticsId() &&
         Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("google.use_analytics_se_events"), true);
}
void TZvSiteSettingsDesign::SetUseGoogleAnalytics_SE_Events(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("google.use_analytics_se_events"), value, IfChanged,
                          GetUseGoogleAnalytics_SE_Events());
}

// Depends on the pixel id in the way the Google switches depend on the analytics ids: on by
// default, but false as long as the id is empty.
bool TZvSiteSettingsDesign::GetUseFacebookPixel_SE_Events() const {
  return !GetFacebookPixelId().isEmpty() &&
         Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("facebook.use_pixel_se_events"), true);
}
void TZvSiteSettingsDesign::SetUseFacebookPixel_SE_Events(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("facebook.use_pixel_se_events"), value, IfChanged,
                          GetUseFacebookPixel_SE_Events());
}

bool TZvSiteSettingsDesign::GetUseGoogleAnalytics_BIZ_Events() const {
  return HasAnalyticsId() &&
         Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("google.use_analytics_biz_events"), true);
}
void TZvSiteSettingsDesign::SetUseGoogleAnalytics_BIZ_Events(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("google.use_analytics_biz_events"), value, IfChanged,
                          GetUseGoogleAnalytics_BIZ_Events());
}

bool TZvSiteSettingsDesign::GetUseFacebookPixel_BIZ_Events() const {
  return !GetFacebookPixelId().isEmpty() &&
         Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("facebook.use_pixel_biz_events"), true);
}
void TZvSiteSettingsDesign::SetUseFacebookPixel_BIZ_Events(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("facebook.use_pixel_biz_events"), value, IfChanged,
                          GetUseFacebookPixel_BIZ_Events());
}

QString TZvSiteSettingsDesign::GetFacebookPixelId() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("facebook.pixel_id"), QString());
}
void TZvSiteSettingsDesign::SetFacebookPixelId(const QString& value) {
  // Compared as given, stored without surrounding blanks.
  if (value == GetFacebookPixelId()) return;
  // An input of blanks alone is trimmed to an empty id, which makes both pixel event getters
  // answer false.
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("facebook.pixel_id"), value.trimmed(), Marks);
}

QString TZvSiteSettingsDesign::GetGoogleApiKey() const {
  // Goes through the secret helpers instead of the plain string calls. Reading and writing must
  // pass the same CypherSettings entry; changing it on one side alone would leave stored keys
  // unreadable.
  return ReadSecretSetting(Site(), kSiteGeneral, QStringLiteral("google.apikey"), CypherSettings().MapsApiKey);
}
void TZvSiteSettingsDesign::SetGoogleApiKey(const QString& value) {
  WriteSecretSetting(Site(), kSiteGeneral, QStringLiteral("google.apikey"), value, CypherSettings().MapsApiKey);
}

int TZvSiteSettingsDesign::GetGoogleDiagMethod() const {
  // A missing entry reads as 0. The number is stored as given, without a range check, so callers
  // must cope with a value they don't know.
  return Site().ReadIntSetting(kSiteGeneral, QStringLiteral("google.diag_method"), 0);
}
void TZvSiteSettingsDesign::SetGoogleDiagMethod(int value) {
  Site().StoreIntSetting(kSiteGeneral, QStringLiteral("google.diag_method"), value, Marks);
}

QString TZvSiteSettingsDesign::GetGoogleDiagMetaTag() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("google.diag_metatag"), QString());
}
void TZvSiteSettingsDesign::SetGoogleDiagMetaTag(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("google.diag_metatag"), value, Marks);
}

QString TZvSiteSettingsDesign::GetGoogleDiagFilename() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("google.diag_filename"), QString());
}
void TZvSiteSettingsDesign::SetGoogleDiagFilename(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("google.diag_filename"), value, Marks);
}

bool TZvSiteSettingsDesign::GetUseErrorPages() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("use_error_pages"), false);
}
void TZvSiteSettingsDesign::SetUseErrorPages(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("use_error_pages"), value, Marks);
}

// --- scrollbars ---

bool TZvSiteSettingsDesign::GetUseCustomScrollbars() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("scrollbars.custom"), false);
}
void TZvSiteSettingsDesign::SetUseCustomScrollbars(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("scrollbars.custom"), value, Marks);
}

QString TZvSiteSettingsDesign::GetScrollbarsBkgColor() const {
  // The colour defaults apply whether or not custom scrollbars are switched on, so turning them on
  // without choosing colours already gives a usable pair.
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("scrollbars.bkgcolor"), QStringLiteral("#CFD8DC"));
}
void TZvSiteSettingsDesign::SetScrollbarsBkgColor(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("scrollbars.bkgcolor"), value, IfChanged,
                         GetScrollbarsBkgColor());
}

QString TZvSiteSettingsDesign::GetScrollbarsThumbColor() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("scrollbars.thumbcolor"), QStringLiteral("#90A4AE"));
}
void TZvSiteSettingsDesign::SetScrollbarsThumbColor(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("scrollbars.thumbcolor"), value, IfChanged,
                         GetScrollbarsThumbColor());
}

QString TZvSiteSettingsDesign::GetScrollbarsWidth() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("scrollbars.width"), QString());
}
// Clearing the width removes the entry, and the getter then answers with an empty string, meaning
// that no width was chosen. The two colours above are stored as given instead.
void TZvSiteSettingsDesign::SetScrollbarsWidth(const QString& value) {
  StoreOrRemove(QStringLiteral("scrollbars.width"), value, GetScrollbarsWidth());
}

// --- small screens ---

bool TZvSiteSettingsDesign::GetUseLowResMobileAnim() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("use_low_res_mobile_anim"), false);
}
void TZvSiteSettingsDesign::SetUseLowResMobileAnim(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("use_low_res_mobile_anim"), value, Marks);
}

QString TZvSiteSettingsDesign::GetLowResMobile() const {
  // Kept as text and without a unit, like the other width limits below. Each feature has its own
  // limit (460 here, 1024 for parallax, 720 for floating objects, 480 for full height), so
  // changing one leaves the others alone.
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("low_res_mobile_width"), QStringLiteral("460"));
}
void TZvSiteSettingsDesign::SetLowResMobile(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("low_res_mobile_width"), value, Marks);
}

// The sense is negative: true, the default, means no parallax on mobiles. The full-height,
// floating-object and paragraph-effect switches below work the same way.
bool TZvSiteSettingsDesign::GetNoMobileParallax() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("no_mobile_parallax"), true);
}
void TZvSiteSettingsDesign::SetNoMobileParallax(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("no_mobile_parallax"), value, Marks);
}

QString TZvSiteSettingsDesign::GetMinWidthParallax() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("parallax_min_width"), QStringLiteral("1024"));
}
void TZvSiteSettingsDesign::SetMinWidthParallax(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("parallax_min_width"), value, Marks);
}

bool TZvSiteSettingsDesign::GetNoMobileFullVH() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("no_mobile_fullvh"), true);
}
void TZvSiteSettingsDesign::SetNoMobileFullVH(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("no_mobile_fullvh"), value, Marks);
}

bool TZvSiteSettingsDesign::GetNoMobileFloatObject() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("no_mobile_float"), true);
}
void TZvSiteSettingsDesign::SetNoMobileFloatObject(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("no_mobile_float"), value, Marks);
}

QString TZvSiteSettingsDesign::GetNoMobileFloatWidth() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("no_mobile_float_width"), QStringLiteral("720"));
}
void TZvSiteSettingsDesign::SetNoMobileFloatWidth(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("no_mobile_float_width"), value, Marks);
}

bool TZvSiteSettingsDesign::GetNoMobileParagEffect() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("no_mobile_parafx"), true);
}
void TZvSiteSettingsDesign::SetNoMobileParagEffect(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("no_mobile_parafx"), value, Marks);
}

// Positive sense, unlike the "NoMobile" switches: the default false keeps background videos off on
// smartphones, so these features all start switched off there.
bool TZvSiteSettingsDesign::GetDisplayBkgVideoOnSmartphones() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("mobile_bkg_video"), false);
}
void TZvSiteSettingsDesign::SetDisplayBkgVideoOnSmartphones(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("mobile_bkg_video"), value, Marks);
}

QString TZvSiteSettingsDesign::GetMinWidthFullVH() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("fullvh_min_width"), QStringLiteral("480"));
}
void TZvSiteSettingsDesign::SetMinWidthFullVH(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("fullvh_min_width"), value, Marks);
}

bool TZvSiteSettingsDesign::GetRobotsAuto() const {
  // On unless switched off, so a site without this entry behaves as if true had been stored.
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("robots_auto"), true);
}
void TZvSiteSettingsDesign::SetRobotsAuto(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("robots_auto"), value, Marks);
}

// Off by default and independent of the analytics ids: the stored switch is returned even when
// neither id is set, unlike the event switches.
bool TZvSiteSettingsDesign::GetGoogleAnalyticsIPAnomization() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("google.analytics_anonym_IP"), false);
}
void TZvSiteSettingsDesign::SetGoogleAnalyticsIPAnomization(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("google.analytics_anonym_IP"), value, Marks);
}

bool TZvSiteSettingsDesign::GetUseGoogleUniversalAnalytics() const {
  // True when nothing is stored. It reads only its own key and does not check whether
  // GetGoogleUACode has an id, so a caller that needs both must test both.
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("google.universal_analytics"), true);
}
void TZvSiteSettingsDesign::SetUseGoogleUniversalAnalytics(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("google.universal_analytics"), value, Marks);
}
