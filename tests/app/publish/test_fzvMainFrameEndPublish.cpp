#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "fzvDialogSME.h"
#include "uzvLegalReport.h"
#include "sDVCypher.h"
#include "sDVFiles.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVLabel.h"
#include "sDVSealedSecret.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvDirectories.h"
#include "uzvHostWizard.h"
#include "uzvPublication.h"
#include "uzvPublicationRecord.h"
#include "uzvSiteLists.h"
#include "sDVFormat.h"
#include "uzvSite.h"
#include "uzvSiteBuildRunner.h"
#include "uzvSyncRemote.h"
#include "uzvTheme.h"
#include "uzvTransferRun.h"
#include "uzvWorkFrames.h"
#include "zvHostServers.h"
#include "uzvOffscreenBrowser.h"
#include "zvMainFormHarness.h"
#include "zvSitePropsFixture.h"
#include "zvPublicationFixture.h"
#include "zvStalledWait.h"
#include "zvFrameControls.h"

namespace test_fzvMainFrameEndPublish {

using zvtest::EventServices;
using zvtest::PublicationFixture;
using zvtest::ReadBytes;
using zvtest::WriteBytes;
using zvtest::kCongratulations;

class PublicationRunTest : public PublicationFixture {};
class PublishEndTest : public PublicationFixture {};

// ---- end to end on a loopback FTP server ----

TEST_F(PublicationRunTest, FullPublicationMirrorsTheSiteAndChangesSendOnlyTheEditedPage) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  OpenSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  // Started while another step is shown: the badge tells the outcome, the end card waits.
  w.GotoFrame(20, 0);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  ASSERT_EQ(FBuilds, QStringList{"publish"});
  // The time it took: "1 second", "2 seconds" or "less than a second".
  EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(kCongratulations) +
                                 " \\((1 second|([02-9]|\\d\\d+) seconds|less than a second)\\)$")
                  .match(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text())
                  .hasMatch())
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().toStdString() << "\n"
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  EXPECT_EQ(Tree(Published()), Tree(Local()));
  EXPECT_EQ(zvtest::FilesBelow(Published()).size(), 3);
  EXPECT_TRUE(Setting("site.host", "publish_succeeded"));
  EXPECT_TRUE(Setting("site.host", "allow_fast_update"));
  EXPECT_NE(Site().XMLData()->FindTag("site.general.lastpublicationdate"), nullptr);
  EXPECT_FALSE(w.FPublishing);
  EXPECT_TRUE(w.FShowPublishResults);
  EXPECT_FALSE(w.imgPubstatusSuccess->isHidden());
  EXPECT_TRUE(zvtest::Ctl<QGroupBox>(*f, "gbxErrorAdvices")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QWidget>(*f, "pnlBrowse")->isHidden());
  EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "dvlBrowse")->text(), "Click here to browse\r\n" + Site().GetAbsoluteURL());
  EXPECT_TRUE(Site().GetAbsoluteURL().contains("www.example.net")) << Site().GetAbsoluteURL().toStdString();
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(*f, "mmoFTPLog")
                  ->toPlainText()
                  .endsWith(QString(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text()).replace("\r\n", "\n")))
      << zvtest::Ctl<QPlainTextEdit>(*f, "mmoFTPLog")->toPlainText().toStdString();
  EXPECT_FALSE(zvtest::Ctl<QPlainTextEdit>(*f, "mmoFTPLog")->toPlainText().contains(zvtest::kHostPassword));
  // The next activation of the frame shows the end card and clears the badge.
  w.GotoFrame(50, 0);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"));
  EXPECT_FALSE(w.FShowPublishResults);
  EXPECT_TRUE(w.imgPubstatusSuccess->isHidden());
  f->btnPublishEndClick();
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"));

  // One page edited without a change of size: only that page is sent again.
  const QDateTime old = QDateTime::currentDateTime().addDays(-30);
  for (const QString& file : zvtest::FilesBelow(Published())) {
    QFile h(Published() + file);
    ASSERT_TRUE(h.open(QIODevice::ReadWrite));
    h.setFileTime(old, QFileDevice::FileModificationTime);
  }
  WriteFile("build/page2.html", "<html>TWO</html>");
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  EXPECT_EQ(ReadBytes(Published() + "/page2.html"), "<html>TWO</html>");
  for (const char* file : {"/index.html", "/img/a.png"})
    EXPECT_EQ(QFileInfo(Published() + file).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch()) << file;
  // Shown while the frame is active: no badge, nothing left for the next activation.
  EXPECT_FALSE(w.FShowPublishResults);
  EXPECT_TRUE(w.imgPubstatusSuccess->isHidden());
}

// Publish, change, publish again, on a server that refuses to rename over a file (as common
// Windows servers do): the host holds the output, byte for byte, and nothing else.
TEST_F(PublicationRunTest, AServerRefusingRenamesOverFilesHoldsTheOutputAfterEveryPublication) {
  ASSERT_TRUE(StartFtp({"ZV_FTP_NO_RENAME_OVER=1"})) << "the loopback server did not start";
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  ASSERT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  EXPECT_EQ(Tree(Published()), Tree(Local()));
  WriteFile("build/index.html", "<html>home, and much more of it</html>");
  WriteFile("build/page2.html", "<html>TWO</html>");
  QFile::remove(PathOf("build/img/a.png"));
  f->btnPublishEndClick();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  EXPECT_EQ(Tree(Published()), Tree(Local()));
  f->btnPublishEndClick();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  EXPECT_EQ(Tree(Published()), Tree(Local()));
}

