// One picture with its decorations, and the picture object in each presentation.
#include "zvObjectTestSupport.h"

#include "uzvParagraphObjects.h"

namespace test_uzvPictureMarkup {

using zvtest::FakePictureMedia;
using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// Checks picture markup on two levels. Pic asks BrickVal_GetPicHtml for one picture with its link,
// hover class, frame, overlay, badge and ribbon, while Object asks BrickVal_GeneratePicture for
// all pictures of a paragraph in the presentation its mode names. Both may also add to the ready
// script of FSite, which the tests expect to be empty after EditPass and to grow until the next
// pass or an explicit clear. Options are written to the paragraph before rendering, and most
// expected strings are built from kImg1.
class PictureMarkupTest : public ObjectTest {
protected:
  // The picture number counts from zero, and a width of 0 leaves the width to the paragraph. The
  // topic is fixed, so the paragraph must belong to Parags01.
  QString Pic(TXMLTag* bv, int n = 0, int width = 0, const QString& onclick = {}, const QString& onhover = {},
              bool noRibbon = false, bool pageIndex = false) {
    return BrickVal_GetPicHtml(*Topic("Parags01"), bv, n, width, onclick, onhover, noRibbon, pageIndex);
  }
  QString Object(TXMLTag* bv, const QString& topicUid = "Parags01") {
    return BrickVal_GeneratePicture(*Topic(topicUid), bv);
  }
};

// The attributes carry the size of the file and the style the width shown. Tests make variants by
// replacing 160px, m1 or alt=, so each of these must stay unique in the string.
const char kImg1[] = "<img src=\"_media/img/small/m1.jpg\" width=\"480\" height=\"360\" style=\"max-width:100%;width:160px;\" alt=\"\">";

} // namespace

TEST_F(PictureMarkupTest, PlainPictureTakesTheParagraphsWidthAndActions) {
  EditPass("publish", false);
  TXMLTag* bv = PicPara(1);
  EXPECT_EQ(Pic(bv), kImg1);
  bv->WriteInteger("picture.width", 300);
  EXPECT_EQ(Pic(bv), QString(kImg1).replace("160px", "300px"));
  // The width argument wins over the paragraph's width, which wins over the default of 160: here
  // 75 beats the stored 300.
  EXPECT_EQ(Pic(bv, 0, 75), QString(kImg1).replace("160px", "75px"));
  bv->WriteString("picture.onclick", "zoom");
  // The width is passed because the paragraph still stores 300, and kImg1 expects 160.
  EXPECT_EQ(Pic(bv, 0, 160), QString("<a class=\"zvbox\" href=\"_media/img/xlarge/m1.jpg\">") + kImg1 + "</a>");
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "$(\".zvbox\").colorbox();");
  // An unknown picture number: whatever the library gives for no uid.
  EXPECT_EQ(Pic(bv, 5), "");
}

