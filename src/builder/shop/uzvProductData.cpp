/*
 * Turns the enabled items of the site's catalogue topics into script text and typed records.
 * WalkCatalog builds one TWalk, whose methods append to the shared Lists in topic and item order.
 * For each item, the stored shop data is read through TShopInfo, and the product row and the
 * record are built side by side from the same values. The record is passed on to SubProductBlock,
 * so it must not be added to Records before the variants have been written into it. The functions
 * at the end parse the stored quantity price and tax texts.
 */
#include "uzvProductData.h"

#include <QtCore/QRegularExpression>

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvCartFiles.h"
#include "uzvPageGen.h"
#include "uzvPageNames.h"
#include "uzvPageRefs.h"
#include "uzvSearchIndex.h"
#include "uzvShopLists.h"
#include "uzvShopScript.h"
#include "uzvShopScriptLists.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Escaping comes first and the quotes after it; the other way round the delimiting quotes would go
// through the escaping too.
QString QuotedJs(const QString& text) { return u'"' + ShopJs(text) + u'"'; }
QString Apos(const QString& text) { return u'\'' + ShopJs(text) + u'\''; }

// The item's shop data, read without creating anything in the document.
class TShopInfo {
public:
  // FTag stays null for a null item or one without shop data. The readers below test it and return
  // the default, false or an empty list, so callers need no check of their own.
  explicit TShopInfo(TXMLTag* item) : FTag(item ? item->FindTag(QStringLiteral("shopinfo")) : nullptr) {}
  TXMLTag* Tag() const { return FTag; }
  // A per-language value of the shop data.
  QString ReadLoc(const TZvSite& site, const QString& path, const QString& def = QString()) const {
    return FTag ? site.ReadLocString(FTag, path, def) : def;
  }
  QString Read(const QString& path, const QString& def = QString()) const {
    return FTag ? FTag->ReadString(path, def) : def;
  }
  bool ReadBool(const QString& path) const { return FTag && FTag->ReadBool(path, false); }
  TXMLTags List(const QString& path, const QString& name) const {
    // as_const picks the const overload of FindTag. A missing list gives an empty result, so it
    // can be looped over directly.
    const TXMLTag* list = FTag ? std::as_const(*FTag).FindTag(path) : nullptr;
    return list ? list->FindTags(name) : TXMLTags{};
  }

private:
  // Not owned: it points into the item's own tree, so this object must not outlive the item.
  TXMLTag* FTag;
};

// The picture numbers of a stored "images" text (from 1), only whole numbers.
QList<int> PictureNumbers(const QString& stored) {
  QList<int> numbers;
  for (const QString& part : stored.split(u',', Qt::SkipEmptyParts)) {
    bool ok = false;
    // Parts that are not whole numbers are skipped and the rest kept: "3, x,5" gives 3 and 5.
    const int n = part.trimmed().toInt(&ok);
    if (ok) numbers << n;
  }
  return numbers;
}

// An empty list gives an empty text, which the caller's brackets turn into a valid "[]".
QString PictureNumbersScript(const QList<int>& numbers) {
  QStringList parts;
  for (int n : numbers) parts << QString::number(n);
  return parts.join(u',');
}

// The picture shown for a variant value or a sub-product: the first stored number names a
// picture of the item's first paragraph.
QString ImagePicture(TZvTopic& topic, TXMLTag* bv, const QString& stored) {
  // Only the first part counts: "x,3" gives no picture, it does not move on to 3.
  const QString first = stored.section(u',', 0, 0).trimmed();
  bool ok = false;
  const int n = first.toInt(&ok);
  if (!ok || n < 1) return QString();
  // Stored numbers start at 1 and picture indexes at 0, so "3,5" asks for index 2.
  return topic.BrickVal_GetPic(bv, n - 1, 75, true);
}

// ReadScriptNumber gives 0 for unreadable text; the fallback takes the place of that 0 where
// another value is needed, such as -1 for a sub-product's price.
double Number(const QString& text, double fallback) {
  bool ok = false;
  const double v = ReadScriptNumber(text, &ok);
  return ok ? v : fallback;
}

// The result goes into the product row without quotes, so it has to be valid script by itself.
QString StockState(TZvSite& site, const QString& name) { return site.GetStockStatusIDFromInternalName(name); }

// The state of one walk. SeType and TaxList are read once and reused for all items, while Lists
// grows. WalkCatalog fills the members by position, so their order here must match the initialiser
// there.
struct TWalk {
  TZvSite& Site;
  QString SeType;
  QString TaxList;
  TZvCatalogLists Lists;

