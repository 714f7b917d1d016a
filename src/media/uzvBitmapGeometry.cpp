#include "uzvBitmapGeometry.h"

#include <numbers>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// ---- resampling kernels ---------------------------------------------------------------------

double SincPi(double x) {
  if (x == 0.0) return 1.0;
  const double p = std::numbers::pi * x;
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
    case TZvResampler::Cosine: return x < 1.0 ? (std::cos(std::numbers::pi * x) + 1.0) / 2.0 : 0.0;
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

// Runs row(y) for every y in [0, count) on several threads, each thread taking rows spread over
// the whole height (every 16th row), so that bands cheap to work out (transparent corners,
// rings beyond the picture) do not leave some threads idle while others work.
template <typename F>
void ParallelRowsSpread(int count, qint64 workPerItem, F row) {
  constexpr int kStride = 16;
  std::vector<int> order;
  order.reserve(size_t(std::max(0, count)));
  for (int g = 0; g < kStride; ++g)
    for (int y = g; y < count; y += kStride) order.push_back(y);
  ParallelRows(count, workPerItem, [&](int from, int to) {
    for (int i = from; i < to; ++i) row(order[size_t(i)]);
  });
}

#if defined(__SSE2__)

// The weights of taps i and i + 1 of an output in one 32-bit lane each, for _mm_madd_epi16.
inline __m128i WeightPair(const int16_t* w, int i) {
  return _mm_set1_epi32(int(quint32(quint16(w[i])) | (quint32(quint16(w[i + 1])) << 16)));
}

// The four channels of a sum of weighted pixels (weights in 1/16384) as bytes, rounded and
// clamped as ClampByte does.
inline quint32 PackChannels(__m128i sum) {
  sum = _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(kWeightOne / 2)), kWeightBits);
  sum = _mm_packs_epi32(sum, sum);
  return quint32(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}

#endif

// Each output pixel of a row is the weighted sum of its taps in the source row. The SSE2 path
// weighs two source pixels per step (their channels interleaved in 16-bit lanes, one multiply
// and add per pair) and gives exactly the same bytes as the plain one.
void ResampleHorizontal(const QImage& src, QImage& dst, const TapTable& t) {
  const int dw = dst.width();
  ParallelRows(src.height(), qint64(dw) * t.taps, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const uint8_t* s = src.constScanLine(y);
      uint8_t* d = dst.scanLine(y);
      for (int x = 0; x < dw; ++x) {
        const int16_t* w = &t.weights[size_t(x) * t.taps];
        const uint8_t* p = s + size_t(t.first[x]) * 4;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        __m128i sum = zero;
        int i = 0;
        for (; i + 1 < t.taps; i += 2) {
          // r0 g0 b0 a0 r1 g1 b1 a1 as 16-bit lanes, then r0 r1 g0 g1 b0 b1 a0 a1.
          const __m128i two = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i * 4)), zero);
          const __m128i pairs = _mm_unpacklo_epi16(two, _mm_srli_si128(two, 8));
          sum = _mm_add_epi32(sum, _mm_madd_epi16(pairs, WeightPair(w, i)));
        }
        if (i < t.taps) {
          quint32 last;
          std::memcpy(&last, p + i * 4, 4);
          const __m128i one = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(last)), zero), zero);
          sum = _mm_add_epi32(sum, _mm_madd_epi16(one, _mm_set1_epi32(int(quint16(w[i])))));
        }
        const quint32 packed = PackChannels(sum);
        std::memcpy(d, &packed, 4);
#else
        int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
        for (int i = 0; i < t.taps; ++i, p += 4) {
          const int k = w[i];
          c0 += p[0] * k; c1 += p[1] * k; c2 += p[2] * k; c3 += p[3] * k;
        }
        d[0] = ClampByte(c0); d[1] = ClampByte(c1); d[2] = ClampByte(c2); d[3] = ClampByte(c3);
#endif
        d += 4;
      }
    }
  });
}

