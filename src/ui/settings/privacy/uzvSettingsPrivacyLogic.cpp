/*
 * These functions translate between what a settings page holds and what a site stores, using plain
 * values so that no form has to exist. CookieConsentControls turns the ticked choices into
 * visibility and enable flags, working from outer containers inwards, and its family arrays follow
 * the order of the CookieFamilies table. The text helpers work in two directions: some prepare a
 * stored value for display, others reduce an edited value to its stored form. Tables and lists are
 * built on first use and then shared by reference.
 */
#include "uzvSettingsPrivacyLogic.h"

#include "sDVGettext.h"
#include "uzvSite.h"

TZvConsentControls CookieConsentControls(const TZvConsentChoices& c) {
  // All flags start false through their default initialisers, so an early return leaves whatever
  // was not reached yet switched off.
  TZvConsentControls r;
  // The head code that loads the legal service's banner decides for the page.
  r.BannerTypePanel = c.Consent && !c.ClausiaInHead;
  r.ConsentBox = c.ComplyToGDPR && !c.ClausiaInHead;
  if (c.ClausiaBanner) {
    // The service's banner: its options, and only the sub-pages that still apply to it.
    r.ClausiaOptions = true;
    // The position also needs the panel around it: with ClausiaInHead set, BannerTypePanel is
    // false and the position stays disabled whatever ClausiaSideBar says.
    r.ClausiaSidePos = r.BannerTypePanel && c.ClausiaSideBar;
    r.SubPages = r.NecessaryPage = r.FontPage = true;
    return r;
  }
  r.OwnBannerTabs = true;
  const bool consent = r.ConsentBox && c.Consent;
  // Leaving here keeps the own banner's tabs visible while the flags below stay false. Past this
  // point ConsentBox is true, so consent equals c.Consent.
  if (!r.ConsentBox) return r;
  r.SubPages = true;
  r.CustomCookiesBox = consent;
  r.AuthPage = consent;
  // This flag gates the four pages and the button panel below. With Consent ticked and
  // CustomCookies not, CustomCookiesBox and AuthPage are true but CookiesPage and FontPage are
  // false.
  r.OverlayRadio = consent && c.CustomCookies;
  r.CookiesPage = r.CookieWindowPage = r.NecessaryPage = r.FontPage = r.OverlayRadio;
  r.CustomButtonPanel = consent && r.OverlayRadio;
  // The look of the banner depends on consent and not on customised cookies, so it stays editable
  // with CustomCookies off.
  r.BannerLookPanel = consent && c.BannerChecked;
  r.TopPosition = r.BannerLookPanel && !c.FixedHeader;
  r.LinkColor = r.BannerLookPanel && c.MoreLink;
  r.SideBarGroup = r.CustomButtonPanel && c.SideBar;
  r.SkipList = r.BannerLookPanel && c.SkipLink;
  // Index 0 is the technical family, which has this flag of its own. The loop below starts at 1,
  // so FamilyRows[0] stays false.
  r.TechCookiesText = r.CookiesPage && c.Families[0];
  // Without customised cookies the rows keep their state inside a disabled page.
  for (int i = 1; i < kCookieFamilyCount; ++i) r.FamilyRows[i] = r.CookiesPage && c.Families[i];
  return r;
}

