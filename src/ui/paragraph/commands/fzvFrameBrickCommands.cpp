// The paragraph editor's operations on the bound paragraph as a whole: copies (quick, or
// through the duplicate dialog into this or another topic), the paragraph file export, the
// deletion asked in the page (with the item or topic going with a last paragraph), the moves
// among the paragraphs of the same position, the folding of its title, its PDF visibility,
// and two object-panel actions: the HTML5 video options and the tweets page.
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

#include "fzvDataModule.h"
#include "fzvDialogDuplicateItem.h"
#include "fzvDialogParagPDFOptions.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVNames.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDesignMarkup.h"
#include "uzvEditorScripts.h"
#include "uzvEmbeddedMediaRules.h" // the stored video heights
#include "uzvEventLog.h"
#include "uzvItems.h"
#include "uzvParagraph.h"
#include "uzvParagraphBackground.h"
#include "uzvParagraphCommandScripts.h"
#include "uzvParagraphPackages.h"
#include "uzvParagraphPanelRules.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

const QString kAsidePosition = QStringLiteral("design.bkg.aside.position");

// A null paragraph, or one without the setting, counts as having no aside; a value other than "no"
// counts as one. The scripts below depend on this answer, because a paragraph with an aside must
// be addressed through its container.
bool HasAside(TXMLTag* bv) {
  return bv && bv->ReadString(kAsidePosition, QStringLiteral("no")) != QLatin1String("no");
}

// Null gives an empty string. When a paragraph is deleted, its uid has to be read beforehand,
// because the removal script still needs it.
QString UidOf(const TXMLTag* bv) { return bv ? bv->GetAttr(QStringLiteral("uid")) : QString(); }

// The question of a paragraph that cannot go alone: two texts apart by an empty line.
QString TwoTexts(const char* first, const char* second, const QString& name = QString()) {
  QString b = ZvTr(second);
  // The test is for null, not for empty: a call without a name passes a default QString, which is
  // null and leaves the text as it is, while an empty but non-null name still replaces the
  // placeholder.
  if (!name.isNull()) b.replace(QLatin1String("%s"), name);
  return ZvTr(first) + QStringLiteral("\n\n") + b;
}

// The page address of a tweet from an address or pasted embed code: what precedes
// "/status/", from the address it belongs to.
QString ExtractTweetURL(const QString& text) {
  const qsizetype status = text.indexOf(QLatin1String("/status/"));
  if (status < 0) return text.trimmed();
  // The search runs backwards from "/status/", so in pasted embed code with several addresses the
  // nearest one before it is taken. With "/status/" at 40 and that "http" at 18, the 22 characters
  // from 18 on are returned.
  const qsizetype start = text.lastIndexOf(QLatin1String("http"), status);
  return start < 0 ? text.left(status).trimmed() : text.mid(start, status - start);
}

// The column of a page's body, made when the body has none yet.
QBoxLayout* PageColumn(QWidget* body) {
  // Builders that share a body end up in the same column: the first call installs it and later
  // calls find it here. With another kind of layout, each call adds a further holder instead.
  if (auto* column = qobject_cast<QBoxLayout*>(body->layout())) return column;
  if (QLayout* other = body->layout()) {
    // Another kind of layout: the new rows go into a widget of their own below it.
    auto* holder = new QWidget(body);
    other->addWidget(holder);
    return new QVBoxLayout(holder);
  }
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  return column;
}

} // namespace

// ---- copies ----

