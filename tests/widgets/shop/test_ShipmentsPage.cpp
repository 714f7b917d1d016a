// The shipments page offscreen, docked in the shop frame and as a dialog, with the stored
// shipments read back by xmllint after each action: a site without shipments, the wizard
// (predefined file, new shipment with its first zone, a zone added to a pick-up shipment),
// ticking, duplicating, moving and deleting nodes, how the tree draws its nodes, an emptied
// shipment name, user icons and the pick-up widget's texts.
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <functional>

#include "fzvDialogMondialRelayOptions.h"
#include "fzvDialogSelectCountries.h"
#include "fzvDialogShipments.h"
#include "fzvShippingRatesPage.h"
#include "uzvUpgradeServices.h"
#include "zvShopFrameFixture.h"
#include "zvFrameControls.h"

namespace test_ShipmentsPage {

using zvtest::ShopFrameTest;

namespace {

class ShipmentsPage : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("locale"), LocaleDir());
    zvtest::InstallDataTree(QStringLiteral("templates/shipments"), ShipmentsDir());
    zvtest::InstallDataTree(QStringLiteral("templates/shopcart"), ShopcartDir());
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shipments")) + QStringLiteral("site14.xml"), true));
  }

  // The frame showing the shipments page, loaded from the site.
  TZvDialogShipments& Docked() {
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 8);
    auto* page = qobject_cast<TZvDialogShipments*>(FFrame->DockedPage(QStringLiteral("tabShipments")));
    EXPECT_NE(page, nullptr);
    return *page;
  }

  QString Shipment(int n, const QString& field) {
    return XPath(QStringLiteral("string(/site/shopcart/shipments/shipment[%1]/%2)").arg(n).arg(field));
  }
  QString Zone(int s, int z, const QString& field) {
    return Shipment(s, QStringLiteral("shipping_zones/shipping_zone[%1]/%2").arg(z).arg(field));
  }
  QString Count(const QString& path) { return XPath(QStringLiteral("count(/site/shopcart/shipments/") + path + u')'); }
  QString LastMessage() const {
    const QStringList& m = HeadlessAppServices().Messages();
    return m.isEmpty() ? QString() : m.last();
  }

  static QTreeWidgetItem* Node(TZvDialogShipments& page, int shipment, int zone = -1) {
    QTreeWidgetItem* s = page.vstShipments->topLevelItem(shipment);
    return zone < 0 || !s ? s : s->child(zone);
  }
  static void Tick(QTreeWidgetItem* item, bool ticked) { item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked); }
  static bool TabShown(TZvDialogShipments& page, QWidget* tab) {
    return page.PageControlShipment->isTabVisible(page.PageControlShipment->indexOf(tab));
  }

  // Runs act, which opens the country picker; the picker gets the codes and OK.
  static void WithPicker(const std::function<void()>& act, const QString& codes) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* picker = qobject_cast<TZvDialogSelectCountries*>(QApplication::activeModalWidget());
      if (!picker) return;
      seen = true;
      EXPECT_EQ(zvtest::Ctl<QLabel>(*picker, "lblCntList")->text(), "Select the delivery zones");
      picker->SetCountries(codes, true);
      picker->btnOKClick();
    });
    act();
    EXPECT_TRUE(seen);
  }
  // Fills the zone step and adds.
  static void AddZone(TZvDialogShipments& page, const QString& name, const QString& desc, const QString& codes) {
    page.edtNewDeliveryZoneName->setText(name);
    page.mmoNewDeliveryZoneDescription->setPlainText(desc);
    if (!codes.isEmpty()) WithPicker([&] { page.dvlAddNewDeliveryZonesClick(); }, codes);
    page.btnAddNewShippingZoneClick();
  }
};

