// A preview page using every feature block that stays on this machine (picture viewer,
// animation players, copy link, side menu, comparison, counters, countdown, fold-out titles
// in tabs, show-more buttons, drop-down, icons, the terms pop-up, scroll effects and links,
// the subscription pop-up) loads from the output folder without console errors, and the
// scripts written by the blocks do what they are for.
#include "../render/merge/zvMergeTestSupport.h"

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVUtils.h"
#include "uzvFeatureBlocks.h"
#include "zvBrowserSupport.h"

namespace test_FeatureScriptsInBrowser {

using zvtest::MergeTest;
using zvtest::TConsolePage;
using zvtest::WaitFor;

void CopyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString dest = to + file.mid(from.size());
    QDir().mkpath(QFileInfo(dest).absolutePath());
    QFile::remove(dest);
    QFile::copy(file, dest);
  }
}

// A one-pixel picture of a colour.
QString Pixel(const char* rgb) {
  // The picture is an inline SVG of 400 by 200, the size the comparison block below states. %23 is
  // the URL-escaped number sign: ff0000 becomes the fill #ff0000, while a bare sign would start
  // the address's fragment and cut the picture short.
  return QString("data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200'>"
                 "<rect width='400' height='200' fill='%23") + rgb + "'/></svg>";
}

// Serves the output folder on loopback (module scripts do not load from file addresses).
class FeatureScriptsBrowserTest : public MergeTest {
protected:
  // The server works on the site's output folder, so it is stopped before the base class tears its
  // part down.
  void TearDown() override {
    FWeb.Stop();
    MergeTest::TearDown();
  }
  QUrl Serve(const QString& root, const QString& file) {
    // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which does
    // not compile in a method that returns a QUrl.
    EXPECT_TRUE(FWeb.Start(root));
    const int port = FWeb.Port();
    const QUrl url(QString("http://127.0.0.1:%1/%2").arg(port).arg(file));
    return url;
  }
  zvtest::TPhpServer FWeb;
};

