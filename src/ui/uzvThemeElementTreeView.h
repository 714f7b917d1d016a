// The theme editor's element tree in a QTreeWidget: filled from the theme's element tree
// (TZvTheme::FillElementList) and read back into one after a drag and drop
// (TZvTheme::MoveElement) or to mark the preview page (TZvTheme::AddLiveSel).
#pragma once

#include <QtGui/QIcon>
#include <QtWidgets/QTreeWidget>

#include <functional>

#include "uzvThemeElementTree.h"

// Item data of column 0.
inline constexpr int ThemeElementIdxRole = Qt::UserRole;     // row of the element table
inline constexpr int ThemeNodeIdRole = Qt::UserRole + 1;     // the node id the preview reports
inline constexpr int ThemeIconIndexRole = Qt::UserRole + 2;  // picture index of the row

// Clears the view and fills it with the tree, without repainting in between; icon gives the
// picture of an index (none when empty). Nodes keep the view's default state (closed) unless
// the tree opens or closes them.
void FillThemeElementTree(QTreeWidget* tv, const TZvThemeTree& tree,
                          const std::function<QIcon(int)>& icon = {});
// The view's items as an element tree, in display order.
TZvThemeTree ThemeElementTreeOf(const QTreeWidget* tv);
// The item of a node id ("select_thmnode:" + id); nullptr when no item has it.
QTreeWidgetItem* FindThemeElementItem(const QTreeWidget* tv, int nodeId);
