// The reading of an order e-mail of the website's shop and the stock update it proposes,
// without a widget.
//
// The order's lines stand between "[DETAILS]" and the first "[LIVRAISON]" after it (else the
// first "[SHIPPING INFORMATION]"), each line n as keyed lines at the start of a line:
// "n_Code = ", "n_Nom = " or "n_Name = ", "n_Quantité = " or "n_Quantity = ", "n_ZVRef = ". The
// product key is the item's 6-character product id followed by two characters per category
// of the item: the id of the value ordered.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include "sDVXML.h"

class TZvSite;
class TZvTopic;

namespace ZvOrderEmail {

// The text without line feeds, carriage returns and spaces at both ends.
QString TrimOrderText(const QString& text);
// The text between "[DETAILS]" and its end marker; empty without one of them.
QString ReadDetailsBlock(const QString& text);
// Whether at least 10 characters stand between the markers.
bool IsOrderText(const QString& text);
// The value of a key that starts a line of the block (up to the line's end, a carriage
// return before the line feed left out); empty when no line starts with the key.
QString ReadOrderValue(const QString& key, const QString& block);

struct TZvOrderLine {
  QString Code;
  QString Name;
  QString Quantity;
  QString Ref;
};
// The ordered lines 1, 2 ... up to the first number missing; each line of the block is read once.
QList<TZvOrderLine> ReadOrderLines(const QString& block);

// The catalogue items of a site by product id, the first in topic and document order winning.
class TZvProductIndex {
public:
  explicit TZvProductIndex(TZvSite& site);
  struct THit {
    TZvTopic* Topic = nullptr;
    TXMLTag* Item = nullptr;
  };
  THit Find(const QString& puid) const { return FItems.value(puid); }

private:
  QHash<QString, THit> FItems;
};

// The stock an ordered product key names, never creating an element: the sub-product's own
// quantity when the combination's sub-product has one, else the item's; "-1" without stock
// management, "0" for a stored text that is no number. Not found: an unknown product id,
// a value id the item's categories lack, or a combination without its sub-product.
struct TZvStockLookup {
  bool Found = false;
  QString Stock;
  // The element whose "quantity" is the stock (the item's "shopinfo" or the sub-product);
  // none when not found or when the item has no shop information.
  TXMLTag* Element = nullptr;
  TZvTopic* Topic = nullptr;
};
TZvStockLookup FindOrderedStock(const TZvProductIndex& index, const QString& key);

// One row of the stock update.
struct TZvStockRow {
  QString Code;
  QString Name;
  QString Quantity;
  // The stock found ("" without stock management, errorText when not found).
  QString Current;
  // The proposed new stock; empty when there is nothing to update.
  QString NewQty;
  bool Found = false;
  TXMLTag* Element = nullptr;
  TZvTopic* Topic = nullptr;
};
// The rows of an order text (the product ids of the site are read once); errorText marks
// the products not found.
QList<TZvStockRow> ReadStockRows(TZvSite& site, const QString& orderText, const QString& errorText);
// A new quantity that may be written: a whole number not below 0 (empty: skipped).
bool IsValidNewQuantity(const QString& text);
// Writes the new quantities of the rows that have an element and one; marks each catalogue
// changed. Returns the number of quantities written.
int WriteStockQuantities(const QList<TZvStockRow>& rows);

} // namespace ZvOrderEmail
