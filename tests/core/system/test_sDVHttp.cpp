#include "sDVHttp.h"

#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "zvTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_sDVHttp {

namespace {

// The fixture folder; the source folder's when the test runs without ZV_FIXTURES.
QString FixtureFile(const QString& relative) {
  if (qEnvironmentVariableIsSet("ZV_FIXTURES")) return zvtest::Fixture(relative);
  return qEnvironmentVariable("ZV_SOURCE_DIR", ".") + "/tests/fixtures/" + relative;
}

using zvtest::Accepts;
using zvtest::FreePort;

// A server program on a loopback port, stopped with the object.
class LocalServer {
public:
  bool Start(const QString& program, const QStringList& args, int port) {
    zvtest::NeedPeer(program);
    FPort = port;
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.setStandardOutputFile(QProcess::nullDevice());
    FProcess.start(program, args);
    if (!FProcess.waitForStarted(60000)) return false;
    // An interpreter may take seconds to start on a busy machine.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
      if (Accepts(port)) return true;
      if (FProcess.state() == QProcess::NotRunning) return false;
      QThread::msleep(50);
    }
    return false;
  }
  ~LocalServer() {
    if (FProcess.state() != QProcess::NotRunning) {
      FProcess.kill();
      FProcess.waitForFinished();
    }
  }
  QString Url(const QString& path, const QString& scheme = "http",
              const QString& host = "127.0.0.1") const {
    return QStringLiteral("%1://%2:%3%4").arg(scheme, host).arg(FPort).arg(path);
  }
  int Port() const { return FPort; }

private:
  QProcess FProcess;
  int FPort = 0;
};

class HttpTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    const int port = FreePort();
    ASSERT_TRUE(FServer.Start("php", {"-S", QStringLiteral("127.0.0.1:%1").arg(port),
                                      FixtureFile("http/router.php")},
                              port));
  }
  QString Url(const QString& path) const { return FServer.Url(path); }
  LocalServer FServer;
};

TEST_F(HttpTest, GetTextSendsTheProgramHeadersAndDecodesTheBody) {
  EXPECT_EQ(HttpGetText(Url("/text"), 5000), QStringLiteral("h\u00e9llo"));
  // The page's own meta tag is followed unless asked not to.
  EXPECT_TRUE(HttpGetText(Url("/meta"), 5000).contains(QStringLiteral("caf\u00c3\u00a9")));
  EXPECT_TRUE(HttpGetText(Url("/meta"), 5000, "", true).contains(QStringLiteral("caf\u00e9")));
  EXPECT_EQ(HttpGetText(Url("/ansi"), 5000), QStringLiteral("caf\u00e9"));

  const auto echo = QJsonDocument::fromJson(
                        HttpGetText(Url("/echo"), 5000, "http://ref.example/", false, false, "fr-FR").toUtf8())
                        .object();
  EXPECT_EQ(echo["method"].toString(), "GET");
  EXPECT_EQ(echo["agent"].toString(), ZvHttpUserAgent());
  EXPECT_EQ(echo["referer"].toString(), "http://ref.example/");
  EXPECT_EQ(echo["language"].toString(), "fr-FR");
  const auto bare = QJsonDocument::fromJson(HttpGetText(Url("/echo")).toUtf8()).object();
  EXPECT_TRUE(bare["referer"].isNull());
  EXPECT_TRUE(bare["language"].isNull());
  EXPECT_EQ(ZvHttpUserAgent(),
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/120.0.0.0 Safari/537.36 DovranSoftware/Zarvo");
}

// Requests that must stay on the Internet never reach this computer or a local network:
// neither an address written so nor a redirection leading there; a route the program was
// given is taken as given.
TEST_F(HttpTest, PublicOnlyRequestsNeverReachALocalNetwork) {
  const TDVHttpLinkStatus refused = HttpGetLinkStatus(Url("/text"), 2000, 2000, 4096, true);
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.failure, TDVLinkFailure::PrivateAddress);
  EXPECT_EQ(refused.error, PrivateAddressRefusedText());
  EXPECT_EQ(HttpGetLinkStatus(Url("/text"), 2000, 2000).status, 200);

  const int port = FServer.Port();
  SetHttpConnectTo({QStringLiteral("public.test:%1:127.0.0.1:%1").arg(port)});
  const QString routed = QStringLiteral("http://public.test:%1").arg(port);
  const TDVHttpFollowResult ok = HttpGetFollowing(routed + "/redirect", 2000, 2000, 5, true);
  EXPECT_EQ(ok.status, 200) << ok.error.toStdString();
  EXPECT_FALSE(ok.privateAddress);
  for (const QString& local :
       {QStringLiteral("http://127.0.0.2:%1/text").arg(port), QStringLiteral("http://[::1]:%1/text").arg(port),
        QStringLiteral("http://10.11.12.13/"), QStringLiteral("http://localhost/text")}) {
    SCOPED_TRACE(local.toStdString());
    const TDVHttpFollowResult r =
        HttpGetFollowing(routed + "/to?u=" + QUrl::toPercentEncoding(local), 2000, 2000, 5, true);
    EXPECT_TRUE(r.privateAddress);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.failure, TDVHttpFailure::Connect);
    EXPECT_EQ(r.error, PrivateAddressRefusedText());
    EXPECT_EQ(r.lastAddress, local);
  }
  SetHttpConnectTo({});
}

