// The paragraph editor's operations on the bound paragraph as a whole: copies (quick, or
// through the duplicate dialog into this or another topic), the paragraph file export, the
// deletion asked in the page (with the item or topic going with a last paragraph), the moves
// among the paragraphs of the same position, the folding of its title and its PDF visibility.
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickCommands.h"
#include "fzvDataModule.h"
#include "fzvDialogDuplicateItem.h"
#include "fzvDialogParagPDFOptions.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBoundParagraph.h"
#include "uzvControlHelpers.h"
#include "uzvDesignMarkup.h"
#include "uzvEditorScripts.h"
#include "uzvEmbeddedMediaRules.h" // the stored video heights
#include "uzvEventLog.h"
#include "uzvItems.h"
#include "uzvParagraph.h"
#include "uzvParagraphBackground.h"
#include "uzvParagraphCommandScripts.h"
#include "uzvParagraphPackages.h"
#include "uzvParagraphPanelHost.h"
#include "uzvParagraphPanelRules.h"
#include "uzvParagraphPartHost.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

const QString kAsidePosition = QStringLiteral("design.bkg.aside.position");

// A missing paragraph or a missing value counts as no aside; any stored value other than "no"
// counts as one. The answer decides which page element the move and removal scripts address.
bool HasAside(TXMLTag* bv) { return bv && bv->ReadString(kAsidePosition, QStringLiteral("no")) != QLatin1String("no"); }

QString UidOf(const TXMLTag* bv) { return bv ? bv->GetAttr(QStringLiteral("uid")) : QString(); }

// The question of a paragraph that cannot go alone: two texts apart by an empty line.
QString TwoTexts(const char* first, const char* second, const QString& name = QString()) {
  // Both texts arrive untranslated and are translated here, and the name goes in only after that.
  // A null name leaves the text as it is, while an empty but not null name still replaces the
  // placeholder.
  QString b = ZvTr(second);
  if (!name.isNull()) b.replace(QLatin1String("%s"), name);
  return ZvTr(first) + QStringLiteral("\n\n") + b;
}

} // namespace

// ---- copies ----

TZvBrickCommands::TZvBrickCommands(TZvBoundParagraph& bound, IZvParagraphPartHost& panel)
    : FBound(bound), FPanel(panel) {}

TZvBrickCommands::~TZvBrickCommands() = default;

