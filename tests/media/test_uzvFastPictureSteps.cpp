// The fast turn, perspective, twirl, trim, margins, sharpening, sepia, saturation and
// resampling compared with straightforward versions of the same computations, pixel by pixel,
// on small pictures of random colours and transparency.
#include "uzvBitmapGeometry.h"
#include "uzvColorFilters.h"

#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string_view>
#include <vector>

namespace test_uzvFastPictureSteps {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The seed makes a picture repeatable within one build. The order in which the three colour draws
// are evaluated is left to the compiler, so tests must compare two results from the same source
// picture and not rely on fixed colours.
QImage RandomPicture(int w, int h, unsigned seed, bool opaque) {
  std::mt19937 rng{seed};
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // About a quarter of the pixels become fully transparent and the rest take any alpha from 0
      // to 255. An opaque picture draws no alpha at all, so its colours differ from those of a
      // transparent one with the same seed.
      const int a = opaque ? 255 : int(rng() % 4 == 0 ? 0 : rng() % 256);
      img.setPixel(x, y, qRgba(int(rng() % 256), int(rng() % 256), int(rng() % 256), a));
    }
  return img;
}

// ---- straightforward versions --------------------------------------------------------------

double RefKernel(const char* name, double x) {
  // The kernels are symmetric, so only the distance counts.
  x = std::fabs(x);
  const auto sinc = [](double v) {
    // The limit at 0 is 1; without this case the division would be 0 / 0.
    return v == 0 ? 1.0 : std::sin(kPi * v) / (kPi * v);
  };
  // Weights turn negative between 1 and 2: at 1.5 it is about -0.212 * 0.637 = -0.135. Results can
  // therefore leave 0 to 255 and have to be clamped by the callers.
  if (std::string_view(name) == "TLanczosKernel") return x < 3 ? sinc(x) * sinc(x / 3) : 0;
  if (std::string_view(name) == "TMitchellKernel") {
    // With these two constants the weight is 8/9 at distance 0 and 1/18 at distance 1, where both
    // pieces meet. Samples exactly on the grid thus still take in a little of their neighbours.
    constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
    if (x < 1) return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
    if (x < 2)
      return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x + (8 * B + 24 * C)) / 6;
    return 0;
  }
  // Any name other than the two above ends up here, TLinearResampler included.
  return x < 1 ? 1 - x : 0; // linear
}

// Must agree with the distances at which RefKernel becomes 0; a smaller value would cut off taps
// that still have weight.
double RefSupport(const char* name) {
  if (std::string_view(name) == "TLanczosKernel") return 3;
  if (std::string_view(name) == "TMitchellKernel") return 2;
  return 1;
}

// One axis of a separable resampling: out[i] = sum of the kernel's normalised weights times
// in at the covered positions, positions beyond the edges taking the edge's value.
std::vector<double> RefResample(const std::vector<double>& in, int outLen, const char* name) {
  const int len = int(in.size());
  // Shrinking widens the kernel so that every input value is still covered; enlarging leaves it at
  // its own width. From 97 to 40 the scale is 2.425 and Lanczos reaches 3 * 2.425 = 7.275
  // positions to each side.
  const double scale = double(len) / outLen, stretch = std::max(1.0, scale);
  const double support = RefSupport(name) * stretch;
  std::vector<double> out(size_t(outLen), 0.0);
  for (int x = 0; x < outLen; ++x) {
    // Maps pixel centres, not left edges. For 97 to 40, output 0 lies at 0.5 * 2.425 - 0.5 =
    // 0.7125.
    const double centre = (x + 0.5) * scale - 0.5;
    double sum = 0, weights = 0;
    // Takes only positions strictly inside the support, since the weight is 0 at its ends. Around
    // 0.7125 with a reach of 7.275 this runs from -6 to 7, fourteen taps.
    for (int s = int(std::floor(centre - support)) + 1; s <= int(std::ceil(centre + support)) - 1; ++s) {
      const double w = RefKernel(name, (s - centre) / stretch);
      // Positions -6 to -1 all read entry 0, so the edge value is repeated instead of fading to
      // black.
      sum += w * in[size_t(std::clamp(s, 0, len - 1))];
      weights += w;
    }
    // The sampled weights do not add up to 1 in general, least of all when stretched. Dividing by
    // their sum keeps flat areas at their value.
    out[size_t(x)] = sum / weights;
  }
  return out;
}

