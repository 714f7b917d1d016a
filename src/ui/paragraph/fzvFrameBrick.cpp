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

// A page of the column: its object name, its title label (member and name) and its caption.
struct TPageDef {
  QWidget* TZvFrameBrick::*Page;
  TDVLabel* TZvFrameBrick::*Title;
  const char* PageName;
  const char* TitleName;
  const char* Caption;
};

const TPageDef kPages[] = {
    {&TZvFrameBrick::cpParaSettings, &TZvFrameBrick::DVLabel1, "cpParaSettings", "DVLabel1", ZvTrNoop("Paragraph Layout")},
    {&TZvFrameBrick::cpParaLottie, &TZvFrameBrick::DVLabel27, "cpParaLottie", "DVLabel27", ZvTrNoop("Lottie animation")},
    {&TZvFrameBrick::cpParaPic, &TZvFrameBrick::DVLabel2, "cpParaPic", "DVLabel2", ZvTrNoop("Paragraph Picture")},
    {&TZvFrameBrick::cpParaTable, &TZvFrameBrick::DVLabel3, "cpParaTable", "DVLabel3", ZvTrNoop("Paragraph Table")},
    {&TZvFrameBrick::cpParaH5Audio, &TZvFrameBrick::DVLabel13, "cpParaH5Audio", "DVLabel13", ZvTrNoop("Paragraph HTML5 Audio")},
    {&TZvFrameBrick::cpParaH5Video, &TZvFrameBrick::DVLabel4, "cpParaH5Video", "DVLabel4", ZvTrNoop("Paragraph HTML5 Video")},
    {&TZvFrameBrick::cpParaChart, &TZvFrameBrick::DVLabel15, "cpParaChart", "DVLabel15", ZvTrNoop("Paragraph Chart")},
    {&TZvFrameBrick::cpParaCountdown, &TZvFrameBrick::DVLabel16, "cpParaCountdown", "DVLabel16",
     ZvTrNoop("Paragraph Time counter Widget")},
    {&TZvFrameBrick::cpParaTweets, &TZvFrameBrick::DVLabel14, "cpParaTweets", "DVLabel14", ZvTrNoop("Paragraph Twitter Widget")},
    {&TZvFrameBrick::cpParaPoll, &TZvFrameBrick::DVLAbel5, "cpParaPoll", "DVLAbel5", ZvTrNoop("Paragraph Poll")},
    {&TZvFrameBrick::cpParaML, &TZvFrameBrick::DVLabel6, "cpParaML", "DVLabel6", ZvTrNoop("Paragraph Subscribe Form")},
    {&TZvFrameBrick::cpParaItemSEO, &TZvFrameBrick::DVLabel25, "cpParaItemSEO", "DVLabel25",
     ZvTrNoop("Search engine optimization")},
    {&TZvFrameBrick::cpParaPrice, &TZvFrameBrick::DVLabel7, "cpParaPrice", "DVLabel7", ZvTrNoop("Product Price && Stock")},
    {&TZvFrameBrick::cpParaMultiLinks, &TZvFrameBrick::DVLabel28, "cpParaMultiLinks", "DVLabel28", ZvTrNoop("List of Links")},
    {&TZvFrameBrick::cpParaForm, &TZvFrameBrick::DVLabel8, "cpParaForm", "DVLabel8", ZvTrNoop("Paragraph Form")},
    {&TZvFrameBrick::cpParaBlog, &TZvFrameBrick::DVLAbel9, "cpParaBlog", "DVLAbel9", ZvTrNoop("Item Comments")},
    {&TZvFrameBrick::cpParaMap, &TZvFrameBrick::DVLabel10, "cpParaMap", "DVLabel10", ZvTrNoop("Paragraph Map")},
    {&TZvFrameBrick::cpParaVimeoVideo, &TZvFrameBrick::dvlVimeoTitle, "cpParaVimeoVideo", "dvlVimeoTitle", ZvTrNoop("Vimeo")},
    {&TZvFrameBrick::cpParaPostIt, &TZvFrameBrick::DVLabel19, "cpParaPostIt", "DVLabel19", ZvTrNoop("Note")},
    {&TZvFrameBrick::cpParaKeyFigure, &TZvFrameBrick::DVLabel18, "cpParaKeyFigure", "DVLabel18", ZvTrNoop("Key figure")},
    {&TZvFrameBrick::cpParaVCard, &TZvFrameBrick::DVLabel21, "cpParaVCard", "DVLabel21", ZvTrNoop("Card")},
    {&TZvFrameBrick::cpParaTimeline, &TZvFrameBrick::DVLabel22, "cpParaTimeline", "DVLabel22", ZvTrNoop("Timeline")},
    {&TZvFrameBrick::cpParaPlanPrice, &TZvFrameBrick::DVLabel20, "cpParaPlanPrice", "DVLabel20", ZvTrNoop("Plan")},
    {&TZvFrameBrick::cpParaPercentBar, &TZvFrameBrick::DVLabel17, "cpParaPercentBar", "DVLabel17", ZvTrNoop("Percentage")},
    {&TZvFrameBrick::cpParaRatings, &TZvFrameBrick::DVLabel24, "cpParaRatings", "DVLabel24", ZvTrNoop("Rating")},
    {&TZvFrameBrick::cpParaPdfViewer, &TZvFrameBrick::DVLabel23, "cpParaPdfViewer", "DVLabel23", ZvTrNoop("PDF Viewer")},
    {&TZvFrameBrick::cpParaTiktok, &TZvFrameBrick::DVLabel26, "cpParaTiktok", "DVLabel26", ZvTrNoop("TikTok video")},
    {&TZvFrameBrick::cpParaYTVideo, &TZvFrameBrick::DVLabel12, "cpParaYTVideo", "DVLabel12", ZvTrNoop("Paragraph YouTube Video")},
    {&TZvFrameBrick::cpParaAddObject, &TZvFrameBrick::DVLabel11, "cpParaAddObject", "DVLabel11", ZvTrNoop("Paragraph Object")},
};

