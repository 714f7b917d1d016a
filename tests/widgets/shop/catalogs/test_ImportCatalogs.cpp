// The catalogue import wizard offscreen on a site with two catalogues with a cart: a CSV file
// through its pages (quote and separator guess, column lists and preview, checks, remembered
// choices, the run's counts and ignored lines), an XML file through its tree mapping, a site
// without catalogue and the opening through the shop seam.
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "../../../media/zvMediaTestSupport.h"
#include "fzvDialogImportCatalogs.h"
#include "fzvDialogSME.h"
#include "uzvMediaLib.h"
#include "uzvProductDialogs.h"
#include "uzvTopic.h"
#include "../zvShopFrameFixture.h"

namespace test_ImportCatalogs {

using zvtest::ShopFrameTest;
using namespace zvtest;

namespace {

class ImportCatalogs : public ShopFrameTest {
protected:
  void SetUp() override {
    ShopFrameTest::SetUp();
    RegisterMediaLib();
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("catexport")) + QStringLiteral("site14.xml"), true));
  }
  void TearDown() override {
    FDialog.reset();
    ShopFrameTest::TearDown();
    SetSiteMediaLibFactory({});
  }
  TZvTopic* Topic(const char* uid) const { return FSite->GetTopicFromUID(QString::fromLatin1(uid)); }

  // The wizard on the shop catalogue with file chosen; messages recorded.
  TZvDialogImportCatalogs& Wizard(const QString& file, bool autoClose = false) {
    FDialog = std::make_unique<TZvDialogImportCatalogs>(nullptr, Topic("Shop0001"), autoClose);
    FDialog->FMessage = [this](int, const QString& text) { FMessages << text; };
    FDialog->FPickFile = [file](const QString&, const QString&, const QString&) { return file; };
    FDialog->Start();
    return *FDialog;
  }

  QStringList FMessages;
  std::unique_ptr<TZvDialogImportCatalogs> FDialog;
};

} // namespace

