/*
 * Reads and writes page-behaviour and anti-spam settings as entries of the site's general settings
 * area, and derives two results from them: a PHP version check and the markup of the scroll-down
 * button. The class holds no data of its own; its accessors cast themselves to the TZvSite they
 * belong to and use that site's setting functions, with the getters supplying the default for a
 * missing entry. Secret keys pass through ReadSecretSetting and WriteSecretSetting, which decipher
 * and encipher with a number given by the caller. The toolbar builder and TopicEditingActive are
 * process-wide and, in this code, affect only the button markup.
 */
#include "uzvSiteSettingsPage.h"
#include "uzvSiteSettingsBase.h"

#include <optional>

#include "sDVCypher.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvSite.h"

// Starts as true, so design sites get their editing ids even if nothing ever sets this flag.
bool TopicEditingActive = true;

namespace {

// Being a local static, the holder is created on first use, so a builder can be registered even
// during the start-up initialisation of another source file. Until then it is an empty function,
// which must be tested before a call.
TZvDesignToolbarBuilder& ToolbarBuilder() {
  static TZvDesignToolbarBuilder builder;
  return builder;
}

// Works on a copy and drops quotes at any position: a"b"c becomes abc.
QString WithoutDoubleQuotes(const QString& value) {
  QString s = value;
  s.remove(u'"');
  return s;
}

// Keeps a failed conversion apart from a real zero: "0" gives 0, while "", "x" or a number too
// large for int gives nullopt.
std::optional<int> ToInt(const QString& text) {
  bool ok = false;
  const int v = text.toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

// Replaces the earlier builder. Passing an empty function unregisters it, and
// HasDesignToolbarBuilder then answers false.
void SetDesignToolbarBuilder(TZvDesignToolbarBuilder builder) { ToolbarBuilder() = std::move(builder); }
bool HasDesignToolbarBuilder() { return bool(ToolbarBuilder()); }

// A leading 'x' marks enciphered text, and the rest is deciphered with the decimal text of
// cypherKey. The size test lets a lone "x" through as a plain value, since nothing would be left
// to decipher. Use the same cypherKey as for writing the setting.
QString ReadSecretSetting(const TZvSite& site, const QString& area, const QString& key, quint16 cypherKey) {
  const QString stored = site.ReadStrSetting(area, key, QString());
  if (stored.size() > 1 && stored.startsWith(u'x')) {
    // Field text; anything that does not decipher was stored in the clear.
    const QString plain = DecryptTextDES(stored.mid(1), QString::number(cypherKey), false, true);
    // An empty result counts as "not enciphered". No real value is lost by this, because the
    // writer stores an empty secret without enciphering it.
    if (!plain.isEmpty()) return plain;
  }
  return stored;
}

// Counterpart of ReadSecretSetting, which recognises the encoded text by its leading 'x'. The
// empty case bypasses the encoding so that clearing a key leaves a truly empty entry.
void WriteSecretSetting(TZvSite& site, const QString& area, const QString& key, const QString& value,
                        quint16 cypherKey) {
  site.StoreStrSetting(area, key, value.isEmpty() ? QString() : EncodeFieldText(value, cypherKey),
                       TZvSetterKind::Marks);
}

// The downcast is valid only because this class is a base of TZvSite and the object is a whole
// site; a TZvSiteSettingsPage created on its own would make every accessor undefined. It also
// needs the full definition of TZvSite, hence the include of uzvSite.h.
TZvSite& TZvSiteSettingsPage::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsPage::Site() const { return static_cast<const TZvSite&>(*this); }

bool TZvSiteSettingsPage::GetOpenExternalLinksInNewTab() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("external_links_in_new_tabs"), true);
}
// The current value comes from the getter, default included, so with nothing stored the value
// compared against is true.
void TZvSiteSettingsPage::SetOpenExternalLinksInNewTab(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("external_links_in_new_tabs"), value,
                          TZvSetterKind::MarksIfChanged, GetOpenExternalLinksInNewTab());
}

bool TZvSiteSettingsPage::GetUseGoTopButton() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("gotopbutton.show"), true);
}
void TZvSiteSettingsPage::SetUseGoTopButton(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("gotopbutton.show"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsPage::GetGoTopButtonRadius() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.radius"), QString());
}
void TZvSiteSettingsPage::SetGoTopButtonRadius(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.radius"), value, TZvSetterKind::Marks);
}

int TZvSiteSettingsPage::GetGoTopButtonStartPos() const {
  return Site().ReadIntSetting(kSiteGeneral, QStringLiteral("gotopbutton.startpos"), 220);
}
void TZvSiteSettingsPage::SetGoTopButtonStartPos(int value) {
  Site().StoreIntSetting(kSiteGeneral, QStringLiteral("gotopbutton.startpos"), value, TZvSetterKind::Marks);
}

// The default contains "-up", which GetGoDownButtonHtml relies on to derive the matching down
// arrow.
QString TZvSiteSettingsPage::GetGoTopButtonIcon() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.icon"), QStringLiteral("arrow-circle-up"));
}
void TZvSiteSettingsPage::SetGoTopButtonIcon(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.icon"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsPage::GetGoTopButtonColor() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.color"), QStringLiteral("#000000"));
}
void TZvSiteSettingsPage::SetGoTopButtonColor(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.color"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsPage::GetGoTopButtonBkgColor() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.bkgcolor"), QStringLiteral("#a5a5a5"));
}
void TZvSiteSettingsPage::SetGoTopButtonBkgColor(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.bkgcolor"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsPage::GetGoDownButtonAnim() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.down_anim"), QString());
}
void TZvSiteSettingsPage::SetGoDownButtonAnim(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.down_anim"), value, TZvSetterKind::Marks);
}

