/*
 * Checks the model behind the site menu dialog: small sites are built from topic XML, loaded into
 * a menu tree and a hidden tree, changed there, and written back to the topics. A test opens a
 * site and calls Load before it looks up nodes, since Load fills both trees. Tree edits stay in
 * the nodes until Ok() runs ComputeChanges and ApplyChanges, so assertions on nodes come before it
 * and assertions on stored topic fields after it. The fixture owns one site and one model at a
 * time, and opening another site ends the life of the nodes and topics obtained so far.
 */
#include "uzvSiteMenuModel.h"
#include "uzvTopicManagement.h"
#include "zvTopicTestSupport.h"

namespace test_uzvSiteMenuModel {

using zvtest::TopicTest;

QString TopicXml(const QString& uid, const QString& type, const QString& name, const QString& general = QString(),
                 const QString& items = QString()) {
  // The four-argument form of arg fills its places in one pass, so a percent sign in a value is
  // not taken for another place. The order here is type before uid, unlike the parameters. Values
  // go in unescaped: general and items are XML fragments, and names must be valid XML text as they
  // stand.
  return QString(R"(<topic type = "%1" uid = "%2"><general><name>%3</name>%4</general><data><items>%5</items></data></topic>)")
      .arg(type, uid, name, general, items);
}
// This and the next three helpers return fragments for the general argument of TopicXml and can be
// joined with +, as in Parent("g") + Hidden().
QString Parent(const QString& uid) { return "<parenttopicuid>" + uid + "</parenttopicuid>"; }
QString Hidden() { return "<hidemenubutton>1</hidemenubutton>"; }
QString Portal() { return "<grouptype>portal</grouptype>"; }
QString Article() { return "<grouptype>article</grouptype>"; }
QString Bv(const QString& uid, const QString& inner) { return QString(R"(<brickval uid = "%1">%2</brickval>)").arg(uid, inner); }
QString Item(const QString& brickvals) {
  // The item uid is the same 32 characters at each call. Use it for one item per site: a repeated
  // item uid is renewed when the topics load.
  return QString(R"(<item uid = "%1"><brickvals>%2</brickvals></item>)").arg(QString(32, QChar('1')), brickvals);
}

class SiteMenuModel : public TopicTest {
protected:
  void Open(const QString& topicsXml) {
    // The model was built on a reference to the site, so it goes first. The declaration order of
    // the two members gives the same sequence on destruction.
    FModel.reset();
    FSite.reset();
    // The counter gives each opened site a name of its own (site1, site2 and so on), which the
    // tests that call Open in a loop depend on.
    FSite = OpenSiteWithTopics(topicsXml, QString(), QString("site%1").arg(++FCount));
    HeadlessAppServices().SetCurrentSite(FSite.get());
    FModel = std::make_unique<TZvSiteMenuModel>(*FSite);
  }
  void TearDown() override {
    FModel.reset();
    // The application services hold a plain pointer to the site, so it is cleared before the site
    // is destroyed. The base class cleans up last.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }
  // Gives null for a topic that is gone; the removal tests use that as their proof of deletion.
  TZvTopic* T(const QString& uid) const { return TopicByUid(*FSite, uid); }
  TZvMenuNode* Node(const QString& name) const {
    TZvMenuNode* n = FModel->Menu().FindNodeByName(name);
    return n ? n : FModel->Hidden().FindNodeByName(name);
  }
  // Where a node stands: "tree:parent|next sibling" (empty for the top level / the last place).
  QString Place(const QString& name) const {
    TZvMenuNode* n = Node(name);
    if (!n) return "<none>";
    const QString tree = FModel->TreeOf(n) == TZvMenuTreeId::Menu ? "menu" : "hidden";
    // A top-level node still has a parent, the root of its tree, which is why the sibling lookup
    // below works for it too. Its parent text is left empty in the result: "menu:|Portal" means at
    // the top level, directly before Portal.
    const QString parent = n->IsTopLevel() ? QString() : n->Parent->Text;
    // Index of the following sibling. For the last of three children it is 3, which fails the
    // range test and leaves the part after the bar empty.
    const size_t i = size_t(n->IndexInParent()) + 1;
    const QString next = i < n->Parent->Children.size() ? n->Parent->Children[i]->Name() : QString();
    return tree + ":" + parent + "|" + next;
  }
  // Stands for the dialog's OK button. The flag is the answer to the question about the topics in
  // Questioned: true deletes them, false keeps them.
  void Ok(bool removeQuestioned = true) { FModel->ApplyChanges(FModel->ComputeChanges(), removeQuestioned); }

  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvSiteMenuModel> FModel;
  int FCount = 0;
};

TEST_F(SiteMenuModel, NodeKindsOfTopicTypes) {
  struct Case {
    const char* type;
    const char* arg;
    // -1 means the type has no menu node kind. The leaf column of such a row is not checked.
    int kind;
    bool leaf;
  } cases[] = {{"page", "", 0, true},          {"page", "SiteIntroPage", 9, true}, {"album", "", 1, true},
               {"group", "portal", 3, false},  {"group", "article", 10, false},    {"group", "", 10, false},
               {"catalogue", "", 4, true},     {"external", "", 5, true},          {"calendar", "", 7, true},
               {"megamenu", "", 8, false},     {"booking", "", 11, true},          {"form", "", -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetNodeKindOfTopic(c.type, c.arg), c.kind) << c.type << "/" << c.arg;
    if (c.kind >= 0) {
      EXPECT_EQ(IsLeafNodeKind(c.kind), c.leaf) << c.type;
    }
  }
  // A submenu comes from a topic's group name and not from a topic type, so it has no row in the
  // table.
  EXPECT_FALSE(IsLeafNodeKind(mnkSubmenu));
}

TEST_F(SiteMenuModel, OkWithoutChangesKeepsPlacementAndOrdersMenuFirst) {
  // The hidden page is stored second on purpose: after Ok it must stand last, behind the whole
  // menu.
  Open(TopicXml("home", "page", "Home") +
       TopicXml("hid", "page", "Hidden page", Hidden() + "<groupname>Sub</groupname>") + TopicXml("grp", "group", "Portal", Portal()) +
       TopicXml("p1", "page", "P1", Parent("grp")) + TopicXml("art", "group", "News", Article()) +
       TopicXml("a1", "page", "A1", Parent("art")) + TopicXml("deep", "page", "Deep") +
       TopicXml("ext", "external", "Site", "<title>https://example.org/</title>"));
  // A group name is a path with one submenu per line, outermost first, so Deep ends up in Inner,
  // which lies in Outer.
  T("deep")->SetTopicGroupName("Outer\r\nInner");
  TZvMenuNode* sel = FModel->Load(nullptr);
  ASSERT_TRUE(sel);
  EXPECT_EQ(sel->Topic, T("home")); // no topic given: the home page
  EXPECT_EQ(Place("Deep"), "menu:Inner|");
  EXPECT_EQ(Place("Inner"), "menu:Outer|");
  EXPECT_EQ(Node("Site")->Text, "Site [https://example.org/]");
  EXPECT_EQ(Place("Hidden page"), "hidden:Sub|");
  // Cleared so that the check at the end sees the effect of Ok and nothing set during opening.
  FSite->SetModified(false);
  Ok();
  EXPECT_EQ(T("p1")->GetParentTopicUID(), "grp");
  EXPECT_EQ(T("a1")->GetParentTopicUID(), "art");
  // Membership of a group topic is stored in the parent uid alone; the group name holds submenus,
  // so it must stay empty for a page that is merely in a group.
  EXPECT_EQ(T("p1")->GetTopicGroupName(), "");
  EXPECT_EQ(T("deep")->GetTopicGroupName(), "Outer\r\nInner");
  EXPECT_EQ(T("hid")->GetTopicGroupName(), "Sub");
  EXPECT_TRUE(T("hid")->GetHideMenuButton());
  EXPECT_EQ(T("ext")->GetTopicTitle(), "https://example.org/");
  // The stored order is the menu tree walked depth first, each group before its members, followed
  // by the hidden tree.
  EXPECT_EQ(TopicUids(*FSite), QStringList({"home", "grp", "p1", "art", "a1", "deep", "ext", "hid"}));
  EXPECT_TRUE(FSite->GetModified()); // the order changed
}

TEST_F(SiteMenuModel, MembersListedBeforeTheirGroupShareOneGroupNode) {
  // P1 needs the node of its group before the group's own topic has had its turn. That turn must
  // then reuse the node and still put it under Sub.
  Open(TopicXml("p1", "page", "P1", Parent("grp")) + TopicXml("grp", "group", "Portal", Portal() + "<groupname>Sub</groupname>"));
  FModel->Load(nullptr);
  // Nodes() counts every level of the tree. A second Portal node would make this 4.
  EXPECT_EQ(FModel->Menu().Nodes().size(), 3); // Sub, Portal, P1
  EXPECT_EQ(Place("Portal"), "menu:Sub|");
  EXPECT_EQ(Place("P1"), "menu:Portal|");
}

// The site of the drag cases: a menu with a page, a portal group, an article group, a
// submenu, a web address and a mega-menu; hidden: a page, a submenu, a web address, a group.
QString DragSite() {
  // The order matters to the expected places. Top level of the menu: Home, Portal (P1), News (A1),
  // Sub (S1), Ext, Mega. Top level of the hidden tree: H1, HSub (H2), HExt, HGrp (H3).
  return TopicXml("home", "page", "Home") + TopicXml("grp", "group", "Portal", Portal()) +
         TopicXml("p1", "page", "P1", Parent("grp")) + TopicXml("art", "group", "News", Article()) +
         TopicXml("a1", "page", "A1", Parent("art")) + TopicXml("s1", "page", "S1", "<groupname>Sub</groupname>") +
         TopicXml("ext", "external", "Ext", "<title>https://e.org/</title>") + TopicXml("mega", "megamenu", "Mega") +
         TopicXml("h1", "page", "H1", Hidden()) + TopicXml("h2", "page", "H2", Hidden() + "<groupname>HSub</groupname>") +
         TopicXml("hext", "external", "HExt", Hidden() + "<title>https://h.org/</title>") +
         TopicXml("hgrp", "group", "HGrp", Hidden() + Portal()) + TopicXml("h3", "page", "H3", Hidden() + Parent("hgrp"));
}

TEST_F(SiteMenuModel, DragAndDropFollowsTheRules) {
  struct Case {
    const char* from; // "menu" or "hidden"
    const char* S;
    const char* to;
    const char* N; // "" for no node
    bool accepted;
    const char* place; // where S stands after the drop (when accepted)
  } cases[] = {
      {"menu", "Home", "menu", "Portal", true, "menu:Portal|"},    // a page goes into a group, last
      {"menu", "Home", "menu", "A1", true, "menu:News|A1"},        // pages may enter article groups
      {"menu", "Ext", "menu", "Portal", true, "menu:|Portal"},     // a web address on a group: before it
      {"menu", "Ext", "menu", "P1", false, ""},                    // never into a portal group
      {"menu", "Ext", "menu", "A1", false, ""},                    // no non-page into an article group
      {"menu", "Portal", "menu", "A1", false, ""},
      {"menu", "Portal", "menu", "News", false, ""},               // a non-page on an article group
      {"menu", "Portal", "menu", "P1", false, ""},                 // into itself
      {"menu", "Mega", "menu", "Sub", true, "menu:|Sub"},          // a mega-menu: before a top-level node
      {"menu", "Mega", "menu", "Home", true, "menu:|Home"},
      {"menu", "Mega", "menu", "S1", false, ""},                   // only top-level targets
      {"menu", "Sub", "menu", "P1", false, ""},                    // a submenu stays at the top
      {"menu", "Sub", "menu", "Ext", true, "menu:|Ext"},
      {"menu", "Home", "menu", "Home", false, ""},
      {"menu", "Home", "menu", "", false, ""},
      {"menu", "Home", "menu", "Mega", true, "menu:|Mega"},        // nothing goes into a mega-menu
      {"hidden", "H1", "menu", "A1", true, "menu:News|A1"},
      {"hidden", "HExt", "menu", "A1", true, "menu:|"},            // set aside: end of the top level
      {"hidden", "HGrp", "menu", "News", true, "menu:|"},          // set aside as well
      {"hidden", "HGrp", "menu", "Portal", true, "menu:|Portal"},  // group on group: before
      {"hidden", "HGrp", "menu", "P1", true, "menu:|Portal"},      // no group inside a group
      {"hidden", "HSub", "menu", "P1", true, "menu:|Portal"},      // a submenu stays at the top
      {"hidden", "H1", "menu", "Mega", true, "menu:|Mega"},
      {"hidden", "H1", "menu", "", true, "menu:|"},
      {"hidden", "H1", "hidden", "HSub", true, "hidden:HSub|"},
      {"hidden", "HExt", "hidden", "H3", false, ""},
      {"menu", "Mega", "hidden", "", true, "hidden:|"},
      {"menu", "P1", "hidden", "HGrp", true, "hidden:HGrp|"},
      {"menu", "Ext", "hidden", "HGrp", true, "hidden:|HGrp"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << n++ << ": " << c.S << " -> " << c.N);
    // A drop changes the trees, so each case starts from a fresh site and the rows do not depend
    // on one another.
    Open(DragSite());
    FModel->Load(nullptr);
    const auto from = QString(c.from) == "menu" ? TZvMenuTreeId::Menu : TZvMenuTreeId::Hidden;
    const auto to = QString(c.to) == "menu" ? TZvMenuTreeId::Menu : TZvMenuTreeId::Hidden;
    TZvMenuNode* S = FModel->Tree(from).FindNodeByName(c.S);
    ASSERT_TRUE(S);
    // A null target stands for the blank area of a tree. The table accepts it when the node comes
    // from the other tree and refuses it for Home within the menu.
    TZvMenuNode* N = *c.N ? FModel->Tree(to).FindNodeByName(c.N) : nullptr;
    // Tells a blank target meant by the table from a name that was not found, which would
    // otherwise be tested as a drop on the blank area.
    ASSERT_TRUE(N || !*c.N);
    EXPECT_EQ(FModel->CanDragOver(from, S, to, N), c.accepted);
    // For refused drags the test stops at CanDragOver; Drop is called just for accepted ones and
    // must then agree with it.
    if (!c.accepted) continue;
    ASSERT_TRUE(FModel->Drop(from, S, to, N));
    EXPECT_EQ(Place(c.S), c.place);
  }
}

TEST_F(SiteMenuModel, ASubmenuMovedOutOfTheMenuIsDissolved) {
  // S2 comes after Ext and Mega in the list but names the same submenu, so it joins S1 inside Sub.
  Open(DragSite() + TopicXml("s2", "page", "S2", "<groupname>Sub</groupname>"));
  FModel->Load(nullptr);
  // The submenu itself does not survive the move, so there is no node to return. Its pages go to
  // the end of the hidden top level in their old order, S1 and then S2.
  EXPECT_EQ(FModel->HideNode(Node("Sub")), nullptr);
  EXPECT_EQ(Node("Sub"), nullptr);
  EXPECT_EQ(Place("S1"), "hidden:|S2");
  EXPECT_EQ(Place("S2"), "hidden:|");
  Ok();
  for (const char* uid : {"s1", "s2"}) {
    EXPECT_TRUE(T(uid)->GetHideMenuButton()) << uid;
    // With the submenu gone, its name must leave the topics as well, or the next Load would build
    // it again in the hidden tree.
    EXPECT_EQ(T(uid)->GetTopicGroupName(), "") << uid;
  }
}

TEST_F(SiteMenuModel, MoveUpAndDownSwapSiblings) {
  Open(DragSite());
  FModel->Load(nullptr);
  EXPECT_FALSE(FModel->MoveUp(Node("Home")));
  EXPECT_TRUE(FModel->MoveDown(Node("Home")));
  // Home, Portal, News becomes Portal, Home, News: the move steps over Portal as a whole, members
  // included, and does not enter it.
  EXPECT_EQ(Place("Home"), "menu:|News");
  EXPECT_TRUE(FModel->MoveUp(Node("Home")));
  EXPECT_EQ(Place("Home"), "menu:|Portal");
  EXPECT_FALSE(FModel->MoveDown(Node("P1"))); // alone in its group
}

TEST_F(SiteMenuModel, AddedNamesAreUniqueWithoutRegardToLetterCase) {
  Open(TopicXml("home", "page", "Home") + TopicXml("x", "page", "gROUP 2", Hidden()));
  FModel->Load(nullptr);
  FSite->SetModified(false);
  EXPECT_EQ(FModel->AddGroup(false)->Text, "Group");
  EXPECT_FALSE(FSite->GetModified()); // adding a group alone is no change
  // The first free name has no number and the next try is 2. The hidden "gROUP 2" blocks that,
  // since both trees count and case does not, so 3 is the result.
  EXPECT_EQ(FModel->AddGroup(false)->Text, "Group 3"); // "Group 2" is taken by the hidden page
  TZvMenuNode* article = FModel->AddGroup(true);
  EXPECT_EQ(article->Kind, mnkArticleGroup);
  EXPECT_TRUE(article->Topic->IsGroupArticle());
  EXPECT_EQ(FModel->AddSubmenu()->Text, "Menu");
  TZvMenuNode* url = FModel->AddURL();
  EXPECT_EQ(url->Text, "Website [" + TZvSiteMenuModel::DefaultURL() + "]");
  EXPECT_EQ(url->Name(), "Website");
  EXPECT_EQ(FModel->AddURL()->Name(), "Website 2"); // the name part counts, not the address
  TZvMenuNode* mega = FModel->AddMegaMenu("Mega-menu");
  // The record exists as soon as the entry is added, with the default links and the intro switched
  // off, so it can be edited before Ok.
  ASSERT_TRUE(FModel->MegaMenuData(mega->Topic));
  EXPECT_EQ(FModel->MegaMenuData(mega->Topic)->Links, GetDefaultMegaMenuLinks());
  EXPECT_FALSE(FModel->MegaMenuData(mega->Topic)->IntroUsed);
}

TEST_F(SiteMenuModel, NamesAreCheckedAgainstBothTrees) {
  Open(DragSite());
  FModel->Load(nullptr);
  using C = TZvSiteMenuModel::TNameCheck;
  struct Case {
    const char* node;
    const char* name;
    // A node does not clash with itself, so Home may become HOME. "h1" and "Hext" collide with H1
    // and HExt in the hidden tree, the latter compared without its address.
    C result;
  } cases[] = {{"Home", "  ", C::Empty},  {"Home", "h1", C::Exists}, {"Home", "HOME", C::Ok},
               {"Home", "Hext", C::Exists}, {"Home", "Élan", C::Ok}, {"Ext", "Ext", C::Ok}};
  for (const Case& c : cases) EXPECT_EQ(FModel->CheckName(Node(c.node), c.name), c.result) << c.node << "/" << c.name;
  // Both parts are trimmed before they are joined for a web address node.
  EXPECT_EQ(TZvSiteMenuModel::NodeText(Node("Ext"), " New ", " https://n.org/ "), "New [https://n.org/]");
  QString name, address;
  // Text without brackets is returned whole as the name and as the address.
  SplitNameAndAddress("No brackets", name, address);
  EXPECT_EQ(name, "No brackets");
  EXPECT_EQ(address, "No brackets");
}

TEST_F(SiteMenuModel, RemovingGroupsAndEntries) {
  Open(DragSite() + TopicXml("p2", "page", "P2", Parent("grp")) + TopicXml("last", "group", "Last", Portal()) +
       TopicXml("l1", "page", "L1", Parent("last")));
  FModel->Load(nullptr);
  EXPECT_FALSE(FModel->RemoveNode(Node("Home"))); // pages are hidden, not removed
  EXPECT_TRUE(FModel->RemoveNode(Node("Portal")));
  // The members take the place of the removed group in their order: P1, P2, then News, which
  // followed Portal before.
  EXPECT_EQ(Place("P1"), "menu:|P2");
  EXPECT_EQ(Place("P2"), "menu:|News");
  EXPECT_TRUE(FModel->RemoveNode(Node("Last")));
  EXPECT_EQ(Place("L1"), "menu:|");
  EXPECT_TRUE(FModel->RemoveNode(Node("Ext")));
  // Counted after the three removals and before Ok: RemoveNode takes away the node, while the
  // topic stays in the list until the changes are applied.
  const int count = FSite->TopicList()->Count();
  Ok();
  EXPECT_EQ(FSite->TopicList()->Count(), count - 3);
  for (const char* uid : {"grp", "last", "ext"}) EXPECT_FALSE(T(uid)) << uid;
  for (const char* uid : {"p1", "p2", "l1"}) {
    ASSERT_TRUE(T(uid)) << uid;
    EXPECT_EQ(T(uid)->GetParentTopicUID(), "") << uid;
  }
}

TEST_F(SiteMenuModel, EmptiedGroupsAndHiddenMegaMenusAreRemovedOnlyWhenConfirmed) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    Open(DragSite());
    FModel->Load(nullptr);
    // Taking out its one member leaves Portal empty, which makes its topic questionable. Hiding
    // the mega-menu does the same for the other one.
    FModel->Drop(TZvMenuTreeId::Menu, Node("P1"), TZvMenuTreeId::Menu, Node("Home"));
    FModel->HideNode(Node("Mega"));
    // Computed apart from applying, so that the user can be asked in between. The topics are still
    // untouched here, which lets the next line compare pointers to them.
    const TZvMenuChanges changes = FModel->ComputeChanges();
    EXPECT_EQ(changes.Questioned, QList<TZvTopic*>({T("grp"), T("mega")}));
    EXPECT_TRUE(changes.Removed.isEmpty());
    FModel->ApplyChanges(changes, confirm);
    EXPECT_EQ(T("grp") == nullptr, confirm);
    EXPECT_EQ(T("mega") == nullptr, confirm);
    if (!confirm) {
      // A mega-menu kept against the question stays in the site as a hidden topic.
      EXPECT_TRUE(T("mega")->GetHideMenuButton());
    }
    EXPECT_EQ(T("p1")->GetParentTopicUID(), "");
  }
}