QToolButton* Button(QWidget* parent, const char* name, const char* hint, const char* icon) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setAccessibleName(QString::fromUtf8(hint));
  if (DataModule1 && *icon) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  b->setAutoRaise(true);
  return b;
}

QComboBox* Combo(QWidget* parent, const char* name) { return Named(new QComboBox(parent), name); }

// A row of controls in a vertical layout.
QHBoxLayout* Row(QVBoxLayout* column, std::initializer_list<QWidget*> widgets, bool stretch = true) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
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

TZvFrameBrick::TZvFrameBrick(QWidget* owner)
    : TZvCustomForm(owner),
      FLists(std::make_unique<TZvBrickValueLists>(*this)),
      FDesignPage(std::make_unique<TZvBrickDesignPage>(*this)),
      FProductPage(std::make_unique<TZvBrickProductPage>(*this)),
      FItemPages(std::make_unique<TZvBrickItemPages>(FBound)) {
  setObjectName(QStringLiteral("ZvFrameBrick"));
  setWindowFlags(Qt::Widget);
  FCommands = std::make_unique<TZvBrickCommands>(*this);
  FObjectSettings = std::make_unique<TZvBrickObjectSettings>(*this);
  BuildControls();
  // Translation of the texts set above and the colour scheme.
  FormCreated();

  connect(&FBound, &TZvBoundParagraph::RefreshRequested, this, [this](TZvPreviewScope scope) { ShowChange(scope); });
  {
    const auto updating = FBound.Update();
    FillLists();

    for (const TPageDef& def : kPages) CollapseLabel(this->*def.Title, false);
    timerObjectUpdate = new QTimer(this);
    timerObjectUpdate->setObjectName(QStringLiteral("timerObjectUpdate"));
    timerObjectUpdate->setSingleShot(true);
    timerObjectUpdate->setInterval(500);
  }
  ConnectControls();
}

TZvFrameBrick::~TZvFrameBrick() = default;

QWidget* TZvFrameBrick::Body(QWidget* page) const { return page->findChild<QWidget*>(QStringLiteral("body"), Qt::FindDirectChildrenOnly); }

