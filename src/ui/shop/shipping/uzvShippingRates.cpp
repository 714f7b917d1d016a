/*
 * Keeps one zone's price table for one measure as a list of "limit:price" steps, and checks each
 * edit before writing it back to the zone's strings. The stored text joins the steps with "/" from
 * the highest limit to the lowest, while the list in memory runs upwards, so loading and storing
 * both reverse the order. Typed text becomes a dotted number first, and step values are then
 * rounded to the decimals of their kind. Edits of typed values answer with an outcome holding a
 * message and the control to focus, and a refused edit changes neither the list nor the zone.
 */
#include "uzvShippingRates.h"

#include <QtCore/QRegularExpression>

#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvSite.h"
#include "uzvTaxesLogic.h"
#include "uzvTextArgs.h"

namespace {

// A number written with "." as decimal point (no exponent, no grouping).
bool ParseDotted(const QString& text, double* value) {
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  if (!number.match(text).hasMatch()) return false;
  if (value) *value = text.trimmed().toDouble();
  return true;
}

// A stored number of a table; -1 when empty or no number.
double RatesStoredNumber(const QString& text) {
  // The -1 lets callers tell an unset value from a real 0: an empty maximum fails the "max > 0"
  // tests and so sets no bound.
  double v = 0;
  return ParseDotted(text, &v) ? v : -1;
}

// A step's limit as a number; 0 when unreadable.
double StepLimit(const QString& step) {
  // Only the text before the first colon counts, so "10:4.5" gives 10.
  const double v = RatesStoredNumber(step.section(u':', 0, 0));
  return v < 0 ? 0 : v;
}

QString MustBeNumber() { return ZvTr("Please enter an integer or decimal value "); }

} // namespace

TShippingRatesFormat TShippingRatesFormat::FromSite(const TZvSite& site) {
  TShippingRatesFormat f;
  f.CurrencyDecimals = site.GetSiteCurrencyDecimals();
  f.WeightDecimals = site.GetWeightDecimals();
  f.CurrencyString = site.GetSiteCurrencyString();
  f.CurrencyBefore = site.GetSiteCurrencyFormat() == QLatin1String("before");
  f.WeightUnit = site.GetWeightUnitString();
  // The separator comes from the global format settings, not from the site like the other fields.
  f.DecimalSeparator = FormatSettings().DecimalSeparator;
  return f;
}

TZvShippingRates::TZvShippingRates(TShipmentData& zone, TShippingMeasure measure, const TShippingRatesFormat& format)
    : FMeasure(measure), FFormat(format), FTable(ShippingTable(zone, measure)) {
  // Empty parts are skipped, so an empty stored text gives no steps. FTable keeps pointers
  // obtained for this zone and measure, and what they point at must outlive this object.
  const QStringList stored = FTable.Values->split(u'/', Qt::SkipEmptyParts);
  for (auto it = stored.crbegin(); it != stored.crend(); ++it) FSteps << *it;
}

QString TZvShippingRates::MeasureLabel(TShippingMeasure measure) {
  switch (measure) {
  case TShippingMeasure::Weight: return ZvTr("Order weight");
  case TShippingMeasure::Quantity: return ZvTr("Order quantity");
  case TShippingMeasure::Amount:
  default: return ZvTr("Order amount");
  }
}

QString TZvShippingRates::MeasureChoice(TShippingMeasure measure) {
  switch (measure) {
  case TShippingMeasure::Weight: return ZvTr("weight of the order");
  case TShippingMeasure::Quantity: return ZvTr("number of items purchased");
  case TShippingMeasure::Amount:
  default: return ZvTr("amount of the order");
  }
}

// Takes the first measure that has steps, trying weight, then amount, then quantity. A zone with
// no steps starts with weight.
TShippingMeasure TZvShippingRates::StartMeasure(const TShipmentData& zone) {
  if (!zone.sdRatesW_values.isEmpty()) return TShippingMeasure::Weight;
  if (!zone.sdRatesA_values.isEmpty()) return TShippingMeasure::Amount;
  if (!zone.sdRatesQ_values.isEmpty()) return TShippingMeasure::Quantity;
  return TShippingMeasure::Weight;
}

bool TZvShippingRates::HasAnySteps(const TShipmentData& zone) {
  return !zone.sdRatesA_values.isEmpty() || !zone.sdRatesW_values.isEmpty() || !zone.sdRatesQ_values.isEmpty();
}

// Splits at the first colon. A step without one clears both outputs, so no earlier values stay in
// them.
void TZvShippingRates::GetRateItem(const QString& step, QString& limit, QString& price) {
  const qsizetype colon = step.indexOf(u':');
  if (colon < 0) {
    limit.clear();
    price.clear();
    return;
  }
  limit = NormalizeNumberText(step.left(colon));
  price = NormalizeNumberText(step.mid(colon + 1));
}

