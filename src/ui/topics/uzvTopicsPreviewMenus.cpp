// The preview's context menus: a right click runs a script in the page that finds the block
// under the mouse and sends "popupmenu=topic:" back; the frame then fits the paragraph, item
// or group item menu to that block and shows it at the clicked point. The paragraph and group
// item entries run the editor's operations.
#include "uzvTopicsPreviewMenus.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>

#include "fzvFrameBrick.h"
#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "fzvNewTopicPanel.h"
#include "uzvTopicParagraphCommands.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopicGroupCommands.h"
#include "uzvTopicPanelCommands.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvPageCommands.h"
#include "uzvParagraphObjects.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvPageUids.h"

namespace {

// One row of a menu table, read by BuildMenu from top to bottom. Nesting is written flat: a row
// with Sub 1 becomes the heading of a sub-menu, the rows after it go inside, and a row with Sub -1
// returns to the menu around it without making an entry.
struct TMenuEntry {
  const char* Name; // nullptr: a separator
  // A null caption in a row with Sub 0 makes a separator. Separators are named as well, so
  // mnuEditSeparator and mnuTopicParagSep1 can be hidden like entries. Captions are source texts;
  // BuildMenu translates them once, when the menu is made.
  const char* Caption;
  int Sub = 0; // 1 opens a sub-menu, -1 closes it
};

// Entries in menu order; a sub-menu's entries follow it up to its closing row.
const TMenuEntry kParagEntries[] = {
    {"mnuEditParagTitle", ZvTrNoop("Edit title")},
    {"mnuEditParagText", ZvTrNoop("Edit text")},
    {"mnuEditSeparator", nullptr},
    {"mnuAddParagObject", ZvTrNoop("Add object"), 1},
    {"mnuNoParagObj", ZvTrNoop("Delete current object")},
    {"mnuAddParagPicture", ZvTrNoop("Picture")},
    {"mnuAddParagTable", ZvTrNoop("Table")},
    {"mnuAddParagForm", ZvTrNoop("Form")},
    {"mnuAddParagGMap", ZvTrNoop("Google Map")},
    {"mnuAddParagYoutube", ZvTrNoop("Youtube Video")},
    {"mnuAddParagH5Video", ZvTrNoop("HTML5 Video")},
    {"mnuAddParagH5Audio", ZvTrNoop("HTML5 Audio")},
    {"mnuAddParagPoll", ZvTrNoop("Poll")},
    {"mnuAddParagMailing", ZvTrNoop("Mailing List")},
    {"mnuAddParagTweets", ZvTrNoop("Twitter Widget")},
    {"mnuAddParagChart", ZvTrNoop("Chart")},
    {"mmuAddParagTimeCounter", ZvTrNoop("Time counter")},
    {"mmuAddParagVimeo", ZvTrNoop("Vimeo")},
    {"mmuAddParagPercentage", ZvTrNoop("Percentage")},
    {"mmuAddParagKeyFigure", ZvTrNoop("Key figure")},
    {"mmuAddParagNote", ZvTrNoop("Note")},
    {"mmuAddParagPlan", ZvTrNoop("Plan")},
    {"mnuAddParagCard", ZvTrNoop("Card")},
    {"mnuAddParagTimeline", ZvTrNoop("Timeline")},
    {"mmuAddParagRating", ZvTrNoop("Rating")},
    {"mmuAddParagLottie", ZvTrNoop("Lottie animation")},
    {"mnuAddParagLinkList", ZvTrNoop("List of Links")},
    {"mnuAddParagTikTok", ZvTrNoop("TikTok video")},
    {nullptr, nullptr, -1},
    {"mnuTopicAddBrick", ZvTrNoop("Add")},
    {"mnuTopicDuplicateParag", ZvTrNoop("Duplicate")},
    {"mnuTopicAddParag", ZvTrNoop("Add a paragraph")},
    {"mnuTopicAddPanel", ZvTrNoop("Add a sidebar panel")},
    {"MenuItem3", nullptr},
    {"mnuTopicParagProps", ZvTrNoop("Paragraph properties"), 1},
    {"mnuTopicParagBookmark", ZvTrNoop("Bookmark")},
    {"mnuTopicParagDate", ZvTrNoop("Date")},
    {"PDFfile1", ZvTrNoop("PDF file")},
    {"mnuTopicParagDisplay", ZvTrNoop("Display")},
    {nullptr, nullptr, -1},
    {"mnuTopicParagWidth", ZvTrNoop("Paragraph width"), 1},
    {"mnuTopicParagFullWidth", ZvTrNoop("Full page width")},
    {"mnuTopicParag3QuarterWidth", ZvTrNoop("3/4 page width")},
    {"mnuTopicParag2ThirdWidth", ZvTrNoop("2/3 page width")},
    {"mnuTopicParagHalfWidth", ZvTrNoop("1/2 page width")},
    {"mnuTopicParagThirdWidth", ZvTrNoop("1/3 page width")},
    {"mnuTopicParagQuarterWidth", ZvTrNoop("1/4 page width")},
    {nullptr, nullptr, -1},
    {"mnuTopicChangePicture", ZvTrNoop("Change picture...")},
    {"mnuTopicParagSep1", nullptr},
    {"mnuTopicMoveBefore", ZvTrNoop("Move up")},
    {"mnuTopicMoveAfter", ZvTrNoop("Move down")},
    {"N1", nullptr},
    {"mnuTopicDeleteParag", ZvTrNoop("Delete")},
};

// The menu of album and catalogue items, also used for a click on the page beside them.
// ShowItemsMenu sets most captions again at each opening, so many texts here are only starting
// values. mnuTopicItemsAddPic, with its three positions, is shown for albums alone.
const TMenuEntry kItemEntries[] = {
    {"mnuTopicItemChangePicture", ZvTrNoop("Change picture...")},
    {"N3", nullptr},
    {"mnuTopicItemsDuplicate", ZvTrNoop("Duplicate")},
    {"mnuTopicItemDuplicateInfo", ZvTrNoop("Copy to other products")},
    {"mnuSaveItemAsPDF", ZvTrNoop("Save as PDF")},
    {"MenuItem8", nullptr},
    {"mnuTopicItemsDelete", ZvTrNoop("Delete")},
    {"mnuTopicItemsMoveup", ZvTrNoop("Move up")},
    {"mnuTopicItemsMovedown", ZvTrNoop("Move down")},
    {"MenuItem5", nullptr},
    {"mnuTopicItemsAddPic", ZvTrNoop("Add pictures..."), 1},
    {"mnuTopicItemsAddPicStart", ZvTrNoop("At the beginning of the album")},
    {"mnuTopicItemsAddPicAfter", ZvTrNoop("After the current picture")},
    {"mnuTopicItemsAddPicEnd", ZvTrNoop("At the end of the album")},
    {nullptr, nullptr, -1},
    {"mnuTopicItemsAdd", ZvTrNoop("Add")},
    {"mnuTopicItemsGridview", ZvTrNoop("Gridview")},
    {"mnuTopicItemsArrange", ZvTrNoop("Arrange")},
    {"MenuItem12", nullptr},
    {"mnuTopicItemsImport", ZvTrNoop("Import products")},
    {"mnuTopicItemsExport", ZvTrNoop("Export products")},
    {"mnuSaveAsPDF", ZvTrNoop("Save as PDF")},
};

// The menu of a group page, holding the entries for one member topic and those for the group
// itself. ShowGroupItemsMenu hides one or the other by what was clicked. The two deletions have
// separate names: mnuGroupItemDelete for the member, mnuGroupDelete for the group.
const TMenuEntry kGroupEntries[] = {
    {"mnuEditGroupItemText", ZvTrNoop("Edit text")},
    {"MenuItem36", nullptr},
    {"mnuGroupItemMoveUp", ZvTrNoop("Move up")},
    {"mnuGroupItemMoveDown", ZvTrNoop("Move down")},
    {"MenuItem53", nullptr},
    {"mnuGroupItemDuplicate", ZvTrNoop("Duplicate this topic")},
    {"mnuGroupItemEditMeta", ZvTrNoop("Date")},
    {"mmuGroupItemSortDate", ZvTrNoop("Sort by date")},
    {"mnuGroupItemUngroup", ZvTrNoop("Remove from group...")},
    {"mnuGroupItemDelete", ZvTrNoop("Delete this topic")},
    {"N7", nullptr},
    {"mnuGroupTopicEdit", ZvTrNoop("Edit group content")},
    {"mnuGroupItemAddTopic", ZvTrNoop("Add a new topic")},
    {"N8", nullptr},
    {"mnuGroupDelete", ZvTrNoop("Delete")},
};

// A menu of its own rather than a part of the items menu: PopupAddPictures opens it at a page
// point, with no clicked item and so no entry for a place after the current picture.
const TMenuEntry kAddPicsEntries[] = {
    {"mnuAddPicsStart", ZvTrNoop("At the beginning of the album")},
    {"mnuAddPicsEnd", ZvTrNoop("At the end of the album")},
};

// The object kinds of a paragraph, in the order they are tested: the first object in use
// gives the entries' texts.
struct TObjectKind {
  // The kind whose name, from ParagraphObjectName, is looked up among the fields the paragraph
  // uses.
  TZvParaObject Kind;
  // Caption for the mnuAddParagObject heading while this object is in use; it stands in place of
  // the "Add an object" texts.
  const char* Replace;
  // Caption for mnuNoParagObj, the entry that is visible only when some object is in use.
  const char* None;
  // Name of an add entry to hide while this object is in use, or null to hide none. A name put
  // here must also be in the list that ShowParagraphMenu shows again at each opening; otherwise
  // the entry would stay hidden for later paragraphs.
  const char* AlsoHidden;
};
// Order matters: ShowParagraphMenu stops at the first kind in use, so a paragraph with both a
// Picture and a Table gets the Picture's texts. A kind without a row counts as no object, and the
// menu then offers to add one.
const TObjectKind kObjectKinds[] = {
    {TZvParaObject::Picture, ZvTrNoop("Replace the Picture with..."), ZvTrNoop("No picture"), nullptr},
    {TZvParaObject::Table, ZvTrNoop("Replace the Table with..."), ZvTrNoop("No table"), "mnuAddParagTable"},
    {TZvParaObject::Form, ZvTrNoop("Replace the Form with..."), ZvTrNoop("No form"), "mnuAddParagForm"},
    {TZvParaObject::GMap, ZvTrNoop("Replace the Google Map with..."), ZvTrNoop("No Google map"), "mnuAddParagGMap"},
    {TZvParaObject::YouTube, ZvTrNoop("Replace the YouTube Video with..."), ZvTrNoop("No YouTube video"),
     "mnuAddParagYoutube"},
    {TZvParaObject::Video, ZvTrNoop("Replace the HTML5 Video with..."), ZvTrNoop("No HTML5 video"), nullptr},
    {TZvParaObject::Audio, ZvTrNoop("Replace the HTML5 Audio with..."), ZvTrNoop("No HTML5 audio"), nullptr},
    {TZvParaObject::Poll, ZvTrNoop("Replace the Poll with..."), ZvTrNoop("No poll"), nullptr},
    {TZvParaObject::MailingList, ZvTrNoop("Replace this Mailing List with..."), ZvTrNoop("No Mailing list"), nullptr},
    {TZvParaObject::Tweets, ZvTrNoop("Replace this Twitter Widget with..."), ZvTrNoop("No Twitter Widget"), nullptr},
    {TZvParaObject::Chart, ZvTrNoop("Replace this Chart with..."), ZvTrNoop("No chart"), nullptr},
    {TZvParaObject::Countdown, ZvTrNoop("Replace this Time counter with..."), ZvTrNoop("No time counter"), nullptr},
    {TZvParaObject::Vimeo, ZvTrNoop("Replace current object with..."), ZvTrNoop("No object"), nullptr},
    {TZvParaObject::PercentBars, ZvTrNoop("Replace current object with..."), ZvTrNoop("No object"), nullptr},
    {TZvParaObject::KeyFigureBars, ZvTrNoop("Replace current object with..."), ZvTrNoop("No object"), nullptr},
    {TZvParaObject::PostIt, ZvTrNoop("Replace current object with..."), ZvTrNoop("No object"), nullptr},
    {TZvParaObject::PlanPrice, ZvTrNoop("Replace current object with..."), ZvTrNoop("No object"), nullptr},
    {TZvParaObject::VCard, ZvTrNoop("Replace current object with..."), ZvTrNoop("No object"), nullptr},
    {TZvParaObject::Timeline, ZvTrNoop("Replace current object with..."), ZvTrNoop("No object"), nullptr},
    {TZvParaObject::Ratings, ZvTrNoop("Replace the Rating with..."), ZvTrNoop("No rating"), nullptr},
    {TZvParaObject::Lottie, ZvTrNoop("Replace the Lottie animation with..."), ZvTrNoop("No Lottie animation"), nullptr},
    {TZvParaObject::TikTok, ZvTrNoop("Replace the TikTok video with..."), ZvTrNoop("No TikTok video"), nullptr},
    {TZvParaObject::MultiLinks, ZvTrNoop("Replace the list of links with..."), ZvTrNoop("No list of links"), nullptr},
    {TZvParaObject::PdfViewer, ZvTrNoop("Replace current object with..."), ZvTrNoop("No object"), nullptr},
};

// Turns a table into a QMenu owned by the given widget. The array is taken by reference so that N,
// and with it the loop's end, comes from the table itself. connectEntry is called for plain
// entries only, not for separators or sub-menu headings.
template <size_t N>
QMenu* BuildMenu(QWidget* owner, const char* name, const TMenuEntry (&entries)[N],
                 const std::function<void(QAction*)>& connectEntry) {
  auto* menu = new QMenu(owner);
  menu->setObjectName(QLatin1String(name));
  // The last menu in the list receives the next row. For kParagEntries it grows to two at
  // mnuAddParagObject and shrinks to one at the closing row. Each opening row needs its closing
  // row, and one closing row too many would remove the top menu and leave nothing for the next row
  // to go into.
  QList<QMenu*> stack{menu};
  for (const TMenuEntry& e : entries) {
    if (e.Sub < 0) {
      stack.removeLast();
      continue;
    }
    QAction* a = nullptr;
    if (e.Sub > 0) {
      QMenu* sub = stack.last()->addMenu(ZvTr(e.Caption));
      // A sub-menu is named through its heading action, not through the QMenu, so MenuAction can
      // find it and change its text or visibility like any entry.
      a = sub->menuAction();
      stack << sub;
    } else if (!e.Caption) {
      a = stack.last()->addSeparator();
    } else {
      a = stack.last()->addAction(ZvTr(e.Caption));
      connectEntry(a);
    }
    // The name is set after connectEntry has run. That works because the connected handler reads
    // the name when the entry is triggered, not when it is connected.
    a->setObjectName(QLatin1String(e.Name));
  }
  return menu;
}

// Hiding the heading action of a sub-menu, such as mnuTopicParagWidth, takes the whole sub-menu
// out of its parent. The action is used without a null test, so it must come from a name that is
// in one of the tables.
void Show(QAction* a, bool on) { a->setVisible(on); }

} // namespace

