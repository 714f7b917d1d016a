/*
 * Checks site settings for the order form, rebates, sitemap, optimizer and number formats. Plain
 * settings go through tables of path, default and second value. The other tests cover getters
 * whose answer is worked out at reading, from the site's locale, the interface language, a master
 * switch or a fallback for empty text. The rule that ties them together is that such a setter
 * compares the new value with what its getter gives at that moment, and stores nothing when they
 * are equal.
 */
#include "zvAccessorCases.h"

namespace test_uzvSiteSettingsOptimizer {

using zvtest::SiteAccessorCase;
using zvtest::SiteTest;

namespace {

class OptimizerSettingsTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    QDir().mkpath(DataDir());
    // English is chosen before the first read, because the default weight unit expected in the
    // tests depends on it.
    SetInterfaceLanguage("en");
    FSite = NewSite();
  }
  void TearDown() override {
    // The site goes first, while what the base class set up still exists.
    FSite.reset();
    SiteTest::TearDown();
  }
  void SetInterfaceLanguage(const QString& code) {
    SettingsIni().WriteString("General", "Language", code);
  }
  std::unique_ptr<TZvSite> FSite;
};

// The rows run one after another on the same site, so a row must not count on a path that an
// earlier row writes. After the path come the default, a second, different value and the kind of
// setter to check.
TEST_F(OptimizerSettingsTest, PlainAccessorsKeepPathDefaultAndSetterKind) {
  const SiteAccessorCase<bool> bools[] = {
      ZV_CASE(bool, OrderFormBillingUsed, "site.shopcart.order.form.billingform.used", false, true, CartIfChanged),
      ZV_CASE(bool, OrderFormBillingOpened, "site.shopcart.order.form.billingform.opened", false, true, CartIfChanged),
      ZV_CASE(bool, OrderFormNotes, "site.shopcart.order.form.notes", true, false, CartIfChanged),
      ZV_CASE(bool, OptimTopicsNotPublished, "site.general.optimizer.topicsnotpublished", true, false, Marks),
      ZV_CASE(bool, OptimTopicsNotSEO, "site.general.optimizer.topicsnotseo", true, false, Marks),
      ZV_CASE(bool, OptimIgnoreWarnings, "site.general.optimizer.ignorewarnings", false, true, Marks),
      ZV_CASE(bool, OptimStopPublishOnErrors, "site.general.optimizer.publishstopmax", false, true, Marks),
      ZV_CASE(bool, SC_RebatesEnabled, "site.shopcart.rebates.enabled", false, true, CartIfChanged),
      ZV_CASE(bool, RebateSensitive, "site.shopcart.rebates.casesensitive", false, true, CartIfChanged),
      ZV_CASE(bool, DisplayOrderRebate, "site.shopcart.rebates.orderdisplay", true, false, CartIfChanged),
      ZV_CASE(bool, UseSmileys, "site.general.smileys.enabled", false, true, Marks),
      ZV_CASE(bool, UseRSS, "site.general.rss.enabled", false, true, Marks),
      ZV_CASE(bool, AddProductsToSitemap, "site.general.sitemap.add_products", false, true, Marks),
      ZV_CASE(bool, UseSitemap, "site.general.sitemap.enabled", true, false, Marks),
      ZV_CASE(bool, UseSitemapImg, "site.general.sitemap.img.enabled", false, true, Marks),
      ZV_CASE(bool, SitemapImgExternal, "site.general.sitemap.img.external", true, false, Marks),
      ZV_CASE(bool, SitemapImgAlbum, "site.general.sitemap.img.filter.album", true, false, Marks),
      ZV_CASE(bool, SitemapImgCatalog, "site.general.sitemap.img.filter.catalog", true, false, Marks),
      ZV_CASE(bool, SitemapImgPage, "site.general.sitemap.img.filter.page", false, true, Marks),
  };
  for (const auto& c : bools) zvtest::CheckAccessor(*FSite, c);

  const SiteAccessorCase<int> ints[] = {
      ZV_CASE(int, OptimMaxAccepted, "site.general.optimizer.maxaccepted", 3, 7, MarksIfChanged),
      ZV_CASE(int, WeightDecimals, "site.general.weightdecimals", 3, 1, CartIfChanged),
      ZV_CASE(int, SubmenuIndicatorDisplay, "site.general.submenu_indicators.display", 0, 2, MarksIfChanged),
      ZV_CASE(int, SitemapImgMinSize, "site.general.sitemap.img.minsize", 240, 800, Marks),
  };
  for (const auto& c : ints) zvtest::CheckAccessor(*FSite, c);

  const SiteAccessorCase<QString> texts[] = {
      ZV_CASE(QString, OrderFormEmail, "site.shopcart.order.email", "", "orders@example.com", CartIfChanged),
      ZV_CASE(QString, OrderFormSubmitAction, "site.shopcart.order.submit.action", "order2mail", "script",
              CartIfChanged),
      ZV_CASE(QString, OrderFormSubmitScript, "site.shopcart.order.submit.script", "", "https://example.com/o.php",
              CartIfChanged),
      ZV_CASE(QString, OptimDeadLinkFrequency, "site.general.optimizer.deadlink.frequency", "daily", "weekly", Marks),
      ZV_CASE(QString, WeightUnitString, "site.general.weightunitstring", " Lbs.", " oz", CartIfChanged),
  };
  for (const auto& c : texts) zvtest::CheckAccessor(*FSite, c);
}

