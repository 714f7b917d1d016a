/*
 * Compares the exact text of the coupon, stock state and tax rows of the shop's scripts, down to
 * spaces, separators and escapes. Each test writes settings into the site, as XML elements, site
 * texts or through setters, and then calls the row function. The coupon tests also cover the salt
 * and the hash that stands in a row in place of the readable code. Node runs nothing here, so the
 * expected strings are the only check of the syntax.
 */
#include "sDVIniFile.h"
#include "sDVNames.h"
#include "uzvShopDataLists.h"
#include "uzvShopScript.h"
#include "uzvShopScriptValues.h"
#include "zvShopTestSupport.h"

namespace test_uzvShopDataLists {

namespace {

class CouponsTest : public zvtest::ShopScriptTest {
protected:
  void AddCoupon(const QString& inner) {
    TXMLTag* coupons = FSite->SettingsArea("site.shopcart.rebates.coupons");
    ASSERT_TRUE(coupons->AddChild("coupon")->ParseXML("<coupon>" + inner + "</coupon>"));
  }
  // Splitting an empty result would still give one empty string, so the case without coupons calls
  // GetCouponRows itself.
  QStringList Rows(const QString& salt = "abc123") { return GetCouponRows(*FSite, salt).split(",\r\n"); }
};

TEST_F(CouponsTest, Rows) {
  EXPECT_EQ(GetCouponRows(*FSite, "abc123"), "");
  AddCoupon("<codename>Promo</codename><label>Ten \"off\"</label><scope>all</scope><type>fixed</type>"
            "<value>10.5</value><minamount>20</minamount>");
  // A percent is divided by 100 and limited to 1, so 250 gives 1.
  AddCoupon("<codename>big</codename><type>percent</type><value>250</value>");
  AddCoupon("<codename>ship</codename><type>shipping</type><shippingtype>percent</shippingtype><value>50</value>");
  // With no code required the hash is left empty, although a codename is stored. The date is
  // padded to eight digits: 2024, 3, 5 gives 20240305.
  AddCoupon("<coderequired>false</coderequired><codename>auto</codename><type>percent</type><value>20</value>"
            "<startdate><year>2024</year><month>3</month><day>5</day></startdate>");
  // A decimal comma is read as a point, 12,5 giving 0.125, and an unreadable minimum counts as 0.
  AddCoupon("<codename></codename><type>percent</type><value>12,5</value><minamount>x</minamount>");
  // The value is written without quotes, so text that is not a number as a whole becomes 0 rather
  // than 1. With no type stored the row says fixed.
  AddCoupon("<codename>bad</codename><value>1);alert(1</value>");
  AddCoupon("<codename>neg</codename><type>percent</type><value>-10</value>");
  const QStringList rows = Rows();
  ASSERT_EQ(rows.size(), 7);
  const QString promo = SaltedCodeHash("Promo", true, "abc123");
  EXPECT_EQ(rows[0], " [ \"" + promo + "\",\"Ten \\\"off\\\"\",\"all\",\"fixed\",10.5,20,\"\",\"\"]");
  EXPECT_EQ(rows[1], " [ \"" + SaltedCodeHash("big", true, "abc123") + "\",\"\",\"\",\"percent\",1,0,\"\",\"\"]");
  EXPECT_EQ(rows[2], " [ \"" + SaltedCodeHash("ship", true, "abc123") + "\",\"\",\"\",\"shipping\",0.5,0,\"\",\"\"]");
  EXPECT_EQ(rows[3], " [ \"\",\"\",\"\",\"percent\",0.2,0,\"20240305\",\"\"]");
  EXPECT_EQ(rows[4], " [ \"\",\"\",\"\",\"percent\",0.125,0,\"\",\"\"]");
  EXPECT_EQ(rows[5], " [ \"" + SaltedCodeHash("bad", true, "abc123") + "\",\"\",\"\",\"fixed\",0,0,\"\",\"\"]");
  EXPECT_EQ(rows[6], " [ \"" + SaltedCodeHash("neg", true, "abc123") + "\",\"\",\"\",\"percent\",-0.1,0,\"\",\"\"]");
  EXPECT_EQ(promo.size(), 32);
}

TEST_F(CouponsTest, CodeCase) {
  AddCoupon("<codename>Promo</codename>");
  AddCoupon("<codename>PROMO</codename>");
  QStringList rows = Rows();
  // The coupons differ only in the case of the code, so equal rows mean equal hashes.
  EXPECT_EQ(rows[0], rows[1]);
  FSite->SetRebateSensitive(true);
  rows = Rows();
  EXPECT_NE(rows[0], rows[1]);
  EXPECT_TRUE(rows[0].contains(SaltedCodeHash("Promo", false, "abc123")));
  // Hashes are over the code's UTF-8 bytes.
  FSite->SetRebateSensitive(false);
  // Capitals here against small letters in the coupon: the folding covers accented letters too.
  const QString utf8 = "\"" + SaltedCodeHash(QString::fromUtf8("ÉTÉ"), true, "abc123") + "\"";
  AddCoupon(QString::fromUtf8("<codename>été</codename>"));
  EXPECT_TRUE(Rows()[2].startsWith(" [ " + utf8));
}

TEST_F(CouponsTest, Salt) {
  const QString salt = GetCouponSalt(*FSite);
  EXPECT_EQ(salt.size(), 6);
  // Built from a word and the site's id alone, so repeated calls give the same salt and hashes
  // made with it can be made again.
  EXPECT_EQ(salt, ShortIdFromText(6, "kupons" + FSite->GetUniqueID()));
  EXPECT_EQ(GetCouponSalt(*FSite), salt);
  // The word is a program setting.
  auto ini = std::make_unique<TDVIniFile>(PathOf("Zarvo.ini"));
  ini->WriteString("General", "CouponSaltWord", "other!");
  SetSettingsIni(std::move(ini));
  EXPECT_EQ(GetCouponSalt(*FSite), ShortIdFromText(6, "other!" + FSite->GetUniqueID()));
  // Removes the ini file again, so the changed word does not outlast the test.
  SetSettingsIni(nullptr);
}

class StockStatesAndTaxesTest : public zvtest::ShopScriptTest {};

TEST_F(StockStatesAndTaxesTest, StockStateRows) {
  SetSiteTexts("Stock status: In stock=In \"stock\"\r\nStock status: Out of stock=Gone\r\n");
  for (const bool more : {false, true}) {
    FSite->SetCanOrderMoreThanInStock(more);
    const QString flag = more ? "true" : "false";
    // The split leaves the commas on the rows, so the first six end in a comma and the last, which
    // closes the list, does not.
    const QStringList rows = GetStockStateRows(*FSite).split("\r\n");
    ASSERT_EQ(rows.size(), 7);
    const QString in = FSite->GetStockStatusLabelFromInternalName("instock");
    EXPECT_EQ(rows[0], "[ STS_OK, \"stock.ok.svg\", \"" + ShopJs(in) + "\", " + flag + " ],");
    EXPECT_TRUE(rows[1].startsWith("[ STS_LTD, \"stock.ltd.svg\", \""));
    EXPECT_TRUE(rows[5].startsWith("[ STS_OUT_4, \"stock.out4.svg\",  \"")) << rows[5].toStdString();
    EXPECT_TRUE(rows[5].endsWith("\", " + flag + " ],"));
    EXPECT_TRUE(rows[6].startsWith("[ STS_OUT_DEF, \"stock.outdef.svg\", \""));
    EXPECT_TRUE(rows[6].endsWith("\", false ]"));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(rows[i].endsWith(" " + flag + " ],")) << i;
  }
  EXPECT_TRUE(GetStockStateRows(*FSite).startsWith("[ STS_OK, \"stock.ok.svg\", \"In \\\"stock\\\"\", true ],"));
  EXPECT_TRUE(GetStockStateRows(*FSite).endsWith("[ STS_OUT_DEF, \"stock.outdef.svg\", \"Gone\", false ]"));
}

TEST_F(StockStatesAndTaxesTest, TaxRows) {
  EXPECT_EQ(GetTaxRows(*FSite), "");
  TXMLTag* taxes = FSite->SettingsArea("site.shopcart.taxes");
  TXMLTag* vat = taxes->AddChild("tax");
  vat->WriteString("uid", "vat");
  // Each line holds countries and a rate: FR;BE=20 turns into FR,BE:20, lines are joined by
  // slashes and blank ones dropped.
  vat->WriteString("zones", "FR;BE=20\r\nDE=19\r\n\r\n");
  vat->WriteString("label", "VAT {RATE}");
  vat->WriteString("label-de", "MwSt \"{RATE}\"");
  vat->WriteString("showbyline", "1");
  TXMLTag* eco = taxes->AddChild("tax");
  // The uid is written in single quotes, so its apostrophe has to be escaped.
  eco->WriteString("uid", "e'co");
  eco->WriteString("zones", "*=0.5");
  eco->WriteString("type", "fixed");
  EXPECT_EQ(GetTaxRows(*FSite), "['vat',\"FR,BE:20/DE:19\",\"VAT {RATE}\",\"rate\",true],\r\n"
                                "['e\\'co',\"*:0.5\",\"\",\"fixed\",false]");
  // The extension picks the label: with -de the row takes label-de in place of label.
  FSite->FML_LangISO639Ext = "-de";
  EXPECT_TRUE(GetTaxRows(*FSite).startsWith("['vat',\"FR,BE:20/DE:19\",\"MwSt \\\"{RATE}\\\"\",\"rate\",true]"));

  const struct {
    const char *stored, *script;
  } zones[] = {{"FR;BE=20\r\nDE=19", "FR,BE:20/DE:19"}, {"FR;BE=20\nDE=19\n", "FR,BE:20/DE:19"}, {"", ""}};
  for (const auto& z : zones) EXPECT_EQ(TaxZonesScriptText(z.stored), z.script) << z.stored;
}

} // namespace

} // namespace test_uzvShopDataLists
