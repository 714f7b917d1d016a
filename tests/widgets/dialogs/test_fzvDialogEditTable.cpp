// The table dialog offscreen, on a table of two languages edited in the second one: the stored
// table is read back with xmllint. Rows and columns move, go and come with every language's
// cells, typed cells are stored as text, cells with markup stay closed, the column limit holds,
// and nothing reaches the brick value before OK.
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include "../model/zvSiteTestSupport.h"
#include "content/zvKeyInput.h"
#include "fzvDialogEditTable.h"
#include "fzvDialogInput.h"
#include "sDVXML.h"

namespace test_fzvDialogEditTable {

namespace {

// A cell element of both languages for each of rows x cols, "r<row>c<col>" and "de<row>.<col>".
QString TableXml(int rows, int cols, const QString& extraCells = QString()) {
  QString cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // The tag name has the row after the "c" and the column after the "r", the reverse of the
      // cell's own text. Row 1, column 2 is the tag c1r2 with the text "r1c2", and c1r2-de with
      // "de1.2".
      const QString key = QStringLiteral("c%1r%2").arg(r).arg(c);
      // arg() replaces every occurrence of the lowest marker, so the single key fills the opening
      // and closing tags of both languages.
      cells += QStringLiteral("<%1>r%2c%3</%1><%1-de>de%2.%3</%1-de>").arg(key).arg(r).arg(c);
    }
  // The numbers go in first and the two texts in one last call, which fills %3 and %4 in a single
  // pass. A percent sign inside a cell is therefore not taken for a marker.
  return QStringLiteral("<brickval uid=\"b1\"><table><cols>%1</cols><rows>%2</rows><topheader>1</topheader>"
                        "<caption>Prices</caption><caption-de>Preise</caption-de><cells>%3%4</cells></table></brickval>")
      .arg(cols)
      .arg(rows)
      .arg(cells, extraCells);
}

// Holds a site with a second language as the current one and a brick value inside a parent
// element. A test calls Load first and Open afterwards, because the dialog is built on the FDoc
// that Load sets.
class EditTableTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FSite = NewSite();
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a null
    // site.
    ASSERT_TRUE(FSite);
    // The second language is being edited.
    FSite->FML_LangISO639Ext = QStringLiteral("-de");
    // The services get a plain pointer while the fixture keeps ownership, which fixes the order of
    // the steps in TearDown.
    HeadlessAppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    // The pointer is withdrawn before the site is destroyed, otherwise the services would be left
    // with a dangling one.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SiteTest::TearDown();
  }

  // The brick value, below an item as in a topic.
  void Load(const QString& xml) {
    // A new parent replaces the former tree, so no dialog may still be in use on the earlier FDoc.
    // The tests that loop let their dialog go at the end of each round.
    FItem = std::make_unique<TXMLTag>();
    FDoc = FItem->AddChild(QStringLiteral("brickval"));
    ASSERT_TRUE(FDoc->ParseXML(xml));
  }
  std::unique_ptr<TZvDialogEditTable> Open() {
    auto d = std::make_unique<TZvDialogEditTable>(nullptr, FDoc);
    // Room for 20 columns and 1000 rows: the row limit is out of the way of the small tables here,
    // and the column limit is reached on purpose in one test.
    d->SetLimits(20, 1000);
    return d;
  }
  static QString Xml(const TXMLTag* tag) {
    QString text;
    tag->GenerateXML(text);
    return text;
  }
  // The result of an XPath expression over the element, by xmllint.
  QString XPath(const TXMLTag* tag, const QString& expr) {
    // The same file name serves every call, so the file holds the element as it was at the latest
    // query.
    const QString file = WriteFile(QStringLiteral("brickval.xml"), Xml(tag).toUtf8());
    QString out;
    // xmllint reports an error for an expression that selects no node. The tests therefore ask
    // with string() or count(), which answer a missing element with an empty text or 0.
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expr, file}, &out), 0) << out.toStdString();
    // Drops the line end after the answer. Blanks at the ends of a stored text can't be checked
    // this way.
    return out.trimmed();
  }
  static QTableWidget* Grid(QWidget* d) { return d->findChild<QTableWidget*>(QStringLiteral("lvwTable")); }
  static QStringList RowTexts(QWidget* d, int row) {
    QStringList texts;
    QTableWidget* grid = Grid(d);
    // item() is null for a cell that was not filled, so this relies on the dialog giving each cell
    // an item, those of an added row included.
    for (int c = 0; c < grid->columnCount(); ++c) texts << grid->item(row, c)->text();
    return texts;
  }
  static void SelectRow(QWidget* d, int row) { Grid(d)->selectRow(row); }

  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TXMLTag> FItem;
  // Points into the tree below FItem and is valid until the next Load.
  TXMLTag* FDoc = nullptr;
};