// Without a Sender this makes one quick copy right after the source; with one it asks through the
// dialog. In both cases the copies are first made in the topic's data, then the preview is patched
// by scripts, or refreshed as a whole page when a copy lies in a tab run.
void TZvBrickCommands::sbtDupBrickClick(QObject* Sender) {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TZvTopic* topic = FBound.Topic();
  TZvSite* site = topic->ParentSite();
  TXMLTag* source = FBound.BrickVal();
  const QString sourceUid = UidOf(source);

  if (!Sender) {
    // Emptied before the html is generated, so that what is run at the end is only what has been
    // collected since.
    if (site) site->FGP_DocReadyJs().clear();
    TXMLTag* copy = topic->BrickVal_Duplicate(source, QStringLiteral("insert"), topic);
    if (!copy) return;
    if (topic->BrickVal_IsInsideTab(copy)) {
      FBound.RefreshPreview(TZvPreviewScope::Page);
      return;
    }
    const QString html = GenerateBrick(*topic, copy, false);
    const QString styles = BrickVal_GetCssBkgStyles(*topic, copy);
    // The styles go in before the html, so the copy has them when it appears; the ready scripts
    // follow the html because they may need its elements.
    if (!styles.isEmpty()) FPanel.RunJS(AddStyleScript(styles));
    FPanel.RunJS(InsertParagAfterScript(sourceUid), html);
    if (site && !site->FGP_DocReadyJs().isEmpty()) FPanel.RunJS(site->FGP_DocReadyJs());
    FPanel.UpdateParaLayout();
    return;
  }

  // The first and the last paragraph of the source's position in its item.
  TXMLTag* first = source;
  while (TXMLTag* p = topic->BrickVal_GetPrevious(first)) first = p;
  // Both ends are looked up before any copy exists. After the loop the last paragraph could be a
  // copy that the page does not hold yet, and the insertion would have no element to follow.
  TXMLTag* last = source;
  while (TXMLTag* n = topic->BrickVal_GetNext(last)) last = n;

  TZvDialogDuplicateItem dialog(&FPanel.Widget(), topic,
                                topic->BrickVal_GetPos(source) == ZvBrickPosPanel ? zdwPanel : zdwParagraph);
  if (FPanel.ExecDialog(dialog) != QDialog::Accepted) return;
  // Export chosen in the dialog takes the place of duplicating: no copy is made.
  if (dialog.ExportChosen()) {
    ExportBrickVal();
    return;
  }
  TZvTopic* dest = dialog.SelectedTopic();
  const int copies = dialog.Copies();
  if (!dest || copies <= 0) return;

  if (site) site->FGP_DocReadyJs().clear();
  // The position comes from the source's topic, even when the copies go to another one. Any value
  // other than "top" and "insert" is handled as the end.
  const QString pos = topic->GetDefaultParagPos();
  const bool bottom = pos != QLatin1String("top") && pos != QLatin1String("insert");
  QString html, styles;
  bool tabbed = false;
  for (int i = 0; i < copies; ++i) {
    TXMLTag* copy = topic->BrickVal_Duplicate(source, pos, dest);
    // A copy that failed, or that went to another topic, adds nothing to the page, but the loop
    // goes on with the remaining ones.
    if (!copy || dest != topic) continue;
    tabbed = tabbed || topic->BrickVal_IsInsideTab(copy);
    const QString h = GenerateBrick(*topic, copy, false);
    const QString s = BrickVal_GetCssBkgStyles(*topic, copy);
    // Each copy made after the source or first stands before the earlier ones; copies at
    // the end stand in the order they were made, as the item holds them.
    if (bottom) {
      html += h;
      styles += s;
    } else {
      // Three copies made as 1, 2, 3 are put into the page as 3, 2, 1 here, and as 1, 2, 3 in the
      // branch for the end. The styles follow the same order.
      html = h + html;
      styles = s + styles;
    }
  }
  if (dest != topic) return;
  if (tabbed) {
    // A tab run cannot take new panes in place.
    FBound.RefreshPreview(TZvPreviewScope::Page);
    return;
  }
  if (!styles.isEmpty()) FPanel.RunJS(AddStyleScript(styles));
  if (pos == QLatin1String("insert"))
    FPanel.RunJS(InsertParagAfterScript(sourceUid), html);
  else if (pos == QLatin1String("top"))
    FPanel.RunJS(InsertParagBeforeScript(UidOf(first)), html);
  else
    FPanel.RunJS(InsertParagAfterScript(UidOf(last)), html);
  if (site && !site->FGP_DocReadyJs().isEmpty())
    FPanel.RunJS(site->FGP_DocReadyJs());
  else
    FPanel.RunJS(ToolbarHoverScript());
  FPanel.UpdateParaLayout();
}

// Builds the file filter from texts that are already translated. In English "Text files
// (*.txt)|*.txt" becomes "Paragraph files (*.txt)|*.txt", then "paragraph files (*.zvp)|*.zvp", of
// which the part before the bar is kept. Lowering the case first lets the pattern be found however
// a translation writes it. A translation without the searched word keeps its general description.
static QString ParagraphFileFilter() {
  QString filter = ZvTr("Text files (*.txt)|*.txt");
  const QString text = ZvTr("Text");
  const qsizetype at = filter.indexOf(text, 0, Qt::CaseInsensitive);
  if (at >= 0) filter.replace(at, text.size(), ZvTr("Paragraph"));
  filter = filter.toLower().replace(QLatin1String(".txt"), QLatin1String(".zvp"));
  // The dialog takes the description with its pattern in brackets.
  return QStringLiteral("Zarvo ") + filter.section(u'|', 0, 0);
}

void TZvBrickCommands::ExportBrickVal() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TXMLTag* source = FBound.BrickVal();
  const QString anchor = FBound.Topic()->BrickVal_GetAnchorName(source, true).toLower();
  const QString proposed =
      MakeWebFileName(FBound.Topic()->GetTopicName() + u'-' + anchor, QString(), false, true, true) +
      QStringLiteral(".zvp");
  const QString caption = ZvTr("Export");
  const QString filter = ParagraphFileFilter();
  QString file;
  // A set FSaveFileName takes the place of the file dialog and gets the proposed name without a
  // folder; the dialog starts in the documents folder. An empty answer from either ends the
  // export.
  if (FSaveFileName) {
    file = FSaveFileName(caption, proposed, filter);
  } else {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog's own overwrite question is turned off because the one below is asked instead;
    // that one also covers a name that came from FSaveFileName.
    file = QFileDialog::getSaveFileName(&FPanel.Widget(), caption, folder + u'/' + proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  }
  if (file.isEmpty()) return;
  if (QFileInfo::exists(file)) {
    QString question =
        ZvTr("The file %s already exists in the directory you selected.<br><br>Do you want to replace it?");
    question.replace(QLatin1String("<br>"), QLatin1String("\n"));
    // The file name goes in after the line breaks have been replaced, so that step cannot alter
    // it.
    question.replace(QLatin1String("%s"), u'"' + QFileInfo(file).fileName() + u'"');
    if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbNo, mbNo) != mbYes) return;
  }
  AppServices().BeginWaitCursor();
  const bool done = FBound.Topic()->BrickVal_Export(source, file);
  // The wait cursor ends before the message opens, or the user would answer it under a busy
  // cursor.
  AppServices().EndWaitCursor();
  if (done) AppServices().MessageBox(ZvTr("Export successfully completed."), TZvMsgKind::Information, mbOK, mbOK);
}