TEST_F(PictureMarkupTest, HoverZoomFramesAndTheirScripts) {
  EditPass("publish", false);
  TXMLTag* bv = PicPara(1);
  // "none": no class, no script, but the zoom source is asked for.
  EXPECT_EQ(Pic(bv, 0, 0, {}, "none"),
            QString(kImg1).replace("alt=", "data-zoom-image=\"_media/img/xlarge/m1.jpg\" alt="));
  // The value none still requests the zoom source and only an empty value does not, so the two are
  // not interchangeable.
  EXPECT_TRUE(FakePictureMedia::LastZoomOnHover);
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "");
  Pic(bv, 0, 0, {}, "");
  EXPECT_FALSE(FakePictureMedia::LastZoomOnHover);
  // Each zoom value's script once per page, whatever the number of pictures.
  for (int i = 0; i < 10; ++i) Pic(bv, 0, 0, {}, "evzh_11");
  // The name evzh_1 is the beginning of evzh_11. A plain text search for it in the script gathered
  // so far would find the longer name and leave out the second call.
  const QString html = Pic(bv, 0, 0, {}, "evzh_1");
  EXPECT_TRUE(html.startsWith("<img class=\"evzh_1\"  src=")) << html.toStdString();
  // The number after the underscore becomes the window position, and ten pictures with the same
  // value still give one call.
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "$(\".evzh_11\").elevateZoom({zoomWindowPosition:11});"
                                   "$(\".evzh_1\").elevateZoom({zoomWindowPosition:1});");
  // A new pass empties the script, so the comparison below sees only the two effects named by
  // words.
  EditPass("publish", false);
  Pic(bv, 0, 0, {}, "evzh_inner");
  Pic(bv, 0, 0, {}, "evzh_lens");
  EXPECT_EQ(FSite->FGP_DocReadyJs(), "$(\".evzh_inner\").elevateZoom({zoomType:\"inner\",cursor:\"crosshair\"});"
                                   "$(\".evzh_lens\").elevateZoom({zoomType:\"lens\",lensShape:\"round\",lensSize:200});");
  // A frame: its class after the hover class, with the leading blank when alone.
  bv->WriteString("picture.frame", "polaroid");
  EXPECT_TRUE(Pic(bv, 0, 0, {}, "evzh_7").startsWith("<img class=\"evzh_7 frm-polaroid\"  src="));
  EXPECT_TRUE(Pic(bv, 0, 0, {}, "none").startsWith("<img class=\" frm-polaroid\"  src="));
}

