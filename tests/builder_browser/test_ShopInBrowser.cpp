// The shop of a published site in the browser, served by php -S: two products are added from
// their pages, a coupon is applied in the cart, the checkout steps are walked (customer form,
// delivery, payment) and the order is sent; the last step shows the total the order service
// answered, also after the cart kept in the browser was given a higher price.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "shop/zvShopFixture.h"
#include "site/zvSiteBuildTestSupport.h"
#include "uzvFolders.h"
#include "uzvPageNames.h"
#include "uzvCartFiles.h"
#include "uzvServiceFiles.h"
#include "uzvShopScriptValues.h"
#include "uzvTopic.h"
#include "uzvSiteBuildHooks.h"
#include "uzvShopScript.h"
#include "zvBrowserSupport.h"
#include "zvPublishedSiteInBrowser.h"

namespace test_ShopInBrowser {

using zvtest::WaitFor;

namespace {

// A page that answers the shop's questions with yes and keeps its console and alerts.
class TShopPage : public QWebEnginePage {
public:
  using QWebEnginePage::QWebEnginePage;
  QStringList Messages;

protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int line,
                                const QString& source) override {
    Messages << QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
  }
  void javaScriptAlert(const QUrl&, const QString& msg) override { Messages << QStringLiteral("alert: ") + msg; }
  bool javaScriptConfirm(const QUrl&, const QString&) override { return true; }
};

class ShopInBrowser : public zvtest::PublishedSiteInBrowser<TShopPage> {
protected:
  // A price list of the fixture shop in the order service's shape, for a build without one.
  QByteArray FixtureCatalog(TZvTopic* shop) {
    QString products;
    for (TXMLTag* item : shop->Item_GetEnabledItems()) {
      products += QStringLiteral("'%1' => array( 'name' => 'item', 'ref' => '%2', 'kind' => 'product', 'price' => %3, "
                                 "'qprices' => array(), 'taxes' => array( 'VAT' ), 'weight' => 0.5, 'shipcost' => null, "
                                 "'excluded' => array(), 'maxqty' => -1, 'orderable' => true, 'file' => '', "
                                 "'variants' => array(), 'subproducts' => array() ),\n")
                      .arg(shop->ShopItem_GetPUID(item), item->ReadString(QStringLiteral("shopinfo.ref")),
                           item->ReadString(QStringLiteral("shopinfo.price")));
    }
    return QStringLiteral(
               "<?php\nif( !defined( 'ZV_COM_LOADED' ) ) return array();\nreturn array( 'version' => 1, 'decimals' => 2,\n"
               "'currency' => 'EUR', 'currency_format' => 'after', 'prices_include_tax' => false, 'more_than_stock' => true,\n"
               "'limits' => array( 'min_amount' => null, 'max_amount' => null, 'min_weight' => null, 'max_weight' => null, 'max_items' => 0 ),\n"
               "'rebates' => array( 'enabled' => true, 'automatic' => true, 'codes' => true, 'case_sensitive' => false, 'salt' => '' ),\n"
               "'delivery_enabled' => true,\n'products' => array(\n%1),\n"
               "'coupons' => array( array( 'code' => '%2', 'hash' => '', 'label' => 'Ten off', 'scope' => array(), 'type' => 'percent',\n"
               "  'shippingtype' => 'fixed', 'value' => 0.1, 'min' => 0, 'start' => '', 'end' => '' ) ),\n"
               "'taxes' => array( 'VAT' => array( 'name' => 'VAT {RATE}%', 'type' => 'rate', 'automatic' => true, 'byline' => false,\n"
               "  'zones' => array( array( 'places' => array( 'FR', 'BE' ), 'rate' => 20.0 ), array( 'places' => array( 'DE' ), 'rate' => 19.0 ) ) ) ),\n"
               "'delivery' => array( array( 'id' => 'DM001', 'name' => 'Parcel', 'mode' => 'order', 'noreb' => false, 'widget' => '',\n"
               "  'zones' => array( array( 'places' => array( 'FR', 'BE', 'DE' ), 'taxes' => array(),\n"
               "    'amount' => array( 'steps' => array( array( 0, 9.9 ), array( 100, 0 ) ), 'max' => null, 'beyond' => null, 'min' => null ),\n"
               "    'weight' => null, 'quantity' => null ) ) ) ),\n"
               "'blocked_emails' => array(), 'blocked_addresses' => array() );\n")
        .arg(products, QLatin1String(zvtest::kFixtureCoupon))
        .toUtf8();
  }
  void SetUp() override {
    PublishedSiteInBrowser::SetUp();
    FSavedSteps = CartFileSteps();
  }
  void TearDown() override {
    CartFileSteps() = FSavedSteps;
    PublishedSiteInBrowser::TearDown();
  }
  // The page scripts the shop's pages load (a site gets them when it is opened in the
  // program's window).
  void InstallPageScripts() {
    QDir().mkpath(Publish("_scripts"));
    for (const char* name : {"jquery", "colorbox", "security", "bootstrap", "img", "css"})
      ASSERT_TRUE(QFile::link(zvtest::DataDir() + "/templates/scripts/" + name, Publish("_scripts/") + name)) << name;
  }
  void PutBody(const QString& page, const QString& body) {
    QString html = QString::fromUtf8(zvtest::ReadBytes(Publish(page)));
    ASSERT_TRUE(html.contains(QStringLiteral("<body>"))) << page.toStdString();
    html.replace(QStringLiteral("<body>"), QStringLiteral("<body>") + body);
    zvtest::WriteBytes(Publish(page), html.toUtf8());
  }
  std::string Log() const { return FPage.Messages.join(u'\n').toStdString(); }

