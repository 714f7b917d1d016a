/*
 * Brings the shop data of older sites to the current layout, editing the site document in place.
 * Shipping tiers travel in two steps: CheckShipments moves them from numbered site.general tags
 * into _shipments/shipments.xml, and ZvUpgradeOldShipmentsFile turns that file into zones under
 * site.shopcart.shipments and deletes the folder, so the first must run before the second. The
 * PayPal upgrade works on generated XML text and parses it back, which ties it to the exact tabs
 * and line ends of that text. The remaining steps repair one PayPal field, copy shop pictures and
 * rewrite product relations from references to PUIDs.
 */
#include "uzvUpgradeShop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "uzvSiteCheck.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvUpgradeServices.h"

namespace {

// Translations are looked up by context and source text, so the context has to stay "TZvSite" for
// these strings to be found.
QString Tr(const char* text) { return QCoreApplication::translate("TZvSite", text); }

// A stored count wins over counting. Without one, the six numbered slots are read in order and the
// first empty pair ends the list: limits 50 and 100 with slot 3 at 0 and 0 give 2.
int CountLimits(const TZvSite& site, const QString& kind, int limitDecimals) {
  const TXMLTag& doc = *site.XMLData();
  const QString general = QStringLiteral("site.general.");
  if (doc.FindTag(general + kind + QStringLiteral("shippinglimitcount")))
    return doc.ReadInteger(general + kind + QStringLiteral("shippinglimitcount"), -1);
  // Zero is formatted with the same number of decimals as the limits, so that the two can be
  // compared as text.
  const QString zeroLimit = FormatDecimalText(QStringLiteral("0"), limitDecimals);
  for (int i = 1; i <= 6; ++i) {
    const QString n = QString::number(i);
    const QString limit = FormatDecimalText(
        doc.ReadString(general + kind + QStringLiteral("shippinglimit") + n, QStringLiteral("0")), limitDecimals);
    const QString amount =
        FormatDecimalText(doc.ReadString(general + kind + QStringLiteral("shippingamount") + n, QStringLiteral("0")), 2);
    // Both halves must be zero to end the list; a zero limit with an amount of 5.00 still counts
    // as a tier.
    if (limit == zeroLimit && amount == QLatin1String("0.00")) return i - 1;
  }
  return 6;
}

} // namespace

int CountFixedShippingLimits(const TZvSite& site) { return CountLimits(site, QStringLiteral("fixed"), 2); }
int CountWeightShippingLimits(const TZvSite& site) { return CountLimits(site, QStringLiteral("weight"), 3); }