TEST_F(PublicationRunTest, AWrongPasswordShowsTheFailureWithTheHostsAdviceAndKeepsTheManifest) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  ASSERT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  const QByteArray manifest = ReadBytes(Manifest());
  ASSERT_FALSE(manifest.isEmpty());
  Site().SettingsArea("site.host")->WriteString("publish_chk_sum",
                                                EncodeFieldText("wrong:pass", CypherSettings().HostPasswordKey));
  WriteFile("user/hosts14.ini", "[Both]\r\nACTIVATE=act.example\r\nSUPPORT=https://sup.example\r\nWEB=web.example\r\n"
                                "[Activate]\r\nACTIVATE=act.example\r\nWEB=web.example\r\n"
                                "[Support]\r\nSUPPORT=sup.example\r\n"
                                "[None]\r\nWEB=web.example\r\n");
  ReloadHostsIni();

  const struct {
    const char* host;
    const char* advice1;
    const char* url1; // null: hidden
    const char* url2;
  } cases[] = {
      {"", "Your host is not correctly saved.", nullptr, nullptr},
      {"Both", "Please ensure that your web space", "http://act.example", "https://sup.example"},
      {"Activate", "Please ensure that your web space", "http://act.example", "http://web.example"},
      {"Support", "For more information about your web space", "http://sup.example", ""},
      {"None", "To know more about your web space", "http://web.example", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    Site().SettingsArea("site.host")->WriteString("host_name", c.host);
    f->btnPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
              zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"));
    EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text(), "Publishing aborted on errors");
    EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->isHidden());
    EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().isEmpty());
    EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().contains("wrong:pass"));
    EXPECT_FALSE(zvtest::Ctl<QGroupBox>(*f, "gbxErrorAdvices")->isHidden());
    EXPECT_TRUE(zvtest::Ctl<QWidget>(*f, "pnlBrowse")->isHidden());
    EXPECT_FALSE(zvtest::Ctl<TDVLabel>(*f, "dvlSupport")->isHidden());
    EXPECT_FALSE(zvtest::Ctl<TDVLabel>(*f, "dvlViewFTPLog")->isHidden());
    EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblAdvice1")->text().startsWith(c.advice1))
        << zvtest::Ctl<QLabel>(*f, "lblAdvice1")->text().toStdString();
    EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "dvlUrl1")->isHidden(), c.url1 == nullptr);
    if (c.url1) {
      EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "dvlUrl1")->text(), c.url1);
    }
    EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "dvlUrl2")->isHidden(), c.url2 == nullptr);
    if (c.url2) {
      EXPECT_EQ(zvtest::Ctl<TDVLabel>(*f, "dvlUrl2")->text(), c.url2);
    }
    EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblAdvice2")->isHidden(), *c.host == 0);
    EXPECT_FALSE(Setting("site.host", "publish_succeeded"));
    EXPECT_EQ(ReadBytes(Manifest()), manifest) << "the manifest of the last success stays";
  }
  EXPECT_FALSE(Form().FPublishing);

  // The support request carries the failure and the end of the log, never the password.
  ASSERT_TRUE(f->IsSupportAfterPublicationShown());
  f->dvlSupportClick();
  ASSERT_EQ(FSupport.size(), 1);
  EXPECT_TRUE(FSupport[0].startsWith("4:" + zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text() + "\r\n--\r\n"));
  EXPECT_TRUE(FSupport[0].endsWith("Publishing aborted on errors\r\n"));
  EXPECT_FALSE(FSupport[0].contains("wrong:pass"));
  EXPECT_FALSE(FSupport[0].contains(QString::fromUtf8(QUrl::toPercentEncoding("wrong:pass"))));
  f->dvlViewFTPLogClick();
  EXPECT_EQ(FOpened, QStringList{Site().DirData() + "_temp/SyncRemote.ftplog.txt"});

  // The options card tells that the last attempt failed, beside the last success's date.
  f->btnPublishEndClick();
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text().endsWith(" (the last attempt failed)"))
      << zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text().toStdString();

  // The next click asks whether to check the host first; No publishes again.
  HeadlessAppServices().QueueButton(mbNo);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(Messages().last().startsWith("It seems that your last publication has failed"));
}

TEST_F(PublicationRunTest, AFileTheHostRefusesEndsOnTheErrorCardWithItsReasonAndRetryMendsIt) {
  ASSERT_TRUE(StartFtp({"ZV_FTP_REFUSE=index.php"})) << "the loopback server did not start";
  WriteFile("build/index.php", "<?php echo 'shop'; ?>");
  OpenSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  // The site's first publication, on the publish frame.
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"))
      << "the failure is not shown";
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text(), "Publishing aborted on errors");
  const QString details = zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text();
  EXPECT_TRUE(details.startsWith("The host refused the file index.php (it answered \"550 Permission denied.\").\r\n"))
      << details.toStdString();
  // The end of the transfer's log follows.
  EXPECT_TRUE(details.contains("\r\n\r\nThe last lines of the transfer:\r\n")) << details.toStdString();
  EXPECT_TRUE(details.contains("Sent file `index.html'")) << details.toStdString();
  EXPECT_FALSE(details.contains(zvtest::kHostPassword));
  EXPECT_FALSE(zvtest::Ctl<QPushButton>(*f, "btnPublishRetry")->isHidden());
  EXPECT_FALSE(zvtest::Ctl<QGroupBox>(*f, "gbxErrorAdvices")->isHidden());
  // The badge says failed, also on the publish frame; so does the last publication.
  EXPECT_FALSE(w.imgPubstatusError->isHidden());
  EXPECT_FALSE(Setting("site.host", "publish_succeeded"));
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text(), "failed");
  EXPECT_FALSE(QFileInfo::exists(Manifest()));

  // The host lets the file in now: Retry publishes the full website again, without asking
  // whether to check the host first.
  FFtp.Stop();
  ASSERT_TRUE(StartFtp());
  Site().SettingsArea("site.host")->WriteString("ftp_server", QStringLiteral("127.0.0.1:%1/www").arg(FFtp.Port()));
  Site().SetModified(false);
  const qsizetype before = Messages().size();
  zvtest::Ctl<QPushButton>(*f, "btnPublishRetry")->click();
  for (const QString& m : Messages().mid(before))
    EXPECT_FALSE(m.startsWith("It seems that your last publication")) << m.toStdString();
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  EXPECT_EQ(Tree(Published()), Tree(Local()));
  EXPECT_TRUE(zvtest::Ctl<QPushButton>(*f, "btnPublishRetry")->isHidden());
  EXPECT_TRUE(w.imgPubstatusError->isHidden());
  EXPECT_TRUE(Setting("site.host", "publish_succeeded"));
  f->btnPublishEndClick();
  EXPECT_NE(zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text(), "failed");
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text().contains("failed"))
      << zvtest::Ctl<QLabel>(*f, "lblSiteLastPublication")->text().toStdString();
}

