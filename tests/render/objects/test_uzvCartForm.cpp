// The purchase block: the shop script's placeholder and calls, or the price table.
#include "zvObjectTestSupport.h"

#include "uzvCartForm.h"
#include "uzvParagraphObjects.h"

namespace test_uzvCartForm {

using zvtest::ObjectTest;

namespace {

// Checks the purchase block of one shop item, both the markup BrickVal_GenerateCartForm returns
// and the ready script FSite gathers along the way. With the cart on, the block is an almost empty
// div named by the item's product id, which two dosc calls fill; with it off, the block is a
// static price table. A test starts a pass with EditPass, writes settings to the topic or item,
// then calls Form. Settings and script add up within a test, so the order of the steps matters.
class CartFormTest : public ObjectTest {
protected:
  TZvTopic* Shop() { return Topic("Shop0002"); }
  TXMLTag* ShopItem() { return Shop()->Item_GetAllItems().first(); }
  TXMLTag* Bv() { return Para("Shop0002", "BvShp001"); }
  QString Form(bool compacted, bool priceOnly, bool cartButton) {
    return BrickVal_GenerateCartForm(*Shop(), Bv(), compacted, false, priceOnly, cartButton);
  }
  QString Puid() { return Shop()->ShopItem_GetPUID(ShopItem()); }
};

} // namespace

TEST_F(CartFormTest, CartPlaceholderAndShopScriptCalls) {
  EditPass("publish", false);
  const QString id = Puid();
  // The id goes into every string expected below, so a wrong length ends the test here instead of
  // failing each comparison.
  ASSERT_EQ(id.size(), 6);
  FSite->SetDisplayCatalogReference(true);
  EXPECT_EQ(Form(false, false, true), "<div id=\"" + id + "\"><!----></div>");
  // The first call fills the div and the second updates it, so their order is part of what is
  // expected.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "$(\"#" + id + "\").html(dosc(\"dp\",\"" + id + "\",false,true,true,false));" +
                                       "dosc(\"up\",\"" + id + "\",true);");
  // Ordering disabled, references hidden, compact card without button.
  FSite->FGP_DocReadyJs().clear();
  FSite->SetDisplayCatalogReference(false);
  ShopItem()->WriteBool("shopinfo.disable_order", true);
  EXPECT_EQ(Form(true, false, false), "<div id=\"" + id + "\"><!----></div>");
  // All four inputs are the opposite of the first call, so every flag must flip:
  // false,true,true,false becomes true,false,false,true, and the flag of the second call goes from
  // true to false.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "$(\"#" + id + "\").html(dosc(\"dp\",\"" + id + "\",true,false,false,true));" +
                                       "dosc(\"up\",\"" + id + "\",false);");
}

