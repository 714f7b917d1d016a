// The include tags of a page: one tag per address, the cache breaker of design pages, module
// scripts, the cart animation's box, the integrity of CDN copies, and the date-picker and
// shop families.
#include "../generate/zvPageGenTestSupport.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>

#include "uzvShopIncludes.h"

namespace test_uzvShopIncludes {

// Gives each test a merge state for a page it chooses and helpers to read the collected tags.
// Tests call Pass before State, so that the state is made under the mode and language being
// tested.
class IncludeTagsTest : public zvtest::PageGenTest {
protected:
  // The state is built on the context, so it is declared after it: members are destroyed in
  // reverse order and the state goes first.
  std::unique_ptr<TZvPageContext> FCtx;
  std::unique_ptr<TZvMergeState> FState;
  // A fresh merge state of a page of the site.
  TZvMergeState& State(const TZvTopicRef& ref = TZvTopicRef::Pseudo(ZvPfnMessage), const QString& body = {}) {
    // The old state is dropped before its context is replaced, so it never outlives the object it
    // was built on. A reference returned by an earlier call is dangling from here on.
    FState.reset();
    FCtx = std::make_unique<TZvPageContext>(*FSite, ref);
    FState = std::make_unique<TZvMergeState>(*FCtx, body);
    return *FState;
  }
  // The addresses of the script tags, in order.
  static QStringList Sources(const QString& includes) {
    QStringList list;
    // The capture stops at a quote or a question mark, so a cache breaker is cut off the address.
    // Inline scripts have no src and are skipped.
    static const QRegularExpression re(QStringLiteral("<script src=\"([^\"?]*)"));
    for (auto it = re.globalMatch(includes); it.hasNext();) list << it.next().captured(1);
    return list;
  }
  // With a null script the payment gets no scriptfiles entry at all, which is the case of a
  // payment method without a script.
  TXMLTag* AddPayment(const char* name, bool enabled, const char* script) {
    TXMLTag* p = FSite->XMLData()->FindTag("site.shopcart.payments", true)->AddChild("payment");
    p->WriteString("name", name);
    p->WriteBool("enabled", enabled);
    if (script) p->FindTag("scriptfiles", true)->AddChild("scriptfile")->WriteString("filename", script);
    return p;
  }
};

// The cast gives EXPECT_EQ an int on both sides, whatever width Qt's count returns.
int Count(const QString& text, const QString& what) { return int(text.count(what)); }

TEST_F(IncludeTagsTest, ScriptTagsOncePerAddress) {
  Pass("publish");
  TZvMergeState& s = State();
  // The result tells whether a tag was added: true the first time, false when the address is
  // already present.
  EXPECT_TRUE(s.AddScriptInclude("_scripts/lib/player.min.js"));
  EXPECT_FALSE(s.AddScriptInclude("_scripts/lib/player.min.js"));
  // An address inside a longer one counts as present.
  EXPECT_FALSE(s.AddScriptInclude("lib/player.min.js"));
  // The upper-case ending shows that the module type is chosen without regard to case.
  EXPECT_TRUE(s.AddScriptInclude("_scripts/lib/player.MJS"));
  EXPECT_EQ(s.JsIncludes, "<script src=\"_scripts/lib/player.min.js\"></script>"
                          "<script src=\"_scripts/lib/player.MJS\" type=\"module\"></script>");
  EXPECT_TRUE(s.AddStyleInclude("_scripts/a.css", "screen"));
  // The address alone decides: leaving out the media value does not make this a new style sheet.
  EXPECT_FALSE(s.AddStyleInclude("_scripts/a.css"));
  EXPECT_TRUE(s.AddStyleInclude("_scripts/b.css"));
  EXPECT_EQ(s.CssIncludes, "<link rel=\"stylesheet\" media=\"screen\" href=\"_scripts/a.css\">"
                           "<link rel=\"stylesheet\" href=\"_scripts/b.css\">");
}

TEST_F(IncludeTagsTest, CacheBreakerOnlyInDesignWithTheFlag) {
  // Only the first row has both design mode and the flag, and only it may carry a query. The
  // patterns are anchored at both ends and match the four characters by class, not by value.
  const struct {
    const char* mode;
    bool noCache;
    const char* pattern;
  } cases[] = {
      {"design", true, "^<script src=\"_zvsc/zvsc\\.data\\.js\\?[0-9A-Za-z]{4}\"></script>$"},
      {"design", false, "^<script src=\"_zvsc/zvsc\\.data\\.js\"></script>$"},
      {"preview", true, "^<script src=\"_zvsc/zvsc\\.data\\.js\"></script>$"},
      {"publish", true, "^<script src=\"_zvsc/zvsc\\.data\\.js\"></script>$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.noCache ? " no-cache" : ""));
    Pass(c.mode);
    TZvMergeState& s = State();
    s.AddScriptInclude("_zvsc/zvsc.data.js", c.noCache);
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.pattern)).match(s.JsIncludes).hasMatch())
        << s.JsIncludes.toStdString();
  }
}

