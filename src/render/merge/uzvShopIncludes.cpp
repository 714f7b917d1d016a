/*
 * Adds to the merge state the scripts and styles a page needs for the shop. AddShopScripts() sorts
 * pages into three cases: the checkout page gets the full set with the payment modes' own scripts,
 * pages with a cart, suggested products or the second search get a smaller set, and other pages
 * get nothing. The calls are made in the order the files build on one another, with "shop" last in
 * both sets, so keep that order when adding one. The date picker files are added at checkout only
 * when the order form has a date field.
 */
#include "uzvShopIncludes.h"

#include <QtCore/QFileInfo>

#include "sDVIniFile.h"
#include "uzvCdnIntegrity.h"
#include "uzvFolders.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvPayment.h"
#include "uzvShopScriptValues.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

QString ServiceHost(const char* key, const char* def) {
  return SettingsIni()
      .ReadString(QStringLiteral("Services"), QString::fromLatin1(key), QString::fromLatin1(def))
      .trimmed();
}

// The script file of a payment mode as the page includes it: the preview copy when the
// shop templates have one, the language suffix before the extension.
QString PaymentScriptName(const TZvSite& site, QString name) {
  const QFileInfo info(name);
  const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  // The preview copy is looked for under its name without the language suffix, which is added
  // afterwards. If the suffix were "_fr", "pay.js" would become "pay_preview.js" and then
  // "pay_preview_fr.js". A name without an extension is returned unchanged.
  if (site.FGP_Preview && !ext.isEmpty()) {
    QString preview = name;
    preview.insert(name.size() - ext.size(), QStringLiteral("_preview"));
    if (QFileInfo::exists(ShopcartDir() + preview)) name = preview;
  }
  if (!site.FML_LangISO639Ext.isEmpty() && !ext.isEmpty()) {
    const qsizetype at = name.indexOf(ext);
    if (at >= 0) name.insert(at, site.FML_LangISO639Ext);
  }
  return name;
}

} // namespace

// The three parts are joined with nothing between them, so scheme must bring its own slashes and
// path must start with one.
QString NpmCdnUrl(const QString& scheme, const QString& path) {
  return scheme + ServiceHost("NpmCdnHost", "unpkg.com") + path;
}

void AddDatePickerIncludes(TZvMergeState& state) {
  const QString suffix = DatePickerLangExt(state.Site);
  state.AddScriptInclude(QStringLiteral("_scripts/jquery/ui/jquery.ui.datepicker.min.js"));
  if (!suffix.isEmpty())
    state.AddScriptInclude(QStringLiteral("_scripts/jquery/ui/locales/jquery.ui.datepicker-") + suffix +
                           QStringLiteral(".js"));
  state.AddScriptInclude(QStringLiteral("_scripts/jquery/ui/validate.js"));
  state.AddStyleInclude(QStringLiteral("_scripts/jquery/datepicker/daterangepicker.css"));
  // The days of the next and previous months, the days out of reach and the chosen day read
  // at the contrast of text (4.5:1), over the picker's own rules whichever comes later.
  state.CssIncludes += QStringLiteral(
      "<style>.daterangepicker .calendar-table th, .daterangepicker .calendar-table td{padding:0}"
      ".daterangepicker .calendar-table td.off, .daterangepicker .calendar-table td.off.in-range, "
      ".daterangepicker .calendar-table td.off.start-date, .daterangepicker .calendar-table td.off.end-date, "
      ".daterangepicker .calendar-table td.disabled{color:#737373}"
      ".daterangepicker .calendar-table td.active, .daterangepicker .calendar-table td.active:hover"
      "{background-color:#2f6fa7;color:#fff}</style>");
  // The date range picker is built on moment, which therefore has to come before it.
  state.AddScriptInclude(QStringLiteral("_scripts/jquery/datepicker/moment-with-locales.min.js"));
  // For "en" only this variable is left out; the locale file above is still included.
  if (!suffix.isEmpty() && suffix != QLatin1String("en"))
    state.JsIncludes += QStringLiteral("<script>var page_lang=\"") + suffix + QStringLiteral("\";</script>");
  state.AddScriptInclude(QStringLiteral("_scripts/jquery/datepicker/daterangepicker.min.js"));
}

bool OrderFormHasDateField(const TZvSite& site) {
  const TXMLTag* fields = site.XMLData() ? site.XMLData()->FindTag(QStringLiteral("site.shopcart.order.form.formfields"))
                                         : nullptr;
  if (!fields) return false;
  for (const TXMLTag* field : fields->Children()) {
    if (field->Name() != QLatin1String("formfield")) continue;
    // A field without a type counts as an input, one without a validator as having none. The
    // prefix test accepts every validator whose name starts with "date", "datetime" as well as
    // "date".
    if (field->ReadString(QStringLiteral("type"), QStringLiteral("input")) == QLatin1String("input") &&
        field->ReadString(QStringLiteral("validator.type"), QStringLiteral("none")).startsWith(QLatin1String("date")))
      return true;
  }
  return false;
}