  void Topic(TZvTopic& topic);
  void Item(TZvTopic& topic, TXMLTag* item);
  QString SearchRow(TZvTopic& topic, TXMLTag* item, TXMLTag* bv, const TShopInfo& shop, const QString& id);
  QString SubProductBlock(TZvTopic& topic, TXMLTag* bv, const TShopInfo& shop, const QString& id,
                          TZvProductRecord& record);
};

void TWalk::Topic(TZvTopic& topic) {
  // Items of a topic under construction reach neither the scripts nor the records, and so not the
  // server's price list either.
  if (topic.GetType() != QLatin1String("catalogue") || topic.GetUnderConstruction()) return;
  for (TXMLTag* item : topic.Item_GetEnabledItems()) Item(topic, item);
}

void TWalk::Item(TZvTopic& topic, TXMLTag* item) {
  // The first brick value supplies the title, text and pictures; an item without one is left out.
  TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
  if (!bv) return;
  const TShopInfo shop(item);
  const QString ptype = shop.Read(QStringLiteral("ptype"), QStringLiteral("product"));
  const bool isFile = ptype == QLatin1String("file");
  const bool noShipping = isFile || ptype == QLatin1String("service");
  const bool usePrice = topic.GetUsePrice();
  const bool orderOff = shop.ReadBool(QStringLiteral("disable_order"));
  const bool hasVariants = !shop.List(QStringLiteral("subitems_defs"), QStringLiteral("subitem_def")).isEmpty();

  // The price first: an item without a readable price is left out of every list.
  const QString storedPrice = usePrice ? shop.Read(QStringLiteral("price"), QStringLiteral("0.00")) : QStringLiteral("-1");
  bool priceOk = false;
  const double price = ReadScriptNumber(storedPrice, &priceOk);
  // A topic that shows no prices passes, because its "-1" is a readable number, and so does the
  // default "0.00". Empty text is tested separately, so the outcome does not depend on how the
  // number reader treats it.
  if (storedPrice.trimmed().isEmpty() || !priceOk) return;

  TZvProductRecord record;
  // The same id opens the product row, the search row and the sub-product block, which is what
  // ties the three together.
  record.Id = topic.ShopItem_GetPUID(item);
  record.Ref = topic.ShopItem_GetRef(item, -1, QString());
  record.Name = HtmlToText(Site.ReadLocString(bv, QStringLiteral("title"), QStringLiteral("item")));
  // isFile is tested first, so noShipping can only mean a service here. Unknown stored types count
  // as products.
  record.Kind = isFile ? QStringLiteral("file") : noShipping ? QStringLiteral("service") : QStringLiteral("product");
  record.Price = price;
  const QString qprices = shop.Read(QStringLiteral("prices_qty"));
  // The record gets the pairs as values; the row gets the same stored text as script through
  // QuantityPricesScript.
  record.QPrices = QuantityPrices(qprices);

  const QString page = Site.GetUseItemCartLinks() || SeType == QLatin1String("catalog")
                           ? GetPageFN(Site, TZvTopicRef::Of(&topic), TZvItemRef::Of(item))
                           : QString();
  const QString picture = topic.BrickVal_GetPic(bv, 0, 75, true);
  const QString strikedPrice = usePrice ? shop.Read(QStringLiteral("strikedprice")) : QString();

  // Maximum quantity, stock and stock state.
  bool maxOk = false;
  int maxQty = shop.Read(QStringLiteral("pqtemax"), QStringLiteral("-1")).trimmed().toInt(&maxOk);
  // Unreadable text and a stored 0 both become -1, so a maximum of 0 appears only when ordering is
  // turned off below.
  if (!maxOk || maxQty == 0) maxQty = -1;
  QString stock = QStringLiteral("-1");
  if (!noShipping) {
    stock = topic.ShopItem_GetStockQty(item, QString());
    // Empty stock and unreadable stock differ: the first becomes -1, the second falls back to 0.
    if (stock.isEmpty()) stock = QStringLiteral("-1");
    stock = ScriptNumberText(stock, QStringLiteral("0"));
  }
  double weight = noShipping ? 0 : Number(shop.Read(QStringLiteral("shippingweight")), 0);
  QString state;
  // An item that cannot be ordered keeps its row, but its stored maximum, stock and state are
  // overruled. This must come after they are read.
  if (orderOff) {
    maxQty = 0;
    stock = QStringLiteral("0");
    state = StockState(Site, QStringLiteral("outofstock"));
  } else {
    state = StockState(Site, shop.Read(QStringLiteral("stockstatus"), QStringLiteral("unknowndelay")));
  }

  const QString taxes = ProductTaxes(TaxList, shop.Read(QStringLiteral("taxes")));
  // Three cases share this field: "/" for an item that is not shipped, empty for a product without
  // a cost of its own, otherwise the number. record.ShipCost is set only in the last case, so a
  // stored 0 stays distinct from no value.
  QString shipCost = QStringLiteral("/");
  if (!noShipping) {
    const QString stored = shop.Read(QStringLiteral("pshipcst")).trimmed();
    shipCost = stored.isEmpty() ? QString() : ScriptNumberText(stored, QString());
    if (!shipCost.isEmpty()) record.ShipCost = Number(shipCost, 0);
  }
  QString excluded = isFile ? QString() : shop.Read(QStringLiteral("pexcnt"));
  excluded.replace(u';', u',');
  QString message;
  if (shop.ReadBool(QStringLiteral("custom_msg_used")) && !isFile) {
    message = shop.ReadLoc(Site, QStringLiteral("custom_msg_label"),
                           Site._LC(QStringLiteral("User comments: post form message prompt")));
    // Label and default value share one field as label^default; with an empty label the default is
    // dropped too.
    if (!message.isEmpty())
      message += u'^' + shop.ReadLoc(Site, QStringLiteral("custom_msg_defval"));
  }

  // Stock of products with variants held by the server.
  if (Site.GetUseISForm2mailRealtimeStock() && hasVariants && topic.GetUseCart()) stock = QStringLiteral("-1");
  if (isFile) {
    excluded.clear();
    weight = 0;
    // An orderable file gets a maximum of 1 and stock -1 whatever is stored. With ordering off,
    // the zeros set above must stay.
    if (!orderOff) {
      maxQty = 1;
      stock = QStringLiteral("-1");
    }
    shipCost = QStringLiteral("/");
    message.clear();
  }
  const QString file = isFile ? shop.Read(QStringLiteral("dlfile.dst")) : QString();

  // The record is filled after the overrides above, so that it carries the same final values as
  // the row.
  record.Taxes = taxes.split(u',', Qt::SkipEmptyParts);
  record.Weight = weight;
  record.Excluded = excluded.split(u',', Qt::SkipEmptyParts);
  // Only the record's entries are normalised; the row keeps the stored spelling. "fr, ,be" gives
  // FR and BE: the part holding just a space survives SkipEmptyParts and is removed once trimmed.
  for (QString& c : record.Excluded) c = c.trimmed().toUpper();
  record.Excluded.removeAll(QString());
  record.MaxQty = maxQty;
  record.Orderable = !orderOff;
  record.File = file;

  const QString weightText = noShipping ? QStringLiteral("0") : ScriptNumberText(shop.Read(QStringLiteral("shippingweight")), QStringLiteral("0"));
  // Fields are known by position alone: these 19 and the empty list appended below make up the 20
  // of a row. Adding, dropping or moving one means changing the script that reads them. The state
  // and the quantity prices go in unquoted, as script values.
  const QStringList fields{Apos(record.Id),
                           QuotedJs(record.Ref),
                           QuotedJs(record.Name),
                           QuotedJs(page),
                           QuotedJs(ScriptNumberText(storedPrice, QStringLiteral("-1"))),
                           QuotedJs(strikedPrice),
                           QuotedJs(taxes),
                           QuotedJs(weightText),
                           QuotedJs(shipCost),
                           QuotedJs(excluded),
                           QuotedJs(QStringLiteral("1")),
                           QuotedJs(QString::number(maxQty)),
                           QuotedJs(QStringLiteral("1")),
                           QuotedJs(stock),
                           state,
                           QuotedJs(picture),
                           QuotedJs(message),
                           QuotedJs(file),
                           QuantityPricesScript(qprices)};
  Lists.Products += u'[' + fields.join(u',') + QStringLiteral(", []],");

  if (SeType == QLatin1String("catalog")) Lists.Search += SearchRow(topic, item, bv, shop, record.Id);
  if (hasVariants && !isFile) Lists.SubProducts += SubProductBlock(topic, bv, shop, record.Id, record);
  // This has to come last: Records stores a copy, so variants added to the record afterwards would
  // be lost.
  Lists.Records << record;
}

