// The theme editor's element tree as data: the layout elements of "html.ini" [Layout] from
// "site" downwards, each with the style-only rows of the element table that belong to it.
// The window layer shows it in its tree view and hands it back after a drag and drop
// (TZvTheme::MoveElement) or to mark the preview page (TZvTheme::AddLiveSel).
//
// A design page marks every element the editor can select with the class "lve-thm-editable"
// and the data value "thm-node" holding its node's NodeId; a click on it sends
// "select_thmnode:" + NodeId. Node ids are numbered anew by each fill, so the marks are made
// again after every fill; an id that names no node of the current tree is ignored.
#pragma once

#include <QtCore/QString>

#include <vector>

class TZvThemeIni;

struct TZvThemeTreeNode {
  // Whether the editor opens the node; Default leaves the tree view's own state (closed).
  enum class TExpand { Default, Expanded, Collapsed };

  QString Text;       // translated display name
  int ElementIdx = 0; // row of the element table (1 to 287)
  int Icon = 0;       // picture index, normal and selected
  int NodeId = 0;     // identifier the preview page reports; unique within one fill
  TExpand Expand = TExpand::Default;
  std::vector<TZvThemeTreeNode> Children;
};

// The root nodes of the tree, in order. A fill gives one root ("site"), or none when the
// table lacks it.
using TZvThemeTree = std::vector<TZvThemeTreeNode>;

// The tree of a layout section (html may be null: then "site" alone). Node ids count from 1
// in depth-first order. Layout ids that name no row are left out with what lies below them.
TZvThemeTree BuildThemeElementTree(const TZvThemeIni* html);

// The node whose NodeId is nodeId; nullptr when no node has it.
const TZvThemeTreeNode* FindThemeTreeNode(const TZvThemeTree& tree, int nodeId);

// The [Layout] lines of a tree, parent first ("site=page", ...): for each node with layout
// children (rows whose id does not start with ">"), its id, "=" and their ids joined by "|".
// Only the first root is walked.
std::vector<std::pair<QString, QString>> ThemeLayoutLines(const TZvThemeTree& tree);

// One script that marks the preview page for the first root and everything below it: each
// node whose selector is not empty and holds none of "hover", "carousel-caption" and
// "::-webkit-input-placeholder" gets
//   $("<selector>").addClass( "lve-thm-editable" ).data("thm-node","<NodeId>");
// each statement in its own try block, so a selector the page's jQuery refuses leaves the
// others marked. Values are written as script string literals. Empty when nothing is marked.
QString ThemeLiveSelScript(const TZvThemeTree& tree);
