/*
 * Carries shop data of older versions into the shop branch of the site document. Shipping takes
 * two stages: CheckShipments writes the numbered limit settings to a shipments file, and
 * ZvUpgradeOldShipmentsFile turns that file into a shipment mode and deletes its folder. Payments
 * do the same: ZvUpgradeOldPaymentFiles rebuilds the old modes from templates as numbered files,
 * and ZvImportPaymentFiles takes those into the document and deletes them. In both pairs the order
 * matters, and old data goes only after its replacement is written. The remaining steps correct
 * payment modes and product relations already in the document.
 */
#include "uzvUpgradeShop.h"

#include <algorithm>

#include <QtCore/QFile>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvPayment.h"
#include "uzvSite.h"
#include "uzvSiteCheck.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvUpgradeServices.h"

namespace {

// Gives the number of leading limit pairs in use. A stored count wins; without one the numbered
// pairs 1 to 6 are examined until the first unused one.
int CountLimits(const TZvSite& site, const QString& kind, int limitDecimals) {
  const TXMLTag& doc = *site.XMLData();
  const QString general = QStringLiteral("site.general.");
  // The fallback of -1 does no harm in CheckShipments, whose "> 0" tests and loops from 1 treat it
  // like 0.
  if (doc.FindTag(general + kind + QStringLiteral("shippinglimitcount")))
    return doc.ReadInteger(general + kind + QStringLiteral("shippinglimitcount"), -1);
  // Zero is formatted by the same function and with the same decimals as the limits, so the texts
  // can be compared directly. Prices use 2 decimals and weights 3.
  const QString zeroLimit = FormatDecimalText(QStringLiteral("0"), limitDecimals);
  for (int i = 1; i <= 6; ++i) {
    const QString n = QString::number(i);
    const QString limit = FormatDecimalText(
        doc.ReadString(general + kind + QStringLiteral("shippinglimit") + n, QStringLiteral("0")), limitDecimals);
    const QString amount =
        FormatDecimalText(doc.ReadString(general + kind + QStringLiteral("shippingamount") + n, QStringLiteral("0")), 2);
    // A pair ends the list only when both parts are zero; a limit of 0 with an amount of 5 still
    // counts. If pairs 1 and 2 are filled and pair 3 is zero, i is 3 and the result is 2, whatever
    // pair 4 holds.
    if (limit == zeroLimit && amount == QLatin1String("0.00")) return i - 1;
  }
  return 6;
}

} // namespace

int CountFixedShippingLimits(const TZvSite& site) { return CountLimits(site, QStringLiteral("fixed"), 2); }
int CountWeightShippingLimits(const TZvSite& site) { return CountLimits(site, QStringLiteral("weight"), 3); }

// Writes the numbered shipping settings of a site below version 4 as one default shipment and then
// removes them from the document. The file is only a stage on the way; ZvUpgradeOldShipmentsFile
// has to read it afterwards.
void CheckShipments(TZvSite& site) {
  if (site.GetSiteMajorVersion() >= 4) return;
  TXMLTag& doc = *site.XMLData();
  const QString folder = site.DirData() + QStringLiteral("_shipments/");
  const QString file = folder + QStringLiteral("shipments.xml");
  // Both counts have to be taken before the settings are deleted at the end of the function.
  const int prices = CountFixedShippingLimits(site);
  const int weights = CountWeightShippingLimits(site);
  // An existing shipments file takes precedence and is not overwritten; the settings are then
  // removed without being used.
  if (!QFileInfo::exists(file) && (prices > 0 || weights > 0)) {
    const auto key = [&doc](const QString& name, int i) {
      return doc.ReadString(QStringLiteral("site.general.") + name + QString::number(i));
    };
    // The shipment is valid for "ALL" countries, which ZvUpgradeOldShipmentsFile later replaces
    // with the site's country list. The limits are written as the document stores them; the
    // formatting in CountLimits serves only for counting.
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"\" ?>") << QStringLiteral("<shipments>")
          << QStringLiteral("  <shipment used=\"yes\">")
          << QStringLiteral("    <name>") + ZvTr("Default shipment") + QStringLiteral("</name>")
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
    // A failed write throws before any setting is deleted, so the limits are still in the document
    // for another attempt.
    if (!SaveTextFileAnsi(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
      throw EDVFileError(QStringLiteral("The file \"%1\" could not be written.").arg(file));
  }
  for (const char* name : {"shippingmethod", "shippingpricemethod", "shippingweight", "fixedshippinglimitcount",
                           "weightshippinglimitcount"})
    doc.DeleteTag(QStringLiteral("site.general.") + QString::fromLatin1(name));
  // The bound is the same 6 as in CountLimits and has to change together with it, or settings
  // would stay behind.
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
    // Each new pair is put in front. Limits 10 with amount 5 and then 20 with amount 3 give first
    // "10:5" and then "20:3/10:5".
    rates = rates.isEmpty() ? pair : pair + QLatin1Char('/') + rates;
  }
  return rates;
}

} // namespace

