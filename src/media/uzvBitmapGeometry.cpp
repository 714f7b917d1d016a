#include "uzvBitmapGeometry.h"

#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- resampling kernels ---------------------------------------------------------------------

double SincPi(double x) {
  if (x == 0.0) return 1.0;
  const double p = kPi * x;
  return std::sin(p) / p;
}

// Kernel value at distance x (in source pixels of the unscaled kernel) and its half width.
double KernelValue(const TZvResampler& r, double x) {
  x = std::fabs(x);
  switch (r.kind) {
  case TZvResampler::Draft:  // box over the covered area
    return x <= 0.5 ? 1.0 : 0.0;
  case TZvResampler::Linear:
    return x < 1.0 ? 1.0 - x : 0.0;
  case TZvResampler::Kernel:
    switch (r.kernel) {
    case TZvResampler::Cosine:
      return x < 1.0 ? (std::cos(kPi * x) + 1.0) / 2.0 : 0.0;
    case TZvResampler::Spline:  // cubic B-spline
      if (x < 1.0) return (4.0 - 6.0 * x * x + 3.0 * x * x * x) / 6.0;
      if (x < 2.0) { const double t = 2.0 - x; return t * t * t / 6.0; }
      return 0.0;
    case TZvResampler::Lanczos:
      return x < 3.0 ? SincPi(x) * SincPi(x / 3.0) : 0.0;
    case TZvResampler::Mitchell: {
      constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
      if (x < 1.0)
        return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6.0;
      if (x < 2.0)
        return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x +
                (8 * B + 24 * C)) / 6.0;
      return 0.0;
    }
    default:
      return x < 1.0 ? 1.0 - x : 0.0;
    }
  default:
    return x <= 0.5 ? 1.0 : 0.0;
  }
}

double KernelWidth(const TZvResampler& r) {
  switch (r.kind) {
  case TZvResampler::Draft: return 0.5;
  case TZvResampler::Linear: return 1.0;
  case TZvResampler::Kernel:
    switch (r.kernel) {
    case TZvResampler::Cosine: return 1.0;
    case TZvResampler::Spline: return 2.0;
    case TZvResampler::Lanczos: return 3.0;
    case TZvResampler::Mitchell: return 2.0;
    default: return 1.0;
    }
  default: return 0.5;
  }
}

constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

// Taps of one output coordinate: first source index, weights in 1/16384.
struct TapTable {
  int taps = 0;                 // taps per output position
  std::vector<int> first;       // first source index per output
  std::vector<int16_t> weights; // taps weights per output
};

TapTable BuildTaps(int srcLen, int dstLen, const TZvResampler& r) {
  TapTable t;
  const double scale = double(srcLen) / dstLen;
  TZvResampler kr = r;
  // Drafts enlarge linearly; they only take the cheap box path when shrinking.
  if (r.kind == TZvResampler::Draft && scale < 1.0) kr.kind = TZvResampler::Linear;
  const double stretch = std::max(1.0, scale);
  const double support = KernelWidth(kr) * stretch;
  t.taps = std::max(1, int(std::ceil(support * 2.0)) + 1);
  t.taps = std::min(t.taps, std::max(1, srcLen));
  t.first.resize(dstLen);
  t.weights.assign(size_t(dstLen) * t.taps, 0);
  std::vector<double> folded(t.taps);
  for (int x = 0; x < dstLen; ++x) {
    const double centre = (x + 0.5) * scale - 0.5;
    const int lo = int(std::floor(centre - support)) + 1;
    const int hi = int(std::ceil(centre + support)) - 1;
    // The window of taps stays inside the source; taps beyond the edges fold onto it.
    const int start = srcLen >= t.taps ? std::clamp(lo, 0, srcLen - t.taps) : 0;
    std::fill(folded.begin(), folded.end(), 0.0);
    double sum = 0.0;
    for (int s = lo; s <= hi; ++s) {
      const double v = KernelValue(kr, (s - centre) / stretch);
      const int slot = std::clamp(std::clamp(s, 0, srcLen - 1) - start, 0, t.taps - 1);
      folded[slot] += v;
      sum += v;
    }
    if (sum == 0.0) {  // degenerate: nearest pixel
      std::fill(folded.begin(), folded.end(), 0.0);
      folded[std::clamp(int(std::lround(centre)) - start, 0, t.taps - 1)] = 1.0;
      sum = 1.0;
    }
    t.first[x] = start;
    int total = 0, biggest = 0;
    int16_t* out = &t.weights[size_t(x) * t.taps];
    for (int i = 0; i < t.taps; ++i) {
      const int q = int(std::lround(folded[i] / sum * kWeightOne));
      out[i] = int16_t(q);
      total += q;
      if (std::abs(q) > std::abs(out[biggest])) biggest = i;
    }
    out[biggest] = int16_t(out[biggest] + (kWeightOne - total));
  }
  return t;
}

