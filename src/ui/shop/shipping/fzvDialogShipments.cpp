/*
 * Edits the shipments of a shop and, under each shipment, its delivery zones with their countries,
 * taxes and prices. FList holds the records and the tree mirrors it by position, so a row finds
 * its record through its index and the two must change together. Fields on the property tabs write
 * into the focused record, repaint its row and mark the page as modified; WritePage later hands
 * FList to SaveShipments. A wizard of two further pages adds a predefined shipment, or a new one
 * with its first zone. The prices page works on a pointer into FList and is detached with
 * SetZone(nullptr) before the list changes shape, while FUpdating keeps the handlers quiet as
 * fields are filled by code.
 */
#include "fzvDialogShipments.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogMondialRelayOptions.h"
#include "fzvDialogSelectCountries.h"
#include "fzvShippingRatesPage.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVLocale.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvPaymentModes.h"
#include "uzvPaymentScripts.h"
#include "uzvServiceLinks.h"
#include "uzvShippingRates.h"
#include "uzvShopControls.h"
#include "uzvShopLists.h"
#include "uzvSite.h"
#include "uzvTaxesLogic.h"
#include "uzvTextArgs.h"

using namespace ShopControls;

namespace {

constexpr int kShipmentsHelpLink = 30;
// Holds the record's own name beside the text shown in the row. The two differ for a zone without
// a name, whose row shows its places instead.
constexpr int kNameRole = Qt::UserRole + 1;
// Carries the identifier behind a row of the list widgets: the uid of a tax in the two tax lists,
// and in the predefined list the first field of the entry, which LoadPredefinedShipment takes.
constexpr int kUidRole = Qt::UserRole;
const QString kShipmentIconMask = QStringLiteral("icon.dm.*.png");
// Begins with the same "icon.dm." as the mask above, so a picture added by the user under this
// prefix is found by FillIconList as long as its name ends in .png.
const QString kUserIconPrefix = QStringLiteral("icon.dm._");
const QSize kComboIconBox(48, 24);
const QSize kPredefinedIconBox(80, 32);
const QColor kInvalidBase(0xFF, 0xC8, 0xC8);

// The link tag is left without a target here. FillPage translates the text and then puts the help
// address into the tag, so a translation has to keep that tag exactly as written.
const char* const kPresentation =
    ZvTrNoop("A shipment can contain one or several delivery zones. Each delivery zones is a set of countries with its "
             "own shipping prices. If you select a predefined shipment and press the OK button all delivery zones and "
             "their prices will be added for you. And if you start a new shipment by pressing the Next button you will "
             "be asked to define one necessary delivery zone.<br/>For more information, advice and examples see our "
             "<a>shipments and delivery zones help page</a>.");

void Plain(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK); }

// Auto-default is turned off because a push button inside a QDialog has it on, and pressing Enter
// in one of the text fields would then click a button.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// The height is fixed to the wanted number of text lines plus 12 pixels for frame and margins:
// with a line spacing of 16, four lines give 76 pixels. Tab moves to the next field instead of
// entering a tab character.
QPlainTextEdit* Memo(QWidget* parent, const char* name, int lines) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setTabChangesFocus(true);
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 12);
  return memo;
}

// The buddy has to exist before its caption is made, which is why the builders create the field
// first even where the caption stands above it.
QLabel* Caption(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  QLabel* label = Label(parent, name, text);
  label->setBuddy(buddy);
  return label;
}

// Explanatory text in a font at nine tenths of the label's size, so 10 points become 9.
QLabel* Note(QWidget* parent, const char* name, const char* text) {
  QLabel* label = Label(parent, name, text);
  QFont f = label->font();
  f.setPointSizeF(f.pointSizeF() * 0.9);
  label->setFont(f);
  return label;
}

// An icon list with its "Add" button, in one row.
QHBoxLayout* IconRow(QWidget* parent, const char* listName, const char* buttonName, QComboBox*& list,
                     QPushButton*& button) {
  // The list and the button are handed back through the reference parameters, so the class members
  // are set when this returns. The row has no parent and belongs to the layout it is then added
  // to.
  auto* row = new QHBoxLayout;
  list = List(parent, listName);
  list->setIconSize(kComboIconBox);
  // Three icon widths, 144 pixels, leave room for the entries that show a file name instead of a
  // picture.
  list->setMinimumWidth(kComboIconBox.width() * 3);
  button = Button(parent, buttonName, ZvTrNoop("Add"));
  row->addWidget(list);
  row->addWidget(button);
  row->addStretch(1);
  return row;
}

