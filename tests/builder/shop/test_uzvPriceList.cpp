/*
 * Compares the PHP price list used on the server with the shop's settings and with the data script
 * the browser loads. A test sets up a catalogue or shop rules, Run writes both files through
 * SaveDataScripts and has PHP load the list, and the JSON it prints is examined. Each Run writes
 * the files again from the site's current state, so settings changed in between show up in the
 * next result. Unusual numbers and PHP quoting are tested by calling the writing functions
 * directly.
 */
#include <limits>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "uzvCartFiles.h"
#include "uzvPriceList.h"
#include "uzvProductData.h"
#include "uzvShopScriptLists.h"
#include "zvShopDataTestSupport.h"

namespace test_uzvPriceList {

namespace {

// Prints the price list as JSON the way the services include it.
const QString kInclude = QStringLiteral("define('ZV_COM_LOADED', 1); echo json_encode(include $argv[1]);");

// Keeps the path, the PHP round trip and a set of shop rules in one place, so that the tests
// contain just settings and expectations.
class PriceListTest : public zvtest::ShopDataTest {
protected:
  // The template declares the STS names as numbers so that product rows which mention them can be
  // evaluated by node.
  void SetUp() override {
    ShopDataTest::SetUp();
    PutTemplate(QStringLiteral("zvsc.data.js"), "var STS_OK=1,STS_LTD=2,STS_OUT_1=3,STS_OUT_2=4,STS_OUT_3=5,STS_OUT_4=6,STS_OUT_DEF=7;\n"
                "var products=[%SC_PRODUCTS%];\n");
  }
  QString File() const { return Out(QStringLiteral("_iserv/zvsc/data/catalog.php")); }
  // Call it after the settings are made: the pass object is built anew each time, and rebates must
  // already be enabled for the salt to be set.
  QJsonObject Run() {
    TZvCartPass pass(*FSite);
    // A fixed salt lets a test compare the one written to the list.
    if (FSite->GetSC_RebatesEnabled()) pass.CouponSalt = QStringLiteral("Ab12Cd");
    SaveDataScripts(pass);
    QString out;
    // The syntax check comes first, because its message names the broken line, while a failed
    // include would only show up as output that is not JSON.
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), File()}, &out), 0) << out.toStdString();
    // Emptied so that the message of the syntax check cannot end up in front of the JSON.
    out.clear();
    zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), kInclude, File()}, &out);
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8());
    // The exit code of the include is not looked at; a PHP error or warning in the output makes
    // the JSON unreadable and fails here.
    EXPECT_TRUE(doc.isObject()) << out.toStdString();
    return doc.object();
  }
  // Mixes used and unused entries, empty values and awkward characters, so one run covers what is
  // kept, dropped, converted and escaped. The first coupon name ends in a quote and a backslash,
  // and the second coupon has no code at all.
  void AddShopRules() {
    FSite->SetSC_RebatesEnabled(true);
    AddSiteXml(QStringLiteral("site.shopcart.rebates.coupons"),
               QStringLiteral("<coupons><coupon used = \"yes\"><codename>Promo'\\</codename><label>Spring</label>"
                              "<type>percent</type><value>20</value><minamount>50</minamount><scope>MUG-*, TEA</scope>"
                              "<startdate><year>2024</year><month>3</month><day>5</day><hour>0</hour><minute>0</minute><second>0</second></startdate></coupon>"
                              "<coupon used = \"yes\"><codename></codename><type>shipping</type><shippingtype>percent</shippingtype>"
                              "<value>250</value></coupon></coupons>"));
    FSite->SetUseShipments(true);
    // The price steps are stored from the highest down, 100:0/50:4.5/0:9.9, and one tag is present
    // but empty. The second zone and the second shipment are not marked as used and must not reach
    // the list.
    AddSiteXml(QStringLiteral("site.shopcart.shipments"),
               QStringLiteral("<shipments><shipment used = \"yes\"><uid>dm001</uid><name>Post</name><noreb>1</noreb>"
                              "<shipping_zones><shipping_zone used = \"yes\"><zones>FR;USCA</zones><taxes>VAT001</taxes>"
                              "<ratesA><values>100:0/50:4.5/0:9.9</values><max>500</max><unitvalue_beyong_max></unitvalue_beyong_max>"
                              "</ratesA><ratesW><values>0:3</values><max>10</max><unitvalue_beyong_max>0.5</unitvalue_beyong_max>"
                              "<min>1</min></ratesW></shipping_zone><shipping_zone used = \"no\"><zones>DE</zones></shipping_zone>"
                              "</shipping_zones></shipment><shipment used = \"no\"><uid>dm002</uid></shipment></shipments>"));
    // Block lists are written only for this submit action; the end of the coupon test switches it
    // to show the difference.
    FSite->SetOrderFormSubmitAction(QStringLiteral("order2mail"));
    // The blank line and the space after the last entry must both vanish from the list.
    FSite->SetOrderFormEmailBlacklist(QStringLiteral("Spam@X.com\r\n\r\n@bad.org "));
    FSite->SetOrderFormIPBlacklist(QStringLiteral("192.0.2.7\r\n198.51.100."));
  }
};

