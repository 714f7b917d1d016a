/*
 * Recolours, softens, sharpens and blends 32-bit pictures in place. The filters whose result
 * depends on one pixel alone go through ForEachPixel, and the tone, saturation and sepia filters
 * look their arithmetic up in tables filled beforehand. Mosaic, sharpening and blur read
 * neighbouring pixels, so they keep unchanged pixels aside in a picture copy, one row or one line
 * while they overwrite the bitmap. There are two separate HSL conversions, a float one behind the
 * sepia table and a byte one behind ShiftColorHSL. The blending routines all reduce to BlendReg
 * for a single pixel.
 */
#include "uzvColorFilters.h"

#include "uzvBitmapGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

inline int ClampChannel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }


// The rows are read as QRgb, so the bitmap goes through NormalizeBitmap32 first. f gets the pixel
// but not its position, which rules out filters that need neighbours. scanLine detaches a shared
// QImage, so other holders of the same pixels keep theirs.
template <typename F>
void ForEachPixel(QImage& bitmap, F f) {
  NormalizeBitmap32(bitmap);
  for (int y = 0; y < bitmap.height(); ++y) {
    QRgb* p = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
    for (int x = 0; x < bitmap.width(); ++x) p[x] = f(p[x]);
  }
}

// HSL (each 0..1) to RGB bytes, as the float conversion of the bitmap library.
QRgb HSLtoRGBFloat(float h, float s, float l, int alpha) {
  // One channel's height on the colour wheel: rising in the first sixth, m2 up to a half, falling
  // up to two thirds, then m1. Wrapping once is enough because h is shifted by a third at most.
  // For h = 0.07 red looks up 0.403 and gets m2, blue looks up -0.263, wrapped to 0.737, and gets
  // m1.
  auto hue = [](float m1, float m2, float hh) {
    if (hh < 0) hh += 1;
    if (hh > 1) hh -= 1;
    if (6 * hh < 1) return m1 + (m2 - m1) * hh * 6;
    if (2 * hh < 1) return m2;
    if (3 * hh < 2) return m1 + (m2 - m1) * (2.0f / 3 - hh) * 6;
    return m1;
  };
  float r, g, b;
  if (s == 0) {
    r = g = b = l;
  } else {
    // m2 is the brightest and m1 the darkest channel, with l halfway between: l = 0.5 and s = 0.2
    // give 0.6 and 0.4.
    const float m2 = l <= 0.5f ? l * (1 + s) : l + s - l * s;
    const float m1 = 2 * l - m2;
    r = hue(m1, m2, h + 1.0f / 3);
    g = hue(m1, m2, h);
    b = hue(m1, m2, h - 1.0f / 3);
  }
  return qRgba(ClampChannel(RoundEven(r * 255)), ClampChannel(RoundEven(g * 255)),
               ClampChannel(RoundEven(b * 255)), alpha);
}

}  // namespace

// Each level runs through input levels, gamma, contrast, brightness and output limits in that
// order. The gamma step becomes an exponent, 0 giving 1 and 200 giving 10, so positive steps
// darken the middle tones.
void BuildToneTable(TZvToneTable& table, int brightness, int contrast, int gamma, int inLow,
                    int inMid, int inHigh, int outLow, int outHigh) {
  const float c = float(contrast) / 100.0f;
  const float g = std::pow(10.0f, float(gamma) / 200.0f);
  const float lo = inLow / 255.0f, mid = inMid / 255.0f, hi = inHigh / 255.0f;
  const float oLo = outLow / 255.0f, oHi = outHigh / 255.0f;
  for (int i = 0; i < 256; ++i) {
    const float x = i / 255.0f;
    float v;
    if (x < lo) {
      v = 0;
    } else if (x > hi) {
      v = 1;
    } else {
      float t;
      // The middle level lands on 0.5 whatever its distance from the ends: with levels 0, 100, 200
      // an input of 50 gives 0.25 and 150 gives 0.75. The test on hi avoids 0 / 0 when it equals
      // mid.
      if (x < mid) t = mid > lo ? ((x - lo) / 2) / (mid - lo) : 0.5f;
      else t = hi > mid ? ((x - mid) / 2) / (hi - mid) + 0.5f : 0.5f;
      // Contrast stretches around 0.5, so middle grey stays put: at 100 a value of 0.75 moves to
      // 1, at -100 everything falls on 0.5. Brightness 20 then adds 0.2, or 51 levels.
      v = (std::pow(t, g) - 0.5f) * (c + 1) + 0.5f + float(brightness) / 100.0f;
      // std::clamp requires outLow not to exceed outHigh.
      v = std::clamp(v, oLo, oHi);
    }
    table[size_t(i)] = quint8(ClampChannel(RoundEven(double(v * 255.0f))));
  }
}

