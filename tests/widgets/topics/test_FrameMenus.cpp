// The menus of the topics frame other than the paragraph menu (its own test): every entry of
// the preview's item and group menus, the topic actions, the add-pictures, search, export,
// import and device menus reaches its command, with an effect the user sees. A new entry
// without a case here fails.
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>

#include <QtWidgets/QLineEdit>

#include "sDVXML.h"
#include "uzvTopicList.h"
#include "zvModalDriver.h"
#include "zvPageCommandsFixture.h"
#include "uzvTopicsPreviewMenus.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopicPanelCommands.h"
#include "zvFrameControls.h"

namespace test_FrameMenus {

using zvtest::PageCommandsTest;

namespace {

// Checks the menus from both sides: the actions found in the frame are compared with a table of
// cases, then each case triggers its action on a prepared topic and looks at what was recorded,
// which scripts ran or what changed in the site. The cases share one frame and one site, so
// changes made by one entry are still there for the next.
class FrameMenus : public PageCommandsTest {
 protected:
  // Every entry that runs something, by menu, in the order of the menus.
  QList<QAction*> Entries(QMenu* menu) {
    // Separators are left out and a submenu is replaced by its own entries. The position in this
    // list becomes part of the name of an entry without an object name, so adding an entry before
    // such a one renames it.
    QList<QAction*> entries;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu())
        entries << Entries(a->menu());
      else
        entries << a;
    }
    return entries;
  }
};

