/*
 * Edits the taxes of a shop: a list of taxes on the left, an editor with a grid of delivery zones
 * for the selected one, and a second stacked page that adds an empty tax or presets. FillPage
 * loads the site's taxes into FTaxes, which is the working copy; row i of lbxTaxes stands for
 * FTaxes[i], so inserts, removals and moves must change both. Field edits go through EditTax into
 * the selected tax, and WritePage saves FTaxes without reading the editor again. ShowTax moves
 * data the other way and holds FUpdating while it fills the widgets, so their change signals are
 * not taken for user edits.
 */
#include "fzvDialogTaxes.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

#include "fzvDialogSelectCountries.h"
#include "sDVGettext.h"
#include "sDVLocale.h"
#include "sDVNames.h"
#include "uzvAppServices.h"
#include "uzvShopControls.h"
#include "uzvShopLists.h"
#include "uzvSite.h"
#include "uzvTextArgs.h"

using namespace ShopControls;

namespace {

// Column 0 of the zone grid shows readable country names; the codes that are stored go under this
// role. Code that rebuilds or tests a zone must read the role, not the cell text.
constexpr int kZoneRole = Qt::UserRole;

// The names of the shipped tax presets' rates and taxes, for the catalogues.
[[maybe_unused]] constexpr const char* kPresetNames[] = {
    ZvTrNoop("Standard rate"),  ZvTrNoop("Reduced rate"),   ZvTrNoop("Reduced rate 1"),
    ZvTrNoop("Reduced rate 2"), ZvTrNoop("Reduced rate 3"), ZvTrNoop("Sales tax"),
};

// Country names follow the language of the user interface, not that of the site.
LCID TaxesUILCID() { return LCIDFromLanguageCode(GetUILangCode()); }

// The value column: digits and one "." typed; a rate shown with " %".
class TZoneValueDelegate : public QStyledItemDelegate {
public:
  // The tax type is asked for through a callback at each paint, so one delegate serves both types
  // and a repaint is enough after the type changes.
  TZoneValueDelegate(QObject* parent, std::function<bool()> isRate)
      : QStyledItemDelegate(parent), FIsRate(std::move(isRate)) {}
  // The suffix exists only on screen: a cell holding "20" is drawn as "20 %" for a rate and "20"
  // for a fixed tax, while item->text() stays "20". An empty cell gets no suffix.
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    const QString text = QStyledItemDelegate::displayText(value, locale);
    return FIsRate() && !text.isEmpty() ? text + QStringLiteral(" %") : text;
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      edit->setObjectName(QStringLiteral("edtZoneValue"));
      // The validator matches the whole text, so "19.6", "5." and "" can be typed, but a sign, a
      // comma or a second point cannot. Values left incomplete are handled later by CheckTaxes.
      static const QRegularExpression number(QStringLiteral("[0-9]*\\.?[0-9]*"));
      edit->setValidator(new QRegularExpressionValidator(number, edit));
    }
    return editor;
  }

private:
  std::function<bool()> FIsRate;
};

} // namespace

