/*
 * Shows the products of one priced catalogue as an editable tree, with sub-products below their
 * products, and lets the user filter, tick, delete, import and export them. LoadContent fills the
 * catalogue list, cbxTopicListChange picks the topic, and FillGrid resets the model and sets up
 * the columns and buttons. The model's rows point into the topic's document, so an accepted edit
 * goes straight into the topic through WriteCell, and the rows must be dropped before their items
 * are deleted. FUpdating is held while the list and the columns are filled, so that the signals
 * this raises neither reload the grid nor save widths.
 */
#include "fzvDialogProducts.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogExportCatalogs.h"
#include "fzvDialogImportCatalogs.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvPageNames.h"
#include "uzvProductGrid.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

using namespace ZvProductGrid;

namespace {

// The settings section in which the column widths are read and written, one key per column from
// ColumnDef.
const QString kFrmTopic = QStringLiteral("FrmTopic");
// The row height is used in three places that must agree: the style sheet's minimum item height,
// the view's icon size and the box the thumbnails are scaled into.
constexpr int kRowHeight = 64;
// The size asked of the topic for a picture; Thumb then scales the loaded file to the smaller cell
// box.
constexpr int kThumbSize = 160;
// The stored status name a status editor entry carries.
constexpr int kStatusNameRole = Qt::UserRole + 1;

QString StatusIconFile(int index) { return TemplatesDir() + QStringLiteral("shopcart/") + QLatin1String(StockStatus(index).Icon); }

// A missing picture file gives a null icon, so the cell or list entry shows its label alone.
QIcon StatusIcon(int index) {
  const QString file = StatusIconFile(index);
  return QFileInfo::exists(file) ? QIcon(file) : QIcon();
}

// Turns a stored status name into the text shown to the user; without a current site the stored
// name itself is shown.
QString StatusLabel(const QString& name) {
  TZvSite* site = CurrentSite();
  return site ? site->GetStockStatusLabelFromInternalName(name) : name;
}

// The plain text of a paragraph title.
QString PlainTitle(const QString& title) { return HtmlToText(title).trimmed(); }

} // namespace

// ---- the rows ----

class TZvProductGridModel : public QAbstractItemModel {
public:
  // One product with what is worked out for it on demand. Each cached part has its own flag,
  // because an empty result (no sub-products, no picture) is also a result and must not be worked
  // out again at every repaint.
  struct TProduct {
    TZvGridRow Row;
    bool Checked = false;
    bool ChildrenMade = false;
    QList<TZvGridRow> Children;
    bool TitleCached = false;
    QString Title;
    bool ThumbMade = false;
    QPixmap Thumb;
  };

  explicit TZvProductGridModel(QObject* parent) : QAbstractItemModel(parent) {}

  // Replaces the rows by the enabled items of the topic; null empties the grid. Ticks, titles,
  // thumbnails and sub-products are discarded with the old rows, and the begin and end calls make
  // the view forget its old indexes.
  void Reset(TZvTopic* topic) {
    beginResetModel();
    FTopic = topic;
    FProducts.clear();
    if (topic)
      for (TXMLTag* item : topic->Item_GetEnabledItems()) {
        TProduct p;
        p.Row = ProductRow(item);
        FProducts.append(p);
      }
    endResetModel();
  }
  int Count() const { return int(FProducts.size()); }
  // Gives write access without telling the view: a caller that changes a shown value here has to
  // emit dataChanged itself, as vstItemsColumnChecked does. The row must be below Count().
  TProduct& Product(int row) { return FProducts[row]; }
  const TProduct& Product(int row) const { return FProducts.at(row); }
  // The thumbnail's cell size, less one pixel on each side.
  QSize FThumbBox{68, kRowHeight - 2};
  // The colour a thumbnail is blended over.
  QColor FBackColor = Qt::white;
  // Called after a product row was ticked or unticked.
  std::function<void()> FOnChecked;
  // The plain title of a product, cached until its title is edited.
  QString ArticleText(int row) const {
    const TProduct& p = FProducts.at(row);
    if (!p.TitleCached) {
      bool hasParagraph = false, hasTitle = false;
      const QString raw = ArticleTitle(p.Row.Element, hasParagraph, hasTitle);
      auto& m = const_cast<TProduct&>(p);
      // A product without a paragraph reads "-" and one whose paragraph has no title reads "<no
      // title>". These placeholders are for display and filtering; the edit role reads the title
      // afresh instead.
      m.Title = !hasParagraph ? QStringLiteral("-") : hasTitle ? PlainTitle(raw) : ZvTr("<no title>");
      m.TitleCached = true;
    }
    return p.Title;
  }

