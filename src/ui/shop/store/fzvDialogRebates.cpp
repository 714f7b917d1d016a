/*
 * Shows a site's rebates as a sorted list beside an editor and moves them between the settings and
 * FRebates. FillPage reads the entries and the list model shows them live. An edit passes through
 * dvlModifyRebateClick or chkRebateDateClick to ApplyRebateEditor, which stores the entry, sorts
 * the list and finds its row again by id. FUpdating marks controls being filled by code and
 * FSelecting marks selections made by code, so that neither counts as the user's work. FDuplicates
 * runs parallel to FRebates and must be recomputed whenever order, size or codes change.
 * SaveRebates writes the whole coupons area anew.
 */
#include "fzvDialogRebates.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvShopControls.h"
#include "uzvShopFrameLogic.h"
#include "uzvSite.h"
#include "uzvTaxesLogic.h"
#include "uzvTextArgs.h"

using namespace ShopControls;

namespace {

constexpr int kRebatesHelpLink = 42;
// FillPage reads this settings area and SaveRebates empties and refills it, so both must use the
// same path.
const QString kCoupons = QStringLiteral("site.shopcart.rebates.coupons");

// The order is that of the columns on screen, and colCount gives their number, 4. colLabel must
// stay the last real column: it stretches, and FillPage fits only the columns before it to their
// contents.
enum TRebateColumn { colCode, colValue, colUnit, colLabel, colCount };

} // namespace

// The list's rows: the page's entries, in its order.
class TZvRebateListModel : public QAbstractTableModel {
public:
  // The model keeps no copy of the rebates, it reads the page's fields at each call. The page is
  // also its QObject parent and so deletes it.
  explicit TZvRebateListModel(TZvDialogRebates* page) : QAbstractTableModel(page), FPage(page) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    // A valid parent has no rows, which keeps the table flat: the tree view would otherwise find
    // the whole list again under each rebate.
    return parent.isValid() ? 0 : int(FPage->FRebates.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : colCount; }

  QVariant data(const QModelIndex& index, int role) const override {
    // The row is checked against the list itself, because the page changes FRebates first and
    // resets the model afterwards.
    if (!index.isValid() || index.row() >= FPage->FRebates.size()) return {};
    const TRebateData& r = FPage->FRebates.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
      case colCode: return r.rdRebateCode;
      case colValue: return RebateValueText(r, FPage->FCurrencyDecimals, QLocale());
      case colUnit: return RebateUnitText(r, FPage->FCurrency);
      case colLabel: return r.rdDesc;
      default: return {};
      }
    case Qt::TextAlignmentRole:
      return index.column() == colValue ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case Qt::ForegroundRole:
      // Red is tested before grey, so a duplicate of a switched-off kind is still red; the font
      // role below makes it italic as well.
      if (FPage->IsRebateDuplicate(index.row())) return QColor(Qt::red);
      if (FPage->IsRebateGreyed(index.row())) return QColor(0xC0, 0xC0, 0xC0);
      return {};
    case Qt::FontRole:
      if (FPage->IsRebateGreyed(index.row())) {
        // Starts from the view's own font, so that only the slant differs from the other rows.
        QFont f = FPage->vstRebates->font();
        f.setItalic(true);
        return f;
      }
      return {};
    default: return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case colCode: return ZvTr("Coupon code");
    case colValue: return ZvTr("Value");
    case colUnit: return ZvTr("Unit");
    case colLabel: return ZvTr("Label");
    default: return {};
    }
  }

  // Called once FRebates has already changed, to make the view read everything again. A reset also
  // drops the current row, so the callers set FSelecting around it and then select a row or clear
  // the editor themselves.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

private:
  TZvDialogRebates* FPage;
};

