// Order to mail on php -S: an order whose browser prices were raised or lowered is priced
// again from the price list (quantity price, variant, coupon, tax, delivery by weight, the
// product's shipping cost) and mailed and stored with the server's total; the stock is taken;
// refused orders (anti-spam value, header injection, blocked address, stock, unknown coupon)
// send nothing. The order's status page shows the stored order and refuses other paths, and
// the withdrawal form marks the order withdrawn. A verified payment notice marks an order
// of a file paid and mails the download link.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "sDVGettext.h"
#include "uzvCartFiles.h"
#include "zvShopServerTestSupport.h"

namespace test_uzvOrderToMail {

namespace {

const char* kCatalog = R"(<?php
if( !defined( 'ZV_COM_LOADED' ) ) return array();
return array(
  'version' => 1, 'decimals' => 2, 'currency' => 'EUR', 'currency_format' => 'after',
  'prices_include_tax' => false, 'more_than_stock' => false,
  'limits' => array( 'min_amount' => null, 'max_amount' => null, 'min_weight' => null, 'max_weight' => null, 'max_items' => 0 ),
  'rebates' => array( 'enabled' => true, 'automatic' => false, 'codes' => true, 'case_sensitive' => false, 'salt' => 'Ab12Cd' ),
  'delivery_enabled' => true,
  'products' => array(
    'P1' => array( 'name' => 'Shirt', 'ref' => 'SHIRT1', 'kind' => 'product', 'price' => 20.0,
      'qprices' => array( array( 3, 18.0 ), array( 10, 15.0 ) ), 'taxes' => array( 'T1' ), 'weight' => 0.5, 'shipcost' => null,
      'excluded' => array( 'US' ), 'maxqty' => -1, 'orderable' => true, 'file' => '',
      'variants' => array( array( 'name' => 'Size', 'values' => array(
        'v1' => array( 'name' => 'S', 'poffset' => 0.0, 'woffset' => 0.0 ),
        'v2' => array( 'name' => 'L', 'poffset' => 2.0, 'woffset' => 0.1 ) ) ) ),
      'subproducts' => array() ),
    'F1' => array( 'name' => 'Ebook', 'ref' => 'EB', 'kind' => 'file', 'price' => 5.0, 'qprices' => array(),
      'taxes' => array(), 'weight' => 0.0, 'shipcost' => null, 'excluded' => array(), 'maxqty' => 1,
      'orderable' => true, 'file' => 'book.pdf', 'variants' => array(), 'subproducts' => array() ),
    'P2' => array( 'name' => 'Mug', 'ref' => 'MUG', 'kind' => 'product', 'price' => 8.5, 'qprices' => array(),
      'taxes' => array( 'T1' ), 'weight' => 0.3, 'shipcost' => 1.0, 'excluded' => array(), 'maxqty' => 5,
      'orderable' => true, 'file' => '', 'variants' => array(), 'subproducts' => array() ),
  ),
  'coupons' => array( array( 'code' => 'PROMO', 'hash' => '', 'label' => 'Ten percent', 'scope' => array(),
    'type' => 'percent', 'shippingtype' => 'fixed', 'value' => 0.1, 'min' => 50, 'start' => '', 'end' => '' ) ),
  'taxes' => array( 'T1' => array( 'name' => 'VAT {RATE} %', 'type' => 'rate', 'automatic' => true, 'byline' => false,
    'zones' => array( array( 'places' => array( 'FR', 'BE' ), 'rate' => 20.0 ) ) ) ),
  'delivery' => array( array( 'id' => 'd1', 'name' => 'Post', 'mode' => 'order', 'noreb' => false, 'widget' => '',
    'zones' => array( array( 'places' => array( 'FR' ), 'taxes' => array(), 'amount' => null,
      'weight' => array( 'steps' => array( array( 0, 5.0 ), array( 1, 7.0 ) ), 'max' => null, 'beyond' => null, 'min' => null ),
      'quantity' => null ) ) ) ),
  'blocked_emails' => array( '@blocked.example' ), 'blocked_addresses' => array(),
);
)";

class OrderToMailTest : public zvtest::ShopServerTest {
protected:
  void SetUp() override {
    ShopServerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zvtest::NeedPeer("python3");
    FSite->SetUseISForm2mailRealtimeStock(true);
    FSite->SetOrderEmailAddURL(true);
    FSite->SetMerchantEmailBcc(false);
    FSite->SetUseISWithdrawal(true);
    FSite->SetISWithdrawalDays(14);
    FSite->SetISWithdrawalBlockOutOfWindow(true);
    FSite->SetOrganizationName(QStringLiteral("Shop One"));
    ASSERT_TRUE(Generate().isEmpty());
    zvtest::WriteBytes(Serv(QStringLiteral("zvsc/data/catalog.php")), kCatalog);
    // Where scripts before the private folder kept it: moved on first access.
    zvtest::WriteBytes(Serv(QStringLiteral("zvsc/data/private/stock.json")), R"({"P2": 5, "P1:v1": 0})");
    FBase = StartShopServer();
  }
  // The fields of an order: the customer, the lines and the coupon given.
  QStringList Order(const QString& email, const QJsonArray& lines, const QString& coupon = QString(),
                    const QString& ctr = QString()) const {
    QJsonObject customer{{"email", email}, {"firstname", "Ann"}, {"lastname", "<b>Lee</b>"},
                         {"address", "1 Main Street\r\nFlat 2"}, {"zip", "75001"}, {"city", "Paris"},
                         {"country", "FR"}, {"fields", QJsonObject{{"Size note", "tall"}}}};
    QJsonObject order{{"lang", "en"}, {"customer", customer}, {"shipto", QJsonValue()}, {"lines", lines},
                      {"coupon", coupon}, {"delivery", "d1"}, {"payment", QJsonObject{{"id", "check"}, {"name", "Cheque"}}},
                      {"message", "Ring twice"}, {"total", 0.05}};
    return {QStringLiteral("vo_ctr=") + (ctr.isNull() ? GetOrderCheckValue(*FSite) : ctr),
            QStringLiteral("order=") + QString::fromUtf8(QJsonDocument(order).toJson(QJsonDocument::Compact))};
  }
  static QJsonObject Line(const char* pid, const char* sub, int qty) {
    // What a tampered cart sends beside the product: prices and names the server ignores.
    return {{"pid", pid}, {"sub", sub}, {"qty", qty}, {"unit", 0.01}, {"total", 0.01}, {"name", "Free"}};
  }
  QPair<int, QJsonObject> Send(const QStringList& fields) const {
    const auto [status, body] = Post(FBase + QStringLiteral("_iserv/zvsc/o2m.php"), fields);
    return {status, QJsonDocument::fromJson(body.toUtf8()).object()};
  }
  QString FBase;
};

TEST_F(OrderToMailTest, TheServerPricesStoresAndMailsTheOrder) {
  zvtest::NeedPeer("php");
  const auto [status, answer] = Send(Order(QStringLiteral("ann@example.com"), {Line("P1", "v2", 3), Line("P2", "", 2)}, "promo"));
  ASSERT_EQ(status, 200) << QJsonDocument(answer).toJson().toStdString();
  ASSERT_TRUE(answer.value("ok").toBool());
  // 3 x (18 + 2) + 2 x 8.5 = 77; coupon 10 % = 7.70; weight 2.4 kg gives 7 + 2 x 1 shipping;
  // VAT 20 % of 69.30 = 13.86.
  EXPECT_DOUBLE_EQ(answer.value("subtotal").toDouble(), 77.0);
  EXPECT_DOUBLE_EQ(answer.value("discount").toDouble(), 7.7);
  EXPECT_DOUBLE_EQ(answer.value("shipping").toDouble(), 9.0);
  EXPECT_DOUBLE_EQ(answer.value("tax").toDouble(), 13.86);
  EXPECT_DOUBLE_EQ(answer.value("total").toDouble(), 92.16);
  const QString id = answer.value("id").toString();
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{6}-[0-9A-F]{4}$")).match(id).hasMatch()) << id.toStdString();

  // Stored in the shape every reader expects.
  const QJsonObject stored =
      QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + id + QStringLiteral(".json")))).object();
  EXPECT_EQ(stored.value("id").toString(), id);
  EXPECT_EQ(stored.value("status").toString(), "new");
  EXPECT_DOUBLE_EQ(stored.value("total").toDouble(), 92.16);
  const QJsonArray lines = stored.value("lines").toArray();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].toObject().value("name").toString(), "Shirt");
  EXPECT_EQ(lines[0].toObject().value("variant").toString(), "Size: L");
  EXPECT_DOUBLE_EQ(lines[0].toObject().value("unit").toDouble(), 20.0);
  EXPECT_EQ(stored.value("customer").toObject().value("address").toString(), "1 Main Street\nFlat 2");
  EXPECT_EQ(stored.value("coupon").toObject().value("code").toString(), "PROMO");
  EXPECT_EQ(stored.value("taxes").toArray()[0].toObject().value("name").toString(), "VAT 20 %");
  EXPECT_FALSE(stored.contains("status_url"));
  // What the order took from the stock, to give back if it is cancelled.
  EXPECT_EQ(stored.value("stock_taken").toObject(), (QJsonObject{{"P2", 2}}));

  // The stock is taken and the shop pages' copy rewritten.
  const QJsonObject stock = QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("private/stock.json")))).object();
  EXPECT_EQ(stock.value("P2").toInt(), 3);
  EXPECT_TRUE(zvtest::Text(Serv(QStringLiteral("zvsc/data/realtime.stock.js"))).contains(QStringLiteral("\"P2\":3")));

  // Two mails (merchant and customer), both with the server's total.
  const QString mails = Mails();
  EXPECT_EQ(mails.count(QStringLiteral("\n=====\n")), 2) << mails.toStdString();
  EXPECT_EQ(mails.count(QStringLiteral("Total: 92.16 EUR")), 2) << mails.toStdString();
  EXPECT_FALSE(mails.contains(QStringLiteral("0.01")));
  EXPECT_TRUE(mails.contains(QStringLiteral("To: shop@example.com"))) << mails.toStdString();
  EXPECT_TRUE(mails.contains(QStringLiteral("To: ann@example.com"))) << mails.toStdString();

  // The customer's link, on the site's own address, opens the order's status page.
  const QRegularExpressionMatch link =
      QRegularExpression(QStringLiteral("http://www\\.example\\.com/shop/(_iserv/zvsc/so\\.php\\?oid=[^&\\s]+&c=[0-9a-f]+)")).match(mails);
  ASSERT_TRUE(link.hasMatch()) << mails.toStdString();
  const auto [pageStatus, page] = Get(FBase + link.captured(1));
  EXPECT_EQ(pageStatus, 200);
  EXPECT_TRUE(page.contains(id));
  EXPECT_TRUE(page.contains(QStringLiteral("<b id=\"so-total\">92.16 EUR</b>"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Shirt (Size: L)")));

  // Other ids, other codes and paths are refused with the message of the site.
  for (const QString& query : QStringList{QStringLiteral("oid=../../common/com&c=") + link.captured(1).section(u'=', -1),
                               QStringLiteral("oid=") + id + QStringLiteral("&c=0123"),
                               QStringLiteral("oid=..%2Fdata%2Forders%2F") + id + QStringLiteral("&c=x")}) {
    const auto [refusedStatus, refused] = Get(FBase + QStringLiteral("_iserv/zvsc/so.php?") + query);
    EXPECT_EQ(refusedStatus, 404) << query.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("Sorry, the order"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("<html lang=\"%1\">").arg(GetUILangCode()))) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("92.16")));
  }
}

