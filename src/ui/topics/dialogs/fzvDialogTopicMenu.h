// The local menu of a page: which of its paragraphs get a link in the page's own menu bar,
// the texts of those links, and the look of the bar. Nothing reaches the topic before OK;
// marking it modified and reloading the preview are the caller's.
#pragma once

#include <memory>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TDVColorBox;
class TZvTopic;
struct TZvLocalMenu;

class TZvDialogTopicMenu : public TZvCustomForm {
  Q_OBJECT
public:
  // bUseCheckbox shows "Use a local menu" in place of the intro text.
  TZvDialogTopicMenu(QWidget* owner, TZvTopic* ASelTopic, bool bUseCheckbox);
  ~TZvDialogTopicMenu() override;

  // The list's columns: link text (editable, with the check box), paragraph title, bookmark.
  enum { ColText, ColTitle, ColBookmark };

 private:
  void LoadParagraphs();
  void btnOKClick();

  TZvTopic* FTopic;
  std::unique_ptr<TZvLocalMenu> FMenu;
  QLabel* lblIntro;
  QCheckBox* chkTopicLocalMenu;
  QTreeWidget* lvwBookmarks;
  QCheckBox* chkDarkText;
  TDVColorBox* clrBkg;
  QComboBox* cbxAlign;
  QCheckBox* chkFixed;
  QCheckBox* chkShadow;
  QPushButton* btnHelp;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};
