/*
 * Resizes a picture file through one process-wide replaceable function, looked up at each call.
 * While that slot is empty, the built-in path decodes the source, works out a target size, scales
 * only if it differs and writes the result; its failures are thrown as EDVFileError naming the
 * file.
 */
#include "uzvSitePictureResizer.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

#include "sDVFiles.h"

namespace {

// The plain resizer: Qt's picture formats, bilinear scaling, written atomically.
void PlainResizeSitePicture(const QString& source, const QString& destination, int maxWidth, int maxHeight,
                            const QString& /*resampler*/) {
  QImageReader reader(source);
  // Applies the stored orientation while reading, so the limits below are compared with the
  // upright width and height.
  reader.setAutoTransform(true);
  QImage picture = reader.read();
  if (picture.isNull())
    throw EDVFileError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), reader.errorString()));
  const int w = picture.width(), h = picture.height();
  QSize target(w, h);
  // Height alone decides here, upwards too: 1x500 at height 100 gives a width of 0.2, rounded to 0
  // and raised to 1.
  if (maxWidth <= 0 && maxHeight > 0) {
    target = QSize(qMax(1, qRound(double(w) * maxHeight / h)), maxHeight);
  } else if (maxWidth > 0 && maxHeight > 0 && (w > maxWidth || h > maxHeight)) {
    // 800x600 into 200x200 becomes 200x150; a picture already within both limits keeps its size.
    target = QSize(w, h).scaled(maxWidth, maxHeight, Qt::KeepAspectRatio);
  } else if (maxWidth > 0 && maxHeight <= 0 && w > maxWidth) {
    target = QSize(maxWidth, qMax(1, qRound(double(h) * maxWidth / w)));
  }
  if (target != picture.size()) picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QSaveFile file(destination);
  // The writer is given a device, so the format is passed explicitly.
  const QByteArray format = QFileInfo(destination).suffix().toLower().toLatin1();
  if (!file.open(QIODevice::WriteOnly))
    throw EDVFileError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(destination), file.errorString()));
  QImageWriter writer(&file, format);
  if (!writer.write(picture) || !file.commit()) {
    // When the picture was written but the commit failed, the writer has no error of its own and
    // the file's text explains it.
    const QString why = writer.error() != QImageWriter::UnknownError ? writer.errorString() : file.errorString();
    file.cancelWriting();
    throw EDVFileError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(destination), why));
  }
}

TZvPictureResizer& SitePictureResizerSlot() {
  static TZvPictureResizer resizer;
  return resizer;
}

} // namespace

void SetSitePictureResizer(TZvPictureResizer resizer) { SitePictureResizerSlot() = std::move(resizer); }

void ResizeSitePicture(const QString& source, const QString& destination, int maxWidth, int maxHeight,
                       const QString& resampler) {
  if (const TZvPictureResizer& resizer = SitePictureResizerSlot())
    resizer(source, destination, maxWidth, maxHeight, resampler);
  else
    PlainResizeSitePicture(source, destination, maxWidth, maxHeight, resampler);
}
