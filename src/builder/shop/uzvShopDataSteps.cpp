// The data script of the shop with its catalogue search script and the server's price list,
// and the registration of the shop's data steps.
#include "uzvCartFiles.h"
#include "uzvCatalogSearch.h"
#include "uzvCustomerForm.h"
#include "uzvPriceList.h"
#include "uzvProductData.h"
#include "sDVUtils.h"
#include "uzvShopDataLists.h"
#include "uzvShopLists.h"
#include "uzvShopScript.h"
#include "uzvShopScriptLists.h"
#include "uzvSite.h"

namespace {

// The one delivery mode used when shipments are off, so that the list is not empty. It has a
// single inner row of seven columns: all the shop's countries in the first, and six empty ones.
QString FallbackDeliveryRow(TZvSite& site) {
  QString countries = site.GetSC_CountryList();
  countries.replace(u';', u',');
  QStringList columns{u'"' + ShopJs(countries) + u'"'};
  for (int i = 0; i < 6; ++i) columns << QStringLiteral("\"\"");
  return QStringLiteral("[ '00000', \"none\", \"order\", [ [ ") + columns.join(QStringLiteral(", ")) +
         QStringLiteral(" ] ] ]");
}

} // namespace

// pass.CouponRows and pass.CouponSalt must be filled before this runs. The rows go into the data
// script and the salt to the price list.
void SaveDataScripts(TZvCartPass& pass) {
  TZvSite& site = pass.Site;
  TraceShopStep(QStringLiteral("GenerateCartFiles.SaveShopcartData.Data"));
  TZvShopScript s(site, QStringLiteral("zvsc.data"));
  s.Set(QStringLiteral("%PM_ORG_NAME%"), ShopJs(site.GetOrganizationName()))
      .Set(QStringLiteral("%PM_ORG_CONTACT%"), ShopJs(site.GetOrganizationContact()))
      .Set(QStringLiteral("%PM_ORG_ADDRESS%"), ShopJs(site.GetOrganizationAddress()))
      .Set(QStringLiteral("%PM_ORG_WEBSITE%"), ShopJs(site.GetAbsoluteURL()))
      .Set(QStringLiteral("%SC_REBATES%"), pass.CouponRows)
      .Set(QStringLiteral("%SC_STOCK_STATES%"), GetStockStateRows(site))
      .Set(QStringLiteral("%STS_LTD_MIN%"), ScriptNumberText(site.GetLimitedStockStatusMaxValue(), QStringLiteral("0")))
      .Set(QStringLiteral("%SC_COUNTRIES%"), GetSC_Countries(site, site.FML_LCID, site.GetSC_CountryList()))
      .Set(QStringLiteral("%SC_TAXES%"), GetTaxRows(site))
      .Set(QStringLiteral("%SC_DELMODES%"), site.GetUseShipments() ? GetDeliveryModesList(site) : FallbackDeliveryRow(site))
      .Set(QStringLiteral("%SC_PAYMODES%"), GetPaymentModesList(site));
  // One walk serves three outputs: the data script, the search script and the price list. They
  // therefore agree on which items exist.
  const TZvCatalogLists lists = WalkCatalog(site);
  // Rows and blocks end with a comma, so the last one is cut before the text goes into the
  // script's list.
  s.Set(QStringLiteral("%SC_PRODUCTS%"), TrimRightChar(lists.Products, u','))
      .Set(QStringLiteral("%SC_SUBPRODUCTS%"), TrimRightChar(lists.SubProducts, u','));
  s.Save();

  // The same condition under which the walk fills lists.Search; otherwise that text is empty.
  if (site.GetSE_Type() == QLatin1String("catalog")) {
    TraceShopStep(QStringLiteral("GenerateCartFiles.SaveShopcartData.Search"));
    SaveCatalogSearchScript(site, lists.Search);
  }
  // The server's price list, once per build, with the names of the main language.
  if (site.GetUseISBiz() && !site.FGP_ExportTemplate && site.FML_IsMainLang)
    SavePriceList(site, lists.Records, pass.CouponSalt);
}

// Only stores the two functions and runs nothing, so it must be called before the cart file steps
// are carried out.
void RegisterShopDataSteps() {
  CartFileSteps().SaveDataScripts = [](TZvCartPass& pass) { SaveDataScripts(pass); };
  CartFileSteps().SaveCustomerFormData = [](TZvCartPass& pass) { SaveCustomerFormData(pass.Site); };
}
