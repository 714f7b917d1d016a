/*
 * Lets the user pick catalogue products, put them in order and save them as the site's promotion
 * list. Choosing a catalogue fills a table with its enabled items; adding turns the selected rows
 * into text lines, and the list widget is the sole store of those lines, read back through
 * Products() for saving, export and duplicate checks. The two delegates draw both views and share
 * the dialog's thumbnail cache. Table rows and combo entries hold raw pointers into the site's
 * data, so the site must outlive the dialog and its topics and items must stay in place while it
 * is open.
 */
#include "fzvDialogProducts2Quiply.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvProducts2Quiply.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const int kItemRowHeight = 48;
const int kProductRowHeight = 54;
// A lower bound for the text's left edge. At the row height of 54 the picture square plus its gap
// gives 58, so this value takes over only when a row is less than 46 pixels high.
const int kProductTextLeft = 50;
// Three distinct slots beside the display text: the item pointer sits on the ColRef cell, the
// picture path on the ColPic cell, and the product line on the entries of the chosen list.
const int kItemRole = Qt::UserRole + 1;
const int kPathRole = Qt::UserRole + 2;
const int kLineRole = Qt::UserRole + 3;

// Paints a picture shrunk into rect over the selection or the window colour, centred.
void PaintPicture(QPainter* p, const QStyleOptionViewItem& option, const QRect& rect, const QPixmap& pic) {
  const bool selected = option.state & QStyle::State_Selected;
  p->fillRect(rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
  // The background is filled before this test, so a product without a picture still shows the
  // right selection colour.
  if (pic.isNull()) return;
  // The size is taken in logical units, the same as rect, so pictures stay centred on scaled
  // screens. A 52 by 30 picture in a 54 by 54 square is drawn 1 pixel from the left and 12 from
  // the top.
  const QSize size = pic.deviceIndependentSize().toSize();
  p->drawPixmap(QRect(rect.left() + (rect.width() - size.width()) / 2, rect.top() + (rect.height() - size.height()) / 2,
                      size.width(), size.height()),
                pic);
}

// The "Pic." column of the item list and the rows' height.
class TItemDelegate : public QStyledItemDelegate {
public:
  explicit TItemDelegate(TZvDialogProducts2Quiply* dialog) : QStyledItemDelegate(dialog), FDialog(dialog) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() != TZvDialogProducts2Quiply::ColPic) return QStyledItemDelegate::paint(p, option, index);
    // The background covers the whole cell while the picture is asked for one pixel smaller on
    // each side: a cell of 150 by 48 requests 148 by 46. Resizing the column changes that size and
    // so makes new cache entries.
    const QRect cell = option.rect.adjusted(1, 1, -1, -1);
    PaintPicture(p, option, option.rect, FDialog->Thumbnail(index.data(kPathRole).toString(), cell.size()));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width follows the base class but the height is fixed. The tree uses uniform row heights,
    // so the height must not depend on the index.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemRowHeight};
  }

private:
  TZvDialogProducts2Quiply* FDialog;
};

// A row of the chosen products: the picture in a square at the left, the title and reference
// after it.
class TProductDelegate : public QStyledItemDelegate {
public:
  explicit TProductDelegate(TZvDialogProducts2Quiply* dialog) : QStyledItemDelegate(dialog), FDialog(dialog) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The line is parsed at each paint just for the picture path; the text drawn below is the
    // caption AddEntry stored as the display text.
    const TZvQuiplyProduct product = TZvQuiplyProduct::FromLine(index.data(kLineRole).toString());
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const int side = option.rect.height();
    const QRect square(option.rect.left(), option.rect.top(), side, side);
    PaintPicture(p, option, square, FDialog->Thumbnail(product.PicturePath, square.size() - QSize(2, 2)));
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // With a 54 pixel row the text starts at max(50, 54 + 4) = 58 and stops 4 pixels before the
    // right edge, so a row 400 wide leaves 338 for the caption, which is elided to fit.
    const QRect text = option.rect.adjusted(std::max(kProductTextLeft, side + 4), 0, -4, 0);
    p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.rect = option.rect;
      focus.state = option.state;
      QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p);
    }
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kProductRowHeight};
  }

private:
  TZvDialogProducts2Quiply* FDialog;
};

// The caption doubles as the tooltip, so it can still be read when the button is too narrow for
// it. Without DataModule1 the button simply has no icon.
QToolButton* ListButton(QWidget* parent, const char* name, const char* text, const char* icon) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QString::fromUtf8(text));
  b->setToolTip(QString::fromUtf8(text));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 16));
  return b;
}

} // namespace

