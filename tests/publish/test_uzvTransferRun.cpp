// The transfer driver against loopback servers: connection tests, publication by mirroring
// with the manifest, stopping a run, and pinned host keys.
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <atomic>
#include <thread>

#include "sDVCypher.h"
#include "sDVUtils.h"
#include "sDVFiles.h"
#include "uzvHostKey.h"
#include "uzvRemoteSession.h"
#include "uzvServicesData.h"
#include "uzvSslProbe.h"
#include "uzvSyncRemote.h"
#include "uzvTransferScript.h"
#include "zvHostServers.h"
#include "zvSiteTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvTransferRun {

using zvtest::CommandLines;
using zvtest::FilesBelow;
using zvtest::ReadBytes;
using zvtest::WriteBytes;

const QString kUser = zvtest::kHostUser;
const QString kPassword = zvtest::kHostPassword;

QString Pct(const QString& s) { return QString::fromUtf8(QUrl::toPercentEncoding(s)); }

class HostFixture : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    FHost = PathOf(QStringLiteral("host"));
    QDir().mkpath(FHost);
    // A temporary folder of the test's own: the private folders of runs of tests running in
    // parallel are not counted as left behind.
    FOldTmp = qgetenv("TMPDIR");
    QDir().mkpath(PathOf(QStringLiteral("tmp")));
    qputenv("TMPDIR", PathOf(QStringLiteral("tmp")).toLocal8Bit());
    FOldTool = TransferToolProgram();
  }
  void TearDown() override {
    TransferToolProgram() = FOldTool;
    TransferSshOptions().clear();
    FFtp.Stop();
    FSsh.Stop();
    if (FOldTmp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", FOldTmp);
    SiteTest::TearDown();
  }
  bool Halted() const { return HasFatalFailure() || IsSkipped(); }

  // Starts the server of the scheme ("ftp", "ftps", "sftp") on the host folder.
  void Start(const QString& scheme) {
    FScheme = scheme;
    FPin.clear();
    if (scheme == QLatin1String("sftp")) {
      if (!zvtest::HaveSshTools()) ZV_PEER_MISSING() << "lftp and openssh-server are needed";
      ASSERT_TRUE(FSsh.Start(PathOf(QStringLiteral("ssh")))) << ReadBytes(PathOf("ssh/sshd.log")).toStdString();
      TransferSshOptions() = FSsh.ClientOptions();
      // The server's key, as the site would have accepted it.
      const QStringList key = QString::fromUtf8(ReadBytes(FSsh.HostPublicKeyFile())).split(' ');
      FPin = QStringLiteral("[127.0.0.1]:%1 %2 %3").arg(Port()).arg(key.value(0), key.value(1));
      return;
    }
    if (!zvtest::HaveFtpTools()) ZV_PEER_MISSING() << "lftp, python3-pyftpdlib and python3-openssl are needed";
    QString cert;
    if (scheme == QLatin1String("ftps")) {
      cert = PathOf(QStringLiteral("cert.pem"));
      ASSERT_TRUE(zvtest::MakeCertificate(cert));
    }
    ASSERT_TRUE(FFtp.Start(FHost, kUser, kPassword, cert, PathOf(QStringLiteral("server.log"))));
  }
  int Port() const { return FScheme == QLatin1String("sftp") ? FSsh.Port() : FFtp.Port(); }
  QString HostPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }
  QString Address(const QString& password = kPassword) const {
    const QString user = FScheme == QLatin1String("sftp") ? FSsh.User() : kUser;
    return FScheme + QStringLiteral("://") + Pct(user) + QLatin1Char(':') + Pct(password) + QLatin1Char('@') + HostPort();
  }
  // The remote folder of a folder below the host folder: FTP serves the host folder as its
  // root, SFTP shows the whole file system.
  QString Remote(const QString& rel) const {
    const QString root = FScheme == QLatin1String("sftp") ? FHost : QString();
    return rel.isEmpty() ? (root.isEmpty() ? QStringLiteral("/") : root) : root + QLatin1Char('/') + rel;
  }
  QString Logs() const { return PathOf(QStringLiteral("logs")); }
  QString LogText() const {
    QString all;
    for (const QString& f : FilesBelow(Logs())) all += QString::fromUtf8(ReadBytes(Logs() + f));
    return all + HeadlessAppServices().LogLines().join('\n');
  }
  void ExpectNoSecretIn(const QString& text) const {
    EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
    EXPECT_FALSE(text.contains(Pct(kPassword))) << text.toStdString();
  }
  // The processes of this test's runs (the tool, ssh), the servers left out.
  QStringList RunProcesses() const {
    QStringList out;
    for (const QString& line : CommandLines())
      if (line.contains(Path()) && !line.startsWith(QLatin1String("/usr/sbin/sshd")) &&
          !line.startsWith(QLatin1String("sshd")))
        out << line;
    return out;
  }

  QString FHost, FScheme, FOldTool;
  QString FPin; // the SFTP server's key as a pin
  QByteArray FOldTmp;
  zvtest::TLoopbackFtp FFtp;
  zvtest::TLoopbackSsh FSsh;
};

