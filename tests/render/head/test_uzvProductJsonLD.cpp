/*
 * Checks the schema.org Product block of a shop item's page, along with the currency and stock
 * rules behind it. The fixture sets up one priced item in the publish pass, and its small
 * accessors look up the shop, the item's product data and the resulting element anew on each call,
 * so a test changes one setting and asks again. The document is compared as raw text and also
 * after parsing by node, which shows that the escapes read back as the intended characters. The
 * last test walks through the combinations that decide availability.
 */
#include "uzvProductJsonLD.h"
#include "zvRenderMediaTestSupport.h"

namespace test_uzvProductJsonLD {

using zvtest::RenderMediaTest;
using zvtest::ToolOutput;

namespace {

// Blanks at the ends and letter case do not matter. A lone currency sign is mapped to its code,
// and in a longer text a code counts before the sign: C$ cad gives CAD, not USD. Text without a
// known code, such as kr, gives an empty string. The \x bytes are the UTF-8 forms of the euro,
// pound and yen signs.
TEST(ProductValues, CurrencyCodeOf) {
  const struct {
    const char* text;
    const char* code;
  } cases[] = {
      {"eur", "EUR"}, {"CHF", "CHF"},   {"SEK", "SEK"}, {"US$", "US$"}, {"\xE2\x82\xAC ", "EUR"},
      {"$", "USD"},   {"kr", ""},       {" usd ", "USD"}, {"Fr. chf", "CHF"}, {"\xC2\xA3", "GBP"},
      {"\xC2\xA5", "JPY"}, {"C$ cad", "CAD"}, {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CurrencyCodeOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.code)) << c.text;
}

// A blank quantity counts as in stock, and so does any number other than zero, negative ones
// included. Text that is no number does not, which covers 1,5 because the decimal sign has to be a
// point.
TEST(ProductValues, IsInStockQuantity) {
  const struct {
    const char* q;
    bool inStock;
  } cases[] = {{"", true},   {"  ", true},  {"0", false},    {"3", true},   {"-2", true},  {"abc", false},
               {"0.0", false}, {"1.5", true}, {"1,5", false}, {" 7 ", true}, {"-0", false}};
  for (const auto& c : cases) EXPECT_EQ(IsInStockQuantity(QString::fromUtf8(c.q)), c.inStock) << c.q;
}

class ProductJsonLDTest : public RenderMediaTest {
protected:
  void SetUp() override {
    RenderMediaTest::SetUp();
    Pass(QStringLiteral("publish"));
    Shop()->SetUsePrice(true);
    FSite->SetSiteCurrencyString(QStringLiteral("EUR"));
    // Product() goes through FMug, so the item has to be found before the reference is written.
    FMug = Item(QStringLiteral("Catal001"), QStringLiteral("30000000000000000000000000000001"));
    Product()->WriteString(QStringLiteral("reference"), QStringLiteral("MUG-1"));
  }
  TZvTopic* Shop() const { return Topic(QStringLiteral("Catal001")); }
  TXMLTag* Product() const { return FMug->FindTag(QStringLiteral("shopinfo")); }
  QString JsonLD() const { return GetProductJsonLD(*Shop(), FMug); }
  // The JSON text of the script element.
  static QString JsonText(const QString& element) {
    const QString open = QStringLiteral("<script type=\"application/ld+json\">");
    const QString close = QStringLiteral("</script>");
    EXPECT_TRUE(element.startsWith(open) && element.endsWith(close)) << element.toStdString();
    return element.mid(open.size(), element.size() - open.size() - close.size());
  }
  // The availability the document gives.
  QString AvailabilityOf() const {
    const QString text = JsonText(JsonLD());
    const QString key = QStringLiteral("\"availability\":\"https://schema.org/");
    const qsizetype at = text.indexOf(key);
    // The text after the key runs on to the end of the JSON; section keeps the part before the
    // next quote, for example InStock. A document without the member gives an empty string.
    return at < 0 ? QString() : text.mid(at + key.size()).section(u'"', 0, 0);
  }