QString TWalk::SearchRow(TZvTopic& topic, TXMLTag* item, TXMLTag* bv, const TShopInfo& shop, const QString& id) {
  // A topic kept out of the local search still gets a row with its id, with nulls for the texts
  // and -1 as the last field, so the row has five fields like the others.
  if (topic.GetDisableLocalSearchEng())
    return kCrLf + QStringLiteral("[") + Apos(id) + QStringLiteral(",null,null,null,-1],");
  QString summary = HtmlToText(shop.ReadLoc(Site, QStringLiteral("summary")));
  if (IsSampleText(summary)) summary.clear();
  else RemoveScriptFields(Site, summary);

  QString text = HtmlToText(Site.ReadLocString(bv, QStringLiteral("text"), QString()));
  RemoveScriptFields(Site, text);
  if (TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("picture"), false) && topic.BrickVal_GetPicCount(bv) > 0) {
    QString alts;
    if (IZvSiteMediaLib* ml = Site.MediaLib()) {
      const int count = topic.BrickVal_GetPicCount(bv);
      // The alternative texts of the pictures are added to the searched text, so an item can be
      // found by what its pictures are said to show.
      for (int i = 0; i < count; ++i) alts += u' ' + ml->GetMediaAlt(topic.BrickVal_GetPicUID(bv, i));
    }
    alts = HtmlToText(alts.trimmed());
    if (!alts.isEmpty()) {
      RemoveScriptFields(Site, alts);
      alts.replace(u'"', u' ');
      text = text.isEmpty() ? alts : text + u' ' + alts;
    }
  }
  const QString refs = topic.ShopItem_GetReferences(item).trimmed();
  if (!refs.isEmpty()) text += u' ' + refs;

  // "-1" means the topic shows no prices, "1" prices with a cart, "0" prices without one.
  const QString cart = !topic.GetUsePrice() ? QStringLiteral("-1") : topic.GetUseCart() ? QStringLiteral("1") : QStringLiteral("0");
  // Passes a space where ShopJs passes "<br>", so the escaping brings no markup into the searched
  // texts.
  const auto js = [](const QString& t) -> QString { return u'"' + EscapeJSString(t, QStringLiteral(" ")) + u'"'; };
  return kCrLf + u'[' + Apos(id) + u',' + js(summary) + u',' + QuotedJs(topic.GetTopicName()) + u',' + js(text) + u',' +
         cart + QStringLiteral("],");
}

