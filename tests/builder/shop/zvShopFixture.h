// A small shop for the tests of the shop's browser scripts: its settings (a coupon, a tax,
// a delivery mode with a rate table, the cash payment mode, the order address).
#pragma once

#include "sDVFiles.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "zvServiceTestSupport.h"
#include "zvTestSupport.h"

namespace zvtest {

inline const char kFixtureCoupon[] = "PROMO10";

// The program's data a published shop needs: the server-side and the shop's templates, the
// country lists and the texts of the order mails, copied from the staged program data.
inline void InstallPublishedShopData() {
  InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  InstallDataTree(QStringLiteral("templates/shopcart"), ShopcartDir());
  const QDir locale(DataDir() + QStringLiteral("/locale"));
  for (const QString& name : locale.entryList({QStringLiteral("countries-*.txt"), QStringLiteral("DeliveryEmails-*.txt")}, QDir::Files)) {
    QFile::remove(LocaleDir() + name);
    QFile::copy(locale.filePath(name), LocaleDir() + name);
  }
}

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

} // namespace zvtest
