/*
 * Fills a combo box with the link button styles and paints a preview for its rows. Captions and
 * class lists are paired by index, and pictures are numbered by row, so the row order has to stay
 * as filled.
 */
#include "uzvButtonStyles.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>

#include "sDVGettext.h"
#include "uzvFolders.h"
#include "uzvLinkMarkers.h"

namespace {

const char* const kCaptions[] = {ZvTrNoop("Text link"),      ZvTrNoop("Standard Button"), ZvTrNoop("Primary Button"),
                                 ZvTrNoop("Info Button"),    ZvTrNoop("Success Button"),  ZvTrNoop("Warning Button"),
                                 ZvTrNoop("Danger Button"),  ZvTrNoop("Inverse Button"),  ZvTrNoop("Disabled Button")};

constexpr QSize kButtonPictureSize(96, 28);

} // namespace

void FillButtonStyles(QComboBox* box) {
  box->setIconSize(kButtonPictureSize);
  const QStringList& values = LinkButtonStyles();
  // Stops at the shorter list, so neither index runs past its end.
  for (int i = 0; i < int(std::size(kCaptions)) && i < values.size(); ++i) box->addItem(ZvTr(kCaptions[i]), values[i]);
}

void SetButtonStylePictures(QComboBox* box, bool flat, int firstStyle) {
  const QColor background = box->palette().color(QPalette::Base);
  for (int i = 0; i < box->count(); ++i) {
    if (i < firstStyle) {
      // Clears any icon left by an earlier call.
      box->setItemIcon(i, QIcon());
      continue;
    }
    // With firstStyle 1, row 1 loads "btn-1.png" and row 8 "btn-8.png", or "btn-8f.png" when flat.
    const QImage picture(UIDir() + QStringLiteral("layout/btn-") + QString::number(i - firstStyle + 1) +
                         (flat ? QStringLiteral("f.png") : QStringLiteral(".png")));
    if (picture.isNull()) {
      box->setItemIcon(i, QIcon());
      continue;
    }
    QImage flattened(picture.size(), QImage::Format_RGB32);
    flattened.fill(background);
    QPainter p(&flattened);
    p.drawImage(0, 0, picture);
    if (i == box->count() - 1) {
      p.setPen(Qt::black);
      p.drawText(flattened.rect(), Qt::AlignCenter, ZvTr("Disabled"));
    }
    // Painting has to end before the image is turned into a pixmap.
    p.end();
    box->setItemIcon(i, QIcon(QPixmap::fromImage(flattened)));
  }
}