TEST_F(SiteMenuModel, MixedGroupsLoseNoTopic) {
  struct Case {
    const char* name;
    QString xml;
    const char* move; // a member moved to the top of the menu first, or ""
    // Expected state of the group after Ok. It follows the members: the group is shown while a
    // shown member is left in it and hidden once only hidden ones remain.
    bool groupHidden;
  } cases[] = {
      {"shown group, one member hidden",
       TopicXml("g", "group", "G", Portal()) + TopicXml("m1", "page", "M1", Parent("g")) +
           TopicXml("m2", "page", "M2", Parent("g") + Hidden()),
       "", false},
      {"hidden group, one member shown",
       TopicXml("g", "group", "G", Portal() + Hidden()) + TopicXml("m1", "page", "M1", Parent("g")) +
           TopicXml("m2", "page", "M2", Parent("g") + Hidden()),
       "", false},
      {"shown member taken out of the group",
       TopicXml("g", "group", "G", Portal()) + TopicXml("m1", "page", "M1", Parent("g")) +
           TopicXml("m2", "page", "M2", Parent("g") + Hidden()),
       "M1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(TopicXml("home", "page", "Home") + c.xml);
    FModel->Load(nullptr);
    if (*c.move) FModel->Drop(TZvMenuTreeId::Menu, Node(c.move), TZvMenuTreeId::Menu, Node("Home"));
    const QStringList before = TopicUids(*FSite);
    // Questioned topics are deleted here, so the group survives only if a remaining hidden member
    // keeps it from counting as empty.
    Ok();
    QStringList after = TopicUids(*FSite);
    // Compared as sets because Ok may reorder the topics; what matters is that none is lost or
    // added.
    EXPECT_EQ(QSet<QString>(after.begin(), after.end()), QSet<QString>(before.begin(), before.end()));
    ASSERT_TRUE(T("g"));
    EXPECT_EQ(T("g")->GetHideMenuButton(), c.groupHidden);
    EXPECT_EQ(T("m2")->GetParentTopicUID(), "g");
    EXPECT_TRUE(T("m2")->GetHideMenuButton());
    EXPECT_EQ(T("m1")->GetParentTopicUID(), *c.move ? "" : "g");
    EXPECT_FALSE(T("m1")->GetHideMenuButton());
  }
}

TEST_F(SiteMenuModel, CancelRemovesTheTopicsTheDialogMade) {
  Open(DragSite());
  FModel->Load(nullptr);
  const QStringList before = TopicUids(*FSite);
  FSite->SetModified(false);
  FModel->AddGroup(false);
  FModel->AddMegaMenu("Mega-menu");
  TZvMenuNode* url = FModel->AddURL();
  FModel->RemoveNode(url); // added then deleted
  // Three topics for three additions: the web address still counts although its node was removed.
  // RemoveCreatedTopics must therefore find it without help from the trees.
  EXPECT_EQ(FSite->TopicList()->Count(), before.size() + 3);
  FModel->RemoveCreatedTopics();
  EXPECT_EQ(TopicUids(*FSite), before);
}

// A page of three paragraphs: the second and third get rows.
QString BookmarkPage(const QString& thirdInMenu) {
  // The argument is XML put inside the third paragraph: empty, or an inmainmenu flag that gives
  // the page a bookmark line on Load.
  return TopicXml("home", "page", "Home", QString(),
                  Item(Bv("bv1", "<title>First</title>") + Bv("bv2", "<title>Second</title>") +
                       Bv("bv3", "<title>Third</title>" + thirdInMenu)));
}

TEST_F(SiteMenuModel, PageLinksTickAllRowsThenDropTheLine) {
  Open(BookmarkPage(QString()));
  FModel->Load(nullptr);
  TZvTopic* page = T("home");
  EXPECT_FALSE(FModel->HasBookmarkLine("home"));
  QList<TZvBookmarkRow> rows = FModel->LoadBookmarks(page);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].Caption, "Second");
  EXPECT_EQ(rows[1].Description, "Third (Bookmark=bv3)");
  EXPECT_FALSE(rows[0].Checked || rows[1].Checked);
  // The page has no line yet, so switching bookmarks on creates one and ticks both rows.
  FModel->SetAddBookmarks(page, rows, true);
  EXPECT_TRUE(rows[0].Checked && rows[1].Checked);
  EXPECT_EQ(FModel->BookmarkLine("home"), "home=bv2(on);bv3(on);");
  FModel->EditBookmarkCaption(page, rows, 1, "Say \"hi\\");
  EXPECT_EQ(rows[1].Caption, "Say hi");
  // The working line carries a caption only where it was edited: bv2 has none, bv3 has its new
  // one.
  EXPECT_EQ(FModel->BookmarkLine("home"), "home=bv2(on);bv3(on)Say hi;");
  // A blank caption falls back to the paragraph's title.
  FModel->EditBookmarkCaption(page, rows, 1, "   ");
  EXPECT_EQ(rows[1].Caption, "Third");
  Ok();
  // The stored form differs from the working line: no "home=" prefix, and the caption is written
  // out for rows that use the plain title too.
  EXPECT_EQ(page->GetParagsInMenu(), "bv2(on)Second;bv3(on)Third;");
}

