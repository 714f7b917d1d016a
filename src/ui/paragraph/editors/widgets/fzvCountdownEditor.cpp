/*
 * Edits the countdown of the bound paragraph: its date, labels, size, style, colours and what
 * happens at zero. Build makes the controls and leads their signals to Changed, which writes the
 * whole page back at once rather than the one value touched. Load fills the controls under the
 * binding's update guard, so the signals it causes stop at the Writable test in Changed. Both end
 * their work on the controls with UpdateEnablers, which fits the page to the style and the end
 * action chosen.
 */
#include "fzvCountdownEditor.h"

#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvCountdownObject.h"
#include "uzvDirectories.h"
#include "uzvNamedWidget.h"
#include "uzvObjectSettingsRules.h"
#include "uzvSiteLanguages.h"
#include "uzvTopic.h"

namespace {

// The name is set only for captions that are given one. The buddy lets a mnemonic in the caption
// move the focus to the control.
QLabel* CountdownCaption(QWidget* parent, const char* text, QWidget* buddy, const char* name = nullptr) {
  auto* label = new QLabel(ZvTr(text), parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  return label;
}

// A colour stored as "#rrggbb" or a CSS text, shown in a box.
void ShowCountdownColor(TDVColorBox* box, const QString& stored) {
  if (stored.isEmpty() && box->ShowAutomatic())
    box->SetSelected(kAutomaticColor);
  else
    box->SetSelected(HexToColor(stored));
}

// The stretch at the end takes the spare width, so the widgets stay together at the left.
QHBoxLayout* CountdownLine(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  row->addStretch(1);
  return row;
}

// The middle part of the keys, as in "countdown.days.show". The order must match the units table
// in Build and kDefaults in Load, since all three are read with the same index as FUnits and
// FUnitColors.
constexpr const char* kUnits[] = {"days", "hours", "minutes", "seconds"};

} // namespace

TZvCountdownEditor::TZvCountdownEditor(const TZvObjectEditorContext& context) : TZvObjectEditor(context) {}

TZvCountdownEditor::~TZvCountdownEditor() = default;

void TZvCountdownEditor::Build(QWidget* body) {
  // The page around the body is kept because Load checks whether that page is hidden.
  FPage = body->parentWidget();
  QFormLayout* form = FormBelow(body);
  FDate = Named(new QDateTimeEdit(body), "dtpCountdownDate");
  FDate->setCalendarPopup(!IsWine());
  FDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
  FTime = Named(new QTimeEdit(body), "dtpCountdownTime");
  // The doubled ampersand shows as a single one; one alone would mark a mnemonic.
  form->addRow(CountdownCaption(body, ZvTrNoop("Date && time of your coming event"), FDate, "lblCountdownDate"),
               CountdownLine({FDate, FTime}));
  FStartLabel = Named(new QLineEdit(body), "edtCountdownStartLabel");
  form->addRow(CountdownCaption(body, ZvTrNoop("Label of the coming event"), FStartLabel), FStartLabel);
  // The order matters: entry 0 is text only and entry 1 is circles, and Load, Changed and
  // UpdateEnablers rely on these numbers.
  FStyle = Combo(body, "cbxCountdownStyle", {ZvTr("Text only"), ZvTr("Circle")});
  form->addRow(CountdownCaption(body, ZvTrNoop("Style"), FStyle), FStyle);
  FWidth = Combo(body, "cbxCountdownWidth",
                 {QStringLiteral("356px"), QStringLiteral("480px"), QStringLiteral("600px"), QStringLiteral("780px"),
                  QStringLiteral("960px"), QStringLiteral("1024px"), QStringLiteral("1280px")});
  // Editable, so that a stored width outside the list can be shown and typed.
  FWidth->setEditable(true);
  form->addRow(CountdownCaption(body, ZvTrNoop("Width"), FWidth), FWidth);
  FHeight = Combo(body, "cbxCountdownHeight",
                  {QStringLiteral("64px"), QStringLiteral("100px"), QStringLiteral("120px"), QStringLiteral("150px"),
                   QStringLiteral("180px"), QStringLiteral("240px"), QStringLiteral("300px"), QStringLiteral("400px"),
                   QStringLiteral("500px")});
  FHeight->setEditable(true);
  form->addRow(CountdownCaption(body, ZvTrNoop("Height"), FHeight), FHeight);
  FBackground = Named(new TDVColorBox(body), "clrCountdownCircleBkColor");
  FBackground->setAccessibleName(ZvTr("Background"));
  FBackgroundLabel = CountdownCaption(body, ZvTrNoop("Background"), FBackground, "lblCountDownCircleBkColor");
  form->addRow(FBackgroundLabel, FBackground);
  const struct {
    const char* Check;
    const char* Color;
    const char* Caption;
  } units[] = {{"chkCountdownDays", "clrCountdownDays", ZvTrNoop("Days")},
               {"chkCountdownHours", "clrCountdownHours", ZvTrNoop("Hours")},
               {"chkCountdownMinutes", "clrCountdownMinutes", ZvTrNoop("Minutes")},
               {"chkCountdownSeconds", "clrCountdownSeconds", ZvTrNoop("Seconds")}};
  for (size_t i = 0; i < FUnits.size(); ++i) {
    FUnits[i] = Check(body, units[i].Check, units[i].Caption);
    FUnitColors[i] = Named(new TDVColorBox(body), units[i].Color);
    FUnitColors[i]->setAccessibleName(ZvTr(units[i].Caption));
    form->addRow(FUnits[i], FUnitColors[i]);
  }
  auto* actions =
      Named(new QGroupBox(ZvTr("Actions when the time of the event is reached"), body), "gbxCountdownActions");
  auto* a = new QVBoxLayout(actions);
  FRedirect = Named(new QRadioButton(ZvTr("Redirect to another web page"), actions), "rbtCountdownRedirect");
  FCountPastZero =
      Named(new QRadioButton(ZvTr("Count the elapsed time since the event"), actions), "rbtCountdownCountPastZero");
  FHideAtZero = Named(new QRadioButton(ZvTr("Stop and hide countdown"), actions), "rbtCountdownHideAtZero");
  // Made without a text: UpdateEnablers gives it the caption and buddy that fit the end action.
  FEndCaption = Named(new QLabel(actions), "Label42");
  FRedirectAddress = Named(new QLineEdit(actions), "edtCountdownRedirectURL");
  FEndLabel = Named(new QLineEdit(actions), "edtCountdownEndLabel");
  for (QWidget* w : std::initializer_list<QWidget*>{FRedirect, FCountPastZero, FHideAtZero, FEndCaption,
                                                    FRedirectAddress, FEndLabel})
    a->addWidget(w);
  actions->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Column(body)->addWidget(actions);

  // Every control has the one change event.
  const auto change = [this] {
    Changed();
  };
  connect(FDate, &QDateTimeEdit::dateChanged, this, change);
  connect(FTime, &QTimeEdit::timeChanged, this, change);
  // The style reports only choices made by the user. The two size boxes below use
  // currentTextChanged instead, so that typing a size counts as well as picking one.
  connect(FStyle, &QComboBox::activated, this, change);
  connect(FWidth, &QComboBox::currentTextChanged, this, change);
  connect(FHeight, &QComboBox::currentTextChanged, this, change);
  for (QLineEdit* e : {FStartLabel, FEndLabel, FRedirectAddress}) connect(e, &QLineEdit::textChanged, this, change);
  for (QCheckBox* c : FUnits) connect(c, &QCheckBox::toggled, this, change);
  // Only the button turned on reports: one write per choice.
  for (QRadioButton* r : {FRedirect, FCountPastZero, FHideAtZero})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) Changed();
    });
  connect(FBackground, &TDVColorBox::OnChange, this, change);
  for (TDVColorBox* box : FUnitColors) connect(box, &TDVColorBox::OnChange, this, change);
}

