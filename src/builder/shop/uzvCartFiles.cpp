/*
 * Writes the browser scripts of the shop for one site and language by filling templates through
 * TZvShopScript and saving them into the shop folder. GenerateCartFiles drives the run: it makes
 * the folder, creates one TZvCartPass on the stack and hands it to each step in a fixed order.
 * Steps supplied from elsewhere sit in the shared CartFileSteps() object and have to be set before
 * the run starts. Most values depend on the site's mode flags (design, preview, publish), so the
 * same step yields different script text in each mode. RegisterCartFiles connects the whole to the
 * site build.
 */
#include "uzvCartFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvFolders.h"
#include "uzvGeneratePage.h"
#include "uzvPageNames.h"
#include "uzvServiceChecks.h"
#include "uzvShopScript.h"
#include "uzvSite.h"
#include "uzvSiteBuildHooks.h"
#include "uzvTopic.h"
#include "uzvServiceFileSupport.h"

namespace {

// The checkout pseudo-page's name in the pass.
QString CheckoutPageName(TZvSite& site) {
  // SaveMainFiles generates the page for this same pseudo topic, so the checkout address written
  // into the shop script and the page on disk have to keep using the same pair of references.
  return GetPageFN(site, TZvTopicRef::Pseudo(ZvPfnCheckout), TZvItemRef::None());
}

void WriteShopScript(TZvSite& site) {
  // Set and SetFlag take the placeholder and a value that is ready for the script, while
  // SetSiteText takes the placeholder and the id of a site text. Free text given to Set has to be
  // escaped by the caller.
  TZvShopScript s(site, QStringLiteral("shop"));
  // The quantity field needs both settings: quantities switched on and the single-product cart
  // mode off. With single-product mode on, the flag is false whatever the quantity setting says.
  s.SetFlag(QStringLiteral("%RTL_LANG%"), site.FML_IsRTL)
      .SetFlag(QStringLiteral("%TC_ADDQTYFIELD%"), site.GetUseItemCartQuantity() && !site.GetSingleProductCartMode())
      .Set(QStringLiteral("%TC_LBL_FIELDSEP%"), QStringLiteral(":"))
      .SetSiteText(QStringLiteral("%TC_LBL_MORE%"), QStringLiteral("Display text continuation prompt"))
      .SetSiteText(QStringLiteral("%TC_LBL_PRICE%"), QStringLiteral("Product price label"))
      .SetSiteText(QStringLiteral("%TC_LBL_REFERENCE%"), QStringLiteral("Product reference label"))
      .SetSiteText(QStringLiteral("%TC_LBL_QUANTITY%"), QStringLiteral("Product quantity label"))
      .SetSiteText(QStringLiteral("%TC_ERR_INVALIDQTY%"), QStringLiteral("Shopcart full alert"))
      .SetSiteText(QStringLiteral("%TC_LBL_AVAILABILITY%"), QStringLiteral("Stock availability label"))
      .SetSiteText(QStringLiteral("%TC_LBL_ADDTOCART%"), QStringLiteral("Add item to cart button title"))
      .SetFlag(QStringLiteral("%TC_DISPLAY_PRICEVOL%"), site.GetSC_DisplayPriceVolume())
      .SetSiteText(QStringLiteral("%TC_LBL_PRICEVOL1%"), QStringLiteral("Unit price label"))
      .SetSiteText(QStringLiteral("%TC_LBL_PRICEVOL2%"), QStringLiteral("Label for price per volume"))
      .SetSiteText(QStringLiteral("%TC_LBL_BUYNOW%"), QStringLiteral("Buy now button title"))
      .SetSiteText(QStringLiteral("%TC_LBL_SHOWCART%"), QStringLiteral("View cart prompt"))
      .Set(QStringLiteral("%URL_CHECKOUT%"), ScriptUrl(CheckoutPageName(site)))
      .SetFlag(QStringLiteral("%TC_SHOWSTOCK%"), site.GetShowStockQty())
      .SetFlag(QStringLiteral("%TC_RADIO_SUBPRODUCTS%"), site.GetDisplayRadioSubProducts())
      .SetFlag(QStringLiteral("%FBPIXEL_EVENT_ACTIVATED%"), site.GetUseFacebookPixel_BIZ_Events())
      .SetFlag(QStringLiteral("%GA_EVENT_ACTIVATED%"), site.GetUseGoogleAnalytics_BIZ_Events());
  s.Save();
}

// The template copied as it stands under the language's name.
void WriteUnchanged(TZvSite& site, const QString& baseName) {
  TZvShopScript s(site, baseName);
  s.Save();
}

// Types 1 to 3 reuse the printable order's title, header or footer text, and type 4 takes the
// merchant's own text. Any other number gives an empty intro.
QString OrderIntro(TZvSite& site) {
  switch (site.GetOrderIntroType()) {
  case 1: return ShopSiteText(site, QStringLiteral("Printable order title"));
  case 2: return ShopSiteText(site, QStringLiteral("Printable order header"));
  case 3: return ShopSiteText(site, QStringLiteral("Printable order footer"));
  // The replacement works in place, so it runs on a temporary copy of the custom text, and before
  // ShopJs, so that the breaks are already HTML when the text is escaped.
  case 4: return ShopJs(QString(site.GetOrderIntroCustom()).replace(kCrLf, QStringLiteral("<br>")));
  default: return QString();
  }
}

// The order logo's name; the picture is copied into the shop folder when the site has it.
QString OrderLogo(TZvSite& site) {
  // An empty name is returned at once, otherwise the source path below would be the picture folder
  // itself.
  const QString logo = site.GetOrderLogoFilename();
  if (logo.isEmpty()) return logo;
  const QString source = site.DirShopcart() + logo;
  // Only a valid file name that exists among the site's shop pictures is copied. In the other
  // cases the copy is skipped and the name still goes into the script.
  if (IsValidFileName(logo, true) && QFileInfo(source).isFile()) {
    // The copy reports failure through a non-empty error text. It is turned into an exception
    // here, which leaves GenerateCartFiles before the remaining steps run.
    const QString error = CopyFileReplacing(source, ShopFolder(site) + logo);
    if (!error.isEmpty()) throw EDVFileError(error);
  }
  return ScriptUrl(logo);
}

QString OrderScriptAddress(TZvSite& site) {
  const QString script = site.GetOrderFormSubmitScript();
  // Order-to-mail wins over a configured script, and an empty script address falls back to the
  // same service. Only another action with a non-empty address reaches the code below.
  if (site.GetOrderFormSubmitAction() == QLatin1String("order2mail") || script.isEmpty())
    return QStringLiteral("_iserv/zvsc/o2m.php");
  QString address = script;
  // Double quotes are dropped before the address is prepared for the script. The edit is made on a
  // copy, so the site's stored value keeps them.
  address.remove(u'"');
  return ScriptUrl(address);
}

void WriteValidateScript(TZvSite& site) {
  // The order of work matters in this method: values are filled first, then the preview markers
  // are resolved, and the {br} and {hr} marks are turned into HTML at the very end, because the
  // filled-in texts may contain them.
  TZvShopScript s(site, QStringLiteral("zvsc.validate"));
  // The merchant language is that of the builder's interface in lower case, not the language being
  // generated. The validate method is "1" for the action "script" and "0" for every other action,
  // order2mail included.
  s.Set(QStringLiteral("%VO_MERCHANT_LANG%"), GetUILangCode().toLower())
      .Set(QStringLiteral("%VO_VALIDATE_METHOD%"),
           site.GetOrderFormSubmitAction() == QLatin1String("script") ? QStringLiteral("1") : QStringLiteral("0"))
      .SetFlag(QStringLiteral("%VO_SHOW_ERRORS%"), site.GetSC_DisplayErrors())
      .SetSiteText(QStringLiteral("%VO_CUSTFIELDS_TITLE%"), QStringLiteral("Customer comment label"))
      .SetFlag(QStringLiteral("%VO_CUSTFIELDS_SHOWN%"), site.GetOrderFormShowCustomFields())
      .SetSiteText(QStringLiteral("%VO_STR_MAIL_VENDOR_SUBJECT%"), QStringLiteral("Merchant email subject"))
      .SetSiteText(QStringLiteral("%VO_STR_UON%"), QStringLiteral("Order number short label"))
      .SetSiteText(QStringLiteral("%VO_STR_DATE%"), QStringLiteral("Order date label"))
      .SetSiteText(QStringLiteral("%VO_STR_EMAIL%"), QStringLiteral("Customer email address label"))
      .SetSiteText(QStringLiteral("%VO_STR_PHONE%"), QStringLiteral("Customer phone label"))
      .SetSiteText(QStringLiteral("%VO_STR_PRINTORDER%"), QStringLiteral("Print order form button title"))
      .SetSiteText(QStringLiteral("%VO_STR_PRINTINST%"), QStringLiteral("Print instructions button title"))
      .SetSiteText(QStringLiteral("%VO_STR_THANKS%"), QStringLiteral("Order thanks message"))
      .SetSiteText(QStringLiteral("%VO_STR_MAIL_THK_SUBJECT%"), QStringLiteral("Customer order email subject"))
      .SetSiteText(QStringLiteral("%VO_STR_MAIL_ORDER_ANCHOR%"), QStringLiteral("Customer order text link"))
      .SetSiteText(QStringLiteral("%VO_STR_BACKTOSHOP%"), QStringLiteral("Back to eShop text link"))
      .SetSiteText(QStringLiteral("%VO_PAYNOW_PMINST%"), QStringLiteral("Pay now instruction message"))
      .SetSiteText(QStringLiteral("%VO_ERR_MSG%"), QStringLiteral("Order error message"))
      .Set(QStringLiteral("%DIR_RTL%"), site.FML_IsRTL ? QStringLiteral(" dir=\"rtl\"") : QString())
      .Set(QStringLiteral("%TA_LEFT%"), site.FML_LeftAlign)
      .Set(QStringLiteral("%TA_RIGHT%"), site.FML_RightAlign);
  // This replaces a piece of the template's own code, not a placeholder, so the template has to
  // keep exactly this spelling. With a shop page named shop.html the statement becomes
  // location.href='shop.html'; without a shop page the template's './' stays.
  if (const QString shop = GetMerchantEShopURL(site); !shop.isEmpty())
    s.Set(QStringLiteral("window.location.href='./'"), QStringLiteral("location.href='") + ScriptUrl(shop) + u'\'');
  s.SetFlag(QStringLiteral("%FBPIXEL_EVENT_ACTIVATED%"), site.GetUseFacebookPixel_BIZ_Events())
      .SetFlag(QStringLiteral("%GA_EVENT_ACTIVATED%"), site.GetUseGoogleAnalytics_BIZ_Events())
      .Set(QStringLiteral("%VO_PRINT_TITLE%"),
           site.GetOrderDisplayTitle() ? ShopSiteText(site, QStringLiteral("Printable order title")) : QString())
      .Set(QStringLiteral("%VO_PRINT_HEADER%"),
           site.GetOrderDisplayHeader() ? ShopSiteText(site, QStringLiteral("Printable order header")) : QString());
  // The footer is read unescaped because it must be tested for emptiness and get its rule mark in
  // front before ShopJs runs. An empty footer therefore prints no lone line. "Thanks" becomes
  // "{hr}Thanks" here and "<hr>Thanks" at the end of the method.
  const QString footer = site._LC(QStringLiteral("Printable order footer"));
  s.Set(QStringLiteral("%VO_PRINT_FOOTER%"),
        site.GetOrderDisplayFooter() && !footer.isEmpty() ? ShopJs(QStringLiteral("{hr}") + footer) : QString());
  // OrderLogo also copies the picture, so this line can throw. The script is saved only at the end
  // of the method, so it is then not written.
  s.Set(QStringLiteral("%VO_ORDER_LOGO%"), OrderLogo(site))
      .Set(QStringLiteral("%VO_ORDER_INTRO%"), OrderIntro(site))
      .Set(QStringLiteral("%VO_ORDER_INTRO_ALIGN%"), ShopJs(site.GetOrderDisplayIntroAlign()));

  // The block that tells a visitor of the local preview that no order is sent.
  const QString start = QStringLiteral("#PREVIEW_ALERT_START#");
  // Three outcomes: design mode cuts out the marked block, the preview puts the alert statement in
  // place of the start marker, and publishing just removes both markers. In the last two cases the
  // template's code between the markers stays, so it has to be valid with and without the alert
  // before it.
  const QString end = QStringLiteral("#PREVIEW_ALERT_END#");
  if (site.FGP_Design) {
    s.Text() = ReplaceBetween(s.Text(), start, end, QString(), true, false);
  } else if (site.FGP_Preview) {
    s.Set(start, PreviewOrderAlert()).Set(end, QString());
  } else {
    s.Set(start, QString()).Set(end, QString());
  }

  // The merchant's address placeholder is filled with nothing, so the published script does not
  // carry the e-mail address. The check value has to match the one the order-to-mail service works
  // out.
  s.Set(QStringLiteral("%URL_O2MSCRIPT%"), OrderScriptAddress(site))
      .Set(QStringLiteral("%MERCHANT_EMAIL%"), QString())
      .Set(QStringLiteral("%VO_CTR%"), GetOrderCheckValue(site));
  // In design mode the print call opens a window instead. This again depends on the literal text
  // window.print() in the template.
  if (site.FGP_Design)
    s.Set(QStringLiteral("window.print()"), QStringLiteral("window.open(\"\", \"zvsc_print\", config=\"width=800\")"));

  // The marks are replaced in a copy of the finished script, which is then handed to Save. Doing
  // it over the whole text covers every site text at once, for example "Thanks{br}Bye" becomes
  // "Thanks<br>Bye".
  QString text = s.Text();
  text.replace(QStringLiteral("{br}"), QStringLiteral("<br>"));
  text.replace(QStringLiteral("{hr}"), QStringLiteral("<hr>"));
  s.Save(text, false);
}

void WritePayWithScript(TZvSite& site) {
  TZvShopScript s(site, QStringLiteral("zvsc.paywith"));
  // The script expects the language code in upper case here, so "en" is written as "EN", unlike
  // the lower-case merchant language of the validate script.
  s.Set(QStringLiteral("%PW_LANGUAGECODE%"), site.FML_LangISO639.toUpper())
      .SetSiteText(QStringLiteral("%PW_ORDERLABEL%"), QStringLiteral("Order number long label"));
  s.Save();
}

} // namespace

