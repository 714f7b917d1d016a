/*
 * Stamps a text over pictures and over the files that hold them. StampWatermarkFiles has each
 * decoded picture stamped in memory by DrawWatermark and starts writing only once the whole list
 * is ready. DrawWatermark derives a character height from the picture size, renders a layer for it
 * and blends that layer at the place computed from both sizes. The former bytes kept beside each
 * picture are what a failed write is undone with.
 */
#include "uzvWatermark.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

#include "uzvColorFilters.h"
#include "uzvPictureFiles.h"

QString DefaultWatermarkFont() { return QStringLiteral("DejaVu Sans"); }

// The index counts from 0: index 9 on a 1024 x 768 picture gives 768 * 12 / 100 = 92.16, so 92
// pixels.
int WatermarkCharHeight(const QSize& picture, int sizeIndex) {
  return int(std::lround(std::min(picture.width(), picture.height()) * (sizeIndex + 3) / 100.0));
}

QImage RenderWatermarkLayer(const QString& text, const QString& font, int charHeight) {
  QFont f(font.isEmpty() ? DefaultWatermarkFont() : font);
  // QFont needs a pixel size above 0, and the height of a tiny picture can round to 0.
  f.setPixelSize(std::max(1, charHeight));
  // The sign reads as a stamp: heavy strokes whatever the family.
  f.setWeight(QFont::Bold);
  const QFontMetrics metrics(f);
  const int w = std::max(1, metrics.horizontalAdvance(text));
  const int h = std::max(1, metrics.height());
  QImage layer(w + 20, h + 2, QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setFont(f);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    p.drawText(QRect(12, 7, w, h), Qt::AlignLeft | Qt::AlignTop, text);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 5, w, h), Qt::AlignLeft | Qt::AlignTop, text);
  }
  GaussianBlurBitmap(layer, std::max(1.0, charHeight / 150.0), 1.0);
  return layer;
}

QPoint PlaceWatermark(const QSize& picture, const QSize& layer, int position, int dx, int dy, int margin) {
  const int W = picture.width(), H = picture.height(), w = layer.width(), h = layer.height();
  const int a = int(std::lround(W * dx / 100.0));
  const int b = int(std::lround(H * dy / 100.0));
  // With W = 1000, w = 300 and dx = 10, a is 100, so left is 100, centre 350 and right 600. The
  // centred column ignores dx. A layer wider than the picture gets a negative left, while right
  // stops at 0.
  const int left = std::min(a, W - w), centre = (W - w) / 2, right = std::max(0, W - w - a);
  const int top = std::min(b, H - h), bottom = std::max(0, H - h - margin - b);
  using P = TZvWatermarkPlace;
  switch (position) {
  case int(P::TopLeft): return {left, top};
  case int(P::TopCentered): return {centre, top};
  case int(P::TopRight): return {right, top};
  case int(P::BottomLeft): return {left, bottom};
  case int(P::BottomCentered): return {centre, bottom};
  case int(P::BottomRight): return {right, bottom};
  default: return {0, 0};
  }
}

void DrawWatermark(QImage& picture, const TZvWatermarkStyle& style, int margin) {
  if (picture.isNull() || style.Text.isEmpty()) return;
  const QImage layer = RenderWatermarkLayer(style.Text, style.Font, WatermarkCharHeight(picture.size(), style.Size));
  const QPoint at = PlaceWatermark(picture.size(), layer.size(), style.Position, style.Dx, style.Dy, margin);
  const QImage::Format format = picture.format();
  // QPainter cannot draw on indexed pictures, so the blending happens on a 32-bit copy and the
  // former format is put back afterwards.
  QImage canvas = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&canvas);
    p.setOpacity(std::clamp(style.Opacity, 0, 255) / 255.0);
    p.drawImage(at, layer);
  }
  picture = canvas.convertToFormat(format == QImage::Format_Invalid ? QImage::Format_ARGB32 : format);
}

namespace {

void RestoreFile(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  // Without commit the QSaveFile drops its temporary file and the target keeps what it held.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
}

} // namespace

QString StampWatermarkFiles(const QStringList& files, const TZvWatermarkStyle& style, int margin,
                            const TZvWatermarkWriter& writer) {
  struct TStamp {
    QString File;
    QByteArray Former;
    QImage Picture;
  };
  std::vector<TStamp> stamps;
  try {
    for (const QString& file : files) {
      TStamp s{file, {}, {}};
      QFile in(file);
      if (!in.open(QIODevice::ReadOnly)) return file + QStringLiteral(": ") + in.errorString();
      s.Former = in.readAll();
      LoadPictureFile(s.Picture, file);
      // Returning from this loop is harmless to the files, since none has been written yet.
      if (s.Picture.isNull()) return file;
      DrawWatermark(s.Picture, style, margin);
      stamps.push_back(std::move(s));
    }
  } catch (const EZvPictureError& e) {
    return e.Message();
  }
  const TZvWatermarkWriter write =
      writer ? writer : [](const QImage& picture, const QString& fileName) { SavePictureFile(picture, fileName); };
  for (size_t i = 0; i < stamps.size(); ++i) {
    try {
      write(stamps[i].Picture, stamps[i].File);
    } catch (const EZvPictureError& e) {
      // Only the files before i are put back: a writer that throws is expected to have written
      // nothing to file i.
      for (size_t j = 0; j < i; ++j) RestoreFile(stamps[j].File, stamps[j].Former);
      return e.Message();
    }
  }
  return QString();
}