// PHP as a host may run it: with its mbstring extension (as installed here), and without it
// (no ini file, only the extensions the services need).
struct TPhpRun {
  const char* label;
  QStringList options;
  bool mbstring;
};
const TPhpRun kPhpRuns[] = {
    {"with mbstring", {}, true},
    {"without mbstring", {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("extension=iconv"), QStringLiteral("-d"),
                          QStringLiteral("extension=ctype")}, false},
};
// Whether PHP with these options has mbstring.
bool PhpHasMbstring(const QStringList& options) {
  QString out;
  zvtest::RunTool(QStringLiteral("php"), options + QStringList{QStringLiteral("-r"), QStringLiteral("echo (int)function_exists('mb_substr');")},
                  &out);
  return out.trimmed().endsWith(u'1');
}

// A name is cut by characters, with and without mbstring: a euro sign at the limit is kept
// whole instead of cut into bytes that no JSON can hold (the order was lost with a 500).
// The merchant's mail lists the lines again in the keyed block the program's stock update
// from an order e-mail reads: code, name, quantity and product key (id and option values).
TEST_F(OrderToMailTest, TheMerchantsMailCarriesTheOrderEmailStockBlock) {
  zvtest::NeedPeer("php");
  const auto [status, answer] = Send(Order(QStringLiteral("ann@example.com"), {Line("P1", "v2", 3), Line("P2", "", 2)}));
  ASSERT_EQ(status, 200) << QJsonDocument(answer).toJson().toStdString();
  const QString mails = QString(Mails()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QString block = QStringLiteral(
      "[DETAILS]\n1_Code = SHIRT1\n1_Name = Shirt (Size: L)\n1_Quantity = 3\n1_ZVRef = P1v2\n"
      "2_Code = MUG\n2_Name = Mug\n2_Quantity = 2\n2_ZVRef = P2\n[SHIPPING INFORMATION]\n");
  ASSERT_EQ(mails.count(block), 1) << mails.toStdString();
  // In the merchant's mail only.
  const qsizetype merchant = mails.indexOf(QStringLiteral("To: shop@example.com"));
  const qsizetype end = mails.indexOf(QStringLiteral("\n=====\n"), merchant);
  ASSERT_GE(merchant, 0);
  EXPECT_GT(mails.indexOf(block), merchant);
  EXPECT_LT(mails.indexOf(block), end);
}

TEST_F(OrderToMailTest, TextsAreCutByCharactersWithAndWithoutMbstring) {
  zvtest::NeedPeer("php");
  const QString name = QString(119, u'a') + QStringLiteral("\u20ACb");
  for (const TPhpRun& run : kPhpRuns) {
    SCOPED_TRACE(run.label);
    if (PhpHasMbstring(run.options) != run.mbstring) {
      ADD_FAILURE() << "PHP cannot run " << run.label << " here";
      continue;
    }
    FBase = StartShopServer(run.options);
    QStringList fields = Order(QStringLiteral("ann@example.com"), {Line("P2", "", 1)});
    fields[1].replace(QStringLiteral("\"firstname\":\"Ann\""), QStringLiteral("\"firstname\":\"%1\"").arg(name));
    const auto [status, answer] = Send(fields);
    ASSERT_EQ(status, 200) << QJsonDocument(answer).toJson().toStdString();
    const QJsonObject stored = QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") +
                                                                              answer.value("id").toString() + QStringLiteral(".json"))))
                                   .object();
    EXPECT_EQ(stored.value("customer").toObject().value("firstname").toString(), name.left(120));
  }
}

