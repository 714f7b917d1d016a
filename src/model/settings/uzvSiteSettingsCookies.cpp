/*
 * Reads and stores the settings of the cookie banner, its side tab, the cookie box and the
 * services listed in it, as keys of the site.general area. Nothing is cached: a getter reads the
 * site document each time, and a setter passes the value to the Store helpers of the settings
 * base, which do the marking. Most accessor pairs come from the macros below; those written out
 * have a computed default, a condition or a unit to strip. Texts may be kept per language, and
 * many take their default from a gdpr text file in the locale folder.
 */
#include "uzvSiteSettingsCookies.h"
#include "uzvSiteSettingsBase.h"

#include <QtCore/QFileInfo>

#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsMemo.h"

namespace {

const QString kCookieBox = QStringLiteral("CookieBox");
// Writes and marks the site modified even when the value is the same as before.
constexpr TZvSetterKind kMarks = TZvSetterKind::Marks;
// Compares with the getter's answer, defaults included. Setting the expiry to "180" on a site
// without that key writes nothing, so the key stays absent and the default goes on applying.
constexpr TZvSetterKind kMarksIfChanged = TZvSetterKind::MarksIfChanged;

// The topic of the site's topic list with exactly this uid.
TZvTopic* TopicOfUID(const TZvSite& site, const QString& uid) {
  TZvTopic* known = nullptr;
  // A true result is final, even when known is still null: the memo has then answered that there
  // is no such topic. The list is walked only when the memo gives no answer.
  if (TZvTopicsMemo::TopicOfUid(&site, uid, known)) return known;
  if (!site.TopicList()) return nullptr;
  // The comparison is exact, case included, and the first match wins.
  for (TZvTopic* topic : *site.TopicList())
    if (topic->GetTopicUID() == uid) return topic;
  return nullptr;
}

// The site's default link colour (the theme's paragraph link colour once a theme tells it).
QString DefaultLinkColorOf(const TZvSite&) { return QStringLiteral("#0088cc"); }

} // namespace

// Each use defines one getter and setter pair. Key must be a string literal, as QStringLiteral
// takes nothing else. The setter calls the getter whatever the Kind, but its answer matters only
// for kMarksIfChanged.
#define ZV_BOOL(Name, Key, Default, Kind)                                                 \
  bool TZvSiteSettingsCookies::Get##Name() const {                                        \
    return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral(Key), Default);            \
  }                                                                                       \
  void TZvSiteSettingsCookies::Set##Name(bool value) {                                    \
    Site().StoreBoolSetting(kSiteGeneral, QStringLiteral(Key), value, Kind, Get##Name()); \
  }
// As ZV_BOOL for text values, with Default a string literal too. The value is shared by all
// languages; texts that differ per language go through ZV_FILE_TEXT or ZV_LANG_TEXT.
#define ZV_STR(Name, Key, Default, Kind)                                                      \
  QString TZvSiteSettingsCookies::Get##Name() const {                                         \
    return Site().ReadStrSetting(kSiteGeneral, QStringLiteral(Key), QStringLiteral(Default)); \
  }                                                                                           \
  void TZvSiteSettingsCookies::Set##Name(const QString& value) {                              \
    Site().StoreStrSetting(kSiteGeneral, QStringLiteral(Key), value, Kind, Get##Name());      \
  }
// A per-language text defaulting to an entry of the language's text file.
#define ZV_FILE_TEXT(Name, Key, Section, Entry, Fallback)                                   \
  QString TZvSiteSettingsCookies::Get##Name() const {                                       \
    return ReadFileText(QStringLiteral(Key), QStringLiteral(Section), QStringLiteral(Entry), \
                        QStringLiteral(Fallback));                                          \
  }                                                                                         \
  void TZvSiteSettingsCookies::Set##Name(const QString& value) {                            \
    StoreLangText(QStringLiteral(Key), value, Get##Name());                                 \
  }
