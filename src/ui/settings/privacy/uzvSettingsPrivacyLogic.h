// What the cookie-consent and advertising pages of the settings frame decide without a
// widget: which consent controls are usable for a given set of choices, the cookie families
// of the consent window, and the texts the pages store (cookie lifetime, button styles, the
// banner icon, the pixel id, the ad lists).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

class TZvSite;

// --- the consent controls ---

inline constexpr int kCookieFamilyCount = 10;

// What the consent page shows when its controls are refreshed.
struct TZvConsentChoices {
  bool ComplyToGDPR = false;   // the site applies the consent rules
  bool ClausiaInHead = false;  // the head code already loads the legal service's banner
  bool Consent = false;        // "Prompt visitor for cookie consent" ticked
  bool CustomCookies = false;  // "Activate customized cookies" ticked
  bool ClausiaBanner = false;  // the legal service's banner rather than the program's own
  bool BannerChecked = true;   // "Display the cookie banner..." (not the forcing overlay)
  bool FixedHeader = false;    // the design has a fixed-header effect
  bool MoreLink = false;       // link to the privacy policy
  bool SideBar = false;        // the own banner's side button
  bool ClausiaSideBar = false; // the legal service's side button
  bool SkipLink = false;       // "Continue without accepting" link
  std::array<bool, kCookieFamilyCount> Families{}; // switches, in CookieFamilies() order
};

// Which consent controls are visible and usable. Each value is what the control shows in the
// end, its containers included.
struct TZvConsentControls {
  bool BannerTypePanel = false;  // banner-kind panel and all it holds
  bool ConsentBox = false;       // the consent check box itself
  bool ClausiaOptions = false;   // visible: the legal service's options
  bool ClausiaSidePos = false;   // its side-button position
  bool OwnBannerTabs = false;    // visible: the customised-cookies box, the "Authorization",
                                 // "Cookies" and "Cookies window" sub-pages
  bool CustomCookiesBox = false; // enabled
  bool SubPages = false;         // the page control as a whole
  bool AuthPage = false;
  bool OverlayRadio = false;
  bool CookiesPage = false;
  bool CookieWindowPage = false;
  bool NecessaryPage = false;
  bool FontPage = false;
  bool CustomButtonPanel = false;
  bool BannerLookPanel = false;
  bool TopPosition = false;
  bool LinkColor = false;
  bool SideBarGroup = false;
  bool SkipList = false;
  bool TechCookiesText = false;
  std::array<bool, kCookieFamilyCount> FamilyRows{}; // default list and text button
};

TZvConsentControls CookieConsentControls(const TZvConsentChoices& c);

// --- the cookie families ---

struct TZvCookieFamily {
  const char* Stem;       // control names: "chk" + Stem, "cbx" + Stem + "Def", "btn" + Stem
  const char* Caption;    // caption of the switch
  const char* DialogCaption;
  const char* TextKey;    // default text in the language's consent text file; empty for none
  bool (TZvSite::*GetUse)() const;
  void (TZvSite::*SetUse)(bool);
  bool (TZvSite::*GetDisable)() const; // null: always allowed
  void (TZvSite::*SetDisable)(bool);
  QString (TZvSite::*GetTitle)() const;
  void (TZvSite::*SetTitle)(const QString&);
  QString (TZvSite::*GetText)() const;
  void (TZvSite::*SetText)(const QString&);
};

// Technical cookies first, then Google Analytics, Facebook Pixel, Facebook, X / Twitter,
// Google AdSense, YouTube, Vimeo, PInterest and ReCaptcha.
const std::array<TZvCookieFamily, kCookieFamilyCount>& CookieFamilies();
// The default-text key the "Default value" button uses for a dialog caption (compared
// exactly); empty for a caption it does not know.
QString CookieDefaultTextKey(const QString& dialogCaption);
// A family text as stored ("{CRLF}" between lines; the site reads them back as line breaks)
// and as edited (one line per line).
QString CookieTextToLines(const QString& stored);
QString CookieTextFromLines(const QString& edited);

// --- stored texts ---

// The lifetime typed in days: stored only as a whole number from 1 to 365.
std::optional<QString> CookieLifetimeToStore(const QString& typed);
// A button-style item is a label, "=" and the button classes: the style stored is the classes
// after the first blank, empty for the plain button.
QString ButtonStyleOfItem(const QString& item);
// The item list of the button styles, in their order.
const QStringList& ButtonStyleItems();
// The item that shows a stored style; -1 for none.
int ButtonStyleIndex(const QString& style);

// The stored banner icon as the icon picker's description: one or two characters a symbol,
// "MEDIA_UID_..." a picture, "icon-..." or "fa fa-..." a font icon, another text a medium id.
QString CookieIconDescription(const QString& stored);

// The pixel id as stored: every "'" removed, then trimmed.
QString CleanPixelId(const QString& typed);

// Ad lists: the types ("auto", "text", "image"), the positions ("auto", "header", "sides"),
// the formats of another provider's scripts ("banner468", "square200", "skyscraper160").
const QStringList& AdTypeValues();
const QStringList& AdPosValues();
const QStringList& AdFormatKeys();
// The list index of a stored type or position: its place in the list, 0 for anything else.
int AdValueIndex(const QStringList& values, const QString& stored);
