/*
 * Shows and edits a price plan object: its template, colour, width, font, alignment and text
 * colour, and the plans in the panel's list. Build makes the widgets and then calls Connect; Load
 * fills them from the keys under "planprice.", and the handlers write single keys back when
 * Writable allows it. A template is more than one key: choosing it also sets the colour and text
 * colour, and RequestTemplateStyle sends its style sheet to the page before the preview is
 * renewed. AddPlan and EditEntry share one dialog and store its result through WritePlan.
 */
#include "fzvPlanPriceEditor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "fzvBrickValueLists.h"
#include "fzvDialogEditPlanPriceValue.h"
#include "sDVColorBox.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvEditorScripts.h"
#include "uzvFolders.h"
#include "uzvNamedWidget.h"
#include "uzvPlanPriceObject.h"
#include "uzvSampleContent.h"
#include "uzvTopic.h"
#include "uzvWidgetOptionRules.h"

namespace {

// The panel's list that holds the plans. Each call to FLists in this editor passes it.
constexpr TZvValueList kPlans = TZvValueList::PlanPrice;

QStringList PlanSteps(int from, int to, int step, const char* unit) {
  QStringList out;
  // Both ends are included: 320 to 360 in steps of 20 with "px" gives 320px, 340px and 360px. The
  // step must be above zero, or the loop would not end.
  for (int n = from; n <= to; n += step) out << QString::number(n) + QString::fromLatin1(unit);
  return out;
}

// The template style sheets shipped in the scripts folder, without their folder.
QStringList TemplateFiles() {
  QStringList files;
  ListFiles(ScriptsDir() + QStringLiteral("css/pbx-*.css"), &files, faAnyFile, true, false, false);
  return files;
}

// The sample texts for a new plan and for keys missing in an old one come from here, so both
// dialogs offer the same wording.
QString SamplePlan(const char* field) { return GetSamplePlanPriceField(QString::fromLatin1(field), 0); }

void WritePlan(const TZvValueListModel& model, TXMLTag* e, const TZvPlanPriceValue& plan) {
  // The highlight is one plain key for all languages, stored as "1" or "0"; the texts below go
  // through WriteLoc. EditEntry reads the keys back in the same two ways.
  e->WriteString(QStringLiteral("selected"), plan.Highlighted ? QStringLiteral("1") : QStringLiteral("0"));
  model.WriteLoc(e, QStringLiteral("label"), plan.Label);
  model.WriteLoc(e, QStringLiteral("value"), plan.Price);
  model.WriteLoc(e, QStringLiteral("details"), plan.Details);
  model.WriteLoc(e, QStringLiteral("msg"), plan.Message);
  model.WriteLoc(e, QStringLiteral("link"), plan.Link);
}

} // namespace

TZvPlanPriceEditor::TZvPlanPriceEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvPlanPriceEditor::~TZvPlanPriceEditor() = default;

void TZvPlanPriceEditor::Build(QWidget* body) {
  QVBoxLayout* c = Column(body);
  // The templates show their names and keep their files.
  FTemplate = Combo(body, "cbxPlanPriceTemplate");
  // The file is kept as the entry's data because the style sheet is looked up by file, while the
  // paragraph stores the template's name. Load therefore turns the name into a file before it
  // searches the box.
  for (const QString& file : TemplateFiles()) FTemplate->addItem(PlanTemplateFromFile(file).Name, file);
  FColour = Named(new TDVColorBox(body), "dvcPlanPriceColor");
  FColour->setAccessibleName(ZvTr("Color"));
  FColour->setToolTip(ZvTr("Color"));
  {
    auto* row = new QHBoxLayout;
    row->addWidget(FTemplate);
    row->addWidget(FColour);
    row->addStretch(1);
    c->addLayout(row);
  }
  QFormLayout* form = FormBelow(body);
  // Steps of 10 from 160px to 300px, then steps of 20 up to 360px, 18 widths in all.
  FWidth = Combo(body, "cbxPlanPriceWidth", PlanSteps(160, 300, 10, "px") + PlanSteps(320, 360, 20, "px"));
  AddRow(form, ZvTrNoop("Width"), FWidth);
  FFontSize = Combo(body, "cbxPlanPriceFontSize", PlanSteps(70, 140, 10, "%"));
  AddRow(form, ZvTrNoop("Font"), FFontSize);
  // The order has to match kValues in WriteAlign and the index chosen in Load.
  FAlign = Combo(body, "cbxPlanPriceAlign", {ZvTr("Left"), ZvTr("Center"), ZvTr("Right")});
  AddRow(form, ZvTrNoop("Alignment"), FAlign);
  FDarkText = Check(body, "chkPlanPriceDarkText", ZvTrNoop("Text in black"));
  form->addRow(FDarkText);
  Connect();
}

