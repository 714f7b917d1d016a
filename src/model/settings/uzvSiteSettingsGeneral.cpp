/*
 * Reads and writes the general settings of a site and turns some of them into markup for the page
 * head. Plain settings are pairs of a getter and a setter over the site's Read and Store helpers,
 * with no copy kept here, so a getter sees what the document holds at that moment. Other getters
 * combine several settings or the state of a PDF export, and so may differ from the value last
 * set. Icons are stored as identifiers of the media library and become paths on request, and
 * GetFaviconsHtml joins them with the colour and phone settings.
 */
#include "uzvSiteSettingsGeneral.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVHTMLUtils.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

const QString kSite = QStringLiteral("site");
const QString kCDataOpen = QStringLiteral("<![CDATA[");
const QString kCDataClose = QStringLiteral("]]>");
// 65536 is 0x010000; with blue in the highest byte and red in the lowest, that is red 0, green 0,
// blue 1. It means that no colour was chosen, which leaves true black free as a real choice.
constexpr int kNoColorMarker = 65536; // "#000001"

// An opening tag with its attributes, values in double quotes.
QString OpenTag(const QString& name, std::initializer_list<std::pair<const char*, QString>> attrs) {
  // Only the values are escaped, so tag and attribute names must be plain literals.
  // Meta("googlebot", "notranslate") gives <meta name="googlebot" content="notranslate">.
  QString s = u'<' + name;
  for (const auto& [attr, value] : attrs)
    s += u' ' + QLatin1String(attr) + QStringLiteral("=\"") + HtmlEscape(value) + u'"';
  return s + u'>';
}

QString Meta(const QString& name, const QString& content) {
  return OpenTag(QStringLiteral("meta"), {{"name", name}, {"content", content}});
}

} // namespace

// The cast holds only because this class is a base of TZvSite; an object of this class that is not
// part of a TZvSite must not call these methods.
TZvSite& TZvSiteSettingsGeneral::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsGeneral::Site() const { return static_cast<const TZvSite&>(*this); }

