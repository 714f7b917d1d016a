// The website menu as two trees: the menu itself and the topics kept out of it. Loaded from
// the topics' placement (parent group, submenu path, hidden flag, list order), edited by the
// website menu dialog (drag and drop, add, rename, remove), and written back by one pass that
// first computes every change and then applies it once. The trees never own topics; the model
// only creates the topics of the entries its add commands make (and removes them on Cancel).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class TXMLTag;
class TZvSite;
class TZvTopic;

// Node kinds, also the order of the tree icons.
enum TZvMenuNodeKind : int {
  mnkPage = 0,
  mnkAlbum = 1,
  mnkUnused = 2,
  mnkPortalGroup = 3,
  mnkCatalogue = 4,
  mnkExternal = 5,
  mnkSubmenu = 6,
  mnkCalendar = 7,
  mnkMegaMenu = 8,
  mnkSiteIntro = 9,
  mnkArticleGroup = 10,
  mnkBooking = 11,
};
constexpr int ZvMenuNodeKindCount = 12;

// The kind of a topic type; arg is "SiteIntroPage" for the site intro page, else the group
// type. -1 for an unknown type.
int GetNodeKindOfTopic(const QString& type, const QString& arg);
bool IsLeafNodeKind(int kind);
inline bool IsGroupNodeKind(int kind) { return kind == mnkPortalGroup || kind == mnkArticleGroup; }

// The name (before the first " [") and the address (between " [" and "]") of a web-address
// node's text; both are the whole text when it has no " [".
void SplitNameAndAddress(const QString& text, QString& name, QString& address);
// Names compared with the letters A to Z in lower case, other characters as they are.
bool SameMenuName(const QString& a, const QString& b);

struct TZvMenuNode {
  QString Text;
  int Kind = -1;
  TZvTopic* Topic = nullptr; // none for submenus
  TZvMenuNode* Parent = nullptr; // the tree's root for a top-level node
  std::vector<std::unique_ptr<TZvMenuNode>> Children;

  bool IsTopLevel() const { return Parent && !Parent->Parent; }
  int IndexInParent() const;
  // The name shown in the edit panel: for a web address the part before " [".
  QString Name() const;
  bool HasAncestor(const TZvMenuNode* node) const;
  // Itself or an ancestor is an article group.
  bool InArticleGroup() const;
};

// One tree; its root is never shown.
class TZvMenuTree {
public:
  TZvMenuTree() = default;
  TZvMenuTree(const TZvMenuTree&) = delete;
  TZvMenuTree& operator=(const TZvMenuTree&) = delete;

  TZvMenuNode* Root() { return &FRoot; }
  const TZvMenuNode* Root() const { return &FRoot; }
  bool IsEmpty() const { return FRoot.Children.empty(); }
  void Clear() { FRoot.Children.clear(); }
  // Every node in tree order (depth first, parents before children).
  QList<TZvMenuNode*> Nodes() const;
  // The first submenu with that name (SameMenuName); none for an empty name.
  TZvMenuNode* FindSubmenuByName(const QString& name) const;
  // The first node whose topic has that uid.
  TZvMenuNode* FindNodeByTopicUID(const QString& uid) const;
  // The first node with a name equal to name (SameMenuName), other than except.
  TZvMenuNode* FindNodeByName(const QString& name, const TZvMenuNode* except = nullptr) const;
  // A new last child of parent (the root when none). For a submenu whose text has several
  // lines (CR LF) the path is followed: the first line anywhere in the tree, each further
  // line below the one before it; what is missing is made.
  TZvMenuNode* AddMenuNode(const QString& text, int kind, TZvMenuNode* parent, TZvTopic* topic = nullptr);
  // Takes the node out of its tree (the caller owns it then).
  static std::unique_ptr<TZvMenuNode> Detach(TZvMenuNode* node);
  // Puts a detached node before target (as its previous sibling), or as the last child of
  // target, or at the end of the top level when there is no target.
  TZvMenuNode* Insert(std::unique_ptr<TZvMenuNode> node, TZvMenuNode* target, bool before);
  static void Delete(TZvMenuNode* node) { Detach(node); }

private:
  TZvMenuNode FRoot;
};

