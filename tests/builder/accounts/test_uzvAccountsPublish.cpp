// The customer accounts in a whole publish build of the two-language fixture site with a shop:
// "_iserv/accounts/" ends up with the storage library and the filled back office, never the
// back office's template copy nor a ".phpx" file, whether the shop's server files run in the
// build or not; on php -S that back office shows the accounts the published library stores.
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include "shop/zvShopFixture.h"
#include "site/zvSiteBuildTestSupport.h"
#include "uzvAccountsPage.h"
#include "uzvCartFiles.h"
#include "uzvFolders.h"
#include "uzvMergeFinish.h"
#include "uzvProductData.h"
#include "uzvServiceChecks.h"
#include "uzvServiceFiles.h"
#include "uzvShopServerFiles.h"
#include "uzvTopic.h"

namespace test_uzvAccountsPublish {

namespace {

using namespace zvtest;

class AccountsPublishTest : public SiteBuildTest {
protected:
  void SetUp() override {
    SiteBuildTest::SetUp();
    FSavedSteps = CartFileSteps();
    FSavedAccountsStep = FinishHooks().AccountsStep;
    InstallPublishedShopData();
    PutFixtureShopSettings(*FSite);
    TZvTopic* shop = Topic(QStringLiteral("Catal001"));
    shop->SetUsePrice(true);
    shop->SetUseCart(true);
    FSite->SetSiteIntroPageUID(QString());
    FSite->SetUseAccounts(true);
    FSite->SetUseISForm2mail(true);
    FSite->SetISAdminLogin(QStringLiteral("admin"));
    FSite->SetISAdminPassword(QStringLiteral("secret"));
    // The build's steps of the shop and the accounts (the other builder hooks stay out: their
    // registries outlive the test).
    RegisterAccountsPage();
    RegisterCartFiles();
    RegisterShopDataSteps();
    RegisterShopServerFiles();
    SetSiteServiceFiles(&FServices);
  }
  void TearDown() override {
    CartFileSteps() = FSavedSteps;
    FinishHooks().AccountsStep = FSavedAccountsStep;
    SetSiteServiceFiles(nullptr);
    SiteBuildTest::TearDown();
  }

  // Runs PHP code with the published storage library loaded; its output (errors included).
  QString RunWithPublishedLibrary(const QString& code) {
    QString output;
    const int rc = RunTool(QStringLiteral("php"),
                           {QStringLiteral("-d"), QStringLiteral("display_errors=stderr"), QStringLiteral("-r"),
                            QStringLiteral("require $argv[1];") + code, QStringLiteral("--"),
                            Publish(QStringLiteral("_iserv/accounts/acc.lib.php"))},
                           &output);
    EXPECT_EQ(rc, 0) << output.toStdString();
    return output.trimmed();
  }

  TZvCartFileSteps FSavedSteps;
  TZvServiceFiles FServices;
  std::function<void(TZvMergeState&)> FSavedAccountsStep;
};

TEST_F(AccountsPublishTest, ThePublishedFolderHoldsTheFilledBackOffice) {
  zvtest::NeedPeer("php");
  // With orders through the server the shop's server files write the back office after the
  // accounts page; without, only the accounts page does.
  for (const bool ordersOnServer : {true, false}) {
    DeleteFolderTree(Publish());
    FSite->SetUseISForm2mailForOrders(ordersOnServer);
    ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString())) << LastSiteBuildFailures().join(u'\n').toStdString();
    const std::string label = ordersOnServer ? "orders on the server" : "no orders on the server";
    const QString folder = Publish(QStringLiteral("_iserv/accounts/"));
    EXPECT_FALSE(QDir(Publish()).entryList({QStringLiteral("_account*.php")}, QDir::Files).isEmpty()) << label;
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("bo.php"))) << label;
    EXPECT_EQ(QFileInfo::exists(Publish(QStringLiteral("_iserv/zvsc/o2m.php"))), ordersOnServer) << label;
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("acc.lib.php"))) << label;
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.phpx")}, QDir::Files).isEmpty()) << label;
    const QString page = QString::fromUtf8(Read(folder + QStringLiteral("bo.php")));
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("%[A-Z_]+%")))) << label;
    EXPECT_TRUE(page.contains(QStringLiteral("define( 'ZV_INCLUDE_CHECK', '") + ServiceIncludeCheckValue(*FSite) + QStringLiteral("' );")))
        << label;
    QString output;
    EXPECT_EQ(RunTool(QStringLiteral("php"), {QStringLiteral("-l"), folder + QStringLiteral("bo.php")}, &output), 0) << output.toStdString();
  }
}

TEST_F(AccountsPublishTest, AccountsRunOnASiteWithoutOtherServices) {
  zvtest::NeedPeer("php");
  // No blog, forms, mailing list or polls: the common library the account scripts include is
  // written all the same, with every file it needs.
  FSite->SetUseISBlog(false);
  FSite->SetUseISForm2mail(false);
  FSite->SetUseISMailingList(false);
  FSite->SetUseISPoll(false);
  ASSERT_FALSE(FSite->GetUseIServices());
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString())) << LastSiteBuildFailures().join(u'\n').toStdString();
  for (const char* script : {"_iserv/accounts/acc.lib.php", "_iserv/accounts/account.php"})
    EXPECT_TRUE(QFileInfo::exists(Publish(QLatin1String(script)))) << script;
  EXPECT_TRUE(QFileInfo::exists(Publish(QStringLiteral("_iserv/common/admin.php"))));
  EXPECT_EQ(RunWithPublishedLibrary(QStringLiteral("echo zv_acc_find_email( 'nobody@example.com' ) === '' ? 'ok' : 'bad';")),
            QStringLiteral("ok"));
}

