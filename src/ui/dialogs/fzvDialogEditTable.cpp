/*
 * Modal editing of an HTML table held in an XML tag: its cells, the order and number of its rows
 * and columns, and a text above and below the grid. FTable holds the table data and the grid
 * widget only displays it, so a handler changes FTable first and then redraws through FillGrid, or
 * through a single item for a cell edit. Row commands act on the selected row, while the column
 * commands for move and delete act on FMenuColumn, which is set when the header menu opens. The
 * two line edits are read only on OK, just before CopyBack hands the result over.
 */
#include "fzvDialogEditTable.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogInput.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvNamedWidget.h"
#include "uzvSite.h"
#include "uzvTableCells.h"

namespace {

// The part of a translated text from "(" to ")": "(top)" of "zoom (top)=evzh_13".
QString Parenthesised(const QString& text) {
  const qsizetype open = text.indexOf(u'(');
  // With no "(" the search starts from -1, which Qt counts from the end of the text; the test on
  // open below discards that result.
  const qsizetype close = text.indexOf(u')', open);
  // For "zoom (top)=evzh_13" open is 5 and close is 9, so mid(5, 5) gives "(top)". A text without
  // a complete pair gives an empty string, and the label then shows no suffix.
  return open < 0 || close < 0 ? QString() : text.mid(open, close - open + 1);
}

QPushButton* RowButton(QWidget* parent, const char* name, const char* caption, const char* icon) {
  auto* b = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
  if (DataModule1) b->setIcon(DataModule1->Icon(QString::fromLatin1(icon), 20));
  // An auto-default button in a dialog can become the default button when focused and so take the
  // Enter key; that stays with the OK handling.
  b->setAutoDefault(false);
  return b;
}

} // namespace

