#include "uzvPictureFrames.h"

#include "uzvBitmapGeometry.h"
#include "uzvColorFilters.h"
#include "uzvPictureBands.h"
#include "uzvPictureFiles.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr QRgb kOpaqueBlack = 0xFF000000u;

inline QRgb Pixel(const QImage& img, int x, int y) {
  return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
}

// The file of that name in the folder, its letter case ignored; empty when there is none.
QString FindInFolder(const QString& folder, const QString& name) {
  const QString exact = folder + name;
  if (QFileInfo(exact).isFile()) return exact;
  const QStringList entries = QDir(folder).entryList(QDir::Files);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) return folder + e;
  return QString();
}

// Scales a frame or mask picture to the framed picture's exact size, interpolating linearly
// between its pixels (premultiplied, so that transparent pixels lend no colour). Frames are
// small and pictures large: Qt's scaler does this several times faster than the resampler
// of the picture routines, which matters on every slider step of the picture editor.
QImage ScaledTo(const QImage& img, int w, int h) {
  if (img.width() == w && img.height() == h) return img;
  return img.convertToFormat(QImage::Format_ARGB32_Premultiplied)
      .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32);
}

// The frame and mask pictures last scaled to a picture's size. The picture editor frames the
// same picture on every slider step; scaling the two anew each time costs more than all the
// other steps together. The files' times and sizes tell when they changed on disk.
struct TScaledFrame {
  QString frameFile, maskFile;
  QDateTime frameTime, maskTime;
  qint64 frameBytes = -1, maskBytes = -1;
  bool portrait = false;
  int w = 0, h = 0;
  QImage frame, mask;

  bool SameAs(const TScaledFrame& o) const {
    return frameFile == o.frameFile && maskFile == o.maskFile && frameTime == o.frameTime &&
           maskTime == o.maskTime && frameBytes == o.frameBytes && maskBytes == o.maskBytes &&
           portrait == o.portrait && w == o.w && h == o.h;
  }
};

TScaledFrame StampOf(const QString& frameFile, const QString& maskFile, bool portrait, int w, int h) {
  TScaledFrame s;
  s.frameFile = frameFile;
  s.maskFile = maskFile;
  if (!frameFile.isEmpty()) {
    const QFileInfo f(frameFile);
    s.frameTime = f.lastModified();
    s.frameBytes = f.size();
  }
  if (!maskFile.isEmpty()) {
    const QFileInfo m(maskFile);
    s.maskTime = m.lastModified();
    s.maskBytes = m.size();
  }
  s.portrait = portrait;
  s.w = w;
  s.h = h;
  return s;
}

QMutex gScaledFrameLock;
TScaledFrame gScaledFrame;

// A quarter turn clockwise followed by a left-right mirror: rows become columns.
QImage Transposed(const QImage& src) {
  QImage out(src.height(), src.width(), QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < src.width(); ++x) reinterpret_cast<QRgb*>(out.scanLine(x))[y] = s[x];
  }
  return out;
}

// Scans from the centre outwards along the middle row and column up to the first pixel
// for which stop is true; the scans end at the edges at the latest.
template <typename Stop>
TDVRect ScanFromCentre(const QImage& img, Stop stop) {
  const int w = img.width(), h = img.height(), cx = w / 2, cy = h / 2;
  TDVRect r;
  int x = cx;
  while (x > 0 && !stop(Pixel(img, x, cy))) --x;
  r.Left = x;
  x = cx;
  while (x < w - 1 && !stop(Pixel(img, x, cy))) ++x;
  r.Right = w - 1 - x;
  int y = cy;
  while (y > 0 && !stop(Pixel(img, cx, y))) --y;
  r.Top = y;
  y = cy;
  while (y < h - 1 && !stop(Pixel(img, cx, y))) ++y;
  r.Bottom = h - 1 - y;
  return r;
}

bool ColumnBlack(const QImage& img, int x) {
  for (int y = 0; y < img.height(); ++y)
    if (Pixel(img, x, y) != kOpaqueBlack) return false;
  return true;
}

bool RowBlack(const QImage& img, int y) {
  const QRgb* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
  for (int x = 0; x < img.width(); ++x)
    if (p[x] != kOpaqueBlack) return false;
  return true;
}

// Insets of a mask alone: its whole opaque black border columns and rows, counted the way
// the frames were made for (one more than the black lines on each side).
TDVRect MaskBorderInsets(const QImage& m) {
  const int w = m.width(), h = m.height(), cx = w / 2, cy = h / 2;
  TDVRect r;
  int i = 0;
  while (i < cx) {
    const bool black = ColumnBlack(m, i);
    ++i;
    if (!black) break;
  }
  r.Left = i;
  i = w - 1;
  while (i > cx) {
    const bool black = ColumnBlack(m, i);
    --i;
    if (!black) break;
  }
  r.Right = w - 1 - i;
  i = 0;
  while (i < cy) {
    const bool black = RowBlack(m, i);
    ++i;
    if (!black) break;
  }
  r.Top = i;
  i = h - 1;
  while (i > cy) {
    const bool black = RowBlack(m, i);
    --i;
    if (!black) break;
  }
  r.Bottom = h - 1 - i;
  return r;
}

