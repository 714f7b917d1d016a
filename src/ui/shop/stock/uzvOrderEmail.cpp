/*
 * Turns the text of an order e-mail into proposed stock changes and writes the resulting
 * quantities into the site's catalogues. ReadStockRows drives the reading: ReadDetailsBlock cuts
 * out the order part, ReadOrderLines parses it, and FindOrderedStock looks up each product key in
 * a TZvProductIndex built once for the call. The rows carry bare pointers to topics and XML
 * elements, so those must stay alive until WriteStockQuantities has used them.
 */
#include "uzvOrderEmail.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace ZvOrderEmail {

namespace {

const QString kDetails = QStringLiteral("[DETAILS]");

// A line's value: up to the line feed, a carriage return right before it left out.
QString LineValue(const QString& block, qsizetype from) {
  qsizetype end = block.indexOf(u'\n', from);
  if (end < 0) return block.mid(from);
  if (end > from && block.at(end - 1) == u'\r') --end;
  return block.mid(from, end - from);
}

bool IsWholeNumber(const QString& text, qlonglong& value) {
  // The pattern refuses forms toLongLong alone would take, such as "+5"; ok then catches a number
  // too large for 64 bits.
  static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
  const QString t = text.trimmed();
  if (!whole.match(t).hasMatch()) return false;
  bool ok = false;
  value = t.toLongLong(&ok);
  return ok;
}

} // namespace

QString TrimOrderText(const QString& text) {
  // Tabs are not in this set, so they stay, unlike with QString::trimmed.
  auto trimmed = [](QChar c) { return c == u'\n' || c == u'\r' || c == u' '; };
  qsizetype b = 0, e = text.size();
  while (b < e && trimmed(text.at(b))) ++b;
  while (e > b && trimmed(text.at(e - 1))) --e;
  return text.mid(b, e - b);
}

QString ReadDetailsBlock(const QString& text) {
  const qsizetype start = text.indexOf(kDetails);
  if (start < 0) return QString();
  const qsizetype from = start + kDetails.size();
  qsizetype end = text.indexOf(QStringLiteral("[LIVRAISON]"), from);
  if (end < 0) end = text.indexOf(QStringLiteral("[SHIPPING INFORMATION]"), from);
  if (end < 0) return QString();
  return text.mid(from, end - from);
}

bool IsOrderText(const QString& text) { return ReadDetailsBlock(text).size() >= 10; }

QString ReadOrderValue(const QString& key, const QString& block) {
  // An empty key would be found at position 0 and give back the whole first line.
  if (key.isEmpty()) return QString();
  // Searching on from at + 1 passes over hits inside a line. With key "1_Code = ", a first line
  // "11_Code = A" and a second "1_Code = B", the hit at 1 follows a digit and is skipped; the hit
  // at 12 follows the line feed and gives "B".
  for (qsizetype at = block.indexOf(key); at >= 0; at = block.indexOf(key, at + 1))
    if (at == 0 || block.at(at - 1) == u'\n' || block.at(at - 1) == u'\r') return LineValue(block, at + key.size());
  return QString();
}

QList<TZvOrderLine> ReadOrderLines(const QString& block) {
  // Every keyed line, read once: (number, key) -> value, the first line of a key winning.
  static const QRegularExpression keyed(QStringLiteral("^(\\d+)_(Code|Nom|Name|Quantit\u00e9|Quantity|ZVRef) = "));
  QHash<QString, QString> values;
  qsizetype pos = 0;
  // Without a further line feed, end is the block's size, so pos becomes size + 1 and the loop
  // stops. An empty block makes one pass that matches nothing.
  while (pos <= block.size()) {
    qsizetype end = block.indexOf(u'\n', pos);
    if (end < 0) end = block.size();
    const QString line = block.mid(pos, end - pos);
    const QRegularExpressionMatch m = keyed.match(line);
    if (m.hasMatch()) {
      const QString id = m.captured(1) + u'_' + m.captured(2);
      if (!values.contains(id)) values.insert(id, LineValue(block, pos + m.capturedLength(0)));
    }
    pos = end + 1;
  }
  QList<TZvOrderLine> lines;
  for (int n = 1;; ++n) {
    const QString p = QString::number(n) + u'_';
    if (!values.contains(p + QStringLiteral("Code"))) break;
    TZvOrderLine l;
    l.Code = values.value(p + QStringLiteral("Code"));
    l.Name = values.value(p + QStringLiteral("Nom"));
    if (l.Name.isEmpty()) l.Name = values.value(p + QStringLiteral("Name"));
    l.Quantity = values.value(p + QStringLiteral("Quantit\u00e9"));
    if (l.Quantity.isEmpty()) l.Quantity = values.value(p + QStringLiteral("Quantity"));
    l.Ref = values.value(p + QStringLiteral("ZVRef"));
    lines << l;
  }
  return lines;
}

