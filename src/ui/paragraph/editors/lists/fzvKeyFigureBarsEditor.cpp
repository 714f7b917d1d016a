/*
 * Edits key figures drawn as bars: their common look is stored below "keyfigurebars" in the brick
 * value, and the figures themselves are entries of a list kept by FLists. Option controls write
 * through WriteValue(), which checks Writable() and refreshes the object in the preview; Load()
 * puts the stored values back into them. Adding and editing share one input dialog, prepared the
 * same way for both. The stored design decides whether that dialog shows its icon buttons, so the
 * two parts meet in IconDesign().
 */
#include "fzvKeyFigureBarsEditor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickValueLists.h"
#include "fzvDialogInput.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvEditorColours.h"
#include "uzvObjectSettingsRules.h"
#include "uzvTopic.h"

namespace {

constexpr TZvValueList kFigures = TZvValueList::KeyFigure;
// The icon proposed for a new figure only; EditEntry() does not use it, so a figure without an
// icon is not given one by editing.
const QString kFaLineChart = QStringLiteral("fa fa-line-chart");

// Both ends are included when the step fits: 50 to 140 by 10 with "%" gives ten entries, "50%" to
// "140%".
QStringList FigureSteps(int from, int to, int step, const char* unit) {
  QStringList out;
  for (int n = from; n <= to; n += step) out << QString::number(n) + QString::fromLatin1(unit);
  return out;
}

// The label of a figure: blank is stored as one space.
QString FigureLabel(const QString& typed) { return typed.trimmed().isEmpty() ? QStringLiteral(" ") : typed; }

// The input dialog as key figures use it: label, value without arrows, unit.
void PrepareFigureDialog(TZvDialogInput& d) {
  d.SetPrompt(ZvTr("Label"));
  d.HideArrows();
  d.SetValueCaption(ZvTr("Value"));
  d.SetUnitVisible(true);
}

} // namespace

TZvKeyFigureBarsEditor::TZvKeyFigureBarsEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvKeyFigureBarsEditor::~TZvKeyFigureBarsEditor() = default;

void TZvKeyFigureBarsEditor::Build(QWidget* body) {
  FPage = body->parentWidget();
  FColour = EditorColourBox(body, "dvcKeyFigureColor", ZvTrNoop("Color"));
  // Auto is kept as an empty value: the renderer then takes the theme's background.
  FBackground = EditorColourBox(body, "dvlKeyFigureBkColor", ZvTrNoop("Background"), true, true);
  {
    auto* row = new QHBoxLayout;
    row->addWidget(FColour);
    row->addWidget(FBackground);
    row->addStretch(1);
    Column(body)->addLayout(row);
  }
  QFormLayout* form = FormBelow(body);
  FDesign = Combo(body, "cbxKeyfigureDesign", {ZvTr("Horseshoe"), ZvTr("Icon")});
  AddRow(form, ZvTrNoop("Design"), FDesign);
  FFontSize = Combo(body, "cbxKeyFigureFontSize", FigureSteps(50, 140, 10, "%"));
  AddRow(form, ZvTrNoop("Font size"), FFontSize);
  // The steps end at 300px and one wider entry, 320px, is appended outside them. The list is
  // editable, so other widths can be typed.
  FWidth = Combo(body, "cbxKeyFigureWidth", FigureSteps(80, 300, 10, "px") << QStringLiteral("320px"));
  FWidth->setEditable(true);
  AddRow(form, ZvTrNoop("Width"), FWidth);
  FUppercase = Check(body, "chkKeyFigureUppercase", ZvTrNoop("Uppercase"));
  form->addRow(FUppercase);
  // The animation duration: "0", "1000" ... "5000" milliseconds.
  FDuration = Combo(body, "cbkKeyFigureDuration");
  // Each entry is split at its equals sign: "2s=2000" shows "2s" and keeps "2000" as data. The
  // data is a text, which is why Load() searches for a text and the handler writes one.
  for (const char* entry : {"0=0", "1s=1000", "2s=2000", "3s=3000", "4s=4000", "5s=5000"}) {
    const QString e = QString::fromLatin1(entry);
    FDuration->addItem(e.section(u'=', 0, 0), e.section(u'=', -1));
  }
  AddRow(FormBelow(body), ZvTrNoop("Animation duration"), FDuration);
  Connect();
}