// Stopped while a new file goes under its own name, the host silent from then on: the run
// cannot remove what it cut, and the end card names the file beside the stop.
TEST_F(PublicationRunTest, AStopThatCannotRemoveTheCutFileNamesItOnTheEndCard) {
  SettingsIni().WriteInteger("General", "TransferStallTimeout", 4);
  ASSERT_TRUE(StartFtp({"ZV_FTP_STALL=65536"})) << "the loopback server did not start";
  // Pages the host lacks, so that they go under their own names; the big file goes first.
  for (int i = 0; i < 20; ++i) WriteFile(QStringLiteral("build/p%1.html").arg(i), "<p>page</p>");
  WriteFile("build/video/big.bin", QByteArray(400 * 1024, 'b'));
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  EventServices events;
  events.SetCurrentSite(&Site());
  SetAppServices(&events);
  const QString cut = Published() + "/video/big.bin";
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, f, [&] {
    if (QFileInfo(cut).size() <= 0) return;
    poll.stop();
    events.QueueButton(mbYes);
    f->btnStopPublishClick();
  });
  poll.start();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text(), "Publishing operation canceled by user");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text(),
            "Your site has been partially updated and may not be visible\r\nThese new files may have been cut on the "
            "way and could not be removed from the host: video/big.bin.");
  EXPECT_TRUE(QFileInfo::exists(cut));
  EXPECT_LT(QFileInfo(cut).size(), 400 * 1024);
  EXPECT_FALSE(Setting("site.host", "publish_succeeded"));
  SetAppServices(nullptr);
}

TEST_F(PublicationRunTest, StopEndsOnlyThisRunsTransfer) {
  zvtest::NeedFtpTools();
  // A host that takes the connection and then says nothing: the tool waits.
  QProcess stall;
  const int port = zvtest::FreePort();
  stall.start(zvtest::Python(), {"-c", QStringLiteral("import socket,time\ns=socket.socket()\ns.bind(('127.0.0.1',%1))\n"
                                                      "s.listen(8)\nc=[]\nwhile True: c.append(s.accept())")
                                           .arg(port)});
  ASSERT_TRUE(stall.waitForStarted());
  ASSERT_TRUE(zvtest::WaitFor([&] { return zvtest::Accepts(port); }));
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  Site().SettingsArea("site.host")->WriteString("ftp_server", QStringLiteral("127.0.0.1:%1/www").arg(port));
  EventServices events;
  events.SetCurrentSite(&Site());
  SetAppServices(&events);
  bool runningSeen = false;
  QString elapsed;
  QTimer::singleShot(1500, f, [&] {
    runningSeen = Form().FPublishing && zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget() ==
                                            zvtest::Ctl<QWidget>(*f, "cpnlPublishDetails");
    elapsed = zvtest::Ctl<QLabel>(*f, "lblPublishTotal")->text();
    events.QueueButton(mbNo);
    f->btnStopPublishClick();
    EXPECT_FALSE(f->IsPublicationStopped()) << "No keeps the transfer going";
    events.QueueButton(mbYes);
    f->btnStopPublishClick();
  });
  QElapsedTimer timer;
  timer.start();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  stall.kill();
  stall.waitForFinished();
  EXPECT_LT(timer.elapsed(), 15000);
  EXPECT_TRUE(runningSeen);
  EXPECT_TRUE(elapsed.startsWith("Publishing your site... (00:00:0")) << elapsed.toStdString();
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text(), "Publishing operation canceled by user");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text(),
            "Your site has been partially updated and may not be visible");
  EXPECT_TRUE(zvtest::Ctl<QPlainTextEdit>(*f, "mmoFTPLog")->toPlainText().split('\n').contains("Process killed"))
      << zvtest::Ctl<QPlainTextEdit>(*f, "mmoFTPLog")->toPlainText().toStdString();
  EXPECT_TRUE(zvtest::Ctl<QGroupBox>(*f, "gbxErrorAdvices")->isHidden());
  EXPECT_TRUE(zvtest::Ctl<TDVLabel>(*f, "dvlSupport")->isHidden());
  EXPECT_FALSE(Setting("site.host", "publish_succeeded"));
  EXPECT_FALSE(Form().FPublishing);
  // No transfer program of this test is left running.
  EXPECT_TRUE(zvtest::WaitFor([&] {
    for (const QString& line : zvtest::CommandLines())
      if (line.contains(PathOf("tmp"))) return false;
    return true;
  }));
  SetAppServices(nullptr);
}

TEST_F(PublicationRunTest, EraseRemovesOnlyThePublishedFilesAndTheLocalFolder) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  ASSERT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  WriteFile("server/www/keep.txt", "not ours");
  // Erase asks nothing about services, even with the forms service off.
  Site().SetUseISForm2mail(false);
  Site().SetModified(false);
  FBuilds.clear();
  HeadlessAppServices().QueueButton(mbNo);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite"));
  EXPECT_EQ(Messages().last(), "Remove your website from your web hosting?");
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"));
  EXPECT_EQ(zvtest::FilesBelow(Published()).size(), 4) << "declined: nothing removed";

  HeadlessAppServices().QueueButton(mbYes);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite"));
  EXPECT_TRUE(FBuilds.isEmpty()) << "erasing builds nothing";
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")
                  ->text()
                  .startsWith("Success\r\nYour site has been successfully removed from your host space ("))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  EXPECT_EQ(zvtest::FilesBelow(Published()), QStringList{"/keep.txt"});
  EXPECT_FALSE(QFileInfo::exists(Local()));
  // Only the publish output goes: the site file and its data stay.
  EXPECT_TRUE(QFileInfo::exists(Site().FSiteFileName));
  EXPECT_TRUE(QFileInfo(Site().DirData()).isDir());
  for (const QString& m : Messages()) EXPECT_FALSE(m.contains("i-service")) << m.toStdString();
}

// ---- the checks before anything is built ----

