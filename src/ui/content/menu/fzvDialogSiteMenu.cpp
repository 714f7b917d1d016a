#include "fzvDialogSiteMenu.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogMegaMenuLinks.h"
#include "fzvDialogSME.h"
#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvModelControls.h"
#include "uzvPictureDialogs.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

constexpr int kNodeRole = Qt::UserRole;

// The icon of each node kind, in kind order.
const char* const kKindIcons[ZvMenuNodeKindCount] = {
    "file-document-outline", "image-multiple-outline", "account-multiple",      "folder-outline",
    "cart-outline",          "web",                    "text-box-outline",      "calendar-range-outline",
    "archive-outline",       "shield-check-outline",   "newspaper-variant-outline", "calendar-check-outline"};

const QString kSettings = QStringLiteral("General");
const QString kExpandMenu = QStringLiteral("expandmenu");

QString WithCannot(QString text) {
  const qsizetype p = text.indexOf(QLatin1String("can not"));
  if (p >= 0) text.replace(p, 7, QStringLiteral("cannot"));
  return text;
}

QString NameError(TZvSiteMenuModel::TNameCheck check) {
  return check == TZvSiteMenuModel::TNameCheck::Empty
             ? WithCannot(ZvTr("Name can not be empty"))
             : ZvTr("This name already exists in your menu, please enter another one");
}

const char* const kNavTypes[] = {"none", "combo", "summary", "prevnext"};

int NavTypeIndex(const QString& value) {
  for (int i = 0; i < 3; ++i)
    if (value == QLatin1String(kNavTypes[i])) return i;
  return 3;
}

} // namespace

// ---------------------------------------------------------------- the trees

const QString TZvMenuTreeWidget::kMimeType = QStringLiteral("application/x-zarvo-menu-node");

TZvMenuTreeWidget::TZvMenuTreeWidget(TZvDialogSiteMenu* dialog, TZvMenuTreeId id, QWidget* parent)
    : QTreeWidget(parent), FDialog(dialog), FId(id) {
  setHeaderHidden(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

TZvMenuNode* TZvMenuTreeWidget::NodeOf(const QTreeWidgetItem* item) const {
  return item ? reinterpret_cast<TZvMenuNode*>(item->data(0, kNodeRole).value<quintptr>()) : nullptr;
}

void TZvMenuTreeWidget::AddItems(QTreeWidgetItem* parentItem, const TZvMenuNode* parent) {
  const int size = TopicListIconSize(this);
  for (const auto& child : parent->Children) {
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
    item->setText(0, child->Text);
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(child.get())));
    if (child->Kind >= 0 && child->Kind < ZvMenuNodeKindCount)
      item->setIcon(0, QIcon(TopicListIcon(QString::fromLatin1(kKindIcons[child->Kind]), size, devicePixelRatioF())));
    FItems.insert(child.get(), item);
    AddItems(item, child.get());
  }
}

void TZvMenuTreeWidget::Refill(const TZvMenuTree& tree, const TZvMenuNode* select) {
  const QSignalBlocker block(this);
  clear();
  FItems.clear();
  AddItems(nullptr, tree.Root());
  if (QTreeWidgetItem* item = FItems.value(select)) {
    setCurrentItem(item);
    scrollToItem(item);
  } else {
    setCurrentItem(nullptr);
  }
}

QStringList TZvMenuTreeWidget::mimeTypes() const { return {kMimeType}; }

QMimeData* TZvMenuTreeWidget::mimeData(const QList<QTreeWidgetItem*>& items) const {
  if (items.isEmpty()) return nullptr;
  auto* mime = new QMimeData;
  mime->setData(kMimeType, FId == TZvMenuTreeId::Menu ? QByteArray("menu") : QByteArray("hidden"));
  return mime;
}

bool TZvMenuTreeWidget::SourceOf(const QMimeData* mime, TZvMenuTreeId& from) const {
  if (!mime || !mime->hasFormat(kMimeType)) return false;
  from = mime->data(kMimeType) == "menu" ? TZvMenuTreeId::Menu : TZvMenuTreeId::Hidden;
  return true;
}

void TZvMenuTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
  TZvMenuTreeId from;
  if (SourceOf(event->mimeData(), from)) event->acceptProposedAction();
  else event->ignore();
}

void TZvMenuTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
  TZvMenuTreeId from;
  if (!SourceOf(event->mimeData(), from)) {
    event->ignore();
    return;
  }
  TZvMenuNode* S = FDialog->Tree(from)->SelectedNode();
  TZvMenuNode* N = NodeOf(itemAt(event->position().toPoint()));
  if (FDialog->Model().CanDragOver(from, S, FId, N)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TZvMenuTreeWidget::dropEvent(QDropEvent* event) {
  TZvMenuTreeId from;
  if (!SourceOf(event->mimeData(), from)) {
    event->ignore();
    return;
  }
  // Copy, so that the tree the drag started in removes nothing itself: the model moves.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  FDialog->DropNode(from, FId, NodeOf(itemAt(event->position().toPoint())));
}

// ---------------------------------------------------------------- the dialog

TZvDialogSiteMenu::TZvDialogSiteMenu(QWidget* AOwner, TZvTopic* ASelTopic)
    : TZvCustomForm(AOwner ? AOwner : ZvDialogParent()) {
  setObjectName(QStringLiteral("ZvDialogSiteMenu"));
  setWindowTitle(ZvTrNoop("Website Menu Configuration"));
  TZvSite* site = AppServices().CurrentSite();
  Q_ASSERT(site);
  FModel = std::make_unique<TZvSiteMenuModel>(*site);
  BuildControls();
  FormCreated();

  chkOpenExternalLinksInNewTab->hide();
  chkOpenExternalLinksInNewTab->setChecked(site->GetOpenExternalLinksInNewTab());
  TZvMenuNode* sel = FModel->Load(ASelTopic);
  chkOpenExternalLinksInNewTab->setVisible(FModel->HasExternalEntries());
  RefillTrees(sel, TZvMenuTreeId::Menu);
  if (SettingsIni().ReadBool(kSettings, kExpandMenu, false)) tvMenu->expandAll();
  tvHidden->expandAll();
  FUpdatingBookmarks = false;
  tvMenuChange();
  if (!sel) pnlEdit->hide();
  cbxSubmenuIndicators->setCurrentIndex(qBound(0, site->GetSubmenuIndicatorDisplay(), 3));
  ShowNewFeatureHint(lblNewMegaMenu, -3, 0);
  btnMegaMenuLinks->setText(btnMegaMenuLinks->text() + QStringLiteral("..."));
}

TZvDialogSiteMenu::~TZvDialogSiteMenu() = default;

void TZvDialogSiteMenu::BuildControls() {
  auto* root = new QVBoxLayout(this);
  auto* trees = new QHBoxLayout;
  root->addLayout(trees, 1);

  // The menu tree and its add buttons.
  auto* left = new QVBoxLayout;
  tvMenu = Named(new TZvMenuTreeWidget(this, TZvMenuTreeId::Menu, this), "tvMenu");
  left->addWidget(tvMenu, 1);
  auto* adds = new QGridLayout;
  btnAddSubmenu = Named(new QPushButton(ZvTrNoop("Add submenu"), this), "btnAddSubmenu");
  btnAddArticle = Named(new QPushButton(ZvTrNoop("Add article"), this), "btnAddArticle");
  btnAddGroup = Named(new QPushButton(ZvTrNoop("Add group"), this), "btnAddGroup");
  btnAddURL = Named(new QPushButton(ZvTrNoop("Add website URL"), this), "btnAddURL");
  btnAddBigMenu = Named(new QPushButton(ZvTrNoop("Add mega-menu"), this), "btnAddBigMenu");
  lblNewMegaMenu = Named(new QLabel(ZvTrNoop("New !"), this), "lblNewMegaMenu");
  adds->addWidget(btnAddSubmenu, 0, 0);
  adds->addWidget(btnAddArticle, 0, 1);
  adds->addWidget(btnAddGroup, 0, 2);
  adds->addWidget(btnAddURL, 1, 0);
  adds->addWidget(btnAddBigMenu, 1, 1);
  adds->addWidget(lblNewMegaMenu, 2, 1);
  left->addLayout(adds);
  trees->addLayout(left, 1);

  // The buttons between the trees.
  auto* middle = new QVBoxLayout;
  imgMoveUp = ToolButton(this, "imgMoveUp", ZvTrNoop("Move up"), "arrow-up");
  imgMoveDown = ToolButton(this, "imgMoveDown", ZvTrNoop("Move down"), "arrow-down");
  imgHideMenu = ToolButton(this, "imgHideMenu", ZvTrNoop("Hide from the menu"), "arrow-right");
  imgShowMenu = ToolButton(this, "imgShowMenu", ZvTrNoop("Show in the menu"), "arrow-left");
  imgExpandCollapse = ToolButton(this, "imgExpandCollapse", ZvTrNoop("Folding"), "unfold-more-horizontal");
  middle->addStretch();
  for (QToolButton* b : {imgMoveUp, imgMoveDown, imgHideMenu, imgShowMenu, imgExpandCollapse}) middle->addWidget(b);
  middle->addStretch();
  trees->addLayout(middle);

  // The hidden topics.
  auto* right = new QVBoxLayout;
  auto* hiddenTitle = new QHBoxLayout;
  hiddenTitle->addWidget(Named(new QLabel(ZvTrNoop("Hidden topics"), this), "lblHidden"), 1);
  sbtSortSL = ToolButton(this, "sbtSortSL", ZvTrNoop("Sort"), "sort-alphabetical-ascending");
  hiddenTitle->addWidget(sbtSortSL);
  right->addLayout(hiddenTitle);
  tvHidden = Named(new TZvMenuTreeWidget(this, TZvMenuTreeId::Hidden, this), "tvHidden");
  right->addWidget(tvHidden, 1);
  trees->addLayout(right, 1);

  // The edit panel of the selected menu entry.
  pnlEdit = Named(new QWidget(this), "pnlEdit");
  auto* edit = new QVBoxLayout(pnlEdit);
  edit->setContentsMargins(0, 0, 0, 0);
  auto* nameForm = new QFormLayout;
  lblName = Named(new QLabel(pnlEdit), "lblName");
  lblError = Named(new QLabel(pnlEdit), "lblError");
  lblError->setStyleSheet(QStringLiteral("color: red;"));
  lblError->hide();
  auto* nameLabelBox = new QWidget(pnlEdit);
  auto* nameLabels = new QVBoxLayout(nameLabelBox);
  nameLabels->setContentsMargins(0, 0, 0, 0);
  nameLabels->addWidget(lblName);
  nameLabels->addWidget(lblError);
  edtName = Named(new QLineEdit(pnlEdit), "edtName");
  nameForm->addRow(nameLabelBox, edtName);
  lblURL = Named(new QLabel(ZvTrNoop("Website URL :"), pnlEdit), "lblURL");
  edtURL = Named(new QLineEdit(pnlEdit), "edtURL");
  nameForm->addRow(lblURL, edtURL);
  edit->addLayout(nameForm);

  pnlArticle = Named(new QWidget(pnlEdit), "pnlArticle");
  auto* article = new QFormLayout(pnlArticle);
  article->setContentsMargins(0, 0, 0, 0);
  const QStringList navs = {ZvTr("None"), ZvTr("Combo box"), ZvTr("Summary"), ZvTr("Previous / Next")};
  cbxArticleNavTypeTop = Named(new QComboBox(pnlArticle), "cbxArticleNavTypeTop");
  cbxArticleNavTypeBottom = Named(new QComboBox(pnlArticle), "cbxArticleNavTypeBottom");
  cbxArticleNavTypeTop->addItems(navs);
  cbxArticleNavTypeBottom->addItems(navs);
  article->addRow(ZvTr("Navigation at the top :"), cbxArticleNavTypeTop);
  article->addRow(ZvTr("Navigation at the bottom :"), cbxArticleNavTypeBottom);
  lblLabelNavArticle = Named(new QLabel(ZvTrNoop("Label :"), pnlArticle), "lblLabelNavArticle");
  edtArticleLabel = Named(new QLineEdit(pnlArticle), "edtArticleLabel");
  article->addRow(lblLabelNavArticle, edtArticleLabel);
  edit->addWidget(pnlArticle);

  pnlBookmarks = Named(new QWidget(pnlEdit), "pnlBookmarks");
  auto* bookmarks = new QVBoxLayout(pnlBookmarks);
  bookmarks->setContentsMargins(0, 0, 0, 0);
  chkAddBookmarks = Check(pnlBookmarks, "chkAddBookmarks", ZvTrNoop("Additional links in the menu pointing to this topic"));
  chkAddBookmarks->setToolTip(ZvTrNoop("Enable this option if you want to add direct links to all the paragraphs of this topic"));
  bookmarks->addWidget(chkAddBookmarks);
  lvwBookmarks = Named(new QTreeWidget(pnlBookmarks), "lvwBookmarks");
  lvwBookmarks->setColumnCount(2);
  lvwBookmarks->setHeaderHidden(true);
  lvwBookmarks->setRootIsDecorated(false);
  lvwBookmarks->setEditTriggers(QAbstractItemView::DoubleClicked);
  bookmarks->addWidget(lvwBookmarks);
  edit->addWidget(pnlBookmarks);

  pnlBigMenu = Named(new QWidget(pnlEdit), "pnlBigMenu");
  auto* big = new QHBoxLayout(pnlBigMenu);
  big->setContentsMargins(0, 0, 0, 0);
  auto* content = Named(new QGroupBox(ZvTrNoop("Content"), pnlBigMenu), "gbxMegaMenuContent");
  auto* contentLayout = new QVBoxLayout(content);
  btnMegaMenuLinks = Named(new QPushButton(ZvTrNoop("List of Links"), content), "btnMegaMenuLinks");
  contentLayout->addWidget(btnMegaMenuLinks);
  contentLayout->addStretch();
  big->addWidget(content);
  auto* introColumn = new QVBoxLayout;
  chkUseMegaMenuIntro = Check(pnlBigMenu, "chkUseMegaMenuIntro", ZvTrNoop("Introduction"));
  introColumn->addWidget(chkUseMegaMenuIntro);
  gbxMegaMenuIntro = Named(new QGroupBox(pnlBigMenu), "gbxMegaMenuIntro");
  auto* intro = new QGridLayout(gbxMegaMenuIntro);
  chkMegaMenuPic = Check(gbxMegaMenuIntro, "chkMegaMenuPic", ZvTrNoop("Picture"));
  pbxPicture = Named(new QLabel(gbxMegaMenuIntro), "pbxPicture");
  pbxPicture->setMinimumSize(120, 80);
  pbxPicture->setAlignment(Qt::AlignCenter);
  pbxPicture->setCursor(Qt::PointingHandCursor);
  pbxPicture->installEventFilter(this);
  edtMegaMenuTitle = Named(new QLineEdit(gbxMegaMenuIntro), "edtMegaMenuTitle");
  edtMegaMenuText = Named(new QPlainTextEdit(gbxMegaMenuIntro), "edtMegaMenuText");
  intro->addWidget(chkMegaMenuPic, 0, 0);
  intro->addWidget(pbxPicture, 1, 0, 3, 1);
  intro->addWidget(Named(new QLabel(ZvTrNoop("Title"), gbxMegaMenuIntro), "lblMegaMenuTitle"), 0, 1);
  intro->addWidget(edtMegaMenuTitle, 1, 1);
  intro->addWidget(Named(new QLabel(ZvTrNoop("Text"), gbxMegaMenuIntro), "lblMegaMenuText"), 2, 1);
  intro->addWidget(edtMegaMenuText, 3, 1);
  introColumn->addWidget(gbxMegaMenuIntro);
  big->addLayout(introColumn, 1);
  edit->addWidget(pnlBigMenu);
  root->addWidget(pnlEdit);

  auto* options = new QHBoxLayout;
  chkOpenExternalLinksInNewTab = Check(this, "chkOpenExternalLinksInNewTab",
                                       ZvTrNoop("Open external website URLs in another tab of Web browsers"));
  options->addWidget(chkOpenExternalLinksInNewTab);
  options->addStretch();
  options->addWidget(Named(new QLabel(ZvTrNoop("Submenu indicators :"), this), "lblSubmenuIndicators"));
  cbxSubmenuIndicators = Named(new QComboBox(this), "cbxSubmenuIndicators");
  cbxSubmenuIndicators->addItems({ZvTr("Yes"), ZvTr("No"), ZvTr("Only in the main menu"), ZvTr("Only in submenus")});
  options->addWidget(cbxSubmenuIndicators);
  root->addLayout(options);

  pmnTree = Named(new QMenu(this), "pmnTree");
  tvItemRename = pmnTree->addAction(ZvTr("Modify"));
  tvItemRemove = pmnTree->addAction(ZvTr("Delete"));
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  setMinimumSize(800, 600);
  resize(1024, 800);

  connect(tvMenu, &QTreeWidget::currentItemChanged, this, [this] { tvMenuChange(); });
  connect(edtName, &QLineEdit::textEdited, this, [this] { edtNameChange(); });
  connect(edtURL, &QLineEdit::textEdited, this, [this] { edtURLChange(); });
  connect(cbxArticleNavTypeTop, &QComboBox::activated, this, [this] { cbxArticleNavTypeTopChange(); });
  connect(cbxArticleNavTypeBottom, &QComboBox::activated, this, [this] { cbxArticleNavTypeTopChange(); });
  connect(edtArticleLabel, &QLineEdit::textEdited, this, [this] { edtArticleLabelChange(); });
  connect(imgMoveUp, &QToolButton::clicked, this, [this] { imgMoveUpClick(); });
  connect(imgMoveDown, &QToolButton::clicked, this, [this] { imgMoveDownClick(); });
  connect(imgHideMenu, &QToolButton::clicked, this, [this] { imgHideMenuClick(); });
  connect(imgShowMenu, &QToolButton::clicked, this, [this] { imgShowMenuClick(); });
  connect(imgExpandCollapse, &QToolButton::clicked, this, [this] { imgExpandCollapseClick(); });
  connect(sbtSortSL, &QToolButton::clicked, this, [this] { sbtSortSLClick(); });
  connect(btnAddGroup, &QPushButton::clicked, this, [this] { dvlAddGroupClick(false); });
  connect(btnAddArticle, &QPushButton::clicked, this, [this] { dvlAddGroupClick(true); });
  connect(btnAddSubmenu, &QPushButton::clicked, this, [this] { dvlAddSubmenuClick(); });
  connect(btnAddURL, &QPushButton::clicked, this, [this] { imgAddURLClick(); });
  connect(btnAddBigMenu, &QPushButton::clicked, this, [this] { imgAddBigMenuClick(); });
  connect(tvItemRename, &QAction::triggered, this, [this] { tvItemRenameClick(); });
  connect(tvItemRemove, &QAction::triggered, this, [this] { tvItemRemoveClick(); });
  for (TZvMenuTreeWidget* tree : {tvMenu, tvHidden})
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& pos) { ShowContextMenu(tree, pos); });
  connect(chkAddBookmarks, &QCheckBox::toggled, this, [this] { chkAddBookmarksClick(); });
  connect(lvwBookmarks, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (column == 0) lvwBookmarksEdited(item);
  });
  connect(btnMegaMenuLinks, &QPushButton::clicked, this, [this] { btnMegaMenuLinksClick(); });
  connect(chkUseMegaMenuIntro, &QCheckBox::toggled, this, [this] { chkUseMegaMenuIntroClick(); });
  connect(chkMegaMenuPic, &QCheckBox::clicked, this, [this] { chkMegaMenuPicClick(true); });
  connect(edtMegaMenuTitle, &QLineEdit::textChanged, this, [this] { onSaveMegaMenuData(); });
  connect(edtMegaMenuText, &QPlainTextEdit::textChanged, this, [this] { onSaveMegaMenuData(); });
}