void CheckShipments(TZvSite& site) {
  // Sites of major version 4 or later leave here with their tags untouched.
  if (site.GetSiteMajorVersion() >= 4) return;
  TXMLTag& doc = *site.XMLData();
  const QString folder = site.DirData() + QStringLiteral("_shipments/");
  const QString file = folder + QStringLiteral("shipments.xml");
  // Both counts are taken before the tags they are read from are deleted at the end.
  const int prices = CountFixedShippingLimits(site);
  const int weights = CountWeightShippingLimits(site);
  // An existing shipments file is kept as it is, and a site without any tier gets no file; the old
  // tags are deleted in both cases.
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
    // Slots are numbered from 1. A count of 0, or the -1 that stands for an unreadable stored
    // count, writes no limit.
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
    // Throwing here leaves the function before the deletions below, so the old settings stay in
    // the document when the file could not be written.
    if (!SaveTextFileAnsi(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be written.").arg(file));
  }
  for (const char* name : {"shippingmethod", "shippingpricemethod", "shippingweight", "fixedshippinglimitcount",
                           "weightshippinglimitcount"})
    doc.DeleteTag(QStringLiteral("site.general.") + QString::fromLatin1(name));
  // All six slots are cleared whatever the counts were, so tiers beyond the counted ones do not
  // stay behind.
  for (int i = 1; i <= 6; ++i)
    for (const char* name : {"fixedshippinglimit", "fixedshippingamount", "weightshippinglimit", "weightshippingamount"})
      doc.DeleteTag(QStringLiteral("site.general.") + QString::fromLatin1(name) + QString::number(i));
}

namespace {

// The rate pairs of the limits of an old shipment, the last limit first.
QString OldRates(const TXMLTag* limits) {
  QString rates;
  // A shipment without this list yields an empty text, which the caller takes as "write no rates".
  if (!limits) return rates;
  for (const TXMLTag* limit : limits->Children()) {
    if (limit->Name().compare(QLatin1String("limit"), Qt::CaseInsensitive) != 0) continue;
    const QString pair = limit->ReadString(QStringLiteral("value"), QStringLiteral("0")) + QLatin1Char(':') +
                         limit->ReadString(QStringLiteral("amount"), QStringLiteral("0"));
    // Each pair goes in front of those already collected, which reverses the order: 10:5 followed
    // by 20:8 becomes "20:8/10:5".
    rates = rates.isEmpty() ? pair : pair + QLatin1Char('/') + rates;
  }
  return rates;
}

} // namespace

// Adds one shipping mode to the site and gives it a zone for each shipment of the old file.
// Deleting the folder at the end also keeps a second run from adding the mode again.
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
        // Other children are passed over; the name is compared without regard to case.
        if (shipment->Name().compare(QLatin1String("shipment"), Qt::CaseInsensitive) != 0) continue;
        TXMLTag* zone = zones->AddChild(QStringLiteral("shipping_zone"));
        zone->SetAttr(QStringLiteral("used"), shipment->GetAttr(QStringLiteral("used")));
        zone->WriteString(QStringLiteral("zonename"), ReplaceOldZVFieldsToV4(shipment->ReadString(QStringLiteral("name"))));
        zone->WriteString(QStringLiteral("description"),
                          ReplaceOldZVFieldsToV4(shipment->ReadString(QStringLiteral("description"))));
        QString countries = shipment->ReadString(QStringLiteral("countries"), QStringLiteral("ALL"));
        // "ALL" is replaced by the site's own country list. An explicit list only changes its
        // separator: "FR BE" becomes "FR;BE".
        if (countries == QLatin1String("ALL")) countries = site.GetSC_CountryList();
        else countries.replace(QLatin1Char(' '), QLatin1Char(';'));
        zone->WriteString(QStringLiteral("zones"), countries);
        zone->WriteString(QStringLiteral("taxes"), QString());
        const QString ratesA = OldRates(shipment->FindTag(QStringLiteral("price_limits")));
        // The rates tag is written only when there are pairs, so a zone without price limits has
        // no ratesA.values from here; weight limits are treated the same way below.
        if (!ratesA.isEmpty()) zone->WriteString(QStringLiteral("ratesA.values"), ratesA);
        const QString ratesW = OldRates(shipment->FindTag(QStringLiteral("weight_limits")));
        if (!ratesW.isEmpty()) zone->WriteString(QStringLiteral("ratesW.values"), ratesW);
      }
    }
  }
  // This must come after the file has been read. It also runs when the folder exists without a
  // shipments.xml.
  if (QFileInfo(folder).isDir()) DeleteFolderTree(folder);
}

// Makes sure the btn_pp_pill field of the first payment holds "0" or "1". Only that first payment
// is looked at, and if it has no such field nothing changes.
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
  // The loop does not stop at a match, so with duplicate fields the last one is used.
  TXMLTag* pill = nullptr;
  for (TXMLTag* field : fields->Children())
    if (field->Name().compare(QLatin1String("field"), Qt::CaseInsensitive) == 0 &&
        field->GetAttr(QStringLiteral("name")) == QLatin1String("btn_pp_pill"))
      pill = field;
  if (!pill) return;
  // The default is neither "0" nor "1", so a missing value is treated like an invalid one and
  // written as "0".
  const QString value = pill->ReadString(QStringLiteral("value"), QStringLiteral("dummy"));
  if (value != QLatin1String("0") && value != QLatin1String("1")) pill->WriteString(QStringLiteral("value"), QStringLiteral("0"));
}

void ZvCopySiteShopPictures(TZvSite& site) {
  ZvCopyAssetFiles(site.DirData() + QStringLiteral("_imgcart/"), ZvSiteShopPicturesOverlayDir());
}

