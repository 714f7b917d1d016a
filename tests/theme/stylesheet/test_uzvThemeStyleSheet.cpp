// The theme's style sheets: golden sheets of the fixture theme in each generation pass
// (ZV_UPDATE_GOLDEN=1 rewrites them), checked by a CSS parser, and the frame's own rules.
#include "zvStyleSheetTestSupport.h"

#include <QtCore/QFileInfo>

#include <thread>
#include <vector>

#include "sDVSysInfo.h"
#include "uzvDirectories.h"
#include "sDVIniFile.h"

#include <gtest/gtest.h>

namespace test_uzvThemeStyleSheet {

using zvtest::ReadBytes;
using zvtest::StyleFixture;
using zvtest::WriteBytes;

// The generator mark carries the program version: golden sheets hold "VERSION" instead.
QByteArray WithoutVersion(QByteArray css) {
  const QByteArray version = ExeVersionInfo().FileVersion.toLatin1();
  // Without a version the mark is "/*  */", whose double blank the clean-up makes single.
  return css.replace(version.isEmpty() ? QByteArray("/* */") : "/* " + version + " */", "/* VERSION */");
}

// Parses style sheets with css-tree; the parser's messages, empty when they parse cleanly.
// css-tree does not read the selector() test of @supports inside parentheses, which the
// scroll-bar rules use and browsers accept: its messages about them are left out.
QString CssErrors(const QStringList& files) {
  const QString script = qEnvironmentVariable("ZV_SOURCE_DIR") + "/scripts/check-css.js";
  QString output;
  const int rc = zvtest::RunTool("node", QStringList{script} + files, &output);
  if (rc == 0) return QString();
  if (rc != 1) return QString("exit %1: %2").arg(rc).arg(output);
  QStringList errors;
  QString current;
  for (const QString& line : output.split('\n')) {
    if (line.startsWith("/") && line.contains(": ")) {
      if (!current.isEmpty()) errors.append(current);
      current = line;
    } else {
      current += '\n' + line;
    }
  }
  if (!current.isEmpty()) errors.append(current);
  QStringList real;
  for (const QString& e : errors)
    if (!e.contains("selector(::-webkit-scrollbar)") && !e.trimmed().isEmpty()) real.append(e);
  return real.join('\n');
}

class StyleSheetGolden : public zvtest::StyleSheetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StyleSheetGolden, FixtureThemeInEachPass) {
  const QString pass = GetParam();
  TZvTheme& theme = OpenFixture();
  SetPass(pass);
  theme.GenerateCSS(true);
  const QByteArray css = ReadBytes(WorkDir() + "style.css");
  const QByteArray rtl = ReadBytes(WorkDir() + "style-rtl.css");
  ASSERT_FALSE(css.isEmpty());
  ASSERT_FALSE(rtl.isEmpty());
  EXPECT_EQ(ReadBytes(OutDir() + "style.css"), css);
  EXPECT_EQ(ReadBytes(OutDir() + "style-rtl.css"), rtl);

  // A second run without changes writes the same bytes.
  theme.GenerateCSS(true);
  EXPECT_EQ(ReadBytes(WorkDir() + "style.css"), css);
  EXPECT_EQ(ReadBytes(WorkDir() + "style-rtl.css"), rtl);

  EXPECT_EQ(CssErrors({WorkDir() + "style.css", WorkDir() + "style-rtl.css"}), QString());

  const QString golden = StyleFixture("golden/" + pass + "/");
  if (qEnvironmentVariableIsSet("ZV_UPDATE_GOLDEN")) {
    WriteBytes(golden + "style.css", WithoutVersion(css));
    WriteBytes(golden + "style-rtl.css", WithoutVersion(rtl));
  }
  EXPECT_EQ(WithoutVersion(css), ReadBytes(golden + "style.css"));
  EXPECT_EQ(WithoutVersion(rtl), ReadBytes(golden + "style-rtl.css"));
}