// A per-language value with a fixed default.
#define ZV_LANG_TEXT(Name, Key, Default)                                                    \
  QString TZvSiteSettingsCookies::Get##Name() const {                                       \
    return ReadLangText(QStringLiteral(Key), QStringLiteral(Default));                      \
  }                                                                                         \
  void TZvSiteSettingsCookies::Set##Name(const QString& value) {                            \
    StoreLangText(QStringLiteral(Key), value, Get##Name());                                 \
  }

// Valid only because the object is part of a TZvSite. The cast gives access to the Read and Store
// helpers, which this class reaches through the site.
TZvSite& TZvSiteSettingsCookies::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteSettingsCookies::Site() const { return static_cast<const TZvSite&>(*this); }

// --- text files ---

std::unique_ptr<TDVIniFile> TZvSiteSettingsCookies::GetGDPRTextIni(const QString& lang) const {
  // An empty lang stands for the site's own current language code; ReadFileText relies on this.
  const QString code = lang.isEmpty() ? Site().FML_LangISO639 : lang;
  const QString base = LocaleDir() + QStringLiteral("gdpr-") + code;
  // For "fr" the order is gdpr-fr.custom.txt, gdpr-fr.txt, gdpr-en.txt. The first file found is
  // used whole: an entry missing from the custom file is not looked up in the standard one.
  QString path = base + QStringLiteral(".custom.txt");
  if (!QFileInfo::exists(path)) {
    path = base + QStringLiteral(".txt");
    // The English file is the last resort and is not checked for existence, so the caller gets an
    // ini object in every case and can use it without a null test.
    if (!QFileInfo::exists(path)) path = LocaleDir() + QStringLiteral("gdpr-en.txt");
  }
  return std::make_unique<TDVIniFile>(path);
}

QString TZvSiteSettingsCookies::GetGDPRDefautText(const QString& entry, const QString& lang) const {
  const QString code = lang.isEmpty() ? Site().FML_LangISO639 : lang;
  // The custom file is left out on purpose of the lookup: the answer is the standard text even
  // where GetGDPRTextIni would read a customised one.
  QString path = LocaleDir() + QStringLiteral("gdpr-") + code + QStringLiteral(".txt");
  if (!QFileInfo::exists(path)) path = LocaleDir() + QStringLiteral("gdpr-en.txt");
  // With neither the language's file nor the English one, the answer is an empty text, the same as
  // for an entry missing from the CookieBox section.
  if (!QFileInfo::exists(path)) return QString();
  return TDVIniFile(path).ReadString(kCookieBox, entry, QString());
}

QString TZvSiteSettingsCookies::ReadFileText(const QString& key, const QString& section,
                                             const QString& entry, const QString& fallback) const {
  // The default is worked out before the document is looked at, so each call opens the text file,
  // even when the site has a text of its own. Callers in a loop pay for that each time.
  const QString def = GetGDPRTextIni(QString())->ReadString(section, entry, fallback);
  // A text stored in the site wins over the file's entry, and that one over the fallback. The
  // accept button's label, with no stored text and no ACCEPTBTN entry, is "OK".
  return ReadLangText(key, def);
}

QString TZvSiteSettingsCookies::ReadLangText(const QString& key, const QString& def) const {
  TXMLTag* area = Site().SettingsArea(kSiteGeneral);
  // Only the key with the language extension is read here. ReadLocSetting differs in that it can
  // fall back to the bare key.
  return area ? area->ReadString(key + Site().FML_LangISO639Ext, def) : def;
}

void TZvSiteSettingsCookies::StoreLangText(const QString& key, const QString& value,
                                           const QString& current) {
  // current is the getter's answer, which may come from the text file. Storing that same text
  // writes nothing, so an unedited label goes on following the file and the language.
  Site().StoreLocSetting(kSiteGeneral, key, value, kMarksIfChanged, current);
}

// Stores a size without its "px" unit, for the side tab's width and padding.
void TZvSiteSettingsCookies::StorePixels(const QString& key, const QString& value,
                                         const QString& current) {
  // The text is compared as given, before the unit is removed. "160px" against a current "160"
  // therefore counts as different, is stored as "160" and marks the site modified.
  if (value == current) return;
  QString v = value;
  // Only the first "px" goes, in either case, and the spaces around the rest are trimmed: "200 PX"
  // becomes "200". Other units stay, so "50%" is stored as it is.
  const qsizetype at = v.indexOf(QLatin1String("px"), 0, Qt::CaseInsensitive);
  if (at >= 0) v.remove(at, 2);
  // The comparison has been made above, so the plain marking kind is enough and no current value
  // is passed.
  Site().StoreStrSetting(kSiteGeneral, key, v.trimmed(), kMarks);
}