// The default of -1 means an endless animation.
int TZvSiteSettingsPage::GetGoDownButtonAnimCount() const {
  return Site().ReadIntSetting(kSiteGeneral, QStringLiteral("gotopbutton.down_anim_count"), -1);
}
void TZvSiteSettingsPage::SetGoDownButtonAnimCount(int value) {
  Site().StoreIntSetting(kSiteGeneral, QStringLiteral("gotopbutton.down_anim_count"), value, TZvSetterKind::Marks);
}

// The value is used as a CSS class next to the icon class; GetGoDownButtonHtml adds the separating
// blank itself, so none belongs in the setting.
QString TZvSiteSettingsPage::GetGoTopButtonSize() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.size"), QStringLiteral("fa-2x"));
}
void TZvSiteSettingsPage::SetGoTopButtonSize(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("gotopbutton.size"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsPage::GetBkgImgHomepageOnly_TopicContent() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("bkimg_homepage_only"), false);
}
void TZvSiteSettingsPage::SetBkgImgHomepageOnly_TopicContent(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("bkimg_homepage_only"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsPage::GetBkgImgHomepageOnly_Page() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("bkimg_page_homepage_only"), false);
}
void TZvSiteSettingsPage::SetBkgImgHomepageOnly_Page(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("bkimg_page_homepage_only"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsPage::GetShowParagLinkBtn() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("showparaglinkbtn.used"), false);
}
void TZvSiteSettingsPage::SetShowParagLinkBtn(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("showparaglinkbtn.used"), value, TZvSetterKind::MarksIfChanged,
                          GetShowParagLinkBtn());
}

QString TZvSiteSettingsPage::GetParagLinkButtonAction() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("showparaglinkbtn.action"), QStringLiteral("open"));
}
void TZvSiteSettingsPage::SetParagLinkButtonAction(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("showparaglinkbtn.action"), value, TZvSetterKind::MarksIfChanged,
                         GetParagLinkButtonAction());
}

// The export flag wins over the stored setting without changing it, so the site's own choice is
// back as soon as the export ends. Code that needs the stored value must not ask during an export.
bool TZvSiteSettingsPage::GetDisableRightClick() const {
  if (PdfExportActive) return false;
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("disablerightclick"), false);
}
void TZvSiteSettingsPage::SetDisableRightClick(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("disablerightclick"), value, TZvSetterKind::Marks);
}

// The "?" default is tested by isPHPVersionAtLeast, so the two must stay in step.
QString TZvSiteSettingsPage::GetPHPVersion() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("phpversion"), QStringLiteral("?"));
}
void TZvSiteSettingsPage::SetPHPVersion(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("phpversion"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsPage::GetEnableCaptcha() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("enablecaptcha"), false);
}
void TZvSiteSettingsPage::SetEnableCaptcha(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("enablecaptcha"), value, TZvSetterKind::Marks);
}

bool TZvSiteSettingsPage::GetUseReCaptcha() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("recaptcha.used"), false);
}
void TZvSiteSettingsPage::SetUseReCaptcha(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("recaptcha.used"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsPage::GetReCaptchaPubKey() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("recaptcha.pubkey"), QString());
}
// The public key is stored as readable text, unlike its private counterpart; only the quotes are
// removed first.
void TZvSiteSettingsPage::SetReCaptchaPubKey(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("recaptcha.pubkey"), WithoutDoubleQuotes(value),
                         TZvSetterKind::Marks);
}

QString TZvSiteSettingsPage::GetReCaptchaPrivKey() const {
  return ReadSecretSetting(Site(), kSiteGeneral, QStringLiteral("recaptcha.privkey"),
                           CypherSettings().ReCaptchaSecretKey);
}
// Quotes have to go before enciphering, as they could not be found in the enciphered text. A value
// made only of quotes becomes empty and therefore clears the key.
void TZvSiteSettingsPage::SetReCaptchaPrivKey(const QString& value) {
  WriteSecretSetting(Site(), kSiteGeneral, QStringLiteral("recaptcha.privkey"), WithoutDoubleQuotes(value),
                     CypherSettings().ReCaptchaSecretKey);
}

bool TZvSiteSettingsPage::GetUseTurnstile() const {
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("turnstile.used"), false);
}
void TZvSiteSettingsPage::SetUseTurnstile(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("turnstile.used"), value, TZvSetterKind::Marks);
}

