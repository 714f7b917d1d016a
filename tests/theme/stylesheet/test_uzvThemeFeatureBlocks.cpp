// The feature blocks of the style sheets, the date badges and the text routines they use.
#include "zvStyleSheetTestSupport.h"

#include <QtCore/QFileInfo>

#include "sDVIniFile.h"
#include "uzvCssText.h"
#include "uzvThemeFeatureBlocks.h"
#include "uzvThemeHDate.h"

#include <gtest/gtest.h>

namespace test_uzvThemeFeatureBlocks {

using zvtest::WriteBytes;

// Names inside url() must survive the swap: arrow-left.png would otherwise point to a picture that
// need not exist. The bare word after the closing bracket is swapped again, so skipping has to end
// exactly at the bracket.
TEST(CssText, MirrorLeavesFileNamesAlone) {
  EXPECT_EQ(CssSwapSides("float:left;margin-right:8px;background:url(arrow-left.png) right"),
            "float:right;margin-left:8px;background:url(arrow-left.png) left");
  // The function name is matched in any case, and quotes inside the brackets make no difference:
  // URL("right.gif") stays while the property in front of it becomes left.
  EXPECT_EQ(CssMirror("right:1em;background:URL(\"right.gif\")", "right", "left", false),
            "left:1em;background:URL(\"right.gif\")");
}

// A six-digit colour takes the alpha as two more hex digits. Short, named and rgb() colours turn
// into rgba() with the alpha divided by 255: 0x20 is 32, 32/255 gives 0.125, and 0x66 is 102,
// which gives 0.4. Text that is no colour comes back unchanged.
TEST(CssText, TranslucentColours) {
  struct Case {
    const char* color;
    int alpha;
    const char* expected;
  } cases[] = {
      {"#a5a5a5", 0x20, "#a5a5a520"},
      {"#abc", 0x20, "rgba(170,187,204,0.125)"},
      {"red", 0x66, "rgba(255,0,0,0.4)"},
      {"rgb(1,2,3)", 0x66, "rgba(1,2,3,0.4)"},
      {"#a5a5a5zz", 0x66, "#a5a5a5zz"},
  };
  for (const Case& c : cases) EXPECT_EQ(CssColorWithAlpha(c.color, c.alpha), c.expected) << c.color;
}

// Leading blanks and trailing text such as a unit are tolerated. The second argument is the
// fallback, used when no digits lead the text, as in "px" or an empty value.
TEST(CssText, LenientWholeNumbers) {
  EXPECT_EQ(CssLenientInt("1024", 7, "x"), 1024);
  EXPECT_EQ(CssLenientInt("1024px", 7, "x"), 1024);
  EXPECT_EQ(CssLenientInt(" 150", 7, "x"), 150);
  EXPECT_EQ(CssLenientInt("px", 7, "x"), 7);
  EXPECT_EQ(CssLenientInt("", 7, "x"), 7);
}

TEST(DateBadgeColours, Routines) {
  EXPECT_EQ(HexToRgbText("#B2B2B2"), "rgb(178,178,178)");
  EXPECT_EQ(HexToRgbText("#f00"), "rgb(255,0,0)");
  // A colour without hex digits counts as white, so the scaling and gradient routines still get an
  // rgb() text to work on.
  EXPECT_EQ(HexToRgbText("transparent"), "rgb(255,255,255)");
  EXPECT_EQ(ScaleRgbText("rgb(200, 100, 0)", 75), "rgb(150,75,0)");
  // Scaling has no upper limit: 250 at 120 percent is written as 300, not cut to 255. The prefix
  // is read in any case and written in small letters.
  EXPECT_EQ(ScaleRgbText("RGB(250,10,0)", 120), "rgb(300,12,0)");
  // With true the given colour is at the top and the scaled one at the bottom; false exchanges the
  // two ends. 75 percent of 200 and 100 gives 150 and 75.
  EXPECT_EQ(VerticalGradient("rgb(200,100,0)", 75, true),
            "background:linear-gradient(to bottom,rgb(200,100,0),rgb(150,75,0));\r\n");
  EXPECT_EQ(VerticalGradient("rgb(200,100,0)", 75, false),
            "background:linear-gradient(to bottom,rgb(150,75,0),rgb(200,100,0));\r\n");
}

// Fixture for blocks that append to a pair of sheets, Css for left-to-right and Rtl for its
// mirror. A test calls OpenSite() first, changes settings on the site or theme, and then runs the
// block. Settings stay in force until changed, so the order of steps within a test matters.
class FeatureBlocks : public zvtest::StyleSheetTest {
protected:
  // Hides the base method to fix the pass at "preview", because several blocks write different
  // rules in "design". Tests of that pass switch to it themselves.
  TZvTheme& OpenSite() {
    TZvTheme& theme = StyleSheetTest::OpenSite();
    SetPass("preview");
    return theme;
  }
  // Starts each run with empty sheets, so that checks with startsWith or isEmpty see the rules of
  // this run alone. Blocks that also need the theme have another signature and are called
  // directly.
  TZvSheets Run(void (*block)(const TZvSite&, TZvSheets&)) {
    TZvSheets s;
    block(*FSite, s);
    return s;
  }
};

TEST_F(FeatureBlocks, DateBadges) {
  TZvTheme& theme = OpenSite();
  const QString def = theme.GenerateHDateStyles(false);
  // The numbers belong together: the text moves right by 48px and gives up 48px of width, and the
  // badge is pulled back by the same amount. Its own width of 40px leaves a gap of 8px. A change
  // to one of them needs the others changed too.
  for (const char* part : {"width:calc(100% - 48px);", "left:-48px;", "font-size:20px;\r\nwidth:40px;\r\nheight:24px;",
                           "top:20px;", "height:16px;"})
    EXPECT_TRUE(def.contains(part)) << part;
  EXPECT_TRUE(def.startsWith(".hdate {\r\nposition:relative;\r\nleft:48px;\r\ntext-rendering:auto;\r\n"));
  // The badge hangs on the other side; its rounded corners stay as they are.
  const QString rtl = theme.GenerateHDateStyles(true);
  // The line break in the search text limits the replacement to the property itself, leaving names
  // that merely contain "left" alone. The copy is needed because QString::replace changes the
  // string it is called on.
  EXPECT_EQ(rtl, QString(def).replace("\nleft:", "\nright:"));
  EXPECT_FALSE(rtl.contains("\nleft:"));

  // Type 0 has a wider badge: 108px plus a 12px gap gives the 120px offset.
  theme.SetHDateType(0);
  const QString t0 = theme.GenerateHDateStyles(false);
  EXPECT_TRUE(t0.startsWith(".hdate {\r\nposition:relative;\r\nleft:120px;\r\nmin-height:44px;\r\nwidth:calc(100% - 120px);\r\n}"));
  EXPECT_TRUE(t0.contains("top:21px;"));
  EXPECT_TRUE(t0.contains("width:108px;"));
  // "transparent" has no digits to compute with. The expected border is a light grey, 234 of 255,
  // which fits its being taken as white.
  theme.SetHDateColorBorder("transparent");
  EXPECT_TRUE(theme.GenerateHDateStyles(false).contains("border:1px solid rgb(234,234,234);"));

  theme.SetHDateType(1);
  const QString t1 = theme.GenerateHDateStyles(false);
  // Type 1 follows the same sum as the default badge: 80px wide plus 8px gives 88px.
  EXPECT_TRUE(t1.contains("left:88px;") && t1.contains("width:80px;") && t1.contains("left:-88px;"));
  EXPECT_TRUE(t1.contains("\r\n\r\ntext-shadow:1px 1px rgb(187,187,187);"));
  theme.SetHDateFlat(true);
  EXPECT_TRUE(theme.GenerateHDateStyles(false).contains("border-radius:4px;"));

  theme.SetHDateType(3);
  EXPECT_TRUE(theme.GenerateHDateStyles(false).contains("outline-color:rgb(255,255,255);"));

  // An unknown type still gets the wrapper rule with the 48px offset, but no badge rules. The
  // comparison is of the whole text, so the flat and border settings made above must leave no
  // trace either.
  theme.SetHDateType(7);
  EXPECT_EQ(theme.GenerateHDateStyles(false),
            ".hdate {\r\nposition:relative;\r\nleft:48px;\r\ntext-rendering:auto;\r\nwidth:calc(100% - 48px);\r\n"
            "min-height:44px;\r\n}\r\n");
}

TEST_F(FeatureBlocks, BackToTopButton) {
  OpenSite();
  FSite->SetUseGoTopButton(true);
  // The offset centres the button by half its width: half the icon size plus the side space. For
  // fa-2x that is 1 + 0.258 = 1.258em, for fa-5x 2.5 + 1 = 3.5em, and without a size class 0.5 +
  // 0.209 = 0.709em.
  struct Case {
    const char* size;
    const char* icon;
    const char* offset;
    const char* padding;
  } cases[] = {
      {"fa-2x", "arrow-circle-up", "left:calc(50% - 1.258em);", "padding:0 calc(.6 * 0.258em);"},
      {"fa-5x", "angle-up", "left:calc(50% - 3.5em);", "padding:0 1em;"},
      {"", "chevron-up", "left:calc(50% - 0.709em);", "padding:0 calc(.5 * 0.209em) 0.209em;"},
  };
  for (const Case& c : cases) {
    FSite->SetGoTopButtonSize(c.size);
    FSite->SetGoTopButtonIcon(c.icon);
    const TZvSheets s = Run(AddGoTopButtonStyles);
    EXPECT_TRUE(s.Css.contains(c.offset)) << c.size << " " << s.Css.toStdString();
    EXPECT_TRUE(s.Css.contains(c.padding)) << c.size << " " << s.Css.toStdString();
  }
  // The same colour is used twice, with alpha 0x20 at rest and 0x66 under the pointer, so the
  // button becomes denser on hover.
  FSite->SetGoTopButtonBkgColor("#a5a5a5");
  TZvSheets s = Run(AddGoTopButtonStyles);
  EXPECT_TRUE(s.Css.contains("background-color:#a5a5a520;"));
  EXPECT_TRUE(s.Css.contains(".toTop:hover,.toBottom:hover{background-color:#a5a5a566;}"));
  EXPECT_TRUE(s.Css.endsWith("\r\n"));
  EXPECT_TRUE(s.Rtl.startsWith(".toTop{position:fixed;display:none;left:1em;bottom:1em}"));
  FSite->SetGoTopButtonBkgColor("#abc");
  EXPECT_TRUE(Run(AddGoTopButtonStyles).Css.contains("background-color:rgba(170,187,204,0.125);"));

  // A zoom alternates its direction, so one full in-and-out takes two iterations and a count of 3
  // is written as 6. The bounce writes its count as it is. For both, -1 means endless and must not
  // be doubled.
  struct Anim {
    const char* name;
    int count;
    const char* expected;
  } anims[] = {{"zoom-in-out", 3, ".4s 6 alternate}"},
               {"bounce-up-down", 3, "animation-iteration-count:3;"},
               {"zoom-in-out", -1, ".4s infinite alternate}"},
               {"bounce-up-down", -1, "animation-iteration-count:infinite;"}};
  for (const Anim& a : anims) {
    FSite->SetGoDownButtonAnim(a.name);
    FSite->SetGoDownButtonAnimCount(a.count);
    EXPECT_TRUE(Run(AddGoTopButtonStyles).Css.contains(a.expected)) << a.name << a.count;
  }
  // The switch for the upward button governs the whole block: nothing is written although a
  // downward animation is still set.
  FSite->SetUseGoTopButton(false);
  EXPECT_TRUE(Run(AddGoTopButtonStyles).Css.isEmpty());
}

TEST_F(FeatureBlocks, SearchButtonParallaxAndFloats) {
  OpenSite();
  // With the button but no box the icon hangs on #searchbox itself; once the box is in use, the
  // block starts with the rules of the modal search instead.
  FSite->SetUseSEButton(true);
  FSite->SetUseSEBox(false);
  TZvSheets s = Run(AddSearchButtonStyles);
  EXPECT_TRUE(s.Css.startsWith("#searchbox::after{font-family:FontAwesome;display:inline-block;padding-left:.2em;"
                               "content:\"\\f002\";"));
  EXPECT_TRUE(s.Css.contains("font-size:140%;color:#888888;text-shadow:.08em .08em hsla(0,0%,0%,.3);}"));
  EXPECT_TRUE(s.Rtl.contains("padding-right:.2em"));
  FSite->SetUseSEBox(true);
  EXPECT_TRUE(Run(AddSearchButtonStyles).Css.startsWith("#modal-search{"));

  // While parallax is allowed on mobiles the minimum width has no effect, so no device-width query
  // may appear.
  FSite->SetNoMobileParallax(false);
  FSite->SetMinWidthParallax("1024px");
  s = Run(AddParallaxStyles);
  EXPECT_FALSE(s.Css.contains("max-device-width"));
  EXPECT_TRUE(s.Css.contains(".zv-parallax:not(.bkgvideo)>*{z-index:1}"));
  FSite->SetNoMobileParallax(true);
  SetPass("design");
  s = Run(AddParallaxStyles);
  // The unit in "1024px" is dropped before 1 is added. The two queries end at 1024 and begin at
  // 1025, so they neither overlap nor leave a whole pixel uncovered. The design pass also drops
  // the exception for .bkgvideo.
  EXPECT_TRUE(s.Css.contains("(max-device-width:1024px)") && s.Css.contains("(min-device-width:1025px)"));
  EXPECT_TRUE(s.Css.contains(".zv-parallax>*{z-index:1}"));

  FSite->SetNoMobileFloatObject(true);
  FSite->SetNoMobileFloatWidth("480");
  EXPECT_EQ(Run(AddFloatObjectStyles).Css,
            "\r\n@media screen and (max-width:480px){.pobj.float-l,.pobj.float-r{float:none;text-align:center;}}");
}

TEST_F(FeatureBlocks, AccordionTooltips) {
  TZvTheme& theme = OpenSite();
  // The left padding makes room for the icon and follows its size: 150% gives 1.5em. At 100% the
  // font-size is left out, and an empty icon needs no padding. A null icon in the table means the
  // theme's current one is kept, so the case with the empty icon has to come last.
  struct Case {
    const char* size;
    const char* icon;
    const char* expected;
  } cases[] = {
      {"150%", nullptr, ".zvtt{position:relative;padding-left:1.5em}.zvtt:before{content:attr(data-before);position:absolute;top:0;left:0;font-size:150%;}"},
      {"100%", nullptr, ".zvtt{position:relative;padding-left:1em}.zvtt:before{content:attr(data-before);position:absolute;top:0;left:0;}"},
      {"100%", "", ".zvtt{position:relative;}.zvtt:before{content:attr(data-before);position:absolute;top:0;left:0;}"},
  };
  for (const Case& c : cases) {
    theme.SetAccordeonIconSize(c.size);
    if (c.icon) theme.SetAccordeonIcon(c.icon);
    TZvSheets s;
    AddAccordionTooltipStyles(theme, s);
    EXPECT_EQ(s.Css, QString(c.expected) + "\r\n");
    EXPECT_EQ(s.Rtl, QString(c.expected).replace("left", "right") + "\r\n");
  }
  // Still runs with the empty icon and 100% of the last case, so the colour directly follows
  // left:0.
  theme.SetAccordeonIconColor("#ff0000");
  TZvSheets s;
  AddAccordionTooltipStyles(theme, s);
  EXPECT_TRUE(s.Css.contains("left:0;color:#ff0000;}"));
}

TEST_F(FeatureBlocks, RotateScreenNotice) {
  TZvTheme& theme = OpenSite();
  WriteBytes(ImagesDir() + "rotate_screen.gif", "GIF89a");
  QDir().mkpath(OutDir());
  FSite->SetUseLowResMobileAnim(true);
  TZvSheets s;
  AddRotateScreenStyles(theme, *FSite, s);
  // The block does two jobs: it writes the rule that hides the page, and it puts the picture into
  // both the work and the output folder.
  EXPECT_TRUE(s.Css.startsWith("@media only screen and (orientation:portrait)and (max-width:460px){#page{display:none}"));
  EXPECT_TRUE(QFileInfo::exists(WorkDir() + "rotate_screen.gif"));
  EXPECT_TRUE(QFileInfo::exists(OutDir() + "rotate_screen.gif"));
  // The design pass leaves out the orientation test, so the notice depends on the width alone.
  SetPass("design");
  s = {};
  AddRotateScreenStyles(theme, *FSite, s);
  EXPECT_TRUE(s.Css.startsWith("@media only screen and (max-width:460px){"));
  // A width of "0" suppresses the rules but keeps the picture; switching the feature off, further
  // down, is what removes both copies.
  FSite->SetLowResMobile("0");
  s = {};
  AddRotateScreenStyles(theme, *FSite, s);
  EXPECT_TRUE(s.Css.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(WorkDir() + "rotate_screen.gif"));
  FSite->SetUseLowResMobileAnim(false);
  AddRotateScreenStyles(theme, *FSite, s);
  EXPECT_FALSE(QFileInfo::exists(WorkDir() + "rotate_screen.gif"));
  EXPECT_FALSE(QFileInfo::exists(OutDir() + "rotate_screen.gif"));
}

TEST_F(FeatureBlocks, CustomWebFontsByPass) {
  TZvTheme& theme = OpenFixture(false);
  FSite->SetUseDisplaySwap(true);
  TZvSheets s;
  AddCustomWebFontStyles(theme, *FSite, s);
  EXPECT_TRUE(s.Css.startsWith("@font-face{font-display:swap;font-family:'Lato';src:local(\"Lato\"),url(lato.woff2)"));
  // Display swap is still on here, yet the design pass writes neither font-display nor the local()
  // source, so the font comes from the package file.
  SetPass("design");
  s = {};
  AddCustomWebFontStyles(theme, *FSite, s);
  EXPECT_TRUE(s.Css.startsWith("@font-face{font-family:'Lato';src:url(lato.woff2)")) << s.Css.toStdString();
}

TEST_F(FeatureBlocks, ConsentBannerAndSideTabs) {
  OpenSite();
  // A small reset sheet with the switch styles between the two markers. The markers are CSS text
  // themselves and stay in the result when the site's own banner is used.
  const QString reset = ".x{}" + OnOffStartMarker() + "color:#99CCFF;background:#E3E3E3}.y{" + OnOffEndMarker() + ".z{}";
  FSite->SetComplyToGDPR(true);
  FSite->SetShowCookieConsent(true);
  FSite->SetUseCustomCookieConsent(true);
  FSite->SetUseClausiaCookieConsent(false);
  FSite->SetCookieBoxSwitchOnColor("#000001");
  FSite->SetCookieBoxSwitchOffColor("#ABCDEF");
  FSite->SetUseCookieSideBar(true);
  // A width without unit gets px, and an empty one becomes 160px. An empty padding becomes 20px,
  // and units are written in small letters, so 1.5EM ends as 1.5em.
  struct Case {
    const char* width;
    const char* padding;
    const char* expected;
  } cases[] = {{"12em", "", "--snwidth:12em;--snpadding:20px;"},
               {"200", "1.5EM", "--snwidth:200px;--snpadding:1.5em;"},
               {"", "10%", "--snwidth:160px;--snpadding:10%;"}};
  for (const Case& c : cases) {
    FSite->SetCookieSidebarWidth(c.width);
    FSite->SetCookieSidebarPadding(c.padding);
    const QString out = ApplyConsentStyles(*FSite, reset);
    EXPECT_TRUE(out.contains(c.expected)) << out.toStdString();
    // The off colour replaces #E3E3E3 between the markers, and the side-bar variables are appended
    // after the untouched rest of the sheet.
    EXPECT_TRUE(out.startsWith(".x{}.onoffswitch-label{color:#99CCFF;background:#ABCDEF}.y{onoffswitch-label:before{right:0px}.z{}:root{--snbkg:"))
        << out.toStdString();
    EXPECT_TRUE(out.endsWith("#cookiesidenav-btn-top {top: 4px}#cookiesidenav-btn-btm {bottom: 4px}"));
  }
  EXPECT_TRUE(CookieBannerStyles(*FSite).startsWith(".cookie-consent{color:"));
  // The service's banner: none of the site's own styles. Chosen while the service has no host,
  // the site's own banner and its styles stay.
  FSite->SetUseClausiaCookieConsent(true);
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "");
  EXPECT_TRUE(CookieBannerStyles(*FSite).startsWith(".cookie-consent{color:"));
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "consent.example");
  // With a host set, the marked part goes together with its markers and nothing is appended; .x
  // and .z around it must survive.
  EXPECT_EQ(ApplyConsentStyles(*FSite, reset), ".x{}.z{}");
  EXPECT_EQ(CookieBannerStyles(*FSite), "");
}

