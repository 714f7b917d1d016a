// A sample page in the browser, built on the page frame of the theme of a new site and styled
// by the grid sheet and the style sheet generated from that theme: the page shows the theme's
// colours where the theme puts them.
#include "../theme/zvThemeTestSupport.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVFiles.h"
#include "uzvSiteArchives.h"
#include "uzvThemeSkeleton.h"
#include "zvBrowserSupport.h"

namespace test_ShippedThemeInBrowser {

using zvtest::ThemeTest;
using zvtest::WaitFor;

class ShippedThemeBrowserTest : public ThemeTest {
protected:
  void SetUp() override {
    ThemeTest::SetUp();
    UseBuildProgramData();
  }
  // Runs a script in the page and returns its result as text.
  QString Eval(QWebEngineView& view, const QString& script) { return zvtest::RunScript(*view.page(), script); }
};

// "rgb(r, g, b)" as a colour.
QColor CssRgb(const QString& text) {
  const QStringList parts = text.section('(', 1).section(')', 0, 0).split(',');
  if (parts.size() < 3) return {};
  return QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt());
}

bool Near(const QColor& a, const QColor& b) {
  return a.isValid() && b.isValid() && qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 &&
         qAbs(a.blue() - b.blue()) <= 3;
}

const char kHead[] = R"(<!doctype html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="stylesheet" href="%GRID%">
<link rel="stylesheet" href="_frame/style.css">
</head><body>)";

// What the page renderer puts at the skeleton's markers, in a small sample.
const std::pair<const char*, const char*> kWidgets[] = {
    {"<!--logo-->", R"(<a id="logo" href="index.html" aria-label="logo"><span id="logo-lt">My</span><span id="logo-rt">Website</span><br><span id="logo-sl">Welcome</span></a>)"},
    {"<!--sharebox-->", R"(<div id="sharebox"><a href="#"><img style="width:2rem" src="_frame/zv-share-facebook.svg" alt="facebook"></a><a href="#"><img style="width:2rem" src="_frame/zv-share-rss.svg" alt="rss"></a></div>)"},
    {"<!--menu-->", R"(<ul id="mainmenu" class="nav"><li class="active"><a href="#">Home</a></li><li><a href="#">About</a></li><li><a href="#">Contact</a></li></ul>)"},
    {"<!--button-cart-->", R"(<a id="button-cart" href="#"><span>2</span></a>)"},
    {"<!--searchbox-->", R"(<div id="searchbox"><input type="text" placeholder="Search..."></div>)"},
    {"<!--topic-->", R"(<div class="row-fluid"><div id="top-content" class="span9"><h1>Welcome</h1>
<div class="zv-para"><h2>Your new website</h2><div class="ptext"><p>Some text with <a href="#">a link</a>.</p></div></div>
<div class="zv-para zvps-highlight"><h2>Highlight</h2><div class="ptext"><p>Highlighted text.</p></div></div>
</div><div id="top-sb" class="span3"><p>Side bar</p></div></div>)"},
    {"<!--footerfat-->", R"(<div class="zv-para"><h2>Footer</h2><p>Text</p></div>)"},
    {"<!--footersmall-->", R"(<span id="foot-sec1">&copy; My Website</span>)"},
};

TEST_F(ShippedThemeBrowserTest, SamplePageShowsTheThemeColours) {
  TZvSiteArchives::CreateNewSite(QStringLiteral("Sample"));
  FSite = std::make_unique<TZvSite>(SitesDir() + QStringLiteral("Sample/site14.xml"), true);
  TZvTheme& theme = Theme();
  theme.GenerateTheme(QStringLiteral("preview"));
  ASSERT_TRUE(QFileInfo(OutDir() + "style.css").isFile());

  const QString grid = QUrl::fromLocalFile(ScriptsDir() + "bootstrap/css/bootstrap.flat.min.css").toString();
  const QString file = FSite->DirOutput() + QStringLiteral("sample.html");
  // The page frame of the theme's layout, with the sample widgets in it.
  QString body = GeneratePageSkeleton(theme.HtmlIni(), false, QStringLiteral("icon"), QStringLiteral("Menu"));
  for (const auto& [marker, html] : kWidgets) {
    ASSERT_TRUE(body.contains(QLatin1String(marker))) << marker;
    body.replace(QLatin1String(marker), QString::fromUtf8(html));
  }
  const QString page = QString::fromUtf8(kHead).replace("%GRID%", grid) + body + QStringLiteral("</body></html>");
  ASSERT_TRUE(SaveTextFileUTF8(file, page, false));

  QWebEngineView view;
  view.resize(1200, 900);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));

  const auto style = [&](const char* selector, const char* prop) {
    return Eval(view, QStringLiteral("getComputedStyle(document.querySelector(\"%1\")).%2").arg(selector, prop));
  };
  // The menu bar, the page background, the active menu button, the footer and the title.
  const QColor bar = QColor::fromHslF(210 / 360.0, 0.55, 0.30);
  EXPECT_TRUE(Near(CssRgb(style("#toolbar2 .navbar-inner", "backgroundColor")), bar))
      << style("#toolbar2 .navbar-inner", "backgroundColor").toStdString();
  EXPECT_TRUE(Near(CssRgb(style("#site", "backgroundColor")), QColor::fromHslF(210 / 360.0, 0.20, 0.96)));
  // The active button's orange is dark enough for its white words (4.5:1).
  EXPECT_TRUE(
      Near(CssRgb(style("#mainmenu .active > a", "backgroundColor")), QColor::fromHslF(28 / 360.0, 0.85, 0.37)));
  EXPECT_TRUE(Near(CssRgb(style("footer", "backgroundColor")), QColor::fromHslF(210 / 360.0, 0.25, 0.18)));
  EXPECT_TRUE(Near(CssRgb(style("h1", "color")), bar));
  EXPECT_EQ(style("#logo #logo-lt", "fontWeight"), "700");
  // The grid sheet lays out the content and side bar side by side.
  const double content = Eval(view, "document.querySelector('#top-content').getBoundingClientRect().top").toDouble();
  const double side = Eval(view, "document.querySelector('#top-sb').getBoundingClientRect().top").toDouble();
  EXPECT_DOUBLE_EQ(content, side);
  // The share icons of the theme load.
  EXPECT_EQ(Eval(view, "document.querySelector('#sharebox img').naturalWidth"), "64");

  // The picture on screen shows the menu bar in its colour (the view paints a moment after
  // the page has loaded).
  const double barY = Eval(view, "(function(r){return r.top+r.height/2;})"
                                 "(document.querySelector('#toolbar2 .navbar-inner').getBoundingClientRect())")
                          .toDouble();
  QImage shot;
  QColor seen;
  WaitFor([&] {
    shot = view.grab().toImage();
    if (shot.isNull()) return false;
    const qreal dpr = shot.devicePixelRatio();
    seen = shot.pixelColor(int(shot.width() / 2 - 20 * dpr), int(barY * dpr));
    return Near(seen, bar);
  });
  const QString shotFile = qEnvironmentVariable("ZV_SCREENSHOT");
  if (!shotFile.isEmpty()) shot.save(shotFile);
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(Near(seen, bar)) << seen.name().toStdString();
}

} // namespace test_ShippedThemeInBrowser