INSTANTIATE_TEST_SUITE_P(Passes, StyleSheetGolden, ::testing::Values("design", "preview", "publish"));

using StyleSheetTest = zvtest::StyleSheetTest;

TEST_F(StyleSheetTest, ThemeRulesAndTheirConversions) {
  TZvTheme& theme = OpenFixture(false);
  SetPass("publish");
  theme.GenerateCSS(false);
  const QString css = Sheet();
  // A font package name becomes its family in quotes, for #site and any other selector.
  EXPECT_TRUE(css.contains("button,label{font-family:'Lato';font-size:15px;}")) << css.toStdString();
  EXPECT_TRUE(css.contains("#site{font-family:'Lato';")) << css.toStdString();
  // Phone-only properties go into the narrow-screen rule only.
  EXPECT_TRUE(css.contains("@media(max-width:767px){button,label{font-size:13px}#site{font-size:13px;}h1{font-size:24px;}}"))
      << css.toStdString();
  EXPECT_TRUE(css.contains("h1{font-family:Open Sans;font-size:32px;}"));
  // A hover rule of a button class also styles the focused button.
  EXPECT_TRUE(css.contains(".btn-primary:hover,.btn-primary:focus{"));
  // A property without value gives no declaration; the web-font list is no CSS.
  EXPECT_FALSE(css.contains("border:;"));
  EXPECT_FALSE(css.contains("WEBFONTS"));
  EXPECT_FALSE(css.contains("f2:"));
  // ":0 0 0 0;" is shortened.
  EXPECT_TRUE(css.contains("margin:0;"));
  // The placeholder rule gets its three vendor twins; " > " lost its blanks.
  EXPECT_TRUE(css.contains("#searchbox>input::-webkit-input-placeholder{color:#999999;}"));
  EXPECT_TRUE(css.contains("#searchbox>input::-moz-placeholder{color:#999999;}"));
  EXPECT_TRUE(css.contains("#searchbox>input:-moz-placeholder{color:#999999;}"));
  EXPECT_TRUE(css.contains("#searchbox>input:-ms-input-placeholder{color:#999999;}"));
  // The picture viewer's caption rules come from the gallery rules.
  EXPECT_EQ(theme.FCssPSW, ".pswp__caption__center{color:#fff;font-size:90%;}.pswp__caption__center>b{font-weight:bold;}");
  // Without a right-to-left language there is no right-to-left sheet.
  EXPECT_FALSE(QFileInfo::exists(WorkDir() + "style-rtl.css"));
}

TEST_F(StyleSheetTest, EmptyStoreStillGivesTheFixedBlocks) {
  TZvTheme& theme = OpenSite();
  // The site's cookie banner is the legal-documents service's (the site's own banner would
  // put its rules in front).
  SettingsIni().WriteString("Services", "ClausiaScriptHost", "consent.example");
  theme.CssIni()->Clear();
  SetPass("preview");
  theme.GenerateCSS(false);
  const QString css = Sheet();
  // The prefix block comes first, then the generator mark.
  EXPECT_TRUE(css.startsWith(":root{")) << css.left(200).toStdString();
  EXPECT_TRUE(WithoutVersion(css.toLatin1()).contains("\r\n/* VERSION */"));
  for (const char* part : {"--megamenu-mobile-display:block;}", ".doughnut-legend li span,.pie-legend",
                           ".form-actions{margin-top:10px;padding-left:0;", "#mpnav-bottom{padding-bottom:6px}",
                           ".zvtt{position:relative;padding-left:1em}", ".btn.disabled:hover"})
    EXPECT_TRUE(css.contains(part)) << part;
}