// The picture resampled along its rows, then its columns, each channel alone; what the rows
// give is kept within 0 to 255, as between the fast passes.
QImage RefStretch(const QImage& src, int w, int h, const char* name) {
  QImage out(w, h, QImage::Format_ARGB32);
  for (int shift = 0; shift < 32; shift += 8) {
    std::vector<std::vector<double>> rows;
    for (int y = 0; y < src.height(); ++y) {
      std::vector<double> row;
      for (int x = 0; x < src.width(); ++x) row.push_back((src.pixel(x, y) >> shift) & 0xFF);
      rows.push_back(RefResample(row, w, name));
      for (double& v : rows.back()) v = std::clamp(v, 0.0, 255.0); // the passes keep bytes between them
    }
    for (int x = 0; x < w; ++x) {
      std::vector<double> column;
      for (int y = 0; y < src.height(); ++y) column.push_back(rows[size_t(y)][size_t(x)]);
      const std::vector<double> done = RefResample(column, h, name);
      for (int y = 0; y < h; ++y) {
        // Rounds to the nearest whole value first, then clamps what the negative weights pushed
        // beyond the byte range.
        const QRgb v = QRgb(std::clamp(int(std::lround(done[size_t(y)])), 0, 255)) << shift;
        // The new image starts with undefined content, so the first channel overwrites the pixel
        // and the other three are merged into it. The loop therefore has to begin with shift 0.
        out.setPixel(x, y, shift == 0 ? v : out.pixel(x, y) | v);
      }
    }
  }
  return out;
}

// Bilinear sample with weights in 1/256 steps. It expects a premultiplied picture, because mixing
// plain colours would let the hidden colour of transparent pixels bleed into the result.
QRgb RefSample(const QImage& pm, double x, double y) {
  const int w = pm.width(), h = pm.height();
  // floor and not a cast, so that negative positions work: -0.25 gives x0 = -1 and fx = 192, three
  // quarters of the way to column 0.
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const int fx = int((x - x0) * 256.0), fy = int((y - y0) * 256.0);
  auto px = [&](int xx, int yy) -> QRgb {
    // Neighbours outside count as transparent, so samples at the rim fade out instead of repeating
    // the edge.
    if (xx < 0 || yy < 0 || xx >= w || yy >= h) return 0;
    return pm.pixel(xx, yy);
  };
  const QRgb p[4] = {px(x0, y0), px(x0 + 1, y0), px(x0, y0 + 1), px(x0 + 1, y0 + 1)};
  QRgb out = 0;
  for (int sh = 0; sh < 32; sh += 8) {
    const int a = (p[0] >> sh) & 0xFF, b = (p[1] >> sh) & 0xFF, c = (p[2] >> sh) & 0xFF,
              d = (p[3] >> sh) & 0xFF;
    const int top = a * (256 - fx) + b * fx, bottom = c * (256 - fx) + d * fx;
    // The four weights add up to 65536 and 32768 is half of that, which rounds to nearest. Halfway
    // between 10 and 21 with fy = 0 gives (3968 * 256 + 32768) >> 16 = 16.
    out |= QRgb(std::clamp((top * (256 - fy) + bottom * fy + 32768) >> 16, 0, 255)) << sh;
  }
  return out;
}

void RefTrim(QImage& img) {
  const int w = img.width(), h = img.height();
  // left starts beyond the last column and the others before the first, so the first covered pixel
  // sets all four.
  int left = w, right = -1, first = -1, last = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (qAlpha(img.pixel(x, y)) >= 1) {
        left = std::min(left, x);
        right = std::max(right, x);
        if (first < 0) first = y;
        last = y;
      }
  // A fully transparent picture has no bounds and stays as it is, size included.
  if (first < 0) return;
  // One row above the first covered one is kept where there is one, while the other sides are cut
  // tight. Covered rows 5 to 9 give top = 4 and a height of 6.
  const int top = std::max(0, first - 1);
  img = img.copy(left, top, right + 1 - left, last + 1 - top);
}

