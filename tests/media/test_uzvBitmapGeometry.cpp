// Bitmap geometry: resampler names, shrinking, turning, crops, trims, distortions, reflections.
#include "uzvBitmapGeometry.h"

#include <gtest/gtest.h>

namespace test_uzvBitmapGeometry {

// The value is stored as the raw pixel, alpha included, so 0x00000000 gives a fully transparent
// picture and not an opaque black one.
QImage Filled(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y); }

TEST(BitmapGeometry, MulDivRoundsHalvesAwayFromZero) {
  // The columns are a * b / c and the result: 20 * 10 / 7 = 28.57 gives 29, and -5 / 2 = -2.5
  // gives -3, away from zero. A zero divisor yields -1 instead of a division error.
  struct Case { int a, b, c, want; } cases[] = {
      {20, 10, 7, 29}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {7, 3, 2, 11}, {1, 1, 0, -1}, {2000, 1600, 2000, 1600},
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(BitmapGeometry, ResamplerNames) {
  // An unknown name falls back by its spelling: one that contains "Kernel", such as
  // THermiteKernel, becomes Linear, while one without it becomes Nearest.
  struct Case { const char* name; TZvResampler::Kind kind; TZvResampler::KernelKind kernel; } cases[] = {
      {"TNearestResampler", TZvResampler::Nearest, TZvResampler::NoKernel},
      {"TLinearResampler", TZvResampler::Linear, TZvResampler::NoKernel},
      {"TDraftResampler", TZvResampler::Draft, TZvResampler::NoKernel},
      {"TCosineKernel", TZvResampler::Kernel, TZvResampler::Cosine},
      {"TSplineKernel", TZvResampler::Kernel, TZvResampler::Spline},
      {"TLanczosKernel", TZvResampler::Kernel, TZvResampler::Lanczos},
      {"TMitchellKernel", TZvResampler::Kernel, TZvResampler::Mitchell},
      {"THermiteKernel", TZvResampler::Linear, TZvResampler::NoKernel},
      {"tlinearkernel", TZvResampler::Nearest, TZvResampler::NoKernel},  // "Kernel" is case-sensitive
  };
  for (const auto& c : cases) {
    const TZvResampler r = SetBitmapResampler(QString::fromLatin1(c.name));
    EXPECT_EQ(r.kind, c.kind) << c.name;
    EXPECT_EQ(r.kernel, c.kernel) << c.name;
  }
  // The fallback reports the class it really uses, not the name that was asked for.
  EXPECT_EQ(SetBitmapResampler("TBogusKernel").ClassName(), "TLinearResampler");
}

TEST(BitmapGeometry, ResizeBitmap32Sizes) {
  // The picture fits into maxW x maxH with its proportions kept: 1200 x 800 into 160 gives 160 x
  // 106.67, rounded to 107. Within two bounds a smaller picture is not enlarged, but with -1 for
  // one side the other bound also enlarges: 100 x 50 at height 200 becomes 400 x 200. Two zeros or
  // two -1 leave it alone.
  struct Case { int w, h, maxW, maxH, wantW, wantH; } cases[] = {
      {2000, 1000, 1600, 1600, 1600, 800},
      {800, 600, 1600, 1600, 800, 600},
      {100, 50, -1, 200, 400, 200},
      {100, 50, 0, 0, 100, 50},
      {100, 50, -1, -1, 100, 50},
      {2400, 1800, 1600, 1600, 1600, 1200},
      {1200, 800, 160, 160, 160, 107},
      {300, 1000, 480, 480, 144, 480},
  };
  for (const char* name : {"TLinearResampler", "TDraftResampler", "TNearestResampler", "TLanczosKernel",
                           "TMitchellKernel", "TSplineKernel", "TCosineKernel"}) {
    for (const auto& c : cases) {
      // Resizing works in place, so each resampler and size needs a fresh picture.
      QImage img = Filled(c.w, c.h, 0xFF336699);
      // The return value packs the size before resizing into one number; the two helpers below
      // take it apart.
      const qint64 before = ResizeBitmap32(img, c.maxW, c.maxH, name);
      EXPECT_EQ(PictureSizeWidth(before), c.w);
      EXPECT_EQ(PictureSizeHeight(before), c.h);
      EXPECT_EQ(img.width(), c.wantW) << name << " " << c.w << "x" << c.h;
      EXPECT_EQ(img.height(), c.wantH) << name << " " << c.w << "x" << c.h;
      // A flat colour stays that colour whatever the kernel.
      EXPECT_EQ(Px(img, img.width() / 2, img.height() / 2), 0xFF336699u) << name;
      // At the corners a kernel reaches past the picture. If its remaining weights were not scaled
      // to a sum of one, the flat colour would drift here first.
      EXPECT_EQ(Px(img, 0, 0), 0xFF336699u) << name;
      EXPECT_EQ(Px(img, img.width() - 1, img.height() - 1), 0xFF336699u) << name;
    }
  }
}

// A picture whose every pixel tells where it came from.
QImage Numbered(int w, int h) {
  // Red and green hold the low parts of x and y, blue their multiples of 256. Pixel (299, 0) gets
  // red 43 and blue 16, since 299 = 256 + 43. The values stay distinct up to 4096 x 4096.
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgba(x % 256, y % 256, (x / 256) * 16 + y / 256, 255));
  return img;
}

TEST(BitmapGeometry, ShrinkingAveragesInsteadOfSkipping) {
  // One-pixel stripes shrunk to a quarter: every resampler but the nearest one blends them.
  QImage img(400, 40, QImage::Format_ARGB32);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 400; ++x) img.setPixel(x, y, (x % 2) ? 0xFFFFFFFF : 0xFF000000);
  // The nearest resampler is left out because it picks single pixels, which would stay pure black
  // or white.
  for (const char* name : {"TLinearResampler", "TDraftResampler", "TLanczosKernel", "TMitchellKernel",
                           "TSplineKernel", "TCosineKernel"}) {
    QImage copy = img;
    ResizeBitmap32(copy, 100, 100, name);
    ASSERT_EQ(copy.width(), 100);
    // Equal parts of black and white average 127.5. Two columns at each side are skipped, where a
    // wide kernel runs off the picture.
    for (int x = 2; x < 98; ++x) EXPECT_NEAR(qRed(copy.pixel(x, 5)), 128, 12) << name << " x=" << x;
  }
}