// The menus are not made here. BuildPreviewMenus has to run before a menu is shown or MenuAction
// can find an entry.
TZvTopicsPreviewMenus::TZvTopicsPreviewMenus(IZvTopicsPartHost& host) : H(host) {}

// Finds the command by the entry's object name, which is the Name of its table row, so renaming a
// row means changing it here too. Names not listed go to ItemMenuClick; when that returns false,
// the name is logged and nothing runs.
void TZvTopicsPreviewMenus::RunMenuEntry(QAction* a) {
  // Both PDF entries run the same command, and the action is not passed on, so the command is not
  // told which of the two was chosen.
  if (a->objectName() == QLatin1String("mnuSaveAsPDF") || a->objectName() == QLatin1String("mnuSaveItemAsPDF"))
    H.ItemCommands().mnuSaveasPDFClick(); // save as PDF
  else if (a->objectName() == QLatin1String("mmuGroupItemSortDate"))
    H.GroupCommands().mmuGroupItemSortDateClick();
  else if (a->objectName() == QLatin1String("mnuGroupDelete"))
    H.PanelCommands().btnRubDeleteClick(a);
  else if (a->objectName() == QLatin1String("mnuGroupItemAddTopic"))
    H.NewTopic().dvlStartNewTopicClick(a);
  else if (a->objectName() == QLatin1String("mnuEditGroupItemText"))
    H.GroupCommands().mnuEditGroupItemTextClick();
  else if (a->objectName() == QLatin1String("mnuGroupItemMoveUp"))
    H.GroupCommands().mnuGroupItemMoveUpClick();
  else if (a->objectName() == QLatin1String("mnuGroupItemMoveDown"))
    H.GroupCommands().mnuGroupItemMoveDownClick();
  else if (a->objectName() == QLatin1String("mnuGroupItemDuplicate"))
    H.GroupCommands().mnuGroupItemDuplicateClick();
  else if (a->objectName() == QLatin1String("mnuGroupItemEditMeta"))
    H.GroupCommands().mnuGroupItemEditMetaClick();
  else if (a->objectName() == QLatin1String("mnuGroupItemUngroup"))
    H.GroupCommands().mnuGroupItemUngroupClick();
  else if (a->objectName() == QLatin1String("mnuGroupItemDelete"))
    H.GroupCommands().mnuGroupItemDeleteClick(a);
  else if (a->objectName() == QLatin1String("mnuGroupTopicEdit"))
    H.sbtEditMenuClick();
  else if (!H.ItemCommands().ItemMenuClick(a)) // album and catalogue items (items/)
    AppServices().Log(QStringLiteral("Preview menu entry without a command: ") + a->objectName());
}

