// The PHP capability test of the hosting wizard: the rules without window, the test run
// against a loopback FTP server whose root "php -S" serves (its mail captured by a script),
// and the rules for leaving step 4 and for Finish.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogHost.h"
#include "sDVFiles.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvEmailAccounts.h"
#include "uzvFolders.h"
#include "uzvHostChecks.h"
#include "uzvHostPhpTest.h"
#include "uzvPublication.h"
#include "uzvSite.h"
#include "uzvSiteSettingsServices.h"
#include "zvHostServers.h"
#include "zvSiteTestSupport.h"

namespace test_fzvDialogHostPhpTest {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

namespace {

// ---- the rules without window ----------------------------------------------------------

TEST(PhpCapabilityTestRules, VersionRuleAndVerificationCode) {
  struct Case {
    QString version;
    bool sufficient;
  };
  for (const Case& c : {Case{"5.3.29", false}, Case{"5.4.0", true}, Case{"8.2.1", true}, Case{"10.1", true},
                        Case{"", true}, Case{"5", false}, Case{"6", true}, Case{"4.9", false}, Case{"5.", false}})
    EXPECT_EQ(IsPHPVersionSufficient(c.version), c.sufficient) << c.version.toStdString();
  // An OAuth2 account needs PHP 8.
  const QString oauth = "[\"username\"=>\"a@b.org\"," + OAuth2AccountMark() + "]";
  EXPECT_FALSE(PhpVersionSuitsAccount("7.4", oauth, false));
  EXPECT_TRUE(PhpVersionSuitsAccount("8.2.1", oauth, true));
  EXPECT_TRUE(PhpVersionSuitsAccount("7.4", PhpMailAccountArray("a@b.org"), false));
  EXPECT_FALSE(PhpVersionSuitsAccount("?", PhpMailAccountArray("a@b.org"), true));
  EXPECT_FALSE(PhpVersionSuitsAccount("5.3.29", PhpMailAccountArray("a@b.org"), false));
  EXPECT_EQ(MailCheckCodeText(42), "0042");
  EXPECT_EQ(MailCheckCodeText(0), "0000");
  EXPECT_EQ(MailCheckCodeText(9999), "9999");
}

TEST(PhpCapabilityTestRules, AddressesCommandsAndSenderDomain) {
  struct Command {
    QString address;
    bool matches;
    QString capability;
    bool supported;
  };
  for (const Command& c : {Command{"config:phpmail-", true, "phpmail", false},
                           Command{"xx config:php+ yy", true, "php", true},
                           Command{"config:phpmail+", true, "phpmail", true}, Command{"config:php", false, "", false},
                           Command{"me@example.org", false, "", false}}) {
    QString capability;
    bool supported = !c.supported;
    EXPECT_EQ(ParsePhpConfigCommand(c.address, capability, supported), c.matches) << c.address.toStdString();
    if (!c.matches) continue;
    EXPECT_EQ(capability, c.capability);
    EXPECT_EQ(supported, c.supported);
  }
  for (const QString& good : {QString("me@example.org"), QString("a.b-c_d@sub.example.museum")})
    EXPECT_TRUE(IsValidTestAddress(good)) << good.toStdString();
  for (const QString& bad : {QString("Me@example.org"), QString("me@example"), QString("me example@x.org"), QString()})
    EXPECT_FALSE(IsValidTestAddress(bad)) << bad.toStdString();

  EXPECT_EQ(CleanTestSiteAddress("  HTTPS://www.example.org//shop..x "), "www.example.org/shop.x");
  EXPECT_EQ(CleanTestSiteAddress("http://a.org"), "a.org");
  struct Domain {
    QString site, domain;
  };
  for (const Domain& c : {Domain{"www.shop.example.org/x", "example.org"}, Domain{"example.org", "example.org"},
                          Domain{"www.example.org", "example.org"}, Domain{"www.example.org:8080/x", "example.org"},
                          Domain{"localhost/site", ""}, Domain{"127.0.0.1:8088", ""}, Domain{"192.168.1.5/site", ""},
                          Domain{"[::1]:8080/site", ""}, Domain{"", ""}})
    EXPECT_EQ(PhpMailSenderDomain(c.site), c.domain) << c.site.toStdString();
}

class PhpCapabilityTestSettings : public zvtest::SiteTest {};

TEST_F(PhpCapabilityTestSettings, PersonalPagesAndFreeHostAreSettings) {
  EXPECT_EQ(PersonalPagesMailDomain("monsite.free.fr/shop"), "free.fr");
  EXPECT_EQ(PersonalPagesMailDomain("http://perso.PAGESPERSO-ORANGE.fr/x"), "orange.fr");
  EXPECT_EQ(PersonalPagesMailDomain("www.example.org"), "");
  EXPECT_EQ(FreeFtpHostName(), "ftpperso.free.fr");
  SettingsIni().WriteString("Hosts", "PersonalPages1", ".pages.example.net");
  SettingsIni().WriteString("Hosts", "PersonalPagesMail1", "mail.example.net");
  SettingsIni().WriteString("Hosts", "FreeFtpHost", "ftp.pages.example.net");
  EXPECT_EQ(PersonalPagesMailDomain("bob.pages.example.net"), "mail.example.net");
  EXPECT_EQ(PersonalPagesMailDomain("monsite.free.fr"), "");
  EXPECT_EQ(FreeFtpHostName(), "ftp.pages.example.net");
}

// The shipped test script filled with a password that trips naive quoting: valid PHP, the
// values arrive unchanged, and the script answers only to its token.
TEST_F(PhpCapabilityTestSettings, FilledScriptKeepsEveryValueAndAnswersOnlyToItsToken) {
  zvtest::NeedPeer("php");
  const QString templ =
      QString::fromUtf8(ReadBytes(zvtest::DataDir() + "/templates/iserv/sendmail/php-check.php"));
  ASSERT_FALSE(templ.isEmpty());
  const QString password = QStringLiteral("a\"b$c\\d %MAIL_TO% {$x}");
  const QString account = QStringLiteral("[\"username\"=>\"me@example.org\",\"password\"=>\"") +
                          EscapePHPString(password, u'"') + QStringLiteral("\"]");
  const TZvPhpCheckValues values{account, QStringLiteral("to\"$x@example.org"), "0042", "tok123"};
  const QString filled = FillPhpCheckScript(templ, values);
  EXPECT_FALSE(filled.contains("%MAIL_ACCOUNT%"));
  EXPECT_FALSE(filled.contains("%CAN_USE_AUTH%"));
  EXPECT_TRUE(filled.contains("$zv_can_use_auth = true;")) << filled.toStdString();
  const QString root = PathOf("web");
  WriteBytes(root + "/php-check.php", filled.toUtf8());
  QString lint;
  EXPECT_EQ(zvtest::RunTool("php", {"-l", root + "/php-check.php"}, &lint), 0) << lint.toStdString();

  // The values as PHP reads them.
  QString probe = filled;
  probe.replace("$_GET['t']", "$zv_token"); // the token check passes
  const qsizetype cut = probe.indexOf("function zv_html");
  ASSERT_GT(cut, 0);
  probe = probe.left(cut) +
          "echo \"\\n@@\", $zv_account['password'], '|', $zv_mail_to, '|', $zv_code, '|', $zv_test_passed, '@@';\n";
  WriteBytes(root + "/probe.php", probe.toUtf8());
  QString out;
  ASSERT_EQ(zvtest::RunTool("php", {root + "/probe.php"}, &out), 0) << out.toStdString();
  const QString expected = "@@" + password +
                           "|to\"$x@example.org|0042|Your host space runs php and should successfully support the "
                           "i-Services feature of Zarvo\r\nHere is the test VERIFICATION CODE : @@";
  EXPECT_TRUE(out.contains(expected))
      << out.toStdString();

  // Without the token, or with another one, nothing answers.
  zvtest::TPhpServer web;
  ASSERT_TRUE(web.Start(root, PhpServerOptions()));
  QFile::remove(root + "/probe.php");
  for (const QString& query : {QString(), QString("?t=tok12"), QString("?t[]=tok123")}) {
    const QString answer = HttpGetText(web.Url("php-check.php" + query), 10000, {}, false, true);
    EXPECT_FALSE(answer.contains("PHP support test page")) << answer.toStdString();
  }
}

// ---- the wizard against loopback servers ----------------------------------------------------

const QString kAddress = QStringLiteral("me@example.org");

class PhpCapabilityTest : public zvtest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    FHostDir = PathOf("host");
    QDir().mkpath(FHostDir);
    FOldTmp = qgetenv("TMPDIR");
    QDir().mkpath(PathOf("tmp"));
    qputenv("TMPDIR", PathOf("tmp").toLocal8Bit());
    SettingsIni().WriteString("General", "Language", "en");
    zvtest::InstallDataTree("templates/iserv/sendmail", IServDir() + "sendmail/");
    FSite = NewSite();
    AppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    FDialog.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    ReloadHostsIni();
    FFtp.Stop();
    FWeb.Stop();
    if (FPlain.state() != QProcess::NotRunning) {
      FPlain.kill();
      FPlain.waitForFinished(zvtest::kWaitMs);
    }
    if (FOldTmp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", FOldTmp);
    SiteTest::TearDown();
  }

