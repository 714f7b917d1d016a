// The background picture position dialog: the anchor, the picture and content options read
// from a paragraph and written back, the aside colour's stored form, the blend width with its
// empty value, the default button, the enabling of the two content panels, and the paragraph
// editor's command around it.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogBkgImgPos.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "uzvParagraphBackground.h"
#include "zvThemeTestSupport.h"
#include "../zvParagraphPageTest.h"
#include "fzvBrickDesignPage.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_BkgImgPos {

namespace {

// A paragraph holding the background keys given (the inner XML of its "bkg").
std::unique_ptr<TXMLTag> Paragraph(const QString& bkg = QString()) {
  // Without an argument the "bkg" tag is still there but empty, which stands for a paragraph with
  // no background options stored.
  auto bv = std::make_unique<TXMLTag>();
  bv->ParseXML(QStringLiteral("<brickval uid=\"p1\"><design><bkg>%1</bkg></design></brickval>").arg(bkg));
  return bv;
}

// The dialog filled from the paragraph, edited by edit, and stored back into it.
void RoundTrip(TXMLTag* bv, const std::function<void(TZvDialogBkgImgPos&)>& edit = {}) {
  // The edit runs between Load and Store, so whatever it does not touch goes back as Load showed
  // it. The dialog is gone on return, and callers check the paragraph alone.
  TZvDialogBkgImgPos dialog(nullptr);
  dialog.Load(bv);
  if (edit) edit(dialog);
  dialog.Store(bv);
}

} // namespace

TEST(BkgImgPos, AnchorsReopenWhereStored) {
  // Each case names the stored XML, the radio button it must check and the text written back. The
  // last two differ from their input: an unknown word order is not repaired to "left top" but
  // replaced by "center", and a missing position is written out as "center".
  const struct Case {
    const char* stored;
    const char* button;
    const char* written;
  } cases[] = {
      {"<position>left top</position>", "rbtLeftTop", "left top"},
      {"<position>right bottom</position>", "rbtRightBottom", "right bottom"},
      {"<position>center top</position>", "rbtCenterTop", "center top"},
      {"<position>right</position>", "rbtRight", "right"},
      // Words in the other order, or nothing stored: the centre.
      {"<position>top left</position>", "rbtCenter", "center"},
      {"", "rbtCenter", "center"},
  };
  for (const Case& c : cases) {
    auto bv = Paragraph(QString::fromLatin1(c.stored));
    TZvDialogBkgImgPos dialog(nullptr);
    dialog.Load(bv.get());
    auto* button = dialog.findChild<QRadioButton*>(QString::fromLatin1(c.button));
    // Stops here when the button is not found, since the next check dereferences it.
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_TRUE(button->isChecked()) << c.stored;
    dialog.Store(bv.get());
    // Nothing was clicked between Load and Store, so a known anchor must survive opening and
    // accepting the dialog unchanged.
    EXPECT_EQ(bv->ReadString("design.bkg.position"), c.written) << c.stored;
  }
  // The hints name the place, horizontal word first.
  TZvDialogBkgImgPos dialog(nullptr);
  auto bv = Paragraph();
  dialog.Load(bv.get());
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(dialog, "rbtLeftTop")->toolTip(), "Left Top");
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(dialog, "rbtCenterBottom")->toolTip(), "Centered Bottom");
  EXPECT_EQ(zvtest::Ctl<QRadioButton>(dialog, "rbtRight")->toolTip(), "Right");
}

