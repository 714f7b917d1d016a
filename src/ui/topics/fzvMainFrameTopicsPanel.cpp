// The selection of the topics frame: the options panel shows the current topic, or a
// pseudo-page with every option disabled. Nothing is written while the panel is filled.
#include "fzvMainFrameTopics.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvEventLog.h"
#include "uzvTopic.h"

namespace {

// Shows the panel again, ends the busy cursor and clears the guard when loading ends,
// whichever way it ends.
class TZvTopicPanelFill {
 public:
  TZvTopicPanelFill(bool& updating, QWidget* panel) : FUpdating(updating, true), FPanel(panel) { FPanel->hide(); }
  ~TZvTopicPanelFill() {
    // Rows and sections shown or hidden while the panel was out of sight are laid out anew.
    for (QLayout* l : FPanel->findChildren<QLayout*>()) l->invalidate();
    FPanel->show();
  }

 private:
  QScopedValueRollback<bool> FUpdating;
  TDVWaitCursor FWait;
  QWidget* FPanel;
};

} // namespace

// ---- selection: the panel shows the current topic ----

void TZvMainFrameTopics::SelectPseudoPage() {
  if (FUpdating) return;
  {
    TZvTopicPanelFill fill(FUpdating, sbxTopic);
    FCurrentTopic = nullptr;
    pgcTopic->setCurrentWidget(tabTopicGeneral);
    SetControlsEnabled(tabTopicGeneral, {}, false, false);
  }
  PostUpdateMainTopicButtons();
}

void TZvMainFrameTopics::SelectTopic(TZvTopic* ATopic) {
  if (FUpdating) return;
  if (DebugMode() > 0) AppServices().Log(QStringLiteral("SelectTopic(") + QString::number(quintptr(ATopic)) + u')');
  FBrickSelected = false;
  {
    TZvTopicPanelFill fill(FUpdating, sbxTopic);
    FCurrentTopic = nullptr;
    // Without a topic the panel keeps the values of the last one.
    if (ATopic) {
      SetControlsEnabled(tabTopicGeneral, {}, true, false);
      FCurrentTopic = ATopic;
      FOptions->SetTopSettingsCaption(true);
      FOptions->LoadSwitches();
      FPresentation->LoadSwitches();
      FOptions->Load(ATopic);
      FPresentation->Load(ATopic);
      FOptions->ShowTopicSections();
      FOptions->StackTopicSections();
    }
  }
  if (ATopic) BindFrameBrickTopic(ATopic);
  PostUpdateMainTopicButtons();
}
