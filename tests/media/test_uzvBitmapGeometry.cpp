// Bitmap geometry: resampler names, shrinking, turning, crops, trims, distortions, reflections.
#include "uzvBitmapGeometry.h"

#include <gtest/gtest.h>

namespace {

QImage Filled(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y); }

}  // namespace

TEST(BitmapGeometry, MulDivRoundsHalvesAwayFromZero) {
  struct Case { int a, b, c, want; } cases[] = {
      {20, 10, 7, 29}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {7, 3, 2, 11}, {1, 1, 0, -1}, {2000, 1600, 2000, 1600},
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(BitmapGeometry, ResamplerNames) {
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
  EXPECT_EQ(SetBitmapResampler("TBogusKernel").ClassName(), "TLinearResampler");
}

TEST(BitmapGeometry, ResizeBitmap32Sizes) {
  struct Case { int w, h, maxW, maxH, wantW, wantH; } cases[] = {
      {2000, 1000, 1600, 1600, 1600, 800},
      {800, 600, 1600, 1600, 800, 600},
      {100, 50, -1, 200, 400, 200},
      {100, 50, 0, 0, 100, 50},
      {100, 50, -1, -1, 100, 50},
      {4000, 3000, 1600, 1600, 1600, 1200},
      {1200, 800, 160, 160, 160, 107},
      {300, 1000, 480, 480, 144, 480},
  };
  for (const char* name : {"TLinearResampler", "TDraftResampler", "TNearestResampler", "TLanczosKernel",
                           "TMitchellKernel", "TSplineKernel", "TCosineKernel"}) {
    for (const auto& c : cases) {
      QImage img = Filled(c.w, c.h, 0xFF336699);
      const qint64 before = ResizeBitmap32(img, c.maxW, c.maxH, name);
      EXPECT_EQ(PictureSizeWidth(before), c.w);
      EXPECT_EQ(PictureSizeHeight(before), c.h);
      EXPECT_EQ(img.width(), c.wantW) << name << " " << c.w << "x" << c.h;
      EXPECT_EQ(img.height(), c.wantH) << name << " " << c.w << "x" << c.h;
      // A flat colour stays that colour whatever the kernel.
      EXPECT_EQ(Px(img, img.width() / 2, img.height() / 2), 0xFF336699u) << name;
      EXPECT_EQ(Px(img, 0, 0), 0xFF336699u) << name;
      EXPECT_EQ(Px(img, img.width() - 1, img.height() - 1), 0xFF336699u) << name;
    }
  }
}
