/*
 * Lets the user set a chart's type, size and drawing switches and open its data dialog. Build
 * creates the controls and connects them last, Load fills them from the "chart" tag of the bound
 * element, and each change handler writes its one value back there and refreshes the object. The
 * switch table ties it together: a position in it selects the check box, its stored key and, for
 * some, whether the chart type shows it. Build has to run before Load, which uses the controls
 * without testing them.
 */
#include "fzvChartEditor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogChart.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvChartTableControls.h"
#include "uzvChartTableFormRules.h"
#include "uzvNamedWidget.h"

namespace {

// The chart switches: their key below "chart", in page order; all are on by default.
struct TChartSwitch {
  const char* Name;
  const char* Caption;
  const char* Key;
};
// The position in this table is also the index into FSwitches and the value of the enum below, so
// a new or moved entry has to be matched in both, and in the array's size of 9.
const TChartSwitch kChartSwitches[] = {
    {"chkChartShowTooltip", ZvTrNoop("Tooltip"), "show_tooltip"},
    {"chkChartShowLegend", ZvTrNoop("Legend"), "show_legend"},
    {"chkChartShowGrid", ZvTrNoop("Grid"), "show_grid"},
    {"chkChartAnimation", ZvTrNoop("Animation"), "show_animation"},
    {"chkChartScaleZero", ZvTrNoop("Scale at zero"), "scale_zero"},
    {"chkChartCurveLine", ZvTrNoop("Curved line"), "bezier_line"},
    {"chkChartFillColor", ZvTrNoop("Filled color"), "fill_color"},
    {"chkChartDot", ZvTrNoop("Dot"), "show_dot"},
    {"chkChartTransparent", ZvTrNoop("Transparency"), "opacity"},
};
// The switches only some chart types use.
enum { kChartScaleZero = 4, kChartCurveLine = 5, kChartFillColor = 6, kChartDot = 7 };

} // namespace

TZvChartEditor::TZvChartEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvChartEditor::~TZvChartEditor() = default;

void TZvChartEditor::Build(QWidget* body) {
  QVBoxLayout* column = Column(body);
  auto* grid = new QGridLayout;
  FType = Combo(body, "cbxChartType");
  // The entry's index is what ChartTypeEntry and ChartTypeName translate from and to the stored
  // word, so the order must agree with them.
  for (const char* t : {ZvTrNoop("Line"), ZvTrNoop("Bar"), ZvTrNoop("Radar"), ZvTrNoop("Polar Area"), ZvTrNoop("Pie"),
                        ZvTrNoop("Doughnut")})
    FType->addItem(ZvTr(t));
  FWidth = Combo(body, "cbxChartWidth");
  FWidth->setEditable(true);
  for (int w : {180, 230, 280, 330, 380, 430, 480, 520, 600}) FWidth->addItem(QStringLiteral("%1px").arg(w));
  FHeight = Combo(body, "cbxChartHeight");
  FHeight->setEditable(true);
  for (int h = 200; h <= 600; h += 50) FHeight->addItem(QStringLiteral("%1px").arg(h));
  grid->addWidget(BuddyCaption(body, ZvTrNoop("Type"), FType), 0, 0);
  grid->addWidget(FType, 0, 1);
  grid->addWidget(BuddyCaption(body, ZvTrNoop("Width"), FWidth), 1, 0);
  grid->addWidget(FWidth, 1, 1);
  grid->addWidget(BuddyCaption(body, ZvTrNoop("Height"), FHeight), 2, 0);
  grid->addWidget(FHeight, 2, 1);
  grid->setColumnStretch(2, 1);
  column->addLayout(grid);
  for (int n = 0; n < int(std::size(kChartSwitches)); ++n)
    FSwitches[n] = Check(body, kChartSwitches[n].Name, kChartSwitches[n].Caption);
  AddSwitchGrid(column, FSwitches);
  FData = Named(new QToolButton(body), "btnChartData");
  FData->setText(ZvTr("Data..."));
  FData->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  if (DataModule1) FData->setIcon(DataModule1->Icon(QStringLiteral("chart-bar"), 20));
  auto* row = new QHBoxLayout;
  row->addWidget(FData);
  row->addStretch(1);
  column->addLayout(row);

  // activated fires only for a choice made by the user, so selecting the entry in Load does not
  // write the type back.
  connect(FType, &QComboBox::activated, this, [this] { TypeChanged(); });
  // Unlike activated, currentTextChanged also fires while the user types and when Load sets the
  // text, so SizeChanged has to check Writable() before it stores anything.
  connect(FWidth, &QComboBox::currentTextChanged, this, [this] { SizeChanged(FWidth, "width", "400"); });
  connect(FHeight, &QComboBox::currentTextChanged, this, [this] { SizeChanged(FHeight, "height", "300"); });
  // toggled fires for changes made by code too, so SwitchChanged has the same check. The index is
  // captured by value because the loop variable is gone when the signal comes.
  for (int n = 0; n < int(std::size(kChartSwitches)); ++n)
    connect(FSwitches[n], &QCheckBox::toggled, this, [this, n] { SwitchChanged(n); });
  connect(FData, &QToolButton::clicked, this, [this] { EditEntry(-1); });
}

