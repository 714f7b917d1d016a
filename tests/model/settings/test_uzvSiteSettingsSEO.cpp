/*
 * Checks the search settings of a site in two ways. Plain settings go through a table that pairs
 * each getter and setter with its XML path, while settings whose reading depends on other data get
 * tests of their own. Those tests write through a setter or straight into the XML tree, then
 * compare the getter's answer with the stored text, since the two may differ. They share one
 * fixture, which builds a fresh site for each test and keeps a pointer into that site's tree.
 */
#include "zvSettingsTable.h"
#include "zvTopicTestSupport.h"

namespace test_uzvSiteSettingsSEO {

using namespace zvtest;

using S = TZvSite;
constexpr auto Marks = TMarking::Marks;
constexpr auto IfChanged = TMarking::IfChanged;

class SearchSettingsTest : public SettingsTableTest {};

TEST_F(SearchSettingsTest, Accessors) {
  // The SE_Type row stores "basic" rather than "catalog" because "catalog" reads back as "basic"
  // on a site whose topics use no prices, so it would not survive a plain write and read.
  CheckTable({
      StrSetting("SE_Type", "site.general.searchengine.type", "none", "basic", Marks, &S::GetSE_Type, &S::SetSE_Type),
      BoolSetting("SE_DisplayInfoLine", "site.general.searchengine.displayinfo", true, Marks,
                  &S::GetSE_DisplayInfoLine, &S::SetSE_DisplayInfoLine),
      BoolSetting("SE_BoldLinks", "site.general.searchengine.boldlinks", false, Marks, &S::GetSE_BoldLinks,
                  &S::SetSE_BoldLinks),
      BoolSetting("SE_AllWordsOnly", "site.general.searchengine.allwordsonly", false, Marks, &S::GetSE_AllWordsOnly,
                  &S::SetSE_AllWordsOnly),
      BoolSetting("SE_UseFastSearch", "site.general.searchengine.fastsearch", false, Marks, &S::GetSE_UseFastSearch,
                  &S::SetSE_UseFastSearch),
      BoolSetting("SE2_IsAside", "site.general.searchengine.catalog.sidebar", true, Marks, &S::GetSE2_IsAside,
                  &S::SetSE2_IsAside),
      IntSetting("SE_MaxResults", "site.general.searchengine.max_results", -1, 12, Marks, &S::GetSE_MaxResults,
                 &S::SetSE_MaxResults),
      BoolSetting("SE2_UseCatalogFilter", "site.general.searchengine.catalog.usecatalogfilter", true, Marks,
                  &S::GetSE2_UseCatalogFilter, &S::SetSE2_UseCatalogFilter),
      BoolSetting("SE2_OrderByPrice", "site.general.searchengine.catalog.orderbyprice", false, Marks,
                  &S::GetSE2_OrderByPrice, &S::SetSE2_OrderByPrice),
      StrSetting("SE2_DefaultOrder", "site.general.searchengine.catalog.defaultorder", "catalog_order", "price_inc",
                 Marks, &S::GetSE2_DefaultOrder, &S::SetSE2_DefaultOrder),
      BoolSetting("SE2_ShowReferences", "site.general.searchengine.catalog.showref", false, Marks,
                  &S::GetSE2_ShowReferences, &S::SetSE2_ShowReferences),
      BoolSetting("SE2_UseMaxPriceFilter", "site.general.searchengine.catalog.usemaxprice", false, Marks,
                  &S::GetSE2_UseMaxPriceFilter, &S::SetSE2_UseMaxPriceFilter),
      BoolSetting("SE2_UseMinPriceFilter", "site.general.searchengine.catalog.useminprice", false, Marks,
                  &S::GetSE2_UseMinPriceFilter, &S::SetSE2_UseMinPriceFilter),
      BoolSetting("SE2_UseSmallImages", "site.general.searchengine.catalog.usesmallimg", true, Marks,
                  &S::GetSE2_UseSmallImages, &S::SetSE2_UseSmallImages),
      StrSetting("SE_MinWordLen", "site.general.searchengine.minwordlen", "2", "3", Marks, &S::GetSE_MinWordLen,
                 &S::SetSE_MinWordLen),
      BoolSetting("UseSEButton", "site.themedata.searchbox.btn.used", false, IfChanged, &S::GetUseSEButton,
                  &S::SetUseSEButton),
      BoolSetting("UseSEBox", "site.themedata.searchbox.btn.modal_box", false, IfChanged, &S::GetUseSEBox,
                  &S::SetUseSEBox),
  });
}

class SearchDerivedTest : public TopicTest {
protected:
  // The base class is set up first and the site is created after it; TearDown goes in the reverse
  // order, so the site is gone before the base cleans up.
  void SetUp() override {
    TopicTest::SetUp();
    FSite = NewSite();
    FGeneral = FSite->XMLData()->FindTag("site.general", true);
  }
  void TearDown() override {
    FSite.reset();
    TopicTest::TearDown();
  }
  std::unique_ptr<TZvSite> FSite;
  // Borrowed from the tree of FSite and not owned here. It dangles once FSite is reset or the
  // site.general element is deleted.
  TXMLTag* FGeneral = nullptr;
};

TEST_F(SearchDerivedTest, CatalogSearchNeedsPricedTopics) {
  // A site whose topics use no prices.
  FSite->SetSE_Type("catalog");
  FSite->SetSE_UseCatalogDisplay(true);
  FSite->SetSE_UseCart(true);
  // The getter answers "basic" while the element keeps "catalog". The fallback happens on reading,
  // so the stored choice is not lost.
  EXPECT_EQ(FSite->GetSE_Type(), "basic");
  EXPECT_EQ(FGeneral->ReadString("searchengine.type"), "catalog");
  EXPECT_FALSE(FSite->GetSE_UseCatalogDisplay());
  EXPECT_FALSE(FSite->GetSE_UseCart());
  // The switches were stored all the same.
  EXPECT_EQ(FGeneral->ReadString("searchengine.catalog_display"), "1");
  EXPECT_EQ(FGeneral->ReadString("searchengine.use_cart"), "1");
  // Once a topic uses prices the catalogue search and its stored switches are back.
  AddTopic(*FSite, "<topic type=\"page\"/>");
  // One topic is not enough: this page has no useprice element, so the type still falls back. The
  // next topic has useprice set to 1 and tips the answer.
  EXPECT_EQ(FSite->GetSE_Type(), "basic");
  AddTopic(*FSite, "<topic type=\"catalogue\"><general><useprice>1</useprice></general></topic>");
  EXPECT_EQ(FSite->GetSE_Type(), "catalog");
  EXPECT_TRUE(FSite->GetSE_UseCatalogDisplay());
  EXPECT_TRUE(FSite->GetSE_UseCart());
  FSite->SetSE_UseCart(false);
  EXPECT_FALSE(FSite->GetSE_UseCart());
  // Another letter case is another kind: kept as stored.
  FSite->SetSE_Type("Catalog");
  // The comparison with "catalog" is case-sensitive, so "Catalog" is neither replaced by "basic"
  // nor treated as the catalogue search. Catalogue display is still stored as 1 here, yet it reads
  // false because the type does not match.
  EXPECT_EQ(FSite->GetSE_Type(), "Catalog");
  EXPECT_FALSE(FSite->GetSE_UseCatalogDisplay());
  EXPECT_FALSE(FSite->GetSE_UseCart());
}

TEST_F(SearchDerivedTest, MinWordLenReadsTwoUnlessAWholeNumber) {
  struct Case {
    const char* stored;
    const char* read;
  } cases[] = {{"3", "3"}, {"", "2"}, {"abc", "2"}, {"2.5", "2"}, {"10", "10"}};
  for (const Case& c : cases) {
    // Writing to the element directly leaves the setter out, so the result shows the getter's own
    // check: "2.5" and an empty text both read "2", while "10" passes unchanged.
    FGeneral->WriteString("searchengine.minwordlen", c.stored);
    EXPECT_EQ(FSite->GetSE_MinWordLen(), c.read) << c.stored;
  }
  // The setter stores text unchecked; "abc" stays in the XML although the getter would answer "2"
  // for it.
  FSite->SetSE_MinWordLen("abc");
  EXPECT_EQ(FGeneral->ReadString("searchengine.minwordlen"), "abc");
}

TEST_F(SearchDerivedTest, SearchButtonSwitchesLiveInTheThemeData) {
  // Cleared first so that the later check of the flag can only be met by the two setters.
  FSite->SetModified(false);
  EXPECT_FALSE(FSite->GetUseSEButton());
  // (The clean-up at opening creates other parts of site.themedata.)
  EXPECT_EQ(FSite->XMLData()->FindTag("site.themedata.searchbox"), nullptr);
  FSite->SetUseSEButton(true);
  FSite->SetUseSEBox(true);
  EXPECT_TRUE(FSite->GetModified());
  // The two children are used and modal_box. Both switches share the btn element, which did not
  // exist until a setter wrote to it.
  EXPECT_EQ(FSite->XMLData()->FindTag("site.themedata.searchbox.btn")->Count(), 2);
  EXPECT_TRUE(FSite->GetUseSEBox());
}

} // namespace test_uzvSiteSettingsSEO