// All old shipments become zones of a single new shipment mode. The mode is created even when the
// file holds no shipment; without the file no mode is added.
void ZvUpgradeOldShipmentsFile(TZvSite& site) {
  const QString folder = site.DirData() + QStringLiteral("_shipments");
  const QString file = folder + QStringLiteral("/shipments.xml");
  if (QFileInfo::exists(file)) {
    TXMLTag* shipments = site.XMLData()->FindTag(QStringLiteral("site.shopcart.shipments"), true);
    TXMLTag* mode = shipments->AddChild(QStringLiteral("shipment"));
    mode->SetAttr(QStringLiteral("used"), QStringLiteral("yes"));
    mode->WriteString(QStringLiteral("name"), ZvTr("Shipment"));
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
        // The zone takes over the used flag of its old shipment, so a shipment that was switched
        // off stays off although the mode itself is on.
        zone->SetAttr(QStringLiteral("used"), shipment->GetAttr(QStringLiteral("used")));
        zone->WriteString(QStringLiteral("zonename"), ReplaceOldZVFieldsToV4(shipment->ReadString(QStringLiteral("name"))));
        zone->WriteString(QStringLiteral("description"),
                          ReplaceOldZVFieldsToV4(shipment->ReadString(QStringLiteral("description"))));
        QString countries = shipment->ReadString(QStringLiteral("countries"), QStringLiteral("ALL"));
        // "ALL" is resolved to the site's country list at this moment, so that list has to be
        // settled before this step. Otherwise the blanks between codes become semicolons: "FR DE"
        // gives "FR;DE".
        if (countries == QLatin1String("ALL")) countries = site.GetSC_CountryList();
        else countries.replace(QLatin1Char(' '), QLatin1Char(';'));
        zone->WriteString(QStringLiteral("zones"), countries);
        zone->WriteString(QStringLiteral("taxes"), QString());
        const QString ratesA = OldRates(shipment->FindTag(QStringLiteral("price_limits")));
        // An empty rate text is not written, so a zone gets only the kinds of rates its shipment
        // had limits for. The "A" rates come from prices and the "W" rates from weights.
        if (!ratesA.isEmpty()) zone->WriteString(QStringLiteral("ratesA.values"), ratesA);
        const QString ratesW = OldRates(shipment->FindTag(QStringLiteral("weight_limits")));
        if (!ratesW.isEmpty()) zone->WriteString(QStringLiteral("ratesW.values"), ratesW);
      }
    }
  }
  // The folder goes even when it held no shipments file. It is also the place of the country lists
  // that ZvUpgradeV3Countries reads, so that step has to come first.
  if (QFileInfo(folder).isDir()) DeleteFolderTree(folder);
}

int CountPaymentFiles(const TZvSite& site) {
  // Without a name list only the returned count matters, and directories are masked out of the
  // search.
  return ListFiles(site.DirPayments() + QStringLiteral("payment-*.xml"), nullptr, faAnyFile & ~faDirectory, true,
                   false, false);
}

bool TextContainsAnyLine(const QString& text, const QString& wordList) {
  // Empty lines of the list must be skipped, because each text contains the empty string and would
  // match. The search is for parts of words, so "check" is also found in "Checkout".
  for (const QString& word : wordList.split(QStringLiteral("\r\n")))
    if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive)) return true;
  return false;
}