// Each output row is the weighted sum of its taps' rows, accumulated row by row (the SSE2 path
// two rows at a time, bytes of the two interleaved in 16-bit lanes); the same bytes either way.
void ResampleVertical(const QImage& src, QImage& dst, const TapTable& t) {
  const int dw = dst.width() * 4;
  const qsizetype bpl = src.bytesPerLine();
  ParallelRows(dst.height(), qint64(dw) * t.taps / 4, [&](int from, int to) {
    std::vector<int> acc(static_cast<size_t>(dw));
    for (int y = from; y < to; ++y) {
      std::fill(acc.begin(), acc.end(), 0);
      const int16_t* w = &t.weights[size_t(y) * t.taps];
      const uint8_t* base = src.constBits() + bpl * t.first[y];
      int i = 0;
#if defined(__SSE2__)
      const __m128i zero = _mm_setzero_si128();
      for (; i + 1 < t.taps; i += 2) {
        if (w[i] == 0 && w[i + 1] == 0) continue;
        const __m128i k = WeightPair(w, i);
        const uint8_t* s0 = base + bpl * i;
        const uint8_t* s1 = s0 + bpl;
        int* a = acc.data();
        int x = 0;
        for (; x + 16 <= dw; x += 16) {
          const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + x));
          const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + x));
          const __m128i lo = _mm_unpacklo_epi8(r0, r1), hi = _mm_unpackhi_epi8(r0, r1);
          __m128i* out = reinterpret_cast<__m128i*>(a + x);
          _mm_storeu_si128(out, _mm_add_epi32(_mm_loadu_si128(out), _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), k)));
          _mm_storeu_si128(out + 1,
                           _mm_add_epi32(_mm_loadu_si128(out + 1), _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), k)));
          _mm_storeu_si128(out + 2,
                           _mm_add_epi32(_mm_loadu_si128(out + 2), _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), k)));
          _mm_storeu_si128(out + 3,
                           _mm_add_epi32(_mm_loadu_si128(out + 3), _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), k)));
        }
        for (; x < dw; ++x) a[x] += s0[x] * w[i] + s1[x] * w[i + 1];
      }
#endif
      for (; i < t.taps; ++i) {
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

// A premultiplied picture read in place: pixels outside count as transparent.
struct PmPixels {
  const uchar* bits;
  qsizetype bpl;
  int w, h;
  explicit PmPixels(const QImage& pm)
      : bits(pm.constBits()), bpl(pm.bytesPerLine()), w(pm.width()), h(pm.height()) {}
  QRgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return reinterpret_cast<const QRgb*>(bits + y * bpl)[x];
  }
};

// std::floor for the coordinates of a picture, without a call into the maths library.
inline int FloorInt(double v) {
  const int i = int(v);
  return i > v ? i - 1 : i;
}

// The four channels of a pixel as two pairs, each channel in its own 32-bit lane, so that one
// 64-bit product weighs two channels at once.
inline quint64 EvenChannels(QRgb p) { return (p & 0xFFu) | (quint64(p & 0xFF0000u) << 16); }
inline quint64 OddChannels(QRgb p) { return ((p >> 8) & 0xFFu) | (quint64(p >> 24) << 32); }

// Bilinear sample of a premultiplied picture at (x, y); outside counts as transparent. Weights
// in 1/256; each channel is (top * (256 - fy) + bottom * fy + 32768) >> 16, which never leaves
// 0..255, so the lanes cannot overflow into each other.
__attribute__((always_inline)) inline QRgb SampleBilinearPM(const PmPixels& pm, double x, double y) {
  const int x0 = FloorInt(x), y0 = FloorInt(y);
  const quint64 fx = quint64(int((x - x0) * 256.0)), fy = quint64(int((y - y0) * 256.0));
  QRgb p00, p10, p01, p11;
  if (x0 >= 0 && y0 >= 0 && x0 + 1 < pm.w && y0 + 1 < pm.h) {
    const QRgb* r0 = reinterpret_cast<const QRgb*>(pm.bits + y0 * pm.bpl) + x0;
    const QRgb* r1 = reinterpret_cast<const QRgb*>(reinterpret_cast<const uchar*>(r0) + pm.bpl);
    p00 = r0[0]; p10 = r0[1]; p01 = r1[0]; p11 = r1[1];
  } else {
    p00 = pm.At(x0, y0); p10 = pm.At(x0 + 1, y0); p01 = pm.At(x0, y0 + 1); p11 = pm.At(x0 + 1, y0 + 1);
  }
  constexpr quint64 kHalf = 0x0000800000008000ull, kByte = 0x000000FF000000FFull;
  const quint64 gx = 256 - fx, gy = 256 - fy;
  const quint64 eTop = EvenChannels(p00) * gx + EvenChannels(p10) * fx;
  const quint64 eBottom = EvenChannels(p01) * gx + EvenChannels(p11) * fx;
  const quint64 oTop = OddChannels(p00) * gx + OddChannels(p10) * fx;
  const quint64 oBottom = OddChannels(p01) * gx + OddChannels(p11) * fx;
  const quint64 e = ((eTop * gy + eBottom * fy + kHalf) >> 16) & kByte;
  const quint64 o = ((oTop * gy + oBottom * fy + kHalf) >> 16) & kByte;
  return QRgb(e | (e >> 16) | (o << 8) | (o >> 8));
}