void TZvFrameBrick::sbtDupBrickClick(QObject* Sender) {
  // A null Sender makes one copy right after the source without asking; otherwise the dialog
  // decides on destination, number of copies or export. Topic and paragraph are kept in locals, so
  // the later steps work on the same pair even if the binding changes meanwhile.
  if (!FTopic || !FBrickVal) return;
  TZvTopic* topic = FTopic;
  TZvSite* site = topic->ParentSite();
  TXMLTag* source = FBrickVal;
  const QString sourceUid = UidOf(source);

  if (!Sender) {
    // Emptied first, so that the scripts run after the insertion are those added while this copy
    // was made and generated.
    if (site) site->FGP_DocReadyJs().clear();
    TXMLTag* copy = topic->BrickVal_Duplicate(source, QStringLiteral("insert"), topic);
    if (!copy) return;
    if (topic->BrickVal_IsInsideTab(copy)) {
      Q_EMIT ReloadPreviewRequested();
      return;
    }
    const QString html = GenerateBrick(*topic, copy, true, false, false);
    const QString styles = BrickVal_GetCssBkgStyles(*topic, copy);
    // The style rules go in before the element that uses them, so the copy appears styled from the
    // start. The ready scripts follow the insertion, because they may look for elements that exist
    // only then.
    if (!styles.isEmpty()) RunJS(AddStyleScript(styles));
    RunJS(InsertParagAfterScript(sourceUid), html);
    if (site && !site->FGP_DocReadyJs().isEmpty()) RunJS(site->FGP_DocReadyJs());
    UpdateParaLayout();
    return;
  }

  // The first and the last paragraph of the source's position in its item.
  TXMLTag* first = source;
  while (TXMLTag* p = topic->BrickVal_GetPrevious(first)) first = p;
  // Both ends are looked up before a copy is made. Afterwards a new copy could itself be the first
  // or last paragraph, and the insertion would be anchored on an element the page does not hold
  // yet.
  TXMLTag* last = source;
  while (TXMLTag* n = topic->BrickVal_GetNext(last)) last = n;

  TZvDialogDuplicateItem dialog(this, topic, topic->BrickVal_GetPos(source) == ZvBrickPosPanel ? zdwPanel : zdwParagraph);
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  if (dialog.rbtExport->isChecked()) {
    ExportBrickVal();
    return;
  }
  TZvTopic* dest = dialog.SelectedTopic();
  // Without a destination, or with a count of zero or less, the method ends before anything has
  // been changed.
  const int copies = TZvDialogDuplicateItem::CopiesOf(dialog.edtCopies->text());
  if (!dest || copies <= 0) return;

  if (site) site->FGP_DocReadyJs().clear();
  const QString pos = topic->GetDefaultParagPos();
  // Any default position other than "top" and "insert" is treated as the end, both for the order
  // of the html here and for the anchor chosen after the loop.
  const bool bottom = pos != QLatin1String("top") && pos != QLatin1String("insert");
  QString html, styles;
  bool tabbed = false;
  for (int i = 0; i < copies; ++i) {
    TXMLTag* copy = topic->BrickVal_Duplicate(source, pos, dest);
    // A failed copy is skipped and the remaining ones are still tried. Copies into another topic
    // are stored but not generated, since the page shown belongs to this topic.
    if (!copy || dest != topic) continue;
    tabbed = tabbed || topic->BrickVal_IsInsideTab(copy);
    const QString h = GenerateBrick(*topic, copy, true, false, false);
    const QString s = BrickVal_GetCssBkgStyles(*topic, copy);
    // Each copy made after the source or first stands before the earlier ones; copies at
    // the end stand in the order they were made, as the item holds them.
    if (bottom) {
      html += h;
      styles += s;
    } else {
      // Three copies made in the order A, B, C give the html C B A here, and A B C at the end. The
      // styles are joined in the same order, so rules and elements keep matching sequences.
      html = h + html;
      styles = s + styles;
    }
  }
  if (dest != topic) return;
  if (tabbed) {
    // A tab run cannot take new panes in place.
    Q_EMIT ReloadPreviewRequested();
    return;
  }
  if (!styles.isEmpty()) RunJS(AddStyleScript(styles));
  if (pos == QLatin1String("insert"))
    RunJS(InsertParagAfterScript(sourceUid), html);
  else if (pos == QLatin1String("top"))
    RunJS(InsertParagBeforeScript(UidOf(first)), html);
  else
    RunJS(InsertParagAfterScript(UidOf(last)), html);
  // The hover handlers are installed when generating the copies left no ready scripts to run.
  // Either way this follows the insertion.
  if (site && !site->FGP_DocReadyJs().isEmpty())
    RunJS(site->FGP_DocReadyJs());
  else
    RunJS(ToolbarHoverScript());
  UpdateParaLayout();
}