TEST_F(ImportCatalogs, CsvFileThroughItsPages) {
  const QString file = WriteFile("in/a=b/products.csv",
                                 "\"Ref\";\"Name\";\"Price\";\"Qty\"\r\n"
                                 "\"C1\";\"Chair; oak\";\"12,5\";\"3\"\r\n"
                                 "\"C2\";\"Table\";\"\";\"1\"\r\n"
                                 "\r\n"
                                 "\"MUG-1\";\"Mug\";\"1\";\"\"\r\n");
  TZvDialogImportCatalogs& w = Wizard(file);
  EXPECT_EQ(w.windowTitle(), "Catalog Import");
  EXPECT_EQ(w.lblWizStepTitle->text(), "Select File to Import");
  EXPECT_EQ(QDir::fromNativeSeparators(w.edtImportFilename->text()), file);
  EXPECT_EQ(SettingsIni().ReadString("DlgImportCat", "LastPath", ""), PathOf("in/a=b"));
  // The quote from the first character, the separator from the third line.
  EXPECT_EQ(w.cbxCSVQuote->currentText(), "\"");
  EXPECT_EQ(w.cbxCSVseparator->currentText(), ";");
  EXPECT_TRUE(w.btnNext->isEnabled());
  EXPECT_EQ(w.cbxCatalog->count(), 2);
  EXPECT_EQ(w.TargetCatalog(), Topic("Shop0001"));

  w.btnNextClick();
  ASSERT_EQ(w.pgcImportWiz->currentWidget(), w.tabUpdateOption);
  EXPECT_EQ(w.lblWizStepTitle->text(), "Import Options");
  EXPECT_TRUE(w.rbtUOSkip->isChecked());
  w.rbtUOPriceStock->setChecked(true);
  w.btnNextClick();
  ASSERT_EQ(w.pgcImportWiz->currentWidget(), w.TabCSV);
  EXPECT_EQ(SettingsIni().ReadInteger("DlgImportCat", "UpdateOption", -1), 1);
  EXPECT_EQ(w.lblCsvLinePos->text(), "Values in lines #1/5");
  ASSERT_EQ(w.cbxCsvName->count(), 5);
  EXPECT_EQ(w.cbxCsvName->itemText(0), "<not imported>");
  EXPECT_EQ(w.cbxCsvName->itemText(2), "Name");

  // The checks, in order.
  w.btnNextClick();
  EXPECT_EQ(FMessages.value(0), "Product reference field is mandatory");
  w.cbxCsvRef->setCurrentIndex(1);
  w.cbxCsvName->setCurrentIndex(2);
  w.cbxCsvPrice->setCurrentIndex(3);
  w.btnNextClick();
  // The header's price is no number.
  EXPECT_EQ(FMessages.value(1), "Mandatory price field is not valid");
  w.chkCVSheader->setChecked(true);
  EXPECT_EQ(w.lblCsvLinePos->text(), "Values in lines #1/4");
  EXPECT_EQ(w.cbxCsvName->currentText(), "Chair; oak");
  // The preview cannot move onto the ignored first line.
  w.MovePreview(-1);
  EXPECT_EQ(w.nLinePreview, 1);
  w.MovePreview(1);
  EXPECT_EQ(w.lblCsvLinePos->text(), "Values in lines #2/4");
  w.MovePreview(-1);
  w.cbxCsvQuantity->setCurrentIndex(3);
  w.btnNextClick();
  EXPECT_TRUE(FMessages.value(2).startsWith("You cannot import a same value")) << FMessages.value(2).toStdString();
  w.cbxCsvQuantity->setCurrentIndex(4);
  w.cbxCSVseparator->setCurrentText("");
  w.btnNextClick();
  EXPECT_EQ(FMessages.value(3), "Please enter a separator character");
  w.cbxCSVseparator->setCurrentText(";");
  EXPECT_EQ(w.cbxCsvQuantity->currentIndex(), 4);

  const qsizetype before = Topic("Shop0001")->Item_GetAllItems().size();
  w.btnNextClick();
  ASSERT_EQ(w.pgcImportWiz->currentWidget(), w.TabImport) << FMessages.join(" | ").toStdString();
  EXPECT_EQ(w.lblWizStepTitle->text(), "Import successfully completed.");
  EXPECT_TRUE(w.btnCancel->isHidden());
  EXPECT_TRUE(w.btnEnd->isEnabled());
  EXPECT_EQ(w.lblTotalImported->text(), "Number of products added : 1");
  EXPECT_EQ(w.lblTotalUpdated->text(), "Number of products updated : 1");
  EXPECT_EQ(w.lblTotalIgnored->text(), "Number of products ignored / not imported : 2");
  ASSERT_EQ(w.cbxCsvLinesIgnored->count(), 2);
  EXPECT_EQ(w.cbxCsvLinesIgnored->itemText(0), "3");
  EXPECT_EQ(w.cbxCsvLinesIgnored->itemText(1), "4");
  EXPECT_EQ(w.lblProductProgress->text(), "Products (4/4)");
  // The line without a price is named at the end, with its number in the file and its text;
  // the empty line is no product.
  ASSERT_EQ(FMessages.size(), 5) << FMessages.join(" | ").toStdString();
  EXPECT_EQ(
      FMessages.value(4),
      "These products were not imported, their price was refused:\nLine 3: \"C2\";\"Table\";\"\";\"1\" (no price)");
  EXPECT_EQ(w.mmoImportNotes->toPlainText(), "Line 3: \"C2\";\"Table\";\"\";\"1\" (no price)");
  TZvTopic* shop = Topic("Shop0001");
  ASSERT_EQ(shop->Item_GetAllItems().size(), before + 1);
  TXMLTag* chair = shop->Item_GetAllItems().last();
  EXPECT_EQ(chair->ReadString("shopinfo.reference"), "C1");
  EXPECT_EQ(chair->ReadString("shopinfo.quantity"), "3");
  EXPECT_EQ(shop->Item_FindByShopRef("MUG-1")->ReadString("shopinfo.price"), "1");
  // The closed window still answers OK.
  w.close();
  EXPECT_EQ(w.result(), QDialog::Accepted);

  // The column choice of the file comes back for its path with "/" and "=".
  EXPECT_EQ(SettingsIni().ReadString("DlgImportCat", ImportFileKey(file), ""), "1,2,3,0,0,0,4");
  TZvDialogImportCatalogs& again = Wizard(file);
  again.btnNextClick();
  again.btnNextClick();
  ASSERT_EQ(again.pgcImportWiz->currentWidget(), again.TabCSV);
  EXPECT_TRUE(again.rbtUOPriceStock->isChecked());
  EXPECT_EQ(again.cbxCsvRef->currentIndex(), 1);
  EXPECT_EQ(again.cbxCsvName->currentIndex(), 2);
  EXPECT_EQ(again.cbxCsvPrice->currentIndex(), 3);
  EXPECT_EQ(again.cbxCsvQuantity->currentIndex(), 4);
  again.btnBackClick();
  EXPECT_EQ(again.pgcImportWiz->currentWidget(), again.tabUpdateOption);
  again.btnBackClick();
  EXPECT_EQ(again.pgcImportWiz->currentWidget(), again.TabCatalogs);
  EXPECT_TRUE(again.btnBack->isHidden());
}