void ApplyToneTable(QImage& bitmap, const TZvToneTable& t) {
  ForEachPixel(bitmap, [&](QRgb p) {
    return qRgba(t[size_t(qRed(p))], t[size_t(qGreen(p))], t[size_t(qBlue(p))], qAlpha(p));
  });
}

void AdjustSaturation(QImage& bitmap, int amount) {
  if (amount == 0 || amount < -100 || amount > 100) return;
  // Each channel moves away from the lightness in proportion: the moves of every distance from
  // -255 to 255, worked out once.
  std::array<int, 511> moved;
  // The index is offset by 255 because distances can be negative. At amount 100 the pixel (200,
  // 100, 50) has lightness 125 and distances 75, -25, -75, which double to give (255, 75, 0) after
  // clamping.
  for (int v = -255; v <= 255; ++v) moved[size_t(v + 255)] = MulDiv(v, amount + 100, 100);
  ForEachPixel(bitmap, [&](QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // A grey pixel has distance 0 in each channel and would come out unchanged anyway, so this
    // merely saves the lookups.
    if (mx == mn) return p;
    const int l = (mx + mn) / 2;
    auto ch = [&](int v) { return ClampChannel(l + moved[size_t(v - l + 255)]); };
    return qRgba(ch(r), ch(g), ch(b), qAlpha(p));
  });
}

void ConvertToGrayscale(QImage& bitmap) {
  ForEachPixel(bitmap, [](QRgb p) {
    // The weights add up to 256, so the shift by 8 keeps white at 255; pure green becomes 173.
    const int i = (qRed(p) * 61 + qGreen(p) * 174 + qBlue(p) * 21) >> 8;
    return qRgba(i, i, i, qAlpha(p));
  });
}

void ApplySepia(QImage& bitmap, int level) {
  const float s = float(level + 20) / 255.0f;
  // The colour depends on the sum of the brightest and darkest channels only.
  std::array<QRgb, 511> colours;
  // The entries carry alpha 0 so that the pixel's own alpha can be or-ed in below. The largest
  // sum, 510, gives a lightness just under 1.
  for (int sum = 0; sum < 511; ++sum) colours[size_t(sum)] = HSLtoRGBFloat(0.07f, s, float(sum) / 512.0f, 0);
  ForEachPixel(bitmap, [&](QRgb p) {
    const int mx = std::max({qRed(p), qGreen(p), qBlue(p)});
    const int mn = std::min({qRed(p), qGreen(p), qBlue(p)});
    return colours[size_t(mx + mn)] | (p & 0xFF000000u);
  });
}

void PixelateBitmap(QImage& bitmap, int blockW, int blockH) {
  if (blockW <= 0 || blockH <= 0) return;
  NormalizeBitmap32(bitmap);
  const QImage copy = bitmap;
  const int w = bitmap.width(), h = bitmap.height();
  for (int by = 0; by < h; by += blockH) {
    const int bh = std::min(blockH, h - by);
    for (int bx = 0; bx < w; bx += blockW) {
      const int bw = std::min(blockW, w - bx);
      qint64 r = 0, g = 0, b = 0;
      for (int y = by; y < by + bh; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(copy.constScanLine(y));
        for (int x = bx; x < bx + bw; ++x) { r += qRed(s[x]); g += qGreen(s[x]); b += qBlue(s[x]); }
      }
      // Blocks at the right and bottom edges may be cut short, so the average divides by the
      // pixels really summed: in a width of 100, blocks of 30 end with one of 10. The 64-bit sums
      // hold large blocks.
      const qint64 n = qint64(bw) * bh;
      const QRgb colour = qRgb(int(r / n), int(g / n), int(b / n)) & 0x00FFFFFF;
      for (int y = by; y < by + bh; ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        // Only the colour is shared by the block; each pixel keeps its own alpha.
        for (int x = bx; x < bx + bw; ++x) d[x] = (d[x] & 0xFF000000) | colour;
      }
    }
  }
}