// One site goes through all four locales, which works because nothing gets stored on the way.
// Setting 0 decimals under 1041 is no change, since that locale gives 0, while 3 under 1033, where
// the locale gives 2, is stored.
TEST_F(OptimizerSettingsTest, FormatsFollowTheSiteLocaleUntilSet) {
  struct Case {
    LCID lcid;
    const char* separator;
    const char* position;
    const char* symbol;
    int decimals;
  } cases[] = {
      {1033, ".", "before", "$", 2},                           // English (United States)
      {1036, ",", "after", " \xe2\x82\xac", 2},                // French (France): blank, then the euro sign
      {2055, ".", "after", " CHF", 2},                         // German (Switzerland): a blank, then the code
      {1041, ".", "before", "\xef\xbf\xa5", 0},                // Japanese: no decimals
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lcid);
    FSite->SetSiteLCID(c.lcid);
    EXPECT_EQ(FSite->GetSiteDecimalSeparator(), c.separator);
    EXPECT_EQ(FSite->GetSiteCurrencyFormat(), c.position);
    EXPECT_EQ(FSite->GetSiteCurrencyString(), QString::fromUtf8(c.symbol));
    EXPECT_EQ(FSite->GetSiteCurrencyDecimals(), c.decimals);
    // Choosing what the locale gives stores nothing: the site keeps following its locale.
    FSite->SetModified(false);
    // The modified mark was cleared just before, so one seen below could come only from these two
    // setters.
    FSite->SetSiteCurrencyDecimals(c.decimals);
    FSite->SetSiteCurrencyFormat(c.position);
    EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.currencydecimals"));
    EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.currencyformat"));
    EXPECT_FALSE(FSite->GetModified());
  }
  // Once set, a value stays whatever the locale says.
  FSite->SetSiteLCID(1033);
  const QString script = zvtest::PutShopScript(*FSite);
  FSite->SetSiteCurrencyDecimals(3);
  // A real change, from the locale's 2 to 3, also deletes the shop script.
  EXPECT_FALSE(QFileInfo::exists(script));
  FSite->SetSiteLCID(1041);
  EXPECT_EQ(FSite->GetSiteCurrencyDecimals(), 3);
  // This stored text counts as not set, so the locale decides again.
  FSite->XMLData()->WriteString("site.general.currencyformat", "<undef>");
  EXPECT_EQ(FSite->GetSiteCurrencyFormat(), "before");
}

// The unit is worked out at each read, not when the site is made, so a language change shows at
// once on the open site.
TEST_F(OptimizerSettingsTest, WeightUnitFollowsTheInterfaceLanguageAtReading) {
  EXPECT_EQ(FSite->GetWeightUnitString(), " Lbs.");
  SetInterfaceLanguage("fr");
  EXPECT_EQ(FSite->GetWeightUnitString(), " kg");
  // Setting what the French interface shows stores nothing, so English shows pounds again.
  FSite->SetWeightUnitString(" kg");
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.general.weightunitstring"));
  SetInterfaceLanguage("en");
  EXPECT_EQ(FSite->GetWeightUnitString(), " Lbs.");
}

// Both switches read false while rebates are off, whatever is stored; the stored 1 shows again as
// soon as the master switch is on.
TEST_F(OptimizerSettingsTest, RebateSwitchesAreGatedByTheMasterSwitch) {
  TXMLParser* doc = FSite->XMLData();
  doc->WriteString("site.shopcart.rebates.globalenabled", "1");
  doc->WriteString("site.shopcart.rebates.couponenabled", "1");
  EXPECT_FALSE(FSite->GetRebateGlobalEnabled());
  EXPECT_FALSE(FSite->GetRebateCouponEnabled());
  FSite->SetSC_RebatesEnabled(true);
  EXPECT_TRUE(FSite->GetRebateGlobalEnabled());
  EXPECT_TRUE(FSite->GetRebateCouponEnabled());

  // Without rebates the setter compares with the gated false: true is always written.
  FSite->SetSC_RebatesEnabled(false);
  // Removed so that the 1 read back below can come only from the setter.
  doc->DeleteTag("site.shopcart.rebates.couponenabled");
  FSite->SetModified(false);
  FSite->SetRebateCouponEnabled(true);
  EXPECT_EQ(doc->ReadString("site.shopcart.rebates.couponenabled"), "1");
  EXPECT_TRUE(FSite->GetModified());
  FSite->SetModified(false);
  FSite->SetRebateCouponEnabled(false); // equals the gated value: nothing happens
  // The stored 1 survives a set to false, so the switch would read true again once rebates are
  // enabled.
  EXPECT_EQ(doc->ReadString("site.shopcart.rebates.couponenabled"), "1");
  EXPECT_FALSE(FSite->GetModified());
}

// An empty stored action reads as the default, and the setter compares with that reading, so
// setting the default leaves the empty text in place and the site unmarked.
TEST_F(OptimizerSettingsTest, EmptySubmitActionReadsOrderToMail) {
  FSite->XMLData()->WriteString("site.shopcart.order.submit.action", "");
  EXPECT_EQ(FSite->GetOrderFormSubmitAction(), "order2mail");
  FSite->SetModified(false);
  FSite->SetOrderFormSubmitAction("order2mail");
  EXPECT_FALSE(FSite->GetModified());
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.order.submit.action"), "");
}

} // namespace

} // namespace test_uzvSiteSettingsOptimizer