TEST_F(AccountsPublishTest, PruningRemovesOnlyExpiredTokens) {
  zvtest::NeedPeer("php");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString())) << LastSiteBuildFailures().join(u'\n').toStdString();
  // A live and an expired token of the published library; pruning keeps the live one usable.
  EXPECT_EQ(RunWithPublishedLibrary(QStringLiteral("$live = zv_acc_token_issue( '0123456789abcdef', 'reset', 600 );"
                                    "$old = zv_acc_token_issue( '0123456789abcdef', 'reset', -10 );"
                                    "zv_acc_tokens_prune();"
                                    "echo count( glob( zv_acc_tokens_dir() . '/*.json' ) ), ' ';"
                                    "$t = zv_acc_token_take( $live, 'reset' );"
                                    "echo $t !== null && $t['id'] === '0123456789abcdef' ? 'live' : 'lost', ' ';"
                                    "echo zv_acc_token_take( $old, 'reset' ) === null ? 'gone' : 'kept';")),
            QStringLiteral("1 live gone"));
}

TEST_F(AccountsPublishTest, ADamagedOrMissingAddressIndexIsMadeAgainFromTheAccounts) {
  zvtest::NeedPeer("php");
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString())) << LastSiteBuildFailures().join(u'\n').toStdString();
  EXPECT_EQ(RunWithPublishedLibrary(QStringLiteral("$a = array( 'email' => 'ann@example.com' ); $b = array( 'email' => 'bob@example.com' );"
                                    "zv_acc_create( $a ); zv_acc_create( $b );"
                                    "file_put_contents( zv_acc_index_file(), '{broken' );"
                                    "echo zv_acc_find_email( 'Bob@example.com' ) === $b['id'] ? 'found' : 'lost', ' ';"
                                    "$c = array( 'email' => 'ann@example.com' ); echo zv_acc_create( $c ) === '' ? 'taken' : 'twice', ' ';"
                                    "$d = array( 'email' => 'dan@example.com' ); zv_acc_create( $d );"
                                    "echo count( json_decode( file_get_contents( zv_acc_index_file() ), true ) ), ' ';"
                                    "unlink( zv_acc_index_file() );"
                                    "echo zv_acc_find_email( 'ann@example.com' ) === $a['id'] ? 'found' : 'lost';")),
            QStringLiteral("found taken 3 found"));
}

TEST_F(AccountsPublishTest, ThePublishedBackOfficeListsTheStoredAccounts) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  FSite->SetUseISForm2mailForOrders(false);
  ASSERT_TRUE(GenerateSite(*FSite, QStringLiteral("publish"), nullptr, QString())) << LastSiteBuildFailures().join(u'\n').toStdString();
  // An account stored by the published storage library, seen by the administrator on php -S.
  QString output;
  ASSERT_EQ(RunTool(QStringLiteral("php"),
                    {QStringLiteral("-r"),
                     QStringLiteral("require $argv[1]; $a = array( 'email' => 'jo@example.com', 'lastname' => '<b>Doe</b>' );"
                                    "echo zv_acc_create( $a );"),
                     QStringLiteral("--"), Publish(QStringLiteral("_iserv/accounts/acc.lib.php"))},
                    &output),
            0)
      << output.toStdString();
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(output.trimmed()).hasMatch()) << output.toStdString();
  zvtest::TPhpServer web;
  ASSERT_TRUE(web.Start(Publish(), PhpServerOptions()));
  const int port = web.Port();
  const int rc = RunTool(QStringLiteral("/usr/bin/python3"),
                         {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/accounts_bo_flow.py"),
                          QStringLiteral("--page"), QStringLiteral("http://127.0.0.1:%1/").arg(port), FSite->GetISAdminLogin(),
                          FSite->GetISAdminPassword(), QStringLiteral("bo.php"), QStringLiteral(">jo@example.com</a>"),
                          QStringLiteral("&lt;b&gt;Doe&lt;/b&gt;")},
                         &output, 60000);
  EXPECT_EQ(rc, 0) << output.toStdString();
  // The back-office home leads to the accounts.
  const int homeRc = RunTool(QStringLiteral("/usr/bin/python3"),
                             {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/accounts_bo_flow.py"),
                              QStringLiteral("--page"), QStringLiteral("http://127.0.0.1:%1/").arg(port), FSite->GetISAdminLogin(),
                              FSite->GetISAdminPassword(), QStringLiteral("../common/admin.php"),
                              QStringLiteral("<a href=\"../accounts/bo.php\">Customer accounts</a>")},
                             &output, 60000);
  web.Stop();
  EXPECT_EQ(homeRc, 0) << output.toStdString();
}

} // namespace

} // namespace test_uzvAccountsPublish
