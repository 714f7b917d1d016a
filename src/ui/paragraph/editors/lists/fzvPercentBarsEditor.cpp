/*
 * Shows and edits a percentage object: the look of the bars in a form, and the bars themselves in
 * the panel's list. Build makes the widgets and then calls Connect; Load copies the stored keys,
 * or their defaults, into the widgets. Most options have a handler that asks Writable, writes one
 * key under "percentbars." and calls Write, while the two check boxes are bound to their keys
 * through Options() and need no handler. Bars are added and edited through the same input dialog,
 * and a bar is touched only once the dialog is accepted.
 */
#include "fzvPercentBarsEditor.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvBrickValueLists.h"
#include "fzvDialogInput.h"
#include "sDVColorBox.h"
#include "sDVColorText.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvEditorColours.h"
#include "uzvTopic.h"

namespace {

// The panel's list that holds the bars. Each call to FLists in this editor passes it.
constexpr TZvValueList kBars = TZvValueList::Percent;

// The label of a bar: blank is stored as one space.
QString BarLabel(const QString& typed) { return typed.trimmed().isEmpty() ? QStringLiteral(" ") : typed; }

} // namespace

TZvPercentBarsEditor::TZvPercentBarsEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvPercentBarsEditor::~TZvPercentBarsEditor() = default;

void TZvPercentBarsEditor::Build(QWidget* body) {
  // Kept because Load looks at whether the page around the body is hidden before it shows the
  // colour.
  FPage = body->parentWidget();
  QFormLayout* form = FormBelow(body);
  FWidth = Combo(body, "cbxPercentWidth",
                 {"320px", "340px", "360px", "400px", "420px", "460px", "512px", "540px", "580px", "620px", "640px",
                  "700px", "780px", "840px", "940px", "100%", "75%", "50%", "25%"});
  // Editable, so that a width outside the list can be typed, and a stored one that matches no
  // entry can still be shown.
  FWidth->setEditable(true);
  AddRow(form, ZvTrNoop("Width"), FWidth);
  // The order of the entries is fixed by kSizes in FontSizeChanged and by the index chosen in
  // Load; all three have to change together. The same goes for the alignment below and its
  // kValues.
  FFontSize = Combo(body, "cbxPercentFontSize", {ZvTr("None"), ZvTr("Small"), ZvTr("Normal"), ZvTr("Large")});
  AddRow(form, ZvTrNoop("Font"), FFontSize);
  FAlign = Combo(body, "cbxPercentAlign", {ZvTr("Left"), ZvTr("Center"), ZvTr("Right")});
  AddRow(form, ZvTrNoop("Alignment"), FAlign);
  FColour = EditorColourBox(body, "dvcPercentColor", ZvTrNoop("Color"));
  AddRow(FormBelow(body), ZvTrNoop("Color"), FColour);
  QFormLayout* switches = FormBelow(body);
  FDarkText = Check(body, "chkPercentDarkText", ZvTrNoop("Text in black"));
  switches->addRow(FDarkText);
  FRounded = Check(body, "chkPercentRounded", ZvTrNoop("Rounded"));
  switches->addRow(FRounded);
  Connect();
}

void TZvPercentBarsEditor::Connect() {
  connect(FWidth, &QComboBox::activated, this, [this] { WidthChanged(); });
  // Typing sends only editTextChanged, not activated, so both signals are needed to catch typed
  // and picked widths.
  connect(FWidth, &QComboBox::editTextChanged, this, [this] { WidthChanged(); });
  connect(FFontSize, &QComboBox::activated, this, [this] { FontSizeChanged(); });
  connect(FAlign, &QComboBox::activated, this, [this] { AlignChanged(); });
  connect(FColour, &TDVColorBox::OnChange, this, [this] { ColourChanged(); });
  // Bind ties each box to its option. The values are brought in by Options().Load() at the start
  // of Load, not by the reads further down.
  Options().Bind(FDarkText, zvoptions::kPercentBarsDarkText);
  Options().Bind(FRounded, zvoptions::kPercentBarsRounded);

  const TZvBrickValueLists::TValueListControls& l = FLists.ValueList(kBars);
  const auto on = [this](QToolButton* b, auto handler) {
    if (b) connect(b, &QToolButton::clicked, this, handler);
  };
  on(l.Add, [this] { AddBar(); });
  on(l.Edit, [this] { EditEntry(-1); });
  on(l.Delete, [this] { FLists.ValueListDelete(kBars, true); });
  on(l.MoveUp, [this] { FLists.ValueListMove(kBars, -1); });
  on(l.MoveDown, [this] { FLists.ValueListMove(kBars, 1); });
  // Enter or a double click (the platform's activation of a row) edits the bar.
  if (l.View) connect(l.View, &QTreeView::activated, this, [this] { EditEntry(-1); });
}

