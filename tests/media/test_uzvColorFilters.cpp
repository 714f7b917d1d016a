// Colour filters: tone tables, saturation, grey, sepia, mosaic, sharpening, HSL shifts, blur, blends.
#include "uzvBitmapGeometry.h"
#include "uzvColorFilters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_uzvColorFilters {

QImage Filled(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

QImage OnePixel(QRgb c) { return Filled(1, 1, c); }

TEST(ColorFilters, ToneTable) {
  TZvToneTable t;
  BuildToneTable(t, 0, 0, 0, 0, 127, 255, 0, 255);
  for (int i = 0; i < 256; ++i) EXPECT_LE(std::abs(t[size_t(i)] - i), 1) << i;
  EXPECT_EQ(t[127], 128);
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[255], 255);
  // A positive gamma step of the picture transform (passed negated) brightens the middle tones.
  TZvToneTable bright;
  BuildToneTable(bright, 0, 0, -50, 0, 127, 255, 0, 255);
  EXPECT_GT(bright[64], t[64]);
  EXPECT_GT(bright[190], t[190]);
  // Input levels: below the low level gives 0, above the high level 255, outside the output levels.
  TZvToneTable levels;
  BuildToneTable(levels, 0, 0, 0, 50, 127, 200, 20, 230);
  EXPECT_EQ(levels[10], 0);
  EXPECT_EQ(levels[220], 255);
  EXPECT_EQ(levels[60], 20);   // clamped to the output low level
  EXPECT_EQ(levels[195], 230);
  // Brightness and contrast
  TZvToneTable b;
  BuildToneTable(b, 20, 0, 0, 0, 127, 255, 0, 255);
  EXPECT_EQ(b[127], 178);  // (0.5 + 0.2) * 255 = 178.5 goes to the even neighbour
  TZvToneTable c;
  BuildToneTable(c, 0, 100, 0, 0, 127, 255, 0, 255);
  EXPECT_EQ(c[63], 0);
  EXPECT_EQ(c[200], 255);

  QImage img = OnePixel(qRgba(127, 0, 255, 77));
  ApplyToneTable(img, b);
  EXPECT_EQ(img.pixel(0, 0), qRgba(b[127], b[0], b[255], 77));
}

TEST(ColorFilters, Saturation) {
  struct Case { QRgb in; int amount; QRgb want; } cases[] = {
      {qRgba(200, 100, 50, 90), -100, qRgba(125, 125, 125, 90)},  // grey at its lightness
      {qRgb(200, 100, 50), 100, qRgb(255, 75, 0)},                // distances doubled, clamped
      {qRgb(90, 90, 90), 100, qRgb(90, 90, 90)},                  // grey stays
      {qRgb(200, 100, 50), 0, qRgb(200, 100, 50)},
      {qRgb(200, 100, 50), 101, qRgb(200, 100, 50)},              // out of range: nothing
      {qRgb(200, 100, 50), 20, qRgb(215, 95, 35)},                // the thumbnails' +20
  };
  for (const auto& c : cases) {
    QImage img = OnePixel(c.in);
    AdjustSaturation(img, c.amount);
    EXPECT_EQ(img.pixel(0, 0), c.want) << c.amount;
  }
}

TEST(ColorFilters, GreyAndSepia) {
  struct Case { QRgb in; int want; } cases[] = {
      {qRgb(255, 0, 0), 60}, {qRgb(0, 255, 0), 173}, {qRgb(0, 0, 255), 20}, {qRgb(255, 255, 255), 255},
  };
  for (const auto& c : cases) {
    QImage img = OnePixel(c.in | 0xFF000000);
    ConvertToGrayscale(img);
    EXPECT_EQ(img.pixel(0, 0), qRgb(c.want, c.want, c.want));
  }
  QImage grey = OnePixel(qRgba(128, 128, 128, 40));
  ApplySepia(grey, 50);
  const QRgb s = grey.pixel(0, 0);
  EXPECT_EQ(qAlpha(s), 40);
  EXPECT_GT(qRed(s), qGreen(s));
  EXPECT_GT(qGreen(s), qBlue(s));
  EXPECT_NEAR((qRed(s) + qBlue(s)) / 2.0, 128, 2);  // lightness 256 / 512
}