// The widgets are built first, then FTable is created from brickval and fills them, and the
// signals are connected last. The input dialog and the menu run through FRunInputDialog and
// FPopupMenu, which get their modal defaults at the end. brickval must not be null.
TZvDialogEditTable::TZvDialogEditTable(QWidget* owner, TXMLTag* brickval) : TZvCustomForm(owner), FBrickval(brickval) {
  Q_ASSERT(brickval);
  setObjectName(QStringLiteral("TZvDialogEditTable"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Table")));
  auto* root = new QVBoxLayout(this);

  lblCaption = Named(new QLabel(this), "lblCaption");
  edtCaption = Named(new QLineEdit(this), "edtCaption");
  lblCaption->setBuddy(edtCaption);
  root->addWidget(lblCaption);
  root->addWidget(edtCaption);

  auto* gridRow = new QHBoxLayout;
  lvwTable = Named(new QTableWidget(this), "lvwTable");
  // In-place editing is off because an item holds only display text; a change typed there would
  // not reach FTable. Edits go through EditCell.
  lvwTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwTable->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwTable->setShowGrid(true);
  lvwTable->verticalHeader()->hide();
  lvwTable->horizontalHeader()->setMinimumSectionSize(10);
  lvwTable->horizontalHeader()->setSectionsClickable(true);
  lvwTable->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  lvwTable->setContextMenuPolicy(Qt::CustomContextMenu);
  lvwTable->setMinimumSize(360, 200);
  // The filter sees key presses before the grid handles them, which eventFilter needs to turn
  // Enter and F2 into an edit.
  lvwTable->installEventFilter(this);
  gridRow->addWidget(lvwTable, 1);
  auto* rowButtons = new QVBoxLayout;
  imgMoveUp = RowButton(this, "imgMoveUp", ZvTrNoop("Move up"), "arrow-up");
  imgMoveDown = RowButton(this, "imgMoveDown", ZvTrNoop("Move down"), "arrow-down");
  imgAddRow = RowButton(this, "imgAddRow", ZvTrNoop("Add"), "plus");
  imgDeleteRow = RowButton(this, "imgDeleteRow", ZvTrNoop("Delete"), "trash-can-outline");
  for (QPushButton* b : {imgMoveUp, imgMoveDown, imgAddRow, imgDeleteRow}) rowButtons->addWidget(b);
  rowButtons->addStretch(1);
  gridRow->addLayout(rowButtons);
  root->addLayout(gridRow, 1);

  lblLegend = Named(new QLabel(this), "lblLegend");
  edtLegend = Named(new QLineEdit(this), "edtLegend");
  lblLegend->setBuddy(edtLegend);
  root->addWidget(lblLegend);
  root->addWidget(edtLegend);

  popTableColumn = Named(new QMenu(this), "popTableColumn");
  mnuColumnMoveLeft = Named(popTableColumn->addAction(QString::fromUtf8(ZvTrNoop("Move up"))), "mnuColumnMoveLeft");
  mnuColumnMoveRight = Named(popTableColumn->addAction(QString::fromUtf8(ZvTrNoop("Move down"))), "mnuColumnMoveRight");
  mnuColumnAdd = Named(popTableColumn->addAction(QString::fromUtf8(ZvTrNoop("Add"))), "mnuColumnAdd");
  mnuColumnDelete = Named(popTableColumn->addAction(QString::fromUtf8(ZvTrNoop("Delete"))), "mnuColumnDelete");
  if (DataModule1) {
    mnuColumnMoveLeft->setIcon(DataModule1->Icon(QStringLiteral("arrow-left"), 20));
    mnuColumnMoveRight->setIcon(DataModule1->Icon(QStringLiteral("arrow-right"), 20));
    mnuColumnAdd->setIcon(DataModule1->Icon(QStringLiteral("plus"), 20));
    mnuColumnDelete->setIcon(DataModule1->Icon(QStringLiteral("trash-can-outline"), 20));
  }

  AddOkCancelButtons(this, root, btnOK, btnCancel, [this] { btnOKClick(); });
  FormCreated();

  const TZvSite* site = AppServices().CurrentSite();
  // Without a current site the language is passed as an empty string.
  FTable = std::make_unique<TZvTableEdit>(brickval, site ? site->FML_LangISO639Ext : QString());
  lblCaption->setText(ZvTr("Legend") + Parenthesised(ZvTr("zoom (top)=evzh_13")));
  lblLegend->setText(ZvTr("Legend") + Parenthesised(ZvTr("zoom (bottom)=evzh_7")));
  edtCaption->setText(FTable->Caption());
  edtLegend->setText(FTable->Legend());
  FillGrid();

  connect(lvwTable, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) { EditCell(row, col); });
  connect(lvwTable->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) { lvwTableColumnClick(col); });
  connect(lvwTable->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const int col = lvwTable->horizontalHeader()->logicalIndexAt(pos);
    // logicalIndexAt gives -1 to the right of the last column, where no menu opens.
    if (col >= 0) lvwTableColumnClick(col);
  });
  // The menu key over the grid: the column of the current cell.
  connect(lvwTable, &QWidget::customContextMenuRequested, this, [this] {
    if (lvwTable->currentColumn() >= 0) lvwTableColumnClick(lvwTable->currentColumn());
  });
  connect(imgAddRow, &QPushButton::clicked, this, [this] { imgAddRowClick(); });
  connect(imgDeleteRow, &QPushButton::clicked, this, [this] { sbtDeleteRowClick(); });
  connect(imgMoveUp, &QPushButton::clicked, this, [this] { imgMoveUpClick(); });
  connect(imgMoveDown, &QPushButton::clicked, this, [this] { imgMoveDownClick(); });
  connect(mnuColumnAdd, &QAction::triggered, this, [this] { mnuColumnAddClick(); });
  connect(mnuColumnDelete, &QAction::triggered, this, [this] { mnuColumnDeleteClick(); });
  connect(mnuColumnMoveLeft, &QAction::triggered, this, [this] { mnuColumnMoveLeftClick(); });
  connect(mnuColumnMoveRight, &QAction::triggered, this, [this] { mnuColumnMoveRightClick(); });
  FRunInputDialog = [](TZvDialogInput& d) { return d.exec() == QDialog::Accepted; };
  FPopupMenu = [](QMenu* menu, const QPoint& at) { menu->exec(at); };
}

TZvDialogEditTable::~TZvDialogEditTable() = default;

// The limits are tested only when a row or column is added; a table that is already larger is
// still shown in full.
void TZvDialogEditTable::SetLimits(int maxCols, int maxRows) {
  FMaxCols = maxCols;
  FMaxRows = maxRows;
}

