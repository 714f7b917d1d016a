// What the product grid decides without a widget: its columns, the stock statuses, the check
// of a typed cell, the texts of a product or sub-product row, which cells may be edited and
// how an accepted value is stored. Reading a row never creates an element of the document.
//
// A product row shows a catalogue item, a sub-product row one "subitem" of the item's
// "shopinfo.subitems"; the stored keys are those of ZvSubProducts (uzvSubProducts.h).
#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

#include "sDVXML.h"
#include "uzvPrices.h"

class TZvTopic;

namespace ZvProductGrid {

enum TZvGridColumn { colRef, colPic, colArticle, colPrice, colWeight, colStock, colStatus, colStrikedPrice, colCount };

struct TZvGridColumnDef {
  const char* Caption;
  // 0 left, 1 centre, 2 right.
  int Align;
  // The key of its width in the settings file, section "FrmTopic".
  const char* WidthKey;
  int DefaultWidth;
};
const TZvGridColumnDef& ColumnDef(int column);

// The stock statuses, in the order of the status editor: stored name and picture file.
struct TZvStockStatus {
  const char* Name;
  const char* Icon;
};
constexpr int kStockStatusCount = 5;
const TZvStockStatus& StockStatus(int index);
// The index of a stored status; a missing or unknown one is "unknowndelay".
int StockStatusIndex(const QString& name);

// A typed cell: whether it is accepted and the text then stored. References are letters,
// digits, "_" and "-" (ASCII); prices and weights are read by the shop's price rule in the
// notation given (the user's) and stored in its form (uzvPrices.h); stock digits only; an
// empty number is accepted.
struct TZvCellValue {
  bool Valid = false;
  QString Stored;
};
TZvCellValue CheckCellText(int column, const QString& typed, const TZvAmountNotation& notation);
// The refusal of a typed value, "%s" standing for the text (untranslated).
const char* RefusalMessage(int column);

// One row of the grid.
struct TZvGridRow {
  // The item (product row) or the sub-product element.
  TXMLTag* Element = nullptr;
  // The item of a sub-product row; none on a product row.
  TXMLTag* Item = nullptr;
  bool IsSub = false;
  // The sub-products of a product row.
  int ChildCount = 0;
  TXMLTag* Product() const { return IsSub ? Item : Element; }
};
TZvGridRow ProductRow(TXMLTag* item);
// The sub-products of a product, as rows.
TXMLTags SubItemsOf(const TXMLTag* item);

bool IsService(const TXMLTag* item);
// The reference shown for an item: its own, else the default one of its place.
QString ProductRef(TZvTopic& topic, const TXMLTag* item);
// The label of a sub-product: its value names in attribute order, joined by ", ".
QString SubProductLabel(const TXMLTag* item, const TXMLTag* subitem);
// The raw title of the item's first paragraph; hasParagraph and hasTitle say what exists.
QString ArticleTitle(const TXMLTag* item, bool& hasParagraph, bool& hasTitle);

// The text of a cell other than the article and the picture ("-" where a service has none).
QString CellText(TZvTopic& topic, const TZvGridRow& row, int column);
// The stored stock status of a row's product ("unknowndelay" when none).
QString RowStockStatus(const TZvGridRow& row);
// Whether a cell may be edited.
bool CanEdit(const TZvGridRow& row, int column);
// Stores an accepted value (CheckCellText's Stored, a status name or an article text) and
// marks the catalogue modified; false when nothing could be written (an item without a
// paragraph has no title).
bool WriteCell(TZvTopic& topic, const TZvGridRow& row, int column, const QString& value);

// Whether deleting the ticked products the filter shows is refused: all the products would go.
inline bool DeleteRefused(int tickedShown, int productCount) { return tickedShown > 0 && tickedShown >= productCount; }

} // namespace ZvProductGrid