// Both pages are built before the handlers are connected, so the default checks of the radio
// buttons trigger nothing. ShowTax(-1) then leaves the editor empty and disabled until a tax is
// there to show.
TZvDialogTaxes::TZvDialogTaxes(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetTaxesModified") {
  setObjectName(QStringLiteral("TZvDialogTaxes"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Taxes")));
  pgcTaxes = new QStackedWidget(this);
  pgcTaxes->setObjectName(QStringLiteral("pgcTaxes"));
  Body()->addWidget(pgcTaxes);
  BuildEditPage();
  BuildNewTaxPage();
  ConnectHandlers();
  pgcTaxes->setCurrentWidget(tabEditTaxes);
  ShowTax(-1);
  FinishCreate();
}

void TZvDialogTaxes::BuildEditPage() {
  tabEditTaxes = new QWidget(pgcTaxes);
  tabEditTaxes->setObjectName(QStringLiteral("tabEditTaxes"));
  pgcTaxes->addWidget(tabEditTaxes);
  auto* v = new QVBoxLayout(tabEditTaxes);
  QLabel* mode = Label(tabEditTaxes, "lblTaxMode", ZvTrNoop("Tax mode"));
  SetBold(mode, true);
  v->addWidget(mode);
  rbtTaxIncl = Radio(tabEditTaxes, "rbtTaxIncl",
                     ZvTrNoop("Product prices are entered and displayed tax included (recommended for B2C)"));
  rbtTaxExcl = Radio(tabEditTaxes, "rbtTaxExcl",
                     ZvTrNoop("Product prices are entered and displayed tax excluded (recommended for B2B)"));
  rbtTaxIncl->setChecked(true);
  v->addWidget(rbtTaxIncl);
  v->addWidget(rbtTaxExcl);

  auto* split = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  lbxTaxes = new QListWidget(tabEditTaxes);
  lbxTaxes->setObjectName(QStringLiteral("lbxTaxes"));
  // The filter brings Ctrl+Up and Ctrl+Down to eventFilter before the list handles them itself.
  lbxTaxes->installEventFilter(this);
  left->addWidget(lbxTaxes, 1);
  auto* taxButtons = new QHBoxLayout;
  sbtAddTax = SpeedButton(tabEditTaxes, "sbtAddTax", ZvTrNoop("Add a new tax"), "plus");
  sbtCopyTax = SpeedButton(tabEditTaxes, "sbtCopyTax", ZvTrNoop("Duplicate selected tax"), "content-copy");
  sbtMoveUp = SpeedButton(tabEditTaxes, "sbtMoveUp", ZvTrNoop("Move tax up (CTRL+UP)"), "arrow-up");
  sbtMoveDown = SpeedButton(tabEditTaxes, "sbtMoveDown", ZvTrNoop("Move tax down (CTRL+DOWN)"), "arrow-down");
  sbtDeleteTax = SpeedButton(tabEditTaxes, "sbtDeleteTax", ZvTrNoop("Delete selected tax"), "delete-outline");
  for (QToolButton* b : {sbtAddTax, sbtCopyTax, sbtMoveUp, sbtMoveDown, sbtDeleteTax}) taxButtons->addWidget(b);
  taxButtons->addStretch(1);
  left->addLayout(taxButtons);
  split->addLayout(left, 1);

  pnlEditor = new QWidget(tabEditTaxes);
  pnlEditor->setObjectName(QStringLiteral("pnlEditor"));
  auto* e = new QVBoxLayout(pnlEditor);
  auto* form = new QFormLayout;
  auto* nameRow = new QHBoxLayout;
  edtTaxName = Edit(pnlEditor, "edtTaxName");
  edtTaxName->setMaxLength(32);
  imgNameHint = SpeedButton(pnlEditor, "imgNameHint", ZvTrNoop("More information"), "information-outline");
  nameRow->addWidget(edtTaxName, 1);
  nameRow->addWidget(imgNameHint);
  form->addRow(Label(pnlEditor, "lblTaxName", ZvTrNoop("Internal name :")), nameRow);
  cbxTaxType = List(pnlEditor, "cbxTaxType");
  // The order matters: index 0 is the rate and index 1 the fixed tax, and ShowTax, the type
  // handler and the delegate of the value column rely on these positions.
  cbxTaxType->addItems({ZvTr("Rate (% of the price)"), ZvTr("Fixed")});
  form->addRow(Label(pnlEditor, "lblTaxType", ZvTrNoop("Tax type :")), cbxTaxType);
  auto* labelRow = new QHBoxLayout;
  edtTaxLabel = Edit(pnlEditor, "edtTaxLabel");
  edtTaxLabel->setMaxLength(48);
  imgLabelHint = SpeedButton(pnlEditor, "imgLabelHint", ZvTrNoop("More information"), "information-outline");
  labelRow->addWidget(edtTaxLabel, 1);
  labelRow->addWidget(imgLabelHint);
  form->addRow(Label(pnlEditor, "lblTaxLabel", ZvTrNoop("Order form label :")), labelRow);
  e->addLayout(form);
  vleZones = new QTableWidget(0, 2, pnlEditor);
  vleZones->setObjectName(QStringLiteral("vleZones"));
  // Captions made of translated texts after the translation of the page.
  vleZones->setHorizontalHeaderLabels({ZvTr("Delivery zone"), ZvTr("Tax value")});
  vleZones->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  vleZones->verticalHeader()->hide();
  vleZones->setSelectionBehavior(QAbstractItemView::SelectRows);
  vleZones->setSelectionMode(QAbstractItemView::SingleSelection);
  vleZones->setTextElideMode(Qt::ElideRight);
  vleZones->setWordWrap(false);
  // Any index other than 1 counts as a rate. The lambda reads the combo box when a cell is drawn,
  // so the box has to exist before the grid is painted.
  vleZones->setItemDelegateForColumn(1, new TZoneValueDelegate(vleZones, [this] { return cbxTaxType->currentIndex() != 1; }));
  vleZones->installEventFilter(this);
  e->addWidget(vleZones, 1);
  auto* zoneButtons = new QHBoxLayout;
  sbtAddZone = SpeedButton(pnlEditor, "sbtAddZone", ZvTrNoop("Add a new zone"), "plus");
  sbtEditZone = SpeedButton(pnlEditor, "sbtEditZone", ZvTrNoop("Edit selected zone"), "pencil");
  sbtDeleteZone = SpeedButton(pnlEditor, "sbtDeleteZone", ZvTrNoop("Delete selected zone"), "delete-outline");
  for (QToolButton* b : {sbtAddZone, sbtEditZone, sbtDeleteZone}) zoneButtons->addWidget(b);
  zoneButtons->addStretch(1);
  e->addLayout(zoneButtons);
  chkAutoApply = Check(pnlEditor, "chkAutoApply", ZvTrNoop("Apply this tax to all your products by default"));
  chkShowByLine = Check(pnlEditor, "chkShowByLine", ZvTrNoop("Display this tax on each product line of the order form"));
  e->addWidget(chkAutoApply);
  e->addWidget(chkShowByLine);
  split->addWidget(pnlEditor, 2);
  v->addLayout(split, 1);
}

void TZvDialogTaxes::BuildNewTaxPage() {
  tabNewTax = new QWidget(pgcTaxes);
  tabNewTax->setObjectName(QStringLiteral("tabNewTax"));
  pgcTaxes->addWidget(tabNewTax);
  auto* v = new QVBoxLayout(tabNewTax);
  rbtAddEmpty = Radio(tabNewTax, "rbtAddEmpty", ZvTrNoop("Add a new empty tax to your shop"));
  rbtAddPreset = Radio(tabNewTax, "rbtAddPreset", ZvTrNoop("Add a predefined set of tax to your shop"));
  rbtAddPreset->setChecked(true);
  v->addWidget(rbtAddEmpty);
  v->addWidget(rbtAddPreset);
  lblTaxPreset = Label(tabNewTax, "lblTaxPreset",
                       ZvTrNoop("Zarvo has selected the recommended taxes for your shop country in the list. You may "
                                "select several lines with CTRL and SHIFT keys."));
  v->addWidget(lblTaxPreset);
  lbxTaxPreset = new QListWidget(tabNewTax);
  lbxTaxPreset->setObjectName(QStringLiteral("lbxTaxPreset"));
  lbxTaxPreset->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FPresets = LoadTaxPresets();
  const LCID lcid = TaxesUILCID();
  // One row is added for each preset in the same order, and the other methods use the row number
  // as an index into FPresets.Presets. Sorting or filtering this list would make them pick the
  // wrong preset.
  for (const TZvTaxPreset& p : FPresets.Presets) {
    QString country = GetCountryDisplayName(p.Country, lcid, false);
    // A country without a display name in the interface language falls back to the name that comes
    // with the preset.
    if (country.isEmpty()) country = p.CountryName;
    // A preset with the short name "VAT" and the rate name "Reduced rate" is listed as the country
    // followed by " (VAT) - Reduced rate"; without a rate name the text ends at the bracket.
    lbxTaxPreset->addItem(country + QStringLiteral(" (") + ZvTr(p.Short) + u')' +
                          (p.RateName.isEmpty() ? QString() : QStringLiteral(" - ") + ZvTr(p.RateName)));
  }
  v->addWidget(lbxTaxPreset, 1);
  auto* bar = new QHBoxLayout;
  btnCancelAddNewTax = new QPushButton(QString::fromUtf8(ZvTrNoop("< Back")), tabNewTax);
  btnCancelAddNewTax->setObjectName(QStringLiteral("btnCancelAddNewTax"));
  btnAddNewTax = new QPushButton(QString::fromUtf8(ZvTrNoop("Add")), tabNewTax);
  btnAddNewTax->setObjectName(QStringLiteral("btnAddNewTax"));
  bar->addStretch(1);
  bar->addWidget(btnCancelAddNewTax);
  bar->addWidget(btnAddNewTax);
  v->addLayout(bar);
}

void TZvDialogTaxes::ConnectHandlers() {
  // A switch between two radio buttons emits toggled twice, once for the button going off.
  // Reacting only to the checked one gives a single call per switch.
  for (QRadioButton* r : {rbtTaxIncl, rbtTaxExcl})
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) rbtTaxInclClick();
    });
  for (QRadioButton* r : {rbtAddEmpty, rbtAddPreset})
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) rbtAddPresetClick();
    });
  connect(lbxTaxes, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FUpdating) ShowTax(row);
  });
  connect(sbtAddTax, &QToolButton::clicked, this, &TZvDialogTaxes::sbtAddTaxClick);
  connect(sbtCopyTax, &QToolButton::clicked, this, &TZvDialogTaxes::sbtCopyTaxClick);
  connect(sbtMoveUp, &QToolButton::clicked, this, &TZvDialogTaxes::sbtMoveUpClick);
  connect(sbtMoveDown, &QToolButton::clicked, this, &TZvDialogTaxes::sbtMoveDownClick);
  connect(sbtDeleteTax, &QToolButton::clicked, this, &TZvDialogTaxes::sbtDeleteTaxClick);
  connect(btnAddNewTax, &QPushButton::clicked, this, &TZvDialogTaxes::btnAddNewTaxClick);
  connect(btnCancelAddNewTax, &QPushButton::clicked, this, &TZvDialogTaxes::btnCancelAddNewTaxClick);
  connect(sbtAddZone, &QToolButton::clicked, this, &TZvDialogTaxes::sbtAddZoneClick);
  connect(sbtEditZone, &QToolButton::clicked, this, &TZvDialogTaxes::sbtEditZoneClick);
  connect(sbtDeleteZone, &QToolButton::clicked, this, &TZvDialogTaxes::sbtDeleteZoneClick);
  // textChanged also fires when ShowTax sets the text; EditTax drops that call. The lambda may use
  // currentItem() unchecked because EditTax runs it only when a row is selected.
  connect(edtTaxName, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditTax([&](TTax& tax) {
      tax.TName = text;
      lbxTaxes->currentItem()->setText(text);
    });
  });
  connect(edtTaxLabel, &QLineEdit::textChanged, this,
          [this](const QString& text) { EditTax([&](TTax& tax) { tax.TLabel = text; }); });
  // activated comes only from a choice by the user, not from setCurrentIndex. The repaint makes
  // the " %" suffix appear or vanish in the value column; the zone values themselves stay as they
  // are.
  connect(cbxTaxType, &QComboBox::activated, this, [this](int index) {
    vleZones->viewport()->update();
    EditTax([&](TTax& tax) { tax.TType = index == 1 ? TTaxType::ttFixed : TTaxType::ttRate; });
  });
  connect(chkAutoApply, &QCheckBox::toggled, this,
          [this](bool checked) { EditTax([&](TTax& tax) { tax.TAutoApply = checked; }); });
  connect(chkShowByLine, &QCheckBox::toggled, this,
          [this](bool checked) { EditTax([&](TTax& tax) { tax.TShowByLine = checked; }); });
  connect(vleZones, &QTableWidget::itemChanged, this, [this] { ZonesEdited(); });
  connect(imgNameHint, &QToolButton::clicked, this, [this] {
    ShowHint(ZvTrNoop("This internal name will only be displayed in Zarvo when selecting the taxes for a "
                      "product/shipping mode.<br><br>Visitors of your website will never see it."));
  });
  connect(imgLabelHint, &QToolButton::clicked, this, [this] {
    ShowHint(ZvTrNoop("Type {RATE} in your label at the place you want to display the tax value. For instance the "
                      "label \"VAT @ {RATE} %\" will display \"VAT @ 25%\" in the order form if the rate is 25 for "
                      "the country to deliver.<br><br>Note also that taxes with the same label will be consolidated "
                      "in the footer of the order form."));
  });
}