QImage RefRotate(const QImage& input, float angle) {
  QImage source = input.copy();
  const int w1 = source.width() - 1, h1 = source.height() - 1;
  // Angle, sine and cosine are float and are widened to double only for the mapping below. The
  // comparison allows no difference, so changing these types can change pixels or even the size.
  const float theta = angle * float(kPi) / 180.0f;
  const float c = std::cos(theta), s = std::sin(theta);
  // The size is computed from width - 1 and height - 1. A 25 x 25 picture at 135 degrees gives 24
  // * 0.7071 * 2 = 33.94, so 34.
  const int nw = int(std::lround(std::fabs(w1 * c) + std::fabs(h1 * s)));
  const int nh = int(std::lround(std::fabs(w1 * s) + std::fabs(h1 * c)));
  // The outermost pixels lose their alpha before the picture is premultiplied, so the turned edge
  // runs out softly. In the 1 x 9 case every pixel is on the border and the whole result is
  // transparent.
  for (int y = 0; y <= h1; ++y)
    for (int x = 0; x <= w1; ++x)
      if (x == 0 || y == 0 || x == w1 || y == h1) source.setPixel(x, y, source.pixel(x, y) & 0x00FFFFFF);
  const QImage pm = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Rounding can give 0 for very small pictures, so one pixel is the least.
  QImage out(std::max(1, nw), std::max(1, nh), QImage::Format_ARGB32);
  out.fill(0);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // Works backwards from each output pixel to its source position. The output centre uses
      // whole-number halves (nw / 2), the source centre an exact half (w1 / 2.0), which matters
      // for odd and even sizes.
      const double dx = x - nw / 2, dy = y - nh / 2;
      const double sx = dx * double(c) - dy * double(s) + w1 / 2.0;
      const double sy = dx * double(s) + dy * double(c) + h1 / 2.0;
      // Points more than a pixel outside keep the transparent fill.
      if (sx < -1.0 || sy < -1.0 || sx > w1 + 1.0 || sy > h1 + 1.0) continue;
      out.setPixel(x, y, qUnpremultiply(RefSample(pm, sx, sy)));
    }
  return out;
}

QImage RefPerspective(const QImage& input, int kind) {
  const int w = input.width(), h = input.height();
  const double W1 = w - 1, H1 = h - 1;
  QPolygonF src;
  src << QPointF(0, 0) << QPointF(W1, 0) << QPointF(W1, H1) << QPointF(0, H1);
  QTransform t;
  // The quads are given as distorted corners first and picture corners second, so the transform
  // leads from an output pixel back to its source. The other order would map the wrong way.
  EXPECT_TRUE(QTransform::quadToQuad(PerspectiveCorners(kind, w, h), src, t));
  const QImage pm = input.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(w, h, QImage::Format_ARGB32);
  out.fill(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QPointF p = t.map(QPointF(x, y));
      // Accepts points up to half a pixel outside and clamps them onto the edge below, so x = -0.3
      // samples column 0 in full and does not fade as in the turn.
      if (p.x() < -0.5 || p.y() < -0.5 || p.x() > W1 + 0.5 || p.y() > H1 + 0.5) continue;
      out.setPixel(x, y, qUnpremultiply(RefSample(pm, std::clamp(p.x(), 0.0, W1), std::clamp(p.y(), 0.0, H1))));
    }
  RefTrim(out);
  return out;
}

