#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <atomic>
#include <thread>

#include "sDVCypher.h"
#include "sDVFiles.h"
#include "uzvServicesData.h"
#include "zvHostServers.h"
#include "zvSiteTestSupport.h"
#include "zvTestSupport.h"

namespace test_uzvServicesData {

using zvtest::CommandLines;
using zvtest::FilesBelow;
using zvtest::ReadBytes;
using zvtest::SiteTest;
using zvtest::WriteBytes;

const QString kUser = zvtest::kHostUser;
const QString kPassword = zvtest::kHostPassword;

class FtpTest : public SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    zvtest::NeedFtpTools();
    FHost = PathOf(QStringLiteral("host"));
    QDir().mkpath(FHost + QStringLiteral("/www"));
    // A temporary folder of the test's own, so that the transfer's private folders of tests
    // running in parallel are not counted as left behind.
    FOldTmp = qgetenv("TMPDIR");
    QDir().mkpath(PathOf(QStringLiteral("tmp")));
    qputenv("TMPDIR", PathOf(QStringLiteral("tmp")).toLocal8Bit());
    SettingsIni().WriteString("General", "Language", "en");
    FSite = NewSite();
    // No service keeps data until a test turns one on.
    FSite->SetUseISBlog(false);
    FSite->SetUseISPoll(false);
    FSite->SetUseISMailingList(false);
    FSite->SetUseISDownloadFiles(false);
    FSite->SetUseISDownloadFilesOrders(false);
    FSite->SetUseISForm2mailSaveOrders(false);
    FSite->SetUseAccounts(false);
    EXPECT_FALSE(FSite->GetUseIServiceData());
  }
  void TearDown() override {
    FServer.Stop();
    FSite.reset();
    if (FOldTmp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", FOldTmp);
    SiteTest::TearDown();
  }
  // Starts the server (FTP over explicit TLS with a certificate file) and points the site at it.
  void StartServer(const QString& certFile = QString()) {
    ASSERT_TRUE(FServer.Start(FHost, kUser, kPassword, certFile, PathOf(QStringLiteral("server.log"))));
    FPort = FServer.Port();
    TXMLParser* d = FSite->XMLData();
    d->WriteString("site.host.host_name", "<Customize>");
    // Written on Windows: the folder after a backslash.
    d->WriteString("site.host.ftp_server", QStringLiteral(" 127.0.0.1:%1\\www ").arg(FPort));
    d->WriteString("site.host.login", kUser);
    d->WriteString("site.host.publish_chk_sum", EncodeFieldText(kPassword, CypherSettings().HostPasswordKey));
  }
  QString Host(const QString& rel) const { return FHost + QStringLiteral("/www/") + rel; }
  QString Local(const QString& rel) const { return FSite->DirOutputDesign() + rel; }
  QString Logs() const {
    QString all;
    for (const QString& f : FilesBelow(FSite->DirData() + "_temp"))
      all += QString::fromUtf8(ReadBytes(FSite->DirData() + "_temp" + f));
    return all + HeadlessAppServices().LogLines().join('\n') + HeadlessAppServices().Messages().join('\n');
  }
  void ExpectNoSecretIn(const QString& text) const {
    EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8(QUrl::toPercentEncoding(kPassword)))) << text.toStdString();
  }

  QString FHost;
  QByteArray FOldTmp;
  int FPort = 0;
  zvtest::TLoopbackFtp FServer;
  std::unique_ptr<TZvSite> FSite;
};