// The single way for editor widgets to change a tax. It does nothing while ShowTax fills the
// widgets or when no tax is selected; otherwise it applies the change, marks the tax as changed,
// repaints its list row, since bold and red depend on the data, and reports the page as modified.
template <class F>
void TZvDialogTaxes::EditTax(F change) {
  const int index = SelectedTax();
  if (FUpdating || index < 0) return;
  change(FTaxes[index]);
  FTaxes[index].TState = TTaxState::fsChanged;
  PaintTaxItem(index);
  SetTaxesModified();
}

// Gives an index that is valid in FTaxes, or -1, so callers need to test only for a negative
// value.
int TZvDialogTaxes::SelectedTax() const {
  const int row = lbxTaxes->currentRow();
  return row >= 0 && row < FTaxes.size() ? row : -1;
}

// The text is translated with its <br> tags still in place, because they belong to the source
// string, and only the result gets line breaks instead.
void TZvDialogTaxes::ShowHint(const char* text) {
  AppServices().MessageBox(ZvTr(text).replace(QLatin1String("<br>"), QLatin1String("\n")), TZvMsgKind::Information,
                           mbOK, mbOK);
}

// The row is remembered before ClearTaxes empties the list, so a reload keeps the user's place.
// The bounds cover a changed count: row 4 with three taxes left becomes 2, and -1 becomes 0. An
// empty list shows no tax.
void TZvDialogTaxes::FillPage(TZvSite& site) {
  const int remembered = lbxTaxes->currentRow();
  ClearTaxes();
  (site.GetVATIncluded() ? rbtTaxIncl : rbtTaxExcl)->setChecked(true);
  // setChecked emits nothing when the button was already checked, so the bold state is refreshed
  // by a direct call.
  rbtTaxInclClick();
  for (const TTax& tax : LoadTaxes(site)) AppendTax(tax);
  ShowTax(FTaxes.isEmpty() ? -1 : qBound(0, remembered, int(FTaxes.size()) - 1));
}