// --- banner, side tab and switches ---

ZV_BOOL(ComplyToGDPR, "gdpr", true, kMarksIfChanged)
ZV_BOOL(UseCustomCookieConsent, "cookieconsent.custom", false, kMarksIfChanged)
ZV_BOOL(UseExternalFontLibrairies, "cookieconsent.external_lib", false, kMarksIfChanged)
ZV_STR(CookieExpires, "cookieconsent.expires", "180", kMarksIfChanged)
ZV_STR(CookieBannerIcon, "cookieconsent.icon", "fa fa-info-circle fa-2x", kMarksIfChanged)
ZV_STR(CookieBannerBkgColor, "cookieconsent.bkgcolor", "hsla(0,0%,0%,0.8)", kMarksIfChanged)
ZV_STR(CookieBannerTxtColor, "cookieconsent.txtcolor", "#FFFFFF", kMarksIfChanged)
ZV_STR(CookieBannerLinkColor, "cookieconsent.linkcolor", "#FFFFFF", kMarksIfChanged)
ZV_STR(CookieConsentFontSize, "cookieconsent.fontsize", "100%", kMarks)
ZV_BOOL(UseCookieConsentMoreBtn, "cookieconsent.usemorebtn", false, kMarks)
ZV_BOOL(CompactCookieBtn, "cookieconsent.btn_compact", true, kMarksIfChanged)
ZV_BOOL(CookieSidebarRight, "cookieconsent.sidebar.right", false, kMarksIfChanged)
ZV_STR(CookieSidebarPos, "cookieconsent.sidebar.pos", "mid", kMarksIfChanged)
ZV_STR(CookieSidebarBkgColor, "cookieconsent.sidebar.bkgcolor", "hsla(0,0%,0%,0.8)", kMarksIfChanged)
ZV_STR(CookieSidebarTxtColor, "cookieconsent.sidebar.txtcolor", "#FFFFFF", kMarksIfChanged)
ZV_FILE_TEXT(CustomCookieBtnLbl, "cookieconsent.custom_btn_lbl", "General", "CUSTOMIZEBTN", "")
ZV_FILE_TEXT(AcceptCookieBtnLbl, "cookieconsent.accept_btn_lbl", "General", "ACCEPTBTN", "OK")

bool TZvSiteSettingsCookies::GetShowCookieConsent() const {
  // A page saved as PDF shows no banner, whatever the site's setting. GetUseCookieSideBar calls
  // this getter and so is affected as well.
  if (PdfExportActive) return false;
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.show"), true);
}

void TZvSiteSettingsCookies::SetShowCookieConsent(bool value) {
  // Nothing is compared here, so the false that the getter gives during a PDF export cannot cause
  // a write to be skipped.
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.show"), value, kMarks);
}

bool TZvSiteSettingsCookies::GetForceCookieConsent() const {
  // The default is computed: until a value is stored, the answer follows
  // IsClausiaCookieConsentInUse. A stored value, true or false, takes precedence.
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.forced"),
                                Site().IsClausiaCookieConsentInUse());
}

void TZvSiteSettingsCookies::SetForceCookieConsent(bool value) {
  // A value equal to the current answer is not stored, so a site without the key keeps following
  // the computed default.
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.forced"), value, kMarksIfChanged,
                          GetForceCookieConsent());
}

QString TZvSiteSettingsCookies::GetCookieConsentPosition() const {
  // A site with a fixed header effect gets its banner at the bottom, whatever is stored. The
  // stored position is left untouched and applies again once the effect is removed.
  if (!Site().GetFixedHeaderEffect().isEmpty()) return QStringLiteral("bottom");
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("cookieconsent.position"), QStringLiteral("top"));
}

