/*
 * Edits the table of a brick value on a working copy and converts cell HTML to and from plain
 * text. TZvTableEdit clones the brick value through XML, changes the clone, and writes its table
 * element back in CopyBack. Rows and columns move by renaming the cell elements, so contents and
 * language suffixes travel along untouched. The free functions prepare a cell for the grid, decide
 * whether it can be typed into, and turn it into lines and back.
 */
#include "uzvTableCells.h"

#include <QtCore/QRegularExpression>

#include "sDVHTMLUtils.h"
#include "sDVXML.h"

namespace {

const QString kCells = QStringLiteral("table.cells");
constexpr int kDefaultSize = 4;
// DeleteRow and DeleteColumn refuse to go below this.
constexpr int kMinSize = 2;

QString RemoveLineTags(QString html) {
  html.remove(QStringLiteral("<div>"), Qt::CaseInsensitive);
  html.remove(QStringLiteral("</div>"), Qt::CaseInsensitive);
  html.remove(QStringLiteral("<br>"), Qt::CaseInsensitive);
  return html;
}

// "&lt;", "&gt;" and "&amp;" back to their characters, in one pass.
QString UnescapeTyped(const QString& text) {
  // One pass keeps "&amp;lt;" from becoming "<": it turns into "&lt;" and is not looked at again.
  static const QRegularExpression entity(QStringLiteral("&(lt|gt|amp);"));
  QString out;
  qsizetype from = 0;
  for (auto it = entity.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(text).mid(from, m.capturedStart() - from);
    const QStringView name = m.capturedView(1);
    out += name == u"lt" ? u'<' : name == u"gt" ? u'>' : u'&';
    from = m.capturedEnd();
  }
  out += QStringView(text).mid(from);
  return out;
}

QString EscapeTyped(const QString& line) {
  QString out = line;
  // The ampersand goes first; later it would also hit the ones that the next two lines add.
  out.replace(u'&', QStringLiteral("&amp;"));
  out.replace(u'<', QStringLiteral("&lt;"));
  out.replace(u'>', QStringLiteral("&gt;"));
  return out;
}

QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1).isSpace()) --n;
  return s.left(n);
}

// Whether name is key itself or key + "-" + a language code.
bool IsCellOf(const QString& name, const QString& key) {
  // The prefix test also guards the at() below. With key "c1r1" the name "c1r1-de" matches, while
  // "c1r10" does not, because "0" follows the key.
  if (!name.startsWith(key, Qt::CaseInsensitive)) return false;
  return name.size() == key.size() || name.at(key.size()) == u'-';
}

} // namespace

QString CellDisplayText(const QString& html) {
  QString t = html;
  t.replace(QStringLiteral("<div>"), QStringLiteral("<div>\r\n"), Qt::CaseInsensitive);
  t.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
  // Tags are stripped before entities are decoded, so a typed "<b>", stored as "&lt;b&gt;", is
  // shown and not taken for a tag.
  QString text;
  bool inTag = false;
  for (QChar c : t) {
    if (inTag) inTag = c != u'>';
    else if (c == u'<') inTag = true;
    else text += c;
  }
  // Each entity decoded once: a typed "&lt;" stays "&lt;".
  static const QRegularExpression entity(QStringLiteral("&#?[A-Za-z0-9]+;"));
  QString out;
  qsizetype from = 0;
  for (auto it = entity.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(text).mid(from, m.capturedStart() - from);
    out += HtmlDecodeEntities(m.captured(0));
    from = m.capturedEnd();
  }
  out += QStringView(text).mid(from);
  t = out;
  t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return t.isEmpty() ? QStringLiteral(" ") : t;
}

bool IsCellEditable(const QString& html) {
  const QString rest = RemoveLineTags(html);
  if (rest.contains(u'<') || rest.contains(u'>')) return false;
  static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"));
  for (auto it = entity.globalMatch(rest); it.hasNext();) {
    const QStringView name = it.next().capturedView(1);
    // UnescapeTyped and EscapeTyped know just these three names. A cell with "&nbsp;" would come
    // back from editing as "&amp;nbsp;", so it is refused here.
    if (name != u"lt" && name != u"gt" && name != u"amp") return false;
  }
  return true;
}

