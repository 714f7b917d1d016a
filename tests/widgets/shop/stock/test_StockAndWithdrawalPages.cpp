// The stock page and the withdrawal page of the shop frame.
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogIServWithdrawalConfig.h"
#include "fzvDialogStockSettings.h"
#include "sDVLabel.h"
#include "uzvEditorDialogs.h"
#include "../grid/zvProductGridFixture.h"

namespace test_StockAndWithdrawalPages {

using namespace zvtest;

// Drives two docked shop pages through their real widgets and checks what reaches the site's
// getters and its XML. The stock tests switch between manual and real-time stock and replace the
// shop editor callback; the withdrawal tests cover days, waiver text, footer warning and a page
// that was not loaded. Both fixtures take the site and frame from ProductGridFixture. Edits on a
// loaded page go straight to FSite, and LoadContent brings the widgets back in line with what is
// stored.
class StockPage : public ProductGridFixture {};

TEST_F(StockPage, RealTimeStockNeedsOrdersByTheFormService) {
  FSite->SetUseISForm2mailForOrders(false);
  // Cleared after the setup, so the check once the page is open shows that loading alone changes
  // nothing.
  FSite->SetModified(false);
  TZvMainFrameBiz& f = MakeFrame();
  f.OnActivate(true, 6);
  auto* page = qobject_cast<TZvDialogStockSettings*>(f.DockedPage("tabStock"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(f.ShownSheet(), "tabStock");
  EXPECT_TRUE(page->rbtManualStock->isChecked());
  EXPECT_TRUE(page->pnlManualUpdate->isEnabled());
  EXPECT_FALSE(page->pnlOnlineStock->isEnabled());
  EXPECT_FALSE(FSite->GetModified());
  // Chosen while orders do not go through the form service: stored, shown manual again.
  page->rbtRealTimeStock->click();
  EXPECT_TRUE(page->pnlOnlineStock->isEnabled());
  EXPECT_FALSE(page->pnlManualUpdate->isEnabled());
  EXPECT_EQ(XPath("string(/site/iserv/form2mail/realtime_stock)"), "1");
  EXPECT_TRUE(FSite->GetModified());
  page->LoadContent();
  EXPECT_TRUE(page->rbtManualStock->isChecked());
  FSite->SetUseISForm2mailForOrders(true);
  // The stored 1 was kept while the page showed manual stock, so this load shows real time without
  // a second choice.
  page->LoadContent();
  EXPECT_TRUE(page->rbtRealTimeStock->isChecked());
  page->rbtManualStock->click();
  EXPECT_FALSE(FSite->GetUseISForm2mailRealtimeStock());
}

TEST_F(StockPage, TheButtonAsksForTheStockUpdate) {
  QStringList asked;
  // The callback is shared beyond this test, so the old one is kept and put back; the lambda
  // refers to a local list and must not stay installed after the test ends.
  const TZvEditorDialog saved = EditorDialogs().Shop;
  EditorDialogs().Shop = [&](QWidget*, TZvTopic*, const QString& request) {
    asked << request;
    return true;
  };
  TZvDialogStockSettings page(nullptr, true);
  page.LoadContent();
  page.btnManualStockUpdate->click();
  EditorDialogs().Shop = saved;
  EXPECT_EQ(asked, QStringList{"updatestock"});
}

class WithdrawalPage : public ProductGridFixture {
protected:
  // Reuses the fixture's frame and makes one only when there is none, so a test may call this
  // again without a second frame.
  TZvDialogIServWithdrawalConfig& Page() {
    TZvMainFrameBiz& f = FFrame ? *FFrame : MakeFrame();
    f.OnActivate(true, 14);
    return *qobject_cast<TZvDialogIServWithdrawalConfig*>(f.DockedPage("tabWithdrawal"));
  }
};

TEST_F(WithdrawalPage, DaysAreStoredAsTypedOrFourteen) {
  TZvDialogIServWithdrawalConfig& p = Page();
  EXPECT_EQ(p.edtDays->text(), "14");
  EXPECT_FALSE(FSite->GetModified());
  struct Case {
    const char* typed;
    int stored;
  };
  // A text that is no number, or a number below 1, gives 14, and blanks around a number are
  // ignored. 400 passes because typed values are not held to the 365 at which the arrows stop.
  for (const Case c : {Case{"30", 30}, Case{"abc", 14}, Case{"400", 400}, Case{"0", 14}, Case{" 21 ", 21}, Case{"-5", 14}}) {
    p.edtDays->setText(c.typed);
    EXPECT_EQ(FSite->GetISWithdrawalDays(), c.stored) << c.typed;
    // toInt gives 0 for an empty result, so the fallback 14 must really be in the XML and not just
    // come from the getter.
    EXPECT_EQ(XPath("string(/site/iserv/withdrawal/days)").toInt(), c.stored) << c.typed;
  }
  // Letters stay in the box until the next load.
  p.edtDays->setText("abc");
  EXPECT_EQ(p.edtDays->text(), "abc");
  p.LoadContent();
  EXPECT_EQ(p.edtDays->text(), "14");
  // The arrows move between 1 and 365.
  p.edtDays->setText("365");
  p.StepDays(1);
  EXPECT_EQ(p.edtDays->text(), "365");
  p.edtDays->setText("1");
  p.StepDays(-1);
  EXPECT_EQ(p.edtDays->text(), "1");
  p.StepDays(1);
  EXPECT_EQ(FSite->GetISWithdrawalDays(), 2);
}

TEST_F(WithdrawalPage, TheDefaultWaiverIsNotStored) {
  TZvDialogIServWithdrawalConfig& p = Page();
  // The site's texts have a waiver of their own (the program's English one).
  const QString standard = p.mmoWaiverText->toPlainText();
  ASSERT_TRUE(standard.startsWith("I expressly agree that the supply of the digital content begins before the end of"))
      << standard.toStdString();
  EXPECT_FALSE(p.mmoWaiverText->isEnabled());
  p.chkDigitalWaiver->setChecked(true);
  EXPECT_TRUE(p.mmoWaiverText->isEnabled());
  EXPECT_TRUE(FSite->GetISWithdrawalDigitalWaiver());
  p.mmoWaiverText->setPlainText("I give up my right.");
  EXPECT_EQ(FSite->GetISWithdrawalWaiverText(), "I give up my right.");
  // The standard text is recognised despite the blanks and line break around it. It is stored as
  // empty, and a load fills the box with the standard text again.
  p.mmoWaiverText->setPlainText("  " + standard + "\n");
  EXPECT_EQ(FSite->GetISWithdrawalWaiverText(), "");
  p.mmoWaiverText->setPlainText("");
  EXPECT_EQ(FSite->GetISWithdrawalWaiverText(), "");
  p.LoadContent();
  EXPECT_EQ(p.mmoWaiverText->toPlainText(), standard);
  p.chkBlock->setChecked(true);
  EXPECT_TRUE(FSite->GetISWithdrawalBlockOutOfWindow());
}

TEST_F(WithdrawalPage, TheFooterWarningShowsWithoutFooters) {
  TZvDialogIServWithdrawalConfig& p = Page();
  p.chkEnabled->setChecked(true);
  EXPECT_TRUE(FSite->GetUseISWithdrawal());
  // isVisibleTo tells whether the label would show if the page did, which works without a window
  // on screen.
  EXPECT_FALSE(p.HTMLabelWarn->isVisibleTo(&p));
  FSite->XMLData()->WriteInteger("site.themedata.footer_small.sections.count", 0);
  FSite->XMLData()->WriteInteger("site.themedata.footer_fat.sections.count", 0);
  p.LoadContent();
  EXPECT_TRUE(p.HTMLabelWarn->isVisibleTo(&p));
  p.chkEnabled->setChecked(false);
  EXPECT_FALSE(p.HTMLabelWarn->isVisibleTo(&p));
}

TEST_F(WithdrawalPage, NothingIsWrittenBeforeTheFirstLoad) {
  // Built directly because Page() would load it through the frame. Neither the box nor the typed
  // 30 may reach the site.
  TZvDialogIServWithdrawalConfig page(nullptr, true);
  page.chkEnabled->setChecked(false);
  page.edtDays->setText("30");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_TRUE(FSite->GetUseISWithdrawal());
  EXPECT_EQ(FSite->GetISWithdrawalDays(), 14);
}

} // namespace test_StockAndWithdrawalPages