TZvCartFileSteps& CartFileSteps() {
  // A static inside the function is created on first use, so another source file can set its steps
  // during start-up without depending on the order in which files are initialised. The reference
  // is to the shared object itself, and assigning a step replaces the earlier one.
  static TZvCartFileSteps steps;
  return steps;
}

void GenerateCartFiles(TZvSite& site) {
  TraceShopStep(QStringLiteral("GenerateCartFiles"));
  const QString folder = ShopFolder(site);
  // mkpath also succeeds when the folder already exists. On failure the run ends with a log entry
  // and no exception, so the rest of the site build can go on without the shop scripts.
  if (!QDir().mkpath(folder)) {
    AppServices().Log(QStringLiteral("The shop folder %1 could not be made").arg(folder));
    return;
  }
  // A new pass for each run means that the coupon salt and rows start empty, and nothing carries
  // over from the language generated before.
  TZvCartPass pass(site);
  SaveMainFiles(pass);
  const auto& steps = CartFileSteps();
  // The step is tested before the call because calling an empty std::function throws. A template
  // export skips the server files even when the site takes its orders through the server.
  if (site.GetUseISBiz() && !site.FGP_ExportTemplate && steps.SaveIServFiles) steps.SaveIServFiles(pass);
  SaveShopcartData(pass);
  if (steps.SaveCustomerFormData) steps.SaveCustomerFormData(pass);
  SaveDelModeData(pass);
  SavePaymentData(pass);
}

