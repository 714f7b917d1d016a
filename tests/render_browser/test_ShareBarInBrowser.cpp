// Share bars, advertisement blocks and notices of a design page in the embedded browser: the
// shipped button pictures load from their file addresses, the captions show, and nothing
// on the page fails.
#include "../render/share/zvShareTestSupport.h"

#include <QtWidgets/QApplication>

#include "uzvAdBlocks.h"
#include "uzvChromiumView.h"
#include "uzvPageBars.h"
#include "uzvPageContext.h"

namespace test_ShareBarInBrowser {

using zvtest::ShareTest;
using zvtest::WaitFor;

namespace {

// Assembles notices, two kinds of advertisement and a share bar into one page, loads it in the
// browser and checks pictures, captions and alerts from inside the page. The page sends three
// messages in a fixed order, which the test picks apart by position. The pictures must lie in the
// site's script folder before the page loads, and the site's language and ad provider must be set
// before the part that depends on them is generated.
class ShareBarBrowserTest : public ShareTest {};

} // namespace

TEST_F(ShareBarBrowserTest, DesignPageWithShareBarAdsAndNotices) {
  // The shipped pictures and captions.
  const QString shipped = zvtest::DataDir() + "/templates/scripts/_design/";
  // QFile::copy creates no folders, so the target must exist first. The results of the copies in
  // the loop are not looked at; the existence checks below stand in for them.
  QDir().mkpath(ScriptsDir() + "_design/img");
  for (const QString& name : QDir(shipped + "img").entryList(QDir::Files))
    QFile::copy(shipped + "img/" + name, ScriptsDir() + "_design/img/" + name);
  ASSERT_TRUE(QFile::copy(shipped + "btn-lang.ini", ScriptsDir() + "_design/btn-lang.ini"));
  for (const char* name : {"fblike-fr.png", "fbshare-de.png", "linkedin-it.png", "tweet-x.png", "whatsapp.png", "pinterest.png"})
    ASSERT_TRUE(QFileInfo::exists(ScriptsDir() + "_design/img/" + name)) << name;

  Buttons(true, true, true, true, true, true);
  Pass("design", "de");
  // The pass runs in "de" while the site's language is "fr". The file names ending in -fr and the
  // French captions expected below show that the share bar follows the site's language.
  FSite->FML_LangISO639 = "fr";
  TZvTopic* topic = Topic("Secret01");
  topic->XMLData()->WriteString("general.underconstruction", "1");
  TXMLTag* brick = Brick("Secret01", "BvSecr01");
  TZvPageContext context(*FSite, TZvTopicRef::Of(topic));
  FSite->F_AdProvider = "other";
  // The script leaves a mark in the window object. If it did not run, the page message would begin
  // with "undefined" instead of 1.
  FSite->XMLData()->WriteString("site.general.ads.other.scripts.banner468", "<script>window.adRan = 1;</script><b>ad</b>");
  QString body = BuildPageAlerts(context) + GenerateAd(*topic, "footer", "main") + "<p>Page</p>" +
                 GenerateShareButtonBar(*topic, brick);
  // The provider and the pass are switched only after the first part is generated, so one page
  // holds both the custom ad and the AdSense placeholder.
  Pass("preview");
  FSite->F_AdProvider = "adsense";
  body += GenerateAd(*topic, "sidebar", "main");

  const QString page = "<!doctype html><html><head><meta charset=\"utf-8\"><script>function appmsg(m){prompt('x',m===''?' ':m);}"
                       "</script></head><body>" + body + "</body></html>";
  const QString file = FSite->DirOutputDesign() + "secret.html";
  QDir().mkpath(FSite->DirOutputDesign());
  ASSERT_TRUE(SaveTextFileUTF8(file, page, false));

  // Clearing the log first means that a [JS] line found at the end comes from this test's page.
  HeadlessAppServices().Reset();
  HeadlessAppServices().SetCurrentSite(FSite.get());
  TZvChromiumView view;
  view.resize(900, 700);
  view.show();
  QStringList commands;
  QObject::connect(&view, &TZvChromiumView::AppMessage, [&](const QString& c) { commands << c; });
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));

  // Asks again every 50 ms until all pictures are complete. A picture that failed to load also
  // counts as complete, but with a natural width of 0, which the "=0x" check below catches.
  view.page()->runJavaScript(
      "function report(){var imgs=[].slice.call(document.querySelectorAll('.zvsharebtnbar-center img'));"
      "if(!imgs.every(function(i){return i.complete;})){setTimeout(report,50);return;}"
      "appmsg('pictures:'+imgs.map(function(i){return i.src.split('/').pop()+'='+i.naturalWidth+'x'+i.naturalHeight;}).join(','));"
      "appmsg('captions:'+[].slice.call(document.querySelectorAll('.wa-btn span,.pi-btn span')).map(function(s){return s.textContent;}).join(','));"
      "appmsg('page:'+window.adRan+','+document.querySelectorAll('.alert').length+','+"
      "document.querySelector('.zv-para').textContent);}report();");
  ASSERT_TRUE(WaitFor([&] { return commands.size() == 3; })) << commands.join("|").toStdString();
  ASSERT_TRUE(commands[0].startsWith("pictures:")) << commands[0].toStdString();
  // The prefix "pictures:" is 9 characters long; what remains are entries of the form
  // name=WIDTHxHEIGHT. Six buttons are switched on but four pictures are expected, as the other
  // two are drawn with text captions, checked separately.
  const QStringList pictures = commands[0].mid(9).split(',');
  EXPECT_EQ(pictures.size(), 4);
  for (const QString& p : pictures) {
    EXPECT_TRUE(p.startsWith("fblike-fr.png=") || p.startsWith("fbshare-fr.png=") || p.startsWith("linkedin-fr.png=") ||
                p.startsWith("tweet-x.png="))
        << p.toStdString();
    EXPECT_TRUE(p.endsWith("x20") && !p.contains("=0x")) << p.toStdString();
  }
  EXPECT_EQ(commands[1], "captions:Partager,Enregistrer");
  // The custom ad ran; the two notices, the ad row and the AdSense placeholder are alerts.
  EXPECT_EQ(commands[2], "page:1,4,A Google AdSense ad will be displayed here in the published version of your website");
  EXPECT_FALSE(HeadlessAppServices().LogLines().join("\n").contains("[JS]")) << HeadlessAppServices().LogLines().join("\n").toStdString();
}

} // namespace test_ShareBarInBrowser
