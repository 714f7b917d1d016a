// Every script the shop generator writes is checked by node: first with templates that put
// each placeholder where a script would (inside both kinds of string, bare for numbers and
// flags) and site texts and settings chosen to break a careless script, then with the
// program's own templates when they are shipped.
#include "uzvTopic.h"
#include "zvShopTestSupport.h"

namespace test_uzvCartFilesScripts {

namespace {

// Placeholders without quotes must become a number or flag; quoted ones must become text escaped
// for the quote around them. Here price and co stand in single quotes and the other texts in
// double quotes, so an escape that covers just one kind of quote leaves a script node rejects once
// the site texts hold both.
const char kShop[] =
    "var zvShop={rtl:%RTL_LANG%,qty:%TC_ADDQTYFIELD%,sep:\"%TC_LBL_FIELDSEP%\",more:\"%TC_LBL_MORE%\","
    "price:'%TC_LBL_PRICE%',ref:\"%TC_LBL_REFERENCE%\",q:\"%TC_LBL_QUANTITY%\",full:\"%TC_ERR_INVALIDQTY%\","
    "avail:\"%TC_LBL_AVAILABILITY%\",add:\"%TC_LBL_ADDTOCART%\",pv:%TC_DISPLAY_PRICEVOL%,pv1:\"%TC_LBL_PRICEVOL1%\","
    "pv2:\"%TC_LBL_PRICEVOL2%\",buy:\"%TC_LBL_BUYNOW%\",show:\"%TC_LBL_SHOWCART%\",co:'%URL_CHECKOUT%',"
    "stock:%TC_SHOWSTOCK%,radio:%TC_RADIO_SUBPRODUCTS%,fb:%FBPIXEL_EVENT_ACTIVATED%,ga:%GA_EVENT_ACTIVATED%};\n";

// The # markers around post() are not JavaScript: left in place, either one makes the function a
// syntax error, so every pass has to take them out. The dir entry puts %DIR_RTL% inside a tag in a
// single-quoted string, so what goes there must not bring a bare single quote.
const char kValidate[] =
    "var vo={lang:\"%VO_MERCHANT_LANG%\",method:%VO_VALIDATE_METHOD%,errors:%VO_SHOW_ERRORS%,"
    "cft:\"%VO_CUSTFIELDS_TITLE%\",cfs:%VO_CUSTFIELDS_SHOWN%,subj:\"%VO_STR_MAIL_VENDOR_SUBJECT%\","
    "uon:\"%VO_STR_UON%\",date:\"%VO_STR_DATE%\",email:\"%VO_STR_EMAIL%\",phone:\"%VO_STR_PHONE%\","
    "po:\"%VO_STR_PRINTORDER%\",pi:\"%VO_STR_PRINTINST%\",thanks:\"%VO_STR_THANKS%\","
    "ts:\"%VO_STR_MAIL_THK_SUBJECT%\",anchor:\"%VO_STR_MAIL_ORDER_ANCHOR%\",bts:\"%VO_STR_BACKTOSHOP%\","
    "pn:\"%VO_PAYNOW_PMINST%\",err:\"%VO_ERR_MSG%\",dir:'<div%DIR_RTL%>',l:\"%TA_LEFT%\",r:\"%TA_RIGHT%\","
    "fb:%FBPIXEL_EVENT_ACTIVATED%,ga:%GA_EVENT_ACTIVATED%,title:\"%VO_PRINT_TITLE%\",header:\"%VO_PRINT_HEADER%\","
    "footer:\"%VO_PRINT_FOOTER%\",logo:\"%VO_ORDER_LOGO%\",intro:\"%VO_ORDER_INTRO%\","
    "align:\"%VO_ORDER_INTRO_ALIGN%\",o2m:\"%URL_O2MSCRIPT%\",mail:\"%MERCHANT_EMAIL%\",ctr:\"%VO_CTR%\"};\n"
    "function send(){#PREVIEW_ALERT_START#post();#PREVIEW_ALERT_END#}\n"
    "function post(){}\nfunction back(){window.location.href='./';}\nfunction pr(){window.print();}\n";

// %CO_STEPS% stands bare between array brackets, so it must expand to list elements or to nothing.
// The history link at the end sits in a single-quoted string with double quotes around its
// attribute; the shopcart template has the same link with the quotes the other way round, so a
// replacement link has to suit both.
const char kCheckout[] =
    "var CO_STEPID_SHOPCART=1,CO_STEPID_CUSTINFO=2,CO_STEPID_DELMODE=3,CO_STEPID_PAYMODE=4,CO_STEPID_VALIDATE=5;\n"
    "var co={steps:[\r\n%CO_STEPS%],inactive:\"%CO_STEPPER_COLOR_INACTIVE%\",color:\"%CO_STEPPER_COLOR%\","
    "accounts:%CO_USE_ACCOUNTS%,page:\"%CO_ACCOUNT_PAGE%\",log:%CO_USE_LOG%,login:\"%CO_STR_ACCOUNT_LOGIN%\","
    "create:\"%CO_STR_CREATE_ACCOUNT%\",rh:\"%CO_STR_REBATE_LOGIN_HINT%\",lh:\"%CO_STR_LOGIN_HINT%\","
    "next:\"%CO_STR_NEXT%\",ret:\"%CO_STR_RETURN%\",val:\"%CO_STR_VALIDATE%\",bts:\"%CO_STR_BACKTOSHOP%\","
    "url:\"%CO_URL_CHECKOUT%\"};\nvar back='<a onclick=\"javascript:history.go(-1)\">';\n";

// %PUID_LEN% and %SC_MAXQTE% occur twice on purpose: if only the first were replaced,
// puid2:%PUID_LEN% would stay behind as a syntax error. The text ends inside the open object str,
// which PutScriptTemplates fills from kCartStrings and closes.
const char kShopcartHead[] =
    "var sc={puid:%PUID_LEN%,puid2:%PUID_LEN%,lang:\"%SC_LANG%\",df:\"%SC_VENDOR_DATE_FORMAT%\","
    "cnt:\"%SC_SHOP_COUNTRY%\",uc:%SC_USE_COUNTRIES%,cd:%SC_LOCAL_CURRDEC%,utc:%SC_SHOP_UTC_OFFSET%,"
    "cf:\"%SC_LOCAL_CURRFORMAT%\",wd:%SC_LOCAL_WEIGHTDEC%,wf:\"%SC_LOCAL_WEIGHTFORMAT%\","
    "ds:\"%SC_LOCAL_DECIMALSEP%\",w:%SC_SHOW_WPRODS_IN_DM%,ttc:%SC_TTCMODE_ENABLED%,htf:%SC_TTCMODE_HIDETAXFOOT%,"
    "dm:%SC_DELMODE_ENABLED%,pm:%SC_PAYMODE_ENABLED%,spin:%SC_ALLOW_SPIN_PDELETE%,bl:%SC_SHOW_PSHIPCST_BYLINE%,"
    "maxq:%SC_MAXQTE%,maxq2:%SC_MAXQTE%,mina:%SC_MINAMOUNT%,maxa:%SC_MAXAMOUNT%,minw:%SC_MINWEIGHT%,"
    "maxw:%SC_MAXWEIGHT%,refs:%SC_DISPLAY_REFERENCES%,reb:%SC_REBATES_ENABLED%,rg:%SC_REB_GLOBAL_ENABLED%,"
    "rc:%SC_REB_COUPONS_ENABLED%,cpl:%SC_CPN_MAXL%,uid:\"%SC_STORAGE_UID%\",uon:%SC_SC1_UON%,"
    "mails:%SC_SEND_MAILS%,prev:%SC_LOCAL_PREVIEW%,sa:%SC_DISPLAYSTOCKAVAIL%,cp:%SC_CENTERPRICEINFO%,"
    "spm:%SC_SINGLE_PRODUCT_MODE%,notify:%SC_ADDITEM_NOTIFY%,add:\"%STR_PCONFIRMADD%\","
    "addex:\"%STR_PCONFIRMADDEX%\",disp:%SC_ADDITEM_DISPLAY%,to:%SC_ALERT_TIMEOUT%,sens:%SC_REB_COUPONS_SENS%,"
    "cpnlbl:\"%STR_REB_CPNLBL%\",salt:\"%SC_REB_COUPONS_SALT%\",links:%SC_SHOW_PRODUCT_LINKS%,"
    "rts:%SC_RTSTOCK_LIMITED%,nodm2:\"%STR_ERR_NODM%\"};\n"
    "var back=\"<a onclick='javascript:history.go(-1)'>\";\nvar str={\n";

// Each id serves twice in the cart script, as a property name and as the placeholder for its
// value, so a new entry must also be a valid JavaScript name.
const char* const kCartStrings[] = {
    "STR_SC_EMPTY",      "STR_PREF_COL",       "STR_PLBL_COL",       "STR_PPRICEHT_COL",   "STR_PPRICETTC_COL",
    "STR_PQTE_COL",      "STR_PPRICEHTTOT_COL", "STR_PPRICETTCTOT_COL", "STR_PSTOCK_COL",  "STR_PSTOCK_OK",
    "IMG_PSTOCK_OK",     "IMG_PSTOCK_KO",      "STR_PSTOCK_KO",      "STR_SCTOTAL",        "STR_TOTALTTC",
    "STR_TOTALHT",       "STR_SUBTOTAL",       "STR_EX_DM",          "STR_EX_TAXDM",       "STR_TAXINC_PREFIX",
    "STR_BLTAXINC_PREFIX", "STR_BLTAXEX_PREFIX", "STR_PREF_PM",      "STR_PREF_DM",        "STR_REB_COLOR",
    "STR_ALERT_COLOR",   "STR_REB_BYLINELBL",  "STR_DM_COUNTRY",     "STR_DM_STATE",       "STR_DM_MODE",
    "STR_DM_ADDR",       "STR_PM_MODE",        "STR_DM_1PROD",       "STR_DM_NPRODS",      "STR_DM_OFFERED",
    "STR_DM_ERROR",      "STR_CP_ENTER",       "STR_PSHIPSUP_LBL",   "STR_PCNTEX_KO",      "STR_PCONFIRMDEL",
    "STR_ERR_MAXQTE",    "STR_ERR_ITEMMAXQTE", "STR_ERR_ITEMABOVEMAXQTE", "STR_ERR_MINAMOUNT", "STR_ERR_MAXAMOUNT",
    "STR_ERR_MINWEIGHT", "STR_ERR_MAXWEIGHT",  "STR_ERR_NODM",       "STR_ERR_NOPM",       "STR_ERR_STOCK",
    "STR_ERR_WMAX",      "STR_ERR_AMAX",       "STR_ERR_QMAX",       "STR_ERR_WMIN",       "STR_ERR_AMIN",
    "STR_ERR_QMIN",      "STR_ERR_INSC"};

// Both kinds of string occur here as well: %BTN_OK% is in single quotes and the other texts are in
// double quotes. The relay label that SetNastySite stores holds both quotes and a line break.
const char kDelmode[] =
    "var dm={none:\"%STR_NODELIVERYMODE%\",ok:'%BTN_OK%',pr:\"%STR_MR_LABEL_PR%\",nopr:\"%STR_MR_NO_PR%\"};\n"
    "function pick(){if(false==true){alert('design');return false;}return true;}\n";

// Message ids whose texts hold what breaks a literal: both quotes, a backslash at the end, a
// line break and the end of a script element.
const char* const kNastyIds[] = {
    "Display text continuation prompt", "Product price label", "Order thanks message", "Printable order footer",
    "Printable order title", "Shopcart Order Step title", "Cart content introduction label", "Log in link",
    "Empty shopcart message", "Shopcart error label", "Shopcart item added alert", "Coupon name and label",
    "No delivery mode choices message", "OK button label", "Order number long label",
    "Shopcart order not delivered to a specific country alert"};

// Both tests follow the same order: put the templates, make the site nasty, then for each pass set
// the mode, empty the script folder, generate and let node check the result. They differ in where
// the templates come from.
class CartFilesScriptsTest : public zvtest::ShopScriptTest {
protected:
  // Writes nine templates, the number ExpectNodeAcceptsAll asks for at least. Change that minimum
  // along with this list.
  void PutScriptTemplates() {
    PutTemplate("shop.js", kShop);
    PutTemplate("zvsc.validate.js", kValidate);
    PutTemplate("zvsc.checkout.js", kCheckout);
    QString cart = QString::fromUtf8(kShopcartHead);
    // Both %1 are filled by the one arg call, and the percent signs around the second stay.
    // STR_SC_EMPTY thus gives STR_SC_EMPTY:"%STR_SC_EMPTY%", with a comma at the end.
    for (const char* id : kCartStrings) cart += QStringLiteral("%1:\"%%1%\",\n").arg(QLatin1String(id));
    // The closing end:0 follows the last comma of the loop and shuts the object opened in
    // kShopcartHead.
    PutTemplate("zvsc.shopcart.js", cart.toUtf8() + "end:0};\n");
    PutTemplate("zvsc.delmode.js", kDelmode);
    PutTemplate("zvsc.paymode.js", "var pmodes=[];\n");
    PutTemplate("zvsc.paywith.js", "var pw={lang:\"%PW_LANGUAGECODE%\",label:\"%PW_ORDERLABEL%\"};\n");
    PutTemplate("zvsc.common.js", "function zvscCommon(){}\n");
    PutTemplate("zvsc.realtime.js", "var rt={};\n");
  }
  // Fills the site with values that are legal for a user to type but end a string, a statement or
  // a script element when copied unescaped. It adds topics too, so call it once per test.
  void SetNastySite() {
    QString texts;
    // Builds one catalogue line per id, such as OK button label=It's "odd", so both quotes reach
    // single-quoted and double-quoted strings alike.
    for (const char* id : kNastyIds)
      texts += QLatin1String(id) + QStringLiteral("=It's \"odd\"\r\n");
    // A text cannot hold a line break in the catalogue; the order form's intro can.
    texts.replace(QStringLiteral("Order thanks message=It's \"odd\""), QStringLiteral("Order thanks message=end\\"));
    // The header text closes a script element and opens another, which matters where a script
    // prints it into a page.
    SetSiteTexts(texts + "Printable order header=</script><script>x\r\n");
    // The intro ends in a backslash. Copied as it is, that backslash would escape the closing
    // quote and the string would run on into the next property.
    FSite->SetOrderFormIntro("Line 1\r\nIt's \"two\" \\");
    FSite->SetOrderDisplayFooter(true);
    FSite->SetOrderDisplayTitle(true);
    FSite->SetOrderDisplayHeader(true);
    FSite->SetOrderIntroType(4);
    FSite->SetOrderIntroCustom("a\r\nb'c\"");
    FSite->SetSiteCurrencyString("\"€'");
    FSite->SetOrderFormSubmitAction("script");
    FSite->SetOrderFormSubmitScript("https://example.com/it's.php\\");
    FSite->SetSC_RebatesEnabled(true);
    FSite->SetDisplayOrderRebate(true);
    FSite->SetMondialRelayLabelPR("Relay \"point\"\r\nit's");
    // Stored directly as text, so a number setting can hold something that is no number. Copied
    // into a bare placeholder it would give mina:1;alert(1), and the semicolon would break the
    // object.
    FSite->StoreStrSetting("site.shopcart", "minorder", "1;alert(1)", TZvSetterKind::NoMark);
    // A decimal comma is just as harmful in a bare place: maxw:2,5,refs: makes 5 a property
    // without a value.
    FSite->StoreStrSetting("site.shopcart", "maxweight", "2,5", TZvSetterKind::NoMark);
    // A shop page: the links back to the shop replace the browser's history.
    FSite->AddTopic("page", "Home", "Home", false, false);
    // The page given as the shop has an apostrophe in its name, so any link built from that name
    // needs escaping too.
    FSite->SetMerchantEShopUID(FSite->AddTopic("catalogue", "Shop's", "Shop's", true, false)->GetTopicUID());
  }
  // Runs node over every script of the shop folder.
  void ExpectNodeAcceptsAll(const char* pass) {
    // The list comes from what was written for the current pass, which is why the tests empty the
    // folder before they generate.
    const QStringList scripts = WrittenScripts();
    // Without a minimum, a generator that wrote nothing would pass, since the loop below would
    // have nothing to check.
    EXPECT_GE(scripts.size(), 9) << pass;
    for (const QString& name : scripts) {
      // On failure the message carries the pass, the file name, node's complaint and the whole
      // script, enough to find the bad value without running the generator by hand.
      QString message;
      EXPECT_TRUE(zvtest::NodeAcceptsFile(Out("_zvsc/" + name), &message))
          << pass << " " << name.toStdString() << "\n" << message.toStdString() << "\n"
          << Script(name).toStdString();
    }
  }
};

// Covers each mode in the main language and then publishing in a second, right-to-left language.
TEST_F(CartFilesScriptsTest, EveryScriptPassesNodeCheck) {
  zvtest::NeedPeer("node");
  PutScriptTemplates();
  SetNastySite();
  const struct {
    // The ext value is the suffix of the script names: with -de the checkout script is
    // zvsc.checkout-de.js.
    const char *mode, *lang, *ext;
  } passes[] = {{"design", "en", ""}, {"preview", "en", ""}, {"publish", "en", ""}, {"publish", "de", "-de"}};
  for (const auto& p : passes) {
    SetPass(p.mode);
    // Scripts of the previous pass would otherwise still count towards the minimum. The German
    // pass writes suffixed names, so it would not overwrite the English ones.
    QDir(Out("_zvsc")).removeRecursively();
    FSite->FML_LangISO639 = p.lang;
    FSite->FML_LangISO639Ext = p.ext;
    // Only the last pass is right to left, so the direction placeholders are tried with both
    // values.
    FSite->FML_IsRTL = std::string(p.ext) == "-de";
    GenerateCartFiles(*FSite);
    // The checkout template holds no location.href= itself, only the history link, so finding it
    // proves that the link was replaced.
    EXPECT_TRUE(Script("zvsc.checkout" + QString(p.ext) + ".js").contains("location.href=")) << p.mode;
    ExpectNodeAcceptsAll(p.mode);
  }
}

// Repeats the check with the real templates, which may use placeholders in places the small ones
// above do not. One known template stands for the whole set when deciding whether they are there.
TEST_F(CartFilesScriptsTest, ShippedTemplatesPassNodeCheck) {
  zvtest::NeedPeer("node");
  if (!QFileInfo::exists(zvtest::DataDir() + "/templates/shopcart/zvsc.validate.js"))
    ZV_PEER_MISSING() << "the program ships no shop script templates yet";
  InstallShippedShopTemplates();
  SetNastySite();
  // The language stays the same here, so only the mode changes between rounds.
  for (const char* mode : {"design", "preview", "publish"}) {
    SetPass(mode);
    QDir(Out("_zvsc")).removeRecursively();
    GenerateCartFiles(*FSite);
    ExpectNodeAcceptsAll(mode);
  }
}

} // namespace

} // namespace test_uzvCartFilesScripts