TDVLabel* TZvFrameBrick::PageTitle(const QWidget* page) const {
  for (const TPageDef& def : kPages)
    if (this->*def.Page == page) return this->*def.Title;
  return nullptr;
}

bool TZvFrameBrick::IsCollapsed(const QWidget* page) {
  const QWidget* body = page->findChild<QWidget*>(QStringLiteral("body"), Qt::FindDirectChildrenOnly);
  return body && body->isHidden();
}

void TZvFrameBrick::BuildControls() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  Panel1 = Named(new QWidget(this), "Panel1");
  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(4, 2, 4, 2);
  sbtTopicItemsProps = Button(Panel1, "sbtTopicItemsProps", ZvTrNoop("Catalog"), "image-multiple-outline");
  sbtBizSettings = Button(Panel1, "sbtBizSettings", ZvTrNoop("e-Commerce settings"), "cart-outline");
  // Paragraph commands the topics frame runs itself; never shown here.
  sbtAddBrick = Button(Panel1, "sbtAddBrick", ZvTrNoop("Add a paragraph"), "plus");
  sbtAddPanel = Button(Panel1, "sbtAddPanel", ZvTrNoop("Add a sidebar panel"), "page-layout-sidebar-right");
  sbtDupBrick = Button(Panel1, "sbtDupBrick", ZvTrNoop("Duplicate this paragraph"), "content-copy");
  sbtDelBrick = Button(Panel1, "sbtDelBrick", ZvTrNoop("Delete this paragraph"), "delete-outline");
  btnGeneralizeTitle = Button(Panel1, "btnGeneralizeTitle", ZvTrNoop("Copy paragraph title to all items"), "format-title");
  for (QToolButton* b : {sbtTopicItemsProps, sbtBizSettings, sbtAddBrick, sbtAddPanel, sbtDupBrick, sbtDelBrick,
                         btnGeneralizeTitle})
    bar->addWidget(b);
  bar->addStretch(1);
  for (QToolButton* b : {sbtAddBrick, sbtAddPanel, sbtDupBrick, sbtDelBrick, btnGeneralizeTitle}) b->hide();
  root->addWidget(Panel1);

  sbxFrameBrick = Named(new QScrollArea(this), "sbxFrameBrick");
  sbxFrameBrick->setWidgetResizable(true);
  sbxFrameBrick->setFrameShape(QFrame::NoFrame);
  sbxFrameBrick->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = Named(new QWidget(sbxFrameBrick), "pnlFrameBrickPages");
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  BuildPages(column);
  column->addStretch(1);
  sbxFrameBrick->setWidget(content);
  root->addWidget(sbxFrameBrick, 1);

  BuildLayoutPage(Body(cpParaSettings));
  BuildObjectPages();
  FLists->BuildValueLists();
  BuildObjectEditors();
  BuildItemPages();
  BuildToolButtons();
  ParagraphCommands().BuildCommandControls();
  FDesignPage->BuildDesignControls();
  ObjectSettings().BuildObjectSettings(); // object settings (paragraph/objects/)
}

void TZvFrameBrick::BuildPages(QVBoxLayout* column) {
  for (const TPageDef& def : kPages) {
    auto* page = Named(new QWidget(column->parentWidget()), def.PageName);
    auto* l = new QVBoxLayout(page);
    // The title row keeps 4 pixels under it when the page is folded.
    l->setContentsMargins(0, 0, 0, 4);
    l->setSpacing(2);
    auto* title = Named(new TDVLabel(page), def.TitleName);
    title->setText(QString::fromUtf8(def.Caption));
    title->SetHyperLink(true);
    title->setFocusPolicy(Qt::StrongFocus);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    auto* body = Named(new QWidget(page), "body");
    l->addWidget(title);
    l->addWidget(body);
    column->addWidget(page);
    this->*def.Page = page;
    this->*def.Title = title;
    FPages << page;
  }
}

