/*
 * Tests the Quiply tab of the publish frame and the dialog that picks products for a campaign. The
 * frame is built without a main window, and its hooks for opening addresses and running dialogs
 * are replaced, so a click leaves a class name in FDialogs instead of blocking. The product dialog
 * is built directly on the site, and its handlers are called as methods. A site must be opened
 * with Open before Frame() or Dialog(), since both work on the current one. User messages gather
 * in HeadlessAppServices, where the tests count them.
 */
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtGui/QStandardItemModel>

#include "fzvDialogIServMLConfig.h"
#include "fzvDialogProducts2Quiply.h"
#include "fzvMainFrameEnd.h"
#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvProducts2Quiply.h"
#include "uzvServiceLinks.h"
#include "zvQuiplyFixture.h"
#include "zvFrameControls.h"

namespace test_fzvQuiplyPage {

using namespace zvtest;

namespace {

const char* const kSubscribe = "https://quiply.com/campaign/subscribe?l=42";

// Two catalogues for the limits tested below. "cat1" shows prices and has R1 to R7 at 10 to 70,
// one product more than a campaign takes, with a picture for R1 alone. "cat2" has one product and
// its price flag off, which hides the price column.
QString SevenProducts() {
  QString items;
  for (int i = 1; i <= 7; ++i)
    items += QuiplyShopTest::Product(QString("R%1").arg(i), QString("Product %1").arg(i), QString::number(i * 10),
                                     i == 1 ? "m1" : "");
  return QuiplyShopTest::Catalogue("cat1", "Shop", true, items) +
         QuiplyShopTest::Catalogue("cat2", "Gifts", false, QuiplyShopTest::Product("G1", "Gift", "5"));
}

// The publish frame alone on the current site; dialogs it opens are recorded, not shown.
class QuiplyPage : public QuiplyShopTest {
protected:
  void SetUp() override {
    QuiplyShopTest::SetUp();
    // No request ever leaves the machine: the campaign service is a closed local port.
    WriteBytes(MakerOptionsFile(), QString("[Quiply]\r\nCampaignServiceUrl=http://127.0.0.1:%1\r\n").arg(FreePort()).toUtf8());
  }
  // Each call builds a new frame and destroys the previous one, so a reference from an earlier
  // call must not be used again. After reopening a site a test has to call this again.
  TZvMainFrameEnd& Frame() {
    FFrame = std::make_unique<TZvMainFrameEnd>(nullptr, nullptr);
    FFrame->SetShellOpen([](const QString&) { return true; });
    // The frame is told that the user cancelled, whatever FOnDialog did with the dialog before.
    FFrame->SetExecDialog([this](QDialog* d) {
      FDialogs << d->metaObject()->className();
      if (FOnDialog) FOnDialog(d);
      return int(QDialog::Rejected);
    });
    // Stands in for activating the page, which nothing does here.
    FFrame->FillQuiplyPage();
    return *FFrame;
  }
  // Looked up at each call, so it follows the site FSite currently points to.
  TXMLTag* Config() { return FSite->XMLData()->FindTag("site.iserv.mailinglist.config", true); }

  std::unique_ptr<TZvMainFrameEnd> FFrame;
  // Class names in opening order. They add up over several clicks until a test clears them.
  QStringList FDialogs;
  // Optional look at a dialog before it is answered. It is read when the dialog opens, so it may
  // be set before or after Frame().
  std::function<void(QDialog*)> FOnDialog;
};

TEST_F(QuiplyPage, PastedSubscribeAddressIsStoredWithoutLineBreaks) {
  TZvSite& site = Open(SevenProducts());
  TZvMainFrameEnd& f = Frame();
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(f, "sbtDeleteQuiplyUrl")->isEnabled());
  EXPECT_TRUE(zvtest::Ctl<QLineEdit>(f, "edtQuiplyURL")->isReadOnly());

