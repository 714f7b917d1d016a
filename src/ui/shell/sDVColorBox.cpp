/*
 * Shows one colour as a swatch and replaces the combo box's list with the colour dialog. Changes
 * of the colour, from code or from the dialog, go through SetSelected, which rebuilds the cached
 * CSS texts, repaints and emits OnChange. Alpha is kept beside the colour and has to be set before
 * SetSelected, because the texts are made from both.
 */
#include "sDVColorBox.h"

#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <cstdlib>

#include "sDVColorDialog.h"
#include "sDVGettext.h"

TDVColorBox::TDVColorBox(QWidget* parent) : QComboBox(parent) {
  // Fills the cached texts, which would otherwise be empty until the first change.
  SetSelected(0xFFFFFF);
  resize(38, sizeHint().height());
}

QSize TDVColorBox::sizeHint() const { return QSize(38, std::max(15 + 6, QComboBox::sizeHint().height())); }

// Emits OnChange even when the colour is the same as before, so a handler that sets the colour
// again would recurse.
void TDVColorBox::SetSelected(TColorValue color) {
  FSelected = color;
  FTexts = ColorBoxTexts(color, FAlpha, FShowAlpha);
  update();
  Q_EMIT OnChange();
}

void TDVColorBox::SetSelectedA(quint32 c) {
  // With alpha shown, 0x80FF0000 gives alpha 128 and pure red; without it the top byte is dropped
  // and alpha is 255.
  FAlpha = FShowAlpha ? int(c >> 24) : 255;
  SetSelected(RgbToColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)));
}

void TDVColorBox::SetCheckAssociated(bool value) {
  if (value == FCheckAssociated) return;
  FCheckAssociated = value;
  update();
}

void TDVColorBox::SetAssociatedColor(TColorValue value) {
  if (value == FAssociatedColor) return;
  FAssociatedColor = value;
  update();
}

// The automatic colour is exempt. A difference of exactly 80 gives no warning, 79 does.
bool TDVColorBox::BrightnessWarning() const {
  return FCheckAssociated && FSelected != kAutomaticColor &&
         std::abs(ColorBrightness(FAssociatedColor) - ColorBrightness(FSelected)) < 80;
}

void TDVColorBox::showPopup() { ShowColorDialog(); }

void TDVColorBox::ShowColorDialog() {
  const int frameX = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  QPoint pos = mapToGlobal(QPoint(0, 0)) + QPoint(frameX / 2, frameX + height());
  const QPoint below = pos;
  TDVColorDialog dlg(this, FSelected, FShowAutomatic);
  // Comes before adjustSize so that the alpha field counts in the dialog's size.
  dlg.SetAlphaShown(FShowAlpha, FAlpha);
  dlg.adjustSize();
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    if (pos.x() + dlg.width() > area.right()) pos.setX(area.right() - dlg.width() - frameX);
    // Flips the dialog above the box. With the box's top at 1000, height 24 and frame 2, below.y()
    // is 1026; a dialog 300 high goes to 1026 - 300 - 2 - 24 = 700 and ends at the box's top.
    if (pos.y() + dlg.height() > area.bottom()) pos.setY(below.y() - dlg.height() - frameX - height());
  }
  dlg.SetPos(pos);
  if (FOnTranslateColorDialog) FOnTranslateColorDialog(&dlg);
  if (dlg.exec() != QDialog::Accepted) return;
  FAlpha = dlg.GetAlpha();
  SetSelected(dlg.Selected());
}

void TDVColorBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  p.fillRect(r, palette().button());
  r.adjust(1, 1, -1, -1);
  if (FShowAutomatic && FSelected == kAutomaticColor) {
    p.fillRect(r, palette().base());
    p.setPen(palette().text().color());
    const QString word = ZvTr("Auto");
    // At the default width of 38 the inner rectangle is 36 wide, so a word of up to 32 pixels
    // fits; a wider one becomes "A".
    if (p.fontMetrics().horizontalAdvance(word) + 4 <= r.width())
      p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, word);
    else
      p.drawText(r, Qt::AlignCenter, QStringLiteral("A"));
  } else {
    const TColorValue c = FSelected == kNoColor ? TColorValue(0xFFFFFF) : ColorToRGB(FSelected);
    if (FShowAlpha) PaintColorSwatch(p, r, c, FAlpha);
    else p.fillRect(r, QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)));
    const bool light = ColorRed(c) > 192 || ColorGreen(c) > 192 || ColorBlue(c) > 192;
    // One channel above 192 makes the colour light and gives it a black outline. A dark colour
    // gets a white outline with the focus, else one in its own colour, which does not show.
    p.setPen(light ? QColor(Qt::black) : (hasFocus() ? QColor(Qt::white) : QColor(ColorRed(c), ColorGreen(c), ColorBlue(c))));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  if (BrightnessWarning()) {
    // A small warning mark: a yellow triangle with "!".
    const QPoint c = r.center();
    QPolygon tri;
    tri << QPoint(c.x(), c.y() - 6) << QPoint(c.x() + 7, c.y() + 6) << QPoint(c.x() - 7, c.y() + 6);
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 210, 0));
    p.drawPolygon(tri);
    p.drawText(QRect(c.x() - 7, c.y() - 5, 14, 12), Qt::AlignCenter, QStringLiteral("!"));
  }
}
