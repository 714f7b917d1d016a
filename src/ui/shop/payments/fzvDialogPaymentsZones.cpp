// The "Countries" tab of the payment modes page: where the selected mode is offered and the
// charge it adds per delivery zone, kept in the mode's zones text ("FR,BE:5/DE:3.5%/*:2") and
// shown as a table of zones, a charge for all other zones and the names of the countries.
#include <QtCore/QScopedValueRollback>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogPayments.h"
#include "fzvDialogSelectCountries.h"
#include "sDVGettext.h"
#include "sDVLocale.h"
#include "uzvAppServices.h"
#include "uzvPayment.h"
#include "uzvPaymentZones.h"
#include "uzvShopControls.h"
#include "uzvShopLists.h"
#include "uzvSite.h"

using namespace ShopControls;

namespace {

// Looked up at each call, so country names follow the interface language in force at that moment.
LCID ZonesUILCID() { return LCIDFromLanguageCode(GetUILangCode()); }

// The names of countries for codes joined by ";", on one line.
QString CountryNames(const QString& codes, bool noStatesOfWholeCountries) {
  // Without a current site or without codes the result is empty, and callers rely on that:
  // initStyleOption then leaves the codes in the cell, and LoadZones shows the text for all
  // countries of sale.
  const TZvSite* site = AppServices().CurrentSite();
  return site && !codes.isEmpty() ? GetSC_CountriesAsList(*site, ZonesUILCID(), codes, false, noStatesOfWholeCountries)
                                  : QString();
}

// The zone column shows the names of its countries, cut with an ellipsis; the charge column
// takes digits, one "." and one "%".
class TZoneDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != 0) return;
    // Replaces just the painted text. The item keeps its codes, which ZonesOfTable reads back and
    // sbtEditZoneClick hands to the picker, so the names never reach the stored zones.
    const QString names = CountryNames(index.data().toString(), false);
    if (!names.isEmpty()) option->text = names;
    option->textElideMode = Qt::ElideRight;
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // createEditor is const, but installEventFilter wants a non-const object, hence the cast.
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->installEventFilter(const_cast<TZoneDelegate*>(this));
    return editor;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      // Keys that yield no single printable character, such as Backspace, Enter or the arrows, are
      // not tested and go on to the base class.
      if (text.size() == 1 && text[0].isPrint()) {
        QString kept = edit->text();
        // The typed key will replace the selection, so it is tested against what remains: with
        // "12.5" in the cell and ".5" selected, a "%" is judged against "12". A selection start of
        // -1 means nothing is selected, and removing 0 characters changes nothing.
        kept.remove(edit->selectionStart() < 0 ? 0 : edit->selectionStart(), edit->selectedText().size());
        if (!TZvPaymentZones::AcceptsChargeKey(kept, text[0])) return true;
      }
    }
    // The base filter must still run, as it commits or closes the editor on Enter, Tab, Escape and
    // loss of focus.
    return QStyledItemDelegate::eventFilter(watched, event);
  }
};

