/*
 * Shows and edits the shipping price table of one delivery zone, for one measure at a time:
 * amount, weight or quantity. Edits hand their text to the rules object FRates, which accepts it
 * or answers with a message and the field to focus. After an accepted step change ShowRates builds
 * FRates anew from FZone and refills the widgets, and the page then signals the modification to
 * its owner. FUpdating marks the times when the code itself fills widgets, so that their change
 * signals are not taken for user input. SetZone must have given a zone before any edit has effect.
 */
#include "fzvShippingRatesPage.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "fzvCustomForm.h"
#include "fzvDataModule.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvShopControls.h"
#include "uzvTaxesLogic.h"
#include "uzvTextArgs.h"

namespace {

// Each list item carries its raw step string under this role, so limit and price are split from
// the data and not from the displayed text.
constexpr int kStepRole = Qt::UserRole;

// Captions come in as untranslated source text; the constructor runs TranslateWidgetTree over the
// finished controls. Wrapping is on by default, so a label that must stay on one line has to
// switch it off.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// Auto-default is switched off because a push button in a dialog would otherwise be a candidate
// for the Enter key, and Enter in an edit could then press it.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// A translated text with every occurrence of a word replaced without regard to case.
QString ReplaceWord(QString text, const QString& word, const QString& by) {
  // An empty word would match at every position and the loop below would never end.
  if (word.isEmpty()) return text;
  // The search goes on after the inserted text, so a replacement that contains the word is not
  // replaced again. With "Minimum price", "Price" and "Amount" the match is at 8, the text becomes
  // "Minimum Amount" and the next search starts at 14.
  for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(word, at + by.size(), Qt::CaseInsensitive))
    text.replace(at, word.size(), by);
  return text;
}

// The caption of the minimum box and of the maximum box, and the unit word of a measure.
QString MinimumCaption(TShippingMeasure m) {
  switch (m) {
  case TShippingMeasure::Amount: {
    // The bare word for the amount is cut out of a longer translated text: "Amount (%s)" without "
    // (%s)" leaves "Amount". It then takes the place of the price word, so the English caption
    // reads "Minimum Amount".
    const QString amount = QString(ZvTr("Amount (%s)")).remove(ZvTr(" (%s)"));
    return UpperFirstChar(ReplaceWord(ZvTr("Minimum price"), ZvTr("Price"), amount));
  }
  case TShippingMeasure::Weight: {
    const QString text = ZvTr("Minimum weight per order");
    // Cuts the text at its first " p": in "Minimum weight per order" that is position 14, which
    // leaves "Minimum weight". A translation without " p" is kept whole.
    const qsizetype p = text.indexOf(QStringLiteral(" p"));
    return (p < 0 ? text : text.left(p + 1)).trimmed();
  }
  case TShippingMeasure::Quantity: return ZvTr("Quantity") + QStringLiteral(" min.");
  }
  return QString();
}

QString MaximumCaption(TShippingMeasure m) {
  switch (m) {
  case TShippingMeasure::Amount: return ZvTr("Maximum amount");
  case TShippingMeasure::Weight: return ZvTr("Maximum weight");
  case TShippingMeasure::Quantity: return ZvTr("Maximum quantity");
  }
  return QString();
}

// The unit for the additional price hint. The shop's own currency or weight unit is used when it
// holds more than blanks, otherwise a general translated word, so the sentence never has a gap.
QString UnitWord(TShippingMeasure m, const TShippingRatesFormat& f) {
  switch (m) {
  case TShippingMeasure::Amount:
    return f.CurrencyString.trimmed().isEmpty() ? ZvTr("amount unit") : f.CurrencyString.trimmed();
  case TShippingMeasure::Weight:
    return f.WeightUnit.trimmed().isEmpty() ? ZvTr("weight unit") : f.WeightUnit.trimmed();
  case TShippingMeasure::Quantity: return ZvTr("unit");
  }
  return QString();
}

void PlainMessage(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK); }

} // namespace