// Watches the process list while a run goes on: was the tool seen, and the password?
class TProcessWatch {
public:
  TProcessWatch()
      : FThread([this] {
          while (!FStop) {
            for (const QString& line : CommandLines()) {
              if (line.contains(QLatin1String("lftp"))) SawTool = true;
              if (line.contains(kPassword) || line.contains(Pct(kPassword))) SawSecret = true;
            }
            QThread::msleep(5);
          }
        }) {}
  ~TProcessWatch() { Finish(); }
  void Finish() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
  }
  std::atomic<bool> SawTool = false, SawSecret = false;

private:
  std::atomic<bool> FStop = false;
  std::thread FThread;
};

class TransferTest : public HostFixture {};
class SyncRemoteTest : public HostFixture {};
class HostKeyPinTest : public HostFixture {};

// ---- console lines and the connection test ----------------------------------------------

TEST_F(TransferTest, ConsoleLinesAreFilteredForTheCaller) {
  struct Case {
    QString line, remove, shown;
  };
  const QString at10 = QStringLiteral("123456789 | tail");
  const QString at75 = QString(74, QLatin1Char('x')) + QStringLiteral(" | tail");
  const QString at60 = QString(59, QLatin1Char('y')) + QStringLiteral(" | tail");
  const Case cases[] = {
      {at10, {}, QStringLiteral("123456789") + QString(50, QLatin1Char(' ')) + QStringLiteral(" | tail")},
      {at75, {}, QString(59, QLatin1Char('x')) + QStringLiteral(" | tail")},
      {at60, {}, at60},
      {"no bar here", {}, "no bar here"},
      {"/pub/site/a.html sent to /pub/site/", "/pub/site/", "a.html sent to /pub/site/"},
      {"Upload /PUB/site/", "/pub/site/", "Upload /PUB/site/"},
  };
  for (const Case& c : cases) {
    const QString shown = FilterConsoleLine(c.line, c.remove);
    EXPECT_EQ(shown, c.shown) << c.line.toStdString();
    if (c.line.contains(" |")) {
      EXPECT_EQ(shown.indexOf(" |"), 59) << c.line.toStdString();
    }
  }
}