// The tree's in-place editor starts from the record's own name (a zone without one shows its
// places in the list) and hands the new text to the page.
class TNodeNameDelegate : public QStyledItemDelegate {
public:
  // The page is also the delegate's parent, so the delegate goes with it and FPage stays valid.
  // The function turns a model index into a tree item, which the delegate cannot do by itself.
  TNodeNameDelegate(TZvDialogShipments* page, std::function<QTreeWidgetItem*(const QModelIndex&)> item)
      : QStyledItemDelegate(page), FPage(page), FItem(std::move(item)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // While this is set, the page's event filter leaves Delete and Ctrl with the arrows alone, and
    // PaintNode shows an empty zone name as empty rather than as the places.
    FPage->FEditing = true;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->setObjectName(QStringLiteral("edtNodeName"));
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // Reads the name role and not the shown text. With the shown text, opening and closing the
    // editor on an unnamed zone would store its list of places as its name.
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(index.data(kNameRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // The model is not written here. The page puts the text into the record and repaints the row
    // from it, so the record stays the one source of what the tree shows.
    if (QTreeWidgetItem* item = FItem(index); item && edit) FPage->vstShipmentsNewText(item, edit->text());
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // Also runs when the edit is cancelled with Escape, where setModelData is not called, so the
    // flag does not stay set after the editor is gone.
    FPage->FEditing = false;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

private:
  TZvDialogShipments* FPage;
  std::function<QTreeWidgetItem*(const QModelIndex&)> FItem;
};

// The tree, with its items reachable from model indexes.
class TShipmentTree : public QTreeWidget {
public:
  using QTreeWidget::QTreeWidget;
  using QTreeWidget::itemFromIndex;
};

} // namespace

TZvDialogShipments::TZvDialogShipments(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetShipmentsModified") {
  setObjectName(QStringLiteral("TZvDialogShipments"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Shipments")));
  PageControlShipments = new QStackedWidget(this);
  PageControlShipments->setObjectName(QStringLiteral("PageControlShipments"));
  Body()->addWidget(PageControlShipments, 1);
  // These three hidden widgets serve as storage. The two edits keep the pick-up texts between
  // FillPage, the options dialog and WritePage, and the label keeps the place codes chosen for a
  // new zone while the visible memo shows their names.
  edtMRLabelPR = Edit(this, "edtMRLabelPR");
  edtMRNoPR = Edit(this, "edtMRNoPR");
  lblNewZones = new QLabel(this);
  lblNewZones->setObjectName(QStringLiteral("lblNewZones"));
  for (QWidget* hidden : {static_cast<QWidget*>(edtMRLabelPR), static_cast<QWidget*>(edtMRNoPR),
                          static_cast<QWidget*>(lblNewZones)})
    hidden->hide();
  BuildEditPage();
  BuildWizardPage();
  BuildZoneStepPage();
  ConnectHandlers();
  // BrowseIcon gets its file name through this function object, so another way of choosing a file
  // can be assigned without a change to BrowseIcon. An empty result means that the user cancelled.
  FOpenFile = [this](const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(this, caption, QString(), filter);
  };
  SetHelpLink(kShipmentsHelpLink);
  PageControlShipments->setCurrentWidget(TabEditShipments);
  ShowProperties(false);
  FinishCreate();
}

TZvDialogShipments::~TZvDialogShipments() {
  // Members are destroyed before the child widgets, which the QWidget destructor deletes later.
  // Without this call the prices page would outlive FList while it still has a pointer to one of
  // its records.
  tabShippingPrices->SetZone(nullptr, TShippingRatesFormat());
}

// --- building ---

void TZvDialogShipments::BuildEditPage() {
  TabEditShipments = new QWidget(PageControlShipments);
  TabEditShipments->setObjectName(QStringLiteral("TabEditShipments"));
  PageControlShipments->addWidget(TabEditShipments);
  auto* v = new QVBoxLayout(TabEditShipments);
  v->setContentsMargins(0, 0, 0, 0);
  chkShopcartDelModeEnabled = Check(TabEditShipments, "chkShopcartDelModeEnabled", ZvTrNoop("Shipments and delivery zones"));
  SetBold(chkShopcartDelModeEnabled, true);
  v->addWidget(chkShopcartDelModeEnabled);

  auto* split = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  // The local variable keeps the derived type, since the delegate's lambda needs the itemFromIndex
  // that TShipmentTree makes public.
  auto* tree = new TShipmentTree(TabEditShipments);
  vstShipments = tree;
  vstShipments->setObjectName(QStringLiteral("vstShipments"));
  vstShipments->setColumnCount(1);
  vstShipments->header()->hide();
  vstShipments->setSelectionMode(QAbstractItemView::SingleSelection);
  // A name is edited with the platform's edit key or by a click on the row that is already
  // selected. Double-click is not among the triggers and keeps its usual job of opening and
  // closing a shipment.
  vstShipments->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  vstShipments->setItemDelegate(
      new TNodeNameDelegate(this, [tree](const QModelIndex& index) { return tree->itemFromIndex(index); }));
  // The filter sees the keys before the tree does, so Ctrl+Up and Ctrl+Down move the record
  // instead of being handled as navigation.
  vstShipments->installEventFilter(this);
  left->addWidget(vstShipments, 1);
  auto* buttons = new QHBoxLayout;
  imgAddShipment = SpeedButton(TabEditShipments, "imgAddShipment", ZvTrNoop("Add a new shipment"), "plus");
  imgDuplicateShipment = SpeedButton(TabEditShipments, "imgDuplicateShipment", ZvTrNoop("Duplicate"), "content-copy");
  imgShipmentMoveUp = SpeedButton(TabEditShipments, "imgShipmentMoveUp", ZvTrNoop("Move up (CTRL+UP)"), "arrow-up");
  imgShipmentMoveDown = SpeedButton(TabEditShipments, "imgShipmentMoveDown", ZvTrNoop("Move down (CTRL+DOWN)"), "arrow-down");
  imgShipmentDelete = SpeedButton(TabEditShipments, "imgShipmentDelete", ZvTrNoop("Delete"), "delete-outline");
  for (QToolButton* b : {imgAddShipment, imgDuplicateShipment, imgShipmentMoveUp, imgShipmentMoveDown, imgShipmentDelete})
    buttons->addWidget(b);
  buttons->addStretch(1);
  left->addLayout(buttons);
  split->addLayout(left, 2);

  // The four tabs are built once and stay in the widget. ShowNodeProperties shows the first for a
  // shipment and the other three for a zone, by visibility and not by adding or removing tabs.
  PageControlShipment = new QTabWidget(TabEditShipments);
  PageControlShipment->setObjectName(QStringLiteral("PageControlShipment"));
  PageControlShipment->addTab(BuildShipmentTab(), QString::fromUtf8(ZvTrNoop("Shipment properties")));
  PageControlShipment->addTab(BuildZoneTab(), QString::fromUtf8(ZvTrNoop("Delivery zone")));
  tabShippingPrices = new TZvShippingRatesPage(PageControlShipment);
  PageControlShipment->addTab(tabShippingPrices, QString::fromUtf8(ZvTrNoop("Shipping prices")));
  tabTaxes = new QWidget(PageControlShipment);
  tabTaxes->setObjectName(QStringLiteral("tabTaxes"));
  auto* t = new QVBoxLayout(tabTaxes);
  lbxTaxes = new QListWidget(tabTaxes);
  lbxTaxes->setObjectName(QStringLiteral("lbxTaxes"));
  t->addWidget(Caption(tabTaxes, "lblTaxes", ZvTrNoop("Applicable taxes for this delivery zone"), lbxTaxes));
  t->addWidget(lbxTaxes, 1);
  PageControlShipment->addTab(tabTaxes, QString::fromUtf8(ZvTrNoop("Taxes")));
  split->addWidget(PageControlShipment, 3);
  v->addLayout(split, 1);
}

QWidget* TZvDialogShipments::BuildShipmentTab() {
  tabShipmentInfo = new QWidget(this);
  tabShipmentInfo->setObjectName(QStringLiteral("tabShipmentInfo"));
  auto* v = new QVBoxLayout(tabShipmentInfo);
  auto* form = new QFormLayout;
  // This row comes before its caption because IconRow sets cbxShipmentIcon, which the caption on
  // the next line takes as its buddy.
  QHBoxLayout* iconRow = IconRow(tabShipmentInfo, "cbxShipmentIcon", "btnBrowseShipmentIcon", cbxShipmentIcon, btnBrowseShipmentIcon);
  form->addRow(Caption(tabShipmentInfo, "lblShipmentIcon", ZvTrNoop("Shipment icon"), cbxShipmentIcon), iconRow);
  edtShipmentName = Edit(tabShipmentInfo, "edtShipmentName");
  form->addRow(Caption(tabShipmentInfo, "lblShipmentName", ZvTrNoop("Shipment name"), edtShipmentName), edtShipmentName);
  v->addLayout(form);
  // This radio button and the one below share the tab as parent, which is what makes Qt treat them
  // as an exclusive pair. They stand for the stored modes "order" and "prod".
  rbtShipmentModeOrder = Radio(tabShipmentInfo, "rbtShipmentModeOrder", ZvTrNoop("Standard delivery mode for any product"));
  v->addWidget(rbtShipmentModeOrder);
  v->addWidget(Note(tabShipmentInfo, "lblShipmentModeOrder",
                    ZvTrNoop("Select this mode if all your products can be delivered in one package by this shipment "
                             "(shipment will appear as a choice for your customers during the checkout)")));
  rbtShipmentModeProd = Radio(tabShipmentInfo, "rbtShipmentModeProd", ZvTrNoop("Separate delivery for specific products"));
  v->addWidget(rbtShipmentModeProd);
  v->addWidget(Note(tabShipmentInfo, "lblShipmentModeProd",
                    ZvTrNoop("Select this mode if this shipment is only specific to some of your products and "
                             "therefore needs to be delivered separately from the rest of the order (customers won't "
                             "have the choice to select this shipment)")));
  chkNoApplicableRebate = Check(tabShipmentInfo, "chkNoApplicableRebate", ZvTrNoop("No discount coupon applicable to this shipment"));
  v->addWidget(chkNoApplicableRebate);

  QLabel* zones = Label(tabShipmentInfo, "lblDeliveryZones", ZvTrNoop("Delivery zones"));
  SetBold(zones, true);
  v->addWidget(zones);
  v->addWidget(Note(tabShipmentInfo, "lblDeliveryZonesInfo",
                    ZvTrNoop("Apply different shipping prices depending on countries grouped in your delivery zones.")));
  dvlAddDeliveryZones = Button(tabShipmentInfo, "dvlAddDeliveryZones", ZvTrNoop("Add a new delivery zone and prices to this shipment"));
  // Without the data module the button simply has no icon.
  dvlAddDeliveryZones->setIcon(DataModule1 ? DataModule1->Icon(QStringLiteral("map-marker-plus-outline"), 20) : QIcon());
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(dvlAddDeliveryZones);
  addRow->addStretch(1);
  v->addLayout(addRow);

  // Shown by ShowNodeProperties for shipments whose widget is the pick-up one, and hidden for the
  // others.
  pnlMondialRelay = new QWidget(tabShipmentInfo);
  pnlMondialRelay->setObjectName(QStringLiteral("pnlMondialRelay"));
  auto* mr = new QHBoxLayout(pnlMondialRelay);
  mr->setContentsMargins(0, 0, 0, 0);
  edtMRCode = Edit(pnlMondialRelay, "edtMRCode");
  btnMRText = Button(pnlMondialRelay, "btnMRText", ZvTrNoop("Default texts"));
  QLabel* code = Caption(pnlMondialRelay, "lblMRCode", ZvTrNoop("Mondial Relay customer code"), edtMRCode);
  code->setWordWrap(false);
  mr->addWidget(code);
  mr->addWidget(edtMRCode);
  mr->addWidget(btnMRText);
  mr->addStretch(1);
  v->addWidget(pnlMondialRelay);
  v->addStretch(1);
  return tabShipmentInfo;
}

QWidget* TZvDialogShipments::BuildZoneTab() {
  TabZone = new QWidget(this);
  TabZone->setObjectName(QStringLiteral("TabZone"));
  auto* v = new QVBoxLayout(TabZone);
  edtDeliveryZoneName = Edit(TabZone, "edtDeliveryZoneName");
  v->addWidget(Caption(TabZone, "lblDeliveryZoneName", ZvTrNoop("Name of the delivery zone"), edtDeliveryZoneName));
  v->addWidget(edtDeliveryZoneName);
  v->addWidget(Note(TabZone, "lblDeliveryZoneNameInfo",
                    ZvTrNoop("This name is for internal purpose, it will not appear in your website")));
  mmoDeliveryZones = Memo(TabZone, "mmoDeliveryZones", 4);
  // The memo shows the names of the places while the record keeps their codes. It is read-only
  // because names typed here could not be turned back into codes; the button below changes the
  // zone through the country picker.
  mmoDeliveryZones->setReadOnly(true);
  v->addWidget(Caption(TabZone, "lblDeliveryZones", ZvTrNoop("Countries and States of this delivery zone"), mmoDeliveryZones));
  v->addWidget(mmoDeliveryZones);
  dvlEditDeliveryZone = Button(TabZone, "dvlEditDeliveryZone", ZvTrNoop("Modify this delivery zone"));
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(dvlEditDeliveryZone);
  editRow->addStretch(1);
  v->addLayout(editRow);
  mmoDeliveryZoneDescription = Memo(TabZone, "mmoDeliveryZoneDescription", 4);
  v->addWidget(Caption(TabZone, "lblDeliveryZoneDescription", ZvTrNoop("Description of the delivery zone"),
                       mmoDeliveryZoneDescription));
  v->addWidget(mmoDeliveryZoneDescription);
  v->addStretch(1);
  return TabZone;
}

void TZvDialogShipments::BuildWizardPage() {
  TabPredefinedShipments = new QWidget(PageControlShipments);
  TabPredefinedShipments->setObjectName(QStringLiteral("TabPredefinedShipments"));
  PageControlShipments->addWidget(TabPredefinedShipments);
  auto* v = new QVBoxLayout(TabPredefinedShipments);
  htmPresentation = new TDVHtmlLabel(TabPredefinedShipments);
  htmPresentation->setObjectName(QStringLiteral("htmPresentation"));
  htmPresentation->setWordWrap(true);
  v->addWidget(htmPresentation);

  // The choice and its counterpart further down each have a panel with their own inputs. The click
  // handlers enable one panel and disable the other, and the Next button changes its caption with
  // them.
  rbtPredefinedShipment = Radio(TabPredefinedShipments, "rbtPredefinedShipment", ZvTrNoop("Add a predefined shipment"));
  v->addWidget(rbtPredefinedShipment);
  pnlPredefinedShipment = new QWidget(TabPredefinedShipments);
  pnlPredefinedShipment->setObjectName(QStringLiteral("pnlPredefinedShipment"));
  auto* p = new QVBoxLayout(pnlPredefinedShipment);
  p->setContentsMargins(20, 0, 0, 0);
  lbxPredefinedShipments = new QListWidget(pnlPredefinedShipment);
  lbxPredefinedShipments->setObjectName(QStringLiteral("lbxPredefinedShipments"));
  lbxPredefinedShipments->setIconSize(kPredefinedIconBox);
  p->addWidget(lbxPredefinedShipments);
  v->addWidget(pnlPredefinedShipment, 1);

  rbtNewShipment = Radio(TabPredefinedShipments, "rbtNewShipment", ZvTrNoop("Start a new shipment"));
  v->addWidget(rbtNewShipment);
  pnlNewShipment = new QWidget(TabPredefinedShipments);
  pnlNewShipment->setObjectName(QStringLiteral("pnlNewShipment"));
  auto* form = new QFormLayout(pnlNewShipment);
  form->setContentsMargins(20, 0, 0, 0);
  edtNewShipmentName = Edit(pnlNewShipment, "edtNewShipmentName");
  form->addRow(Caption(pnlNewShipment, "lblAddShipmentName", ZvTrNoop("Shipment name"), edtNewShipmentName),
               edtNewShipmentName);
  QHBoxLayout* iconRow =
      IconRow(pnlNewShipment, "cbxNewShipmentIcon", "btnBrowseNewShipmentIcon", cbxNewShipmentIcon, btnBrowseNewShipmentIcon);
  form->addRow(Caption(pnlNewShipment, "lblAddShipmentIcon", ZvTrNoop("Shipment icon"), cbxNewShipmentIcon), iconRow);
  v->addWidget(pnlNewShipment);

  auto* bar = new QHBoxLayout;
  btnCancelNewShipmentCreation = Button(TabPredefinedShipments, "btnCancelNewShipmentCreation", ZvTrNoop("Cancel"));
  btnNextToNewShipment = Button(TabPredefinedShipments, "btnNextToNewShipment", ZvTrNoop("Next >"));
  bar->addStretch(1);
  bar->addWidget(btnCancelNewShipmentCreation);
  bar->addWidget(btnNextToNewShipment);
  v->addLayout(bar);
}

// The page serves two purposes: the last step of a new shipment, and adding a zone to an existing
// one. The title and the visible buttons tell them apart, and btnAddNewShippingZoneClick reads the
// purpose back from those buttons.
void TZvDialogShipments::BuildZoneStepPage() {
  TabNewShippingZone = new QWidget(PageControlShipments);
  TabNewShippingZone->setObjectName(QStringLiteral("TabNewShippingZone"));
  PageControlShipments->addWidget(TabNewShippingZone);
  auto* v = new QVBoxLayout(TabNewShippingZone);
  edtNewDeliveryZoneName = Edit(TabNewShippingZone, "edtNewDeliveryZoneName");
  v->addWidget(Caption(TabNewShippingZone, "lblAddDeliveryZoneName", ZvTrNoop("Name of the delivery zone"),
                       edtNewDeliveryZoneName));
  v->addWidget(edtNewDeliveryZoneName);
  v->addWidget(Note(TabNewShippingZone, "lblAddDeliveryZoneNameInfo",
                    ZvTrNoop("This delivery zone name is not displayed on your website but only in Zarvo. You may "
                             "give it a significant name depending on the countries contained in your delivery zone "
                             "to easily recognize its content like for instance \"Europe\" for a zone containing "
                             "European countries  or \"Zone A\", \"Zone B\", ...")));
  mmoNewDeliveryZones = Memo(TabNewShippingZone, "mmoNewDeliveryZones", 3);
  mmoNewDeliveryZones->setReadOnly(true);
  dvlAddNewDeliveryZones = Button(TabNewShippingZone, "dvlAddNewDeliveryZones", ZvTrNoop("Click here to choose your delivery zone"));
  auto* zoneRow = new QHBoxLayout;
  zoneRow->addWidget(Caption(TabNewShippingZone, "lblAddDeliveryZones",
                             ZvTrNoop("Countries and States of this delivery zone"), mmoNewDeliveryZones),
                     1);
  zoneRow->addWidget(dvlAddNewDeliveryZones);
  v->addLayout(zoneRow);
  v->addWidget(mmoNewDeliveryZones);
  mmoNewDeliveryZoneDescription = Memo(TabNewShippingZone, "mmoNewDeliveryZoneDescription", 3);
  v->addWidget(Caption(TabNewShippingZone, "lblAddDeliveryZoneDescription", ZvTrNoop("Description of the delivery zone"),
                       mmoNewDeliveryZoneDescription));
  v->addWidget(mmoNewDeliveryZoneDescription);
  v->addWidget(Note(TabNewShippingZone, "lblAddDeliveryZoneDescriptionInfo",
                    ZvTrNoop("This description will be displayed to your customer. Enter here any useful information "
                             "to customers like the name your the delay to deliver to this zone, the name of this "
                             "shipment, if there's a tracking system, ...")));
  lbxNewTaxes = new QListWidget(TabNewShippingZone);
  lbxNewTaxes->setObjectName(QStringLiteral("lbxNewTaxes"));
  // Caps the tax list at about five rows, 88 pixels with a line spacing of 16, so that it does not
  // squeeze the fields above it.
  lbxNewTaxes->setMaximumHeight(lbxNewTaxes->fontMetrics().lineSpacing() * 5 + 8);
  v->addWidget(Caption(TabNewShippingZone, "lblAddTaxes", ZvTrNoop("Applicable taxes to this delivery zone"), lbxNewTaxes));
  v->addWidget(lbxNewTaxes, 1);
  auto* bar = new QHBoxLayout;
  BtnBackToShipments = Button(TabNewShippingZone, "BtnBackToShipments", ZvTrNoop("Cancel"));
  btnBackToNewShipment = Button(TabNewShippingZone, "btnBackToNewShipment", ZvTrNoop("< Back"));
  btnAddNewShippingZone = Button(TabNewShippingZone, "btnAddNewShippingZone", ZvTrNoop("Add New Shipping Zone"));
  btnAddNewShipment = Button(TabNewShippingZone, "btnAddNewShipment", ZvTrNoop("Add new shipment"));
  bar->addStretch(1);
  for (QPushButton* b : {BtnBackToShipments, btnBackToNewShipment, btnAddNewShippingZone, btnAddNewShipment})
    bar->addWidget(b);
  v->addLayout(bar);
}

// Runs once, after the three pages are built, because each connection needs its widget to exist.
// Handlers for fields go through EditRecord or test FUpdating, so filling a field from code does
// not count as an edit.
void TZvDialogShipments::ConnectHandlers() {
  connect(chkShopcartDelModeEnabled, &QCheckBox::toggled, this, [this] { chkShopcartDelModeEnabledClick(); });
  // The new current item is null when the tree loses its last row. Nothing is shown then; the code
  // that removes rows hides the properties itself.
  connect(vstShipments, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    FEditing = false;
    if (current) ShowNodeProperties(current);
  });
  // Qt sends this signal for a change of any item data, not just the tick box. The tick is
  // therefore compared with the stored flag, and vstShipmentsChecked runs when they differ: row
  // ticked and record unticked, or the reverse.
  connect(vstShipments, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (FUpdating) return;
    TShipmentData* record = Record(item);
    if (!record) return;
    const bool ticked = item->checkState(0) == Qt::Checked;
    const bool stored = item->parent() ? FList.at(vstShipments->indexOfTopLevelItem(item->parent()))
                                             .Zones.at(item->parent()->indexOfChild(item))
                                             .Checked
                                       : FList.at(vstShipments->indexOfTopLevelItem(item)).Checked;
    if (ticked != stored) vstShipmentsChecked(item);
  });
  connect(vstShipments, &QTreeWidget::itemDoubleClicked, this, [this] { FEditing = false; });
  connect(imgAddShipment, &QToolButton::clicked, this, [this] { imgAddShipmentClick(); });
  connect(imgDuplicateShipment, &QToolButton::clicked, this, [this] { imgDuplicateShipmentClick(); });
  connect(imgShipmentMoveUp, &QToolButton::clicked, this, [this] { imgShipmentMoveUpClick(); });
  connect(imgShipmentMoveDown, &QToolButton::clicked, this, [this] { imgShipmentMoveDownClick(); });
  connect(imgShipmentDelete, &QToolButton::clicked, this, [this] { dvlDeleteShipmentClick(); });

  // Does its own work instead of calling EditRecord, because an emptied name also needs the
  // coloured field and the message. Text that arrives while a zone has the focus is ignored, as
  // the field belongs to shipments.
  connect(edtShipmentName, &QLineEdit::textChanged, this, [this](const QString& text) {
    QTreeWidgetItem* node = FocusedNode();
    if (FUpdating || !node || node->parent()) return;
    Record(node)->sdName = text;
    PaintNode(node);
    ShowNameState();
    // A shipment needs a name: said once, and the name last written stays in the site
    // meanwhile.
    const bool blank = text.trimmed().isEmpty();
    if (blank && FCreateAsFrame && !FNameWarned) {
      FNameWarned = true;
      AppServices().MessageBox(ZvTr("Please enter a name for your shipment"), TZvMsgKind::Error, mbOK, mbOK);
      edtShipmentName->setFocus();
    }
    // Typing a name arms the message again; so does showing another node. Clearing the field,
    // leaving it blank while typing spaces, and filling it thus gives one message and not one for
    // each keystroke.
    if (!blank) FNameWarned = false;
    SetShipmentsModified();
  });
  // A zone may be left without a name, so there is no check here. PaintNode then shows the zone's
  // places in the tree.
  connect(edtDeliveryZoneName, &QLineEdit::textChanged, this,
          [this](const QString& text) { EditRecord([&](TShipmentData& d) { d.sdName = text; }); });
  connect(mmoDeliveryZoneDescription, &QPlainTextEdit::textChanged, this, [this] {
    EditRecord([this](TShipmentData& d) { d.sdDesc = mmoDeliveryZoneDescription->toPlainText(); });
  });
  connect(edtMRCode, &QLineEdit::textChanged, this,
          [this](const QString& text) { EditRecord([&](TShipmentData& d) { d.sdMRCode = text; }); });
  connect(chkNoApplicableRebate, &QCheckBox::toggled, this,
          [this](bool checked) { EditRecord([&](TShipmentData& d) { d.sdNoReb = checked; }); });
  // The activated signal comes from a choice by the user and not from setCurrentIndex, so
  // SelectIcon can move the list without changing the record.
  connect(cbxShipmentIcon, &QComboBox::activated, this, [this] {
    const QString icon = cbxShipmentIcon->currentData().toString();
    EditRecord([&](TShipmentData& d) { d.sdIconFilename = icon; });
  });
  for (QRadioButton* r : {rbtShipmentModeOrder, rbtShipmentModeProd})
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      // One click toggles both buttons, one off and one on. Acting on the one that turns on makes
      // it a single edit.
      if (!checked) return;
      const QString mode = rbtShipmentModeProd->isChecked() ? QStringLiteral("prod") : QStringLiteral("order");
      EditRecord([&](TShipmentData& d) { d.sdMode = mode; });
    });
  // The whole tax string is rebuilt from the ticks instead of being patched: with the first and
  // third of three taxes ticked, the record gets the first and third uid joined by a comma.
  // PaintTaxes blocks the list's signals, so its font changes do not come back here.
  connect(lbxTaxes, &QListWidget::itemChanged, this, [this] {
    if (FUpdating) return;
    PaintTaxes(lbxTaxes);
    const QString taxes = TickedTaxes(lbxTaxes);
    EditRecord([&](TShipmentData& d) { d.sdTaxes = taxes; });
  });
  connect(lbxNewTaxes, &QListWidget::itemChanged, this, [this] {
    if (!FUpdating) PaintTaxes(lbxNewTaxes);
  });
  connect(dvlEditDeliveryZone, &QPushButton::clicked, this, [this] { dvlEditDeliveryZoneClick(); });
  connect(dvlAddDeliveryZones, &QPushButton::clicked, this, [this] { dvlAddDeliveryZonesClick(false); });
  connect(btnBrowseShipmentIcon, &QPushButton::clicked, this, [this] { btnBrowseShipmentIconClick(); });
  connect(btnBrowseNewShipmentIcon, &QPushButton::clicked, this, [this] { btnBrowseNewShipmentIconClick(); });
  connect(btnMRText, &QPushButton::clicked, this, [this] { btnMRTextClick(); });

