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
#include "uzvTopicsFrameTypes.h"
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
  // Without files the warning is empty, so the caller can put it before its question without a
  // test.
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

TZvTopicPanelCommands::TZvTopicPanelCommands(IZvTopicsPartHost& host) : H(host) {}

// Callers come here when the topic list has fewer than three entries. The selection is cleared
// before the new-topic page starts.
void TZvTopicPanelCommands::ShowNoTopicLeft(QObject* Sender) {
  Q_UNUSED(Sender);
  H.TopicList().SetCurrent(-1);
  H.NewTopic().dvlStartNewTopicClick(nullptr);
  // The main window's functions may be unset, and calling an empty std::function throws, so each
  // is tested first.
  if (H.MainWindow().EnabledStepButtons) H.MainWindow().EnabledStepButtons(false, false, false, false, false, true);
  if (H.MainWindow().EnableBuildButtons) H.MainWindow().EnableBuildButtons(false, true, true);
}

// Sorts the current topic into one of four ways out: a member of a group of at most two hands over
// its group, a group or a member of a larger group goes to DeleteOrUngroupTopic itself, a "page"
// gets the choice dialog, and the remaining types get a Yes/No/Cancel question. Only the last two
// reach the removal code below.
void TZvTopicPanelCommands::btnRubDeleteClick(QObject* Sender) {
  TZvTopic* topic = H.CurrentTopic();
  TZvSite* site = AppServices().CurrentSite();
  if (!topic || !site) return;
  const QString parentUid = topic->GetParentTopicUID();
  if (!parentUid.isEmpty()) {
    TZvTopic* group = site->GetTopicFromUID(parentUid);
    // With a count of 2 the dialog is about the group, not the member; with a count of 3 this test
    // fails and the member itself is handed over further down.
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
    TZvDialogDeleteTopicGroup dialog(H.Widget(), topic, true, false);
    if (H.Seams().ExecChoiceDialog(dialog) != mrOk) return;
    // Action 0 keeps the page and starts its content afresh: the paragraphs of the first enabled
    // item are deleted, a new one is added, and the preview is reloaded before the command for
    // adding a paragraph runs. Without an enabled item nothing changes.
    if (dialog.GetGroupAction() == 0) {
      const TXMLTags items = topic->Item_GetEnabledItems();
      if (items.isEmpty()) return;
      TXMLTag* item = items.first();
      const TXMLTags bricks = topic->Item_GetBrickVals(item, ZvBrickPosAll);
      for (int i = bricks.size() - 1; i >= 0; --i) topic->BrickVal_Delete(bricks.at(i));
      topic->BrickVal_Add(item, 0);
      site->SetModified(true);
      H.sbtReloadClick();
      H.FrameBrick()->sbtAddBrickClick(TZvAddOrigin::RefillFirst);
      return;
    }
    // Action 1 is the one that goes on to remove the page; another answer leaves it alone.
    if (dialog.GetGroupAction() != 1) return;
  } else {
    QString question = ZvTr("Delete the topic \"%s\"?");
    // The topic name goes in after translation, so a translated question has to keep its "%s".
    ReplaceFirst(question, QStringLiteral("%s"), topic->GetTopicName());
    if (AppServices().MessageBox(warning + question, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes)
      return;
  }
  // The topic's type and cart option have to be read while it still exists, hence before the
  // removal.
  if (topic->GetType() == QLatin1String("catalogue") && topic->GetUseCart()) site->CartFilesDirty();
  // The position is looked up while the topic is still in the list; it also decides the selection
  // afterwards. The frame's parent link and current topic are cleared before RemoveTopic, so that
  // neither goes on pointing to the removed topic.
  const int at = H.TopicList().IndexOf(topic);
  if (H.ParentTopicLink() == topic) H.SetParentTopicLink(nullptr, {});
  H.SetCurrentTopic(nullptr);
  site->RemoveTopic(topic);
  site->SetModified(true);
  {
    // The guard lasts to the end of this block; the same pattern below lets it go before
    // lbxTopicListClick shows the newly selected topic.
    const auto updating = H.HoldUpdating();
    if (at >= 0) H.TopicList().Remove(at);
  }
  if (H.TopicList().Count() < 3) {
    ShowNoTopicLeft(Sender);
    return;
  }
  {
    const auto updating = H.HoldUpdating();
    // The entry that moved up into the deleted place is selected, otherwise the last one. With
    // five entries, deleting entry 2 selects the new entry 2; deleting entry 4 leaves four, so
    // entry 3 is selected. A topic that was not in the list (-1) also leads to the last entry.
    H.TopicList().SetCurrent(at >= 1 && at < H.TopicList().Count() ? at : H.TopicList().Count() - 1);
  }
  H.lbxTopicListClick();
}

// Turns a choice into one DeleteGroup call and then rebuilds the list. bDeleteAll counts only when
// bAsk is false, as the dialog's answer replaces it; a cancelled dialog gives -1, which ends in
// the default case with nothing changed.
void TZvTopicPanelCommands::DeleteOrUngroupTopic(TZvTopic* ATopic, bool bAsk, bool bDeleteAll) {
  TZvSite* site = AppServices().CurrentSite();
  if (!ATopic || !site) return;
  int action = bDeleteAll ? 3 : 1;
  if (bAsk) {
    TZvDialogDeleteTopicGroup dialog(H.Widget(), ATopic, false, false);
    action = H.Seams().ExecChoiceDialog(dialog) == mrOk ? dialog.GetGroupAction() : -1;
  }
  QString removed;
  switch (action) {
  // Action 0 is meant for the whole group, so a member is first resolved to its group through the
  // parent uid. Actions 1 to 3 pass ATopic as it is and differ only in the two flags.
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
  // An empty result, which is also what action 0 leaves when no group is found, ends here with
  // list, selection and site untouched.
  if (removed.isEmpty()) return;
  // Both of the frame's topic pointers are dropped before the list is refilled, since the topics
  // they name may be gone.
  H.SetCurrentTopic(nullptr);
  H.SetParentTopicLink(nullptr, {});
  H.ResetTopicList();
  site->SetModified(true);
  if (H.TopicList().Count() < 3) {
    ShowNoTopicLeft(H.Widget());
    return;
  }
  {
    const auto updating = H.HoldUpdating();
    // The list was rebuilt, so no old position is carried over; entry 1 is selected.
    H.TopicList().SetCurrent(1);
  }
  H.lbxTopicListClick();
}

// Has to run before the search methods, which use edtFindText without a null test. The host's
// toolbar and its EditMenu button must exist by then. The connections capture this but end with
// the host's widget, so this object has to last as long as that widget's controls can emit.
void TZvTopicPanelCommands::BuildPanelCommandControls() {
  QWidget* toolbar = H.PreviewToolbar();
  sbtLanguages = ToolButton(toolbar, "sbtLanguages", ZvTrNoop("Languages"), "translate");
  H.AddToPreviewToolbar(sbtLanguages, TZvToolbarPlace::AfterLanguages);
  edtFindText = Named(new QLineEdit(toolbar), "edtFindText");
  edtFindText->setPlaceholderText(ZvTrNoop("Search"));
  edtFindText->setAccessibleName(ZvTrNoop("Search"));
  edtFindText->setMaximumWidth(160);
  sbtFindText = ToolButton(toolbar, "sbtFindText", ZvTrNoop("Search"), "magnify");
  H.AddToPreviewToolbar(edtFindText, TZvToolbarPlace::AfterTopicCommands);
  H.AddToPreviewToolbar(sbtFindText, TZvToolbarPlace::AfterTopicCommands);
  // The viewport buttons: the device of their Tag.
  sbtSmartphoneView = ToolButton(toolbar, "sbtSmartphoneView", ZvTrNoop("Smartphone"), "cellphone");
  sbtiPadView = ToolButton(toolbar, "sbtiPadView", ZvTrNoop("Tablet"), "tablet");
  sbtComputerView = ToolButton(toolbar, "sbtComputerView", ZvTrNoop("Computer"), "monitor");
  int tag = 1;
  for (QToolButton* b : {sbtSmartphoneView, sbtiPadView, sbtComputerView}) {
    // The tags are rows of PreviewDevices: smartphone 1 (414 pixels), tablet 2 (768 pixels), and
    // the computer's 3 becomes 0, the variable width. Row 3 (1024 pixels) has no button here.
    // Reordering the buttons or the table changes what a button shows.
    b->setProperty("Tag", tag == 3 ? 0 : tag);
    H.AddToPreviewToolbar(b, TZvToolbarPlace::BeforeFullScreen);
    ++tag;
    QObject::connect(b, &QToolButton::clicked, H.Widget(), [this, b] { H.PreviewWidth().popDevicesClick(b); });
  }

  popSearch = Named(new QMenu(H.Widget()), "popSearch");
  QAction* inPage = popSearch->addAction(ZvTrNoop("Search in this page"));
  inPage->setObjectName(QStringLiteral("mnuSearchText"));
  QAction* topics = popSearch->addAction(ZvTrNoop("Search the topics"));
  topics->setObjectName(QStringLiteral("mnuSearchTopic"));
  QObject::connect(inPage, &QAction::triggered, H.Widget(), [this] { H.mnuSearchTextClick(); });
  QObject::connect(topics, &QAction::triggered, H.Widget(), [this] { H.mnuSearchTopicClick(); });

  QObject::connect(H.Button(TZvTopicsButton::EditMenu), &QToolButton::clicked, H.Widget(),
                   [this] { H.sbtEditMenuClick(); });
  QObject::connect(sbtLanguages, &QToolButton::clicked, H.Widget(), [this] { sbtLanguagesClick(); });
  QObject::connect(sbtFindText, &QToolButton::clicked, H.Widget(), [this] { sbtFindTextClick(); });
  // Enter in the field searches the page at once.
  QObject::connect(edtFindText, &QLineEdit::returnPressed, H.Widget(), [this] { H.mnuSearchTextClick(); });
}

// The step to the topic options follows even when the menu dialog was cancelled, because
// EditSiteMenu reports no result.
void TZvTopicPanelCommands::sbtEditMenuClick() {
  EditSiteMenu(nullptr);
  if (!H.CurrentTopic()) return; // none, or a pseudo-page
  H.Options().SetTopSettingsCaption();
  if (H.MainWindow().GotoFrame) H.MainWindow().GotoFrame(zfTopics, ztContent);
}

void TZvTopicPanelCommands::EditSiteMenu(TZvTopic* ASelTopic) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return;
  // ASelTopic only chooses the topic given to the dialog; the selection restored afterwards comes
  // from the list.
  TZvTopic* topic = ASelTopic ? ASelTopic : H.CurrentTopic();
  // The topic selected now, found again by uid once the list is refilled.
  QString selectedUid;
  const int index = H.TopicList().Current();
  // Entry 0 is not remembered, so with it selected the list goes to entry 1 afterwards.
  if (index > 0) {
    if (TZvTopic* selected = H.TopicList().TopicAt(index)) selectedUid = selected->GetTopicUID();
  }
  if (!TZvEditorDialogs::Run(EditorDialogs().Content, H.Widget(), topic, QStringLiteral("sitemenu"))) return;
  H.NewTopic().Page().FillArticleTopics();
  // The dialog may have reordered the topics; the group a new topic was to join stays.
  TZvTopic* const parentLink = H.ParentTopicLink();
  const QString parentLinkRef = H.ParentTopicLinkRef();
  H.ResetTopicList();
  H.SetParentTopicLink(parentLink, parentLinkRef);
  int select = -1;
  if (!selectedUid.isEmpty()) {
    if (TZvTopic* again = site->GetTopicFromUID(selectedUid)) select = H.TopicList().IndexOf(again);
  }
  {
    const auto updating = H.HoldUpdating();
    // If the selected topic moved from entry 4 to entry 2, entry 2 is selected; if it no longer
    // exists, entry 1 is.
    H.TopicList().SetCurrent(select > 0 ? select : 1);
  }
  H.lbxTopicListClick();
}

void TZvTopicPanelCommands::btnExportCatalogClick() {
  if (!H.CurrentTopic() || H.CurrentTopic()->GetType() != QLatin1String("catalogue")) return;
  // The catalogue must use prices before it can be exported; otherwise the user is told so and the
  // dialog does not open.
  if (!H.CurrentTopic()->GetUsePrice()) {
    AppServices().MessageBox(ZvTr("Please enable the prices option on this catalog before using this function."),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  TZvEditorDialogs::Run(EditorDialogs().Shop, H.Widget(), H.CurrentTopic(), QStringLiteral("exportcatalog"));
}

void TZvTopicPanelCommands::btnImportCatalogClick(QObject* Sender) {
  if (!H.CurrentTopic()) return;
  // Without a sender the wizard closes by itself once the file is imported. It answers
  // "cancelled" also when no file was chosen.
  const QString request = Sender ? QStringLiteral("importcatalog") : QStringLiteral("importcatalog:close");
  if (!TZvEditorDialogs::Run(EditorDialogs().Shop, H.Widget(), H.CurrentTopic(), request)) return;
  // Reached only when the wizard answers true, so a cancelled import neither marks the topic
  // modified nor reloads the preview.
  H.CurrentTopic()->SetModified(true);
  H.ReloadPreview();
}

void TZvTopicPanelCommands::FocusTopicSearch() {
  // The list takes the focus first and the field last, so typing goes into the field.
  H.TopicList().Focus();
  edtFindText->setFocus();
}

QString TZvTopicPanelCommands::SearchText() const { return edtFindText->text(); }

void TZvTopicPanelCommands::FocusSearchField() { edtFindText->setFocus(); }

void TZvTopicPanelCommands::sbtFindTextClick() {
  const IZvAppServices& app = AppServices();
  // With Ctrl or an Enter key held, the page is searched at once; a plain click opens the search
  // menu under the field's lower left corner.
  if ((app.KeyboardModifiers() & Qt::ControlModifier) || app.IsKeyHeld(Qt::Key_Return) ||
      app.IsKeyHeld(Qt::Key_Enter)) {
    H.mnuSearchTextClick();
    return;
  }
  const QPoint at = edtFindText->mapToGlobal(edtFindText->rect().bottomLeft());
  H.Seams().ShowMenu(popSearch, at);
}

void TZvTopicPanelCommands::sbtLanguagesClick() {
  if (H.MainWindow().GotoFrame) H.MainWindow().GotoFrame(zfSettings, zsLanguages);
}
