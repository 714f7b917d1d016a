/*
 * Paints a picture scaled down to fit its widget, and lets the mouse or the keyboard adjust a crop
 * rectangle over it. Painting, hit testing and dragging share one scale and one picture rectangle,
 * so they agree on where a picture pixel lies. The base view fills the background, draws a cached
 * scaled pixmap and then calls the overlay hook, in which the crop view draws its shading and
 * handles. Mouse moves and arrow keys both end in DragHandle, which limits the rectangle, lets the
 * owner's callback alter it and signals only a real change.
 */
#include "uzvPictureViews.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

// ---- TZvPictureView -------------------------------------------------------------------

TZvPictureView::TZvPictureView(QWidget* parent) : QWidget(parent) {
  // Qt then leaves out erasing the widget before a paint, so paintEvent must go on filling the
  // whole rectangle first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 40);
}

void TZvPictureView::SetBitmap(const QImage& bitmap) {
  FBitmap = bitmap;
  // Another picture may come out at the same display size, and the size check in paintEvent would
  // then keep showing the old pixmap.
  FScaled = QPixmap();
  update();
}

void TZvPictureView::SetBackground(const QColor& color) {
  FBackground = color;
  update();
}

void TZvPictureView::SetSmooth(bool smooth) {
  FSmooth = smooth;
  FScaled = QPixmap();
  update();
}

double TZvPictureView::Scale() const {
  if (FBitmap.isNull() || FBitmap.width() <= 0 || FBitmap.height() <= 0) return 1.0;
  // An 800 x 600 picture in a 410 x 310 widget gives min(1, 400/800, 300/600) = 0.5. A widget
  // narrower than the margin would give a negative scale; the floor of 0.01 keeps it positive,
  // because ToPicture and the drag code divide by it.
  return std::max(0.01, std::min({1.0, double(width() - 10) / FBitmap.width(), double(height() - 10) / FBitmap.height()}));
}

QRectF TZvPictureView::PictureRect() const {
  const double s = Scale();
  const double w = FBitmap.width() * s, h = FBitmap.height() * s;
  // The corner is rounded down to a whole pixel, so the pixmap is not drawn between pixels: 411
  // wide with a picture 400 wide starts at 5, not 5.5.
  return QRectF(std::floor((width() - w) / 2), std::floor((height() - h) / 2), w, h);
}

// The result is not limited to the picture: a point left of it or above it gives negative
// coordinates.
QPointF TZvPictureView::ToPicture(const QPointF& p) const {
  const QRectF r = PictureRect();
  const double s = Scale();
  return QPointF((p.x() - r.left()) / s, (p.y() - r.top()) / s);
}

QPointF TZvPictureView::ToWidget(const QPointF& p) const {
  const QRectF r = PictureRect();
  const double s = Scale();
  return QPointF(r.left() + p.x() * s, r.top() + p.y() * s);
}

void TZvPictureView::resizeEvent(QResizeEvent* event) {
  FScaled = QPixmap();
  QWidget::resizeEvent(event);
}

void TZvPictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FBackground);
  if (FBitmap.isNull()) return;
  const QRectF target = PictureRect();
  // A very flat picture can round to nothing, as 2000 x 20 at scale 0.01 does with a height of
  // 0.2; one pixel is kept so that the scaled size is never empty.
  const QSize size(std::max(1, qRound(target.width())), std::max(1, qRound(target.height())));
  if (FScaled.isNull() || FScaled.size() != size)
    FScaled = QPixmap::fromImage(size == FBitmap.size()
                                     ? FBitmap
                                     : FBitmap.scaled(size, Qt::IgnoreAspectRatio,
                                                      FSmooth ? Qt::SmoothTransformation : Qt::FastTransformation));
  painter.drawPixmap(target.topLeft(), FScaled);
  PaintOver(painter);
}

// ---- TZvCropView ----------------------------------------------------------------------

namespace {
constexpr double kGrip = 6.0;  // how near a handle the mouse must be, screen pixels
}