// Replaces the text of one tag inside one field of a payment, working on the XML as text. When the
// field, its end or the tag is not found, the text comes back unchanged, so callers can apply it
// without checking first.
QString SetPaymentFieldTag(const QString& text, const QString& fieldName, const QString& tagName, const QString& value) {
  // The closing quote is part of the marker, so "url_1" does not match "url_1_text". The marker
  // stops before the ">", which lets fields with further attributes match too.
  const QString start = QStringLiteral("\t\t\t<field name = \"") + fieldName + QLatin1Char('"');
  const QString end = QStringLiteral("\t\t\t</field>");
  const qsizetype s = text.indexOf(start);
  if (s < 0) return text;
  const qsizetype e = text.indexOf(end, s + start.size());
  if (e < 0) return text;
  QString content = text.mid(s + start.size(), e - s - start.size());
  const QString open = QLatin1Char('<') + tagName + QLatin1Char('>');
  const QString close = QStringLiteral("</") + tagName + QLatin1Char('>');
  // Only the written-out form is found: a self-closed <var_desc/> has no opening tag of this form,
  // and the field is left alone.
  const qsizetype a = content.indexOf(open);
  if (a < 0) return text;
  const qsizetype b = content.indexOf(close, a + open.size());
  if (b < 0) return text;
  // The value goes in as it is, without XML escaping, so it must already be fit to stand between
  // two tags.
  content.replace(a + open.size(), b - a - open.size(), value);
  QString result = text;
  // The replaced stretch runs from the field's start marker through its end marker, so both are
  // put back around the changed content.
  result.replace(s, e + end.size() - s, start + content + end);
  return result;
}

namespace {

// The texts of the fields of a payment template.
class TPaymentTemplate {
public:
  explicit TPaymentTemplate(const QString& file) { FDoc.Parse(LoadTextFileAuto(file)); }
  // Returns the tag's text from the first field of that name, or an empty text when the template
  // has no such field.
  QString Field(const QString& name, const char* tag) const {
    const TXMLTag* fields = FDoc.FindTag(QStringLiteral("payment.fields"));
    if (!fields) return QString();
    for (const TXMLTag* f : fields->Children())
      if (f->GetAttr(QStringLiteral("name")) == name) return f->ReadString(QString::fromLatin1(tag));
    return QString();
  }
  QString Presentation() const { return FDoc.ReadString(QStringLiteral("payment.provider_info.presentation")); }

private:
  TXMLParser FDoc;
};

// With lineEnd false the line stays open, so that text already in the document can follow on it.
QString Line(int tabs, const QString& text, bool lineEnd = true) {
  return QString(tabs, QLatin1Char('\t')) + text + (lineEnd ? QStringLiteral("\r\n") : QString());
}

// The three tabs before the field and its end tag match the markers SetPaymentFieldTag searches
// for; keep them in step.
QString CheckboxField(const char* name, const char* varName, const QString& label, const char* value) {
  return Line(3, QStringLiteral("<field name = \"%1\">").arg(QLatin1String(name))) +
         Line(4, QStringLiteral("<tab>Payment details</tab>")) +
         Line(4, QStringLiteral("<var_name>%1</var_name>").arg(QLatin1String(varName))) +
         Line(4, QStringLiteral("<var_type>checkbox[0|1]</var_type>")) +
         Line(4, QStringLiteral("<var_label>") + label + QStringLiteral("</var_label>")) + Line(4, QStringLiteral("<var_desc/>")) +
         Line(4, QStringLiteral("<value>%1</value>").arg(QLatin1String(value))) + Line(3, QStringLiteral("</field>"));
}

QString MerchantField(const char* name, const char* required, const char* varName, const QString& label,
                      const QString& desc) {
  return Line(3, QStringLiteral("<field name = \"%1\" required = \"%2\">").arg(QLatin1String(name), QLatin1String(required))) +
         Line(4, QStringLiteral("<tab>Merchant account</tab>")) +
         Line(4, QStringLiteral("<var_name>%1</var_name>").arg(QLatin1String(varName))) +
         Line(4, QStringLiteral("<var_type>edit</var_type>")) +
         Line(4, QStringLiteral("<var_label>") + label + QStringLiteral("</var_label>")) +
         Line(4, QStringLiteral("<var_desc>") + desc + QStringLiteral("</var_desc>")) + Line(4, QStringLiteral("<value></value>")) +
         Line(3, QStringLiteral("</field>"));
}

} // namespace

