// The coupons page of the shop frame ("Rebates"): the shop's rebates, automatic (no code) or
// coupons (a code the buyer types at checkout), each a fixed amount, a percentage, a number of
// free items or a discount on the shipping costs, for the whole order or for listed products,
// optionally limited to a period; and the switches of rebates, automatic rebates, coupons,
// case-sensitive codes and the code shown in the order summary.
//
// The page is the writer of the stored coupon list (site.shopcart.rebates.coupons, one
// "coupon" per rebate) that the shop's data script and the price list read. It writes the
// whole list at every change. A code used twice (compared as the case-sensitivity option
// says) is drawn red and that rebate keeps the code it was last written with (a new rebate is
// left out until its code is unique); the other rebates and the options are written, so
// leaving the page loses nothing.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>

#include "fzvShopPage.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLocale;
class QToolButton;
class QTreeView;
class TXMLTag;
class TZvRebateListModel;

// One rebate, the data of a list entry. A date that is not valid stands for "none".
struct TRebateData {
  QString rdRebateCode;                           // empty for an automatic rebate
  QString rdDesc;                                 // label shown to the buyer
  QString rdType = QStringLiteral("fixed");       // "fixed", "percent", "qte" or "shipping"
  QString rdValue = QStringLiteral("0");          // "." as decimal point
  QString rdMinAmount = QStringLiteral("0");      // order amount, or quantity for product rebates
  QString rdScope;                                // product references, "*" as wildcard
  QDateTime rdStartDate;
  QDateTime rdEndDate;
  bool rdModified = false;                        // edited since the list was loaded
  QString rdShippingType = QStringLiteral("fixed"); // for "shipping": "fixed", "percent" or "qte"
  // Not stored: the entry's identity in the page, and the code it was last written with.
  int rdId = 0;
  bool rdWritten = false;
  QString rdWrittenCode;
};

// --- the stored form ---

// A rebate read from a "coupon" element: missing elements give empty code, label and scope,
// type "fixed", value and minimum "0", no dates and shipping type "fixed".
TRebateData ReadRebate(const TXMLTag& coupon);
// Appends one "coupon" (used="yes") with code as its code: codename, label, type, value,
// minamount, scope, the dates only when set, then shippingtype.
void WriteRebate(TXMLTag& coupons, const TRebateData& rebate, const QString& code);
// Sorts by code in ordinal (code-unit) order, so automatic rebates come first; stable.
void SortRebates(QList<TRebateData>& rebates);
// For each entry, whether its code (not empty) is used by another entry, compared with or
// without letter case. Of the entries sharing a code, one keeps it: the first whose code is
// the one it was last written with, else the first in list order; the others are duplicates.
QList<bool> DuplicateRebateCodes(const QList<TRebateData>& rebates, bool caseSensitive);

// --- the editor's numbers ---

// The stored value of a typed value: the number read with "." (0 when it is none); for a
// percentage or quantity (typeIndex 1 or 2) at least 1, for a percentage off the order (not
// shipping) at most 99. C-locale text ("12.5").
QString NormalizedRebateValue(const QString& typed, int typeIndex, bool shipping);
// The stored minimum: for a whole-order rebate the number as typed ("0" when it is none); for
// a product rebate the quantity rounded to an integer, halves to the even one, at least 1.
QString NormalizedRebateMinimum(const QString& typed, bool productRebate);
// The type item of a stored type ("percent" 1, "qte" 2, anything else 0) and back.
int RebateTypeIndex(const QString& type);
QString RebateTypeOfIndex(int index);

// --- the list's texts ---

// The "Value" column: a fixed amount with the currency's decimals and the locale's decimal
// separator (no thousands separators); other types, and values that are no number, as stored.
QString RebateValueText(const TRebateData& rebate, int currencyDecimals, const QLocale& locale);
// The "Unit" column: "%", the translated "qty.", the currency symbol, or the parcel sign after
// one of them for a shipping rebate.
QString RebateUnitText(const TRebateData& rebate, const QString& currency);

class TZvDialogRebates : public TZvShopPage {
  Q_OBJECT
public:
  TZvDialogRebates(QWidget* owner, bool bCreateAsFrame);
  ~TZvDialogRebates() override;

  // The change trigger.
  void SetRebatesModified() { PageChanged(); }
  // The page write: the duplicate warning, the switch, the whole list, the four options.
  void SaveRebates(TZvSite& site);
  // Builds a rebate from the editor into the focused entry, or into a new entry
  // ("COUPON" + number, "Rebate description") that is then selected.
  void ApplyRebateEditor(bool bAddNew);
  // Shows an entry (a row of the list) in the editor; -1 clears it unless a row is selected.
  void ShowRebate(int row);
  // The type items (the quantity only for product rebates) and the two value captions.
  void UpdateRebateTypeControls();

  // Handlers, reachable for the tests.
  void btnAddRebateClick();
  void dvlDeleteRebateClick();
  void dvlModifyRebateClick(QLineEdit* numberEdit = nullptr);
  void chkRebateDateClick(bool start);
  void chkShopcartRebateEnabledClick();
  void chkRebateGlobalEnabledClick();

  // The entries in list order, and the row focused (-1 for none).
  const QList<TRebateData>& Rebates() const { return FRebates; }
  int FocusedRow() const;
  // Whether an entry is drawn greyed (its kind of rebate is disabled) or red (its code is
  // used twice).
  bool IsRebateGreyed(int row) const;
  bool IsRebateDuplicate(int row) const;

  QCheckBox* chkShopcartRebateEnabled;
  QTreeView* vstRebates;
  QToolButton* PngBitBtn1;
  QToolButton* btnDeleteRebate;
  QWidget* pnlRebDetails;
  QLineEdit* edtRebateCode;
  QLineEdit* edtRebateLabel;
  QLineEdit* edtRebateScope;
  QComboBox* cbxRebateType;
  QLabel* lblValue;
  QLineEdit* edtRebateValue;
  QLabel* lblCouponMin;
  QLineEdit* edtRebateMinAmount;
  QCheckBox* chkShippingRebate;
  QCheckBox* chkRebateStartDate;
  QDateTimeEdit* dtpRebateStartDate;
  QCheckBox* chkRebateEndDate;
  QDateTimeEdit* dtpRebateEndDate;
  QGroupBox* grpOptions;
  QCheckBox* chkRebateGlobalEnabled;
  QCheckBox* chkRebateCouponEnabled;
  QCheckBox* chkRebateCaseSensitive;
  QCheckBox* chkDisplayRebateCode;

protected:
  void FillPage(TZvSite& site) override;
  void WritePage(TZvSite& site) override { SaveRebates(site); }
  // As a dialog, OK keeps the dialog open while a code is used twice.
  bool CheckPage() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class TZvRebateListModel;
  void BuildList();
  void BuildEditor();
  void ConnectHandlers();
  // Sorts the entries, refreshes the list and selects the entry with that id without
  // showing it again in the editor.
  void RefreshList(int focusId);
  void SelectRow(int row, bool show);
  int RowOfId(int id) const;
  void UpdateDuplicates();
  // Shows the stored form of a number in its edit, unless the typed text already reads as
  // that number or is still being typed ("12.", "-").
  void ShowNumber(QLineEdit* edit, const QString& stored);
  void SetEditorEnabled(bool enabled);

  QList<TRebateData> FRebates;
  QList<bool> FDuplicates;
  TZvRebateListModel* FModel;
  QString FCurrency;
  int FCurrencyDecimals = 2;
  int FNextId = 1;
  bool FSelecting = false;
  bool FInTypeControls = false;
};
