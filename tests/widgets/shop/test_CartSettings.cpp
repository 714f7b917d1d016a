// The cart settings page offscreen on the authored shop site: what each control writes (and
// that the shop scripts go), the amount edits under a locale with "," as decimal separator,
// stored values that a list does not offer, the notification controls, the event-tracking
// captions, the page as a modal dialog, and the rules it decides without widgets.
#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <functional>

#include "sDVColorBox.h"
#include "uzvShopFrameLogic.h"
#include "zvShopFrameFixture.h"

namespace test_CartSettings {

using zvtest::ShopFrameTest;

// Runs the cart settings page on a copied shop site, then checks its helper functions without
// widgets. The widget tests share one path: change a control, let the page write to FSite, then
// compare getters, raw XML and the page after LoadContent. A docked page puts off deleting the
// shop scripts until the event loop runs, so tests call processEvents before they look for the
// script file. Values set on the site behind an open page need another load to show. Tests may
// change the default locale, which belongs to the whole process, so TearDown resets it.
class CartSettings : public ShopFrameTest {
protected:
  // Runs after a failed assertion too, so a comma locale cannot leak into the tests that follow.
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    ShopFrameTest::TearDown();
  }
  // Qt emits activated for user choices but not for setCurrentIndex, so it is emitted by hand to
  // act like a real pick. A failed ASSERT_GE leaves only this function; the calling test goes on.
  static void Pick(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchExactly);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
  }
  static QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }
  QString Raw(const char* area, const char* key) const {
    TXMLTag* tag = FSite->XMLData()->FindTag(QString::fromLatin1(area), false);
    return tag ? tag->ReadString(QString::fromLatin1(key), QStringLiteral("<none>")) : QStringLiteral("<none>");
  }
};

using Page = TZvDialogShopcartConfig;

