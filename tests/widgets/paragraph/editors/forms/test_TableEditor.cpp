// The table editor through its interface: each switch writes its key, the stored switches and
// sizes shown with their defaults, both sizes written together, and the table dialog (the one
// dialog interface answers) opened within the page's limits, marking the topic on OK only and
// not at all without a paragraph; every change written, the topic changed and the object
// refreshed.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include "fzvDialogEditTable.h"
#include "fzvFrameBrick.h"
#include "../zvObjectEditorTest.h"

namespace test_TableEditor {

namespace {

// Refreshed() takes any script that reached FView as a refresh. The scripts stay in the list until
// cleared, so a step that must prove its own refresh clears them first.
class TableEditor : public zvtest::ObjectEditorTest {
 public:
  QSpinBox* Cols() const { return Control<QSpinBox>("updTableCols"); }
  QSpinBox* Rows() const { return Control<QSpinBox>("updTableRows"); }
  bool Refreshed() const { return !FView.Scripts.isEmpty(); }
};

struct Case {
  const char* what;
  QString inner; // the table element's XML
  std::function<void(TableEditor&, TZvObjectEditor&)> run;
};

} // namespace

// The rows share one fixture but count from zero: the last row expects no write before its first
// accepted dialog, although earlier rows wrote. Open() therefore has to start Written() and
// FDialogs.Asked anew.
TEST_F(TableEditor, Cases) {
  const Case cases[] = {
      {"each switch writes its key", "<type>line</type>",
       [](TableEditor& t, TZvObjectEditor&) {
         const std::pair<const char*, const char*> switches[] = {{"chkTableTopH", "table.topheader"},
                                                                 {"chkTableLeftH", "table.leftheader"},
                                                                 {"chkTableShowBorder", "table.showborder"},
                                                                 {"chkTableShowZebra", "table.showzebra"},
                                                                 {"chkTableResponsive", "table.responsive"}};
         for (const auto& [name, key] : switches) {
           // Cleared for each switch, or the first one's mark and scripts would satisfy the checks
           // for the other four. Written() runs on, hence the 5 after the loop.
           t.FSite->SetModified(false);
           t.FView.Scripts.clear();
           QCheckBox* box = t.Control<QCheckBox>(name);
           // The key is still empty, so the box shows its default, and the expected text is the
           // opposite: a box that starts checked ends at "0", an unchecked one at "1".
           const bool before = box->isChecked();
           // Loading wrote nothing.
           EXPECT_TRUE(t.A()->ReadString(key).isEmpty()) << key;
           box->click();
           EXPECT_EQ(t.A()->ReadString(key), before ? "0" : "1") << key;
           EXPECT_TRUE(t.FSite->GetModified()) << key;
           EXPECT_TRUE(t.Refreshed()) << key;
         }
         EXPECT_EQ(t.Written(), 5);
       }},
      {"the stored switches and sizes are shown with their defaults", "<showzebra>0</showzebra><cols>7</cols>",
       [](TableEditor& t, TZvObjectEditor&) {
         EXPECT_FALSE(t.Control<QCheckBox>("chkTableShowZebra")->isChecked());
         EXPECT_FALSE(t.Control<QCheckBox>("chkTableResponsive")->isChecked());
         EXPECT_TRUE(t.Control<QCheckBox>("chkTableTopH")->isChecked());
         // Only the columns are stored, so 7 comes from the XML and the 4 rows below are the
         // default.
         EXPECT_EQ(t.Cols()->value(), 7);
         EXPECT_EQ(t.Rows()->value(), 4);
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
      {"both sizes are written together; the dialog stops at the page's limits", "<cols>3</cols><rows>9</rows>",
       [](TableEditor& t, TZvObjectEditor&) {
         EXPECT_EQ(t.Rows()->maximum(), 1000);
         EXPECT_EQ(t.Cols()->maximum(), 20);
         // Only the rows change, from 9 to 12; the columns must come out beside them as the 3 that
         // was loaded.
         t.Rows()->setValue(12);
         EXPECT_EQ(t.A()->ReadString("table.rows"), "12");
         EXPECT_EQ(t.A()->ReadString("table.cols"), "3");
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_TRUE(t.Refreshed());
         int cols = 0, rows = 0;
         // Installed before the click, because the dialog is answered while click() runs; the
         // limits are copied out there and compared afterwards. Returning false cancels.
         t.OnDialog<TZvDialogEditTable>([&](TZvDialogEditTable& d) {
           cols = d.MaxCols();
           rows = d.MaxRows();
           return false;
         });
         t.Control<QToolButton>("btnEditTable")->click();
         EXPECT_EQ(cols, 20);
         EXPECT_EQ(rows, 1000);
       }},
      {"the table dialog marks the topic on OK only, and not without a paragraph", "",
       [](TableEditor& t, TZvObjectEditor& editor) {
         // No handler is set in this row, and the dialog then counts as asked but not accepted.
         t.Control<QToolButton>("btnEditTable")->click();
         EXPECT_EQ(t.FDialogs.Asked, 1);
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
         t.OnDialog<TZvDialogEditTable>([](TZvDialogEditTable&) { return true; });
         EXPECT_TRUE(editor.EditEntry(-1));
         EXPECT_EQ(t.FDialogs.Asked, 2);
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_TRUE(t.Refreshed());
         EXPECT_EQ(t.Written(), 1);
         // With the paragraph gone the editor must give up before asking: Asked stays at 2 though
         // the handler would still say OK.
         t.FPanel->MapToBrickVal(nullptr);
         EXPECT_FALSE(editor.EditEntry(-1));
         EXPECT_EQ(t.FDialogs.Asked, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TZvObjectEditor& editor = Open(TZvParaObject::Table, c.inner);
    EXPECT_EQ(editor.Kind(), TZvParaObject::Table);
    c.run(*this, editor);
  }
}

} // namespace test_TableEditor