// A proxy in the environment changes nothing: an address of this computer, written as such, in
// an IPv6 form or named "localhost", is neither handed to the proxy nor connected to directly
// (no_proxy), nor is a redirection leading there; a public address still goes through the
// proxy, whose own loopback address is no refusal. The proxy and the target are stand-ins on
// loopback that log what they are asked.
TEST_F(HttpTest, PublicOnlyRequestsHoldWithAProxy) {
  const QString python = QStringLiteral("/usr/bin/python3");
  zvtest::NeedPeer(python);
  const QString proxyLog = PathOf("proxy.log"), targetLog = PathOf("target.log");
  LocalServer proxy, target;
  const int proxyPort = FreePort();
  ASSERT_TRUE(
      proxy.Start(python, {FixtureFile("http/fake_proxy.py"), QString::number(proxyPort), proxyLog}, proxyPort));
  const int targetPort = FreePort();
  ASSERT_TRUE(
      target.Start(python, {FixtureFile("http/fake_proxy.py"), QString::number(targetPort), targetLog}, targetPort));
  const auto logOf = [](const QString& file) {
    return QString::fromUtf8(zvtest::ReadBytes(file)).split(u'\n', Qt::SkipEmptyParts);
  };

  // The environment as a user's proxy settings leave it, restored afterwards.
  struct TEnv {
    QList<QPair<QByteArray, QByteArray>> Saved;
    void Set(const char* name, const QByteArray& value) {
      Saved.append({name, qgetenv(name)});
      qputenv(name, value);
    }
    ~TEnv() {
      for (const auto& [name, value] : Saved)
        value.isEmpty() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
    }
  } env;
  const QByteArray proxyAddress = "http://127.0.0.1:" + QByteArray::number(proxyPort);
  env.Set("http_proxy", proxyAddress);
  env.Set("https_proxy", proxyAddress);
  env.Set("no_proxy", "");

  const QString port = QString::number(targetPort);
  const QStringList local = {"http://127.0.0.1:" + port + "/secret",
                             "http://127.9.9.9:" + port + "/secret",
                             "http://localhost:" + port + "/secret",
                             "http://LocalHost.:" + port + "/secret",
                             "http://[::1]:" + port + "/secret",
                             "http://[::ffff:127.0.0.1]:" + port + "/secret",
                             "http://[64:ff9b::7f00:1]:" + port + "/secret",
                             "http://[2002:7f00:1::1]:" + port + "/secret",
                             "http://198.18.0.1:" + port + "/secret",
                             "https://127.0.0.1:" + port + "/secret"};
  for (const char* noProxy : {"", "localhost,127.0.0.1,::1,198.18.0.1"}) {
    qputenv("no_proxy", noProxy);
    for (const QString& url : local) {
      SCOPED_TRACE(url.toStdString() + " no_proxy=" + noProxy);
      const TDVHttpLinkStatus link = HttpGetLinkStatus(url, 2000, 2000, 4096, true);
      EXPECT_EQ(link.failure, TDVLinkFailure::PrivateAddress);
      EXPECT_EQ(link.status, 0);
      const TDVHttpFollowResult follow = HttpGetFollowing(url, 2000, 2000, 5, true);
      EXPECT_TRUE(follow.privateAddress);
      EXPECT_EQ(follow.error, PrivateAddressRefusedText());
    }
  }
  // The machine's own name, where it resolves to this computer or a local network.
  char name[256] = {0};
  const QString self = ::gethostname(name, sizeof name - 1) == 0 ? QString::fromLocal8Bit(name) : QString();
  if (!self.isEmpty() && IsPrivateNetworkHost(self)) {
    qputenv("no_proxy", self.toUtf8());
    EXPECT_TRUE(HttpGetFollowing("http://" + self + ":" + port + "/secret", 2000, 2000, 5, true).privateAddress);
  }
  EXPECT_EQ(logOf(proxyLog), QStringList());
  EXPECT_EQ(logOf(targetLog), QStringList());

  // A public address goes through the proxy; a redirection it answers toward this computer is
  // not asked for, neither through the proxy nor directly.
  qputenv("no_proxy", "localhost,127.0.0.1");
  SetHttpConnectTo({QStringLiteral("public.test:80:127.0.0.1:%1").arg(proxyPort)});
  const TDVHttpFollowResult plain = HttpGetFollowing("http://public.test/plain", 2000, 2000, 5, true);
  EXPECT_EQ(plain.status, 200) << plain.error.toStdString();
  for (const QString& url : local) {
    SCOPED_TRACE(url.toStdString());
    const QString start = "http://public.test/to?u=" + QString::fromLatin1(QUrl::toPercentEncoding(url));
    const TDVHttpFollowResult r = HttpGetFollowing(start, 2000, 2000, 5, true);
    EXPECT_TRUE(r.privateAddress);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.failure, TDVHttpFailure::Connect);
    EXPECT_EQ(r.lastAddress, url);
  }
  // Public to public is followed through the proxy.
  const TDVHttpFollowResult twice =
      HttpGetFollowing(QStringLiteral("http://public.test/to?u=http%3A%2F%2Fpublic.test%2Fend"), 2000, 2000, 5, true);
  EXPECT_EQ(twice.status, 200) << twice.error.toStdString();
  EXPECT_EQ(twice.lastAddress, "http://public.test/end");
  SetHttpConnectTo({});
  // The proxy was asked for the public host only: the transfer library tunnels to where the
  // test's route for it leads (the proxy itself) and asks for the page in the tunnel; no local
  // address of a redirection reached it.
  const QStringList asked = logOf(proxyLog);
  EXPECT_TRUE(asked.contains(QStringLiteral("GET public.test /end"))) << asked.join(" | ").toStdString();
  const QString tunnel = QStringLiteral("CONNECT 127.0.0.1:%1 ").arg(proxyPort);
  for (const QString& line : asked)
    EXPECT_TRUE(line.startsWith(tunnel) || line.startsWith(QLatin1String("GET public.test /plain")) ||
                line.startsWith(QLatin1String("GET public.test /end")) ||
                line.startsWith(QLatin1String("GET public.test /to?u=")))
        << line.toStdString();
  EXPECT_EQ(asked.filter(QStringLiteral("GET ")).size(), 2 + local.size() + 1) << asked.join(" | ").toStdString();
  EXPECT_EQ(logOf(targetLog), QStringList());

  // A name this computer cannot resolve (".invalid" never resolves) is the proxy's to resolve:
  // it is asked for it, also after a redirection; where the proxy answers a redirection to
  // this computer, that is not followed. Without a proxy for it (no_proxy, or none set) the
  // name is not found.
  const qsizetype before = logOf(proxyLog).size();
  const TDVHttpLinkStatus unknown = HttpGetLinkStatus("http://only-the-proxy.invalid/page", 2000, 2000, 4096, true);
  EXPECT_EQ(unknown.status, 200) << unknown.error.toStdString();
  const TDVHttpFollowResult onward = HttpGetFollowing(
      "http://only-the-proxy.invalid/to?u=http%3A%2F%2Falso-unknown.invalid%2Fend", 2000, 2000, 5, true);
  EXPECT_EQ(onward.status, 200) << onward.error.toStdString();
  EXPECT_EQ(onward.lastAddress, "http://also-unknown.invalid/end");
  const QString toLocal =
      "http://only-the-proxy.invalid/to?u=" + QString::fromLatin1(QUrl::toPercentEncoding(local.first()));
  const TDVHttpFollowResult back = HttpGetFollowing(toLocal, 2000, 2000, 5, true);
  EXPECT_TRUE(back.privateAddress);
  EXPECT_EQ(back.lastAddress, local.first());
  const QStringList askedNow = logOf(proxyLog).mid(before);
  EXPECT_EQ(
      askedNow,
      QStringList(
          {"GET only-the-proxy.invalid http://only-the-proxy.invalid/page",
           "GET only-the-proxy.invalid http://only-the-proxy.invalid/to?u=http%3A%2F%2Falso-unknown.invalid%2Fend",
           "GET also-unknown.invalid http://also-unknown.invalid/end", "GET only-the-proxy.invalid " + toLocal}))
      << askedNow.join(" | ").toStdString();
  for (const char* noProxy : {".invalid", "*"}) {
    qputenv("no_proxy", noProxy);
    const TDVHttpLinkStatus direct = HttpGetLinkStatus("http://only-the-proxy.invalid/page", 2000, 2000, 4096, true);
    EXPECT_EQ(direct.status, 0) << noProxy;
    EXPECT_EQ(direct.error, QStringLiteral("Host not found.")) << noProxy;
  }
  qputenv("no_proxy", "");
  qputenv("http_proxy", "");
  qputenv("https_proxy", "");
  env.Set("all_proxy", "");
  env.Set("HTTPS_PROXY", "");
  env.Set("ALL_PROXY", "");
  EXPECT_EQ(HttpGetLinkStatus("http://only-the-proxy.invalid/page", 2000, 2000, 4096, true).error,
            QStringLiteral("Host not found."));
  EXPECT_EQ(logOf(proxyLog).size(), before + 4);
  EXPECT_EQ(logOf(targetLog), QStringList());
}

