// The frame's side of the commands of design pages: each command goes to the command table
// (uzvPageCommandDispatcher.h); here are the frame operations that rows and the paragraph
// editor lean on besides the frame's other parts: scripts run in the page, the theme
// element selection from the page, the jump to a paragraph style's rule and the poll
// service of a new poll paragraph.
#include "uzvTopicsPageCommands.h"

#include <QtWidgets/QStackedWidget>

#include "fzvFrameBrick.h"
#include "fzvMainFrameTopics.h"
#include "uzvTopicsPartHost.h"
#include "fzvThemeExpertPage.h"
#include "uzvAppMsg.h"
#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvEditorDialogs.h"
#include "uzvPageCommandDispatcher.h"
#include "uzvSite.h"
#include "uzvFrameIds.h"

TZvTopicsPageCommands::TZvTopicsPageCommands(IZvTopicsPartHost& host)
    : H(host), F(host.Frame()), FCommands(std::make_unique<TZvPageCommandDispatcher>(host)) {}

TZvTopicsPageCommands::~TZvTopicsPageCommands() = default;

void TZvTopicsPageCommands::PreviewCommand(const TZvAppMsg& msg) {
  FMessageText = msg.Text;
  FCommands->Dispatch(msg);
}

void TZvTopicsPageCommands::OnBrickLayoutChanged() {
  // The panel's bars show the stored width and offset, and the page sets its rows again.
  if (!F.FrameBrick()) return;
  F.FrameBrick()->Load();
  F.FrameBrick()->UpdateParaLayout();
}

void TZvTopicsPageCommands::DoSelectThmNode(int nodeId) {
  if (!F.ThemeExpert()->HasElementNode(nodeId)) return;
  if (F.ShownEditorPage() == TZvTopicsEditorPage::ThemeQuick) F.SetThemeEditMode(false, true);
  F.ThemeExpert()->SelectElementNode(nodeId);
}

void TZvTopicsPageCommands::AddThemeLiveSelection() { F.RunPreviewJS(F.ThemeExpert()->LiveSelectionScript()); }

void TZvTopicsPageCommands::EditParagraphStyleRule(const QString& rule) {
  // The theme step first: it shows the theme pages with their tree.
  if (H.MainWindow().GotoFrame)
    H.MainWindow().GotoFrame(zfTopics, ztTheme);
  else
    F.OnActivate(true, ztTheme);
  F.SetThemeEditMode(false, false);
  H.SetThmCurrSelector(rule);
}

void TZvTopicsPageCommands::ConfigureNewPoll() {
  if (!TZvEditorDialogs::Run(EditorDialogs().Settings, &F, F.CurrentTopic(), QStringLiteral("ISPollConfig"))) return;
  if (TZvSite* site = AppServices().CurrentSite()) site->SetUseISPoll(true);
  H.ReloadPreview();
}