// Types the characters into the widget as key presses, as a keyboard would: all within one
// event turn.
void TypeKeys(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // Qt's key codes for letters and digits equal the upper-case character codes, so "a" is sent
    // as 0x41, Qt::Key_A. The event's text keeps the character as given, and that is what a line
    // edit inserts.
    const int key = c == u',' ? int(Qt::Key_Comma) : c == u'.' ? int(Qt::Key_Period) : int(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    // sendEvent hands the event over directly and returns when it is handled. The event loop does
    // not run between keys, so work put off by the page stays pending for the whole text.
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// The press alone is enough, since a line edit deletes on the press and not on the release.
void PressBackspace(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
  QApplication::sendEvent(widget, &press);
}

TEST_F(CartSettings, EachControlWritesItsSetting) {
  FSite->SetGoogleAnalyticsCode("G-TEST");
  FSite->SetFacebookPixelId("123456");
  FSite->SetModified(false);
  // act changes one control and stored asks the site whether the new value arrived. stored must be
  // false beforehand, so a box that starts checked is tested with the negated getter: toggling it
  // has to turn the setting off.
  struct Case {
    const char* name;
    std::function<void(Page&)> act;
    std::function<bool(TZvSite&)> stored;
  } cases[] = {
      {"mono cart", [](Page& p) { p.rbtMonoProductCart->click(); }, [](TZvSite& s) { return s.GetSingleProductCartMode(); }},
      {"completed colour", [](Page& p) { p.dvcCompletedSCStepColor->SetSelected(0x0000FF); },
       [](TZvSite& s) { return s.GetSC_CompletedStepColor().toLower() == "#ff0000"; }},
      {"upcoming colour", [](Page& p) { p.dvcInactiveSCStepColor->SetSelected(0x00FF00); },
       [](TZvSite& s) { return s.GetSC_InactiveStepColor().toLower() == "#00ff00"; }},
      {"intro", [](Page& p) { p.mmoPaymentIntro->setPlainText("Orders ship on Mondays"); },
       [](TZvSite& s) { return s.GetOrderFormIntro() == "Orders ship on Mondays"; }},
      {"symbol position", [](Page& p) { Pick(p.cbxCurrencyFormat, "After the amount"); },
       [](TZvSite& s) { return s.GetSiteCurrencyFormat() == "after"; }},
      {"symbol", [](Page& p) { p.edtCurrencyString->setText("EUR "); },
       [](TZvSite& s) { return s.GetSiteCurrencyString() == "EUR "; }},
      {"currency decimals", [](Page& p) { Pick(p.cbxCurrencyDecimals, "3"); },
       [](TZvSite& s) { return s.GetSiteCurrencyDecimals() == 3; }},
      {"separator", [](Page& p) { Pick(p.cbxDecimalSeparator, ","); },
       [](TZvSite& s) { return s.GetSiteDecimalSeparator() == ","; }},
      {"min order", [](Page& p) { p.edtMinOrder->setText("12.5"); }, [](TZvSite& s) { return s.GetSC_MinOrder() == "12.50"; }},
      {"max order", [](Page& p) { p.edtMaxOrder->setText("300"); }, [](TZvSite& s) { return s.GetSC_MaxOrder() == "300.00"; }},
      {"min weight", [](Page& p) { p.edtMinWeight->setText("0.25"); },
       [](TZvSite& s) { return s.GetSC_MinWeight() == "0.25"; }},
      {"max weight", [](Page& p) { p.edtMaxWeight->setText("-1.5"); },
       [](TZvSite& s) { return s.GetSC_MaxWeight() == "-1.50"; }},
      {"weight decimals", [](Page& p) { Pick(p.cbxWeightDecimals, "1"); },
       [](TZvSite& s) { return s.GetWeightDecimals() == 1; }},
      {"weight unit", [](Page& p) { p.edtWeightUnitString->setText(" g"); },
       [](TZvSite& s) { return s.GetWeightUnitString() == " g"; }},
      {"shipping weight", [](Page& p) { p.chkDisplayShippingWeight->toggle(); },
       [](TZvSite& s) { return !s.GetDisplayShippingWeight(); }},
      {"item links", [](Page& p) { p.chkItemCartLinks->toggle(); }, [](TZvSite& s) { return !s.GetUseItemCartLinks(); }},
      {"availability", [](Page& p) { p.chkDisplayStockItem->toggle(); },
       [](TZvSite& s) { return !s.GetDisplayStockAvailability(); }},
      {"notify always", [](Page& p) { p.rbtAddItemNotifyAlways->click(); },
       [](TZvSite& s) { return s.GetUseCartNotification() == 2; }},
      {"notify never", [](Page& p) { p.rbtAddItemNotifyNever->click(); },
       [](TZvSite& s) { return s.GetUseCartNotification() == 0; }},
      {"animation", [](Page& p) { Pick(p.cbxAddItemDisplay, p.cbxAddItemDisplay->itemText(2)); },
       [](TZvSite& s) { return s.GetUseCartAnimation() == 2; }},
      {"duration", [](Page& p) { Pick(p.cbxAddItemDuration, "5"); },
       [](TZvSite& s) { return s.GetUseCartAnimationDuration() == 5000; }},
      {"animation colour", [](Page& p) { p.clrAddItemBkgColor->SetSelected(0x112233); },
       [](TZvSite& s) { return s.GetUseCartAnimationBkgColor().toLower() == "#332211"; }},
      {"dark text", [](Page& p) { p.chkAddItemDarkText->toggle(); },
       [](TZvSite& s) { return s.GetUseCartAnimationDarkText(); }},
      {"quantity field", [](Page& p) { p.chkAddQtyField->toggle(); }, [](TZvSite& s) { return !s.GetUseItemCartQuantity(); }},
      {"reference", [](Page& p) { p.chkDisplayCatalogReference->toggle(); },
       [](TZvSite& s) { return !s.GetDisplayCatalogReference(); }},
      {"errors", [](Page& p) { p.chkDisplayErrors->toggle(); }, [](TZvSite& s) { return !s.GetSC_DisplayErrors(); }},
      {"more than stock", [](Page& p) { p.chkCanOrderMoreThanInStock->toggle(); },
       [](TZvSite& s) { return !s.GetCanOrderMoreThanInStock(); }},
      {"sub-product buttons", [](Page& p) { p.chkDisplayRadioSubProducts->toggle(); },
       [](TZvSite& s) { return !s.GetDisplayRadioSubProducts(); }},
      {"centred", [](Page& p) { p.chkCenterCatalogIndexProdInfo->toggle(); },
       [](TZvSite& s) { return s.GetCenterCatalogIndexProdInfo(); }},
      {"volume prices", [](Page& p) { p.chkDisplayPriceVolume->toggle(); },
       [](TZvSite& s) { return !s.GetSC_DisplayPriceVolume(); }},
      {"item limit", [](Page& p) { Pick(p.cbMaxItemPerOrder, "100"); },
       [](TZvSite& s) { return s.GetSC_MaxItemPerOrder() == 100; }},
      {"analytics events", [](Page& p) { p.chkSEEventGA->toggle(); },
       [](TZvSite& s) { return s.GetUseGoogleAnalytics_BIZ_Events() != true; }},
      {"pixel events", [](Page& p) { p.chkSEEventFBPixel->toggle(); },
       [](TZvSite& s) { return s.GetUseFacebookPixel_BIZ_Events() != true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the authored values.
    UseSite(std::make_unique<TZvSite>(CopySite(QStringLiteral("shop")) + QStringLiteral("site14.xml"), true));
    // The event boxes are disabled and unchecked without a code. Both codes and both options are
    // therefore set before the page loads, so that a toggle goes from on to off.
    FSite->SetGoogleAnalyticsCode("G-TEST");
    FSite->SetFacebookPixelId("123456");
    FSite->SetUseGoogleAnalytics_BIZ_Events(true);
    FSite->SetUseFacebookPixel_BIZ_Events(true);
    // The setup may have marked the site as changed; cleared here, the flag later tells of the
    // control's write.
    FSite->SetModified(false);
    Page& p = Cart();
    // Stops a case whose wanted value is already there, as it would pass even if the control wrote
    // nothing.
    ASSERT_FALSE(c.stored(*FSite));
    PutScript();
    // The colour cases pass a number with red in the lowest byte: 0x112233 has red 0x33, green
    // 0x22 and blue 0x11, and is stored as "#332211".
    c.act(p);
    EXPECT_TRUE(c.stored(*FSite));
    EXPECT_TRUE(FSite->GetModified());
    // The shop scripts go once the event loop runs.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ScriptExists());
  }
}

TEST_F(CartSettings, ItemLimitIsStoredInLetters) {
  Page& p = Cart();
  // "KH" is the letter form of 25.
  EXPECT_EQ(p.cbMaxItemPerOrder->currentText(), "25");
  EXPECT_EQ(p.cbMaxItemPerOrder->count(), 56);
  Pick(p.cbMaxItemPerOrder, "100");
  // Read raw, because the getter gives the number back and would hide the letter form.
  EXPECT_EQ(Raw("site.shopcart", "maxitemperorder"), "LMM");
}

TEST_F(CartSettings, StoredValuesNotOfferedAreShownAndKept) {
  TXMLTag* cart = FSite->XMLData()->FindTag("site.shopcart", true);
  // Written before the page is made, so its first load already meets values that the lists do not
  // offer.
  cart->WriteString("maxitemperorder", "KJ"); // 23
  cart->WriteString("cartanimationdelay", "7000");
  FSite->XMLData()->FindTag("site.general", true)->WriteString("weightdecimals", "4");
  Page& p = Cart();
  EXPECT_EQ(p.cbMaxItemPerOrder->currentText(), "23");
  EXPECT_EQ(p.cbMaxItemPerOrder->count(), 57);
  // In the plain list 20 is at index 19 and 25 at index 20. The added 23 goes in by value and not
  // at the end, so it takes index 20 and moves 25 to 21.
  EXPECT_EQ(p.cbMaxItemPerOrder->itemText(20), "23");
  EXPECT_EQ(Items(p.cbxAddItemDuration), QStringList({"1", "2", "3", "4", "5", "7"}));
  EXPECT_EQ(p.cbxAddItemDuration->currentText(), "7");
  EXPECT_EQ(p.cbxWeightDecimals->currentText(), "4");
  // Another change writes the page: the three values stay.
  p.chkDisplayErrors->toggle();
  EXPECT_TRUE(FSite->GetModified());
  // The write is for the whole page and not just the changed box, so a list that had failed to
  // take up its stored value could replace it here.
  EXPECT_EQ(FSite->GetSC_MaxItemPerOrder(), 23);
  EXPECT_EQ(FSite->GetUseCartAnimationDuration(), 7000);
  EXPECT_EQ(FSite->GetWeightDecimals(), 4);
  // Loading again does not add them twice.
  p.LoadContent();
  EXPECT_EQ(p.cbMaxItemPerOrder->count(), 57);
  EXPECT_EQ(p.cbxAddItemDuration->count(), 6);
}

TEST_F(CartSettings, AmountsUnderACommaLocale) {
  // The comma is the decimal sign of this locale, while the boxes and the XML keep a point.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Page& p = Cart();
  // Without this the keys would be added to the authored amount.
  p.edtMinOrder->clear();
  TypeKeys(p.edtMinOrder, "12,5");
  EXPECT_EQ(p.edtMinOrder->text(), "12.5");
  EXPECT_EQ(Raw("site.shopcart", "minorder"), "12.50");
  // A second separator, letters and a sign after the start are dropped.
  TypeKeys(p.edtMinOrder, ",.a-");
  EXPECT_EQ(p.edtMinOrder->text(), "12.5");
  // A text ending in the separator stays typeable.
  p.edtMaxOrder->clear();
  TypeKeys(p.edtMaxOrder, "-12,");
  EXPECT_EQ(p.edtMaxOrder->text(), "-12.");
  // The box keeps the open point so that decimals can follow, while the site already holds a
  // complete number.
  EXPECT_EQ(Raw("site.shopcart", "maxorder"), "-12.00");
  // Backspace works as usual.
  PressBackspace(p.edtMaxOrder);
  EXPECT_EQ(p.edtMaxOrder->text(), "-12");
  // A pasted text that is no number is cleared and stored as zero.
  p.edtMinWeight->setText("3");
  EXPECT_EQ(Raw("site.shopcart", "minweight"), "3.00");
  // setText sends no key, so the comma is not turned into a point as it is when typed. The text is
  // judged as a whole and fails even in a comma locale; the 3.00 stored before shows that the zero
  // is really written.
  p.edtMinWeight->setText("12,5");
  EXPECT_EQ(p.edtMinWeight->text(), "");
  EXPECT_EQ(Raw("site.shopcart", "minweight"), "0.00");
}

TEST_F(CartSettings, TypingDeletesTheScriptsOncePerEventTurn) {
  Page& p = Cart();
  PutScript();
  p.edtMinOrder->clear();
  TypeKeys(p.edtMinOrder, "42");
  // Every key wrote the page; the scripts wait for the event loop.
  EXPECT_EQ(Raw("site.shopcart", "minorder"), "42.00");
  // The file would be gone here if each key deleted the scripts itself.
  EXPECT_TRUE(ScriptExists());
  QCoreApplication::processEvents();
  EXPECT_FALSE(ScriptExists());
  // The next turn deletes again.
  PutScript();
  TypeKeys(p.edtMinOrder, "1");
  // A deletion that could be scheduled only once would leave this second script in place.
  QCoreApplication::processEvents();
  EXPECT_FALSE(ScriptExists());
}

TEST_F(CartSettings, NotificationControls) {
  // The authored site: notification for new items only, brief notification of 7 s.
  Page& p = Cart();
  EXPECT_TRUE(p.rbtAddItemNotifyFirstOnly->isChecked());
  EXPECT_TRUE(p.cbxAddItemDisplay->isEnabled());
  EXPECT_FALSE(p.pnlAddItemDisplay->isHidden());
  // "No notification" disables the display choice and keeps the values.
  p.rbtAddItemNotifyNever->click();
  EXPECT_FALSE(p.cbxAddItemDisplay->isEnabled());
  EXPECT_FALSE(p.lblAddItemDisplay->isEnabled());
  EXPECT_FALSE(p.cbxAddItemDuration->isEnabled());
  // The animation choice is kept apart from the notification mode, so it is still there when
  // notifications are turned on again.
  EXPECT_EQ(FSite->GetUseCartAnimation(), 1);
  p.rbtAddItemNotifyAlways->click();
  EXPECT_TRUE(p.cbxAddItemDuration->isEnabled());
  // Another display hides duration, colour and text colour; the write leaves them alone.
  FSite->SetUseCartAnimationBkgColor("#123456");
  p.LoadContent();
  // Entries are picked by position because the stored number equals the index: item 0 stores 0,
  // item 1 the brief notification, whatever the captions say.
  Pick(p.cbxAddItemDisplay, p.cbxAddItemDisplay->itemText(0));
  EXPECT_TRUE(p.pnlAddItemDisplay->isHidden());
  EXPECT_EQ(FSite->GetUseCartAnimation(), 0);
  EXPECT_EQ(FSite->GetUseCartAnimationDuration(), 7000);
  EXPECT_EQ(FSite->GetUseCartAnimationBkgColor(), "#123456");
  // Back on the brief notification, "Auto" removes the stored colour.
  Pick(p.cbxAddItemDisplay, p.cbxAddItemDisplay->itemText(1));
  EXPECT_FALSE(p.pnlAddItemDisplay->isHidden());
  p.clrAddItemBkgColor->SetSelected(kAutomaticColor);
  // Raw shows that the element is gone, while the getter below answers with its default colour.
  // Checking the getter alone could not tell a removed colour from a stored "#333333".
  EXPECT_EQ(Raw("site.shopcart", "cartanimationbkcolor"), "<none>");
  EXPECT_EQ(FSite->GetUseCartAnimationBkgColor(), "#333333");
}

TEST_F(CartSettings, CartModeCaptionInBold) {
  Page& p = Cart();
  EXPECT_TRUE(p.rbtMultiProductCart->isChecked());
  EXPECT_TRUE(p.rbtMultiProductCart->font().bold());
  EXPECT_FALSE(p.rbtMonoProductCart->font().bold());
  p.rbtMonoProductCart->click();
  EXPECT_TRUE(p.rbtMonoProductCart->font().bold());
  // Bold must also leave the radio that lost the choice, not just reach the new one.
  EXPECT_FALSE(p.rbtMultiProductCart->font().bold());
}

TEST_F(CartSettings, EventTrackingBoxes) {
  // Stored as on while no code is set, so the box and the stored option disagree from the start.
  FSite->SetUseGoogleAnalytics_BIZ_Events(true);
  FSite->SetModified(false);
  Page& p = Cart();
  // Neither code set: both boxes disabled and unchecked (no tracking without a code); a page
  // write keeps the stored choice for when a code is set.
  EXPECT_FALSE(p.chkSEEventGA->isEnabled());
  EXPECT_FALSE(p.chkSEEventFBPixel->isEnabled());
  EXPECT_FALSE(p.chkSEEventGA->isChecked());
  p.chkDisplayErrors->toggle();
  // Writing the state of the disabled box would store it as off and lose the choice, which has to
  // come back once a code is set.
  EXPECT_EQ(Raw("site.general", "google.use_analytics_biz_events"), "1");
  EXPECT_EQ(p.chkSEEventGA->text(),
            "Event tracking of \"Shopping cart\" with Google Analytics (see \"Options > Google Services\" step)");
  EXPECT_EQ(p.chkSEEventFBPixel->text(),
            "Event tracking of \"Shopping cart\" with Facebook Pixel (see \"Options > Advertising\" step)");
  const QString caption = p.chkSEEventGA->text();
  p.LoadContent();
  p.LoadContent();
  // The caption is put together from other texts, so repeated loads must not add to a caption that
  // is already complete.
  EXPECT_EQ(p.chkSEEventGA->text(), caption);
  FSite->SetFacebookPixelId("42");
  p.LoadContent();
  // Each box depends on its own service: the pixel id enables the pixel box and leaves the
  // analytics box disabled.
  EXPECT_FALSE(p.chkSEEventGA->isEnabled());
  EXPECT_TRUE(p.chkSEEventFBPixel->isEnabled());
  // A UA code enables the analytics box just as the code set by SetGoogleAnalyticsCode does. The
  // box then comes back checked from the option that survived the page write above.
  FSite->SetGoogleUACode("UA-1");
  p.LoadContent();
  EXPECT_TRUE(p.chkSEEventGA->isEnabled());
  EXPECT_TRUE(p.chkSEEventGA->isChecked());
}

TEST_F(CartSettings, CaptionsWithAmpersands) {
  // Qt takes a single "&" in a tab text as the mark of a shortcut key and draws "&&" as one, so
  // the tab text has to keep both.
  Page& p = Cart();
  // The tab shows one ampersand; the window title has none doubled.
  EXPECT_EQ(p.PageControlSC->tabText(p.PageControlSC->indexOf(p.TabPrice)), "Price && Weight");
  EXPECT_EQ(p.PageControlSC->currentWidget(), p.TabPresentation);
  EXPECT_EQ(p.windowTitle(), "Shopping Cart");
  EXPECT_EQ(p.lblMaxItemPerOrder->text(), "Maximum items per order :");
}

TEST_F(CartSettings, AsDialogWritesOnOkOnly) {
  {
    // With false as second argument the page is a dialog: it shows OK and Cancel, and its edits
    // stay in the widgets until OK.
    Page dialog(nullptr, false);
    EXPECT_FALSE(dialog.btnOK->isHidden());
    EXPECT_FALSE(dialog.btnCancel->isHidden());
    // Filled at creation.
    EXPECT_EQ(dialog.edtMinOrder->text(), "5.00");
    PutScript();
    dialog.edtMinOrder->setText("6");
    dialog.chkDisplayErrors->toggle();
    // Gives work that was put off a chance to run, so a wrongly scheduled deletion would show in
    // the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(FSite->GetSC_MinOrder(), "5.00");
    EXPECT_FALSE(FSite->GetModified());
    EXPECT_TRUE(ScriptExists());
    dialog.btnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(FSite->GetSC_MinOrder(), "5.00");
  }
  // A new dialog starts from the stored 5.00 again, as the cancelled one wrote nothing. The script
  // from the first part still exists and has to go with OK.
  Page dialog(nullptr, false);
  dialog.edtMinOrder->setText("6");
  dialog.btnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(FSite->GetSC_MinOrder(), "6.00");
  EXPECT_TRUE(FSite->GetModified());
  // No processEvents comes first: unlike on the docked page, the scripts are gone by the time the
  // click returns.
  EXPECT_FALSE(ScriptExists());
}

// The result is what one key adds at the cursor, empty if it is refused. A comma counts as
// separator only where the locale uses it, a point in both locales, and each is entered as a point
// unless the text has one. A minus is taken only at position 0 of a text without one. Digits must
// be ASCII, so the Arabic-Indic one, U+0661, is refused.
TEST(CartSettingsLogic, AmountKeys) {
  struct Case {
    const char* text;
    int cursor;
    char16_t typed;
    char16_t localeDecimal;
    const char* insert;
  } cases[] = {
      {"", 0, u'1', u',', "1"},     {"12", 2, u',', u',', "."},  {"12.5", 4, u',', u',', ""},
      {"12", 2, u'.', u',', "."},   {"12.5", 4, u'.', u'.', ""}, {"12", 2, u',', u'.', ""},
      {"12", 0, u'-', u'.', "-"},   {"12", 1, u'-', u'.', ""},   {"-12", 0, u'-', u'.', ""},
      {"12", 2, u'a', u'.', ""},    {"12", 2, u' ', u'.', ""},   {"", 0, u'\u0661', u'.', ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AmountKeyInsert(c.text, c.cursor, QChar(c.typed), QChar(c.localeDecimal)), c.insert)
        << c.text << " + " << char(c.typed);
}

// Typeable means the text may stand in the box while typing; stored is the amount with two
// decimals. "-", "." and "-." are typeable but hold no digit yet, so they store 0.00. "-3.456" is
// rounded to -3.46 and not cut to -3.45. One wrong character voids the whole text: "12a" gives
// 0.00, not 12.00.
TEST(CartSettingsLogic, AmountTexts) {
  struct Case {
    const char* text;
    bool typeable;
    const char* stored;
  } cases[] = {
      {"", true, "0.00"},         {"12.5", true, "12.50"}, {"12.", true, "12.00"},  {"-", true, "0.00"},
      {".", true, "0.00"},        {"-.", true, "0.00"},    {".5", true, "0.50"},     {"-3.456", true, "-3.46"},
      {"12,5", false, "0.00"},    {"abc", false, "0.00"},  {"1.2.3", false, "0.00"}, {"12a", false, "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTypeableAmount(c.text), c.typeable) << c.text;
    EXPECT_EQ(StoredAmount(c.text), c.stored) << c.text;
  }
}

TEST(CartSettingsLogic, Lists) {
  const QStringList items = MaxItemPerOrderItems();
  ASSERT_EQ(items.size(), 56);
  EXPECT_EQ(items.first(), "1");
  EXPECT_EQ(items.at(19), "20");
  EXPECT_EQ(items.at(20), "25");
  EXPECT_EQ(items.last(), "200");
  // 50 is already offered and 0 is not taken as a limit to show, so both leave the list alone.
  // Other values go in by size: 500 after 200, 23 before 25.
  EXPECT_EQ(MaxItemPerOrderEntries(50), items);
  EXPECT_EQ(MaxItemPerOrderEntries(0), items);
  EXPECT_EQ(MaxItemPerOrderEntries(500).last(), "500");
  EXPECT_EQ(MaxItemPerOrderEntries(23).at(20), "23");
  struct Case {
    int ms;
    const char* entry;
    // entries counts the list for that value: the five standard ones, or six if the value had to
    // be added, as for 7000 and 1500. Zero and negative times fall back to "3", which is already
    // offered, so the count stays five.
    int entries;
  } durations[] = {{3000, "3", 5}, {1000, "1", 5}, {7000, "7", 6}, {1500, "1.5", 6}, {0, "3", 5}, {-5, "3", 5}};
  for (const Case& c : durations) {
    EXPECT_EQ(CartAnimationDurationEntry(c.ms), c.entry) << c.ms;
    EXPECT_EQ(CartAnimationDurationEntries(c.ms).size(), c.entries) << c.ms;
    // The entry shown for a time must be in the list built for the same time, or the box could not
    // select it.
    EXPECT_EQ(CartAnimationDurationEntries(c.ms).indexOf(c.entry) >= 0, true) << c.ms;
  }
  EXPECT_EQ(CartAnimationDurationMs("1.5"), 1500);
  EXPECT_EQ(CartAnimationDurationMs("5"), 5000);
  // An empty text, as from a list with no choice made, gives the same 3 seconds as a stored 0.
  EXPECT_EQ(CartAnimationDurationMs(""), 3000);
}

// The second and third arguments fill the two places of the first text. From the fourth only the
// parenthesised part is used, with the fifth argument replaced by the sixth in it, so "Sécurité"
// becomes "Publicité" and the words around the parentheses are dropped. The places are filled in
// one pass; replacing the first "%s" twice would turn the last case into "B and %s".
TEST(CartSettingsLogic, EventTrackingCaption) {
  // A translation keeps its own word order and parentheses.
  EXPECT_EQ(EventTrackingCaption("Suivi des événements de \"%s\" avec %s", "Panier", "Facebook Pixel",
                                 "Désactiver le code (voir l'étape \"Options > Sécurité\") ici", "Sécurité",
                                 "Publicité"),
            "Suivi des événements de \"Panier\" avec Facebook Pixel (voir l'étape \"Options > Publicité\")");
  // Without a parenthesised part the caption ends with the service.
  EXPECT_EQ(EventTrackingCaption("Track \"%s\" with %s", "Cart", "GA", "no pointer", "Security", "Google"),
            "Track \"Cart\" with GA");
  // A "%s" in the first value is not filled again.
  EXPECT_EQ(EventTrackingCaption("%s and %s", "%s", "B", "", "", ""), "%s and B");
}

} // namespace test_CartSettings
