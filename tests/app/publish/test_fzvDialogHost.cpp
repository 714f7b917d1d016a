#include <QtCore/QUrl>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include "fzvDialogHost.h"
#include "sDVCypher.h"
#include "sDVSealedSecret.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvHostChecks.h"
#include "uzvHostKey.h"
#include "uzvTransferRun.h"
#include "uzvTransferScript.h"
#include "zvHostServers.h"
#include "zvSiteTestSupport.h"
#include "zvStalledWait.h"

namespace test_fzvDialogHost {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

namespace {

// ---- the logic without window ------------------------------------------------------------

TEST(HostChecks, ServerAndFolderTexts) {
  struct Folder {
    QString in;
    bool root;
    QString out;
  };
  for (const Folder& c :
       {Folder{"\\www\\\\site\\", false, "/www/site/"}, Folder{" www ", false, "/www"}, Folder{"", false, ""},
        Folder{"", true, "/"}, Folder{"  ", true, "/"}, Folder{"/a///b", false, "/a//b"}, Folder{"/", true, "/"}})
    EXPECT_EQ(NormaliseRemoteFolder(c.in, c.root), c.out) << c.in.toStdString();

  struct Server {
    QString typed, server, folder;
    bool hasFolder;
  };
  for (const Server& c :
       {Server{"ftp://127.0.0.1:2121/www", "127.0.0.1:2121", "www", true},
        Server{"FTP://host/a/b", "host", "a/b", true}, Server{"sftp://host", "host", "", false},
        Server{"ftps://host:990/", "host:990", "", true}, Server{"host.example", "host.example", "", false},
        Server{"ftp.example.net\\www\\site", "ftp.example.net", "www\\site", true}}) {
    QString server, folder;
    bool hasFolder = false;
    SplitServerText(StripServerScheme(c.typed), server, folder, hasFolder);
    EXPECT_EQ(server, c.server) << c.typed.toStdString();
    EXPECT_EQ(folder, c.folder) << c.typed.toStdString();
    EXPECT_EQ(hasFolder, c.hasFolder) << c.typed.toStdString();
  }
  // The port stays unless it is dropped.
  EXPECT_EQ(ServerWithFolder("127.0.0.1:2121", "www", false), "127.0.0.1:2121/www");
  EXPECT_EQ(ServerWithFolder("127.0.0.1:2121", "www", true), "127.0.0.1/www");
  EXPECT_EQ(ServerWithFolder("host", "", false), "host");

  EXPECT_EQ(NormaliseProtectedPaths(" cgi-bin \r\n\r\n/\r\n\\stats\\old\r\n/keep"), "/cgi-bin\r\n/stats/old\r\n/keep");
  EXPECT_EQ(SummaryFolderText(""), QString::fromUtf8("‹root›"));
  EXPECT_EQ(SummaryFolderText(" <a>b "), QString::fromUtf8("‹a›b"));
}

TEST(HostChecks, SiteAddressRules) {
  struct Case {
    QString in, trimmed;
    TZvSiteAddressFault fault;
  };
  for (const Case& c :
       {Case{"  www.example.net ", "www.example.net", TZvSiteAddressFault::None},
        Case{"a@b.com", "a@b.com", TZvSiteAddressFault::HasAt},
        Case{"www.example.net/Index.HTML", "www.example.net/Index.HTML", TZvSiteAddressFault::HasPageName},
        Case{"www.example.net/page.htm ", "www.example.net/page.htm", TZvSiteAddressFault::HasPageName},
        Case{"www.example.net/html", "www.example.net/html", TZvSiteAddressFault::None}}) {
    QString address = c.in;
    EXPECT_EQ(CheckSiteAddress(address), c.fault) << c.in.toStdString();
    EXPECT_EQ(address, c.trimmed);
  }
}

TEST(HostChecks, TransferAddressEncodesLoginAndPassword) {
  // Whatever the "Encode password" box says: an unencoded "@" or ":" would move the host.
  const QString a = TransferAddress("ftp://", " web@master ", " p a@s:s+w%rd ", " 127.0.0.1:21 ");
  EXPECT_EQ(a, "ftp://web%40master:p%20a%40s%3As%2Bw%25rd@127.0.0.1:21");
  const QUrl url(a);
  EXPECT_EQ(url.host(), "127.0.0.1");
  EXPECT_EQ(url.port(), 21);
  EXPECT_EQ(url.userName(), "web@master");
  EXPECT_EQ(url.password(), "p a@s:s+w%rd");
}

class HostChecksSite : public zvtest::SiteTest {};

TEST_F(HostChecksSite, DefaultsComeFromTheSettingsAndMemoryKeepsNoPassword) {
  SettingsIni().WriteString("WebHost", "Host", "ftp.default.net/www");
  SettingsIni().WriteString("WebHost", "ID", "anna");
  SettingsIni().WriteString("WebHost", "PublishChkSum", EncodeFieldText("secret", CypherSettings().HostPasswordKey));
  std::unique_ptr<TZvSite> site = NewSite();
  TZvHostEntry e = ReadHostEntry(*site);
  EXPECT_EQ(e.FtpServer, "ftp.default.net/www");
  EXPECT_EQ(e.Id, "anna");
  EXPECT_EQ(e.Login, "anna"); // the identifier when no login is set
  EXPECT_EQ(e.Password, "secret");
  EXPECT_TRUE(e.HidePassword);
  EXPECT_TRUE(e.EncodePassword);

  e.HostName = "<Customize>";
  e.Login = "anna@example.net";
  e.XFiles = "/cgi-bin\r\n/stats";
  e.ServerMode = 2;
  WriteHostEntry(*site, e);
  const TZvHostEntry back = ReadHostEntry(*site);
  EXPECT_EQ(back.XFiles, e.XFiles);
  EXPECT_EQ(back.ServerMode, 2);
  EXPECT_EQ(back.Password, "secret");
  EXPECT_NE(site->ReadStrSetting("site.host", "publish_chk_sum", ""), "secret");

  // A file of an older version held the password: Finish removes it.
  WriteBytes(HostsCustomFileName(), "[<Customize>]\r\nLastChkSum=x1234\r\n");
  ASSERT_TRUE(WriteHostMemory(e, true));
  const QString memory = QString::fromUtf8(ReadBytes(HostsCustomFileName()));
  EXPECT_FALSE(memory.contains("LastChkSum")) << memory.toStdString();
  EXPECT_FALSE(memory.contains("secret"));
  const TZvHostMemory m = ReadHostMemory("<Customize>");
  EXPECT_EQ(m.Host, "ftp.default.net/www");
  EXPECT_EQ(m.LastId, "anna");
  EXPECT_EQ(m.LastXFiles, e.XFiles);
}

// ---- the wizard ----------------------------------------------------------------------

const QString kPlusPassword = QStringLiteral("p a@s:s+w%rd");

class HostWizardTest : public zvtest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    FHostDir = PathOf("host");
    QDir().mkpath(FHostDir);
    FOldTmp = qgetenv("TMPDIR");
    QDir().mkpath(PathOf("tmp"));
    qputenv("TMPDIR", PathOf("tmp").toLocal8Bit());
    SettingsIni().WriteString("General", "Language", "en");
    FSite = NewSite();
    AppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    FDialog.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    FFtp.Stop();
    FSsh.Stop();
    TransferSshOptions().clear();
    if (FOldTmp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", FOldTmp);
    SiteTest::TearDown();
  }
  bool StartFtp(const QString& password = kPlusPassword) {
    zvtest::NeedFtpTools();
    EXPECT_TRUE(FFtp.Start(FHostDir, zvtest::kHostUser, password, {}, PathOf("server.log")));
    return FFtp.Port() > 0;
  }
  QString HostPort() const { return QStringLiteral("127.0.0.1:%1").arg(FFtp.Port()); }
  TZvDialogHost& Open() {
    FDialog = std::make_unique<TZvDialogHost>();
    FDialog->FShellOpen = [this](const QString& a) {
      FOpened << a;
      return true;
    };
    FDialog->FOpenSupport = [this](const QString& text) {
      FSupportText = text;
    };
    return *FDialog;
  }
  // Step 1 with a server typed by hand, then the identifier and password on step 2.
  void ToLoginStep(TZvDialogHost& d, const QString& server, const QString& id, const QString& password) {
    d.rbtHostManual->setChecked(true);
    d.edtFTPServer->setText(server);
    d.btnNextClick();
    ASSERT_EQ(d.pgcMain->currentWidget(), d.tabLogin);
    d.edtID->setText(id);
    d.edtPassword->setText(password);
  }
  // The stored host written for a configured site.
  void StoreHost(const QString& password) {
    TXMLParser* x = FSite->XMLData();
    x->WriteString("site.host.host_name", "<Customize>");
    x->WriteString("site.host.ftp_server", HostPort() + "/www");
    x->WriteString("site.host.id", zvtest::kHostUser);
    x->WriteString("site.host.login", zvtest::kHostUser);
    x->WriteString("site.host.publish_chk_sum", EncodeFieldText(password, CypherSettings().HostPasswordKey));
    x->WriteString("site.host.remote_site", "www.example.net");
  }
  QString XPath(const QString& expr) {
    QString out;
    zvtest::RunTool("xmllint", {"--xpath", "string(" + expr + ")", FSite->SiteFileName()}, &out);
    return out.trimmed();
  }

