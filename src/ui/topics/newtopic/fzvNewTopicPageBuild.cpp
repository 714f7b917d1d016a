// The controls of the new-topic page and their starting values.
#include <QtCore/QDateTime>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvNewTopicPage.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "uzvAdBlocks.h"
#include "uzvAppServices.h"
#include "uzvFileListThumbnails.h"
#include "uzvObjectSamples.h"
#include "uzvSampleContent.h"
#include "uzvSite.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// Qt makes radio buttons with the same parent widget exclude each other, so the parent passed here
// decides the group, whatever layout the button later goes into. The caption is source text and is
// translated here, so callers must not pass text that has already been through ZvTr.
QRadioButton* NewTopicRadio(QWidget* parent, const char* name, const char* caption) {
  return Named(new QRadioButton(ZvTr(caption), parent), name);
}

// Unlike NewTopicRadio, this takes a caption that is already translated. Word wrap is on by
// default for long explanations; callers that put a label inside a row of controls switch it off
// again, because a wrapping label there could break over several lines.
QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = Named(new QLabel(caption, parent), name);
  l->setWordWrap(true);
  return l;
}

// The page is appended, so the order of the calls gives the page indexes, and the first page added
// to an empty stack becomes its current one. The stack owns the returned widget; the caller fills
// it with a layout afterwards.
QWidget* Sheet(QStackedWidget* stack, const char* name) {
  auto* w = Named(new QWidget(stack), name);
  stack->addWidget(w);
  return w;
}

// A row of small buttons under a file list: add (with its caption), up, down, delete.
QHBoxLayout* ListButtons(QWidget* parent, QToolButton*& add, const char* addName, const char* addCaption,
                         QToolButton*& up, const char* upName, QToolButton*& down, const char* downName,
                         QToolButton*& del, const char* delName) {
  // The row has no parent until the caller adds it to a layout, whereas the buttons belong to the
  // given parent widget from the start. The button arguments are references to pointers, so the
  // page's own members are filled in here.
  auto* row = new QHBoxLayout;
  // With a null addName no add button is made and the caller's pointer keeps whatever value it
  // had, so it must not be read afterwards unless it was set before.
  if (addName) {
    add = ToolButton(parent, addName, ZvTrNoop("Add pictures"), "image-plus");
    add->setText(ZvTr(addCaption));
    // A tool button shows just its icon by default, so without this style the caption set above
    // would stay invisible.
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->addWidget(add);
  }
  up = ToolButton(parent, upName, ZvTrNoop("Move up"), "arrow-up");
  down = ToolButton(parent, downName, ZvTrNoop("Move down"), "arrow-down");
  del = ToolButton(parent, delName, ZvTrNoop("Delete"), "delete-outline");
  for (QToolButton* b : {up, down, del}) {
    // The tooltip the button already has serves as the source text: it is read back, translated
    // and set again. The UTF-8 copy lives until the end of the statement, long enough for ZvTr to
    // read it.
    b->setToolTip(ZvTr(b->toolTip().toUtf8().constData()));
    row->addWidget(b);
  }
  // The stretch is the last item of the row and keeps the buttons to the left. BuildParallaxSheet
  // counts on that position when it inserts more items in front of it.
  row->addStretch(1);
  return row;
}

// A list that takes the room its page leaves, at least its minimum height (its own size wish
// would make the option page taller than the option area of a laptop screen).
void RoomFilling(QListWidget* list, int minimumHeight) {
  // With the Ignored policy the layout disregards the list's size hint and hands it the spare
  // height, so the minimum below is the one thing that keeps it from shrinking to nothing. Calling
  // this again for the same list simply replaces the minimum.
  list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  list->setMinimumHeight(minimumHeight);
}

// Makes an empty list with a minimum height of 160 pixels. A caller with less room can call
// RoomFilling again afterwards, as BuildParallaxSheet does with 96.
QListWidget* FileList(QWidget* parent, const char* name) {
  auto* list = Named(new QListWidget(parent), name);
  // Lets the view measure one item and reuse the size for the others, so whoever fills the list
  // must give all rows the same size.
  list->setUniformItemSizes(true);
  RoomFilling(list, 160);
  return list;
}

// A stack as big as its current page (by default it is as big as its biggest page, and a page
// stretched to that size shows mostly empty room).
void FollowCurrentPage(QStackedWidget* stack) {
  // The lambda handles the pages the stack has when it runs. A page added later keeps its own size
  // policy until the current page next changes, which is why BuildControls calls this function
  // after all the sheets exist.
  const auto fit = [stack] {
    for (int i = 0; i < stack->count(); ++i) {
      const QSizePolicy::Policy p =
          stack->widget(i) == stack->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
      // A page with the Ignored policy counts as zero in the size hint of the stack, so the hint
      // comes down to that of the current page, the one set to Preferred.
      stack->widget(i)->setSizePolicy(p, p);
    }
    // Tells the layout around the stack that its size hint has changed; otherwise the old size
    // could remain after a page change.
    stack->updateGeometry();
  };
  // The stack is also the context object of the connection, so the connection goes away with it
  // and the captured pointer cannot outlive it.
  QObject::connect(stack, &QStackedWidget::currentChanged, stack, fit);
  // The signal comes with a change of page, so the page that is current now has to be fitted by
  // hand once.
  fit();
}

// Trims the text and raises its first letter, leaving the rest as it is: " daily " becomes
// "Daily".
QString Capitalized(const QString& text) {
  QString t = text.trimmed();
  // Empty text, or text of spaces alone, has no first character to index, so it is returned empty.
  if (!t.isEmpty()) t[0] = t[0].toUpper();
  return t;
}

} // namespace

// Creates the whole widget tree: the topic types on the left, and on the right the common
// controls, the template area, the option sheets and the buttons. It must run before
// SetInitialValues, which writes straight to the controls made here. The order inside matters too:
// the sheets of pgcControlNewTopic have to exist before the Build methods that fill them, and
// pgcPageOptions is created by BuildPageSheet before it is used near the end.
void TZvNewTopicPage::BuildControls() {
  auto* root = new QHBoxLayout(this);
  root->addWidget(BuildTypeList());

  auto* right = new QVBoxLayout;
  // The stretch of 1 gives the extra width of the window to this column; the type list was added
  // without a stretch.
  root->addLayout(right, 1);
  auto* heading = Label(this, "lblCreateTopic", ZvTr("Add a new topic to your website"));
  QFont f = heading->font();
  // Scales the size the label already has instead of setting a fixed one, so the heading follows
  // the font of the application: 10 points become 14.
  f.setPointSizeF(f.pointSizeF() * 1.4);
  heading->setFont(f);
  right->addWidget(heading);
  right->addWidget(BuildCommonControls());

  lblStartingTemplate = Label(this, "lblStartingTemplate", ZvTr("Page content"));
  QFont bold = lblStartingTemplate->font();
  bold.setBold(true);
  lblStartingTemplate->setFont(bold);
  right->addWidget(lblStartingTemplate);
  // The template browser's window; the browser is put in it by the starting-template picker.
  pnlWireFrames = Named(new QWidget(this), "pnlWireFrames");
  auto* wl = new QVBoxLayout(pnlWireFrames);
  wl->setContentsMargins(0, 0, 0, 0);
  crwWireFrames = Named(new QWidget(pnlWireFrames), "crwWireFrames");
  // A layout constructed with a widget installs itself on that widget, so no variable is needed;
  // the next line gets it back through layout(). It is still empty and is there to receive the
  // template browser.
  new QVBoxLayout(crwWireFrames);
  crwWireFrames->layout()->setContentsMargins(0, 0, 0, 0);
  wl->addWidget(crwWireFrames);
  // The browser gets a third of the room left, at least a row of thumbnails; the options the
  // rest (a browser's own size wish would take it all on a small screen).
  pnlWireFrames->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  pnlWireFrames->setMinimumHeight(150);
  // The stretch of 1 works together with the 2 given to the option area below. If 600 pixels are
  // left to share, the browser gets about 200 and the options about 400; if a third would be less
  // than 150, the minimum height takes over.
  right->addWidget(pnlWireFrames, 1);

  pgcControlNewTopic = Named(new QStackedWidget(this), "pgcControlNewTopic");
  // The eight sheets are created together, before any is filled, so that their indexes, 0 for
  // tabNewPage up to 7 for tabNewBooking, do not depend on the order of the Build calls below.
  // These indexes do not match the order of the nine topic radio buttons, where the article comes
  // second and the album third, so a sheet should be chosen by its pointer and not by the position
  // of a button.
  tabNewPage = Sheet(pgcControlNewTopic, "tabNewPage");
  tabNewAlbum = Sheet(pgcControlNewTopic, "tabNewAlbum");
  tabNewCatalogue = Sheet(pgcControlNewTopic, "tabNewCatalogue");
  tabNewCalendar = Sheet(pgcControlNewTopic, "tabNewCalendar");
  tabNewArticle = Sheet(pgcControlNewTopic, "tabNewArticle");
  tabSiteIntro = Sheet(pgcControlNewTopic, "tabSiteIntro");
  tabNewBlog = Sheet(pgcControlNewTopic, "tabNewBlog");
  tabNewBooking = Sheet(pgcControlNewTopic, "tabNewBooking");
  // Each of these three methods uses a tab pointer set above as the parent of its controls, so
  // none of them can move before the Sheet calls. BuildPageSheet also creates the inner stack
  // pgcPageOptions.
  BuildPageSheet();
  BuildOtherTypeSheets();
  BuildArticleSheet();
  auto* scroll = Named(new QScrollArea(this), "sbxNewTopicOptions");
  // The scroll area resizes the stack to fill its viewport, and scroll bars appear when the stack
  // needs more room than that. Without this the stack would keep its own size, and the stretching
  // lists inside it would have no room to grow into.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(pgcControlNewTopic);
  right->addWidget(scroll, 2);
  // The option pages take the room of the page shown, not that of the tallest one.
  FollowCurrentPage(pgcControlNewTopic);
  // The inner stack sits inside tabNewPage, so its size feeds into that of the outer one. Both
  // stacks have all their pages by now, as FollowCurrentPage requires.
  FollowCurrentPage(pgcPageOptions);

  auto* buttons = new QHBoxLayout;
  dvlCreateTopic = Named(new QPushButton(ZvTr("Create topic"), this), "dvlCreateTopic");
  // When the page is shown in a dialog, Enter presses this button.
  dvlCreateTopic->setDefault(true);
  dvlCreateTopicCancel = Named(new QPushButton(ZvTr("Cancel"), this), "dvlCreateTopicCancel");
  buttons->addStretch(1);
  buttons->addWidget(dvlCreateTopic);
  buttons->addWidget(dvlCreateTopicCancel);
  right->addLayout(buttons);
}