void TZvPercentBarsEditor::Load() {
  TXMLTag* bv = BrickVal();
  if (!bv || !FBinding.Topic()) return;
  // The bound check boxes are loaded even when the object is not in use; width, font size and
  // alignment wait for the test below.
  Options().Load();
  const auto read = [bv](const char* key, const char* def) {
    return bv->ReadString(QString::fromLatin1(key), QString::fromLatin1(def));
  };
  if (TZvTopic::BrickVal_GetFieldUsed(bv, QStringLiteral("percentbars"), false)) {
    // Setting the text sends editTextChanged and so runs WidthChanged during loading. It is the
    // Writable test there that decides whether anything is stored.
    FWidth->setCurrentText(read("percentbars.width", "460px"));
    const QString size = read("percentbars.fontsize", "80%");
    // An empty size is None, "80%" is Small and "120%" is Large. Everything else counts as Normal,
    // so "90%" shows as Normal just like "100%". A missing key reads as "80%" and shows as Small.
    FFontSize->setCurrentIndex(size.isEmpty()                  ? 0
                               : size == QLatin1String("80%")  ? 1
                               : size == QLatin1String("120%") ? 3
                                                               : 2);
    const QString align = read("percentbars.align", "left");
    // Any value other than "right" or "center" shows as left, which also covers the missing key
    // that AlignChanged leaves for left.
    FAlign->setCurrentIndex(align == QLatin1String("right") ? 2 : align == QLatin1String("center") ? 1 : 0);
  }
  // The colour is read outside the test for use, but shown only while the page is not hidden.
  // Without a key it is #336699.
  if (FPage && !FPage->isHidden()) ShowStoredColour(FColour, read("percentbars.color", "#336699"));
}

// ---- the options ----

void TZvPercentBarsEditor::WidthChanged() {
  // The text of the editable list as it stands, also when it matches no entry.
  if (!Writable()) return;
  BrickVal()->WriteString(QStringLiteral("percentbars.width"), FWidth->currentText());
  Write(TZvPreviewScope::Object);
}

void TZvPercentBarsEditor::FontSizeChanged() {
  if (!Writable(FFontSize)) return;
  // The reverse of the choice in Load: Large is index 3 and stores "120%", which Load turns back
  // into 3. The index must lie within 0 to 3, as it does for an entry the user has picked.
  static const char* const kSizes[] = {"", "80%", "100%", "120%"};
  BrickVal()->WriteString(QStringLiteral("percentbars.fontsize"),
                          QString::fromLatin1(kSizes[FFontSize->currentIndex()]));
  Write(TZvPreviewScope::Object);
}

void TZvPercentBarsEditor::AlignChanged() {
  if (!Writable(FAlign)) return;
  // Left is the default: no key.
  static const char* const kValues[] = {nullptr, "center", "right"};
  // The null entry stands for left and leads to deleting the key. Skipping the deletion would
  // leave an earlier "center" or "right" in force.
  if (const char* value = kValues[FAlign->currentIndex()])
    BrickVal()->WriteString(QStringLiteral("percentbars.align"), QString::fromLatin1(value));
  else
    BrickVal()->DeleteTag(QStringLiteral("percentbars.align"));
  Write(TZvPreviewScope::Object);
}

void TZvPercentBarsEditor::ColourChanged() {
  if (!Writable()) return;
  BrickVal()->WriteString(QStringLiteral("percentbars.color"), FColour->SelectedHTML());
  Write(TZvPreviewScope::Object);
}

// ---- the bars ----

void TZvPercentBarsEditor::AddBar() {
  if (!BrickVal() || !FBinding.Topic()) return;
  TZvDialogInput d(FDialogParent, 1);
  d.setWindowTitle(ZvTr("Add"));
  d.SetPrompt(ZvTr("Label"));
  TZvInputValue bar;
  // Offered as a starting text; the user can replace it before accepting.
  bar.Label = ZvTr("Name");
  d.Load(bar);
  if (!RunDialog(d)) return;
  const TZvInputValue added = d.Result();
  FLists.ValueListAdd(kBars, [&](TXMLTag* e) {
    // A new bar's label is written under the key itself, whatever language is edited.
    e->WriteString(QStringLiteral("label"), BarLabel(added.Label));
    e->WriteString(QStringLiteral("value"), added.Value);
    // Without a chosen colour the bar gets no colour key at all, so it is not stored with an empty
    // one.
    if (!added.Colour.isEmpty()) e->WriteString(QStringLiteral("color"), added.Colour);
  });
  Q_EMIT Written(TZvPreviewScope::Object);
}

bool TZvPercentBarsEditor::EditEntry(int index) {
  TXMLTag* entry = FLists.ValueListEditEntry(kBars, index, true);
  if (!entry) return false;
  const TZvValueListModel& model = *FLists.ValueList(kBars).Model;
  TZvDialogInput d(FDialogParent, 1);
  d.setWindowTitle(ZvTr("Edit"));
  d.SetPrompt(ZvTr("Label"));
  TZvInputValue bar;
  bar.Label = model.ReadLoc(entry, QStringLiteral("label"));
  // A bar without a value is offered as 100. The number becomes text for the dialog, and the
  // dialog's text is stored as it comes back.
  bar.Value = QString::number(entry->ReadInteger(QStringLiteral("value"), 100));
  bar.Colour = EntryColour(entry);
  d.Load(bar);
  if (!RunDialog(d)) return false;
  const TZvInputValue edited = d.Result();
  // Unlike in AddBar, the label goes through the model's WriteLoc, matching the ReadLoc above, so
  // an edit changes the label of the language being edited. A label of blanks becomes one space
  // here too.
  model.WriteLoc(entry, QStringLiteral("label"), BarLabel(edited.Label));
  entry->WriteString(QStringLiteral("value"), edited.Value);
  WriteEntryColour(entry, edited.Colour);
  // The list is told after all keys are written, so that it can show the finished entry.
  FLists.ValueListEdited(kBars, entry);
  Q_EMIT Written(TZvPreviewScope::Object);
  return true;
}