TEST(PrivateNetworks, AddressesAndHosts) {
  const struct {
    const char* address;
    bool local;
  } addresses[] = {{"127.0.0.1", true},
                   {"127.8.9.10", true},
                   {"10.0.0.1", true},
                   {"172.16.0.1", true},
                   {"172.31.255.254", true},
                   {"172.32.0.1", false},
                   {"192.168.1.1", true},
                   {"169.254.169.254", true},
                   {"100.64.0.1", true},
                   {"100.128.0.1", false},
                   {"0.0.0.0", true},
                   {"224.0.0.1", true},
                   {"255.255.255.255", true},
                   {"8.8.8.8", false},
                   {"93.184.216.34", false},
                   {"::1", true},
                   {"::", true},
                   {"fe80::1", true},
                   {"fd12:3456::1", true},
                   {"ff02::1", true},
                   {"::ffff:127.0.0.1", true},
                   {"::ffff:8.8.8.8", false},
                   {"::ffff:10.1.2.3", true},
                   {"::ffff:198.18.0.5", true},
                   // IPv4-compatible, NAT64 and 6to4 forms are the IPv4 address they carry.
                   {"::127.0.0.1", true},
                   {"::8.8.8.8", true},
                   {"64:ff9b::127.0.0.1", true},
                   {"64:ff9b::7f00:1", true},
                   {"64:ff9b::10.0.0.1", true},
                   {"64:ff9b::192.168.1.1", true},
                   {"64:ff9b::8.8.8.8", false},
                   {"64:ff9b:0:0:0:1::1", false},
                   {"2002:7f00:1::1", true},
                   {"2002:c0a8:101::1", true},
                   {"2002:a9fe:a9fe::1", true},
                   {"2002:808:808::1", false},
                   // Benchmarking networks 198.18/15.
                   {"198.18.0.1", true},
                   {"198.19.255.255", true},
                   {"198.17.255.255", false},
                   {"198.20.0.1", false},
                   // The other reserved ranges: protocol assignments, documentation, site-local,
                   // discard-only and local-use NAT64.
                   {"192.0.0.8", true},
                   {"192.0.1.1", false},
                   {"192.0.2.10", true},
                   {"198.51.100.7", true},
                   {"203.0.113.200", true},
                   {"203.0.114.1", false},
                   {"fec0::1", true},
                   {"feff:ffff::1", true},
                   {"100::1", true},
                   {"100:0:0:1::1", false},
                   {"2001:db8::1", true},
                   {"2001:db9::1", false},
                   {"64:ff9b:1::8.8.8.8", true},
                   {"64:ff9b:1:ffff::1", true},
                   {"64:ff9b:2::1", false},
                   {"2001:4860:4860::8888", false},
                   {"[::1]", true},
                   {"localhost", false},
                   {"not an address", false}};
  for (const auto& a : addresses)
    EXPECT_EQ(IsPrivateNetworkAddress(QString::fromLatin1(a.address)), a.local) << a.address;
  for (const char* host : {"localhost", "LOCALHOST.", "db.localhost", "127.0.0.1", "::1"})
    EXPECT_TRUE(IsPrivateNetworkHost(QString::fromLatin1(host), false)) << host;
  for (const char* host : {"", "www.example.com", "8.8.8.8"})
    EXPECT_FALSE(IsPrivateNetworkHost(QString::fromLatin1(host), false)) << host;
  SetHttpConnectTo({"www.site.test:443:127.0.0.1:4443"});
  EXPECT_TRUE(IsPrivateNetworkHost("www.site.test", false));
  SetHttpConnectTo({});
  EXPECT_EQ(WebAddressHost("http://[::1]:8080/x"), "::1");
  EXPECT_EQ(WebAddressHost("https://Www.Example.com/shop/"), "www.example.com");
  EXPECT_EQ(WebAddressHost(""), "");
}

