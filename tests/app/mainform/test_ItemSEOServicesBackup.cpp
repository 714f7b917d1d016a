// The paragraph editor's "Download latest comments" and the subscribe form's "Download latest
// contacts" as the main window runs them: the services' data come from a loopback FTP host
// into the site's design output while the window is disabled, and a host that does not answer
// is reported.
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include "fzvFrameBrick.h"
#include "sDVCypher.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopicsFrameRegistration.h"
#include "zvHostServers.h"
#include "zvSiteTestSupport.h"
#include "zvTestSupport.h"
#include "zvFrameControls.h"
#include "zvPanelHost.h"

namespace test_ItemSEOServicesBackup {

namespace {

// Counts the enabled-state changes of the window it watches.
class TEnabledChanges : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) ++Count;
    return QObject::eventFilter(watched, event);
  }
  int Count = 0;
};

class ItemSEOServicesBackup : public zvtest::SiteTest {
protected:
  void SetUp() override {
    SiteTest::SetUp();
    zvtest::NeedFtpTools();
    FOldTmp = qgetenv("TMPDIR");
    QDir().mkpath(PathOf(QStringLiteral("tmp")));
    qputenv("TMPDIR", PathOf(QStringLiteral("tmp")).toLocal8Bit());
    FSite = NewSite();
    AppServices().SetCurrentSite(FSite.get());
  }
  void TearDown() override {
    FServer.Stop();
    AppServices().SetCurrentSite(nullptr);
    FSite.reset();
    HeadlessAppServices().Reset();
    if (FOldTmp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", FOldTmp);
    SiteTest::TearDown();
  }

  QByteArray FOldTmp;
  zvtest::TLoopbackFtp FServer;
  std::unique_ptr<TZvSite> FSite;
};

TEST_F(ItemSEOServicesBackup, CommentsButtonFetchesTheServicesDataWithTheWindowDisabled) {
  const QString host = PathOf("host");
  zvtest::WriteBytes(host + "/www/_iserv/blog/data/comments.txt", "first comment");
  ASSERT_TRUE(FServer.Start(host, zvtest::kHostUser, zvtest::kHostPassword, QString(), PathOf("server.log")));
  TXMLParser* d = FSite->XMLData();
  d->WriteString("site.host.host_name", "<Customize>");
  d->WriteString("site.host.ftp_server", QStringLiteral("127.0.0.1:%1/www").arg(FServer.Port()));
  d->WriteString("site.host.login", zvtest::kHostUser);
  d->WriteString("site.host.publish_chk_sum", EncodeFieldText(zvtest::kHostPassword, CypherSettings().HostPasswordKey));
  FSite->SetUseISBlog(true);

  QWidget window;
  auto* panel = new TZvFrameBrick(&window);
  zvtest::PanelHost(*panel).Backup = [&] {
    return BackupServicesData(&window);
  };
  TEnabledChanges changes;
  window.installEventFilter(&changes);
  zvtest::Ctl<QToolButton>(*panel, "btnIServBlogBackupData")->click();
  // Disabled for the download, then enabled again.
  EXPECT_EQ(changes.Count, 2);
  EXPECT_EQ(zvtest::ReadBytes(FSite->DirOutputDesign() + "_iserv/blog/data/comments.txt"), "first comment")
      << HeadlessAppServices().Messages().join('\n').toStdString();
  EXPECT_TRUE(window.isEnabled());
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("successfully"));

  // A host that does not answer is reported, and the window is usable again.
  FServer.Stop();
  const qsizetype before = HeadlessAppServices().Messages().size();
  zvtest::Ctl<QToolButton>(*panel, "btnIServBlogBackupData")->click();
  EXPECT_TRUE(window.isEnabled());
  ASSERT_GT(HeadlessAppServices().Messages().size(), before);
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("error")) << HeadlessAppServices().Messages().last().toStdString();
}

TEST_F(ItemSEOServicesBackup, SubscribeFormsDownloadFetchesTheServicesData) {
  const QString host = PathOf("host");
  zvtest::WriteBytes(host + "/www/_iserv/blog/data/comments.txt", "first comment");
  ASSERT_TRUE(FServer.Start(host, zvtest::kHostUser, zvtest::kHostPassword, QString(), PathOf("server.log")));
  TXMLParser* d = FSite->XMLData();
  d->WriteString("site.host.host_name", "<Customize>");
  d->WriteString("site.host.ftp_server", QStringLiteral("127.0.0.1:%1/www").arg(FServer.Port()));
  d->WriteString("site.host.login", zvtest::kHostUser);
  d->WriteString("site.host.publish_chk_sum", EncodeFieldText(zvtest::kHostPassword, CypherSettings().HostPasswordKey));
  FSite->SetUseISBlog(true);

  // The subscribe form's editor asks the window for the download through the panel.
  QWidget window;
  auto* panel = new TZvFrameBrick(&window);
  zvtest::PanelHost(*panel).Backup = [&] {
    return BackupServicesData(&window);
  };
  auto* download = panel->findChild<QToolButton*>("btnIServMLBackupData");
  ASSERT_NE(download, nullptr);
  download->click();
  EXPECT_EQ(zvtest::ReadBytes(FSite->DirOutputDesign() + "_iserv/blog/data/comments.txt"), "first comment")
      << HeadlessAppServices().Messages().join('\n').toStdString();
  EXPECT_TRUE(window.isEnabled());
  ASSERT_FALSE(HeadlessAppServices().Messages().isEmpty());
  EXPECT_TRUE(HeadlessAppServices().Messages().last().contains("successfully"));
}

} // namespace

} // namespace test_ItemSEOServicesBackup
