// The table of a paragraph as the table dialog edits it: a working copy of the brick value,
// its cells "table.cells.c<row>r<col>" per language, rows and columns added, deleted and
// moved with every language's cells, and the cell texts the dialog shows and writes. OK
// copies the table back into the brick value in one step; until then it is untouched.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TXMLTag;

// The text a cell shows in the grid: line breaks and tags gone, entities decoded, " " for none.
QString CellDisplayText(const QString& html);
// Whether a cell can be edited as plain text: besides its "<div>", "</div>" and "<br>" lines
// it holds no markup and no entity but the escaped "<", ">" and "&".
bool IsCellEditable(const QString& html);
// The lines of an editable cell, joined by "\n", with the escaped characters as typed.
QString CellEditText(const QString& html);
// The cell written from typed lines: the first non-empty line as it is, each later one as
// "<div>" + line without trailing blanks + "</div>", a blank line as "<div><br></div>";
// "<", ">" and "&" escaped.
QString CellHtmlFromLines(const QString& text);

class TZvTableEdit {
public:
  // brickval has a parent, as every brick value of a topic has.
  // langExt: the suffix of the language being edited ("" the main language, "-de" ...).
  TZvTableEdit(TXMLTag* brickval, const QString& langExt);
  ~TZvTableEdit();
  TZvTableEdit(const TZvTableEdit&) = delete;
  TZvTableEdit& operator=(const TZvTableEdit&) = delete;

  TXMLTag* Working() const { return FEditedBrickval; }

  int Rows() const; // 4 when missing
  int Cols() const;

  // Per-language values of the working copy (read with fall-back to the main language).
  QString CellHtml(int row, int col) const;
  void SetCellHtml(int row, int col, const QString& html);
  QString Caption() const;
  void SetCaption(const QString& text);
  QString Legend() const;
  void SetLegend(const QString& text);

  // Exchange every language's cells of two rows (columns 0 .. cols-1) or two columns.
  void SwapTableRows(int a, int b);
  void SwapTableColumns(int a, int b);

  void AddRow();
  // False, changing nothing, at 2 rows or fewer; otherwise the row is carried to the end
  // and dropped with its cells in every language.
  bool DeleteRow(int row);
  // False at maxCols columns or more.
  bool AddColumn(int maxCols);
  bool DeleteColumn(int col);

  // Replaces the whole content of the brick value's table by the working copy's.
  void CopyBack();

  static QString CellKey(int row, int col);

private:
  TXMLTag* Cells() const;
  // Every language's cells of the keys a and b trade names.
  void SwapCellKeys(TXMLTag* cells, const QString& a, const QString& b);
  void DropCellKey(TXMLTag* cells, const QString& key);
  QString ReadLoc(const QString& path) const;

  TXMLTag* FBrickval = nullptr;
  std::unique_ptr<TXMLTag> FHolder;
  TXMLTag* FEditedBrickval = nullptr;
  QString FLangExt;
};