TEST_F(PictureMarkupTest, OverlayBadgeAndRibbonPlacements) {
  EditPass("publish", false);
  // The picture with a class (the blank after "<img" stays) and the zoom source of a hover effect.
  const QString img2 = "<img class=\"%1\"  src=\"_media/img/small/m2.jpg\" width=\"480\" height=\"360\" "
                       "style=\"max-width:100%;width:160px;\" alt=\"\">";
  const QString hover = "<img class=\"%1\"  src=\"_media/img/small/m2.jpg\" width=\"480\" height=\"360\" "
                        "style=\"max-width:100%;width:160px;\" data-zoom-image=\"_media/img/xlarge/m2.jpg\" alt=\"\">";
  const QString plain = "<img src=\"_media/img/small/m2.jpg\" width=\"480\" height=\"360\" "
                        "style=\"max-width:100%;width:160px;\" alt=\"\">";
  // The first place takes the variant class with its leading blank, the second the text colour
  // with its semicolon. Only More is written by this test; the bold title comes with the test
  // data.
  const QString overlay = "<div class=\"overlay%1\" style=\"color:%2background-color:#c00\"><div class=\"overlay-text\">"
                          "<b>Sea view</b><br>More</div></div>";
  // The first row sets badge and ribbon as well, and neither may appear, since an overlay takes
  // their place. Dark text gives #000, otherwise #fff, and textovr-left adds the class ovr-left.
  // The badge id is the uid in lower case without its dot, B1.X becoming bdgi-b1x, while the file
  // name keeps its spelling. On index pages the ribbon offset is half of 160 plus 10 for
  // wide-border, which is 90, and plus 2 for an unknown frame, which is 82.
  const struct {
    const char* name;
    const char* onclick;
    const char* onhover;
    bool dark;
    bool badge, ribbon, pageIndex, noRibbon;
    const char* frame;
    QString expected;
  } cases[] = {
      {"overlay", "", "textovr", true, true, true, false, false, "",
       hover.arg("textovr") + overlay.arg("", "#000;")},
      {"overlay variant white", "", "textovr-left", false, false, false, false, false, "",
       hover.arg("textovr-left") + overlay.arg(" ovr-left", "#fff;")},
      {"overlay in zoom link", "zoom", "textovr-pop", true, false, false, false, false, "",
       "<a class=\"zvbox\" href=\"_media/img/xlarge/m2.jpg\">" + hover.arg("textovr-pop") + overlay.arg(" ovr-pop", "#000;") + "</a>"},
      {"badge", "", "", true, true, false, false, false, "",
       "<div style=\"position:relative;z-index:10\"><img id=\"bdgi-b1x\" class=\"zv-badge-tl\" "
       "src=\"_media/img/1600/B1.X.jpg\" alt=\"\"></div>" + plain},
      {"ribbon", "", "", true, false, true, false, false, "",
       "<div class=\"img-wrapper\">" + plain +
           "<div class=\"ribbon-wrapper\"><div class=\"ribbon ribbon-ff9900\" data-color=\"ff9900\">New</div></div></div>"},
      {"ribbon in page index", "", "", true, false, true, true, false, "wide-border",
       "<div class=\"img-wrapper\">" + img2.arg(" frm-wide-border") +
           "<div class=\"ribbon-wrapper\" style=\"right:calc(50% - 90px)\"><div class=\"ribbon ribbon-ff9900\" "
           "data-color=\"ff9900\">New</div></div></div>"},
      {"ribbon in page index, unknown frame", "", "", true, false, true, true, false, "fancy",
       "<div class=\"img-wrapper\">" + img2.arg(" frm-fancy") +
           "<div class=\"ribbon-wrapper\" style=\"right:calc(50% - 82px)\"><div class=\"ribbon ribbon-ff9900\" "
           "data-color=\"ff9900\">New</div></div></div>"},
      {"ribbon left out", "", "", true, false, true, false, true, "", plain},
  };
  for (const auto& c : cases) {
    // Each case asks for its own paragraph, because the optional fields below are written only
    // when a case needs them and must not carry over.
    TXMLTag* bv = PicPara(2);
    // The overlay fields are set in every case, so the rows without a textovr effect also show
    // that overlay text alone draws nothing.
    bv->WriteString("picture.overlay.text", "More");
    bv->WriteString("picture.overlay.bkcolor", "#c00");
    bv->WriteBool("picture.overlay.darktext", c.dark);
    if (c.badge) bv->WriteString("picture.badge_muid", "B1.X");
    if (c.ribbon) {
      bv->WriteString("picture.ribbon_text", "New");
      bv->WriteString("picture.ribbon_color", "#ff9900");
    }
    if (*c.frame) bv->WriteString("picture.frame", c.frame);
    // Picture 1 is the second one, m2, which is the file named in the templates.
    EXPECT_EQ(Pic(bv, 1, 0, c.onclick, c.onhover, c.noRibbon, c.pageIndex), c.expected) << c.name;
  }
}

TEST_F(PictureMarkupTest, BadgeCornerFollowsLanguageAndPurchaseBlockSide) {
  EditPass("publish", false);
  // Renders one picture with a badge and returns only the class of its corner. The language
  // direction and the alignment are set on each call, so the calls do not depend on their order.
  auto corner = [&](const QString& topicUid, bool rtl, const QString& align) {
    FSite->FML_IsRTL = rtl;
    TXMLTag* bv = PicPara(1, topicUid);
    bv->WriteString("picture.badge_muid", "b1");
    TXMLTag* item = Topic(topicUid)->Item_FromBrickVal(bv);
    item->WriteString("shopinfo.cartform_align", align);
    const QString html = BrickVal_GetPicHtml(*Topic(topicUid), bv, 0, 0, {}, {}, false, false);
    // The prefix has nine characters and the corner two, hence 11.
    return html.mid(html.indexOf("zv-badge-"), 11);
  };
  EXPECT_EQ(corner("Parags01", false, "left"), "zv-badge-tl");
  EXPECT_EQ(corner("Parags01", true, "left"), "zv-badge-tr");
  // In the shop a purchase block on the left pushes the badge to the other side, while the same
  // alignment has no effect in Parags01. Right-to-left mirrors once more, so both together end at
  // tl again.
  EXPECT_EQ(corner("Shop0002", false, "left"), "zv-badge-tr");
  EXPECT_EQ(corner("Shop0002", true, "left"), "zv-badge-tl");
  EXPECT_EQ(corner("Shop0002", false, "right"), "zv-badge-tl");
}