void TZvDialogTaxes::WritePage(TZvSite& site) { SaveTaxes(site, FTaxes, rbtTaxIncl->isChecked()); }

// With the signals blocked, the list cannot call ShowTax for a row change while the list is
// already empty and FTaxes is not.
void TZvDialogTaxes::ClearTaxes() {
  const QSignalBlocker block(lbxTaxes);
  lbxTaxes->clear();
  FTaxes.clear();
}

// A negative or too large position appends. The tax enters FTaxes before its row is painted,
// because PaintTaxItem reads it from there. The new row is not selected; callers follow with
// ShowTax.
void TZvDialogTaxes::AppendTax(const TTax& tax, int at) {
  if (at < 0 || at > FTaxes.size()) at = int(FTaxes.size());
  FTaxes.insert(at, tax);
  const QSignalBlocker block(lbxTaxes);
  lbxTaxes->insertItem(at, tax.TName);
  PaintTaxItem(at);
}

// Bold marks a tax applied to products by default, red one whose zones fail TaxZonesValid. Both
// are set on every call, so a corrected tax goes back to the normal text colour.
void TZvDialogTaxes::PaintTaxItem(int index) {
  QListWidgetItem* item = lbxTaxes->item(index);
  if (!item || index >= FTaxes.size()) return;
  const TTax& tax = FTaxes.at(index);
  QFont f = lbxTaxes->font();
  f.setBold(tax.TAutoApply);
  item->setFont(f);
  item->setForeground(TaxZonesValid(tax.TZones) ? lbxTaxes->palette().brush(QPalette::Text) : QBrush(Qt::red));
}