// The server works out what an order costs from this list while the customer sees the data script,
// so the two must agree for every product.
TEST_F(PriceListTest, SamePricesAsTheDataScript) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  MakeCatalogue();
  const QJsonObject list = Run();
  QString out;
  // Requested on its own, the file prints nothing.
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {File()}, &out), 0);
  EXPECT_EQ(out, "");

  const QJsonObject products = list.value("products").toObject();
  const QString data = Script("zvsc.data.js");
  const QString file = Out(QStringLiteral("_zvsc/zvsc.data.js"));
  // Node takes the id and the price, columns 0 and 4, from each row of the data script.
  const QString rows = zvtest::NodeOutput(
      QStringLiteral("const vm=require('vm'),fs=require('fs');const c={};"
                     "vm.runInNewContext(fs.readFileSync(process.argv[1],'utf8'),c);"
                     "console.log(JSON.stringify(c.products.map(r=>[r[0],r[4]])));"),
      file);
  const QJsonArray pairs = QJsonDocument::fromJson(rows.toUtf8()).array();
  // Stops if the row count is wrong, since the loop below would prove little with too few rows.
  ASSERT_EQ(pairs.size(), 5) << rows.toStdString();
  EXPECT_EQ(products.size(), 5);
  for (const auto& p : pairs) {
    const QString id = p.toArray().at(0).toString();
    // The script holds the price as a string and the list as a number, so the string is converted
    // before the two are compared.
    EXPECT_DOUBLE_EQ(products.value(id).toObject().value("price").toDouble(), p.toArray().at(1).toString().toDouble()) << id.toStdString();
  }

  const QJsonObject mug = products.value(Id('a')).toObject();
  // A double quote and a backslash at the end have gone through PHP and JSON and come back
  // unchanged.
  EXPECT_EQ(mug.value("name").toString(), "Mug \"big\" \\");
  EXPECT_EQ(mug.value("ref").toString(), "MUG-1\\");
  EXPECT_EQ(mug.value("kind").toString(), "product");
  // Each pair is a quantity and the price that goes with it, lowest quantity first: 11.5 for 5 and
  // 10 for 10.
  EXPECT_EQ(mug.value("qprices").toArray(), QJsonArray({QJsonArray{5, 11.5}, QJsonArray{10, 10}}));
  EXPECT_EQ(mug.value("taxes").toArray(), QJsonArray({"ECO001"}));
  EXPECT_DOUBLE_EQ(mug.value("weight").toDouble(), 0.3);
  // True only if the key is present with a null value; a key that is absent would read as
  // undefined and fail.
  EXPECT_TRUE(mug.value("shipcost").isNull());
  EXPECT_EQ(mug.value("maxqty").toInt(), -1);
  EXPECT_TRUE(mug.value("orderable").toBool());
  const QJsonObject colour = mug.value("variants").toArray().at(0).toObject();
  EXPECT_EQ(colour.value("name").toString(), "Colour");
  EXPECT_DOUBLE_EQ(colour.value("values").toObject().value("01").toObject().value("poffset").toDouble(), 1.5);
  const QJsonObject subs = mug.value("subproducts").toObject();
  EXPECT_DOUBLE_EQ(subs.value("01").toObject().value("price").toDouble(), 13);
  EXPECT_EQ(subs.value("01").toObject().value("qty").toInt(), 4);
  EXPECT_EQ(subs.value("02").toObject().value("qty").toInt(), 0);
  EXPECT_DOUBLE_EQ(subs.value("02").toObject().value("weight").toDouble(), -1);

  const QJsonObject service = products.value(Id('c')).toObject();
  EXPECT_EQ(service.value("kind").toString(), "service");
  EXPECT_DOUBLE_EQ(service.value("weight").toDouble(), 0);
  const QJsonObject ebook = products.value(Id('d')).toObject();
  EXPECT_EQ(ebook.value("file").toString(), "book.pdf");
  EXPECT_EQ(ebook.value("maxqty").toInt(), 1);
  EXPECT_EQ(ebook.value("variants").toArray().size(), 0); // as in the browser: a file product has no variants
  // A product that cannot be ordered is still listed and counts among the five; only its flag
  // differs.
  EXPECT_FALSE(products.value(Id('e')).toObject().value("orderable").toBool());

  const QJsonObject vat = list.value("taxes").toObject().value("VAT001").toObject();
  EXPECT_EQ(vat.value("type").toString(), "rate");
  EXPECT_TRUE(vat.value("automatic").toBool());
  // Places with the same rate share one zone: FR and BE at 20, DE at 19.
  EXPECT_EQ(vat.value("zones").toArray(),
            QJsonArray({QJsonObject{{"places", QJsonArray{"FR", "BE"}}, {"rate", 20}},
                        QJsonObject{{"places", QJsonArray{"DE"}}, {"rate", 19}}}));
  EXPECT_EQ(list.value("taxes").toObject().value("ECO001").toObject().value("type").toString(), "fixed");
  EXPECT_FALSE(list.value("delivery_enabled").toBool());
  EXPECT_EQ(list.value("delivery").toArray(), QJsonArray());
  EXPECT_EQ(list.value("coupons").toArray(), QJsonArray());
}

