// The cards of index pages in each layout, with and without picture-only cards.
#include "zvObjectTestSupport.h"

#include "uzvItemCards.h"
#include "uzvServiceLinks.h"

namespace test_uzvItemCards {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// Renders index page cards with GenerateCompactBrick and compares them with stored golden text or
// looks for telling fragments. SetUp registers the paragraph object renderers before any card is
// made. Each test starts a pass with EditPass, changes the paragraph or the shop item, and renders
// again through Card. The same paragraph is mostly reused, so whatever one step writes is still
// there for the next unless it is removed or overwritten.
class ItemCardsTest : public ObjectTest {
protected:
  void SetUp() override {
    ObjectTest::SetUp();
    RegisterParagraphObjectRenderers();
  }
  TZvTopic* Shop() { return Topic("Shop0002"); }
  TXMLTag* ShopItem() { return Shop()->Item_GetAllItems().first(); }
  // The item passed is the first one of the shop whatever paragraph is given, so only paragraphs
  // of that item fit; the album check calls GenerateCompactBrick itself.
  QString Card(TXMLTag* bv, int layout, bool noToolbar = false, bool large = false) {
    return GenerateCompactBrick(*Shop(), bv, ShopItem(), 0, layout, noToolbar, large);
  }
  void WriteOptions(const QByteArray& text) {
    // QFile does not create missing folders, so the path is made first. The file is flushed and
    // closed when f goes out of scope, before the caller renders its next card.
    QDir().mkpath(DataDir());
    QFile f(MakerOptionsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
};

} // namespace

TEST_F(ItemCardsTest, GoldenCardsPerLayout) {
  TXMLTag* bv = Para("Shop0002", "BvShp001");
  ShopItem()->WriteString("shopinfo.summary", "Hand-made in <b>Delft</b>");
  const struct {
    const char* pass;
    bool editing;
  } passes[] = {{"publish", false}, {"design", true}};
  // Two passes, two link settings, with and without picture, and eight layouts make 64 golden
  // files.
  for (const auto& p : passes)
    for (bool thumbOnly : {false, true})
      for (bool picture : {false, true})
        for (int layout : {0, 1, 2, 3, 4, 8, 9, 10}) {
          EditPass(p.pass, p.editing);
          // Seeding before each card keeps random output independent of how many cards were
          // rendered earlier, so layouts can be added without changing other golden files.
          SeedZvRandom(3);
          FSite->SetThumbOnlyCatalogs(thumbOnly);
          // The paragraph is shared by all rounds. Without this, pictures would pile up and the
          // ribbon would leak into the rounds without picture.
          bv->DeleteTag("picture");
          if (picture) {
            Shop()->BrickVal_AddPicMUID(bv, "m1");
            bv->WriteString("picture.ribbon_text", "Sale");
            bv->WriteString("picture.ribbon_color", "#cc0000");
          }
          // The ready script is appended to the markup so that one golden file covers both.
          const QString html = zvtest::WithoutBrickRefs(Card(bv, layout)) + "\n-- ready --\n" + FSite->FGP_DocReadyJs() + "\n";
          // The first arg call fills three places and the second the layout: publish, linked, with
          // picture and layout 2 gives card-publish-linked-picture-layout2.html.
          const QString name = QString("card-%1-%2%3-layout%4.html")
                                   .arg(p.pass, thumbOnly ? "thumbonly" : "linked", picture ? "-picture" : "")
                                   .arg(layout);
          EXPECT_EQ(html, Golden(name, html)) << name.toStdString();
        }
}

TEST_F(ItemCardsTest, PicturesPlaceholdersAndLargeThumbnails) {
  EditPass("publish", false);
  TXMLTag* bv = Para("Shop0002", "BvShp001");
  // No picture: the local placeholder, whatever the thumbnail size; the service when set.
  EXPECT_TRUE(Card(bv, 1).contains("<img src=\"_scripts/img/placeholder.svg\" width=\"160\" height=\"160\" alt=\"\">"));
  EXPECT_TRUE(Card(bv, 1, false, true)
                  .contains("<img src=\"_scripts/img/placeholder.svg\" width=\"160\" height=\"160\" alt=\"\">"));
  // Cards were already rendered without this option, and the next one must use it, so the choice
  // may not be fixed by the first card. The size is appended to the address as 160x160.
  WriteOptions("[General]\r\nPlaceholdService=https://placeholder.example/\r\n");
  EXPECT_TRUE(
      Card(bv, 1).contains("<img src=\"https://placeholder.example/160x160\" width=\"160\" height=\"160\" alt=\"\">"));
  // A large thumbnail moves the ribbon to the top.
  Shop()->BrickVal_AddPicMUID(bv, "m1");
  bv->WriteString("picture.ribbon_text", "Sale");
  const QString small = Card(bv, 1), large = Card(bv, 1, false, true);
  EXPECT_TRUE(small.contains("width:160px;")) << small.toStdString();
  // The offset of 82px is half of the 160px thumbnail plus 2.
  EXPECT_TRUE(small.contains("<div class=\"ribbon-wrapper\" style=\"right:calc(50% - 82px)\">"));
  EXPECT_TRUE(large.contains("width:768px;")) << large.toStdString();
  EXPECT_TRUE(large.contains("<div class=\"ribbon-wrapper\" style=\"top:-6px\">"));
}

TEST_F(ItemCardsTest, SummariesTextsAndEditingMarkup) {
  TXMLTag* bv = Para("Shop0002", "BvShp001");
  EditPass("publish", false);
  ShopItem()->WriteString("shopinfo.summary", "Lorem ipsum dolor sit amet");
  EXPECT_TRUE(Card(bv, 2).contains("<div class=\"caption\"><h2><a href=")) << Card(bv, 2).toStdString();
  // The sample text counts as no summary in publish, which leaves the paragraph element empty.
  EXPECT_TRUE(Card(bv, 2).contains("</h2><p></p>"));
  EditPass("design", true);
  EXPECT_TRUE(Card(bv, 2).contains("data-xmltag") || Card(bv, 2).contains("lve-editable"));
  // A paragraph without text shows no summary.
  EditPass("publish", false);
  ShopItem()->WriteString("shopinfo.summary", "Strong");
  bv->WriteString("text", "");
  EXPECT_FALSE(Card(bv, 2).contains("Strong"));
  // Design cards of a catalogue carry the product id; no toolbar with bNoDesignToolbar or
  // without content editing.
  EditPass("design", true);
  // The editable class needs both content editing and a toolbar, so each of the next two checks
  // takes one of them away. The product id stays in all three.
  EXPECT_TRUE(Card(bv, 1).startsWith("<article class=\"lve-editable thumbnail\" id=\"prod-BvShp001\">"));
  EXPECT_TRUE(Card(bv, 1, true).startsWith("<article class=\"thumbnail\" id=\"prod-BvShp001\">"));
  EditPass("design", false);
  EXPECT_TRUE(Card(bv, 1).startsWith("<article class=\"thumbnail\" id=\"prod-BvShp001\">"));
  // Album cards carry no id; a nil paragraph no card.
  TXMLTag* album = Para("Album001", "BvAlb001");
  EXPECT_TRUE(GenerateCompactBrick(*Topic("Album001"), album, Topic("Album001")->Item_GetAllItems().first(), 0, 1, false,
                                   false)
                  .startsWith("<article class=\"thumbnail\">"));
  EXPECT_EQ(Card(nullptr, 1), "");
}

TEST_F(ItemCardsTest, TitlesAreShownAsText) {
  // A title holding "<" is stored with it as a character reference: every card shows it as text.
  TXMLTag* bv = Para("Shop0002", "BvShp001");
  bv->WriteString("title", "Mugs &lt;script&gt;x()&lt;/script&gt;");
  bv->WriteString("text", "Some text");
  for (const char* pass : {"publish", "design"}) {
    EditPass(pass, false);
    for (int layout : {1, 2, 3, 9, 10}) {
      const QString card = Card(bv, layout);
      // The stored reference must come through unchanged: escaping it again would show the
      // reference itself, and decoding it would put a live tag into the page.
      EXPECT_TRUE(card.contains("Mugs &lt;script&gt;x()&lt;/script&gt;")) << pass << layout << card.toStdString();
      // This also catches a card that shows the title twice and gets only one of the two right.
      EXPECT_FALSE(card.contains("<script>")) << pass << layout << card.toStdString();
    }
  }
}

} // namespace test_uzvItemCards