// With the English texts the filter becomes "paragraph files (*.zvp)" behind the prefix: "Text" is
// replaced, everything is lowered, the extension is changed, and the part after the bar is cut
// off. If a translation of "Text" does not occur in the translated filter, the description keeps
// its own wording and still gets the new extension.
static QString ParagraphFileFilter() {
  QString filter = ZvTr("Text files (*.txt)|*.txt");
  const QString text = ZvTr("Text");
  const qsizetype at = filter.indexOf(text, 0, Qt::CaseInsensitive);
  if (at >= 0) filter.replace(at, text.size(), ZvTr("Paragraph"));
  filter = filter.toLower().replace(QLatin1String(".txt"), QLatin1String(".zvp"));
  // The dialog takes the description with its pattern in brackets.
  return QStringLiteral("Zarvo ") + filter.section(u'|', 0, 0);
}

// Works on the bound paragraph, whether called directly or from the duplicate dialog. The proposed
// name joins the topic name and the lowered anchor name with a hyphen before it is turned into a
// file name.
void TZvFrameBrick::ExportBrickVal() {
  if (!FTopic || !FBrickVal) return;
  TXMLTag* source = FBrickVal;
  const QString anchor = FTopic->BrickVal_GetAnchorName(source, true).toLower();
  const QString proposed =
      MakeWebFileName(FTopic->GetTopicName() + u'-' + anchor, QString(), false, true, true) + QStringLiteral(".zvp");
  const QString caption = ZvTr("Export");
  const QString filter = ParagraphFileFilter();
  QString file;
  // When FSaveFileName is set it replaces the file dialog and receives the bare proposed name,
  // without the documents folder. The overwrite question below applies to both ways.
  if (FSaveFileName) {
    file = FSaveFileName(caption, proposed, filter);
  } else {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog's own overwrite confirmation is switched off because the question below asks it;
    // otherwise the user would be asked twice.
    file = QFileDialog::getSaveFileName(this, caption, folder + u'/' + proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  }
  if (file.isEmpty()) return;
  if (QFileInfo::exists(file)) {
    QString question = ZvTr("The file %s already exists in the directory you selected.<br><br>Do you want to replace it ?");
    question.replace(QLatin1String("<br>"), QLatin1String("\n"));
    question.replace(QLatin1String("%s"), u'"' + QFileInfo(file).fileName() + u'"');
    // No is the default button, and any answer but Yes leaves the existing file untouched.
    if (AppServices().MessageBox(question, TZvMsgKind::Confirmation, mbYes | mbNo, mbNo) != mbYes) return;
  }
  AppServices().BeginWaitCursor();
  const bool done = FTopic->BrickVal_Export(source, file);
  AppServices().EndWaitCursor();
  if (done) AppServices().MessageBox(ZvTr("Export successfully completed."), TZvMsgKind::Information, mbOK, mbOK);
}

// ---- deletion ----

void TZvFrameBrick::onQueryDelBrick() {
  // Nothing is deleted here: the script lets the page ask, and the paragraph reference inside it
  // tells which paragraph a yes concerns. The site must exist because BrickRef is given a
  // reference to it.
  if (!FTopic || !FBrickVal || !FTopic->ParentSite()) return;
  const bool panel = FTopic->BrickVal_GetPos(FBrickVal) == ZvBrickPosPanel;
  const QString question = panel ? ZvTr("Delete the selected panel ?") : ZvTr("Delete the selected paragraph ?");
  RunJS(DeleteQuestionScript(question, BrickRef(*FTopic->ParentSite(), FBrickVal)));
}

// Does the deletion once it has been confirmed. A paragraph that may go alone is removed without a
// further question; when BrickVal_CanDelete returns a text, the item or topic is handed to the
// callbacks and the paragraph itself is not touched here.
void TZvFrameBrick::sbtDelBrickClick(QObject* Sender) {
  if (!FTopic || !FBrickVal) return;
  TZvTopic* topic = FTopic;
  TXMLTag* brick = FBrickVal;
  const QString type = topic->GetType();

  if (!topic->BrickVal_CanDelete(brick).isEmpty()) {
    // The paragraph cannot go alone: its item or its topic goes with it, after a Yes.
    const int items = int(topic->Item_GetAllItems().size());
    const QString name = topic->GetTopicName();
    QString question;
    bool item = false;
    if (type == QLatin1String("catalogue")) {
      // With two or more items only the item goes; with a single one the whole catalogue does, and
      // the question names it.
      item = items >= 2;
      question = item ? TwoTexts(ZvTrNoop("The first paragraph of an item can not be deleted without deleting the item itself."),
                                 ZvTrNoop("Delete this item from your catalog ?"))
                      : TwoTexts(ZvTrNoop("Deleting this last item of your catalog will also delete this catalog."),
                                 ZvTrNoop("Delete your catalog \"%s\" ?"), name);
    } else if (type == QLatin1String("album")) {
      // An album with two or more photos leaves the question empty, so no message box appears
      // below and the item is passed on for deletion directly.
      item = items >= 2;
      if (!item)
        question = TwoTexts(ZvTrNoop("Deleting the last photo of your album will also delete this album."),
                            ZvTrNoop("Delete your album \"%s\" ?"), name);
    } else {
      question = TwoTexts(ZvTrNoop("Deleting this last paragraph of your topic will also delete this topic."),
                          ZvTrNoop("Delete your topic \"%s\" ?"), name);
    }
    if (!question.isEmpty() && AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo, mbNo) != mbYes) return;
    // The callbacks get the delete button as sender when none was passed. If the callback that is
    // needed has not been set, nothing is deleted.
    QObject* sender = Sender ? Sender : sbtDelBrick;
    if (item) {
      if (FDeleteItem) FDeleteItem(sender);
    } else if (FDeleteTopic) {
      FDeleteTopic(sender);
    }
    return;
  }

  ClearParagObjects(brick);
  // Neighbour, item, position, uid and tab state are all read while the paragraph is still in the
  // topic; after BrickVal_Delete the pointer must not be used to ask for them.
  TXMLTag* next = topic->BrickVal_GetNext(brick);
  TXMLTag* item = FItem ? FItem : topic->Item_FromBrickVal(brick);
  const bool panel = topic->BrickVal_GetPos(brick) == ZvBrickPosPanel;
  const QString uid = UidOf(brick);
  const bool inTab = topic->BrickVal_IsInsideTab(brick);
  // A paragraph with an aside background goes with its container.
  const QString removal = RemoveParagScript(inTab ? uid : ParagElementId(uid, HasAside(brick)), inTab);
  if (inTab) {
    if (FShowTopicOptions) FShowTopicOptions();
    // After a tabbed paragraph no neighbour is bound. In a catalogue the item's first paragraph is
    // still chosen at the end.
    next = nullptr;
  }
  // A refused deletion returns before the removal script runs, so the page keeps the element and
  // the panel keeps its binding.
  if (!topic->BrickVal_Delete(brick)) return;
  // The element is gone: nothing may refer to it any more.
  FBrickVal = nullptr;
  if (FObjectUpdateBrickVal == brick) FObjectUpdateBrickVal = nullptr;
  topic->SetModified(true);
  RunJS(removal);
  // The count is taken after the deletion, so zero means that the last panel has just gone and the
  // side bar would stand empty.
  if (panel && topic->GetPanelCount() == 0) RunJS(RemoveSideBarScript());
  if (!panel) UpdateParaLayout();

  TXMLTag* bound = type == QLatin1String("catalogue") && item ? topic->Item_GetFirstBrickVal(item) : next;
  MapToBrickVal(bound);
}

