/*
 * Checks how texts and XML of a payment definition become labels and choices in widgets, and how
 * the topics of a site are offered in a combo box. Field lists have the form
 * "caption^stored|caption^stored", where the stored part may be missing. Each fill function
 * receives the list together with the current value and both fills and selects; the chosen value
 * is then read back through RadioStoredValue or GetSelectedTopicUID. The topic tests depend on the
 * current site of the application services, which is set before the fill and cleared afterwards.
 */
#include "uzvPaymentControls.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include "uzvPayment.h"
#include "zvTopicTestSupport.h"

namespace test_uzvPaymentControls {

namespace {

TEST(PaymentControls, MarkupToLabelHtml) {
  // Covers every replacement in one text: the link's target goes into an <a:...> tag, bold becomes
  // b, {CRLF} a line break and the lone bar " | " a " > ". The bar inside the double brackets
  // separates target and caption and must not be turned into " > ".
  EXPECT_EQ(PaymentMarkupToHtml("[[terms.html|Provider]] [bold]secure[/bold]{CRLF}a | b"),
            "<a:terms.html>Provider</a> <b>secure</b><br>a > b");
  EXPECT_EQ(PaymentMarkupToHtml(""), "");
}

TEST(PaymentControls, ComboFromFieldList) {
  QComboBox combo;
  // The same combo box is filled for each case, so entries left from the case before would show
  // up. A value not in the list, "GBP", selects the first entry; only an empty list gives -1.
  // "Blue" is found by its caption although "blue" is stored behind the ^.
  const struct {
    const char* list;
    const char* value;
    QStringList items;
    int selected;
  } cases[] = {{"EUR|USD", "GBP", {"EUR", "USD"}, 0},
               {"EUR|USD", "USD", {"EUR", "USD"}, 1},
               {"Gold^gold|Blue^blue", "Blue", {"Gold", "Blue"}, 1},
               {"", "EUR", {}, -1}};
  for (const auto& c : cases) {
    FillComboFromFieldList(&combo, c.list, c.value);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    EXPECT_EQ(items, c.items) << c.list;
    EXPECT_EQ(combo.currentIndex(), c.selected) << c.list;
  }
}

TEST(PaymentControls, RadioPairFromFieldList) {
  QWidget parent;
  QRadioButton first(&parent), second(&parent);
  // The value is compared with the stored part: "0" belongs to "Live", so the second button is
  // checked.
  SetRadioPairFromFieldList(&first, &second, "Test^1|Live^0", "0");
  EXPECT_EQ(first.text(), "Test");
  EXPECT_EQ(second.text(), "Live");
  EXPECT_EQ(RadioStoredValue(&first), "1");
  EXPECT_EQ(RadioStoredValue(&second), "0");
  EXPECT_FALSE(first.isChecked());
  EXPECT_TRUE(second.isChecked());

  QRadioButton a(&parent), b(&parent);
  SetRadioPairFromFieldList(&a, &b, "Test|Live", "0");
  EXPECT_EQ(a.text(), "Test");
  EXPECT_EQ(b.text(), "Live");
  // Without a ^ the buttons store their position, "0" and "1". The value "0" still checks neither
  // of them, as the next lines show.
  EXPECT_EQ(RadioStoredValue(&a), "0");
  EXPECT_EQ(RadioStoredValue(&b), "1");
  EXPECT_FALSE(a.isChecked());
  EXPECT_FALSE(b.isChecked());

  SetRadioPairFromFieldList(&a, &b, "One^1", "1"); // not a pair: nothing changes
  EXPECT_EQ(a.text(), "Test");
}

TEST(PaymentControls, ListFromText) {
  QListWidget list;
  FillListFromText(&list, "visa;mc;amex", ";");
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(2)->text(), "amex");
  FillListFromText(&list, "", ";");
  // Empty text gives no entry at all, where a plain split would give one empty entry; the three
  // old entries are gone too.
  EXPECT_EQ(list.count(), 0);
}

TEST(PaymentControls, PaymentFieldListSelectsTheValues) {
  QListWidget list;
  // Entries are matched by how they end, so "Card: visa2" is here to show that "visa" does not
  // select it.
  list.addItems({"Card: visa", "Card: mc", "Card: amex", "Card: visa2"});
  const TZvPayment multi(QStringLiteral(
      "<payment><fields><field name=\"cards\"><var_multisel_sep>;</var_multisel_sep><value>visa;mc</value></field>"
      "<field name=\"one\"><value>amex</value></field><field name=\"none\"><var_multisel_sep>;</var_multisel_sep>"
      "<value/></field></fields></payment>"));
  FillPaymentFieldList(&list, multi, "cards");
  // The separator in the field's XML decides the mode: "cards" has one, so its value is split into
  // visa and mc and the list takes several selections.
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::MultiSelection);
  QStringList selected;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) selected << list.item(i)->text();
  EXPECT_EQ(selected, QStringList({"Card: visa", "Card: mc"}));

  list.clearSelection();
  FillPaymentFieldList(&list, multi, "one");
  // The field "one" has no separator, so the list goes back to a single selection and the value is
  // taken whole.
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
  ASSERT_EQ(list.selectedItems().size(), 1);
  EXPECT_EQ(list.selectedItems().first()->text(), "Card: amex");

  // An empty value selects nothing (it would end every entry).
  list.clearSelection();
  FillPaymentFieldList(&list, multi, "none");
  EXPECT_TRUE(list.selectedItems().isEmpty());
}

class TopicComboTest : public zvtest::TopicTest {};

TEST_F(TopicComboTest, PageTopicsWithTheirTitles) {
  // Five topics of four kinds: the external link and the mega menu must be left out of the list,
  // the pages and the catalog kept.
  auto site = OpenSiteWithTopics(QStringLiteral(
      "<topic type=\"external\" uid=\"x1\"><general><name>Link</name></general></topic>"
      "<topic type=\"page\" uid=\"t1\"><general><name>Home</name><title>home</title></general></topic>"
      "<topic type=\"megamenu\" uid=\"m1\"><general><name>Menu</name></general></topic>"
      "<topic type=\"page\" uid=\"t2\"><general><name>Shop</name><title>Our shop</title></general></topic>"
      "<topic type=\"catalog\" uid=\"t3\"><general><name>Cat</name></general></topic>"));
  AppServices().SetCurrentSite(site.get());
  QComboBox combo;
  FillTopicCombo(&combo, "t3", true);
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  // The title is added in brackets only where it says something new: "home" differs from "Home"
  // just in case and is dropped, "Our shop" is shown, and "Cat" has no title.
  EXPECT_EQ(items, QStringList({"<not defined yet>", "Home", "Shop (Our shop)", "Cat"}));
  EXPECT_EQ(combo.currentIndex(), 3);
  EXPECT_EQ(GetSelectedTopicUID(&combo), "t3");
  combo.setCurrentIndex(0);
  EXPECT_EQ(GetSelectedTopicUID(&combo), "");

  FillTopicCombo(&combo, "nosuch", false);
  EXPECT_EQ(combo.count(), 3);
  // An unknown uid falls back to the first entry, which is a real topic here because the "not
  // defined yet" entry was not asked for.
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(GetSelectedTopicUID(&combo), "t1"); // the first topic can be chosen
  // The site is destroyed at the end of the test, so the services must not go on pointing to it.
  AppServices().SetCurrentSite(nullptr);
}

} // namespace

} // namespace test_uzvPaymentControls