  // The internal id tells the two levels apart: 0 is a product, and any other value is the
  // parent's row plus 1. The third sub-product of the product in row 4 therefore has row 2 and id
  // 5.
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    if (row < 0 || column < 0 || column >= colCount) return {};
    if (!parent.isValid()) return row < Count() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0 || parent.row() >= Count()) return {};
    // The sub-products are made before the row is checked against their number, so an index of a
    // sub-product that was handed out has an entry in Children.
    const_cast<TZvProductGridModel*>(this)->MakeChildren(parent.row());
    if (row >= FProducts.at(parent.row()).Children.size()) return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
  }
  // Undoes the coding of index(): id 5 leads back to the product in row 4. The parent is given in
  // column 0, the column under which rowCount and hasChildren report children.
  QModelIndex parent(const QModelIndex& child) const override {
    if (!child.isValid() || child.internalId() == 0) return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    if (!parent.isValid()) return Count();
    if (parent.internalId() != 0 || parent.column() != 0) return 0;
    // Counting makes the sub-products at once without row insertion signals. The view has not been
    // given a smaller number before, so nothing it knows becomes wrong.
    const_cast<TZvProductGridModel*>(this)->MakeChildren(parent.row());
    return int(FProducts.at(parent.row()).Children.size());
  }
  bool hasChildren(const QModelIndex& parent = {}) const override {
    if (!parent.isValid()) return Count() > 0;
    // Answers from the row's ChildCount, so drawing the expand marks does not make the
    // sub-products of products that are still closed.
    return parent.internalId() == 0 && parent.column() == 0 && FProducts.at(parent.row()).Row.ChildCount > 0;
  }
  int columnCount(const QModelIndex& = {}) const override { return colCount; }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= colCount) return {};
    if (role == Qt::DisplayRole) return ZvTr(ColumnDef(section).Caption);
    return {};
  }

  // The index must be valid and come from this model since its last Reset. The returned reference
  // points into the row lists and dies with them.
  const TZvGridRow& RowOf(const QModelIndex& i) const {
    if (i.internalId() == 0) return FProducts.at(i.row()).Row;
    return FProducts.at(int(i.internalId() - 1)).Children.at(i.row());
  }
  // The product an index belongs to: its own row for a product, the parent's row for a
  // sub-product.
  int ProductIndexOf(const QModelIndex& i) const { return i.internalId() == 0 ? i.row() : int(i.internalId() - 1); }

  Qt::ItemFlags flags(const QModelIndex& i) const override {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const TZvGridRow& r = RowOf(i);
    if (CanEdit(r, i.column())) f |= Qt::ItemIsEditable;
    // Ticks belong to products and sit in the reference column; a sub-product is deleted with its
    // product and has no box.
    if (i.column() == colRef && !r.IsSub) f |= Qt::ItemIsUserCheckable;
    return f;
  }

  // Answers the view per role from the document and the product's caches. Drawing the picture
  // column can load a file, since Thumb works on first use.
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || !FTopic) return {};
    const TZvGridRow& r = RowOf(i);
    const int c = i.column();
    switch (role) {
    case Qt::DisplayRole:
      if (c == colArticle) return r.IsSub ? SubProductLabel(r.Item, r.Element) : ArticleText(i.row());
      if (c == colPic) return r.IsSub ? QString() : Thumb(i.row()).isNull() ? QStringLiteral("-") : QString();
      // The cell stores the internal status name, which is replaced by its label for display. An
      // empty text and "-" are not names and pass unchanged.
      if (c == colStatus) {
        const QString t = CellText(*FTopic, r, c);
        return t.isEmpty() || t == QLatin1String("-") ? t : StatusLabel(t);
      }
      return CellText(*FTopic, r, c);
    case Qt::EditRole:
      if (c == colArticle) {
        bool hasParagraph = false, hasTitle = false;
        // The title comes straight from the document, not from ArticleText, so that its
        // placeholders "-" and "<no title>" do not open in the editor and get saved as a title.
        return PlainTitle(ArticleTitle(r.Element, hasParagraph, hasTitle));
      }
      if (c == colStatus) return RowStockStatus(r);
      // An amount is edited in the user's notation, in which the edited text is read back.
      if (c == colPrice || c == colWeight || c == colStrikedPrice) {
        const QString stored = CellText(*FTopic, r, c);
        const TZvAmount amount = ReadStoredAmount(stored);
        // A stored text that cannot be read as an amount is offered for editing as it stands, so
        // the user can see and correct it.
        return amount.Ok ? AmountInNotation(amount.Stored, TZvAmountNotation::User()) : stored;
      }
      return CellText(*FTopic, r, c);
    case Qt::DecorationRole:
      if (c == colPic && !r.IsSub) return Thumb(i.row());
      // Sub-products and services get no status picture, whatever text their status cell shows.
      if (c == colStatus && !r.IsSub && !IsService(r.Element)) return StatusIcon(StockStatusIndex(RowStockStatus(r)));
      return {};
    case Qt::TextAlignmentRole: {
      const int a = ColumnDef(c).Align;
      // The column's alignment code is 0 for left and 1 for centred; other values align right.
      return int((a == 0 ? Qt::AlignLeft : a == 1 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    }
    case Qt::FontRole:
      if (c == colArticle && r.IsSub) {
        QFont f = QApplication::font();
        f.setItalic(true);
        return f;
      }
      return {};
    case Qt::BackgroundRole:
      // The stripes follow the product, not the visible line: product 3 and its sub-products share
      // the alternate colour, and opening a product does not shift the colours below it.
      if (ProductIndexOf(i) % 2 == 1) return QApplication::palette().color(QPalette::AlternateBase);
      return {};
    case Qt::CheckStateRole:
      if (c == colRef && !r.IsSub) return FProducts.at(i.row()).Checked ? Qt::Checked : Qt::Unchecked;
      return {};
    default: return {};
    }
  }

  // Takes ticks and edits. A tick lives in the row alone, while an edit is checked, written into
  // the topic and repainted. False means nothing was accepted and the cell keeps its value.
  bool setData(const QModelIndex& i, const QVariant& value, int role) override {
    if (!i.isValid() || !FTopic) return false;
    const TZvGridRow r = RowOf(i);
    if (role == Qt::CheckStateRole) {
      if (r.IsSub || i.column() != colRef) return false;
      FProducts[i.row()].Checked = value.toInt() == Qt::Checked;
      Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
      // Called after the tick is stored, because the page's handler reads the ticks of the rows to
      // enable the delete button.
      if (FOnChecked) FOnChecked();
      return true;
    }
    if (role != Qt::EditRole || !CanEdit(r, i.column())) return false;
    const int c = i.column();
    QString stored = value.toString();
    // Titles and status names go to WriteCell as they are; the other columns first pass
    // CheckCellText, which yields the form to store. A refused text is named in the warning and
    // nothing is written.
    if (c != colArticle && c != colStatus) {
      const TZvCellValue v = CheckCellText(c, stored, TZvAmountNotation::Of(QLocale()));
      if (!v.Valid) {
        QApplication::beep();
        AppServices().MessageBox(ZvTr(RefusalMessage(c)).replace(QStringLiteral("%s"), stored), TZvMsgKind::Warning, mbOK, mbOK);
        return false;
      }
      stored = v.Stored;
    }
    if (!WriteCell(*FTopic, r, c, stored)) return false;
    const int p = ProductIndexOf(i);
    // The cached title is dropped after any accepted edit of the product or one of its
    // sub-products, so the next display or filter run reads it again.
    FProducts[p].TitleCached = false;
    RowChanged(p);
    return true;
  }

  // Repaints a product row and its sub-products, which show some of its values.
  void RowChanged(int p) {
    Q_EMIT dataChanged(index(p, 0), index(p, colCount - 1));
    const TProduct& prod = FProducts.at(p);
    // Sub-products that were never made are not on screen and need no repaint; the test also keeps
    // the last row index from becoming -1 for an empty list.
    if (prod.ChildrenMade && !prod.Children.isEmpty()) {
      const QModelIndex parent = index(p, 0);
      Q_EMIT dataChanged(index(0, 0, parent), index(int(prod.Children.size()) - 1, colCount - 1, parent));
    }
  }

private:
  // Fills the sub-products once per Reset. The flag is set before the loop, so a product without
  // any is not searched again. Each row keeps its product in Item, from which its label is made.
  void MakeChildren(int p) {
    TProduct& prod = FProducts[p];
    if (prod.ChildrenMade) return;
    prod.ChildrenMade = true;
    for (TXMLTag* sub : SubItemsOf(prod.Row.Element)) {
      TZvGridRow r;
      r.Element = sub;
      r.Item = prod.Row.Element;
      r.IsSub = true;
      prod.Children.append(r);
    }
  }

  // The thumbnail of a product: picture 0 of its first paragraph with a picture, made when
  // first shown and kept.
  QPixmap Thumb(int p) const {
    const TProduct& prod = FProducts.at(p);
    if (prod.ThumbMade) return prod.Thumb;
    auto& m = const_cast<TProduct&>(prod);
    // Set before the work, so a missing or unreadable picture is not tried again at each repaint;
    // the null pixmap then stays until the next Reset.
    m.ThumbMade = true;
    for (TXMLTag* bv : FTopic->Item_GetBrickVals(prod.Row.Element, 0)) {
      if (!FTopic->BrickVal_HasPic(bv)) continue;
      const QString file = FTopic->BrickVal_GetPic(bv, 0, kThumbSize, false);
      TDVWaitCursor wait;
      QImage image;
      if (!file.isEmpty() && QFileInfo::exists(file) && image.load(file)) {
        // The picture keeps its proportions inside the 68 x 62 box: one of 160 x 120 is scaled by
        // 68/160 to 68 x 51.
        image = image.scaled(FThumbBox, Qt::KeepAspectRatio, Qt::FastTransformation);
        QImage flat(image.size(), QImage::Format_RGB32);
        // The opaque ground is painted first, so transparent parts of the picture show the grid's
        // colour rather than undefined pixels.
        flat.fill(FBackColor);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        m.Thumb = QPixmap::fromImage(flat);
      }
      // The first paragraph with a picture decides, even when its file could not be loaded; later
      // paragraphs are not tried.
      break;
    }
    return prod.Thumb;
  }

  // The topic belongs to the site, not to the model. While it is null, data and setData do
  // nothing.
  TZvTopic* FTopic = nullptr;
  QList<TProduct> FProducts;
};

