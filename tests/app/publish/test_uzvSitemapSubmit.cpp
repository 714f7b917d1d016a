/*
 * Checks that the address of a site's sitemap is sent to a search engine and that the answer is
 * turned into a message. A small HTTP server on loopback plays the engine: a test writes the
 * server's address into the settings, submits, then reads back what the server recorded. The first
 * group calls the functions directly for the address, the language header, the message and the
 * conversion of an answer to HTML. The second publishes a site through the frame and follows the
 * panel with its two buttons. The settings are shared, so both fixtures remove the engine
 * addresses after each test.
 */
#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

#include "fzvDialogSME.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvSitemapSubmit.h"
#include "zvPublicationFixture.h"
#include "zvFrameControls.h"
#include "zvStalledWait.h"

namespace test_uzvSitemapSubmit {

namespace {

// A search engine on loopback: it binds a free port itself, answers every GET with the status
// and body of its answer file (first line: the status, then the body) and records each request
// as a line of JSON with its path and its Accept-Language header (null without one).
class TEngineServer {
public:
  // The answer file is written before the server starts, so even the first request finds one. The
  // result is false when Python does not start or prints no port; Base() is usable only after
  // true.
  bool Start(const QString& folder) {
    FLog = folder + "/requests.jsonl";
    FAnswer = folder + "/answer.txt";
    SetAnswer(200, "OK");
    // Port 0 lets the system pick a free port, which the script prints as its first line. The
    // flush is needed because output into a pipe is buffered and the port would otherwise not
    // arrive. The request is logged before the answer is sent, so a client that has its answer
    // finds its line in the log. The answer file is read anew for each request, so SetAnswer works
    // on a running server.
    static const char* const kServer =
        "import http.server,json,sys\n"
        "log,answer=sys.argv[1],sys.argv[2]\n"
        "class H(http.server.BaseHTTPRequestHandler):\n"
        "  def do_GET(self):\n"
        "    with open(log,'a',encoding='utf-8') as f:\n"
        "      f.write(json.dumps({'path':self.path,'language':self.headers.get('Accept-Language')})+'\\n')\n"
        "    status,_,body=open(answer,encoding='utf-8').read().partition('\\n')\n"
        "    b=body.encode('utf-8')\n"
        "    self.send_response(int(status))\n"
        "    self.send_header('Content-Type','text/html; charset=utf-8')\n"
        "    self.send_header('Content-Length',str(len(b)))\n"
        "    self.end_headers()\n"
        "    self.wfile.write(b)\n"
        "  def log_message(self,*a): pass\n"
        "s=http.server.HTTPServer(('127.0.0.1',0),H)\n"
        "print(s.server_address[1],flush=True)\n"
        "s.serve_forever()\n";
    // With "-c" Python puts that option into argv[0], so the log and the answer file arrive as
    // argv[1] and argv[2].
    FProcess.start(zvtest::Python(), {"-c", kServer, FLog, FAnswer});
    if (!FProcess.waitForStarted(60000) || !FProcess.waitForReadyRead(60000)) return false;
    // Text that is not a number converts to 0, which the next line turns into a failed start.
    FPort = FProcess.readLine().trimmed().toInt();
    return FPort > 0;
  }
  // The script serves without end, so it has to be killed; waiting afterwards makes sure that the
  // process is gone before its QProcess is.
  ~TEngineServer() {
    FProcess.kill();
    FProcess.waitForFinished();
  }
  // The script splits at the first line feed only, so the body may hold further ones or be empty:
  // status 200 with an empty body is stored as "200" and a line feed.
  void SetAnswer(int status, const QString& body) {
    zvtest::WriteBytes(FAnswer, QByteArray::number(status) + '\n' + body.toUtf8());
  }
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(FPort); }
  // The requests received so far.
  QList<QJsonObject> Requests() const {
    QList<QJsonObject> out;
    // Each record ends with a line feed, so the split leaves an empty last piece, which is
    // skipped. The log file itself appears with the first request.
    for (const QByteArray& line : zvtest::ReadBytes(FLog).split('\n'))
      if (!line.isEmpty()) out << QJsonDocument::fromJson(line).object();
    return out;
  }
  int Port() const { return FPort; }

private:
  QProcess FProcess;
  // Paths of the request log and of the answer file, both inside the folder given to Start.
  QString FLog, FAnswer;
  // Stays 0 until Start has read the port from the script.
  int FPort = 0;
};

// The engines' addresses back to their defaults (none).
void ForgetPingSettings() {
  SettingsIni().DeleteKey("Services", "GoogleSitemapPing");
  SettingsIni().DeleteKey("Services", "BingSitemapPing");
}

class SitemapSubmitTest : public zvtest::TempDirTest {
protected:
  // GoogleTest calls this even after a failed ASSERT, so no address is carried over into the next
  // test.
  void TearDown() override {
    ForgetPingSettings();
    TempDirTest::TearDown();
  }
};

TEST_F(SitemapSubmitTest, RequestAddressesAndTheAcceptLanguageHeader) {
  // The engines' retired addresses are never asked: without a setting, or with an empty one,
  // the engine is left out and nothing is requested.
  EXPECT_EQ(SitemapPingURL(TZvSearchEngine::Google, "https://www.site.test"), "");
  EXPECT_EQ(SitemapPingURL(TZvSearchEngine::Bing, "https://www.site.test/"), "");
  const TZvSitemapSubmitResult none = SubmitSitemap(TZvSearchEngine::Google, "https://www.site.test", "en");
  EXPECT_FALSE(none.Accepted);
  EXPECT_TRUE(none.Message.contains("No notification address is set for this search engine"))
      << none.Message.toStdString();
  // The spaces around the address must be trimmed before the query is added. Bing's parameter is
  // spelled "siteMap", Google's "sitemap".
  SettingsIni().WriteString("Services", "BingSitemapPing", " https://ping.example/webmaster/ping.aspx ");
  EXPECT_EQ(SitemapPingURL(TZvSearchEngine::Bing, "https://www.site.test/"),
            "https://ping.example/webmaster/ping.aspx?siteMap=https://www.site.test/sitemap.xml");
  SettingsIni().WriteString("Services", "BingSitemapPing", "");
  EXPECT_EQ(SitemapPingURL(TZvSearchEngine::Bing, "https://www.site.test/"), "");

  TEngineServer engine;
  ASSERT_TRUE(engine.Start(Path()));
  SettingsIni().WriteString("Services", "GoogleSitemapPing", engine.Base() + "/webmasters/tools/ping");
  SettingsIni().WriteString("Services", "BingSitemapPing", engine.Base() + "/webmaster/ping.aspx");
  // Each case holds the engine, site and language to submit, then the path and header the server
  // must have seen. A site with and without its final slash gives the same path. English sends no
  // Accept-Language header, recorded as null, while other languages come first with 0.9, followed
  // by English with 0.8.
  struct {
    TZvSearchEngine engine;
    const char* site;
    const char* language;
    const char* path;
    QJsonValue header;
  } cases[] = {
      {TZvSearchEngine::Google, "http://www.site.test", "en",
       "/webmasters/tools/ping?sitemap=http://www.site.test/sitemap.xml", QJsonValue::Null},
      {TZvSearchEngine::Google, "http://www.site.test/", "fr",
       "/webmasters/tools/ping?sitemap=http://www.site.test/sitemap.xml", "fr;q=0.9, en;q=0.8"},
      {TZvSearchEngine::Bing, "https://shop.test/", "de", "/webmaster/ping.aspx?siteMap=https://shop.test/sitemap.xml",
       "de;q=0.9, en;q=0.8"},
  };
  for (const auto& c : cases) {
    // The log grows over all the cases, so each one is measured against the count before it: one
    // submission must make exactly one request.
    const qsizetype before = engine.Requests().size();
    const TZvSitemapSubmitResult r = SubmitSitemap(c.engine, c.site, c.language);
    EXPECT_TRUE(r.Accepted) << r.Message.toStdString();
    const QList<QJsonObject> requests = engine.Requests();
    ASSERT_EQ(requests.size(), before + 1) << c.path;
    EXPECT_EQ(requests.last()["path"].toString(), c.path);
    EXPECT_EQ(requests.last()["language"], c.header) << c.path;
  }
}

TEST_F(SitemapSubmitTest, TheAnswerDecidesTheMessage) {
  TEngineServer engine;
  ASSERT_TRUE(engine.Start(Path()));
  SettingsIni().WriteString("Services", "GoogleSitemapPing", engine.Base() + "/webmasters/tools/ping");
  SettingsIni().WriteString("Services", "BingSitemapPing", engine.Base() + "/webmaster/ping.aspx");

  // Only the heading's text may appear in the message, without the tags and the attribute of the
  // body.
  engine.SetAnswer(200, "<html><body class=\"x\"><h1>Sitemap notification received</h1></body></html>");
  TZvSitemapSubmitResult r = SubmitSitemap(TZvSearchEngine::Bing, "https://www.site.test", "en");
  EXPECT_TRUE(r.Accepted);
  EXPECT_EQ(r.Message, "<b>Sitemap file successfully submitted !</b><br>Below is the answer of the BING/YAHOO "
                       "server:<br><br><i>Sitemap notification received</i>");
  // An empty answer: only the success line.
  engine.SetAnswer(200, "");
  r = SubmitSitemap(TZvSearchEngine::Google, "https://www.site.test", "en");
  EXPECT_TRUE(r.Accepted);
  EXPECT_EQ(r.Message, "<b>Sitemap file successfully submitted !</b>");

  // A refusal and a failed request say so, with the status or the error.
  engine.SetAnswer(404, "<html><body>Gone</body></html>");
  r = SubmitSitemap(TZvSearchEngine::Google, "https://www.site.test", "en");
  EXPECT_FALSE(r.Accepted);
  EXPECT_TRUE(r.Message.startsWith("<b>The search engine did not accept the sitemap</b>")) << r.Message.toStdString();
  EXPECT_TRUE(r.Message.contains("404")) << r.Message.toStdString();
  EXPECT_FALSE(r.Message.contains("successfully"));
  // The setting now points to a port obtained as free, where no engine of this test answers, so
  // the request itself fails and there is no status to show.
  SettingsIni().WriteString("Services", "GoogleSitemapPing",
                            QStringLiteral("http://127.0.0.1:%1/ping").arg(zvtest::FreePort()));
  r = SubmitSitemap(TZvSearchEngine::Google, "https://www.site.test", "en", 3000);
  EXPECT_FALSE(r.Accepted);
  EXPECT_TRUE(r.Message.startsWith("<b>The search engine did not accept the sitemap</b><br><br>"));
  // The message must be longer than its fixed beginning, which shows that some error text follows
  // it.
  EXPECT_GT(r.Message.size(), QString("<b>The search engine did not accept the sitemap</b><br><br>").size());
}

TEST_F(SitemapSubmitTest, AnswersAreShownAsTextWithTheirAddressesAsLinks) {
  const struct {
    const char* answer;
    const char* html;
  } cases[] = {
      // Only the body's text, whatever the body tag's attributes.
      {"<html><head><title>Ping</title></head><body onload=\"go()\" class=\"a\"><p>Thanks</p></body></html>",
       "Thanks"},
      // Line breaks become "<br>", other line feeds go.
      {"<body>one<br>two\nthree</body>", "one<br>twothree"},
      // The same http address twice: two links; the first https address too.
      {"<body>See http://a.test/x then http://a.test/x and https://b.test/?q=1&amp;r=2</body>",
       "See <a href=\"http://a.test/x\">http://a.test/x</a> then <a href=\"http://a.test/x\">http://a.test/x</a> and "
       "<a href=\"https://b.test/?q=1&amp;r=2\">https://b.test/?q=1&amp;r=2</a>"},
      // Only the first distinct http address, and only where it stands whole.
      {"http://a.test/1 http://a.test/2 http://a.test/12", "<a href=\"http://a.test/1\">http://a.test/1</a> "
                                                          "http://a.test/2 http://a.test/12"},
      // The answer's own markup, once decoded, is shown as text.
      {"<body>&lt;script&gt;alert(\"x\")&lt;/script&gt; <b>bold</b></body>",
       "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; bold"},
      {"<body>\"http://a.test/x\"onmouseover=\"y\"</body>",
       "&quot;<a href=\"http://a.test/x\">http://a.test/x</a>&quot;onmouseover=&quot;y&quot;"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SitemapAnswerToHtml(c.answer), c.html) << c.answer;
}

// ---- the panel of the publish frame ----

class SitemapSubmitPanelTest : public zvtest::PublicationFixture {
protected:
  void TearDown() override {
    ForgetPingSettings();
    PublicationFixture::TearDown();
  }
};

TEST_F(SitemapSubmitPanelTest, ShownAfterASuccessfulPublicationAndSubmitsTheSiteAddress) {
  TEngineServer engine;
  ASSERT_TRUE(engine.Start(PathOf("engine")));
  // The address is set before the publication, because the panel and its buttons are brought up to
  // date when a publication ends.
  SettingsIni().WriteString("Services", "GoogleSitemapPing", engine.Base() + "/webmasters/tools/ping");
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  // Before the first publication there is nothing to submit, so the panel starts hidden.
  EXPECT_TRUE(zvtest::Ctl<QWidget>(*f, "pnlSubmitSitemap")->isHidden());
  // The handler is called directly with its button as the sender and returns once the publication
  // is over, so the title can be checked at once.
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  // The rest relies on a successful publication, so the test stops here if the title says
  // otherwise.
  ASSERT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(zvtest::kCongratulations));
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*f, "pnlSubmitSitemap")->isHidden());
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnSubmitToGoogle")->text(), "Submit sitemap to Google");
  EXPECT_EQ(zvtest::Ctl<QPushButton>(*f, "btnSubmitToBing")->text(), "Submit sitemap to Yahoo / Bing");
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "btnSubmitToGoogle")->isEnabled());

  QList<std::pair<int, QString>> shown;
  // Collects the kind and the HTML of each message in place of the frame's own display; the list
  // must live as long as the frame may call this.
  f->SetShowHtmlMessage([&](int kind, const QString& html) { shown.append({kind, html}); });
  engine.SetAnswer(200, "<body>Received</body>");
  zvtest::Ctl<QPushButton>(*f, "btnSubmitToGoogle")->click();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].first, int(mtInformation));
  EXPECT_TRUE(shown[0].second.startsWith("<b>Sitemap file successfully submitted !</b><br>Below is the answer of the "
                                         "GOOGLE server:"));
  ASSERT_EQ(engine.Requests().size(), 1);
  // The expected path is built from the address the frame shows. Slashes at its end are removed
  // first, since "/sitemap.xml" brings its own.
  QString site = zvtest::Ctl<TDVLabel>(*f, "dvlSiteURL")->text();
  ASSERT_TRUE(site.startsWith("http")) << site.toStdString();
  while (site.endsWith('/')) site.chop(1);
  EXPECT_EQ(engine.Requests()[0]["path"].toString(), "/webmasters/tools/ping?sitemap=" + site + "/sitemap.xml");
  // Status 500 is a refusal like 404 above, and the frame must show it as a warning instead of an
  // information.
  engine.SetAnswer(500, "busy");
  zvtest::Ctl<QPushButton>(*f, "btnSubmitToGoogle")->click();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[1].first, int(mtWarning));
  EXPECT_TRUE(shown[1].second.contains("The search engine did not accept the sitemap"));

  // A site without sitemap: the panel is there, its controls disabled.
  Site().SetUseSitemap(false);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*f, "pnlSubmitSitemap")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnSubmitToGoogle")->isEnabled());
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnSubmitToBing")->isEnabled());

  // Only the engine whose address is set has its button; with none set (the default), or
  // with empty settings, no panel.
  Site().SetUseSitemap(true);
  // The settings are changed between publications, and the panel follows them at the next one, so
  // each change is followed by another publish call.
  SettingsIni().WriteString("Services", "GoogleSitemapPing", "");
  SettingsIni().WriteString("Services", "BingSitemapPing", engine.Base() + "/webmaster/ping.aspx");
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*f, "pnlSubmitSitemap")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "btnSubmitToGoogle")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnSubmitToBing")->isHidden());
  // With both addresses empty there is no button left to offer, so the whole panel goes.
  SettingsIni().WriteString("Services", "BingSitemapPing", "");
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(zvtest::Ctl<QWidget>(*f, "pnlSubmitSitemap")->isHidden());
  // Removing the keys must have the same effect as emptying them. The title is checked again so
  // that a hidden panel cannot come from a failed publication.
  ForgetPingSettings();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  ASSERT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(zvtest::kCongratulations));
  EXPECT_TRUE(zvtest::Ctl<QWidget>(*f, "pnlSubmitSitemap")->isHidden());
}

