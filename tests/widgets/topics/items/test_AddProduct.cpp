// The add-product dialog: the item it writes (summary, price, picture, place) and the
// position choice it keeps; and its opening from the catalogue's page.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

#include "fzvDialogAddProduct.h"
#include "sDVXML.h"
#include "uzvThumbnails.h"
#include "uzvTopicItemRules.h"
#include "zvFrameControls.h"
#include "topics/zvPageCommandsFixture.h"

namespace test_AddProduct {

using zvtest::Ctl;
using zvtest::PageCommandsTest;

namespace {

class AddProduct : public PageCommandsTest {
protected:
  // The catalogue "shop" holding n items named p1, p2, ...
  TZvTopic* Shop(int n, bool prices = true) {
    OpenFixtureSite(false);
    TZvTopic* t = Topic("shop");
    t->XMLData()->WriteBool("general.useprice", prices);
    for (TXMLTag* item : t->Item_GetAllItems()) t->Item_Delete(item);
    for (int i = 1; i <= n; ++i) t->Item_Add(false, "p" + QString::number(i), "", "1");
    return t;
  }
  QStringList Titles(TZvTopic* t) {
    QStringList out;
    for (TXMLTag* item : t->Item_GetAllItems()) out << t->Item_GetFirstBrickVal(item)->ReadString("title");
    return out;
  }
};

TEST_F(AddProduct, SampleDescriptionGivesThreeSentencesAsSummary) {
  TZvTopic* shop = Shop(1);
  TZvDialogAddProduct d(nullptr, shop, -1);
  EXPECT_EQ(d.windowTitle(), "Add a New Product");
  EXPECT_TRUE(Ctl<QRadioButton>(d, "rbtParagPos1")->isHidden());
  EXPECT_TRUE(Ctl<QRadioButton>(d, "rbtParagPos2")->isChecked());
  Ctl<QLineEdit>(d, "edtParagTitle")->setText("<b>Chair</b>");
  Ctl<QLineEdit>(d, "edtPrice")->setText("abc");
  Ctl<QPushButton>(d, "btnOK")->click();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  ASSERT_NE(d.NewItem(), nullptr);
  const QString summary = d.NewItem()->ReadString("shopinfo.summary");
  EXPECT_TRUE(summary.startsWith("Lorem ipsum dolor sit amet"));
  EXPECT_TRUE(summary.endsWith("bibendum et.")) << summary.toStdString();
  EXPECT_EQ(d.NewItem()->ReadString("shopinfo.price"), "0.00");
  TXMLTag* bv = shop->Item_GetFirstBrickVal(d.NewItem());
  EXPECT_EQ(bv->ReadString("title"), "Chair");
  EXPECT_TRUE(bv->ReadString("text").contains("consequat. <br>Pellentesque"));
  EXPECT_EQ(bv->ReadString("picture.onclick"), "zoom");
  EXPECT_EQ(bv->ReadString("picture.width"), "320");
  EXPECT_EQ(Titles(shop), QStringList({"p1", "Chair"}));
  EXPECT_EQ(shop->XMLData()->ReadString("general.modified_tag"), "-1");
  // Another description is kept whole, without its tags.
  EXPECT_EQ(ProductSummary("One. Two."), "One. Two.");
}

// A description longer than the box wraps at its width: no text hides to the right.
TEST_F(AddProduct, TheDescriptionWrapsInItsBox) {
  TZvDialogAddProduct d(nullptr, Shop(1), -1);
  d.show();
  QApplication::processEvents();
  Ctl<QPlainTextEdit>(d, "mmoParagText")
      ->setPlainText(QString("A chair of oak, made by hand in our workshop. ").repeated(20));
  QApplication::processEvents();
  EXPECT_EQ(Ctl<QPlainTextEdit>(d, "mmoParagText")->horizontalScrollBar()->maximum(), 0);
}

TEST_F(AddProduct, PositionOfTheNewProduct) {
  struct Case {
    const char* stored;
    int allowInsertAfter;
    const char* chosen; // the option checked before OK
    QStringList expected;
  } cases[] = {
      // The third of five is current: after it is the fourth place.
      {"insert", 3, "rbtParagPos1", {"p1", "p2", "p3", "New", "p4", "p5"}},
      {"bottom", 3, "rbtParagPos0", {"New", "p1", "p2", "p3", "p4", "p5"}},
      {"top", 3, "rbtParagPos2", {"p1", "p2", "p3", "p4", "p5", "New"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    TZvTopic* shop = Shop(5);
    shop->SetDefaultParagPos(c.stored);
    TZvDialogAddProduct d(nullptr, shop, c.allowInsertAfter);
    Ctl<QLineEdit>(d, "edtParagTitle")->setText("New");
    d.findChild<QRadioButton*>(c.chosen)->setChecked(true);
    Ctl<QPushButton>(d, "btnOK")->click();
    EXPECT_EQ(Titles(shop), c.expected);
  }
  // A stored "after the current item" without one: the end is chosen, "after" is hidden.
  TZvTopic* shop = Shop(2);
  shop->SetDefaultParagPos("insert");
  TZvDialogAddProduct none(nullptr, shop, -1);
  EXPECT_TRUE(Ctl<QRadioButton>(none, "rbtParagPos2")->isChecked());
  EXPECT_TRUE(Ctl<QRadioButton>(none, "rbtParagPos1")->isHidden());
  TZvDialogAddProduct current(nullptr, shop, 1);
  EXPECT_TRUE(Ctl<QRadioButton>(current, "rbtParagPos1")->isChecked());
  EXPECT_FALSE(Ctl<QRadioButton>(current, "rbtParagPos1")->isHidden());
}

TEST_F(AddProduct, BlankNameIsRefusedAndNothingIsKept) {
  for (bool prices : {true, false}) {
    SCOPED_TRACE(prices);
    TZvTopic* shop = Shop(1, prices);
    shop->SetDefaultParagPos("bottom");
    TZvDialogAddProduct d(nullptr, shop, -1);
    EXPECT_EQ(d.windowTitle(), prices ? "Add a New Product" : "Add a New Item");
    EXPECT_EQ(Ctl<QLineEdit>(d, "edtPrice")->isHidden(), !prices);
    Ctl<QLineEdit>(d, "edtParagTitle")->setText("   ");
    Ctl<QRadioButton>(d, "rbtParagPos0")->setChecked(true);
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    Ctl<QPushButton>(d, "btnOK")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{"Please enter a product name"});
    EXPECT_EQ(Titles(shop), QStringList{"p1"});
    // The position choice is kept only with an item added.
    EXPECT_EQ(shop->GetDefaultParagPos(), "bottom");
    Ctl<QLineEdit>(d, "edtParagTitle")->setText("Lamp");
    Ctl<QPushButton>(d, "btnOK")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(shop->GetDefaultParagPos(), "top");
    EXPECT_EQ(Titles(shop), QStringList({"Lamp", "p1"}));
  }
}

TEST_F(AddProduct, PictureChosenOrSample) {
  TZvTopic* shop = Shop(0);
  TZvDialogAddProduct d(nullptr, shop, -1);
  EXPECT_EQ(d.PictureFile(), SampleProductPicture());
  // A file that does not exist is not taken.
  d.SetPictureFileChooser([this] { return PathOf("none.png"); });
  Q_EMIT Ctl<TZvPictureBox>(d, "pbxPicture")->clicked();
  EXPECT_EQ(d.PictureFile(), SampleProductPicture());
}

TEST_F(AddProduct, OpenedFromTheCatalogueAfterTheItemShown) {
  TZvMainFrameTopics& f = Frame();
  TZvTopic* shop = Topic("shop");
  for (TXMLTag* item : shop->Item_GetAllItems()) shop->Item_Delete(item);
  for (int i = 1; i <= 5; ++i) shop->Item_Add(false, "p" + QString::number(i), "", "1");
  Current("shop");
  int after = -2;
  f.Seams().ExecDialog = [&after](QDialog& d) {
    auto& add = dynamic_cast<TZvDialogAddProduct&>(d);
    after = Ctl<QRadioButton>(add, "rbtParagPos1")->isHidden() ? -1 : 1;
    return int(QDialog::Rejected);
  };
  // The index page: no current item.
  Run("items_add:" + Ref(shop->XMLData()));
  EXPECT_EQ(after, -1);
  // The page of the third item is shown in the editor.
  TXMLTag* third = shop->Item_GetAllItems().at(2);
  f.SetServedItem(third, f.BrickToSelectOnLoad());
  f.SelectBrick(shop->Item_GetFirstBrickVal(third));
  Run("items_add:" + Ref(shop->XMLData()));
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(HeadlessAppServices().LogLines().contains("Topic, add item : "));
}

} // namespace

} // namespace test_AddProduct