namespace {

const QString kValue = QStringLiteral("value");

// The payment template of the interface language for an old payment mode of version 3.
QString OldPaymentTemplate(const QString& scriptType, const QString& title, const QString& text) {
  const auto mentions = [&](const QString& words) {
    return TextContainsAnyLine(title, words) || TextContainsAnyLine(text, words);
  };
  if (scriptType == QLatin1String("none")) {
    // The order decides when both kinds are named: "check or wire transfer" gives the check
    // template. A mode without script that names neither becomes cash.
    if (mentions(QStringLiteral("check\r\nch\u00E8que\r\ncheque"))) return QStringLiteral("pm.check");
    if (mentions(QStringLiteral("wire\r\ntransfer\r\nvirement"))) return QStringLiteral("pm.wiretransfer");
    return QStringLiteral("pm.cash");
  }
  if (scriptType == QLatin1String("paypal")) return QStringLiteral("pm.paypal");
  return QStringLiteral("pm.custpayscript");
}

// A return page of an old PayPal mode, as the url fields keep it.
QString OldReturnPage(QString url) {
  // Only the first of each is replaced: "../shop/ok.html" becomes "shop/ok.html" and then
  // "shop\ok.html".
  ReplaceFirst(url, QStringLiteral("../"), QString());
  ReplaceFirst(url, QStringLiteral("/"), QStringLiteral("\\"));
  return url;
}

// The form of an old payment script of the user's own, with the order number and total
// passed in hidden fields of the names the old mode gave them.
QString ConvertedPaymentScript(const TXMLTag& old) {
  QString script = old.ReadString(QStringLiteral("script"));
  // Looks like a replacement by itself but brings the tag to lower case: the search ignores case,
  // so "FORM" becomes "form". The closing tag gets the same treatment, and the insertions below
  // look for that spelling.
  ReplaceFirst(script, QStringLiteral("<form "), QStringLiteral("<form "), Qt::CaseInsensitive);
  ReplaceFirst(script, QStringLiteral("</form>"), QStringLiteral("</form>"), Qt::CaseInsensitive);
  const auto hidden = [](const QString& name, const char* value) {
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">{CRLF}</form>").arg(name, QLatin1String(value));
  };
  // The closing tag is replaced by the hidden field followed by the closing tag again. The second
  // call therefore finds the same tag behind the new field, and the amount ends up after the order
  // number, both inside the form. Missing field names fall back to "transid" and "amount".
  ReplaceFirst(script, QStringLiteral("</form>"),
               hidden(old.ReadString(QStringLiteral("orderid_field_name"), QStringLiteral("transid")), "{OrderID}"));
  ReplaceFirst(script, QStringLiteral("</form>"),
               hidden(old.ReadString(QStringLiteral("amount_field_name"), QStringLiteral("amount")), "{ORDERTOTAL}"));
  return script;
}

void SetFieldValue(TZvPayment& mode, const char* field, const QString& value) {
  // A field that the template lacks is passed over silently.
  if (TXMLTag* tag = mode.GetField(QString::fromLatin1(field))) tag->WriteString(kValue, value);
}

// The number in a payment file name "payment-<n>.xml"; -1 for any other name.
int PaymentFileNumber(const QString& name) {
  static const QString prefix = QStringLiteral("payment-"), suffix = QStringLiteral(".xml");
  if (!name.startsWith(prefix, Qt::CaseInsensitive) || !name.endsWith(suffix, Qt::CaseInsensitive)) return -1;
  bool ok = false;
  // The number is what remains between the prefix of 8 and the suffix of 4 characters:
  // "payment-12.xml" has 14, so 2 are left and give 12. "payment-x.xml" fails in toInt and
  // "payment--1.xml" is negative; both end as -1.
  const int n = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
  return ok && n >= 0 ? n : -1;
}

} // namespace

