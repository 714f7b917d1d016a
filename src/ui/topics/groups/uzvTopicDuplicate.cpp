// Duplicating the current topic (placed inside or outside its group), exporting it or the
// group it heads as a topic package, searching text in the preview page, picking a topic by
// name, and search and replace across topics.
#include "uzvTopicGroupCommands.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvDialogDeleteTopicGroup.h"
#include "fzvDialogSME.h"
#include "fzvDialogSearchReplace.h"
#include "fzvDialogSearchSelectTopic.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "uzvTopicListBox.h"
#include "fzvNewTopicPanel.h"
#include "uzvTopicPanelCommands.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvPreviewBridge.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicGroupOrder.h"
#include "uzvTopicList.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicsFrameWidgets.h"
#include "uzvFrameIds.h"

namespace {

// text with the first occurrence of what, compared without case, replaced by by.
QString ReplaceFirstNoCase(QString text, const QString& what, const QString& by) {
  // A text without the word comes back unchanged, so a translation that words it differently keeps
  // its full wording.
  const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
  if (at >= 0) text.replace(at, what.size(), by);
  return text;
}

// Needed after ReplaceFirstNoCase, which puts in the new word with its own case, whatever the case
// of the word it replaces.
QString UpperFirst(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

} // namespace

// The toolbar button and both menu actions lead to sbtDuplicateTopicClick, each passing itself as
// the sender, which is how that method tells them apart. The connections have H.Widget() as their
// context and end with it, while the lambdas use this object, so it must not go away while the
// widget can still send these signals.
void TZvTopicGroupCommands::BuildGroupCommandControls() {
  popExportTopic = Named(new QMenu(H.Widget()), "popExportTopic");
  mnuDuplicateTopic = popExportTopic->addAction(ZvTrNoop("Duplicate this topic"));
  mnuDuplicateTopic->setObjectName(QStringLiteral("mnuDuplicateTopic"));
  mnuExportTopic = popExportTopic->addAction(ZvTrNoop("Export"));
  mnuExportTopic->setObjectName(QStringLiteral("mnuExportTopic"));
  QObject::connect(mnuDuplicateTopic, &QAction::triggered, H.Widget(),
                   [this] { sbtDuplicateTopicClick(mnuDuplicateTopic); });
  QObject::connect(mnuExportTopic, &QAction::triggered, H.Widget(), [this] { sbtDuplicateTopicClick(mnuExportTopic); });
  QToolButton* duplicate = H.Button(TZvTopicsButton::Duplicate);
  QObject::connect(duplicate, &QToolButton::clicked, H.Widget(),
                   [this, duplicate] { sbtDuplicateTopicClick(duplicate); });

  sbtReplaceText = ToolButton(H.PreviewToolbar(), "sbtReplaceText", ZvTrNoop("Search and Replace"), "find-replace");
  // After the panel commands' search field and button.
  H.AddToPreviewToolbar(sbtReplaceText, TZvToolbarPlace::AfterTopicCommands);
  QObject::connect(sbtReplaceText, &QToolButton::clicked, H.Widget(), [this] { sbtReplaceTextClick(); });
}

// ---- duplicate and export ----

void TZvTopicGroupCommands::sbtDuplicateTopicClick(QObject* Sender) {
  // Sender picks one of three roles: the toolbar button opens the menu, the export action writes a
  // package, and any other sender, null included, duplicates the topic.
  TZvSite* site = AppServices().CurrentSite();
  TZvTopic* topic = H.CurrentTopic();
  if (!site || !topic) return;
  if (Sender && Sender == H.Button(TZvTopicsButton::Duplicate)) {
    // The caption is derived from existing translations each time the menu opens: "Duplicate this
    // topic" becomes "Export this topic".
    mnuExportTopic->setText(
        UpperFirst(ReplaceFirstNoCase(ZvTr("Duplicate this topic"), ZvTr("Duplicate"), ZvTr("Export"))));
    const QPoint at =
        H.Button(TZvTopicsButton::Duplicate)->mapToGlobal(H.Button(TZvTopicsButton::Duplicate)->rect().bottomLeft());
    // The menu's choice does not come back here; the chosen action calls this method again as the
    // sender.
    H.Seams().ShowMenu(popExportTopic, at);
    return;
  }

  if (Sender && Sender == mnuExportTopic) {
    // In English the text becomes "Topic files (*.txt)|*.txt", then in lower case "topic files
    // (*.zvt)|*.zvt". Only the part before the bar goes to the dialog, since Qt reads the pattern
    // from the parentheses.
    QString filter = ReplaceFirstNoCase(ZvTr("Text files (*.txt)|*.txt"), ZvTr("Text"), ZvTr("Topic"));
    filter = QStringLiteral("Zarvo ") + filter.replace(QLatin1String(".txt"), QLatin1String(".zvt")).toLower();
    const QString description = filter.section(u'|', 0, 0);
    QString name = topic->GetTopicName();
    // A slash in the proposed name would be read as a folder separator: News/Sport is offered as
    // News_Sport.
    name.replace(u'/', u'_');
    const std::optional<QString> answer =
        H.Seams().SaveFileAnswer(ZvTr("Export"), name + QStringLiteral(".zvt"), description);
    // Qt's own overwrite question is turned off because the one below covers both the dialog and
    // the seam's answer; otherwise the user would be asked twice.
    const QString file = answer
                             ? *answer
                             : QFileDialog::getSaveFileName(H.Widget(), ZvTr("Export"), name + QStringLiteral(".zvt"),
                                                            description, nullptr, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty()) return;
    const QFileInfo info(file);
    if (info.exists()) {
      QString question =
          ZvTr("The file %s already exists in the directory you selected.<br><br>Do you want to replace it?");
      // Line breaks are converted before the file name goes in, so the name itself is left as it
      // is.
      question.replace(QLatin1String("<br>"), QLatin1String("\n"));
      ReplaceFirst(question, QStringLiteral("%s"), u'"' + info.fileName() + u'"');
      if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes) return;
    }
    bool done = false;
    {
      // The inner block ends the busy cursor before a message box opens.
      TDVWaitCursor busy;
      done = topic->GetType() == QLatin1String("group") ? site->Export_Group(topic, file)
                                                        : site->Export_Topic(topic, file);
    }
    if (done) {
      AppServices().MessageBox(ZvTr("Export successfully completed."), TZvMsgKind::Information, mbOK, mbOK);
      return;
    }
    // The reason the frame can tell; the package writer itself only says that it failed.
    const QFileInfo folder(info.absolutePath());
    // With a writable folder, and a writable file if one was there, only the general reason is
    // left. It has no %s, so the folder name goes into the second text alone.
    QString reason = folder.isDir() && folder.isWritable() && (!info.exists() || info.isWritable())
                         ? ZvTr("The topic package could not be written.")
                         : ZvTr("The folder %s cannot be written.");
    ReplaceFirst(reason, QStringLiteral("%s"), u'"' + QDir::toNativeSeparators(folder.absoluteFilePath()) + u'"');
    AppServices().MessageBox(ZvTr("Export failed.") + QStringLiteral("\n\n") + reason, TZvMsgKind::Error, mbOK, mbOK);
    return;
  }