// ---- deletion ----

void TZvBrickCommands::onQueryDelBrick() {
  if (!FBound.Topic() || !FBound.BrickVal() || !FBound.Topic()->ParentSite()) return;
  const bool panel = FBound.Topic()->BrickVal_GetPos(FBound.BrickVal()) == ZvBrickPosPanel;
  const QString question = panel ? ZvTr("Delete the selected panel?") : ZvTr("Delete the selected paragraph?");
  FPanel.RunJS(DeleteQuestionScript(question, BrickRef(*FBound.Topic()->ParentSite(), FBound.BrickVal())));
}

// Deletes the bound paragraph, or hands over to the host when its item or topic has to go with it.
// For a plain deletion the order matters: gather what is needed from the paragraph, delete it in
// the topic, release the binding, and only then change the page and bind another paragraph.
void TZvBrickCommands::sbtDelBrickClick(QObject* Sender) {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TZvTopic* topic = FBound.Topic();
  TXMLTag* brick = FBound.BrickVal();
  const QString type = topic->GetType();

  // BrickVal_CanDelete answers with a text; an empty one means that the paragraph can go alone.
  if (!topic->BrickVal_CanDelete(brick).isEmpty()) {
    // The paragraph cannot go alone: its item or its topic goes with it, after a Yes.
    const int items = int(topic->Item_GetAllItems().size());
    const QString name = topic->GetTopicName();
    QString question;
    bool item = false;
    if (type == QLatin1String("catalogue")) {
      // With two items or more only the item goes, so a catalogue of 3 items loses one; with a
      // single item left the whole catalogue goes, and the question names it.
      item = items >= 2;
      question =
          item ? TwoTexts(
                     ZvTrNoop("The first paragraph of an item can not be deleted without deleting the item itself."),
                     ZvTrNoop("Delete this item from your catalog?"))
               : TwoTexts(ZvTrNoop("Deleting this last item of your catalog will also delete this catalog."),
                          ZvTrNoop("Delete your catalog \"%s\"?"), name);
    } else if (type == QLatin1String("album")) {
      // For an album with several photos the question stays empty, so no message is shown here and
      // the call goes straight to DeleteItem.
      item = items >= 2;
      if (!item)
        question = TwoTexts(ZvTrNoop("Deleting the last photo of your album will also delete this album."),
                            ZvTrNoop("Delete your album \"%s\"?"), name);
    } else {
      question = TwoTexts(ZvTrNoop("Deleting this last paragraph of your topic will also delete this topic."),
                          ZvTrNoop("Delete your topic \"%s\"?"), name);
    }
    if (!question.isEmpty() && AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes)
      return;
    // A call without a sender stands for the toolbar's delete button, which is passed to the host
    // instead.
    QObject* sender = Sender ? Sender : FDeleteButton;
    if (item) {
      FPanel.Host().DeleteItem(sender);
    } else {
      FPanel.Host().DeleteTopic(sender);
    }
    return;
  }

  FPanel.ClearParagObjects(brick);
  // The neighbour, the item, the uid, the tab state and the removal script are all read now,
  // because the paragraph can no longer be asked once it is deleted.
  TXMLTag* next = topic->BrickVal_GetNext(brick);
  TXMLTag* item = FBound.Item() ? FBound.Item() : topic->Item_FromBrickVal(brick);
  const bool panel = topic->BrickVal_GetPos(brick) == ZvBrickPosPanel;
  const QString uid = UidOf(brick);
  const bool inTab = topic->BrickVal_IsInsideTab(brick);
  // A paragraph with an aside background goes with its container.
  const QString removal = RemoveParagScript(inTab ? uid : ParagElementId(uid, HasAside(brick)), inTab);
  if (inTab) {
    // In a tab run the topic's options are shown and the following paragraph is not taken as the
    // next one to bind.
    FPanel.Host().ShowTopicOptions();
    next = nullptr;
  }
  // The removal script runs only after the topic has deleted the paragraph, so a refusal leaves
  // its element in the page.
  if (!topic->BrickVal_Delete(brick)) return;
  // The element is gone: nothing may refer to it any more.
  FBound.ParagraphDeleted();
  FPanel.ForgetObjectRefresh(brick);
  topic->SetModified(true);
  FPanel.RunJS(removal);
  // Counted after the deletion: zero means that this was the last panel, and the side bar goes
  // with it.
  if (panel && topic->GetPanelCount() == 0) FPanel.RunJS(RemoveSideBarScript());
  if (!panel) FPanel.UpdateParaLayout();

  // In a catalogue the item's first paragraph is bound next, elsewhere the one that followed. The
  // latter is null when the deleted paragraph was the last of its position.
  TXMLTag* bound = type == QLatin1String("catalogue") && item ? topic->Item_GetFirstBrickVal(item) : next;
  FPanel.MapToBrickVal(bound);
}

