/*
 * Holds the site's menu as two editable trees, one shown and one hidden, and writes the result
 * back to the topics. Load fills the trees, the page link lines and the mega menu copies from the
 * topic list, and the editing methods work on these. ComputeChanges then turns them into a plan
 * without touching a topic, and ApplyChanges carries the plan out. Groups, web addresses and mega
 * menus are created in the site at once, so giving up the edit needs RemoveCreatedTopics. Nodes
 * own their children but merely point at topics.
 */
#include "uzvSiteMenuModel.h"

#include <algorithm>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicPropsLocal.h"

namespace {

// Folds ASCII letters only, one for one: "A" (65) becomes "a" (97), while accented letters keep
// their case and so still tell two names apart.
QString LowerAZ(const QString& s) {
  QString r = s;
  for (QChar& c : r)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  return r;
}

bool IsType(const TZvTopic* t, const char* type) { return t && t->GetType() == QLatin1String(type); }

// The kind a topic's node gets.
int KindOfTopic(const TZvTopic* t, const QString& introUid) {
  const QString type = t->GetType();
  // An empty intro uid must not match, or a page without a uid would become the intro page.
  const bool intro = type == QLatin1String("page") && !introUid.isEmpty() && t->GetTopicUID() == introUid;
  return GetNodeKindOfTopic(type, intro ? QStringLiteral("SiteIntroPage") : t->GetTopicGroupType());
}

// The node text of a topic: its name, for a web address followed by its address in brackets.
QString TopicNodeText(const TZvTopic* t) {
  if (IsType(t, "external")) return t->GetTopicName() + QStringLiteral(" [") + t->GetTopicTitle() + QLatin1Char(']');
  return t->GetTopicName();
}

// The texts of the node's ancestors, outermost first, joined with CR LF.
QString AncestorPath(const TZvMenuNode* node) {
  QStringList parts;
  // The loop ends before the root, which has no parent and no name of its own. The result has the
  // form that AddMenuNode splits again.
  for (const TZvMenuNode* p = node->Parent; p && p->Parent; p = p->Parent) parts.prepend(p->Text);
  return parts.join(kCrLf);
}

// Climbs until the parent is the root. Null and the root itself come back unchanged.
TZvMenuNode* TopLevelAncestor(TZvMenuNode* node) {
  while (node && node->Parent && node->Parent->Parent) node = node->Parent;
  return node;
}

// The second Parent test rules out the root, so a top-level node has no group parent.
bool HasGroupParent(const TZvMenuNode* node, int kind) {
  return node && node->Parent && node->Parent->Parent && node->Parent->Kind == kind;
}

} // namespace

// The argument matters for two types only: it tells the intro page from other pages and a portal
// group from an article group, which is what any other group type gives. An unknown type gives -1,
// and FillTree makes no node for it.
int GetNodeKindOfTopic(const QString& type, const QString& arg) {
  if (type == QLatin1String("page")) return arg == QLatin1String("SiteIntroPage") ? mnkSiteIntro : mnkPage;
  if (type == QLatin1String("catalogue")) return mnkCatalogue;
  if (type == QLatin1String("album")) return mnkAlbum;
  if (type == QLatin1String("group")) return arg == QLatin1String("portal") ? mnkPortalGroup : mnkArticleGroup;
  if (type == QLatin1String("calendar")) return mnkCalendar;
  if (type == QLatin1String("booking")) return mnkBooking;
  if (type == QLatin1String("external")) return mnkExternal;
  if (type == QLatin1String("megamenu")) return mnkMegaMenu;
  return -1;
}

// Drop puts a node before a leaf, never inside it. Mega menus are not among these kinds, which is
// why Drop tests for them separately.
bool IsLeafNodeKind(int kind) {
  switch (kind) {
  case mnkPage:
  case mnkAlbum:
  case mnkCatalogue:
  case mnkExternal:
  case mnkCalendar:
  case mnkSiteIntro:
  case mnkBooking:
    return true;
  default:
    return false;
  }
}

void SplitNameAndAddress(const QString& text, QString& name, QString& address) {
  // Splits at the first " [" and ends at the last "]", so brackets inside the address survive:
  // "Docs [a[1]]" gives the name "Docs" and the address "a[1]". A text without " [" serves as
  // both.
  const qsizetype p = text.indexOf(QLatin1String(" ["));
  if (p < 0) {
    name = address = text;
    return;
  }
  name = text.left(p);
  address = text.mid(p + 2);
  const qsizetype close = address.lastIndexOf(QLatin1Char(']'));
  if (close >= 0) address.truncate(close);
}

bool SameMenuName(const QString& a, const QString& b) { return a.size() == b.size() && LowerAZ(a) == LowerAZ(b); }

// ---------------------------------------------------------------- nodes and trees

int TZvMenuNode::IndexInParent() const {
  if (!Parent) return -1;
  // Compares addresses, not texts, since two nodes may carry the same text.
  for (size_t i = 0; i < Parent->Children.size(); ++i)
    if (Parent->Children[i].get() == this) return int(i);
  return -1;
}

// Leaves the address out, so that name checks compare a web address entry by its visible name.
QString TZvMenuNode::Name() const {
  if (Kind != mnkExternal) return Text;
  QString name, address;
  SplitNameAndAddress(Text, name, address);
  return name;
}

// Strict: a node is not its own ancestor, so callers that must rule out the node itself test that
// separately.
bool TZvMenuNode::HasAncestor(const TZvMenuNode* node) const {
  for (const TZvMenuNode* p = Parent; p; p = p->Parent)
    if (p == node) return true;
  return false;
}

