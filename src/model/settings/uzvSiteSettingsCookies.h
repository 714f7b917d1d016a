// Cookie consent: whether the site applies the consent rules, the simple banner, the side
// tab, and the custom cookie box with its texts, colours, buttons and the services it
// lists, in every site language.
//
// The box texts default to the program's per-language text files "gdpr-<lang>.txt" of the
// locale folder, which a "gdpr-<lang>.custom.txt" beside them replaces. A text equal to the
// file's default is never stored, so it keeps following the file.
#pragma once

#include <QtCore/QString>

#include <memory>

class TZvSite;
class TZvTopic;
class TDVIniFile;

class TZvSiteSettingsCookies {
public:
  // The text file that supplies the defaults of a language (empty: the language being
  // edited): the custom file, else the shipped one, else the English one. A missing file
  // reads as empty.
  std::unique_ptr<TDVIniFile> GetGDPRTextIni(const QString& lang) const;
  // The shipped default of one CookieBox key of a language, never from a custom file.
  QString GetGDPRDefautText(const QString& entry, const QString& lang) const;

  // --- banner, side tab and switches ---
  bool GetComplyToGDPR() const;
  void SetComplyToGDPR(bool value);
  // False while a page is exported to PDF.
  bool GetShowCookieConsent() const;
  void SetShowCookieConsent(bool value);
  // The custom cookie box instead of the simple banner.
  bool GetUseCustomCookieConsent() const;
  void SetUseCustomCookieConsent(bool value);
  // Without a stored value, whenever the legal service's banner is used.
  bool GetForceCookieConsent() const;
  void SetForceCookieConsent(bool value);
  bool GetUseExternalFontLibrairies() const;
  void SetUseExternalFontLibrairies(bool value);
  // Lifetime of the consent cookie, passed on as entered.
  QString GetCookieExpires() const;
  void SetCookieExpires(const QString& value);
  QString GetCookieBannerIcon() const;
  void SetCookieBannerIcon(const QString& value);
  QString GetCookieBannerBkgColor() const;
  void SetCookieBannerBkgColor(const QString& value);
  QString GetCookieBannerTxtColor() const;
  void SetCookieBannerTxtColor(const QString& value);
  QString GetCookieBannerLinkColor() const;
  void SetCookieBannerLinkColor(const QString& value);
  QString GetCookieConsentFontSize() const;
  void SetCookieConsentFontSize(const QString& value);
  // "bottom" whenever the header has a fixed-header effect.
  QString GetCookieConsentPosition() const;
  void SetCookieConsentPosition(const QString& value);
  bool GetUseCookieConsentMoreBtn() const;
  void SetUseCookieConsentMoreBtn(bool value);
  // The topic that explains the cookies further; none when unset or gone.
  TZvTopic* GetCookieConsentMoreTopic() const;
  void SetCookieConsentMoreTopic(TZvTopic* value);
  int GetDisplaySkipCookies() const;
  void SetDisplaySkipCookies(int value);
  bool GetCompactCookieBtn() const;
  void SetCompactCookieBtn(bool value);
  // Button labels of the language being edited.
  QString GetCustomCookieBtnLbl() const;
  void SetCustomCookieBtnLbl(const QString& value);
  QString GetAcceptCookieBtnLbl() const;
  void SetAcceptCookieBtnLbl(const QString& value);
  // The side tab; shown only with the legal service's banner or with the custom box of a
  // site that complies and shows the consent.
  bool GetUseCookieSideBar() const;
  void SetUseCookieSideBar(bool value);
  bool GetCookieSidebarRight() const;
  void SetCookieSidebarRight(bool value);
  QString GetCookieSidebarPos() const;
  void SetCookieSidebarPos(const QString& value);
  // Pixels; the setters drop a "px" unit.
  QString GetCookieSidebarWidth() const;
  void SetCookieSidebarWidth(const QString& value);
  QString GetCookieSidebarPadding() const;
  void SetCookieSidebarPadding(const QString& value);
  QString GetCookieSidebarBkgColor() const;
  void SetCookieSidebarBkgColor(const QString& value);
  QString GetCookieSidebarTxtColor() const;
  void SetCookieSidebarTxtColor(const QString& value);

  // --- the cookie box, per language ---
  QString GetCookieBoxTitle() const;
  void SetCookieBoxTitle(const QString& value);
  QString GetCookieBoxIntro() const;
  void SetCookieBoxIntro(const QString& value);
  QString GetCookieBoxEndText() const;
  void SetCookieBoxEndText(const QString& value);
  // Default: the site's default link colour.
  QString GetCookieBoxTitleBkgColor() const;
  void SetCookieBoxTitleBkgColor(const QString& value);
  QString GetCookieBoxTitleColor() const;
  void SetCookieBoxTitleColor(const QString& value);
  QString GetCookieBoxSwitchOnColor() const;
  void SetCookieBoxSwitchOnColor(const QString& value);
  QString GetCookieBoxSwitchOffColor() const;
  void SetCookieBoxSwitchOffColor(const QString& value);
  QString GetCookieBoxSelectAllBtn() const;
  void SetCookieBoxSelectAllBtn(const QString& value);
  QString GetCookieBoxUnselectAllBtn() const;
  void SetCookieBoxUnselectAllBtn(const QString& value);
  QString GetCookieBoxAcceptBtn() const;
  void SetCookieBoxAcceptBtn(const QString& value);
  QString GetCookieBoxSelectAllStyle() const;
  void SetCookieBoxSelectAllStyle(const QString& value);
  QString GetCookieBoxUnselectAllStyle() const;
  void SetCookieBoxUnselectAllStyle(const QString& value);
  QString GetCookieBoxAcceptStyle() const;
  void SetCookieBoxAcceptStyle(const QString& value);
  QString GetCookieBoxMaxWidth() const;
  void SetCookieBoxMaxWidth(const QString& value);
  QString GetCookieBoxMaxHeight() const;
  void SetCookieBoxMaxHeight(const QString& value);

