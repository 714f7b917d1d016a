/*
 * Describes a catalogue item as a schema.org product with one offer, in a script block for the
 * page head. GetProductJsonLD first checks that the page may carry such data and that the item has
 * a name and a price, then fills an ordered JSON document whose members keep the order in which
 * they are set. Currency and availability are worked out by helpers from the shop settings and
 * stock fields. The serialised text finally passes through EscapeJsonForScript, which makes it
 * plain ASCII that can stand inside a script element.
 */
#include "uzvProductJsonLD.h"

#include <nlohmann/json.hpp>

#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

using json = nlohmann::ordered_json;

// Serves as the document's context and, followed by a slash and a state name, as the availability
// value.
const QString kVocabulary = QStringLiteral("https://schema.org");

// The JSON library expects its strings in UTF-8, which toStdString delivers.
std::string U8(const QString& s) { return s.toStdString(); }

bool IsServiceOrFile(const QString& ptype) {
  return ptype == QLatin1String("service") || ptype == QLatin1String("file");
}

// The availability address of the product element (none: a product without shop data).
QString Availability(const TZvSite& site, const TXMLTag* product) {
  const auto is = [](const QString& state) -> QString { return kVocabulary + QLatin1Char('/') + state; };
  // A product closed for ordering is out of stock whatever its quantities say, so this comes
  // before the stock is examined.
  if (product && product->ReadBool(QStringLiteral("disable_order"))) return is(QStringLiteral("OutOfStock"));
  bool available = true;
  if (product) {
    const QString ptype = product->ReadString(QStringLiteral("ptype"), QStringLiteral("product"));
    if (!IsServiceOrFile(ptype)) {
      available = IsInStockQuantity(product->ReadString(QStringLiteral("quantity")));
      if (!available) {
        if (const TXMLTag* subs = product->FindTag(QStringLiteral("subitems"))) {
          for (const TXMLTag* sub : subs->FindTags(QStringLiteral("subitem"))) {
            const QString q = sub->ReadString(QStringLiteral("quantity"));
            // An empty quantity counts as in stock for the product itself, but a variant without
            // one must not outweigh a product that has run out. With product quantity "0" and
            // variants "", "0" and "2", it is the "2" that makes it available.
            if (!q.isEmpty() && IsInStockQuantity(q)) {
              available = true;
              break;
            }
          }
        }
      }
    }
  }
  if (available) return is(QStringLiteral("InStock"));
  // The product is not null here, since available can only turn false inside the branch that has
  // one. Back orders need both the site setting and a stock status other than "outofstock".
  if (site.GetCanOrderMoreThanInStock() &&
      product->ReadString(QStringLiteral("stockstatus")) != QLatin1String("outofstock"))
    return is(QStringLiteral("BackOrder"));
  return is(QStringLiteral("OutOfStock"));
}

} // namespace

QString CurrencyCodeOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.size() == 3 && t == t.toUpper()) return t;
  const QString upper = t.toUpper();
  // Codes are looked for before signs, so "CAD $" gives CAD and not the USD of the dollar sign.
  // "Euro" is found too, as its upper-case form contains EUR.
  for (const char* code : {"EUR", "USD", "GBP", "JPY", "CAD", "AUD", "CHF"})
    if (upper.contains(QLatin1String(code))) return QString::fromLatin1(code);
  static const struct {
    char16_t sign;
    const char* code;
  } signs[] = {{u'\u20AC', "EUR"}, {u'\u00A3', "GBP"}, {u'\u00A5', "JPY"}, {u'$', "USD"}};
  for (const auto& s : signs)
    if (text.contains(QChar(s.sign))) return QString::fromLatin1(s.code);
  return QString();
}

bool IsInStockQuantity(const QString& quantity) {
  const QString q = quantity.trimmed();
  // An empty field means that no stock is kept, which counts as available. "0" and text that is
  // not a number count as not available.
  if (q.isEmpty()) return true;
  bool ok = false;
  const double v = q.toDouble(&ok); // QString::toDouble reads the C locale
  return ok && v != 0.0;
}

