// The shop work frame offscreen: the page a Tag or the stored LastBizTab shows, the reload of
// the page shown after a change of the site, the "not activated" banner, the pages docked by
// name with placeholders for the others, the trace of the change trigger, and that showing
// every page writes nothing into the site.
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "uzvShopFrameLogic.h"
#include "zvShopFrameFixture.h"

namespace test_ShopFrame {

using zvtest::ShopFrameTest;

namespace {

class ShopFrame : public ShopFrameTest {};

TEST_F(ShopFrame, TagSelectsItsPage) {
  TZvMainFrameBiz& f = MakeFrame();
  f.OnActivate(true, 0);
  struct Case {
    int tag;
    const char* sheet; // nullptr: the page shown stays
    int index;
    const char* title;
  } cases[] = {
      {2, "tabShopcart", 2, " Shopping cart"},   {3, "tabProducts", 1, " Products"},
      {4, "tabOrderform", 3, " Order form"},     {5, "tabPayments", 6, " Payment modes"},
      {6, "tabStock", 7, " Product Stock Update"}, {8, "tabShipments", 5, " Shipments"},
      {10, "tabTaxes", 8, " Taxes"},             {11, "tabStore", 0, " About your store"},
      {12, "tabRebates", 4, " Rebates"},         {13, "tabRelproducts", 9, " Related products"},
      {14, "tabWithdrawal", 10, " Withdraw from contract here"},
      {0, nullptr, 0, nullptr},                  {1, nullptr, 0, nullptr},
      {7, nullptr, 0, nullptr},                  {9, nullptr, 0, nullptr},
      {15, nullptr, 0, nullptr},                 {-2, nullptr, 0, nullptr},
  };
  f.OnSubmenuClick(f.MenuButton("dvlTaxes"));
  QString shown = f.ShownSheet();
  ASSERT_EQ(shown, "tabTaxes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const int storedBefore = StoredTab();
    const QString titleBefore = f.lblMainTitle->text();
    for (bool skip : {true, false}) {
      f.FSkipOnActivate = skip;
      f.OnActivate(true, c.tag);
      EXPECT_TRUE(f.FSkipOnActivate);
      if (c.sheet) {
        EXPECT_EQ(f.ShownSheet(), c.sheet);
        EXPECT_EQ(f.tabECommerce->currentIndex(), c.index);
        EXPECT_EQ(StoredTab(), c.index);
        EXPECT_EQ(f.lblMainTitle->text(), c.title);
        EXPECT_EQ(f.FSelectedMenuLabel, f.MenuButton(BizButtonForTag(c.tag)));
        EXPECT_FALSE(f.shpST->isHidden());
        shown = c.sheet;
      } else {
        EXPECT_EQ(f.ShownSheet(), shown);
        EXPECT_EQ(StoredTab(), storedBefore);
        EXPECT_EQ(f.lblMainTitle->text(), titleBefore);
      }
    }
  }
  // Leaving the frame changes nothing.
  f.OnActivate(false, 5);
  EXPECT_EQ(f.ShownSheet(), shown);
}

TEST_F(ShopFrame, StoredLastBizTabChoosesFirstPage) {
  struct Case {
    const char* stored; // nullptr: no value
    int index;
    const char* button;
    const char* title;
  } cases[] = {
      {nullptr, 0, "dvlStore", "About your store"},
      {"2", 2, "dvlShopcart", "Shopping cart"},
      {"10", 10, "dvlWithdrawal", "Withdraw from contract here"},
      {"99", 10, "dvlWithdrawal", "Withdraw from contract here"},
      {"-1", 0, "dvlStore", "About your store"},
      {"junk", 0, "dvlStore", "About your store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    if (c.stored)
      SettingsIni().WriteString("General", "LastBizTab", c.stored);
    else
      SettingsIni().DeleteKey("General", "LastBizTab");
    const QByteArray ini = IniBytes();
    TZvMainFrameBiz& f = MakeFrame();
    EXPECT_EQ(f.tabECommerce->currentIndex(), c.index);
    ASSERT_NE(f.FSelectedMenuLabel, nullptr);
    EXPECT_EQ(f.FSelectedMenuLabel->objectName(), c.button);
    EXPECT_EQ(f.lblMainTitle->text(), c.title);
    EXPECT_FALSE(f.shpST->isHidden());
    f.OnActivate(true, 0);
    EXPECT_EQ(f.tabECommerce->currentIndex(), c.index);
    // Making the frame and showing the stored page write nothing.
    EXPECT_EQ(IniBytes(), ini);
  }
}

TEST_F(ShopFrame, SideMenuOrderAndDockedPages) {
  TZvMainFrameBiz& f = MakeFrame();
  QStringList buttons;
  for (QToolButton* b : f.pnlSidebar->findChildren<QToolButton*>()) buttons << b->objectName();
  EXPECT_EQ(buttons, BizSideMenuOrder());
  ASSERT_EQ(f.tabECommerce->count(), kBizPageCount);
  for (const TZvBizPageRow& r : BizPageTable()) {
    SCOPED_TRACE(r.Sheet);
    QWidget* sheet = f.Sheet(r.Sheet);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(f.MenuButton(r.Button), nullptr);
    TZvCustomForm* page = f.DockedPage(r.Sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QString::fromLatin1(r.Sheet) + "_form");
    EXPECT_FALSE(page->isWindow());
    // Docked: no OK or Cancel.
    EXPECT_TRUE(page->findChild<QPushButton*>("btnOK")->isHidden());
    EXPECT_TRUE(page->findChild<QPushButton*>("btnCancel")->isHidden());
  }
}

TEST_F(ShopFrame, ReloadsShownPageOnceAfterEachChange) {
  TZvMainFrameBiz& f = MakeFrame();
  f.OnActivate(true, 2);
  auto& cart = *qobject_cast<TZvDialogShopcartConfig*>(f.DockedPage("tabShopcart"));
  EXPECT_EQ(cart.edtMinOrder->text(), "5.00");
  // A change made without marking the site: activations without a Tag reload nothing.
  FSite->XMLData()->FindTag("site.shopcart", true)->WriteString("minorder", "7.00");
  f.OnActivate(false, 0);
  f.OnActivate(true, 0);
  f.OnActivate(true, 7);
  EXPECT_EQ(cart.edtMinOrder->text(), "5.00");
  // The Tag of the page loads it again.
  f.OnActivate(true, 2);
  EXPECT_EQ(cart.edtMinOrder->text(), "7.00");
  // Once the site is marked modified, the next activation reloads the page shown.
  FSite->XMLData()->FindTag("site.shopcart", true)->WriteString("minorder", "8.00");
  FSite->SetModified(true);
  EXPECT_FALSE(f.FSkipOnActivate);
  f.OnActivate(true, 0);
  EXPECT_EQ(cart.edtMinOrder->text(), "8.00");
  EXPECT_TRUE(f.FSkipOnActivate);
  // So does a click on its side button, each time.
  FSite->XMLData()->FindTag("site.shopcart", true)->WriteString("minorder", "9.00");
  f.OnSubmenuClick(f.MenuButton("dvlShopcart"));
  EXPECT_EQ(cart.edtMinOrder->text(), "9.00");
}

// A stored shipment: the shipments page of a site without any writes the empty list when shown.
void GiveShipment(TZvSite& site) {
  TXMLTag* s = site.XMLData()->FindTag("site.shopcart.shipments", true)->AddChild("shipment");
  s->SetAttr("used", "yes");
  s->WriteString("uid", "Pst01");
  s->WriteString("name", "Post");
  site.SetModified(false);
}

TEST_F(ShopFrame, BannerFollowsTheCartUse) {
  {
    TZvMainFrameBiz& f = MakeFrame();
    f.OnActivate(true, 11);
    EXPECT_TRUE(f.pnlInfoCartDisabled->isHidden());
  }
  // A site without a catalogue that uses the cart: the banner above every page.
  UseSite(NewSite());
  GiveShipment(*FSite);
  TZvMainFrameBiz& f = MakeFrame();
  for (const TZvBizPageRow& r : BizPageTable()) {
    SCOPED_TRACE(r.Sheet);
    f.OnSubmenuClick(f.MenuButton(r.Button));
    EXPECT_FALSE(f.pnlInfoCartDisabled->isHidden());
  }
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(ShopFrame, ShowingEveryPageWritesNothing) {
  // Values that lists do not offer and texts that are no numbers are shown, not written.
  TXMLTag* cart = FSite->XMLData()->FindTag("site.shopcart", true);
  cart->WriteString("maxorder", "abc");
  cart->WriteString("inactive_step_color", "grey");
  FSite->XMLData()->FindTag("site.general", true)->WriteString("weightdecimals", "4");
  PutScript();
  GiveShipment(*FSite);
  const QByteArray xml = SiteXml();
  TZvMainFrameBiz& f = MakeFrame();
  f.OnActivate(true, 0);
  for (int round = 0; round < 2; ++round)
    for (const QString& button : BizSideMenuOrder()) {
      SCOPED_TRACE(button.toStdString());
      f.OnSubmenuClick(f.MenuButton(button));
      QCoreApplication::processEvents();
      EXPECT_FALSE(FSite->GetModified());
    }
  for (int tag = 0; tag <= 15; ++tag) f.OnActivate(true, tag);
  QCoreApplication::processEvents();
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(ScriptExists());
  EXPECT_EQ(WithoutEmptyElements(SiteXml()), WithoutEmptyElements(xml));
}

// The trace of the change trigger: one line per change, none while a page is loaded.
TEST_F(ShopFrame, ChangeTriggerTracesEachChange) {
  static QStringList lines;
  lines.clear();
  QLoggingCategory::setFilterRules(QStringLiteral("zarvo.shop.debug=true"));
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (QLatin1String(context.category) == QLatin1String("zarvo.shop")) lines << text;
  });
  TZvDialogShopcartConfig& page = Cart();
  page.LoadContent();
  const QStringList afterLoads = lines;
  page.chkDisplayErrors->toggle();
  page.edtCurrencyString->setText("EUR");
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  EXPECT_EQ(afterLoads.filter("called!").size(), 0);
  // The first activation loads the page for its Tag and again as the first after a change.
  EXPECT_EQ(afterLoads.filter("Init Step tabShopcart").size(), 2);
  const QStringList traces = lines.filter("called!");
  ASSERT_EQ(traces.size(), 2);
  // A UTC time stamp, then the trigger's name.
  EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ SetShopcartConfigModified\(\) called!$)")
                  .match(traces.at(0))
                  .hasMatch())
      << traces.at(0).toStdString();
}