enum class TZvMenuTreeId { Menu, Hidden };

// The content of a mega-menu entry while the dialog is open.
struct TMegaMenuData {
  TZvTopic* Topic = nullptr;
  bool IntroUsed = false;
  QString IntroTitle;
  QString IntroText;
  QString IntroPicUID;
  QString Links;
};

// One row of the page-links list: a paragraph of the page from its second one on.
struct TZvBookmarkRow {
  TXMLTag* Parag = nullptr;
  QString ParagUID;
  QString Caption;     // the menu name shown
  QString PlainTitle;  // the paragraph's title as plain text, trimmed (may be empty)
  QString Description; // second column: title, " (Bookmark=anchor)"
  bool Checked = false;
};

// What one topic becomes on OK.
struct TZvMenuTopicChange {
  TZvTopic* Topic = nullptr;
  QString Name;
  std::optional<QString> Title; // the address of a web-address entry
  QString ParentTopicUID;
  QString TopicGroupName;
  bool Hide = false;
  bool ResetParags = false;     // a top-level page of the menu: its page links are rewritten
  QString ParagsInMenu;         // then applied when not empty
};

struct TZvMenuChanges {
  QList<TZvMenuTopicChange> Topics; // in the new list order
  QList<TZvTopic*> Removed;          // removed in any case (entries the user deleted)
  QList<TZvTopic*> Questioned;       // groups left empty, mega-menus moved out of the menu
  QList<TMegaMenuData> MegaMenus;    // records whose topic stays
};

class TZvSiteMenuModel {
public:
  explicit TZvSiteMenuModel(TZvSite& site);
  TZvSiteMenuModel(const TZvSiteMenuModel&) = delete;
  TZvSiteMenuModel& operator=(const TZvSiteMenuModel&) = delete;

  TZvSite& Site() const { return FSite; }
  TZvMenuTree& Tree(TZvMenuTreeId id) { return id == TZvMenuTreeId::Menu ? FMenu : FHidden; }
  TZvMenuTree& Menu() { return FMenu; }
  TZvMenuTree& Hidden() { return FHidden; }
  TZvMenuTreeId TreeOf(const TZvMenuNode* node) const;

  // Fills both trees, the page links and the mega-menu records from the site. Returns the
  // menu node of selTopic (the home page when none), none when it is hidden.
  TZvMenuNode* Load(TZvTopic* selTopic);
  // True when the site has a web-address entry in the menu tree at load or added since.
  bool HasExternalEntries() const { return FHasExternal; }

  // A name no node of either tree has: base, "base 2", "base 3", ...
  QString UniqueNodeName(const QString& base) const;
  // The name is free for node (no other node of either tree has it).
  bool IsNameTaken(const QString& name, const TZvMenuNode* node) const;

  // --- moving ---
  bool CanDragOver(TZvMenuTreeId from, TZvMenuNode* S, TZvMenuTreeId to, TZvMenuNode* N) const;
  // Moves S (of tree from) onto N (of tree to, none for the end of the top level). Returns
  // the moved node; none when cancelled or when a submenu was dissolved.
  TZvMenuNode* Drop(TZvMenuTreeId from, TZvMenuNode* S, TZvMenuTreeId to, TZvMenuNode* N);
  // The arrow buttons: to the end of the other tree's top level.
  TZvMenuNode* HideNode(TZvMenuNode* S) { return Drop(TZvMenuTreeId::Menu, S, TZvMenuTreeId::Hidden, nullptr); }
  TZvMenuNode* ShowNode(TZvMenuNode* S) { return Drop(TZvMenuTreeId::Hidden, S, TZvMenuTreeId::Menu, nullptr); }
  // Swaps the node with its previous / next sibling; false when there is none.
  bool MoveUp(TZvMenuNode* node);
  bool MoveDown(TZvMenuNode* node);
  // Sorts every level of the hidden tree by node text.
  void SortHidden();

