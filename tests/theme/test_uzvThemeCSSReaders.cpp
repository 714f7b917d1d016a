// The readers that split stored CSS values for the theme editor.
#include "zvQtPrinters.h"
#include "zvThemeTestSupport.h"

#include <gtest/gtest.h>

namespace test_uzvThemeCSSReaders {

namespace {

// Feeds hand-written CSS values to the theme's value readers and checks the parts they return.
// With puts one value into the theme's CSS ini and returns the theme, so a check is a With call
// followed by one reader on the same selector and property. The readers for compound values report
// success as a bool and fill reference arguments. Tests preload those arguments or reuse them from
// the previous call, so that a failed read which left old text behind would show.
class CSSReadersTest : public zvtest::ThemeTest {
protected:
  // The ini section is written as a((x)) while the readers are asked for a[x], so each check also
  // depends on that bracket mapping. A null value deletes the key; an empty string is not null and
  // is stored as an empty value. The site is opened on the first call only, and later calls in the
  // same test overwrite the one key.
  TZvTheme& With(const QString& value) {
    TZvTheme& theme = FSite ? Theme() : OpenSite();
    if (value.isNull()) theme.CssIni()->DeleteKey("a((x))", "p");
    else theme.CssIni()->WriteString("a((x))", "p", value);
    return theme;
  }
};

TEST_F(CSSReadersTest, NumbersAndUnits) {
  // The readers disagree on purpose about odd input. "12PX" yields the unit in lower case, but the
  // plain string keeps its case. "-5px" is no number for ExtractCSSNum, which returns the default
  // "d", yet ExtractCSSNumWithUnit gives "-5". "0px" is the number "0" but an empty text with
  // unit.
  struct Case {
    const char* value;
    const char* num;
    const char* unit;
    const char* withUnit;
    const char* string;
  } cases[] = {
      {"12px", "12", "px", "12", "12px"}, {"12PX", "12", "px", "12", "12PX"}, {"50%", "50", "%", "50%", "50%"},
      {"-5px", "d", "px", "-5", "-5px"},  {".5em", "d", "px", ".5em", ".5em"}, {"auto", "d", "px", "", "auto"},
      {"0px", "0", "px", "", "0px"},      {"", "d", "px", "", "d"},
  };
  for (const Case& c : cases) {
    TZvTheme& theme = With(c.value);
    EXPECT_EQ(theme.ExtractCSSNum("a[x]", "p", "d"), c.num) << c.value;
    EXPECT_EQ(theme.ExtractCSSNumUnit("a[x]", "p"), c.unit) << c.value;
    EXPECT_EQ(theme.ExtractCSSNumWithUnit("a[x]", "p"), c.withUnit) << c.value;
    EXPECT_EQ(theme.ExtractCSSString("a[x]", "p", "d"), c.string) << c.value;
  }
  // A missing key gives the default, as the empty value in the last case does.
  EXPECT_EQ(With(QString()).ExtractCSSString("a[x]", "p", "d"), "d");
}

TEST_F(CSSReadersTest, Sizes) {
  // Missing sides follow the CSS shorthand: " 1px  2PX 3px " sets top 1, right 2 and bottom 3, and
  // left copies right, giving "1 2 3 2". An empty value or a fifth size fails and clears all four
  // sides, which join to three blanks.
  struct Case {
    const char* value;
    bool removePx;
    bool ok;
    const char* sides; // top right bottom left
  } cases[] = {
      {"10px auto", false, true, "10px auto 10px auto"},
      {"5px", true, true, "5 5 5 5"},
      {" 1px  2PX 3px ", true, true, "1 2 3 2"},
      {"1px 2px 3px 4px", false, true, "1px 2px 3px 4px"},
      {"1px 2px 3px 4px 5px", false, false, "   "},
      {"", false, false, "   "},
  };
  for (const Case& c : cases) {
    QString t = "x", r = "x", b = "x", l = "x";
    EXPECT_EQ(With(c.value).ExtractCSSSizes("a[x]", "p", t, r, b, l, c.removePx), c.ok) << c.value;
    EXPECT_EQ(QStringList({t, r, b, l}).join(' '), c.sides) << c.value;
  }
}

TEST_F(CSSReadersTest, ColoursAndShadows) {
  TCssColor col = 0;
  EXPECT_TRUE(With("hsla(0,100%,50%,0.5)").ExtractCSSColor("a[x]", "p", col));
  // Colours are 0xAARRGGBB: alpha 0.5 is 127.5 of 255, rounded up to 0x80. Without an alpha part
  // the top byte is 0xFF.
  EXPECT_EQ(col, 0x80FF0000u);
  EXPECT_TRUE(With("rgb(1, 2, 3)").ExtractCSSColor("a[x]", "p", col));
  EXPECT_EQ(col, 0xFF010203u);
  EXPECT_FALSE(With("#336699").ExtractCSSColor("a[x]", "p", col));

  QString dx, dy, blur, spread, style;
  EXPECT_TRUE(With("1px 2px 3px rgb(0,0,255)").ExtractCSSTextShadow("a[x]", "p", dx, dy, blur, col));
  EXPECT_EQ(QStringList({dx, dy, blur}).join(' '), "1px 2px 3px");
  EXPECT_EQ(col, 0xFF0000FFu);
  // A shadow without a colour is refused, and the "1px" left in dx by the call above must be gone.
  EXPECT_FALSE(With("1px 2px 3px").ExtractCSSTextShadow("a[x]", "p", dx, dy, blur, col));
  EXPECT_TRUE(dx.isEmpty());

  EXPECT_TRUE(With("2px 2px 5px 0px hsla(0,0%,0%,0.5) inset").ExtractCSSBoxShadow("a[x]", "p", dx, dy, blur, spread, col, style));
  EXPECT_EQ(QStringList({dx, dy, blur, spread, style}).join(' '), "2px 2px 5px 0px inset");
  EXPECT_EQ(col, 0x80000000u);
  EXPECT_TRUE(With("2px 2px 5px 0px hsl(0,0%,0%)").ExtractCSSBoxShadow("a[x]", "p", dx, dy, blur, spread, col, style));
  EXPECT_EQ(style, "default");
  // "none" is a successful read: the four lengths are emptied and the word lands in style, hence
  // four blanks before it in the joined text.
  EXPECT_TRUE(With(" none ").ExtractCSSBoxShadow("a[x]", "p", dx, dy, blur, spread, col, style));
  EXPECT_EQ(QStringList({dx, dy, blur, spread, style}).join(' '), "    none");
  EXPECT_EQ(col, 65536u);
  EXPECT_FALSE(With("2px 2px 5px 0px").ExtractCSSBoxShadow("a[x]", "p", dx, dy, blur, spread, col, style));
  EXPECT_TRUE(style.isEmpty());
}

TEST_F(CSSReadersTest, TransitionsAndAnimations) {
  QString a, b, c, d, e;
  // The fifth word, "all", is ignored, while three words are too few. An animation takes four
  // words and an optional fifth, which is empty when absent.
  EXPECT_TRUE(With("color 0.3s ease-in 0s all").ExtractCSSTransition("a[x]", "p", a, b, c, d));
  EXPECT_EQ(QStringList({a, b, c, d}).join('|'), "color|0.3s|ease-in|0s");
  EXPECT_FALSE(With("color 0.3s ease").ExtractCSSTransition("a[x]", "p", a, b, c, d));
  EXPECT_TRUE(With("fadeIn 1s linear 0s both").ExtractCSSAnimation("a[x]", "p", a, b, c, d, e));
  EXPECT_EQ(QStringList({a, b, c, d, e}).join('|'), "fadeIn|1s|linear|0s|both");
  // The quoted name stays one word, blank and quotes included.
  EXPECT_TRUE(With("'my effect' 1s linear 0s").ExtractCSSAnimation("a[x]", "p", a, b, c, d, e));
  EXPECT_EQ(QStringList({a, b, c, d, e}).join('|'), "'my effect'|1s|linear|0s|");
}

TEST_F(CSSReadersTest, Backgrounds) {
  // The first word is the colour, and the rest are sorted by what they look like. With four
  // positions the first becomes posx and the last posy, so 10% 20% 30% 40% gives 10% and 40%.
  // Colour and image alone fail, and even the image name is cleared.
  struct Case {
    const char* value;
    bool ok;
    const char* parts; // img rep att posx posy
  } cases[] = {
      {"transparent url(logo.png) no-repeat left top", true, "logo.png|no-repeat||left|top"},
      {"hsl(0,0%,100%) url(bg.jpg) fixed center", true, "bg.jpg||fixed|center|"},
      // Parentheses do not protect blanks: the name is lost and its rest read as a position.
      {"red url(\"a b.png\") repeat-x", true, "|||b.png\")|repeat-x"},
      {"red none repeat scroll 10% 20%", true, "|repeat|scroll|10%|20%"},
      {"red url(x.png) 10% 20% 30% 40%", true, "x.png|||10%|40%"},
      {"red url(x.png)", false, "||||"},
  };
  for (const Case& c : cases) {
    TCssColor col = 0;
    QString img = "x", rep = "x", att = "x", posx = "x", posy = "x";
    EXPECT_EQ(With(c.value).ExtractCSSBackground("a[x]", "p", col, img, rep, att, posx, posy), c.ok) << c.value;
    EXPECT_EQ(QStringList({img, rep, att, posx, posy}).join('|'), c.parts) << c.value;
  }
  TCssColor col = 0;
  QString img, rep, att, posx, posy;
  With("hsl(0,0%,100%) url(bg.jpg) repeat scroll").ExtractCSSBackground("a[x]", "p", col, img, rep, att, posx, posy);
  EXPECT_EQ(col, 0xFFFFFFFFu);
}

TEST_F(CSSReadersTest, Gradients) {
  QString dir, s0, s1, s2, s3;
  TCssColor c0, c1, c2, c3;
  // The commas inside hsl() must not split a stop. Two stops fill c0 and c1; the unused third gets
  // kCssNoColor and an empty position.
  EXPECT_TRUE(With(" linear-gradient(to right,hsl(0,100%,50%) 0%,hsl(0,0%,100%) 100%) ")
                  .ExtractCSSGradient("a[x]", "p", dir, c0, c1, c2, c3, s0, s1, s2, s3));
  EXPECT_EQ(dir, "to right");
  EXPECT_EQ(c0, 0xFFFF0000u);
  EXPECT_EQ(c1, 0xFFFFFFFFu);
  EXPECT_EQ(c2, kCssNoColor);
  EXPECT_EQ(QStringList({s0, s1, s2}).join('|'), "0%|100%|");
  // One stop is not enough for a gradient.
  EXPECT_FALSE(With("linear-gradient(to right,hsl(0,100%,50%) 0%)").ExtractCSSGradient("a[x]", "p", dir, c0, c1, c2, c3, s0, s1, s2, s3));
  EXPECT_FALSE(With("red").ExtractCSSGradient("a[x]", "p", dir, c0, c1, c2, c3, s0, s1, s2, s3));
}

} // namespace

} // namespace test_uzvThemeCSSReaders
