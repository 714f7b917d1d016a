// A page body with tabs and a table of contents in the browser, with the grid style sheet
// and scripts the pages load: a click on a tab title shows its pane, and every link of the
// table of contents names an element of the page.
#include "../render/body/zvBodyTestSupport.h"

#include <QtWebEngineWidgets/QWebEngineView>

#include "sDVFiles.h"
#include "uzvPageBody.h"
#include "uzvPageContext.h"
#include "zvBrowserSupport.h"

namespace test_PageBodyInBrowser {

using zvtest::BodyTest;
using zvtest::TestPara;
using zvtest::WaitFor;

namespace {

class PageBodyBrowserTest : public BodyTest {
protected:
  QString Eval(QWebEngineView& view, const QString& script) { return zvtest::RunScript(*view.page(), script); }
};

} // namespace

TEST_F(PageBodyBrowserTest, TabsSwitchAndContentsLinksNameElements) {
  TZvTopic* topic = Topic("About001");
  topic->XMLData()->WriteBool("general.toc", true);
  TXMLTag* item = PageWith({{"P1", 6, 0, false, false, "Introduction"},
                            {"P2", 4, 2, false, false, "Prices"},
                            {"T1", 0, 0, true, false, "First tab"},
                            {"T2", 0, 0, true, false, "Second tab"},
                            {"P3", 0, 0, false, false, "Contact"}});
  Para("About001", "P3")->WriteString("anchor", "contact-us");
  Pass("publish");
  auto ctx = Context("About001");
  const QString body = BuildPageBody(*ctx, item);
  ASSERT_TRUE(body.contains("href=\"#tab1-1\"")) << body.toStdString();

  const QString root = FSite->DirOutputPublish();
  const QString scripts = zvtest::DataDir() + "/templates/scripts/";
  QDir().mkpath(root + "_scripts");
  for (const char* file : {"jquery/jquery.min.js", "bootstrap/js/bootstrap.min.js", "bootstrap/css/bootstrap.min.css"})
    ASSERT_TRUE(QFile::copy(scripts + file, root + "_scripts/" + QFileInfo(file).fileName())) << file;
  const QString page = "<!doctype html><html><head><meta charset=\"utf-8\">"
                       "<link rel=\"stylesheet\" href=\"_scripts/bootstrap.min.css\">"
                       "<script src=\"_scripts/jquery.min.js\"></script><script src=\"_scripts/bootstrap.min.js\"></script>"
                       "<script>function showParag(id){document.title=id;}" +
                       FSite->FGP_DocCodeJs() + "</script></head><body><div class=\"container-fluid\"><div class=\"row-fluid\">" +
                       body + "</div></div></body></html>";
  ASSERT_TRUE(SaveTextFileUTF8(root + "body.html", page, false));

  QWebEngineView view;
  view.resize(900, 700);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl::fromLocalFile(root + "body.html"));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));

  const QString shown = "function shown(id){return getComputedStyle(document.getElementById(id)).display!=='none';}";
  EXPECT_EQ(Eval(view, shown + "shown('tab1-0')+','+shown('tab1-1')"), "true,false");
  Eval(view, "document.getElementById('tabtitletab1-1').click();''");
  EXPECT_TRUE(WaitFor([&] { return Eval(view, shown + "shown('tab1-1')") == "true"; }));
  EXPECT_EQ(Eval(view, shown + "shown('tab1-0')"), "false");

  // The table of contents: one link per titled grid paragraph, each to an element of the page.
  EXPECT_EQ(Eval(view, "var links=document.querySelectorAll('div.zv-para[style=\"margin-top:4px\"] a');"
                       "Array.prototype.map.call(links,function(a){var id=a.getAttribute('href').substring(1);"
                       "return id+':'+(document.getElementById(id)?'found':'missing');}).join(' ')"),
            "P1:found P2:found T1:found T2:found contact-us:found");
  // A contents link runs the page's paragraph opener with its target.
  Eval(view, "document.querySelector('div.zv-para[style=\"margin-top:4px\"] a[href=\"#contact-us\"]').click();''");
  EXPECT_TRUE(WaitFor([&] { return Eval(view, "document.title") == "contact-us"; }));
}

} // namespace test_PageBodyInBrowser
