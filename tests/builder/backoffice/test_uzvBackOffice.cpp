// The shop's back office: its pages filled for a fixture shop pass php -l (the stock page after
// losing its comments too), the preview keeps the stock page's markup only, and a merchant
// works on php -S with orders stored through the common library and one sent to
// order-to-mail as the checkout page does (backoffice_flow.py drives the browser side).
#include <QtCore/QJsonArray>

#include "zvBackOfficeTestSupport.h"

namespace test_uzvBackOffice {

namespace {

using namespace zvtest;

class BackOfficeFilesTest : public BackOfficeTest {};

TEST_F(BackOfficeFilesTest, PagesOfAPublishedShopPassPhpLint) {
  FSite->SetISBOStock_SkipSubProducts(true);
  Generate();
  for (const char* name : {"bo.php", "bo-stock.php", "export_csv.php", "invoice.php", "invoice_config.php",
                           "invoice_preview.php", "templates/invoice_default.html", "invoice.defaults.json"})
    EXPECT_TRUE(QFileInfo::exists(Zvsc(QLatin1String(name)))) << name;
  ExpectPhpLints(Zvsc(QString()));
  const QString stock = Text(Zvsc(QStringLiteral("bo-stock.php")));
  for (const char* placeholder : {"%INCLUDE_CHECK_VAL%", "%SALT%", "%SKIP_SUB_PRODUCTS%"})
    EXPECT_FALSE(stock.contains(QLatin1String(placeholder))) << placeholder;
  // Its comments went with their line breaks; the code around them is whole.
  EXPECT_FALSE(stock.contains(QStringLiteral("//")));
  EXPECT_TRUE(stock.startsWith(QStringLiteral("<?php\r\ndefine( 'ZV_INCLUDE_CHECK', 'ZV_"))) << stock.left(80).toStdString();
  EXPECT_TRUE(stock.contains(QStringLiteral("$zv_skip_sub = true;")));
  EXPECT_TRUE(stock.contains(QStringLiteral("$zv_stock_salt = '") + FSite->GetCtrSalt() + u'\''));
  const QRegularExpression placeholder(QStringLiteral("%[A-Z_]+%"));
  for (const char* name : {"bo.php", "invoice_config.php"})
    EXPECT_FALSE(Text(Zvsc(QLatin1String(name))).contains(placeholder)) << name;
  // The templates themselves, as shipped.
  ExpectPhpLints(IServDir() + QStringLiteral("zvsc"));
}

TEST_F(BackOfficeFilesTest, PreviewStockPageIsTheMarkupWithoutItsPhp) {
  zvtest::NeedPeer("xmllint");
  SetPass(QStringLiteral("preview"));
  Generate();
  EXPECT_FALSE(QFileInfo::exists(Zvsc(QStringLiteral("bo-stock.php"))));
  const QString page = Text(Zvsc(QStringLiteral("bo-stock.html")));
  EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>"))) << page.left(200).toStdString();
  for (const char* gone : {"<?", "?>", "zv_h", "%", "$"}) EXPECT_FALSE(page.contains(QLatin1String(gone))) << gone;
  EXPECT_TRUE(page.contains(QStringLiteral("<h1>Stock</h1>")));
  EXPECT_TRUE(page.contains(QStringLiteral("id=\"zv-preview-note\"")));
  EXPECT_TRUE(page.trimmed().endsWith(QStringLiteral("</html>")));
  QString output;
  EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), Zvsc(QStringLiteral("bo-stock.html"))},
                    &output),
            0)
      << output.toStdString();
}