  // The FTP server on the host folder and php -S serving the same folder, its mail going to a
  // script that keeps it in mail.eml (or fails).
  bool StartServers(bool mailWorks, const QStringList& hostFaults = {}, const QStringList& phpOptions = {}) {
    zvtest::NeedFtpTools();
    zvtest::NeedPeer("php");
    const QString capture = PathOf("capture.sh");
    WriteBytes(capture, mailWorks ? ("#!/bin/sh\ncat > '" + PathOf("mail.eml") + "'\n").toUtf8()
                                  : QByteArray("#!/bin/sh\ncat > /dev/null\nexit 1\n"));
    QFile::setPermissions(capture, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(FFtp.Start(FHostDir, zvtest::kHostUser, zvtest::kHostPassword, {}, PathOf("server.log"), hostFaults));
    EXPECT_TRUE(FWeb.Start(FHostDir, PhpServerOptions() + QStringList{"-d", "sendmail_path=" + capture} + phpOptions));
    return FFtp.Port() > 0 && FWeb.Port() > 0;
  }
  // A web server that serves the host folder's files as they are, PHP included.
  bool StartPlainWeb() {
    zvtest::NeedFtpTools();
    EXPECT_TRUE(FFtp.Start(FHostDir, zvtest::kHostUser, zvtest::kHostPassword, {}, PathOf("server.log")));
    FPlainPort = zvtest::FreePort();
    FPlain.start(zvtest::Python(), {"-m", "http.server", QString::number(FPlainPort), "--bind", "127.0.0.1",
                                    "--directory", FHostDir});
    for (int i = 0; i < 600 && !zvtest::Accepts(FPlainPort); ++i) QThread::msleep(100);
    return zvtest::Accepts(FPlainPort);
  }
  TZvDialogHost& Open() {
    FDialog = std::make_unique<TZvDialogHost>();
    FDialog->FRandomCode = [](int) {
      return 42;
    };
    return *FDialog;
  }
  // Step 4 of a custom FTP host on loopback, publishing into the host's root.
  TZvDialogHost& OpenOnStep4(int webPort) {
    TZvDialogHost& d = Open();
    d.rbtHostManual->setChecked(true);
    d.rbtFTP->setChecked(true);
    d.edtID->setText(zvtest::kHostUser);
    d.edtHost->setText(QStringLiteral("127.0.0.1:%1").arg(FFtp.Port()));
    d.edtLogin->setText(zvtest::kHostUser);
    d.edtPassword->setText(zvtest::kHostPassword);
    d.cbxRemoteDir->setEditText("");
    d.cbxSSL->setCurrentIndex(0);
    d.pgcMain->setCurrentWidget(d.tabWebURL);
    d.edtRemoteSite->setText(QStringLiteral("127.0.0.1:%1").arg(webPort));
    d.edtEMail->setText(kAddress);
    return d;
  }
  // Runs the test. The site is on an address by number (127.0.0.1:port), which has no mail
  // domain: nothing is asked about the sender address.
  void RunTest(TZvDialogHost& d) {
    const qsizetype before = HeadlessAppServices().Messages().size();
    d.btnPHPTestClick();
    for (qsizetype i = before; i < HeadlessAppServices().Messages().size(); ++i)
      EXPECT_FALSE(HeadlessAppServices().Messages().at(i).contains("Your website is"))
          << HeadlessAppServices().Messages().at(i).toStdString();
  }
  // Nothing the test put on the host stays there: not the filled script, the mail library
  // (which anyone could download), the PHP information, a temporary copy, nor the folder the
  // script made for its information.
  void ExpectHostClean() {
    EXPECT_EQ(QDir(FHostDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{})
        << zvtest::FilesBelow(FHostDir).join(' ').toStdString();
  }
  QString Status() const { return FDialog->dvlIServStatus->Markup(); }

  QString FHostDir;
  QByteArray FOldTmp;
  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvDialogHost> FDialog;
  zvtest::TLoopbackFtp FFtp;
  zvtest::TPhpServer FWeb;
  QProcess FPlain;
  int FPlainPort = 0;
};

TEST_F(PhpCapabilityTest, PassingTestSendsTheCodeAndReachesTheMailCheck) {
  ASSERT_TRUE(StartServers(true)) << "the loopback server did not start";
  TZvDialogHost& d = OpenOnStep4(FWeb.Port());
  RunTest(d);
  ASSERT_EQ(d.pgcIservCap->currentWidget(), d.tabCheckMail)
      << Status().toStdString() << d.dvlError->Markup().toStdString()
      << ReadBytes(DataDir() + "ftplogis.txt").toStdString();
  EXPECT_EQ(d.FIServStatus, issActivated);
  EXPECT_EQ(d.nbPHPTests, 1);
  EXPECT_TRUE(Status().contains("PHP test passed (Version 8.2")) << Status().toStdString();
  EXPECT_TRUE(Status().contains("#22B14C"));
  EXPECT_TRUE(d.dvlCheckMail->Markup().contains(QString("<b>" + kAddress + "</b>")));
  EXPECT_TRUE(FSite->GetPHPVersion().startsWith("8.2")) << FSite->GetPHPVersion().toStdString();
  EXPECT_EQ(SettingsIni().ReadString("DlgIServCap", "EMail", ""), kAddress);
  EXPECT_FALSE(d.pnlStartTest->isHidden());

  // The mail: to the test address, its title and the four-digit code.
  const QString mail = QString::fromUtf8(ReadBytes(PathOf("mail.eml")));
  EXPECT_TRUE(mail.contains("Subject: Zarvo PHP support test")) << mail.toStdString();
  EXPECT_TRUE(mail.contains(QString("To: " + kAddress))) << mail.toStdString();
  EXPECT_TRUE(mail.contains("VERIFICATION CODE : 0042")) << mail.toStdString();

  // The host keeps nothing; the PHP information came home.
  ExpectHostClean();
  EXPECT_TRUE(QString::fromUtf8(ReadBytes(FSite->DirData() + "phpinfo.log")).contains("PHP Version"));
  EXPECT_FALSE(d.mmoPhpInfo->isHidden());
  EXPECT_TRUE(QString::fromUtf8(ReadBytes(DataDir() + "iservcap.log")).contains("PHP version 8.2"));
  const QString transferLog = QString::fromUtf8(ReadBytes(DataDir() + "ftplogis.txt"));
  EXPECT_FALSE(transferLog.contains(zvtest::kHostPassword)) << transferLog.toStdString();

  // "YES" clicked, but the question answered No: the mail counts as not received.
  HeadlessAppServices().QueueButton(mbNo);
  d.rbtMailReceived->click();
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("verification code 0042"));
  EXPECT_EQ(d.FIServStatus, issActivatedWithNoMail);
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabKO);
  // "NO" clicked and answered Yes: received after all.
  HeadlessAppServices().QueueButton(mbYes);
  d.rbtNoMailReceived->click();
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("Before validating this choice"));
  EXPECT_EQ(d.FIServStatus, issActivated);
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabOK);
  // Back on step 4 returns the test to its start page first.
  d.btnPrevClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabWebURL);
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabStartTest);
}

