/*
 * Builds the JavaScript array text that the shop's data scripts embed for delivery and payment
 * modes, with small helpers for dates and pick-up codes. Delivery data flows from the site's XML
 * through ReadShipments; unchecked modes and zones are dropped, and stored texts are escaped on
 * their way into quoted strings. Building a list also writes to disk: delivery icons are copied
 * into the output's "_zvsc/", and payment scripts are generated for enabled modes. A failed icon
 * copy throws, so no partial delivery list is returned.
 */
#include "uzvShopScriptLists.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvPayment.h"
#include "uzvPaymentScripts.h"
#include "uzvShipments.h"
#include "uzvSite.h"

namespace {

QString JsText(const QString& text) { return EscapeJSString(text, QStringLiteral("<br>")); }

// Older numbered icons share one picture now.
QString CurrentDeliveryIcon(const QString& stored) {
  // Both ends of a range are included: "icon.dm.truck2.png" becomes "icon.dm.truck.png", while
  // "icon.dm.mail1.png" lies outside 2 to 3 and is returned unchanged.
  static const struct {
    const char* base;
    int first, last;
  } variants[] = {{"truck", 1, 3}, {"mail", 2, 3}, {"box", 2, 7}, {"fedex", 2, 2}};
  for (const auto& v : variants) {
    const QString base = QStringLiteral("icon.dm.") + QLatin1String(v.base);
    for (int i = v.first; i <= v.last; ++i)
      if (stored == base + QString::number(i) + QStringLiteral(".png")) return base + QStringLiteral(".png");
  }
  return stored;
}

// A rate column: "(max:beyond?min)values", the bracket only when max and values are set.
QString RateColumn(TShipmentData& zone, TShippingMeasure measure) {
  const TShippingTableRef t = ShippingTable(zone, measure);
  QString column;
  // With max 100, beyond 5 and min 10 the column starts "(100:5?10)". Without a max, beyond and
  // min are dropped too and the values stand alone.
  if (!t.Max->isEmpty() && !t.Values->isEmpty()) {
    column = u'(' + *t.Max;
    if (!t.Beyond->isEmpty()) column += u':' + *t.Beyond;
    if (!t.Min->isEmpty()) column += u'?' + *t.Min;
    column += u')';
  }
  return column + *t.Values;
}

// A stored text inside a double-quoted script string.
QString Quoted(const QString& text) { return u'"' + JsText(text) + u'"'; }

} // namespace

QString DeliveryModeId(const TXMLTag* shipment) { return StoredShipmentUID(shipment); }

QString GetDeliveryModesList(TZvSite& site) {
  // Read without creating anything in the document.
  const TXMLParser* doc = site.XMLData();
  const TXMLTag* shipments = doc ? doc->FindTag(QStringLiteral("site.shopcart.shipments")) : nullptr;
  if (!shipments) return QString();
  const QString shopDir = site.DirOutput() + QStringLiteral("_zvsc/");
  QStringList entries;
  for (TShipmentNode& shipment : ReadShipments(site, shipments, false)) {
    if (!shipment.Checked) continue;
    const TShipmentData& mode = shipment.Data;
    QString icon = CurrentDeliveryIcon(mode.sdIconFilename);
    if (!icon.isEmpty()) {
      // An SVG of the same base name in the shop folder is preferred: "icon.dm.truck.png" gives
      // way to "icon.dm.truck.svg". This must precede the copy and the zone rows, which both use
      // the final name.
      const QString svg = QFileInfo(icon).completeBaseName() + QStringLiteral(".svg");
      if (QFileInfo(ShopcartDir() + svg).isFile()) icon = svg;
      // Icons the user added live in the per-user overlay folder.
      const QString source = IsValidFileName(icon, true) ? ShipmentIconFile(icon) : QString();
      // A name holding a path separator fails the check and leaves the source empty, so nothing is
      // copied for it.
      if (!source.isEmpty()) {
        QDir().mkpath(shopDir);
        const QString error = CopyFileReplacing(source, shopDir + icon);
        if (!error.isEmpty()) throw EDVFileError(error);
      }
    }

    QString entry = QStringLiteral("[ '") + JsText(mode.sdUID) + QStringLiteral("',") + Quoted(mode.sdName) + u',' +
                    Quoted(mode.sdMode) + QStringLiteral(", [") + kCrLf;
    // Used zones are gathered first so that the comma test below counts them alone: with zones 1
    // and 3 checked, only zone 1's row is followed by a comma.
    QList<TShipmentZoneNode*> zones;
    for (TShipmentZoneNode& zone : shipment.Zones)
      if (zone.Checked) zones << &zone;
    for (int i = 0; i < zones.size(); ++i) {
      TShipmentData& zone = zones[i]->Data;
      // The columns carry no names, so their order is what tells them apart.
      const QStringList columns{QString(zone.sdZones).replace(u';', u','),
                                RateColumn(zone, TShippingMeasure::Amount),
                                RateColumn(zone, TShippingMeasure::Weight),
                                RateColumn(zone, TShippingMeasure::Quantity),
                                zone.sdTaxes,
                                HtmlEscape(zone.sdDesc),
                                icon};
      QStringList quoted;
      for (const QString& c : columns) quoted << Quoted(c);
      entry += u'[' + quoted.join(u',') + u']';
      if (i + 1 < zones.size()) entry += u',';
      entry += kCrLf;
    }
    entry += QStringLiteral("],") + (mode.sdNoReb ? QStringLiteral("true") : QStringLiteral("false"));
    // The pick-up widget needs the shop's own customer code: without one (or with the
    // carrier's sample code) the mode is offered without it, so that no order is ever placed
    // under an account that is not the shop's.
    if (mode.sdWidget.contains(QLatin1String(kShipmentWidgetPickup)) && HasOwnPickupCode(mode.sdMRCode))
      entry += QStringLiteral(",[],\"WID_MONDIALRELAY:") + JsText(mode.sdMRCode) + u'"';
    entries << entry + u']';
  }
  QString result;
  for (int i = 0; i < entries.size(); ++i) result += entries[i] + (i + 1 < entries.size() ? QStringLiteral(",") : QString()) + kCrLf;
  return result;
}

QString GetPaymentModesList(TZvSite& site) {
  QString result;
  const TXMLTags payments = site.GetXmlPayments();
  for (int position = 0; position < payments.size(); ++position) {
    const TZvPayment payment(payments[position]);
    if (!payment.GetEnabled()) continue;
    // The position counts disabled modes too, so switching one off does not renumber those after
    // it.
    result += payment.GetPayment_SC_PAYMODE(position) + QStringLiteral(",") + kCrLf;
    GeneratePaymentScripts(payment);
  }
  // Takes off the last comma with its CR LF, three characters; an empty list is left as it is.
  if (result.endsWith(QStringLiteral(",\r\n"))) result.chop(3);
  return result;
}

bool HasOwnPickupCode(const QString& code) {
  const QString trimmed = code.trimmed();
  // Trimming makes a code of blanks count as empty, and the prefix test matches the sample code
  // whatever follows it.
  return !trimmed.isEmpty() && !trimmed.startsWith(QLatin1String("QXMPLZ"));
}

QString DateToScriptText(const QDate& date, bool compact) {
  // Day zero of the original's dates is what an empty date reads as.
  if (!date.isValid() || date == QDate(1899, 12, 30)) return QString();
  return date.toString(compact ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd"));
}
