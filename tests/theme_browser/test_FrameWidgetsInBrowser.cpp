// The slider, share box and logo of a new site's theme in the browser: the published
// carousel runs with its scripts, captions stay text, and the share icons load.
#include "../theme/zvThemeTestSupport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVFiles.h"
#include "uzvSiteArchives.h"
#include "uzvThemeSkeleton.h"
#include "zvBrowserSupport.h"

namespace test_FrameWidgetsInBrowser {

using zvtest::WaitFor;

// Publishes parts of a new site's theme and checks them in a real browser page. The test creates a
// site from the shipped data, adds two slides, generates the theme, and fills the carousel, share
// box and logo into the page skeleton. The page is saved in the output folder, loaded in a web
// view and questioned through small scripts. Since page and pictures load in the background, some
// of the answers are polled for.
class FrameWidgetsBrowserTest : public zvtest::ThemeTest {
protected:
  // The base set-up has to run first, because the folder change copies the folders in force and
  // replaces only the program data and sites entries.
  void SetUp() override {
    ThemeTest::SetUp();
    UseBuildProgramData();
  }
  // Answers are compared as text, so scripts wrap other values in String(); a missing element then
  // reads as null and an unset variable as undefined.
  QString Eval(QWebEngineView& view, const QString& script) { return zvtest::RunScript(*view.page(), script); }
};

TEST_F(FrameWidgetsBrowserTest, PublishedCarouselShareBoxAndLogo) {
  TZvSiteArchives::CreateNewSite(QStringLiteral("Slides"));
  // OpenSite would write a bare site file if there were none; this test needs the site that
  // CreateNewSite has just made from the shipped data.
  FSite = std::make_unique<TZvSite>(SitesDir() + QStringLiteral("Slides/site14.xml"), true);
  TZvTheme& theme = Theme();
  ASSERT_TRUE(theme.IsOpen());
  QTemporaryDir src;
  for (const char* name : {"one.png", "two.png"}) {
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(src.filePath(name), "PNG"));
  }
  // If this caption were taken as markup, an element with the id evil would appear and its failing
  // picture would set window.hit. Both are checked in the loaded page.
  const QString hostile = QStringLiteral("<img id=\"evil\" src=x onerror=\"window.hit=1\"> & \"quotes\"");
  ASSERT_FALSE(theme.AddSlide(1, src.filePath("one.png"), hostile, QStringLiteral("Text")).isEmpty());
  ASSERT_FALSE(theme.AddSlide(2, src.filePath("two.png"), QStringLiteral("Second"), QString()).isEmpty());
  theme.GenerateTheme(QStringLiteral("preview"));

  QString script;
  // The markup is returned while the start-up code comes back through script; the page needs both.
  const QString carousel = theme.GetCarouselHtml(QStringLiteral("publish"), script, QString(), false);
  ASSERT_FALSE(script.isEmpty());
  TZvShareLinks links;
  links.Facebook = links.RSS = true;
  links.FacebookUrl = QStringLiteral("https://facebook.com/x");
  links.RSSUrl = QStringLiteral("rss.xml");
  const QString share = theme.GetSharedLinksHtml(QStringLiteral("publish"), links);
  ASSERT_FALSE(share.isEmpty());

  QString body = GeneratePageSkeleton(theme.HtmlIni(), false, QStringLiteral("icon"), QStringLiteral("Menu"));
  // The skeleton marks the places with HTML comments. A marker that is not found leaves the text
  // unchanged without an error, so only the later checks in the page would show it.
  body.replace(QStringLiteral("<!--slider-->"), carousel);
  body.replace(QStringLiteral("<!--sharebox-->"), share);
  body.replace(QStringLiteral("<!--logo-->"),
               TZvTheme::GetLogoHtml(QStringLiteral("My"), QStringLiteral("Site"), QStringLiteral("Since 1990"), false,
                                     false, QStringLiteral("index.html"), false));
  const auto scriptTag = [](const QString& file) -> QString {
    return QStringLiteral("<script src=\"") + QUrl::fromLocalFile(file).toString() + QStringLiteral("\"></script>");
  };
  // jQuery comes first because the other two scripts build on it. window.started turns 1 only
  // after the carousel's script, so an exception in there leaves it at 0. The stylesheet path is
  // relative and fits the output folder the page is saved in.
  const QString page =
      QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"_frame/style.css\">") +
      scriptTag(ScriptsDir() + QStringLiteral("jquery/jquery.min.js")) +
      scriptTag(ScriptsDir() + QStringLiteral("jquery/jquery.mobile.custom.min.js")) +
      scriptTag(ScriptsDir() + QStringLiteral("bootstrap/js/bootstrap.min.js")) + QStringLiteral("</head><body>") + body +
      QStringLiteral("<script>window.started=0;$(function(){") + script +
      QStringLiteral("window.started=1;});</script></body></html>");
  const QString file = FSite->DirOutput() + QStringLiteral("slides.html");
  ASSERT_TRUE(SaveTextFileUTF8(file, page, false));

  QWebEngineView view;
  view.resize(1000, 800);
  view.show();
  bool loaded = false;
  // Connected before load() so the signal cannot be missed. A failed load leaves the flag false,
  // and the wait then ends in a failed assertion.
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));

  // The start-up script ran to its end: the carousel, its zoom start and the swipes.
  EXPECT_TRUE(WaitFor([&] { return Eval(view, QStringLiteral("String(window.started)")) == QLatin1String("1"); }));
  EXPECT_EQ(Eval(view, QStringLiteral("String(typeof $('#main-carousel').data('carousel'))")), "object");
  // The caption is text, not markup.
  EXPECT_EQ(Eval(view, QStringLiteral("document.querySelector('#main-carousel .carousel-caption h4').textContent")), hostile);
  EXPECT_EQ(Eval(view, QStringLiteral("String(document.querySelector('#evil'))")), "null");
  EXPECT_EQ(Eval(view, QStringLiteral("String(window.hit)")), "undefined");
  // The held-back starting item goes after its moment.
  EXPECT_TRUE(WaitFor([&] { return Eval(view, QStringLiteral("String(document.querySelector('#initcitem'))")) == "null"; }));
  EXPECT_EQ(Eval(view, QStringLiteral("String(document.querySelectorAll('#main-carousel .item').length)")), "2");
  // The slide pictures and the theme's share icons load.
  EXPECT_TRUE(WaitFor([&] {
    // naturalWidth is 0 until a picture has loaded, hence the polling; 120 is the width the slide
    // pictures were drawn with.
    return Eval(view, QStringLiteral("String(document.querySelector('#main-carousel .item img').naturalWidth)")) == "120";
  }));
  EXPECT_NE(Eval(view, QStringLiteral("String(document.querySelector('#sharebox img').naturalWidth)")), "0");
  EXPECT_EQ(Eval(view, QStringLiteral("document.querySelector('#sharebox a[type]').getAttribute('type')")),
            "application/rss+xml");
  EXPECT_EQ(Eval(view, QStringLiteral("document.querySelector('#logo-sl').textContent")), "Since 1990");
}

} // namespace test_FrameWidgetsInBrowser