TEST_F(PictureMarkupTest, LinksAndDownloads) {
  TXMLTag* bv = PicPara(2);
  // The stored link is a whole element with its own text. The picture goes in just before the
  // closing tag, so the text stays in front of it.
  Topic("Parags01")->BrickVal_SetPicLink(bv, 0, "<a href=\"https://example.org/\">Visit </a>");
  bv->WriteString("picture.onclick", "link");
  EditPass("publish", false);
  // Picture 1 has no link of its own and takes picture 0's.
  EXPECT_EQ(Pic(bv, 1), "<a href=\"https://example.org/\">Visit " + QString(kImg1).replace("m1", "m2") + "</a>");
  // A stored text without a link element leaves the picture bare instead of wrapping it in broken
  // markup.
  Topic("Parags01")->BrickVal_SetPicLink(bv, 0, "no link");
  EXPECT_EQ(Pic(bv, 0), kImg1);

  bv->WriteString("picture.onclick", "download");
  // A download offers the large file, whereas zoom opens the xlarge one.
  EXPECT_EQ(Pic(bv), "<a download=\"\" href=\"_media/img/large/m1.jpg\">" + QString(kImg1) + "</a>");
  EditPass("preview", false);
  EXPECT_EQ(Pic(bv), "<a download=\"\" href=\"_media/img/large/m1.jpg\" target=\"_blank\">" + QString(kImg1) + "</a>");
  EditPass("design", true);
  // In design the picture has no download link at all.
  EXPECT_EQ(Pic(bv), kImg1);
  // A lazily loaded picture names its file in data-src.
  EditPass("publish", false);
  TXMLTag* lazy = NewPara();
  Topic("Parags01")->BrickVal_AddPicMUID(lazy, "lazy7");
  lazy->WriteString("picture.onclick", "download");
  // Taking the address from src would offer a placeholder instead of the picture's file.
  EXPECT_TRUE(Pic(lazy).startsWith("<a download=\"\" href=\"_media/img/large/lazy7.jpg\">"));
}

TEST_F(PictureMarkupTest, ObjectGoldenMarkupPerModeAndPass) {
  const char* modes[] = {"mpv", "grid3", "slider", "slider2000", "comparison"};
  for (const char* mode : modes)
    for (int count : {1, 2, 10})
      for (const char* pass : {"design", "preview", "publish"}) {
        // Five modes, three picture counts and three passes make 45 golden files. Only the design
        // pass has editing on.
        EditPass(pass, QString(pass) == "design");
        // Every combination starts from the same count, so the golden text does not depend on the
        // order of the loops.
        FCount = 0;
        TXMLTag* bv = PicPara(count);
        bv->WriteString("picture.multi_mode", mode);
        bv->WriteString("picture.width", "320");
        const QString html = zvtest::WithoutBrickRefs(Object(bv)) + "\n-- ready --\n" + FSite->FGP_DocReadyJs() + "\n";
        // Ten pictures in mode slider2000 for publish are stored as
        // picture-slider2000-10-publish.html.
        const QString name = QString("picture-%1-%2-%3.html").arg(mode).arg(count).arg(pass);
        EXPECT_EQ(html, Golden(name, html)) << name.toStdString();
      }
}