  QString FHostDir;
  QByteArray FOldTmp;
  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvDialogHost> FDialog;
  zvtest::TLoopbackFtp FFtp;
  zvtest::TLoopbackSsh FSsh;
  QStringList FOpened;
  QString FSupportText;
};

TEST_F(HostWizardTest, CustomHostIsCheckedThroughAllStepsAndFinishWritesTheHost) {
  QDir().mkpath(FHostDir + "/www");
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  TZvDialogHost& d = Open();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabHost);
  EXPECT_TRUE(d.btnPrev->isHidden());

  // The prefix goes, the port stays and the folder is split off.
  ToLoginStep(d, "ftp://" + HostPort() + "/www", zvtest::kHostUser, kPlusPassword);
  EXPECT_EQ(d.edtHost->text(), HostPort());
  EXPECT_EQ(d.edtFTPServer->text(), HostPort());
  EXPECT_EQ(d.cbxRemoteDir->currentText(), "www");
  EXPECT_EQ(d.edtLogin->text(), zvtest::kHostUser);
  EXPECT_TRUE(d.btnNext->isEnabled());
  d.edtPassword->setText("  ");
  EXPECT_FALSE(d.btnNext->isEnabled());
  d.edtPassword->setText(kPlusPassword);
  // The password reaches the server as typed, "Encode password" or not.
  d.chkEncodePassword->setChecked(false);

