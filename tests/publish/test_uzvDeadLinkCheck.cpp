/*
 * Tests the dead-link check at two levels. The rule tests feed ready-made answers to ClassifyLink
 * and list text to the parser, with no network. The check tests run a whole TZvDeadLinkCheck
 * against a loopback server or a probe function: Run starts it, gathers its row signals in Rows
 * and Verdicts and its end signal in Dead and StoppedEarly, and the test compares these
 * afterwards. Rows and Verdicts grow with each run, so a test that runs the check twice clears
 * them in between.
 */
#include "uzvDeadLinkCheck.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <atomic>

#include "sDVHttp.h"
#include "uzvExternalLinks.h"
#include "zvLinkServer.h"
#include "zvTestSupport.h"

namespace test_uzvDeadLinkCheck {

using namespace zvtest;

namespace {

// Names under .test and .invalid are reserved and do not exist in the public DNS, so the special
// rules for the two services can be tested without reaching either one. A test that needs an
// answer from facebook.test redirects it to the loopback server; twitter.invalid is left
// unresolved.
TZvLinkDomains TestDomains() {
  TZvLinkDomains d;
  d.Twitter = QStringLiteral("twitter.invalid");
  d.Facebook = QStringLiteral("facebook.test");
  return d;
}

// A reply that did arrive: only status and status line are set, failure and error keep their
// defaults.
TDVHttpLinkStatus Answer(int status, const char* line) {
  TDVHttpLinkStatus a;
  a.status = status;
  a.statusLine = QString::fromLatin1(line);
  return a;
}

// The counterpart of Answer for a request that got no reply: status and status line keep their
// defaults.
TDVHttpLinkStatus Failure(TDVLinkFailure failure, const char* error) {
  TDVHttpLinkStatus a;
  a.failure = failure;
  a.error = QString::fromLatin1(error);
  return a;
}

// The expected text of an answer is its status line without the protocol version, so "HTTP/1.1 404
// Not Found" becomes "404 Not Found" and "HTTP/1.0 410", which has no reason phrase, becomes
// "410". A failure gives its error message as it is. The Facebook rule replaces both: a 302 there
// reads "303 No login".
TEST(DeadLinksRules, StatusesAndFailuresGiveTheirStates) {
  const struct {
    const char* url;
    TDVHttpLinkStatus answer;
    const char* text;
    TZvLinkState state;
    // True for just one case, the plain host that is not found. The Twitter case with the same
    // failure expects false; the flag matters because three such verdicts at the start of a list
    // end a check early.
    bool notFound;
  } cases[] = {
      {"http://a.test/", Answer(200, "HTTP/1.1 200 OK"), "200 OK", TZvLinkState::Working, false},
      {"http://a.test/", Answer(204, "HTTP/1.1 204 No Content"), "204 No Content", TZvLinkState::Uncertain, false},
      {"http://a.test/", Answer(301, "HTTP/1.1 301 Moved Permanently"), "301 Moved Permanently", TZvLinkState::Uncertain, false},
      {"http://a.test/", Answer(403, "HTTP/1.1 403 Forbidden"), "403 Forbidden", TZvLinkState::Uncertain, false},
      {"http://a.test/", Answer(404, "HTTP/1.1 404 Not Found"), "404 Not Found", TZvLinkState::Dead, false},
      {"http://a.test/", Answer(410, "HTTP/1.0 410"), "410", TZvLinkState::Dead, false},
      {"http://a.test/", Answer(500, "HTTP/1.1 500 Internal Server Error"), "500 Internal Server Error", TZvLinkState::Dead, false},
      {"http://a.test/", Failure(TDVLinkFailure::HostNotFound, "Host not found."), "Host not found.", TZvLinkState::Dead, true},
      {"http://a.test/", Failure(TDVLinkFailure::Reset, "Recv failure: Connection reset by peer"),
       "Recv failure: Connection reset by peer", TZvLinkState::Uncertain, false},
      {"https://a.test/", Failure(TDVLinkFailure::Tls, "SSL certificate problem"), "SSL certificate problem",
       TZvLinkState::Uncertain, false},
      {"http://a.test/", Failure(TDVLinkFailure::Timeout, "Read timed out."), "Read timed out.", TZvLinkState::Dead, false},
      {"http://a.test/", Failure(TDVLinkFailure::Other, "Could not connect."), "Could not connect.", TZvLinkState::Dead, false},
      // A failure never works, whatever its message says.
      {"http://a.test/", Failure(TDVLinkFailure::Other, "200 OK"), "200 OK", TZvLinkState::Dead, false},
      {"http://a.test/", Failure(TDVLinkFailure::Reset, "200 OK"), "200 OK", TZvLinkState::Uncertain, false},
      // A Twitter link that fails is uncertain, even when its host is not found.
      {"https://www.TWITTER.invalid/me", Failure(TDVLinkFailure::HostNotFound, "Host not found."), "Host not found.",
       TZvLinkState::Uncertain, false},
      {"https://twitter.invalid/me", Answer(404, "HTTP/1.1 404 Not Found"), "404 Not Found", TZvLinkState::Dead, false},
      // Facebook asks for a login unless it answers 200.
      {"https://m.facebook.test/page", Answer(302, "HTTP/1.1 302 Found"), "303 No login", TZvLinkState::Uncertain, false},
      {"https://facebook.test/page", Failure(TDVLinkFailure::Timeout, "Read timed out."), "303 No login",
       TZvLinkState::Uncertain, false},
      {"https://facebook.test/page", Answer(200, "HTTP/1.1 200 OK"), "200 OK", TZvLinkState::Working, false},
  };
  for (const auto& c : cases) {
    // The cases share the checks below, so the trace names the one that failed.
    SCOPED_TRACE(std::string(c.url) + " " + c.answer.statusLine.toStdString() + c.answer.error.toStdString());
    const TZvLinkVerdict v = ClassifyLink(QString::fromLatin1(c.url), c.answer, TestDomains());
    EXPECT_EQ(v.Text, QString::fromLatin1(c.text));
    EXPECT_EQ(v.State, c.state);
    EXPECT_EQ(v.HostNotFound, c.notFound);
  }
}

// A row is an address, a location and a link text, parted by the separator and ended by CR LF. A
// topic's location carries the topic's id in front: "t1=Home [de]" splits into "t1" and "Home
// [de]".
TEST(DeadLinksRules, ListTextGivesRowsAndLanguages) {
  const QString sep(ZvExternalLinkSep);
  const QString text = "https://a.example/x" + sep + "t1=Home [de]" + sep + "Say \"hi\", twice\r\n" +
                       "https://b.example/" + sep + "Site menu" + sep + "Partners\r\n" + "\r\n" +
                       "https://c.example/" + sep + "f1=Small Footer" + sep + "Legal" + sep + "more\r\n";
  const QList<TZvExternalLinkRow> rows = ParseExternalLinkRows(text);
  // The text has four lines, but the blank one gives no row.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].Url, "https://a.example/x");
  EXPECT_EQ(rows[0].TopicUid, "t1");
  EXPECT_EQ(rows[0].Location, "Home [de]");
  EXPECT_EQ(rows[0].Text, "Say \"hi\", twice");
  EXPECT_EQ(rows[1].TopicUid, "");
  EXPECT_EQ(rows[1].Location, "Site menu");
  // Everything after the second separator belongs to the link text, so a separator inside it is
  // kept and does not start a fourth field.
  EXPECT_EQ(rows[2].Text, "Legal" + sep + "more");

  const struct {
    const char* location;
    const char* code;
  } languages[] = {{"Home [de]", "de"}, {"Home", ""}, {"Site menu [fr]", "fr"}, {"Home [de] x", ""}, {"[de]", ""}};
  // The code is taken from the brackets that close a location: "Home [de]" gives "de" and "Site
  // menu [fr]" gives "fr".
  for (const auto& l : languages) EXPECT_EQ(ExternalLinkLanguage(QString::fromUtf8(l.location)), l.code) << l.location;
}

// The check against the loopback server: each row as it arrives, then the end.
class DeadLinksCheckTest : public TempDirTest {
protected:
  void TearDown() override {
    // The redirect is not part of a check's options and would otherwise stay in force for the
    // tests that follow.
    SetHttpConnectTo({});
    TempDirTest::TearDown();
  }
  // Runs the check over urls for a site at siteAddress (by default one on this computer, as
  // the loopback server is); false when it did not end in time.
  bool Run(const QStringList& urls, const QString& siteAddress = QStringLiteral("http://127.0.0.1/"),
           std::function<TDVHttpLinkStatus(const QString&)> probe = {}) {
    TZvDeadLinkCheck check;
    // These lambdas have no receiver object, so Qt calls them directly on the emitting thread.
    // They fill the members without a lock and therefore rely on the check emitting on the test's
    // own thread. They are connected before Start so that no signal is missed.
    QObject::connect(&check, &TZvDeadLinkCheck::RowChecked, [this](int row, const TZvLinkVerdict& v) {
      Rows << row;
      Verdicts << v;
    });
    bool ended = false;
    QObject::connect(&check, &TZvDeadLinkCheck::Finished, [&](int dead, bool early) {
      Dead = dead;
      StoppedEarly = early;
      ended = true;
    });
    TZvDeadLinkCheckOptions options;
    // Short limits keep the silent server cheap: about 2 seconds to connect and 1 second for the
    // answer.
    options.ConnectTimeoutMs = 2000;
    options.AnswerTimeoutMs = 1000;
    options.Domains = TestDomains();
    options.SiteAddress = siteAddress;
    // With an empty probe the check asks over the network, which is how the tests with the
    // loopback server use it.
    options.Probe = probe;
    check.Start(urls, options);
    // Holds even when the links are answered at once: the end is told through the event loop,
    // which does not run between Start and this line.
    EXPECT_TRUE(check.IsRunning());
    return WaitFor([&] { return ended; }, 60000);
  }
  // Indexes into the list of addresses, in order of arrival; Verdicts holds the matching verdict
  // at the same position.
  QList<int> Rows;
  QList<TZvLinkVerdict> Verdicts;
  // Stays -1 until a check has ended; a later run overwrites it, while Rows and Verdicts are added
  // to.
  int Dead = -1;
  bool StoppedEarly = false;
};

TEST_F(DeadLinksCheckTest, EachAnswerGetsItsStateAsItArrives) {
  TLinkServer server;
  ASSERT_TRUE(server.Start()) << "the loopback server did not start";
  // Connections to facebook.test on port 80 go to the loopback server instead, so the Facebook
  // rule is tested on real HTTP answers.
  SetHttpConnectTo({QStringLiteral("facebook.test:80:127.0.0.1:%1").arg(server.Port())});
  const struct {
    QString url;
    const char* text; // the start of the state text
    TZvLinkState state;
  } cases[] = {
      {server.Url("200"), "200 OK", TZvLinkState::Working},
      {server.Url("404"), "404 Not Found", TZvLinkState::Dead},
      {server.Url("403"), "403 Forbidden", TZvLinkState::Uncertain},
      {server.Url("301"), "301 Moved Permanently", TZvLinkState::Uncertain},
      {server.Url("500"), "500 Internal Server Error", TZvLinkState::Dead},
      {server.Url("reset"), "", TZvLinkState::Uncertain},
      {server.Url("silent"), "", TZvLinkState::Dead},
      {QStringLiteral("http://facebook.test/302"), "303 No login", TZvLinkState::Uncertain},
      {QStringLiteral("http://facebook.test/200"), "200 OK", TZvLinkState::Working},
      {QStringLiteral("http://twitter.invalid/someone"), "", TZvLinkState::Uncertain},
  };
  QStringList urls;
  for (const auto& c : cases) urls << c.url;
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(Run(urls));
  // The silent server costs its time-outs, not more.
  EXPECT_LT(timer.elapsed(), 15000);
  ASSERT_EQ(Rows.size(), int(std::size(cases)));
  for (int i = 0; i < Rows.size(); ++i) {
    SCOPED_TRACE(cases[i].url.toStdString() + " -> " + Verdicts[i].Text.toStdString());
    // Rows are told in list order, even though the silent link takes far longer than those after
    // it.
    EXPECT_EQ(Rows[i], i);
    // Only the start is compared, because the wording of a network error is not fixed here; the
    // next check demands that there is some text at all.
    EXPECT_TRUE(Verdicts[i].Text.startsWith(QString::fromLatin1(cases[i].text)));
    EXPECT_FALSE(Verdicts[i].Text.isEmpty());
    EXPECT_EQ(Verdicts[i].State, cases[i].state);
  }
  // The 404, the 500 and the silent link. Uncertain links, such as the reset one, are not counted.
  EXPECT_EQ(Dead, 3);
  EXPECT_FALSE(StoppedEarly);
}

// Links of a site on the Internet that lead to this computer or a local network are not
// asked; each row says so, and none counts as dead. A site on the local network asks them.
TEST_F(DeadLinksCheckTest, LinksToThisComputerOrALocalNetworkAreSkipped) {
  TLinkServer server;
  ASSERT_TRUE(server.Start()) << "the loopback server did not start";
  // The loopback server's own address, the same machine by name and by IPv6, two private network
  // ranges and a link-local address.
  const QStringList local{server.Url("200"),
                          QStringLiteral("http://localhost:%1/200").arg(server.Port()),
                          QStringLiteral("http://[::1]:%1/200").arg(server.Port()),
                          "http://10.1.2.3/admin",
                          "https://192.168.1.1/",
                          "http://169.254.169.254/latest/meta-data/"};
  // Filled by the probe while the check runs and read only after Run has returned, so a plain list
  // is enough here.
  QStringList asked;
  const auto probe = [&asked](const QString& url) {
    asked << url;
    TDVHttpLinkStatus answer;
    answer.status = 200;
    answer.statusLine = QStringLiteral("HTTP/1.1 200 OK");
    return answer;
  };
  ASSERT_TRUE(
      Run(local + QStringList{"http://www.example.org/page"}, QStringLiteral("https://93.184.216.34/shop/"), probe));
  // A skipped link still gets its row and verdict, so the six local links and the public one make
  // seven.
  ASSERT_EQ(Verdicts.size(), local.size() + 1);
  for (qsizetype i = 0; i < local.size(); ++i) {
    SCOPED_TRACE(local[i].toStdString());
    EXPECT_EQ(Verdicts[i].State, TZvLinkState::NotVerified);
    EXPECT_EQ(Verdicts[i].Text, "Not checked: the address leads to this computer or a local network");
  }
  EXPECT_EQ(Verdicts.last().State, TZvLinkState::Working);
  EXPECT_EQ(asked, QStringList{"http://www.example.org/page"});
  EXPECT_EQ(Dead, 0);

  // Without the probe the link to the loopback server is not asked either; for a site on this
  // computer it is.
  Rows.clear();
  Verdicts.clear();
  ASSERT_TRUE(Run({server.Url("200")}, QStringLiteral("https://93.184.216.34/")));
  // value(0) gives a default verdict when no row arrived, so a missing row fails the check instead
  // of reading past the end of the list.
  EXPECT_EQ(Verdicts.value(0).State, TZvLinkState::NotVerified);
  Rows.clear();
  Verdicts.clear();
  ASSERT_TRUE(Run({server.Url("200")}, QStringLiteral("http://localhost:8080/site/")));
  EXPECT_EQ(Verdicts.value(0).State, TZvLinkState::Working);
  EXPECT_TRUE(Verdicts.value(0).Text.startsWith("200 OK"));
}

TEST_F(DeadLinksCheckTest, ThreeHostsNotFoundFirstStopTheCheck) {
  TLinkServer server;
  ASSERT_TRUE(server.Start()) << "the loopback server did not start";
  ASSERT_TRUE(Run({"http://one.invalid/", "http://two.invalid/", "http://three.invalid/", server.Url("200")}));
  // The fourth link would have worked, but the check ends before it and it gets no row.
  EXPECT_EQ(Rows, (QList<int>{0, 1, 2}));
  for (const TZvLinkVerdict& v : Verdicts) EXPECT_TRUE(v.HostNotFound);
  EXPECT_EQ(Dead, 3);
  EXPECT_TRUE(StoppedEarly);

  // A working link among the first three lets the check go on.
  Rows.clear();
  Verdicts.clear();
  ASSERT_TRUE(Run({"http://one.invalid/", server.Url("200"), "http://three.invalid/", "http://four.invalid/"}));
  // Again three hosts are not found, at rows 0, 2 and 3, yet the check goes on to the end: what
  // stops it is the first three rows all failing this way, not the total.
  EXPECT_EQ(Rows.size(), 4);
  EXPECT_EQ(Dead, 3);
  EXPECT_FALSE(StoppedEarly);
}

// A check whose links are all answered at once still runs until its end has been told on the
// window's thread: a caller that sees it stopped has had Finished, and a second Start before
// then is refused (its rows would mix with the first check's).
TEST_F(DeadLinksCheckTest, RunsUntilItsEndIsTold) {
  TZvDeadLinkCheck check;
  int finished = 0;
  QObject::connect(&check, &TZvDeadLinkCheck::Finished, [&](int, bool) { ++finished; });
  // Atomic because the probe raises it on the worker's thread while this thread polls it below.
  std::atomic<int> asked{0};
  TZvDeadLinkCheckOptions options;
  options.SiteAddress = QStringLiteral("http://127.0.0.1/");
  options.Probe = [&asked](const QString&) {
    ++asked;
    TDVHttpLinkStatus answer;
    answer.status = 200;
    return answer;
  };
  check.Start({QStringLiteral("http://www.example.org/")}, options);
  // The worker is done long before the window's thread looks again.
  QElapsedTimer waited;
  waited.start();
  while (asked == 0 && waited.elapsed() < zvtest::kWaitMs) QThread::msleep(5);
  ASSERT_EQ(asked, 1);
  // Gives the worker time to leave the probe and finish. Sleeping does not process events, so the
  // end cannot be delivered to this thread yet and the check must still count as running.
  QThread::msleep(200);
  EXPECT_TRUE(check.IsRunning());
  // Must be refused: were it accepted, the probe would be asked a second time and asked would
  // reach 2.
  check.Start({QStringLiteral("http://www.example.com/")}, options);
  ASSERT_TRUE(WaitFor([&] { return finished == 1; }));
  EXPECT_FALSE(check.IsRunning());
  // One more round of events, so that a second Finished still waiting in the queue would show in
  // the counts below.
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(finished, 1);
}

} // namespace

} // namespace test_uzvDeadLinkCheck