TZvDialogRebates::TZvDialogRebates(QWidget* owner, bool bCreateAsFrame)
    : TZvShopPage(owner, bCreateAsFrame, "SetRebatesModified") {
  setObjectName(QStringLiteral("TZvDialogRebates"));
  setWindowTitle(QString::fromUtf8(ZvTrNoop("Rebates")));
  chkShopcartRebateEnabled = Check(this, "chkShopcartRebateEnabled", ZvTrNoop("Enable Rebates"));
  Body()->addWidget(chkShopcartRebateEnabled);
  auto* middle = new QHBoxLayout;
  Body()->addLayout(middle, 1);
  BuildList();
  BuildEditor();
  auto* listSide = new QHBoxLayout;
  listSide->addWidget(vstRebates, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(PngBitBtn1);
  buttons->addWidget(btnDeleteRebate);
  buttons->addStretch(1);
  listSide->addLayout(buttons);
  middle->addLayout(listSide, 3);
  middle->addWidget(pnlRebDetails, 2);

  grpOptions = Group(this, "grpOptions", ZvTrNoop("Rebate options"));
  auto* options = new QVBoxLayout(grpOptions);
  chkRebateGlobalEnabled = Check(grpOptions, "chkRebateGlobalEnabled",
                                 ZvTrNoop("Enable automatic rebates (rebates with an empty coupon code)"));
  chkRebateCouponEnabled = Check(grpOptions, "chkRebateCouponEnabled",
                                 ZvTrNoop("Enable coupon rebates (rebates having a coupon code)"));
  chkRebateCaseSensitive = Check(grpOptions, "chkRebateCaseSensitive",
                                 ZvTrNoop("Case sensitive coupon codes (5PERCENT <> 5percent)"));
  chkDisplayRebateCode = Check(grpOptions, "chkDisplayRebateCode", ZvTrNoop("Display the coupon code in the order summary"));
  for (QCheckBox* b : {chkRebateGlobalEnabled, chkRebateCouponEnabled, chkRebateCaseSensitive, chkDisplayRebateCode})
    options->addWidget(b);
  Body()->addWidget(grpOptions);

  SetHelpLink(kRebatesHelpLink);
  // Connected only now, because the handlers use the list, the editor and the option boxes
  // together, and the connections need all these widgets to exist.
  ConnectHandlers();
  setTabOrder(chkShopcartRebateEnabled, vstRebates);
  setTabOrder(vstRebates, PngBitBtn1);
  setTabOrder(PngBitBtn1, btnDeleteRebate);
  setTabOrder(btnDeleteRebate, edtRebateCode);
  FinishCreate();
}

TZvDialogRebates::~TZvDialogRebates() = default;

void TZvDialogRebates::BuildList() {
  vstRebates = new QTreeView(this);
  vstRebates->setObjectName(QStringLiteral("vstRebates"));
  vstRebates->setRootIsDecorated(false);
  vstRebates->setItemsExpandable(false);
  vstRebates->setUniformRowHeights(true);
  vstRebates->setSelectionBehavior(QAbstractItemView::SelectRows);
  vstRebates->setSelectionMode(QAbstractItemView::SingleSelection);
  vstRebates->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FModel = new TZvRebateListModel(this);
  // Setting the model gives the view a new selection model, so this must come before
  // ConnectHandlers, which connects to that selection model.
  vstRebates->setModel(FModel);
  vstRebates->header()->setStretchLastSection(true);
  PngBitBtn1 = SpeedButton(this, "PngBitBtn1", ZvTrNoop("New rebate"), "plus");
  btnDeleteRebate = SpeedButton(this, "btnDeleteRebate", ZvTrNoop("Delete rebate"), "delete");
}

void TZvDialogRebates::BuildEditor() {
  pnlRebDetails = new QWidget(this);
  pnlRebDetails->setObjectName(QStringLiteral("pnlRebDetails"));
  auto* v = new QVBoxLayout(pnlRebDetails);
  v->setContentsMargins(0, 0, 0, 0);
  const auto caption = [this](const char* name, const char* text, QWidget* buddy) {
    QLabel* label = Label(pnlRebDetails, name, text);
    label->setBuddy(buddy);
    return label;
  };

  edtRebateCode = Edit(pnlRebDetails, "edtRebateCode");
  edtRebateCode->setMaxLength(20);
  v->addWidget(caption("lblRebateCode", ZvTrNoop("Coupon code (leave empty for an automatic rebate)"), edtRebateCode));
  v->addWidget(edtRebateCode);
  v->addWidget(Label(pnlRebDetails, "lblRebateCodeHint",
                     ZvTrNoop("Use a comprehensible code for public coupons (for instance 5PERCENT) and a complex "
                              "code for a private coupon (like W5FT3D1)")));
  edtRebateLabel = Edit(pnlRebDetails, "edtRebateLabel");
  v->addWidget(caption("lblRebateLabel", ZvTrNoop("Rebate label"), edtRebateLabel));
  v->addWidget(edtRebateLabel);
  edtRebateScope = Edit(pnlRebDetails, "edtRebateScope");
  v->addWidget(caption("lblRebateScope", ZvTrNoop("Applicable products (leave empty for a global order rebate)"),
                       edtRebateScope));
  v->addWidget(edtRebateScope);
  v->addWidget(Label(pnlRebDetails, "lblRebateScopeHint",
                     ZvTrNoop("Enter product references separated by commas. You may use the * wildcard. "
                              "Example : PEN1,PEN2,PEN3*,PEN4")));

  auto* grid = new QGridLayout;
  // Left empty here: its first item is the site's currency, which is known only when FillPage
  // runs.
  cbxRebateType = List(pnlRebDetails, "cbxRebateType");
  grid->addWidget(caption("lblRebateType", ZvTrNoop("Rebate unit"), cbxRebateType), 0, 0);
  grid->addWidget(cbxRebateType, 0, 1);
  edtRebateValue = Edit(pnlRebDetails, "edtRebateValue");
  // This caption and that of the minimum start empty; UpdateRebateTypeControls words them after
  // the unit and the scope.
  lblValue = caption("lblValue", "", edtRebateValue);
  grid->addWidget(lblValue, 1, 0);
  grid->addWidget(edtRebateValue, 1, 1);
  edtRebateMinAmount = Edit(pnlRebDetails, "edtRebateMinAmount");
  lblCouponMin = caption("lblCouponMin", "", edtRebateMinAmount);
  grid->addWidget(lblCouponMin, 2, 0);
  grid->addWidget(edtRebateMinAmount, 2, 1);
  chkShippingRebate = Check(pnlRebDetails, "chkShippingRebate", ZvTrNoop("Apply the discount only to shipping costs"));
  grid->addWidget(chkShippingRebate, 3, 0, 1, 2);
  const auto picker = [this](const char* name) {
    auto* p = new QDateTimeEdit(pnlRebDetails);
    p->setObjectName(QString::fromLatin1(name));
    p->setCalendarPopup(true);
    return p;
  };
  chkRebateStartDate = Check(pnlRebDetails, "chkRebateStartDate", ZvTrNoop("Starting date"));
  dtpRebateStartDate = picker("dtpRebateStartDate");
  chkRebateEndDate = Check(pnlRebDetails, "chkRebateEndDate", ZvTrNoop("Ending date"));
  dtpRebateEndDate = picker("dtpRebateEndDate");
  grid->addWidget(chkRebateStartDate, 4, 0);
  grid->addWidget(dtpRebateStartDate, 4, 1);
  grid->addWidget(chkRebateEndDate, 5, 0);
  grid->addWidget(dtpRebateEndDate, 5, 1);
  v->addLayout(grid);
  v->addStretch(1);

  // The key presses of these three edits go through eventFilter first, which limits codes and
  // amounts in different ways.
  for (QLineEdit* e : {edtRebateCode, edtRebateValue, edtRebateMinAmount}) e->installEventFilter(this);
}

void TZvDialogRebates::ConnectHandlers() {
  // textChanged also fires when code calls setText, so each keystroke and each programmed fill
  // reaches the handler, which tells them apart by FUpdating.
  for (QLineEdit* e : {edtRebateCode, edtRebateLabel, edtRebateScope, edtRebateValue, edtRebateMinAmount})
    connect(e, &QLineEdit::textChanged, this, [this] { dvlModifyRebateClick(); });
  // activated fires only on a choice by the user. Code that calls setCurrentIndex must therefore
  // call UpdateRebateTypeControls itself to renew the captions.
  connect(cbxRebateType, &QComboBox::activated, this, [this] { dvlModifyRebateClick(); });
  connect(chkShippingRebate, &QCheckBox::toggled, this, [this] { dvlModifyRebateClick(); });
  connect(chkRebateStartDate, &QCheckBox::toggled, this, [this] { chkRebateDateClick(true); });
  connect(dtpRebateStartDate, &QDateTimeEdit::dateTimeChanged, this, [this] { chkRebateDateClick(true); });
  connect(chkRebateEndDate, &QCheckBox::toggled, this, [this] { chkRebateDateClick(false); });
  connect(dtpRebateEndDate, &QDateTimeEdit::dateTimeChanged, this, [this] { chkRebateDateClick(false); });
  connect(PngBitBtn1, &QToolButton::clicked, this, [this] { btnAddRebateClick(); });
  connect(btnDeleteRebate, &QToolButton::clicked, this, [this] { dvlDeleteRebateClick(); });
  connect(chkShopcartRebateEnabled, &QCheckBox::toggled, this, [this] { chkShopcartRebateEnabledClick(); });
  for (QCheckBox* b : {chkRebateGlobalEnabled, chkRebateCouponEnabled})
    connect(b, &QCheckBox::toggled, this, [this] { chkRebateGlobalEnabledClick(); });
  connect(chkRebateCaseSensitive, &QCheckBox::toggled, this, [this] {
    // The duplicates follow the comparison of codes.
    UpdateDuplicates();
    vstRebates->viewport()->update();
    SetRebatesModified();
  });
  connect(chkDisplayRebateCode, &QCheckBox::toggled, this, [this] { SetRebatesModified(); });
  connect(vstRebates->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // While FSelecting is set the editor is not reloaded: during typing the list is sorted
            // and reselected at each change, and a reload would overwrite the text under the
            // cursor.
            if (!FSelecting) ShowRebate(current.isValid() ? current.row() : -1);
          });
}

