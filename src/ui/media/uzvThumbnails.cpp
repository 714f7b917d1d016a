/*
 * Reads picture files at a small size into one cache shared by the whole program, and draws them
 * or a placeholder. ThumbnailImage builds a key from the file's state and the box, answers from
 * the cache when it can and decodes otherwise; DrawPicThumb paints what it returns. The cache and
 * the read counter have no lock, so these calls belong on one thread. TZvPictureBox stands apart:
 * it leaves its content to a painter function and turns clicks and keys into one signal.
 */
#include "uzvThumbnails.h"

#include <QtCore/QCache>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "sDVGettext.h"

namespace {

// About 48 MB of decoded thumbnails; the cost is counted in kilobytes.
QCache<QString, QImage>& Cache() {
  static QCache<QString, QImage> cache(48 * 1024);
  return cache;
}
int gReads = 0;

} // namespace

QImage ThumbnailImage(const QString& file, const QSize& box) {
  if (file.isEmpty() || box.width() <= 0 || box.height() <= 0) return {};
  const QFileInfo info(file);
  if (!info.isFile()) return {};
  // A changed file gets a new key, so its old entry is simply not found again and stays until the
  // cache drops it. Each box size has an entry of its own.
  const QString key = QStringLiteral("%1|%2|%3|%4x%5")
                          .arg(info.absoluteFilePath())
                          .arg(info.lastModified().toMSecsSinceEpoch())
                          .arg(info.size())
                          .arg(box.width())
                          .arg(box.height());
  if (const QImage* cached = Cache().object(key)) return *cached;
  // Counted before the read, so a file that fails to decode counts too; failures are not cached
  // and are tried again at the next call.
  ++gReads;
  QImageReader reader(file);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid() && !full.isEmpty()) {
    // A picture of 5000 x 10 in a box of 100 x 100 would shrink to 100 x 0; expandedTo makes that
    // 100 x 1.
    const QSize fitted = full.width() <= box.width() && full.height() <= box.height()
                             ? full
                             : full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // This size applies before the automatic rotation, so a picture turned by a quarter can still
    // exceed the box after reading; the check below shrinks it again.
    reader.setScaledSize(fitted);
  }
  QImage image = reader.read();
  // A reader that cannot scale while decoding hands back the whole picture.
  if (!image.isNull() && (image.width() > box.width() || image.height() > box.height()))
    image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  if (image.isNull()) return {};
  // The cache owns the copy and may drop it at once, so the local image is returned. An image
  // under one kilobyte still costs 1, or it would not count towards the limit.
  Cache().insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
  return image;
}

int ThumbnailReads() { return gReads; }

void ClearThumbnailCache() { Cache().clear(); }

void DrawPicThumb(const QString& file, QPainter& painter, const QRect& rect, bool focused, const QString& caption) {
  const QPalette palette = QApplication::palette();
  painter.fillRect(rect, focused ? palette.color(QPalette::Highlight) : QColor(Qt::white));
  // Read at the device's pixel size so that high-density screens get a sharp picture.
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  QImage image = ThumbnailImage(file, rect.size() * dpr);
  if (!image.isNull()) {
    // On a screen with ratio 2, a rectangle of 100 x 100 reads up to 200 x 200 pixels; the ratio
    // set here makes them cover 100 x 100 again.
    image.setDevicePixelRatio(dpr);
    const QSizeF shown = image.deviceIndependentSize();
    const QPointF at(rect.left() + int((rect.width() - shown.width()) / 2), rect.top() + int((rect.height() - shown.height()) / 2));
    painter.drawImage(at, image);
    return;
  }
  if (caption.isEmpty()) return;
  const QString text = caption == QLatin1String("<auto>") ? ZvTr("No picture") : QString();
  painter.save();
  painter.setPen(palette.color(QPalette::WindowText));
  painter.drawText(rect, Qt::AlignCenter, text);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  const QRect square(rect.left() + (rect.width() - 96) / 2, rect.top() + (rect.height() - 96) / 2, 96, 96);
  painter.drawRect(square);
  painter.restore();
}

TZvPictureBox::TZvPictureBox(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(96);
}

QSize TZvPictureBox::sizeHint() const { return {200, 150}; }

void TZvPictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (FPainter) FPainter(painter, rect());
  if (hasFocus()) {
    QPen pen(palette().color(QPalette::Highlight));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size, so
    // it is reduced to keep them visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TZvPictureBox::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the box cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

void TZvPictureBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Q_EMIT clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}
