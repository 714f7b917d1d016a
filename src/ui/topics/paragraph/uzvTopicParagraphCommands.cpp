// The paragraph commands of the topics frame: the entries of the preview's paragraph menu,
// each a thin front end of an operation of the paragraph editor (which has the clicked
// paragraph loaded), and the posted add and delete steps that the page's commands use.
#include "uzvTopicParagraphCommands.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <optional>

#include "fzvBrickValueLists.h"
#include "fzvBrickDesignPage.h"
#include "fzvBrickCommands.h"
#include "fzvBrickObjectSettings.h"
#include "fzvFrameBrick.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "uzvTopicsPreviewMenus.h"
#include "sDVXML.h"
#include "uzvEditorScripts.h"
#include "uzvItems.h"
#include "uzvParagraphInsertion.h"
#include "uzvPreviewBridge.h"
#include "uzvTopic.h"

namespace {

// Selects the branch that ParagMenuClick() runs for an entry. Its switch has a case for each value
// and no default, so a new value does nothing there until it gets a case of its own.
enum class TOp {
  EditTitle,
  EditText,
  Object,
  AddAfter,
  Duplicate,
  AddParagraph,
  AddPanel,
  Props,
  PdfFile,
  Width,
  ChangePicture,
  MoveBefore,
  MoveAfter,
  Delete
};

// An editor operation that edits the object a paragraph already has.
using TParagMenuEditObject = void (*)(TZvFrameBrick& editor);

// One entry of the paragraph menu and what it runs. For object entries Kind is the object (none:
// no object), and when the paragraph already uses the object named by Used, Edit edits it
// instead.
struct TParagEntry {
  // Compared with the object name of the menu's QAction, case-sensitive and in full, so the
  // spelling must follow the action, "mmu" prefixes included.
  const char* Name;
  TOp Op;
  // Read for Props and Width entries, where it goes to the editor unchanged; the other operations
  // ignore it.
  int Arg = 0;
  std::optional<TZvParaObject> Kind = {};
  // An entry that sets Used must set Edit too, because ParagMenuClick() calls Edit without testing
  // it.
  const char* Used = nullptr;
  TParagMenuEditObject Edit = nullptr;
};

void ParagMenuBrowsePicture(TZvFrameBrick& e) { e.Editor(TZvParaObject::Picture)->EditEntry(-1); }
void ParagMenuBrowseVideo(TZvFrameBrick& e) { e.Editor(TZvParaObject::Video)->EditEntry(-1); }
void ParagMenuBrowseAudio(TZvFrameBrick& e) { e.Editor(TZvParaObject::Audio)->EditEntry(-1); }
void ParagMenuConfigurePoll(TZvFrameBrick& e) { e.Editor(TZvParaObject::Poll)->EditEntry(-1); }
void ParagMenuConfigureMailingList(TZvFrameBrick& e) { e.Editor(TZvParaObject::MailingList)->EditEntry(-1); }
// Presses the Add button of the link list, so the menu runs whatever that button is connected to.
// Nothing happens when the list has no such button, and Qt ignores click() on a disabled one.
void ParagMenuAddLinks(TZvFrameBrick& e) {
  if (QToolButton* add = e.ValueLists().ValueList(TZvValueList::Link).Add) add->click();
}

using K = TZvParaObject;

// Each name occurs once, so the order of the rows does not affect the lookup. The Width arguments
// are twelfths of the full width: three quarters is 9, two thirds is 8 and a half is 6.
const TParagEntry kParagMenu[] = {
    {"mnuEditParagTitle", TOp::EditTitle},
    {"mnuEditParagText", TOp::EditText},
    {"mnuNoParagObj", TOp::Object},
    {"mnuAddParagPicture", TOp::Object, 0, K::Picture, "picture", ParagMenuBrowsePicture},
    {"mnuAddParagTable", TOp::Object, 0, K::Table},
    {"mnuAddParagForm", TOp::Object, 0, K::Form},
    {"mnuAddParagGMap", TOp::Object, 0, K::GMap},
    {"mnuAddParagYoutube", TOp::Object, 0, K::YouTube},
    {"mnuAddParagH5Video", TOp::Object, 0, K::Video, "video", ParagMenuBrowseVideo},
    {"mnuAddParagH5Audio", TOp::Object, 0, K::Audio, "audio", ParagMenuBrowseAudio},
    {"mnuAddParagPoll", TOp::Object, 0, K::Poll, "poll", ParagMenuConfigurePoll},
    {"mnuAddParagMailing", TOp::Object, 0, K::MailingList, "mailinglist", ParagMenuConfigureMailingList},
    {"mnuAddParagTweets", TOp::Object, 0, K::Tweets},
    {"mnuAddParagChart", TOp::Object, 0, K::Chart},
    {"mmuAddParagTimeCounter", TOp::Object, 0, K::Countdown},
    {"mmuAddParagVimeo", TOp::Object, 0, K::Vimeo},
    {"mmuAddParagPercentage", TOp::Object, 0, K::PercentBars},
    {"mmuAddParagKeyFigure", TOp::Object, 0, K::KeyFigureBars},
    {"mmuAddParagNote", TOp::Object, 0, K::PostIt},
    {"mmuAddParagPlan", TOp::Object, 0, K::PlanPrice},
    {"mnuAddParagCard", TOp::Object, 0, K::VCard},
    {"mnuAddParagTimeline", TOp::Object, 0, K::Timeline},
    {"mmuAddParagRating", TOp::Object, 0, K::Ratings},
    {"mmuAddParagLottie", TOp::Object, 0, K::Lottie},
    {"mnuAddParagLinkList", TOp::Object, 0, K::MultiLinks, "multilinks", ParagMenuAddLinks},
    {"mnuAddParagTikTok", TOp::Object, 0, K::TikTok},
    {"mnuTopicAddBrick", TOp::AddAfter},
    {"mnuTopicDuplicateParag", TOp::Duplicate},
    {"mnuTopicAddParag", TOp::AddParagraph},
    {"mnuTopicAddPanel", TOp::AddPanel},
    {"mnuTopicParagBookmark", TOp::Props, 1},
    {"mnuTopicParagDate", TOp::Props, 0},
    {"PDFfile1", TOp::PdfFile},
    {"mnuTopicParagDisplay", TOp::Props, -1000},
    {"mnuTopicParagFullWidth", TOp::Width, 12},
    {"mnuTopicParag3QuarterWidth", TOp::Width, 9},
    {"mnuTopicParag2ThirdWidth", TOp::Width, 8},
    {"mnuTopicParagHalfWidth", TOp::Width, 6},
    {"mnuTopicParagThirdWidth", TOp::Width, 4},
    {"mnuTopicParagQuarterWidth", TOp::Width, 3},
    {"mnuTopicChangePicture", TOp::ChangePicture},
    {"mnuTopicMoveBefore", TOp::MoveBefore},
    {"mnuTopicMoveAfter", TOp::MoveAfter},
    {"mnuTopicDeleteParag", TOp::Delete},
};

// Gives a pointer into the static table, valid for the whole run, or null for a name that is not
// in it. ConnectParagMenu() and ParagMenuClick() share this lookup, so they agree on which entries
// belong here.
const TParagEntry* EntryOf(const QString& name) {
  for (const TParagEntry& e : kParagMenu)
    if (name == QLatin1String(e.Name)) return &e;
  return nullptr;
}

// Starts the page's inline editor on the first element the selector finds in the block.
QString InlineEditScript(const QString& blockId, const char* inner) {
  // The inner selector goes between double quotes as it stands, so it must contain none itself;
  // "h2" and ".ptext" are the ones in use. If it finds nothing, [0] passes undefined to doCKEdit.
  return QStringLiteral("doCKEdit($(") + PreviewJSString(u'#' + blockId) + QStringLiteral(").find(\"") +
         QLatin1String(inner) + QStringLiteral("\")[0])");
}

} // namespace

