// The address of the site's back office for one view: its scheme, no credential in it, none
// without a plausible site address; and on php -S the administrator who follows it logs in
// there and lands on the view's page.
#include "uzvBackOfficeAddress.h"
#include "zvServiceTestSupport.h"

namespace test_uzvAdminAddress {

namespace {

class AdminAddressTest : public zvtest::ServiceTest {
protected:
  // Both values go straight into the settings area, so the tests can store blanks, doubled slashes
  // or an address without a scheme just as they are.
  void SetAddress(const QString& address, bool ssl) {
    FSite->SettingsArea(QStringLiteral("site.host"))->WriteString(QStringLiteral("remote_site"), address);
    FSite->SettingsArea(QStringLiteral("site.host"))->WriteBool(QStringLiteral("ssl_enabled"), ssl);
  }
};

TEST_F(AdminAddressTest, SchemeFollowsTheSecureSettingAndNoCredentialGoesIn) {
  const struct {
    const char* stored;
    bool ssl;
    const char* view;
    const char* expected;
  } cases[] = {
      {"http://example.com/", true, zvBackOfficeView::DownloadFiles, "https://example.com/_iserv/common/admin.php?view=dlfiles"},
      {"example.com", false, zvBackOfficeView::Polls, "http://example.com/_iserv/common/admin.php?view=polls"},
      {"example.com//", true, zvBackOfficeView::Form2mail, "https://example.com/_iserv/common/admin.php?view=form2mail"},
      {"https://www.example.org/shop", false, zvBackOfficeView::InvoiceConfig,
       "https://www.example.org/shop/_iserv/common/admin.php?view=invoice_config"},
      // No address, or none a browser could reach: no link.
      {"", true, zvBackOfficeView::DownloadFiles, ""},
      {"  ", false, zvBackOfficeView::DownloadFiles, ""},
      {"localhost", false, zvBackOfficeView::DownloadFiles, ""},
  };
  // Distinct values, so that the search for them in each address below cannot hit anything else.
  FSite->SetISAdminLogin(QStringLiteral("webmaster"));
  FSite->SetISAdminPassword(QStringLiteral("s3cretPass"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SetAddress(QLatin1String(c.stored), c.ssl);
    const QString address = BackOfficeAddress(*FSite, QLatin1String(c.view));
    EXPECT_EQ(address, QLatin1String(c.expected));
    // Besides the values themselves, the parameter names dlogin and dpwd must be absent too.
    for (const char* secret : {"webmaster", "s3cretPass", "dlogin", "dpwd"}) EXPECT_FALSE(address.contains(QLatin1String(secret)));
  }
}

TEST_F(AdminAddressTest, MakingTheAddressLeavesASiteWithoutPasswordAsItIs) {
  FSite->SettingsArea(QStringLiteral("site.iserv"))->DeleteTag(QStringLiteral("admin.passwd"));
  SetAddress(QStringLiteral("https://example.com"), true);
  // Writing the settings above may count as a change, so the flag is cleared here; what is seen
  // below then comes from making the address.
  FSite->SetModified(false);
  EXPECT_FALSE(BackOfficeAddress(*FSite, QStringLiteral("orders")).isEmpty());
  EXPECT_FALSE(FSite->GetModified());
  // FindTag is called without its second argument, as a plain look-up that must not itself add the
  // tag. A password made up while building the address would show here.
  EXPECT_EQ(FSite->SettingsArea(QStringLiteral("site.iserv"))->FindTag(QStringLiteral("admin.passwd")), nullptr);
}

TEST_F(AdminAddressTest, LoggingInThereLandsOnTheDownloadsPage) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  FSite->SetUseISDownloadFiles(true);
  FSite->SetUseISDownloadFilesOrders(true);
  SetPass(QStringLiteral("publish"));
  FSite->F_IS_GenerateCommonFiles = false;
  // The login page belongs to the common files and the page it leads to belongs to the download
  // files, so both sets have to be written before the server starts.
  ASSERT_TRUE(FGen.IS_GenerateCommonFiles(*FSite)) << FGen.LastErrors().join(u'\n').toStdString();
  ASSERT_TRUE(FGen.IS_DFilesGenerateFiles(*FSite)) << FGen.LastErrors().join(u'\n').toStdString();
  const QString base = StartWebServer();
  // The base address is known only once the server runs, and php -S speaks plain HTTP, hence no
  // secure setting.
  SetAddress(base, false);
  const QString address = BackOfficeAddress(*FSite, QLatin1String(zvBackOfficeView::DownloadFiles));
  ASSERT_EQ(address, base + QStringLiteral("_iserv/common/admin.php?view=dlfiles"));
  QString output;
  // The script receives the address, the login and password as separate arguments, then the path
  // it should land on and the heading it should find there.
  const int rc = zvtest::RunTool(QStringLiteral("/usr/bin/python3"),
                                 {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/admin_view_flow.py"),
                                  address, FSite->GetISAdminLogin(), FSite->GetISAdminPassword(),
                                  QStringLiteral("/_iserv/dlfiles/bo.php"), QStringLiteral("<h1>Downloads</h1>")},
                                 &output, 60000);
  EXPECT_EQ(rc, 0) << output.toStdString();
  // The exit code alone is not enough: the closing "ok" shows that the script came to its end.
  EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("ok"))) << output.toStdString();
}

} // namespace

} // namespace test_uzvAdminAddress