// Builds the scrolling column of topic types and returns it for the caller to place. None of the
// types is checked here, nor in SetInitialValues, so the selection has to be made elsewhere.
QWidget* TZvNewTopicPage::BuildTypeList() {
  sbxOptimList = Named(new QScrollArea(this), "sbxOptimList");
  sbxOptimList->setWidgetResizable(true);
  auto* host = new QWidget(sbxOptimList);
  auto* l = new QVBoxLayout(host);
  // All nine type buttons get the same parent, host, and therefore form one exclusive group. This
  // includes rbtAddBooking, although it is placed in a nested row, since layouts do not take part
  // in the grouping.
  rbtAddPage = NewTopicRadio(host, "rbtAddPage", "A page");
  rbtAddArticle = NewTopicRadio(host, "rbtAddArticle", "An article");
  rbtAddAlbum = NewTopicRadio(host, "rbtAddAlbum", "An album");
  rbtAddCatalogue = NewTopicRadio(host, "rbtAddCatalogue", "A catalog of products to sell online");
  rbtAddCollection = NewTopicRadio(host, "rbtAddCollection", "A catalog of items or pages");
  rbtAddCalendar = NewTopicRadio(host, "rbtAddCalendar", "A planning/calendar");
  rbtAddBooking = NewTopicRadio(host, "rbtAddBooking", "An online booking form");
  rbtAddIntro = NewTopicRadio(host, "rbtAddIntro", "An introduction/agreement page");
  rbtAddGroup = NewTopicRadio(host, "rbtAddGroup", "A group");
  lblNewBooking = Label(host, "lblNewBooking", ZvTr("New !"));
  // The short badge stands beside its radio button and must stay on one line.
  lblNewBooking->setWordWrap(false);
  lblNewBooking->setStyleSheet(QStringLiteral("color: #d9534f; font-weight: bold;"));
  for (QRadioButton* b : {rbtAddPage, rbtAddArticle, rbtAddAlbum, rbtAddCatalogue, rbtAddCollection, rbtAddCalendar}) l->addWidget(b);
  auto* booking = new QHBoxLayout;
  booking->setSpacing(10);
  booking->addWidget(rbtAddBooking);
  booking->addWidget(lblNewBooking);
  booking->addStretch(1);
  l->addLayout(booking);
  l->addWidget(rbtAddIntro);
  l->addWidget(rbtAddGroup);
  pnlLinkIntroPage = Named(new QWidget(host), "pnlLinkIntroPage");
  auto* pl = new QVBoxLayout(pnlLinkIntroPage);
  pl->setContentsMargins(0, 0, 0, 0);
  // The link has no real target: a click is reported by the label's linkActivated signal, which
  // has to be handled in code. The translated text is escaped so that a character such as & or <
  // in a translation is shown and not read as markup.
  dvlSiteIntroPage = Label(pnlLinkIntroPage, "dvlSiteIntroPage",
                           QStringLiteral("<a href=\"#\">") + ZvTr("See your introduction/agreement page").toHtmlEscaped() +
                               QStringLiteral("</a>"));
  dvlSiteIntroPage->setTextFormat(Qt::RichText);
  pl->addWidget(dvlSiteIntroPage);
  l->addWidget(pnlLinkIntroPage);
  l->addStretch(1);
  sbxOptimList->setWidget(host);
  // The hint of the host is computed from the rows, so it has to be read after they are all added.
  // A hint of 260 pixels gives the list a minimum width of 284, so the captions are not squeezed
  // when the window is narrow.
  sbxOptimList->setMinimumWidth(host->sizeHint().width() + 24);
  return sbxOptimList;
}

// Builds the controls that stand above the option sheets and so stay in view whichever type is
// chosen: the name, the menu options and the placement in a group.
QWidget* TZvNewTopicPage::BuildCommonControls() {
  auto* w = new QWidget(this);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  auto* name = new QFormLayout;
  edtNewTopicName = Named(new QLineEdit(w), "edtNewTopicName");
  // The field refuses typing beyond 100 characters and cuts pasted or assigned text to that
  // length.
  edtNewTopicName->setMaxLength(100);
  name->addRow(ZvTr("Name"), edtNewTopicName);
  l->addLayout(name);
  chkHideNewTopicInMenu = Check(w, "chkHideNewTopicInMenu", ZvTrNoop("Do not display this topic in the menu"));
  chkUpdateMenu = Check(w, "chkUpdateMenu", ZvTrNoop("Reorganize your menu after this new topic creation"));
  l->addWidget(chkHideNewTopicInMenu);
  l->addWidget(chkUpdateMenu);
  pnlAddToGroup = Named(new QWidget(w), "pnlAddToGroup");
  auto* g = new QHBoxLayout(pnlAddToGroup);
  g->setContentsMargins(0, 0, 0, 0);
  chkAddToGroup = Check(pnlAddToGroup, "chkAddToGroup", ZvTrNoop("Add this topic into an article / group "));
  cbxAddToGroup = Named(new QComboBox(pnlAddToGroup), "cbxAddToGroup");
  // The box has no items yet, so without a minimum it would ask for very little width; this
  // reserves room for about 20 characters.
  cbxAddToGroup->setMinimumContentsLength(20);
  chkAddToGroupBeggining = Check(pnlAddToGroup, "chkAddToGroupBeggining", ZvTrNoop("Add to beginning of article / group"));
  g->addWidget(chkAddToGroup);
  g->addWidget(cbxAddToGroup, 1);
  g->addWidget(chkAddToGroupBeggining);
  l->addWidget(pnlAddToGroup);
  return w;
}