TZvTopicParagraphCommands::TZvTopicParagraphCommands(IZvTopicsPartHost& host) : H(host) {}

// The queued call runs when the event loop regains control, and Qt drops it if the host widget is
// destroyed first. With a hook set, nothing is queued: the step runs only if the hook runs it.
void TZvTopicParagraphCommands::PostCall(const QString& name, const std::function<void()>& step) {
  if (FOnPostCall)
    FOnPostCall(name, step);
  else
    QMetaObject::invokeMethod(H.Widget(), step, Qt::QueuedConnection);
}

void TZvTopicParagraphCommands::PostAddParagraph(bool bPanel) {
  // The countdowns stop only on a topic being edited; the add-paragraph step comes in any case.
  if (H.FrameBrick() && H.CurrentTopic()) H.RunPreviewJS(StopCountdownsScript());
  // The step outlives this call, so bPanel is captured by value; this object must still exist when
  // the step runs.
  PostCall(bPanel ? QStringLiteral("WMAddPara(1)") : QStringLiteral("WMAddPara(0)"),
           [this, bPanel] { WMAddPara(bPanel); });
}

void TZvTopicParagraphCommands::WMAddPara(bool bPanel) {
  // Tested here as well as before posting, since the editor may have gone by the time the queued
  // step runs.
  if (H.FrameBrick())
    H.FrameBrick()->sbtAddBrickClick(bPanel ? TZvAddOrigin::PanelButton : TZvAddOrigin::ParagraphButton);
}