  d.btnNextClick();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabRemoteDir) << d.mmoFTPReport->toPlainText().toStdString();
  EXPECT_EQ(d.FFTPRemotePwd, "/");
  EXPECT_EQ(d.FFTPRemoteHint, "www");
  EXPECT_TRUE(d.rbtRemoteDefault->isChecked());

  d.btnNextClick();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabWebURL) << d.mmoFTPReport->toPlainText().toStdString();
  d.edtRemoteSite->setText("www.example.net");
  // Shift skips the PHP test, which has its own tests.
  HeadlessAppServices().SetModifiers(Qt::ShiftModifier);
  d.btnNextClick();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabFullFTP);
  EXPECT_EQ(d.btnNext->text(), "Finish");
  const QString summary = d.dvlResume->Markup();
  EXPECT_TRUE(summary.contains("FTP Server : " + HostPort())) << summary.toStdString();
  EXPECT_TRUE(summary.contains("Remote directory : www"));
  EXPECT_TRUE(summary.contains("FTP Password : ********"));
  EXPECT_FALSE(summary.contains(kPlusPassword.toHtmlEscaped()));

  d.btnNextClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(FSite->GetModified());
  ASSERT_TRUE(FSite->Save(true));
  EXPECT_EQ(XPath("/site/host/host_name"), "<Customize>");
  EXPECT_EQ(XPath("/site/host/ftp_server"), HostPort() + "/www");
  EXPECT_EQ(XPath("/site/host/login"), zvtest::kHostUser);
  EXPECT_EQ(XPath("/site/host/id"), zvtest::kHostUser);
  EXPECT_EQ(XPath("/site/host/remote_site"), "www.example.net");
  EXPECT_EQ(XPath("/site/host/remote_pwd"), "/");
  EXPECT_EQ(XPath("/site/host/ftp_server_mode"), "0");
  EXPECT_EQ(XPath("/site/host/encode_password"), "0");
  EXPECT_EQ(XPath("/site/host/ssl_enabled"), "0");
  // Sealed under the user's own key: the program's shared key does not read it.
  EXPECT_TRUE(IsSealedSecret(XPath("/site/host/publish_chk_sum")));
  EXPECT_NE(DecodeFieldText(XPath("/site/host/publish_chk_sum"), CypherSettings().HostPasswordKey), kPlusPassword);
  EXPECT_EQ(OpenSecret(XPath("/site/host/publish_chk_sum"), CypherSettings().HostPasswordKey), kPlusPassword);
  EXPECT_EQ(XPath("/site/iserv/capabilities/php"), "no");
  const QString memory = QString::fromUtf8(ReadBytes(HostsCustomFileName()));
  EXPECT_TRUE(memory.contains("FTP=" + HostPort() + "/www")) << memory.toStdString();
  EXPECT_FALSE(memory.contains("ChkSum"));

  // The memory of this Finish is there at the next opening.
  FDialog.reset();
  Open();
  EXPECT_TRUE(QFileInfo::exists(HostsCustomFileName()));
}