  connect(rbtNewShipment, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) rbtNewShipmentClick();
  });
  connect(rbtPredefinedShipment, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) rbtPredefinedShipmentClick();
  });
  connect(btnNextToNewShipment, &QPushButton::clicked, this, [this] { btnNextToNewShipmentClick(); });
  connect(btnCancelNewShipmentCreation, &QPushButton::clicked, this, [this] { BtnBackToShipmentsClick(); });
  connect(BtnBackToShipments, &QPushButton::clicked, this, [this] { BtnBackToShipmentsClick(); });
  connect(btnBackToNewShipment, &QPushButton::clicked, this, [this] { btnBackToNewShipmentClick(); });
  connect(dvlAddNewDeliveryZones, &QPushButton::clicked, this, [this] { dvlAddNewDeliveryZonesClick(); });
  connect(btnAddNewShippingZone, &QPushButton::clicked, this, [this] { btnAddNewShippingZoneClick(); });
  connect(btnAddNewShipment, &QPushButton::clicked, this, [this] { btnAddNewShippingZoneClick(); });

  connect(tabShippingPrices, &TZvShippingRatesPage::ShipmentsModified, this, [this] {
    if (!FUpdating) SetShipmentsModified();
  });
  // The prices page can change the tick of the zone it shows. The flag is stored first and the row
  // painted from it; as PaintNode blocks the tree's signals, vstShipmentsChecked does not run in
  // response.
  connect(tabShippingPrices, &TZvShippingRatesPage::ZoneTickChanged, this, [this](bool ticked) {
    QTreeWidgetItem* node = FocusedNode();
    if (!node || !node->parent()) return;
    FList[vstShipments->indexOfTopLevelItem(node->parent())].Zones[node->parent()->indexOfChild(node)].Checked = ticked;
    PaintNode(node);
  });
}