// Upgrades a PayPal payment from version 1.00 to 2.00. The payments are generated as text, the
// PayPal block is cut out and edited as a copy, then put back and the whole is parsed again. An
// upgraded block no longer matches the 1.00 marker, so running this again leaves it alone.
void ZvUpgradePayPal100(TZvSite& site) {
  TXMLTag* payments = site.XMLData()->FindTag(QStringLiteral("site.shopcart.payments"), true);
  QString x;
  payments->GenerateXML(x);
  // Name and version must follow each other directly, with these tabs and CR LF line ends. If
  // GenerateXML laid its text out differently, the payment would not be found and would stay at
  // 1.00.
  const QString m1 = QStringLiteral("\t<payment>\r\n\t\t<name>PayPal</name>\r\n\t\t<version>1.00</version>\r\n");
  const QString endMark = QStringLiteral("\t</payment>");
  const qsizetype s = x.indexOf(m1);
  if (s < 0) return;
  const qsizetype e = x.indexOf(endMark, s + m1.size());
  if (e < 0) return;
  const QString lang = GetUILangCode();
  QString templateFile = ShopcartDir() + QStringLiteral("pm.paypal-") + lang + QStringLiteral(".xml");
  // A language without its own template falls back to the English one; with neither present the
  // payment is left at 1.00.
  if (!QFileInfo::exists(templateFile)) templateFile = ShopcartDir() + QStringLiteral("pm.paypal-en.xml");
  if (!QFileInfo::exists(templateFile)) return;
  const TPaymentTemplate q(templateFile);
  QString b = x.mid(s, e + endMark.size() - s);
  // 27 is the length of the version line: two tabs, 23 characters of element and CR LF. The search
  // cannot fail, because the block starts with the marker that contains this line.
  b.replace(b.indexOf(QStringLiteral("\t\t<version>1.00</version>\r\n")), 27, QStringLiteral("\t\t<version>2.00</version>\r\n"));
  // For an English interface the existing texts are kept; for other languages they are replaced by
  // those of the template.
  if (lang != QLatin1String("en")) {
    const qsizetype p = b.indexOf(QStringLiteral("<presentation>"));
    if (p >= 0) {
      // 14 is the length of "<presentation>", so only the text between the two tags is exchanged.
      const qsizetype pe = b.indexOf(QStringLiteral("</presentation>"), p + 14);
      if (pe >= 0) b.replace(p + 14, pe - p - 14, q.Presentation());
    }
    const struct {
      const char* field;
      const char* tag;
    } texts[] = {{"merchant_1", "var_label"}, {"merchant_1", "var_desc"}, {"currency", "var_label"},
                 {"testmode", "var_label"},   {"testmode", "var_list"},   {"upload_ci", "var_label"},
                 {"upload_ci", "var_desc"},   {"upload_sc", "var_label"}, {"upload_sc", "var_desc"},
                 {"url_1", "var_label"},      {"url_1_text", "var_label"}, {"url_2", "var_label"},
                 {"url_2_text", "var_label"}};
    // Each pass works on the result of the one before; a field or tag absent from the block is
    // simply passed over.
    for (const auto& t : texts)
      b = SetPaymentFieldTag(b, QString::fromLatin1(t.field), QString::fromLatin1(t.tag),
                             q.Field(QString::fromLatin1(t.field), t.tag));
  }
  // The attributes are part of the marker, so a merchant_2 field that is required or in use is not
  // replaced.
  const QString oldMerchant = QStringLiteral("\t\t\t<field name = \"merchant_2\" required = \"no\" used = \"no\">");
  const qsizetype ms = b.indexOf(oldMerchant);
  if (ms >= 0) {
    const qsizetype me = b.indexOf(QStringLiteral("\t\t\t</field>"), ms + oldMerchant.size());
    // 11 is the length of the end marker, three tabs and "</field>". The one optional field gives
    // way to two: a required merchant_2 for the client ID and an optional merchant_3 for the
    // sandbox client ID.
    if (me >= 0)
      b.replace(ms, me + 11 - ms,
                MerchantField("merchant_2", "yes", "PW_PAYPAL_CLIENT_ID", q.Field(QStringLiteral("merchant_2"), "var_label"),
                              q.Field(QStringLiteral("merchant_2"), "var_desc")) +
                    MerchantField("merchant_3", "no", "PW_PAYPAL_SANDBOX_CLIENT_ID",
                                  q.Field(QStringLiteral("merchant_3"), "var_label"),
                                  q.Field(QStringLiteral("merchant_3"), "var_desc")));
  }
  const QString url1 = QStringLiteral("\t\t\t<field name = \"url_1\">");
  const qsizetype u = b.indexOf(url1);
  if (u >= 0) {
    // The new fields go in front of url_1. Since its opening tag is what gets replaced, the
    // inserted text ends with that same tag, without a line end, and the rest of the field follows
    // on unchanged.
    const QString options =
        CheckboxField("upload_version", "PW_PAYPAL_CHECKOUT", q.Field(QStringLiteral("upload_version"), "var_label"), "0") +
        CheckboxField("use_shipping", "PW_PAYPAL_USE_SHIPPING", q.Field(QStringLiteral("use_shipping"), "var_label"), "1") +
        CheckboxField("btn_pp_pill", "PW_PAYPAL_BTN_PILL", q.Field(QStringLiteral("btn_pp_pill"), "var_label"), "0") +
        Line(3, QStringLiteral("<field name = \"btn_pp_color\">")) + Line(4, QStringLiteral("<tab>Payment details</tab>")) +
        Line(4, QStringLiteral("<var_name>PW_PAYPAL_BTN_COLOR</var_name>")) + Line(4, QStringLiteral("<var_type>combobox</var_type>")) +
        Line(4, QStringLiteral("<var_label>") + q.Field(QStringLiteral("btn_pp_color"), "var_label") + QStringLiteral("</var_label>")) +
        Line(4, QStringLiteral("<var_desc/>")) + Line(4, QStringLiteral("<var_list>gold|blue|silver|black|white</var_list>")) +
        Line(4, QStringLiteral("<value>gold</value>")) + Line(3, QStringLiteral("</field>")) + Line(3, QStringLiteral("<field name = \"url_1\">"), false);
    b.replace(u, url1.size(), options);
  }
  // The positions s and e still hold, because all edits so far were made on the copy and not on x.
  x.replace(s, e + endMark.size() - s, b);
  // The element is emptied before the complete text is read back. Pointers to its earlier children
  // must not be kept across this step.
  payments->Clear();
  payments->ParseXML(x);
  // Reached only after an actual upgrade; the early returns above leave the modified state alone.
  site.SetModified(true);
}

