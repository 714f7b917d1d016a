// The topics frame's preview in the browser, on a site made from the shipped "Bakery"
// template: design pages written on request show with their style sheet, scripts and
// pictures, the lists follow the page shown, topic links lead to design pages, refused
// addresses are announced, the back button stays off where going back makes no sense, and
// the map tile server is told the program's agent.
#include "../model/zvSiteTestSupport.h"
#include "zvTestSupport.h"

#include <QtCore/QProcess>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWebEngineCore/QWebEngineHistory>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include "fzvMainFrameTopics.h"
#include "sDVIniFile.h"
#include "uzvChromiumView.h"
#include "uzvDesignPageRequests.h"
#include "uzvFolders.h"
#include "uzvGenerateSite.h"
#include "uzvMediaLib.h"
#include "uzvPageNames.h"
#include "uzvPreviewBridge.h"
#include "uzvPreviewNavigation.h"
#include "uzvPreviewRequests.h"
#include "uzvRenderHooks.h"
#include "uzvRenderState.h"
#include "uzvSiteArchives.h"
#include "uzvTheme.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicListDelegate.h"
#include "zvBrowserSupport.h"
#include "zvDesignPreviewFixture.h"
#include "zvFrameControls.h"

namespace test_PreviewInBrowser {

using zvtest::RunScript;
using zvtest::WaitFor;

// Readable texts in failure messages.

namespace {

// The shared design-preview set-up, in a smaller window; pages are loaded without waiting for
// their scripts.
class PreviewInBrowser : public zvtest::DesignPreviewTest {
protected:
  void SetUp() override {
    DesignPreviewTest::SetUp();
    if (FFrame) FFrame->resize(1200, 800);
  }

