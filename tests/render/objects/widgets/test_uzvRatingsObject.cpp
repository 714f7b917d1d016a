// The ratings object: stars for values and maxima, the list and the carousel with one and
// three ratings, quotation marks, pictures and their frames, and widths.
#include "../zvObjectTestSupport.h"

#include "uzvRatingsObject.h"

namespace test_uzvRatingsObject {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// Builds rating paragraphs in an XML tree, renders them through BrickVal_GenerateRatings and
// checks the markup, either piece by piece or whole against golden files. RatingsPara fills a new
// paragraph, a test may then overwrite single settings by their path, and Ratings renders the
// result. StarsOf goes through the same two helpers and reduces the markup to one character per
// star. Each test calls EditPass before it renders.
class RatingsTest : public ObjectTest {
protected:
  // Only the first rating has a picture and a text with markup and a line break, so a count of 3
  // shows both kinds in one output. The third value is no number.
  TXMLTag* RatingsPara(int count, const QString& display) {
    TXMLTag* bv = NewPara();
    bv->FindTag("ratings", true)->SetAttr("used", "yes");
    bv->WriteString("ratings.display", display);
    TXMLTag* list = bv->FindTag("ratings.ratings", true);
    const char* const values[] = {"4.5", "3", "abc"};
    for (int i = 0; i < count; ++i) {
      TXMLTag* r = list->AddChild("rating");
      r->WriteString("value", values[i % 3]);
      r->WriteString("name", QString("Ann Lee %1").arg(i + 1));
      r->WriteString("text", i == 0 ? "Great <b>service</b>\r\nand fast" : "Good");
      if (i == 0) r->WriteString("img.muid", "m1");
    }
    return bv;
  }
  QString Ratings(TXMLTag* bv, QString* objW = nullptr) {
    // A call that leaves the width alone shows up as "unset" in objW.
    QString w = "unset";
    const QString html = BrickVal_GenerateRatings(*Topic("Parags01"), bv, w);
    if (objW) *objW = w;
    return html;
  }
  // The stars of one rating of value in a list with the given maximum.
  QString StarsOf(const QString& value, int maxRate) {
    TXMLTag* bv = RatingsPara(1, "list");
    bv->WriteInteger("ratings.maxrate", maxRate);
    // Without a size the icon tags carry no further class. The replacements below match whole
    // tags, so one with an extra class would stay in the result as markup.
    bv->WriteString("ratings.size", "");
    // Replaces the 4.5 that RatingsPara gave to the paragraph's one rating.
    bv->WriteString("ratings.ratings.rating.value", value);
    const QString html = Ratings(bv);
    const qsizetype from = html.indexOf("<span style=\"color:#ff9800\">");
    // The icons are i elements, so the first closing span after the opening one ends the stars.
    const qsizetype to = html.indexOf("</span>", from);
    QString stars = html.mid(from, to - from);
    stars.remove("<span style=\"color:#ff9800\">");
    // Each pattern includes the closing quote of the class, so the full star does not match inside
    // the half or empty one and the order of the replacements is free.
    return stars.replace("<i class=\"fa fa-star\"></i>", "*")
        .replace("<i class=\"fa fa-star-half-full\"></i>", "/")
        .replace("<i class=\"fa fa-star-o\"></i>", ".");
  }
};

} // namespace

TEST_F(RatingsTest, StarsForValuesAndMaxima) {
  EditPass("publish", false);
  // A maximum both caps and fills up: 7 of 5 gives five full stars, 0.5 of 3 a half and two empty
  // ones. A maximum of 0 does neither, so 3.5 ends after its half star. A value that is no number
  // counts as 0.
  const struct {
    const char* value;
    int maxRate;
    const char* stars;
  } cases[] = {{"4.5", 5, "****/"}, {"3", 5, "***.."}, {"3.5", 0, "***/"}, {"4", 0, "****"},
               {"7", 5, "*****"},   {"abc", 5, "....."}, {"0.5", 3, "/.."},  {"5", 5, "*****"}};
  for (const auto& c : cases) EXPECT_EQ(StarsOf(c.value, c.maxRate), c.stars) << c.value << " of " << c.maxRate;
}