void TZvSiteSettingsCookies::SetCookieConsentPosition(const QString& value) {
  // Written without comparing, because the getter may be answering a forced "bottom". A comparison
  // with that would drop a "bottom" chosen by the user while the effect is on.
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("cookieconsent.position"), value, kMarks);
}

TZvTopic* TZvSiteSettingsCookies::GetCookieConsentMoreTopic() const {
  // The document holds the topic's uid, not a pointer, and it is resolved at each call. The result
  // is null when no topic was chosen or when no topic has that uid any more, so callers must test
  // it.
  const QString uid = Site().ReadStrSetting(kSiteGeneral, QStringLiteral("cookieconsent.uidtopicmore"), QString());
  return uid.isEmpty() ? nullptr : TopicOfUID(Site(), uid);
}

void TZvSiteSettingsCookies::SetCookieConsentMoreTopic(TZvTopic* value) {
  // A null topic is stored as an empty uid, which the getter reads as no topic chosen.
  Site().StoreStrSetting(kSiteGeneral, QStringLiteral("cookieconsent.uidtopicmore"),
                         value ? value->GetTopicUID() : QString(), kMarks);
}

int TZvSiteSettingsCookies::GetDisplaySkipCookies() const {
  return Site().ReadIntSetting(kSiteGeneral, QStringLiteral("cookieconsent.skipcookies"), 0);
}

void TZvSiteSettingsCookies::SetDisplaySkipCookies(int value) {
  // The getter's default is 0, so storing 0 on a site that never had the key changes nothing and
  // leaves the site unmarked.
  Site().StoreIntSetting(kSiteGeneral, QStringLiteral("cookieconsent.skipcookies"), value, kMarksIfChanged,
                         GetDisplaySkipCookies());
}

bool TZvSiteSettingsCookies::GetUseCookieSideBar() const {
  // Two ways open the side tab: IsClausiaCookieConsentInUse, or all three of the site's own
  // switches. With their defaults (true, true, false) the second way is closed, since the custom
  // consent must first be turned on.
  const bool open = Site().IsClausiaCookieConsentInUse() ||
                    (GetComplyToGDPR() && GetShowCookieConsent() && GetUseCustomCookieConsent());
  if (!open) return false;
  // The tab's own switch, on by default, is read only once one of the two ways is open.
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.sidebar.used"), true);
}

void TZvSiteSettingsCookies::SetUseCookieSideBar(bool value) {
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.sidebar.used"), value, kMarksIfChanged,
                          GetUseCookieSideBar());
}

QString TZvSiteSettingsCookies::GetCookieSidebarWidth() const {
  // The default has no unit, like the values StorePixels writes; code that puts the width into a
  // style has to add one.
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("cookieconsent.sidebar.width"), QStringLiteral("160"));
}

void TZvSiteSettingsCookies::SetCookieSidebarWidth(const QString& value) {
  StorePixels(QStringLiteral("cookieconsent.sidebar.width"), value, GetCookieSidebarWidth());
}

QString TZvSiteSettingsCookies::GetCookieSidebarPadding() const {
  return Site().ReadStrSetting(kSiteGeneral, QStringLiteral("cookieconsent.sidebar.padding"), QStringLiteral("20"));
}

void TZvSiteSettingsCookies::SetCookieSidebarPadding(const QString& value) {
  // Takes "20px" as well as "20"; both end up as "20" in the document.
  StorePixels(QStringLiteral("cookieconsent.sidebar.padding"), value, GetCookieSidebarPadding());
}

// --- the cookie box ---

