// The category editor offscreen on the fixture T-shirt's colour category, read back with
// xmllint: the listed values, new value ids, names with colours, offsets and pictures as typed,
// moves, the deletion of a value with the sub-products using it, and the category name rule.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include "fzvDialogCustItemStock.h"
#include "fzvDialogSME.h"
#include "fzvSubProductControls.h"
#include "sDVColorBox.h"
#include "sDVHTMLUtils.h"
#include "content/zvKeyInput.h"
#include "zvSubProductsFixture.h"

namespace test_CustItemStock {

namespace {

class CustItemStock : public zvtest::SubProductsFixture {
protected:
  std::unique_ptr<TZvDialogCustItemStock> Open(const char* id = "aa") {
    TXMLTag* def = FShirt->FindTag(QStringLiteral("shopinfo.subitems_defs"))->FindAttrTag(QStringLiteral("subitem_def"), QStringLiteral("id"), QString::fromLatin1(id));
    auto d = std::make_unique<TZvDialogCustItemStock>(nullptr, def);
    d->FAsk = [this](int kind, const QString& text, int) {
      FAsked << QStringLiteral("%1:%2").arg(kind).arg(text);
      return FAnswer;
    };
    return d;
  }
  QString Value(const QString& id, const QString& path) {
    return Item(2, QStringLiteral("shopinfo/subitems_defs/subitem_def[@id='aa']/values/value[@id='%1']/%2").arg(id, path));
  }
  QStringList FAsked;
  int FAnswer = mrYes;
};

TEST_F(CustItemStock, ListsTheValuesAndAddsOneWithTheFirstFreeId) {
  auto d = Open();
  EXPECT_EQ(d->cbxCatName->currentText(), QStringLiteral("Color"));
  ASSERT_EQ(d->lbxItems->count(), 3);
  EXPECT_EQ(d->lbxItems->item(1)->text(), QStringLiteral("Red"));
  EXPECT_EQ(d->lbxItems->item(1)->data(ZvSubProductControls::kColorRole).toString(), QStringLiteral("#FF0000"));
  EXPECT_EQ(d->lbxItems->item(2)->text(), QStringLiteral("#FF0000"));
  EXPECT_TRUE(d->lbxItems->item(2)->icon().isNull());
  // The first value is shown: its name without colour, its offsets as stored.
  EXPECT_EQ(d->edtUpdatedItem->text(), QStringLiteral("Blue"));
  EXPECT_EQ(d->edtValPOffset->text(), QStringLiteral("2.5"));
  EXPECT_EQ(d->dvcColor->Selected(), TZvDialogCustItemStock::kNoColorValue);
  d->lbxItems->setCurrentRow(1);
  EXPECT_EQ(d->edtUpdatedItem->text(), QStringLiteral("Red"));
  EXPECT_EQ(ColorToHex(d->dvcColor->Selected(), true, false).toUpper(), QStringLiteral("#FF0000"));

  d->imgValAddClick(); // ids 00, 01, 03: the new one takes 02
  EXPECT_EQ(Value(QStringLiteral("02"), QStringLiteral("@name")), QStringLiteral("New value"));
  EXPECT_EQ(d->lbxItems->currentRow(), 3);
  d->edtUpdatedItem->selectAll();
  zvtest::TypeText(d->edtUpdatedItem, QStringLiteral("Green"));
  d->dvcColor->SetSelected(HexToColor(QStringLiteral("#00FF00")));
  EXPECT_EQ(Value(QStringLiteral("02"), QStringLiteral("@name")), QStringLiteral("Green#00FF00"));
  EXPECT_EQ(d->lbxItems->item(3)->text(), QStringLiteral("Green"));
  // The no-colour entry drops the colour from the name.
  d->dvcColor->SetSelected(TZvDialogCustItemStock::kNoColorValue);
  EXPECT_EQ(Value(QStringLiteral("02"), QStringLiteral("@name")), QStringLiteral("Green"));
  // Offsets: a second "." or "-" is refused; a text that is no number removes the offset.
  zvtest::TypeText(d->edtValPOffset, QStringLiteral("-1.5.-"));
  EXPECT_EQ(d->edtValPOffset->text(), QStringLiteral("-1.5"));
  EXPECT_EQ(Value(QStringLiteral("02"), QStringLiteral("poffset")), QStringLiteral("-1.5"));
  EXPECT_EQ(d->lbxItems->item(3)->text().left(7), QStringLiteral("Green ("));
  d->edtValPOffset->setText(QStringLiteral("-"));
  EXPECT_EQ(Count(2, QStringLiteral("shopinfo/subitems_defs/subitem_def[@id='aa']/values/value[@id='02']/poffset")), QStringLiteral("0"));
  EXPECT_EQ(d->lbxItems->item(3)->text(), QStringLiteral("Green"));
  // Pictures: letters refused as typed, a pasted text cleaned when stored.
  zvtest::TypeText(d->edtCustImages, QStringLiteral("1,,a3"));
  EXPECT_EQ(d->edtCustImages->text(), QStringLiteral("1,,3"));
  EXPECT_EQ(Value(QStringLiteral("02"), QStringLiteral("images")), QStringLiteral("1,3"));
  // Moves swap the elements and keep the value chosen.
  d->imgMoveUpClick();
  EXPECT_EQ(d->lbxItems->currentRow(), 2);
  EXPECT_EQ(Values(2, QStringLiteral("aa")), QStringLiteral("00 Blue, 01 Red#FF0000, 02 Green, 03 #FF0000"));
  d->lbxItems->setCurrentRow(0);
  d->imgMoveUpClick(); // nothing above the first
  EXPECT_EQ(d->lbxItems->currentRow(), 0);
}

TEST_F(CustItemStock, DeletingAValueAsksWithItsSubProductsAndRemovesThem) {
  auto d = Open();
  d->lbxItems->setCurrentRow(1); // Red: three sub-products use it
  FAnswer = mrNo;
  d->imgValDeleteClick();
  EXPECT_EQ(Count(2, QStringLiteral("shopinfo/subitems/subitem")), QStringLiteral("4"));
  FAnswer = mrYes;
  d->imgValDeleteClick();
  ASSERT_EQ(FAsked.size(), 2);
  EXPECT_EQ(
      FAsked.at(1),
      QStringLiteral("%1:Removing the value \"Red#FF0000\" will clear the 3 subproduct information which are using "
                     "it.<br><br>Do you want to continue?")
          .arg(mtWarning));
  EXPECT_EQ(Count(2, QStringLiteral("shopinfo/subitems/subitem")), QStringLiteral("1"));
  EXPECT_EQ(Item(2, QStringLiteral("shopinfo/subitems/subitem/@aa")), QStringLiteral("00"));
  EXPECT_EQ(Values(2, QStringLiteral("aa")), QStringLiteral("00 Blue, 03 #FF0000"));
  EXPECT_EQ(d->lbxItems->currentRow(), 1);
  // A value without sub-products is confirmed plainly; the last one cannot go.
  d->imgValDeleteClick();
  EXPECT_EQ(FAsked.last(), QStringLiteral("%1:Delete the value \"#FF0000\"?").arg(mtConfirmation));
  EXPECT_EQ(d->lbxItems->currentRow(), 0);
  d->imgValDeleteClick();
  EXPECT_EQ(FAsked.last(),
            QStringLiteral("%1:You can't delete this value : a category should have at least one value.").arg(mtInformation));
  EXPECT_EQ(Values(2, QStringLiteral("aa")), QStringLiteral("00 Blue"));
}

TEST_F(CustItemStock, CategoryNameIsWrittenLiveAndNeededForOK) {
  auto d = Open(); 
  d->cbxCatName->setEditText(QStringLiteral(" Colour "));
  EXPECT_EQ(Item(2, QStringLiteral("shopinfo/subitems_defs/subitem_def[@id='aa']/@name")), QStringLiteral("Colour"));
  d->cbxCatName->setEditText(QString());
  d->btnOKClick();
  EXPECT_EQ(FAsked.last(), QStringLiteral("%1:Please enter a category name").arg(mtWarning));
  EXPECT_NE(d->result(), QDialog::Accepted);
  d->cbxCatName->setEditText(QStringLiteral("Shade"));
  d->btnOKClick();
  EXPECT_EQ(d->result(), QDialog::Accepted);
}

} // namespace

} // namespace test_CustItemStock