TEST_F(SiteMenuModel, UntickingDropsTheLineAndClearsEveryMenuFlag) {
  Open(BookmarkPage("<inmainmenu>1</inmainmenu>"));
  FModel->Load(nullptr);
  TZvTopic* page = T("home");
  ASSERT_TRUE(FModel->HasBookmarkLine("home"));
  QList<TZvBookmarkRow> rows = FModel->LoadBookmarks(page);
  EXPECT_FALSE(rows[0].Checked);
  EXPECT_TRUE(rows[1].Checked);
  FModel->SetAddBookmarks(page, rows, false);
  EXPECT_FALSE(FModel->HasBookmarkLine("home"));
  // Contrast with the page that had no line, where both rows were ticked by the switch.
  EXPECT_TRUE(rows[1].Checked); // a line existed: the rows keep their state
  Ok();
  // Checks the paragraph elements themselves: dropping the line must clear the flag on bv3 in the
  // XML, or the next Load would bring the line back.
  for (TXMLTag* bv : page->Item_GetBrickVals(page->Item_GetEnabledItems().first(), ZvBrickPosAll))
    EXPECT_FALSE(bv->ReadBool("inmainmenu"));
}

TEST_F(SiteMenuModel, PagesOutsideTheTopLevelKeepTheirMenuFlags) {
  Open(TopicXml("grp", "group", "G", Portal()) +
       TopicXml("home", "page", "Home", Parent("grp"),
                Item(Bv("bv1", "<title>A</title>") + Bv("bv2", "<title>B</title><inmainmenu>1</inmainmenu>"))));
  FModel->Load(nullptr);
  // Nothing was edited. Ok must still write the flag of a page inside a group, with the title B as
  // its caption.
  Ok();
  EXPECT_EQ(T("home")->GetParagsInMenu(), "bv2(on)B;");
}

