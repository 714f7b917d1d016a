// Reading an order e-mail and the stock update it proposes, without the wizard.
#include <gtest/gtest.h>

#include "uzvOrderEmail.h"
#include "../grid/zvProductGridFixture.h"

namespace test_OrderEmailStock {

using namespace ZvOrderEmail;
using namespace zvtest;

namespace {

// The number is given by the test and not counted, so a mail can have gaps in its numbering. The
// ref is written as the ZVRef value, by which the product is looked up.
struct Line {
  int n;
  QString code, name, qty, ref;
};

// An order mail with its lines keyed in French or in English.
QString OrderMail(const QList<Line>& lines, bool french, const QString& eol = QStringLiteral("\r\n")) {
  // The line end is a parameter because the reader has to accept both CR LF and a bare LF.
  QString t = QStringLiteral("Order 12" ) + eol + QStringLiteral("[DETAILS]") + eol;
  for (const Line& l : lines) {
    const QString p = QString::number(l.n) + u'_';
    // The code and ZVRef keys are the same in both languages; only the name key, the quantity key
    // and the closing marker differ.
    t += p + QStringLiteral("Code = ") + l.code + eol;
    t += p + (french ? QStringLiteral("Nom = ") : QStringLiteral("Name = ")) + l.name + eol;
    t += p + (french ? QStringLiteral("Quantit\u00e9 = ") : QStringLiteral("Quantity = ")) + l.qty + eol;
    t += p + QStringLiteral("ZVRef = ") + l.ref + eol;
  }
  // The line after the marker lies outside the block and must not reach the order lines.
  t += french ? QStringLiteral("[LIVRAISON]") : QStringLiteral("[SHIPPING INFORMATION]");
  return t + eol + QStringLiteral("Jean Dupont") + eol;
}

} // namespace

TEST(OrderEmailStockText, BlocksAndValuesAreReadAtLineStarts) {
  EXPECT_EQ(TrimOrderText(QStringLiteral(" \r\n x y \n\r ")), "x y");
  EXPECT_EQ(ReadDetailsBlock(QStringLiteral("a[DETAILS]xyz[SHIPPING INFORMATION]b")), "xyz");
  // "[LIVRAISON]" ends the block before "[SHIPPING INFORMATION]", wherever they stand.
  EXPECT_EQ(ReadDetailsBlock(QStringLiteral("[DETAILS]ab[SHIPPING INFORMATION]cd[LIVRAISON]")), "ab[SHIPPING INFORMATION]cd");
  // The end marker stands before the start and none follows, so the block is empty.
  EXPECT_EQ(ReadDetailsBlock(QStringLiteral("[LIVRAISON][DETAILS]abc")), "");
  EXPECT_EQ(ReadDetailsBlock(QStringLiteral("no block[LIVRAISON]")), "");
  // The limit is ten characters between the markers: nine are no order, ten are.
  EXPECT_FALSE(IsOrderText(QStringLiteral("[DETAILS]123456789[LIVRAISON]")));
  EXPECT_TRUE(IsOrderText(QStringLiteral("[DETAILS]1234567890[LIVRAISON]")));
  // The key "3_Code = " also occurs inside "13_Code = " and "x3_Code = ", both placed before the
  // real one, so a plain search would find the wrong line. The line ends are mixed, and the last
  // value ends with the text.
  const QString block = QStringLiteral("\n13_Code = thirteen\r\nx3_Code = no\n3_Code = three\r\n4_Code = last");
  EXPECT_EQ(ReadOrderValue(QStringLiteral("3_Code = "), block), "three");
  EXPECT_EQ(ReadOrderValue(QStringLiteral("13_Code = "), block), "thirteen");
  EXPECT_EQ(ReadOrderValue(QStringLiteral("4_Code = "), block), "last");
  EXPECT_EQ(ReadOrderValue(QStringLiteral("5_Code = "), block), "");
}

TEST(OrderEmailStockText, LinesStopAtTheFirstMissingNumber) {
  QList<Line> lines;
  for (int n : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
    lines << Line{n, QStringLiteral("C%1").arg(n), QStringLiteral("N%1").arg(n), QString::number(n), QString()};
  const QList<TZvOrderLine> read = ReadOrderLines(ReadDetailsBlock(OrderMail(lines, false)));
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read.at(0).Code, "C1");
  EXPECT_EQ(read.at(1).Name, "N2");
  EXPECT_EQ(read.at(1).Quantity, "2");
  // Lines 1 to 13 without a gap: each line once, "3_" never taken from "13_".
  lines.insert(2, Line{3, QStringLiteral("C3"), QStringLiteral("N3"), QStringLiteral("3"), QString()});
  // The same kind of lines again, now with French keys and bare line feeds.
  const QList<TZvOrderLine> all = ReadOrderLines(ReadDetailsBlock(OrderMail(lines, true, QStringLiteral("\n"))));
  ASSERT_EQ(all.size(), 13);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(all.at(i).Code, QStringLiteral("C%1").arg(i + 1));
  // An empty "Nom" gives way to "Name".
  const QString mixed = QStringLiteral("[DETAILS]\n1_Code = A\n1_Nom = \n1_Name = Mug\n1_Quantity = 2\n[LIVRAISON]");
  // value(0) gives an empty line when nothing was read, so the test then fails instead of stopping
  // the program.
  EXPECT_EQ(ReadOrderLines(ReadDetailsBlock(mixed)).value(0).Name, "Mug");
}

class OrderEmailStock : public ProductGridFixture {
protected:
  // Reads against the fixture's site. "Error" is the text that a row shows as its current stock
  // when its product is not found.
  QList<TZvStockRow> Rows(const QString& mail) { return ReadStockRows(*FSite, mail, QStringLiteral("Error")); }
};

// One order holds each kind of line: a product, a sub-product with its own stock, one without, a
// product that has no stock, and an unknown reference.
TEST_F(OrderEmailStock, FrenchAndEnglishOrdersGiveTheSameRows) {
  const QList<Line> lines = {{1, "MUG-1", "Plain mug", "2", Key(FMug)},
                             {2, "TS-1", "T-shirt Red Medium", "1", Key(FShirt, "0101")},
                             {3, "TS-1", "T-shirt Red Small", "3", Key(FShirt, "0100")},
                             {4, "SRV-1", "Setup", "1", Key(FService)},
                             {5, "X", "Gone", "1", "zzzzzz"}};
  const QList<TZvStockRow> fr = Rows(OrderMail(lines, true));
  const QList<TZvStockRow> en = Rows(OrderMail(lines, false, QStringLiteral("\n")));
  ASSERT_EQ(fr.size(), 5);
  ASSERT_EQ(en.size(), 5);
  // Joins the shown fields so that one comparison covers the row and a failure prints all of it.
  // The element is a pointer and is compared apart.
  auto text = [](const TZvStockRow& r) { return QStringList{r.Code, r.Name, r.Quantity, r.Current, r.NewQty}.join(u'|'); };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(text(fr.at(i)), text(en.at(i)));
    EXPECT_EQ(fr.at(i).Element, en.at(i).Element);
  }
  // The mug; the sub-product with its own stock; the sub-product without one takes the
  // product's; the service has no stock; the foreign product is not found.
  EXPECT_EQ(text(fr.at(0)), "MUG-1|Plain mug|2|5|3");
  EXPECT_EQ(text(fr.at(1)), "TS-1|T-shirt Red Medium|1|2|1");
  EXPECT_EQ(text(fr.at(2)), "TS-1|T-shirt Red Small|3|8|5");
  // The stock of this sub-product is kept at the product, so the row points to the product's
  // element and a write would change the quantity there: 8 less 3 gives 5.
  EXPECT_EQ(fr.at(2).Element, FShirt->FindTag("shopinfo"));
  EXPECT_EQ(text(fr.at(3)), "SRV-1|Setup|1||");
  EXPECT_EQ(text(fr.at(4)), "X|Gone|1|Error|");
  EXPECT_FALSE(fr.at(4).Found);
  EXPECT_EQ(fr.at(4).Element, nullptr);
}