void SaveMainFiles(TZvCartPass& pass) {
  TZvSite& site = pass.Site;
  TraceShopStep(QStringLiteral("GenerateCartFiles.SaveMainFiles"));
  const QString folder = ShopFolder(site);
  // Stock pictures are picked by pattern, so a new stock*.svg in the shop templates folder is
  // copied without a change here.
  CopyFindFiles(ShopcartDir(), QStringLiteral("stock*.svg"), folder, false);
  // A guard page that cannot be written is only logged, whereas a failed picture copy stops the
  // run. The scripts below do not depend on this file.
  if (!SaveTextFileUTF8(folder + QStringLiteral("index.html"), zvservice::FolderGuardPage(), false))
    AppServices().Log(QStringLiteral("The shop folder's index.html could not be written"));
  WriteShopScript(site);
  WriteUnchanged(site, QStringLiteral("zvsc.common"));
  WriteUnchanged(site, QStringLiteral("zvsc.realtime"));
  // The checkout page is generated in the middle of the scripts, and the shop script written above
  // already links to it.
  GeneratePage(site, TZvTopicRef::Pseudo(ZvPfnCheckout), TZvItemRef::None());
  WriteValidateScript(site);
  WritePayWithScript(site);
}

void SaveDelModeData(TZvCartPass& pass) {
  TZvSite& site = pass.Site;
  TraceShopStep(QStringLiteral("GenerateCartFiles.SaveDelModeData"));
  TZvShopScript s(site, QStringLiteral("zvsc.delmode"));
  // The two pick-up point texts come from site settings and not from the table of site texts, so
  // they are escaped here with ShopJs instead of going through SetSiteText.
  s.SetSiteText(QStringLiteral("%STR_NODELIVERYMODE%"), QStringLiteral("No delivery mode choices message"))
      .SetSiteText(QStringLiteral("%BTN_OK%"), QStringLiteral("OK button label"))
      .Set(QStringLiteral("%STR_MR_LABEL_PR%"), ShopJs(site.GetMondialRelayLabelPR()))
      .Set(QStringLiteral("%STR_MR_NO_PR%"), ShopJs(site.GetMondialRelayNoPR()));
  // The design pages' guard runs its block; elsewhere the block is gone.
  if (site.FGP_Design) s.Set(QStringLiteral("false==true"), QStringLiteral("true"));
  else s.Text() = ReplaceBetween(s.Text(), QStringLiteral("if(false==true)"), QStringLiteral("return false;}"), QString(), true, false);
  // The guard is found by its literal text: in design mode "if(false==true)" turns into
  // "if(true)". A change to the wording of that guard or of its closing "return false;}" in the
  // template has to be repeated in this step.
  s.Save();
}