// A search engine that takes the connection and never answers holds no window: its timers run
// while the request waits, the progress window's Stop ends the wait, and nothing is shown.
TEST_F(SitemapSubmitPanelTest, ASilentSearchEngineLeavesTheWindowRunningAndStopEndsTheWait) {
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  SettingsIni().WriteString("Services", "GoogleSitemapPing", "http://" + stalled.HostPort() + "/ping");
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  ASSERT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(zvtest::kCongratulations));
  QList<QString> shown;
  // The list must stay empty: a wait ended by the user is neither a success nor a refusal to
  // report.
  f->SetShowHtmlMessage([&](int, const QString& html) { shown.append(html); });
  {
    // The watch has to exist before the click, because click() returns only when the wait has
    // ended. It notes from inside that wait whether timers still ran and whether Stop was pressed.
    zvtest::WaitWatch watch(nullptr, true);
    zvtest::Ctl<QPushButton>(*f, "btnSubmitToGoogle")->click();
    EXPECT_TRUE(watch.StopPressed());
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_TRUE(shown.isEmpty()) << shown.value(0).toStdString();
}

TEST_F(SitemapSubmitPanelTest, HiddenAfterAFailedPublication) {
  // The script stands in for the transfer tool: it writes a login error to its error output and
  // ends with status 1, which the frame must take as a failed publication.
  const QString tool = WriteFile("failing-lftp", "#!/bin/sh\necho 'Login incorrect' >&2\nexit 1\n");
  // A script needs the execute permission to be started, and the read permission for the shell to
  // load it.
  QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  TransferToolProgram() = tool;
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  // The visible error advice proves that the publication ran and failed, so the panel is looked at
  // in the right state.
  ASSERT_FALSE(zvtest::Ctl<QGroupBox>(*f, "gbxErrorAdvices")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QWidget>(*f, "pnlSubmitSitemap")->isHidden());
}

} // namespace

} // namespace test_uzvSitemapSubmit
