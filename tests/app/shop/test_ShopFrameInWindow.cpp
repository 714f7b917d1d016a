// The shop frame inside the main window: its registration replaces the placeholder, the shop
// commands show their pages through GotoFrame, and a change made on the cart page marks the
// window's site, so the next activation loads the page shown again. The shop countries
// command writes the picker's choice on OK only. The stock update command opens its wizard.
// The payment script is edited in the window's code editor.
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogImportOrderEmail.h"
#include "fzvDialogOrganizationInfo.h"
#include "fzvDialogPayments.h"
#include "fzvDialogSelectCountries.h"
#include "fzvDialogShopcartConfig.h"
#include "fzvMainForm.h"
#include "fzvMainFrameBiz.h"
#include "sDVGettext.h"
#include "uzvQsci.h"
#include "uzvShopFrameRegistration.h"
#include "uzvSite.h"
#include "zvMainFormHarness.h"
#include "zvModalDriver.h"
#include "zvFrameControls.h"

namespace test_ShopFrameInWindow {

namespace {

class ShopFrameInWindow : public zvtest::MainFormHarness {
protected:
  void SetUp() override {
    MainFormHarness::SetUp();
    RegisterShopFrame();
    UseUILanguage("en");
  }
  void TearDown() override {
    // The held deletion of the shop scripts runs with the event loop.
    QCoreApplication::processEvents();
    MainFormHarness::TearDown();
    UseUILanguage(QString());
  }
  TZvMainFrameBiz* Frame() { return qobject_cast<TZvMainFrameBiz*>(Form().FramePtrFromFrameID(30)); }
};

TEST_F(ShopFrameInWindow, ShopCommandsShowTheirPages) {
  TZvMainForm& w = Form();
  ASSERT_NE(Frame(), nullptr);
  w.SettingsBizCartConfig();
  TZvMainFrameBiz* f = Frame();
  EXPECT_EQ(w.GetActiveFrame(), f);
  EXPECT_EQ(f->ShownSheet(), "tabShopcart");
  w.SettingsBizTaxes();
  EXPECT_EQ(f->ShownSheet(), "tabTaxes");
  // The order settings command has no page: the page shown stays.
  w.SettingsBizOrderConfig();
  EXPECT_EQ(f->ShownSheet(), "tabTaxes");
  w.SettingsBizRebates();
  EXPECT_EQ(f->ShownSheet(), "tabRebates");
}

TEST_F(ShopFrameInWindow, PaymentScriptIsEditedInTheCodeEditor) {
  Form().SettingsBizPayments();
  TZvMainFrameBiz* f = Frame();
  ASSERT_NE(f, nullptr);
  auto* page = qobject_cast<TZvDialogPayments*>(f->DockedPage(QStringLiteral("tabPayments")));
  ASSERT_NE(page, nullptr);
  // The frame's page was made with the window: its script memo gave way to the window's editor.
  auto* editor = qobject_cast<QsciScintilla*>(page->ScriptEditor().Editor);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(*page, "synFieldScript")->isHidden());
  EXPECT_NE(editor->lexer(), nullptr);
  page->ScriptEditor().SetText(QStringLiteral("<form></form>"));
  EXPECT_EQ(editor->text(), "<form></form>");
  EXPECT_EQ(page->ScriptEditor().Text(), "<form></form>");
}

TEST_F(ShopFrameInWindow, StockUpdateCommandOpensTheOrderEmailWizard) {
  QString shown;
  zvtest::ModalDriver driver({[&](QWidget* w) {
    shown = w->objectName();
    if (auto* b = zvtest::Child<QPushButton>(w, "btnCancel2")) b->click();
  }});
  EXPECT_FALSE(Form().SettingsBizUpdateStockManually());
  EXPECT_EQ(shown, "TZvDialogImportOrderEmail");
}

TEST_F(ShopFrameInWindow, StoreLinkLeadsToTheOrderFormPage) {
  TZvMainForm& w = Form();
  w.GotoFrame(30, 11);
  TZvMainFrameBiz* f = Frame();
  ASSERT_NE(f, nullptr);
  auto* store = qobject_cast<TZvDialogOrganizationInfo*>(f->DockedPage("tabStore"));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(f->ShownSheet(), "tabStore");
  store->lblShopcartActivationInfoLinkClick();
  EXPECT_EQ(w.GetActiveFrame(), f);
  EXPECT_EQ(f->ShownSheet(), "tabOrderform");
}

TEST_F(ShopFrameInWindow, ChangeOnCartPageMarksTheSite) {
  TZvMainForm& w = Form();
  w.SettingsBizCartConfig();
  TZvMainFrameBiz* f = Frame();
  auto* cart = qobject_cast<TZvDialogShopcartConfig*>(f->DockedPage("tabShopcart"));
  ASSERT_NE(cart, nullptr);
  ASSERT_TRUE(f->FSkipOnActivate);
  w.CurrentSite()->SetModified(false);
  cart->chkDisplayErrors->click();
  EXPECT_EQ(w.CurrentSite()->GetSC_DisplayErrors(), cart->chkDisplayErrors->isChecked());
  EXPECT_TRUE(w.CurrentSite()->GetModified());
  EXPECT_FALSE(f->FSkipOnActivate);
  // A change made elsewhere shows at the next activation.
  w.CurrentSite()->SetSC_MinOrder("15.00");
  w.GotoFrame(40, 0);
  w.GotoFrame(30, 0);
  EXPECT_EQ(cart->edtMinOrder->text(), "15.00");
  EXPECT_TRUE(f->FSkipOnActivate);
}

TEST_F(ShopFrameInWindow, SelectCountriesCommandWritesOnOkOnly) {
  TZvMainForm& w = Form();
  TZvSite* site = w.CurrentSite();
  ASSERT_NE(site, nullptr);
  site->SetSC_StoreCnt("FR");
  site->SetSC_CountryList("FR;BE;");
  site->SetModified(false);
  // Answers the picker the command opens.
  const auto answer = [](std::function<void(TZvDialogSelectCountries&)> act) {
    QTimer::singleShot(0, [act] {
      if (auto* picker = qobject_cast<TZvDialogSelectCountries*>(QApplication::activeModalWidget())) act(*picker);
    });
  };

  QString offered, caption;
  answer([&](TZvDialogSelectCountries& p) {
    offered = p.GetCountries(false);
    caption = zvtest::Ctl<QLabel>(p, "lblCntList")->text();
    p.SetCountries("DE", false);
    zvtest::Ctl<QPushButton>(p, "btnCancel")->click();
  });
  EXPECT_FALSE(w.SettingsBizCountries());
  EXPECT_EQ(offered, "BE;FR");
  EXPECT_EQ(caption, "Select the countries where you want to sell & deliver your products");
  EXPECT_EQ(site->GetSC_CountryList(), "FR;BE;");
  EXPECT_FALSE(site->GetModified());

  answer([](TZvDialogSelectCountries& p) {
    p.SetCountries("DE;USCA", false);
    p.SetStoreLocation("US", "CA");
    p.UpdateSelectionInfo();
    p.btnOKClick();
  });
  EXPECT_TRUE(w.SettingsBizCountries());
  EXPECT_EQ(site->GetSC_CountryList(), "BE;FR;DE;USCA");
  EXPECT_EQ(site->GetSC_StoreCnt(), "US");
  EXPECT_EQ(site->GetSC_StoreSta(), "CA");
  // The countries with states are the shop's default ones.
  EXPECT_EQ(site->ReadStrSetting("site.shopcart", "countries.enabled_states", "<none>"), ";BR;CA;US;");
  EXPECT_TRUE(site->GetModified());
}

} // namespace

} // namespace test_ShopFrameInWindow