// Rebuilds each old payment file on a current template and returns how many modes carried a script
// of the user's own. It does nothing when the payments folder already holds payment files, which
// keeps those from being overwritten.
int ZvUpgradeOldPaymentFiles(TZvSite& site) {
  const QString oldFolder = site.DirData() + QStringLiteral("_payments");
  if (!QFileInfo(oldFolder).isDir() || CountPaymentFiles(site) > 0) return 0;
  const QString lang = GetUILangCode();
  int ownScripts = 0;
  for (int n = 0; n <= 9; ++n) {
    const QString oldFile = oldFolder + QStringLiteral("/payment-") + QString::number(n) + QStringLiteral(".xml");
    // The old files are taken as numbered without gaps from 0 to 9, and the first missing number
    // ends the loop.
    if (!QFileInfo(oldFile).isFile()) break;
    TXMLParser oldDoc;
    oldDoc.Parse(LoadTextFileAuto(oldFile));
    const TXMLTag* found = oldDoc.FindTag(QStringLiteral("payment"));
    // Stands in for a file without a payment element, so that the reads below give their defaults
    // instead of going through a null pointer.
    const TXMLTag none;
    const TXMLTag& old = found ? *found : none;
    const QString scriptType = old.ReadString(QStringLiteral("script_type"));
    const QString title = old.ReadString(QStringLiteral("title"));
    const QString text = old.ReadString(QStringLiteral("text"));

    // The English template stands in for a language that has none, as for the other payment
    // upgrades: an empty mode would lose the old one.
    const QString base = ShopcartDir() + OldPaymentTemplate(scriptType, title, text) + QLatin1Char('-');
    QString templateFile = base + lang + QStringLiteral(".xml");
    if (!QFileInfo(templateFile).isFile()) templateFile = base + QStringLiteral("en.xml");
    TZvPayment mode(templateFile);
    mode.SetDescription(ReplaceOldZVFieldsToV4(title));
    if (scriptType == QLatin1String("paypal")) {
      // The currency is guessed from the interface language only when the old mode stored none.
      const QString currency = lang.toLower() == QLatin1String("en") ? QStringLiteral("USD") : QStringLiteral("EUR");
      SetFieldValue(mode, "currency", old.ReadString(QStringLiteral("currency"), currency));
      SetFieldValue(mode, "merchant_1", site.GetOrderFormEmail());
      if (TXMLTag* cart = mode.GetField(QStringLiteral("upload_sc")))
        cart->WriteBool(kValue, old.ReadBool(QStringLiteral("paypal.cart_preview"), false));
      const QString tooltip = old.ReadString(QStringLiteral("paypal.button_tooltip"));
      // This and the two return pages are written only when the old mode had them; an empty text
      // would wipe out the value the template brings.
      if (!tooltip.isEmpty()) SetFieldValue(mode, "button_text", tooltip);
      const QString ok = old.ReadString(QStringLiteral("return_url_ok"));
      if (!ok.isEmpty()) SetFieldValue(mode, "url_1", OldReturnPage(ok));
      const QString cancel = old.ReadString(QStringLiteral("return_url_cancel"));
      if (!cancel.isEmpty()) SetFieldValue(mode, "url_2", OldReturnPage(cancel));
    } else {
      mode.SetInstructions(ReplaceOldZVFieldsToV4(text));
      if (scriptType == QLatin1String("custom")) {
        ++ownScripts;
        if (!old.ReadString(QStringLiteral("script")).isEmpty()) {
          QString code = mode.GetUserScriptCode();
          // Gives the replacement below a form to find when the template has no script code. In
          // this text the form starts at 0 and its closing tag at 7, so all 14 characters are
          // exchanged.
          if (code.isEmpty()) code = QStringLiteral("<form ></form>");
          const qsizetype start = code.indexOf(QStringLiteral("<form "));
          const qsizetype end = start < 0 ? -1 : code.indexOf(QStringLiteral("</form>"), start);
          // The form is cut out together with its closing tag, whose 7 characters are added to the
          // end. Template code around the form is kept.
          if (end >= 0) code.replace(start, end + 7 - start, ConvertedPaymentScript(old));
          mode.SetUserScriptCode(code);
        }
      }
    }
    // The old number stays in the new name, because ZvImportPaymentFiles sorts the modes by it.
    const QString target = site.DirPayments() + QStringLiteral("payment-") + QString::number(n) + QStringLiteral(".xml");
    QDir().mkpath(site.DirPayments());
    // The old file goes only once its mode is safely written.
    if (!mode.Save(target)) throw EDVFileError(QStringLiteral("The file \"%1\" could not be written.").arg(target));
    QFile::remove(oldFile);
  }
  // With at least one script of the user's own the old folder is kept and the caller learns the
  // count; otherwise it goes with everything left in it.
  if (ownScripts == 0) DeleteFolderTree(oldFolder);
  return ownScripts;
}