TEST_F(HttpTest, FailuresGiveTheirMessageOnlyWhenAsked) {
  EXPECT_EQ(HttpGetText(Url("/missing"), 5000, "", false, true), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(HttpGetText(Url("/missing"), 5000), "");
  // Redirects are not followed.
  EXPECT_EQ(HttpGetText(Url("/redirect"), 5000, "", false, true), "HTTP/1.1 302 Found");
  const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(FreePort());
  EXPECT_EQ(HttpGetText(refused, 5000, "", false, true), "Socket Error # 111\r\nConnection refused.");
  EXPECT_EQ(HttpGetText(refused, 5000), "");
  EXPECT_EQ(HttpGetText("file:///etc/passwd", 5000, "", false, true), "Invalid address.");
  // The error's message apart from the text, so that a failure differs from an empty body.
  QString error = "stale";
  EXPECT_EQ(HttpGetText(Url("/missing"), 5000, "", false, false, "", kHttpTextMaxBytes, &error), "");
  EXPECT_EQ(error, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(HttpGetText(refused, 5000, "", false, false, "", kHttpTextMaxBytes, &error), "");
  EXPECT_EQ(error, "Socket Error # 111\r\nConnection refused.");
  EXPECT_EQ(HttpGetText(Url("/text"), 5000, "", false, false, "", kHttpTextMaxBytes, &error), QStringLiteral("h\u00e9llo"));
  EXPECT_EQ(error, "");
}

TEST_F(HttpTest, StatusLineAndHeadStatus) {
  EXPECT_EQ(HttpGetStatusLine(Url("/text"), 5000), "HTTP/1.1 200 OK");
  EXPECT_EQ(HttpGetStatusLine(Url("/missing"), 5000), "HTTP/1.1 404 Not Found");
  // A socket message loses its closing sentence's full stop.
  EXPECT_EQ(HttpGetStatusLine(QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()), 5000),
            "Socket Error # 111\r\nConnection refused");

  EXPECT_EQ(HttpHeadStatus(Url("/text"), 5000), 200);
  EXPECT_EQ(HttpHeadStatus(Url("/missing"), 5000), 0);
  EXPECT_EQ(HttpHeadStatus(Url("/redirect"), 5000), 0);
  EXPECT_EQ(HttpHeadStatus(QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()), 5000), 0);
  EXPECT_EQ(HttpHeadContentLength(Url("/file"), 5000), 200000);
  EXPECT_EQ(HttpHeadContentLength(Url("/missing"), 5000), 0);
}

