// The table object: plain and responsive tables, headers, captions, legends and editing markup.
#include "zvObjectTestSupport.h"

#include "uzvTableObject.h"

namespace test_uzvTableObject {

using zvtest::Golden;
using zvtest::ObjectTest;

namespace {

// Each test builds its paragraph with TablePara, picks the pass with EditPass and then renders
// through Table; the pass must be set first because the markup depends on it.
class TableObjectTest : public ObjectTest {
protected:
  // A 3 x 2 table with texts "R<row>C<col>", a caption and a legend.
  TXMLTag* TablePara(bool responsive, bool top, bool left, bool texts = true) {
    TXMLTag* bv = NewPara();
    bv->FindTag("table", true)->SetAttr("used", "yes");
    bv->WriteInteger("table.rows", 3);
    bv->WriteInteger("table.cols", 2);
    bv->WriteBool("table.responsive", responsive);
    bv->WriteBool("table.topheader", top);
    bv->WriteBool("table.leftheader", left);
    // With texts off, the caption, legend and cell tags are not written at all, so the renderer
    // meets missing values rather than empty ones.
    if (texts) {
      bv->WriteString("table.caption", "Prices");
      bv->WriteString("table.legend", "All prices in EUR");
      // The letters in the cell key run against the text: the number after "c" is the row and the
      // one after "r" the column, both from 0. Row 1, column 0 is stored as table.cells.c1r0 with
      // the text "R1C0".
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) bv->WriteString(QString("table.cells.c%1r%2").arg(r).arg(c), QString("R%1C%2").arg(r).arg(c));
    }
    return bv;
  }
  QString Table(TXMLTag* bv) { return BrickVal_GenerateTable(*Topic("Parags01"), bv); }
};

} // namespace

// Runs 3 passes x 2 kinds x 4 header settings x 2 text settings, which makes 48 golden files.
TEST_F(TableObjectTest, GoldenTablesPerKindHeadersAndPass) {
  const struct {
    const char* pass;
    bool editing;
  } passes[] = {{"publish", false}, {"design", false}, {"design", true}};
  for (const auto& p : passes)
    for (bool responsive : {false, true})
      for (int headers = 0; headers < 4; ++headers)
        for (bool texts : {true, false}) {
          EditPass(p.pass, p.editing);
          // Random generator and counter restart before each paragraph is built, so one
          // combination's output does not depend on the combinations run before it.
          SeedZvRandom(7);
          FCount = 0;
          // headers is a bit mask: bit 0 is the top header and bit 1 the left one, so 2 gives a
          // left header only and 3 gives both.
          const QString html = zvtest::WithoutBrickRefs(Table(TablePara(responsive, headers & 1, headers & 2, texts))) + "\n";
          // The first arg call fills %1 to %3 together, and the next two fill %4 and %5. An
          // editing design pass, responsive, with both headers and no texts gives
          // "table-design-editing-responsive-h3-empty.html".
          const QString name = QString("table-%1%2-%3-h%4%5.html")
                                   .arg(p.pass, p.editing ? "-editing" : "", responsive ? "responsive" : "plain")
                                   .arg(headers)
                                   .arg(texts ? "" : "-empty");
          EXPECT_EQ(html, Golden(name, html)) << name.toStdString();
        }
}

TEST_F(TableObjectTest, PlainPublishedTable) {
  EditPass("publish", false);
  TXMLTag* bv = TablePara(false, true, true);
  // Zebra stripes are on when the key is missing, so they are turned off here to lose the
  // table-striped class. The legend row spans 2 cells, the column count.
  bv->WriteBool("table.showzebra", false);
  EXPECT_EQ(Table(bv), "<table class=\"table table-bordered\"><caption>Prices</caption>"
                       "<tr><th>R0C0</th><th>R0C1</th></tr><tr><th>R1C0</th><td>R1C1</td></tr>"
                       "<tr><th>R2C0</th><td>R2C1</td></tr>"
                       "<tr><td colspan=\"2\"><small>All prices in EUR</small></td></tr></table>");
}

TEST_F(TableObjectTest, ResponsiveTableTitlesAndHead) {
  EditPass("publish", false);
  TXMLTag* bv = TablePara(true, false, true);
  // This is row 0, column 1, the cell that titles the second column. The data-title drops its tags
  // and escapes its quotes, while the cell itself keeps the markup as stored.
  bv->WriteString("table.cells.c0r1", "<b>Price</b> \"net\"");
  bv->WriteBool("table.showborder", false);
  // Row 0 supplies the data-title of every row even though the top header is off, and the left
  // header yields no th cells here. The caption appears twice, as a div before the table and
  // inside it.
  EXPECT_EQ(Table(bv), "<div class=\"tbl-caption\">Prices</div><table class=\"table rtable tbl-noheadertop table-striped\">"
                       "<caption>Prices</caption><thead></thead><tbody>"
                       "<tr><td data-title=\"R0C0\">R0C0</td><td data-title=\"Price &quot;net&quot;\"><b>Price</b> \"net\"</td></tr>"
                       "<tr><td data-title=\"R0C0\">R1C0</td><td data-title=\"Price &quot;net&quot;\">R1C1</td></tr>"
                       "<tr><td data-title=\"R0C0\">R2C0</td><td data-title=\"Price &quot;net&quot;\">R2C1</td></tr>"
                       "</tbody></table><div style=\"width:100%\">All prices in EUR</div>");
}

TEST_F(TableObjectTest, CellKeysNameRowThenColumn) {
  TXMLTag* bv = TablePara(false, false, false, false);
  bv->WriteInteger("table.rows", 11);
  bv->WriteInteger("table.cols", 3);
  // Row 10, column 2 is the last cell of the 11 x 3 table. Read the other way round it would be
  // column 10, which this table does not have.
  bv->WriteString("table.cells.c10r2", "ten-two");
  EditPass("publish", false);
  EXPECT_TRUE(Table(bv).endsWith("<tr><td></td><td></td><td>ten-two</td></tr></table>"));
  EditPass("design", false);
  // The design id names the same cell as r10c2, so its letters match row and column, unlike those
  // of the storage key.
  EXPECT_TRUE(Table(bv).contains("<td id=\"" + bv->GetAttr("uid") + "r10c2\">ten-two</td>"));
  // No rows or columns: an empty table; the responsive one keeps its head and body.
  bv->WriteInteger("table.rows", 0);
  EditPass("publish", false);
  EXPECT_EQ(Table(bv), "<table class=\"table table-bordered table-striped\"></table>");
  bv->WriteBool("table.responsive", true);
  EXPECT_EQ(Table(bv), "<table class=\"table rtable tbl-noheadertop table-bordered table-striped\"><thead></thead><tbody></tbody></table>");
}

TEST_F(TableObjectTest, ResponsiveDefaultFollowsTheTopicAndReferencesResolve) {
  EditPass("publish", false);
  TXMLTag* bv = TablePara(false, true, false);
  // The key has to be absent, not false, for the default taken from the topic to apply.
  bv->DeleteTag("table.responsive");
  // No table of the topic asks for responsive tables.
  EXPECT_TRUE(Table(bv).startsWith("<table class=\"table table-bordered"));
  // The return value is not needed: a second paragraph that asks for a responsive table is enough
  // to change how the first one renders.
  TablePara(true, true, false);
  EXPECT_TRUE(Table(bv).startsWith("<div class=\"tbl-caption\">"));
}

} // namespace test_uzvTableObject
