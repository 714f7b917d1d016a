// The product page of a catalogue item in the paragraph editor, driven with keys and clicks
// offscreen: when it shows, the price keys in the user's locale, the reference, the quantity
// arrows, the taxes, the product type with its download file, and the add-to-cart call sent
// to the preview.
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtGui/QFocusEvent>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include "uzvEditorDialogs.h"
#include "uzvPriceList.h"
#include "uzvProductData.h"
#include "uzvTaxesLogic.h"
#include "../zvParagraphPageTest.h"
#include "zvTestSupport.h"
#include "zvThemeTestSupport.h"
#include "fzvBrickDesignPage.h"
#include "fzvBrickProductPage.h"
#include "fzvProductControls.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_ShopItemPage {

namespace {

class ShopItemPage : public zvtest::ParagraphPageTest {
protected:
  void TearDown() override {
    EditorDialogs() = {};
    HeadlessAppServices().Reset();
    ParagraphPageTest::TearDown();
  }
  // A catalogue with prices (and a cart unless told) whose item holds two paragraphs.
  void OpenShop(bool cart = true, const QString& shopinfo = QStringLiteral("<price>012.50</price><reference>REF-01</reference>")) {
    FPanel.reset();
    FSite = OpenSiteWithTopics(
        QStringLiteral(R"(<topic type="catalogue" uid="shop"><general><index>0</index><name>Shop</name><useprice>1</useprice>)"
                       R"(<usecart>%1</usecart></general><data><items><item uid="it2"><shopinfo>%2</shopinfo><brickvals>)"
                       R"(<brickval uid="b1"><title>Tea</title></brickval><brickval uid="b2"><title>More</title></brickval>)"
                       R"(</brickvals></item></items></data></topic>)")
            .arg(cart ? 1 : 0)
            .arg(shopinfo),
        QString(), QStringLiteral("shopitem"));
    AppServices().SetCurrentSite(FSite.get());
    auto* theme = dynamic_cast<TZvTheme*>(FSite->NewTheme());
    ASSERT_NE(theme, nullptr);
    theme->BindView(&FView);
    FSite->SetMode(QStringLiteral("design"));
    FSite->SetFMLVars(QStringLiteral("en"), false);
    FTopic = FSite->TopicList()->Topic(0);
    FItem = FTopic->Item_GetAllItems().first();
    FSite->SetModified(false); // opening upgrades the test's old site
  }
  void AddTaxes(bool pricesIncludeTaxes) {
    FSite->SetSC_StoreCnt(QStringLiteral("FR"));
    TTax vat;
    vat.UID = QStringLiteral("VAT");
    vat.TName = QStringLiteral("VAT");
    vat.TAutoApply = true;
    vat.TZones = QStringLiteral("FR=20\r\n");
    TTax eco;
    eco.UID = QStringLiteral("ECO");
    eco.TName = QStringLiteral("Eco fee");
    eco.TType = TTaxType::ttFixed;
    eco.TZones = QStringLiteral("FR=2\r\n");
    SaveTaxes(*FSite, {vat, eco}, pricesIncludeTaxes);
  }
  TZvFrameBrick& Edit(const QString& paragraph = QStringLiteral("b1")) {
    FPanel = std::make_unique<TZvFrameBrick>();
    FPanel->Binding().SetTopic(FTopic);
    QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, [this] { ++FReloads; });
    FPanel->resize(420, 900);
    FPanel->show();
    FPanel->MapToBrickVal(Para(paragraph));
    FView.Scripts.clear();
    return *FPanel;
  }
  QString Shop(const char* key) const { return FItem->ReadString(QStringLiteral("shopinfo.") + key); }
  QString LastCartCall() const {
    for (qsizetype i = FView.Scripts.size() - 1; i >= 0; --i)
      if (FView.Scripts[i].startsWith(QLatin1String("dosc("))) return FView.Scripts[i];
    return {};
  }
  // Types each character as a key press and release, as the keyboard does.
  static void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
  // The user's choice of entry i of a list (its activation, as a click on the entry).
  static void Pick(QComboBox* box, int i) {
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
  }
  static void Focus(QWidget* w, bool in) {
    QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
  }

