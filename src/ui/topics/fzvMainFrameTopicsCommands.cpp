// The frame's side of the commands of design pages: each command goes to the command table
// (uzvPageCommandDispatcher.h); here are the frame operations that rows and the paragraph
// editor lean on besides the frame's other parts: scripts run in the page, the theme
// element selection from the page, the jump to a paragraph style's rule and the poll
// service of a new poll paragraph.
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include "fzvFrameBrick.h"
#include "fzvMainFrameTopics.h"
#include "fzvThemeExpertPage.h"
#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvEditorDialogs.h"
#include "uzvPageCommandDispatcher.h"
#include "uzvSite.h"
#include "uzvThemeElementTree.h"
#include "uzvThemeElementTreeView.h"
#include "uzvThemeElementTreeWidget.h"

namespace {

// The activation tag of the theme step.
constexpr int kTopicsThemeStepTag = 1;

} // namespace

void TZvMainFrameTopics::PreviewCommand(const QString& text) {
  FMessageText = text;
  FCommands->Dispatch(text);
}

void TZvMainFrameTopics::OnBrickLayoutChanged() {
  // The panel's bars show the stored width and offset, and the page sets its rows again.
  if (!FFrameBrick) return;
  FFrameBrick->Load();
  FFrameBrick->UpdateParaLayout();
}

void TZvMainFrameTopics::RunPreviewJS(const QString& script) {
  if (FOnRunJS)
    FOnRunJS(script);
  else if (crmPreview)
    crmPreview->RunJS(script);
}

void TZvMainFrameTopics::DoSelectThmNode(int nodeId) {
  QTreeWidgetItem* item = FindThemeElementItem(ThemeExpertPage->tvElements, nodeId);
  if (!item) return;
  if (pgcEditor->currentWidget() == tabEditThemeQuick) SetThemeEditMode(false, true);
  ThemeExpertPage->tvElements->setCurrentItem(item);
}

void TZvMainFrameTopics::AddThemeLiveSelection() {
  RunPreviewJS(ThemeLiveSelScript(ThemeElementTreeOf(ThemeExpertPage->tvElements)));
}

void TZvMainFrameTopics::EditParagraphStyleRule(const QString& rule) {
  // The theme step first: it shows the theme pages with their tree.
  if (FHost.GotoFrame)
    FHost.GotoFrame(40, kTopicsThemeStepTag);
  else
    OnActivate(true, kTopicsThemeStepTag);
  SetThemeEditMode(false, false);
  SetThmCurrSelector(rule);
}

void TZvMainFrameTopics::ConfigureNewPoll() {
  if (!TZvEditorDialogs::Run(EditorDialogs().Settings, this, FCurrentTopic, QStringLiteral("ISPollConfig"))) return;
  if (TZvSite* site = AppServices().CurrentSite()) site->SetUseISPoll(true);
  ReloadPreview();
}