TZvCropView::TZvCropView(QWidget* parent) : TZvPictureView(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, move events come only while a button is held, and the cursor could not show
  // the handle under an idle mouse.
  setMouseTracking(true);
}

// Takes the rectangle as given: neither OnResizing nor CropChanged is involved, so an owner that
// sets it gets no echo of its own change.
void TZvCropView::SetCropRect(const TDVRect& rect) {
  FCrop = rect;
  update();
}

void TZvCropView::SetCropVisible(bool visible) {
  FCropVisible = visible;
  update();
}

QRectF TZvCropView::CropOnWidget() const {
  return QRectF(ToWidget(QPointF(FCrop.Left, FCrop.Top)), ToWidget(QPointF(FCrop.Right, FCrop.Bottom)));
}

void TZvCropView::PaintOver(QPainter& painter) {
  if (!FCropVisible || Bitmap().isNull()) return;
  const QRectF pic = PictureRect();
  const QRectF crop = CropOnWidget();
  QPainterPath outside;
  outside.addRect(pic);
  QPainterPath inside;
  inside.addRect(crop);
  // Only the picture area outside the crop is filled; the part inside keeps its true colours, as
  // does the plain background around the picture.
  painter.fillPath(outside.subtracted(inside), FShade);
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(crop);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  const double h = 3.5;
  const double cx = crop.center().x(), cy = crop.center().y();
  for (const QPointF& p : {crop.topLeft(), crop.topRight(), crop.bottomLeft(), crop.bottomRight(),
                           QPointF(cx, crop.top()), QPointF(cx, crop.bottom()), QPointF(crop.left(), cy),
                           QPointF(crop.right(), cy)})
    painter.drawRect(QRectF(p.x() - h, p.y() - h, 2 * h, 2 * h));
  if (hasFocus()) {
    painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

// The order of the tests decides. A point near a corner is also near two edges, so corners come
// first; the inner half of each edge's grip also lies inside the rectangle, so Move comes last.
// With the left edge at 100 and the top at 50 of a large crop, (103, 54) gives TopLeft, (103, 90)
// Left and (120, 90) Move.
TZvCropHandle TZvCropView::HandleAt(const QPointF& p) const {
  if (!FCropVisible || Bitmap().isNull()) return TZvCropHandle::None;
  const QRectF c = CropOnWidget();
  const bool nearL = std::abs(p.x() - c.left()) <= kGrip, nearR = std::abs(p.x() - c.right()) <= kGrip;
  const bool nearT = std::abs(p.y() - c.top()) <= kGrip, nearB = std::abs(p.y() - c.bottom()) <= kGrip;
  const bool inX = p.x() >= c.left() - kGrip && p.x() <= c.right() + kGrip;
  const bool inY = p.y() >= c.top() - kGrip && p.y() <= c.bottom() + kGrip;
  if (nearT && nearL) return TZvCropHandle::TopLeft;
  if (nearT && nearR) return TZvCropHandle::TopRight;
  if (nearB && nearL) return TZvCropHandle::BottomLeft;
  if (nearB && nearR) return TZvCropHandle::BottomRight;
  if (nearL && inY) return TZvCropHandle::Left;
  if (nearR && inY) return TZvCropHandle::Right;
  if (nearT && inX) return TZvCropHandle::Top;
  if (nearB && inX) return TZvCropHandle::Bottom;
  if (c.contains(p)) return TZvCropHandle::Move;
  return TZvCropHandle::None;
}

void TZvCropView::DragHandle(TZvCropHandle handle, const TDVRect& start, double dx, double dy) {
  if (handle == TZvCropHandle::None) return;
  TDVRect r = start;
  const int ix = qRound(dx), iy = qRound(dy);
  const int W = Bitmap().width(), H = Bitmap().height();
  if (handle == TZvCropHandle::Move) {
    // The whole rectangle keeps its size and stays on the picture.
    const int mx = std::clamp(ix, -start.Left, std::max(-start.Left, W - start.Right));
    // With a picture 100 high and a start from 20 to 60, a drag by 70 is cut to 40 and ends at 60
    // to 100. The inner max matters for a rectangle taller than the picture: it keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    const int my = std::clamp(iy, -start.Top, std::max(-start.Top, H - start.Bottom));
    r.Left += mx;
    r.Right += mx;
    r.Top += my;
    r.Bottom += my;
  } else {
    const bool left = handle == TZvCropHandle::Left || handle == TZvCropHandle::TopLeft || handle == TZvCropHandle::BottomLeft;
    const bool right = handle == TZvCropHandle::Right || handle == TZvCropHandle::TopRight || handle == TZvCropHandle::BottomRight;
    const bool top = handle == TZvCropHandle::Top || handle == TZvCropHandle::TopLeft || handle == TZvCropHandle::TopRight;
    const bool bottom = handle == TZvCropHandle::Bottom || handle == TZvCropHandle::BottomLeft || handle == TZvCropHandle::BottomRight;
    // Edges never pass each other: at least one pixel stays.
    if (left) r.Left = std::min(start.Left + ix, start.Right - 1);
    // A start from 10 to 50 dragged by -60 would put the right edge at -10; it stops at 11. Edges
    // are limited here only against each other, not against the picture.
    if (right) r.Right = std::max(start.Right + ix, start.Left + 1);
    if (top) r.Top = std::min(start.Top + iy, start.Bottom - 1);
    if (bottom) r.Bottom = std::max(start.Bottom + iy, start.Top + 1);
  }
  // The callback runs before the comparison, so a correction that leads back to the current
  // rectangle counts as no change and causes no repaint or signal.
  if (OnResizing) OnResizing(r, handle);
  if (r == FCrop) return;
  FCrop = r;
  update();
  Q_EMIT CropChanged();
}

void TZvCropView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  FDragging = HandleAt(event->position());
  // Each move is worked out from this copy and the press point, not from the previous move, so
  // rounding to whole pixels does not add up during a drag.
  FDragStart = FCrop;
  FDragFrom = event->position();
}

void TZvCropView::mouseMoveEvent(QMouseEvent* event) {
  if (FDragging == TZvCropHandle::None) {
    switch (HandleAt(event->position())) {
    case TZvCropHandle::Left:
    case TZvCropHandle::Right: setCursor(Qt::SizeHorCursor); break;
    case TZvCropHandle::Top:
    case TZvCropHandle::Bottom: setCursor(Qt::SizeVerCursor); break;
    case TZvCropHandle::TopLeft:
    case TZvCropHandle::BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case TZvCropHandle::TopRight:
    case TZvCropHandle::BottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    case TZvCropHandle::Move: setCursor(Qt::SizeAllCursor); break;
    default: unsetCursor(); break;
    }
    return;
  }
  // Mouse distances are in widget pixels: at scale 0.5 a move by 10 shifts the crop by 20 picture
  // pixels.
  const double s = Scale();
  DragHandle(FDragging, FDragStart, (event->position().x() - FDragFrom.x()) / s,
             (event->position().y() - FDragFrom.y()) / s);
}

void TZvCropView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FDragging = TZvCropHandle::None;
}

void TZvCropView::keyPressEvent(QKeyEvent* event) {
  if (!FCropVisible || Bitmap().isNull()) return TZvPictureView::keyPressEvent(event);
  // At scale 0.25 one screen pixel is 4 picture pixels, so a smaller step would hardly show.
  const double step = std::max(1.0, 1.0 / Scale());
  double dx = 0, dy = 0;
  switch (event->key()) {
  case Qt::Key_Left: dx = -step; break;
  case Qt::Key_Right: dx = step; break;
  case Qt::Key_Up: dy = -step; break;
  case Qt::Key_Down: dy = step; break;
  default: return TZvPictureView::keyPressEvent(event);
  }
  TZvCropHandle handle = TZvCropHandle::Move;
  if (event->modifiers() & Qt::ShiftModifier) handle = dx != 0 ? TZvCropHandle::Right : TZvCropHandle::Bottom;
  DragHandle(handle, FCrop, dx, dy);
  event->accept();
}