TEST_F(IncludeTagsTest, CartAnimationBoxBeforeTheFirstCartScriptOnly) {
  Pass("publish");
  // Only animation 1 produces the box. Dark text adds the colour style, while the background is
  // written just when it differs from #333333, as the second and third rows show.
  const struct {
    int animation;
    bool dark;
    const char* colour;
    const char* box;
  } cases[] = {
      {1, false, "#333333", "<div id=\"snackbar\"></div>"},
      {1, true, "#333333", "<div id=\"snackbar\" style=\"color:#000;\"></div>"},
      {1, true, "#ff0000", "<div id=\"snackbar\" style=\"color:#000;background-color:#ff0000;\"></div>"},
      {0, false, "#333333", ""},
      {2, false, "#333333", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animation);
    FSite->SetUseCartAnimation(c.animation);
    FSite->SetUseCartAnimationDarkText(c.dark);
    FSite->SetUseCartAnimationBkgColor(c.colour);
    // Each row needs a fresh state: tags and the box already present in an old one would suppress
    // the new ones.
    TZvMergeState& s = State();
    // The common script comes first to show that a script other than a cart script does not bring
    // the box. The repeated cart script and its German variant then show that the box is not added
    // again.
    s.AddScriptInclude("_zvsc/zvsc.common.js");
    s.AddScriptInclude("_zvsc/zvsc.shopcart.js");
    s.AddScriptInclude("_zvsc/zvsc.shopcart.js");
    s.AddScriptInclude("_zvsc/zvsc.shopcart-de.js");
    EXPECT_EQ(s.JsIncludes, "<script src=\"_zvsc/zvsc.common.js\"></script>" + QString::fromLatin1(c.box) +
                                "<script src=\"_zvsc/zvsc.shopcart.js\"></script>"
                                "<script src=\"_zvsc/zvsc.shopcart-de.js\"></script>");
  }
}

TEST_F(IncludeTagsTest, IntegrityOfCdnCopiesFromTheShippedFiles) {
  InstallIntegrityValues();
  Pass("publish");
  // Builds the expected value in the browser's integrity format, the algorithm name and the base64
  // digest. Hashing the shipped file keeps the test right when that file is replaced by another
  // release.
  auto digest = [](const char* file) -> QString {
    return "sha384-" + QString::fromLatin1(
                           QCryptographicHash::hash(zvtest::ReadBytes(zvtest::DataDir() + "/templates/scripts/" + file),
                                                    QCryptographicHash::Sha384)
                               .toBase64());
  };
  TZvMergeState& s = State();
  s.AddScriptInclude("https://cdnjs.cloudflare.com/ajax/libs/jquery/3.7.1/jquery.min.js");
  s.AddStyleInclude("https://cdnjs.cloudflare.com/ajax/libs/font-awesome/4.3.0/css/font-awesome.min.css");
  // The local copy gets its own tag without integrity. Its path does not occur inside the CDN
  // address, so it does not count as a duplicate.
  s.AddScriptInclude("_scripts/jquery/jquery.min.js");
  EXPECT_EQ(s.JsIncludes, "<script src=\"https://cdnjs.cloudflare.com/ajax/libs/jquery/3.7.1/jquery.min.js\" "
                          "integrity=\"" + digest("jquery/jquery.min.js") +
                              "\" crossorigin=\"anonymous\"></script><script src=\"_scripts/jquery/jquery.min.js\">"
                              "</script>");
  EXPECT_EQ(s.CssIncludes, "<link rel=\"stylesheet\" href=\"https://cdnjs.cloudflare.com/ajax/libs/font-awesome/4.3.0/"
                           "css/font-awesome.min.css\" integrity=\"" +
                               digest("bootstrap/css/font-awesome.min.css") + "\" crossorigin=\"anonymous\">");
  // An address with no known value gives an empty string, not a guess or an error.
  EXPECT_EQ(CdnIntegrity("https://example.com/other.js"), "");
}

