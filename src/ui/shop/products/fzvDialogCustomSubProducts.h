// The sub-products dialog of a catalogue item: the categories that split the product (colour,
// size ...), one row each with the list of its values, and for the chosen combination of
// values the information that differs from the main product (price, shipping weight,
// reference, stock, name, pictures). It works on the item's elements in the site document;
// every ending other than OK puts its categories and sub-products back as they were.
#pragma once

#include <QtCore/QList>

#include <functional>

#include "fzvCustomForm.h"
#include "uzvSubProducts.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TXMLTag;
class TZvDialogCustItemStock;
class TZvSite;
class TZvTopic;

class TZvDialogCustomSubProducts : public TZvCustomForm {
  Q_OBJECT
public:
  // taxRate (percent) and taxFixed are the item's taxes, for the tax of a sub-product's price.
  TZvDialogCustomSubProducts(QWidget* AOwner, TZvTopic* ATopic, TXMLTag* ABrickVal, double taxRate = 0,
                             double taxFixed = 0);

  TZvTopic* FTopic;
  TXMLTag* FBrickVal;
  TXMLTag* FItem;
  bool FUpdating = false;
  double FTRate;
  double FTFixed;
  // The categories and sub-products as they were at opening.
  ZvSubProducts::TZvSubItemsSnapshot FSaved;
  // The questions and messages (kind and flags as SMEMessageDlg, msgId of a remembered one);
  // tests replace it.
  std::function<int(int kind, const QString& text, int flags, const QString& msgId)> FAsk;
  // Shows the category editor modally; tests replace it.
  std::function<int(TZvDialogCustItemStock& editor)> FExecEditor;

  QLabel* DVLabel12;
  QWidget* pnlSubiDefs;
  QGridLayout* FRowsGrid;
  QLabel* lblNoSubi;
  QPushButton* btnAdd;
  QMenu* popSubiAdd;
  QAction* muiCL;
  QAction* muiSZ;
  QAction* muiTY;
  QAction* muiCS;
  QAction* muiPaste;

  QWidget* pnlCustomizePrice;
  QLabel* dvlSubProductPrice;
  QCheckBox* chkCustPriceInfo;
  QLabel* lblCustPrice;
  QLineEdit* mmoCustPrice;
  QLabel* lblCustShippingWeight;
  QLineEdit* mmoCustShippingWeight;
  QLabel* lblCustVATmsg;
  QLabel* lblCustVAT;
  QLabel* lblCustReference;
  QLineEdit* edtCustReference;
  QLabel* Label1;
  QLineEdit* edtCustQuantity;
  QLabel* Label2;
  QLineEdit* edtCustLbl;
  QLabel* lblCustImages;
  QLineEdit* edtCustImages;
  QToolButton* btnImgHelp;
  QLabel* Label4;
  QPushButton* btnResetSubi;
  QPushButton* btnOK;
  QPushButton* Button1;
  QPushButton* Button2;

  // One generated row per category: its list of values and its three command buttons.
  struct TCategoryRow {
    TXMLTag* Def = nullptr;
    QLabel* Label = nullptr;
    QComboBox* Values = nullptr;
    QToolButton* Edit = nullptr;
    QToolButton* Delete = nullptr;
    QToolButton* Copy = nullptr;
  };
  QList<TCategoryRow> FRows;

  void BuildCategoryRows();
  // The code of the chosen combination: category id then value id, for every row ("aa01ab00").
  QString SubItemCode() const;
  void cbxSubiValueChange();
  void OnSubiAdd(QAction* entry);
  void EditCategory(TXMLTag* def);
  void OnSubiDel(TXMLTag* def);
  void OnSubiCopy(TXMLTag* def);
  void UpdateWeightVisibility();
  void chkCustPriceInfoClick();
  void RestoreSubItems();
  void btnResetSubiClick();
  void UpdateTaxLabel();
  // Every ending other than OK restores the categories and sub-products.
  void reject() override;

private:
  TZvSite* Site() const;
  TXMLTag* ShopInfo() const;
  bool PicturesEditable() const;
  void EnableCustomControls();
  // The sub-product of the chosen combination, created when missing, for a box's handler.
  TXMLTag* EditedSubItem();
  void WriteNumberBox(QLineEdit* box, const char* key, bool storeAsTyped);
};
