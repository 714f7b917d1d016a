/*
 * Builds the paragraph panel, a toolbar over one scrolling column of foldable pages, and ties its
 * parts to the bound paragraph. Construction has a fixed order: the pages first, then the controls
 * inside their bodies, then translation, the lists, and last this panel's own signal connections.
 * FBound is shared by the commands, value lists, design, product and item pages and the object
 * editors. A paragraph comes in through MapToBrickVal, which binds it and loads the controls.
 * Refresh requests go to ShowChange, which redraws the object at once or later, or asks for a page
 * reload.
 */
#include "fzvBrickDesignPage.h"
#include "fzvBrickItemPages.h"
#include "fzvBrickProductPage.h"
#include "fzvBrickValueLists.h"
#include "fzvFrameBrick.h"
#include "uzvNamedWidget.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

#include "fzvBrickCommands.h"
#include "fzvBrickObjectSettings.h"
#include "fzvDataModule.h"
#include "fzvPictureObjectEditor.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVFiles.h"
#include "sDVNames.h"
#include "sDVUtils.h"
#include "uzvControlHelpers.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvModelControls.h"
#include "uzvObjectEditorRegistry.h"
#include "uzvParagraphPanelRules.h"
#include "uzvParagraphInsertion.h"
#include "uzvServiceLinks.h"
#include "uzvTheme.h"
#include "uzvThumbnails.h"
#include "uzvTopic.h"

namespace {

// The panel's own pages, in the order of TZvFrameBrick::TOwnPage, with their places among the
// object kinds' pages (the registry's rows).
const TZvOptionPage kOwnPages[] = {
    {"cpParaSettings", "DVLabel1", ZvTrNoop("Paragraph Layout"), 0},
    {"cpParaItemSEO", "DVLabel25", ZvTrNoop("Search engine optimization"), 110},
    {"cpParaPrice", "DVLabel7", ZvTrNoop("Product Price && Stock"), 120},
    {"cpParaBlog", "DVLAbel9", ZvTrNoop("Item Comments"), 150},
    {"cpParaPdfViewer", "DVLabel23", ZvTrNoop("PDF Viewer"), 250},
    // Last, under every object kind's page.
    {"cpParaAddObject", "DVLabel11", ZvTrNoop("Paragraph Object"), std::numeric_limits<int>::max()},
};

QComboBox* Combo(QWidget* parent, const char* name) { return Named(new QComboBox(parent), name); }

// A row of controls in a vertical layout.
QHBoxLayout* Row(QVBoxLayout* column, std::initializer_list<QWidget*> widgets, bool stretch = true) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  // The stretch takes the spare width, so the controls stay together at the left instead of
  // spreading over the row.
  if (stretch) row->addStretch(1);
  column->addLayout(row);
  return row;
}

QVBoxLayout* Column(QWidget* body) {
  auto* l = new QVBoxLayout(body);
  l->setContentsMargins(8, 0, 4, 4);
  return l;
}

} // namespace

// The parts take references to one another: FDesignPage needs FCommands, and FProductPage needs
// FDesignPage. Members are initialised in the order the class declares them, not the order of this
// list, so that declaration order must keep each part after those it uses.
TZvFrameBrick::TZvFrameBrick(QWidget* owner)
    : TZvCustomForm(owner),
      FCommands(std::make_unique<TZvBrickCommands>(FBound, PartHost())),
      FLists(std::make_unique<TZvBrickValueLists>(FBound, PartHost())),
      FDesignPage(std::make_unique<TZvBrickDesignPage>(FBound, PartHost(), *FCommands)),
      FProductPage(std::make_unique<TZvBrickProductPage>(FBound, PartHost(), *FDesignPage)),
      FItemPages(std::make_unique<TZvBrickItemPages>(FBound)) {
  setObjectName(QStringLiteral("ZvFrameBrick"));
  setWindowFlags(Qt::Widget);
  FObjectSettings = std::make_unique<TZvBrickObjectSettings>(FBound, this);
  BuildControls();
  // Translation of the texts set above and the colour scheme.
  FormCreated();

  connect(&FBound, &TZvBoundParagraph::RefreshRequested, this, [this](TZvPreviewScope scope) { ShowChange(scope); });
  {
    // Held to the end of this block, so the lists are filled and the titles marked while FBound
    // counts as updating.
    const auto updating = FBound.Update();
    FillLists();

    // Must follow FillLists, which sets some titles afresh and would wipe the fold glyph put in
    // front here. All pages start unfolded.
    for (TDVLabel* title : FTitles) CollapseLabel(title, false);
    timerObjectUpdate = new QTimer(this);
    timerObjectUpdate->setObjectName(QStringLiteral("timerObjectUpdate"));
    timerObjectUpdate->setSingleShot(true);
    // Starting a running QTimer again puts its deadline off, so changes less than half a second
    // apart end in a single timeout.
    timerObjectUpdate->setInterval(500);
  }
  // Connected last, so the values set while building and filling do not reach the handlers
  // connected there.
  ConnectControls();
}

