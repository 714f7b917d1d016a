/*
 * Turns the shop's settings, XML lists and product records into the text of a PHP script that
 * returns one nested array, and writes that text to disk. Values travel upwards as finished PHP
 * source: the small helpers turn numbers, flags and texts into literals, the section builders join
 * these with TMap, List and Lines, and PriceListPhp puts the sections into the outermost array.
 * Whatever is handed on as an array value must therefore already be valid PHP. The depth that the
 * builders pass along is only the indent level of the line an array starts on; it has no effect on
 * the data.
 */
#include "uzvPriceList.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvPayment.h"
#include "uzvProductData.h"
#include "uzvShopScript.h"
#include "uzvShopScriptLists.h"
#include "uzvShopScriptValues.h"
#include "uzvShipments.h"
#include "uzvSite.h"

namespace {

const QString kIndent = QStringLiteral("  ");

// A number as PHP reads it. PHP has no literal for an infinity or a NaN, and the bare words
// "inf" and "nan" stop the file from loading: such a value is written as null and logged;
// the callers refuse whatever it belonged to.
QString Num(double value) {
  // Fifteen significant digits drop binary rounding noise, so 0.1 + 0.2 is written as 0.3.
  // QString::number ignores the user's locale, so the decimal sign is a point, as PHP needs; a
  // comma would split the value into two array entries.
  if (std::isfinite(value)) return QString::number(value, 'g', 15);
  AppServices().Log(QStringLiteral("The shop's price list leaves out a value that is no finite number"));
  return QStringLiteral("null");
}
// Lets a caller test the numbers of one record together, before or beside writing them with Num,
// which can only replace a bad value and not reject its record.
bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}
QString JsBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString Str(const QString& text) { return PhpQuoted(text); }

// A stored decimal text as a number, or null when empty or unreadable.
QString NumOrNull(const QString& stored) {
  // Zero and negative numbers are kept here, unlike in LimitOrNull: "0" gives 0 and "" gives null,
  // so the reader can tell a price of nothing from a price not set. The blank test holds whatever
  // the number reader reports for an empty text.
  bool ok = false;
  const double v = ReadScriptNumber(stored, &ok);
  return ok && std::isfinite(v) && !stored.trimmed().isEmpty() ? Num(v) : QStringLiteral("null");
}
// A limit: null when not set or not above 0.
QString LimitOrNull(const QString& stored) {
  // Zero means "no limit" here, so "0", "-5" and an unreadable text all become null. The checks
  // come before Num, so an unset limit causes no log entry.
  bool ok = false;
  const double v = ReadScriptNumber(stored, &ok);
  return ok && std::isfinite(v) && v > 0 ? Num(v) : QStringLiteral("null");
}

// Joins items that are already PHP source on one line and quotes nothing; raw texts have to go
// through StrList instead.
QString List(const QStringList& items) {
  return items.isEmpty() ? QStringLiteral("array()") : QStringLiteral("array( ") + items.join(QStringLiteral(", ")) + QStringLiteral(" )");
}
QString StrList(const QStringList& items) {
  QStringList quoted;
  for (const QString& i : items) quoted << Str(i);
  return List(quoted);
}

// An associative array, one entry per line at the given depth.
class TMap {
public:
  // The key is raw text and is quoted here, while the value is inserted as it stands and must be
  // PHP source. Duplicate keys are not detected: both entries are written and PHP keeps the later
  // value. The returned reference allows chaining; on a temporary TMap it is valid only within the
  // same expression, so such a chain has to end in Text().
  TMap& Add(const QString& key, const QString& value) {
    FEntries << Str(key) + QStringLiteral(" => ") + value;
    return *this;
  }
  // The first line gets no indent because it follows "key => " or the indent of the enclosing
  // array. With depth 1 the entries are indented by four spaces and the closing bracket by two.
  QString Text(int depth) const {
    if (FEntries.isEmpty()) return QStringLiteral("array()");
    const QString in = kIndent.repeated(depth + 1);
    return QStringLiteral("array(\n") + in + FEntries.join(QStringLiteral(",\n") + in) + u'\n' + kIndent.repeated(depth) + u')';
  }

private:
  QStringList FEntries;
};

