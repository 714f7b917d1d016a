// Ribbon colours and their style sheet, the picture comparison's rules, script and zoom
// factor (numbers written the same under a comma-decimal locale).
#include "zvMergeTestSupport.h"

#include <QtCore/QLocale>

#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "uzvRibbonsCompare.h"
#include "uzvTopicList.h"

namespace test_uzvRibbonsCompare {

using zvtest::MergeTest;

namespace {

// Clearing the colour list before each test gives a known start: nothing stored, so the default
// colour answers for the list.
class RibbonTest : public MergeTest {
protected:
  void SetUp() override {
    MergeTest::SetUp();
    FSite->ResetRibbonColors();
  }
  // Reads the raw setting with an empty fallback, so a test can tell an empty list from the
  // default colour that GetRibbonColors puts in its place.
  QString Stored() const { return FSite->ReadStrSetting("site.general", "ribbon.colors", QString()); }
};

// Runs under German number rules, where a decimal point is written as a comma. TearDown deletes
// the keys the tests write, so the next test meets the defaults again.
class ImgComparisonTest : public MergeTest {
protected:
  void SetUp() override {
    MergeTest::SetUp();
    // QLocale() copies the current default, so it has to be taken before setDefault replaces it.
    FLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  void TearDown() override {
    // The default locale belongs to the whole process; left German, it would change number
    // formatting in later tests.
    QLocale::setDefault(FLocale);
    for (const char* key : {"imgComparisonZoom", "imgComparisonColor", "imgComparisonTxtMargin"})
      SettingsIni().DeleteKey("General", key);
    MergeTest::TearDown();
  }
  QLocale FLocale;
};

} // namespace

TEST_F(RibbonTest, ColourListAndDefault) {
  EXPECT_EQ(GetRibbonColors(*FSite), "#AFEE5B");
  EXPECT_EQ(FSite->GetDefaultRibbonColor(), "#AFEE5B");
  FSite->AddRibbonColor("#FFF");  // too short
  EXPECT_EQ(Stored(), "");
  FSite->AddRibbonColor("#112233");
  FSite->AddRibbonColor("#AABBCC");
  FSite->AddRibbonColor("#112233");  // already there
  // Adding a colour twice neither repeats it nor moves it to the end.
  EXPECT_EQ(GetRibbonColors(*FSite), "#112233;#AABBCC");
  // The default is the last entry of the list, not the colour of the last call, which was #112233.
  EXPECT_EQ(FSite->GetDefaultRibbonColor(), "#AABBCC");
  FSite->ResetRibbonColors();
  EXPECT_EQ(GetRibbonColors(*FSite), "#AFEE5B");
}

TEST_F(RibbonTest, ColourRules) {
  // The expected colours can be worked out per channel. AF is 175; three quarters of it is 131,
  // hex 83, and the border takes four fifths of that, 105, hex 69. In the dark row 20 is 32, which
  // moves a quarter of the way to 255, to 88, hex 58; its border is 70, hex 46.
  const struct {
    const char* color;
    const char* expected;
  } cases[] = {
      // A light colour: dark text, white shadow, a gradient to a colour 25 % darker.
      {"#AFEE5B", ".ribbon-AFEE5B{background-color:#AFEE5B;background-image:linear-gradient(to bottom,#AFEE5B,#83b244);"
                  "color:#000000;text-shadow:1px 1px #ffffff;}.ribbon-AFEE5B:before,.ribbon-AFEE5B:after{"
                  "border-top:3px solid #698e36;}"},
      // A dark colour: white text, black shadow, 25 % lighter.
      {"#202020", ".ribbon-202020{background-color:#202020;background-image:linear-gradient(to bottom,#202020,#585858);"
                  "color:#ffffff;text-shadow:1px 1px #000000;}.ribbon-202020:before,.ribbon-202020:after{"
                  "border-top:3px solid #464646;}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(GetRibbonColorCss(c.color), c.expected);
  }
}

TEST_F(RibbonTest, StyleSheet) {
  QString css = GenerateRibbonCss(*FSite);
  EXPECT_TRUE(css.startsWith(".img-wrapper{width:100%;position:relative;margin-top:3px;}"));
  EXPECT_EQ(css.count(".ribbon-AFEE5B{"), 1);
  // Counts the opening of a ribbon rule whatever its colour, so a second ribbon beside the default
  // one would show up here.
  EXPECT_EQ(css.count("{background-color:"), 1);
  // An empty entry ends the list.
  TXMLTag* general = FSite->SettingsArea("site.general");
  // Written straight into the setting to get a gap in the middle. #112233 is a valid colour, so
  // only the gap can keep it out of the sheet.
  general->WriteString("ribbon.colors", "#AABBCC;;#112233");
  css = GenerateRibbonCss(*FSite);
  EXPECT_TRUE(css.contains(".ribbon-AABBCC{"));
  EXPECT_FALSE(css.contains("112233"));
  // The sheet is valid CSS for the browser test; here its braces balance.
  EXPECT_EQ(css.count('{'), css.count('}'));
}

TEST_F(ImgComparisonTest, ZoomFactorUnderACommaLocale) {
  // The factor is 100 divided by the percentage: 80% gives 1.25 and 12.5% gives 8. Text, zero and
  // values above 100% fall back to 2, the factor of 50%.
  const struct {
    const char* setting;
    const char* factor;
  } cases[] = {{"50%", "2"}, {"80%", "1.25"}, {"100%", "1"}, {"abc", "2"}, {"0%", "2"}, {"150%", "2"},
               {"33%", "3.03030303030303"}, {"12.5%", "8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(ImgComparisonZoomFactor(c.setting), c.factor);
    SettingsIni().WriteString("General", "imgComparisonZoom", c.setting);
    // The same value now goes through the stored setting. The closing ";else" pins the end of the
    // number, so "2" cannot match the start of a longer one.
    EXPECT_TRUE(GetImgComparisonJS(false).contains(QString("compImgZoom=") + c.factor + ";else"));
  }
}

TEST_F(ImgComparisonTest, RulesAndScript) {
  // The defaults are checked first, while neither key has been written.
  QString css = GetImgComparisonCSS();
  EXPECT_TRUE(css.contains("background-color:#2196F3;opacity:0.7;"));
  EXPECT_TRUE(css.contains(".img-comp-txt{position:absolute;top:0;padding:4px;"));
  SettingsIni().WriteString("General", "imgComparisonColor", "#ff0000");
  SettingsIni().WriteString("General", "imgComparisonTxtMargin", "7");
  css = GetImgComparisonCSS();
  EXPECT_TRUE(css.contains("background-color:#ff0000;"));
  EXPECT_TRUE(css.contains("padding:7px;"));
  // A value that would leave the rule is not taken.
  SettingsIni().WriteString("General", "imgComparisonColor", "red;}body{display:none");
  // The refused value gives way to the default colour; the rule is not left without one.
  EXPECT_TRUE(GetImgComparisonCSS().contains("background-color:#2196F3;"));

  for (bool design : {false, true}) {
    SCOPED_TRACE(design ? "design" : "site");
    const QString js = GetImgComparisonJS(design);
    EXPECT_TRUE(js.startsWith("largerImgCtn=null;compImgZoom=1;function initImgComparisons(){let e,i,x;"
                              "e=document.getElementsByClassName(\"img-comp-container\");"));
    // Comparing with the flag checks both ways: the design script must have these parts and the
    // site script must not.
    EXPECT_EQ(js.contains("prevsliders"), design);
    EXPECT_EQ(js.contains("if(compImgZoom!=1)pos+=img.getBoundingClientRect().left;"), design);
    EXPECT_TRUE(ScriptsParse("<script>" + js + "</script>"));
  }
}

} // namespace test_uzvRibbonsCompare