bool TZvMenuNode::InArticleGroup() const {
  // Starts at the node itself, so an article group counts as being inside one.
  for (const TZvMenuNode* p = this; p && p->Parent; p = p->Parent)
    if (p->Kind == mnkArticleGroup) return true;
  return false;
}

// Gives parents before their children and siblings in display order. ComputeChanges builds the new
// topic order from this sequence, so changing the walk would reorder the site.
QList<TZvMenuNode*> TZvMenuTree::Nodes() const {
  QList<TZvMenuNode*> r;
  std::vector<const TZvMenuNode*> stack{&FRoot};
  // Depth first with an explicit stack: children pushed in reverse so the first comes out first.
  while (!stack.empty()) {
    const TZvMenuNode* n = stack.back();
    stack.pop_back();
    if (n != &FRoot) r.append(const_cast<TZvMenuNode*>(n));
    for (auto it = n->Children.rbegin(); it != n->Children.rend(); ++it) stack.push_back(it->get());
  }
  return r;
}

TZvMenuNode* TZvMenuTree::FindSubmenuByName(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  // Searches at every depth; of several submenus with the same name the first in display order
  // wins.
  for (TZvMenuNode* n : Nodes())
    if (n->Kind == mnkSubmenu && SameMenuName(n->Text, name)) return n;
  return nullptr;
}

TZvMenuNode* TZvMenuTree::FindNodeByTopicUID(const QString& uid) const {
  if (uid.isEmpty()) return nullptr;
  for (TZvMenuNode* n : Nodes())
    if (n->Topic && n->Topic->GetTopicUID() == uid) return n;
  return nullptr;
}

// The except argument lets a node be renamed without clashing with its own present name.
TZvMenuNode* TZvMenuTree::FindNodeByName(const QString& name, const TZvMenuNode* except) const {
  if (name.isEmpty()) return nullptr;
  for (TZvMenuNode* n : Nodes())
    if (n != except && SameMenuName(n->Name(), name)) return n;
  return nullptr;
}

TZvMenuNode* TZvMenuTree::AddMenuNode(const QString& text, int kind, TZvMenuNode* parent, TZvTopic* topic) {
  if (!parent) parent = &FRoot;
  // A submenu name with line breaks is a path. "Shop" CR LF "Shoes" loses its LF, splits at CR,
  // reuses or makes "Shop", then reuses or makes "Shoes" below it, and the innermost node is
  // returned.
  if (kind == mnkSubmenu && text.contains(kCrLf)) {
    QString t = text;
    t.remove(QLatin1Char('\n'));
    TZvMenuNode* current = parent;
    bool first = true;
    for (const QString& line : t.split(QLatin1Char('\r'))) {
      // The outermost name anywhere; each inner name below the one before it, so that two
      // paths sharing an inner name keep apart.
      TZvMenuNode* found = nullptr;
      if (first) {
        found = FindSubmenuByName(line);
      } else {
        for (const auto& child : current->Children)
          if (child->Kind == mnkSubmenu && SameMenuName(child->Text, line)) {
            found = child.get();
            break;
          }
      }
      // The recursion passes a single line without CR LF, so it goes straight to the creation of
      // one node below.
      current = found ? found : AddMenuNode(line, mnkSubmenu, current);
      first = false;
    }
    return current;
  }
  auto node = std::make_unique<TZvMenuNode>();
  node->Text = text;
  node->Kind = kind;
  node->Topic = topic;
  node->Parent = parent;
  // Children hold owning pointers, so node addresses stay valid when the vector grows or is
  // reordered.
  parent->Children.push_back(std::move(node));
  return parent->Children.back().get();
}

// Hands over ownership of the node with its whole branch. The caller must keep the result, since
// dropping it frees the branch and leaves every pointer into it dangling.
std::unique_ptr<TZvMenuNode> TZvMenuTree::Detach(TZvMenuNode* node) {
  if (!node || !node->Parent) return nullptr;
  auto& siblings = node->Parent->Children;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() != node) continue;
    std::unique_ptr<TZvMenuNode> owned = std::move(*it);
    siblings.erase(it);
    owned->Parent = nullptr;
    return owned;
  }
  return nullptr;
}

TZvMenuNode* TZvMenuTree::Insert(std::unique_ptr<TZvMenuNode> node, TZvMenuNode* target, bool before) {
  if (!node) return nullptr;
  // Three cases: no target appends at the top level, before puts the node in front of the target
  // as its sibling, otherwise it becomes the target's last child. The root cannot be a target with
  // before, as it has no parent.
  TZvMenuNode* parent = !target ? &FRoot : before ? target->Parent : target;
  size_t index = parent->Children.size();
  // Callers detach in the argument list, so this index is taken when the node has already left its
  // old place. Moving A before C in A, B, C finds C at 1 and gives B, A, C.
  if (target && before) index = size_t(target->IndexInParent());
  node->Parent = parent;
  parent->Children.insert(parent->Children.begin() + qsizetype(index), std::move(node));
  return parent->Children[index].get();
}

// ---------------------------------------------------------------- loading

TZvSiteMenuModel::TZvSiteMenuModel(TZvSite& site) : FSite(site) {}

// Decided by the root reached, so null or a detached node counts as belonging to the menu tree.
TZvMenuTreeId TZvSiteMenuModel::TreeOf(const TZvMenuNode* node) const {
  const TZvMenuNode* root = node;
  while (root && root->Parent) root = root->Parent;
  return root == FHidden.Root() ? TZvMenuTreeId::Hidden : TZvMenuTreeId::Menu;
}