// Same layout as TMap::Text but without keys, so PHP numbers the entries from 0 in the order
// given.
QString Lines(const QStringList& items, int depth) {
  if (items.isEmpty()) return QStringLiteral("array()");
  const QString in = kIndent.repeated(depth + 1);
  return QStringLiteral("array(\n") + in + items.join(QStringLiteral(",\n") + in) + u'\n' + kIndent.repeated(depth) + u')';
}

// A shop without the document or without the list tag gives an empty result, so the callers' loops
// simply do not run and their section becomes "array()".
TXMLTags Children(TZvSite& site, const QString& path, const QString& name) {
  const TXMLParser* doc = site.XMLData();
  const TXMLTag* list = doc ? doc->FindTag(path) : nullptr;
  return list ? list->FindTags(name) : TXMLTags{};
}

// Splits a list of place codes at ";" and brings them to one spelling: " fr ; ;de" gives FR and
// DE. The second emptiness test is needed because a piece of blanks only survives SkipEmptyParts.
QStringList Places(const QString& text) {
  QStringList places;
  for (const QString& p : text.split(u';', Qt::SkipEmptyParts))
    if (const QString code = p.trimmed().toUpper(); !code.isEmpty()) places << code;
  return places;
}

QString Product(const TZvProductRecord& p, int depth) {
  // A product with a number that is not finite cannot be priced: it is not orderable.
  bool finite = AllFinite({p.Price, p.Weight, p.ShipCost.value_or(0)});
  // Each quantity price becomes a pair of quantity and price, in the order of the record. A bad
  // price still leaves its pair in the list, with null as the price; the finite flag carries the
  // refusal.
  QStringList qprices;
  for (const auto& [qty, price] : p.QPrices) {
    finite = finite && std::isfinite(price);
    qprices << QStringLiteral("array( %1, %2 )").arg(qty).arg(Num(price));
  }
  QStringList variants;
  for (const TZvProductVariant& v : p.Variants) {
    TMap values;
    for (const TZvProductVariantValue& value : v.Values) {
      // The flag is only ever lowered, so one bad offset in one variant value is enough to make
      // the whole product not orderable, whichever value a customer would choose.
      finite = finite && AllFinite({value.POffset, value.WOffset});
      // All three texts go in with a single arg call, which replaces the markers in one pass. With
      // chained calls a variant name containing "%2" would be taken for a marker and filled with a
      // number.
      values.Add(value.Id, QStringLiteral("array( 'name' => %1, 'poffset' => %2, 'woffset' => %3 )")
                               .arg(Str(value.Name), Num(value.POffset), Num(value.WOffset)));
    }
    // The nesting explains the depths: "variants" is a key at depth + 1, each variant an item at
    // depth + 2 and its "values" key at depth + 3.
    variants << TMap().Add(QStringLiteral("id"), Str(v.Id)).Add(QStringLiteral("name"), Str(v.Name))
                    .Add(QStringLiteral("values"), values.Text(depth + 3))
                    .Text(depth + 2);
  }
  TMap subs;
  for (const TZvSubProduct& s : p.SubProducts) {
    finite = finite && AllFinite({s.Price, s.Weight});
    subs.Add(s.Key, QStringLiteral("array( 'ref' => %1, 'price' => %2, 'weight' => %3, 'qty' => %4 )")
                        .arg(Str(s.Ref), Num(s.Price), Num(s.Weight))
                        .arg(s.Qty));
  }
  // Has to come after the loops above, since "orderable" needs the finite flag in its final state.
  // A missing shipping cost counts as 0 for that flag but is written as null, which keeps it
  // distinct from a stored cost of 0.
  return TMap()
      .Add(QStringLiteral("name"), Str(p.Name))
      .Add(QStringLiteral("ref"), Str(p.Ref))
      .Add(QStringLiteral("kind"), Str(p.Kind))
      .Add(QStringLiteral("price"), Num(p.Price))
      .Add(QStringLiteral("qprices"), List(qprices))
      .Add(QStringLiteral("taxes"), StrList(p.Taxes))
      .Add(QStringLiteral("weight"), Num(p.Weight))
      .Add(QStringLiteral("shipcost"), p.ShipCost ? Num(*p.ShipCost) : QStringLiteral("null"))
      .Add(QStringLiteral("excluded"), StrList(p.Excluded))
      .Add(QStringLiteral("maxqty"), QString::number(p.MaxQty))
      .Add(QStringLiteral("orderable"), JsBool(p.Orderable && finite))
      .Add(QStringLiteral("file"), Str(p.File))
      .Add(QStringLiteral("variants"), Lines(variants, depth + 1))
      .Add(QStringLiteral("subproducts"), subs.Text(depth + 1))
      .Text(depth);
}