  // --- the services of the cookie box: title and text per language, listed in the box,
  // starts switched off ---
  // functional cookies
  QString GetCookieFunctionalTitle() const;
  void SetCookieFunctionalTitle(const QString& value);
  QString GetCookieFunctionalText() const;
  void SetCookieFunctionalText(const QString& value);
  bool GetUseCustomCookieFunctional() const;
  void SetUseCustomCookieFunctional(bool value);
  // Google Analytics
  QString GetCookieCoogleAnalyticsTitle() const;
  void SetCookieCoogleAnalyticsTitle(const QString& value);
  QString GetCookieCoogleAnalyticsText() const;
  void SetCookieCoogleAnalyticsText(const QString& value);
  bool GetUseCustomCookieGoogleAnalytics() const;
  void SetUseCustomCookieGoogleAnalytics(bool value);
  bool GetDisableGoogleAnalytics() const;
  void SetDisableGoogleAnalytics(bool value);
  // Facebook Pixel
  QString GetCookieFacebookPixelTitle() const;
  void SetCookieFacebookPixelTitle(const QString& value);
  QString GetCookieFacebookPixelText() const;
  void SetCookieFacebookPixelText(const QString& value);
  bool GetUseCustomCookieFacebookPixel() const;
  void SetUseCustomCookieFacebookPixel(bool value);
  bool GetDisableFacebookPixel() const;
  void SetDisableFacebookPixel(bool value);
  // Facebook
  QString GetCookieFacebookTitle() const;
  void SetCookieFacebookTitle(const QString& value);
  QString GetCookieFacebookText() const;
  void SetCookieFacebookText(const QString& value);
  bool GetUseCustomCookieFacebook() const;
  void SetUseCustomCookieFacebook(bool value);
  bool GetDisableFacebook() const;
  void SetDisableFacebook(bool value);
  // X / Twitter
  QString GetCookieTwitterTitle() const;
  void SetCookieTwitterTitle(const QString& value);
  QString GetCookieTwitterText() const;
  void SetCookieTwitterText(const QString& value);
  bool GetUseCustomCookieTwitter() const;
  void SetUseCustomCookieTwitter(bool value);
  bool GetDisableTwitter() const;
  void SetDisableTwitter(bool value);
  // Google Ad
  QString GetCookieGoogleAdTitle() const;
  void SetCookieGoogleAdTitle(const QString& value);
  QString GetCookieGoogleAdText() const;
  void SetCookieGoogleAdText(const QString& value);
  bool GetUseCustomCookieGoogleAd() const;
  void SetUseCustomCookieGoogleAd(bool value);
  bool GetDisableGoogleAd() const;
  void SetDisableGoogleAd(bool value);
  // YouTube
  QString GetCookieYouTubeTitle() const;
  void SetCookieYouTubeTitle(const QString& value);
  QString GetCookieYouTubeText() const;
  void SetCookieYouTubeText(const QString& value);
  bool GetUseCustomCookieYouTube() const;
  void SetUseCustomCookieYouTube(bool value);
  bool GetDisableYouTube() const;
  void SetDisableYouTube(bool value);
  // Vimeo
  QString GetCookieVimeoTitle() const;
  void SetCookieVimeoTitle(const QString& value);
  QString GetCookieVimeoText() const;
  void SetCookieVimeoText(const QString& value);
  bool GetUseCustomCookieVimeo() const;
  void SetUseCustomCookieVimeo(bool value);
  bool GetDisableVimeo() const;
  void SetDisableVimeo(bool value);
  // PInterest
  QString GetCookiePInterestTitle() const;
  void SetCookiePInterestTitle(const QString& value);
  QString GetCookiePInterestText() const;
  void SetCookiePInterestText(const QString& value);
  bool GetUseCustomCookiePInterest() const;
  void SetUseCustomCookiePInterest(bool value);
  bool GetDisablePInterest() const;
  void SetDisablePInterest(bool value);
  // ReCaptcha
  QString GetCookieReCaptchaTitle() const;
  void SetCookieReCaptchaTitle(const QString& value);
  QString GetCookieReCaptchaText() const;
  void SetCookieReCaptchaText(const QString& value);
  bool GetUseCustomCookieReCaptcha() const;
  void SetUseCustomCookieReCaptcha(bool value);
  // Starts switched off; without a stored value, whenever the site uses ReCaptcha.
  bool GetDisableReCaptcha() const;
  void SetDisableReCaptcha(bool value);

private:
  // A per-language text whose default comes from the language's text file.
  QString ReadFileText(const QString& key, const QString& section, const QString& entry,
                       const QString& fallback) const;
  // A per-language value without fall-back to the main language.
  QString ReadLangText(const QString& key, const QString& def) const;
  void StoreLangText(const QString& key, const QString& value, const QString& current);
  // Side tab sizes: stored without their "px" unit.
  void StorePixels(const QString& key, const QString& value, const QString& current);
  TZvSite& Site();
  const TZvSite& Site() const;
};