TZvMenuNode* TZvSiteMenuModel::Load(TZvTopic* selTopic) {
  if (zvprops::IsPfnRef(selTopic)) selTopic = FSite.GetHomePage();
  FMenu.Clear();
  FHidden.Clear();
  FBookmarks.clear();
  FMegaMenuDatas.clear();
  FHasExternal = false;
  TZvMenuNode* sel = nullptr;
  FillTree(FMenu, false, selTopic, &sel);
  // No selection is asked for here, so a hidden topic leaves sel null and the caller must expect
  // that.
  FillTree(FHidden, true, nullptr, nullptr);
  if (TZvTopicList* list = FSite.TopicList())
    for (TZvTopic* t : *list)
      if (IsType(t, "megamenu")) FMegaMenuDatas.append(ReadMegaMenuData(t));
  return sel;
}

// Runs once for each tree over the whole topic list, making nodes for the topics whose hide flag
// fits. A group can still get a node in the tree it does not belong to, when one of its members is
// there.
void TZvSiteMenuModel::FillTree(TZvMenuTree& tree, bool hidden, TZvTopic* selTopic, TZvMenuNode** selNode) {
  TZvTopicList* list = FSite.TopicList();
  if (!list) return;
  const QString introUid = FSite.GetSiteIntroPageUID();
  // Group nodes by uid, so that a group met after its members reuses the node they made;
  // submenus by stored name; topics by uid.
  QHash<QString, TZvMenuNode*> groups;
  QHash<QString, TZvMenuNode*> submenus;
  QHash<QString, TZvTopic*> byUid;
  // Filled before the main loop, so that a member can find a group that stands later in the list.
  for (TZvTopic* t : *list) byUid.insert(t->GetTopicUID(), t);
  for (TZvTopic* t : *list) {
    if (!hidden && IsType(t, "page")) {
      // Read before the hide test below, so that a hidden page keeps its links and has them again
      // when it is moved into the menu.
      const QString parags = t->GetParagsInMenu();
      if (parags.contains(QLatin1String("(on)"))) FBookmarks.insert(t->GetTopicUID(), parags);
    }
    if (t->GetHideMenuButton() != hidden) continue;
    if (!hidden && IsType(t, "external")) FHasExternal = true;
    const int kind = KindOfTopic(t, introUid);
    if (kind < 0) continue;
    TZvMenuNode* parent = nullptr;
    const QString groupName = t->GetTopicGroupName();
    const QString parentUid = t->GetParentTopicUID();
    // A submenu name takes precedence: the parent uid is looked at only when the name is empty.
    if (!groupName.isEmpty()) {
      const QString key = LowerAZ(groupName);
      parent = submenus.value(key);
      if (!parent) {
        // Every submenu is made here and indexed with its path, so a one-line name that is
        // not indexed names no submenu yet.
        parent = tree.AddMenuNode(groupName, mnkSubmenu, nullptr);
        submenus.insert(key, parent);
        // Indexes each level under its own name too. After "Shop" CR LF "Shoes", a topic stored
        // under plain "Shop" finds the same node. The first node keeps the key when an inner name
        // occurs on several paths.
        for (TZvMenuNode* p = parent; p && p->Parent; p = p->Parent)
          if (p->Kind == mnkSubmenu && !submenus.contains(LowerAZ(p->Text))) submenus.insert(LowerAZ(p->Text), p);
      }
    } else if (!parentUid.isEmpty() && parentUid != t->GetTopicUID()) {
      // A topic that names itself as parent does not get here, since a group would otherwise
      // become its own child.
      parent = groups.value(parentUid);
      if (!parent) {
        // The group itself is not in this tree (yet): its node is made at the top level.
        TZvTopic* group = byUid.value(parentUid);
        // A parent uid that leads to no group leaves parent null, and the topic goes to the top
        // level.
        if (IsType(group, "group")) {
          parent = tree.AddMenuNode(group->GetTopicName(), KindOfTopic(group, introUid), nullptr, group);
          groups.insert(parentUid, parent);
        }
      }
    }
    TZvMenuNode* node = nullptr;
    if (IsGroupNodeKind(kind) && groups.contains(t->GetTopicUID())) {
      // Made earlier for a member listed before its group: moved to the group's own place.
      node = groups.value(t->GetTopicUID());
      node->Text = TopicNodeText(t);
      node->Kind = kind;
      // Inserting a group below its own branch would cut that branch off from the tree. If A and B
      // name each other as parents, A is first placed under a node made for B; when B's turn
      // comes, A already has B as an ancestor and nothing moves.
      if (parent && parent != node && !parent->HasAncestor(node) && node->Parent != parent)
        tree.Insert(TZvMenuTree::Detach(node), parent, false);
    } else {
      node = tree.AddMenuNode(TopicNodeText(t), kind, parent, t);
      if (IsGroupNodeKind(kind)) groups.insert(t->GetTopicUID(), node);
    }
    if (selNode && t == selTopic) *selNode = node;
  }
}

// Makes a separate copy of the settings. Edits to it reach the topic only when ApplyChanges writes
// them back.
TMegaMenuData TZvSiteMenuModel::ReadMegaMenuData(TZvTopic* topic) const {
  TMegaMenuData d;
  d.Topic = topic;
  TXMLTag* x = topic->XMLData();
  d.IntroUsed = x->ReadBool(QStringLiteral("megamenu.intro.used"), false);
  d.IntroPicUID = x->ReadString(QStringLiteral("megamenu.intro.picuid"), QString());
  d.IntroTitle = FSite.ReadLocString(x, QStringLiteral("megamenu.intro.title"), QString());
  d.IntroText = FSite.ReadLocString(x, QStringLiteral("megamenu.intro.text"), QString());
  d.Links = FSite.ReadLocString(x, QStringLiteral("megamenu.links"), GetDefaultMegaMenuLinks());
  return d;
}

