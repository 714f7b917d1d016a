// The card object: card widths, font sizes, links, shapes and the text overlay, the edit
// buttons of design pages, and the scrolling strip with its style and script.
#include "../zvObjectTestSupport.h"

#include "uzvCardObject.h"
#include "uzvDesignMarkup.h"
#include "uzvFolders.h"
#include "uzvSVGIcons.h"

namespace test_uzvCardObject {

using zvtest::ObjectTest;

namespace {

// Feeds the card generator hand-built paragraph data and compares the HTML, page style and page
// script it gives with literal strings. CardPara builds the paragraph, a test then changes
// settings on it or on one card, EditPass picks the kind of page, and Cards renders. A strip also
// leaves its style in FGP_DocCss and its script in FGP_DocCodeJs. Both belong to the shared FSite
// and not to one call, so a test empties the script before comparing it. The shadow text below is
// part of the expected markup unless a test turns vcard.useshadow off.
const QString kShadow = "box-shadow:0 4px 10px 0 rgba(0,0,0,.2),0 4px 20px 0 rgba(0,0,0,.19);";

// A test keeps rendering the same tag tree while it edits it, so settings carry over from one
// expectation to the next and the order of the writes matters.
class CardTest : public ObjectTest {
protected:
  // The cards get the names "Name 0", "Name 1" and so on, and nothing else. What a test does not
  // write therefore shows the defaults: 220px wide, a title of 140% and dark text.
  TXMLTag* CardPara(int cards) {
    TXMLTag* bv = NewPara();
    bv->FindTag("vcard", true)->SetAttr("used", "yes");
    TXMLTag* list = bv->FindTag("vcard.vcards", true);
    for (int i = 0; i < cards; ++i) {
      TXMLTag* card = list->AddChild("vcard");
      card->WriteString("name", QString("Name %1").arg(i));
    }
    return bv;
  }
  // The index counts from 0 and must be below the number given to CardPara, because at() adds no
  // card.
  static TXMLTag* Card(TXMLTag* bv, int i) { return bv->FindTag("vcard.vcards")->FindTags("vcard").at(i); }
  QString Cards(TXMLTag* bv) {
    // The start value is one the generator would not give, so the check for an empty width proves
    // that it was really written.
    QString objW = "unset";
    const QString html = BrickVal_GenerateVCard(*Topic("Parags01"), bv, objW);
    EXPECT_TRUE(objW.isEmpty());
    return html;
  }
  // Stages the shipped strip style into the test's scripts folder.
  static void StageMarqueeCss() {
    // QFile::copy neither makes the folder nor replaces a file, so the folder comes first and a
    // test can stage the style only once. A failed ASSERT leaves just this helper; the calling
    // test goes on.
    QDir().mkpath(ScriptsDir() + "css");
    ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/css/marquee.css", ScriptsDir() + "css/marquee.css"));
  }
};

} // namespace

TEST_F(CardTest, PlainCardWithPictureLinkNameAndText) {
  EditPass("publish", false);
  TXMLTag* bv = CardPara(1);
  TXMLTag* c = Card(bv, 0);
  c->WriteString("name", "Ann & Bob");
  // The text is escaped before its line break becomes a tag: "<b>" must come out as visible
  // characters, while the CR LF pair gives a single <br>.
  c->WriteString("text", "Hi <b>\r\nthere");
  c->WriteString("link", "<a href=\"x.html\">Text</a>");
  // The picture path is made from the card width and this id: width 220 and "m1" give
  // "_media/img/220/m1.jpg".
  c->WriteString("img.muid", "m1");
  EXPECT_EQ(Cards(bv), "<div style=\"width:220px;margin:10px;" + kShadow + "background:#ffffff;\"><a href=\"x.html\">"
                       "<div style=\"background:url(_media/img/220/m1.jpg) no-repeat center;background-size:cover;"
                       "width:100%;padding-top:100%;\"></div></a><div style=\"padding:8px;text-align:center;color:#000000;\">"
                       "<p style=\"margin:0;font-size:140%;font-weight:bold;\"><a href=\"x.html\">Ann & Bob</a></p>"
                       "<span style=\"width:100%;font-size:100%;\">Hi &lt;b&gt;<br>there</span></div></div>");
  // Only a strip adds page style or script; plain cards carry their whole look in style
  // attributes.
  EXPECT_TRUE(FSite->FGP_DocCss().isEmpty());
  EXPECT_TRUE(FSite->FGP_DocCodeJs().isEmpty());

  // Without name and text the card has no body; without picture the area takes the text colour.
  c->WriteString("name", "");
  c->WriteString("text", "");
  c->WriteString("link", "");
  c->WriteString("img.muid", "");
  bv->WriteBool("vcard.useshadow", false);
  // Light text makes the empty picture area #ffffff. With the default dark text it is #000000, as
  // the design page test shows.
  bv->WriteBool("vcard.darktext", false);
  bv->WriteString("vcard.bkgcolor", "");
  EXPECT_EQ(Cards(bv), "<div style=\"width:220px;margin:10px;\"><div style=\"background-color:#ffffff;width:100%;"
                       "padding-top:100%;\"></div></div>");
  // A picture path with a space is quoted.
  c->WriteString("img.muid", "my pic");
  // CSS does not allow a bare space in an unquoted url(), so without the quotes the browser would
  // drop the whole background.
  EXPECT_TRUE(Cards(bv).contains("background:url('_media/img/220/my pic.jpg') no-repeat center;"));
}

TEST_F(CardTest, WidthsAndFontSizes) {
  EditPass("publish", false);
  TXMLTag* bv = CardPara(1);
  Card(bv, 0)->WriteString("text", "t");
  Card(bv, 0)->WriteString("img.muid", "m1");
  // The width is read without regard to case, outer spaces or a missing unit, so "300PX " and
  // "180" give 300 and 180. What is not a number, or is empty, falls back to 220. The same number
  // picks the picture folder, so both places are checked.
  const struct {
    const char* width;
    const char* px;
  } widths[] = {{"300PX ", "300"}, {"wide", "220"}, {"180", "180"}, {"", "220"}};
  for (const auto& w : widths) {
    bv->WriteString("vcard.width", w.width);
    const QString html = Cards(bv);
    EXPECT_TRUE(html.startsWith(QString("<div style=\"width:") + w.px + "px;margin:10px;")) << w.width;
    EXPECT_TRUE(html.contains(QString("_media/img/") + w.px + "/m1.jpg")) << w.width;
  }
  // The stored size goes to the title as it is, and bold is left out only in the 100% row. The
  // text below gets a size of its own: 100% for the 100% and 140% rows, 80% for the 90% and 1.5em
  // rows.
  const struct {
    const char* size;
    const char* title;
    const char* text;
  } sizes[] = {
      {"100%", "font-size:100%;\"", "font-size:100%;"},
      {"140%", "font-size:140%;font-weight:bold;\"", "font-size:100%;"},
      {"90%", "font-size:90%;font-weight:bold;\"", "font-size:80%;"},
      {"1.5em", "font-size:1.5em;font-weight:bold;\"", "font-size:80%;"},
  };
  for (const auto& s : sizes) {
    bv->WriteString("vcard.fontsize", s.size);
    const QString html = Cards(bv);
    EXPECT_TRUE(html.contains(QString("<p style=\"margin:0;") + s.title + ">Name 0</p>")) << s.size << html.toStdString();
    EXPECT_TRUE(html.contains(QString("<span style=\"width:100%;") + s.text + "\">t</span>")) << s.size;
  }
}

TEST_F(CardTest, ShapesAndOverlay) {
  EditPass("publish", false);
  TXMLTag* bv = CardPara(1);
  Card(bv, 0)->WriteString("img.muid", "m1");
  // Only the start tag of a stored link is used, with its target. The words "Text" and "more" must
  // not show up, as the generator puts the picture or the card name inside the link and closes it
  // itself.
  Card(bv, 0)->WriteString("link", "<a href=\"x.html\" target=\"_blank\">Text</a> more");
  const QString picture = "<div style=\"background:url(_media/img/220/m1.jpg) no-repeat center;background-size:cover;width:100%;";
  const QString body = "<p style=\"margin:0;font-size:140%;font-weight:bold;\">";
  // In the expected strings %S stands for the shadow, %B for the background, %P for the start of
  // the picture area and %Q for the start of the title. A percentage in padding-top is taken from
  // the width, so on a 220px card 100% gives a square and 50% gives a height of 110px. For a
  // circle the shadow moves from the card to the picture; with text below, a rounded picture
  // rounds only its top corners.
  const struct {
    const char* shape;
    bool overlay;
    const char* expected;
  } cases[] = {
      {"rounded", false,
       "<div style=\"width:220px;margin:10px;border-radius:5px;%S%B\"><a href=\"x.html\" target=\"_blank\">%Ppadding-top:100%;"
       "border-radius:5px 5px 0 0;\"></div></a><div style=\"padding:8px;text-align:center;color:#000000;\">%Q"
       "<a href=\"x.html\" target=\"_blank\">Name 0</a></p></div></div>"},
      {"circle", false,
       "<div style=\"width:220px;margin:10px;border-radius:50% 50% 0 0;%B\"><a href=\"x.html\" target=\"_blank\">%P"
       "padding-top:100%;border-radius:50%;%S\"></div></a>"},
      {"oval", false, "%Ppadding-top:50%;border-radius:50%;%S\"></div>"},
      {"letterbox", false, "%Ppadding-top:50%;\"></div>"},
      {"square", true,
       "<div class=\"sobj\" style=\"width:220px;margin:10px;%S\">%Ppadding-top:100%;\"></div>"
       "<a href=\"x.html\" target=\"_blank\" style=\"color:#000000;\"><div class=\"soverlay sovr-pop\" style=\"text-align:center;"
       "color:#000000;%B\"><div class=\"soverlay-text\">%QName 0</p></div></div></div></a>"},
      {"circle", true,
       "<div class=\"sobj\" style=\"width:220px;margin:10px;border-radius:50%;\">%Ppadding-top:100%;border-radius:50%;%S\">"
       "</div><a href=\"x.html\" target=\"_blank\" style=\"color:#000000;\"><div class=\"soverlay sovr-pop\" "
       "style=\"text-align:center;color:#000000;%Bborder-radius:50%;%S\">"},
      {"rounded", true,
       "<div class=\"sobj\" style=\"width:220px;margin:10px;border-radius:5px;%S\">%Ppadding-top:100%;border-radius:5px;\"></div>"
       "<a href=\"x.html\" target=\"_blank\" style=\"color:#000000;\"><div class=\"soverlay sovr-pop\" "
       "style=\"text-align:center;color:#000000;%Bborder-radius:5px;\">"},
  };
  // The effect is set for all rows but shows up only as a class of the overlay, so the rows
  // without an overlay also prove that it is ignored there.
  bv->WriteString("vcard.hoverfx", "sovr-pop");
  for (const auto& c : cases) {
    bv->WriteString("vcard.style", c.shape);
    bv->WriteBool("vcard.hovertxt", c.overlay);
    QString expected = QString(c.expected);
    expected.replace("%S", kShadow).replace("%B", "background:#ffffff;").replace("%P", picture).replace("%Q", body);
    const QString html = Cards(bv);
    // Some rows give only a piece of the card, so this looks for the piece instead of comparing
    // the whole markup.
    EXPECT_TRUE(html.contains(expected)) << c.shape << c.overlay << "\n" << html.toStdString() << "\n" << expected.toStdString();
  }
  // A stored link without a start tag is no link.
  bv->WriteBool("vcard.hovertxt", false);
  Card(bv, 0)->WriteString("link", "just text");
  EXPECT_FALSE(Cards(bv).contains("</a>"));
}

TEST_F(CardTest, DesignPagesGetEditableCardsAndEditButtons) {
  TXMLTag* bv = CardPara(2);
  EditPass("design", true);
  const QString html = Cards(bv);
  // The edit message names the paragraph by this reference and the card by its position from 0, so
  // the second card must send the reference followed by ",1".
  const QString ref = BrickRef(*FSite, bv);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(html.contains("<a class=\"lve-toolbar lve-toolbar-btn\" style=\"z-index:2;position:absolute;"
                              "right:calc(50% - 10px);top:0;\" title=\"Modify card\" href=\"javascript:;\" "
                              "onclick=\"appmsg('edit_vcard:" + ref + "," + QString::number(i) + "');\">" +
                              GetSVGIconAsText("pencil-outline", true) + "</a></div>"))
        << html.toStdString();
  // The button is placed absolutely, so its card needs position:relative; without it the button
  // would be placed against some outer element.
  EXPECT_TRUE(html.startsWith("<div style=\"width:220px;margin:10px;" + kShadow +
                              "background:#ffffff;position:relative;\" class=\"lve-editable\"><div style=\"background-color:"
                              "#000000;width:100%;padding-top:100%;\" class=\"lve-editable\"></div>"));
  // The third argument turns all editing marks off although the page is still a design page.
  EditPass("design", true, true);
  EXPECT_FALSE(Cards(bv).contains("lve-"));
}

TEST_F(CardTest, StripCountsStyleAndScript) {
  StageMarqueeCss();
  TXMLTag* bv = CardPara(5);
  // The uid becomes part of the class names, the script variable and the CSS properties, which
  // keeps two strips on one page apart. A fixed uid makes the expected text predictable.
  bv->SetAttr("uid", "Strip001");
  bv->WriteBool("vcard.marquee.used", true);
  // The number shown is held to one less than the number of cards: asking for 7 of 5 gives 4.
  bv->WriteInteger("vcard.marquee.displayed_cards", 7);
  bv->WriteString("vcard.marquee.width", "600px");

  EditPass("publish", false);
  // Emptied so that the exact comparison below sees the script of this one render only.
  FSite->FGP_DocCodeJs().clear();
  const QString html = Cards(bv);
  EXPECT_TRUE(html.startsWith("<div class=\"marquee-Strip001\" style=\"max-width:100%;align:center;\">"
                              "<ul class=\"marquee-Strip001-content\"><li><p class=\"marquee-Strip001-item\"><div style="));
  EXPECT_TRUE(html.endsWith("</div></p></li></ul></div>"));
  EXPECT_EQ(html.count("<li>"), 5);
  // Five cards, seven asked: four repeated; 3 s per card over four gaps plus one.
  EXPECT_EQ(FSite->FGP_DocCodeJs(), "const marquee_Strip001 = document.querySelector(\"ul.marquee-Strip001-content\");"
                                  "for(let i=0; i<4; i++)marquee_Strip001.appendChild(marquee_Strip001.children[i].cloneNode(true));");
  const QString css = FSite->FGP_DocCss();
  EXPECT_TRUE(css.contains(":root{--marquee-Strip001-elements-displayed:4;}")) << css.toStdString();
  EXPECT_TRUE(css.contains("13s")) << css.toStdString();
  // A published strip has its values written straight into the style. Only the number of displayed
  // elements stays a property, set in the :root rule checked above.
  EXPECT_TRUE(css.contains("calc( 600px / var(--marquee-Strip001-elements-displayed) )"));
  // The template's own marker must be replaced everywhere by the uid, or the rules would not match
  // the classes of the strip.
  EXPECT_FALSE(css.contains("marquee-xx"));
  EXPECT_FALSE(css.contains("\n"));
  // The closing bracket is part of each name on purpose: "elements)" must be gone, while
  // "elements-displayed)" is meant to stay and would match without it.
  for (const char* name : {"width)", "height)", "elements)", "element-width)", "animation-bkgcolor)", "animation-duration)"})
    EXPECT_FALSE(css.contains(QString("var(--marquee-Strip001-") + name)) << name;

  // Design pages set the properties from the script, with the render random source.
  EditPass("design", false);
  FSite->FGP_DocCodeJs().clear();
  bv->WriteString("vcard.marquee.bkgcolor", "#abc");
  // The script variable gets a random number. The test seeds the source, draws the number itself,
  // then seeds again so that the generator draws the same one. This holds only while this is the
  // first draw in the generator and its bound stays 120000.
  SeedZvRandom(7);
  const int r = ZvRandom().bounded(120000);
  SeedZvRandom(7);
  Cards(bv);
  const QString v = QString("marquee_%1").arg(r);
  EXPECT_EQ(FSite->FGP_DocCodeJs(),
            "var root = document.documentElement;var " + v + " = document.querySelector(\"ul.marquee-Strip001-content\");"
            "root.style.setProperty(\"--marquee-Strip001-width\", \"600px\");"
            "root.style.setProperty(\"--marquee-Strip001-height\", \"300px\");"
            "root.style.setProperty(\"--marquee-Strip001-elements\", 5);"
            "root.style.setProperty(\"--marquee-Strip001-element-width\", \"calc( 600px / var(--marquee-Strip001-elements-displayed) )\");"
            "root.style.setProperty(\"--marquee-Strip001-animation-bkgcolor\", \"#abc\");"
            "root.style.setProperty(\"--marquee-Strip001-animation-duration\", \"13s\");"
            "for(let i=0; i<4; i++)" + v + ".appendChild(" + v + ".children[i].cloneNode(true));");
  // The design style declares the same values that the script sets, and its rules go on reading
  // them through var(), so a later change of a property can take effect without new style text.
  const QString designCss = FSite->FGP_DocCss();
  for (const char* decl : {"--marquee-Strip001-width:600px;", "--marquee-Strip001-height:300px;", "--marquee-Strip001-elements:5;",
                           "--marquee-Strip001-element-width:calc( 600px / var(--marquee-Strip001-elements-displayed) );",
                           "--marquee-Strip001-animation-bkgcolor:#abc;", "--marquee-Strip001-animation-duration:13s;",
                           "--marquee-Strip001-elements-displayed:4;"})
    EXPECT_TRUE(designCss.contains(decl)) << decl << "\n" << designCss.toStdString();
  EXPECT_TRUE(designCss.contains("var(--marquee-Strip001-animation-duration)"));

  // One card: nothing repeated.
  TXMLTag* one = CardPara(1);
  one->SetAttr("uid", "Strip002");
  one->WriteBool("vcard.marquee.used", true);
  EditPass("publish", false);
  FSite->FGP_DocCodeJs().clear();
  // With one card the limit gives 0, so the loop copies nothing, and the duration is 3 x 0 + 1 = 1
  // second.
  Cards(one);
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("for(let i=0; i<0; i++)"));
  EXPECT_TRUE(FSite->FGP_DocCss().contains(":root{--marquee-Strip002-elements-displayed:0;}"));
  EXPECT_TRUE(FSite->FGP_DocCss().contains("1s"));
}

