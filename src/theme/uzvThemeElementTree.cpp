/*
 * Builds the editor's tree from two sources: the layout values of the ini, which name the child
 * elements, and the order of the element table, where style rows directly follow the row they
 * belong to. The tree is first filled recursively and then numbered in a second pass. Searching by
 * id and the preview script rely on those numbers, while the layout lines are derived from the
 * table rows and the order of the children, so they reflect a tree whose nodes were moved. The
 * tree itself belongs to the caller.
 */
#include "uzvThemeElementTree.h"

#include <QtCore/QSet>

#include "sDVGettext.h"
#include "uzvPreviewBridge.h"
#include "uzvThemeElements.h"
#include "uzvThemeIni.h"

namespace {

const QString kLayout = QStringLiteral("Layout");

// The editor's text of a row: its display name trimmed and translated. A custom paragraph
// style ("Custom 3") may get a name of its own from the catalogue, as the text of
// "Custom 3=zvps-cst3" up to its first "=".
QString NodeText(const TZvThemeElement& row, bool customNames) {
  QString text = ZvTr(row.Name.trimmed());
  if (customNames && text.contains(QLatin1String("Custom "))) {
    // For "Custom 3" s is "3", so the key looked up is "Custom 3=zvps-cst3". If the catalogue has
    // no entry and returns the key itself, the cut at "=" gives "Custom 3" again.
    const QString s = text.mid(text.indexOf(u' ') + 1);
    const QString named = ZvTr(text + QStringLiteral("=zvps-cst") + s);
    const qsizetype eq = named.indexOf(u'=');
    text = eq > 0 ? named.left(eq) : QString();
  }
  return text;
}

// The returned reference points into parent and is valid only until parent grows again; adding to
// the node's own Children does not disturb it.
TZvThemeTreeNode& AddNode(std::vector<TZvThemeTreeNode>& parent, const TZvThemeElement& row, int elmidx,
                          bool customNames) {
  TZvThemeTreeNode node;
  node.Text = NodeText(row, customNames);
  node.ElementIdx = elmidx;
  node.Icon = row.Icon;
  parent.push_back(std::move(node));
  return parent.back();
}

bool IsStyleRow(int i) {
  const TZvThemeElement* row = ThemeElement(i);
  return row && row->Id.startsWith(u'>');
}

// Adds the node of row i under parent, with the style rows that follow it as its children;
// i ends on the first row not taken.
TZvThemeTreeNode& AddRowNode(std::vector<TZvThemeTreeNode>& parent, int& i) {
  // i must name an existing row, since the pointer is dereferenced unchecked.
  TZvThemeTreeNode& node = AddNode(parent, *ThemeElement(i), i, true);
  ++i;
  if (i > ThemeElementCount) return node;
  // The first row after the node sets the depth g at which its direct children stand.
  const int g = ThemeElementDepth(i);
  while (i <= ThemeElementCount && IsStyleRow(i)) {
    // A deeper row after this one means that it has children itself. With depths 2, 3, 3, 2 the
    // first row takes both rows of depth 3 in the recursive call, and the loop goes on at the last
    // one.
    if (i < ThemeElementCount && ThemeElementDepth(i + 1) > g) {
      AddRowNode(node.Children, i);
    } else if (ThemeElementDepth(i) != g) {
      break;
    } else {
      AddNode(node.Children, *ThemeElement(i), i, false);
      ++i;
    }
  }
  return node;
}

// A layout id is shown once: a damaged layout that names an element twice, or inside itself,
// shows it at its first place only.
void AddLayoutElement(std::vector<TZvThemeTreeNode>& parent, const QString& id, const TZvThemeIni* html,
                      QSet<QString>& seen) {
  int i = GetThemeElementIdx(id);
  // Index 0 stands for an id without a table row.
  if (i == 0 || seen.contains(id)) return;
  // The id is recorded before its children are followed; otherwise two elements naming each other
  // would recurse without end.
  seen.insert(id);
  TZvThemeTreeNode& node = AddRowNode(parent, i);
  const QString value = html ? html->ReadString(kLayout, id, QString()) : QString();
  if (value.isEmpty()) return;
  // AddRowNode has moved i past the style rows, so this is the row after them, and its Kind
  // decides whether the node opens. Past the end of the table there may be none, hence the null
  // check.
  const TZvThemeElement* next = ThemeElement(i);
  const bool expand = id == QLatin1String("site") || (next && !next->Kind.isEmpty());
  for (const QString& child : value.split(u'|')) {
    AddLayoutElement(node.Children, child, html, seen);
    // Set only for nodes with a layout value; the others keep Default.
    node.Expand = expand ? TZvThemeTreeNode::TExpand::Expanded : TZvThemeTreeNode::TExpand::Collapsed;
  }
}

// next is shared through the whole recursion, so a node is numbered before its children and they
// before its next sibling: a root 1 with children 2 and 4 has 3 below 2.
void Number(std::vector<TZvThemeTreeNode>& nodes, int& next) {
  for (TZvThemeTreeNode& n : nodes) {
    n.NodeId = next++;
    Number(n.Children, next);
  }
}

// The result points into the tree and is valid only while the tree is left unchanged.
const TZvThemeTreeNode* Find(const std::vector<TZvThemeTreeNode>& nodes, int nodeId) {
  for (const TZvThemeTreeNode& n : nodes) {
    if (n.NodeId == nodeId) return &n;
    if (const TZvThemeTreeNode* hit = Find(n.Children, nodeId)) return hit;
  }
  return nullptr;
}

void Lines(const TZvThemeTreeNode& node, std::vector<std::pair<QString, QString>>& out) {
  const TZvThemeElement* row = ThemeElement(node.ElementIdx);
  QStringList ids;
  for (const TZvThemeTreeNode& child : node.Children) {
    const TZvThemeElement* c = ThemeElement(child.ElementIdx);
    // Style rows are left out because their place comes from the element table, not from the
    // layout.
    if (c && !c->Id.startsWith(u'>')) ids.append(c->Id);
  }
  if (row && !ids.isEmpty()) out.emplace_back(row->Id, ids.join(u'|'));
  for (const TZvThemeTreeNode& child : node.Children) Lines(child, out);
}

void LiveSel(const TZvThemeTreeNode& node, QString& script) {
  const TZvThemeElement* row = ThemeElement(node.ElementIdx);
  const QString sel = row ? row->Selector : QString();
  if (!sel.isEmpty() && !sel.contains(QLatin1String("hover")) && !sel.contains(QLatin1String("carousel-caption")) &&
      !sel.contains(QLatin1String("::-webkit-input-placeholder")))
    script += QStringLiteral("try{$(") + PreviewJSString(sel) +
              QStringLiteral(").addClass( \"lve-thm-editable\" ).data(\"thm-node\",\"") +
              QString::number(node.NodeId) + QStringLiteral("\");}catch(e){}\n");
  // Children are visited even when the node itself was skipped, so a filtered selector does not
  // hide the elements below it.
  for (const TZvThemeTreeNode& child : node.Children) LiveSel(child, script);
}

} // namespace

TZvThemeTree BuildThemeElementTree(const TZvThemeIni* html) {
  TZvThemeTree tree;
  QSet<QString> seen;
  AddLayoutElement(tree, QStringLiteral("site"), html, seen);
  int next = 1;
  // Numbering waits until the tree is complete, so the ids follow the final order.
  Number(tree, next);
  return tree;
}

const TZvThemeTreeNode* FindThemeTreeNode(const TZvThemeTree& tree, int nodeId) { return Find(tree, nodeId); }

std::vector<std::pair<QString, QString>> ThemeLayoutLines(const TZvThemeTree& tree) {
  std::vector<std::pair<QString, QString>> out;
  if (!tree.empty()) Lines(tree.front(), out);
  return out;
}

QString ThemeLiveSelScript(const TZvThemeTree& tree) {
  QString script;
  if (!tree.empty()) LiveSel(tree.front(), script);
  return script;
}