// The pointer leads into the list itself, so edits through it are kept. It must not be held across
// AddMegaMenu or Load, which append to or refill that list.
TMegaMenuData* TZvSiteMenuModel::MegaMenuData(const TZvTopic* topic) {
  for (TMegaMenuData& d : FMegaMenuDatas)
    if (d.Topic == topic) return &d;
  return nullptr;
}

// ---------------------------------------------------------------- names

bool TZvSiteMenuModel::IsNameTaken(const QString& name, const TZvMenuNode* node) const {
  // Both trees are searched, so a name is unique across shown and hidden entries alike.
  return FMenu.FindNodeByName(name, node) || FHidden.FindNodeByName(name, node);
}

QString TZvSiteMenuModel::UniqueNodeName(const QString& base) const {
  QString name = base;
  // Counting starts at 2: with "Menu" and "Menu 2" taken, the result is "Menu 3".
  for (int n = 2; IsNameTaken(name, nullptr); ++n) name = base + QLatin1Char(' ') + QString::number(n);
  return name;
}

TZvSiteMenuModel::TNameCheck TZvSiteMenuModel::CheckName(const TZvMenuNode* node, const QString& name) const {
  const QString trimmed = TrimText(name);
  if (trimmed.isEmpty()) return TNameCheck::Empty;
  // The node itself is left out, so confirming an unchanged name gives Ok.
  if (IsNameTaken(trimmed, node)) return TNameCheck::Exists;
  return TNameCheck::Ok;
}

// Builds the text only and leaves the node alone. For a web address the form must stay the one
// that SplitNameAndAddress takes apart.
QString TZvSiteMenuModel::NodeText(const TZvMenuNode* node, const QString& name, const QString& address) {
  if (node && node->Kind == mnkExternal)
    return TrimText(name) + QStringLiteral(" [") + TrimText(address) + QLatin1Char(']');
  return TrimText(name);
}

// ---------------------------------------------------------------- moving

bool TZvSiteMenuModel::CanDragOver(TZvMenuTreeId from, TZvMenuNode* S, TZvMenuTreeId to, TZvMenuNode* N) const {
  // Between the trees any node is accepted whatever the target, because Drop moves an unfit target
  // up to a fitting one.
  if (from != to) return S != nullptr;
  if (!S || !N || N == S) return false;
  if (S->Kind == mnkMegaMenu && to == TZvMenuTreeId::Menu) return N->IsTopLevel();
  // Over the portal group itself a web address is allowed, since Drop then puts it before the
  // group and not inside.
  if (S->Kind == mnkExternal && HasGroupParent(N, mnkPortalGroup)) return false;
  if (S->Kind == mnkSubmenu && !N->IsTopLevel()) return false;
  if (S->Kind == mnkPortalGroup && HasGroupParent(N, mnkPortalGroup)) return false;
  if (S->Kind == mnkArticleGroup && HasGroupParent(N, mnkArticleGroup)) return false;
  // InArticleGroup includes the group node, so neither the group nor its members accept anything
  // but a page.
  if (N->InArticleGroup() && S->Kind != mnkPage) return false;
  // A node cannot go into its own branch: detaching it would take the target along.
  return !N->HasAncestor(S);
}

// Returns the moved node. Null means either that nothing was moved or that a submenu was dissolved
// into its entries, so null alone is no sign of failure.
TZvMenuNode* TZvSiteMenuModel::Drop(TZvMenuTreeId from, TZvMenuNode* S, TZvMenuTreeId to, TZvMenuNode* N) {
  if (!S || TreeOf(S) != from || (N && TreeOf(N) != to)) return nullptr;
  const bool sameTree = from == to;
  // Inside one tree a target is required; from the other tree a null target means the end of the
  // top level.
  if (sameTree && (!N || N == S || N->HasAncestor(S))) return nullptr;
  // A non-page never goes into an article group: it lands at the end of the top level.
  if (N && S->Kind != mnkPage && N->InArticleGroup()) N = nullptr;
  if (N && !sameTree) {
    // From the other tree the drop is always taken; the target moves up to where S may stand.
    if (S->Kind == mnkSubmenu || (S->Kind == mnkMegaMenu && to == TZvMenuTreeId::Menu)) N = TopLevelAncestor(N);
    // Moves up one level, from the member to its group, so that the dropped group lands beside a
    // group of its own kind and not inside it.
    if (IsGroupNodeKind(S->Kind) && HasGroupParent(N, S->Kind)) N = N->Parent;
    if (S->Kind == mnkExternal && HasGroupParent(N, mnkPortalGroup)) N = N->Parent;
  }
  // When this stays false the node becomes the target's last child, for instance a page dropped on
  // a group or submenu. With no target the value has no effect, as Insert then appends.
  bool before = !N || IsLeafNodeKind(N->Kind) || N->Kind == mnkMegaMenu || S->Kind == mnkMegaMenu ||
                (IsGroupNodeKind(S->Kind) && IsGroupNodeKind(N->Kind)) ||
                (S->Kind == mnkExternal && IsGroupNodeKind(N->Kind));
  // Within the menu tree a submenu may be nested in another; across trees or in the hidden tree it
  // always goes in front of the target.
  if (!sameTree || to == TZvMenuTreeId::Hidden) before = before || S->Kind == mnkSubmenu;
  if (from == TZvMenuTreeId::Menu && to == TZvMenuTreeId::Hidden && S->Kind == mnkSubmenu) {
    // A submenu leaves the menu as its entries; the submenu itself disappears.
    while (!S->Children.empty()) MoveBranch(S->Children.front().get(), to, N, before);
    // Must come after the loop, because a node owns its children and would free them. Each entry
    // was inserted directly before N, or at the end without N, so their order is kept.
    TZvMenuTree::Delete(S);
    return nullptr;
  }
  return MoveBranch(S, to, N, before);
}