// --- the list ---

int TZvDialogRebates::FocusedRow() const {
  // The view may still hold a row of the former list until the model is reset, so a row past the
  // end of FRebates counts as none (-1).
  const QModelIndex current = vstRebates->currentIndex();
  return current.isValid() && current.row() < FRebates.size() ? current.row() : -1;
}

// A rebate without a code is automatic and follows the automatic rebates box; one with a code
// follows the coupon box. The boxes are read at each call, so a repaint is enough to show a
// change.
bool TZvDialogRebates::IsRebateGreyed(int row) const {
  if (row < 0 || row >= FRebates.size()) return false;
  const bool automatic = FRebates.at(row).rdRebateCode.isEmpty();
  return automatic ? !chkRebateGlobalEnabled->isChecked() : !chkRebateCouponEnabled->isChecked();
}

// A row without a flag is no duplicate, which covers the time in FillPage when FDuplicates is
// empty.
bool TZvDialogRebates::IsRebateDuplicate(int row) const { return row >= 0 && row < FDuplicates.size() && FDuplicates.at(row); }

void TZvDialogRebates::UpdateDuplicates() { FDuplicates = DuplicateRebateCodes(FRebates, chkRebateCaseSensitive->isChecked()); }

// Rows move with each sort but ids do not, so a rebate is found again by its id. Gives -1 for an
// id that is not in the list.
int TZvDialogRebates::RowOfId(int id) const {
  for (qsizetype i = 0; i < FRebates.size(); ++i)
    if (FRebates.at(i).rdId == id) return int(i);
  return -1;
}

