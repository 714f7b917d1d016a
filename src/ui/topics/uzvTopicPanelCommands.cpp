// The commands of the topic toolbar on the current topic as a whole: deleting and ungrouping
// (with the topic shown afterwards), the website menu, the catalogue exchange, the search
// field and the language button.
#include "fzvNewTopicPage.h"
#include "fzvTopicOptionsPanel.h"
#include "fzvNewTopicPanel.h"
#include "uzvTopicPanelCommands.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogSME.h"
#include "fzvFrameBrick.h"
#include "fzvMainFrameTopics.h"
#include "uzvTopicListBox.h"
#include "uzvPreviewWidth.h"
#include "fzvThemeTabs.h"
#include "uzvTopicsPartHost.h"
#include "uzvTopicGroupCommands.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeFontPage.h"
#include "fzvThemeQuickPage.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvParagraphInsertion.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvFrameIds.h"

namespace {

const QString kPanelCmdGroupType = QStringLiteral("group");

// The warning put before the question for a catalogue with files to download.
QString PanelCmdDownloadWarning(TZvTopic& topic) {
  const int files = topic.GetProductDownloadFilesCount();
  if (files <= 0) return {};
  const QString text =
      files == 1 ? ZvTr(
                       "This catalog contains a file to download, deleting it means that your customers will no longer "
                       "be able to download this file from your website thereafter.")
                 : ZvTr(
                       "This catalog contains several files to download, deleting it means that your customers will no "
                       "longer be able to download these files from your website thereafter.");
  return text + QStringLiteral("\n\n");
}

} // namespace

TZvTopicPanelCommands::TZvTopicPanelCommands(IZvTopicsPartHost& host) : H(host), F(host.Frame()) {}

void TZvTopicPanelCommands::ShowNoTopicLeft(QObject* Sender) {
  Q_UNUSED(Sender);
  F.TopicList().SetCurrent(-1);
  F.NewTopic().dvlStartNewTopicClick(nullptr);
  if (H.MainWindow().EnabledStepButtons) H.MainWindow().EnabledStepButtons(false, false, false, false, false, true);
  if (H.MainWindow().EnableBuildButtons) H.MainWindow().EnableBuildButtons(false, true, true);
}