QImage RefTwirl(const QImage& input, int strength) {
  QImage canvas = input;
  // Half the diagonal from whole-number halves: 80 x 60 gives sqrt(1600 + 900) = 50 and so a side
  // of 100, wide enough for the corners wherever they are turned.
  const float r = std::sqrt(float((input.width() / 2) * (input.width() / 2) +
                                  (input.height() / 2) * (input.height() / 2)));
  const int side = int(std::ceil(2.0f * r));
  ExtendCanvas(canvas, side, side, 0, ecHCenter | ecVCenter);
  const QImage pm = canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
  // Radians of turn per pixel of distance from the centre. Strength 3 on a canvas 100 high gives
  // -0.006, so a point 50 pixels out is turned by -0.3.
  const double k = -double(strength) / 5.0 / canvas.height();
  // No fill is needed here, as the loop sets every pixel without skipping any.
  QImage out(canvas.size(), QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const double dx = x - cx, dy = y - cy;
      const double dist = std::sqrt(dx * dx + dy * dy);
      const double phi = std::atan2(dy, dx) + dist * k;
      const double sx = cx + dist * std::cos(phi), sy = cy + dist * std::sin(phi);
      // Positions are cut down to 1/256 steps before sampling: 10.3 becomes 2636 / 256 =
      // 10.296875, from which RefSample gets fx = 76 exactly.
      out.setPixel(x, y, qUnpremultiply(RefSample(pm, std::floor(sx * 256.0) / 256.0,
                                                  std::floor(sy * 256.0) / 256.0)));
    }
  RefTrim(out);
  return out;
}

void RefSharpen(QImage& img, int amount) {
  const TZvSharpenKernel k = SharpenKernel(amount);
  const int weights[3][3] = {{k.corner, k.edge, k.corner}, {k.edge, k.centre, k.edge}, {k.corner, k.edge, k.corner}};
  // Neighbours have to be read from the unchanged picture; reading img would mix in rows and
  // pixels already sharpened.
  const QImage copy = img.copy();
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          // At the border the nearest edge pixel stands in for the missing neighbours, so the
          // weights still apply in full.
          const QRgb p = copy.pixel(std::clamp(x + i - 1, 0, w - 1), std::clamp(y + j - 1, 0, h - 1));
          r += qRed(p) * weights[j][i];
          g += qGreen(p) * weights[j][i];
          b += qBlue(p) * weights[j][i];
        }
      // The weights are in 256ths, with 128 added to round. For amount 5 they sum to 8 * -64 + 768
      // = 256, so a flat 100 gives (25600 + 128) >> 8 = 100.
      auto ch = [](int v) { return std::clamp((v + 128) >> 8, 0, 255); };
      img.setPixel(x, y, qRgba(ch(r), ch(g), ch(b), qAlpha(copy.pixel(x, y))));
    }
}

// Pixels of two pictures of one size that differ in some channel by more than tolerance.
int Differing(const QImage& a, const QImage& b, int tolerance) {
  // Counts pixels, not channels: the inner loop stops at the first channel beyond the tolerance.
  // Both pictures must have the same size, which the tests assert before calling.
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int sh = 0; sh < 32; sh += 8)
        if (std::abs(int((p >> sh) & 0xFF) - int((q >> sh) & 0xFF)) > tolerance) {
          ++n;
          break;
        }
    }
  return n;
}

}  // namespace

TEST(FastPictureSteps, TurnMatchesThePlainComputation) {
  struct Case { int w, h; float angle; bool opaque; } cases[] = {
      {61, 43, 8, true}, {61, 43, -8, false}, {40, 70, 33.5f, false}, {1, 9, 12, false}, {25, 25, 135, true},
  };
  for (const auto& c : cases) {
    const QImage src = RandomPicture(c.w, c.h, unsigned(c.w * 7 + c.h), c.opaque);
    QImage fast = src;
    RotateBitmap(fast, c.angle);
    const QImage want = RefRotate(src, c.angle);
    // Has to stop the test on a mismatch, because Differing reads both pictures at the same
    // positions.
    ASSERT_EQ(fast.size(), want.size()) << c.angle;
    EXPECT_EQ(Differing(fast, want, 0), 0) << c.w << "x" << c.h << " at " << c.angle;
  }
}

