// Duplicating the current topic (placed inside or outside its group), exporting it or the
// group it heads as a topic package, searching text in the preview page, picking a topic by
// name, search and replace across topics, and the commands of a group's entries in the
// preview (edit, move, duplicate, metadata, sort, ungroup, delete).
// Owned by the frame (TZvMainFrameTopics::GroupCommands()).
#pragma once

#include <QtCore/QObject>

class QAction;
class QMenu;
class QToolButton;
class IZvTopicsPartHost;
class TZvTopic;

class TZvTopicGroupCommands {
 public:
  explicit TZvTopicGroupCommands(IZvTopicsPartHost& host);

  // The toolbar's duplicate button, its export menu and the replace button.
  void BuildGroupCommandControls();
  // The toolbar button pops up popExportTopic; mnuExportTopic exports the topic (a group with
  // its members) as a package; any other sender, none included, duplicates the topic.
  void sbtDuplicateTopicClick(QObject* Sender);
  // The duplication after the group choice: name, copy, date and placement (-1 none, 0 to 3
  // as the group choice answers). The copy, or none when cancelled or failed.
  TZvTopic* DuplicateTopicAs(TZvTopic* ATopic, int placement, bool* cancelled = nullptr);
  // Refills the topic list, makes the copy the current topic and marks the site modified.
  void ShowTopicCopy(TZvTopic* copy);
  void mnuSearchTextClick();
  void mnuSearchTopicClick();
  void sbtReplaceTextClick();
  void mnuEditGroupItemTextClick();
  void mnuGroupItemMoveUpClick();
  void mnuGroupItemMoveDownClick();
  void mnuGroupItemDuplicateClick();
  void mnuGroupItemEditMetaClick();
  void mnuGroupItemUngroupClick();
  void mnuGroupItemDeleteClick(QObject* Sender);
  // "Sort by date" of a group's topics: asks the order, then hands it to SortGroupByDate.
  void mmuGroupItemSortDateClick();
  // Sorts the group's topics by date; true when it reordered them.
  bool SortGroupByDate(TZvTopic* AGroup, bool bAscending);

 private:
  IZvTopicsPartHost& H;
  QToolButton* sbtReplaceText = nullptr;
  QMenu* popExportTopic = nullptr;
  QAction* mnuDuplicateTopic = nullptr;
  QAction* mnuExportTopic = nullptr;
};
