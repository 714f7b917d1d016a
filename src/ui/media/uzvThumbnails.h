// Pictures shown small (the picture page of the paragraph editor, its badge list, the media
// picture picker): each file is read at the size it is shown, never decoded whole, and kept in
// a cache keyed by file, modification time, length and size, so painting decodes nothing.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>

class QPainter;

// The picture of file fitted into box (proportions kept, never enlarged); null when the file
// is missing or cannot be read.
QImage ThumbnailImage(const QString& file, const QSize& box);
// How many files were read so far (the cache answered the other calls).
int ThumbnailReads();
// Forgets every cached picture.
void ClearThumbnailCache();

// Draws a picture file scaled into rect: the rectangle filled with the highlight colour when
// focused, else white; the picture centred. A missing file with a caption draws "No picture"
// (caption "<auto>") or nothing, centred, and a black frame around a 96 x 96 square.
void DrawPicThumb(const QString& file, QPainter& painter, const QRect& rect, bool focused, const QString& caption);

// A box that paints a picture through its painter and acts on a click, or on Space or Enter
// when it has the focus.
class TZvPictureBox : public QWidget {
  Q_OBJECT
public:
  explicit TZvPictureBox(QWidget* parent = nullptr);

  using TPainter = std::function<void(QPainter& painter, const QRect& rect)>;
  // Draws the box's content into its whole rectangle at each paint; none draws nothing.
  void SetPainter(TPainter painter) { FPainter = std::move(painter); }

  QSize sizeHint() const override;

Q_SIGNALS:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TPainter FPainter;
};