// An order in the shape order-to-mail stores.
QJsonObject Order(const QString& firstname, const QString& lastname, const QString& company, const QString& city,
                  const QString& product, double total) {
  const QString json = QStringLiteral(R"({
    "lang": "en", "status": "new", "history": [ { "time": 1700000000, "status": "new", "by": "order" } ],
    "customer": { "email": "jane@example.com", "firstname": "", "lastname": "", "company": "", "address": "2 Main St",
                  "zip": "12345", "city": "", "state": "", "country": "FR", "phone": "+33 1 23", "fields": { "Gift": "yes" } },
    "shipto": null, "account": "",
    "lines": [ { "pid": "P1", "sub": "", "ref": "MUG", "name": "Mug <i>", "variant": "", "qty": 2, "unit": 8.5, "taxes": [],
                 "total": 17, "file": "", "message": "" },
               { "pid": "P2", "sub": "13", "ref": "SH-S", "name": "", "variant": "Size: S", "qty": 1, "unit": 20, "taxes": [],
                 "total": 20, "file": "", "message": "" } ],
    "coupon": { "code": "TEN", "amount": 1 }, "delivery": { "id": "1", "name": "Post", "amount": 4.5 },
    "payment": { "id": "2", "name": "Cheque" }, "subtotal": 37, "discount": 1, "shipping": 4.5, "tax": 0, "total": 0,
    "taxes": [ { "uid": "T1", "name": "VAT", "rate": 20, "amount": 0 } ], "currency": "EUR",
    "message": "Note <img src=x onerror=alert(2)>", "invoice": null, "extra": { "kept": true } })");
  QJsonObject order = QJsonDocument::fromJson(json.toUtf8()).object();
  QJsonObject customer = order[QStringLiteral("customer")].toObject();
  customer[QStringLiteral("firstname")] = firstname;
  customer[QStringLiteral("lastname")] = lastname;
  customer[QStringLiteral("company")] = company;
  customer[QStringLiteral("city")] = city;
  order[QStringLiteral("customer")] = customer;
  QJsonArray lines = order[QStringLiteral("lines")].toArray();
  QJsonObject second = lines[1].toObject();
  second[QStringLiteral("name")] = product;
  lines[1] = second;
  order[QStringLiteral("lines")] = lines;
  order[QStringLiteral("total")] = total;
  return order;
}

TEST_F(BackOfficeFilesTest, MerchantSeesOrdersChangesThemSetsStockExportsAndPrintsInvoices) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  Generate();
  WriteCatalog();
  const QString withScript = StoreOrder(Order(QStringLiteral("Jo"), QStringLiteral("<script>alert(1)</script>"), QString(),
                                              QStringLiteral("Lyon"), QStringLiteral("Shirt"), 40.5));
  // Ids carry the second of their making: the next order is newer.
  QThread::msleep(1100);
  const QString withFormula = StoreOrder(Order(QStringLiteral("+1+2"), QStringLiteral("=HYPERLINK(\"http://example.com\",\"x\")"),
                                               QStringLiteral("-2+3"), QStringLiteral("@SUM(A1)"),
                                               QStringLiteral("=cmd|' /C calc'!A0"), 12.5));
  QStringList more;
  for (int i = 0; i < 6; ++i)
    more << StoreOrder(Order(QStringLiteral("Buyer"), QString::number(i), QString(), QStringLiteral("Nice"), QStringLiteral("Shirt"), 10));

  const QString base = StartBackOfficeServer();
  // One order as the checkout page sends it, stored by order-to-mail.
  more.prepend(SendOrder(base, QStringLiteral("<script>alert(3)</script>")));
  QString output;
  const int rc = RunTool(QStringLiteral("/usr/bin/python3"),
                         QStringList{qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/backoffice_flow.py"), base,
                                     Out(QString()), FSite->GetISAdminLogin(), FSite->GetISAdminPassword(), withScript, withFormula}
                             + more,
                         &output, 180000);
  EXPECT_EQ(rc, 0) << output.toStdString();
  EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("ok"))) << output.toStdString();

  // The stock copy the checkout page includes: a script node accepts, whose object it reads.
  const QString stock = Zvsc(QStringLiteral("data/realtime.stock.js"));
  ExpectScriptCheck(stock);
  EXPECT_EQ(RunTool(QStringLiteral("node"),
                    {QStringLiteral("-e"),
                     QStringLiteral("const vm = require('vm'); const page = {}; vm.createContext(page);"
                                    "vm.runInContext(require('fs').readFileSync(process.argv[1], 'utf8'), page);"
                                    "process.stdout.write(JSON.stringify(page.zvsc_rtstock));"),
                     stock},
                    &output),
            0);
  // The cancelled order of the flow gave back its two P1.
  EXPECT_EQ(output.trimmed(), QStringLiteral("{\"P1\":8,\"P2:123\":2}"));
}

