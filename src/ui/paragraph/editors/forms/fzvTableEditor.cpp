/*
 * Shows the switches and the two sizes of a table and writes each change straight into the brick
 * value below the key "table". Load() fills the controls from the stored keys, which sets off the
 * same signals as a user's change, so the handlers ask Writable() before they write. The cells are
 * edited in a separate dialog that works on the same brick value. After a write the preview is
 * asked to refresh the object.
 */
#include "fzvTableEditor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogEditTable.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvChartTableControls.h"
#include "uzvNamedWidget.h"

namespace {

// The table switches: their key below "table" and their default.
struct TTableSwitch {
  const char* Name;
  const char* Caption;
  const char* Key;
  bool Default;
};
// The row number identifies a switch: Build(), Load() and SwitchChanged() use the same index here
// and in FSwitches. That array has room for five, so a sixth row needs a larger one in the header.
const TTableSwitch kTableSwitches[] = {
    {"chkTableTopH", ZvTrNoop("Show top header"), "table.topheader", true},
    {"chkTableLeftH", ZvTrNoop("Show left header"), "table.leftheader", true},
    {"chkTableShowBorder", ZvTrNoop("Show border"), "table.showborder", true},
    {"chkTableShowZebra", ZvTrNoop("Show zebra"), "table.showzebra", true},
    {"chkTableResponsive", ZvTrNoop("Responsive (mobile friendly)"), "table.responsive", false},
};

QSpinBox* TableSize(QWidget* parent, const char* name, int maximum, const char* caption) {
  auto* box = Named(new QSpinBox(parent), name);
  box->setRange(2, maximum);
  box->setValue(4);
  box->setAccessibleName(ZvTr(caption));
  return box;
}

} // namespace

TZvTableEditor::TZvTableEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvTableEditor::~TZvTableEditor() = default;

void TZvTableEditor::Build(QWidget* body) {
  QVBoxLayout* column = Column(body);
  FEdit = Named(new QToolButton(body), "btnEditTable");
  FEdit->setText(ZvTr("Edit"));
  if (DataModule1) FEdit->setIcon(DataModule1->Icon(QStringLiteral("table-edit"), 20));
  FEdit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FCols = TableSize(body, "updTableCols", 20, ZvTrNoop("Columns"));
  FRows = TableSize(body, "updTableRows", 1000, ZvTrNoop("Rows"));
  auto* sizes = new QHBoxLayout;
  sizes->addWidget(FEdit);
  sizes->addWidget(BuddyCaption(body, ZvTrNoop("Columns"), FCols));
  sizes->addWidget(FCols);
  sizes->addWidget(BuddyCaption(body, ZvTrNoop("Rows"), FRows));
  sizes->addWidget(FRows);
  sizes->addStretch(1);
  column->addLayout(sizes);
  for (int n = 0; n < int(std::size(kTableSwitches)); ++n) {
    FSwitches[n] = Check(body, kTableSwitches[n].Name, kTableSwitches[n].Caption);
    connect(FSwitches[n], &QCheckBox::toggled, this, [this, n] { SwitchChanged(n); });
  }
  AddSwitchGrid(column, FSwitches);
  connect(FEdit, &QToolButton::clicked, this, [this] { EditEntry(-1); });
  for (QSpinBox* box : {FCols, FRows}) connect(box, &QSpinBox::valueChanged, this, [this] { SizeChanged(); });
}

void TZvTableEditor::Load() {
  const TXMLTag* bv = BrickVal();
  if (!bv) return;
  for (int n = 0; n < int(std::size(kTableSwitches)); ++n)
    FSwitches[n]->setChecked(bv->ReadBool(QString::fromLatin1(kTableSwitches[n].Key), kTableSwitches[n].Default));
  // Setting the columns can emit valueChanged while FRows still holds its earlier number, and
  // SizeChanged() writes both; its Writable() check guards the stored rows here. The boxes also
  // clamp: a stored 1 shows as 2, and 30 columns show as 20.
  FCols->setValue(bv->ReadInteger(QStringLiteral("table.cols"), 4));
  FRows->setValue(bv->ReadInteger(QStringLiteral("table.rows"), 4));
}

bool TZvTableEditor::EditEntry(int) {
  if (!BrickVal() || !FBinding.Topic()) return false;
  TZvDialogEditTable dialog(FDialogParent, BrickVal());
  // The dialog takes its limits from the spin boxes, 20 columns and 1000 rows, so both bounds are
  // set in Build() alone.
  dialog.SetLimits(FCols->maximum(), FRows->maximum());
  if (!RunDialog(dialog)) return false;
  Write(TZvPreviewScope::Object);
  return true;
}

void TZvTableEditor::SwitchChanged(int n) {
  if (!Writable()) return;
  BrickVal()->WriteBool(QString::fromLatin1(kTableSwitches[n].Key), FSwitches[n]->isChecked());
  Write(TZvPreviewScope::Object);
}

void TZvTableEditor::SizeChanged() {
  if (!Writable()) return;
  BrickVal()->WriteInteger(QStringLiteral("table.cols"), FCols->value());
  BrickVal()->WriteInteger(QStringLiteral("table.rows"), FRows->value());
  Write(TZvPreviewScope::Object);
}
