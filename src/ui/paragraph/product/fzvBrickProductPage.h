// The product page of the paragraph editor: price, taxes, product type and download file,
// reference, quantity and stock, order limits, shipping, the add-to-cart block and the shop
// settings menu of a catalogue item. The paragraph panel owns it, makes its controls in the
// panel's "Product Price & Stock" page and loads it with the item; each change is written
// into the item at once.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>

#include "uzvPriceEntry.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPlainTextEdit;
class QPoint;
class QRect;
class QToolButton;
class QVBoxLayout;
class QWidget;
class IZvParagraphPartHost;
class TZvBoundParagraph;
class TZvBrickDesignPage;
class TZvTaxesCombo;

// The bound paragraph shows its item's price: the first paragraph of an item of a catalogue
// that uses prices.
bool ParagraphShowsPrice(const TZvBoundParagraph& bound);

class TZvBrickProductPage : public QObject {
 public:
  // bound: the paragraph panel's bound paragraph, whose item the page edits; panel: what the
  // page reaches of the panel beyond it (its host and dialogs, Load, the live preview);
  // design: the panel's design page, whose layout a price block holds.
  TZvBrickProductPage(TZvBoundParagraph& bound, IZvParagraphPartHost& panel, TZvBrickDesignPage& design);
  ~TZvBrickProductPage() override;

  // Makes the page's controls in body (the body of the panel's product page, which ShowPrice
  // shows or hides).
  void BuildProductPage(QWidget* body);
  // Makes the shop settings button of the panel's toolbar, which pops up the settings menu.
  QToolButton* BuildBizButton(QWidget* bar);
  // The lists filled once the panel's texts are translated.
  void FillLists();
  // Shows the product page when the bound paragraph is the first of a catalogue item, and
  // fills it.
  void ShowPrice();
  // Load's part: the item's product message (its switch, label and default value).
  void LoadProductMessage();
  // The shop settings menu, popped up at a point of the screen (the preview's command).
  void PopupBizMenu(const QPoint& at);
  // The shop frame's page of related products (the page's button and the preview's command).
  void ShowRelatedProducts();
  // The copy of the item's product information to other products (the page's button and the
  // item command).
  void dvlBIZDuplicateProductInfoClick();

  // The taxes of the item as the page shows them: the summed rate and fixed amount of the
  // checked taxes, the price's caption (with or without taxes) and whether the site has taxes
  // to choose from.
  struct TShownTaxes {
    double Rate = 0;
    double Fixed = 0;
    QString PriceCaption;
    bool Listed = false;
  };
  TShownTaxes ShownTaxes() const;

  // The open-file dialog of the download file: the file chosen, empty when cancelled (tests
  // answer here; none: the system's dialog).
  using TFileChooser = std::function<QString(const QString& caption, const QString& dir, const QString& filter)>;
  void SetOpenFileChooser(TFileChooser chooser) { FOpenFileName = std::move(chooser); }

 private:
  // Which of the page's controls apply to the item (its type, the cart, shipments, stock).
  void ShowCart();
  void RefreshCartScript();
  void UpdateTaxesLabel();
  // Fills the product page from the item (the caller holds the update guard).
  void LoadProductPage();
  void mmoPriceChange(QObject* Sender);
  void cbxPriceAlignChange();
  void cbxTaxesSelect(int index);
  void cbxPTypeChange(QObject* Sender);
  void cbxQteMaxChange();
  void cbxShipCstChange();
  void cbxCartObjWidthChange();
  void cbxDefaultStockNoRTSChange();
  void chkUseProdMsgClick(QObject* Sender);
  void btnBrowseDownloadFileClick();
  void btnCartOptionsClick();
  void sbtBizSettingsClick();
  // Shop settings menu entries: the shop frame's page, or the modal dialogs.
  void mnuBizClick(int page);
  void mnuBizCountriesClick();
  void mnuBizUpdateStockClick();
  // Key filter of edtPrice, edtQuantity and mmoShippingWeight: the character to enter, null to drop.
  QChar edtPriceKeyPress(QWidget* Sender, QChar Key);
  QChar edtReferenceKeyPress(QChar Key);
  void edtReferenceChange();
  void edtReferenceEnter();
  void edtReferenceExit();
  void edtQuantityChange();
  void updQuantityClick(bool up);
  void cbxItemStockStatusChange();
  void DrawStockStatus(QPainter& painter, const QString& strStatus, const QRect& rect, bool bFillRect);
  void mmoShippingWeightChange();
  void LoadCstShipments();
  void btnExCntClick();
  void chkDisableOrderClick();
  void btnAddSubProductsClick();
  void edtProdTextLabelChange();
  void edtProdTextDefaultValueChange();
  // The "More prices" dialog of a shop item: strike-out price and prices by quantity.
  void MorePricesClicked();
  // BuildProductPage's steps.
  void BuildPriceRows(QWidget* body, QFormLayout* form);
  void BuildStockRows(QWidget* body, QFormLayout* form);
  void BuildOrderOptions(QWidget* body, QVBoxLayout* c);
  void BuildBizMenu();
  void ConnectProductPage();
  // A price the field stored: the taxes, the preview's price and the add-to-cart call follow.
  void PriceStored(const QString& price);
  // The download name typed: stored below the bound item as the customer will get it.
  void DownloadNameTyped();