TEST_F(FeatureScriptsBrowserTest, PageWithEveryFeatureRuns) {
  Pass("preview");
  const QString out = FSite->DirOutput();
  const QString scripts = zvtest::DataDir() + "/templates/scripts/";
  for (const char* dir : {"jquery", "bootstrap", "colorbox", "countdown", "aos", "photoswipe", "lottie", "dotlottie",
                          "leaflet", "evzoom"})
    CopyTree(scripts + dir, out + "_scripts/" + dir);
  ASSERT_TRUE(QFile::exists(out + "_scripts/jquery/ui/zv-dialog.js"));

  FSite->SetUseAsideMenu(true);
  FSite->SetAnimateAsideMenuBtn(true);
  FSite->SetAsideMenuTargetTopics("all");
  FSite->SetAsideMenuLinks(QString("Home") + QChar(0x2030) + "<a href=\"#\"></a>");
  FSite->SetComplyToGDPR(true);
  FSite->SetUseSubscribePopup(true);
  FSite->SetSubscribeTriggerMode("delay");
  // With a delay of zero seconds the pop-up opens by itself, so the check further down finds it
  // open without the test triggering it.
  FSite->SetSubscribeTriggerSeconds("0");
  FSite->SetSubscribePopupTitle("Join \"us\" </script>");
  TZvTopic* topic = Topic("About001");
  topic->SetUseShowPerPage(true);
  // The five cards come two at a time: 2 are visible at first, 4 after one click on the show-more
  // button, and 5 once resetMoreBtns has run.
  topic->SetShowPerPage("2");
  topic->XMLData()->WriteString("general.columns", "2");

  QString cards;
  for (int i = 1; i <= 5; ++i) cards += QString("<li class=\"tgcol2\">card %1</li>").arg(i);
  const QString body =
      "<div class=\"zv-para\"><ul class=\"nav nav-tabs\"><li class=\"active\"><a id=\"tabtitlep1\" href=\"#p1\" "
      "data-toggle=\"tab\">t</a></li></ul>"
      "<div id=\"p1\"><h2 class=\"zvtt\">Fold</h2><div class=\"ptext\">hidden text</div><div class=\"pobj\">obj</div></div></div>"
      "<div class=\"zv-para\"><div class=\"img-comp-container\" data-width=\"400px\" data-height=\"200px\">"
      "<div class=\"img-comp-img\"><img src=\"" + Pixel("ff0000") + "\"></div>"
      "<div class=\"img-comp-img img-comp-overlay\"><img src=\"" + Pixel("0000ff") + "\"></div>"
      "<div class=\"img-comp-txt\">after</div><div class=\"img-comp-txt\">before</div></div></div>"
      "<p><span class=\"kfcounter\" data-duration=\"100\">42</span></p>"
      "<div class=\"countdown\" data-timer=\"900\"></div>"
      "<a href=\"#\" onclick=\"return copyLnk2Clpbrd(this)\">copy</a>"
      "<a href=\"https://example.invalid/\" target=\"_blank\" rel=\"nofollow\">out</a>"
      "<div class=\"dropdown\"><a class=\"dropdown-toggle\" data-toggle=\"dropdown\" href=\"#\">m</a></div>"
      "<i class=\"fa fa-star\"></i><div data-aos=\"fade-up\">aos</div><a href=\"#p1?zvscroll\">scroll</a>"
      "<div class=\"img-wrapper\"><div class=\"ribbon-wrapper\"><div class=\"ribbon\">New</div></div></div>"
      "<lottie-player></lottie-player><dotlottie-player></dotlottie-player>"
      "<ul class=\"cards\">" + cards + "</ul>"
      "<footer><p>%ZV-PRIVACY%</p></footer>";
  // Nothing in the test sets noSuchFlag, so the constructor is not called; the statement only puts
  // the name PhotoSwipe into the page code before FeatureBlocks runs.
  FSite->FGP_DocCodeJs() = "if(window.noSuchFlag)new PhotoSwipe();";
  // These buffers belong to the site, so they are emptied here and the page gets only the code
  // added from this point on.
  FSite->FGP_DocReadyJs().clear();
  FSite->FGP_DocLoadJs().clear();
  FSite->FGP_DocCss().clear();
  auto state = State(Frame(body), topic, out + "features.html");
  FeatureBlocks(*state);
  QString page = state->PageHtml;
  // The markers are filled only after FeatureBlocks has run, because the includes and the site's
  // buffers are read here as they stand. Each replacement is asserted, so a missing marker stops
  // the test instead of giving a page without its styles or scripts.
  ASSERT_TRUE(ReplaceFirst(page, "<!--CSS-INCLUDES-->", state->CssIncludes + "<style>" + FSite->FGP_DocCss() + "</style>"));
  // jQuery comes first because Bootstrap's script and the inline code further down need it as soon
  // as they run.
  ASSERT_TRUE(ReplaceFirst(page, "<!--JS-INCLUDES-->",
                           "<script src=\"_scripts/jquery/jquery.min.js\"></script>"
                           "<script src=\"_scripts/bootstrap/js/bootstrap.min.js\"></script>" +
                               state->JsIncludes));
  ASSERT_TRUE(ReplaceFirst(page, "<!--JS-DOCCODE-->", "<script>" + FSite->FGP_DocCodeJs() + "</script>"));
  // pageReady is set behind the blocks' ready code, so an exception there leaves it unset and the
  // wait for it fails.
  ASSERT_TRUE(ReplaceFirst(page, "<!--JS-DOCREADY-->",
                           "<script>$(document).ready(function(){" + FSite->FGP_DocReadyJs() +
                               "window.pageReady=1;});$(window).on(\"load\",function(){" + FSite->FGP_DocLoadJs() +
                               "});</script>"));
  EXPECT_TRUE(ScriptsParse(page));
  ASSERT_TRUE(SaveTextFileUTF8(out + "features.html", page, false));

  QWebEngineView view;
  auto* console = new TConsolePage(&view);
  view.setPage(console);
  console->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  view.resize(1000, 800);
  view.show();
  ASSERT_TRUE(zvtest::LoadPage(view, Serve(out, "features.html")));
  ASSERT_TRUE(WaitFor([&] { return zvtest::RunScript(*console, "String(!!window.pageReady)") == "true"; }));
  // Let the counter, the pop-up's timer and late errors run.
  WaitFor([&] { return zvtest::RunScript(*console, "$('.kfcounter').text()") == "42"; });

  const auto js = [&](const char* script) { return zvtest::RunScript(*console, script); };
  EXPECT_EQ(js("$('.kfcounter').text()"), "42");
  EXPECT_EQ(js("String($('#p1 .ptext').css('display'))"), "none");
  EXPECT_EQ(js("String($('#p1 .pobj').css('display'))"), "none");
  EXPECT_EQ(js("document.querySelectorAll('.img-comp-slider').length"), "1");
  EXPECT_EQ(js("String($('.tgcol2:visible').length)"), "2");
  EXPECT_EQ(js("String($('.zv-blg-more:visible').length)"), "1");
  js("$('.zv-blg-more:visible button').click();");
  EXPECT_EQ(js("String($('.tgcol2:visible').length)"), "4");
  js("resetMoreBtns();");
  EXPECT_EQ(js("String($('.tgcol2:visible').length)"), "5");
  EXPECT_EQ(js("String(document.getElementById('subscribe_popup').open)"), "true");
  js("closeSubscribePopup(false);");
  EXPECT_EQ(js("sessionStorage.getItem('popsubscribe')"), "1");
  EXPECT_EQ(js("$('#sidenav-btn').length"), "1");
  // The body gives this link only nofollow, so the check covers both that noopener was added and
  // that the existing value was kept.
  EXPECT_EQ(js("$('a[target=_blank]').attr('rel')"), "noopener nofollow");
  js("$('.zvtt').click();");
  // Unfolding need not be finished when the click returns, so the style is polled first and then
  // checked once more for the result.
  WaitFor([&] { return js("String($('#p1 .ptext').css('display'))") != "none"; });
  EXPECT_NE(js("String($('#p1 .ptext').css('display'))"), "none");
  EXPECT_TRUE(console->Errors.isEmpty()) << console->Errors.join('\n').toStdString();
}

} // namespace test_FeatureScriptsInBrowser