void DrawOutline(QImage& img, QRgb c) {
  const int w = img.width(), h = img.height();
  if (w <= 0 || h <= 0) return;
  QRgb* top = reinterpret_cast<QRgb*>(img.scanLine(0));
  QRgb* bottom = reinterpret_cast<QRgb*>(img.scanLine(h - 1));
  for (int x = 0; x < w; ++x) top[x] = bottom[x] = c;
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    row[0] = row[w - 1] = c;
  }
}

QString CaptionSigns(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("((c))"), QStringLiteral("\u00a9"), Qt::CaseInsensitive);
  t.replace(QStringLiteral("((r))"), QStringLiteral("\u00ae"), Qt::CaseInsensitive);
  t.replace(QStringLiteral("<<"), QStringLiteral("\u00ab"));
  t.replace(QStringLiteral(">>"), QStringLiteral("\u00bb"));
  return t;
}

}  // namespace

TDVRect MeasureFrameInsets(const QImage& frame, const QImage& mask) {
  if (!mask.isNull() && !frame.isNull())
    return ScanFromCentre(mask, [](QRgb p) { return p == kOpaqueBlack; });
  if (!frame.isNull()) return ScanFromCentre(frame, [](QRgb p) { return qAlpha(p) == 255; });
  if (!mask.isNull()) return MaskBorderInsets(mask);
  return TDVRect();
}

TDVRect ApplyPictureFrame(QImage& bitmap, const QString& frameDir, QRgb fill) {
  NormalizeBitmap32(bitmap);
  const QString folder =
      frameDir.endsWith(u'/') || frameDir.isEmpty() ? frameDir : frameDir + u'/';
  TDVRect result{0, 0, bitmap.width(), bitmap.height()};
  if (bitmap.isNull()) return result;

  if (folder.contains(QLatin1StringView(kSimpleBorderFrame), Qt::CaseSensitive)) {
    DrawOutline(bitmap, kOpaqueBlack);
    return result;
  }

  const QString frameFile = FindInFolder(folder, QStringLiteral("frame.png"));
  const QString maskFile = FindInFolder(folder, QStringLiteral("alpha.png"));
  if (frameFile.isEmpty() && maskFile.isEmpty()) return result;
  QImage frame, mask;
  if (!frameFile.isEmpty()) LoadPngFile(frame, frameFile);
  if (!maskFile.isEmpty()) LoadPngFile(mask, maskFile);
  if (!frame.isNull() && !mask.isNull())
    ResizeBitmapTo(mask, frame.width(), frame.height(), QStringLiteral("TLinearResampler"), false);

  const bool portrait = bitmap.height() > bitmap.width();
  if (portrait) {
    if (!frame.isNull()) frame = Transposed(frame);
    if (!mask.isNull()) mask = Transposed(mask);
  }

  const QImage& measured = mask.isNull() ? frame : mask;
  const TDVRect in = MeasureFrameInsets(frame, mask);
  const int winW = measured.width() - in.Left - in.Right;
  const int winH = measured.height() - in.Top - in.Bottom;
  if (winW <= 0 || winH <= 0) return result;  // a frame without a picture window
  const float sx = float(bitmap.width()) / float(winW);
  const float sy = float(bitmap.height()) / float(winH);
  const int ml = RoundEven(in.Left * sx), mt = RoundEven(in.Top * sy);
  const int mr = RoundEven(in.Right * sx), mb = RoundEven(in.Bottom * sy);
  const int w = bitmap.width(), h = bitmap.height();
  ExpandBitmap(bitmap, ml, mt, mr, mb, 0);
  result = TDVRect{ml, mt, ml + w, mt + h};

  const int gw = bitmap.width(), gh = bitmap.height();
  TScaledFrame scaled = StampOf(frameFile, maskFile, portrait, gw, gh);
  {
    const QMutexLocker lock(&gScaledFrameLock);
    if (gScaledFrame.SameAs(scaled)) {
      scaled.frame = gScaledFrame.frame;
      scaled.mask = gScaledFrame.mask;
    }
  }
  if (scaled.frame.isNull() && scaled.mask.isNull()) {
    if (!mask.isNull()) scaled.mask = ScaledTo(mask, gw, gh);
    if (!frame.isNull()) scaled.frame = ScaledTo(frame, gw, gh);
    const QMutexLocker lock(&gScaledFrameLock);
    gScaledFrame = scaled;
  }
  uchar* const bits = bitmap.bits();
  const qsizetype bpl = bitmap.bytesPerLine();
  if (!scaled.mask.isNull()) {
    const QImage& m = scaled.mask;
    ForEachBand(gh, gw, 1, [&](int from, int to) {
      for (int y = from; y < to; ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(bits + y * bpl);
        const QRgb* ms = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        for (int x = 0; x < gw; ++x) {
          const int intensity = (qRed(ms[x]) * 61 + qGreen(ms[x]) * 174 + qBlue(ms[x]) * 21) >> 8;
          // MulDiv(alpha, intensity, 255) for these non-negative values
          const int a = (qAlpha(d[x]) * intensity + 127) / 255;
          d[x] = (d[x] & 0x00FFFFFFu) | (QRgb(a) << 24);
        }
      }
    });
  }
  if (!scaled.frame.isNull()) {
    // The frame over the picture, both over the fill; written into the picture, so that the
    // scaled frame stays as it is for the next call.
    const QImage& f = scaled.frame;
    ForEachBand(gh, gw, 1, [&](int from, int to) {
      for (int y = from; y < to; ++y) {
        const QRgb* fs = reinterpret_cast<const QRgb*>(f.constScanLine(y));
        QRgb* b = reinterpret_cast<QRgb*>(bits + y * bpl);
        for (int x = 0; x < gw; ++x) b[x] = BlendReg(BlendReg(fs[x], b[x]), fill);
      }
    });
  }
  return result;
}