TXMLTag* TZvDialogEditTable::FEditedBrickval() const { return FTable->Working(); }

// Rebuilds the whole grid from FTable, so it must run after each structural change. The grid owns
// its items, and setItem deletes the one it replaces. Callers that need the selection read it
// beforehand and restore it with SelectRow.
void TZvDialogEditTable::FillGrid() {
  const int rows = FTable->Rows(), cols = FTable->Cols();
  lvwTable->setColumnCount(cols);
  lvwTable->setRowCount(rows);
  QStringList headers;
  // Blank labels, since QTableWidget would otherwise number the columns.
  for (int c = 0; c < cols; ++c) headers << QStringLiteral(" ");
  lvwTable->setHorizontalHeaderLabels(headers);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) lvwTable->setItem(r, c, new QTableWidgetItem(CellDisplayText(FTable->CellHtml(r, c))));
}

void TZvDialogEditTable::SetColumnWidths() {
  const int cols = lvwTable->columnCount();
  if (cols <= 0) return;
  // Keeps 20 pixels free and shares out the rest, but not below the header's minimum of 10. A
  // viewport of 360 with 3 columns gives 340 / 3 = 113; with 40 columns the 8 is raised to 10.
  const int width = std::max(10, (lvwTable->viewport()->width() - 20) / cols);
  for (int c = 0; c < cols; ++c) lvwTable->setColumnWidth(c, width);
}

// Gives -1 when no row is selected. Single selection of whole rows means the list has at most one
// entry.
int TZvDialogEditTable::SelectedRow() const {
  const QModelIndexList rows = lvwTable->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// Ignores a row out of range, so callers can pass on the -1 of SelectedRow unchecked.
void TZvDialogEditTable::SelectRow(int row) {
  if (row < 0 || row >= lvwTable->rowCount()) return;
  // Keeps the current column, so that a following Enter or F2 edits in the same column; column 0
  // serves when there was no current cell.
  const int col = std::max(0, lvwTable->currentColumn());
  lvwTable->setCurrentCell(row, col);
  lvwTable->selectRow(row);
}

void TZvDialogEditTable::TooSmall() {
  AppServices().MessageBox(ZvTr("A table needs to have at least 2 columns and 2 rows"), TZvMsgKind::Information, mbOK,
                           mbOK);
}

void TZvDialogEditTable::showEvent(QShowEvent* event) {
  TZvCustomForm::showEvent(event);
  // The columns share the grid's width once it is laid out.
  if (!FWidthsSet) {
    // Only the first show sets the widths; showing the dialog again keeps what the user has
    // dragged.
    FWidthsSet = true;
    SetColumnWidths();
  }
}

bool TZvDialogEditTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvwTable && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) && lvwTable->currentRow() >= 0) {
      EditCell(lvwTable->currentRow(), lvwTable->currentColumn());
      // Consumes the key; otherwise Enter could travel on to the dialog and press its default
      // button. With no current row the key takes its normal way.
      return true;
    }
  }
  return TZvCustomForm::eventFilter(watched, event);
}

// Works from the HTML in FTable, not from the text in the grid, which is only a display form. A
// cell that IsCellEditable rejects is skipped silently, and a cancelled input changes nothing. The
// structure stays the same, so one item is updated instead of refilling the grid.
void TZvDialogEditTable::EditCell(int row, int col) {
  if (row < 0 || col < 0 || row >= lvwTable->rowCount() || col >= lvwTable->columnCount()) return;
  const QString html = FTable->CellHtml(row, col);
  if (!IsCellEditable(html)) return;
  TZvDialogInput input(this, 0);
  input.SetPrompt(ZvTr("Modify"));
  input.setWindowTitle(ZvTr("Edit"));
  input.SetText(CellEditText(html));
  if (!FRunInputDialog(input)) return;
  const QString cell = CellHtmlFromLines(input.Text());
  FTable->SetCellHtml(row, col, cell);
  if (QTableWidgetItem* item = lvwTable->item(row, col)) item->setText(CellDisplayText(cell));
}