TEST(ShopFrameLogic, TagsAndStoredIndex) {
  struct Case {
    int tag;
    const char* button;
  } cases[] = {{2, "dvlShopcart"}, {3, "dvlProducts"}, {4, "dvlOrderform"}, {5, "dvlPayments"},
               {6, "dvlStock"},    {8, "dvlShipments"}, {10, "dvlTaxes"},   {11, "dvlStore"},
               {12, "dvlRebates"}, {13, "dvlRelproducts"}, {14, "dvlWithdrawal"},
               {0, ""}, {1, ""}, {7, ""}, {9, ""}, {15, ""}, {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(BizButtonForTag(c.tag), c.button) << c.tag;
  for (auto [stored, index] : {std::pair{-5, 0}, {0, 0}, {4, 4}, {10, 10}, {11, 10}, {99, 10}})
    EXPECT_EQ(BizPageFromStored(stored), index) << stored;
  // Every page is created once and has a place in the side menu.
  EXPECT_EQ(BizCreationOrder().size(), kBizPageCount);
  EXPECT_EQ(BizSideMenuOrder().size(), kBizPageCount);
  for (const TZvBizPageRow& r : BizPageTable()) {
    EXPECT_TRUE(BizCreationOrder().contains(r.Sheet)) << r.Sheet;
    EXPECT_TRUE(BizSideMenuOrder().contains(r.Button)) << r.Button;
  }
}

} // namespace

} // namespace test_ShopFrame