// Makes the four menus once; they are kept and fitted anew at each opening. A second call would
// make another set beside the first, since the frame's widget owns them all.
void TZvTopicsPreviewMenus::BuildPreviewMenus() {
  const auto connectEntry = [this](QAction* a) {
    // The widget as context ends the connection when the widget is destroyed. The handler also
    // uses this object, which therefore has to live as long as an entry can be triggered.
    QObject::connect(a, &QAction::triggered, H.Widget(), [this, a] { RunMenuEntry(a); });
  };
  popTopicParag = BuildMenu(H.Widget(), "popTopicParag", kParagEntries, connectEntry);
  // Comes after popTopicParag is set, because ParagraphMenuEntries and MenuAction find no
  // paragraph entries before that.
  H.ParagraphCommands().ConnectParagMenu();
  popTopicItems = BuildMenu(H.Widget(), "popTopicItems", kItemEntries, connectEntry);
  popGroupItems = BuildMenu(H.Widget(), "popGroupItems", kGroupEntries, connectEntry);
  popAddPics = BuildMenu(H.Widget(), "popAddPics", kAddPicsEntries, connectEntry);
  H.ItemCommands().BuildItemMenus(); // album and catalogue items (items/)
  // MenuAction returns null until the menus exist, so these two calls have to stay below the
  // building of their menus.
  MenuAction(QStringLiteral("mnuTopicChangePicture"))->setVisible(false);
  MenuAction(QStringLiteral("mnuTopicItemsAddPic"))->setVisible(false);
  // The group item stays marked in the page while its menu shows.
  QObject::connect(popGroupItems, &QMenu::aboutToHide, H.Widget(), [this] {
    // The block id left by ShowGroupItemsMenu. It is empty before the first opening and "0" when
    // the click hit no member; in both cases nothing was marked, so no script is needed.
    const QString id = popGroupItems->property("zvBlock").toString();
    if (!id.isEmpty() && id != QLatin1String("0"))
      H.RunPreviewJS(QStringLiteral("$(\".lve-selected\").removeClass(\"lve-selected\");"));
  });
}