// Selects the row and loads the tax into the editor; an index outside FTaxes, such as -1, loads a
// default tax and disables the editor. Without FUpdating, each setText or setChecked here would
// come back through EditTax and mark a tax as changed merely because it was shown. The former flag
// value is restored so that a call made during another update does not end that update early.
void TZvDialogTaxes::ShowTax(int index) {
  const bool wasUpdating = FUpdating;
  FUpdating = true;
  {
    const QSignalBlocker block(lbxTaxes);
    lbxTaxes->setCurrentRow(index);
  }
  const bool has = index >= 0 && index < FTaxes.size();
  pnlEditor->setEnabled(has);
  const TTax empty;
  const TTax& tax = has ? FTaxes.at(index) : empty;
  edtTaxName->setText(tax.TName);
  edtTaxLabel->setText(tax.TLabel);
  cbxTaxType->setCurrentIndex(tax.TType == TTaxType::ttFixed ? 1 : 0);
  chkAutoApply->setChecked(tax.TAutoApply);
  chkShowByLine->setChecked(tax.TShowByLine);
  FillZones(tax.TZones);
  // The move buttons stay enabled on the first and last tax too; MoveTax ignores a step past
  // either end.
  for (QToolButton* b : {sbtCopyTax, sbtMoveUp, sbtMoveDown, sbtDeleteTax}) b->setEnabled(has);
  FUpdating = wasUpdating;
}

// Rebuilds the grid with one row per zone line. The blocker is needed even outside ShowTax: each
// setItem would otherwise emit itemChanged, and ZonesEdited would write the half-filled grid back
// over the tax's zones.
void TZvDialogTaxes::FillZones(const QString& zones) {
  const QSignalBlocker block(vleZones);
  vleZones->setRowCount(0);
  const TZvSite* site = AppServices().CurrentSite();
  const LCID lcid = TaxesUILCID();
  for (const QString& line : ZoneLines(zones)) {
    const int row = vleZones->rowCount();
    vleZones->insertRow(row);
    const QString codes = ZoneOfLine(line);
    QString names = site ? GetSC_CountriesAsList(*site, lcid, codes, false, false) : QString();
    // Without a current site, or when no names are found, the codes themselves are shown.
    if (names.isEmpty()) names = codes;
    auto* zone = new QTableWidgetItem(names);
    zone->setData(kZoneRole, codes);
    zone->setToolTip(names);
    // The zone cell is read-only because its text is only a display of the codes; the countries
    // are changed through the picker. The value cell stays editable in place.
    zone->setFlags(zone->flags() & ~Qt::ItemIsEditable);
    vleZones->setItem(row, 0, zone);
    vleZones->setItem(row, 1, new QTableWidgetItem(ValueOfLine(line)));
  }
}