  // Not an address of the service: said so, nothing changes.
  QGuiApplication::clipboard()->setText("https://example.com/subscribe");
  f.sbtPasteQuiplyURLClick();
  ASSERT_EQ(HeadlessAppServices().Messages(), QStringList{"Please copy/paste a valid Quiply URL"});
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(f, "edtQuiplyURL")->text(), "");
  EXPECT_FALSE(site.GetIsQuiplyUsed());

  // Cleared so that the modified flag checked below can come from the paste alone.
  site.SetModified(false);
  // Blanks in front and CR LF behind, as a copied line may have; the field and the setting must
  // both hold the bare address.
  QGuiApplication::clipboard()->setText(QString("  ") + kSubscribe + "\r\n");
  f.sbtPasteQuiplyURLClick();
  // Still the one message from the refused paste: a good address is taken silently.
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(f, "edtQuiplyURL")->text(), kSubscribe);
  EXPECT_EQ(site.ReadLocString(Config(), "quiply.url", ""), kSubscribe);
  EXPECT_TRUE(site.GetIsQuiplyUsed());
  EXPECT_TRUE(site.GetModified());
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(f, "sbtDeleteQuiplyUrl")->isEnabled());

  // Activation shows the stored address again.
  zvtest::Ctl<QLineEdit>(f, "edtQuiplyURL")->clear();
  f.FillQuiplyPage();
  EXPECT_EQ(zvtest::Ctl<QLineEdit>(f, "edtQuiplyURL")->text(), kSubscribe);

  // While the frame fills its controls a paste does nothing: one made while the delete clears
  // the address leaves it cleared.
  site.SetModified(false);
  QLineEdit* address = zvtest::Ctl<QLineEdit>(f, "edtQuiplyURL");
  QGuiApplication::clipboard()->setText(kSubscribe);
  bool pastedWhileFilling = false;
  // textChanged calls the lambda directly, in the middle of the delete. The clipboard holds a
  // valid address then, so without the updating guard the paste would store it again and undo the
  // delete.
  const QMetaObject::Connection paste = QObject::connect(address, &QLineEdit::textChanged, [&] {
    pastedWhileFilling = f.IsUpdating();
    f.sbtPasteQuiplyURLClick();
  });
  f.sbtDeleteQuiplyUrlClick();
  // The lambda refers to local variables while the field lives on in FFrame, so the connection
  // must not outlast this test.
  QObject::disconnect(paste);
  EXPECT_TRUE(pastedWhileFilling);
  EXPECT_EQ(address->text(), "");
  // The default "x" tells an emptied entry from a missing one.
  EXPECT_EQ(site.ReadLocString(Config(), "quiply.url", "x"), "");
  EXPECT_FALSE(site.GetIsQuiplyUsed());
  EXPECT_TRUE(site.GetModified());
  EXPECT_FALSE(zvtest::Ctl<QToolButton>(f, "sbtDeleteQuiplyUrl")->isEnabled());
}

TEST_F(QuiplyPage, PromotingNeedsACatalogueAndAPublication) {
  // The first two cases each lack one condition, and the message names the one missing; the third
  // meets both and gets the dialog.
  const struct {
    QString topics;
    bool published;
    const char* message;
  } cases[] = {
      {"", true, "You must have at least one product catalog on your website before using this function"},
      {SevenProducts(), false, "You must publish your website before using this feature"},
      {SevenProducts(), true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "allowed");
    // Both recorders keep what earlier cases left, so they are emptied before each one.
    HeadlessAppServices().Reset();
    FDialogs.clear();
    Open(c.topics, c.published);
    zvtest::Ctl<QPushButton>(Frame(), "btnMailPromoteProducts")->click();
    if (c.message) {
      EXPECT_EQ(HeadlessAppServices().Messages(), QStringList{c.message});
      EXPECT_TRUE(FDialogs.isEmpty());
    } else {
      EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
      EXPECT_EQ(FDialogs, QStringList{"TZvDialogProducts2Quiply"});
    }
  }
}