TEST_F(HostWizardTest, RejectedLoginShowsTheErrorPageWithoutThePassword) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  TZvDialogHost& d = Open();
  const QString wrong = "wr:ong@pass";
  ToLoginStep(d, HostPort(), "x", wrong);
  d.btnNextClick();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabError);
  EXPECT_TRUE(d.btnNext->isHidden());
  EXPECT_EQ(d.pgcError->currentWidget(), d.tabErrReport);
  EXPECT_EQ(d.lblErrTitle->text(), "ERROR : User \"x\" rejected by your server");
  const QString response = d.mmoFTPReport->toPlainText();
  EXPECT_TRUE(response.startsWith("User \"x\" rejected, the server returned this error :")) << response.toStdString();
  EXPECT_TRUE(response.contains("530")) << response.toStdString();
  EXPECT_TRUE(d.lblCauses->text().contains("causes & solutions"));

  d.dvlCausesAndSolutionsClick();
  EXPECT_EQ(d.pgcError->currentWidget(), d.tabCausesAndSolutions);
  d.btnErrBackClick();
  EXPECT_EQ(d.pgcError->currentWidget(), d.tabErrReport);
  d.dvlViewServerResponseClick();
  EXPECT_EQ(d.pgcError->currentWidget(), d.tabServerResponse);
  d.dvlSupportClick();
  EXPECT_TRUE(FSupportText.startsWith("\r\n----\r\nUser \"x\" rejected")) << FSupportText.toStdString();
  d.btnHelpClick();
  EXPECT_EQ(FOpened.size(), 1);
  for (const QString& text : {response, FSupportText}) {
    EXPECT_FALSE(text.contains(wrong)) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8(QUrl::toPercentEncoding(wrong)))) << text.toStdString();
  }

  d.btnPrevClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabLogin);
}

