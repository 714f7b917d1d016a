/*
 * Fills and saves the script behind the shop's catalogue search. SaveCatalogSearchScript receives
 * the product rows ready-made from its caller, adds the catalogue names from CatalogFilterList and
 * writes the texts, switches and sort codes from the site's settings. Both lists arrive with a
 * comma after each entry, and the last one is trimmed just before they go into the template.
 */
#include "uzvCatalogSearch.h"

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvShopScript.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// The search template takes its switches as 1 and 0, while the two event flags at the end of the
// chain go through SetFlag.
QString Digit(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

QString CatalogFilterList(TZvSite& site) {
  if (!site.GetSE2_UseCatalogFilter()) return QString();
  QString list;
  TZvTopicList* topics = site.TopicList();
  // A site without a topic list gives an empty filter, the same result as a filter that is
  // switched off.
  if (!topics) return list;
  for (int i = 0; i < topics->Count(); ++i) {
    TZvTopic* topic = (*topics)[i];
    // A topic has to pass all three tests. A catalogue that shows no prices or is excluded from
    // the local search would otherwise be offered as a filter choice.
    if (topic->GetType() != QLatin1String("catalogue") || !topic->GetUsePrice() || topic->GetDisableLocalSearchEng())
      continue;
    QString name = topic->GetTopicName();
    // Double quotes are removed from the name because it is wrapped in them on the next line.
    // ShopJs then takes care of the other characters.
    name.remove(u'"');
    // Every entry brings its own comma, so catalogues Shoes and Hats give "Shoes","Hats", and the
    // caller has to trim the end.
    list += u'"' + ShopJs(name) + QStringLiteral("\",");
  }
  return list;
}

void SaveCatalogSearchScript(TZvSite& site, const QString& searchRows) {
  TZvShopScript s(site, QStringLiteral("zvsc.search2"));
  // Pairs of placeholder and site text id, for the texts that go in without further work. A new
  // plain text needs only a row here; one that must be changed first, like the result message
  // below, is set separately.
  static const char* const texts[][2] = {
      {"%STR_SEARCH_QUERY_MSG%", "Search engine result message"},
      {"%STR_NEW_SEARCH%", "Search engine new search text"},
      {"%LBL_PRODUCT%", "Order item header : name"},
      {"%LBL_MINPRICE%", "Search engine minimum price label"},
      {"%LBL_MAXPRICE%", "Search engine maximum price label"},
      {"%LBL_PRICEORDER%", "Search engine catalog sort label"},
      {"%LBL_SORT_PRICE_UP%", "Search engine increasing price option"},
      {"%LBL_SORT_PRICE_DOWN%", "Search engine decreasing price option"},
      {"%LBL_SORT_NONE%", "Search engine no price sort option"},
      {"%LBL_SEARCHIN%", "Search engine catalog filter label"},
      {"%LBL_ALLCATALOGUES%", "Search engine all catalogs option"},
      {"%LBL_PICTURE%", "Search engine picture label"},
      {"%STR_NO_RESULT%", "Search engine no result found"},
      {"%STR_SEARCH_BUTTON%", "Search engine button text"},
  };
  for (const auto& t : texts) s.SetSiteText(QLatin1String(t[0]), QLatin1String(t[1]));
  // The non-breaking space is appended before escaping, so message and space enter the literal as
  // one text. The sort codes further down (1 none, 2 falling, 3 rising) are the same numbers that
  // the default order uses after this chain. The image size switch is reversed: small images give
  // 0, others 1.
  s.Set(QStringLiteral("%LBL_QUERY_RESULT%"), ShopJs(site._LC(QStringLiteral("Search engine found message")) + QStringLiteral("&nbsp;")))
      .SetSiteText(QStringLiteral("%LBL_ITREFERENCE%"), QStringLiteral("Order item header : reference"))
      .SetSiteText(QStringLiteral("%LBL_ITPRICE%"), QStringLiteral("Product price label"))
      .SetSiteText(QStringLiteral("%LBL_PRICEERROR%"), QStringLiteral("Price error message"))
      .Set(QStringLiteral("%LBL_CURRENCY%"), ShopJs(site.GetSiteCurrencyString()))
      .Set(QStringLiteral("%MIN_WORD_LEN%"), ScriptNumberText(site.GetSE_MinWordLen(), QStringLiteral("2")))
      .Set(QStringLiteral("%BOLD_LINKS%"), Digit(site.GetSE_BoldLinks()))
      .Set(QStringLiteral("%ALLWORDSONLY%"), Digit(site.GetSE_AllWordsOnly()))
      .Set(QStringLiteral("%SHOWREFERENCES%"), Digit(site.GetSE2_ShowReferences()))
      .Set(QStringLiteral("%MIN_PRICE%"), Digit(site.GetSE2_UseMinPriceFilter()))
      .Set(QStringLiteral("%MAX_PRICE%"), Digit(site.GetSE2_UseMaxPriceFilter()))
      .Set(QStringLiteral("%SE_SEARCHCAT%"), Digit(site.GetSE2_UseCatalogFilter()))
      .Set(QStringLiteral("%SE_SEARCHCAT_ALL%"), QStringLiteral("0"))
      .Set(QStringLiteral("%SE_SORT_NONE%"), QStringLiteral("1"))
      .Set(QStringLiteral("%SE_SORT_PRICE_DOWN%"), QStringLiteral("2"))
      .Set(QStringLiteral("%SE_SORT_PRICE_UP%"), QStringLiteral("3"))
      .Set(QStringLiteral("%SE_SORT%"), Digit(site.GetSE2_OrderByPrice()))
      .Set(QStringLiteral("%SE_CATALOG_DISPLAY_STYLE%"), Digit(site.GetSE_UseCatalogDisplay()))
      .Set(QStringLiteral("%SE_USE_CART%"), Digit(site.GetSE_UseCart()))
      .Set(QStringLiteral("%SE_MAX_RESULT%"), QString::number(site.GetSE_MaxResults()))
      .Set(QStringLiteral("%SE_IMG_SIZE%"), site.GetSE2_UseSmallImages() ? QStringLiteral("0") : QStringLiteral("1"))
      .SetFlag(QStringLiteral("%FBPIXEL_EVENT_ACTIVATED%"), site.GetUseFacebookPixel_SE_Events())
      .SetFlag(QStringLiteral("%GA_EVENT_ACTIVATED%"), site.GetUseGoogleAnalytics_SE_Events());
  // The default order is expressed in the sort codes set above: catalog_order gives 1 and
  // price_dec gives 2. Every other stored value, an empty one included, gives 3, rising price. If
  // those codes change, these have to change with them.
  const QString order = site.GetSE2_DefaultOrder();
  s.Set(QStringLiteral("%SE_SORTCOMPARE%"), order == QLatin1String("catalog_order") ? QStringLiteral("1")
                                             : order == QLatin1String("price_dec")   ? QStringLiteral("2")
                                                                                     : QStringLiteral("3"))
      .Set(QStringLiteral("%SE_CATALOGS%"), TrimRightChar(CatalogFilterList(site), u','))
      .Set(QStringLiteral("%SE_PRODUCTS%"), TrimRightChar(searchRows, u','));
  // Unlike the other scripts of the shop shown here, this one is saved with the argument true,
  // which asks for the byte-order mark that the header promises.
  s.Save(true);
}
