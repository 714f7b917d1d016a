// The colour shift of the style store: the arithmetic, what is left alone, all or nothing on
// an unreadable colour, and the preview timer of the quick theme page.
#include "zvQtPrinters.h"
#include "sDVUtils.h"
#include "uzvThemeColorShift.h"
#include "../zvThemeTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

namespace test_uzvThemeColorShift {

namespace {

// Puts declarations into the theme's style store, shifts their hsl() and hsla() colours and
// compares the stored values and the scripts sent to a bound view. Hue is added in degrees, while
// saturation and lightness move by a percentage. ShiftHSL's last argument decides whether the
// result is stored or just shown. TZvColorShiftPreview sits on top: Change waits for a timer
// before it shows a shift, Apply stores one at once, and Reset shows the stored colours again.
// Since previews start from the stored values, shifts do not add up.
class ColorShiftTest : public zvtest::ThemeTest {
protected:
  TZvTheme& OpenWith(const QString& value) {
    TZvTheme& theme = OpenSite();
    theme.CssIni()->SetStrings({"[#page]", "background=" + value, ""});
    theme.WriteModified(false);
    return theme;
  }
};

TEST_F(ColorShiftTest, ShiftsEveryHslColourOfAValue) {
  struct Case {
    const char* value;
    int dH, dS, dL;
    const char* expected;
  };
  // Hue wraps at 360: 350 + 20 gives 10, and 10 - 20 gives 350. A negative percentage takes that
  // share of the value, a positive one that share of what is missing to 100: 60% at -50 gives 30%,
  // and 50% at +50 gives 75%.
  const Case cases[] = {
      {"hsl(350,50%,40%)", 20, 0, 0, "hsl(10,50%,40%)"},
      {"hsl(10,50%,40%)", -20, 0, 0, "hsl(350,50%,40%)"},
      {"hsla(200,60%,50%,0.8)", 0, -50, 50, "hsla(200,30%,75%,0.8)"},
      // MulDiv rounds halves away from zero: 33 - 16.5 and 45 + 27.5.
      {"hsl(0,33%,45%)", 0, -50, 50, "hsl(0,16%,73%)"},
      {"hsl(0,0%,100%)", 0, 100, -100, "hsl(0,100%,0%)"},
      {"linear-gradient(hsl(0,0%,100%),hsl(0,0%,0%))", 90, 0, 10,
       "linear-gradient(hsl(90,0%,100%),hsl(90,0%,10%))"},
      {"hsla(10,20%,30%,1) 0 0 hsl(20,20%,20%)", 10, 0, 0, "hsla(20,20%,30%,1) 0 0 hsl(30,20%,20%)"},
      // Blanks inside the replaced part go.
      {"hsl( 10, 20%, 30%)", 0, 0, 0, "hsl( 10,20%,30%)"},
      // Other colour forms, and hsl() without percent signs, stay as they are.
      {"#ff0000 rgb(1,2,3) red", 50, 50, 50, "#ff0000 rgb(1,2,3) red"},
      {"hsl(10,20,30) hsl(10,20%,30%)", 10, 0, 0, "hsl(10,20,30) hsl(20,20%,30%)"},
  };
  for (const Case& c : cases) {
    TZvTheme& theme = OpenWith(c.value);
    EXPECT_TRUE(theme.ShiftHSL(c.dH, c.dS, c.dL, true)) << c.value;
    EXPECT_EQ(theme.GetStyle("#page", "background", ""), c.expected) << c.value;
    // Ends this site so that the next case opens a fresh one; the theme reference must not be used
    // after this.
    FSite.reset();
  }
}

TEST_F(ColorShiftTest, AnUnreadableColourLeavesTheWholeStoreAsItWas) {
  TZvTheme& theme = OpenSite();
  // The readable colour comes first, so a shift that wrote as it went would already have changed
  // #page before it failed at "120deg".
  const QStringList lines{"[#page]", "color=hsl(10,20%,30%)", "", "[#logo]", "color=hsl(120deg,50%,50%)", ""};
  theme.CssIni()->SetStrings(lines);
  theme.WriteModified(false);
  zvtest::RecordingView view;
  theme.BindView(&view);
  EXPECT_FALSE(theme.ShiftHSL(30, 0, 0, true));
  EXPECT_EQ(theme.CssIni()->GetStrings(), lines);
  EXPECT_FALSE(theme.Modified());
  EXPECT_TRUE(view.Scripts.isEmpty());
  theme.BindView(nullptr);
}

TEST_F(ColorShiftTest, APreviewShiftShowsButDoesNotStore) {
  TZvTheme& theme = OpenSite();
  const QStringList lines{"[#page]", "color=hsl(10,20%,30%)", "width=10px", "", "[((a))]", "color=#fff", "border=1px solid hsl(5,5%,5%)", ""};
  theme.CssIni()->SetStrings(lines);
  theme.WriteModified(false);
  zvtest::RecordingView view;
  theme.BindView(&view);
  // Even a shift by zero sends the hsl() declarations; width and #fff hold nothing to shift and
  // are left out.
  EXPECT_TRUE(theme.ShiftHSL(0, 0, 0, false));
  EXPECT_EQ(theme.CssIni()->GetStrings(), lines);
  EXPECT_FALSE(theme.Modified());
  // One script carries every changed declaration, with the selectors as the page knows them.
  EXPECT_EQ(view.Scripts, QStringList{PreviewSetSelCSSScript("#page", "color", "hsl(10,20%,30%)") +
                                      PreviewSetSelCSSScript("[a]", "border", "1px solid hsl(5,5%,5%)")});
  view.Scripts.clear();
  EXPECT_TRUE(theme.ShiftHSL(100, 0, 0, false));
  EXPECT_TRUE(view.Scripts.value(0).startsWith(PreviewSetSelCSSScript("#page", "color", "hsl(110,20%,30%)")));
  EXPECT_EQ(theme.GetStyle("#page", "color", ""), "hsl(10,20%,30%)");
  theme.BindView(nullptr);
}

TEST_F(ColorShiftTest, ThePreviewTimerShowsTheLastMoveOnly) {
  TZvTheme& theme = OpenWith("hsl(10,20%,30%)");
  zvtest::RecordingView view;
  theme.BindView(&view);
  TZvColorShiftPreview shift(theme, 20);
  shift.Change(10, 0, 0);
  // The second move replaces the first: the script shows 10 + 20 = 30, not 40, and is sent once.
  shift.Change(20, 0, 0);
  EXPECT_TRUE(shift.Pending());
  QElapsedTimer clock;
  clock.start();
  // The timer can fire only while events are processed; the time limit keeps a timer that never
  // fires from hanging the test.
  while (shift.Pending() && clock.elapsed() < zvtest::kWaitMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_EQ(view.Scripts.size(), 1);
  EXPECT_EQ(view.Scripts[0], PreviewSetSelCSSScript("#page", "background", "hsl(30,20%,30%)"));
  EXPECT_FALSE(theme.Modified());

  shift.Change(50, 0, 0);
  // Apply drops the waiting move by 50 and stores 10 + 20 = 30.
  EXPECT_TRUE(shift.Apply(20, 0, 0));
  EXPECT_FALSE(shift.Pending());
  EXPECT_EQ(theme.GetStyle("#page", "background", ""), "hsl(30,20%,30%)");
  EXPECT_TRUE(theme.Modified());
  view.Scripts.clear();
  shift.Reset();
  EXPECT_EQ(view.Scripts, QStringList{PreviewSetSelCSSScript("#page", "background", "hsl(30,20%,30%)")});
  theme.BindView(nullptr);
}

} // namespace

} // namespace test_uzvThemeColorShift