  // Duplication: inside or outside the group the topic belongs to.
  int placement = -1;
  // A topic without a group skips the question and keeps placement -1, which DuplicateTopicAs
  // takes as no placing at all.
  if (!topic->GetParentTopicUID().isEmpty()) {
    TZvTopic* group = site->GetTopicFromUID(topic->GetParentTopicUID());
    TZvDialogDeleteTopicGroup dialog(H.Widget(), group, false, true);
    if (H.Seams().ExecChoiceDialog(dialog) != mrOk) return;
    placement = dialog.GetGroupAction();
    if (placement < 0) return;
  }
  TZvTopic* copy = DuplicateTopicAs(topic, placement);
  if (copy) ShowTopicCopy(copy);
}

// The list is rebuilt before the lookup, because the copy has no row in the old one.
void TZvTopicGroupCommands::ShowTopicCopy(TZvTopic* copy) {
  H.ResetTopicList();
  const int at = H.TopicList().IndexOf(copy);
  {
    // The guard covers only the row change, so that the selection is carried out once, by the
    // explicit click that follows its release.
    const auto updating = H.HoldUpdating();
    H.TopicList().SetCurrent(at);
  }
  // Topics start at row 1, so row 0 and a copy that was not found are both passed over. The site
  // is marked as modified in either case.
  if (at > 0) H.lbxTopicListClick();
  if (TZvSite* site = AppServices().CurrentSite()) site->SetModified(true);
}