void TZvDialogSiteMenu::RefillTrees(TZvMenuNode* select, TZvMenuTreeId selectIn) {
  // The other tree keeps its selection while its node is still in it (a move or a removal
  // may have taken it away or deleted it).
  auto kept = [this](TZvMenuNode* node, TZvMenuTreeId id) {
    return node && FModel->Tree(id).Nodes().contains(node) ? node : nullptr;
  };
  TZvMenuNode* menuSel = kept(selectIn == TZvMenuTreeId::Menu ? select : tvMenu->SelectedNode(), TZvMenuTreeId::Menu);
  TZvMenuNode* hiddenSel =
      kept(selectIn == TZvMenuTreeId::Hidden ? select : tvHidden->SelectedNode(), TZvMenuTreeId::Hidden);
  tvMenu->Refill(FModel->Menu(), menuSel);
  tvHidden->Refill(FModel->Hidden(), hiddenSel);
}

void TZvDialogSiteMenu::DropNode(TZvMenuTreeId from, TZvMenuTreeId to, TZvMenuNode* N) {
  TZvMenuNode* S = Tree(from)->SelectedNode();
  if (from == TZvMenuTreeId::Hidden && !S) return;
  TZvMenuNode* moved = FModel->Drop(from, S, to, N);
  if (!moved && from == to) return; // cancelled
  RefillTrees(moved, to);
  tvMenu->expandAll();
  tvHidden->expandAll();
  tvMenuChange();
}