TEST_F(QuiplyPage, SubscribeFormShowsOnlyTheFormOptions) {
  Open(SevenProducts());
  bool seen = false;
  // seen is set after the cast has succeeded, so the check at the end fails both when no dialog
  // opens and when another class does. A failed ASSERT here leaves the lambda, not the test.
  FOnDialog = [&seen](QDialog* d) {
    auto* ml = qobject_cast<TZvDialogIServMLConfig*>(d);
    ASSERT_TRUE(ml);
    seen = true;
    EXPECT_EQ(ml->windowTitle(), "Quiply");
    // The dialog is never shown, so isVisible() would be false for any control. isHidden() tells
    // those hidden on purpose from the rest.
    EXPECT_TRUE(ml->pgcMLConfig->tabBar()->isHidden());
    EXPECT_TRUE(ml->lblServiceChoice->isHidden());
    EXPECT_TRUE(ml->pnlQuiply->isHidden());
    EXPECT_FALSE(ml->lblSubscribeForm->isHidden());
  };
  zvtest::Ctl<QPushButton>(Frame(), "btnSubscribeForm")->click();
  EXPECT_TRUE(seen);
}

TEST_F(QuiplyPage, EndCardOffersThePromotionAndItsBannerOpensThePage) {
  Open(SevenProducts());
  TZvMainFrameEnd& f = Frame();
  // Set before the card changes, because the promotion panel is decided when the end card comes
  // up.
  zvtest::Ctl<QGroupBox>(f, "gbxErrorAdvices")->hide();
  zvtest::Ctl<QStackedWidget>(f, "CardPanelPublish")->setCurrentWidget(zvtest::Ctl<QWidget>(f, "cpnlPublishEnd"));
  EXPECT_FALSE(zvtest::Ctl<QWidget>(f, "pnlQuiplyPromoteProductsAfterPublish")->isHidden());
  zvtest::Ctl<QPushButton>(f, "btnMailPromoteProducts2")->click();
  EXPECT_EQ(FDialogs, QStringList{"TZvDialogProducts2Quiply"});

  // Start from another tab, so that ending on tabQuiply proves the banner's click moved there.
  zvtest::Ctl<QTabWidget>(f, "pgcNewsletters")->setCurrentWidget(zvtest::Ctl<QWidget>(f, "tabZarvoMail"));
  zvtest::Ctl<QToolButton>(f, "dvlQuiply")->click();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(f, "tabPublishMain")->currentWidget(), zvtest::Ctl<QWidget>(f, "tabNotify"));
  EXPECT_EQ(zvtest::Ctl<QTabWidget>(f, "pgcNewsletters")->currentWidget(), zvtest::Ctl<QWidget>(f, "tabQuiply"));

  // With advice after errors, or without catalogue, the panel stays hidden.
  zvtest::Ctl<QStackedWidget>(f, "CardPanelPublish")->setCurrentWidget(zvtest::Ctl<QWidget>(f, "cpnlPublishHost"));
  // The stack signals a change of card only when the card differs. The test therefore left the end
  // card first; coming back makes the frame decide on the panel again.
  zvtest::Ctl<QGroupBox>(f, "gbxErrorAdvices")->show();
  zvtest::Ctl<QStackedWidget>(f, "CardPanelPublish")->setCurrentWidget(zvtest::Ctl<QWidget>(f, "cpnlPublishEnd"));
  EXPECT_TRUE(zvtest::Ctl<QWidget>(f, "pnlQuiplyPromoteProductsAfterPublish")->isHidden());
  Open("");
  // This destroys the frame behind f; from here on g is the valid one.
  TZvMainFrameEnd& g = Frame();
  zvtest::Ctl<QGroupBox>(g, "gbxErrorAdvices")->hide();
  zvtest::Ctl<QStackedWidget>(g, "CardPanelPublish")->setCurrentWidget(zvtest::Ctl<QWidget>(g, "cpnlPublishEnd"));
  EXPECT_TRUE(zvtest::Ctl<QWidget>(g, "pnlQuiplyPromoteProductsAfterPublish")->isHidden());
}