// ---- moves ----

void TZvFrameBrick::sbtMoveBrickDownClick() {
  // The order in the topic is changed by exchanging neighbours, and the page follows either by
  // moving one element or by a reload. At the end of the position there is no next paragraph and
  // nothing happens.
  if (!FTopic || !FBrickVal) return;
  TZvTopic* topic = FTopic;
  TXMLTag* brick = FBrickVal;
  TXMLTag* next = topic->BrickVal_GetNext(brick);
  if (!next) return;
  const bool body = topic->BrickVal_GetPos(brick) != ZvBrickPosPanel;
  // Refused before anything moves.
  if (body && topic->GetType() == QLatin1String("catalogue") && !topic->BrickVal_GetPrevious(brick)) {
    // Applies to the first body paragraph of a catalogue item, recognised by having no previous
    // one. Panels are exempt through body.
    AppServices().MessageBox(ZvTr("The first paragraph of a catalog can not be moved or deleted."), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  bool reload = false;
  const bool inTab = topic->BrickVal_IsInsideTab(brick);
  if (inTab) {
    // Out of a tab run through its edge: nothing.
    if (!topic->BrickVal_IsInsideTab(next)) return;
    // A tab's title and its pane are separate elements in the page, so moving the paragraph's
    // element alone would not reorder the tabs; the preview is loaded again instead.
    reload = true;
  } else if (topic->BrickVal_IsInsideTab(next)) {
    // A run of tabbed paragraphs counts as one: the paragraph goes past all of it.
    while (TXMLTag* after = topic->BrickVal_GetNext(next)) {
      if (!topic->BrickVal_IsInsideTab(after)) break;
      next = after;
    }
    // For the order P T1 T2 T3 Q, next is now T3. The loop exchanges P with T1 and T2, and the
    // exchange after it with T3, which gives T1 T2 T3 P Q and keeps the run in order. The
    // neighbour is read anew each time because the paragraph has moved.
    for (TXMLTag* cur = topic->BrickVal_GetNext(brick); cur && cur != next && topic->BrickVal_IsInsideTab(cur);
         cur = topic->BrickVal_GetNext(brick))
      if (!topic->BrickVal_Exchange(brick, cur)) return;
    reload = true;
  }
  if (!topic->BrickVal_Exchange(brick, next)) return;
  topic->SetModified(true);
  if (reload) {
    Q_EMIT ReloadPreviewRequested();
    return;
  }
  // A neighbour with an aside is addressed by its container as well; placed after the inner
  // element, the paragraph would land inside the neighbour's background.
  RunJS(MoveAfterScript(ParagElementId(UidOf(brick), HasAside(brick)), ParagElementId(UidOf(next), HasAside(next))));
  RunJS(ScrollToElementScript(UidOf(brick)));
  UpdateParaLayout();
}

// The mirror of the move down. The exchanges are called with the upper paragraph first and the
// lower one second in both methods.
void TZvFrameBrick::sbtMoveBrickUpClick() {
  if (!FTopic || !FBrickVal) return;
  TZvTopic* topic = FTopic;
  TXMLTag* brick = FBrickVal;
  TXMLTag* prev = topic->BrickVal_GetPrevious(brick);
  if (!prev) return;
  const bool body = topic->BrickVal_GetPos(brick) != ZvBrickPosPanel;
  bool reload = false;
  const bool inTab = topic->BrickVal_IsInsideTab(brick);
  // The paragraph to end up above: the direct neighbour, or the first of a tabbed run when that
  // neighbour belongs to one.
  TXMLTag* target = prev;
  if (inTab) {
    if (!topic->BrickVal_IsInsideTab(prev)) return;
    reload = true;
  } else if (topic->BrickVal_IsInsideTab(prev)) {
    while (TXMLTag* before = topic->BrickVal_GetPrevious(target)) {
      if (!topic->BrickVal_IsInsideTab(before)) break;
      target = before;
    }
    reload = true;
  }
  // The item's first paragraph of a catalogue stays first; checked before anything moves.
  if (body && topic->GetType() == QLatin1String("catalogue") && !topic->BrickVal_GetPrevious(target)) {
    // The test looks at the target, not at the moved paragraph. In an item H A P, moving P up has
    // A as target, which has a predecessor, so it is allowed; moving A up has H as target and is
    // refused.
    AppServices().MessageBox(ZvTr("The first paragraph of a catalog can not be moved or deleted."), TZvMsgKind::Information,
                             mbOK, mbOK);
    return;
  }
  // For Q T1 T2 P the target is T1. The loop exchanges T2 and P, giving Q T1 P T2, and the last
  // exchange gives Q P T1 T2.
  if (target != prev)
    for (TXMLTag* cur = topic->BrickVal_GetPrevious(brick); cur && cur != target && topic->BrickVal_IsInsideTab(cur);
         cur = topic->BrickVal_GetPrevious(brick))
      if (!topic->BrickVal_Exchange(cur, brick)) return;
  if (!topic->BrickVal_Exchange(target, brick)) return;
  topic->SetModified(true);
  if (reload) {
    Q_EMIT ReloadPreviewRequested();
    return;
  }
  // Only plain neighbours get this far, since the tab cases have returned with a reload; prev and
  // target are therefore the same paragraph.
  RunJS(MoveBeforeScript(ParagElementId(UidOf(brick), HasAside(brick)), ParagElementId(UidOf(prev), HasAside(prev))));
  RunJS(ScrollToElementScript(UidOf(brick)));
  UpdateParaLayout();
}

// ---- folding and PDF ----

void TZvFrameBrick::sbtToggleParagClick() {
  if (!FTopic || !FBrickVal) return;
  // The new state is the opposite of the stored one, which is why both folding buttons can share
  // this handler. The button left visible is the one for the opposite action.
  const bool folds = !FTopic->BrickVal_IsToggleTitle(FBrickVal);
  FTopic->BrickVal_SetToggleTitle(FBrickVal, folds);
  if (sbtToggleParag) sbtToggleParag->setVisible(!folds);
  if (sbtToggleParagOff) sbtToggleParagOff->setVisible(folds);
  FTopic->SetModified(true);
  ReplaceParagInPreview(true, false);
  UpdateParaLayout();
  // Replacing the paragraph in the preview puts in a new element, so the folding has to be applied
  // after that and not before.
  if (folds) ApplyToggleOnParag(FBrickVal);
}

void TZvFrameBrick::sbtParagPrintClick(QObject* Sender) {
  if (FUpdating || !FTopic || !FBrickVal) return;
  TzvDialogParagPDFOptions dialog(this);
  dialog.setWindowTitle(sbtParagPrint->toolTip());
  if (auto* button = qobject_cast<QWidget*>(Sender)) {
    // Opens the dialog 4 pixels below the button and 12 to the left of its edge: for a button 24
    // high, the corner lies at (-12, 28) from the button's own. Without a widget as sender the
    // dialog keeps its default place.
    const QPoint below = button->mapToGlobal(QPoint(-12, button->height() + 4));
    dialog.move(below);
  }
  (FTopic->BrickVal_IsVisibleInPDF(FBrickVal) ? dialog.rbtVisible : dialog.rbtNotVisible)->setChecked(true);
  if (ExecDialog(dialog) != QDialog::Accepted) return;
  FTopic->BrickVal_SetVisibleInPDF(FBrickVal, dialog.rbtVisible->isChecked());
  FTopic->SetModified(true);
}

// ---- HTML5 video and tweets ----

void TZvFrameBrick::OnVideoH5Change() {
  // FUpdating keeps values that are being loaded from being written back. Testing one combo box
  // covers the other controls, as BuildCommandControls creates them together.
  if (FUpdating || !FTopic || !FBrickVal || !cbxVideoH5playerW) return;
  FBrickVal->WriteString(QStringLiteral("video.width"), cbxVideoH5playerW->currentText());
  // The height is converted on the way in, and LoadCommandControls converts it back with
  // ShownVideoHeight; the two must stay counterparts. All six values are written on every change,
  // so defaults become stored values too.
  FBrickVal->WriteString(QStringLiteral("video.height"), StoredVideoHeight(cbxVideoH5playerH->currentText()));
  FBrickVal->WriteBool(QStringLiteral("video.controls"), chkVideoH5Controls->isChecked());
  FBrickVal->WriteBool(QStringLiteral("video.autoplay"), chkVideoH5Autoplay->isChecked());
  FBrickVal->WriteBool(QStringLiteral("video.loop"), chkVideoH5Loop->isChecked());
  FBrickVal->WriteBool(QStringLiteral("video.preload"), chkVideoH5Preload->isChecked());
  FTopic->SetModified(true);
  RefreshParagObject();
}

void TZvFrameBrick::sbtGetTweetsIDClick() {
  if (!FBrickVal || !edtTweetsURL) return;
  // Lowered so that the comparison with the expected beginning does not depend on how the address
  // was typed.
  const QString url = ExtractTweetURL(edtTweetsURL->text().toLower());
  const QString secure = TweetsHomeAddress();
  QString plain = secure;
  plain.replace(QLatin1String("https://"), QLatin1String("http://"));
  // Both the https and the http form of the beginning are accepted, and the address must be longer
  // than 20 characters: one of exactly 20 is refused even with the right beginning.
  if (url.size() <= 20 || (!url.startsWith(secure) && !url.startsWith(plain))) {
    AppServices().MessageBox(ZvTr("Please enter the URL of a twitter page starting with %s").replace(QLatin1String("%s"), secure),
                             TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  OpenWebAddress(url);
}

// ---- the controls ----

void TZvFrameBrick::BuildCommandControls() {
  // Makes a named tool button for both bars below. Without DataModule1 the button simply has no
  // icon.
  const auto tool = [this](QWidget* parent, const char* name, const char* hint, const char* icon) {
    auto* b = Named(new QToolButton(parent), name);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
    return b;
  };
  // The folding switch: one of the two shows, by the paragraph's state.
  sbtToggleParag = tool(Panel1, "sbtToggleParag", ZvTrNoop("Activate the folding of this paragraph"), "arrow-collapse-vertical");
  sbtToggleParagOff =
      tool(Panel1, "sbtToggleParagOff", ZvTrNoop("Deactivate the folding of this paragraph"), "arrow-expand-vertical");
  if (auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout())) {
    // Both buttons go in at the same index, so the second insertion pushes the first to the right.
    // With the delete button at 3, sbtToggleParag ends at 4 and sbtToggleParagOff at 5. If the
    // delete button is not in this layout, indexOf gives -1 and the pair goes to the front.
    const int at = bar->indexOf(sbtDelBrick) + 1;
    bar->insertWidget(at, sbtToggleParagOff);
    bar->insertWidget(at, sbtToggleParag);
  }
  sbtToggleParagOff->hide();
  for (QToolButton* b : {sbtToggleParag, sbtToggleParagOff})
    connect(b, &QToolButton::clicked, this, [this] { sbtToggleParagClick(); });
  // The button passes itself as sender, which selects the way through the dialog; a null sender
  // would make the quick copy.
  connect(sbtDupBrick, &QToolButton::clicked, this, [this] { sbtDupBrickClick(sbtDupBrick); });
  // The click leads to the question in the page, not straight to sbtDelBrickClick.
  connect(sbtDelBrick, &QToolButton::clicked, this, [this] { onQueryDelBrick(); });
  connect(sbtMoveBrickUp, &QToolButton::clicked, this, [this] { sbtMoveBrickUpClick(); });
  connect(sbtMoveBrickDown, &QToolButton::clicked, this, [this] { sbtMoveBrickDownClick(); });
  connect(sbtParagPrint, &QToolButton::clicked, this, [this] { sbtParagPrintClick(sbtParagPrint); });

  {
    QWidget* body = Body(cpParaH5Video);
    auto* form = new QFormLayout;
    PageColumn(body)->addLayout(form);
    cbxVideoH5playerW = Named(new QComboBox(body), "cbxVideoH5playerW");
    cbxVideoH5playerW->setEditable(true);
    cbxVideoH5playerW->addItems({QStringLiteral("425px"), QStringLiteral("480px"), QStringLiteral("640px"),
                                 QStringLiteral("960px"), QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%")});
    cbxVideoH5playerH = Named(new QComboBox(body), "cbxVideoH5playerH");
    cbxVideoH5playerH->setEditable(true);
    cbxVideoH5playerH->addItems({QStringLiteral("16:9"), QStringLiteral("4:3"), QStringLiteral("3:4"), QStringLiteral("9:16"),
                                 QStringLiteral("349px"), QStringLiteral("390px"), QStringLiteral("510px"),
                                 QStringLiteral("750px")});
    auto* w = new QLabel(QString::fromUtf8(ZvTrNoop("Width")), body);
    auto* h = new QLabel(QString::fromUtf8(ZvTrNoop("Height")), body);
    w->setBuddy(cbxVideoH5playerW);
    h->setBuddy(cbxVideoH5playerH);
    form->addRow(w, cbxVideoH5playerW);
    form->addRow(h, cbxVideoH5playerH);
    chkVideoH5Controls = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Controls")), body), "chkVideoH5Controls");
    chkVideoH5Autoplay = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Auto Start")), body), "chkVideoH5Autoplay");
    chkVideoH5Loop = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Loop")), body), "chkVideoH5Loop");
    chkVideoH5Preload = Named(new QCheckBox(QString::fromUtf8(ZvTrNoop("Auto Preload")), body), "chkVideoH5Preload");
    for (QCheckBox* c : {chkVideoH5Controls, chkVideoH5Autoplay, chkVideoH5Loop, chkVideoH5Preload}) {
      form->addRow(c);
      connect(c, &QCheckBox::toggled, this, [this] { OnVideoH5Change(); });
    }
    for (QComboBox* c : {cbxVideoH5playerW, cbxVideoH5playerH}) {
      connect(c, &QComboBox::activated, this, [this] { OnVideoH5Change(); });
      // The line edit exists because the boxes were made editable above; otherwise the pointer
      // would be null. Typed text is taken on Enter or on leaving the field, not at each key.
      connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnVideoH5Change(); });
    }
  }
  {
    QWidget* body = Body(cpParaTweets);
    auto* row = new QHBoxLayout;
    PageColumn(body)->addLayout(row);
    edtTweetsURL = Named(new QLineEdit(body), "edtTweetsURL");
    edtTweetsURL->setAccessibleName(QString::fromUtf8(ZvTrNoop("Twitter page")));
    sbtGetTweetsID = tool(body, "sbtGetTweetsID", ZvTrNoop("Open this twitter page"), "open-in-new");
    row->addWidget(edtTweetsURL);
    row->addWidget(sbtGetTweetsID);
    connect(sbtGetTweetsID, &QToolButton::clicked, this, [this] { sbtGetTweetsIDClick(); });
  }
}

// Shows the stored state of the bound paragraph. FUpdating must be set while this runs: a check
// box that changes emits toggled, and OnVideoH5Change would then store boxes that have not been
// loaded yet.
void TZvFrameBrick::LoadCommandControls() {
  if (!FTopic || !FBrickVal) return;
  const bool folds = FTopic->BrickVal_IsToggleTitle(FBrickVal);
  if (sbtToggleParag) sbtToggleParag->setVisible(!folds);
  if (sbtToggleParagOff) sbtToggleParagOff->setVisible(folds);
  if (cbxVideoH5playerW) {
    cbxVideoH5playerW->setCurrentText(FBrickVal->ReadString(QStringLiteral("video.width"), QStringLiteral("100%")));
    // The default of 56.25% is 9 divided by 16, the height of a 16:9 picture as a share of its
    // width.
    cbxVideoH5playerH->setCurrentText(ShownVideoHeight(FBrickVal->ReadString(QStringLiteral("video.height"), QStringLiteral("56.25%"))));
    chkVideoH5Controls->setChecked(FBrickVal->ReadBool(QStringLiteral("video.controls"), true));
    chkVideoH5Autoplay->setChecked(FBrickVal->ReadBool(QStringLiteral("video.autoplay"), false));
    chkVideoH5Loop->setChecked(FBrickVal->ReadBool(QStringLiteral("video.loop"), false));
    chkVideoH5Preload->setChecked(FBrickVal->ReadBool(QStringLiteral("video.preload"), false));
  }
}
