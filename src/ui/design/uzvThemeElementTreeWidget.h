// The element tree of the expert theme page: read only, rows of elements that have styles
// drawn bold, and drag and drop of layout elements by the theme's move rule
// (TZvTheme::CanMoveElement). A drop moves the node with its sub-tree and signals
// ElementMoved; the page then writes the new arrangement to the theme.
#pragma once

#include <QtWidgets/QTreeWidget>

#include <functional>

#include "uzvThemeElements.h"

class TZvTheme;

class TZvThemeElementTreeWidget : public QTreeWidget {
  Q_OBJECT
public:
  // theme gives the theme whose styles make rows bold (nullptr: none is bold).
  explicit TZvThemeElementTreeWidget(std::function<const TZvTheme*()> theme, QWidget* parent = nullptr);

  // The row of the element table an item stands for (0 for none).
  static int ElementIdx(const QTreeWidgetItem* item);
  // Whether the selected node may be dropped on target, and how.
  bool CanDropOn(const QTreeWidgetItem* target, TZvNodeAttachMode& mode) const;
  // Moves the selected node with its sub-tree onto target by the move rule; false, with
  // nothing changed, when the rule refuses. Signals ElementMoved after a move.
  bool DropOn(QTreeWidgetItem* target);
  // Whether a row is drawn bold: the theme has at least one property for its selector.
  bool IsRowBold(const QTreeWidgetItem* item) const;

Q_SIGNALS:
  void ElementMoved();

protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  std::function<const TZvTheme*()> FTheme;
};