TEST_F(HostWizardTest, WebRootIsDetectedAndRootPublicationNeedsConfirmation) {
  for (const char* dir : {"/public_html", "/www", "/logs"}) QDir().mkpath(FHostDir + dir);
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  TZvDialogHost& d = Open();
  ToLoginStep(d, HostPort(), zvtest::kHostUser, kPlusPassword);
  d.btnNextClick();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabRemoteDir) << d.mmoFTPReport->toPlainText().toStdString();
  EXPECT_EQ(d.FFTPRemoteHint, "public_html");
  EXPECT_EQ(d.cbxRemoteDir->currentText(), "public_html");
  EXPECT_TRUE(d.rbtRemoteDefault->isChecked());
  EXPECT_TRUE(d.lblRemoteDetected->Markup().contains("<b>public_html</b>"));
  EXPECT_GE(d.cbxRemoteDir->findText("logs"), 0);

  // The root folder with sub-folders and no protected paths: Cancel stays, OK goes on.
  d.rbtRemoteManual->setChecked(true);
  d.cbxRemoteDir->setEditText("/");
  HeadlessAppServices().QueueButton(mbCancel);
  d.btnNextClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabRemoteDir);
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("logs\r\n"))
      << HeadlessAppServices().Messages().last().toStdString();
  HeadlessAppServices().QueueButton(mbOK);
  d.btnNextClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabWebURL);

  // A folder that does not exist fails the check and Back returns to step 3.
  d.btnPrevClick();
  d.cbxRemoteDir->setEditText("missing");
  d.btnNextClick();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabError);
  EXPECT_EQ(d.lblErrTitle->text(), "ERROR : Remote directory \"missing\" not found");
  d.btnPrevClick();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabRemoteDir);
}

TEST_F(HostWizardTest, SiteAddressAndSummaryOfStep4) {
  TZvDialogHost& d = Open();
  d.pgcMain->setCurrentWidget(d.tabWebURL);
  for (const QString& refused : {QString("a@b.com"), QString("www.example.net/Index.HTML")}) {
    d.edtRemoteSite->setText(refused);
    d.btnNextClick();
    EXPECT_EQ(d.pgcMain->currentWidget(), d.tabWebURL) << refused.toStdString();
  }
  ASSERT_EQ(HeadlessAppServices().Messages().size(), 2);
  EXPECT_TRUE(HeadlessAppServices().Messages().at(0).contains("can't contain the @ character"));
  EXPECT_TRUE(HeadlessAppServices().Messages().at(1).contains("without any .html page name"));

  d.edtHost->setText("ftp.example.net");
  d.edtLogin->setText("bob<b>");
  d.cbxRemoteDir->setEditText("");
  d.edtRemoteSite->setText("  www.example.net ");
  HeadlessAppServices().SetModifiers(Qt::ShiftModifier); // no PHP test
  d.btnNextClick();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabFullFTP);
  EXPECT_EQ(d.edtRemoteSite->text(), "www.example.net");
  const QString summary = d.dvlResume->Markup();
  EXPECT_TRUE(summary.contains(QString::fromUtf8("Remote directory : ‹root›"))) << summary.toStdString();
  EXPECT_TRUE(summary.contains("FTP Login : bob&lt;b&gt;")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("FTP Mode : PASSIVE"));
  d.cbxRemoteDir->setEditText("<a>");
  EXPECT_TRUE(d.BuildSummary().contains(QString::fromUtf8("Remote directory : ‹a›")));
  // Passive and active are modes of FTP: the summary of an SFTP host names none. The user
  // name, the summary and its title name the protocol chosen.
  const struct {
    QRadioButton* protocol;
    bool modeShown;
    const char* name;
  } protocols[] = {{d.rbtFTP, true, "FTP"}, {d.rbtFTPS, true, "FTPS"}, {d.rbtSFTP, false, "SFTP"}};
  d.rbtHostManual->setChecked(true);
  for (const auto& p : protocols) {
    SCOPED_TRACE(p.name);
    p.protocol->setChecked(true);
    const QString shown = d.BuildSummary();
    EXPECT_EQ(shown.contains("FTP Mode"), p.modeShown);
    EXPECT_EQ(d.lblID->text(), QString("Your %1 username").arg(p.name));
    for (const char* line : {"%1 Server : ftp.example.net", "%1 Login : bob&lt;b&gt;", "%1 Password : ********"})
      EXPECT_TRUE(shown.contains(QString(line).arg(p.name))) << shown.toStdString();
    d.pgcMain->setCurrentWidget(d.tabWebURL);
    HeadlessAppServices().SetModifiers(Qt::ShiftModifier);
    d.btnNextClick();
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    EXPECT_EQ(d.lblSettingsTitle->text(), QString("Your %1 settings").arg(p.name));
  }

  // "Secure site": the information names HTTPS, its help button opens the help page.
  HeadlessAppServices().QueueButton(mbHelp);
  d.btnSSLHelpClick();
  EXPECT_TRUE(HeadlessAppServices().Messages().last().startsWith("Only use the HTTPS option"));
  EXPECT_EQ(FOpened.size(), 1);
}