TEST(BkgImgPos, AsideColourKeepsItsStoredForm) {
  // The stored number is decimal with red in the lowest byte: red + green * 256 + blue * 65536.
  // For 0x12, 0x34, 0x56 that is 18 + 13312 + 5636096 = 5649426. This mixed colour would expose
  // swapped channels, which white could not.
  const struct Case {
    int red, green, blue;
    const char* stored;
  } cases[] = {{255, 0, 0, "255"}, {0, 0, 255, "16711680"}, {255, 255, 255, "16777215"}, {0x12, 0x34, 0x56, "5649426"}};
  for (const Case& c : cases) {
    auto bv = Paragraph();
    RoundTrip(bv.get(), [&](TZvDialogBkgImgPos& d) {
      // The colour belongs to the aside options, so the aside choice is made before the colour is
      // set.
      zvtest::Ctl<QRadioButton>(d, "rbtOutsideParag")->setChecked(true);
      zvtest::Ctl<TDVColorBox>(d, "clrParagBkg")->SetSelected(RgbToColor(c.red, c.green, c.blue));
    });
    EXPECT_EQ(bv->ReadString("design.bkg.aside.color"), c.stored);
    // Reopened, the box shows the same colour, and the page paints it.
    TZvDialogBkgImgPos again(nullptr);
    again.Load(bv.get());
    EXPECT_EQ(zvtest::Ctl<TDVColorBox>(again, "clrParagBkg")->Selected(), RgbToColor(c.red, c.green, c.blue))
        << c.stored;
  }
  // The "#" form is read red first, yet gives the same number as a stored "255". The fallback is 0
  // here, so 255 can only come from the text.
  EXPECT_EQ(AsideColorFromStored("#FF0000", 0), 255);
  // The second argument is returned for text that gives no colour: empty, a colour name, or a
  // number above 16777215, the largest that three bytes hold.
  EXPECT_EQ(AsideColorFromStored("", 7), 7);
  EXPECT_EQ(AsideColorFromStored("red", 7), 7);
  EXPECT_EQ(AsideColorFromStored("99999999", 7), 7);
  EXPECT_EQ(AsideColorToStored(RgbToColor(0, 0, 255)), "16711680");
}

TEST(BkgImgPos, ContentModes) {
  // Aside on the left at 30%: the aside choice, "Left" and "30%".
  auto bv = Paragraph("<aside><position>left</position><width>30%</width><margin>4</margin><padding>3</padding>"
                      "<space_unit>px</space_unit><opacity>5</opacity></aside>");
  {
    // The dialog is filled but never stored in this block; only the controls are checked. Index 0
    // of the position box is "left".
    TZvDialogBkgImgPos d(nullptr);
    d.Load(bv.get());
    EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtOutsideParag")->isChecked());
    EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxAsidePos")->currentIndex(), 0);
    EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxAsideWidth")->currentText(), "30%");
    EXPECT_TRUE(zvtest::Ctl<QWidget>(d, "pnlAsideOptions")->isEnabled());
    // The two panels exclude each other: the choice of aside or centred decides which one can be
    // used.
    EXPECT_FALSE(zvtest::Ctl<QWidget>(d, "pnlParagCenter")->isEnabled());
  }
  // Centred: "Left" and "50%" waiting in the disabled aside options.
  auto centred = Paragraph("<aside><position>no</position><width>30%</width></aside>");
  {
    TZvDialogBkgImgPos d(nullptr);
    d.Load(centred.get());
    EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtInsideParag")->isChecked());
    // The stored 30% is not shown, because with the position "no" the aside options start from
    // their defaults.
    EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxAsideWidth")->currentText(), "50%");
    // A control inside a disabled panel also reports itself as disabled, so the field shows the
    // state of its panel.
    EXPECT_FALSE(zvtest::Ctl<QLineEdit>(d, "edtMargin")->isEnabled());
    EXPECT_TRUE(zvtest::Ctl<QComboBox>(d, "cbxBlendMode")->isEnabled());
    // No blend: its opacity and width wait.
    EXPECT_FALSE(zvtest::Ctl<QComboBox>(d, "cbxBlendWidth")->isEnabled());
    // Any index above 0 used here stands for a real blend; choosing one at once frees the width
    // and opacity that depend on it.
    zvtest::Ctl<QComboBox>(d, "cbxBlendMode")->setCurrentIndex(1);
    EXPECT_TRUE(zvtest::Ctl<QComboBox>(d, "cbxBlendWidth")->isEnabled());
    EXPECT_TRUE(zvtest::Ctl<QCheckBox>(d, "chkBlendOpacity")->isEnabled());
  }
  // Centred without blend: the blend mode 0 is stored, its opacity and width stay; the aside
  // keys keep their values.
  auto kept = Paragraph("<aside><position>right</position><width>30%</width></aside>"
                        "<center><opacity>1</opacity><width>min-content</width></center>");
  // The paragraph starts as aside on the right and is switched to centred. It is used again for
  // the way back below, so the values kept by this first trip matter there.
  RoundTrip(kept.get(),
            [](TZvDialogBkgImgPos& d) { zvtest::Ctl<QRadioButton>(d, "rbtInsideParag")->setChecked(true); });
  // Centred is stored as the position "no" in the aside keys, not as a key of its own.
  EXPECT_EQ(kept->ReadString("design.bkg.aside.position"), "no");
  EXPECT_EQ(kept->ReadString("design.bkg.aside.width"), "30%");
  // The blend mode was not in the paragraph before; it is written even when it is 0.
  EXPECT_EQ(kept->ReadString("design.bkg.center.blendmode"), "0");
  EXPECT_EQ(kept->ReadString("design.bkg.center.opacity"), "1");
  EXPECT_EQ(kept->ReadString("design.bkg.center.width"), "min-content");
  // Aside on the right: the aside keys are written, the blend keys stay.
  RoundTrip(kept.get(), [](TZvDialogBkgImgPos& d) {
    // Loading finds the position "no", so the side and width have to be chosen anew. Index 1 is
    // "right" and index 6 is "70%".
    zvtest::Ctl<QRadioButton>(d, "rbtOutsideParag")->setChecked(true);
    zvtest::Ctl<QComboBox>(d, "cbxAsidePos")->setCurrentIndex(1);
    zvtest::Ctl<QComboBox>(d, "cbxAsideWidth")->setCurrentIndex(6);
    zvtest::Ctl<QComboBox>(d, "cbxBkgOpacity")->setCurrentIndex(3);
  });
  EXPECT_EQ(kept->ReadString("design.bkg.aside.position"), "right");
  EXPECT_EQ(kept->ReadString("design.bkg.aside.width"), "70%");
  // The opacity is stored as the index in its box, not as the text shown there.
  EXPECT_EQ(kept->ReadString("design.bkg.aside.opacity"), "3");
  // The paragraph never held a margin or a unit, so "2" and "em" are what the dialog shows for
  // missing keys.
  EXPECT_EQ(kept->ReadString("design.bkg.aside.margin"), "2");
  EXPECT_EQ(kept->ReadString("design.bkg.aside.space_unit"), "em");
  // The blend width has come through both trips, although neither of them had a blend switched on.
  EXPECT_EQ(kept->ReadString("design.bkg.center.width"), "min-content");
}