TEST(TransferScript, ArgumentsAreQuotedOrRefused) {
  struct Case {
    QString text, quoted;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"a b;!touch x&", "\"a b;!touch x&\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {"two\nlines", ""},
      {"tab\there", ""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(LftpQuote(c.text), c.quoted) << c.text.toStdString();
}

TEST(TransferScript, OnlyPlainAddressesAreRequestNames) {
  for (const char* good : {"ann@example.org", "a.b-c_d+e%f@mail.example.co.uk", "X@Y.ORG"})
    EXPECT_TRUE(IsPlainEmailAddress(good)) << good;
  for (const char* bad : {"", "x;!touch pwned;", "ann@example", "ann@@example.org", "a b@example.org",
                          "ann@example.org\nrm x", "\"q\"@example.org", "ann@-x.org", "../x@example.org/.."})
    EXPECT_FALSE(IsPlainEmailAddress(bad)) << bad;
}

TEST_F(FtpTest, ScriptRunsWithoutThePasswordInLogsOrTheProcessList) {
  StartServer();
  WriteBytes(Host("hello.txt"), "hi");
  std::atomic<bool> stop = false, sawTool = false, sawSecret = false;
  std::thread watcher([&] {
    while (!stop) {
      for (const QString& line : CommandLines()) {
        if (line.contains(QLatin1String("lftp --norc"))) sawTool = true;
        if (line.contains(kPassword) || line.contains(QString::fromUtf8(QUrl::toPercentEncoding(kPassword))))
          sawSecret = true;
      }
      QThread::msleep(5);
    }
  });
  QStringList lines;
  const QString error = IS_ExecFTPScript(*FSite, "echo \"step one\"\r\nget hello.txt -o " + LftpQuote(PathOf("got.txt")) +
                                                     "\r\nsleep 1\r\necho done",
                                         {}, {}, {}, {}, [&](const QString& l) { lines << l; });
  stop = true;
  watcher.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReadBytes(PathOf("got.txt")), "hi");
  EXPECT_EQ(lines, (QStringList{"step one", "done"}));
  EXPECT_TRUE(sawTool);
  EXPECT_FALSE(sawSecret);
  EXPECT_TRUE(QFileInfo::exists(FSite->DirData() + "_temp/ExecFTPScriptOnHost.ftplog.txt"));
  EXPECT_TRUE(QFileInfo::exists(FSite->DirData() + "_temp/ExecFTPScriptOnHost.ftplog.live.txt"));
  ExpectNoSecretIn(Logs());
  // No script is left behind.
  EXPECT_TRUE(QDir(QDir::tempPath()).entryList({"zarvo-transfer-*"}, QDir::AllEntries).isEmpty());
}

TEST_F(FtpTest, FailuresAreReportedAndAWrongFolderRunsNothing) {
  StartServer();
  WriteBytes(Host("keep.txt"), "k");
  struct Case {
    const char* name;
    QString url, password, script;
  };
  const Case cases[] = {
      {"wrong password", {}, "wrong", "ls"},
      {"missing file", {}, {}, "get nothing.txt -o " + LftpQuote(PathOf("n.txt"))},
      {"missing folder", QStringLiteral("127.0.0.1:%1/nowhere").arg(FPort), {}, "rm keep.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString error = IS_ExecFTPScript(*FSite, c.script, c.url, {}, c.password);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.endsWith("\r\n"));
    ExpectNoSecretIn(error);
  }
  EXPECT_TRUE(QFileInfo::exists(Host("keep.txt")));
  ExpectNoSecretIn(Logs());
}

TEST_F(FtpTest, AnUnknownCertificateIsRefused) {
  const QString cert = PathOf("cert.pem");
  ASSERT_TRUE(zvtest::MakeCertificate(cert));
  StartServer(cert);
  WriteBytes(Host("secret.txt"), "s");
  const QString error = IS_ExecFTPScript(*FSite, "get secret.txt -o " + LftpQuote(PathOf("s.txt")), {}, {}, {}, "tls");
  EXPECT_TRUE(error.contains("ertificate")) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(PathOf("s.txt")));
  // The site's own mode 1 is the same.
  FSite->XMLData()->WriteInteger("site.host.ftp_server_mode", 1);
  EXPECT_FALSE(IS_ExecFTPScript(*FSite, "ls").isEmpty());
}

TEST_F(FtpTest, BackupFetchesTheMasksAndMergesTheMailingList) {
  StartServer();
  FSite->SetUseISMailingList(true);
  FSite->ImportContact("Old", "old@example.org");
  FSite->ImportContact("Kept", "kept@example.org");
  WriteBytes(Host("_iserv/zvsc/data/a.state"), "a");
  WriteBytes(Host("_iserv/zvsc/data/b.bak"), "b");
  WriteBytes(Host("_iserv/zvsc/data/old/c.invoice.html"), "c");
  WriteBytes(Host("_iserv/zvsc/orders/o.txt"), "o");
  WriteBytes(Host("_iserv/accounts/data/u/profile"), "p");
  WriteBytes(Host("_iserv/mailinglist/data/new@example.org.sub"), "");
  WriteBytes(Host("_iserv/mailinglist/data/old@example.org.unsub"), "");
  WriteBytes(Host("_iserv/mailinglist/data/x;!touch pwned;.sub"), "");
  WriteBytes(Host("_iserv/mailinglist/data/other.txt"), "");
  // A local copy that the preview and publish output must not keep.
  WriteBytes(FSite->DirOutputPreview() + "_iserv/blog/data/stale.txt", "s");
  const QString pwned = QDir::currentPath() + "/pwned";
  QFile::remove(pwned);

  ASSERT_TRUE(IS_BackupData(*FSite, true, true)) << Logs().toStdString();

  EXPECT_EQ(FilesBelow(Local("_iserv")),
            (QStringList{"/accounts/data/u/profile", "/mailinglist/contacts_add.txt", "/mailinglist/contacts_del.txt",
                         "/mailinglist/data/x;!touch pwned;.sub", "/zvsc/data/a.state", "/zvsc/data/old/c.invoice.html"}));
  for (const char* folder : {"booking", "blog", "poll", "dlfiles"})
    EXPECT_TRUE(QFileInfo(Local(QString("_iserv/%1/data").arg(folder))).isDir()) << folder;
  EXPECT_FALSE(QFileInfo::exists(FSite->DirOutputPreview() + "_iserv/blog/data"));
  EXPECT_EQ(ReadBytes(Local("_iserv/mailinglist/contacts_add.txt")), "new@example.org\r\n");
  EXPECT_EQ(ReadBytes(Local("_iserv/mailinglist/contacts_del.txt")), "old@example.org\r\n");
  // The merged requests are gone from the host; the others stay.
  EXPECT_EQ(FilesBelow(Host("_iserv/mailinglist/data")), (QStringList{"/other.txt", "/x;!touch pwned;.sub"}));
  EXPECT_FALSE(QFileInfo::exists(pwned));
  EXPECT_TRUE(FilesBelow(FHost).filter("pwned").size() == 1); // only the request file itself

  ASSERT_TRUE(FSite->FindContact("new@example.org"));
  EXPECT_EQ(FSite->FindContact("new@example.org")->ReadString("name"), "new@example.org");
  EXPECT_FALSE(FSite->FindContact("old@example.org"));
  EXPECT_TRUE(FSite->FindContact("kept@example.org"));
  EXPECT_FALSE(FSite->FindContact("x;!touch pwned;"));
  EXPECT_TRUE(FSite->XMLData()->FindTag("site.iserv.lastdatabackup"));
  const QStringList messages = HeadlessAppServices().Messages();
  EXPECT_TRUE(messages.contains("i-Services Data Backup"));
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.last().startsWith("The i-Services data of your website have been successfully backuped to your computer."))
      << messages.last().toStdString();
  EXPECT_TRUE(messages.last().contains("1 new contact has subscribed"));
  EXPECT_TRUE(messages.last().contains("1 former contact has unsubscribed"));
  ExpectNoSecretIn(Logs());

  // The site keeps the new subscriber.
  ASSERT_TRUE(FSite->Save());
  const QByteArray contacts = ReadBytes(FSite->DirData() + "contacts.xml");
  EXPECT_TRUE(contacts.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(contacts.contains("<email>new@example.org</email>"));
  EXPECT_FALSE(contacts.contains("old@example.org"));
}

// A subscription request leaves the host only once the contact it brought is on disk: with a
// contacts file that cannot be written, the requests wait on the host for the next backup.
TEST_F(FtpTest, BackupKeepsTheRequestsWhileTheContactsCannotBeSaved) {
  StartServer();
  FSite->SetUseISMailingList(true);
  WriteBytes(Host("_iserv/mailinglist/data/new@example.org.sub"), "");
  WriteBytes(FSite->DirData() + "contacts.xml", "not a contacts file");
  FSite->FUnreadableFiles << FSite->DirData() + "contacts.xml";

  ASSERT_TRUE(IS_BackupData(*FSite, false, true)) << Logs().toStdString();
  EXPECT_EQ(FilesBelow(Host("_iserv/mailinglist/data")), QStringList{"/new@example.org.sub"});
  EXPECT_EQ(ReadBytes(FSite->DirData() + "contacts.xml"), "not a contacts file");
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("could not be saved")) << Logs().toStdString();

  // Once the contacts can be written, the next backup saves them and clears the host.
  FSite->FUnreadableFiles.clear();
  ASSERT_TRUE(IS_BackupData(*FSite, false, false)) << Logs().toStdString();
  EXPECT_TRUE(FilesBelow(Host("_iserv/mailinglist/data")).isEmpty());
  EXPECT_TRUE(ReadBytes(FSite->DirData() + "contacts.xml").contains("<email>new@example.org</email>"));
}