TEST_F(CardTest, StripNeedsNoBackgroundAndSurvivesAMissingStyle) {
  TXMLTag* bv = CardPara(2);
  bv->SetAttr("uid", "Strip003");
  bv->WriteBool("vcard.marquee.used", true);
  EditPass("publish", false);
  FSite->FGP_DocCodeJs().clear();
  // No "css/marquee.css": the strip and its script without style.
  EXPECT_TRUE(Cards(bv).startsWith("<div class=\"marquee-Strip003\""));
  // The style is the only part that depends on the file. Two cards still give one repeated card in
  // the script.
  EXPECT_TRUE(FSite->FGP_DocCss().isEmpty());
  EXPECT_TRUE(FSite->FGP_DocCodeJs().contains("for(let i=0; i<1; i++)"));
  // A background picture stops the strip.
  FSite->FGP_DocCodeJs().clear();
  // The cards are then drawn as plain ones, so neither the marquee classes nor the script may
  // appear.
  bv->WriteString("design.bkg.muid", "bg1");
  EXPECT_FALSE(Cards(bv).contains("marquee"));
  EXPECT_TRUE(FSite->FGP_DocCodeJs().isEmpty());
}

TEST_F(CardTest, ShippedStripStyleParses) {
  const QString file = zvtest::DataDir() + "/templates/scripts/css/marquee.css";
  QString out;
  // Needs node on the machine and ZV_SOURCE_DIR in the environment. The checker's output is kept
  // so that a failure shows what it found.
  EXPECT_EQ(zvtest::RunTool("node", {qEnvironmentVariable("ZV_SOURCE_DIR") + "/scripts/check-css.js", "--values", file}, &out), 0)
      << out.toStdString();
  // The style of a published strip parses too.
  StageMarqueeCss();
  TXMLTag* bv = CardPara(3);
  bv->WriteBool("vcard.marquee.used", true);
  // Both modes are checked because they build the style differently: one writes the values in, the
  // other declares properties. Each gets its own file.
  for (const char* mode : {"publish", "design"}) {
    EditPass(mode, false);
    Cards(bv);
    const QString strip = PathOf(QString("strip-%1.css").arg(mode));
    zvtest::WriteBytes(strip, FSite->FGP_DocCss().toUtf8());
    EXPECT_EQ(zvtest::RunTool("node", {qEnvironmentVariable("ZV_SOURCE_DIR") + "/scripts/check-css.js", "--values", strip}, &out), 0)
        << mode << out.toStdString();
  }
}

} // namespace test_uzvCardObject
