// The "Shipping prices" tab of the shipments page: the price tables of one delivery zone, by
// order amount, weight or number of items. A first price starts a table; then steps (a limit and
// its price) are added, modified ("=" key, pencil) and deleted (bin), and the table gets a
// maximum, a minimum and an additional price per unit beyond the maximum. The shipments page
// docks it, gives it the focused zone's record and saves when told that a record changed.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

#include "uzvShippingRates.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TZvShippingRatesPage : public QWidget {
  Q_OBJECT
public:
  explicit TZvShippingRatesPage(QWidget* parent = nullptr);
  ~TZvShippingRatesPage() override;

  // The zone whose tables the tab edits (the caller keeps the record) and the number formats;
  // shows the measure the zone starts with. None hides both panels.
  void SetZone(TShipmentData* zone, const TShippingRatesFormat& format);
  TShipmentData* Zone() const { return FZone; }

  // Fills the tab for a measure (-1: the selected one) and selects a step (-1: none).
  void ShowRates(int measure, int step);
  // The selected step's limit and price.
  void GetRateItem(int index, QString& limit, QString& price) const;
  // Adds a step (or modifies the selected one); false when refused.
  bool AddOrModifyRate(bool add);

  // Set while the tab fills its controls: nothing is written meanwhile.
  bool FUpdating = false;

  QLabel* lblShippingMethod;
  QComboBox* cbxShippingMethod;
  QToolButton* imgShippingPricesHint;
  QWidget* pnlAddFirstLimit;
  QLabel* lblNoShippingPricesDefined;
  QLabel* lblAddFirstLimit;
  QLabel* lblInitShippingValue;
  QLineEdit* edtInitShippingValue;
  QPushButton* btnAddFirstLimit;
  QWidget* pnlLimitsAndPrices;
  QListWidget* lbxShippingRates;
  QGroupBox* gbxShippingLimits;
  QLabel* lblShippingLimitMin;
  QLineEdit* edtShippingLimitMin;
  QLabel* lblShippingLimitMax;
  QLineEdit* edtShippingLimitMax;
  QLabel* lblUnitValueBeyongMax;
  QLineEdit* edtUnitValueBeyongMax;
  QToolButton* imgAdditionalPriceHint;
  QPushButton* btnSaveShippingMaxValues;
  QGroupBox* gbxShippingStep;
  QLabel* lblLimit;
  QLineEdit* edtShippingLimit;
  QLabel* lblShippingValue;
  QLineEdit* edtShippingValue;
  QPushButton* btnAddShipping;
  QToolButton* dvlModifyNewShippingLimit;
  QToolButton* dvlDeleteNewShippingLimit;

  // Handlers, reachable for the tests.
  void cbxShippingMethodChange();
  void btnAddFirstLimitClick();
  void lbxShippingRatesClick();
  void btnAddShippingClick() { AddOrModifyRate(true); }
  void dvlModifyNewShippingLimitClick() { AddOrModifyRate(false); }
  void dvlDeleteNewShippingLimitClick();
  void btnSaveShippingMaxValuesClick();
  void imgShippingPricesHintClick();
  void imgAdditionalPriceHintClick();

Q_SIGNALS:
  // A record changed: the shipments page saves (its SetShipmentsModified).
  void ShipmentsModified();
  // The zone gets (true) or loses (false) its starting price: the page ticks or unticks it.
  void ZoneTickChanged(bool ticked);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  TShippingMeasure SelectedMeasure() const;
  void Changed();
  bool Refused(const TShippingRatesOutcome& outcome);
  void NumberEditChanged(QLineEdit* edit, bool zeroWhenEmpty);
  void LimitEditChanged(QLineEdit* edit);
  void FillStepEdits(int index);

  TShipmentData* FZone = nullptr;
  TShippingRatesFormat FFormat;
  std::unique_ptr<TZvShippingRates> FRates;
};
