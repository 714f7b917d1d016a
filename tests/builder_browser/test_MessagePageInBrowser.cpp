// The message page of a published site in the browser, served by php -S with the site's
// service files: it shows a message made by the program (any script, read as UTF-8) and stays
// empty for an address whose check code does not match.
#include <QtCore/QProcess>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include "uzvFolders.h"
#include "uzvMessagePage.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvPseudoPages.h"
#include "uzvRenderHooks.h"
#include "uzvServiceFiles.h"
#include "uzvSite.h"
#include "zvBrowserSupport.h"
#include "zvBuilderTestSupport.h"

namespace test_MessagePageInBrowser {

using zvtest::InstallDataTree;
using zvtest::WaitFor;

namespace {

// A page that keeps every console message.
class TLogPage : public QWebEnginePage {
public:
  using QWebEnginePage::QWebEnginePage;
  QStringList Messages;

protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    Messages << message;
  }
};

class PseudoPagesInBrowser : public zvtest::GenerationTest {
protected:
  void TearDown() override {
    FWeb.Stop();
    GenerationTest::TearDown();
  }
  QString Eval(QWebEngineView& view, const QString& script) { return zvtest::RunScript(*view.page(), script); }
  bool Load(QWebEngineView& view, const QString& url) { return zvtest::LoadPage(view, QUrl(url)); }
  zvtest::TPhpServer FWeb;
};

} // namespace

TEST_F(PseudoPagesInBrowser, MessagePageShowsOnlyCheckedMessages) {
  zvtest::NeedPeer("php");
  RegisterRenderHooks();
  InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
  TZvServiceFiles gen;
  ASSERT_TRUE(gen.IS_GenerateCommonFiles(*FSite)) << gen.LastErrors().join(u'\n').toStdString();
  ASSERT_TRUE(QFileInfo::exists(Out("_iserv/common/decode.php")));

  // The message page: its body and page scripts around jQuery.
  FSite->FGP_DocCodeJs().clear();
  FSite->FGP_DocReadyJs().clear();
  TZvPageContext ctx(*FSite, TZvTopicRef::Pseudo(ZvPfnMessage));
  const QString body = GenerateMessagePage(ctx);
  const QString pageName = GetPageFN(*FSite, TZvTopicRef::Pseudo(ZvPfnMessage), TZvItemRef::None());
  QDir().mkpath(Out("_scripts/jquery"));
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/jquery/jquery.min.js", Out("_scripts/jquery/jquery.min.js")));
  const QString page = "<!doctype html><html><head><meta charset=\"utf-8\"><script src=\"_scripts/jquery/jquery.min.js\"></script>"
                       "<script>" + FSite->FGP_DocCodeJs() + "</script></head><body>" + body +
                       "<script>$(function(){" + FSite->FGP_DocReadyJs() + "});</script></body></html>";
  ASSERT_TRUE(SaveTextFileUTF8(Out(pageName), page, false));

  ASSERT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions()));
  const int port = FWeb.Port();
  const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(port);

  TLogPage webPage;
  QWebEngineView view;
  view.setPage(&webPage);
  view.resize(800, 600);
  view.show();

  // A message of the program, in several scripts.
  const QString url = MakeMsgPageURL(*FSite, "Merci — Спасибо", "Ελληνικά ✓", "日本語 & <tags>", false);
  ASSERT_TRUE(Load(view, base + url));
  const QString content = "document.getElementById('top-content').innerHTML";
  ASSERT_TRUE(WaitFor([&] { return !Eval(view, content).isEmpty(); })) << webPage.Messages.join('\n').toStdString();
  EXPECT_EQ(Eval(view, "document.querySelector('#top-content h1').textContent"), "Merci — Спасибо");
  EXPECT_EQ(Eval(view, "document.querySelector('#top-content h2').textContent"), "Ελληνικά ✓");
  EXPECT_EQ(Eval(view, "document.querySelector('#top-content p').textContent"), "日本語 & <tags>");

  // A tampered code, a tampered message, an empty message and no code: nothing is shown.
  const qsizetype dollar = url.lastIndexOf(u'$');
  QString badCode = url;
  badCode[badCode.size() - 1] = badCode.endsWith(u'0') ? u'1' : u'0';
  const QString forged = pageName + u'?' + EncodeMsgPageText("<h1>Forged</h1>") + url.mid(dollar);
  const struct {
    QString address;
    const char* log;
  } cases[] = {{badCode, "msg code error"},
               {forged, "msg code error"},
               {pageName + "?$" + url.mid(dollar + 1), "msg code empty"},
               {pageName + u'?' + url.mid(pageName.size() + 1, dollar - pageName.size() - 1), "msg code missing"}};
  for (const auto& c : cases) {
    webPage.Messages.clear();
    ASSERT_TRUE(Load(view, base + c.address));
    EXPECT_TRUE(WaitFor([&] { return webPage.Messages.contains(QLatin1String(c.log)); }))
        << c.address.toStdString() << "\n" << webPage.Messages.join('\n').toStdString();
    EXPECT_EQ(Eval(view, content), "") << c.address.toStdString();
  }
  view.setPage(nullptr);
}

} // namespace test_MessagePageInBrowser
