// Site-wide settings of the generated pages beyond the theme: the aside menu, the top
// banner, the fixed header, custom scrollbars, small-screen behaviour, error pages and
// robots rules, and the tracking and verification identifiers.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteSettingsDesign {
public:
  // site.general/asidemenu.*. The colour, position and button-size setters remove their
  // element for an empty value, so that the default applies again.
  bool GetUseAsideMenu() const;
  void SetUseAsideMenu(bool value);
  bool GetAnimateAsideMenuBtn() const;
  void SetAnimateAsideMenuBtn(bool value);
  QString GetAsideMenuBkgClr() const;
  void SetAsideMenuBkgClr(const QString& value);
  QString GetAsideMenuLinkClr() const;
  void SetAsideMenuLinkClr(const QString& value);
  QString GetAsideMenuLinkHoverClr() const;
  void SetAsideMenuLinkHoverClr(const QString& value);
  QString GetAsideMenuVPos() const;
  void SetAsideMenuVPos(const QString& value);
  QString GetAsideMenuSize() const;
  void SetAsideMenuSize(const QString& value);
  QString GetAsideMenuBtnSize() const;
  void SetAsideMenuBtnSize(const QString& value);
  // Per language: one link per line, label "‰" target; an empty line starts a group.
  QString GetAsideMenuLinks() const;
  void SetAsideMenuLinks(const QString& value);
  QString GetAsideMenuTargetTopics() const;
  void SetAsideMenuTargetTopics(const QString& value);

  // site.general/topbanner.*. The cookie name follows the banner text (its MD5) until a
  // name is stored; the text is per language; the text size is one value for all languages.
  bool GetUseTopBanner() const;
  void SetUseTopBanner(bool value);
  QString GetTopBannerCookieName() const;
  void SetTopBannerCookieName(const QString& value);
  QString GetTopBannerText() const;
  void SetTopBannerText(const QString& value);
  QString GetTopBannerTextSize() const;
  void SetTopBannerTextSize(const QString& value);
  QString GetTopBannerStyle() const;
  void SetTopBannerStyle(const QString& value);
  bool GetTopBannerShadow() const;
  void SetTopBannerShadow(bool value);
  bool GetTopBannerCanClose() const;
  void SetTopBannerCanClose(bool value);

  // site.general/header.*: effect of the fixed header ("", "hide", "zoomout").
  QString GetFixedHeaderEffect() const;
  void SetFixedHeaderEffect(const QString& value);
  QString GetFixedHeaderBkgColor() const;
  void SetFixedHeaderBkgColor(const QString& value);
  QString GetFixedHeaderZoomOut() const;
  void SetFixedHeaderZoomOut(const QString& value);

  // Tracking. The event switches read false while their tracker has no identifier.
  QString GetGoogleAnalyticsCode() const;
  void SetGoogleAnalyticsCode(const QString& value);
  QString GetGoogleUACode() const;
  void SetGoogleUACode(const QString& value);
  bool GetUseGoogleAnalytics_SE_Events() const;
  void SetUseGoogleAnalytics_SE_Events(bool value);
  bool GetUseFacebookPixel_SE_Events() const;
  void SetUseFacebookPixel_SE_Events(bool value);
  bool GetUseGoogleAnalytics_BIZ_Events() const;
  void SetUseGoogleAnalytics_BIZ_Events(bool value);
  bool GetUseFacebookPixel_BIZ_Events() const;
  void SetUseFacebookPixel_BIZ_Events(bool value);
  QString GetFacebookPixelId() const;
  void SetFacebookPixelId(const QString& value);
  // The user's own Google API key, kept enciphered.
  QString GetGoogleApiKey() const;
  void SetGoogleApiKey(const QString& value);
  // Google site verification: 0 none, 1 meta tag, 2 HTML file, 3 TXT record.
  int GetGoogleDiagMethod() const;
  void SetGoogleDiagMethod(int value);
  QString GetGoogleDiagMetaTag() const;
  void SetGoogleDiagMetaTag(const QString& value);
  QString GetGoogleDiagFilename() const;
  void SetGoogleDiagFilename(const QString& value);
  bool GetUseErrorPages() const;
  void SetUseErrorPages(bool value);

  // Scrollbars.
  bool GetUseCustomScrollbars() const;
  void SetUseCustomScrollbars(bool value);
  QString GetScrollbarsBkgColor() const;
  void SetScrollbarsBkgColor(const QString& value);
  QString GetScrollbarsThumbColor() const;
  void SetScrollbarsThumbColor(const QString& value);
  QString GetScrollbarsWidth() const;
  void SetScrollbarsWidth(const QString& value);

  // Small screens.
  bool GetUseLowResMobileAnim() const;
  void SetUseLowResMobileAnim(bool value);
  QString GetLowResMobile() const;
  void SetLowResMobile(const QString& value);
  bool GetNoMobileParallax() const;
  void SetNoMobileParallax(bool value);
  QString GetMinWidthParallax() const;
  void SetMinWidthParallax(const QString& value);
  bool GetNoMobileFullVH() const;
  void SetNoMobileFullVH(bool value);
  bool GetNoMobileFloatObject() const;
  void SetNoMobileFloatObject(bool value);
  QString GetNoMobileFloatWidth() const;
  void SetNoMobileFloatWidth(const QString& value);
  bool GetNoMobileParagEffect() const;
  void SetNoMobileParagEffect(bool value);
  bool GetDisplayBkgVideoOnSmartphones() const;
  void SetDisplayBkgVideoOnSmartphones(bool value);
  QString GetMinWidthFullVH() const;
  void SetMinWidthFullVH(const QString& value);

  bool GetRobotsAuto() const;
  void SetRobotsAuto(bool value);
  bool GetGoogleAnalyticsIPAnomization() const;
  void SetGoogleAnalyticsIPAnomization(bool value);
  bool GetUseGoogleUniversalAnalytics() const;
  void SetUseGoogleUniversalAnalytics(bool value);

private:
  TZvSite& Site();
  const TZvSite& Site() const;
  // Writes a non-empty value or removes the element; marks only when the value changes.
  void StoreOrRemove(const QString& key, const QString& value, const QString& current);
  bool HasAnalyticsId() const;
};
