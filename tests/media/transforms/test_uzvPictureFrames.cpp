// Picture frames, captions and their soft outline and shadow.
#include "uzvPictureFiles.h"
#include "uzvPictureFrames.h"

#include "zvTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>

namespace test_uzvPictureFrames {

QImage Filled(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

// A frame picture of w x h, transparent inside, opaque in bands of the given widths.
QImage BandFrame(int w, int h, int left, int top, int right, int bottom) {
  QImage img = Filled(w, h, 0xFFC0A040);
  for (int y = top; y < h - bottom; ++y)
    for (int x = left; x < w - right; ++x) img.setPixel(x, y, 0x00000000);
  return img;
}

// The first column, from the left, holding a pixel for which test is true; -1 when none.
template <typename F>
int FirstColumn(const QImage& img, F test) {
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (test(img.pixel(x, y))) return x;
  return -1;
}

class PictureFramesTest : public zvtest::TempDirTest {
protected:
  QString Frame(const QString& name, const QImage& frame, const QImage& mask) const {
    const QString dir = Path() + "/" + name + "/";
    QDir().mkpath(dir);
    if (!frame.isNull()) SavePictureFile(frame, dir + "frame.png");
    if (!mask.isNull()) SavePictureFile(mask, dir + "alpha.png");
    return dir;
  }
};

TEST_F(PictureFramesTest, ReservedBorderAndEmptyFolders) {
  const QImage src = Filled(40, 30, 0xFF80A0C0);
  QDir().mkpath(Path() + "/empty");
  struct Case {
    QString folder;
    bool border;
  } cases[] = {
      {Path() + "/FRM-SYS-0000-CssSimpleBorder", true},
      {Path() + "/FRM-SYS-0000-CssSimpleBorder/", true},
      {Path() + "/frm-sys-0000-csssimpleborder", false},  // the reserved name keeps its case
      {Path() + "/empty", false},
      {Path() + "/missing", false},
  };
  for (const Case& c : cases) {
    QImage img = src;
    EXPECT_EQ(ApplyPictureFrame(img, c.folder, 0), (TDVRect{0, 0, 40, 30})) << c.folder.toStdString();
    ASSERT_EQ(img.size(), src.size());
    EXPECT_EQ(img.pixel(20, 15), src.pixel(20, 15));
    for (const QPoint p : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 0), QPoint(0, 15), QPoint(39, 10)})
      EXPECT_EQ(img.pixel(p), c.border ? 0xFF000000u : src.pixel(p)) << c.folder.toStdString();
    EXPECT_EQ(img.pixel(1, 1), src.pixel(1, 1));
  }
}

TEST_F(PictureFramesTest, FrameScaledToTheLandscapePicture) {
  // A 200 x 200 frame whose opaque border is 20 pixels wide on every side.
  const QString dir = Frame("Band", BandFrame(200, 200, 20, 20, 20, 20), QImage());
  QImage picture(400, 300, QImage::Format_ARGB32);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, 77));
  QImage img = picture;
  const TDVRect r = ApplyPictureFrame(img, dir, 0);
  // Insets 19, window 162 x 162, margins Round(19 x 400/162) and Round(19 x 300/162).
  EXPECT_EQ(r, (TDVRect{47, 35, 447, 335}));
  EXPECT_EQ(img.size(), QSize(494, 370));
  // The picture shows unchanged inside its window and the frame covers the margins.
  EXPECT_EQ(img.copy(60, 50, 370, 270), picture.copy(13, 15, 370, 270));
  EXPECT_EQ(img.pixel(5, 185), 0xFFC0A040u);
  EXPECT_EQ(img.pixel(247, 365), 0xFFC0A040u);
}

TEST_F(PictureFramesTest, PortraitPicturesTurnTheFrame) {
  // Top border 40, the others 10: on a portrait picture the top edge becomes the left one.
  const QString dir = Frame("Top", BandFrame(200, 100, 10, 40, 10, 10), QImage());
  QImage img = Filled(100, 200, 0xFF445566);
  const TDVRect r = ApplyPictureFrame(img, dir, 0);
  EXPECT_GT(r.Left, 3 * r.Top);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 200);
  EXPECT_EQ(img.pixel(r.Left - 2, 100), 0xFFC0A040u);
  EXPECT_EQ(img.pixel(r.Left + 50, 100 + r.Top), 0xFF445566u);
}

TEST_F(PictureFramesTest, InsetsOfMasksAndFrames) {
  // Mask alone: whole black border columns and rows count one more than there are.
  QImage mask = Filled(60, 40, 0xFFFFFFFF);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (x < 2 || x >= 58 || y < 1 || y >= 35) mask.setPixel(x, y, 0xFF000000);
  EXPECT_EQ(MeasureFrameInsets(QImage(), mask), (TDVRect{3, 2, 3, 6}));
  // Mask with frame: from the centre to the first opaque black pixel of the mask.
  EXPECT_EQ(MeasureFrameInsets(BandFrame(60, 40, 4, 4, 4, 4), mask), (TDVRect{1, 0, 1, 4}));
  // Frame alone: to the first fully opaque pixel.
  EXPECT_EQ(MeasureFrameInsets(BandFrame(60, 40, 4, 5, 6, 7), QImage()), (TDVRect{3, 4, 5, 6}));
}

