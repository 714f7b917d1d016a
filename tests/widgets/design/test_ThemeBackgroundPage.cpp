// The Background page on a fixture theme: default, colour, gradient (stops, directions,
// presets and their colour shift) and picture modes, what each writes and deletes, the
// picture files it copies and deletes, and filling the page from current and older values.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include "fzvThemeBackgroundPage.h"
#include "sDVColorText.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "uzvColorFilters.h"
#include "uzvSite.h"
#include "uzvThemeGradients.h"
#include "zvThemePageTestSupport.h"

namespace test_ThemeBackgroundPage {

namespace {

// Checks how the page turns its mode buttons, colour boxes, position edits and picture dialog into
// background declarations, and how stored declarations fill the same controls again. Most tests
// open a theme from css.ini text, change controls through Run() and compare the resulting values,
// where "-" means absent. The picture tests also follow the files, which exist twice: in the
// theme's work folder and in its output folder. OfferPicture() has to come before the action that
// opens the dialog, since it sets the dialog's answer. The last test needs no page and calls the
// gradient reader and writer directly.
const char* const kWhite = "hsl(0,0%,100%)";

class ThemeBackgroundPageTest : public zvtest::ThemePropertyPageTest {
protected:
  TZvThemeBackgroundPage& Bk() const { return *FPage->BackgroundPage; }
  // A picture the dialog answers with; an empty name cancels the dialog.
  QString OfferPicture(const QString& name) {
    QString file;
    if (!name.isEmpty()) {
      file = PathOf("pictures/" + name);
      QDir().mkpath(PathOf("pictures"));
      // A real picture is needed because the preview decodes it. Its plain red is what the preview
      // test later looks for.
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(Qt::red);
      EXPECT_TRUE(image.save(file));
    }
    // The path is captured by value since the local variable is gone when the page calls the
    // function. The answer stays in force for every dialog until the next call of OfferPicture().
    FPage->FOpenFile = [file](const QString&, const QString&, const QString&) { return file; };
    return file;
  }
  // Gives -1 for an unknown caption, and 0 is the placeholder, so a caller has to check for an
  // index above 0.
  int PresetIndex(const QString& caption) const { return Bk().cbxGradientPreset->findText(caption); }
};

// Follows one gradient from a single colour to four stops and back. The steps depend on each
// other, because colours and positions entered earlier stay in their boxes even when they do not
// take part in the value.
TEST_F(ThemeBackgroundPageTest, ColourAndGradientStops) {
  OpenFixture();
  TZvThemeBackgroundPage& b = Bk();
  EXPECT_TRUE(b.rbtBkDefault->isChecked());
  Run({
      {"one colour, no positions", [&] { b.rbtBkGradient->setChecked(true); },
       {{"background-color", kWhite}, {"background-image", "-"}, {"background", "-"}, {"background-size", "-"}}},
      {"colour 2 fills its position", [&] { b.dvcBkGradC[1]->SetSelected(RgbToColor(255, 0, 0)); },
       {{"background-image", "linear-gradient(to right,hsl(0,0%,100%) 0%,hsl(0,100%,50%) 100%)"},
        {"background-color", "-"}}},
      {"vertical, a position without unit", [&] {
         // The direction and the position are separate changes, and only the value after both is
         // compared. The bare 100 becomes 100px, not 100%.
         Choose(b.cbxGradDir, 1);
         b.edtBkGradP[1]->setText("100");
       }, {{"background-image", "linear-gradient(to bottom,hsl(0,0%,100%) 0%,hsl(0,100%,50%) 100px)"}}},
      {"a fourth without a third adds nothing", [&] {
         // Stops are taken in order up to the first one without a position. The third has none, so
         // the complete fourth stop is ignored. As soon as the third gets 50%, both appear, the
         // third with the white its colour box shows by default.
         b.dvcBkGradC[3]->SetSelected(RgbToColor(0, 0, 0));
         b.edtBkGradP[3]->setText("90%");
       }, {{"background-image", "linear-gradient(to bottom,hsl(0,0%,100%) 0%,hsl(0,100%,50%) 100px)"}}},
      {"third stop", [&] { b.edtBkGradP[2]->setText("50%"); },
       {{"background-image",
         "linear-gradient(to bottom,hsl(0,0%,100%) 0%,hsl(0,100%,50%) 100px,hsl(0,0%,100%) 50%,hsl(0,0%,0%) 90%)"}}},
      {"diagonal down", [&] { Choose(b.cbxGradDir, 2); },
       {{"background-image",
         "linear-gradient(135deg,hsl(0,0%,100%) 0%,hsl(0,100%,50%) 100px,hsl(0,0%,100%) 50%,hsl(0,0%,0%) 90%)"}}},
      {"diagonal up", [&] { b.edtBkGradP[2]->clear(); Choose(b.cbxGradDir, 3); },
       {{"background-image", "linear-gradient(45deg,hsl(0,0%,100%) 0%,hsl(0,100%,50%) 100px)"}}},
      {"radial has no direction", [&] { Choose(b.cbxGradDir, 4); },
       {{"background-image", "radial-gradient(hsl(0,0%,100%) 0%,hsl(0,100%,50%) 100px)"}}},
      {"a third position without a second is colour only", [&] {
         // With the second position empty only the first stop is left, even though the third has a
         // position. One stop is no gradient, so its colour is written as background-color and the
         // image is deleted.
         b.edtBkGradP[1]->clear();
         b.edtBkGradP[2]->setText("50%");
       }, {{"background-color", kWhite}, {"background-image", "-"}}},
      {"default deletes everything", [&] { b.rbtBkDefault->setChecked(true); },
       {{"background-color", "-"}, {"background-image", "-"}, {"background", "-"}, {"background-size", "-"}}},
  });
  // The controls of both other modes are disabled while the default mode is chosen.
  EXPECT_FALSE(b.pnlBkGrad->isEnabled());
  EXPECT_FALSE(b.pnlBkImg->isEnabled());
  ExpectValidCss();
}

// A preset fills colours and positions, and the sliders then shift the preset's own colours. The
// test makes sure that repeated shifting cannot start from colours that are already changed.
TEST_F(ThemeBackgroundPageTest, PresetsAndTheirColourShift) {
  OpenFixture();
  TZvThemeBackgroundPage& b = Bk();
  // Every shipped preset is "caption=" and two to four stops of a six-digit colour and a position.
  static const QRegularExpression item("^#[0-9a-f]{6} \\d+%(,#[0-9a-f]{6} \\d+%){1,3}$");
  // Twenty presets and the placeholder at index 0 are the least expected, which is why the loop
  // over the stops starts at 1.
  ASSERT_GE(b.cbxGradientPreset->count(), 21);
  EXPECT_EQ(b.cbxGradientPreset->itemText(0), "<gradient presets>");
  for (int i = 1; i < b.cbxGradientPreset->count(); ++i)
    EXPECT_TRUE(item.match(b.cbxGradientPreset->itemData(i).toString()).hasMatch()) << i;

  const int ocean = PresetIndex("Ocean");
  // Index 0 would be the placeholder and -1 a missing preset. Either would make the following
  // checks meaningless.
  ASSERT_GT(ocean, 0);
  // Switching to gradient mode already writes the plain white colour. The scripts are cleared
  // afterwards so that the preset's own writing is what gets checked.
  b.rbtBkGradient->setChecked(true);
  FView.Scripts.clear();
  Choose(b.cbxGradientPreset, ocean);
  EXPECT_EQ(b.dvcBkGradC[0]->Selected(), HexToColor("#2e86de"));
  EXPECT_EQ(b.dvcBkGradC[1]->Selected(), HexToColor("#0a3d62"));
  // A position of 0% is written 0 like any zero length.
  ExpectWritten("background-image",
                "linear-gradient(to right," + b.dvcBkGradC[0]->SelectedHSL() + " 0," + b.dvcBkGradC[1]->SelectedHSL() +
                    " 100%)",
                "preset");
  EXPECT_EQ(b.edtBkGradP[1]->text(), "100%");

  // Colours chosen by hand are not what the shift starts from.
  b.dvcBkGradC[0]->SetSelected(RgbToColor(255, 0, 0));
  // Red and green now stand in the boxes. If the shift started from them, the two expected colours
  // below could not come out.
  b.dvcBkGradC[1]->SetSelected(RgbToColor(0, 255, 0));
  FView.Scripts.clear();
  b.tbBkH->setValue(64);
  // Computes the expected colour with the same shift function, starting from the preset's hex
  // value. The result is taken apart into channels because the colour boxes use another colour
  // type than QRgb.
  const auto shifted = [](QRgb c) {
    const QRgb s = ShiftColorHSL(c, 64, 0, 0);
    return RgbToColor(qRed(s), qGreen(s), qBlue(s));
  };
  EXPECT_EQ(b.dvcBkGradC[0]->Selected(), shifted(qRgb(0x2e, 0x86, 0xde)));
  EXPECT_EQ(b.dvcBkGradC[1]->Selected(), shifted(qRgb(0x0a, 0x3d, 0x62)));
  // The shift concerns colours alone, so the positions of the preset stay.
  EXPECT_EQ(b.edtBkGradP[1]->text(), "100%");
  EXPECT_EQ(Css("background-image"), "linear-gradient(to right," + b.dvcBkGradC[0]->SelectedHSL() + " 0," +
                                          b.dvcBkGradC[1]->SelectedHSL() + " 100%)");
  // One slider move changes two colour boxes. If each box wrote for itself, there would be more
  // than these four scripts.
  EXPECT_EQ(FView.Scripts.size(), 4) << "three deletions and the gradient, once";

  // With the placeholder the gradient is written from the boxes as they are.
  Run({{"placeholder", [&] { Choose(b.cbxGradientPreset, 0); }, {{"background-color", kWhite}}}});
  // Choosing the placeholder also puts the slider back to 0 and leaves a single white stop, as the
  // written background-color shows.
  EXPECT_EQ(b.tbBkH->value(), 0);
  b.edtBkGradP[1]->setText("80%");
  b.dvcBkGradC[1]->SetSelected(RgbToColor(0, 0, 0));
  // Without a preset there are no colours to start from, so moving the slider leaves white and
  // black unchanged and just writes the gradient.
  Run({{"shift without preset", [&] { b.tbBkL->setValue(50); },
        {{"background-image", "linear-gradient(to right,hsl(0,0%,100%) 0%,hsl(0,0%,0%) 80%)"}}}});
  ExpectValidCss();
}

// Follows a picture through its whole life: chosen, copied into the theme, written, replaced by
// another and deleted. The user's original is never touched.
TEST_F(ThemeBackgroundPageTest, PictureIsCopiedWrittenAndDeleted) {
  TZvTheme& theme = OpenFixture();
  TZvThemeBackgroundPage& b = Bk();
  const QString source = OfferPicture("Sea View.png");
  QString name;
  // Checking the button is enough to open the dialog. No value is expected here because the url
  // contains a file name that is known only afterwards.
  Run({{"picture mode opens the dialog", [&] { b.rbtBkImg->setChecked(true); }, {}}});
  // The name is read back from the page and not derived from "Sea View.png", since the copy may be
  // named differently.
  name = b.edtBkFile->text();
  ASSERT_FALSE(name.isEmpty());
  // The theme needs the picture in both folders, so each copy is checked on its own.
  EXPECT_TRUE(QFileInfo::exists(theme.WorkDir() + name));
  EXPECT_TRUE(QFileInfo::exists(theme.GetDirOutput() + name));
  EXPECT_TRUE(QFileInfo::exists(source)) << "the user's file stays";
  // The folder of the chosen file is remembered in the settings, to be used as the last browse
  // folder.
  EXPECT_EQ(SettingsIni().ReadString("ThemeEditor", "LastBkBrowseDir", ""), QFileInfo(source).absolutePath());
  const QString url = "url(" + name + ")";
  // The first step does nothing and so confirms what choosing the picture has already written. The
  // three spaces after the url are the separators around the empty repeat and attachment values.
  Run({
      {"written at once", [] {}, {{"background", ("=transparent " + url + "   left top")}}},
      {"repeat, attachment, position", [&] {
         // Three changes lead to one comparison. The vertical position is not touched and stays
         // "top".
         ChooseText(b.cbxBkRepeat, "no-repeat");
         ChooseText(b.cbxBkAttach, "fixed");
         b.cbxBkHPos->setCurrentText("center");
       }, {{"background", ("transparent " + url + " no-repeat fixed center top")}}},
      {"colour", [&] { b.dvcBkImgColor->SetSelected(RgbToColor(255, 0, 0)); },
       {{"background", ("hsl(0,100%,50%) " + url + " no-repeat fixed center top")}}},
      {"size", [&] { b.cbxBkSize->setCurrentText("cover"); }, {{"background-size", "cover"}}},
  });

  // Another picture replaces the first, whose files go.
  OfferPicture("second.png");
  // The handler is called directly, and the dialog answers with second.png. The new copy must have
  // another name, otherwise the checks for the first one's removal would find the new file.
  b.btnBkBrowsePicClick();
  const QString second = b.edtBkFile->text();
  EXPECT_NE(second, name);
  EXPECT_FALSE(QFileInfo::exists(theme.WorkDir() + name));
  EXPECT_FALSE(QFileInfo::exists(theme.GetDirOutput() + name));
  // A cancelled dialog changes nothing.
  OfferPicture("");
  // An empty answer must neither clear the file name nor delete the current picture.
  b.btnBkBrowsePicClick();
  EXPECT_EQ(b.edtBkFile->text(), second);

  // Leaving picture mode removes both declarations, and with them the picture's two copies, since
  // no other declaration names the file.
  Run({{"default", [&] { b.rbtBkDefault->setChecked(true); }, {{"background", "-"}, {"background-size", "-"}}}});
  EXPECT_FALSE(QFileInfo::exists(theme.WorkDir() + second));
  EXPECT_FALSE(QFileInfo::exists(theme.GetDirOutput() + second));
  ExpectValidCss();
}

// The preview is filled from the file name in the stored declaration, looked up in the work
// folder. It has to cope with a file that is missing when the element is selected and is there the
// next time.
TEST_F(ThemeBackgroundPageTest, PreviewShowsThePictureOfTheFileName) {
  // A stored picture background of another element: the preview shows the theme's file.
  TZvTheme& theme = OpenFixture("[#logo]\r\nbackground=transparent url(stored.png) no-repeat scroll left top\r\n\r\n");
  TZvThemeBackgroundPage& b = Bk();
  ASSERT_EQ(b.edtBkFile->text(), "stored.png");
  EXPECT_TRUE(b.pbxElmBkg->pixmap().isNull()) << "no such file yet";
  QImage wide(200, 50, QImage::Format_RGB32);
  wide.fill(QColor(QStringLiteral("#0000ff")));
  ASSERT_TRUE(wide.save(theme.WorkDir() + "stored.png"));
  // The file was created after the page had been filled, so the element is selected again to have
  // the preview read it.
  FPage->SetThmCurrSelector("menu");
  FPage->SetThmCurrSelector("logo");
  EXPECT_EQ(b.PreviewFile(), theme.WorkDir() + "stored.png");
  ASSERT_FALSE(b.pbxElmBkg->pixmap().isNull());
  // Kept in proportion inside the box.
  const QSize shown = b.pbxElmBkg->pixmap().size();
  EXPECT_LE(shown.width(), b.pbxElmBkg->width());
  // 200 by 50 has the ratio 4. The integer division tolerates a little rounding of the height, so
  // 100 by 24 would still pass.
  EXPECT_EQ(shown.width() / shown.height(), 4);
  // The middle pixel is taken from the solid blue area, which keeps its colour when scaled.
  EXPECT_EQ(b.pbxElmBkg->pixmap().toImage().pixelColor(shown.width() / 2, shown.height() / 2).name(), "#0000ff");
  // A newly chosen picture shows at once; the default mode empties the preview.
  OfferPicture("red.png");
  b.btnBkBrowsePicClick();
  // The preview points to the copy in the theme, not to the file the dialog returned.
  EXPECT_EQ(b.PreviewFile(), theme.WorkDir() + b.edtBkFile->text());
  EXPECT_EQ(b.pbxElmBkg->pixmap().toImage().pixelColor(1, 1).name(), "#ff0000");
  b.rbtBkDefault->setChecked(true);
  EXPECT_TRUE(b.PreviewFile().isEmpty());
  EXPECT_TRUE(b.pbxElmBkg->pixmap().isNull());
}

// Two elements use the same picture. It may be deleted only when the last declaration naming it is
// gone, otherwise the other element would lose its background.
TEST_F(ThemeBackgroundPageTest, PictureNamedElsewhereIsKept) {
  TZvTheme& theme = OpenFixture("[#logo]\r\nbackground=transparent url(shared.png) no-repeat scroll left top\r\n\r\n"
                                "[#mainmenu]\r\nbackground=transparent url(shared.png) repeat scroll left top\r\n\r\n");
  // The fixture text only names the picture, so the files are created here. Their content is no
  // real image, which is enough because only their existence is checked.
  for (const QString& dir : {theme.WorkDir(), theme.GetDirOutput()}) zvtest::WriteBytes(dir + "shared.png", "png");
  TZvThemeBackgroundPage& b = Bk();
  ASSERT_TRUE(b.rbtBkImg->isChecked());
  ASSERT_EQ(b.edtBkFile->text(), "shared.png");
  b.rbtBkDefault->setChecked(true);
  // The declaration of the logo goes at once, even though the file has to stay for the menu.
  EXPECT_EQ(Css("background"), "-");
  EXPECT_TRUE(QFileInfo::exists(theme.WorkDir() + "shared.png"));
  EXPECT_TRUE(QFileInfo::exists(theme.GetDirOutput() + "shared.png"));
  // The last declaration naming it gone, the picture goes.
  FPage->SetThmCurrSelector("menu");
  // Now nothing names shared.png any more, so the same action deletes both copies.
  b.rbtBkDefault->setChecked(true);
  EXPECT_FALSE(QFileInfo::exists(theme.WorkDir() + "shared.png"));
  EXPECT_FALSE(QFileInfo::exists(theme.GetDirOutput() + "shared.png"));
}

// The name in the declaration comes from the theme's text and may contain "../". Resolved from the
// work folder it would lead to a file outside the theme, so the declaration is removed but that
// file must remain.
TEST_F(ThemeBackgroundPageTest, PictureNameThatIsAPathDeletesNothing) {
  TZvTheme& theme = OpenFixture("[#logo]\r\nbackground=transparent url(../keep.png) repeat scroll left top\r\n\r\n");
  const QString outside = QDir(theme.WorkDir()).filePath("../keep.png");
  zvtest::WriteBytes(outside, "png");
  Bk().rbtBkDefault->setChecked(true);
  EXPECT_EQ(Css("background"), "-");
  EXPECT_TRUE(QFileInfo::exists(outside));
}

// Fills the page from a linear gradient in the older direction syntax, a radial one with a half
// transparent colour, and a plain colour. All three select gradient mode, and none of them may be
// written back just by being shown.
TEST_F(ThemeBackgroundPageTest, FillingReadsCurrentAndOlderGradients) {
  TZvTheme& theme = OpenFixture(
      "[#logo]\r\nbackground-image=linear-gradient(top,hsl(0,0%,100%) 0%,hsl(210,50%,40%) 100%)\r\n\r\n"
      "[#mainmenu]\r\nbackground-image=radial-gradient(hsl(0,100%,50%) 0%,hsla(120,100%,50%,0.5) 40%,hsl(0,0%,0%) 100%)\r\n\r\n"
      "[#searchbox]\r\nbackground-color=hsl(0,100%,50%)\r\n\r\n");
  TZvThemeBackgroundPage& b = Bk();
  // Clears the traces of opening the fixture, so that the checks after the loop concern only the
  // filling.
  theme.WriteModified(false);
  FView.Scripts.clear();
  // One row for each selected element. A box without a stored colour shows white, and its position
  // is empty.
  struct Case {
    const char* id;
    int direction; // -1: not looked at
    const char *c0, *c1, *c2; // the boxes' colours as they write them
    const char *p0, *p1, *p2;
  } cases[] = {
      {"menu", 4, "hsl(0,100%,50%)", "hsla(120,100%,50%,0.5)", "hsl(0,0%,0%)", "0%", "40%", "100%"},
      {"searchbox", -1, "hsl(0,100%,50%)", kWhite, kWhite, "", "", ""},
      {"logo", 1, kWhite, "hsl(210,50%,40%)", kWhite, "0%", "100%", ""},
  };
  // The logo is selected after opening, so it comes last: this makes its selection a real change,
  // and the step after the loop then edits the logo's gradient. The order also checks that the
  // menu's three stops do not linger in the boxes of the next elements.
  for (const Case& c : cases) {
    FPage->SetThmCurrSelector(c.id);
    EXPECT_TRUE(b.rbtBkGradient->isChecked()) << c.id;
    // A plain colour says nothing about a direction, so the row with -1 leaves it out.
    if (c.direction >= 0) {
      EXPECT_EQ(b.cbxGradDir->currentIndex(), c.direction) << c.id;
    }
    const char* colours[3] = {c.c0, c.c1, c.c2};
    const char* positions[3] = {c.p0, c.p1, c.p2};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(b.dvcBkGradC[i]->SelectedHSL(), colours[i]) << c.id << " " << i;
      EXPECT_EQ(b.edtBkGradP[i]->text(), positions[i]) << c.id << " " << i;
    }
  }
  // Checked after all three elements, so one script or modification from any of them is enough to
  // fail.
  EXPECT_TRUE(FView.Scripts.isEmpty());
  EXPECT_FALSE(theme.Modified());
  // The older form is rewritten in the current one by the next change.
  Run({{"next change", [&] { b.edtBkGradP[1]->setText("90%"); },
        {{"background-image", "linear-gradient(to bottom,hsl(0,0%,100%) 0,hsl(210,50%,40%) 90%)"}}}});
  ExpectValidCss();
}

// The page element has an extra box that limits its picture to the home page. It is stored in the
// site and not in css.ini, so the test looks at the site's flags, and at the box being hidden for
// other elements.
TEST_F(ThemeBackgroundPageTest, HomePageOnlyBoxForThePagePicture) {
  OpenFixture("[#page]\r\nbackground=hsl(0,0%,100%) url(bg.jpg) no-repeat fixed center top\r\nbackground-size=cover\r\n\r\n"
              "[#logo]\r\nbackground=transparent url(bg.jpg) repeat scroll left top\r\n\r\n",
              "page");
  TZvThemeBackgroundPage& b = Bk();
  // The third argument of OpenFixture() chooses the element. With the default one the box tested
  // here would be hidden.
  ASSERT_EQ(Selector(), "#page");
  EXPECT_TRUE(b.rbtBkImg->isChecked());
  EXPECT_FALSE(b.chkBkImgHomepageOnly->isHidden());
  EXPECT_FALSE(b.chkBkImgHomepageOnly->isChecked());
  EXPECT_EQ(b.edtBkFile->text(), "bg.jpg");
  // The shorthand is split into its parts, each shown in its own control, while the size comes
  // from its own declaration.
  EXPECT_EQ(b.cbxBkRepeat->currentText(), "no-repeat");
  EXPECT_EQ(b.cbxBkAttach->currentText(), "fixed");
  EXPECT_EQ(b.cbxBkHPos->currentText(), "center");
  EXPECT_EQ(b.cbxBkVPos->currentText(), "top");
  EXPECT_EQ(b.cbxBkSize->currentText(), "cover");
  EXPECT_EQ(b.dvcBkImgColor->Selected(), RgbToColor(255, 255, 255));
  // click() acts like the user and also emits the clicked signal, which setChecked() would not.
  b.chkBkImgHomepageOnly->click();
  EXPECT_TRUE(FSite->GetBkgImgHomepageOnly_Page());
  // The similar flag for the topic content must not be set along with that of the page.
  EXPECT_FALSE(FSite->GetBkgImgHomepageOnly_TopicContent());
  Settle();
  EXPECT_EQ(FReloads, 1);

  // The logo uses the same picture, so it is the element and not the file that decides about the
  // box. Its "transparent" shows as the automatic colour.
  FPage->SetThmCurrSelector("logo");
  EXPECT_TRUE(b.chkBkImgHomepageOnly->isHidden());
  EXPECT_EQ(b.dvcBkImgColor->Selected(), kAutomaticColor);
}

// Tests the reader without a page. Older directions such as "left" and -45deg have to give the
// same result as the current "to right" and "to bottom right".
TEST(ThemeBackgroundPageGradients, StoredGradientsOfBothSyntaxes) {
  struct Case {
    const char* stored;
    // False for values that are no usable gradient: a single stop is not enough, and a plain
    // colour is none at all.
    bool read;
    TZvGradientDirection direction;
    int stops; // stops read
    const char* firstPosition;
  } cases[] = {
      {"linear-gradient(left,hsl(0,0%,0%) 0%,hsl(0,100%,50%) 100%)", true, TZvGradientDirection::Horizontal, 2, "0%"},
      {"linear-gradient(to right,hsl(0,0%,0%) 0,hsl(0,100%,50%) 100%)", true, TZvGradientDirection::Horizontal, 2, "0"},
      {"linear-gradient(-45deg,hsl(0,0%,0%) 0%,hsl(0,100%,50%) 100%)", true, TZvGradientDirection::DiagonalDown, 2, "0%"},
      {"linear-gradient(to bottom right,hsl(0,0%,0%) 0%,hsl(0,100%,50%) 100%)", true,
       TZvGradientDirection::DiagonalDown, 2, "0%"},
      {"linear-gradient(45deg,hsl(0,0%,0%) 0%,hsl(0,100%,50%) 100%)", true, TZvGradientDirection::DiagonalUp, 2, "0%"},
      {"radial-gradient(circle,hsl(0,0%,0%) 0%,hsl(0,100%,50%) 100%)", true, TZvGradientDirection::Radial, 2, "0%"},
      // Written without direction, all four stops are kept.
      {"radial-gradient(hsl(0,0%,0%) 5%,hsl(0,0%,10%) 20%,hsl(0,0%,20%) 30%,hsl(0,0%,30%) 40%)", true,
       TZvGradientDirection::Radial, 4, "5%"},
      {"linear-gradient(to right,hsl(0,0%,0%) 0%)", false, TZvGradientDirection::Horizontal, 1, "0%"},
      {"hsl(0,0%,0%)", false, TZvGradientDirection::Horizontal, 0, ""},
  };
  for (const Case& c : cases) {
    // Fresh variables for each case, so that nothing read from one value can pass for the result
    // of the next.
    TZvGradientDirection direction = TZvGradientDirection::Horizontal;
    TCssGradient g;
    EXPECT_EQ(ReadThemeGradient(c.stored, direction, g), c.read) << c.stored;
    // For a refused value only the refusal counts. The direction and stops given in its row are
    // not compared.
    if (!c.read) continue;
    EXPECT_EQ(direction, c.direction) << c.stored;
    // (Opaque white reads as the reader's "no colour": the cases use other colours.)
    int stops = 0;
    // Each comparison adds 0 or 1, which counts the colours that were really set among the four
    // places.
    for (int k = 0; k < 4; ++k) stops += g.Colors[k] != kCssNoColor;
    EXPECT_EQ(stops, c.stops) << c.stored;
    EXPECT_EQ(g.Positions[0], c.firstPosition) << c.stored;
  }
  // What the page writes is read back to the same direction.
  for (int d = 0; d < GradientDirectionCount; ++d) {
    TZvGradientDirection read = TZvGradientDirection::Horizontal;
    TCssGradient g;
    const auto direction = TZvGradientDirection(d);
    // Writes two stops in each direction and reads them back. A direction added to the writer but
    // not to the reader fails here.
    ASSERT_TRUE(ReadThemeGradient(ThemeGradientValue(direction, {"hsl(0,0%,0%) 0%", "hsl(0,100%,50%) 100%"}), read, g));
    EXPECT_EQ(read, direction) << d;
  }
}

} // namespace

} // namespace test_ThemeBackgroundPage
