/*
 * Drives the hosting wizard with a small provider list written to the hosts file, and checks what
 * a preset fills, shows or hides. The base fixture writes settings, country names and presets
 * before it makes a site current; a test then opens the dialog and works its widgets directly. A
 * derived fixture adds a loopback web server, so that updating the list runs a real download.
 * Questions are answered from a queue that has to be filled before the click that asks, and opened
 * addresses land in a list instead of a browser.
 */
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "fzvDialogHost.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvFolders.h"
#include "uzvHostChecks.h"
#include "uzvHostPresets.h"
#include "zvSiteTestSupport.h"
#include "zvStaticWebServer.h"
#include "zvStalledWait.h"
#include "zvTestSupport.h"

namespace test_fzvDialogHostPresets {

using zvtest::ReadBytes;
using zvtest::WriteBytes;

namespace {

// Tests compare the hosts file with these bytes, and one swaps a name for another of equal length,
// so an edit here can break expectations far below. In SITE, [IDFL] becomes the identifier's first
// letter and [ID] the name: martin gives web.example/m/martin.
const QByteArray kPresets =
    "[Acme France]\r\nCOUNTRY=fr\r\nFTP=ftp.acme.example\r\nSITE=web.example/[IDFL]/[ID]\r\nFTPMODE=SFTP\r\n"
    "SSL=Yes\r\nWEB=www.acme.example\r\nISERVCAP=php+ phpmail-\r\n"
    "[Free]\r\nFTP=ftpperso.free.example\r\nSITE=[id].free.example\r\n"
    "[Shop Host]\r\nFTP=ftp.shop.example\r\nSITE=web.example/[IDFL]/[ID]\r\nSUBDOMAIN=yes\r\n"
    "LOGIN=u-[id]\r\nACTIVATE=panel.shop.example\r\nISERVCAP=php-\r\n";

class HostPresetsWizard : public zvtest::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    SettingsIni().WriteString("General", "Language", "en");
    QDir().mkpath(LocaleDir());
    WriteBytes(LocaleDir() + "countries-en.txt", "de;Germany\r\nfr;France\r\n");
    WriteBytes(HostsIniFileName(), kPresets);
    ReloadHostsIni();
    FSite = NewSite();
    AppServices().SetCurrentSite(FSite.get());
  }
  // The dialog goes first, while its site still exists, and the services drop their raw pointer
  // before the site is destroyed.
  void TearDown() override {
    FDialog.reset();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    ReloadHostsIni();
    SiteTest::TearDown();
  }
  // Settings and the hosts file have to be written before this call if the dialog is to start with
  // them. The hook is set after construction, so only later openings are recorded.
  TZvDialogHost& Open() {
    FDialog = std::make_unique<TZvDialogHost>();
    FDialog->FShellOpen = [this](const QString& a) {
      FOpened << a;
      return true;
    };
    return *FDialog;
  }
  // The provider chosen on step 1, then step 2 with the identifier.
  void ChooseProvider(TZvDialogHost& d, const QString& provider, const QString& id) {
    d.rbtHostPreset->setChecked(true);
    // The lookup uses the section name kept as item data, not the shown text; a name that is not
    // listed gives -1 and clears the selection.
    d.cbxWebHost->setCurrentIndex(d.cbxWebHost->findData(provider));
    d.btnNextClick();
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(d.pgcMain->currentWidget(), d.tabLogin);
    d.edtID->setText(id);
    d.edtPassword->setText("pw");
  }

  std::unique_ptr<TZvSite> FSite;
  std::unique_ptr<TZvDialogHost> FDialog;
  QStringList FOpened;
};