TEST(BkgImgPos, MaxLengthStoresAnEmptyWidth) {
  auto bv = Paragraph();
  RoundTrip(bv.get(), [](TZvDialogBkgImgPos& d) {
    // A blend has to be chosen first, since without one the width in the paragraph is left as it
    // was.
    zvtest::Ctl<QComboBox>(d, "cbxBlendMode")->setCurrentIndex(2);
    zvtest::Ctl<QComboBox>(d, "cbxBlendWidth")
        ->setCurrentIndex(zvtest::Ctl<QComboBox>(d, "cbxBlendWidth")->findText("Max. length"));
    zvtest::Ctl<QCheckBox>(d, "chkBlendOpacity")->setChecked(true);
  });
  const TXMLTag* width = bv->FindTag("design.bkg.center.width");
  // The key must exist and be empty. A missing key is a different state, and FindTag tells the two
  // apart by returning null for it.
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->AsString(), "");
  EXPECT_EQ(bv->ReadString("design.bkg.center.blendmode"), "2");
  EXPECT_EQ(bv->ReadString("design.bkg.center.opacity"), "1");
  TZvDialogBkgImgPos again(nullptr);
  again.Load(bv.get());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(again, "cbxBlendWidth")->currentText(), "Max. length");
  // The box shows a readable text while BlendWidth() gives the value that is stored, which for
  // this entry is the empty string.
  EXPECT_EQ(again.BlendWidth(), "");
  // A value that is no entry: the first one.
  again.SetBlendWidth("max-content");
  // The unknown value is not kept or added to the box; BlendWidth() returns the first entry's
  // value instead.
  EXPECT_EQ(again.BlendWidth(), "fit-content");
}