TEST_F(HostWizardTest, CtrlShiftAtOpeningRemovesTheStoredHost) {
  SettingsIni().WriteString("WebHost", "Host", "ftp.default.net");
  FSite->XMLData()->WriteString("site.host.host_name", "<Customize>");
  FSite->XMLData()->WriteString("site.host.ftp_server", "ftp.stored.net\\www");
  FSite->SetModified(false);

  // Without the keys the stored server (written on Windows) is split into server and folder.
  TZvDialogHost& d = Open();
  EXPECT_EQ(d.edtFTPServer->text(), "ftp.stored.net");
  EXPECT_EQ(d.cbxRemoteDir->currentText(), "www");
  EXPECT_TRUE(d.FHostAlreadydefined);
  EXPECT_FALSE(FSite->GetModified());

  HeadlessAppServices().SetModifiers(Qt::ControlModifier | Qt::ShiftModifier);
  TZvDialogHost& reset = Open();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  EXPECT_TRUE(FSite->GetModified());
  EXPECT_EQ(FSite->XMLData()->FindTag("site.host.host_name"), nullptr);
  EXPECT_EQ(FSite->XMLData()->FindTag("site.host.ftp_server"), nullptr);
  EXPECT_EQ(reset.edtFTPServer->text(), "ftp.default.net");
  EXPECT_TRUE(reset.rbtHostManual->isChecked());

  // "Hide" is stored at once.
  reset.chkHidePassword->setChecked(false);
  EXPECT_EQ(reset.edtPassword->echoMode(), QLineEdit::Normal);
  EXPECT_FALSE(FSite->ReadBoolSetting("site.host", "hide_password", true));
}

TEST_F(HostWizardTest, FinishOnAnotherServerOffersTheServicesBackupFirst) {
  TXMLParser* x = FSite->XMLData();
  x->WriteString("site.host.host_name", "<Customize>");
  x->WriteString("site.host.ftp_server", "ftp.old.net\\www");
  x->WriteString("site.host.login", "bob");
  x->WriteString("site.iserv.capabilities.php", "yes");
  x->WriteBool("site.general.lastpublicationuseiserv", true);
  FSite->SetUseISBlog(true);
  ASSERT_TRUE(FSite->GetUseIServiceData());
  TZvDialogHost& d = Open();
  EXPECT_EQ(d.FIServStatus, issActivatedWithNoMail);
  d.edtHost->setText("ftp.new.net");

  // Cancel: the dialog stays, only the capabilities are gone.
  HeadlessAppServices().QueueButton(mbCancel);
  EXPECT_FALSE(d.btnOKClick());
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("backup your i-Services data now"));
  EXPECT_EQ(FSite->XMLData()->FindTag("site.iserv.capabilities.php"), nullptr);
  EXPECT_EQ(FSite->ReadStrSetting("site.host", "ftp_server", ""), "ftp.old.net\\www");

  // No: the host is written, with the capabilities of the PHP status.
  HeadlessAppServices().QueueButton(mbNo);
  d.mmoXFiles->setPlainText(" cgi-bin \r\n/\r\n");
  EXPECT_TRUE(d.btnOKClick());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(FSite->ReadStrSetting("site.host", "ftp_server", ""), "ftp.new.net/www");
  EXPECT_EQ(DecodeMultiLineValue(FSite->ReadStrSetting("site.host", "xfiles", "")), "/cgi-bin");
  EXPECT_EQ(FSite->ReadStrSetting("site.iserv.capabilities", "php", ""), "yes");
  EXPECT_EQ(FSite->ReadStrSetting("site.iserv.capabilities", "phpmail", ""), "no");
}