TEST_F(PictureFramesTest, MaskScalesThePictureAlpha) {
  // Black outer ring (hidden), grey middle ring (half shown), white window.
  QImage mask = Filled(100, 100, 0xFFFFFFFF);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const int d = std::min(std::min(x, y), std::min(99 - x, 99 - y));
      if (d < 10) mask.setPixel(x, y, 0xFF000000);
      else if (d < 30) mask.setPixel(x, y, 0xFF808080);
    }
  const QString dir = Frame("Mask", QImage(), mask);
  QImage img = Filled(78, 78, 0xFF204060);  // the window is 100 - 11 - 11 wide: scale 1
  const TDVRect r = ApplyPictureFrame(img, dir, 0);
  EXPECT_EQ(r, (TDVRect{11, 11, 89, 89}));
  ASSERT_EQ(img.size(), QSize(100, 100));
  EXPECT_EQ(qAlpha(img.pixel(55, 55)), 255);
  EXPECT_EQ(qAlpha(img.pixel(55, 25)), 128);
  EXPECT_EQ(qAlpha(img.pixel(55, 12)), 128);
  EXPECT_EQ(qAlpha(img.pixel(55, 5)), 0);
  EXPECT_EQ(img.pixel(55, 55) & 0xFFFFFF, 0x204060u);
}

TEST_F(PictureFramesTest, ShippedFramesHaveAPictureWindow) {
  const QString root = qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/data/templates/frames/";
  const QStringList frames = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  ASSERT_GE(frames.size(), 4);
  for (const QString& name : frames) {
    for (const QSize size : {QSize(320, 200), QSize(150, 260)}) {
      QImage img = Filled(size.width(), size.height(), 0xFF3070B0);
      const TDVRect r = ApplyPictureFrame(img, root + name, 0);
      EXPECT_EQ(r.Width(), size.width()) << name.toStdString();
      EXPECT_EQ(r.Height(), size.height()) << name.toStdString();
      EXPECT_GE(r.Left, 0);
      EXPECT_LE(r.Right, img.width());
      EXPECT_LE(r.Bottom, img.height());
      // The middle of the picture still shows.
      EXPECT_EQ(img.pixel(r.Left + r.Width() / 2, r.Top + r.Height() / 2), 0xFF3070B0u) << name.toStdString();
    }
  }
}

TEST(Captions, FallbackFontIsMetricCompatible) {
  TDVTextStyle style;
  EXPECT_EQ(QFontInfo(TextStyleFont(style)).family(), "Liberation Sans");
  style.FFontName = "Times New Roman";
  EXPECT_EQ(QFontInfo(TextStyleFont(style)).family(), "Liberation Serif");
  EXPECT_EQ(TextStyleFont(style).pixelSize(), 19);  // 14 points at 96 dots per inch
}

TEST(Captions, SizeFollowsTheFontMetrics) {
  TDVTextStyle style;
  const QFontMetrics fm(TextStyleFont(style));
  const int widest = std::max(fm.horizontalAdvance("First line"), fm.horizontalAdvance("Second, longer line"));
  QImage img;
  RenderStyledText(img, "First line\r\nSecond, longer line", style, 0);
  EXPECT_EQ(img.size(), QSize(widest + 10, 2 * fm.height() + 10));
  RenderStyledText(img, "First line\nSecond, longer line", style, 0);
  EXPECT_EQ(img.size(), QSize(widest + 10, 2 * fm.height() + 10));
  style.FShadow = true;
  RenderStyledText(img, "First line\r\nSecond, longer line", style, 0);
  EXPECT_EQ(img.size(), QSize(widest + 13, 2 * fm.height() + 13));
  // A larger font grows the caption with its metrics.
  style.FShadow = false;
  style.FFontSize = 28;
  const QFontMetrics big(TextStyleFont(style));
  RenderStyledText(img, "Hi", style, 0);
  EXPECT_EQ(img.size(), QSize(big.horizontalAdvance("Hi") + 10, big.height() + 10));
  // Turned a quarter, the sides swap.
  const QSize flat = img.size();
  RenderStyledText(img, "Hi", style, 90);
  EXPECT_EQ(img.size(), flat.transposed());
  // Transparent around the text.
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
}

TEST(Captions, SignsAreReplaced) {
  TDVTextStyle style;
  QImage written, expected;
  RenderStyledText(written, "((C)) ((r)) <<Zarvo>> ((c))", style, 0);
  RenderStyledText(expected, "\u00a9 \u00ae \u00abZarvo\u00bb \u00a9", style, 0);
  EXPECT_EQ(written, expected);
}