void TZvTopicPanelCommands::btnRubDeleteClick(QObject* Sender) {
  TZvTopic* topic = F.CurrentTopic();
  TZvSite* site = AppServices().CurrentSite();
  if (!topic || !site) return;
  const QString parentUid = topic->GetParentTopicUID();
  if (!parentUid.isEmpty()) {
    TZvTopic* group = site->GetTopicFromUID(parentUid);
    if (group && group->GetType() == kPanelCmdGroupType && site->GetTopicGroupCount(parentUid) <= 2) {
      DeleteOrUngroupTopic(group, true, false);
      return;
    }
  }
  if (topic->GetType() == kPanelCmdGroupType || topic->GetParentTopic()) {
    DeleteOrUngroupTopic(topic, true, false);
    return;
  }
  // A plain topic is only deleted after a Yes, also when code asks for it.
  const QString warning = PanelCmdDownloadWarning(*topic);
  if (topic->GetType() == QLatin1String("page")) {
    TZvDialogDeleteTopicGroup dialog(&F, topic, true, false);
    if (F.Seams().ExecChoiceDialog(dialog) != mrOk) return;
    if (dialog.GetGroupAction() == 0) {
      const TXMLTags items = topic->Item_GetEnabledItems();
      if (items.isEmpty()) return;
      TXMLTag* item = items.first();
      const TXMLTags bricks = topic->Item_GetBrickVals(item, ZvBrickPosAll);
      for (int i = bricks.size() - 1; i >= 0; --i) topic->BrickVal_Delete(bricks.at(i));
      topic->BrickVal_Add(item, 0);
      site->SetModified(true);
      F.sbtReloadClick();
      F.FrameBrick()->sbtAddBrickClick(TZvAddOrigin::RefillFirst);
      return;
    }
    if (dialog.GetGroupAction() != 1) return;
  } else {
    QString question = ZvTr("Delete the topic \"%s\"?");
    ReplaceFirst(question, QStringLiteral("%s"), topic->GetTopicName());
    if (AppServices().MessageBox(warning + question, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes)
      return;
  }
  if (topic->GetType() == QLatin1String("catalogue") && topic->GetUseCart()) site->CartFilesDirty();
  const int at = F.TopicList().IndexOf(topic);
  if (F.ParentTopicLink() == topic) H.SetParentTopicLink(nullptr, {});
  H.SetCurrentTopic(nullptr);
  site->RemoveTopic(topic);
  site->SetModified(true);
  {
    const auto updating = F.HoldUpdating();
    if (at >= 0) F.TopicList().Remove(at);
  }
  if (F.TopicList().Count() < 3) {
    ShowNoTopicLeft(Sender);
    return;
  }
  {
    const auto updating = F.HoldUpdating();
    F.TopicList().SetCurrent(at >= 1 && at < F.TopicList().Count() ? at : F.TopicList().Count() - 1);
  }
  F.lbxTopicListClick();
}

void TZvTopicPanelCommands::DeleteOrUngroupTopic(TZvTopic* ATopic, bool bAsk, bool bDeleteAll) {
  TZvSite* site = AppServices().CurrentSite();
  if (!ATopic || !site) return;
  int action = bDeleteAll ? 3 : 1;
  if (bAsk) {
    TZvDialogDeleteTopicGroup dialog(&F, ATopic, false, false);
    action = F.Seams().ExecChoiceDialog(dialog) == mrOk ? dialog.GetGroupAction() : -1;
  }
  QString removed;
  switch (action) {
  case 0:
    if (ATopic->GetType() == kPanelCmdGroupType) {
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
  H.SetCurrentTopic(nullptr);
  H.SetParentTopicLink(nullptr, {});
  F.ResetTopicList();
  site->SetModified(true);
  if (F.TopicList().Count() < 3) {
    ShowNoTopicLeft(&F);
    return;
  }
  {
    const auto updating = F.HoldUpdating();
    F.TopicList().SetCurrent(1);
  }
  F.lbxTopicListClick();
}

void TZvTopicPanelCommands::BuildPanelCommandControls() {
  QWidget* toolbar = F.PreviewToolbar();
  sbtLanguages = ToolButton(toolbar, "sbtLanguages", ZvTrNoop("Languages"), "translate");
  F.AddToPreviewToolbar(sbtLanguages, TZvToolbarPlace::AfterLanguages);
  edtFindText = Named(new QLineEdit(toolbar), "edtFindText");
  edtFindText->setPlaceholderText(ZvTrNoop("Search"));
  edtFindText->setAccessibleName(ZvTrNoop("Search"));
  edtFindText->setMaximumWidth(160);
  sbtFindText = ToolButton(toolbar, "sbtFindText", ZvTrNoop("Search"), "magnify");
  F.AddToPreviewToolbar(edtFindText, TZvToolbarPlace::AfterTopicCommands);
  F.AddToPreviewToolbar(sbtFindText, TZvToolbarPlace::AfterTopicCommands);
  // The viewport buttons: the device of their Tag.
  sbtSmartphoneView = ToolButton(toolbar, "sbtSmartphoneView", ZvTrNoop("Smartphone"), "cellphone");
  sbtiPadView = ToolButton(toolbar, "sbtiPadView", ZvTrNoop("Tablet"), "tablet");
  sbtComputerView = ToolButton(toolbar, "sbtComputerView", ZvTrNoop("Computer"), "monitor");
  int tag = 1;
  for (QToolButton* b : {sbtSmartphoneView, sbtiPadView, sbtComputerView}) {
    b->setProperty("Tag", tag == 3 ? 0 : tag);
    F.AddToPreviewToolbar(b, TZvToolbarPlace::BeforeFullScreen);
    ++tag;
    QObject::connect(b, &QToolButton::clicked, &F, [this, b] { F.PreviewWidth().popDevicesClick(b); });
  }

  popSearch = Named(new QMenu(&F), "popSearch");
  QAction* inPage = popSearch->addAction(ZvTrNoop("Search in this page"));
  inPage->setObjectName(QStringLiteral("mnuSearchText"));
  QAction* topics = popSearch->addAction(ZvTrNoop("Search the topics"));
  topics->setObjectName(QStringLiteral("mnuSearchTopic"));
  QObject::connect(inPage, &QAction::triggered, &F, [this] { F.mnuSearchTextClick(); });
  QObject::connect(topics, &QAction::triggered, &F, [this] { F.mnuSearchTopicClick(); });

  QObject::connect(F.Button(TZvTopicsButton::EditMenu), &QToolButton::clicked, &F, [this] { F.sbtEditMenuClick(); });
  QObject::connect(sbtLanguages, &QToolButton::clicked, &F, [this] { sbtLanguagesClick(); });
  QObject::connect(sbtFindText, &QToolButton::clicked, &F, [this] { sbtFindTextClick(); });
  // Enter in the field searches the page at once.
  QObject::connect(edtFindText, &QLineEdit::returnPressed, &F, [this] { F.mnuSearchTextClick(); });
}

void TZvTopicPanelCommands::sbtEditMenuClick() {
  EditSiteMenu(nullptr);
  if (!F.CurrentTopic()) return; // none, or a pseudo-page
  F.Options().SetTopSettingsCaption();
  if (H.MainWindow().GotoFrame) H.MainWindow().GotoFrame(zfTopics, ztContent);
}

void TZvTopicPanelCommands::EditSiteMenu(TZvTopic* ASelTopic) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  TZvTopic* topic = ASelTopic ? ASelTopic : F.CurrentTopic();
  // The topic selected now, found again by uid once the list is refilled.
  QString selectedUid;
  const int index = F.TopicList().Current();
  if (index > 0) {
    if (TZvTopic* selected = F.TopicList().TopicAt(index)) selectedUid = selected->GetTopicUID();
  }
  if (!TZvEditorDialogs::Run(EditorDialogs().Content, &F, topic, QStringLiteral("sitemenu"))) return;
  F.NewTopic().Page().FillArticleTopics();
  // The dialog may have reordered the topics; the group a new topic was to join stays.
  TZvTopic* const parentLink = F.ParentTopicLink();
  const QString parentLinkRef = F.ParentTopicLinkRef();
  F.ResetTopicList();
  H.SetParentTopicLink(parentLink, parentLinkRef);
  int select = -1;
  if (!selectedUid.isEmpty()) {
    if (TZvTopic* again = site->GetTopicFromUID(selectedUid)) select = F.TopicList().IndexOf(again);
  }
  {
    const auto updating = F.HoldUpdating();
    F.TopicList().SetCurrent(select > 0 ? select : 1);
  }
  F.lbxTopicListClick();
}

void TZvTopicPanelCommands::btnExportCatalogClick() {
  if (!F.CurrentTopic() || F.CurrentTopic()->GetType() != QLatin1String("catalogue")) return;
  if (!F.CurrentTopic()->GetUsePrice()) {
    AppServices().MessageBox(ZvTr("Please enable the prices option on this catalog before using this function."),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  TZvEditorDialogs::Run(EditorDialogs().Shop, &F, F.CurrentTopic(), QStringLiteral("exportcatalog"));
}

void TZvTopicPanelCommands::btnImportCatalogClick(QObject* Sender) {
  if (!F.CurrentTopic()) return;
  // Without a sender the wizard closes by itself once the file is imported. It answers
  // "cancelled" also when no file was chosen.
  const QString request = Sender ? QStringLiteral("importcatalog") : QStringLiteral("importcatalog:close");
  if (!TZvEditorDialogs::Run(EditorDialogs().Shop, &F, F.CurrentTopic(), request)) return;
  F.CurrentTopic()->SetModified(true);
  H.ReloadPreview();
}

void TZvTopicPanelCommands::FocusTopicSearch() {
  F.TopicList().Focus();
  edtFindText->setFocus();
}

QString TZvTopicPanelCommands::SearchText() const { return edtFindText->text(); }

void TZvTopicPanelCommands::FocusSearchField() { edtFindText->setFocus(); }

void TZvTopicPanelCommands::sbtFindTextClick() {
  const IZvAppServices& app = AppServices();
  if ((app.KeyboardModifiers() & Qt::ControlModifier) || app.IsKeyHeld(Qt::Key_Return) ||
      app.IsKeyHeld(Qt::Key_Enter)) {
    F.mnuSearchTextClick();
    return;
  }
  const QPoint at = edtFindText->mapToGlobal(edtFindText->rect().bottomLeft());
  F.Seams().ShowMenu(popSearch, at);
}

void TZvTopicPanelCommands::sbtLanguagesClick() {
  if (H.MainWindow().GotoFrame) H.MainWindow().GotoFrame(zfSettings, zsLanguages);
}