// Makes a row current, or clears the selection for a negative row, without the selection handler
// reacting. The editor follows only when show is set, so a caller in the middle of an edit passes
// false.
void TZvDialogRebates::SelectRow(int row, bool show) {
  FSelecting = true;
  if (row >= 0)
    vstRebates->selectionModel()->setCurrentIndex(FModel->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  else
    vstRebates->selectionModel()->clear();
  FSelecting = false;
  if (show) ShowRebate(row);
}

// Sorting comes first because the duplicate flags are kept by row number and would otherwise
// belong to other rebates. FSelecting is released before SelectRow, which sets and clears it
// itself. The editor is left alone; a caller that wants the rebate shown must call ShowRebate.
void TZvDialogRebates::RefreshList(int focusId) {
  SortRebates(FRebates);
  UpdateDuplicates();
  FSelecting = true;
  FModel->Reset();
  FSelecting = false;
  SelectRow(RowOfId(focusId), false);
}

// --- the editor ---

void TZvDialogRebates::SetEditorEnabled(bool enabled) {
  // The panel stays enabled even for a closed editor and its children carry the state, as Qt keeps
  // a child disabled under a disabled parent. Enabling also opens both date pickers, so ShowRebate
  // must close the unused ones afterwards.
  pnlRebDetails->setEnabled(true);
  for (QWidget* w : pnlRebDetails->findChildren<QWidget*>()) w->setEnabled(enabled);
}

// Fills the editor from a row, or empties and closes it when there is none. FUpdating is held
// throughout, so the change signals of the controls only renew captions and picker states and do
// not write half-filled values back to the list.
void TZvDialogRebates::ShowRebate(int row) {
  TUpdating updating(FUpdating);
  if (row >= 0 && row < FRebates.size()) {
    SetEditorEnabled(true);
    const TRebateData r = FRebates.at(row);
    edtRebateCode->setText(r.rdRebateCode);
    chkShippingRebate->setChecked(false);
    // The scope first: the quantity item exists only for product rebates.
    edtRebateScope->setText(r.rdScope);
    UpdateRebateTypeControls();
    // A shipping rebate keeps its unit in rdShippingType, so the index found here is replaced
    // below for that type.
    int type = RebateTypeIndex(r.rdType);
    if (r.rdType == QLatin1String("shipping")) {
      chkShippingRebate->setChecked(true);
      type = RebateTypeIndex(r.rdShippingType);
    }
    // An index past the end is brought to the last item: index 2 without a scope finds two items,
    // and min(2, 1) selects 1, the percentage.
    cbxRebateType->setCurrentIndex(std::min(type, cbxRebateType->count() - 1));
    UpdateRebateTypeControls();
    edtRebateValue->setText(r.rdValue);
    const auto showDate = [](const QDateTime& date, QCheckBox* box, QDateTimeEdit* picker) {
      if (date.isValid()) picker->setDateTime(date);
      // Set directly as well, because the box signals only a change: an already clear box would
      // send nothing and leave open the picker that SetEditorEnabled has just enabled.
      picker->setEnabled(date.isValid());
      box->setChecked(date.isValid());
    };
    showDate(r.rdStartDate, chkRebateStartDate, dtpRebateStartDate);
    showDate(r.rdEndDate, chkRebateEndDate, dtpRebateEndDate);
    edtRebateMinAmount->setText(r.rdMinAmount);
    edtRebateLabel->setText(r.rdDesc);
    btnDeleteRebate->setEnabled(true);
    return;
  }
  // With a rebate still current in the list, the editor keeps its contents.
  if (FocusedRow() >= 0) return;
  for (QLineEdit* e : {edtRebateCode, edtRebateLabel, edtRebateScope, edtRebateValue, edtRebateMinAmount}) e->clear();
  // Called twice around the choice of the unit: first to remove the quantity item now that the
  // scope is empty, then to word the caption for the unit chosen.
  UpdateRebateTypeControls();
  cbxRebateType->setCurrentIndex(cbxRebateType->count() > 0 ? 0 : -1);
  UpdateRebateTypeControls();
  chkRebateStartDate->setChecked(false);
  chkRebateEndDate->setChecked(false);
  chkShippingRebate->setChecked(false);
  SetEditorEnabled(false);
  btnDeleteRebate->setEnabled(false);
}

// Fits the unit list and the captions to the scope and the unit. A scope adds the third unit,
// quantity, and turns the minimum from an order amount into a number of items; an empty scope
// reverses both. FInTypeControls stops the method from entering itself.
void TZvDialogRebates::UpdateRebateTypeControls() {
  if (FInTypeControls) return;
  TUpdating inside(FInTypeControls);
  const QString currency = FCurrency.trimmed();
  if (!edtRebateScope->text().trimmed().isEmpty()) {
    if (cbxRebateType->count() < 3) cbxRebateType->addItem(ZvTr("Quantity"));
    lblCouponMin->setText(ZvTr("Qty. required"));
  } else {
    if (cbxRebateType->count() == 3) {
      TUpdating updating(FUpdating);
      // A quantity rebate becomes one of an amount.
      const bool quantity = cbxRebateType->currentIndex() == 2;
      // The choice had to be read before this call, since Qt selects another item when the current
      // one is removed.
      cbxRebateType->removeItem(2);
      if (quantity || cbxRebateType->currentIndex() < 0) cbxRebateType->setCurrentIndex(0);
    }
    lblCouponMin->setText(FillTextArgs(ZvTr("Min. order amount (%s)"), {currency}));
  }
  const int type = cbxRebateType->currentIndex();
  if (type == 2) lblValue->setText(ZvTr("Qty. offered"));
  else if (type == 0) lblValue->setText(FillTextArgs(ZvTr("Amount (%s)"), {currency}));
  else lblValue->setText(ZvTr("Rebate percent"));
}

// Puts the normalised number into the edit only if the typed text does not already stand for it.
// With "5" stored, a typed "5.0" has the same value and stays, so that the user can go on to
// "5.05"; text with another value is replaced. Unfinished text that is no number yet but can
// become one stays too.
void TZvDialogRebates::ShowNumber(QLineEdit* edit, const QString& stored) {
  const QString typed = edit->text().trimmed();
  bool ok = false;
  const double value = QLocale::c().toDouble(typed, &ok);
  const bool keep = ok ? value == QLocale::c().toDouble(stored) : (!typed.isEmpty() && IsTypeableAmount(typed));
  if (!keep) edit->setText(stored);
}

// Takes the controls over into the focused rebate, or into a new one. An existing entry is copied
// first, so that its id and its last written code survive the edit.
void TZvDialogRebates::ApplyRebateEditor(bool bAddNew) {
  if (FUpdating && !bAddNew && FCreateAsFrame) return;
  const int row = FocusedRow();
  if (!bAddNew && row < 0) return;
  TUpdating updating(FUpdating);
  TRebateData r = bAddNew ? TRebateData() : FRebates.at(row);
  r.rdRebateCode = edtRebateCode->text().trimmed();
  // No choice (-1) counts as the first unit, a fixed amount.
  const int type = std::max(0, cbxRebateType->currentIndex());
  const bool shipping = chkShippingRebate->isChecked();
  if (shipping) {
    // The type itself says "shipping", so the unit goes into rdShippingType; ShowRebate reads the
    // pair back in the same way.
    r.rdType = QStringLiteral("shipping");
    r.rdShippingType = RebateTypeOfIndex(type);
  } else {
    r.rdType = RebateTypeOfIndex(type);
    r.rdShippingType = QStringLiteral("fixed");
  }
  r.rdValue = NormalizedRebateValue(edtRebateValue->text(), type, shipping);
  ShowNumber(edtRebateValue, r.rdValue);
  // The scope decides how the minimum is normalised: as a quantity when there is one, as an order
  // amount when it is empty.
  r.rdMinAmount = NormalizedRebateMinimum(edtRebateMinAmount->text(), !edtRebateScope->text().trimmed().isEmpty());
  ShowNumber(edtRebateMinAmount, r.rdMinAmount);
  r.rdScope = edtRebateScope->text();
  r.rdDesc = edtRebateLabel->text();
  r.rdModified = true;
  // An unticked box stores an invalid date, which ShowRebate reads as no limit, whatever the
  // picker still shows.
  r.rdStartDate = chkRebateStartDate->isChecked() ? dtpRebateStartDate->dateTime() : QDateTime();
  r.rdEndDate = chkRebateEndDate->isChecked() ? dtpRebateEndDate->dateTime() : QDateTime();
  if (bAddNew) {
    // A new rebate keeps the unit, value, minimum, scope and dates standing in the editor, and
    // only its code and label are replaced. The number is the list size plus one: with three
    // rebates it is 4.
    r.rdRebateCode = ZvTr("COUPON") + QString::number(FRebates.size() + 1);
    r.rdDesc = ZvTr("Rebate description");
    r.rdId = FNextId++;
    FRebates << r;
    RefreshList(r.rdId);
    // RefreshList selects the new row without loading it, so the editor is filled here with the
    // new code and label.
    ShowRebate(RowOfId(r.rdId));
    vstRebates->setFocus();
    return;
  }
  // The row still holds, as nothing has sorted the list since FocusedRow. RefreshList may then
  // move the entry, for instance after a change of its code.
  FRebates[row] = r;
  RefreshList(r.rdId);
}

// --- changes ---

void TZvDialogRebates::dvlModifyRebateClick(QLineEdit*) {
  // Runs even while FUpdating is set, so that captions and the quantity item also follow values
  // filled in by code.
  UpdateRebateTypeControls();
  if (FUpdating) return;
  {
    TUpdating updating(FUpdating);
    for (QLineEdit* e : {edtRebateValue, edtRebateMinAmount}) {
      const QString text = e->text().trimmed();
      // Empty or impossible text becomes 0 before it is stored. setText calls this handler again,
      // and FUpdating ends that inner call before it stores anything.
      if (text.isEmpty() || !IsTypeableAmount(text)) e->setText(QStringLiteral("0"));
    }
  }
  // Must stay outside the block above: on a docked page ApplyRebateEditor returns at once while
  // FUpdating is set.
  ApplyRebateEditor(false);
  SetRebatesModified();
}

void TZvDialogRebates::chkRebateDateClick(bool start) {
  QCheckBox* box = start ? chkRebateStartDate : chkRebateEndDate;
  QDateTimeEdit* picker = start ? dtpRebateStartDate : dtpRebateEndDate;
  // The picker opens only for a ticked box that is itself enabled, so it stays shut in a closed
  // editor. This comes before the FUpdating test because it must also hold when ShowRebate sets
  // the box.
  picker->setEnabled(box->isChecked() && box->isEnabled());
  if (FUpdating) return;
  ApplyRebateEditor(false);
  SetRebatesModified();
}

void TZvDialogRebates::btnAddRebateClick() {
  ApplyRebateEditor(true);
  SetRebatesModified();
}

void TZvDialogRebates::dvlDeleteRebateClick() {
  const int row = FocusedRow();
  if (row < 0) return;
  FRebates.removeAt(row);
  // Needed before the reset, since the view colours its rows from these flags and a removal shifts
  // the rows below.
  UpdateDuplicates();
  FSelecting = true;
  FModel->Reset();
  FSelecting = false;
  if (FRebates.isEmpty()) ShowRebate(-1);
  else SelectRow(row < FRebates.size() ? row : row - 1, true);
  SetRebatesModified();
}

// Switching off only closes the controls; the rebates stay in the list, and SaveRebates writes
// them whatever the box says.
void TZvDialogRebates::chkShopcartRebateEnabledClick() {
  const bool on = chkShopcartRebateEnabled->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(vstRebates), static_cast<QWidget*>(PngBitBtn1),
                     static_cast<QWidget*>(btnDeleteRebate), pnlRebDetails, static_cast<QWidget*>(grpOptions)})
    w->setEnabled(on);
  SetRebatesModified();
}

