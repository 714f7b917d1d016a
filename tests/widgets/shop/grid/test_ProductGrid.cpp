// The product grid page: catalogue list, cells edited and refused, filter, ticks and deletion,
// column widths, the double click that shows a product's page.
#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include "fzvDialogProducts.h"
#include "uzvProductGrid.h"
#include "zvProductGridFixture.h"

namespace test_ProductGrid {

using namespace ZvProductGrid;
using namespace zvtest;

// Drives the product grid page over a small shop site and checks both what the page shows and what
// ends up in the site's XML. The tests act through the page's item model, its widgets and its
// click handlers, then read back the stored nodes, the site's modified flag, the settings and the
// messages caught by the headless services. The page is built and loaded after the site fixture
// and destroyed before it. The headless services are reset at both ends, so messages and queued
// answers do not pass from one test to the next.
class ProductGrid : public ProductGridFixture {
protected:
  void SetUp() override {
    HeadlessAppServices().Reset();
    ProductGridFixture::SetUp();
    FPage = std::make_unique<TZvDialogProducts>(nullptr, true);
    FPage->LoadContent();
  }
  void TearDown() override {
    FPage.reset();
    // The default locale is process-wide and one test switches it to French; left in place, later
    // tests would read prices in that notation.
    QLocale::setDefault(QLocale::c());
    ProductGridFixture::TearDown();
    HeadlessAppServices().Reset();
  }
  QAbstractItemModel* Model() { return FPage->vstItems->model(); }
  // Without child this is a product's own cell; with it, the cell of that product's sub-product.
  // Sub-products hang under the column 0 index of their product, so the parent is fetched there
  // whatever column is asked for.
  QModelIndex Cell(int row, int column, int child = -1) {
    const QModelIndex product = Model()->index(row, column < 0 ? 0 : column);
    if (child < 0) return product;
    return Model()->index(child, column, Model()->index(row, 0));
  }
  // Takes the same model call a cell editor commits through; false means the page refused the
  // text.
  bool Edit(const QModelIndex& i, const QString& text) { return Model()->setData(i, text, Qt::EditRole); }