bool TZvDialogShipments::eventFilter(QObject* watched, QEvent* event) {
  // The list's commands from the keyboard: Ctrl+Up and Ctrl+Down move, Delete deletes.
  if (watched == vstShipments && event->type() == QEvent::KeyPress && !FEditing) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must match exactly, so Ctrl+Shift+Up still goes to the tree. Returning true
    // ends the handling of the key even when MoveNode finds the row at the edge of its list.
    if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      MoveNode(key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
    if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Delete) {
      dvlDeleteShipmentClick();
      return true;
    }
  }
  return TZvShopPage::eventFilter(watched, event);
}

// --- the list ---

TShipmentData* TZvDialogShipments::Record(QTreeWidgetItem* item) {
  // Maps a row to its record by position: the third child of the second shipment gives
  // FList[1].Zones[2].Data. The result is null for a null item or when the tree and the list do
  // not match at that place. The pointer leads into FList and is good until entries are added,
  // removed or swapped.
  if (!item) return nullptr;
  if (QTreeWidgetItem* parent = item->parent()) {
    const int s = vstShipments->indexOfTopLevelItem(parent);
    const int z = parent->indexOfChild(item);
    if (s < 0 || s >= FList.size() || z < 0 || z >= FList.at(s).Zones.size()) return nullptr;
    return &FList[s].Zones[z].Data;
  }
  const int s = vstShipments->indexOfTopLevelItem(item);
  return s >= 0 && s < FList.size() ? &FList[s].Data : nullptr;
}

QTreeWidgetItem* TZvDialogShipments::FocusedNode() const { return vstShipments->currentItem(); }

// Signals are blocked so that the properties are shown once, by the direct call, and not a second
// time through currentItemChanged. The direct call also refreshes the tabs when the item was
// current already, a case in which Qt sends no signal.
void TZvDialogShipments::FocusNode(QTreeWidgetItem* item) {
  {
    const QSignalBlocker block(vstShipments);
    vstShipments->setCurrentItem(item);
  }
  FEditing = false;
  ShowNodeProperties(item);
}

// Detaches the prices page first, since clearing FList destroys the record it may be showing. The
// tree's signals are blocked so that no handler looks up a record while rows and list are out of
// step.
void TZvDialogShipments::ClearList() {
  tabShippingPrices->SetZone(nullptr, TShippingRatesFormat());
  const QSignalBlocker block(vstShipments);
  vstShipments->clear();
  FList.clear();
  FStoredNames.clear();
}

// Appends rows for the entries of FList from the given index on. The tree must already have
// exactly that many shipments, because rows and records are matched by position: with three rows
// and two new entries the call takes 3 and makes rows 3 and 4.
void TZvDialogShipments::AddTreeNodes(int first) {
  const QSignalBlocker block(vstShipments);
  for (int i = first; i < FList.size(); ++i) {
    auto* item = new QTreeWidgetItem(vstShipments);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    for (const TShipmentZoneNode& zone : FList.at(i).Zones) AddZoneItem(item, zone);
    PaintNode(item);
    // Remembers the last usable name under the shipment's uid. WritePage falls back on it if the
    // user empties the name later.
    if (!FList.at(i).Data.sdName.trimmed().isEmpty()) FStoredNames.insert(FList.at(i).Data.sdUID, FList.at(i).Data.sdName);
  }
}

// The zone's record must already stand in the shipment's Zones at the place the new child gets,
// because PaintNode reads it from there by position. Callers therefore append the record first and
// the row afterwards.
QTreeWidgetItem* TZvDialogShipments::AddZoneItem(QTreeWidgetItem* shipment, const TShipmentZoneNode&) {
  const QSignalBlocker block(vstShipments);
  auto* item = new QTreeWidgetItem(shipment);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
  PaintNode(item);
  return item;
}