inline uint8_t ClampByte(int v) {
  v = (v + (kWeightOne / 2)) >> kWeightBits;
  return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Runs body(from, to) over [0, count) split into blocks on several threads. Every item is
// computed exactly as it would be on one thread, so results do not depend on the split.
template <typename F>
void ParallelRows(int count, qint64 workPerItem, F body) {
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const qint64 total = qint64(count) * workPerItem;
  int threads = int(std::min<qint64>(hw, total / 200000 + 1));
  threads = std::min(threads, count);
  if (threads <= 1) {
    body(0, count);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  const int block = (count + threads - 1) / threads;
  for (int i = 1; i < threads; ++i) {
    const int from = i * block, to = std::min(count, from + block);
    if (from < to) pool.emplace_back([=] { body(from, to); });
  }
  body(0, std::min(count, block));
  for (auto& th : pool) th.join();
}

void ResampleHorizontal(const QImage& src, QImage& dst, const TapTable& t) {
  const int dw = dst.width();
  ParallelRows(src.height(), qint64(dw) * t.taps, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const uint8_t* s = src.constScanLine(y);
      uint8_t* d = dst.scanLine(y);
      for (int x = 0; x < dw; ++x) {
        const int16_t* w = &t.weights[size_t(x) * t.taps];
        const uint8_t* p = s + size_t(t.first[x]) * 4;
        int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
        for (int i = 0; i < t.taps; ++i, p += 4) {
          const int k = w[i];
          c0 += p[0] * k; c1 += p[1] * k; c2 += p[2] * k; c3 += p[3] * k;
        }
        d[0] = ClampByte(c0); d[1] = ClampByte(c1); d[2] = ClampByte(c2); d[3] = ClampByte(c3);
        d += 4;
      }
    }
  });
}

void ResampleVertical(const QImage& src, QImage& dst, const TapTable& t) {
  const int dw = dst.width() * 4;
  const qsizetype bpl = src.bytesPerLine();
  ParallelRows(dst.height(), qint64(dw) * t.taps / 4, [&](int from, int to) {
    std::vector<int> acc(static_cast<size_t>(dw));
    for (int y = from; y < to; ++y) {
      std::fill(acc.begin(), acc.end(), 0);
      const int16_t* w = &t.weights[size_t(y) * t.taps];
      const uint8_t* base = src.constBits() + bpl * t.first[y];
      for (int i = 0; i < t.taps; ++i) {
        const int k = w[i];
        if (k == 0) continue;
        const uint8_t* s = base + bpl * i;
        int* a = acc.data();
        for (int x = 0; x < dw; ++x) a[x] += s[x] * k;
      }
      uint8_t* d = dst.scanLine(y);
      for (int x = 0; x < dw; ++x) d[x] = ClampByte(acc[x]);
    }
  });
}