TEST_F(ShipmentsPage, ASiteWithoutShipmentsOpensTheWizardWithoutCancel) {
  UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shoptaxes")) + QStringLiteral("site14.xml"), true));
  TZvDialogShipments& page = Docked();
  EXPECT_EQ(page.PageControlShipments->currentWidget(), page.TabPredefinedShipments);
  EXPECT_EQ(page.windowTitle(), "Add a New Shipment");
  EXPECT_TRUE(page.btnCancelNewShipmentCreation->isHidden());
  EXPECT_FALSE(page.chkShopcartDelModeEnabled->isChecked());
  // The empty list is written at once.
  EXPECT_EQ(XPath("string(/site/shopcart/shipments_used)"), "0");
  EXPECT_EQ(XPath("count(/site/shopcart/shipments)"), "1");
  EXPECT_EQ(Count("shipment"), "0");
  EXPECT_TRUE(FSite->GetModified());
  // The predefined files are offered, the first one chosen; the pick-up file of the interface
  // language only.
  EXPECT_TRUE(page.rbtPredefinedShipment->isEnabled());
  EXPECT_TRUE(page.rbtPredefinedShipment->isChecked());
  EXPECT_EQ(page.lbxPredefinedShipments->currentRow(), 0);
  QStringList files;
  for (int i = 0; i < page.lbxPredefinedShipments->count(); ++i)
    files << page.lbxPredefinedShipments->item(i)->data(Qt::UserRole).toString();
  EXPECT_EQ(files, QStringList({"express.xml", "pickup-en.xml", "standard-post.xml"}));
  EXPECT_EQ(page.btnNextToNewShipment->text(), page.btnAddNewShipment->text());
  EXPECT_FALSE(page.pnlNewShipment->isEnabled());

  // Without predefined files only a new shipment can be started.
  for (const QString& f : files) QFile::remove(ShipmentsDir() + f);
  page.LoadContent();
  EXPECT_FALSE(page.rbtPredefinedShipment->isEnabled());
  EXPECT_TRUE(page.rbtNewShipment->isChecked());
  EXPECT_EQ(page.btnNextToNewShipment->text(), "Next >");
  EXPECT_TRUE(page.pnlNewShipment->isEnabled());
}

TEST_F(ShipmentsPage, TheWizardAddsAPredefinedFileAndANewShipmentWithItsZone) {
  UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shoptaxes")) + QStringLiteral("site14.xml"), true));
  TZvDialogShipments& page = Docked();
  for (int i = 0; i < page.lbxPredefinedShipments->count(); ++i)
    if (page.lbxPredefinedShipments->item(i)->data(Qt::UserRole).toString() == "standard-post.xml")
      page.lbxPredefinedShipments->setCurrentRow(i);
  page.btnNextToNewShipmentClick();
  EXPECT_EQ(page.PageControlShipments->currentWidget(), page.TabEditShipments);
  EXPECT_EQ(page.windowTitle(), "Shipments");
  EXPECT_EQ(Count("shipment"), "1");
  EXPECT_NE(Shipment(1, "uid"), "");
  EXPECT_EQ(Shipment(1, "iconfilename"), "icon.dm.mail.png");
  EXPECT_TRUE(page.chkShopcartDelModeEnabled->isChecked());
  EXPECT_EQ(page.FocusedNode(), Node(page, 0));

  // A new shipment: its name is asked for first.
  page.imgAddShipmentClick();
  EXPECT_FALSE(page.btnCancelNewShipmentCreation->isHidden());
  page.rbtNewShipment->setChecked(true);
  page.btnNextToNewShipmentClick();
  EXPECT_EQ(LastMessage(), "Please enter a name for your shipment");
  EXPECT_EQ(page.PageControlShipments->currentWidget(), page.TabPredefinedShipments);
  page.edtNewShipmentName->setText("Courier");
  page.cbxNewShipmentIcon->setCurrentIndex(page.cbxNewShipmentIcon->findData("icon.dm.bike.png"));
  page.btnNextToNewShipmentClick();
  EXPECT_EQ(page.PageControlShipments->currentWidget(), page.TabNewShippingZone);
  EXPECT_FALSE(page.btnAddNewShipment->isHidden());
  EXPECT_FALSE(page.btnBackToNewShipment->isHidden());
  EXPECT_TRUE(page.btnAddNewShippingZone->isHidden());

  // Each missing field of the zone stops the adding with its message; nothing is written.
  const QByteArray before = SiteXml();
  struct Case {
    const char* name;
    const char* desc;
    const char* message;
  } cases[] = {
      {"", "Two days", "Please enter a name for your delivery zone"},
      {"City", " ", "Please enter a description for your delivery zone"},
  };
  for (const Case& c : cases) {
    AddZone(page, c.name, c.desc, QString());
    EXPECT_EQ(LastMessage(), c.message);
  }
  EXPECT_EQ(SiteXml(), before);
  page.lbxNewTaxes->item(1)->setCheckState(Qt::Checked);
  AddZone(page, "City", "Two days", "FR;DE");
  EXPECT_EQ(Count("shipment"), "2");
  EXPECT_EQ(Shipment(2, "name"), "Courier");
  EXPECT_EQ(Shipment(2, "mode"), "order");
  EXPECT_EQ(Shipment(2, "iconfilename"), "icon.dm.bike.png");
  EXPECT_EQ(Shipment(2, "@used"), "yes");
  EXPECT_EQ(Zone(2, 1, "@used"), "no");
  EXPECT_EQ(Zone(2, 1, "zonename"), "City");
  EXPECT_EQ(Zone(2, 1, "description"), "Two days");
  EXPECT_EQ(Zone(2, 1, "zones"), "FR;DE");
  EXPECT_EQ(Zone(2, 1, "taxes"), "Xy34Zw");
  EXPECT_EQ(Count("shipment[2]/shipping_zones/shipping_zone/uid"), "0");
  // The new zone is focused with its prices in front; its first price ticks it.
  EXPECT_EQ(page.FocusedNode(), Node(page, 1, 0));
  EXPECT_EQ(page.PageControlShipment->currentWidget(), page.tabShippingPrices);
  page.tabShippingPrices->edtInitShippingValue->setText("4.5");
  page.tabShippingPrices->btnAddFirstLimitClick();
  EXPECT_EQ(Zone(2, 1, "@used"), "yes");
  EXPECT_EQ(Zone(2, 1, "ratesW/values"), "0:4.5");
  EXPECT_EQ(XPath("string(/site/shopcart/shipments_used)"), "1");
  EXPECT_EQ(Node(page, 1, 0)->checkState(0), Qt::Checked);
  EXPECT_EQ(zvtest::RunTool("xmllint", {"--noout", WriteFile("saved.xml", SiteXml())}), 0);
}