TEST_F(OrderToMailTest, IncludedTaxesAreNotAddedAgain) {
  zvtest::NeedPeer("php");
  QByteArray catalog(kCatalog);
  catalog.replace("'prices_include_tax' => false", "'prices_include_tax' => true");
  zvtest::WriteBytes(Serv(QStringLiteral("zvsc/data/catalog.php")), catalog);
  const auto [status, answer] = Send(Order(QStringLiteral("ann@example.com"), {Line("P2", "", 2)}));
  ASSERT_EQ(status, 200);
  // 2 x 8.5 holds 17 - 17 / 1.2 of VAT; 0.6 kg ships for 5 + 2 x 1.
  EXPECT_DOUBLE_EQ(answer.value("subtotal").toDouble(), 17.0);
  EXPECT_DOUBLE_EQ(answer.value("tax").toDouble(), 2.83);
  EXPECT_DOUBLE_EQ(answer.value("shipping").toDouble(), 7.0);
  EXPECT_DOUBLE_EQ(answer.value("total").toDouble(), 24.0);
}

TEST_F(OrderToMailTest, RefusedOrdersSendNothing) {
  zvtest::NeedPeer("php");
  struct Case {
    const char* what;
    QStringList fields;
    int status;
    const char* error;
  };
  const QJsonArray one{Line("P2", "", 1)};
  const QList<Case> cases = {
      {"anti-spam value", Order(QStringLiteral("ann@example.com"), one, QString(), QStringLiteral("0000")), 403, "refused"},
      {"header injection", Order(QStringLiteral("ann@example.com\r\nBcc: victim@example.org"), one), 400, "email"},
      {"two addresses", Order(QStringLiteral("ann@example.com, victim@example.org"), one), 400, "email"},
      {"blocked address", Order(QStringLiteral("spam@blocked.example"), one), 403, "refused"},
      {"unknown product", Order(QStringLiteral("ann@example.com"), {Line("P9", "", 1)}), 400, "product"},
      {"unknown variant", Order(QStringLiteral("ann@example.com"), {Line("P1", "v9", 1)}), 400, "variant"},
      {"no variant", Order(QStringLiteral("ann@example.com"), {Line("P1", "", 1)}), 400, "variant"},
      {"negative quantity", Order(QStringLiteral("ann@example.com"), {Line("P2", "", -2)}), 400, "quantity"},
      {"over the maximum", Order(QStringLiteral("ann@example.com"), {Line("P2", "", 6)}), 400, "quantity"},
      {"out of stock", Order(QStringLiteral("ann@example.com"), {Line("P1", "v1", 1)}), 400, "stock"},
      {"unknown coupon", Order(QStringLiteral("ann@example.com"), one, QStringLiteral("FREE")), 400, "coupon"},
      {"coupon minimum", Order(QStringLiteral("ann@example.com"), one, QStringLiteral("PROMO")), 400, "coupon"},
  };
  for (const Case& c : cases) {
    const auto [status, answer] = Send(c.fields);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_FALSE(answer.value("ok").toBool()) << c.what;
    EXPECT_EQ(answer.value("error").toString(), QLatin1String(c.error)) << c.what;
  }
  EXPECT_TRUE(Mails().isEmpty()) << Mails().toStdString();
  EXPECT_TRUE(QDir(Stored(QStringLiteral("zvsc"), QStringLiteral("orders"))).entryList({QStringLiteral("*.json")}).isEmpty());
  // Untouched, moved or not.
  QString stockFile = Stored(QStringLiteral("zvsc"), QStringLiteral("private/stock.json"));
  if (!QFileInfo::exists(stockFile)) stockFile = Serv(QStringLiteral("zvsc/data/private/stock.json"));
  const QJsonObject stock = QJsonDocument::fromJson(zvtest::ReadBytes(stockFile)).object();
  EXPECT_EQ(stock.value("P2").toInt(), 5);
}

