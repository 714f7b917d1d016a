// The Advanced page on a fixture theme: sizes, position with z-index and offsets, float,
// transform, transition, outline and the filter (the one setting that reloads the preview).
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include "fzvThemeAdvancedPage.h"
#include "zvThemePageTestSupport.h"

namespace test_ThemeAdvancedPage {

namespace {

// Drives the page's controls one by one on a theme opened from css.ini text and compares what each
// change leaves in the theme's declarations. In the expected values "-" means the declaration is
// absent, and a leading "=" marks a value that the step itself leaves as it was. Two tests go the
// other way: they open stored text and check what the controls show. Reloads of the preview are
// posted, so Settle() has to run before FReloads is compared.
class ThemeAdvancedPageTest : public zvtest::ThemePropertyPageTest {
protected:
  TZvThemeAdvancedPage& Adv() const { return *FPage->AdvancedPage; }
};

// The steps share one page and build on each other: the width set first is expected again when
// min-height is written. Moving or dropping a step changes the input of the later ones.
TEST_F(ThemeAdvancedPageTest, ControlsWriteTheirDeclarations) {
  OpenFixture();
  TZvThemeAdvancedPage& a = Adv();
  // The empty item and the fifty properties a transition can name.
  EXPECT_EQ(a.cbxTransProp->count(), 51);
  // Lengths are normalised on the way in: "50 %" loses its space, and a bare "100" becomes 100px.
  // The z-index works the other way round and drops a unit, so "3px" is stored as 3.
  Run({
      {"width", [&] { a.edtSizeW->setText("50 %"); }, {{"width", "50%"}, {"min-height", "-"}}},
      {"min-height rewrites the width", [&] { a.edtSizeMinH->setText("100"); }, {{"min-height", "100px"}, {"width", "50%"}}},
      {"max-width", [&] { a.edtMaxW->setText("960"); }, {{"max-width", "960px"}}},
      {"position", [&] { ChooseText(a.cbxPosition, "relative"); }, {{"position", "relative"}}},
      {"negative z-index", [&] { a.edtPosZIndex->setText("-1"); }, {{"z-index", "-1"}}},
      {"z-index without unit", [&] { a.edtPosZIndex->setText("3px"); }, {{"z-index", "3"}}},
      {"offset", [&] { a.edtPosT->setText("10"); }, {{"top", "10px"}}},
      {"offset emptied", [&] { a.edtPosT->clear(); }, {{"top", "-"}}},
      {"float", [&] { ChooseText(a.cbxFloat, "left"); }, {{"float", "left"}}},
      {"transform chosen", [&] { a.edtTransform->setCurrentText("rotate(-3deg)"); }, {{"transform", "rotate(-3deg)"}}},
      {"transform emptied", [&] { a.edtTransform->setCurrentText(""); }, {{"transform", "-"}}},
      {"transition without timing", [&] {
         // Property and duration alone give no declaration. Once the timing function is chosen the
         // parts are joined, with a missing delay filled in as 0s: all 0.3s ease 0s.
         ChooseText(a.cbxTransProp, "all");
         a.edtTransDur->setText("0.3");
       }, {{"transition", "-"}}},
      {"transition", [&] { ChooseText(a.cbxTransFunc, "ease"); }, {{"transition", "all 0.3s ease 0s"}}},
      {"duration 0", [&] { a.edtTransDur->setText("0"); }, {{"transition", "all 0s ease 0s"}}},
      {"delay in ms", [&] {
         // A bare 2 becomes 2s, while 300ms keeps the unit it was typed with.
         a.edtTransDur->setText("2");
         a.edtTransDelay->setText("300ms");
       }, {{"transition", "all 2s ease 300ms"}}},
      {"empty duration deletes it", [&] { a.edtTransDur->clear(); }, {{"transition", "-"}}},
      {"outline none", [&] { a.chkNoOutline->setChecked(true); }, {{"outline", "none"}}},
      {"outline unset", [&] { a.chkNoOutline->setChecked(false); }, {{"outline", "-"}}},
  });
  Settle();
  // None of the settings above may cause a reload, however many of them were changed.
  EXPECT_EQ(FReloads, 0);
  ExpectValidCss();
}

TEST_F(ThemeAdvancedPageTest, FilterReloadsThePreview) {
  OpenFixture();
  TZvThemeAdvancedPage& a = Adv();
  Run({{"black and white", [&] { Choose(a.cbxGrayscale, 2); }, {{"filter", "grayscale(100%)"}}}});
  Settle();
  EXPECT_EQ(FReloads, 1);
  // Both changes happen before the next Settle(), so they share one reload and the count goes from
  // 1 to 2, not to 3.
  Run({{"none", [&] { Choose(a.cbxGrayscale, 1); }, {{"filter", "none"}}},
       {"empty item", [&] { Choose(a.cbxGrayscale, 0); }, {{"filter", "-"}}}});
  Settle();
  EXPECT_EQ(FReloads, 2);
  ExpectValidCss();
}

// Without a position the offsets have no effect, so their edits are disabled, but the stored
// values stay and return to use with the next position.
TEST_F(ThemeAdvancedPageTest, EmptyPositionDisablesTheOffsetsAndKeepsThem) {
  OpenFixture("[#logo]\r\nposition=absolute\r\nz-index=-1\r\nleft=5px\r\n\r\n");
  TZvThemeAdvancedPage& a = Adv();
  EXPECT_EQ(a.cbxPosition->currentText(), "absolute");
  EXPECT_TRUE(a.edtPosL->isEnabled());
  // A negative z-index shows as an empty edit.
  EXPECT_EQ(a.edtPosZIndex->text(), "");
  EXPECT_EQ(a.edtPosL->text(), "5");
  // The z-index of -1 must survive although its edit is empty: clearing the position may not write
  // the empty edits back.
  Run({{"empty item", [&] { Choose(a.cbxPosition, 0); }, {{"position", "-"}, {"z-index", "=-1"}, {"left", "=5px"}}}});
  for (QLineEdit* e : {a.edtPosZIndex, a.edtPosT, a.edtPosR, a.edtPosB, a.edtPosL})
    EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
}

TEST_F(ThemeAdvancedPageTest, FillingShowsTheStoredValuesAndWritesNothing) {
  TZvTheme& theme = OpenFixture(
      "[#logo]\r\nwidth=50%\r\nmax-width=960px\r\nfloat=right\r\ntransform=scale(1.1)\r\n"
      "transition=color 0.5s ease-in 1s\r\nfilter=grayscale(100%)\r\n\r\n"
      "[#mainmenu]\r\ntransition=broken\r\nposition=sticky\r\n\r\n");
  TZvThemeAdvancedPage& a = Adv();
  // Opening the fixture is not part of what is tested, so the modified flag and the recorded
  // scripts are reset first.
  theme.WriteModified(false);
  FView.Scripts.clear();
  // The logo is already selected after opening. Going to the menu and back makes the page fill
  // twice, once from values it cannot show.
  FPage->SetThmCurrSelector("menu");
  // A transition that cannot be split into its parts shows as the empty item.
  EXPECT_EQ(a.cbxTransProp->currentIndex(), 0);
  EXPECT_EQ(a.edtTransDur->text(), "");
  // No item matches "sticky", which gives index -1 and not the empty item at 0. The offsets are
  // disabled in this case too.
  EXPECT_EQ(a.cbxPosition->currentIndex(), -1);
  EXPECT_FALSE(a.edtPosT->isEnabled());
  FPage->SetThmCurrSelector("logo");
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_FALSE(theme.Modified());
  EXPECT_EQ(a.edtSizeW->text(), "50%");
  // The simple px unit is dropped for display, so 960px shows as 960, while the percentage above
  // keeps its sign.
  EXPECT_EQ(a.edtMaxW->text(), "960");
  EXPECT_EQ(a.cbxFloat->currentText(), "right");
  EXPECT_EQ(a.edtTransform->currentText(), "scale(1.1)");
  EXPECT_EQ(a.cbxTransProp->currentText(), "color");
  EXPECT_EQ(a.edtTransDur->text(), "0.5s");
  EXPECT_EQ(a.cbxTransFunc->currentText(), "ease-in");
  EXPECT_EQ(a.edtTransDelay->text(), "1s");
  EXPECT_EQ(a.cbxGrayscale->currentIndex(), 2);
}

} // namespace

} // namespace test_ThemeAdvancedPage