// The three keys fail in different ways: a pair of values that has no sub-product, a key with one
// value where the shirt has two categories, and an unknown product.
TEST_F(OrderEmailStock, LookupsCreateNothingAndMissingSubProductsAreNotFound) {
  // Taken before the lookups, so that an element added by mere reading shows up in the comparison
  // below.
  const QByteArray before = SiteXml();
  const QList<TZvStockRow> rows = Rows(OrderMail({{1, "TS-1", "Blue Large", "1", Key(FShirt, "0002")},
                                                  {2, "TS-1", "Short key", "1", Key(FShirt, "01")},
                                                  {3, "Q", "Foreign", "1", "Qx9Zk1aa01"}},
                                                 false));
  ASSERT_EQ(rows.size(), 3);
  for (const TZvStockRow& r : rows) {
    EXPECT_FALSE(r.Found) << r.Name.toStdString();
    EXPECT_EQ(r.Current, "Error");
  }
  // Rows that were not found are passed over, and the result counts the quantities written.
  EXPECT_EQ(WriteStockQuantities(rows), 0);
  EXPECT_EQ(SiteXml(), before);
  EXPECT_EQ(XPath("count(//subitem)"), "4");
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(OrderEmailStock, AnOrderAboveTheStockProposesANegativeQuantityThatIsRefused) {
  // With 3 in stock and 5 ordered the proposal is -2. It is not raised to 0, so the user sees that
  // the stock falls short.
  FMug->FindTag("shopinfo.quantity")->SetAsString("3");
  QList<TZvStockRow> rows = Rows(OrderMail({{1, "MUG-1", "Mug", "5", Key(FMug)}}, true));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.at(0).NewQty, "-2");
  EXPECT_FALSE(IsValidNewQuantity(rows.at(0).NewQty));
  // Only whole numbers from 0 up are accepted.
  EXPECT_FALSE(IsValidNewQuantity("2.5"));
  EXPECT_TRUE(IsValidNewQuantity("0"));
  // The write takes the quantity from the row, so correcting the row is enough.
  rows[0].NewQty = "0";
  EXPECT_EQ(WriteStockQuantities(rows), 1);
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/quantity"), "0");
  EXPECT_TRUE(FSite->GetModified());
  // A quantity that is no whole number proposes nothing.
  rows = Rows(OrderMail({{1, "MUG-1", "Mug", "two", Key(FMug)}}, true));
  EXPECT_EQ(rows.at(0).Current, "0");
  EXPECT_EQ(rows.at(0).NewQty, "");
}

} // namespace test_OrderEmailStock