QImage StretchNearest(const QImage& src, int w, int h) {
  QImage out(w, h, QImage::Format_ARGB32);
  std::vector<int> xs(w);
  for (int x = 0; x < w; ++x)
    xs[x] = std::min(src.width() - 1, int((x + 0.5) * src.width() / w));
  ParallelRows(h, w, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const int sy = std::min(src.height() - 1, int((y + 0.5) * src.height() / h));
      const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
      QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < w; ++x) d[x] = s[xs[x]];
    }
  });
  return out;
}

bool IsOpaque(const QImage& img) {
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(p[x]) != 255) return false;
  }
  return true;
}

// Bilinear sample of a premultiplied picture at (x, y); outside counts as transparent.
QRgb SampleBilinearPM(const QImage& pm, double x, double y) {
  const int w = pm.width(), h = pm.height();
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const int fx = int((x - x0) * 256.0), fy = int((y - y0) * 256.0);
  auto px = [&](int xx, int yy) -> QRgb {
    if (xx < 0 || yy < 0 || xx >= w || yy >= h) return 0;
    return reinterpret_cast<const QRgb*>(pm.constScanLine(yy))[xx];
  };
  const QRgb p00 = px(x0, y0), p10 = px(x0 + 1, y0), p01 = px(x0, y0 + 1), p11 = px(x0 + 1, y0 + 1);
  QRgb out = 0;
  for (int sh = 0; sh < 32; sh += 8) {
    const int a = (p00 >> sh) & 0xFF, b = (p10 >> sh) & 0xFF, c = (p01 >> sh) & 0xFF,
              d = (p11 >> sh) & 0xFF;
    const int top = a * (256 - fx) + b * fx, bottom = c * (256 - fx) + d * fx;
    const int v = (top * (256 - fy) + bottom * fy + 32768) >> 16;
    out |= QRgb(std::clamp(v, 0, 255)) << sh;
  }
  return out;
}

QRgb Unpremultiply(QRgb p) { return qUnpremultiply(p); }

}  // namespace

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const qint64 prod = qint64(number) * numerator;
  const bool negative = (prod < 0) != (denominator < 0);
  const qint64 a = prod < 0 ? -prod : prod;
  const qint64 d = denominator < 0 ? -qint64(denominator) : denominator;
  const qint64 q = (a + d / 2) / d;
  return int(negative ? -q : q);
}

QString TZvResampler::ClassName() const {
  switch (kind) {
  case Linear: return QStringLiteral("TLinearResampler");
  case Draft: return QStringLiteral("TDraftResampler");
  case Kernel: return QStringLiteral("TKernelResampler");
  default: return QStringLiteral("TNearestResampler");
  }
}

TZvResampler SetBitmapResampler(const QString& name) {
  TZvResampler r;
  if (name.endsWith(QLatin1String("Kernel"))) {
    r.kind = TZvResampler::Kernel;
    if (name == QLatin1String("TCosineKernel")) r.kernel = TZvResampler::Cosine;
    else if (name == QLatin1String("TSplineKernel")) r.kernel = TZvResampler::Spline;
    else if (name == QLatin1String("TLanczosKernel")) r.kernel = TZvResampler::Lanczos;
    else if (name == QLatin1String("TMitchellKernel")) r.kernel = TZvResampler::Mitchell;
    else r.kind = TZvResampler::Linear;
    return r;
  }
  if (name == QLatin1String("TLinearResampler")) r.kind = TZvResampler::Linear;
  else if (name == QLatin1String("TDraftResampler")) r.kind = TZvResampler::Draft;
  else if (name == QLatin1String("TKernelResampler")) {
    r.kind = TZvResampler::Kernel;  // its default kernel is the box, which we treat as linear
    r.kernel = TZvResampler::NoKernel;
  }
  return r;
}