void SavePaymentData(TZvCartPass& pass) {
  TraceShopStep(QStringLiteral("GenerateCartFiles.SavePaymentData"));
  // No value is filled in for the payment script. The step takes the pass only so that it has the
  // same shape as the others.
  WriteUnchanged(pass.Site, QStringLiteral("zvsc.paymode"));
}

QString GetMerchantEShopURL(TZvSite& site) {
  const QString uid = site.GetMerchantEShopUID();
  if (uid.isEmpty()) return QString();
  // Design mode answers before the topic is looked up, so the reference is built from the stored
  // UID even if no such topic exists.
  if (site.FGP_Design) return QStringLiteral("TOPIC_UID_") + uid;
  TZvTopic* topic = site.GetTopicFromUID(uid);
  // A UID without a topic is treated like the home page: both fall through to the site-level
  // addresses below.
  if (topic && topic != site.GetHomePage()) return topic->GetTopicHTMLFilename();
  if (site.FGP_Preview) return QStringLiteral("index.html");
  // All trailing slashes are removed before one is added, so a base address stored with none, one
  // or several ends in exactly one slash.
  QString address = site.GetAbsoluteURL();
  while (address.endsWith(u'/')) address.chop(1);
  return address + u'/';
}

QString GetOrderCheckValue(TZvSite& site) { return OrderCheckValue(site); }

QString PreviewOrderAlert() {
  // Each translated text is escaped separately because it lands inside a double-quoted literal,
  // where a quote in a translation would end the string.
  const auto text = [](const QString& translated) { return EscapeJSString(translated, QStringLiteral("<br>")); };
  // The finished statement is alert("PREVIEW MODE :"+unescape(...)+"You are ..."); with the two
  // line breaks percent-encoded, since a raw line break may not stand in such a literal. The
  // closing semicolon and space let the template's code follow on the same line.
  return QStringLiteral("alert(\"") + text(ZvTr("PREVIEW MODE")) +
         QStringLiteral(" :\"+unescape(\"%0d%0a%0d%0a\")+\"") +
         text(ZvTr("You are using a preview of your website locally on your machine and this order form will not be "
                   "submitted using the online web service.")) +
         u' ' +
         text(ZvTr("If you want to receive the email notification of this order, you need to publish your website and "
                   "use it directly from the Internet.")) +
         QStringLiteral("\"); ");
}

// The hook is a plain assignment, so this has to be called before the site build starts, and a
// later assignment would replace it.
void RegisterCartFiles() { SiteBuildHooks().GenerateCartFiles = [](TZvSite& site) { GenerateCartFiles(site); }; }
