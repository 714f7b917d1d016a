#include "uzvUpgradeShop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvSite.h"
#include "uzvSiteCheck.h"
#include "uzvUpgradeServices.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("TZvSite", text); }

int CountLimits(const TZvSite& site, const QString& kind, int limitDecimals) {
  const TXMLTag& doc = *site.XMLData();
  const QString general = QStringLiteral("site.general.");
  if (doc.FindTag(general + kind + QStringLiteral("shippinglimitcount")))
    return doc.ReadInteger(general + kind + QStringLiteral("shippinglimitcount"), -1);
  const QString zeroLimit = FormatDecimalText(QStringLiteral("0"), limitDecimals);
  for (int i = 1; i <= 6; ++i) {
    const QString n = QString::number(i);
    const QString limit = FormatDecimalText(
        doc.ReadString(general + kind + QStringLiteral("shippinglimit") + n, QStringLiteral("0")), limitDecimals);
    const QString amount =
        FormatDecimalText(doc.ReadString(general + kind + QStringLiteral("shippingamount") + n, QStringLiteral("0")), 2);
    if (limit == zeroLimit && amount == QLatin1String("0.00")) return i - 1;
  }
  return 6;
}

} // namespace

int CountFixedShippingLimits(const TZvSite& site) { return CountLimits(site, QStringLiteral("fixed"), 2); }
int CountWeightShippingLimits(const TZvSite& site) { return CountLimits(site, QStringLiteral("weight"), 3); }