void NormalizeBitmap32(QImage& bitmap) {
  if (bitmap.isNull() || bitmap.format() == QImage::Format_ARGB32) return;
  if (bitmap.format() == QImage::Format_RGB32)  // stored as 0xFFRRGGBB already
    bitmap.reinterpretAsFormat(QImage::Format_ARGB32);
  else
    bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
}

QImage StretchBitmap(const QImage& input, int width, int height, const TZvResampler& r) {
  if (width <= 0 || height <= 0 || input.isNull()) return QImage();
  QImage src = input;
  NormalizeBitmap32(src);
  if (src.width() == width && src.height() == height) return src;
  if (r.kind == TZvResampler::Nearest) return StretchNearest(src, width, height);
  // Transparent pictures are interpolated premultiplied, so that the colour of fully
  // transparent pixels does not bleed into the edges of the content.
  const bool opaque = IsOpaque(src);
  if (!opaque) src = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const TapTable th = BuildTaps(src.width(), width, r);
  const TapTable tv = BuildTaps(src.height(), height, r);
  QImage mid(width, src.height(), src.format());
  ResampleHorizontal(src, mid, th);
  QImage out(width, height, src.format());
  ResampleVertical(mid, out, tv);
  if (!opaque) {
    // Keep colour channels within alpha before leaving premultiplied form (negative lobes).
    for (int y = 0; y < height; ++y) {
      QRgb* p = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < width; ++x) {
        const int a = qAlpha(p[x]);
        p[x] = qRgba(std::min(qRed(p[x]), a), std::min(qGreen(p[x]), a), std::min(qBlue(p[x]), a), a);
      }
    }
    out = out.convertToFormat(QImage::Format_ARGB32);
  }
  return out;
}

qint64 ResizeBitmap32(QImage& bitmap, int maxW, int maxH, const QString& resampler) {
  const int w = bitmap.width(), h = bitmap.height();
  const qint64 result = MakePictureSize(w, h);
  if (w <= 0 || h <= 0) return result;
  if (!(maxW > 0 || maxH > 0)) return result;
  if (!(w > maxW || h > maxH)) return result;
  int nw, nh;
  if (maxW > 0 && (maxH <= 0 || double(maxH) / h > double(maxW) / w)) {
    nw = MulDiv(w, maxW, w);
    nh = MulDiv(h, maxW, w);
  } else {
    nw = MulDiv(w, maxH, h);
    nh = MulDiv(h, maxH, h);
  }
  nw = std::max(1, nw);
  nh = std::max(1, nh);
  bitmap = StretchBitmap(bitmap, nw, nh, SetBitmapResampler(resampler));
  return result;
}

void ResizeBitmapTo(QImage& bitmap, int width, int height, const QString& resampler,
                    bool keepProportions) {
  if (bitmap.isNull() || (bitmap.width() == width && bitmap.height() == height)) return;
  int tw = width, th = height;
  if (keepProportions) {
    const double s = std::min(double(width) / bitmap.width(), double(height) / bitmap.height());
    tw = int(std::lround(bitmap.width() * s));
    th = int(std::lround(bitmap.height() * s));
  }
  if (tw <= 0 || th <= 0) return;
  bitmap = StretchBitmap(bitmap, tw, th, SetBitmapResampler(resampler));
}

