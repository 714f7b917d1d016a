// The chart, table and form options of the paragraph editor: each switch writes its key, the
// chart's type and sizes as typed, the switches a chart type shows, both table sizes written
// together, and the width menu that sizes only the fields that take a width.
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <gmock/gmock.h>

#include "fzvBrickFormOptions.h"
#include "fzvDialogEditTable.h"
#include "uzvChartTableFormRules.h"
#include "zvFormsPanelTest.h"

namespace test_ChartTableFormOptions {

namespace {

using ChartTableFormOptions = zvtest::FormsPanelTest;

TEST_F(ChartTableFormOptions, EachSwitchWritesItsKey) {
  struct Case {
    const char* object;
    QCheckBox* TZvBrickFormOptions::*box;
    const char* key;
  };
  const Case cases[] = {
      {"chart", &TZvBrickFormOptions::chkChartShowTooltip, "chart.show_tooltip"},
      {"chart", &TZvBrickFormOptions::chkChartShowLegend, "chart.show_legend"},
      {"chart", &TZvBrickFormOptions::chkChartShowGrid, "chart.show_grid"},
      {"chart", &TZvBrickFormOptions::chkChartAnimation, "chart.show_animation"},
      {"chart", &TZvBrickFormOptions::chkChartCurveLine, "chart.bezier_line"},
      {"chart", &TZvBrickFormOptions::chkChartFillColor, "chart.fill_color"},
      {"chart", &TZvBrickFormOptions::chkChartScaleZero, "chart.scale_zero"},
      {"chart", &TZvBrickFormOptions::chkChartDot, "chart.show_dot"},
      {"chart", &TZvBrickFormOptions::chkChartTransparent, "chart.opacity"},
      {"table", &TZvBrickFormOptions::chkTableTopH, "table.topheader"},
      {"table", &TZvBrickFormOptions::chkTableLeftH, "table.leftheader"},
      {"table", &TZvBrickFormOptions::chkTableShowBorder, "table.showborder"},
      {"table", &TZvBrickFormOptions::chkTableShowZebra, "table.showzebra"},
      {"table", &TZvBrickFormOptions::chkTableResponsive, "table.responsive"},
  };
  for (const Case& c : cases) {
    TZvFrameBrick& panel = Open(c.object, "<type>line</type>");
    QCheckBox* box = panel.FormOptions().*c.box;
    const bool before = box->isChecked();
    // Loading wrote nothing.
    EXPECT_TRUE(A()->ReadString(c.key).isEmpty()) << c.key;
    box->click();
    EXPECT_EQ(A()->ReadString(c.key), before ? "0" : "1") << c.key;
    EXPECT_TRUE(FSite->GetModified()) << c.key;
    EXPECT_TRUE(Refreshed()) << c.key;
  }
}

TEST_F(ChartTableFormOptions, StoredSwitchesAndDefaultsAreShown) {
  TZvFrameBrick& panel = Open("chart", "<show_legend>0</show_legend><type>radar</type><width>250</width>");
  EXPECT_FALSE(panel.FormOptions().chkChartShowLegend->isChecked());
  EXPECT_TRUE(panel.FormOptions().chkChartShowGrid->isChecked());
  EXPECT_EQ(panel.FormOptions().cbxChartType->currentIndex(), 2);
  EXPECT_EQ(panel.FormOptions().cbxChartWidth->currentText(), "250px");
  EXPECT_EQ(panel.FormOptions().cbxChartHeight->currentText(), "300px");
  EXPECT_EQ(Open("chart", "<type>area</type>").FormOptions().cbxChartType->currentIndex(), 0)
      << "an unknown type shows Line";
  TZvFrameBrick& table = Open("table", "<showzebra>0</showzebra><cols>7</cols>");
  EXPECT_FALSE(table.FormOptions().chkTableShowZebra->isChecked());
  EXPECT_FALSE(table.FormOptions().chkTableResponsive->isChecked());
  EXPECT_EQ(table.updTableCols->value(), 7);
  EXPECT_EQ(table.FormOptions().updTableRows->value(), 4);
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(ChartTableFormOptions, TypedSizesAndTypes) {
  TZvFrameBrick& panel = Open("chart", "<type>line</type>");
  panel.FormOptions().cbxChartWidth->setCurrentText("350PX");
  EXPECT_EQ(A()->ReadString("chart.width"), "350");
  panel.FormOptions().cbxChartWidth->setCurrentText("wide");
  EXPECT_EQ(A()->ReadString("chart.width"), "400");
  panel.FormOptions().cbxChartHeight->setCurrentText("abc");
  EXPECT_EQ(A()->ReadString("chart.height"), "300");
  panel.FormOptions().cbxChartHeight->setCurrentIndex(2);
  EXPECT_EQ(A()->ReadString("chart.height"), "300");
  panel.FormOptions().cbxChartHeight->setCurrentIndex(4);
  EXPECT_EQ(A()->ReadString("chart.height"), "400");

  struct Case {
    int entry;
    const char* stored;
    bool scaleZero, curve, fill, dot;
  };
  const Case cases[] = {{0, "line", true, true, true, true},     {1, "bar", true, false, false, false},
                        {2, "radar", false, false, false, true}, {3, "polar", false, false, false, false},
                        {4, "pie", false, false, false, false},  {5, "doughnut", false, false, false, false}};
  for (const Case& c : cases) {
    panel.FormOptions().cbxChartType->setCurrentIndex(c.entry);
    panel.FormOptions().cbxChartTypeChange(panel.FormOptions().cbxChartType);
    EXPECT_EQ(A()->ReadString("chart.type"), c.stored);
    EXPECT_EQ(!panel.FormOptions().chkChartScaleZero->isHidden(), c.scaleZero) << c.stored;
    EXPECT_EQ(!panel.FormOptions().chkChartCurveLine->isHidden(), c.curve) << c.stored;
    EXPECT_EQ(!panel.FormOptions().chkChartFillColor->isHidden(), c.fill) << c.stored;
    EXPECT_EQ(!panel.FormOptions().chkChartDot->isHidden(), c.dot) << c.stored;
  }
  EXPECT_EQ(ChartTypeName(-1), "line");
  EXPECT_EQ(ChartSizeValue(" 35 px", "9"), "35");
  EXPECT_EQ(ChartSizeValue("px35px", "9"), "9");
}

TEST_F(ChartTableFormOptions, TableSizesAreWrittenTogether) {
  TZvFrameBrick& panel = Open("table", "<cols>3</cols><rows>9</rows>");
  EXPECT_EQ(panel.FormOptions().updTableRows->maximum(), 1000);
  EXPECT_EQ(panel.updTableCols->maximum(), 20);
  panel.FormOptions().updTableRows->setValue(12);
  EXPECT_EQ(A()->ReadString("table.rows"), "12");
  EXPECT_EQ(A()->ReadString("table.cols"), "3");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(Refreshed());
  // The table dialog stops at the panel's limits.
  int cols = 0, rows = 0;
  FAnswer = [&](QDialog& d) {
    auto* t = dynamic_cast<TZvDialogEditTable*>(&d);
    if (t) {
      cols = t->FMaxCols;
      rows = t->FMaxRows;
    }
    return int(mrCancel);
  };
  panel.btnEditTable->click();
  EXPECT_EQ(cols, 20);
  EXPECT_EQ(rows, 1000);
}

TEST_F(ChartTableFormOptions, WidthMenuSizesOnlyFieldsThatTakeAWidth) {
  const QStringList types = {"<type>input</type>", "<type>color</type>", "<type>file</type>",  "<type>range</type>",
                             "<type>popuplist</type>", "",            "<type>label</type>", "<type>choicelist</type>",
                             "<type>confirm</type>"};
  QString fields;
  for (const QString& t : types) fields += "<formfield>" + t + "<width><mode>normal</mode></width></formfield>";
  TZvFrameBrick& panel = Open("form", "<formfields>" + fields + "</formfields>");
  EXPECT_FALSE(panel.FormOptions().mnuWidthMini->isVisible());
  EXPECT_FALSE(panel.FormOptions().mnuWidthSmall->isVisible());
  panel.FormOptions().mnuWidthXLarge->trigger();
  QStringList modes;
  for (const TXMLTag* f : A()->FindTag("form.formfields")->Children()) modes << f->ReadString("width.mode");
  EXPECT_EQ(modes.join(','), "xlarge,xlarge,xlarge,xlarge,xlarge,xlarge,normal,normal,normal");
  EXPECT_TRUE(FSite->GetModified());
  panel.FormOptions().mnuWidthXXLarge->trigger();
  EXPECT_EQ(A()->ReadString("form.formfields.formfield.width.mode"), "xxlarge");
}

} // namespace

} // namespace test_ChartTableFormOptions