// Rebuilds the full zone text from the grid after a cell edit, one "codes=value" line per row:
// codes "FR" with the value "20" give "FR=20". A missing value cell leaves the part after "="
// empty.
void TZvDialogTaxes::ZonesEdited() {
  QStringList lines;
  for (int r = 0; r < vleZones->rowCount(); ++r) {
    const QTableWidgetItem* zone = vleZones->item(r, 0);
    const QTableWidgetItem* value = vleZones->item(r, 1);
    lines << (zone ? zone->data(kZoneRole).toString() : QString()) + u'=' + (value ? value->text() : QString());
  }
  EditTax([&](TTax& tax) { tax.TZones = JoinZoneLines(lines); });
}

// Stores the lines first and then refills the grid from the stored text, so that the rows match
// what the tax now holds. The current row is read beforehand because FillZones removes all rows.
void TZvDialogTaxes::SetZoneLines(const QStringList& lines) {
  const int index = SelectedTax();
  if (index < 0) return;
  const int row = vleZones->currentRow();
  EditTax([&](TTax& tax) { tax.TZones = JoinZoneLines(lines); });
  FillZones(FTaxes.at(index).TZones);
  // The zone worked on stays current (the last one after a deletion at the end).
  if (vleZones->rowCount() > 0) vleZones->setCurrentCell(qBound(0, row, vleZones->rowCount() - 1), 0);
}

void TZvDialogTaxes::rbtTaxInclClick() {
  SetBold(rbtTaxIncl, rbtTaxIncl->isChecked());
  SetBold(rbtTaxExcl, rbtTaxExcl->isChecked());
  SetTaxesModified();
}

// Keeps the preset list and its explanation usable only while presets are to be added.
// sbtAddTaxClick also calls it directly, since opening the page need not toggle a button.
void TZvDialogTaxes::rbtAddPresetClick() {
  SetBold(rbtAddPreset, rbtAddPreset->isChecked());
  SetBold(rbtAddEmpty, rbtAddEmpty->isChecked());
  lblTaxPreset->setEnabled(rbtAddPreset->isChecked());
  lbxTaxPreset->setEnabled(rbtAddPreset->isChecked());
}

// Opens the add page with the presets of the shop's country selected and scrolled into view. The
// selection is set anew on each opening, so an earlier choice is not kept. No tax is added until
// btnAddNewTaxClick.
void TZvDialogTaxes::sbtAddTaxClick() {
  const TZvSite* site = AppServices().CurrentSite();
  const QString country = site ? site->GetSC_StoreCnt() : QString();
  QListWidgetItem* first = nullptr;
  for (int i = 0; i < lbxTaxPreset->count() && i < FPresets.Presets.size(); ++i) {
    const bool mine = FPresets.Presets.at(i).Country == country;
    lbxTaxPreset->item(i)->setSelected(mine);
    if (mine && !first) first = lbxTaxPreset->item(i);
  }
  if (first) lbxTaxPreset->scrollToItem(first);
  rbtAddPresetClick();
  pgcTaxes->setCurrentWidget(tabNewTax);
}

void TZvDialogTaxes::btnCancelAddNewTaxClick() { pgcTaxes->setCurrentWidget(tabEditTaxes); }