TEST_F(PhpCapabilityTest, FailingMailGivesAPartialPass) {
  ASSERT_TRUE(StartServers(false)) << "the loopback server did not start";
  TZvDialogHost& d = OpenOnStep4(FWeb.Port());
  RunTest(d);
  EXPECT_EQ(d.FIServStatus, issActivatedWithNoMail);
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabKO);
  EXPECT_TRUE(Status().contains("PHP test partially passed")) << Status().toStdString();
  EXPECT_TRUE(d.dvlError->Markup().contains("Please contact your hosting customer service for information about the "
                                            "php mail function"))
      << d.dvlError->Markup().toStdString();
  // The reason the mail library gave, in a warning that says what it means first.
  const QString warning = HeadlessAppServices().Messages().last();
  EXPECT_TRUE(warning.startsWith("The PHP mail() function of your host space could not send the test email"))
      << warning.toStdString();
  EXPECT_TRUE(warning.endsWith("The host's answer: <i>Could not instantiate mail function.</i>"))
      << warning.toStdString();
  ExpectHostClean();

  // Leaving step 4 asks whether to go on without mail.
  HeadlessAppServices().QueueButton(mbNo);
  d.btnNextClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabWebURL);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().endsWith(
      "on your website.\r\n\r\nDo you want to continue without the mail function?"))
      << HeadlessAppServices().Messages().last().toStdString();

  // Going on without mail and finishing: the next publication to this host does not ask for
  // the mail test again; on another host it does.
  FSite->SetUseISForm2mail(true);
  ASSERT_TRUE(d.btnOKClick());
  EXPECT_EQ(FSite->GetIServCap("phpmail"), iscNotSupported);
  EXPECT_EQ(PhpTestQuestion(*FSite), "");
  FSite->XMLData()->WriteString("site.host.ftp_server", "ftp.elsewhere.example/www");
  EXPECT_TRUE(PhpTestQuestion(*FSite).contains("PHP email test")) << PhpTestQuestion(*FSite).toStdString();
}

