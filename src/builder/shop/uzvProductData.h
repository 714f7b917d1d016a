// The products of the shop's data script: the catalogue walk that turns every orderable
// catalogue item into a product row (20 fields), a sub-product block for an item with
// variants, and a search row for the catalogue search; and the data script ("zvsc.data")
// that carries them with the store's lists.
//
// The walk also keeps every listed product as a typed record: the server's price list is
// made from the same records, so the server prices exactly what the browser was shown.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class TZvSite;
struct TZvCartPass;

struct TZvProductVariantValue {
  QString Id, Name;
  double POffset = 0, WOffset = 0;
};

struct TZvProductVariant {
  QString Id, Name;
  QList<TZvProductVariantValue> Values;
};

struct TZvSubProduct {
  QString Key; // the chosen value ids, in variant order
  QString Ref;
  double Price = -1, Weight = -1;
  int Qty = -1;
};

struct TZvProductRecord {
  QString Id, Ref, Name;
  QString Kind = QStringLiteral("product"); // "product", "file" or "service"
  double Price = -1;                        // -1: the topic shows no prices
  QList<QPair<int, double>> QPrices;
  QStringList Taxes;
  double Weight = 0;
  std::optional<double> ShipCost;
  QStringList Excluded;
  int MaxQty = -1;
  bool Orderable = true;
  QString File;
  QList<TZvProductVariant> Variants;
  QList<TZvSubProduct> SubProducts;
};

struct TZvCatalogLists {
  QString Products;    // product rows, each ending with ","
  QString SubProducts; // sub-product blocks, each ending with ","
  QString Search;      // search rows, each after CR LF and ending with ","
  QList<TZvProductRecord> Records;
};

// Walks the catalogue topics of the site in the language being generated.
TZvCatalogLists WalkCatalog(TZvSite& site);

// The uids of the taxes that apply to a product: taxList is GetSC_TaxesList's text (one
// "uid=1/rate#name" per line), overrides the product's "uid=1,uid=0" text. Joined by ",".
QString ProductTaxes(const QString& taxList, const QString& overrides);

// Stored quantity prices "5:9.50;10:9.00" as the script list [[5,9.50],[10,9.00]]; pairs that
// are not two numbers are left out, so the list is always valid script.
QString QuantityPricesScript(const QString& stored);
QList<QPair<int, double>> QuantityPrices(const QString& stored);

// The data script of the language being generated, then the catalogue search script and,
// when the shop's server files are on, the server's price list.
void SaveDataScripts(TZvCartPass& pass);

// Puts the data scripts and the customer form into the shop scripts' steps.
void RegisterShopDataSteps();