TEST_F(HttpTest, AnswerKeepsTheBodyOfAnErrorStatus) {
  TDVHttpAnswer a = HttpGetAnswer(Url("/text"), 5000, 5000);
  EXPECT_TRUE(a.answered);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, "h\xC3\xA9llo");
  a = HttpGetAnswer(Url("/refused"), 5000, 5000);
  EXPECT_TRUE(a.answered);
  EXPECT_EQ(a.status, 403);
  EXPECT_EQ(a.body, "{\"ok\":false}");
  a = HttpGetAnswer(QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()), 5000, 5000);
  EXPECT_FALSE(a.answered);
  EXPECT_EQ(a.status, 0);
  EXPECT_TRUE(a.body.isEmpty());
  EXPECT_EQ(a.error, "Socket Error # 111\r\nConnection refused.");
  a = HttpGetAnswer(Url("/file"), 5000, 5000, 1000);
  EXPECT_FALSE(a.answered);
}

// A form post tells why it failed; a post or a GET given an abort ends as soon as another
// thread aborts it, also while the answer is silent. The local server answers one request at
// a time: the silent ones come last.
TEST_F(HttpTest, FormPostsTellWhyTheyFailedAndAbortedExchangesEndAtOnce) {
  QString error = "left over";
  EXPECT_EQ(HttpPostForm(Url("/text"), "a=1", 5000, &error), QStringLiteral("h\u00e9llo"));
  EXPECT_EQ(error, "");
  EXPECT_EQ(HttpPostForm(Url("/missing"), "a=1", 5000, &error), "");
  EXPECT_EQ(error, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(HttpPostForm(QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()), "a=1", 5000, &error), "");
  EXPECT_EQ(error, "Socket Error # 111\r\nConnection refused.");

  const struct {
    const char* name;
    std::function<QString(TDVHttpAbort*)> exchange;
  } silent[] = {
      {"form post",
       [this](TDVHttpAbort* abort) {
         QString why;
         HttpPostForm(Url("/slow"), "a=1", 30000, &why, abort);
         return why;
       }},
      {"answer",
       [this](TDVHttpAbort* abort) {
         return HttpGetAnswer(Url("/slow"), 30000, 30000, kHttpTextMaxBytes, abort).error;
       }},
  };
  for (const auto& c : silent) {
    SCOPED_TRACE(c.name);
    TDVHttpAbort abort;
    QThread* stopper = QThread::create([&abort] {
      QThread::msleep(300);
      abort.Abort();
    });
    stopper->start();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(c.exchange(&abort).isEmpty());
    // The server stays silent for ten seconds.
    EXPECT_LT(t.elapsed(), 8000);
    stopper->wait();
    delete stopper;
  }
}

TEST_F(HttpTest, EveryRequestEndsWithinItsTimeOut) {
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(HttpGetText(Url("/slow"), 1000, "", false, true), "Read timed out.");
  EXPECT_LT(t.elapsed(), 8000);
}

// A server that keeps sending a byte now and then cannot hold a call beyond its overall
// limit, ten times the caller's time-out.
TEST_F(HttpTest, TrickleNeverOutlastsTheOverallLimit) {
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(HttpGetText(Url("/drip"), 500, "", false, true), "Read timed out.");
  EXPECT_LT(t.elapsed(), 12000);
  EXPECT_GE(t.elapsed(), 4000);
}

