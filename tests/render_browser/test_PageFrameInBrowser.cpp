// Whole pages in the embedded browser: the shipped default site's pages framed by its theme,
// with their rendered paragraphs as the body and the staged jQuery and Bootstrap scripts at
// the markers, load from the output folder without a script error and show their menu, the
// language selector's addresses and the slider's items; a preview and a design page.
#include "../model/zvSiteTestSupport.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvConsentScripts.h"
#include "uzvFolders.h"
#include "uzvPageFrame.h"
#include "uzvPageNames.h"
#include "uzvParagraph.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSiteArchives.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "zvBrowserSupport.h"

namespace test_PageFrameInBrowser {

using zvtest::WaitFor;
using zvtest::TConsolePage;

// Copies a folder with its sub-folders.
void CopyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // The source folder is passed without a closing slash, so the rest of the path keeps its own:
    // from ".../bootstrap", the file ".../bootstrap/js/bootstrap.min.js" leaves
    // "/js/bootstrap.min.js".
    const QString dest = to + file.mid(from.size());
    QDir().mkpath(QFileInfo(dest).absolutePath());
    // QFile::copy fails when the target exists, so an older copy is removed first.
    QFile::remove(dest);
    QFile::copy(file, dest);
  }
}

class PageFrameBrowserTest : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Starts from the current folders and changes just two of them. This has to come before the
    // site is created, since the site is then opened from below SitesDir.
    TZvFolders f = ZvFolders();
    f.ProgramDataDir = zvtest::DataDir();
    f.SitesDir = PathOf("sites");
    SetZvFolders(f);
    RegisterSiteTheme();
    RegisterRenderHooks();
    ResetEditorFlags();
    SeedZvRandom(7);
    TZvSiteArchives::CreateNewSite("Bakery");
    FSite = std::make_unique<TZvSite>(SitesDir() + "Bakery/site14.xml", true);
    HeadlessAppServices().SetCurrentSite(FSite.get());
    FSite->XMLData()->WriteBool("site.multilingual.enabled", true);
    // Added only when absent, as the test expects exactly one English and one French address in
    // the selector.
    if (!FSite->XMLData()->FindTag("site.multilingual.languages.fr")) FSite->AddLanguage("fr");
    // Three slides on the home page.
    TZvTheme& theme = Theme();
    // One arg call fills each %1 in the string, so slide 2 becomes "slide2.png@/@Slide 2@*@Text
    // 2". WritePage saves the pictures under the same names.
    for (int n = 1; n <= 3; ++n)
      theme.HtmlIni()->WriteString("slider", QString("slide%1").arg(n), QString("slide%1.png@/@Slide %1@*@Text %1").arg(n));
    theme.SetSliderPageMode(0);
  }
  void TearDown() override {
    // The services let go of the site before it is destroyed, so they are not left with a dangling
    // pointer.
    HeadlessAppServices().SetCurrentSite(nullptr);
    FSite.reset();
    SetSiteThemeFactory({});
    ResetEditorFlags();
    SiteTest::TearDown();
  }
  // Relies on the site making TZvTheme objects, since the cast gives null for another theme class.
  TZvTheme& Theme() const { return *dynamic_cast<TZvTheme*>(FSite->NewTheme()); }

  // The page of the topic in a pass, merged the plain way, written to the pass's output
  // folder with the staged scripts and the theme's style sheet; its file.
  QString WritePage(const QString& mode, TZvTopic* topic) {
    // The mode is set before the output folder is read, because each pass writes to its own.
    FSite->SetMode(mode);
    FSite->SetFMLVars("en", false);
    const QString out = FSite->FDirOutput;
    const QString scripts = zvtest::DataDir() + "/templates/scripts/";
    CopyTree(scripts + "bootstrap", out + "_scripts/bootstrap");
    CopyTree(scripts + "jquery", out + "_scripts/jquery");
    // A pass writes the site's cookie-consent script, which the analytics snippet loads.
    WriteCookieConsentScript(*FSite);
    Theme().GenerateTheme(mode);
    QImage picture(64, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The slides named in SetUp need picture files. QImage::save makes no folders, so this comes
    // after the theme is generated and relies on _frame being there.
    for (int n = 1; n <= 3; ++n) picture.save(out + QString("_frame/slide%1.png").arg(n));

    // The script texts live on the site and are added to while rendering. The test renders two
    // passes with one site, so without clearing, the design page would also carry the preview's
    // scripts.
    FSite->FGP_DocCodeJs().clear();
    FSite->FGP_DocReadyJs().clear();
    QString body;
    // Rendering comes before the script markers are filled, as the paragraphs may add to the texts
    // cleared above and those are read only further down.
    for (TXMLTag* item : topic->Item_GetAllItems())
      for (TXMLTag* brick : topic->Item_GetBrickVals(item, -1)) body += GenerateBrick(*topic, brick, false);
    TZvPageContext context(*FSite, TZvTopicRef::Of(topic));
    QString page = BuildBSFrame(context, QString(), QString(), QString());
    // Each replacement is also a check: the frame must hold the marker, or the expectation fails.
    EXPECT_TRUE(ReplaceFirst(page, "<!--topic-->", body));
    EXPECT_TRUE(ReplaceFirst(page, "<!--CSS-INCLUDES-->", QString()));
    // jQuery has to come first, because Bootstrap's plugins attach themselves to it; the probe
    // later checks that $.fn.carousel is a function.
    EXPECT_TRUE(ReplaceFirst(page, "<!--JS-INCLUDES-->",
                             "<script src=\"_scripts/jquery/jquery.min.js\"></script>"
                             "<script src=\"_scripts/bootstrap/js/bootstrap.min.js\"></script>"));
    EXPECT_TRUE(ReplaceFirst(page, "<!--JS-DOCCODE-->",
                             "<script>function onChangeSiteLang(u){location.href=u;}function appmsg(m){}" +
                                 FSite->FGP_DocCodeJs() + "</script>"));
    // pageReady is set last, so a ready script that throws leaves it unset and the probe stays
    // unanswered.
    EXPECT_TRUE(ReplaceFirst(page, "<!--JS-DOCREADY-->",
                             "<script>$(document).ready(function(){" + FSite->FGP_DocReadyJs() +
                                 "window.pageReady=1;});</script>"));
    const QString file = out + mode + "-" + topic->GetTopicUID() + ".html";
    EXPECT_TRUE(SaveTextFileUTF8(file, page, false));
    return file;
  }

  // Loads the page and answers the probe once the page is ready; console errors in errors.
  QString Probe(const QString& file, QStringList& errors) {
    QWebEngineView view;
    // The view is the page's parent and deletes it, so the errors have to be copied out before
    // this method returns.
    auto* page = new TConsolePage(&view);
    view.setPage(page);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    view.resize(1000, 800);
    view.show();
    bool loaded = false, ok = false;
    // loaded and ok are kept apart so that a failed load ends the wait at once and is then
    // reported by the second check, not as a timeout.
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool success) {
      loaded = true;
      ok = success;
    });
    view.load(QUrl::fromLocalFile(file));
    EXPECT_TRUE(WaitFor([&] { return loaded; }));
    EXPECT_TRUE(ok);
    // Gives an empty string until pageReady is set, which the loop below takes as "ask again". The
    // counts leave out the #initcitem slide and the paragraphs whose id starts with "footer".
    const QString probe =
        "(function(){if(!window.pageReady)return '';function all(s,f){return [].slice.call(document.querySelectorAll(s)).map(f);}"
        "return JSON.stringify({menu:all('#mainmenu>li>a',function(a){return a.textContent.trim();}),"
        "langs:all('#langselect ul a',function(a){return a.getAttribute('href');}),"
        "slides:all('#main-carousel .carousel-inner>.item:not(#initcitem)',function(i){return i.textContent.trim();}),"
        "paras:document.querySelectorAll('.zv-para:not([id^=footer])').length,logo:document.querySelector('#logo').textContent,"
        "carousel:typeof $.fn.carousel});})()";
    // Asks until the page is ready; no question stays open when the view goes.
    QString answer;
    // runJavaScript answers later, through the callback. asked allows one open question at a time;
    // an empty answer clears it, so the next round of the wait asks again.
    bool asked = false;
    WaitFor([&] {
      if (!answer.isEmpty()) return true;
      if (!asked) {
        asked = true;
        view.page()->runJavaScript(probe, [&](const QVariant& v) {
          answer = v.toString();
          asked = false;
        });
      }
      return !answer.isEmpty();
    });
    // The callback writes to local variables by reference. If the first wait ran out with a
    // question open, this one gives it time to finish before those variables go.
    WaitFor([&] { return !asked; });
    errors = page->Errors;
    return answer;
  }

  std::unique_ptr<TZvSite> FSite;
};