// Hostile orders: texts sent as lists are refused without a warning of the server (the
// fixture's log check); one customer address gets a few orders of the window, then orders are
// refused before anything is stored or mailed.
TEST_F(OrderToMailTest, ListsForTextsAndOrderFloodsAreRefused) {
  zvtest::NeedPeer("php");
  const QJsonArray lists{QJsonObject{{"pid", QJsonArray{"P2"}}, {"sub", QJsonArray{}}, {"qty", QJsonArray{1}}, {"message", QJsonObject{{"a", 1}}}}};
  const auto [status, answer] = Send(Order(QStringLiteral("ann@example.com"), lists));
  EXPECT_EQ(status, 400);
  EXPECT_EQ(answer.value("error").toString(), "product");
  EXPECT_EQ(Post(FBase + QStringLiteral("_iserv/zvsc/o2m.php"), {QStringLiteral("vo_ctr[]=x"), QStringLiteral("order[a]=y")}).first, 403);
  QList<int> answers;
  for (int i = 0; i < 8; ++i) {
    const auto [orderStatus, order] = Send(Order(QStringLiteral("flood@example.com"), {Line("P2", "", 1)}));
    answers << orderStatus;
    if (orderStatus != 200) {
      EXPECT_EQ(order.value("error").toString(), "limit") << i;
    }
  }
  EXPECT_EQ(answers, (QList<int>{200, 200, 200, 200, 200, 429, 429, 429}));
  // Each accepted order mails the customer once (the merchant's copy names the customer as Reply-To).
  EXPECT_EQ(Mails().count(QRegularExpression(QStringLiteral("^To: flood@example\\.com"), QRegularExpression::MultilineOption)), 5);
  EXPECT_EQ(QDir(Stored(QStringLiteral("zvsc"), QStringLiteral("orders"))).entryList({QStringLiteral("*.json")}).size(), 5);
}

