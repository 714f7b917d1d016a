// The search field of a generated site: its kind ("none", "basic" for all texts, "catalog"
// for the shop's catalogue items), how results are shown, and the theme's search button.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteSettingsSEO {
public:
  // site.general/searchengine.type; a stored "catalog" reads "basic" while no topic uses
  // prices (the stored value stays).
  QString GetSE_Type() const;
  void SetSE_Type(const QString& value);
  bool GetSE_DisplayInfoLine() const;
  void SetSE_DisplayInfoLine(bool value);
  bool GetSE_BoldLinks() const;
  void SetSE_BoldLinks(bool value);
  bool GetSE_AllWordsOnly() const;
  void SetSE_AllWordsOnly(bool value);
  bool GetSE_UseFastSearch() const;
  void SetSE_UseFastSearch(bool value);
  // False unless the search kind is "catalog".
  bool GetSE_UseCatalogDisplay() const;
  void SetSE_UseCatalogDisplay(bool value);
  bool GetSE_UseCart() const;
  void SetSE_UseCart(bool value);
  bool GetSE2_IsAside() const;
  void SetSE2_IsAside(bool value);
  // Maximum number of products shown; -1 for no limit.
  int GetSE_MaxResults() const;
  void SetSE_MaxResults(int value);
  bool GetSE2_UseCatalogFilter() const;
  void SetSE2_UseCatalogFilter(bool value);
  bool GetSE2_OrderByPrice() const;
  void SetSE2_OrderByPrice(bool value);
  // "price_inc", "price_dec" or "catalog_order".
  QString GetSE2_DefaultOrder() const;
  void SetSE2_DefaultOrder(const QString& value);
  bool GetSE2_ShowReferences() const;
  void SetSE2_ShowReferences(bool value);
  bool GetSE2_UseMaxPriceFilter() const;
  void SetSE2_UseMaxPriceFilter(bool value);
  bool GetSE2_UseMinPriceFilter() const;
  void SetSE2_UseMinPriceFilter(bool value);
  bool GetSE2_UseSmallImages() const;
  void SetSE2_UseSmallImages(bool value);
  // Minimum length of a searched word, as text; "2" when empty or not a whole number.
  QString GetSE_MinWordLen() const;
  void SetSE_MinWordLen(const QString& value);
  // site.themedata.searchbox.btn.used and .modal_box.
  bool GetUseSEButton() const;
  void SetUseSEButton(bool value);
  bool GetUseSEBox() const;
  void SetUseSEBox(bool value);

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
