/*
 * Checks the scripts and pictures the builder writes for the shopping cart, mostly by running the
 * generator on tiny templates put in place by the tests. A template line has the form
 * name|%PLACEHOLDER%|, so that after GenerateCartFiles a value can be read back by its name with
 * ValueOf, while Script gives a whole written file. Templates, site settings and the pass (design,
 * preview or publish) have to be set before the generator runs, and a changed setting shows only
 * after another run. Other tests call the helpers for numbers, addresses and template filling
 * directly, or look at the order of the cart's steps and their registration.
 */
#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "uzvPageNames.h"
#include "uzvServiceChecks.h"
#include "uzvShopScript.h"
#include "uzvTopic.h"
#include "zvShopTestSupport.h"
#include "uzvServiceFileSupport.h"

namespace test_uzvCartFiles {

namespace {

// The placeholders of the shop script. Each becomes one line of the test's shop.js, and the
// generated file may have none left, so a name listed here that the generator does not fill fails
// the mode and language test.
const QStringList kShopPlaceholders{
    "RTL_LANG",           "TC_ADDQTYFIELD",       "TC_LBL_FIELDSEP",          "TC_LBL_MORE",
    "TC_LBL_PRICE",       "TC_LBL_REFERENCE",     "TC_LBL_QUANTITY",          "TC_ERR_INVALIDQTY",
    "TC_LBL_AVAILABILITY", "TC_LBL_ADDTOCART",    "TC_DISPLAY_PRICEVOL",      "TC_LBL_PRICEVOL1",
    "TC_LBL_PRICEVOL2",   "TC_LBL_BUYNOW",        "TC_LBL_SHOWCART",          "URL_CHECKOUT",
    "TC_SHOWSTOCK",       "TC_RADIO_SUBPRODUCTS", "FBPIXEL_EVENT_ACTIVATED",  "GA_EVENT_ACTIVATED"};

// The same for the validation script, whose template also gets the fixed lines of kValidateTail
// after these.
const QStringList kValidatePlaceholders{
    "VO_MERCHANT_LANG",     "VO_VALIDATE_METHOD",   "VO_SHOW_ERRORS",           "VO_CUSTFIELDS_TITLE",
    "VO_CUSTFIELDS_SHOWN",  "VO_STR_MAIL_VENDOR_SUBJECT", "VO_STR_UON",         "VO_STR_DATE",
    "VO_STR_EMAIL",         "VO_STR_PHONE",         "VO_STR_PRINTORDER",        "VO_STR_PRINTINST",
    "VO_STR_THANKS",        "VO_STR_MAIL_THK_SUBJECT", "VO_STR_MAIL_ORDER_ANCHOR", "VO_STR_BACKTOSHOP",
    "VO_PAYNOW_PMINST",     "VO_ERR_MSG",           "DIR_RTL",                  "TA_LEFT",
    "TA_RIGHT",             "FBPIXEL_EVENT_ACTIVATED", "GA_EVENT_ACTIVATED",    "VO_PRINT_TITLE",
    "VO_PRINT_HEADER",      "VO_PRINT_FOOTER",      "VO_ORDER_LOGO",            "VO_ORDER_INTRO",
    "VO_ORDER_INTRO_ALIGN", "URL_O2MSCRIPT",        "MERCHANT_EMAIL",           "VO_CTR"};

// The validation template's fixed edits: the preview block, the print call and the link back.
const char kValidateTail[] =
    "before|#PREVIEW_ALERT_START#inside|#PREVIEW_ALERT_END#|after|\n"
    "print|window.print()|\n"
    "back|window.location.href='./'|\n";

// Matches capitals, digits and underscores only. The line breaks "%0d%0a" in the preview alert
// have small letters, so they do not count as unfilled placeholders.
const QRegularExpression kPlaceholder("%[A-Z_0-9]+%");

class CartFilesTest : public zvtest::ShopScriptTest {
protected:
  // Writes a template for each main script. The common script carries %RTL_LANG% on purpose: the
  // tests expect it to come out unfilled, unlike the same placeholder in shop.js.
  void PutMainTemplates() {
    PutPlaceholderTemplate("shop.js", kShopPlaceholders);
    QString validate;
    for (const QString& p : kValidatePlaceholders) validate += p + "|%" + p + "%|\n";
    PutTemplate("zvsc.validate.js", validate.toUtf8() + kValidateTail);
    PutPlaceholderTemplate("zvsc.paywith.js", {"PW_LANGUAGECODE", "PW_ORDERLABEL"});
    PutTemplate("zvsc.common.js", "common|%RTL_LANG%|\n");
    PutTemplate("zvsc.realtime.js", "realtime();\n");
  }
};

TEST_F(CartFilesTest, TemplateFillerReplacesFirstEveryAndKeys) {
  // Set replaces the first match and minds letter case, SetEvery replaces all matches. In the
  // "every" case the new text contains the placeholder itself, and each of the three must still be
  // replaced just once. SetKey takes one quoted match together with its quotes and one bare match:
  // v=%K%;w="%K%" gives v=3;w=3, but with two bare ones the second stays.
  struct Case {
    const char* name;
    const char* text;
    std::function<void(TZvShopScript&)> fill;
    const char* expected;
  } cases[] = {
      {"first only", "%A% %A%", [](TZvShopScript& s) { s.Set("%A%", "x"); }, "x %A%"},
      {"letter case", "%a% %A%", [](TZvShopScript& s) { s.Set("%A%", "x"); }, "%a% x"},
      {"every", "%A%,%A%,%A%", [](TZvShopScript& s) { s.SetEvery("%A%", "%A%1"); }, "%A%1,%A%1,%A%1"},
      {"key quoted first", "v=%K%;w=\"%K%\"", [](TZvShopScript& s) { s.SetKey("%K%", "3"); }, "v=3;w=3"},
      {"key bare only", "v=%K%;w=%K%", [](TZvShopScript& s) { s.SetKey("%K%", "3"); }, "v=3;w=%K%"},
      {"not set stays", "%B%", [](TZvShopScript& s) { s.Set("%A%", "x"); }, "%B%"},
      {"empty value", "[%A%]", [](TZvShopScript& s) { s.Set("%A%", ""); }, "[]"},
      {"flag", "%F%%G%", [](TZvShopScript& s) { s.SetFlag("%F%", true).SetFlag("%G%", false); }, "truefalse"},
  };
  for (const Case& c : cases) {
    // The template is rewritten for each case before the script object is made from it.
    PutTemplate("t.js", c.text);
    TZvShopScript s(*FSite, "t");
    c.fill(s);
    EXPECT_EQ(s.Text(), QString::fromUtf8(c.expected)) << c.name;
  }
  // A missing template is an empty script; the name follows the language and obfuscation.
  FSite->FObfExt = ".sec";
  // With the extension ".sec" the template read is t.sec.js, although t.js is still there from the
  // last case. The written name takes the language suffix but not ".sec".
  FSite->FML_LangISO639Ext = "-de";
  PutTemplate("t.sec.js", "sec");
  TZvShopScript s(*FSite, "t");
  EXPECT_EQ(s.Text(), "sec");
  EXPECT_EQ(s.FileName(), Out("_zvsc/t-de.js"));
  EXPECT_EQ(TZvShopScript(*FSite, "missing").Text(), "");
}

// Stored numbers are typed by people, so both decimal signs and thousands separators occur. "2,5"
// is 2.5, but "1,000" with three digits after the comma is 1000, and "1.000,5" is 1000.5. Text
// that is not wholly a number, such as "5;alert(1)", gives 0 instead of its leading digits, so no
// foreign code gets into a script through a number.
TEST_F(CartFilesTest, NumbersAndAddressesForScripts) {
  const struct {
    // The bare text is what can stand in a script without quotes. It keeps the decimals as stored
    // ("10.50"), while the read value is compared as a number.
    const char *stored, *bare;
    double read;
  } cases[] = {{"10.50", "10.50", 10.5},
               {"2,5", "2.5", 2.5},
               {" 7 ", "7", 7},
               {"-3", "-3", -3},
               {"", "0", 0},
               {"1e3", "1000", 1000},
               {"5;alert(1)", "0", 0},
               {"1.000,5", "1000.5", 1000.5},
               {"1,000", "1000", 1000},
               {"+5", "5", 5},
               {"12.", "12", 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScriptNumberText(c.stored), c.bare) << c.stored;
    EXPECT_DOUBLE_EQ(ReadScriptNumber(c.stored), c.read) << c.stored;
  }
  // Quotes, backslash, line breaks and "<" are percent-encoded, as they could end the string or
  // the script element that holds the address.
  EXPECT_EQ(ScriptUrl("a'b\"c\\d\r\n<x"), "a%27b%22c%5Cd%0D%0A%3Cx");
}

TEST_F(CartFilesTest, MainFilesByModeAndLanguage) {
  PutMainTemplates();
  // Both stock pictures must reach the cart folder; other.svg is the counterexample that must stay
  // behind.
  PutTemplate("stock_ok.svg", "<svg/>");
  PutTemplate("stock.ok.svg", "<svg/>");
  PutTemplate("other.svg", "<svg/>");
  // The texts hold a double quote, an apostrophe and a backslash, so that the escaping for script
  // strings can be checked below.
  SetSiteTexts("Display text continuation prompt=Read \"more\"\r\nOrder number long label=Order\r\nBuy now "
               "button title=Buy it's\\now\r\n");
  // In a right-to-left site the sides are swapped, which is why TA_LEFT is expected to be "right"
  // further down.
  FSite->FML_IsRTL = true;
  FSite->FML_LeftAlign = "right";
  FSite->FML_RightAlign = "left";

  const struct {
    const char *mode, *ext, *lang;
  } passes[] = {{"design", "", "en"}, {"preview", "", "en"}, {"publish", "", "en"}, {"publish", "-de", "de"}};
  for (const auto& p : passes) {
    SCOPED_TRACE(p.mode + std::string(p.ext));
    SetPass(p.mode);
    // The folder is emptied before each pass, so a file left by the pass before cannot satisfy a
    // check. It also means that only the last pass's files are there for the list at the end.
    QDir(Out("_zvsc")).removeRecursively();
    FSite->FML_LangISO639 = p.lang;
    FSite->FML_LangISO639Ext = p.ext;
    const QString ext = p.ext;
    GenerateCartFiles(*FSite);

    EXPECT_EQ(Script("index.html"), zvservice::FolderGuardPage());
    EXPECT_NE(Script("stock_ok.svg"), "<none>");
    EXPECT_NE(Script("stock.ok.svg"), "<none>");
    EXPECT_EQ(Script("other.svg"), "<none>");
    EXPECT_EQ(Script("zvsc.common" + ext + ".js"), "common|%RTL_LANG%|");
    EXPECT_EQ(Script("zvsc.realtime" + ext + ".js"), "realtime();");

    const QString shop = "shop" + ext + ".js";
    EXPECT_FALSE(Script(shop).contains(kPlaceholder)) << Script(shop).toStdString();
    EXPECT_EQ(ValueOf(shop, "RTL_LANG"), "true");
    EXPECT_EQ(ValueOf(shop, "TC_LBL_FIELDSEP"), ":");
    EXPECT_EQ(ValueOf(shop, "TC_LBL_MORE"), "Read \\\"more\\\"");
    // The apostrophe and the backslash each get a backslash before them: it's\now is written as
    // it\'s\\now.
    EXPECT_EQ(ValueOf(shop, "TC_LBL_BUYNOW"), "Buy it\\'s\\\\now");
    EXPECT_EQ(ValueOf(shop, "URL_CHECKOUT"),
              GetPageFN(*FSite, TZvTopicRef::Pseudo(ZvPfnCheckout), TZvItemRef::None()));

    const QString validate = "zvsc.validate" + ext + ".js";
    EXPECT_FALSE(Script(validate).contains(kPlaceholder)) << Script(validate).toStdString();
    EXPECT_EQ(ValueOf(validate, "DIR_RTL"), " dir=\"rtl\"");
    EXPECT_EQ(ValueOf(validate, "TA_LEFT"), "right");
    // The merchant's language is that of the builder's user interface, so it stays the same in the
    // German pass, while PW_LANGUAGECODE follows the page's language.
    EXPECT_EQ(ValueOf(validate, "VO_MERCHANT_LANG"), GetUILangCode().toLower());
    EXPECT_EQ(ValueOf(validate, "MERCHANT_EMAIL"), "");
    // No shop page: the link back stays.
    EXPECT_EQ(ValueOf(validate, "back"), "window.location.href='./'");
    const QString mode = p.mode;
    if (mode == "design") {
      // In design the whole block between the two markers goes, "inside" included. Of
      // "before|...|after|" only "before||after|" is left, whose value is "|after".
      EXPECT_EQ(ValueOf(validate, "before"), "|after");
      EXPECT_EQ(ValueOf(validate, "print"), "window.open(\"\", \"zvsc_print\", config=\"width=800\")");
    } else {
      EXPECT_EQ(ValueOf(validate, "print"), "window.print()");
      // In the other modes the markers go and the block stays. The start marker gives way to the
      // alert in preview and to nothing in publish, so a published shop shows no preview message.
      EXPECT_EQ(ValueOf(validate, "before"),
                (mode == "preview" ? PreviewOrderAlert() : QString()) + "inside||after");
    }
    EXPECT_EQ(ValueOf("zvsc.paywith" + ext + ".js", "PW_LANGUAGECODE"), QString(p.lang).toUpper());
    EXPECT_EQ(ValueOf("zvsc.paywith" + ext + ".js", "PW_ORDERLABEL"), "Order");
  }
  // The main language's names carry no suffix, the other language's only theirs.
  EXPECT_EQ(WrittenScripts(), QStringList({"shop-de.js", "zvsc.checkout-de.js", "zvsc.common-de.js",
                                           "zvsc.delmode-de.js", "zvsc.paymode-de.js", "zvsc.paywith-de.js",
                                           "zvsc.realtime-de.js", "zvsc.shopcart-de.js", "zvsc.validate-de.js"}));
}

// Runs on the shipped templates instead of the test's own, so a picture missing from them or one
// that is not well-formed XML fails here.
TEST_F(CartFilesTest, ShippedStockPictures) {
  // The pictures the cart script names and those of the stock-state rows.
  InstallShippedShopTemplates();
  GenerateCartFiles(*FSite);
  for (const char* name : {"stock_ok.svg", "stock_limited.svg", "stock.ok.svg", "stock.ltd.svg", "stock.out1.svg",
                           "stock.out2.svg", "stock.out3.svg", "stock.out4.svg", "stock.outdef.svg"}) {
    ASSERT_NE(Script(name), "<none>") << name;
    // Without xmllint only the presence of the pictures is checked.
    if (zvtest::HavePeer("xmllint")) {
      QString message;
      EXPECT_EQ(zvtest::RunTool("xmllint", {"--noout", Out(QStringLiteral("_zvsc/") + name)}, &message), 0)
          << name << message.toStdString();
    }
  }
}

TEST_F(CartFilesTest, PreviewAlertIsOneStatement) {
  const QString alert = PreviewOrderAlert();
  // The text's line breaks are kept as escapes that the script itself decodes, so the alert stays
  // on one line of code.
  EXPECT_TRUE(alert.startsWith("alert(\"PREVIEW MODE :\"+unescape(\"%0d%0a%0d%0a\")+\"You are using a preview"));
  // The closing "; " is needed because the template's own code follows directly after the alert.
  EXPECT_TRUE(alert.endsWith("directly from the Internet.\"); "));
  const QString file = PathOf("alert.js");
  zvtest::WriteBytes(file, alert.toUtf8());
  QString message;
  // Node reads the alert as a file of its own, which shows that it parses without the script
  // around it.
  EXPECT_TRUE(zvtest::NodeAcceptsFile(file, &message)) << message.toStdString();
}

TEST_F(CartFilesTest, ValidationScriptValues) {
  PutMainTemplates();
  SetSiteTexts("Printable order footer=Thanks{br}for \"all\"{br}bye\r\nPrintable order title=Title\r\n"
               "Printable order header=Head\r\n");
  FSite->SetOrderDisplayFooter(true);
  // The title has a text but is switched off, so its printed value must be empty. The switch does
  // not touch the order's intro: type 1 still gives "Title" below.
  FSite->SetOrderDisplayTitle(false);
  FSite->SetOrderDisplayHeader(true);
  FSite->SetOrderFormSubmitAction("order2mail");
  // This address is set while the action is "order2mail" and must be ignored until the action
  // becomes "script".
  FSite->SetOrderFormSubmitScript("https://example.com/o\"rder.php");
  GenerateCartFiles(*FSite);
  const QString v = "zvsc.validate.js";
  // The footer starts with a rule; its line breaks and "{br}" become "<br>".
  EXPECT_EQ(ValueOf(v, "VO_PRINT_FOOTER"), "<hr>Thanks<br>for \\\"all\\\"<br>bye");
  EXPECT_EQ(ValueOf(v, "VO_PRINT_TITLE"), "");
  EXPECT_EQ(ValueOf(v, "VO_PRINT_HEADER"), "Head");
  // With "order2mail" the orders go to the site's own service and the method is 0; with "script"
  // they go to the owner's address and the method is 1.
  EXPECT_EQ(ValueOf(v, "URL_O2MSCRIPT"), "_iserv/zvsc/o2m.php");
  EXPECT_EQ(ValueOf(v, "VO_VALIDATE_METHOD"), "0");
  EXPECT_EQ(ValueOf(v, "VO_ORDER_LOGO"), "");
  // The order check value is the one the order-to-mail service checks: 32 hexadecimal digits
  // of the site's own, not of its shared salt.
  const QString check = ValueOf(v, "VO_CTR");
  EXPECT_EQ(check, OrderCheckValue(*FSite));
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(check).hasMatch()) << check.toStdString();
  EXPECT_FALSE(check.contains(FSite->GetCtrSalt()));
  EXPECT_EQ(GetOrderCheckValue(*FSite), check);