// Reading a status line stops at the answer's headers.
TEST_F(HttpTest, StatusLineDoesNotWaitForTheBody) {
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(HttpGetStatusLine(Url("/drip"), 5000), "HTTP/1.1 200 OK");
  EXPECT_LT(t.elapsed(), 3000);
}

TEST_F(HttpTest, TextAnswersHaveASizeLimit) {
  EXPECT_EQ(HttpGetText(Url("/huge"), 20000, "", false, true), "Answer larger than 67108864 bytes.");
  EXPECT_EQ(HttpGetText(Url("/file"), 5000, "", false, true, "", 1000), "Answer larger than 1000 bytes.");
  EXPECT_EQ(HttpGetText(Url("/file"), 5000, "", false, true, "", 200000).size(), 200000);
  EXPECT_EQ(HttpPostJSON(Url("/file"), "{}", 1000), "Error on request: \r\nAnswer larger than 1000 bytes.");
}

TEST_F(HttpTest, DownloadReplacesTheFileOnlyOnSuccess) {
  const QString target = WriteFile("dl.bin", "old content");
  qint64 begin = -1, last = -1;
  int ends = 0, steps = 0;
  TDVHttpProgress progress;
  progress.OnWorkBegin = [&](qint64 max) { begin = max; };
  progress.OnWork = [&](qint64 n) {
    last = n;
    ++steps;
  };
  progress.OnWorkEnd = [&] { ++ends; };

  EXPECT_FALSE(HttpDownloadFile(Url("/missing"), target, 5000));
  EXPECT_FALSE(HttpDownloadFile(QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()), target, 5000));
  EXPECT_EQ(ReadFile("dl.bin"), QByteArray("old content"));

  EXPECT_TRUE(HttpDownloadFile(Url("/file"), target, 5000, progress));
  EXPECT_EQ(ReadFile("dl.bin"), QByteArray("0123456789").repeated(20000));
  EXPECT_EQ(begin, 200000);
  EXPECT_EQ(last, 200000);
  EXPECT_GE(steps, 1);
  EXPECT_EQ(ends, 1);
  // A folder that does not exist.
  EXPECT_FALSE(HttpDownloadFile(Url("/file"), PathOf("none/dl.bin"), 5000));
  // No length announced and no body: a failed download, the file stays. An announced empty
  // file replaces it.
  EXPECT_FALSE(HttpDownloadFile(Url("/nobody"), target, 5000));
  EXPECT_EQ(ReadFile("dl.bin"), QByteArray("0123456789").repeated(20000));
  EXPECT_TRUE(HttpDownloadFile(Url("/emptyfile"), target, 5000));
  EXPECT_EQ(ReadFile("dl.bin"), QByteArray());
}

