// The comment script of a published site in the browser: the comment bar shows the count,
// opens the list through the style sheet with every visitor text as text, and posts a
// comment through its form to the posting page on php -S.
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvFolders.h"
#include "uzvServiceFiles.h"
#include "uzvSite.h"
#include "zvBuilderTestSupport.h"
#include "zvBrowserSupport.h"

namespace test_BlogInBrowser {

using zvtest::InstallDataTree;
using zvtest::WaitFor;

namespace {

class BlogBrowserTest : public zvtest::GenerationTest {
protected:
  void TearDown() override {
    FWeb.Stop();
    GenerationTest::TearDown();
  }
  // Runs a script in the page and waits for its answer as text.
  QString Eval(QWebEngineView& view, const QString& script) { return zvtest::RunScript(*view.page(), script); }
  zvtest::TPhpServer FWeb;
};

TEST_F(BlogBrowserTest, CountListAndPost) {
  zvtest::NeedPeer("php");
  InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  zvtest::WriteBytes(LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"),
                     zvtest::ReadBytes(zvtest::DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt")));
  FSite->FML_LoadLCFiles();
  FSite->SetISAdminPassword(QStringLiteral("secret"));
  FSite->StoreStrSetting(QStringLiteral("site.iserv"), QStringLiteral("blog.config.postdelay"), QStringLiteral("0"),
                         TZvSetterKind::NoMark);
  // A publish pass of the blog's files, as the build starts it: the common files are written
  // again whatever an earlier pass of the site (its design pass at opening) did.
  FSite->F_IS_GenerateCommonFiles = false;
  TZvServiceFiles gen;
  ASSERT_TRUE(gen.IS_BlogGenerateFiles(*FSite)) << gen.LastErrors().join(u'\n').toStdString();
  // Where the comments were kept before the private folder: moved on first access.
  zvtest::WriteBytes(Out("_iserv/blog/data/p1.json"),
                     R"([{"date":"20261213101500","name":"Ann <b>x</b>","email":"a@example.com","url":"","text":"Hi & <i>there</i>","rating":0}])");
  zvtest::WriteBytes(Out("index.html"),
                     "<!doctype html><html><head><meta charset=\"utf-8\"></head><body>"
                     "<div class=\"zv-blogbar\" id=\"blg_p1\"></div>"
                     "<script src=\"_iserv/blog/blog.js\"></script>"
                     "<script>getCommentLink('p1', false);</script></body></html>");

  ASSERT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions()));
  const int port = FWeb.Port();

  QWebEngineView view;
  view.resize(800, 600);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl(QStringLiteral("http://127.0.0.1:%1/index.html").arg(port)));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));

  const QString count = QStringLiteral("(document.querySelector('#blg_p1 .zvblog-count')||{}).textContent||''");
  ASSERT_TRUE(WaitFor([&] { return Eval(view, count) == QLatin1String("1 comment"); })) << Eval(view, count).toStdString();

  // The list: names and texts as text, no element a visitor wrote.
  Eval(view, QStringLiteral("document.querySelector('#blg_p1 .zvblog-show').click(); ''"));
  const QString list = QStringLiteral("(document.querySelector('#blg_p1 .zvblog-comments')||{}).innerHTML||''");
  ASSERT_TRUE(WaitFor([&] { return !Eval(view, list).isEmpty(); }));
  const QString html = Eval(view, list);
  EXPECT_TRUE(html.contains(QLatin1String("Ann &lt;b&gt;x&lt;/b&gt;"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QLatin1String("Hi &amp; &lt;i&gt;there&lt;/i&gt;"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QLatin1String("12/13/2026"))) << html.toStdString();
  EXPECT_EQ(Eval(view, QStringLiteral("String(document.querySelectorAll('#blg_p1 i, #blg_p1 b.x').length)")), QLatin1String("0"));

  // The form posts through the page's script, the hidden value included.
  Eval(view, QStringLiteral("document.querySelector('#blg_p1 .zvblog-add').click(); ''"));
  ASSERT_TRUE(WaitFor([&] { return Eval(view, QStringLiteral("String(!!document.querySelector('#blg_p1 form'))")) == QLatin1String("true"); }));
  Eval(view, QStringLiteral("var f = document.querySelector('#blg_p1 form');"
                            "f.elements.name.value = 'Bob'; f.elements.email.value = 'bob@example.com';"
                            "f.elements.text.value = 'Second comment';"
                            "f.querySelector('button[type=submit]').click(); ''"));
  ASSERT_TRUE(WaitFor([&] { return Eval(view, count) == QLatin1String("2 comments"); })) << Eval(view, count).toStdString();
  QString stored;
  for (const QString& name : QDir(Out("_iserv/blog/data")).entryList({"p*"}, QDir::Dirs))
    stored += QString::fromUtf8(zvtest::ReadBytes(Out("_iserv/blog/data/" + name + "/p1.json")));
  EXPECT_TRUE(stored.contains(QLatin1String("Second comment"))) << stored.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/blog/data/p1.json")));
}

} // namespace

} // namespace test_BlogInBrowser
