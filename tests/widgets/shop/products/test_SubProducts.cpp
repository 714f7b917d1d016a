// The sub-products dialog offscreen on the fixture catalogue, read back with xmllint: new
// categories and their ids, Cancel putting back the exact elements, the listed values with
// their colour swatches, the boxes of a combination writing its sub-product, the tax shown
// for its price, and the shop's data script selecting the sub-product made here (node).
#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include "fzvDialogCustItemStock.h"
#include "fzvDialogCustomSubProducts.h"
#include "fzvDialogSME.h"
#include "fzvSubProductControls.h"
#include "uzvProductData.h"
#include "content/zvKeyInput.h"
#include "zvSubProductsFixture.h"

namespace test_SubProducts {

namespace {

// Opens the dialog with its two ways out to the user replaced: questions are recorded in FAsked
// and answered with FAnswer, and the category editor is only counted and accepted at once. No
// modal window can therefore block a test. Both replacements capture the fixture, so a dialog must
// not outlive its test.
class SubProductsDialog : public zvtest::SubProductsFixture {
protected:
  // The dialog is given the item's first paragraph rather than the item itself. The rate is a
  // percentage and fixed an amount added to it; both default to 0 for the tests that do not look
  // at the tax.
  std::unique_ptr<TZvDialogCustomSubProducts> Open(TXMLTag* item, double rate = 0, double fixed = 0) {
    auto d = std::make_unique<TZvDialogCustomSubProducts>(nullptr, FTopic, FTopic->Item_GetFirstBrickVal(item), rate, fixed);
    d->FAsk = [this](int, const QString& text, int, const QString&) {
      FAsked << text;
      return FAnswer;
    };
    // Accepting without touching anything leaves a new category with the preset values of its menu
    // entry, which is what the tests then read back.
    d->FExecEditor = [this](TZvDialogCustItemStock&) {
      ++FEditors;
      return int(QDialog::Accepted);
    };
    return d;
  }
  // The entry is a position in the list, not a value id: for the T-shirt's colours 00, 01 and 03,
  // entry 2 selects id 03. The handler is called directly, so the switch to the new combination
  // does not depend on which combo box signal the dialog listens to.
  static void Choose(TZvDialogCustomSubProducts& d, int row, int entry) {
    d.FRows.at(row).Values->setCurrentIndex(entry);
    d.cbxSubiValueChange();
  }

