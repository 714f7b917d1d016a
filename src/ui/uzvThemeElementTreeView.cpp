/*
 * Converts between the theme's element tree and the items of a tree widget, in both directions and
 * by recursion. Each item carries its node's element index, node id and icon index as data of
 * column 0, so NodeOf can rebuild a node and Find can search by id from the items alone. Filling
 * builds a whole branch first, then adds it to the view and sets its open state.
 */
#include "uzvThemeElementTreeView.h"

namespace {

QTreeWidgetItem* MakeItem(const TZvThemeTreeNode& node, const std::function<QIcon(int)>& icon) {
  auto* item = new QTreeWidgetItem(QStringList{node.Text});
  item->setData(0, ThemeElementIdxRole, node.ElementIdx);
  item->setData(0, ThemeNodeIdRole, node.NodeId);
  item->setData(0, ThemeIconIndexRole, node.Icon);
  // Calling an empty std::function would throw.
  if (icon) item->setIcon(0, icon(node.Icon));
  for (const TZvThemeTreeNode& child : node.Children) item->addChild(MakeItem(child, icon));
  return item;
}

// Opening needs the items in the view.
void ApplyExpand(QTreeWidgetItem* item, const TZvThemeTreeNode& node) {
  if (node.Expand == TZvThemeTreeNode::TExpand::Expanded) item->setExpanded(true);
  else if (node.Expand == TZvThemeTreeNode::TExpand::Collapsed) item->setExpanded(false);
  // MakeItem added the children in the node's order, so item and node children pair up by index.
  for (int i = 0; i < item->childCount() && i < static_cast<int>(node.Children.size()); ++i)
    ApplyExpand(item->child(i), node.Children[static_cast<size_t>(i)]);
}

TZvThemeTreeNode NodeOf(const QTreeWidgetItem* item) {
  TZvThemeTreeNode node;
  node.Text = item->text(0);
  node.ElementIdx = item->data(0, ThemeElementIdxRole).toInt();
  node.NodeId = item->data(0, ThemeNodeIdRole).toInt();
  node.Icon = item->data(0, ThemeIconIndexRole).toInt();
  // Reading back gives one of these two states, so a node that was filled without either returns
  // with the state the view shows.
  node.Expand = item->isExpanded() ? TZvThemeTreeNode::TExpand::Expanded : TZvThemeTreeNode::TExpand::Collapsed;
  for (int i = 0; i < item->childCount(); ++i) node.Children.push_back(NodeOf(item->child(i)));
  return node;
}

// Tests the item itself before its children, depth first, so the first match in display order
// wins.
QTreeWidgetItem* Find(QTreeWidgetItem* item, int nodeId) {
  if (item->data(0, ThemeNodeIdRole).toInt() == nodeId) return item;
  for (int i = 0; i < item->childCount(); ++i)
    if (QTreeWidgetItem* hit = Find(item->child(i), nodeId)) return hit;
  return nullptr;
}

} // namespace

void FillThemeElementTree(QTreeWidget* tv, const TZvThemeTree& tree, const std::function<QIcon(int)>& icon) {
  // Restoring the former state, not simply true, keeps updates off for a caller that had already
  // turned them off.
  const bool updates = tv->updatesEnabled();
  tv->setUpdatesEnabled(false);
  tv->clear();
  for (const TZvThemeTreeNode& node : tree) {
    QTreeWidgetItem* item = MakeItem(node, icon);
    tv->addTopLevelItem(item);
    ApplyExpand(item, node);
  }
  tv->setUpdatesEnabled(updates);
}

TZvThemeTree ThemeElementTreeOf(const QTreeWidget* tv) {
  TZvThemeTree tree;
  for (int i = 0; i < tv->topLevelItemCount(); ++i) tree.push_back(NodeOf(tv->topLevelItem(i)));
  return tree;
}

QTreeWidgetItem* FindThemeElementItem(const QTreeWidget* tv, int nodeId) {
  // An item without a stored id reads as 0, so 0 must not be searched for.
  if (nodeId <= 0) return nullptr;
  for (int i = 0; i < tv->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* hit = Find(tv->topLevelItem(i), nodeId)) return hit;
  return nullptr;
}