void TZvDialogSiteMenu::ShowError(const QString& text) {
  lblError->setText(text);
  lblError->show();
  lblName->hide();
}

void TZvDialogSiteMenu::tvMenuChange() {
  pnlEdit->show();
  lblError->hide();
  lblName->show();
  TZvMenuNode* node = SelectedMenuNode();
  pnlBookmarks->setVisible(node && node->Kind == mnkPage && node->IsTopLevel());
  pnlBigMenu->setVisible(node && node->Kind == mnkMegaMenu && node->IsTopLevel());
  pnlArticle->setVisible(node && node->Kind == mnkArticleGroup);
  if (!node) {
    FUpdatingName = true;
    edtName->clear();
    FUpdatingName = false;
    lblURL->hide();
    edtURL->hide();
    return;
  }
  const bool url = node->Kind == mnkExternal;
  lblURL->setVisible(url);
  edtURL->setVisible(url);
  FUpdatingName = true;
  if (url) {
    QString name, address;
    SplitNameAndAddress(node->Text, name, address);
    edtURL->setText(address);
    edtName->setText(name);
    FOldName = node->Text;
  } else {
    FOldName = node->Text;
    edtName->setText(node->Text);
  }
  FUpdatingName = false;
  switch (node->Kind) {
  case mnkSubmenu: lblName->setText(ZvTr("Change submenu name :")); break;
  case mnkPortalGroup: lblName->setText(ZvTr("Change group name :")); break;
  case mnkArticleGroup: lblName->setText(ZvTr("Change article name :")); break;
  case mnkExternal: lblName->setText(ZvTr("Change website menu name :")); break;
  default: lblName->setText(ZvTr("Change topic menu name :")); break;
  }
  if (!pnlBookmarks->isHidden()) {
    FUpdatingBookmarks = true;
    chkAddBookmarks->setChecked(FModel->HasBookmarkLine(node->Topic->GetTopicUID()));
    FillBookmarks(node->Topic);
    FUpdatingBookmarks = false;
    lvwBookmarks->setVisible(chkAddBookmarks->isChecked());
  }
  if (!pnlBigMenu->isHidden()) {
    FUpdatingMegaMenu = true;
    const TMegaMenuData* d = FModel->MegaMenuData(node->Topic);
    chkUseMegaMenuIntro->setChecked(d && d->IntroUsed);
    edtMegaMenuTitle->setText(d ? d->IntroTitle : QString());
    edtMegaMenuText->setPlainText(d ? d->IntroText : QString());
    chkMegaMenuPic->setChecked(d && !d->IntroPicUID.isEmpty());
    IZvSiteMediaLib* media = node->Topic->MediaLib();
    ShowPicture(d && media && !d->IntroPicUID.isEmpty() ? media->GetMediaFullPath(d->IntroPicUID, 1600, false, false)
                                                         : QString());
    pbxPicture->setVisible(chkMegaMenuPic->isChecked());
    SetControlsEnabled(gbxMegaMenuIntro, {}, chkUseMegaMenuIntro->isChecked(), false);
    FUpdatingMegaMenu = false;
  }
  if (!pnlArticle->isHidden() && node->Topic) {
    cbxArticleNavTypeTop->setCurrentIndex(NavTypeIndex(node->Topic->GetArticleNavTypeTop()));
    cbxArticleNavTypeBottom->setCurrentIndex(NavTypeIndex(node->Topic->GetArticleNavTypeBottom()));
    edtArticleLabel->setText(node->Topic->GetArticleNavLabel());
  }
  const bool combo = node->Kind == mnkArticleGroup && node->Topic && node->Topic->IsGroupArticle() &&
                     (cbxArticleNavTypeTop->currentIndex() == 1 || cbxArticleNavTypeBottom->currentIndex() == 1);
  lblLabelNavArticle->setVisible(combo);
  edtArticleLabel->setVisible(combo);
}