  TFileChooser FOpenFileName;

  // --- state ---
  QString FPreviousProductType;
  QList<bool> FSelectedTaxes;
  QString FReferenceBeforeChanges;
  // What the price field shows and stores, in the user's notation of amounts.
  TZvPriceEntry FPriceEntry;
  double FTRate = 0;
  double FTFixed = 0;
  bool FTypingDownloadName = false;

  // --- controls ---
  QWidget* pnlPriceAlign = nullptr;
  QWidget* pnlFileProduct = nullptr;
  QComboBox* cbxPType = nullptr;
  QLineEdit* edtQuantity = nullptr;
  QComboBox* cbxDefaultStockNoRTS = nullptr;
  QComboBox* cbxItemStockStatus = nullptr;
  QCheckBox* chkUseProdMsg = nullptr;
  QLabel* lblProdTextLabel = nullptr;
  QLineEdit* edtProdTextLabel = nullptr;
  QLabel* lblProdTextDefaultValue = nullptr;
  QLineEdit* edtProdTextDefaultValue = nullptr;
  QMenu* popBIZsettings = nullptr;
  QLabel* lblPrice = nullptr;
  QLineEdit* edtPrice = nullptr;
  QComboBox* cbxPriceAlign = nullptr;
  QLabel* lblTaxes = nullptr;
  TZvTaxesCombo* cbxTaxes = nullptr;
  QLabel* lblReference = nullptr;
  QLineEdit* edtReference = nullptr;
  QLabel* lblQuantity = nullptr;
  QToolButton* updQuantityUp = nullptr;
  QToolButton* updQuantityDown = nullptr;
  QWidget* updQuantity = nullptr;
  QLabel* lblQteMax = nullptr;
  QComboBox* cbxQteMax = nullptr;
  QLabel* lblItemStockStatus = nullptr;
  QLabel* lblShippingWeight = nullptr;
  QPlainTextEdit* mmoShippingWeight = nullptr;
  QLabel* lblShipCst = nullptr;
  QComboBox* cbxShipCst = nullptr;
  QLabel* lblExCnt = nullptr;
  QToolButton* btnExCnt = nullptr;
  QCheckBox* chkDisableOrder = nullptr;
  QWidget* pnlSubProducts = nullptr;
  QToolButton* btnAddSubProducts = nullptr;
  QToolButton* btnCartOptions = nullptr;
  QToolButton* dvlBIZDuplicateProductInfo = nullptr;
  QLineEdit* edtDownloadFileSrc = nullptr;
  QToolButton* btnBrowseDownloadFile = nullptr;
  QLineEdit* edtDownloadFilename = nullptr;
  QComboBox* cbxCartObjWidth = nullptr;
  QLabel* lblProductType = nullptr;
  QToolButton* FMorePrices = nullptr;
  QToolButton* FRelatedProducts = nullptr;
  QToolButton* FBizButton = nullptr;

  // The panel's bound paragraph; its preview refresh reloads the page or the object.
  TZvBoundParagraph& FBound;
  IZvParagraphPartHost& FPanel;
  TZvBrickDesignPage& FDesign;
  // The panel's product page, the body of which holds the controls.
  QWidget* FPage = nullptr;
};