// The peak resident memory of this process in kB, after resetting it when asked.
qint64 PeakResidentKb(bool reset) {
  if (reset) {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  }
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// A body that never ends is cut at the caller's limit; it is gathered on disk, not in memory,
// and the file keeps its content.
TEST_F(HttpTest, DownloadOfAnEndlessBodyStopsAtItsLimit) {
  const QString target = WriteFile("dl.bin", "old content");
  const qint64 before = PeakResidentKb(true);
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(HttpDownloadFile(Url("/endless"), target, 5000, {}, 96 * 1024 * 1024));
  EXPECT_LT(t.elapsed(), 60000);
  const qint64 after = PeakResidentKb(false);
  if (before > 0 && after > 0) {
    EXPECT_LT(after - before, 32 * 1024) << before << " kB before, " << after << " kB after";
  }
  EXPECT_EQ(ReadFile("dl.bin"), QByteArray("old content"));
  // No temporary file is left beside the target.
  EXPECT_EQ(QDir(PathOf("")).entryList(QDir::Files), QStringList{"dl.bin"});
  // A body within the limit still arrives whole.
  EXPECT_FALSE(HttpDownloadFile(Url("/file"), target, 5000, {}, 199999));
  EXPECT_TRUE(HttpDownloadFile(Url("/file"), target, 5000, {}, 200000));
  EXPECT_EQ(ReadFile("dl.bin").size(), 200000);
}

// A server that trickles its answer cannot hold a JSON post beyond the post's time-out.
TEST_F(HttpTest, PostJsonEndsWithinItsTimeOut) {
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(HttpPostJSON(Url("/drip"), "{}", 1000, 1500), "Error on request: \r\nRead timed out.");
  EXPECT_LT(t.elapsed(), 5000);
}

TEST_F(HttpTest, PostJsonSendsOneLineWithoutUserAgent) {
  const QString json = "{\r\n\t\"name\": \"Caf\u00e9\",\r\n\t\"n\": 1\r\n}";
  const auto echo = QJsonDocument::fromJson(HttpPostJSON(Url("/echo"), json).toUtf8()).object();
  EXPECT_EQ(echo["method"].toString(), "POST");
  EXPECT_EQ(echo["body"].toString(), QStringLiteral("{\"name\": \"Caf\u00e9\",\"n\": 1}"));
  EXPECT_EQ(echo["type"].toString(), "application/json");
  EXPECT_EQ(echo["encoding"].toString(), "utf-8");
  EXPECT_TRUE(echo["agent"].isNull());
  EXPECT_EQ(HttpPostJSON(Url("/missing"), "{}"), "Error on request: \r\nHTTP/1.1 404 Not Found");
}

// A streamed post hands every block to its receiver, whatever the status; a receiver that
// stops the transfer ends it normally; failures are told by kind.
TEST_F(HttpTest, PostStreamHandsBlocksToItsReceiver) {
  QByteArray received;
  const auto collect = [&received](QByteArrayView block) {
    received.append(block);
    return true;
  };
  TDVHttpStreamResult res = HttpPostStream(Url("/echo"), "{\"a\":1}", {"Content-Type: application/json"}, collect, 5000, 5000);
  EXPECT_EQ(res.status, 200);
  EXPECT_EQ(res.failure, TDVHttpFailure::None);
  EXPECT_TRUE(res.error.isEmpty());
  EXPECT_FALSE(res.date.isEmpty());
  const auto echo = QJsonDocument::fromJson(received).object();
  EXPECT_EQ(echo["method"].toString(), "POST");
  EXPECT_EQ(echo["type"].toString(), "application/json");
  EXPECT_EQ(echo["body"].toString(), "{\"a\":1}");

  received.clear();
  res = HttpPostStream(Url("/refused"), "{}", {}, collect, 5000, 5000);
  EXPECT_EQ(res.status, 403);
  EXPECT_EQ(res.reason, "Forbidden");
  EXPECT_EQ(res.failure, TDVHttpFailure::None);
  EXPECT_EQ(received, "{\"ok\":false}");

  // The drip would last half a minute; the receiver stops it at its third byte.
  int blocks = 0;
  QElapsedTimer t;
  t.start();
  res = HttpPostStream(Url("/drip"), "{}", {}, [&blocks](QByteArrayView) { return ++blocks < 3; }, 5000, 5000);
  EXPECT_LT(t.elapsed(), 10000);
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(res.status, 200);
  EXPECT_EQ(res.failure, TDVHttpFailure::None);
}

// The local server answers one request at a time: the slow answer comes last.
TEST_F(HttpTest, PostStreamFailuresAreToldByKind) {
  TDVHttpStreamResult res;
  const struct {
    QString url;
    int stallMs;
    qint64 maxBytes;
    TDVHttpFailure failure;
  } failures[] = {
      {Url("/huge"), 5000, 1 << 20, TDVHttpFailure::Transfer},
      {QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()), 5000, kHttpTextMaxBytes, TDVHttpFailure::Connect},
      {QStringLiteral("ftp://127.0.0.1:%1/").arg(FServer.Port()), 5000, kHttpTextMaxBytes, TDVHttpFailure::BadAddress},
      {Url("/slow"), 1000, kHttpTextMaxBytes, TDVHttpFailure::Timeout},
  };
  for (const auto& f : failures) {
    res = HttpPostStream(f.url, "{}", {}, [](QByteArrayView) { return true; }, 5000, f.stallMs, f.maxBytes);
    EXPECT_EQ(res.failure, f.failure) << f.url.toStdString();
    EXPECT_FALSE(res.error.isEmpty()) << f.url.toStdString();
  }
  // An answer that keeps trickling in ends at the overall limit.
  QElapsedTimer t;
  t.start();
  res = HttpPostStream(Url("/drip"), "{}", {}, [](QByteArrayView) { return true; }, 5000, 5000, kHttpTextMaxBytes, 1500);
  EXPECT_EQ(res.failure, TDVHttpFailure::Timeout);
  EXPECT_LT(t.elapsed(), 5000);
}

