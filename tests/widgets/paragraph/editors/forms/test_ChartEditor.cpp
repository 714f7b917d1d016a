// The chart editor through its interface: each switch writes its key, the stored switches,
// type and sizes shown with their defaults, the sizes as typed, the switches a chart type
// shows, and the data dialog (the one dialog interface answers) that marks the topic only on
// OK; every change written, the topic changed and the object refreshed.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogChart.h"
#include "uzvChartTableFormRules.h"
#include "../zvObjectEditorTest.h"
#include "zvFrameControls.h"

namespace test_ChartEditor {

namespace {

// The controls are looked up by name on each call rather than kept, since each case opens an
// editor of its own. A case can check the effects of a change separately: the stored key, the
// modified mark, the script sent to the preview and the number of writes.
class ChartEditor : public zvtest::ObjectEditorTest {
 public:
  QCheckBox* Switch(const char* name) const { return Control<QCheckBox>(name); }
  QComboBox* Type() const { return Control<QComboBox>("cbxChartType"); }
  QComboBox* Width() const { return Control<QComboBox>("cbxChartWidth"); }
  QComboBox* Height() const { return Control<QComboBox>("cbxChartHeight"); }
  // True once a script has been recorded since the last clearing, so a case that checks it
  // repeatedly clears FView.Scripts first.
  bool Refreshed() const { return !FView.Scripts.isEmpty(); }
};

// run gets the fixture for its controls and records, and the editor already opened on inner.
struct Case {
  const char* what;
  QString inner; // the chart element's XML
  std::function<void(ChartEditor&, TZvObjectEditor&)> run;
};

} // namespace

TEST_F(ChartEditor, Cases) {
  const Case cases[] = {
      {"each switch writes its key", "<type>line</type>",
       [](ChartEditor& t, TZvObjectEditor&) {
         const std::pair<const char*, const char*> switches[] = {
             {"chkChartShowTooltip", "chart.show_tooltip"}, {"chkChartShowLegend", "chart.show_legend"},
             {"chkChartShowGrid", "chart.show_grid"},       {"chkChartAnimation", "chart.show_animation"},
             {"chkChartCurveLine", "chart.bezier_line"},    {"chkChartFillColor", "chart.fill_color"},
             {"chkChartScaleZero", "chart.scale_zero"},     {"chkChartDot", "chart.show_dot"},
             {"chkChartTransparent", "chart.opacity"}};
         for (const auto& [name, key] : switches) {
           t.FSite->SetModified(false);
           t.FView.Scripts.clear();
           QCheckBox* box = t.Switch(name);
           // The expected value is taken from the box's own state, so the table needs no defaults:
           // a box that starts ticked must write 0, a clear one 1.
           const bool before = box->isChecked();
           // Loading wrote nothing.
           EXPECT_TRUE(t.A()->ReadString(key).isEmpty()) << key;
           box->click();
           EXPECT_EQ(t.A()->ReadString(key), before ? "0" : "1") << key;
           EXPECT_TRUE(t.FSite->GetModified()) << key;
           EXPECT_TRUE(t.Refreshed()) << key;
         }
         // One write per switch. The count starts over when a case opens its editor, as the 0 in
         // the next case shows.
         EXPECT_EQ(t.Written(), 9);
       }},
      {"the stored switches, type and sizes are shown with their defaults",
       "<show_legend>0</show_legend><type>radar</type><width>250</width>",
       [](ChartEditor& t, TZvObjectEditor&) {
         EXPECT_FALSE(t.Switch("chkChartShowLegend")->isChecked());
         // show_grid is missing from the XML, so its default, on, is shown; in the same way the
         // missing height shows as 300px. Showing a default must not store it.
         EXPECT_TRUE(t.Switch("chkChartShowGrid")->isChecked());
         EXPECT_EQ(t.Type()->currentIndex(), 2);
         EXPECT_EQ(t.Width()->currentText(), "250px");
         EXPECT_EQ(t.Height()->currentText(), "300px");
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.Written(), 0);
       }},
      {"an unknown type shows Line", "<type>area</type>",
       [](ChartEditor& t, TZvObjectEditor&) {
         EXPECT_EQ(t.Type()->currentIndex(), 0);
       }},
      {"sizes as typed, types and the switches each type shows", "<type>line</type>",
       [](ChartEditor& t, TZvObjectEditor&) {
         // The unit is cut off before storing: 350PX becomes 350. Text without a number stores the
         // default, 400 for the width and 300 for the height.
         t.Width()->setCurrentText("350PX");
         EXPECT_EQ(t.A()->ReadString("chart.width"), "350");
         t.Width()->setCurrentText("wide");
         EXPECT_EQ(t.A()->ReadString("chart.width"), "400");
         t.Height()->setCurrentText("abc");
         EXPECT_EQ(t.A()->ReadString("chart.height"), "300");
         t.Height()->setCurrentIndex(2);
         EXPECT_EQ(t.A()->ReadString("chart.height"), "300");
         // Entry 2 equals the default of 300; entry 4 gives 400, which the fallback for the height
         // would not produce.
         t.Height()->setCurrentIndex(4);
         EXPECT_EQ(t.A()->ReadString("chart.height"), "400");
         struct Type {
           int entry;
           const char* stored;
           bool scaleZero, curve, fill, dot;
         };
         // Scale from zero is offered for line and bar, curve and fill for line alone, dots for
         // line and radar. The last three types show none of the four.
         const Type types[] = {{0, "line", true, true, true, true},     {1, "bar", true, false, false, false},
                               {2, "radar", false, false, false, true}, {3, "polar", false, false, false, false},
                               {4, "pie", false, false, false, false},  {5, "doughnut", false, false, false, false}};
         for (const Type& c : types) {
           Pick(t.Type(), c.entry);
           EXPECT_EQ(t.A()->ReadString("chart.type"), c.stored);
           EXPECT_EQ(!t.Switch("chkChartScaleZero")->isHidden(), c.scaleZero) << c.stored;
           EXPECT_EQ(!t.Switch("chkChartCurveLine")->isHidden(), c.curve) << c.stored;
           EXPECT_EQ(!t.Switch("chkChartFillColor")->isHidden(), c.fill) << c.stored;
           EXPECT_EQ(!t.Switch("chkChartDot")->isHidden(), c.dot) << c.stored;
         }
         // Qt combo boxes report -1 when no entry is selected, and that falls back to line.
         EXPECT_EQ(ChartTypeName(-1), "line");
         // Leading spaces are skipped and the digits up to the unit are kept. Text that begins
         // with something other than a number returns the second argument.
         EXPECT_EQ(ChartSizeValue(" 35 px", "9"), "35");
         EXPECT_EQ(ChartSizeValue("px35px", "9"), "9");
       }},
      {"the data button marks the topic only on OK", "<type>bar</type>",
       [](ChartEditor& t, TZvObjectEditor& editor) {
         QToolButton* data = t.Control<QToolButton>("btnChartData");
         // No answer has been set yet, so the dialog is counted but not accepted.
         data->click();
         EXPECT_EQ(t.FDialogs.Asked, 1);
         EXPECT_FALSE(t.FSite->GetModified());
         EXPECT_EQ(t.A()->FindTag("chart.dataset"), nullptr);
         EXPECT_EQ(t.Written(), 0);
         // Pressing the dialog's own OK button runs its handler; the returned true then counts as
         // acceptance.
         t.OnDialog<TZvDialogChart>([](TZvDialogChart& d) {
           zvtest::Ctl<QPushButton>(d, "btnOK")->click();
           return true;
         });
         data->click();
         EXPECT_TRUE(t.FSite->GetModified());
         EXPECT_TRUE(t.Refreshed());
         EXPECT_EQ(t.A()->FindTag("chart.dataset")->Count(), 2);
         EXPECT_EQ(t.Written(), 1);
         // The preview's edit of the chart opens the same dialog.
         EXPECT_TRUE(editor.EditEntry(-1));
         // The three are the refused click, the accepted click and the edit just made.
         EXPECT_EQ(t.FDialogs.Asked, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from newly opened XML, so a value written by an earlier case does not reach
    // the next.
    TZvObjectEditor& editor = Open(TZvParaObject::Chart, c.inner);
    EXPECT_EQ(editor.Kind(), TZvParaObject::Chart);
    c.run(*this, editor);
  }
}

} // namespace test_ChartEditor
