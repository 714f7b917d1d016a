// The checkout and cart scripts of the shop (the first steps of SaveShopcartData).
#include "uzvCartFiles.h"

#include <QtCore/QHash>

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvShopDataLists.h"
#include "uzvShopScript.h"
#include "uzvShopScriptValues.h"
#include "uzvSite.h"

namespace {

// Adds the quotes and escapes nothing, so the text has to be escaped for a script string before it
// comes here. An empty text gives "", a valid empty string in the script.
QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// The order form's introduction in the frame the checkout steps show it in.
QString FormIntroduction(TZvSite& site) {
  const QString intro = ShopJs(site.GetOrderFormIntro()).replace(kCrLf, QStringLiteral("<br>"));
  // Without an introduction the steps get an empty string; going on would give them an empty
  // framed block with its bottom margin.
  if (intro.isEmpty()) return intro;
  // The frame is escaped on its own because its attributes hold double quotes, which would end the
  // script string. The introduction is already escaped and is joined outside ShopJs, since a
  // second pass would escape its backslashes again.
  return ShopJs(QStringLiteral(
             "<div class=\"row-fluid\"><div class=\"span12\" style=\"text-align:center;margin-bottom:8px;\">")) +
         intro + ShopJs(QStringLiteral("</div></div>"));
}

// Makes the rows of a script array, one for each checkout step, in the order of the table below. A
// row reads [ CO_STEPID_SHOPCART, "title", "text", "introduction" ]; no outer brackets are added
// here.
QString CheckoutSteps(TZvSite& site) {
  const QString intro = FormIntroduction(site);
  // The constant goes into the script without quotes, as a name the script has to know. Title and
  // text are message ids, looked up when the row is built.
  static const struct {
    const char *constant, *title, *text;
    bool customer;
  } steps[] = {
      {"CO_STEPID_SHOPCART", "Shopcart Order Step title", "Cart content introduction label", false},
      {"CO_STEPID_CUSTINFO", "Shopcart Customer Step title", "Shopcart Customer introduction message", true},
      {"CO_STEPID_DELMODE", "Shopcart Shipment Step title", "Shopcart Shipment introduction message", false},
      {"CO_STEPID_PAYMODE", "Shopcart Payment Step title", "Shopcart Payment introduction message", false},
      {"CO_STEPID_VALIDATE", "Shopcart Confirmation Step title", "Shopcart Confirmation introduction message", false},
  };
  QString rows;
  // The bound 5 and the comma test i < 4 both follow the size of the table, so adding or removing
  // a step means changing the two numbers. The last row gets no comma, only the line break.
  for (int i = 0; i < 5; ++i) {
    const auto& step = steps[i];
    QStringList fields{QLatin1String(step.constant), Quoted(ShopSiteText(site, QLatin1String(step.title))),
                       Quoted(ShopSiteText(site, QLatin1String(step.text)))};
    // The customer row carries one more field, an empty string before the introduction: the
    // introduction is its fifth field, and the fourth one in the other rows.
    if (step.customer) fields << Quoted(QString());
    fields << Quoted(intro);
    rows += QStringLiteral("[ ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" ]") +
            (i < 4 ? QStringLiteral(",") : QString()) + kCrLf;
  }
  return rows;
}

QString AccountPage(TZvSite& site) {
  if (site.FGP_ExportTemplate) return QStringLiteral("_accounts") + site.FML_LangISO639Ext + QStringLiteral(".html");
  if (site.FGP_Publish) return QStringLiteral("_accounts") + site.FML_LangISO639Ext + QStringLiteral(".php");
  QString alert =
      ZvTr("This feature is not available in preview mode. You need to publish your website in order to use it.");
  // An apostrophe in the translated message would close the single-quoted argument of alert()
  // early, so it becomes a backtick, before ShopJs escapes the rest.
  alert.replace(u'\'', u'`');
  return QStringLiteral("javascript:alert('") + ShopJs(alert) + QStringLiteral("')");
}

// The link back to the shop's page instead of the browser's history, when the site has one.
void SetShopReturnLink(TZvSite& site, TZvShopScript& s) {
  // The text replaced here is the template's own history call, not a name between percent signs.
  // When the site has no shop address, that call stays in the script. The new quotes are written
  // as \' so that they can stand inside a single-quoted script string.
  const QString shop = GetMerchantEShopURL(site);
  if (!shop.isEmpty())
    s.Set(QStringLiteral("javascript:history.go(-1)"), QStringLiteral("location.href=\\'") + ScriptUrl(shop) +
                                                         QStringLiteral("\\'"));
}

void WriteCheckoutScript(TZvSite& site) {
  TZvShopScript s(site, QStringLiteral("zvsc.checkout"));
  // Colours and labels are escaped on their way in, while the result of CheckoutSteps goes in as
  // script code whose texts were escaped field by field.
  s.Set(QStringLiteral("%CO_STEPPER_COLOR_INACTIVE%"), ShopJs(site.GetSC_InactiveStepColor()))
      .Set(QStringLiteral("%CO_STEPPER_COLOR%"), ShopJs(site.GetSC_CompletedStepColor()))
      .SetFlag(QStringLiteral("%CO_USE_ACCOUNTS%"), site.IsLoginUsed())
      .Set(QStringLiteral("%CO_ACCOUNT_PAGE%"), AccountPage(site))
      .SetFlag(QStringLiteral("%CO_USE_LOG%"), !site.FGP_Design)
      .Set(QStringLiteral("%CO_STR_ACCOUNT_LOGIN%"), ShopJs(site._LC(QStringLiteral("Log in link")).toLower()))
      .Set(QStringLiteral("%CO_STR_CREATE_ACCOUNT%"), ShopJs(site._LC(QStringLiteral("Sign up link")).toLower()))
      .SetSiteText(QStringLiteral("%CO_STR_REBATE_LOGIN_HINT%"), QStringLiteral("Personal code log in hint"))
      .SetSiteText(QStringLiteral("%CO_STR_LOGIN_HINT%"), QStringLiteral("Checkout account hint"))
      .Set(QStringLiteral("%CO_STEPS%"), CheckoutSteps(site))
      .SetSiteText(QStringLiteral("%CO_STR_NEXT%"), QStringLiteral("Shopcart next step button"))
      .SetSiteText(QStringLiteral("%CO_STR_RETURN%"), QStringLiteral("Shopcart previous step button"))
      .SetSiteText(QStringLiteral("%CO_STR_VALIDATE%"), QStringLiteral("Shopcart order validate step button"))
      .SetSiteText(QStringLiteral("%CO_STR_BACKTOSHOP%"), QStringLiteral("Shopcart return to e-shop button"))
      .Set(QStringLiteral("%CO_URL_CHECKOUT%"),
           QStringLiteral("_zvsc/checkout") + site.FML_LangISO639Ext + QStringLiteral(".html"));
  SetShopReturnLink(site, s);
  s.Save();
}

// Returns the price pattern, with {P} where the amount goes: "$" with "before" gives "${P}", and "
// EUR" with another setting gives "{P} EUR". The trimming below serves the test only, so spaces
// around the currency are kept. A blank currency gives an empty pattern without {P}.
QString CurrencyFormat(TZvSite& site) {
  const QString currency = site.GetSiteCurrencyString();
  if (currency.trimmed().isEmpty()) return QString();
  const QString c = ShopJs(currency);
  return site.GetSiteCurrencyFormat() == QLatin1String("before") ? c + QStringLiteral("{P}") : QStringLiteral("{P}") + c;
}

void SetCartLabels(TZvSite& site, TZvShopScript& s) {
  // A row pairs a placeholder with a message id. A null id means that the value is no translated
  // message and comes from the fixed map below.
  static const char* const labels[][2] = {
      {"%STR_SC_EMPTY%", "Empty shopcart message"},
      {"%STR_PREF_COL%", "Order item header : reference"},
      {"%STR_PLBL_COL%", "Order item header : name"},
      {"%STR_PPRICEHT_COL%", "Order item header : unitary price without VAT"},
      {"%STR_PPRICETTC_COL%", "Order item header : unitary price with VAT"},
      {"%STR_PQTE_COL%", "Order item header : quantity"},
      {"%STR_PPRICEHTTOT_COL%", "Order item header : total price without VAT"},
      {"%STR_PPRICETTCTOT_COL%", "Order item header : total price with VAT"},
      {"%STR_PSTOCK_COL%", "Order item header : Availability"},
      {"%STR_PSTOCK_OK%", "Order item in stock label"},
      {"%IMG_PSTOCK_OK%", nullptr},
      {"%IMG_PSTOCK_KO%", nullptr},
      {"%STR_PSTOCK_KO%", "Item unavailable"},
      {"%STR_SCTOTAL%", "Shopcart items total price label"},
      {"%STR_TOTALTTC%", "Order total with VAT label"},
      {"%STR_TOTALHT%", "Order total without VAT label"},
      {"%STR_SUBTOTAL%", "Subtotal order label"},
      {"%STR_EX_DM%", "Shipping price excluded label"},
      {"%STR_EX_TAXDM%", "VAT and shipping prices excluded label"},
      {"%STR_TAXINC_PREFIX%", "Total order taxes included label"},
      {"%STR_BLTAXINC_PREFIX%", "Item order taxes included label"},
      {"%STR_BLTAXEX_PREFIX%", "Item order taxes excluded label"},
      {"%STR_PREF_PM%", "Shopcart order payment label"},
      {"%STR_PREF_DM%", "Shipping order label"},
      {"%STR_REB_COLOR%", nullptr},
      {"%STR_ALERT_COLOR%", nullptr},
      {"%STR_REB_BYLINELBL%", "Item order rebate label"},
      {"%STR_DM_COUNTRY%", "Customer country prompt"},
      {"%STR_DM_STATE%", "Customer state prompt"},
      {"%STR_DM_MODE%", "Delivery mode label"},
      {"%STR_DM_ADDR%", "Shipping address label"},
      {"%STR_PM_MODE%", "Payment mode label"},
      {"%STR_DM_1PROD%", "One delivered item message"},
      {"%STR_DM_NPRODS%", "Several delivered item message"},
      {"%STR_DM_OFFERED%", "Free delivery message"},
      {"%STR_DM_ERROR%", "Not applicable symbol"},
      {"%STR_CP_ENTER%", "Message to enter the rebate code"},
      {"%STR_PSHIPSUP_LBL%", "Additional shipping price message"},
      {"%STR_PCNTEX_KO%", "Item not delivered to a specific country alert"},
      {"%STR_PCONFIRMDEL%", "Shopcart item removal confirmation"},
  };
  // Needs an entry for each null row of the table. A missing one raises no error: value() returns
  // an empty string and the placeholder is replaced by nothing. These values skip the escaping of
  // SetSiteText, so they have to fit a script string as they stand.
  static const QHash<QString, QString> fixed{{QStringLiteral("%IMG_PSTOCK_OK%"), QStringLiteral("stock_ok.svg")},
                                             {QStringLiteral("%IMG_PSTOCK_KO%"), QStringLiteral("stock_limited.svg")},
                                             {QStringLiteral("%STR_REB_COLOR%"), QStringLiteral("#008000")},
                                             {QStringLiteral("%STR_ALERT_COLOR%"), QStringLiteral("#000080")}};
  for (const auto& label : labels) {
    const QString placeholder = QLatin1String(label[0]);
    if (label[1]) s.SetSiteText(placeholder, QLatin1String(label[1]));
    else s.Set(placeholder, fixed.value(placeholder));
  }
}

void SetCartNotification(TZvSite& site, TZvShopScript& s) {
  const int notify = site.GetUseCartNotification();
  if (notify == 0) {
    // The two texts are emptied as well, because a placeholder that is not set would stay in the
    // script as its bare name.
    s.Set(QStringLiteral("%SC_ADDITEM_NOTIFY%"), QStringLiteral("0"))
        .Set(QStringLiteral("%STR_PCONFIRMADD%"), QString())
        .Set(QStringLiteral("%STR_PCONFIRMADDEX%"), QString());
  } else if (notify == 1 || notify == 2) {
    const bool withCheckout = site.GetUseCartNotificationAndCheckout();
    // One of the two texts is filled and the other emptied. With notify 2 and the checkout option
    // on, the script gets 2, an empty %STR_PCONFIRMADD% and the checkout confirmation in
    // %STR_PCONFIRMADDEX%.
    s.Set(QStringLiteral("%SC_ADDITEM_NOTIFY%"), QString::number(notify))
        .Set(QStringLiteral("%STR_PCONFIRMADD%"),
             withCheckout ? QString() : ShopSiteText(site, QStringLiteral("Shopcart item added alert")))
        .Set(QStringLiteral("%STR_PCONFIRMADDEX%"),
             withCheckout ? ShopSiteText(site, QStringLiteral("Shopcart item added with checkout confirmation"))
                          : QString());
  }
  // Any other value leaves the three placeholders for the script's own defaults.
}

void SetCartAlerts(TZvSite& site, TZvShopScript& s) {
  static const char* const alerts[][2] = {
      {"%STR_ERR_MAXQTE%", "Shopcart full alert"},
      {"%STR_ERR_ITEMMAXQTE%", "Maximum item quantity alert"},
      {"%STR_ERR_ITEMABOVEMAXQTE%", "Above maximum item quantity alert"},
      {"%STR_ERR_MINAMOUNT%", "Shopcart minimum order amount alert"},
      {"%STR_ERR_MAXAMOUNT%", "Shopcart maximum order amount alert"},
      {"%STR_ERR_MINWEIGHT%", "Shopcart minimum order weight alert"},
      {"%STR_ERR_MAXWEIGHT%", "Shopcart maximum order weight alert"},
      {"%STR_ERR_NODM%", "Shopcart order not delivered to a specific country alert"},
      {"%STR_ERR_NOPM%", "No payment accepted for a specific country alert"},
      {"%STR_ERR_STOCK%", "Shopcart with unavailable items alert"},
      {"%STR_ERR_WMAX%", "Order weight greater than delivery mode max weight alert"},
      {"%STR_ERR_AMAX%", "Order amount greater than delivery mode max amount alert"},
      {"%STR_ERR_QMAX%", "Order quantity greater than delivery mode max quantity alert"},
      {"%STR_ERR_WMIN%", "Alert of orders below the minimum weight of the delivery method"},
      {"%STR_ERR_AMIN%", "Alert of orders below the minimum amount of the delivery method"},
      {"%STR_ERR_QMIN%", "Alert of orders below the minimum quantity of the delivery method"},
      {"%STR_ERR_INSC%", "Shopcart error label"},
  };
  for (const auto& alert : alerts) {
    const QString placeholder = QLatin1String(alert[0]);
    const QString text = ShopSiteText(site, QLatin1String(alert[1]));
    // This message goes to every occurrence in the template; Set would replace the first one and
    // leave any others as %STR_ERR_NODM%.
    if (placeholder == QLatin1String("%STR_ERR_NODM%")) s.SetEvery(placeholder, text);
    else s.Set(placeholder, text);
  }
}

// Fills the coupon placeholders of the script and also the coupon salt and rows of the pass.
// SaveShopcartData hands the pass on to the SaveDataScripts step, so this has to run before it.
void SetCartRebates(TZvCartPass& pass, TZvShopScript& s) {
  TZvSite& site = pass.Site;
  if (!site.GetSC_RebatesEnabled()) {
    // Cleared so that the pass holds no coupons while rebates are off. The salt and the label are
    // set to empty text below to keep their names out of the script.
    pass.CouponSalt.clear();
    pass.CouponRows.clear();
    s.Set(QStringLiteral("%SC_REB_COUPONS_SENS%"), QStringLiteral("false"))
        .Set(QStringLiteral("%SC_REB_COUPONS_SALT%"), QString())
        .Set(QStringLiteral("%STR_REB_CPNLBL%"), QString());
    return;
  }
  s.SetFlag(QStringLiteral("%SC_REB_COUPONS_SENS%"), site.GetRebateSensitive())
      .Set(QStringLiteral("%STR_REB_CPNLBL%"),
           site.GetDisplayOrderRebate() ? ShopSiteText(site, QStringLiteral("Coupon name and label")) : QString());
  // The salt is taken once and kept in the pass, because the same value has to go into the script
  // and into the rows made by GetCouponRows.
  pass.CouponSalt = GetCouponSalt(site);
  s.Set(QStringLiteral("%SC_REB_COUPONS_SALT%"), pass.CouponSalt);
  pass.CouponRows = GetCouponRows(site, pass.CouponSalt);
}

void WriteCartScript(TZvCartPass& pass) {
  TZvSite& site = pass.Site;
  TZvShopScript s(site, QStringLiteral("zvsc.shopcart"));
  // SetEvery also reaches the occurrences after the first, which Set leaves alone; %SC_MAXQTE%
  // further down is set the same way. Store country and state are joined without a separator, so
  // "US" and "CA" would give "USCA".
  s.SetEvery(QStringLiteral("%PUID_LEN%"), QStringLiteral("6"))
      .Set(QStringLiteral("%SC_LANG%"), site.FML_LangISO639.toLower())
      .Set(QStringLiteral("%SC_VENDOR_DATE_FORMAT%"), ShopJs(site.GetUserDateFormat()))
      .Set(QStringLiteral("%SC_SHOP_COUNTRY%"), ShopJs(site.GetSC_StoreCnt() + site.GetSC_StoreSta()))
      .SetFlag(QStringLiteral("%SC_USE_COUNTRIES%"), site.GetSC_UseCountries())
      .Set(QStringLiteral("%SC_LOCAL_CURRDEC%"), QString::number(site.GetSiteCurrencyDecimals()))
      .Set(QStringLiteral("%SC_SHOP_UTC_OFFSET%"), QStringLiteral("1"));
  SetShopReturnLink(site, s);
  // The order limits go through ScriptNumberText, so a stored text that is no number becomes 0
  // instead of breaking the script. The weight unit follows {W}: "kg" gives "{W}kg".
  // %SC_SEND_MAILS% needs an order address and is false in a template export; %SC_LOCAL_PREVIEW%
  // is the reverse of FGP_Publish.
  s.Set(QStringLiteral("%SC_LOCAL_CURRFORMAT%"), CurrencyFormat(site))
      .Set(QStringLiteral("%SC_LOCAL_WEIGHTDEC%"), QString::number(site.GetWeightDecimals()))
      .Set(QStringLiteral("%SC_LOCAL_WEIGHTFORMAT%"), QStringLiteral("{W}") + ShopJs(site.GetWeightUnitString()))
      .Set(QStringLiteral("%SC_LOCAL_DECIMALSEP%"), ShopJs(site.GetSiteDecimalSeparator()))
      .SetFlag(QStringLiteral("%SC_SHOW_WPRODS_IN_DM%"), site.GetDisplayShippingWeight())
      .SetFlag(QStringLiteral("%SC_TTCMODE_ENABLED%"), site.GetVATIncluded())
      .Set(QStringLiteral("%SC_TTCMODE_HIDETAXFOOT%"), QStringLiteral("false"))
      .SetFlag(QStringLiteral("%SC_DELMODE_ENABLED%"), site.GetUseShipments())
      .SetFlag(QStringLiteral("%SC_PAYMODE_ENABLED%"), site.GetShopcartPayModeEnabled())
      .Set(QStringLiteral("%SC_ALLOW_SPIN_PDELETE%"), QStringLiteral("false"))
      .Set(QStringLiteral("%SC_SHOW_PSHIPCST_BYLINE%"), QStringLiteral("true"))
      .SetEvery(QStringLiteral("%SC_MAXQTE%"), QString::number(site.GetSC_MaxItemPerOrder()))
      .Set(QStringLiteral("%SC_MINAMOUNT%"), ScriptNumberText(site.GetSC_MinOrder()))
      .Set(QStringLiteral("%SC_MAXAMOUNT%"), ScriptNumberText(site.GetSC_MaxOrder()))
      .Set(QStringLiteral("%SC_MINWEIGHT%"), ScriptNumberText(site.GetSC_MinWeight()))
      .Set(QStringLiteral("%SC_MAXWEIGHT%"), ScriptNumberText(site.GetSC_MaxWeight()))
      .SetFlag(QStringLiteral("%SC_DISPLAY_REFERENCES%"), site.GetDisplayCatalogReference())
      .SetFlag(QStringLiteral("%SC_REBATES_ENABLED%"), site.GetSC_RebatesEnabled())
      .SetFlag(QStringLiteral("%SC_REB_GLOBAL_ENABLED%"), site.GetRebateGlobalEnabled())
      .SetFlag(QStringLiteral("%SC_REB_COUPONS_ENABLED%"), site.GetRebateCouponEnabled())
      .Set(QStringLiteral("%SC_CPN_MAXL%"), QStringLiteral("20"))
      .Set(QStringLiteral("%SC_STORAGE_UID%"), ShopJs(GetSC_UID(site)))
      .Set(QStringLiteral("%SC_SC1_UON%"), QStringLiteral("true"))
      .SetFlag(QStringLiteral("%SC_SEND_MAILS%"), !site.GetOrderFormEmail().isEmpty() && !site.FGP_ExportTemplate)
      .SetFlag(QStringLiteral("%SC_LOCAL_PREVIEW%"), !site.FGP_Publish)
      .SetFlag(QStringLiteral("%SC_DISPLAYSTOCKAVAIL%"), site.GetDisplayStockAvailability())
      .SetFlag(QStringLiteral("%SC_CENTERPRICEINFO%"), site.GetCenterCatalogIndexProdInfo())
      .SetFlag(QStringLiteral("%SC_SINGLE_PRODUCT_MODE%"), site.GetSingleProductCartMode());
  SetCartLabels(site, s);
  SetCartNotification(site, s);
  s.Set(QStringLiteral("%SC_ADDITEM_DISPLAY%"), QString::number(site.GetUseCartAnimation()))
      .Set(QStringLiteral("%SC_ALERT_TIMEOUT%"), QString::number(site.GetUseCartAnimationDuration()));
  SetCartAlerts(site, s);
  SetCartRebates(pass, s);
  // The stock setting is turned round here: %SC_RTSTOCK_LIMITED% is true when the shop does not
  // allow ordering more than is in stock.
  s.SetFlag(QStringLiteral("%SC_SHOW_PRODUCT_LINKS%"), site.GetUseItemCartLinks())
      .SetFlag(QStringLiteral("%SC_RTSTOCK_LIMITED%"), !site.GetCanOrderMoreThanInStock());
  s.Save();
}

} // namespace

void SaveShopcartData(TZvCartPass& pass) {
  TraceShopStep(QStringLiteral("GenerateCartFiles.SaveShopcartData"));
  WriteCheckoutScript(pass.Site);
  WriteCartScript(pass);
  // The step is optional: with no function registered the test fails and the call is left out. It
  // comes last because WriteCartScript has filled the coupon data of the pass by then.
  if (const auto& step = CartFileSteps().SaveDataScripts) step(pass);
}