TEST_F(TransferTest, DocRootComesFromTheTableAndItsSuffixRule) {
  struct Case {
    const char* rootdirs;
    const char* docroot;
  };
  const Case cases[] = {
      {"www\r\npublic_html\r\n", "public_html"},
      {"htdocs\r\nwww\r\n", "www"},
      {"mywww\r\n", "www"},
      {"logs\r\npublic_www\r\n", "www"},
      {"webx\r\nwwwroot2\r\n", ""},
      {"", ""},
      {"HTDOCS\r\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindDocRoot(c.rootdirs), c.docroot) << c.rootdirs;
}

TEST_F(TransferTest, TestSessionListsTheFolderAndFindsTheDocRoot) {
  struct Case {
    const char* scheme;
    QStringList entries; // a name ending with "/" is a folder
    QString rootdirs, docroot;
    bool empty;
  };
  const Case cases[] = {
      {"ftp", {"www/", "public_html/", "index.html"}, "public_html\r\nwww\r\n", "public_html", false},
      {"ftp", {"htdocs/", "www/"}, "htdocs\r\nwww\r\n", "www", false},
      {"ftp", {"mywww/", "a b/"}, "a b\r\nmywww\r\n", "www", false},
      {"ftp", {"a.txt", "b.html"}, "", "", true},
      {"sftp", {"logs/", "public_html/", ".profile"}, "logs\r\npublic_html\r\n", "public_html", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rootdirs.toStdString());
    if (FScheme != c.scheme) {
      FFtp.Stop();
      FSsh.Stop();
      Start(c.scheme);
      if (Halted()) return;
    }
    const QString folder = QStringLiteral("case %1").arg(++n);
    for (const QString& e : c.entries) {
      if (e.endsWith('/')) QDir().mkpath(FHost + '/' + folder + '/' + e);
      else WriteBytes(FHost + '/' + folder + '/' + e, "x");
    }
    QStringList lines;
    const TWinSCPStatus s = TestSession(Address(), Logs(), Remote(folder), [&](const QString& l) { lines << l; }, FPin);
    EXPECT_TRUE(s.success) << s.log.toStdString();
    EXPECT_EQ(s.log, "");
    EXPECT_EQ(s.pwd, Remote(folder));
    EXPECT_EQ(s.rootdirs, c.rootdirs);
    EXPECT_EQ(s.docroot, c.docroot);
    EXPECT_EQ(s.empty, c.empty);
    EXPECT_FALSE(lines.isEmpty());
  }
  // A blank folder lists the login folder.
  FSsh.Stop();
  Start("ftp");
  if (Halted()) return;
  const TWinSCPStatus root = TestSession(Address(), Logs(), "  ");
  EXPECT_TRUE(root.success) << root.log.toStdString();
  EXPECT_EQ(root.pwd, "/");
  EXPECT_EQ(root.rootdirs, "case 1\r\ncase 2\r\ncase 3\r\ncase 4\r\ncase 5\r\n");
  EXPECT_EQ(FilesBelow(Logs()), (QStringList{"/TestSession.ftplog.live.txt", "/TestSession.ftplog.txt"}));
  ExpectNoSecretIn(LogText());
}

TEST_F(TransferTest, TestSessionReportsFailures) {
  Start("ftp");
  if (Halted()) return;
  QDir().mkpath(FHost + "/www");
  struct Case {
    const char* name;
    QString password, folder, tool;
  };
  const Case cases[] = {
      {"wrong password", "wrong", "/www", {}},
      {"missing folder", kPassword, "/nowhere", {}},
      {"folder with a line break", kPassword, "/www\nrm x", {}},
      {"missing tool", kPassword, "/www", PathOf("no-such-lftp")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransferToolProgram() = c.tool.isEmpty() ? FOldTool : c.tool;
    const TWinSCPStatus s = TestSession(Address(c.password), Logs(), c.folder);
    EXPECT_FALSE(s.success);
    EXPECT_TRUE(s.log.endsWith(kCrLf)) << s.log.toStdString();
    EXPECT_EQ(s.rootdirs, "");
    EXPECT_EQ(s.docroot, "");
    ExpectNoSecretIn(s.log);
  }
  ExpectNoSecretIn(LogText());
}

// ---- the manifest ---------------------------------------------------------------------

TEST_F(SyncRemoteTest, ManifestListsFilesBreadthFirstAndLeavesBlogDataOut) {
  const QString local = PathOf("publish");
  WriteBytes(local + "/sub/deep/x.txt", "x");
  WriteBytes(local + "/sub/z.txt", "abc");
  WriteBytes(local + "/b.txt", "abc");
  WriteBytes(local + "/a b.txt", "");
  WriteBytes(local + "/.htaccess", "hi");
  WriteBytes(local + "/_iserv/blog/data/c.txt", "x");
  WriteBytes(local + "/_ISERV/Blog/Data/d.txt", "x");
  WriteBytes(local + "/_iserv/blog/e.txt", "x");
  EXPECT_EQ(ListPubFiles(local), ".htaccess*<size>2</size><crc32>$D8932AAC</crc32>\r\n"
                                 "a b.txt*<size>0</size><crc32>$00000000</crc32>\r\n"
                                 "b.txt*<size>3</size><crc32>$352441C2</crc32>\r\n"
                                 "sub\\z.txt*<size>3</size><crc32>$352441C2</crc32>\r\n"
                                 "_iserv\\blog\\e.txt*<size>1</size><crc32>$8CDC1683</crc32>\r\n"
                                 "sub\\deep\\x.txt*<size>1</size><crc32>$8CDC1683</crc32>\r\n");
  EXPECT_EQ(ListPubFiles(PathOf("nothing")), "");
}

TEST_F(SyncRemoteTest, CompareFindsRemovedAndSameSizeChangedFiles) {
  const auto line = [](const QString& name, int size, const QString& crc) -> QString {
    return name + QStringLiteral("*<size>%1</size><crc32>%2</crc32>\r\n").arg(size).arg(crc);
  };
  const QString previous = line("index.html", 3, "$352441C2") + line("Img\\Photo.JPG", 10, "$00000001") +
                           line("old\\gone page.html", 4, "$140AB620") + line("grown.html", 3, "$352441C2") +
                           line("..\\..\\etc\\passwd", 1, "$1") + line("\\abs.html", 1, "$1") +
                           line("a\\..\\..\\b", 1, "$1") + line("star*name.html", 1, "$1");
  const QString current = line("index.html", 3, "$AB40D461") + line("img\\photo.jpg", 10, "$00000002") +
                          line("grown.html", 4, "$AB40D461") + line("star*name.html", 1, "$1");
  struct Case {
    const char* mode;
    QStringList removed, changed;
  };
  const Case cases[] = {
      {"size", {"old/gone page.html"}, {"index.html", "img/photo.jpg"}},
      {"time", {"old/gone page.html"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const TZvPubFilesChanges changes = ComparePubFiles(previous, current, c.mode);
    EXPECT_EQ(changes.Removed, c.removed);
    EXPECT_EQ(changes.Changed, c.changed);
  }
  // Erasing removes every published file; a second erase nothing.
  EXPECT_EQ(ComparePubFiles(current, "", "empty").Removed,
            (QStringList{"index.html", "img/photo.jpg", "grown.html", "star*name.html"}));
  EXPECT_TRUE(ComparePubFiles("", "", "empty").Removed.isEmpty());
  EXPECT_TRUE(HeadlessAppServices().LogLines().join('\n').contains("passwd"));
}

// ---- publishing -------------------------------------------------------------------------

TEST_F(SyncRemoteTest, ModesMirrorThePublishFolderAndKeepTheHostsOwnFiles) {
  for (const char* scheme : {"ftp", "sftp"}) {
    SCOPED_TRACE(scheme);
    FFtp.Stop();
    FSsh.Stop();
    Start(scheme);
    if (Halted()) return;
    const QString site = QStringLiteral("site-") + scheme;
    const QString local = PathOf(site + "/publish");
    const QString logs = PathOf(site + "/logs");
    const QString remote = FHost + '/' + site;
    const QString manifest = logs + '/' + ZvPubFilesName;
    const QString odd = QStringLiteral("sub/a b'\"!.html");
    WriteBytes(local + "/index.html", "abc");
    WriteBytes(local + '/' + odd, "odd");
    WriteBytes(local + "/img/p.png", "png");
    // The host's own files: one put by hand, the blog's data.
    WriteBytes(remote + "/hand.txt", "mine");
    WriteBytes(remote + "/_iserv/blog/data/x.txt", "comment");
    QStringList shown; // the lines the last run showed
    const auto sync = [&](const QString& mode) {
      TZvTransferRun run;
      QStringList& lines = shown;
      lines.clear();
      const TWinSCPSyncStatus s = SyncRemote(run, Address(), local, Remote(site), logs, mode,
                                             [&](const QString& l) { lines << l; }, 10000, FPin);
      EXPECT_TRUE(s.success) << mode.toStdString() << ": " << s.log.toStdString();
      EXPECT_TRUE(lines.contains("Cleaning...")) << lines.join('\n').toStdString();
      return s;
    };
    const auto diff = [&] {
      QString out;
      zvtest::RunTool("diff", {"-r", local, remote}, &out);
      QStringList lines = out.split('\n', Qt::SkipEmptyParts);
      lines.sort();
      return lines.join('\n').toStdString();
    };
    const std::string onlyTheHostsOwn =
        QString("Only in " + remote + ": _iserv\nOnly in " + remote + ": hand.txt").toStdString();

    // The whole site, the password nowhere in the process list meanwhile.
    TProcessWatch watch;
    const TWinSCPSyncStatus all = sync("time");
    watch.Finish();
    EXPECT_TRUE(watch.SawTool);
    EXPECT_FALSE(watch.SawSecret);
    EXPECT_EQ(diff(), onlyTheHostsOwn);
    EXPECT_EQ(QString(all.pubfiles).split(kCrLf, Qt::SkipEmptyParts).size(), 3) << all.pubfiles.toStdString();
    EXPECT_TRUE(all.pubfiles.contains(Remote(site) + "/index.html\r\n")) << all.pubfiles.toStdString();
    EXPECT_EQ(LoadTextFileAuto(manifest) + kCrLf, ListPubFiles(local));
    EXPECT_TRUE(ReadBytes(manifest).startsWith("\xEF\xBB\xBF"));

    // Same size, new content: sent by name, the local file untouched.
    WriteBytes(local + "/index.html", "abd");
    const TWinSCPSyncStatus changed = sync("size");
    EXPECT_EQ(ReadBytes(remote + "/index.html"), "abd");
    EXPECT_EQ(ReadBytes(local + "/index.html"), "abd");
    // Told like the mirror's files, and listed once.
    EXPECT_EQ(changed.pubfiles, Remote(site) + "/index.html\r\n");
    EXPECT_TRUE(shown.contains("Transferring file `index.html'")) << shown.join('\n').toStdString();
    EXPECT_EQ(diff(), onlyTheHostsOwn);

    // A page deleted locally goes from the host, exactly that one.
    QFile::remove(local + '/' + odd);
    WriteBytes(remote + "/sub/a b'\"!.html2", "near name");
    sync("size");
    EXPECT_FALSE(QFileInfo::exists(remote + '/' + odd));
    EXPECT_TRUE(QFileInfo::exists(remote + "/sub/a b'\"!.html2"));
    QFile::remove(remote + "/sub/a b'\"!.html2");
    EXPECT_EQ(diff(), onlyTheHostsOwn);

    // Erasing removes what was published, twice without harm.
    for (int i = 0; i < 2; ++i) {
      sync("empty");
      EXPECT_EQ(FilesBelow(remote), (QStringList{"/_iserv/blog/data/x.txt", "/hand.txt"}));
      EXPECT_EQ(ReadBytes(manifest), "\xEF\xBB\xBF");
    }
    EXPECT_EQ(FilesBelow(local), (QStringList{"/img/p.png", "/index.html"}));
    EXPECT_EQ(FilesBelow(logs), (QStringList{"/SyncRemote.ftplog.live.txt", "/SyncRemote.ftplog.txt",
                                             "/SyncRemote.pubfiles.times.txt", "/SyncRemote.pubfiles.txt"}));
    const QString logText = QString::fromUtf8(ReadBytes(logs + "/SyncRemote.ftplog.txt"));
    ExpectNoSecretIn(logText);
    EXPECT_TRUE(RunProcesses().isEmpty()) << RunProcesses().join('\n').toStdString();
  }
}

TEST_F(SyncRemoteTest, FailuresLeaveTheManifestAsItWas) {
  Start("ftp");
  if (Halted()) return;
  const QString local = PathOf("publish");
  WriteBytes(local + "/index.html", "abc");
  QDir().mkpath(FHost + "/www");
  // The last publication listed a file that is gone locally; in the host's root there is a
  // file of that name that no removal may reach.
  const QByteArray before = "\xEF\xBB\xBFvictim.txt*<size>1</size><crc32>$8CDC1683</crc32>\r\n";
  WriteBytes(FHost + "/victim.txt", "x");
  WriteBytes(FHost + "/www/victim.txt", "x");
  struct Case {
    const char* name;
    QString password, folder, mode, tool;
  };
  const Case cases[] = {
      {"wrong password", "wrong", "/www", "size", {}},
      {"missing remote folder", kPassword, "/nowhere", "size", {}},
      {"missing remote folder, erasing", kPassword, "/nowhere", "empty", {}},
      {"missing tool", kPassword, "/www", "time", PathOf("no-such-lftp")},
      {"unknown mode", kPassword, "/www", "all", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Logs() + '/' + ZvPubFilesName, before);
    TransferToolProgram() = c.tool.isEmpty() ? FOldTool : c.tool;
    TZvTransferRun run;
    const TWinSCPSyncStatus s = SyncRemote(run, Address(c.password), local, c.folder, Logs(), c.mode, {}, -1);
    EXPECT_FALSE(s.success);
    EXPECT_EQ(s.pubfiles, "");
    EXPECT_TRUE(s.log.endsWith(kCrLf)) << s.log.toStdString();
    ExpectNoSecretIn(s.log);
    EXPECT_EQ(ReadBytes(Logs() + '/' + ZvPubFilesName), before);
    EXPECT_TRUE(QFileInfo::exists(FHost + "/victim.txt"));
    EXPECT_TRUE(QFileInfo::exists(FHost + "/www/victim.txt"));
    EXPECT_FALSE(QFileInfo::exists(FHost + "/nowhere"));
  }
  ExpectNoSecretIn(LogText());
}

TEST_F(SyncRemoteTest, StopEndsTheRunAndLeavesNoProcess) {
  Start("sftp");
  if (Halted()) return;
  // A host that takes the connection and then says nothing: the tool and its ssh wait.
  QProcess stall;
  const int port = zvtest::FreePort();
  stall.start(zvtest::Python(), {"-c", QStringLiteral("import socket,time\ns=socket.socket()\ns.bind(('127.0.0.1',%1))\n"
                                                      "s.listen(8)\nc=[]\nwhile True: c.append(s.accept())")
                                           .arg(port)});
  ASSERT_TRUE(stall.waitForStarted());
  ASSERT_TRUE(zvtest::WaitFor([&] { return zvtest::Accepts(port); }, 20000));
  const QString local = PathOf("publish");
  WriteBytes(local + "/index.html", "page");
  const QByteArray before = "\xEF\xBB\xBFold.html*<size>1</size><crc32>$8CDC1683</crc32>\r\n";
  WriteBytes(Logs() + '/' + ZvPubFilesName, before);

  TZvTransferRun run;
  std::atomic<int> sawRunning = 0;
  std::thread stopper([&] {
    // The tool and its ssh run; stop them.
    for (int i = 0; i < 400 && sawRunning < 2; ++i) {
      sawRunning = RunProcesses().size();
      QThread::msleep(25);
    }
    run.Stop();
  });
  QElapsedTimer timer;
  timer.start();
  const TWinSCPSyncStatus s = SyncRemote(run, QString(Address()).replace(QString::number(Port()), QString::number(port)),
                                         local, Remote(""), Logs(), "time", {}, -1, FPin);
  stopper.join();
  stall.kill();
  stall.waitForFinished();
  EXPECT_GE(sawRunning, 2); // lftp and ssh
  EXPECT_LT(timer.elapsed(), 15000);
  EXPECT_FALSE(s.success);
  EXPECT_TRUE(s.log.contains("stopped")) << s.log.toStdString();
  EXPECT_EQ(ReadBytes(Logs() + '/' + ZvPubFilesName), before);
  EXPECT_TRUE(zvtest::WaitFor([&] { return RunProcesses().isEmpty(); }, 5000)) << RunProcesses().join('\n').toStdString();
  // Stopping when nothing runs does nothing.
  run.Stop();
}

// ---- host keys ------------------------------------------------------------------------

TEST_F(HostKeyPinTest, PinLinesOfOtherFormsAreIgnored) {
  const QString fp = "F6:F1:2C:45:EB:91:68:E4:AC:AD:0E:74:9F:7B:A7:75:81:80:01:E4";
  const QString ssh = "[127.0.0.1]:2222 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIMEYFa3TSneHo+JWYoihtbtKSXzSN93W2niSpHYDklzu";
  const TZvPinnedKeys keys = ParseHostKeyPin(ssh + "\n127.0.0.1:21 x509-sha1 " + fp + "\n" +
                                             "@cert-authority * ssh-ed25519 AAAAC3Nz\n" +
                                             "host ssh-ed25519 AAAA extra\n" + "host ssh-ed25519 AAAA;rm\n" +
                                             "127.0.0.1:21 x509-sha1 " + fp.toLower() + "\n" +
                                             "127.0.0.1:21 x509-sha1 " + fp + " no\n" + "h$(id) ssh-rsa AAAA\n" +
                                             "127.0.0.1 unknown-type AAAA\n");
  EXPECT_EQ(keys.KnownHosts, QStringList{ssh});
  EXPECT_EQ(keys.CertFingerprints, QStringList{fp});
  EXPECT_TRUE(ParseHostKeyPin("").IsEmpty());
}

TEST_F(HostKeyPinTest, UnknownKeyIsRefusedPinnedAcceptedAndChangedRefused) {
  for (const char* scheme : {"sftp", "ftps"}) {
    SCOPED_TRACE(scheme);
    FFtp.Stop();
    FSsh.Stop();
    Start(scheme);
    if (Halted()) return;
    const bool ssh = FScheme == "sftp";
    const TWinSCPStatus unknown = TestSession(Address(), Logs(), Remote(""));
    EXPECT_FALSE(unknown.success);
    EXPECT_TRUE(unknown.log.contains("is not known")) << unknown.log.toStdString();

    const TZvHostFingerprint probe = ProbeHostFingerprint(ssh ? "ssh" : "tls", HostPort());
    ASSERT_EQ(probe.Error, "");
    // The fingerprint shown is the one the tools of the server's side give.
    QString expected;
    if (ssh) {
      zvtest::RunTool("ssh-keygen", {"-lf", FSsh.HostPublicKeyFile()}, &expected);
      expected = expected.section(' ', 1, 1);
    } else {
      zvtest::RunTool("openssl", {"x509", "-in", PathOf("cert.pem"), "-noout", "-fingerprint", "-sha256"}, &expected);
      expected = expected.section('=', 1).trimmed();
    }
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_TRUE(probe.Fingerprint.contains(expected)) << probe.Fingerprint.toStdString() << " / " << expected.toStdString();
    EXPECT_EQ(ParseHostKeyPin(probe.Pin).IsEmpty(), false);

    const TWinSCPStatus pinned = TestSession(Address(), Logs(), Remote(""), {}, probe.Pin);
    EXPECT_TRUE(pinned.success) << pinned.log.toStdString();

    // Another key for the same host is refused.
    QString other;
    if (ssh) {
      const QStringList userKey = QString::fromUtf8(ReadBytes(PathOf("ssh/user_key.pub"))).split(' ');
      other = "[127.0.0.1]:" + QString::number(Port()) + ' ' + userKey.at(0) + ' ' + userKey.at(1);
    } else {
      ASSERT_TRUE(zvtest::MakeCertificate(PathOf("other.pem")));
      QString fp;
      zvtest::RunTool("openssl", {"x509", "-in", PathOf("other.pem"), "-noout", "-fingerprint", "-sha1"}, &fp);
      other = HostPort() + " x509-sha1 " + fp.section('=', 1).trimmed();
    }
    ASSERT_FALSE(ParseHostKeyPin(other).IsEmpty()) << other.toStdString();
    const TWinSCPStatus changed = TestSession(Address(), Logs(), Remote(""), {}, other);
    EXPECT_FALSE(changed.success);
    EXPECT_TRUE(changed.log.contains("is not the key accepted for this site")) << changed.log.toStdString();
  }
  EXPECT_EQ(ProbeHostFingerprint("ssh", "-oProxyCommand=x").Error, "The host name is not valid.");
}

TEST_F(HostKeyPinTest, EveryRunOfTheSiteTrustsItsPin) {
  Start("ftps");
  if (Halted()) return;
  SettingsIni().WriteString("General", "Language", "en");
  std::unique_ptr<TZvSite> site = NewSite();
  QDir().mkpath(FHost + "/www");
  TXMLParser* d = site->XMLData();
  d->WriteString("site.host.host_name", "<Customize>");
  d->WriteString("site.host.ftp_server", HostPort() + "/www");
  d->WriteString("site.host.login", kUser);
  d->WriteString("site.host.publish_chk_sum", EncodeFieldText(kPassword, CypherSettings().HostPasswordKey));
  d->WriteInteger("site.host.ftp_server_mode", 1);
  const auto probeRunner = [&] {
    return SslProbeScriptRunner()(*site, "ls", HostPort() + "/www", kUser, kPassword, "tls");
  };
  EXPECT_FALSE(IS_ExecFTPScript(*site, "ls").isEmpty());
  EXPECT_TRUE(probeRunner().contains("is not known")) << probeRunner().toStdString();

  const QString pin = ProbeHostFingerprint("tls", HostPort()).Pin;
  SetSiteHostKey(*site, pin);
  EXPECT_EQ(GetSiteHostKey(*site), pin);
  EXPECT_EQ(IS_ExecFTPScript(*site, "put " + LftpQuote(WriteFile("up.txt", "up"))), "");
  EXPECT_EQ(ReadBytes(FHost + "/www/up.txt"), "up");
  const QString answer = probeRunner();
  EXPECT_TRUE(answer.contains("up.txt")) << answer.toStdString();
  EXPECT_FALSE(answer.contains("is not known")) << answer.toStdString();
}

} // namespace test_uzvTransferRun
