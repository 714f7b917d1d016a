/*
 * Checks the cart, store-country and order-limit settings of a site object against the XML
 * document behind it. Most tests work from both ends: they call a setter and read the raw element,
 * or write the element and call the getter, so defaults, stored form and fallbacks are pinned
 * separately. The modified flag is reset before a step whose effect on it matters, since an
 * earlier change could have set it. The last test looks at files in the payments folder instead of
 * the document.
 */
#include "sDVFiles.h"
#include "zvAccessorCases.h"

namespace test_uzvSiteSettingsCountries {

using zvtest::SiteAccessorCase;
using zvtest::SiteTest;

namespace {

using CountriesTest = zvtest::OpenSiteTest;

// Each row gives the element path, the default and then a differing value; for the switches that
// is the opposite of the default.
TEST_F(CountriesTest, PlainAccessorsKeepPathDefaultAndSetterKind) {
  const SiteAccessorCase<bool> bools[] = {
      ZV_CASE(bool, VATIncluded, "site.shopcart.taxes.included", true, false, CartIfChanged),
      ZV_CASE(bool, SC_DisplayErrors, "site.shopcart.displayerrors", true, false, CartIfChanged),
      ZV_CASE(bool, SC_DisplayPriceVolume, "site.shopcart.displaypricevol", true, false, CartIfChanged),
      ZV_CASE(bool, DisplayShippingWeight, "site.shopcart.displayshippingweight", true, false, CartIfChanged),
      ZV_CASE(bool, CenterCatalogIndexProdInfo, "site.shopcart.centercatalogindexprod", false, true, CartIfChanged),
      ZV_CASE(bool, DisplayStockAvailability, "site.shopcart.displaystockavailability", true, false, CartIfChanged),
      ZV_CASE(bool, DisplayRadioSubProducts, "site.shopcart.displayradiosubprod", true, false, CartIfChanged),
  };
  for (const auto& c : bools) zvtest::CheckAccessor(*FSite, c);
  const SiteAccessorCase<QString> texts[] = {
      ZV_CASE(QString, SC_StoreSta, "site.shopcart.countries.store_sta", "", "CA", CartIfChanged),
      ZV_CASE(QString, SC_MinOrder, "site.shopcart.minorder", "0.00", "10.50", CartIfChanged),
      ZV_CASE(QString, SC_MaxOrder, "site.shopcart.maxorder", "0.00", "999.99", CartIfChanged),
      ZV_CASE(QString, SC_MinWeight, "site.shopcart.minweight", "0.00", "0.25", CartIfChanged),
      ZV_CASE(QString, SC_MaxWeight, "site.shopcart.maxweight", "0.00", "30.00", CartIfChanged),
      ZV_CASE(QString, SC_InactiveStepColor, "site.shopcart.inactive_step_color", "#dedede", "#cccccc", CartIfChanged),
      ZV_CASE(QString, SC_CompletedStepColor, "site.shopcart.completed_step_color", "#4bb543", "#00aa00",
              CartIfChanged),
  };
  for (const auto& c : texts) zvtest::CheckAccessor(*FSite, c);
}

// The region part of the user locale decides the country, whatever the interface language is:
// "nl-BE" with "en" gives BE. The country list falls back to the store country, so both getters
// agree until something is stored.
TEST_F(CountriesTest, StoreCountryComesFromTheUserLocaleUntilStored) {
  struct Case {
    const char* userLocale;
    const char* uiLanguage;
    const char* expected;
  } cases[] = {
      {"nl-BE", "en", "BE"},
      {"fr-BE", "fr", "BE"},
      {"de-CH", "en", "CH"},
      {"ja-JP", "de", "JP"},
      {"de", "en", "DE"}, // a language alone: the country of its default locale
  };
  TXMLParser* doc = FSite->XMLData();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userLocale);
    SetUserLocaleName(c.userLocale);
    SettingsIni().WriteString("General", "Language", c.uiLanguage);
    EXPECT_EQ(FSite->GetSC_StoreCnt(), c.expected);
    EXPECT_EQ(FSite->GetSC_CountryList(), c.expected);
    // Reading a default must not create the elements, or a later change of locale would no longer
    // show through.
    EXPECT_FALSE(doc->FindTag("site.shopcart.countries.store_cnt"));
    EXPECT_FALSE(doc->FindTag("site.shopcart.countries.list"));
  }
  // The loop ended on the locale "de", so the default has to be brought back to BE for the steps
  // below.
  SetUserLocaleName("nl-BE");
  // Storing the bare store country as the list writes nothing.
  FSite->SetModified(false);
  FSite->SetSC_CountryList("BE");
  EXPECT_FALSE(doc->FindTag("site.shopcart.countries.list"));
  EXPECT_FALSE(FSite->GetModified());
  // A stored country wins; an empty one computes the default again.
  FSite->SetSC_StoreCnt("FR");
  EXPECT_EQ(FSite->GetSC_StoreCnt(), "FR");
  // No list is stored yet, so it follows the stored store country.
  EXPECT_EQ(FSite->GetSC_CountryList(), "FR");
  FSite->SetSC_StoreCnt("");
  EXPECT_EQ(doc->ReadString("site.shopcart.countries.store_cnt"), "");
  EXPECT_EQ(FSite->GetSC_StoreCnt(), "BE");
  FSite->SetSC_CountryList("FR;BE;USCA;USNY;");
  EXPECT_EQ(FSite->GetSC_CountryList(), "FR;BE;USCA;USNY;");
}