TZvFrameBrick::~TZvFrameBrick() = default;

// Only direct children are searched, so a widget named "body" deeper inside a page is not taken
// for the page's own. The page must not be null.
QWidget* TZvFrameBrick::Body(QWidget* page) const { return page->findChild<QWidget*>(QStringLiteral("body"), Qt::FindDirectChildrenOnly); }

// FPages and FTitles run in parallel, one entry each per page. A widget that is not a page gives
// null, which eventFilter uses as its test.
TDVLabel* TZvFrameBrick::PageTitle(const QWidget* page) const {
  const qsizetype at = FPages.indexOf(page);
  return at >= 0 ? FTitles[at] : nullptr;
}

QWidget* TZvFrameBrick::Page(TZvParaObject kind) const {
  const auto at = FKindPages.find(kind);
  return at != FKindPages.end() ? at->second : nullptr;
}

// Asks isHidden, not isVisible: a body that was never hidden itself still counts as unfolded while
// the whole panel is out of sight. A page without a body counts as unfolded too.
bool TZvFrameBrick::IsCollapsed(const QWidget* page) {
  const QWidget* body = page->findChild<QWidget*>(QStringLiteral("body"), Qt::FindDirectChildrenOnly);
  return body && body->isHidden();
}

void TZvFrameBrick::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  // The toolbar: the item actions (the topics frame's menu), the shop settings (the product
  // page's), the paragraph commands (the commands part's; those the topics frame runs itself
  // never show here).
  auto* toolbar = Named(new QWidget(this), "Panel1");
  auto* bar = new QHBoxLayout(toolbar);
  bar->setContentsMargins(4, 2, 4, 2);
  QToolButton* items = PanelToolButton(toolbar, "sbtTopicItemsProps", ZvTrNoop("Catalog"), "image-multiple-outline");
  connect(items, &QToolButton::clicked, this, [this, items] { Q_EMIT ItemActionsRequested(items); });
  bar->addWidget(items);
  bar->addWidget(FProductPage->BuildBizButton(toolbar));
  sbtAddBrick = PanelToolButton(toolbar, "sbtAddBrick", ZvTrNoop("Add a paragraph"), "plus");
  sbtAddPanel = PanelToolButton(toolbar, "sbtAddPanel", ZvTrNoop("Add a sidebar panel"), "page-layout-sidebar-right");
  bar->addWidget(sbtAddBrick);
  bar->addWidget(sbtAddPanel);
  for (QToolButton* b : ParagraphCommands().BuildToolbarButtons(toolbar)) bar->addWidget(b);
  btnGeneralizeTitle =
      PanelToolButton(toolbar, "btnGeneralizeTitle", ZvTrNoop("Copy paragraph title to all items"), "format-title");
  bar->addWidget(btnGeneralizeTitle);
  bar->addStretch(1);
  // Hidden from the start; building the toolbar does not decide when these three are shown.
  for (QToolButton* b : {sbtAddBrick, sbtAddPanel, btnGeneralizeTitle}) b->hide();
  root->addWidget(toolbar);

  sbxFrameBrick = Named(new QScrollArea(this), "sbxFrameBrick");
  sbxFrameBrick->setWidgetResizable(true);
  sbxFrameBrick->setFrameShape(QFrame::NoFrame);
  sbxFrameBrick->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = Named(new QWidget(sbxFrameBrick), "pnlFrameBrickPages");
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  BuildPages(column);
  // Takes the height left over, so folded pages gather at the top instead of spreading down the
  // scroll area.
  column->addStretch(1);
  sbxFrameBrick->setWidget(content);
  root->addWidget(sbxFrameBrick, 1);

  // From here on the code looks up page bodies, so BuildPages must have run. Two bodies are
  // shared: BuildItemPages works on the ItemSEO and Comments bodies before the design controls and
  // the object settings are given the same ones.
  BuildLayoutPage(Body(OwnPage(TOwnPage::Layout)));
  BuildObjectPages();
  FLists->BuildValueLists();
  BuildObjectEditors();
  BuildItemPages();
  FDesignPage->BuildDesignControls(Body(OwnPage(TOwnPage::ItemSEO)));
  ObjectSettings().BuildObjectSettings(Body(OwnPage(TOwnPage::Comments))); // object settings (paragraph/objects/)
}