// Looks an entry up by name in the four menus, sub-menus included, and returns the first match, so
// a name should occur in one table only. The result is null for an unknown name or before the
// menus are built; the methods that fit the menus use it untested, so the names they pass must be
// in a table.
QAction* TZvTopicsPreviewMenus::MenuAction(const QString& name) const {
  for (QMenu* menu : {popTopicParag, popTopicItems, popGroupItems, popAddPics})
    if (menu)
      if (auto* a = menu->findChild<QAction*>(name)) return a;
  // Second pass for sub-menu headings: their actions are reached through the QMenu they open.
  for (QMenu* menu : {popTopicParag, popTopicItems, popGroupItems, popAddPics})
    if (menu)
      for (QMenu* sub : menu->findChildren<QMenu*>())
        if (sub->menuAction()->objectName() == name) return sub->menuAction();
  return nullptr;
}

// The way back from PreviewContextMenu, which divides by the zoom. At zoom 1.5 the page point
// (100, 40) lies at (150, 60) in the preview area, and that is mapped to the screen. Without a
// browser the zoom counts as 1.
QPoint TZvTopicsPreviewMenus::PreviewPointToGlobal(int x, int y) const {
  // Page points are CSS pixels; the view shows them scaled by its zoom.
  const double zoom = H.Preview() ? H.Preview()->zoomFactor() : 1.0;
  const QWidget* w = H.PreviewArea();
  return w->mapToGlobal(QPoint(qRound(x * zoom), qRound(y * zoom)));
}

// The common last step of all the menus here. The menu is opened through the frame's seam rather
// than by QMenu directly, so tests can replace the showing.
void TZvTopicsPreviewMenus::PopupAt(QMenu* menu, int x, int y) {
  const QPoint at = PreviewPointToGlobal(x, y);
  H.Seams().ShowMenu(menu, at);
}

void TZvTopicsPreviewMenus::PopupAddPictures(int x, int y) { PopupAt(popAddPics, x, y); }

// The search goes into sub-menus, so the list holds their entries and the separators too, not just
// the top level. It is empty before BuildPreviewMenus.
QList<QAction*> TZvTopicsPreviewMenus::ParagraphMenuEntries() const {
  return popTopicParag ? popTopicParag->findChildren<QAction*>() : QList<QAction*>();
}

// ---- the right click ----

