// The table dialog: the grid of a table paragraph with its caption and legend. Rows and columns
// are added, deleted and moved, and a plain-text cell is edited in the input dialog. Every change
// goes to a working copy of the brick value; OK hands the table back in one step, Cancel drops it.
#pragma once

#include <functional>
#include <memory>

#include "fzvCustomForm.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class TXMLTag;
class TZvDialogInput;
class TZvTableEdit;

class TZvDialogEditTable : public TZvCustomForm {
  Q_OBJECT
 public:
  // brickval: the brick value whose table is edited; required.
  TZvDialogEditTable(QWidget* owner, TXMLTag* brickval);
  ~TZvDialogEditTable() override;

  // The limits the table stays within (the paragraph editor's column and row limits): adding a
  // column or a row stops there.
  void SetLimits(int maxCols, int maxRows);
  int MaxCols() const { return FMaxCols; }
  int MaxRows() const { return FMaxRows; }
  // The working copy of the brick value.
  TXMLTag* FEditedBrickval() const;

  // Runs the input dialog of a cell modally, true on OK (tests answer it); by default exec.
  void SetInputRunner(std::function<bool(TZvDialogInput&)> run) { FRunInputDialog = std::move(run); }
  // Shows the column menu at a point of the screen (tests record it); by default exec.
  void SetMenuPopup(std::function<void(QMenu*, const QPoint&)> popup) { FPopupMenu = std::move(popup); }

  // Edits the cell (row, col) when it holds plain text; nothing otherwise.
  void EditCell(int row, int col);
  void imgAddRowClick();
  void sbtDeleteRowClick();
  void imgMoveUpClick();
  void imgMoveDownClick();
  // Opens the column menu for a column, just under its header.
  void lvwTableColumnClick(int column);
  void mnuColumnAddClick();
  void mnuColumnDeleteClick();
  void mnuColumnMoveLeftClick();
  void mnuColumnMoveRightClick();
  void btnOKClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TXMLTag* FBrickval = nullptr;
  // Columns a table may have at most.
  int FMaxCols = 20;
  // Rows a table may have at most (the paragraph editor's row limit); adding stops there.
  int FMaxRows = 1000;
  QLabel* lblCaption = nullptr;
  QLineEdit* edtCaption = nullptr;
  QTableWidget* lvwTable = nullptr;
  QLabel* lblLegend = nullptr;
  QLineEdit* edtLegend = nullptr;
  QPushButton* imgMoveUp = nullptr;
  QPushButton* imgMoveDown = nullptr;
  QPushButton* imgAddRow = nullptr;
  QPushButton* imgDeleteRow = nullptr;
  QMenu* popTableColumn = nullptr;
  QAction* mnuColumnMoveLeft = nullptr;
  QAction* mnuColumnMoveRight = nullptr;
  QAction* mnuColumnAdd = nullptr;
  QAction* mnuColumnDelete = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  std::function<bool(TZvDialogInput&)> FRunInputDialog;
  std::function<void(QMenu*, const QPoint&)> FPopupMenu;

  // The column the menu was opened for.
  int FMenuColumn = -1;

  void FillGrid();
  void SetColumnWidths();
  void SelectRow(int row);
  int SelectedRow() const;
  void TooSmall();

  std::unique_ptr<TZvTableEdit> FTable;
  bool FWidthsSet = false;
};