// ---- moves ----

void TZvBrickCommands::sbtMoveBrickDownClick() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TZvTopic* topic = FBound.Topic();
  TXMLTag* brick = FBound.BrickVal();
  TXMLTag* next = topic->BrickVal_GetNext(brick);
  if (!next) return;
  const bool body = topic->BrickVal_GetPos(brick) != ZvBrickPosPanel;
  // Refused before anything moves.
  if (body && topic->GetType() == QLatin1String("catalogue") && !topic->BrickVal_GetPrevious(brick)) {
    AppServices().MessageBox(ZvTr("The first paragraph of a catalog can not be moved or deleted."),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  bool reload = false;
  const bool inTab = topic->BrickVal_IsInsideTab(brick);
  if (inTab) {
    // Out of a tab run through its edge: nothing.
    if (!topic->BrickVal_IsInsideTab(next)) return;
    reload = true;
  } else if (topic->BrickVal_IsInsideTab(next)) {
    // A run of tabbed paragraphs counts as one: the paragraph goes past all of it.
    while (TXMLTag* after = topic->BrickVal_GetNext(next)) {
      if (!topic->BrickVal_IsInsideTab(after)) break;
      // When the loop ends, this is the last paragraph of the tab run, the one to be passed at the
      // end.
      next = after;
    }
    // Goes past the run one neighbour at a time, so the tabs keep their order. For P, A, B, C with
    // tabs A to C, the exchanges give A, P, B, C and then A, B, P, C; the exchange after the loop
    // gives A, B, C, P. The follower is looked up anew each time because the paragraph has moved.
    for (TXMLTag* cur = topic->BrickVal_GetNext(brick); cur && cur != next && topic->BrickVal_IsInsideTab(cur);
         cur = topic->BrickVal_GetNext(brick))
      if (!topic->BrickVal_Exchange(brick, cur)) return;
    reload = true;
  }
  if (!topic->BrickVal_Exchange(brick, next)) return;
  topic->SetModified(true);
  if (reload) {
    FBound.RefreshPreview(TZvPreviewScope::Page);
    return;
  }
  // Both ids name the container when the paragraph has an aside background, so the container moves
  // with its content.
  FPanel.RunJS(
      MoveAfterScript(ParagElementId(UidOf(brick), HasAside(brick)), ParagElementId(UidOf(next), HasAside(next))));
  FPanel.RunJS(ScrollToElementScript(UidOf(brick)));
  FPanel.UpdateParaLayout();
}

// The counterpart of the move down: data first, then one element or the whole page. Both moves
// pass the earlier paragraph to BrickVal_Exchange first.
void TZvBrickCommands::sbtMoveBrickUpClick() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  TZvTopic* topic = FBound.Topic();
  TXMLTag* brick = FBound.BrickVal();
  TXMLTag* prev = topic->BrickVal_GetPrevious(brick);
  if (!prev) return;
  const bool body = topic->BrickVal_GetPos(brick) != ZvBrickPosPanel;
  bool reload = false;
  const bool inTab = topic->BrickVal_IsInsideTab(brick);
  TXMLTag* target = prev;
  if (inTab) {
    // A tabbed paragraph moves only within its run; the first of the run stays where it is.
    if (!topic->BrickVal_IsInsideTab(prev)) return;
    reload = true;
  } else if (topic->BrickVal_IsInsideTab(prev)) {
    while (TXMLTag* before = topic->BrickVal_GetPrevious(target)) {
      if (!topic->BrickVal_IsInsideTab(before)) break;
      // Ends as the first paragraph of the tab run, the one that this paragraph must come to stand
      // before.
      target = before;
    }
    reload = true;
  }
  // The item's first paragraph of a catalogue stays first; checked before anything moves.
  if (body && topic->GetType() == QLatin1String("catalogue") && !topic->BrickVal_GetPrevious(target)) {
    // The target has nothing before it, so passing it would make this paragraph the first. This
    // also holds for a tab run at the start of an item.
    AppServices().MessageBox(ZvTr("The first paragraph of a catalog can not be moved or deleted."),
                             TZvMsgKind::Information, mbOK, mbOK);
    return;
  }
  // For A, B, C, P with tabs A to C, the target is A. The loop gives A, B, P, C and A, P, B, C,
  // and the exchange after it gives P, A, B, C.
  if (target != prev)
    for (TXMLTag* cur = topic->BrickVal_GetPrevious(brick); cur && cur != target && topic->BrickVal_IsInsideTab(cur);
         cur = topic->BrickVal_GetPrevious(brick))
      if (!topic->BrickVal_Exchange(cur, brick)) return;
  if (!topic->BrickVal_Exchange(target, brick)) return;
  topic->SetModified(true);
  if (reload) {
    FBound.RefreshPreview(TZvPreviewScope::Page);
    return;
  }
  // Only a move without tabs gets here, so the previous paragraph is also the target.
  FPanel.RunJS(
      MoveBeforeScript(ParagElementId(UidOf(brick), HasAside(brick)), ParagElementId(UidOf(prev), HasAside(prev))));
  FPanel.RunJS(ScrollToElementScript(UidOf(brick)));
  FPanel.UpdateParaLayout();
}

