#include <gtest/gtest.h>

#include "uzvShopLists.h"
#include "zvTestSupport.h"
#include "zvAccessorCases.h"

namespace test_uzvShopLists {

// Readable texts in failure messages.

namespace {

constexpr LCID kEnglish = 0x0409, kFrench = 0x040C, kGerman = 0x0407;

class ShopLists : public zvtest::OpenSiteTest {
protected:
  void SetUp() override {
    OpenSiteTest::SetUp();
    Locale("countries-en.txt", "BE;Belgium\r\nCA;Canada\r\nFR;France\r\nUS;United States\r\n");
    Locale("countries-fr.txt", "BE;Belgique\r\nFR;France\r\nUS;États-Unis\r\n");
    Locale("states-US-en.txt", "State\r\nCA;California\r\nNY;New York\r\nTX;Texas\r\n");
    Locale("states-US-fr.txt", "État\r\nCA;Californie\r\nNY;New York\r\nTX;Texas\r\n");
    Locale("states-CA-en.txt", "Province\r\nQC;Quebec\r\n");
    Locale("states-FR-en.txt", "Region\r\nIDF;Ile-de-France\r\n");
  }
  void Locale(const QString& name, const QByteArray& text) { WriteFile("program/locale/" + name, text); }
  void Tax(const QString& uid, const QString& type, bool autoApply, const QString& zones, const QString& name) {
    TXMLTag* taxes = FSite->XMLData()->FindTag("site.shopcart.taxes", true);
    TXMLTag* tax = taxes->AddChild("tax");
    tax->WriteString("uid", uid);
    tax->WriteString("name", name);
    tax->WriteString("type", type);
    tax->WriteBool("autoapply", autoApply);
    tax->WriteString("zones", zones);
  }
};

TEST_F(ShopLists, CheckoutCountriesWithTheirStates) {
  struct Case {
    LCID lcid;
    const char* list;
    const char* expected;
  } cases[] = {
      // A country without states (France has a states file but is not enabled), then one
      // restricted to two states: the entries of one country make one array.
      {kEnglish, "FR;USCA;USNY;",
       R"(["France","FR"],["United States","US","State",[["California","CA"],["New York","NY"]]])"},
      // The whole country lists every state.
      {kEnglish, "US",
       R"(["United States","US","State",[["California","CA"],["New York","NY"],["Texas","TX"]]])"},
      // A code missing from the countries list is skipped with its state entries.
      {kEnglish, "XX;XXAB;XXCD;BE", R"(["Belgium","BE"])"},
      // Not enabled for states: name and code only, whatever the entry selects.
      {kEnglish, "FRIDF", R"(["France","FR"])"},
      // Enabled, but the selection names no state of the file.
      {kEnglish, "USZZ", R"(["United States","US","State",[]])"},
      // The French names; a language without lists takes the English ones.
      {kFrench, "USTX;BE", R"(["États-Unis","US","État",[["Texas","TX"]]],["Belgique","BE"])"},
      {kGerman, "CAQC", R"(["Canada","CA","Province",[["Quebec","QC"]]])"},
      {kEnglish, ";;", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetSC_Countries(*FSite, c.lcid, c.list), QString::fromUtf8(c.expected)) << c.list;

  // Only the countries of countries.enabled_states get their states.
  FSite->XMLData()->WriteString("site.shopcart.countries.enabled_states", ";FR;");
  EXPECT_EQ(GetSC_Countries(*FSite, kEnglish, "FRIDF;USCA"),
            R"(["France","FR","Region",[["Ile-de-France","IDF"]]],["United States","US"])");
  // Without a countries list nothing is listed.
  QFile::remove(LocaleDir() + "countries-en.txt");
  EXPECT_EQ(GetSC_Countries(*FSite, kGerman, "FR"), "");
  EXPECT_EQ(GetSC_CountriesAsList(*FSite, kGerman, "FR", false, false), "");
}

TEST_F(ShopLists, ReadableCountryList) {
  struct Case {
    const char* list;
    bool multiline, noStatesIfAll;
    const char* expected;
  } cases[] = {
      {"FR;USCA;USNY;", false, false, "France,United States (California,New York)"},
      {"FR;USCA;USNY;", true, false, "France\r\nUnited States (California,New York)"},
      {"US;CA", false, false, "United States (California,New York,Texas),Canada (Quebec)"},
      // A country selected as a whole loses its states, one restricted to states keeps them.
      {"US;CA", false, true, "United States,Canada"},
      {"USTX;CAQC", false, true, "United States (Texas),Canada (Quebec)"},
      {"XXAB;BE", true, true, "Belgium"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetSC_CountriesAsList(*FSite, kEnglish, c.list, c.multiline, c.noStatesIfAll),
              QString::fromUtf8(c.expected))
        << c.list;
}

TEST_F(ShopLists, TaxRateAtTheStoreAddress) {
  struct Case {
    const char* zones;
    const char* country;
    const char* state;
    const char* expected;
  } cases[] = {
      {"FR;BE=20", "FR", "", "20"},
      {"FR;BE=20", "BE", "", "20"},
      {"FR;BE=20", "DE", "", "0"},
      {"DE=19\r\nFR;BE=20.5", "BE", "", "20.5"},
      // The state's own entry, after or before the plain country's.
      {"US=5\r\nUSCA=7.25", "US", "CA", "7.25"},
      {"USCA=7.25\r\nUS=5", "US", "CA", "7.25"},
      {"USCA=7.25\r\nUS=5", "US", "NY", "5"},
      // The later of the matches followed by ";" and by "=".
      {"USCA;FR=10\r\nUSCA=7", "US", "CA", "7"},
      {"USCA=7\r\nUSCA;FR=10", "US", "CA", "10"},
      {"", "US", "CA", "0"},
      {"FR=", "FR", "", "0"},
      // Codes match whole: a country is not found inside a country and state code.
      {"CA=13\r\nUSCA;USNY=5", "CA", "", "13"},
      {"USCA;USNY=5\r\nCA=13", "CA", "", "13"},
      {"USCA=5", "CA", "", "0"},
      {"XFR=7\r\nBE;FR=20", "FR", "", "20"},
      {"US=5\r\nXUSCA=9", "US", "CA", "5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TaxRateForStore(c.zones, c.country, c.state), c.expected) << c.zones << " " << c.country << c.state;
}

TEST_F(ShopLists, TaxesListOfTheStore) {
  EXPECT_EQ(GetSC_TaxesList(*FSite, "|"), "");
  FSite->SetSC_StoreCnt("BE");
  Tax("vat", "rate", true, "FR;BE=21\r\nDE=19", "VAT");
  Tax("eco", "fixed", false, "FR=0.50", "Eco tax");
  Tax("us", "rate", false, "US=5", "Sales tax");
  EXPECT_EQ(GetSC_TaxesList(*FSite, "|"), "vat=1/21%#VAT|eco=0/0#Eco tax|us=0/0%#Sales tax|");
  FSite->SetSC_StoreCnt("FR");
  EXPECT_EQ(GetSC_TaxesList(*FSite, "\r\n"), "vat=1/21%#VAT\r\neco=0/0.50#Eco tax\r\nus=0/0%#Sales tax\r\n");
}

} // namespace

} // namespace test_uzvShopLists