QString TZvSiteSettingsGeneral::GetName() const {
  return Site().ReadLocSetting(kSiteGeneral, QStringLiteral("title"), QString());
}
void TZvSiteSettingsGeneral::SetName(const QString& value) {
  Site().StoreLocSetting(kSiteGeneral, QStringLiteral("title"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsGeneral::GetAuthorName() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("author.name"), QString());
}
void TZvSiteSettingsGeneral::SetAuthorName(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("author.name"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsGeneral::GetCustomHEAD() const {
  return Site().ReadLocSetting(kSiteGeneral, QStringLiteral("custom_head"), QString());
}
void TZvSiteSettingsGeneral::SetCustomHEAD(const QString& value) {
  Site().StoreLocSetting(kSiteGeneral, QStringLiteral("custom_head"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetUseCustomHeadInDesign() const {
  // Read by its full path: reading creates nothing.
  const TXMLParser* doc = Site().XMLData();
  return doc && doc->ReadBool(QStringLiteral("site.general.custom_head_design"), false);
}
void TZvSiteSettingsGeneral::SetUseCustomHeadInDesign(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("custom_head_design"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsGeneral::GetMetaGenerator() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("metagenerator"), QStringLiteral("Zarvo version"));
}
void TZvSiteSettingsGeneral::SetMetaGenerator(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("metagenerator"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsGeneral::GetRating() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("rating"), QString());
}
void TZvSiteSettingsGeneral::SetRating(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("rating"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetUseGoogleNoImageIndex() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("googlebot.noimageindex"), false);
}
void TZvSiteSettingsGeneral::SetUseGoogleNoImageIndex(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("googlebot.noimageindex"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetUseGoogleNoTranslate() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("googlebot.notranslate"), false);
}
void TZvSiteSettingsGeneral::SetUseGoogleNoTranslate(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("googlebot.notranslate"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetDisableRobots() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("disablerobots"), false);
}
void TZvSiteSettingsGeneral::SetDisableRobots(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("disablerobots"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetDisableAIbots() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("disableaibots"), false);
}
void TZvSiteSettingsGeneral::SetDisableAIbots(bool value) {
  // Names match without case: an element "disableaibots" is rewritten, not doubled.
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("disableAIbots"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetUsePreload() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("usepreload"), false);
}
void TZvSiteSettingsGeneral::SetUsePreload(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("usepreload"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetUseDisplaySwap() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("displayswap"), false);
}
void TZvSiteSettingsGeneral::SetUseDisplaySwap(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("displayswap"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsGeneral::GetLazyLoad() const {
  // An export reports 0 whatever is stored; outside of it a missing element gives 1.
  if (PdfExportActive) return 0;
  return Site().ReadIntSetting(kSiteGeneral, QStringLiteral("lazyload"), 1);
}
void TZvSiteSettingsGeneral::SetLazyLoad(int value) {
  Site().StoreIntSetting(kSiteGeneral, QStringLiteral("lazyload"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetFullWebP() const {
  // Three conditions must hold together: WebP in use, the stored switch, and IsWebPActivated. As
  // GetUseWebP is false during a PDF export, the result is false there too, although the element
  // may still say true.
  return Site().GetUseWebP() && Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("fullwebp"), false) &&
         IsWebPActivated();
}
void TZvSiteSettingsGeneral::SetFullWebP(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("fullwebp"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetUseProgressiveJPEG() const {
  if (PdfExportActive) return false;
  // Full WebP takes precedence over progressive JPEG. The stored JPEG switch is left alone, so it
  // takes effect again once full WebP is off.
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("jpeg.progressive"), false) && !GetFullWebP();
}
void TZvSiteSettingsGeneral::SetUseProgressiveJPEG(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("jpeg.progressive"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsGeneral::GetJPEGQuality() const {
  return Site().ReadIntSetting(kSiteGeneral, QStringLiteral("jpeg.quality"), 90);
}
void TZvSiteSettingsGeneral::SetJPEGQuality(int value) {
  Site().StoreIntSetting(kSiteGeneral, QStringLiteral("jpeg.quality"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsGeneral::GetBrowserNavbarColor() const {
  const TXMLTag* area = Site().SettingsArea(kSite);
  // A missing area gives the same marker as a missing element, so callers have one value to test
  // for "no colour".
  return area ? area->ReadColor(QStringLiteral("browser_navbarcolor"), kNoColorMarker) : kNoColorMarker;
}
void TZvSiteSettingsGeneral::SetBrowserNavbarColor(int value) {
  // While nothing is stored the getter returns the marker, so setting the marker then neither
  // creates an element nor marks the site as modified.
  if (value == GetBrowserNavbarColor()) return;
  if (TXMLTag* area = Site().SettingsArea(kSite)) area->WriteColor(QStringLiteral("browser_navbarcolor"), value);
  Site().SetModified(true);
}

QString TZvSiteSettingsGeneral::GetSafariNavbarColor() const {
  return Site().ReadStrSetting(kSite, QStringLiteral("browser_safari_navbarcolor"), QString());
}
void TZvSiteSettingsGeneral::SetSafariNavbarColor(const QString& value) {
  // The getter runs while the arguments are built, before anything is stored, so the helper
  // receives the old value to compare with.
  Site().StoreStrSetting(kSite, QStringLiteral("browser_safari_navbarcolor"), value,
                         TZvSetterKind::MarksIfChanged, GetSafariNavbarColor());
}

bool TZvSiteSettingsGeneral::GetNoPhoneDetection() const {
  return Site().ReadBoolSetting(kSite, QStringLiteral("nophonedetection"), false);
}
void TZvSiteSettingsGeneral::SetNoPhoneDetection(bool value) {
  Site().StoreBoolSetting(kSite, QStringLiteral("nophonedetection"), value,
                          TZvSetterKind::MarksIfChanged, GetNoPhoneDetection());
}

bool TZvSiteSettingsGeneral::GetUsePhpSessionStart() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("use_php_startsession"), false);
}
void TZvSiteSettingsGeneral::SetUsePhpSessionStart(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("use_php_startsession"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetPlaySoundAfterPublish() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("beepafterpublish"), false);
}
void TZvSiteSettingsGeneral::SetPlaySoundAfterPublish(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("beepafterpublish"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetEncryptEmails() const {
  // Unlike the other switches near it, this one is on for a site that has never stored it.
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("encryptemail"), true);
}
void TZvSiteSettingsGeneral::SetEncryptEmails(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("encryptemail"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsGeneral::GetItemNavStep() const {
  bool ok = false;
  const int v = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("itemnavstep"), QStringLiteral("10")).toInt(&ok);
  // A hand-edited text that is no number takes the default step rather than failing
  // every page that shows item navigation.
  return ok ? v : 10;
}
void TZvSiteSettingsGeneral::SetItemNavStep(int value) {
  // Zero and negative steps are replaced by the default: -3 is stored as "10", 25 as "25".
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("itemnavstep"),
                         value > 0 ? QString::number(value) : QStringLiteral("10"), TZvSetterKind::NoMark);
}

QString TZvSiteSettingsGeneral::GetBookingStyle() const {
  // The CDATA marks are part of the stored text and are cut off here. For "<![CDATA[a{}]]>" the
  // opening mark has 9 characters, so from is 9, end is 12, and the 3 characters "a{}" are
  // returned. A text lacking either mark counts as having no style.
  const QString stored = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("booking.style"), QString());
  const qsizetype start = stored.indexOf(kCDataOpen);
  if (start < 0) return {};
  const qsizetype from = start + kCDataOpen.size();
  const qsizetype end = stored.indexOf(kCDataClose, from);
  if (end < 0) return {};
  return stored.mid(from, end - from);
}
void TZvSiteSettingsGeneral::SetBookingStyle(const QString& value) {
  // Nothing stored and an empty style both read as empty, so setting an empty value on a new site
  // writes no empty CDATA section.
  if (value == GetBookingStyle()) return;
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("booking.style"), kCDataOpen + value + kCDataClose,
                         TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetThumbOnlyCatalogs() const {
  return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("thumbonlycatalogs"), false);
}
void TZvSiteSettingsGeneral::SetThumbOnlyCatalogs(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("thumbonlycatalogs"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsGeneral::GetUseShipments() const {
  // The switch alone is not enough: at least one shipment must also carry used="yes", in exactly
  // this spelling. The getter can therefore still return false right after SetUseShipments(true).
  if (!Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("shipments_used"), false)) return false;
  const TXMLTag* shipments = Site().SettingsArea(kSiteShopcart + QStringLiteral(".shipments"));
  if (!shipments) return false;
  for (const TXMLTag* s : shipments->FindTags(QStringLiteral("shipment")))
    if (s->GetAttr(QStringLiteral("used")) == QLatin1String("yes")) return true;
  return false;
}
void TZvSiteSettingsGeneral::SetUseShipments(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("shipments_used"), value, TZvSetterKind::Cart);
}

bool TZvSiteSettingsGeneral::GetShopcartPayModeEnabled() const {
  // Payment modes count as enabled until the site stores otherwise.
  return Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("paymode_enabled"), true);
}
void TZvSiteSettingsGeneral::SetShopcartPayModeEnabled(bool value) {
  Site().StoreBoolSetting(kSiteShopcart, QStringLiteral("paymode_enabled"), value, TZvSetterKind::Cart);
}

// --- icons -----------------------------------------------------------------------------

namespace {

// Gives the path of the icon whose identifier is stored under the key, relative or full as bRel
// says. The result is empty when no icon is stored or the site has no media library.
QString IconPath(const TZvSite& site, const QString& key, bool bRel) {
  const QString uid = site.ReadStrSetting(kSite, key, QString());
  if (uid.isEmpty() || !site.MediaLib()) return {};
  return bRel ? site.MediaLib()->GetMediaRelPath(uid, 1600, false)
              : site.MediaLib()->GetMediaFullPath(uid, 1600, false, false);
}

// Sets or removes an icon. The file is imported into the media library and only the identifier it
// returns is written. An empty name, a name that is not an existing file, or a site without a
// media library leads to the removal branch, so passing an empty name is the way to clear an icon.
void SetIcon(TZvSite& site, const QString& key, const QString& fileName, int maxExtent) {
  TXMLTag* root = site.SettingsArea(kSite);
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile() && site.MediaLib()) {
    // A failing import leaves the element as it was.
    const QString uid = site.MediaLib()->AddMedia(fileName, QString(), QString(), QString(), QString(), maxExtent);
    if (root) root->WriteString(key, uid);
  } else if (root) {
    root->DeleteTag(key);
  }
  site.SetModified(true);
}

} // namespace

QString TZvSiteSettingsGeneral::GetFaviconPath(bool bRel) const {
  return IconPath(Site(), QStringLiteral("favicon_muid"), bRel);
}
void TZvSiteSettingsGeneral::SetFavicon(const QString& iconFilename) {
  // The last argument limits the size at import: 32 for this icon, 144 for the larger one set by
  // SetFaviconEx.
  SetIcon(Site(), QStringLiteral("favicon_muid"), iconFilename, 32);
}
QString TZvSiteSettingsGeneral::GetFaviconExPath(bool bRel) const {
  return IconPath(Site(), QStringLiteral("faviconex_muid"), bRel);
}
void TZvSiteSettingsGeneral::SetFaviconEx(const QString& iconFilename) {
  SetIcon(Site(), QStringLiteral("faviconex_muid"), iconFilename, 144);
}

// Each block is written only when its own setting is present, so a site without icons, colours or
// the phone switch gets an empty string. The two icons are independent: either can be there
// without the other.
QString TZvSiteSettingsGeneral::GetFaviconsHtml() const {
  const TZvSite& site = Site();
  QString html;
  const QString icon = site.ReadStrSetting(kSite, QStringLiteral("favicon_muid"), QString());
  if (!icon.isEmpty()) {
    const QString mime = site.MediaLib() ? site.MediaLib()->GetMediaMimeType(icon) : QString();
    html += OpenTag(QStringLiteral("link"), {{"href", GetFaviconPath(true)},
                                             {"rel", QStringLiteral("shortcut icon")},
                                             {"type", mime}});
  }
  if (!site.ReadStrSetting(kSite, QStringLiteral("faviconex_muid"), QString()).isEmpty()) {
    // One relative path serves both the touch icon link and the tile image, so the two tags refer
    // to the same picture.
    const QString p = GetFaviconExPath(true);
    html += OpenTag(QStringLiteral("link"), {{"href", p}, {"rel", QStringLiteral("apple-touch-icon")}});
    html += Meta(QStringLiteral("msapplication-TileColor"), QStringLiteral("#5835b8"));
    html += Meta(QStringLiteral("msapplication-TileImage"), p);
  }
  const QString c = ColorToHex(GetBrowserNavbarColor(), true, false);
  // This text is kNoColorMarker after conversion. The two must be changed together, or pages
  // without a chosen colour would get theme tags for the marker.
  if (c != QLatin1String("#000001")) {
    html += Meta(QStringLiteral("theme-color"), c);
    html += Meta(QStringLiteral("msapplication-navbutton-color"), c);
  }
  const QString safari = GetSafariNavbarColor();
  if (!safari.isEmpty()) {
    html += Meta(QStringLiteral("mobile-web-app-capable"), QStringLiteral("yes"));
    html += Meta(QStringLiteral("apple-mobile-web-app-status-bar-style"), safari);
  }
  if (GetNoPhoneDetection()) html += Meta(QStringLiteral("format-detection"), QStringLiteral("telephone=no"));
  return html;
}

QString TZvSiteSettingsGeneral::GetGooglebotMeta() const {
  // Pages built for the design view carry no robots tag, whatever the switches say.
  if (Site().FGP_Design) return {};
  QString content;
  if (GetUseGoogleNoImageIndex()) content = QStringLiteral("noimageindex");
  if (GetUseGoogleNoTranslate()) {
    // The separator is needed only after a first entry: both switches give "noimageindex,
    // notranslate", the second alone gives "notranslate", and with neither no tag is written.
    if (!content.isEmpty()) content += QStringLiteral(", ");
    content += QStringLiteral("notranslate");
  }
  return content.isEmpty() ? QString() : Meta(QStringLiteral("googlebot"), content);
}

// Applies the same conditions as GetUseShipments but collects the widgets. A used shipment with no
// widget counts there and adds nothing here, so an empty result does not mean that shipments are
// off. Widgets keep the order of the shipments, and equal ones are repeated.
QString TZvSiteSettingsGeneral::GetShipmentWidgets() const {
  if (!Site().ReadBoolSetting(kSiteShopcart, QStringLiteral("shipments_used"), false)) return {};
  const TXMLTag* shipments = Site().SettingsArea(kSiteShopcart + QStringLiteral(".shipments"));
  if (!shipments) return {};
  QStringList widgets;
  for (const TXMLTag* s : shipments->FindTags(QStringLiteral("shipment"))) {
    if (s->GetAttr(QStringLiteral("used")) != QLatin1String("yes")) continue;
    const QString w = s->ReadString(QStringLiteral("widget"));
    if (!w.isEmpty()) widgets << w;
  }
  return widgets.join(u',');
}

void TZvSiteSettingsGeneral::GetMenuGroupList(QStringList& list) const {
  // Cleared before the topic list is tested, so the caller never keeps entries of an earlier call.
  list.clear();
  const TZvSite& site = Site();
  if (!site.TopicList()) return;
  for (const TZvTopic* topic : *site.TopicList()) {
    const QString name = topic->GetTopicGroupName().trimmed();
    // Names are compared without case and the first spelling wins: "News", " news " and "Shop"
    // give "News" and "Shop", in topic order.
    if (!name.isEmpty() && !list.contains(name, Qt::CaseInsensitive)) list << name;
  }
}

bool TZvSiteSettingsGeneral::IsGitEnabled() const {
  // The name is appended directly, so DirRoot has to end with a separator. Only a directory
  // counts; a .git file, as Git writes for linked worktrees, gives false.
  return QFileInfo(Site().DirRoot() + QStringLiteral(".git")).isDir();
}

// Offers an address to the PayPal payments of the shop without replacing one already entered. It
// goes from each payment named "PayPal" to its fields and there to the field "merchant_1"; a
// payment that lacks one of these is passed over and the search goes on with the next.
void TZvSiteSettingsGeneral::SetPayPalDefaultEmail(const QString& email) {
  const TXMLParser* doc = Site().XMLData();
  if (!doc) return;
  const TXMLTag* payments = doc->FindTag(QStringLiteral("site.shopcart.payments"));
  if (!payments) return;
  // The document is reached through a const pointer, but the tags found here are writable, so the
  // write at the end changes the site document itself.
  for (TXMLTag* payment : payments->FindTags(QStringLiteral("payment"))) {
    if (payment->ReadString(QStringLiteral("name")) != QLatin1String("PayPal")) continue;
    TXMLTag* fields = payment->FindTag(QStringLiteral("fields"));
    if (!fields) continue;
    TXMLTag* merchant = nullptr;
    for (TXMLTag* f : fields->FindTags(QStringLiteral("field")))
      if (f->GetAttr(QStringLiteral("name")) == QLatin1String("merchant_1")) {
        merchant = f;
        // The first field of that name decides; a later one with the same name is not looked at.
        break;
      }
    // Only the exact value "no" excludes the field; with other values it can be filled.
    if (!merchant || merchant->GetAttr(QStringLiteral("used")) == QLatin1String("no")) continue;
    if (merchant->ReadString(QStringLiteral("value")).isEmpty())
      merchant->WriteString(QStringLiteral("value"), email);
  }
}