TEST_F(SiteMenuModel, MegaMenuRecordsAreWrittenOnOk) {
  Open(DragSite());
  FModel->Load(nullptr);
  // Points at the model's own record, so the assignments below edit it in place and Ok writes them
  // to the site.
  TMegaMenuData* d = FModel->MegaMenuData(T("mega"));
  ASSERT_TRUE(d);
  d->IntroUsed = true;
  d->IntroTitle = "Title";
  d->IntroText = "Line 1\r\nLine 2";
  d->IntroPicUID = "pic1";
  d->Links = "Col\r\nA\u2030<a href=\"#\"></a>\r\n";
  FModel->SubmenuIndicatorDisplay = 2;
  FModel->OpenExternalLinksInNewTab = true;
  Ok();
  // A second model loaded from the same site shows that the values reached the site. The first
  // model stays alive, so d can still be read for the comparison of the links.
  TZvSiteMenuModel again(*FSite);
  again.Load(nullptr);
  const TMegaMenuData* r = again.MegaMenuData(T("mega"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->IntroUsed);
  EXPECT_EQ(r->IntroTitle, "Title");
  EXPECT_EQ(r->IntroText, "Line 1\r\nLine 2");
  EXPECT_EQ(r->IntroPicUID, "pic1");
  EXPECT_EQ(r->Links, d->Links);
  EXPECT_EQ(FSite->GetSubmenuIndicatorDisplay(), 2);
  EXPECT_TRUE(FSite->GetOpenExternalLinksInNewTab());
}

TEST_F(SiteMenuModel, SubmenuPathsSharingAnInnerNameKeepApart) {
  Open(TopicXml("a", "page", "A") + TopicXml("b", "page", "B") + TopicXml("c", "page", "C"));
  T("a")->SetTopicGroupName("Outer 1\r\nInner");
  T("b")->SetTopicGroupName("Outer 2\r\nInner");
  T("c")->SetTopicGroupName("outer 1"); // names compare without regard to case
  FModel->Load(nullptr);
  // Counts the top level alone: Outer 1 and Outer 2. Matching on the last name only would put both
  // pages into one Inner, and a case-sensitive match would add a third node for "outer 1".
  EXPECT_EQ(FModel->Menu().Root()->Children.size(), 2);
  Ok();
  EXPECT_EQ(T("a")->GetTopicGroupName(), "Outer 1\r\nInner");
  EXPECT_EQ(T("b")->GetTopicGroupName(), "Outer 2\r\nInner");
  // The page takes over the spelling of the submenu it joined, which was created from the first
  // topic.
  EXPECT_EQ(T("c")->GetTopicGroupName(), "Outer 1");
}

} // namespace test_uzvSiteMenuModel
