// src/ui/shop/catalogs: this related-products page (TZvDialogRelatedProducts), the catalogue export
// wizard (TZvDialogExportCatalogs) and import wizard (TZvDialogImportCatalogs), with their rules
// without a widget: the relation text and its mirror rule (uzvRelatedProducts.h), the records, CSV
// and XML forms, tax values and picture copies of the export (uzvCatalogExport.h), the import's
// records (uzvCatalogImport.h).
//
// The related-products page of the shop frame ("Related products"): for each product of the
// catalogues with a cart, the products its page suggests, with the mirror rule (ticking B for
// A also relates B to A), a search box above each list, the heading style and the picture size
// of the suggestions. Docked, every change is written at once; as a dialog, OK writes.
#pragma once

#include "fzvShopPage.h"
#include "uzvRelatedProducts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class TZvDialogRelatedProducts : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogRelatedProducts(QWidget* owner, bool bCreateAsFrame);

  // The change trigger: docked and outside a filling, writes the page.
  void SetRelatedProductsModified() { PageChanged(); }
  // The relations as the page holds them.
  const TZvRelations& Relations() const { return FRels; }

  QLabel* lblNote;
  QListWidget* lbxProducts;
  QLineEdit* edtFilter;
  QListWidget* lbxRelProducts;
  QLineEdit* edtFilterRel;
  QComboBox* cbxRelProdTitleStyle;
  QLabel* lblRelProdTitle;
  QCheckBox* chkMirror;
  QLabel* lblRelProdImgSize;
  QComboBox* cbxRelProdImgSize;

  // Handlers, reachable for the tests.
  void lbxProductsClick();
  void lbxRelProductsClickCheck(QListWidgetItem* item);
  void edtFilterRelChange(QLineEdit* box);

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override;

private:
  // The product id of an entry.
  static QString EntryId(const QListWidgetItem* item);
  // Shows in bold the products that have a relation line.
  void PaintProducts();

  TZvRelations FRels;
  // Set while code ticks the suggestion list.
  bool FTicking = false;
};