TZvSharpenKernel SharpenKernel(int amount) {
  TZvSharpenKernel k;
  if (amount < 0) {
    // Softening is a (1, d, 1) row times the same column, divided by its sum: amount -1 gives d =
    // 5 and weights 5, 26 and 131, while -5 gives d = 1 and nine equal weights of 28.
    const double d = amount + 6;
    const double g = 1.0 / ((d + 2) * (d + 2));
    k.corner = RoundEven(256 * g);
    k.edge = RoundEven(256 * d * g);
    k.centre = RoundEven(256 * d * d * g);
  } else if (amount > 0) {
    // Sharpening takes the eight neighbours away from a heavier centre: amount 5 gives d = 12,
    // neighbours of -64 and a centre of 768. An amount of 7 would make d - 8 zero and divide by
    // it.
    const double d = 22 - 2 * amount;
    k.corner = k.edge = -RoundEven(256 / (d - 8));
    k.centre = RoundEven(256 * d / (d - 8));
  }
  return k;
}

void SharpenBitmap(QImage& bitmap, int amount) {
  if (amount == 0 || bitmap.isNull()) return;
  NormalizeBitmap32(bitmap);
  SharpenRows(bitmap.bits(), bitmap.bytesPerLine(), bitmap.width(), bitmap.height(), 0,
              bitmap.height(), nullptr, nullptr, amount);
}

void SharpenRows(uchar* bits, qsizetype bpl, int w, int h, int from, int to, const QRgb* above,
                 const QRgb* below, int amount) {
  from = std::max(0, from);
  to = std::min(h, to);
  if (from >= to || w <= 0) return;
  const TZvSharpenKernel k = SharpenKernel(amount);
  // One pixel: corners, edges and centre of its 3 x 3 neighbourhood (x clamped at the sides).
  auto pixel = [&](const QRgb* up, const QRgb* mid, const QRgb* down, int xl, int x, int xr) {
    const QRgb c[4] = {up[xl], up[xr], down[xl], down[xr]};
    const QRgb e[4] = {up[x], mid[xl], mid[xr], down[x]};
    const QRgb m = mid[x];
    int rc = 0, gc = 0, bc = 0, re = 0, ge = 0, be = 0;
    for (int i = 0; i < 4; ++i) {
      rc += qRed(c[i]); gc += qGreen(c[i]); bc += qBlue(c[i]);
      re += qRed(e[i]); ge += qGreen(e[i]); be += qBlue(e[i]);
    }
    const int r = rc * k.corner + re * k.edge + qRed(m) * k.centre;
    const int g = gc * k.corner + ge * k.edge + qGreen(m) * k.centre;
    const int b = bc * k.corner + be * k.edge + qBlue(m) * k.centre;
    // Adding 128 rounds the division by 256. With amount 5 a flat area of 100 stays 100, while a
    // pixel of 110 in the middle of it rises to 130.
    return qRgba(ClampChannel((r + 128) >> 8), ClampChannel((g + 128) >> 8),
                 ClampChannel((b + 128) >> 8), qAlpha(m));
  };
  auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + qsizetype(y) * bpl); };
  // The rows are sharpened in place: the unchanged row above is kept aside, and each result
  // waits in a line of its own until its row is no longer read.
  std::vector<QRgb> previous(static_cast<size_t>(w)), result(static_cast<size_t>(w));
  // The first picture row stands in for its own missing upper neighbour. When bands run at once,
  // row(from - 1) may already be sharpened by another band, so the caller's copy comes first.
  const QRgb* top = from > 0 ? (above ? above : row(from - 1)) : row(0);
  std::memcpy(previous.data(), top, size_t(w) * sizeof(QRgb));
  for (int y = from; y < to; ++y) {
    const QRgb* up = previous.data();
    QRgb* mid = row(y);
    // The last picture row is its own lower neighbour. The caller's copy applies to the last row
    // of the band alone, as rows inside the band are still unchanged when read here.
    const QRgb* down = y + 1 < h ? (y + 1 == to && below ? below : row(y + 1)) : mid;
    QRgb* d = result.data();
    // A single column has no x = 1 to read, so the pixel is its own neighbour on both sides.
    if (w == 1) {
      d[0] = pixel(up, mid, down, 0, 0, 0);
    } else {
      d[0] = pixel(up, mid, down, 0, 0, 1);
      for (int x = 1; x < w - 1; ++x) d[x] = pixel(up, mid, down, x - 1, x, x + 1);
      d[w - 1] = pixel(up, mid, down, w - 2, w - 1, w - 1);
    }
    // The unsharpened row must be saved before the result overwrites it, or the next row would
    // work from sharpened values.
    std::memcpy(previous.data(), mid, size_t(w) * sizeof(QRgb));
    std::memcpy(mid, d, size_t(w) * sizeof(QRgb));
  }
}