TEST(FastPictureSteps, PerspectiveMatchesQTransform) {
  for (int kind = 1; kind <= 4; ++kind)
    for (bool opaque : {true, false}) {
      const QImage src = RandomPicture(53, 37, unsigned(kind), opaque);
      QImage fast = src;
      PerspectiveDistort(fast, kind);
      const QImage want = RefPerspective(src, kind);
      ASSERT_EQ(fast.size(), want.size()) << kind;
      EXPECT_EQ(Differing(fast, want, 0), 0) << "kind " << kind;
    }
}

TEST(FastPictureSteps, TwirlStaysWithinRoundingOfThePlainComputation) {
  // The fast twirl turns each point by a rotation instead of through its polar angle; the
  // two can land on either side of a 1/256 pixel step, which moves a channel by at most one.
  struct Case { int w, h, strength; bool opaque; } cases[] = {
      {80, 60, -3, true}, {80, 60, 3, false}, {45, 90, 5, false}, {31, 31, 0, true}, {60, 40, 40, true},
  };
  for (const auto& c : cases) {
    // Adding 100 keeps the seed positive for negative strengths; -3 gives 97.
    const QImage src = RandomPicture(c.w, c.h, unsigned(c.strength + 100), c.opaque);
    QImage fast = src;
    TwirlBitmap(fast, c.strength, true);
    const QImage want = RefTwirl(src, c.strength);
    ASSERT_EQ(fast.size(), want.size()) << c.strength;
    EXPECT_EQ(Differing(fast, want, 1), 0) << "strength " << c.strength;
    // Without a turn the polar round trip lands a hair beside many pixels and the rotation
    // on them, so only turning cases bound how many pixels differ.
    if (c.strength != 0) {
      // Allows one pixel in 200 to be off by the single step accepted above, for example 50 in a
      // 100 x 100 result.
      EXPECT_LE(Differing(fast, want, 0), fast.width() * fast.height() / 200) << "strength " << c.strength;
    }
  }
}