// Turns rules that name products by reference into relations that name them by PUID. With A1
// mapped to p1 and B2 to p2, "A1=/B2/C3/" becomes "p1=/p2/C3/"; C3, which no item matches, stays
// as it is.
void ZvUpgradeRelatedProducts(TZvSite& site) {
  TXMLTag& doc = *site.XMLData();
  if (!doc.FindTag(QStringLiteral("site.shopcart.relproducts.rules"))) return;
  const QString rules = doc.ReadString(QStringLiteral("site.shopcart.relproducts.rules"));
  // Relations that already exist are kept; the old rules are then dropped without being converted.
  if (!rules.isEmpty() && doc.ReadString(QStringLiteral("site.shopcart.relproducts.relations")).isEmpty()) {
    const QString crlf = QStringLiteral("\r\n");
    // The extra line break in front lets the first rule match the same "line break, reference, ="
    // pattern as the others; mid(2) takes it off again.
    QString t = crlf + rules;
    TZvTopicList* topics = site.TopicList();
    for (int i = 0; topics && i < topics->Count(); ++i) {
      TZvTopic* topic = topics->Topic(i);
      // Only items of catalogue topics that use the cart are considered.
      if (topic->XMLData()->GetAttr(QStringLiteral("type")) != QLatin1String("catalogue") || !topic->GetUseCart()) continue;
      TXMLTag* items = topic->XMLData()->FindTag(QStringLiteral("data.items"));
      if (!items) continue;
      for (TXMLTag* item : items->Children()) {
        const QString ref = topic->ShopItem_GetRef(item, -1, QString());
        // The delimiters on both sides keep A1 from matching inside A10.
        const QString line = crlf + ref + QLatin1Char('=');
        const QString inList = QLatin1Char('/') + ref + QLatin1Char('/');
        // Items that no rule mentions are skipped before their PUID is asked for.
        if (!t.contains(line) && !t.contains(inList)) continue;
        const QString puid = topic->ShopItem_GetPUID(item);
        const qsizetype at = t.indexOf(line);
        // The left side is replaced at its first occurrence, while the next statement handles the
        // reference throughout the right-hand lists.
        if (at >= 0) t.replace(at, line.size(), crlf + puid + QLatin1Char('='));
        t.replace(inList, QLatin1Char('/') + puid + QLatin1Char('/'));
      }
    }
    doc.WriteString(QStringLiteral("site.shopcart.relproducts.relations"), t.mid(2));
  }
  // Deleting the rules comes last, after they were read and converted, and its absence makes the
  // next run return at once.
  doc.DeleteTag(QStringLiteral("site.shopcart.relproducts.rules"));
}
