// The frame's own small commands: its ways out (the modal choice dialogs, web addresses, menus,
// the save dialog's answer), the device width of the preview, the clearing of the preview
// page and the scripts run in it.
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
#include "uzvTopicListDelegate.h"
#include "uzvTopicsFrameWidgets.h"

int TZvMainFrameTopics::ExecChoiceDialog(QDialog& dialog) {
  return FSeams.ExecDialog ? FSeams.ExecDialog(dialog) : dialog.exec();
}

bool TZvMainFrameTopics::OpenWebAddress(const QString& url) {
  if (!FSeams.OpenUrl) return ShellOpenWebAddress(url);
  FSeams.OpenUrl(url);
  return true;
}

void TZvMainFrameTopics::PopupMenu(QMenu* menu, const QPoint& global) {
  if (FSeams.PopupMenu)
    FSeams.PopupMenu(menu, global);
  else
    menu->popup(global);
}

std::optional<QString> TZvMainFrameTopics::SaveFileAnswer(const QString& caption, const QString& fileName,
                                                          const QString& filter) const {
  if (!FSeams.SaveFileName) return std::nullopt;
  return FSeams.SaveFileName(caption, fileName, filter);
}

void TZvMainFrameTopics::popDevicesClick(QObject* Sender) {
  int device = 0;
  if (auto* item = qobject_cast<QAction*>(Sender)) device = item->data().toInt();
  else if (Sender) device = Sender->property("Tag").toInt();
  SetPreviewDevice(device);
}

void TZvMainFrameTopics::SetPreviewDevice(int device) {
  if (device < 0 || device >= int(std::size(PreviewDevices))) device = 0;
  const int width = PreviewDevices[device].Width;
  SetPreviewWidth(width < 0 ? -1 : width + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  pnlPreview->setProperty("Tag", width < 0 ? -1 : device);
  for (QAction* a : popDevices->actions()) {
    a->setCheckable(true);
    a->setChecked(a->data().toInt() == device);
  }
}

void TZvMainFrameTopics::SetPreviewWidth(int width) {
  pnlPreview->setProperty("previewWidth", width);
  if (!FPreviewResizeWatched) {
    pnlPreview->installEventFilter(this);
    FPreviewResizeWatched = true;
  }
  pnlPreviewResize();
}

void TZvMainFrameTopics::pnlPreviewResize() {
  // A fixed width is centred in the panel, and takes the full width when it does not fit.
  const int width = pnlPreview->property("previewWidth").isValid() ? pnlPreview->property("previewWidth").toInt() : -1;
  const int side = width < 0 ? 0 : std::max(0, (pnlPreview->width() - width) / 2);
  pnlPreview->layout()->setContentsMargins(side, 0, side, 0);
}

void TZvMainFrameTopics::ClearChromiumPage(bool bDisplayWaitAnimation) {
  if (crmPreview) {
    const QString content = bDisplayWaitAnimation
        ? QStringLiteral("<p style='text-align:center;margin:80px'><img style='width:2rem' src='_scripts/img/wait.svg' alt=''></p>")
        : QString();
    RunPreviewJS(QStringLiteral("$('body').html(\"") + content + QStringLiteral("\");"));
  }
  QScopedValueRollback<bool> updating(FUpdating, true);
  cbxTopicList->setCurrentIndex(-1);
}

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
