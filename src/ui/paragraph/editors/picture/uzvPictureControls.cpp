/*
 * Thin builders and readers for picture controls: the makers hand back a named widget owned by its
 * parent, and the readers turn list entries or a paragraph's picture data into plain values.
 * ChosenValue and Position are opposites, one reading the current entry's value and the other
 * selecting the entry of a given value.
 */
#include "uzvPictureControls.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include "fzvDataModule.h"
#include "sDVColorBox.h"
#include "sDVXML.h"
#include "uzvNamedWidget.h"
#include "uzvParagraphPanelRules.h"
#include "uzvThumbnails.h"
#include "uzvTopic.h"

namespace zvpicture {

QToolButton* Button(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setAccessibleName(QString::fromUtf8(hint));
  // The icon name may be an empty string, which leaves the button without an icon, but not null,
  // since it is dereferenced here.
  if (DataModule1 && *icon) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setAutoRaise(true);
  return b;
}

QComboBox* List(QWidget* parent, const char* name) { return Named(new QComboBox(parent), name); }

QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromUtf8(caption), parent), name);
}

TDVColorBox* ColourBox(QWidget* parent, const char* name) { return Named(new TDVColorBox(parent), name); }

QString ChosenValue(const QComboBox* box) {
  return box->currentIndex() < 0 ? QString() : StyleEntryClass(box->currentData().toString());
}

void Position(QComboBox* box, const QString& value) {
  QStringList entries;
  entries.reserve(box->count());
  for (int i = 0; i < box->count(); ++i) entries << box->itemData(i).toString();
  box->setCurrentIndex(StyleEntryIndex(entries, value));
}

int PicCount(TZvTopic* topic, TXMLTag* bv) {
  return topic && bv && bv->FindTag(QStringLiteral("picture.piclist")) ? topic->BrickVal_GetPicCount(bv) : 0;
}

QString PicUid(TZvTopic* topic, TXMLTag* bv, int n) {
  // Going through PicCount keeps the model's reader away from a paragraph without a picture list;
  // n itself is not checked against the count.
  return PicCount(topic, bv) > 0 ? topic->BrickVal_GetPicUID(bv, n) : QString();
}

QString FileKind(const QString& file) { return QFileInfo(file).suffix().toLower(); }

QIcon Thumbnail(const QString& file, qreal dpr) {
  // The pixmap is sized in device pixels and painted in logical ones: at a ratio of 1.5 it holds
  // 48 x 48 pixels, while the painter still covers 0 to 32.
  QPixmap pixmap(QSize(kBadgeIcon, kBadgeIcon) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  DrawPicThumb(file, painter, QRect(0, 0, kBadgeIcon, kBadgeIcon), false, QString());
  return QIcon(pixmap);
}

} // namespace zvpicture
