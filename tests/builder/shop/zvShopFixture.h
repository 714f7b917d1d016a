// A small shop for the tests of the shop's browser scripts: its settings (a coupon, a tax,
// a delivery mode with a rate table, the cash payment mode, the order address), and the
// data-script and customer-form steps filled the way the shop generator fills them (product
// rows of 20 fields, the search rows, the field rows of the customer form). The tests use the
// generator's own steps instead once the builder has them (CartFileSteps() set).
#pragma once

#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvCartFiles.h"
#include "uzvFolders.h"
#include "uzvPageNames.h"
#include "uzvShopDataLists.h"
#include "uzvShopScript.h"
#include "uzvShopScriptLists.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvTestSupport.h"

namespace zvtest {

inline const char kFixtureCoupon[] = "PROMO10";

// The shop settings of the fixture: prices without tax, VAT 20 % in France, a parcel mode
// priced by order amount (9.90 below 100, free from there), cash payment, a 10 % coupon.
inline void PutFixtureShopSettings(TZvSite& site) {
  site.SetSC_StoreCnt(QStringLiteral("FR"));
  site.SetSC_CountryList(QStringLiteral("FR;BE;DE"));
  site.SetVATIncluded(false);
  site.SetOrderFormEmail(QStringLiteral("shop@example.com"));
  site.SetSC_RebatesEnabled(true);
  site.SetRebateCouponEnabled(true);
  TXMLTag* coupons = site.SettingsArea(QStringLiteral("site.shopcart.rebates.coupons"));
  coupons->AddChild(QStringLiteral("coupon"))
      ->ParseXML(QStringLiteral("<coupon><codename>%1</codename><label>Ten off</label><type>percent</type>"
                                "<value>10</value><minamount>0</minamount></coupon>")
                     .arg(QLatin1String(kFixtureCoupon)));
  site.SettingsArea(QStringLiteral("site.shopcart.taxes"))
      ->AddChild(QStringLiteral("tax"))
      ->ParseXML(QStringLiteral("<tax><uid>VAT</uid><name>VAT</name><label>VAT {RATE}%</label><type>rate</type>"
                                "<autoapply>1</autoapply><zones>FR;BE=20\r\nDE=19</zones></tax>"));
  site.SettingsArea(QStringLiteral("site.shopcart.shipments"))
      ->AddChild(QStringLiteral("shipment"))
      ->ParseXML(QStringLiteral(
          "<shipment used=\"yes\"><uid>DM001</uid><name>Parcel</name><iconfilename>icon.dm.truck1.png</iconfilename>"
          "<shipping_zones><shipping_zone used=\"yes\"><zones>FR;BE;DE</zones>"
          "<ratesA><max></max><values>100:0/0:9.9</values><unitvalue_beyong_max></unitvalue_beyong_max></ratesA>"
          "<description>Two days</description></shipping_zone></shipping_zones></shipment>"));
  site.SetUseShipments(true);
  site.SetShopcartPayModeEnabled(true);
  const QString cash = QString::fromUtf8(ReadBytes(ShopcartDir() + QStringLiteral("pm.cash-en.xml")));
  const qsizetype at = cash.indexOf(QStringLiteral("<payment>"));
  if (at >= 0)
    site.SettingsArea(QStringLiteral("site.shopcart.payments"))->AddChild(QStringLiteral("payment"))->ParseXML(cash.mid(at));
}

inline QString FixtureQuoted(const QString& text) { return u'"' + ShopJs(text) + u'"'; }

// The catalogue walk of the fixture: one row per priced item of the catalogue topics.
inline void FillFixtureProductRows(TZvSite& site, QString* products, QString* search) {
  for (TZvTopic* topic : *site.TopicList()) {
    if (topic->GetType() != QLatin1String("catalogue") || !topic->GetUsePrice()) continue;
    for (TXMLTag* item : topic->Item_GetEnabledItems()) {
      const QString pid = topic->ShopItem_GetPUID(item);
      const QString price = item->ReadString(QStringLiteral("shopinfo.price"), QStringLiteral("0.00"));
      QString name = item->ReadString(QStringLiteral("brickvals.brickval.title"), QStringLiteral("item")).trimmed();
      const QStringList quoted = {
          FixtureQuoted(item->ReadString(QStringLiteral("shopinfo.ref"))),
          FixtureQuoted(name),
          FixtureQuoted(GetPageFN(site, TZvTopicRef::Of(topic), TZvItemRef::Of(item))),
          FixtureQuoted(price),
          FixtureQuoted(QString()),
          FixtureQuoted(QStringLiteral("VAT")),
          FixtureQuoted(QStringLiteral("0.5")),
          FixtureQuoted(QString()),
          FixtureQuoted(QString()),
          FixtureQuoted(QStringLiteral("1")),
          FixtureQuoted(QStringLiteral("-1")),
          FixtureQuoted(QStringLiteral("1")),
          FixtureQuoted(QStringLiteral("-1"))};
      *products += QStringLiteral("['") + pid + QStringLiteral("',") + quoted.join(u',') +
                   QStringLiteral(",STS_OK,\"\",\"\",\"\",[], []],");
      *search += QStringLiteral("\r\n['") + pid + QStringLiteral("',\"\",") + FixtureQuoted(topic->GetTopicName()) + u',' +
                 FixtureQuoted(name) + QStringLiteral(",1],");
    }
  }
  while (products->endsWith(u',')) products->chop(1);
  while (search->endsWith(u',')) search->chop(1);
}

// The data script and the catalogue search script of the fixture shop.
inline void SaveFixtureDataScripts(TZvCartPass& pass) {
  TZvSite& site = pass.Site;
  QString products, search;
  FillFixtureProductRows(site, &products, &search);
  TZvShopScript data(site, QStringLiteral("zvsc.data"));
  data.Set(QStringLiteral("%PM_ORG_NAME%"), ShopJs(QStringLiteral("Fixture \"shop\"")))
      .Set(QStringLiteral("%PM_ORG_CONTACT%"), QString())
      .Set(QStringLiteral("%PM_ORG_ADDRESS%"), QString())
      .Set(QStringLiteral("%PM_ORG_WEBSITE%"), QString())
      .Set(QStringLiteral("%SC_REBATES%"), pass.CouponRows)
      .Set(QStringLiteral("%SC_STOCK_STATES%"), GetStockStateRows(site))
      .Set(QStringLiteral("%STS_LTD_MIN%"), QStringLiteral("5"))
      .Set(QStringLiteral("%SC_COUNTRIES%"),
           QStringLiteral("[\"France\",\"FR\"],[\"Belgium\",\"BE\"],[\"Germany\",\"DE\"]"))
      .Set(QStringLiteral("%SC_TAXES%"), GetTaxRows(site))
      .Set(QStringLiteral("%SC_DELMODES%"), GetDeliveryModesList(site))
      .Set(QStringLiteral("%SC_PAYMODES%"), GetPaymentModesList(site))
      .Set(QStringLiteral("%SC_PRODUCTS%"), products)
      .Set(QStringLiteral("%SC_SUBPRODUCTS%"), QString());
  data.Save();
  TZvShopScript se(site, QStringLiteral("zvsc.search2"));
  se.Set(QStringLiteral("%SE_CATALOGS%"), QStringLiteral("\"Shop\""))
      .Set(QStringLiteral("%SE_PRODUCTS%"), search);
  // Every other placeholder of the search script: texts empty, switches and numbers off.
  QString& text = se.Text();
  static const QRegularExpression quoted(QStringLiteral("\"%[A-Z0-9_]+%\""));
  static const QRegularExpression bare(QStringLiteral("%[A-Z0-9_]+%"));
  text.replace(quoted, QStringLiteral("\"\""));
  text.replace(bare, QStringLiteral("0"));
  se.Save(true);
}

// The customer form of the fixture: e-mail typed twice, names, address, country.
inline void SaveFixtureCustomerForm(TZvCartPass& pass) {
  TZvSite& site = pass.Site;
  TZvShopScript s(site, QStringLiteral("zvsc.custform"));
  const QString fields = QStringLiteral(
      "[ \"email\", \"E-mail:\", \"email\", CIF_TYPE_LOGIN, true, true, true, 'null', \"Please fill\", 47, \"\", \"\", false ],\r\n"
      "[ \"firstname\", \"First name:\", \"firstname\", CIF_TYPE_EDIT, true, true, false, '', \"Please fill\", 47, \"\", \"\", false ],\r\n"
      "[ \"lastname\", \"Last name:\", \"lastname\", CIF_TYPE_EDIT, true, true, false, '', \"Please fill\", 47, \"\", \"\", false ],\r\n"
      "[ \"address1\", \"Address:\", \"address1\", CIF_TYPE_EDIT, true, true, false, '', \"Please fill\", 47, \"\", \"\", false ],\r\n"
      "[ \"city\", \"City:\", \"city\", CIF_TYPE_EDIT, true, true, false, '', \"Please fill\", 47, \"\", \"\", false ],\r\n"
      "[ \"zip\", \"Postal code:\", \"zip\", CIF_TYPE_EDIT, true, true, false, '', \"Please fill\", 7, \"\", \"\", false ],\r\n"
      "[ \"country\", \"Country:\", \"country\", CIF_TYPE_COUNTRY, true, true, false, '', \"Please fill\", 47, \"\", \"\", false ],\r\n"
      "[ \"state\", \"\", \"state\", CIF_TYPE_COUNTRY_STATE, true, true, false, '', \"Please fill\", 47, \"\", \"\", false ]");
  s.Set(QStringLiteral("%CI_FIELDS%"), fields)
      .Set(QStringLiteral("%CIF_REQUIRED_FIELD%"), QStringLiteral("The field {S} is required."))
      .Set(QStringLiteral("%CIF_CONFIRM_MSG%"), QStringLiteral("The two values of the field {S} differ."))
      .Set(QStringLiteral("%CIF_DEFAULT_FIELD_SIZE%"), QStringLiteral("47"));
  QString& text = s.Text();
  static const QRegularExpression quoted(QStringLiteral("\"%[A-Z0-9_]+%\""));
  static const QRegularExpression bare(QStringLiteral("%[A-Z0-9_]+%"));
  text.replace(quoted, QStringLiteral("\"\""));
  text.replace(bare, QStringLiteral("false"));
  s.Save();
}

// Sets the fixture's data and customer-form steps where the builder has none.
inline void UseFixtureStepsWhereMissing() {
  TZvCartFileSteps& steps = CartFileSteps();
  if (!steps.SaveDataScripts) steps.SaveDataScripts = SaveFixtureDataScripts;
  if (!steps.SaveCustomerFormData) steps.SaveCustomerFormData = SaveFixtureCustomerForm;
}

} // namespace zvtest