void TZvKeyFigureBarsEditor::Connect() {
  connect(FDesign, &QComboBox::activated, this, [this] {
    // The list shows translated names, so the index is turned into the stored value.
    // KeyFigureDesignEntry() in Load() is the way back, and an index of -1 writes nothing.
    if (FDesign->currentIndex() >= 0) WriteValue("keyfigurebars.design", KeyFigureDesignValue(FDesign->currentIndex()));
  });
  connect(FFontSize, &QComboBox::activated, this, [this] {
    if (FFontSize->currentIndex() >= 0) WriteValue("keyfigurebars.fontsize", FFontSize->currentText());
  });
  // Unlike the activated signal of the other lists, this one also reports typed text, and it is
  // sent when Load() sets the width; the Writable() check in WriteValue() covers that case.
  connect(FWidth, &QComboBox::currentTextChanged, this,
          [this] { WriteValue("keyfigurebars.width", FWidth->currentText()); });
  Options().Bind(FUppercase, zvoptions::kKeyFigureBarsUppercase);
  connect(FColour, &TDVColorBox::OnChange, this,
          [this] { WriteValue("keyfigurebars.color", FColour->SelectedHTML()); });
  connect(FBackground, &TDVColorBox::OnChange, this,
          [this] { WriteValue("keyfigurebars.bkgcolor", ColourHslOrEmpty(FBackground)); });
  connect(FDuration, &QComboBox::activated, this, [this] {
    if (FDuration->currentIndex() >= 0) WriteValue("keyfigurebars.duration", FDuration->currentData().toString());
  });

  const TZvBrickValueLists::TValueListControls& l = FLists.ValueList(kFigures);
  const auto on = [this](QToolButton* b, auto handler) {
    if (b) connect(b, &QToolButton::clicked, this, handler);
  };
  on(l.Add, [this] { AddFigure(); });
  on(l.Edit, [this] { EditEntry(-1); });
  on(l.Delete, [this] { FLists.ValueListDelete(kFigures, true); });
  on(l.MoveUp, [this] { FLists.ValueListMove(kFigures, -1); });
  on(l.MoveDown, [this] { FLists.ValueListMove(kFigures, 1); });
  // Enter or a double click (the platform's activation of a row) edits the figure.
  if (l.View) connect(l.View, &QTreeView::activated, this, [this] { EditEntry(-1); });
}

void TZvKeyFigureBarsEditor::Load() {
  TXMLTag* bv = BrickVal();
  // Nothing at all is loaded while the page is hidden, so its controls may be out of date until
  // Load() runs again with the page shown.
  if (!bv || !FBinding.Topic() || !FPage || FPage->isHidden()) return;
  const auto read = [bv](const char* key, const char* def) {
    return bv->ReadString(QString::fromLatin1(key), QString::fromLatin1(def));
  };
  FDesign->setCurrentIndex(KeyFigureDesignEntry(read("keyfigurebars.design", "horseshoe")));
  SelectText(FFontSize, read("keyfigurebars.fontsize", "80%"));
  FWidth->setCurrentText(read("keyfigurebars.width", "130px"));
  Options().Load();
  ShowStoredColour(FColour, read("keyfigurebars.color", "#99ccff"));
  ShowStoredColour(FBackground, read("keyfigurebars.bkgcolor", ""));
  // findData() returns -1 for a duration that is not listed, such as "1500"; the list then shows
  // its first entry, 0, and the stored value stays until the user chooses another.
  FDuration->setCurrentIndex(qMax(0, FDuration->findData(read("keyfigurebars.duration", "0"))));
}