void RotateBitmap(QImage& bitmap, float angle, const QString& resampler) {
  if (angle == 0.0f || bitmap.isNull()) return;
  NormalizeBitmap32(bitmap);
  if (angle == 90.0f || angle == 180.0f || angle == 270.0f) {
    // QTransform turns clockwise on screen for positive angles.
    bitmap = bitmap.transformed(QTransform().rotate(-double(angle)), Qt::FastTransformation);
    NormalizeBitmap32(bitmap);
    return;
  }
  QImage source = bitmap;
  const int w1 = source.width() - 1, h1 = source.height() - 1;
  const float theta = angle * float(kPi) / 180.0f;
  const float c = std::cos(theta), s = std::sin(theta);
  const int nw = int(std::lround(std::fabs(w1 * c) + std::fabs(h1 * s)));
  const int nh = int(std::lround(std::fabs(w1 * s) + std::fabs(h1 * c)));
  // Outermost pixels become transparent, so that the turned edges come out smooth.
  if (source.width() > 0 && source.height() > 0) {
    for (int x = 0; x < source.width(); ++x) {
      QRgb* top = reinterpret_cast<QRgb*>(source.scanLine(0));
      QRgb* bottom = reinterpret_cast<QRgb*>(source.scanLine(h1));
      top[x] &= 0x00FFFFFF;
      bottom[x] &= 0x00FFFFFF;
    }
    for (int y = 0; y < source.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(source.scanLine(y));
      row[0] &= 0x00FFFFFF;
      row[w1] &= 0x00FFFFFF;
    }
  }
  QImage out(std::max(1, nw), std::max(1, nh), QImage::Format_ARGB32);
  out.fill(0);
  const bool nearest = SetBitmapResampler(resampler).kind == TZvResampler::Nearest;
  const QImage pm = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const double cx = w1 / 2.0, cy = h1 / 2.0;
  const int ox = nw / 2, oy = nh / 2;
  const double cd = c, sd = s;
  ParallelRows(out.height(), out.width() * 8, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x) {
        // Inverse of: turn counter-clockwise on screen (y grows downwards).
        const double dx = x - ox, dy = y - oy;
        const double sx = dx * cd - dy * sd + cx;
        const double sy = dx * sd + dy * cd + cy;
        if (sx < -1.0 || sy < -1.0 || sx > w1 + 1.0 || sy > h1 + 1.0) continue;
        if (nearest) {
          const int ix = int(std::lround(sx)), iy = int(std::lround(sy));
          if (ix >= 0 && iy >= 0 && ix <= w1 && iy <= h1)
            d[x] = reinterpret_cast<const QRgb*>(source.constScanLine(iy))[ix];
        } else {
          d[x] = Unpremultiply(SampleBilinearPM(pm, sx, sy));
        }
      }
    }
  });
  bitmap = out;
}

void ExpandBitmap(QImage& bitmap, int left, int top, int right, int bottom, QRgb fill) {
  NormalizeBitmap32(bitmap);
  const int nw = bitmap.width() + left + right, nh = bitmap.height() + top + bottom;
  if (nw <= 0 || nh <= 0) { bitmap = QImage(); return; }
  QImage out(nw, nh, QImage::Format_ARGB32);
  out.fill(fill);
  for (int y = 0; y < bitmap.height(); ++y) {
    const int ty = y + top;
    if (ty < 0 || ty >= nh) continue;
    const QRgb* s = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
    QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(ty));
    for (int x = 0; x < bitmap.width(); ++x) {
      const int tx = x + left;
      if (tx >= 0 && tx < nw) d[tx] = s[x];
    }
  }
  bitmap = out;
}

void CropBitmapToRect(QImage& bitmap, int left, int top, int right, int bottom) {
  NormalizeBitmap32(bitmap);
  left = std::max(0, left);
  top = std::max(0, top);
  right = std::min(right, bitmap.width());
  bottom = std::min(bottom, bitmap.height());
  const int nw = std::min(bitmap.width(), right - left);
  const int nh = std::min(bitmap.height(), bottom - top);
  if (nw <= 0 || nh <= 0) { bitmap = QImage(); return; }
  bitmap = bitmap.copy(left, top, nw, nh);
}

void CropBitmapToRect(QImage& bitmap, const QRect& rect) {
  CropBitmapToRect(bitmap, rect.left(), rect.top(), rect.left() + rect.width(),
                   rect.top() + rect.height());
}