void TZvFrameBrick::BuildPages(QVBoxLayout* column) {
  // The object kinds' pages and the panel's own, sorted by their places in the column.
  static_assert(std::size(kOwnPages) == size_t(TOwnPage::Count));
  // One page waiting to be placed. Kind is set for a registry page and empty for one of the
  // panel's own, and Own counts only in the second case. Def points at the definition without
  // copying it, so the registry's rows must outlast the loop that collects them.
  struct TPlaced {
    const TZvOptionPage* Def;
    std::optional<TZvParaObject> Kind;
    size_t Own;
  };
  std::vector<TPlaced> placed;
  for (const TZvObjectEditorRow& row : ObjectEditorRows()) placed.push_back({&row.Page, row.Kind, 0});
  for (size_t own = 0; own < std::size(kOwnPages); ++own) placed.push_back({&kOwnPages[own], std::nullopt, own});
  // A registry page at position 130 would land between the price page (120) and the comments page
  // (150). The sort is stable and the registry's rows go in first, so on equal positions the
  // object kind's page comes before the panel's own.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const TPlaced& a, const TPlaced& b) { return a.Def->Position < b.Def->Position; });
  for (const TPlaced& at : placed) {
    const TZvOptionPage& def = *at.Def;
    auto* page = Named(new QWidget(column->parentWidget()), def.Name);
    auto* l = new QVBoxLayout(page);
    // The title row keeps 4 pixels under it when the page is folded.
    l->setContentsMargins(0, 0, 0, 4);
    l->setSpacing(2);
    auto* title = Named(new TDVLabel(page), def.Title);
    title->setText(QString::fromUtf8(def.Caption));
    title->SetHyperLink(true);
    // Lets a title take the keyboard focus by Tab or click; without it the key handling in
    // eventFilter would not be reached.
    title->setFocusPolicy(Qt::StrongFocus);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    // Body and IsCollapsed find this widget by the name "body" and as a direct child of the page,
    // so neither may change alone.
    auto* body = Named(new QWidget(page), "body");
    l->addWidget(title);
    l->addWidget(body);
    column->addWidget(page);
    // Page and title are added together to keep their indexes equal, which PageTitle relies on.
    FPages << page;
    FTitles << title;
    if (at.Kind)
      FKindPages[*at.Kind] = page;
    else
      FOwnPages[at.Own] = page;
  }
}

void TZvFrameBrick::BuildLayoutPage(QWidget* body) {
  QVBoxLayout* c = Column(body);
  cbxParaObj = Combo(body, "cbxParaObj");
  cbxParaObj->setAccessibleName(ZvTr("Paragraph Object"));
  // Icons are 28 pixels at 144 dpi and scale from there, rounded down: at 96 dpi, 28 * 96 / 144
  // gives 18.
  const int iconSize = 28 * logicalDpiY() / 144;
  cbxParaObj->setIconSize(QSize(iconSize, iconSize));
  // The object list: "None", then the registry's kinds in its order.
  cbxParaObj->addItem(QIcon(), ZvTr("None"));
  // "None" holds index 0, so the row at index n of the registry becomes entry n + 1.
  for (const TZvObjectEditorRow& row : ObjectEditorRows()) {
    const QIcon icon = DataModule1 ? DataModule1->Icon(QString::fromLatin1(row.Icon), 28) : QIcon();
    cbxParaObj->addItem(icon, ZvTr(row.Caption));
  }
  const QList<QToolButton*> moves = ParagraphCommands().BuildMoveButtons(body);
  QToolButton* tab = FDesignPage->BuildTabButton(body);
  QToolButton* print = ParagraphCommands().BuildPrintButton(body);
  Row(c, {cbxParaObj, moves.value(0), moves.value(1), tab, print});
  FDesignPage->BuildLayoutRow(body, c);

  auto* grid = new QFormLayout;
  tbOffset = Named(new QSlider(Qt::Horizontal, body), "tbOffset");
  // The largest offset and the smallest width add up to 12, the largest width.
  tbOffset->setRange(0, 11);
  tbWidth = Named(new QSlider(Qt::Horizontal, body), "tbWidth");
  tbWidth->setRange(1, 12);
  grid->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Offset")), body), tbOffset);
  grid->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Width")), body), tbWidth);
  c->addLayout(grid);
  FDesignPage->BuildStyleRows(body, c, cbxParaObj);
}