// Forty wrong logins at once from one address on a server answering several requests in
// parallel: each try is counted under the lock before its password is checked, so no more than
// the address's limit are checked, and the others are told how long to wait. Past its limit the
// address is refused, its right password too; another address gets in.
TEST_F(BackOfficeFilesTest, WrongLoginsSentAtOnceCheckNoMorePasswordsThanTheLimit) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  zvtest::NeedPeer("xmllint");
  Generate();
  // As many workers as it takes for tries to overlap between reading the count and checking.
  const QString base = StartBackOfficeServer(16);
  QString output;
  const int rc = RunTool(QStringLiteral("/usr/bin/python3"),
                         {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/login_race.py"), base,
                          QStringLiteral("_iserv/zvsc/bo.php"), QStringLiteral("bo"), FSite->GetISAdminLogin(),
                          FSite->GetISAdminPassword(), QStringLiteral("40")},
                         &output, 180000);
  EXPECT_EQ(rc, 0) << output.toStdString();
  EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("ok"))) << output.toStdString();
}

// Tries are counted per visitor network: the addresses of one IPv6 /64 share their count, an
// IPv4 address written as an IPv6 one is that IPv4 address.
TEST_F(BackOfficeFilesTest, TriesOfOneIpv6NetworkShareTheirCount) {
  zvtest::NeedPeer("php");
  Generate();
  const struct {
    const char* address;
    const char* network;
  } networks[] = {{"2001:db8:1:2:3:4:5:6", "20010db800010002::/64"},
                  {"2001:DB8:1:2:ffff::1", "20010db800010002::/64"},
                  {"2001:db8:1:3::1", "20010db800010003::/64"},
                  {"::ffff:192.0.2.7", "192.0.2.7"},
                  {"192.0.2.7", "192.0.2.7"},
                  {"::1", "0000000000000000::/64"}};
  for (const auto& n : networks) {
    QString output;
    RunTool(QStringLiteral("php"),
            {QStringLiteral("-r"), QStringLiteral("require $argv[1]; echo zv_throttle_net( $argv[2] );"),
             Out(QStringLiteral("_iserv/common/com.php")), QLatin1String(n.address)},
            &output);
    EXPECT_EQ(output, QLatin1String(n.network)) << n.address;
  }
  // Eight tries of eight logins from eight addresses of one /64: five pass; the next /64 and
  // an IPv4 visitor still have theirs (no login and not all visitors are past their free tries).
  QString output;
  RunTool(QStringLiteral("php"),
          {QStringLiteral("-r"),
           QStringLiteral(
               "require $argv[1];"
               "foreach( array( 1, 2, 3, 4, 5, 6, 7, 8 ) as $i ) {"
               "  $_SERVER['REMOTE_ADDR'] = '2001:db8:7:7::' . $i;"
               "  echo zv_throttle_try( 'test', 'user' . $i ) ? 'y' : 'n'; }"
               "$_SERVER['REMOTE_ADDR'] = '2001:db8:7:8::1'; echo zv_throttle_try( 'test', 'other' ) ? 'y' : 'n';"
               "$_SERVER['REMOTE_ADDR'] = '198.51.100.4'; echo zv_throttle_try( 'test', 'last' ) ? 'y' : 'n';"),
           Out(QStringLiteral("_iserv/common/com.php"))},
          &output);
  EXPECT_EQ(output, "yyyyynnnyy");
}

} // namespace

} // namespace test_uzvBackOffice
