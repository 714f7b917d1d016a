#include "uzvShopScriptLists.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>

#include "sDVFiles.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvPayment.h"
#include "uzvPaymentScripts.h"
#include "uzvSite.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool Used(const TXMLTag* tag) { return tag->GetAttr(QStringLiteral("used")) == QLatin1String("yes"); }

QString JsText(const QString& text) { return EscapeJSString(text, QStringLiteral("<br>")); }

// Older numbered icons share one picture now.
QString CurrentDeliveryIcon(const QString& stored) {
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
QString RateColumn(const TXMLTag* zone, const QString& rate) {
  const TXMLTag* r = zone->FindTag(rate);
  if (!r) return QString();
  const QString max = r->ReadString(QStringLiteral("max"));
  const QString values = r->ReadString(QStringLiteral("values"));
  const QString beyond = r->ReadString(QStringLiteral("unitvalue_beyong_max"));
  const QString min = r->ReadString(QStringLiteral("min"));
  QString column;
  if (!max.isEmpty() && !values.isEmpty()) {
    column = u'(' + max;
    if (!beyond.isEmpty()) column += u':' + beyond;
    if (!min.isEmpty()) column += u'?' + min;
    column += u')';
  }
  return column + values;
}

// A stored text inside a double-quoted script string.
QString Quoted(const QString& text) { return u'"' + JsText(text) + u'"'; }

} // namespace

QString DeliveryModeId(const TXMLTag* shipment) {
  if (shipment->FindTag(QStringLiteral("uid"))) return shipment->ReadString(QStringLiteral("uid"));
  static QMutex lock;
  static QHash<const TXMLTag*, QString> made;
  const QMutexLocker locked(&lock);
  QString& id = made[shipment];
  if (id.isEmpty()) id = RandomAlphaNum(5);
  return id;
}

QString GetDeliveryModesList(TZvSite& site) {
  // Read without creating anything in the document.
  const TXMLParser* doc = site.XMLData();
  const TXMLTag* shipments = doc ? doc->FindTag(QStringLiteral("site.shopcart.shipments")) : nullptr;
  if (!shipments) return QString();
  const QString shopDir = site.DirOutput() + QStringLiteral("_zvsc/");
  QStringList entries;
  for (TXMLTag* shipment : shipments->FindTags(QStringLiteral("shipment"))) {
    if (!Used(shipment)) continue;
    const QString uid = DeliveryModeId(shipment);
    QString icon = CurrentDeliveryIcon(shipment->ReadString(QStringLiteral("iconfilename")));
    if (!icon.isEmpty()) {
      const QString svg = QFileInfo(icon).completeBaseName() + QStringLiteral(".svg");
      if (QFileInfo(ShopcartDir() + svg).isFile()) icon = svg;
      if (IsValidFileName(icon, true) && QFileInfo(ShopcartDir() + icon).isFile()) {
        QDir().mkpath(shopDir);
        const QString error = CopyFileReplacing(ShopcartDir() + icon, shopDir + icon);
        if (!error.isEmpty()) throw EDVFileError(error);
      }
    }

    QString entry = QStringLiteral("[ '") + JsText(uid) + QStringLiteral("',") +
                    Quoted(site.ReadLocString(shipment, QStringLiteral("name"), QString())) + u',' +
                    Quoted(shipment->ReadString(QStringLiteral("mode"), QStringLiteral("order"))) + QStringLiteral(", [") +
                    kCrLf;
    TXMLTags zones;
    if (const TXMLTag* list = shipment->FindTag(QStringLiteral("shipping_zones")))
      for (TXMLTag* zone : list->FindTags(QStringLiteral("shipping_zone")))
        if (Used(zone)) zones << zone;
    for (int i = 0; i < zones.size(); ++i) {
      TXMLTag* zone = zones[i];
      const QStringList columns{
          QString(zone->ReadString(QStringLiteral("zones"))).replace(u';', u','),
          RateColumn(zone, QStringLiteral("ratesA")),
          RateColumn(zone, QStringLiteral("ratesW")),
          RateColumn(zone, QStringLiteral("ratesQ")),
          zone->ReadString(QStringLiteral("taxes")),
          HtmlEscape(site.ReadLocString(zone, QStringLiteral("description"), QString())),
          icon};
      QStringList quoted;
      for (const QString& c : columns) quoted << Quoted(c);
      entry += u'[' + quoted.join(u',') + u']';
      if (i + 1 < zones.size()) entry += u',';
      entry += kCrLf;
    }
    entry += QStringLiteral("],") +
             (shipment->ReadBool(QStringLiteral("noreb"), false) ? QStringLiteral("true") : QStringLiteral("false"));
    if (shipment->ReadString(QStringLiteral("widget")).contains(QLatin1String("WID_MONDIALRELAY"))) {
      const QString def = QString::fromLatin1(kMondialRelayDefaultCode);
      QString code = shipment->ReadString(QStringLiteral("mrcode"), def);
      if (code.isEmpty() || code.startsWith(def.left(6))) code = def;
      entry += QStringLiteral(",[],\"WID_MONDIALRELAY:") + JsText(code) + u'"';
    }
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
    result += payment.GetPayment_SC_PAYMODE(position) + QStringLiteral(",") + kCrLf;
    GeneratePaymentScripts(payment);
  }
  if (result.endsWith(QStringLiteral(",\r\n"))) result.chop(3);
  return result;
}

QString DateToScriptText(const QDate& date, bool compact) {
  // Day zero of the original's dates is what an empty date reads as.
  if (!date.isValid() || date == QDate(1899, 12, 30)) return QString();
  return date.toString(compact ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd"));
}