void TZvFrameBrick::BuildLayoutPage(QWidget* body) {
  QVBoxLayout* c = Column(body);
  cbxParaObj = Combo(body, "cbxParaObj");
  cbxParaObj->setAccessibleName(ZvTr("Paragraph Object"));
  const int iconSize = 28 * logicalDpiY() / 144;
  cbxParaObj->setIconSize(QSize(iconSize, iconSize));
  // The object list: "None", then the registry's kinds in its order.
  cbxParaObj->addItem(QIcon(), ZvTr("None"));
  for (const TZvObjectEditorRow& row : ObjectEditorRows()) {
    const QIcon icon = DataModule1 ? DataModule1->Icon(QString::fromLatin1(row.Icon), 28) : QIcon();
    cbxParaObj->addItem(icon, ZvTr(row.Caption));
  }
  sbtMoveBrickUp = Button(body, "sbtMoveBrickUp", ZvTrNoop("Move this paragraph before"), "arrow-up");
  sbtMoveBrickDown = Button(body, "sbtMoveBrickDown", ZvTrNoop("Move this paragraph after"), "arrow-down");
  QToolButton* tab = FDesignPage->BuildTabButton(body);
  sbtParagPrint = Button(body, "sbtParagPrint", "", "file-pdf-box");
  Row(c, {cbxParaObj, sbtMoveBrickUp, sbtMoveBrickDown, tab, sbtParagPrint});
  FDesignPage->BuildLayoutRow(body, c);

  auto* grid = new QFormLayout;
  tbOffset = Named(new QSlider(Qt::Horizontal, body), "tbOffset");
  tbOffset->setRange(0, 11);
  tbWidth = Named(new QSlider(Qt::Horizontal, body), "tbWidth");
  tbWidth->setRange(1, 12);
  grid->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Offset")), body), tbOffset);
  grid->addRow(new QLabel(QString::fromUtf8(ZvTrNoop("Width")), body), tbWidth);
  c->addLayout(grid);
  FDesignPage->BuildStyleRows(body, c);
}

void TZvFrameBrick::BuildObjectPages() {
  {} {
    QWidget* body = Body(cpParaAddObject);
    QVBoxLayout* c = Column(body);
    const auto rows = ObjectEditorRows();
    for (int entry = 1; entry <= int(rows.size()); ++entry) {
      const TZvObjectEditorRow& row = rows[size_t(entry - 1)];
      auto* b = Named(new QToolButton(body), "sbtAddParaObject");
      b->setObjectName(QStringLiteral("sbtAddParaObject%1").arg(entry));
      b->setText(QString::fromUtf8(row.AddCaption));
      if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(row.Icon), 20));
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      b->setAutoRaise(true);
      b->setProperty("Tag", entry);
      c->addWidget(b);
      FAddObjectButtons << b;
    }
  }
}

void TZvFrameBrick::BuildObjectEditors() {
  const TZvObjectEditorContext context{FBound, FDialogs, *FLists, this};
  for (const TZvObjectEditorRow& row : ObjectEditorRows()) {
    if (!row.Make) continue;
    std::unique_ptr<TZvObjectEditor> editor = row.Make(context);
    for (QWidget* page : FPages)
      if (page->objectName() == QLatin1String(row.Page)) editor->Build(Body(page));
    connect(editor.get(), &TZvObjectEditor::ScriptRequested, this, [this](const QString& script) { RunJS(script); });
    connect(editor.get(), &TZvObjectEditor::WebAddressRequested, this, [this](const QString& url) { OpenWebAddress(url); });
    connect(editor.get(), &TZvObjectEditor::ShowAgainRequested, this, [this](TZvPreviewScope scope, bool reload) {
      ShowChange(scope);
      if (reload) Load();
    });
    connect(editor.get(), &TZvObjectEditor::ServicesBackupRequested, this, [this] { DownloadServicesData(); });
    FEditors.push_back(std::move(editor));
  }
}

void TZvFrameBrick::ConnectPictureEditor() {
  auto* picture = qobject_cast<TZvPictureObjectEditor*>(Editor(TZvParaObject::Picture));
  if (!picture) return;
  // The last picture cleared takes the object away, as the choice of "None" in the list does.
  connect(picture, &TZvPictureObjectEditor::LastPictureCleared, this, [this] {
    cbxParaObj->setCurrentIndex(0);
    ApplyParagObject(nullptr);
  });
  connect(picture, &TZvPictureObjectEditor::WatermarkRequested, this,
          [this] { DesignPage().sbtParagWatermarkClick(); });
}