// The scripts keep what they store about people in a private sub-folder of each data folder:
// the backup fetches it and merges the requests found there, and a restore of a backup
// holding it sends only it, never the former layout's leftovers beside it.
TEST_F(FtpTest, BackupAndRestoreFindThePrivateFolders) {
  StartServer();
  FSite->SetUseISMailingList(true);
  FSite->SetUseAccounts(true);
  const QString hidden = "p0123456789abcdef0123456789abcde";
  WriteBytes(Host("_iserv/mailinglist/data/" + hidden + "/new@example.org.sub"), "");
  WriteBytes(Host("_iserv/mailinglist/data/" + hidden + "/x;!touch pwned;.sub"), "");
  WriteBytes(Host("_iserv/accounts/data/" + hidden + "/emails.json"), "{\"a@b.org\":\"0123456789abcdef\"}");
  // Left locally by a backup made before the scripts moved their data.
  WriteBytes(Local("_iserv/accounts/data/emails.json"), "{}");

  ASSERT_TRUE(IS_BackupData(*FSite, true, false)) << Logs().toStdString();
  EXPECT_TRUE(FSite->FindContact("new@example.org"));
  EXPECT_EQ(FilesBelow(Host("_iserv/mailinglist/data")), QStringList{"/" + hidden + "/x;!touch pwned;.sub"});
  EXPECT_EQ(ReadBytes(Local("_iserv/accounts/data/" + hidden + "/emails.json")), "{\"a@b.org\":\"0123456789abcdef\"}");

  DeleteFolderTree(Host("_iserv"));
  ASSERT_TRUE(IS_RestoreData(*FSite, true, false, false)) << Logs().toStdString();
  EXPECT_EQ(FilesBelow(Host("_iserv/accounts")), QStringList{"/data/" + hidden + "/emails.json"});
  EXPECT_EQ(ReadBytes(Host("_iserv/accounts/data/" + hidden + "/emails.json")), "{\"a@b.org\":\"0123456789abcdef\"}");
}