// The measures are added after the translation pass because MeasureChoice supplies their final
// texts. Both panels stay hidden until SetZone has a zone to show.
TZvShippingRatesPage::TZvShippingRatesPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tabShippingPrices"));
  BuildControls();
  TranslateWidgetTree(this);
  // The order matters: SelectedMeasure casts the combo index straight to TShippingMeasure, and
  // SetZone casts the other way. Each item must therefore sit at the numeric value of its measure.
  for (TShippingMeasure m : {TShippingMeasure::Amount, TShippingMeasure::Weight, TShippingMeasure::Quantity})
    cbxShippingMethod->addItem(TZvShippingRates::MeasureChoice(m));
  pnlAddFirstLimit->hide();
  pnlLimitsAndPrices->hide();
  btnSaveShippingMaxValues->hide();
}

// Defined here, where the class that FRates points to is fully known, as the deletion by the
// unique pointer requires.
TZvShippingRatesPage::~TZvShippingRatesPage() = default;

// Creates the controls, then sets tab order, key filter and connections. The first-price panel and
// the steps panel share one layout, and ShowRates makes exactly one of them visible, depending on
// whether the table has steps.
void TZvShippingRatesPage::BuildControls() {
  auto* v = new QVBoxLayout(this);
  lblShippingMethod = MakeLabel(this, "lblShippingMethod", ZvTrNoop("Shipping price values for this shipment depends on..."));
  v->addWidget(lblShippingMethod);
  auto* methodRow = new QHBoxLayout;
  cbxShippingMethod = new QComboBox(this);
  cbxShippingMethod->setObjectName(QStringLiteral("cbxShippingMethod"));
  lblShippingMethod->setBuddy(cbxShippingMethod);
  imgShippingPricesHint = ShopControls::SpeedButton(this, "imgShippingPricesHint", ZvTrNoop("Help"), "information-outline");
  methodRow->addWidget(cbxShippingMethod, 1);
  methodRow->addWidget(imgShippingPricesHint);
  v->addLayout(methodRow);

  // The first price of an empty table.
  pnlAddFirstLimit = new QWidget(this);
  pnlAddFirstLimit->setObjectName(QStringLiteral("pnlAddFirstLimit"));
  auto* first = new QVBoxLayout(pnlAddFirstLimit);
  first->setContentsMargins(0, 0, 0, 0);
  // Left without a caption because the text names the chosen measure; ShowRates sets it.
  lblNoShippingPricesDefined = MakeLabel(pnlAddFirstLimit, "lblNoShippingPricesDefined", "");
  lblAddFirstLimit = MakeLabel(pnlAddFirstLimit, "lblAddFirstLimit",
                               ZvTrNoop("Enter below the minimum shipping price and then click on the \"Add\" button to "
                                        "complete your list of values and limits."));
  first->addWidget(lblNoShippingPricesDefined);
  first->addWidget(lblAddFirstLimit);
  auto* firstRow = new QHBoxLayout;
  lblInitShippingValue = MakeLabel(pnlAddFirstLimit, "lblInitShippingValue", ZvTrNoop("Shipping price"));
  // This caption stands in a row beside its edit, so the wrapping set by MakeLabel is undone.
  lblInitShippingValue->setWordWrap(false);
  edtInitShippingValue = MakeEdit(pnlAddFirstLimit, "edtInitShippingValue");
  lblInitShippingValue->setBuddy(edtInitShippingValue);
  btnAddFirstLimit = MakeButton(pnlAddFirstLimit, "btnAddFirstLimit", ZvTrNoop("Add"));
  firstRow->addWidget(lblInitShippingValue);
  firstRow->addWidget(edtInitShippingValue);
  firstRow->addWidget(btnAddFirstLimit);
  firstRow->addStretch(1);
  first->addLayout(firstRow);
  first->addStretch(1);
  v->addWidget(pnlAddFirstLimit, 1);

  // The steps, the table's limits and one step.
  pnlLimitsAndPrices = new QWidget(this);
  pnlLimitsAndPrices->setObjectName(QStringLiteral("pnlLimitsAndPrices"));
  auto* steps = new QHBoxLayout(pnlLimitsAndPrices);
  steps->setContentsMargins(0, 0, 0, 0);
  lbxShippingRates = new QListWidget(pnlLimitsAndPrices);
  lbxShippingRates->setObjectName(QStringLiteral("lbxShippingRates"));
  steps->addWidget(lbxShippingRates, 3);
  auto* right = new QVBoxLayout;

  gbxShippingLimits = new QGroupBox(pnlLimitsAndPrices);
  gbxShippingLimits->setObjectName(QStringLiteral("gbxShippingLimits"));
  auto* limits = new QFormLayout(gbxShippingLimits);
  // The captions of the minimum, the maximum and the step limit depend on the measure and are
  // filled in by ShowRates.
  lblShippingLimitMin = MakeLabel(gbxShippingLimits, "lblShippingLimitMin", "");
  edtShippingLimitMin = MakeEdit(gbxShippingLimits, "edtShippingLimitMin");
  lblShippingLimitMax = MakeLabel(gbxShippingLimits, "lblShippingLimitMax", "");
  edtShippingLimitMax = MakeEdit(gbxShippingLimits, "edtShippingLimitMax");
  lblUnitValueBeyongMax = MakeLabel(gbxShippingLimits, "lblUnitValueBeyongMax", ZvTrNoop("Additional linear price"));
  edtUnitValueBeyongMax = MakeEdit(gbxShippingLimits, "edtUnitValueBeyongMax");
  // Created without a hint text: ShowRates writes the tool tip for the measure, and
  // imgAdditionalPriceHintClick reads it back as the first part of its message.
  imgAdditionalPriceHint = ShopControls::SpeedButton(gbxShippingLimits, "imgAdditionalPriceHint", "", "information-outline");
  lblShippingLimitMin->setBuddy(edtShippingLimitMin);
  lblShippingLimitMax->setBuddy(edtShippingLimitMax);
  lblUnitValueBeyongMax->setBuddy(edtUnitValueBeyongMax);
  auto* beyondRow = new QHBoxLayout;
  beyondRow->addWidget(edtUnitValueBeyongMax, 1);
  beyondRow->addWidget(imgAdditionalPriceHint);
  limits->addRow(lblShippingLimitMin, edtShippingLimitMin);
  limits->addRow(lblShippingLimitMax, edtShippingLimitMax);
  limits->addRow(lblUnitValueBeyongMax, beyondRow);
  btnSaveShippingMaxValues = MakeButton(gbxShippingLimits, "btnSaveShippingMaxValues", ZvTrNoop("Save"));
  limits->addRow(QString(), btnSaveShippingMaxValues);
  right->addWidget(gbxShippingLimits);

  gbxShippingStep = new QGroupBox(pnlLimitsAndPrices);
  gbxShippingStep->setObjectName(QStringLiteral("gbxShippingStep"));
  auto* step = new QFormLayout(gbxShippingStep);
  lblLimit = MakeLabel(gbxShippingStep, "lblLimit", "");
  edtShippingLimit = MakeEdit(gbxShippingStep, "edtShippingLimit");
  lblShippingValue = MakeLabel(gbxShippingStep, "lblShippingValue", ZvTrNoop("Shipping price"));
  edtShippingValue = MakeEdit(gbxShippingStep, "edtShippingValue");
  lblLimit->setBuddy(edtShippingLimit);
  lblShippingValue->setBuddy(edtShippingValue);
  step->addRow(lblLimit, edtShippingLimit);
  step->addRow(lblShippingValue, edtShippingValue);
  auto* stepButtons = new QHBoxLayout;
  btnAddShipping = MakeButton(gbxShippingStep, "btnAddShipping", ZvTrNoop("Add"));
  dvlModifyNewShippingLimit =
      ShopControls::SpeedButton(gbxShippingStep, "dvlModifyNewShippingLimit", ZvTrNoop("Modify the selected price (=)"), "pencil-outline");
  dvlDeleteNewShippingLimit =
      ShopControls::SpeedButton(gbxShippingStep, "dvlDeleteNewShippingLimit", ZvTrNoop("Delete the selected price"), "delete-outline");
  stepButtons->addWidget(btnAddShipping);
  stepButtons->addWidget(dvlModifyNewShippingLimit);
  stepButtons->addWidget(dvlDeleteNewShippingLimit);
  stepButtons->addStretch(1);
  step->addRow(QString(), stepButtons);
  right->addWidget(gbxShippingStep);
  right->addStretch(1);
  steps->addLayout(right, 2);
  v->addWidget(pnlLimitsAndPrices, 1);

  // The Tab key goes from the list to the step fields first and to the limits after them, although
  // the limits box is laid out above the step box.
  setTabOrder(cbxShippingMethod, imgShippingPricesHint);
  setTabOrder(imgShippingPricesHint, edtInitShippingValue);
  setTabOrder(edtInitShippingValue, btnAddFirstLimit);
  setTabOrder(btnAddFirstLimit, lbxShippingRates);
  setTabOrder(lbxShippingRates, edtShippingLimit);
  setTabOrder(edtShippingLimit, edtShippingValue);
  setTabOrder(edtShippingValue, btnAddShipping);
  setTabOrder(btnAddShipping, dvlModifyNewShippingLimit);
  setTabOrder(dvlModifyNewShippingLimit, dvlDeleteNewShippingLimit);
  setTabOrder(dvlDeleteNewShippingLimit, edtShippingLimitMin);
  setTabOrder(edtShippingLimitMin, edtShippingLimitMax);
  setTabOrder(edtShippingLimitMax, edtUnitValueBeyongMax);
  setTabOrder(edtUnitValueBeyongMax, imgAdditionalPriceHint);
  setTabOrder(imgAdditionalPriceHint, btnSaveShippingMaxValues);

  // The filter sees single key presses only. Pasted text does not pass through it as a printable
  // key, which is why the textChanged handlers connected below look at the text as a whole.
  for (QLineEdit* e : {edtInitShippingValue, edtShippingLimit, edtShippingValue, edtShippingLimitMin,
                       edtShippingLimitMax, edtUnitValueBeyongMax})
    e->installEventFilter(this);

  // The activated signal comes only from a choice by the user, so the setCurrentIndex calls in
  // SetZone and ShowRates do not lead back into the handler.
  connect(cbxShippingMethod, &QComboBox::activated, this, [this] { cbxShippingMethodChange(); });
  connect(imgShippingPricesHint, &QToolButton::clicked, this, [this] { imgShippingPricesHintClick(); });
  connect(imgAdditionalPriceHint, &QToolButton::clicked, this, [this] { imgAdditionalPriceHintClick(); });
  connect(btnAddFirstLimit, &QPushButton::clicked, this, [this] { btnAddFirstLimitClick(); });
  // Unlike activated, this signal also comes when the code clears the list or sets the row, hence
  // the test of FUpdating.
  connect(lbxShippingRates, &QListWidget::currentRowChanged, this, [this] {
    if (!FUpdating) lbxShippingRatesClick();
  });
  connect(btnAddShipping, &QPushButton::clicked, this, [this] { btnAddShippingClick(); });
  connect(dvlModifyNewShippingLimit, &QToolButton::clicked, this, [this] { dvlModifyNewShippingLimitClick(); });
  connect(dvlDeleteNewShippingLimit, &QToolButton::clicked, this, [this] { dvlDeleteNewShippingLimitClick(); });
  connect(btnSaveShippingMaxValues, &QPushButton::clicked, this, [this] { btnSaveShippingMaxValuesClick(); });
  connect(edtInitShippingValue, &QLineEdit::textChanged, this, [this] { NumberEditChanged(edtInitShippingValue, true); });
  connect(edtShippingValue, &QLineEdit::textChanged, this, [this] { NumberEditChanged(edtShippingValue, true); });
  for (QLineEdit* e : {edtShippingLimitMin, edtShippingLimitMax, edtUnitValueBeyongMax})
    connect(e, &QLineEdit::textChanged, this, [this, e] { LimitEditChanged(e); });
}

