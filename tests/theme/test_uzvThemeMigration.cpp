// Older themes brought up to date: the login button of the saved layout, and the check of
// the style store and the slide keys.
#include "zvQtPrinters.h"
#include "uzvThemeMigration.h"
#include "zvThemeTestSupport.h"

#include <gtest/gtest.h>

namespace test_uzvThemeMigration {

namespace {

// Splits at each line feed and keeps empty parts, so a text ending in a line feed yields a last
// empty string. Expected texts must therefore spell out precisely the blank lines that remain.
QStringList Lines(const char* text) { return QString::fromUtf8(text).split('\n'); }

TEST(ThemeMigration, CssLines) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"first-letter sections go with their keys",
       "[p::first-letter]\ncolor=red\nfont-size=2em\n\n[h2]\ncolor=blue\n",
       "[h2]\ncolor=blue"},
      {"two language sections merge in front, later keys win",
       "[.x]\na=1\n\n[#langselect > a]\ncolor=red\nfont-size=12px\n\n[.y]\nb=2\n\n[#langselect > a]\ncolor=blue\n",
       "[#langselect > a]\ncolor=blue\nfont-size=12px\n[.x]\na=1\n[.y]\nb=2"},
      {"keys are compared whole",
       "[#langselect > a]\nbackground-color=red\n\n[#langselect > a]\ncolor=blue\n",
       "[#langselect > a]\nbackground-color=red\ncolor=blue"},
      {"one language section stays where it is",
       "[.x]\na=1\n\n[#langselect > a]\ncolor=red\n",
       "[.x]\na=1\n[#langselect > a]\ncolor=red"},
      {"old radial gradients, first one of a line",
       "[.x]\nbackground=radial-gradient(center,ellipse cover,red 0%,blue 100%),radial-gradient(center,ellipse cover,x)\n",
       "[.x]\nbackground=radial-gradient(red 0%,blue 100%),radial-gradient(center,ellipse cover,x)"},
      {"headers renamed",
       "[#top-content h1]\n[.zv-para a]\n[.zvps-panel a]\n[.gallery-idx a > img:hover]\n[.thumbnail a >img:hover]\n[h1 ]",
       "[h1, .h1-spacer]\n[.zv-para a:not(.btn)]\n[.zvps-panel a:not(.btn)]\n[.gallery-idx a img:hover]\n"
       "[.thumbnail a > img:hover, .thumbnail a > picture > img:hover]\n[h1 ]"},
      {"menu headers keep their exact spacing",
       "[#mainmenu .dropdown-menu > li > a:hover]\n[#mainmenu > li > a:hover]",
       "[#mainmenu .dropdown-menu > li > a:hover, #mainmenu .dropdown-submenu  > a:hover, #mainmenu .dropdown-submenu > a:focus, "
       "#mainmenu .dropdown-submenu:hover > a, #mainmenu .dropdown-submenu:focus> a]\n"
       "[#mainmenu > li > a:hover, #mainmenu .dropdown-toggle:hover, #mainmenu li.dropdown.open>.dropdown-toggle]"},
      {"carousel headers",
       "[#main-carousel .carousel-inner, #main-carousel .carousel-inner > .item > img]",
       "[#main-carousel .carousel-inner, #main-carousel .carousel-inner > .item > a > img, #main-carousel .carousel-inner > "
       ".item > a > picture > img, #main-carousel .carousel-inner > .item > img, #main-carousel .carousel-inner > .item > "
       "picture > img]"},
  };
  // In the merging case the first section gives color=red and font-size=12px and the second
  // color=blue. The result keeps both keys in their first order with color=blue, and the merged
  // section moves ahead of [.x]. Blank lines between sections are dropped as well.
  for (const Case& c : cases) EXPECT_EQ(CheckThemeCssLines(Lines(c.in)), Lines(c.out)) << c.name;

  // One step per check: the thumbnail header takes two checks to reach its final form.
  QStringList lines{"[.thumbnail > a > img]", "border=0"};
  // The first check only drops the first child sign, turning ".thumbnail > a > img" into
  // ".thumbnail a > img". That text is itself a header to be renamed, which the second check does.
  lines = CheckThemeCssLines(lines);
  EXPECT_EQ(lines.at(0), "[.thumbnail a > img]");
  lines = CheckThemeCssLines(lines);
  EXPECT_EQ(lines.at(0), "[.thumbnail a > img, .thumbnail a > picture > img]");
  // The final form must come back unchanged, or each further check would keep lengthening the
  // header.
  EXPECT_EQ(CheckThemeCssLines(lines), lines);
}