TEST(BkgImgPos, DefaultButtonLeavesSpacingColourAndEffect) {
  // The values differ from what the button sets and from the "2" and "em" shown for missing keys,
  // so both a reset and a value left alone can be told from the controls.
  auto bv = Paragraph("<position>left top</position><size>contain</size><repeat>repeat</repeat><effect>zoom-in</effect>"
                      "<aside><position>right</position><width>30%</width><margin>5</margin><padding>4</padding>"
                      "<space_unit>px</space_unit><opacity>3</opacity><color>255</color></aside>");
  TZvDialogBkgImgPos d(nullptr);
  d.Load(bv.get());
  // The button changes only the controls here. The dialog is not stored afterwards, so the
  // paragraph itself plays no part in the checks.
  zvtest::Ctl<QPushButton>(d, "Button3")->click();
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtCenter")->isChecked());
  EXPECT_TRUE(zvtest::Ctl<QRadioButton>(d, "rbtInsideParag")->isChecked());
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxSize")->currentText(), "cover");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxRepeat")->currentText(), "no-repeat");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxAsidePos")->currentIndex(), 0);
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxAsideWidth")->currentText(), "50%");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxBlendMode")->currentIndex(), 0);
  // Going back to the centred choice also disables the aside options, just as picking it by hand
  // does.
  EXPECT_FALSE(zvtest::Ctl<QWidget>(d, "pnlAsideOptions")->isEnabled());
  // Left as they showed.
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtMargin")->text(), "5");
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(d, "edtPadding")->text(), "4");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxSpacingUnit")->currentText(), "px");
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxBkgOpacity")->currentIndex(), 3);
  // The stored "255" is pure red, with red in the lowest byte.
  EXPECT_EQ(zvtest::Ctl<TDVColorBox>(d, "clrParagBkg")->Selected(), RgbToColor(255, 0, 0));
  EXPECT_EQ(zvtest::Ctl<QComboBox>(d, "cbxParaDisplay")->currentText(), "zoom-in");
}

namespace {

class BkgImgPosCommand : public zvtest::ParagraphPageTest {
protected:
  // Collects the scripts sent to the page, which is how the test sees that a paragraph was
  // replaced without a reload.
  zvtest::RecordingView FView;
};

} // namespace

TEST_F(BkgImgPosCommand, ReplacesOrReloads) {
  // The background holds only a colour. With no position stored at the start, the check after
  // cancelling can expect the key to be missing.
  OpenPage({R"(<brickval uid="p1"><title>T</title><design><cssparastyle>zv-parallax</cssparastyle>)"
            R"(<bkg><color>#336699</color></bkg></design></brickval>)"},
           &FView);
  FPanel->MapToBrickVal(Para("p1"));
  int reloads = 0;
  // Counts the requests only; nothing is reloaded by this handler.
  QObject::connect(FPanel.get(), &TZvFrameBrick::ReloadPreviewRequested, [&] { ++reloads; });
  QString effect;
  bool accept = false;
  // Stands in for showing the dialog, and its return value is the dialog's result. It runs once
  // for each of the three commands below and reads "accept" and "effect" by reference, so changing
  // those variables steers the next run.
  zvtest::PanelHost(*FPanel).Dialog = [&](QDialog& d) {
    // The cast to a reference throws if the command opens some other dialog, so the test cannot go
    // on with the wrong one.
    auto& dialog = dynamic_cast<TZvDialogBkgImgPos&>(d);
    zvtest::Ctl<QRadioButton>(dialog, "rbtLeftBottom")->setChecked(true);
    // findText gives -1 for a text not in the box, and qMax turns that into 0, the first entry.
    zvtest::Ctl<QComboBox>(dialog, "cbxParaDisplay")
        ->setCurrentIndex(qMax(0, zvtest::Ctl<QComboBox>(dialog, "cbxParaDisplay")->findText(effect)));
    return int(accept ? QDialog::Accepted : QDialog::Rejected);
  };
  // Cancelled: nothing written.
  FSite->SetModified(false);
  // The handler still checks "left bottom" before rejecting, so the command had a change it must
  // not write.
  FPanel->DesignPage().btnParagBkgImgPosClick();
  EXPECT_EQ(Para("p1")->FindTag("design.bkg.position"), nullptr);
  EXPECT_FALSE(FSite->GetModified());
  // No effect: the paragraph is replaced in the page.
  accept = true;
  // Emptied so that the script found below can only come from the command that follows.
  FView.Scripts.clear();
  FPanel->DesignPage().btnParagBkgImgPosClick();
  EXPECT_EQ(Para("p1")->ReadString("design.bkg.position"), "left bottom");
  EXPECT_TRUE(FSite->GetModified());
  // The two ways of refreshing are exclusive: a replacement in the page must not ask for a reload
  // as well.
  EXPECT_EQ(reloads, 0);
  EXPECT_TRUE(FView.Scripts.join('\n').contains(".replaceWith(")) << FView.Scripts.join('\n').toStdString();
  // An effect: the page is loaded again.
  effect = "slide-up";
  FPanel->DesignPage().btnParagBkgImgPosClick();
  EXPECT_EQ(Para("p1")->ReadString("design.bkg.effect"), "slide-up");
  // Exactly one request in total, so the accepted run without an effect added none.
  EXPECT_EQ(reloads, 1);
}

} // namespace test_BkgImgPos