TShippingMeasure TZvShippingRatesPage::SelectedMeasure() const {
  // Without a current item the index is -1, which is raised to 0 and so read as the first measure.
  return static_cast<TShippingMeasure>(qMax(0, cbxShippingMethod->currentIndex()));
}

// Keeps the pointer, not a copy: the zone must stay alive and in place until the next call. Null
// empties the page and hides both panels.
void TZvShippingRatesPage::SetZone(TShipmentData* zone, const TShippingRatesFormat& format) {
  FZone = zone;
  FFormat = format;
  if (!zone) {
    // Without FRates the edit handlers return at their first line, so nothing can be changed while
    // no zone is set.
    FRates.reset();
    pnlAddFirstLimit->hide();
    pnlLimitsAndPrices->hide();
    return;
  }
  // The zone itself decides which measure is shown first. The combo is set beforehand because
  // ShowRates with -1 keeps whatever it holds.
  cbxShippingMethod->setCurrentIndex(int(TZvShippingRates::StartMeasure(*zone)));
  ShowRates(-1, -1);
}

// Rebuilds the page from FZone. A measure outside 0 to 2 keeps the combo's choice, and a step
// outside the list selects nothing and empties the step fields. Callers must read the current row
// and the typed texts before calling, since both are replaced here.
void TZvShippingRatesPage::ShowRates(int measure, int step) {
  if (!FZone) return;
  // The previous value is restored at the end instead of false, so a call made during another
  // filling does not end that filling's protection.
  const bool wasUpdating = FUpdating;
  FUpdating = true;
  lbxShippingRates->clear();
  if (measure >= 0 && measure <= 2) cbxShippingMethod->setCurrentIndex(measure);
  if (cbxShippingMethod->currentIndex() < 0) {
    pnlAddFirstLimit->hide();
    pnlLimitsAndPrices->hide();
    FUpdating = wasUpdating;
    return;
  }
  const TShippingMeasure m = SelectedMeasure();
  // Replaces the rules object; nothing obtained by reference from the former one may be used after
  // this.
  FRates = std::make_unique<TZvShippingRates>(*FZone, m, FFormat);

  lblNoShippingPricesDefined->setText(
      FillTextArgs(ZvTr("No shipping prices are defined yet for this shipment depending on %s."),
                   {cbxShippingMethod->currentText()}));
  QPalette pal = lblNoShippingPricesDefined->palette();
  // The text is red when the zone has no steps at all, and in the normal colour when HasAnySteps
  // finds some. The normal colour is taken from the page, as the label may still be red from an
  // earlier call.
  pal.setColor(QPalette::WindowText, TZvShippingRates::HasAnySteps(*FZone) ? palette().color(QPalette::WindowText)
                                                                           : QColor(Qt::red));
  lblNoShippingPricesDefined->setPalette(pal);

  const bool empty = FRates->Steps().isEmpty();
  pnlAddFirstLimit->setVisible(empty);
  pnlLimitsAndPrices->setVisible(!empty);
  if (!empty) {
    lblLimit->setText(TZvShippingRates::MeasureLabel(m));
    lblShippingLimitMax->setText(MaximumCaption(m));
    lblShippingLimitMin->setText(MinimumCaption(m));
    // Filling these boxes fires textChanged. Without FUpdating, LimitEditChanged would take it for
    // typing and offer the Save button.
    edtShippingLimitMax->setText(FRates->Shown(FRates->Maximum()));
    edtUnitValueBeyongMax->setText(FRates->Shown(FRates->Beyond()));
    edtShippingLimitMin->setText(FRates->Shown(FRates->Minimum()));
    // The boxes now hold the stored limits again, so there is nothing left to save; limits typed
    // but not saved are gone.
    btnSaveShippingMaxValues->hide();
    // For weight with the unit "kg" the English hint reads "Additional price for each kg beyond
    // the maximum weight".
    imgAdditionalPriceHint->setToolTip(FillTextArgs(ZvTr("Additional price for each %s beyond the %s"),
                                                    {UnitWord(m, FFormat), lblShippingLimitMax->text().toLower()}));
    for (int i = 0; i < FRates->Steps().size(); ++i) {
      // Passing the list to the constructor appends the item and gives the list its ownership.
      auto* item = new QListWidgetItem(FRates->StepText(i), lbxShippingRates);
      item->setData(kStepRole, FRates->Steps().at(i));
    }
  }
  // The row is checked against the refilled list, so a step index that no longer exists ends in
  // empty fields.
  if (step >= 0 && step < lbxShippingRates->count()) {
    lbxShippingRates->setCurrentRow(step);
    FillStepEdits(step);
  } else {
    edtShippingLimit->clear();
    edtShippingValue->clear();
  }
  FUpdating = wasUpdating;
}

