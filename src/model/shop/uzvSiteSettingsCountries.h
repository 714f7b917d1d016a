// Where the shop sells and how its cart behaves: store country and state, delivery
// countries, taxes, order limits, checkout step colours, catalogue and checkout display
// options, the single-product cart mode and the custom PayPal button picture.
#pragma once

#include <QtCore/QString>

class TZvSite;

class TZvSiteSettingsCountries {
public:
  // The store's two-letter country; when none is stored, the user's locale country, else
  // "US" with an English interface and "FR" otherwise. The computed value is not stored.
  QString GetSC_StoreCnt() const;
  void SetSC_StoreCnt(const QString& value);
  // State or region within the store country.
  QString GetSC_StoreSta() const;
  void SetSC_StoreSta(const QString& value);
  // Countries and states where the shop delivers: entries each followed by ";", a country
  // code or a country code followed by a state code ("FR;BE;USCA;"). Missing: the store
  // country.
  QString GetSC_CountryList() const;
  void SetSC_CountryList(const QString& value);
  // Always true; only false is ever written.
  bool GetSC_UseCountries() const;
  void SetSC_UseCountries(bool value);
  // Prices are entered taxes included.
  bool GetVATIncluded() const;
  void SetVATIncluded(bool value);
  // Order limits, decimal texts with ".".
  QString GetSC_MinOrder() const;
  void SetSC_MinOrder(const QString& value);
  QString GetSC_MaxOrder() const;
  void SetSC_MaxOrder(const QString& value);
  QString GetSC_MinWeight() const;
  void SetSC_MinWeight(const QString& value);
  QString GetSC_MaxWeight() const;
  void SetSC_MaxWeight(const QString& value);
  // Maximum number of items per order (stored with its digits turned into letters).
  int GetSC_MaxItemPerOrder() const;
  void SetSC_MaxItemPerOrder(int value);
  // CSS colours of the checkout steps to come and of those completed.
  QString GetSC_InactiveStepColor() const;
  void SetSC_InactiveStepColor(const QString& value);
  QString GetSC_CompletedStepColor() const;
  void SetSC_CompletedStepColor(const QString& value);
  bool GetSC_DisplayErrors() const;
  void SetSC_DisplayErrors(bool value);
  bool GetSC_DisplayPriceVolume() const;
  void SetSC_DisplayPriceVolume(bool value);
  bool GetDisplayShippingWeight() const;
  void SetDisplayShippingWeight(bool value);
  bool GetCenterCatalogIndexProdInfo() const;
  void SetCenterCatalogIndexProdInfo(bool value);
  bool GetDisplayStockAvailability() const;
  void SetDisplayStockAvailability(bool value);
  bool GetDisplayRadioSubProducts() const;
  void SetDisplayRadioSubProducts(bool value);
  // One product at a time, straight to payment. The setter always writes and marks, and
  // leaves the shop scripts alone.
  bool GetSingleProductCartMode() const;
  void SetSingleProductCartMode(bool value);

  // The custom PayPal button picture ("custppbtn.*") of the payments folder, with the folder
  // in front when fullpath; empty when there is none.
  QString GetCustPaypalImageName(bool fullpath) const;

private:
  TZvSite& Site();
  const TZvSite& Site() const;
};