// Fills tabNewPage with a row of style controls and, below it, the inner stack pgcPageOptions. The
// stack must be created before BuildPageOptionSheets is called, because that method appends its
// pages to it.
void TZvNewTopicPage::BuildPageSheet() {
  auto* l = new QVBoxLayout(tabNewPage);
  pnlPageMainStyles = Named(new QWidget(tabNewPage), "pnlPageMainStyles");
  auto* s = new QHBoxLayout(pnlPageMainStyles);
  s->setContentsMargins(0, 0, 0, 0);
  cbxNewTopicParags = Named(new QComboBox(pnlPageMainStyles), "cbxNewTopicParags");
  // The entries start at 1, so the number of paragraphs is the index plus one: index 0 means 1
  // paragraph, index 4 means 5.
  for (int i = 1; i <= 5; ++i) cbxNewTopicParags->addItem(QString::number(i));
  cbxNewTopicPanels = Named(new QComboBox(pnlPageMainStyles), "cbxNewTopicPanels");
  // Here the index is itself the number of panels, as "None" takes index 0. This differs from the
  // paragraph box beside it, where one must be added.
  cbxNewTopicPanels->addItems({ZvTr("None"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  lblTopicPanels = Label(pnlPageMainStyles, "lblTopicPanels", ZvTr("Sidebar panels"));
  lblTopicPanels->setWordWrap(false);
  chkNewTopicParagCentered = Check(pnlPageMainStyles, "chkNewTopicParagCentered", ZvTrNoop("Centered paragraph title"));
  chkUseBkgVideo = Check(pnlPageMainStyles, "chkUseBkgVideo", ZvTrNoop("Video"));
  // These two share pnlPageMainStyles as their parent and so form a pair of their own, independent
  // of the type buttons on the left. Neither is checked here.
  rbtPageNormal = NewTopicRadio(pnlPageMainStyles, "rbtPageNormal", "Normal");
  rbtPageParallax = NewTopicRadio(pnlPageMainStyles, "rbtPageParallax", "Parallax");
  s->addWidget(new QLabel(ZvTr("Paragraphs"), pnlPageMainStyles));
  s->addWidget(cbxNewTopicParags);
  s->addWidget(lblTopicPanels);
  s->addWidget(cbxNewTopicPanels);
  // The list type is spelled out because the braces mix check boxes and radio buttons, from which
  // the compiler cannot deduce a common pointer type.
  for (QWidget* x : std::initializer_list<QWidget*>{chkNewTopicParagCentered, chkUseBkgVideo, rbtPageNormal, rbtPageParallax})
    s->addWidget(x);
  s->addStretch(1);
  // Set by the starting templates only.
  for (QWidget* x : std::initializer_list<QWidget*>{lblTopicPanels, cbxNewTopicPanels, chkUseBkgVideo, rbtPageNormal, rbtPageParallax})
    x->hide();
  // Hiding or disabling a button stops the user but not the code: setChecked and isChecked still
  // work, so the hidden controls can go on holding the choice.
  rbtPageNormal->setEnabled(false);
  rbtPageParallax->setEnabled(false);
  l->addWidget(pnlPageMainStyles);

  pgcPageOptions = Named(new QStackedWidget(tabNewPage), "pgcPageOptions");
  l->addWidget(pgcPageOptions, 1);
  BuildPageOptionSheets();
}

// Appends the pages of pgcPageOptions in a fixed order: the normal page at index 0, the parallax
// page at 1, then the thirteen object pages from 2 to 14. Moving a call or a Sheet line shifts the
// indexes of the pages after it.
void TZvNewTopicPage::BuildPageOptionSheets() {
  tabPageNormalOptions = Sheet(pgcPageOptions, "tabPageNormalOptions");
  {
    auto* l = new QVBoxLayout(tabPageNormalOptions);
    lbxNewPagePics = FileList(tabPageNormalOptions, "lbxNewPagePics");
    l->addWidget(lbxNewPagePics, 1);
    // The four button members are set by this call, so they must not be used before it.
    l->addLayout(ListButtons(tabPageNormalOptions, btnAddNewPagePics, "btnAddNewPagePics", "Add pictures", btnNewPagePicsMoveUp,
                             "btnNewPagePicsMoveUp", btnNewPagePicsMoveDown, "btnNewPagePicsMoveDown", btnNewPagePicsDelete,
                             "btnNewPagePicsDelete"));
    chkNewTopicParagLinks = Check(tabPageNormalOptions, "chkNewTopicParagLinks", ZvTrNoop("End paragraphs with links"));
    chkNewTopicPanelLinks = Check(tabPageNormalOptions, "chkNewTopicPanelLinks", ZvTrNoop("End panels with links"));
    // Hidden from the start, like the sidebar panels box in BuildPageSheet that it goes with; it
    // still keeps its checked state.
    chkNewTopicPanelLinks->hide();
    l->addWidget(chkNewTopicParagLinks);
    l->addWidget(chkNewTopicPanelLinks);
  }
  BuildParallaxSheet();
  BuildObjectSheets();
}

// Builds the background choices of a parallax page. The three choices, colours, images and video,
// all have the page itself as parent, so they exclude each other even though the video button
// stands in the other column. Putting one of them on a panel of its own would take it out of the
// group.
void TZvNewTopicPage::BuildParallaxSheet() {
  tabPageParallaxOptions = Sheet(pgcPageOptions, "tabPageParallaxOptions");
  QWidget* p = tabPageParallaxOptions;
  // Two columns: the colour and picture backgrounds, then the video background and the page's
  // switches (one column would not show whole on a laptop screen).
  auto* columns = new QHBoxLayout(p);
  columns->setContentsMargins(0, 0, 0, 0);
  auto* l = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(l, 1);
  columns->addSpacing(16);
  columns->addLayout(right, 1);
  l->addWidget(Label(p, "lblPageBkg", ZvTr("Background")));
  rbtPageBkgColor = NewTopicRadio(p, "rbtPageBkgColor", "Colors");
  l->addWidget(rbtPageBkgColor);
  pnlBkgColors = Named(new QWidget(p), "pnlBkgColors");
  auto* c = new QHBoxLayout(pnlBkgColors);
  // The left margin of 16 pixels indents the colours under their radio button; the video row uses
  // the same indent.
  c->setContentsMargins(16, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    clrBkg[i] = new TDVColorBox(pnlBkgColors);
    // The array counts from 0 but the object names from 1, so clrBkg[0] is named "clrBkg1" and
    // clrBkg[4] is named "clrBkg5". Keep this in mind when looking a box up by name.
    clrBkg[i]->setObjectName(QStringLiteral("clrBkg%1").arg(i + 1));
    c->addWidget(clrBkg[i]);
  }
  chkPageBkColorGradient = Check(pnlBkgColors, "chkPageBkColorGradient", ZvTrNoop("Gradient"));
  // Easily confused with chkParagSlideEffect further down. This box belongs to the colour
  // background and is captioned "Colors transition"; the other belongs to the images and is
  // captioned "Parallax effect". They are separate check boxes, and setting one does not clear the
  // other.
  chkNoParagSlideEffect = Check(pnlBkgColors, "chkNoParagSlideEffect", ZvTrNoop("Colors transition"));
  c->addWidget(chkPageBkColorGradient);
  c->addWidget(chkNoParagSlideEffect);
  c->addStretch(1);
  l->addWidget(pnlBkgColors);

  rbtPageBkgImg = NewTopicRadio(p, "rbtPageBkgImg", "Images");
  l->addWidget(rbtPageBkgImg);
  lbxPageBkgImg = FileList(p, "lbxPageBkgImg");
  // Lowers the minimum of 160 that FileList has just set, because this list shares its column with
  // the colour controls.
  RoomFilling(lbxPageBkgImg, 96);
  l->addWidget(lbxPageBkgImg, 1);
  // The names of the buttons do not show their roles; the argument order does: PngSpeedButton3
  // moves up, PngSpeedButton4 moves down and PngSpeedButton5 deletes.
  auto* buttons = ListButtons(p, btnAddBkgImg, "btnAddBkgImg", "Add pictures", PngSpeedButton3, "PngSpeedButton3",
                              PngSpeedButton4, "PngSpeedButton4", PngSpeedButton5, "PngSpeedButton5");
  chkParagSlideEffect = Check(p, "chkParagSlideEffect", ZvTrNoop("Parallax effect"));
  // Inserting at count() - 1 puts the item just before the final stretch. The row holds four
  // buttons and the stretch, so the gap goes in at index 4; the count is then 6 and the check box
  // goes in at index 5, with the stretch still last. Adding at the end instead would push the box
  // to the far right.
  buttons->insertSpacing(buttons->count() - 1, 24);
  buttons->insertWidget(buttons->count() - 1, chkParagSlideEffect);
  l->addLayout(buttons);

  rbtPageBkgVideo = NewTopicRadio(p, "rbtPageBkgVideo", "Video");
  // In line with the first choice of the left column, under its heading.
  right->addSpacing(p->fontMetrics().height());
  right->addWidget(rbtPageBkgVideo);
  auto* v = new QHBoxLayout;
  lblBkgVideoFile = Label(p, "lblBkgVideoFile", ZvTr("Video"));
  lblBkgVideoFile->setWordWrap(false);
  cbxPageBkgVideo = Named(new QComboBox(p), "cbxPageBkgVideo");
  // Index 0 stands for the default video and index 1 for choosing a file; SetInitialValues relies
  // on this order when it selects index 0.
  cbxPageBkgVideo->addItems({ZvTr("Default"), ZvTr("Browse...")});
  v->addSpacing(16);
  v->addWidget(lblBkgVideoFile);
  v->addWidget(cbxPageBkgVideo, 1);
  right->addLayout(v);
  // A text label, although its name begins like that of the panels.
  pnlHelpBkgVideo = Label(p, "pnlHelpBkgVideo",
                          ZvTr("A background video plays without sound behind the first paragraph; keep it short and light."));
  right->addWidget(pnlHelpBkgVideo);

  chkNoNavStruc = Check(p, "chkNoNavStruc", ZvTrNoop("No theme"));
  chkNewTopicLocalMenu = Check(p, "chkNewTopicLocalMenu", ZvTrNoop("Use a local menu"));
  right->addSpacing(8);
  right->addWidget(chkNoNavStruc);
  right->addWidget(chkNewTopicLocalMenu);
  right->addStretch(1);
}

// Adds one page to pgcPageOptions for each kind of object, thirteen in all. Every block has its
// own scope so that short names such as l and n can be used again. The blocks fill members that
// SetInitialValues later writes to, so a control removed here must be removed there as well.
void TZvNewTopicPage::BuildObjectSheets() {
  // A contact form with a map.
  tabPageMap = Sheet(pgcPageOptions, "tabPageMap");
  {
    auto* l = new QHBoxLayout(tabPageMap);
    pnlFormFields = Named(new QGroupBox(ZvTr("Form"), tabPageMap), "pnlFormFields");
    auto* fl = new QVBoxLayout(pnlFormFields);
    chkFormFirstname = Check(pnlFormFields, "chkFormFirstname", ZvTrNoop("First Name"));
    chkFormLastname = Check(pnlFormFields, "chkFormLastname", ZvTrNoop("Last Name"));
    chkFormEmail = Check(pnlFormFields, "chkFormEmail", ZvTrNoop("Email"));
    chkFormMsg = Check(pnlFormFields, "chkFormMsg", ZvTrNoop("Long message (multiple lines)"));
    chkFormURL = Check(pnlFormFields, "chkFormURL", ZvTrNoop("URL (web address)"));
    chkFormDate = Check(pnlFormFields, "chkFormDate", ZvTrNoop("Date"));
    for (QCheckBox* b : {chkFormFirstname, chkFormLastname, chkFormEmail, chkFormMsg, chkFormURL, chkFormDate}) fl->addWidget(b);
    // The form starts with both names, the email and the message; the web address and the date
    // stay unchecked until the user asks for them.
    for (QCheckBox* b : {chkFormFirstname, chkFormLastname, chkFormEmail, chkFormMsg}) b->setChecked(true);
    pnlGMap = Named(new QGroupBox(ZvTr("Map"), tabPageMap), "pnlGMap");
    auto* ml = new QFormLayout(pnlGMap);
    edtMapTitle = Named(new QLineEdit(pnlGMap), "edtMapTitle");
    edtMapLatitude = Named(new QLineEdit(pnlGMap), "edtMapLatitude");
    edtMapLongitude = Named(new QLineEdit(pnlGMap), "edtMapLongitude");
    mmoAddress = Named(new QPlainTextEdit(pnlGMap), "mmoAddress");
    mmoAddress->setMaximumHeight(80);
    imgMapLatLongHelp = ToolButton(pnlGMap, "imgMapLatLongHelp", ZvTrNoop("Help"), "help-circle-outline");
    imgMapLatLongHelp->setToolTip(ZvTr("Help"));
    // A form row takes one label and one field, so both coordinates are put into a single layout,
    // with "Longitude" as a plain label in the middle and the help button at the end.
    auto* lat = new QHBoxLayout;
    lat->addWidget(edtMapLatitude);
    lat->addWidget(new QLabel(ZvTr("Longitude"), pnlGMap));
    lat->addWidget(edtMapLongitude);
    lat->addWidget(imgMapLatLongHelp);
    ml->addRow(ZvTr("Title"), edtMapTitle);
    ml->addRow(ZvTr("Latitude"), lat);
    ml->addRow(ZvTr("Address"), mmoAddress);
    l->addWidget(pnlFormFields);
    l->addWidget(pnlGMap, 1);
  }
  // HTML5 audio or video.
  tabPageMediaURL = Sheet(pgcPageOptions, "tabPageMediaURL");
  {
    auto* l = new QVBoxLayout(tabPageMediaURL);
    htmObjMedia = Label(tabPageMediaURL, "htmObjMedia",
                        ZvTr("Enter a file of your computer or the address of a file on the web for each format."));
    l->addWidget(htmObjMedia);
    auto* form = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
      edtObjMedia[i] = new QLineEdit(tabPageMediaURL);
      edtObjMedia[i]->setObjectName(QStringLiteral("edtObjMedia%1").arg(i + 1));
      lblObjMedia[i] = new QLabel(QStringLiteral("File %1").arg(i + 1), tabPageMediaURL);
      lblObjMedia[i]->setObjectName(QStringLiteral("lblObjMedia%1").arg(i + 1));
      form->addRow(lblObjMedia[i], edtObjMedia[i]);
    }
    // Replaces the numbered captions given in the loop. The index of a row stands for its formats:
    // 0 for MP3 or MP4, 1 for OGG or WebM, 2 for OGV. The same three fields therefore serve both
    // audio and video.
    lblObjMedia[0]->setText(QStringLiteral("MP3 / MP4"));
    lblObjMedia[1]->setText(QStringLiteral("OGG / WebM"));
    lblObjMedia[2]->setText(QStringLiteral("OGV"));
    l->addLayout(form);
    auto* row = new QHBoxLayout;
    sbAudioH5Browse = ToolButton(tabPageMediaURL, "sbAudioH5Browse", ZvTrNoop("Audio files"), "music");
    sbVideoH5Browse = ToolButton(tabPageMediaURL, "sbVideoH5Browse", ZvTrNoop("Video files"), "video");
    sbAudioH5Browse->setToolTip(ZvTr("Audio files"));
    sbVideoH5Browse->setToolTip(ZvTr("Video files"));
    htmAudioH5Info = Label(tabPageMediaURL, "htmAudioH5Info",
                           QStringLiteral("<a href=\"#\">") + ZvTr("About audio formats...").toHtmlEscaped() + QStringLiteral("</a>"));
    htmVideoH5Info = Label(tabPageMediaURL, "htmVideoH5Info",
                           QStringLiteral("<a href=\"#\">") + ZvTr("About video formats...").toHtmlEscaped() + QStringLiteral("</a>"));
    for (QWidget* w : std::initializer_list<QWidget*>{sbAudioH5Browse, htmAudioH5Info, sbVideoH5Browse, htmVideoH5Info}) row->addWidget(w);
    row->addStretch(1);
    l->addLayout(row);
    l->addStretch(1);
  }
  // A note.
  tabPagePostIt = Sheet(pgcPageOptions, "tabPagePostIt");
  {
    auto* l = new QFormLayout(tabPagePostIt);
    edtNoteTitle = Named(new QLineEdit(tabPagePostIt), "edtNoteTitle");
    mmoNoteMsg = Named(new QPlainTextEdit(tabPagePostIt), "mmoNoteMsg");
    edtNoteAuthor = Named(new QLineEdit(tabPagePostIt), "edtNoteAuthor");
    l->addRow(ZvTr("Title"), edtNoteTitle);
    l->addRow(ZvTr("Message"), mmoNoteMsg);
    l->addRow(ZvTr("Author"), edtNoteAuthor);
  }
  // Percentages and key figures: three rows of a label, a name and a number.
  tabPagePercentage = Sheet(pgcPageOptions, "tabPagePercentage");
  // The two pages are created one after the other and then filled by the same loop, since their
  // rows are nearly alike. They differ in the order of the last two columns: a percentage has its
  // sign after the number, a key figure has the word "Value" before it.
  tabPageKeyFigure = Sheet(pgcPageOptions, "tabPageKeyFigure");
  {
    auto* pl = new QGridLayout(tabPagePercentage);
    auto* kl = new QGridLayout(tabPageKeyFigure);
    for (int i = 0; i < 3; ++i) {
      const QString n = QString::number(i + 1);
      chkPercent[i] = new QCheckBox(ZvTr("Label"), tabPagePercentage);
      chkPercent[i]->setObjectName(QStringLiteral("chkPercent") + n);
      edtPercentName[i] = new QLineEdit(tabPagePercentage);
      edtPercentName[i]->setObjectName(QStringLiteral("edtPercentName") + n);
      lblPercent[i] = new QLabel(QStringLiteral("%"), tabPagePercentage);
      lblPercent[i]->setObjectName(QStringLiteral("lblPercent") + n);
      edtPercentVal[i] = new QSpinBox(tabPagePercentage);
      edtPercentVal[i]->setObjectName(QStringLiteral("edtPercentVal") + n);
      // The spin box clamps to its range, so a value set from code above 100 becomes 100 and a
      // negative one becomes 0.
      edtPercentVal[i]->setRange(0, 100);
      pl->addWidget(chkPercent[i], i, 0);
      pl->addWidget(edtPercentName[i], i, 1);
      pl->addWidget(edtPercentVal[i], i, 2);
      pl->addWidget(lblPercent[i], i, 3);

      chkKeyFigure[i] = new QCheckBox(ZvTr("Label"), tabPageKeyFigure);
      chkKeyFigure[i]->setObjectName(QStringLiteral("chkKeyFigure") + n);
      edtKeyFigureName[i] = new QLineEdit(tabPageKeyFigure);
      edtKeyFigureName[i]->setObjectName(QStringLiteral("edtKeyFigureName") + n);
      lblKeyFigure[i] = new QLabel(ZvTr("Value"), tabPageKeyFigure);
      lblKeyFigure[i]->setObjectName(QStringLiteral("lblKeyFigure") + n);
      edtKeyFigureVal[i] = new QSpinBox(tabPageKeyFigure);
      edtKeyFigureVal[i]->setObjectName(QStringLiteral("edtKeyFigureVal") + n);
      // The upper limit of nine digits stays below the largest 32-bit int, 2147483647, which is
      // the type a QSpinBox works with.
      edtKeyFigureVal[i]->setRange(0, 999999999);
      kl->addWidget(chkKeyFigure[i], i, 0);
      kl->addWidget(edtKeyFigureName[i], i, 1);
      kl->addWidget(lblKeyFigure[i], i, 2);
      kl->addWidget(edtKeyFigureVal[i], i, 3);
    }
    cbxKeyfigureDesign = Named(new QComboBox(tabPageKeyFigure), "cbxKeyfigureDesign");
    cbxKeyfigureDesign->addItems({ZvTr("Horseshoe"), ZvTr("Icon")});
    // The three figures take rows 0 to 2, so the style goes into row 3. A fourth figure would land
    // on it unless this row moved too.
    kl->addWidget(new QLabel(ZvTr("Style"), tabPageKeyFigure), 3, 0);
    kl->addWidget(cbxKeyfigureDesign, 3, 1);
    // The stretch goes to the first free row, to keep the fields together at the top: row 3 for
    // the percentages, but row 4 for the key figures, whose row 3 holds the style.
    pl->setRowStretch(3, 1);
    kl->setRowStretch(4, 1);
  }
  // A countdown.
  tabPageCountdown = Sheet(pgcPageOptions, "tabPageCountdown");
  {
    auto* l = new QFormLayout(tabPageCountdown);
    edtObjEventLabel = Named(new QLineEdit(tabPageCountdown), "edtObjEventLabel");
    // One moment is shown in two fields, a date and a time, so code that needs the moment has to
    // join them again.
    dtpObjEventDate = Named(new QDateEdit(tabPageCountdown), "dtpObjEventDate");
    dtpObjEventDate->setCalendarPopup(true);
    dtpObjEventTime = Named(new QTimeEdit(tabPageCountdown), "dtpObjEventTime");
    l->addRow(ZvTr("Label of the coming event"), edtObjEventLabel);
    l->addRow(ZvTr("Date"), dtpObjEventDate);
    l->addRow(ZvTr("Hour"), dtpObjEventTime);
  }
  // Price plans: three columns.
  tabPagePlanPrice = Sheet(pgcPageOptions, "tabPagePlanPrice");
  {
    auto* l = new QHBoxLayout(tabPagePlanPrice);
    for (int i = 0; i < 3; ++i) {
      const QString n = QString::number(i + 1);
      auto* column = new QVBoxLayout;
      // The check box stands above the group box and is not part of it, so it stays usable if the
      // group box is disabled or hidden.
      chkPlanPrice[i] = new QCheckBox(ZvTr("Plan") + u' ' + n, tabPagePlanPrice);
      chkPlanPrice[i]->setObjectName(QStringLiteral("chkPlanPrice") + n);
      gbxPlanPrice[i] = new QGroupBox(tabPagePlanPrice);
      gbxPlanPrice[i]->setObjectName(QStringLiteral("gbxPlanPrice") + n);
      auto* f = new QFormLayout(gbxPlanPrice[i]);
      edtPlanPriceName[i] = new QLineEdit(gbxPlanPrice[i]);
      edtPlanPriceName[i]->setObjectName(QStringLiteral("edtPlanPriceName") + n);
      // The price is free text, not a number, so it can carry a currency sign or a few words.
      edtPlanPriceVal[i] = new QLineEdit(gbxPlanPrice[i]);
      edtPlanPriceVal[i]->setObjectName(QStringLiteral("edtPlanPriceVal") + n);
      f->addRow(ZvTr("Name"), edtPlanPriceName[i]);
      f->addRow(ZvTr("Price"), edtPlanPriceVal[i]);
      column->addWidget(chkPlanPrice[i]);
      column->addWidget(gbxPlanPrice[i]);
      column->addStretch(1);
      l->addLayout(column);
    }
  }
  // A table.
  tabPageTable = Sheet(pgcPageOptions, "tabPageTable");
  {
    auto* l = new QFormLayout(tabPageTable);
    // The object names of the two spin boxes, "edtTableRows" and "edtTableCols", differ from the
    // member names. A lookup by name has to use the former.
    updObjTableRows = Named(new QSpinBox(tabPageTable), "edtTableRows");
    // A table has at least two rows and, below, two columns; a smaller value set from code is
    // raised to 2.
    updObjTableRows->setRange(2, 1000);
    updObjTableCols = Named(new QSpinBox(tabPageTable), "edtTableCols");
    updObjTableCols->setRange(2, 1000);
    chkObjTableResponsive = Check(tabPageTable, "chkObjTableResponsive", ZvTrNoop("Responsive"));
    edtTableCaption = Named(new QLineEdit(tabPageTable), "edtTableCaption");
    l->addRow(ZvTr("Rows"), updObjTableRows);
    l->addRow(ZvTr("Columns"), updObjTableCols);
    // The empty label keeps the check box in the field column, in line with the fields above and
    // below.
    l->addRow(QString(), chkObjTableResponsive);
    l->addRow(ZvTr("Caption"), edtTableCaption);
  }
  // A site map.
  tabPageSiteMap = Sheet(pgcPageOptions, "tabPageSiteMap");
  {
    auto* l = new QVBoxLayout(tabPageSiteMap);
    chkTopicsMenu = Check(tabPageSiteMap, "chkTopicsMenu", ZvTrNoop("Topics in your menu"));
    chkTopicsHidden = Check(tabPageSiteMap, "chkTopicsHidden", ZvTrNoop("Other topics"));
    l->addWidget(chkTopicsMenu);
    l->addWidget(chkTopicsHidden);
    l->addStretch(1);
  }
  // A poll.
  tabPagePoll = Sheet(pgcPageOptions, "tabPagePoll");
  {
    auto* l = new QVBoxLayout(tabPagePoll);
    edtObjPollTitle = Named(new QLineEdit(tabPagePoll), "edtObjPollTitle");
    // Each line of the text is one choice, so the choices have to be split at the line breaks;
    // SetInitialValues joins its samples in the same way.
    mmoObjPollChoices = Named(new QPlainTextEdit(tabPagePoll), "mmoObjPollChoices");
    l->addWidget(new QLabel(ZvTr("Question or introduction message"), tabPagePoll));
    l->addWidget(edtObjPollTitle);
    l->addWidget(new QLabel(ZvTr("Poll choices (enter one vote choice per line)"), tabPagePoll));
    l->addWidget(mmoObjPollChoices, 1);
  }
  // A chart.
  tabPageChart = Sheet(pgcPageOptions, "tabPageChart");
  {
    auto* l = new QFormLayout(tabPageChart);
    edtChartName1 = Named(new QLineEdit(tabPageChart), "edtChartName1");
    edtChartName2 = Named(new QLineEdit(tabPageChart), "edtChartName2");
    lblChartName1 = Label(tabPageChart, "lblChartName1", ZvTr("Chart data") + QStringLiteral(" 1"));
    lblChartName2 = Label(tabPageChart, "lblChartName2", ZvTr("Chart data") + QStringLiteral(" 2"));
    clrChart1 = Named(new TDVColorBox(tabPageChart), "clrChart1");
    clrChart2 = Named(new TDVColorBox(tabPageChart), "clrChart2");
    // The starting colours of the two data sets are given here, while their names are set in
    // SetInitialValues. Look in both places when changing the defaults of the chart.
    clrChart1->SetSelected(RgbToColor(0xDC, 0xDC, 0xDC));
    clrChart2->SetSelected(RgbToColor(0x97, 0xBB, 0xCD));
    auto* r1 = new QHBoxLayout;
    r1->addWidget(edtChartName1, 1);
    r1->addWidget(clrChart1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(edtChartName2, 1);
    r2->addWidget(clrChart2);
    l->addRow(lblChartName1, r1);
    l->addRow(lblChartName2, r2);
  }
  // A timeline.
  tabPageTimeline = Sheet(pgcPageOptions, "tabPageTimeline");
  {
    auto* l = new QFormLayout(tabPageTimeline);
    cbxObjTimelinePanels = Named(new QComboBox(tabPageTimeline), "cbxObjTimelinePanels");
    // The entries start at 0, so the index equals the number of events.
    cbxObjTimelinePanels->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cbxObjTimelineSort = Named(new QComboBox(tabPageTimeline), "cbxObjTimelineSort");
    // The order gives the indexes their meaning: 0 for manual, 1 for ascending, 2 for descending.
    cbxObjTimelineSort->addItems({ZvTr("Manually"), ZvTr("Ascending"), ZvTr("Descending")});
    chkObjTimeLineBubble = Check(tabPageTimeline, "chkObjTimeLineBubble", ZvTrNoop("Bubble"));
    chkObjTimeLineMilestone = Check(tabPageTimeline, "chkObjTimeLineMilestone", ZvTrNoop("Milestone"));
    chkObjTimelineDateFirst = Check(tabPageTimeline, "chkObjTimelineDateFirst", ZvTrNoop("Date first"));
    l->addRow(ZvTr("Events"), cbxObjTimelinePanels);
    l->addRow(ZvTr("Sort date"), cbxObjTimelineSort);
    l->addRow(QString(), chkObjTimeLineBubble);
    l->addRow(QString(), chkObjTimeLineMilestone);
    l->addRow(QString(), chkObjTimelineDateFirst);
  }
  // A rating: the shown part of each entry before "=", the value after it.
  tabPageRating = Sheet(pgcPageOptions, "tabPageRating");
  {
    auto* l = new QFormLayout(tabPageRating);
    cbxRating = Named(new QComboBox(tabPageRating), "cbxRating");
    // The entries go up in steps of a half, so the index is twice the rating: "2 ½" is at index 5.
    for (const char* entry : {"0=0", "½=0.5", "1=1", "1 ½=1.5", "2=2", "2 ½=2.5", "3=3", "3 ½=3.5", "4=4", "4 ½=4.5", "5=5"}) {
      // The half sign is not ASCII, so the literal has to be decoded as UTF-8 for it to show
      // correctly.
      const QString e = QString::fromUtf8(entry);
      // The part before the sign becomes the visible text and the rest is stored as the item's
      // data: "1 ½=1.5" shows "1 ½" and holds the string "1.5". Read the data and not the text to
      // get the value.
      cbxRating->addItem(e.section(u'=', 0, 0), e.section(u'=', 1));
    }
    edtRatingName = Named(new QLineEdit(tabPageRating), "edtRatingName");
    mmoRatingText = Named(new QPlainTextEdit(tabPageRating), "mmoRatingText");
    l->addRow(ZvTr("Rating"), cbxRating);
    l->addRow(ZvTr("Author"), edtRatingName);
    l->addRow(ZvTr("Message"), mmoRatingText);
  }
}

// Fills the sheets of the album, catalogue, calendar, introduction, blog and booking types; the
// article has a method of its own. The blocks do not depend on each other, and their order has no
// effect on the page indexes, as the sheets already exist.
void TZvNewTopicPage::BuildOtherTypeSheets() {
  // An album.
  {
    auto* l = new QVBoxLayout(tabNewAlbum);
    lbxNewAlbumPics = FileList(tabNewAlbum, "lbxNewAlbumPics");
    l->addWidget(lbxNewAlbumPics, 1);
    l->addLayout(ListButtons(tabNewAlbum, btnNewAlbumAddPics, "btnNewAlbumAddPics", "Add pictures", btnNewAlbumMovePicUp,
                             "btnNewAlbumMovePicUp", btnNewAlbumMovePicDown, "btnNewAlbumMovePicDown", btnNewAlbumDeletePic,
                             "btnNewAlbumDeletePic"));
    chkNewAlbumHideTitleText = Check(tabNewAlbum, "chkNewAlbumHideTitleText", ZvTrNoop("Hide titles && texts of the images"));
    chkNewAlbumHideTitleText->setText(chkNewAlbumHideTitleText->text().replace(QLatin1String("&&"), QLatin1String("&")));
    chkNewAlbumOpenFullSizeImages = Check(tabNewAlbum, "chkNewAlbumOpenFullSizeImages", ZvTrNoop("Open full size images from the index"));
    // The starting states of the sheets in this method are set on the spot, here and in the blocks
    // below; SetInitialValues does not touch them.
    chkNewAlbumOpenFullSizeImages->setChecked(true);
    l->addWidget(chkNewAlbumHideTitleText);
    l->addWidget(chkNewAlbumOpenFullSizeImages);
  }
  // A catalogue.
  {
    auto* l = new QVBoxLayout(tabNewCatalogue);
    rbtStartEmptyCatalogue = NewTopicRadio(tabNewCatalogue, "rbtStartEmptyCatalogue", "Start with an empty catalog");
    rbtStartImportCatalogue =
        NewTopicRadio(tabNewCatalogue, "rbtStartImportCatalogue", "Import products from an existing XML or CSV file");
    rbtStartCatalogueWithPics = NewTopicRadio(tabNewCatalogue, "rbtStartCatalogueWithPics",
                                              "Start a catalog from pictures (1 picture = 1 product)");
    // The three buttons share the sheet as their parent, so checking this one gives the group a
    // valid choice from the start, and checking another clears it.
    rbtStartEmptyCatalogue->setChecked(true);
    l->addWidget(rbtStartEmptyCatalogue);
    l->addWidget(rbtStartImportCatalogue);
    l->addWidget(rbtStartCatalogueWithPics);
    pnlStartCatalogueWithPics = Named(new QWidget(tabNewCatalogue), "pnlStartCatalogueWithPics");
    auto* p = new QVBoxLayout(pnlStartCatalogueWithPics);
    p->setContentsMargins(16, 0, 0, 0);
    // The list and its buttons belong to the panel and not to the sheet, so hiding or disabling
    // the panel covers them all at once.
    lbxNewCataloguePics = FileList(pnlStartCatalogueWithPics, "lbxNewCataloguePics");
    p->addWidget(lbxNewCataloguePics, 1);
    // As on the parallax page, the roles follow from the argument order: PngSpeedButton6 moves up,
    // PngSpeedButton7 moves down and PngSpeedButton8 deletes.
    p->addLayout(ListButtons(pnlStartCatalogueWithPics, btnNewCatalogueAddPics, "btnNewCatalogueAddPics", "Add pictures",
                             PngSpeedButton6, "PngSpeedButton6", PngSpeedButton7, "PngSpeedButton7", PngSpeedButton8,
                             "PngSpeedButton8"));
    // "Tag" is not a property of QToolButton, so Qt stores it as a dynamic one; it is read back
    // with property("Tag"), spelled exactly like this.
    btnNewCatalogueAddPics->setProperty("Tag", 0);
    chkNewCatalogNoText = Check(pnlStartCatalogueWithPics, "chkNewCatalogNoText",
                                ZvTrNoop("Do not add any temporary texts for the product descriptions"));
    p->addWidget(chkNewCatalogNoText);
    l->addWidget(pnlStartCatalogueWithPics, 1);
  }
  // A calendar.
  {
    auto* l = new QVBoxLayout(tabNewCalendar);
    rbtEmptyCal = NewTopicRadio(tabNewCalendar, "rbtEmptyCal", "Start from an empty calendar");
    rbtICSCal = NewTopicRadio(tabNewCalendar, "rbtICSCal", "Import events from a iCalendar file (.ics)");
    rbtEmptyCal->setChecked(true);
    lblICSFilename = Label(tabNewCalendar, "lblICSFilename", QString());
    // A file name may contain characters such as & or <; as plain text they are shown as they are,
    // whereas the label's automatic detection might take them for markup.
    lblICSFilename->setTextFormat(Qt::PlainText);
    // There is no file name yet, and a hidden label takes no room in the layout. Code that sets
    // the name must also show the label.
    lblICSFilename->hide();
    l->addWidget(rbtEmptyCal);
    l->addWidget(rbtICSCal);
    l->addWidget(lblICSFilename);
    l->addStretch(1);
  }
  // An introduction page.
  {
    auto* l = new QVBoxLayout(tabSiteIntro);
    pnlIntroPageOptions = Named(new QWidget(tabSiteIntro), "pnlIntroPageOptions");
    auto* p = new QVBoxLayout(pnlIntroPageOptions);
    htmIntroPageLabel = Label(pnlIntroPageOptions, "htmIntroPageLabel",
                              ZvTr("Visitors see this page before entering your website."));
    chkIntroPageAgreement = Check(pnlIntroPageOptions, "chkIntroPageAgreement", ZvTrNoop("Add a mandatory agreement checkbox to enter the site"));
    chkIntroPageExitLink = Check(pnlIntroPageOptions, "chkIntroPageExitLink", ZvTrNoop("Add a button as alternative to exit the site"));
    // Both options start checked, so a new introduction page asks for agreement and offers a way
    // out unless the user clears them.
    chkIntroPageAgreement->setChecked(true);
    chkIntroPageExitLink->setChecked(true);
    p->addWidget(htmIntroPageLabel);
    p->addWidget(chkIntroPageAgreement);
    p->addWidget(chkIntroPageExitLink);
    l->addWidget(pnlIntroPageOptions);
    l->addStretch(1);
  }
  // A blog.
  {
    auto* l = new QVBoxLayout(tabNewBlog);
    htmBlogTemplateInfo = Label(tabNewBlog, "htmBlogTemplateInfo", QString());
    Label136 = Label(tabNewBlog, "Label136", ZvTr("Start with this template"));
    pnlNewBlogMaxPages = Named(new QWidget(tabNewBlog), "pnlNewBlogMaxPages");
    auto* p = new QHBoxLayout(pnlNewBlogMaxPages);
    p->setContentsMargins(0, 0, 0, 0);
    // The two labels and the box between them read as one sentence: "Start this blog with 1 new
    // pages containing".
    lblBlogNewMaxPages1 = Label(pnlNewBlogMaxPages, "lblBlogNewMaxPages1", ZvTr("Start this blog with "));
    cbxNewBlogMaxPages = Named(new QComboBox(pnlNewBlogMaxPages), "cbxNewBlogMaxPages");
    // The number of pages is the index plus one. A combo box selects the first item added to it
    // when it was empty, so this one starts at 1; SetInitialValues does not change it.
    for (int i = 1; i <= 9; ++i) cbxNewBlogMaxPages->addItem(QString::number(i));
    lblBlogNewMaxPages2 = Label(pnlNewBlogMaxPages, "lblBlogNewMaxPages2", ZvTr("new pages containing"));
    p->addWidget(lblBlogNewMaxPages1);
    p->addWidget(cbxNewBlogMaxPages);
    p->addWidget(lblBlogNewMaxPages2);
    p->addStretch(1);
    l->addWidget(htmBlogTemplateInfo);
    l->addWidget(Label136);
    l->addWidget(pnlNewBlogMaxPages);
    l->addStretch(1);
  }
  // A booking form.
  {
    auto* l = new QVBoxLayout(tabNewBooking);
    htmIntroBooking = Label(tabNewBooking, "htmIntroBooking",
                            ZvTr("Choose a starting template from the examples provided. If none of them exactly match your business, select one offering similar services (knowing that everything can then be modified and customized to your liking later)."));
    // Created empty; the templates have to be added elsewhere before the user can choose one.
    lbxBookingTemplate = Named(new QListWidget(tabNewBooking), "lbxBookingTemplate");
    RoomFilling(lbxBookingTemplate, 120);
    l->addWidget(htmIntroBooking);
    l->addWidget(lbxBookingTemplate, 1);
  }
}

// Builds the article sheet in two parts: pnlNewArticleOptions with the two ways to start and the
// navigation, and pnlTopicsArticle with a list of topics that can be put in order. Each part is a
// panel, so it can be shown or hidden as a whole.
void TZvNewTopicPage::BuildArticleSheet() {
  auto* l = new QVBoxLayout(tabNewArticle);
  htmIntroArticle = Label(tabNewArticle, "htmIntroArticle", QString());
  htmIntroArticle->setTextFormat(Qt::RichText);
  l->addWidget(htmIntroArticle);
  pnlNewArticleOptions = Named(new QWidget(tabNewArticle), "pnlNewArticleOptions");
  auto* o = new QVBoxLayout(pnlNewArticleOptions);
  o->setContentsMargins(0, 0, 0, 0);
  auto* withNew = new QHBoxLayout;
  withNew->setSpacing(6);
  rbtArticleWithNewPages = NewTopicRadio(pnlNewArticleOptions, "rbtArticleWithNewPages", "Start an article with");
  cbxArticlesNewPageCount = Named(new QComboBox(pnlNewArticleOptions), "cbxArticlesNewPageCount");
  // An article starts with at least two pages, so here the count is the index plus two: index 0
  // means 2 pages, index 7 means 9. The paragraph box below counts from 1, so its index needs just
  // one added.
  for (int i = 2; i <= 9; ++i) cbxArticlesNewPageCount->addItem(QString::number(i));
  lblArticlesNewPage = Label(pnlNewArticleOptions, "lblArticlesNewPage", ZvTr("new pages containing"));
  cbxArticlesParagCount = Named(new QComboBox(pnlNewArticleOptions), "cbxArticlesParagCount");
  for (int i = 1; i <= 5; ++i) cbxArticlesParagCount->addItem(QString::number(i));
  // Uses the caption that also stands on the page sheet, in lower case because it ends a sentence
  // here: "Start an article with 2 new pages containing 2 paragraphs".
  lblArticlesParag = Label(pnlNewArticleOptions, "lblArticlesParag", ZvTr("Paragraphs").toLower());
  for (QLabel* x : {lblArticlesNewPage, lblArticlesParag}) {
    x->setWordWrap(false);
    // The labels continue the sentence of the radio button but are separate widgets, so a click on
    // them does not reach it by itself. The filter passes their events through the eventFilter of
    // this page first.
    x->installEventFilter(this);
  }
  for (QWidget* x : std::initializer_list<QWidget*>{rbtArticleWithNewPages, cbxArticlesNewPageCount, lblArticlesNewPage,
                                                     cbxArticlesParagCount, lblArticlesParag})
    withNew->addWidget(x);
  withNew->addStretch(1);
  o->addLayout(withNew);
  // Stands on its own line, outside the row above, but has the same parent as
  // rbtArticleWithNewPages, so the two exclude each other.
  rbtArticleWithExistingPages = NewTopicRadio(pnlNewArticleOptions, "rbtArticleWithExistingPages",
                                              "Create an article by using topics of your website");
  o->addWidget(rbtArticleWithExistingPages);
  auto* nav = new QFormLayout;
  cbxArticleNavTypeTop = Named(new QComboBox(pnlNewArticleOptions), "cbxArticleNavTypeTop");
  cbxArticleNavTypeBottom = Named(new QComboBox(pnlNewArticleOptions), "cbxArticleNavTypeBottom");
  for (QComboBox* c : {cbxArticleNavTypeTop, cbxArticleNavTypeBottom}) {
    c->addItems({ZvTr("None"), ZvTr("Dropdown list of topics"), ZvTr("Summary (list of links)"), ZvTr("Previous and Next buttons")});
    // Adding the items selected the first one, "None"; index -1 clears that again. No selection is
    // thus different from a chosen "None" at index 0, and code that reads these boxes has to
    // expect -1, since SetInitialValues leaves them alone.
    c->setCurrentIndex(-1);
  }
  nav->addRow(ZvTr("Navigation for top of pages"), cbxArticleNavTypeTop);
  nav->addRow(ZvTr("Navigation for bottom of pages"), cbxArticleNavTypeBottom);
  o->addLayout(nav);
  l->addWidget(pnlNewArticleOptions);

  pnlTopicsArticle = Named(new QWidget(tabNewArticle), "pnlTopicsArticle");
  auto* t = new QVBoxLayout(pnlTopicsArticle);
  t->setContentsMargins(0, 0, 0, 0);
  lblTopicsArticle = Label(pnlTopicsArticle, "lblTopicsArticle", QString());
  lbxTopicsArticle = Named(new QListWidget(pnlTopicsArticle), "lbxTopicsArticle");
  RoomFilling(lbxTopicsArticle, 100);
  // Several topics can be selected at once with Ctrl or Shift, so code that moves the selection
  // has to cope with more than one row.
  lbxTopicsArticle->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* moves = new QHBoxLayout;
  btnNewArticleMoveUp = ToolButton(pnlTopicsArticle, "btnNewArticleMoveUp", ZvTrNoop("Move up"), "arrow-up");
  btnNewArticleMoveDown = ToolButton(pnlTopicsArticle, "btnNewArticleMoveDown", ZvTrNoop("Move down"), "arrow-down");
  btnNewArticleMoveUp->setToolTip(ZvTr("Move up"));
  btnNewArticleMoveDown->setToolTip(ZvTr("Move down"));
  moves->addWidget(btnNewArticleMoveUp);
  moves->addWidget(btnNewArticleMoveDown);
  moves->addStretch(1);
  t->addWidget(lblTopicsArticle);
  t->addWidget(lbxTopicsArticle, 1);
  t->addLayout(moves);
  l->addWidget(pnlTopicsArticle, 1);
}

// Fills the controls with sample content and default choices. The controls are used without a null
// check, so BuildControls must have run. Calling it again overwrites what the user has entered in
// these fields. Values are given by index for most combo boxes, so a change to the order of their
// items has to be followed here.
void TZvNewTopicPage::SetInitialValues() {
  const TZvSite* site = AppServices().CurrentSite();
  edtNoteTitle->setText(QStringLiteral("Zarvo V14"));
  edtNoteAuthor->setText(SampleNoteAuthor());
  // There may be no current site; the sample is then asked for with an empty language code, and
  // the null pointer is not touched.
  mmoNoteMsg->setPlainText(GetSampleNoteText(site ? site->FML_LangISO639 : QString(), false));
  for (int i = 0; i < 3; ++i) {
    chkPlanPrice[i]->setChecked(true);
    // The sample fields are numbered from 1, the arrays from 0. A label can have several lines and
    // the name field has one, so the first line is kept and a carriage return left by a Windows
    // line break is removed: "Basic\r\nper month" gives "Basic".
    edtPlanPriceName[i]->setText(GetSamplePlanPriceField(QStringLiteral("label"), i + 1).section(u'\n', 0, 0).remove(u'\r'));
    edtPlanPriceVal[i]->setText(GetSamplePlanPriceField(QStringLiteral("value"), i + 1));
    chkPercent[i]->setChecked(true);
    chkKeyFigure[i]->setChecked(true);
  }
  // The arrays hold source texts, marked for translation here and translated in the loop below.
  // Names and values are paired by position: Quality with 100, Price with 60, Style with 40, and
  // in the same way Projects with 15, Employees with 124, Skills with 49.
  const char* const percents[] = {ZvTrNoop("Quality"), ZvTrNoop("Price"), ZvTrNoop("Style")};
  const int percentValues[] = {100, 60, 40};
  const char* const figures[] = {ZvTrNoop("Projects"), ZvTrNoop("Employees"), ZvTrNoop("Skills")};
  const int figureValues[] = {15, 124, 49};
  for (int i = 0; i < 3; ++i) {
    edtPercentName[i]->setText(ZvTr(percents[i]));
    edtPercentVal[i]->setValue(percentValues[i]);
    edtKeyFigureName[i]->setText(ZvTr(figures[i]));
    edtKeyFigureVal[i]->setValue(figureValues[i]);
  }
  cbxKeyfigureDesign->setCurrentIndex(0);
  edtChartName1->setText(ZvTr("Name") + QStringLiteral(" 1"));
  edtChartName2->setText(ZvTr("Name") + QStringLiteral(" 2"));
  // The event lies 7200 seconds ahead, so a new countdown has something to count. Date and time
  // come from the same moment, which keeps them consistent around midnight: at 23:00 the fields
  // show 01:00 of the next day.
  const QDateTime event = QDateTime::currentDateTime().addSecs(2 * 3600);
  dtpObjEventDate->setDate(event.date());
  dtpObjEventTime->setTime(event.time());
  edtObjPollTitle->setText(ZvTr("Frequency of your visit?"));
  QStringList choices;
  // A translation may be written in lower case, so each choice gets a capital first letter before
  // it goes on its own line.
  for (const char* c : {ZvTrNoop("Daily"), ZvTrNoop("Weekly"), ZvTrNoop("Monthly"), ZvTrNoop("Yearly")}) choices << Capitalized(ZvTr(c));
  mmoObjPollChoices->setPlainText(choices.join(u'\n'));
  chkObjTimeLineMilestone->setChecked(true);
  chkObjTimeLineBubble->setChecked(true);
  // Index 3 is the entry "3", so the timeline starts with three events; index 2 below sorts them
  // in descending order.
  cbxObjTimelinePanels->setCurrentIndex(3);
  cbxObjTimelineSort->setCurrentIndex(2);
  // Selects the last entry, the full rating of 5. Using the count instead of a fixed 10 keeps this
  // right if entries are added, as long as the highest stays last.
  cbxRating->setCurrentIndex(cbxRating->count() - 1);
  // Index 0 means 2 pages and index 1, on the next line, means 2 paragraphs, because the two boxes
  // begin at different numbers.
  cbxArticlesNewPageCount->setCurrentIndex(0);
  cbxArticlesParagCount->setCurrentIndex(1);
  rbtArticleWithNewPages->setChecked(true);
  updObjTableRows->setValue(4);
  updObjTableCols->setValue(4);
  chkTopicsMenu->setChecked(true);
  chkTopicsHidden->setChecked(true);
  // Index 0 is the default video, so no file has to be chosen at the start.
  cbxPageBkgVideo->setCurrentIndex(0);
}