QString Coupons(TZvSite& site, const QString& salt, int depth) {
  // The coupons are written whether or not rebates are enabled; the switches in the "rebates"
  // entry of PriceListPhp carry that state.
  const bool upper = !site.GetRebateSensitive();
  QStringList coupons;
  for (const TXMLTag* c : Children(site, QStringLiteral("site.shopcart.rebates.coupons"), QStringLiteral("coupon"))) {
    // A coupon counts as needing a code unless the setting says otherwise. When it needs none, a
    // stored code is ignored and both "code" and "hash" are written empty.
    const bool required = c->ReadBool(QStringLiteral("coderequired"), true);
    const QString code = required ? c->ReadString(QStringLiteral("codename")).trimmed() : QString();
    const QString type = c->ReadString(QStringLiteral("type"), QStringLiteral("fixed"));
    const QString shippingType =
        type == QLatin1String("shipping") ? c->ReadString(QStringLiteral("shippingtype"), QStringLiteral("fixed")) : QStringLiteral("fixed");
    // For a shipping coupon the kind of value is given by its shipping type, otherwise by the type
    // itself. A coupon of type "shipping" with shipping type "percent" is thus scaled like a plain
    // "percent" one.
    const QString effective = type == QLatin1String("shipping") ? shippingType : type;
    double value = ReadScriptNumber(c->ReadString(QStringLiteral("value"), QStringLiteral("0")));
    // Percentages are written as fractions and capped at the full amount: 15 becomes 0.15, and 150
    // is first cut to 100 and becomes 1. Fixed values stay as stored.
    if (effective == QLatin1String("percent")) value = qMin(value, 100.0) / 100.0;
    const double minimum = ReadScriptNumber(c->ReadString(QStringLiteral("minamount"), QStringLiteral("0")));
    if (!AllFinite({value, minimum})) {
      AppServices().Log(QStringLiteral("A coupon whose value or minimum is no finite number is left out of the price list"));
      continue;
    }
    QStringList scope;
    for (const QString& ref : c->ReadString(QStringLiteral("scope")).split(u',', Qt::SkipEmptyParts))
      if (!ref.trimmed().isEmpty()) scope << ref.trimmed();
    // A missing or invalid date becomes an empty text. Only the calendar date is passed on, so a
    // stored time of day has no effect.
    const auto date = [&](const QString& name) {
      const QDateTime d = c->ReadDateTime(name);
      return d.isValid() ? DateToScriptText(d.date(), true) : QString();
    };
    coupons << TMap()
                   .Add(QStringLiteral("code"), Str(code))
                   .Add(QStringLiteral("hash"), Str(code.isEmpty() || salt.isEmpty() ? QString() : SaltedCodeHash(code, upper, salt)))
                   .Add(QStringLiteral("label"), Str(c->ReadString(QStringLiteral("label"))))
                   .Add(QStringLiteral("scope"), StrList(scope))
                   .Add(QStringLiteral("type"), Str(type))
                   .Add(QStringLiteral("shippingtype"), Str(shippingType))
                   .Add(QStringLiteral("value"), Num(value))
                   .Add(QStringLiteral("min"), Num(minimum))
                   .Add(QStringLiteral("start"), Str(date(QStringLiteral("startdate"))))
                   .Add(QStringLiteral("end"), Str(date(QStringLiteral("enddate"))))
                   .Text(depth + 1);
  }
  return Lines(coupons, depth);
}