  QString PageName(TZvTopic* topic) const {
    return GetPageFN(*FSite, "design", "en", TZvTopicRef::Of(topic), TZvItemRef::None());
  }
  // Loads the topic's design page, which is written on request.
  bool Load(TZvTopic* topic) {
    QFile::remove(PageUrl(topic).toLocalFile());
    return zvtest::LoadPage(View(), PageUrl(topic));
  }
  // Starts a navigation of the page itself, as a link would.
  void Follow(const QString& address) {
    View().page()->runJavaScript(QStringLiteral("location.href=") + PreviewJSString(address) + u';');
  }
};

TEST_F(PreviewInBrowser, PreviewRequestsServeDesignPagesWithStylesScriptsAndPictures) {
  ASSERT_GE(FSite->TopicList()->Count(), 2);
  TZvTopic* second = TopicAt(1);
  // The theme changed: its sheet is written again when the page asks for it.
  dynamic_cast<TZvTheme*>(FSite->NewTheme())->SetModified(true);
  const QString sheet = FSite->DirOutputDesign() + "_frame/style.css";
  ASSERT_FALSE(QFileInfo::exists(sheet));

  ASSERT_TRUE(Load(second));
  EXPECT_TRUE(QFileInfo::exists(PageUrl(second).toLocalFile()));
  EXPECT_TRUE(QFileInfo::exists(sheet));
  EXPECT_TRUE(WaitFor([&] { return RunScript(*View().page(), "document.readyState") == "complete"; }));
  EXPECT_EQ(RunScript(*View().page(),
                      "String([].some.call(document.styleSheets, function(s){return /_frame\\/style\\.css(\\?|$)/.test(s.href||'')"
                      " && s.cssRules.length > 0;}))"),
            "true");
  // jQuery of the site and the design-only script of the program.
  EXPECT_EQ(RunScript(*View().page(), "typeof jQuery + ',' + typeof SSSet"), "function,function");
  const QString pictures = RunScript(
      *View().page(), "String([].filter.call(document.images, function(i){return i.getAttribute('src');}).length) + ',' +"
                      "String([].filter.call(document.images, function(i){return i.getAttribute('src') &&"
                      " !(i.complete && i.naturalWidth > 0);}).map(function(i){return i.src;}))");
  EXPECT_NE(pictures.section(u',', 0, 0), "0") << pictures.toStdString();
  EXPECT_EQ(pictures.section(u',', 1), "") << pictures.toStdString();

  // The topic list follows the page served.
  ASSERT_TRUE(WaitFor([&] { return FFrame->CurrentTopic() == second; }));
  EXPECT_EQ(TopicOfItem(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")
                            ->model()
                            ->index(zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList")->currentIndex(), 0)),
            second);

  // A link to another topic leads to that topic's design page.
  TZvTopic* first = TopicAt(0);
  Follow(QStringLiteral("TOPIC_UID_") + first->GetTopicUID());
  ASSERT_TRUE(WaitFor([&] { return View().url() == PageUrl(first); }));
  EXPECT_TRUE(WaitFor([&] { return FFrame->CurrentTopic() == first; }));
}

TEST_F(PreviewInBrowser, PreviewRequestsWriteAMissingServiceFileOnce) {
  auto* requests = View().findChild<TZvDesignPageRequests*>();
  ASSERT_TRUE(requests);
  QList<TZvPreviewGenerate> generated;
  requests->Generate = [&](TZvPreviewGenerate what, TZvSite&) { generated << what; };
  ASSERT_TRUE(Load(TopicAt(0)));
  generated.clear();
  for (const char* path : {"_iserv/none/missing.php", "_iserv/none/missing.php?x=1", "_iserv/x/data/y.txt",
                           "_zvsc/missing.js", "_zvsc/missing.js"})
    RunScript(*View().page(), QStringLiteral("(function(){var x=new XMLHttpRequest();x.open('GET','%1',false);"
                                             "try{x.send();}catch(e){}return 1;})()")
                                  .arg(QString::fromLatin1(path)));
  EXPECT_EQ(generated, (QList<TZvPreviewGenerate>{TZvPreviewGenerate::ServiceFiles, TZvPreviewGenerate::CartFiles}));
}

TEST_F(PreviewInBrowser, PreviewRequestsTellTheTileServerTheProgramsAgent) {
  zvtest::NeedPeer("python3");
  const int port = zvtest::FreePort();
  const QString agents = PathOf("agents.txt");
  QProcess server;
  server.start("python3", {"-c",
                           "import http.server,sys\n"
                           "class H(http.server.BaseHTTPRequestHandler):\n"
                           "  def do_GET(self):\n"
                           "    open(sys.argv[2],'a').write(self.headers.get('User-Agent','')+'\\n')\n"
                           "    self.send_response(204); self.end_headers()\n"
                           "  def log_message(self,*a): pass\n"
                           "http.server.HTTPServer(('127.0.0.1',int(sys.argv[1])),H).serve_forever()\n",
                           QString::number(port), agents});
  ASSERT_TRUE(WaitFor([&] { return zvtest::Accepts(port); }));
  SettingsIni().WriteString("Preview", "TileServer", QStringLiteral("127.0.0.1:%1").arg(port));

  ASSERT_TRUE(Load(TopicAt(0)));
  View().page()->runJavaScript(QStringLiteral("new Image().src='http://127.0.0.1:%1/3/4/2.png';").arg(port));
  const bool seen = WaitFor([&] { return QFileInfo(agents).size() > 0; });
  server.kill();
  server.waitForFinished(zvtest::kWaitMs);
  ASSERT_TRUE(seen);
  EXPECT_EQ(zvtest::ReadBytes(agents).trimmed(), PreviewTileUserAgent());
}

TEST_F(PreviewInBrowser, PreviewNavigationRefusalsAndTheBackButton) {
  QStringList commands;
  QObject::connect(&View(), &TZvChromiumView::AppMessage, [&](const QString& c) {
    if (c.startsWith(QLatin1String("MessageDlg="))) commands << c;
  });
  QToolButton* back = FFrame->Button(TZvTopicsButton::BrowseBack);

  // The empty page is no place to go back to.
  ASSERT_TRUE(zvtest::LoadPage(View(), QUrl("about:blank")));
  ASSERT_TRUE(Load(TopicAt(0)));
  EXPECT_FALSE(back->isEnabled());
  ASSERT_TRUE(Load(TopicAt(1)));
  EXPECT_TRUE(WaitFor([&] { return back->isEnabled(); }));

  // An outside address is refused and announced with its name as it is.
  const QString name = QStringLiteral("https://elsewhere.invalid/\");alert(1);//");
  Follow(name);
  ASSERT_TRUE(WaitFor([&] { return !commands.isEmpty(); }));
  EXPECT_EQ(commands, QStringList{QStringLiteral("MessageDlg=") + PreviewRefusalText(name)});
  EXPECT_EQ(zvtest::Ctl<QLabel>(*FFrame, "lblPreviewStatus")->text(), PreviewRefusalText(name));
  EXPECT_TRUE(WaitFor([&] { return View().url() == PageUrl(TopicAt(1)); }));
  EXPECT_TRUE(back->isEnabled());

  // A design page of another site is refused; after the next load Back is off.
  Follow(QStringLiteral("file:///elsewhere/Other/Design/_design=en=") + TopicAt(0)->GetTopicUID() +
         QStringLiteral("=noitem=.html"));
  ASSERT_TRUE(WaitFor([&] { return FFrame->BackRefused(); }));
  ASSERT_TRUE(zvtest::LoadPage(View(), PageUrl(TopicAt(1))));
  EXPECT_FALSE(back->isEnabled());

  // Going back to the empty page moves forward again at once.
  ASSERT_TRUE(View().history()->itemAt(0).url() == QUrl("about:blank"));
  View().history()->goToItem(View().history()->itemAt(0));
  ASSERT_TRUE(WaitFor([&] { return View().history()->currentItemIndex() == 0; }));
  EXPECT_TRUE(WaitFor([&] { return View().history()->currentItemIndex() == 1; }));
}

TEST_F(PreviewInBrowser, PreviewNavigationByTheMouseHistoryButtons) {
  ASSERT_TRUE(Load(TopicAt(0)));
  ASSERT_TRUE(Load(TopicAt(1)));
  QWidget* target = View().focusProxy();
  ASSERT_TRUE(target);
  auto press = [&](Qt::MouseButton button) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), button, button,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  // Not on the quick theme page.
  FFrame->ShowEditorPage(TZvTopicsEditorPage::ThemeQuick);
  press(Qt::BackButton);
  WaitFor([] { return false; }, 500);
  EXPECT_EQ(View().url(), PageUrl(TopicAt(1)));
  // On the content page back and forward move in the history.
  FFrame->ShowEditorPage(TZvTopicsEditorPage::Content);
  press(Qt::BackButton);
  EXPECT_TRUE(WaitFor([&] { return View().url() == PageUrl(TopicAt(0)); }));
  press(Qt::ForwardButton);
  EXPECT_TRUE(WaitFor([&] { return View().url() == PageUrl(TopicAt(1)); }));
}

} // namespace

TEST_F(PreviewInBrowser, ChoosingATopicShowsItsDesignPage) {
  ASSERT_GE(FSite->TopicList()->Count(), 2);
  TZvTopic* second = TopicAt(1);
  QFile::remove(PageUrl(second).toLocalFile());
  QComboBox* list = zvtest::Ctl<QComboBox>(*FFrame, "cbxTopicList");
  int entry = -1;
  for (int i = 1; i < list->count() && entry < 0; ++i)
    if (TopicOfItem(list->model()->index(i, 0)) == second) entry = i;
  ASSERT_GT(entry, 0);
  list->setCurrentIndex(entry);
  Q_EMIT list->activated(entry);
  // The page is written on request and shown; the topic is the current one.
  EXPECT_TRUE(WaitFor([&] {
    return View().url() == PageUrl(second) && RunScript(*View().page(), "document.readyState") == "complete";
  }));
  EXPECT_TRUE(QFileInfo::exists(PageUrl(second).toLocalFile()));
  EXPECT_EQ(FFrame->CurrentTopic(), second);
  EXPECT_EQ(list->currentIndex(), entry);
}

} // namespace test_PreviewInBrowser