// ---- folding and PDF ----

void TZvBrickCommands::sbtToggleParagClick() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  // This is the new state, the opposite of the stored one; the buttons below and the last step go
  // by it.
  const bool folds = !FBound.Topic()->BrickVal_IsToggleTitle(FBound.BrickVal());
  FBound.Topic()->BrickVal_SetToggleTitle(FBound.BrickVal(), folds);
  if (sbtToggleParag) sbtToggleParag->setVisible(!folds);
  if (sbtToggleParagOff) sbtToggleParagOff->setVisible(folds);
  // No preview scope is asked for, because the next call replaces this one paragraph itself.
  FBound.Changed(TZvPreviewScope::None);
  FPanel.ReplaceParagInPreview(true, false);
  FPanel.UpdateParaLayout();
  // Comes after the replacement, since folding applied earlier would act on an element that is
  // then exchanged.
  if (folds) FPanel.ApplyToggleOnParag(FBound.BrickVal());
}

void TZvBrickCommands::sbtParagPrintClick(QObject* Sender) {
  // A click that arrives while the binding is updating is ignored.
  if (FBound.Updating() || !FBound.Topic() || !FBound.BrickVal()) return;
  TzvDialogParagPDFOptions dialog(&FPanel.Widget());
  // Needs BuildPrintButton to have run, as the dialog takes its title from that button's hint.
  dialog.setWindowTitle(FPrintButton->toolTip());
  if (auto* button = qobject_cast<QWidget*>(Sender)) {
    // The dialog opens 4 pixels below the button and 12 to its left. A sender that is not a widget
    // leaves the placing to the dialog.
    const QPoint below = button->mapToGlobal(QPoint(-12, button->height() + 4));
    dialog.move(below);
  }
  dialog.Load(FBound.Topic()->BrickVal_IsVisibleInPDF(FBound.BrickVal()));
  if (FPanel.ExecDialog(dialog) != QDialog::Accepted) return;
  FBound.Topic()->BrickVal_SetVisibleInPDF(FBound.BrickVal(), dialog.Visible());
  // Whether the paragraph shows in the PDF does not alter the preview, so the change is reported
  // without a refresh.
  FBound.Changed(TZvPreviewScope::None);
}

// ---- the controls ----