// Reads lines of the form "places=rate", where line breaks may be stored as the text "{CRLF}".
// "FR;BE=20{CRLF}DE=19" gives two zones, FR and BE with rate 20 and DE with rate 19, in stored
// order. The rate is not divided by 100, unlike the percentage of a coupon.
QString TaxZones(const QString& stored) {
  QString text = stored;
  text.replace(QStringLiteral("{CRLF}"), QStringLiteral("\n"));
  QStringList zones;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf(u'=');
    // A line without "=" has no rate and is skipped without a log entry.
    if (eq < 0) continue;
    const double rate = ReadScriptNumber(line.mid(eq + 1));
    if (!std::isfinite(rate)) {
      AppServices().Log(QStringLiteral("A tax rate that is no finite number is left out of the price list"));
      continue;
    }
    zones << QStringLiteral("array( 'places' => %1, 'rate' => %2 )").arg(StrList(Places(line.left(eq))), Num(rate));
  }
  return List(zones);
}

QString Taxes(TZvSite& site, int depth) {
  TMap taxes;
  for (TXMLTag* t : Children(site, QStringLiteral("site.shopcart.taxes"), QStringLiteral("tax"))) {
    QString label = site.ReadLocString(t, QStringLiteral("label"), QString());
    // The label in the site's language wins; the tax's plain name is used only when that label is
    // empty.
    if (label.isEmpty()) label = t->ReadString(QStringLiteral("name"));
    // Anything other than "fixed", unknown words included, is written as "rate", so the reader
    // meets just these two types.
    const QString type = t->ReadString(QStringLiteral("type"), QStringLiteral("rate")) == QLatin1String("fixed")
                             ? QStringLiteral("fixed")
                             : QStringLiteral("rate");
    taxes.Add(t->ReadString(QStringLiteral("uid")),
              TMap()
                  .Add(QStringLiteral("name"), Str(label))
                  .Add(QStringLiteral("type"), Str(type))
                  .Add(QStringLiteral("automatic"), JsBool(t->ReadBool(QStringLiteral("autoapply"), false)))
                  .Add(QStringLiteral("byline"), JsBool(t->ReadBool(QStringLiteral("showbyline"), false)))
                  .Add(QStringLiteral("zones"), TaxZones(t->ReadString(QStringLiteral("zones"))))
                  .Text(depth + 1));
  }
  return taxes.Text(depth);
}

// A rate table of a delivery zone, null when it has no steps.
QString RateTable(TShipmentData& zone, TShippingMeasure measure) {
  // The measure selects which fields of the zone are used: the steps in Values and the separate
  // Max, Beyond and Min texts.
  const TShippingTableRef r = ShippingTable(zone, measure);
  const QString values = r.Values->trimmed();
  if (values.isEmpty()) return QStringLiteral("null");
  QList<QPair<double, double>> steps;
  // Steps are stored as "limit:price" separated by "/". "5:4.9/2:3" ends up as array( array( 2, 3
  // ), array( 5, 4.9 ) ). A step without a colon or with an unreadable number is dropped and the
  // others are kept.
  for (const QString& step : values.split(u'/', Qt::SkipEmptyParts)) {
    const qsizetype colon = step.indexOf(u':');
    if (colon < 0) continue;
    bool limitOk = false, priceOk = false;
    const double limit = ReadScriptNumber(step.left(colon), &limitOk);
    const double price = ReadScriptNumber(step.mid(colon + 1), &priceOk);
    if (limitOk && priceOk && AllFinite({limit, price})) steps << qMakePair(limit, price);
  }
  // A table whose steps were all dropped is written like a blank one, as null, so a non-null table
  // has at least one step.
  if (steps.isEmpty()) return QStringLiteral("null");
  // Puts the steps in rising order of limit, whatever order they were entered in. The finite check
  // above must stay ahead of this: a NaN limit would break the ordering std::sort relies on. Steps
  // with equal limits may end up in either order.
  std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList items;
  for (const auto& [limit, price] : steps) items << QStringLiteral("array( %1, %2 )").arg(Num(limit), Num(price));
  return QStringLiteral("array( 'steps' => %1, 'max' => %2, 'beyond' => %3, 'min' => %4 )")
      .arg(List(items), NumOrNull(*r.Max), NumOrNull(*r.Beyond), NumOrNull(*r.Min));
}