QString CellEditText(const QString& html) {
  QString t = html;
  // Each "<div>" starts a line: "a<div>b</div><div><br></div>" becomes "a\nb\n".
  t.replace(QStringLiteral("<div>"), QStringLiteral("\n"), Qt::CaseInsensitive);
  t.remove(QStringLiteral("</div>"), Qt::CaseInsensitive);
  t.remove(QStringLiteral("<br>"), Qt::CaseInsensitive);
  // A cell that starts with a line of its own has no first line before it.
  if (html.startsWith(QLatin1String("<div>"), Qt::CaseInsensitive) && t.startsWith(u'\n')) t.remove(0, 1);
  return UnescapeTyped(t);
}

QString CellHtmlFromLines(const QString& text) {
  if (text.isEmpty()) return {};
  QString plain = text;
  // Lines are split at "\n" alone, so a "\r" would otherwise stay at the line ends.
  plain.remove(u'\r');
  QString out;
  bool first = true;
  for (const QString& line : plain.split(u'\n')) {
    if (line.trimmed().isEmpty()) {
      out += QStringLiteral("<div><br></div>");
    } else if (first) {
      out += EscapeTyped(line);
      first = false;
    } else {
      // For example "a < b\n\nc " gives "a &lt; b<div><br></div><div>c</div>".
      out += QStringLiteral("<div>") + EscapeTyped(TrimRight(line)) + QStringLiteral("</div>");
    }
  }
  return out;
}

// Keeps a plain pointer to brickval for CopyBack, so the brick value must live at least until
// then.
TZvTableEdit::TZvTableEdit(TXMLTag* brickval, const QString& langExt)
    : FBrickval(brickval), FHolder(std::make_unique<TXMLTag>()), FLangExt(langExt) {
  QString xml;
  brickval->GenerateXML(xml);
  // The copy sits below a holder, so that elements missing in it can be added.
  FEditedBrickval = FHolder->AddChild(brickval->Name());
  FEditedBrickval->ParseXML(xml);
}

// Defined here, where TXMLTag is a complete type, as the unique_ptr needs in order to delete it.
TZvTableEdit::~TZvTableEdit() = default;

QString TZvTableEdit::CellKey(int row, int col) {
  // The number after "c" is the row and the one after "r" the column: row 2, column 0 is "c2r0".
  return u'c' + QString::number(row) + u'r' + QString::number(col);
}

int TZvTableEdit::Rows() const { return FEditedBrickval->ReadInteger(QStringLiteral("table.rows"), kDefaultSize); }
int TZvTableEdit::Cols() const { return FEditedBrickval->ReadInteger(QStringLiteral("table.cols"), kDefaultSize); }

QString TZvTableEdit::ReadLoc(const QString& path) const {
  const QString v = FEditedBrickval->ReadString(path + FLangExt, QString());
  // An empty language value counts as missing, so clearing a translated cell makes the main
  // language's text show again.
  return v.isEmpty() ? FEditedBrickval->ReadString(path, QString()) : v;
}

QString TZvTableEdit::CellHtml(int row, int col) const { return ReadLoc(kCells + u'.' + CellKey(row, col)); }
void TZvTableEdit::SetCellHtml(int row, int col, const QString& html) {
  FEditedBrickval->WriteString(kCells + u'.' + CellKey(row, col) + FLangExt, html);
}
QString TZvTableEdit::Caption() const { return ReadLoc(QStringLiteral("table.caption")); }
void TZvTableEdit::SetCaption(const QString& text) {
  FEditedBrickval->WriteString(QStringLiteral("table.caption") + FLangExt, text);
}
QString TZvTableEdit::Legend() const { return ReadLoc(QStringLiteral("table.legend")); }
void TZvTableEdit::SetLegend(const QString& text) {
  FEditedBrickval->WriteString(QStringLiteral("table.legend") + FLangExt, text);
}