QString TZvTopicsPreviewMenus::PreviewContextScript(int x, int y) const {
  // An empty script means no menu: PreviewContextMenu then runs nothing. This is the case without
  // a paragraph editor, without a current topic or while the content panel is not shown.
  if (!H.FrameBrick() || !H.CurrentTopic() || !EditorFlags().ContentPanelShown) return {};
  const QString type = H.CurrentTopic()->GetType();
  const QString xy = QStringLiteral("var X=%1,Y=%2,e=document.elementFromPoint(X,Y),t;").arg(x).arg(y);
  // An album or catalogue has two kinds of click. While no paragraph is bound or selected, the
  // page is taken as the list of items and the answer ends in 1; otherwise the click is looked up
  // as in an ordinary page of paragraphs.
  const bool itemIndex = (type == QLatin1String("album") || type == QLatin1String("catalogue")) &&
                         (!H.FrameBrick()->Binding().BrickVal() || !H.BrickSelected());
  // The script climbs from the clicked element to the nearest item and sends its id; failing that,
  // an ancestor with the id "content" gives id 0, the page itself. Outside both, nothing is sent.
  // The arg() call binds to the last literal only, so the coordinates already put into xy are not
  // touched by it.
  if (itemIndex) {
    const QString isItem = type == QLatin1String("album")
                               ? QStringLiteral("t.id&&t.id.indexOf('pict-')===0")
                               : QStringLiteral("t.id&&t.classList&&t.classList.contains('thumbnail')");
    return QStringLiteral(
               "(function(){if(document.getElementById('div_co')||document.getElementById('div_se')||"
               "typeof appmsg==='undefined')return;") +
           xy +
           QStringLiteral(
               "for(t=e;t&&t.nodeType===1;t=t.parentElement)if(%1){appmsg('popupmenu=topic:'+t.id+','+X+','+Y+',1');"
               "return;}for(t=e;t&&t.nodeType===1;t=t.parentElement)if(t.id==='content'){"
               "appmsg('popupmenu=topic:0,'+X+','+Y+',1');return;}})();")
               .arg(isItem);
  }
  // Finds two things. n tells what was hit: 0 inside an object (pobj), otherwise -1 inside an H2
  // title, otherwise -2 for text; an object inside a title is therefore an object. b is the
  // nearest ancestor whose id leads to a zv-para element, or null when the climb reaches the
  // document.
  const QString findBlock = QStringLiteral(
      "if(!e)return;var n=-2;for(t=e;t&&t.nodeType===1;t=t.parentElement){if(t.classList.contains('pobj')){n=0;break;}}"
      "if(n!==0)for(t=e;t&&t.nodeType===1;t=t.parentElement){if(t.tagName==='H2'){n=-1;break;}}"
      "var b=e;while(b&&b.nodeType===1){var f=b.id?document.getElementById(b.id):null;"
      "if(f&&f.classList.contains('zv-para'))break;b=b.parentElement;}if(b&&b.nodeType!==1)b=null;");
  // For a group the fourth field is the uid of the clicked member topic instead of n, and a click
  // beside the members still answers, with id 0. Marking the member is left to ShowGroupItemsMenu.
  if (type == QLatin1String("group"))
    return QStringLiteral("(function(){") + xy + findBlock +
           QStringLiteral(
               "if(b)appmsg('popupmenu=topic:'+b.id+','+X+','+Y+','+b.getAttribute('data-topic-uid'));"
               "else appmsg('popupmenu=topic:0,'+X+','+Y+',0');})();");
  // A click outside the paragraphs sends nothing. Otherwise the mark moves to the clicked block,
  // and select_brick is sent before popupmenu so that the selection is asked for ahead of the
  // menu. Removing lve-selected inside the loop is no problem, as the live list is gathered by
  // lve-editable.
  return QStringLiteral("(function(){") + xy + findBlock +
         QStringLiteral(
             "if(!b)return;var l=document.getElementsByClassName('lve-editable');"
             "for(var i=0;i<l.length;i++)l[i].classList.remove('lve-selected');b.classList.add('lve-selected');"
             "appmsg('select_brick:'+b.getAttribute('data-pbv'));"
             "appmsg('popupmenu=topic:'+b.id+','+X+','+Y+','+n);})();");
}

// Turns the view's point into CSS pixels, as elementFromPoint expects. At zoom 1.5 a click at
// (150, 60) asks for the page point (100, 40). A zoom of zero or less counts as 1 to keep the
// division valid. The menu opens later, when the page answers with "popupmenu=topic:".
void TZvTopicsPreviewMenus::PreviewContextMenu(const QPoint& pos) {
  // Rounding here and again in PreviewPointToGlobal can move the menu by a pixel or so: at zoom 3,
  // 100 becomes 33 and comes back as 99.
  const double zoom = H.Preview() && H.Preview()->zoomFactor() > 0 ? H.Preview()->zoomFactor() : 1.0;
  const QString script = PreviewContextScript(qRound(pos.x() / zoom), qRound(pos.y() / zoom));
  if (!script.isEmpty()) H.RunPreviewJS(script);
}

// ---- "popupmenu=topic:" ----