// An index outside the list, such as -1 for no selection, yields two empty strings.
void TZvShippingRatesPage::GetRateItem(int index, QString& limit, QString& price) const {
  limit.clear();
  price.clear();
  if (index < 0 || index >= lbxShippingRates->count()) return;
  TZvShippingRates::GetRateItem(lbxShippingRates->item(index)->data(kStepRole).toString(), limit, price);
}

// The texts go through FRates->Shown to be put in the form meant for the user. FUpdating is set so
// that NumberEditChanged does not react, which would turn an empty price into "0".
void TZvShippingRatesPage::FillStepEdits(int index) {
  QString limit, price;
  GetRateItem(index, limit, price);
  const bool wasUpdating = FUpdating;
  FUpdating = true;
  edtShippingLimit->setText(FRates ? FRates->Shown(limit) : limit);
  edtShippingValue->setText(FRates ? FRates->Shown(price) : price);
  FUpdating = wasUpdating;
}

void TZvShippingRatesPage::lbxShippingRatesClick() { FillStepEdits(lbxShippingRates->currentRow()); }

// The single place that emits ShipmentsModified. It is silent while FUpdating is set, so handlers
// call it outside their own fillings.
void TZvShippingRatesPage::Changed() {
  if (!FUpdating) Q_EMIT ShipmentsModified();
}