// Produces the script block and fills record.Variants and record.SubProducts in the same pass. The
// definitions are read first, because the sub-product keys need the variant ids in their order.
QString TWalk::SubProductBlock(TZvTopic& topic, TXMLTag* bv, const TShopInfo& shop, const QString& id,
                               TZvProductRecord& record) {
  QStringList variants;
  QStringList variantIds;
  for (TXMLTag* def : shop.List(QStringLiteral("subitems_defs"), QStringLiteral("subitem_def"))) {
    TZvProductVariant variant;
    variant.Id = def->GetAttr(QStringLiteral("id"));
    variant.Name = Site.ReadLocString(def, QStringLiteral("name"), QString(), true);
    variantIds << variant.Id;
    QStringList values;
    const TXMLTag* list = std::as_const(*def).FindTag(QStringLiteral("values"));
    // A variant without a list of values is still written, with an empty list.
    for (TXMLTag* v : list ? list->FindTags(QStringLiteral("value")) : TXMLTags{}) {
      TZvProductVariantValue value;
      value.Id = v->GetAttr(QStringLiteral("id"));
      value.Name = Site.ReadLocString(v, QStringLiteral("name"), QString(), true);
      // Offsets stand unquoted in the script, so they must be number text. The record reads its
      // values back from this text, not from the stored one, which keeps the two in step.
      const QString poffset = ScriptNumberText(v->ReadString(QStringLiteral("poffset"), QStringLiteral("0")));
      const QString woffset = ScriptNumberText(v->ReadString(QStringLiteral("woffset"), QStringLiteral("0")));
      value.POffset = Number(poffset, 0);
      value.WOffset = Number(woffset, 0);
      const QString images = v->ReadString(QStringLiteral("images"));
      values << QStringLiteral("[") + Apos(value.Id) + u',' + QuotedJs(value.Name) + u',' + poffset + u',' + woffset +
                    QStringLiteral(",[") + PictureNumbersScript(PictureNumbers(images)) + QStringLiteral("],") +
                    QuotedJs(ImagePicture(topic, bv, images)) + u']';
      variant.Values << value;
    }
    variants << u'[' + QuotedJs(variant.Name) + QStringLiteral(", [") + values.join(u',') + QStringLiteral("]]");
    record.Variants << variant;
  }

  QStringList subs;
  for (TXMLTag* sub : shop.List(QStringLiteral("subitems"), QStringLiteral("subitem"))) {
    TZvSubProduct s;
    // A sub-product has one attribute per variant, named after the variant's id and holding the
    // chosen value's id. For variants v1 and v2, v1="a" and v2="c" give the key "ac". There is no
    // separator, and a different variant order would give different keys.
    for (const QString& vid : variantIds) s.Key += sub->GetAttr(vid);
    s.Ref = sub->ReadString(QStringLiteral("reference"));
    const QString price = ScriptNumberText(sub->ReadString(QStringLiteral("price"), QStringLiteral("-1")), QStringLiteral("-1"));
    const QString weight =
        ScriptNumberText(sub->ReadString(QStringLiteral("shippingweight"), QStringLiteral("-1")), QStringLiteral("-1"));
    const QString storedQty = sub->ReadString(QStringLiteral("quantity"), QStringLiteral("-1")).trimmed();
    // As with the item's stock, empty becomes -1 and unreadable text falls back to 0.
    QString qty = storedQty.isEmpty() ? QStringLiteral("-1") : ScriptNumberText(storedQty, QStringLiteral("0"));
    s.Weight = Number(weight, -1);
    s.Qty = int(Number(qty, 0));
    const QString images = sub->ReadString(QStringLiteral("images"));
    s.Price = Number(price, -1);
    subs << QStringLiteral("[") + Apos(s.Key) + u',' + QuotedJs(s.Ref) + u',' +
                QuotedJs(sub->ReadString(QStringLiteral("customlabel"))) + u',' + price + u',' + weight + u',' + qty +
                QStringLiteral(",[") + PictureNumbersScript(PictureNumbers(images)) + QStringLiteral("], ") +
                QuotedJs(ImagePicture(topic, bv, images)) + u']';
    record.SubProducts << s;
  }
  return QStringLiteral("[") + Apos(id) + QStringLiteral(", [") + variants.join(u',') + QStringLiteral("],[") +
         subs.join(u',') + QStringLiteral("]],");
}

} // namespace