// Brings one row in line with its record: text, tick, font and colour. Signals are blocked because
// each of these setters would otherwise send itemChanged.
void TZvDialogShipments::PaintNode(QTreeWidgetItem* item) {
  const TShipmentData* record = Record(item);
  if (!record) return;
  const QSignalBlocker block(vstShipments);
  QTreeWidgetItem* parent = item->parent();
  const int s = vstShipments->indexOfTopLevelItem(parent ? parent : item);
  const TShipmentNode& shipment = FList.at(s);
  const bool checked = parent ? shipment.Zones.at(parent->indexOfChild(item)).Checked : shipment.Checked;
  QString text = record->sdName;
  // An unnamed zone shows its codes with commas, so "FR;BE" appears as "FR,BE". While its name is
  // being edited it stays empty.
  if (parent && text.isEmpty() && !(FEditing && item == FocusedNode()))
    text = QString(record->sdZones).replace(u';', u',');
  item->setText(0, text);
  item->setData(0, kNameRole, record->sdName);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  QFont f = vstShipments->font();
  f.setBold(!parent);
  item->setFont(0, f);
  bool red = false;
  // A ticked shipment with no ticked zone is marked in red. With two zones, unticking the first
  // leaves the normal colour and unticking the second turns the shipment red.
  if (!parent && checked) {
    red = true;
    for (const TShipmentZoneNode& z : shipment.Zones)
      if (z.Checked) red = false;
  }
  if (!checked)
    item->setForeground(0, vstShipments->palette().brush(QPalette::Disabled, QPalette::Text));
  else if (red)
    item->setForeground(0, QBrush(Qt::red));
  else
    item->setData(0, Qt::ForegroundRole, QVariant());
  // The shipment's colour depends on the ticks of its zones, so painting a zone paints its
  // shipment too. The recursion ends there, since a shipment has no parent item.
  if (parent) PaintNode(parent);
}

void TZvDialogShipments::PaintAll() {
  for (int i = 0; i < vstShipments->topLevelItemCount(); ++i) {
    QTreeWidgetItem* s = vstShipments->topLevelItem(i);
    // Painting a zone repaints its shipment as well, but a shipment without zones would be missed
    // without the separate call that follows.
    for (int j = 0; j < s->childCount(); ++j) PaintNode(s->child(j));
    PaintNode(s);
  }
}

// Takes the text from the tree's own editor. An empty text is discarded and the row is painted
// again with the old name, unlike the name field on the tab, which accepts being emptied for a
// while.
void TZvDialogShipments::vstShipmentsNewText(QTreeWidgetItem* item, const QString& text) {
  FEditing = false;
  TShipmentData* record = Record(item);
  if (!record) return;
  if (text.isEmpty()) {
    PaintNode(item);
    return;
  }
  record->sdName = text;
  if (item == FocusedNode()) {
    // The matching field on the property tab has to follow, and the guard stops its textChanged
    // handler from treating this as a second edit. A record with no places is taken for a shipment
    // and gets the shipment field, one with places the zone field.
    TUpdating updating(FUpdating);
    (record->sdZones.isEmpty() ? edtShipmentName : edtDeliveryZoneName)->setText(text);
    ShowNameState();
  }
  PaintNode(item);
  SetShipmentsModified();
}

// Carries a tick made in the tree over to the list. Unticking goes through, as does ticking a
// shipment; ticking a zone needs prices first.
void TZvDialogShipments::vstShipmentsChecked(QTreeWidgetItem* item) {
  TShipmentData* record = Record(item);
  if (!record) return;
  QTreeWidgetItem* parent = item->parent();
  const int s = vstShipments->indexOfTopLevelItem(parent ? parent : item);
  // A reference to the stored flag in FList, so that the refusal below and the normal path both
  // write the same place. It stays usable because nothing in this method adds or removes entries.
  bool& checked = parent ? FList[s].Zones[parent->indexOfChild(item)].Checked : FList[s].Checked;
  const bool ticked = item->checkState(0) == Qt::Checked;
  // The box already shows the tick at this point. The stored flag is set back and the row painted
  // from it before the message opens, so the user sees the zone unticked, and then the prices tab
  // is brought forward for the missing entry.
  if (parent && ticked && !TZvShippingRates::HasAnySteps(*record)) {
    if (item != FocusedNode()) FocusNode(item);
    checked = false;
    PaintNode(item);
    AppServices().MessageBox(ZvTr("This shipping zone can not be activated because no shipping prices are defined "
                                  "yet. In order to use it you need to enter at least a starting price."),
                             TZvMsgKind::Error, mbOK, mbOK);
    if (PageControlShipment->isTabVisible(PageControlShipment->indexOf(tabShippingPrices)))
      PageControlShipment->setCurrentWidget(tabShippingPrices);
    return;
  }
  checked = ticked;
  PaintNode(item);
  SetShipmentsModified();
}

// --- loading ---

void TZvDialogShipments::LoadContent() {
  TZvShopPage::LoadContent();
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // LoadShipments fills the list, AddTreeNodes(0) makes the rows from the first entry on, which
  // needs an empty tree, and AfterLoadShipments then picks the page to show. The order matters
  // because rows are painted from their records.
  LoadShipments(*site, FList);
  AddTreeNodes(0);
  AfterLoadShipments();
}

void TZvDialogShipments::FillPage(TZvSite& site) {
  ClearList();
  ShowProperties(false);
  edtMRLabelPR->setText(site.GetMondialRelayLabelPR());
  edtMRNoPR->setText(site.GetMondialRelayNoPR());
  // The texts now come from the site. btnMRTextClick reads this flag to tell them from texts the
  // user has set since.
  FPickupTextsSet = false;
  {
    // The signal is blocked and the handler called directly afterwards. setChecked sends nothing
    // when the state does not change, yet the controls on the page need their enabled state set in
    // that case too.
    const QSignalBlocker block(chkShopcartDelModeEnabled);
    chkShopcartDelModeEnabled->setChecked(site.GetUseShipments());
  }
  chkShopcartDelModeEnabledClick();
  FEditing = false;
  FNameWarned = false;
  lblNewZones->clear();
  FillIconList(cbxShipmentIcon);
  FillIconList(cbxNewShipmentIcon);
  FillPredefinedList();
  // Passing no uids leaves the taxes unticked. ShowNodeProperties fills the first list again with
  // the taxes of the zone it shows.
  FillTaxList(lbxTaxes, QString());
  FillTaxList(lbxNewTaxes, QString());
  htmPresentation->SetMarkup(
      ZvTr(kPresentation)
          .replace(QStringLiteral("<a>"), QStringLiteral("<a:") + GetOnlineURL(kShipmentsHelpLink) + u'>'));
}

// With shipments, the first one gets the focus. Without any, the switch is turned off and the
// wizard opens directly, with its Cancel button hidden because there is no list to go back to.
void TZvDialogShipments::AfterLoadShipments() {
  if (!FList.isEmpty()) {
    ShowPage(TabEditShipments, ZvTrNoop("Shipments"));
    FocusNode(vstShipments->topLevelItem(0));
    vstShipments->setFocus();
    return;
  }
  SetSwitch(false);
  OpenWizard(false);
}

// Sets the box and then runs its handler by hand, so that the page's controls are updated and the
// page is marked as modified even if the box had this state before.
void TZvDialogShipments::SetSwitch(bool ticked) {
  {
    const QSignalBlocker block(chkShopcartDelModeEnabled);
    chkShopcartDelModeEnabled->setChecked(ticked);
  }
  chkShopcartDelModeEnabledClick();
}

void TZvDialogShipments::chkShopcartDelModeEnabledClick() {
  SetControlsEnabled(TabEditShipments, {TabEditShipments, chkShopcartDelModeEnabled}, chkShopcartDelModeEnabled->isChecked(),
                     false);
  SetShipmentsModified();
}

// Rebuilds the list while keeping the current choice, which is read before clearing and looked up
// again at the end. Entry 0 is "no icon" and carries an empty name; a picture that cannot be
// loaded appears as its file name, and the tooltip names the icon in both cases.
void TZvDialogShipments::FillIconList(QComboBox* list) {
  const QString selected = list->currentData().toString();
  const QSignalBlocker block(list);
  list->clear();
  list->addItem(ZvTr("< no icon >"), QString());
  for (const QString& name : ShopIconNames(kShipmentIconMask)) {
    const QPixmap picture = ShopIconPixmap(ShipmentIconFile(name), kComboIconBox);
    if (picture.isNull()) list->addItem(name, name);
    else list->addItem(QIcon(picture), QString(), name);
    list->setItemData(list->count() - 1, name, Qt::ToolTipRole);
  }
  SelectIcon(list, selected);
}

// The lookup ignores case, as MatchFixedString does by default. An empty or unknown name selects
// entry 0; the record keeps its name, since moving the list this way does not count as a choice by
// the user.
void TZvDialogShipments::SelectIcon(QComboBox* list, const QString& name) {
  const QSignalBlocker block(list);
  const int at = name.isEmpty() ? 0 : list->findData(name, Qt::UserRole, Qt::MatchFixedString);
  list->setCurrentIndex(at < 0 ? 0 : at);
}

void TZvDialogShipments::FillTaxList(QListWidget* list, const QString& ticked) {
  const QSignalBlocker block(list);
  list->clear();
  const TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  const QStringList uids = ticked.split(u',', Qt::SkipEmptyParts);
  // Each line has the uid before the first "=" and the caption after the first "#". A line
  // "t1=20#VAT 20%" gives the uid "t1" and the caption "VAT 20%"; a line without "#" is shown
  // whole.
  for (const QString& line : GetSC_TaxesList(*site, QStringLiteral("\n")).split(u'\n', Qt::SkipEmptyParts)) {
    const qsizetype hash = line.indexOf(u'#');
    auto* item = new QListWidgetItem(hash < 0 ? line : line.mid(hash + 1), list);
    const QString uid = line.section(u'=', 0, 0);
    item->setData(kUidRole, uid);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(uids.contains(uid) ? Qt::Checked : Qt::Unchecked);
  }
  PaintTaxes(list);
}