void TZvDialogRebates::chkRebateGlobalEnabledClick() {
  // The stored rebates do not change, only the grey and italic look that the model works out from
  // the boxes at painting.
  vstRebates->viewport()->update();
  SetRebatesModified();
}

// --- load and write ---

void TZvDialogRebates::FillPage(TZvSite& site) {
  // Emptied before any control is set: the handlers that fire below then find no focused row and
  // cannot write into the former rebates.
  FRebates.clear();
  FDuplicates.clear();
  FCurrency = site.GetSiteCurrencyString();
  FCurrencyDecimals = site.GetSiteCurrencyDecimals();
  chkShopcartRebateEnabled->setChecked(site.GetSC_RebatesEnabled());
  // Called directly because toggled fires only on a change; a box that already had the loaded
  // state would leave the controls as they were.
  chkShopcartRebateEnabledClick();
  dtpRebateStartDate->setDateTime(QDateTime::currentDateTime());
  dtpRebateEndDate->setDateTime(QDateTime::currentDateTime());
  cbxRebateType->clear();
  cbxRebateType->addItem(FCurrency);
  cbxRebateType->addItem(QStringLiteral("%"));
  cbxRebateType->setCurrentIndex(0);
  UpdateRebateTypeControls();
  // Without a coupons area the list stays empty. Children with another tag name are skipped, and
  // the case of the name does not matter.
  if (TXMLTag* coupons = site.SettingsArea(kCoupons))
    for (const TXMLTag* c : coupons->Children()) {
      if (c->Name().compare(QLatin1String("coupon"), Qt::CaseInsensitive) != 0) continue;
      TRebateData r = ReadRebate(*c);
      // Ids go on counting from one fill to the next, so an id is not given again when the page is
      // reloaded.
      r.rdId = FNextId++;
      r.rdWritten = true;
      // Remembers the code the settings hold; SaveRebates falls back on it if the user later types
      // a code that is in use.
      r.rdWrittenCode = r.rdRebateCode;
      FRebates << r;
    }
  SortRebates(FRebates);
  chkRebateGlobalEnabled->setChecked(site.GetRebateGlobalEnabled());
  chkRebateCouponEnabled->setChecked(site.GetRebateCouponEnabled());
  chkRebateCaseSensitive->setChecked(site.GetRebateSensitive());
  chkDisplayRebateCode->setChecked(site.GetDisplayOrderRebate());
  // After the sort and after the case box is set, because the flags depend on both.
  UpdateDuplicates();
  FSelecting = true;
  FModel->Reset();
  FSelecting = false;
  for (int c = 0; c < colLabel; ++c) vstRebates->resizeColumnToContents(c);
  if (!FRebates.isEmpty()) {
    SelectRow(0, true);
    vstRebates->setFocus();
  } else {
    ShowRebate(-1);
  }
}