void TZvTopicsPreviewMenus::PopupTopicMenu(const QString& args) {
  // Used without a null test: the caller must make sure that a topic is current.
  TZvTopic* topic = H.CurrentTopic();
  const bool album = topic->GetType() == QLatin1String("album");
  // Cleared before anything can return, so a click on the page itself or on an unknown block does
  // not leave the block of the previous menu as context.
  H.SetContextBrick(nullptr);
  // The fields are id, x, y and a fourth one. "0,120,300,1" is a click on an item page beside its
  // items and leads to ShowItemsMenu; "abc,120,300,-1" is a paragraph's title and leads to
  // ShowParagraphMenu, if abc is found in the topic.
  const QStringList f = CommandFields(args);
  QString id = f.value(0);
  if (id != QLatin1String("0")) {
    // Item ids carry a five-character prefix before the uid: "prod-abc" becomes "abc". "pict-" is
    // removed in albums only.
    if (id.startsWith(QLatin1String("prod-")))
      id = id.mid(5);
    else if (album && id.startsWith(QLatin1String("pict-")))
      id = id.mid(5);
    // Goes through all the paragraphs of each item, not just the first, by way of the first one's
    // parent. The uid is compared in the form PageUid gives it, because the id comes from the
    // page.
    for (TXMLTag* item : topic->Item_GetAllItems()) {
      TXMLTag* first = topic->Item_GetFirstBrickVal(item);
      if (!first) continue;
      for (TXMLTag* bv : first->Parent()->Children())
        if (PageUid(bv->GetAttr(QStringLiteral("uid"))) == id) {
          H.SetContextBrick(bv);
          break;
        }
      if (H.ContextBrick()) break;
    }
  }
  const auto x = CommandInt(f.value(1)), y = CommandInt(f.value(2));
  if (!x || !y) return;
  const QPoint at(*x, *y);
  // Has to come before the fourth field is read as a number: for a group it holds a topic uid, and
  // the test for a number could end the method without a menu.
  if (topic->GetType() == QLatin1String("group")) {
    ShowGroupItemsMenu(id, f, at);
    return;
  }
  auto n = CommandInt(f.value(3));
  if (!n) return;
  const auto a = [this](const char* name) {
    return MenuAction(QLatin1String(name));
  };
  // A title (-1) or text (below -1) click offers the matching edit entry and keeps the block id in
  // both entries' data. n is then set to 0, so the rest goes on as for an object click, where
  // these entries are hidden.
  if (*n < 0) {
    Show(a("mnuEditParagTitle"), *n == -1);
    Show(a("mnuEditParagText"), *n != -1);
    a("mnuEditParagTitle")->setData(id);
    a("mnuEditParagText")->setData(id);
    Show(a("mnuEditSeparator"), true);
    n = 0;
  } else {
    for (const char* name : {"mnuEditParagTitle", "mnuEditParagText", "mnuEditSeparator"}) Show(a(name), false);
  }
  // The actions keep their state from one opening to the next. These four are hidden first, and
  // the menu that follows shows the ones it needs; mnuTopicParagProps is the reverse, shown here
  // and hidden again for albums.
  for (const char* name :
       {"mnuTopicChangePicture", "mnuTopicItemChangePicture", "mnuTopicItemsAddPic", "mnuTopicItemDuplicateInfo"})
    Show(a(name), false);
  Show(a("mnuTopicParagProps"), true);
  // A block the page knows but the topic does not gets no menu. Id 0 passes, since it never has a
  // context paragraph.
  if (!H.ContextBrick() && id != QLatin1String("0")) return;
  if (*n == 0 && id != QLatin1String("0"))
    ShowParagraphMenu(id, at);
  else if (*n == 1)
    ShowItemsMenu(id, at);
}