// The counterpart of FillTaxList: it writes the ticked uids with commas between them, the form
// FillTaxList splits again. With nothing ticked the result is empty.
QString TZvDialogShipments::TickedTaxes(const QListWidget* list) const {
  QStringList uids;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) uids << list->item(i)->data(kUidRole).toString();
  return uids.join(u',');
}

void TZvDialogShipments::PaintTaxes(QListWidget* list) {
  // Setting an item's font sends itemChanged just like a tick does, and the handler of that signal
  // calls this method. The blocker breaks that circle.
  const QSignalBlocker block(list);
  for (int i = 0; i < list->count(); ++i) {
    QFont f = list->font();
    f.setBold(list->item(i)->checkState() == Qt::Checked);
    list->item(i)->setFont(f);
  }
}

void TZvDialogShipments::FillPredefinedList() {
  const QSignalBlocker block(lbxPredefinedShipments);
  lbxPredefinedShipments->clear();
  const TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  for (const QString& file : PredefinedShipmentFiles(GetUILangCode())) {
    const QString entry = PredefinedShipmentEntry(*site, file);
    if (entry.isEmpty()) continue;
    // The entry has three parts divided by "|": identifier, icon and title. Asking for section 2
    // without an end takes the rest of the text, so a title "A|B" stays complete.
    auto* item = new QListWidgetItem(entry.section(u'|', 2), lbxPredefinedShipments);
    item->setData(kUidRole, entry.section(u'|', 0, 0));
    const QPixmap icon = ShopIconPixmap(ShipmentIconFile(entry.section(u'|', 1, 1)), kPredefinedIconBox);
    if (!icon.isNull()) item->setIcon(QIcon(icon));
  }
  if (lbxPredefinedShipments->count() > 0) lbxPredefinedShipments->setCurrentRow(0);
}

// Turns place codes into names in the interface language for display. It gives an empty text when
// there is no site or no code, and the wait cursor lasts until the return.
QString TZvDialogShipments::PlaceNames(const QString& codes) const {
  const TZvSite* site = AppServices().CurrentSite();
  if (!site || codes.isEmpty()) return QString();
  const TDVWaitCursor wait;
  return GetSC_CountriesAsList(*site, LCIDFromLanguageCode(GetUILangCode()), codes, true, false);
}

// --- showing a node ---

void TZvDialogShipments::ShowProperties(bool shown) { PageControlShipment->setVisible(shown); }

// Shows the tabs that fit the node and fills them from its record. A null node just hides the
// properties.
void TZvDialogShipments::ShowNodeProperties(QTreeWidgetItem* node) {
  // Calls made while fields are being filled are dropped. Code that moves the focus under the
  // guard must therefore let the guard end before calling this, as btnAddNewShippingZoneClick
  // does.
  if (FUpdating) return;
  ShowProperties(node != nullptr);
  TShipmentData* record = Record(node);
  if (!record) return;
  const TDVWaitCursor wait;
  // Filling the fields sends textChanged and toggled. With the guard set EditRecord does nothing,
  // so showing a record neither writes to it nor marks the page as modified.
  TUpdating updating(FUpdating);
  const bool zone = node->parent() != nullptr;
  PageControlShipment->setTabVisible(PageControlShipment->indexOf(tabShipmentInfo), !zone);
  for (QWidget* tab : {TabZone, static_cast<QWidget*>(tabShippingPrices), tabTaxes})
    PageControlShipment->setTabVisible(PageControlShipment->indexOf(tab), zone);
  // The user stays on the same tab when going from zone to zone, for instance to compare prices.
  // The tab changes when the current one has just been hidden, that is between a shipment and a
  // zone.
  if (!PageControlShipment->isTabVisible(PageControlShipment->currentIndex()))
    PageControlShipment->setCurrentWidget(zone ? TabZone : tabShipmentInfo);
  const bool pickup = record->sdWidget.contains(QLatin1String(kShipmentWidgetPickup));
  pnlMondialRelay->setVisible(pickup);
  if (pickup) edtMRCode->setText(record->sdMRCode);
  chkNoApplicableRebate->setChecked(record->sdNoReb);
  FNameWarned = false;
  if (!zone) {
    edtShipmentName->setText(record->sdName);
    // The mode below is "order" for the standard delivery; any other stored value, an empty one
    // included, shows as separate delivery. As the guard is set, the record keeps its value until
    // the user picks a mode.
    SelectIcon(cbxShipmentIcon, record->sdIconFilename);
    (record->sdMode == QLatin1String("order") ? rbtShipmentModeOrder : rbtShipmentModeProd)->setChecked(true);
    tabShippingPrices->SetZone(nullptr, TShippingRatesFormat());
  } else {
    edtDeliveryZoneName->setText(record->sdName);
    mmoDeliveryZoneDescription->setPlainText(record->sdDesc);
    mmoDeliveryZones->setPlainText(PlaceNames(record->sdZones));
    FillTaxList(lbxTaxes, record->sdTaxes);
    const TZvSite* site = AppServices().CurrentSite();
    // Gives the prices page a pointer to the record inside FList. From here on, code that adds,
    // removes or moves entries has to detach the page first.
    tabShippingPrices->SetZone(record, site ? TShippingRatesFormat::FromSite(*site) : TShippingRatesFormat());
  }
  tabShippingPrices->btnSaveShippingMaxValues->hide();
  ShowNameState();
}

// Colours the name field when a focused shipment has a blank name. The text is made black together
// with the light red base, so it stays readable when the theme uses light text, and the normal
// colours come from the page's palette and not from the field, which may still be coloured.
void TZvDialogShipments::ShowNameState() {
  const QTreeWidgetItem* node = FocusedNode();
  const bool invalid = node && !node->parent() && edtShipmentName->text().trimmed().isEmpty();
  QPalette pal = edtShipmentName->palette();
  pal.setColor(QPalette::Base, invalid ? kInvalidBase : palette().color(QPalette::Base));
  pal.setColor(QPalette::Text, invalid ? QColor(Qt::black) : palette().color(QPalette::Text));
  edtShipmentName->setPalette(pal);
}

// The common path for an edit: apply the change to the focused record, repaint its row and mark
// the page as modified. It does nothing without a focused record or while FUpdating is set, so
// handlers can call it without their own checks.
template <class F>
void TZvDialogShipments::EditRecord(F change) {
  QTreeWidgetItem* node = FocusedNode();
  TShipmentData* record = Record(node);
  if (FUpdating || !record) return;
  change(*record);
  PaintNode(node);
  SetShipmentsModified();
}

// --- writing ---

void TZvDialogShipments::WritePage(TZvSite& site) {
  // A shipment whose name was emptied keeps the name last written.
  QList<QPair<int, QString>> typed;
  for (int i = 0; i < FList.size(); ++i) {
    TShipmentData& d = FList[i].Data;
    if (!d.sdName.trimmed().isEmpty()) continue;
    typed.append({i, d.sdName});
    // Saving uses the stored name while the typed blank is kept aside with its index. If "Post"
    // was emptied, the site gets "Post" again, and the list goes back to the blank text so that
    // the field the user is editing does not change.
    d.sdName = FStoredNames.value(d.sdUID);
  }
  TShipmentsSaveOptions options;
  options.AsDialog = !FCreateAsFrame;
  options.PickupLabel = edtMRLabelPR->text();
  options.PickupNone = edtMRNoPR->text();
  const TShipmentsSaveResult result = SaveShipments(site, FList, options);
  // The typed names come back before the result is looked at, so a failed save leaves the list as
  // the user had it too.
  for (const auto& [i, name] : typed) FList[i].Data.sdName = name;
  if (!result.Saved) return;
  // The stored names move on after a successful save. Blank names are skipped, which keeps the
  // earlier name available for the next save.
  for (const TShipmentNode& node : FList)
    if (!node.Data.sdName.trimmed().isEmpty()) FStoredNames.insert(node.Data.sdUID, node.Data.sdName);
  // Shipments are offered only with the switch on.
  if (result.Used && !chkShopcartDelModeEnabled->isChecked()) site.SetUseShipments(false);
}

// Stops at the first shipment with a blank name, brings it into focus so that its name field is
// visible, and returns false. Zones are not tested, as they may go without a name.
bool TZvDialogShipments::CheckPage() {
  for (int i = 0; i < FList.size(); ++i)
    if (FList.at(i).Data.sdName.trimmed().isEmpty()) {
      FocusNode(vstShipments->topLevelItem(i));
      AppServices().MessageBox(ZvTr("Please enter a name for your shipment"), TZvMsgKind::Error, mbOK, mbOK);
      edtShipmentName->setFocus();
      return false;
    }
  return true;
}

// --- the wizard ---

void TZvDialogShipments::ShowPage(QWidget* page, const char* caption) {
  PageControlShipments->setCurrentWidget(page);
  setWindowTitle(ZvTr(caption));
}

