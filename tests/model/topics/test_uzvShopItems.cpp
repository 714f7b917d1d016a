/*
 * Checks the shop side of catalogue items: references, prices, stock, sub-products, lookup across
 * catalogues, and the shortening of descriptions. The fixture opens a site with two pages and a
 * catalogue with a cart, and keeps pointers to that catalogue and its products. Values are asked
 * for with a key such as "co01sz00", which selects a sub-product whose filled fields override
 * those of the product. The order of calls matters, since some lookups add elements to the tree.
 */
#include "uzvShopItems.h"
#include "zvTopicTestSupport.h"

namespace test_uzvShopItems {

using zvtest::TopicTest;

QString TopicXml(const QString& uid, const QString& type, const QString& general, const QString& items) {
  return QString(R"(<topic type = "%1" uid = "%2"><general>%3</general><data><items>%4</items></data></topic>)")
      .arg(type, uid, general, items);
}
// Product 0 gets a uid of 32 letters "a" and a paragraph "p0". n must stay below 26 to remain
// within the letters, and the shopinfo element is written even when it has no content.
QString Product(int n, const QString& shopinfo = QString()) {
  return QString(R"(<item uid = "%1"><brickvals><brickval uid = "p%2"/></brickvals><shopinfo>%3</shopinfo></item>)")
      .arg(QString(32, QChar('a' + n)), QString::number(n), shopinfo);
}
// Both settings are needed for a catalogue's products to be found from other topics; useprice
// alone doesn't do it.
const QString kCart = "<useprice>1</useprice><usecart>1</usecart>";

class ShopItemsTest : public TopicTest {
protected:
  // Owns the whole tree. FCat and the tags in FItems point into it and become invalid once the
  // site is reset or Open runs again.
  std::unique_ptr<TZvSite> FSite;
  TZvTopic* FCat = nullptr;
  TXMLTags FItems;

