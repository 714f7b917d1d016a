// The commands of the topic panel on the current topic as a whole: deleting and ungrouping
// (with the topic shown afterwards), its page file name, and the device width of the preview.
#include "fzvMainFrameTopics.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvTopicPresentation.h"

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

namespace {

const QString kGroupType = QStringLiteral("group");

// The warning put before the question for a catalogue with files to download.
QString DownloadWarning(TZvTopic& topic) {
  const int files = topic.GetProductDownloadFilesCount();
  if (files <= 0) return {};
  const QString text = files == 1
      ? ZvTr("This catalog contains a file to download, deleting it means that your customers will no longer be able to download this file from your website thereafter.")
      : ZvTr("This catalog contains several files to download, deleting it means that your customers will no longer be able to download these files from your website thereafter.");
  return text + QStringLiteral("\n\n");
}

} // namespace

int TZvMainFrameTopics::ExecChoiceDialog(QDialog& dialog) { return FExecDialog ? FExecDialog(dialog) : dialog.exec(); }

void TZvMainFrameTopics::ShowNoTopicLeft(QObject* Sender) {
  Q_UNUSED(Sender);
  cbxTopicList->setCurrentIndex(-1);
  NewTopic().dvlStartNewTopicClick(nullptr);
  if (FHost.EnabledStepButtons) FHost.EnabledStepButtons(false, false, false, false, false, true);
  if (FHost.EnableBuildButtons) FHost.EnableBuildButtons(false, true, true);
}

void TZvMainFrameTopics::btnRubDeleteClick(QObject* Sender) {
  TZvTopic* topic = FCurrentTopic;
  TZvSite* site = AppServices().CurrentSite();
  if (!topic || !site) return;
  const QString parentUid = topic->GetParentTopicUID();
  if (!parentUid.isEmpty()) {
    TZvTopic* group = site->GetTopicFromUID(parentUid);
    if (group && group->GetType() == kGroupType && site->GetTopicGroupCount(parentUid) <= 2) {
      DeleteOrUngroupTopic(group, true, false);
      return;
    }
  }
  if (topic->GetType() == kGroupType || topic->GetParentTopic()) {
    DeleteOrUngroupTopic(topic, true, false);
    return;
  }
  // A plain topic is only deleted after a Yes, also when code asks for it.
  const QString warning = DownloadWarning(*topic);
  if (topic->GetType() == QLatin1String("page")) {
    TZvDialogDeleteTopicGroup dialog(this, topic, true, false);
    if (ExecChoiceDialog(dialog) != mrOk) return;
    if (dialog.GetGroupAction() == 0) {
      const TXMLTags items = topic->Item_GetEnabledItems();
      if (items.isEmpty()) return;
      TXMLTag* item = items.first();
      const TXMLTags bricks = topic->Item_GetBrickVals(item, ZvBrickPosAll);
      for (int i = bricks.size() - 1; i >= 0; --i) topic->BrickVal_Delete(bricks.at(i));
      topic->BrickVal_Add(item, 0);
      site->SetModified(true);
      sbtReloadClick();
      FFrameBrick->sbtAddBrickClick(TZvAddOrigin::RefillFirst);
      return;
    }
    if (dialog.GetGroupAction() != 1) return;
  } else {
    QString question = ZvTr("Delete the topic \"%s\" ?");
    ReplaceFirst(question, QStringLiteral("%s"), topic->GetTopicName());
    if (AppServices().MessageBox(warning + question, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes) return;
  }
  if (topic->GetType() == QLatin1String("catalogue") && topic->GetUseCart()) site->CartFilesDirty();
  const int at = FindItemObject(cbxTopicList, quintptr(topic), 1);
  if (FParentTopicLink == topic) {
    FParentTopicLink = nullptr;
    FParentTopicLinkRef.clear();
  }
  FCurrentTopic = nullptr;
  site->RemoveTopic(topic);
  site->SetModified(true);
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    if (at >= 0) cbxTopicList->removeItem(at);
  }
  if (cbxTopicList->count() < 3) {
    ShowNoTopicLeft(Sender);
    return;
  }
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    cbxTopicList->setCurrentIndex(at >= 1 && at < cbxTopicList->count() ? at : cbxTopicList->count() - 1);
  }
  lbxTopicListClick();
}