// ---- the product dialog ----

class ProductsCampaignDialog : public QuiplyPage {
protected:
  // A fresh dialog on the current site, owned by the caller and never executed. Each one reads the
  // catalogues and the stored choice again, which the tests use to see what was saved.
  std::unique_ptr<TZvDialogProducts2Quiply> Dialog() { return std::make_unique<TZvDialogProducts2Quiply>(nullptr, *FSite); }
  // Selects whole rows from first to last, both included, in place of the earlier selection: 0 and
  // 1 select two products.
  static void SelectRows(TZvDialogProducts2Quiply& d, int first, int last) {
    d.vstItems->clearSelection();
    for (int r = first; r <= last; ++r)
      d.vstItems->selectionModel()->select(d.FItems->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
};

TEST_F(ProductsCampaignDialog, CataloguesAndTheirItems) {
  Open(SevenProducts());
  // A title that differs from the topic's name is added in brackets, hence "Gifts (Gift ideas)"
  // beside plain "Shop". It is written before the dialog is built, as the combo box is filled by
  // then.
  FSite->GetTopicFromUID("cat2")->XMLData()->WriteString("general.title", "Gift ideas");
  MakePictureFile("m1");
  auto d = Dialog();
  ASSERT_EQ(d->cbxCatalogs->count(), 2);
  EXPECT_EQ(d->cbxCatalogs->itemText(0), "Shop");
  EXPECT_EQ(d->cbxCatalogs->itemText(1), "Gifts (Gift ideas)");
  EXPECT_EQ(d->FCurrentTopic, FSite->GetTopicFromUID("cat1"));
  ASSERT_EQ(d->FItems->rowCount(), 7);
  EXPECT_EQ(d->vstItems->currentIndex().row(), 0);
  EXPECT_EQ(d->FItems->item(0, TZvDialogProducts2Quiply::ColRef)->text(), "R1");
  EXPECT_EQ(d->FItems->item(0, TZvDialogProducts2Quiply::ColArticle)->text(), "Product 1");
  EXPECT_EQ(d->FItems->item(1, TZvDialogProducts2Quiply::ColPrice)->text(), "20");
  EXPECT_FALSE(d->vstItems->isColumnHidden(TZvDialogProducts2Quiply::ColPrice));
  EXPECT_EQ(d->vstItems->sizeHintForRow(0), 48);
  // The thumbnail is scaled into the cell and kept.
  const QPixmap thumb = d->Thumbnail(QuiplyMediaLib::Folder + "/m1-160.png", QSize(148, 46));
  ASSERT_FALSE(thumb.isNull());
  EXPECT_LE(thumb.width(), 148);
  EXPECT_EQ(thumb.height(), 46);
  // An equal cache key means the same pixmap came back instead of a newly scaled one.
  EXPECT_EQ(d->Thumbnail(QuiplyMediaLib::Folder + "/m1-160.png", QSize(148, 46)).cacheKey(), thumb.cacheKey());

  d->cbxCatalogs->setCurrentIndex(1);
  EXPECT_EQ(d->FItems->rowCount(), 1);
  EXPECT_TRUE(d->vstItems->isColumnHidden(TZvDialogProducts2Quiply::ColPrice));
}

TEST_F(ProductsCampaignDialog, AtMostSixProductsEachOnce) {
  Open(SevenProducts());
  auto d = Dialog();
  SelectRows(*d, 0, 1);
  d->dvlAddProductsClick();
  d->dvlAddProductsClick(); // listed already: nothing more
  EXPECT_EQ(d->lbxSelectedProducts->count(), 2);
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_EQ(d->lbxSelectedProducts->item(0)->text(), "Product 1 (R1)");

  // Selects R1 to R7 with R1 and R2 listed already: R3 to R6 fill the four free places, and R7 is
  // refused with a single message.
  SelectRows(*d, 0, 6);
  d->dvlAddProductsClick();
  EXPECT_EQ(d->lbxSelectedProducts->count(), 6);
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 1);
  EXPECT_TRUE(HeadlessAppServices().Messages()[0].contains("at most 6 products"));
  EXPECT_EQ(TZvQuiplyProduct::FromLine(d->Products().last()).Ref, "R6");
}

TEST_F(ProductsCampaignDialog, MoveDeleteAndKeepTheChoice) {
  Open(SevenProducts());
  auto d = Dialog();
  SelectRows(*d, 0, 3);
  d->dvlAddProductsClick();
  // Reads the references out of the entries themselves, so the order checked is that of the data
  // which gets saved, not of the labels.
  const auto refs = [&d] {
    QStringList r;
    for (const QString& l : d->Products()) r << TZvQuiplyProduct::FromLine(l).Ref;
    return r;
  };
  d->lbxSelectedProducts->setCurrentRow(0);
  d->dvlMoveUpProdClick(); // the first stays
  d->dvlMoveDownProdClick();
  EXPECT_EQ(refs(), (QStringList{"R2", "R1", "R3", "R4"}));
  // Row 3 is R4. Moving it down does nothing, moving it up puts it before R3.
  d->lbxSelectedProducts->setCurrentRow(3);
  d->dvlMoveDownProdClick(); // the last stays
  d->dvlMoveUpProdClick();
  EXPECT_EQ(refs(), (QStringList{"R2", "R1", "R4", "R3"}));
  // The current row follows the moved product, so the delete takes R4 at row 2 and leaves R3.
  d->dvlDeleteProdClick();
  EXPECT_EQ(refs(), (QStringList{"R2", "R1", "R3"}));
  EXPECT_TRUE(d->GetProductBlock(0).contains("<h3>Product 2</h3>"));

  // OK keeps the choice (the unreachable service is reported) and closes.
  d->btnOK->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
  // The new dialog can know the choice only from what OK stored.
  auto again = Dialog();
  EXPECT_EQ(again->Products(), d->Products());

  // An empty list writes and sends nothing.
  const QByteArray stored = ReadBytes(QuiplyProductsFile(*FSite));
  again->lbxSelectedProducts->clear();
  again->btnOK->click();
  EXPECT_EQ(ReadBytes(QuiplyProductsFile(*FSite)), stored);
  // The count stays at 1: a second export attempt would have reported the unreachable service
  // again.
  EXPECT_EQ(HeadlessAppServices().Messages().size(), 1);
}

TEST_F(ProductsCampaignDialog, DeletedProductsLeaveTheListAtOpeningAndTheFileOnOK) {
  Open(SevenProducts());
  {
    auto d = Dialog();
    SelectRows(*d, 0, 2);
    d->dvlAddProductsClick();
    // Saved directly rather than with OK, which would also start an export. The scope ends the
    // dialog before the catalogue changes.
    ASSERT_TRUE(SaveQuiplyProducts(*FSite, d->Products()));
  }
  TZvTopic* cat1 = FSite->GetTopicFromUID("cat1");
  // Index 1 is R2, the middle one of the three saved products.
  ASSERT_TRUE(cat1->Item_Delete(cat1->Item_GetAllItems()[1]));
  auto d = Dialog();
  ASSERT_EQ(d->lbxSelectedProducts->count(), 2);
  EXPECT_EQ(TZvQuiplyProduct::FromLine(d->Products()[1]).Ref, "R3");
  // The bars around the reference match it as a whole field of the entry.
  EXPECT_TRUE(QString::fromUtf8(ReadBytes(QuiplyProductsFile(*FSite))).contains("|R2|")) << "the file changes on OK only";
  d->btnOK->click();
  const QString stored = QString::fromUtf8(ReadBytes(QuiplyProductsFile(*FSite)));
  EXPECT_FALSE(stored.contains("|R2|"));
  EXPECT_TRUE(stored.contains("|R3|"));
}

} // namespace

} // namespace test_fzvQuiplyPage
