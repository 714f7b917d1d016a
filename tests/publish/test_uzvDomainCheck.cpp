/*
 * Puts CheckSiteDomain, TRedirectTester and SiteDomainOf to work on invented domains, whose web
 * servers run on this computer. StartServers writes one rules file, starts a PHP server for http
 * and a Python server for https that both answer from it, and then sets connect routes that lead
 * each host of the rules to the right loopback port. The tests compare the complete text of the
 * findings, so a finding too many fails them as surely as a missing one. Routes, authority file
 * and one setting reach beyond the fixture object, which is why TearDown puts them back.
 */
#include "uzvDomainCheck.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "zvTestSupport.h"

namespace test_uzvDomainCheck {

using namespace zvtest;

namespace {

// The web servers of the fixture domains answer by the rules of rules.txt, one per line:
// "scheme://host answer", the answer "200", "403" or "301 <address>". Unlisted: 404.
const char* const kRouter = R"PHP(<?php
$host = strtolower(preg_replace('/:\d+$/', '', $_SERVER['HTTP_HOST'] ?? ''));
foreach (file(__DIR__ . '/rules.txt', FILE_IGNORE_NEW_LINES) as $line) {
  $parts = explode(' ', $line, 3);
  if ($parts[0] !== 'http://' . $host) continue;
  if ($parts[1] === '301') { header('Location: ' . $parts[2], true, 301); return true; }
  http_response_code((int)$parts[1]);
  echo 'page';
  return true;
}
http_response_code(404);
echo 'unknown';
return true;
)PHP";

const char* const kTlsServer = R"PY(
import http.server, ssl, sys
port, rules, cert, key = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        host = self.headers.get('Host', '').split(':')[0].lower()
        for line in open(rules).read().splitlines():
            parts = line.split(' ', 2)
            if parts[0] != 'https://' + host:
                continue
            self.send_response(int(parts[1]))
            if parts[1] == '301':
                self.send_header('Location', parts[2])
            self.send_header('Content-Length', '4')
            self.end_headers()
            self.wfile.write(b'page')
            return
        self.send_response(404)
        self.send_header('Content-Length', '0')
        self.end_headers()
httpd = http.server.HTTPServer(('127.0.0.1', port), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
httpd.serve_forever()
)PY";

// The fixture domains: their answers, by scheme and host.
const char* const kRules =
    "http://secure-open.test 200\n"
    "http://www.secure-open.test 301 http://secure-open.test/\n"
    "http://both.test 200\n"
    "https://both.test 200\n"
    "http://www.both.test 301 http://both.test/\n"
    "http://nowww.test 200\n"
    "http://two.test 301 https://two.test/\n"
    "https://two.test 200\n"
    "http://www.two.test 301 https://www.two.test/\n"
    "https://www.two.test 200\n"
    "http://canonical.test 301 https://canonical.test/\n"
    "https://canonical.test 200\n"
    "http://www.canonical.test 301 https://canonical.test/\n"
    "http://tohttps.test 301 https://tohttps.test/\n"
    "https://tohttps.test 200\n"
    "http://www.tohttps.test 301 https://tohttps.test/\n"
    "http://forbidden.test 403\n"
    "http://loop.test 301 http://loop.test/again\n"
    "http://badcert.test 200\n"
    "https://badcert.test 200\n"
    "http://www.badcert.test 301 http://badcert.test/\n"
    "http://tolocal.test 301 http://10.11.12.13/admin\n"
    "http://wwwlocal.test 200\n"
    "http://www.wwwlocal.test 301 http://127.0.0.2:8080/\n";

// The names the test certificate is made for (badcert.test is not one of them).
const char* const kCertNames = "DNS:secure-open.test,DNS:both.test,DNS:two.test,DNS:www.two.test,DNS:canonical.test,"
                               "DNS:tohttps.test";

// Builds the expected text of one finding: the sign and message on the first line, the arrow and
// advice on the second. The line end after the advice is optional because the finding about two
// different URLs is expected without it.
QString Finding(const QString& message, const QString& advice, bool lineEnd = true) {
  return QStringLiteral("\u26A0 ERROR: ") + message + QStringLiteral("\r\n  \u2192 ") + advice +
         (lineEnd ? QStringLiteral("\r\n") : QString());
}

QString CheckDns(const QString& domain) {
  return QStringLiteral("check that your domain name \"%1\" is correctly configured on your host DNS and that your web "
                        "server is running.")
      .arg(domain);
}

// Tests that need the servers call StartServers themselves; the others get only the temporary
// folder and the saved setting.
class DomainCheckTest : public TempDirTest {
protected:
  void SetUp() override {
    // The test without Internet overwrites this setting, so its former value is kept here for
    // TearDown.
    FSavedCheck = SettingsIni().ReadString("General", "InternetCheckHost", QString());
  }
  void TearDown() override {
    // Routes and authority file are set through free functions, not held by the fixture; left in
    // place they would lead later requests to ports whose servers are gone.
    SetHttpConnectTo({});
    SetHttpCaFile(QString());
    if (FSilent >= 0) ::close(FSilent);
    // The Python server loops for ever and has to be killed. Waiting for its end makes sure that
    // the process is gone before its QProcess object is destroyed.
    if (FTls.state() != QProcess::NotRunning) {
      FTls.kill();
      FTls.waitForFinished();
    }
    FPhp.Stop();
    SettingsIni().WriteString("General", "InternetCheckHost", FSavedCheck);
    // The base class comes last, when the servers that read their files from the temporary folder
    // have been ended.
    TempDirTest::TearDown();
  }