// Pairs keep their stored order and are not sorted. A part without a colon, or with an unreadable
// side, is skipped without affecting the others.
QList<QPair<int, double>> QuantityPrices(const QString& stored) {
  QList<QPair<int, double>> pairs;
  for (const QString& pair : stored.split(u';', Qt::SkipEmptyParts)) {
    const qsizetype colon = pair.indexOf(u':');
    if (colon < 0) continue;
    bool qtyOk = false, priceOk = false;
    const double qty = ReadScriptNumber(pair.left(colon), &qtyOk);
    const double price = ReadScriptNumber(pair.mid(colon + 1), &priceOk);
    if (qtyOk && priceOk) pairs << qMakePair(int(qty), price);
  }
  return pairs;
}

QString QuantityPricesScript(const QString& stored) {
  QStringList pairs;
  for (const QString& pair : stored.split(u';', Qt::SkipEmptyParts)) {
    const qsizetype colon = pair.indexOf(u':');
    if (colon < 0) continue;
    // The empty fallback marks an unreadable number, and the test below then drops the whole pair.
    // With no pairs left the result is "[]".
    const QString qty = ScriptNumberText(pair.left(colon), QString());
    const QString price = ScriptNumberText(pair.mid(colon + 1), QString());
    if (!qty.isEmpty() && !price.isEmpty()) pairs << u'[' + qty + u',' + price + u']';
  }
  return u'[' + pairs.join(u',') + u']';
}

QString ProductTaxes(const QString& taxList, const QString& overrides) {
  // The commas at both ends make each override match as a whole entry: "a=0" is not found inside
  // "ba=0".
  const QString p = u',' + overrides + u',';
  QString result;
  for (const QString& line : taxList.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    // An override counts only when it reverses the tax's default. With the lines "T1=1/20#x" and
    // "T2=0/5#y", the overrides "T1=0,T2=1" switch T1 off and T2 on, giving "T2"; without
    // overrides the result is "T1".
    const QString s = TextBeforeChar(u'/', line);
    const QString uid = TextBeforeChar(u'=', s);
    bool applies;
    if (s.contains(QLatin1String("=1")))
      applies = !p.contains(u',' + QString(s).replace(QStringLiteral("=1"), QStringLiteral("=0")) + u',');
    else
      applies = p.contains(u',' + QString(s).replace(QStringLiteral("=0"), QStringLiteral("=1")) + u',');
    if (applies) result += uid + u',';
  }
  return TrimRightChar(result, u',');
}

TZvCatalogLists WalkCatalog(TZvSite& site) {
  TWalk walk{site, site.GetSE_Type(), GetSC_TaxesList(site, kCrLf), {}};
  TZvTopicList* topics = site.TopicList();
  // Without a topic list the walk is skipped and the lists come back empty.
  if (topics)
    for (int i = 0; i < topics->Count(); ++i) walk.Topic(*(*topics)[i]);
  return walk.Lists;
}