void TZvDialogTaxes::btnAddNewTaxClick() {
  if (rbtAddPreset->isChecked()) {
    // Rows are gathered by walking the list, so the taxes are added in list order and not in the
    // order in which they were clicked.
    QList<int> rows;
    for (int i = 0; i < lbxTaxPreset->count() && i < FPresets.Presets.size(); ++i)
      if (lbxTaxPreset->item(i)->isSelected()) rows << i;
    // The add page stays open here, so the user can select a preset or go back.
    if (rows.isEmpty()) {
      AppServices().MessageBox(ZvTr("Please select one or several preset tax in the list"), TZvMsgKind::Error, mbOK, mbOK);
      return;
    }
    for (int i : rows) {
      const TZvTaxPreset& p = FPresets.Presets.at(i);
      const QString shortName = ZvTr(p.Short);
      TTax tax;
      tax.UID = RandomAlphaNum(6);
      tax.TName = shortName + (p.RateName.isEmpty() ? QString() : QStringLiteral(" - ") + ZvTr(p.RateName));
      // {RATE} is kept literally in the label as a placeholder for the tax value; with the short
      // name "VAT" the label is "VAT @ {RATE}%".
      tax.TLabel = shortName + QStringLiteral(" @ {RATE}%");
      // Reduced rates are added without being applied by default, so products get them only by
      // choice, next to a standard rate that does apply by default.
      tax.TAutoApply = !IsReducedRatePreset(p);
      tax.TZones = TaxPresetZones(p, FPresets.EuropeanZone);
      tax.TState = TTaxState::fsChanged;
      AppendTax(tax);
    }
  } else {
    QStringList names;
    for (const TTax& t : FTaxes) names << t.TName;
    const TZvSite* site = AppServices().CurrentSite();
    TTax tax;
    tax.UID = RandomAlphaNum(6);
    tax.TName = NewEmptyTaxName(ZvTr("tax"), names);
    tax.TLabel = ZvTr("VAT @ {RATE}%");
    tax.TAutoApply = true;
    // The first zone is the shop's own country code joined with its state code, with the value 0:
    // "US" and "CA" give "USCA=0". Without a current site the tax starts with no zone.
    if (site) tax.TZones = JoinZoneLines({site->GetSC_StoreCnt() + site->GetSC_StoreSta() + QStringLiteral("=0")});
    tax.TState = TTaxState::fsChanged;
    AppendTax(tax);
  }
  SetTaxesModified();
  // After several presets, the last one added is the one shown.
  ShowTax(int(FTaxes.size()) - 1);
  pgcTaxes->setCurrentWidget(tabEditTaxes);
}

void TZvDialogTaxes::sbtCopyTaxClick() {
  const int index = SelectedTax();
  if (index < 0) return;
  // A real copy is needed, not a reference into FTaxes: it gets its own UID and name, and the
  // insertion in AppendTax may move the list's elements.
  TTax copy = FTaxes.at(index);
  copy.UID = RandomAlphaNum(6);
  copy.TName += ZvTr(" (copy)");
  copy.OtherLabels.clear();
  copy.TState = TTaxState::fsChanged;
  AppendTax(copy, index + 1);
  SetTaxesModified();
  ShowTax(index + 1);
}

// Only an explicit Yes deletes, and No is the default button.
void TZvDialogTaxes::sbtDeleteTaxClick() {
  const int index = SelectedTax();
  if (index < 0) return;
  const QString question = FillTextArgs(ZvTr("Delete tax \"%s\"?"), {FTaxes.at(index).TName});
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes) return;
  FTaxes.removeAt(index);
  {
    const QSignalBlocker block(lbxTaxes);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lbxTaxes->takeItem(index);
  }
  // The tax that moved into the freed place is shown; after deleting the last of three, index 2
  // becomes 1, and an emptied list gives -1.
  ShowTax(FTaxes.isEmpty() ? -1 : qMin(index, int(FTaxes.size()) - 1));
  SetTaxesModified();
}

// Swaps the tax with its neighbour; a step outside the list does nothing, for example -1 from row
// 0. Taking the item out and inserting it at the new row matches the swap only for a delta of 1 or
// -1. The same item is reused, so its font and colour travel with it.
void TZvDialogTaxes::MoveTax(int delta) {
  const int index = SelectedTax();
  const int other = index + delta;
  if (index < 0 || other < 0 || other >= FTaxes.size()) return;
  FTaxes.swapItemsAt(index, other);
  {
    const QSignalBlocker block(lbxTaxes);
    QListWidgetItem* item = lbxTaxes->takeItem(index);
    lbxTaxes->insertItem(other, item);
  }
  // Taking the item out changed the list's current row, so the moved tax is selected again.
  ShowTax(other);
  SetTaxesModified();
}

void TZvDialogTaxes::sbtMoveUpClick() { MoveTax(-1); }
void TZvDialogTaxes::sbtMoveDownClick() { MoveTax(1); }

// Returns false without touching codes when there is no site or the dialog is cancelled. True
// means accepted, and codes may then be empty, which the caller has to deal with.
bool TZvDialogTaxes::PickZone(const QString& caption, const QString& selected, QString& codes) {
  const TZvSite* site = AppServices().CurrentSite();
  if (!site) return false;
  TZvDialogSelectCountries picker(this, u';' + site->GetSC_CountryList() + u';', false);
  picker.SetCaption(caption);
  if (selected.isEmpty()) picker.SelectAll(false);
  else picker.SetCountries(selected, true);
  picker.UpdateSelectionInfo();
  if (picker.exec() != QDialog::Accepted) return false;
  codes = picker.GetCountries(false);
  return true;
}