void ZvImportPaymentFiles(TZvSite& site) {
  const QString folder = site.DirPayments();
  if (!QFileInfo(folder).isDir()) return;
  QStringList names;
  ListFiles(folder + QStringLiteral("payment-*.xml"), &names, faAnyFile & ~faDirectory, true, false, false);
  // Every file found is imported, in the order of the numbers the modes were saved under:
  // a gap in the numbers must not lose the modes after it.
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int na = PaymentFileNumber(a), nb = PaymentFileNumber(b);
    // Names without a number come after the numbered ones. Two of them compare as equal, and the
    // stable sort leaves them in the order in which they were listed.
    if (na < 0 || nb < 0) return na >= 0 && nb < 0;
    // Compared as numbers, 2 comes before 10; as text, "payment-10.xml" would come before
    // "payment-2.xml".
    return na < nb;
  });
  for (const QString& name : names) {
    TZvPayment mode(folder + name);
    for (TXMLTag* field : mode.Ffields)
      if (field->GetAttr(QStringLiteral("name")) == QLatin1String("payment_instr")) {
        // The instructions are cleaned in the loaded mode before its XML is generated below, so
        // the document receives the cleaned text.
        field->WriteString(kValue, CleanImportedText(field->ReadString(kValue), true));
        break;
      }
    if (const TXMLTag* payment = mode.FindTag(QStringLiteral("payment"))) {
      QString xml;
      payment->GenerateXML(xml);
      site.AddXmlPayment(xml);
    }
  }
  // Done after the loop, when the modes are in the document. Files left here would be added once
  // more by the next run.
  DeleteFiles(folder + QStringLiteral("payment-*.xml"), false);
}

// Renews the script block of known payment modes from the program's templates. A mode is
// recognised by its callback name, and its other fields stay as they are. Three of the callbacks
// share one template.
void ZvUpgradePaymentScriptFiles(TZvSite& site) {
  static const struct {
    const char* callback;
    const char* prefix;
  } known[] = {{"PW_PAYPAL", "pm.paypal-"},          {"PW_IDEALSISOW", "pm.idealsisow-"},
               {"PW_PAYBOX", "pm.paybox-"},          {"PW_CYBERMUT_CM", "pm.cybermut_cm-"},
               {"PW_CYBERMUT_CIC", "pm.cybermut_cm-"}, {"PW_CYBERMUT_OBC", "pm.cybermut_cm-"}};
  const QString lang = GetUILangCode().toLower();
  for (TXMLTag* payment : site.GetXmlPayments()) {
    // Upper-cased because the table holds its names in upper case.
    const QString callback = TZvPayment(payment).GetJSCallbackFunction().toUpper();
    QString prefix;
    for (const auto& k : known)
      if (callback == QLatin1String(k.callback)) prefix = QString::fromLatin1(k.prefix);
    if (prefix.isEmpty()) continue;
    QString file = ShopcartDir() + prefix + lang + QStringLiteral(".xml");
    if (!QFileInfo::exists(file)) file = ShopcartDir() + prefix + QStringLiteral("en.xml");
    TXMLTag* scripts = payment->FindTag(QStringLiteral("scriptfiles"));
    // A mode without a script block does not get one, and without a template the old block stays.
    if (!scripts || !QFileInfo::exists(file)) continue;
    const QString text = LoadTextFile(file, TDVEncoding::UTF8);
    const qsizetype start = text.indexOf(QStringLiteral("<scriptfiles>"));
    const qsizetype end = start < 0 ? -1 : text.indexOf(QStringLiteral("</scriptfiles>"), start);
    // The 14 added characters are the length of the closing tag, so the piece handed to the parser
    // is the complete element with both tags.
    if (end >= 0) scripts->ParseXML(text.mid(start, end + 14 - start));
  }
}