  // The item under test, set in SetUp. Product() and JsonLD() use it without a null check.
  TXMLTag* FMug = nullptr;
};

TEST_F(ProductJsonLDTest, DocumentParsedByNodeInMemberOrder) {
  TXMLTag* bv = Shop()->Item_GetFirstBrickVal(FMug);
  // Covers three things at once: the b element is dropped, the entities are decoded to a real
  // script end tag that then needs escaping, and the last character lies outside the 16-bit range,
  // so it comes out as the surrogate pair D83D DE00.
  bv->WriteString(QStringLiteral("title"), QStringLiteral("Caf\u00E9 <b>mug</b> &lt;/script&gt; \U0001F600"));
  bv->WriteString(QStringLiteral("text"), QStringLiteral("<p>Holds \"tea\" and coffee \\ both</p>"));
  Product()->WriteString(QStringLiteral("reference"), QStringLiteral("MUG\t1"));
  Product()->WriteString(QStringLiteral("shippingweight"), QStringLiteral("0.35"));
  FSite->SetOrganizationName(QStringLiteral("Mugs & Co"));
  FSite->SetOrganizationVATNumber(QStringLiteral("FR123"));
  const QString pic = AddPicture(QStringLiteral("mug.jpg"), 1200, 900);
  SetPictures(QStringLiteral("Catal001"), bv, {pic});

  const QString element = JsonLD();
  const QString text = JsonText(element);
  // Only ASCII, no "<" at all, the escapes the page needs.
  for (QChar c : text) ASSERT_TRUE(c.unicode() >= 32 && c.unicode() <= 127) << text.toStdString();
  EXPECT_FALSE(text.contains(u'<'));
  EXPECT_TRUE(text.contains(QLatin1String("Caf\\u00E9 mug \\u003C/script> \\uD83D\\uDE00"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("\"sku\":\"MUG\\u00091\""))) << text.toStdString();

  // With -e there is no script file in the arguments, so process.argv[1] is the JSON file.
  // Object.keys lists these names in the order they stand in the document, which is how the member
  // order gets checked. The result is printed as one array, to be compared in a single step.
  const QString script = QStringLiteral(
      "const d = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8'));"
      "const keys = o => Object.keys(o).join(',');"
      "console.log(JSON.stringify([keys(d), keys(d.offers), keys(d.brand), keys(d.weight), d.name, d.description,"
      " d.sku, d.image, d.brand.name, d.offers.price, d.offers.priceCurrency, d.offers.availability, d.offers.url,"
      " d.weight.value, d.weight.unitCode, d['@context']]));");
  // console.log ends its output with a line break, which trimmed removes.
  const QString out =
      ToolOutput(QStringLiteral("node"), {QStringLiteral("-e"), script, WriteFile(QStringLiteral("ld.json"), text.toUtf8())})
          .trimmed();
  const QString pageUrl = QStringLiteral("https://www.example.com/") +
                          GetPageFN(*FSite, TZvTopicRef::Of(Shop()), TZvItemRef::Of(FMug));
  const QString image = QStringLiteral("https://www.example.com/") + Shop()->BrickVal_GetPic(bv, 0, 1024, true);
  // JSON.stringify writes the parsed values back with its own escapes: the accented letter and the
  // end tag appear as they are, and the tab as \t. The image is an array, so it stands in brackets
  // of its own, and the brand name is the organization's name.
  const QString expected =
      QStringLiteral(R"(["@context,@type,name,description,sku,image,brand,offers,weight",)"
                     R"("@type,price,priceCurrency,availability,url","@type,name","@type,value,unitCode",)") +
      QStringLiteral("\"Caf\u00E9 mug </script> \U0001F600\",") +
      QStringLiteral(R"("Holds \"tea\" and coffee \\ both","MUG\t1",[")") + image +
      QStringLiteral(R"("],"Mugs & Co","1.50","EUR","https://schema.org/InStock",")") + pageUrl +
      QStringLiteral(R"(","0.35","KGM","https://schema.org"])");
  EXPECT_EQ(out, expected);
}

TEST_F(ProductJsonLDTest, WhenThereIsNoDocument) {
  // Proves that the starting state gives a document. The steps below break one condition at a time
  // and restore it before the next, so an empty result has a single cause.
  EXPECT_FALSE(JsonLD().isEmpty());
  // A price of "0" is a price.
  Product()->WriteString(QStringLiteral("price"), QStringLiteral("0"));
  EXPECT_TRUE(JsonLD().contains(QLatin1String("\"price\":\"0\"")));
  // A price of blanks counts as none, unlike the zero above.
  Product()->WriteString(QStringLiteral("price"), QStringLiteral(" "));
  EXPECT_EQ(JsonLD(), QString());
  Product()->WriteString(QStringLiteral("price"), QStringLiteral("2"));

  FSite->SetCustomHEAD(QStringLiteral("<script type=\"application/ld+json\">{}</script>"));
  EXPECT_EQ(JsonLD(), QString());
  FSite->SetCustomHEAD(QString());
  // The bare type name is enough here; no script element has to surround it. The item's own HEAD
  // suppresses the document just as the site's does.
  Shop()->Item_SetCustomHEAD(FMug, QStringLiteral("application/ld+json"));
  EXPECT_EQ(JsonLD(), QString());
  Shop()->Item_SetCustomHEAD(FMug, QString());
  // Shows that both HEAD texts are out of the way before the switches are tried.
  EXPECT_FALSE(JsonLD().isEmpty());

  FSite->SetOrganizationGenerateJsonLD(false);
  EXPECT_EQ(JsonLD(), QString());
  FSite->SetOrganizationGenerateJsonLD(true);
  Shop()->SetUsePrice(false);
  EXPECT_EQ(JsonLD(), QString());
  Shop()->SetUsePrice(true);
  Pass(QStringLiteral("design"));
  EXPECT_EQ(JsonLD(), QString());
  Pass(QStringLiteral("publish"));
  // A blank name.
  EXPECT_EQ(GetProductJsonLD(*Shop(), Item(QStringLiteral("Catal001"), QStringLiteral("30000000000000000000000000000002"))),
            QString());
  // An album item is no product.
  Topic(QStringLiteral("Album001"))->SetUsePrice(true);
  // Prices were switched on for the album just above, so a missing price setting is not what
  // leaves the result empty.
  EXPECT_EQ(GetProductJsonLD(*Topic(QStringLiteral("Album001")),
                             Item(QStringLiteral("Album001"), QStringLiteral("20000000000000000000000000000003"))),
            QString());
}

TEST_F(ProductJsonLDTest, WithoutSiteAddressNoImageAndNoUrl) {
  SetPictures(QStringLiteral("Catal001"), Shop()->Item_GetFirstBrickVal(FMug),
              {AddPicture(QStringLiteral("mug.jpg"), 1200, 900)});
  // The picture shows up while the site has an address, so its absence below is due to the address
  // and not to the picture.
  EXPECT_TRUE(JsonLD().contains(QLatin1String("\"image\":[")));
  FSite->SettingsArea(QStringLiteral("site.host"))->WriteString(QStringLiteral("remote_site"), QString());
  // Compared in full, so that neither image nor url can slip in; the price and the availability
  // remain.
  const QString text = JsonText(JsonLD());
  EXPECT_EQ(text, QStringLiteral(R"({"@context":"https://schema.org","@type":"Product","name":"Blue mug",)"
                                 R"("sku":"MUG-1","offers":{"@type":"Offer","price":"1.50","priceCurrency":"EUR",)"
                                 R"("availability":"https://schema.org/InStock"}})"));
  // A currency without a code leaves the member out.
  FSite->SetSiteCurrencyString(QStringLiteral("kr"));
  // CurrencyCodeOf gives an empty string for kr, and the member is then dropped instead of being
  // written empty.
  EXPECT_FALSE(JsonLD().contains(QLatin1String("priceCurrency")));
}

// The rows follow an order of precedence. A disabled order is OutOfStock whatever else is set,
// then a service or file is InStock, then a quantity in stock on the product or a sub-product is
// InStock. What remains is BackOrder if ordering beyond the stock is allowed and the status is not
// outofstock, otherwise OutOfStock. Quantity 0 with ordering allowed gives BackOrder; adding
// outofstock turns it into OutOfStock.
TEST_F(ProductJsonLDTest, AvailabilityTable) {
  const struct {
    const char* quantity;
    const char* ptype;
    bool disabled;
    const char* subQuantity; // nullptr: no sub-products
    bool orderMore;
    // Matters once nothing is in stock: the row with a sub-quantity of 4 is InStock in spite of
    // outofstock.
    const char* stockStatus;
    const char* availability;
  } cases[] = {
      {"", "", false, nullptr, true, "", "InStock"},
      {"3", "", false, nullptr, true, "", "InStock"},
      {"-2", "", false, nullptr, false, "", "InStock"},
      {"0", "", false, nullptr, true, "", "BackOrder"},
      {"0", "", false, nullptr, true, "outofstock", "OutOfStock"},
      {"0", "", false, nullptr, false, "", "OutOfStock"},
      {"abc", "", false, "", true, "outofstock", "OutOfStock"},  // an empty sub-quantity does not count
      {"abc", "", false, "4", true, "outofstock", "InStock"},
      {"0", "service", false, nullptr, false, "", "InStock"},
      {"0", "file", false, nullptr, false, "", "InStock"},
      {"0", "service", true, nullptr, true, "", "OutOfStock"},
      {"5", "", true, nullptr, true, "", "OutOfStock"},
  };
  for (const auto& c : cases) {
    TXMLTag* p = Product();
    p->WriteString(QStringLiteral("quantity"), QString::fromUtf8(c.quantity));
    p->WriteString(QStringLiteral("ptype"), QString::fromUtf8(c.ptype));
    p->WriteString(QStringLiteral("disable_order"), c.disabled ? QStringLiteral("1") : QStringLiteral("0"));
    p->WriteString(QStringLiteral("stockstatus"), QString::fromUtf8(c.stockStatus));
    // The same product serves all rows, so sub-products left by an earlier one have to go or they
    // would count again.
    p->DeleteTag(QStringLiteral("subitems"));
    if (c.subQuantity) {
      // The true argument asks for the tag to be created, since it was deleted just before. This
      // first sub-product gets an empty quantity and the row's value goes to the second, so the 4
      // is found only if the search goes past the first.
      p->FindTag(QStringLiteral("subitems"), true)->AddChild(QStringLiteral("subitem"));
      p->FindTag(QStringLiteral("subitems.subitem"))->WriteString(QStringLiteral("quantity"), QString());
      TXMLTag* second = p->FindTag(QStringLiteral("subitems"))->AddChild(QStringLiteral("subitem"));
      second->WriteString(QStringLiteral("quantity"), QString::fromUtf8(c.subQuantity));
    }
    // This one is a setting of the site, not of the product, and is therefore set anew for each
    // row.
    FSite->SetCanOrderMoreThanInStock(c.orderMore);
    EXPECT_EQ(AvailabilityOf(), QString::fromUtf8(c.availability))
        << c.quantity << " " << c.ptype << " " << c.disabled << " " << (c.subQuantity ? c.subQuantity : "-") << " "
        << c.orderMore << " " << c.stockStatus;
  }
}

} // namespace

} // namespace test_uzvProductJsonLD