TEST_F(HttpTest, InternetCheckUsesTheConfiguredProbe) {
  SetSettingsIni(std::make_unique<TDVIniFile>(PathOf("Zarvo.ini")));
  HeadlessAppServices().Reset();
  struct Case {
    QString target;
    bool expected;
  } cases[] = {
      {QStringLiteral("127.0.0.1:%1").arg(FServer.Port()), true},
      {QStringLiteral("localhost:%1").arg(FServer.Port()), true},
      // A fully qualified name ends with a dot.
      {QStringLiteral("localhost.:%1").arg(FServer.Port()), true},
      {QStringLiteral("127.0.0.1:%1").arg(FreePort()), false},
      {Url("/missing"), true}, // any HTTP answer will do
      {QStringLiteral("http://127.0.0.1:%1/").arg(FreePort()), false},
  };
  for (const auto& c : cases) {
    SettingsIni().WriteString("General", "InternetCheckHost", c.target);
    EXPECT_EQ(IsInternetAvailable(2000, true), c.expected) << c.target.toStdString();
    EXPECT_EQ(HeadlessAppServices().WaitCursorDepth(), 0);
  }
  SetSettingsIni(nullptr);

  EXPECT_TRUE(PingHost(QStringLiteral("127.0.0.1:%1").arg(FServer.Port()), 2000));
  EXPECT_FALSE(PingHost(QStringLiteral("127.0.0.1:%1").arg(FreePort()), 2000));
  EXPECT_FALSE(PingHost("", 2000));
  // Names that could change the address made of them are refused.
  for (const char* name : {"..", ".localhost", "local host", "a/b", "-x"})
    EXPECT_FALSE(PingHost(QStringLiteral("%1:%2").arg(name).arg(FServer.Port()), 2000)) << name;
}

// The host lookup the Internet check connects through: the first IPv4 address of a name (the
// root's dot may end it), 0.0.0.0 with the failure's text for a text that is no host name.
// Only names this machine knows are looked up (no request leaves it).
TEST(HostLookup, FirstIPv4AddressOrNone) {
  using TAddress = std::array<quint8, 4>;
  const TAddress loopback{127, 0, 0, 1}, none{0, 0, 0, 0};
  const struct {
    const char* host;
    TAddress address;
    const char* error;
  } cases[] = {
      {"localhost", loopback, ""},
      {"localhost.", loopback, ""},
      {" localhost ", loopback, ""},
      {"127.0.0.1", loopback, ""},
      {"", none, "Error getting HostName"},
      {"local host", none, "Error getting HostName"},
      {"..", none, "Error getting HostName"},
      {"a/b", none, "Error getting HostName"},
      {"-x", none, "Error getting HostName"},
  };
  for (const auto& c : cases) {
    QString error = QStringLiteral("left over");
    EXPECT_EQ(GetHostIPv4(c.host, 5000, &error), c.address) << c.host;
    EXPECT_EQ(error, c.error) << c.host;
  }
  // Without a place for the text the failure is caught all the same.
  EXPECT_EQ(GetHostIPv4("local host"), none);
}

// --- TLS ---

class HttpsTest : public zvtest::TempDirTest {
protected:
  void SetUp() override {
    zvtest::NeedPeer("openssl");
    // A self-signed certificate for "localhost" only.
    ASSERT_EQ(zvtest::MakeLocalhostCertificate(PathOf("cert.pem"), PathOf("key.pem")), 0);
  }
  void TearDown() override { SetHttpCaFile(QString()); }
  bool StartServer(LocalServer& server, const QString& version) {
    const int port = FreePort();
    return server.Start("openssl",
                        {"s_server", "-quiet", "-www", "-accept", QString::number(port), "-cert",
                         PathOf("cert.pem"), "-key", PathOf("key.pem"), version, "-cipher",
                         "DEFAULT@SECLEVEL=0"},
                        port);
  }
};

TEST_F(HttpsTest, UntrustedCertificateIsRefused) {
  LocalServer server;
  ASSERT_TRUE(StartServer(server, "-tls1_2"));
  EXPECT_EQ(HttpGetText(server.Url("/", "https", "localhost"), 5000), "");
  EXPECT_FALSE(HttpGetText(server.Url("/", "https", "localhost"), 5000, "", false, true).isEmpty());
  EXPECT_EQ(HttpHeadStatus(server.Url("/", "https", "localhost"), 5000), 0);
}

TEST_F(HttpsTest, TrustedPeerIsCheckedByNameAndVersion) {
  SetHttpCaFile(PathOf("cert.pem"));
  {
    LocalServer server;
    ASSERT_TRUE(StartServer(server, "-tls1_2"));
    EXPECT_TRUE(HttpGetStatusLine(server.Url("/", "https", "localhost"), 5000).startsWith("HTTP/1.0 200"));
    // The certificate does not name the address.
    EXPECT_FALSE(HttpGetStatusLine(server.Url("/", "https", "127.0.0.1"), 5000).startsWith("HTTP/"));
  }
  {
    LocalServer server;
    ASSERT_TRUE(StartServer(server, "-tls1_1"));
    EXPECT_EQ(HttpGetText(server.Url("/", "https", "localhost"), 5000), "");
    EXPECT_FALSE(HttpGetStatusLine(server.Url("/", "https", "localhost"), 5000).startsWith("HTTP/"));
    EXPECT_TRUE(HttpPostJSON(server.Url("/", "https", "localhost"), "{}").startsWith("Error on request: \r\n"));
  }
}

} // namespace

} // namespace test_sDVHttp