TEST_F(PriceListTest, CouponsDeliveryAndBlockLists) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  AddShopRules();
  const QJsonObject list = Run();
  const QJsonArray coupons = list.value("coupons").toArray();
  ASSERT_EQ(coupons.size(), 2);
  const QJsonObject promo = coupons.at(0).toObject();
  EXPECT_EQ(promo.value("code").toString(), "Promo'\\");
  // A coupon with a code gets a hash of 32 characters; the one without a code below has an empty
  // hash.
  EXPECT_EQ(promo.value("hash").toString().size(), 32);
  EXPECT_EQ(promo.value("scope").toArray(), QJsonArray({"MUG-*", "TEA"}));
  // Percentages are stored as fractions, so 20 becomes 0.2.
  EXPECT_DOUBLE_EQ(promo.value("value").toDouble(), 0.2);
  EXPECT_DOUBLE_EQ(promo.value("min").toDouble(), 50);
  // The year, month and day are padded and joined, 2024, 3 and 5 giving 20240305. The coupon has
  // no end date, and that is an empty string, not a null.
  EXPECT_EQ(promo.value("start").toString(), "20240305");
  EXPECT_EQ(promo.value("end").toString(), "");
  const QJsonObject shipping = coupons.at(1).toObject();
  EXPECT_EQ(shipping.value("code").toString(), "");
  EXPECT_EQ(shipping.value("hash").toString(), "");
  EXPECT_EQ(shipping.value("type").toString(), "shipping");
  EXPECT_EQ(shipping.value("shippingtype").toString(), "percent");
  // 250 percent would be 2.5; it is limited to 1, the whole shipping cost.
  EXPECT_DOUBLE_EQ(shipping.value("value").toDouble(), 1);
  const QJsonObject rebates = list.value("rebates").toObject();
  EXPECT_TRUE(rebates.value("enabled").toBool());
  EXPECT_EQ(rebates.value("salt").toString(), "Ab12Cd");

  const QJsonArray delivery = list.value("delivery").toArray();
  // Only the shipment marked as used is written.
  ASSERT_EQ(delivery.size(), 1);
  const QJsonObject post = delivery.at(0).toObject();
  EXPECT_EQ(post.value("id").toString(), "dm001");
  EXPECT_TRUE(post.value("noreb").toBool());
  const QJsonArray zones = post.value("zones").toArray();
  ASSERT_EQ(zones.size(), 1);
  const QJsonObject zone = zones.at(0).toObject();
  EXPECT_EQ(zone.value("places").toArray(), QJsonArray({"FR", "USCA"}));
  EXPECT_EQ(zone.value("taxes").toArray(), QJsonArray({"VAT001"}));
  // The steps now run from the lowest up, starting with 9.9 from 0. An empty tag and an absent one
  // both come out as null, so beyond and min are null here.
  EXPECT_EQ(zone.value("amount").toObject(),
            (QJsonObject{{"steps", QJsonArray{QJsonArray{0, 9.9}, QJsonArray{50, 4.5}, QJsonArray{100, 0}}},
                         {"max", 500}, {"beyond", QJsonValue()}, {"min", QJsonValue()}}));
  EXPECT_EQ(zone.value("weight").toObject(),
            (QJsonObject{{"steps", QJsonArray{QJsonArray{0, 3}}}, {"max", 10}, {"beyond", 0.5}, {"min", 1}}));
  // The zone has rates by amount and by weight but none by quantity, which gives null instead of
  // an empty table.
  EXPECT_TRUE(zone.value("quantity").isNull());

  EXPECT_EQ(list.value("blocked_emails").toArray(), QJsonArray({"spam@x.com", "@bad.org"}));
  EXPECT_EQ(list.value("blocked_addresses").toArray(), QJsonArray({"192.0.2.7", "198.51.100."}));

  // Another submit action: no block lists.
  FSite->SetOrderFormSubmitAction(QStringLiteral("script"));
  // The lists are still stored on the site; the submit action alone keeps them out of the new
  // file.
  EXPECT_EQ(Run().value("blocked_emails").toArray(), QJsonArray());
}

