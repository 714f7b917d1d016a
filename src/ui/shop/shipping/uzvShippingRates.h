// One price table of a delivery zone as the shipping prices tab edits it, without a widget.
// The table's steps ("limit:price") run from the lowest limit (0, the starting price) upward
// here and are stored highest limit first, joined by "/". Numbers are stored with "." and shown
// with the decimal separator of the user's locale. Every change writes the zone's record at
// once; a refused action changes nothing and says why and where the focus goes.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "uzvShipments.h"

class TZvSite;

// How the tab shows and rounds numbers: taken from the site and the user's locale.
struct TShippingRatesFormat {
  int CurrencyDecimals = 2;
  int WeightDecimals = 2;
  QString CurrencyString;
  bool CurrencyBefore = false;
  QString WeightUnit;
  QChar DecimalSeparator = u'.';
  // The site's currency and weight settings, the user's decimal separator.
  static TShippingRatesFormat FromSite(const TZvSite& site);
};

// The box that gets the focus after a refused action.
enum class TShippingRatesFocus { None, FirstPrice, Limit, Price, Steps, Minimum, Maximum, Beyond };

struct TShippingRatesOutcome {
  bool Ok = true;
  QString Message; // translated, for a plain message box
  TShippingRatesFocus Focus = TShippingRatesFocus::None;
  static TShippingRatesOutcome Refused(const QString& message, TShippingRatesFocus focus) {
    return {false, message, focus};
  }
};

class TZvShippingRates {
public:
  // The table of a measure in a zone's record (kept by the caller, written at each change).
  TZvShippingRates(TShipmentData& zone, TShippingMeasure measure, const TShippingRatesFormat& format);

  TShippingMeasure Measure() const { return FMeasure; }
  // The measure's label ("Order amount", translated) and its entry in the measure list.
  static QString MeasureLabel(TShippingMeasure measure);
  static QString MeasureChoice(TShippingMeasure measure);
  // The measure the tab starts with for a zone: weight, amount or quantity, the first with
  // steps in that order, else weight.
  static TShippingMeasure StartMeasure(const TShipmentData& zone);
  // Whether any of the zone's three tables has steps.
  static bool HasAnySteps(const TShipmentData& zone);

  // The steps, lowest limit first.
  const QStringList& Steps() const { return FSteps; }
  // A step's limit and price, normalised; both empty for a step without ":".
  static void GetRateItem(const QString& step, QString& limit, QString& price);
  // A step as the list shows it: "If the order amount is > 50 € then the shipping amount is = 4,5 €".
  QString StepText(int index) const;
  // A stored number ("12.5") with the user's decimal separator ("12,5").
  QString Shown(const QString& stored) const;

  // The table's limits as stored, and shown.
  QString Maximum() const { return *FTable.Max; }
  QString Minimum() const { return *FTable.Min; }
  QString Beyond() const { return *FTable.Beyond; }

  // Whether a typed text is a number, "." or the user's separator as decimal point; dotted
  // gets it written with ".".
  bool ReadTyped(const QString& typed, double* value = nullptr, QString* dotted = nullptr) const;

  // The starting price: the step "0:price" on an empty table.
  TShippingRatesOutcome AddFirstPrice(const QString& typed);
  // Adds a step, or (add false) replaces the selected one; selected is the new step's index.
  TShippingRatesOutcome AddOrModify(bool add, int& selected, const QString& limitTyped, const QString& priceTyped);
  // Deletes the selected step; selected becomes the step shown next (-1 when none is left).
  // False when no step was selected.
  bool Delete(int& selected);
  // The table's maximum, minimum and additional price beyond the maximum.
  TShippingRatesOutcome SaveLimits(const QString& maxTyped, const QString& minTyped, const QString& beyondTyped);

private:
  int LimitDecimals() const;
  QString LowerLabel() const;
  QString Formatted(double value, int decimals) const;
  QString WithCurrency(const QString& number) const;
  void Store();

  TShippingMeasure FMeasure;
  TShippingRatesFormat FFormat;
  TShippingTableRef FTable;
  QStringList FSteps;
};