TEST_F(RatingsTest, GoldenListsAndSlidersWithOneAndThreeRatings) {
  const struct {
    const char* pass;
    bool editing;
  } passes[] = {{"publish", false}, {"design", true}};
  for (const auto& p : passes)
    for (const char* display : {"list", "slide"})
      for (int count : {1, 3})
        for (const char* align : {"left", "center"}) {
          EditPass(p.pass, p.editing);
          // Starts the numbering over, so every combination renders a paragraph with the uid
          // Pic00001 whatever ran before it.
          FCount = 0;
          TXMLTag* bv = RatingsPara(count, display);
          bv->WriteString("ratings.align", align);
          // The files with one rating show the defaults, those with three the optional settings.
          if (count == 3) {
            bv->WriteString("ratings.color2", "#555");
            bv->WriteString("ratings.img.frame", "rounded");
            bv->WriteString("ratings.size", "fa-3x");
          }
          QString objW;
          const QString html = Ratings(bv, &objW);
          // The number after edit_rating is masked because the whole text is compared. The width
          // and the ready script are appended, so a change in either fails the comparison too.
          const QString actual = QString(html).replace(QRegularExpression("edit_rating:[0-9]+"), "edit_rating:#") +
                                 "\n-- objW " + objW + "\n-- ready\n" + FSite->FGP_DocReadyJs() + "\n";
          const QString name =
              QString("widgets/ratings-%1-%2-%3-%4.html").arg(p.pass, display).arg(count).arg(align);
          EXPECT_EQ(actual, Golden(name, actual)) << name.toStdString();
        }
}

TEST_F(RatingsTest, QuotesNamesWidthsAndFrames) {
  EditPass("publish", false);
  // The same paragraph serves the whole test and its settings pile up: the colour stored along
  // with quote 3 still applies under quote 0.
  TXMLTag* bv = RatingsPara(1, "list");
  bv->WriteString("ratings.size", "fa-3x");
  QString html = Ratings(bv);
  // A single rating has no separator; the name keeps together and is drawn at 130%.
  EXPECT_FALSE(html.contains("<hr"));
  EXPECT_TRUE(html.contains("<span style=\"font-size:130%\">Ann&nbsp;Lee&nbsp;1</span>")) << html.toStdString();
  EXPECT_TRUE(html.contains("\u00ab</span>Great &lt;b&gt;service&lt;/b&gt;<br>and fast<span")) << html.toStdString();
  bv->WriteInteger("ratings.quote", 3);
  bv->WriteString("ratings.color2", "#123");
  html = Ratings(bv);
  EXPECT_TRUE(html.contains("<p>\"<span style=\"color:#123\">Great")) << html.toStdString();
  EXPECT_TRUE(html.contains("<span style=\"font-style:italic;font-size:130%\">Ann&nbsp;Lee&nbsp;1</span>"));
  // With 0 no mark is drawn, so the text's span follows the paragraph tag directly.
  bv->WriteInteger("ratings.quote", 0);
  bv->WriteString("ratings.fontsize", "90%");
  EXPECT_TRUE(Ratings(bv).contains("<p style=\"font-size:90%\"><span style=\"color:#123\">Great"));

  // A bare number is taken as pixels, a percentage stays as it is and an empty width becomes 100%.
  const struct {
    const char* stored;
    const char* width;
  } widths[] = {{"600", "600px"}, {"75%", "75%"}, {"", "100%"}};
  for (const auto& w : widths) {
    bv->WriteString("ratings.width", w.stored);
    EXPECT_TRUE(Ratings(bv).startsWith(QString("<div style=\"width:") + w.width + ";margin:0 1em 1em 0;")) << w.stored;
  }
  bv->WriteString("ratings.img.frame", "drop-shadow");
  EXPECT_TRUE(Ratings(bv).contains("<div class=\"imgcarousel-left imgc-left5px\"><img class=\"frm-drop-shadow\" src="));
}

TEST_F(RatingsTest, SliderPictureWidthThatIsNoNumberTakesTheDefault) {
  EditPass("publish", false);
  TXMLTag* bv = RatingsPara(1, "slide");
  // FakePictureMedia writes the width it is passed into the style, so the markup shows the number
  // worked out from the setting: 300 for 12em, 120 for 120px.
  bv->WriteString("ratings.img.width", "12em");
  QString objW;
  const QString html = Ratings(bv, &objW);
  EXPECT_TRUE(html.contains("style=\"max-width:100%;width:300px;\"")) << html.toStdString();
  // The slider's width result is a piece of a style, with a second declaration after the value,
  // and not a bare measure.
  EXPECT_EQ(objW, "100%;margin-bottom:0");
  bv->WriteString("ratings.img.width", "120px");
  EXPECT_TRUE(Ratings(bv).contains("style=\"max-width:100%;width:120px;\""));
}

} // namespace test_uzvRatingsObject
