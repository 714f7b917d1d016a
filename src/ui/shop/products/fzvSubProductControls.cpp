#include "fzvSubProductControls.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "fzvProductControls.h"
#include "sDVGettext.h"
#include "uzvSubProducts.h"

namespace ZvSubProductControls {

namespace {

QChar LocaleDecimal() { return QLocale().decimalPoint().at(0); }

} // namespace

QIcon SwatchIcon(const QString& hex) {
  QPixmap pixmap(16, 12);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  p.setBrush(QColor(hex));
  p.drawRect(0, 0, 15, 11);
  return QIcon(pixmap);
}

TZvValueEntry ValueEntry(const TZvSite* site, const TXMLTag* value, const QString& name) {
  const ZvSubProducts::TZvValueName split = ZvSubProducts::SplitValueColor(name);
  return {split.Text + ZvSubProducts::ValueOffsetsText(site, value, ZvTr("w")), split.Color};
}

QLabel* BuddyLabel(QWidget* parent, const char* name, const char* caption, QWidget* buddy) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

void TabChain(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

void FilterUnsignedNumber(QLineEdit* edit) {
  edit->installEventFilter(new TZvKeyFilter(edit, [edit](QObject*, QChar key) {
    return ZvSubProducts::UnsignedNumberKey(edit->text(), key, LocaleDecimal());
  }));
}

void FilterOffset(QLineEdit* edit) {
  edit->installEventFilter(new TZvKeyFilter(edit, [edit](QObject*, QChar key) {
    return ZvSubProducts::OffsetKey(edit->text(), key, LocaleDecimal());
  }));
}

void FilterPictureNumbers(QLineEdit* edit) {
  edit->installEventFilter(new TZvKeyFilter(edit, [](QObject*, QChar key) {
    return (key.isDigit() && key.unicode() < 128) || key == u',' || key == u'\b' ? key : QChar();
  }));
}

} // namespace ZvSubProductControls