// Sets the pill option of the PayPal button to "0" when it holds neither "0" nor "1". Only the
// first payment element is examined; if that one has no such field, nothing happens.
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
  // The fallback "dummy" is neither "0" nor "1", so a missing value is repaired like a wrong one.
  // A valid "1" is kept.
  const QString value = pill->ReadString(QStringLiteral("value"), QStringLiteral("dummy"));
  if (value != QLatin1String("0") && value != QLatin1String("1")) pill->WriteString(QStringLiteral("value"), QStringLiteral("0"));
}

void ZvCopySiteShopPictures(TZvSite& site) {
  ZvCopyAssetFiles(site.DirData() + QStringLiteral("_imgcart/"), ZvSiteShopPicturesOverlayDir());
}

// Replaces the content of one tag inside one payment field, working on the XML as text. The tabs
// and the spaces around the equals sign must be exactly as in the generated text. If the field,
// the tag or one of their ends is not found, the text comes back unchanged.
QString SetPaymentFieldTag(const QString& text, const QString& fieldName, const QString& tagName, const QString& value) {
  // The closing quote belongs to the search text, so "url_1" does not match the field
  // "url_1_text".
  const QString start = QStringLiteral("\t\t\t<field name = \"") + fieldName + QLatin1Char('"');
  const QString end = QStringLiteral("\t\t\t</field>");
  const qsizetype s = text.indexOf(start);
  if (s < 0) return text;
  const qsizetype e = text.indexOf(end, s + start.size());
  if (e < 0) return text;
  // The tag is searched only within this piece, so a field that lacks it cannot change the same
  // tag in the next field.
  QString content = text.mid(s + start.size(), e - s - start.size());
  const QString open = QLatin1Char('<') + tagName + QLatin1Char('>');
  const QString close = QStringLiteral("</") + tagName + QLatin1Char('>');
  const qsizetype a = content.indexOf(open);
  if (a < 0) return text;
  const qsizetype b = content.indexOf(close, a + open.size());
  if (b < 0) return text;
  content.replace(a + open.size(), b - a - open.size(), value);
  QString result = text;
  result.replace(s, e + end.size() - s, start + content + end);
  return result;
}