TEST_F(FtpTest, BackupWithoutHostOrServiceDataDoesNothing) {
  EXPECT_FALSE(IS_BackupData(*FSite, true, true));
  EXPECT_EQ(HeadlessAppServices().Messages(),
            QStringList{"Please configure your web hosting and publish your website before using this function."});
  EXPECT_FALSE(IS_RestoreData(*FSite, true, true, false));
  HeadlessAppServices().Reset();
  StartServer();
  EXPECT_FALSE(IS_BackupData(*FSite, true, true));
  EXPECT_FALSE(IS_RestoreData(*FSite, true, true, false));
  EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(FSite->DirData() + "_temp/ExecFTPScriptOnHost.ftplog.txt"));
}

TEST_F(FtpTest, BackupFailureIsReportedAndKeepsTheLastBackupDateAndEveryRowIsAnnounced) {
  StartServer();
  FSite->SetUseISMailingList(true);
  FSite->XMLData()->WriteString("site.host.publish_chk_sum", EncodeFieldText("wrong", CypherSettings().HostPasswordKey));
  EXPECT_FALSE(IS_BackupData(*FSite, true, true));
  EXPECT_FALSE(FSite->XMLData()->FindTag("site.iserv.lastdatabackup"));
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith(
      "An error has occurred while backing up the i-Services data of your website to your computer:"));
  // With the right password: every row announced itself, in order, in English wording.
  FSite->XMLData()->WriteString("site.host.publish_chk_sum", EncodeFieldText(kPassword, CypherSettings().HostPasswordKey));
  // A published site, none of whose services has data yet.
  WriteBytes(Host("_iserv/common/com.php"), "");
  ASSERT_TRUE(IS_BackupData(*FSite, true, false));
  EXPECT_TRUE(FSite->XMLData()->FindTag("site.iserv.lastdatabackup"));
  const QString live = QString::fromUtf8(ReadBytes(FSite->DirData() + "_temp/ExecFTPScriptOnHost.ftplog.live.txt"));
  QStringList rows;
  for (const QString& line : live.split("\r\n"))
    if (line.endsWith("...")) rows << line;
  EXPECT_EQ(rows, (QStringList{"Backing up bookings data...", "Backing up user comments data...",
                               "Backing up polls data...", "Backing up download files data...",
                               "Backing up orders data...", "Updating contact list...",
                               "Backing up customer accounts data..."}))
      << live.toStdString();
}