void TZvPlanPriceEditor::Connect() {
  connect(FWidth, &QComboBox::activated, this, [this] { WriteText(FWidth, "planprice.width"); });
  connect(FFontSize, &QComboBox::activated, this, [this] { WriteText(FFontSize, "planprice.fontsize"); });
  connect(FAlign, &QComboBox::activated, this, [this] { WriteAlign(); });
  connect(FTemplate, &QComboBox::activated, this, [this] { TemplateChanged(); });
  connect(FColour, &TDVColorBox::OnChange, this, [this] { ColourChanged(); });
  // Toggled is also sent when Load or TemplateChanged sets the box, so DarkTextChanged runs then
  // too and depends on its Writable test.
  connect(FDarkText, &QCheckBox::toggled, this, [this] { DarkTextChanged(); });

  const TZvBrickValueLists::TValueListControls& l = FLists.ValueList(kPlans);
  // A list control can be null, so only the buttons that exist are connected.
  const auto on = [this](QToolButton* b, auto handler) {
    if (b) connect(b, &QToolButton::clicked, this, handler);
  };
  on(l.Add, [this] { AddPlan(); });
  on(l.Edit, [this] { EditEntry(-1); });
  on(l.Duplicate, [this] { FLists.ValueListDuplicate(kPlans); });
  on(l.Delete, [this] { FLists.ValueListDelete(kPlans, false); });
  on(l.MoveUp, [this] { FLists.ValueListMove(kPlans, -1); });
  on(l.MoveDown, [this] { FLists.ValueListMove(kPlans, 1); });
  // Enter or a double click (the platform's activation of a row) edits the plan.
  if (l.View) connect(l.View, &QTreeView::activated, this, [this] { EditEntry(-1); });
}

void TZvPlanPriceEditor::Load() {
  TXMLTag* bv = BrickVal();
  // For a paragraph that does not use price plans the widgets are left as they are, and no key is
  // read.
  if (!bv || !FBinding.Topic() || !TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("planprice"), false)) return;
  const auto read = [bv](const char* key, const char* def) {
    return bv->ReadString(QString::fromLatin1(key), QString::fromLatin1(def));
  };
  SelectText(FWidth, read("planprice.width", "220px"));
  SelectText(FFontSize, read("planprice.fontsize", "100%"));
  const QString align = read("planprice.align", "center");
  // Centre is the fallback, for a missing key as well as for an unknown value. This matches
  // WriteAlign, which stores no key for centre.
  FAlign->setCurrentIndex(align == QLatin1String("left") ? 0 : align == QLatin1String("right") ? 2 : 1);
  QString colour;
  const QString file = FindPlanPriceTemplateFile(read("planprice.template", "Basic"), colour);
  // A stored template without a file leaves the box without a selection. ColourChanged relies on
  // that index of -1 to skip the style sheet.
  FTemplate->setCurrentIndex(file.isEmpty() ? -1 : FTemplate->findData(file));
  if (!file.isEmpty()) {
    const TZvPlanTemplate t = PlanTemplateFromFile(file);
    FDarkText->setChecked(t.DarkText);
    // The template gives its colour without the leading #, which has to be added for HexToColor
    // here and for the stored key in TemplateChanged.
    FColour->SetSelected(HexToColor(u'#' + t.Colour));
  }
}

// ---- the options ----

void TZvPlanPriceEditor::WriteText(QComboBox* box, const char* key) {
  // Serves both width and font size; the text of the entry is the stored value, so the entries
  // must not be translated.
  if (!Writable(box)) return;
  BrickVal()->WriteString(QString::fromLatin1(key), box->currentText());
  Write(TZvPreviewScope::Object);
}

void TZvPlanPriceEditor::WriteAlign() {
  if (!Writable(FAlign)) return;
  // Centred is the default: no key.
  static const char* const kValues[] = {"left", nullptr, "right"};
  // Index 1, centre, is the null entry and deletes the key, so an earlier "left" or "right" does
  // not remain. Index 0 stores "left" and index 2 stores "right".
  if (const char* value = kValues[FAlign->currentIndex()])
    BrickVal()->WriteString(QStringLiteral("planprice.align"), QString::fromLatin1(value));
  else
    BrickVal()->DeleteTag(QStringLiteral("planprice.align"));
  Write(TZvPreviewScope::Object);
}

