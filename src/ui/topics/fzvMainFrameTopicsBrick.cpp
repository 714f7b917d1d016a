// The paragraph editor in the topics frame: made with the frame, bound to the brick value
// selected in the preview.
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStackedWidget>

#include <QtWidgets/QDialog>

#include "fzvBrickCommands.h"
#include "fzvFrameBrick.h"
#include "fzvMainFrameTopics.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopicPanelCommands.h"
#include "uzvTopicsPageCommands.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"

void TZvMainFrameTopics::CreateFrameBrick() {
  FFrameBrick = new TZvFrameBrick(pnlFrameBrick);
  pnlFrameBrick->layout()->addWidget(FFrameBrick);
  FFrameBrick->show();
  connect(FFrameBrick, &TZvFrameBrick::ReloadPreviewRequested, this, [this] { RefreshPreviewAfterParagraphChange(); });
  connect(FFrameBrick, &TZvFrameBrick::ThemeRuleRequested, this,
          [this](const QString& rule) { PageCommands().EditParagraphStyleRule(rule); });
  FFrameBrick->FExecDialog = [this](QDialog& dialog) {
    return FSeams.ExecChoiceDialog(dialog);
  };
  FFrameBrick->FGotoFrame = [this](int frameId, int tag) {
    if (FHost.GotoFrame) FHost.GotoFrame(frameId, tag);
  };
  FFrameBrick->FBackupServicesData = [this] { return FHost.BackupServicesData && FHost.BackupServicesData(); };
  FFrameBrick->FOpenUrl = [this](const QString& url) {
    return FSeams.OpenWebAddress(url);
  };
  // The topic operations the editor's deletion falls back on.
  FFrameBrick->ParagraphCommands().FDeleteItem = [this](QObject* Sender) {
    ItemCommands().mnuDeleteItemClick(Sender);
  }; // album and catalogue items
  FFrameBrick->ParagraphCommands().FDeleteTopic = [this](QObject* Sender) {
    PanelCommands().btnRubDeleteClick(Sender);
  };
  FFrameBrick->ParagraphCommands().FShowTopicOptions = [this] {
    pgcTopic->setCurrentWidget(tabTopicGeneral);
  };
  FFrameBrick->MapToBrickVal(nullptr);
}

void TZvMainFrameTopics::BindFrameBrickTopic(TZvTopic* ATopic) {
  FFrameBrick->MapToBrickVal(nullptr);
  FFrameBrick->Binding().SetTopic(ATopic);
}

void TZvMainFrameTopics::SelectBrick(TXMLTag* BrickVal) { DoSelectBrick(BrickVal); }

void TZvMainFrameTopics::DoSelectBrick(TXMLTag* ABrickVal) {
  if (FCurrentTopic && ABrickVal) {
    {
      QScopedValueRollback<bool> updating(FUpdating, true);
      const bool group = FCurrentTopic->GetType() == QLatin1String("group");
      pgcTopic->setCurrentWidget(group ? tabTopicGeneral : tabFrameBrick);
      FBrickSelected = !group;
      if (FFrameBrick->Binding().BrickVal() != ABrickVal) FFrameBrick->MapToBrickVal(ABrickVal);
    }
    PostUpdateMainTopicButtons();
    return;
  }
  FFrameBrick->MapToBrickVal(ABrickVal && ABrickVal != FFrameBrick->Binding().BrickVal() ? ABrickVal : nullptr);
  pgcTopic->setCurrentWidget(tabTopicGeneral);
  PostUpdateMainTopicButtons();
}
