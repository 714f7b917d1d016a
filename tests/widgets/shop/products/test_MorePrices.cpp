// The more-prices dialog and the copy of product information offscreen: rules typed and added
// in any order come out sorted and normalised, refused rules say why, the struck-out price
// keys; the copy dialog's OK rule and its targets.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogDuplicateProductInfo.h"
#include "fzvDialogMorePrices.h"
#include "content/zvKeyInput.h"
#include "zvSubProductsFixture.h"

namespace test_MorePrices {

namespace {

class MorePrices : public zvtest::SubProductsFixture {
protected:
  std::unique_ptr<TZvDialogMorePrices> Open(const QStringList& rows) {
    auto d = std::make_unique<TZvDialogMorePrices>(nullptr);
    d->FShowMessage = [this](const QString& text) { FMessages << text; };
    d->SetRows(rows);
    return d;
  }
  static void Add(TZvDialogMorePrices& d, const char* qty, const char* price) {
    d.edtQty->clear();
    d.edtQtyPrice->clear();
    zvtest::TypeText(d.edtQty, QString::fromLatin1(qty));
    zvtest::TypeText(d.edtQtyPrice, QString::fromLatin1(price));
    d.btnAddQtyRule->click();
  }
  QStringList FMessages;
};

TEST_F(MorePrices, RulesAreSortedNormalisedAndStored) {
  FSite->SetSiteCurrencyDecimals(2);
  auto d = Open({QStringLiteral("1:12.00")});
  EXPECT_FALSE(d->imgModifyQtyRule->isVisibleTo(d.get()));
  Add(*d, "50", "8");
  Add(*d, "10", "9.5");
  Add(*d, "20", "12.50");
  Add(*d, "30", "10.00");
  EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(u'\n').toStdString();
  EXPECT_EQ(d->lbxPricesOnQty->currentRow(), 3);
  EXPECT_EQ(d->edtQty->text(), QStringLiteral("30"));
  EXPECT_EQ(d->edtQtyPrice->text(), QStringLiteral("10"));
  EXPECT_TRUE(d->imgModifyQtyRule->isVisibleTo(d.get()));
  EXPECT_TRUE(d->lbxPricesOnQty->item(1)->text().startsWith(QStringLiteral("If the quantity is >= 10 then the price is = ")));
  // A rule for quantity 1 is the item's price: refused.
  Add(*d, "1", "5");
  EXPECT_EQ(FMessages.value(0), QStringLiteral("This \"Quantity >= 1\" already exists. To update its value select it in the list "
                                               "and click on the \"Modify\" button."));
  // The quantity box takes digits only.
  d->edtQty->clear();
  zvtest::TypeText(d->edtQty, QStringLiteral("4a.5"));
  EXPECT_EQ(d->edtQty->text(), QStringLiteral("45"));
  // Modifying the selected rule keeps its place when its quantity stays.
  d->lbxPricesOnQty->setCurrentRow(2);
  d->edtQtyPrice->setText(QStringLiteral("11"));
  d->imgModifyQtyRule->click();
  d->lbxPricesOnQty->setCurrentRow(3);
  d->imgDeleteQtyRule->click(); // 30:10 goes, the next rule is selected
  EXPECT_EQ(d->lbxPricesOnQty->currentRow(), 3);
  EXPECT_EQ(d->edtQty->text(), QStringLiteral("50"));
  d->btnOK->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(d->FPricesOnQty, QStringLiteral("10:9.5;20:11;50:8"));
}

TEST_F(MorePrices, RefusedRulesSayWhy) {
  auto d = Open({QStringLiteral("1:5"), QStringLiteral("10:4")});
  d->lbxPricesOnQty->setCurrentRow(0);
  d->btnAddQtyRuleClick(true);
  EXPECT_TRUE(FMessages.value(0).startsWith(QStringLiteral("Modification can't be applied")));
  Add(*d, "", "3");
  EXPECT_EQ(FMessages.value(1), QStringLiteral("Please enter a valid value for: Quantity"));
  Add(*d, "5", "x");
  EXPECT_EQ(FMessages.value(2), QStringLiteral("Please enter a valid value for: Price"));
  EXPECT_EQ(d->Rows(), (QStringList{QStringLiteral("1:5"), QStringLiteral("10:4")}));
  // The struck-out price: one ".", a "-" only first.
  zvtest::TypeText(d->edtStrikedPrice, QStringLiteral("-1x2.5.-"));
  EXPECT_EQ(d->edtStrikedPrice->text(), QStringLiteral("-12.5"));
}

TEST_F(MorePrices, CopyDialogNeedsInformationAndTargets) {
  TZvDialogDuplicateProductInfo d(nullptr, FTopic, FShirt);
  ASSERT_EQ(d.lvwProducts->topLevelItemCount(), 1);
  EXPECT_EQ(d.lvwProducts->topLevelItem(0)->text(0), QStringLiteral("Plain mug"));
  EXPECT_FALSE(d.btnOK->isEnabled());
  EXPECT_FALSE(d.lvwProducts->isEnabled());
  d.chkCopyPrices->click();
  EXPECT_TRUE(d.btnOK->isEnabled());
  d.rbtSelectedProducts->click();
  d.chkCopyCTT->click();
  d.chkCopyShippingValues->click();
  EXPECT_FALSE(d.btnOK->isEnabled()); // nothing ticked in the list
  d.sbtSelectAll->click();
  EXPECT_TRUE(d.btnOK->isEnabled());
  const TZvProductCopyChoice choice = d.Choice();
  EXPECT_TRUE(choice.Categories && choice.Prices && choice.Shipping && !choice.AllProducts);
  ASSERT_EQ(d.Targets().size(), 1);
  EXPECT_EQ(d.Targets().at(0).Item, FMug);
  EXPECT_TRUE(d.Targets().at(0).Checked);
  d.sbtUnselectAll->click();
  EXPECT_FALSE(d.btnOK->isEnabled());
}

} // namespace

} // namespace test_MorePrices