void TZvDialogSiteMenu::edtNameChange() {
  TZvMenuNode* node = SelectedMenuNode();
  if (!node || FUpdatingName) return;
  lblError->hide();
  lblName->show();
  const auto check = FModel->CheckName(node, edtName->text());
  QTreeWidgetItem* item = tvMenu->ItemOf(node);
  if (check != TZvSiteMenuModel::TNameCheck::Ok) {
    node->Text = FOldName;
    if (item) item->setText(0, node->Text);
    ShowError(NameError(check));
    return;
  }
  node->Text = TZvSiteMenuModel::NodeText(node, edtName->text(), edtURL->text());
  if (item) item->setText(0, node->Text);
  const bool combo = node->Kind == mnkArticleGroup && node->Topic && node->Topic->IsGroupArticle() &&
                     (cbxArticleNavTypeTop->currentIndex() == 1 || cbxArticleNavTypeBottom->currentIndex() == 1);
  lblLabelNavArticle->setVisible(combo);
  edtArticleLabel->setVisible(combo);
}

void TZvDialogSiteMenu::edtURLChange() {
  TZvMenuNode* node = SelectedMenuNode();
  if (!node || node->Kind != mnkExternal || FUpdatingName) return;
  node->Text = TZvSiteMenuModel::NodeText(node, edtName->text(), edtURL->text());
  if (QTreeWidgetItem* item = tvMenu->ItemOf(node)) item->setText(0, node->Text);
}