TEST_F(HostWizardTest, GoToPHPTestStepStopsOnStep4OrOnTheErrorPage) {
  // Without a host nothing moves.
  TZvDialogHost& none = Open();
  none.GoToPHPTestStep();
  EXPECT_EQ(none.pgcMain->currentWidget(), none.tabHost);

  QDir().mkpath(FHostDir + "/www");
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  StoreHost(kPlusPassword);
  TZvDialogHost& d = Open();
  d.GoToPHPTestStep();
  EXPECT_EQ(d.pgcMain->currentWidget(), d.tabWebURL) << d.mmoFTPReport->toPlainText().toStdString();
  EXPECT_EQ(d.cbxRemoteDir->currentText(), "www");

  StoreHost("not the password");
  TZvDialogHost& failing = Open();
  failing.GoToPHPTestStep();
  EXPECT_EQ(failing.pgcMain->currentWidget(), failing.tabError);
  EXPECT_EQ(failing.FErrorReturnPage, failing.pgcMain->indexOf(failing.tabLogin));
}

// The host's key is read off the window's thread: against a server that takes the
// connection and never shows its key, the window's timers keep running, a progress window
// comes after a moment and its Stop ends the check with its report.
TEST_F(HostWizardTest, ReadingTheHostKeyLeavesTheWindowRunningAndStopEndsIt) {
  zvtest::NeedPeer("ssh-keyscan");
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  TZvDialogHost& d = Open();
  d.rbtSFTP->setChecked(true);
  ToLoginStep(d, stalled.HostPort(), "ann", "secret");
  zvtest::WaitWatch watch(&d.FWaitDialog, true);
  d.btnNextClick();
  EXPECT_TRUE(watch.StopPressed());
  // ssh-keyscan waits five seconds for the key.
  EXPECT_LT(watch.Elapsed(), 4000) << "Stop ends the wait before the probe's time-out";
  EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                 << watch.LongestGap() << " ms";
  EXPECT_TRUE(d.FWaitDialog.isNull());
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabError);
  EXPECT_EQ(d.lblErrTitle->text(), "ERROR : The key of the server \"" + stalled.HostPort() + "\" could not be read");
  EXPECT_EQ(d.mmoFTPReport->toPlainText(), "Stopped by the user");
  EXPECT_TRUE(d.isEnabled()) << "the dialog comes back after the check";
}

// An SFTP host whose key cannot be read says why, in the words of an SFTP host: a name that
// does not resolve (the root's trailing dot aside) or a server that does not answer.
TEST_F(HostWizardTest, AnSftpHostWithoutKeySaysWhy) {
  zvtest::NeedPeer("ssh-keyscan");
  const QString refused = QStringLiteral("127.0.0.1:%1").arg(zvtest::FreePort());
  const struct {
    QString server, title, response;
  } cases[] = {
      {"nosuchhost.invalid.", "ERROR : The host name \"nosuchhost.invalid\" was not found",
       "The host name nosuchhost.invalid was not found"},
      {refused, "ERROR : The server \"" + refused + "\" did not answer", "No server answered at 127.0.0.1 port"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server.toStdString());
    TZvDialogHost& d = Open();
    d.rbtSFTP->setChecked(true);
    ToLoginStep(d, c.server, "ann", "secret");
    EXPECT_FALSE(d.lblStepHelp->text().contains("FTP")) << d.lblStepHelp->text().toStdString();
    d.btnNextClick();
    ASSERT_EQ(d.pgcMain->currentWidget(), d.tabError);
    EXPECT_EQ(d.lblErrTitle->text(), c.title);
    EXPECT_TRUE(d.mmoFTPReport->toPlainText().contains(c.response)) << d.mmoFTPReport->toPlainText().toStdString();
    EXPECT_FALSE(d.dvlViewServerResponse->text().contains("FTP")) << d.dvlViewServerResponse->text().toStdString();
  }
}