QString EscapeJsonForScript(const QString& json) {
  QString r;
  r.reserve(json.size() + json.size() / 8);
  const auto hex4 = [](char16_t u) -> QString {
    return QStringLiteral("\\u") + QStringLiteral("%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
  };
  for (qsizetype i = 0; i < json.size(); ++i) {
    const QChar c = json.at(i);
    if (c == u'\\' && i + 1 < json.size()) {
      // An escape the serialiser wrote in its short form gets the \u form.
      const QChar n = json.at(i + 1);
      static const QString shortForms = QStringLiteral("bfnrt");
      static const char16_t codes[] = {u'\b', u'\f', u'\n', u'\r', u'\t'};
      if (const qsizetype k = shortForms.indexOf(n); k >= 0) r += hex4(codes[k]);
      else r += c, r += n;
      ++i;
    } else if (c.unicode() < 32 || c.unicode() > 127) {
      r += hex4(c.unicode());
    } else if (c == u'<') {
      // Keeps a "</script>" in a name or description from closing the script element.
      r += QStringLiteral("\\u003C");
    } else {
      r += c;
    }
  }
  return r;
}

QString GetProductJsonLD(TZvTopic& topic, TXMLTag* item) {
  TZvSite* site = topic.ParentSite();
  if (!site || !item || site->FGP_Design || topic.GetType() != QLatin1String("catalogue") || !topic.GetUsePrice() ||
      !site->GetOrganizationGenerateJsonLD())
    return QString();
  const QString ld = QStringLiteral("application/ld+json");
  if (site->GetCustomHEAD().contains(ld) || topic.Item_GetCustomHEAD(item).contains(ld)) return QString();
  TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
  if (!bv) return QString();
  const QString name = HtmlToText(site->ReadLocString(bv, QStringLiteral("title"), QString())).trimmed();
  const TXMLTag* product = item->FindTag(QStringLiteral("shopinfo"));
  const QString price = product ? product->ReadString(QStringLiteral("price")) : QString();
  // A missing shopinfo element leaves the price empty and ends here, so product can be used
  // without a test from this point on.
  if (name.isEmpty() || price.trimmed().isEmpty()) return QString();

  QString base = site->GetAbsoluteURL();
  QString pageUrl;
  if (!base.isEmpty()) {
    // Page and picture addresses are joined straight onto the base, so it must end in exactly one
    // slash. Without a public address both are left out.
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    pageUrl = base + GetPageFN(*site, TZvTopicRef::Of(&topic), TZvItemRef::Of(item));
  }
  const QString description = HtmlToText(site->ReadLocString(bv, QStringLiteral("text"), QString())).trimmed();
  const QString sku = product->ReadString(QStringLiteral("reference"));
  const QString weight = product->ReadString(QStringLiteral("shippingweight"));
  const QString currency = CurrencyCodeOf(site->GetSiteCurrencyString());

  json doc;
  doc["@context"] = U8(kVocabulary);
  doc["@type"] = "Product";
  doc["name"] = U8(name);
  if (!description.isEmpty()) doc["description"] = U8(description);
  if (!sku.isEmpty()) doc["sku"] = U8(sku);
  if (!base.isEmpty()) {
    json images = json::array();
    for (int i = 0, n = topic.BrickVal_GetPicCount(bv); i < n; ++i)
      if (const QString rel = topic.BrickVal_GetPic(bv, i, 1024, true); !rel.isEmpty()) images.push_back(U8(base + rel));
    if (!images.empty()) doc["image"] = images;
  }
  if (site->HasOrganizationDetails())
    doc["brand"] = json{{"@type", "Brand"}, {"name", U8(site->GetOrganizationName())}};
  // A braced list of pairs that each start with a string becomes a JSON object, not an array.
  json offer{{"@type", "Offer"}, {"price", U8(price)}};
  if (!currency.isEmpty()) offer["priceCurrency"] = U8(currency);
  offer["availability"] = U8(Availability(*site, product));
  if (!pageUrl.isEmpty()) offer["url"] = U8(pageUrl);
  doc["offers"] = offer;
  // The stored weight goes out unconverted under KGM, the code for kilograms.
  if (!weight.isEmpty()) doc["weight"] = json{{"@type", "QuantitativeValue"}, {"value", U8(weight)}, {"unitCode", "KGM"}};

  // Indent -1 gives a single line. The replace handler puts a substitute character for invalid
  // UTF-8, where the default would throw.
  const QString text =
      EscapeJsonForScript(QString::fromStdString(doc.dump(-1, ' ', false, json::error_handler_t::replace)));
  return QStringLiteral("<script type=\"application/ld+json\">") + text + QStringLiteral("</script>");
}