void TZvDialogSiteMenu::cbxArticleNavTypeTopChange() {
  TZvMenuNode* node = SelectedMenuNode();
  if (!node || node->Kind != mnkArticleGroup || !node->Topic) return;
  if (cbxArticleNavTypeTop->currentIndex() >= 0)
    node->Topic->SetArticleNavTypeTop(QString::fromLatin1(kNavTypes[cbxArticleNavTypeTop->currentIndex()]));
  if (cbxArticleNavTypeBottom->currentIndex() >= 0)
    node->Topic->SetArticleNavTypeBottom(QString::fromLatin1(kNavTypes[cbxArticleNavTypeBottom->currentIndex()]));
  edtNameChange();
}

void TZvDialogSiteMenu::edtArticleLabelChange() {
  TZvMenuNode* node = SelectedMenuNode();
  if (!node || node->Kind != mnkArticleGroup || !node->Topic) return;
  if (node->Topic->GetArticleNavLabel() != edtArticleLabel->text()) node->Topic->SetArticleNavLabel(edtArticleLabel->text());
}

// ---------------------------------------------------------------- moving and adding

void TZvDialogSiteMenu::imgMoveUpClick() {
  TZvMenuNode* node = SelectedMenuNode();
  if (!FModel->MoveUp(node)) return;
  RefillTrees(node, TZvMenuTreeId::Menu);
  tvMenu->expandAll();
}

void TZvDialogSiteMenu::imgMoveDownClick() {
  TZvMenuNode* node = SelectedMenuNode();
  if (!FModel->MoveDown(node)) return;
  RefillTrees(node, TZvMenuTreeId::Menu);
  tvMenu->expandAll();
}

void TZvDialogSiteMenu::imgHideMenuClick() {
  TZvMenuNode* node = SelectedMenuNode();
  if (!node) return;
  TZvMenuNode* moved = FModel->HideNode(node);
  RefillTrees(moved, TZvMenuTreeId::Hidden);
  tvMenu->expandAll();
  tvHidden->expandAll();
  tvMenuChange();
  if (FModel->Menu().IsEmpty()) pnlEdit->hide();
}

void TZvDialogSiteMenu::imgShowMenuClick() {
  TZvMenuNode* node = tvHidden->SelectedNode();
  if (!node) return;
  TZvMenuNode* moved = FModel->ShowNode(node);
  RefillTrees(moved, TZvMenuTreeId::Menu);
  tvMenu->expandAll();
  tvHidden->expandAll();
  tvMenuChange();
}

void TZvDialogSiteMenu::imgExpandCollapseClick() {
  const bool expanded = SettingsIni().ReadBool(kSettings, kExpandMenu, false);
  if (expanded) tvMenu->collapseAll();
  else tvMenu->expandAll();
  SettingsIni().WriteBool(kSettings, kExpandMenu, !expanded);
}

void TZvDialogSiteMenu::sbtSortSLClick() {
  FModel->SortHidden();
  RefillTrees(tvHidden->SelectedNode(), TZvMenuTreeId::Hidden);
  tvHidden->expandAll();
}

void TZvDialogSiteMenu::dvlAddGroupClick(bool article) {
  TZvMenuNode* node = FModel->AddGroup(article);
  if (!node) return;
  RefillTrees(node, TZvMenuTreeId::Menu);
  tvMenuChange();
}

void TZvDialogSiteMenu::dvlAddSubmenuClick() {
  RefillTrees(FModel->AddSubmenu(), TZvMenuTreeId::Menu);
  tvMenuChange();
}

void TZvDialogSiteMenu::imgAddURLClick() {
  TZvMenuNode* node = FModel->AddURL();
  if (!node) return;
  chkOpenExternalLinksInNewTab->show();
  RefillTrees(node, TZvMenuTreeId::Menu);
  tvMenuChange();
}

void TZvDialogSiteMenu::imgAddBigMenuClick() {
  // The button's caption after its first blank, with a capital first letter.
  QString base = btnAddBigMenu->text();
  const qsizetype blank = base.indexOf(QLatin1Char(' '));
  base = blank >= 0 ? base.mid(blank + 1) : base;
  if (!base.isEmpty()) base[0] = base[0].toUpper();
  TZvMenuNode* node = FModel->AddMegaMenu(base);
  if (!node) return;
  RefillTrees(node, TZvMenuTreeId::Menu);
  tvMenuChange();
}

