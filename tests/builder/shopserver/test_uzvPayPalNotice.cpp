// A PayPal payment of a shop whose currency is written as a sign, end to end on php -S: the
// shop's data step writes the price list and installs the PayPal mode from the shipped
// templates, the checkout's order goes through order-to-mail, and PayPal's payment notice
// (in the currency the mode's button sends) marks the order paid; a notice in another
// currency does not.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "uzvCartFiles.h"
#include "uzvPayment.h"
#include "uzvProductData.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvShopServerTestSupport.h"

namespace test_uzvPayPalNotice {

namespace {

class PayPalNoticeTest : public zvtest::ShopServerTest {
 protected:
  void SetUp() override {
    ShopServerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zvtest::NeedPeer("python3");
    zvtest::NeedPeer("php");
    InstallShippedShopTemplates();
    // PayPal confirms the notices it sent itself (those with a transaction id).
    const QString provider = PathOf(QStringLiteral("provider/"));
    zvtest::WriteBytes(provider + QStringLiteral("verify.php"),
                       "<?php $b = file_get_contents('php://input');"
                       "echo (strpos($b, 'cmd=_notify-validate&') === 0 && strpos($b, 'txn_id=') !== false) ? "
                       "'VERIFIED' : 'INVALID';");
    ASSERT_TRUE(FProvider.Start(provider, PhpServerOptions()));

    // A shop in dollars written as a sign, with one product and PayPal in US dollars.
    FSite->SetSiteCurrencyString(QStringLiteral("$"));
    FSite->SetSiteCurrencyFormat(QStringLiteral("before"));
    TXMLTag* element =
        FSite->XMLData()->FindTag(QStringLiteral("site.topics"), true)->AddChild(QStringLiteral("topic"));
    element->ParseXML(
        QStringLiteral(
            "<topic type = \"catalogue\" uid = \"shop0001\"><general><name>Shop</name><useprice>1</useprice>"
            "<usecart>1</usecart></general><data><items><item uid = \"%1\"><brickvals><brickval uid = \"b1\">"
            "<title>Guide</title></brickval></brickvals><shopinfo><price>10.50</price><reference>G-1</reference>"
            "</shopinfo></item></items></data></topic>")
            .arg(QString(32, u'a')));
    auto* topic = new TZvTopic(FSite.get(), element, false);
    FSite->TopicList()->Add(topic);
    FProduct = topic->ShopItem_GetPUID(topic->Item_GetAllItems().first());

    TZvPayment cheque(ShopcartDir() + QStringLiteral("pm.check-en.xml"));
    TZvPayment paypal(ShopcartDir() + QStringLiteral("pm.paypal-en.xml"));
    paypal.GetField(QStringLiteral("merchant_1"))
        ->WriteString(QStringLiteral("value"), QStringLiteral("shop@example.com"));
    paypal.GetField(QStringLiteral("merchant_5"))
        ->WriteString(QStringLiteral("value"), FProvider.Url(QStringLiteral("verify.php")));
    paypal.GetField(QStringLiteral("currency"))->WriteString(QStringLiteral("value"), QStringLiteral("USD"));
    for (TZvPayment* mode : {&cheque, &paypal}) {
      QString xml;
      mode->Child(0)->GenerateXML(xml, QString());
      ASSERT_TRUE(FSite->AddXmlPayment(xml));
    }

    // The build's shop steps: the server files, then the data step (price list, payment modes).
    ASSERT_TRUE(Generate().isEmpty());
    TZvCartPass pass(*FSite);
    SaveDataScripts(pass);
    ASSERT_TRUE(Has(QStringLiteral("zvsc/data/catalog.php")));
    ASSERT_TRUE(Has(QStringLiteral("zvsc/paypal-ipn.php")));
    ASSERT_TRUE(Has(QStringLiteral("common/ipn.php")));
    FBase = StartShopServer();
  }
  // The checkout's order of one guide, paid with the mode of the given code.
  QString PlaceOrder(const QString& mode) {
    const OrderAnswer placed = PlaceCheckoutOrder(
        FBase, QJsonArray{QJsonObject{{"pid", FProduct}, {"sub", ""}, {"qty", 1}}}, mode, QStringLiteral("PayPal"));
    const QJsonObject& answer = placed.Json;
    EXPECT_EQ(placed.Status, 200) << placed.Body.toStdString();
    EXPECT_TRUE(answer.value("ok").toBool()) << placed.Body.toStdString();
    EXPECT_DOUBLE_EQ(answer.value("total").toDouble(), 10.5);
    return answer.value("id").toString();
  }
  // A notice as PayPal posts it for a payment of the order's button.
  QStringList Notice(const QString& id, const QString& currency, const QString& txn) const {
    return {QStringLiteral("mc_gross=10.50"),
            QStringLiteral("invoice=") + id,
            QStringLiteral("protection_eligibility=Eligible"),
            QStringLiteral("payer_id=LPLWNMTBWMFAY"),
            QStringLiteral("payment_date=20:12:59 Jan 13, 2025 PST"),
            QStringLiteral("payment_status=Completed"),
            QStringLiteral("charset=utf-8"),
            QStringLiteral("first_name=Ann"),
            QStringLiteral("mc_fee=0.66"),
            QStringLiteral("notify_version=3.9"),
            QStringLiteral("custom=") + id,
            QStringLiteral("payer_status=verified"),
            QStringLiteral("business=shop@example.com"),
            QStringLiteral("quantity=1"),
            QStringLiteral("verify_sign=AtkOfCXbDm2hu0ZELryHFjY-Vb7PAUvS6nMXgysbElEn9v-1XcmSoGtf"),
            QStringLiteral("payer_email=ann@example.com"),
            QStringLiteral("txn_id=") + txn,
            QStringLiteral("payment_type=instant"),
            QStringLiteral("last_name=Lee"),
            QStringLiteral("receiver_email=shop@example.com"),
            QStringLiteral("payment_fee=0.66"),
            QStringLiteral("receiver_id=S8XGHLYDW9T3S"),
            QStringLiteral("txn_type=web_accept"),
            QStringLiteral("item_name=") + id,
            QStringLiteral("mc_currency=") + currency,
            QStringLiteral("item_number="),
            QStringLiteral("residence_country=US"),
            QStringLiteral("handling_amount=0.00"),
            QStringLiteral("transaction_subject=") + id,
            QStringLiteral("payment_gross=10.50"),
            QStringLiteral("shipping=0.00"),
            QStringLiteral("ipn_track_id=b7d1c9d1e1f5a")};
  }
  QJsonObject Stored(const QString& id) const {
    return QJsonDocument::fromJson(
               zvtest::ReadBytes(ShopServerTest::Stored(QStringLiteral("zvsc"),
                                                        QStringLiteral("orders/") + id + QStringLiteral(".json"))))
        .object();
  }