void TZvDialogTaxes::sbtAddZoneClick() {
  if (SelectedTax() < 0) return;
  QString codes;
  if (!PickZone(ZvTr("Select the countries of your delivery zone"), QString(), codes)) return;
  QStringList lines = ZoneLines(FTaxes.at(SelectedTax()).TZones);
  lines << codes + QStringLiteral("=0");
  SetZoneLines(lines);
  // SetZoneLines keeps the former row current, so the new last row is chosen afterwards, ready for
  // its value.
  vleZones->setCurrentCell(vleZones->rowCount() - 1, 0);
}

void TZvDialogTaxes::sbtEditZoneClick() {
  const int index = SelectedTax();
  const int row = vleZones->currentRow();
  // Without a selected tax the lines are empty, so the single range test below covers both a
  // missing tax and a missing row. The grid row serves as the line index because FillZones makes
  // one row per line.
  QStringList lines = index >= 0 ? ZoneLines(FTaxes.at(index).TZones) : QStringList();
  if (row < 0 || row >= lines.size()) return;
  QString codes;
  if (!PickZone(ZvTr("Select the countries of your VAT zone"), ZoneOfLine(lines.at(row)), codes)) return;
  // Accepting the picker with no country chosen counts as a wish to delete the zone, and
  // DeleteZone still asks first.
  if (codes.isEmpty()) {
    DeleteZone(row);
    return;
  }
  // Only the countries are replaced; the tax value of the line is carried over.
  lines[row] = codes + u'=' + ValueOfLine(lines.at(row));
  SetZoneLines(lines);
}

void TZvDialogTaxes::sbtDeleteZoneClick() { DeleteZone(vleZones->currentRow()); }

// Shared by the delete button and by an edit that leaves no country. A row of -1, when no cell is
// current, fails the range test and no question is asked.
void TZvDialogTaxes::DeleteZone(int row) {
  const int index = SelectedTax();
  QStringList lines = index >= 0 ? ZoneLines(FTaxes.at(index).TZones) : QStringList();
  if (row < 0 || row >= lines.size()) return;
  const QString question = FillTextArgs(ZvTr("Delete zone \"%s\"?"), {ZoneOfLine(lines.at(row))});
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes) return;
  lines.removeAt(row);
  SetZoneLines(lines);
}

// First tidies the values in the grid, which holds only the selected tax, and then tests the zones
// of every tax. The order matters, since the test reads FTaxes and has to see the tidied values.
bool TZvDialogTaxes::CheckTaxes() {
  for (int r = 0; r < vleZones->rowCount(); ++r) {
    const QTableWidgetItem* zone = vleZones->item(r, 0);
    QTableWidgetItem* value = vleZones->item(r, 1);
    // A row without country codes is left as it is.
    if (!zone || !value || zone->data(kZoneRole).toString().isEmpty()) continue;
    const QString checked = CheckedZoneValue(value->text());
    // The change reaches the tax through the grid's change handler.
    if (checked != value->text()) value->setText(checked);
  }
  for (const TTax& tax : FTaxes)
    if (!TaxZonesValid(tax.TZones)) return false;
  return true;
}

// Returns true when every tax is valid; otherwise it explains the problem once for all of them and
// returns false. The taxes concerned are recognised by the red set in PaintTaxItem.
bool TZvDialogTaxes::CheckPage() {
  if (CheckTaxes()) return true;
  const QString text = ZvTr("A minimum of one \"%s\" and one \"%s\" need to be entered for each tax. Please "
                            "correct the concerned taxes displayed in red.");
  AppServices().MessageBox(FillTextArgs(text, {ZvTr("Delivery zone"), ZvTr("Tax value")}), TZvMsgKind::Information,
                           mbOK, mbOK);
  return false;
}

// As a frame, the page only informs the user: the result is not used, so leaving is not held back.
void TZvDialogTaxes::LeavePage() {
  if (FCreateAsFrame) CheckPage();
}

bool TZvDialogTaxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+Up still reaches the list. Returning true
    // keeps the list from also handling the key as its own navigation.
    if (watched == lbxTaxes && key->modifiers() == Qt::ControlModifier &&
        (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      MoveTax(key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
    // Typing into a grid without a zone chooses the first zone.
    if (watched == vleZones && vleZones->currentRow() < 0 && key->text().size() == 1 && key->text().at(0).isPrint()) {
      sbtAddZoneClick();
      return true;
    }
  }
  return TZvShopPage::eventFilter(watched, event);
}