TZvMenuNode* TZvSiteMenuModel::MoveBranch(TZvMenuNode* S, TZvMenuTreeId to, TZvMenuNode* N, bool before) {
  // The node must not be N or contain it, which Drop has checked before.
  return Tree(to).Insert(TZvMenuTree::Detach(S), N, before);
}

bool TZvSiteMenuModel::MoveUp(TZvMenuNode* node) {
  // Null, the root and a first child all end in an index of 0 or less, so one test refuses them
  // together.
  const int i = node && node->Parent ? node->IndexInParent() : -1;
  if (i <= 0) return false;
  // Swaps the owning pointers only: nodes keep their addresses, parents and branches.
  std::swap(node->Parent->Children[size_t(i)], node->Parent->Children[size_t(i - 1)]);
  return true;
}

bool TZvSiteMenuModel::MoveDown(TZvMenuNode* node) {
  const int i = node && node->Parent ? node->IndexInParent() : -1;
  // The sum is compared instead of size() - 1, so that no unsigned subtraction is involved.
  if (i < 0 || size_t(i) + 1 >= node->Parent->Children.size()) return false;
  std::swap(node->Parent->Children[size_t(i)], node->Parent->Children[size_t(i + 1)]);
  return true;
}

void TZvSiteMenuModel::SortHidden() {
  // The list is a variable of its own: a range over `Nodes() << Root()` would refer to a temporary gone
  // before the loop's first turn.
  auto nodes = FHidden.Nodes();
  // Nodes leaves the root out, so it is added here to have the top level sorted as well.
  nodes << FHidden.Root();
  for (TZvMenuNode* n : nodes)
    std::stable_sort(n->Children.begin(), n->Children.end(),
                     [](const auto& a, const auto& b) { return QString::localeAwareCompare(a->Text, b->Text) < 0; });
}

// ---------------------------------------------------------------- adding and removing

QString TZvSiteMenuModel::DefaultURL() { return QStringLiteral("https://www.example.com/"); }

// The topic enters the site at once, before the edit is confirmed. FNewTopics remembers it so that
// RemoveCreatedTopics can take it out again.
TZvTopic* TZvSiteMenuModel::NewTopic(const QString& type, const QString& name, const QString& title) {
  TZvTopic* t = FSite.AddTopic(type, name, title, false, true);
  if (t) FNewTopics.append(t);
  return t;
}

TZvMenuNode* TZvSiteMenuModel::AddGroup(bool article) {
  const QString name = UniqueNodeName(article ? ZvTr("Article") : ZvTr("Group"));
  // Making the group alone does not count as a change of the site.
  const bool wasModified = FSite.GetModified();
  TZvTopic* t = NewTopic(QStringLiteral("group"), name, name);
  if (!t) return nullptr;
  t->SetTopicGroupType(article ? QStringLiteral("article") : QStringLiteral("portal"));
  // The flag is cleared only when it was clear before; otherwise earlier unsaved changes of the
  // site would be forgotten.
  if (!wasModified) FSite.SetModified(false);
  return FMenu.AddMenuNode(name, article ? mnkArticleGroup : mnkPortalGroup, nullptr, t);
}

// A submenu has no topic of its own. It is stored only as the path in the topics below it, so one
// that stays empty is not saved.
TZvMenuNode* TZvSiteMenuModel::AddSubmenu() { return FMenu.AddMenuNode(UniqueNodeName(ZvTr("Menu")), mnkSubmenu, nullptr); }

TZvMenuNode* TZvSiteMenuModel::AddURL() {
  const QString name = UniqueNodeName(ZvTr("Website"));
  // The address is kept as the topic's title, which is where TopicNodeText reads it.
  TZvTopic* t = NewTopic(QStringLiteral("external"), name, DefaultURL());
  if (!t) return nullptr;
  FHasExternal = true;
  return FMenu.AddMenuNode(name + QStringLiteral(" [") + DefaultURL() + QLatin1Char(']'), mnkExternal, nullptr, t);
}

TZvMenuNode* TZvSiteMenuModel::AddMegaMenu(const QString& baseName) {
  const QString name = UniqueNodeName(baseName);
  TZvTopic* t = NewTopic(QStringLiteral("megamenu"), name, name);
  if (!t) return nullptr;
  // Without this copy MegaMenuData would find nothing for the new topic, and ComputeChanges would
  // plan no settings for it.
  FMegaMenuDatas.append(ReadMegaMenuData(t));
  return FMenu.AddMenuNode(name, mnkMegaMenu, nullptr, t);
}