ZV_FILE_TEXT(CookieBoxTitle, "cookieconsent.box.title", "CookieBox", "TITLE", "")
ZV_FILE_TEXT(CookieBoxIntro, "cookieconsent.box.intro", "CookieBox", "INTRO", "")
ZV_FILE_TEXT(CookieBoxEndText, "cookieconsent.box.end_text", "CookieBox", "END-TEXT", "")
ZV_LANG_TEXT(CookieBoxTitleColor, "cookieconsent.box.title_color", "#000001")
ZV_LANG_TEXT(CookieBoxSwitchOnColor, "cookieconsent.box.switch.color_on", "#000001")
ZV_LANG_TEXT(CookieBoxSwitchOffColor, "cookieconsent.box.switch.color_off", "#000001")
ZV_FILE_TEXT(CookieBoxSelectAllBtn, "cookieconsent.box.selectall.text", "CookieBox", "SELECTALL", "")
ZV_FILE_TEXT(CookieBoxUnselectAllBtn, "cookieconsent.box.unselectall.text", "CookieBox", "UNSELECTALL", "")
ZV_FILE_TEXT(CookieBoxAcceptBtn, "cookieconsent.box.accept.text", "CookieBox", "VALIDATE", "")
ZV_LANG_TEXT(CookieBoxSelectAllStyle, "cookieconsent.box.selectall.style", "")
ZV_LANG_TEXT(CookieBoxUnselectAllStyle, "cookieconsent.box.unselectall.style", "")
ZV_LANG_TEXT(CookieBoxAcceptStyle, "cookieconsent.box.accept.style", "btn-primary")
ZV_LANG_TEXT(CookieBoxMaxWidth, "cookieconsent.box.max_width", "620")
ZV_LANG_TEXT(CookieBoxMaxHeight, "cookieconsent.box.max_height", "200")

QString TZvSiteSettingsCookies::GetCookieBoxTitleBkgColor() const {
  // Written out because the default is computed, while ZV_LANG_TEXT accepts only a literal. The
  // value is kept per language, like the box's other colours.
  return ReadLangText(QStringLiteral("cookieconsent.box.title_bkgcolor"), DefaultLinkColorOf(Site()));
}

void TZvSiteSettingsCookies::SetCookieBoxTitleBkgColor(const QString& value) {
  // The current answer may be the default link colour. Storing that same colour writes no key, so
  // the title bar goes on taking its default from DefaultLinkColorOf.
  StoreLangText(QStringLiteral("cookieconsent.box.title_bkgcolor"), value, GetCookieBoxTitleBkgColor());
}

// --- the services of the cookie box ---

