/*
 * Builds the expert theme editor: a toolbar, and below it a splitter with the tree of theme
 * elements over the tabs that edit the selected element. Selecting a row drives the rest:
 * tvElementsChange picks the visible tabs, enables the controls that suit the element and then has
 * the property pages load their values. Edits travel the other way through SetThemeElementStyle,
 * which stores a property under the current row's selector. The theme is not cached here but asked
 * from the current site at each use, so callers must expect null. One flag stops selection
 * handling from nesting, and FUpdating is held while the pages are filled.
 */
#include "fzvThemeExpertPage.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QStyle>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

#include <iterator>

#include "fzvThemeAdvancedPage.h"
#include "fzvThemeBackgroundPage.h"
#include "fzvThemeBoxPage.h"
#include "fzvThemeComponentPages.h"
#include "fzvThemeFontPage.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvThemeElementTree.h"
#include "uzvThemeElementTreeView.h"
#include "uzvThemeElementTreeWidget.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// The pictures of the tree rows by their index in the element table.
const char* const kTreeIcons[] = {
    "web",                    // 0 site
    "file-document-outline",  // 1 page
    "view-split-horizontal",  // 2 section
    "dock-top",               // 3 tool bar
    "menu",                   // 4 menu
    "view-carousel-outline",  // 5 slider
    "alpha-l-box-outline",    // 6 logo
    "format-paragraph",       // 7 content
    "page-layout-sidebar-left", // 8 side bar
    "page-layout-footer",     // 9 fat footer
    "dock-bottom",            // 10 small footer
    "magnify",                // 11 search box
    "share-variant",          // 12 social buttons
    "palette-outline",        // 13 style
    "cart-outline",           // 14 cart button
    "translate",              // 15 language selector
    "text-box-outline",       // 16 topic
    "format-align-left",      // 17 left half of a tool bar
    "format-align-right",     // 18 right half of a tool bar
    "account-circle-outline", // 19 customer account button
};

// Set while tvElementsChange runs; control events fired by the filling come back to it.
bool gInElementsChange = false;

// The hint is translated here, so callers pass it marked with ZvTrNoop. It doubles as the
// accessible name because the button shows only an icon.
QToolButton* ExpertToolButton(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(ZvTr(hint));
  b->setAccessibleName(ZvTr(hint));
  const int size = TopicListIconSize(parent);
  b->setIcon(QIcon(TopicListIcon(QString::fromLatin1(icon), size, parent->devicePixelRatioF())));
  b->setIconSize(QSize(size, size));
  b->setAutoRaise(true);
  return b;
}

// Controls are found by object name at any depth below root. A name that matches nothing is
// skipped silently, so renaming a control elsewhere drops it from these lists without an error.
void SetEnabled(const QWidget* root, std::initializer_list<const char*> names, bool on) {
  for (const char* name : names)
    if (auto* w = root->findChild<QWidget*>(QString::fromLatin1(name))) w->setEnabled(on);
}

void SetVisible(const QWidget* root, const char* name, bool on) {
  if (auto* w = root->findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(on);
}

} // namespace

// An index outside the table gives an empty name, which RefreshThemeTree turns into an empty icon.
// The table ends at 19, so 20 or -1 yields no picture.
QString ThemeTreeIconName(int index) {
  return index >= 0 && index < int(std::size(kTreeIcons)) ? QString::fromLatin1(kTreeIcons[index]) : QString();
}

// Null without a current site, and also when the site's theme object is not a TZvTheme.
TZvTheme* GetCurrentTheme() {
  TZvSite* site = AppServices().CurrentSite();
  return site ? dynamic_cast<TZvTheme*>(site->NewTheme()) : nullptr;
}

