/*
 * Drives the colour dialog and the drop-down box that opens it through synthetic key and mouse
 * events, direct text changes and emitted signals, then checks the resulting colour in its several
 * notations. Each test gets its own settings file, which the dialog reaches through a global
 * pointer and in which it keeps its recent colours. Colour values hold blue in the high byte and
 * red in the low one, the reverse of the HTML text, so 0x3366CC reads "CC6633". The last test runs
 * the dialog modally, with its steps prepared before the popup opens.
 */
#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include "sDVColorBox.h"
#include "sDVColorDialog.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "zvModalDriver.h"
#include "zvTestSupport.h"

namespace test_sDVColorBox {

using zvtest::Child;
using zvtest::ModalDriver;

// Sends one key press per character, with key code 0 and the character as the event's text. The
// field's typing filter therefore sees each character on its own, which setText() would bypass.
void Type(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}

// The point is in the widget's own coordinates. With twice set, the double-click event follows a
// complete press and release, as Qt delivers it, so the widget handles a single click first.
void Click(QWidget* w, const QPoint& p, bool twice = false) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  if (twice) {
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
  }
}

class ColorBoxTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    TempDirTest::SetUp();
    FIni = std::make_unique<TDVIniFile>(PathOf(QStringLiteral("settings.ini")));
    SetColorDialogIni(FIni.get());
  }
  void TearDown() override {
    // The dialog code holds a plain pointer to the settings, so it is cleared before the object is
    // destroyed; the other order would leave it dangling.
    SetColorDialogIni(nullptr);
    FIni.reset();
    TempDirTest::TearDown();
  }
  // Reads through the fixture's own object, so it still works after a test has detached the
  // settings from the dialog.
  QString Recent() const { return FIni->ReadString(QStringLiteral("Colors"), QStringLiteral("LastColors"), QString()); }
  std::unique_ptr<TDVIniFile> FIni;
};

TEST_F(ColorBoxTest, FieldsUpdateEachOtherAndTheHexFieldFiltersTyping) {
  TDVColorDialog dlg(nullptr, 0x3366CC, false);
  EXPECT_EQ(dlg.edtHTML->text(), "CC6633");
  EXPECT_EQ(dlg.edtR->text(), "204");
  // The hue field runs from 0 to 255 instead of 0 to 360 degrees: hue 20 gives 20 / 360 * 255 =
  // 14.17, shown as 14.
  EXPECT_EQ(dlg.edtH->text(), QString::number(std::lround(20.0 / 360 * 255)));
  // Not in the palette: the wheel's page is shown.
  EXPECT_EQ(dlg.pgcColorBox->currentIndex(), 1);
  dlg.edtG->setText("255");
  EXPECT_EQ(dlg.Selected(), RgbToColor(204, 255, 51));
  EXPECT_EQ(dlg.edtHTML->text(), "CCFF33");
  dlg.edtHTML->setText("#abc");
  // Three digits are doubled, so "#abc" means AABBCC: red is AA, or 170, and lands in the low
  // byte.
  EXPECT_EQ(dlg.Selected(), TColorValue(0xCCBBAA));
  EXPECT_EQ(dlg.edtR->text(), "170");
  EXPECT_EQ(dlg.edtHTML->text(), "#abc");  // the field keeps what was typed
  dlg.edtL->setText("0");
  EXPECT_EQ(dlg.Selected(), TColorValue(0));
  EXPECT_EQ(dlg.edtB->text(), "0");
  // An invalid number leaves the colour.
  dlg.edtR->setText("300");
  EXPECT_EQ(dlg.Selected(), TColorValue(0));

  // Typing: hexadecimal digits only, "#" only first and once.
  dlg.edtHTML->clear();
  Type(dlg.edtHTML, "#g1#Z2aF");
  EXPECT_EQ(dlg.edtHTML->text(), "#12aF");
  dlg.edtHTML->clear();
  Type(dlg.edtHTML, "a#");
  EXPECT_EQ(dlg.edtHTML->text(), "a");
  dlg.edtR->clear();
  Type(dlg.edtR, "1x2-");
  EXPECT_EQ(dlg.edtR->text(), "12");
  // A palette colour shows the palette page.
  TDVColorDialog white(nullptr, 0xFFFFFF, false);
  EXPECT_EQ(white.pgcColorBox->currentIndex(), 0);
  EXPECT_EQ(white.Index(), 1);
}