TEST_F(PageFrameBrowserTest, PreviewAndDesignPagesLoadWithTheirMenuSelectorAndSlider) {
  TZvTopic* home = FSite->GetMainTopic();
  ASSERT_TRUE(home);
  for (const char* mode : {"preview", "design"}) {
    SCOPED_TRACE(mode);
    // Set before the page is written, so that rendering sees the flag on for the design pass and
    // off for the preview.
    TopicEditingActive = QLatin1String(mode) == QLatin1String("design");
    const QString file = WritePage(mode, home);
    QStringList errors;
    const QString answer = Probe(file, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // Fatal, unlike the check before it: without an answer there is no JSON to compare, and the
    // console errors are the best clue to the reason.
    ASSERT_FALSE(answer.isEmpty()) << errors.join("\n").toStdString();
    const QJsonObject o = QJsonDocument::fromJson(answer.toUtf8()).object();
    QStringList menu;
    for (const QJsonValue& v : o["menu"].toArray()) menu << v.toString();
    QStringList names;
    // The expected menu comes from the site's own topic list, so it checks that each topic is a
    // top-level entry, in list order, without fixing the names here.
    for (TZvTopic* t : *FSite->TopicList()) names << t->GetTopicName();
    EXPECT_EQ(menu, names) << answer.toStdString();
    QStringList langs;
    for (const QJsonValue& v : o["langs"].toArray()) langs << v.toString();
    const TZvTopicRef ref = TZvTopicRef::Of(home);
    // Addresses depend on the mode, so they are computed for each pass, English first and then the
    // added French.
    EXPECT_EQ(langs, (QStringList{GetPageFN(*FSite, mode, "en", ref, TZvItemRef::None()),
                                  GetPageFN(*FSite, mode, "fr", ref, TZvItemRef::None())}));
    const QJsonArray slides = o["slides"].toArray();
    // Fatal because the first slide is indexed next.
    ASSERT_EQ(slides.size(), 3) << answer.toStdString();
    EXPECT_TRUE(slides[0].toString().contains("Slide 1"));
    EXPECT_EQ(o["paras"].toInt(), 1);
    // textContent joins the texts of the logo's elements without a space, hence the run-together
    // words.
    EXPECT_EQ(o["logo"].toString(), "MyWebsiteWelcome to my website");
    EXPECT_EQ(o["carousel"].toString(), "function");
  }
}

} // namespace test_PageFrameInBrowser