  zvtest::RecordingView FView;
  TXMLTag* FItem = nullptr;
  int FReloads = 0;
};

TEST_F(ShopItemPage, ShowsForTheFirstParagraphOfAPricedItemOnly) {
  OpenShop();
  TZvFrameBrick& p = Edit();
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "cpParaPrice")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlPriceAlign")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(p, "cbxBrickLayout")->isEnabled());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxBrickLayout")->currentIndex(), 3);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtPrice")->text(), QStringLiteral("12.50"));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtReference")->text(), QStringLiteral("REF-01"));
  // No taxes on this site: the list hides and the price label says "Price".
  EXPECT_TRUE(zvtest::Ctl<TZvTaxesCombo>(p, "cbxTaxes")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblPrice")->text(), QStringLiteral("Price"));
  // A product without a maximum offers no limit.
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxQteMax")->currentIndex(), 0);
  EXPECT_FALSE(FSite->GetModified());
  p.MapToBrickVal(Para(QStringLiteral("b2")));
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "cpParaPrice")->isHidden());
}

// Run by CTest under LC_ALL=de_DE.UTF-8 and en_US.UTF-8 too.
using ProductOptionsKeys = ShopItemPage;

TEST_F(ProductOptionsKeys, PriceKeysFollowTheLocaleAndStoreAPoint) {
  OpenShop(true, QString());
  TZvFrameBrick& p = Edit();
  const QChar decimal = QLocale().decimalPoint().at(0);
  // The CTest entry under a German locale types a decimal comma.
  if (qgetenv("LC_ALL").startsWith("de_DE")) {
    EXPECT_EQ(decimal, QChar(u','));
  }
  auto* price = zvtest::Ctl<QLineEdit>(p, "edtPrice");
  price->clear();
  // The price keeps the user's decimal mark, once; the stored price has a point.
  Type(price, QStringLiteral("1") + decimal + QStringLiteral("5"));
  EXPECT_EQ(price->text(), QStringLiteral("1") + decimal + QStringLiteral("5"));
  EXPECT_EQ(Shop("price"), QStringLiteral("1.5"));
  Type(price, decimal + QStringLiteral("2x"));
  EXPECT_EQ(price->text(), QStringLiteral("1") + decimal + QStringLiteral("52"));
  EXPECT_EQ(Shop("price"), QStringLiteral("1.52"));
  // The other mark separates thousands where it can, and is a decimal mark where it cannot.
  price->clear();
  Type(price, QStringLiteral("1,5"));
  EXPECT_EQ(price->text(), QStringLiteral("1,5"));
  EXPECT_EQ(Shop("price"), QStringLiteral("1.5"));
  price->clear();
  Type(price, QStringLiteral("2.000"));
  EXPECT_EQ(Shop("price"), decimal == u',' ? QStringLiteral("2000") : QStringLiteral("2.000"));
  price->clear();
  Type(price, QStringLiteral("1,5"));
  // "-" only first; the weight takes the same keys, the quantity digits only.
  price->setCursorPosition(1);
  Type(price, QStringLiteral("-"));
  EXPECT_FALSE(price->text().contains(u'-'));
  Type(zvtest::Ctl<QLineEdit>(p, "edtQuantity"), QStringLiteral("-") + decimal + QStringLiteral("7"));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtQuantity")->text(), QStringLiteral("07"));
  zvtest::Ctl<QPlainTextEdit>(p, "mmoShippingWeight")->setEnabled(true); // the site has no shipments
  Type(zvtest::Ctl<QPlainTextEdit>(p, "mmoShippingWeight"), QStringLiteral("0") + decimal + QStringLiteral("25"));
  EXPECT_EQ(Shop("shippingweight"), QStringLiteral("0.25"));
}