// Works on a copy because replace changes the string in place; the stored step must keep its dot.
QString TZvShippingRates::Shown(const QString& stored) const {
  return QString(stored).replace(u'.', FFormat.DecimalSeparator);
}

QString TZvShippingRates::WithCurrency(const QString& number) const {
  return FFormat.CurrencyBefore ? FFormat.CurrencyString + number : number + FFormat.CurrencyString;
}

// The limit takes the currency, the weight unit or nothing, depending on the measure, but the
// price always takes the currency. An index outside the list gives an empty text.
QString TZvShippingRates::StepText(int index) const {
  if (index < 0 || index >= FSteps.size()) return QString();
  QString limit, price;
  GetRateItem(FSteps.at(index), limit, price);
  limit = Shown(limit);
  switch (FMeasure) {
  case TShippingMeasure::Amount: limit = WithCurrency(limit); break;
  case TShippingMeasure::Weight: limit += FFormat.WeightUnit; break;
  case TShippingMeasure::Quantity: break;
  }
  return FillTextArgs(ZvTr("If the %s is > %s then the shipping amount is = %s"),
                      {LowerLabel(), limit, WithCurrency(Shown(price))});
}

// Accepts both the local separator and the dot: with a comma as separator, "1,5" and "1.5" both
// read as 1.5. Either output may be null, and dotted is written only on success.
bool TZvShippingRates::ReadTyped(const QString& typed, double* value, QString* dotted) const {
  QString text = typed.trimmed();
  text.replace(FFormat.DecimalSeparator, u'.');
  if (!ParseDotted(text, value)) return false;
  if (dotted) *dotted = text;
  return true;
}

int TZvShippingRates::LimitDecimals() const {
  switch (FMeasure) {
  case TShippingMeasure::Amount: return FFormat.CurrencyDecimals;
  case TShippingMeasure::Weight: return FFormat.WeightDecimals;
  case TShippingMeasure::Quantity: return 0;
  }
  return 2;
}

QString TZvShippingRates::LowerLabel() const { return MeasureLabel(FMeasure).toLower(); }

QString TZvShippingRates::Formatted(double value, int decimals) const {
  return NormalizeNumberText(FloatToStrF(value, TFloatFormat::ffFixed, 10, decimals));
}

// Must follow every change to FSteps, since the zone sees only this text. Steps 0, 10 and 20 are
// written as 20, 10, 0; an empty list writes an empty text, which HasAnySteps reads as no steps.
void TZvShippingRates::Store() {
  QStringList stored;
  for (auto it = FSteps.crbegin(); it != FSteps.crend(); ++it) stored << *it;
  *FTable.Values = stored.join(u'/');
}

TShippingRatesOutcome TZvShippingRates::AddFirstPrice(const QString& typed) {
  double price = 0;
  if (!ReadTyped(typed, &price)) return TShippingRatesOutcome::Refused(MustBeNumber(), TShippingRatesFocus::FirstPrice);
  // 0 is the lowest value StepLimit returns, so putting this step in front keeps the list
  // ascending.
  FSteps.prepend(QStringLiteral("0:") + Formatted(price, FFormat.CurrencyDecimals));
  Store();
  return {};
}