TEST_F(FtpTest, RestoreSendsTheRowsWhoseConditionHolds) {
  StartServer();
  // No backup yet: refused, nothing sent.
  FSite->SetUseISBlog(true);
  WriteBytes(Local("_iserv/blog/data/comments.xml"), "<c/>");
  EXPECT_FALSE(IS_RestoreData(*FSite, true, true, true));
  EXPECT_EQ(HeadlessAppServices().Messages(),
            QStringList{"Sorry, Zarvo can't find any available backup of your i-Services data to restore"});
  EXPECT_TRUE(FilesBelow(Host("")).isEmpty());

  FSite->XMLData()->WriteDateTime("site.iserv.lastdatabackup", QDateTime::currentDateTime());
  FSite->XMLData()->WriteBool("site.iserv.ask_for_is_data_restore", true);
  FSite->SetUseISPoll(true);          // on, but no local data: no row
  FSite->SetUseISDownloadFiles(true); // on, no local data: a row all the same
  FSite->SetUseAccounts(false);       // off, with local data: no row
  WriteBytes(Local("_iserv/accounts/data/u.json"), "{}");
  WriteBytes(Local("_iserv/mailinglist/data/a@b.org.sub"), "");
  WriteBytes(Local("_iserv/zvsc/data/a.state"), "a"); // orders not saved: no row

  // Refusing either confirmation sends nothing.
  for (int refused : {0, 1}) {
    HeadlessAppServices().Reset();
    if (refused == 1) HeadlessAppServices().QueueButton(mbYes);
    HeadlessAppServices().QueueButton(mbNo);
    EXPECT_FALSE(IS_RestoreData(*FSite, true, true, true));
    EXPECT_TRUE(FilesBelow(Host("")).isEmpty());
  }
  HeadlessAppServices().Reset();
  HeadlessAppServices().QueueButton(mbYes);
  HeadlessAppServices().QueueButton(mbYes);
  ASSERT_TRUE(IS_RestoreData(*FSite, true, true, true)) << Logs().toStdString();
  EXPECT_EQ(FilesBelow(Host("")), QStringList{"_iserv/blog/data/comments.xml"});
  EXPECT_TRUE(QFileInfo(Host("_iserv/dlfiles/data")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Host("_iserv/poll")));
  EXPECT_TRUE(HeadlessAppServices().Messages().first().contains(QLocale().toString(
      FSite->XMLData()->ReadDateTime("site.iserv.lastdatabackup"), QLocale::ShortFormat)));
  EXPECT_EQ(HeadlessAppServices().Messages().last(),
            "The i-Services data of your website have been successfully restored to your host space !");
  EXPECT_FALSE(FSite->XMLData()->ReadBool("site.iserv.ask_for_is_data_restore", true));
}

TEST_F(FtpTest, CancellingTheProgressHidesTheEndAndKeepsTheRestoreQuestion) {
  StartServer();
  FSite->SetUseISBlog(true);
  WriteBytes(Local("_iserv/blog/data/comments.xml"), "<c/>");
  FSite->XMLData()->WriteDateTime("site.iserv.lastdatabackup", QDateTime::currentDateTime());
  FSite->XMLData()->WriteBool("site.iserv.ask_for_is_data_restore", true);
  HeadlessAppServices().CancelProgressAfter(0);
  ASSERT_TRUE(IS_RestoreData(*FSite, true, true, false));
  EXPECT_EQ(FilesBelow(Host("")), QStringList{"_iserv/blog/data/comments.xml"});
  EXPECT_TRUE(FSite->XMLData()->ReadBool("site.iserv.ask_for_is_data_restore", false));
  EXPECT_FALSE(HeadlessAppServices().Messages().last().contains("successfully"));
}

} // namespace test_uzvServicesData
