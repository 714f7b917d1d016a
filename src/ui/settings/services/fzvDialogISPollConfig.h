// The site's polls and the presentation settings all polls share. The dialog edits a working
// copy of "site.iserv.polls" (create, rename, edit and reorder choices, delete) and writes it
// back with the settings on OK; Cancel writes nothing, though the ids handed out to polls
// created meanwhile stay used. The votes themselves live on the web host: "Reset all votes"
// opens the polls' page of the site's back office.
#pragma once

#include <functional>
#include <memory>

#include "fzvCustomForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TDVColorBox;
class TDVHtmlLabel;
class TXMLTag;
class TZvSite;

class TZvDialogISPollConfig : public TZvCustomForm {
  Q_OBJECT
public:
  // pollIndex: the poll to show first (-1 for the first one).
  TZvDialogISPollConfig(QWidget* owner, int pollIndex, TZvSite& site);
  ~TZvDialogISPollConfig() override;

  void LoadPolls(bool selectLast, bool afterDelete);
  void ShowPoll();
  void imgAddPollClick(bool afterDelete = false);
  void btnBackClick();
  void btnAddNewPollClick();
  void imgDeletePollClick();
  void imgEditPollChoiceClick();
  void MoveChoice(int step);
  void dvlResetVotesClick();
  void edtPollNameChange();
  void edtPollNameExit();
  void edtPollIntroChange();
  void chkNoSavedVoteClick();
  void chkDisplayPollNameClick();
  void chkPollResultLinkClick();
  void btnOKClick();

  // The working copy ("polls" with one "poll" per poll).
  TXMLTag* Polls() const { return FPolls.get(); }
  // The poll selected in the list; none without a selection.
  TXMLTag* SelectedPoll() const;
  // Opens an address in the browser (tests replace it).
  std::function<void(const QString&)> FOpenAddress;

  QTabWidget* pgcPollsConfig;
  QWidget* tabPollsMgnt;
  QWidget* tabPollsSettings;
  QStackedWidget* pgcPolls;
  QWidget* tabPolls;
  QWidget* tabNewPoll;
  QListWidget* lvwPolls;
  QToolButton* Image1;
  QToolButton* imgDeletePoll;
  QLineEdit* edtPollName;
  QLineEdit* edtPollIntro;
  QListWidget* lbxPollChoices;
  QToolButton* imgPollChoiceMoveUp;
  QToolButton* imgPollChoiceMoveDown;
  QToolButton* imgEditPollChoice;
  QCheckBox* chkNoSavedVote;
  QCheckBox* chkDisplayPollName;
  TDVHtmlLabel* dvlResetVotes;
  QLineEdit* edtNewPollName;
  QLineEdit* edtNewPollIntro;
  QPlainTextEdit* mmoNewPollChoices;
  QPushButton* btnAddNewPoll;
  QPushButton* btnBack;
  QCheckBox* CheckBox1;
  QCheckBox* chkPollResultLink;
  QCheckBox* chkPollTotalVotes;
  TDVColorBox* clbGraphbar;
  TDVColorBox* clbGraphbarVoted;
  QComboBox* cbxPollFading;
  QComboBox* cbxVoteLinkStyle;
  QWidget* pnlResultButton;
  QComboBox* cbxResultLinkStyle;
  QPushButton* btnOK;
  QPushButton* btnCancel;

private:
  void StoreChoices(TXMLTag* poll);
  TZvSite& FSite;
  std::unique_ptr<TXMLTag> FPolls;
  bool FUpdating = false;
};
