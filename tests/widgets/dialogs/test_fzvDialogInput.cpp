// The input dialog and the picture preview offscreen: the value page's results (value, colour,
// unit, icon through the icon picker), the focus on the value once shown, and the preview's
// size for an SVG, a PNG and a file that cannot be read.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>

#include "../model/zvSiteTestSupport.h"
#include "content/zvKeyInput.h"
#include "fzvDialogBrowseIcon.h"
#include "fzvDialogInput.h"
#include "fzvFormImagePreview.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "uzvMediaLib.h"
#include "zvFrameControls.h"

namespace test_fzvDialogInput {

namespace {

// Fixture with the dialog's ui data, a media library and an open site. The site is needed because
// a picture file chosen as an icon is stored in its library and checked there.
class DialogInputTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    zvtest::InstallDataTree(QStringLiteral("ui"), UIDir());
    RegisterMediaLib();
    FSite = NewSite();
    ASSERT_TRUE(FSite);
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    // The services' raw pointer is cleared first, then the site is destroyed while the base
    // fixture is still set up.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SiteTest::TearDown();
  }
  std::unique_ptr<TZvSite> FSite;
};

// The second constructor argument selects the page: 0 is the memo, 1 the value page with
// percentage, colour, unit and icon.
TEST_F(DialogInputTest, PagesAndTheirValues) {
  TZvDialogInput memo(nullptr, 0);
  EXPECT_EQ(memo.findChild<QStackedWidget*>("pgcInput")->currentWidget()->objectName(), "tabMemo");
  TZvDialogInput d(nullptr, 1);
  EXPECT_EQ(d.findChild<QStackedWidget*>("pgcInput")->currentWidget()->objectName(), "tabTextPercent");
  auto* value = d.findChild<QLineEdit*>("edtPercentVal");
  EXPECT_EQ(value->text(), "100");
  EXPECT_EQ(d.findChild<QLabel*>("lblPercentVal")->text(), "Percentage");
  // isHidden reports whether the control itself was hidden, so it gives a useful answer although
  // the dialog has not been shown.
  EXPECT_TRUE(d.findChild<QComboBox*>("cbxUnit")->isHidden());
  EXPECT_TRUE(d.findChild<QPushButton*>("btnIconOn")->isHidden());
  EXPECT_TRUE(d.findChild<QPushButton*>("btnIconOff")->isHidden());

  // Digits only; the arrows and the arrow keys step the value.
  value->clear();
  // The text goes in key by key because the filter works on typing: "a" and "-" are dropped from
  // "4a2-" and "42" remains.
  zvtest::TypeText(value, "4a2-");
  EXPECT_EQ(value->text(), "42");
  zvtest::PressKey(value, Qt::Key_Up);
  EXPECT_EQ(value->text(), "43");
  auto* arrows = zvtest::Ctl<TZvUpDown>(d, "updPercentVal");
  // The arrows write their position into the edit, limited to their range: 150 ends as 100.
  arrows->SetPosition(150);
  EXPECT_EQ(value->text(), "100") << "a percentage stops at 100";
  // Detached, the arrows leave the edit alone (key figures).
  d.HideArrows();
  EXPECT_TRUE(arrows->isHidden());
  value->setText("2500");
  zvtest::PressKey(value, Qt::Key_Down);
  EXPECT_EQ(value->text(), "2500");

  auto* color = d.findChild<TDVColorBox*>("dvcPercentClr");
  EXPECT_TRUE(color->ShowAutomatic());
  // The colour number holds red in its lowest byte and blue in its third. So 0x10000 is blue 1,
  // "#000001", and 0x0000FF is full red, "#FF0000". HTML notation has the opposite order.
  color->SetSelected(0x10000);
  EXPECT_EQ(color->SelectedHTML(), "#000001");
  color->SetSelected(0x0000FF);
  EXPECT_EQ(color->SelectedHTML(), "#FF0000");
  d.SetUnitVisible(true);
  auto* unit = d.findChild<QComboBox*>("cbxUnit");
  EXPECT_FALSE(unit->isHidden());
  EXPECT_EQ(unit->count(), 9);
  unit->setCurrentText(QStringLiteral("°C"));
  EXPECT_EQ(unit->currentText(), QStringLiteral("°C"));
}

