// The picture views of the picture editor: a picture centred and scaled down to fit on a
// plain background, and the crop view with its crop rectangle (in picture pixels), the
// shading outside it and handles that the mouse drags and the keyboard moves.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>

#include "uzvPictureFrames.h"

class TZvPictureView : public QWidget {
  Q_OBJECT
public:
  explicit TZvPictureView(QWidget* parent = nullptr);

  const QImage& Bitmap() const { return FBitmap; }
  void SetBitmap(const QImage& bitmap);
  void SetBackground(const QColor& color);
  QColor Background() const { return FBackground; }
  // Smooth scaling for display (the enhance view) or nearest neighbour (the crop view).
  void SetSmooth(bool smooth);
  // min(1, (client width - 10) / picture width, (client height - 10) / picture height).
  double Scale() const;
  // Where the picture lies on the widget.
  QRectF PictureRect() const;
  QPointF ToPicture(const QPointF& widgetPoint) const;
  QPointF ToWidget(const QPointF& picturePoint) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Drawn over the picture.
  virtual void PaintOver(QPainter&) {}

private:
  QImage FBitmap;
  QPixmap FScaled;  // the picture at its display size, made once per size
  QColor FBackground = Qt::white;
  bool FSmooth = false;
};

// What a drag on the crop rectangle moves.
enum class TZvCropHandle { None, Move, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class TZvCropView : public TZvPictureView {
  Q_OBJECT
public:
  explicit TZvCropView(QWidget* parent = nullptr);

  TDVRect CropRect() const { return FCrop; }
  void SetCropRect(const TDVRect& rect);
  bool CropVisible() const { return FCropVisible; }
  void SetCropVisible(bool visible);
  void SetShadeColor(const QColor& color) { FShade = color; update(); }

  // Called with the rectangle a drag or key press asks for and what was dragged; the owner
  // corrects it in place (ratio, picture bounds) before the view takes it.
  std::function<void(TDVRect& rect, TZvCropHandle handle)> OnResizing;

  // The handle under a widget point (Move inside the rectangle, None outside).
  TZvCropHandle HandleAt(const QPointF& widgetPoint) const;
  // Applies a drag of the handle by (dx, dy) picture pixels to the rectangle start.
  void DragHandle(TZvCropHandle handle, const TDVRect& start, double dx, double dy);

Q_SIGNALS:
  void CropChanged();

protected:
  void PaintOver(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Arrows move the rectangle by one screen pixel, with Shift they move its right or bottom
  // edge.
  void keyPressEvent(QKeyEvent* event) override;

private:
  QRectF CropOnWidget() const;

  TDVRect FCrop;
  bool FCropVisible = false;
  QColor FShade = QColor(255, 255, 255, 192);
  TZvCropHandle FDragging = TZvCropHandle::None;
  TDVRect FDragStart;
  QPointF FDragFrom;
};
