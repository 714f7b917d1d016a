/*
 * Checks what the shop generator puts into the checkout and cart scripts. The templates are lines
 * made of a name, its placeholder and bars, so after SaveShopcartData each filled value can be
 * read back by name. A test sets up FSite, calls Run, and asks Checkout or Cart for values; both
 * read the file of the language FSite has at that moment. Run also keeps the coupon salt and rows
 * of its pass, which the rebate test compares with the cart script.
 */
#include "sDVGettext.h"
#include "uzvShopScript.h"
#include "uzvShopScriptValues.h"
#include "uzvTopic.h"
#include "zvShopTestSupport.h"

namespace test_uzvShopcartData {

namespace {

// Names without their percent signs. CheckoutSteps expects no percent sign in the filled script,
// so a name added here has to be one the generator fills.
const QStringList kCheckoutPlaceholders{
    "CO_STEPPER_COLOR_INACTIVE", "CO_STEPPER_COLOR",      "CO_USE_ACCOUNTS",       "CO_ACCOUNT_PAGE",
    "CO_USE_LOG",                "CO_STR_ACCOUNT_LOGIN",  "CO_STR_CREATE_ACCOUNT", "CO_STR_REBATE_LOGIN_HINT",
    "CO_STR_LOGIN_HINT",         "CO_STEPS",              "CO_STR_NEXT",           "CO_STR_RETURN",
    "CO_STR_VALIDATE",           "CO_STR_BACKTOSHOP",     "CO_URL_CHECKOUT"};

// CartValues counts the percent signs left after filling, so a name that the generator leaves
// alone makes that test fail.
const QStringList kCartPlaceholders{
    "PUID_LEN", "SC_LANG", "SC_VENDOR_DATE_FORMAT", "SC_SHOP_COUNTRY", "SC_USE_COUNTRIES", "SC_LOCAL_CURRDEC",
    "SC_SHOP_UTC_OFFSET", "SC_LOCAL_CURRFORMAT", "SC_LOCAL_WEIGHTDEC", "SC_LOCAL_WEIGHTFORMAT",
    "SC_LOCAL_DECIMALSEP", "SC_SHOW_WPRODS_IN_DM", "SC_TTCMODE_ENABLED", "SC_TTCMODE_HIDETAXFOOT",
    "SC_DELMODE_ENABLED", "SC_PAYMODE_ENABLED", "SC_ALLOW_SPIN_PDELETE", "SC_SHOW_PSHIPCST_BYLINE", "SC_MAXQTE",
    "SC_MINAMOUNT", "SC_MAXAMOUNT", "SC_MINWEIGHT", "SC_MAXWEIGHT", "SC_DISPLAY_REFERENCES", "SC_REBATES_ENABLED",
    "SC_REB_GLOBAL_ENABLED", "SC_REB_COUPONS_ENABLED", "SC_CPN_MAXL", "SC_STORAGE_UID", "SC_SC1_UON",
    "SC_SEND_MAILS", "SC_LOCAL_PREVIEW", "SC_DISPLAYSTOCKAVAIL", "SC_CENTERPRICEINFO", "SC_SINGLE_PRODUCT_MODE",
    "STR_SC_EMPTY", "STR_PREF_COL", "STR_PLBL_COL", "STR_PPRICEHT_COL", "STR_PPRICETTC_COL", "STR_PQTE_COL",
    "STR_PPRICEHTTOT_COL", "STR_PPRICETTCTOT_COL", "STR_PSTOCK_COL", "STR_PSTOCK_OK", "IMG_PSTOCK_OK",
    "IMG_PSTOCK_KO", "STR_PSTOCK_KO", "STR_SCTOTAL", "STR_TOTALTTC", "STR_TOTALHT", "STR_SUBTOTAL", "STR_EX_DM",
    "STR_EX_TAXDM", "STR_TAXINC_PREFIX", "STR_BLTAXINC_PREFIX", "STR_BLTAXEX_PREFIX", "STR_PREF_PM",
    "STR_PREF_DM", "STR_REB_COLOR", "STR_ALERT_COLOR", "STR_REB_BYLINELBL", "STR_DM_COUNTRY", "STR_DM_STATE",
    "STR_DM_MODE", "STR_DM_ADDR", "STR_PM_MODE", "STR_DM_1PROD", "STR_DM_NPRODS", "STR_DM_OFFERED",
    "STR_DM_ERROR", "STR_CP_ENTER", "STR_PSHIPSUP_LBL", "STR_PCNTEX_KO", "STR_PCONFIRMDEL", "SC_ADDITEM_NOTIFY",
    "STR_PCONFIRMADD", "STR_PCONFIRMADDEX", "SC_ADDITEM_DISPLAY", "SC_ALERT_TIMEOUT", "STR_ERR_MAXQTE",
    "STR_ERR_ITEMMAXQTE", "STR_ERR_ITEMABOVEMAXQTE", "STR_ERR_MINAMOUNT", "STR_ERR_MAXAMOUNT",
    "STR_ERR_MINWEIGHT", "STR_ERR_MAXWEIGHT", "STR_ERR_NODM", "STR_ERR_NOPM", "STR_ERR_STOCK", "STR_ERR_WMAX",
    "STR_ERR_AMAX", "STR_ERR_QMAX", "STR_ERR_WMIN", "STR_ERR_AMIN", "STR_ERR_QMIN", "STR_ERR_INSC",
    "SC_REB_COUPONS_SENS", "STR_REB_CPNLBL", "SC_REB_COUPONS_SALT", "SC_SHOW_PRODUCT_LINKS",
    "SC_RTSTOCK_LIMITED"};

class ShopcartDataTest : public zvtest::ShopScriptTest {
protected:
  void SetUp() override {
    ShopScriptTest::SetUp();
    // Has to be written before the last line of SetUp, which reads this file back and adds a line
    // to it.
    PutPlaceholderTemplate("zvsc.checkout.js", kCheckoutPlaceholders);
    QStringList cart = kCartPlaceholders;
    // Placeholders held twice: only three are replaced at every occurrence.
    cart << "PUID_LEN" << "SC_MAXQTE" << "STR_ERR_NODM" << "SC_LANG";
    QString text;
    for (const QString& p : cart) text += p + "|%" + p + "%|\n";
    // The history call is no placeholder but plain template text that the generator swaps for a
    // link to the shop; the name back in front lets it be read like the other values.
    PutTemplate("zvsc.shopcart.js", text.toUtf8() + "back|javascript:history.go(-1)|\n");
    PutTemplate("zvsc.checkout.js", zvtest::ReadBytes(ShopcartDir() + "zvsc.checkout.js") + "back|javascript:history.go(-1)|\n");
  }
  void Run() {
    // The pass ends with this call, so its salt and rows are copied into the fixture first.
    TZvCartPass pass(*FSite);
    SaveShopcartData(pass);
    FPassSalt = pass.CouponSalt;
    FPassRows = pass.CouponRows;
  }
  // Set FML_LangISO639Ext before Run and leave it until the values are read, or another language's
  // file is opened.
  QString Checkout(const QString& p) const { return ValueOf("zvsc.checkout" + FSite->FML_LangISO639Ext + ".js", p); }
  QString Cart(const QString& p) const { return ValueOf("zvsc.shopcart" + FSite->FML_LangISO639Ext + ".js", p); }
  // What the last Run left; both are empty when rebates are off.
  QString FPassSalt, FPassRows;
};

TEST_F(ShopcartDataTest, CheckoutSteps) {
  // Texts not given here, such as the titles of the delivery and payment steps, come out as empty
  // strings.
  SetSiteTexts("Shopcart Order Step title=Cart\r\nCart content introduction label=Your \"cart\"\r\n"
               "Shopcart Customer Step title=You\r\nShopcart Confirmation Step title=Done\r\n"
               "Log in link=Log In\r\nSign up link=Sign Up\r\nShopcart next step button=Next\r\n");
  Run();
  // The customer step's row has five fields and the others four. The last row ends without a comma
  // but still with a line end.
  EXPECT_EQ(Checkout("CO_STEPS"),
            "[ CO_STEPID_SHOPCART, \"Cart\", \"Your \\\"cart\\\"\", \"\" ],\r\n"
            "[ CO_STEPID_CUSTINFO, \"You\", \"\", \"\", \"\" ],\r\n"
            "[ CO_STEPID_DELMODE, \"\", \"\", \"\" ],\r\n"
            "[ CO_STEPID_PAYMODE, \"\", \"\", \"\" ],\r\n"
            "[ CO_STEPID_VALIDATE, \"Done\", \"\", \"\" ]\r\n");
  // Both link texts are put in small letters, while the button text below keeps its capital.
  EXPECT_EQ(Checkout("CO_STR_ACCOUNT_LOGIN"), "log in");
  EXPECT_EQ(Checkout("CO_STR_CREATE_ACCOUNT"), "sign up");
  EXPECT_EQ(Checkout("CO_STR_NEXT"), "Next");
  EXPECT_EQ(Checkout("CO_STEPPER_COLOR_INACTIVE"), FSite->GetSC_InactiveStepColor());
  EXPECT_EQ(Checkout("CO_STEPPER_COLOR"), FSite->GetSC_CompletedStepColor());
  EXPECT_EQ(Checkout("CO_URL_CHECKOUT"), "_zvsc/checkout.html");
  EXPECT_FALSE(Script("zvsc.checkout.js").contains(u'%'));

  // The order form's introduction ends every row, escaped inside its frame.
  FSite->SetOrderFormIntro("Hello\r\nit's \\ \"us\"");
  Run();
  // The line end becomes a br element, and the apostrophe, the backslash and the double quotes
  // each get a backslash, as does the slash of the closing tags.
  const QString intro = "<div class=\\\"row-fluid\\\"><div class=\\\"span12\\\" "
                        "style=\\\"text-align:center;margin-bottom:8px;\\\">Hello<br>it\\'s \\\\ \\\"us\\\"<\\/div><\\/div>";
  const QStringList rows = Checkout("CO_STEPS").split("\r\n");
  // Five steps and the empty piece after the final line end.
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(rows[1], "[ CO_STEPID_CUSTINFO, \"You\", \"\", \"\", \"" + intro + "\" ],") << rows[1].toStdString();
  EXPECT_EQ(rows[4], "[ CO_STEPID_VALIDATE, \"Done\", \"\", \"" + intro + "\" ]");
}

TEST_F(ShopcartDataTest, AccountPageAndLogByMode) {
  QString alert =
      ZvTr("This feature is not available in preview mode. You need to publish your website in order to use it.");
  // The text ends up inside an alert call with single quotes, where an apostrophe would end it
  // early, so a backtick takes its place.
  alert.replace('\'', '`');
  // A null page stands for the alert expected in place of an account page. Exporting a template
  // gives a real page even in preview, with html in place of php. Of these cases only the design
  // one turns the log off.
  const struct {
    const char* mode;
    bool exportTemplate;
    const char *ext, *page, *log;
  } cases[] = {{"design", false, "", nullptr, "false"},
               {"preview", false, "", nullptr, "true"},
               {"publish", false, "", "_accounts.php", "true"},
               {"publish", false, "-de", "_accounts-de.php", "true"},
               {"preview", true, "-de", "_accounts-de.html", "true"}};
  for (const auto& c : cases) {
    SetPass(c.mode);
    FSite->FGP_ExportTemplate = c.exportTemplate;
    FSite->FML_LangISO639Ext = c.ext;
    Run();
    EXPECT_EQ(Checkout("CO_ACCOUNT_PAGE"), c.page ? QString(c.page) : "javascript:alert('" + ShopJs(alert) + "')")
        << c.mode << c.ext;
    EXPECT_EQ(Checkout("CO_USE_LOG"), c.log) << c.mode;
    // The checkout address follows the language extension alone, not the mode or the export.
    EXPECT_EQ(Checkout("CO_URL_CHECKOUT"), "_zvsc/checkout" + QString(c.ext) + ".html");
  }
  FSite->FGP_ExportTemplate = false;
}

TEST_F(ShopcartDataTest, ShopReturnLink) {
  // No merchant shop is set yet, so the history call stays as the template has it.
  Run();
  EXPECT_EQ(Checkout("back"), "javascript:history.go(-1)");
  EXPECT_EQ(Cart("back"), "javascript:history.go(-1)");
  FSite->AddTopic("page", "Home", "Home", false, false);
  TZvTopic* shop = FSite->AddTopic("catalogue", "Shop", "Shop", true, false);
  FSite->SetMerchantEShopUID(shop->GetTopicUID());
  SetPass("preview");
  Run();
  // The link goes into script text, so its quotes come escaped; the whole history call, with its
  // javascript prefix, is replaced.
  const QString link = "location.href=\\'" + shop->GetTopicHTMLFilename() + "\\'";
  EXPECT_EQ(Checkout("back"), link);
  EXPECT_EQ(Cart("back"), link);
}

TEST_F(ShopcartDataTest, CartValues) {
  SetSiteTexts("Empty shopcart message=Empty \"cart\"\r\nShopcart order not delivered to a specific country "
               "alert=No way\r\nShopcart error label=Err\\or\r\n");
  FSite->FML_LangISO639 = "DE";
  FSite->SetSiteCurrencyString(" €");
  FSite->SetSiteCurrencyFormat("after");
  FSite->SetOrderFormEmail("shop@example.com");
  FSite->SetCanOrderMoreThanInStock(false);
  FSite->SetUseCartNotification(0);
  // Both limits are stored as raw text. "12,50" comes out as 12.50, and "1;alert(1)", not a number
  // as a whole, as 0 instead of 1, so that nothing but a number reaches the script.
  FSite->StoreStrSetting("site.shopcart", "minorder", "12,50", TZvSetterKind::NoMark);
  FSite->StoreStrSetting("site.shopcart", "maxorder", "1;alert(1)", TZvSetterKind::NoMark);
  Run();
  const QString text = Script("zvsc.shopcart.js");
  // Every placeholder is replaced (notification 0, rebates off) but the second of those
  // replaced only once.
  EXPECT_EQ(text.count(u'%'), 2) << text.toStdString();
  EXPECT_EQ(text.count("SC_LANG|%SC_LANG%|"), 1);
  EXPECT_EQ(text.count("PUID_LEN|6|"), 2);
  EXPECT_EQ(text.count("STR_ERR_NODM|No way|"), 2);
  EXPECT_EQ(text.count("SC_MAXQTE|" + QString::number(FSite->GetSC_MaxItemPerOrder()) + "|"), 2);

  // The empty confirmation texts follow from notification 0, the empty salt and coupon label from
  // rebates being off.
  const struct {
    const char *placeholder, *value;
  } cases[] = {{"SC_LANG", "de"},
               {"SC_SHOP_UTC_OFFSET", "1"},
               {"SC_LOCAL_CURRFORMAT", "{P} €"},
               {"SC_TTCMODE_HIDETAXFOOT", "false"},
               {"SC_ALLOW_SPIN_PDELETE", "false"},
               {"SC_SHOW_PSHIPCST_BYLINE", "true"},
               {"SC_MINAMOUNT", "12.50"},
               {"SC_MAXAMOUNT", "0"},
               {"SC_CPN_MAXL", "20"},
               {"SC_SC1_UON", "true"},
               {"SC_SEND_MAILS", "true"},
               {"SC_LOCAL_PREVIEW", "false"},
               {"STR_SC_EMPTY", "Empty \\\"cart\\\""},
               {"IMG_PSTOCK_OK", "stock_ok.svg"},
               {"IMG_PSTOCK_KO", "stock_limited.svg"},
               {"STR_REB_COLOR", "#008000"},
               {"STR_ALERT_COLOR", "#000080"},
               {"STR_ERR_INSC", "Err\\\\or"},
               {"SC_ADDITEM_NOTIFY", "0"},
               {"STR_PCONFIRMADD", ""},
               {"STR_PCONFIRMADDEX", ""},
               {"SC_REB_COUPONS_SENS", "false"},
               {"SC_REB_COUPONS_SALT", ""},
               {"STR_REB_CPNLBL", ""},
               {"SC_RTSTOCK_LIMITED", "true"}};
  for (const auto& c : cases) EXPECT_EQ(Cart(c.placeholder), c.value) << c.placeholder;
  EXPECT_EQ(Cart("SC_STORAGE_UID"), GetSC_UID(*FSite));
  EXPECT_EQ(Cart("SC_STORAGE_UID"), "cdef");
  EXPECT_EQ(Cart("SC_LOCAL_WEIGHTFORMAT"), "{W}" + ShopJs(FSite->GetWeightUnitString()));

  // A currency of blanks gives no format; "before" puts it in front.
  const struct {
    const char *currency, *format, *expected;
  } currencies[] = {{"   ", "before", ""}, {"$", "before", "${P}"}, {"\"x", "after", "{P}\\\"x"}};
  // The price mark {P} and the currency are joined as they stand, with no space added: the blank
  // in "{P} €" above comes from the currency string itself.
  for (const auto& c : currencies) {
    FSite->SetSiteCurrencyString(c.currency);
    FSite->SetSiteCurrencyFormat(c.format);
    Run();
    EXPECT_EQ(Cart("SC_LOCAL_CURRFORMAT"), c.expected) << c.currency;
  }

  // Exporting a template or previewing sends no mail and marks the preview.
  FSite->FGP_ExportTemplate = true;
  SetPass("preview");
  Run();
  EXPECT_EQ(Cart("SC_SEND_MAILS"), "false");
  EXPECT_EQ(Cart("SC_LOCAL_PREVIEW"), "true");
  FSite->FGP_ExportTemplate = false;
}

TEST_F(ShopcartDataTest, CartNotification) {
  SetSiteTexts("Shopcart item added alert=Added\r\nShopcart item added with checkout confirmation=Added, go\r\n");
  // Mode 0 empties both texts even with the checkout flag on, 1 fills the plain one and 2 the one
  // with checkout. Mode 3 leaves all three placeholders in the script.
  const struct {
    int notify;
    bool checkout;
    const char *mode, *plain, *withCheckout;
  } cases[] = {{0, true, "0", "", ""},
               {1, false, "1", "Added", ""},
               {2, true, "2", "", "Added, go"},
               {3, false, "%SC_ADDITEM_NOTIFY%", "%STR_PCONFIRMADD%", "%STR_PCONFIRMADDEX%"}};
  for (const auto& c : cases) {
    FSite->SetUseCartNotification(c.notify);
    FSite->SetUseCartNotificationAndCheckout(c.checkout);
    // Where the setter does not keep the wanted number, it is stored straight into the settings,
    // so that the generator meets it.
    if (FSite->GetUseCartNotification() != c.notify)
      FSite->StoreIntSetting("site.shopcart", "cartnotify", c.notify, TZvSetterKind::NoMark);
    ASSERT_EQ(FSite->GetUseCartNotification(), c.notify);
    Run();
    EXPECT_EQ(Cart("SC_ADDITEM_NOTIFY"), c.mode) << c.notify;
    EXPECT_EQ(Cart("STR_PCONFIRMADD"), c.plain) << c.notify;
    EXPECT_EQ(Cart("STR_PCONFIRMADDEX"), c.withCheckout) << c.notify;
  }
}

TEST_F(ShopcartDataTest, RebatesGiveSaltAndCouponRows) {
  SetSiteTexts("Coupon name and label=Coupon\r\n");
  TXMLTag* coupons = FSite->SettingsArea("site.shopcart.rebates.coupons");
  coupons->AddChild("coupon")->ParseXML("<coupon><codename>Promo</codename><value>10</value></coupon>");
  FSite->SetSC_RebatesEnabled(true);
  FSite->SetDisplayOrderRebate(true);
  Run();
  EXPECT_EQ(Cart("SC_REB_COUPONS_SENS"), "false");
  EXPECT_EQ(Cart("STR_REB_CPNLBL"), "Coupon");
  EXPECT_EQ(Cart("SC_REB_COUPONS_SALT").size(), 6);
  // A typed code can match a row's hash only with the salt that the row was hashed with, so the
  // cart script has to carry the salt of the same pass.
  EXPECT_EQ(Cart("SC_REB_COUPONS_SALT"), FPassSalt);
  EXPECT_TRUE(FPassRows.startsWith(" [ \"" + SaltedCodeHash("Promo", true, FPassSalt) + "\"")) << FPassRows.toStdString();
  // The same salt in every build of the site.
  const QString salt = FPassSalt;
  Run();
  EXPECT_EQ(FPassSalt, salt);

  // Hiding the order rebate empties the label, while rebates stay on and the case setting is still
  // written.
  FSite->SetDisplayOrderRebate(false);
  FSite->SetRebateSensitive(true);
  Run();
  EXPECT_EQ(Cart("SC_REB_COUPONS_SENS"), "true");
  EXPECT_EQ(Cart("STR_REB_CPNLBL"), "");

  // The coupon is still in the settings; turning rebates off is enough to leave out salt and rows.
  FSite->SetSC_RebatesEnabled(false);
  Run();
  EXPECT_EQ(FPassSalt, "");
  EXPECT_EQ(FPassRows, "");
  EXPECT_EQ(Cart("SC_REB_COUPONS_SALT"), "");
}

TEST_F(ShopcartDataTest, LanguageNames) {
  FSite->FML_LangISO639 = "de";
  FSite->FML_LangISO639Ext = "-de";
  Run();
  // The second run writes beside the first one's files and removes none.
  FSite->FML_LangISO639 = "en";
  FSite->FML_LangISO639Ext = "";
  Run();
  // The -de names come first because a hyphen sorts before a point.
  EXPECT_EQ(WrittenScripts(), QStringList({"zvsc.checkout-de.js", "zvsc.checkout.js", "zvsc.shopcart-de.js",
                                           "zvsc.shopcart.js"}));
}

} // namespace

} // namespace test_uzvShopcartData