TEST_F(ShipmentsPage, ATreeShowsItsNodesAndRefusesAZoneWithoutPrices) {
  TZvDialogShipments& page = Docked();
  ASSERT_EQ(page.vstShipments->topLevelItemCount(), 2);
  EXPECT_EQ(page.FocusedNode(), Node(page, 0));
  EXPECT_TRUE(TabShown(page, page.tabShipmentInfo));
  EXPECT_FALSE(TabShown(page, page.tabShippingPrices));
  EXPECT_EQ(page.edtShipmentName->text(), "Post");
  EXPECT_EQ(page.cbxShipmentIcon->currentData().toString(), "icon.dm.truck.png");
  EXPECT_TRUE(page.pnlMondialRelay->isHidden());
  EXPECT_FALSE(FSite->GetModified());

  struct Look {
    int shipment, zone;
    const char* text;
    bool bold;
    QColor colour; // invalid: the normal colour
  } looks[] = {
      {0, -1, "Post", true, QColor()},
      {0, 0, "Europe", false, QColor()},
      // Unnamed: its places; unticked: grey.
      {0, 1, "FR,BE,USCA", false, page.vstShipments->palette().color(QPalette::Disabled, QPalette::Text)},
      // Ticked without a ticked zone: red.
      {1, -1, "Pick-up point", true, QColor(Qt::red)},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.text);
    QTreeWidgetItem* item = Node(page, l.shipment, l.zone);
    EXPECT_EQ(item->text(0), l.text);
    EXPECT_EQ(item->font(0).bold(), l.bold);
    if (l.colour.isValid()) EXPECT_EQ(item->foreground(0).color(), l.colour);
    else EXPECT_EQ(item->data(0, Qt::ForegroundRole), QVariant());
  }

  // The unnamed zone has no prices: ticking it is refused, its prices come to the front.
  Tick(Node(page, 0, 1), true);
  EXPECT_EQ(LastMessage(), "This shipping zone can not be activated because no shipping prices are defined yet. In "
                           "order to use it you need to enter at least a starting price.");
  EXPECT_EQ(Node(page, 0, 1)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(page.FocusedNode(), Node(page, 0, 1));
  EXPECT_EQ(page.PageControlShipment->currentWidget(), page.tabShippingPrices);
  EXPECT_FALSE(FSite->GetModified());
  // The zone's properties: its places by name, its taxes.
  EXPECT_TRUE(page.mmoDeliveryZones->toPlainText().contains("Belgium")) << page.mmoDeliveryZones->toPlainText().toStdString();
  EXPECT_EQ(page.edtDeliveryZoneName->text(), "");

  // Another set of places for a zone, and its taxes.
  page.FocusNode(Node(page, 0, 0));
  EXPECT_EQ(page.lbxTaxes->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(page.lbxTaxes->item(0)->font().bold());
  WithPicker([&] { page.dvlEditDeliveryZoneClick(); }, "BE");
  EXPECT_EQ(Zone(1, 1, "zones"), "BE");
  EXPECT_EQ(page.mmoDeliveryZones->toPlainText(), "Belgium");
  page.lbxTaxes->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(Zone(1, 1, "taxes"), "Ab12Cd,Xy34Zw");

  // Unticking the priced zone turns the shipments off and draws its shipment red.
  Tick(Node(page, 0, 0), false);
  EXPECT_EQ(Zone(1, 1, "@used"), "no");
  EXPECT_EQ(XPath("string(/site/shopcart/shipments_used)"), "0");
  EXPECT_EQ(Node(page, 0)->foreground(0).color(), QColor(Qt::red));
  Tick(Node(page, 0, 0), true);
  EXPECT_EQ(XPath("string(/site/shopcart/shipments_used)"), "1");

  // The switch off disables the page and writes the shipments as not used.
  page.chkShopcartDelModeEnabled->setChecked(false);
  EXPECT_FALSE(page.vstShipments->isEnabled());
  EXPECT_TRUE(page.chkShopcartDelModeEnabled->isEnabled());
  EXPECT_EQ(XPath("string(/site/shopcart/shipments_used)"), "0");
  page.chkShopcartDelModeEnabled->setChecked(true);
  EXPECT_EQ(XPath("string(/site/shopcart/shipments_used)"), "1");
}

TEST_F(ShipmentsPage, DuplicateMoveAndDelete) {
  TZvDialogShipments& page = Docked();
  page.imgDuplicateShipmentClick();
  ASSERT_EQ(Count("shipment"), "3");
  EXPECT_EQ(Shipment(3, "name"), "Post");
  EXPECT_NE(Shipment(3, "uid"), "Pst01");
  EXPECT_EQ(Shipment(3, "uid").size(), 5);
  EXPECT_EQ(Count("shipment[3]/shipping_zones/shipping_zone"), "2");
  EXPECT_EQ(Count("shipment/shipping_zones/shipping_zone/uid"), "0");
  EXPECT_EQ(Zone(3, 1, "ratesW/values"), "2:9/0:5");
  EXPECT_EQ(page.FocusedNode(), Node(page, 2));
  // A zone copies to the end of its own shipment.
  page.FocusNode(Node(page, 0, 0));
  page.imgDuplicateShipmentClick();
  EXPECT_EQ(Count("shipment[1]/shipping_zones/shipping_zone"), "3");
  EXPECT_EQ(Zone(1, 3, "zonename"), "Europe");
  EXPECT_EQ(page.FocusedNode(), Node(page, 0, 2));

  // Moving: up from the top does nothing; the copy goes first.
  page.FocusNode(Node(page, 2));
  page.edtShipmentName->setText("Post 2");
  page.imgShipmentMoveDownClick();
  EXPECT_EQ(Shipment(3, "name"), "Post 2");
  page.imgShipmentMoveUpClick();
  // The keyboard moves too.
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
  QApplication::sendEvent(page.vstShipments, &up);
  page.imgShipmentMoveUpClick();
  EXPECT_EQ(Shipment(1, "name"), "Post 2");
  EXPECT_EQ(Shipment(2, "uid"), "Pst01");
  EXPECT_EQ(page.FocusedNode(), Node(page, 0));

  // Deleting asks first; only Yes deletes, and the next shipment is focused.
  HeadlessAppServices().QueueButton(mbCancel);
  page.dvlDeleteShipmentClick();
  EXPECT_EQ(LastMessage(), "Delete the current shipment \"Post 2\" with all its zones and prices?");
  EXPECT_EQ(Count("shipment"), "3");
  HeadlessAppServices().QueueButton(mbYes);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(page.vstShipments, &del);
  EXPECT_EQ(Count("shipment"), "2");
  EXPECT_EQ(page.edtShipmentName->text(), "Post");
  page.FocusNode(Node(page, 0, 1));
  HeadlessAppServices().QueueButton(mbYes);
  page.dvlDeleteShipmentClick();
  EXPECT_EQ(LastMessage(), "Delete the current shipping zone?");
  EXPECT_EQ(Count("shipment[1]/shipping_zones/shipping_zone"), "2");
  EXPECT_EQ(page.FocusedNode(), Node(page, 0, 1));
  // Deleting every shipment hides the properties and turns the switch off.
  for (int i = 0; i < 2; ++i) {
    page.FocusNode(Node(page, 0));
    HeadlessAppServices().QueueButton(mbYes);
    page.dvlDeleteShipmentClick();
  }
  EXPECT_EQ(Count("shipment"), "0");
  EXPECT_TRUE(page.PageControlShipment->isHidden());
  EXPECT_FALSE(page.chkShopcartDelModeEnabled->isChecked());
  EXPECT_EQ(XPath("string(/site/shopcart/shipments_used)"), "0");
}

TEST_F(ShipmentsPage, AnEmptiedNameKeepsTheStoredOneAndLaterEditsAreWritten) {
  TZvDialogShipments& page = Docked();
  page.edtShipmentName->setText("");
  EXPECT_EQ(LastMessage(), "Please enter a name for your shipment");
  EXPECT_EQ(page.edtShipmentName->palette().color(QPalette::Base), QColor(0xFF, 0xC8, 0xC8));
  const qsizetype messages = HeadlessAppServices().Messages().size();
  page.rbtShipmentModeProd->setChecked(true);
  page.FocusNode(Node(page, 0, 0));
  page.mmoDeliveryZoneDescription->setPlainText("Next day");
  // One message only; the stored name stays, the other edits are written.
  EXPECT_EQ(HeadlessAppServices().Messages().size(), messages);
  EXPECT_EQ(Shipment(1, "name"), "Post");
  EXPECT_EQ(Shipment(1, "mode"), "prod");
  EXPECT_EQ(Zone(1, 1, "description"), "Next day");
  page.LoadContent();
  EXPECT_EQ(page.edtShipmentName->text(), "Post");

  // Renaming in place, and a name typed again.
  page.vstShipmentsNewText(Node(page, 0), "Letter post");
  EXPECT_EQ(page.edtShipmentName->text(), "Letter post");
  EXPECT_EQ(Shipment(1, "name"), "Letter post");
  page.vstShipmentsNewText(Node(page, 0, 1), "");
  // The in-place editor of an unnamed zone starts empty, not with its places.
  page.FocusNode(Node(page, 0, 1));
  page.vstShipments->editItem(Node(page, 0, 1));
  auto* editor = page.vstShipments->findChild<QLineEdit*>("edtNodeName");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "");
  EXPECT_TRUE(page.FEditing);
  EXPECT_EQ(Node(page, 0, 1)->text(0), "FR,BE,USCA");
  editor->setText("Far");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QCoreApplication::processEvents();
  EXPECT_FALSE(page.FEditing);
  EXPECT_EQ(Zone(1, 2, "zonename"), "Far");
  EXPECT_EQ(Node(page, 0, 1)->text(0), "Far");

  // As a dialog, OK refuses the empty name and writes nothing.
  TZvDialogShipments dialog(nullptr, false);
  dialog.edtShipmentName->setText(" ");
  const QByteArray before = SiteXml();
  dialog.btnOK->click();
  EXPECT_EQ(LastMessage(), "Please enter a name for your shipment");
  EXPECT_EQ(SiteXml(), before);
  dialog.edtShipmentName->setText("Parcel");
  dialog.btnOK->click();
  EXPECT_EQ(Shipment(1, "name"), "Parcel");
  // Cancel leaves the site as it was.
  TZvDialogShipments cancelled(nullptr, false);
  cancelled.imgDuplicateShipmentClick();
  cancelled.edtShipmentName->setText("Copy");
  const QByteArray saved = SiteXml();
  cancelled.btnCancel->click();
  EXPECT_EQ(SiteXml(), saved);
  EXPECT_EQ(Count("shipment"), "2");
}

