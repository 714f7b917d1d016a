// The paragraph editor in the topics frame: made with the frame, bound to the brick value
// selected in the preview.
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStackedWidget>

#include <QtWidgets/QDialog>

#include <functional>
#include <utility>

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
// services' download are the main window's (nothing without one); the deletion of the last
// paragraph falls back on the frame's item and topic commands (Fallbacks).
class TEditorHost final : public IZvParagraphPanelHost {
 public:
  struct TFallbacks {
    std::function<void(QObject* sender)> DeleteItem;
    std::function<void(QObject* sender)> DeleteTopic;
    std::function<void()> ShowTopicOptions;
  };
  TEditorHost(const TZvTopicsFrameHost& host, const TZvTopicsFrameSeams& seams, TFallbacks fallbacks)
      : FHost(host), FSeams(seams), FFallbacks(std::move(fallbacks)) {}
  int ExecDialog(QDialog& dialog) override { return FSeams.ExecChoiceDialog(dialog); }
  void GotoFrame(TZvFrameId frame, int tag) override {
    if (FHost.GotoFrame) FHost.GotoFrame(frame, tag);
  }
  bool BackupServicesData() override { return FHost.BackupServicesData && FHost.BackupServicesData(); }
  bool OpenUrl(const QString& url) override { return FSeams.OpenWebAddress(url); }
  void DeleteItem(QObject* sender) override { FFallbacks.DeleteItem(sender); }
  void DeleteTopic(QObject* sender) override { FFallbacks.DeleteTopic(sender); }
  void ShowTopicOptions() override { FFallbacks.ShowTopicOptions(); }

 private:
  const TZvTopicsFrameHost& FHost;
  const TZvTopicsFrameSeams& FSeams;
  TFallbacks FFallbacks;
};

} // namespace

void TZvMainFrameTopics::CreateFrameBrick() {
  FFrameBrick = new TZvFrameBrick(pnlFrameBrick);
  pnlFrameBrick->layout()->addWidget(FFrameBrick);
  FFrameBrick->show();
  connect(FFrameBrick, &TZvFrameBrick::ReloadPreviewRequested, this, [this] { RefreshPreviewAfterParagraphChange(); });
  connect(FFrameBrick, &TZvFrameBrick::ThemeRuleRequested, this,
          [this](const QString& rule) { PageCommands().EditParagraphStyleRule(rule); });
  // The topic operations the editor's deletion falls back on: album and catalogue items, the
  // topic, its options page.
  FFrameBrickHost = std::make_unique<TEditorHost>(
      FHost, FSeams,
      TEditorHost::TFallbacks{[this](QObject* sender) { ItemCommands().mnuDeleteItemClick(sender); },
                              [this](QObject* sender) { PanelCommands().btnRubDeleteClick(sender); },
                              [this] {
                                pgcTopic->setCurrentWidget(tabTopicGeneral);
                              }});
  FFrameBrick->SetHost(FFrameBrickHost.get());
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
