/*
 * Reads and writes the options of the site search, most of them as entries of the general settings
 * area and two, the theme's search button and box, by full path in the site's XML document. No
 * state is kept here; the accessors work on the TZvSite that this object is part of. The search
 * kind returned by GetSE_Type steers the rest: the catalogue display and cart options read false
 * unless it is "catalog", and that kind itself depends on whether the site uses prices. Setters
 * store what they are given without checking it, so corrections for unsuitable values happen on
 * reading.
 */
#include "uzvSiteSettingsSEO.h"
#include "uzvSiteSettingsBase.h"

#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// These are complete paths for ReadRootBool and StoreRootBoolIfChanged; they must not be combined
// with an area such as kSiteGeneral.
const QString kSEButton = QStringLiteral("site.themedata.searchbox.btn.used");
const QString kSEBox = QStringLiteral("site.themedata.searchbox.btn.modal_box");
constexpr auto Marks = TZvSetterKind::Marks;

// A Boolean read and written by its full path from the document root.
bool ReadRootBool(const TZvSite& site, const QString& path, bool def) {
  // A site without a document answers with the default instead of failing.
  const TXMLParser* doc = site.XMLData();
  return doc ? doc->ReadBool(path, def) : def;
}

// The caller passes the value its getter returns, default included. Storing false where nothing is
// stored yet therefore writes no entry and leaves the site's modified state alone.
void StoreRootBoolIfChanged(TZvSite& site, const QString& path, bool value, bool current) {
  if (value == current) return;
  if (TXMLParser* doc = site.XMLData()) doc->WriteBool(path, value);
  site.SetModified(true);
}

} // namespace

// Valid only for an object that really is a TZvSite, since this class is meant as one of its bases
// and is never usable alone.
TZvSite& TZvSiteSettingsSEO::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsSEO::Site() const { return static_cast<const TZvSite&>(*this); }

// The price test runs only for a stored "catalog". Since the fallback is worked out at each call,
// a site whose last price disappears reads "basic" and returns to "catalog" once a price is used
// again, with no setter involved.
QString TZvSiteSettingsSEO::GetSE_Type() const {
  const QString v = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("searchengine.type"), QStringLiteral("none"));
  if (v == QLatin1String("catalog") && !Site().IsPriceUsed()) return QStringLiteral("basic");
  return v;
}
void TZvSiteSettingsSEO::SetSE_Type(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("searchengine.type"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE_DisplayInfoLine() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.displayinfo"), true);
}
void TZvSiteSettingsSEO::SetSE_DisplayInfoLine(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.displayinfo"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE_BoldLinks() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.boldlinks"), false);
}
void TZvSiteSettingsSEO::SetSE_BoldLinks(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.boldlinks"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE_AllWordsOnly() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.allwordsonly"), false);
}
void TZvSiteSettingsSEO::SetSE_AllWordsOnly(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.allwordsonly"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE_UseFastSearch() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.fastsearch"), false);
}
void TZvSiteSettingsSEO::SetSE_UseFastSearch(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.fastsearch"), value, Marks);
}

// Asks GetSE_Type rather than the stored text, so the option is also false when "catalog" has
// fallen back to "basic". With the catalogue search in effect, it is on by default.
bool TZvSiteSettingsSEO::GetSE_UseCatalogDisplay() const {
  if (GetSE_Type() != QLatin1String("catalog")) return false;
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog_display"), true);
}
// Stores the value whatever the search kind is. A choice made under "basic" reads false for now
// and takes effect when the kind becomes "catalog".
void TZvSiteSettingsSEO::SetSE_UseCatalogDisplay(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog_display"), value, Marks);
}

// Follows the same gate as GetSE_UseCatalogDisplay, but has its own entry, so the cart can be
// switched off while the catalogue display stays on.
bool TZvSiteSettingsSEO::GetSE_UseCart() const {
  if (GetSE_Type() != QLatin1String("catalog")) return false;
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.use_cart"), true);
}
void TZvSiteSettingsSEO::SetSE_UseCart(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.use_cart"), value, Marks);
}