// Fits the paragraph menu to the context paragraph, which PopupTopicMenu has set, and shows it.
// Every entry that depends on the paragraph is set on both branches where it matters, because the
// same menu serves albums, panels and paragraphs in turn.
void TZvTopicsPreviewMenus::ShowParagraphMenu(const QString& id, const QPoint& at) {
  Q_UNUSED(id);
  TZvTopic* topic = H.CurrentTopic();
  TXMLTag* bv = H.ContextBrick();
  const auto a = [this](const char* name) {
    return MenuAction(QLatin1String(name));
  };
  // The editor is bound first: the album branch below reads its binding. The paragraph stays
  // selected even when that branch returns without a menu.
  H.SelectBrick(bv);
  H.ShowEditorPage(TZvTopicsEditorPage::Content);
  const bool album = topic->GetType() == QLatin1String("album");
  // Position 2 is the sidebar: such a paragraph is called a panel in the captions and gets no
  // width sub-menu.
  const bool panel = topic->BrickVal_GetPos(bv) == 2;
  if (album) {
    TXMLTag* item = topic->Item_FromBrickVal(bv);
    // In an album only the first paragraph of an item, its picture, has this menu.
    if (!H.FrameBrick()->Binding().BrickVal() || !item || topic->Item_GetFirstBrickVal(item) != bv) return;
    Show(a("mnuTopicChangePicture"), true);
    Show(a("mnuTopicParagProps"), false);
    a("mnuTopicDeleteParag")->setText(ZvTr("Delete this picture"));
  } else {
    a("mnuTopicAddBrick")
        ->setText(panel ? ZvTr("Add a new panel after this one...") : ZvTr("Add a new paragraph after this one..."));
    a("mnuTopicAddBrick")->setIcon(a(panel ? "mnuTopicAddPanel" : "mnuTopicAddParag")->icon());
    if (!panel) a("mnuTopicAddPanel")->setText(ZvTr("Add a sidebar panel") + QStringLiteral("..."));
    a("mnuTopicDuplicateParag")
        ->setText(ZvTr("Export") + u'/' +
                  (panel ? ZvTr("Duplicate this panel...") : ZvTr("Duplicate this paragraph") + QStringLiteral("...")));
    a("mnuTopicMoveBefore")->setText(panel ? ZvTr("Move this panel before") : ZvTr("Move this paragraph before"));
    a("mnuTopicMoveAfter")->setText(panel ? ZvTr("Move this panel after") : ZvTr("Move this paragraph after"));
    a("mnuTopicDeleteParag")->setText(panel ? ZvTr("Delete this panel") : ZvTr("Delete this paragraph"));
    Show(a("mnuTopicParagWidth"), !panel);
    Show(a("mnuTopicParagSep1"), !panel);
    a("mnuTopicParagDate")->setProperty("imageIndex", bv->ReadBool(QStringLiteral("showhdate"), false) ? 25 : 28);
    const bool visible = topic->BrickVal_IsVisible(bv);
    // Set at each opening because Qt flips a checkable action when it is chosen; the mark must
    // show the paragraph's stored state, not what the last click left.
    a("mnuTopicParagDisplay")->setCheckable(true);
    a("mnuTopicParagDisplay")->setChecked(visible);
    a("mnuTopicParagDisplay")->setProperty("imageIndex", visible ? -1 : 27);
  }
  // The object in use decides the object entries.
  const TObjectKind* used = nullptr;
  for (const TObjectKind& k : kObjectKinds)
    if (TZvTopic::BrickVal_GetFieldUsed(bv, ParagraphObjectName(k.Kind), false)) {
      used = &k;
      break;
    }
  Show(a("mnuNoParagObj"), used != nullptr);
  // Undoes the hiding done for the previous paragraph. Without it, a Form entry hidden for a
  // paragraph with a form would be missing in the next one.
  for (const char* name :
       {"mnuAddParagPicture", "mnuAddParagTable", "mnuAddParagForm", "mnuAddParagGMap", "mnuAddParagYoutube",
        "mnuAddParagH5Video", "mnuAddParagH5Audio", "mnuAddParagPoll", "mnuAddParagMailing"})
    Show(a(name), true);
  // For a paragraph with a form, the heading reads "Replace the Form with...", the removing entry
  // "No form", and mnuAddParagForm is hidden. For a picture AlsoHidden is null, so Picture stays
  // on offer.
  if (used) {
    const TObjectKind& k = *used;
    a("mnuAddParagObject")->setText(ZvTr(k.Replace));
    a("mnuNoParagObj")->setText(ZvTr(k.None));
    if (k.AlsoHidden) Show(a(k.AlsoHidden), false);
  } else {
    a("mnuAddParagObject")
        ->setText(panel ? ZvTr("Add an object to this panel") : ZvTr("Add an object to this paragraph"));
  }
  Show(a("mnuAddParagObject"), !album);
  Show(a("mnuTopicAddParag"), !panel && !album);
  Show(a("mnuTopicAddBrick"), false);
  Show(a("mnuTopicAddPanel"), false);
  // At either end the entry stays visible but greyed, since there is no neighbour to change places
  // with.
  a("mnuTopicMoveBefore")->setEnabled(topic->BrickVal_GetPrevious(bv) && !album);
  a("mnuTopicMoveAfter")->setEnabled(topic->BrickVal_GetNext(bv) && !album);
  if (album) {
    for (const char* name : {"mnuTopicParagWidth", "mnuTopicDuplicateParag", "mnuTopicMoveBefore", "mnuTopicMoveAfter"})
      Show(a(name), false);
  } else {
    // mnuTopicParagWidth is left out of this list on purpose of order: its visibility was already
    // set above from whether the paragraph is a panel, and showing it here would undo that.
    for (const char* name : {"mnuTopicDuplicateParag", "mnuTopicMoveBefore", "mnuTopicMoveAfter"}) Show(a(name), true);
  }
  Show(a("mnuTopicDeleteParag"), true);
  PopupAt(popTopicParag, at.x(), at.y());
}

// Fits the items menu to the clicked item, or to the page itself when id is "0". Topics other than
// albums and catalogues get no menu, even if the page sent a 1.
void TZvTopicsPreviewMenus::ShowItemsMenu(const QString& id, const QPoint& at) {
  TZvTopic* topic = H.CurrentTopic();
  const QString type = topic->GetType();
  const bool album = type == QLatin1String("album");
  if (!album && type != QLatin1String("catalogue")) return;
  const auto a = [this](const char* name) {
    return MenuAction(QLatin1String(name));
  };
  // Decides between "product" and "item" in the captions, and whether the product entries such as
  // import and export appear. An album never counts as priced.
  const bool priced = topic->GetUsePrice() && !album;
  const bool onItem = id != QLatin1String("0");
  if (!album) {
    a("mnuTopicItemsAdd")->setText(priced ? ZvTr("Add a new product...") : ZvTr("Add a new item..."));
    Show(a("mnuTopicItemsAdd"), true);
    a("mnuTopicItemsDuplicate")->setText(priced ? ZvTr("Duplicate this product...") : ZvTr("Duplicate this item..."));
    a("mnuTopicItemsMoveup")->setText(priced ? ZvTr("Move this product before") : ZvTr("Move this item before"));
    a("mnuTopicItemsMovedown")->setText(priced ? ZvTr("Move this product after") : ZvTr("Move this item after"));
    a("mnuTopicItemsDelete")->setText(priced ? ZvTr("Delete this product") : ZvTr("Delete this item"));
    a("mnuTopicItemsArrange")->setText(ZvTr("Arrange"));
    Show(a("mnuSaveAsPDF"), true);
    Show(a("mnuSaveItemAsPDF"), false);
    a("mnuSaveItemAsPDF")->setData(id);
  } else {
    a("mnuTopicItemsAdd")->setText(ZvTr("Add a picture..."));
    // Albums add through the mnuTopicItemsAddPic sub-menu instead of the single entry. The place
    // after the current picture needs a clicked picture, so it is hidden for a click on the page.
    Show(a("mnuTopicItemsAdd"), false);
    Show(a("mnuTopicItemsAddPic"), true);
    Show(a("mnuTopicItemChangePicture"), onItem);
    Show(a("mnuTopicItemsAddPicAfter"), onItem);
    Show(a("mnuSaveAsPDF"), false);
    Show(a("mnuSaveItemAsPDF"), false);
    a("mnuTopicItemsArrange")->setText(ZvTr("Arrange pictures"));
    a("mnuTopicItemsDuplicate")->setText(ZvTr("Duplicate this picture..."));
    a("mnuTopicItemsMoveup")->setText(ZvTr("Move this picture before"));
    a("mnuTopicItemsMovedown")->setText(ZvTr("Move this picture after"));
    a("mnuTopicItemsDelete")->setText(ZvTr("Delete this picture"));
  }
  // Null for a click on the page, as no context paragraph was set; both moves are then disabled.
  TXMLTag* item = H.ContextBrick() ? topic->Item_FromBrickVal(H.ContextBrick()) : nullptr;
  const TXMLTags items = topic->Item_GetAllItems();
  a("mnuTopicItemsMoveup")->setEnabled(item && items.indexOf(item) > 0);
  // With three items, index 0 can only move down (0 < 2) and index 2 only up (2 < 2 fails). An
  // item not in the list has index -1 and can do neither.
  a("mnuTopicItemsMovedown")->setEnabled(item && items.indexOf(item) >= 0 && items.indexOf(item) < items.size() - 1);
  Show(a("mnuTopicItemsGridview"), priced);
  for (const char* name :
       {"mnuTopicItemsDuplicate", "mnuTopicItemsMoveup", "mnuTopicItemsMovedown", "mnuTopicItemsDelete"})
    Show(a(name), onItem);
  Show(a("mnuTopicItemsArrange"), true);
  Show(a("mnuTopicItemDuplicateInfo"), priced && topic->GetUseCart() && onItem);
  Show(a("mnuTopicItemsImport"), priced);
  Show(a("mnuTopicItemsExport"), priced);
  PopupAt(popTopicItems, at.x(), at.y());
}