QString TZvSiteSettingsPage::GetTurnstilePubKey() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("turnstile.pubkey"), QString());
}
void TZvSiteSettingsPage::SetTurnstilePubKey(const QString& value) {
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("turnstile.pubkey"), WithoutDoubleQuotes(value),
                         TZvSetterKind::Marks);
}

// Uses a cypher number separate from the reCAPTCHA one; getter and setter must name the same
// member of CypherSettings.
QString TZvSiteSettingsPage::GetTurnstilePrivKey() const {
  return ReadSecretSetting(Site(), kSiteGeneral, QStringLiteral("turnstile.privkey"),
                           CypherSettings().TurnstileSecretKey);
}
void TZvSiteSettingsPage::SetTurnstilePrivKey(const QString& value) {
  WriteSecretSetting(Site(), kSiteGeneral, QStringLiteral("turnstile.privkey"), WithoutDoubleQuotes(value),
                     CypherSettings().TurnstileSecretKey);
}

// Compares major and minor numbers, not text. A site at "8.2" passes the minimum "8.1" since the
// majors match and 2 >= 1; a site at "7.4" fails "8" because 7 < 8.
bool TZvSiteSettingsPage::isPHPVersionAtLeast(const QString& sMinVersion) const {
  const QString version = GetPHPVersion();
  if (version.isEmpty() || version == QLatin1String("?")) return false;
  const qsizetype dot = version.indexOf(u'.');
  // Refuses both a missing dot (-1) and a leading one (0). The site's own version therefore needs
  // a minor part: "8" alone is not accepted here, though it is valid as sMinVersion.
  if (dot <= 0) return false;
  // Parts that are no numbers cannot confirm a minimum: the answer is then false.
  const auto siteMajor = ToInt(TextBeforeChar(u'.', version));
  const auto siteMinor = ToInt(TextAfterChar(u'.', version).left(1));
  std::optional<int> minMajor, minMinor;
  if (sMinVersion.contains(u'.')) {
    minMajor = ToInt(TextBeforeChar(u'.', sMinVersion));
    minMinor = ToInt(TextAfterChar(u'.', sMinVersion).left(1));
  } else {
    // A bare major means minor 0, so "8" is met by every readable 8.x version.
    minMajor = ToInt(sMinVersion);
    minMinor = 0;
  }
  if (!siteMajor || !siteMinor || !minMajor || !minMinor) return false;
  // Different majors decide alone; otherwise 8.0 would fail a minimum of 7.4 because of its
  // smaller minor.
  if (*siteMajor != *minMajor) return *siteMajor > *minMajor;
  return *siteMinor >= *minMinor;
}

// The generated click script looks for the element whose id is uid, prefers uid plus "_container"
// when that exists, and scrolls to its top. The page must therefore load jQuery and contain one of
// the two. The uid is escaped for the script first and for HTML second, because the browser undoes
// the HTML layer before it runs the script. The setting gotopbutton.show is not tested here, so
// that decision is left to the caller.
QString TZvSiteSettingsPage::GetGoDownButtonHtml(const QString& uid) const {
  const TZvSite& site = Site();
  QString size = GetGoTopButtonSize();
  if (!size.isEmpty()) size.prepend(u' ');
  // Both conditions are needed: a published page, or a design page outside topic editing, gets
  // neither the id nor the toolbar.
  const bool live = site.FGP_Design && TopicEditingActive;
  QString idText, toolbar;
  if (live) {
    idText = QStringLiteral("id=\"tobottom-btn\" ");
    // Calling an empty std::function throws, hence the test. The returned text is inserted
    // unescaped, so the builder must deliver finished markup.
    if (ToolbarBuilder()) toolbar = ToolbarBuilder()(site, QStringLiteral("tobotbtn"), QString(), nullptr);
  }
  QString icon = GetGoTopButtonIcon();
  // Turns the first "-up" into "-down", wherever it stands: "arrow-circle-up" becomes
  // "arrow-circle-down" and "cloud-upload" becomes "cloud-download". A name without it is used
  // unchanged, so both buttons then show the same icon.
  const qsizetype up = icon.indexOf(QLatin1String("-up"));
  if (up >= 0) icon.replace(up, 3, QStringLiteral("-down"));
  // The uid goes into a script string inside an attribute; icon and size into a class list.
  return QStringLiteral("<div ") + idText + QStringLiteral("class=\"toBottom\" onclick=\"") +
         QStringLiteral("javascript:") + QStringLiteral("var idbmk='#") +
         HtmlEscape(EscapeJSString(uid, QStringLiteral("\\n"))) + QStringLiteral("';") +
         QStringLiteral("if($(idbmk+'_container').length)idbmk+='_container';") +
         QStringLiteral("$('html,body').animate({scrollTop:($(idbmk).offset()).top},'slow');") +
         QStringLiteral("\">") + toolbar + QStringLiteral("<i class=\"fa fa-") + HtmlEscape(icon) +
         HtmlEscape(size) + QStringLiteral("\"></i>") + QStringLiteral("</div>");
}