void TZvFrameBrick::BuildObjectPages() {
  {} {
    QWidget* body = Body(OwnPage(TOwnPage::AddObject));
    QVBoxLayout* c = Column(body);
    const auto rows = ObjectEditorRows();
    // Counted from 1 to match the entries of cbxParaObj, where 0 is "None"; the row is therefore
    // entry - 1.
    for (int entry = 1; entry <= int(rows.size()); ++entry) {
      const TZvObjectEditorRow& row = rows[size_t(entry - 1)];
      auto* b = Named(new QToolButton(body), "sbtAddParaObject");
      b->setObjectName(QStringLiteral("sbtAddParaObject_") + ParagraphObjectName(row.Kind));
      b->setText(QString::fromUtf8(row.AddCaption));
      if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(row.Icon), 20));
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      b->setAutoRaise(true);
      // Carries the entry number to the click handler: the third registry row gets 3, its index in
      // cbxParaObj.
      b->setProperty("Tag", entry);
      c->addWidget(b);
      FAddObjectButtons << b;
    }
  }
}

// Makes an editor for each registry row that has a factory and lets it build into its kind's page,
// which BuildPages must have made. The editors don't call the panel directly for scripts, web
// addresses, refreshes or backups; they send signals that are connected here.
void TZvFrameBrick::BuildObjectEditors() {
  const TZvObjectEditorContext context{FBound, FDialogs, *FLists, this};
  for (const TZvObjectEditorRow& row : ObjectEditorRows()) {
    // A kind without a factory still has its page and its list entry, but Editor returns null for
    // it.
    if (!row.Make) continue;
    std::unique_ptr<TZvObjectEditor> editor = row.Make(context);
    editor->Build(Body(Page(row.Kind)));
    connect(editor.get(), &TZvObjectEditor::ScriptRequested, this, [this](const QString& script) { RunJS(script); });
    connect(editor.get(), &TZvObjectEditor::WebAddressRequested, this, [this](const QString& url) { OpenWebAddress(url); });
    // The preview is refreshed first; with reload the panel's controls are then filled again from
    // the paragraph.
    connect(editor.get(), &TZvObjectEditor::ShowAgainRequested, this, [this](TZvPreviewScope scope, bool reload) {
      ShowChange(scope);
      if (reload) Load();
    });
    connect(editor.get(), &TZvObjectEditor::ServicesBackupRequested, this, [this] { DownloadServicesData(); });
    // Moving the pointer hands over ownership but leaves the editor object where it is, so the
    // connections made above stay valid.
    FEditors.push_back(std::move(editor));
  }
}

// Looks up the picture editor in FEditors, so it must run after BuildObjectEditors. With no such
// editor, or one of another class, nothing is connected.
void TZvFrameBrick::ConnectPictureEditor() {
  auto* picture = qobject_cast<TZvPictureObjectEditor*>(Editor(TZvParaObject::Picture));
  if (!picture) return;
  // The last picture cleared takes the object away, as the choice of "None" in the list does.
  connect(picture, &TZvPictureObjectEditor::LastPictureCleared, this,
          [this] { SetParagObject(std::nullopt, nullptr); });
  connect(picture, &TZvPictureObjectEditor::WatermarkRequested, this,
          [this] { DesignPage().sbtParagWatermarkClick(); });
}

