// The website menu dialog offscreen: drag and drop between its trees, the edit panel, the add
// buttons, OK writing the menu and Cancel taking back what the dialog made.
#include <gtest/gtest.h>

#include <QtCore/QMimeData>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogSiteMenu.h"
#include "uzvSite.h"
#include "zvKeyInput.h"
#include "zvTopicTestSupport.h"

namespace test_fzvDialogSiteMenu {

namespace {

// Runs the website menu dialog on a small site and checks its two trees, the shown menu and the
// hidden pages. TopicXml builds the topics, its last argument adding the elements that place a
// topic in a group, a submenu or the hidden tree. The tests move, rename or add nodes, find them
// again by text, and then press OK or Cancel. Moves and names are checked on the topics after OK,
// whereas topics made by the add buttons are in the site's list at once until Cancel removes them.
QString TopicXml(const QString& uid, const QString& type, const QString& name, const QString& general = QString()) {
  return QString(R"(<topic type = "%1" uid = "%2"><general><name>%3</name>%4</general></topic>)").arg(type, uid, name, general);
}

class DialogSiteMenu : public zvtest::TopicTest {
protected:
  void SetUp() override {
    TopicTest::SetUp();
    // P1 sits in Portal through its parent uid. S1 only carries a group name, which gives the menu
    // a node "Sub" without a topic of its own. H1 starts in the hidden tree.
    FSite = OpenSiteWithTopics(
        TopicXml("home", "page", "Home") + TopicXml("grp", "group", "Portal", "<grouptype>portal</grouptype>") +
        TopicXml("p1", "page", "P1", "<parenttopicuid>grp</parenttopicuid>") + TopicXml("about", "page", "About") +
        TopicXml("s1", "page", "S1", "<groupname>Sub</groupname>") +
        TopicXml("h1", "page", "H1", "<hidemenubutton>1</hidemenubutton>"));
    // The dialog is built with null arguments, so the site has to be current before that.
    HeadlessAppServices().SetCurrentSite(FSite.get());
    FDialog = std::make_unique<TZvDialogSiteMenu>(nullptr, nullptr);
    FDialog->show();
    // The drags take their positions from item rectangles and the viewport height, which need a
    // window that is laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FDialog.get()));
  }
  // The dialog goes first because it works on topics the site owns; the site stops being current
  // before it is freed.
  void TearDown() override {
    FDialog.reset();
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    TopicTest::TearDown();
  }
  // Searches all levels for the exact text, case included, and returns the first match or null.
  QTreeWidgetItem* Item(TZvMenuTreeWidget* tree, const QString& text) const {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  // Drags the selected node of from over the item with that text in to (none: below the
  // items) and drops it there when the tree accepts. Returns whether it was accepted.
  bool DragDrop(TZvMenuTreeWidget* from, const QString& S, TZvMenuTreeWidget* to, const QString& N) {
    // The mime data only names the source tree, so the node to move is the one selected there.
    from->setCurrentItem(Item(from, S));
    QMimeData mime;
    mime.setData(TZvMenuTreeWidget::kMimeType, from == FDialog->tvMenu ? "menu" : "hidden");
    // Two pixels above the bottom edge is below the last item as long as the items do not fill the
    // viewport.
    QPoint pos(5, to->viewport()->height() - 2);
    if (!N.isEmpty()) pos = to->visualItemRect(Item(to, N)).center();
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to->viewport(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to->viewport(), &move);
    // As in a real drag, a refused move is not followed by a drop.
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to->viewport(), &drop);
    return true;
  }
  QString ParentText(TZvMenuTreeWidget* tree, const QString& text) const {
    QTreeWidgetItem* item = Item(tree, text);
    if (!item) return "<none>";
    return item->parent() ? item->parent()->text(0) : QString();
  }

  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvDialogSiteMenu> FDialog;
};

TEST_F(DialogSiteMenu, DragAndDropMovesNodesBetweenTheTrees) {
  TZvMenuTreeWidget* menu = FDialog->tvMenu;
  TZvMenuTreeWidget* hidden = FDialog->tvHidden;
  EXPECT_EQ(ParentText(menu, "P1"), "Portal");
  // A page dropped on a group goes into it.
  EXPECT_TRUE(DragDrop(menu, "About", menu, "Portal"));
  EXPECT_EQ(ParentText(menu, "About"), "Portal");
  EXPECT_EQ(menu->currentItem(), Item(menu, "About"));
  // A node on itself is refused.
  EXPECT_FALSE(DragDrop(menu, "Home", menu, "Home"));
  // To the other tree, below its items: the end of its top level.
  EXPECT_TRUE(DragDrop(menu, "Home", hidden, QString()));
  EXPECT_EQ(ParentText(hidden, "Home"), "");
  EXPECT_FALSE(Item(menu, "Home"));
  EXPECT_TRUE(DragDrop(hidden, "H1", menu, "Portal"));
  EXPECT_EQ(ParentText(menu, "H1"), "Portal");
  FDialog->btnOK->click();
  EXPECT_EQ(FDialog->result(), QDialog::Accepted);
  // The tree a node ends in decides the flag: Home was dragged to the hidden tree and H1 out of
  // it, which also gave H1 the group as parent.
  EXPECT_TRUE(TopicByUid(*FSite, "home")->GetHideMenuButton());
  EXPECT_FALSE(TopicByUid(*FSite, "h1")->GetHideMenuButton());
  EXPECT_EQ(TopicByUid(*FSite, "h1")->GetParentTopicUID(), "grp");
  EXPECT_EQ(TopicByUid(*FSite, "about")->GetParentTopicUID(), "grp");
}

TEST_F(DialogSiteMenu, ArrowsMoveTheSelectionAndDissolveSubmenus) {
  TZvMenuTreeWidget* menu = FDialog->tvMenu;
  TZvMenuTreeWidget* hidden = FDialog->tvHidden;
  menu->setCurrentItem(Item(menu, "Sub"));
  FDialog->imgHideMenu->click();
  // Hiding a submenu dissolves it: "Sub" is in neither tree afterwards, and its page S1 lands at
  // the top level of the hidden one.
  EXPECT_FALSE(Item(menu, "Sub"));
  EXPECT_FALSE(Item(hidden, "Sub"));
  EXPECT_EQ(ParentText(hidden, "S1"), "");
  hidden->setCurrentItem(Item(hidden, "H1"));
  FDialog->imgShowMenu->click();
  EXPECT_EQ(ParentText(menu, "H1"), "");
  EXPECT_EQ(menu->currentItem(), Item(menu, "H1"));
  FDialog->imgMoveUp->click();
  // H1 was appended as the last item, at count - 1, so one step up puts it at count - 2.
  EXPECT_EQ(menu->indexOfTopLevelItem(Item(menu, "H1")), menu->topLevelItemCount() - 2);
  FDialog->btnOK->click();
  EXPECT_TRUE(TopicByUid(*FSite, "s1")->GetHideMenuButton());
  // With the submenu dissolved, OK also clears the group name that had formed it.
  EXPECT_EQ(TopicByUid(*FSite, "s1")->GetTopicGroupName(), "");
  EXPECT_FALSE(TopicByUid(*FSite, "h1")->GetHideMenuButton());
}

TEST_F(DialogSiteMenu, EditPanelRefusesEmptyAndTakenNames) {
  TZvMenuTreeWidget* menu = FDialog->tvMenu;
  menu->setCurrentItem(Item(menu, "About"));
  EXPECT_EQ(FDialog->edtName->text(), "About");
  struct Case {
    const char* typed;
    // The cases run in order on one node. After an error the node shows "About", the name it had
    // when the dialog opened, not the "About us" typed before. "h1" is taken by H1 in the other
    // tree, whatever the case of the letters.
    bool error;
    const char* nodeText;
  } cases[] = {{"About us", false, "About us"}, {"", true, "About"}, {"h1", true, "About"}, {"Contact", false, "Contact"}};
  for (const Case& c : cases) {
    FDialog->edtName->selectAll();
    // Typing an empty text would send no key at all, so Delete clears the selected text instead.
    if (*c.typed) zvtest::TypeText(FDialog->edtName, c.typed);
    else zvtest::PressKey(FDialog->edtName, Qt::Key_Delete);
    EXPECT_EQ(!FDialog->lblError->isHidden(), c.error) << c.typed;
    EXPECT_EQ(menu->currentItem()->text(0), c.nodeText) << c.typed;
  }
  FDialog->btnOK->click();
  EXPECT_EQ(TopicByUid(*FSite, "about")->GetTopicName(), "Contact");
}

TEST_F(DialogSiteMenu, AddButtonsAndCancel) {
  const int count = FSite->TopicList()->Count();
  // Cleared here so that the check after adding two groups shows that adding alone does not mark
  // the site as modified.
  FSite->SetModified(false);
  FDialog->btnAddGroup->click();
  FDialog->btnAddGroup->click();
  EXPECT_TRUE(Item(FDialog->tvMenu, "Group"));
  EXPECT_TRUE(Item(FDialog->tvMenu, "Group 2"));
  EXPECT_EQ(FDialog->tvMenu->currentItem()->text(0), "Group 2");
  EXPECT_FALSE(FSite->GetModified());
  FDialog->btnAddBigMenu->click();
  EXPECT_TRUE(Item(FDialog->tvMenu, "Mega-menu"));
  EXPECT_FALSE(FDialog->pnlBigMenu->isHidden());
  FDialog->btnAddURL->click();
  EXPECT_FALSE(FDialog->chkOpenExternalLinksInNewTab->isHidden());
  EXPECT_FALSE(FDialog->edtURL->isHidden());
  // Two groups, a mega-menu and a URL make four new topics.
  EXPECT_EQ(FSite->TopicList()->Count(), count + 4);
  FDialog->btnCancel->click();
  EXPECT_EQ(FDialog->result(), QDialog::Rejected);
  EXPECT_EQ(FSite->TopicList()->Count(), count);
}

TEST_F(DialogSiteMenu, OkAsksBeforeRemovingAnEmptiedGroup) {
  TZvMenuTreeWidget* menu = FDialog->tvMenu;
  // P1 is the only page in Portal. Home is a page, not a group, so P1 lands at the top level and
  // Portal is left empty.
  ASSERT_TRUE(DragDrop(menu, "P1", menu, "Home"));
  // The answer must be queued before the click, because the question comes up while OK is being
  // handled.
  HeadlessAppServices().QueueButton(mbNo);
  FDialog->btnOK->click();
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains("- Portal"));
  EXPECT_TRUE(TopicByUid(*FSite, "grp")); // kept
  // Answering No keeps the empty group, but the move of P1 is still written.
  EXPECT_EQ(TopicByUid(*FSite, "p1")->GetParentTopicUID(), "");
}

} // namespace

} // namespace test_fzvDialogSiteMenu