TEST_F(FeatureBlocks, FlagsScrollBarsAndSubmenuIndicators) {
  OpenSite();
  FSite->SetUseMLIcon(true);
  FSite->SetMLIconSquare(false);
  FSite->SetMLIconRounded(true);
  FSite->SetMLIconBorder(false);
  // With the border switched off no border declaration may appear; rounding alone gives the 30%
  // radius.
  EXPECT_EQ(LanguageFlagStyles(*FSite),
            ".langflg{height:16px;vertical-align:middle;margin-right:4px;object-fit:cover;border-radius:30%;}"
            ".langmnu{min-width:56px}\r\n");
  FSite->SetUseCustomScrollbars(true);
  FSite->SetScrollbarsWidth("thin");
  QString bars = ScrollbarStyles(*FSite);
  // The thin style and the arrow buttons exclude each other: "thin" writes scrollbar-width and no
  // button rules, an empty width the reverse.
  EXPECT_FALSE(bars.contains("single-button"));
  EXPECT_TRUE(bars.contains("scrollbar-width:thin;") && bars.contains("border:4px solid "));
  FSite->SetScrollbarsWidth("");
  bars = ScrollbarStyles(*FSite);
  EXPECT_TRUE(bars.contains("single-button") && !bars.contains("scrollbar-width:thin;"));
  // The value chooses which of two signs to hide, the small mark in the link and the pointer of
  // the opened menu: 1 hides both, 2 the pointer, 3 the mark. 4 hides neither but still writes the
  // line end, while 0 writes nothing at all.
  struct Case {
    int value;
    const char* expected;
  } cases[] = {{0, ""},
               {1, "ul.nav>li.dropdown>a.dropdown-toggle>small{display:none}.navbar .nav>li>ul.dropdown-menu:before,"
                   ".navbar .nav>li>ul.dropdown-menu:after{display:none}\r\n"},
               {2, ".navbar .nav>li>ul.dropdown-menu:before,.navbar .nav>li>ul.dropdown-menu:after{display:none}\r\n"},
               {3, "ul.nav>li.dropdown>a.dropdown-toggle>small{display:none}\r\n"},
               {4, "\r\n"}};
  for (const Case& c : cases) {
    FSite->SetSubmenuIndicatorDisplay(c.value);
    EXPECT_EQ(SubmenuIndicatorStyles(*FSite), c.expected) << c.value;
  }
}

} // namespace test_uzvThemeFeatureBlocks