TEST_F(FrameMenus, EveryEntryReachesItsCommand) {
  TZvMainFrameTopics& f = Frame(Host());
  // Returning no files acts like a cancelled picture dialog, so the entry is seen to reach it
  // without changing the album. The flag is written as a number: "pictures(0)" asks for one
  // picture, "pictures(1)" allows several.
  f.ItemCommands().BrowsePictures() = [this](const QString&, bool multi) {
    FRec << QString("pictures(%1)").arg(multi);
    return QStringList();
  };
  // Records the caption and returns no file name, so the export stops at the dialog and writes
  // nothing.
  f.Seams().SaveFileName = [this](const QString& caption, const QString&, const QString&) {
    FRec << "save:" + caption;
    return QString();
  };
  // Three items in the album and the catalogue; the menus are opened on the middle one.
  for (const char* uid : {"pics", "shop"}) {
    TZvTopic* t = Topic(uid);
    while (t->Item_GetAllItems().size() < 3) t->Item_Add(false, "Item", "", "");
  }
  // Index 1 of at least three items has a neighbour on both sides, so moving up and moving down
  // both have somewhere to go. The item comes with its first brick, because the loop below needs
  // both to set the context.
  const auto middle = [this](const char* uid) {
    TZvTopic* t = Topic(uid);
    TXMLTag* item = t->Item_GetAllItems().at(1);
    return std::make_pair(item, t->Item_GetFirstBrickVal(item));
  };
  const auto itemOrder = [this](const char* uid) {
    return Topic(uid)->Item_GetAllItems();
  };
  // The group holds the article and the contact page (and the copy made below); its menu is
  // opened on the contact page.
  Topic("contact")->SetParentTopicUID("news");
  // Compared by uid, so a check can ask whether "contact" stands before or after "art" whatever
  // other topics lie between them.
  const auto topicOrder = [this] {
    return TopicUids(*FSite);
  };

  // The order of the cases matters. Duplicating the group item adds the third member that the
  // later delete case needs to get its question, and moving the contact page down undoes the move
  // up before it.
  struct Case {
    // The action's object name, or the menu's name and the position for an action without one, as
    // in "popDevices:2".
    const char* entry;
    // Made the current topic before the entry is triggered; "pics" and "shop" also get their
    // middle item selected.
    const char* topic;
    QStringList rec; // what reached the dialogs, pages and frames (not checked when
                     // empty and seen says what the user sees)
    std::function<bool()> seen = {};
  };
  // Filled again before each entry, because the order left by one move is the starting point of
  // the next. With items A, B, C, moving B up gives B, A, C; the move down then takes A, now in
  // the middle, and has to leave it at index 2.
  TXMLTags itemsBefore;
  QStringList topicsBefore;
  // The services are reset before each entry, so one message is enough to show that the entry
  // asked its question.
  const qsizetype questions = 0;
  // clang-format off
  const Case cases[] = {
      // The preview's item menu, on the middle item.
      {"mnuTopicItemChangePicture", "pics", {"pictures(0)"}},
      {"mnuTopicItemsDuplicate", "shop", {"dialog:ZvDialogDuplicateItem"}},
      {"mnuTopicItemDuplicateInfo", "shop", {}, [&] { return FRec.size() == 1 && FRec[0].startsWith("Shop:copyproductinfo:"); }},
      {"mnuSaveItemAsPDF", "shop", {}, [&] { return FScripts == QStringList{"appmsg(\"print_pdf\")"}; }},
      {"mnuTopicItemsDelete", "shop", {}, [&] { return HeadlessAppServices().Messages().size() > questions; }},
      {"mnuTopicItemsMoveup", "shop", {}, [&] { return itemOrder("shop").at(0) == itemsBefore.at(1); }},
      {"mnuTopicItemsMovedown", "shop", {}, [&] { return itemOrder("shop").at(2) == itemsBefore.at(1); }},
      {"mnuTopicItemsAddPicStart", "pics", {"pictures(1)"}},
      {"mnuTopicItemsAddPicAfter", "pics", {"pictures(1)"}},
      {"mnuTopicItemsAddPicEnd", "pics", {"pictures(1)"}},
      {"mnuTopicItemsAdd", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_add:"); }},
      {"mnuTopicItemsGridview", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_gridview:"); }},
      {"mnuTopicItemsArrange", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_sort_start:"); }},
      {"mnuTopicItemsImport", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_import:"); }},
      {"mnuTopicItemsExport", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_export:"); }},
      {"mnuSaveAsPDF", "shop", {}, [&] { return FScripts == QStringList{"appmsg(\"print_pdf\")"}; }},
      // The group's menu, on its second topic.
      {"mnuEditGroupItemText", "news", {}, [&] { return FScripts.join(';').contains("doCKEdit($(\"#g2\").find(\".gtext\")[0])"); }},
      {"mnuGroupItemMoveUp", "news", {}, [&] { return topicOrder().indexOf("contact") < topicOrder().indexOf("art"); }},
      {"mnuGroupItemMoveDown", "news", {}, [&] { return topicOrder().indexOf("contact") > topicOrder().indexOf("art"); }},
      {"mnuGroupItemDuplicate", "news", {"load"}, [&] { return FSite->TopicList()->GetTopicByName("Copy") != nullptr; }},
      {"mnuGroupItemEditMeta", "news", {"Settings:metaprops:author,keywords(contact)"}},
      {"mmuGroupItemSortDate", "news", {"modal:TZvDialogDateSort"}},
      {"mnuGroupItemUngroup", "news", {"dialog:ZvDialogDeleteTopicGroup"}},
      // A group of three: the topic goes after a question.
      {"mnuGroupItemDelete", "news", {}, [&] { return HeadlessAppServices().Messages().size() > questions; }},
      {"mnuGroupTopicEdit", "news", {"Content:sitemenu", "GotoFrame(40,0)"}},
      {"mnuGroupItemAddTopic", "news", {}, [&] { return f.ShownPage() == TZvTopicsPage::NewTopic; }},
      {"mnuGroupDelete", "news", {"dialog:ZvDialogDeleteTopicGroup"}},
      // Adding pictures to an album from the preview.
      {"mnuAddPicsStart", "pics", {"pictures(1)"}},
      {"mnuAddPicsEnd", "pics", {"pictures(1)"}},
      // The topic actions of an album, a catalogue and a collection.
      {"mnuAddPicStart", "pics", {"pictures(1)"}},
      {"mnuAddPicAfter", "pics", {"pictures(1)"}},
      {"mnuAddPicEnd", "pics", {"pictures(1)"}},
      {"mnuAddPictures", "pics", {"pictures(1)"}},
      {"mnuArrangePictures", "pics", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_sort_start:"); }},
      {"mnuPicsWatermark", "pics", {"Theme:watermark:1"}},
      {"mnuChangeAlbumPicture", "pics", {"dialog:QFileDialog"}},
      {"mnuDuplicatePicture", "pics", {"dialog:ZvDialogDuplicateItem"}},
      {"mnuDeletePicture", "pics", {}, [&] { return HeadlessAppServices().Messages().size() > questions; }},
      {"mnuAddProduct", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_add:"); }},
      {"mnuGridview", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_gridview:"); }},
      {"mnuArrangeProducts", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_sort_start:"); }},
      {"mnuProductsWatermark", "shop", {"Theme:watermark:1"}},
      {"mnuDuplicateProduct", "shop", {"dialog:ZvDialogDuplicateItem"}},
      {"mnuDuplicateProdInfo", "shop", {}, [&] { return FRec.size() == 1 && FRec[0].startsWith("Shop:copyproductinfo:"); }},
      {"mnuDeleteProduct", "shop", {}, [&] { return HeadlessAppServices().Messages().size() > questions; }},
      {"mnuImportProducts", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_import:"); }},
      {"mnuExportProducts", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_export:"); }},
      {"mnuAddItem", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_add:"); }},
      {"mnuArrangeItems", "shop", {}, [&] { return FScripts.join(';').contains("appmsg(\"items_sort_start:"); }},
      {"mnuItemsWatermark", "shop", {"Theme:watermark:1"}},
      {"mnuDuplicateItem", "shop", {"dialog:ZvDialogDuplicateItem"}},
      {"mnuDeleteItem", "shop", {}, [&] { return HeadlessAppServices().Messages().size() > questions; }},
      // The toolbar's menus.
      {"mnuSearchText", "home", {}, [&] { return FScripts.join(';').contains("window.find(\"bread\")"); }},
      {"mnuSearchTopic", "home", {"dialog:TZvDialogSearchSelectTopic"}},
      {"mnuDuplicateTopic", "home", {"load"}, [&] { return FSite->TopicList()->GetTopicByName("Copy") != nullptr; }},
      {"mnuExportTopic", "home", {"save:Export"}},
      {"mnuAddNexTopic", "home", {}, [&] { return f.ShownPage() == TZvTopicsPage::NewTopic; }},
      {"mnuImportTopic", "home", {"modal:QFileDialog"}},
      {"popDevices:0", "home", {}, [&] { return zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt() == -1; }},
      {"popDevices:1", "home", {}, [&] { return zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt() == 1; }},
      {"popDevices:2", "home", {}, [&] { return zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt() == 2; }},
      {"popDevices:3", "home", {}, [&] { return zvtest::Ctl<QWidget>(f, "pnlPreview")->property("Tag").toInt() == 3; }},
  };
  // clang-format on

  // Every entry of the frame's own menus has its case.
  QHash<QString, QAction*> entries;
  // Menus whose parent is another menu are not listed here; Entries reaches them through the
  // action that opens them, so their entries are not numbered a second time under their own menu.
  for (QMenu* menu : f.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (menu->objectName() == QLatin1String("popTopicParag")) continue; // the paragraph menu's own test
    const QList<QAction*> actions = Entries(menu);
    for (int i = 0; i < actions.size(); ++i) {
      // The names have to be unique across the frame's menus: inserting a second action under a
      // name replaces the first, which would then not be triggered.
      const QString name = actions[i]->objectName().isEmpty() ? menu->objectName() + u':' + QString::number(i)
                                                              : actions[i]->objectName();
      entries.insert(name, actions[i]);
    }
  }
  // This direction finds menu entries without a case. The opposite, a case whose entry no longer
  // exists, is caught by the assertion in the loop below.
  QSet<QString> covered;
  for (const Case& c : cases) covered << QString::fromLatin1(c.entry);
  for (const QString& name : entries.keys())
    EXPECT_TRUE(covered.contains(name)) << "no case for " << name.toStdString();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    QAction* a = entries.value(QString::fromLatin1(c.entry));
    // Ends the whole test, since the action is triggered further down and a null one could not be.
    ASSERT_NE(a, nullptr);
    Current(QString::fromLatin1(c.topic));
    // Wrapped in QLatin1String to compare the text; comparing the plain char pointers would
    // compare addresses.
    if (QLatin1String(c.topic) == QLatin1String("pics") || QLatin1String(c.topic) == QLatin1String("shop")) {
      const auto [item, bv] = middle(c.topic);
      // Selected brick, context brick and served item all point at the same middle item, as if the
      // menu had been opened on it in the preview.
      f.SelectBrick(bv);
      f.SetContextBrick(bv);
      f.SetServedItem(item, f.BrickToSelectOnLoad());
    }
    // The group's entries find their topic through the data of this one action, so it is set even
    // when another entry is triggered.
    f.PreviewMenus().MenuAction("mnuGroupTopicEdit")->setData("contact");
    // The id of the summary's element in the page, not a topic's uid; it comes back as "#g2" in
    // the expected script.
    f.PreviewMenus().MenuAction("mnuEditGroupItemText")->setData("g2");
    // The search entry takes its text from this box, hence window.find("bread") in its case.
    zvtest::Ctl<QLineEdit>(f, "edtFindText")->setText("bread");
    // The snapshots are taken just before the trigger, so a move is measured against the order
    // this entry found.
    itemsBefore = itemOrder("shop");
    topicsBefore = topicOrder();
    HeadlessAppServices().Reset();
    // Set after the reset, so that the entry runs with this site as the current one.
    HeadlessAppServices().SetCurrentSite(FSite.get());
    // Answers the name box of the two entries that duplicate a topic; their cases then look for a
    // topic called "Copy".
    HeadlessAppServices().QueueInput("Copy");
    // Emptied after the preparation, as showing the topic and selecting the brick may leave
    // records and scripts that are not the entry's own.
    FRec.clear();
    FScripts.clear();
    // The entries' own modal windows are named and cancelled.
    zvtest::ModalDriver driver({[this](QWidget* w) {
                                 // The class name goes into the record, which is how a case such
                                 // as "modal:TZvDialogDateSort" tells which window was opened.
                                 FRec << QString("modal:") + w->metaObject()->className();
                                 // Rejecting the dialog lets its modal loop end, so the test goes
                                 // on and the entry takes its cancelled path.
                                 if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
                               }},
                               3000);
    a->trigger();
    // These windows may open only after trigger() has returned, so the event loop has to run until
    // the driver has met one; checking at once could find the record still empty.
    if (c.rec.value(0).startsWith("modal:")) zvtest::WaitFor([&] { return driver.StepsRun() > 0; });
    // A case with expected records must match them completely and in order, so an extra dialog
    // fails it too. With only a seen check, the records are left for that check to judge.
    if (!c.rec.isEmpty() || !c.seen) {
      EXPECT_EQ(FRec, c.rec);
    }
    if (c.seen) {
      EXPECT_TRUE(c.seen()) << FScripts.join("\n").toStdString();
    }
    // Rejects a case that names neither a record nor a visible effect, as it would pass for an
    // entry that does nothing.
    EXPECT_TRUE(!c.rec.isEmpty() || c.seen);
  }
}

} // namespace

} // namespace test_FrameMenus
