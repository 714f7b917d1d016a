/*
 * Draws file list rows with a thumbnail and a two-line caption, making the thumbnails in the
 * background. When the delegate asks for one that is not in memory, the cache returns an empty
 * image and queues a job, which loads the thumbnail from disk or makes it. The result is posted
 * back to the cache's own thread, stored, and announced by Ready; the view then repaints and finds
 * it. The in-memory tables are touched only outside the job, so they need no lock.
 */
#include "uzvFileListThumbnails.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>

#include "sDVUtils.h"
#include "uzvFolders.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// Used by both sizeHint and paint, which must agree: paint takes off the same two paddings to get
// the side of the picture box.
constexpr int kRowPadding = 4;

} // namespace

TZvThumbnailCache::TZvThumbnailCache(QObject* parent) : QObject(parent) { FPool.setMaxThreadCount(1); }

// Jobs post their results to this object, so they have to end before it goes.
TZvThumbnailCache::~TZvThumbnailCache() { FPool.waitForDone(); }

QString TZvThumbnailCache::CacheDir() { return DataDir() + QStringLiteral("cache/thumbnails/"); }

QString TZvThumbnailCache::ThumbnailFile(const QString& picture, int box, const QColor& background) {
  const QFileInfo info(picture);
  if (!info.isFile()) return {};
  // Path, size, time, box and background all go into the name, so a change in one of them leads to
  // another file and nothing has to be invalidated. The line breaks keep fields apart: 12 and 3
  // differ from 1 and 23.
  const QString key = info.absoluteFilePath() + u'\n' + QString::number(info.size()) + u'\n' +
                      QString::number(info.lastModified().toMSecsSinceEpoch()) + u'\n' + QString::number(box) + u'\n' +
                      background.name();
  const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
  return CacheDir() + QStringLiteral("thumb-") + QString::fromLatin1(digest) + QStringLiteral(".jpg");
}

QImage TZvThumbnailCache::MakeThumbnail(const QString& picture, int box, const QColor& background,
                                        const QString& target) {
  QImageReader reader(picture);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // Scaling while reading avoids holding the full picture: 4000 by 3000 in a box of 40 becomes 40
  // by 30. This size is the one before turning, but the box is square, so a turned result fits
  // too. Smaller pictures are not enlarged.
  if (size.isValid() && (size.width() > box || size.height() > box))
    reader.setScaledSize(size.scaled(box, box, Qt::KeepAspectRatio));
  QImage image = reader.read();
  if (image.isNull()) return {};
  if (image.width() > box || image.height() > box) // formats that cannot read scaled
    image = image.scaled(box, box, Qt::KeepAspectRatio, Qt::FastTransformation);
  // JPEG has no transparency, so the picture is laid on the background colour, which is why that
  // colour is part of the file name.
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(background);
  {
    QPainter p(&flat);
    p.drawImage(0, 0, image);
  }
  if (!target.isEmpty() && QDir().mkpath(QFileInfo(target).absolutePath())) {
    // The file appears under its name only on commit, so a failed write leaves no partial
    // thumbnail there. The caller gets the image even when it cannot be stored.
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly)) {
      QImageWriter writer(&file, "jpg");
      writer.setQuality(85);
      if (writer.write(flat))
        file.commit();
      else
        file.cancelWriting();
    }
  }
  return flat;
}

QImage TZvThumbnailCache::Thumbnail(const QString& picture, int box, const QColor& background) {
  const QString file = ThumbnailFile(picture, box, background);
  if (file.isEmpty()) return {};
  if (const auto it = FImages.constFind(file); it != FImages.constEnd()) return *it;
  // Repaints during a running job end here instead of queueing the same picture again.
  if (FPending.contains(file)) return {};
  FPending.insert(file);
  FPool.start([this, picture, box, background, file] {
    QImage image;
    if (QFileInfo::exists(file)) image.load(file, "jpg");
    // Also reached when the stored file exists but cannot be loaded; it is then made anew.
    if (image.isNull()) image = MakeThumbnail(picture, box, background, file);
    QMetaObject::invokeMethod(
        this,
        [this, picture, file, image] {
          FPending.remove(file);
          // A picture that cannot be read keeps an empty box; it is not asked for again.
          FImages.insert(file, image);
          Q_EMIT Ready(picture);
        },
        Qt::QueuedConnection);
  });
  return {};
}

// Waits for the jobs only. Their results come by queued calls, so Thumbnail returns them once the
// event loop has run.
void TZvThumbnailCache::WaitForDone() { FPool.waitForDone(); }

// ---- rows ----

TZvFileListDelegate::TZvFileListDelegate(TZvThumbnailCache* cache, QObject* parent)
    : QStyledItemDelegate(parent), FCache(cache) {
  // Ready names a picture, not a row, so the whole viewport is repainted. With a parent that is
  // not a view, nothing is connected.
  if (auto* view = qobject_cast<QAbstractItemView*>(parent))
    connect(cache, &TZvThumbnailCache::Ready, view->viewport(), [view] { view->viewport()->update(); });
}

QString TZvFileListDelegate::Caption(const QString& path) {
  const QFileInfo info(path);
  return QDir::toNativeSeparators(info.path()) + QDir::separator() + u'\n' + info.fileName();
}

// A font height of 16 gives 40 + 8 = 48 pixels, one of 24 gives 48 + 8 = 56.
QSize TZvFileListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // Room for two lines of text, and for a picture box of at least 40 pixels.
  const int height = qMax(2 * option.fontMetrics.height(), 40) + 2 * kRowPadding;
  return {option.rect.width() > 0 ? option.rect.width() : 200, height};
}

void TZvFileListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QString path = index.data(Qt::DisplayRole).toString();
  // Without text and decoration the style draws just the row's background and selection; the
  // picture and caption are painted over it below.
  opt.text.clear();
  opt.features &= ~QStyleOptionViewItem::HasDecoration;
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : nullptr;
  if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

  const QRect r = option.rect;
  const int s = r.height() - 2 * kRowPadding;
  const QRect box(r.left() + kRowPadding, r.top() + kRowPadding, s, s);
  if (QFileInfo::exists(path)) {
    QImage picture;
    switch (GetMediaFileKind(path)) {
    case 1:
      picture = TopicListIcon(QStringLiteral("music"), s, painter->device()->devicePixelRatioF()).toImage();
      break;
    case 2:
      picture = TopicListIcon(QStringLiteral("video"), s, painter->device()->devicePixelRatioF()).toImage();
      break;
    default: picture = FCache->Thumbnail(path, s, opt.palette.color(QPalette::Base)); break;
    }
    if (!picture.isNull()) {
      // Centring uses logical pixels: an image of 80 pixels at ratio 2 takes 40. A thumbnail of 40
      // by 30 in a box of 40 starts 5 pixels down.
      const QSizeF logical = QSizeF(picture.size()) / picture.devicePixelRatio();
      const QPointF at(box.left() + (box.width() - logical.width()) / 2,
                       box.top() + (box.height() - logical.height()) / 2);
      painter->drawImage(at, picture);
    }
  }
  const QRect text(box.right() + 1 + kRowPadding, r.top(), r.right() - box.right() - kRowPadding, r.height());
  const QStringList lines = Caption(path).split(u'\n');
  painter->save();
  painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  const QFontMetrics fm(opt.font);
  QString shown;
  for (const QString& line : lines) shown += fm.elidedText(line, Qt::ElideRight, text.width()) + u'\n';
  // The last line break would count as an empty third line and push the centred text up.
  shown.chop(1);
  painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shown);
  painter->restore();
}