// Null while the table has no cells element; callers test for it.
TXMLTag* TZvTableEdit::Cells() const { return FEditedBrickval->FindTag(kCells, false); }

void TZvTableEdit::SwapCellKeys(TXMLTag* cells, const QString& a, const QString& b) {
  for (TXMLTag* cell : cells->Children()) {
    // The name is taken once and the tests exclude each other, so no cell is renamed twice in the
    // pass. A cell that exists on one side alone simply moves: "c0r1-de" becomes "c1r1-de".
    const QString name = cell->Name();
    if (IsCellOf(name, a)) cell->SetName(b + name.mid(a.size()));
    else if (IsCellOf(name, b)) cell->SetName(a + name.mid(b.size()));
  }
}

void TZvTableEdit::DropCellKey(TXMLTag* cells, const QString& key) {
  // Gathered first and deleted after the loop, so that no child is deleted while the list is being
  // walked.
  TXMLTags gone;
  for (TXMLTag* cell : cells->Children())
    if (IsCellOf(cell->Name(), key)) gone.append(cell);
  qDeleteAll(gone);
}

void TZvTableEdit::SwapTableRows(int a, int b) {
  TXMLTag* cells = Cells();
  if (!cells || a == b) return;
  for (int c = 0, n = Cols(); c < n; ++c) SwapCellKeys(cells, CellKey(a, c), CellKey(b, c));
}

void TZvTableEdit::SwapTableColumns(int a, int b) {
  TXMLTag* cells = Cells();
  if (!cells || a == b) return;
  for (int r = 0, n = Rows(); r < n; ++r) SwapCellKeys(cells, CellKey(r, a), CellKey(r, b));
}

// Raises the count alone; the new row's cells come into being when they are written.
void TZvTableEdit::AddRow() { FEditedBrickval->WriteInteger(QStringLiteral("table.rows"), Rows() + 1); }

bool TZvTableEdit::DeleteRow(int row) {
  const int rows = Rows();
  if (rows <= kMinSize || row < 0 || row >= rows) return false;
  // Neighbour swaps keep the order of the other rows: deleting row 1 of 5 swaps 1-2, 2-3 and 3-4,
  // which leaves the deleted row at index 4.
  for (int r = row; r < rows - 1; ++r) SwapTableRows(r, r + 1);
  // Without this the old cells would reappear when AddRow raises the count again.
  if (TXMLTag* cells = Cells())
    for (int c = 0, n = Cols(); c < n; ++c) DropCellKey(cells, CellKey(rows - 1, c));
  FEditedBrickval->WriteInteger(QStringLiteral("table.rows"), rows - 1);
  return true;
}

bool TZvTableEdit::AddColumn(int maxCols) {
  const int cols = Cols();
  if (cols >= maxCols) return false;
  FEditedBrickval->WriteInteger(QStringLiteral("table.cols"), cols + 1);
  return true;
}

bool TZvTableEdit::DeleteColumn(int col) {
  const int cols = Cols();
  if (cols <= kMinSize || col < 0 || col >= cols) return false;
  // Same walk as in DeleteRow, along the columns; the count is lowered last, after the cells of
  // the last column are dropped.
  for (int c = col; c < cols - 1; ++c) SwapTableColumns(c, c + 1);
  if (TXMLTag* cells = Cells())
    for (int r = 0, n = Rows(); r < n; ++r) DropCellKey(cells, CellKey(r, cols - 1));
  FEditedBrickval->WriteInteger(QStringLiteral("table.cols"), cols - 1);
  return true;
}

void TZvTableEdit::CopyBack() {
  QString xml;
  // Just the table element is carried over; a change made elsewhere in the working copy does not
  // reach the brick value.
  FEditedBrickval->FindTag(QStringLiteral("table"), true)->GenerateXML(xml);
  FBrickval->FindTag(QStringLiteral("table"), true)->ParseXML(xml);
}
