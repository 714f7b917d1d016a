/*
 * Checks the query that learns a website's certificate expiry date by uploading a small PHP script
 * to the host, requesting it over HTTPS and removing it again. Most tests replace the transfer
 * step with a fake runner that writes a prepared answer into a folder served by a loopback HTTPS
 * server. GetSSLExpDateFromHost then runs against that server, and the tests compare the date, the
 * order of the transfer scripts and the log left in the data folder. Other tests run the generated
 * PHP itself, use the default runner against a loopback FTP server, or point the query at a
 * listener that never answers. The runner, the CA file and the time limit are shared settings, so
 * they have to be put back after use.
 */
#include "uzvSslProbe.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <QtCore/QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "zvSiteTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvSslProbe {

using namespace zvtest;

// The quote, space and at sign make the password differ between its plain and percent-encoded
// forms, while the leading "s3cr" is the same in both. Searching a log for "s3cr" therefore finds
// a leak of either form.
const QString kPassword = QStringLiteral("s3cr\"t p@ss");

// A loopback HTTPS server of the files of a folder.
const char* const kServer = R"PY(
import http.server, ssl, sys, os
port, root, cert, key = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
os.chdir(root)
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
httpd = http.server.HTTPServer(('127.0.0.1', port), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
httpd.serve_forever()
)PY";

// Holds the site, the fake runner's records and the HTTPS server. A test calls StartServer, sets
// FAnswer, then runs the query; the fake runner reads FAnswer and FFailUpload at the moment of the
// "put", so they can change between queries.
class SslProbeTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    // The runner set below captures this fixture, so the former one is kept for TearDown to
    // restore before the fixture is destroyed.
    FSavedRunner = SslProbeScriptRunner();
    FSite = NewSite();
    // Only the first backslash parts the host from its folder: the runner is expected to receive
    // "ftp.example.org/www\site". Mode 1 below is expected to reach it as "tls".
    FSite->XMLData()->WriteString("site.host.ftp_server", "ftp.example.org\\www\\site");
    FSite->XMLData()->WriteInteger("site.host.ftp_server_mode", 1);
    FSite->XMLData()->WriteString("site.host.id", "webmaster");
    FSite->XMLData()->WriteString("site.host.publish_chk_sum", EncodeFieldText(kPassword, CypherSettings().HostPasswordKey));
    FRoot = PathOf("www/");
    QDir().mkpath(FRoot);
    // The fake transfer tool: "put" makes the host answer with FAnswer (as its PHP would),
    // "rm" removes it; each run prints a line holding the password, as a careless tool might.
    SslProbeScriptRunner() = [this](TZvSite&, const QString& script, const QString& server, const QString& login,
                                    const QString& password, const QString& protocol) {
      FScripts << script;
      FHost = QStringList{server, login, password, protocol};
      if (script.startsWith("put ")) {
        // The script is put "PATH": five characters stand before the path and one after it, so put
        // "/t/a" has size 10 and mid(5, 4) gives /t/a. The bytes are read here because the local
        // copy is deleted before the query returns, and ahead of the throw so that a failed upload
        // is recorded too.
        FUploaded = ReadBytes(script.mid(5, script.size() - 6));
        if (FFailUpload) throw std::runtime_error("upload refused");
        WriteBytes(FRoot + "sslexpdate.php", FAnswer.toUtf8());
        return QString("open ftps://%1:%2@%3\r\nput ok").arg(login, password, server);
      }
      QFile::remove(FRoot + "sslexpdate.php");
      // The upload prints the password plain and the removal prints it percent-encoded, as
      // s3cr%22t%20p%40ss, so masking has to cover both spellings.
      return QString("open ftps://%1:%2@%3\r\nrm ok").arg(login, QString::fromUtf8(QUrl::toPercentEncoding(password)), server);
    };
  }
  void TearDown() override {
    SslProbeScriptRunner() = FSavedRunner;
    SetHttpCaFile(QString());
    if (FServer.state() != QProcess::NotRunning) {
      FServer.kill();
      FServer.waitForFinished();
    }
    // The site is released while the base fixture that made it is still set up.
    FSite.reset();
    SiteTest::TearDown();
  }
  // Starts the HTTPS server with a fresh self-signed certificate; false when the tools lack.
  bool StartServer() {
    NeedPeer("python3");
    NeedPeer("openssl");
    FCert = PathOf("cert.pem");
    const QString key = PathOf("key.pem");
    QString out;
    // The client connects by IP address, so the certificate needs an IP entry in subjectAltName
    // for its name check to pass once it is trusted. -nodes leaves the key without a passphrase,
    // which the server could not be asked for.
    if (RunTool("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
                            "-out", FCert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                &out) != 0)
      return false;
    WriteBytes(PathOf("server.py"), kServer);
    FPort = FreePort();
    // The order is that of sys.argv in kServer: port, root, certificate, key. The server changes
    // into the root before it loads the certificate, so these paths must not depend on the
    // starting folder.
    FServer.start("/usr/bin/python3", {PathOf("server.py"), QString::number(FPort), FRoot, FCert, key});
    if (!FServer.waitForStarted()) return false;
    // Waits up to 2400 × 25 ms = 60 seconds and goes on as soon as the port accepts. The loop also
    // ends when the time is used up, hence the second check in the return.
    for (int i = 0; i < 2400 && !Accepts(FPort); ++i) QThread::msleep(25);
    // The site's address is an http one: the probe asks for https.
    FSite->XMLData()->WriteString("site.host.remote_site", QString("http://127.0.0.1:%1").arg(FPort));
    return Accepts(FPort);
  }
  QString LogText() const { return QString::fromUtf8(ReadBytes(::DataDir() + "sslexpdate.txt")); }

  std::unique_ptr<TZvSite> FSite;
  // A copy of the runner that was set before SetUp.
  TZvHostScriptRunner FSavedRunner;
  QProcess FServer;
  QString FRoot, FCert, FAnswer;
  // The probe's bytes as they were at the last "put".
  QByteArray FUploaded;
  // FScripts lists the transfer scripts in the order they ran; FHost holds server, login, password
  // and protocol of the latest one.
  QStringList FScripts, FHost;
  bool FFailUpload = false;
  int FPort = 0;
};