TEST_F(ShipmentsPage, APickupShipmentAsksForItsCodeAndTexts) {
  TZvDialogShipments& page = Docked();
  page.FocusNode(Node(page, 1));
  EXPECT_FALSE(page.pnlMondialRelay->isHidden());
  EXPECT_TRUE(page.chkNoApplicableRebate->isChecked());
  EXPECT_EQ(page.edtMRCode->text(), "");
  page.dvlAddDeliveryZonesClick();
  EXPECT_EQ(page.windowTitle(), "Add a New Shipping Zone");
  EXPECT_FALSE(page.btnAddNewShippingZone->isHidden());
  const QByteArray before = SiteXml();
  AddZone(page, "Relay", "In a shop near you", "FR");
  EXPECT_EQ(LastMessage(), "Veuillez saisir votre code client Mondial Relay");
  EXPECT_EQ(SiteXml(), before);
  EXPECT_EQ(page.FocusedNode(), Node(page, 1));
  page.edtMRCode->setText("BDTEST13");
  EXPECT_EQ(Shipment(2, "mrcode"), "BDTEST13");
  page.dvlAddDeliveryZonesClick();
  AddZone(page, "Relay", "In a shop near you", "FR");
  EXPECT_EQ(Count("shipment[2]/shipping_zones/shipping_zone"), "1");

  // The widget's texts: the defaults in the interface language until the site has its own.
  page.FocusNode(Node(page, 1));
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TZvDialogMondialRelayOptions*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen = true;
    EXPECT_EQ(dialog->edtLabelPR->text(), "Selected pick-up point:");
    EXPECT_EQ(dialog->edtNoPR->text(), "None");
    dialog->edtNoPR->setText("No relay yet");
    dialog->btnOK->click();
  });
  page.btnMRTextClick();
  EXPECT_TRUE(seen);
  EXPECT_EQ(XPath("string(/site/mondialrelay/pr_none)"), "No relay yet");
  EXPECT_EQ(XPath("string(/site/mondialrelay/pr_label)"), "Selected pick-up point:");
}