void TrimTransparentBorders(QImage& bitmap) {
  if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0) return;
  NormalizeBitmap32(bitmap);
  const int w = bitmap.width(), h = bitmap.height();
  auto alpha = [&](int x, int y) {
    return qAlpha(reinterpret_cast<const QRgb*>(bitmap.constScanLine(y))[x]);
  };
  int left = -1;
  for (int x = 0; x < w && left < 0; ++x)
    for (int y = 0; y < h; ++y)
      if (alpha(x, y) >= 1) { left = x; break; }
  if (left < 0) return;  // no content at all: leave the picture as it is
  int right = left;
  for (int x = w - 1; x >= 0; --x) {
    bool found = false;
    for (int y = 0; y < h; ++y)
      if (alpha(x, y) >= 1) { found = true; break; }
    if (found) { right = x; break; }
  }
  int firstRow = 0;
  for (int y = 0, done = 0; y < h && !done; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) >= 1) { firstRow = y; done = 1; break; }
  qint64 lastIndex = 0;
  for (int y = h - 1, done = 0; y >= 0 && !done; --y)
    for (int x = w - 1; x >= 0; --x)
      if (alpha(x, y) >= 1) { lastIndex = qint64(y) * w + x; done = 1; break; }
  const int top = std::max(0, firstRow - 1);
  const int rightEdge = std::min(w, right + 1);
  const qint64 after = qint64(w) * h - lastIndex - 1;
  int bottom = std::min(h, h - int(after / w));
  bottom = std::max(bottom, top);
  CropBitmapToRect(bitmap, left, top, rightEdge, bottom);
}

void ExtendCanvas(QImage& bitmap, int minW, int minH, QRgb fill, int flags) {
  NormalizeBitmap32(bitmap);
  if (bitmap.width() >= minW && bitmap.height() >= minH) return;
  const int nw = std::max(minW, bitmap.width()), nh = std::max(minH, bitmap.height());
  const int x = (flags & ecHCenter) ? (nw - bitmap.width()) / 2 : 0;
  const int y = (flags & ecVCenter) ? (nh - bitmap.height()) / 2 : 0;
  QImage out(nw, nh, QImage::Format_ARGB32);
  out.fill(fill);
  for (int row = 0; row < bitmap.height(); ++row)
    std::memcpy(out.scanLine(row + y) + size_t(x) * 4, bitmap.constScanLine(row),
                size_t(bitmap.width()) * 4);
  bitmap = out;
}

QPolygonF PerspectiveCorners(int kind, int w, int h, int a, int b) {
  const double W1 = w - 1, H1 = h - 1;
  if (kind <= 2) {
    if (a == -1) a = h / 5;
    if (b == -1) b = MulDiv(a, w, h);
  } else {
    if (a == -1) a = w / 5;
    if (b == -1) b = MulDiv(a, h, w);
  }
  QPolygonF dst;
  switch (kind) {
  case 1: dst << QPointF(0, 0) << QPointF(W1 - b, a) << QPointF(W1 - b, H1 - a) << QPointF(0, H1); break;
  case 2: dst << QPointF(b, a) << QPointF(W1, 0) << QPointF(W1, H1) << QPointF(b, H1 - a); break;
  case 3: dst << QPointF(a, b) << QPointF(W1 - a, b) << QPointF(W1, H1) << QPointF(0, H1); break;
  default: dst << QPointF(0, 0) << QPointF(W1, 0) << QPointF(W1 - a, H1 - b) << QPointF(a, H1 - b); break;
  }
  return dst;
}

