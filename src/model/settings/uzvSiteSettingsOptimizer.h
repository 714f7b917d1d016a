// Order sending, pre-publication optimiser, weight format, rebates, menu indicators, smileys,
// RSS feed and sitemap settings of a site.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteSettingsOptimizer {
public:
  // --- sending of the order form (site.shopcart.order) ---
  // Address that receives the orders.
  QString GetOrderFormEmail() const;
  void SetOrderFormEmail(const QString& value);
  // "order2mail" or "script"; an empty stored value reads "order2mail".
  QString GetOrderFormSubmitAction() const;
  void SetOrderFormSubmitAction(const QString& value);
  // Address of the script used with the action "script".
  QString GetOrderFormSubmitScript() const;
  void SetOrderFormSubmitScript(const QString& value);
  // Separate billing address block, and whether it starts opened.
  bool GetOrderFormBillingUsed() const;
  void SetOrderFormBillingUsed(bool value);
  bool GetOrderFormBillingOpened() const;
  void SetOrderFormBillingOpened(bool value);
  bool GetOrderFormNotes() const;
  void SetOrderFormNotes(bool value);

  // --- pre-publication optimiser (site.general.optimizer) ---
  bool GetOptimTopicsNotPublished() const;
  void SetOptimTopicsNotPublished(bool value);
  bool GetOptimTopicsNotSEO() const;
  void SetOptimTopicsNotSEO(bool value);
  bool GetOptimIgnoreWarnings() const;
  void SetOptimIgnoreWarnings(bool value);
  // "automatic", "daily", "weekly", "monthly" or "yearly".
  QString GetOptimDeadLinkFrequency() const;
  void SetOptimDeadLinkFrequency(const QString& value);
  // With OptimStopPublishOnErrors on, direct publication is refused once this many advices
  // are left unsatisfied.
  int GetOptimMaxAccepted() const;
  void SetOptimMaxAccepted(int value);
  bool GetOptimStopPublishOnErrors() const;
  void SetOptimStopPublishOnErrors(bool value);

  // --- number formats ---
  // Stores the number of currency decimals unless it equals what is shown already (the
  // locale's digits while nothing is stored).
  void SetSiteCurrencyDecimals(int value);
  int GetWeightDecimals() const;
  void SetWeightDecimals(int value);
  // Unit with its leading blank; " Lbs." with an English interface, " kg" otherwise.
  QString GetWeightUnitString() const;
  void SetWeightUnitString(const QString& value);

  // --- rebates and coupons (site.shopcart.rebates) ---
  bool GetSC_RebatesEnabled() const;
  void SetSC_RebatesEnabled(bool value);
  // Both false while rebates are off.
  bool GetRebateGlobalEnabled() const;
  void SetRebateGlobalEnabled(bool value);
  bool GetRebateCouponEnabled() const;
  void SetRebateCouponEnabled(bool value);
  // Coupon codes compared with letter case.
  bool GetRebateSensitive() const;
  void SetRebateSensitive(bool value);
  bool GetDisplayOrderRebate() const;
  void SetDisplayOrderRebate(bool value);

  // --- menu, smileys, RSS, sitemaps ---
  // 0 indicators everywhere, 1 none, 2 only in the main menu, 3 only in submenus.
  int GetSubmenuIndicatorDisplay() const;
  void SetSubmenuIndicatorDisplay(int value);
  bool GetUseSmileys() const;
  void SetUseSmileys(bool value);
  bool GetUseRSS() const;
  void SetUseRSS(bool value);
  bool GetAddProductsToSitemap() const;
  void SetAddProductsToSitemap(bool value);
  bool GetUseSitemap() const;
  void SetUseSitemap(bool value);
  // The picture sitemap and its filters.
  bool GetUseSitemapImg() const;
  void SetUseSitemapImg(bool value);
  bool GetSitemapImgExternal() const;
  void SetSitemapImgExternal(bool value);
  // A picture enters the picture sitemap when its largest size is at least this wide.
  int GetSitemapImgMinSize() const;
  void SetSitemapImgMinSize(int value);
  bool GetSitemapImgAlbum() const;
  void SetSitemapImgAlbum(bool value);
  bool GetSitemapImgCatalog() const;
  void SetSitemapImgCatalog(bool value);
  bool GetSitemapImgPage() const;
  void SetSitemapImgPage(bool value);

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