// Returns true when the rules object turned the input down, after showing its message and moving
// the focus to the field concerned. The caller then has to stop without redrawing, so that the
// typed text stays for correction.
bool TZvShippingRatesPage::Refused(const TShippingRatesOutcome& outcome) {
  if (outcome.Ok) return false;
  PlainMessage(outcome.Message);
  QWidget* focus = nullptr;
  switch (outcome.Focus) {
  case TShippingRatesFocus::FirstPrice: focus = edtInitShippingValue; break;
  case TShippingRatesFocus::Limit: focus = edtShippingLimit; break;
  case TShippingRatesFocus::Price: focus = edtShippingValue; break;
  case TShippingRatesFocus::Steps: focus = lbxShippingRates; break;
  case TShippingRatesFocus::Minimum: focus = edtShippingLimitMin; break;
  case TShippingRatesFocus::Maximum: focus = edtShippingLimitMax; break;
  case TShippingRatesFocus::Beyond: focus = edtUnitValueBeyongMax; break;
  case TShippingRatesFocus::None: break;
  }
  // The field can be on the hidden panel or on a tab that is not in front, where it should not get
  // the focus.
  if (focus && focus->isVisible()) focus->setFocus();
  return true;
}

// The combo already holds the user's choice, so ShowRates gets -1 and reads the measure from
// there.
void TZvShippingRatesPage::cbxShippingMethodChange() {
  if (FUpdating || !FZone) return;
  ShowRates(-1, -1);
  Changed();
}