TEST_F(ColorBoxTest, OkStoresRecentsDoubleClickAndCancelDoNot) {
  FIni->WriteString("Colors", "LastColors", "000001;000002;000003;000004;000005;000006;000007;000008;000009;00000A");
  {
    TDVColorDialog dlg(nullptr, 0x000005, false);
    ASSERT_FALSE(dlg.cbxLastColors->isHidden());
    // One more than the ten stored colours: entry 0 is not a stored colour, so list positions
    // start at 1.
    EXPECT_EQ(dlg.cbxLastColors->count(), 11);
    dlg.edtHTML->setText("000005");
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  // The fifth colour moves to the front instead of being stored twice, so the list keeps its ten
  // entries.
  EXPECT_EQ(Recent(), "000005;000001;000002;000003;000004;000006;000007;000008;000009;00000A");
  {
    TDVColorDialog dlg(nullptr, 0, false);
    dlg.edtHTML->setText(" FFFFFF ");
    dlg.btnOK->click();
  }
  // The spaces around the text are dropped. A new colour in front would make eleven, so the
  // oldest, 00000A, falls off the end.
  EXPECT_EQ(Recent(), "FFFFFF;000005;000001;000002;000003;000004;000006;000007;000008;000009");
  // Choosing a recent colour selects it.
  {
    TDVColorDialog dlg(nullptr, 0, false);
    // The signal is emitted by hand because changing the index in code does not send activated().
    // Entry 1 is FFFFFF and entry 2 is 000005, whose blue 05 sits in the high byte.
    Q_EMIT dlg.cbxLastColors->activated(2);
    EXPECT_EQ(dlg.Selected(), TColorValue(0x050000));
  }
  // A double click on a palette cell closes with OK and stores nothing; Cancel stores nothing.
  const QString before = Recent();
  {
    TDVColorDialog dlg(nullptr, 0, false);
    Click(dlg.pbxStandard, dlg.pbxStandard->CellCentre(41), true);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Selected(), HexToColor("ff00ff"));
  }
  {
    TDVColorDialog dlg(nullptr, 0, false);
    dlg.edtHTML->setText("123456");
    dlg.btnCancel->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
  }
  EXPECT_EQ(Recent(), before);
  // Without a settings file the recent colours are neither shown nor stored.
  SetColorDialogIni(nullptr);
  TDVColorDialog none(nullptr, 0, false);
  EXPECT_TRUE(none.cbxLastColors->isHidden());
  none.btnOK->click();
  EXPECT_EQ(Recent(), before);
}

TEST_F(ColorBoxTest, PaletteAutoAndWheelClicks) {
  // The dark red start (red 128) matters: a wheel click that kept its brightness would give grey
  // at the centre, not white.
  TDVColorDialog dlg(nullptr, 0x000080, true);
  dlg.resize(500, 500);
  dlg.pgcColorBox->setCurrentIndex(1);
  dlg.show();
  // A click on the wheel sets full brightness: the centre is white.
  dlg.pbxHS->resize(180, 180);
  Click(dlg.pbxHS, QPoint(90, 90));
  EXPECT_EQ(dlg.Selected(), TColorValue(0xFFFFFF));
  // Left of the centre at the rim: hue 0 (red) at full saturation and brightness.
  Click(dlg.pbxHS, QPoint(0, 90));
  EXPECT_EQ(dlg.Selected(), RgbToColor(255, 0, 0));
  // The bar keeps hue and saturation and sets the brightness.
  dlg.pbxV->resize(20, 101);
  // Row 50 of rows 0 to 100 is the middle, so the brightness is 0.5. Eight-bit channels can hold
  // just 127/255 or 128/255, hence the tolerance.
  Click(dlg.pbxV, QPoint(5, 50));
  double h, s, v;
  ColorToHsv(dlg.Selected(), h, s, v);
  EXPECT_NEAR(v, 0.5, 0.01);
  EXPECT_NEAR(h, 0, 0.5);
  // The same rim point again, now from half brightness, shows that the wheel puts it back to full.
  Click(dlg.pbxHS, QPoint(0, 90));
  EXPECT_EQ(dlg.Selected(), RgbToColor(255, 0, 0));
  // "Auto" in the palette.
  dlg.pgcColorBox->setCurrentIndex(0);
  Click(dlg.pbxStandard, dlg.pbxStandard->CellCentre(kAutoCell));
  EXPECT_EQ(dlg.Selected(), kAutomaticColor);
  EXPECT_EQ(dlg.Index(), kAutoCell);
  EXPECT_EQ(dlg.edtHTML->text(), "000001");
  // The current colour comes back with a click.
  Q_EMIT dlg.pbxCurrentColor->clicked();
  EXPECT_EQ(dlg.Selected(), TColorValue(0x000080));
  dlg.hide();
}