TShippingRatesOutcome TZvShippingRates::AddOrModify(bool add, int& selected, const QString& limitTyped,
                                                    const QString& priceTyped) {
  const QString label = LowerLabel();
  const double max = RatesStoredNumber(*FTable.Max);
  const double min = RatesStoredNumber(*FTable.Min);
  // Tested before anything indexes FSteps with selected; adding ignores the incoming selection.
  if (!add && (selected < 0 || selected >= FSteps.size()))
    return TShippingRatesOutcome::Refused(
        ZvTr("Modification can't be applied no values are selected in the list. If you want to add these values to "
             "the list use the \"Add\" button instead. And if you want to update existing value select them first in "
             "the list before to apply your changes."),
        TShippingRatesFocus::None);
  double limitValue = 0, priceValue = 0;
  if (!ReadTyped(limitTyped, &limitValue)) return TShippingRatesOutcome::Refused(MustBeNumber(), TShippingRatesFocus::Limit);
  if (!ReadTyped(priceTyped, &priceValue)) return TShippingRatesOutcome::Refused(MustBeNumber(), TShippingRatesFocus::Price);
  const QString price = Formatted(priceValue, FFormat.CurrencyDecimals);
  const QString limit = Formatted(limitValue, LimitDecimals());
  // Compares the rounded limit, as it will be stored. With two decimals, a typed 10.001 counts as
  // 10 and clashes with an existing step at 10.
  const double newLimit = RatesStoredNumber(limit);

  bool exists = false;
  for (const QString& step : FSteps)
    if (StepLimit(step) == newLimit) exists = true;
  // A modified step may keep its own limit, so that only its price changes. With steps 0, 10 and
  // 20, changing the step at 10 to limit 20 is refused, but giving it limit 10 again is accepted.
  if (exists && (add || StepLimit(FSteps.at(selected)) != newLimit))
    return TShippingRatesOutcome::Refused(
        FillTextArgs(ZvTr("This %s already exists. To update its value select it in the list and click on the "
                          "\"Modify\" button."),
                     {label}),
        TShippingRatesFocus::Steps);
  const QString belowMax = FillTextArgs(ZvTr("The %s you entered must be less than the maximum. Please modify the "
                                             "limit you entered or change the maximum value."),
                                        {label});
  // The maximum is exclusive: with 50, a limit of 50 is refused. An unset or zero maximum skips
  // both this test and the next.
  if (max > 0 && newLimit >= max) return TShippingRatesOutcome::Refused(belowMax, TShippingRatesFocus::Limit);
  if (max > 0 && min >= max) return TShippingRatesOutcome::Refused(belowMax, TShippingRatesFocus::Minimum);

  // All refusals lie above, so the list is touched only once the edit is certain. Removing the old
  // step first makes the search below work on the final positions.
  if (!add) FSteps.removeAt(selected);
  int at = 0;
  // Searches from the top for the last step with a lower limit and inserts after it. For 15 among
  // 0, 10 and 20, it stops at 10 (index 1) and inserts at 2; if no limit is lower, the step goes
  // to the front.
  for (int i = int(FSteps.size()) - 1; i >= 0; --i)
    if (StepLimit(FSteps.at(i)) < newLimit) {
      at = i + 1;
      break;
    }
  FSteps.insert(at, limit + u':' + price);
  // The caller's selection follows the step to its new place.
  selected = at;
  Store();
  return {};
}

bool TZvShippingRates::Delete(int& selected) {
  if (selected < 0 || selected >= FSteps.size()) return false;
  FSteps.removeAt(selected);
  // The next step slides into the freed index and becomes selected. Deleting the last of three
  // steps leaves index 2 past the end, so the selection moves to 1; an emptied list gives -1.
  if (FSteps.isEmpty())
    selected = -1;
  else if (selected >= FSteps.size())
    selected = int(FSteps.size()) - 1;
  Store();
  return true;
}

TShippingRatesOutcome TZvShippingRates::SaveLimits(const QString& maxTyped, const QString& minTyped,
                                                   const QString& beyondTyped) {
  // These stay empty for blank boxes, so saving a blank box clears its stored value. Nothing is
  // written until all checks have passed.
  QString max, min, beyond;
  const struct {
    const QString& typed;
    QString* dotted;
    TShippingRatesFocus focus;
  } boxes[] = {{maxTyped, &max, TShippingRatesFocus::Maximum},
               {minTyped, &min, TShippingRatesFocus::Minimum},
               {beyondTyped, &beyond, TShippingRatesFocus::Beyond}};
  for (const auto& b : boxes) {
    if (b.typed.trimmed().isEmpty()) continue;
    // Stops at the first unreadable box, in the order maximum, minimum, additional price. The text
    // is kept as typed, with a dot, and is not rounded as step values are.
    if (!ReadTyped(b.typed, nullptr, b.dotted)) return TShippingRatesOutcome::Refused(MustBeNumber(), b.focus);
  }
  if (!max.isEmpty()) {
    const double maxValue = max.toDouble();
    // The list is ascending, so its last step has the highest limit. If that is 20, a maximum of
    // 20 is refused and 20.5 passes; with no steps, the maximum must still be above 0.
    const double highest = FSteps.isEmpty() ? 0 : StepLimit(FSteps.last());
    if (highest >= maxValue || (!min.isEmpty() && min.toDouble() >= maxValue))
      return TShippingRatesOutcome::Refused(
          FillTextArgs(ZvTr("The maximum value must be greater than all others %s you entered."), {LowerLabel()}),
          TShippingRatesFocus::Maximum);
  } else if (!beyond.isEmpty()) {
    // An additional price needs a maximum to count from, whereas a minimum may be saved without
    // one.
    return TShippingRatesOutcome::Refused(ZvTr("You need to enter a maximum value before the additional price."),
                                          TShippingRatesFocus::Maximum);
  }
  *FTable.Max = max;
  *FTable.Beyond = beyond;
  *FTable.Min = min;
  return {};
}
