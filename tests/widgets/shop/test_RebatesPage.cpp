// The coupons page offscreen on the authored shop site: the written coupon list (order, form,
// dates), the value and minimum rules, new codes, duplicate codes under both case options,
// the list's greyed and red rows, typed numbers under a locale with a decimal comma, and the
// shop's data script and price list reading what the page wrote.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvDialogRebates.h"
#include "uzvPriceList.h"
#include "uzvProductData.h"
#include "uzvShopDataLists.h"
#include "zvShopFrameFixture.h"

namespace test_RebatesPage {

using zvtest::ShopFrameTest;

// Each test puts its coupons and options into the site first and opens the page afterwards,
// because the page reads them when it loads.
class RebatesPage : public ShopFrameTest {
protected:
  void TearDown() override {
    // The default locale belongs to the whole process. Resetting it here, and not at the end of
    // the French test, also covers a test that stops early at a failed assertion.
    QLocale::setDefault(QLocale::c());
    ShopFrameTest::TearDown();
  }
  // Makes the frame on the first call and activates the same one on later calls, so a test keeps
  // working with one page.
  TZvDialogRebates& Rebates() {
    if (!FFrame) MakeFrame();
    FFrame->OnActivate(true, 12);
    return *qobject_cast<TZvDialogRebates*>(FFrame->DockedPage(QStringLiteral("tabRebates")));
  }
  // inner is parsed as XML, so the caller must escape markup characters in it. The tests call this
  // before opening the page or the dialog.
  void AddCoupon(const QString& inner) {
    TXMLTag* coupons = FSite->SettingsArea("site.shopcart.rebates.coupons");
    ASSERT_TRUE(coupons->AddChild("coupon")->ParseXML("<coupon used=\"yes\">" + inner + "</coupon>"));
  }
  // The written codes in file order ("-" for none).
  QStringList WrittenCodes() const {
    // Reads the file and not the page's list. A rebate without a code, one that applies
    // automatically, is shown as "-" so that it stays visible in a comparison.
    QStringList codes;
    const int n = XPath("count(//rebates/coupons/coupon)").toInt();
    for (int i = 1; i <= n; ++i) {
      const QString code = XPath(QStringLiteral("string(//rebates/coupons/coupon[%1]/codename)").arg(i));
      codes << (code.isEmpty() ? QStringLiteral("-") : code);
    }
    return codes;
  }
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal is
  // emitted by hand.
  static void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
};

// Sends one key press per character, so the edits' key handling takes part. setText would put the
// text in without any key event.
void TypeKeys(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // Qt's key codes for letters equal the capital letter's code, so "b" is sent as the key B
    // while the text passed along stays "b".
    const int key = c == u',' ? int(Qt::Key_Comma) : c == u'.' ? int(Qt::Key_Period) : int(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

TEST_F(RebatesPage, WritesTheListInCodeOrder) {
  // Needed for this list: without case sensitivity "A" and "a" would be duplicates, and the second
  // one would not be written under its code.
  FSite->SetRebateSensitive(true);
  TZvDialogRebates& page = Rebates();
  EXPECT_EQ(page.Rebates().size(), 0);
  EXPECT_FALSE(page.edtRebateCode->isEnabled());
  // Each button click adds a rebate and makes it current, so the code set next belongs to it.
  // Added as b, A, empty, a, they are written as empty, A, a, b.
  for (const char* code : {"b", "A", "", "a"}) {
    page.btnAddRebateClick();
    page.edtRebateCode->setText(code);
  }
  EXPECT_EQ(WrittenCodes(), QStringList({"-", "A", "a", "b"}));
  EXPECT_EQ(page.vstRebates->model()->index(1, 0).data().toString(), "A");
  EXPECT_EQ(XPath("count(//coupons/coupon[@used='yes'])"), "4");
  EXPECT_EQ(XPath("count(//coupons/coupon/startdate)"), "0");
  // Fixes the order of the children in the file: the code first and the shipping type last. The
  // dates, written only when their box is ticked, go in between.
  EXPECT_EQ(XPath("name(//coupons/coupon[1]/*[last()])"), "shippingtype");
  EXPECT_EQ(XPath("name(//coupons/coupon[1]/*[1])"), "codename");
  // A start date on "a": its children, before the shipping type.
  page.vstRebates->setCurrentIndex(page.vstRebates->model()->index(2, 0));
  // Guards the lines below: row 2 of the list is coupon[3] in the file, and the date must go to
  // "a".
  ASSERT_EQ(page.edtRebateCode->text(), "a");
  // The date is set first and the click on the box then writes it, so the stored year and minute
  // are those set here.
  page.dtpRebateStartDate->setDateTime(QDateTime(QDate(2026, 3, 5), QTime(8, 30)));
  page.chkRebateStartDate->click();
  EXPECT_EQ(XPath("string(//coupons/coupon[3]/startdate/year)"), "2026");
  EXPECT_EQ(XPath("string(//coupons/coupon[3]/startdate/minute)"), "30");
  EXPECT_EQ(XPath("count(//coupons/coupon[3]/enddate)"), "0");
  EXPECT_EQ(XPath("name(//coupons/coupon[3]/*[last()])"), "shippingtype");
  // Reloaded: the same list, the date box ticked.
  page.LoadContent();
  EXPECT_EQ(page.Rebates().size(), 4);
  page.vstRebates->setCurrentIndex(page.vstRebates->model()->index(2, 0));
  EXPECT_TRUE(page.chkRebateStartDate->isChecked());
  EXPECT_TRUE(page.dtpRebateStartDate->isEnabled());
  EXPECT_FALSE(page.chkRebateEndDate->isChecked());
  // Deleting selects the next entry.
  page.dvlDeleteRebateClick();
  // "a" was in row 2. After it is gone "b" takes over that row and is shown in the editor.
  EXPECT_EQ(page.edtRebateCode->text(), "b");
  EXPECT_EQ(WrittenCodes(), QStringList({"-", "A", "b"}));
}

TEST_F(RebatesPage, ValueAndMinimumRules) {
  TZvDialogRebates& page = Rebates();
  page.btnAddRebateClick();
  // Looks up the focused row on each call, so it gives the current state of the rebate and not a
  // copy from the time it was defined.
  const auto stored = [&] { return page.Rebates().at(page.FocusedRow()); };
  // A percentage above 99 is held at 99, unless it is a shipping rebate.
  Pick(page.cbxRebateType, 1);
  // With item 1, percent, chosen, 150 is cut to 99 both in the edit and in the file.
  page.edtRebateValue->setText("150");
  EXPECT_EQ(page.edtRebateValue->text(), "99");
  EXPECT_EQ(XPath("string(//coupon/value)"), "99");
  EXPECT_EQ(XPath("string(//coupon/type)"), "percent");
  // A shipping rebate moves its kind: type becomes "shipping", and "percent" goes to shippingtype.
  // The 99 limit no longer applies, so 150 is kept. The second click further down turns this off
  // again for the rules that follow.
  page.chkShippingRebate->click();
  page.edtRebateValue->setText("150");
  EXPECT_EQ(stored().rdValue, "150");
  EXPECT_EQ(XPath("string(//coupon/type)"), "shipping");
  EXPECT_EQ(XPath("string(//coupon/shippingtype)"), "percent");
  page.chkShippingRebate->click();
  // A whole-order minimum that is still being typed stays in the edit.
  page.edtRebateMinAmount->setText("12.");
  // The stored minimum is already "12", but the edit keeps the point. Rewriting the text here
  // would make it impossible to type 12.5.
  EXPECT_EQ(page.edtRebateMinAmount->text(), "12.");
  EXPECT_EQ(stored().rdMinAmount, "12");
  // Product rebates: quantities rounded, halves to the even neighbour, at least 1.
  page.edtRebateScope->setText("PEN*");
  // A scope turns the order rebate into a product rebate: a third kind, the quantity, joins the
  // list, and the minimum becomes a number of pieces.
  EXPECT_EQ(page.cbxRebateType->count(), 3);
  EXPECT_EQ(page.lblCouponMin->text(), "Qty. required");
  // The two halves show the rounding: 2.5 goes down to 2 and 3.5 up to 4, both even. 0 is raised
  // to 1. Unlike the order minimum, the edit is corrected at once.
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {{"2.5", "2"}, {"3.5", "4"}, {"0", "1"}, {"7", "7"}};
  for (const Case& c : cases) {
    page.edtRebateMinAmount->setText(c.typed);
    EXPECT_EQ(page.edtRebateMinAmount->text(), c.kept) << c.typed;
    EXPECT_EQ(XPath("string(//coupon/minamount)"), c.kept) << c.typed;
  }
  // Emptying the scope of a quantity rebate removes the quantity item.
  Pick(page.cbxRebateType, 2);
  EXPECT_EQ(page.lblValue->text(), "Qty. offered");
  // The chosen item 2 exists only for product rebates, so the kind falls back to item 0 and both
  // labels return to amounts.
  page.edtRebateScope->clear();
  EXPECT_EQ(page.cbxRebateType->count(), 2);
  EXPECT_EQ(page.cbxRebateType->currentIndex(), 0);
  EXPECT_TRUE(page.lblValue->text().startsWith("Amount ("));
  EXPECT_TRUE(page.lblCouponMin->text().startsWith("Min. order amount ("));
  // An emptied value becomes 0.
  page.edtRebateValue->clear();
  EXPECT_EQ(page.edtRebateValue->text(), "0");

  // The helpers alone: text that is no number gives 0, and 12.50 loses its trailing zero. 0.5 is
  // raised to 1 for kind 1, and a minimum of -3 becomes 1 for quantities.
  EXPECT_EQ(NormalizedRebateValue("abc", 0, false), "0");
  EXPECT_EQ(NormalizedRebateValue("0.5", 1, false), "1");
  EXPECT_EQ(NormalizedRebateValue("12.50", 0, false), "12.5");
  EXPECT_EQ(NormalizedRebateMinimum("x", false), "0");
  EXPECT_EQ(NormalizedRebateMinimum("-3", true), "1");
}

TEST_F(RebatesPage, TypedNumbersUnderADecimalComma) {
  // Set before the page is made, so its edits are created under the French locale; TearDown puts
  // the default back.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  TZvDialogRebates& page = Rebates();
  page.btnAddRebateClick();
  page.edtRebateMinAmount->selectAll();
  // The comma is taken as the decimal point, the letter is dropped, and so is the second
  // separator, which leaves 12.5. The stored number uses a point whatever the locale.
  TypeKeys(page.edtRebateMinAmount, "12,5x.");
  EXPECT_EQ(page.edtRebateMinAmount->text(), "12.5");
  EXPECT_EQ(XPath("string(//coupon/minamount)"), "12.5");
  // Codes: no blank, no "!" to "'", nothing past "z".
  page.edtRebateCode->clear();
  // The blank, the "!" and the "{" are refused one by one, while the characters around them go
  // through: "Ab1z" remains.
  TypeKeys(page.edtRebateCode, "Ab 1!{z");
  EXPECT_EQ(page.edtRebateCode->text(), "Ab1z");
}

TEST_F(RebatesPage, NewRebateAndDuplicateCodes) {
  AddCoupon("<codename>5PERCENT</codename><type>percent</type><value>5</value>");
  AddCoupon("<codename>SPRING</codename><label>Spring</label>");
  FSite->SetRebateSensitive(false);
  FSite->SetSC_RebatesEnabled(true);
  FSite->SetModified(false);
  TZvDialogRebates& page = Rebates();
  page.btnAddRebateClick();
  // Two coupons are stored, so the new one is numbered 3. It is written at once and takes its
  // place by code between the other two.
  EXPECT_EQ(page.edtRebateCode->text(), "COUPON3");
  EXPECT_EQ(page.edtRebateLabel->text(), "Rebate description");
  EXPECT_EQ(page.Rebates().at(page.FocusedRow()).rdRebateCode, "COUPON3");
  EXPECT_EQ(WrittenCodes(), QStringList({"5PERCENT", "COUPON3", "SPRING"}));

  // Codes differing in case are duplicates without case sensitivity: that rebate keeps its
  // former code, the warning names the code, the options are written all the same.
  const qsizetype before = HeadlessAppServices().Messages().size();
  // Differs from the stored 5PERCENT only in case, so it counts as a duplicate here. The file goes
  // on holding COUPON3 for this rebate, though the edit shows the new code.
  page.edtRebateCode->setText("5percent");
  EXPECT_TRUE(page.IsRebateDuplicate(page.FocusedRow()));
  EXPECT_EQ(page.vstRebates->model()->index(page.FocusedRow(), 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  ASSERT_GT(HeadlessAppServices().Messages().size(), before);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("The coupon code 5percent is used more than once"));
  EXPECT_EQ(WrittenCodes(), QStringList({"5PERCENT", "COUPON3", "SPRING"}));
  page.chkDisplayRebateCode->setChecked(!page.chkDisplayRebateCode->isChecked());
  EXPECT_EQ(FSite->GetDisplayOrderRebate(), page.chkDisplayRebateCode->isChecked());
  // Case-sensitive codes make them two codes.
  page.chkRebateCaseSensitive->click();
  // The option alone resolves the clash: the code held back until now is written, and COUPON3
  // disappears from the file.
  EXPECT_TRUE(FSite->GetRebateSensitive());
  EXPECT_EQ(WrittenCodes(), QStringList({"5PERCENT", "5percent", "SPRING"}));

  // A new rebate whose code exists already is not written until its code is unique.
  FSite->SetRebateSensitive(true);
  // Tests the rule without the page. rdWrittenCode is the code an entry has in the file, and it
  // decides which of two equal codes is the duplicate.
  QList<TRebateData> list;
  for (const char* code : {"X", "COUPON2", "COUPON2"}) {
    TRebateData r;
    r.rdRebateCode = code;
    list << r;
  }
  list[0].rdWritten = true;
  list[0].rdWrittenCode = "X";
  // This entry was written as "Y" and now wants COUPON2, which the third entry already has in the
  // file. So this one is flagged and the third is not.
  list[1].rdWritten = true;
  list[1].rdWrittenCode = "Y";
  list[2].rdWritten = true;
  list[2].rdWrittenCode = "COUPON2";
  // The entry that still has its written code keeps it.
  EXPECT_EQ(DuplicateRebateCodes(list, true), QList<bool>({false, true, false}));
  // Now the two codes differ only in case, so they clash just when case is ignored.
  list[1].rdRebateCode = "coupon2";
  EXPECT_EQ(DuplicateRebateCodes(list, true), QList<bool>({false, false, false}));
  EXPECT_EQ(DuplicateRebateCodes(list, false), QList<bool>({false, true, false}));
}

TEST_F(RebatesPage, AsADialogOkWaitsForUniqueCodes) {
  AddCoupon("<codename>A</codename>");
  AddCoupon("<codename>B</codename>");
  // Opened by itself and not docked in the frame. It has an OK button, which the test uses to
  // finish.
  TZvDialogRebates dialog(nullptr, false);
  ASSERT_EQ(dialog.Rebates().size(), 2);
  ASSERT_EQ(dialog.edtRebateCode->text(), "A");
  dialog.edtRebateCode->setText("B");
  EXPECT_FALSE(dialog.btnOK->isHidden());
  // With two rebates called B the click must leave the dialog open, and the file still has A and
  // B.
  dialog.btnOK->click();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(WrittenCodes(), QStringList({"A", "B"}));
  // Once the code is unique OK accepts. The former A is written as C, which puts it behind B.
  dialog.edtRebateCode->setText("C");
  dialog.btnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(WrittenCodes(), QStringList({"B", "C"}));
}

TEST_F(RebatesPage, LoadsStoredCouponsAndGreysDisabledKinds) {
  // This coupon has no type element and both dates. The next one has an empty code, which makes it
  // an automatic rebate and puts it first in the list, although it is added second.
  AddCoupon("<codename>TEN</codename><value>10</value><startdate><year>2025</year><month>1</month><day>2</day>"
            "<hour>0</hour><minute>0</minute><second>0</second></startdate><enddate><year>2025</year><month>2</month>"
            "<day>2</day><hour>0</hour><minute>0</minute><second>0</second></enddate>");
  AddCoupon("<codename></codename><type>shipping</type><shippingtype>percent</shippingtype><value>50</value>");
  // Gives the amounts in the list two decimals, so the stored 10 is expected as "10.00".
  FSite->SetSiteCurrencyDecimals(2);
  FSite->SetRebateGlobalEnabled(true);
  FSite->SetRebateCouponEnabled(true);
  FSite->SetSC_RebatesEnabled(true);
  FSite->SetModified(false);
  TZvDialogRebates& page = Rebates();
  ASSERT_EQ(page.Rebates().size(), 2);
  // The automatic rebate first, shown in the editor.
  EXPECT_EQ(page.FocusedRow(), 0);
  EXPECT_TRUE(page.chkShippingRebate->isChecked());
  EXPECT_EQ(page.cbxRebateType->currentIndex(), 1);
  const QAbstractItemModel* m = page.vstRebates->model();
  // Column 1 holds the value and column 2 its unit. A shipping rebate has a symbol after the
  // percent sign, while a fixed amount shows the site's currency.
  EXPECT_EQ(m->index(0, 2).data().toString(), QString::fromUtf8("% \xF0\x9F\x93\xA6"));
  EXPECT_EQ(m->index(1, 1).data().toString(), "10.00");
  EXPECT_EQ(m->index(1, 2).data().toString(), FSite->GetSiteCurrencyString());
  // A coupon without type is a fixed amount; its dates tick both boxes.
  page.vstRebates->setCurrentIndex(m->index(1, 0));
  EXPECT_EQ(page.cbxRebateType->currentIndex(), 0);
  EXPECT_TRUE(page.chkRebateStartDate->isChecked());
  EXPECT_TRUE(page.chkRebateEndDate->isChecked());
  // Greyed italics for the kinds that are disabled.
  EXPECT_FALSE(page.IsRebateGreyed(0));
  // This switch governs rebates without a code, so row 0 turns grey and row 1 does not. The coupon
  // switch below does the same for row 1.
  page.chkRebateGlobalEnabled->click();
  EXPECT_TRUE(page.IsRebateGreyed(0));
  EXPECT_FALSE(page.IsRebateGreyed(1));
  EXPECT_TRUE(m->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
  page.chkRebateCouponEnabled->click();
  EXPECT_TRUE(page.IsRebateGreyed(1));
  EXPECT_FALSE(FSite->GetRebateGlobalEnabled());
  EXPECT_FALSE(FSite->GetRebateCouponEnabled());
  // "Enable Rebates" enables the rest of the page.
  const bool on = page.chkShopcartRebateEnabled->isChecked();
  // The state before the click was saved, so the test holds whichever way the option starts.
  page.chkShopcartRebateEnabled->click();
  EXPECT_EQ(page.vstRebates->isEnabled(), !on);
  EXPECT_EQ(FSite->GetSC_RebatesEnabled(), !on);
}

// Carries two rebates from the page through the site into both generated forms, JavaScript and
// PHP. The code and label hold quotes, a backslash and a closing script tag, so an escaping error
// shows as a syntax error or a changed text.
TEST_F(RebatesPage, TheShopScriptsReadTheWrittenCoupons) {
  TZvDialogRebates& page = Rebates();
  page.chkShopcartRebateEnabled->setChecked(true);
  page.btnAddRebateClick();
  page.edtRebateCode->setText("Promo'\\");
  page.edtRebateLabel->setText("Ten \"off\" </script>");
  Pick(page.cbxRebateType, 1);
  page.edtRebateValue->setText("10");
  page.dtpRebateEndDate->setDateTime(QDateTime(QDate(2030, 12, 31), QTime(23, 59)));
  page.chkRebateEndDate->click();
  page.btnAddRebateClick();
  // Without a code the second rebate applies automatically, and it is written before the coupon
  // although it was added later.
  page.edtRebateCode->clear();
  page.chkShippingRebate->click();
  page.edtRebateScope->setText("MUG-*, TEA");
  // The scope set just before makes this a quantity, so 2.5 is rounded to the even 2, the minimum
  // expected further down.
  page.edtRebateMinAmount->setText("2.5");
  ASSERT_EQ(WrittenCodes().size(), 2);

  // One salt is used for the script rows and for the price list, so both are made from the same
  // value.
  const QString salt = GetCouponSalt(*FSite);
  // The rows alone are no complete script, so they are wrapped in an array before node parses
  // them.
  const QString script = WriteFile("coupons.js", ("var coupons = [\r\n" + GetCouponRows(*FSite, salt) + "];\r\n").toUtf8());
  QString out;
  EXPECT_EQ(zvtest::RunTool("node", {"--check", script}, &out), 0) << out.toStdString();
  // 10 percent is written as the factor 0.1, followed by a minimum of 0, an empty start date and
  // the end date as year, month and day.
  EXPECT_TRUE(zvtest::ReadBytes(script).contains("\"percent\",0.1,0,\"\",\"20301231\"")) << zvtest::ReadBytes(script).toStdString();
  const QString php = WriteFile("catalog.php", PriceListPhp(*FSite, {}, salt).toUtf8());
  out.clear();
  EXPECT_EQ(zvtest::RunTool("php", {"-l", php}, &out), 0) << out.toStdString();
  // The price list as order-to-mail includes it.
  out.clear();
  // The price list is a PHP file that returns its data, so it is included and printed as JSON. The
  // constant is defined first, and the path arrives as the script's first argument.
  zvtest::RunTool("php", {"-r", "define('ZV_COM_LOADED', 1); echo json_encode(include $argv[1]);", php}, &out);
  const QJsonArray coupons = QJsonDocument::fromJson(out.toUtf8()).object().value("coupons").toArray();
  ASSERT_EQ(coupons.size(), 2) << out.toStdString();
  const QJsonObject automatic = coupons.at(0).toObject();
  EXPECT_EQ(automatic.value("type").toString(), "shipping");
  // The scope typed as one text with a comma comes back as two patterns, without the blank after
  // the comma.
  EXPECT_EQ(automatic.value("scope").toArray(), QJsonArray({"MUG-*", "TEA"}));
  EXPECT_EQ(automatic.value("min").toDouble(), 2);
  const QJsonObject promo = coupons.at(1).toObject();
  // The text must equal what was typed, which shows that the escaping for PHP adds and loses
  // nothing.
  EXPECT_EQ(promo.value("code").toString(), "Promo'\\");
  EXPECT_EQ(promo.value("label").toString(), "Ten \"off\" </script>");
  EXPECT_EQ(promo.value("value").toDouble(), 0.1);
}

} // namespace test_RebatesPage
