/*
 * Runs the picture editing dialog against PNG files made for each test and compares what it shows,
 * records and writes with results worked out beside it. Tests that need no modal loop build the
 * dialog and set its controls directly. The others hand a ModalDriver the steps to take while
 * exec() or the library's EditImage() blocks, so the driver has to exist before that call. The
 * library tests then count the media and look for leftover temporary files, to show that an
 * accepted edit adds one medium and a cancelled or refused one adds none.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabBar>

#include "../../media/zvMediaTestSupport.h"
#include "fzvDialogEditImage.h"
#include "sDVLabel.h"
#include "uzvBitmapGeometry.h"
#include "uzvFolders.h"
#include "uzvPictureViews.h"
#include "uzvTheme.h"
#include "zvModalDriver.h"

namespace test_fzvDialogEditImage {

namespace {

using zvtest::Child;

// Sends only the press, straight to the widget, so neither focus nor an active window is needed.
// sendEvent returns after the event is handled, which lets the caller check the result on the next
// line and keeps the stack event valid.
void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(w, &press);
}

// Runs an event loop rather than sleeping, so timers and queued signals are still delivered while
// the test waits.
void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}
using zvtest::ModalDriver;

class EditImageTest : public zvtest::MediaSiteTest {
protected:
  void SetUp() override {
    MediaSiteTest::SetUp();
    RegisterPictureEditor();
  }
  // Both hooks are emptied before the base class takes the site down, so neither stays set for the
  // next test.
  void TearDown() override {
    SetMediaPictureEditor({});
    SetThemePictureCropper({});
    MediaSiteTest::TearDown();
  }
  // PNG loses nothing, so pictures can be compared pixel for pixel after being written and read
  // again.
  QString Png(const QString& name, int w, int h) { return Picture(name, w, h, "png"); }
  // Built from width and height, because QRect's own right() is left + width - 1 and would be one
  // off from an exclusive edge.
  static QRect Rect(const TDVRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
  // Files are normalised after loading because comparing QImages also involves their format, not
  // just the colours.
  static QImage Load(const QString& file) {
    QImage img;
    LoadPictureFile(img, file);
    NormalizeBitmap32(img);
    return img;
  }
  int MediaCount() const { return FLib->Root()->Count(); }
};

TEST_F(EditImageTest, EachRatioPlacesItsCentredRectangleAndDragsKeepIt) {
  const QString src = Png(QStringLiteral("big.png"), 4000, 3000);
  TZvDialogEditImage dlg(nullptr, QString(), src, PathOf(QStringLiteral("out.png")));
  ASSERT_TRUE(dlg.CroppingAvailable());
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(0, 0, 4000, 3000));
  EXPECT_FALSE(dlg.CropChanged());
  // The longest side that fits is kept and the other is rounded, then centred. For 3:2, 4000 * 2 /
  // 3 gives 2667 and the top is (3000 - 2667) / 2 = 166; for 9:16, 3000 * 9 / 16 gives 1688 and
  // the left is (4000 - 1688) / 2 = 1156. The "current" rows use the picture's own 4:3, upright or
  // lying.
  const struct {
    int row;
    QRect rect;
  } cases[] = {
      {3, QRect(0, 375, 4000, 2250)},    // 16:9
      {4, QRect(0, 166, 4000, 2667)},    // 3:2
      {5, QRect(0, 0, 4000, 3000)},      // 4:3
      {6, QRect(500, 0, 3000, 3000)},    // 1:1
      {7, QRect(1000, 0, 2000, 3000)},   // 2:3
      {8, QRect(875, 0, 2250, 3000)},    // 3:4
      {9, QRect(1156, 0, 1688, 3000)},   // 9:16
      {2, QRect(875, 0, 2250, 3000)},    // current, portrait
      {1, QRect(0, 0, 4000, 3000)},      // current, landscape
  };
  for (const auto& c : cases) {
    dlg.lbxCropRatio->setCurrentRow(c.row);
    EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), c.rect) << c.row;
  }
  // The last case put the rectangle back over the whole picture, yet the crop still counts as
  // changed.
  EXPECT_TRUE(dlg.CropChanged());
  // "Free" leaves the rectangle where it is.
  dlg.lbxCropRatio->setCurrentRow(6);
  dlg.lbxCropRatio->setCurrentRow(0);
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(500, 0, 3000, 3000));

  // With 1:1, dragging the right edge pulls the bottom along; the top edge pulls the right.
  dlg.lbxCropRatio->setCurrentRow(6);
  // DragHandle takes the rectangle at the start of the drag and an offset in picture pixels. Here
  // 3000 - 1000 leaves a width of 2000, and the height follows while the top left corner stays.
  // Each drag below starts from the result of the one before.
  dlg.imvCrop->DragHandle(TZvCropHandle::Right, dlg.imvCrop->CropRect(), -1000, 0);
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(500, 0, 2000, 2000));
  dlg.imvCrop->DragHandle(TZvCropHandle::Top, dlg.imvCrop->CropRect(), 0, 500);
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(500, 500, 1500, 1500));
  // Only the horizontal offset is given: the width drops to 1400, the height follows, and the
  // opposite corner stays at 2000, 2000.
  dlg.imvCrop->DragHandle(TZvCropHandle::TopLeft, dlg.imvCrop->CropRect(), 100, 0);
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(600, 600, 1400, 1400));
  // Past the picture's bottom the rectangle shrinks at its proportion ...
  dlg.imvCrop->DragHandle(TZvCropHandle::BottomRight, dlg.imvCrop->CropRect(), 2000, 0);
  // The drag asks for 1400 + 2000 = 3400. That fits the width (600 + 3400 = 4000) but not the
  // height, where 3000 - 600 leaves 2400, so both sides become 2400.
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(600, 600, 2400, 2400));
  // ... and moving keeps its size on the picture.
  dlg.imvCrop->DragHandle(TZvCropHandle::Move, dlg.imvCrop->CropRect(), -5000, -5000);
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(0, 0, 2400, 2400));
  // The keyboard: an arrow moves, Shift with an arrow drags the right edge.
  dlg.imvCrop->resize(400 + 10, 300 + 10);  // scale 0.1: one key is ten pixels
  Key(dlg.imvCrop, Qt::Key_Right);
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(10, 0, 2400, 2400));
  // The right edge moves ten pixels inwards, and the 1:1 ratio still in force takes the height to
  // 2390 as well.
  Key(dlg.imvCrop, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Rect(dlg.imvCrop->CropRect()), QRect(10, 0, 2390, 2390));
}

TEST_F(EditImageTest, TurnsAndMirrorsComposeAndOkWritesTheTurnedPicture) {
  const QString src = Png(QStringLiteral("q.png"), 300, 200);
  const QString out = PathOf(QStringLiteral("out.png"));
  // This copy gets the same turns and mirrors as the dialog, step by step, so each intermediate
  // picture can be compared.
  QImage expected = Load(src);
  bool ok = false;
  ModalDriver driver({[&](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogEditImage*>(w);
    Child<QPushButton>(w, "btnRotateL")->click();
    // A left turn is 90 for RotateBitmap and a right turn is 270. The order matters: the mirror
    // between the two turns does not cancel out but ends as a vertical flip.
    RotateBitmap(expected, 90);
    EXPECT_EQ(dlg->imvCrop->Bitmap(), expected);
    // The old top-right quarter (green) is now top-left.
    EXPECT_EQ(dlg->imvCrop->Bitmap().pixel(5, 5), qRgb(0, 255, 0));
    EXPECT_EQ(Rect(dlg->imvCrop->CropRect()), QRect(0, 0, 200, 300));
    Child<QPushButton>(w, "btnFlipH")->click();
    expected = expected.mirrored(true, false);
    Child<QPushButton>(w, "btnRotateR")->click();
    RotateBitmap(expected, 270);
    EXPECT_EQ(dlg->imvCrop->Bitmap(), expected);
    // Left turn, mirror, right turn: the picture stands upside down (blue now top-left).
    EXPECT_EQ(dlg->imvCrop->Bitmap().pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(Rect(dlg->imvCrop->CropRect()), QRect(0, 0, 300, 200));
    // Two vertical mirrors undo each other, so the saved picture is the one reached before them.
    Child<QPushButton>(w, "btnFlipV")->click();
    expected = expected.mirrored(false, true);
    EXPECT_EQ(dlg->imvCrop->Bitmap(), expected);
    Child<QPushButton>(w, "btnFlipV")->click();
    expected = expected.mirrored(false, true);
    EXPECT_TRUE(dlg->CropChanged());
    Child<QPushButton>(w, "btnOk")->click();
    ok = true;
  }});
  TZvDialogEditImage dlg(nullptr, QString(), src, out);
  EXPECT_EQ(dlg.exec(), QDialog::Accepted);
  // Set on the last line of the step, this shows that the step ran to its end and that exec() did
  // not return for another reason.
  EXPECT_TRUE(ok);
  EXPECT_EQ(Load(out), expected);
  // A second check that does not rely on RotateBitmap: the whole chain must equal one vertical
  // mirror of the source.
  EXPECT_EQ(Load(out), Load(src).mirrored(false, true));
}

TEST_F(EditImageTest, SlideCroppingKeepsTheSlideProportionAndWarns) {
  const QString src = Png(QStringLiteral("s.png"), 800, 600);
  const QString out = PathOf(QStringLiteral("slide.png"));
  // The visibility checks sit inside the step because isVisible() is true only while the dialog
  // itself is on screen.
  ModalDriver driver({[&](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogEditImage*>(w);
    EXPECT_FALSE(dlg->lbxCropRatio->isVisible());
    EXPECT_TRUE(dlg->pnlSlide->isVisible());
    EXPECT_EQ(dlg->edtSlideW->text(), "1200");
    // The ratio is height over width. At the full width of 800 it gives 800 * 400 / 1200 = 267
    // rows, starting at (600 - 267) / 2 = 166. The warning shows because 800 is less than the
    // slide's 1200.
    EXPECT_DOUBLE_EQ(dlg->GetCropRatio(), 400.0 / 1200.0);
    EXPECT_EQ(Rect(dlg->imvCrop->CropRect()), QRect(0, 166, 800, 267));
    EXPECT_TRUE(dlg->lbl2SmallWarning->isVisible());
    // A smaller slide fits: the warning goes; a drag keeps the proportion and brings it back.
    dlg->edtSlideW->setText("400");
    // The slide is now 400 by 400, so the largest square, 600, is centred at (800 - 600) / 2 = 100
    // and is big enough.
    EXPECT_EQ(Rect(dlg->imvCrop->CropRect()), QRect(100, 0, 600, 600));
    EXPECT_FALSE(dlg->lbl2SmallWarning->isVisible());
    // The square shrinks to 300, below the slide's 400, and the warning returns. Widening it by
    // 200 to 500 clears it again.
    dlg->imvCrop->DragHandle(TZvCropHandle::Right, dlg->imvCrop->CropRect(), -300, 0);
    EXPECT_EQ(Rect(dlg->imvCrop->CropRect()), QRect(100, 0, 300, 300));
    EXPECT_TRUE(dlg->lbl2SmallWarning->isVisible());
    dlg->imvCrop->DragHandle(TZvCropHandle::Right, dlg->imvCrop->CropRect(), 200, 0);
    EXPECT_EQ(Rect(dlg->imvCrop->CropRect()), QRect(100, 0, 500, 500));
    EXPECT_FALSE(dlg->lbl2SmallWarning->isVisible());
    Child<QPushButton>(w, "btnOk")->click();
  }});
  TZvDialogEditImage dlg(nullptr, QString(), src, out);
  dlg.SetSlideCropMode(1200, 400);
  EXPECT_EQ(dlg.exec(), QDialog::Accepted);
  // Written at the slide size.
  EXPECT_EQ(SizeOf(out), QSize(400, 400));
}

TEST_F(EditImageTest, EffectsAndSlidersWriteTheRecordAndResetRestoresIt) {
  const QString variant = Png(QStringLiteral("v.png"), 320, 240);
  // The second argument is the variant and the third the original, which does not exist here.
  TZvDialogEditImage dlg(nullptr, variant, PathOf(QStringLiteral("gone.png")), PathOf(QStringLiteral("o.png")));
  // Without the original there is no cropping, but the variant can be enhanced.
  EXPECT_FALSE(dlg.CroppingAvailable());
  // The dialog is never shown in this test, so isVisible() would be false for every control;
  // isHidden() reports what was hidden explicitly.
  EXPECT_FALSE(dlg.lblNoCropping->isHidden());
  EXPECT_TRUE(dlg.pnlCrop->isHidden());
  dlg.TabControl->setCurrentIndex(1);
  EXPECT_TRUE(dlg.imvCrop->isHidden());
  EXPECT_FALSE(dlg.imvAdjust->isHidden());
  dlg.cbxFilters->setCurrentIndex(2);
  dlg.trbGamma->setValue(3);
  dlg.trbContrast->setValue(-2);
  dlg.trbSaturation->setValue(1);
  dlg.trbSharpness->setValue(4);
  // The adjusted picture may still be in the making after a setting changes, so the bitmap is
  // compared only after this wait.
  dlg.WaitForAdjustedImage();
  // A reference to the dialog's own record, so the checks after the reset see its new values
  // without fetching it again.
  const TDVImageTransform& t = dlg.Transform();
  EXPECT_EQ(t.FAdjustFilter, 2);
  // Gamma, contrast and saturation are recorded at ten times the slider value, 3 giving 30, while
  // sharpness is recorded as it is.
  EXPECT_EQ(t.FAdjustGamma, 30);
  EXPECT_EQ(t.FAdjustContrast, -20);
  EXPECT_EQ(t.FAdjustSaturation, 10);
  EXPECT_EQ(t.FAdjustSharpness, 4);
  // A separate copy run over the variant must give the picture the dialog shows. It does not
  // follow the dialog, so it is assigned again before the last comparison.
  TDVImageTransform same(FramesDir());
  same.Assign(t);
  QImage expected = Load(variant);
  same.TransformBitmap(expected, true, true);
  EXPECT_EQ(dlg.imvAdjust->Bitmap(), expected);

  Q_EMIT dlg.dvlAdjustRestore->clicked();
  dlg.WaitForAdjustedImage();
  EXPECT_EQ(t.FAdjustFilter, 0);
  EXPECT_EQ(t.FAdjustGamma, 0);
  EXPECT_EQ(t.FAdjustContrast, 0);
  EXPECT_EQ(t.FAdjustSaturation, 0);
  EXPECT_EQ(t.FAdjustSharpness, 0);
  EXPECT_EQ(dlg.trbSharpness->value(), 0);
  // With all settings at zero the picture equals the file again, so adjustments do not pile up on
  // an already adjusted bitmap.
  EXPECT_EQ(dlg.imvAdjust->Bitmap(), Load(variant));

  // A redraw left running while the settings change again ends on the last settings.
  dlg.trbGamma->setValue(-1);
  dlg.trbGamma->setValue(-4);
  // Waits at most 200 times 5 ms for the shown picture to differ from the variant. It may be the
  // one for -1 that arrives first, so the wait after it has to bring the one for -4.
  for (int i = 0; i < 200 && dlg.imvAdjust->Bitmap() == Load(variant); ++i) Wait(5);
  dlg.WaitForAdjustedImage();
  same.Assign(t);
  EXPECT_EQ(t.FAdjustGamma, -40);
  expected = Load(variant);
  same.TransformBitmap(expected, true, true);
  EXPECT_EQ(dlg.imvAdjust->Bitmap(), expected);
}

TEST_F(EditImageTest, EditImageAddsOneCroppedMediumAndFindsACapitalisedOriginal) {
  // The catalogue keeps the source path in lower case; the file on disk has capitals.
  const QString src = Png(QStringLiteral("Holiday/Beach.PNG"), 600, 400);
  const QString uid = FLib->AddMedia(src, {}, {}, {}, {}, 0);
  ASSERT_FALSE(uid.isEmpty());
  // Makes sure the stored path really differs from the one on disk; otherwise finding the original
  // would prove nothing.
  ASSERT_NE(FLib->GetMediaSrc(uid), src);
  const int before = MediaCount();
  TDVImageTransform record(FramesDir());
  ModalDriver driver({[&](QWidget* w) {
    auto* dlg = qobject_cast<TZvDialogEditImage*>(w);
    EXPECT_TRUE(dlg->CroppingAvailable());
    dlg->lbxCropRatio->setCurrentRow(6);
    dlg->TabControl->setCurrentIndex(1);
    dlg->trbGamma->setValue(2);
    dlg->cbxFilters->setCurrentIndex(1);
    dlg->WaitForAdjustedImage();
    // The dialog belongs to the EditImage() call and cannot be asked afterwards, so its record is
    // copied out before OK is clicked.
    record.Assign(dlg->Transform());
    Child<QPushButton>(w, "btnOk")->click();
  }});
  const QString edited = FLib->EditImage(uid);
  EXPECT_EQ(driver.StepsRun(), 1u);
  ASSERT_FALSE(edited.isEmpty());
  EXPECT_NE(edited, uid);
  EXPECT_EQ(MediaCount(), before + 1);
  EXPECT_EQ(Rect(record.FCropRectLocation), QRect(100, 0, 400, 400));
  // The crop comes first and the adjustments after it. The expected picture is never scaled, so
  // the 400 by 400 crop must be stored at its own size.
  QImage expected = Load(src).copy(100, 0, 400, 400);
  record.TransformBitmap(expected, true, true);
  EXPECT_EQ(Load(FLib->GetMediaFullPath(edited, kSzXLarge, false, false)), expected);
  // The new medium keeps the original as its source; no temporary file is left.
  EXPECT_EQ(FLib->GetMediaSrc(edited), FLib->GetMediaSrc(uid));
  EXPECT_TRUE(QDir(TempDir()).entryList({QStringLiteral("_dv*")}, QDir::Files).isEmpty());
  // The tab open when OK was clicked is kept in the settings.
  EXPECT_EQ(SettingsIni().ReadInteger(QStringLiteral("DlgEditImage"), QStringLiteral("LastTab"), -1), 1);
}

TEST_F(EditImageTest, CancelEscapeAndRefusedMediaLeaveTheLibraryUnchanged) {
  const QString uid = FLib->AddMedia(Png(QStringLiteral("p.png"), 300, 200), {}, {}, {}, {}, 0);
  const int before = MediaCount();
  {
    // A setting is changed first, so that cancelling has something to discard.
    ModalDriver driver({[](QWidget* w) {
      Child<QSlider>(w, "trbGamma")->setValue(3);
      Child<QPushButton>(w, "btnCancel")->click();
    }});
    EXPECT_EQ(FLib->EditImage(uid), QString());
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  {
    ModalDriver driver({[](QWidget* w) { Key(w, Qt::Key_Escape); }});
    EXPECT_EQ(FLib->EditImage(uid), QString());
    EXPECT_EQ(driver.StepsRun(), 1u);
    // Shows that Escape closed the dialog, not the driver running out of time.
    EXPECT_FALSE(driver.TimedOut());
  }
  EXPECT_EQ(MediaCount(), before);
  EXPECT_TRUE(QDir(TempDir()).entryList({QStringLiteral("_dv*")}, QDir::Files).isEmpty());

  // Animations and vector pictures are refused with a message; unknown uids silently.
  auto& headless = static_cast<TZvHeadlessAppServices&>(AppServices());
  // The catalogue entry is altered directly, with no real animation needed. The flag is cleared
  // again before the source name is changed, so that the second refusal can only come from the SVG
  // ending.
  FLib->FindMedia(uid)->WriteBool(QStringLiteral("isanigif"), true);
  EXPECT_EQ(FLib->EditImage(uid), QString());
  FLib->FindMedia(uid)->WriteBool(QStringLiteral("isanigif"), false);
  FLib->FindMedia(uid)->WriteString(QStringLiteral("srcfn"), QStringLiteral("/x/logo.svg"));
  EXPECT_EQ(FLib->EditImage(uid), QString());
  EXPECT_EQ(FLib->EditImage(QStringLiteral("nothing.png")), QString());
  ASSERT_GE(headless.Messages().size(), 2);
  // The animation message is the last but one and the SVG message the last, so the unknown uid
  // asked for after them added none.
  EXPECT_TRUE(headless.Messages().at(headless.Messages().size() - 2).contains("animation"));
  EXPECT_TRUE(headless.Messages().last().contains("vector (SVG)"));
  EXPECT_EQ(MediaCount(), before);
}

TEST_F(EditImageTest, AnUnwritableResultIsReportedAndOkDoesNotClose) {
  const QString src = Png(QStringLiteral("p.png"), 120, 80);
  // A file stands where the folder of the result should be.
  const QString blocker = WriteFile(QStringLiteral("blocker"), "x");
  QString message;
  bool stillOpen = false;
  // Three steps in a row: OK opens the message box from within the click, the box is answered, and
  // the dialog must then be there again to be cancelled.
  ModalDriver driver({[](QWidget* w) { Child<QPushButton>(w, "btnOk")->click(); },
                      [&](QWidget* w) {
                        auto* box = qobject_cast<QMessageBox*>(w);
                        ASSERT_NE(box, nullptr);
                        message = box->text();
                        box->button(QMessageBox::Ok)->click();
                      },
                      [&](QWidget* w) {
                        stillOpen = qobject_cast<TZvDialogEditImage*>(w) != nullptr;
                        Child<QPushButton>(w, "btnCancel")->click();
                      }});
  TZvDialogEditImage dlg(nullptr, QString(), src, blocker + QStringLiteral("/out.png"));
  // The rejection comes from the Cancel click in the third step, after the failed save left the
  // dialog open.
  EXPECT_EQ(dlg.exec(), QDialog::Rejected);
  EXPECT_TRUE(message.startsWith("The edited picture could not be saved."));
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(QFileInfo::exists(blocker + QStringLiteral("/out.png")));
}

} // namespace

} // namespace test_fzvDialogEditImage