QRgb Unpremultiply(QRgb p) { return qUnpremultiply(p); }

// Sine and cosine; small angles (up to one radian, all a twirl of the usual strengths needs)
// by their series to double precision, larger ones by the library.
inline void SinCos(double t, double& sn, double& cs) {
  if (std::fabs(t) > 1.0) {
    sn = std::sin(t);
    cs = std::cos(t);
    return;
  }
  const double t2 = t * t;
  sn = t * (1.0 + t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040 + t2 * (1.0 / 362880 +
       t2 * (-1.0 / 39916800 + t2 * (1.0 / 6227020800.0 + t2 * (-1.0 / 1307674368000.0 +
       t2 * (1.0 / 355687428096000.0)))))))));
  cs = 1.0 + t2 * (-1.0 / 2 + t2 * (1.0 / 24 + t2 * (-1.0 / 720 + t2 * (1.0 / 40320 +
       t2 * (-1.0 / 3628800 + t2 * (1.0 / 479001600.0 + t2 * (-1.0 / 87178291200.0 +
       t2 * (1.0 / 20922789888000.0 + t2 * (-1.0 / 6402373705728000.0)))))))));
}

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
  const int w1 = bitmap.width() - 1, h1 = bitmap.height() - 1;
  const float theta = angle * float(std::numbers::pi) / 180.0f;
  const float c = std::cos(theta), s = std::sin(theta);
  const int nw = int(std::lround(std::fabs(w1 * c) + std::fabs(h1 * s)));
  const int nh = int(std::lround(std::fabs(w1 * s) + std::fabs(h1 * c)));
  const bool nearest = SetBitmapResampler(resampler).kind == TZvResampler::Nearest;
  // Outermost pixels become transparent, so that the turned edges come out smooth. The linear
  // resampler reads a premultiplied copy, where such a pixel is 0.
  QImage source = nearest ? bitmap : bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRgb edgeMask = nearest ? 0x00FFFFFFu : 0u;
  for (int x = 0; x <= w1; ++x) {
    reinterpret_cast<QRgb*>(source.scanLine(0))[x] &= edgeMask;
    reinterpret_cast<QRgb*>(source.scanLine(h1))[x] &= edgeMask;
  }
  for (int y = 0; y <= h1; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(source.scanLine(y));
    row[0] &= edgeMask;
    row[w1] &= edgeMask;
  }
  bitmap = QImage();  // the turned picture takes the memory of the old one
  QImage out(std::max(1, nw), std::max(1, nh), QImage::Format_ARGB32);
  const int ow = out.width(), oh = out.height();
  const double cx = w1 / 2.0, cy = h1 / 2.0;
  const int ox = nw / 2, oy = nh / 2;
  const double cd = c, sd = s;
  // Inverse of: turn counter-clockwise on screen (y grows downwards). The products of each
  // column and each row are worked out once.
  std::vector<double> colC(ow), colS(ow), rowS(oh), rowC(oh);
  for (int x = 0; x < ow; ++x) {
    const double dx = x - ox;
    colC[x] = dx * cd;
    colS[x] = dx * sd;
  }
  for (int y = 0; y < oh; ++y) {
    const double dy = y - oy;
    rowS[y] = dy * sd;
    rowC[y] = dy * cd;
  }
  const PmPixels pm(source);
  uchar* const outBits = out.bits();
  const qsizetype outBpl = out.bytesPerLine();
  ParallelRowsSpread(oh, ow * 8, [&](int y) {
    {
      QRgb* d = reinterpret_cast<QRgb*>(outBits + y * outBpl);
      const double ry = rowS[y], rc = rowC[y];
      for (int x = 0; x < ow; ++x) {
        const double sx = colC[x] - ry + cx;
        const double sy = colS[x] + rc + cy;
        QRgb v = 0;
        if (!(sx < -1.0 || sy < -1.0 || sx > w1 + 1.0 || sy > h1 + 1.0)) {
          if (nearest) {
            const int ix = int(std::lround(sx)), iy = int(std::lround(sy));
            if (ix >= 0 && iy >= 0 && ix <= w1 && iy <= h1) v = pm.At(ix, iy);
          } else {
            v = Unpremultiply(SampleBilinearPM(pm, sx, sy));
          }
        }
        d[x] = v;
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
  // The part of the picture that stays, in the new picture's coordinates; the rest is filled.
  const int x0 = std::max(0, left), x1 = std::min(nw, left + bitmap.width());
  const int y0 = std::max(0, top), y1 = std::min(nh, top + bitmap.height());
  uchar* const bits = out.bits();
  const qsizetype bpl = out.bytesPerLine();
  ParallelRows(nh, nw, [&](int from, int to) {
    for (int ty = from; ty < to; ++ty) {
      QRgb* d = reinterpret_cast<QRgb*>(bits + ty * bpl);
      if (ty < y0 || ty >= y1 || x0 >= x1) {
        std::fill(d, d + nw, fill);
        continue;
      }
      std::fill(d, d + x0, fill);
      std::memcpy(d + x0, bitmap.constScanLine(ty - top) + size_t(x0 - left) * 4, size_t(x1 - x0) * 4);
      std::fill(d + x1, d + nw, fill);
    }
  });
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
  if (left == 0 && top == 0 && nw == bitmap.width() && nh == bitmap.height()) return;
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
  // Read row by row: the content's first and last rows, then its leftmost and rightmost
  // columns, each row only read up to the columns already found.
  auto row = [&](int y) { return reinterpret_cast<const QRgb*>(bitmap.constScanLine(y)); };
  auto rowHasContent = [&](int y) {
    const QRgb* p = row(y);
    for (int x = 0; x < w; ++x)
      if (p[x] >> 24) return true;
    return false;
  };
  int firstRow = 0;
  while (firstRow < h && !rowHasContent(firstRow)) ++firstRow;
  if (firstRow == h) return;  // no content at all: leave the picture as it is
  int lastRow = h - 1;
  while (!rowHasContent(lastRow)) --lastRow;
  int left = w, right = -1;
  for (int y = firstRow; y <= lastRow; ++y) {
    const QRgb* p = row(y);
    for (int x = 0; x < left; ++x)
      if (p[x] >> 24) { left = x; break; }
    for (int x = w - 1; x > right; --x)
      if (p[x] >> 24) { right = x; break; }
  }
  const int top = std::max(0, firstRow - 1);
  CropBitmapToRect(bitmap, left, top, right + 1, lastRow + 1);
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
  const QImage pmImage = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  bitmap = QImage();
  const PmPixels pm(pmImage);
  QImage out(w, h, QImage::Format_ARGB32);
  uchar* const outBits = out.bits();
  const qsizetype outBpl = out.bytesPerLine();
  // The projective map as QTransform works it out, with the products of each column and each
  // row taken once.
  const bool projective = t.type() == QTransform::TxProject;
  std::vector<double> colX(w), colY(w), colW(w), rowX(h), rowY(h), rowW(h);
  for (int x = 0; x < w; ++x) {
    colX[x] = t.m11() * x;
    colY[x] = t.m12() * x;
    colW[x] = t.m13() * x;
  }
  for (int y = 0; y < h; ++y) {
    rowX[y] = t.m21() * y;
    rowY[y] = t.m22() * y;
    rowW[y] = t.m23() * y;
  }
  const double m31 = t.m31(), m32 = t.m32(), m33 = t.m33();
  ParallelRowsSpread(h, w * 8, [&](int y) {
    {
      QRgb* d = reinterpret_cast<QRgb*>(outBits + y * outBpl);
      for (int x = 0; x < w; ++x) {
        double px, py;
        if (projective) {
          px = colX[x] + rowX[y] + m31;
          py = colY[x] + rowY[y] + m32;
          double q = colW[x] + rowW[y] + m33;
          if (q < 0.000001) q = 0.000001;
          q = 1. / q;
          px *= q;
          py *= q;
        } else {
          const QPointF p = t.map(QPointF(x, y));
          px = p.x();
          py = p.y();
        }
        QRgb v = 0;
        if (!(px < -0.5 || py < -0.5 || px > W1 + 0.5 || py > H1 + 0.5))
          v = Unpremultiply(SampleBilinearPM(pm, std::clamp(px, 0.0, W1), std::clamp(py, 0.0, H1)));
        d[x] = v;
      }
    }
  });
  bitmap = out;
  TrimTransparentBorders(bitmap);
}

void TwirlBitmap(QImage& bitmap, int strength, bool interpolate) {
  if (bitmap.isNull()) return;
  NormalizeBitmap32(bitmap);
  const int pw = bitmap.width(), ph = bitmap.height();
  const float r = std::sqrt(float((pw / 2) * (pw / 2) + (ph / 2) * (ph / 2)));
  const int side = int(std::ceil(2.0f * r));
  // The picture is twirled inside a square canvas that holds it turned any way, centred in it;
  // the canvas outside the picture is transparent. Rather than filling such a canvas first,
  // pixels are read from the picture itself, shifted by its place (ox, oy) on the canvas.
  const int w = std::max(side, pw), h = std::max(side, ph);
  const int ox = (w - pw) / 2, oy = (h - ph) / 2;
  const QImage source = interpolate ? bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied) : bitmap;
  bitmap = QImage();
  const PmPixels pixels(source);
  const double cx = w / 2.0, cy = h / 2.0;
  const double k = -double(strength) / 5.0 / h;
  // A ring keeps its distance from the centre: rings beyond the farthest corner of the picture
  // (with a margin for the sampled neighbours) stay transparent.
  const double farX = std::max(std::fabs(ox - cx), std::fabs(ox + pw - cx));
  const double farY = std::max(std::fabs(oy - cy), std::fabs(oy + ph - cy));
  const double reach = std::sqrt(farX * farX + farY * farY) + 3.0;
  std::vector<double> colD(w), colD2(w), rowD(h), rowD2(h);
  for (int x = 0; x < w; ++x) {
    colD[x] = x - cx;
    colD2[x] = colD[x] * colD[x];
  }
  for (int y = 0; y < h; ++y) {
    rowD[y] = y - cy;
    rowD2[y] = rowD[y] * rowD[y];
  }
  QImage out(w, h, QImage::Format_ARGB32);
  uchar* const outBits = out.bits();
  const qsizetype outBpl = out.bytesPerLine();
  ParallelRowsSpread(h, w * 16, [&](int y) {
    {
      QRgb* d = reinterpret_cast<QRgb*>(outBits + y * outBpl);
      const double dy = rowD[y], dy2 = rowD2[y];
      for (int x = 0; x < w; ++x) {
        const double dist = std::sqrt(colD2[x] + dy2);
        if (dist > reach) {
          d[x] = 0;
          continue;
        }
        // Turned by an angle that grows with the distance: the point's own angle plus
        // dist * k, as a rotation of (dx, dy).
        double sn, cs;
        SinCos(dist * k, sn, cs);
        const double dx = colD[x];
        const double sx = cx + (dx * cs - dy * sn), sy = cy + (dx * sn + dy * cs);
        if (interpolate) {
          const double px = FloorInt(sx * 256.0) / 256.0 - ox, py = FloorInt(sy * 256.0) / 256.0 - oy;
          // Neighbours all beside the picture: transparent.
          d[x] = px < -1.0 || py < -1.0 || px >= pw || py >= ph
                     ? 0
                     : Unpremultiply(SampleBilinearPM(pixels, px, py));
        } else {
          d[x] = pixels.At(int(std::lround(sx)) - ox, int(std::lround(sy)) - oy);
        }
      }
    }
  });
  bitmap = out;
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
  uchar* const bits = out.bits();
  const qsizetype bpl = out.bytesPerLine();
  const int divisor = MulDiv(height, 10, fade);
  // The picture, the gap, the fading reflection and the transparent rows below it, each row
  // written once.
  ParallelRows(out.height(), w, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      QRgb* d = reinterpret_cast<QRgb*>(bits + y * bpl);
      const int i = y - H - gap;
      if (y < H) {
        std::memcpy(d, bitmap.constScanLine(y), size_t(w) * 4);
      } else if (i >= 0 && i < height) {
        const QRgb* s = reinterpret_cast<const QRgb*>(bitmap.constScanLine(H - 1 - i));
        for (int x = 0; x < w; ++x) {
          const int a = std::clamp(MulDiv(qAlpha(s[x]), height - i, divisor), 0, 255);
          d[x] = (s[x] & 0x00FFFFFF) | (QRgb(a) << 24);
        }
      } else {
        std::fill(d, d + w, QRgb(0));
      }
    }
  });
  bitmap = out;
}

void ApplyExifOrientation(QImage& bitmap, int orientation) {
  switch (orientation) {
  case 2: bitmap = bitmap.mirrored(true, false); break;
  case 3: RotateBitmap(bitmap, 180); break;
  case 4: bitmap = bitmap.mirrored(false, true); break;
  case 5: // transpose
    RotateBitmap(bitmap, 270);
    bitmap = bitmap.mirrored(true, false);
    break;
  case 6: RotateBitmap(bitmap, 270); break;
  case 7: // transverse
    RotateBitmap(bitmap, 90);
    bitmap = bitmap.mirrored(true, false);
    break;
  case 8: RotateBitmap(bitmap, 90); break;
  default: break;
  }
  NormalizeBitmap32(bitmap);
}
