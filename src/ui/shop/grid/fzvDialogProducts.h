// src/ui/shop/grid: this product grid (TZvDialogProducts, page tabProducts): its lazy row model,
// header check box and cell editors, over the widget-free rules of uzvProductGrid.h (columns, stock
// statuses, typed-cell checks, row texts, stored values).
//
// The product grid of the shop frame ("tabProducts"): the products of one priced catalogue with
// their sub-products as child rows, edited in place (reference, article title, price, weight,
// stock, stock status, struck-out price), each accepted edit written at once into the site;
// products are ticked for deletion, filtered by reference or title, and the catalogue import and
// export wizards open from here. A double click on a product's picture shows its page in the
// topics frame's preview. Docked, the frame calls LoadContent each time the page is shown; as a
// dialog it loads once and OK and Cancel only close it.
#pragma once

#include <QtCore/QUrl>

#include <functional>

#include "fzvCustomForm.h"
#include "sDVXML.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class TZvProductGridModel;
class TZvProductGridHeader;
class TZvTopic;

class TZvDialogProducts : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogProducts(QWidget* owner, bool bCreateAsFrame);
  ~TZvDialogProducts() override;

  void LoadContent() override;
  void FillGrid();
  void SaveColumnWidths();

  // Handlers, reachable for the tests.
  void cbxTopicListChange();
  void edtFilterChange();
  void sbtClearFilterClick();
  void btnDeleteProductsClick();
  void btnImportCatalogClick();
  void btnExportCatalogClick();
  // The header check box of the "Ref." column set to a state.
  void vstItemsColumnChecked(bool checked);
  // A double click on a cell (the picture cell of a product shows its page).
  void vstItemsDblClick(int row, int column);

  // The product rows (in document order) and their state.
  int ProductCount() const;
  TXMLTag* ProductItem(int row) const;
  bool IsProductChecked(int row) const;
  void SetProductChecked(int row, bool checked);
  bool IsProductHidden(int row) const;
  bool HeaderChecked() const;

  // Opens an address in the topics frame's preview, after switching to that frame (set by
  // the program; nothing without it).
  std::function<void(const QUrl& url)> FShowInPreview;

  bool FCreateAsFrame;
  bool FUpdating = false;
  TZvTopic* FCurrentTopic = nullptr;

  QComboBox* cbxTopicList;
  QLineEdit* edtFilter;
  QToolButton* sbtClearFilter;
  QTreeView* vstItems;
  QWidget* pnlActions;
  QLabel* Label1;
  QPushButton* btnDeleteProducts;
  QPushButton* btnImportCatalog;
  QPushButton* btnExportCatalog;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  void UpdateDeleteButton();
  TZvProductGridModel* FModel;
  TZvProductGridHeader* FHeader;
};
