// The back-to-top button dialog offscreen: what a site without settings shows, the start
// position, shape, animation and loop lists as stored, and OK writing every setting even with
// the button switched off.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "fzvDialogGoTopButton.h"
#include "sDVColorBox.h"
#include "sDVLabel.h"
#include "zvSettingsFrameFixture.h"

namespace test_GoTopButton {

using zvtest::SettingsFrameTest;

namespace {

// Creates the dialog on the fixture's site, sets its controls directly, clicks OK or Cancel and
// then checks what the site holds. The dialog is never executed, so a click returns at once and
// the test can go on reading it. Values written to FSite before Open() are what the dialog loads;
// changes reach the site on OK. Open() clears the modified flag first, so the flag reflects only
// what the dialog did. Results are read through the site getters or, where a missing element
// matters, through Stored().
class GoTopButton : public SettingsFrameTest {
protected:
  std::unique_ptr<TZvDialogGoTopButton> Open() {
    FSite->SetModified(false);
    return std::make_unique<TZvDialogGoTopButton>();
  }
  QString Stored(const char* element) const {
    return FSite->XMLData()->ReadString(QStringLiteral("site.general.gotopbutton.") + QLatin1String(element), "<none>");
  }
};

TEST_F(GoTopButton, DefaultsShownAndWritten) {
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), "Button \"Back to top\" + \"Scroll down\"");
  EXPECT_TRUE(d->chkUseButton->isChecked());
  EXPECT_EQ(d->edtStartPos->text(), "220");
  EXPECT_EQ(d->cbxIconStyle->currentIndex(), 2);
  EXPECT_EQ(d->cbxIconSize->currentText(), "Medium");
  EXPECT_TRUE(d->rbtShapeSquare->isChecked());
  EXPECT_EQ(d->cbxBtnAnim->currentText(), "No");
  EXPECT_EQ(d->cbxBtnAnimCount->currentText(), "Infinite");
  // The repeat count is disabled as long as the animation is "No".
  EXPECT_FALSE(d->cbxBtnAnimCount->isEnabled());
  EXPECT_TRUE(d->htmButtonDownHlp->Markup().contains("<li><b>No navigation </b>(no header, no menu)</li>"))
      << d->htmButtonDownHlp->Markup().toStdString();
  // Showing the defaults must not write them.
  EXPECT_FALSE(FSite->GetModified());
  // Cancel writes nothing.
  d->btnCancel->click();
  EXPECT_EQ(Stored("startpos"), "<none>");
  d = Open();
  d->btnOK->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  const struct {
    const char* element;
    const char* value;
  } written[] = {{"show", "1"},         {"startpos", "220"},        {"icon", "arrow-circle-up"},
                 {"size", "fa-2x"},     {"radius", ""},             {"color", "#000000"},
                 {"bkgcolor", "#a5a5a5"}, {"down_anim", ""},         {"down_anim_count", "-1"}};
  for (const auto& w : written) EXPECT_EQ(Stored(w.element), w.value) << w.element;
  EXPECT_TRUE(FSite->GetModified());
}

