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
#include "uzvFrameIds.h"
#include "uzvParagraphPanelHost.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// The editor's dialogs and web addresses go through the frame's seams; its work frames and the
// services' download are the main window's (nothing without one).
class TEditorHost final : public IZvParagraphPanelHost {
 public:
  TEditorHost(const TZvTopicsFrameHost& host, const TZvTopicsFrameSeams& seams) : FHost(host), FSeams(seams) {}
  int ExecDialog(QDialog& dialog) override { return FSeams.ExecChoiceDialog(dialog); }
  void GotoFrame(TZvFrameId frame, int tag) override {
    if (FHost.GotoFrame) FHost.GotoFrame(frame, tag);
  }
  bool BackupServicesData() override { return FHost.BackupServicesData && FHost.BackupServicesData(); }
  bool OpenUrl(const QString& url) override { return FSeams.OpenWebAddress(url); }

 private:
  const TZvTopicsFrameHost& FHost;
  const TZvTopicsFrameSeams& FSeams;
};

} // namespace

void TZvMainFrameTopics::CreateFrameBrick() {
  FFrameBrick = new TZvFrameBrick(pnlFrameBrick);
  pnlFrameBrick->layout()->addWidget(FFrameBrick);
  FFrameBrick->show();
  connect(FFrameBrick, &TZvFrameBrick::ReloadPreviewRequested, this, [this] { RefreshPreviewAfterParagraphChange(); });
  connect(FFrameBrick, &TZvFrameBrick::ThemeRuleRequested, this,
          [this](const QString& rule) { PageCommands().EditParagraphStyleRule(rule); });
  FFrameBrickHost = std::make_unique<TEditorHost>(FHost, FSeams);
  FFrameBrick->SetHost(FFrameBrickHost.get());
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