void TZvPlanPriceEditor::TemplateChanged() {
  if (!Writable(FTemplate)) return;
  const QString file = FTemplate->currentData().toString();
  const TZvPlanTemplate t = PlanTemplateFromFile(file);
  {
    // The template's own text colour and colour become the plans'.
    const auto updating = FBinding.Update();
    // Both setters can send change signals that lead to DarkTextChanged and ColourChanged. The
    // update object above is a named local so that it lasts until both calls are done.
    FDarkText->setChecked(t.DarkText);
    FColour->SetSelected(HexToColor(u'#' + t.Colour));
  }
  // The three keys are written here explicitly, after the update block, and followed by a single
  // Write, so the preview is renewed once with a matching set of template, colour and text colour.
  BrickVal()->WriteBool(QStringLiteral("planprice.darktext"), t.DarkText);
  BrickVal()->WriteString(QStringLiteral("planprice.color"), u'#' + t.Colour);
  BrickVal()->WriteString(QStringLiteral("planprice.template"), t.Name);
  // No colour is passed, unlike in ColourChanged, since the template is to appear in its own. The
  // request goes out before Write so that the page has the classes when the plans are drawn again.
  RequestTemplateStyle(file, QString());
  Write(TZvPreviewScope::Object);
}

void TZvPlanPriceEditor::ColourChanged() {
  if (!Writable()) return;
  const QString colour = FColour->SelectedHTML();
  BrickVal()->WriteString(QStringLiteral("planprice.color"), colour);
  // The page learns the classes of the template in the new colour before the plans use them.
  if (FTemplate->currentIndex() >= 0) RequestTemplateStyle(FTemplate->currentData().toString(), colour);
  Write(TZvPreviewScope::Object);
}

void TZvPlanPriceEditor::DarkTextChanged() {
  if (!Writable()) return;
  BrickVal()->WriteBool(QStringLiteral("planprice.darktext"), FDarkText->isChecked());
  Write(TZvPreviewScope::Object);
}

void TZvPlanPriceEditor::RequestTemplateStyle(const QString& file, const QString& colour) {
  const QString css = GetPlanPriceTemplateCss(file, colour);
  // When no style sheet comes back, nothing is sent to the page, and the caller still goes on to
  // Write.
  if (!css.isEmpty()) Q_EMIT ScriptRequested(AddStyleScript(css));
}

// ---- the plans ----

void TZvPlanPriceEditor::AddPlan() {
  if (!BrickVal() || !FBinding.Topic()) return;
  TZvDialogEditPlanPriceValue d(FDialogParent, FBinding.Topic(), true);
  // The values are given by position: highlight, label, price, details, message and link. A new
  // plan starts without highlight and with the sample texts.
  d.Load(
      {false, SamplePlan("label"), SamplePlan("value"), SamplePlan("details"), SamplePlan("msg"), SamplePlan("link")});
  if (!RunDialog(d)) return;
  const TZvPlanPriceValue plan = d.Result();
  const TZvValueListModel& model = *FLists.ValueList(kPlans).Model;
  // The new entry is filled inside the callback, with the same function that stores an edited
  // plan, so both end up with the same six keys.
  FLists.ValueListAdd(kPlans, [&](TXMLTag* e) { WritePlan(model, e, plan); });
  Q_EMIT Written(TZvPreviewScope::Object);
}

bool TZvPlanPriceEditor::EditEntry(int index) {
  // Null means that no entry could be found for the index, and the caller gets false, as it does
  // when the dialog is not accepted.
  TXMLTag* entry = FLists.ValueListEditEntry(kPlans, index, false);
  if (!entry) return false;
  const TZvValueListModel& model = *FLists.ValueList(kPlans).Model;
  TZvDialogEditPlanPriceValue d(FDialogParent, FBinding.Topic(), false);
  // Keys a plan lacks are offered with the sample texts.
  d.Load({entry->ReadString(QStringLiteral("selected")) == QLatin1String("1"),
          model.ReadLoc(entry, QStringLiteral("label"), SamplePlan("label")),
          model.ReadLoc(entry, QStringLiteral("value"), SamplePlan("value")),
          model.ReadLoc(entry, QStringLiteral("details"), SamplePlan("details")),
          model.ReadLoc(entry, QStringLiteral("msg"), SamplePlan("msg")),
          model.ReadLoc(entry, QStringLiteral("link"), SamplePlan("link"))});
  if (!RunDialog(d)) return false;
  // All six keys are written, not only the changed ones. A sample text offered for a missing key
  // therefore becomes part of the plan once the dialog is accepted.
  WritePlan(model, entry, d.Result());
  FLists.ValueListEdited(kPlans, entry);
  Q_EMIT Written(TZvPreviewScope::Object);
  return true;
}
