// The chart and table options of the paragraph editor: the chart's type, size and drawing
// switches with its data dialog, and the table's header, border and zebra switches and its
// size. Every option is written below the object's element at once, marks the topic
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
#include "fzvDialogChart.h"
#include "fzvDialogSME.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvChartTableFormRules.h"
#include "uzvTopic.h"

namespace {

QVBoxLayout* ColumnOfBody(QWidget* body) {
  if (auto* c = qobject_cast<QVBoxLayout*>(body->layout())) return c;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(8, 0, 4, 4);
  return c;
}

// The row of the column that holds the widget; none when it stands elsewhere.
QBoxLayout* RowHolding(QBoxLayout* column, QWidget* w) {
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

// The chart switches: their key below "chart", in page order.
struct TChartSwitch {
  QCheckBox* TZvBrickFormOptions::*Box;
  const char* Name;
  const char* Caption;
  const char* Key;
};
const TChartSwitch kChartSwitches[] = {
    {&TZvBrickFormOptions::chkChartShowTooltip, "chkChartShowTooltip", ZvTrNoop("Tooltip"), "show_tooltip"},
    {&TZvBrickFormOptions::chkChartShowLegend, "chkChartShowLegend", ZvTrNoop("Legend"), "show_legend"},
    {&TZvBrickFormOptions::chkChartShowGrid, "chkChartShowGrid", ZvTrNoop("Grid"), "show_grid"},
    {&TZvBrickFormOptions::chkChartAnimation, "chkChartAnimation", ZvTrNoop("Animation"), "show_animation"},
    {&TZvBrickFormOptions::chkChartScaleZero, "chkChartScaleZero", ZvTrNoop("Scale at zero"), "scale_zero"},
    {&TZvBrickFormOptions::chkChartCurveLine, "chkChartCurveLine", ZvTrNoop("Curved line"), "bezier_line"},
    {&TZvBrickFormOptions::chkChartFillColor, "chkChartFillColor", ZvTrNoop("Filled color"), "fill_color"},
    {&TZvBrickFormOptions::chkChartDot, "chkChartDot", ZvTrNoop("Dot"), "show_dot"},
    {&TZvBrickFormOptions::chkChartTransparent, "chkChartTransparent", ZvTrNoop("Transparency"), "opacity"},
};

// The table switches: their key below "table" and their default.
struct TTableSwitch {
  QCheckBox* TZvBrickFormOptions::*Box;
  const char* Name;
  const char* Caption;
  const char* Key;
  bool Default;
};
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
    QWidget* body = FFrame.Body(FFrame.cpParaChart);
    QVBoxLayout* column = ColumnOfBody(body);
    auto* grid = new QGridLayout;
    cbxChartType = Named(new QComboBox(body), "cbxChartType");
    for (const char* t : {ZvTrNoop("Line"), ZvTrNoop("Bar"), ZvTrNoop("Radar"), ZvTrNoop("Polar Area"), ZvTrNoop("Pie"),
                          ZvTrNoop("Doughnut")})
      cbxChartType->addItem(ZvTr(t));
    cbxChartWidth = Named(new QComboBox(body), "cbxChartWidth");
    cbxChartWidth->setEditable(true);
    for (int w : {180, 230, 280, 330, 380, 430, 480, 520, 600}) cbxChartWidth->addItem(QStringLiteral("%1px").arg(w));
    cbxChartHeight = Named(new QComboBox(body), "cbxChartHeight");
    cbxChartHeight->setEditable(true);
    for (int h = 200; h <= 600; h += 50) cbxChartHeight->addItem(QStringLiteral("%1px").arg(h));
    grid->addWidget(Caption(body, ZvTrNoop("Type"), cbxChartType), 0, 0);
    grid->addWidget(cbxChartType, 0, 1);
    grid->addWidget(Caption(body, ZvTrNoop("Width"), cbxChartWidth), 1, 0);
    grid->addWidget(cbxChartWidth, 1, 1);
    grid->addWidget(Caption(body, ZvTrNoop("Height"), cbxChartHeight), 2, 0);
    grid->addWidget(cbxChartHeight, 2, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    auto* switches = new QGridLayout;
    int n = 0;
    for (const TChartSwitch& s : kChartSwitches) {
      this->*s.Box = Named(new QCheckBox(ZvTr(s.Caption), body), s.Name);
      switches->addWidget(this->*s.Box, n / 2, n % 2);
      ++n;
    }
    column->addLayout(switches);
    btnChartData = Named(new QToolButton(body), "btnChartData");
    btnChartData->setText(ZvTr("Data..."));
    btnChartData->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (DataModule1) btnChartData->setIcon(DataModule1->Icon(QStringLiteral("chart-bar"), 20));
    auto* row = new QHBoxLayout;
    row->addWidget(btnChartData);
    row->addStretch(1);
    column->addLayout(row);

    connect(cbxChartType, &QComboBox::activated, this, [this] { cbxChartTypeChange(cbxChartType); });
    for (QComboBox* box : {cbxChartWidth, cbxChartHeight})
      connect(box, &QComboBox::currentTextChanged, this, [this, box] { cbxChartTypeChange(box); });
    for (const TChartSwitch& s : kChartSwitches) {
      QCheckBox* box = this->*s.Box;
      connect(box, &QCheckBox::toggled, this, [this, box] { cbxChartTypeChange(box); });
    }
    connect(btnChartData, &QToolButton::clicked, this, [this] { btnChartDataClick(); });
  }
  {
    QWidget* body = FFrame.Body(FFrame.cpParaTable);
    QVBoxLayout* column = ColumnOfBody(body);
    updTableRows = Named(new QSpinBox(body), "updTableRows");
    updTableRows->setRange(2, 1000);
    updTableRows->setValue(4);
    updTableRows->setAccessibleName(ZvTr("Rows"));
    if (QBoxLayout* row = RowHolding(column, FFrame.updTableCols)) {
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
      switches->addWidget(box, n / 2, n % 2);
      ++n;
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
  const auto updating = FBound.Update();
  if (!FFrame.cpParaChart->isHidden()) {
    const TXMLTag* chart = FBound.BrickVal()->FindTag(QStringLiteral("chart"));
    const auto read = [&](const char* key, const QString& def) {
      return chart ? chart->ReadString(QString::fromLatin1(key), def) : def;
    };
    cbxChartType->setCurrentIndex(ChartTypeEntry(read("type", QStringLiteral("bar"))));
    cbxChartWidth->setCurrentText(read("width", QStringLiteral("400")) + QStringLiteral("px"));
    cbxChartHeight->setCurrentText(read("height", QStringLiteral("300")) + QStringLiteral("px"));
    for (const TChartSwitch& s : kChartSwitches)
      (this->*s.Box)->setChecked(chart ? chart->ReadBool(QString::fromLatin1(s.Key), true) : true);
    UpdateChartEnablers();
  }
  if (!FFrame.cpParaTable->isHidden()) {
    for (const TTableSwitch& s : kTableSwitches)
      (this->*s.Box)
          ->setChecked(FBound.BrickVal()->ReadBool(QStringLiteral("table.") + QString::fromLatin1(s.Key), s.Default));
    FFrame.updTableCols->setValue(FBound.BrickVal()->ReadInteger(QStringLiteral("table.cols"), 4));
    updTableRows->setValue(FBound.BrickVal()->ReadInteger(QStringLiteral("table.rows"), 4));
  }
}

void TZvBrickFormOptions::cbxChartTypeChange(QObject* Sender) {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  TXMLTag* chart = FBound.BrickVal()->FindTag(QStringLiteral("chart"), true);
  if (Sender == cbxChartType) {
    chart->WriteString(QStringLiteral("type"), ChartTypeName(cbxChartType->currentIndex()));
  } else if (Sender == cbxChartWidth) {
    chart->WriteString(QStringLiteral("width"), ChartSizeValue(cbxChartWidth->currentText(), QStringLiteral("400")));
  } else if (Sender == cbxChartHeight) {
    chart->WriteString(QStringLiteral("height"), ChartSizeValue(cbxChartHeight->currentText(), QStringLiteral("300")));
  } else {
    for (const TChartSwitch& s : kChartSwitches)
      if (Sender == this->*s.Box) chart->WriteBool(QString::fromLatin1(s.Key), (this->*s.Box)->isChecked());
  }
  UpdateChartEnablers();
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickFormOptions::UpdateChartEnablers() {
  const TZvChartSwitches shown = ChartSwitchesShown(cbxChartType->currentIndex());
  chkChartScaleZero->setVisible(shown.ScaleZero);
  chkChartCurveLine->setVisible(shown.CurveLine);
  chkChartFillColor->setVisible(shown.FillColor);
  chkChartDot->setVisible(shown.Dot);
}

void TZvBrickFormOptions::btnChartDataClick() {
  if (!FBound.BrickVal() || !FBound.Topic()) return;
  TZvDialogChart dialog(&FFrame, FBound.Topic(), FBound.BrickVal());
  if (FFrame.ExecDialog(dialog) != mrOk) return;
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickFormOptions::TableSwitchClick(const QString& key, bool on) {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  FBound.BrickVal()->WriteBool(key, on);
  FBound.Changed(TZvPreviewScope::Object);
}

void TZvBrickFormOptions::edtTableColsChange() {
  if (FBound.Updating() || !FBound.BrickVal() || !FBound.Topic()) return;
  // Both sizes, whichever changed.
  FBound.BrickVal()->WriteInteger(QStringLiteral("table.cols"), FFrame.updTableCols->value());
  FBound.BrickVal()->WriteInteger(QStringLiteral("table.rows"), updTableRows->value());
  FBound.Changed(TZvPreviewScope::Object);
}