// Null means that the kind has no editor, so callers must check the result.
TZvObjectEditor* TZvFrameBrick::Editor(TZvParaObject kind) const {
  for (const auto& editor : FEditors)
    if (editor->Kind() == kind) return editor.get();
  return nullptr;
}

// An injected runner replaces the real dialog and its answer is passed on; otherwise the panel
// runs the dialog, and only Accepted counts as true.
bool TZvFrameBrick::TDialogs::Run(QDialog& dialog) {
  return Injected ? Injected->Run(dialog) : Panel.ExecDialog(dialog) == QDialog::Accepted;
}

// Without an injected runner this falls back on the interface's own implementation.
bool TZvFrameBrick::TDialogs::RunService(QWidget* parent, TZvTopic* topic, const QString& request) {
  return Injected ? Injected->RunService(parent, topic, request) : IZvObjectDialogs::RunService(parent, topic, request);
}

void TZvFrameBrick::BuildItemPages() {
  FProductPage->BuildProductPage(Body(OwnPage(TOwnPage::Price)));
  FItemPages->Build(Body(OwnPage(TOwnPage::ItemSEO)), Body(OwnPage(TOwnPage::Comments)));
  connect(FItemPages.get(), &TZvBrickItemPages::DownloadRequested, this, [this] { DownloadServicesData(); });
}

// The lists and captions made at creation.
void TZvFrameBrick::FillLists() {
  const QString ui = GetUILangCode();

  FDesignPage->FillLists();
  FProductPage->FillLists();

  // The title is made from the translated YouTube one, so it needs no translation of its own. A
  // translation without the word "YouTube" stays as it is.
  PageTitle(Page(TZvParaObject::Vimeo))
      ->setText(ZvTr("Paragraph YouTube Video").replace(QLatin1String("YouTube"), QLatin1String("Vimeo")));

  {
    // Turns the bare "Plan" into "Plan & Price" from two separately translated words. The list
    // entry is found by its exact translated text, so after the renaming a second call finds none
    // (-1) and leaves the list alone. The page title is set either way.
    const QString plan = ZvTr("Plan");
    const QString planPrice = QString(plan + QStringLiteral(" && ") + ZvTr("Price")).replace(QLatin1String("&&"), QLatin1String("&"));
    const int at = cbxParaObj->findText(plan);
    if (at >= 0) cbxParaObj->setItemText(at, planPrice);
    PageTitle(Page(TZvParaObject::PlanPrice))->setText(planPrice);
  }

  FItemPages->FillTexts();

  // Shortens the English captions only: "Add a picture to your paragraph" would become "Add a
  // picture". The suffix is matched in any letter case, and a caption without it is kept.
  if (ui == QLatin1String("en")) {
    const QString suffix = QStringLiteral(" to your paragraph");
    for (QToolButton* b : FAddObjectButtons) {
      QString text = b->text();
      const qsizetype at = text.indexOf(suffix, 0, Qt::CaseInsensitive);
      if (at >= 0) text.remove(at, suffix.size());
      b->setText(text);
    }
  }
  for (QToolButton* b : FAddObjectButtons) b->setText(b->text().replace(QLatin1String("&&"), QLatin1String("&")));
  // Page titles: "&&" shows one ampersand.
  for (TDVLabel* title : FTitles) title->setText(title->text().replace(QLatin1String("&&"), QLatin1String("&")));
}

void TZvFrameBrick::ConnectControls() {
  for (TDVLabel* title : FTitles) {
    connect(title, &TDVLabel::clicked, this, [this, title] { PageTitleClick(title); });
    // Space or Enter on a focused title folds its page as a click does.
    title->installEventFilter(this);
  }
  // Unlike the object list's activated signal, valueChanged is also sent when code moves the
  // slider, so these handlers run on loaded values as well as on the user's.
  connect(tbWidth, &QSlider::valueChanged, this, [this] { tbWidthChange(); });
  connect(tbOffset, &QSlider::valueChanged, this, [this] { tbOffsetChange(); });
  connect(timerObjectUpdate, &QTimer::timeout, this, [this] { timerObjectUpdateTimer(); });
  connect(sbtAddBrick, &QToolButton::clicked, this, [this] { sbtAddBrickClick(TZvAddOrigin::ParagraphButton); });
  connect(sbtAddPanel, &QToolButton::clicked, this, [this] { sbtAddBrickClick(TZvAddOrigin::PanelButton); });
  ConnectPictureEditor();
  // The user's choice only: loading selects entries without applying them.
  connect(cbxParaObj, &QComboBox::activated, this, [this] { cbxParaObjChange(); });
  for (QToolButton* b : FAddObjectButtons)
    connect(b, &QToolButton::clicked, this, [this, b] { sbtAddParaObjectClick(b->property("Tag").toInt()); });
  FDesignPage->ConnectDesignControls();
  // Reaches the colour boxes that exist under the panel at this moment, whichever part made them.
  // One created later would need its handler set separately.
  for (TDVColorBox* box : findChildren<TDVColorBox*>())
    box->SetOnTranslateColorDialog([this](TDVColorDialog* dialog) { dvlImgRibbonColorTranslateColorDialog(dialog); });
}