void TZvDialogShipments::OpenWizard(bool byUser) {
  {
    TUpdating updating(FUpdating);
    edtNewShipmentName->clear();
    mmoNewDeliveryZoneDescription->clear();
    mmoNewDeliveryZones->clear();
    lblNewZones->clear();
    SelectIcon(cbxNewShipmentIcon, QString());
    FillTaxList(lbxNewTaxes, QString());
  }
  // Without predefined shipments the first choice is disabled and the wizard starts on the new
  // shipment instead.
  const bool predefined = lbxPredefinedShipments->count() > 0;
  rbtPredefinedShipment->setEnabled(predefined);
  {
    // Both buttons are blocked because checking one unchecks the other. The matching handler is
    // called directly below, since setChecked would send nothing if the button was already checked
    // from the last visit.
    const QSignalBlocker a(rbtPredefinedShipment), b(rbtNewShipment);
    if (predefined) {
      lbxPredefinedShipments->setCurrentRow(0);
      rbtPredefinedShipment->setChecked(true);
    } else {
      rbtNewShipment->setChecked(true);
    }
  }
  if (predefined) rbtPredefinedShipmentClick();
  else rbtNewShipmentClick();
  ShowPage(TabPredefinedShipments, ZvTrNoop("Add a New Shipment"));
  // Cancel leads back to the list of shipments. When the wizard opens because the list is empty,
  // there is nothing to return to and the button stays hidden.
  btnCancelNewShipmentCreation->setVisible(byUser);
}

void TZvDialogShipments::rbtNewShipmentClick() {
  btnNextToNewShipment->setText(ZvTr("Next >"));
  pnlNewShipment->setEnabled(true);
  pnlPredefinedShipment->setEnabled(false);
}

void TZvDialogShipments::rbtPredefinedShipmentClick() {
  // A predefined shipment comes with its zones and is added at once, without the second page, so
  // the Next button takes the caption of the button that adds.
  btnNextToNewShipment->setText(btnAddNewShipment->text());
  pnlNewShipment->setEnabled(false);
  pnlPredefinedShipment->setEnabled(true);
}

void TZvDialogShipments::btnNextToNewShipmentClick() {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  if (rbtPredefinedShipment->isChecked()) {
    const QListWidgetItem* entry = lbxPredefinedShipments->currentItem();
    if (!entry) return;
    ShowPage(TabEditShipments, ZvTrNoop("Shipments"));
    // The size before loading is the index of the first added shipment: with two shipments present
    // it is 2, and the new rows start there. AddTreeNodes and the focus below both rely on it.
    const int first = int(FList.size());
    // Loading appends to FList, which can move its records in memory, so the prices page must let
    // go of its zone beforehand.
    tabShippingPrices->SetZone(nullptr, TShippingRatesFormat());
    if (LoadPredefinedShipment(*site, FList, entry->data(kUidRole).toString())) {
      AddTreeNodes(first);
      // Added shipments are offered, and written at once like every change.
      SetSwitch(true);
    }
    // Returns to the list with the first shipment focused, or opens the wizard again if the list
    // is still empty. The next line then moves the focus to the first shipment that was added.
    AfterLoadShipments();
    if (first < FList.size()) FocusNode(vstShipments->topLevelItem(first));
    return;
  }
  if (edtNewShipmentName->text().trimmed().isEmpty()) {
    Plain(ZvTr("Please enter a name for your shipment"));
    edtNewShipmentName->setFocus();
    return;
  }
  // This call clears the second page and sets up the buttons for adding a zone to an existing
  // shipment. The lines after it switch them to the new shipment, so they have to follow it.
  dvlAddDeliveryZonesClick(true);
  btnAddNewShippingZone->hide();
  btnAddNewShipment->show();
  btnBackToNewShipment->show();
  edtNewDeliveryZoneName->setFocus();
}

// Shows the first page again without OpenWizard, so the typed name and the chosen icon are kept.
// Pressing Next again does clear the zone fields.
void TZvDialogShipments::btnBackToNewShipmentClick() {
  ShowPage(TabPredefinedShipments, ZvTrNoop("Add a New Shipment"));
}

// With no shipments in the list there is no edit page worth showing. The dialog closes as
// cancelled in that case, while the embedded page stays where it is.
void TZvDialogShipments::BtnBackToShipmentsClick() {
  if (vstShipments->topLevelItemCount() > 0) {
    ShowPage(TabEditShipments, ZvTrNoop("Shipments"));
    vstShipments->setFocus();
  } else if (!FCreateAsFrame) {
    reject();
  }
}

void TZvDialogShipments::dvlAddDeliveryZonesClick(bool fromWizard) {
  {
    TUpdating updating(FUpdating);
    edtNewDeliveryZoneName->clear();
    mmoNewDeliveryZoneDescription->clear();
    lblNewZones->clear();
    mmoNewDeliveryZones->clear();
    FillTaxList(lbxNewTaxes, QString());
  }
  btnBackToNewShipment->hide();
  btnAddNewShipment->hide();
  btnAddNewShippingZone->show();
  ShowPage(TabNewShippingZone, fromWizard ? ZvTrNoop("Add a New Shipment") : ZvTrNoop("Add a New Shipping Zone"));
  edtNewDeliveryZoneName->setFocus();
}

// Lets the user choose countries and states, starting from the given selection. The result is
// written when the picker is accepted; on cancel or without a site the method returns false and
// leaves the codes untouched.
bool TZvDialogShipments::PickCountries(const QString& selected, QString& codes) {
  const TZvSite* site = AppServices().CurrentSite();
  if (!site) return false;
  TZvDialogSelectCountries picker(this, u';' + site->GetSC_CountryList() + u';', false);
  picker.SetCaption(ZvTr("Select the delivery zones"));
  picker.SetCountries(selected, true);
  picker.UpdateSelectionInfo();
  if (picker.exec() != QDialog::Accepted) return false;
  codes = picker.GetCountries(false);
  return true;
}

void TZvDialogShipments::dvlAddNewDeliveryZonesClick() {
  QString codes;
  if (!PickCountries(lblNewZones->text(), codes)) return;
  // The hidden label keeps the codes that go into the record; the memo gets the readable names.
  lblNewZones->setText(codes);
  mmoNewDeliveryZones->setPlainText(PlaceNames(codes));
}

void TZvDialogShipments::dvlEditDeliveryZoneClick() {
  QTreeWidgetItem* node = FocusedNode();
  const TShipmentData* record = Record(node);
  if (!record || !node->parent()) return;
  QString codes;
  if (!PickCountries(record->sdZones, codes)) return;
  // EditRecord also repaints the row, which matters for an unnamed zone because its row shows the
  // codes that have just changed.
  EditRecord([&](TShipmentData& d) { d.sdZones = codes; });
  mmoDeliveryZones->setPlainText(PlaceNames(codes));
}

// Finishes the second wizard page for both of its purposes. The checks come first and leave by
// themselves, so FList and the tree are untouched until the input is complete.
void TZvDialogShipments::btnAddNewShippingZoneClick() {
  if (edtNewDeliveryZoneName->text().trimmed().isEmpty()) {
    Plain(ZvTr("Please enter a name for your delivery zone"));
    edtNewDeliveryZoneName->setFocus();
    return;
  }
  if (mmoNewDeliveryZoneDescription->toPlainText().trimmed().isEmpty()) {
    Plain(ZvTr("Please enter a description for your delivery zone"));
    mmoNewDeliveryZoneDescription->setFocus();
    return;
  }
  if (lblNewZones->text().isEmpty()) {
    Plain(ZvTr("Please select the delivery countries applicable to your shipment"));
    // Opens the picker right after the message. The method then ends, and the user presses the
    // button again once places are chosen.
    dvlAddNewDeliveryZonesClick();
    return;
  }
  // The visible button tells which purpose the page has. isHidden reports the button's own state,
  // whereas isVisible would also depend on the page and window around it.
  const bool newShipment = !btnAddNewShipment->isHidden();
  QTreeWidgetItem* target = newShipment ? nullptr : FocusedNode();
  // A new zone goes to the shipment, so if another zone has the focus its parent is taken.
  if (target && target->parent()) target = target->parent();
  if (!newShipment) {
    const TShipmentData* shipment = Record(target);
    if (!shipment) return;
    // The pick-up widget needs the shop's own customer code (a carrier's text, in its language).
    if (shipment->sdWidget.contains(QLatin1String(kShipmentWidgetPickup)) && shipment->sdMRCode.trimmed().isEmpty()) {
      Plain(QString::fromUtf8("Veuillez saisir votre code client Mondial Relay"));
      ShowPage(TabEditShipments, ZvTrNoop("Shipments"));
      FocusNode(target);
      edtMRCode->setFocus();
      return;
    }
  }
  // Both the new shipment and the new zone enlarge a list, which can move the record the prices
  // page is showing.
  tabShippingPrices->SetZone(nullptr, TShippingRatesFormat());
  if (newShipment) {
    TShipmentNode node;
    node.Checked = true;
    ClearShipmentData(node.Data);
    node.Data.sdUID = NewShipmentUID();
    node.Data.sdMode = QStringLiteral("order");
    node.Data.sdName = edtNewShipmentName->text();
    node.Data.sdIconFilename = cbxNewShipmentIcon->currentData().toString();
    node.Data.sdNoReb = chkNoApplicableRebate->isChecked();
    FList.append(node);
    AddTreeNodes(int(FList.size()) - 1);
    target = vstShipments->topLevelItem(vstShipments->topLevelItemCount() - 1);
  }
  TShipmentData zone;
  zone.sdName = edtNewDeliveryZoneName->text();
  zone.sdDesc = mmoNewDeliveryZoneDescription->toPlainText();
  zone.sdZones = lblNewZones->text();
  zone.sdTaxes = TickedTaxes(lbxNewTaxes);
  ShowPage(TabEditShipments, ZvTrNoop("Shipments"));

  TShipmentZoneNode zoneNode;
  CopyShipmentData(zone, zoneNode.Data, true);
  // The record goes in before its row, as AddZoneItem paints the row from the record at the same
  // position.
  FList[vstShipments->indexOfTopLevelItem(target)].Zones.append(zoneNode);
  QTreeWidgetItem* item = AddZoneItem(target, zoneNode);
  target->setExpanded(true);
  {
    FEditing = true;
    TUpdating updating(FUpdating);
    const QSignalBlocker block(vstShipments);
    vstShipments->setCurrentItem(item);
  }
  FEditing = false;
  // Stands after the block because ShowNodeProperties returns at once while FUpdating is set.
  // Selecting the row with signals blocked and calling this afterwards shows the new zone a single
  // time.
  ShowNodeProperties(item);
  // Opens the prices next, because a zone cannot be ticked in the tree until prices are defined
  // for it.
  PageControlShipment->setCurrentWidget(tabShippingPrices);
  SetShipmentsModified();
  SetSwitch(true);
}