TZvProductIndex::TZvProductIndex(TZvSite& site) {
  TZvTopicList* list = site.TopicList();
  // Without a topic list the index stays empty, and Find answers with null pointers.
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) {
    TZvTopic* t = list->Topic(i);
    if (t->GetType() != QLatin1String("catalogue")) continue;
    for (TXMLTag* item : t->Item_GetAllItems()) {
      const QString puid = t->ShopItem_GetPUID(item);
      if (!FItems.contains(puid)) FItems.insert(puid, THit{t, item});
    }
  }
}

TZvStockLookup FindOrderedStock(const TZvProductIndex& index, const QString& key) {
  TZvStockLookup r;
  // For the key "AB12CD0307" the product id is "AB12CD" and the value ids are "0307"; with two
  // categories, the first must hold "03" and the second "07".
  const TZvProductIndex::THit hit = index.Find(key.left(6));
  if (!hit.Item) return r;
  const QString valueIds = key.mid(6);
  TXMLTag* shopinfo = hit.Item->FindTag(QStringLiteral("shopinfo"));
  // An item without shopinfo has no categories here, so it still counts as found, with stock "-1"
  // and a null Element.
  const TXMLTag* defs = shopinfo ? shopinfo->FindTag(QStringLiteral("subitems_defs")) : nullptr;
  const TXMLTags categories = defs ? defs->FindTags(QStringLiteral("subitem_def")) : TXMLTags();
  TXMLTag* sub = nullptr;
  if (!categories.isEmpty()) {
    // The combination's sub-product: each category's attribute holds the value ordered.
    if (valueIds.size() < 2 * categories.size()) return r;
    QList<QPair<QString, QString>> wanted;
    for (qsizetype i = 0; i < categories.size(); ++i) wanted.append({categories.at(i)->GetAttr(QStringLiteral("id")), valueIds.mid(2 * i, 2)});
    TXMLTag* subs = shopinfo->FindTag(QStringLiteral("subitems"));
    for (TXMLTag* s : subs ? subs->FindTags(QStringLiteral("subitem")) : TXMLTags()) {
      bool match = true;
      for (const auto& w : wanted) match = match && s->GetAttr(w.first) == w.second;
      if (match) {
        sub = s;
        break;
      }
    }
    if (!sub) return r;
  }
  r.Found = true;
  r.Topic = hit.Topic;
  QString stock = shopinfo ? shopinfo->ReadString(QStringLiteral("quantity")) : QString();
  r.Element = shopinfo;
  // Element moves together with the stock, so a later write reaches the place the number came
  // from. A sub-product's "3" wins over the item's "12"; an empty one leaves "12" and the
  // shopinfo.
  if (sub && !sub->ReadString(QStringLiteral("quantity")).isEmpty()) {
    stock = sub->ReadString(QStringLiteral("quantity"));
    r.Element = sub;
  }
  stock = stock.trimmed();
  if (stock.isEmpty()) {
    r.Stock = QStringLiteral("-1");
  } else {
    bool ok = false;
    // Only the success flag is used: "2.5" is kept as text, while "abc" becomes "0".
    stock.toDouble(&ok);
    r.Stock = ok ? stock : QStringLiteral("0");
  }
  return r;
}

QList<TZvStockRow> ReadStockRows(TZvSite& site, const QString& orderText, const QString& errorText) {
  QList<TZvStockRow> rows;
  const QList<TZvOrderLine> lines = ReadOrderLines(ReadDetailsBlock(orderText));
  if (lines.isEmpty()) return rows;
  const TZvProductIndex index(site);
  for (const TZvOrderLine& l : lines) {
    TZvStockRow row;
    row.Code = l.Code;
    row.Name = l.Name;
    row.Quantity = l.Quantity;
    const TZvStockLookup found = FindOrderedStock(index, l.Ref);
    row.Found = found.Found;
    if (!found.Found) {
      row.Current = errorText;
    } else {
      row.Element = found.Element;
      row.Topic = found.Topic;
      const bool managed = found.Stock != QLatin1String("-1");
      row.Current = managed ? found.Stock : QString();
      qlonglong stock = 0, qty = 0;
      // 12 in stock less 5 ordered proposes "7". 2 less 5 proposes "-3", which IsValidNewQuantity
      // refuses, and a stock of "2.5" proposes nothing.
      if (managed && IsWholeNumber(found.Stock, stock) && IsWholeNumber(l.Quantity, qty)) row.NewQty = QString::number(stock - qty);
    }
    rows << row;
  }
  return rows;
}

bool IsValidNewQuantity(const QString& text) {
  static const QRegularExpression whole(QStringLiteral("^\\d+$"));
  return whole.match(text.trimmed()).hasMatch();
}

int WriteStockQuantities(const QList<TZvStockRow>& rows) {
  int written = 0;
  QSet<TZvTopic*> changed;
  for (const TZvStockRow& row : rows) {
    if (!row.Element || row.NewQty.isEmpty()) continue;
    row.Element->WriteString(QStringLiteral("quantity"), row.NewQty.trimmed());
    if (row.Topic) changed.insert(row.Topic);
    ++written;
  }
  // The set holds a topic once however many of its rows were written, so each is marked a single
  // time, after the writes.
  for (TZvTopic* t : changed) t->SetModified(true);
  return written;
}

} // namespace ZvOrderEmail
