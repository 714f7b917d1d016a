// The shipping prices of a delivery zone: the table rules without a widget (steps kept in order,
// equal limits, the maximum, minimum and additional price, numbers stored with "." and shown with
// the user's separator), then the tab offscreen (first price, keys, deleting the last step).
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvShippingRatesPage.h"
#include "sDVFormat.h"
#include "uzvAppServices.h"
#include "uzvShippingRates.h"
#include "zvSiteTestSupport.h"

namespace test_ShippingRates {

namespace {

// Types each character into a widget as a key press.
void Type(QWidget* w, const QString& text) {
  // sendEvent delivers each event before it returns, so the press can live on the stack and the
  // caller can check the widget straight after. The key code is 0, which leaves the event's text
  // as the only thing that tells which character was typed.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

// Both sets of tests share this format. Two money decimals and three weight decimals set the
// rounding expected below, such as 4,556 to 4.56 and 1.2346 to 1.235. The separator matters for
// the texts shown, not for what the record stores.
TShippingRatesFormat Format(QChar separator = u'.') {
  TShippingRatesFormat f;
  f.CurrencyDecimals = 2;
  f.WeightDecimals = 3;
  f.CurrencyString = QStringLiteral(" €");
  f.CurrencyBefore = false;
  f.WeightUnit = QStringLiteral(" kg");
  f.DecimalSeparator = separator;
  return f;
}

// The tests pass FZone to TZvShippingRates and then read its sdRates fields directly, so each
// expectation checks what really reached the record.
class ShippingRatesLogic : public ::testing::Test {
protected:
  void SetUp() override { HeadlessAppServices().Reset(); }
  TShipmentData FZone;
};

TEST_F(ShippingRatesLogic, StepsStayInOrder) {
  TZvShippingRates rates(FZone, TShippingMeasure::Amount, Format(u','));
  // "." is accepted although the user's separator is ",", and the trailing zero goes: "12.50" is
  // stored as 12.5 under the limit 0.
  ASSERT_TRUE(rates.AddFirstPrice(QStringLiteral("12.50")).Ok);
  EXPECT_EQ(FZone.sdRatesA_values, "0:12.5");
  EXPECT_EQ(rates.StepText(0), QStringLiteral(u"If the order amount is > 0 € then the shipping amount is = 12,5 €"));

  // The selection goes in and comes out: -1 means no step is selected, and a successful add sets
  // it to the index of the new step.
  int selected = -1;
  ASSERT_TRUE(rates.AddOrModify(true, selected, QStringLiteral("100"), QStringLiteral("0")).Ok);
  EXPECT_EQ(selected, 1);
  // 50 belongs between 0 and 100, so the new step takes index 1 and moves 100 to index 2. The
  // price 4,556 is rounded to two decimals.
  ASSERT_TRUE(rates.AddOrModify(true, selected, QStringLiteral("50"), QStringLiteral("4,556")).Ok);
  EXPECT_EQ(selected, 1);
  // Steps() runs from the lowest limit up, while the record holds the same steps from the highest
  // down, joined with "/". Indexes follow the ascending order.
  EXPECT_EQ(rates.Steps(), QStringList({"0:12.5", "50:4.56", "100:0"}));
  EXPECT_EQ(FZone.sdRatesA_values, "100:0/50:4.56/0:12.5");
  // The other tables are untouched.
  EXPECT_EQ(FZone.sdRatesW_values, "");

  // Limits and prices take their measure's decimals; quantities none.
  TZvShippingRates weight(FZone, TShippingMeasure::Weight, Format());
  weight.AddFirstPrice(QStringLiteral("3"));
  selected = -1;
  ASSERT_TRUE(weight.AddOrModify(true, selected, QStringLiteral("1.2346"), QStringLiteral("5")).Ok);
  EXPECT_EQ(FZone.sdRatesW_values, "1.235:5/0:3");
  EXPECT_EQ(weight.StepText(1), QStringLiteral(u"If the order weight is > 1.235 kg then the shipping amount is = 5 €"));
  TZvShippingRates quantity(FZone, TShippingMeasure::Quantity, Format());
  quantity.AddFirstPrice(QStringLiteral("1"));
  // The selection left from the weight table is passed on without a reset, as an add does not need
  // a valid one. With no decimals for quantities, 2.6 becomes 3.
  ASSERT_TRUE(quantity.AddOrModify(true, selected, QStringLiteral("2.6"), QStringLiteral("0")).Ok);
  EXPECT_EQ(FZone.sdRatesQ_values, "3:0/0:1");
  EXPECT_EQ(quantity.StepText(1), "If the order quantity is > 3 then the shipping amount is = 0 €");

  // Read back from the record in the same order.
  TZvShippingRates reread(FZone, TShippingMeasure::Amount, Format());
  // The two objects have different separators and still agree, because steps keep "." and only
  // StepText uses the user's separator.
  EXPECT_EQ(reread.Steps(), rates.Steps());
  QString limit, price;
  TZvShippingRates::GetRateItem(reread.Steps().at(1), limit, price);
  EXPECT_EQ(limit + u'|' + price, "50|4.56");
  // An item without a colon empties both outputs, so the 50 and 4.56 of the call before do not
  // survive.
  TZvShippingRates::GetRateItem(QStringLiteral("nocolon"), limit, price);
  EXPECT_EQ(limit + u'|' + price, "|");
}

TEST_F(ShippingRatesLogic, RefusedStepsChangeNothing) {
  // Seen in ascending order, index 0 is 0:9.9, index 1 is 50:4.5 and index 2 is 100:0. The
  // selected values in the rows below count this way.
  FZone.sdRatesA_values = QStringLiteral("100:0/50:4.5/0:9.9");
  FZone.sdRatesA_max = QStringLiteral("100.5");
  const QString stored = FZone.sdRatesA_values;
  // Each row gives the call's input, then the start of the expected message and the edit or list
  // that should get the focus. Limits are compared as numbers, so "50.00" collides with the stored
  // 50.
  const struct {
    const char* name;
    bool add;
    int selected;
    const char* limit;
    const char* price;
    const char* message;
    TShippingRatesFocus focus;
  } refused[] = {
      {"modify without a selection", false, -1, "10", "1", "Modification can't be applied", TShippingRatesFocus::None},
      {"limit not a number", true, -1, "1a", "1", "Please enter an integer or decimal value ", TShippingRatesFocus::Limit},
      {"price not a number", true, -1, "10", "", "Please enter an integer or decimal value ", TShippingRatesFocus::Price},
      {"limit exists", true, -1, "50.00", "1", "This order amount already exists.", TShippingRatesFocus::Steps},
      {"another step's limit", false, 2, "50", "1", "This order amount already exists.", TShippingRatesFocus::Steps},
      {"limit at the maximum", true, -1, "100.5", "1", "The order amount you entered must be less than the maximum.",
       TShippingRatesFocus::Limit},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    TZvShippingRates rates(FZone, TShippingMeasure::Amount, Format());
    int selected = c.selected;
    const TShippingRatesOutcome outcome = rates.AddOrModify(c.add, selected, QString::fromUtf8(c.limit), QString::fromUtf8(c.price));
    EXPECT_FALSE(outcome.Ok);
    EXPECT_TRUE(outcome.Message.startsWith(QString::fromUtf8(c.message))) << outcome.Message.toStdString();
    EXPECT_EQ(outcome.Focus, c.focus);
    EXPECT_EQ(FZone.sdRatesA_values, stored);
  }

  // The selected step's own limit replaces it; below the maximum is fine.
  TZvShippingRates rates(FZone, TShippingMeasure::Amount, Format());
  int selected = 1;
  ASSERT_TRUE(rates.AddOrModify(false, selected, QStringLiteral("50"), QStringLiteral("3")).Ok);
  EXPECT_EQ(FZone.sdRatesA_values, "100:0/50:3/0:9.9");
  // Index 2 is the step 100:0. Its limit drops to 75, which is still above 50, so the step keeps
  // its place.
  selected = 2;
  ASSERT_TRUE(rates.AddOrModify(false, selected, QStringLiteral("75"), QStringLiteral("1")).Ok);
  EXPECT_EQ(FZone.sdRatesA_values, "75:1/50:3/0:9.9");
  // The limit must be strictly below the maximum: with 100 stored, 100 is refused and 99.99
  // passes.
  FZone.sdRatesA_max = QStringLiteral("100");
  TZvShippingRates capped(FZone, TShippingMeasure::Amount, Format());
  EXPECT_FALSE(capped.AddOrModify(true, selected, QStringLiteral("100"), QStringLiteral("0")).Ok);
  EXPECT_TRUE(capped.AddOrModify(true, selected, QStringLiteral("99.99"), QStringLiteral("0")).Ok);
  EXPECT_EQ(FZone.sdRatesA_values, "99.99:0/75:1/50:3/0:9.9");
  // A stored minimum at the maximum blocks new steps until it is mended.
  FZone.sdRatesA_min = QStringLiteral("100");
  // The limit 20 is free and below the maximum, so the refusal can only come from the stored pair,
  // minimum 100 and maximum 100. The focus points to the minimum.
  TZvShippingRates blocked(FZone, TShippingMeasure::Amount, Format());
  EXPECT_EQ(blocked.AddOrModify(true, selected, QStringLiteral("20"), QStringLiteral("0")).Focus, TShippingRatesFocus::Minimum);
}

TEST_F(ShippingRatesLogic, TableLimits) {
  FZone.sdRatesW_values = QStringLiteral("50:0/0:5");
  const struct {
    const char* name;
    const char *max, *min, *beyond;
    bool ok;
    TShippingRatesFocus focus;
    const char* message;
  } cases[] = {
      {"maximum not a number", "x", "", "", false, TShippingRatesFocus::Maximum, "Please enter an integer"},
      {"minimum not a number", "60", "1.2.3", "", false, TShippingRatesFocus::Minimum, "Please enter an integer"},
      {"maximum at the highest limit", "50", "", "", false, TShippingRatesFocus::Maximum,
       "The maximum value must be greater than all others order weight you entered."},
      {"minimum at the maximum", "60", "60", "", false, TShippingRatesFocus::Maximum, "The maximum value must be greater"},
      {"additional price without a maximum", "", "", "2", false, TShippingRatesFocus::Maximum,
       "You need to enter a maximum value before the additional price."},
      {"just above", "50,01", "", "", true, TShippingRatesFocus::None, ""},
      {"everything", "60", "1,5", "0,25", true, TShippingRatesFocus::None, ""},
      {"no maximum, a minimum", "", "3", "", true, TShippingRatesFocus::None, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "old" marks the field before each row. A refused row must leave it there, and an accepted
    // row must overwrite it, even with an empty text.
    FZone.sdRatesW_max = QStringLiteral("old");
    TZvShippingRates rates(FZone, TShippingMeasure::Weight, Format(u','));
    const TShippingRatesOutcome outcome = rates.SaveLimits(QString::fromUtf8(c.max), QString::fromUtf8(c.min), QString::fromUtf8(c.beyond));
    EXPECT_EQ(outcome.Ok, c.ok);
    EXPECT_EQ(outcome.Focus, c.focus);
    if (!c.ok) {
      EXPECT_TRUE(outcome.Message.startsWith(QString::fromUtf8(c.message))) << outcome.Message.toStdString();
      EXPECT_EQ(FZone.sdRatesW_max, "old");
      continue;
    }
    // Stored with ".".
    EXPECT_EQ(FZone.sdRatesW_max, QString::fromUtf8(c.max).replace(u',', u'.'));
    // Empty texts are stored as empty, so an accepted save also clears what an earlier row left.
    // In the row "everything", "1,5" becomes 1.5 and "0,25" becomes 0.25.
    EXPECT_EQ(FZone.sdRatesW_min, QString::fromUtf8(c.min).replace(u',', u'.'));
    EXPECT_EQ(FZone.sdRatesW_unitvalue_beyong_max, QString::fromUtf8(c.beyond).replace(u',', u'.'));
  }
}

TEST_F(ShippingRatesLogic, DeleteAndStartMeasure) {
  FZone.sdRatesQ_values = QStringLiteral("10:0/5:1/0:2");
  TZvShippingRates rates(FZone, TShippingMeasure::Quantity, Format());
  int selected = -1;
  // Without a selection there is nothing to delete, and the call returns false.
  EXPECT_FALSE(rates.Delete(selected));
  // Index 2 is the step 10:0, the last in ascending order. After its removal the selection falls
  // back to the new last step, index 1.
  selected = 2;
  ASSERT_TRUE(rates.Delete(selected));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(FZone.sdRatesQ_values, "5:1/0:2");
  // Deleting index 0 removes 0:2, and 5:1 moves into its place, so the selection can stay at 0.
  // Deleting that one too leaves no step and gives -1.
  selected = 0;
  ASSERT_TRUE(rates.Delete(selected));
  EXPECT_EQ(selected, 0);
  ASSERT_TRUE(rates.Delete(selected));
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(FZone.sdRatesQ_values, "");

  // The deletions above left all three tables empty, and weight is the default. The tables are
  // then filled one by one to show the precedence: weight before amount, amount before quantity.
  EXPECT_EQ(TZvShippingRates::StartMeasure(FZone), TShippingMeasure::Weight);
  FZone.sdRatesQ_values = QStringLiteral("0:1");
  EXPECT_EQ(TZvShippingRates::StartMeasure(FZone), TShippingMeasure::Quantity);
  FZone.sdRatesA_values = QStringLiteral("0:1");
  EXPECT_EQ(TZvShippingRates::StartMeasure(FZone), TShippingMeasure::Amount);
  FZone.sdRatesW_values = QStringLiteral("0:1");
  EXPECT_EQ(TZvShippingRates::StartMeasure(FZone), TShippingMeasure::Weight);
}

// The tab offscreen, with "," as the user's decimal separator.
class ShippingRatesPage : public ::testing::Test {
protected:
  // The format settings are shared by the whole program, so the old ones are kept for TearDown.
  // The page must be shown because isVisible() is false for children of a hidden window.
  void SetUp() override {
    HeadlessAppServices().Reset();
    FSaved = FormatSettings();
    TFormatSettings comma = FSaved;
    comma.DecimalSeparator = u',';
    SetFormatSettings(comma);
    FPage = std::make_unique<TZvShippingRatesPage>();
    QObject::connect(FPage.get(), &TZvShippingRatesPage::ShipmentsModified, [this] { ++FSaves; });
    QObject::connect(FPage.get(), &TZvShippingRatesPage::ZoneTickChanged, [this](bool t) { FTicks << t; });
    FPage->show();
  }
  // The page goes first: it was given a pointer to FZone, and FZone, declared after FPage, would
  // otherwise be destroyed before it.
  void TearDown() override {
    FPage.reset();
    SetFormatSettings(FSaved);
    HeadlessAppServices().Reset();
  }
  QStringList Lines() const {
    QStringList lines;
    for (int i = 0; i < FPage->lbxShippingRates->count(); ++i) lines << FPage->lbxShippingRates->item(i)->text();
    return lines;
  }

  TFormatSettings FSaved;
  std::unique_ptr<TZvShippingRatesPage> FPage;
  TShipmentData FZone;
  // Counts the ShipmentsModified signals. FTicks keeps the values of ZoneTickChanged in order, so
  // a missing or repeated signal shows up.
  int FSaves = 0;
  QList<bool> FTicks;
};

TEST_F(ShippingRatesPage, FirstPriceThenSteps) {
  TShippingRatesFormat format = Format(u',');
  format.CurrencyDecimals = 2;
  FPage->SetZone(&FZone, format);
  // A zone without prices starts on the weight table, on the first-price panel.
  EXPECT_EQ(FPage->cbxShippingMethod->currentIndex(), 1);
  EXPECT_TRUE(FPage->pnlAddFirstLimit->isVisible());
  EXPECT_FALSE(FPage->pnlLimitsAndPrices->isVisible());
  EXPECT_EQ(FPage->lblNoShippingPricesDefined->text(),
            "No shipping prices are defined yet for this shipment depending on weight of the order.");
  // The tests call the page's handlers directly. Index 0 is the amount table, 1 weight and 2
  // quantity; choosing another table counts as one modification even before a price exists.
  FPage->cbxShippingMethod->setCurrentIndex(0);
  FPage->cbxShippingMethodChange();
  EXPECT_EQ(FSaves, 1);

  // Letters are dropped, "." types the user's separator.
  FPage->edtInitShippingValue->setFocus();
  Type(FPage->edtInitShippingValue, QStringLiteral("1x2.50"));
  EXPECT_EQ(FPage->edtInitShippingValue->text(), "12,50");
  FPage->btnAddFirstLimitClick();
  EXPECT_EQ(FZone.sdRatesA_values, "0:12.5");
  EXPECT_EQ(FTicks, QList<bool>{true});
  EXPECT_EQ(FSaves, 2);
  EXPECT_TRUE(FPage->pnlLimitsAndPrices->isVisible());
  EXPECT_EQ(Lines(), QStringList{QStringLiteral(u"If the order amount is > 0 € then the shipping amount is = 12,5 €")});
  EXPECT_EQ(FPage->lblLimit->text(), "Order amount");
  EXPECT_EQ(FPage->lblShippingLimitMin->text(), "Minimum Amount");
  EXPECT_EQ(FPage->imgAdditionalPriceHint->toolTip(), QStringLiteral(u"Additional price for each € beyond the maximum amount"));

  // "+" in the price edit adds the step; "*" empties the focused edit (the price then reads 0).
  FPage->edtShippingLimit->setText(QStringLiteral("100"));
  FPage->edtShippingValue->setText(QStringLiteral("0"));
  FPage->edtShippingValue->setFocus();
  Type(FPage->edtShippingValue, QStringLiteral("+"));
  EXPECT_EQ(FZone.sdRatesA_values, "100:0/0:12.5");
  FPage->edtShippingLimit->setText(QStringLiteral("50"));
  FPage->edtShippingValue->setText(QStringLiteral("4,5"));
  Type(FPage->edtShippingValue, QStringLiteral("+"));
  EXPECT_EQ(FZone.sdRatesA_values, "100:0/50:4.5/0:12.5");
  // The added step was not the last: the next one is selected, the focus in the limit.
  EXPECT_EQ(FPage->lbxShippingRates->currentRow(), 2);
  EXPECT_EQ(FPage->edtShippingLimit->text(), "100");
  EXPECT_EQ(FPage->focusWidget(), FPage->edtShippingLimit);
  Type(FPage->edtShippingLimit, QStringLiteral("*"));
  EXPECT_EQ(FPage->edtShippingLimit->text(), "");

  // "=" with another step's limit is refused with a message; nothing changes.
  FPage->edtShippingLimit->setText(QStringLiteral("50"));
  // The selected step is still 100 in row 2, while 50 belongs to row 1, hence the refusal.
  Type(FPage->edtShippingLimit, QStringLiteral("="));
  EXPECT_EQ(FZone.sdRatesA_values, "100:0/50:4.5/0:12.5");
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].contains("This order amount already exists."));

  // The limits: the save button shows after a change; an additional price needs a maximum.
  EXPECT_FALSE(FPage->btnSaveShippingMaxValues->isVisible());
  FPage->edtUnitValueBeyongMax->setText(QStringLiteral("2"));
  EXPECT_TRUE(FPage->btnSaveShippingMaxValues->isVisible());
  // The count is taken here because the steps above may have raised it; what matters is that a
  // refused save adds nothing and an accepted one adds exactly one.
  const int saves = FSaves;
  FPage->btnSaveShippingMaxValuesClick();
  EXPECT_EQ(FSaves, saves);
  EXPECT_EQ(FZone.sdRatesA_unitvalue_beyong_max, "");
  // The additional price 2 is still in its edit, so the maximum is all that was lacking. 200,5
  // also lies above the highest limit, 100.
  FPage->edtShippingLimitMax->setText(QStringLiteral("200,5"));
  FPage->btnSaveShippingMaxValuesClick();
  EXPECT_EQ(FSaves, saves + 1);
  EXPECT_EQ(FZone.sdRatesA_max, "200.5");
  EXPECT_FALSE(FPage->btnSaveShippingMaxValues->isVisible());
  FPage->ShowRates(-1, -1);
  EXPECT_EQ(FPage->edtShippingLimitMax->text(), "200,5");
}

TEST_F(ShippingRatesPage, DeletingTheLastStepUnticksTheZone) {
  // Only the quantity table has prices, so the page opens on index 2 instead of the weight
  // default.
  FZone.sdRatesQ_values = QStringLiteral("5:0/0:3");
  FPage->SetZone(&FZone, Format(u','));
  EXPECT_EQ(FPage->cbxShippingMethod->currentIndex(), 2);
  EXPECT_EQ(FPage->lbxShippingRates->count(), 2);
  FPage->lbxShippingRates->setCurrentRow(1);
  EXPECT_EQ(FPage->edtShippingLimit->text(), "5");
  // One step remains, so no tick signal is sent. The next delete runs without choosing a row
  // again, relying on the remaining step being selected.
  FPage->dvlDeleteNewShippingLimitClick();
  EXPECT_EQ(FZone.sdRatesQ_values, "0:3");
  EXPECT_TRUE(FTicks.isEmpty());
  FPage->dvlDeleteNewShippingLimitClick();
  EXPECT_EQ(FZone.sdRatesQ_values, "");
  EXPECT_EQ(FTicks, QList<bool>{false});
  EXPECT_TRUE(FPage->pnlAddFirstLimit->isVisible());
  EXPECT_FALSE(FPage->pnlLimitsAndPrices->isVisible());
  // One save for each deletion: showing the zone and selecting a row do not count as changes.
  EXPECT_EQ(FSaves, 2);
}

} // namespace

} // namespace test_ShippingRates
