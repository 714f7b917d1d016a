// The article cards of a portal group per layout and number of columns.
#include "zvObjectTestSupport.h"

#include "uzvPortalCards.h"

namespace test_uzvPortalCards {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

class PortalCardsTest : public ObjectTest {
protected:
  void SetUp() override {
    ObjectTest::SetUp();
    TXMLTag* post = Post()->XMLData();
    post->WriteString("general.meta.datetime.date", "2024-03-05");
    post->WriteString("general.meta.author.name", "Ada");
    post->WriteString("general.reading.minutes", "4");
    Para("Post0001", "BvPost01")->WriteString("text", "<p>The first words of a long article about the sea.</p>");
  }
  TZvTopic* Post() { return Topic("Post0001"); }
  TZvTopic* Group() { return Topic("Portal01"); }
  QString Card(int layout, int cols) { return GeneratePortalBrick(*Post(), layout, cols, *Group()); }
};

} // namespace

TEST_F(PortalCardsTest, GoldenCardsPerLayoutAndColumns) {
  Post()->BrickVal_AddPicMUID(Para("Post0001", "BvPost01"), "m1");
  const struct {
    const char* pass;
    bool editing;
  } passes[] = {{"publish", false}, {"design", true}};
  for (const auto& p : passes)
    for (int layout = 0; layout <= 8; ++layout)
      for (int cols : {2, 3, 5}) {
        EditPass(p.pass, p.editing);
        SeedZvRandom(5);
        const QString html = zvtest::WithoutBrickRefs(Card(layout, cols)) + "\n";
        const QString name = QString("portal-%1-layout%2-cols%3.html").arg(p.pass).arg(layout).arg(cols);
        EXPECT_EQ(html, Golden(name, html)) << name.toStdString();
      }
}

TEST_F(PortalCardsTest, PictureSourcesAndSizes) {
  EditPass("publish", false);
  // No picture anywhere: layout 0 shows title and meta line.
  EXPECT_TRUE(Card(0, 3).contains("<h3 class=\"gtitle nomargintop txt-center\">First post</h3>")) << Card(0, 3).toStdString();
  TXMLTag* P = Para("Post0001", "BvPost01");
  Post()->BrickVal_AddPicMUID(P, "m1");
  P->WriteString("picture.onclick", "zoom");
  P->WriteString("picture.onhover", "evzh_1");
  P->WriteString("picture.ribbon_text", "Hot");
  P->WriteString("picture.frame", "wide-border");
  const QString card = Card(3, 5);
  // The paragraph's picture keeps its hover effect but loses its click action and ribbon place.
  EXPECT_TRUE(card.contains("<div class=\"gpic gpic-small ta-center\"><a href=")) << card.toStdString();
  EXPECT_TRUE(card.contains("class=\"evzh_1 frm-wide-border\""));
  EXPECT_FALSE(card.contains("zvbox"));
  EXPECT_TRUE(card.contains("<div class=\"ribbon-wrapper\"><div class=\"ribbon"));
  EXPECT_TRUE(Card(3, 4).contains("gpic gpic-medium"));
  EXPECT_TRUE(Card(1, 5).contains("gpic gpic-large"));
  // The Open Graph picture comes first, at 768 pixels, without decorations.
  Post()->SetOGImg("og1");
  EXPECT_TRUE(Card(3, 4).contains("<a href=\"first-post.html\"><img src=\"_media/img/small/og1.jpg\"") ||
              Card(3, 4).contains("og1.jpg\" width=\"480\" height=\"360\" style=\"max-width:100%;width:768px;\""))
      << Card(3, 4).toStdString();
  // The group's fixed height.
  Group()->SetGroupImgMaxHeight("200px");
  EXPECT_TRUE(Card(3, 4).contains("\" style=\"object-fit:cover;height:200px;max-width:100%;width:768px;\""));
}

TEST_F(PortalCardsTest, SummaryMetaLineAndKeywords) {
  EditPass("publish", false);
  // A sample summary counts as empty: the description follows.
  Post()->XMLData()->WriteString("general.summary", "Lorem ipsum dolor sit");
  Post()->XMLData()->WriteString("general.meta.description", "About the sea");
  EXPECT_TRUE(Card(5, 2).contains(">About the sea</div>")) << Card(5, 2).toStdString();
  // The keyword filter: data attribute and one label per keyword after the all-keywords label.
  Group()->SetUseKeywordFilter(true);
  const QString none = Card(5, 2);
  EXPECT_TRUE(none.contains("onclick=\"changeTagF('-')\"><b>&lt;</b></span><span class=\"label label-default\" "
                            "style=\"cursor:pointer;margin-right:2px\" onclick=\"changeTagF($(this).text())\"></span>"))
      << none.toStdString();
  // The meta line: date, author, reading time.
  Group()->SetUseReadingTime(true);
  const QString meta = Card(5, 2);
  EXPECT_TRUE(meta.contains("<span>&nbsp;| Ada</span>")) << meta.toStdString();
  EXPECT_TRUE(meta.contains("4")) << meta.toStdString();
  // The continuation link: the page in publish, the topic uid in design.
  EXPECT_TRUE(meta.contains("<p style=\"margin-top:6px;\" class=\"ta-left\"><a class=\"btn btn-primary\" href=\"")) << meta.toStdString();
  EditPass("design", false);
  EXPECT_TRUE(Card(5, 2).contains("href=\"TOPIC_UID_Post0001\""));
}

TEST_F(PortalCardsTest, EventMembersAndEmptyMembers) {
  EditPass("publish", false);
  Post()->XMLData()->SetAttr("type", "calendar");
  Post()->XMLData()->WriteString("general.description", "Every Monday");
  const QString card = Card(5, 2);
  EXPECT_TRUE(card.startsWith("<div class=\"zv-para\" id=\"Post0001\">")) << card.toStdString();
  EXPECT_TRUE(card.contains("<div class=\"gtext\" id=\"Post0001\">Every Monday</div>"));
  EXPECT_TRUE(card.endsWith("</div>"));
  // A page member without paragraphs has no card.
  Post()->XMLData()->SetAttr("type", "page");
  Para("Post0001", "BvPost01")->Parent()->DeleteTag("brickval");
  EXPECT_EQ(Card(5, 2), "");
}

} // namespace test_uzvPortalCards