// A host that refuses to rename a file over another, holding the files of an earlier test (as
// versions that left the mail library behind did): the test runs all the same and takes all
// of them away.
TEST_F(PhpCapabilityTest, AnEarlierTestsFilesOnAHostRefusingRenamesAreReplacedAndRemoved) {
  ASSERT_TRUE(StartServers(true, {"ZV_FTP_NO_RENAME_OVER=1"})) << "the loopback server did not start";
  WriteBytes(FHostDir + "/sendmail.lib", "an old library");
  WriteBytes(FHostDir + "/php-check.php", "<?php echo 'old';");
  WriteBytes(FHostDir + "/.htzv.sendmail.lib.part", "a broken upload");
  TZvDialogHost& d = OpenOnStep4(FWeb.Port());
  RunTest(d);
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabCheckMail)
      << Status().toStdString() << d.dvlError->Markup().toStdString()
      << ReadBytes(DataDir() + "ftplogis.txt").toStdString();
  ExpectHostClean();
}

// The host's PHP runs under another account than the upload login: the folder and the file it
// writes for the PHP information belong to that account, which the login can neither write
// into nor remove. PHP itself removes them at the end of the test, so that nothing stays
// readable and the next publication can make its folder; where PHP may not remove files
// either, the test says what it had to leave.
TEST_F(PhpCapabilityTest, APhpOfAnotherAccountLeavesNothingReadable) {
  struct Case {
    const char* what;
    QStringList php;
    QStringList left;
  };
  const Case cases[] = {
      {"PHP removes what it wrote", {}, {}},
      {"PHP may not remove files", {"-d", "disable_functions=unlink,rmdir"}, {"/_iserv/phpinfo.log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FFtp.Stop();
    FWeb.Stop();
    ASSERT_TRUE(StartServers(true, {"ZV_FTP_FOREIGN=_iserv"}, c.php)) << "the loopback server did not start";
    TZvDialogHost& d = OpenOnStep4(FWeb.Port());
    const qsizetype before = HeadlessAppServices().Messages().size();
    RunTest(d);
    EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabCheckMail) << Status().toStdString();
    // The PHP information came home either way.
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(FSite->DirData() + "phpinfo.log")).contains("PHP Version"));
    EXPECT_EQ(zvtest::FilesBelow(FHostDir), c.left);
    const QStringList shown = HeadlessAppServices().Messages().mid(before);
    const bool told = std::any_of(shown.cbegin(), shown.cend(), [](const QString& m) {
      return m.startsWith("The PHP test could not remove everything it wrote on your host: _iserv/phpinfo.log.");
    });
    EXPECT_EQ(told, !c.left.isEmpty()) << shown.join('|').toStdString();
    if (c.left.isEmpty()) {
      ExpectHostClean();
      const TDVHttpAnswer info = HttpGetAnswer(FWeb.Url("_iserv/phpinfo.log"), 10000, 10000);
      EXPECT_NE(info.status, 200);
    }
    QDir(FHostDir).removeRecursively();
    QDir().mkpath(FHostDir);
  }
}

