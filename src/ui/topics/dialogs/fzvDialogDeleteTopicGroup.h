// The choice asked before deleting a topic or a group, taking a page out of its group, or
// placing a duplicated or imported topic next to a group. The dialog changes nothing; after
// OK the caller reads GetGroupAction and acts on it.
#pragma once

#include "fzvCustomForm.h"

class QLabel;
class QPushButton;
class QRadioButton;
class TZvTopic;

class TZvDialogDeleteTopicGroup : public TZvCustomForm {
  Q_OBJECT
public:
  // Add mode (AGroupAdd, ATopic the group): 0 beginning of the group, 1 its end, 2 outside
  // it but in the site menu, 3 outside and not in the menu.
  // Delete with ADeleteContent (ATopic a topic): 1 delete it, 0 empty it.
  // Delete in a group (ATopic a group or a grouped topic): 0 ungroup, 1 delete the topic,
  // 2 delete it and the group, 3 delete all topics of the group.
  // Remove from group (ATopic none or a pseudo-page, ATopicName the page's name or ""):
  // 1 add a menu link to the page, 0 no access from the menu.
  TZvDialogDeleteTopicGroup(QWidget* owner, TZvTopic* ATopic, bool ADeleteContent, bool AGroupAdd,
                            const QString& ATopicName = {});

  // The choice after OK; -1 when none. Meaningless after Cancel.
  int GetGroupAction() const { return FGroupAdd ? FAddAction : FDeleteAction; }

  // pattern translated, without "?" and "¿", " group" read as " article" in an article
  // group, then each "%s" taking the next name given.
  static QString FormatChoiceText(const char* pattern, bool articleGroup, const QString& name = {},
                                  const QString& name2 = {});
  // Removing from a group: the user chose to leave the page without access from the menu.
  bool MenuAccessRemoved() const;
  // The question above the choices, for another use of the same choices.
  void SetQuestion(const QString& text);

 private:
  QLabel* lblIntro;
  QRadioButton* rbtUngroup;
  QRadioButton* rbtDelTopic;
  QRadioButton* rbtDelTopicAndGroup;
  QRadioButton* rbtDelAllTopics;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void rbtUngroupClick(QRadioButton* Sender);
  void btnOKClick();
  // The visible options in their order on screen.
  QList<QRadioButton*> Options() const;

  int FDeleteAction = -1;
  bool FDeleteContent = false;
  int FAddAction = 0;
  bool FGroupAdd = false;
};