// Returns null both when the user dismisses the name box and when the copy cannot be made;
// cancelled, which may be null, tells the two apart.
TZvTopic* TZvTopicGroupCommands::DuplicateTopicAs(TZvTopic* ATopic, int placement, bool* cancelled) {
  if (cancelled) *cancelled = false;
  TZvSite* site = AppServices().CurrentSite();
  if (!site || !ATopic) return nullptr;
  const QString name = ATopic->GetTopicName();
  QString value = site->GetUniqueTopicName(DuplicateNameBase(name), 2);
  // The prompt is HTML, so the topic's name is escaped before it goes in.
  const QString prompt = ZvTr("Duplicate this topic") + QStringLiteral(": \"") + HtmlEscape(name) +
                         QStringLiteral("\"<br><br>") + ZvTr("Name");
  // The box edits value in place: it goes in as the proposed name and comes out as the user's.
  if (!AppServices().InputBox(ZvTr("A topic duplicate"), prompt, value)) {
    if (cancelled) *cancelled = true;
    return nullptr;
  }
  value = value.left(255);
  // The proposal was unique, but the user may have typed a name already in use, so the shortened
  // text is checked again.
  const QString unique = site->GetUniqueTopicName(value, 0);
  TZvTopic* copy = site->DuplicateTopic(ATopic, unique, unique);
  if (!copy) return nullptr;
  copy->SetDate(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
  TZvTopic* group = site->GetTopicFromUID(ATopic->GetParentTopicUID());
  // A negative placement, or a topic without a group, leaves the copy where DuplicateTopic put it.
  if (placement >= 0 && group) H.NewTopic().PlaceImportedTopic(*site, *copy, *group, placement);
  return copy;
}

// ---- searching ----

void TZvTopicGroupCommands::mnuSearchTextClick() {
  // A search for blanks alone counts as empty: the user gets the hint and the cursor goes back to
  // the search field.
  const QString text = H.PanelCommands().SearchText().trimmed();
  if (text.isEmpty()) {
    AppServices().MessageBox(ZvTr("Please enter the text to search into this page"), TZvMsgKind::Information, mbOK,
                             mbOK);
    H.PanelCommands().FocusSearchField();
    return;
  }
  // window.find searches on from the selection; at the end the next search starts at the top.
  H.RunPreviewJS(QStringLiteral("if(!window.find(") + PreviewJSString(text) + QStringLiteral(")){alert(") +
                 PreviewJSString(ZvTr("Not found")) +
                 QStringLiteral(");window.getSelection().removeAllRanges();$(\"#footersmall\").focus();"
                                "window.scrollTo(0,0);$(\"#logo\").focus();}"));
}

void TZvTopicGroupCommands::mnuSearchTopicClick() {
  TZvDialogSearchSelectTopic picker(H.Widget(), H.PanelCommands().SearchText());
  if (H.Seams().ExecChoiceDialog(picker) != mrOk || !picker.ChosenTopic()) return;
  const int k = H.TopicList().IndexOf(picker.ChosenTopic());
  if (k < 1) return;
  // Read before the topic is activated, as that may change the page shown.
  const bool content = H.ShownEditorPage() == TZvTopicsEditorPage::Content;
  // Row 1 is the first topic, hence the minus one: row 3 activates ztFirstTopic + 2.
  H.OnActivate(true, ztFirstTopic + k - 1);
  // When the content page was not the one shown, the theme step is activated again on top of the
  // new topic.
  if (!content) H.OnActivate(true, ztTheme);
}

void TZvTopicGroupCommands::sbtReplaceTextClick() {
  TZvDialogSearchReplace dialog(H.Widget(), H.PanelCommands().SearchText(), H.CurrentTopic());
  // The same dialog object is shown again after a search without replacements, so the user can
  // correct the entry. Closing it or making at least one replacement ends the loop.
  while (H.Seams().ExecChoiceDialog(dialog) == mrOk) {
    // Checked before the count, so a requested reload happens whatever the number of replacements.
    if (dialog.ReloadTopic()) H.sbtReloadClick();
    if (dialog.TotalReplaced() != 0) {
      QString done = ZvTr("%d text replacements were made");
      // Three replacements give "<b>3</b> text replacements were made".
      done.replace(QLatin1String("%d"), QStringLiteral("<b>%1</b>").arg(dialog.TotalReplaced()));
      AppServices().MessageBox(QStringLiteral("<br>") + done, TZvMsgKind::Information, mbOK, mbOK);
      break;
    }
    // The message is HTML, so the search text is escaped to show just as it was typed.
    AppServices().MessageBox(
        QStringLiteral("<br>\"") + HtmlEscape(dialog.SearchText()) + QStringLiteral("\" ") + ZvTr("Not found"),
        TZvMsgKind::Warning, mbOK, mbOK);
  }
}
