// The Box page on a fixture theme: what each control writes into css.ini and the preview,
// the presets, the all-sides track bars (-1 unset) and filling the page from stored values.
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

#include "fzvThemeBoxPage.h"
#include "sDVColorText.h"
#include "zvThemePageTestSupport.h"

namespace test_ThemeBoxPage {

namespace {

// Changes the border, margin, padding, radius and shadow controls and compares the declarations
// they leave, then fills the same controls from stored text. Each group has single edits and some
// have a track bar or preset list that sets several of them at once, so the tests mix both ways
// and check how they affect each other. In the expected values "-" means absent, and a leading "="
// marks a value that the step leaves as it was. The steps inside one Run() build on the state left
// by the earlier ones.
class ThemeBoxPageTest : public zvtest::ThemePropertyPageTest {
protected:
  TZvThemeBoxPage& Box() const { return *FPage->BoxPage; }
};

// Widths and style depend on each other: a width without a style would not be visible, so solid is
// added, but a style that is already chosen is kept.
TEST_F(ThemeBoxPageTest, BorderWidthsStyleAndPresets) {
  OpenFixture();
  TZvThemeBoxPage& b = Box();
  // Empty sides count as 0 and the four values are shortened where possible. Top 2 gives 2px 0 0
  // 0, where left equals right, so 2px 0 0 is enough. With right 1 the two sides differ and all
  // four values are written.
  Run({
      {"top 2, no style", [&] { b.edtBorderT->setText("2"); }, {{"border-style", "solid"}, {"border-width", "2px 0 0"}}},
      {"right 1 too", [&] { b.edtBorderR->setText("1"); }, {{"border-width", "2px 1px 0 0"}}},
      {"all emptied keeps the style",
       [&] {
         // Emptying the edits deletes the width but leaves the style alone. The bar at -1 differs
         // from this: it deletes both.
         b.edtBorderT->clear();
         b.edtBorderR->clear();
       },
       {{"border-width", "-"}, {"border-style", "=solid"}}},
      {"dashed", [&] { ChooseText(b.cbxBorderS, "dashed"); }, {{"border-style", "dashed"}}},
      {"bar at 3 keeps a chosen style", [&] { b.tbBorderW->setValue(3); }, {{"border-width", "3px"}, {"border-style", "=dashed"}}},
      {"bar back at -1", [&] { b.tbBorderW->setValue(-1); }, {{"border-width", "-"}, {"border-style", "-"}}},
      {"bar at 3 without style", [&] { b.tbBorderW->setValue(3); }, {{"border-width", "3px"}, {"border-style", "solid"}}},
      {"colour", [&] { b.dvcBorderC->SetSelected(RgbToColor(255, 0, 0)); }, {{"border-color", "hsl(0,100%,50%)"}}},
      {"automatic colour", [&] { b.dvcBorderC->SetSelected(kAutomaticColor); }, {{"border-color", "-"}}},
      {"preset medium grey 1", [&] { ChooseText(b.cbxBorderPreset, "medium grey 1"); },
       {{"border-width", "3px"}, {"border-style", "solid"}, {"border-color", "hsla(0,0%,0%,0.25)"}}},
      {"preset simple white", [&] { ChooseText(b.cbxBorderPreset, "simple white"); },
       {{"border-width", "1px"}, {"border-color", "hsl(0,0%,100%)"}}},
      {"placeholder clears the group", [&] { Choose(b.cbxBorderPreset, 0); },
       {{"border-width", "-"}, {"border-style", "-"}, {"border-color", "-"}}},
  });
  // The placeholder must empty the controls as well as the declarations, otherwise the next change
  // would write the preset's values again.
  EXPECT_EQ(b.edtBorderT->text(), "");
  EXPECT_EQ(b.cbxBorderS->currentIndex(), 0);
  ExpectValidCss();
}

// Margins and paddings have one declaration for each side, while the corners share a single one. A
// bar writes to all sides or corners, and its lowest value -1 deletes them again.
TEST_F(ThemeBoxPageTest, MarginsPaddingsAndCorners) {
  OpenFixture();
  TZvThemeBoxPage& b = Box();
  // Spaces around "auto" are removed, but only the lower case word is accepted, so "AUTO" deletes
  // the margin. A single corner gives 10px 0 0 0: the empty corners become 0, and the order is top
  // left, top right, bottom right, bottom left.
  Run({
      {"margin auto", [&] { b.edtMarginT->setText(" auto "); }, {{"margin-top", "auto"}}},
      {"AUTO is no length", [&] { b.edtMarginT->setText("AUTO"); }, {{"margin-top", "-"}}},
      {"unit kept", [&] { b.edtMarginL->setText("10 em"); }, {{"margin-left", "10em"}}},
      {"bare number", [&] { b.edtMarginB->setText("12"); }, {{"margin-bottom", "12px"}}},
      {"padding", [&] { b.edtPaddingR->setText("5"); }, {{"padding-right", "5px"}}},
      {"padding bar", [&] { b.tbPaddingW->setValue(8); },
       {{"padding-top", "8px"}, {"padding-right", "8px"}, {"padding-bottom", "8px"}, {"padding-left", "8px"}}},
      {"padding bar unset", [&] { b.tbPaddingW->setValue(-1); },
       {{"padding-top", "-"}, {"padding-right", "-"}, {"padding-bottom", "-"}, {"padding-left", "-"}}},
      {"one corner, never compacted", [&] { b.edtRadiusTL->setText("10"); }, {{"border-radius", "10px 0 0 0"}}},
      {"radius bar", [&] { b.tbRadius->setValue(10); }, {{"border-radius", "10px 10px 10px 10px"}}},
      {"percent stays", [&] { b.edtRadiusBR->setText("50%"); }, {{"border-radius", "10px 10px 50% 10px"}}},
      {"radius bar unset", [&] { b.tbRadius->setValue(-1); }, {{"border-radius", "-"}}},
  });
  ExpectValidCss();
}

TEST_F(ThemeBoxPageTest, MarginBarFillsOnlyTheEnabledSides) {
  // Paragraph styles have no left and right margins to edit.
  OpenFixture("[.zv-para]\r\nmargin-left=3px\r\n\r\n", "ZVPS");
  ASSERT_EQ(Selector(), ".zv-para");
  TZvThemeBoxPage& b = Box();
  // Makes sure the left edit is really disabled, since the next step depends on it.
  ASSERT_FALSE(b.edtMarginL->isEnabled());
  // The bar skips disabled edits. The stored left margin of 3px stays, and the right one, which
  // was absent, is not created.
  Run({{"bar at 4", [&] { b.tbMarginW->setValue(4); },
        {{"margin-top", "4px"}, {"margin-bottom", "4px"}, {"margin-left", "=3px"}, {"margin-right", "=-"}}}});
  EXPECT_EQ(b.edtMarginL->text(), "3");
  ExpectValidCss();
}

// A shadow needs all four lengths to be written. Incomplete input gives "none" and not a deleted
// declaration, unlike the other groups.
TEST_F(ThemeBoxPageTest, BoxShadowAndItsPresets) {
  OpenFixture();
  TZvThemeBoxPage& b = Box();
  Run({
      {"no spread", [&] {
         // Three of the four lengths are set. The spread is still empty, so there is no shadow
         // until it is entered, even if only as 0. The colour not chosen is then written as black.
         b.edtBSdx->setText("2");
         b.edtBSdy->setText("2");
         b.edtBSblur->setText("5");
       }, {{"box-shadow", "none"}}},
      {"spread 0", [&] { b.edtBSspread->setText("0"); }, {{"box-shadow", "2px 2px 5px 0 hsl(0,0%,0%)"}}},
      {"inset", [&] { ChooseText(b.cbxBSStyle, "inset"); }, {{"box-shadow", "2px 2px 5px 0 hsl(0,0%,0%) inset"}}},
      {"style none", [&] { ChooseText(b.cbxBSStyle, "none"); }, {{"box-shadow", "none"}}},
      {"preset inset top", [&] { ChooseText(b.cbxBSPreset, "inset top"); },
       {{"box-shadow", "0 8px 12px -8px hsl(0,0%,0%) inset"}}},
      {"preset basic", [&] { ChooseText(b.cbxBSPreset, "basic"); },
       {{"box-shadow", "2px 2px 10px 0 hsla(0,0%,0%,0.75)"}}},
      {"placeholder", [&] { Choose(b.cbxBSPreset, 0); }, {{"box-shadow", "none"}}},
  });
  // After the placeholder the style and colour are back at their starting values, so no "inset"
  // remains from the earlier preset.
  EXPECT_EQ(b.cbxBSStyle->currentText(), "default");
  EXPECT_EQ(b.dvcBScol->Selected(), kAutomaticColor);
  ExpectValidCss();
}

// Selecting an element fills the controls, and their change signals must not write anything back.
// The three elements cover full values, "none" with "transparent", and opaque white.
TEST_F(ThemeBoxPageTest, FillingShowsTheStoredValuesAndWritesNothing) {
  TZvTheme& theme = OpenFixture(
      "[#logo]\r\nmargin-top=auto\r\nmargin-left=0px\r\npadding-left=1.5em\r\npadding-top=6px\r\n"
      "border-width=2px 0 0\r\nborder-style=dashed\r\nborder-color=hsl(0,100%,50%)\r\nborder-radius=4px 50%\r\n"
      "box-shadow=1px 2px 3px 4px hsla(0,0%,0%,0.5) inset\r\n\r\n"
      "[#mainmenu]\r\nbox-shadow=none\r\nborder-color=transparent\r\n\r\n"
      "[#searchbox]\r\nbox-shadow=0 0 2px 0 hsl(0,0%,100%)\r\nborder-color=hsl(0,0%,100%)\r\n\r\n");
  TZvThemeBoxPage& b = Box();
  theme.WriteModified(false);
  {
    // The bar is moved with its signals blocked, so that 7 stands there without any padding being
    // written. The later check can then tell whether filling the page touches the bar.
    const QSignalBlocker quiet(b.tbPaddingW);
    b.tbPaddingW->setValue(7);
  }
  FPage->SetThmCurrSelector("menu");
  FPage->SetThmCurrSelector("logo");
  // The first round through both elements is done. From here on everything is recorded afresh, and
  // the same round is repeated to show that it writes nothing.
  FView.Scripts.clear();
  theme.WriteModified(false);
  FPage->SetThmCurrSelector("menu");
  FPage->SetThmCurrSelector("logo");
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_FALSE(theme.Modified());
  // Pairs each edit with the text it should show. A margin of auto or 0px shows as empty, 6px as
  // 6, and 1.5em keeps its unit. The shorthands are expanded: 4px 50% gives 4 for the top left and
  // bottom right corners and 50% for the top right. The shadow edits keep their px.
  struct Case {
    QLineEdit* edit;
    const char* shown;
  } cases[] = {
      {b.edtMarginT, ""},    {b.edtMarginL, ""},    {b.edtPaddingL, "1.5em"}, {b.edtPaddingT, "6"},
      {b.edtBorderT, "2"},   {b.edtBorderR, "0"},   {b.edtBorderB, "0"},      {b.edtRadiusTL, "4"},
      {b.edtRadiusTR, "50%"}, {b.edtRadiusBR, "4"}, {b.edtBSdx, "1px"},       {b.edtBSspread, "4px"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.edit->text(), c.shown) << c.edit->objectName().toStdString();
  EXPECT_EQ(b.cbxBorderS->currentText(), "dashed");
  EXPECT_EQ(b.dvcBorderC->Selected(), RgbToColor(255, 0, 0));
  EXPECT_EQ(b.cbxBSStyle->currentText(), "inset");
  // An alpha of 0.5 is 127.5 of 255, so either way of rounding is accepted.
  EXPECT_NEAR(b.dvcBScol->Alpha(), 128, 1);
  // The track bar is not read back.
  EXPECT_EQ(b.tbPaddingW->value(), 7);

  // The menu has no border width or style and no real shadow, so what the logo showed has to
  // disappear from the controls.
  FPage->SetThmCurrSelector("menu");
  EXPECT_EQ(b.cbxBSStyle->currentText(), "none");
  EXPECT_EQ(b.dvcBScol->Selected(), kAutomaticColor);
  EXPECT_EQ(b.dvcBorderC->Selected(), kAutomaticColor);
  // No stored style shows the empty item.
  EXPECT_EQ(b.cbxBorderS->currentIndex(), 0);
  EXPECT_EQ(b.edtBorderT->text(), "");

  // Opaque white is a colour, not the automatic entry.
  FPage->SetThmCurrSelector("searchbox");
  // Were white taken for "no colour", these boxes would show the automatic entry, and the next
  // change would lose the stored white.
  EXPECT_EQ(b.dvcBScol->Selected(), RgbToColor(255, 255, 255));
  EXPECT_EQ(b.dvcBorderC->Selected(), RgbToColor(255, 255, 255));
}

} // namespace

} // namespace test_ThemeBoxPage