ZV_FILE_TEXT(CookieFunctionalTitle, "cookieconsent.fnckie.title", "CookieBox", "FNCKIE-TITLE", "Functional Cookies")
ZV_FILE_TEXT(CookieFunctionalText, "cookieconsent.fnckie.text", "CookieBox", "FNCKIE-TEXT", "")
ZV_BOOL(UseCustomCookieFunctional, "cookieconsent.fnckie.used", true, kMarksIfChanged)
ZV_FILE_TEXT(CookieCoogleAnalyticsTitle, "cookieconsent.ga.title", "CookieBox", "GA-TITLE", "Google Analytics")
ZV_FILE_TEXT(CookieCoogleAnalyticsText, "cookieconsent.ga.text", "CookieBox", "GA-TEXT", "")
ZV_BOOL(UseCustomCookieGoogleAnalytics, "cookieconsent.ga.used", true, kMarksIfChanged)
ZV_BOOL(DisableGoogleAnalytics, "cookieconsent.ga.def", true, kMarksIfChanged)
ZV_FILE_TEXT(CookieFacebookPixelTitle, "cookieconsent.fbp.title", "CookieBox", "FBP-TITLE", "Facebook Pixel")
ZV_FILE_TEXT(CookieFacebookPixelText, "cookieconsent.fbp.text", "CookieBox", "FBP-TEXT", "")
ZV_BOOL(UseCustomCookieFacebookPixel, "cookieconsent.fbpixel.used", false, kMarksIfChanged)
ZV_BOOL(DisableFacebookPixel, "cookieconsent.fbpixel.def", true, kMarksIfChanged)
ZV_FILE_TEXT(CookieFacebookTitle, "cookieconsent.fb.title", "CookieBox", "FB-TITLE", "Facebook")
ZV_FILE_TEXT(CookieFacebookText, "cookieconsent.fb.text", "CookieBox", "FB-TEXT", "")
ZV_BOOL(UseCustomCookieFacebook, "cookieconsent.fb.used", true, kMarksIfChanged)
ZV_BOOL(DisableFacebook, "cookieconsent.fb.def", true, kMarksIfChanged)
ZV_FILE_TEXT(CookieTwitterTitle, "cookieconsent.twitter.title", "CookieBox", "TWITTER-TITLE", "X / Twitter")
ZV_FILE_TEXT(CookieTwitterText, "cookieconsent.twitter.text", "CookieBox", "TWITTER-TEXT", "")
ZV_BOOL(UseCustomCookieTwitter, "cookieconsent.twitter.used", true, kMarksIfChanged)
ZV_BOOL(DisableTwitter, "cookieconsent.twitter.def", true, kMarksIfChanged)
ZV_FILE_TEXT(CookieGoogleAdTitle, "cookieconsent.ads.title", "CookieBox", "ADS-TITLE", "Google Ad")
ZV_FILE_TEXT(CookieGoogleAdText, "cookieconsent.ads.text", "CookieBox", "ADS-TEXT", "")
ZV_BOOL(UseCustomCookieGoogleAd, "cookieconsent.ads.used", false, kMarksIfChanged)
ZV_BOOL(DisableGoogleAd, "cookieconsent.ads.def", true, kMarksIfChanged)
ZV_FILE_TEXT(CookieYouTubeTitle, "cookieconsent.youtube.title", "CookieBox", "YOUTUBE-TITLE", "YouTube")
ZV_FILE_TEXT(CookieYouTubeText, "cookieconsent.youtube.text", "CookieBox", "YOUTUBE-TEXT", "")
ZV_BOOL(UseCustomCookieYouTube, "cookieconsent.youtube.used", false, kMarksIfChanged)
ZV_BOOL(DisableYouTube, "cookieconsent.youtube.def", true, kMarksIfChanged)
ZV_FILE_TEXT(CookieVimeoTitle, "cookieconsent.vimeo.title", "CookieBox", "VIMEO-TITLE", "Vimeo")
ZV_FILE_TEXT(CookieVimeoText, "cookieconsent.vimeo.text", "CookieBox", "VIMEO-TEXT", "")
ZV_BOOL(UseCustomCookieVimeo, "cookieconsent.vimeo.used", false, kMarksIfChanged)
ZV_BOOL(DisableVimeo, "cookieconsent.vimeo.def", true, kMarksIfChanged)
ZV_FILE_TEXT(CookiePInterestTitle, "cookieconsent.pinit.title", "CookieBox", "PINIT-TITLE", "PInterest")
ZV_FILE_TEXT(CookiePInterestText, "cookieconsent.pinit.text", "CookieBox", "PINIT-TEXT", "")
ZV_BOOL(UseCustomCookiePInterest, "cookieconsent.pinit.used", false, kMarksIfChanged)
ZV_BOOL(DisablePInterest, "cookieconsent.pinit.def", true, kMarksIfChanged)
ZV_FILE_TEXT(CookieReCaptchaTitle, "cookieconsent.recaptcha.title", "CookieBox", "RECAPTCHA-TITLE", "ReCaptcha")
ZV_FILE_TEXT(CookieReCaptchaText, "cookieconsent.recaptcha.text", "CookieBox", "RECAPTCHA-TEXT", "")
ZV_BOOL(UseCustomCookieReCaptcha, "cookieconsent.recaptcha.used", false, kMarksIfChanged)

bool TZvSiteSettingsCookies::GetDisableReCaptcha() const {
  // For the other services this kind of key defaults to a fixed true. Here the default is the
  // site's own GetUseReCaptcha, so the answer changes with that setting as long as no value is
  // stored.
  return Site().ReadBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.recaptcha.def"), Site().GetUseReCaptcha());
}

void TZvSiteSettingsCookies::SetDisableReCaptcha(bool value) {
  // A value equal to the current answer is not written and the default goes on following
  // GetUseReCaptcha. Once a differing value has been stored, the key exists and the link to that
  // setting ends, even if the value is later set back.
  Site().StoreBoolSetting(kSiteGeneral, QStringLiteral("cookieconsent.recaptcha.def"), value, kMarksIfChanged,
                          GetDisableReCaptcha());
}

#undef ZV_BOOL
#undef ZV_STR
#undef ZV_FILE_TEXT
#undef ZV_LANG_TEXT