TEST_F(EditTableTest, OpensInTheEditedLanguage) {
  Load(TableXml(3, 2));
  // A cell of the second language falls back to the main language's text.
  FDoc->DeleteTag(QStringLiteral("table.cells.c2r1-de"));
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), "Table");
  EXPECT_EQ(d->findChild<QLineEdit*>("edtCaption")->text(), "Preise");
  // The table has no legend in either language, so there is nothing to fall back to.
  EXPECT_TRUE(d->findChild<QLineEdit*>("edtLegend")->text().isEmpty());
  EXPECT_EQ(Grid(d.get())->rowCount(), 3);
  EXPECT_EQ(Grid(d.get())->columnCount(), 2);
  EXPECT_EQ(RowTexts(d.get(), 0), QStringList({"de0.0", "de0.1"}));
  // c2r1 is row 2, column 1. With its German element gone the main text "r2c1" shows, while its
  // neighbour stays German.
  EXPECT_EQ(RowTexts(d.get(), 2), QStringList({"de2.0", "r2c1"}));
}

TEST_F(EditTableTest, DeletedRowLeavesNoCellsInAnyLanguage) {
  Load(TableXml(3, 3));
  auto d = Open();
  SelectRow(d.get(), 1);
  // Row 2 moves up into the place of row 1, which leaves two rows, 0 and 1.
  d->sbtDeleteRowClick();
  EXPECT_EQ(Grid(d.get())->rowCount(), 2);
  EXPECT_EQ(Grid(d.get())->currentRow(), 0) << "the row above is selected";
  EXPECT_EQ(RowTexts(d.get(), 1), QStringList({"de2.0", "de2.1", "de2.2"}));
  d->imgAddRowClick();
  EXPECT_EQ(RowTexts(d.get(), 2), QStringList({" ", " ", " "}));
  d->btnOKClick();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/rows)"), "3");
  // The size is three rows again, yet the new last row has no elements: its blanks exist in the
  // grid alone. A cell left behind in the old row 2 by the deletion would be counted here.
  EXPECT_EQ(XPath(FDoc, "count(/brickval/table/cells/*[starts-with(name(), 'c2r')])"), "0");
  // Read in the main language, which the grid did not show: the former row 2 must have moved up
  // there too.
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/cells/c1r2)"), "r2c2");
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/cells/c1r2-de)"), "de2.2");
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/cells/c0r0)"), "r0c0");
  // Keys the dialog does not know pass through.
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/topheader)"), "1");
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/caption)"), "Prices");
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/caption-de)"), "Preise");
}

