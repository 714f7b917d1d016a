// The group item commands of a group page, offscreen on the fixture site: moving among the
// group's members, sorting by date, duplicating into the group, removing from the group,
// deleting, dating and editing a summary in place.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogDeleteTopicGroup.h"
#include "uzvTopicGroupOrder.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicList.h"
#include "zvPageCommandsFixture.h"
#include "uzvTopicsPreviewMenus.h"
#include "uzvTopicGroupCommands.h"
#include "zvFrameControls.h"

namespace test_GroupItems {

namespace {

class GroupItems : public zvtest::PageCommandsTest {
protected:
  // The fixture's group "news" with the members Article, Contact and Extra (in this order,
  // "Other" between Contact and Extra when apart), then "End" outside the group.
  TZvMainFrameTopics& GroupFrame(bool apart = false) {
    FFrame.reset();
    TZvMainFrameTopics& f = Frame();
    Topic("contact")->SetParentTopicUID("news");
    if (apart) FSite->DuplicateTopic(Topic("home"), "Other", "Other");
    FSite->DuplicateTopic(Topic("art"), "Extra", "Extra")->SetParentTopicUID("news");
    FSite->DuplicateTopic(Topic("home"), "End", "End");
    f.ResetTopicList();
    f.Seams().OnReloadPreview = [this] {
      FRec << "reload";
    };
    Current("news");
    FRec.clear();
    return f;
  }
  QStringList Names() const {
    QStringList names;
    for (const TZvTopic* t : *FSite->TopicList()) names << t->GetTopicName();
    return names;
  }
  TZvTopic* Named(const QString& name) const { return FSite->TopicList()->GetTopicByName(name); }
  // Runs a menu entry on the group item of that topic.
  void OnItem(const char* entry, const QString& name) {
    FFrame->PreviewMenus().MenuAction("mnuGroupTopicEdit")->setData(Named(name) ? Named(name)->GetTopicUID() : name);
    FFrame->PreviewMenus().MenuAction(QString::fromLatin1(entry))->trigger();
  }
};

TEST_F(GroupItems, MovesStayAmongTheMembers) {
  struct Case {
    bool apart;
    const char* entry;
    const char* item;
    QStringList order; // the topics from the group on
  };
  const Case cases[] = {
      {false, "mnuGroupItemMoveUp", "Contact", {"News", "Contact", "Article", "Extra", "End"}},
      {false, "mnuGroupItemMoveDown", "Contact", {"News", "Article", "Extra", "Contact", "End"}},
      {false, "mnuGroupItemMoveUp", "Article", {"News", "Article", "Contact", "Extra", "End"}},
      {false, "mnuGroupItemMoveDown", "Extra", {"News", "Article", "Contact", "Extra", "End"}},
      // A topic between two members stays where it is.
      {true, "mnuGroupItemMoveDown", "Contact", {"News", "Article", "Extra", "Other", "Contact", "End"}},
      {true, "mnuGroupItemMoveUp", "Extra", {"News", "Article", "Extra", "Other", "Contact", "End"}},
      {true, "mnuGroupItemMoveDown", "Extra", {"News", "Article", "Contact", "Other", "Extra", "End"}},
      // A topic outside any group, or an unknown uid, does not move.
      {false, "mnuGroupItemMoveUp", "End", {"News", "Article", "Contact", "Extra", "End"}},
      {false, "mnuGroupItemMoveUp", "no-such-uid", {"News", "Article", "Contact", "Extra", "End"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + c.item + (c.apart ? " apart" : ""));
    GroupFrame(c.apart);
    const QStringList before = Names();
    OnItem(c.entry, c.item);
    EXPECT_EQ(Names().mid(3), c.order);
    // Moved: the preview shows the group again, with the moved topic selected in the list.
    const bool moved = Names() != before;
    EXPECT_EQ(FRec.contains("reload"), moved);
    if (moved) {
      EXPECT_EQ(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")->currentIndex(),
                FindItemObject(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList"), quintptr(Named(c.item)), 1));
    }
    for (TZvTopic* t : *FSite->TopicList()) EXPECT_EQ(t->TopicIndex(), FSite->TopicList()->GetTopicIndex(t));
    EXPECT_EQ(Named("Other") ? Named("Other")->GetParentTopicUID() : "", "");
  }
}

TEST_F(GroupItems, MenuOffersTheMovesThatExist) {
  struct Case {
    const char* item;
    bool up, down;
  };
  // "Other" stands between Contact and Extra.
  const Case cases[] = {{"Article", false, true}, {"Contact", true, true}, {"Extra", true, false}};
  GroupFrame(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Run("popupmenu=topic:block1,5,5," + Named(c.item)->GetTopicUID()), QStringList{"menu:popGroupItems"});
    EXPECT_EQ(FFrame->PreviewMenus().MenuAction("mnuGroupItemMoveUp")->isEnabled(), c.up);
    EXPECT_EQ(FFrame->PreviewMenus().MenuAction("mnuGroupItemMoveDown")->isEnabled(), c.down);
  }
}

TEST_F(GroupItems, SortByDateKeepsEveryTopic) {
  struct Case {
    bool apart, ascending;
    QStringList order;
  };
  const Case cases[] = {
      {false, true, {"News", "Contact", "Extra", "Article", "End"}},
      {false, false, {"News", "Article", "Extra", "Contact", "End"}},
      {true, true, {"News", "Contact", "Extra", "Article", "Other", "End"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.apart ? "apart " : "") + (c.ascending ? "ascending" : "descending"));
    TZvMainFrameTopics& f = GroupFrame(c.apart);
    Named("Article")->SetDate("2024-05-01");
    Named("Contact")->SetDate("2023-12-31");
    Named("Extra")->SetDate("2024-01-15");
    QStringList before = Names();
    EXPECT_TRUE(f.GroupCommands().SortGroupByDate(Topic("news"), c.ascending));
    EXPECT_EQ(Names().mid(3), c.order);
    QStringList after = Names();
    before.sort();
    after.sort();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(FRec.contains("reload"));
    EXPECT_EQ(zvtest::Ctl<QComboBox>(f, "cbxTopicList")->currentIndex(),
              FindItemObject(zvtest::Ctl<QComboBox>(f, "cbxTopicList"), quintptr(Topic("news")), 1));
  }
  // Not a group, or a group of one: nothing changes.
  TZvMainFrameTopics& f = GroupFrame();
  const QStringList before = Names();
  EXPECT_FALSE(f.GroupCommands().SortGroupByDate(Topic("home"), true));
  Named("Contact")->SetParentTopicUID("");
  Named("Extra")->SetParentTopicUID("");
  EXPECT_FALSE(f.GroupCommands().SortGroupByDate(Topic("news"), true));
  EXPECT_EQ(Names(), before);
}

TEST_F(GroupItems, DuplicateBecomesTheGroupsFirstTopic) {
  GroupFrame();
  Named("Extra")->XMLData()->WriteString("general.name", "Extra 7");
  OnItem("mnuGroupItemDuplicate", "Extra 7");
  EXPECT_EQ(Names().mid(3), (QStringList{"News", "Extra 2", "Article", "Contact", "Extra 7", "End"}));
  EXPECT_EQ(Named("Extra 2")->GetParentTopicUID(), "news");
  EXPECT_EQ(FFrame->CurrentTopic(), Named("Extra 2"));
  EXPECT_TRUE(FRec.contains("reload"));

  // A cancelled name box stops without reloading; an unknown uid duplicates the current topic.
  GroupFrame();
  HeadlessAppServices().QueueInputCancel();
  OnItem("mnuGroupItemDuplicate", "Article");
  EXPECT_EQ(FSite->TopicList()->Count(), 8);
  EXPECT_FALSE(FRec.contains("reload"));
  OnItem("mnuGroupItemDuplicate", "no-such-uid");
  EXPECT_TRUE(Named("News 2"));
}

TEST_F(GroupItems, RemoveDeleteDateAndEditText) {
  TZvMainFrameTopics& f = GroupFrame();
  // Removed from the group with no access from the menu: same place, no parent, hidden.
  f.Seams().ExecDialog = [this](QDialog& d) {
    FRec << "dialog:" + d.windowTitle();
    d.findChild<QRadioButton*>("rbtDelTopic")->click();
    zvtest::Ctl<QPushButton>(d, "btnOK")->click();
    return d.result();
  };
  const QStringList order = Names();
  OnItem("mnuGroupItemUngroup", "Contact");
  EXPECT_TRUE(FRec.contains("dialog:Remove from group..."));
  EXPECT_EQ(Names(), order);
  EXPECT_EQ(Named("Contact")->GetParentTopicUID(), "");
  EXPECT_TRUE(Named("Contact")->GetHideMenuButton());

  // Deleting in a group of three asks first; in a group of two the group's choices open.
  GroupFrame();
  HeadlessAppServices().Reset();
  AppServices().SetCurrentSite(FSite.get());
  HeadlessAppServices().QueueButton(mbCancel);
  OnItem("mnuGroupItemDelete", "Contact");
  EXPECT_TRUE(Named("Contact"));
  HeadlessAppServices().QueueButton(mbOK);
  OnItem("mnuGroupItemDelete", "Contact");
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList(2, "Delete the topic \"Contact\"?"));
  EXPECT_FALSE(Named("Contact"));
  EXPECT_EQ(FFrame->CurrentTopic(), Topic("news"));
  FRec.clear();
  OnItem("mnuGroupItemDelete", "Extra");
  EXPECT_EQ(FRec, QStringList{"dialog:ZvDialogDeleteTopicGroup"});
  EXPECT_TRUE(Named("Extra"));

  // The date goes through the meta data dialog of the item's topic.
  TZvTopic* asked = nullptr;
  QString request;
  EditorDialogs().Settings = [&](QWidget*, TZvTopic* t, const QString& r) {
    asked = t;
    request = r;
    return true;
  };
  FRec.clear();
  Run("meta_groupitem=art");
  EXPECT_EQ(asked, Topic("art"));
  EXPECT_EQ(request, "metaprops:author,keywords");
  EXPECT_EQ(FRec, QStringList{"reload"});

  // "Edit group content" opens the website menu.
  FRec.clear();
  FFrame->PreviewMenus().MenuAction("mnuGroupTopicEdit")->trigger();
  EXPECT_EQ(FRec.value(0), "Content:sitemenu");

  // The summary is edited in place; a fading summary is shown whole first.
  FFrame->PreviewMenus().MenuAction("mnuEditGroupItemText")->setData("gi-1");
  FScripts.clear();
  FFrame->PreviewMenus().MenuAction("mnuEditGroupItemText")->trigger();
  EXPECT_EQ(FScripts, QStringList{"doCKEdit($(\"#gi-1\").find(\".gtext\")[0])"});
  Topic("news")->SetGroupTextFade(true);
  FScripts.clear();
  FFrame->PreviewMenus().MenuAction("mnuEditGroupItemText")->trigger();
  ASSERT_EQ(FScripts.size(), 1);
  EXPECT_TRUE(FScripts[0].startsWith("$(\"#gi-1\").find('.truncation-fade').remove();"));
  EXPECT_TRUE(FScripts[0].endsWith("doCKEdit($(\"#gi-1\").find(\".gtext\")[0])"));
}

} // namespace

} // namespace test_GroupItems