void RGBtoHSL(QRgb color, int& h, int& s, int& l) {
  const int r = qRed(color), g = qGreen(color), b = qBlue(color);
  const int cmax = std::max({r, g, b}), cmin = std::min({r, g, b});
  l = (cmax + cmin) / 2;
  if (cmax == cmin) {
    h = 0;
    s = 0;
    return;
  }
  int d = (cmax - cmin) * 255;
  // Neither divisor can be zero, since equal channels have returned above. Pure red gives l = 127
  // and s = 65025 / 255 = 255.
  s = l <= 127 ? d / (cmax + cmin) : d / (255 * 2 - cmax - cmin);
  d *= 6;
  int hl;
  if (r == cmax) hl = (g - b) * 255 * 255 / d;
  else if (g == cmax) hl = 255 * 2 / 6 + (b - r) * 255 * 255 / d;
  else hl = 255 * 4 / 6 + (r - g) * 255 * 255 / d;
  // Reds that lean to blue come out negative and wrap to the end of the circle: magenta gives -42
  // and becomes 213.
  if (hl < 0) hl += 255;
  h = std::clamp(hl, 0, 255);
  s = std::clamp(s, 0, 255);
}

QRgb HSLtoRGB(int h, int s, int l, int alpha) {
  int v = l <= 127 ? (l * (256 + s)) >> 8 : l + s - (l * s + 127) / 255;
  if (v <= 0) return qRgba(ClampChannel(l), ClampChannel(l), ClampChannel(l), alpha);
  const int m = l * 2 - v;
  // After this the high byte is the sector of the wheel and the low byte the position in it. The
  // round trip is not exact: pure green has hue 85, which becomes 510, sector 1 at 254, and
  // returns as (3, 253, 1).
  h *= 6;
  const int vsf = (v - m) * (h & 0xFF) >> 8;
  const int m1 = m + vsf, m2 = v - vsf;
  int r, g, b;
  switch (h >> 8) {
  case 0: r = v; g = m1; b = m; break;
  case 1: r = m2; g = v; b = m; break;
  case 2: r = m; g = v; b = m1; break;
  case 3: r = m; g = m2; b = v; break;
  case 4: r = m1; g = m; b = v; break;
  default: r = v; g = m; b = m2; break;
  }
  return qRgba(ClampChannel(r), ClampChannel(g), ClampChannel(b), alpha);
}

QRgb ShiftColorHSL(QRgb color, int hue, int saturation, int lightness) {
  int h, s, l;
  RGBtoHSL(color, h, s, l);
  h += hue;
  // One wrap suffices for shifts from -255 to 255: hue 213 shifted by 100 becomes 57.
  if (h > 255) h -= 256;
  else if (h < 0) h += 256;
  // A percentage covers part of the way left to the end: 155 at +50 becomes 205, and 200 at -50
  // becomes 100.
  auto shift = [](int v, int pct) {
    if (pct < 0) return v + MulDiv(v, pct, 100);
    if (pct > 0) return v + MulDiv(255 - v, pct, 100);
    return v;
  };
  s = std::clamp(shift(s, saturation), 0, 255);
  l = std::clamp(shift(l, lightness), 0, 255);
  return (HSLtoRGB(std::clamp(h, 0, 255), s, l) & 0x00FFFFFF) | (color & 0xFF000000);
}

std::vector<float> MakeGaussianKernel(double sigma, int levels, double tolerance) {
  std::vector<float> w(201);
  double sum = 0;
  for (int j = -100; j <= 100; ++j) {
    const double q = j / sigma;
    w[size_t(j + 100)] = float(std::exp(-q * q / 2));
    sum += w[size_t(j + 100)];
  }
  for (float& v : w) v = float(v / sum);
  int k = 100;
  double dropped = 0;
  const double limit = tolerance / (2.0 * levels);
  // Weights are dropped in pairs from the outside in. With sigma 1 and the default limit of 1/510
  // this stops at k = 2, leaving five weights; k never falls below 1.
  while (dropped < limit && k > 1) {
    dropped += 2.0 * w[size_t(k + 100)];
    --k;
  }
  std::vector<float> kernel(w.begin() + (100 - k), w.begin() + (100 + k + 1));
  double s2 = 0;
  for (float v : kernel) s2 += v;
  // The cut weights no longer add up to 1, and without this second scaling a blur would darken the
  // picture.
  for (float& v : kernel) v = float(v / s2);
  return kernel;
}

