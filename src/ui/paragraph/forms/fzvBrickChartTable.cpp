// The table options of the paragraph editor: the table's header, border and zebra switches
// and its size. Every option is written below the object's element at once, marks the topic
// modified and refreshes the object in the preview.
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include "fzvBrickFormOptions.h"
#include "fzvDataModule.h"
#include "uzvNamedWidget.h"
#include "fzvDialogSME.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvChartTableFormRules.h"
#include "uzvTopic.h"

namespace {

// Uses the column that the body already has, so that the table's controls follow what stands
// there, and creates one only for a body without a layout.
QVBoxLayout* ColumnOfBody(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

// The row of the column that holds the widget; none when it stands elsewhere.
QBoxLayout* RowHolding(QBoxLayout* column, QWidget* w) {
  // Searches the direct rows of the column only. An item that is a widget or a space has no layout
  // and is passed over.
  for (int i = 0; i < column->count(); ++i)
    if (auto* row = qobject_cast<QBoxLayout*>(column->itemAt(i)->layout()))
      if (row->indexOf(w) >= 0) return row;
  return nullptr;
}

QLabel* Caption(QWidget* parent, const char* text, QWidget* buddy) {
  auto* l = new QLabel(ZvTr(text), parent);
  l->setBuddy(buddy);
  return l;
}

// The table switches: their key below "table" and their default.
struct TTableSwitch {
  // A pointer to a member, so that one constant table serves every form: the build stores each new
  // box through it and the load finds the box again.
  QCheckBox* TZvBrickFormOptions::*Box;
  const char* Name;
  const char* Caption;
  const char* Key;
  bool Default;
};
// The order is also the order on screen, two to a row.
const TTableSwitch kTableSwitches[] = {
    {&TZvBrickFormOptions::chkTableTopH, "chkTableTopH", ZvTrNoop("Show top header"), "topheader", true},
    {&TZvBrickFormOptions::chkTableLeftH, "chkTableLeftH", ZvTrNoop("Show left header"), "leftheader", true},
    {&TZvBrickFormOptions::chkTableShowBorder, "chkTableShowBorder", ZvTrNoop("Show border"), "showborder", true},
    {&TZvBrickFormOptions::chkTableShowZebra, "chkTableShowZebra", ZvTrNoop("Show zebra"), "showzebra", true},
    {&TZvBrickFormOptions::chkTableResponsive, "chkTableResponsive", ZvTrNoop("Responsive (mobile friendly)"),
     "responsive", false},
};

} // namespace

TZvBrickFormOptions::TZvBrickFormOptions(TZvFrameBrick& frame) : FFrame(frame), FBound(frame.Binding()) {}

TZvBrickFormOptions::~TZvBrickFormOptions() = default;

void TZvBrickFormOptions::BuildChartTableForm() {
  {
    QWidget* body = FFrame.Body(FFrame.cpParaTable);
    QVBoxLayout* column = ColumnOfBody(body);
    updTableRows = Named(new QSpinBox(body), "updTableRows");
    updTableRows->setRange(2, 1000);
    // Set before the signal is connected, so nothing is written here.
    updTableRows->setValue(4);
    updTableRows->setAccessibleName(ZvTr("Rows"));
    if (QBoxLayout* row = RowHolding(column, FFrame.updTableCols)) {
      // The rows box goes in first and its caption then takes the same place, which pushes the box
      // to the right. The caption of the columns comes last, as it shifts everything after it.
      // With the columns box at 0 the row ends as Columns, its box, Rows, its box.
      const int at = row->indexOf(FFrame.updTableCols);
      row->insertWidget(at + 1, updTableRows);
      row->insertWidget(at + 1, Caption(body, ZvTrNoop("Rows"), updTableRows));
      row->insertWidget(at, Caption(body, ZvTrNoop("Columns"), FFrame.updTableCols));
    } else {
      auto* sizes = new QHBoxLayout;
      sizes->addWidget(updTableRows);
      sizes->addStretch(1);
      column->addLayout(sizes);
    }
    auto* switches = new QGridLayout;
    int n = 0;
    for (const TTableSwitch& s : kTableSwitches) {
      QCheckBox* box = Named(new QCheckBox(ZvTr(s.Caption), body), s.Name);
      this->*s.Box = box;
      // The fifth switch, with n at 4, stands alone in row 2, column 0.
      switches->addWidget(box, n / 2, n % 2);
      ++n;
      // The lambda keeps its own copy of the key, which outlives this pass of the loop.
      const QString key = QStringLiteral("table.") + QString::fromLatin1(s.Key);
      connect(box, &QCheckBox::toggled, this, [this, key](bool on) { TableSwitchClick(key, on); });
    }
    column->addLayout(switches);
    for (QSpinBox* box : {FFrame.updTableCols, updTableRows})
      connect(box, &QSpinBox::valueChanged, this, [this] { edtTableColsChange(); });
  }
  BuildFormFieldCommands();
}

void TZvBrickFormOptions::LoadChartTableForm() {
  if (!FBound.BrickVal()) return;
  // Held to the end of the method, because setChecked and setValue send the signals that write.
  // Without it, loading a table of 6 columns and 9 rows while the rows box still shows 4 would
  // store 4 rows before the 9 is read.
  const auto updating = FBound.Update();
  if (!FFrame.cpParaTable->isHidden()) {
    for (const TTableSwitch& s : kTableSwitches)
      (this->*s.Box)
          ->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("table.") + QString::fromLatin1(s.Key), s.Default));
    FFrame.updTableCols->setValue(FBound.BrickVal()->ReadInteger(QStringLiteral("table.cols"), 4));
    // The box limits what it shows to 2 to 1000: a stored 1 appears as 2, and the element keeps
    // its 1 until a size is changed.
    updTableRows->setValue(FBound.BrickVal()->ReadInteger(QStringLiteral("table.rows"), 4));
  }
}

void TZvBrickFormOptions::TableSwitchClick(const QString& key, bool on) {
  // Leaves when a load is setting the boxes, or when there is no element or topic to write to.
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  FBound.BrickVal()->WriteBool(key, on);
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickFormOptions::edtTableColsChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  // Both sizes, whichever changed.
  FBound.BrickVal()->WriteInteger(QStringLiteral("table.cols"), FFrame.updTableCols->value());
  // A table without stored sizes gets both at the first change: setting 5 columns also stores the
  // 4 rows shown by default.
  FBound.BrickVal()->WriteInteger(QStringLiteral("table.rows"), updTableRows->value());
  FBound.Changed(TZvPreviewScope::Object);
}