TEST_F(PublicationRunTest, TheSaveBeforePublishingTakesNoSnapshotOfASiteThatHasItsThumbnails) {
  FakeTool();
  OpenSite();
  TZvMainForm& w = Form();
  TZvMainFrameEnd* f = Frame();
  auto* theme = dynamic_cast<TZvTheme*>(Site().NewTheme());
  const QString thumbs = theme && theme->IsOpen() ? theme->ThemeDirData() : Site().DirData() + "_frame/";
  WriteFile(QDir(PathOf("")).relativeFilePath(thumbs + "thumb.large.jpg"), "jpeg");
  WriteFile(QDir(PathOf("")).relativeFilePath(thumbs + "thumb.jpg"), "jpeg");
  Site().SetName("Changed before publishing");
  ASSERT_TRUE(Site().GetModified());
  HeadlessAppServices().QueueButton(mbYes);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(Messages().first().startsWith("Before publishing your website you have to save your changes"))
      << Messages().join('|').toStdString();
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
  EXPECT_TRUE(QString::fromUtf8(ReadFile("sites/alpha/site14.xml")).contains("Changed before publishing"));
  // Nothing waits to be taken afterwards either.
  EXPECT_FALSE(w.Offscreen().HomePicturesDue());
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.Offscreen().HomePicturesDue());

  // Without the thumbnails the save queues their snapshot; it is taken once the publication
  // is over, not inside it.
  QFile::remove(thumbs + "thumb.large.jpg");
  int renders = 0;
  bool renderedInside = false;
  w.FRenderHomePage = [&](TZvSite&) {
    ++renders;
    renderedInside = renderedInside || w.FPublishing || IsSiteBuildRunning();
    return QString();
  };
  Site().SetName("Changed again");
  HeadlessAppServices().QueueButton(mbYes);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations));
  EXPECT_EQ(renders, 0);
  EXPECT_TRUE(zvtest::WaitFor([&] { return renders == 1; }));
  EXPECT_FALSE(renderedInside);
  EXPECT_FALSE(w.Offscreen().HomePicturesDue());
  w.FRenderHomePage = nullptr;
}

// The first publication's legal warning as the message box shows it: every character in the
// box's font (no empty boxes for signs the font lacks), each issue on a line of its own, and
// only once.
TEST_F(PublicationRunTest, TheLegalWarningIsReadableInTheMessageBox) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  // A shop without a terms page, with a cookie service: blocking issues and a warning.
  Site().SettingsArea("site")->WriteBool("display_legal_warnings", true);
  Site().SetComplyToGDPR(false);
  Site().SetGoogleAnalyticsCode("G-TEST");
  const QString report = TZvLegalReport::GetLegalCompliantInfo(Site());
  const int issues = report.count(QString::fromUtf8("⛔ ")) + report.count(QString::fromUtf8("⚠ "));
  ASSERT_GE(issues, 3) << report.toStdString();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  QString warning;
  for (const QString& m : Messages())
    if (m.contains("legal and privacy issues")) warning = m;
  ASSERT_FALSE(warning.isEmpty()) << Messages().join('|').toStdString();
  EXPECT_FALSE(Site().ReadBoolSetting("site", "display_legal_warnings", true));

  // Shown as the program's message box shows it.
  TZvMessageBox box;
  box.setText(warning);
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  QTextDocument shown;
  shown.setHtml(label->text());
  const QString plain = shown.toPlainText();
  const QFontMetrics metrics(label->font());
  for (const char32_t c : plain.toUcs4()) {
    if (QChar::isSpace(c) || c == 0x2028 || c == 0x2029) continue;
    EXPECT_TRUE(metrics.inFontUcs4(c)) << "U+" << std::hex << quint32(c) << " is not in "
                                       << label->font().family().toStdString();
  }
  // One line per issue, each beginning with its sign.
  const QStringList lines = plain.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}\\x{2029}]")));
  int signed_ = 0;
  for (const QString& line : lines)
    if (!line.isEmpty() && !line.at(0).isLetterOrNumber() && line.size() > 2 && line.at(1) == u' ' &&
        !line.startsWith(QString::fromUtf8("→")))
      ++signed_;
  EXPECT_EQ(signed_, issues) << plain.toStdString();
  EXPECT_GE(lines.size(), issues + 2) << plain.toStdString();
  // Once only.
  const qsizetype before = Messages().size();
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  for (const QString& m : Messages().mid(before)) EXPECT_FALSE(m.contains("legal and privacy issues"));
}