// Fits the group menu. id is the element id of the clicked block, used to mark it in the page,
// while the fourth field is the uid of its topic, used to find it in the topic list. Both are "0"
// for a click beside the members.
void TZvTopicsPreviewMenus::ShowGroupItemsMenu(const QString& id, const QStringList& fields, const QPoint& at) {
  TZvSite* site = AppServices().CurrentSite();
  TZvTopic* group = H.CurrentTopic();
  const auto a = [this](const char* name) {
    return MenuAction(QLatin1String(name));
  };
  const bool onItem = id != QLatin1String("0");
  const QString itemUid = fields.value(3);
  if (onItem)
    H.RunPreviewJS(QStringLiteral("$(") + PreviewJSString(u'#' + id) + QStringLiteral(").addClass(\"lve-selected\");"));
  a("mnuGroupTopicEdit")->setData(itemUid);
  a("mnuEditGroupItemText")->setData(id);
  for (const char* name : {"mnuEditGroupItemText", "mnuGroupItemMoveUp", "mnuGroupItemMoveDown", "mnuGroupItemUngroup",
                           "mnuGroupItemEditMeta"})
    Show(a(name), onItem);
  const QString lang = GetUILangCode();
  if (onItem) {
    // The caption is put together from single words, with a joining word for each language and "
    // and " for the others: in English "Keywords, author and date". German keeps the capitals, as
    // its nouns are written so.
    QString author = ZvTr("Author"), date = ZvTr("Date"), joiner = QStringLiteral(" and ");
    if (lang == QLatin1String("fr"))
      joiner = QStringLiteral(" et ");
    else if (lang == QLatin1String("es"))
      joiner = QStringLiteral(" y ");
    else if (lang == QLatin1String("it") || lang == QLatin1String("pt"))
      joiner = QStringLiteral(" e ");
    else if (lang == QLatin1String("de"))
      joiner = QStringLiteral(" und ");
    if (lang != QLatin1String("de")) {
      author = author.toLower();
      date = date.toLower();
    }
    a("mnuGroupItemEditMeta")->setText(ZvTr("Keywords") + QStringLiteral(", ") + author + joiner + date);
    const QList<TZvTopic*> topics = site ? site->TopicList()->Topics() : QList<TZvTopic*>();
    // Stays -1 when there is no site or the uid is not in its list. The loop below is then
    // skipped, and both moves are disabled.
    qsizetype i = -1;
    for (qsizetype k = 0; k < topics.size(); ++k)
      if (topics[k]->GetTopicUID() == itemUid) {
        i = k;
        break;
      }
    // A move exchanges the topic with the previous or next member of the group, wherever it
    // stands in the topic list.
    bool before = false, after = false;
    // Looks for members of the same group on either side. With members at places 2, 5 and 9 of the
    // list, the one at 5 can move both ways, while the one at 2 can only move down, whatever other
    // topics stand before it.
    for (qsizetype k = 0; i >= 0 && k < topics.size(); ++k)
      if (k != i && topics[k]->GetParentTopicUID() == group->GetTopicUID()) (k < i ? before : after) = true;
    a("mnuGroupItemMoveUp")->setEnabled(before);
    a("mnuGroupItemMoveDown")->setEnabled(after);
  }
  a("mnuGroupItemAddTopic")
      ->setText(lang == QLatin1String("fr") ? QStringLiteral("Ajouter une nouvelle rubrique")
                                            : ZvTr("Add a new topic"));
  // Just one of the two deletions is visible: the whole group for a click on the page, the single
  // topic for a click on a member.
  Show(a("mnuGroupDelete"), !onItem);
  Show(a("mnuGroupItemUngroup"), onItem);
  Show(a("mnuGroupItemDelete"), onItem);
  // Set before the menu opens, because the aboutToHide handler reads it to decide whether a mark
  // has to be removed from the page.
  popGroupItems->setProperty("zvBlock", id);
  PopupAt(popGroupItems, at.x(), at.y());
}