// Recomputes the flags, repaints so that the red rows show, and names only the first duplicate
// found in list order. Returns false if there is one.
bool TZvDialogRebates::CheckPage() {
  UpdateDuplicates();
  vstRebates->viewport()->update();
  const qsizetype dup = FDuplicates.indexOf(true);
  if (dup < 0) return true;
  AppServices().MessageBox(
      FillTextArgs(ZvTr("The coupon code %s is used more than once in your rebate list."), {FRebates.at(dup).rdRebateCode}),
      TZvMsgKind::Warning, mbOK, mbOK);
  return false;
}

void TZvDialogRebates::SaveRebates(TZvSite& site) {
  // Docked, the page writes all the same: a code used twice keeps its former code.
  if (FCreateAsFrame) CheckPage();
  site.SetSC_RebatesEnabled(chkShopcartRebateEnabled->isChecked());
  TXMLTag* coupons = site.SettingsArea(kCoupons);
  // Everything is written again from the list, which is how deleted rebates leave the settings.
  coupons->Clear();
  for (qsizetype i = 0; i < FRebates.size(); ++i) {
    TRebateData& r = FRebates[i];
    // A rebate loaded as SUMMER and given a code flagged as duplicate is written as SUMMER, with
    // its other new values. One that was never written has no former code, so neither branch
    // writes it and it remains only in the list.
    if (!FDuplicates.at(i)) {
      WriteRebate(*coupons, r, r.rdRebateCode);
      r.rdWritten = true;
      // Renewed at each write, so that a later duplicate falls back on the last code written, not
      // on the one first loaded.
      r.rdWrittenCode = r.rdRebateCode;
    } else if (r.rdWritten) {
      // A code used twice is not written: the rebate keeps the code it had.
      WriteRebate(*coupons, r, r.rdWrittenCode);
    }
  }
  site.SetRebateGlobalEnabled(chkRebateGlobalEnabled->isChecked());
  site.SetRebateCouponEnabled(chkRebateCouponEnabled->isChecked());
  site.SetRebateSensitive(chkRebateCaseSensitive->isChecked());
  site.SetDisplayOrderRebate(chkDisplayRebateCode->isChecked());
}

// Returning true swallows the key before the edit sees it. Anything but a key press in a line edit
// goes on to the base class, and the two number edits ask AmountEditKeyPress first.
bool TZvDialogRebates::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit || event->type() != QEvent::KeyPress) return TZvShopPage::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (edit != edtRebateCode) return AmountEditKeyPress(edit, key) || TZvShopPage::eventFilter(watched, event);
  // Codes: the characters from "(" to "z"; keys without a printable character pass.
  const QString typed = key->text();
  // Keys such as Backspace and the arrows, and combinations with Ctrl, Alt or Meta, must pass, or
  // editing and shortcuts would stop working in the code edit.
  if (typed.size() != 1 || !typed.at(0).isPrint() ||
      (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return TZvShopPage::eventFilter(watched, event);
  // Swallows what lies outside 40 to 122: a space (32) or "%" (37) is refused, "A" (65) and "z"
  // (122) are let through, "{" (123) is refused again.
  return typed.at(0).unicode() < 40 || typed.at(0).unicode() > 122;
}