TEST_F(PublicationRunTest, TheChecksRefuseOrGoOnInTheirOrder) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  TXMLTag* general = Site().SettingsArea("site.general");
  general->WriteBool("optimizer.publishstopmax", true);
  general->WriteInteger("optimizer.maxaccepted", 3);

  // The optimizer's limit: a count equal to the limit refuses, below it goes on; Erase
  // does not look at it.
  for (int count : {3, 5}) {
    zvtest::Ctl<QLabel>(*f, "dvlOptimToolAlert")->setProperty("Tag", count);
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    EXPECT_TRUE(FBuilds.isEmpty());
    EXPECT_EQ(Messages().last(), QStringLiteral("Your site has <b>%1</b> optimization(s) not satisfied. Please verify the "
                                                "site optimizer advices or change your limitation currently set to "
                                                "<b>3</b>.")
                                     .arg(count));
  }
  HeadlessAppServices().QueueButton(mbNo);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite"));
  EXPECT_EQ(Messages().last(), "Remove your website from your web hosting?");
  zvtest::Ctl<QLabel>(*f, "dvlOptimToolAlert")->setProperty("Tag", 2);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_EQ(FBuilds.size(), 1);
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations));

  // Ctrl stores "no fast publication" and still publishes; Ctrl and Shift send everything.
  const QStringList kAll = {"img/a.png", "index.html", "page2.html"};
  const struct {
    Qt::KeyboardModifiers keys;
    QPushButton* button;
    bool fast;
    bool byTime;
  } cases[] = {
      {Qt::NoModifier, zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"), true, false},
      {Qt::ControlModifier, zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"), false, false},
      {Qt::ControlModifier | Qt::ShiftModifier, zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"), false, true},
      {Qt::NoModifier, zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString() + " " + std::to_string(int(c.keys)));
    QFile::remove(PathOf("fake-lftp.script"));
    HeadlessAppServices().SetModifiers(c.keys);
    f->btnDirectPublishClick(c.button);
    HeadlessAppServices().SetModifiers(Qt::NoModifier);
    EXPECT_EQ(Setting("site.host", "fastpublish"), c.fast);
    EXPECT_EQ(Setting("site.host", "empty_remote"), c.button == zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
    ASSERT_TRUE(QFileInfo::exists(PathOf("fake-lftp.script")));
    // Nothing changed since the last publication: the changes are none, the full website
    // is every file.
    EXPECT_EQ(FakeToolSent(), c.byTime ? kAll : QStringList{});
  }

  // F8 with Shift publishes the whole site, with Alt the changes.
  for (bool all : {true, false}) {
    f->btnDirectPublishClick(all);
    EXPECT_EQ(Setting("site.host", "empty_remote"), all);
    EXPECT_EQ(FakeToolSent(), all ? kAll : QStringList{});
  }

  // No host: without a wizard to open, the user is told; nothing is built.
  const qsizetype builds = FBuilds.size();
  Site().SettingsArea("site.host")->WriteString("host_name", "");
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_EQ(Messages().last(), "Please configure your host before publishing");
  EXPECT_EQ(FBuilds.size(), builds);
}

TEST_F(PublicationRunTest, ServicesAndPhpPromptsAreAskedOnlyWhenAUserPublishes) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  int wizardPhpSteps = 0;
  struct Wizard : IZvHostWizard {
    int* steps;
    explicit Wizard(int* s) : steps(s) {}
    void GoToPHPTestStep() override { ++*steps; }
    bool Execute() override { return false; }
  };
  HostWizardFactory() = [&](QWidget*) { return std::make_unique<Wizard>(&wizardPhpSteps); };

  // The forms service off: the services question; Yes turns it back on.
  Site().SetUseISForm2mail(false);
  Site().SetModified(false);
  HeadlessAppServices().QueueButton(mbYes);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(Messages().contains(
      "The following i-service is used on your website but has been deactivated :\r\n\r\n- Forms (including order "
      "form) sent by emails\r\n\r\nWe strongly recommend to activate it for your website to work correctly. Please "
      "click \"Yes\" to activate it automatically or click \"No\" if you do not want this i-service to work on your "
      "website."));
  EXPECT_TRUE(Site().GetUseISForm2mail());
  EXPECT_EQ(FBuilds.size(), 1);

  // PHP not confirmed: Yes opens the wizard on its PHP test and publishes nothing; No publishes.
  Site().SetIServCap("php", iscUndetermined);
  Site().SetModified(false);
  FBuilds.clear();
  HeadlessAppServices().QueueButton(mbYes);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(Messages().last().endsWith("Do you want to run the PHP test now (recommended)?"));
  EXPECT_EQ(wizardPhpSteps, 1);
  EXPECT_TRUE(FBuilds.isEmpty());
  HeadlessAppServices().QueueButton(mbNo);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_EQ(FBuilds.size(), 1);

  // The publication timer asks nothing: services off and PHP unknown, it publishes all the
  // same; without Internet it stops with the error badge and a log line (a host on the
  // Internet: one of this computer needs none).
  Site().SettingsArea("site.host")->WriteString("ftp_server", "ftp.example.net/www");
  Site().SetUseISForm2mail(false);
  Site().SetModified(false);
  const qsizetype before = Messages().size();
  f->btnPublishClick();
  EXPECT_EQ(Messages().size(), before) << Messages().last().toStdString();
  EXPECT_EQ(FBuilds.size(), 2);
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations));
  FInternet = false;
  Form().GotoFrame(20, 0);
  f->btnPublishClick();
  EXPECT_EQ(Messages().size(), before);
  EXPECT_EQ(FBuilds.size(), 2);
  EXPECT_FALSE(Form().imgPubstatusError->isHidden());
  EXPECT_TRUE(HeadlessAppServices().LogLines().last().startsWith("Automatic publication not done"));

  // A user without Internet is asked (after the services question); Cancel ends, OK goes on
  // to the PHP question without testing again.
  Form().GotoFrame(50, 2);
  for (int answer : {int(mbNo), int(mbCancel)}) HeadlessAppServices().QueueButton(answer);
  f->btnPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(Messages().last().startsWith("Your Internet connection must be active"));
  EXPECT_EQ(FBuilds.size(), 2);
  for (int answer : {int(mbNo), int(mbOK), int(mbNo)}) HeadlessAppServices().QueueButton(answer);
  f->btnPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_TRUE(Messages().last().endsWith("Do you want to run the PHP test now (recommended)?"));
  EXPECT_EQ(FBuilds.size(), 3);
}

// Publishing to a host of this computer or of the local network needs no Internet: the user
// is neither tested nor asked, and the site is published.
TEST_F(PublicationRunTest, AHostOnThisComputerOrTheLocalNetworkAsksNoInternetQuestion) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  int probes = 0;
  f->SetInternetAvailable([&probes] {
    ++probes;
    return false;
  });
  for (const char* server : {"127.0.0.1:2121/www", "localhost/www", "[::1]:2222/www", "192.168.1.20/www"}) {
    SCOPED_TRACE(server);
    Site().SettingsArea("site.host")->WriteString("ftp_server", server);
    Site().SetModified(false);
    const qsizetype builds = FBuilds.size();
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    EXPECT_EQ(probes, 0);
    for (const QString& m : Messages()) EXPECT_FALSE(m.contains("Internet connection")) << m.toStdString();
    EXPECT_EQ(FBuilds.size(), builds + 1);
    EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations));
  }
  // A host on the Internet is tested, and the user without a connection is asked.
  Site().SettingsArea("site.host")->WriteString("ftp_server", "ftp.example.net/www");
  Site().SetModified(false);
  HeadlessAppServices().QueueButton(mbCancel);
  f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
  EXPECT_EQ(probes, 1);
  EXPECT_TRUE(Messages().last().startsWith("Your Internet connection must be active"))
      << Messages().last().toStdString();
}

