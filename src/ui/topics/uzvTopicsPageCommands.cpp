// The frame's side of the commands of design pages: each command goes to the command table
// (uzvPageCommandDispatcher.h); here are the frame operations that rows and the paragraph
// editor lean on besides the frame's other parts: scripts run in the page, the theme
// element selection from the page, the jump to a paragraph style's rule and the poll
// service of a new poll paragraph.
#include "uzvTopicsPageCommands.h"

#include <QtWidgets/QStackedWidget>

#include "fzvFrameBrick.h"
#include "uzvTopicsFrameTypes.h"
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
    : H(host), FCommands(std::make_unique<TZvPageCommandDispatcher>(host)) {}

TZvTopicsPageCommands::~TZvTopicsPageCommands() = default;

void TZvTopicsPageCommands::PreviewCommand(const TZvAppMsg& msg) {
  FMessageText = msg.Text;
  FCommands->Dispatch(msg);
}

void TZvTopicsPageCommands::OnBrickLayoutChanged() {
  // The panel's bars show the stored width and offset, and the page sets its rows again.
  if (!H.FrameBrick()) return;
  H.FrameBrick()->Load();
  H.FrameBrick()->UpdateParaLayout();
}

void TZvTopicsPageCommands::DoSelectThmNode(int nodeId) {
  if (!H.ThemeExpert()->HasElementNode(nodeId)) return;
  if (H.ShownEditorPage() == TZvTopicsEditorPage::ThemeQuick) H.SetThemeEditMode(false, true);
  H.ThemeExpert()->SelectElementNode(nodeId);
}

void TZvTopicsPageCommands::AddThemeLiveSelection() { H.RunPreviewJS(H.ThemeExpert()->LiveSelectionScript()); }

void TZvTopicsPageCommands::EditParagraphStyleRule(const QString& rule) {
  // The theme step first: it shows the theme pages with their tree.
  if (H.MainWindow().GotoFrame)
    H.MainWindow().GotoFrame(zfTopics, ztTheme);
  else
    H.OnActivate(true, ztTheme);
  H.SetThemeEditMode(false, false);
  H.SetThmCurrSelector(rule);
}

void TZvTopicsPageCommands::ConfigureNewPoll() {
  if (!TZvEditorDialogs::Run(EditorDialogs().Settings, H.Widget(), H.CurrentTopic(), QStringLiteral("ISPollConfig")))
    return;
  if (TZvSite* site = AppServices().CurrentSite()) site->SetUseISPoll(true);
  H.ReloadPreview();
}