TEST_F(PhpCapabilityTest, HostServingScriptsAsTextFailsThePhpTest) {
  ASSERT_TRUE(StartPlainWeb()) << "the loopback server did not start";
  TZvDialogHost& d = OpenOnStep4(FPlainPort);
  // A copy of an earlier test's PHP information describes another host: it goes, the site's
  // other data stays.
  WriteBytes(FSite->DirData() + "phpinfo.log", "PHP Version 5.2 of an earlier host");
  WriteBytes(FSite->DirData() + "iserv-notes.txt", "kept");
  RunTest(d);
  EXPECT_EQ(d.FIServStatus, issNeverActivated);
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabKO);
  EXPECT_TRUE(Status().contains("PHP test failed")) << Status().toStdString();
  EXPECT_TRUE(d.dvlError->Markup().contains("PHP content does not appear to be supported"));
  ExpectHostClean();
  EXPECT_FALSE(QFileInfo::exists(FSite->DirData() + "phpinfo.log"));
  EXPECT_EQ(ReadBytes(FSite->DirData() + "iserv-notes.txt"), "kept");

  // "Try again" runs the test once more from the start page.
  d.btnTestErrRetryClick();
  EXPECT_EQ(d.nbPHPTests, 2);
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabKO);
}

TEST_F(PhpCapabilityTest, UnreachableSiteReportsTheError) {
  ASSERT_TRUE(StartServers(true)) << "the loopback server did not start";
  TZvDialogHost& d = OpenOnStep4(zvtest::FreePort());
  RunTest(d);
  EXPECT_EQ(d.FIServStatus, issNeverActivated);
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabKO);
  EXPECT_TRUE(Status().contains("An error has occurred while testing the PHP capabilities")) << Status().toStdString();
  EXPECT_TRUE(d.dvlError->Markup().contains("Zarvo was unable to run the test script, your website url http://127.0.0.1:"))
      << d.dvlError->Markup().toStdString();
  EXPECT_TRUE(QString::fromUtf8(ReadBytes(DataDir() + "ftplogis.txt")).contains("ERROR: Zarvo was unable"));
  EXPECT_EQ(FSite->GetPHPVersion(), "?");
  ExpectHostClean();
}