TEST_F(GoTopButton, StoredValuesReadAndWrittenBack) {
  // A radius that is neither empty nor 50% selects the rounded shape, and OK saves that shape's
  // own value. A stored 10px therefore becomes 14% even if the user changes nothing.
  const struct {
    const char* radius;
    const char* shape;
    const char* saved;
  } shapes[] = {{"", "rbtShapeSquare", ""}, {"50%", "rbtShapeDisc", "50%"}, {"10px", "rbtShapeRounded", "14%"}};
  for (const auto& c : shapes) {
    SCOPED_TRACE(c.radius);
    FSite->SetGoTopButtonRadius(c.radius);
    auto d = Open();
    EXPECT_TRUE(d->findChild<QRadioButton*>(c.shape)->isChecked());
    d->btnOK->click();
    EXPECT_EQ(FSite->GetGoTopButtonRadius(), c.saved);
  }
  // A start position that is no number is stored as 220.
  for (const char* text : {"", "abc"}) {
    auto d = Open();
    d->edtStartPos->setText(text);
    d->btnOK->click();
    EXPECT_EQ(FSite->GetGoTopButtonStartPos(), 220) << text;
  }
  // Bounce three times, then Infinite.
  {
    auto d = Open();
    d->cbxBtnAnim->setCurrentIndex(1);
    EXPECT_TRUE(d->cbxBtnAnimCount->isEnabled());
    d->cbxBtnAnimCount->setCurrentIndex(d->cbxBtnAnimCount->findText("3 times"));
    d->cbxIconStyle->setCurrentIndex(9);
    d->cbxIconSize->setCurrentIndex(0);
    d->btnOK->click();
    EXPECT_EQ(FSite->GetGoDownButtonAnim(), "bounce-up-down");
    EXPECT_EQ(FSite->GetGoDownButtonAnimCount(), 3);
    EXPECT_EQ(FSite->GetGoTopButtonIcon(), "hand-o-up");
    // The first size entry is stored as an empty string.
    EXPECT_EQ(Stored("size"), "");
  }
  {
    auto d = Open();
    EXPECT_EQ(d->cbxBtnAnim->currentText(), "Bounce");
    EXPECT_EQ(d->cbxBtnAnimCount->currentText(), "3 times");
    EXPECT_EQ(d->cbxIconStyle->currentIndex(), 9);
    EXPECT_EQ(d->cbxIconSize->currentIndex(), 0);
    // Entry 0 is "Infinite", which is stored as -1.
    d->cbxBtnAnimCount->setCurrentIndex(0);
    d->btnOK->click();
    EXPECT_EQ(FSite->GetGoDownButtonAnimCount(), -1);
  }
  // A stored count the list does not offer leaves it unselected and is kept.
  FSite->SetGoDownButtonAnimCount(12);
  FSite->SetGoTopButtonSize("fa-9x");
  auto d = Open();
  // An index of -1 means that nothing is selected and must not be confused with the stored count
  // -1, which means endless. OK has to leave the 12 alone in this case.
  EXPECT_EQ(d->cbxBtnAnimCount->currentIndex(), -1);
  EXPECT_EQ(d->cbxIconSize->currentIndex(), -1);
  d->btnOK->click();
  EXPECT_EQ(FSite->GetGoDownButtonAnimCount(), 12);
}

TEST_F(GoTopButton, UncheckedButtonStillWritesEverySetting) {
  FSite->SetGoTopButtonColor("transparent");
  auto d = Open();
  d->chkUseButton->setChecked(false);
  EXPECT_FALSE(d->cbxIconStyle->isEnabled());
  EXPECT_FALSE(d->edtStartPos->isEnabled());
  EXPECT_FALSE(d->cbxBtnAnim->isEnabled());
  // Disabled controls can still be changed from code, which gives OK new values to save while the
  // button is off.
  d->edtStartPos->setText("500");
  d->rbtShapeDisc->setChecked(true);
  d->cbxBtnAnim->setCurrentIndex(2);
  // The colour number holds red in its lowest byte, so 0x0000FF is stored as #ff0000.
  d->dvcIconBkgColor->SetSelected(0x0000FF);
  d->btnOK->click();
  EXPECT_EQ(Stored("show"), "0");
  EXPECT_EQ(Stored("startpos"), "500");
  EXPECT_EQ(Stored("radius"), "50%");
  EXPECT_EQ(Stored("down_anim"), "zoom-in-out");
  // The count was not touched, so its default is written along with the new animation.
  EXPECT_EQ(Stored("down_anim_count"), "-1");
  // The word is kept as it is and not turned into a hexadecimal colour.
  EXPECT_EQ(Stored("color"), "transparent");
  EXPECT_EQ(Stored("bkgcolor"), "#ff0000");
  EXPECT_EQ(Stored("icon"), "arrow-circle-up");
}

} // namespace

} // namespace test_GoTopButton