TEST_F(EditTableTest, MovesCarryEveryLanguage) {
  Load(TableXml(10, 3));
  auto d = Open();
  bool leftEnabled = true, rightEnabled = false;
  QPoint shownAt;
  // The handler takes the place of the popup, which would otherwise wait for a user. It notes the
  // state of the two actions at the moment the menu would show.
  d->SetMenuPopup([&](QMenu* menu, const QPoint& at) {
    EXPECT_EQ(menu->objectName(), "popTableColumn");
    leftEnabled = d->findChild<QAction*>("mnuColumnMoveLeft")->isEnabled();
    rightEnabled = d->findChild<QAction*>("mnuColumnMoveRight")->isEnabled();
    shownAt = at;
  });
  d->lvwTableColumnClick(0);
  EXPECT_FALSE(leftEnabled);
  EXPECT_TRUE(rightEnabled);
  // Swaps columns 0 and 1, so the grid now reads the source columns 1, 0, 2.
  d->findChild<QAction*>("mnuColumnMoveRight")->trigger();
  d->lvwTableColumnClick(2);
  EXPECT_TRUE(leftEnabled);
  EXPECT_FALSE(rightEnabled);

  SelectRow(d.get(), 4);
  // Row 4 changes places with row 5 and the selection goes along, so a repeated click would carry
  // the same row further.
  d->imgMoveDownClick();
  EXPECT_EQ(Grid(d.get())->currentRow(), 5);
  EXPECT_EQ(RowTexts(d.get(), 5), QStringList({"de4.1", "de4.0", "de4.2"}));
  SelectRow(d.get(), 0);
  d->imgMoveUpClick();
  EXPECT_EQ(RowTexts(d.get(), 0), QStringList({"de0.1", "de0.0", "de0.2"})) << "the first row stays";

  // The dialog's working copy, read without pressing OK.
  const TXMLTag* w = d->FEditedBrickval();
  for (int r = 0; r < 10; ++r) {
    SCOPED_TRACE(r);
    // Rows 4 and 5 have changed places and the other rows must still hold their own cells. The
    // refused move of row 0 must leave no trace either.
    const int from = r == 4 ? 5 : r == 5 ? 4 : r;
    // Pairs of a column and the column its cells came from. Cell (4, 0) is therefore expected to
    // hold "r5c1" and "de5.1".
    for (const auto& [col, source] : {std::pair{0, 1}, {1, 0}, {2, 2}}) {
      const QString key = QStringLiteral("table.cells.c%1r%2").arg(r).arg(col);
      EXPECT_EQ(w->ReadString(key), QStringLiteral("r%1c%2").arg(from).arg(source));
      EXPECT_EQ(w->ReadString(key + "-de"), QStringLiteral("de%1.%2").arg(from).arg(source));
    }
  }
}

TEST_F(EditTableTest, TypedCellsAreStoredAsText) {
  // The first line is stored bare and each later one in a div, an empty line as a div with a br.
  // Blanks at the end of the text are dropped. A typed "&lt;" gets its ampersand escaped, so that
  // it isn't read back as "<".
  struct Case {
    const char* typed;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"a\n\nb", "a<div><br></div><div>b</div>", "a   b"},
      {"Hello\nWorld  ", "Hello<div>World</div>", "Hello World"},
      {"a<b", "a&lt;b", "a<b"},
      {"x < y > z & more", "x &lt; y &gt; z &amp; more", "x < y > z & more"},
      {"&lt;", "&amp;lt;", "&lt;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Load(TableXml(2, 2));
    auto d = Open();
    QString opened;
    // Runs in place of the modal input dialog, inside EditCell. Returning true stands for OK, and
    // the opening text is noted before it is overwritten.
    d->SetInputRunner([&](TZvDialogInput& input) {
      EXPECT_EQ(input.windowTitle(), "Edit");
      EXPECT_EQ(input.findChild<QLabel*>("lblTitle")->text(), "Modify");
      auto* memo = input.findChild<QPlainTextEdit*>("mmoInput");
      opened = memo->toPlainText();
      memo->setPlainText(QString::fromUtf8(c.typed));
      return true;
    });
    d->EditCell(1, 0);
    EXPECT_EQ(opened, "de1.0");
    EXPECT_EQ(Grid(d.get())->item(1, 0)->text(), QString::fromUtf8(c.shown));
    // It opens again with the lines as typed, and gives the same cell back.
    d->SetInputRunner([&](TZvDialogInput& input) {
      opened = input.findChild<QPlainTextEdit*>("mmoInput")->toPlainText();
      return true;
    });
    d->EditCell(1, 0);
    // The replacement affects just the case with trailing blanks, which were lost when the cell
    // was stored.
    EXPECT_EQ(opened, QString::fromUtf8(c.typed).replace("World  ", "World"));
    d->btnOKClick();
    // string() undoes the XML escaping and would leave out child elements. A div in the answer
    // shows that the markup is stored as text inside the cell.
    EXPECT_EQ(XPath(FDoc, "string(/brickval/table/cells/c1r0-de)"), QString::fromUtf8(c.stored));
    EXPECT_EQ(XPath(FDoc, "string(/brickval/table/cells/c1r0)"), "r1c0") << "the main language keeps its text";
  }
}