TEST_F(PhpCapabilityTest, ConfigurationCommandAndInvalidAddressSendNothing) {
  TZvDialogHost& d = Open();
  d.edtEMail->setText(" CONFIG:phpmail- ");
  FSite->SetModified(false);
  d.btnPHPTestClick();
  EXPECT_EQ(FSite->ReadStrSetting("site.iserv.capabilities", "phpmail", ""), "no");
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Parameter successfully registered.");
  EXPECT_EQ(d.FIServStatus, issNeverActivated);
  EXPECT_EQ(d.nbPHPTests, 0);
  d.edtEMail->setText("config:php+");
  d.btnPHPTestClick();
  EXPECT_EQ(FSite->ReadStrSetting("site.iserv.capabilities", "php", ""), "yes");

  d.edtEMail->setText("not an address");
  d.btnPHPTestClick();
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Please enter a valid email address");
  EXPECT_EQ(d.nbPHPTests, 0);
  EXPECT_TRUE(zvtest::FilesBelow(FHostDir).isEmpty());
}

TEST_F(PhpCapabilityTest, SenderOnAnotherDomainIsAskedFirstAndNoUploadsNothing) {
  ASSERT_TRUE(StartServers(true)) << "the loopback server did not start";
  TZvDialogHost& d = OpenOnStep4(FWeb.Port());
  d.edtRemoteSite->setText("https://www.shop.example.org/x");
  d.edtEMail->setText("me@other.net");
  HeadlessAppServices().QueueButton(mbNo);
  d.btnPHPTestClick();
  const QString question = HeadlessAppServices().Messages().last();
  EXPECT_TRUE(question.contains("<b>xxxxxx@example.org</b>")) << question.toStdString();
  EXPECT_TRUE(question.contains("Your website is <b>www.shop.example.org/x</b>")) << question.toStdString();
  EXPECT_EQ(d.edtRemoteSite->text(), "www.shop.example.org/x");
  EXPECT_EQ(d.nbPHPTests, 1);
  EXPECT_TRUE(zvtest::FilesBelow(FHostDir).isEmpty()) << zvtest::FilesBelow(FHostDir).join(' ').toStdString();
  EXPECT_TRUE(d.pnlStartTest->isVisibleTo(&d));

  // Personal pages of an ISP send from the ISP's mail domain with the identifier as local part.
  d.edtID->setText(" bob@isp.example ");
  d.edtRemoteSite->setText("bob.free.fr/shop");
  HeadlessAppServices().QueueButton(mbNo);
  d.btnPHPTestClick();
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("<b>bob@free.fr</b>"))
      << HeadlessAppServices().Messages().last().toStdString();
  EXPECT_EQ(d.nbPHPTests, 2);
  EXPECT_TRUE(zvtest::FilesBelow(FHostDir).isEmpty());
}