// Takes nodes out of the tree but only queues their topics; the site changes when ApplyChanges
// runs. Pages, albums, catalogues and other content kinds are refused with false.
bool TZvSiteMenuModel::RemoveNode(TZvMenuNode* node) {
  if (!node || !node->Parent) return false;
  if (node->Kind == mnkExternal || node->Kind == mnkMegaMenu) {
    if (node->Topic && !FTopicToDelete.contains(node->Topic)) FTopicToDelete.append(node->Topic);
    TZvMenuTree::Delete(node);
    return true;
  }
  if (!IsGroupNodeKind(node->Kind) && node->Kind != mnkSubmenu) return false;
  TZvMenuTree& tree = Tree(TreeOf(node));
  // The children take the node's place: before its next sibling, else at the end of the top level.
  const int i = node->IndexInParent();
  // Held as a pointer because the inserts shift the indexes. For G(a, b), P the children go before
  // P one by one, giving G, a, b, P, and then G is deleted.
  TZvMenuNode* next = size_t(i) + 1 < node->Parent->Children.size() ? node->Parent->Children[size_t(i) + 1].get() : nullptr;
  while (!node->Children.empty()) tree.Insert(TZvMenuTree::Detach(node->Children.front().get()), next, true);
  // Has to come before the deletion, which frees the node that Topic is read from. The contains
  // test matters because a group can have a node in both trees.
  if (IsGroupNodeKind(node->Kind) && node->Topic && !FTopicToDelete.contains(node->Topic))
    FTopicToDelete.append(node->Topic);
  TZvMenuTree::Delete(node);
  return true;
}

// ---------------------------------------------------------------- page links

namespace {

// The paragraphs that get a row: those of the page's first enabled item from the second on.
QList<TXMLTag*> LinkedParags(TZvTopic* page) {
  QList<TXMLTag*> r;
  if (!IsType(page, "page")) return r;
  const TXMLTags items = page->Item_GetEnabledItems();
  if (items.isEmpty()) return r;
  const TXMLTags bvs = page->Item_GetBrickVals(items.first(), ZvBrickPosAll);
  // The first paragraph is skipped, so a page with a single paragraph has no rows at all.
  for (qsizetype i = 1; i < bvs.size(); ++i) r.append(bvs[i]);
  return r;
}

QString PlainTitle(TZvSite& site, TXMLTag* bv) {
  return TrimText(HtmlToText(site.ReadLocString(bv, QStringLiteral("title"), QString())));
}

// Takes the text up to sep off s.
QString TakeField(QString& s, QChar sep) {
  const qsizetype p = s.indexOf(sep);
  const QString r = p < 0 ? s : s.left(p);
  s = p < 0 ? QString() : s.mid(p + 1);
  return r;
}

} // namespace

QString TZvSiteMenuModel::BookmarkLine(const QString& uid) const {
  const auto it = FBookmarks.constFind(uid);
  return it == FBookmarks.cend() ? QString() : uid + QLatin1Char('=') + it.value();
}

QList<TZvBookmarkRow> TZvSiteMenuModel::LoadBookmarks(TZvTopic* page) {
  QList<TZvBookmarkRow> rows;
  const QList<TXMLTag*> parags = LinkedParags(page);
  if (parags.isEmpty()) return rows;
  // Noted once before the loop, as it decides for all rows whether they come from the stored line
  // or from defaults.
  const bool hasLine = FBookmarks.contains(page->GetTopicUID());
  QString entries = FBookmarks.value(page->GetTopicUID());
  for (int i = 0; i < parags.size(); ++i) {
    TZvBookmarkRow row;
    row.Parag = parags[i];
    row.ParagUID = page->BrickVal_GetUId(parags[i]);
    row.PlainTitle = PlainTitle(FSite, parags[i]);
    row.Description = (row.PlainTitle.isEmpty() ? ZvTr("<no title>") : row.PlainTitle) + QStringLiteral(" (") +
                      ZvTr("Bookmark") + QLatin1Char('=') + page->BrickVal_GetAnchorName(parags[i], true) +
                      QLatin1Char(')');
    if (hasLine) {
      // Parses one entry for each row. "p1(on)Intro;p2(off);" gives a checked row with caption
      // "Intro", then an unchecked one whose empty caption is replaced by the menu name. The uid
      // is skipped: entries belong to rows by place. When entries run out, the remaining rows are
      // unchecked.
      TakeField(entries, QLatin1Char('('));
      row.Checked = TakeField(entries, QLatin1Char(')')) == QLatin1String("on");
      row.Caption = TakeField(entries, QLatin1Char(';'));
      if (row.Caption.isEmpty()) row.Caption = page->BrickVal_GetMenuName(parags[i]);
    } else {
      row.Caption = page->BrickVal_GetMenuName(parags[i]);
      // A long name gives way to the page name and the paragraph's place (counted from 1).
      const QString shortName = page->GetTopicName() + QLatin1Char('.') + QString::number(i + 2);
      if (row.Caption.size() >= 15 && row.Caption.size() > shortName.size()) row.Caption = shortName;
    }
    rows.append(row);
  }
  if (!hasLine) StoreBookmarks(page, rows);
  return rows;
}

// Writes the form that LoadBookmarks reads, such as "p1(on)Intro;". A caption equal to the plain
// title is left out. When no row is checked the whole line goes, and with it any captions.
void TZvSiteMenuModel::StoreBookmarks(TZvTopic* page, const QList<TZvBookmarkRow>& rows) {
  if (!IsType(page, "page")) return;
  QString line;
  bool any = false;
  for (const TZvBookmarkRow& row : rows) {
    line += row.ParagUID + (row.Checked ? QStringLiteral("(on)") : QStringLiteral("(off)"));
    if (row.Caption != row.PlainTitle) line += row.Caption;
    line += QLatin1Char(';');
    any = any || row.Checked;
  }
  if (any)
    FBookmarks.insert(page->GetTopicUID(), line);
  else
    DropBookmarks(page->GetTopicUID());
}