  // --- adding (at the end of the menu's top level) ---
  TZvMenuNode* AddGroup(bool article);
  TZvMenuNode* AddSubmenu();
  TZvMenuNode* AddURL();
  // baseName: the name a new mega-menu starts from ("Mega-menu").
  TZvMenuNode* AddMegaMenu(const QString& baseName);
  // The address a new web-address entry starts with.
  static QString DefaultURL();

  // --- editing ---
  enum class TNameCheck { Ok, Empty, Exists };
  TNameCheck CheckName(const TZvMenuNode* node, const QString& name) const;
  // The node text for a name (and, for a web address, its address); both trimmed.
  static QString NodeText(const TZvMenuNode* node, const QString& name, const QString& address);
  // The remove command: web addresses and mega-menus go; groups and submenus leave their
  // children in their place. False when the node's kind cannot be removed.
  bool RemoveNode(TZvMenuNode* node);

  // --- page links of top-level pages ---
  // The stored line of a page ("uid=..."), empty when it has none.
  QString BookmarkLine(const QString& uid) const;
  bool HasBookmarkLine(const QString& uid) const { return FBookmarks.contains(uid); }
  QList<TZvBookmarkRow> LoadBookmarks(TZvTopic* page);
  void StoreBookmarks(TZvTopic* page, const QList<TZvBookmarkRow>& rows);
  void DropBookmarks(const QString& uid) { FBookmarks.remove(uid); }
  // The check box over the list: without a line every row takes its state; then stored
  // (checked) or dropped.
  void SetAddBookmarks(TZvTopic* page, QList<TZvBookmarkRow>& rows, bool checked);
  // A caption edited in place: blank gives the paragraph's title; quotes and backslashes go.
  void EditBookmarkCaption(TZvTopic* page, QList<TZvBookmarkRow>& rows, int row, const QString& text);

  // --- mega-menus ---
  QList<TMegaMenuData>& MegaMenuDatas() { return FMegaMenuDatas; }
  TMegaMenuData* MegaMenuData(const TZvTopic* topic);

  // --- OK and Cancel ---
  std::optional<bool> OpenExternalLinksInNewTab; // written when set
  int SubmenuIndicatorDisplay = 0;
  TZvMenuChanges ComputeChanges() const;
  // Writes the changes; the questioned topics are removed only with removeQuestioned.
  void ApplyChanges(const TZvMenuChanges& changes, bool removeQuestioned);
  // Removes the topics the add commands created.
  void RemoveCreatedTopics();

  // Recorded by the commands (uids of topics of this site).
  const QList<TZvTopic*>& TopicsToDelete() const { return FTopicToDelete; }
  const QList<TZvTopic*>& NewTopics() const { return FNewTopics; }

private:
  void FillTree(TZvMenuTree& tree, bool hidden, TZvTopic* selTopic, TZvMenuNode** selNode);
  TMegaMenuData ReadMegaMenuData(TZvTopic* topic) const;
  TZvTopic* NewTopic(const QString& type, const QString& name, const QString& title);
  // Removes a topic only when the menu made it up (group, web address, mega-menu).
  void RemoveMenuOnlyTopic(TZvTopic* topic);
  TZvMenuNode* MoveBranch(TZvMenuNode* S, TZvMenuTreeId to, TZvMenuNode* N, bool before);

  TZvSite& FSite;
  TZvMenuTree FMenu;
  TZvMenuTree FHidden;
  bool FHasExternal = false;
  QHash<QString, QString> FBookmarks; // page uid -> its entries
  QList<TMegaMenuData> FMegaMenuDatas;
  QList<TZvTopic*> FTopicToDelete;
  QList<TZvTopic*> FNewTopics; // groups, web addresses and mega-menus made here
};