class WithdrawalTest : public OrderToMailTest {};

TEST_F(WithdrawalTest, ACustomerWithdrawsWithTheOrdersAddressOnly) {
  zvtest::NeedPeer("php");
  const auto [status, answer] = Send(Order(QStringLiteral("ann@example.com"), {Line("P2", "", 1)}));
  ASSERT_EQ(status, 200);
  const QString id = answer.value("id").toString();
  const QString url = FBase + QStringLiteral("_iserv/zvsc/withdrawal.php");
  const int mailsBefore = int(Mails().count(QStringLiteral("\n=====\n")));

  EXPECT_EQ(Get(url).first, 200);
  for (const QStringList& fields : {QStringList{QStringLiteral("oid=") + id, QStringLiteral("email=other@example.com")},
                                    QStringList{QStringLiteral("oid=../orders/") + id, QStringLiteral("email=ann@example.com")}}) {
    const auto [refusedStatus, refused] = Post(url, fields);
    EXPECT_EQ(refusedStatus, 404) << fields.join(u' ').toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("id=\"wd-error\"")));
  }
  const auto [doneStatus, done] =
      Post(url, {QStringLiteral("oid=") + id, QStringLiteral("email=ANN@example.com"), QStringLiteral("name=Ann\r\nBcc: x@y.z")});
  EXPECT_EQ(doneStatus, 200) << done.toStdString();
  EXPECT_TRUE(done.contains(QStringLiteral("id=\"wd-done\"")));
  const QJsonObject stored =
      QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + id + QStringLiteral(".json")))).object();
  EXPECT_EQ(stored.value("status").toString(), "withdrawn");
  EXPECT_EQ(stored.value("history").toArray().last().toObject().value("by").toString(), "customer");
  const QString mails = Mails();
  EXPECT_EQ(mails.count(QStringLiteral("\n=====\n")), mailsBefore + 2);
  EXPECT_TRUE(mails.contains(QStringLiteral("Subject: Withdrawal ") + id));
  EXPECT_FALSE(mails.contains(QStringLiteral("\nBcc: x@y.z")));

  // A second withdrawal of the same order is refused.
  EXPECT_EQ(Post(url, {QStringLiteral("oid=") + id, QStringLiteral("email=ann@example.com")}).first, 409);

  // An order past the withdrawal period is refused when the site blocks late withdrawals.
  const auto [oldStatus, oldAnswer] = Send(Order(QStringLiteral("ann@example.com"), {Line("P2", "", 1)}));
  ASSERT_EQ(oldStatus, 200);
  const QString oldId = oldAnswer.value("id").toString();
  const QString file = Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + oldId + QStringLiteral(".json"));
  QJsonObject old = QJsonDocument::fromJson(zvtest::ReadBytes(file)).object();
  old["created"] = old.value("created").toInteger() - 15 * 86400;
  zvtest::WriteBytes(file, QJsonDocument(old).toJson());
  EXPECT_EQ(Post(url, {QStringLiteral("oid=") + oldId, QStringLiteral("email=ann@example.com")}).first, 403);
}