// Missing keys show defaults without storing them: a paragraph with no countdown keys appears as
// circles, 780 wide and 180 high, with all four units on.
void TZvCountdownEditor::Load() {
  TXMLTag* bv = BrickVal();
  TZvTopic* topic = FBinding.Topic();
  // isHidden tells whether the page itself was hidden, not whether it is on screen, so a page
  // inside a window not yet shown is still loaded.
  if (!bv || !topic || !FPage || FPage->isHidden()) return;
  const QDateTime stored = bv->ReadDateTime(QStringLiteral("countdown.date"));
  // A countdown without a date of its own shows one; it is written with the first change.
  const QDateTime date = CountdownHasDate(stored) ? stored : CountdownDefaultDate(QDateTime::currentDateTime());
  FDate->setDate(date.date());
  FTime->setTime(date.time());
  // The stored flag has the opposite sense of circles: true selects entry 0, false or a missing
  // key entry 1.
  const bool textOnly = bv->ReadBool(QStringLiteral("countdown.nocircles"), false);
  FStyle->setCurrentIndex(textOnly ? 0 : 1);
  FWidth->setCurrentText(CountdownSizeShown(bv->ReadString(QStringLiteral("countdown.width"), QStringLiteral("780"))));
  FHeight->setCurrentText(
      CountdownSizeShown(bv->ReadString(QStringLiteral("countdown.height"), QStringLiteral("180"))));
  ShowCountdownColor(FBackground,
                     bv->ReadString(QStringLiteral("countdown.circle_bkcolor"), QStringLiteral("#60686F")));
  static const char* const kDefaults[] = {"#FFCC66", "#99CCFF", "#BBFFBB", "#FF9999"};
  // For i = 2 this reads "countdown.minutes.show", on by default, and "countdown.minutes.color",
  // with #BBFFBB as default.
  for (size_t i = 0; i < FUnits.size(); ++i) {
    const QString unit = QStringLiteral("countdown.") + QString::fromLatin1(kUnits[i]);
    FUnits[i]->setChecked(bv->ReadBool(unit + QStringLiteral(".show"), true));
    ShowCountdownColor(FUnitColors[i],
                       bv->ReadString(unit + QStringLiteral(".color"), QString::fromLatin1(kDefaults[i])));
  }
  // The flag picks the label: true for the coming event, false for the text shown once it is
  // reached.
  FStartLabel->setText(BrickVal_GetCountdownLabel(*topic, bv, true));
  FEndLabel->setText(BrickVal_GetCountdownLabel(*topic, bv, false));
  const QString redirect = ReadSiteLocString(bv, QStringLiteral("countdown.redirect"), QString());
  FRedirectAddress->setText(redirect);
  // The end action has no key of its own; it is worked out from the redirect address and the
  // count_past_zero flag. Checking one button turns off the others, as they share a parent.
  switch (CountdownEndMode(redirect, bv->ReadBool(QStringLiteral("countdown.count_past_zero"), false))) {
  case TZvCountdownEnd::Redirect: FRedirect->setChecked(true); break;
  case TZvCountdownEnd::CountPastZero: FCountPastZero->setChecked(true); break;
  case TZvCountdownEnd::HideAtZero: FHideAtZero->setChecked(true); break;
  }
  // Needed here because the changes made above were stopped by the guard in Changed and never
  // reached its own call.
  UpdateEnablers();
}