TEST_F(HostWizardTest, SftpHostKeyIsShownOnceAndStoredOnFinish) {
  zvtest::NeedSshTools();
  ASSERT_TRUE(FSsh.Start(PathOf("ssh"))) << ReadBytes(PathOf("ssh/sshd.log")).toStdString();
  TransferSshOptions() = FSsh.ClientOptions();
  const QString server = QStringLiteral("127.0.0.1:%1").arg(FSsh.Port());

  // Cancel on the key fails the check with its own report.
  TZvDialogHost& refused = Open();
  refused.rbtSFTP->setChecked(true);
  ToLoginStep(refused, server, FSsh.User(), "unused");
  HeadlessAppServices().QueueButton(mbCancel);
  refused.btnNextClick();
  ASSERT_EQ(refused.pgcMain->currentWidget(), refused.tabError);
  EXPECT_EQ(refused.lblErrTitle->text(), "ERROR : The key of the server \"" + server + "\" was not accepted");
  EXPECT_TRUE(refused.mmoFTPReport->toPlainText().contains("SHA256:"))
      << refused.mmoFTPReport->toPlainText().toStdString();

  TZvDialogHost& d = Open();
  d.rbtSFTP->setChecked(true);
  ToLoginStep(d, server, FSsh.User(), "unused");
  EXPECT_EQ(d.GetSchemePrefix(), "sftp://");
  HeadlessAppServices().QueueButton(mbOK);
  const qsizetype asked = HeadlessAppServices().Messages().size();
  d.btnNextClick();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabRemoteDir) << d.mmoFTPReport->toPlainText().toStdString();
  EXPECT_EQ(HeadlessAppServices().Messages().size(), asked + 1);
  // Back and Next again: the key accepted is not asked for a second time.
  d.btnPrevClick();
  d.btnNextClick();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabRemoteDir);
  EXPECT_EQ(HeadlessAppServices().Messages().size(), asked + 1);

  // The login folder (the user's home), confirmed when it holds sub-folders.
  d.rbtRemoteManual->setChecked(true);
  d.cbxRemoteDir->setEditText("");
  if (!d.FFTPRemoteWarning.isEmpty()) HeadlessAppServices().QueueButton(mbOK);
  d.btnNextClick();
  ASSERT_EQ(d.pgcMain->currentWidget(), d.tabWebURL) << d.mmoFTPReport->toPlainText().toStdString();
  d.edtRemoteSite->setText("www.example.net");
  HeadlessAppServices().SetModifiers(Qt::ShiftModifier); // no PHP test
  d.btnNextClick();
  HeadlessAppServices().SetModifiers(Qt::NoModifier);
  d.btnNextClick();
  ASSERT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(FSite->ReadIntSetting("site.host", "ftp_server_mode", 0), 2);
  const TZvPinnedKeys pin = ParseHostKeyPin(GetSiteHostKey(*FSite));
  ASSERT_FALSE(pin.KnownHosts.isEmpty());
  EXPECT_TRUE(
      pin.KnownHosts.join('\n').contains(QString::fromUtf8(ReadBytes(FSsh.HostPublicKeyFile())).section(' ', 1, 1)));
}

} // namespace

} // namespace test_fzvDialogHost