TEST(Captions, ShadowAndOutline) {
  TDVTextStyle style;
  style.FAntiAlias = 0;
  style.FStroke = false;
  style.FFontColor = 0xFFFFFF;
  QImage plain;
  RenderStyledText(plain, "Wall", style, 0);
  auto inked = [](QRgb p) { return qAlpha(p) > 0; };
  auto white = [](QRgb p) { return qAlpha(p) > 200 && qRed(p) > 200 && qBlue(p) > 200; };
  const int textLeft = FirstColumn(plain, inked);
  ASSERT_GE(textLeft, 5);

  // A shadow to the left: the text moves right by 3 and the shadow lies 3 pixels to its left.
  style.FShadow = true;
  style.FShadowDx = -3;
  style.FShadowDy = 0;
  style.FShadowDiffusion = 0;
  style.FShadowOpacity = 1;
  style.FShadowColor = 0;
  QImage shadowed;
  RenderStyledText(shadowed, "Wall", style, 0);
  EXPECT_EQ(shadowed.size(), plain.size() + QSize(3, 0));
  EXPECT_EQ(FirstColumn(shadowed, white), FirstColumn(plain, white) + 3);
  EXPECT_EQ(FirstColumn(shadowed, inked), textLeft);
  EXPECT_EQ(qRed(shadowed.pixel(FirstColumn(shadowed, inked), plain.height() / 2)), 0);

  // To the lower right: dark pixels below and right of the text.
  style.FShadowDx = 3;
  style.FShadowDy = 3;
  RenderStyledText(shadowed, "Wall", style, 0);
  EXPECT_EQ(shadowed.size(), plain.size() + QSize(3, 3));
  EXPECT_EQ(FirstColumn(shadowed, white), FirstColumn(plain, white));
  EXPECT_EQ(FirstColumn(shadowed, inked), textLeft);

  // The default outline is blue around white letters.
  TDVTextStyle outlined;
  QImage o;
  RenderStyledText(o, "Wall", outlined, 0);
  bool blue = false;
  for (int y = 0; y < o.height() && !blue; ++y)
    for (int x = 0; x < o.width(); ++x) {
      const QRgb p = o.pixel(x, y);
      if (qAlpha(p) > 0 && qBlue(p) > 150 && qRed(p) < 80) { blue = true; break; }
    }
  EXPECT_TRUE(blue);
}

TEST(Captions, ReflectionAndBackgroundBox) {
  TDVTextStyle style;
  QImage plain;
  RenderStyledText(plain, "Box", style, 0);
  // The reflection takes the caption's whole height below it.
  style.FEffectMirror = true;
  QImage mirrored;
  RenderStyledText(mirrored, "Box", style, 0);
  EXPECT_EQ(mirrored.size(), QSize(plain.width(), 2 * plain.height() + 10));
  // The box is filled and outlined in its colours with its own alpha, under the text.
  style.FEffectMirror = false;
  style.FBkgnd = true;
  style.FBkgndFillColor = 0x0000FF;   // red
  style.FBkgndFrameColor = 0x00FF00;  // green
  style.FBkgndOpacity = 128;
  QImage boxed;
  RenderStyledText(boxed, "Box", style, 0);
  ASSERT_EQ(boxed.size(), plain.size());
  EXPECT_EQ(boxed.pixel(0, 0), 0x8000FF00u);
  EXPECT_EQ(boxed.pixel(boxed.width() - 1, boxed.height() / 2), 0x8000FF00u);
  EXPECT_EQ(boxed.pixel(2, 2), 0x80FF0000u);
  // The box is a caller's choice only: copies of the style leave it out.
  TDVTextStyle copy;
  copy.Assign(style);
  EXPECT_FALSE(copy.FBkgnd);
  EXPECT_EQ(copy.FBkgndOpacity, 0);
}

TEST_F(PictureFramesTest, FramingAgainFollowsTheFilesAndThePicture) {
  // The same frame again, the frame file changed on disk, and pictures of other shapes: each
  // result is the one a first framing gives, and framing leaves no trace in the next one.
  const QString dir = Frame("again", BandFrame(60, 40, 6, 4, 6, 4), QImage());
  const QImage src = Filled(48, 32, 0xFF3366AA);
  QImage first = src;
  ApplyPictureFrame(first, dir, 0);
  QImage second = src;
  ApplyPictureFrame(second, dir, 0);
  EXPECT_EQ(second, first);
  QImage tall = Filled(32, 48, 0xFF3366AA);
  ApplyPictureFrame(tall, dir, 0);
  EXPECT_EQ(tall.size(), first.size().transposed());

  // A frame with wider bands and a different colour in the same file.
  QImage wide = BandFrame(60, 40, 12, 8, 12, 8);
  wide.fill(0xFF204060);
  for (int y = 8; y < 32; ++y)
    for (int x = 12; x < 48; ++x) wide.setPixel(x, y, 0);
  SavePictureFile(wide, dir + "frame.png");
  const QString fresh = Frame("fresh", wide, QImage());
  QImage changed = src, want = src;
  ApplyPictureFrame(want, fresh, 0);
  ApplyPictureFrame(changed, dir, 0);
  EXPECT_EQ(changed, want);
  EXPECT_NE(changed.size(), first.size());
}

} // namespace test_uzvPictureFrames
