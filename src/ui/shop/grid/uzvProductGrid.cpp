/*
 * Works out what a product grid shows and stores, without touching a widget. Rows are thin views
 * on the catalogue's XML elements: the cell texts are read from the element at each call, and a
 * sub-product falls back on its product for reference, price, weight and stock. An edit is meant
 * to go through three steps: CanEdit for the cell, CheckCellText for the typed text, then
 * WriteCell with the checked text. WriteCell asks CanEdit again but does not check the value
 * itself. The column and status tables are read by position, so their order must match the enum
 * and the indexes used here.
 */
#include "uzvProductGrid.h"

#include <QtCore/QRegularExpression>

#include <cmath>

#include "sDVHTMLUtils.h"
#include "sDVGettext.h"
#include "uzvTopic.h"

namespace ZvProductGrid {

namespace {

const QString kShopInfo = QStringLiteral("shopinfo");

// One entry for each TZvGridColumn value, in the order of the enum, since ColumnDef indexes the
// table with it.
const TZvGridColumnDef kColumns[colCount] = {
    {ZvTrNoop("Ref."), 0, "CatGrid_ColRefWidth", 90},
    {ZvTrNoop("Pic."), 1, "CatGrid_ColPicWidth", 70},
    {ZvTrNoop("Article"), 0, "CatGrid_ColTitleWidth", 220},
    {ZvTrNoop("Price"), 2, "CatGrid_ColPriceWidth", 70},
    {ZvTrNoop("Weight"), 2, "CatGrid_ColShippingWidth", 60},
    {ZvTrNoop("Stock"), 1, "CatGrid_ColStockWidth", 60},
    {ZvTrNoop("Status when stock=0"), 1, "CatGrid_ColStatusWidth", 190},
    {ZvTrNoop("Strike out price"), 0, "CatGrid_ColStrikedPriceWidth", 100},
};

const TZvStockStatus kStatuses[kStockStatusCount] = {
    {"7days", "stock.out1.svg"},      {"7to15days", "stock.out2.svg"}, {"15daysmore", "stock.out3.svg"},
    {"unknowndelay", "stock.out4.svg"}, {"outofstock", "stock.outdef.svg"},
};
// The position of "unknowndelay" in kStatuses, counted from 0; it has to follow if the table is
// reordered.
constexpr int kUnknownDelay = 3;

// The stored key of a column (number and reference columns).
QString KeyOf(int column) {
  // The picture and article columns have no key and give an empty string, on which WriteCell
  // refuses to write.
  switch (column) {
  case colRef: return QStringLiteral("reference");
  case colPrice: return QStringLiteral("price");
  case colWeight: return QStringLiteral("shippingweight");
  case colStock: return QStringLiteral("quantity");
  case colStatus: return QStringLiteral("stockstatus");
  case colStrikedPrice: return QStringLiteral("strikedprice");
  default: return QString();
  }
}

// Reads below "shopinfo", so "price" becomes "shopinfo.price". A null item reads as empty.
QString ShopValue(const TXMLTag* item, const QString& key) {
  return item ? item->ReadString(kShopInfo + u'.' + key) : QString();
}

// A subitem's own value of a key, empty when missing.
QString SubValue(const TXMLTag* sub, const QString& key) { return sub ? sub->ReadString(key) : QString(); }

// A stored stock as the model reads it: "-1" without stock management, "0" for no number.
QString StockOf(const QString& stored) {
  // " 12 " gives "12", an empty text gives "-1" and "abc" gives "0". Any text that reads as a
  // number is kept as it is, only trimmed.
  const QString t = stored.trimmed();
  if (t.isEmpty() || t == QLatin1String("-1")) return QStringLiteral("-1");
  bool ok = false;
  t.toDouble(&ok);
  return ok ? t : QStringLiteral("0");
}

} // namespace

// An index out of range is clamped rather than refused: -1 gives the first column and colCount the
// last.
const TZvGridColumnDef& ColumnDef(int column) { return kColumns[qBound(0, column, colCount - 1)]; }

const TZvStockStatus& StockStatus(int index) { return kStatuses[qBound(0, index, kStockStatusCount - 1)]; }

int StockStatusIndex(const QString& name) {
  // The comparison is exact, case included, so "7Days" ends up as "unknowndelay".
  for (int i = 0; i < kStockStatusCount; ++i)
    if (name == QLatin1String(kStatuses[i].Name)) return i;
  return kUnknownDelay;
}

TZvCellValue CheckCellText(int column, const QString& typed, const TZvAmountNotation& notation) {
  // QRegularExpression reads \w and \d as ASCII classes unless asked otherwise.
  static const QRegularExpression ref(QStringLiteral("^[-\\w]*$"));
  static const QRegularExpression whole(QStringLiteral("^\\d+$"));
  TZvCellValue r;
  // A reference is matched untrimmed, so a blank before or after it is refused. An empty one is
  // accepted, and WriteCell then removes the stored reference.
  if (column == colRef) {
    r.Valid = ref.match(typed).hasMatch();
    if (r.Valid) r.Stored = typed;
    return r;
  }
  // Picture, article and status are not typed values here: they come back with Valid still false.
  if (column != colPrice && column != colWeight && column != colStock && column != colStrikedPrice) return r;
  const QString text = typed.trimmed();
  // Emptiness is settled here for all four number columns, before the amount is read. For stock
  // "12" passes, while "-1" and "1.5" do not.
  if (text.isEmpty() || column == colStock) {
    r.Valid = text.isEmpty() || whole.match(text).hasMatch();
    if (r.Valid) r.Stored = text;
    return r;
  }
  // A weight only has to be finite and not negative, whereas both price columns must pass
  // IsChargeable. What is stored is the form ReadAmount gives, not the typed text.
  const TZvAmount amount = ReadAmount(text, notation);
  // A price the shop cannot charge is refused, as at the product page's price field.
  r.Valid = amount.Ok &&
            (column == colWeight ? amount.Value >= 0 && std::isfinite(amount.Value) : IsChargeable(amount.Value));
  if (r.Valid) r.Stored = amount.Stored;
  return r;
}

const char* RefusalMessage(int column) {
  switch (column) {
  case colRef: return ZvTrNoop("%s is not a valid reference");
  case colStock: return ZvTrNoop("%s is not a valid quantity");
  case colWeight: return ZvTrNoop("%s is not a valid shipping price/weight");
  default: return ZvTrNoop("%s is not a valid price");
  }
}

// Item stays null because Product() returns Element on a product row. ChildCount is a snapshot:
// the row has to be built again when sub-products come or go.
TZvGridRow ProductRow(TXMLTag* item) {
  TZvGridRow r;
  r.Element = item;
  r.ChildCount = int(SubItemsOf(item).size());
  return r;
}

// A missing item or a missing "subitems" element gives an empty list, and nothing is created.
TXMLTags SubItemsOf(const TXMLTag* item) {
  const TXMLTag* subs = item ? item->FindTag(QStringLiteral("shopinfo.subitems")) : nullptr;
  return subs ? subs->FindTags(QStringLiteral("subitem")) : TXMLTags();
}

bool IsService(const TXMLTag* item) { return ShopValue(item, QStringLiteral("ptype")) == QLatin1String("service"); }

QString ProductRef(TZvTopic& topic, const TXMLTag* item) {
  const QString own = ShopValue(item, QStringLiteral("reference"));
  if (!own.isEmpty()) return own;
  // The default reference depends on the item's index in its parent, so it can change when items
  // are moved or removed.
  return topic.ShopItem_GetDefaultRef(item && item->Parent() ? item->Parent()->GetTagIndex(item) : 0);
}

// Each attribute of the sub-product pairs a definition id (key) with a value id (value). A pair
// that cannot be resolved still adds an empty name, so three attributes with an unknown second one
// give "Red, , Large". The sub-product itself must not be null.
QString SubProductLabel(const TXMLTag* item, const TXMLTag* subitem) {
  const TXMLTag* defs = item ? item->FindTag(QStringLiteral("shopinfo.subitems_defs")) : nullptr;
  QStringList parts;
  for (const THashElement& a : subitem->Attributes().Arr()) {
    QString name;
    if (const TXMLTag* def = defs ? defs->FindAttrTag(QStringLiteral("subitem_def"), QStringLiteral("id"), a.Key) : nullptr)
      if (const TXMLTag* values = def->FindTag(QStringLiteral("values")))
        if (const TXMLTag* v = values->FindAttrTag(QStringLiteral("value"), QStringLiteral("id"), a.Value))
          name = v->GetAttr(QStringLiteral("name"));
    parts << name;
  }
  return parts.join(QStringLiteral(", "));
}

// Both flags are set on every path, and only the first "brickval" is looked at. The flags let a
// caller tell an empty title from a missing one.
QString ArticleTitle(const TXMLTag* item, bool& hasParagraph, bool& hasTitle) {
  const TXMLTag* bvs = item ? item->FindTag(QStringLiteral("brickvals")) : nullptr;
  const TXMLTag* bv = bvs ? bvs->FindTag(QStringLiteral("brickval")) : nullptr;
  hasParagraph = bv != nullptr;
  const TXMLTag* title = bv ? bv->FindTag(QStringLiteral("title")) : nullptr;
  hasTitle = title != nullptr;
  return title ? title->AsString() : QString();
}

QString CellText(TZvTopic& topic, const TZvGridRow& row, int column) {
  const TXMLTag* item = row.Product();
  const TXMLTag* sub = row.IsSub ? row.Element : nullptr;
  const bool service = IsService(item);
  switch (column) {
  case colRef: {
    // The search goes from the sub-product's own reference to the product's, then to the default
    // one.
    const QString own = SubValue(sub, QStringLiteral("reference"));
    return own.isEmpty() ? ProductRef(topic, item) : own;
  }
  case colPrice: {
    QString v = SubValue(sub, QStringLiteral("price"));
    if (v.isEmpty()) v = ShopValue(item, QStringLiteral("price"));
    return v.isEmpty() ? QStringLiteral("0") : v;
  }
  case colWeight: {
    if (service) return QStringLiteral("-");
    QString v = SubValue(sub, QStringLiteral("shippingweight"));
    if (v.isEmpty()) v = ShopValue(item, QStringLiteral("shippingweight"));
    return v.isEmpty() ? QStringLiteral("0") : v;
  }
  case colStock: {
    if (service) return QStringLiteral("-");
    QString v = SubValue(sub, QStringLiteral("quantity"));
    // The fallback comes before StockOf, so an empty sub-product stock takes the product's. Stock
    // without management ("-1") shows as a blank cell, not as a number.
    v = StockOf(v.isEmpty() ? ShopValue(item, QStringLiteral("quantity")) : v);
    return v == QLatin1String("-1") ? QString() : v;
  }
  case colStatus:
    if (row.IsSub) return QString();
    return service ? QStringLiteral("-") : QString::fromLatin1(StockStatus(StockStatusIndex(RowStockStatus(row))).Name);
  // Unlike the price, a struck-out price is not inherited: a sub-product shows its own or nothing.
  case colStrikedPrice: return row.IsSub ? SubValue(sub, QStringLiteral("strikedprice")) : ShopValue(item, QStringLiteral("strikedprice"));
  default: return QString();
  }
}

QString RowStockStatus(const TZvGridRow& row) {
  const QString v = row.IsSub ? SubValue(row.Element, QStringLiteral("stockstatus")) : ShopValue(row.Element, QStringLiteral("stockstatus"));
  return v.isEmpty() ? QStringLiteral("unknowndelay") : v;
}

bool CanEdit(const TZvGridRow& row, int column) {
  if (column == colPic || column < 0 || column >= colCount) return false;
  if (row.IsSub && (column == colArticle || column == colStatus || column == colStrikedPrice)) return false;
  // These are the columns where CellText shows "-" for a service.
  if (IsService(row.Product()) && (column == colWeight || column == colStock || column == colStatus)) return false;
  return true;
}

bool WriteCell(TZvTopic& topic, const TZvGridRow& row, int column, const QString& value) {
  if (!CanEdit(row, column)) return false;
  if (column == colArticle) {
    bool hasParagraph = false, hasTitle = false;
    // Called for hasParagraph alone. CanEdit has already refused sub-product rows in this column,
    // so the element is the product.
    ArticleTitle(row.Element, hasParagraph, hasTitle);
    if (!hasParagraph) return false;
    row.Element->FindTag(QStringLiteral("brickvals.brickval"))->WriteString(QStringLiteral("title"), HtmlToText(value).trimmed());
  } else {
    const QString key = KeyOf(column);
    if (key.isEmpty()) return false;
    TXMLTag* target = row.IsSub ? row.Element : row.Element->FindTag(kShopInfo, true);
    // A sub-product without its own value takes the product's again; so does a product
    // without its own reference (the default one).
    const bool removeWhenEmpty = row.IsSub || column == colRef;
    // An empty price, weight or stock on a product row is written as an empty text instead;
    // CellText then shows "0" for price and weight and a blank for stock.
    if (value.isEmpty() && removeWhenEmpty)
      target->DeleteTag(key);
    else
      target->WriteString(key, value);
  }
  // Set after every write, even when the new value equals the old one.
  topic.SetModified(true);
  return true;
}

} // namespace ZvProductGrid