void TZvSiteMenuModel::SetAddBookmarks(TZvTopic* page, QList<TZvBookmarkRow>& rows, bool checked) {
  if (!page) return;
  // Rows of a page that already has a line keep their own marks; otherwise all of them take the
  // new state.
  if (!HasBookmarkLine(page->GetTopicUID()))
    for (TZvBookmarkRow& row : rows) row.Checked = checked;
  if (checked)
    StoreBookmarks(page, rows);
  else
    DropBookmarks(page->GetTopicUID());
}

void TZvSiteMenuModel::EditBookmarkCaption(TZvTopic* page, QList<TZvBookmarkRow>& rows, int row,
                                           const QString& text) {
  if (row < 0 || row >= rows.size()) return;
  // Blank text falls back to the plain title.
  QString caption = TrimText(text).isEmpty() ? rows[row].PlainTitle : text;
  caption.remove(QLatin1Char('"'));
  caption.remove(QLatin1Char('\\'));
  rows[row].Caption = caption;
  StoreBookmarks(page, rows);
}

// ---------------------------------------------------------------- OK and Cancel

TZvMenuChanges TZvSiteMenuModel::ComputeChanges() const {
  // Works in three steps: collect the nodes of each topic, settle which queued topics really go,
  // then plan one entry for each placed topic. The site and the trees are only read, so the caller
  // can ask about Questioned before anything is applied.
  TZvMenuChanges changes;
  struct Occurrence {
    TZvMenuNode* Node;
    bool Hidden;
  };
  // Every node of a topic, menu tree first: a group shown in one tree with members in the
  // other has a node in both.
  QHash<TZvTopic*, QList<Occurrence>> occurrences;
  QList<Occurrence> order;
  // Menu first, so shown topics come before hidden ones in the plan and hence in the site's new
  // order.
  for (bool hidden : {false, true}) {
    for (TZvMenuNode* n : (hidden ? FHidden : FMenu).Nodes()) {
      if (!n->Topic) continue;
      occurrences[n->Topic].append({n, hidden});
      order.append({n, hidden});
    }
  }
  // The node that decides a group's state: the first with members, the menu's first.
  auto decidingNode = [&](TZvTopic* t) -> const Occurrence* {
    // The returned pointer leads into this hash, and operator[] adds an entry for a topic not seen
    // before. Use the result before the next call.
    const QList<Occurrence>& occ = occurrences[t];
    for (const Occurrence& o : occ)
      if (!o.Node->Children.empty()) return &o;
    return nullptr;
  };
  QSet<TZvTopic*> removed;
  for (TZvTopic* t : FTopicToDelete) {
    // A deleted group that still holds members in the other tree stays.
    if (IsType(t, "group") && decidingNode(t)) continue;
    if (!removed.contains(t)) changes.Removed.append(t);
    removed.insert(t);
  }
  QSet<TZvTopic*> questioned;
  QSet<TZvTopic*> placed;
  for (const Occurrence& o : order) {
    TZvTopic* t = o.Node->Topic;
    if (removed.contains(t) || placed.contains(t)) continue;
    const TZvMenuNode* node = o.Node;
    bool hidden = o.Hidden;
    if (IsGroupNodeKind(node->Kind)) {
      const Occurrence* d = decidingNode(t);
      if (!d) {
        // Left without members: removed unless the user keeps it.
        if (!questioned.contains(t)) changes.Questioned.append(t);
        // The group still goes on to get its entry in Topics, so that it keeps its name and place
        // if the user decides to keep it.
        questioned.insert(t);
      } else if (d->Node != node) {
        continue; // placed where its members are
      }
    } else if (node->Kind == mnkMegaMenu && hidden) {
      // A mega menu moved to the hidden tree is put to the user in the same way, and it too gets
      // an entry in case it stays.
      if (!questioned.contains(t)) changes.Questioned.append(t);
      questioned.insert(t);
    } else if (node->Kind == mnkSubmenu || node->Kind < 0) {
      continue;
    }
    placed.insert(t);
    TZvMenuTopicChange c;
    c.Topic = t;
    c.Hide = hidden;
    if (node->Kind == mnkExternal) {
      QString name, address;
      SplitNameAndAddress(node->Text, name, address);
      c.Name = name;
      // Set for web addresses only. For other kinds Title stays unset, which tells ApplyChanges to
      // leave the topic's title alone.
      c.Title = address;
    } else {
      c.Name = node->Text;
    }
    const TZvMenuNode* parent = node->Parent;
    if (node->IsTopLevel()) {
      // Neither a group nor a submenu.
    } else if (IsGroupNodeKind(parent->Kind) && !IsGroupNodeKind(node->Kind)) {
      c.ParentTopicUID = parent->Topic ? parent->Topic->GetTopicUID() : QString();
    } else {
      // In the menu the full path is stored, so an entry in "Shoes" inside "Shop" gets both names;
      // in the hidden tree the direct parent's name is enough.
      c.TopicGroupName = hidden ? parent->Text : AncestorPath(node);
    }
    if (IsGroupNodeKind(node->Kind)) c.ParentTopicUID = t->GetParentTopicUID();
    if (!hidden && node->Kind == mnkPage && node->IsTopLevel()) {
      // Planned for top-level menu pages only. Without a line ParagsInMenu is empty, which makes
      // ApplyChanges clear links stored earlier.
      c.ResetParags = true;
      c.ParagsInMenu = FBookmarks.value(t->GetTopicUID());
    }
    changes.Topics.append(c);
  }
  for (const TMegaMenuData& d : FMegaMenuDatas)
    if (!removed.contains(d.Topic)) changes.MegaMenus.append(d);
  return changes;
}

