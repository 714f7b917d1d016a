// General site settings: title, author, HEAD code, meta values, robots switches, picture
// formats of the generated site, browser colours and site icons, and a few shop switches
// that live beside them; with the HEAD markup of the icons and the googlebot meta tag.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TZvSite;

class TZvSiteSettingsGeneral {
public:
  // site.general/title, per language.
  QString GetName() const;
  void SetName(const QString& value);
  // site.general/author.name.
  QString GetAuthorName() const;
  void SetAuthorName(const QString& value);
  // site.general/custom_head, per language: code added to the HEAD of every page.
  QString GetCustomHEAD() const;
  void SetCustomHEAD(const QString& value);
  // site.general.custom_head_design: the custom HEAD code also goes into design pages.
  bool GetUseCustomHeadInDesign() const;
  void SetUseCustomHeadInDesign(bool value);
  // site.general/metagenerator.
  QString GetMetaGenerator() const;
  void SetMetaGenerator(const QString& value);
  // site.general/rating.
  QString GetRating() const;
  void SetRating(const QString& value);
  // site.general/googlebot.noimageindex and googlebot.notranslate.
  bool GetUseGoogleNoImageIndex() const;
  void SetUseGoogleNoImageIndex(bool value);
  bool GetUseGoogleNoTranslate() const;
  void SetUseGoogleNoTranslate(bool value);
  // site.general/disablerobots and disableAIbots.
  bool GetDisableRobots() const;
  void SetDisableRobots(bool value);
  bool GetDisableAIbots() const;
  void SetDisableAIbots(bool value);
  // site.general/usepreload and displayswap.
  bool GetUsePreload() const;
  void SetUsePreload(bool value);
  bool GetUseDisplaySwap() const;
  void SetUseDisplaySwap(bool value);
  // site.general/lazyload (0 off); 0 while a PDF is exported.
  int GetLazyLoad() const;
  void SetLazyLoad(int value);
  // site.general/fullwebp: only with WebP on and activated in the maker's options.
  bool GetFullWebP() const;
  void SetFullWebP(bool value);
  // site.general/jpeg.progressive: false while a PDF is exported or FullWebP is on.
  bool GetUseProgressiveJPEG() const;
  void SetUseProgressiveJPEG(bool value);
  // site.general/jpeg.quality.
  int GetJPEGQuality() const;
  void SetJPEGQuality(int value);
  // site.browser_navbarcolor: a colour value; 65536 ("#000001") is no colour.
  int GetBrowserNavbarColor() const;
  void SetBrowserNavbarColor(int value);
  // site.browser_safari_navbarcolor: status-bar style of saved home-screen pages.
  QString GetSafariNavbarColor() const;
  void SetSafariNavbarColor(const QString& value);
  // site.nophonedetection.
  bool GetNoPhoneDetection() const;
  void SetNoPhoneDetection(bool value);
  // site.general/use_php_startsession.
  bool GetUsePhpSessionStart() const;
  void SetUsePhpSessionStart(bool value);
  // site.general/beepafterpublish.
  bool GetPlaySoundAfterPublish() const;
  void SetPlaySoundAfterPublish(bool value);
  // site.general/encryptemail.
  bool GetEncryptEmails() const;
  void SetEncryptEmails(bool value);
  // site.general/itemnavstep, kept as text; a value of 0 or less is stored as 10. The site
  // is not marked modified.
  int GetItemNavStep() const;
  void SetItemNavStep(int value);
  // site.general/booking.style, kept inside a CDATA wrapper in its text.
  QString GetBookingStyle() const;
  void SetBookingStyle(const QString& value);
  // site.shopcart/thumbonlycatalogs.
  bool GetThumbOnlyCatalogs() const;
  void SetThumbOnlyCatalogs(bool value);
  // site.shopcart/shipments_used, true only while a shipment mode is offered.
  bool GetUseShipments() const;
  void SetUseShipments(bool value);
  // site.shopcart/paymode_enabled.
  bool GetShopcartPayModeEnabled() const;
  void SetShopcartPayModeEnabled(bool value);

  // The site icon and the large touch icon: a path for pages (bRel) or the full file path;
  // empty when none is set. Setting a file that does not exist removes the icon.
  QString GetFaviconPath(bool bRel) const;
  void SetFavicon(const QString& iconFilename);
  QString GetFaviconExPath(bool bRel) const;
  void SetFaviconEx(const QString& iconFilename);
  // The HEAD markup of the icons and the browser colours.
  QString GetFaviconsHtml() const;
  // The googlebot meta tag of the page being generated; empty on design pages.
  QString GetGooglebotMeta() const;
  // The widgets of the offered shipment modes, joined with ",".
  QString GetShipmentWidgets() const;
  // The site's menu group names in topic order, in the language being edited: trimmed,
  // empty ones left out, each name once (the first form met, compared without case).
  void GetMenuGroupList(QStringList& list) const;
  // True when the site folder is under version control.
  bool IsGitEnabled() const;
  // Gives the PayPal payment modes without a merchant address this one (no marking).
  void SetPayPalDefaultEmail(const QString& email);

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