// ---------------------------------------------------------------- context menus

void TZvDialogSiteMenu::ShowContextMenu(TZvMenuTreeWidget* tree, const QPoint& pos) {
  QTreeWidgetItem* item = tree->itemAt(pos);
  if (!item) return;
  tree->setCurrentItem(item);
  TZvMenuNode* node = tree->NodeOf(item);
  const bool menuTree = tree == tvMenu;
  const QList<int> deletable = menuTree ? QList<int>{mnkPortalGroup, mnkExternal, mnkSubmenu, mnkMegaMenu, mnkArticleGroup}
                                        : QList<int>{mnkPortalGroup, mnkExternal, mnkSubmenu, mnkArticleGroup};
  const bool canDelete = deletable.contains(node->Kind);
  if (menuTree && !canDelete) return;
  tvItemRename->setVisible(!menuTree);
  tvItemRemove->setVisible(canDelete);
  if (node->Kind == mnkExternal || node->Children.empty()) {
    tvItemRemove->setText(ZvTr("Delete"));
  } else {
    const QString ungroup = ZvTr("Ungroup all the topics of \"%s\"?");
    const qsizetype blank = ungroup.indexOf(QLatin1Char(' '));
    tvItemRemove->setText(blank >= 0 ? ungroup.left(blank + 1) : ungroup);
  }
  tree->setFocus();
  pmnTree->popup(tree->viewport()->mapToGlobal(pos));
}

void TZvDialogSiteMenu::tvItemRemoveClick() {
  TZvMenuTreeWidget* tree = tvHidden->hasFocus() ? tvHidden : tvMenu;
  TZvMenuNode* node = tree->SelectedNode();
  if (!node || !FModel->RemoveNode(node)) return;
  RefillTrees(nullptr, tree->Id());
  tvMenuChange();
}

void TZvDialogSiteMenu::tvItemRenameClick() {
  TZvMenuNode* node = tvHidden->SelectedNode();
  if (!node) return;
  QString name, address;
  if (node->Kind == mnkExternal) SplitNameAndAddress(node->Text, name, address);
  else name = node->Text;
  QString value = name;
  if (!AppServices().InputBox(QApplication::applicationName(), ZvTr("Change topic menu name :"), value)) return;
  value = TrimText(value);
  const auto check = FModel->CheckName(node, value);
  if (check != TZvSiteMenuModel::TNameCheck::Ok) {
    AppServices().MessageBox(NameError(check), TZvMsgKind::Warning, mbOK, mbOK);
    return;
  }
  node->Text = node->Kind == mnkExternal ? TZvSiteMenuModel::NodeText(node, value, address) : value;
  if (QTreeWidgetItem* item = tvHidden->ItemOf(node)) item->setText(0, node->Text);
}

// ---------------------------------------------------------------- page links