TEST_F(ShipmentsPage, AUserIconGoesToTheOverlayAndTheSite) {
  TZvDialogShipments& page = Docked();
  const QString svg = WriteFile("pictures/Cargo bike.svg",
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\">"
                                "<rect width=\"64\" height=\"32\" fill=\"#0a0\"/></svg>");
  const QString bad = WriteFile("pictures/notes.png", "this is no picture");
  const int entries = page.cbxShipmentIcon->count();
  // The shipped icons, each with its picture.
  for (const char* icon : {"icon.dm.truck.png", "icon.dm.box.png", "icon.dm.pickup.png", "icon.dm.bike.png"})
    EXPECT_GE(page.cbxShipmentIcon->findData(QString::fromLatin1(icon)), 1) << icon;

  page.FOpenFile = [&](const QString&, const QString&) { return bad; };
  page.btnBrowseShipmentIconClick();
  EXPECT_EQ(LastMessage(), "Your picture file is not recognized");
  EXPECT_EQ(page.cbxShipmentIcon->count(), entries);

  page.FOpenFile = [&](const QString& caption, const QString& filter) {
    EXPECT_EQ(caption, "Browse for a file");
    EXPECT_TRUE(filter.contains("*.svg"));
    return svg;
  };
  page.btnBrowseShipmentIconClick();
  // Named after the file and its picture, so that another site's "Cargo bike" keeps its own.
  const QString icon = page.cbxShipmentIcon->currentData().toString();
  EXPECT_TRUE(QRegularExpression("^icon\\.dm\\._Cargo bike-[0-9a-f]{8}\\.png$").match(icon).hasMatch())
      << icon.toStdString();
  EXPECT_EQ(page.cbxShipmentIcon->count(), entries + 1);
  EXPECT_EQ(page.cbxNewShipmentIcon->count(), entries + 1);
  EXPECT_EQ(Shipment(1, "iconfilename"), icon);
  EXPECT_FALSE(QFileInfo::exists(ShopcartDir() + icon));
  for (const QString& file : QStringList{ZvSiteShopPicturesOverlayDir() + icon, FSite->DirData() + "_imgcart/" + icon}) {
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(QImage(file).width(), 64);
  }
  // The wizard's list takes a new icon without changing the focused shipment.
  page.imgAddShipmentClick();
  page.rbtNewShipment->setChecked(true);
  page.btnBrowseNewShipmentIconClick();
  EXPECT_EQ(page.cbxNewShipmentIcon->currentData().toString(), icon);
}

} // namespace

} // namespace test_ShipmentsPage