TEST(BitmapGeometry, EnlargingKeepsGradientsMonotonic) {
  QImage img(10, 1, QImage::Format_ARGB32);
  for (int x = 0; x < 10; ++x) img.setPixel(x, 0, qRgb(x * 25, 0, 0));
  QImage big = img;
  // With false the height stays 1 while the width grows tenfold; kept proportions would not allow
  // that.
  ResizeBitmapTo(big, 100, 1, "TLinearResampler", false);
  ASSERT_EQ(big.width(), 100);
  for (int x = 1; x < 100; ++x) EXPECT_GE(qRed(big.pixel(x, 0)), qRed(big.pixel(x - 1, 0)));
  EXPECT_EQ(qRed(big.pixel(0, 0)), 0);
  // Red rises by 25 a pixel, so the last one holds 9 * 25 = 225. The outermost columns must keep
  // the end values, with nothing mixed in from beyond the border.
  EXPECT_EQ(qRed(big.pixel(99, 0)), 225);
}

TEST(BitmapGeometry, TransparentPixelsDoNotDarkenEdges) {
  // Red content beside fully transparent black: the shrunk edge stays red, only less opaque.
  QImage img(200, 20, QImage::Format_ARGB32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 200; ++x) img.setPixel(x, y, x < 100 ? 0xFFFF0000 : 0x00000000);
  // The result is 50 x 5, and the colour border at column 100 falls exactly between columns 24 and
  // 25. Part-transparent pixels therefore arise only if the filter reaches past its own four
  // source columns.
  ResizeBitmap32(img, 50, 50, "TLinearResampler");
  bool sawEdge = false;
  for (int x = 0; x < 50; ++x) {
    const QRgb p = img.pixel(x, 2);
    if (qAlpha(p) > 0 && qAlpha(p) < 255) {
      sawEdge = true;
      // Colours have to be weighted by alpha. A plain average of half red and half transparent
      // black would give a red of about 128 instead of 255.
      EXPECT_GE(qRed(p), 250) << x;
    }
  }
  // Without this the loop would pass unnoticed when no part-transparent pixel turns up at all.
  EXPECT_TRUE(sawEdge);
}

