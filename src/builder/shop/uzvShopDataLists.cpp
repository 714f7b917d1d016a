/*
 * Writes the coupons, stock states and taxes of the store as rows of script text. Coupons and
 * taxes are read from the site's document through Children, so a missing document or list gives an
 * empty text. The stock states come from a fixed table, and the site supplies their labels and
 * whether they can be ordered. Text from the site is escaped with ShopJs before it is quoted,
 * while numbers are normalised and stand unquoted.
 */
#include "uzvShopDataLists.h"
#include "sDVUtils.h"

#include "sDVIniFile.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvShopScript.h"
#include "uzvShopScriptLists.h"
#include "uzvShopScriptValues.h"
#include "uzvSite.h"

namespace {

// Adds quotes without escaping, so stored text must go through ShopJs first. The hash and the
// dates are passed as they are.
QString InQuotes(const QString& text) { return u'"' + text + u'"'; }

TXMLTags Children(TZvSite& site, const QString& path, const QString& name) {
  const TXMLParser* doc = site.XMLData();
  const TXMLTag* list = doc ? doc->FindTag(path) : nullptr;
  return list ? list->FindTags(name) : TXMLTags{};
}

QString CouponDate(const TXMLTag* coupon, const QString& name) {
  const QDateTime value = coupon->ReadDateTime(name);
  // A date that is not valid gives an empty text, which leaves that end of the coupon's period
  // open in the row.
  return value.isValid() ? DateToScriptText(value.date(), true) : QString();
}

QString CouponValue(const TXMLTag* coupon) {
  const QString type = coupon->ReadString(QStringLiteral("type"), QStringLiteral("fixed"));
  // A shipping coupon says in a second field whether its value is an amount or a percentage. The
  // row still shows "shipping" as its type.
  const QString effective = type == QLatin1String("shipping")
                                ? coupon->ReadString(QStringLiteral("shippingtype"), QStringLiteral("fixed"))
                                : type;
  const QString stored = coupon->ReadString(QStringLiteral("value"), QStringLiteral("0"));
  if (effective != QLatin1String("percent")) return ScriptNumberText(stored);
  double percent = ReadScriptNumber(stored);
  if (percent > 100) percent = 100;
  // Fifteen digits keep 20 / 100 as "0.2"; seventeen would show the binary rounding.
  // QString::number writes "." whatever the system's language, as the script needs. A stored 150
  // was capped above and gives "1".
  return QString::number(percent / 100.0, 'g', 15);
}

} // namespace

QString GetCouponSalt(TZvSite& site) {
  const QString word =
      SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("CouponSaltWord"), QStringLiteral("kupons"));
  return ShortIdFromText(6, word + site.GetUniqueID());
}

QString GetCouponRows(TZvSite& site, const QString& salt) {
  const bool upper = !site.GetRebateSensitive();
  QStringList rows;
  for (const TXMLTag* coupon : Children(site, QStringLiteral("site.shopcart.rebates.coupons"), QStringLiteral("coupon"))) {
    const QString code = coupon->ReadString(QStringLiteral("codename"));
    const bool required = coupon->ReadBool(QStringLiteral("coderequired"), true);
    // A coupon that needs no code gets an empty hash as well, even if a code is stored.
    const QString hash = required && !code.isEmpty() ? SaltedCodeHash(code, upper, salt) : QString();
    const QStringList fields{InQuotes(hash),
                             InQuotes(ShopJs(coupon->ReadString(QStringLiteral("label")))),
                             InQuotes(ShopJs(coupon->ReadString(QStringLiteral("scope")))),
                             InQuotes(ShopJs(coupon->ReadString(QStringLiteral("type"), QStringLiteral("fixed")))),
                             CouponValue(coupon),
                             ScriptNumberText(coupon->ReadString(QStringLiteral("minamount"), QStringLiteral("0"))),
                             InQuotes(CouponDate(coupon, QStringLiteral("startdate"))),
                             InQuotes(CouponDate(coupon, QStringLiteral("enddate")))};
    rows << QStringLiteral(" [ ") + fields.join(u',') + u']';
  }
  return rows.join(QStringLiteral(",") + kCrLf);
}

QString GetStockStateRows(TZvSite& site) {
  // The loop below counts to 7 and tests positions 5 and 6, so the table and the loop must be
  // changed together.
  static const struct {
    const char *constant, *icon, *status;
  } states[] = {{"STS_OK", "stock.ok.svg", "instock"},          {"STS_LTD", "stock.ltd.svg", "limited"},
                {"STS_OUT_1", "stock.out1.svg", "7days"},       {"STS_OUT_2", "stock.out2.svg", "7to15days"},
                {"STS_OUT_3", "stock.out3.svg", "15daysmore"},  {"STS_OUT_4", "stock.out4.svg", "unknowndelay"},
                {"STS_OUT_DEF", "stock.outdef.svg", "outofstock"}};
  const QString orderable = site.GetCanOrderMoreThanInStock() ? QStringLiteral("true") : QStringLiteral("false");
  QString rows;
  for (int i = 0; i < 7; ++i) {
    const auto& s = states[i];
    const bool last = i == 6;
    // The constant's name is written without quotes, so the script has to define it before this
    // list is evaluated. The wider gap at position 5 is only spacing.
    rows += QStringLiteral("[ ") + QLatin1String(s.constant) + QStringLiteral(", ") + InQuotes(QLatin1String(s.icon)) +
            (i == 5 ? QStringLiteral(",  ") : QStringLiteral(", ")) +
            InQuotes(ShopJs(site.GetStockStatusLabelFromInternalName(QLatin1String(s.status)))) + QStringLiteral(", ") +
            (last ? QStringLiteral("false") : orderable) + QStringLiteral(" ]");
    if (!last) rows += u',' + kCrLf;
  }
  return rows;
}

QString TaxZonesScriptText(const QString& zones) {
  QString t = zones;
  while (t.endsWith(u'\n') || t.endsWith(u'\r')) t.chop(1);
  t.replace(u'=', u':');
  // The pair must be replaced before the single characters, or each CR LF would give "//".
  // Trailing line breaks were cut first so that no "/" is left at the end: "FR;BE=20", CR LF,
  // "DE=19", CR LF gives "FR,BE:20/DE:19".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
  t.replace(u'\n', u'/');
  t.replace(u'\r', u'/');
  t.replace(u';', u',');
  return t;
}

QString GetTaxRows(TZvSite& site) {
  QStringList rows;
  // The label is read for the language being generated; the other columns are the same in all
  // languages.
  for (TXMLTag* tax : Children(site, QStringLiteral("site.shopcart.taxes"), QStringLiteral("tax"))) {
    rows << QStringLiteral("['") + ShopJs(tax->ReadString(QStringLiteral("uid"))) + QStringLiteral("',") +
                InQuotes(ShopJs(TaxZonesScriptText(tax->ReadString(QStringLiteral("zones"))))) + u',' +
                InQuotes(ShopJs(site.ReadLocString(tax, QStringLiteral("label"), QString()))) + u',' +
                InQuotes(ShopJs(tax->ReadString(QStringLiteral("type"), QStringLiteral("rate")))) + u',' +
                (tax->ReadBool(QStringLiteral("showbyline"), false) ? QStringLiteral("true")
                                                                    : QStringLiteral("false")) +
                u']';
  }
  return rows.join(QStringLiteral(",") + kCrLf);
}
