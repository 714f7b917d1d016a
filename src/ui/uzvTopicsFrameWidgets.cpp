/*
 * Makes toolbar buttons and option sections, with icons scaled to the screen's resolution.
 * ToolButton takes its size from TopicListIconSize and its picture from TopicListIcon, which
 * renders SVG text and caches the result. MakeOptionSection names a section's body "body", and
 * SectionBody and SectionForm rely on that name and on its form layout.
 */
#include "uzvTopicsFrameWidgets.h"

#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QToolButton>

#include "fzvDataModule.h"
#include "uzvSVGIcons.h"

namespace {

constexpr int kDesignIconSize = 26;
constexpr qreal kDesignDpi = 144.0;

} // namespace

int TopicListIconSize(const QWidget* widget) {
  qreal dpi = 96;
  if (widget)
    dpi = widget->logicalDpiY();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    dpi = screen->logicalDotsPerInchY();
  // At 96 dpi this is 26 * 96 / 144 = 17.3, so 17 pixels; at 144 dpi it is 26. The size never
  // falls below 8.
  return qMax(8, qRound(kDesignIconSize * dpi / kDesignDpi));
}

QPixmap TopicListIcon(const QString& name, int size, qreal devicePixelRatio) {
  static QHash<QString, QPixmap> cache;
  // The drawing is made in physical pixels: size 20 at a ratio of 1.5 is rendered at 30.
  const int pixels = qRound(size * devicePixelRatio);
  const QString key = name + u'/' + QString::number(pixels);
  if (const auto it = cache.constFind(key); it != cache.cend()) return *it;
  QString svg = GetSVGIconAsText(name, false);
  QPixmap pixmap;
  // An unknown name leaves the pixmap null and is not cached, so the next call looks it up again.
  if (!svg.isEmpty()) {
    if (DataModule1 && DataModule1->IconColor(name).isValid()) svg = RecolorSVG(svg, DataModule1->IconColor(name));
    pixmap = RenderSVG(svg, pixels);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, pixmap);
  }
  return pixmap;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(QString::fromUtf8(hint));
  // The button shows only its icon, so screen readers need the hint as its name.
  b->setAccessibleName(QString::fromUtf8(hint));
  const int size = TopicListIconSize(parent);
  // The parent is used here without a test and must not be null, although TopicListIconSize would
  // accept that.
  b->setIcon(QIcon(TopicListIcon(QString::fromLatin1(icon), size, parent->devicePixelRatioF())));
  b->setIconSize(QSize(size, size));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

QWidget* MakeOptionSection(QWidget* host, const char* name, QToolButton** title, const char* titleName,
                           const QString& caption) {
  auto* section = Named(new QWidget(host), name);
  auto* l = new QVBoxLayout(section);
  l->setContentsMargins(0, 0, 0, 4);
  l->setSpacing(0);
  // Without a title pointer the section consists of its body alone, and titleName and caption are
  // not used.
  if (title) {
    *title = Named(new QToolButton(section), titleName);
    (*title)->setText(caption);
    (*title)->setAutoRaise(true);
    (*title)->setToolButtonStyle(Qt::ToolButtonTextOnly);
    (*title)->setCursor(Qt::PointingHandCursor);
    QFont bold = (*title)->font();
    bold.setBold(true);
    (*title)->setFont(bold);
    l->addWidget(*title, 0, Qt::AlignLeft);
  }
  auto* body = Named(new QWidget(section), "body");
  auto* form = new QFormLayout(body);
  form->setContentsMargins(8, 2, 4, 2);
  l->addWidget(body);
  // The cast is unchecked: host must already have a box layout when the section is made.
  static_cast<QBoxLayout*>(host->layout())->addWidget(section);
  return section;
}

QWidget* SectionBody(const QWidget* section) {
  // Searching direct children only keeps the body of a section nested deeper from being found.
  return section->findChild<QWidget*>(QStringLiteral("body"), Qt::FindDirectChildrenOnly);
}

// Needs a section made by MakeOptionSection, since neither the body nor the type of its layout is
// tested.
QFormLayout* SectionForm(const QWidget* section) { return static_cast<QFormLayout*>(SectionBody(section)->layout()); }