TEST(BitmapGeometry, ResizeBitmapToKeepsProportionsWhenAsked) {
  QImage a = Filled(300, 200, 0xFF000000);
  // 300 x 200 in a box of 150 is halved to 150 x 100; without proportions, below, it is squeezed
  // to the full 150 x 150.
  ResizeBitmapTo(a, 150, 150, "TLinearResampler", true);
  EXPECT_EQ(a.size(), QSize(150, 100));
  QImage b = Filled(300, 200, 0xFF000000);
  ResizeBitmapTo(b, 150, 150, "TNearestResampler", false);
  EXPECT_EQ(b.size(), QSize(150, 150));
}

TEST(BitmapGeometry, QuarterAndHalfTurnsMovePixels) {
  // The width of 300 passes 256 and the two sides differ, so a mirrored or swapped turn shows in
  // the pixel values or the size.
  const QImage src = Numbered(300, 200);
  QImage r90 = src;
  RotateBitmap(r90, 90);
  ASSERT_EQ(r90.size(), QSize(200, 300));
  EXPECT_EQ(r90.pixel(0, 0), src.pixel(299, 0));      // old top-right now top-left
  EXPECT_EQ(r90.pixel(0, 299), src.pixel(0, 0));      // old top-left now bottom-left
  QImage r270 = src;
  RotateBitmap(r270, 270);
  ASSERT_EQ(r270.size(), QSize(200, 300));
  EXPECT_EQ(r270.pixel(199, 0), src.pixel(0, 0));     // old top-left now top-right
  QImage r180 = src;
  RotateBitmap(r180, 180);
  EXPECT_EQ(r180.pixel(0, 0), src.pixel(299, 199));
  QImage r0 = src;
  RotateBitmap(r0, 0);
  EXPECT_EQ(r0, src);
}

TEST(BitmapGeometry, OtherAnglesGrowWithTransparentCorners) {
  QImage img = Filled(300, 200, 0xFF2080C0);
  RotateBitmap(img, 45);
  // 352 agrees with the span between the outer pixel centres, (299 + 199) * 0.7071 = 352.1; the
  // full sides would give 353.6.
  EXPECT_EQ(img.size(), QSize(352, 352));
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(img.pixel(351, 351)), 0);
  EXPECT_EQ(img.pixel(176, 176), 0xFF2080C0u);
  // A small positive angle turns counter-clockwise: the old right edge's middle rises.
  QImage bar(101, 101, QImage::Format_ARGB32);
  bar.fill(0xFFFFFFFF);
  for (int x = 0; x < 101; ++x)
    for (int y = 48; y <= 52; ++y) bar.setPixel(x, y, 0xFF000000);
  RotateBitmap(bar, 20);
  // The turn has enlarged the canvas, so the centre is taken from the new size, not from the old
  // 101 x 101.
  const int cx = bar.width() / 2, cy = bar.height() / 2;
  // At 20 degrees the bar rises by 30 * tan(20) = 10.9 rows over 30 columns. Rows count downwards,
  // so up is cy - 11; a clockwise turn would swap this result with the next.
  EXPECT_LT(qRed(bar.pixel(cx + 30, cy - 11)), 100);   // up and to the right: the bar
  EXPECT_GT(qRed(bar.pixel(cx + 30, cy + 11)), 200);   // down and to the right: white
}