// The getter ignores the stored text, but the setter still writes a real change: true over a
// missing element stores nothing, false stores "0" and marks the site, and the getter goes on
// returning true.
TEST_F(CountriesTest, UseCountriesIsAlwaysOn) {
  TXMLParser* doc = FSite->XMLData();
  doc->WriteString("site.shopcart.countries.usecountries", "0");
  EXPECT_TRUE(FSite->GetSC_UseCountries());
  doc->DeleteTag("site.shopcart.countries.usecountries");
  FSite->SetModified(false);
  FSite->SetSC_UseCountries(true);
  EXPECT_FALSE(doc->FindTag("site.shopcart.countries.usecountries"));
  EXPECT_FALSE(FSite->GetModified());
  FSite->SetSC_UseCountries(false);
  EXPECT_EQ(doc->ReadString("site.shopcart.countries.usecountries"), "0");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_TRUE(FSite->GetSC_UseCountries());
}

// Each decimal digit is stored as the letter that many places before M: 0 is M, 1 is L and 9 is D,
// so 125 becomes "LKH".
TEST_F(CountriesTest, MaxItemsPerOrderIsStoredAsLetters) {
  TXMLParser* doc = FSite->XMLData();
  EXPECT_EQ(FSite->GetSC_MaxItemPerOrder(), 50);
  FSite->SetModified(false);
  FSite->SetSC_MaxItemPerOrder(50);
  EXPECT_FALSE(doc->FindTag("site.shopcart.maxitemperorder"));
  EXPECT_FALSE(FSite->GetModified());

  struct Case {
    int value;
    const char* stored;
  } cases[] = {{125, "LKH"}, {50, "HM"}, {1, "L"}, {0, "M"}, {200, "KMM"}, {9, "D"}};
  // Each value differs from the one before it, so each call is a real change that must mark the
  // site and remove the shop script put there just before. Here 50 is written as "HM" although it
  // is the default, because the element holds 125 by then.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    FSite->SetModified(false);
    const QString script = zvtest::PutShopScript(*FSite);
    FSite->SetSC_MaxItemPerOrder(c.value);
    EXPECT_EQ(doc->ReadString("site.shopcart.maxitemperorder"), c.stored);
    EXPECT_EQ(FSite->GetSC_MaxItemPerOrder(), c.value);
    EXPECT_TRUE(FSite->GetModified());
    EXPECT_FALSE(QFileInfo::exists(script));
  }
  // Texts that do not decode to a number read the default; a plain "50" is one of them.
  for (const char* stored : {"50", "abc", "", "H M"}) {
    doc->WriteString("site.shopcart.maxitemperorder", stored);
    EXPECT_EQ(FSite->GetSC_MaxItemPerOrder(), 50) << stored;
  }
  // A value other than 0 goes in first, so the "M" read back, which is the form of 0, can only
  // come from the call with -5.
  doc->WriteString("site.shopcart.maxitemperorder", "LKH");
  FSite->SetSC_MaxItemPerOrder(-5); // no sign in the letter form
  EXPECT_EQ(doc->ReadString("site.shopcart.maxitemperorder"), "M");
}

// Unlike the item limit above, this setter leaves the shop script on disk for both values, while
// the site is still marked as modified.
TEST_F(CountriesTest, SingleProductModeAlwaysMarksAndKeepsTheShopScripts) {
  const QString script = zvtest::PutShopScript(*FSite);
  FSite->SetModified(false);
  FSite->SetSingleProductCartMode(false);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FSite->XMLData()->ReadString("site.shopcart.single_product_mode"), "0");
  EXPECT_TRUE(QFileInfo::exists(script));
  FSite->SetSingleProductCartMode(true);
  EXPECT_TRUE(FSite->GetSingleProductCartMode());
  EXPECT_TRUE(QFileInfo::exists(script));
}

// Neither another picture nor the name with a leading dot counts as the custom button. The
// argument selects the bare file name (false) or the name with its folder (true); without a match
// both give an empty text.
TEST_F(CountriesTest, CustomPayPalButtonPicture) {
  const QString dir = FSite->DirPayments();
  // Opening a file for writing does not create its folder.
  QDir().mkpath(dir);
  EXPECT_EQ(FSite->GetCustPaypalImageName(false), "");
  EXPECT_EQ(FSite->GetCustPaypalImageName(true), "");
  // The temporary QFile creates an empty file and closes it at the end of the statement, so the
  // lookup can only go by name, not by picture content.
  QFile(dir + "paypal.png").open(QIODevice::WriteOnly);
  QFile(dir + ".custppbtn.png").open(QIODevice::WriteOnly);
  EXPECT_EQ(FSite->GetCustPaypalImageName(true), "");
  QFile(dir + "custppbtn.png").open(QIODevice::WriteOnly);
  EXPECT_EQ(FSite->GetCustPaypalImageName(false), "custppbtn.png");
  EXPECT_EQ(FSite->GetCustPaypalImageName(true), dir + "custppbtn.png");
}

} // namespace

} // namespace test_uzvSiteSettingsCountries