// Asks the stored design, not the list on the page, which may not have been loaded. The brick
// value must exist, as there is no null check here.
bool TZvKeyFigureBarsEditor::IconDesign() const {
  return BrickVal()->ReadString(QStringLiteral("keyfigurebars.design"), QStringLiteral("horseshoe")) ==
         QLatin1String("icon");
}

void TZvKeyFigureBarsEditor::WriteValue(const char* key, const QString& value) {
  if (!Writable()) return;
  BrickVal()->WriteString(QString::fromLatin1(key), value);
  Write(TZvPreviewScope::Object);
}

// ---- the figures ----

void TZvKeyFigureBarsEditor::AddFigure() {
  if (!BrickVal() || !FBinding.Topic()) return;
  TZvDialogInput d(FDialogParent, 1);
  PrepareFigureDialog(d);
  d.setWindowTitle(ZvTr("Add"));
  TZvInputValue figure;
  figure.Label = ZvTr("Name");
  figure.Icon = kFaLineChart;
  d.Load(figure);
  d.SetIconButtonsVisible(IconDesign());
  if (!RunDialog(d)) return;
  const TZvInputValue added = d.Result();
  const TZvValueListModel& model = *FLists.ValueList(kFigures).Model;
  // Value and unit are written even when empty, but icon and colour only when set, so a new figure
  // carries no empty keys for those two.
  FLists.ValueListAdd(kFigures, [&](TXMLTag* e) {
    model.WriteLoc(e, QStringLiteral("label"), FigureLabel(added.Label));
    e->WriteString(QStringLiteral("value"), added.Value);
    e->WriteString(QStringLiteral("unit"), added.Unit);
    if (!added.Icon.isEmpty()) e->WriteString(QStringLiteral("icon"), added.Icon);
    if (!added.Colour.isEmpty()) e->WriteString(QStringLiteral("color"), added.Colour);
  });
  Q_EMIT Written(TZvPreviewScope::Object);
}

bool TZvKeyFigureBarsEditor::EditEntry(int index) {
  // The list finds the entry, with -1 for the selected one; without an entry there is nothing to
  // edit and no dialog opens.
  TXMLTag* entry = FLists.ValueListEditEntry(kFigures, index, true);
  if (!entry) return false;
  const TZvValueListModel& model = *FLists.ValueList(kFigures).Model;
  TZvDialogInput d(FDialogParent, 1);
  PrepareFigureDialog(d);
  d.setWindowTitle(ZvTr("Edit"));
  // Read once, so that the icon passed to the dialog and the visibility of its icon buttons follow
  // the same design.
  const bool iconDesign = IconDesign();
  TZvInputValue figure;
  figure.Label = model.ReadLoc(entry, QStringLiteral("label"));
  // A figure without a stored value opens with "1", and confirming the dialog unchanged can make
  // that the stored value.
  figure.Value = entry->ReadString(QStringLiteral("value"), QStringLiteral("1"));
  figure.Colour = EntryColour(entry);
  figure.Unit = entry->ReadString(QStringLiteral("unit"));
  // Confirming under another design than the icon one drops the figure's icon.
  figure.Icon = iconDesign ? entry->ReadString(QStringLiteral("icon")) : QString();
  d.Load(figure);
  d.SetIconButtonsVisible(iconDesign);
  if (!RunDialog(d)) return false;
  const TZvInputValue edited = d.Result();
  model.WriteLoc(entry, QStringLiteral("label"), FigureLabel(edited.Label));
  entry->WriteString(QStringLiteral("value"), edited.Value);
  entry->WriteString(QStringLiteral("unit"), edited.Unit);
  WriteEntryColour(entry, edited.Colour);
  // An entry that had an icon must lose the key when the result has none, so the empty case
  // deletes here where AddFigure() merely skips the write.
  if (edited.Icon.isEmpty())
    entry->DeleteTag(QStringLiteral("icon"));
  else
    entry->WriteString(QStringLiteral("icon"), edited.Icon);
  // Comes after the last write so that the list is told about the finished entry; the preview
  // signal follows.
  FLists.ValueListEdited(kFigures, entry);
  Q_EMIT Written(TZvPreviewScope::Object);
  return true;
}