// Unlike the two options above, this one is not tied to the search kind: it returns the stored
// value, or true, even under "none" or "basic". The other SE2 getters behave alike with their own
// defaults, so callers must check the kind themselves where it matters.
bool TZvSiteSettingsSEO::GetSE2_IsAside() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.sidebar"), true);
}
void TZvSiteSettingsSEO::SetSE2_IsAside(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.sidebar"), value, Marks);
}

int TZvSiteSettingsSEO::GetSE_MaxResults() const {
  return Site().ReadIntSetting(kSiteGeneral, QStringLiteral("searchengine.max_results"), -1);
}
void TZvSiteSettingsSEO::SetSE_MaxResults(int value) {
  Site().StoreIntSetting(kSiteGeneral, QStringLiteral("searchengine.max_results"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE2_UseCatalogFilter() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.usecatalogfilter"), true);
}
void TZvSiteSettingsSEO::SetSE2_UseCatalogFilter(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.usecatalogfilter"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE2_OrderByPrice() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.orderbyprice"), false);
}
void TZvSiteSettingsSEO::SetSE2_OrderByPrice(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.orderbyprice"), value, Marks);
}

// Any stored text is passed on as it is, so a caller should be ready for a value outside the known
// orders.
QString TZvSiteSettingsSEO::GetSE2_DefaultOrder() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.defaultorder"),
                               QStringLiteral("catalog_order"));
}
void TZvSiteSettingsSEO::SetSE2_DefaultOrder(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.defaultorder"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE2_ShowReferences() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.showref"), false);
}
void TZvSiteSettingsSEO::SetSE2_ShowReferences(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.showref"), value, Marks);
}

// The upper and lower price filters are separate switches, both off by default; a site can offer
// one without the other.
bool TZvSiteSettingsSEO::GetSE2_UseMaxPriceFilter() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.usemaxprice"), false);
}
void TZvSiteSettingsSEO::SetSE2_UseMaxPriceFilter(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.usemaxprice"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE2_UseMinPriceFilter() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.useminprice"), false);
}
void TZvSiteSettingsSEO::SetSE2_UseMinPriceFilter(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.useminprice"), value, Marks);
}

bool TZvSiteSettingsSEO::GetSE2_UseSmallImages() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.usesmallimg"), true);
}
void TZvSiteSettingsSEO::SetSE2_UseSmallImages(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("searchengine.catalog.usesmallimg"), value, Marks);
}

// Only the ability to read the text as an int is tested, and the text itself is returned: "3"
// stays "3", "abc" gives "2". The range is not checked, so "0" comes back as "0".
QString TZvSiteSettingsSEO::GetSE_MinWordLen() const {
  const QString v = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("searchengine.minwordlen"), QStringLiteral("2"));
  bool ok = false;
  v.toInt(&ok);
  return ok ? v : QStringLiteral("2");
}
void TZvSiteSettingsSEO::SetSE_MinWordLen(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("searchengine.minwordlen"), value, Marks);
}

// The default here also serves as the comparison value in the setter, so changing it changes which
// calls write an entry.
bool TZvSiteSettingsSEO::GetUseSEButton() const { return ReadRootBool(Site(), kSEButton, false); }
void TZvSiteSettingsSEO::SetUseSEButton(bool value) {
  StoreRootBoolIfChanged(Site(), kSEButton, value, GetUseSEButton());
}

// Read independently of the search button: the box setting can be true while GetUseSEButton is
// false.
bool TZvSiteSettingsSEO::GetUseSEBox() const { return ReadRootBool(Site(), kSEBox, false); }
void TZvSiteSettingsSEO::SetUseSEBox(bool value) {
  StoreRootBoolIfChanged(Site(), kSEBox, value, GetUseSEBox());
}