// The shop's pages open the form in their lightbox frame, with the page's language: the form
// may be framed by the site's own pages only, speaks the language the link names (English
// for one it does not know) and keeps it when the form is sent.
TEST_F(WithdrawalTest, TheFormOpensInTheSitesFrameInThePagesLanguage) {
  const QString url = FBase + QStringLiteral("_iserv/zvsc/withdrawal.php");
  QString headers;
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"),
                            {QStringLiteral("-r"), QStringLiteral("echo implode(\"\\n\", get_headers($argv[1]));"),
                             QStringLiteral("--"), url + QStringLiteral("?lang=de")},
                            &headers),
            0)
      << headers.toStdString();
  EXPECT_TRUE(headers.contains(QStringLiteral("X-Frame-Options: SAMEORIGIN"))) << headers.toStdString();
  EXPECT_TRUE(headers.contains(QStringLiteral("Content-Security-Policy: frame-ancestors 'self'")))
      << headers.toStdString();
  EXPECT_FALSE(headers.contains(QStringLiteral("DENY"))) << headers.toStdString();

  const struct {
    const char *query, *lang, *label;
  } cases[] = {
      {"?lang=de", "de", "Bestellnummer"}, {"?lang=fr", "fr", "Numéro de commande"},
      {"?lang=xx", "en", "Order number"},  {"?lang=%22%3E%3Cb%3E", "en", "Order number"},
      {"", "en", "Order number"},
  };
  for (const auto& c : cases) {
    const auto [status, page] = Get(url + QLatin1String(c.query));
    EXPECT_EQ(status, 200) << c.query;
    EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(c.lang)))) << c.query;
    EXPECT_TRUE(page.contains(QString::fromUtf8(c.label))) << c.query << "\n" << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("name=\"lang\" value=\"%1\"").arg(QLatin1String(c.lang)))) << c.query;
  }
  // A refused form answers in the language it was sent in.
  const auto [status, refused] = Post(
      url, {QStringLiteral("lang=de"), QStringLiteral("oid=ZV000000"), QStringLiteral("email=nobody@example.com")});
  EXPECT_EQ(status, 404);
  EXPECT_TRUE(refused.contains(QStringLiteral("Es wurde keine Bestellung"))) << refused.toStdString();
  EXPECT_TRUE(refused.contains(QStringLiteral("<html lang=\"de\">")));
}