// The Internet check before publishing to a host on the Internet runs off the window's
// thread: against a probe target that never answers, the window's timers keep running, a
// progress window comes after a moment, and its Stop ends the publication at once; left to
// run, the check's time-out makes the user without a connection be asked.
TEST_F(PublicationRunTest, TheInternetCheckLeavesTheWindowRunningAndStopEndsIt) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  zvtest::StalledServer stalled;
  ASSERT_TRUE(stalled.Listening());
  // The program's own check, whose probe is a request to that server.
  SettingsIni().WriteString("General", "InternetCheckHost", stalled.Url("/"));
  f->SetInternetAvailable([] { return IsInternetAvailable(3000, false); });
  Site().SettingsArea("site.host")->WriteString("ftp_server", "ftp.example.net/www");
  Site().SetModified(false);
  {
    zvtest::WaitWatch watch(&f->InternetWaitDialog(), true);
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    EXPECT_TRUE(watch.StopPressed());
    EXPECT_LT(watch.Elapsed(), 2500) << "Stop ends the wait before the check's time-out";
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_TRUE(f->InternetWaitDialog().isNull());
  EXPECT_TRUE(FBuilds.empty()) << "stopped: nothing is built";
  for (const QString& m : Messages()) EXPECT_FALSE(m.contains("Internet connection")) << m.toStdString();
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(zvtest::kCongratulations));

  // Left to run, the check ends with its time-out: no connection, so the user is asked.
  HeadlessAppServices().QueueButton(mbCancel);
  {
    zvtest::WaitWatch watch(&f->InternetWaitDialog(), false);
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    EXPECT_GE(watch.Elapsed(), 2900);
    EXPECT_TRUE(watch.ProgressShown());
    EXPECT_TRUE(watch.TimersRan()) << watch.Ticks() << " ticks in " << watch.Elapsed() << " ms, longest gap "
                                   << watch.LongestGap() << " ms";
  }
  EXPECT_TRUE(Messages().last().startsWith("Your Internet connection must be active"))
      << Messages().last().toStdString();
  EXPECT_TRUE(FBuilds.empty());
}

TEST(PublicationHosts, LoopbackAndLocalNetworkHostsAreToldFromInternetHosts) {
  const struct {
    const char* host;
    bool local;
  } cases[] = {
      {"127.0.0.1", true},
      {"127.0.0.1:8088", true},
      {"user@127.3.2.1:21", true},
      {"localhost", true},
      {"LocalHost:2222", true},
      {"dev.localhost", true},
      {"nas.local", true},
      {"nas", true},
      {"nas:2121", true},
      {"10.0.0.5", true},
      {"172.16.0.1", true},
      {"172.31.255.254", true},
      {"192.168.0.10:21", true},
      {"169.254.3.4", true},
      {"[::1]:2222", true},
      {"::1", true},
      {"[fd12:3456::1]:22", true},
      {"[fe80::1]", true},
      {"172.32.0.1", false},
      {"172.15.0.1", false},
      {"192.169.0.1", false},
      {"8.8.8.8", false},
      {"11.0.0.1", false},
      {"ftp.example.net", false},
      {"ftp.example.net:21", false},
      {"user@ftp.example.net", false},
      {"[2001:db8::1]:21", false},
      {"256.1.1.1", false},
      {"", false},
      {"localhost.example.net", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLocalNetworkHost(c.host), c.local) << c.host;
}

// The PHP mail question is asked once for a host: declined, it is not asked again until the
// host's server, login or site address change.
TEST_F(PublicationRunTest, ThePhpMailQuestionIsAskedOncePerHost) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  const QString mailQuestion = "Do you want to run a PHP email test now (recommended)?";
  Site().SetUseISForm2mail(true);
  Site().SetIServCap("phpmail", iscNotSupported);
  const auto publish = [&](int answer) {
    Site().SetModified(false);
    const qsizetype before = Messages().size();
    if (answer) HeadlessAppServices().QueueButton(answer);
    const qsizetype builds = FBuilds.size();
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    bool asked = false;
    for (qsizetype i = before; i < Messages().size(); ++i) asked |= Messages().at(i).endsWith(mailQuestion);
    EXPECT_EQ(FBuilds.size(), builds + 1) << "declining the question publishes";
    return asked;
  };
  EXPECT_TRUE(publish(mbNo));
  EXPECT_FALSE(publish(0)) << "asked again for the same host";
  Site().SettingsArea("site.host")->WriteString("remote_site", "www.example.org");
  EXPECT_TRUE(publish(mbNo));
  EXPECT_FALSE(publish(0));
  Site().SettingsArea("site.host")->WriteString("login", "someone-else");
  EXPECT_TRUE(publish(mbNo));
  // The PHP test question itself stays until the test has passed.
  Site().SetIServCap("php", iscUndetermined);
  for (int i = 0; i < 2; ++i) {
    Site().SetModified(false);
    HeadlessAppServices().QueueButton(mbNo);
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    EXPECT_TRUE(Messages().last().endsWith("Do you want to run the PHP test now (recommended)?"));
  }
}

TEST_F(PublicationRunTest, WhilePublishingTheButtonsDoNothingAndACancelledBuildReturnsToTheOptions) {
  FakeTool();
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  Form().FPublishing = true;
  for (QPushButton* b :
       {zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"), zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"),
        zvtest::Ctl<QPushButton>(*f, "sbtEraseWebsite")})
    b->click();
  f->btnDirectPublishClick(true);
  f->btnPublishClick();
  EXPECT_TRUE(FBuilds.isEmpty());
  EXPECT_TRUE(Messages().isEmpty());
  Form().FPublishing = false;

  FBuildResult = false;
  zvtest::Ctl<QPushButton>(*f, "sbtPublishAll")->click();
  EXPECT_EQ(FBuilds.size(), 1);
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishHost"));
  EXPECT_FALSE(QFileInfo::exists(PathOf("fake-lftp.script"))) << "nothing is sent after a cancelled build";
  EXPECT_TRUE(zvtest::Ctl<QToolButton>(*f, "dvlHost")->isEnabled());

  // Without the transfer program nothing is built and the user is told how to get it.
  FBuildResult = true;
  TransferToolProgram() = PathOf("no-such-lftp");
  zvtest::Ctl<QPushButton>(*f, "sbtPublishAll")->click();
  EXPECT_EQ(FBuilds.size(), 1);
  EXPECT_TRUE(Messages().last().contains("is not installed")) << Messages().last().toStdString();
}

// ---- the end card ----

TEST_F(PublishEndTest, TheLogLinkOpensTheFullLogElseTheLiveOneElseNothing) {
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  const QString temp = Site().DirData() + "_temp/";
  f->dvlViewFTPLogClick();
  EXPECT_TRUE(FOpened.isEmpty());
  WriteBytes(temp + "SyncRemote.ftplog.live.txt", "live");
  WriteBytes(temp + "SyncRemote.ftplog.txt", "");
  f->dvlViewFTPLogClick();
  WriteBytes(temp + "SyncRemote.ftplog.txt", "full");
  f->dvlViewFTPLogClick();
  EXPECT_EQ(FOpened, (QStringList{temp + "SyncRemote.ftplog.live.txt", temp + "SyncRemote.ftplog.txt"}));
}