void GaussianBlurBitmap(QImage& bitmap, double sigma, double alphaFactor) {
  if (bitmap.isNull() || sigma <= 0) return;
  NormalizeBitmap32(bitmap);
  const std::vector<float> kernel = MakeGaussianKernel(sigma, 255, 1.0);
  const int k = int(kernel.size() / 2);
  const float af = float(alphaFactor);
  // One pass along a line of n pixels at stride; reads an unchanged copy of the line.
  std::vector<QRgb> line;
  auto pass = [&](QRgb* first, int n, qsizetype stride) {
    line.resize(size_t(n));
    for (int i = 0; i < n; ++i) line[size_t(i)] = first[i * stride];
    for (int x = 0; x < n; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int t = -k; t <= k; ++t) {
        // Beyond either end of the line the end pixel is repeated, so borders do not fade to
        // black.
        const QRgb p = line[size_t(std::clamp(x - t, 0, n - 1))];
        const float wt = kernel[size_t(t + k)];
        r += qRed(p) * wt; g += qGreen(p) * wt; b += qBlue(p) * wt; a += qAlpha(p) * wt;
      }
      // Truncated to whole levels; the small allowance keeps float rounding of weights that
      // add up to 1 from taking a flat area one level down in every pass.
      constexpr float eps = 1e-3f;
      first[x * stride] = qRgba(ClampChannel(int(r + eps)), ClampChannel(int(g + eps)),
                                ClampChannel(int(b + eps)), ClampChannel(int(a * af + eps)));
    }
  };
  const int w = bitmap.width(), h = bitmap.height();
  const qsizetype stride = bitmap.bytesPerLine() / 4;
  QRgb* bits = reinterpret_cast<QRgb*>(bitmap.bits());
  // A row pass followed by a column pass equals the full two-dimensional blur with fewer reads, 10
  // instead of 25 per pixel for k = 2. An alphaFactor of 0.5 therefore leaves a quarter of the
  // alpha.
  for (int y = 0; y < h; ++y) pass(bits + y * stride, w, 1);
  for (int x = 0; x < w; ++x) pass(bits + x, h, stride);
}

void MatchBitmapSize(QImage& target, const QImage& source) {
  if (target.size() == source.size() && target.format() == QImage::Format_ARGB32) return;
  if (target.size() == source.size()) { NormalizeBitmap32(target); return; }
  target = QImage(source.size(), QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is cleared to fully transparent.
  target.fill(0);
}

QRgb BlendReg(QRgb f, QRgb b) {
  const int a = qAlpha(f);
  // Opaque pixels must skip the mixing, whose division by 256 would turn 200 into 199. Under a
  // fully transparent pixel the background is returned with its own alpha.
  if (a == 255) return f;
  if (a == 0) return b;
  // Colour 200 at alpha 128 over 100 gives 100 + 50 = 150. The background counts as opaque here,
  // and the mixed pixel is opaque too.
  auto ch = [&](int fc, int bc) { return ((fc * a + 128) >> 8) + ((bc * (255 - a) + 128) >> 8); };
  return qRgba(ClampChannel(ch(qRed(f), qRed(b))), ClampChannel(ch(qGreen(f), qGreen(b))),
               ClampChannel(ch(qBlue(f), qBlue(b))), 255);
}

void BlendOverBitmap(QImage& foreground, const QImage& background) {
  // A foreground of another size is cleared here, so the result is then simply the background.
  MatchBitmapSize(foreground, background);
  QImage bg = background;
  NormalizeBitmap32(bg);
  for (int y = 0; y < foreground.height(); ++y) {
    QRgb* f = reinterpret_cast<QRgb*>(foreground.scanLine(y));
    const QRgb* b = reinterpret_cast<const QRgb*>(bg.constScanLine(y));
    for (int x = 0; x < foreground.width(); ++x) f[x] = BlendReg(f[x], b[x]);
  }
}

void BlendOverColor32(QImage& bitmap, QRgb color) {
  ForEachPixel(bitmap, [&](QRgb p) { return BlendReg(p, color); });
}

void FlattenBitmapOnColor(QImage& bitmap, const QColor& color) {
  BlendOverColor32(bitmap, qRgba(color.red(), color.green(), color.blue(), 255));
}

void MakeSilhouette(QImage& target, const QImage& source, QRgb color, bool scaleAlpha) {
  MatchBitmapSize(target, source);
  QImage src = source;
  NormalizeBitmap32(src);
  const int ca = qAlpha(color);
  for (int y = 0; y < target.height(); ++y) {
    QRgb* d = reinterpret_cast<QRgb*>(target.scanLine(y));
    const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < target.width(); ++x) {
      int a = qAlpha(s[x]);
      // Source alpha 100 with a colour alpha of 51 gives 20. Without scaleAlpha the alpha of the
      // colour is ignored.
      if (scaleAlpha && ca < 255) a = ClampChannel(MulDiv(a, ca, 255));
      d[x] = (color & 0x00FFFFFF) | (QRgb(a) << 24);
    }
  }
}