// ---- the header with its check box over "Ref." ----

class TZvProductGridHeader : public QHeaderView {
public:
  explicit TZvProductGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) { setSectionsClickable(true); }
  bool FChecked = false;
  std::function<void(bool)> FOnToggled;

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    // The base may leave the painter with another pen, font or clip, so its state is restored
    // before the box is drawn on top.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != colRef) return;
    QStyleOptionButton box;
    const int size = style()->pixelMetric(QStyle::PM_IndicatorWidth);
    // With a section from x = 0 to 99 and a 16 pixel indicator, the box covers x = 79 to 94.
    box.rect = QRect(rect.right() - size - 4, rect.center().y() - size / 2, size, size);
    box.state = QStyle::State_Enabled | (FChecked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // A click on the box (not on the section's border, which resizes it) toggles it.
    const int x = event->position().toPoint().x();
    const int right = sectionViewportPosition(colRef) + sectionSize(colRef);
    const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth);
    // The clickable strip is slightly wider than the box: for a section of 100 pixels and a 16
    // pixel indicator it runs from x = 78 to 97. The last pixels stay free for dragging the
    // border. A hit returns without the base, so it does not also press the section.
    if (logicalIndexAt(event->position().toPoint()) == colRef && x >= right - box - 6 && x <= right - 3) {
      FChecked = !FChecked;
      viewport()->update();
      if (FOnToggled) FOnToggled(FChecked);
      return;
    }
    QHeaderView::mousePressEvent(event);
  }
};