// Where nothing on the computer opens the log or the site (no desktop, no browser), the link
// says where it is and copies it on request, as the preview's F12 does.
TEST_F(PublishEndTest, LinksThatNothingOpensTellWhereTheLogOrThePageIs) {
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  FFileOpens = false;
  QStringList shellOpened;
  f->SetShellOpen([&](const QString& a) {
    shellOpened << a;
    return false;
  });
  const QString log = Site().DirData() + "_temp/SyncRemote.ftplog.txt";
  WriteBytes(log, "full");
  QGuiApplication::clipboard()->setText("before");
  HeadlessAppServices().QueueButton(mbYes);
  f->dvlViewFTPLogClick();
  EXPECT_EQ(FOpened, QStringList{log});
  EXPECT_TRUE(Messages().last().contains(QDir::toNativeSeparators(log))) << Messages().last().toStdString();
  EXPECT_TRUE(Messages().last().contains("copy its path")) << Messages().last().toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(log));

  // "Click here to browse": the site's address, copied only when asked.
  QGuiApplication::clipboard()->setText("before");
  HeadlessAppServices().QueueButton(mbNo);
  Q_EMIT zvtest::Ctl<TDVLabel>(*f, "dvlBrowse")->clicked();
  ASSERT_EQ(shellOpened, QStringList{Site().GetAbsoluteURL()});
  EXPECT_TRUE(Messages().last().contains(Site().GetAbsoluteURL())) << Messages().last().toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

  // A link that opens says nothing.
  const qsizetype told = Messages().size();
  f->SetShellOpen([](const QString&) { return true; });
  Q_EMIT zvtest::Ctl<TDVLabel>(*f, "dvlBrowse")->clicked();
  EXPECT_EQ(Messages().size(), told);
}

// A stored password this computer cannot open (the key that sealed it is gone) is never sent
// empty: the run ends before building and says whose password to type again; typed again, it
// publishes.
TEST_F(PublicationRunTest, APasswordThatCannotBeReadEndsTheRunAndSaysWhatToDo) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  Site()
      .SettingsArea("site.host")
      ->WriteString("publish_chk_sum", SealSecret(zvtest::kHostPassword, CypherSettings().HostPasswordKey));
  ASSERT_TRUE(IsSealedSecret(Site().ReadStrSetting("site.host", "publish_chk_sum", "")));
  // The key file is lost (another computer, a new account).
  ASSERT_TRUE(QFile::remove(SecretKeyFile()));
  f->btnPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  EXPECT_TRUE(FBuilds.isEmpty()) << "built for nothing";
  EXPECT_EQ(zvtest::Ctl<QStackedWidget>(*f, "CardPanelPublish")->currentWidget(),
            zvtest::Ctl<QWidget>(*f, "cpnlPublishEnd"));
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text(), "Publishing aborted on errors");
  EXPECT_EQ(zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text(),
            QString("The password of \"%1\" (127.0.0.1:%2) could not be read on this computer; type it again in the "
                    "host settings")
                .arg(zvtest::kHostUser)
                .arg(FFtp.Port()));
  EXPECT_FALSE(zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().contains("refused the login"));
  EXPECT_TRUE(zvtest::FilesBelow(Published()).isEmpty());
  EXPECT_FALSE(Form().FPublishing);
  EXPECT_FALSE(Form().imgPubstatusError->isHidden());

  // Typed again (stored under a new key): the publication goes through.
  Site()
      .SettingsArea("site.host")
      ->WriteString("publish_chk_sum", SealSecret(zvtest::kHostPassword, CypherSettings().HostPasswordKey));
  f->btnPublishClick(zvtest::Ctl<QPushButton>(*f, "sbtPublishAll"));
  EXPECT_TRUE(zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text().startsWith(kCongratulations))
      << zvtest::Ctl<QLabel>(*f, "lblPublishEndDetails")->text().toStdString();
}