  std::unique_ptr<TZvDialogProducts> FPage;
};

TEST_F(ProductGrid, ListsPricedCataloguesAndShowsTheFirst) {
  ASSERT_EQ(FPage->cbxTopicList->count(), 2);
  EXPECT_EQ(FPage->cbxTopicList->itemText(0), "Shop");
  EXPECT_EQ(FPage->cbxTopicList->itemText(1), "Single (Gifts)");
  EXPECT_EQ(FPage->FCurrentTopic, FShop);
  ASSERT_EQ(FPage->ProductCount(), 3);
  EXPECT_EQ(Model()->rowCount(Cell(1, 0)), 4);
  EXPECT_EQ(Cell(1, colArticle, 3).data().toString(), "Blue, Small");
  EXPECT_EQ(Cell(2, colArticle).data().toString(), "Setup help");
  EXPECT_EQ(Cell(0, colStatus).data().toString(), FSite->GetStockStatusLabelFromInternalName("unknowndelay"));
  EXPECT_FALSE(Cell(0, colStatus).data().toString().isEmpty());
  EXPECT_TRUE(Cell(1, colArticle, 0).data(Qt::FontRole).value<QFont>().italic());
  EXPECT_FALSE(FPage->btnDeleteProducts->isEnabled());
  EXPECT_TRUE(FPage->btnExportCatalog->isEnabled());
  // Service cells and sub-product status cells are not editable.
  EXPECT_FALSE(Model()->flags(Cell(2, colStock)) & Qt::ItemIsEditable);
  EXPECT_FALSE(Model()->flags(Cell(1, colStatus, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(Model()->flags(Cell(1, colStock, 0)) & Qt::ItemIsEditable);
  // The catalogue stays chosen across reloads; a site without priced catalogue disables the actions.
  FPage->cbxTopicList->setCurrentIndex(1);
  // Reloading with the second catalogue chosen must not fall back to the first.
  FPage->LoadContent();
  EXPECT_EQ(FPage->FCurrentTopic, FSingle);
  // Both listed catalogues lose their prices, so the list empties and the current topic must
  // become null instead of keeping the old pointer.
  FShop->SetUsePrice(false);
  FSingle->SetUsePrice(false);
  FPage->LoadContent();
  EXPECT_EQ(FPage->FCurrentTopic, nullptr);
  EXPECT_EQ(FPage->ProductCount(), 0);
  EXPECT_FALSE(FPage->btnImportCatalog->isEnabled());
  EXPECT_FALSE(FPage->pnlActions->isEnabled());
}

TEST_F(ProductGrid, CellsAreStoredOrRefusedWithAMessage) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  EXPECT_TRUE(Edit(Cell(0, colPrice), "12,5"));
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/price"), "12.5");
  EXPECT_TRUE(FSite->GetModified());
  // The shop's price rule in the user's (French) notation, stored in its form.
  for (const auto& [typed, stored] : {std::pair{"1e3", "1000"}, std::pair{"1 000,50", "1000.50"},
                                      std::pair{"1,000.5", "1000.5"}, std::pair{"12.", "12"}}) {
    // The rightmost separator is the decimal one when both kinds appear: "1,000.5" gives 1000.5
    // even in French. Trailing decimals are kept ("1000.50"), a bare final point is dropped. The
    // last pair leaves 12 stored, which the refusals below rely on.
    EXPECT_TRUE(Edit(Cell(0, colPrice), typed)) << typed;
    EXPECT_EQ(At("Shop0001", 1, "shopinfo/price"), stored) << typed;
  }
  for (const char* refused : {"-3", "abc", "12 EUR"}) {
    EXPECT_FALSE(Edit(Cell(0, colPrice), refused)) << refused;
    // A refused text leaves the previous price in the XML untouched.
    EXPECT_EQ(At("Shop0001", 1, "shopinfo/price"), "12");
    ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
    EXPECT_EQ(HeadlessAppServices().Messages().last(), QString::fromUtf8(refused) + " is not a valid price");
  }
  // "1.000" is one thousand in French; a price is edited in the user's notation, and one the
  // shop cannot charge is refused.
  EXPECT_TRUE(Edit(Cell(0, colPrice), "1.000"));
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/price"), "1000");
  EXPECT_TRUE(Edit(Cell(0, colPrice), "2.500,5"));
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/price"), "2500.5");
  // The edit text has the French comma but no thousands separator, while the XML holds 2500.5.
  EXPECT_EQ(Cell(0, colPrice).data(Qt::EditRole).toString(), "2500,5");
  // Committing the editor's own text unchanged must give the same price back; if "2500,5" were
  // read otherwise, merely opening and closing a cell would alter it.
  EXPECT_TRUE(Edit(Cell(0, colPrice), Cell(0, colPrice).data(Qt::EditRole).toString()));
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/price"), "2500.5");
  EXPECT_FALSE(Edit(Cell(0, colPrice), "1000000000"));
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/price"), "2500.5");
  EXPECT_TRUE(Edit(Cell(0, colRef), "AB-1_x"));
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/reference"), "AB-1_x");
  EXPECT_FALSE(Edit(Cell(0, colRef), "AB 1"));
  EXPECT_FALSE(Edit(Cell(0, colRef), "\u00e91"));
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "\u00e91 is not a valid reference");
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/reference"), "AB-1_x");
  // A sub-product price cleared is removed and shows the product's; a product's stays empty.
  EXPECT_TRUE(Edit(Cell(1, colPrice, 0), ""));
  // The node itself must go, not just its text. XPath counts from 1, so subitem[1] is child 0 of
  // the grid, and item 2 is grid row 1.
  EXPECT_EQ(Count("Shop0001", 2, "shopinfo/subitems/subitem[1]/price"), "0");
  EXPECT_EQ(Cell(1, colPrice, 0).data().toString(), "15");
  EXPECT_TRUE(Edit(Cell(1, colPrice), ""));
  // Unlike the sub-product's, the product's price node stays, and the sub-product that falls back
  // on it now shows 0.
  EXPECT_EQ(Count("Shop0001", 2, "shopinfo/price"), "1");
  EXPECT_EQ(Cell(1, colPrice, 0).data().toString(), "0");
  // The status editor stores the name chosen.
  EXPECT_TRUE(Edit(Cell(0, colStatus), "15daysmore"));
  // The edit takes the internal name, whereas the cell displays the label that belongs to it.
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/stockstatus"), "15daysmore");
}

TEST_F(ProductGrid, FilterTicksAndDeletion) {
  // References first, then the plain title of the first paragraph, ignoring case.
  FPage->edtFilter->setText("mug");
  // The page is never shown in this test, so isVisible would be false in any case; isVisibleTo
  // asks only about the button's own state within the page.
  EXPECT_TRUE(FPage->sbtClearFilter->isVisibleTo(FPage.get()));
  EXPECT_FALSE(FPage->IsProductHidden(0));
  EXPECT_TRUE(FPage->IsProductHidden(1));
  FPage->edtFilter->setText("setup help");
  EXPECT_TRUE(FPage->IsProductHidden(0));
  EXPECT_FALSE(FPage->IsProductHidden(2));
  FPage->sbtClearFilterClick();
  EXPECT_TRUE(FPage->edtFilter->text().isEmpty());
  EXPECT_FALSE(FPage->sbtClearFilter->isVisibleTo(FPage.get()));
  EXPECT_FALSE(FPage->IsProductHidden(1));

  // "t" hides the mug only; the mug ticked while hidden is neither counted nor deleted.
  FPage->SetProductChecked(0, true);
  FPage->edtFilter->setText("t");
  ASSERT_TRUE(FPage->IsProductHidden(0));
  ASSERT_FALSE(FPage->IsProductHidden(1));
  ASSERT_FALSE(FPage->IsProductHidden(2));
  // Ticking the header reaches the two visible rows. With the hidden mug three rows are ticked,
  // yet the message below must say 2.
  FPage->vstItemsColumnChecked(true);
  EXPECT_TRUE(FPage->IsProductChecked(1));
  EXPECT_TRUE(FPage->IsProductChecked(2));
  EXPECT_TRUE(FPage->btnDeleteProducts->isEnabled());
  // The answer is queued before the click because the confirmation is asked, and answered, inside
  // the handler.
  HeadlessAppServices().QueueButton(mbCancel);
  FPage->btnDeleteProductsClick();
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(HeadlessAppServices().Messages().last(),
            "Delete the selected products (<b>2 products</b>).<br>Do you confirm this action?");
  EXPECT_EQ(FShop->Item_GetAllItems().size(), 3);
  HeadlessAppServices().QueueButton(mbOK);
  FPage->btnDeleteProductsClick();
  // Three products minus the two visible ticked ones leaves the mug, although it was ticked too.
  ASSERT_EQ(FShop->Item_GetAllItems().size(), 1);
  EXPECT_EQ(FShop->Item_GetAllItems().at(0), FMug);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_FALSE(FPage->HeaderChecked());
  // The rebuilt grid shows every row; the box keeps its text.
  EXPECT_EQ(FPage->ProductCount(), 1);
  // The mug does not match "t", so this row shows that the rebuild does not apply the remaining
  // filter text again.
  EXPECT_FALSE(FPage->IsProductHidden(0));
  EXPECT_EQ(FPage->edtFilter->text(), "t");
  // The only product left cannot be deleted.
  FPage->SetProductChecked(0, true);
  // Counting from here proves that the refusal is the one message shown, with no confirmation
  // before it.
  const qsizetype shown = HeadlessAppServices().Messages().size();
  FPage->btnDeleteProductsClick();
  ASSERT_EQ(HeadlessAppServices().Messages().size(), shown + 1);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("You can not delete all the products of this catalog."));
  EXPECT_EQ(FShop->Item_GetAllItems().size(), 1);
}

TEST_F(ProductGrid, ASingleProductCatalogueRefusesDeletion) {
  FPage->cbxTopicList->setCurrentIndex(1);
  ASSERT_EQ(FPage->ProductCount(), 1);
  EXPECT_EQ(Cell(0, colArticle).data().toString(), "-");
  EXPECT_EQ(Cell(0, colStock).data().toString(), "0");
  FPage->SetProductChecked(0, true);
  // No answer is queued: the deletion is refused and the site stays unmodified.
  FPage->btnDeleteProductsClick();
  EXPECT_EQ(FSingle->Item_GetAllItems().size(), 1);
  EXPECT_FALSE(FSite->GetModified());
}

TEST_F(ProductGrid, ColumnWidthsAreStoredAndTheStockColumnClosesUnderRealTimeStock) {
  // The width is written as soon as the column is resized, without a reload or closing the page.
  FPage->vstItems->setColumnWidth(colPrice, 111);
  EXPECT_EQ(SettingsIni().ReadInteger("FrmTopic", "CatGrid_ColPriceWidth", 0), 111);
  FPage->vstItems->setColumnWidth(colStock, 77);
  // All three settings are turned on before the reload, since LoadContent is what hides the
  // column.
  FSite->SetUseISForm2mail(true);
  FSite->SetUseISForm2mailForOrders(true);
  FSite->SetUseISForm2mailRealtimeStock(true);
  FPage->LoadContent();
  EXPECT_TRUE(FPage->vstItems->isColumnHidden(colStock));
  EXPECT_EQ(FPage->vstItems->columnWidth(colPrice), 111);
  // Resizing another column while stock is hidden must not overwrite the stock width: a hidden
  // column measures 0 in Qt, and the stored 77 has to survive.
  FPage->vstItems->setColumnWidth(colPrice, 120);
  EXPECT_EQ(SettingsIni().ReadInteger("FrmTopic", "CatGrid_ColStockWidth", 0), 77);
}

// A reference is read whole, with its check box: the column is as wide as its longest
// reference needs, and a wider width the user chose stays.
TEST_F(ProductGrid, TheReferenceColumnShowsItsReferencesWhole) {
  // The long reference counts only after the reload, which fits the column to its contents.
  ASSERT_TRUE(Edit(Cell(0, colRef), "BREAD-SOURDOUGH-1"));
  FPage->LoadContent();
  QTreeView* view = FPage->vstItems;
  QStyleOptionViewItem option;
  option.initFrom(view);
  // The delegate's hint covers the cell alone, so the tree's indentation is added to get the full
  // width needed.
  const int needed = view->itemDelegate()->sizeHint(option, Cell(0, colRef)).width() + view->indentation();
  EXPECT_GE(view->columnWidth(colRef), needed);
  view->setColumnWidth(colRef, needed + 150);
  FPage->LoadContent();
  EXPECT_EQ(view->columnWidth(colRef), needed + 150);
}

TEST_F(ProductGrid, ADoubleClickOnAPictureShowsTheProductsPage) {
  QList<QUrl> shown;
  // Collects the addresses instead of opening a preview. The list is captured by reference, so the
  // callback is good only while this test body runs.
  FPage->FShowInPreview = [&](const QUrl& url) { shown << url; };
  // A double click outside the picture column must not ask for a preview.
  FPage->vstItemsDblClick(0, colPrice);
  EXPECT_TRUE(shown.isEmpty());
  FPage->vstItemsDblClick(1, colPic);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().isLocalFile());
  EXPECT_TRUE(shown.first().toLocalFile().startsWith(FSite->DirOutput()));
}

