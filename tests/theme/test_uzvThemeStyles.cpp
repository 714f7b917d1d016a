// The style store: single properties with the preview following, class resets, merged
// presets, the link colour, and store lines turned into CSS with right-to-left mirroring.
#include "zvQtPrinters.h"
#include "zvThemeTestSupport.h"

#include <gtest/gtest.h>

namespace test_uzvThemeStyles {

namespace {

using zvtest::RecordingView;

// Checks how stored theme styles turn into CSS and how edits reach the store, the preview and the
// modified flags. The first tests run tables through static helpers and need no site. The later
// ones open a site, change the store behind CssIni() directly or through the theme, and read it
// back, while a bound view records the scripts an edit sends.
TEST(ThemeStyleText, Ini2Css) {
  struct Case {
    const char* ini;
    bool rtl;
    const char* css;
  } cases[] = {
      {"", false, ""},
      {"[.btn]", false, "}.btn{"},
      {"[a((href))]", false, "}a[href]{"},
      {"[button.btn((data-toggle='collapse'))]", false, "}button.btn[data-toggle='collapse']{"},
      {"[#top-content h1]", false, "}#top-content h1, #content h1{"},
      {"color=red", false, "color:red;"},
      {"background-color=hsl(0,0%,100%)", false, "background:none;background-color:hsl(0,0%,100%);"},
      {"float=left", true, "float:right;"},
      {"float=left", false, "float:left;"},
      {"background-image=linear-gradient(left,hsl(0,0%,0%) 0%,hsl(0,0%,100%) 100%)", false,
       "background-image:linear-gradient(to right,hsl(0,0%,0%) 0%,hsl(0,0%,100%) 100%);"},
      {"background-image=linear-gradient(-45deg,red 0%,blue 100%)", false,
       "background-image:linear-gradient(to bottom right,red 0%,blue 100%);"},
      {"background-image=linear-gradient(45deg,red 0%,blue 100%)", false,
       "background-image:linear-gradient(to top right,red 0%,blue 100%);"},
      {"background-image=linear-gradient(top,red 0%,blue 100%)", false,
       "background-image:linear-gradient(to bottom,red 0%,blue 100%);"},
      {"background=linear-gradient(left,red 0%,blue 100%)", false, "background:linear-gradient(left,red 0%,blue 100%);"},
      {"font-family=a=b", false, "font-family:a=b;"},
  };
  // A section line closes the rule before it, hence the leading brace. The old gradient syntax
  // names the side the colours start from and the new one the side they run to, so left becomes to
  // right. background:none goes before the colour because the shorthand would reset the colour if
  // it came later. Only the first equals sign splits a line, so a=b stays whole.
  for (const Case& c : cases) EXPECT_EQ(TZvTheme::Ini2Css(c.ini, c.rtl), c.css) << c.ini;
}

// A whole percentage is taken from 100, so 30% becomes 70%, but 12.5% stays. Four box values swap
// the second and fourth; three stay, since one value already serves left and right. Words inside
// url() are kept in background, yet background-image turns arrow-left.png into arrow-right.png.
TEST(ThemeStyleText, RTLRule) {
  struct Case {
    const char* rule;
    const char* mirrored;
  } cases[] = {
      {"background:transparent url(logo.png) no-repeat left top;", "background:transparent url(logo.png) no-repeat right top;"},
      {"background:url(x.png) no-repeat right 0;", "background:url(x.png) no-repeat left 0;"},
      {"background:url(x.png) no-repeat 30% 0;", "background:url(x.png) no-repeat 70% 0;"},
      {"background:url(x.png) no-repeat 12.5% 0;", "background:url(x.png) no-repeat 12.5% 0;"},
      {"background:url(left.png) center;", "background:url(left.png) center;"},
      {"padding:1px 2px 3px 4px;", "padding:1px 4px 3px 2px;"},
      {"margin:0 auto 5px 10px;", "margin:0 10px 5px auto;"},
      {"border-width:1px 2px 3px 4px;", "border-width:1px 4px 3px 2px;"},
      {"padding:1px 2px 3px;", "padding:1px 2px 3px;"},
      {"margin-left:5px;", "margin-right:5px;"},
      {"text-align:right;", "text-align:left;"},
      {"border-left:1px solid left;", "border-right:1px solid left;"},
      {"background-image:url(arrow-left.png);", "background-image:url(arrow-right.png);"},
      {"color:red;", "color:red;"},
  };
  for (const Case& c : cases) EXPECT_EQ(TZvTheme::RTLRule(c.rule), c.mirrored) << c.rule;

  // The overload with two arguments changes its strings in place: padding-left gets a new name and
  // keeps 3px, float keeps its name and gets a new value.
  QString prop = "padding-left", value = "3px";
  TZvTheme::RTLRule(prop, value);
  EXPECT_EQ(prop, "padding-right");
  EXPECT_EQ(value, "3px");
  prop = "float", value = "left";
  TZvTheme::RTLRule(prop, value);
  EXPECT_EQ(value, "right");
}

// Alpha blends the colour with white: red at 0.5 has green and blue at 127.5, rounded to 128,
// which gives #ff8080. Input out of range is brought back, so hue -240 becomes 120 and alpha 2
// counts as 1.
TEST(ThemeStyleText, HSLAToHex) {
  struct Case {
    int h, s, l;
    double a;
    const char* hex;
  } cases[] = {
      {120, 100, 50, 1, "#00ff00"}, {-240, 100, 50, 1, "#00ff00"}, {0, 100, 50, 0, "#ffffff"},
      {200, 40, 30, 0, "#ffffff"},  {0, 100, 50, 0.5, "#ff8080"},  {0, 0, 0, 1, "#000000"},
      {240, 100, 50, 1, "#0000ff"}, {360, 100, 50, 2, "#ff0000"},  {300, 100, 25, 1, "#800080"},
  };
  for (const Case& c : cases) EXPECT_EQ(HSLAToHex(c.h, c.s, c.l, c.a), c.hex) << c.h << "," << c.s << "," << c.l;
  EXPECT_EQ(ClampByte(-3), 0);
  EXPECT_EQ(ClampByte(300), 255);
}

class StyleStoreTest : public zvtest::ThemeTest {};

// Texts in hsl or hsla form are turned into hex, and an alpha that is no number counts as 1. Hex
// and rgb texts give the same #0088cc as a missing section.
TEST_F(StyleStoreTest, DefaultLinkColor) {
  TZvTheme& theme = OpenSite();
  struct Case {
    const char* value;
    const char* hex;
  } cases[] = {
      {"", "#0088cc"},
      {"hsla(0,100%,50%,0.5)", "#ff8080"},
      {"hsl(120, 100%, 25%)", "#008000"},
      {"#336699", "#0088cc"},
      {"rgb(1,2,3)", "#0088cc"},
      {"hsla(0,100%,50%,x)", "#ff0000"},
  };
  for (const Case& c : cases) {
    if (*c.value) theme.CssIni()->WriteString(".zv-para a:not(.btn)", "color", c.value);
    else theme.CssIni()->EraseSection(".zv-para a:not(.btn)");
    EXPECT_EQ(theme.GetDefaultLinkColor(), c.hex) << c.value;
  }
}

TEST_F(StyleStoreTest, SetAndDeleteFollowedByThePreview) {
  TZvTheme& theme = OpenSite();
  RecordingView view;
  theme.BindView(&view);
  // The flags start out cleared, so the checks after the first SetStyle prove that the edit itself
  // set them.
  FSite->SetModified(false);
  ASSERT_FALSE(theme.Modified());

  theme.SetStyle("a[href]", "color", " red ", false);
  // Kept as given until the file is read again.
  EXPECT_EQ(theme.GetStyle("a[href]", "color", "-"), " red ");
  // Both spellings of the selector lead to the same entry; the section is kept under the one with
  // round brackets.
  EXPECT_EQ(theme.GetStyle("a((href))", "color", "-"), " red ");
  EXPECT_TRUE(theme.Modified());
  EXPECT_TRUE(FSite->GetModified());

  theme.SetStyle("#logo", "float", "left", true); // stored as given, mirrored in the preview
  theme.SetStyle("#logo", "background-color", "hsl(0,0%,100%)", false);
  EXPECT_EQ(theme.GetStyle("#logo", "float", ""), "left");
  EXPECT_EQ(view.Scripts, (QStringList{
                              R"js(SSSet( "a[href]", "color"," red ");)js",
                              R"js(SSSet( "#logo", "float","right");)js",
                              R"js(SSSet( "#logo", "background","none");)js",
                              R"js(SSSet( "#logo", "background-color","hsl(0,0%,100%)");)js",
                          }));

  view.Scripts.clear();
  theme.SetStyle("a[href]", "color", "   ", false); // blank: deleted, and the section with it
  EXPECT_FALSE(theme.CssIni()->SectionExists("a((href))"));
  theme.DelStyle("#logo", "float");
  // background-color is still there, so the section must outlive the deleted float.
  EXPECT_TRUE(theme.CssIni()->SectionExists("#logo"));
  EXPECT_EQ(view.Scripts, (QStringList{R"js(SSDel( "a[href]", "color");)js", R"js(SSDel( "#logo", "float");)js"}));

  ASSERT_TRUE(theme.Save(QString()) == false);
  EXPECT_FALSE(QString::fromLatin1(zvtest::ReadBytes(FrameDir() + "css.ini")).contains("href"));
}

TEST_F(StyleStoreTest, ResetClassWebFontsAndImportedPresets) {
  TZvTheme& theme = OpenSite();
  for (const char* section : {".btn", ".btn:hover", ".btn-primary", ".btn-onoff", ".btn.disabled", ".BTN-x", "#logo"})
    theme.CssIni()->WriteString(section, "color", "red");
  FSite->SetModified(false);
  // The star matches whatever follows .btn, so .btn:hover and .btn.disabled go too. Case counts,
  // which is why .BTN-x stays.
  theme.ResetClass(".btn*");
  EXPECT_EQ(theme.CssIni()->ReadSections(), (QStringList{".BTN-x", "#logo"}));
  theme.ResetClass("#logo");
  EXPECT_EQ(theme.CssIni()->ReadSections(), (QStringList{".BTN-x"}));
  theme.UseWebFont("#site", "Open Sans");
  EXPECT_EQ(theme.CssIni()->ReadString("WEBFONTS", "#site", ""), "Open Sans");
  EXPECT_FALSE(theme.Modified()); // these change the store only

  const QString preset = WriteFile("preset.ini",
                                   "[.btn]\r\n color = blue \r\nno equals sign\r\n"
                                   "[.BTN-x]\r\ncolor=green\r\n"
                                   "broken [ section\r\nlost=1\r\n"
                                   "[a((href))]\r\nborder=1px solid hsl(0,0%,0%)\r\n");
  theme.ImportCssFileStyles(preset);
  theme.ImportCssFileStyles(PathOf("missing.ini"));
  EXPECT_EQ(theme.GetStyle(".btn", "color", ""), "blue");
  // Unlike the pattern in ResetClass, GetStyle finds .BTN-x in spite of the different case.
  EXPECT_EQ(theme.GetStyle(".btn-x", "color", ""), "green");
  EXPECT_EQ(theme.GetStyle("a[href]", "border", ""), "1px solid hsl(0,0%,0%)");
  // An import merges: .BTN-x keeps its place with a new value, and .btn, erased by the reset,
  // comes back behind WEBFONTS. The malformed lines add no section.
  EXPECT_EQ(theme.CssIni()->ReadSections(), (QStringList{".BTN-x", "WEBFONTS", ".btn", "a((href))"}));
  EXPECT_FALSE(theme.Modified());
}

} // namespace

} // namespace test_uzvThemeStyles