QFont TextStyleFont(const TDVTextStyle& style) {
  QFont font(style.FFontName);
  font.setPixelSize(std::max(1, MulDiv(style.FFontSize, 96, 72)));
  font.setBold(style.FFontStyle & fsBold);
  font.setItalic(style.FFontStyle & fsItalic);
  font.setUnderline(style.FFontStyle & fsUnderline);
  font.setStrikeOut(style.FFontStyle & fsStrikeOut);
  return font;
}

void RenderStyledText(QImage& bitmap, const QString& text, const TDVTextStyle& style,
                      float angle, int charset) {
  Q_UNUSED(charset);
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  const QStringList lines = CaptionSigns(text).split(lineBreak);
  const QFont font = TextStyleFont(style);
  const QFontMetrics fm(font);
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
  const int lineHeight = fm.height();

  int ox = 0, oy = 0, extraW = 0, extraH = 0;
  if (style.FShadow) {
    ox = style.FShadowDx <= 0 ? -style.FShadowDx : 0;
    oy = style.FShadowDy <= 0 ? -style.FShadowDy : 0;
    extraW = std::abs(style.FShadowDx);
    extraH = std::abs(style.FShadowDy);
  }
  const int w = std::max(1, widest + 2 * style.FHBorder + extraW);
  const int h = std::max(1, int(lines.size()) * lineHeight + 2 * style.FVBorder + extraH);
  QImage canvas(w, h, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(0);
  {
    QPainter p(&canvas);
    p.setFont(font);
    p.setPen(QColor::fromRgb(ColorValueToPixel(style.FFontColor)));
    for (int i = 0; i < lines.size(); ++i)
      p.drawText(style.FHBorder + ox, style.FVBorder + oy + i * lineHeight + fm.ascent(), lines[i]);
  }
  bitmap = canvas.convertToFormat(QImage::Format_ARGB32);

  if (style.FAntiAlias > 0) GaussianBlurBitmap(bitmap, style.FAntiAlias / 10.0 + 0.4, 1.0);
  if (style.FStroke)
    AddSoftShadow(bitmap, 0, 0, style.FStrokeDiffusion, style.FStrokeOpacity,
                  ColorValueToPixel(style.FStrokeColor));
  if (style.FShadow)
    AddSoftShadow(bitmap, style.FShadowDx, style.FShadowDy, style.FShadowDiffusion,
                  style.FShadowOpacity, ColorValueToPixel(style.FShadowColor));
  if (style.FEffectMirror) AddMirrorReflection(bitmap, 0, bitmap.height(), 7);
  if (style.FBkgnd) {
    const QRgb alpha = QRgb(style.FBkgndOpacity) << 24;
    QImage box(bitmap.size(), QImage::Format_ARGB32);
    box.fill((ColorValueToPixel(style.FBkgndFillColor) & 0x00FFFFFFu) | alpha);
    DrawOutline(box, (ColorValueToPixel(style.FBkgndFrameColor) & 0x00FFFFFFu) | alpha);
    BlendOverBitmap(bitmap, box);
  }
  if (angle != 0.0f) RotateBitmap(bitmap, angle, QStringLiteral("TLinearResampler"));
}

void AddSoftShadow(QImage& bitmap, int dx, int dy, double diffusion, double opacity, QRgb color) {
  if (bitmap.isNull()) return;
  NormalizeBitmap32(bitmap);
  QImage shadow;
  MakeSilhouette(shadow, bitmap, color, false);
  // Moves the pixel memory as a whole, the way the bitmap library rolls a picture: a shift
  // to the right wraps into the next row, and uncovered pixels keep their old values.
  const qsizetype count = qsizetype(shadow.width()) * shadow.height();
  const qsizetype offset = qsizetype(dx) + qsizetype(dy) * shadow.width();
  if (offset != 0 && std::abs(offset) < count) {
    QRgb* bits = reinterpret_cast<QRgb*>(shadow.bits());
    if (offset > 0)
      std::memmove(bits + offset, bits, size_t(count - offset) * sizeof(QRgb));
    else
      std::memmove(bits, bits - offset, size_t(count + offset) * sizeof(QRgb));
  }
  GaussianBlurBitmap(shadow, diffusion, opacity);
  BlendOverBitmap(bitmap, shadow);
}