  FSite->SetOrderFormSubmitAction("script");
  FSite->SetOrderIntroType(4);
  FSite->SetOrderIntroCustom("Line 1\r\nLine 'two'");
  // The logo has to be in the site's shop cart folder before the generator runs, as it is copied
  // from there next to the scripts.
  QDir().mkpath(FSite->DirShopcart());
  zvtest::WriteBytes(FSite->DirShopcart() + "logo.png", "png");
  FSite->StoreStrSetting("site.shopcart.order", "logo_filename", "logo.png", TZvSetterKind::NoMark);
  GenerateCartFiles(*FSite);
  // The double quote is dropped from the address, not escaped: o"rder.php becomes order.php.
  EXPECT_EQ(ValueOf(v, "URL_O2MSCRIPT"), "https://example.com/order.php");
  EXPECT_EQ(ValueOf(v, "VO_VALIDATE_METHOD"), "1");
  EXPECT_EQ(ValueOf(v, "VO_ORDER_INTRO"), "Line 1<br>Line \\'two\\'");
  EXPECT_EQ(ValueOf(v, "VO_ORDER_LOGO"), "logo.png");
  EXPECT_EQ(Script("logo.png"), "png");
  // A logo the site's data folder lacks keeps its name and is not copied.
  FSite->StoreStrSetting("site.shopcart.order", "logo_filename", "logo.jpg", TZvSetterKind::NoMark);
  GenerateCartFiles(*FSite);
  EXPECT_EQ(ValueOf(v, "VO_ORDER_LOGO"), "logo.jpg");
  EXPECT_EQ(Script("logo.jpg"), "<none>");
  FSite->StoreStrSetting("site.shopcart.order", "logo_filename", "logo.png", TZvSetterKind::NoMark);
  // Types 1, 2 and 3 reuse the title, header and footer texts, the footer here without the "<hr>"
  // it has in print. Type 0 and the unknown 9 give no intro.
  const struct {
    int type;
    const char* intro;
  } intros[] = {{1, "Title"}, {2, "Head"}, {3, "Thanks<br>for \\\"all\\\"<br>bye"}, {0, ""}, {9, ""}};
  for (const auto& c : intros) {
    FSite->SetOrderIntroType(c.type);
    GenerateCartFiles(*FSite);
    EXPECT_EQ(ValueOf(v, "VO_ORDER_INTRO"), c.intro) << c.type;
  }
}

TEST_F(CartFilesTest, MerchantShopAddress) {
  // Without a chosen shop page the address is empty, and the validation script then keeps its own
  // link back.
  EXPECT_EQ(GetMerchantEShopURL(*FSite), "");
  TZvTopic* home = FSite->AddTopic("page", "Home", "Home", false, false);
  TZvTopic* shop = FSite->AddTopic("catalogue", "Shop", "Shop", true, false);
  ASSERT_TRUE(home && shop);
  FSite->SetMerchantEShopUID(shop->GetTopicUID());
  SetPass("design");
  // In design the address is a mark made of the topic's identifier, not a file name.
  EXPECT_EQ(GetMerchantEShopURL(*FSite), "TOPIC_UID_" + shop->GetTopicUID());
  SetPass("preview");
  EXPECT_FALSE(shop->GetTopicHTMLFilename().isEmpty());
  EXPECT_EQ(GetMerchantEShopURL(*FSite), shop->GetTopicHTMLFilename());
  FSite->SetMerchantEShopUID(home->GetTopicUID());
  // The next addresses hold only for the home page, so the test first makes sure that the topic
  // added first is the one.
  ASSERT_EQ(FSite->GetHomePage(), home);
  EXPECT_EQ(GetMerchantEShopURL(*FSite), "index.html");
  SetPass("publish");
  // The site's address may or may not end in slashes. They are cut off here so that the expected
  // address has exactly one.
  QString site = FSite->GetAbsoluteURL();
  while (site.endsWith('/')) site.chop(1);
  EXPECT_EQ(GetMerchantEShopURL(*FSite), site + "/");
  EXPECT_TRUE(GetMerchantEShopURL(*FSite).endsWith("/"));
  EXPECT_FALSE(GetMerchantEShopURL(*FSite).endsWith("//"));

  // With a shop page the validation script links back to it.
  PutMainTemplates();
  GenerateCartFiles(*FSite);
  // The whole expression window.location.href='./' is replaced, not only the address in it.
  EXPECT_EQ(ValueOf("zvsc.validate.js", "back"), "location.href='" + ScriptUrl(site) + "/'");
}

TEST_F(CartFilesTest, DeliveryAndPaymentSteps) {
  SetSiteTexts("No delivery mode choices message=None \"here\"\r\nOK button label=OK\r\n");
  FSite->SetMondialRelayLabelPR("Point's");
  // The guard if(false==true){...return false;} stands here twice, inside f and after it, to show
  // that only the first one is edited.
  const QByteArray delmode =
      "a|%STR_NODELIVERYMODE%|\nb|%BTN_OK%|\nc|%STR_MR_LABEL_PR%|\nd|%STR_MR_NO_PR%|\n"
      "function f(){if(false==true){design();return false;}live();}\nif(false==true){x();return false;}";
  PutTemplate("zvsc.delmode.js", delmode);
  PutTemplate("zvsc.paymode.js", "pay(%STR_X%);");
  for (const char* mode : {"design", "preview", "publish"}) {
    SetPass(mode);
    GenerateCartFiles(*FSite);
    const QString text = Script("zvsc.delmode.js");
    EXPECT_EQ(ValueOf("zvsc.delmode.js", "a"), "None \\\"here\\\"") << mode;
    EXPECT_EQ(ValueOf("zvsc.delmode.js", "b"), "OK");
    if (QString(mode) == "design") {
      // In design the first guard's condition becomes true, so f runs design() and returns before
      // live(). In the other modes that guard is removed whole and f goes straight to live(). The
      // written file has CR LF line ends, although the template has LF.
      EXPECT_TRUE(text.contains("function f(){if(true){design();return false;}live();}\r\nif(false==true){x();"))
          << text.toStdString();
    } else {
      EXPECT_TRUE(text.contains("function f(){live();}\r\nif(false==true){x();")) << text.toStdString();
    }
    // The payment script's unknown placeholder is left as it stands.
    EXPECT_EQ(Script("zvsc.paymode.js"), "pay(%STR_X%);");
  }
  EXPECT_EQ(ValueOf("zvsc.delmode.js", "c"), "Point\\'s");
  // A template without the guard is written with only its placeholders replaced.
  PutTemplate("zvsc.delmode.js", "plain();%BTN_OK%");
  GenerateCartFiles(*FSite);
  EXPECT_EQ(Script("zvsc.delmode.js"), "plain();OK");
}

TEST_F(CartFilesTest, StepsOfOtherPartsRunInOrder) {
  QStringList order;
  // The steps are shared by the whole process and are replaced here by ones that only note their
  // call. They hold a reference to the local list, so they may run only within this test.
  auto& steps = CartFileSteps();
  steps.SaveIServFiles = [&](TZvCartPass&) { order << "iserv"; };
  steps.SaveDataScripts = [&](TZvCartPass& pass) { order << "data:" + pass.CouponSalt; };
  steps.SaveCustomerFormData = [&](TZvCartPass&) { order << "custform"; };
  FSite->SetUseISForm2mailForOrders(false);
  GenerateCartFiles(*FSite);
  // Orders not sent by form mail need no server files, so that step is left out. With no rebates
  // the coupon salt is empty and the note is just "data:".
  EXPECT_EQ(order, QStringList({"data:", "custform"}));
  order.clear();
  FSite->SetUseISForm2mailForOrders(true);
  FSite->SetSC_RebatesEnabled(true);
  GenerateCartFiles(*FSite);
  // Asserted, not expected, because the entries are read by index next.
  ASSERT_EQ(order.size(), 3);
  EXPECT_EQ(order[0], "iserv");
  // "data:" has 5 characters and the coupon salt 6. The length is checked and not the text.
  EXPECT_EQ(order[1].size(), 5 + 6);
  EXPECT_EQ(order[2], "custform");
  // A template export gets no server files.
  order.clear();
  FSite->FGP_ExportTemplate = true;
  GenerateCartFiles(*FSite);
  EXPECT_FALSE(order.contains("iserv"));
  FSite->FGP_ExportTemplate = false;
}

TEST_F(CartFilesTest, RegisteredAsBuildStep) {
  // The hooks are cleared first, so that the one found below can only come from
  // RegisterBuilderHooks.
  SiteBuildHooks() = TZvSiteBuildHooks{};
  RegisterBuilderHooks();
  ASSERT_TRUE(SiteBuildHooks().GenerateCartFiles);
  EXPECT_TRUE(CartFileSteps().SaveIServFiles);
  // The shop's server files (and their templates) have tests of their own.
  FSite->SetUseISForm2mailForOrders(false);
  PutTemplate("zvsc.paymode.js", "pm();");
  // Called through the hook, the generator must write the same kind of file as when the tests call
  // it directly.
  SiteBuildHooks().GenerateCartFiles(*FSite);
  EXPECT_EQ(Script("zvsc.paymode.js"), "pm();");
}

} // namespace

} // namespace test_uzvCartFiles
