// Search and replace: a text replaced by another in the stored texts of the topics the user
// checks and of the terms page, in every language of the site at once. The caller shows it
// until a run replaced something or the user cancels, then reads FTotalReplaced and
// FReloadTopic. Changes go straight into the site document.
#pragma once

#include <memory>

#include "fzvCustomForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TZvSearchReplace;
class TZvTopic;

class TZvDialogSearchReplace : public TZvCustomForm {
  Q_OBJECT
public:
  TZvDialogSearchReplace(QWidget* AOwner, const QString& ASearchText, TZvTopic* ATopic);
  ~TZvDialogSearchReplace() override;

  // Replaces over the checked targets and closes with OK.
  void btnOKClick();
  void sbtSelectAllClick();
  void sbtUnselectAllClick();
  // The text searched, as typed.
  QString SearchText() const;
  // After OK: the current topic was changed and must be shown again; the replacements made.
  bool ReloadTopic() const { return FReloadTopic; }
  int TotalReplaced() const { return FTotalReplaced; }

 private:
  QLineEdit* edtSearch;
  QLineEdit* edtReplace;
  QCheckBox* chkCaseSensitive;
  QCheckBox* chkWholeWord;
  QTreeWidget* lvwTopics;
  QToolButton* sbtSelectAll;
  QToolButton* sbtUnselectAll;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  TZvTopic* FCurrentTopic = nullptr;
  bool FReloadTopic = false;
  int FTotalReplaced = 0;
  bool HasSearchText() const;
  bool AnyChecked() const;
  std::unique_ptr<TZvSearchReplace> FRun;
};