TEST_F(DialogInputTest, LoadedValueComesBackAsTyped) {
  // The up key separates the cases. 42 steps to 43. 250 is loaded and returned unchanged, but the
  // first step pulls it back to the limit of 100. 2500 stays, because that dialog's arrows are
  // detached.
  const struct {
    const char* what;
    bool arrows;
    TZvInputValue value;
    const char* afterUp; // the value after the up arrow key
  } cases[] = {
      {"a percentage with its colour", true, {"Sales", "42", "#112233", "", ""}, "43"},
      {"a percentage past the arrows' end", true, {"Over", "250", "", "", ""}, "100"},
      {"a figure with unit and icon", false, {"Size", "2500", "", "km", "fa fa-star"}, "2500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TZvDialogInput d(nullptr, 1);
    // Read before Load, so this is the value a new entry starts with.
    EXPECT_EQ(d.Result().Value, "100") << "a new value";
    if (!c.arrows) {
      d.HideArrows();
      d.SetUnitVisible(true);
    }
    d.Load(c.value);
    // The result is taken before the key press, which changes the value.
    const TZvInputValue shown = d.Result();
    EXPECT_EQ(shown.Label, c.value.Label);
    EXPECT_EQ(shown.Value, c.value.Value);
    EXPECT_EQ(shown.Colour, c.value.Colour);
    EXPECT_EQ(shown.Unit, c.value.Unit);
    EXPECT_EQ(shown.Icon, c.value.Icon);
    // Compares two conditions, so it fails both when an empty colour shows a real one and when a
    // given colour shows Auto.
    EXPECT_EQ(zvtest::Ctl<TDVColorBox>(d, "dvcPercentClr")->Selected() == kAutomaticColor, c.value.Colour.isEmpty())
        << "no colour shows Auto";
    zvtest::PressKey(zvtest::Ctl<QLineEdit>(d, "edtPercentVal"), Qt::Key_Up);
    EXPECT_EQ(d.Result().Value, c.afterUp);
  }
}

TEST_F(DialogInputTest, IconThroughThePicker) {
  const QString picture = PathOf("icon.png");
  {
    // The picture has to exist as a real file, since a later step picks it by its path.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
  }
  TZvDialogInput d(nullptr, 1);
  TZvInputValue start;
  // Starting with an icon makes the "on" button the visible one and gives the first step something
  // to replace.
  start.Icon = QStringLiteral("fa fa-line-chart");
  d.Load(start);
  d.SetIconButtonsVisible(true);
  EXPECT_FALSE(d.findChild<QPushButton*>("btnIconOn")->isHidden());
  EXPECT_TRUE(d.findChild<QPushButton*>("btnIconOff")->isHidden());
  // The steps share one dialog and depend on their order: each begins with the icon the one before
  // left. The unchanged and the cancelled step therefore both expect the symbol set by the first.
  struct Step {
    const char* name;
    // Plays the user's part in the picker. Returning true confirms the choice; false cancels, and
    // the dialog keeps its icon.
    std::function<bool(TZvDialogBrowseIcon&)> picker;
    QString icon; // empty: a new media id is expected
    bool mediaId;
  } steps[] = {
      {"a symbol at a larger size is stored alone",
       [](TZvDialogBrowseIcon& p) {
         // The picker hides its alignment and position choices when this dialog opens it.
         EXPECT_TRUE(p.cbxIconAlign->isHidden());
         EXPECT_TRUE(p.lblIconAlign->isHidden());
         EXPECT_TRUE(p.cbxIconPos->isHidden());
         EXPECT_TRUE(p.lblIconPos->isHidden());
         // The picker opens with the current icon filled in, and symbol and icon are alternatives,
         // so a step that sets one clears the other.
         p.FSelIcon.clear();
         p.FSelSymbol = QStringLiteral("★");
         // The larger size must not find its way into the result, which stays the bare symbol.
         p.cbxFAIconSize->setCurrentIndex(3);
         return true;
       },
       QStringLiteral("★"), false},
      {"the symbol confirmed unchanged",
       [](TZvDialogBrowseIcon& p) {
         EXPECT_EQ(p.FSelSymbol, QStringLiteral("★"));
         return true;
       },
       QStringLiteral("★"), false},
      {"cancelled", [](TZvDialogBrowseIcon&) { return false; }, QStringLiteral("★"), false},
      {"a glyph",
       [](TZvDialogBrowseIcon& p) {
         p.FSelSymbol.clear();
         p.FSelIcon = QStringLiteral("fa fa-home");
         return true;
       },
       QStringLiteral("fa fa-home"), false},
      {"a library picture",
       [](TZvDialogBrowseIcon& p) {
         p.FSelSymbol.clear();
         p.FSelIcon = QStringLiteral("MEDIA_UID_abc123");
         return true;
       },
       QStringLiteral("MEDIA_UID_abc123"), false},
      {"a file of the user's",
       [&](TZvDialogBrowseIcon& p) {
         p.FSelSymbol.clear();
         p.FSelIcon = picture;
         return true;
       },
       QString(), true},
      {"no icon",
       [](TZvDialogBrowseIcon& p) {
         // This button closes the picker as accepted, with nothing selected. The result is passed
         // on, so that clearing the icon counts as a confirmed choice and not as a cancel.
         p.btnNoIconClick();
         return p.result() == QDialog::Accepted;
       },
       QString(), false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Must be set before the click, because the click is what runs the picker.
    d.SetIconPickerRunner(s.picker);
    d.findChild<QPushButton*>(d.Result().Icon.isEmpty() ? "btnIconOff" : "btnIconOn")->click();
    const QString icon = d.Result().Icon;
    // The id given to an added file cannot be known beforehand. The test checks that there is one,
    // that it lacks the prefix a library pick carries, and that it leads to an existing file.
    if (s.mediaId) {
      ASSERT_FALSE(icon.isEmpty());
      EXPECT_FALSE(icon.startsWith("MEDIA_UID_"));
      EXPECT_TRUE(QFileInfo::exists(SiteMediaLib(*FSite)->GetMediaFullPath(icon, 0, false, false)));
    } else {
      EXPECT_EQ(icon, s.icon);
    }
    // The two buttons are opposites: "on" shows while there is an icon, "off" while there is none.
    EXPECT_EQ(d.findChild<QPushButton*>("btnIconOn")->isHidden(), icon.isEmpty());
    EXPECT_EQ(d.findChild<QPushButton*>("btnIconOff")->isHidden(), !icon.isEmpty());
  }
}

TEST_F(DialogInputTest, ValueIsFocusedAndSelectedOnceShown) {
  for (int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    TZvDialogInput d(nullptr, tab);
    d.SetText("first line\nsecond line");
    TZvInputValue sales;
    sales.Label = "Sales";
    d.Load(sales);
    auto* memo = zvtest::Ctl<QPlainTextEdit>(d, "mmoInput");
    auto* label = zvtest::Ctl<QLineEdit>(d, "edtPercentName");
    d.show();
    // On the value page the focus goes to the name, not to the number beside it.
    QWidget* value = tab == 0 ? static_cast<QWidget*>(memo) : label;
    // The focus may arrive only after events have run, hence the wait. Asking the dialog for its
    // focusWidget works even if the offscreen window never becomes active.
    ASSERT_TRUE(zvtest::WaitFor([&] { return d.focusWidget() == value; }));
    // QTextCursor returns a line break in a selection as the paragraph separator U+2029, not as
    // "\n".
    if (tab == 0)
      EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("first line\u2029second line"));
    else
      EXPECT_EQ(label->selectedText(), "Sales");
    d.hide();
  }
}

// The preview takes just a file path, so a temporary directory is enough and no site is opened.
class ImagePreviewTest : public zvtest::TempDirTest {};

TEST_F(ImagePreviewTest, SizesToThePicture) {
  QImage png(500, 300, QImage::Format_ARGB32);
  png.fill(Qt::green);
  ASSERT_TRUE(png.save(PathOf("photo.png")));
  WriteFile("logo.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='100'>"
                        "<rect width='120' height='100' fill='#336699'/></svg>");
  WriteFile("broken.png", "this is no picture");
  WriteFile("broken.svg", "<svg");
  // The width is the picture's plus 50, but at least 360: 500 gives 550, while 120 would give 170
  // and is raised to 360. An unreadable file has the default QSize, which is empty, and gets the
  // minimum width.
  const struct {
    const char* file;
    QSize picture;
    int width;
  } cases[] = {{"photo.png", {500, 300}, 550}, {"logo.svg", {120, 100}, 360},
               {"broken.png", {}, 360},        {"broken.svg", {}, 360}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TZvFormImagePreview d(nullptr, PathOf(c.file));
    EXPECT_EQ(d.windowTitle(), "Picture Preview");
    EXPECT_EQ(d.PictureSize(), c.picture);
    EXPECT_EQ(d.width(), c.width);
    auto* picture = d.findChild<QLabel*>("ImagePreview");
    if (c.picture.isEmpty()) {
      // Just the file name is shown, without its directory.
      EXPECT_EQ(picture->text(), QString::fromLatin1(c.file)) << "the name of the unreadable file";
    } else {
      EXPECT_EQ(d.height(), c.picture.height() + 80);
      // The label is exactly as large as the picture, so nothing is scaled, and the pixel in the
      // middle, at 250,150 or 60,50, must have the fill colour.
      EXPECT_EQ(picture->size(), c.picture);
      EXPECT_EQ(picture->pixmap().toImage().pixelColor(c.picture.width() / 2, c.picture.height() / 2),
                c.file[0] == 'p' ? QColor(Qt::green) : QColor(0x33, 0x66, 0x99));
    }
  }
}

// QDialog by itself treats Escape as a rejection; the preview has nothing to cancel and reports
// Accepted. It is shown first so that the final check proves it was closed.
TEST_F(ImagePreviewTest, EscapeClosesAsOk) {
  WriteFile("logo.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'/>");
  TZvFormImagePreview d(nullptr, PathOf("logo.svg"));
  d.show();
  zvtest::PressKey(&d, Qt::Key_Escape);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_FALSE(d.isVisible());
}

} // namespace

} // namespace test_fzvDialogInput