  // The http and https servers of the fixture domains, a test authority that signed the
  // https certificate, and every fixture name led to them; false when the tools lack.
  bool StartServers() {
    for (const char* peer : {"php", "openssl", "python3"}) NeedPeer(QString::fromLatin1(peer));
    // The router looks for rules.txt in its own folder, so both files must be written to the same
    // place; the Python server is given the path instead.
    WriteFile("rules.txt", kRules);
    const QString router = WriteFile("router.php", kRouter);
    if (!FPhp.Start(Path(), PhpServerOptions(), router)) return false;
    const QString ca = PathOf("ca.pem"), caKey = PathOf("ca-key.pem"), cert = PathOf("cert.pem"), key = PathOf("key.pem");
    // Both keys are made with these options. "-nodes" leaves them without a pass phrase, as nobody
    // is there to type one when openssl signs or the Python server loads its key.
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    // With "-x509" openssl gives out a self-signed certificate instead of a request: this is the
    // authority that the http client is told to trust below.
    if (RunTool("openssl", QStringList{"req", "-x509"} + ec + QStringList{"-keyout", caKey, "-out", ca, "-days", "2", "-subj", "/CN=Test CA"}) != 0)
      return false;
    // The common name "fixture" matches no host of the rules; the names that count come from the
    // extension file written next.
    if (RunTool("openssl", QStringList{"req"} + ec + QStringList{"-keyout", key, "-out", PathOf("req.csr"), "-subj", "/CN=fixture"}) != 0)
      return false;
    // The host names are handed over at signing time, since the request made above carries none of
    // them.
    WriteFile("ext.cnf", QByteArray("subjectAltName=") + kCertNames + "\n");
    if (RunTool("openssl", {"x509", "-req", "-in", PathOf("req.csr"), "-CA", ca, "-CAkey", caKey, "-CAcreateserial", "-days",
                            "2", "-extfile", PathOf("ext.cnf"), "-out", cert}) != 0)
      return false;
    WriteFile("tls.py", kTlsServer);
    const int tlsPort = FreePort();
    FTls.start("/usr/bin/python3", {PathOf("tls.py"), QString::number(tlsPort), PathOf("rules.txt"), cert, key});
    if (!FTls.waitForStarted()) return false;
    // A started process does not listen yet, so the port is tried until it accepts: up to 2400
    // pauses of 25 ms, that is 60 seconds of waiting. The loop also ends when the tries are used
    // up, hence the further test after it.
    for (int i = 0; i < 2400 && !Accepts(tlsPort); ++i) QThread::msleep(25);
    if (!Accepts(tlsPort)) return false;
    // With the authority trusted, the hosts named in kCertNames pass the certificate check, and
    // badcert.test fails for its name alone.
    SetHttpCaFile(ca);
    QStringList routes;
    for (const QString& line : QString::fromLatin1(kRules).split('\n', Qt::SkipEmptyParts)) {
      const QString address = line.section(' ', 0, 0);
      const QString host = address.section("://", 1);
      routes << (address.startsWith("https") ? QString("%1:443:127.0.0.1:%2").arg(host).arg(tlsPort)
                                             : QString("%1:80:127.0.0.1:%2").arg(host).arg(FPhp.Port()));
    }
    // A server that takes connections and never answers.
    FSilent = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed structure leaves the port at 0, so the system picks a free one, which getsockname
    // then reads back for the route.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Nothing ever calls accept on this socket. The system completes connections for the listen
    // queue by itself, so a client connects, sends its request and then waits for an answer until
    // its own time-out.
    if (::bind(FSilent, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(FSilent, 8) != 0 ||
        ::getsockname(FSilent, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return false;
    routes << QString("silent.test:80:127.0.0.1:%1").arg(ntohs(addr.sin_port));
    SetHttpConnectTo(routes);
    return true;
  }

  // The question whether there is Internet is answered with yes here, so the findings depend on
  // the fixture domains and not on the network of the computer that runs the tests.
  static QString Check(const QString& domain, bool useSSL, int timeoutMs = 10000) {
    TZvDomainCheckOptions options;
    options.UseSSL = useSSL;
    options.InternetAvailable = [] { return true; };
    options.TimeoutMs = timeoutMs;
    return CheckSiteDomain(domain, options);
  }

  TPhpServer FPhp;
  QProcess FTls;
  // Negative until StartServers opens the socket; it stays so when StartServers gives up earlier,
  // and TearDown then closes nothing.
  int FSilent = -1;
  QString FSavedCheck;
};

// A domain whose server sends its visitors to this computer or a local network is not
// followed there: the findings name the address that was not checked.
TEST_F(DomainCheckTest, RedirectionsToALocalNetworkAreNotFollowed) {
  ASSERT_TRUE(StartServers()) << "the loopback server did not start";
  const QString advice = "Check where your web server redirects this address and the DNS records of your domain.";
  EXPECT_EQ(
      Check("tolocal.test", false),
      Finding("\"http://10.11.12.13/admin\" leads to this computer or a local network and was not checked.", advice));
  // The bare domain answers; only its "www." form leads to the local network.
  const QString findings = Check("wwwlocal.test", false);
  EXPECT_TRUE(findings.startsWith(
      Finding("\"http://127.0.0.2:8080/\" leads to this computer or a local network and was not checked.", advice)))
      << findings.toStdString();
  EXPECT_FALSE(findings.contains("www.wwwlocal.test\" is not accessible")) << findings.toStdString();
}

TEST_F(DomainCheckTest, FollowsRedirectionsToTheFinalAddressOrGivesTheFailure) {
  ASSERT_TRUE(StartServers()) << "the loopback server did not start";
  // The result is either the final address or the text of the failure; status and failure tell
  // which kind of failure it was. A status of 0 stands for a request that ended without a final
  // answer.
  struct TCase {
    const char* address;
    const char* result;
    int status;
    TDVHttpFailure failure;
  };
  const TCase cases[] = {
      {"http://BOTH.test/", "http://both.test/", 200, TDVHttpFailure::None},
      {"http://two.test", "https://two.test/", 200, TDVHttpFailure::None},
      {"http://www.two.test/", "https://www.two.test/", 200, TDVHttpFailure::None},
      {"http://forbidden.test/", "HTTP/1.1 403 Forbidden", 403, TDVHttpFailure::None},
      {"http://unknown.both.invalid/", "Host not found.", 0, TDVHttpFailure::Resolve},
      // More than ten redirections end the request.
      {"http://loop.test/", "Maximum (10) redirects followed", 0, TDVHttpFailure::Transfer},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.address);
    TRedirectTester tester;
    const QString result = tester.RedirectionResult(c.address);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(tester.Outcome.status, c.status);
    EXPECT_EQ(tester.Outcome.failure, c.failure);
    EXPECT_EQ(TRedirectTester::IsAddress(result), QString(c.result).startsWith("http"));
  }
  // A certificate that does not name the host is a failed request, not an answer.
  TRedirectTester tester;
  // The rules do hold a 200 for this address, so a status of 0 shows that the request ended before
  // any page was asked for.
  EXPECT_FALSE(TRedirectTester::IsAddress(tester.RedirectionResult("https://badcert.test/")));
  EXPECT_EQ(tester.Outcome.status, 0);
  EXPECT_EQ(tester.Outcome.failure, TDVHttpFailure::Transfer);
}

TEST_F(DomainCheckTest, FindingsFollowWhereEachFormOfTheDomainEnds) {
  ASSERT_TRUE(StartServers()) << "the loopback server did not start";
  struct TCase {
    const char* domain;
    bool useSSL;
    QString findings;
  };
  const TCase cases[] = {
      // The plain address stays on http although the site is a secure one; the other forms
      // are then not asked for the secure check.
      {"secure-open.test", true,
       Finding("Site \"secure-open.test\" is configured as secured (https://) in Zarvo but also works in unsecured mode "
               "(http://) on your web server",
               "Modify your .htaccess in order to redirect all your web pages to \"https://secure-open.test\"")},
      {"both.test", false,
       Finding("Domain \"both.test\" accessible in both secured (https) and unsecured (http) mode",
               "You need to modify the .htaccess file of your site in order to redirect all \"http\" access to \"https\"")},
      {"nowww.test", false, Finding("\"www.nowww.test\" is not accessible.", CheckDns("nowww.test"))},
      {"two.test", true,
       Finding("Site \"two.test\" has 2 different URLs, with and without \"www.\" but only one must be kept",
               "You need to modify the .htaccess file of your site in order to redirect \"https://two.test\" to "
               "\"https://www.two.test\" (or on contrary redirect \"https://www.two.test\" to \"https://two.test\"",
               false)},
      {"canonical.test", true, QString()},
      {"tohttps.test", false,
       Finding("\"https://\" correctly handled by your web server but not correctly configured in the Zarvo",
               "Open the host configuration wizard (CTRL+F8) and change \"http://\" to \"https://\" in step 4")},
      // The server answers and refuses the page: nothing to say about the domain.
      {"forbidden.test", false, QString()},
      // The secure form fails its certificate: it does not count as answering.
      {"badcert.test", false, QString()},
      {"nowhere.invalid", false,
       Finding("\"nowhere.invalid\" Not found",
               "Please verify your Internet connection and your firewall settings and " + CheckDns("nowhere.invalid"))},
      {"loop.test", false,
       Finding("Maximum (10) redirects followed",
               "Please verify your Internet connection and your firewall settings and " + CheckDns("loop.test"))},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.domain);
    EXPECT_EQ(Check(c.domain, c.useSSL), c.findings);
  }
}

TEST_F(DomainCheckTest, ASilentServerEndsWithinTheTimeOut) {
  ASSERT_TRUE(StartServers()) << "the loopback server did not start";
  QElapsedTimer timer;
  // Started after the servers, so that their start does not count.
  timer.start();
  const QString findings = Check("silent.test", false, 1500);
  // The bound leaves room above the 1500 ms asked for, yet lies below the 10000 ms that Check uses
  // by default: a check that ignored the given time would fail here.
  EXPECT_LT(timer.elapsed(), 8000);
  EXPECT_EQ(findings, Finding("Read timed out.", "Please verify your Internet connection and your firewall settings and " +
                                                     CheckDns("silent.test")));
}

TEST_F(DomainCheckTest, WithoutInternetTheOnlyFindingAsksToCheckTheConnection) {
  // The connectivity probe of the settings: a loopback port where nothing listens.
  SettingsIni().WriteString("General", "InternetCheckHost", QString("127.0.0.1:%1").arg(FreePort()));
  // InternetAvailable is left as it is by default, unlike in Check, so that the host of the
  // setting is really tried. No servers are started, as the check has to end before it looks at
  // the domain.
  TZvDomainCheckOptions options;
  EXPECT_EQ(CheckSiteDomain("example.test", options),
            Finding("\"example.test\" is not accessible.",
                    "Please verify your Internet connection and your firewall settings."));
}

TEST_F(DomainCheckTest, TheDomainIsTheAddressWithoutSchemeAndWww) {
  const QList<QPair<QString, QString>> cases = {
      {"https://www.example.org", "example.org"}, {"http://WWW.Example.org/site", "Example.org/site"},
      {"example.org", "example.org"},             {"https://wwwexample.org", "wwwexample.org"},
  };
  for (const auto& [address, domain] : cases) EXPECT_EQ(SiteDomainOf(address), domain) << address.toStdString();
}

} // namespace

} // namespace test_uzvDomainCheck