TEST(BitmapGeometry, MarginsCropsAndCanvas) {
  QImage img = Numbered(10, 8);
  QImage e = img;
  // The margins are left, top, right and bottom, all different so that a mix-up shows: 10 + 1 + 3
  // = 14 wide and 8 + 2 + 4 = 14 high.
  ExpandBitmap(e, 1, 2, 3, 4, 0xFF00FF00);
  ASSERT_EQ(e.size(), QSize(14, 14));
  EXPECT_EQ(e.pixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(e.pixel(1, 2), img.pixel(0, 0));
  EXPECT_EQ(e.pixel(13, 13), 0xFF00FF00u);

  // The second rectangle spans -5 to 2, of which 0 to 2 lie in the picture, hence 3 x 3. The third
  // starts at (5, 5) and keeps the 10 - 5 = 5 columns and 8 - 5 = 3 rows that are left.
  struct Case { QRect rect; QSize want; QPoint firstFrom; } cases[] = {
      {QRect(2, 3, 4, 2), QSize(4, 2), QPoint(2, 3)},
      {QRect(-5, -5, 8, 8), QSize(3, 3), QPoint(0, 0)},     // clipped to the picture
      {QRect(5, 5, 100, 100), QSize(5, 3), QPoint(5, 5)},
  };
  for (const auto& c : cases) {
    QImage crop = img;
    CropBitmapToRect(crop, c.rect);
    EXPECT_EQ(crop.size(), c.want);
    EXPECT_EQ(crop.pixel(0, 0), img.pixel(c.firstFrom));
  }
  QImage canvas = Numbered(10, 8);
  // The canvas grows but never cuts: the asked height of 4 is below 8 and is ignored. The 10 new
  // columns are split evenly, so the picture starts at column 5.
  ExtendCanvas(canvas, 20, 4, 0x00000000, ecHCenter | ecVCenter);
  ASSERT_EQ(canvas.size(), QSize(20, 8));
  EXPECT_EQ(canvas.pixel(5, 0), img.pixel(0, 0));
  QImage left = Numbered(10, 8);
  ExtendCanvas(left, 12, 12, 0xFFFFFFFF, ecLeft | ecTop);
  EXPECT_EQ(left.pixel(0, 0), img.pixel(0, 0));
  EXPECT_EQ(left.pixel(11, 11), 0xFFFFFFFFu);
  QImage same = Numbered(10, 8);
  ExtendCanvas(same, 5, 5, 0, 0);
  EXPECT_EQ(same, img);
}

TEST(BitmapGeometry, TrimTransparentBorders) {
  QImage img = Filled(10, 10, 0x00000000);
  for (int y = 3; y <= 5; ++y)
    for (int x = 2; x <= 6; ++x) img.setPixel(x, y, 0xFFFF0000);
  TrimTransparentBorders(img);
  EXPECT_EQ(img.size(), QSize(5, 4));  // columns 2..6, rows 2..5
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  EXPECT_EQ(img.pixel(0, 1), 0xFFFF0000u);

  QImage empty = Filled(7, 5, 0x00000000);
  // A picture without a visible pixel has no borders to find and keeps its size instead of
  // shrinking to nothing.
  TrimTransparentBorders(empty);
  EXPECT_EQ(empty.size(), QSize(7, 5));
  QImage none;
  TrimTransparentBorders(none);
  EXPECT_TRUE(none.isNull());
}

TEST(BitmapGeometry, PerspectiveDefaultsAndShape) {
  // The corners run from top left clockwise, in pixel coordinates, so the right edge is 499 and
  // the bottom one 399.
  const QPolygonF k1 = PerspectiveCorners(1, 500, 400);
  // a = 400 div 5 = 80, b = MulDiv(80, 500, 400) = 100
  EXPECT_EQ(k1[1], QPointF(499 - 100, 80));
  EXPECT_EQ(k1[2], QPointF(499 - 100, 399 - 80));
  const QPolygonF k3 = PerspectiveCorners(3, 500, 400);
  EXPECT_EQ(k3[0], QPointF(100, 80));  // a = 100, b = MulDiv(100, 400, 500) = 80
  // Given offsets replace the computed ones: 10 across and 20 down move the bottom left corner to
  // (10, 379).
  const QPolygonF own = PerspectiveCorners(4, 500, 400, 10, 20);
  EXPECT_EQ(own[3], QPointF(10, 399 - 20));

  QImage img = Filled(500, 400, 0xFF808080);
  PerspectiveDistort(img, 1);
  // The right side moved in to column 499 - 100 = 399, so columns 0 to 399 remain, 400 in all.
  EXPECT_EQ(img.width(), 400);   // the emptied right margin is trimmed away
  EXPECT_EQ(qAlpha(img.pixel(0, 200)), 255);
  // The narrowed side begins at row 80, so row 20 close to it lies outside the shape.
  EXPECT_EQ(qAlpha(img.pixel(img.width() - 2, 20)), 0);  // the narrowed side leaves corners empty
}

TEST(BitmapGeometry, TwirlKeepsTheCentreAndSquaresTheCanvas) {
  QImage img = Numbered(60, 40);
  const QRgb centre = img.pixel(30, 20);
  QImage still = img;
  TwirlBitmap(still, 0, false);
  // side ceil(2 * sqrt(30^2 + 20^2)) = 73, picture centred, transparent margins trimmed
  EXPECT_EQ(still.width(), 60);
  EXPECT_EQ(still.height(), 41);  // one transparent row above the content stays
  QImage turned = img;
  TwirlBitmap(turned, 5, true);
  // The corners lie 36 pixels from the centre but the sides only 30, so twisting can carry content
  // past the old width.
  EXPECT_GT(turned.width(), 60);  // corners move out of the original box
  // The mask keeps alpha alone: the centre must still be opaque, while its colour is not compared.
  EXPECT_EQ(turned.pixel(turned.width() / 2, turned.height() / 2) & 0xFF000000u, centre & 0xFF000000u);
}

TEST(BitmapGeometry, MirrorReflection) {
  QImage img = Filled(30, 100, 0xFF0000FF);
  // Below the 100 rows come a gap of 4 (rows 100 to 103), a reflection of 20 (104 to 123) and 10
  // empty rows (124 to 133).
  AddMirrorReflection(img, 4, 0, 7);
  ASSERT_EQ(img.height(), 134);  // 100 + 4 + 20 + 10
  EXPECT_EQ(qAlpha(img.pixel(0, 101)), 0);                 // gap
  // The alpha falls by one step a row, from 255 * 20 / 29 = 176 down to 255 * 1 / 29 = 9.
  EXPECT_EQ(qAlpha(img.pixel(0, 104)), MulDiv(255, 20, 29));  // first reflected row
  EXPECT_EQ(qAlpha(img.pixel(0, 123)), MulDiv(255, 1, 29));   // last one
  EXPECT_EQ(qAlpha(img.pixel(0, 124)), 0);
  // The fading is done in alpha alone; the blue of the reflected row stays at full strength.
  EXPECT_EQ(img.pixel(0, 104) & 0x00FFFFFF, 0x0000FFu);
  QImage faded = Filled(10, 50, 0xFF000000);
  AddMirrorReflection(faded, 0, 10, 99);  // fade clamped to 10: starts fully opaque
  // With no gap, row 50 directly under the 50 rows of the picture is the first reflected one.
  EXPECT_EQ(qAlpha(faded.pixel(0, 50)), 255);
}

} // namespace test_uzvBitmapGeometry