QList<QToolButton*> TZvBrickCommands::BuildToolbarButtons(QWidget* bar) {
  auto* duplicate = PanelToolButton(bar, "sbtDupBrick", ZvTrNoop("Duplicate this paragraph"), "content-copy");
  // Kept in a member because sbtDelBrickClick passes this button on when it is called without a
  // sender.
  FDeleteButton = PanelToolButton(bar, "sbtDelBrick", ZvTrNoop("Delete this paragraph"), "delete-outline");
  const auto tool = [](QWidget* parent, const char* name, const char* hint, const char* icon) {
    auto* b = Named(new QToolButton(parent), name);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    // Without the data module the button is still made, only without an icon.
    if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
    return b;
  };
  // The folding switch: one of the two shows, by the paragraph's state.
  sbtToggleParag =
      tool(bar, "sbtToggleParag", ZvTrNoop("Activate the folding of this paragraph"), "arrow-collapse-vertical");
  sbtToggleParagOff =
      tool(bar, "sbtToggleParagOff", ZvTrNoop("Deactivate the folding of this paragraph"), "arrow-expand-vertical");
  // Of the four buttons only the one that activates folding is not hidden at the start.
  for (QToolButton* b : {duplicate, FDeleteButton, sbtToggleParagOff}) b->hide();
  // Both switches call the same method. It reads the state from the paragraph, so it does not
  // matter which one was clicked.
  for (QToolButton* b : {sbtToggleParag, sbtToggleParagOff})
    connect(b, &QToolButton::clicked, this, [this] { sbtToggleParagClick(); });
  // The button passes itself as the sender, which makes its click open the dialog instead of
  // making a quick copy.
  connect(duplicate, &QToolButton::clicked, this, [this, duplicate] { sbtDupBrickClick(duplicate); });
  connect(FDeleteButton, &QToolButton::clicked, this, [this] { onQueryDelBrick(); });
  return {duplicate, FDeleteButton, sbtToggleParag, sbtToggleParagOff};
}

QList<QToolButton*> TZvBrickCommands::BuildMoveButtons(QWidget* body) {
  auto* up = PanelToolButton(body, "sbtMoveBrickUp", ZvTrNoop("Move this paragraph before"), "arrow-up");
  auto* down = PanelToolButton(body, "sbtMoveBrickDown", ZvTrNoop("Move this paragraph after"), "arrow-down");
  connect(up, &QToolButton::clicked, this, [this] { sbtMoveBrickUpClick(); });
  connect(down, &QToolButton::clicked, this, [this] { sbtMoveBrickDownClick(); });
  return {up, down};
}

QToolButton* TZvBrickCommands::BuildPrintButton(QWidget* body) {
  FPrintButton = PanelToolButton(body, "sbtParagPrint", "", "file-pdf-box");
  FPrintButton->setToolTip(ZvTr("PDF file"));
  connect(FPrintButton, &QToolButton::clicked, this, [this] { sbtParagPrintClick(FPrintButton); });
  return FPrintButton;
}

// Shows the folding switch that fits the bound paragraph. A topic that does not offer folding
// hides both buttons, whatever the paragraph's own state.
void TZvBrickCommands::ShowFoldSwitch() {
  if (!sbtToggleParag || !sbtToggleParagOff || !FBound.Topic() || !FBound.BrickVal()) return;
  if (!FBound.Topic()->GetToggleParags()) {
    sbtToggleParag->hide();
    sbtToggleParagOff->hide();
    return;
  }
  // The title is turned into plain text and trimmed, so one made only of markup or spaces counts
  // as empty.
  const QString title = HtmlToText(ReadSiteLocString(FBound.BrickVal(), QStringLiteral("title"), QString())).trimmed();
  const bool enabled = !title.isEmpty() && !FBound.BrickVal()->ReadBool(QStringLiteral("showhdate"), false);
  // Both are set alike, since either may be the visible one. A disabled switch stays in view and
  // still tells the state.
  sbtToggleParag->setEnabled(enabled);
  sbtToggleParagOff->setEnabled(enabled);
  const bool folds = FBound.Topic()->BrickVal_IsToggleTitle(FBound.BrickVal());
  sbtToggleParagOff->setVisible(folds);
  sbtToggleParag->setVisible(!folds);
}

// Sets only which of the two switches shows, by the paragraph's state. The topic's setting and the
// enabling are weighed in ShowFoldSwitch alone, which therefore has to run after this method for
// them to count.
void TZvBrickCommands::LoadCommandControls() {
  if (!FBound.Topic() || !FBound.BrickVal()) return;
  const bool folds = FBound.Topic()->BrickVal_IsToggleTitle(FBound.BrickVal());
  if (sbtToggleParag) sbtToggleParag->setVisible(!folds);
  if (sbtToggleParagOff) sbtToggleParagOff->setVisible(folds);
}