void AddShopScripts(TZvMergeState& state) {
  TZvSite& site = state.Site;
  const TZvPageContext& ctx = state.Context;
  const QString cookie =
      QStringLiteral("_scripts/") + (site.FGP_Design ? QStringLiteral("_design") : QStringLiteral("cookie")) +
      QStringLiteral("/jquery.ckie.min.js");
  auto shop = [&](const char* name) {
    state.AddScriptInclude(QStringLiteral("_zvsc/") + QString::fromLatin1(name) + site.FML_LangISO639Ext +
                               QStringLiteral(".js"),
                           true);
  };
  auto realtimeStock = [&] {
    if (site.GetUseISForm2mailRealtimeStock())
      state.AddScriptInclude(QStringLiteral("_iserv/zvsc/data/realtime.stock.js"), true);
  };

  if (IsPfn(ctx.Topic, ZvPfnCheckout)) {
    if (OrderFormHasDateField(site)) AddDatePickerIncludes(state);
    state.AddScriptInclude(cookie);
    state.AddStyleInclude(QStringLiteral("_scripts/colorbox/colorbox.css"), QStringLiteral("screen"));
    state.AddScriptInclude(QStringLiteral("_scripts/colorbox/jquery.colorbox-min.js"));
    state.AddScriptInclude(QStringLiteral("_scripts/security/crypto.js"));
    for (const char* name : {"zvsc.common", "zvsc.checkout", "zvsc.custform", "zvsc.data"}) shop(name);
    realtimeStock();
    for (const char* name : {"zvsc.delmode", "zvsc.paymode", "zvsc.paywith", "zvsc.shopcart"}) shop(name);

    // The closing includes come whether or not every payment mode could be read.
    auto closing = [&] {
      // The browser refuses a file whose hash differs from its integrity value, so the Leaflet
      // version in the paths and the files the hashes are made from must change together. The
      // style sheet link travels in JsIncludes with the scripts. Leaflet is added ahead of the
      // parcel shop picker.
      if (!site.FGP_Design && site.GetShipmentWidgets().contains(QLatin1String("WID_MONDIALRELAY"))) {
        const QString js = NpmCdnUrl(site.FGP_HTTP_S, QStringLiteral("/leaflet@1.7.1/dist/leaflet.js"));
        const QString css = NpmCdnUrl(site.FGP_HTTP_S, QStringLiteral("/leaflet@1.7.1/dist/leaflet.css"));
        state.JsIncludes += QStringLiteral("<script src=\"") + js + QStringLiteral("\" integrity=\"") +
                            CdnFileIntegrity(QStringLiteral("leaflet/leaflet.js"), QStringLiteral("sha512")) +
                            QStringLiteral("\" crossorigin=\"\"></script>");
        state.JsIncludes += QStringLiteral("<link rel=\"stylesheet\" href=\"") + css + QStringLiteral("\" integrity=\"") +
                            CdnFileIntegrity(QStringLiteral("leaflet/leaflet.css"), QStringLiteral("sha512")) +
                            QStringLiteral("\" crossorigin=\"\">");
        state.JsIncludes += QStringLiteral("<script src=\"") + site.FGP_HTTP_S +
                            ServiceHost("MondialRelayWidgetHost", "widget.mondialrelay.com") +
                            QStringLiteral("/parcelshop-picker/jquery.plugin.mondialrelay.parcelshoppicker.min.js"
                                           "\"></script>");
      }
      for (const char* name : {"zvsc.shopcart", "zvsc.validate", "shop"}) shop(name);
    };
    // When reading a payment mode throws, the scripts added so far stay, the closing ones follow
    // and the error still reaches the caller. The normal call of closing() stands outside the try
    // block, so an error inside it cannot make it run twice.
    try {
      for (const TXMLTag* element : site.GetXmlPayments()) {
        const TZvPayment payment(element);
        if (!payment.GetEnabled()) continue;
        const QString file = payment.ReadString(QStringLiteral("payment.scriptfiles.scriptfile.filename"));
        if (file.isEmpty()) continue;
        state.AddScriptInclude(QStringLiteral("_zvsc/") + PaymentScriptName(site, file), true);
      }
    } catch (...) {
      closing();
      throw;
    }
    closing();
    return;
  }

  const TZvTopic* topic = ctx.PageTopic();
  const bool search2 = IsPfn(ctx.Topic, ZvPfnSearch2);
  const bool cart = topic && topic->GetUseCart();
  // The page text is searched only when the topic has no cart, since a cart already brings the
  // same files.
  const bool suggested = topic && !cart && state.PageHtml.contains(QLatin1String("<div class=\"suggProd "));
  if (!search2 && !cart && !suggested) return;
  state.AddScriptInclude(cookie);
  state.AddStyleInclude(QStringLiteral("_scripts/colorbox/colorbox.css"), QStringLiteral("screen"));
  state.AddScriptInclude(QStringLiteral("_scripts/colorbox/jquery.colorbox-min.js"));
  for (const char* name : {"zvsc.common", "zvsc.checkout", "zvsc.data"}) shop(name);
  realtimeStock();
  shop("zvsc.shopcart");
  // The one difference between the three kinds of page here; it is added after the cart script and
  // before "shop".
  if (search2) shop("zvsc.search2");
  shop("shop");
}