// The other-zones charge takes the same keys.
class TChargeKeys : public QObject {
public:
  using QObject::QObject;

protected:
  // Returning true swallows a refused key before the line edit sees it. As in TZoneDelegate,
  // selected text is left out of the test because the key would overwrite it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      if (text.size() == 1 && text[0].isPrint()) {
        QString kept = edit->text();
        if (edit->hasSelectedText()) kept.remove(edit->selectionStart(), edit->selectedText().size());
        if (!TZvPaymentZones::AcceptsChargeKey(kept, text[0])) return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

// Creates the widgets that the other methods of this tab use without a null check, so it has to
// run before ConnectZoneHandlers and LoadZones. PageControlPaymentInfo must already exist.
void TZvDialogPayments::BuildCountriesTab() {
  TabCountriesAndTaxes = new QWidget(PageControlPaymentInfo);
  TabCountriesAndTaxes->setObjectName(QStringLiteral("TabCountriesAndTaxes"));
  PageControlPaymentInfo->addTab(TabCountriesAndTaxes, QString::fromUtf8(ZvTrNoop("Countries")));
  auto* v = new QVBoxLayout(TabCountriesAndTaxes);
  v->addWidget(Label(TabCountriesAndTaxes, "Label1",
                     ZvTrNoop("You may configure additional charges depending on the delivery zone (for instance if your "
                              "bank charges any fee when cashing foreign checks). You may enter variable charges with "
                              "the % sign, for instance 10% will add a payment charge of 10% of the total order amount.")));
  auto* offered = new QHBoxLayout;
  offered->addWidget(Label(TabCountriesAndTaxes, "DVLabel9", ZvTrNoop("Countries where this payment is offered")), 1);
  lblCountryNb = Label(TabCountriesAndTaxes, "lblCountryNb", "");
  lblCountryNb->setWordWrap(false);
  offered->addWidget(lblCountryNb);
  v->addLayout(offered);
  auto* countries = new QHBoxLayout;
  mmoPaymentZones = new QPlainTextEdit(TabCountriesAndTaxes);
  mmoPaymentZones->setObjectName(QStringLiteral("mmoPaymentZones"));
  mmoPaymentZones->setReadOnly(true);
  mmoPaymentZones->setTabChangesFocus(true);
  mmoPaymentZones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Room for three lines of names plus 12 pixels: with a line spacing of 16 the box is 60 pixels
  // high. Longer lists scroll.
  mmoPaymentZones->setFixedHeight(mmoPaymentZones->fontMetrics().lineSpacing() * 3 + 12);
  countries->addWidget(mmoPaymentZones, 1);
  btnModifyCountries = new QPushButton(QString::fromUtf8(ZvTrNoop("Modify")), TabCountriesAndTaxes);
  btnModifyCountries->setObjectName(QStringLiteral("btnModifyCountries"));
  countries->addWidget(btnModifyCountries, 0, Qt::AlignTop);
  v->addLayout(countries);

  v->addWidget(Label(TabCountriesAndTaxes, "DVLabel3", ZvTrNoop("Additional charges for countries")));
  auto* table = new QHBoxLayout;
  vleZones = new QTableWidget(0, 2, TabCountriesAndTaxes);
  vleZones->setObjectName(QStringLiteral("vleZones"));
  vleZones->setHorizontalHeaderLabels({ZvTr("Delivery zone"), ZvTr("Additional charge")});
  vleZones->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  vleZones->verticalHeader()->hide();
  vleZones->setSelectionBehavior(QAbstractItemView::SelectRows);
  vleZones->setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing, a double click or the edit key opens a cell, but ZonesToTable clears the editable flag
  // in column 0, so this affects the charges; the countries of a zone change through
  // sbtEditZoneClick.
  vleZones->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
  // The view does not take ownership of a delegate; the parent passed here deletes it along with
  // the table.
  vleZones->setItemDelegate(new TZoneDelegate(vleZones));
  vleZones->setTabKeyNavigation(false);
  table->addWidget(vleZones, 1);
  auto* buttons = new QVBoxLayout;
  sbtAddZone = SpeedButton(TabCountriesAndTaxes, "sbtAddZone", ZvTrNoop("Add a new zone"), "plus");
  sbtEditZone = SpeedButton(TabCountriesAndTaxes, "sbtEditZone", ZvTrNoop("Edit selected zone"), "pencil-outline");
  sbtDeleteZone = SpeedButton(TabCountriesAndTaxes, "sbtDeleteZone", ZvTrNoop("Delete selected zone"), "delete-outline");
  for (QToolButton* b : {sbtAddZone, sbtEditZone, sbtDeleteZone}) buttons->addWidget(b);
  buttons->addStretch(1);
  table->addLayout(buttons);
  v->addLayout(table, 1);
  auto* other = new QHBoxLayout;
  QLabel* otherLabel = Label(TabCountriesAndTaxes, "lblOtherZones", ZvTrNoop("Additional charge for all other delivery zones :"));
  edtOtherZones = Edit(TabCountriesAndTaxes, "edtOtherZones");
  edtOtherZones->setMaximumWidth(edtOtherZones->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
  // The filter is a child of the edit it watches, so both have the same lifetime.
  edtOtherZones->installEventFilter(new TChargeKeys(edtOtherZones));
  otherLabel->setBuddy(edtOtherZones);
  other->addWidget(otherLabel, 1);
  other->addWidget(edtOtherZones);
  v->addLayout(other);
  // The taxes of the charges: kept on the page, never shown nor filled.
  lblTaxes = Label(TabCountriesAndTaxes, "lblTaxes",
                   ZvTrNoop("(NOTUSED in 4.0) Select the taxes to apply to the additional charges configured above :"));
  lbxTaxes = new QListWidget(TabCountriesAndTaxes);
  lbxTaxes->setObjectName(QStringLiteral("lbxTaxes"));
  lblTaxes->setBuddy(lbxTaxes);
  for (QWidget* w : std::initializer_list<QWidget*>{lblTaxes, lbxTaxes}) {
    w->hide();
    v->addWidget(w);
  }
}

// Call once, after BuildCountriesTab: a second call would connect the handlers again and run each
// of them twice per click.
void TZvDialogPayments::ConnectZoneHandlers() {
  connect(btnModifyCountries, &QPushButton::clicked, this, [this] { btnModifyCountriesClick(); });
  connect(sbtAddZone, &QToolButton::clicked, this, [this] { sbtAddZoneClick(); });
  connect(sbtEditZone, &QToolButton::clicked, this, [this] { sbtEditZoneClick(); });
  connect(sbtDeleteZone, &QToolButton::clicked, this, [this] { sbtDeleteZoneClick(); });
  connect(edtOtherZones, &QLineEdit::textChanged, this, [this] { edtOtherZonesChange(); });
  // itemChanged also fires when code fills the cells, not just when the user edits a charge. The
  // flags keep such fills from being written back to the mode.
  connect(vleZones, &QTableWidget::itemChanged, this, [this] {
    if (!FZonesUpdating && !FUpdating && FCurrentPayment) SaveZones();
  });
}

// Rebuilds the table from nothing. Each setItem emits itemChanged, and without the flag a save
// would start while a row has its countries but not yet its charge. The rollback restores the
// previous value, so nested use is fine.
void TZvDialogPayments::ZonesToTable(const TZvPaymentZones& zones) {
  QScopedValueRollback<bool> updating(FZonesUpdating, true);
  vleZones->setRowCount(0);
  for (const TZvPaymentZoneRow& row : zones.Rows) {
    const int r = vleZones->rowCount();
    vleZones->insertRow(r);
    auto* key = new QTableWidgetItem(row.Countries);
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    key->setToolTip(CountryNames(row.Countries, false));
    vleZones->setItem(r, 0, key);
    vleZones->setItem(r, 1, new QTableWidgetItem(row.Charge));
  }
}

// Reads the zones from the widgets, not from the mode's stored text. The handlers change this
// copy, pass it to StoreZones and thereby keep the rows they do not touch. A cell without an item
// counts as empty text.
TZvPaymentZones TZvDialogPayments::ZonesOfTable() const {
  TZvPaymentZones zones;
  for (int r = 0; r < vleZones->rowCount(); ++r) {
    const QTableWidgetItem* key = vleZones->item(r, 0);
    const QTableWidgetItem* charge = vleZones->item(r, 1);
    zones.Rows << TZvPaymentZoneRow{key ? key->text() : QString(), charge ? charge->text() : QString()};
  }
  zones.Other = edtOtherZones->text();
  return zones;
}

// Shows the stored zones of the current mode. Without a mode it returns early and leaves the table
// and the charge as they were.
void TZvDialogPayments::LoadZones() {
  lblTaxes->hide();
  lbxTaxes->hide();
  if (!FCurrentPayment) return;
  const TZvPaymentZones zones = TZvPaymentZones::Parse(FCurrentPayment->GetZones());
  {
    // At this point the table may still hold the rows of the mode shown before. If setText led to
    // a save, those rows would be written into the current mode together with its new charge.
    QScopedValueRollback<bool> updating(FZonesUpdating, true);
    const QSignalBlocker block(edtOtherZones);
    edtOtherZones->setText(zones.Other);
  }
  ZonesToTable(zones);
  const QString names = CountryNames(zones.AllCountries(), true);
  const TZvSite* site = AppServices().CurrentSite();
  // Singular below 2: "0 country", "1 country", "2 countries".
  const auto countText = [](int n) -> QString {
    return QString::number(n) + QStringLiteral(" ") + (n < 2 ? ZvTr("country") : ZvTr("countries"));
  };
  if (!names.isEmpty()) {
    mmoPaymentZones->setPlainText(QString(names).replace(QLatin1String(","), QLatin1String(", ")));
    lblCountryNb->setText(countText(PaymentCountryCount(zones.AllCountries())));
    lblCountryNb->show();
  } else {
    // No names means that no zone restricts the mode, or that there is no site. The count then
    // stands in brackets within the text, so its own label is hidden.
    const QString sale = site ? site->GetSC_CountryList() : QString();
    const QString count = countText(PaymentCountryCount(sale));
    lblCountryNb->setText(count);
    lblCountryNb->hide();
    mmoPaymentZones->setPlainText(ZvTr("All countries of sale") + QStringLiteral(" (") + count + u')');
  }
}

// Takes its own copy of the zones and writes their text to the mode. Text() comes before the loop:
// SaveZones passes rows copied from the cells, so there a difference can only arise from that
// call. The loop stops at the shorter of both lists, since a newly added zone has no table row
// yet.
void TZvDialogPayments::StoreZones(TZvPaymentZones zones) {
  const QString text = zones.Text();
  // A charge that was no number reads "0" in the table as stored.
  for (int r = 0; r < vleZones->rowCount() && r < zones.Rows.size(); ++r)
    if (QTableWidgetItem* charge = vleZones->item(r, 1); charge && charge->text() != zones.Rows[r].Charge) {
      // Without the flag, setText would raise itemChanged and start another save from within this
      // one.
      QScopedValueRollback<bool> updating(FZonesUpdating, true);
      charge->setText(zones.Rows[r].Charge);
    }
  EditPayment([&](TZvPayment& mode) { mode.SetZones(text); });
}

void TZvDialogPayments::SaveZones() { StoreZones(ZonesOfTable()); }

// Runs at each change of the text, so the charge is saved while it is being typed.
void TZvDialogPayments::edtOtherZonesChange() {
  if (FZonesUpdating || FUpdating || !FCurrentPayment) return;
  SaveZones();
}

// Returns false on cancel or without a site, and the dialog path then leaves chosen and all
// untouched. FPickCountries, when set, answers instead of the dialog.
bool TZvDialogPayments::PickCountries(const QString& caption, const QString& ticked, QString& chosen, bool& all) {
  if (FPickCountries) return FPickCountries(caption, ticked, chosen, all);
  TZvSite* site = AppServices().CurrentSite();
  if (!site) return false;
  TZvDialogSelectCountries picker(nullptr, u';' + site->GetSC_CountryList() + u';', false);
  picker.SetCaption(caption);
  // "*" ticks everything, an empty text nothing, and other texts are taken as the codes to tick.
  if (ticked == QLatin1String("*")) picker.SelectAll(true);
  else if (ticked.isEmpty()) picker.SelectAll(false);
  else picker.SetCountries(ticked, true);
  picker.UpdateSelectionInfo();
  if (picker.exec() != QDialog::Accepted) return false;
  chosen = picker.GetCountries(false);
  all = picker.IsAllSelected();
  return true;
}

void TZvDialogPayments::btnModifyCountriesClick() {
  if (!FCurrentPayment) return;
  TZvPaymentZones zones = ZonesOfTable();
  // A mode without zone rows is offered in all countries of sale, so the picker opens with
  // everything ticked rather than empty.
  const QString ticked = zones.Rows.isEmpty() ? QStringLiteral("*") : zones.AllCountries();
  QString chosen;
  bool all = false;
  if (!PickCountries(ZvTr("Countries where this payment is offered"), ticked, chosen, all)) return;
  // Empty parts are skipped, so "FR;;BE;" gives FR and BE. An empty choice is not turned away
  // here, unlike in the zone buttons.
  zones.MergeChosen(chosen.split(u';', Qt::SkipEmptyParts), all);
  // The table is refilled first because StoreZones compares row r of the table with row r of the
  // zones.
  ZonesToTable(zones);
  StoreZones(zones);
  lbxPaymentsClick();
}

void TZvDialogPayments::sbtAddZoneClick() {
  if (!FCurrentPayment) return;
  QString chosen;
  bool all = false;
  // Nothing is ticked beforehand, and cancelling or choosing no country adds no zone.
  if (!PickCountries(ZvTr("Select the countries of your delivery zone"), QString(), chosen, all) || chosen.isEmpty())
    return;
  TZvPaymentZones zones = ZonesOfTable();
  zones.Rows << TZvPaymentZoneRow{chosen, QStringLiteral("0")};
  // Store before load: LoadZones reads the mode's text again, so the new row appears only once it
  // has been written there.
  StoreZones(zones);
  LoadZones();
}

void TZvDialogPayments::sbtEditZoneClick() {
  const int row = vleZones->currentRow();
  // currentRow is -1 when no cell is current.
  if (!FCurrentPayment || row < 0 || row >= vleZones->rowCount()) return;
  TZvPaymentZones zones = ZonesOfTable();
  QString chosen;
  bool all = false;
  if (!PickCountries(ZvTr("Select the countries of your delivery zone"), zones.Rows[row].Countries, chosen, all) ||
      chosen.isEmpty())
    return;
  // Only the countries are replaced; the row keeps its charge and its position.
  zones.Rows[row].Countries = chosen;
  StoreZones(zones);
  LoadZones();
  // The reload empties the table and loses the current cell, so the edited row is selected again,
  // on its charge.
  vleZones->setCurrentCell(row, 1);
}

void TZvDialogPayments::sbtDeleteZoneClick() {
  const int row = vleZones->currentRow();
  if (!FCurrentPayment || row < 0 || row >= vleZones->rowCount()) return;
  TZvPaymentZones zones = ZonesOfTable();
  const QString question = ZvTr("Delete zone \"%s\"?").replace(QLatin1String("%s"), zones.Rows[row].Countries);
  // No is the default button, and any answer but Yes, Cancel included, keeps the zone.
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbNo) != mbYes) return;
  zones.Rows.removeAt(row);
  // The table still has the deleted row here. With charges 5 and 7 and the first zone removed,
  // StoreZones puts 7 into row 0 next to the old countries, until LoadZones rebuilds the rows.
  StoreZones(zones);
  LoadZones();
}