TEST_F(EditTableTest, KeyboardEditsTheCurrentCellAndOpensTheColumnMenu) {
  Load(TableXml(3, 3));
  auto d = Open();
  QString opened;
  d->SetInputRunner([&](TZvDialogInput& input) {
    opened = input.findChild<QPlainTextEdit*>("mmoInput")->toPlainText();
    return false;
  });
  // The column whose header the menu shows under.
  int menuColumn = -1;
  d->SetMenuPopup([&](QMenu*, const QPoint& at) {
    QHeaderView* header = Grid(d.get())->horizontalHeader();
    // The menu gets a screen position, which is mapped back to the header to find the column above
    // it.
    menuColumn = header->logicalIndexAt(header->mapFromGlobal(at).x());
  });
  Grid(d.get())->setCurrentCell(2, 1);
  zvtest::PressKey(Grid(d.get()), Qt::Key_Return);
  EXPECT_EQ(opened, "de2.1");
  // The point lies near the top left corner, but the expected column is 1, that of the current
  // cell: the position of the request doesn't decide.
  Q_EMIT Grid(d.get())->customContextMenuRequested(QPoint(5, 5));
  EXPECT_EQ(menuColumn, 1);
  EXPECT_EQ(Grid(d.get())->item(2, 1)->text(), "de2.1") << "a cancelled edit changes nothing";
}

TEST_F(EditTableTest, CellsWithMarkupDoNotOpen) {
  // A cell opens when it consists of plain lines in the form the dialog writes. Other tags and
  // entities such as &copy; or &nbsp; keep it closed, while &lt; and a bare ampersand do not.
  struct Case {
    const char* cell;
    bool opens;
    const char* lines;
  } cases[] = {
      {"<b>Hi</b>", false, ""},
      {"&copy; 2026", false, ""},
      {"a&nbsp;b", false, ""},
      {"<div>a</div><span>b</span>", false, ""},
      {"Hello<div>World</div>", true, "Hello\nWorld"},
      {"Tom & Jerry", true, "Tom & Jerry"},
      {"1 &lt; 2", true, "1 < 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Load(TableXml(2, 2));
    // Replaces the generated text of row 0, column 1 before the dialog reads the value.
    FDoc->WriteString("table.cells.c0r1-de", QString::fromUtf8(c.cell));
    const QString before = Xml(FDoc);
    auto d = Open();
    bool opened = false;
    QString lines;
    d->SetInputRunner([&](TZvDialogInput& input) {
      opened = true;
      lines = input.findChild<QPlainTextEdit*>("mmoInput")->toPlainText();
      return true;
    });
    d->EditCell(0, 1);
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(lines, QString::fromUtf8(c.lines));
    // For a closed cell OK must give back the very same markup.
    if (!c.opens) {
      d->btnOKClick();
      EXPECT_EQ(XPath(FDoc, "string(/brickval/table/cells/c0r1-de)"), QString::fromUtf8(c.cell));
    }
  }
}

TEST_F(EditTableTest, ColumnLimitsAndTheSmallestTable) {
  Load(TableXml(2, 19));
  auto d = Open();
  d->SetMenuPopup([](QMenu*, const QPoint&) {});
  // The header click sets the column that the following menu commands work on.
  d->lvwTableColumnClick(3);
  d->mnuColumnAddClick();
  EXPECT_EQ(Grid(d.get())->columnCount(), 20);
  EXPECT_EQ(d->FEditedBrickval()->ReadInteger("table.cols"), 20);
  // At the limit "Add" does nothing and says nothing.
  d->mnuColumnAddClick();
  EXPECT_EQ(Grid(d.get())->columnCount(), 20);
  EXPECT_EQ(d->FEditedBrickval()->ReadInteger("table.cols"), 20);
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());

  // Deleting a column carries it to the end and drops it in every language.
  d->lvwTableColumnClick(0);
  // Column 1 moves into place 0, so row 1 now begins with "de1.1". With 19 columns the last index
  // is 18, and an element c1r19-de would be a leftover.
  d->mnuColumnDeleteClick();
  EXPECT_EQ(d->FEditedBrickval()->ReadInteger("table.cols"), 19);
  EXPECT_EQ(d->FEditedBrickval()->ReadString("table.cells.c1r0-de"), "de1.1");
  EXPECT_EQ(d->FEditedBrickval()->FindTag("table.cells.c1r19-de"), nullptr);

  // Two rows: no row is deleted.
  SelectRow(d.get(), 1);
  d->sbtDeleteRowClick();
  EXPECT_EQ(Grid(d.get())->rowCount(), 2);
  // This is the first message of the whole test, since the refused column was silent.
  EXPECT_EQ(HeadlessAppServices().Messages(), QStringList({"A table needs to have at least 2 columns and 2 rows"}));

  // At the row limit "Add" does nothing either.
  const int rows = Grid(d.get())->rowCount();
  // The limits can change while the dialog is open. With two rows a limit of 2 refuses the new row
  // and a limit of 3 lets one more in.
  d->SetLimits(20, rows);
  d->imgAddRowClick();
  EXPECT_EQ(Grid(d.get())->rowCount(), rows);
  d->SetLimits(20, rows + 1);
  d->imgAddRowClick();
  EXPECT_EQ(Grid(d.get())->rowCount(), rows + 1);
}