TZvObjectEditor* TZvFrameBrick::Editor(TZvParaObject kind) const {
  for (const auto& editor : FEditors)
    if (editor->Kind() == kind) return editor.get();
  return nullptr;
}

bool TZvFrameBrick::TDialogs::Run(QDialog& dialog) {
  return Injected ? Injected->Run(dialog) : Panel.ExecDialog(dialog) == QDialog::Accepted;
}

bool TZvFrameBrick::TDialogs::RunService(QWidget* parent, TZvTopic* topic, const QString& request) {
  return Injected ? Injected->RunService(parent, topic, request) : IZvObjectDialogs::RunService(parent, topic, request);
}

void TZvFrameBrick::BuildItemPages() {
  FProductPage->BuildProductPage(Body(cpParaPrice));
  FItemPages->Build(Body(cpParaItemSEO), Body(cpParaBlog));
  connect(FItemPages.get(), &TZvBrickItemPages::DownloadRequested, this, [this] { DownloadServicesData(); });
}

// The lists and captions made at creation.
void TZvFrameBrick::FillLists() {
  const QString ui = GetUILangCode();

  sbtParagPrint->setToolTip(ZvTr("PDF file"));
  FDesignPage->FillLists();
  FProductPage->FillLists();

  dvlVimeoTitle->setText(ZvTr("Paragraph YouTube Video").replace(QLatin1String("YouTube"), QLatin1String("Vimeo")));

  {
    const QString plan = ZvTr("Plan");
    const QString planPrice = QString(plan + QStringLiteral(" && ") + ZvTr("Price")).replace(QLatin1String("&&"), QLatin1String("&"));
    const int at = cbxParaObj->findText(plan);
    if (at >= 0) cbxParaObj->setItemText(at, planPrice);
    DVLabel20->setText(planPrice);
  }

  FItemPages->FillTexts();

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
  for (const TPageDef& def : kPages) {
    TDVLabel* title = this->*def.Title;
    title->setText(title->text().replace(QLatin1String("&&"), QLatin1String("&")));
  }
}

void TZvFrameBrick::ConnectControls() {
  for (const TPageDef& def : kPages) {
    TDVLabel* title = this->*def.Title;
    connect(title, &TDVLabel::clicked, this, [this, title] { DVLabel1Click(title); });
    // Space or Enter on a focused title folds its page as a click does.
    title->installEventFilter(this);
  }
  connect(DesignPage().btnEditCSSStyle, &QToolButton::clicked, this, [this] { btnEditCSSStyleClick(); });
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
  for (TDVColorBox* box : findChildren<TDVColorBox*>())
    box->OnTranslateColorDialog = [this](TDVColorDialog* dialog) { dvlImgRibbonColorTranslateColorDialog(dialog); };
}

bool TZvFrameBrick::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* title = qobject_cast<TDVLabel*>(watched);
    if (title && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && PageTitle(title->parentWidget())) {
      DVLabel1Click(title);
      return true;
    }
  }
  return TZvCustomForm::eventFilter(watched, event);
}

void TZvFrameBrick::PasteRePreservingFont(QTextEdit* RichEdit, const QString& Text) {
  // Typing over the selection keeps the character format at the caret.
  if (RichEdit) RichEdit->textCursor().insertText(Text);
}

// ---- binding ----

void TZvFrameBrick::MapToBrickVal(TXMLTag* ABrickVal) {
  // A refresh still pending is for the paragraph bound before.
  if (ABrickVal != FBound.BrickVal()) timerObjectUpdate->stop();
  FBound.Bind(ABrickVal);
  Load();
}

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

void TZvFrameBrick::UpdateParagTitleLabel() {
  const QString collapsed = IsWine() ? QStringLiteral("+") : QString(GetTreeNodeGlyph(true));
  const bool wasCollapsed = DVLabel1->text().startsWith(collapsed);
  DVLabel1->setText(ZvTr("Paragraph Layout"));
  CollapseLabel(DVLabel1, wasCollapsed);
}