TEST_F(IncludeTagsTest, DatePickerFamilyWithItsLanguage) {
  const QString locales = ScriptsDir() + "jquery/ui/locales/";
  QDir().mkpath(locales);
  // Empty files are enough, as the choice of locale script depends on which files exist. For "en"
  // there is only an en-US file at first, so that one is taken.
  zvtest::WriteBytes(locales + "jquery.ui.datepicker-de.js", "");
  zvtest::WriteBytes(locales + "jquery.ui.datepicker-en-US.js", "");
  const struct {
    const char* lang;
    const char* locale;  // the locale script's suffix, empty for none
    bool pageLang;
  } cases[] = {{"de", "de", true}, {"en", "en-US", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    Pass("publish", c.lang);
    TZvMergeState& s = State();
    AddDatePickerIncludes(s);
    // The second call shows what is repeated. Linked files stay single because their address is
    // found, while the inline style and the page_lang script have no address and appear once per
    // call, hence the counts of 2 below.
    AddDatePickerIncludes(s);
    QStringList expected = {"_scripts/jquery/ui/jquery.ui.datepicker.min.js",
                            "_scripts/jquery/ui/locales/jquery.ui.datepicker-" + QString::fromLatin1(c.locale) + ".js",
                            "_scripts/jquery/ui/validate.js", "_scripts/jquery/datepicker/moment-with-locales.min.js",
                            "_scripts/jquery/datepicker/daterangepicker.min.js"};
    EXPECT_EQ(Sources(s.JsIncludes), expected);
    EXPECT_EQ(Count(s.CssIncludes, "daterangepicker.css"), 1);
    EXPECT_EQ(Count(s.CssIncludes, "<style>.daterangepicker .calendar-table th"), 2);
    // The variable holds the suffix of the locale script found, so a page in "en" gets "en-US"
    // here.
    EXPECT_EQ(Count(s.JsIncludes, "<script>var page_lang=\"" + QString::fromLatin1(c.locale) + "\";</script>"),
              c.pageLang ? 2 : 0);
  }
  // "en" alone, or no locale script at all: no language script.
  QFile::remove(locales + "jquery.ui.datepicker-en-US.js");
  zvtest::WriteBytes(locales + "jquery.ui.datepicker-en.js", "");
  Pass("publish", "en");
  TZvMergeState& en = State();
  AddDatePickerIncludes(en);
  // With only the plain "en" file its locale script is still linked, but page_lang is not set.
  EXPECT_TRUE(en.JsIncludes.contains("jquery.ui.datepicker-en.js"));
  EXPECT_FALSE(en.JsIncludes.contains("page_lang"));
  QFile::remove(locales + "jquery.ui.datepicker-en.js");
  // This call destroys the state behind the reference en, so the checks on en have to stand above
  // it.
  TZvMergeState& none = State();
  AddDatePickerIncludes(none);
  EXPECT_FALSE(none.JsIncludes.contains("locales/"));
  EXPECT_FALSE(none.JsIncludes.contains("page_lang"));
}

TEST_F(IncludeTagsTest, OrderFormDateField) {
  // A field counts as a date field when its validator is "date" or "dateus" and its type is
  // "input" or not stored. A select with the same validator does not count.
  const struct {
    const char* type;       // nullptr: none stored
    const char* validator;  // nullptr: none stored
    bool date;
  } cases[] = {
      {nullptr, "date", true},   {"input", "dateus", true}, {"input", "email", false},
      {"select", "date", false}, {nullptr, nullptr, false},
  };
  // Checked before the loop, while the order form has no fields of the test's own.
  EXPECT_FALSE(OrderFormHasDateField(*FSite));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type ? c.type : "-") + " " + (c.validator ? c.validator : "-"));
    // The field list is emptied for each row; otherwise the date field of the first row would keep
    // the answer true in all later ones. The loop relies on a deleted child leaving Children().
    TXMLTag* fields = FSite->XMLData()->FindTag("site.shopcart.order.form.formfields", true);
    while (!fields->Children().isEmpty()) delete fields->Children().last();
    TXMLTag* field = fields->AddChild("formfield");
    if (c.type) field->WriteString("type", c.type);
    if (c.validator) field->WriteString("validator.type", c.validator);
    EXPECT_EQ(OrderFormHasDateField(*FSite), c.date);
  }
}

