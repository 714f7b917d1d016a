// The back-office frame offscreen: the page each Tag shows, the warning lines of the links
// after repeated activations, the stock threshold list, the blacklists without blanks, the
// download limits, the enabling rules before and after a first publication, and the frame
// in the main window, reached from its step button.
#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <memory>

#include "fzvMainForm.h"
#include "fzvMainFrameBackOffice.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVXML.h"
#include "uzvStepToolbar.h"
#include "uzvWorkFrames.h"
#include "zvMainFormHarness.h"
#include "zvSiteTestSupport.h"

namespace test_BackOfficeFrame {

namespace {

// Checks the back-office frame in both directions: what it shows for given site settings, and what
// its widgets write back to the site. Each test changes options on FSite, calls Activate so that
// the frame takes them up, and compares widgets; or it clicks and edits widgets and reads the
// site's getters. The site is a copy of the shop fixture and must be the current site before the
// frame is built. A second fixture at the end registers the frame in the main window and reaches
// it by its step button and by GotoFrame.
class BackOfficeFrame : public zvtest::SiteTest {
protected:
  // The language is set before the frame exists because the tests compare English captions. The
  // frame is given no site, only a null parent, so the current site has to be in place first.
  void SetUp() override {
    SiteTest::SetUp();
    UseUILanguage(QStringLiteral("en"));
    FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("shop")) + QStringLiteral("site14.xml"), true);
    AppServices().SetCurrentSite(FSite.get());
    FFrame = std::make_unique<TZvMainFrameBackOffice>(nullptr);
  }
  // Undoes SetUp backwards: the frame goes while its site still exists, and the current site is
  // cleared before FSite is freed, so no pointer to a deleted site remains.
  void TearDown() override {
    FFrame.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    UseUILanguage(QString());
    SiteTest::TearDown();
  }
  // Tests call this again after each change to the site to bring the widgets up to date. The
  // default Tag 0 also switches back to the orders page; pass another Tag to stay elsewhere.
  TZvMainFrameBackOffice& Activate(int tag = 0) {
    FFrame->OnActivate(true, tag);
    return *FFrame;
  }
  // Marks the site as published once. The value is no real date: the enabling rules tested here
  // are met by "x" as well.
  void Publish() { FSite->XMLData()->FindTag(QStringLiteral("site.general.lastpublicationdate"), true)->SetAsString("x"); }

  // The frame is declared after the site, so it is also destroyed first if TearDown did not get to
  // reset them.
  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvMainFrameBackOffice> FFrame;
};

TEST_F(BackOfficeFrame, TagChoosesThePage) {
  // An empty page name means that the Tag has no page of its own, as for 7 and 55003. A negative
  // Tag such as -4 falls to the orders.
  const struct {
    int Tag;
    const char* Page;
  } table[] = {{0, "tabOnlineOrders"}, {1, "tabOnlineOrders"}, {2, "tabOnlineOrders"}, {-4, "tabOnlineOrders"},
               {3, "tabDownloads"},    {4, "tabPolls"},        {5, "tabBookings"},     {7, ""},
               {55003, ""}};
  for (const auto& r : table) EXPECT_EQ(BackOfficePageForTag(r.Tag), QLatin1String(r.Page)) << r.Tag;
  // In the frame: another Tag keeps the page shown; Tag 0 goes back to the orders.
  EXPECT_EQ(Activate(3).ShownPage(), "tabDownloads");
  EXPECT_EQ(FFrame->lblMainTitle->text(), " Downloads");
  // Tag 7 maps to no page, so the downloads page from the previous activation stays.
  EXPECT_EQ(Activate(7).ShownPage(), "tabDownloads");
  EXPECT_EQ(Activate(0).ShownPage(), "tabOnlineOrders");
  // The side buttons and the "New !" label of the bookings.
  FFrame->OnSubmenuClick(FFrame->MenuButton("dvlStock"));
  EXPECT_EQ(FFrame->ShownPage(), "tabStock");
  EXPECT_EQ(FFrame->FSelectedMenuLabel, FFrame->MenuButton("dvlStock"));
  FFrame->OnSubmenuClick(FFrame->lblNewBooking);
  EXPECT_EQ(FFrame->ShownPage(), "tabBookings");
  // Deactivation changes nothing.
  FFrame->OnActivate(false, 3);
  EXPECT_EQ(FFrame->ShownPage(), "tabBookings");
}