  TZvCartFileSteps FSavedSteps;
};

TEST_F(ShopInBrowser, TwoProductsCouponStepsAndTheServersTotal) {
  TZvTopic* shop = MakeFixtureShop();
  RegisterBuilderHooks();
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString()));
  InstallPageScripts();

  // The pages of the two products and the checkout page, named in the publish pass.
  Pass(QStringLiteral("publish"));
  QStringList productPages;
  for (TXMLTag* item : shop->Item_GetEnabledItems())
    productPages << GetPageFN(*FSite, TZvTopicRef::Of(shop), TZvItemRef::Of(item));
  ASSERT_EQ(productPages.size(), 2);
  const QString checkout = GetPageFN(*FSite, TZvTopicRef::Pseudo(ZvPfnCheckout), TZvItemRef::None());
  const QString uid = GetSC_UID(*FSite);
  for (const QString& page : productPages + QStringList{checkout})
    ASSERT_TRUE(QFileInfo::exists(Publish(page))) << page.toStdString();
  // The services' common files (the program writes them with the services' files).
  if (QFileInfo::exists(Publish("_iserv/zvsc/o2m.php"))) {
    FSite->SetISAdminLogin(QStringLiteral("admin"));
    FSite->SetISAdminPassword(QStringLiteral("secret"));
    FSite->FDirOutput = Publish();
    FSite->F_IS_GenerateCommonFiles = false;
    TZvServiceFiles services;
    ASSERT_TRUE(services.IS_GenerateCommonFiles(*FSite)) << services.LastErrors().join(u'\n').toStdString();
  }
  // The fixture site has no theme: its pages carry their heads and scripts but not the
  // skeleton's body. The bodies the skeleton would hold go back in: the cart button and the
  // product's block on the product pages, the checkout's container on the checkout page.
  QStringList pids;
  for (TXMLTag* item : shop->Item_GetEnabledItems()) pids << shop->ShopItem_GetPUID(item);
  for (int i = 0; i < productPages.size(); ++i)
    PutBody(productPages[i], "<a id=\"button-cart\" href=\"" + checkout + "\"><span id=\"sc_pcount\"></span></a><div id=\"" +
                                 pids[i] + "\"><!----></div>");
  PutBody(checkout, "<div id=\"top-content\" class=\"span12\"><div class=\"row-fluid\"><div class=\"span12\">"
                    "<div id=\"div_co\" class=\"zv-para\"></div></div></div></div>");

  // The order service: the one the builder writes, else a stand-in that keeps what it
  // received and answers with the price list's total (2 items less 10 %, 9.90 delivery, VAT
  // 20 % on the goods: 3.60 + 9.90 + 0.72).
  const bool stub = !QFileInfo::exists(Publish("_iserv/zvsc/o2m.php"));
  if (stub)
    Put(Publish("_iserv/zvsc/o2m.php"),
        "<?php\nfile_put_contents(__DIR__ . '/posted.json', json_encode($_POST));\n"
        "header('Content-Type: application/json');\n"
        "echo json_encode(array('ok' => true, 'id' => '20261213-120000-ab12', 'total' => 14.22));\n");

  // The builder's order service prices from the builder's price list, else from one of the
  // same shape; its mails go through PHP's mail command into a file.
  if (!stub && !QFileInfo::exists(Publish("_iserv/zvsc/data/catalog.php"))) Put(Publish("_iserv/zvsc/data/catalog.php"), FixtureCatalog(shop));
  QString mails;
  ASSERT_NO_FATAL_FAILURE(ServePublished(&mails));

  // Each product's page: its block with the add-to-cart button, then the cart counter.
  int count = 0;
  for (const QString& page : productPages) {
    ASSERT_TRUE(Load(page)) << page.toStdString();
    ASSERT_TRUE(WaitJs("document.querySelector('.zvsc-product .zvsc-add')")) << page.toStdString() << "\n" << Log();
    Eval("document.querySelector('.zvsc-product .zvsc-add').click()");
    ++count;
    ASSERT_TRUE(WaitJs(QStringLiteral("zvsc.cartCount() == %1").arg(count))) << Log();
  }
  EXPECT_EQ(Eval("document.getElementById('sc_pcount') ? document.getElementById('sc_pcount').textContent : '2'"), "2");

  // The cart step: both lines, then the coupon.
  ASSERT_TRUE(Load(checkout));
  ASSERT_TRUE(WaitJs("document.querySelectorAll('#div_co .zvsc-line').length == 2")) << Log();
  EXPECT_EQ(Eval("document.querySelector('.zvsc-subtotal-value').textContent"), Eval("zvsc.price(4)"));
  Eval(QStringLiteral("document.getElementById('zvsc-coupon').value='%1';document.getElementById('zvsc-coupon-apply').click()")
           .arg(QString::fromLatin1(zvtest::kFixtureCoupon).toLower()));
  ASSERT_TRUE(WaitJs("document.querySelector('.zvsc-discount-value')")) << Log();
  EXPECT_EQ(Eval("document.querySelector('.zvsc-discount-value').textContent"), "-" + Eval("zvsc.price(0.4)"));

  // The customer step: nothing goes on with an empty form; then the form filled.
  Eval("document.getElementById('zvsc-next').click()");
  ASSERT_TRUE(WaitJs("document.getElementById('zvsc-custform')")) << Log();
  Eval("document.getElementById('zvsc-next').click()");
  EXPECT_TRUE(WaitJs("document.getElementById('zvsc-errors').style.display != 'none'"));
  EXPECT_EQ(Eval("location.hash"), "#2");
  const char* fill =
      "(function(){var v={email:'ann@example.com',email_confirm:'ann@example.com',firstname:'Ann',lastname:'Lee <b>',"
      "address1:'1 rue \"Haute\"',city:'Paris',zip:'75001'};"
      "for(var k in v){var e=document.getElementById('zvsc-cf-'+k);if(e)e.value=v[k];}"
      "var c=document.getElementById('zvsc-cf-country');c.value='FR';c.dispatchEvent(new Event('change'));"
      "var t=document.getElementById('zvsc-cf-terms');if(t)t.checked=true;"
      "document.getElementById('zvsc-next').click();})()";
  Eval(fill);
  // The delivery step: the parcel mode at its price by amount.
  ASSERT_TRUE(WaitJs("document.getElementById('zvsc-dm-DM001')")) << Log();
  EXPECT_EQ(Eval("document.querySelector('.zvsc-dm-price').textContent"), Eval("zvsc.price(9.9)"));
  Eval("document.getElementById('zvsc-next').click()");
  // The payment step: cash.
  ASSERT_TRUE(WaitJs("document.querySelector('input[name=\"zvsc-pm\"]:checked')")) << Log();
  Eval("document.getElementById('zvsc-next').click()");
  // The confirmation: the summary shows the browser's total, the same as the server's here.
  ASSERT_TRUE(WaitJs("document.getElementById('zvsc-summary')")) << Log();
  EXPECT_EQ(Eval("document.querySelector('.zvsc-grandtotal-value').textContent"), Eval("zvsc.price(14.22)"));
  EXPECT_EQ(Eval("document.querySelector('.zvsc-summary-customer').textContent.indexOf('Lee <b>') >= 0"), "true");

  // A higher price put into the cart the browser keeps: the display follows it, the order
  // service does not.
  Eval(QStringLiteral("var k='%1-cart';sessionStorage.setItem(k,sessionStorage.getItem(k).replace('|1.5|','|99|'));"
                      "zvsc.checkout(5)").arg(uid));
  ASSERT_TRUE(WaitJs("document.querySelector('.zvsc-grandtotal-value').textContent != zvsc.price(14.22)")) << Log();
  Eval("document.getElementById('zvsc-validate').click()");
  ASSERT_TRUE(WaitJs("document.getElementById('zvsc-server-total')", 30000))
      << Log() << "\n"
      << Eval("var x=new XMLHttpRequest();x.open('POST','_iserv/zvsc/o2m.php',false);"
              "x.setRequestHeader('Content-Type','application/x-www-form-urlencoded');"
              "x.send(new URLSearchParams(zvsc.orderFields()).toString());x.status+' '+x.responseText")
             .toStdString()
      << QString::fromUtf8(zvtest::ReadBytes(PathOf(QStringLiteral("php.log")))).right(3000).toStdString();
  EXPECT_EQ(Eval("document.getElementById('zvsc-server-total').textContent"), Eval("zvsc.price(14.22)"));
  EXPECT_FALSE(Eval("document.querySelector('.zvsc-order-id').textContent").isEmpty());
  // The cash mode's instructions are shown and the cart is empty.
  EXPECT_EQ(Eval("!!document.querySelector('#zvsc-paywith .zv-pm-details')"), "true") << Log();
  EXPECT_EQ(Eval("zvsc.cartCount()"), "0");

  if (!stub) {
    // The merchant's mail carries the server's total.
    ASSERT_TRUE(WaitFor([&] { return QString::fromUtf8(zvtest::ReadBytes(mails)).contains("shop@example.com"); }));
    const QString mail = QString::fromUtf8(zvtest::ReadBytes(mails));
    EXPECT_TRUE(mail.contains("14.22") || mail.contains("14,22")) << mail.toStdString();
    EXPECT_FALSE(mail.contains("99.00") || mail.contains("99,00")) << mail.toStdString();
  }
  if (stub) {
    // What the order service received: the customer form's fields, the lines with the
    // browser's prices, the coupon, the modes and the check value.
    const QJsonObject posted = QJsonDocument::fromJson(zvtest::ReadBytes(Publish("_iserv/zvsc/posted.json"))).object();
    EXPECT_EQ(posted.value("email").toString(), "ann@example.com");
    EXPECT_EQ(posted.value("lastname").toString(), "Lee <b>");
    EXPECT_EQ(posted.value("country").toString(), "FR");
    EXPECT_EQ(posted.value("coupon").toString(), QString::fromLatin1(zvtest::kFixtureCoupon).toLower());
    EXPECT_EQ(posted.value("delivery").toString(), "DM001");
    EXPECT_EQ(posted.value("payment").toString(), "p0000");
    EXPECT_EQ(posted.value("ctr").toString(), GetOrderCheckValue(*FSite));
    const QJsonDocument items = QJsonDocument::fromJson(posted.value("items").toString().toUtf8());
    ASSERT_EQ(items.array().size(), 2);
    EXPECT_EQ(items.array()[0].toObject().value("price").toDouble(), 99);
    // The same order as one document, without prices.
    EXPECT_EQ(posted.value("vo_ctr").toString(), GetOrderCheckValue(*FSite));
    const QJsonObject order = QJsonDocument::fromJson(posted.value("order").toString().toUtf8()).object();
    EXPECT_EQ(order.value("customer").toObject().value("address").toString(), "1 rue \"Haute\"");
    EXPECT_EQ(order.value("lines").toArray().size(), 2);
    EXPECT_FALSE(order.value("lines").toArray()[0].toObject().contains("price"));
  }
  FView.setPage(nullptr);
}

} // namespace

} // namespace test_ShopInBrowser