QString Delivery(TZvSite& site, int depth) {
  QStringList modes;
  // With delivery switched off the list is empty even if modes are stored.
  if (!site.GetUseShipments()) return Lines(modes, depth);
  const TXMLTag* shipments = std::as_const(*site.XMLData()).FindTag(QStringLiteral("site.shopcart.shipments"));
  for (TShipmentNode& s : ReadShipments(site, shipments, false)) {
    if (!s.Checked) continue;
    QStringList zones;
    for (TShipmentZoneNode& zn : s.Zones) {
      // Zones are switched separately from their mode, so a checked mode without a checked zone is
      // still written, with an empty "zones" list.
      if (!zn.Checked) continue;
      TShipmentData& z = zn.Data;
      zones << TMap()
                   .Add(QStringLiteral("places"), StrList(Places(z.sdZones)))
                   .Add(QStringLiteral("taxes"), StrList(z.sdTaxes.split(u',', Qt::SkipEmptyParts)))
                   .Add(QStringLiteral("amount"), RateTable(z, TShippingMeasure::Amount))
                   .Add(QStringLiteral("weight"), RateTable(z, TShippingMeasure::Weight))
                   .Add(QStringLiteral("quantity"), RateTable(z, TShippingMeasure::Quantity))
                   .Text(depth + 3);
    }
    // Only the pickup widget is passed on; a mode with any other widget text gets an empty one.
    const QString widget = s.Data.sdWidget.contains(QLatin1String(kShipmentWidgetPickup))
                               ? QString::fromLatin1(kShipmentWidgetPickup)
                               : QString();
    modes << TMap()
                 .Add(QStringLiteral("id"), Str(s.Data.sdUID))
                 .Add(QStringLiteral("name"), Str(s.Data.sdName))
                 .Add(QStringLiteral("mode"), Str(s.Data.sdMode))
                 .Add(QStringLiteral("noreb"), JsBool(s.Data.sdNoReb))
                 .Add(QStringLiteral("widget"), Str(widget))
                 .Add(QStringLiteral("zones"), Lines(zones, depth + 2))
                 .Text(depth + 1);
  }
  return Lines(modes, depth);
}

// The currency each enabled payment mode asks its provider for (its "currency" field, an
// ISO 4217 code), by the mode's code in the checkout's table. An order records the currency
// of its mode, which is what the provider's payment notice names; the shop's own currency
// text may be a sign ("$", "€").
QString PaymentCurrencies(TZvSite& site, int depth) {
  static const QRegularExpression iso(QStringLiteral("^[A-Z]{3}$"));
  TMap modes;
  const TXMLTags payments = site.GetXmlPayments();
  // The position counts disabled payments too, because the mode's code is derived from it.
  // Filtering the list before the loop would shift the codes of the later modes.
  for (int position = 0; position < payments.size(); ++position) {
    const TZvPayment payment(payments[position]);
    if (!payment.GetEnabled()) continue;
    // Upper case comes before the test, so " eur " is accepted as EUR, while a sign such as "€"
    // fails and leaves the mode without an entry.
    const QString currency = payment.GetFieldInfo(QStringLiteral("currency"), PAYMENT_FIELD_VALUE).trimmed().toUpper();
    if (!iso.match(currency).hasMatch()) continue;
    modes.Add(TZvPayment::ModeCode(position), TMap().Add(QStringLiteral("currency"), Str(currency)).Text(depth + 1));
  }
  return modes.Text(depth);
}

// A block list's entries, one per line; empty lines dropped.
QStringList BlockEntries(const QString& text, bool lower) {
  QStringList entries;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    // Trimming comes before the emptiness test so that a line of blanks is dropped too.
    // PriceListPhp asks for lower case for e-mail entries and leaves address entries as typed.
    const QString entry = lower ? line.trimmed().toLower() : line.trimmed();
    if (!entry.isEmpty()) entries << entry;
  }
  return entries;
}

} // namespace

QString PhpQuoted(const QString& text) {
  QString out = text;
  out.replace(u'\\', QStringLiteral("\\\\"));
  out.replace(u'\'', QStringLiteral("\\'"));
  return u'\'' + out + u'\'';
}