TEST_F(BackOfficeFrame, RepeatedActivationsKeepOneWarningLinePerLink) {
  FSite->SetUseISPoll(false);
  FSite->SetUseISForm2mail(false);
  // The second activation starts from link texts that already carry a warning, which is where a
  // line could pile up.
  Activate();
  Activate();
  for (TDVLabel* link : {FFrame->dvlBOPolls, FFrame->dvlBOAttachments, FFrame->dvlBOBookings}) {
    EXPECT_EQ(link->text().count(QStringLiteral("⚠")), 1) << link->text().toStdString();
    EXPECT_EQ(link->text().count(QStringLiteral("\n\n")), 1) << link->text().toStdString();
  }
  EXPECT_EQ(FFrame->dvlBOPolls->text(), "⚠ No poll.\n\n→ Reset the results of your polls");
  // Once the service is used the warning goes.
  FSite->SetUseISPoll(true);
  Activate();
  EXPECT_EQ(FFrame->dvlBOPolls->text(), "→ Reset the results of your polls");
  // These two calls show the rule that keeps the text stable: whatever stands before the blank
  // line is dropped, then a new warning is put in front if there is one. So "a\n\nb" with no
  // warning gives "b".
  EXPECT_EQ(WithWarningLine("a\n\nb", QString()), "b");
  EXPECT_EQ(WithWarningLine("b", "w"), "⚠ w\n\nb");
}

TEST_F(BackOfficeFrame, StockThresholdSelectsAnItemOfTheList) {
  // Numbers are clamped to 0 to 100, so 250 shows 100 and -5 shows 0. Text that is no number, or
  // nothing at all, falls back to 2.
  const struct {
    const char* Stored;
    const char* Shown;
  } table[] = {{"250", "100"}, {"-5", "0"}, {"abc", "2"}, {"7", "7"}, {"", "2"}};
  for (const auto& r : table) {
    SCOPED_TRACE(r.Stored);
    FSite->SetLimitedStockStatusMaxValue(QString::fromLatin1(r.Stored));
    // Clears the flag after the setter has run, so that the check below reports only what the
    // activation itself changed.
    FSite->SetModified(false);
    EXPECT_EQ(Activate().cbxLimitedStockStatusMaxValue->currentText(), QLatin1String(r.Shown));
    // Showing writes nothing.
    EXPECT_FALSE(FSite->GetModified());
  }
  // The items run from 0 to 100, which makes an item's index equal to its value.
  EXPECT_EQ(FFrame->cbxLimitedStockStatusMaxValue->count(), 101);
  // Picking an item stores its index.
  FFrame->cbxLimitedStockStatusMaxValue->setCurrentIndex(12);
  // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so the
  // test emits it to run the handler.
  Q_EMIT FFrame->cbxLimitedStockStatusMaxValue->activated(12);
  EXPECT_EQ(FSite->GetLimitedStockStatusMaxValue(), "12");
}

TEST_F(BackOfficeFrame, BlacklistsLoseTheirBlanksButKeepTheirLines) {
  EXPECT_EQ(BlacklistWithoutBlanks("a@b.com \r\nc@d .com"), "a@b.com\r\nc@d.com");
  FSite->SetUseISForm2mailForOrders(true);
  FSite->SetUseISForm2mail(true);
  Activate();
  // Setting the text triggers the edit's handler, which cleans the box and stores the list at
  // once. The box separates lines with \n, the site with \r\n.
  FFrame->mmoEmailBlacklist2->setPlainText("a@b.com \nc@d .com");
  EXPECT_EQ(FFrame->mmoEmailBlacklist2->toPlainText(), "a@b.com\nc@d.com");
  EXPECT_EQ(FSite->GetOrderFormEmailBlacklist(), "a@b.com\r\nc@d.com");
  // A tab counts as a blank too, at the end of a line as well as a space at the start of the next.
  FFrame->mmoIPBlacklist2->setPlainText("10.0.0.1\t\n 10.0.0.2");
  EXPECT_EQ(FFrame->mmoIPBlacklist2->toPlainText(), "10.0.0.1\n10.0.0.2");
}

TEST_F(BackOfficeFrame, DownloadLimitKeepsTheStoredOneForAnEmptyEdit) {
  FSite->SetUseISDownloadFilesOrders(true);
  Activate(3);
  EXPECT_TRUE(FFrame->rbtUnlimitedDownloads->isChecked());
  // While downloads are unlimited the edit only offers 50 as a suggestion and is disabled.
  // Choosing the limited option stores that number straight away.
  EXPECT_EQ(FFrame->edtMaxDownloads->text(), "50");
  EXPECT_FALSE(FFrame->edtMaxDownloads->isEnabled());
  FFrame->rbtLimitedDownloads->click();
  EXPECT_TRUE(FFrame->edtMaxDownloads->isEnabled());
  EXPECT_EQ(FSite->GetISDownloadFiles_MaxDownloads(), 50);
  FFrame->edtMaxDownloads->setText("12");
  EXPECT_EQ(FSite->GetISDownloadFiles_MaxDownloads(), 12);
  // An empty edit is not stored as 0 or as unlimited: the 12 typed before stays until a new number
  // or the other option is chosen.
  FFrame->edtMaxDownloads->clear();
  EXPECT_EQ(FSite->GetISDownloadFiles_MaxDownloads(), 12);
  FFrame->rbtUnlimitedDownloads->click();
  // Unlimited is stored as -1 in the same field as the limit, so the earlier 12 is gone from the
  // site.
  EXPECT_EQ(FSite->GetISDownloadFiles_MaxDownloads(), -1);
  // The period likewise.
  FFrame->rbtLimitedDays->click();
  FFrame->edtMaxDays->setText("45");
  EXPECT_EQ(FSite->GetISDownloadFiles_MaxDays(), 45);
  // The second activation reads the period back from the site; the stored 45 also decides which
  // radio button is checked.
  EXPECT_EQ(Activate(3).edtMaxDays->text(), "45");
  EXPECT_TRUE(FFrame->rbtLimitedDays->isChecked());
}

