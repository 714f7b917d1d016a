// The picture's style in the picture editor, through the editor's controls: the width takes
// whole pixel numbers only (and shows "auto" on the priced first paragraph of a catalogue
// item), the badge entries (a vector twin preferred), the click action with its link dialog,
// the hover effect with its overlay text, the ribbon colour's style element once per colour
// and the automatic hover background. Dialogs are answered through the one dialog interface.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include "fzvDialogEditLink.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "uzvFolders.h"
#include "zvPictureEditorTest.h"

namespace test_PictureStyle {

namespace {

class PictureStyle : public zvtest::PictureEditorTest {};

} // namespace

TEST_F(PictureStyle, WidthTakesWholePixelNumbersOnly) {
  OpenEditor({"m1"});
  auto* width = Control<QComboBox>("cbxPicW");
  EXPECT_EQ(width->currentText(), "160px");
  struct Case {
    const char* typed;
    int stored;
  } cases[] = {{"300px", 300}, {"300 px", 300}, {" 480px", 300}, {"0px", 300},
               {"px", 300},    {"abc", 300},    {"480", 480},    {"75px", 75}};
  for (const Case& c : cases) {
    width->setEditText(c.typed);
    EXPECT_EQ(Para("a")->ReadInteger("picture.width", 160), c.stored) << c.typed;
  }
}

TEST_F(PictureStyle, PricedCatalogueItemShowsItsPictureAtTheLayoutsWidth) {
  const QString picture =
      "<picture used=\"yes\"><piclist><pic><muid>m1</muid></pic></piclist><width>300</width></picture>";
  FPanel.reset();
  AppServices().SetCurrentSite(nullptr);
  FSite = OpenSiteWithTopics(
      QStringLiteral(
          R"(<topic type="catalogue" uid="shop"><general><index>0</index><name>Shop</name><useprice>1</useprice>)"
          R"(</general><data><items><item uid="it1"><shopinfo><price>1.00</price></shopinfo><brickvals>)"
          R"(<brickval uid="b1">%1</brickval><brickval uid="b2">%1</brickval></brickvals></item></items></data></topic>)")
          .arg(picture));
  AppServices().SetCurrentSite(FSite.get());
  FSite->SetFMLVars("en", false);
  FPanel = std::make_unique<TZvFrameBrick>();
  TZvTopic* shop = FSite->TopicList()->Topic(0);
  FPanel->Binding().SetTopic(shop);
  const TXMLTags bricks = shop->Item_GetBrickVals(shop->Item_GetAllItems().first(), -1);
  auto* width = Control<QComboBox>("cbxPicW");
  const struct {
    int brick;
    const char* shown;
    bool enabled;
  } cases[] = {{0, "auto", false}, {1, "300px", true}, {0, "auto", false}};
  for (const auto& c : cases) {
    FPanel->MapToBrickVal(bricks.at(c.brick));
    EXPECT_EQ(width->currentText(), c.shown) << c.brick;
    EXPECT_EQ(width->isEnabled(), c.enabled) << c.brick;
  }
  EXPECT_EQ(bricks.at(0)->ReadInteger("picture.width", 160), 300);
}

TEST_F(PictureStyle, BadgeEntries) {
  // The badge folder holds a PNG with an SVG twin and a PNG alone; the panel is made after.
  QImage badge(48, 48, QImage::Format_ARGB32);
  badge.fill(Qt::yellow);
  const QString badges = TemplatesDir() + "badges/";
  QDir().mkpath(badges);
  ASSERT_TRUE(badge.save(badges + "new.png"));
  ASSERT_TRUE(badge.save(badges + "sale.png"));
  WriteFile("program/templates/badges/new.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
  OpenEditor({"m1"}, "<badge_muid>old</badge_muid>");
  auto* list = Control<QComboBox>("cbxPicBadge");
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->currentIndex(), 1);
  const auto choose = [&](int entry) {
    Pick(list, entry);
    return Para("a")->ReadString("picture.badge_muid");
  };
  // Entry 1 stands for the stored badge: choosing it changes nothing.
  EXPECT_EQ(choose(1), "old");
  EXPECT_FALSE(FSite->GetModified());
  const QString withTwin = choose(list->findText("new"));
  EXPECT_TRUE(Library().GetMediaSrc(withTwin).endsWith("new.svg")) << withTwin.toStdString();
  const QString alone = choose(list->findText("sale"));
  EXPECT_TRUE(Library().GetMediaSrc(alone).endsWith("sale.png")) << alone.toStdString();
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(choose(0), "");
  EXPECT_TRUE(Para("a")->FindTag("picture.badge_muid") != nullptr);
}

TEST_F(PictureStyle, ClickAndHoverLists) {
  OpenEditor({"m1"});
  auto* click = Control<QComboBox>("cbxPicClickAction");
  auto* hover = Control<QComboBox>("cbxPicHover");
  EXPECT_EQ(click->itemText(1), "Zoom");
  // "link" opens the link editor at once; cancelled, the action stays without a link.
  OnDialog<TZvDialogEditLink>([](TZvDialogEditLink&) { return false; });
  Choose(click, "link");
  EXPECT_EQ(FDialogs.Asked, 1);
  EXPECT_EQ(Para("a")->ReadString("picture.onclick"), "link");
  EXPECT_EQ(FTopic->BrickVal_GetPicLink(Para("a"), 0), "");
  EXPECT_FALSE(Tool("sbtPicLink")->isHidden());
  Choose(click, "zoom");
  EXPECT_EQ(Para("a")->ReadString("picture.onclick"), "zoom");
  EXPECT_TRUE(Tool("sbtPicLink")->isHidden());

  // A text overlay puts the hover text where the badge and the ribbon were.
  Choose(hover, "textovr-pop");
  EXPECT_EQ(Para("a")->ReadString("picture.onhover"), "textovr-pop");
  EXPECT_FALSE(Control<QWidget>("pnlHoverText")->isHidden());
  EXPECT_TRUE(Control<QLabel>("Label9")->isHidden());
  EXPECT_TRUE(Control<QLabel>("Label39")->isHidden());
  Choose(hover, "evzh_lens");
  EXPECT_TRUE(Control<QWidget>("pnlHoverText")->isHidden());
  EXPECT_FALSE(Control<QLabel>("Label9")->isHidden());
  // Each change reached the preview as an object refresh.
  EXPECT_EQ(FView.Scripts.filter(" .pobj\").replaceWith(").size(), 4);
  EXPECT_EQ(Written(), 4);
}

TEST_F(PictureStyle, RibbonColourAddsOneStyleElementPerColour) {
  OpenEditor({"m1"}, "<ribbon_text>Sale</ribbon_text>");
  auto* colour = Control<TDVColorBox>("dvlImgRibbonColor");
  const auto elements = [&](const char* hex) {
    return FView.Scripts.filter(QStringLiteral("id='dynamic%1'").arg(hex)).size();
  };
  colour->SetSelected(RgbToColor(0x12, 0xAB, 0xEF));
  EXPECT_EQ(Para("a")->ReadString("picture.ribbon_color"), "#12ABEF");
  EXPECT_EQ(elements("12ABEF"), 1);
  EXPECT_TRUE(FSite->XMLData()->ReadString("site.general.ribbon.colors").contains("#12ABEF"));
  // The same colour again: nothing more reaches the page or the site.
  FSite->SetModified(false);
  colour->SetSelected(RgbToColor(0x12, 0xAB, 0xEF));
  EXPECT_EQ(elements("12ABEF"), 1);
  EXPECT_FALSE(FSite->GetModified());
  colour->SetSelected(RgbToColor(0x20, 0x40, 0x60));
  EXPECT_EQ(elements("204060"), 1);
  EXPECT_EQ(FView.Scripts.filter("<style type='text/css' id='dynamic").size(), 2);
}

TEST_F(PictureStyle, HoverBackgroundAutoWritesAnEmptyValue) {
  OpenEditor({"m1"}, "<overlay><bkcolor>hsl(0, 100%, 50%)</bkcolor></overlay>");
  auto* background = Control<TDVColorBox>("dvlImgHoverTxtBkColor");
  EXPECT_NE(background->Selected(), kAutomaticColor);
  background->SetSelected(kAutomaticColor);
  EXPECT_EQ(Para("a")->ReadString("picture.overlay.bkcolor"), "");
  EXPECT_TRUE(FSite->GetModified());
}

} // namespace test_PictureStyle