TEST_F(EditTableTest, TwoColumnsStay) {
  // Three rows, so that the column count alone is at its minimum.
  Load(TableXml(3, 2));
  auto d = Open();
  d->SetMenuPopup([](QMenu*, const QPoint&) {});
  d->lvwTableColumnClick(1);
  d->mnuColumnDeleteClick();
  EXPECT_EQ(Grid(d.get())->columnCount(), 2);
  EXPECT_EQ(d->FEditedBrickval()->ReadInteger("table.cols"), 2);
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(EditTableTest, CancelLeavesTheBrickValueAsItWas) {
  Load(TableXml(4, 3));
  const QString before = Xml(FDoc);
  auto d = Open();
  d->SetMenuPopup([](QMenu*, const QPoint&) {});
  d->SetInputRunner([](TZvDialogInput& input) {
    input.findChild<QPlainTextEdit*>("mmoInput")->setPlainText("changed");
    return true;
  });
  d->EditCell(0, 0);
  SelectRow(d.get(), 2);
  d->imgMoveUpClick();
  d->sbtDeleteRowClick();
  d->imgAddRowClick();
  d->lvwTableColumnClick(1);
  d->mnuColumnMoveRightClick();
  d->mnuColumnAddClick();
  d->findChild<QLineEdit*>("edtCaption")->setText("New caption");
  d->findChild<QPushButton*>("btnCancel")->click();
  EXPECT_EQ(d->result(), QDialog::Rejected);
  // The dialog is destroyed before the comparison, so a change written on closing would show as
  // well.
  d.reset();
  EXPECT_EQ(Xml(FDoc), before);
}

TEST_F(EditTableTest, OkWritesCaptionAndLegendOfTheEditedLanguage) {
  // Without a table element the dialog starts from nothing, and OK has to create the table beside
  // the title.
  Load(QStringLiteral("<brickval uid=\"b2\"><title>no table yet</title></brickval>"));
  auto d = Open();
  EXPECT_EQ(Grid(d.get())->rowCount(), 4) << "a missing size is 4";
  EXPECT_EQ(Grid(d.get())->columnCount(), 4);
  d->findChild<QLineEdit*>("edtCaption")->setText("Oben & <mehr>");
  d->findChild<QLineEdit*>("edtLegend")->setText("Unten");
  d->findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/caption-de)"), "Oben & <mehr>");
  EXPECT_EQ(XPath(FDoc, "string(/brickval/table/legend-de)"), "Unten");
  // The main language gets no caption of its own from an edit in the second one.
  EXPECT_EQ(XPath(FDoc, "count(/brickval/table/caption)"), "0");
  EXPECT_EQ(XPath(FDoc, "string(/brickval/title)"), "no table yet");
}

} // namespace

} // namespace test_fzvDialogEditTable