// Builds the widgets, then the tab order and connections, and fills them last: FormCreate uses the
// combo, the model and the list, so it has to stay at the end.
TZvDialogProducts2Quiply::TZvDialogProducts2Quiply(QWidget* owner, TZvSite& site) : TZvCustomForm(owner), FSite(site) {
  setObjectName(QStringLiteral("TZvDialogProducts2Quiply"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Promote your products")));
  setSizeGripEnabled(true);
  setMinimumSize(952, 715);

  auto* root = new QVBoxLayout(this);
  auto* catalogRow = new QHBoxLayout;
  auto* lblCatalogs = new QLabel(QString::fromUtf8(ZvTrNoop("&Catalog:")), this);
  lblCatalogs->setObjectName(QStringLiteral("lblCatalogs"));
  cbxCatalogs = new QComboBox(this);
  cbxCatalogs->setObjectName(QStringLiteral("cbxCatalogs"));
  cbxCatalogs->setMaxVisibleItems(30);
  cbxCatalogs->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The buddy makes the label's mnemonic, the letter after the ampersand, move the focus to the
  // combo box.
  lblCatalogs->setBuddy(cbxCatalogs);
  catalogRow->addWidget(lblCatalogs);
  catalogRow->addWidget(cbxCatalogs);
  catalogRow->addStretch(1);
  root->addLayout(catalogRow);

  vstItems = new QTreeView(this);
  vstItems->setObjectName(QStringLiteral("vstItems"));
  // The view is the model's parent and deletes it. The header labels below are set by position and
  // must follow the order of the Col constants.
  FItems = new QStandardItemModel(0, ColCount, vstItems);
  FItems->setHorizontalHeaderLabels({ZvTr("Ref."), ZvTr("Pic."), ZvTr("Article"), ZvTr("Price")});
  FItems->horizontalHeaderItem(ColPrice)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  vstItems->setModel(FItems);
  vstItems->setRootIsDecorated(false);
  vstItems->setUniformRowHeights(true);
  vstItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
  vstItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Standard items are editable by default; without this a double-click would open an editor as
  // well as add the product.
  vstItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vstItems->setItemDelegate(new TItemDelegate(this));
  vstItems->setColumnWidth(ColRef, 130);
  vstItems->setColumnWidth(ColPic, 150);
  vstItems->setColumnWidth(ColArticle, 495);
  vstItems->setColumnWidth(ColPrice, 90);
  root->addWidget(vstItems, 3);

  dvlAddProducts = ListButton(this, "dvlAddProducts", ZvTrNoop("Add the selected products"), "plus");
  // Replaces the expanding width ListButton sets, as this button stands alone under the table and
  // not in a column of equal buttons.
  dvlAddProducts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  root->addWidget(dvlAddProducts, 0, Qt::AlignLeft);

  auto* chosenRow = new QHBoxLayout;
  lbxSelectedProducts = new QListWidget(this);
  lbxSelectedProducts->setObjectName(QStringLiteral("lbxSelectedProducts"));
  lbxSelectedProducts->setItemDelegate(new TProductDelegate(this));
  lbxSelectedProducts->setUniformItemSizes(true);
  chosenRow->addWidget(lbxSelectedProducts, 1);
  auto* listButtons = new QVBoxLayout;
  sbtMoveUpProd = ListButton(this, "sbtMoveUpProd", ZvTrNoop("Move topic up"), "arrow-up");
  sbtMoveDownProd = ListButton(this, "sbtMoveDownProd", ZvTrNoop("Move topic down"), "arrow-down");
  sbtDeleteProd = ListButton(this, "sbtDeleteProd", ZvTrNoop("Delete selected topic"), "delete");
  for (QToolButton* b : {sbtMoveUpProd, sbtMoveDownProd, sbtDeleteProd}) listButtons->addWidget(b);
  listButtons->addStretch(1);
  chosenRow->addLayout(listButtons);
  root->addLayout(chosenRow, 2);

  // Has to come before the tab order, which refers to btnOK and btnCancel. OK goes through
  // btnOKClick, so a failed save can keep the dialog open.
  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  setTabOrder(cbxCatalogs, vstItems);
  setTabOrder(vstItems, dvlAddProducts);
  setTabOrder(dvlAddProducts, lbxSelectedProducts);
  setTabOrder(lbxSelectedProducts, sbtMoveUpProd);
  setTabOrder(sbtMoveUpProd, sbtMoveDownProd);
  setTabOrder(sbtMoveDownProd, sbtDeleteProd);
  setTabOrder(sbtDeleteProd, btnOK);
  setTabOrder(btnOK, btnCancel);

  connect(cbxCatalogs, &QComboBox::currentIndexChanged, this, [this] { cbxCatalogsChange(); });
  connect(vstItems, &QTreeView::doubleClicked, this, [this] { dvlAddProductsClick(); });
  connect(dvlAddProducts, &QToolButton::clicked, this, [this] { dvlAddProductsClick(); });
  connect(sbtMoveUpProd, &QToolButton::clicked, this, [this] { dvlMoveUpProdClick(); });
  connect(sbtMoveDownProd, &QToolButton::clicked, this, [this] { dvlMoveDownProdClick(); });
  connect(sbtDeleteProd, &QToolButton::clicked, this, [this] { dvlDeleteProdClick(); });
  FormCreated();
  resize(952, 715);
  FormCreate();
}

void TZvDialogProducts2Quiply::FormCreate() {
  // The combo is filled once; a later call would keep its entries and just refresh the table and
  // the chosen list.
  if (cbxCatalogs->count() == 0) {
    // The first addItem on an empty combo makes that entry current and emits the change signal.
    // Blocking it leaves one fill of the table, by the explicit call after this block.
    const QSignalBlocker block(cbxCatalogs);
    for (TZvTopic* topic : QuiplyCatalogs(FSite))
      cbxCatalogs->addItem(QuiplyCatalogCaption(*topic), QVariant::fromValue(static_cast<void*>(topic)));
    cbxCatalogs->setCurrentIndex(cbxCatalogs->count() ? 0 : -1);
  }
  cbxCatalogsChange();
  // Making the first row current also selects it, so the add button has something to work on at
  // once.
  if (FItems->rowCount()) vstItems->setCurrentIndex(FItems->index(0, 0));
  LoadProducts();
}

void TZvDialogProducts2Quiply::cbxCatalogsChange() {
  FCurrentTopic = cbxCatalogs->currentIndex() >= 0 ? static_cast<TZvTopic*>(cbxCatalogs->currentData().value<void*>()) : nullptr;
  // The old rows go first, even when no catalogue is chosen, since they point to items of the
  // previous one.
  FItems->removeRows(0, FItems->rowCount());
  if (!FCurrentTopic) return;
  // The override cursor is a stack: an early return added inside this loop would leave the wait
  // cursor on.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  for (TXMLTag* item : FCurrentTopic->Item_GetEnabledItems()) {
    QString muid, path;
    QuiplyItemPicture(*FCurrentTopic, item, muid, path);
    QList<QStandardItem*> row;
    row << new QStandardItem(FCurrentTopic->ShopItem_GetRef(item, -1, QString())) << new QStandardItem
        << new QStandardItem(QuiplyItemTitle(FSite, *FCurrentTopic, item))
        << new QStandardItem(FCurrentTopic->ShopItem_GetPrice(item, QStringLiteral("price"), QString()));
    row[ColRef]->setData(QVariant::fromValue(static_cast<void*>(item)), kItemRole);
    // Just the path is stored here. The picture is loaded when the delegate first paints the cell,
    // so a long catalogue fills without reading its image files at this point.
    row[ColPic]->setData(path, kPathRole);
    row[ColPrice]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FItems->appendRow(row);
  }
  vstItems->setColumnHidden(ColPrice, !FCurrentTopic->GetUsePrice());
  QGuiApplication::restoreOverrideCursor();
}

// Gives null for a row that does not exist and for a cell without a pointer; callers must test for
// it.
TXMLTag* TZvDialogProducts2Quiply::RowItem(int row) const {
  const QStandardItem* cell = FItems->item(row, ColRef);
  return cell ? static_cast<TXMLTag*>(cell->data(kItemRole).value<void*>()) : nullptr;
}

// Returns the picture fitted into size with its proportions kept: 600 by 300 asked for at 52 by 52
// becomes 52 by 26. The key joins path and size, as in "a.png|52x52", because the two views ask
// for different sizes.
QPixmap TZvDialogProducts2Quiply::Thumbnail(const QString& path, const QSize& size) {
  if (path.isEmpty() || size.isEmpty()) return {};
  const QString key = path + u'|' + QString::number(size.width()) + u'x' + QString::number(size.height());
  if (const auto it = FThumbs.constFind(key); it != FThumbs.cend()) return *it;
  QPixmap pic;
  if (QFileInfo(path).isFile() && pic.load(path)) pic = pic.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // A null picture is cached too, so a missing or unreadable file is not tried again at every
  // paint. It also means a file changed on disk keeps its old thumbnail while the dialog is open.
  FThumbs.insert(key, pic);
  return pic;
}

// The order of the entries is the order that is saved and exported.
QStringList TZvDialogProducts2Quiply::Products() const {
  QStringList lines;
  for (int i = 0; i < lbxSelectedProducts->count(); ++i) lines << lbxSelectedProducts->item(i)->data(kLineRole).toString();
  return lines;
}

void TZvDialogProducts2Quiply::AddEntry(const QString& line) {
  const TZvQuiplyProduct p = TZvQuiplyProduct::FromLine(line);
  // Passing the list to the constructor appends the entry and gives the list its ownership. The
  // line is kept unchanged beside the caption, because Products() returns it as it was.
  auto* item = new QListWidgetItem(p.Title + QStringLiteral(" (") + p.Ref + u')', lbxSelectedProducts);
  item->setData(kLineRole, line);
}

void TZvDialogProducts2Quiply::dvlAddProductsClick() {
  if (!FCurrentTopic) return;
  QList<int> rows;
  // The selection comes in no guaranteed order, so it is sorted to add products in table order:
  // rows picked as 7, 2, 5 are added as 2, 5, 7.
  for (const QModelIndex& index : vstItems->selectionModel()->selectedRows()) rows << index.row();
  std::sort(rows.begin(), rows.end());
  bool refused = false;
  for (int row : rows) {
    TXMLTag* item = RowItem(row);
    if (!item) continue;
    const QString line = QuiplyProductOfItem(FSite, *FCurrentTopic, item).ToLine();
    // Duplicates are found by comparing whole lines, and before the limit is tested, so choosing a
    // product already listed gives no message even when the list is full.
    if (Products().contains(line)) continue;
    // Products added before the limit is reached stay. With one place left and three new products
    // selected, the first goes in, the second sets refused and the loop ends, so the message
    // appears once.
    if (lbxSelectedProducts->count() >= ZvQuiplyMaxProducts) {
      refused = true;
      break;
    }
    AddEntry(line);
  }
  if (refused)
    AppServices().MessageBox(ZvTr("You can promote at most %1 products: remove one from the list before adding another.")
                                 .arg(ZvQuiplyMaxProducts),
                             TZvMsgKind::Information, mbOK, mbOK);
}

void TZvDialogProducts2Quiply::dvlDeleteProdClick() {
  const int row = lbxSelectedProducts->currentRow();
  if (row < 0) return;
  // takeItem hands the entry over to the caller, so it must be deleted here.
  delete lbxSelectedProducts->takeItem(row);
}

void TZvDialogProducts2Quiply::dvlMoveUpProdClick() {
  const int row = lbxSelectedProducts->currentRow();
  if (row <= 0) return;
  // The entry is taken out before insertItem runs. With A, B, C and row 2, C is removed and put
  // back at 1, giving A, C, B. Selecting the new row lets repeated clicks carry the same entry
  // further.
  lbxSelectedProducts->insertItem(row - 1, lbxSelectedProducts->takeItem(row));
  lbxSelectedProducts->setCurrentRow(row - 1);
}

void TZvDialogProducts2Quiply::dvlMoveDownProdClick() {
  const int row = lbxSelectedProducts->currentRow();
  if (row < 0 || row + 1 >= lbxSelectedProducts->count()) return;
  // The target index applies to the list without the entry: in A, B, C with row 0, A is taken,
  // leaving B, C, and inserted at 1, giving B, A, C.
  lbxSelectedProducts->insertItem(row + 1, lbxSelectedProducts->takeItem(row));
  lbxSelectedProducts->setCurrentRow(row + 1);
}

void TZvDialogProducts2Quiply::LoadProducts() {
  QStringList lines;
  QString error;
  // On a read error the user is told and the list on screen is left alone.
  if (!LoadQuiplyProducts(FSite, lines, &error)) {
    AppServices().MessageBox(ZvTr("The list of promoted products could not be read: %1").arg(error), TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  // Without a saved file the entries stay as they are, whereas an existing file replaces them,
  // even with an empty list.
  if (!QFileInfo::exists(QuiplyProductsFile(FSite))) return;
  lbxSelectedProducts->clear();
  for (const QString& line : lines) AddEntry(line);
}

bool TZvDialogProducts2Quiply::SaveProducts() {
  const QStringList lines = Products();
  if (lines.isEmpty()) return true;
  // A failed write returns false, which skips the export and makes btnOKClick leave the dialog
  // open with the choices intact.
  if (!SaveQuiplyProducts(FSite, lines)) {
    AppServices().MessageBox(ZvTr("The list of promoted products could not be saved in %1.").arg(QuiplyProductsFile(FSite)),
                             TZvMsgKind::Error, mbOK, mbOK);
    return false;
  }
  ExportProductsToQuiply();
  return true;
}

// The leading colons are needed: the member has the same name as the free function and would hide
// it.
void TZvDialogProducts2Quiply::ExportProductsToQuiply() { ::ExportProductsToQuiply(FSite, Products()); }

// The index is a position in the chosen list; one outside it gives an empty string.
QString TZvDialogProducts2Quiply::GetProductBlock(int index) {
  const QStringList lines = Products();
  return index >= 0 && index < lines.size() ? QuiplyProductBlock(FSite, lines[index]) : QString();
}

void TZvDialogProducts2Quiply::btnOKClick() {
  if (SaveProducts()) accept();
}