TEST(FastPictureSteps, TrimMarginsSharpenAndColoursMatch) {
  std::mt19937 rng{9};
  for (int round = 0; round < 6; ++round) {
    QImage sparse(37, 29, QImage::Format_ARGB32);
    sparse.fill(0);
    // Round 0 sets nothing and tests the fully transparent picture; later rounds set up to that
    // many pixels, since two may coincide. The alpha runs from 1 to 255, so even the faintest
    // pixel has to count as covered.
    for (int i = 0; i < round; ++i)
      sparse.setPixel(int(rng() % 37), int(rng() % 29), qRgba(1, 2, 3, int(rng() % 255 + 1)));
    QImage fast = sparse, want = sparse;
    TrimTransparentBorders(fast);
    RefTrim(want);
    EXPECT_EQ(fast, want) << round;
  }

  const QImage src = RandomPicture(23, 17, 3, false);
  // Negative margins cut away. {-2, 1, 3, -4} turns 23 x 17 into 24 x 14, and {5, -17, 0, 2}
  // leaves 28 x 2 of pure fill colour, as every source row lands above the picture.
  struct Margins { int l, t, r, b; } margins[] = {{3, 4, 5, 6}, {0, 0, 0, 0}, {-2, 1, 3, -4}, {5, -17, 0, 2}};
  for (const auto& m : margins) {
    QImage fast = src;
    ExpandBitmap(fast, m.l, m.t, m.r, m.b, 0xFF102030);
    QImage want(src.width() + m.l + m.r, src.height() + m.t + m.b, QImage::Format_ARGB32);
    want.fill(0xFF102030);
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x)
        if (want.rect().contains(x + m.l, y + m.t)) want.setPixel(x + m.l, y + m.t, src.pixel(x, y));
    EXPECT_EQ(fast, want) << m.l << "," << m.t << "," << m.r << "," << m.b;
  }

  for (int amount : {-5, -1, 3, 5}) {
    QImage whole = src, want = src;
    SharpenBitmap(whole, amount);
    RefSharpen(want, amount);
    EXPECT_EQ(whole, want) << amount;
    // In bands, each given the unchanged rows next to it before any band starts.
    QImage banded = src;
    // Four bands of 5, 1, 6 and 5 rows. The single-row band needs a kept row on both sides.
    const int cuts[] = {0, 5, 6, 12, 17};
    // Saved from src before any band runs, because SharpenRows changes the rows in place and the
    // next band would otherwise see its upper neighbour already sharpened.
    std::vector<std::vector<QRgb>> kept;
    for (int y = 0; y < 17; ++y) {
      const QRgb* p = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      kept.emplace_back(p, p + src.width());
    }
    for (int i = 0; i + 1 < 5; ++i) {
      const int from = cuts[i], to = cuts[i + 1];
      // The band from 5 to 6 gets kept row 4 above and row 6 below. At the top and bottom of the
      // picture there is no neighbour row, which is passed as null.
      SharpenRows(banded.bits(), banded.bytesPerLine(), 23, 17, from, to,
                  from > 0 ? kept[size_t(from - 1)].data() : nullptr,
                  to < 17 ? kept[size_t(to)].data() : nullptr, amount);
    }
    EXPECT_EQ(banded, want) << "bands, " << amount;
  }

  // Sepia and saturation against the per-pixel rules they stand for.
  QImage sepia = src;
  ApplySepia(sepia, 30);
  QImage one(1, 1, QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); y += 3)
    for (int x = 0; x < src.width(); ++x) {
      const QRgb p = src.pixel(x, y);
      QImage grey(1, 1, QImage::Format_ARGB32);
      // Reduces a pixel to its strongest and weakest channel: (200, 100, 50) becomes (200, 50,
      // 50), with the same sum of 250. If the middle channel had any influence on the sepia
      // colour, the comparison would fail.
      const int mx = std::max({qRed(p), qGreen(p), qBlue(p)}), mn = std::min({qRed(p), qGreen(p), qBlue(p)});
      // Every pixel with the same brightest and darkest sum takes the same sepia colour.
      grey.setPixel(0, 0, qRgba(mx, mn, mn, qAlpha(p)));
      ApplySepia(grey, 30);
      EXPECT_EQ(sepia.pixel(x, y), grey.pixel(0, 0));
    }
  for (int amount : {-100, -20, 35, 100}) {
    QImage sat = src;
    AdjustSaturation(sat, amount);
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x) {
        const QRgb p = src.pixel(x, y);
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        const int l = (std::max({r, g, b}) + std::min({r, g, b})) / 2;
        // Scales each channel's distance from the lightness. For (200, 100, 50) l is 125; amount
        // 100 doubles the distances 75, -25 and -75, giving 275, 75 and -25, clamped to 255, 75
        // and 0.
        auto ch = [&](int v) { return std::clamp(l + MulDiv(v - l, amount + 100, 100), 0, 255); };
        const QRgb want = r == g && g == b ? p : qRgba(ch(r), ch(g), ch(b), qAlpha(p));
        ASSERT_EQ(sat.pixel(x, y), want) << amount << " at " << x << "," << y;
      }
  }
}

TEST(FastPictureSteps, ResamplingMatchesTheKernelsWeightedSums) {
  // Opaque random pictures shrunk and enlarged, odd and even numbers of taps, one axis alone:
  // the fixed-point passes (two pixels or rows per step) stay within rounding of the sums.
  const QImage src = RandomPicture(97, 61, 11, true);
  for (const char* name : {"TLanczosKernel", "TLinearResampler", "TMitchellKernel"})
    for (const QSize size : {QSize(40, 23), QSize(150, 90), QSize(97, 30), QSize(7, 5), QSize(1, 1)}) {
      const QImage fast = StretchBitmap(src, size.width(), size.height(), SetBitmapResampler(name));
      const QImage plain = RefStretch(src, size.width(), size.height(), name);
      ASSERT_EQ(fast.size(), size);
      int worst = 0;
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
          for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(
                worst, std::abs(int((fast.pixel(x, y) >> shift) & 0xFF) - int((plain.pixel(x, y) >> shift) & 0xFF)));
      // The largest difference over all pixels and all four channels, alpha included. Two levels
      // leave room for the rounding of both passes.
      EXPECT_LE(worst, 2) << name << " " << size.width() << "x" << size.height();
    }
}

} // namespace test_uzvFastPictureSteps