namespace {

// Gives the tabs and line ends that the text searches in SetPaymentFieldTag and ZvUpgradePayPal100
// expect. Without the line end it serves for a piece that continues an existing line.
QString Line(int tabs, const QString& text, bool lineEnd = true) {
  return QString(tabs, QLatin1Char('\t')) + text + (lineEnd ? QStringLiteral("\r\n") : QString());
}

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

// Raises the first PayPal mode of version 1.00 to 2.00 by editing text: the payments are written
// out as XML, the block of this mode is cut out, changed and put back, and the whole is parsed
// again. Until that last stage only copies are changed, so each earlier return leaves the stored
// payments as they were.
void ZvUpgradePayPal100(TZvSite& site) {
  TXMLTag* payments = site.XMLData()->FindTag(QStringLiteral("site.shopcart.payments"), true);
  QString x;
  payments->GenerateXML(x);
  // The mode is recognised by name and version together. Once the version is raised, this text no
  // longer matches and a further run does not touch the mode again.
  const QString m1 = QStringLiteral("\t<payment>\r\n\t\t<name>PayPal</name>\r\n\t\t<version>1.00</version>\r\n");
  const QString endMark = QStringLiteral("\t</payment>");
  const qsizetype s = x.indexOf(m1);
  if (s < 0) return;
  const qsizetype e = x.indexOf(endMark, s + m1.size());
  if (e < 0) return;
  const QString lang = GetUILangCode();
  QString templateFile = ShopcartDir() + QStringLiteral("pm.paypal-") + lang + QStringLiteral(".xml");
  if (!QFileInfo::exists(templateFile)) templateFile = ShopcartDir() + QStringLiteral("pm.paypal-en.xml");
  // The labels and descriptions of the new fields come from the template, so without it the mode
  // stays at 1.00.
  if (!QFileInfo::exists(templateFile)) return;
  const TZvPayment q(templateFile);
  const auto label = [&q](const char* field) { return q.GetFieldInfo(QString::fromLatin1(field), PAYMENT_FIELD_LABEL); };
  const auto desc = [&q](const char* field) { return q.GetFieldInfo(QString::fromLatin1(field), PAYMENT_FIELD_DESC); };
  QString b = x.mid(s, e + endMark.size() - s);
  // The 27 characters are the whole version line: 2 tabs, 9 and 10 for the tags, 4 for the number
  // and 2 for the line end. The search text above contains this line, so it is certain to be
  // found.
  b.replace(b.indexOf(QStringLiteral("\t\t<version>1.00</version>\r\n")), 27, QStringLiteral("\t\t<version>2.00</version>\r\n"));
  // With an English interface the existing texts are kept; for other languages they are replaced
  // by those of the template.
  if (lang != QLatin1String("en")) {
    const qsizetype p = b.indexOf(QStringLiteral("<presentation>"));
    if (p >= 0) {
      const qsizetype pe = b.indexOf(QStringLiteral("</presentation>"), p + 14);
      // The opening tag is 14 characters long; the replacement starts behind it and stops before
      // the closing tag, so both tags remain.
      if (pe >= 0) b.replace(p + 14, pe - p - 14, q.GetPresentation());
    }
    const struct {
      const char* field;
      const char* tag;
      TZvPaymentFieldInfo info;
    } texts[] = {{"merchant_1", "var_label", PAYMENT_FIELD_LABEL}, {"merchant_1", "var_desc", PAYMENT_FIELD_DESC},
                 {"currency", "var_label", PAYMENT_FIELD_LABEL},   {"testmode", "var_label", PAYMENT_FIELD_LABEL},
                 {"testmode", "var_list", PAYMENT_FIELD_LIST},     {"upload_ci", "var_label", PAYMENT_FIELD_LABEL},
                 {"upload_ci", "var_desc", PAYMENT_FIELD_DESC},    {"upload_sc", "var_label", PAYMENT_FIELD_LABEL},
                 {"upload_sc", "var_desc", PAYMENT_FIELD_DESC},    {"url_1", "var_label", PAYMENT_FIELD_LABEL},
                 {"url_1_text", "var_label", PAYMENT_FIELD_LABEL}, {"url_2", "var_label", PAYMENT_FIELD_LABEL},
                 {"url_2_text", "var_label", PAYMENT_FIELD_LABEL}};
    for (const auto& t : texts)
      b = SetPaymentFieldTag(b, QString::fromLatin1(t.field), QString::fromLatin1(t.tag),
                             q.GetFieldInfo(QString::fromLatin1(t.field), t.info));
  }
  // Matches only the unused, optional form of this field. It is replaced by a required one for the
  // client id, with a second, optional one for the sandbox behind it.
  const QString oldMerchant = QStringLiteral("\t\t\t<field name = \"merchant_2\" required = \"no\" used = \"no\">");
  const qsizetype ms = b.indexOf(oldMerchant);
  if (ms >= 0) {
    const qsizetype me = b.indexOf(QStringLiteral("\t\t\t</field>"), ms + oldMerchant.size());
    // The 11 characters are 3 tabs and the 8 of the closing tag.
    if (me >= 0)
      b.replace(ms, me + 11 - ms,
                MerchantField("merchant_2", "yes", "PW_PAYPAL_CLIENT_ID", label("merchant_2"), desc("merchant_2")) +
                    MerchantField("merchant_3", "no", "PW_PAYPAL_SANDBOX_CLIENT_ID", label("merchant_3"),
                                  desc("merchant_3")));
  }
  // This opening line is the anchor for the new options. They are put in its place and end with
  // the same line again, written without a line end because the original one still follows in the
  // text.
  const QString url1 = QStringLiteral("\t\t\t<field name = \"url_1\">");
  const qsizetype u = b.indexOf(url1);
  if (u >= 0) {
    const QString options =
        CheckboxField("upload_version", "PW_PAYPAL_CHECKOUT", label("upload_version"), "0") +
        CheckboxField("use_shipping", "PW_PAYPAL_USE_SHIPPING", label("use_shipping"), "1") +
        CheckboxField("btn_pp_pill", "PW_PAYPAL_BTN_PILL", label("btn_pp_pill"), "0") +
        Line(3, QStringLiteral("<field name = \"btn_pp_color\">")) + Line(4, QStringLiteral("<tab>Payment details</tab>")) +
        Line(4, QStringLiteral("<var_name>PW_PAYPAL_BTN_COLOR</var_name>")) + Line(4, QStringLiteral("<var_type>combobox</var_type>")) +
        Line(4, QStringLiteral("<var_label>") + label("btn_pp_color") + QStringLiteral("</var_label>")) +
        Line(4, QStringLiteral("<var_desc/>")) + Line(4, QStringLiteral("<var_list>gold|blue|silver|black|white</var_list>")) +
        Line(4, QStringLiteral("<value>gold</value>")) + Line(3, QStringLiteral("</field>")) + Line(3, QStringLiteral("<field name = \"url_1\">"), false);
    b.replace(u, url1.size(), options);
  }
  // The positions found at the start are still right, because x has not been changed since; all
  // edits went into the copy b.
  x.replace(s, e + endMark.size() - s, b);
  // The old elements have to go before parsing, as x holds all payments and not just the changed
  // one.
  payments->Clear();
  payments->ParseXML(x);
  site.SetModified(true);
}

// Translates the related-product rules from item references to the items' PUIDs and stores them as
// relations. The old rules are deleted in any case, but relations that already exist are not
// overwritten.
void ZvUpgradeRelatedProducts(TZvSite& site) {
  TXMLTag& doc = *site.XMLData();
  if (!doc.FindTag(QStringLiteral("site.shopcart.relproducts.rules"))) return;
  const QString rules = doc.ReadString(QStringLiteral("site.shopcart.relproducts.rules"));
  if (!rules.isEmpty() && doc.ReadString(QStringLiteral("site.shopcart.relproducts.relations")).isEmpty()) {
    const QString crlf = QStringLiteral("\r\n");
    // A line break in front lets the first rule be found like the others, so a reference matches
    // only as a complete key from the start of its line. It is taken off again when the relations
    // are written.
    QString t = crlf + rules;
    TZvTopicList* topics = site.TopicList();
    for (int i = 0; topics && i < topics->Count(); ++i) {
      TZvTopic* topic = topics->Topic(i);
      // Only catalogue topics that use the cart are searched for items; a reference to anything
      // else stays in the text as it was.
      if (topic->XMLData()->GetAttr(QStringLiteral("type")) != QLatin1String("catalogue") || !topic->GetUseCart()) continue;
      TXMLTag* items = topic->XMLData()->FindTag(QStringLiteral("data.items"));
      if (!items) continue;
      for (TXMLTag* item : items->Children()) {
        const QString ref = topic->ShopItem_GetRef(item, -1, QString());
        const QString line = crlf + ref + QLatin1Char('=');
        const QString inList = QLatin1Char('/') + ref + QLatin1Char('/');
        // Items that no rule mentions are skipped before their PUID is asked for.
        if (!t.contains(line) && !t.contains(inList)) continue;
        const QString puid = topic->ShopItem_GetPUID(item);
        const qsizetype at = t.indexOf(line);
        // The key is replaced once, at the place found, while the entry in the lists is replaced
        // everywhere. With PUIDs 77 for A1 and 88 for B2, the rule "A1=/B2/" becomes "77=/B2/" and
        // then "77=/88/".
        if (at >= 0) t.replace(at, line.size(), crlf + puid + QLatin1Char('='));
        t.replace(inList, QLatin1Char('/') + puid + QLatin1Char('/'));
      }
    }
    // Dropping 2 characters removes the line break that was added in front.
    doc.WriteString(QStringLiteral("site.shopcart.relproducts.relations"), t.mid(2));
  }
  doc.DeleteTag(QStringLiteral("site.shopcart.relproducts.rules"));
}
