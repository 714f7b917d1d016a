// The frame's own small commands: its ways out (the modal choice dialogs, web addresses, menus,
// the save dialog's answer), the clearing of the preview page and the scripts run in it.
#include "fzvMainFrameTopics.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"
#include "uzvTopicGroupCommands.h"
#include "uzvTopicPanelCommands.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogSME.h"
#include "fzvFrameBrick.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeFontPage.h"
#include "fzvThemeQuickPage.h"
#include "uzvThemePageControls.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvEditorDialogs.h"
#include "uzvParagraphInsertion.h"
#include "uzvTopicListBox.h"
#include "uzvTopicsFrameWidgets.h"

// A handler, when set, stands in for the modal loop, so it must return a dialog result: callers
// compare it with mrOk.
int TZvTopicsFrameSeams::ExecChoiceDialog(QDialog& dialog) const {
  return ExecDialog ? ExecDialog(dialog) : dialog.exec();
}

// The handler returns nothing, so with one set the address counts as opened; otherwise the shell's
// own result is passed on.
bool TZvTopicsFrameSeams::OpenWebAddress(const QString& url) const {
  if (!OpenUrl) return ShellOpenWebAddress(url);
  OpenUrl(url);
  return true;
}

// Neither way returns a choice: popup comes back at once, and the chosen action reports through
// its triggered signal.
void TZvTopicsFrameSeams::ShowMenu(QMenu* menu, const QPoint& global) const {
  if (PopupMenu)
    PopupMenu(menu, global);
  else
    menu->popup(global);
}

std::optional<QString> TZvTopicsFrameSeams::SaveFileAnswer(const QString& caption, const QString& fileName,
                                                           const QString& filter) const {
  // No value means that nobody answered and the caller must show its own file dialog. An empty
  // string is an answer and stands for a cancelled dialog.
  if (!SaveFileName) return std::nullopt;
  return SaveFileName(caption, fileName, filter);
}

void TZvMainFrameTopics::ClearChromiumPage(bool bDisplayWaitAnimation) {
  if (crmPreview) {
    // The markup is placed in a double-quoted script string below, so its attributes must keep to
    // single quotes.
    const QString content = bDisplayWaitAnimation
        ? QStringLiteral("<p style='text-align:center;margin:80px'><img style='width:2rem' src='_scripts/img/wait.svg' alt=''></p>")
        : QString();
    RunPreviewJS(QStringLiteral("$('body').html(\"") + content + QStringLiteral("\");"));
  }
  // Held while the row is cleared, so that SelectTopic and SelectPseudoPage return early if the
  // change reaches them. FCurrentTopic therefore stays as it was.
  QScopedValueRollback<bool> updating(FUpdating, true);
  FTopicList->SetCurrent(-1);
}

// A handler takes the script ahead of the browser. With neither present the script is dropped, so
// callers need not check for a preview.
void TZvMainFrameTopics::RunPreviewJS(const QString& script) {
  if (FSeams.OnRunJS)
    FSeams.OnRunJS(script);
  else if (crmPreview)
    crmPreview->RunJS(script);
}

// ---- the main window's commands that the topic toolbar's classes carry out ----

void TZvMainFrameTopics::sbtEditMenuClick() { FPanelCommands->sbtEditMenuClick(); }

void TZvMainFrameTopics::FocusTopicSearch() { FPanelCommands->FocusTopicSearch(); }

void TZvMainFrameTopics::mnuSearchTextClick() { FGroupCommands->mnuSearchTextClick(); }

void TZvMainFrameTopics::mnuSearchTopicClick() { FGroupCommands->mnuSearchTopicClick(); }