QString PriceListPhp(TZvSite& site, const QList<TZvProductRecord>& products, const QString& salt) {
  TMap productMap;
  // Products are keyed by their Id, so of two records with the same Id PHP keeps the later one.
  // Depth 2 matches the entries of a map that is itself written at depth 1.
  for (const TZvProductRecord& p : products) productMap.Add(p.Id, Product(p, 2));
  // The block lists are filled only when the order form submits through "order2mail"; for other
  // actions both keys are still present, as empty arrays.
  const bool order2mail = site.GetOrderFormSubmitAction() == QLatin1String("order2mail");
  const QStringList emails = order2mail ? BlockEntries(site.GetOrderFormEmailBlacklist(), true) : QStringList();
  const QStringList addresses = order2mail ? BlockEntries(site.GetOrderFormIPBlacklist(), false) : QStringList();
  const QString all =
      TMap()
          .Add(QStringLiteral("version"), QStringLiteral("1"))
          .Add(QStringLiteral("decimals"), QString::number(site.GetSiteCurrencyDecimals()))
          .Add(QStringLiteral("currency"), Str(site.GetSiteCurrencyString()))
          .Add(QStringLiteral("currency_format"),
               Str(site.GetSiteCurrencyFormat() == QLatin1String("before") ? QStringLiteral("before")
                                                                           : QStringLiteral("after")))
          .Add(QStringLiteral("prices_include_tax"), JsBool(site.GetVATIncluded()))
          .Add(QStringLiteral("more_than_stock"), JsBool(site.GetCanOrderMoreThanInStock()))
          .Add(QStringLiteral("limits"),
               QStringLiteral("array( 'min_amount' => %1, 'max_amount' => %2, 'min_weight' => %3, "
                              "'max_weight' => %4, 'max_items' => %5 )")
                   .arg(LimitOrNull(site.GetSC_MinOrder()), LimitOrNull(site.GetSC_MaxOrder()),
                        LimitOrNull(site.GetSC_MinWeight()), LimitOrNull(site.GetSC_MaxWeight()))
                   .arg(site.GetSC_MaxItemPerOrder()))
          .Add(QStringLiteral("rebates"),
               QStringLiteral("array( 'enabled' => %1, 'automatic' => %2, 'codes' => %3, "
                              "'case_sensitive' => %4, 'salt' => %5 )")
                   .arg(JsBool(site.GetSC_RebatesEnabled()), JsBool(site.GetRebateGlobalEnabled()),
                        JsBool(site.GetRebateCouponEnabled()), JsBool(site.GetRebateSensitive()), Str(salt)))
          .Add(QStringLiteral("delivery_enabled"), JsBool(site.GetUseShipments()))
          .Add(QStringLiteral("products"), productMap.Text(1))
          .Add(QStringLiteral("coupons"), Coupons(site, salt, 1))
          .Add(QStringLiteral("taxes"), Taxes(site, 1))
          .Add(QStringLiteral("delivery"), Delivery(site, 1))
          .Add(QStringLiteral("blocked_emails"), StrList(emails))
          .Add(QStringLiteral("blocked_addresses"), StrList(addresses))
          .Add(QStringLiteral("payments"), PaymentCurrencies(site, 1))
          .Text(0);
  // The including script must define ZV_COM_LOADED first; otherwise the include yields an empty
  // array instead of the price list.
  return QStringLiteral("<?php\nif( !defined( 'ZV_COM_LOADED' ) ) return array();\nreturn ") + all + QStringLiteral(";\n");
}

QString PriceListFileName(const TZvSite& site) {
  // The relative path is appended directly, so FDirOutput must already end with a separator.
  return site.FDirOutput + QStringLiteral("_iserv/zvsc/data/catalog.php");
}

bool SavePriceList(TZvSite& site, const QList<TZvProductRecord>& products, const QString& salt) {
  const QString file = PriceListFileName(site);
  // The folder has to exist before the file can be saved. The result of mkpath is not checked
  // here, because a folder that could not be made shows up as a failed save below.
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (SaveTextFileUTF8(file, PriceListPhp(site, products, salt), false)) return true;
  AppServices().Log(QStringLiteral("The shop's price list %1 could not be written").arg(file));
  return false;
}