TEST(ColorFilters, PixelateBlocks) {
  QImage img(100, 70, QImage::Format_ARGB32);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 100; ++x) img.setPixel(x, y, qRgba(x, y, 0, 200 + (x % 2)));
  PixelateBitmap(img, 30, 30);
  EXPECT_EQ(qRed(img.pixel(0, 0)), 14);    // mean of 0..29 (integer division)
  EXPECT_EQ(qRed(img.pixel(29, 29)), 14);
  EXPECT_EQ(qRed(img.pixel(30, 0)), 44);
  EXPECT_EQ(qRed(img.pixel(95, 0)), 94);   // last column of blocks is 10 wide: 90..99
  EXPECT_EQ(qGreen(img.pixel(0, 65)), 64); // last row of blocks is 10 high: 60..69
  EXPECT_EQ(qAlpha(img.pixel(1, 0)), 201); // each pixel keeps its alpha
}

TEST(ColorFilters, SharpenKernels) {
  struct Case { int amount, corner, edge, centre; } cases[] = {
      {-5, 28, 28, 28}, {-4, 16, 32, 64}, {-3, 10, 31, 92}, {-2, 7, 28, 114}, {-1, 5, 26, 131},
      {1, -21, -21, 427}, {2, -26, -26, 461}, {3, -32, -32, 512}, {4, -43, -43, 597}, {5, -64, -64, 768},
  };
  for (const auto& c : cases) {
    const TZvSharpenKernel k = SharpenKernel(c.amount);
    EXPECT_EQ(k.corner, c.corner) << c.amount;
    EXPECT_EQ(k.edge, c.edge) << c.amount;
    EXPECT_EQ(k.centre, c.centre) << c.amount;
  }
  // A step edge gets steeper with sharpening, softer with softening; flat areas stay.
  QImage edge(10, 3, QImage::Format_ARGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 10; ++x) edge.setPixel(x, y, x < 5 ? qRgba(100, 100, 100, 99) : qRgba(150, 150, 150, 99));
  QImage sharp = edge;
  SharpenBitmap(sharp, 1);
  EXPECT_LT(qRed(sharp.pixel(4, 1)), 100);
  EXPECT_GT(qRed(sharp.pixel(5, 1)), 150);
  EXPECT_NEAR(qRed(sharp.pixel(1, 1)), 100, 1);  // the kernels add up to about 256
  EXPECT_EQ(qAlpha(sharp.pixel(4, 1)), 99);
  QImage soft = edge;
  SharpenBitmap(soft, -3);
  EXPECT_GT(qRed(soft.pixel(4, 1)), 100);
  EXPECT_LT(qRed(soft.pixel(5, 1)), 150);
}

TEST(ColorFilters, ShiftColorHSL) {
  const QRgb base = HSLtoRGB(100, 200, 120, 255);
  int h0, s0, l0;
  RGBtoHSL(base, h0, s0, l0);
  EXPECT_NEAR(h0, 100, 2);
  int h, s, l;
  RGBtoHSL(ShiftColorHSL(base, 200, 0, 0), h, s, l);
  EXPECT_NEAR(h, (h0 + 200) - 256, 2);  // 100 + 200 wraps to 44
  const QRgb grey = ShiftColorHSL(base | 0xFF000000, 0, -100, 0);
  EXPECT_EQ(qRed(grey), qGreen(grey));
  EXPECT_EQ(qGreen(grey), qBlue(grey));
  EXPECT_NEAR(qRed(grey), l0, 1);
  EXPECT_EQ(ShiftColorHSL(qRgba(10, 20, 30, 77), 0, 0, 100), qRgba(255, 255, 255, 77));  // keeps alpha
  EXPECT_EQ(ShiftColorHSL(qRgb(10, 20, 30), 0, 0, -100), qRgb(0, 0, 0));
  RGBtoHSL(ShiftColorHSL(base, 0, 50, 0), h, s, l);
  EXPECT_NEAR(s, s0 + MulDiv(255 - s0, 50, 100), 3);
}

