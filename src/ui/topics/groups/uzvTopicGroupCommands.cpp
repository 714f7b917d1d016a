// The group item commands: the menu of a group item in the preview of a group page and the
// page's own buttons edit a summary in place, move a topic among the group's members,
// duplicate, date, sort, ungroup and delete it. The item's topic uid is the data of
// mnuGroupTopicEdit, its element id the data of mnuEditGroupItemText.
#include "uzvTopicGroupCommands.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogSME.h"
#include "fzvDialogDateSort.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicListBox.h"
#include "uzvTopicsPartHost.h"
#include "uzvTopicsPreviewMenus.h"
#include "uzvTopicPanelCommands.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicGroupOrder.h"
#include "uzvTopicListDelegate.h"

namespace {

// The topic of the group item the menu or the page command names; none when no topic has
// its uid.
TZvTopic* ItemTopic(IZvTopicsPartHost& host) {
  TZvSite* site = AppServices().CurrentSite();
  QAction* a = host.PreviewMenus().MenuAction(QStringLiteral("mnuGroupTopicEdit"));
  const QString uid = a ? a->data().toString() : QString();
  return site && !uid.isEmpty() ? site->GetTopicFromUID(uid) : nullptr;
}

} // namespace

TZvTopicGroupCommands::TZvTopicGroupCommands(IZvTopicsPartHost& host) : H(host) {}

void TZvTopicGroupCommands::mnuEditGroupItemTextClick() {
  if (!H.CurrentTopic() || !H.FrameBrick()) return;
  const QString id = H.PreviewMenus().MenuAction(QStringLiteral("mnuEditGroupItemText"))->data().toString();
  if (id.isEmpty()) return;
  const QString item = QStringLiteral("$(") + PreviewJSString(u'#' + id) + u')';
  QString script;
  // A fading summary is shown whole before it is edited.
  if (H.CurrentTopic()->GetGroupTextFade())
    script = item + QStringLiteral(".find('.truncation-fade').remove();") + item +
             QStringLiteral(".find(\".gtext\").addClass('lh-off');");
  script += QStringLiteral("doCKEdit(") + item + QStringLiteral(".find(\".gtext\")[0])");
  H.RunPreviewJS(script);
}

namespace {

void MoveItem(IZvTopicsPartHost& host, bool up) {
  TZvSite* site = AppServices().CurrentSite();
  TZvTopic* topic = ItemTopic(host);
  if (!site || !topic || !MoveGroupMember(*site, *topic, up)) return;
  host.ResetTopicList();
  {
    const auto updating = host.HoldUpdating();
    host.TopicList().SetCurrent(host.TopicList().IndexOf(topic));
  }
  if (host.CurrentTopic()) host.CurrentTopic()->SetModified(true);
  site->SetModified(true);
  host.sbtReloadClick();
}

} // namespace

void TZvTopicGroupCommands::mnuGroupItemMoveUpClick() { MoveItem(H, true); }

void TZvTopicGroupCommands::mnuGroupItemMoveDownClick() { MoveItem(H, false); }

void TZvTopicGroupCommands::mnuGroupItemDuplicateClick() {
  TZvSite* site = AppServices().CurrentSite();
  TZvTopic* source = ItemTopic(H);
  if (!site) return;
  if (!source) {
    sbtDuplicateTopicClick(nullptr);
    return;
  }
  // The copy becomes the first topic of the source's group.
  bool cancelled = false;
  TZvTopic* copy = DuplicateTopicAs(source, source->GetParentTopicUID().isEmpty() ? -1 : 0, &cancelled);
  if (cancelled) return;
  if (copy) ShowTopicCopy(copy);
  H.sbtReloadClick();
}

void TZvTopicGroupCommands::mnuGroupItemEditMetaClick() {
  TZvTopic* topic = ItemTopic(H);
  if (!topic) return;
  // The meta data dialog on its author and keywords pages (the date is on the author page).
  if (TZvEditorDialogs::Run(EditorDialogs().Settings, H.Widget(), topic, QStringLiteral("metaprops:author,keywords")))
    H.sbtReloadClick();
}

bool TZvTopicGroupCommands::SortGroupByDate(TZvTopic* AGroup, bool bAscending) {
  TZvSite* site = AppServices().CurrentSite();
  if (!site || !AGroup || !SortGroupMembersByDate(*site, *AGroup, bAscending)) return false;
  H.ResetTopicList();
  const int at = H.CurrentTopic() ? H.TopicList().IndexOf(H.CurrentTopic()) : -1;
  if (at > 0) {
    const auto updating = H.HoldUpdating();
    H.TopicList().SetCurrent(at);
  }
  H.sbtReloadClick();
  site->SetModified(true);
  return true;
}

void TZvTopicGroupCommands::mnuGroupItemUngroupClick() {
  TZvSite* site = AppServices().CurrentSite();
  TZvTopic* topic = ItemTopic(H);
  if (!site || !topic) return;
  TZvDialogDeleteTopicGroup dialog(H.Widget(), nullptr, true, false, topic->GetTopicName());
  dialog.setWindowTitle(ZvTr("Remove from group..."));
  if (H.Seams().ExecChoiceDialog(dialog) != mrOk) return;
  topic->SetParentTopicUID(QString());
  if (dialog.MenuAccessRemoved()) topic->SetHideMenuButton(true);
  site->SetModified(true);
  H.sbtReloadClick();
}

void TZvTopicGroupCommands::mnuGroupItemDeleteClick(QObject* Sender) {
  TZvSite* site = AppServices().CurrentSite();
  TZvTopic* topic = ItemTopic(H);
  if (!site || !topic) return;
  // A group of two keeps its own choices: ungroup or delete the group.
  if (topic == H.CurrentTopic() || site->GetTopicGroupCount(topic->GetParentTopicUID()) <= 2) {
    H.PanelCommands().btnRubDeleteClick(Sender);
    return;
  }
  QString question = ZvTr("Delete the topic \"%s\"?");
  ReplaceFirst(question, QStringLiteral("%s"), topic->GetTopicName());
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbOK | mbCancel, mbCancel) != mbOK) return;
  if (H.ParentTopicLink() == topic) H.SetParentTopicLink(nullptr, {});
  site->RemoveTopic(topic);
  H.ResetTopicList();
  const int at = H.CurrentTopic() ? H.TopicList().IndexOf(H.CurrentTopic()) : -1;
  {
    const auto updating = H.HoldUpdating();
    H.TopicList().SetCurrent(at);
  }
  if (at > 0) H.lbxTopicListClick();
  site->SetModified(true);
}

void TZvTopicGroupCommands::mmuGroupItemSortDateClick() {
  if (!H.CurrentTopic()) return;
  TZvTopic* group =
      H.CurrentTopic()->GetType() == QLatin1String("group") ? H.CurrentTopic() : H.CurrentTopic()->GetParentTopic();
  if (!group) return;
  TZvDialogDateSort dlg(H.Widget(), group->GetTopicName());
  if (dlg.exec() != QDialog::Accepted) return;
  SortGroupByDate(group, dlg.OldestFirst());
}