  QStringList FAsked;
  // Stays at Yes until a test changes it, and applies to every later question of that test.
  int FAnswer = mrYes;
  int FEditors = 0;
};

TEST_F(SubProductsDialog, NewCategoriesTakeTheFirstFreeId) {
  auto d = Open(FMug);
  // isVisible() is false for any child of a window that is not shown, so the visibility checks
  // below need this call.
  d->show();
  EXPECT_TRUE(d->lblNoSubi->isVisible());
  EXPECT_FALSE(d->pnlCustomizePrice->isVisible());
  d->OnSubiAdd(d->muiCL);
  EXPECT_EQ(FEditors, 1);
  EXPECT_EQ(Values(1, QStringLiteral("aa")), QStringLiteral("00 Blue, 01 White, 02 Red"));
  EXPECT_EQ(Item(1, QStringLiteral("shopinfo/subitems_defs/subitem_def/@name")), QStringLiteral("Color"));
  EXPECT_FALSE(d->lblNoSubi->isVisible());
  EXPECT_TRUE(d->pnlCustomizePrice->isVisible());
  d->OnSubiAdd(d->muiSZ);
  EXPECT_EQ(Item(1, QStringLiteral("shopinfo/subitems_defs/subitem_def[2]/@id")), QStringLiteral("ab"));
  ASSERT_EQ(d->FRows.size(), 2);
  // The code joins category id and value id for each row: aa with 00, then ab with 00.
  EXPECT_EQ(d->SubItemCode(), QStringLiteral("aa00ab00"));
  EXPECT_TRUE(FAsked.isEmpty()); // no sub-products yet: nothing to lose

  // Deleting a category asks even when there are no sub-products, unlike adding one.
  d->OnSubiDel(d->FRows.at(0).Def);
  EXPECT_EQ(FAsked.value(0), QStringLiteral("Delete the category \"Color\"?"));
  d->OnSubiAdd(d->muiCS);
  // Deleting Color freed "aa", and the new category takes it although it is appended after "ab".
  // Ids therefore do not follow the order of the categories, and the code below starts with ab.
  // This preset numbers its values from 01, hence aa01.
  EXPECT_EQ(Item(1, QStringLiteral("shopinfo/subitems_defs/subitem_def[2]/@id")), QStringLiteral("aa"));
  EXPECT_EQ(Values(1, QStringLiteral("aa")), QStringLiteral("01 Value 1, 02 Value 2, 03 Value 3"));
  EXPECT_EQ(d->SubItemCode(), QStringLiteral("ab00aa01"));
  // A No to the question keeps the category.
  FAnswer = mrNo;
  d->OnSubiDel(d->FRows.at(0).Def);
  EXPECT_EQ(Count(1, QStringLiteral("shopinfo/subitems_defs/subitem_def")), QStringLiteral("2"));
}

TEST_F(SubProductsDialog, CancelPutsBackTheExactElements) {
  // The items' shop information as saved (the topic's modified mark may change).
  auto shopinfo = [this] {
    // Both items are written out as XML, so a changed order, an extra empty element or a lost
    // attribute would show up as a difference, in the untouched item too.
    QString xml;
    for (TXMLTag* item : {FMug, FShirt}) item->FindTag(QStringLiteral("shopinfo"))->GenerateXML(xml);
    return xml;
  };
  const QString before = shopinfo();
  {
    auto d = Open(FShirt);
    // Entry 2 is colour 03, which no T-shirt sub-product uses with Small, so the tick below
    // creates a new one to be undone.
    Choose(*d, 0, 2);
    d->chkCustPriceInfo->click();
    zvtest::TypeText(d->mmoCustPrice, QStringLiteral("7"));
    // A new category changes what identifies a combination, so the existing sub-products are
    // dropped once the question is answered with Yes.
    d->OnSubiAdd(d->muiTY); // asked first: the sub-products go
    EXPECT_EQ(Count(2, QStringLiteral("shopinfo/subitems/subitem")), QStringLiteral("0"));
    d->OnSubiDel(d->FRows.at(0).Def);
    d->Button1->click();
  }
  EXPECT_EQ(shopinfo(), before);
  {
    // Elements missing at opening are removed again.
    auto d = Open(FMug);
    // The mug starts without subitems_defs and subitems. Restoring it means removing both
    // elements, not leaving them empty.
    d->OnSubiAdd(d->muiCL);
    d->chkCustPriceInfo->click();
    zvtest::TypeText(d->mmoCustPrice, QStringLiteral("3"));
    EXPECT_EQ(Item(1, QStringLiteral("shopinfo/subitems/subitem[@aa='00']/price")), QStringLiteral("3"));
    // This leaves through reject() instead of the button used above; both ways have to restore the
    // elements.
    d->reject();
  }
  EXPECT_EQ(shopinfo(), before);
  EXPECT_EQ(Count(1, QStringLiteral("shopinfo/subitems_defs")), QStringLiteral("0"));
  EXPECT_EQ(Count(1, QStringLiteral("shopinfo/subitems")), QStringLiteral("0"));
  // OK keeps everything, the item's own quantity included.
  {
    auto d = Open(FMug);
    d->OnSubiAdd(d->muiCL);
    d->btnOK->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
  }
  EXPECT_EQ(Item(1, QStringLiteral("shopinfo/subitems_defs/subitem_def/@id")), QStringLiteral("aa"));
  EXPECT_EQ(Item(1, QStringLiteral("shopinfo/quantity")), QStringLiteral("5"));
}

TEST_F(SubProductsDialog, ValuesAreListedWithTheirColourAndOffsets) {
  auto d = Open(FShirt);
  ASSERT_EQ(d->FRows.size(), 2);
  QComboBox* colours = d->FRows.at(0).Values;
  ASSERT_EQ(colours->count(), 3);
  // Only the start and the end are compared, because the price offset in between is formatted as
  // an amount. Blue has a price offset of 2.5 and a weight offset of -0.1.
  EXPECT_TRUE(colours->itemText(0).startsWith(QStringLiteral("Blue (+"))) << colours->itemText(0).toStdString();
  EXPECT_TRUE(colours->itemText(0).endsWith(QStringLiteral(" / w-0.1)"))) << colours->itemText(0).toStdString();
  EXPECT_EQ(colours->itemText(1), QStringLiteral("Red"));
  EXPECT_EQ(colours->itemData(1, ZvSubProductControls::kColorRole).toString(), QStringLiteral("#FF0000"));
  // The pixel is taken from the middle of the 16 by 12 swatch, away from any border.
  EXPECT_EQ(colours->itemIcon(1).pixmap(16, 12).toImage().pixelColor(8, 6), QColor(Qt::red));
  // A "#" code counts as a colour only after a name. This value's name is nothing but the code, so
  // it stays as text and gets no swatch.
  EXPECT_EQ(colours->itemText(2), QStringLiteral("#FF0000"));
  EXPECT_TRUE(colours->itemIcon(2).isNull());
  EXPECT_EQ(d->FRows.at(0).Label->text(), QStringLiteral("Color:"));
  // The caption names the chosen values as stored, colour included.
  Choose(*d, 0, 1);
  EXPECT_EQ(d->chkCustPriceInfo->text(), QStringLiteral("Customize the information of the \"Red#FF0000/Small\" item"));
}

TEST_F(SubProductsDialog, BoxesWriteTheSubProductOfTheChosenValues) {
  FSite->SetUseShipments(true);
  FSite->SetVATIncluded(false);
  auto d = Open(FShirt, 20, 0.5);
  d->show();
  Choose(*d, 0, 1); // Red, Small: a sub-product with a price and a reference
  EXPECT_TRUE(d->chkCustPriceInfo->isChecked());
  EXPECT_EQ(d->mmoCustPrice->text(), QStringLiteral("13"));
  EXPECT_EQ(d->edtCustReference->text(), QStringLiteral("TS-RS"));
  EXPECT_TRUE(d->lblCustVAT->isVisible());
  // The tax is worked out on the sub-product's price, as prices are set to exclude it: 20% of 13
  // is 2.6, plus the fixed 0.5 gives 3.1.
  EXPECT_EQ(d->lblCustVAT->text(), FSite->FormatSiteCurrency(TZvCurrency::FromDouble(3.1)));
  // The tick does not simply mean that a sub-product exists: this one is stored, but holds nothing
  // except its label, which is shown all the same.
  Choose(*d, 1, 2); // Red, Large: only a name, so the box is unticked and the boxes disabled
  EXPECT_FALSE(d->chkCustPriceInfo->isChecked());
  EXPECT_FALSE(d->mmoCustPrice->isEnabled());
  EXPECT_FALSE(d->lblCustVAT->isVisible());
  EXPECT_EQ(d->edtCustLbl->text(), QStringLiteral("Big red"));

  Choose(*d, 0, 0);
  Choose(*d, 1, 1); // Blue, Medium: no sub-product yet
  EXPECT_FALSE(d->chkCustPriceInfo->isChecked());
  EXPECT_EQ(d->mmoCustPrice->text(), QString());
  d->chkCustPriceInfo->click();
  EXPECT_TRUE(d->mmoCustPrice->isEnabled());
  EXPECT_FALSE(d->edtCustImages->isEnabled()); // one picture only
  // The letter and the second "." are refused key by key. The box keeps the leading zero as typed,
  // while the stored price is normalised to 12.5.
  zvtest::TypeText(d->mmoCustPrice, QStringLiteral("0a12.5."));
  EXPECT_EQ(d->mmoCustPrice->text(), QStringLiteral("012.5"));
  // Each category id is an attribute of the subitem element that holds the chosen value id, so
  // this path picks out Blue, Medium.
  const QString sub = QStringLiteral("shopinfo/subitems/subitem[@aa='00' and @ab='01']/");
  EXPECT_EQ(Item(2, sub + QStringLiteral("price")), QStringLiteral("12.5"));
  d->mmoCustPrice->clear();
  // Values are written while typing, so a half-finished "12." must already be stored as a proper
  // number.
  zvtest::TypeText(d->mmoCustPrice, QStringLiteral("12."));
  EXPECT_EQ(Item(2, sub + QStringLiteral("price")), QStringLiteral("12"));
  zvtest::TypeText(d->mmoCustShippingWeight, QStringLiteral("0.25"));
  EXPECT_EQ(Item(2, sub + QStringLiteral("shippingweight")), QStringLiteral("0.25"));
  // The accented letter and the space are dropped; ASCII letters, digits, "-" and "_" remain.
  zvtest::TypeText(d->edtCustReference, QStringLiteral("Ré f-1_x"));
  EXPECT_EQ(d->edtCustReference->text(), QStringLiteral("Rf-1_x"));
  EXPECT_EQ(Item(2, sub + QStringLiteral("reference")), QStringLiteral("Rf-1_x"));
  zvtest::TypeText(d->edtCustQuantity, QStringLiteral("4"));
  EXPECT_EQ(Item(2, sub + QStringLiteral("quantity")), QStringLiteral("4"));
  // Both sub-products stay when switching between them.
  Choose(*d, 0, 1);
  Choose(*d, 1, 2);
  EXPECT_EQ(Item(2, QStringLiteral("shopinfo/subitems/subitem[@aa='01' and @ab='02']/customlabel")), QStringLiteral("Big red"));
  Choose(*d, 0, 0);
  Choose(*d, 1, 1);
  // Coming back to the combination fills the box from the stored value, so the "12." typed earlier
  // now reads 12.
  EXPECT_EQ(d->mmoCustPrice->text(), QStringLiteral("12"));
  // Unticking removes the combination's sub-product.
  d->chkCustPriceInfo->click();
  EXPECT_EQ(Count(2, QStringLiteral("shopinfo/subitems/subitem[@aa='00' and @ab='01']")), QStringLiteral("0"));
  // The four left are those the fixture came with, including the label-only Red, Large that was
  // merely visited.
  EXPECT_EQ(Count(2, QStringLiteral("shopinfo/subitems/subitem")), QStringLiteral("4"));
  // Reset asks with the number of sub-products and removes them.
  d->btnResetSubiClick();
  EXPECT_EQ(FAsked.last(), QStringLiteral("Reset all the 4 subproduct information previously entered for this item?"));
  EXPECT_EQ(Count(2, QStringLiteral("shopinfo/subitems/subitem")), QStringLiteral("0"));
}

TEST_F(SubProductsDialog, CategoryCopiedToTheClipboardIsPastedIntoAnotherItem) {
  {
    // The first dialog is closed before the second one opens, so the category can reach the other
    // item only through the clipboard.
    auto d = Open(FShirt);
    d->OnSubiCopy(d->FRows.at(0).Def);
    EXPECT_TRUE(FAsked.value(0).startsWith(QStringLiteral("The category \"Color\" has been copied to the clipboard.")));
  }
  auto d = Open(FMug);
  // Without a menu entry OnSubiAdd opens the menu and decides whether Paste is offered; with an
  // entry it adds that category.
  d->OnSubiAdd(nullptr);
  EXPECT_TRUE(d->muiPaste->isVisible());
  d->popSubiAdd->close();
  d->OnSubiAdd(d->muiPaste);
  // Value ids are pasted as they were, gap included: 03 is not renumbered to 02.
  EXPECT_EQ(Values(1, QStringLiteral("aa")), QStringLiteral("00 Blue, 01 Red#FF0000, 03 #FF0000"));
  EXPECT_EQ(Item(1, QStringLiteral("shopinfo/subitems_defs/subitem_def/values/value[1]/poffset")), QStringLiteral("2.5"));
  // Ordinary text on the clipboard must not be offered for pasting.
  QGuiApplication::clipboard()->setText(QStringLiteral("no category"));
  d->OnSubiAdd(nullptr);
  EXPECT_FALSE(d->muiPaste->isVisible());
  d->popSubiAdd->close();
}

TEST_F(SubProductsDialog, ShopDataScriptSelectsTheSubProductMadeHere) {
  zvtest::NeedPeer("node");
  {
    auto d = Open(FMug);
    d->OnSubiAdd(d->muiCL);
    d->OnSubiAdd(d->muiSZ);
    Choose(*d, 0, 1); // White
    Choose(*d, 1, 0); // Small
    // The rest relies on this combination, as the script below looks for the same code written out
    // as a constant.
    ASSERT_EQ(d->SubItemCode(), QStringLiteral("aa01ab00"));
    d->chkCustPriceInfo->click();
    zvtest::TypeText(d->mmoCustPrice, QStringLiteral("11.5"));
    zvtest::TypeText(d->edtCustReference, QStringLiteral("MUG-WS"));
    d->btnOK->click();
  }
  const TZvCatalogLists lists = WalkCatalog(*FSite);
  // SubProducts holds only the array's entries, so the variable and its brackets are added to make
  // a script that node can run.
  const QString file = WriteFile(QStringLiteral("data.js"),
                                 (QStringLiteral("var zvsc_subproducts=[") + lists.SubProducts + QStringLiteral("];")).toUtf8());
  // The shop's key of a combination is its value ids in category order.
  const QString code = QStringLiteral(
      "const vm=require('vm'),fs=require('fs');const c={};vm.runInNewContext(fs.readFileSync(process.argv[1],'utf8'),c);"
      "const key='aa01ab00'.match(/.{4}/g).map(g=>g.slice(2)).join('');"
      "const block=c.zvsc_subproducts.find(b=>b[0]==='%1');"
      "const row=block[2].find(s=>s[0]===key);"
      "console.log(block[1].map(a=>a[0]).join('/')+'|'+row[1]+'|'+row[3]);")
                           .arg(FTopic->ShopItem_GetPUID(FMug));
  QString out;
  // With -e there is no script path, so the file is process.argv[1]. The script cuts aa01ab00 into
  // aa01 and ab00 and drops the category ids, which leaves the key 0100. It then finds the mug's
  // block by product id and prints the category names, the reference and the price of the matching
  // row.
  zvtest::RunTool(QStringLiteral("node"), {QStringLiteral("-e"), code, file}, &out);
  EXPECT_EQ(out.trimmed(), QStringLiteral("Color/Size|MUG-WS|11.5"));
}

} // namespace

} // namespace test_SubProducts