TEST_F(StyleSheetTest, GeneratorMarkAndPrefixBlock) {
  struct Case {
    const char* pass;
    const char* generator;
    bool mark;
  } cases[] = {{"design", "Zarvo version", false}, {"preview", "Zarvo version", true}, {"publish", "None", false}};
  for (const Case& c : cases) {
    TZvTheme& theme = OpenFixture(false);
    FSite->SetMetaGenerator(c.generator);
    SetPass(c.pass);
    theme.GenerateCSS(false);
    const QString css = Sheet();
    EXPECT_EQ(css.contains("/* "), c.mark) << c.pass;
    EXPECT_EQ(css.count(":root{"), 1) << c.pass;
    EXPECT_EQ(css.count("html,body{height:100%}"), 1);
  }
}

TEST_F(StyleSheetTest, ResetStylesTakeTheBreakpointAndTheSwitchCopy) {
  struct Case {
    int breakpoint;
    const char* width;
  } cases[] = {{0, "350px"}, {200, "350px"}, {350, "350px"}, {768, "768px"}};
  for (const Case& c : cases) {
    TZvTheme& theme = OpenFixture(false);
    theme.HtmlIni()->WriteInteger("Menu", "CollapseBreakpoint", c.breakpoint);
    theme.GenerateCSS(false);
    const QString css = Sheet();
    EXPECT_TRUE(css.contains(QString("@media (max-width:%1){#mainmenu").arg(c.width))) << c.breakpoint;
  }
  TZvTheme& theme = OpenFixture(false);
  theme.GenerateCSS(false);
  const QString css = Sheet();
  // Without the site's own consent box only the ".btn-onoff" copy stays, in the theme's colours.
  EXPECT_FALSE(css.contains(".onoffswitch-label{"));
  EXPECT_TRUE(css.contains(".btn-onoff-checkbox:checked+.btn-onoff-label{background-color:#00AA00"));
  EXPECT_TRUE(css.contains(".btn-onoff-label:before{right:0px}.btn-onoff{margin-right:10px}.after-switch"));
  // Tab variables: the border colour, no empty active background, the link colour, centred.
  EXPECT_TRUE(css.contains(":root{--tab-border-color:#cccccc;--tab-inactive-color:#0088cc;--tab-align:center;"));
  // Mega menu: hover text "auto", hover background set.
  EXPECT_TRUE(css.contains("--megamenu-link-txtclr:#000000;--megamenu-link-hover-txtclr:#000000;"
                           "--megamenu-link-hover-bkgclr:#eeeeee;"));
}

TEST_F(StyleSheetTest, MissingResetFileStillWritesThePrefix) {
  TZvTheme& theme = OpenFixture(false);
  QFile::remove(ScriptsDir() + "css/reset.css");
  theme.GenerateCSS(false);
  EXPECT_TRUE(Sheet().contains("--megamenu-mobile-display:block;}"));
}

TEST_F(StyleSheetTest, ValuesWithUnitsOrTyposNeverStopTheSheet) {
  TZvTheme& theme = OpenFixture(false);
  FSite->SetNoMobileParallax(true);
  FSite->SetMinWidthParallax("wide");
  theme.SetAccordeonIconSize("large");
  HeadlessAppServices().Reset();
  theme.GenerateCSS(false);
  const QString css = Sheet();
  EXPECT_TRUE(css.contains("(max-device-width:1024px)")) << css.toStdString();
  EXPECT_TRUE(css.contains(".zvtt{position:relative;padding-left:1em}"));
  EXPECT_TRUE(HeadlessAppServices().LogLines().join("\n").contains("\"wide\" is not a whole number"));
}

TEST_F(StyleSheetTest, TwoRequestsAtOnceNeverInterleave) {
  TZvTheme& theme = OpenFixture();
  SetPass("preview");
  theme.GenerateCSS(true);
  const QByteArray expected = ReadBytes(OutDir() + "style.css");
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&theme] {
      for (int i = 0; i < 4; ++i) theme.GenerateCSS(true);
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(ReadBytes(OutDir() + "style.css"), expected);
  EXPECT_EQ(ReadBytes(WorkDir() + "style.css"), expected);
}

} // namespace test_uzvThemeStyleSheet
