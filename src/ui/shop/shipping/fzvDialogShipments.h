// src/ui/shop/shipping: this shipments page (TZvDialogShipments: shipments and zones tree, wizards,
// icons) with the pick-up texts dialog (TZvDialogMondialRelayOptions), the shipping prices tab it
// docks (TZvShippingRatesPage) and the rules of one zone's price table without a widget
// (TZvShippingRates); the stored shipments themselves are src/model/shop/uzvShipments.h.
//
// The shipments page of the shop frame ("Shipments"): the shop's shipment modes and, under
// each, its delivery zones, in a tree with check boxes and in-place renaming. The tabs beside
// the tree edit the focused shipment (name, icon, delivery mode, discount coupons, the pick-up
// widget's customer code and texts) or zone (name, places, description, shipping prices,
// taxes). A wizard adds a predefined shipment file, or a new shipment with its first zone; a
// zone is added to a shipment the same way. Docked, every change is written into the site at
// once; as a dialog, OK writes.
//
// The tree mirrors FList: top-level item i is FList[i], its child j is FList[i].Zones[j].
#pragma once

#include <QtCore/QHash>

#include <functional>

#include "fzvShopPage.h"
#include "uzvShipments.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDVHtmlLabel;
class TZvShippingRatesPage;

class TZvDialogShipments : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogShipments(QWidget* owner, bool bCreateAsFrame);
  ~TZvDialogShipments() override;

  // Refills the page from the current site, then opens the wizard when the site has no
  // shipment.
  void LoadContent() override;
  // The change trigger: docked and outside a filling, writes the shipments.
  void SetShipmentsModified() { PageChanged(); }
  // Shows the tabs of a node (none hides them).
  void ShowNodeProperties(QTreeWidgetItem* node);

  const TShipmentList& Shipments() const { return FList; }
  // The record of a tree item; null for none.
  TShipmentData* Record(QTreeWidgetItem* item);
  QTreeWidgetItem* FocusedNode() const;
  // Selects and focuses a node, showing its properties.
  void FocusNode(QTreeWidgetItem* item);

  // The file dialog of the "Add" icon buttons; tests replace it.
  std::function<QString(const QString& caption, const QString& filter)> FOpenFile;

  bool FEditing = false;

  QStackedWidget* PageControlShipments;
  // --- the list and the properties ---
  QWidget* TabEditShipments;
  QCheckBox* chkShopcartDelModeEnabled;
  QTreeWidget* vstShipments;
  QToolButton* imgAddShipment;
  QToolButton* imgDuplicateShipment;
  QToolButton* imgShipmentMoveUp;
  QToolButton* imgShipmentMoveDown;
  QToolButton* imgShipmentDelete;
  QTabWidget* PageControlShipment;
  QWidget* tabShipmentInfo;
  QComboBox* cbxShipmentIcon;
  QPushButton* btnBrowseShipmentIcon;
  QLineEdit* edtShipmentName;
  QRadioButton* rbtShipmentModeOrder;
  QRadioButton* rbtShipmentModeProd;
  QCheckBox* chkNoApplicableRebate;
  QPushButton* dvlAddDeliveryZones;
  QWidget* pnlMondialRelay;
  QLineEdit* edtMRCode;
  QPushButton* btnMRText;
  QWidget* TabZone;
  QLineEdit* edtDeliveryZoneName;
  QPlainTextEdit* mmoDeliveryZones;
  QPushButton* dvlEditDeliveryZone;
  QPlainTextEdit* mmoDeliveryZoneDescription;
  TZvShippingRatesPage* tabShippingPrices;
  QWidget* tabTaxes;
  QListWidget* lbxTaxes;
  // The pick-up widget's two texts between loading and saving (never shown).
  QLineEdit* edtMRLabelPR;
  QLineEdit* edtMRNoPR;
  // The place codes chosen for the zone being added (never shown).
  QLabel* lblNewZones;
  // --- the wizard's first step ---
  QWidget* TabPredefinedShipments;
  TDVHtmlLabel* htmPresentation;
  QRadioButton* rbtPredefinedShipment;
  QWidget* pnlPredefinedShipment;
  QListWidget* lbxPredefinedShipments;
  QRadioButton* rbtNewShipment;
  QWidget* pnlNewShipment;
  QLineEdit* edtNewShipmentName;
  QComboBox* cbxNewShipmentIcon;
  QPushButton* btnBrowseNewShipmentIcon;
  QPushButton* btnNextToNewShipment;
  QPushButton* btnCancelNewShipmentCreation;
  // --- the zone step ---
  QWidget* TabNewShippingZone;
  QLineEdit* edtNewDeliveryZoneName;
  QPushButton* dvlAddNewDeliveryZones;
  QPlainTextEdit* mmoNewDeliveryZones;
  QPlainTextEdit* mmoNewDeliveryZoneDescription;
  QListWidget* lbxNewTaxes;
  QPushButton* btnAddNewShippingZone;
  QPushButton* btnAddNewShipment;
  QPushButton* btnBackToNewShipment;
  QPushButton* BtnBackToShipments;

  // Handlers, reachable for the tests.
  void chkShopcartDelModeEnabledClick();
  void vstShipmentsChecked(QTreeWidgetItem* item);
  void vstShipmentsNewText(QTreeWidgetItem* item, const QString& text);
  void imgAddShipmentClick() { OpenWizard(true); }
  void imgDuplicateShipmentClick();
  void imgShipmentMoveUpClick() { MoveNode(-1); }
  void imgShipmentMoveDownClick() { MoveNode(1); }
  void dvlDeleteShipmentClick();
  void rbtNewShipmentClick();
  void rbtPredefinedShipmentClick();
  void btnNextToNewShipmentClick();
  void btnBackToNewShipmentClick();
  void BtnBackToShipmentsClick();
  void dvlAddDeliveryZonesClick(bool fromWizard = false);
  void dvlAddNewDeliveryZonesClick();
  void btnAddNewShippingZoneClick();
  void dvlEditDeliveryZoneClick();
  void btnBrowseShipmentIconClick() { BrowseIcon(cbxShipmentIcon); }
  void btnBrowseNewShipmentIconClick() { BrowseIcon(cbxNewShipmentIcon); }
  void btnMRTextClick();

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override;
  bool CheckPage() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildEditPage();
  QWidget* BuildShipmentTab();
  QWidget* BuildZoneTab();
  void BuildWizardPage();
  void BuildZoneStepPage();
  void ConnectHandlers();

  void ClearList();
  // Adds the nodes of FList from index first on to the tree.
  void AddTreeNodes(int first);
  QTreeWidgetItem* AddZoneItem(QTreeWidgetItem* shipment, const TShipmentZoneNode& zone);
  // Text, font, colour and tick of an item from its record; with a zone, its shipment too.
  void PaintNode(QTreeWidgetItem* item);
  void PaintAll();
  // What follows each reading of shipments into the list.
  void AfterLoadShipments();
  void SetSwitch(bool ticked);
  void OpenWizard(bool byUser);
  void ShowPage(QWidget* page, const char* caption);
  void ShowProperties(bool shown);
  void FillIconList(QComboBox* list);
  void SelectIcon(QComboBox* list, const QString& name);
  void FillTaxList(QListWidget* list, const QString& ticked);
  QString TickedTaxes(const QListWidget* list) const;
  void PaintTaxes(QListWidget* list);
  void FillPredefinedList();
  // The place codes of the country picker: false when it was cancelled.
  bool PickCountries(const QString& selected, QString& codes);
  QString PlaceNames(const QString& codes) const;
  void MoveNode(int delta);
  void BrowseIcon(QComboBox* list);
  void ShowNameState();
  // Runs a change of the focused node's record, then writes: nothing while filling or without
  // a node.
  template <class F>
  void EditRecord(F change);

  TShipmentList FList;
  // The names last written, by shipment uid: a name emptied on the page is written as this
  // until a new one is typed.
  QHash<QString, QString> FStoredNames;
  bool FNameWarned = false;
  // The pick-up texts were set in their dialog since the page was filled.
  bool FPickupTextsSet = false;
};