void TZvMainFrameTopics::DeleteOrUngroupTopic(TZvTopic* ATopic, bool bAsk, bool bDeleteAll) {
  TZvSite* site = AppServices().CurrentSite();
  if (!ATopic || !site) return;
  int action = bDeleteAll ? 3 : 1;
  if (bAsk) {
    TZvDialogDeleteTopicGroup dialog(this, ATopic, false, false);
    action = ExecChoiceDialog(dialog) == mrOk ? dialog.GetGroupAction() : -1;
  }
  QString removed;
  switch (action) {
  case 0:
    if (ATopic->GetType() == kGroupType) {
      removed = site->DeleteGroup(ATopic, true, false);
    } else if (TZvTopic* group = site->GetTopicFromUID(ATopic->GetParentTopicUID())) {
      removed = site->DeleteGroup(group, true, false);
    }
    break;
  case 1: removed = site->DeleteGroup(ATopic, false, false); break;
  case 2: removed = site->DeleteGroup(ATopic, true, false); break;
  case 3: removed = site->DeleteGroup(ATopic, true, true); break;
  default: return;
  }
  if (removed.isEmpty()) return;
  FCurrentTopic = nullptr;
  FParentTopicLink = nullptr;
  FParentTopicLinkRef.clear();
  ResetTopicList();
  site->SetModified(true);
  if (cbxTopicList->count() < 3) {
    ShowNoTopicLeft(this);
    return;
  }
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    cbxTopicList->setCurrentIndex(1);
  }
  lbxTopicListClick();
}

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

// ---- website menu, catalogue exchange, search, languages ----

void TZvMainFrameTopics::BuildPanelCommandControls() {
  auto* tb = qobject_cast<QHBoxLayout*>(pnlPreviewToolbar->layout());
  sbtLanguages = ToolButton(pnlPreviewToolbar, "sbtLanguages", ZvTrNoop("Languages"), "translate");
  tb->insertWidget(tb->indexOf(cbxLangs) + 1, sbtLanguages);
  edtFindText = Named(new QLineEdit(pnlPreviewToolbar), "edtFindText");
  edtFindText->setPlaceholderText(ZvTrNoop("Search"));
  edtFindText->setAccessibleName(ZvTrNoop("Search"));
  edtFindText->setMaximumWidth(160);
  sbtFindText = ToolButton(pnlPreviewToolbar, "sbtFindText", ZvTrNoop("Search"), "magnify");
  const int after = tb->indexOf(sbtDelTopic) + 1;
  tb->insertWidget(after, edtFindText);
  tb->insertWidget(after + 1, sbtFindText);
  // The viewport buttons: the device of their Tag.
  sbtSmartphoneView = ToolButton(pnlPreviewToolbar, "sbtSmartphoneView", ZvTrNoop("Smartphone"), "cellphone");
  sbtiPadView = ToolButton(pnlPreviewToolbar, "sbtiPadView", ZvTrNoop("Tablet"), "tablet");
  sbtComputerView = ToolButton(pnlPreviewToolbar, "sbtComputerView", ZvTrNoop("Computer"), "monitor");
  const int at = tb->indexOf(sbtFullScreen);
  int tag = 1;
  for (QToolButton* b : {sbtSmartphoneView, sbtiPadView, sbtComputerView}) {
    b->setProperty("Tag", tag == 3 ? 0 : tag);
    tb->insertWidget(at + tag - 1, b);
    ++tag;
    connect(b, &QToolButton::clicked, this, [this, b] { popDevicesClick(b); });
  }

  popSearch = Named(new QMenu(this), "popSearch");
  QAction* inPage = popSearch->addAction(ZvTrNoop("Search in this page"));
  inPage->setObjectName(QStringLiteral("mnuSearchText"));
  QAction* topics = popSearch->addAction(ZvTrNoop("Search the topics"));
  topics->setObjectName(QStringLiteral("mnuSearchTopic"));
  connect(inPage, &QAction::triggered, this, [this] { mnuSearchTextClick(); });
  connect(topics, &QAction::triggered, this, [this] { mnuSearchTopicClick(); });

  connect(sbtEditMenu, &QToolButton::clicked, this, [this] { sbtEditMenuClick(); });
  connect(sbtLanguages, &QToolButton::clicked, this, [this] { sbtLanguagesClick(); });
  connect(sbtFindText, &QToolButton::clicked, this, [this] { sbtFindTextClick(); });
  // Enter in the field searches the page at once.
  connect(edtFindText, &QLineEdit::returnPressed, this, [this] { mnuSearchTextClick(); });
  connect(Options().chkDisableLocalSE, &QCheckBox::toggled, this, [this] { chkDisableLocalSEClick(); });
  for (QToolButton* b : {ThemeQuickPage->sbtLogoLeftFontMobileSZQ, ThemeQuickPage->sbtLogoRightFontMobileSZQ,
                         ThemeQuickPage->sbtLogoSloganFontMobileSZQ, ThemeExpertPage->FontPage->sbtFontMobileSZ})
    connect(b, &QToolButton::clicked, this, [this, b] { sbtFontMobileSZClick(b); });
}