// Starts an empty table with its first price. The zone is reported as ticked before
// ShipmentsModified goes out, so a receiver that saves on the second signal can already have the
// new tick.
void TZvShippingRatesPage::btnAddFirstLimitClick() {
  if (FUpdating || !FRates) return;
  if (Refused(FRates->AddFirstPrice(edtInitShippingValue->text()))) return;
  Q_EMIT ZoneTickChanged(true);
  Changed();
  {
    // Emptying the box by hand-set code would make NumberEditChanged put "0" into it, so the
    // handler is held off for this one line.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    edtInitShippingValue->clear();
    FUpdating = wasUpdating;
  }
  // The table now has a step, so this swaps the first-price panel for the steps panel and selects
  // row 0. Only then can the limit field be visible and take the focus.
  ShowRates(-1, 0);
  if (edtShippingLimit->isVisible()) edtShippingLimit->setFocus();
}

// Adds a step, or changes the selected one when add is false. True means that the table was
// changed and redrawn; eventFilter relies on this before it moves on to the next step.
bool TZvShippingRatesPage::AddOrModifyRate(bool add) {
  if (FUpdating || !FRates) return false;
  int selected = lbxShippingRates->currentRow();
  if (Refused(FRates->AddOrModify(add, selected, edtShippingLimit->text(), edtShippingValue->text()))) return false;
  ShowRates(-1, selected);
  Changed();
  return true;
}

void TZvShippingRatesPage::dvlDeleteNewShippingLimitClick() {
  if (FUpdating || !FRates) return;
  // Read before ShowRates clears the list. When Delete returns false, nothing is redrawn or
  // signalled.
  int selected = lbxShippingRates->currentRow();
  if (!FRates->Delete(selected)) return;
  if (selected < 0) {
    // No starting price any more: the zone is not offered.
    Q_EMIT ZoneTickChanged(false);
    ShowRates(-1, -1);
  } else {
    ShowRates(-1, selected);
  }
  Changed();
}

void TZvShippingRatesPage::btnSaveShippingMaxValuesClick() {
  if (FUpdating || !FRates) return;
  // The maximum comes before the minimum here. All three arguments are strings, so the compiler
  // would not notice an exchange.
  if (Refused(FRates->SaveLimits(edtShippingLimitMax->text(), edtShippingLimitMin->text(),
                                 edtUnitValueBeyongMax->text())))
    return;
  Changed();
  // The page is not redrawn after saving, so the button is hidden by hand. After a refusal it
  // stays visible for another try.
  btnSaveShippingMaxValues->hide();
}