// Handles keys for page titles only: the label's parent must be one of the pages in FPages.
// Returning true ends the key's handling there, so it does not go on to the label or the scroll
// area; other events take the base class's path.
bool TZvFrameBrick::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* title = qobject_cast<TDVLabel*>(watched);
    if (title && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && PageTitle(title->parentWidget())) {
      PageTitleClick(title);
      return true;
    }
  }
  return TZvCustomForm::eventFilter(watched, event);
}

// A null editor is ignored. The cursor is a copy, but it edits the editor's own document, so it
// need not be set back.
void TZvFrameBrick::PasteRePreservingFont(QTextEdit* RichEdit, const QString& Text) {
  // Typing over the selection keeps the character format at the caret.
  if (RichEdit) RichEdit->textCursor().insertText(Text);
}

// ---- binding ----

void TZvFrameBrick::MapToBrickVal(TXMLTag* ABrickVal) {
  // A refresh still pending is for the paragraph bound before.
  if (ABrickVal != FBound.BrickVal()) timerObjectUpdate->stop();
  // Bound only after the comparison above, which needs the old tag, and before Load, which fills
  // the controls. Binding the same tag again leaves a pending refresh running.
  FBound.Bind(ABrickVal);
  Load();
}

// Carries out a refresh of the given scope. ObjectLater goes through the timer, so quick
// successive edits need not each redraw the object, while Page leaves the reload to whoever
// listens to the signal.
void TZvFrameBrick::ShowChange(TZvPreviewScope scope) {
  switch (scope) {
  case TZvPreviewScope::None: break;
  case TZvPreviewScope::Object: RefreshParagObject(); break;
  case TZvPreviewScope::ObjectLater: RestartObjectUpdateTimer(); break;
  case TZvPreviewScope::Page: Q_EMIT ReloadPreviewRequested(); break;
  }
}

// ---- page titles ----

void TZvFrameBrick::CollapseLabel(TDVLabel* ALabel, bool bCollapse) {
  // Changes only the label, not the page body. Both glyphs are taken out before the right one is
  // put in front, so repeated calls don't pile them up: under Wine, ">Paragraph Layout" folds to
  // "+Paragraph Layout" and unfolds back. A null label is ignored.
  if (!ALabel) return;
  ALabel->setCursor(Qt::PointingHandCursor);
  QString caption = ALabel->text();
  const QString expanded = IsWine() ? QStringLiteral(">") : QString(GetTreeNodeGlyph(false));
  const QString collapsed = IsWine() ? QStringLiteral("+") : QString(GetTreeNodeGlyph(true));
  qsizetype at = caption.indexOf(expanded);
  if (at >= 0) caption.remove(at, expanded.size());
  at = caption.indexOf(collapsed);
  if (at >= 0) caption.remove(at, collapsed.size());
  ALabel->setText((bCollapse ? collapsed : expanded) + caption);
}

// The fold state is read from the glyph in the title, so it has to be taken before setText wipes
// it; CollapseLabel then puts the same glyph back before the new text.
void TZvFrameBrick::UpdateParagTitleLabel() {
  const QString collapsed = IsWine() ? QStringLiteral("+") : QString(GetTreeNodeGlyph(true));
  TDVLabel* title = PageTitle(OwnPage(TOwnPage::Layout));
  const bool wasCollapsed = title->text().startsWith(collapsed);
  title->setText(ZvTr("Paragraph Layout"));
  CollapseLabel(title, wasCollapsed);
}