TEST_F(PictureMarkupTest, PresentationEdgeCases) {
  EditPass("publish", false);
  // One picture ignores the mode.
  TXMLTag* one = PicPara(1);
  one->WriteString("picture.multi_mode", "comparison");
  EXPECT_EQ(Object(one), kImg1);
  // No picture, an unknown mode, case-sensitive modes.
  EXPECT_EQ(Object(NewPara()), "");
  // Modes are matched exactly: Grid fails by its capital and mpvx by its extra letter. An empty
  // mode that was written is unknown too, unlike a mode never written, which gives the viewer.
  for (const char* mode : {"Grid", "mpvx", "carousel", ""}) {
    TXMLTag* bv = PicPara(2);
    bv->WriteString("picture.multi_mode", mode);
    EXPECT_EQ(Object(bv), "") << mode;
  }
  // The default mode is the viewer.
  EXPECT_TRUE(Object(PicPara(2)).startsWith("<div class=\"mpv\"><ul class=\"mpv_pics\">"));
  // The carousel interval goes into the script only as a number.
  for (const char* mode : {"slider1000", "slider1000);alert(1", "slider-5", "sliderx"}) {
    // All rounds share one pass, so the script of the previous mode has to go before the exact
    // comparison.
    FSite->FGP_DocReadyJs().clear();
    TXMLTag* bv = PicPara(2);
    bv->WriteString("picture.multi_mode", mode);
    Object(bv);
    // Only digits after slider count as an interval. The second value would close the carousel
    // call early if it were copied as it is; it falls back to a call without options, as do the
    // negative and the lettered one.
    const QString options = QString(mode) == "slider1000" ? "{interval:1000}" : "";
    // The id holds the paragraph's uid, so several carousels on a page are started separately.
    EXPECT_EQ(FSite->FGP_DocReadyJs(), "$(\"#carousel-" + bv->GetAttr("uid") + "\").carousel(" + options + ");") << mode;
  }
  // A three-picture comparison uses pictures 0 and 1; the height follows picture 0 (400 x 301).
  TXMLTag* cmp = PicPara(3);
  cmp->WriteString("picture.multi_mode", "comparison");
  cmp->WriteInteger("picture.width", 200);
  const QString html = Object(cmp);
  // 200 * 301 / 400 is 150.5, rounded to 151. The 480 x 360 of the img attributes would give 150,
  // so the result also shows which size is used.
  EXPECT_TRUE(html.startsWith("<div class=\"img-comp-container\" data-width=\"200px\" data-height=\"151px\">")) << html.toStdString();
  EXPECT_FALSE(html.contains("m3"));
  EXPECT_FALSE(html.contains("width=\"480\""));
  // A first picture without size: nothing.
  TXMLTag* unsized = NewPara();
  // The order matters: m2 comes first and has no size to work out the height from, and the size of
  // m1 behind it is not used instead.
  Topic("Parags01")->BrickVal_AddPicsMUIDs(unsized, {"m2", "m1"});
  unsized->WriteString("picture.multi_mode", "comparison");
  EXPECT_EQ(Object(unsized), "");
  // Publish pass with a hover effect: the lazy placeholders of the viewer go.
  TXMLTag* lazy = NewPara();
  Topic("Parags01")->BrickVal_AddPicsMUIDs(lazy, {"lazy1", "lazy2"});
  // The effect is stored in the paragraph because Object takes no hover argument.
  lazy->WriteString("picture.onhover", "evzh_1");
  EXPECT_FALSE(Object(lazy).contains("data:image"));
  EditPass("preview", false);
  // The same paragraph keeps its placeholders in preview, so removing them belongs to the publish
  // pass and not to the hover effect alone.
  EXPECT_TRUE(Object(lazy).contains("data:image"));
}

TEST_F(PictureMarkupTest, DispatchRendersThePictureObject) {
  EditPass("publish", false);
  // Registration has to come before BrickObj2Html, which is expected to reach the picture renderer
  // through it and to add the centred wrapper that Object does not give.
  RegisterParagraphObjectRenderers();
  TXMLTag* bv = PicPara(1);
  EXPECT_EQ(BrickObj2Html(*Topic("Parags01"), bv, false),
            QString("<div class=\"pobj obj-before\" style=\"text-align:center;\">") + kImg1 + "</div>");
}

} // namespace test_uzvPictureMarkup
