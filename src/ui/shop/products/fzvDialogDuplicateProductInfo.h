// The copy of product information ("Duplicate Product Information"): which information of the
// current item to copy (sub-product categories, prices, shipping prices and weights) and to
// which other items of the catalogue. The caller does the copying after OK (CopyProductInfo).
#pragma once

#include <QtCore/QList>

#include "fzvCustomForm.h"
#include "uzvProductRules.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class TXMLTag;
class TZvTopic;

class TZvDialogDuplicateProductInfo : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogDuplicateProductInfo(QWidget* AOwner, TZvTopic* ATopic, TXMLTag* AItem);

  TZvTopic* FTopic;
  TXMLTag* FItem;

  QLabel* DVLabel12;
  QCheckBox* chkCopyCTT;
  QCheckBox* chkCopyPrices;
  QCheckBox* chkCopyShippingValues;
  QLabel* DVLabel1;
  QRadioButton* rbtAllProducts;
  QRadioButton* rbtSelectedProducts;
  QTreeWidget* lvwProducts;
  QToolButton* sbtSelectAll;
  QToolButton* sbtUnselectAll;
  QPushButton* btnOK;
  QPushButton* Cancel;

  // The OK rule: a box ticked and, for a selection, an entry ticked.
  void chkCopyCTTClick();
  void rbtAllProductsClick();
  void rbtSelectedProductsClick();
  void dvlSelectAllClick();
  void dvlUnselectAllClick();
  void EnableProductChoice(bool enabled);

  // What was chosen, and the entries (item and tick) in list order.
  TZvProductCopyChoice Choice() const;
  QList<TZvProductCopyTarget> Targets() const;
};