void TZvDialogSiteMenu::FillBookmarks(TZvTopic* page) {
  const QSignalBlocker block(lvwBookmarks);
  lvwBookmarks->clear();
  FBookmarkRows = FModel->LoadBookmarks(page);
  for (const TZvBookmarkRow& row : FBookmarkRows) {
    auto* item = new QTreeWidgetItem(lvwBookmarks, {row.Caption, row.Description});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TZvDialogSiteMenu::chkAddBookmarksClick() {
  if (FUpdatingBookmarks) return;
  TZvMenuNode* node = SelectedMenuNode();
  if (!node || !node->Topic) return;
  lvwBookmarks->setVisible(chkAddBookmarks->isChecked());
  FModel->SetAddBookmarks(node->Topic, FBookmarkRows, chkAddBookmarks->isChecked());
  const QSignalBlocker block(lvwBookmarks);
  for (int i = 0; i < lvwBookmarks->topLevelItemCount() && i < FBookmarkRows.size(); ++i)
    lvwBookmarks->topLevelItem(i)->setCheckState(0, FBookmarkRows[i].Checked ? Qt::Checked : Qt::Unchecked);
}

void TZvDialogSiteMenu::lvwBookmarksItemChecked() {
  if (FUpdatingBookmarks) return;
  TZvMenuNode* node = SelectedMenuNode();
  if (!node || !node->Topic) return;
  for (int i = 0; i < lvwBookmarks->topLevelItemCount() && i < FBookmarkRows.size(); ++i)
    FBookmarkRows[i].Checked = lvwBookmarks->topLevelItem(i)->checkState(0) == Qt::Checked;
  FModel->StoreBookmarks(node->Topic, FBookmarkRows);
}

void TZvDialogSiteMenu::lvwBookmarksEdited(QTreeWidgetItem* item) {
  if (FUpdatingBookmarks) return;
  const int row = lvwBookmarks->indexOfTopLevelItem(item);
  if (row < 0 || row >= FBookmarkRows.size()) return;
  TZvMenuNode* node = SelectedMenuNode();
  FTopicEdited = node ? node->Topic : nullptr;
  if (!FTopicEdited) return;
  if (item->text(0) == FBookmarkRows[row].Caption) {
    lvwBookmarksItemChecked(); // only the check box changed
    return;
  }
  FModel->EditBookmarkCaption(FTopicEdited, FBookmarkRows, row, item->text(0));
  const QSignalBlocker block(lvwBookmarks);
  item->setText(0, FBookmarkRows[row].Caption);
}

// ---------------------------------------------------------------- mega-menus

void TZvDialogSiteMenu::onSaveMegaMenuData() {
  if (FUpdatingMegaMenu) return;
  TZvMenuNode* node = SelectedMenuNode();
  TMegaMenuData* d = node ? FModel->MegaMenuData(node->Topic) : nullptr;
  if (!d) return;
  d->IntroUsed = chkUseMegaMenuIntro->isChecked();
  d->IntroTitle = edtMegaMenuTitle->text();
  d->IntroText = edtMegaMenuText->toPlainText();
}

void TZvDialogSiteMenu::chkUseMegaMenuIntroClick() {
  if (FUpdatingMegaMenu) return;
  SetControlsEnabled(gbxMegaMenuIntro, {}, chkUseMegaMenuIntro->isChecked(), false);
  onSaveMegaMenuData();
}

void TZvDialogSiteMenu::btnMegaMenuLinksClick() {
  TZvMenuNode* node = SelectedMenuNode();
  TMegaMenuData* d = node ? FModel->MegaMenuData(node->Topic) : nullptr;
  if (!d) return;
  TZvDialogMegaMenuLinks dlg(this, d->Links, false, QString());
  dlg.setWindowTitle(edtName->text());
  if (dlg.exec() == QDialog::Accepted) d->Links = dlg.Links();
}

void TZvDialogSiteMenu::ShowPicture(const QString& file) {
  FPictureFile = file;
  pbxPicture->setProperty("zvPictureFile", file);
  QPixmap pixmap;
  if (!file.isEmpty() && QFileInfo::exists(file)) pixmap.load(file);
  if (!pixmap.isNull() && (pixmap.width() > pbxPicture->width() || pixmap.height() > pbxPicture->height()))
    pixmap = pixmap.scaled(pbxPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  pbxPicture->setPixmap(pixmap);
}

void TZvDialogSiteMenu::chkMegaMenuPicClick(bool fromCheckBox) {
  if (FUpdatingMegaMenu) return;
  TZvMenuNode* node = SelectedMenuNode();
  TMegaMenuData* d = node ? FModel->MegaMenuData(node->Topic) : nullptr;
  if (!d) return;
  if (chkMegaMenuPic->isChecked()) {
    TZvSysDialogBrowsePicture browse(this, FPictureFile);
    browse.SetMultiSel(false);
    QString file;
    if (browse.exec() == QDialog::Accepted && !browse.SelectedPics().isEmpty()) file = browse.SelectedPics().first();
    IZvSiteMediaLib* media = node->Topic->MediaLib();
    const QString uid = !file.isEmpty() && QFileInfo::exists(file) && media
                            ? media->AddMedia(file, QString(), QString(), QString(), QString(), 0)
                            : QString();
    if (!uid.isEmpty()) {
      d->IntroPicUID = uid;
      ShowPicture(file);
      pbxPicture->show();
    } else if (fromCheckBox) {
      FUpdatingMegaMenu = true;
      chkMegaMenuPic->setChecked(false);
      FUpdatingMegaMenu = false;
    }
  } else {
    pbxPicture->hide();
    ShowPicture(QString());
    d->IntroPicUID.clear();
  }
}

bool TZvDialogSiteMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pbxPicture && event->type() == QEvent::MouseButtonRelease) {
    chkMegaMenuPicClick(false);
    return true;
  }
  return TZvCustomForm::eventFilter(watched, event);
}

void TZvDialogSiteMenu::resizeEvent(QResizeEvent* event) {
  TZvCustomForm::resizeEvent(event);
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  lvwBookmarks->setColumnWidth(1, std::max(40, lvwBookmarks->width() - lvwBookmarks->columnWidth(0) - scroll - 4));
}

// ---------------------------------------------------------------- OK and Cancel

void TZvDialogSiteMenu::btnOKClick() {
  const TZvMenuChanges changes = FModel->ComputeChanges();
  bool removeQuestioned = true;
  if (!changes.Questioned.isEmpty()) {
    QStringList names;
    for (TZvTopic* t : changes.Questioned) names << QStringLiteral("- ") + t->GetTopicName();
    const QString text = ZvTr("These menu entries are empty or no longer in the menu:") + QStringLiteral("\n") +
                         names.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + ZvTr("Remove them from the website?");
    removeQuestioned = AppServices().MessageBox(text, TZvMsgKind::Confirmation, mbYes | mbNo, mbYes) == mbYes;
  }
  FCancel = false;
  if (!chkOpenExternalLinksInNewTab->isHidden()) FModel->OpenExternalLinksInNewTab = chkOpenExternalLinksInNewTab->isChecked();
  FModel->SubmenuIndicatorDisplay = cbxSubmenuIndicators->currentIndex();
  FModel->ApplyChanges(changes, removeQuestioned);
  accept();
}

void TZvDialogSiteMenu::done(int r) {
  if (r != QDialog::Accepted && FCancel) {
    FModel->RemoveCreatedTopics();
    FCancel = false;
    tvMenu->Refill(FModel->Menu(), nullptr);
    tvHidden->Refill(FModel->Hidden(), nullptr);
  }
  TZvCustomForm::done(r);
}