// A price typed or pasted into the panel, in an English, a German and a French user's
// notation, reaches the shop as the panel reads it: the amount it stores and taxes is the one
// the shop's data script and the server's price list carry, and the field shows it in the
// user's notation once left; what the shop cannot charge is refused at the field with a
// message, nothing stored.
TEST_F(ShopItemPage, PricesTypedOrPastedReachTheShopAsThePanelReadsThem) {
  const QLocale saved;
  const QLocale english(QLocale::English, QLocale::UnitedStates), german(QLocale::German, QLocale::Germany),
      french(QLocale::French, QLocale::France);
  const struct {
    const char* text;
    bool pasted;
    const QLocale& locale;
    const char* stored; // null: refused
    const char* shown;
  } cases[] = {
      {"12", false, english, "12", "12"},
      {"12.", false, english, "12", "12"},
      {"12,5", false, english, "12.5", "12.5"},
      {"12", true, english, "12", "12"},
      {"12.", true, english, "12", "12"},
      {"12,5", true, english, "12.5", "12.5"},
      {"1,000", true, english, "1000", "1000"},
      {"1,000", false, english, "1000", "1000"},
      {"1.000", true, english, "1.000", "1.000"},
      {"1.000,50", true, english, "1000.50", "1000.50"},
      {"+5", true, english, "5", "5"},
      {"1e3", true, english, "1000", "1000"},
      {"abc", true, english, nullptr, "12.50"},
      {"-3", true, english, nullptr, "12.50"},
      {"12 EUR", true, english, nullptr, "12.50"},
      {"12345678901234567890", false, english, nullptr, "12.50"},
      {"12345678901234567890", true, german, nullptr, "12,50"},
      {"1.000", false, german, "1000", "1000"},
      {"1.000", true, german, "1000", "1000"},
      {"1.000,50", false, german, "1000.50", "1000,50"},
      {"1.000,50", true, german, "1000.50", "1000,50"},
      {"12,50", false, german, "12.50", "12,50"},
      {"12,50", true, german, "12.50", "12,50"},
      {"1,5", false, german, "1.5", "1,5"},
      {"1,5", true, german, "1.5", "1,5"},
      {"1.000", false, french, "1000", "1000"},
      {"1.000", true, french, "1000", "1000"},
      {"1.000,50", false, french, "1000.50", "1000,50"},
      {"1.000,50", true, french, "1000.50", "1000,50"},
      {"12,50", false, french, "12.50", "12,50"},
      {"12,50", true, french, "12.50", "12,50"},
      {"1,5", false, french, "1.5", "1,5"},
      {"1,5", true, french, "1.5", "1,5"},
      {"1\u202f000,50", true, french, "1000.50", "1000,50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                     .arg(c.locale.name(), QLatin1String(c.pasted ? "pasted" : "typed"), QString::fromUtf8(c.text))
                     .toStdString());
    QLocale::setDefault(c.locale);
    OpenShop(true);
    AddTaxes(false);
    HeadlessAppServices().Reset();
    TZvFrameBrick& p = Edit();
    QLineEdit* field = zvtest::Ctl<QLineEdit>(p, "edtPrice");
    EXPECT_EQ(field->text(), c.locale == english ? QStringLiteral("12.50") : QStringLiteral("12,50"));
    Focus(field, true);
    if (c.pasted) {
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
      field->selectAll();
      field->paste();
    } else {
      field->clear();
      Type(field, QString::fromUtf8(c.text));
    }
    Q_EMIT field->editingFinished();
    // Refused: the price stored before stays as it was ("012.50"), the field shows it again.
    const QString expected = c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("12.50");
    EXPECT_EQ(Shop("price"), c.stored ? expected : QStringLiteral("012.50"));
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(HeadlessAppServices().Messages().filter(QStringLiteral("price")).size(), c.stored ? 0 : 1)
        << HeadlessAppServices().Messages().join(u'\n').toStdString();
    // The tax the panel shows is that of the stored price, as a fresh load shows it.
    const QString taxes = zvtest::Ctl<QLabel>(p, "lblTaxes")->text();
    EXPECT_FALSE(taxes.contains(u'-')) << taxes.toStdString();
    p.MapToBrickVal(Para(QStringLiteral("b2")));
    p.MapToBrickVal(Para(QStringLiteral("b1")));
    EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblTaxes")->text(), taxes);

    // The shop's data script and the server's price list.
    FSite->SetMode(QStringLiteral("publish"));
    const TZvCatalogLists lists = WalkCatalog(*FSite);
    const double value = QLocale::c().toDouble(expected);
    ASSERT_EQ(lists.Records.size(), 1);
    EXPECT_DOUBLE_EQ(lists.Records.first().Price, value);
    EXPECT_TRUE(lists.Products.contains(QStringLiteral(",\"%1\",").arg(expected))) << lists.Products.toStdString();
    EXPECT_TRUE(PriceListPhp(*FSite, lists.Records, QString())
                    .contains(QStringLiteral("'price' => %1,").arg(QString::number(value, 'g', 15))));
  }
  QGuiApplication::clipboard()->clear();
  QLocale::setDefault(saved);
}

