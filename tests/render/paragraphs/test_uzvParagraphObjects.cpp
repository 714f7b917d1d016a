// The object of a paragraph: which one is rendered, and how its wrapper follows the layout.
#include "zvParagraphTestSupport.h"

#include <QtGui/QImage>

#include "uzvMediaLib.h"
#include "uzvParagraph.h"

namespace test_uzvParagraphObjects {

using zvtest::ParagraphTest;

namespace {

// Checks which object BrickObj2Html renders for a paragraph and the wrapper it puts around it.
// Most tests create paragraphs with chosen objects marked used, replace the object generators with
// ones that write a recognisable tag and ask for a given width, and then compare the whole markup.
// The pass mode is set before rendering because design pages and theme editing change the wrapper.
// A derived fixture swaps in the real media library so that whole album paragraphs can be
// generated around a real picture.
class ParagraphObjectsTest : public ParagraphTest {
protected:
  // A fresh paragraph of the test topic with the given objects marked used.
  TXMLTag* NewPara(const QStringList& used, int layout = 0) {
    TXMLTag* item = Topic("Parags01")->Item_GetAllItems().first();
    TXMLTag* bv = item->FindTag("brickvals")->AddChild("brickval");
    // The counter is padded to five digits, so the first paragraph of a test is Obj00001 and the
    // next Obj00002. This keeps the uids distinct within the topic.
    bv->SetAttr("uid", QStringLiteral("Obj%1").arg(++FCount, 5, 10, QLatin1Char('0')));
    bv->WriteInteger("design.layout", layout);
    for (const QString& name : used) bv->FindTag(name, true)->SetAttr("used", "yes");
    return bv;
  }
  // Registers a generator for every object that writes its name and wants the width given.
  void RegisterAll(const QString& width) {
    // The lambda copies i and width because it is called long after the loop has ended.
    // Registering again replaces the earlier generators, which lets a test switch to another width
    // halfway. The fixture clears all registrations in SetUp and TearDown, so none reach the next
    // test.
    for (int i = 0; i < ZvParaObjectCount; ++i)
      RegisterParagraphObject(TZvParaObject(i), [i, width](TZvTopic&, TXMLTag*, QString& objW) -> QString {
        // The width goes back through the reference parameter, and the wrapper decides whether to
        // use it.
        objW = width;
        return QStringLiteral("<x-") + ParagraphObjectName(TZvParaObject(i)) + QStringLiteral("/>");
      });
  }
  QString Obj(TXMLTag* bv, bool cart = false) { return BrickObj2Html(*Topic("Parags01"), bv, cart); }
  int FCount = 0;
};

} // namespace

TEST_F(ParagraphObjectsTest, FirstUsedObjectInTheFixedOrderWins) {
  EditPass("publish", false);
  RegisterAll("");
  QStringList names;
  for (int i = 0; i < ZvParaObjectCount; ++i) names << ParagraphObjectName(TZvParaObject(i));
  // Pins both the names and their order. The loop below relies on picture being at index 0.
  EXPECT_EQ(names.join(','), "picture,table,video,audio,gmap,youtube,vimeo,percentbars,keyfigurebars,planprice,"
                             "timeline,ratings,lottie,tiktok,multilinks,pdfviewer,vcard,postit,form,poll,mailinglist,"
                             "tweets,countdown,chart");
  // Each object against every later one: the earlier wins. A picture without pictures never does.
  for (int i = 1; i < ZvParaObjectCount; ++i) {
    // Holds the object at i and all the later ones. For i = 1 that is table to chart, and the
    // result has to be the table.
    const QStringList used{names.mid(i)};
    // Picture is added to each list although it comes first in the order: having no pictures
    // stored, it is passed over and must not block the object at i.
    EXPECT_TRUE(Obj(NewPara(used + QStringList{"picture"})).contains("<x-" + names[i] + "/>")) << names[i].toStdString();
  }
  // Even with nothing else to choose, a used picture without stored pictures gives no markup.
  EXPECT_EQ(Obj(NewPara({"picture"})), "");
}

TEST_F(ParagraphObjectsTest, ObjectsWithoutRendererOrOutputShowNothing) {
  EditPass("publish", false);
  // The fixture registers no countdown: the used countdown renders nothing, and the table
  // further down the order is not tried.
  TXMLTag* bv = NewPara({"countdown", "chart"});
  // The fixture does register a chart renderer, so an empty result shows that the choice stops at
  // the first used object, whether or not that object can be rendered.
  EXPECT_EQ(Obj(bv), "");
  EXPECT_EQ(Obj(NewPara({})), "");
  EditPass("design", true);
  // The hidden wrapper still gets the centring of its layout.
  EXPECT_EQ(Obj(bv), "<div class=\"pobj obj-before\" style=\"display:none;text-align:center;\"><!----></div>");
  // Layout 2 floats the object, so the hidden wrapper has the float class and no centring.
  EXPECT_EQ(Obj(NewPara({}, 2)), "<div class=\"pobj float-r\" style=\"display:none;\"><!----></div>");
}

TEST_F(ParagraphObjectsTest, WrapperStylesByObjectAndLayout) {
  EditPass("publish", false);
  // All objects ask for the same width, so the differences between the cases come from the kind of
  // object and the layout alone. Table, form and poll, for example, show no width although 640px
  // was asked for.
  RegisterAll("640px");
  const struct {
    const char* object;
    // The cases show how the layout number picks the class: 0 gives obj-before, 1 flexobj, 2
    // float-r, 4 float-l and 5 obj-after. Layout 6 returns the object without a wrapper.
    int layout;
    const char* expected;
  } cases[] = {
      {"video", 0,
       "<div class=\"pobj obj-before\" "
       "style=\"width:640px;max-width:100%;margin-left:auto;margin-right:auto;\"><x-video/></div>"},
      {"video", 2, "<div class=\"pobj float-r\" style=\"width:640px;max-width:100%;\"><x-video/></div>"},
      {"video", 5,
       "<div class=\"pobj obj-after\" "
       "style=\"width:640px;max-width:100%;margin-left:auto;margin-right:auto;\"><x-video/></div>"},
      {"video", 6, "<x-video/>"},
      {"table", 0, "<div class=\"pobj obj-before\" style=\"text-align:center;\"><x-table/></div>"},
      {"table", 1, "<div class=\"pobj flexobj\"><x-table/></div>"},
      {"form", 0, "<div class=\"pobj obj-before\"><x-form/></div>"},
      {"poll", 5, "<div class=\"pobj obj-after\"><x-poll/></div>"},
      {"keyfigurebars", 4,
       "<div class=\"pobj float-l\" "
       "style=\"display:flex;justify-content:center;flex-wrap:wrap;width:640px;max-width:100%;\"><x-keyfigurebars/></"
       "div>"},
      {"multilinks", 0, "<div class=\"pobj obj-before\" style=\"text-align:unset;\"><x-multilinks/></div>"},
      {"pdfviewer", 0,
       "<div class=\"pobj obj-before\" style=\"text-align:center;margin-left:auto;margin-right:auto;max-width:640px;\">"
       "<x-pdfviewer/></div>"},
  };
  // Each case renders a new paragraph, so no used mark is left from the case before.
  for (const auto& c : cases) EXPECT_EQ(Obj(NewPara({c.object}, c.layout)), c.expected) << c.object << " " << c.layout;

  // A centred link list sits in a button group; a full-width PDF viewer keeps its width.
  TXMLTag* links = NewPara({"multilinks"});
  links->WriteBool("multilinks.centered", true);
  EXPECT_EQ(Obj(links), "<div class=\"pobj obj-before\" style=\"list-style-position:inside;text-align:center;\">"
                        "<div class=\"dropdown btn-group\" style=\"font-size:inherit;\"><x-multilinks/></div></div>");
  // With 640px the PDF viewer got only a max-width; a width of 100% is written as the width
  // itself.
  RegisterAll("100%");
  EXPECT_EQ(Obj(NewPara({"pdfviewer"})),
            "<div class=\"pobj obj-before\" style=\"text-align:center;width:100%;max-width:100%;"
            "margin-left:auto;margin-right:auto;\"><x-pdfviewer/></div>");
  // A timeline that is not centred gets no centring.
  RegisterAll("");
  // The width is empty here, so centring is the only style the wrapper could have had, and the
  // style attribute disappears with it.
  TXMLTag* timeline = NewPara({"timeline"});
  timeline->WriteBool("timeline.centered", false);
  EXPECT_EQ(Obj(timeline), "<div class=\"pobj obj-before\"><x-timeline/></div>");
}

TEST_F(ParagraphObjectsTest, PictureWidthAndThemeEditingStyles) {
  // A width that must not turn up on pictures: they take theirs from picture.width. The ratings
  // object below does use it.
  RegisterAll("999px");
  EditPass("publish", false);
  TXMLTag* pic = NewPara({"picture"});
  // Without a stored picture the object would be passed over and nothing would be rendered.
  Topic("Parags01")->BrickVal_AddPicMUID(pic, "a.jpg");
  EXPECT_EQ(Obj(pic), "<div class=\"pobj obj-before\" style=\"text-align:center;\"><x-picture/></div>");
  pic->WriteString("picture.onhover", "textovr-fade");
  pic->WriteInteger("picture.width", 300);
  // The wrapper now has the stored 300px, not the 999px the generator asked for, and is centred by
  // its margins instead of text-align.
  EXPECT_EQ(Obj(pic),
            "<div class=\"pobj obj-before\" "
            "style=\"width:300px;max-width:100%;margin-left:auto;margin-right:auto;\"><x-picture/></div>");
  pic->WriteInteger("design.layout", 2);
  // Once floated, the published picture loses the width on its wrapper, though 300 is still
  // stored.
  EXPECT_EQ(Obj(pic), "<div class=\"pobj float-r\"><x-picture/></div>");

  EditPass("design", true, true);
  // The third argument of EditPass turns theme editing on. The same floated picture now gets its
  // width back, along with a position and z-index.
  EXPECT_EQ(Obj(pic),
            "<div class=\"pobj float-r\" "
            "style=\"position:relative;z-index:1;width:300px;max-width:100%;\"><x-picture/></div>");
  EXPECT_EQ(Obj(NewPara({"ratings"}, 2)),
            "<div class=\"pobj float-r\" style=\"display:flex;justify-content:center;"
            "flex-wrap:wrap;position:relative;z-index:1;width:999px;max-width:100%;\"><x-ratings/></div>");
  // Theme editing adds nothing to a form, unlike the picture and the ratings in the same layout.
  EXPECT_EQ(Obj(NewPara({"form"}, 2)), "<div class=\"pobj float-r\"><x-form/></div>");
}

TEST_F(ParagraphObjectsTest, ProductObjectTakesTheProductWidth) {
  EditPass("publish", false);
  RegisterAll("");
  TZvTopic* shop = Topic("Shop0002");
  // The cart argument is true here, so the wrapper is a flex item with the share stored in the
  // shop topic instead of following the paragraph's layout.
  EXPECT_EQ(BrickObj2Html(*shop, Para("Shop0002", "BvShp001"), true),
            "<div class=\"pobj flexobj\" style=\"flex:2\"><x-video/></div>");
  // With the stored share gone, the wrapper falls back to flex:1.
  shop->XMLData()->DeleteTag("general.cartobjflex");
  // Two images whose styles differ only in height:auto. Both must come out with the same fixed
  // style, 800px wide with a maximum of 100%, so both spellings have to be recognised.
  RegisterParagraphObject(TZvParaObject::Video, [](TZvTopic&, TXMLTag*, QString&) {
    return QStringLiteral("<img style=\"max-width:100%;height:auto\"><img style=\"max-width:100%;\">");
  });
  EXPECT_EQ(BrickObj2Html(*shop, Para("Shop0002", "BvShp001"), true),
            "<div class=\"pobj flexobj\" style=\"flex:1\"><img style=\"width:800px;max-width:100%\">"
            "<img style=\"width:800px;max-width:100%\"></div>");
}

TEST_F(ParagraphObjectsTest, AlbumParagraphsShowTheirFirstPicture) {
  EditPass("publish", false);
  RegisterAll("");
  TXMLTag* bv = Para("Album001", "BvAlb001");
  // The generators would write x-table or x-picture. Neither appears in the expected markup, so an
  // album paragraph uses no registered generator, and without a catalogued picture its wrapper
  // stays empty.
  bv->FindTag("table", true)->SetAttr("used", "yes");
  // The album object is the picture whatever objects the paragraph marks used.
  EXPECT_EQ(BrickObj2Html(*Topic("Album001"), bv, false), "<div class=\"pobj obj-before\"></div>");
}

namespace {

// Albums with the real media library and a picture of the first paragraph.
class AlbumParagraphTest : public ParagraphObjectsTest {
protected:
  // Called by ParagraphTest::SetUp before the site is set up, so the site is created with this
  // library and not with the path-only one.
  void InstallMediaLib() override { RegisterMediaLib(); }
  void SetUp() override {
    // Has to come first: the lines below need the site, its topics and the test folder.
    ParagraphObjectsTest::SetUp();
    // A real image file is written because this library catalogues actual files.
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(PathOf("sea.jpg"));
    const QString uid = SiteMediaLib(*FSite)->AddMedia(PathOf("sea.jpg"), {}, {}, {}, {}, 0);
    // A fatal failure in SetUp keeps the test body from running with an album that has no picture.
    ASSERT_FALSE(uid.isEmpty());
    Topic("Album001")->BrickVal_AddPicMUID(Para("Album001", "BvAlb001"), uid);
  }
};

} // namespace

TEST_F(AlbumParagraphTest, AlbumPictureWithLightboxCodeAndHiddenTexts) {
  TZvTopic* album = Topic("Album001");
  TXMLTag* bv = Para("Album001", "BvAlb001");
  bv->WriteString("text", "<p>Evening</p>");
  EditPass("publish", false);
  const QString html = GenerateBrick(*album, bv, false);
  // The placeholder has to survive inside the img tag of the published page. Only the start and
  // end of the markup are compared, as the picture's own attributes lie between them.
  EXPECT_TRUE(html.startsWith("<div id=\"BvAlb001\" class=\"zv-para\"><div class=\"pobj obj-before\"><img %%PSCODE%% "))
      << html.toStdString();
  EXPECT_TRUE(html.endsWith("</div><h2>Sunset <b>over</b> sea</h2><div class=\"ptext\"><p>Evening</p></div></div>"));
  // Design pages keep the plain picture; another album mode too.
  EditPass("design", true);
  // The lightbox placeholder depends on both the pass and the album mode, so each is changed
  // separately while the other still allows it.
  EXPECT_FALSE(GenerateBrick(*album, bv, false).contains("%%PSCODE%%"));
  EditPass("publish", false);
  album->XMLData()->WriteString("general.albummode", "colorbox");
  EXPECT_FALSE(GenerateBrick(*album, bv, false).contains("%%PSCODE%%"));

  // Picture texts hidden: gone from published pages, announced on design pages.
  album->XMLData()->WriteString("general.hideimagetext", "1");
  // The two closing tags belong to the object wrapper and the paragraph, so neither a title nor a
  // text follows the picture.
  EXPECT_TRUE(GenerateBrick(*album, bv, false).endsWith("</div></div>"));
  EXPECT_FALSE(GenerateBrick(*album, bv, false).contains("Sunset"));
  EditPass("design", true);
  const QString design = GenerateBrick(*album, bv, false);
  // The title stays editable on design pages, with the notice right after it and before the
  // paragraph closes.
  EXPECT_TRUE(design.contains("data-xmltagname=\"title\">Sunset <b>over</b> sea</h2><div class=\"alert\"><button "
                              "type=\"button\" class=\"close\" data-dismiss=\"alert\">&times;</button><strong>Title will "
                              "be hidden once published.</strong> But enter a meaningful title for search engines.</div></div>"))
      << design.toStdString();
  // The text gets no such treatment and is left out of the design page as well.
  EXPECT_FALSE(design.contains("Evening"));
}

} // namespace test_uzvParagraphObjects
