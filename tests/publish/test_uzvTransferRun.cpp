// The transfer driver against loopback servers: connection tests, publication by mirroring
// with the manifest, stopping a run, and pinned host keys.
#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "sDVCypher.h"
#include "sDVUtils.h"
#include "sDVFiles.h"
#include "uzvHostKey.h"
#include "uzvPublication.h"
#include "uzvRemoteSession.h"
#include "uzvServicesData.h"
#include "uzvSslProbe.h"
#include "uzvSyncRemote.h"
#include "uzvTransferScript.h"
#include "sDVIniFile.h"
#include "zvHostFixture.h"
#include "zvHostServers.h"
#include "zvSiteTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvTransferRun {

using zvtest::CommandLines;
using zvtest::Digests;
using zvtest::FilesBelow;
using zvtest::FilesHoldingThePassword;
using zvtest::HostFixture;
using zvtest::kPassword;
using zvtest::kUser;
using zvtest::Pct;
using zvtest::ReadBytes;
using zvtest::TemporaryCopies;
using zvtest::WriteBytes;

// A run that was to succeed, with the reasons it gave when it did not.
::testing::AssertionResult Succeeded(const TZvTransferStatus& s) {
  if (s.success) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the run failed: " << s.log.toStdString();
}

// Watches the process list and the files of a folder while a run goes on: was the tool
// seen, and the password?
class TProcessWatch {
public:
 explicit TProcessWatch(const QString& folder = {})
     : FThread([this, folder] {
         while (!FStop) {
           for (const QString& line : CommandLines()) {
             if (line.contains(QLatin1String("lftp"))) SawTool = true;
             if (line.contains(kPassword) || line.contains(Pct(kPassword))) SawSecret = true;
           }
           if (!folder.isEmpty() && !FilesHoldingThePassword(folder).isEmpty()) SawSecretFile = true;
           QThread::msleep(5);
         }
       }) {}
 ~TProcessWatch() { Finish(); }
 void Finish() {
   FStop = true;
   if (FThread.joinable()) FThread.join();
 }
 std::atomic<bool> SawTool = false, SawSecret = false, SawSecretFile = false;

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

// lftp giving up reaching the host, in the words of FTP and of SFTP (its ssh's reason in the
// brackets), ends a run; a file broken off by a silent host, a refusal, and a reason outside
// the brackets do not.
TEST_F(TransferTest, GiveUpLinesAreReadWhereverLftpPutsTheReason) {
  struct Case {
    const char* line;
    bool giveUp;
  };
  const Case cases[] = {
      // FTP: lftp's own words.
      {"put: ./p09.html: Fatal error: max-retries exceeded (Connection refused)", true},
      {"cd: Fatal error: max-retries exceeded (No route to host)", true},
      {"mkdir: Fatal error: max-retries exceeded (Network is unreachable)", true},
      {"put: ./a b.html: Fatal error: max-retries exceeded (Connection timed out)", true},
      {"Fatal error: max-retries exceeded (Temporary failure in name resolution)", true},
      // SFTP: ssh's words, the host and port first.
      {"put: p239.bin: Fatal error: max-retries exceeded (connect to host 127.0.0.1 port 2252: Connection refused)",
       true},
      {"Fatal error: max-retries exceeded (connect to host 127.0.0.1 port 2252: Connection refused)", true},
      {"cd: Fatal error: max-retries exceeded (ssh: connect to host example.org port 22: Connection timed out)", true},
      {"cls: Fatal error: max-retries exceeded (ssh: Could not resolve hostname h: Name or service not known)", true},
      {"put: x.html: Fatal error: max-retries exceeded (connect to host ::1 port 22: Host is unreachable)", true},
      // Not a give-up of reaching the host.
      {"put: ./a.html: Fatal error: max-retries exceeded", false},
      {"cd: Fatal error: max-retries exceeded", false},
      {"put: ./a.html: Fatal error: max-retries exceeded (Connection reset by peer)", false},
      {"put: ./Connection refused.html: Access failed: 550 Permission denied. (Connection refused.html)", false},
      {"put: ./a.html: Access failed: 421 Connection refused: too many users (a.html)", false},
      {"ssh: connect to host 127.0.0.1 port 2252: Connection refused", false},
      {"Fatal error: max-retries exceeded (Connection refused) and then", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsConnectionGiveUp(c.line), c.giveUp) << c.line;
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
    const TZvSessionCheckStatus s = TestSession(
        Address(), Logs(), Remote(folder), [&](const QString& l) { lines << l; }, FPin);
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
  const TZvSessionCheckStatus root = TestSession(Address(), Logs(), "  ");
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
    const TZvSessionCheckStatus s = TestSession(Address(c.password), Logs(), c.folder);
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

// Links are no files of the site (a link to a folder would list it twice, or outside the
// site); a name whose bytes are not text cannot be published: it is left out.
TEST_F(SyncRemoteTest, ManifestLeavesLinksAndNamesThatAreNotTextOut) {
  const QString local = PathOf("publish");
  WriteBytes(local + "/a.txt", "abc");
  WriteBytes(local + "/sub/x.txt", "x");
  ASSERT_TRUE(QFile::link(local + "/a.txt", local + "/link.txt"));
  ASSERT_TRUE(QFile::link(local + "/sub", local + "/linked"));
  ASSERT_TRUE(QFile::link(local + "/gone.txt", local + "/broken.txt"));
  const QByteArray odd = QFile::encodeName(local) + "/sub/caf\xe9.txt";
  const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const QString listed =
      "a.txt*<size>3</size><crc32>$352441C2</crc32>\r\n"
      "sub\\x.txt*<size>1</size><crc32>$8CDC1683</crc32>\r\n";
  EXPECT_EQ(ListPubFiles(local), listed);
  EXPECT_EQ(ListPubFiles(local, PathOf("times.txt")), listed);
  EXPECT_EQ(ListPubFiles(local, PathOf("times.txt")), listed) << "from the times file";
  ::unlink(odd.constData());
}

TEST_F(SyncRemoteTest, CompareDecidesByContentWhatToSendAndWhatToRemove) {
  const auto line = [](const QString& name, int size, const QString& crc) -> QString {
    return name + QStringLiteral("*<size>%1</size><crc32>%2</crc32>\r\n").arg(size).arg(crc);
  };
  const QString previous = line("index.html", 3, "$352441C2") + line("same.html", 5, "$11111111") +
                           line("grown.html", 3, "$352441C2") + line("shrunk.html", 9, "$22222222") +
                           line("Img\\Photo.JPG", 10, "$00000001") + line("old\\deep\\gone page.html", 4, "$140AB620") +
                           line("thing", 2, "$33333333") + line("back\\x.html", 1, "$44444444") +
                           line("..\\..\\etc\\passwd", 1, "$1") + line("\\abs.html", 1, "$1") +
                           line("a\\..\\..\\b", 1, "$1") + line("star*name.html", 1, "$1");
  const QString current = line("index.html", 3, "$AB40D461") +      // same size, other bytes
                          line("same.html", 5, "$11111111") +       // unchanged
                          line("grown.html", 30, "$55555555") +     // grew
                          line("shrunk.html", 2, "$66666666") +     // shrank
                          line("img\\photo.jpg", 10, "$00000001") + // the same bytes under a name in other letters
                          line("thing\\in.html", 1, "$77777777") +  // a file become a folder
                          line("back", 1, "$88888888") +            // a folder become a file
                          line("new.html", 4, "$99999999") + line("star*name.html", 1, "$1");
  const QStringList everything = {"index.html",    "same.html", "grown.html", "shrunk.html",   "img/photo.jpg",
                                  "thing/in.html", "back",      "new.html",   "star*name.html"};
  const QStringList removed = {"old/deep/gone page.html", "thing", "back/x.html"};
  struct Case {
    const char* what;
    const char* mode;
    bool previousOnHost;
    QStringList send, removed, folders;
  };
  const Case cases[] = {
      {"changes: every file whose bytes differ, whatever its size",
       "size",
       true,
       {"index.html", "grown.html", "shrunk.html", "img/photo.jpg", "thing/in.html", "back", "new.html"},
       removed,
       {"old/deep", "old", "back"}},
      {"the full website: every file", "time", true, everything, removed, {"old/deep", "old", "back"}},
      {"changes, the last publication went elsewhere: every file",
       "size",
       false,
       everything,
       removed,
       {"old/deep", "old", "back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TZvPubFilesChanges changes = ComparePubFiles(previous, current, c.mode, c.previousOnHost);
    EXPECT_EQ(changes.Send, c.send);
    EXPECT_EQ(changes.Removed, c.removed);
    EXPECT_EQ(changes.RemovedFolders, c.folders);
  }
  // Erasing removes every published file and their folders, deepest first; a second erase
  // nothing.
  const TZvPubFilesChanges erase = ComparePubFiles(previous, "", "empty");
  EXPECT_EQ(erase.Removed, (QStringList{"index.html", "same.html", "grown.html", "shrunk.html", "Img/Photo.JPG",
                                        "old/deep/gone page.html", "thing", "back/x.html", "star*name.html"}));
  EXPECT_EQ(erase.RemovedFolders, (QStringList{"old/deep", "Img", "old", "back"}));
  EXPECT_TRUE(erase.Send.isEmpty());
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
      const TZvTransferStatus s = SyncRemote(
          run, Address(), local, Remote(site), logs, mode, [&](const QString& l) { lines << l; }, FPin);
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

    // The whole site, the password nowhere in the process list nor in a file meanwhile.
    TProcessWatch watch(PathOf("tmp"));
    const TZvTransferStatus all = sync("time");
    watch.Finish();
    EXPECT_TRUE(watch.SawTool);
    EXPECT_FALSE(watch.SawSecret);
    EXPECT_FALSE(watch.SawSecretFile);
    EXPECT_EQ(diff(), onlyTheHostsOwn);
    EXPECT_EQ(QString(all.pubfiles).split(kCrLf, Qt::SkipEmptyParts).size(), 3) << all.pubfiles.toStdString();
    EXPECT_TRUE(all.pubfiles.contains(Remote(site) + "/index.html\r\n")) << all.pubfiles.toStdString();
    EXPECT_EQ(LoadTextFileAuto(manifest) + kCrLf, ListPubFiles(local));
    EXPECT_TRUE(ReadBytes(manifest).startsWith("\xEF\xBB\xBF"));

    // Same size, new content: sent by name, the local file untouched.
    WriteBytes(local + "/index.html", "abd");
    const TZvTransferStatus changed = sync("size");
    EXPECT_EQ(ReadBytes(remote + "/index.html"), "abd");
    EXPECT_EQ(ReadBytes(local + "/index.html"), "abd");
    // Told in the transfer's lines, and listed once.
    EXPECT_EQ(changed.pubfiles, Remote(site) + "/index.html\r\n");
    EXPECT_TRUE(shown.contains("Sent file `index.html'")) << shown.join('\n').toStdString();
    // And in the run's log, which "view log" opens.
    for (const char* log : {"/SyncRemote.ftplog.txt", "/SyncRemote.ftplog.live.txt"})
      EXPECT_TRUE(ReadBytes(logs + log).contains("Sent file `index.html'")) << log;
    EXPECT_EQ(diff(), onlyTheHostsOwn);

    // The blog's data: what the host lacks goes, the visitors' comments stay as they are.
    WriteBytes(local + "/_iserv/blog/data/x.txt", "an old local copy");
    WriteBytes(local + "/_iserv/blog/data/first.txt", "initial");
    sync("size");
    EXPECT_EQ(ReadBytes(remote + "/_iserv/blog/data/x.txt"), "comment");
    EXPECT_EQ(ReadBytes(remote + "/_iserv/blog/data/first.txt"), "initial");
    QDir(local + "/_iserv").removeRecursively();
    QFile::remove(remote + "/_iserv/blog/data/first.txt");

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
    EXPECT_EQ(FilesBelow(logs),
              (QStringList{"/SyncRemote.ftplog.live.txt", "/SyncRemote.ftplog.txt", "/SyncRemote.pubfiles.host.txt",
                           "/SyncRemote.pubfiles.parts.txt", "/SyncRemote.pubfiles.replace.txt",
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
    const TZvTransferStatus s = SyncRemote(run, Address(c.password), local, c.folder, Logs(), c.mode, {});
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
  ASSERT_TRUE(zvtest::WaitFor([&] { return zvtest::Accepts(port); }));
  // What an earlier publication to this host left: nothing, a file gone since, or the pages
  // as well.
  enum TPublished { Nothing, AFileGone, ThePagesAndAFileGone, ThePages };
  const struct {
    const char* what;
    int files;
    TPublished published;
    int processes; // the tools and their ssh, once all wait
  } cases[] = {
      {"one file, one connection", 1, AFileGone, 2},
      // Many files the host may lack: what it holds is read first; stopped there, nothing
      // is sent.
      {"many new files, the host read first", 120, AFileGone, 2},
      {"a first publication of many files, the host read first", 120, Nothing, 2},
      // The removals run alone first: stopped there, the tools side by side never start.
      {"many files after the removals", 120, ThePagesAndAFileGone, 2},
      {"many files, four tools side by side", 120, ThePages, 8},
  };
  const QString address = QString(Address()).replace(QString::number(Port()), QString::number(port));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString local = PathOf(QStringLiteral("publish-%1").arg(++n));
    for (int i = 0; i < c.files; ++i) WriteBytes(local + QStringLiteral("/page%1.html").arg(i), "page");
    const QString logs = PathOf(QStringLiteral("logs-%1").arg(n));
    QByteArray before;
    if (c.published != Nothing) before = "\xEF\xBB\xBF";
    if (c.published == ThePages || c.published == ThePagesAndAFileGone) before += ListPubFiles(local).toUtf8();
    if (c.published == AFileGone || c.published == ThePagesAndAFileGone)
      before += "old.html*<size>1</size><crc32>$8CDC1683</crc32>\r\n";
    QDir().mkpath(logs);
    if (c.published != Nothing) WriteBytes(logs + '/' + ZvPubFilesName, before);
    // The pages were published to this very place.
    if (c.published == ThePages || c.published == ThePagesAndAFileGone)
      WriteBytes(logs + '/' + ZvPubHostName, (PublishPlaceOf(address, Remote("")) + "\r\n").toUtf8());

    TZvTransferRun run;
    std::atomic<int> sawRunning = 0;
    std::thread stopper([&] {
      // The tools and their ssh run; stop them.
      for (int i = 0; i < 400 && sawRunning < c.processes; ++i) {
        sawRunning = RunProcesses().size();
        QThread::msleep(25);
      }
      run.Stop();
    });
    QElapsedTimer timer;
    timer.start();
    const TZvTransferStatus s = SyncRemote(run, address, local, Remote(""), logs, "time", {}, FPin);
    stopper.join();
    EXPECT_GE(sawRunning, c.processes);
    EXPECT_LT(timer.elapsed(), 15000);
    EXPECT_FALSE(s.success);
    EXPECT_TRUE(s.log.contains("stopped")) << s.log.toStdString();
    if (c.published != Nothing)
      EXPECT_EQ(ReadBytes(logs + '/' + ZvPubFilesName), before);
    else
      EXPECT_FALSE(QFileInfo::exists(logs + '/' + ZvPubFilesName));
    EXPECT_TRUE(zvtest::WaitFor([&] { return RunProcesses().isEmpty(); })) << RunProcesses().join('\n').toStdString();
    // Stopping when nothing runs does nothing.
    run.Stop();
  }
  stall.kill();
  stall.waitForFinished();
}

TEST_F(SyncRemoteTest, AfterEveryChangeTheHostHoldsExactlyTheLocalFiles) {
  // A script the site search reads, large enough to take more than one block on the way.
  QByteArray index;
  for (int i = 0; i < 6000; ++i) index += "{\"w\":\"word" + QByteArray::number(i) + "\",\"p\":[1,2]},";
  struct Step {
    const char* what;
    const char* mode;
    std::function<void(const QString& local, const QString& remote)> change;
  };
  const Step steps[] = {
      {"the first publication", "size",
       [&](const QString& local, const QString&) {
         WriteBytes(local + "/index.html", "<p>Warm bread every morning</p>");
         WriteBytes(local + "/_scripts/search/search.js", "var idx=[" + index + "];");
         WriteBytes(local + "/page.html", "<p>A page with a long text that will be cut down</p>");
         WriteBytes(local + "/img/a.png", QByteArray(5000, 'p'));
         WriteBytes(local + "/thing", "a file");
         WriteBytes(local + "/.htaccess", "Options -Indexes");
         // Enough pictures to be sent on more than one connection where the protocol allows.
         for (int i = 0; i < 60; ++i)
           WriteBytes(local + QStringLiteral("/_media/p%1.jpg").arg(i), QByteArray(3000 + i, 'j'));
       }},
      {"files that grow (the old bytes kept at their start)", "size",
       [&](const QString& local, const QString&) {
         WriteBytes(local + "/index.html", "<p>Warm bread every morning</p><p>And croissants on Sundays</p>");
         WriteBytes(local + "/_scripts/search/search.js", "var idx=[" + index + index + "];");
       }},
      {"a file that shrinks", "size",
       [&](const QString& local, const QString&) {
         WriteBytes(local + "/page.html", "<p>Short</p>");
       }},
      {"the same size with other bytes", "size",
       [&](const QString& local, const QString&) {
         WriteBytes(local + "/index.html", "<p>Warm bread every evening</p><p>And croissants on Sundays</p>");
       }},
      {"a file replaced by a folder", "size",
       [&](const QString& local, const QString&) {
         QFile::remove(local + "/thing");
         WriteBytes(local + "/thing/inside.html", "inside");
       }},
      {"and back", "size",
       [&](const QString& local, const QString&) {
         QDir(local + "/thing").removeRecursively();
         WriteBytes(local + "/thing", "a file again");
       }},
      {"a deleted file", "size",
       [&](const QString& local, const QString&) {
         QDir(local + "/img").removeRecursively();
       }},
      {"a file replaced by a folder while every picture changes", "size",
       [&](const QString& local, const QString&) {
         QFile::remove(local + "/thing");
         WriteBytes(local + "/thing/inside.html", "inside again");
         for (int i = 0; i < 60; ++i)
           WriteBytes(local + QStringLiteral("/_media/p%1.jpg").arg(i), QByteArray(4000 + i, 'k'));
       }},
      {"a damaged host, then the full website", "time",
       [&](const QString&, const QString& remote) {
         WriteBytes(remote + "/index.html", ReadBytes(remote + "/index.html") + "tail of an old upload");
         WriteBytes(remote + "/_scripts/search/search.js",
                    ReadBytes(remote + "/_scripts/search/search.js").left(65536));
       }},
  };
  for (const char* scheme : {"ftp", "sftp", "ftps"}) {
    SCOPED_TRACE(scheme);
    FFtp.Stop();
    FSsh.Stop();
    Start(scheme);
    if (Halted()) return;
    const QString site = QStringLiteral("tree-") + scheme;
    const QString local = PathOf(site + "/publish");
    const QString logs = PathOf(site + "/logs");
    const QString remote = FHost + '/' + site;
    QDir().mkpath(remote);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change(local, remote);
      TZvTransferRun run;
      const TZvTransferStatus s = SyncRemote(run, Address(), local, Remote(site), logs, step.mode, {}, FPin);
      EXPECT_TRUE(s.success) << s.log.toStdString();
      EXPECT_EQ(Digests(remote), Digests(local));
    }
    EXPECT_FALSE(QFileInfo::exists(remote + "/img")) << "the folder of the deleted file stays";
  }
}

TEST_F(SyncRemoteTest, AFileTheHostRefusesFailsThePublicationAndNamesIt) {
  Start("ftp", {"ZV_FTP_REFUSE=index.php"});
  if (Halted()) return;
  const QString local = PathOf("publish");
  WriteBytes(local + "/index.html", "home");
  WriteBytes(local + "/index.php", "<?php echo 1;");
  WriteBytes(local + "/img/a.png", "png");
  QStringList shown;
  TZvTransferRun run;
  const TZvTransferStatus s =
      SyncRemote(run, Address(), local, "/", Logs(), "time", [&](const QString& l) { shown << l; });
  EXPECT_FALSE(s.success);
  EXPECT_TRUE(s.log.contains("Permission denied")) << s.log.toStdString();
  EXPECT_TRUE(s.log.contains("index.php")) << s.log.toStdString();
  EXPECT_EQ(s.pubfiles, "");
  // The other files went, whole; the refused one is nowhere, not even under another name.
  EXPECT_EQ(FilesBelow(FHost), (QStringList{"/img/a.png", "/index.html"}));
  EXPECT_FALSE(QFileInfo::exists(Logs() + '/' + ZvPubFilesName)) << "a failed publication wrote the manifest";
  ExpectNoSecretIn(s.log);
}

TEST_F(SyncRemoteTest, AFileCutOnTheWayIsFoundAndTheNextPublicationSendsItAgain) {
  // The host keeps the first 64 KiB of every file and says all went well.
  Start("ftp", {"ZV_FTP_CUT=65536"});
  if (Halted()) return;
  const QString local = PathOf("publish");
  WriteBytes(local + "/_scripts/search/search.js", QByteArray(200000, 's'));
  WriteBytes(local + "/index.html", "home");
  TZvTransferRun run;
  const TZvTransferStatus cut = SyncRemote(run, Address(), local, "/", Logs(), "time", {});
  EXPECT_FALSE(cut.success);
  EXPECT_TRUE(cut.log.contains("\"_scripts/search/search.js\" holds 65536 bytes on the host instead of 200000"))
      << cut.log.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Logs() + '/' + ZvPubFilesName));

  // The host mended: "Publish changes" sends the file again, whole.
  FFtp.Stop();
  Start("ftp");
  if (Halted()) return;
  const TZvTransferStatus again = SyncRemote(run, Address(), local, "/", Logs(), "size", {});
  EXPECT_TRUE(again.success) << again.log.toStdString();
  EXPECT_EQ(Digests(FHost), Digests(local));
}

// A few pages changed in a folder of many: over FTP the host is asked about the pages sent by
// name rather than listing the folder, and finds the same faults: a page cut on the way, an
// upload broken off with part of its copy left behind; a host that does not tell sizes has the
// folder listed instead. (The first publication sends pages too small for the faults.)
TEST_F(SyncRemoteTest, AFewPagesInAFolderOfManyAreCheckedByName) {
  struct Case {
    QStringList server;
    bool success;
    QString told;     // among the reasons given
    bool listedAfter; // the host did not tell sizes: the folder listed
  };
  const QList<Case> cases = {
      {{}, true, {}, false},
      {{"ZV_FTP_NO_SIZE=1"}, true, {}, true},
      {{"ZV_FTP_CUT=4096"}, false, "\"page7.html\" holds 4096 bytes on the host instead of 5010", false},
      {{"ZV_FTP_CUT=4096", "ZV_FTP_NO_SIZE=1"},
       false,
       "\"page7.html\" holds 4096 bytes on the host instead of 5010",
       true},
      {{"ZV_FTP_ABORT=4096"}, false, "page7.html", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server.join(' ').toStdString());
    QDir(FHost).removeRecursively();
    QDir().mkpath(FHost);
    QDir(Logs()).removeRecursively();
    const QString local = PathOf("publish");
    QDir(local).removeRecursively();
    for (int i = 0; i < 60; ++i) WriteBytes(local + QStringLiteral("/page%1.html").arg(i), "first");
    WriteBytes(local + "/img/a.png", "png");
    Start("ftp", c.server);
    if (Halted()) return;
    TZvTransferRun run;
    ASSERT_TRUE(Succeeded(SyncRemote(run, Address(), local, "/", Logs(), "time", {})));
    WriteBytes(local + "/page7.html", QByteArray(5000, 'p') + "0123456789");
    const TZvTransferStatus s = SyncRemote(run, Address(), local, "/", Logs(), "size", {});
    EXPECT_EQ(s.success, c.success) << s.log.toStdString();
    EXPECT_TRUE(s.log.contains(c.told)) << s.log.toStdString();
    if (c.success) {
      EXPECT_EQ(Digests(FHost), Digests(local));
    }
    // Nothing of the run left under another name.
    EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
    const QString script = QString::fromUtf8(ReadBytes(Logs() + "/SyncRemote.ftplog.txt"));
    EXPECT_TRUE(script.contains("quote SIZE ./page7.html")) << script.toStdString();
    EXPECT_EQ(script.contains("cls "), c.listedAfter) << script.toStdString();
    FFtp.Stop();
  }
}

// The same over SFTP, where lftp reads the whole folder even to tell one file's size: the pages
// sent are fetched back by name and their sizes compared. A page cut or gone on the host after
// its transfer (the transfer tool's script cuts it there before the check) is found; a host
// that refuses to hand files back has the folder listed instead, and finds the same.
TEST_F(SyncRemoteTest, AFewPagesInAFolderOfManyAreFetchedBackOverSftp) {
  struct Case {
    const char* what;
    QStringList server;
    const char* onHost; // done to the page on the host after its transfer
    bool success;
    QString told;     // among the reasons given
    bool listedAfter; // the folder listed
  };
  const QList<Case> cases = {
      {"a plain host", {}, "", true, {}, false},
      {"a host refusing to hand files back", {"ZV_SFTP_DENY=read"}, "", true, {}, true},
      {"the page cut",
       {},
       "truncate -s 4096",
       false,
       "\"page7.html\" holds 4096 bytes on the host instead of 5010",
       false},
      {"the page cut, files not handed back",
       {"ZV_SFTP_DENY=read"},
       "truncate -s 4096",
       false,
       "\"page7.html\" holds 4096 bytes on the host instead of 5010",
       true},
      {"the page gone", {}, "rm -f", false, "\"page7.html\" is not on the host after its transfer", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FSsh.Stop();
    Start("sftp", c.server);
    if (Halted()) return;
    const QString site = QStringLiteral("many-%1").arg(++n);
    const QString remote = FHost + '/' + site;
    QDir().mkpath(remote);
    const QString logs = PathOf(site + "/logs");
    const QString local = PathOf(site + "/publish");
    for (int i = 0; i < 60; ++i) WriteBytes(local + QStringLiteral("/page%1.html").arg(i), "first");
    WriteBytes(local + "/img/a.png", "png");
    TZvTransferRun run;
    ASSERT_TRUE(Succeeded(SyncRemote(run, Address(), local, Remote(site), logs, "time", {}, FPin)));
    WriteBytes(local + "/page7.html", QByteArray(5000, 'p') + "0123456789");
    if (*c.onHost) {
      // Before the script's first question about a file sent, the page is changed on the host.
      const QString tool = PathOf(site + "/lftp-and-then");
      WriteBytes(tool, QStringLiteral("#!/bin/sh\nsed \"0,/^get /s##!%1 '%2/page7.html'\\nget #\" | exec '%3' \"$@\"\n")
                           .arg(QString::fromLatin1(c.onHost), remote, QStandardPaths::findExecutable(FOldTool))
                           .toUtf8());
      QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      TransferToolProgram() = tool;
    }
    const TZvTransferStatus s = SyncRemote(run, Address(), local, Remote(site), logs, "size", {}, FPin);
    TransferToolProgram() = FOldTool;
    EXPECT_EQ(s.success, c.success) << s.log.toStdString();
    EXPECT_TRUE(s.log.contains(c.told)) << s.log.toStdString();
    if (c.success) {
      EXPECT_EQ(Digests(remote), Digests(local));
    }
    EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
    const QString script = QString::fromUtf8(ReadBytes(logs + "/SyncRemote.ftplog.txt"));
    EXPECT_TRUE(script.contains("get ./page7.html -o ")) << script.toStdString();
    EXPECT_EQ(script.contains("cls "), c.listedAfter) << script.toStdString();
    // Asking whether copies are there is no error to show.
    EXPECT_FALSE(QString::fromUtf8(ReadBytes(logs + "/SyncRemote.ftplog.live.txt")).contains(".htzv"))
        << ReadBytes(logs + "/SyncRemote.ftplog.live.txt").toStdString();
  }
}

TEST_F(SyncRemoteTest, AnUploadBrokenOffLeavesTheFileOnTheHostAsItWas) {
  const QString local = PathOf("publish");
  QByteArray index;
  for (int i = 0; i < 9000; ++i) index += "{\"w\":\"word" + QByteArray::number(i) + "\"},";
  WriteBytes(local + "/_scripts/search/search.js", "var idx=[" + index + "];");
  WriteBytes(local + "/index.html", "<p>Warm bread</p>");
  Start("ftp");
  if (Halted()) return;
  TZvTransferRun run;
  ASSERT_TRUE(Succeeded(SyncRemote(run, Address(), local, "/", Logs(), "time", {})));
  const QStringList first = Digests(FHost);

  // The site grows; the host breaks off every upload after 64 KiB (as when the connection
  // drops), every time it is tried again.
  WriteBytes(local + "/_scripts/search/search.js", "var idx=[" + index + index + "];");
  WriteBytes(local + "/_scripts/new.js", QByteArray(150000, 'n'));
  WriteBytes(local + "/index.html", "<p>Warm bread and croissants</p>");
  FFtp.Stop();
  Start("ftp", {"ZV_FTP_ABORT=65536"});
  if (Halted()) return;
  const TZvTransferStatus broken = SyncRemote(run, Address(), local, "/", Logs(), "size", {});
  EXPECT_FALSE(broken.success);
  // Told in plain words, naming the files.
  const QString reasons = PublishFailureReasons(broken.log);
  EXPECT_EQ(reasons,
            "The connection to the host broke off while the file _scripts/new.js was sent, also when tried "
            "again.\r\nThe connection to the host broke off while the file _scripts/search/search.js was "
            "sent, also when tried again.\r\n");
  // Under its own name a file is either as it was or as it is now, never cut: the small
  // page went, the script keeps its former content, the new one is not there.
  const QStringList host = FilesBelow(FHost);
  EXPECT_EQ(ReadBytes(FHost + "/index.html"), "<p>Warm bread and croissants</p>");
  for (const QString& line : first)
    if (line.startsWith("/_scripts/search/search.js=")) {
      EXPECT_TRUE(Digests(FHost).contains(line)) << "cut on the host";
    }
  EXPECT_FALSE(host.contains("/_scripts/new.js")) << host.join(' ').toStdString();
  // Nor is any part of them left under another name (the host's web server would hand it out).
  EXPECT_EQ(TemporaryCopies(FHost), QStringList{});

  // The connection good again: "Publish changes" sends both whole, and nothing of the broken
  // run stays behind.
  FFtp.Stop();
  Start("ftp");
  if (Halted()) return;
  const TZvTransferStatus again = SyncRemote(run, Address(), local, "/", Logs(), "size", {});
  EXPECT_TRUE(again.success) << again.log.toStdString();
  EXPECT_EQ(Digests(FHost), Digests(local));
}

// Temporary copies of earlier runs, of this version or of one before it (".in.<name>.part"),
// are removed by the next publication, also one that fails.
TEST_F(SyncRemoteTest, TemporaryCopiesOfEarlierRunsAreRemovedAtTheEnd) {
  Start("ftp");
  if (Halted()) return;
  const QString local = PathOf("publish");
  WriteBytes(local + "/index.html", "home");
  WriteBytes(local + "/_iserv/zvsc/config.php", "<?php define('A', 1);");
  WriteBytes(local + "/img/a.png", "png");
  TZvTransferRun run;
  ASSERT_TRUE(Succeeded(SyncRemote(run, Address(), local, "/", Logs(), "time", {})));
  // What an earlier version left after a broken upload, when it had no memory of its copies
  // yet, and what a run killed on the way left.
  QFile::remove(Logs() + '/' + ZvPubPartsName);
  WriteBytes(FHost + "/_iserv/zvsc/.in.config.php.part", QByteArray(65536, 'c'));
  WriteBytes(FHost + "/img/.htzv.a.png.part", "pn");
  // A file moved aside while its copy took its name goes; one whose own name the host does
  // not hold (broken off between the two renames) is the only copy of that file and stays.
  WriteBytes(FHost + "/img/.htzvold.a.png.part", "pn");
  WriteBytes(FHost + "/img/.htzvold.b.png.part", "the only b");
  // A file of the host's own is left alone.
  WriteBytes(FHost + "/img/.in.mine", "mine");
  // Only the home page changes, and its folder is not the copies'.
  WriteBytes(local + "/index.html", "home again");
  const TZvTransferStatus s = SyncRemote(run, Address(), local, "/", Logs(), "size", {});
  EXPECT_TRUE(s.success) << s.log.toStdString();
  EXPECT_EQ(TemporaryCopies(FHost), QStringList{"/img/.htzvold.b.png.part"});
  EXPECT_TRUE(QFileInfo::exists(FHost + "/img/.in.mine"));
  EXPECT_EQ(ReadBytes(FHost + "/index.html"), "home again");
  // Once the file is there again, what was moved aside goes.
  WriteBytes(local + "/img/b.png", "b again");
  ASSERT_TRUE(Succeeded(SyncRemote(run, Address(), local, "/", Logs(), "size", {})));
  EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
  EXPECT_EQ(ReadBytes(FHost + "/img/b.png"), "b again");

  // A run that fails (the host refuses a file) removes them as well.
  FFtp.Stop();
  Start("ftp", {"ZV_FTP_REFUSE=index.html"});
  if (Halted()) return;
  WriteBytes(FHost + "/_iserv/zvsc/.htzv.config.php.part", "<?php");
  WriteBytes(
      Logs() + '/' + ZvPubPartsName,
      QString(QString(LoadTextFileAuto(Logs() + '/' + ZvPubPartsName)).trimmed() + "\r\n_iserv/zvsc\r\n").toUtf8());
  WriteBytes(local + "/index.html", "home a third time");
  const TZvTransferStatus failed = SyncRemote(run, Address(), local, "/", Logs(), "size", {});
  EXPECT_FALSE(failed.success);
  EXPECT_EQ(TemporaryCopies(FHost), QStringList{});
}

// Other programs of this account busy on loopback while a test runs: for 90 seconds, a
// connection every fifth of a second to a server of its own that reads slowly, closed at once
// with what it wrote still queued, as a program sending files does (the system delivers it, the
// queue shrinking, and the connection goes), and one to the given port, closed as well.
class TLoopbackTraffic {
 public:
  explicit TLoopbackTraffic(int port) {
    FProcess.start(zvtest::Python(),
                   {"-c", QStringLiteral("import socket,threading,time\n"
                                         "sink=socket.socket()\n"
                                         "sink.setsockopt(socket.SOL_SOCKET,socket.SO_RCVBUF,4096)\n"
                                         "sink.bind(('127.0.0.1',0))\nsink.listen(64)\n"
                                         "def serve(c):\n"
                                         "  try:\n"
                                         "    while c.recv(4096): time.sleep(0.05)\n"
                                         "  except OSError: pass\n"
                                         "  c.close()\n"
                                         "def accept():\n"
                                         "  while True:\n"
                                         "    c=sink.accept()[0]\n"
                                         "    threading.Thread(target=serve,args=(c,),daemon=True).start()\n"
                                         "threading.Thread(target=accept,daemon=True).start()\n"
                                         "print('ready',flush=True)\n"
                                         "end=time.time()+90\n"
                                         "while time.time()<end:\n"
                                         "  for port,wait in ((sink.getsockname()[1],5),(%1,0.1)):\n"
                                         "    try:\n"
                                         "      s=socket.create_connection(('127.0.0.1',port),timeout=wait)\n"
                                         "      s.setblocking(False)\n"
                                         "      try: s.send(b'z'*262144)\n"
                                         "      except OSError: pass\n"
                                         "      s.close()\n"
                                         "    except OSError: pass\n"
                                         "  time.sleep(0.2)\n")
                              .arg(port)});
  }
  ~TLoopbackTraffic() {
    FProcess.kill();
    FProcess.waitForFinished();
  }
  bool Started() {
    QByteArray said;
    return FProcess.waitForStarted() && zvtest::WaitFor([&] {
             FProcess.waitForReadyRead(100);
             said += FProcess.readAllStandardOutput();
             return said.contains("ready") || FProcess.state() == QProcess::NotRunning;
           }) &&
           FProcess.state() == QProcess::Running;
  }

 private:
  QProcess FProcess;
};

// A host that stops answering ends the publication within the bound (a setting; a few seconds
// here) with the reason in plain words and how far the run came, whether it falls silent after
// its greeting or in the middle of a file, also while other programs of this account use
// connections to the same address; one that is only slow, but keeps taking bytes, is not ended.
// A host with no room left says so.
TEST_F(SyncRemoteTest, AStalledHostEndsTheRunWithinItsBound) {
  SettingsIni().WriteInteger("General", "TransferStallTimeout", 3);
  ASSERT_EQ(TransferStallSeconds(), 3);
  const QString local = PathOf("publish");
  WriteBytes(local + "/index.html", "home");
  QByteArray big(24 * 1024 * 1024, 'b');
  WriteBytes(local + "/media/big.bin", big);
  struct Case {
    const char* what;
    QStringList faults;
    bool ends;
    const char* reason;
    bool traffic = false; // other connections of this account to 127.0.0.1 come and go meanwhile
  };
  const Case cases[] = {
      {"silent after its greeting",
       {"ZV_FTP_STALL_LOGIN=1"},
       false,
       "The host stopped answering: nothing was sent or received for 3 seconds.\r\n"
       "0 of 2 files were sent; not sent: media/big.bin, index.html.\r\n"},
      {"silent in the middle of a file",
       {"ZV_FTP_STALL=65536"},
       false,
       "The host stopped answering while the file media/big.bin was sent.\r\n"
       "0 of 2 files were sent; not sent: media/big.bin, index.html.\r\n"},
      {"without room",
       {"ZV_FTP_FULL=1"},
       false,
       "The host has no room left for the files: free some space on your web space or ask your host for more.\r\n"},
      // Every block of up to 64 KB waits 0.04 s: at least 5 s for 8 MB, whatever the reads take.
      {"slow but taking bytes", {"ZV_FTP_SLOW=0.04"}, true, ""},
      {"silent in the middle of a file, other connections of this account coming and going",
       {"ZV_FTP_STALL=65536"},
       false,
       "The host stopped answering while the file media/big.bin was sent.\r\n"
       "0 of 2 files were sent; not sent: media/big.bin, index.html.\r\n",
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    Start("ftp", c.faults);
    if (Halted()) return;
    const QString logs = PathOf(QStringLiteral("logs-%1").arg(++n));
    if (n == 4) {
      // Big enough to take longer than the bound on this slow line.
      big.resize(8 * 1024 * 1024);
      WriteBytes(local + "/media/big.bin", big);
    }
    std::unique_ptr<TLoopbackTraffic> traffic;
    if (c.traffic) {
      traffic = std::make_unique<TLoopbackTraffic>(Port());
      ASSERT_TRUE(traffic->Started());
    }
    TZvTransferRun run;
    QElapsedTimer timer;
    timer.start();
    const TZvTransferStatus s = SyncRemote(run, Address(), local, "/", logs, "time", {});
    const qint64 took = timer.elapsed();
    EXPECT_EQ(s.success, c.ends) << s.log.toStdString();
    EXPECT_EQ(PublishFailureReasons(s.log), c.reason) << s.log.toStdString();
    if (!c.ends) {
      // Ended, not retried for minutes (a loaded machine may slow the server and lftp a lot).
      EXPECT_LT(took, 60000) << "the run outlived its bound";
    } else {
      EXPECT_GT(took, 3000) << "the line was not slower than the bound: the case proves nothing";
    }
    EXPECT_TRUE(zvtest::WaitFor([&] { return RunProcesses().isEmpty(); })) << RunProcesses().join('\n').toStdString();
  }
}

TEST_F(SyncRemoteTest, AProgramKilledDuringATransferLeavesNoPasswordAndNoTransferTool) {
  const QString child = QCoreApplication::applicationDirPath() + "/zv_transfer_child";
  ASSERT_TRUE(QFileInfo(child).isExecutable()) << child.toStdString();
  // A host that takes the connection and then says nothing: the tool waits and would try
  // again for a long time.
  QProcess stall;
  const int stallPort = zvtest::FreePort();
  stall.start(zvtest::Python(),
              {"-c", QStringLiteral("import socket,time\ns=socket.socket()\ns.bind(('127.0.0.1',%1))\n"
                                    "s.listen(8)\nc=[]\nwhile True: c.append(s.accept())")
                         .arg(stallPort)});
  ASSERT_TRUE(stall.waitForStarted());
  ASSERT_TRUE(zvtest::WaitFor([&] { return zvtest::Accepts(stallPort); }));
  struct Case {
    const char* what;
    const char* scheme;
    bool silentHost;
    int signal; // how the program is ended
  };
  const Case cases[] = {
      {"killed in the middle of sending files over FTP", "ftp", false, SIGKILL},
      {"killed in the middle of sending files over SFTP", "sftp", false, SIGKILL},
      {"killed while the host does not answer", "ftp", true, SIGKILL},
      {"terminated in the middle of sending files over SFTP", "sftp", false, SIGTERM},
      {"terminated while the host does not answer", "ftp", true, SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    FSsh.Stop();
    Start(c.scheme);
    if (Halted()) return;
    // Enough to be in the middle of it when the program goes.
    const QString local = PathOf(QStringLiteral("kill-%1-%2-%3").arg(c.scheme).arg(c.silentHost).arg(c.signal));
    for (int i = 0; i < 300; ++i) WriteBytes(local + QStringLiteral("/p%1.html").arg(i), QByteArray(40000, 'k'));
    const QString address =
        c.silentHost ? QString(Address()).replace(QString::number(Port()), QString::number(stallPort)) : Address();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZV_HOST_KEY", FPin);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(child, QStringList{address, local, Remote(""), Logs(), "time"} + TransferSshOptions());
    ASSERT_TRUE(program.waitForStarted());
    const auto pid = pid_t(program.processId());
    // The transfer tool started by the program.
    pid_t tool = 0;
    ASSERT_TRUE(zvtest::WaitFor([&] {
      for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        if (close < 0 || !text.contains("(lftp)")) continue;
        if (text.mid(close + 2).split(' ').value(1).toInt() == pid) tool = entry.toInt();
      }
      return tool != 0 || program.state() == QProcess::NotRunning;
    }));
    ASSERT_NE(tool, 0) << program.readAll().toStdString();
    // Some files on their way (or the host's silence), then the program is killed.
    if (c.silentHost)
      zvtest::WaitFor([] { return false; }, 500);
    else
      zvtest::WaitFor([&] { return FilesBelow(FHost).size() > 5; }, 5000);
    ::kill(pid, c.signal);
    program.waitForFinished();
    const auto alive = [](pid_t p) {
      QFile stat(QStringLiteral("/proc/%1/stat").arg(p));
      if (!stat.open(QIODevice::ReadOnly)) return false;
      const QByteArray text = stat.readAll();
      return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
    };
    EXPECT_TRUE(zvtest::WaitFor([&] { return !alive(tool); })) << "the transfer tool goes on alone";
    EXPECT_TRUE(zvtest::WaitFor([&] { return RunProcesses().isEmpty(); })) << RunProcesses().join('\n').toStdString();
    EXPECT_EQ(FilesHoldingThePassword(Path()), QStringList{});
  }
  stall.kill();
  stall.waitForFinished();
}

TEST_F(TransferTest, FoldersOfRunsOfAProgramThatDiedAreRemovedAtStart) {
  const QString tmp = PathOf("tmp");
  // A program that has ended: its process number is free.
  QProcess ended;
  ended.start("sleep", {"0.1"});
  ASSERT_TRUE(ended.waitForStarted());
  const qint64 deadPid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished());
  const QString dead = tmp + QStringLiteral("/zarvo-transfer-%1-AbC123").arg(deadPid);
  const QString older = tmp + "/zarvo-transfer-Xy12Zq";
  const QString running = tmp + QStringLiteral("/zarvo-transfer-%1-Ok0000").arg(QCoreApplication::applicationPid());
  const QString other = tmp + "/zarvo-other";
  for (const QString& folder : {dead, older, running, other}) WriteBytes(folder + "/script.lftp", "open ftp://u:pw@h");
  EXPECT_EQ(RemoveStaleTransferFolders(), 2);
  EXPECT_FALSE(QFileInfo::exists(dead));
  EXPECT_FALSE(QFileInfo::exists(older));
  EXPECT_TRUE(QFileInfo::exists(running + "/script.lftp"));
  EXPECT_TRUE(QFileInfo::exists(other + "/script.lftp"));
  // A run's own folder is named after this program and readable by the user alone.
  std::unique_ptr<QTemporaryDir> mine = NewTransferFolder();
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(
      mine->path().startsWith(tmp + QStringLiteral("/zarvo-transfer-%1-").arg(QCoreApplication::applicationPid())));
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  EXPECT_EQ(QFile::permissions(mine->path()) & others, QFile::Permissions{});
  EXPECT_EQ(RemoveStaleTransferFolders(), 0);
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
    const TZvSessionCheckStatus unknown = TestSession(Address(), Logs(), Remote(""));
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

    const TZvSessionCheckStatus pinned = TestSession(Address(), Logs(), Remote(""), {}, probe.Pin);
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
    const TZvSessionCheckStatus changed = TestSession(Address(), Logs(), Remote(""), {}, other);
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