void TZvChartEditor::Load() {
  const TXMLTag* bv = BrickVal();
  if (!bv) return;
  const TXMLTag* chart = bv->FindTag(QStringLiteral("chart"));
  // An element without a "chart" tag yet shows the defaults, and reading does not create the tag.
  const auto read = [&](const char* key, const QString& def) {
    return chart ? chart->ReadString(QString::fromLatin1(key), def) : def;
  };
  FType->setCurrentIndex(ChartTypeEntry(read("type", QStringLiteral("bar"))));
  // The unit is added for display only: a stored "400" shows as "400px", and ChartSizeValue takes
  // the shown text when it is written back.
  FWidth->setCurrentText(read("width", QStringLiteral("400")) + QStringLiteral("px"));
  FHeight->setCurrentText(read("height", QStringLiteral("300")) + QStringLiteral("px"));
  for (int n = 0; n < int(std::size(kChartSwitches)); ++n)
    FSwitches[n]->setChecked(chart ? chart->ReadBool(QString::fromLatin1(kChartSwitches[n].Key), true) : true);
  // Needed here because setting the type above does not run TypeChanged.
  ShowTypeSwitches();
}

bool TZvChartEditor::EditEntry(int) {
  if (!BrickVal() || !FBinding.Topic()) return false;
  // The dialog receives the live element; the preview is refreshed only once it is accepted.
  TZvDialogChart dialog(FDialogParent, FBinding.Topic(), BrickVal());
  if (!RunDialog(dialog)) return false;
  Write(TZvPreviewScope::Object);
  return true;
}

void TZvChartEditor::TypeChanged() {
  if (!Writable()) return;
  // The true asks FindTag to create "chart" when it is missing, which is why the result is used
  // without a null test.
  BrickVal()
      ->FindTag(QStringLiteral("chart"), true)
      ->WriteString(QStringLiteral("type"), ChartTypeName(FType->currentIndex()));
  ShowTypeSwitches();
  Write(TZvPreviewScope::Object);
}

// Serves both size boxes: key names the value to write and def is the fallback handed to
// ChartSizeValue. As the boxes are editable, this runs for each change of the text, not just at
// the end of typing.
void TZvChartEditor::SizeChanged(QComboBox* box, const char* key, const char* def) {
  if (!Writable()) return;
  BrickVal()
      ->FindTag(QStringLiteral("chart"), true)
      ->WriteString(QString::fromLatin1(key), ChartSizeValue(box->currentText(), QString::fromLatin1(def)));
  Write(TZvPreviewScope::Object);
}

void TZvChartEditor::SwitchChanged(int n) {
  if (!Writable()) return;
  BrickVal()
      ->FindTag(QStringLiteral("chart"), true)
      ->WriteBool(QString::fromLatin1(kChartSwitches[n].Key), FSwitches[n]->isChecked());
  Write(TZvPreviewScope::Object);
}

// Hiding a switch changes neither its check mark nor its stored value, so a setting comes back
// unchanged when the user returns to a type that uses it. The other five switches stay visible for
// every type.
void TZvChartEditor::ShowTypeSwitches() {
  const TZvChartSwitches shown = ChartSwitchesShown(FType->currentIndex());
  FSwitches[kChartScaleZero]->setVisible(shown.ScaleZero);
  FSwitches[kChartCurveLine]->setVisible(shown.CurveLine);
  FSwitches[kChartFillColor]->setVisible(shown.FillColor);
  FSwitches[kChartDot]->setVisible(shown.Dot);
}