  // The two pages come first so that the catalogue stands at index 2, in line with its stored
  // index. Topics passed in more follow it and don't shift it.
  void Open(const QString& products, const QString& more = QString()) {
    FSite = OpenSiteWithTopics(TopicXml("page0001", "page", "", "") + TopicXml("page0002", "page", "", "") +
                               TopicXml("cat00001", "catalogue", kCart + "<index>2</index>", products) + more);
    FCat = TopicByUid(*FSite, "cat00001");
    FItems = FCat->Item_GetAllItems();
    FSite->SetModified(false);
  }
};

TEST_F(ShopItemsTest, DefaultReferences) {
  Open(Product(0) + Product(1) + Product(2) + Product(3) + Product(4));
  ASSERT_EQ(FCat->TopicIndex(), 2);
  // Both parts count from one: topic index 2 gives the prefix 3, and product index 9 gives 010.
  // Three digits are a minimum, so 1000 becomes 1001 in full.
  struct Case { int index; const char* ref; } cases[] = {{0, "3-001"}, {9, "3-010"}, {98, "3-099"}, {99, "3-100"}, {1000, "3-1001"}};
  for (const Case& c : cases) EXPECT_EQ(FCat->ShopItem_GetDefaultRef(c.index), c.ref);
  // With -1 the product's own place is used, here index 4 and thus 005. An index passed in wins
  // over it, so 7 gives 008.
  EXPECT_EQ(FCat->ShopItem_GetRef(FItems[4], -1, ""), "3-005");
  EXPECT_EQ(FCat->ShopItem_GetRef(FItems[4], 7, ""), "3-008");
}

TEST_F(ShopItemsTest, SubProductsOverrideReferencePriceAndStock) {
  Open(Product(0, "<price>10.5</price><reference>R</reference><quantity>10</quantity>"
                  "<subitems><subitem co = \"01\" sz = \"00\" ty = \"02\"><reference>R-S</reference><quantity>3</quantity>"
                  "<price></price></subitem><subitem co = \"01\"><reference></reference></subitem></subitems>") +
       Product(1));
  TXMLTag* p = FItems[0];
  // The first sub-product also has a ty attribute, but the key doesn't mention it and still
  // matches. Attributes left out of a key don't restrict the search.
  EXPECT_EQ(FCat->ShopItem_GetRef(p, -1, "co01sz00"), "R-S");
  EXPECT_EQ(FCat->ShopItem_GetRef(p, -1, "co01sz01"), "R"); // no such sub-product, none created
  EXPECT_EQ(FCat->ShopItem_GetSubItems(p).size(), 2);
  // Both sub-products have co = "01", and the first in document order wins. An empty key restricts
  // nothing and so finds the first as well.
  EXPECT_EQ(FCat->ShopItem_FindSubItem(p, "co01", false), FCat->ShopItem_GetSubItems(p)[0]);
  EXPECT_EQ(FCat->ShopItem_FindSubItem(p, "", false), FCat->ShopItem_GetSubItems(p)[0]);
  EXPECT_EQ(FCat->ShopItem_FindSubItem(p, "CO01", false), FCat->ShopItem_GetSubItems(p)[0]); // names ignore case
  EXPECT_EQ(FCat->ShopItem_FindSubItem(p, "co02", false), nullptr);

  EXPECT_EQ(FCat->ShopItem_GetPrice(p, "price", "co01sz00"), "10.5"); // empty override
  EXPECT_EQ(FCat->ShopItem_GetStockQty(p, "co01sz00"), "3");
  TXMLTag* from = nullptr;
  // For stock an empty key means the product itself, not its first sub-product, hence 10 and not
  // 3. The third argument receives the tag that supplied the quantity.
  EXPECT_EQ(FCat->ShopItem_GetStockQty(p, "", from), "10");
  EXPECT_EQ(from, p->FindTag("shopinfo"));
  EXPECT_FALSE(FSite->GetModified());

  // Asking for a combination that does not exist creates it.
  EXPECT_EQ(FCat->ShopItem_GetPrice(p, "price", "co02sz01"), "10.5");
  const TXMLTags subs = FCat->ShopItem_GetSubItems(p);
  ASSERT_EQ(subs.size(), 3);
  // The key is split into name and value pairs, so "co02sz01" creates a sub-product with co = "02"
  // and sz = "01". Its price is still the product's, and the site now counts as modified.
  EXPECT_EQ(subs[2]->AttrNames(), QStringList({"co", "sz"}));
  EXPECT_EQ(subs[2]->GetAttr("sz"), "01");
  EXPECT_TRUE(FSite->GetModified());
  // The new sub-product has no quantity of its own, so the value and the tag both come from the
  // product.
  EXPECT_EQ(FCat->ShopItem_GetStockQty(p, "co02sz01", from), "10");
  EXPECT_EQ(from, p->FindTag("shopinfo"));

  TXMLTag* bare = FItems[1];
  EXPECT_EQ(FCat->ShopItem_GetPrice(bare, "price", ""), "0");
  EXPECT_EQ(FCat->ShopItem_GetPrice(bare, "shippingweight", ""), "0");
  EXPECT_FALSE(FCat->ShopItem_HasSubItem(bare));
  // This product started with an empty shopinfo. The subitems element is there after these calls,
  // yet it doesn't count as having a sub-product.
  EXPECT_NE(bare->FindTag("shopinfo.subitems"), nullptr);
}

TEST_F(ShopItemsTest, StockQuantities) {
  // A missing and an empty quantity both give -1, which keeps them apart from text that isn't a
  // number, read as 0.
  struct Case { const char* shopinfo; const char* qty; } cases[] = {
      {"", "-1"}, {"<quantity></quantity>", "-1"}, {"<quantity>abc</quantity>", "0"}, {"<quantity>12</quantity>", "12"},
      {"<quantity>10</quantity><subitems><subitem co = \"01\"><quantity>3</quantity></subitem></subitems>", "10"},
  };
  for (const Case& c : cases) {
    Open(Product(0, c.shopinfo));
    EXPECT_EQ(FCat->ShopItem_GetStockQty(FItems[0], ""), c.qty) << c.shopinfo;
    // Closes the site before the next round. Without this, Open would build the new site while the
    // old one still existed, because the assignment frees the old one last.
    FSite.reset();
  }
}

TEST_F(ShopItemsTest, ReferencesOfSubProducts) {
  Open(Product(0, "<subitems><subitem><reference>A</reference></subitem><subitem><reference></reference></subitem>"
                  "<subitem><reference>  B  </reference></subitem></subitems>") +
       Product(1));
  // Empty references are skipped and the others trimmed, then joined by one space.
  EXPECT_EQ(FCat->ShopItem_GetReferences(FItems[0]), "A B");
  EXPECT_EQ(FCat->ShopItem_GetReferences(FItems[1]), "");
}

TEST_F(ShopItemsTest, ProductsAreFoundInCataloguesWithACart) {
  Open(Product(0, "<reference>R0</reference>") + Product(1),
       TopicXml("cat00002", "catalogue", "<useprice>1</useprice>", Product(5, "<reference>R5</reference>")) +
           TopicXml("cat00003", "catalogue", kCart, Product(6, "<reference>R6</reference><ptype>file</ptype>")));
  TZvTopic* page = TopicByUid(*FSite, "page0001");
  TZvTopic* noCart = TopicByUid(*FSite, "cat00002");
  TZvTopic* other = TopicByUid(*FSite, "cat00003");
  TXMLTag* p1 = FItems[1];
  TXMLTag* p5 = noCart->Item_GetAllItems()[0];
  TXMLTag* p6 = other->Item_GetAllItems()[0];

  const QString puid = FCat->ShopItem_GetPUID(p1);
  EXPECT_EQ(puid.size(), 6);
  // Asking again must return the same value, otherwise a stored PUID would no longer lead to its
  // product.
  EXPECT_EQ(FCat->ShopItem_GetPUID(p1), puid);
  EXPECT_EQ(page->ShopItem_FindByPUID(puid), p1);
  EXPECT_EQ(other->ShopItem_FindByPUID(puid), p1);
  // p5 lies in a catalogue without a cart, so it can't be reached from outside. Its own catalogue
  // does find it by reference below.
  EXPECT_EQ(FCat->ShopItem_FindByPUID(noCart->ShopItem_GetPUID(p5)), nullptr);
  EXPECT_EQ(noCart->ShopItem_FindByPUID(other->ShopItem_GetPUID(p6)), p6);

  EXPECT_EQ(page->Item_FindByShopRef("R6"), p6);
  EXPECT_EQ(page->Item_FindByShopRef("R5"), nullptr);
  EXPECT_EQ(noCart->Item_FindByShopRef("R5"), p5);
  EXPECT_EQ(page->Item_FindByShopRef("3-002"), nullptr); // derived references are not stored
  EXPECT_EQ(page->Item_FindByShopRef(""), nullptr);

  EXPECT_TRUE(other->Item_IsDownloadProductFile(p6));
  EXPECT_FALSE(FCat->Item_IsDownloadProductFile(p1));
  EXPECT_EQ(other->GetProductDownloadFilesCount(), 1);
  p6->WriteString("shopinfo.ptype", "file");
  EXPECT_EQ(page->GetProductDownloadFilesCount(), 0);
}

TEST(TruncateDescription, Boundaries) {
  auto trunc = &TZvShopItems::TruncateDescription;
  EXPECT_EQ(trunc("", true, false, false), "");
  EXPECT_EQ(trunc("short text", true, false, false), "short text");

  // No line break: cut before a break character within the last 100 of the 200.
  QString words(1000, 'x');
  words[184] = '/';
  words[185] = '.';
  EXPECT_EQ(trunc(words, true, false, false), words.left(184) + "...");
  // With the first flag false the limit is larger: 299 characters fit the rule of L - 100 for a
  // limit of 400, just as 99 fits 200. The break characters at 184 and 185 are then too early to
  // count.
  EXPECT_EQ(trunc(words, false, false, false), words.left(299) + "...");
  words[199] = ' ';
  EXPECT_EQ(trunc(words, true, false, false), words.left(199) + "...");

  // No break character within reach: cut at L - 100.
  const QString solid(500, 'x');
  EXPECT_EQ(trunc(solid, true, false, false), solid.left(99) + "...");

  // A first line that ends early enough, followed by a line that starts a list.
  const QString first = QString(48, 'a') + "!.";
  const QString listed = first + "\r\n- item\r\nmore";
  // The first line loses its closing "!." before the dots are added. The last flag leaves the dots
  // off.
  EXPECT_EQ(trunc(listed, true, false, false), QString(48, 'a') + "...");
  EXPECT_EQ(trunc(listed, true, false, true), QString(48, 'a'));

  // Following lines that continue the sentence are taken in while they end within L.
  const QString para = QString(20, 'a') + "\r\nbbbb\r\ncccc\r\n" + QString(300, 'd');
  EXPECT_EQ(trunc(para, true, false, false), QString(20, 'a') + "\r\nbbbb\r\ncccc...");

  // A line break before position 11 does not count.
  const QString early = "abc\r\n" + QString(300, 'z');
  // The last flag is set, yet the dots appear: it applies to a cut at a line break, and this cut
  // is the plain one after 99 characters.
  EXPECT_EQ(trunc(early, true, false, true), QString(300, 'z').prepend("abc\r\n").left(99) + "...");

  // Plain text of markup that becomes short enough is returned whole.
  const QString markup = "<p>" + QString(150, 'w') + "</p>" + QString(60, ' ') + "<b></b>";
  // The source has 224 characters, 3 + 150 + 4 + 60 + 7, and is over the limit until the tags and
  // the run of spaces are reduced.
  EXPECT_LE(trunc(markup, true, true, false).size(), 200);
  EXPECT_FALSE(trunc(markup, true, true, false).contains('<'));
}

} // namespace test_uzvShopItems