void PerspectiveDistort(QImage& bitmap, int kind, int a, int b) {
  if (bitmap.isNull() || kind < 1 || kind > 4) return;
  NormalizeBitmap32(bitmap);
  const int w = bitmap.width(), h = bitmap.height();
  const double W1 = w - 1, H1 = h - 1;
  const QPolygonF dst = PerspectiveCorners(kind, w, h, a, b);
  QPolygonF src;
  src << QPointF(0, 0) << QPointF(W1, 0) << QPointF(W1, H1) << QPointF(0, H1);
  QTransform t;
  if (!QTransform::quadToQuad(dst, src, t)) return;  // maps the result back into the source
  const QImage pm = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(w, h, QImage::Format_ARGB32);
  out.fill(0);
  ParallelRows(h, w * 8, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < w; ++x) {
        const QPointF p = t.map(QPointF(x, y));
        if (p.x() < -0.5 || p.y() < -0.5 || p.x() > W1 + 0.5 || p.y() > H1 + 0.5) continue;
        d[x] = Unpremultiply(SampleBilinearPM(pm, std::clamp(p.x(), 0.0, W1), std::clamp(p.y(), 0.0, H1)));
      }
    }
  });
  bitmap = out;
  TrimTransparentBorders(bitmap);
}

void TwirlBitmap(QImage& bitmap, int strength, bool interpolate) {
  if (bitmap.isNull()) return;
  NormalizeBitmap32(bitmap);
  const float r = std::sqrt(float((bitmap.width() / 2) * (bitmap.width() / 2) +
                                  (bitmap.height() / 2) * (bitmap.height() / 2)));
  const int side = int(std::ceil(2.0f * r));
  ExtendCanvas(bitmap, side, side, 0, ecHCenter | ecVCenter);
  const QImage source = bitmap;
  const QImage pm = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const double cx = source.width() / 2.0, cy = source.height() / 2.0;
  const double k = -double(strength) / 5.0 / source.height();
  const int w = bitmap.width(), h = bitmap.height();
  // The picture shares its pixels with source: it is detached here, once, and not by each
  // row's thread.
  uchar* const bits = bitmap.bits();
  const qsizetype bpl = bitmap.bytesPerLine();
  ParallelRows(h, w * 16, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      QRgb* d = reinterpret_cast<QRgb*>(bits + y * bpl);
      for (int x = 0; x < w; ++x) {
        const double dx = x - cx, dy = y - cy;
        const double dist = std::sqrt(dx * dx + dy * dy);
        const double phi = std::atan2(dy, dx) + dist * k;
        const double sx = cx + dist * std::cos(phi), sy = cy + dist * std::sin(phi);
        if (interpolate) {
          d[x] = Unpremultiply(SampleBilinearPM(pm, std::floor(sx * 256.0) / 256.0,
                                                std::floor(sy * 256.0) / 256.0));
        } else {
          const int ix = int(std::lround(sx)), iy = int(std::lround(sy));
          d[x] = (ix >= 0 && iy >= 0 && ix < w && iy < h)
                     ? reinterpret_cast<const QRgb*>(source.constScanLine(iy))[ix]
                     : QRgb(0);
        }
      }
    }
  });
  TrimTransparentBorders(bitmap);
}

void AddMirrorReflection(QImage& bitmap, int gap, int height, int fade) {
  if (bitmap.isNull()) return;
  NormalizeBitmap32(bitmap);
  fade = std::clamp(fade, 1, 10);
  const int H = bitmap.height(), w = bitmap.width();
  if (height == 0) height = H / 5;
  height = std::clamp(height, 0, H);
  gap = std::max(0, gap);
  QImage out(w, H + gap + height + 10, QImage::Format_ARGB32);
  out.fill(0);
  for (int y = 0; y < H; ++y)
    std::memcpy(out.scanLine(y), bitmap.constScanLine(y), size_t(w) * 4);
  const int divisor = MulDiv(height, 10, fade);
  for (int i = 0; i < height; ++i) {
    const QRgb* s = reinterpret_cast<const QRgb*>(bitmap.constScanLine(H - 1 - i));
    QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(H + gap + i));
    for (int x = 0; x < w; ++x) {
      const int a = std::clamp(MulDiv(qAlpha(s[x]), height - i, divisor), 0, 255);
      d[x] = (s[x] & 0x00FFFFFF) | (QRgb(a) << 24);
    }
  }
  bitmap = out;
}