TEST_F(ImportCatalogs, XmlFileThroughItsTree) {
  const QString file = WriteFile("in/products.xml",
                                 "<catalog><info><text>x</text></info>"
                                 "<product><reference>X1</reference><name>Lamp</name><price>4,5</price>"
                                 "<text>Bright</text></product>"
                                 "<product><reference>X2</reference><name>Bad</name><price>n/a</price></product>"
                                 "</catalog>");
  TZvDialogImportCatalogs& w = Wizard(file, true);
  EXPECT_FALSE(w.cbxCatalog->isEnabled());
  // One line, XML: accepted.
  ASSERT_TRUE(w.btnNext->isEnabled()) << FMessages.join(" | ").toStdString();
  w.btnNextClick();
  w.btnNextClick();
  ASSERT_EQ(w.pgcImportWiz->currentWidget(), w.TabXML);
  auto find = [&](const QString& path) -> QTreeWidgetItem* {
    for (QTreeWidgetItem* n : w.tvXML->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
      if (TZvDialogImportCatalogs::NodePath(n) == path) return n;
    return nullptr;
  };
  auto map = [&](const QString& path, int kind) {
    QTreeWidgetItem* node = find(path);
    ASSERT_TRUE(node) << path.toStdString();
    w.tvXML->setCurrentItem(node);
    ASSERT_TRUE(w.GroupBox2->isEnabled());
    w.cbxXmlFieldType->setCurrentIndex(kind);
    w.AddXmlField();
  };
  w.tvXML->setCurrentItem(find("catalog.product"));
  EXPECT_FALSE(w.GroupBox2->isEnabled());
  // Name and price in unrelated branches: no product list.
  map("catalog.info.text", ifName);
  map("catalog.product.price", ifPrice);
  w.btnNextClick();
  EXPECT_EQ(FMessages.value(0), "XML product structure cannot be imported");
  map("catalog.product.name", ifName);
  EXPECT_EQ(w.lbxXmlImportedFields->count(), 2);
  EXPECT_EQ(w.lbxXmlImportedFields->item(0)->text(), "Product name (catalog.product.name)");
  map("catalog.product.text", ifDescription);
  map("catalog.product.reference", ifReference);
  w.tvXML->setCurrentItem(find("catalog.product.price"));
  EXPECT_EQ(w.mmoXMLval->toPlainText(), "4,5");
  EXPECT_EQ(w.cbxXmlFieldType->currentIndex(), int(ifPrice));
  w.btnNextClick();
  ASSERT_EQ(w.pgcImportWiz->currentWidget(), w.TabImport) << FMessages.join(" | ").toStdString();
  // Auto-close: accepted at the end of the run.
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Every child of the list counts: the info element and the product without a price are
  // ignored.
  EXPECT_EQ(w.nProductsImported, 1);
  EXPECT_EQ(w.nProductsIgnored, 2);
  ASSERT_EQ(w.cbxCsvLinesIgnored->count(), 2);
  EXPECT_EQ(w.cbxCsvLinesIgnored->itemText(0), "1");
  EXPECT_EQ(w.cbxCsvLinesIgnored->itemText(1), "3");
  TXMLTag* lamp = Topic("Shop0001")->Item_FindByShopRef("X1");
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->ReadString("shopinfo.price"), "4.5");
  EXPECT_EQ(Topic("Shop0001")->Item_GetFirstBrickVal(lamp)->ReadString("text"), "Bright");
}

TEST_F(ImportCatalogs, FilesThatCannotBeImported) {
  TZvDialogImportCatalogs& broken = Wizard(WriteFile("in/bad.xml", "<catalog><product>\r\n<name>x"));
  EXPECT_FALSE(broken.btnNext->isEnabled());
  EXPECT_EQ(FMessages.value(0), "Error in XML file: bad.xml");
  TZvDialogImportCatalogs& empty = Wizard(WriteFile("in/empty.csv", ""));
  EXPECT_FALSE(empty.btnNext->isEnabled());
  // A cancelled file dialog leaves the name empty.
  TZvDialogImportCatalogs& cancelled = Wizard(QString());
  EXPECT_TRUE(cancelled.edtImportFilename->text().isEmpty());
  // No catalogue with prices: the message and no file dialog.
  for (const char* uid : {"Shop0001", "Book0001"}) Topic(uid)->SetUsePrice(false);
  FMessages.clear();
  TZvDialogImportCatalogs& none = Wizard(WriteFile("in/x.csv", "a;b\r\nc;d"));
  EXPECT_EQ(FMessages.value(0), "Add a catalog to your website before using the product import function.");
  EXPECT_TRUE(none.edtImportFilename->text().isEmpty());
}

TEST_F(ImportCatalogs, TheShopSeamOpensTheWizard) {
  // No file chosen: the wizard is not shown and nothing changed.
  SettingsIni().WriteString("DlgImportCat", "LastPath", PathOf("in"));
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  EXPECT_EQ(ShowProductDialog(nullptr, Topic("Shop0001"), "importcatalog"), std::optional<bool>(false));
}

} // namespace test_ImportCatalogs