// Runs in a fixed order: topic properties, list order, removals, then mega menu settings. Removal
// frees topics, so whatever follows it must check that a pointer is still in the list before
// following it.
void TZvSiteMenuModel::ApplyChanges(const TZvMenuChanges& changes, bool removeQuestioned) {
  TZvTopicList* list = FSite.TopicList();
  if (!list) return;
  QSet<TZvTopic*> gone(changes.Removed.cbegin(), changes.Removed.cend());
  if (removeQuestioned)
    for (TZvTopic* t : changes.Questioned)
      if (IsType(t, "group") || IsType(t, "external") || IsType(t, "megamenu")) gone.insert(t);
  // Only topics still in the list are touched.
  QSet<TZvTopic*> present(list->begin(), list->end());
  list->RebuildIndex();
  if (OpenExternalLinksInNewTab && *OpenExternalLinksInNewTab != FSite.GetOpenExternalLinksInNewTab())
    FSite.SetOpenExternalLinksInNewTab(*OpenExternalLinksInNewTab);
  QList<TZvTopic*> planned;
  for (const TZvMenuTopicChange& c : changes.Topics) {
    TZvTopic* t = c.Topic;
    // Compares pointers without following them, so a planned topic that has left the list in the
    // meantime is passed over.
    if (gone.contains(t) || !present.contains(t)) continue;
    planned.append(t);
    // Here and below a setter is called only on a difference, so entries the user left alone cause
    // no write.
    if (t->GetTopicName() != c.Name) t->SetTopicName(c.Name);
    if (c.Title && t->GetTopicTitle() != *c.Title) t->SetTopicTitle(*c.Title);
    if (c.ResetParags) {
      // Paragraph flags are written only where the page links change.
      const QString before = t->GetParagsInMenu();
      if (!c.ParagsInMenu.isEmpty() || before.contains(QLatin1String("(on)"))) {
        t->ResetParagsInMenu(false);
        if (!c.ParagsInMenu.isEmpty()) t->SetParagsInMenu(c.ParagsInMenu);
        // Compared after the rewrite, so putting back the same text does not mark the site as
        // modified.
        if (t->GetParagsInMenu() != before) FSite.SetModified(true);
      }
    }
    if (t->GetHideMenuButton() != c.Hide) t->SetHideMenuButton(c.Hide);
    if (t->GetParentTopicUID() != c.ParentTopicUID) t->SetParentTopicUID(c.ParentTopicUID);
    if (t->GetTopicGroupName() != c.TopicGroupName) t->SetTopicGroupName(c.TopicGroupName);
  }
  // New order: topics in neither tree keep their place before the menu, then the plan.
  const QSet<TZvTopic*> plannedSet(planned.cbegin(), planned.cend());
  QList<TZvTopic*> order;
  order.reserve(list->Count());
  for (TZvTopic* t : *list)
    if (!plannedSet.contains(t)) order.append(t);
  // With A, B, C, D in the list and C, A planned, the new order is B, D, C, A. Topics about to be
  // removed are not planned and stay in front until then.
  order += planned;
  if (order != list->Topics()) {
    list->Reorder(order);
    FSite.SetModified(true);
  }
  // Collected first: removing frees the topic.
  QList<TZvTopic*> toRemove;
  for (TZvTopic* t : *list)
    if (gone.contains(t)) toRemove.append(t);
  for (TZvTopic* t : toRemove) RemoveMenuOnlyTopic(t);
  // Built anew because the removals above may have freed topics that the mega menu entries still
  // point at.
  QSet<TZvTopic*> remaining(list->begin(), list->end());
  for (const TMegaMenuData& d : changes.MegaMenus) {
    if (!remaining.contains(d.Topic)) continue;
    TXMLTag* x = d.Topic->XMLData();
    x->WriteBool(QStringLiteral("megamenu.intro.used"), d.IntroUsed);
    x->WriteString(QStringLiteral("megamenu.intro.picuid"), d.IntroPicUID);
    FSite.WriteLocString(x, QStringLiteral("megamenu.intro.title"), d.IntroTitle);
    FSite.WriteLocString(x, QStringLiteral("megamenu.intro.text"), d.IntroText);
    FSite.WriteLocString(x, QStringLiteral("megamenu.links"), d.Links);
  }
  if (FSite.GetSubmenuIndicatorDisplay() != SubmenuIndicatorDisplay)
    FSite.SetSubmenuIndicatorDisplay(SubmenuIndicatorDisplay);
  list->RebuildIndex();
}

// The type test keeps content topics such as pages and catalogues from being deleted through the
// menu. The pointer must not be used afterwards.
void TZvSiteMenuModel::RemoveMenuOnlyTopic(TZvTopic* topic) {
  if (IsType(topic, "group") || IsType(topic, "external") || IsType(topic, "megamenu")) FSite.RemoveTopic(topic);
}

void TZvSiteMenuModel::RemoveCreatedTopics() {
  TZvTopicList* list = FSite.TopicList();
  if (!list) return;
  const QSet<TZvTopic*> present(list->begin(), list->end());
  // Taking back what the dialog made is no change of the site.
  const bool wasModified = FSite.GetModified();
  // A created topic may have been removed already, so its pointer is looked up in the list before
  // it is followed.
  for (TZvTopic* t : FNewTopics)
    if (present.contains(t)) RemoveMenuOnlyTopic(t);
  if (!wasModified) FSite.SetModified(false);
  FNewTopics.clear();
  // The nodes point at topics that are now gone, so both trees are emptied; Load has to run before
  // the model is used again.
  FMenu.Clear();
  FHidden.Clear();
}