TEST_F(CartFormTest, PriceTableWithoutCart) {
  EditPass("publish", false);
  Shop()->XMLData()->WriteBool("general.usecart", false);
  FSite->SetDisplayCatalogReference(true);
  ShopItem()->WriteString("shopinfo.reference", "MUG-1");
  // The expected price comes from the site's own formatter, so this test covers the table and not
  // the price format. The check on zv-price makes sure that the comparison is not made with an
  // empty text.
  const QString price = FSite->FormatPriceToHTML("9.90", false);
  ASSERT_TRUE(price.contains("zv-price"));
  ASSERT_EQ(Shop()->_LC("Product price label"), "Price");
  const QString head = "<table style=\"border-collapse: collapse;\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";
  EXPECT_EQ(Form(false, false, true), head + "<tr><td align=\"right\">" + Shop()->_LC("Product price label") +
                                          ":&nbsp;</td><td align=\"left\">" + price + "</td></tr>" +
                                          "<tr><td align=\"right\">" + Shop()->_LC("Product reference label") +
                                          ":&nbsp;</td><td align=\"left\">MUG-1</td></tr></table>");
  // The table is complete in the markup, so nothing may be left for a script to fill.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
  // Design pages: the reference in its own element; right-to-left swaps the alignments.
  EditPass("design", true);
  FSite->FML_IsRTL = true;
  const QString design = Form(false, false, true);
  // Compared with the publish table, left and right change places and the bare reference text
  // gains a div whose id is pref plus the product id.
  EXPECT_TRUE(design.contains("<td align=\"left\">" + Shop()->_LC("Product reference label") + ":&nbsp;</td><td align=\"right\">"
                              "<div id=\"pref" + Puid() + "\">MUG-1</div></td>")) << design.toStdString();
  FSite->FML_IsRTL = false;
  // Hidden references: no row.
  EditPass("publish", false);
  FSite->SetDisplayCatalogReference(false);
  EXPECT_FALSE(Form(false, false, true).contains(Shop()->_LC("Product reference label")));
  // Struck-out price after the price.
  ShopItem()->WriteString("shopinfo.strikedprice", "12.00");
  EXPECT_TRUE(Form(false, false, true).contains(price + "&nbsp;&nbsp;" + FSite->FormatPriceToHTML("12.00", true)));
  // A reference and a struck-out price that is no number are shown as the texts they are.
  FSite->SetDisplayCatalogReference(true);
  ShopItem()->WriteString("shopinfo.reference", "<b>A</b>");
  ShopItem()->WriteString("shopinfo.strikedprice", "<script>x()</script>");
  const QString texts = Form(false, false, true);
  EXPECT_TRUE(texts.contains("<span class=\"zv-price striked\">&lt;script&gt;x()&lt;/script&gt;</span>"))
      << texts.toStdString();
  EXPECT_TRUE(texts.contains("<td align=\"left\">&lt;b&gt;A&lt;/b&gt;</td>")) << texts.toStdString();
}

TEST_F(CartFormTest, PriceOnlyAndPriceTexts) {
  EditPass("publish", false);
  // With the cart, the price-only form is the centred static price.
  EXPECT_EQ(Form(true, true, false), "<div style=\"text-align:center\">" + FSite->FormatPriceToHTML("9.90", false) + "</div>");
  // An empty script shows that the price-only form skips the placeholder even though the cart is
  // on.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
  // Zero is a valid price, and so is a whole number. An empty text, letters or a decimal comma
  // give no block at all.
  const struct {
    const char* price;
    bool block;
  } cases[] = {{"0.00", true}, {"12", true}, {"abc", false}, {"", false}, {"1,50", false}};
  // The price rule must hold in both branches, for the placeholder as well as for the table.
  for (bool cart : {true, false}) {
    Shop()->XMLData()->WriteBool("general.usecart", cart);
    for (const auto& c : cases) {
      ShopItem()->WriteString("shopinfo.price", c.price);
      EXPECT_EQ(!Form(false, false, true).isEmpty(), c.block) << c.price << " cart " << cart;
    }
  }
  // Neither cart nor prices, or a paragraph outside any item: nothing.
  ShopItem()->WriteString("shopinfo.price", "1.00");
  // A valid price was written first because the loop leaves 1,50 behind, which would empty the
  // block by itself and hide the effect of these two switches.
  Shop()->XMLData()->WriteBool("general.useprice", false);
  Shop()->XMLData()->WriteBool("general.usecart", false);
  EXPECT_EQ(Form(false, false, true), "");
  EXPECT_EQ(BrickVal_GenerateCartForm(*Shop(), nullptr, false, false, false, true), "");
}

TEST_F(CartFormTest, RegisteredAsThePurchaseBlock) {
  EditPass("publish", false);
  // Registration comes first, since GenerateCartForm is expected to give the same placeholder as
  // the renderer called directly in the other tests.
  RegisterParagraphObjectRenderers();
  EXPECT_EQ(GenerateCartForm(*Shop(), Bv(), false, false, false, true), "<div id=\"" + Puid() + "\"><!----></div>");
}

} // namespace test_uzvCartForm