TEST_F(SslProbeTest, TheProbePassesPhpLint) {
  zvtest::NeedPeer("php");
  // In a double-quoted PHP string a quote would end the text, $c would be replaced by a variable
  // and a backslash could start an escape. So a"b$c\d must be written as a\"b\$c\\d.
  const QString probe = BuildSslProbeScript("https://www.example.org/a\"b$c\\d");
  EXPECT_TRUE(probe.startsWith("<?php\r\n$url = \"https://www.example.org/a\\\"b\\$c\\\\d\";\r\n")) << probe.toStdString();
  EXPECT_TRUE(probe.endsWith("}\r\n?>\r\n"));
  EXPECT_TRUE(probe.contains("echo \"Expiration[\".$valid_to.\"]\";"));
  WriteBytes(PathOf("probe.php"), probe.toUtf8());
  QString out;
  // php -l only parses the script, so no request goes to the example address.
  EXPECT_EQ(RunTool("php", {"-l", PathOf("probe.php")}, &out), 0) << out.toStdString();
}

// The probe itself against a TLS server whose certificate is expired or self-signed: it
// prints that certificate's end date, as it does for a trusted one, instead of failing.
TEST_F(SslProbeTest, TheProbeReadsExpiredAndSelfSignedCertificates) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("openssl");
  // The days count from now: -1 puts the end date in the past, 30 in the future.
  const struct {
    const char* name;
    const char* days;
  } cases[] = {{"expired", "-1"}, {"selfsigned", "30"}};
  for (const auto& c : cases) {
    const QString cert = PathOf(QString("%1.pem").arg(c.name)), key = PathOf(QString("%1.key").arg(c.name));
    ASSERT_EQ(RunTool("openssl", {"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                  "-keyout", key, "-out", PathOf("request.csr"), "-subj", "/CN=127.0.0.1"}),
              0);
    ASSERT_EQ(RunTool("openssl", {"x509", "-req", "-in", PathOf("request.csr"), "-signkey", key, "-days", c.days, "-out", cert}), 0);
    QString end;
    ASSERT_EQ(RunTool("openssl", {"x509", "-in", cert, "-noout", "-enddate", "-dateopt", "iso_8601"}, &end), 0);
    // openssl prints a line such as "notAfter=2027-03-07 10:00:00Z": the part after the equals
    // sign, cut to ten characters, is the ISO date.
    const QDate endDate = QDate::fromString(end.section(u'=', 1).left(10), Qt::ISODate);
    ASSERT_TRUE(endDate.isValid()) << end.toStdString();
    // Makes sure the certificate made is of the kind its name says; otherwise the expired case
    // would prove nothing.
    EXPECT_EQ(endDate < QDate::currentDate(), QLatin1String(c.name) == QLatin1String("expired")) << end.toStdString();

    const int port = FreePort();
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    // With -www the server answers a request with a status page, so the probe has a complete HTTPS
    // exchange.
    server.start("openssl", {"s_server", "-quiet", "-www", "-accept", QString::number(port), "-cert", cert, "-key", key});
    ASSERT_TRUE(server.waitForStarted());
    for (int i = 0; i < 2400 && !Accepts(port); ++i) QThread::msleep(25);
    // The address is given as http while the port speaks only TLS, so a date can come back only if
    // the script turns to https on the same port.
    WriteBytes(PathOf("probe.php"), BuildSslProbeScript(QString("http://127.0.0.1:%1/site/").arg(port)).toUtf8());
    QString out;
    // openssl gives the end date in UTC; with another time zone PHP could print the neighbouring
    // day.
    EXPECT_EQ(RunTool("php", {"-d", "date.timezone=UTC", PathOf("probe.php")}, &out), 0) << c.name << ": " << out.toStdString();
    EXPECT_EQ(out.trimmed(), "Expiration[" + endDate.toString("MM/dd/yyyy") + "]") << c.name;
    server.kill();
    server.waitForFinished();
  }
  // Nothing listens: no date and no error.
  WriteBytes(PathOf("probe.php"), BuildSslProbeScript(QString("https://127.0.0.1:%1/").arg(FreePort())).toUtf8());
  QString out;
  EXPECT_EQ(RunTool("php", {PathOf("probe.php")}, &out), 0) << out.toStdString();
  EXPECT_EQ(out.trimmed(), "");
}

// 03/07/2027 is valid in both orders and must give 7 March, not 3 July. The same query also checks
// the retry without verification, the two transfer scripts, the uploaded text and the masked log.
TEST_F(SslProbeTest, ReadsTheDateMonthFirst) {
  ASSERT_TRUE(StartServer()) << "the loopback server did not start";
  FAnswer = "<html>Expiration[03/07/2027]</html>";
  // The self-signed certificate fails the verified request; the answer is read again.
  EXPECT_EQ(GetSSLExpDateFromHost(*FSite), QDateTime(QDate(2027, 3, 7), QTime(0, 0)));
  EXPECT_EQ(HeadlessAppServices().LogLines().filter("read without verification").size(), 1);
  EXPECT_EQ(FScripts, (QStringList{"put \"" + TempDir() + "sslexpdate.php\"", "rm \"sslexpdate.php\""}));
  EXPECT_EQ(FHost, (QStringList{"ftp.example.org/www\\site", "webmaster", kPassword, "tls"}));
  // The probe went up with a byte-order mark and the site's address; the local copy is gone.
  EXPECT_TRUE(FUploaded.startsWith(QByteArray(QByteArray("\xEF\xBB\xBF") + QString("<?php\r\n$url = \"http://127.0.0.1:%1\";").arg(FPort).toUtf8())))
      << FUploaded.toStdString();
  EXPECT_FALSE(QFile::exists(TempDir() + "sslexpdate.php"));
  EXPECT_FALSE(QFile::exists(FRoot + "sslexpdate.php"));
  // The log holds the removal run, its password masked.
  EXPECT_TRUE(LogText().endsWith("rm ok")) << LogText().toStdString();
  EXPECT_FALSE(LogText().contains("s3cr")) << LogText().toStdString();
  EXPECT_TRUE(LogText().contains("********"));

  // With the certificate trusted the first request reads it.
  SetHttpCaFile(FCert);
  FAnswer = "Expiration[12/31/2030]";
  EXPECT_EQ(GetSSLExpDateFromHost(*FSite), QDateTime(QDate(2030, 12, 31), QTime(0, 0)));
}

// The certificate is trusted here, so a missing date comes from the answer or the upload and not
// from a refused certificate. The removal is expected even when the upload threw and nothing was
// placed.
TEST_F(SslProbeTest, FailuresGiveNoDateAndStillRemoveTheProbe) {
  ASSERT_TRUE(StartServer()) << "the loopback server did not start";
  SetHttpCaFile(FCert);
  struct Case {
    QString answer;
    bool failUpload;
    bool errorLine;
  } cases[] = {
      {"Expiration[13/45/2027]", false, true}, // an impossible date
      {"No marker here", false, false},
      {"Expiration[03/07/2027]", true, true}, // the upload fails
  };
  for (const Case& c : cases) {
    FScripts.clear();
    FAnswer = c.answer;
    FFailUpload = c.failUpload;
    EXPECT_EQ(GetSSLExpDateFromHost(*FSite), TXMLTag::NullDateTime()) << c.answer.toStdString();
    ASSERT_FALSE(FScripts.isEmpty());
    EXPECT_EQ(FScripts.last(), "rm \"sslexpdate.php\"");
    // The error comes after the removal run's output.
    EXPECT_EQ(LogText().indexOf("\r\nERROR: ") > LogText().indexOf("rm ok"), c.errorLine) << LogText().toStdString();
    EXPECT_FALSE(LogText().contains("s3cr"));
    EXPECT_FALSE(QFile::exists(TempDir() + "sslexpdate.php"));
  }

  // The host does not answer at all.
  FServer.kill();
  FServer.waitForFinished();
  FScripts.clear();
  // The last case left this set; cleared, the upload goes through and the dead server is the only
  // cause of failure.
  FFailUpload = false;
  EXPECT_EQ(GetSSLExpDateFromHost(*FSite), TXMLTag::NullDateTime());
  EXPECT_EQ(FScripts.last(), "rm \"sslexpdate.php\"");
  EXPECT_GT(LogText().indexOf("rm ok\r\nERROR: "), 0) << LogText().toStdString();
}

TEST_F(SslProbeTest, ARunWithoutOutputRemovesTheOldLog) {
  ASSERT_TRUE(StartServer()) << "the loopback server did not start";
  SetHttpCaFile(FCert);
  WriteBytes(::DataDir() + "sslexpdate.txt", "old");
  // The runner below transfers nothing, so the answer is placed by hand. It has no marker, which
  // gives neither a date nor an error, and with empty runner output there is nothing to log: the
  // old log must go rather than pass for this run's.
  WriteBytes(FRoot + "sslexpdate.php", "No marker");
  SslProbeScriptRunner() = [](TZvSite&, const QString&, const QString&, const QString&, const QString&, const QString&) {
    return QString();
  };
  EXPECT_EQ(GetSSLExpDateFromHost(*FSite), TXMLTag::NullDateTime());
  EXPECT_FALSE(QFile::exists(::DataDir() + "sslexpdate.txt"));
}

// The default runner against a loopback FTP server: the probe goes up and is removed again.
TEST(SslProbeTransfer, TheProbeGoesUpAndIsRemovedThroughTheTransferTool) {
  const QString python = "/usr/bin/python3";
  NeedPeer("lftp");
  NeedPeer("python3:pyftpdlib");
  // A plain TEST keeps the default runner, which SslProbeTest would replace. The using lines make
  // the protected helpers public, and SetUp and TearDown are called by hand because the framework
  // does so only for the running test's own object.
  struct Fixture : SiteTest {
    void TestBody() override {}
    using SiteTest::PathOf;
    using SiteTest::SetUp;
    using SiteTest::TearDown;
    using SiteTest::NewSite;
  } f;
  f.SetUp();
  {
    // This inner block ends the life of the site and the server process before f.TearDown runs.
    auto site = f.NewSite();
    // The colon, space and at sign have a meaning in an FTP address or a command line, so the
    // login succeeds only if the password is quoted properly on its way to the tool.
    const QString root = f.PathOf("ftp"), user = "probe", password = "pa:ss w@rd";
    QDir().mkpath(root + "/www");
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(f.PathOf("server.log"));
    const int port = FreePort();
    server.start(python, {qEnvironmentVariable("ZV_SOURCE_DIR") + "/tests/publish/data/ftp_server.py", root, QString::number(port),
                          user, password});
    ASSERT_TRUE(server.waitForStarted());
    for (int i = 0; i < 2400 && !Accepts(port); ++i) QThread::msleep(25);
    site->XMLData()->WriteString("site.host.ftp_server", QString("127.0.0.1:%1\\www").arg(port));
    site->XMLData()->WriteString("site.host.login", user);
    site->XMLData()->WriteString("site.host.publish_chk_sum", EncodeFieldText(password, CypherSettings().HostPasswordKey));
    // Nothing answers at the site's address: no date, and the probe is still removed.
    site->XMLData()->WriteString("site.host.remote_site", QString("https://127.0.0.1:%1/").arg(FreePort()));
    EXPECT_EQ(GetSSLExpDateFromHost(*site), TXMLTag::NullDateTime());
    server.kill();
    server.waitForFinished();
    const QString serverLog = QString::fromUtf8(ReadBytes(f.PathOf("server.log")));
    // Sent under a temporary name, then given its own.
    EXPECT_TRUE(serverLog.contains(QRegularExpression("STOR \\S*/www/\\.htzv\\.sslexpdate\\.php\\.part completed=1")))
        << serverLog.toStdString();
    // 250 is the FTP reply for a completed file action, so the host really deleted the probe.
    EXPECT_TRUE(serverLog.contains(QRegularExpression("DELE \\S*/www/sslexpdate.php 250"))) << serverLog.toStdString();
    EXPECT_FALSE(QFile::exists(root + "/www/sslexpdate.php"));
    const QString log = QString::fromUtf8(ReadBytes(::DataDir() + "sslexpdate.txt"));
    EXPECT_TRUE(log.contains("ERROR: ")) << log.toStdString();
    EXPECT_FALSE(log.contains(password)) << log.toStdString();
  }
  f.TearDown();
}

// The whole query has one time limit: a slow upload leaves no time for the request, and a
// host that accepts the connection but never answers is given up on when the time ends.
TEST_F(SslProbeTest, TheWholeQueryHasATimeLimit) {
  const int saved = SslProbeTotalTimeoutMs();
  SslProbeTotalTimeoutMs() = 700;
  // This must be a copy: the accessor's runner is replaced below by a lambda that calls this one,
  // and through a reference it would call itself without end.
  const TZvHostScriptRunner fast = SslProbeScriptRunner();
  // A listener that never speaks: connections wait in its backlog.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(::listen(silent, 8), 0);
  // Binding to port 0 lets the system choose a free port; getsockname reads back which one it was.
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);
  FSite->XMLData()->WriteString("site.host.remote_site", QString("http://127.0.0.1:%1").arg(ntohs(address.sin_port)));
  for (const bool slowUpload : {true, false}) {
    FScripts.clear();
    SslProbeScriptRunner() = [&](TZvSite& site, const QString& script, const QString& server, const QString& login,
                                 const QString& password, const QString& protocol) {
      // 800 ms is beyond the 700 ms limit, so the time is up before the request starts. In the
      // other round the upload is quick and the limit ends while waiting for the silent listener.
      if (slowUpload && script.startsWith("put ")) QThread::msleep(800);
      return fast(site, script, server, login, password, protocol);
    };
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(GetSSLExpDateFromHost(*FSite), TXMLTag::NullDateTime()) << slowUpload;
    EXPECT_LT(clock.elapsed(), 5000) << slowUpload;
    ASSERT_FALSE(FScripts.isEmpty());
    // The removal is not subject to the limit: it still runs after the time has ended, so no probe
    // stays on the host.
    EXPECT_EQ(FScripts.last(), "rm \"sslexpdate.php\"");
    if (slowUpload) {
      EXPECT_TRUE(LogText().contains("took too long")) << LogText().toStdString();
    }
  }
  SslProbeTotalTimeoutMs() = saved;
  ::close(silent);
}

} // namespace test_uzvSslProbe