TEST_F(PhpCapabilityTest, ProviderDeclaringPhpAndMailNeedsNoTestOnANewHost) {
  zvtest::NeedFtpTools();
  ASSERT_TRUE(FFtp.Start(FHostDir, zvtest::kHostUser, zvtest::kHostPassword, {}, PathOf("server.log")));
  const QString server = QStringLiteral("127.0.0.1:%1").arg(FFtp.Port());
  WriteBytes(HostsIniFileName(), ("[Full Host]\r\nFTP=" + server + "\r\nSITE=www.example.net\r\nISERVCAP=php+ phpmail+\r\n"
                                  "[Half Host]\r\nFTP=" + server + "\r\nSITE=www.example.net\r\nISERVCAP=php+ phpmail-\r\n")
                                     .toUtf8());
  ReloadHostsIni();
  struct Case {
    QString provider;
    bool testShown;
  };
  for (const Case& c : {Case{"Full Host", false}, Case{"Half Host", true}}) {
    TZvDialogHost& d = Open();
    d.rbtHostPreset->setChecked(true);
    d.cbxWebHost->setCurrentIndex(d.cbxWebHost->findData(c.provider));
    d.btnNextClick();
    d.edtID->setText(zvtest::kHostUser);
    d.edtPassword->setText(zvtest::kHostPassword);
    d.btnNextClick();
    ASSERT_EQ(d.pgcMain->currentWidget(), d.tabRemoteDir)
        << c.provider.toStdString() << ": " << d.lblErrTitle->text().toStdString() << " "
        << d.mmoFTPReport->toPlainText().toStdString();
    d.btnNextClick();
    ASSERT_EQ(d.pgcMain->currentWidget(), d.tabWebURL)
        << c.provider.toStdString() << ": " << d.lblErrTitle->text().toStdString() << " "
        << d.mmoFTPReport->toPlainText().toStdString();
    EXPECT_EQ(!d.lblPHPTest->isHidden(), c.testShown) << c.provider.toStdString();
    EXPECT_EQ(!d.pnlPHPTest->isHidden(), c.testShown) << c.provider.toStdString();
    EXPECT_EQ(d.edtRemoteSite->text(), "www.example.net");
    // Declared by the provider: no test asked for; without mail, going on needs a Yes.
    const qsizetype shown = HeadlessAppServices().Messages().size();
    if (c.testShown) HeadlessAppServices().QueueButton(mbYes);
    d.FIServStatus = c.testShown ? issActivatedWithNoMail : issNeverActivated;
    d.btnNextClick();
    EXPECT_EQ(d.pgcMain->currentWidget(), d.tabFullFTP) << c.provider.toStdString();
    EXPECT_EQ(HeadlessAppServices().Messages().size() - shown, c.testShown ? 1 : 0) << c.provider.toStdString();
  }
}

TEST_F(PhpCapabilityTest, LeavingStep4FollowsThePhpStatus) {
  struct Case {
    const char* name;
    TIServStatusFlags status;
    int tests;
    int answer; // queued answer, 0 for none
    bool goesOn;
    QString message; // the start of the last message, empty for none
  };
  TZvDialogHost probe;
  const QString runTest = probe.MSG_NOACTIVE_ISERV + " " + probe.MSG_RUNTEST;
  const QString notActive = probe.MSG_NO_ISERV + "\r\n\r\n" + probe.MSG_NOACTIVE_ISERV_CONFIRM;
  const QString undefined = probe.MSG_UNDEF_ISERV + " " + probe.MSG_RUNTEST;
  for (const Case& c : {
           Case{"no test yet", issNeverActivated, 0, 0, false, runTest},
           Case{"failed test, go on", issNeverActivated, 1, mbYes, true, notActive},
           Case{"failed test, stay", issNeverActivated, 1, mbNo, false, notActive},
           Case{"address edited after one test", issUndefined, 1, 0, false, undefined},
           Case{"address edited after two tests", issUndefined, 2, 0, false, undefined},
           Case{"address edited after three tests", issUndefined, 3, mbYes, true,
                probe.MSG_UNDEF_ISERV + "\r\n\r\n" + probe.MSG_NOACTIVE_ISERV_CONFIRM},
           Case{"passed", issActivated, 1, 0, true, ""},
           Case{"no mail, go on", issActivatedWithNoMail, 1, mbYes, true, probe.MSG_NOPHPMAIL},
           Case{"not supported, go on", issNotSupported, 0, mbYes, true, notActive},
       }) {
    HeadlessAppServices().Reset();
    AppServices().SetCurrentSite(FSite.get());
    TZvDialogHost& d = Open();
    d.pgcMain->setCurrentWidget(d.tabWebURL);
    d.edtRemoteSite->setText("www.example.net");
    d.FIServStatus = c.status;
    d.nbPHPTests = c.tests;
    if (c.answer) HeadlessAppServices().QueueButton(c.answer);
    d.btnNextClick();
    EXPECT_EQ(d.pgcMain->currentWidget() == d.tabFullFTP, c.goesOn) << c.name;
    if (c.message.isEmpty())
      EXPECT_TRUE(HeadlessAppServices().Messages().isEmpty()) << c.name;
    else
      EXPECT_TRUE(!HeadlessAppServices().Messages().isEmpty() &&
                  HeadlessAppServices().Messages().last().startsWith(c.message))
          << c.name << ": " << HeadlessAppServices().Messages().join(" / ").toStdString();
  }

  // Not supported and No: back to step 1.
  TZvDialogHost& d = Open();
  d.pgcMain->setCurrentWidget(d.tabWebURL);
  d.edtRemoteSite->setText("www.example.net");
  d.FIServStatus = issNotSupported;
  HeadlessAppServices().QueueButton(mbNo);
  d.btnNextClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabHost);

  // A passed test whose mail was not confirmed yet keeps the wizard on step 4.
  d.pgcMain->setCurrentWidget(d.tabWebURL);
  d.FIServStatus = issActivated;
  d.pgcIservCap->setCurrentWidget(d.tabCheckMail);
  d.btnNextClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabWebURL);
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "Please verify and confirm if you received or not the test email");

  // Editing the site address after a passed test asks for a new one; Ctrl or Shift skip the
  // rules, and the server of the provider "Free" needs no new test.
  d.pgcIservCap->setCurrentWidget(d.tabStartTest);
  d.nbPHPTests = 1;
  d.edtRemoteSite->setText("www.example.com");
  EXPECT_EQ(d.FIServStatus, issUndefined);
  EXPECT_TRUE(d.dvlIServStatus->Markup().contains(d.MSG_UNDEF_ISERV));
  HeadlessAppServices().SetModifiers(Qt::ShiftModifier);
  d.btnNextClick();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabFullFTP);
  d.pgcMain->setCurrentWidget(d.tabWebURL);
  d.FHost = "FTPPERSO.free.fr";
  d.btnNextClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabFullFTP);
}

