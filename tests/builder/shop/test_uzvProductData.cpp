/*
 * Fills small data and search templates from a catalogue, lets node evaluate the written scripts,
 * and compares the lists that come back as JSON. Run performs the data step and returns the data
 * script's lists, while Search only reads the search script that the last Run wrote, so Run has to
 * come first. Rows are read by column number, so a change in column order breaks the expectations.
 * Two tests call the tax and quantity price helpers directly, without node.
 */
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "uzvCartFiles.h"
#include "uzvProductData.h"
#include "zvShopDataTestSupport.h"

namespace test_uzvProductData {

namespace {

// Each list placeholder stands inside its own brackets, so an empty list still gives valid script,
// while one left unfilled is a syntax error that fails the node check in Run. The STS_ names are
// declared first because stock rows use them as bare identifiers.
const QByteArray kDataTemplate =
    "var STS_OK=1,STS_LTD=2,STS_OUT_1=3,STS_OUT_2=4,STS_OUT_3=5,STS_OUT_4=6,STS_OUT_DEF=7;\n"
    "var org=[\"%PM_ORG_NAME%\",\"%PM_ORG_CONTACT%\",\"%PM_ORG_ADDRESS%\",\"%PM_ORG_WEBSITE%\"];\n"
    "var rebates=[%SC_REBATES%];\nvar stock=[%SC_STOCK_STATES%];\nvar ltd=%STS_LTD_MIN%;\n"
    "var countries=[%SC_COUNTRIES%];\nvar taxes=[%SC_TAXES%];\nvar delmodes=[%SC_DELMODES%];\n"
    "var paymodes=[%SC_PAYMODES%];\nvar products=[%SC_PRODUCTS%];\nvar subproducts=[%SC_SUBPRODUCTS%];\n";

// Top-level var declarations of the script become properties of c, the context it runs in.
// JSON.stringify leaves out undefined values, so one expression serves both the data script and
// the search script.
const QString kEval = QStringLiteral(
    "const vm=require('vm'),fs=require('fs');const c={};"
    "vm.runInNewContext(fs.readFileSync(process.argv[1],'utf8'),c);"
    "console.log(JSON.stringify({products:c.products,subproducts:c.subproducts,delmodes:c.delmodes,"
    "prods:c.prods,cats:c.cats}));");

class ProductDataTest : public zvtest::ShopDataTest {
protected:
  void SetUp() override {
    ShopDataTest::SetUp();
    PutTemplate(QStringLiteral("zvsc.data.js"), kDataTemplate);
  }
  // Runs the data step; the data script's lists as node reads them.
  QJsonObject Run() {
    // Each call starts a new pass, so a test can change the site or the catalogue and call Run
    // again to see the lists rebuilt.
    TZvCartPass pass(*FSite);
    SaveDataScripts(pass);
    const QString file = Out(QStringLiteral("_zvsc/zvsc.data.js"));
    QString message;
    EXPECT_TRUE(zvtest::NodeAcceptsFile(file, &message)) << message.toStdString();
    const QString out = zvtest::NodeOutput(kEval, file);
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8());
    EXPECT_TRUE(doc.isObject()) << out.toStdString();
    return doc.object();
  }
  // The first row whose column 0 equals the id. No match gives an empty array, where Qt reads any
  // column as undefined, that is "" as a string and 0 as a number.
  static QJsonArray Row(const QJsonArray& rows, const QString& id) {
    for (const auto& r : rows)
      if (r.toArray().at(0).toString() == id) return r.toArray();
    return {};
  }
};

TEST_F(ProductDataTest, ProductRowsOfTheCatalogue) {
  zvtest::NeedPeer("node");
  MakeCatalogue();
  const QJsonObject data = Run();
  const QJsonArray products = data.value("products").toArray();
  const QString poster = FPosters->ShopItem_GetPUID(FPosters->Item_GetAllItems().value(0));
  QStringList ids;
  for (const auto& p : products) {
    EXPECT_EQ(p.toArray().size(), 20);
    ids << p.toArray().at(0).toString();
  }
  // The item whose price does not read is left out of every list.
  EXPECT_EQ(ids, (QStringList{Id('a'), Id('c'), Id('d'), Id('e'), poster}));
  EXPECT_FALSE(Script("zvsc.data.js").contains("BROKEN"));
  EXPECT_FALSE(Script("zvsc.data.js").contains("HIDDEN-REF")); // a disabled item

  const QJsonArray mug = Row(products, Id('a'));
  // A trailing backslash would escape the closing quote if it were written as it stands, and spoil
  // the rest of the row.
  EXPECT_EQ(mug.at(1).toString(), "MUG-1\\");
  EXPECT_EQ(mug.at(2).toString(), "Mug \"big\" \\");
  EXPECT_FALSE(mug.at(3).toString().isEmpty()); // the catalogue search links to the item's page
  EXPECT_EQ(mug.at(4).toString(), "12.50");
  EXPECT_EQ(mug.at(6).toString(), "ECO001"); // automatic tax turned off, the other turned on
  EXPECT_EQ(mug.at(7).toString(), "0.3");
  EXPECT_EQ(mug.at(10).toString(), "1");
  EXPECT_EQ(mug.at(11).toString(), "-1"); // pqtemax 0
  EXPECT_EQ(mug.at(13).toString(), "7");
  EXPECT_EQ(mug.at(14).toInt(), 1);
  EXPECT_EQ(mug.at(18).toArray(), QJsonArray({QJsonArray{5, 11.5}, QJsonArray{10, 10}}));
  EXPECT_EQ(mug.at(19).toArray(), QJsonArray());

  const QJsonArray service = Row(products, Id('c'));
  EXPECT_EQ(service.at(6).toString(), "VAT001");
  EXPECT_EQ(service.at(7).toString(), "0");
  EXPECT_EQ(service.at(8).toString(), "/");
  EXPECT_EQ(service.at(13).toString(), "-1");

  const QJsonArray ebook = Row(products, Id('d'));
  EXPECT_EQ(ebook.at(9).toString(), "");
  EXPECT_EQ(ebook.at(11).toString(), "1");
  EXPECT_EQ(ebook.at(13).toString(), "-1");
  EXPECT_EQ(ebook.at(17).toString(), "book.pdf");

  const QJsonArray lamp = Row(products, Id('e'));
  EXPECT_EQ(lamp.at(11).toString(), "0");
  EXPECT_EQ(lamp.at(13).toString(), "0");
  EXPECT_EQ(lamp.at(14).toInt(), 7);

  const QJsonArray unpriced = Row(products, poster);
  EXPECT_EQ(unpriced.at(4).toString(), "-1");
  EXPECT_EQ(unpriced.at(5).toString(), "");

  // One sub-product block: the file product with variants has none.
  const QJsonArray subs = data.value("subproducts").toArray();
  ASSERT_EQ(subs.size(), 1);
  const QJsonArray block = subs.at(0).toArray();
  EXPECT_EQ(block.at(0).toString(), Id('a'));
  // Codes such as "01" have to stay strings to keep their zero, while 1.5 and 0.1 have to arrive
  // as numbers; QJsonArray equality tells the two apart.
  EXPECT_EQ(block.at(1).toArray(),
            QJsonArray({QJsonArray{"Colour", QJsonArray{QJsonArray{"01", "Red", 1.5, 0, QJsonArray{2}, ""},
                                                        QJsonArray{"02", "Blue \"sky\"", 0, 0.1, QJsonArray{}, ""}}}}));
  EXPECT_EQ(block.at(2).toArray(), QJsonArray({QJsonArray{"01", "MUG-R", "", 13, -1, 4, QJsonArray{}, ""},
                                               QJsonArray{"02", "MUG-B", "", -1, -1, 0, QJsonArray{}, ""}}));

  // Without delivery modes, the one row of every selling country.
  const QJsonArray del = data.value("delmodes").toArray();
  ASSERT_EQ(del.size(), 1);
  EXPECT_EQ(del.at(0).toArray().at(0).toString(), "00000");
}

TEST_F(ProductDataTest, EmptyCatalogueAndBasicSearch) {
  zvtest::NeedPeer("node");
  // Run comes before MakeCatalogue here, so both lists are built from nothing and have to leave
  // empty brackets.
  Run();
  EXPECT_TRUE(Script("zvsc.data.js").contains("var products=[];"));
  EXPECT_TRUE(Script("zvsc.data.js").contains("var subproducts=[];"));
  MakeCatalogue();
  FSite->SetSE_Type(QStringLiteral("basic"));
  FSite->SetUseItemCartLinks(false);
  const QJsonArray products = Run().value("products").toArray();
  EXPECT_EQ(Row(products, Id('a')).at(3).toString(), "");
  EXPECT_EQ(Script("zvsc.search2.js"), "<none>");
}

TEST_F(ProductDataTest, TaxesOfAProduct) {
  // The figure after the equals sign says whether a tax applies by itself: VAT=1 does, ECO=0 does
  // not. A product's overrides replace that figure tax by tax, so "ECO=0,VAT=1" changes nothing
  // and gives VAT alone.
  const QString list = QStringLiteral("VAT=1/20%#VAT\r\nECO=0/1#Eco\r\n");
  const struct {
    const char *overrides, *taxes;
  } cases[] = {{"", "VAT"}, {"VAT=0", ""}, {"ECO=1", "VAT,ECO"}, {"VAT=0,ECO=1", "ECO"}, {"ECO=0,VAT=1", "VAT"}};
  for (const auto& c : cases) EXPECT_EQ(ProductTaxes(list, QLatin1String(c.overrides)), QLatin1String(c.taxes)) << c.overrides;
}

TEST_F(ProductDataTest, QuantityPricesAreNumbersOnly) {
  // The result goes into the script without quotes, so a pair is kept only when both halves read
  // as numbers. In "3:1);alert(1" the price is not cut to 1: the whole pair goes. A decimal comma
  // becomes a point and trailing zeros stay.
  const struct {
    const char *stored, *script;
  } cases[] = {{"", "[]"},
               {"5:9.50;10:9.00", "[[5,9.50],[10,9.00]]"},
               {"5:9,50", "[[5,9.50]]"},
               {"5:abc;x:1;7", "[]"},
               {"3:1);alert(1", "[]"}};
  for (const auto& c : cases) EXPECT_EQ(QuantityPricesScript(QLatin1String(c.stored)), QLatin1String(c.script)) << c.stored;
}

class CatalogSearchTest : public ProductDataTest {
protected:
  void SetUp() override {
    ProductDataTest::SetUp();
    PutTemplate(QStringLiteral("zvsc.search2.js"),
                "var cats=[%SE_CATALOGS%];\nvar prods=[%SE_PRODUCTS%];\nvar n=%SE_MAX_RESULT%,s=%SE_SORTCOMPARE%;\n"
                "var t=\"%LBL_QUERY_RESULT%\",w=%MIN_WORD_LEN%;\n");
  }
  QJsonObject Search() {
    const QString file = Out(QStringLiteral("_zvsc/zvsc.search2.js"));
    QString message;
    EXPECT_TRUE(zvtest::NodeAcceptsFile(file, &message)) << message.toStdString();
    return QJsonDocument::fromJson(zvtest::NodeOutput(kEval, file).toUtf8()).object();
  }
};

TEST_F(CatalogSearchTest, SearchRowsAndCatalogues) {
  zvtest::NeedPeer("node");
  MakeCatalogue();
  FSite->SetSE2_UseCatalogFilter(true);
  Run();
  // Node keeps the byte order mark when it reads the file as utf8, and JavaScript counts it as
  // white space, so the script still compiles.
  EXPECT_TRUE(zvtest::ReadBytes(Out(QStringLiteral("_zvsc/zvsc.search2.js"))).startsWith("\xEF\xBB\xBF"));
  const QJsonObject s = Search();
  // The catalogue list drops the quotes of the name; the mug's row below keeps them.
  EXPECT_EQ(s.value("cats").toArray(), QJsonArray({"Shop one"}));
  const QJsonArray rows = s.value("prods").toArray();
  ASSERT_EQ(rows.size(), 5);
  const QJsonArray mug = Row(rows, Id('a'));
  EXPECT_EQ(mug.at(1).toString(), "A fine mug");
  EXPECT_EQ(mug.at(2).toString(), "Shop \"one\"");
  // The variants' references follow the item's own text, so the parent's row holds MUG-R and MUG-B
  // as words too.
  EXPECT_EQ(mug.at(3).toString(), "Hot & cold MUG-R MUG-B");
  EXPECT_EQ(mug.at(4).toInt(), 1);
  EXPECT_EQ(rows.at(4).toArray().at(4).toInt(), -1); // the catalogue without prices
  EXPECT_FALSE(Script("zvsc.search2.js").contains("BROKEN"));

  // A topic left out of the site's search keeps only its ids.
  FShop->SetDisableLocalSearchEng(true);
  Run();
  const QJsonArray hidden = Row(Search().value("prods").toArray(), Id('a'));
  // Only a real JSON null passes; a missing row would read as undefined, so this also shows that
  // the row is still there.
  EXPECT_TRUE(hidden.at(1).isNull());
  EXPECT_EQ(hidden.at(4).toInt(), -1);
  FShop->SetDisableLocalSearchEng(false);

  FSite->SetSE2_UseCatalogFilter(false);
  Run();
  EXPECT_EQ(Search().value("cats").toArray(), QJsonArray());
}

} // namespace

} // namespace test_uzvProductData