TEST_F(PriceListTest, ADeliveryModeWithoutUidHasTheIdTheBrowserGets) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  // A mode stored without uid: the order service must know the id the delivery script offers.
  FSite->SetUseShipments(true);
  AddSiteXml(QStringLiteral("site.shopcart.shipments"),
             QStringLiteral("<shipments><shipment used = \"yes\"><name>Old post</name><shipping_zones>"
                            "<shipping_zone used = \"yes\"><zones>FR</zones><ratesA><values>0:5</values></ratesA>"
                            "</shipping_zone></shipping_zones></shipment></shipments>"));
  const QString id = Run().value("delivery").toArray().at(0).toObject().value("id").toString();
  // An id of five characters is made up for the mode, since the stored one has none. An empty id
  // would also satisfy the comparison further down, so its length is checked first.
  ASSERT_EQ(id.size(), 5);
  // The browser's list is built separately after the run, so the made-up id has to be kept or
  // derived the same way both times.
  EXPECT_TRUE(GetDeliveryModesList(*FSite).startsWith(QStringLiteral("[ '") + id + QStringLiteral("',")));
  // A later run must give the same id again, or a page loaded earlier would offer a mode the new
  // list does not know.
  EXPECT_EQ(Run().value("delivery").toArray().at(0).toObject().value("id").toString(), id);
}

// The order of the three attempts matters: nothing deletes the file in between, so both cases that
// must not write come before the one that does.
TEST_F(PriceListTest, WrittenOnlyWithTheServerFilesInTheMainLanguage) {
  MakeCatalogue();
  FSite->FML_IsMainLang = false;
  TZvCartPass pass(*FSite);
  SaveDataScripts(pass);
  EXPECT_FALSE(QFileInfo::exists(File()));
  // Back to the main language, so that the template export is the only thing that can stop the
  // file in the next attempt.
  FSite->FML_IsMainLang = true;
  FSite->FGP_ExportTemplate = true;
  SaveDataScripts(pass);
  EXPECT_FALSE(QFileInfo::exists(File()));
  FSite->FGP_ExportTemplate = false;
  SaveDataScripts(pass);
  EXPECT_TRUE(QFileInfo::exists(File()));
}