// Each row binds a family to its TZvSite accessors through member pointers, so a page can loop
// over the families and call them on a site object. Index 0 must stay the technical cookies,
// because CookieConsentControls treats it apart; its null GetDisable and SetDisable have to be
// tested before a call. A new family needs kCookieFamilyCount raised as well: a count larger than
// the number of rows still compiles and leaves null pointers, which CookieDefaultTextKey would
// dereference.
const std::array<TZvCookieFamily, kCookieFamilyCount>& CookieFamilies() {
  static const std::array<TZvCookieFamily, kCookieFamilyCount> families = {{
      {"TechCookies", ZvTrNoop("Technical cookies"), ZvTrNoop("Technical cookies"), "", &TZvSite::GetUseCustomCookieFunctional,
       &TZvSite::SetUseCustomCookieFunctional, nullptr, nullptr, &TZvSite::GetCookieFunctionalTitle,
       &TZvSite::SetCookieFunctionalTitle, &TZvSite::GetCookieFunctionalText, &TZvSite::SetCookieFunctionalText},
      {"GoogleAnalytics", "Google Analytics", "Google Analytics", "GA-TEXT", &TZvSite::GetUseCustomCookieGoogleAnalytics,
       &TZvSite::SetUseCustomCookieGoogleAnalytics, &TZvSite::GetDisableGoogleAnalytics,
       &TZvSite::SetDisableGoogleAnalytics, &TZvSite::GetCookieCoogleAnalyticsTitle,
       &TZvSite::SetCookieCoogleAnalyticsTitle, &TZvSite::GetCookieCoogleAnalyticsText,
       &TZvSite::SetCookieCoogleAnalyticsText},
      {"FacebookPixel", "Facebook Pixel", "Facebook Pixel", "FBP-TEXT", &TZvSite::GetUseCustomCookieFacebookPixel,
       &TZvSite::SetUseCustomCookieFacebookPixel, &TZvSite::GetDisableFacebookPixel, &TZvSite::SetDisableFacebookPixel,
       &TZvSite::GetCookieFacebookPixelTitle, &TZvSite::SetCookieFacebookPixelTitle,
       &TZvSite::GetCookieFacebookPixelText, &TZvSite::SetCookieFacebookPixelText},
      {"Facebook", "Facebook", "Facebook", "FB-TEXT", &TZvSite::GetUseCustomCookieFacebook,
       &TZvSite::SetUseCustomCookieFacebook, &TZvSite::GetDisableFacebook, &TZvSite::SetDisableFacebook,
       &TZvSite::GetCookieFacebookTitle, &TZvSite::SetCookieFacebookTitle, &TZvSite::GetCookieFacebookText,
       &TZvSite::SetCookieFacebookText},
      {"Twitter", "X / Twitter", "X / Twitter", "TWITTER-TEXT", &TZvSite::GetUseCustomCookieTwitter,
       &TZvSite::SetUseCustomCookieTwitter, &TZvSite::GetDisableTwitter, &TZvSite::SetDisableTwitter,
       &TZvSite::GetCookieTwitterTitle, &TZvSite::SetCookieTwitterTitle, &TZvSite::GetCookieTwitterText,
       &TZvSite::SetCookieTwitterText},
      {"GoogleAdsense", "Google AdSense", "Google Adsense", "ADS-TEXT", &TZvSite::GetUseCustomCookieGoogleAd,
       &TZvSite::SetUseCustomCookieGoogleAd, &TZvSite::GetDisableGoogleAd, &TZvSite::SetDisableGoogleAd,
       &TZvSite::GetCookieGoogleAdTitle, &TZvSite::SetCookieGoogleAdTitle, &TZvSite::GetCookieGoogleAdText,
       &TZvSite::SetCookieGoogleAdText},
      {"Youtube", "YouTube", "YouTube", "YOUTUBE-TEXT", &TZvSite::GetUseCustomCookieYouTube,
       &TZvSite::SetUseCustomCookieYouTube, &TZvSite::GetDisableYouTube, &TZvSite::SetDisableYouTube,
       &TZvSite::GetCookieYouTubeTitle, &TZvSite::SetCookieYouTubeTitle, &TZvSite::GetCookieYouTubeText,
       &TZvSite::SetCookieYouTubeText},
      {"Vimeo", "Vimeo", "Vimeo", "VIMEO-TEXT", &TZvSite::GetUseCustomCookieVimeo, &TZvSite::SetUseCustomCookieVimeo,
       &TZvSite::GetDisableVimeo, &TZvSite::SetDisableVimeo, &TZvSite::GetCookieVimeoTitle,
       &TZvSite::SetCookieVimeoTitle, &TZvSite::GetCookieVimeoText, &TZvSite::SetCookieVimeoText},
      {"Pinterest", "PInterest", "PInterest", "PINIT-TEXT", &TZvSite::GetUseCustomCookiePInterest,
       &TZvSite::SetUseCustomCookiePInterest, &TZvSite::GetDisablePInterest, &TZvSite::SetDisablePInterest,
       &TZvSite::GetCookiePInterestTitle, &TZvSite::SetCookiePInterestTitle, &TZvSite::GetCookiePInterestText,
       &TZvSite::SetCookiePInterestText},
      {"ReCaptcha", "ReCaptcha", "ReCaptcha", "RECAPTCHA-TEXT", &TZvSite::GetUseCustomCookieReCaptcha,
       &TZvSite::SetUseCustomCookieReCaptcha, &TZvSite::GetDisableReCaptcha, &TZvSite::SetDisableReCaptcha,
       &TZvSite::GetCookieReCaptchaTitle, &TZvSite::SetCookieReCaptchaTitle, &TZvSite::GetCookieReCaptchaText,
       &TZvSite::SetCookieReCaptchaText},
  }};
  return families;
}

// The search skips families with an empty TextKey, so "Technical cookies" gives an empty result.
// It compares DialogCaption, not Caption, and case counts: "Google Adsense" finds "ADS-TEXT",
// while "Google AdSense" finds nothing.
QString CookieDefaultTextKey(const QString& dialogCaption) {
  for (const TZvCookieFamily& f : CookieFamilies())
    if (*f.TextKey && dialogCaption == QLatin1String(f.DialogCaption)) return QString::fromLatin1(f.TextKey);
  return QString();
}