void TZvTopicParagraphCommands::PostDelParagraph() {
  PostCall(QStringLiteral("WMDelPara"), [this] { WMDelPara(); });
}

void TZvTopicParagraphCommands::WMDelPara() {
  // The Delete entry of the menu does not come through here; it calls onQueryDelBrick() directly.
  if (H.FrameBrick()) H.FrameBrick()->ParagraphCommands().sbtDelBrickClick(nullptr);
}

void TZvTopicParagraphCommands::ConnectParagMenu() {
  for (QAction* a : H.PreviewMenus().ParagraphMenuEntries()) {
    // Actions without a row in the table keep the connections they have.
    if (!EntryOf(a->objectName())) continue;
    // Removes every receiver of this action's triggered signal, so a second call does not make one
    // click run the command twice. Handlers connected elsewhere to the same signal go too.
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    // The host widget is the context object, so the connection ends when the widget is destroyed.
    QObject::connect(a, &QAction::triggered, H.Widget(), [this, a] { ParagMenuClick(a); });
  }
}

// A null action, a name outside the table or a missing editor ends the call before anything is
// changed.
void TZvTopicParagraphCommands::ParagMenuClick(QAction* entry) {
  const TParagEntry* e = entry ? EntryOf(entry->objectName()) : nullptr;
  if (!e || !H.FrameBrick()) return;
  TZvFrameBrick& brick = *H.FrameBrick();
  switch (e->Op) {
  case TOp::EditTitle:
  case TOp::EditText:
    // The action's data holds the id of the clicked block. The title is looked for in its h2 and
    // the text in its .ptext element.
    if (H.CurrentTopic())
      H.RunPreviewJS(InlineEditScript(entry->data().toString(), e->Op == TOp::EditTitle ? "h2" : ".ptext"));
    break;
  case TOp::Object:
    // With the picture entry, a paragraph whose "picture" field is in use gets
    // ParagMenuBrowsePicture(), while one without it gets a new picture object. Rows without Used
    // go straight to SetParagObject().
    if (e->Used && H.ContextBrick() &&
        TZvTopic::BrickVal_GetFieldUsed(H.ContextBrick(), QLatin1String(e->Used), false)) {
      e->Edit(brick);
    } else {
      // For mnuNoParagObj the Kind is empty, which asks the editor for a paragraph without an
      // object.
      brick.SetParagObject(e->Kind, nullptr);
    }
    break;
  case TOp::AddAfter:
    // The new block follows the kind of the clicked one: a panel after a panel, otherwise a
    // paragraph. Without a topic or a clicked block the flag is false, giving a paragraph.
    PostAddParagraph(H.CurrentTopic() && H.ContextBrick() &&
                     H.CurrentTopic()->BrickVal_GetPos(H.ContextBrick()) == ZvBrickPosPanel);
    break;
  // The entry as sender: the duplicate dialog, as the panel's button opens it.
  case TOp::Duplicate: brick.ParagraphCommands().sbtDupBrickClick(entry); break;
  case TOp::AddParagraph: PostAddParagraph(false); break;
  // Runs at once, unlike AddAfter and AddParagraph, which are posted and first stop the
  // countdowns.
  case TOp::AddPanel: brick.sbtAddBrickClick(TZvAddOrigin::OtherCommand); break;
  case TOp::Props: brick.DesignPage().sbtParagPropsClick(e->Arg); break;
  case TOp::PdfFile: brick.ParagraphCommands().sbtParagPrintClick(nullptr); break;
  case TOp::Width: brick.SetParagWidth(e->Arg); break;
  case TOp::ChangePicture: brick.Editor(TZvParaObject::Picture)->EditEntry(-1); break;
  case TOp::MoveBefore: brick.ParagraphCommands().sbtMoveBrickUpClick(); break;
  case TOp::MoveAfter: brick.ParagraphCommands().sbtMoveBrickDownClick(); break;
  case TOp::Delete: brick.ParagraphCommands().onQueryDelBrick(); break;
  }
}
