// The product grid's rules without a widget: typed cells, row texts and stored values.
#include <gtest/gtest.h>

#include "uzvProductGrid.h"
#include "zvProductGridFixture.h"

namespace test_ProductGridRules {

using namespace ZvProductGrid;
using namespace zvtest;

// Each row goes through CheckCellText on its own. Four rules show up in the rows: prices must be
// non-negative, numeric and below 1000000000, stock takes plain digits only, references take ASCII
// letters, digits, "-" and "_", and an empty text is valid in the price, stock and reference
// columns.
TEST(ProductGridRules, TypedCellsAreCheckedPerColumn) {
  struct Case {
    int column;
    const char* typed;
    QChar decimal;
    bool valid;
    const char* stored;
  };
  // Prices and weights by the shop's price rule in the user's notation (a comma locale groups
  // thousands with "."), stored in its form.
  const Case cases[] = {
      {colPrice, "12,5", u',', true, "12.5"},
      {colPrice, "12.5", u'.', true, "12.5"},
      {colPrice, "12.", u'.', true, "12"},
      {colPrice, " 7 ", u'.', true, "7"},
      {colPrice, "", u'.', true, ""},
      {colPrice, "-3", u'.', false, ""},
      {colPrice, "1e3", u'.', true, "1000"},
      {colPrice, "1,000.5", u'.', true, "1000.5"},
      {colPrice, "1.000,5", u',', true, "1000.5"},
      {colPrice, "1,000", u'.', true, "1000"},
      {colPrice, "1,000", u',', true, "1.000"},
      {colPrice, "+2", u'.', true, "2"},
      {colPrice, "1.000", u',', true, "1000"},
      {colPrice, "1.000", u'.', true, "1.000"},
      {colPrice, "999999999.99", u'.', true, "999999999.99"},
      {colPrice, "1000000000", u'.', false, ""},
      {colStrikedPrice, "12345678901234567890", u'.', false, ""},
      {colPrice, "-3", u'.', false, ""},
      {colPrice, "abc", u'.', false, ""},
      {colPrice, "12 EUR", u'.', false, ""},
      {colStrikedPrice, "3,25", u',', true, "3.25"},
      {colWeight, "0.3", u'.', true, "0.3"},
      {colWeight, "a", u'.', false, ""},
      {colStock, "12", u'.', true, "12"},
      {colStock, "12.", u'.', false, ""},
      {colStock, "-1", u'.', false, ""},
      {colStock, "", u'.', true, ""},
      {colStock, "\u0663", u'.', false, ""},
      {colRef, "AB-1_x", u'.', true, "AB-1_x"},
      {colRef, "AB 1", u'.', false, ""},
      {colRef, "\u00e91", u'.', false, ""},
      {colRef, "", u'.', true, ""},
  };
  for (const Case& c : cases) {
    // The grouping sign is whichever of "," and "." is not the decimal one. The same text can
    // therefore mean two numbers: "1,000" is stored as "1000" when "." is the decimal sign, but as
    // "1.000" when "," is, because its three decimals are kept as typed.
    const TZvAmountNotation notation{c.decimal, c.decimal == u',' ? QChar(u'.') : QChar(u',')};
    const TZvCellValue v = CheckCellText(c.column, QString::fromUtf8(c.typed), notation);
    EXPECT_EQ(v.Valid, c.valid) << c.column << ' ' << c.typed;
    // The stored text is compared for accepted rows only. In a refused row the "" is just a
    // filler, while in an accepted row it is a real expectation: an emptied cell stores an empty
    // text.
    if (c.valid) {
      EXPECT_EQ(v.Stored, QString::fromUtf8(c.stored)) << c.typed;
    }
  }
  // The messages keep their %s unfilled, so the caller has to format the refused text in. The
  // struck-out price shares the wording of the price, while weight has its own.
  EXPECT_STREQ(RefusalMessage(colStock), "%s is not a valid quantity");
  EXPECT_STREQ(RefusalMessage(colStrikedPrice), "%s is not a valid price");
  EXPECT_STREQ(RefusalMessage(colWeight), "%s is not a valid shipping price/weight");
}

TEST(ProductGridRules, StockStatusesKeepTheirOrderAndDefault) {
  EXPECT_STREQ(StockStatus(0).Name, "7days");
  EXPECT_STREQ(StockStatus(4).Icon, "stock.outdef.svg");
  EXPECT_EQ(StockStatusIndex(QStringLiteral("outofstock")), 4);
  // An empty status and "instock" both give index 3, so a product with nothing stored is treated
  // like one in stock rather than like the first entry of the list.
  EXPECT_EQ(StockStatusIndex(QString()), 3);
  EXPECT_EQ(StockStatusIndex(QStringLiteral("instock")), 3);
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the fixture site
// get a suite name of their own.
class ProductGridRows : public ProductGridFixture {};

TEST_F(ProductGridRows, RowsShowTheirOwnValuesElseTheProducts) {
  const TZvGridRow shirt = ProductRow(FShirt);
  EXPECT_EQ(shirt.ChildCount, 4);
  const TXMLTags subs = SubItemsOf(FShirt);
  // Sub-product rows are put together by hand: the sub-product's element comes first, then the
  // product it falls back to.
  TZvGridRow redSmall{subs.at(0), FShirt, true, 0};
  TZvGridRow redMedium{subs.at(1), FShirt, true, 0};
  // The label joins the value names in category order and keeps a colour code that is part of the
  // name.
  EXPECT_EQ(SubProductLabel(FShirt, subs.at(0)), "Red#FF0000, Small");
  EXPECT_EQ(SubProductLabel(FShirt, subs.at(3)), "Blue, Small");
  struct Case {
    const TZvGridRow* row;
    int column;
    const char* text;
  };
  const TZvGridRow mug = ProductRow(FMug);
  const TZvGridRow service = ProductRow(FService);
  const TZvGridRow single = ProductRow(FSingle->Item_GetAllItems().at(0));
  // Red/Small has its own reference and price, but its stock of 8 comes from the T-shirt.
  // Red/Medium is the reverse: its stock of 2 is its own, while "TS-1" and 15 come from the
  // product. The status is not inherited and stays empty on a sub-product. A service shows "-" in
  // the columns that do not apply to it.
  const Case cases[] = {
      {&redSmall, colRef, "TS-RS"}, {&redMedium, colRef, "TS-1"},  {&redSmall, colPrice, "13"},  {&redMedium, colPrice, "15"},
      {&redMedium, colStock, "2"},  {&redSmall, colStock, "8"},     {&redSmall, colWeight, "0"}, {&redSmall, colStatus, ""},
      {&mug, colStock, "5"},        {&mug, colStatus, "unknowndelay"}, {&service, colStock, "-"}, {&service, colWeight, "-"},
      {&service, colStatus, "-"},         
  };
  for (const Case& c : cases) EXPECT_EQ(CellText(*FShop, *c.row, c.column), QString::fromUtf8(c.text)) << c.column << ' ' << c.text;
  // The stored stock "abc" is no number, so it counts as 0, and the status shown follows from
  // that.
  EXPECT_EQ(CellText(*FSingle, single, colStock), "0");
  EXPECT_EQ(CellText(*FSingle, single, colStatus), "outofstock");
  EXPECT_EQ(CellText(*FSingle, single, colRef), FSingle->ShopItem_GetDefaultRef(0));
  // Reading rows creates nothing.
  EXPECT_EQ(Count("Shop0001", 2, "shopinfo/subitems/subitem"), "4");
  // SetUp clears the modified mark last, so a mark found here could only come from the reads
  // above.
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(ProductGridRows, EditableCellsFollowTheRowKind) {
  const TZvGridRow sub{SubItemsOf(FShirt).at(0), FShirt, true, 0};
  const TZvGridRow service = ProductRow(FService);
  const TZvGridRow mug = ProductRow(FMug);
  EXPECT_FALSE(CanEdit(mug, colPic));
  EXPECT_TRUE(CanEdit(mug, colArticle));
  EXPECT_TRUE(CanEdit(mug, colStatus));
  // A sub-product has no article, status or struck-out price to edit; those belong to its product.
  EXPECT_FALSE(CanEdit(sub, colArticle));
  EXPECT_FALSE(CanEdit(sub, colStatus));
  EXPECT_FALSE(CanEdit(sub, colStrikedPrice));
  EXPECT_TRUE(CanEdit(sub, colStock));
  // The service refuses edits in the columns where it shows "-", but its price can still be
  // changed.
  EXPECT_FALSE(CanEdit(service, colStock));
  EXPECT_FALSE(CanEdit(service, colWeight));
  EXPECT_TRUE(CanEdit(service, colPrice));
}

TEST_F(ProductGridRows, ClearedValuesAreRemovedOnSubProductsAndKeptEmptyOnProducts) {
  const TZvGridRow sub{SubItemsOf(FShirt).at(0), FShirt, true, 0};
  ASSERT_TRUE(WriteCell(*FShop, sub, colPrice, QString()));
  // Removing the element is what brings the product's price back: the cell goes from the
  // sub-product's own 13 to the T-shirt's 15. An empty element left behind would be a value of its
  // own.
  EXPECT_EQ(Count("Shop0001", 2, "shopinfo/subitems/subitem[1]/price"), "0");
  EXPECT_EQ(CellText(*FShop, sub, colPrice), "15");
  EXPECT_TRUE(FSite->GetModified());
  ASSERT_TRUE(WriteCell(*FShop, ProductRow(FMug), colPrice, QString()));
  // Both checks are needed, as XPath's string() gives "" for a missing element as well as for an
  // empty one. Only the count shows that the product keeps its element.
  EXPECT_EQ(Count("Shop0001", 1, "shopinfo/price"), "1");
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/price"), "");
  // A product's reference cleared goes back to the default one.
  ASSERT_TRUE(WriteCell(*FShop, ProductRow(FMug), colRef, QString()));
  EXPECT_EQ(Count("Shop0001", 1, "shopinfo/reference"), "0");
  EXPECT_EQ(CellText(*FShop, ProductRow(FMug), colRef), FShop->ShopItem_GetDefaultRef(0));
  ASSERT_TRUE(WriteCell(*FShop, sub, colStock, QStringLiteral("7")));
  // XPath counts from 1, so subitem[1] is the element that SubItemsOf returns at index 0.
  EXPECT_EQ(At("Shop0001", 2, "shopinfo/subitems/subitem[1]/quantity"), "7");
  ASSERT_TRUE(WriteCell(*FShop, ProductRow(FMug), colStatus, QStringLiteral("7days")));
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/stockstatus"), "7days");
  // The article is stored as plain text; a product without a paragraph has none to change.
  ASSERT_TRUE(WriteCell(*FShop, ProductRow(FMug), colArticle, QStringLiteral("Big <b>mug</b> &amp; co")));
  EXPECT_EQ(At("Shop0001", 1, "brickvals/brickval/title"), "Big mug & co");
  // WriteCell reports the failure by returning false, and the count below shows that it does not
  // create a paragraph to hold the text.
  EXPECT_FALSE(WriteCell(*FSingle, ProductRow(FSingle->Item_GetAllItems().at(0)), colArticle, QStringLiteral("x")));
  EXPECT_EQ(Count("Shop0002", 1, "brickvals/brickval"), "0");
}

// The first number is how many products are to be deleted, the second how many there are. Only
// equal numbers are refused here: 2 of 3 leaves one product, and 0 of 1 deletes nothing.
TEST(ProductGridRules, DeletingEveryProductIsRefused) {
  EXPECT_TRUE(DeleteRefused(1, 1));
  EXPECT_TRUE(DeleteRefused(3, 3));
  EXPECT_FALSE(DeleteRefused(2, 3));
  EXPECT_FALSE(DeleteRefused(0, 1));
}

} // namespace test_ProductGridRules