QString CookieTextToLines(const QString& stored) {
  QString text = stored;
  text.replace(QStringLiteral("{CRLF}"), QStringLiteral("\n"));
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString CookieTextFromLines(const QString& edited) {
  QString text = edited;
  // Pairs are folded to a single line feed first; otherwise "a\r\nb" would keep a stray carriage
  // return in front of the marker.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.replace(u'\n', QStringLiteral("{CRLF}"));
}

std::optional<QString> CookieLifetimeToStore(const QString& typed) {
  bool ok = false;
  const int days = typed.trimmed().toInt(&ok);
  // The ok flag is false for empty text, for "12.5" and for a number too large for an int.
  // Formatting the parsed number again normalises it: " 030 " is stored as "30", while "0" and
  // "366" give nullopt.
  if (!ok || days < 1 || days > 365) return std::nullopt;
  return QString::number(days);
}

// ButtonStyleOfItem and ButtonStyleIndex both parse these texts, so each item must keep "=btn"
// directly after its label.
const QStringList& ButtonStyleItems() {
  static const QStringList items = {
      QStringLiteral("Standard Button=btn"),           QStringLiteral("Primary Button=btn btn-primary"),
      QStringLiteral("Info Button=btn btn-info"),       QStringLiteral("Success Button=btn btn-success"),
      QStringLiteral("Warning Button=btn btn-warning"), QStringLiteral("Danger Button=btn btn-danger"),
      QStringLiteral("Inverse Button=btn btn-inverse"), QStringLiteral("Disabled Button=btn disabled"),
  };
  return items;
}

// "Primary Button=btn btn-primary" gives "btn-primary"; "Standard Button=btn" has no blank after
// the "=" and gives an empty style.
QString ButtonStyleOfItem(const QString& item) {
  const QString classes = item.mid(item.lastIndexOf(u'=') + 1);
  const qsizetype blank = classes.indexOf(u' ');
  return blank < 0 ? QString() : classes.mid(blank + 1);
}

// This reverses ButtonStyleOfItem by rebuilding the end of the item: "btn-info" becomes "=btn
// btn-info" and matches index 2, an empty style matches index 0. The "=" in the suffix forces the
// whole class list to match.
int ButtonStyleIndex(const QString& style) {
  const QString suffix = style.isEmpty() ? QStringLiteral("=btn") : QStringLiteral("=btn ") + style;
  const QStringList& items = ButtonStyleItems();
  for (int i = 0; i < items.size(); ++i)
    if (items.at(i).endsWith(suffix)) return i;
  // A stored value that is itself a complete item text is still found here; anything else gives
  // -1.
  return items.indexOf(style);
}

// The order of the tests matters: length comes first, so one or two characters are a symbol
// whatever they are. The last case adds the prefix that the third one expects to find, so "123"
// and "MEDIA_UID_123" give the same description.
QString CookieIconDescription(const QString& stored) {
  if (stored.isEmpty()) return QString();
  if (stored.size() <= 2) return QStringLiteral("<ZVTI-SYMBOL>") + stored + QStringLiteral("</ZVTI-SYMBOL>");
  if (stored.startsWith(QLatin1String("MEDIA_UID_")))
    return QStringLiteral("<ZVTI-ICOFILE>") + stored + QStringLiteral("</ZVTI-ICOFILE>");
  if (stored.startsWith(QLatin1String("icon-")) || stored.startsWith(QLatin1String("fa fa-")))
    return QStringLiteral("<ZVTI-ICOFONT>") + stored + QStringLiteral("</ZVTI-ICOFONT>");
  return QStringLiteral("<ZVTI-ICOFILE>MEDIA_UID_") + stored + QStringLiteral("</ZVTI-ICOFILE>");
}

QString CleanPixelId(const QString& typed) {
  QString id = typed;
  // Quotes go before the trim, so that blanks just inside them are removed too: "' 123 '" becomes
  // "123".
  return id.remove(u'\'').trimmed();
}

// "auto" has to stay first here and in AdPosValues, because AdValueIndex falls back on index 0.
const QStringList& AdTypeValues() {
  static const QStringList values = {QStringLiteral("auto"), QStringLiteral("text"), QStringLiteral("image")};
  return values;
}

const QStringList& AdPosValues() {
  static const QStringList values = {QStringLiteral("auto"), QStringLiteral("header"), QStringLiteral("sides")};
  return values;
}

const QStringList& AdFormatKeys() {
  static const QStringList keys = {QStringLiteral("banner468"), QStringLiteral("square200"),
                                   QStringLiteral("skyscraper160")};
  return keys;
}

// indexOf gives -1 for an unknown or empty value, and max lifts that to 0.
int AdValueIndex(const QStringList& values, const QString& stored) { return std::max<int>(0, values.indexOf(stored)); }