TEST_F(ColorBoxTest, TheBoxOpensTheDialogAndTakesTheChosenColour) {
  QWidget window;
  auto* box = new TDVColorBox(&window);
  box->setObjectName("cbxColor");
  int changes = 0;
  QObject::connect(box, &TDVColorBox::OnChange, [&] { ++changes; });
  EXPECT_EQ(box->Selected(), TColorValue(0xFFFFFF));
  box->SetShowAlpha(true);
  // This setter takes alpha, red, green, blue from the high byte down, unlike Selected(). Alpha
  // 0x80 is 128, and 128 / 255 is written as 0.5.
  box->SetSelectedA(0x80CC6633);
  EXPECT_EQ(box->Selected(), TColorValue(0x3366CC));
  EXPECT_EQ(box->SelectedRGB(), "rgba(204,102,51,0.5)");
  // From 204, 102, 51: lightness (204 + 51) / 2 / 255 = 50%, saturation (204 - 51) / 255 = 60%,
  // hue 60 * (102 - 51) / 153 = 20.
  EXPECT_EQ(box->SelectedHSL(), "hsla(20,60%,50%,0.5)");
  window.show();
  bool translated = false;
  box->SetOnTranslateColorDialog([&](TDVColorDialog*) { translated = true; });
  // The step has to be ready before showPopup(), which comes back once the dialog is closed.
  ModalDriver driver({[](QWidget* w) {
    auto* dlg = qobject_cast<TDVColorDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->edtA->isHidden());
    EXPECT_EQ(dlg->edtA->text(), "128");
    dlg->edtA->setText("255");
    dlg->edtHTML->setText("0066ff");
    dlg->btnOK->click();
  }});
  // Drops whatever the setters above have counted, so that the check below covers the popup alone.
  changes = 0;
  box->showPopup();
  EXPECT_TRUE(translated);
  EXPECT_EQ(driver.StepsRun(), 1u);
  EXPECT_EQ(box->Selected(), HexToColor("0066ff"));
  EXPECT_EQ(box->SelectedHTML(), "#0066FF");
  // With alpha back at 255 the text changes from the "rgba" form to plain "rgb".
  EXPECT_EQ(box->SelectedRGB(), "rgb(0,102,255)");
  // Colour and alpha both changed in the dialog, yet the box reports them as one change.
  EXPECT_EQ(changes, 1);
  // Cancel changes nothing; "Auto" reads #000001; SelectedA without alpha ignores it.
  ModalDriver cancel({[](QWidget* w) { Child<QPushButton>(w, "btnCancel")->click(); }});
  box->showPopup();
  EXPECT_EQ(box->Selected(), HexToColor("0066ff"));
  EXPECT_EQ(changes, 1);
  box->SetShowAutomatic(true);
  box->SetSelected(kAutomaticColor);
  EXPECT_EQ(box->SelectedHTML(), "#000001");
  box->SetShowAlpha(false);
  box->SetSelectedA(0x10FFFFFF);
  EXPECT_EQ(box->Alpha(), 255);
  EXPECT_EQ(box->SelectedRGB(), "rgb(255,255,255)");
  // The brightness warning against black.
  box->SetCheckAssociated(true);
  box->SetAssociatedColor(0);
  // Grey 40 is too close to black and warns, grey 200 does not; the limit lies somewhere between.
  box->SetSelected(RgbToColor(40, 40, 40));
  EXPECT_TRUE(box->BrightnessWarning());
  box->SetSelected(RgbToColor(200, 200, 200));
  EXPECT_FALSE(box->BrightnessWarning());
}

} // namespace test_sDVColorBox