TZvThemeExpertPage::TZvThemeExpertPage(QWidget* parent, std::function<TZvTopic*()> currentTopic)
    : QWidget(parent), FCurrentTopic(std::move(currentTopic)) {
  setObjectName(QStringLiteral("pnlThemeExpert"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);

  // The toolbar; its commands belong to the theme loading, saving and undo.
  pnlThemeExpertTB = new QWidget(this);
  pnlThemeExpertTB->setObjectName(QStringLiteral("pnlThemeExpertTB"));
  auto* tb = new QHBoxLayout(pnlThemeExpertTB);
  tb->setContentsMargins(4, 2, 4, 2);
  btnThemeEditMode = ExpertToolButton(pnlThemeExpertTB, "btnThemeEditMode", ZvTrNoop("Smart Edit"), "auto-fix");
  btnLoadWebTheme =
      ExpertToolButton(pnlThemeExpertTB, "btnLoadWebTheme", ZvTrNoop("Load a Web Theme"), "cloud-download-outline");
  btnSaveThemeAs =
      ExpertToolButton(pnlThemeExpertTB, "btnSaveThemeAs", ZvTrNoop("Save as Local Theme"), "content-save-outline");
  btnLoadLocalTheme =
      ExpertToolButton(pnlThemeExpertTB, "btnLoadLocalTheme", ZvTrNoop("Load a Local Theme"), "folder-open-outline");
  btnThemeUndo = ExpertToolButton(pnlThemeExpertTB, "btnThemeUndo", ZvTrNoop("Undo All Theme Changes"), "undo-variant");
  // An explicit hide outlasts the parent being shown, so the button stays out of sight although
  // the loop below adds it to the layout.
  btnLoadLocalTheme->hide();
  for (QToolButton* b : {btnThemeEditMode, btnLoadWebTheme, btnSaveThemeAs, btnLoadLocalTheme, btnThemeUndo}) {
    // Enabled by the features that handle them.
    b->setEnabled(false);
    tb->addWidget(b);
  }
  tb->addStretch(1);
  root->addWidget(pnlThemeExpertTB);

  auto* split = new QSplitter(Qt::Vertical, this);
  // The tree gets a callback instead of a pointer, so it finds the theme of whichever site is
  // current when it asks.
  tvElements = new TZvThemeElementTreeWidget([] { return static_cast<const TZvTheme*>(GetCurrentTheme()); }, split);
  tvElements->setObjectName(QStringLiteral("tvElements"));
  pgcStyle = new QTabWidget(split);
  pgcStyle->setObjectName(QStringLiteral("pgcStyle"));
  pgcStyle->setUsesScrollButtons(true);
  // Each property page scrolls: its controls never squeeze the element tree above it.
  for (int i = 0; i < ThemePageCount; ++i) {
    // Tabs are added in the order of TZvThemePage, so a tab's index equals its enum value.
    // PageState, ShowStylePage and ApplyPageState rely on this; a tab inserted in between would
    // shift them all.
    const TZvThemePageInfo& info = ThemePageInfo(TZvThemePage(i));
    auto* sheet = new QScrollArea(pgcStyle);
    sheet->setObjectName(QString::fromLatin1(info.Name));
    sheet->setWidgetResizable(true);
    sheet->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(sheet);
    new QVBoxLayout(page);
    sheet->setWidget(page);
    // FPages keeps the inner widget that carries the layout, while the object name belongs to the
    // scroll area around it.
    FPages[size_t(i)] = page;
    pgcStyle->addTab(sheet, ZvTr(info.Caption));
  }
  split->addWidget(tvElements);
  split->addWidget(pgcStyle);
  split->setChildrenCollapsible(false);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  // A dozen rows of the tree at the least.
  tvElements->setMinimumHeight(tvElements->fontMetrics().height() * 12);
  root->addWidget(split, 1);

  BuildThemeMenus();
  // Created after the sheets, since it builds its controls into them. The other pages route their
  // reload requests through this object, so that requests from different pages merge into one.
  Components = new TZvThemeComponentPages(*this);
  BoxPage = new TZvThemeBoxPage(*this);
  AdvancedPage = new TZvThemeAdvancedPage(*this, [this] { Components->Reload(); });
  BackgroundPage = new TZvThemeBackgroundPage(*this, [this] { Components->Reload(); });
  FontPage = new TZvThemeFontPage(*this, [this] { Components->Reload(); });
  connect(FontPage, &TZvThemeFontPage::SmartphoneSizeOpened, this, &TZvThemeExpertPage::SmartphoneSizeOpened);
  // Connected last: tvElementsChange uses all five page objects, so they must exist before a
  // selection can fire it.
  connect(tvElements, &QTreeWidget::currentItemChanged, this, [this] { tvElementsChange(); });
  connect(tvElements, &TZvThemeElementTreeWidget::ElementMoved, this, [this] { ElementMoved(); });
}

TZvThemeExpertPage::~TZvThemeExpertPage() = default;

void TZvThemeExpertPage::RefreshThemeTree() {
  TZvTheme* theme = GetCurrentTheme();
  {
    // Clearing, filling and selecting would each fire the selection handler, partly on a
    // half-built tree. The signals stay blocked for this scope and the handler is called once
    // after it, also for an emptied tree, where it hides the tabs.
    const QSignalBlocker quiet(tvElements);
    if (!theme || !theme->IsOpen()) {
      tvElements->clear();
    } else {
      TZvThemeTree tree;
      theme->FillElementList(tree);
      const qreal dpr = devicePixelRatioF();
      const int size = tvElements->iconSize().isValid() ? tvElements->iconSize().height()
                                                        : style()->pixelMetric(QStyle::PM_SmallIconSize);
      FillThemeElementTree(tvElements, tree, [size, dpr](int i) {
        const QString name = ThemeTreeIconName(i);
        return name.isEmpty() ? QIcon() : QIcon(TopicListIcon(name, size, dpr));
      });
      tvElements->setCurrentItem(tvElements->topLevelItem(0));
    }
  }
  tvElementsChange();
}

TZvThemePageState TZvThemeExpertPage::PageState() const {
  TZvThemePageState state;
  for (int i = 0; i < ThemePageCount; ++i) state.Visible[size_t(i)] = pgcStyle->isTabVisible(i);
  state.Active = pgcStyle->currentIndex();
  return state;
}

// The tab is made visible before it is brought to the front, as it may be hidden for the current
// element.
void TZvThemeExpertPage::ShowStylePage(TZvThemePage page) {
  pgcStyle->setTabVisible(int(page), true);
  pgcStyle->setCurrentIndex(int(page));
}

// The button stays disabled until a handler is registered here. Each call adds a connection, so
// registering twice would run both handlers on a click.
void TZvThemeExpertPage::OnEditModeSwitch(std::function<void()> run) {
  btnThemeEditMode->setEnabled(true);
  connect(btnThemeEditMode, &QToolButton::clicked, this, std::move(run));
}

// Replaces the previous target, unlike OnEditModeSwitch, which adds one.
void TZvThemeExpertPage::OnReloadPreview(std::function<void()> run) { Components->ReloadTarget() = std::move(run); }

void TZvThemeExpertPage::OnThemeReverted(std::function<void()> run) { Components->OnThemeReverted(std::move(run)); }

bool TZvThemeExpertPage::HasElementTree() const { return tvElements->topLevelItemCount() > 0; }

bool TZvThemeExpertPage::HasElementNode(int nodeId) const { return FindThemeElementItem(tvElements, nodeId); }

// An unknown node leaves the selection alone. A found one becomes the current row, which loads its
// pages through tvElementsChange.
void TZvThemeExpertPage::SelectElementNode(int nodeId) {
  if (QTreeWidgetItem* item = FindThemeElementItem(tvElements, nodeId)) tvElements->setCurrentItem(item);
}

QString TZvThemeExpertPage::LiveSelectionScript() const { return ThemeLiveSelScript(ThemeElementTreeOf(tvElements)); }

void TZvThemeExpertPage::AdoptButtonStyles(QListWidget* btnStyles) { Components->AdoptButtonStyles(btnStyles); }

void TZvThemeExpertPage::ShowButtonStylePictures(bool flat) { Components->ShowButtonStylePictures(flat); }

void TZvThemeExpertPage::ApplyPageState(const TZvThemePageState& state) {
  // The page to come to the front first, so that hiding the others does not move it.
  if (state.Active >= 0) {
    pgcStyle->setTabVisible(state.Active, true);
    pgcStyle->setCurrentIndex(state.Active);
  }
  // The stored flags apply to the active page too, so a state must mark its active page as visible
  // or the page is hidden again here.
  for (int i = 0; i < ThemePageCount; ++i) pgcStyle->setTabVisible(i, state.Visible[size_t(i)]);
  if (state.Active >= 0) pgcStyle->setCurrentIndex(state.Active);
}

// Searches from this widget down, so it also reaches controls that the property pages created.
// Margins are split into top/bottom and left/right because an element may allow one pair without
// the other.
void TZvThemeExpertPage::EnableEdits(int elmidx) {
  const TZvThemeElementEdits e = ThemeElementEdits(elmidx);
  // Disabling the sheet disables everything on it, whatever the individual flags below say.
  Page(TZvThemePage::Pos)->setEnabled(e.Box);
  SetEnabled(this, {"lblFontF", "cbxFontF"}, e.FontFamily);
  SetEnabled(this, {"cbxListStyleType"}, e.ListStyle);
  SetEnabled(this, {"lblContent", "edtContent"}, e.Content);
  SetEnabled(this,
             {"lblTrans", "lblTransProp", "cbxTransProp", "lblTransDur", "edtTransDur", "lblTransFunc", "cbxTransFunc",
              "lblTransDelay", "edtTransDelay"},
             e.Transition);
  SetEnabled(this, {"edtMarginT", "edtMarginB"}, e.MarginTB);
  SetEnabled(this, {"edtMarginR", "edtMarginL"}, e.MarginLR);
  SetVisible(this, "tbMarginW", e.MarginAllSides);
  SetEnabled(this, {"edtPaddingT", "edtPaddingR", "edtPaddingB", "edtPaddingL"}, e.Padding);
  SetVisible(this, "tbPaddingW", e.Padding);
  SetVisible(this, "chkNoOutline", e.NoOutline);
}

// Runs for a new selection and after each refill of the tree. The tabs are settled before the
// pages load, and FPagesLoaded comes last, while both flags are still set: a selection change made
// from that callback is not handled.
void TZvThemeExpertPage::tvElementsChange() {
  if (gInElementsChange) return;
  QScopedValueRollback<bool> running(gInElementsChange, true);
  const QTreeWidgetItem* item = tvElements->currentItem();
  if (!item) {
    pgcStyle->hide();
    return;
  }
  // Tests the explicit hide and not visibility, which would also be false while the whole page is
  // not on screen.
  if (pgcStyle->isHidden()) pgcStyle->show();
  QScopedValueRollback<bool> updating(FUpdating, true);
  const int elmidx = TZvThemeElementTreeWidget::ElementIdx(item);
  TZvThemePageState state = PageState();
  const TZvTopic* topic = FCurrentTopic ? FCurrentTopic() : nullptr;
  SelectThemePages(state, elmidx, topic && topic->GetToggleParags());
  // Elements marked noEdit keep the enabled states left by the previous selection.
  if (!TZvTheme::GetElementOptions(elmidx).contains(QLatin1String("noEdit"))) EnableEdits(elmidx);
  ApplyPageState(state);
  Components->Load();
  BoxPage->Load();
  AdvancedPage->Load();
  BackgroundPage->Load();
  FontPage->Load();
  if (FPagesLoaded) FPagesLoaded();
}

void TZvThemeExpertPage::SetThmCurrSelector(const QString& elementId) {
  const int elmidx = TZvTheme::GetElementIdx(elementId);
  // Index 0 is rejected along with negative ones, so this cannot select the element at index 0. If
  // several rows share an index, the first in tree order wins.
  if (elmidx <= 0) return;
  for (QTreeWidgetItemIterator it(tvElements); *it; ++it)
    if (TZvThemeElementTreeWidget::ElementIdx(*it) == elmidx) {
      tvElements->setCurrentItem(*it);
      return;
    }
}

QString TZvThemeExpertPage::GetCurrentSelector() const {
  const QTreeWidgetItem* item = tvElements->currentItem();
  return item ? TZvTheme::GetElementSelector(TZvThemeElementTreeWidget::ElementIdx(item)) : QString();
}

// A blank value removes the property instead of storing it: "  " leads to DelStyle, while " 12px"
// is passed on untrimmed. Without a theme or a selected row nothing happens. The preview is not
// reloaded here; callers ask for that themselves.
void TZvThemeExpertPage::SetThemeElementStyle(const QString& prop, const QString& value) {
  TZvTheme* theme = GetCurrentTheme();
  const QString selector = GetCurrentSelector();
  if (!theme || selector.isEmpty() || prop.isEmpty()) return;
  if (value.trimmed().isEmpty()) {
    theme->DelStyle(selector, prop);
  } else {
    const TZvSite* site = AppServices().CurrentSite();
    theme->SetStyle(selector, prop, value, site && site->FML_IsRTL);
  }
  // The row may have turned bold or plain.
  tvElements->viewport()->update();
}

// Hands the theme the whole tree as read back from the widget, not just the row that moved.
void TZvThemeExpertPage::ElementMoved() {
  if (TZvTheme* theme = GetCurrentTheme()) theme->MoveElement(ThemeElementTreeOf(tvElements));
}