TEST_F(HostPresetsWizard, ProviderFillsServerLoginAndSiteAddress) {
  TZvDialogHost& d = Open();
  EXPECT_EQ(d.cbxWebHost->count(), 3);
  // Without a French interface the first provider is the default.
  d.rbtHostPreset->setChecked(true);
  EXPECT_EQ(d.cbxWebHost->currentData().toString(), "Acme France");
  EXPECT_EQ(d.cbxWebHost->currentText(), "Acme (France)");
  // SFTP and https come from the preset.
  EXPECT_TRUE(d.rbtSFTP->isChecked());
  EXPECT_EQ(d.cbxSSL->currentText(), "https://");

  EXPECT_FALSE(d.imgIServ->isHidden());
  EXPECT_EQ(d.lblIServ->text(), "This provider may support some i-Services features of Zarvo.");
  EXPECT_EQ(d.FIServStatus, issActivated);

  ChooseProvider(d, "Acme France", "martin");
  EXPECT_TRUE(d.pnlSupport->isHidden());
  EXPECT_EQ(d.edtHost->text(), "ftp.acme.example");
  EXPECT_EQ(d.edtLogin->text(), "martin");
  EXPECT_TRUE(d.lblExpandedID->isHidden());
  EXPECT_EQ(d.edtRemoteSite->text(), "web.example/m/martin");
  EXPECT_TRUE(d.btnNext->isEnabled());
  EXPECT_FALSE(d.dvlUrl1->isHidden());
  Q_EMIT d.dvlUrl1->clicked();
  EXPECT_EQ(FOpened, QStringList{"http://www.acme.example"});
  // An identifier that looks like a web address blocks Next, whatever its letter case and even
  // after leading blanks.
  for (const char* id : {"HTTP://x", "  https://host"}) {
    d.edtID->setText(id);
    EXPECT_FALSE(d.btnNext->isEnabled()) << id;
  }
}

TEST_F(HostPresetsWizard, WebspaceNameFollowsTheIdentifier) {
  TZvDialogHost& d = Open();
  ChooseProvider(d, "Shop Host", "martin");
  EXPECT_FALSE(d.edtWebspaceName->isHidden());
  EXPECT_EQ(d.edtLogin->text(), "u-martin");
  EXPECT_FALSE(d.lblExpandedID->isHidden());
  EXPECT_TRUE(d.lblExpandedID->text().contains("u-martin"));
  // The web-space name follows the identifier, the part before "@" for an address.
  d.edtID->setText("martin@mail.example");
  EXPECT_EQ(d.edtWebspaceName->text(), "martin");
  // An address is used whole as the login, without the u- prefix of the preset's pattern.
  EXPECT_EQ(d.edtLogin->text(), "martin@mail.example");
  d.edtID->setText("martin");
  // Once typed by hand, the name no longer follows the identifier. The remote site then mixes
  // both: the letter m still comes from martin, the last part is shop.
  d.edtWebspaceName->setText("shop");
  EXPECT_EQ(d.edtRemoteSite->text(), "web.example/m/shop");
  d.edtID->setText("marta");
  EXPECT_EQ(d.edtWebspaceName->text(), "shop");

  EXPECT_FALSE(d.pnlSupport->isHidden());
  EXPECT_TRUE(d.lblSupport->text().startsWith("<b>Shop Host</b> requires"));
  EXPECT_EQ(d.FIServStatus, issNotSupported);
  EXPECT_TRUE(d.imgIServ->isHidden());
  d.btnHostAccount->click();
  EXPECT_EQ(FOpened, QStringList{"http://panel.shop.example"});
}

TEST_F(HostPresetsWizard, FrenchInterfaceChoosesFree) {
  // The fixture has already set English, so the change must come before the dialog is built. Free
  // is second in the list, which rules out a plain first-entry default.
  SettingsIni().WriteString("General", "Language", "fr");
  TZvDialogHost& d = Open();
  d.rbtHostPreset->setChecked(true);
  EXPECT_EQ(d.cbxWebHost->currentData().toString(), "Free");
}

TEST_F(HostPresetsWizard, WithoutPresetsTheCustomHostIsOfferedFromTheLastFinish) {
  WriteBytes(HostsIniFileName(), "; no provider\r\n");
  ReloadHostsIni();
  TZvHostEntry e;
  e.HostName = "<Customize>";
  e.FtpServer = "ftp.mine.example/www";
  e.Id = "anna";
  ASSERT_TRUE(WriteHostMemory(e, true));
  TZvDialogHost& d = Open();
  EXPECT_EQ(d.cbxWebHost->count(), 0);
  EXPECT_TRUE(d.rbtHostManual->isChecked());
  EXPECT_EQ(d.edtHost->text(), "ftp.mine.example");
  EXPECT_EQ(d.cbxRemoteDir->currentText(), "www");
  EXPECT_EQ(d.edtID->text(), "anna");
}

