// The published search page in the browser, served on loopback: the body of the search page
// with its index script and start-up call finds a paragraph by an accented word, and shows a
// query written as markup as text.
#include "../render/search/zvSearchTestSupport.h"

#include <QtCore/QProcess>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvBodyHooks.h"
#include "uzvPageContext.h"
#include "zvBrowserSupport.h"

namespace test_SearchPageInBrowser {

using zvtest::WaitFor;

namespace {

class SearchEngineInBrowser : public zvtest::SearchTest {
protected:
  void TearDown() override {
    FWeb.Stop();
    SearchTest::TearDown();
  }
  QString Eval(QWebEngineView& view, const QString& script) { return zvtest::RunScript(*view.page(), script); }
  bool Load(QWebEngineView& view, const QString& url) { return zvtest::LoadPage(view, QUrl(url)); }
  zvtest::TPhpServer FWeb;
};

} // namespace

TEST_F(SearchEngineInBrowser, FindsAccentedWordsAndShowsMarkupAsText) {
  // The page: the search page's body, its page scripts, the index script it wrote and jQuery.
  TZvPageContext ctx(*FSite, TZvTopicRef::Pseudo(ZvPfnSearch));
  FSite->FGP_DocReadyJs().clear();
  const QString body = BodyHooks().PseudoPageBody(ctx);
  const QString root = FSite->DirOutput();
  ASSERT_TRUE(QFileInfo::exists(root + "_scripts/search/search.js"));
  QDir().mkpath(root + "_scripts/jquery");
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/jquery/jquery.min.js", root + "_scripts/jquery/jquery.min.js"));
  const QString page = "<!doctype html><html><head><meta charset=\"utf-8\">"
                       "<script src=\"_scripts/jquery/jquery.min.js\"></script>"
                       "<script src=\"_scripts/search/search.js\"></script></head><body>"
                       "<div class=\"container-fluid\"><div class=\"row-fluid\">" +
                       body + "</div></div><script>$(function(){" + FSite->FGP_DocReadyJs() + "});</script></body></html>";
  ASSERT_TRUE(SaveTextFileUTF8(root + "search.html", page, false));

  ASSERT_TRUE(FWeb.Start(root));
  const int port = FWeb.Port();
  const QString base = QString("http://127.0.0.1:%1/search.html").arg(port);

  zvtest::TConsolePage webPage;
  QWebEngineView view;
  view.setPage(&webPage);
  view.resize(900, 700);
  view.show();

  // An accented word typed in capitals and small letters finds the paragraph that has it.
  ASSERT_TRUE(Load(view, base + "?req=%C3%A9cole"));
  const QString hits = "(function(){var a=document.querySelectorAll('#div_se .se-hit a');"
                       "return Array.prototype.map.call(a,function(x){return x.getAttribute('href')}).join(' ');})()";
  ASSERT_TRUE(WaitFor([&] { return !Eval(view, hits).isEmpty(); })) << Eval(view, "document.body.innerHTML").toStdString();
  EXPECT_EQ(Eval(view, hits), PageOf("Home0001") + "#BvHom001");
  EXPECT_EQ(Eval(view, "document.querySelector('#div_se .se-hit a').textContent"), "Café crème");
  EXPECT_EQ(Eval(view, "document.querySelector('#div_se .se-query b').textContent"), "école");

  // A query written as markup stays text, in the message and in the search field.
  ASSERT_TRUE(Load(view, base + "?req=%3Cb+id%3Dinjected%3Ebold%3C%2Fb%3E%3Cimg+src%3Dx+onerror%3D%22document.title%3D1%22%3E"));
  ASSERT_TRUE(WaitFor([&] { return Eval(view, "String(!!document.querySelector('#div_se .se-query'))") == "true"; }));
  EXPECT_EQ(Eval(view, "String(document.querySelectorAll('#injected, #div_se img').length)"), "0");
  EXPECT_EQ(Eval(view, "document.querySelector('#div_se .se-query b').textContent"),
            "<b id=injected>bold</b><img src=x onerror=\"document.title=1\">");
  EXPECT_EQ(Eval(view, "document.querySelector('#div_se input[name=req]').value"),
            "<b id=injected>bold</b><img src=x onerror=\"document.title=1\">");
  EXPECT_NE(Eval(view, "document.title"), "1");
  EXPECT_TRUE(Eval(view, "document.querySelector('#div_se').textContent").contains("No result found"));

  // A new search through the page's own form.
  Eval(view, "document.querySelector('#div_se input[name=req]').value='Sunrise hills';"
             "document.querySelector('#div_se form').submit();''");
  ASSERT_TRUE(WaitFor([&] { return Eval(view, hits) == ItemPageOf("Album001", 1); })) << Eval(view, hits).toStdString();
  EXPECT_TRUE(webPage.Errors.isEmpty()) << webPage.Errors.join('\n').toStdString();
  view.setPage(nullptr);
}

} // namespace test_SearchPageInBrowser