// PHP has no literal for an infinity or a NaN: such a value never reaches the file, which
// still loads, and the product it belongs to cannot be ordered.
TEST_F(PriceListTest, NumbersThatAreNotFiniteAreRefused) {
  // Each bad record has a single number that is not finite: the price of P and N, a quantity price
  // of Q, the weight of W and a variant's price offset of V. OK shows that a good product is not
  // affected.
  zvtest::NeedPeer("php");
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto product = [](const char* id, double price) {
    TZvProductRecord p;
    p.Id = QLatin1String(id);
    p.Name = QLatin1String(id);
    p.Price = price;
    return p;
  };
  TZvProductRecord byQuantity = product("Q", 4), heavy = product("W", 4), variant = product("V", 4);
  byQuantity.QPrices = {{5, nan}};
  heavy.Weight = -inf;
  variant.Variants = {TZvProductVariant{QStringLiteral("01"), QStringLiteral("Size"),
                                        {TZvProductVariantValue{QStringLiteral("01"), QStringLiteral("S"), inf, 0}}}};
  FSite->SetUseShipments(true);
  // The FR rate becomes a 1 followed by 400 zeros, far above the largest double of about 1.8e308,
  // so reading it as a number cannot give a finite value. DE keeps an ordinary 19.
  AddSiteXml(QStringLiteral("site.shopcart.taxes"),
             QStringLiteral("<taxes><tax><uid>VAT001</uid><name>VAT</name><zones>FR=1%1{CRLF}DE=19</zones></tax></taxes>")
                 .arg(QString(400, u'0')));
  // The records go straight to PriceListPhp, since they are made by hand and not read from a
  // catalogue.
  zvtest::WriteBytes(File(), PriceListPhp(*FSite, {product("OK", 9.5), product("P", inf), product("N", nan), byQuantity, heavy, variant},
                                          QString())
                                 .toUtf8());
  const QString text = QString::fromUtf8(zvtest::ReadBytes(File()));
  // The search covers the whole file and ignores case, so no product id, name or tax text in this
  // test may contain the letters inf or nan.
  EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << text.toStdString();
  QString out;
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), kInclude, File()}, &out), 0) << out.toStdString();
  const QJsonObject list = QJsonDocument::fromJson(out.toUtf8()).object();
  const QJsonObject products = list.value("products").toObject();
  // Refused products stay in the list, marked as not orderable, so all six are counted.
  ASSERT_EQ(products.size(), 6) << out.toStdString();
  EXPECT_TRUE(products.value("OK").toObject().value("orderable").toBool());
  EXPECT_DOUBLE_EQ(products.value("OK").toObject().value("price").toDouble(), 9.5);
  for (const char* id : {"P", "N", "Q", "W", "V"})
    EXPECT_FALSE(products.value(QLatin1String(id)).toObject().value("orderable").toBool()) << id;
  // The price is written as null, not left out: an absent key would be undefined and fail here.
  EXPECT_TRUE(products.value("P").toObject().value("price").isNull());
  // The tax zone of a rate beyond any number is left out; the other zone stays.
  EXPECT_EQ(list.value("taxes").toObject().value("VAT001").toObject().value("zones").toArray(),
            QJsonArray({QJsonObject{{"places", QJsonArray{"DE"}}, {"rate", 19}}}));
}

TEST_F(PriceListTest, PhpLiterals) {
  // Inside single quotes PHP gives a meaning only to \' and \\, so the quote and the backslash are
  // escaped while the dollar sign and the double quote stay as they are.
  EXPECT_EQ(PhpQuoted("a'b\\c$d\"e"), "'a\\'b\\\\c$d\"e'");
  // A backslash at the end must be doubled, or it would escape the closing quote and the string
  // would run on.
  EXPECT_EQ(PhpQuoted("x\\"), "'x\\\\'");
}

} // namespace

} // namespace test_uzvPriceList