// ---- the cell editors ----

namespace {

// The status column edits with a list of the five statuses (picture and label); the others
// with a one-line edit, the reference limited to 30 characters.
class TZvProductGridDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() == colStatus) {
      auto* list = new QComboBox(parent);
      list->setObjectName(QStringLiteral("cbxStockStatus"));
      list->setIconSize(QSize(16, 16));
      // The entries follow the order of the status table, so the index from StockStatusIndex can
      // be used as the list's index in setEditorData. Each entry carries its stored name as user
      // data.
      for (int i = 0; i < kStockStatusCount; ++i) {
        const QString name = QString::fromLatin1(StockStatus(i).Name);
        list->addItem(StatusIcon(i), StatusLabel(name), name);
      }
      return list;
    }
    // The base chooses the editor by the type of the edit value; a string gives a line edit, which
    // is then named and, for references, limited in length.
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setObjectName(QStringLiteral("edtCell"));
      if (index.column() == colRef) edit->setMaxLength(30);
    }
    return w;
  }
  // The cell, then its grid lines on the right and at the bottom.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
  // Loads the cell's edit value into its editor. The view also calls this when the cell's data
  // changes while the editor is open, and an edit that already holds text is then left alone.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
      list->setCurrentIndex(StockStatusIndex(index.data(Qt::EditRole).toString()));
      return;
    }
    // An edit opened by a typed character keeps that character.
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (edit && !edit->text().isEmpty()) return;
    QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
      // The stored name is handed over, not the visible label, because setData passes a status on
      // without converting it.
      model->setData(index, list->currentData(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }
};

} // namespace

// ---- the page ----