// The login button goes directly behind the cart button, at the first place found in [Layout]. The
// later x=button-cart of the same section and the one in [menu] stay as they are.
TEST(ThemeMigration, LoginButtonOfTheLayout) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"layout section in the middle",
       "[Layout]\r\ntoolbar2_r=button-cart|searchbox\r\nx=button-cart\r\n[menu]\r\nitem=button-cart\r\n",
       "[Layout]\r\ntoolbar2_r=button-cart|button-login|searchbox\r\nx=button-cart\r\n[menu]\r\nitem=button-cart\r\n"},
      {"layout section last: one line break more",
       "[menu]\r\nx=1\r\n[Layout]\r\ntoolbar2_r=button-cart\r\n",
       "[menu]\r\nx=1\r\n[Layout]\r\ntoolbar2_r=button-cart|button-login\r\n\r\n"},
      {"already current", "[Layout]\r\nt=button-cart|button-login\r\n", "[Layout]\r\nt=button-cart|button-login\r\n"},
      {"no cart button", "[Layout]\r\nt=menu\r\n[x]\r\n", "[Layout]\r\nt=menu\r\n[x]\r\n"},
  };
  // A layout section at the end gains an extra line break only when it is patched: the "already
  // current" case also ends with [Layout], yet comes back byte for byte.
  for (const Case& c : cases) EXPECT_EQ(PatchLayoutLoginButton(c.in), QString::fromUtf8(c.out)) << c.name;
}

class ThemeMigrationFiles : public zvtest::ThemeTest {};

TEST_F(ThemeMigrationFiles, OpeningPatchesTheSavedLayoutAndChecksTheSettings) {
  const QString dir = PathOf("sites/old/Data/_frame/");
  // Both files must exist before OpenSite(), because the patch and the check run while the site
  // opens.
  zvtest::WriteBytes(dir + "html.ini", "[Layout]\r\ntoolbar2_r=button-cart|searchbox\r\n"
                                       "[slider]\r\nslide0=one.jpg@/@caption\r\nslide1=@*@\r\n");
  zvtest::WriteBytes(dir + "css.ini", "[h1]\r\ncolor=red\r\n\r\n[p:first-letter]\r\ncolor=blue\r\n");
  TZvTheme& theme = OpenSite("old");
  // The file on disk now has the login button and a UTF-8 mark, but its slide keys are still the
  // old ones. Only the layout patch is written back; the slide keys change in the loaded store.
  EXPECT_EQ(zvtest::ReadBytes(dir + "html.ini"),
            "\xEF\xBB\xBF[Layout]\r\ntoolbar2_r=button-cart|button-login|searchbox\r\n"
            "[slider]\r\nslide0=one.jpg@/@caption\r\nslide1=@*@\r\n");
  // "@*@" counts as an empty slide, so slide1 takes over the value of slide0, which is then
  // removed.
  EXPECT_EQ(theme.HtmlIni()->ReadString("slider", "slide1", ""), "one.jpg@/@caption");
  EXPECT_FALSE(theme.HtmlIni()->ValueExists("slider", "slide0"));
  EXPECT_EQ(theme.CssIni()->ReadSections(), QStringList{"h1, .h1-spacer"});
  EXPECT_FALSE(theme.Modified()); // the check changes memory only
  // The working copy still has the old header and the first-letter section, although CssIni() no
  // longer shows them.
  EXPECT_EQ(zvtest::ReadBytes(WorkDir() + "css.ini"), "[h1]\r\ncolor=red\r\n\r\n[p:first-letter]\r\ncolor=blue\r\n");
}

TEST_F(ThemeMigrationFiles, SlideKeys) {
  struct Case {
    const char* slide0;
    const char* slide1;
    const char* expected;
  } cases[] = {
      {"a.jpg@/@x", nullptr, "a.jpg@/@x"},
      {"a.jpg@/@x", "  ", "a.jpg@/@x"},
      {"a.jpg@/@x", "@*@", "a.jpg@/@x"},
      {"a.jpg@/@x", "b.jpg@/@y", "b.jpg@/@y"},
      {"plain", "b.jpg@/@y", "b.jpg@/@y"},
      {"plain", nullptr, "-"},
  };
  // The value of slide0 moves to slide1 only when it contains "@/@" and slide1 is missing, blank
  // or "@*@". So "a.jpg@/@x" gives way to a filled "b.jpg@/@y", and "plain" is dropped even when
  // slide1 is missing, which leaves the default "-". The key slide0 is gone in each case.
  for (const Case& c : cases) {
    TZvThemeIni html;
    html.WriteString("slider", "slide0", c.slide0);
    // A null pointer stands for a key that is not there at all, which is a different case from the
    // blank value "  ".
    if (c.slide1) html.WriteString("slider", "slide1", c.slide1);
    CheckThemeSlider(html);
    EXPECT_EQ(html.ReadString("slider", "slide1", "-"), c.expected) << c.slide0;
    EXPECT_FALSE(html.ValueExists("slider", "slide0"));
  }
}

TEST_F(ThemeMigrationFiles, UnwritableLayoutIsReportedAndOpenedUnpatched) {
  const QString file = PathOf("ro/html.ini");
  zvtest::WriteBytes(file, "[Layout]\r\nt=button-cart\r\n");
  {
    zvtest::TReadOnlyFolder ro(PathOf("ro"));
    // Proves first that the folder really refuses writing. Under an account that may write
    // anywhere, the result below would say nothing about the error path.
    ASSERT_TRUE(ro.Refuses());
    EXPECT_FALSE(PatchThemeLoginButton(file));
  }
  // The failed patch must leave the old bytes whole, with neither a button nor a mark added.
  EXPECT_EQ(zvtest::ReadBytes(file), "[Layout]\r\nt=button-cart\r\n");
  EXPECT_TRUE(HeadlessAppServices().LogLines().join('\n').contains("could not be brought up to date"));
}

} // namespace

} // namespace test_uzvThemeMigration