void TZvMainFrameTopics::sbtEditMenuClick() {
  EditSiteMenu(nullptr);
  if (!FCurrentTopic) return; // none, or a pseudo-page
  Options().SetTopSettingsCaption();
  if (FHost.GotoFrame) FHost.GotoFrame(40, 0);
}

void TZvMainFrameTopics::EditSiteMenu(TZvTopic* ASelTopic) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  TZvTopic* topic = ASelTopic ? ASelTopic : FCurrentTopic;
  // The topic selected now, found again by uid once the list is refilled.
  QString selectedUid;
  const int index = cbxTopicList->currentIndex();
  if (index > 0) {
    if (auto* selected = reinterpret_cast<TZvTopic*>(cbxTopicList->itemData(index, kTopicItemRole).value<quintptr>()))
      selectedUid = selected->GetTopicUID();
  }
  if (!TZvEditorDialogs::Run(EditorDialogs().Content, this, topic, QStringLiteral("sitemenu"))) return;
  NewTopic().Page->FillArticleTopics();
  // The dialog may have reordered the topics; the group a new topic was to join stays.
  TZvTopic* const parentLink = FParentTopicLink;
  const QString parentLinkRef = FParentTopicLinkRef;
  ResetTopicList();
  FParentTopicLink = parentLink;
  FParentTopicLinkRef = parentLinkRef;
  int select = -1;
  if (!selectedUid.isEmpty()) {
    if (TZvTopic* again = site->GetTopicFromUID(selectedUid)) select = FindItemObject(cbxTopicList, quintptr(again), 1);
  }
  {
    QScopedValueRollback<bool> updating(FUpdating, true);
    cbxTopicList->setCurrentIndex(select > 0 ? select : 1);
  }
  lbxTopicListClick();
}

void TZvMainFrameTopics::btnExportCatalogClick() {
  if (!FCurrentTopic || FCurrentTopic->GetType() != QLatin1String("catalogue")) return;
  if (!FCurrentTopic->GetUsePrice()) {
    AppServices().MessageBox(ZvTr("Please enable the prices option on this catalog before using this function."),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  TZvEditorDialogs::Run(EditorDialogs().Shop, this, FCurrentTopic, QStringLiteral("exportcatalog"));
}

void TZvMainFrameTopics::btnImportCatalogClick(QObject* Sender) {
  if (!FCurrentTopic) return;
  // Without a sender the wizard closes by itself once the file is imported. It answers
  // "cancelled" also when no file was chosen.
  const QString request = Sender ? QStringLiteral("importcatalog") : QStringLiteral("importcatalog:close");
  if (!TZvEditorDialogs::Run(EditorDialogs().Shop, this, FCurrentTopic, request)) return;
  FCurrentTopic->SetModified(true);
  ReloadPreview();
}

void TZvMainFrameTopics::FocusTopicSearch() {
  cbxTopicList->setFocus();
  edtFindText->setFocus();
}

void TZvMainFrameTopics::sbtFindTextClick() {
  const IZvAppServices& app = AppServices();
  if ((app.KeyboardModifiers() & Qt::ControlModifier) || app.IsKeyHeld(Qt::Key_Return) || app.IsKeyHeld(Qt::Key_Enter)) {
    mnuSearchTextClick();
    return;
  }
  const QPoint at = edtFindText->mapToGlobal(edtFindText->rect().bottomLeft());
  if (FPopupMenu) FPopupMenu(popSearch, at);
  else popSearch->popup(at);
}

void TZvMainFrameTopics::sbtLanguagesClick() {
  if (FHost.GotoFrame) FHost.GotoFrame(45, 4); // the settings' languages page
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
