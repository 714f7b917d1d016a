/*
 * Lets the user rearrange layout elements by dragging rows, and paints the rows through a delegate
 * that asks the widget how heavy each one is. The selected row doubles as the dragged one:
 * startDrag only packs and launches the drag, while CanDropOn and DropOn read currentItem() again,
 * so the selection has to stay put until the drop. CanDropOn serves both the hover feedback and
 * the drop, and the attach mode it yields tells DropOn where to insert the node.
 */
#include "uzvThemeElementTreeWidget.h"

#include <QtCore/QMimeData>
#include <QtCore/QSignalBlocker>
#include <QtGui/QDrag>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QStyledItemDelegate>

#include "uzvTheme.h"
#include "uzvThemeElementTreeView.h"

namespace {

// Only drags that started in this tree are taken.
const QString kDragFormat = QStringLiteral("application/x-zarvo-theme-element");

class TBoldRowDelegate : public QStyledItemDelegate {
public:
  explicit TBoldRowDelegate(TZvThemeElementTreeWidget* tree) : QStyledItemDelegate(tree), FTree(tree) {}

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The weight is looked up each time a row's option is built, so after a style change a repaint
    // is enough and no item data has to be kept in step.
    if (FTree->IsRowBold(FTree->itemFromIndex(index))) option->font.setBold(true);
  }

private:
  TZvThemeElementTreeWidget* FTree;
};

// The expanded state of an item's sub-tree, which leaving the view forgets.
void CollectExpanded(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& expanded) {
  if (item->isExpanded()) expanded.append(item);
  for (int i = 0; i < item->childCount(); ++i) CollectExpanded(item->child(i), expanded);
}

} // namespace

TZvThemeElementTreeWidget::TZvThemeElementTreeWidget(std::function<const TZvTheme*()> theme, QWidget* parent)
    : QTreeWidget(parent), FTheme(std::move(theme)) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setIndentation(24);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setItemDelegate(new TBoldRowDelegate(this));
  // The selection stays visible while the focus is elsewhere (in the pages below).
  QPalette pal = palette();
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    pal.setBrush(QPalette::Inactive, role, pal.brush(QPalette::Active, role));
  setPalette(pal);
}

int TZvThemeElementTreeWidget::ElementIdx(const QTreeWidgetItem* item) {
  // 0 also comes back for an item that carries no index, since an invalid QVariant converts to 0.
  return item ? item->data(0, ThemeElementIdxRole).toInt() : 0;
}

bool TZvThemeElementTreeWidget::IsRowBold(const QTreeWidgetItem* item) const {
  const TZvTheme* theme = FTheme ? FTheme() : nullptr;
  return theme && item && theme->ElementHasStyles(ElementIdx(item));
}

bool TZvThemeElementTreeWidget::CanDropOn(const QTreeWidgetItem* target, TZvNodeAttachMode& mode) const {
  const QTreeWidgetItem* dragged = currentItem();
  // target is null when the pointer is over the empty area below the rows. On this early exit mode
  // is left as it was, so it may be read only after a true result.
  if (!dragged || !target || dragged == target) return false;
  const int src = ElementIdx(dragged), dst = ElementIdx(target);
  return src != dst && TZvTheme::CanMoveElement(src, dst, mode);
}

bool TZvThemeElementTreeWidget::DropOn(QTreeWidgetItem* target) {
  TZvNodeAttachMode mode{};
  if (!CanDropOn(target, mode)) return false;
  // A node never goes below itself.
  for (const QTreeWidgetItem* up = target; up; up = up->parent())
    if (up == currentItem()) return false;
  QTreeWidgetItem* dragged = currentItem();
  QList<QTreeWidgetItem*> expanded;
  CollectExpanded(dragged, expanded);
  {
    // Taking the current item out makes the view pick another current row for a moment. With the
    // signals blocked, listeners don't see that detour; setCurrentItem below ends on the same node
    // again.
    const QSignalBlocker quiet(this);
    QTreeWidgetItem* from = dragged->parent();
    // Both calls detach the item without deleting it, and the insertion below gives it an owner
    // again.
    if (from) from->removeChild(dragged);
    else takeTopLevelItem(indexOfTopLevelItem(dragged));
    if (mode == TZvNodeAttachMode::naAddChild) {
      target->addChild(dragged);
    } else if (QTreeWidgetItem* parent = target->parent()) {
      // The target's index is asked for after the removal, so the node lands directly before the
      // target. With siblings A, B, C and A dropped on C, C is at 1 by then and the result is B,
      // A, C.
      parent->insertChild(parent->indexOfChild(target), dragged);
    } else {
      insertTopLevelItem(indexOfTopLevelItem(target), dragged);
    }
    // An item takes the expanded state only while it belongs to a view, so this has to follow the
    // insertion.
    for (QTreeWidgetItem* item : expanded) item->setExpanded(true);
    setCurrentItem(dragged);
  }
  // Emitted after the blocker's scope has ended; inside it the signal would be swallowed.
  Q_EMIT ElementMoved();
  return true;
}

void TZvThemeElementTreeWidget::startDrag(Qt::DropActions) {
  const QTreeWidgetItem* item = currentItem();
  if (!item) return;
  auto* mime = new QMimeData;
  // The format acts as the marker that dragEnterEvent checks; the drop takes the node from the
  // selection, not from this number.
  mime->setData(kDragFormat, QByteArray::number(ElementIdx(item)));
  auto* drag = new QDrag(this);
  drag->setMimeData(mime);
  // The drop moves the node itself; nothing is removed when the drag ends.
  drag->exec(Qt::MoveAction);
}

void TZvThemeElementTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (event->source() == this && event->mimeData()->hasFormat(kDragFormat)) event->acceptProposedAction();
  else event->ignore();
}

void TZvThemeElementTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
  TZvNodeAttachMode mode{};
  if (event->source() == this && CanDropOn(itemAt(event->position().toPoint()), mode)) event->acceptProposedAction();
  else event->ignore();
}

void TZvThemeElementTreeWidget::dropEvent(QDropEvent* event) {
  if (event->source() == this && DropOn(itemAt(event->position().toPoint()))) event->acceptProposedAction();
  else event->ignore();
}
