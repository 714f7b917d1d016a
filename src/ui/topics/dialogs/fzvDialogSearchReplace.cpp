/*
 * Lets the user type a search text and its replacement, tick the topics to treat and start the
 * run. The constructor builds the controls, creates the search engine FRun for the current site
 * and lists its targets, one row per target in the same order. OK copies the ticks back into FRun
 * by row number, runs it and keeps the results for the caller. Without a current site FRun stays
 * null, the list stays empty and OK reports no replacement.
 */
#include "fzvDialogSearchReplace.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvSite.h"
#include "uzvTextSearch.h"
#include "uzvTopicsFrameWidgets.h"

TZvDialogSearchReplace::TZvDialogSearchReplace(QWidget* AOwner, const QString& ASearchText, TZvTopic* ATopic)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()), FCurrentTopic(ATopic) {
  setObjectName(QStringLiteral("TZvDialogSearchReplace"));
  setWindowTitle(ZvTrNoop("Search and Replace"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edtSearch = Named(new QLineEdit(this), "edtSearch");
  edtReplace = Named(new QLineEdit(this), "edtReplace");
  auto* lblSearch = new QLabel(ZvTrNoop("Text to search"), this);
  auto* lblReplace = new QLabel(ZvTrNoop("Replace with"), this);
  lblSearch->setBuddy(edtSearch);
  lblReplace->setBuddy(edtReplace);
  form->addRow(lblSearch, edtSearch);
  form->addRow(lblReplace, edtReplace);
  root->addLayout(form);
  chkCaseSensitive = Named(new QCheckBox(ZvTrNoop("Case sensitive"), this), "chkCaseSensitive");
  chkWholeWord = Named(new QCheckBox(ZvTrNoop("Match whole word only"), this), "chkWholeWord");
  chkWholeWord->setChecked(true);
  root->addWidget(chkCaseSensitive);
  root->addWidget(chkWholeWord);

  auto* targetsRow = new QHBoxLayout;
  auto* lblTargets = new QLabel(ZvTrNoop("Target topic"), this);
  sbtSelectAll = ToolButton(this, "sbtSelectAll", ZvTrNoop("Select all"), "checkbox-multiple-marked-outline");
  sbtUnselectAll = ToolButton(this, "sbtUnselectAll", ZvTrNoop("Unselect all"), "checkbox-multiple-blank-outline");
  targetsRow->addWidget(lblTargets, 1);
  targetsRow->addWidget(sbtSelectAll);
  targetsRow->addWidget(sbtUnselectAll);
  root->addLayout(targetsRow);
  lvwTopics = Named(new QTreeWidget(this), "lvwTopics");
  lvwTopics->setRootIsDecorated(false);
  lvwTopics->setHeaderLabels({ZvTr("Topics")});
  lvwTopics->header()->setStretchLastSection(true);
  lvwTopics->setMinimumHeight(lvwTopics->fontMetrics().height() * 12);
  lblTargets->setBuddy(lvwTopics);
  root->addWidget(lvwTopics, 1);
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  FormCreated();

  // The signals are connected further down, so filling in the text and the rows calls none of the
  // handlers. The OK button therefore gets its first state explicitly after the loop.
  edtSearch->setText(ASearchText);
  if (TZvSite* site = AppServices().CurrentSite()) FRun = std::make_unique<TZvSearchReplace>(*site, ATopic);
  QTreeWidgetItem* checked = nullptr;
  lvwTopics->setUpdatesEnabled(false);
  // Row i must stay target i, because btnOKClick hands the ticks back by index. Sorting this tree
  // or leaving out a target would put ticks on the wrong topics.
  if (FRun)
    for (const TZvSearchTarget& t : FRun->Targets()) {
      auto* item = new QTreeWidgetItem(lvwTopics, {t.Caption});
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, t.Checked ? Qt::Checked : Qt::Unchecked);
      // Keeps the first ticked row only, so that a long list opens scrolled to it.
      if (t.Checked && !checked) checked = item;
    }
  lvwTopics->setUpdatesEnabled(true);
  if (checked) lvwTopics->scrollToItem(checked);
  btnOK->setEnabled(AnyChecked() && HasSearchText());

  connect(edtSearch, &QLineEdit::textChanged, this, [this] { btnOK->setEnabled(HasSearchText()); });
  connect(lvwTopics, &QTreeWidget::itemChanged, this, [this] { btnOK->setEnabled(AnyChecked() && HasSearchText()); });
  connect(sbtSelectAll, &QToolButton::clicked, this, [this] { sbtSelectAllClick(); });
  connect(sbtUnselectAll, &QToolButton::clicked, this, [this] { sbtUnselectAllClick(); });
  edtSearch->setFocus();
}

// Defined here because the header only forward-declares TZvSearchReplace, and std::unique_ptr
// cannot delete an incomplete type.
TZvDialogSearchReplace::~TZvDialogSearchReplace() = default;

// Trimming serves this test only: three spaces count as no text, but " cat" is still searched with
// its leading space.
bool TZvDialogSearchReplace::HasSearchText() const { return !edtSearch->text().trimmed().isEmpty(); }

bool TZvDialogSearchReplace::AnyChecked() const {
  for (int i = 0; i < lvwTopics->topLevelItemCount(); ++i)
    if (lvwTopics->topLevelItem(i)->checkState(0) == Qt::Checked) return true;
  return false;
}

QString TZvDialogSearchReplace::SearchText() const { return edtSearch->text(); }

void TZvDialogSearchReplace::sbtSelectAllClick() {
  for (int i = 0; i < lvwTopics->topLevelItemCount(); ++i) lvwTopics->topLevelItem(i)->setCheckState(0, Qt::Checked);
  btnOK->setEnabled(HasSearchText());
}

void TZvDialogSearchReplace::sbtUnselectAllClick() {
  for (int i = 0; i < lvwTopics->topLevelItemCount(); ++i) lvwTopics->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
  btnOK->setEnabled(false);
}

void TZvDialogSearchReplace::btnOKClick() {
  // The total is that of the latest run alone, while FReloadTopic stays true once a run has set
  // it. A run that changed the current topic, followed by one that found nothing, gives 0 and
  // true.
  FTotalReplaced = 0;
  if (FRun) {
    for (int i = 0; i < lvwTopics->topLevelItemCount(); ++i)
      FRun->SetChecked(i, lvwTopics->topLevelItem(i)->checkState(0) == Qt::Checked);
    FRun->Run(edtSearch->text(), edtReplace->text(), {chkCaseSensitive->isChecked(), chkWholeWord->isChecked()});
    FTotalReplaced = FRun->TotalReplaced();
    FReloadTopic = FReloadTopic || FRun->ReloadTopic();
  }
  done(mrOk);
}