// --- duplicate, move, delete ---

void TZvDialogShipments::imgDuplicateShipmentClick() {
  QTreeWidgetItem* node = FocusedNode();
  if (!Record(node)) return;
  tabShippingPrices->SetZone(nullptr, TShippingRatesFormat());
  FEditing = true;
  QTreeWidgetItem* copy = nullptr;
  if (QTreeWidgetItem* parent = node->parent()) {
    TShipmentNode& shipment = FList[vstShipments->indexOfTopLevelItem(parent)];
    TShipmentZoneNode zone = shipment.Zones.at(parent->indexOfChild(node));
    CopyShipmentData(zone.Data, zone.Data, true);
    // The struct copy would otherwise share the original's Source pointer. In the other branch the
    // shipment and each of its zones are cleared in the same way.
    zone.Source = nullptr;
    shipment.Zones.append(zone);
    copy = AddZoneItem(parent, zone);
  } else {
    TShipmentNode shipment = FList.at(vstShipments->indexOfTopLevelItem(node));
    // Read before CopyShipmentData works on the record, because the stored name is looked up below
    // under the original's uid and entered under the uid the copy has afterwards.
    const QString uid = shipment.Data.sdUID;
    CopyShipmentData(shipment.Data, shipment.Data, true);
    shipment.Source = nullptr;
    for (TShipmentZoneNode& zone : shipment.Zones) zone.Source = nullptr;
    FList.append(shipment);
    AddTreeNodes(int(FList.size()) - 1);
    // A shipment copied while its name is blank gets no stored name from AddTreeNodes. Taking over
    // the original's gives WritePage a name to fall back on for the copy as well.
    if (FStoredNames.contains(uid)) FStoredNames.insert(shipment.Data.sdUID, FStoredNames.value(uid));
    copy = vstShipments->topLevelItem(vstShipments->topLevelItemCount() - 1);
    copy->setExpanded(node->isExpanded());
  }
  FocusNode(copy);
  FEditing = false;
  PaintNode(copy);
  SetShipmentsModified();
}

// Moves the focused row one place among its siblings, with -1 for up and 1 for down; at either end
// nothing happens. A zone stays within its shipment.
void TZvDialogShipments::MoveNode(int delta) {
  QTreeWidgetItem* node = FocusedNode();
  if (!Record(node)) return;
  QTreeWidgetItem* parent = node->parent();
  const int index = parent ? parent->indexOfChild(node) : vstShipments->indexOfTopLevelItem(node);
  const int other = index + delta;
  const int count = parent ? parent->childCount() : vstShipments->topLevelItemCount();
  if (other < 0 || other >= count) return;
  tabShippingPrices->SetZone(nullptr, TShippingRatesFormat());
  // Taking a row out of the tree loses its expanded state, so it is read here and set again once
  // the row is back.
  const bool expanded = node->isExpanded();
  {
    const QSignalBlocker block(vstShipments);
    if (parent) {
      // The list swaps two entries while the tree takes the row out and inserts it again. Both
      // give the same order for neighbours: moving row 2 of A, B, C up gives A, C, B either way. A
      // step larger than one would leave tree and list in different orders.
      FList[vstShipments->indexOfTopLevelItem(parent)].Zones.swapItemsAt(index, other);
      parent->insertChild(other, parent->takeChild(index));
    } else {
      FList.swapItemsAt(index, other);
      vstShipments->insertTopLevelItem(other, vstShipments->takeTopLevelItem(index));
    }
  }
  node->setExpanded(expanded);
  FocusNode(node);
  SetShipmentsModified();
}

void TZvDialogShipments::dvlDeleteShipmentClick() {
  QTreeWidgetItem* node = FocusedNode();
  const TShipmentData* record = Record(node);
  if (!record) return;
  QTreeWidgetItem* parent = node->parent();
  const QString name = record->sdName.isEmpty() ? QString() : u'"' + record->sdName + u'"';
  QString question = parent
                         ? FillTextArgs(ZvTr("Delete the current shipping zone %s?"), {name})
                         : FillTextArgs(ZvTr("Delete the current shipment %s with all its zones and prices?"), {name});
  // An unnamed record leaves a gap where the name would stand. "zone ?" becomes "zone?", and the
  // two spaces before "with all its zones" become one.
  if (name.isEmpty())
    question.replace(QStringLiteral("  "), QStringLiteral(" ")).replace(QStringLiteral(" ?"), QStringLiteral("?"));
  // Cancel is the default button, so pressing Enter by habit does not delete.
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbCancel, mbCancel) != mbYes) return;
  const int index = parent ? parent->indexOfChild(node) : vstShipments->indexOfTopLevelItem(node);
  const int count = parent ? parent->childCount() : vstShipments->topLevelItemCount();
  QTreeWidgetItem* next = nullptr;
  auto sibling = [&](int i) { return parent ? parent->child(i) : vstShipments->topLevelItem(i); };
  // The focus goes to the following sibling, else to the one before, else to the shipment for its
  // last zone. It stays null just for the last shipment. It is chosen here because the row's
  // position is lost once it is deleted.
  if (index + 1 < count) next = sibling(index + 1);
  else if (index > 0) next = sibling(index - 1);
  else next = parent;
  tabShippingPrices->SetZone(nullptr, TShippingRatesFormat());
  {
    const QSignalBlocker block(vstShipments);
    // Record and row are removed together with signals blocked. Deleting the current row would
    // otherwise send currentItemChanged between the two steps, when positions in the tree and the
    // list do not match.
    if (parent) FList[vstShipments->indexOfTopLevelItem(parent)].Zones.removeAt(index);
    else FList.removeAt(index);
    delete node;
  }
  // Removing a ticked zone can leave the shipment with none, which changes its colour to red.
  if (parent) PaintNode(parent);
  if (next && vstShipments->topLevelItemCount() > 0) {
    FocusNode(next);
  } else {
    // Reached when the last shipment is gone: there is nothing to show or to offer, so the
    // properties are hidden and the switch is turned off.
    ShowProperties(false);
    SetSwitch(false);
  }
  SetShipmentsModified();
}

// --- icons and the pick-up texts ---

void TZvDialogShipments::BrowseIcon(QComboBox* list) {
  const QString file =
      FOpenFile(ZvTr("Browse for a file"), ZvTr("Image files") + QStringLiteral(" (*.jpg *.jpeg *.webp *.gif *.png *.ico *.svg)"));
  if (file.isEmpty() || !QFileInfo::exists(file)) return;
  const TZvSite* site = AppServices().CurrentSite();
  const QString icon = site ? AddShopIcon(file, *site, kUserIconPrefix) : QString();
  if (icon.isEmpty()) {
    QApplication::beep();
    AppServices().MessageBox(ZvTr("Your picture file is not recognized"), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  // Both lists show the same icons, so both are filled again and the other one keeps its
  // selection.
  FillIconList(cbxShipmentIcon);
  FillIconList(cbxNewShipmentIcon);
  SelectIcon(list, icon);
  // The list on the property tab edits the focused shipment at once. The wizard's list has no
  // record yet; its choice is read when the shipment is created.
  if (list == cbxShipmentIcon) EditRecord([&](TShipmentData& d) { d.sdIconFilename = icon; });
}

void TZvDialogShipments::btnMRTextClick() {
  const TZvSite* site = AppServices().CurrentSite();
  const TXMLParser* doc = site ? site->XMLData() : nullptr;
  // A site without texts of its own shows the defaults in the interface language.
  auto shown = [&](const QLineEdit* edit, const char* key, const QString& def) {
    // A text counts as the site's own if it was set in the dialog since the page was filled, or if
    // its tag, such as site.mondialrelay.pr_label, is in the site data. Testing for the tag keeps
    // a text that was deliberately saved empty apart from one that was not set.
    const bool own = FPickupTextsSet || (doc && doc->FindTag(QStringLiteral("site.mondialrelay.") + QLatin1String(key)));
    return own ? edit->text() : def;
  };
  TZvDialogMondialRelayOptions dialog(this);
  dialog.edtLabelPR->setText(shown(edtMRLabelPR, "pr_label", TZvDialogMondialRelayOptions::DefaultLabelText()));
  dialog.edtNoPR->setText(shown(edtMRNoPR, "pr_none", TZvDialogMondialRelayOptions::DefaultNoneText()));
  if (dialog.exec() != QDialog::Accepted) return;
  // The accepted texts wait in the hidden fields until WritePage passes them on with the
  // shipments. The flag makes the dialog show them again, even when empty, if it is opened before
  // saving.
  edtMRLabelPR->setText(dialog.edtLabelPR->text());
  edtMRNoPR->setText(dialog.edtNoPR->text());
  FPickupTextsSet = true;
  SetShipmentsModified();
}