// The run's values outlive the program without the whole site being written again after the
// run: the button's save (or none) is the only save of a publication. Each outcome is read
// back from the site folder by a new opening of the site and by the list of sites, and the
// site file the build read is the one on disk after the run.
TEST_F(PublicationRunTest, EveryOutcomeIsKeptWithoutWritingTheSiteAgain) {
  ASSERT_TRUE(StartFtp()) << "the loopback server did not start";
  OpenSite();
  TZvMainFrameEnd* f = Frame();
  const QString siteFile = Site().SiteFileName();
  const QString record = Site().DirData() + ZvPublicationRecordName;
  // The site file's identity: its file number and its bytes.
  const auto identity = [&] {
    struct stat st {};
    ::stat(QFile::encodeName(siteFile).constData(), &st);
    QByteArray id = QByteArray::number(qulonglong(st.st_ino));
    id.append(':');
    id.append(ReadBytes(siteFile));
    return id;
  };
  QByteArray built;
  auto build = SiteBuildStandIn();
  SiteBuildStandIn() = [&](TZvSite& site, const QString& mode, const QString& arg) {
    built = identity();
    return build(site, mode, arg);
  };
  // A host that takes the connection and then says nothing, for the stopped run.
  QProcess stall;
  const int stallPort = zvtest::FreePort();
  stall.start(zvtest::Python(), {"-c", QStringLiteral("import socket\ns=socket.socket()\ns.bind(('127.0.0.1',%1))\n"
                                                      "s.listen(8)\nc=[]\nwhile True: c.append(s.accept())")
                                           .arg(stallPort)});
  ASSERT_TRUE(stall.waitForStarted());
  ASSERT_TRUE(zvtest::WaitFor([&] { return zvtest::Accepts(stallPort); }));
  EventServices events;
  events.SetCurrentSite(&Site());
  SetAppServices(&events);

  enum class TOutcome { Succeeded, Failed, Stopped };
  const struct {
    const char* what;
    TOutcome outcome;
    const char* edit; // a change made before the click, saved by the button; null: none
    bool succeeded;   // publish_succeeded read back
  } cases[] = {
      {"succeeded, with a change saved by the button", TOutcome::Succeeded, "Alpha before publishing", true},
      {"failed: the host refuses the login", TOutcome::Failed, nullptr, false},
      {"succeeded again, nothing to save", TOutcome::Succeeded, nullptr, true},
      {"stopped while the host says nothing", TOutcome::Stopped, "Alpha before the stop", false},
  };
  QDateTime lastSuccess; // of the last successful run, to the second
  QByteArray recordOfASuccess;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString server = c.outcome == TOutcome::Stopped ? QStringLiteral("127.0.0.1:%1/www").arg(stallPort)
                                                          : QStringLiteral("127.0.0.1:%1/www").arg(FFtp.Port());
    const QString password = c.outcome == TOutcome::Failed ? QStringLiteral("wrong:pass") : zvtest::kHostPassword;
    Site().SettingsArea("site.host")->WriteString("ftp_server", server);
    Site().SettingsArea("site.host")
        ->WriteString("publish_chk_sum", EncodeFieldText(password, CypherSettings().HostPasswordKey));
    if (c.edit) {
      Site().SetName(c.edit);
      events.QueueButton(mbYes); // save before publishing
    }
    // After a failure: publish again without checking the host first.
    if (!Site().ReadBoolSetting("site.host", "publish_succeeded", true)) events.QueueButton(mbNo);
    if (c.outcome == TOutcome::Stopped)
      QTimer::singleShot(1500, f, [&] {
        events.QueueButton(mbYes);
        f->btnStopPublishClick();
      });
    built.clear();
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-999);
    f->btnDirectPublishClick(zvtest::Ctl<QPushButton>(*f, "btnDirectPublish"));
    const QDateTime end = QDateTime::currentDateTime();
    ASSERT_FALSE(built.isEmpty()) << "the site was not built";
    const QString title = zvtest::Ctl<QLabel>(*f, "lblPublishEndTitle")->text();
    switch (c.outcome) {
      case TOutcome::Succeeded: ASSERT_TRUE(title.startsWith(kCongratulations)) << title.toStdString(); break;
      case TOutcome::Failed: ASSERT_EQ(title, "Publishing aborted on errors"); break;
      case TOutcome::Stopped: ASSERT_EQ(title, "Publishing operation canceled by user"); break;
    }
    // The site file is the one the build read: nothing wrote the site again after it.
    EXPECT_EQ(identity(), built);
    EXPECT_FALSE(Site().GetModified());
    EXPECT_TRUE(QFileInfo::exists(record));
    if (c.succeeded) {
      lastSuccess = Site().XMLData()->ReadDateTime("site.general.lastpublicationdate");
      EXPECT_GE(lastSuccess, start);
      EXPECT_LE(lastSuccess, end);
      recordOfASuccess = ReadBytes(record);
    }

    // Opened again from its folder.
    {
      TZvSite reopened(siteFile, false);
      const TXMLParser* x = reopened.XMLData();
      EXPECT_EQ(x->ReadBool("site.host.publish_succeeded", !c.succeeded), c.succeeded);
      EXPECT_TRUE(x->ReadBool("site.host.allow_fast_update", false));
      EXPECT_EQ(x->ReadDateTime("site.general.lastpublicationdate"), lastSuccess);
      EXPECT_EQ(x->ReadBool("site.general.lastpublicationuseiserv", !Site().GetUseIServices()), Site().GetUseIServices());
      EXPECT_EQ(reopened.GetName(), Site().GetName()) << "the change saved by the button";
    }
    events.SetCurrentSite(&Site());
    // The list of sites reads the last success too.
    TZvSiteMeta meta;
    meta.ReadFromSiteFile(siteFile);
    EXPECT_EQ(meta.pubDate, FormatDateTime("ddddd", lastSuccess) + ' ' + FormatDateTime("tt", lastSuccess));
  }
  stall.kill();
  stall.waitForFinished();

  // A save writes the values into the site file and the record goes. A record of an earlier
  // version of the site file (a save stopped before it removed it) is not read.
  ASSERT_TRUE(Site().Save());
  EXPECT_FALSE(QFileInfo::exists(record));
  WriteBytes(record, recordOfASuccess);
  {
    TZvSite reopened(siteFile, false);
    EXPECT_FALSE(reopened.XMLData()->ReadBool("site.host.publish_succeeded", true));
    EXPECT_EQ(reopened.XMLData()->ReadDateTime("site.general.lastpublicationdate"), lastSuccess);
  }

  // A record of the site file as it stands that is damaged (cut short, or not a record at all)
  // is not read either: the site file's values hold, for the opening and the list of sites.
  // The next save removes it, and only it, from the data folder.
  const QString neighbour = Site().DirData() + ZvPublicationRecordName + ".keep";
  WriteBytes(neighbour, "kept");
  Site().XMLData()->WriteDateTime("site.general.lastpublicationdate", lastSuccess.addDays(-3));
  ASSERT_TRUE(WritePublicationRecord(Site()));
  Site().XMLData()->WriteDateTime("site.general.lastpublicationdate", lastSuccess);
  const QByteArray current = ReadBytes(record);
  const QDateTime inRecord = lastSuccess.addDays(-3);
  {
    TZvSite reopened(siteFile, false);
    ASSERT_EQ(reopened.XMLData()->ReadDateTime("site.general.lastpublicationdate"), inRecord)
        << "the whole record of the file as it stands is read";
  }
  const QByteArray damaged[] = {current.left(current.indexOf("</sitefile>") + 11), current.left(current.size() - 20),
                                QByteArray("\xEF\xBB\xBFnot a record"), QByteArray()};
  for (const QByteArray& bytes : damaged) {
    SCOPED_TRACE(bytes.toStdString());
    WriteBytes(record, bytes);
    TZvSite reopened(siteFile, false);
    EXPECT_EQ(reopened.XMLData()->ReadDateTime("site.general.lastpublicationdate"), lastSuccess);
    EXPECT_FALSE(reopened.XMLData()->ReadBool("site.host.publish_succeeded", true));
    TZvSiteMeta meta;
    meta.ReadFromSiteFile(siteFile);
    EXPECT_EQ(meta.pubDate, FormatDateTime("ddddd", lastSuccess) + ' ' + FormatDateTime("tt", lastSuccess));
  }
  events.SetCurrentSite(&Site());
  ASSERT_TRUE(Site().Save());
  EXPECT_FALSE(QFileInfo::exists(record));
  EXPECT_EQ(ReadBytes(neighbour), "kept");
  EXPECT_TRUE(QFileInfo::exists(siteFile));
  SiteBuildStandIn() = build;
  SetAppServices(nullptr);
}

} // namespace test_fzvMainFrameEndPublish