TEST(ColorFilters, GaussianKernelTaps) {
  struct Case { double sigma; size_t taps; } cases[] = {{0.4, 3}, {50, 199}, {99, 199}, {1, 5}, {3, 17}};
  for (const auto& c : cases) {
    const std::vector<float> k = MakeGaussianKernel(c.sigma);
    EXPECT_EQ(k.size(), c.taps) << c.sigma;
    double sum = 0;
    for (float v : k) sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(k.front(), k.back());
  }
}

TEST(ColorFilters, GaussianBlur) {
  // A flat area keeps its colour; alpha is multiplied by the factor in both passes.
  QImage flat = Filled(20, 20, qRgba(40, 80, 120, 200));
  GaussianBlurBitmap(flat, 2.0, 0.3);
  const QRgb p = flat.pixel(10, 10);
  EXPECT_NEAR(qRed(p), 40, 1);
  EXPECT_NEAR(qBlue(p), 120, 1);
  EXPECT_NEAR(qAlpha(p), 200 * 0.09, 1.5);
  // A single dot spreads symmetrically.
  QImage dot = Filled(21, 21, qRgba(0, 0, 0, 255));
  dot.setPixel(10, 10, qRgb(255, 255, 255));
  GaussianBlurBitmap(dot, 1.5, 1.0);
  EXPECT_GT(qRed(dot.pixel(10, 10)), qRed(dot.pixel(11, 10)));
  EXPECT_NEAR(qRed(dot.pixel(9, 10)), qRed(dot.pixel(11, 10)), 1);
  EXPECT_NEAR(qRed(dot.pixel(10, 8)), qRed(dot.pixel(10, 12)), 1);
  EXPECT_GT(qRed(dot.pixel(12, 10)), 0);
}

TEST(ColorFilters, Blending) {
  struct Case { QRgb f, b, want; } cases[] = {
      {0xFF112233, 0xFFFFFFFF, 0xFF112233},
      {0x00112233, 0x80445566, 0x80445566},  // transparent: background unchanged, alpha too
      {qRgba(255, 0, 0, 128), qRgb(0, 0, 255), qRgba(128, 0, 127, 255)},
  };
  for (const auto& c : cases) EXPECT_EQ(BlendReg(c.f, c.b), c.want);

  QImage f = Filled(4, 4, qRgba(255, 0, 0, 128));
  QImage b = Filled(6, 5, qRgb(0, 0, 255));
  BlendOverBitmap(f, b);  // takes the background's size first
  EXPECT_EQ(f.size(), QSize(6, 5));
  QImage g = Filled(2, 2, qRgba(255, 0, 0, 128));
  BlendOverBitmap(g, Filled(2, 2, qRgb(0, 0, 255)));
  EXPECT_EQ(g.pixel(1, 1), qRgba(128, 0, 127, 255));

  QImage t = Filled(2, 1, 0x00000000);
  t.setPixel(1, 0, 0xFF102030);
  FlattenBitmapOnColor(t, QColor(200, 100, 50));
  EXPECT_EQ(t.pixel(0, 0), qRgb(200, 100, 50));
  EXPECT_EQ(t.pixel(1, 0), 0xFF102030u);

  QImage src = Filled(3, 2, qRgba(1, 2, 3, 200));
  QImage sil;
  MakeSilhouette(sil, src, qRgba(9, 8, 7, 128), false);
  EXPECT_EQ(sil.size(), QSize(3, 2));
  EXPECT_EQ(sil.pixel(0, 0), qRgba(9, 8, 7, 200));
  MakeSilhouette(sil, src, qRgba(9, 8, 7, 128), true);
  EXPECT_EQ(qAlpha(sil.pixel(2, 1)), MulDiv(200, 128, 255));
}

} // namespace test_uzvColorFilters