TEST_F(ProductGrid, TypingOnACellStartsItsEditWithTheCharacter) {
  // The view needs to be shown, focused and given a current cell before the key arrives, as the
  // key starts the edit on the current cell.
  FPage->show();
  FPage->vstItems->setFocus();
  FPage->vstItems->setCurrentIndex(Cell(0, colStock));
  QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
  QApplication::sendEvent(FPage->vstItems, &key);
  auto* edit = FPage->vstItems->findChild<QLineEdit*>("edtCell");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "7");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &enter);
  QCoreApplication::processEvents();
  // The closed editor is removed by a deferred delete, which processEvents does not carry out at
  // this level; it is flushed by hand so that findChild no longer sees it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FPage->vstItems->findChild<QLineEdit*>("edtCell"), nullptr);
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/quantity"), "7");
  // The reference editor takes 30 characters at most.
  FPage->vstItems->setCurrentIndex(Cell(0, colRef));
  // F2 opens the editor on the existing text, while typing a character replaces it.
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(FPage->vstItems, &f2);
  // Looked up again because the first editor has been deleted and the old pointer is dead.
  edit = FPage->vstItems->findChild<QLineEdit*>("edtCell");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->maxLength(), 30);
  EXPECT_EQ(edit->text(), "MUG-1");
}

} // namespace test_ProductGrid