TEST_F(IncludeTagsTest, CheckoutScriptsInOrderWithPaymentModes) {
  // Only paypal gets a preview file. In the preview row its script therefore changes to the
  // _preview name, while the "own" payment keeps its plain one.
  zvtest::WriteBytes(ShopcartDir() + "pm_paypal_preview.js", "");
  AddPayment("paypal", true, "pm_paypal.js");
  // The disabled payment and the next one, which has no script, must leave no trace in the
  // expected list.
  AddPayment("check", false, "pm_check.js");
  AddPayment("wire", true, nullptr);
  AddPayment("own", true, "pm_own.js");
  // Brings in realtime.stock.js, which stands right after the data script and carries no language
  // extension.
  FSite->SetUseISForm2mailRealtimeStock(true);
  const struct {
    const char* mode;
    const char* lang;
    const char* paypal;
    const char* own;
  } cases[] = {
      {"publish", "en", "_zvsc/pm_paypal.js", "_zvsc/pm_own.js"},
      {"preview", "en", "_zvsc/pm_paypal_preview.js", "_zvsc/pm_own.js"},
      {"publish", "de", "_zvsc/pm_paypal-de.js", "_zvsc/pm_own-de.js"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.lang);
    Pass(c.mode, c.lang);
    // Read after Pass, which sets the language of the row. The extension goes into the names under
    // _zvsc but not into the libraries under _scripts.
    const QString x = FSite->FML_LangISO639Ext;
    TZvMergeState& s = State(TZvTopicRef::Pseudo(ZvPfnCheckout));
    AddShopScripts(s);
    const QStringList expected = {"_scripts/cookie/jquery.ckie.min.js",
                                  "_scripts/colorbox/jquery.colorbox-min.js",
                                  "_scripts/security/crypto.js",
                                  "_zvsc/zvsc.common" + x + ".js",
                                  "_zvsc/zvsc.checkout" + x + ".js",
                                  "_zvsc/zvsc.custform" + x + ".js",
                                  "_zvsc/zvsc.data" + x + ".js",
                                  "_iserv/zvsc/data/realtime.stock.js",
                                  "_zvsc/zvsc.delmode" + x + ".js",
                                  "_zvsc/zvsc.paymode" + x + ".js",
                                  "_zvsc/zvsc.paywith" + x + ".js",
                                  "_zvsc/zvsc.shopcart" + x + ".js",
                                  c.paypal,
                                  c.own,
                                  "_zvsc/zvsc.validate" + x + ".js",
                                  "_zvsc/shop" + x + ".js"};
    // Comparing the whole list checks the order and also that nothing else was added, such as a
    // script for the disabled payment.
    EXPECT_EQ(Sources(s.JsIncludes), expected);
    EXPECT_EQ(s.CssIncludes, "<link rel=\"stylesheet\" media=\"screen\" href=\"_scripts/colorbox/colorbox.css\">");
    // No shipment with a parcel-shop widget is set up here, so the map library must stay out even
    // on the checkout page.
    EXPECT_FALSE(s.JsIncludes.contains("leaflet"));
  }
  // A date field brings the date pickers first; design pages take the design cookie plug-in.
  FSite->XMLData()->FindTag("site.shopcart.order.form.formfields", true)->AddChild("formfield")->WriteString(
      "validator.type", "date");
  Pass("design");
  TZvMergeState& s = State(TZvTopicRef::Pseudo(ZvPfnCheckout));
  AddShopScripts(s);
  const QStringList sources = Sources(s.JsIncludes);
  // An assertion that stops the test, because first() must not be called on an empty list.
  ASSERT_FALSE(sources.isEmpty());
  EXPECT_EQ(sources.first(), "_scripts/jquery/ui/jquery.ui.datepicker.min.js");
  EXPECT_TRUE(sources.contains("_scripts/_design/jquery.ckie.min.js"));
}