// Adding needs no selection; the row number selected before is selected again after the refill.
void TZvDialogEditTable::imgAddRowClick() {
  if (lvwTable->rowCount() >= FMaxRows) return;
  const int row = SelectedRow();
  FTable->AddRow();
  FillGrid();
  SelectRow(row);
}

void TZvDialogEditTable::sbtDeleteRowClick() {
  const int row = SelectedRow();
  if (row < 0) return;
  // Two rows are the minimum, so a table of exactly two is refused with a message, while a missing
  // selection is ignored silently.
  if (lvwTable->rowCount() <= 2) {
    TooSmall();
    return;
  }
  if (!FTable->DeleteRow(row)) return;
  FillGrid();
  // Selects the row above the deleted one: after deleting row 2 that is row 1, and after deleting
  // row 0 it is the new row 0.
  SelectRow(std::max(0, row - 1));
}

void TZvDialogEditTable::imgMoveUpClick() {
  const int row = SelectedRow();
  // Covers both no selection (-1) and the first row, which has no row above it.
  if (row <= 0) return;
  FTable->SwapTableRows(row, row - 1);
  FillGrid();
  // The selection follows the moved row, so repeated clicks carry it further.
  SelectRow(row - 1);
}

void TZvDialogEditTable::imgMoveDownClick() {
  const int row = SelectedRow();
  if (row < 0 || row >= lvwTable->rowCount() - 1) return;
  FTable->SwapTableRows(row, row + 1);
  FillGrid();
  SelectRow(row + 1);
}

void TZvDialogEditTable::lvwTableColumnClick(int column) {
  if (column < 0 || column >= lvwTable->columnCount()) return;
  // Must be stored before the menu opens, because the default FPopupMenu blocks and the column
  // commands fire while it runs.
  FMenuColumn = column;
  mnuColumnMoveLeft->setEnabled(column > 0);
  mnuColumnMoveRight->setEnabled(column < lvwTable->columnCount() - 1);
  QHeaderView* header = lvwTable->horizontalHeader();
  // Opens at the lower left corner of the column's header; the viewport position takes horizontal
  // scrolling into account.
  FPopupMenu(popTableColumn, header->mapToGlobal(QPoint(header->sectionViewportPosition(column), header->height())));
}

void TZvDialogEditTable::mnuColumnAddClick() {
  // FTable gets the limit too and can refuse by itself; the grid is then left as it is.
  if (lvwTable->columnCount() >= FMaxCols || !FTable->AddColumn(FMaxCols)) return;
  const int row = SelectedRow();
  FillGrid();
  SelectRow(row);
}

void TZvDialogEditTable::mnuColumnDeleteClick() {
  // FMenuColumn keeps its value after the menu closes while the table may change, so each column
  // command tests it against the current column count.
  if (FMenuColumn < 0 || FMenuColumn >= lvwTable->columnCount()) return;
  if (lvwTable->columnCount() <= 2) {
    TooSmall();
    return;
  }
  const int row = SelectedRow();
  if (!FTable->DeleteColumn(FMenuColumn)) return;
  FillGrid();
  SelectRow(row);
}

void TZvDialogEditTable::mnuColumnMoveLeftClick() {
  if (FMenuColumn <= 0 || FMenuColumn >= lvwTable->columnCount()) return;
  const int row = SelectedRow();
  FTable->SwapTableColumns(FMenuColumn, FMenuColumn - 1);
  FillGrid();
  SelectRow(row);
}

void TZvDialogEditTable::mnuColumnMoveRightClick() {
  // The last column has no right neighbour: with 4 columns, index 3 is refused and 2 is the
  // highest that moves.
  if (FMenuColumn < 0 || FMenuColumn >= lvwTable->columnCount() - 1) return;
  const int row = SelectedRow();
  FTable->SwapTableColumns(FMenuColumn, FMenuColumn + 1);
  FillGrid();
  SelectRow(row);
}

// Caption and legend go into FTable before CopyBack so that they are part of what it writes.
// CopyBack comes before accept, so the result is in place when the caller continues; closing by
// any other way skips it.
void TZvDialogEditTable::btnOKClick() {
  FTable->SetCaption(edtCaption->text());
  FTable->SetLegend(edtLegend->text());
  FTable->CopyBack();
  accept();
}
