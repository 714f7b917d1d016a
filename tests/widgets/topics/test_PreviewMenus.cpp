// The preview's context menus: the script a right click runs, and the paragraph, item and
// group item menus fitted to the block the page names.
#include "sDVXML.h"
#include "uzvRenderState.h"
#include "zvPageCommandsFixture.h"
#include "uzvTopicsPreviewMenus.h"

namespace test_PreviewMenus {

using zvtest::PageCommandsTest;

namespace {

// Fixture for the context menus of the preview. A test makes a topic current, passes Run a
// "popupmenu=topic:" command with a block, two coordinates and a last value, and compares the
// names of the menus recorded. It then reads the entries through the helpers below, since the
// popup request is what sets their captions, visibility and enabled state. The last test takes
// another path: it examines the text of the right-click script without running it.
class PreviewMenus : public PageCommandsTest {
protected:
 // Reads the action's own property, so no menu has to be on screen. The name must belong to an
 // existing entry, because the returned pointer is used directly.
 bool Visible(const char* name) { return FFrame->PreviewMenus().MenuAction(name)->isVisible(); }
 bool Enabled(const char* name) { return FFrame->PreviewMenus().MenuAction(name)->isEnabled(); }
 QString Text(const char* name) { return FFrame->PreviewMenus().MenuAction(name)->text(); }
 QString Uid(TXMLTag* bv) { return bv->GetAttr("uid"); }
};

TEST_F(PreviewMenus, ParagraphMenuFollowsThePartClicked) {
  TZvMainFrameTopics& f = Frame();
  Current("home");
  TXMLTag* bv = FirstBrick("home");
  // The uid is pasted into every command below; an empty one would name no block and make the
  // checks meaningless.
  ASSERT_FALSE(Uid(bv).isEmpty());
  struct Case {
    int kind;
    // The clicked part decides which editing entry shows: -1 offers the title, -2 the text, and 0
    // neither.
    bool title, text;
  } cases[] = {{-1, true, false}, {-2, false, true}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // For the first case the command ends in ",10.7,20,-1"; the fractional coordinate is accepted
    // as a number.
    EXPECT_EQ(Run(QString("popupmenu=topic:%1,10.7,20,%2").arg(Uid(bv)).arg(c.kind)), QStringList{"menu:popTopicParag"});
    EXPECT_EQ(Visible("mnuEditParagTitle"), c.title);
    EXPECT_EQ(Visible("mnuEditParagText"), c.text);
    EXPECT_EQ(f.ContextBrick(), bv);
    // The popup also loads the clicked paragraph in the editor, so context and editor refer to the
    // same block.
    EXPECT_EQ(f.FrameBrick()->Binding().BrickVal(), bv);
  }
  // The entry carries the uid of the block as its data even though the last case, kind 0, left it
  // hidden.
  EXPECT_EQ(f.PreviewMenus().MenuAction("mnuEditParagText")->data().toString(), Uid(bv));
  EXPECT_EQ(Text("mnuTopicMoveBefore"), "Move this paragraph before");
  EXPECT_EQ(Text("mnuTopicDuplicateParag"), "Export/Duplicate this paragraph...");
  EXPECT_TRUE(Visible("mnuTopicParagWidth"));
  // A block of no paragraph, coordinates that are no numbers: no menu.
  for (const QString& c : QStringList{"popupmenu=topic:" + Uid(bv) + ",x,1,-2", "popupmenu=topic:" + Uid(bv) + ",1,1,k",
                                      "popupmenu=topic:nosuch,1,1,-2"})
    EXPECT_EQ(Run(c), QStringList()) << c.toStdString();
  // The context set by the earlier popups must not survive, or a later command would act on a
  // paragraph that was not clicked.
  EXPECT_EQ(f.ContextBrick(), nullptr);
}

TEST_F(PreviewMenus, PanelsAndObjectKinds) {
  Frame();
  Current("home");
  TZvTopic* t = Topic("home");
  TXMLTag* item = t->Item_GetAllItems().first();
  // Kind 2 adds a side panel, which gets the same menu with its captions reworded and the width
  // entry hidden.
  TXMLTag* panel = t->BrickVal_Add(item, 2);
  ASSERT_NE(panel, nullptr);
  Run("popupmenu=topic:" + Uid(panel) + ",1,1,-2");
  EXPECT_EQ(Text("mnuTopicMoveBefore"), "Move this panel before");
  EXPECT_EQ(Text("mnuTopicDuplicateParag"), "Export/Duplicate this panel...");
  EXPECT_FALSE(Visible("mnuTopicParagWidth"));
  EXPECT_FALSE(Visible("mnuTopicAddParag"));
  EXPECT_EQ(Text("mnuAddParagObject"), "Add an object to this panel");
  // The new panel is offered "Add an object", so there is nothing for the removing entry to clear.
  EXPECT_FALSE(Visible("mnuNoParagObj"));

  // Picture and table both in use: the picture comes first.
  TXMLTag* bv = FirstBrick("home");
  t->BrickVal_SetFieldUsed(bv, "picture", true, false);
  t->BrickVal_SetFieldUsed(bv, "table", true, false);
  Run("popupmenu=topic:" + Uid(bv) + ",1,1,0");
  EXPECT_EQ(Text("mnuAddParagObject"), "Replace the Picture with...");
  EXPECT_EQ(Text("mnuNoParagObj"), "No picture");
  // The table entry stays on offer while the picture is the object named, although the table is in
  // use as well.
  EXPECT_TRUE(Visible("mnuAddParagTable"));
  t->BrickVal_SetFieldUsed(bv, "picture", false, false);
  // The popup has to be requested again, as captions and visibility are fitted at that moment. The
  // table is now the object named, and its own entry disappears.
  Run("popupmenu=topic:" + Uid(bv) + ",1,1,0");
  EXPECT_EQ(Text("mnuAddParagObject"), "Replace the Table with...");
  EXPECT_FALSE(Visible("mnuAddParagTable"));
}

TEST_F(PreviewMenus, AlbumItemPageOnlyItsPictureBlock) {
  TZvMainFrameTopics& f = Frame();
  Current("pics");
  TZvTopic* t = Topic("pics");
  TXMLTag* item = t->Item_GetAllItems().first();
  TXMLTag* first = t->Item_GetFirstBrickVal(item);
  TXMLTag* second = t->BrickVal_Add(item, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Run("popupmenu=topic:" + Uid(second) + ",1,1,-2"), QStringList());
  // The page names the picture block with a "pict-" prefix, yet the context becomes the block with
  // the bare uid.
  EXPECT_EQ(Run("popupmenu=topic:pict-" + Uid(first) + ",1,1,-2"), QStringList{"menu:popTopicParag"});
  EXPECT_EQ(f.ContextBrick(), first);
  EXPECT_EQ(Text("mnuTopicDeleteParag"), "Delete this picture");
  EXPECT_TRUE(Visible("mnuTopicChangePicture"));
  for (const char* hidden : {"mnuTopicParagProps", "mnuTopicMoveBefore", "mnuTopicMoveAfter", "mnuTopicDuplicateParag",
                             "mnuAddParagObject", "mnuTopicParagWidth"})
    EXPECT_FALSE(Visible(hidden)) << hidden;
}

TEST_F(PreviewMenus, ItemMenus) {
  TZvMainFrameTopics& f = Frame();
  // At least two products are needed: with a single one, the first and last cases would be the
  // same item with opposite expectations.
  TZvTopic* shop = Topic("shop");
  while (shop->Item_GetAllItems().size() < 2) shop->Item_Add(false, "P", "", "1");
  const TXMLTags items = shop->Item_GetAllItems();
  Current("shop");
  // The background of the catalogue's index: the item menu without the per-item entries.
  EXPECT_EQ(Run("popupmenu=topic:0,5,5,1"), QStringList{"menu:popTopicItems"});
  for (const char* hidden : {"mnuTopicItemsDuplicate", "mnuTopicItemsMoveup", "mnuTopicItemsMovedown", "mnuTopicItemsDelete"})
    EXPECT_FALSE(Visible(hidden)) << hidden;
  EXPECT_TRUE(Visible("mnuTopicItemsGridview"));
  // The last product cannot move down; the first cannot move up.
  struct Case {
    int index;
    // With two products the cases are index 0, which can only move down, and index 1, which can
    // only move up.
    bool up, down;
  } cases[] = {{0, false, true}, {int(items.size()) - 1, true, false}};
  for (const Case& c : cases) {
    TXMLTag* bv = shop->Item_GetFirstBrickVal(items[c.index]);
    EXPECT_EQ(Run("popupmenu=topic:prod-" + Uid(bv) + ",5,5,1"), QStringList{"menu:popTopicItems"});
    // The "prod-" prefix is dropped too, and the product is represented by its first block.
    EXPECT_EQ(f.ContextBrick(), bv);
    EXPECT_EQ(Enabled("mnuTopicItemsMoveup"), c.up);
    EXPECT_EQ(Enabled("mnuTopicItemsMovedown"), c.down);
    EXPECT_EQ(Text("mnuTopicItemsDelete"), "Delete this product");
  }
  // After an album's menu the catalogue's add entry and caption come back.
  Current("pics");
  // The actions are shared between topics and keep their state, so what the album hides or renames
  // must be set again for the catalogue.
  Run("popupmenu=topic:0,5,5,1");
  EXPECT_FALSE(Visible("mnuTopicItemsAdd"));
  EXPECT_EQ(Text("mnuTopicItemsArrange"), "Arrange pictures");
  Current("shop");
  Run("popupmenu=topic:0,5,5,1");
  EXPECT_TRUE(Visible("mnuTopicItemsAdd"));
  EXPECT_EQ(Text("mnuTopicItemsArrange"), "Arrange");
  // A page topic has no item menu.
  Current("home");
  EXPECT_EQ(Run("popupmenu=topic:0,5,5,1"), QStringList());
}

TEST_F(PreviewMenus, GroupItemMenu) {
  TZvMainFrameTopics& f = Frame();
  // The group's items follow it in the topic list: the article, then the contact page.
  TZvTopic* second = Topic("contact");
  // This gives the article a follower in the group; without one, its move down entry could not be
  // enabled.
  second->SetParentTopicUID("news");
  Current("news");
  struct Case {
    QString uid;
    bool up, down;
  } cases[] = {{"art", false, true}, {second->GetTopicUID(), true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid.toStdString());
    // Here the last field is the uid of the group's item, not a number for the part clicked.
    EXPECT_EQ(Run("popupmenu=topic:block1,5,5," + c.uid), QStringList{"menu:popGroupItems"});
    EXPECT_EQ(Enabled("mnuGroupItemMoveUp"), c.up);
    EXPECT_EQ(Enabled("mnuGroupItemMoveDown"), c.down);
    // The uid travels as the entry's data, which tells the edit action which item it was opened
    // for.
    EXPECT_EQ(f.PreviewMenus().MenuAction("mnuGroupTopicEdit")->data().toString(), c.uid);
    EXPECT_TRUE(Visible("mnuGroupItemDelete"));
    EXPECT_FALSE(Visible("mnuGroupDelete"));
  }
  EXPECT_EQ(Text("mnuGroupItemEditMeta"), "Keywords, author and date");
  EXPECT_TRUE(FScripts.first().contains(".addClass(\"lve-selected\")"));
  // A last field of 0 names no item, so the menu offers deletion of the group and hides the item's
  // text entry.
  Run("popupmenu=topic:0,5,5,0");
  EXPECT_TRUE(Visible("mnuGroupDelete"));
  EXPECT_FALSE(Visible("mnuEditGroupItemText"));
}

TEST_F(PreviewMenus, RightClickScriptNeedsTheContentPanel) {
  TZvMainFrameTopics& f = Frame();
  Current("home");
  // With the panel hidden the script is empty, so the flag must be true again before the contents
  // can be checked.
  EditorFlags().ContentPanelShown = false;
  EXPECT_TRUE(f.PreviewMenus().PreviewContextScript(3, 4).isEmpty());
  EditorFlags().ContentPanelShown = true;
  const QString para = f.PreviewMenus().PreviewContextScript(3, 4);
  // The two arguments become the script's X and Y. What the script looks for then depends on the
  // current topic: page, catalogue and group each leave a different marker in it.
  EXPECT_TRUE(para.contains("var X=3,Y=4")) << para.toStdString();
  EXPECT_TRUE(para.contains("select_brick:"));
  Current("shop");
  EXPECT_TRUE(f.PreviewMenus().PreviewContextScript(3, 4).contains("thumbnail"));
  Current("news");
  EXPECT_TRUE(f.PreviewMenus().PreviewContextScript(3, 4).contains("data-topic-uid"));
}

} // namespace

} // namespace test_PreviewMenus
