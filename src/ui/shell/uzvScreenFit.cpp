#include "uzvScreenFit.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <functional>

namespace {

const char* const kFitScrolledProperty = "zvFitScrolled";

// The widgets an item of a layout holds directly (its own, or those of its sub-layouts).
void FitItemWidgets(QLayoutItem* item, QList<QWidget*>& out) {
  if (!item) return;
  if (QWidget* w = item->widget()) {
    out << w;
  } else if (QLayout* l = item->layout()) {
    for (int i = 0; i < l->count(); ++i) FitItemWidgets(l->itemAt(i), out);
  }
}

// True for a row of a dialog's commands: push buttons, with nothing else than buttons, check
// boxes and labels beside them (a "do not ask again" box, a status text).
bool FitIsButtonRow(QLayoutItem* item) {
  QList<QWidget*> widgets;
  FitItemWidgets(item, widgets);
  bool push = false;
  for (QWidget* w : widgets) {
    if (qobject_cast<QDialogButtonBox*>(w) || qobject_cast<QPushButton*>(w)) {
      push = true;
    } else if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w)) {
      // A panel holding only buttons counts as its buttons.
      const QList<QWidget*> inner = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      if (inner.isEmpty()) return false;
      for (QWidget* c : inner) {
        if (qobject_cast<QPushButton*>(c))
          push = true;
        else if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLabel*>(c) && !c->isWindow())
          return false;
      }
    }
  }
  return push;
}

void FitAddItem(QBoxLayout* to, QLayoutItem* item, int stretch) {
  if (QWidget* w = item->widget()) {
    const Qt::Alignment alignment = item->alignment();
    delete item;
    to->addWidget(w, stretch, alignment);
  } else if (QLayout* l = item->layout()) {
    to->addLayout(l, stretch);
  } else {
    to->addItem(item);
    to->setStretch(to->count() - 1, stretch);
  }
}

} // namespace

void ZvScrollContent(QWidget* window) {
  QLayout* old = window ? window->layout() : nullptr;
  if (!old || window->property(kFitScrolledProperty).toBool()) return;
  window->setProperty(kFitScrolledProperty, true);
  const QMargins margins = old->contentsMargins();

  // The trailing button rows of a vertical box layout (at most two: a status row and the
  // buttons).
  QList<std::pair<QLayoutItem*, int>> tail;
  auto* box = qobject_cast<QBoxLayout*>(old);
  if (box && (box->direction() == QBoxLayout::TopToBottom)) {
    while (box->count() > 1 && tail.size() < 2) {
      const int last = box->count() - 1;
      QLayoutItem* item = box->itemAt(last);
      if (item->spacerItem() && tail.isEmpty()) {
        delete box->takeAt(last);
        continue;
      }
      if (!FitIsButtonRow(item)) break;
      const int stretch = box->stretch(last);
      tail.prepend({box->takeAt(last), stretch});
    }
  }

  // The window's layout, with all its widgets, moves to the scrolled page.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("zvFitPage"));
  page->setLayout(old);
  if (!tail.isEmpty()) old->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
  auto* scroll = new QScrollArea(window);
  scroll->setObjectName(QStringLiteral("zvFitScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(page);
  auto* root = new QVBoxLayout(window);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  root->addWidget(scroll, 1);
  if (!tail.isEmpty()) {
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(margins.left(), old->spacing() > 0 ? old->spacing() : margins.top(), margins.right(),
                             margins.bottom());
    for (const auto& [item, stretch] : tail) FitAddItem(rows, item, stretch);
    root->addLayout(rows);
  }
  // The new layout gives the window its minimum size when it next lays it out.
  root->activate();
}

namespace {

// The room the window's layout needs (a minimum the code set on the window apart).
QSize FitNeededSize(QWidget* window) {
  QLayout* l = window->layout();
  if (!l) return window->minimumSizeHint().expandedTo(QSize(0, 0));
  l->activate();
  if (l->sizeConstraint() == QLayout::SetFixedSize) return l->totalSizeHint();
  return l->totalMinimumSize();
}

} // namespace

QMargins ZvAssumedWindowFrame() { return QMargins(4, 32, 4, 4); }

QRect ZvWindowRoom(const QWidget* window) {
  QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return QRect();
  QMargins frame = ZvAssumedWindowFrame();
  if (window && window->isVisible()) {
    if (const QWindow* handle = window->windowHandle()) {
      const QMargins own = handle->frameMargins();
      if (!own.isNull()) frame = own;
    }
  }
  return screen->availableGeometry().marginsRemoved(frame);
}

void ZvFitToScreen(QWidget* window) {
  if (!window || !window->isWindow()) return;
  const QRect room = ZvWindowRoom(window);
  if (room.isEmpty()) return;
  const QSize need = FitNeededSize(window);
  if ((need.width() > room.width() || need.height() > room.height()) && !window->isVisible()) {
    ZvScrollContent(window);
    FitNeededSize(window);
  }
  // A minimum the code set (or the layout's, when it cannot scroll) is lowered to the room.
  if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
    window->setMinimumSize(window->minimumSize().boundedTo(room.size()));
  if (window->maximumWidth() < window->minimumWidth() || window->maximumHeight() < window->minimumHeight())
    window->setMaximumSize(window->maximumSize().expandedTo(window->minimumSize()));

  if (!window->testAttribute(Qt::WA_Resized) && !window->isVisible()) window->adjustSize();
  const QSize size = window->size();
  if (size.width() > room.width() || size.height() > room.height()) window->resize(size.boundedTo(room.size()));
  // A window placed by the code (or restored) outside the room comes back into it.
  if (window->testAttribute(Qt::WA_Moved) || window->isVisible()) {
    const QRect g = window->geometry();
    const int x = qBound(room.left(), g.x(), qMax(room.left(), room.right() - g.width() + 1));
    const int y = qBound(room.top(), g.y(), qMax(room.top(), room.bottom() - g.height() + 1));
    if (x != g.x() || y != g.y())
      window->move(x - (window->geometry().x() - window->x()), y - (window->geometry().y() - window->y()));
  }
}

void ZvScrollPages(QWidget* pageControl) {
  QList<QWidget*> pages;
  if (auto* tabs = qobject_cast<QTabWidget*>(pageControl)) {
    for (int i = 0; i < tabs->count(); ++i) pages << tabs->widget(i);
  } else if (auto* stack = qobject_cast<QStackedWidget*>(pageControl)) {
    for (int i = 0; i < stack->count(); ++i) pages << stack->widget(i);
  }
  for (QWidget* page : pages) {
    if (page->inherits("QAbstractScrollArea")) continue;
    bool browser = false;
    for (QWidget* w : page->findChildren<QWidget*>())
      if (w->inherits("QWebEngineView")) browser = true;
    if (!browser) ZvScrollContent(page);
  }
}

QScrollArea* ZvScrollingPage(QWidget* page, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(page);
  return scroll;
}