// Since every value is written, a default that Load only displayed, such as the date, is stored
// with the first change to any control.
void TZvCountdownEditor::Changed() {
  // Also makes sure that the paragraph and the topic used below are not null.
  if (!Writable()) return;
  TXMLTag* bv = BrickVal();
  TZvTopic& topic = *FBinding.Topic();
  BrickVal_SetCountdownLabel(topic, bv, true, FStartLabel->text());
  BrickVal_SetCountdownLabel(topic, bv, false, FEndLabel->text());
  bv->WriteDateTime(QStringLiteral("countdown.date"), QDateTime(FDate->date(), FTime->time()));
  bv->WriteString(QStringLiteral("countdown.width"), CountdownSizeValue(FWidth->currentText()));
  bv->WriteString(QStringLiteral("countdown.height"), CountdownSizeValue(FHeight->currentText()));
  for (size_t i = 0; i < FUnits.size(); ++i)
    bv->WriteBool(QStringLiteral("countdown.") + QString::fromLatin1(kUnits[i]) + QStringLiteral(".show"),
                  FUnits[i]->isChecked());
  // "Stop and hide" is stored as false here together with no redirect.
  bv->WriteBool(QStringLiteral("countdown.count_past_zero"), FCountPastZero->isChecked());
  const QString redirect = CountdownRedirectValue(FRedirectAddress->text());
  // The address is stored only while its button is on and the text gives a value; otherwise the
  // key goes, so that an old address cannot bring the redirect back at the next load. The line
  // edit itself keeps its text.
  if (FRedirect->isChecked() && !redirect.isEmpty())
    WriteSiteLocString(bv, QStringLiteral("countdown.redirect"), redirect);
  else
    bv->DeleteTag(QStringLiteral("countdown.redirect"));
  // Entry 1 means circles; entry 0, or no selection (-1), takes the text-only branch.
  if (FStyle->currentIndex() > 0) {
    bv->WriteBool(QStringLiteral("countdown.nocircles"), false);
    bv->WriteString(QStringLiteral("countdown.circle_bkcolor"), FBackground->SelectedHTML());
    for (size_t i = 0; i < FUnits.size(); ++i)
      bv->WriteString(QStringLiteral("countdown.") + QString::fromLatin1(kUnits[i]) + QStringLiteral(".color"),
                      FUnitColors[i]->SelectedHTML());
  } else {
    // Text only: the colours stay for a return to circles.
    bv->WriteBool(QStringLiteral("countdown.nocircles"), true);
  }
  // Runs before Write, so the page already fits the new state when the preview is told.
  UpdateEnablers();
  Write(TZvPreviewScope::Object);
}

// Takes its input from the controls rather than the paragraph, so it works the same after a load
// and in the middle of a change.
void TZvCountdownEditor::UpdateEnablers() {
  const TZvCountdownEnablers e = CountdownEnablers(
      FStyle->currentIndex() == 1,
      {FUnits[0]->isChecked(), FUnits[1]->isChecked(), FUnits[2]->isChecked(), FUnits[3]->isChecked()},
      FRedirect->isChecked());
  for (size_t i = 0; i < e.UnitColorsEnabled.size(); ++i) FUnitColors[i]->setEnabled(e.UnitColorsEnabled[i]);
  // The caption goes with its box; hiding only one would leave half a row.
  FBackgroundLabel->setVisible(e.BackgroundShown);
  FBackground->setVisible(e.BackgroundShown);
  FEndCaption->setText(e.RedirectShown ? ZvTr("URL (web address)") : ZvTr("Text to display once the event is occured"));
  // The buddy moves along with the caption, so it leads to the field that is visible.
  FEndCaption->setBuddy(e.RedirectShown ? FRedirectAddress : FEndLabel);
  // The two fields share one place, and exactly one of them is shown. The hidden one keeps its
  // text, and Changed still reads it.
  FRedirectAddress->setVisible(e.RedirectShown);
  FEndLabel->setVisible(!e.RedirectShown);
}
