/*
 * Pins down the rules of a publication that can be tested without a host: where files go, which
 * mode a button gives, how the session address is encoded, and what the user is told when
 * something fails. Most tests run a table of inputs against the exact expected text, so a change
 * of wording in the program has to be made here too. The last test works on real files and follows
 * the manifest through a cache of sizes, times and checksums. The tests share no state.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QUrl>

#include "sDVCypher.h"
#include "uzvPublication.h"
#include "uzvSyncRemote.h"
#include "uzvTransferRun.h"
#include "zvTestSupport.h"

namespace test_uzvPublication {

namespace {

// PublishTarget cuts the server text at its first slash: the part before it, port included, is the
// host, the rest is the folder. The folder is put below the login folder with a single slash
// between them, so "h/www" gives "/home/user/www" after a login in "/home/user" and "/www" after
// one in "/". Without a folder the login folder itself is the target, less a slash at its end. In
// the row with "Home" the case differs, so the folder counts as a new one below the login folder.
TEST(PublicationRunRules, TheRemoteFolderLiesBelowTheLoginFolder) {
  const struct {
    const char* server;
    const char* pwd;
    const char* host;
    const char* remote;
  } cases[] = {
      {"h/www", "/home/user", "h", "/home/user/www"},
      {"h/www", "/", "h", "/www"},
      {"h", "/", "h", "/"},
      {"h", "/home/user", "h", "/home/user"},
      {"h", "/home/user/", "h", "/home/user"},
      // A folder already below the login folder is kept as it is (exact case).
      {"h/home/user/www", "/home/user", "h", "/home/user/www"},
      {"h/Home/user/www", "/home/user", "h", "/home/user/Home/user/www"},
      {"h:2121/a/b", "/", "h:2121", "/a/b"},
  };
  for (const auto& c : cases) {
    const TZvPublishTarget t = PublishTarget(c.server, c.pwd);
    EXPECT_EQ(t.Host, c.host) << c.server << " " << c.pwd;
    EXPECT_EQ(t.Remote, c.remote) << c.server << " " << c.pwd;
  }
}

// Ctrl+Shift matters for Changes, where it turns the comparison by size into one by time. Erase
// gives "empty" with or without it.
TEST(PublicationRunRules, TheModeFollowsTheButtonAndCtrlShift) {
  const struct {
    TZvPublishKind kind;
    bool ctrlShift;
    const char* mode;
  } cases[] = {
      {TZvPublishKind::Changes, false, "size"}, {TZvPublishKind::Changes, true, "time"},
      {TZvPublishKind::All, false, "time"},     {TZvPublishKind::Erase, false, "empty"},
      {TZvPublishKind::Erase, true, "empty"},
  };
  for (const auto& c : cases) EXPECT_EQ(PublishMode(c.kind, c.ctrlShift), c.mode) << c.mode << c.ctrlShift;
}

TEST(PublicationRunRules, TheSessionAddressKeepsLoginAndPasswordApartFromTheHost) {
  // Login and password hold the very characters that divide an address, besides a space, a percent
  // sign, quotes and a letter outside ASCII. The "ss" in the password needs no encoding, so it
  // would show in the plain and the encoded form alike; the check of the redacted text at the end
  // relies on this.
  const QString login = QStringLiteral("web@master:1"), password = QString::fromUtf8("p:@ss w%rd/\"q'ü+");
  const QString a = TransferAddress("ftp://", login, password, "127.0.0.1:2121");
  EXPECT_TRUE(a.endsWith("@127.0.0.1:2121")) << a.toStdString();
  const QString userInfo = a.mid(6, a.lastIndexOf('@') - 6);
  EXPECT_EQ(userInfo.count(':'), 1) << "only the separator stays a colon";
  EXPECT_FALSE(userInfo.contains('@'));
  EXPECT_FALSE(userInfo.contains(' '));
  EXPECT_FALSE(userInfo.contains('/'));
  // Decoding must give back the original texts. The split at the colon is sound because the count
  // above has shown that there is just one.
  EXPECT_EQ(QUrl::fromPercentEncoding(userInfo.section(':', 1).toUtf8()), password);
  EXPECT_EQ(QUrl::fromPercentEncoding(userInfo.section(':', 0, 0).toUtf8()), login);
  // What the transfer logs keep of it holds no form of the password.
  EXPECT_FALSE(RedactAddressSecret("open " + a, a).contains("ss"));
}

TEST(PublicationRunRules, AdviceRowsFollowTheHostPreset) {
  const QString activation = "Please ensure that your web space has already been activated by visiting your host "
                             "account at the following address :";
  const QString a = "For more information about your web space account and its usage please visit the following "
                    "address of your host :";
  const QString b = "To know more about your web space account, its usage and recommendations, please contact your "
                    "host or visit their website.";
  const QString note = "Note: Some web hosts may require that you activate manually your web space account to enable "
                       "the publication of your web pages.";
  const struct {
    const char* name;
    const char *host, *activate, *support, *web;
    QString advice1, url1;
    bool showUrl1;
    QString advice2, url2;
    bool showAdvice2, showUrl2;
  } cases[] = {
      {"H empty", "", "act.example", "sup.example", "web.example",
       "Your host is not correctly saved. Please reconfigure it.", "", false, "", "", false, false},
      {"ACTIVATE+SUPPORT", "H", "act.example", "https://sup.example", "web.example", activation,
       "http://act.example", true, a, "https://sup.example", true, true},
      {"ACTIVATE", "H", "act.example", "", "web.example", activation, "http://act.example", true, b,
       "http://web.example", true, true},
      {"ACTIVATE, no WEB", "H", "act.example", "", "", activation, "http://act.example", true, b, "", true, true},
      {"SUPPORT", "H", "", "sup.example", "web.example", a, "http://sup.example", true, b, "http://web.example", true,
       true},
      {"none", "H", "", "", "web.example", b, "http://web.example", true, note, "", true, false},
      {"none, no WEB", "H", "", "", "", b, "", false, note, "", true, false},
  };
  // The flags are checked apart from the texts, because an empty address does not always go with a
  // hidden one.
  for (const auto& c : cases) {
    const TZvPublishAdvice r = PublishErrorAdvice(c.host, c.activate, c.support, c.web);
    EXPECT_EQ(r.Advice1, c.advice1) << c.name;
    EXPECT_EQ(r.Url1, c.url1) << c.name;
    EXPECT_EQ(r.ShowUrl1, c.showUrl1) << c.name;
    EXPECT_EQ(r.Advice2, c.advice2) << c.name;
    EXPECT_EQ(r.Url2, c.url2) << c.name;
    EXPECT_EQ(r.ShowAdvice2, c.showAdvice2) << c.name;
    EXPECT_EQ(r.ShowUrl2, c.showUrl2) << c.name;
  }
}

TEST(PublicationRunRules, QuestionsAndMessagesOfTheChecks) {
  // No flag set means no question, and the empty text tells the caller so.
  EXPECT_EQ(DeactivatedServicesQuestion(0), "");
  // One service gives the singular wording, "i-service is used".
  const QString one = DeactivatedServicesQuestion(zsfForm2mail);
  EXPECT_TRUE(one.startsWith("The following i-service is used on your website but has been deactivated :\r\n\r\n"
                             "- Forms (including order form) sent by emails\r\n\r\nWe strongly"))
      << one.toStdString();
  // Several services give the plural and one line each. Flags joined by "|" carry no order, so the
  // order of the lines is the one of the function itself.
  const QString three = DeactivatedServicesQuestion(zsfForm2mail | zsfPoll | zsfMailingList);
  EXPECT_TRUE(three.startsWith("The following i-services are used"));
  EXPECT_TRUE(three.contains("- Forms (including order form) sent by emails\r\n- Poll\r\n- Mailing List\r\n\r\nWe"));
  EXPECT_FALSE(three.contains("User comments"));

  // Warnings alone show nothing; a blocking issue shows every issue on its own line, without
  // the texts in parentheses, as rich text (line breaks as <br>); the report's program links
  // keep their text, the banner's brackets are plain ones, the signs those given.
  EXPECT_EQ(LegalWarningMessage(QString::fromUtf8("⚠ No cookie banner (YouTube)"), "en"), "");
  // The footer and YouTube remarks in plain parentheses go, while the special brackets around GDPR
  // turn into plain ones and stay: they must not be exchanged before the remarks are removed, or
  // GDPR would be lost with them. The blank line and the spaces before the arrow disappear, and of
  // the link only its text is left inside the bold tags. The warning line is shown because a
  // blocking issue is there too.
  const QString legal = LegalWarningMessage(
      QString::fromUtf8("⛔ Not compliant ⟮ <i>GDPR</i> ⟯\r\n⛔ No terms page (footer)\r\n"
                        "⚠ No cookie banner (YouTube)\r\n\r\n     → <b><a:zv-action:x>Get them</a></b>"),
      "fr");
  EXPECT_EQ(legal,
            QString::fromUtf8("<b>Zarvo has detected the following legal and privacy issues on your website</b><br>"
                              "⛔ Not compliant ( <i>GDPR</i> )<br>⛔ No terms page<br>⚠ No cookie banner<br>"
                              "→ <b>Get them</b><br><br>For more information please go to <b>Publish › "
                              "Website Optimizer</b>"));
  EXPECT_FALSE(legal.contains("\r\n"));
  // The closing sentence depends on the language: for "en" the word "please" is followed directly
  // by the menu path, for "fr" by "go to" first.
  EXPECT_TRUE(LegalWarningMessage(QString::fromUtf8("⛔ x"), "en").contains(QString::fromUtf8("please <b>Publish ›")));
  TZvLegalSigns signs;
  signs.Blocking = "X";
  signs.Warning = "!";
  // Both signs are exchanged for the given ones, each line keeping its own kind.
  EXPECT_TRUE(LegalWarningMessage(QString::fromUtf8("⛔ a\r\n⚠ b"), "en", signs).contains("<br>X a<br>! b<br>"));

  // The support text: the details, then the last 20 lines that are not blank.
  QStringList lines;
  for (int i = 1; i <= 25; ++i) lines << (i % 5 == 0 ? QStringLiteral("  ") : QStringLiteral("line %1").arg(i));
  const QString text = PublishSupportText("failed", lines);
  EXPECT_TRUE(text.startsWith("failed\r\n--\r\nline 6\r\nline 7\r\n")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("line 24\r\n"));
  EXPECT_EQ(text.count("\r\n"), 2 + 16);
}

// PublishFailureReasons works on the lines of the log, turning each known form into a sentence for
// the user. The first table gives it one line at a time, the second whole logs, where reasons have
// to be weighed against each other. The last part adds the end of the log itself.
TEST(PublicationRunRules, AFailureIsToldInPlainWordsWithTheEndOfTheLog) {
  struct Case {
    const char* message; // as the transfer reports it
    const char* reason;
  };
  // The same words lead to different reasons by what stands around them. "max-retries exceeded"
  // means a refused login with "Permission denied" in parentheses, an unreachable host with
  // "Connection refused", a broken connection with a file after "put:", and a silent host with
  // nothing but "cd:". A 550 is a missing folder or a refusal, depending on its text. Where only
  // the temporary name is known, "./_iserv/.htzv.x.php.part" is turned back into "_iserv/x.php".
  const Case cases[] = {
      {"cd: Login failed: 530 Authentication failed.", "The host refused the login name or the password."},
      {"cd: Fatal error: max-retries exceeded (root@127.0.0.1: Permission denied (publickey).)",
       "The host refused the login name or the password."},
      {"cd: Access failed: 550 No such file or directory. (/www/site)",
       "The folder /www/site was not found on the host."},
      {"put: ./index.php: Access failed: 550 Permission denied. (./.in.index.php.part)",
       "The host refused the file index.php (it answered \"550 Permission denied.\")."},
      {"put: ./_iserv/x.php: Access failed: 553 Not allowed. (./_iserv/.in.x.php.part)",
       "The host refused the file _iserv/x.php (it answered \"553 Not allowed.\")."},
      {"put: ./_scripts/new.js: Fatal error: max-retries exceeded",
       "The connection to the host broke off while the file _scripts/new.js was sent, also when tried again."},
      {"cd: Fatal error: max-retries exceeded (Connection refused)",
       "The host could not be reached. Check the host's name and your Internet connection."},
      {"open: ftp.example.invalid: Name or service not known",
       "The host could not be reached. Check the host's name and your Internet connection."},
      {"Check: \"_scripts/search/search.js\" holds 65536 bytes on the host instead of 200000.",
       "The file _scripts/search/search.js did not reach the host whole."},
      {"Check: \"a b.html\" is not on the host after its transfer.", "The file a b.html did not reach the host whole."},
      {"The transfer was stopped.", "The transfer was stopped."},
      // The publishing folder refused, or not found, over FTP and SFTP.
      {"cd: Access failed: 550 Permission denied. (/www)",
       "The host refused to open the folder /www (it answered \"550 Permission denied.\")."},
      {"cd: Access failed: Permission denied (/home/web/www)",
       "The host refused to open the folder /home/web/www (it answered \"Permission denied\")."},
      {"cd: Access failed: No such file (/home/web/www)", "The folder /home/web/www was not found on the host."},
      {"cd: Access failed: 550 /www: not found. (/www)", "The folder /www was not found on the host."},
      // A file refused under its temporary name; one the host would not let be replaced.
      {"put: Access failed: 553 Not allowed. (./_iserv/.htzv.x.php.part)",
       "The host refused the file _iserv/x.php (it answered \"553 Not allowed.\")."},
      {"Replace: the host refuses to replace \"img/a b.png\".",
       "The host refuses to replace the file img/a b.png: it lets the new copy neither take the former one's name "
       "nor remove the former one first."},
      // The login, the host not reached.
      {"cd: Login failed: Login incorrect", "The host refused the login name or the password."},
      {"cd: Fatal error: max-retries exceeded (No route to host)",
       "The host could not be reached. Check the host's name and your Internet connection."},
      // A key or certificate that is not the one accepted.
      {"The key that 127.0.0.1:2222 shows is not the key accepted for this site: the connection was refused. If the "
       "host has changed its key, check the new one and accept it.",
       "The key that 127.0.0.1:2222 shows is not the key accepted for this site: the connection was refused. If the "
       "host has changed its key, check the new one and accept it."},
      {"The key that ftp.example.org:21 shows is not known: the connection was refused. Check the host's key and "
       "accept it first.",
       "The key that ftp.example.org:21 shows is not known: the connection was refused. Check the host's key and "
       "accept it first."},
      {"Host key verification failed.",
       "The host's key is not the one accepted for this site: the connection was refused."},
      {"cd: Fatal error: Certificate verification: Not trusted (AB:CD)",
       "The host's certificate was refused: this computer does not trust it, and it is not the one accepted for this "
       "site."},
      // No room left.
      {"Host reply: 452 Insufficient storage space in system.",
       "The host has no room left for the files: free some space on your web space or ask your host for more."},
      {"put: Access failed: 552 Exceeded storage allocation. (./.htzv.big.zip.part)",
       "The host has no room left for the files: free some space on your web space or ask your host for more."},
      // A transfer broken off with a "426" whose words say the disk is full (ProFTPD).
      {"Host reply: 426 Transfer aborted. No space left on device",
       "The host has no room left for the files: free some space on your web space or ask your host for more."},
      // A folder the host would not make, or write into.
      {"Folder: the host refused to create \"_iserv/common\" (it answered \"550 Permission denied.\").",
       "The host refused to create the folder _iserv/common (it answered \"550 Permission denied.\")."},
      {"Folder: the host refused to write into \"_iserv\" (it answered \"550 Permission denied.\").",
       "The host refused to write into the folder _iserv (it answered \"550 Permission denied.\")."},
      // The host stopped answering.
      {"Stalled: no progress for 60 s while sending \"_media/big photo.jpg\".",
       "The host stopped answering while the file _media/big photo.jpg was sent."},
      {"Stalled: no progress for 60 s.", "The host stopped answering: nothing was sent or received for 60 seconds."},
      {"cd: Fatal error: max-retries exceeded", "The host stopped answering while the publishing folder was opened."},
  };
  // Each reason ends with a line break, also when there is only one.
  for (const Case& c : cases)
    EXPECT_EQ(PublishFailureReasons(QString::fromUtf8(c.message) + "\r\n"), QString::fromUtf8(c.reason) + "\r\n")
        << c.message;
  // A reason does not repeat what another says better: a host without room, or silent, broke
  // off nothing; a refused key is told once, in the driver's words; lines of no known form
  // are left to the end of the log when a known one is there, and told when none is.
  struct Run {
    // The log may hold several lines, divided by "\r\n" as the transfer writes them.
    const char* log;
    const char* reasons;
  };
  // In the first run two lines would each give a reason, but the lack of room explains the broken
  // connection, so one sentence is left; "Stalled" wins over it in the same way. Two files that
  // broke off are two reasons, as their names differ. "something odd happened" is dropped next to
  // a failed login, but kept word for word when no line is understood, so that the user is never
  // left without a reason. In the last run "Host gone" replaces the reason of the "put:" line, and
  // the progress follows it.
  const Run runs[] = {
      {"put: ./a.zip: Fatal error: max-retries exceeded\r\nHost reply: 452 Insufficient storage space.\r\n",
       "The host has no room left for the files: free some space on your web space or ask your host for more.\r\n"},
      {"put: ./big.bin: Fatal error: max-retries exceeded\r\nStalled: no progress for 3 s while sending "
       "\"big.bin\".\r\n",
       "The host stopped answering while the file big.bin was sent.\r\n"},
      {"The key that h:22 shows is not the key accepted for this site: the connection was refused. If the host has "
       "changed its key, check the new one and accept "
       "it.\r\n@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\r\n"
       "@    WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!     @\r\nHost key verification failed.\r\n",
       "The key that h:22 shows is not the key accepted for this site: the connection was refused. If the host has "
       "changed its key, check the new one and accept it.\r\n"},
      {"put: ./a.html: Fatal error: max-retries exceeded\r\nput: ./b.html: Fatal error: max-retries exceeded\r\n",
       "The connection to the host broke off while the file a.html was sent, also when tried again.\r\n"
       "The connection to the host broke off while the file b.html was sent, also when tried again.\r\n"},
      {"something odd happened\r\ncd: Login failed: 530 Login incorrect.\r\n",
       "The host refused the login name or the password.\r\n"},
      {"something odd happened\r\nand more of it\r\n", "something odd happened\r\nand more of it\r\n"},
      // A host gone in the middle of the run is neither unreachable nor broken off, and the run
      // says how far it came.
      {"put: ./p09.html: Fatal error: max-retries exceeded (Connection refused)\r\nHost gone: \"127.0.0.1:2121\".\r\n"
       "Progress: 8 of 40 files were sent; not sent: p09.html, p10.html and 30 more.\r\n",
       "The host 127.0.0.1:2121 stopped accepting connections.\r\n"
       "8 of 40 files were sent; not sent: p09.html, p10.html and 30 more.\r\n"},
  };
  for (const Run& r : runs)
    EXPECT_EQ(PublishFailureReasons(QString::fromUtf8(r.log)), QString::fromUtf8(r.reasons)) << r.log;
  // Each reason once; "Not connected" after a failed login says nothing more.
  EXPECT_EQ(PublishFailureReasons("cd: Login failed: 530 Login incorrect.\r\nls: Not connected\r\n"
                                  "cd: Login failed: 530 Login incorrect.\r\n"),
            "The host refused the login name or the password.\r\n");
  // The details: the reasons, then the last lines of the log that are not blank.
  QStringList log;
  // Each line is followed by a blank one, 24 entries in all.
  for (int i = 1; i <= 12; ++i) log << QStringLiteral("line %1").arg(i) << "  ";
  EXPECT_EQ(PublishFailureDetails("cd: Login failed: 530 Login incorrect.\r\n", log, 3),
            "The host refused the login name or the password.\r\n\r\nThe last lines of the transfer:\r\n"
            "line 10\r\nline 11\r\nline 12\r\n");
}

// Gives the manifest test a temporary folder of its own, where it can write files and change their
// times.
class PublicationRunManifest : public zvtest::TempDirTest {};

// The listing reads a file again only when its size or time changed since the cache was
// written; a file whose content alone changed behind the cache's back shows that.
TEST_F(PublicationRunManifest, TheTimesCacheSparesOnlyFilesWhoseSizeAndTimeAreUnchanged) {
  // The cache lies outside the folder that is listed, so it does not turn up in the manifest as a
  // file to publish.
  const QString site = PathOf("publish"), times = PathOf("logs/") + ZvPubTimesName;
  WriteFile("publish/a.html", "aaaa");
  WriteFile("publish/sub/b.html", "bbbb");
  // There is no cache yet, so this call reads both files and writes the cache, which the next
  // checks confirm.
  const QString first = ListPubFiles(site, times);
  EXPECT_EQ(first, ListPubFiles(site)) << "the cache changes nothing in the manifest";
  ASSERT_TRUE(QFileInfo::exists(times));

  // Replaces the content and then sets the modification time itself: the former one, read before
  // writing, or one 5 seconds later, a step large enough for file systems that store times
  // coarsely. ASSERT_TRUE can be used here because the lambda returns nothing.
  const auto rewrite = [&](const QString& file, const QByteArray& bytes, bool keepTime) {
    const QDateTime time = QFileInfo(file).lastModified();
    zvtest::WriteBytes(file, bytes);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(keepTime ? time : time.addSecs(5), QFileDevice::FileModificationTime);
  };
  // Taken before the file changes, as this is the checksum that the cache holds for it.
  const QString oldA = GetFileCRC32(site + "/a.html");
  // Old and new content are both 4 bytes long, so for a.html size and time stay the same and
  // nothing but the content tells of the change. sub/b.html keeps its size too, and only its later
  // time gives it away.
  rewrite(site + "/a.html", "AAAA", true);
  rewrite(site + "/sub/b.html", "BBBB", false);
  // Without this the next check would prove nothing, since old and new checksum could be the same.
  ASSERT_NE(GetFileCRC32(site + "/a.html"), oldA);
  const QString second = ListPubFiles(site, times);
  // The outdated checksum is expected on purpose: it shows that a.html was not read again. This is
  // the price of the cache, which callers avoid by listing without one.
  EXPECT_TRUE(second.startsWith("a.html*<size>4</size><crc32>" + oldA + "</crc32>\r\n"))
      << "same size and time: the cached CRC-32; " << second.toStdString();
  // The manifest writes folders with a backslash, whereas the path given to GetFileCRC32 uses a
  // slash.
  EXPECT_TRUE(second.contains("sub\\b.html*<size>4</size><crc32>" + GetFileCRC32(site + "/sub/b.html")))
      << second.toStdString();
  // Without the cache every file is read.
  EXPECT_TRUE(ListPubFiles(site).contains("a.html*<size>4</size><crc32>" + GetFileCRC32(site + "/a.html")));
  // A cache that is not ours is ignored.
  zvtest::WriteBytes(times, "a.html\tx\t1\t$00000000\ngarbage\n");
  // The spoilt cache names a file that does exist, so a listing that took over its line would
  // differ from the one made without a cache.
  EXPECT_EQ(ListPubFiles(site, times), ListPubFiles(site));
}

} // namespace

} // namespace test_uzvPublication