TEST_F(PhpCapabilityTest, FinishStoresTheStatusAsCapabilities) {
  struct Case {
    TIServStatusFlags status;
    const char *php, *phpmail;
  };
  for (const Case& c : {Case{issNotSupported, "no", "no"}, Case{issNeverActivated, "no", "no"},
                        Case{issActivated, "yes", "yes"}, Case{issActivatedWithNoMail, "yes", "no"},
                        Case{issUndefined, "yes", "yes"}}) {
    TZvDialogHost& d = Open();
    d.FIServStatus = c.status;
    ASSERT_TRUE(d.btnOKClick());
    EXPECT_EQ(FSite->ReadStrSetting("site.iserv.capabilities", "php", ""), c.php) << int(c.status);
    EXPECT_EQ(FSite->ReadStrSetting("site.iserv.capabilities", "phpmail", ""), c.phpmail) << int(c.status);
  }
}

TEST_F(PhpCapabilityTest, StatusTextsAndSummary) {
  TZvDialogHost& d = Open();
  struct Case {
    TIServStatusFlags status;
    QString text;
  };
  for (const Case& c : {Case{issNeverActivated, "PHP tests NOT performed yet"},
                        Case{issActivated, "PHP scripts are supported and the i-Services are activated."},
                        Case{issActivatedWithNoMail, "Your web hosting partially fits"},
                        Case{issUndefined, "It is strongly recommended to perform another test"},
                        Case{issNotSupported, "PHP scripts are NOT supported by your host provider."}}) {
    d.FIServStatus = c.status;
    d.UpdateTestPanelTexts();
    EXPECT_TRUE(d.dvlIServStatus->Markup().contains(c.text)) << d.dvlIServStatus->Markup().toStdString();
  }
  EXPECT_EQ(d.pgcIservCap->currentWidget(), d.tabOK);
  EXPECT_EQ(d.dvlTestEmail->Markup(), "Please enter below an email address where to receive this test result");
  // The summary names the status and how the site sends its emails: without an account,
  // PHP mail(), with the address the test went to (which sends nothing).
  d.edtEMail->setText("me@example.org");
  const QString summary = d.BuildSummary();
  EXPECT_TRUE(summary.contains("i-Services :   <b><fc:#FF0000>PHP scripts are NOT supported")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("Emails sent with PHP mail(), test email sent to <b>me@example.org</b>"))
      << summary.toStdString();
  EXPECT_FALSE(summary.contains("Sender email address")) << summary.toStdString();
}

} // namespace

} // namespace test_fzvDialogHostPhpTest