// The presets served by a loopback web server.
class HostPresetsUpdate : public HostPresetsWizard {
 protected:
  // The folder exists before the server starts on it. The connection check and the download both
  // point at the same loopback port, so neither setting names an outside host.
  void SetUp() override {
    HostPresetsWizard::SetUp();
    FPort = zvtest::FreePort();
    QDir().mkpath(PathOf("www"));
    ASSERT_TRUE(zvtest::StartStaticWebServer(FServer, PathOf("www"), FPort));
    SettingsIni().WriteString("General", "InternetCheckHost", QStringLiteral("127.0.0.1:%1").arg(FPort));
    SettingsIni().WriteString("Services", "HostsPresetsUrl", QStringLiteral("http://127.0.0.1:%1/hosts14.ini").arg(FPort));
  }
  void TearDown() override {
    FServer.kill();
    FServer.waitForFinished();
    HostPresetsWizard::TearDown();
  }
  void Serve(const QByteArray& bytes) { WriteBytes(PathOf("www/hosts14.ini"), bytes); }

  QProcess FServer;
  int FPort = 0;
};

TEST_F(HostPresetsUpdate, ContentDecidesAndABadListIsRefused) {
  TZvDialogHost& d = Open();
  EXPECT_FALSE(d.dvlUpdateHosts->isHidden());

  // Same content.
  Serve(kPresets);
  d.btnUpdateHostsClick();
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "The host list is up to date.");

  // Same size, other content: asked, then downloaded.
  QByteArray other = kPresets;
  // Nine characters replace nine, so a comparison by size alone would take the two lists for
  // equal.
  other.replace("Shop Host", "Shop Nest");
  ASSERT_EQ(other.size(), kPresets.size());
  Serve(other);
  HeadlessAppServices().QueueButton(mbYes);
  d.btnUpdateHostsClick();
  EXPECT_EQ(HeadlessAppServices().Messages().last(), "The host list has been successfully updated.");
  EXPECT_EQ(ReadBytes(HostsIniFileName()), other);
  EXPECT_GE(d.cbxWebHost->findData("Shop Nest"), 0);

  // A server with a blank or a "|" is refused and the list kept.
  for (const QByteArray& bad : {QByteArray("[Bad]\r\nFTP=ftp.bad example\r\n"), QByteArray("[Bad]\r\nFTP=ftp.bad|x\r\n")}) {
    Serve(bad);
    HeadlessAppServices().QueueButton(mbYes);
    d.btnUpdateHostsClick();
    // The file must still hold the list installed above, not the first presets, although the user
    // said yes.
    EXPECT_EQ(ReadBytes(HostsIniFileName()), other) << bad.toStdString();
    EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("not valid"));
  }

  // An empty address hides the update.
  SettingsIni().WriteString("Services", "HostsPresetsUrl", "");
  d.FillProviderList();
  EXPECT_TRUE(d.dvlUpdateHosts->isHidden());
}

// "Update the list" fetches off the window's thread: against a server that never answers, the
// window's timers keep running, a progress window comes after a moment and its Stop ends the
// update at once, with the list as it was and nothing asked.
TEST_F(HostPresetsUpdate, AStalledDownloadLeavesTheWindowRunningAndStopEndsIt) {
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  SettingsIni().WriteString("Services", "HostsPresetsUrl", stalled.Url("/hosts14.ini"));
  TZvDialogHost& d = Open();
  const qsizetype asked = HeadlessAppServices().Messages().size();
  // The watch is set up before the click because the click returns only when the update has ended.
  // It takes the pointer's address, since the progress window does not exist yet.
  zvtest::WaitWatch watch(&d.FWaitDialog, true);
  d.btnUpdateHostsClick();
  EXPECT_TRUE(watch.StopPressed());
  EXPECT_LT(watch.Elapsed(), 5000) << "Stop ends the wait before the request's time-out";
  EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                 << watch.LongestGap() << " ms";
  EXPECT_TRUE(d.FWaitDialog.isNull());
  EXPECT_EQ(HeadlessAppServices().Messages().size(), asked);
  EXPECT_EQ(ReadBytes(HostsIniFileName()), kPresets);
  EXPECT_TRUE(HeadlessAppServices().LogLines().last().contains("stopped by the user"));
}

} // namespace

} // namespace test_fzvDialogHostPresets
