// The picture page filled for one picture of a multi-picture paragraph: the number shown and
// the preview moved to it, the presentations offered by topic kind, reordering with Ctrl and
// the previous and next buttons, and the colour boxes of the ribbon and hover text.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "zvPictureParagraphTest.h"
#include "fzvBrickPicturePage.h"

namespace test_PicturePanel {

namespace {

// Drives the picture page of a paragraph panel the way a user would and checks what comes out of
// it. A test opens one paragraph with the pictures it needs, then calls LoadPicture, clicks a
// button or sets a colour box. The results are read from three places: the page's own controls,
// the XML of paragraph and site, and the preview scripts collected in FView. Picture numbers are
// zero-based in the calls and in PicNum(), but the number list shows them from 1.
class PicturePanel : public zvtest::PictureParagraphTest {
protected:
  // Gives the part after the last "=" of each entry's data, in list order. Data of the form
  // "key=slider" gives "slider", and data without "=" comes back whole.
  QStringList Modes() const {
    QStringList values;
    for (int i = 0; i < FPanel->PicturePage().cbxMPMode->count(); ++i)
      values << FPanel->PicturePage().cbxMPMode->itemData(i).toString().section(u'=', -1);
    return values;
  }
};

} // namespace

TEST_F(PicturePanel, LoadPictureShowsTheNumberAndMovesThePreview) {
  // The number asked for is limited to the pictures there are. With three pictures 7 becomes index
  // 2, shown as "3", and -4 becomes index 0, shown as "1".
  struct Case {
    const char* mode;
    int asked;
    const char* selected;
    const char* script;  // "" when none runs
  } cases[] = {
      {"slider1000", 7, "3", R"($("#carousel-a").carousel(2))"},
      {"slider", -4, "1", R"($("#carousel-a").carousel(0))"},
      {"mpv", 7, "3", R"(mpv_showpic("a",2))"},
      {"mpv", 1, "2", R"(mpv_showpic("a",1))"},
      {"grid-1-3", 7, "3", ""},
      {"comparison", 0, "1", ""},
  };
  for (const Case& c : cases) {
    TZvFrameBrick& panel = OpenPictures({"m1", "m2", "m3"}, QStringLiteral("<multi_mode>%1</multi_mode>").arg(c.mode));
    panel.PicturePage().LoadPicture(c.asked, true);
    EXPECT_EQ(panel.PicturePage().cbxPicNum->count(), 3) << c.mode;
    EXPECT_EQ(panel.PicturePage().cbxPicNum->currentText(), c.selected) << c.mode;
    EXPECT_EQ(panel.PicturePage().PicNum() + 1, QString(c.selected).toInt()) << c.mode;
    // The first character decides what is expected: "" stands for no script at all, not for a list
    // holding one empty string.
    EXPECT_EQ(FView.Scripts, *c.script ? QStringList{c.script} : QStringList{}) << c.mode;
    // Without the refresh the preview is left alone.
    FView.Scripts.clear();
    panel.PicturePage().LoadPicture(0, false);
    EXPECT_TRUE(FView.Scripts.isEmpty()) << c.mode;
  }
  // The comparison mode disables the style controls; the others enable them.
  EXPECT_FALSE(FPanel->PicturePage().cbxPicFrame->isEnabled());
  // The panel is still as the last row of the table left it, so comparison has to stay the last
  // row.
  EXPECT_FALSE(FPanel->PicturePage().cbxPicBadge->isEnabled());
  // Showing a picture must not count as an edit of the site.
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(PicturePanel, OnePictureHidesTheNavigation) {
  TZvFrameBrick& panel = OpenPictures({"m1"});
  // isHidden() tells whether the widget itself was hidden, so it works although no window is on
  // screen; isVisible() would be false for all of them.
  for (QWidget* w :
       std::initializer_list<QWidget*>{panel.PicturePage().pnlSubPicNav, panel.PicturePage().cbxMPMode,
                                       panel.PicturePage().lblNewMPMode, panel.PicturePage().spbPropagMPMode})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  TZvFrameBrick& several = OpenPictures({"m1", "m2"});
  EXPECT_FALSE(several.PicturePage().pnlSubPicNav->isHidden());
  EXPECT_FALSE(several.PicturePage().cbxMPMode->isHidden());
  // The propagation to every product belongs to catalogues.
  EXPECT_TRUE(several.PicturePage().spbPropagMPMode->isHidden());
}

TEST_F(PicturePanel, GridPresentationsOnlyInCatalogues) {
  // Both topics get the same two pictures, which leaves the topic type as the only difference that
  // can change the list.
  const QString pics = "<picture used=\"yes\"><piclist><pic><muid>m1</muid></pic><pic><muid>m2</muid></pic></piclist></picture>";
  FSite = OpenSiteWithTopics(
      QStringLiteral(R"(<topic type="catalogue" uid="Cat00001"><general><index>0</index><name>c</name></general>)"
                     R"(<data><items><item uid="it1"><brickvals><brickval uid="c">%1</brickval></brickvals></item></items></data></topic>)"
                     R"(<topic type="page" uid="Page0001"><general><index>1</index><name>p</name></general>)"
                     R"(<data><items><item uid="it2"><brickvals><brickval uid="p">%1</brickval></brickvals></item></items></data></topic>)")
          .arg(pics));
  AppServices().SetCurrentSite(FSite.get());
  FSite->SetFMLVars("en", false);
  FPanel = std::make_unique<TZvFrameBrick>();
  const QStringList plain = {"mpv", "slider", "slider1000", "slider2000", "slider5000", "comparison"};
  const QStringList withGrids = {"mpv",        "grid-1",      "grid-1-2",   "grid-1-2 repeat", "grid-1-3", "grid-1-3 repeat",
                                 "slider",     "slider1000",  "slider2000", "slider5000",      "comparison"};
  // The old paragraph is released before the topic changes, and the new one is mapped only once
  // its topic is set, so the page is filled with the right topic kind.
  const auto bind = [&](int topic) {
    TZvTopic* t = FSite->TopicList()->Topic(topic);
    FPanel->MapToBrickVal(nullptr);
    FPanel->Binding().SetTopic(t);
    FPanel->MapToBrickVal(t->Item_GetBrickVals(t->Item_GetAllItems().first(), -1).first());
  };
  bind(0);
  EXPECT_EQ(Modes(), withGrids);
  EXPECT_FALSE(FPanel->PicturePage().spbPropagMPMode->isHidden());
  // Binding the same catalogue again must neither double nor drop the five grid entries.
  bind(0);
  EXPECT_EQ(Modes(), withGrids);
  // Moving on to a page topic has to take the grid entries out again, since the panel is the same
  // one.
  bind(1);
  EXPECT_EQ(Modes(), plain);
  EXPECT_TRUE(FPanel->PicturePage().spbPropagMPMode->isHidden());
}

TEST_F(PicturePanel, CtrlWithPreviousAndNextReordersThePictures) {
  TZvFrameBrick& panel = OpenPictures({"m1", "m2", "m3"});
  auto& app = HeadlessAppServices();
  // The rows build on each other, as no move is undone. The fourth row starts from m2, m3, m1 with
  // index 2 shown; Ctrl and previous swap m1 with m3, giving m2, m1, m3 and index 1.
  struct Case {
    int shown;
    bool next;
    bool ctrl;
    QStringList order;
    int shownAfter;
  } cases[] = {
      {0, true, true, {"m2", "m1", "m3"}, 1},   // picture 1 becomes picture 2, still shown
      {1, true, true, {"m2", "m3", "m1"}, 2},
      {2, true, true, {"m2", "m3", "m1"}, 2},   // the last one stays where it is
      {2, false, true, {"m2", "m1", "m3"}, 1},
      {0, false, true, {"m2", "m1", "m3"}, 0},  // the first one too
      {0, true, false, {"m2", "m1", "m3"}, 1},  // without Ctrl only the picture shown changes
  };
  for (const Case& c : cases) {
    panel.PicturePage().LoadPicture(c.shown, false);
    // The key state comes from the headless services, so Ctrl can be held for just the one click
    // and is released before the checks.
    app.SetModifiers(c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    (c.next ? panel.PicturePage().cbxNextPic : panel.PicturePage().cbxPrevPic)->click();
    app.SetModifiers(Qt::NoModifier);
    EXPECT_EQ(PicUids(), c.order) << c.shown << c.next;
    EXPECT_EQ(panel.PicturePage().PicNum(), c.shownAfter) << c.shown << c.next;
    EXPECT_EQ(panel.PicturePage().cbxPicNum->currentIndex(), c.shownAfter) << c.shown << c.next;
  }
}

TEST_F(PicturePanel, RibbonColourAddsOneStyleElementPerColour) {
  TZvFrameBrick& panel = OpenPictures({"m1"}, "<ribbon_text>Sale</ribbon_text>");
  // Counts the recorded scripts that mention the style element of one colour; the colour is given
  // without "#", as in the element's id.
  const auto elements = [&](const char* hex) {
    return FView.Scripts.filter(QStringLiteral("id='dynamic%1'").arg(hex)).size();
  };
  panel.PicturePage().dvlImgRibbonColor->SetSelected(RgbToColor(0x12, 0xAB, 0xEF));
  EXPECT_EQ(Para("a")->ReadString("picture.ribbon_color"), "#12ABEF");
  EXPECT_EQ(elements("12ABEF"), 1);
  EXPECT_TRUE(FSite->XMLData()->ReadString("site.general.ribbon.colors").contains("#12ABEF"));
  // The same colour again: nothing more reaches the page or the site.
  FSite->SetModified(false);
  panel.PicturePage().dvlImgRibbonColor->SetSelected(RgbToColor(0x12, 0xAB, 0xEF));
  EXPECT_EQ(elements("12ABEF"), 1);
  EXPECT_FALSE(FSite->GetModified());
  panel.PicturePage().dvlImgRibbonColor->SetSelected(RgbToColor(0x20, 0x40, 0x60));
  EXPECT_EQ(elements("204060"), 1);
  // Counts the style elements of any colour: one for 12ABEF and one for 204060, with none added by
  // the repeated choice.
  EXPECT_EQ(FView.Scripts.filter("<style type='text/css' id='dynamic").size(), 2);
}

TEST_F(PicturePanel, HoverBackgroundAutoWritesAnEmptyValue) {
  TZvFrameBrick& panel = OpenPictures({"m1"}, "<overlay><bkcolor>hsl(0, 100%, 50%)</bkcolor></overlay>");
  // Makes sure the stored hsl() value was read as a real colour, so that choosing automatic below
  // is a change.
  EXPECT_NE(panel.PicturePage().dvlImgHoverTxtBkColor->Selected(), kAutomaticColor);
  panel.PicturePage().dvlImgHoverTxtBkColor->SetSelected(kAutomaticColor);
  EXPECT_EQ(Para("a")->ReadString("picture.overlay.bkcolor"), "");
  EXPECT_TRUE(FSite->GetModified());
}

} // namespace test_PicturePanel
