// The sub-product and quantity-price rules without a widget: ids of new categories and values,
// the colour of a value's name, typed numbers, offsets and picture numbers, the snapshot put
// back on Cancel, and the price rules by quantity.
#include <gtest/gtest.h>

#include "sDVXML.h"
#include "uzvQuantityPrices.h"
#include "uzvSubProducts.h"

namespace test_SubProductsRules {

using namespace ZvSubProducts;

namespace {

// An element parsed from its text.
std::unique_ptr<TXMLTag> Tag(const QString& xml) {
  // The parse is expected rather than asserted, since a gtest ASSERT cannot stand in a function
  // that returns a value. On text that does not parse the test is marked failed and still goes on
  // with the element.
  auto tag = std::make_unique<TXMLTag>();
  EXPECT_TRUE(tag->ParseXML(xml));
  return tag;
}

// Gives the whole element as text, so that one string comparison covers children, attributes and
// their order.
QString Xml(const TXMLTag* tag) {
  QString s;
  tag->GenerateXML(s);
  return s;
}

// An id is two characters, and the first free one in counting order is taken, not the one after
// the last. With "aa", "ab" and "ad" in use the answer is "ac"; with "ab" alone it is "aa".
TEST(SubProductsRules, FirstFreeIds) {
  const struct {
    const char* defs;
    const char* expected;
  } categories[] = {
      {"<subitems_defs/>", "aa"},
      {"<subitems_defs><subitem_def id=\"aa\"/></subitems_defs>", "ab"},
      {"<subitems_defs><subitem_def id=\"ab\"/></subitems_defs>", "aa"},
      {"<subitems_defs><subitem_def id=\"aa\"/><subitem_def id=\"ab\"/><subitem_def id=\"ad\"/></subitems_defs>", "ac"},
  };
  // The definitions text is added to the message, because a failure in a loop would otherwise not
  // tell which case it was.
  for (const auto& c : categories) EXPECT_EQ(FirstFreeCategoryId(Tag(QString::fromLatin1(c.defs)).get()), QLatin1String(c.expected)) << c.defs;
  // Past "az" the capitals follow, then "ba".
  QString many = QStringLiteral("<subitems_defs>");
  // The outer loop has the single letter "a", so 52 ids are made, "aa" to "az" and "aA" to "aZ".
  // Every id that begins with "a" is then taken and the first letter has to move on.
  for (QChar first : {u'a'})
    for (const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"; *letters; ++letters)
      many += QStringLiteral("<subitem_def id=\"%1%2\"/>").arg(first).arg(QLatin1Char(*letters));
  many += QStringLiteral("</subitems_defs>");
  EXPECT_EQ(FirstFreeCategoryId(Tag(many).get()), QStringLiteral("ba"));

  // Value ids start at "00", unlike category ids, which start at "aa".
  EXPECT_EQ(FirstFreeValueId(Tag(QStringLiteral("<subitem_def/>")).get()), QStringLiteral("00"));
  EXPECT_EQ(FirstFreeValueId(Tag(QStringLiteral(R"(<subitem_def><values><value id="00"/><value id="01"/><value id="03"/></values></subitem_def>)")).get()),
            QStringLiteral("02"));
  QString values = QStringLiteral("<subitem_def><values>");
  // Takes "00" to "09". After the digit 9 the last place goes on with letters, so the next id is
  // "0a" and not "10".
  for (int i = 0; i < 10; ++i) values += QStringLiteral("<value id=\"0%1\"/>").arg(i);
  values += QStringLiteral("</values></subitem_def>");
  EXPECT_EQ(FirstFreeValueId(Tag(values).get()), QStringLiteral("0a"));
}

// A colour is split off when the name ends in "#" and six hex digits with some text before it.
// "#FF0000" alone stays the text, as no name would be left, and "Size #12" has too few digits. The
// case of the digits is kept.
TEST(SubProductsRules, ColourOfAValueName) {
  const struct {
    const char* name;
    const char* text;
    const char* color;
  } cases[] = {
      {"Red#FF0000", "Red", "#FF0000"}, {"#FF0000", "#FF0000", ""},   {"Blue", "Blue", ""},
      {"A#00ff00", "A", "#00ff00"},     {"No # here!", "No # here!", ""}, {"Size #12", "Size #12", ""},
  };
  for (const auto& c : cases) {
    const TZvValueName split = SplitValueColor(QString::fromUtf8(c.name));
    EXPECT_EQ(split.Text, QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(split.Color, QString::fromUtf8(c.color)) << c.name;
  }
}

// Refused text is stored as an empty string. Accepted text loses needless leading zeros and a
// trailing point, but keeps the decimals as typed: "0012.50" becomes "12.50", "12." becomes "12"
// and ".5" becomes "0.5".
TEST(SubProductsRules, TypedNumbersAndPictures) {
  const struct {
    const char* typed;
    bool number;
    const char* stored;
  } numbers[] = {{"12.", true, "12"}, {"0012.50", true, "12.50"}, {".5", true, "0.5"}, {"1.2.3", false, ""},
                 {"-3", false, ""},   {"abc", false, ""},         {"", false, ""},      {"7", true, "7"}};
  // Both functions get the same text, so what one refuses the other must store as empty.
  for (const auto& n : numbers) {
    EXPECT_EQ(IsTypedNumber(QString::fromLatin1(n.typed)), n.number) << n.typed;
    EXPECT_EQ(StoredNumber(QString::fromLatin1(n.typed)), QLatin1String(n.stored)) << n.typed;
  }
  // Offsets may be negative, while "-3" is refused as a plain number above. The second argument is
  // the decimal sign of the typed text; the stored form has a point whatever that sign is.
  EXPECT_EQ(StoredOffset(QStringLiteral("-1,5"), u','), QStringLiteral("-1.5"));
  EXPECT_EQ(StoredOffset(QStringLiteral("2.5"), u'.'), QStringLiteral("2.5"));
  EXPECT_EQ(StoredOffset(QStringLiteral("x"), u'.'), QString());
  // Keys: one ".", the locale's decimal key as ".", a sign only in offsets, once.
  EXPECT_EQ(UnsignedNumberKey(QStringLiteral("12"), u',', u','), QChar(u'.'));
  // A null character means that the key is refused. Here the text already has its point, so a
  // second one is not let in.
  EXPECT_TRUE(UnsignedNumberKey(QStringLiteral("1.2"), u'.', u',').isNull());
  EXPECT_TRUE(UnsignedNumberKey(QString(), u'-', u'.').isNull());
  EXPECT_EQ(OffsetKey(QString(), u'-', u'.'), QChar(u'-'));
  EXPECT_TRUE(OffsetKey(QStringLiteral("-1"), u'-', u'.').isNull());
  // Entries that are empty or no number are dropped and the blanks around them with them, so no
  // doubled, leading or trailing comma is left: ",2, x ,4," gives "2,4".
  EXPECT_EQ(CleanPictureNumbers(QStringLiteral("1,,3")), QStringLiteral("1,3"));
  EXPECT_EQ(CleanPictureNumbers(QStringLiteral(",2, x ,4,")), QStringLiteral("2,4"));
  EXPECT_TRUE(PicturesEditable(2, QString()));
  EXPECT_FALSE(PicturesEditable(1, QStringLiteral("mpv")));
  EXPECT_FALSE(PicturesEditable(3, QStringLiteral("slider")));
}

// The quantity stands between the definitions and the sub-products in this item. Comparing the
// whole text therefore also shows that both elements return to their old places, not just that
// they exist again.
TEST(SubProductsRules, SnapshotPutsBackTheExactElementsOrRemovesThem) {
  const QString with = QStringLiteral(
      R"(<item><shopinfo><price>3</price><subitems_defs><subitem_def id="aa" name="A &amp; B"><values><value id="00" name="x"/></values></subitem_def></subitems_defs><quantity>4</quantity><subitems><subitem aa="00"><price>1</price></subitem></subitems></shopinfo></item>)");
  auto item = Tag(with);
  // The reference is the element written out again, not the literal above, so differences that
  // come from writing the XML cannot fail the comparison.
  const QString before = Xml(item.get());
  TZvSubItemsSnapshot saved;
  // Take has to come before the first change, because Restore puts back what the item held at that
  // moment.
  saved.Take(item.get());
  TXMLTag* shopinfo = item->FindTag(QStringLiteral("shopinfo"));
  // The function passed in stands where a translation would be and returns its text unchanged.
  AddCategory(shopinfo, TZvCategoryPreset::Size, QString(), [](const char* s) { return QString::fromUtf8(s); });
  // Deletes "aa", the category the sub-product refers to, so the item has both gained and lost a
  // category before Restore.
  DeleteCategory(shopinfo->FindTag(QStringLiteral("subitems_defs"))->FindTags(QStringLiteral("subitem_def")).first());
  saved.Restore(item.get());
  EXPECT_EQ(Xml(item.get()), before);

  auto bare = Tag(QStringLiteral("<item><shopinfo><price>3</price></shopinfo></item>"));
  const QString bareBefore = Xml(bare.get());
  // The same snapshot object is used again: the second Take must replace what it held of the first
  // item. This item has neither element, so Restore has to remove those that AddCategory made.
  saved.Take(bare.get());
  AddCategory(bare->FindTag(QStringLiteral("shopinfo")), TZvCategoryPreset::Color, QString(), [](const char* s) { return QString::fromUtf8(s); });
  saved.Restore(bare.get());
  EXPECT_EQ(Xml(bare.get()), bareBefore);
}

// The copied category has the id "aa", which is already in use here. It gets the next free one,
// "ab", while its name and its values come over unchanged.
TEST(SubProductsRules, PastedCategoryTakesANewId) {
  auto shopinfo = Tag(QStringLiteral(R"(<shopinfo><subitems_defs><subitem_def id="aa"/></subitems_defs></shopinfo>)"));
  const QString copied = QStringLiteral(R"(<subitem_def id="aa" name="Colour"><values><value id="00" name="Red#FF0000"/></values></subitem_def>)");
  ASSERT_TRUE(IsCategoryClipboard(copied));
  TXMLTag* def = AddCategory(shopinfo.get(), TZvCategoryPreset::Paste, copied, [](const char* s) { return QString::fromUtf8(s); });
  EXPECT_EQ(def->GetAttr(QStringLiteral("id")), QStringLiteral("ab"));
  EXPECT_EQ(def->GetAttr(QStringLiteral("name")), QStringLiteral("Colour"));
  EXPECT_EQ(def->FindTag(QStringLiteral("values"))->FindTags(QStringLiteral("value")).size(), 1);
  // A text that is no category leaves the new one with its id only.
  TXMLTag* broken = AddCategory(shopinfo.get(), TZvCategoryPreset::Paste, QStringLiteral("<subitem_def <values>"),
                                [](const char* s) { return QString::fromUtf8(s); });
  EXPECT_EQ(broken->GetAttr(QStringLiteral("id")), QStringLiteral("ac"));
  EXPECT_EQ(broken->AttrNames(), QStringList{QStringLiteral("id")});
  EXPECT_EQ(broken->Count(), 0);
}

// Row 0 is the base price for quantity 1 and the rules follow from row 1 by rising quantity. Each
// refused call must leave the rules as they were, which the comparisons of PricesOnQty after the
// refusals confirm.
TEST(MorePricesRules, RulesStayInOrderAndNormalised) {
  TZvQuantityPrices rules;
  rules.Load(QStringLiteral("012.00"), QString());
  int row = -1;
  using R = TZvQuantityPrices::TResult;
  // The third argument is the row to modify, or -1 to add a rule; the last one receives the row
  // where the rule ended up.
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("50"), QStringLiteral("8"), -1, 2, row), R::Done);
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("10"), QStringLiteral("9.5"), -1, 2, row), R::Done);
  // Quantity 10 goes in front of 50, directly after the base row.
  EXPECT_EQ(row, 1);
  // The stored text leaves out the base row; that price is seen only in Rows, where "012.00" has
  // become "1:12.00".
  EXPECT_EQ(rules.PricesOnQty(), QStringLiteral("10:9.5;50:8"));
  EXPECT_EQ(rules.Rows().first(), QStringLiteral("1:12.00"));
  // Two decimals: 12.50 is stored 12.5, 10.00 is stored 10.
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("20"), QStringLiteral("12.50"), -1, 2, row), R::Done);
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("30"), QStringLiteral("10.00"), -1, 2, row), R::Done);
  EXPECT_EQ(rules.PricesOnQty(), QStringLiteral("10:9.5;20:12.5;30:10;50:8"));
  // Quantity 1 is the base row; a quantity already there is refused from Add and from a
  // modification to another row's quantity; keeping its own quantity is accepted in place.
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("1"), QStringLiteral("5"), -1, 2, row), R::Duplicate);
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("50"), QStringLiteral("5"), -1, 2, row), R::Duplicate);
  // Row 1 holds quantity 10; changing it to 50 would collide with row 4.
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("50"), QStringLiteral("5"), 1, 2, row), R::Duplicate);
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("20"), QStringLiteral("11"), 2, 2, row), R::Done);
  EXPECT_EQ(row, 2);
  // The base row cannot be modified, so row 0 counts as no selection even though quantity 5 is
  // free.
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("5"), QStringLiteral("1"), 0, 2, row), R::NoSelection);
  EXPECT_EQ(rules.AddOrModify(QString(), QStringLiteral("1"), -1, 2, row), R::BadQuantity);
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("7"), QStringLiteral("x"), -1, 2, row), R::BadPrice);
  EXPECT_EQ(rules.PricesOnQty(), QStringLiteral("10:9.5;20:11;30:10;50:8"));
  // The price is read as the price field reads it: in a German user's notation "1.000" is one
  // thousand; what the shop cannot charge is refused.
  rules.Notation = TZvAmountNotation{u',', u'.'};
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("20"), QStringLiteral("1.000"), 2, 2, row), R::Done);
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("30"), QStringLiteral("1.000,50"), 3, 2, row), R::Done);
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("30"), QStringLiteral("-3"), 3, 2, row), R::BadPrice);
  EXPECT_EQ(rules.AddOrModify(QStringLiteral("30"), QStringLiteral("12345678901234567890"), 3, 2, row), R::BadPrice);
  EXPECT_EQ(rules.PricesOnQty(), QStringLiteral("10:9.5;20:1000;30:1000.5;50:8"));
  // The result is a row number that counts the base row, hence 0 for quantity 1. A quantity
  // without a rule gives -1; the next lower rule is not taken.
  EXPECT_EQ(rules.FindRuleByQuantity(1), 0);
  EXPECT_EQ(rules.FindRuleByQuantity(30), 3);
  EXPECT_EQ(rules.FindRuleByQuantity(31), -1);
  // The rows hold 1, 10, 20, 30 and 50, so 25 belongs at row 3, before 30, and 2 at row 1, after
  // the base.
  EXPECT_EQ(rules.RuleInsertIndex(25), 3);
  EXPECT_EQ(rules.RuleInsertIndex(2), 1);
  // Deleting every rule stores an empty text; the base row cannot be deleted.
  EXPECT_FALSE(rules.Delete(0));
  // After each deletion the next rule moves up to row 1. The fifth call finds only the base row
  // left, returns false and ends the loop.
  while (rules.Delete(1)) {
  }
  EXPECT_EQ(rules.PricesOnQty(), QString());
}

} // namespace

} // namespace test_SubProductsRules
