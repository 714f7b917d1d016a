// The stock update wizard: an order from the clipboard, the rows, the corrections, the write.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogImportOrderEmail.h"
#include "uzvProductDialogs.h"
#include "zvModalDriver.h"
#include "../grid/zvProductGridFixture.h"

namespace test_OrderEmailStockWizard {

using namespace zvtest;

// The wizard is made without being shown and its click handlers are called directly, so a test
// runs without user input. Questions are answered from a queue in the headless services, which
// also keep the messages.
class OrderEmailStockWizard : public ProductGridFixture {
protected:
  void SetUp() override {
    // The queue and the messages are shared between tests, so they are reset on both sides of each
    // one; an unused answer would otherwise go to the next test's question.
    HeadlessAppServices().Reset();
    ProductGridFixture::SetUp();
    // The wizard reads the clipboard when it is made. Emptying it here lets a test start on the
    // first page unless it puts an order there itself.
    QGuiApplication::clipboard()->setText(QString());
  }
  void TearDown() override {
    QGuiApplication::clipboard()->setText(QString());
    ProductGridFixture::TearDown();
    HeadlessAppServices().Reset();
  }
  // Three lines: the mug with the wanted quantity, the sub-product "0101" of the shirt, and a
  // reference that matches no product.
  QString Order(const QString& mugQty) {
    return QStringLiteral("Hello\n[DETAILS]\n1_Code = MUG-1\n1_Name = Plain mug\n1_Quantity = %1\n1_ZVRef = %2\n"
                          "2_Code = TS-1\n2_Name = T-shirt\n2_Quantity = 1\n2_ZVRef = %3\n"
                          "3_Code = OLD\n3_Name = Gone\n3_Quantity = 1\n3_ZVRef = abcdef\n[SHIPPING INFORMATION]\nJane\n")
        .arg(mugQty, Key(FMug), Key(FShirt, "0101"));
  }
  // Sends one key press for each character, so the box's key handling can refuse it; setText would
  // go round that. The events are sent directly and need no focus.
  static void Type(QLineEdit* edit, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
};

TEST_F(OrderEmailStockWizard, AnOrderInTheClipboardGoesStraightToTheItems) {
  // Has to be set before the wizard is made. The blanks and line ends around the order must not
  // keep it from being recognised.
  QGuiApplication::clipboard()->setText("\r\n  " + Order("2") + "  \n");
  TZvDialogImportOrderEmail w(nullptr);
  ASSERT_EQ(w.PageControlWizard->currentWidget(), w.tabItemsList);
  ASSERT_EQ(w.lvwItems->topLevelItemCount(), 3);
  // Column 3 is the current stock and column 4 the new one: 5 less the 2 ordered gives 3.
  EXPECT_EQ(w.lvwItems->topLevelItem(0)->text(3), "5");
  EXPECT_EQ(w.lvwItems->topLevelItem(0)->text(4), "3");
  EXPECT_EQ(w.lvwItems->topLevelItem(1)->text(4), "1");
  EXPECT_EQ(w.lvwItems->topLevelItem(2)->text(3), "Error");
  // isVisibleTo asks whether the label would show if the dialog did. The dialog is never shown
  // here, so isVisible would be false in any case.
  EXPECT_TRUE(w.lblErrorInfo->isVisibleTo(&w));
  EXPECT_TRUE(w.btnPrevious->isVisibleTo(&w));
  // The missing product is skipped after the question; the others are written.
  HeadlessAppServices().QueueButton(mbYes);
  w.btnProcessClick();
  EXPECT_EQ(HeadlessAppServices().Messages().last(),
            "1 item(s) of your order do not exist in your catalog and will be skipped.\nDo you want to continue?");
  EXPECT_EQ(w.PageControlWizard->currentWidget(), w.tabResult);
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/quantity"), "3");
  // The sub-product has its own stock, which goes from 2 to 1, while the product's 8 stays as it
  // was.
  EXPECT_EQ(At("Shop0001", 2, "shopinfo/subitems/subitem[2]/quantity"), "1");
  EXPECT_EQ(At("Shop0001", 2, "shopinfo/quantity"), "8");
  EXPECT_EQ(XPath("count(//subitem)"), "4");
  EXPECT_TRUE(FSite->GetModified());
  // The order is replaced by a blank once it is written. Otherwise Continue would find it again
  // and the same quantities could be taken off twice.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), " ");
  EXPECT_TRUE(w.mmoOrderEmail->toPlainText().isEmpty());
  // Continue: the clipboard holds no order any more, the first page waits.
  w.btnProcessClick();
  EXPECT_EQ(w.PageControlWizard->currentWidget(), w.tabTextImport);
}

TEST_F(OrderEmailStockWizard, ANegativeProposalIsRefusedUntilCorrected) {
  TZvDialogImportOrderEmail w(nullptr);
  EXPECT_EQ(w.PageControlWizard->currentWidget(), w.tabTextImport);
  // No block: the format message, the page stays.
  w.mmoOrderEmail->setPlainText("no order here");
  w.btnProcessClick();
  EXPECT_EQ(w.PageControlWizard->currentWidget(), w.tabTextImport);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("The format of the order is incorrect."));
  // 8 ordered with 5 in stock gives the proposal -3.
  w.mmoOrderEmail->setPlainText(Order("8"));
  w.btnProcessClick();
  ASSERT_EQ(w.PageControlWizard->currentWidget(), w.tabItemsList);
  EXPECT_EQ(w.Rows().at(0).NewQty, "-3");
  // An invalid quantity stops the whole write before anything is stored: the row at fault is
  // selected, the page stays and the mug keeps its 5.
  w.btnProcessClick();
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "The new quantity of the selected item is invalid.");
  EXPECT_EQ(w.lvwItems->currentItem(), w.lvwItems->topLevelItem(0));
  EXPECT_EQ(w.PageControlWizard->currentWidget(), w.tabItemsList);
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/quantity"), "5");
  // Selecting the row shows an empty box; typing into it corrects the row.
  w.lvwItems->setCurrentItem(w.lvwItems->topLevelItem(1));
  EXPECT_EQ(w.edtNewQty->text(), "1");
  // The refusal had already made this row the current one. Going to row 1 and back gives a real
  // change of selection, on which the box is filled again.
  w.lvwItems->setCurrentItem(w.lvwItems->topLevelItem(0));
  EXPECT_TRUE(w.edtNewQty->text().isEmpty());
  // The "x" is refused, and the "4" goes into the row's new quantity as it is typed, without a
  // further step.
  Type(w.edtNewQty, "4x");
  EXPECT_EQ(w.edtNewQty->text(), "4");
  EXPECT_EQ(w.lvwItems->topLevelItem(0)->text(4), "4");
  // The row of the missing product takes no key.
  w.lvwItems->setCurrentItem(w.lvwItems->topLevelItem(2));
  Type(w.edtNewQty, "7");
  EXPECT_TRUE(w.edtNewQty->text().isEmpty());
  // The quantities are valid now, but the third product is still missing, so the question about
  // skipping it needs an answer.
  HeadlessAppServices().QueueButton(mbYes);
  w.btnProcessClick();
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/quantity"), "4");
  w.rbtFinish->setChecked(true);
  // setChecked does not emit clicked, so the handler is called here by hand.
  w.rbtFinishClick();
  EXPECT_EQ(w.btnProcess->text(), "Finish");
  w.btnProcessClick();
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// After No the items page stays, the stock is unchanged and the site is not marked as modified.
// Previous then leads back to the text page, where the button itself and the error note are
// hidden.
TEST_F(OrderEmailStockWizard, AnsweringNoWritesNothing) {
  QGuiApplication::clipboard()->setText(Order("2"));
  TZvDialogImportOrderEmail w(nullptr);
  HeadlessAppServices().QueueButton(mbNo);
  w.btnProcessClick();
  EXPECT_EQ(w.PageControlWizard->currentWidget(), w.tabItemsList);
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/quantity"), "5");
  EXPECT_FALSE(FSite->GetModified());
  w.btnPreviousClick();
  EXPECT_EQ(w.PageControlWizard->currentWidget(), w.tabTextImport);
  EXPECT_FALSE(w.btnPrevious->isVisibleTo(&w));
  EXPECT_FALSE(w.lblErrorInfo->isVisibleTo(&w));
}

// The mail text the shop's order script writes for the merchant (its own function, run by
// php-cli on an order of this site's products) is read back by the wizard.
TEST_F(OrderEmailStockWizard, TheOrderScriptsMailIsReadBack) {
  const QString script = QString::fromUtf8(ReadBytes(qEnvironmentVariable("ZV_SOURCE_DIR") + "/assets/data/templates/iserv/zvsc/o2m.php"));
  // The function is cut out of the script by its text: from its header to the first closing brace
  // that stands alone at the start of a line. A change to the header or to that layout breaks the
  // search.
  const qsizetype from = script.indexOf("function zv_o2m_mail_text(");
  const qsizetype to = script.indexOf("\n}\n", from);
  ASSERT_GE(from, 0);
  // Also catches a missing end, since indexOf then gives -1.
  ASSERT_GT(to, from);
  // The function runs without the rest of the script, so the driver supplies simple versions of
  // the date and money helpers. The added 3 takes in the brace and the line ends around it, and
  // the order comes from the file named in the first argument.
  const QString driver = WriteFile(
      "mail.php", ("<?php\nfunction zv_o2m_date( $t, $f ) { return 'today'; }\n"
                   "function zv_o2m_money( $a, $c ) { return number_format( $a, 2, '.', '' ) . ' EUR'; }\n" +
                   script.mid(from, to + 3 - from) +
                   "$order = json_decode( file_get_contents( $argv[1] ), true );\n"
                   "echo zv_o2m_mail_text( $order, array(), array( 'add_url' => '', 'accounts_url' => '' ), true );\n")
                      .toUtf8());
  // The texts are filled in by one call and the quantity by a second one, as the form with several
  // arguments takes strings only. An empty sub stands for a product without a sub-product.
  auto line = [](const QString& pid, const char* sub, const char* ref, const char* name, const char* variant, int qty) {
    return QStringLiteral("{\"pid\":\"%1\",\"sub\":\"%2\",\"ref\":\"%3\",\"name\":\"%4\",\"variant\":\"%5\",\"qty\":%6,"
                          "\"unit\":1,\"total\":1,\"message\":\"\"}")
        .arg(pid, sub, ref, name, variant)
        .arg(qty);
  };
  const QString order = "{\"id\":\"20261215-1\",\"created\":0,\"lines\":[" + line(FShop->ShopItem_GetPUID(FMug), "", "MUG-1", "Plain mug", "", 2) +
                        "," + line(FShop->ShopItem_GetPUID(FShirt), "0101", "TS-1", "T-shirt", "Color: Red, Size: Medium", 1) +
                        "],\"subtotal\":3,\"discount\":0,\"coupon\":null,\"delivery\":{\"name\":\"Post\"},\"shipping\":0,"
                        "\"taxes\":[],\"total\":3,\"payment\":{\"name\":\"Cheque\"},\"customer\":{\"firstname\":\"Ann\","
                        "\"lastname\":\"Lee\",\"company\":\"\",\"address\":\"\",\"zip\":\"\",\"city\":\"\",\"state\":\"\","
                        "\"country\":\"FR\",\"phone\":\"\",\"email\":\"ann@example.com\",\"fields\":{}},\"shipto\":null,\"message\":\"\"}";
  QString mail;
  // The mail is what the driver prints. It is added to the failure message, where it shows what
  // php wrote.
  ASSERT_EQ(RunTool("php", {driver, WriteFile("order.json", order.toUtf8())}, &mail), 0) << mail.toStdString();
  QGuiApplication::clipboard()->setText(mail);
  TZvDialogImportOrderEmail w(nullptr);
  ASSERT_EQ(w.Rows().size(), 2) << mail.toStdString();
  EXPECT_EQ(w.Rows().at(0).Name, "Plain mug");
  EXPECT_EQ(w.Rows().at(0).NewQty, "3");
  // The script puts the variant in brackets after the name, and the reader has to keep all of it.
  EXPECT_EQ(w.Rows().at(1).Name, "T-shirt (Color: Red, Size: Medium)");
  EXPECT_EQ(w.Rows().at(1).NewQty, "1");
  // No answer is queued: both products are found, so there is nothing to ask.
  w.btnProcessClick();
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/quantity"), "3");
  EXPECT_EQ(At("Shop0001", 2, "shopinfo/subitems/subitem[2]/quantity"), "1");
}

// The product editor's "updatestock" request opens the wizard; Finish answers true, Cancel false.
TEST_F(OrderEmailStockWizard, TheProductEditorsRequestOpensTheWizard) {
  // One mug is ordered, so the stock goes from 5 to 4.
  QGuiApplication::clipboard()->setText(Order("1"));
  QString seen;
  // ShowProductDialog returns only when the wizard is closed, so the steps to be done inside it
  // are handed over beforehand.
  ModalDriver finish({[&](QWidget* w) {
    auto* wizard = qobject_cast<TZvDialogImportOrderEmail*>(w);
    if (!wizard) return;
    seen = wizard->PageControlWizard->currentWidget()->objectName();
    HeadlessAppServices().QueueButton(mbYes);
    // click() goes through the button's own connection, unlike the direct calls in the other
    // tests. The first click writes the rows, and the second one on this button, after Finish is
    // chosen, closes the wizard.
    wizard->btnProcess->click();
    wizard->rbtFinish->click();
    wizard->btnProcess->click();
  }});
  EXPECT_EQ(ShowProductDialog(nullptr, FShop, "updatestock"), std::optional<bool>(true));
  EXPECT_EQ(seen, "tabItemsList");
  EXPECT_EQ(At("Shop0001", 1, "shopinfo/quantity"), "4");
  // The first run left only a blank in the clipboard, so this wizard has no order to read and is
  // simply cancelled.
  ModalDriver cancel({[](QWidget* w) {
    if (auto* b = Child<QPushButton>(w, "btnCancel2")) b->click();
  }});
  EXPECT_EQ(ShowProductDialog(nullptr, FShop, "updatestock"), std::optional<bool>(false));
}

} // namespace test_OrderEmailStockWizard