// Emptying the price field stores nothing: the product keeps its price until a readable one
// is typed, and a refused text typed next (after a readable start stored while typing) leaves
// the price it had. A price beyond what the shop can charge is refused; a stored one (from an
// older version) shows no tax amount rather than a wrapped one.
TEST_F(ShopItemPage, AnEmptiedPriceKeepsTheLastPrice) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  OpenShop(true);
  AddTaxes(false);
  HeadlessAppServices().Reset();
  TZvFrameBrick& p = Edit();
  QLineEdit* field = zvtest::Ctl<QLineEdit>(p, "edtPrice");
  auto* taxes = zvtest::Ctl<QLabel>(p, "lblTaxes");
  const QString taxesBefore = taxes->text();
  Focus(field, true);
  field->clear();
  EXPECT_EQ(Shop("price"), QStringLiteral("012.50"));
  EXPECT_EQ(taxes->text(), taxesBefore);
  Type(field, QStringLiteral("12"));
  EXPECT_EQ(Shop("price"), QStringLiteral("12"));
  QGuiApplication::clipboard()->setText(QStringLiteral("12 EUR"));
  field->selectAll();
  field->paste();
  EXPECT_EQ(Shop("price"), QStringLiteral("12"));
  EXPECT_EQ(field->toolTip(), QStringLiteral("12 EUR is not a valid price"));
  Q_EMIT field->editingFinished();
  EXPECT_EQ(Shop("price"), QStringLiteral("012.50"));
  EXPECT_EQ(field->text(), QStringLiteral("12,50"));
  EXPECT_EQ(taxes->text(), taxesBefore);
  EXPECT_EQ(HeadlessAppServices().Messages().filter(QStringLiteral("12 EUR is not a valid price")).size(), 1);
  // Left empty: the price comes back, without a message.
  Focus(field, true);
  field->clear();
  Q_EMIT field->editingFinished();
  EXPECT_EQ(field->text(), QStringLiteral("12,50"));
  EXPECT_EQ(Shop("price"), QStringLiteral("012.50"));
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
  // 20 digits typed: refused at the field once beyond the highest price.
  field->clear();
  Type(field, QStringLiteral("12345678901234567890"));
  EXPECT_EQ(field->text(), QStringLiteral("12345678901234567890"));
  EXPECT_FALSE(field->toolTip().isEmpty());
  Q_EMIT field->editingFinished();
  EXPECT_EQ(Shop("price"), QStringLiteral("012.50"));
  EXPECT_EQ(taxes->text(), taxesBefore);
  EXPECT_EQ(HeadlessAppServices().Messages().value(1),
            QStringLiteral("12345678901234567890 is above the highest price the shop can charge (999999999,99)"));
  QGuiApplication::clipboard()->clear();

  // A 20-digit price stored by an older version: no wrapped tax amount.
  OpenShop(true, QStringLiteral("<price>12345678901234567890</price><reference>REF-01</reference>"));
  AddTaxes(false);
  TZvFrameBrick& again = Edit();
  EXPECT_EQ(zvtest::Ctl<QLabel>(again, "lblTaxes")->text(), QStringLiteral("Taxes (\u2014)"));
  QLocale::setDefault(saved);
}