  zvtest::TPhpServer FProvider;
  QString FBase, FProduct;
};

TEST_F(PayPalNoticeTest, ANoticeInTheButtonsCurrencyPaysTheOrderAnotherCurrencyDoesNot) {
  // The mode's code is its place among the site's modes: the cheque first, PayPal second.
  const QString paypal = TZvPayment::ModeCode(1);
  const QString id = PlaceOrder(paypal);
  ASSERT_FALSE(id.isEmpty());
  QJsonObject order = Stored(id);
  EXPECT_EQ(order.value("currency").toString(), "$");
  EXPECT_EQ(order.value("payment").toObject().value("currency").toString(), "USD");
  EXPECT_EQ(order.value("status").toString(), "new");

  const QString notices = FBase + QStringLiteral("_iserv/zvsc/paypal-ipn.php");
  const auto [yenStatus, yen] = Post(notices, Notice(id, QStringLiteral("JPY"), QStringLiteral("4RT0Y1")));
  EXPECT_EQ(yenStatus, 400);
  EXPECT_EQ(yen.trimmed(), "wrong currency");
  EXPECT_EQ(Stored(id).value("status").toString(), "new");

  const auto [status, body] = Post(notices, Notice(id, QStringLiteral("USD"), QStringLiteral("8HX41552")));
  EXPECT_EQ(status, 200) << body.toStdString();
  EXPECT_EQ(body.trimmed(), "OK");
  order = Stored(id);
  EXPECT_EQ(order.value("status").toString(), "paid");
  EXPECT_EQ(order.value("transaction").toString(), "8HX41552");

  // An order paid with a mode that names no currency (the cheque) records none of its own.
  const QString other = PlaceOrder(TZvPayment::ModeCode(0));
  EXPECT_FALSE(Stored(other).value("payment").toObject().contains("currency"));
}

} // namespace

} // namespace test_uzvPayPalNotice
