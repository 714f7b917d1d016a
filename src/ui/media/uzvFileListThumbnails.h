// The small pictures of the new-topic page's file lists: a thumbnail per picture file, read
// shrunk and kept as JPEG in the per-user cache, made on a worker thread; and the list rows
// that show it beside the file's folder and name.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QStyledItemDelegate>

class TZvThumbnailCache : public QObject {
  Q_OBJECT
 public:
  explicit TZvThumbnailCache(QObject* parent = nullptr);
  ~TZvThumbnailCache() override;

  // The cache folder: the per-user data folder's "cache/thumbnails/".
  static QString CacheDir();
  // The thumbnail file of a picture for a box of that size on that background: a digest of the
  // path, the file's size and modification time, the box and the background, so a changed file
  // or another picture never finds an old thumbnail. Empty when the picture does not exist.
  static QString ThumbnailFile(const QString& picture, int box, const QColor& background);
  // Reads the picture shrunk to fit the box (never enlarged), flattened on the background, and
  // writes it atomically as JPEG to target. Null when the picture cannot be read.
  static QImage MakeThumbnail(const QString& picture, int box, const QColor& background, const QString& target);

  // The thumbnail when it is ready (in memory or in the cache folder); otherwise a null image,
  // and the worker makes it and signals Ready.
  QImage Thumbnail(const QString& picture, int box, const QColor& background);
  // Waits for the worker's jobs (tests, shut-down).
  void WaitForDone();

 Q_SIGNALS:
  void Ready(const QString& picture);

 private:
  QHash<QString, QImage> FImages; // by thumbnail file
  QSet<QString> FPending;
  QThreadPool FPool;
};

// The rows of a file list: a picture box (the thumbnail, or the music or video symbol) and the
// entry's folder above its file name.
class TZvFileListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TZvFileListDelegate(TZvThumbnailCache* cache, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The caption of an entry: its folder, a line break, its file name.
  static QString Caption(const QString& path);

 private:
  TZvThumbnailCache* FCache;
};