TEST_F(IncludeTagsTest, ParcelShopPickerOnCheckoutOutsideDesign) {
  InstallIntegrityValues();
  // The picker needs this switch, a shipment marked as used and the widget name on that shipment;
  // the test sets all three.
  FSite->XMLData()->WriteBool("site.shopcart.shipments_used", true);
  TXMLTag* shipment = FSite->XMLData()->FindTag("site.shopcart.shipments", true)->AddChild("shipment");
  shipment->SetAttr("used", "yes");
  shipment->WriteString("widget", "WID_MONDIALRELAY");
  // Confirms the set-up first, so a failure in the loop points to AddShopScripts and not to a
  // shipment the site did not recognise.
  ASSERT_TRUE(FSite->GetShipmentWidgets().contains("WID_MONDIALRELAY"));
  for (const char* mode : {"publish", "design"}) {
    SCOPED_TRACE(mode);
    Pass(mode);
    FSite->FGP_HTTP_S = "https://";
    TZvMergeState& s = State(TZvTopicRef::Pseudo(ZvPfnCheckout));
    AddShopScripts(s);
    const bool shown = QLatin1String(mode) == QLatin1String("publish");
    // Each check compares presence with the expected flag, so the design pass fails if even one of
    // the picker's parts appears. The map's style sheet is looked for in JsIncludes as well, as it
    // is written next to its script.
    EXPECT_EQ(s.JsIncludes.contains("<script src=\"https://unpkg.com/leaflet@1.7.1/dist/leaflet.js\" integrity=\"sha512-"),
              shown);
    EXPECT_EQ(s.JsIncludes.contains("<link rel=\"stylesheet\" href=\"https://unpkg.com/leaflet@1.7.1/dist/leaflet.css\" "
                                    "integrity=\"sha512-"),
              shown);
    // The two tags are matched as one string, which fixes the place of the picker directly before
    // the validation script.
    EXPECT_EQ(s.JsIncludes.contains("/parcelshop-picker/jquery.plugin.mondialrelay.parcelshoppicker.min.js\"></script>"
                                    "<script src=\"_zvsc/zvsc.validate"),
              shown);
  }
}

TEST_F(IncludeTagsTest, ShopScriptsOfCartSuggestionAndCatalogueSearchPages) {
  Pass("publish");
  TZvTopic* shop = Topic("Catal001");
  // The part shared by the three kinds of page. Each adds shop.js at the end, and the search page
  // puts its own script before it.
  const QStringList base = {"_scripts/cookie/jquery.ckie.min.js", "_scripts/colorbox/jquery.colorbox-min.js",
                            "_zvsc/zvsc.common.js",           "_zvsc/zvsc.checkout.js",
                            "_zvsc/zvsc.data.js",             "_zvsc/zvsc.shopcart.js"};
  // The catalogue search page.
  TZvMergeState& search = State(TZvTopicRef::Pseudo(ZvPfnSearch2));
  AddShopScripts(search);
  EXPECT_EQ(Sources(search.JsIncludes), base + QStringList({"_zvsc/zvsc.search2.js", "_zvsc/shop.js"}));
  // A topic with the cart.
  shop->SetUsePrice(true);
  // Price and cart are switched on only after the search page was checked, so that page gets its
  // scripts without any help from the topic.
  shop->SetUseCart(true);
  TZvMergeState& cart = State(TZvTopicRef::Of(shop));
  AddShopScripts(cart);
  EXPECT_EQ(Sources(cart.JsIncludes), base + QStringList({"_zvsc/shop.js"}));
  // Suggested products on a page without cart; any other page gets nothing.
  TZvMergeState& suggested = State(TZvTopicRef::Of(Topic("About001")), "<div class=\"suggProd span4\"></div>");
  AddShopScripts(suggested);
  EXPECT_EQ(Sources(suggested.JsIncludes), base + QStringList({"_zvsc/shop.js"}));
  for (const TZvTopicRef& ref : {TZvTopicRef::Of(Topic("About001")), TZvTopicRef::Pseudo(ZvPfnSearch)}) {
    TZvMergeState& other = State(ref, "<div class=\"suggProd\"></div>");
    AddShopScripts(other);
    // Both collections must stay empty: a page without shop functions gets neither scripts nor the
    // colorbox style.
    EXPECT_EQ(other.JsIncludes, "");
    EXPECT_EQ(other.CssIncludes, "");
  }
}

} // namespace test_uzvShopIncludes