void CheckShipments(TZvSite& site) {
  if (site.GetSiteMajorVersion() >= 4) return;
  TXMLTag& doc = *site.XMLData();
  const QString folder = site.DirData() + QStringLiteral("_shipments/");
  const QString file = folder + QStringLiteral("shipments.xml");
  const int prices = CountFixedShippingLimits(site);
  const int weights = CountWeightShippingLimits(site);
  if (!QFileInfo::exists(file) && (prices > 0 || weights > 0)) {
    const auto key = [&doc](const QString& name, int i) {
      return doc.ReadString(QStringLiteral("site.general.") + name + QString::number(i));
    };
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"\" ?>") << QStringLiteral("<shipments>")
          << QStringLiteral("  <shipment used=\"yes\">")
          << QStringLiteral("    <name>") + Tr("Default shipment") + QStringLiteral("</name>")
          << QStringLiteral("    <description></description>") << QStringLiteral("    <countries>ALL</countries>")
          << QStringLiteral("    <vat_rate>0</vat_rate>") << QStringLiteral("    <shippingmethod>weight</shippingmethod>")
          << QStringLiteral("    <price_limits>");
    for (int i = 1; i <= prices; ++i)
      lines << QStringLiteral("      <limit>")
            << QStringLiteral("        <value>") + key(QStringLiteral("fixedshippinglimit"), i) + QStringLiteral("</value>")
            << QStringLiteral("\t      <amount>") + key(QStringLiteral("fixedshippingamount"), i) + QStringLiteral("</amount>")
            << QStringLiteral("      </limit>");
    lines << QStringLiteral("    </price_limits>") << QStringLiteral("    <weight_limits>");
    for (int i = 1; i <= weights; ++i)
      lines << QStringLiteral("      <limit>")
            << QStringLiteral("        <value>") + key(QStringLiteral("weightshippinglimit"), i) + QStringLiteral("</value>")
            << QStringLiteral("       \t<amount>") + key(QStringLiteral("weightshippingamount"), i) + QStringLiteral("</amount>")
            << QStringLiteral("      </limit>");
    lines << QStringLiteral("    </weight_limits>") << QStringLiteral("  </shipment>") << QStringLiteral("</shipments>");
    QDir().mkpath(folder);
    if (!SaveTextFileAnsi(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be written.").arg(file));
  }
  for (const char* name : {"shippingmethod", "shippingpricemethod", "shippingweight", "fixedshippinglimitcount",
                           "weightshippinglimitcount"})
    doc.DeleteTag(QStringLiteral("site.general.") + QString::fromLatin1(name));
  for (int i = 1; i <= 6; ++i)
    for (const char* name : {"fixedshippinglimit", "fixedshippingamount", "weightshippinglimit", "weightshippingamount"})
      doc.DeleteTag(QStringLiteral("site.general.") + QString::fromLatin1(name) + QString::number(i));
}

namespace {

// The rate pairs of the limits of an old shipment, the last limit first.
QString OldRates(const TXMLTag* limits) {
  QString rates;
  if (!limits) return rates;
  for (const TXMLTag* limit : limits->Children()) {
    if (limit->Name().compare(QLatin1String("limit"), Qt::CaseInsensitive) != 0) continue;
    const QString pair = limit->ReadString(QStringLiteral("value"), QStringLiteral("0")) + QLatin1Char(':') +
                         limit->ReadString(QStringLiteral("amount"), QStringLiteral("0"));
    rates = rates.isEmpty() ? pair : pair + QLatin1Char('/') + rates;
  }
  return rates;
}

} // namespace

void ZvUpgradeOldShipmentsFile(TZvSite& site) {
  const QString folder = site.DirData() + QStringLiteral("_shipments");
  const QString file = folder + QStringLiteral("/shipments.xml");
  if (QFileInfo::exists(file)) {
    TXMLTag* shipments = site.XMLData()->FindTag(QStringLiteral("site.shopcart.shipments"), true);
    TXMLTag* mode = shipments->AddChild(QStringLiteral("shipment"));
    mode->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    mode->WriteString(QStringLiteral("name"), Tr("Shipment"));
    mode->WriteString(QStringLiteral("uid"), RandomAlphaNum(5));
    mode->WriteString(QStringLiteral("mode"), QStringLiteral("order"));
    mode->WriteString(QStringLiteral("iconfilename"), QStringLiteral("icon.dm.box.png"));
    TXMLTag* zones = mode->FindTag(QStringLiteral("shipping_zones"), true);
    TXMLParser old;
    old.Parse(LoadTextFileAuto(file));
    if (const TXMLTag* oldShipments = old.FindTag(QStringLiteral("shipments"))) {
      for (const TXMLTag* shipment : oldShipments->Children()) {
        if (shipment->Name().compare(QLatin1String("shipment"), Qt::CaseInsensitive) != 0) continue;
        TXMLTag* zone = zones->AddChild(QStringLiteral("shipping_zone"));
        zone->SetAttr(QStringLiteral("used"), shipment->GetAttr(QStringLiteral("used")));
        zone->WriteString(QStringLiteral("zonename"), ReplaceOldZVFieldsToV4(shipment->ReadString(QStringLiteral("name"))));
        zone->WriteString(QStringLiteral("description"),
                          ReplaceOldZVFieldsToV4(shipment->ReadString(QStringLiteral("description"))));
        QString countries = shipment->ReadString(QStringLiteral("countries"), QStringLiteral("ALL"));
        if (countries == QLatin1String("ALL")) countries = site.GetSC_CountryList();
        else countries.replace(QLatin1Char(' '), QLatin1Char(';'));
        zone->WriteString(QStringLiteral("zones"), countries);
        zone->WriteString(QStringLiteral("taxes"), QString());
        const QString ratesA = OldRates(shipment->FindTag(QStringLiteral("price_limits")));
        if (!ratesA.isEmpty()) zone->WriteString(QStringLiteral("ratesA.values"), ratesA);
        const QString ratesW = OldRates(shipment->FindTag(QStringLiteral("weight_limits")));
        if (!ratesW.isEmpty()) zone->WriteString(QStringLiteral("ratesW.values"), ratesW);
      }
    }
  }
  if (QFileInfo(folder).isDir()) DeleteFolderTree(folder);
}

void ZvRepairPayPalButtonShape(TZvSite& site) {
  const TXMLTag* payments = site.XMLData()->FindTag(QStringLiteral("site.shopcart.payments"));
  if (!payments) return;
  TXMLTag* first = nullptr;
  for (TXMLTag* child : payments->Children())
    if (child->Name().compare(QLatin1String("payment"), Qt::CaseInsensitive) == 0) {
      first = child;
      break;
    }
  if (!first) return;
  const TXMLTag* fields = first->FindTag(QStringLiteral("fields"));
  if (!fields) return;
  TXMLTag* pill = nullptr;
  for (TXMLTag* field : fields->Children())
    if (field->Name().compare(QLatin1String("field"), Qt::CaseInsensitive) == 0 &&
        field->GetAttr(QStringLiteral("name")) == QLatin1String("btn_pp_pill"))
      pill = field;
  if (!pill) return;
  const QString value = pill->ReadString(QStringLiteral("value"), QStringLiteral("dummy"));
  if (value != QLatin1String("0") && value != QLatin1String("1")) pill->WriteString(QStringLiteral("value"), QStringLiteral("0"));
}

void ZvCopySiteShopPictures(TZvSite& site) {
  ZvCopyAssetFiles(site.DirData() + QStringLiteral("_imgcart/"), ZvSiteShopPicturesOverlayDir());
}
