// The cart settings page of the shop frame ("Shopping cart"): single- or multi-product cart,
// checkout step colours and introduction, price and weight formats and limits, what a buyer
// sees when an item is put into the cart, catalogue and checkout display options, the order
// quantity limit and the event tracking of cart actions. Every value lives in the site.
#pragma once

#include "fzvShopPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QWidget;
class TDVColorBox;
class TDVColorDialog;

class TZvDialogShopcartConfig : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogShopcartConfig(QWidget* owner, bool bCreateAsFrame);

  // The change trigger.
  void SetShopcartConfigModified() { PageChanged(); }
  // The page write: every setting through the site's setters.
  void SaveShopcartConfig(TZvSite& site);
  // The notification group's enabling: disabled with "no notification"; the duration, colour
  // and text colour only with the brief notification.
  void UpdateNotifyControls();

  QTabWidget* PageControlSC;
  QWidget* TabPresentation;
  QWidget* TabPrice;
  QWidget* TabOptions;
  QWidget* tabTrackingEvent;

  QRadioButton* rbtMultiProductCart;
  QRadioButton* rbtMonoProductCart;
  TDVColorBox* dvcCompletedSCStepColor;
  TDVColorBox* dvcInactiveSCStepColor;
  QPlainTextEdit* mmoPaymentIntro;

  QComboBox* cbxCurrencyFormat;
  QLineEdit* edtCurrencyString;
  QComboBox* cbxCurrencyDecimals;
  QLabel* lblDecimalSeparator;
  QComboBox* cbxDecimalSeparator;
  QLineEdit* edtMinOrder;
  QLineEdit* edtMaxOrder;
  QLineEdit* edtMinWeight;
  QLineEdit* edtMaxWeight;
  QComboBox* cbxWeightDecimals;
  QLineEdit* edtWeightUnitString;
  QCheckBox* chkDisplayShippingWeight;

  QCheckBox* chkItemCartLinks;
  QCheckBox* chkDisplayStockItem;
  QRadioButton* rbtAddItemNotifyNever;
  QRadioButton* rbtAddItemNotifyFirstOnly;
  QRadioButton* rbtAddItemNotifyAlways;
  QLabel* lblAddItemDisplay;
  QComboBox* cbxAddItemDisplay;
  QWidget* pnlAddItemDisplay;
  QComboBox* cbxAddItemDuration;
  TDVColorBox* clrAddItemBkgColor;
  QCheckBox* chkAddItemDarkText;
  QCheckBox* chkAddQtyField;
  QCheckBox* chkDisplayCatalogReference;
  QCheckBox* chkDisplayErrors;
  QCheckBox* chkCanOrderMoreThanInStock;
  QCheckBox* chkDisplayRadioSubProducts;
  QCheckBox* chkCenterCatalogIndexProdInfo;
  QCheckBox* chkDisplayPriceVolume;
  QLabel* lblMaxItemPerOrder;
  QComboBox* cbMaxItemPerOrder;

  QCheckBox* chkSEEventGA;
  QCheckBox* chkSEEventFBPixel;

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override { SaveShopcartConfig(site); }
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildPresentation();
  void BuildPrice();
  void BuildOptions();
  void BuildTracking();
  void ConnectHandlers();
  void scModified() { SetShopcartConfigModified(); }
  void rbtMultiProductCartClick();
  void rbtAddItemNotifyNeverClick();
  void edtAmountChange(QLineEdit* edit);
  void dvcColorTranslateColorDialog(TDVColorDialog* dialog);
  void BuildTrackingCaptions();

  bool FTrackingCaptionsBuilt = false;
};