class PaidDownloadTest : public OrderToMailTest {};

TEST_F(PaidDownloadTest, AVerifiedNoticeOfTheMerchantMailsTheLinks) {
  zvtest::NeedPeer("php");
  // The payment service's verify address answers VERIFIED; the download service makes links.
  const QString verify = PathOf(QStringLiteral("verify/"));
  zvtest::WriteBytes(verify + QStringLiteral("v.php"), "<?php echo 'VERIFIED';");
  zvtest::TPhpServer provider;
  ASSERT_TRUE(provider.Start(verify, PhpServerOptions()));
  zvtest::WriteBytes(Serv(QStringLiteral("common/settings.local.php")),
                     QStringLiteral("<?php define( 'ZV_IPN_VERIFY', '%1' );\n").arg(provider.Url(QStringLiteral("v.php"))).toUtf8());
  zvtest::WriteBytes(Serv(QStringLiteral("dlfiles/files.php")),
                     "<?php function zv_dl_link_query( $o, $f ) { return 'o=' . rawurlencode( $o ) . '&f=' . rawurlencode( $f ) . '&t=x'; }\n");
  ASSERT_TRUE(Has(QStringLiteral("common/ipn.php")));

  const auto [status, answer] = Send(Order(QStringLiteral("bob@example.com"), {Line("F1", "", 1)}));
  ASSERT_EQ(status, 200);
  const QString id = answer.value("id").toString();
  const QString total = QString::number(answer.value("total").toDouble(), 'f', 2);
  const QString url = FBase + QStringLiteral("_iserv/common/ipn.php");
  const auto notice = [&](const QString& receiver, const QString& amount, const QString& currency = QStringLiteral("EUR")) {
    return QStringList{QStringLiteral("payment_status=Completed"), QStringLiteral("invoice=") + id,
                       QStringLiteral("receiver_email=") + receiver, QStringLiteral("mc_gross=") + amount,
                       QStringLiteral("mc_currency=") + currency, QStringLiteral("txn_id=T1")};
  };
  EXPECT_EQ(Post(url, notice(QStringLiteral("evil@example.org"), total)).first, 400);
  EXPECT_EQ(Post(url, notice(QStringLiteral("shop@example.com"), QStringLiteral("0.01"))).first, 400);
  // The order's number in another currency, or in none, pays nothing.
  for (const QString& currency : {QStringLiteral("JPY"), QString()}) {
    const auto [status, body] = Post(url, notice(QStringLiteral("shop@example.com"), total, currency));
    EXPECT_EQ(status, 400);
    EXPECT_EQ(body.trimmed(), "wrong currency");
  }
  const int before = int(Mails().count(QStringLiteral("\n=====\n")));
  const auto [paidStatus, paid] = Post(url, notice(QStringLiteral("shop@example.com"), total));
  EXPECT_EQ(paidStatus, 200);
  EXPECT_EQ(paid.trimmed(), "OK");
  const QJsonObject stored =
      QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + id + QStringLiteral(".json")))).object();
  EXPECT_EQ(stored.value("status").toString(), "paid");
  const QString mails = Mails();
  EXPECT_EQ(mails.count(QStringLiteral("\n=====\n")), before + 1);
  EXPECT_TRUE(mails.contains(QStringLiteral("Subject: Your download - order ") + id)) << mails.toStdString();
  EXPECT_TRUE(mails.contains(QStringLiteral("http://www.example.com/shop/_iserv/dlfiles/dl.php?o=") + id + QStringLiteral("&f=book.pdf&t=x")))
      << mails.toStdString();
  // The same notice again changes nothing.
  EXPECT_EQ(Post(url, notice(QStringLiteral("shop@example.com"), total)).second.trimmed(), "already handled");
  EXPECT_EQ(Mails().count(QStringLiteral("\n=====\n")), before + 1);
}

} // namespace

} // namespace test_uzvOrderToMail
