// The customer accounts in a whole publish build of the two-language fixture site with a shop:
// "_iserv/accounts/" ends up with the storage library and the filled back office, never the
// back office's template copy nor a ".phpx" file, whether the shop's server files run in the
// build or not.
#include <QtCore/QRegularExpression>

#include "shop/zvShopFixture.h"
#include "site/zvSiteBuildTestSupport.h"
#include "uzvAccountsPage.h"
#include "uzvCartFiles.h"
#include "uzvFolders.h"
#include "uzvMergeFinish.h"
#include "uzvProductData.h"
#include "uzvServiceChecks.h"
#include "uzvShopServerFiles.h"
#include "uzvTopic.h"

namespace {

using namespace zvtest;

class AccountsPublishTest : public SiteBuildTest {
protected:
  void SetUp() override {
    SiteBuildTest::SetUp();
    FSavedSteps = CartFileSteps();
    FSavedAccountsStep = FinishHooks().AccountsStep;
    InstallProgramData();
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
  }
  void TearDown() override {
    CartFileSteps() = FSavedSteps;
    FinishHooks().AccountsStep = FSavedAccountsStep;
    SiteBuildTest::TearDown();
  }
  // The program's data a published shop needs: the server-side and shop templates, the
  // country lists and the texts of the order mails.
  static void InstallProgramData() {
    const auto install = [](const QString& from, const QString& to) {
      QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size() + 1);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        QFile::copy(file, target);
      }
    };
    install(zvtest::DataDir() + QStringLiteral("/templates/iserv"), IServDir());
    install(zvtest::DataDir() + QStringLiteral("/templates/shopcart"), ShopcartDir());
    const QDir locale(zvtest::DataDir() + QStringLiteral("/locale"));
    for (const QString& name : locale.entryList({QStringLiteral("countries-*.txt"), QStringLiteral("DeliveryEmails-*.txt")}, QDir::Files))
      QFile::copy(locale.filePath(name), LocaleDir() + name);
  }

  TZvCartFileSteps FSavedSteps;
  std::function<void(TZvMergeState&)> FSavedAccountsStep;
};

TEST_F(AccountsPublishTest, ThePublishedFolderHoldsTheFilledBackOffice) {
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

} // namespace