void TZvShippingRatesPage::imgShippingPricesHintClick() {
  PlainMessage(
      ZvTr("You can define different shipping price tables depending on the total weight of your order, on the "
           "total amount or the quantity.") +
      u' ' +
      ZvTr("If you choose to define different shipping price tables (like for instance one depending on the weight "
           "but also another one depending on the total amount) then the cheapest one will be the one applicable "
           "to your customers") +
      QStringLiteral("\r\n") +
      ZvTr("For more information and examples please see our online help page related to shipments."));
}

void TZvShippingRatesPage::imgAdditionalPriceHintClick() {
  PlainMessage(
      imgAdditionalPriceHint->toolTip() + QStringLiteral("\r\n\r\n") +
      ZvTr("Leave this field blank if you have entered a maximum and want this shipment not to be used beyond this "
           "maximum."));
}

// Keeps a price field readable: text that cannot be read as a number becomes "0", and with
// zeroWhenEmpty so does an empty field. The zero is selected, so after clearing "12" the field
// shows "0" and typing 5 gives "5", not "05".
void TZvShippingRatesPage::NumberEditChanged(QLineEdit* edit, bool zeroWhenEmpty) {
  if (FUpdating || !FRates) return;
  const QString text = edit->text();
  if ((text.isEmpty() && zeroWhenEmpty) || (!text.isEmpty() && !FRates->ReadTyped(text))) {
    // Without the blocker, setText would fire textChanged and enter this handler again.
    const QSignalBlocker block(edit);
    edit->setText(QStringLiteral("0"));
    edit->selectAll();
  }
}

// Unreadable text is emptied here instead of becoming "0", because blank has its own meaning for
// the additional price: the shipment is not used beyond the maximum. Each edit by the user brings
// up the Save button, since limits are stored only through it.
void TZvShippingRatesPage::LimitEditChanged(QLineEdit* edit) {
  if (FUpdating || !FRates) return;
  if (!edit->text().isEmpty() && !FRates->ReadTyped(edit->text())) {
    const QSignalBlocker block(edit);
    edit->clear();
  }
  btnSaveShippingMaxValues->show();
}

// Decides on each key typed into the number fields; returning true swallows the key.
bool TZvShippingRatesPage::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  // Arrows, Backspace and Ctrl shortcuts do not yield exactly one printable character, so they
  // keep their usual effect.
  if (text.size() != 1 || !text.at(0).isPrint()) return QWidget::eventFilter(watched, event);
  const QChar c = text.at(0);
  if (edit == edtShippingLimit || edit == edtShippingValue) {
    // In the two step fields + adds a step and = modifies the selected one. In the other fields
    // both keys are dropped at the end of this method.
    if (c == u'+' || c == u'=') {
      if (AddOrModifyRate(c == u'+')) {
        const int selected = lbxShippingRates->currentRow();
        // After a successful change the next step is selected, so a table can be worked through
        // from the keyboard. With four steps, row 1 leads to row 2, while row 3 is the last and
        // stays.
        if (selected >= 0 && selected < lbxShippingRates->count() - 1) {
          lbxShippingRates->setCurrentRow(selected + 1);
          FillStepEdits(selected + 1);
          edtShippingLimit->setFocus();
        }
      }
      // Swallowed even when the change was refused, so the sign never lands in the number.
      return true;
    }
    // Clears the field. The limit stays empty, but the price shows "0" at once because
    // NumberEditChanged replaces an empty text.
    if (c == u'*') {
      edit->clear();
      return true;
    }
  }
  if (c.isDigit()) return false;
  // With a comma as separator, a typed point is inserted as a comma and the key itself swallowed,
  // while a typed comma passes through. With a point as separator, a typed comma is dropped like
  // any other character.
  if (c == u'.' || c == FFormat.DecimalSeparator) {
    // Typed as the user's decimal separator whichever of the two keys was pressed.
    if (c != FFormat.DecimalSeparator) edit->insert(QString(FFormat.DecimalSeparator));
    else return false;
    return true;
  }
  // This covers the minus sign and the space too, so neither can be typed into a number.
  return true; // every other character is dropped
}