TEST_F(ShopItemPage, ReferenceKeepsItsCharactersAndAtLeastThree) {
  OpenShop();
  TZvFrameBrick& p = Edit();
  auto* reference = zvtest::Ctl<QLineEdit>(p, "edtReference");
  Focus(reference, true);
  reference->clear();
  reference->insert(QStringLiteral("a b/é-c_1")); // pasted
  EXPECT_EQ(reference->text(), QStringLiteral("ab-c_1"));
  EXPECT_EQ(Shop("reference"), QStringLiteral("ab-c_1"));
  Type(reference, QStringLiteral("é\"z"));
  EXPECT_EQ(reference->text(), QStringLiteral("ab-c_1z"));
  Focus(reference, false);
  EXPECT_EQ(Shop("reference"), QStringLiteral("ab-c_1z"));

  // Two characters: red while typing, the former reference back on leaving.
  Focus(reference, true);
  reference->setText(QStringLiteral("ab"));
  EXPECT_EQ(reference->palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_EQ(LastCartCall(), QStringLiteral(R"(dosc("cd","%1","12.50","","","0");)").arg(FTopic->ShopItem_GetPUID(FItem)));
  Focus(reference, false);
  EXPECT_EQ(reference->text(), QStringLiteral("ab-c_1z"));
  EXPECT_EQ(Shop("reference"), QStringLiteral("ab-c_1z"));
  EXPECT_NE(reference->palette().color(QPalette::Base), QColor(Qt::red));
}

TEST_F(ShopItemPage, QuantityArrowsStopAtZero) {
  OpenShop(true, QStringLiteral("<price>3</price><quantity>0</quantity>"));
  TZvFrameBrick& p = Edit();
  zvtest::Ctl<QToolButton>(p, "updQuantityDown")->click();
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtQuantity")->text(), QStringLiteral("0"));
  zvtest::Ctl<QToolButton>(p, "updQuantityUp")->click();
  zvtest::Ctl<QToolButton>(p, "updQuantityUp")->click();
  EXPECT_EQ(Shop("quantity"), QStringLiteral("2"));
  zvtest::Ctl<QLineEdit>(p, "edtQuantity")->setText(QStringLiteral("x"));
  zvtest::Ctl<QToolButton>(p, "updQuantityUp")->click();
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtQuantity")->text(), QStringLiteral("1"));
}

TEST_F(ShopItemPage, TaxesStoreTheirDeviationsAndShowTheirAmount) {
  struct Case {
    bool included;
    const char* price;
    const char* amount; // in the label, with the site's currency
  } cases[] = {{true, "120", "20"}, {false, "100", "20"}};
  for (const Case& c : cases) {
    OpenShop(true, QStringLiteral("<price>%1</price>").arg(QLatin1String(c.price)));
    AddTaxes(c.included);
    TZvFrameBrick& p = Edit();
    auto* taxes = zvtest::Ctl<TZvTaxesCombo>(p, "cbxTaxes");
    auto* taxesLabel = zvtest::Ctl<QLabel>(p, "lblTaxes");
    ASSERT_FALSE(taxes->isHidden());
    EXPECT_EQ(taxes->count(), 2);
    EXPECT_TRUE(taxes->Checked(0));
    EXPECT_FALSE(taxes->Checked(1));
    EXPECT_EQ(zvtest::Ctl<QLabel>(p, "lblPrice")->text(),
              c.included ? QStringLiteral("Price (tax incl.)") : QStringLiteral("Price (tax excl.)"));
    EXPECT_DOUBLE_EQ(p.ProductPage().ShownTaxes().Rate, 20);
    EXPECT_TRUE(taxesLabel->text().contains(QLatin1String(c.amount))) << taxesLabel->text().toStdString();
    // The fixed tax, not automatic, checked: "ECO=1" and 2 more.
    Q_EMIT taxes->activated(1);
    EXPECT_EQ(Shop("taxes"), QStringLiteral("ECO=1"));
    EXPECT_DOUBLE_EQ(p.ProductPage().ShownTaxes().Fixed, 2);
    EXPECT_TRUE(taxesLabel->text().contains(QStringLiteral("22"))) << taxesLabel->text().toStdString();
    // The automatic tax unchecked: "VAT=0", no trailing comma.
    Q_EMIT taxes->activated(0);
    EXPECT_EQ(Shop("taxes"), QStringLiteral("VAT=0,ECO=1"));
    Q_EMIT taxes->activated(1);
    EXPECT_EQ(Shop("taxes"), QStringLiteral("VAT=0"));
    EXPECT_TRUE(FSite->GetModified());
  }
}

TEST_F(ShopItemPage, ADownloadFileIsCopiedUnderTheProductsName) {
  OpenShop();
  const QString file = PathOf(QStringLiteral("Price list.PDF"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
  }
  TZvFrameBrick& p = Edit();
  QString answer = file;
  int asked = 0;
  p.ProductPage().SetOpenFileChooser([&](const QString&, const QString&, const QString&) {
    ++asked;
    return answer;
  });
  Pick(zvtest::Ctl<QComboBox>(p, "cbxPType"), 2);
  EXPECT_EQ(asked, 1);
  const QString id = FTopic->ShopItem_GetPUID(FItem);
  const QString dst = QStringLiteral("price-list.") + id.toLower() + QStringLiteral(".pdf");
  EXPECT_EQ(Shop("ptype"), QStringLiteral("file"));
  EXPECT_EQ(Shop("dlfile.dst"), dst);
  EXPECT_EQ(Shop("dlfile.filename"), QStringLiteral("price-list.PDF"));
  EXPECT_TRUE(QFile::exists(FSite->DirData() + QStringLiteral("_downloads/") + dst));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtDownloadFilename")->text(), QStringLiteral("price-list.PDF"));
  EXPECT_FALSE(zvtest::Ctl<QWidget>(p, "pnlFileProduct")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(p, "edtQuantity")->isEnabled());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxQteMax")->currentText(), QStringLiteral("1"));
  // A download file sends "-1" and nothing after.
  zvtest::Ctl<QLineEdit>(p, "edtPrice")->setText(QStringLiteral("9"));
  EXPECT_EQ(LastCartCall(), QStringLiteral(R"(dosc("cd","%1","9","","REF-01","-1");)").arg(id));
}

TEST_F(ShopItemPage, AFileWithoutExtensionBringsThePreviousTypeBack) {
  OpenShop(true, QStringLiteral("<price>1</price><ptype>service</ptype>"));
  const QString file = PathOf(QStringLiteral("README"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  TZvFrameBrick& p = Edit();
  EXPECT_FALSE(zvtest::Ctl<QLineEdit>(p, "edtQuantity")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QComboBox>(p, "cbxItemStockStatus")->isEnabled());
  p.ProductPage().SetOpenFileChooser([&](const QString&, const QString&, const QString&) { return file; });
  Pick(zvtest::Ctl<QComboBox>(p, "cbxPType"), 2);
  EXPECT_EQ(Shop("ptype"), QStringLiteral("service"));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(p, "cbxPType")->currentIndex(), 1);
  EXPECT_TRUE(zvtest::Ctl<QWidget>(p, "pnlFileProduct")->isHidden());
  EXPECT_EQ(FItem->FindTag(QStringLiteral("shopinfo.dlfile")), nullptr);
  // Cancelling from "product" falls back to "product".
  Pick(zvtest::Ctl<QComboBox>(p, "cbxPType"), 0);
  p.ProductPage().SetOpenFileChooser([](const QString&, const QString&, const QString&) { return QString(); });
  Pick(zvtest::Ctl<QComboBox>(p, "cbxPType"), 2);
  EXPECT_EQ(Shop("ptype"), QStringLiteral("product"));
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(p, "edtQuantity")->isEnabled());
}

TEST_F(ShopItemPage, TheCartCallFollowsPriceStockAndReference) {
  OpenShop(true, QStringLiteral("<price>19.9</price><reference>REF-01</reference><quantity>5</quantity>"
                                "<stockstatus>outofstock</stockstatus>"));
  TZvFrameBrick& p = Edit();
  const QString id = FTopic->ShopItem_GetPUID(FItem);
  zvtest::Ctl<QLineEdit>(p, "edtPrice")->setText(QStringLiteral("019.90"));
  EXPECT_EQ(Shop("price"), QStringLiteral("19.90"));
  EXPECT_EQ(LastCartCall(), QStringLiteral(R"(dosc("cd","%1","19.90","","REF-01","5",6);)").arg(id));
  Pick(zvtest::Ctl<QComboBox>(p, "cbxItemStockStatus"), 0);
  EXPECT_EQ(Shop("stockstatus"), QStringLiteral("7days"));
  EXPECT_TRUE(LastCartCall().endsWith(QStringLiteral("\"5\",2);")));
  // A reference with a quote stays a literal.
  zvtest::Ctl<QLineEdit>(p, "edtReference")->setText(QStringLiteral("RE\"F"));
  EXPECT_EQ(Shop("reference"), QStringLiteral("REF"));
  // A text that is no price is not stored: the field shows it refused.
  zvtest::Ctl<QLineEdit>(p, "edtPrice")->setText(QStringLiteral("abc"));
  EXPECT_EQ(Shop("price"), QStringLiteral("19.90"));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtPrice")->palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(p, "edtPrice")->toolTip(), QStringLiteral("abc is not a valid price"));
  // No cart: the reference goes into the page's reference element instead.
  OpenShop(false);
  TZvFrameBrick& q = Edit();
  zvtest::Ctl<QLineEdit>(q, "edtReference")->setText(QStringLiteral("NEW-2"));
  EXPECT_TRUE(LastCartCall().isEmpty());
  ASSERT_FALSE(FView.Scripts.isEmpty());
  EXPECT_TRUE(FView.Scripts.last().contains(QStringLiteral("#pref") + FTopic->ShopItem_GetPUID(FItem))) << FView.Scripts.last().toStdString();
}

TEST_F(ShopItemPage, ProductShipmentsAreOfferedAndStoredByUid) {
  OpenShop(true, QStringLiteral("<price>3</price><pshipcst>S2</pshipcst>"));
  TXMLTag* shipments = FSite->XMLData()->FindTag(QStringLiteral("site.shopcart.shipments"), true);
  ASSERT_TRUE(shipments->ParseXML(QStringLiteral(
      "<shipments><shipment><uid>S1</uid><name>Post</name></shipment>"
      "<shipment><uid>S2</uid><name>Courier</name><mode>prod</mode></shipment>"
      "<shipment><name>Pallet</name><mode>prod</mode></shipment></shipments>")));
  TZvFrameBrick& p = Edit();
  auto* shipping = zvtest::Ctl<QComboBox>(p, "cbxShipCst");
  ASSERT_EQ(shipping->count(), 3); // "<none>" and the two priced per product
  EXPECT_EQ(shipping->itemText(1), QStringLiteral("Courier"));
  EXPECT_EQ(shipping->itemData(2).toString(), QStringLiteral("#ERR_UID#=Pallet"));
  EXPECT_EQ(shipping->currentIndex(), 1);
  Pick(shipping, 0);
  EXPECT_EQ(FItem->FindTag(QStringLiteral("shopinfo.pshipcst")), nullptr);
  Pick(shipping, 1);
  EXPECT_EQ(Shop("pshipcst"), QStringLiteral("S2"));
}

// Sub-products: accepting the dialog keeps the item's own stock, which combinations without a
// quantity of their own fall back to.
TEST_F(ShopItemPage, SubProductsKeepTheItemsOwnStock) {
  OpenShop(true, QStringLiteral(R"(<price>10</price><quantity>7</quantity><subitems_defs><subitem_def id="aa" name="Color">)"
                                R"(<values><value id="00" name="Blue"/></values></subitem_def></subitems_defs>)"));
  TZvFrameBrick& p = Edit();
  EditorDialogs().Shop = [](QWidget*, TZvTopic*, const QString&) { return true; };
  zvtest::Ctl<QToolButton>(p, "btnAddSubProducts")->click();
  EXPECT_EQ(Shop("quantity"), QStringLiteral("7"));
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(ShopItemPage, ShopDialogsGoThroughTheSeamAndChangeNothingWhenAbsent) {
  OpenShop();
  TZvFrameBrick& p = Edit();
  zvtest::Ctl<QToolButton>(p, "btnAddSubProducts")->click();
  zvtest::Ctl<QToolButton>(p, "dvlBIZDuplicateProductInfo")->click();
  EXPECT_FALSE(FSite->GetModified());
  QStringList requests;
  EditorDialogs().Shop = [&](QWidget*, TZvTopic*, const QString& request) {
    requests << request;
    return true;
  };
  zvtest::Ctl<QToolButton>(p, "btnAddSubProducts")->click();
  zvtest::Ctl<QToolButton>(p, "dvlBIZDuplicateProductInfo")->click();
  const QString id = FTopic->ShopItem_GetPUID(FItem);
  EXPECT_EQ(requests, (QStringList{QStringLiteral("subproducts:") + id, QStringLiteral("copyproductinfo:") + id}));
  EXPECT_TRUE(FSite->GetModified());
  QStringList frames;
  zvtest::PanelHost(p).Frame = [&](int id, int tag) {
    frames << QStringLiteral("%1,%2").arg(id).arg(tag);
  };
  for (const char* name : {"mnuBizTaxes", "mnuBizRelProducts"})
    zvtest::Ctl<QMenu>(p, "popBIZsettings")->findChild<QAction*>(QString::fromLatin1(name))->trigger();
  EXPECT_EQ(frames, (QStringList{QStringLiteral("30,10"), QStringLiteral("30,13")}));
  // The toolbar's shop settings button pops the same menu up.
  zvtest::Ctl<QToolButton>(p, "sbtBizSettings")->click();
  EXPECT_TRUE(zvtest::Ctl<QMenu>(p, "popBIZsettings")->isVisible());
  zvtest::Ctl<QMenu>(p, "popBIZsettings")->hide();
}

// The shop's settings are the site's, not the catalogue's: a dialog of the shop menu that is
// confirmed has the preview reloaded and leaves the site as it was marked.
TEST_F(ShopItemPage, ShopMenuDialogsReloadThePreviewOnly) {
  OpenShop();
  TZvFrameBrick& p = Edit();
  QStringList requests;
  bool accept = false;
  EditorDialogs().Shop = [&](QWidget*, TZvTopic*, const QString& request) {
    requests << request;
    return accept;
  };
  for (const bool accepted : {false, true}) {
    accept = accepted;
    FReloads = 0;
    for (const char* name : {"mnuBizCountries", "mnuBizUpdateStock"})
      zvtest::Ctl<QMenu>(p, "popBIZsettings")->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    EXPECT_EQ(FReloads, accepted ? 2 : 0);
    EXPECT_FALSE(FSite->GetModified());
  }
  EXPECT_EQ(requests, (QStringList{"countries", "updatestock", "countries", "updatestock"}));
}

} // namespace

} // namespace test_ShopItemPage
