// The table and form options of the paragraph editor: each table switch writes its key, both
// table sizes written together, and the width menu that sizes only the fields that take a width.
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <gmock/gmock.h>

#include "fzvBrickFormOptions.h"
#include "fzvDialogEditTable.h"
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
  TZvFrameBrick& table = Open("table", "<showzebra>0</showzebra><cols>7</cols>");
  EXPECT_FALSE(table.FormOptions().chkTableShowZebra->isChecked());
  EXPECT_FALSE(table.FormOptions().chkTableResponsive->isChecked());
  EXPECT_EQ(table.updTableCols->value(), 7);
  EXPECT_EQ(table.FormOptions().updTableRows->value(), 4);
  EXPECT_FALSE(FSite->GetModified());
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
