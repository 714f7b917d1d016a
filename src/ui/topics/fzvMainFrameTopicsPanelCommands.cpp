// The frame's own small commands: the modal choice dialogs, the page file name, the device
// width of the preview, the clearing of the preview page, the group link and "show more"
// texts, and the smartphone font sizes of the theme pages.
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

int TZvMainFrameTopics::ExecChoiceDialog(QDialog& dialog) { return FExecDialog ? FExecDialog(dialog) : dialog.exec(); }

void TZvMainFrameTopics::edtTFChange() {
  if (FUpdating || FInTFChange || !FCurrentTopic) return;
  QScopedValueRollback<bool> busy(FInTFChange, true);
  Options().btnTFValidate->setEnabled(true);
  // The name is shown as it will be stored: in its web form, caret kept.
  const int caret = Options().edtTF->cursorPosition();
  const QString web = MakeWebFileName(Options().edtTF->text(), QString(), false, false, false);
  if (web != Options().edtTF->text()) {
    Options().edtTF->setText(web);
    Options().edtTF->setCursorPosition(qMin(caret, int(web.size())));
  }
  QPalette palette;
  if (!web.isEmpty()) palette.setColor(QPalette::Text, Qt::red); // not validated yet
  Options().edtTF->setPalette(palette);
}

void TZvMainFrameTopics::btnTFValidateClick() {
  if (!FCurrentTopic) return;
  const QString name = Options().edtTF->text().trimmed();
  if (!name.isEmpty()) {
    const QString error = FCurrentTopic->IsTopicHTMLFilenameValid(name, nullptr);
    if (!error.isEmpty()) {
      AppServices().MessageBox(error, TZvMsgKind::Warning, mbOK, mbOK);
      return;
    }
  }
  FCurrentTopic->SetTopicHTMLFilename(name);
  Options().btnTFValidate->setEnabled(false);
  Options().edtTF->setPalette(QPalette());
  Options().UpdateTopicSEOWarnings();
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

void TZvMainFrameTopics::chkDisableLocalSEClick() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->SetDisableLocalSearchEng(Options().chkDisableLocalSE->isChecked());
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

void TZvMainFrameTopics::PngSpeedButton2Click() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->SetGroupLinkText(Presentation().edtGroupLinkText->text());
  sbtReloadClick();
}

void TZvMainFrameTopics::SpeedButton1Click() {
  if (FUpdating || !FCurrentTopic) return;
  FCurrentTopic->SetShowMoreText(Presentation().edtShowMoreText->text());
  sbtReloadClick();
}

void TZvMainFrameTopics::ShowMobileFontSize(QToolButton* Button, bool AShowButton) {
  const TZvThemeQuickPage* q = ThemeQuickPage;
  const TZvThemeFontPage* font = ThemeExpertPage->FontPage;
  struct TPair {
    QToolButton* Button;
    QLineEdit* Mobile;
    QLineEdit* Normal;
  };
  const TPair pairs[] = {{q->sbtLogoLeftFontMobileSZQ, q->edtLogoLeftFontMobileSZQ, q->edtLogoLeftFontSZQ},
                         {q->sbtLogoRightFontMobileSZQ, q->edtLogoRightFontMobileSZQ, q->edtLogoRightFontSZQ},
                         {q->sbtLogoSloganFontMobileSZQ, q->edtLogoSloganFontMobileSZQ, q->edtLogoSloganFontSZQ},
                         {font->sbtFontMobileSZ, font->edtFontMobileSZ, font->edtFontSZ}};
  for (const TPair& p : pairs)
    if (p.Button == Button) ShowMobileSizeEdit(p.Button, p.Mobile, p.Normal, AShowButton);
}

void TZvMainFrameTopics::sbtFontMobileSZClick(QToolButton* Sender) {
  ShowMobileFontSize(Sender, false);
  SMEConfirm(ZvTr("In addition to the normal size, you may also enter a second size specific to smartphones displays"),
             smeNotAgain, QStringLiteral("SmartphoneSizeCSS"));
}
void TZvMainFrameTopics::RunPreviewJS(const QString& script) {
  if (FOnRunJS)
    FOnRunJS(script);
  else if (crmPreview)
    crmPreview->RunJS(script);
}

// ---- the main window's commands that the topic toolbar's classes carry out ----

void TZvMainFrameTopics::sbtEditMenuClick() { FPanelCommands->sbtEditMenuClick(); }

void TZvMainFrameTopics::FocusTopicSearch() { FPanelCommands->FocusTopicSearch(); }

void TZvMainFrameTopics::mnuSearchTextClick() { FGroupCommands->mnuSearchTextClick(); }

void TZvMainFrameTopics::mnuSearchTopicClick() { FGroupCommands->mnuSearchTopicClick(); }