TEST_F(BackOfficeFrame, LinksWaitForTheFirstPublication) {
  // All the services are switched on first, so that only the missing publication can keep the
  // links disabled.
  FSite->SetUseISForm2mail(true);
  FSite->SetUseISForm2mailForOrders(true);
  FSite->SetUseISPoll(true);
  FSite->SetUseAccounts(true);
  FSite->SetUseInvoices(true);
  FSite->SetUseISForm2mailSaveOrders(true);
  Activate();
  EXPECT_TRUE(FFrame->chkSaveOrders->isChecked());
  // The list type is spelled out because the widgets have different classes, from which the
  // compiler could not deduce a common element type.
  for (QWidget* w : std::initializer_list<QWidget*>{FFrame->dvlBOPolls, FFrame->dvlBOAttachments, FFrame->dvlBOBookings,
                                                    FFrame->dvlBOAccounts, FFrame->DzHTMLText1, FFrame->HTMLabel2})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The invoice group does not wait for a publication; it follows the invoice option alone, as the
  // end of this test shows.
  EXPECT_TRUE(FFrame->DzHTMLText2->isEnabled());
  Publish();
  Activate();
  for (QWidget* w : std::initializer_list<QWidget*>{FFrame->dvlBOPolls, FFrame->dvlBOAttachments, FFrame->dvlBOAccounts,
                                                    FFrame->DzHTMLText1, FFrame->HTMLabel2})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  // No booking topic: its link stays off. Real-time stock waits for a publication with it.
  EXPECT_FALSE(FFrame->dvlBOBookings->isEnabled());
  FFrame->chkRealTimeStock->click();
  EXPECT_TRUE(FSite->GetUseISForm2mailRealtimeStock());
  EXPECT_TRUE(FFrame->chkShowProductQty->isEnabled());
  // The click takes effect at once in the site and on the quantity box, but this link needs the
  // real-time stock to have been part of the last publication.
  EXPECT_FALSE(FFrame->DVLabel1->isEnabled());
  FSite->SetLastPublishedRealtimeStockStatus("activated");
  Activate();
  EXPECT_TRUE(FFrame->DVLabel1->isEnabled());
  // Invoices off: their group goes grey.
  FFrame->chkUseInvoices->click();
  EXPECT_FALSE(FSite->GetUseInvoices());
  EXPECT_FALSE(FFrame->DzHTMLText2->isEnabled());
}

TEST_F(BackOfficeFrame, OrderOptionsShowOffWithoutTheServiceForOrders) {
  FSite->SetUseISForm2mailSaveOrders(true);
  FSite->SetUseISForm2mailRealtimeStock(true);
  FSite->SetUseISForm2mailForOrders(false);
  Activate();
  // Both options are on in the site, so the unchecked boxes come from the service for orders being
  // off.
  EXPECT_FALSE(FFrame->chkSaveOrders->isChecked());
  EXPECT_FALSE(FFrame->chkRealTimeStock->isChecked());
  EXPECT_FALSE(FFrame->pnlOnlineOrder->isEnabled());
  EXPECT_FALSE(FFrame->pnlBOStock->isEnabled());
}

class BackOfficeFrameInWindow : public zvtest::MainFormHarness {
protected:
  void SetUp() override {
    MainFormHarness::SetUp();
    // The frame is registered before the test asks for the window with Form(), so that the window
    // can find it under its number.
    RegisterBackOfficeFrame();
    UseUILanguage("en");
  }
  void TearDown() override {
    MainFormHarness::TearDown();
    UseUILanguage(QString());
  }
};

TEST_F(BackOfficeFrameInWindow, StepButtonShowsTheFrame) {
  TZvMainForm& w = Form();
  // 55 is the frame's number and also that of its step button. The cast gives null for a missing
  // frame or one of another class, and the ASSERT stops the test before it is used.
  auto* frame = qobject_cast<TZvMainFrameBackOffice*>(w.FramePtrFromFrameID(55));
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(w.pnlToolbar->pnlStep55->isHidden());
  w.pnlToolbar->pnlStep55->click();
  EXPECT_EQ(w.GetActiveFrame(), frame);
  EXPECT_EQ(frame->ShownPage(), "tabOnlineOrders");
  // The second argument is the Tag from the table of pages, where 4 stands for the polls; the step
  // button above led to the orders.
  w.GotoFrame(55, 4);
  EXPECT_EQ(frame->ShownPage(), "tabPolls");
}

} // namespace

} // namespace test_BackOfficeFrame