TZvDialogProducts::TZvDialogProducts(QWidget* owner, bool bCreateAsFrame) : TZvCustomForm(owner), FCreateAsFrame(bCreateAsFrame) {
  setObjectName(QStringLiteral("TZvDialogProducts"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Products")));
  auto* root = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  cbxTopicList = new QComboBox(this);
  cbxTopicList->setObjectName(QStringLiteral("cbxTopicList"));
  cbxTopicList->setMinimumWidth(220);
  edtFilter = new QLineEdit(this);
  edtFilter->setObjectName(QStringLiteral("edtFilter"));
  edtFilter->setMaxLength(127);
  edtFilter->setPlaceholderText(QString::fromUtf8(ZvTrNoop("Search")));
  sbtClearFilter = new QToolButton(this);
  sbtClearFilter->setObjectName(QStringLiteral("sbtClearFilter"));
  sbtClearFilter->setToolTip(QString::fromUtf8(ZvTrNoop("Clear")));
  sbtClearFilter->setText(QStringLiteral("x"));
  if (DataModule1) sbtClearFilter->setIcon(DataModule1->Icon(QStringLiteral("close-circle"), 16));
  sbtClearFilter->hide();
  top->addWidget(cbxTopicList, 1);
  top->addWidget(edtFilter, 1);
  top->addWidget(sbtClearFilter);
  root->addLayout(top);

  vstItems = new QTreeView(this);
  vstItems->setObjectName(QStringLiteral("vstItems"));
  FModel = new TZvProductGridModel(this);
  FHeader = new TZvProductGridHeader(vstItems);
  vstItems->setHeader(FHeader);
  vstItems->setModel(FModel);
  vstItems->setItemDelegate(new TZvProductGridDelegate(vstItems));
  vstItems->setUniformRowHeights(false);
  vstItems->setIconSize(QSize(68, kRowHeight - 2));
  // Single cells are selected rather than rows, since F2 and typing open the current cell for
  // editing.
  vstItems->setSelectionBehavior(QAbstractItemView::SelectItems);
  vstItems->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
  vstItems->setStyleSheet(QStringLiteral("QTreeView::item { min-height: %1px; }").arg(kRowHeight));
  FModel->FBackColor = vstItems->palette().color(QPalette::Base);
  // The two callbacks join the parts: a tick in a row updates the delete button, and the header's
  // box ticks the shown rows.
  FModel->FOnChecked = [this] { UpdateDeleteButton(); };
  FHeader->FOnToggled = [this](bool checked) { vstItemsColumnChecked(checked); };
  root->addWidget(vstItems, 1);

  pnlActions = new QWidget(this);
  pnlActions->setObjectName(QStringLiteral("pnlActions"));
  auto* actions = new QHBoxLayout(pnlActions);
  actions->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel(QString::fromUtf8(ZvTrNoop("(press F2 to edit the selected cell)")), pnlActions);
  Label1->setObjectName(QStringLiteral("Label1"));
  btnDeleteProducts = new QPushButton(QString::fromUtf8(ZvTrNoop("Delete the selected products")), pnlActions);
  btnDeleteProducts->setObjectName(QStringLiteral("btnDeleteProducts"));
  btnImportCatalog = new QPushButton(QString::fromUtf8(ZvTrNoop("Import")), pnlActions);
  btnImportCatalog->setObjectName(QStringLiteral("btnImportCatalog"));
  btnExportCatalog = new QPushButton(QString::fromUtf8(ZvTrNoop("Export")), pnlActions);
  btnExportCatalog->setObjectName(QStringLiteral("btnExportCatalog"));
  btnOK = new QPushButton(QString::fromUtf8(ZvTrNoop("OK")), pnlActions);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  // Enter confirms the page only when it is a dialog; docked, OK and Cancel are hidden and nothing
  // is the default.
  btnOK->setDefault(!bCreateAsFrame);
  btnCancel = new QPushButton(QString::fromUtf8(ZvTrNoop("Cancel")), pnlActions);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  actions->addWidget(Label1, 1);
  actions->addWidget(btnDeleteProducts);
  actions->addWidget(btnImportCatalog);
  actions->addWidget(btnExportCatalog);
  actions->addWidget(btnOK);
  actions->addWidget(btnCancel);
  root->addWidget(pnlActions);
  btnOK->setVisible(!bCreateAsFrame);
  btnCancel->setVisible(!bCreateAsFrame);

  setTabOrder(cbxTopicList, edtFilter);
  setTabOrder(edtFilter, sbtClearFilter);
  setTabOrder(sbtClearFilter, vstItems);
  setTabOrder(vstItems, btnDeleteProducts);
  setTabOrder(btnDeleteProducts, btnImportCatalog);
  setTabOrder(btnImportCatalog, btnExportCatalog);
  setTabOrder(btnExportCatalog, btnOK);
  setTabOrder(btnOK, btnCancel);

  connect(cbxTopicList, &QComboBox::currentIndexChanged, this, [this] {
    // Filling the list changes its index several times; LoadContent holds FUpdating and calls the
    // handler once itself at the end.
    if (!FUpdating) cbxTopicListChange();
  });
  connect(edtFilter, &QLineEdit::textChanged, this, [this] { edtFilterChange(); });
  connect(sbtClearFilter, &QToolButton::clicked, this, [this] { sbtClearFilterClick(); });
  connect(btnDeleteProducts, &QPushButton::clicked, this, [this] { btnDeleteProductsClick(); });
  connect(btnImportCatalog, &QPushButton::clicked, this, [this] { btnImportCatalogClick(); });
  connect(btnExportCatalog, &QPushButton::clicked, this, [this] { btnExportCatalogClick(); });
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(vstItems, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
    // Only products react here, as the row of a sub-product counts within its parent and would
    // name a different product.
    if (i.isValid() && i.internalId() == 0) vstItemsDblClick(i.row(), i.column());
  });
  connect(FHeader, &QHeaderView::sectionResized, this, [this] {
    // Widths set by FillGrid are not written back, which would store the widened reference column
    // as if the user had chosen it.
    if (!FUpdating) SaveColumnWidths();
  });
  resize(900, 560);
  FormCreated();
  // The dialog fills itself once all controls and connections exist; a docked page stays empty
  // until LoadContent is called.
  if (!FCreateAsFrame) LoadContent();
}

TZvDialogProducts::~TZvDialogProducts() = default;

// Rebuilds the catalogue list and the grid from the current site, with the filter cleared. The
// local guard object resets FUpdating on leaving, also when something throws.
void TZvDialogProducts::LoadContent() {
  FUpdating = true;
  struct TEnd {
    bool& flag;
    ~TEnd() { flag = false; }
  } end{FUpdating};
  edtFilter->clear();
  sbtClearFilter->hide();
  cbxTopicList->clear();
  TZvSite* site = CurrentSite();
  int selected = -1;
  if (site && site->TopicList())
    for (int i = 0; i < site->TopicList()->Count(); ++i) {
      TZvTopic* t = site->TopicList()->Topic(i);
      // Only topics of the catalogue type that use prices are listed; others have no place in a
      // grid of prices and stock.
      if (t->GetType() != QLatin1String("catalogue") || !t->GetUsePrice()) continue;
      QString text = t->GetTopicName();
      const QString title = t->GetTopicTextTitle();
      // The title is added when it says more than the name: "Shoes" with the title "Winter shoes"
      // reads "Shoes (Winter shoes)", while the title "SHOES" adds nothing.
      if (!title.isEmpty() && title.compare(text, Qt::CaseInsensitive) != 0) text += QStringLiteral(" (") + title + u')';
      cbxTopicList->addItem(text, QVariant::fromValue<void*>(t));
      // The previous topic is found again by comparing pointers without reading through the old
      // one, so a topic that is no longer in the list simply leaves the selection to the first
      // entry.
      if (t == FCurrentTopic) selected = cbxTopicList->count() - 1;
    }
  if (selected < 0 && cbxTopicList->count() > 0) selected = 0;
  cbxTopicList->setCurrentIndex(selected);
  // Called directly because the index signal is ignored under FUpdating; it also runs with an
  // empty list, which clears the grid.
  cbxTopicListChange();
}

void TZvDialogProducts::cbxTopicListChange() {
  const int i = cbxTopicList->currentIndex();
  // An index of -1 means no catalogue is listed; the null topic then empties and disables the
  // page.
  FCurrentTopic = i >= 0 ? static_cast<TZvTopic*>(cbxTopicList->itemData(i).value<void*>()) : nullptr;
  FillGrid();
}

// Rebuilds the grid for FCurrentTopic. It can run inside LoadContent, so it restores the earlier
// value of FUpdating instead of clearing it, on the early return too.
void TZvDialogProducts::FillGrid() {
  const bool updating = FUpdating;
  FUpdating = true;
  FModel->Reset(FCurrentTopic);
  FHeader->FChecked = false;
  FHeader->viewport()->update();
  pnlActions->setEnabled(FCurrentTopic != nullptr);
  // This sets the buttons one by one, without regard to ticks or rows, so the states of the delete
  // and export buttons have to be set after it.
  for (QWidget* w : pnlActions->findChildren<QWidget*>()) w->setEnabled(FCurrentTopic != nullptr);
  if (!FCurrentTopic) {
    FUpdating = updating;
    return;
  }
  TZvSite* site = CurrentSite();
  const bool realTime = site && site->GetUseISForm2mailRealtimeStock();
  for (int c = 0; c < colCount; ++c)
    vstItems->setColumnWidth(c, SettingsIni().ReadInteger(kFrmTopic, QString::fromLatin1(ColumnDef(c).WidthKey), ColumnDef(c).DefaultWidth));
  // The references are read whole: their column is at least as wide as its check boxes and
  // texts need.
  const int stored = vstItems->columnWidth(colRef);
  vstItems->resizeColumnToContents(colRef);
  // Fitting to the contents overwrites the width, which is why the stored one was read first.
  // Stored 80 and needed 110 gives 110; stored 150 stays 150.
  vstItems->setColumnWidth(colRef, std::max(stored, vstItems->columnWidth(colRef)));
  // Under real-time stock the stock is kept on the web host: its column is closed.
  vstItems->setColumnHidden(colStock, realTime);
  // Weights matter for shipping costs, so the column is shown only when the site uses shipments.
  vstItems->setColumnHidden(colWeight, !(site && site->GetUseShipments()));
  btnDeleteProducts->setEnabled(false);
  btnExportCatalog->setEnabled(FModel->Count() > 0);
  UpdateDeleteButton();
  FUpdating = updating;
}

// Writes the widths of all visible columns whenever one is resized.
void TZvDialogProducts::SaveColumnWidths() {
  TZvSite* site = CurrentSite();
  const bool realTime = site && site->GetUseISForm2mailRealtimeStock();
  for (int c = 0; c < colCount; ++c) {
    // A hidden column reports a width of 0; writing it would lose the width to use when the column
    // is shown again.
    if (vstItems->isColumnHidden(c)) continue;
    if (c == colStock && realTime) continue;
    SettingsIni().WriteInteger(kFrmTopic, QString::fromLatin1(ColumnDef(c).WidthKey), vstItems->columnWidth(c));
  }
}

int TZvDialogProducts::ProductCount() const { return FModel->Count(); }
// The item belongs to the topic's document and is valid until it is deleted there. The row must be
// below ProductCount(), here and in the calls beside it.
TXMLTag* TZvDialogProducts::ProductItem(int row) const { return FModel->Product(row).Row.Element; }
bool TZvDialogProducts::IsProductChecked(int row) const { return FModel->Product(row).Checked; }
void TZvDialogProducts::SetProductChecked(int row, bool checked) {
  // Goes through setData, so the view is repainted and the delete button follows as for a click by
  // the user.
  FModel->setData(FModel->index(row, colRef), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}
bool TZvDialogProducts::IsProductHidden(int row) const { return vstItems->isRowHidden(row, QModelIndex()); }
bool TZvDialogProducts::HeaderChecked() const { return FHeader->FChecked; }

// One ticked product is enough, so the search stops at the first.
void TZvDialogProducts::UpdateDeleteButton() {
  bool any = false;
  for (int i = 0; i < FModel->Count() && !any; ++i) any = FModel->Product(i).Checked;
  btnDeleteProducts->setEnabled(FCurrentTopic && any);
}

// Ticks or unticks the products the filter leaves visible; hidden ones keep their state. With 10
// products of which 3 are shown, 3 change.
void TZvDialogProducts::vstItemsColumnChecked(bool checked) {
  FHeader->FChecked = checked;
  FHeader->viewport()->update();
  for (int i = 0; i < FModel->Count(); ++i)
    if (!IsProductHidden(i)) {
      // The tick is set directly rather than through setData, so the delete button is updated once
      // after the loop and not for each row.
      FModel->Product(i).Checked = checked;
      Q_EMIT FModel->dataChanged(FModel->index(i, colRef), FModel->index(i, colRef), {Qt::CheckStateRole});
    }
  UpdateDeleteButton();
}

// Hides the products whose reference and title both lack the typed text, ignoring case. A text of
// blanks alone shows everything; otherwise it is searched as typed, with its blanks.
void TZvDialogProducts::edtFilterChange() {
  if (FUpdating || !FCurrentTopic || FModel->Count() == 0) return;
  const QString text = edtFilter->text();
  const bool filtering = !text.trimmed().isEmpty();
  sbtClearFilter->setVisible(filtering);
  for (int i = 0; i < FModel->Count(); ++i) {
    bool show = true;
    if (filtering) {
      const TZvGridRow& r = FModel->Product(i).Row;
      show = CellText(*FCurrentTopic, r, colRef).contains(text, Qt::CaseInsensitive);
      if (!show) {
        bool hasParagraph = false, hasTitle = false;
        ArticleTitle(r.Element, hasParagraph, hasTitle);
        // A product without a paragraph has "-" as its title text; testing hasParagraph keeps a
        // search for "-" from finding it by that placeholder.
        show = hasParagraph && FModel->ArticleText(i).contains(text, Qt::CaseInsensitive);
      }
    }
    vstItems->setRowHidden(i, QModelIndex(), !show);
  }
}

void TZvDialogProducts::sbtClearFilterClick() {
  edtFilter->clear();
  // Clearing an edit that was already empty sends no signal, so the filter is run here as well; a
  // second run gives the same result.
  edtFilterChange();
}

// Deletes the ticked products after a confirmation. Up to the confirmation nothing is changed, so
// each early return leaves the grid and the topic as they were.
void TZvDialogProducts::btnDeleteProductsClick() {
  if (!FCurrentTopic) return;
  QList<int> rows;
  // A product that was ticked and then filtered out is not deleted: the user confirms only what is
  // on screen.
  for (int i = 0; i < FModel->Count(); ++i)
    if (FModel->Product(i).Checked && !IsProductHidden(i)) rows << i;
  if (rows.isEmpty()) return;
  // The number to delete is compared with the whole catalogue, hidden products included, not with
  // the visible rows.
  if (DeleteRefused(int(rows.size()), FModel->Count())) {
    AppServices().MessageBox(ZvTr("You can not delete all the products of this catalog. If you want to do that you need to delete your catalog instead."),
                             TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  QString text;
  if (rows.size() == 1) {
    text = ZvTr("Delete this product") + QStringLiteral(" (") + ZvTr("Ref.") + u' ' +
           CellText(*FCurrentTopic, FModel->Product(rows.first()).Row, colRef) + QStringLiteral(").<br>");
  } else {
    QString word = ZvTr("Products");
    // German writes nouns with a capital, so the word keeps it there; in other languages it is
    // lowered because it stands inside a sentence.
    if (GetUILangCode() != QLatin1String("de")) word = LowerFirstChar(word);
    text = ZvTr("Delete the selected products") + QStringLiteral(" (<b>") + QString::number(rows.size()) + u' ' + word + QStringLiteral("</b>).<br>");
  }
  text += TextAfterChar(u'\n',
                        ZvTr("You are about to generate all your website files into the following folder :\r\n%s\r\nDo "
                             "you confirm this action?"),
                        true);
  if (AppServices().MessageBox(text, TZvMsgKind::Confirmation, mbOK | mbCancel, mbOK) != mbOK) return;
  {
    TDVWaitCursor wait;
    QList<TXMLTag*> items;
    // The items are collected first, since emptying the model also discards the rows they are read
    // from.
    for (int i : rows) items << FModel->Product(i).Row.Element;
    // The rows point into the document: they go before the items do.
    FModel->Reset(nullptr);
    try {
      for (TXMLTag* item : items) FCurrentTopic->Item_Delete(item);
    } catch (...) {
    }
  }
  FCurrentTopic->SetModified(true);
  FHeader->FChecked = false;
  // The model was emptied for the deletion; this reads the topic again, so the grid shows what it
  // now holds.
  FillGrid();
  for (int i = 0; i < FModel->Count(); ++i) vstItems->setRowHidden(i, QModelIndex(), false);
  vstItems->viewport()->update();
}

void TZvDialogProducts::btnImportCatalogClick() {
  if (!FCurrentTopic) return;
  TZvDialogImportCatalogs dlg(this, FCurrentTopic, false);
  dlg.Start();
  // Start comes before the dialog is shown; if it leaves the file name empty there is nothing to
  // import, and the dialog does not open.
  if (dlg.edtImportFilename->text().isEmpty()) return;
  if (dlg.exec() != QDialog::Accepted) return;
  FCurrentTopic->SetModified(true);
  // The rows are read anew because the import can change the items they point to; ticks are lost
  // with the old rows.
  FillGrid();
}

void TZvDialogProducts::btnExportCatalogClick() {
  if (!FCurrentTopic) return;
  TZvDialogExportCatalogs dlg(this, FCurrentTopic);
  dlg.exec();
}

// A double click on a product's picture cell hands its generated page to FShowInPreview as a local
// file below the site's output folder. Other columns are left to the view, which may open an
// editor.
void TZvDialogProducts::vstItemsDblClick(int row, int column) {
  if (column != colPic || !FCurrentTopic || row < 0 || row >= FModel->Count()) return;
  TZvSite* site = CurrentSite();
  if (!site) return;
  const QString page = GetPageFN(*site, TZvTopicRef::Of(FCurrentTopic), TZvItemRef::Of(FModel->Product(row).Row.Element));
  if (FShowInPreview) FShowInPreview(QUrl::fromLocalFile(site->DirOutput() + page));
}
