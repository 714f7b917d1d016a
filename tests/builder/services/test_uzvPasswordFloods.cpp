// Every script of a published site that checks a password or a code, in one table, on php -S
// with several workers: the back office's login, the blog's moderation, the accounts page's
// customer and administrator logins, an order's status code, the withdrawal form, a buyer's
// download link and a protected page. Each meets floods from many loopback addresses (one login
// from 40 addresses, 200 logins from 40 addresses, one login from 2 addresses), whose checked
// tries must stay within the limits, and after each the owner's right secret is accepted within
// the wait the script tells, while the flood goes on; and an owner who mistyped once is let in
// within the wait told while strangers go on trying (password_floods.py drives the visitors).
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "../shopserver/zvShopServerTestSupport.h"
#include "sDVCypher.h"
#include "sDVNames.h"
#include "uzvAccountsPage.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvProtectedPage.h"
#include "uzvTopic.h"

namespace test_uzvPasswordFloods {

namespace {

// The longest wait of the tests' site: short, so that the owners' waits keep the run short.
constexpr int kWaitCap = 3;

const char* const kProtectedPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Members</title></head><body><div id=\"site\">"
    "<main id=\"content\"><p>TOPSECRET members</p></main><footer>footer</footer></div></body></html>";

// One script of the table: what the driver is told about it, the floods it meets, and the
// test that runs it (three tests, so that they can run at once).
struct TFloodRow {
  const char* name;
  const char* script; // the driver's kind of script
  const char* floods; // "one", "many", "two", "mistyped", comma-separated
  int group;
};

// The table. The blog's moderation has one name (the administrator's) and no other login, so
// it meets no flood of many logins. A withdrawn order's link no longer downloads: the
// withdrawal comes after the link.
const TFloodRow kRows[] = {
    {"back office login", "admin", "one,many,two,mistyped", 0},
    {"blog moderation", "blog", "one,two,mistyped", 0},
    {"administrator's account visit", "account-admin", "one,many,two,mistyped", 0},
    {"customer account login", "account", "one,many,two,mistyped", 1},
    {"protected page", "protect", "one,many,two,mistyped", 1},
    {"order status code", "so", "one,many,two,mistyped", 2},
    {"download link", "download", "one,many,two,mistyped", 2},
    {"withdrawal form", "withdrawal", "one,many,two,mistyped", 2},
};

class PasswordFloodsTest : public zvtest::ShopServerTest {
 protected:
  void SetUp() override {
    ShopServerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    zvtest::NeedPeer("python3");
    TZvTopic* shop =
        FSite->AddTopic(QStringLiteral("catalogue"), QStringLiteral("Shop"), QStringLiteral("Shop"), true, false);
    shop->SetUsePrice(true);
    shop->SetUseCart(true);
    FSite->SetUseAccounts(true);
    FSite->SetUseISWithdrawal(true);
    FSite->SetUseISDownloadFiles(true);
    FSite->SetUseISDownloadFilesOrders(true);
    FSite->SetISDownloadFiles_MaxDownloads(-1);
    FSite->SetISDownloadFiles_MaxDays(-1);
    // A file sold by the shop.
    TXMLTag* item = shop->Item_Add(true, QString(), QString(), QString());
    TXMLTag* info = item->FindTag(QStringLiteral("shopinfo"), true);
    info->WriteString(QStringLiteral("ptype"), QStringLiteral("file"));
    info->WriteString(QStringLiteral("dlfile.dst"), QStringLiteral("manual.pdf"));
    info->WriteString(QStringLiteral("dlfile.filename"), QStringLiteral("Manual.pdf"));
    const QString sold = FSite->DirData() + QStringLiteral("_downloads/manual.pdf");
    QDir().mkpath(QFileInfo(sold).absolutePath());
    zvtest::WriteBytes(sold, "the manual");
    // A page for the site's users, from the shipped login page.
    zvtest::InstallDataTree(QStringLiteral("templates/scripts/security"), ScriptsDir() + QStringLiteral("security/"));
    FSite->FUsers = {QStringLiteral("ann=") + EncodeFieldText(QStringLiteral("members only"), quint16(84615))};
    FMembers =
        FSite->AddTopic(QStringLiteral("page"), QStringLiteral("Members"), QStringLiteral("Members"), true, false);
    FMembers->SetProtectionMode(QStringLiteral("users"));
    FMembers->SetUsers(QStringLiteral("all"));

    // The published site: common files, shop server files, blog, downloads, accounts page and
    // the protected page.
    ASSERT_TRUE(Generate().isEmpty());
    FSite->F_IS_GenerateCommonFiles = true;
    ASSERT_TRUE(FGen.IS_BlogGenerateFiles(*FSite)) << FGen.LastErrors().join(u'\n').toStdString();
    ASSERT_TRUE(FGen.IS_DFilesGenerateFiles(*FSite)) << FGen.LastErrors().join(u'\n').toStdString();
    const QString store = Out(QStringLiteral("_downloads/") + DownloadsStoreName(*FSite) + u'/');
    QDir().mkpath(store);
    ASSERT_TRUE(QFile::copy(sold, store + QStringLiteral("manual.pdf")));
    TZvPageContext context(*FSite, TZvTopicRef::Pseudo(ZvPfnAccounts));
    context.PageFileName = Out(QStringLiteral("_accounts.php"));
    TZvMergeState state(context,
                        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>p{}</style></head>"
                                       "<body><div id=\"topic-inner\"><p>Accounts</p></div></body></html>"));
    AccountsPageStep(state);
    zvtest::WriteBytes(Out(QStringLiteral("_accounts.php")), state.PageHtml.toUtf8());
    const QString login = BuildPagePasswordWrapper(*FMembers, QString::fromLatin1(kProtectedPage));
    ASSERT_TRUE(login.contains(QLatin1String("zv_pw_wait("))) << login.toStdString();
    zvtest::WriteBytes(Out(QStringLiteral("members.php")), (login + QString::fromLatin1(kProtectedPage)).toUtf8());
    // The site runs with a short longest wait (the other limits as shipped).
    zvtest::WriteBytes(Serv(QStringLiteral("common/settings.local.php")),
                       QStringLiteral("<?php\ndefine( 'ZV_THROTTLE_WAIT_MAX', %1 );\n").arg(kWaitCap).toUtf8());

    // A customer, an order and its codes, made by the site's own library.
    FOrder =
        RunPhp(QStringLiteral("$o = array( 'customer' => array( 'email' => 'ann@example.com' ), 'lines' => array() );"
                              "echo zv_order_create( $o );"));
    ASSERT_EQ(FOrder.size(), 20) << FOrder.toStdString();
    FOrderCode = RunPhp(QStringLiteral("echo getCtr( 'so', '%1' );").arg(FOrder));
    FIssued = QString::number(QDateTime::currentSecsSinceEpoch());
    FDownloadToken = RunPhp(QStringLiteral("require '%1'; echo zv_dl_token( '%2', 'manual.pdf', %3 );")
                                .arg(Serv(QStringLiteral("dlfiles/files.php")), FOrder, FIssued));
    ASSERT_EQ(RunPhp(QStringLiteral("require '%1'; $a = array( 'email' => 'ann@example.com', 'confirmed' => true, "
                                    "'active' => true, 'pwd' => password_hash( 'secret-1', PASSWORD_DEFAULT ) );"
                                    "echo zv_acc_create( $a ) !== '' ? 'made' : 'failed';")
                         .arg(Serv(QStringLiteral("accounts/acc.lib.php")))),
              QStringLiteral("made"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PHP_CLI_SERVER_WORKERS"), QStringLiteral("16"));
    FWeb.Process().setProcessEnvironment(env);
    QDir().mkpath(PathOf(QStringLiteral("sessions")));
    FBase = StartShopServer({QStringLiteral("-d"), QStringLiteral("opcache.enable=0"), QStringLiteral("-d"),
                             QStringLiteral("session.save_path=") + PathOf(QStringLiteral("sessions")),
                             QStringLiteral("-d"), QStringLiteral("zarvo.throttle_wait_max=%1").arg(kWaitCap)});
  }

  // Runs PHP code after the site's common library; its output.
  QString RunPhp(const QString& code) const {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"),
                              {QStringLiteral("-r"),
                               QStringLiteral("require '%1'; %2").arg(Serv(QStringLiteral("common/com.php")), code)},
                              &output),
              0)
        << output.toStdString();
    return output.trimmed();
  }

  // What the driver is told about a row's script.
  QJsonObject Config(const TFloodRow& row) const {
    const QString admin = FSite->GetISAdminLogin(), password = FSite->GetISAdminPassword();
    QJsonObject c{{"base", FBase},
                  {"cap", kWaitCap},
                  {"free_login", 3},
                  {"free_all", 20},
                  {"net_max", 5},
                  {"single", false},
                  {"floods", QJsonArray::fromStringList(QString::fromLatin1(row.floods).split(u','))},
                  {"clear", QJsonArray{Out(QStringLiteral("_iserv")), PathOf(QStringLiteral("sessions"))}},
                  {"script", QString::fromLatin1(row.script)}};
    const QString script = QString::fromLatin1(row.script);
    if (script == u"admin") {
      c.insert("page", "_iserv/common/admin.php");
      c.insert("login", admin);
      c.insert("secret", password);
      c.insert("single", true);
    } else if (script == u"blog") {
      c.insert("page", "_iserv/blog/blog_addcom.php?paraid=p1");
      c.insert("hi_name", ShortIdFromText(8, FSite->GetUniqueID()));
      c.insert("hi_value", ShortIdFromText(32, FSite->GetUniqueID()));
      c.insert("login", admin);
      c.insert("secret", password);
      c.insert("single", true);
    } else if (script == u"account") {
      c.insert("page", "_accounts.php");
      c.insert("login", "ann@example.com");
      c.insert("secret", "secret-1");
    } else if (script == u"account-admin") {
      // The back-office credential opens any customer's account: one login, the administrator's.
      c.insert("script", "account");
      c.insert("page", "_accounts.php");
      c.insert("login", QString(admin + QStringLiteral("::ann@example.com")));
      c.insert("many_prefix", QString(admin + QStringLiteral("::")));
      c.insert("secret", password);
      c.insert("single", true);
    } else if (script == u"so") {
      c.insert("page", "_iserv/zvsc/so.php");
      c.insert("login", FOrder);
      c.insert("secret", FOrderCode);
    } else if (script == u"withdrawal") {
      c.insert("page", "_iserv/zvsc/withdrawal.php");
      c.insert("login", FOrder);
      c.insert("secret", "ann@example.com");
    } else if (script == u"download") {
      c.insert("page", "_iserv/dlfiles/dl.php");
      c.insert("login", FOrder);
      c.insert("secret", FDownloadToken);
      c.insert("file", "manual.pdf");
      c.insert("issued", FIssued);
      c.insert("content", "the manual");
    } else if (script == u"protect") {
      c.insert("page", "members.php");
      c.insert("login", "ann");
      c.insert("secret", "members only");
    }
    return c;
  }

  // Runs the floods of the table's rows of a group, in table order.
  void RunGroup(int group) {
    zvtest::NeedPeer("php");
    for (const TFloodRow& row : kRows) {
      if (row.group != group) continue;
      SCOPED_TRACE(row.name);
      const QString config = PathOf(QStringLiteral("floods-%1.json").arg(QString::fromLatin1(row.script)));
      zvtest::WriteBytes(config, QJsonDocument(Config(row)).toJson());
      QString output;
      const int rc = zvtest::RunTool(
          QStringLiteral("/usr/bin/python3"),
          {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/password_floods.py"), config},
          &output, 300000);
      EXPECT_EQ(rc, 0) << output.toStdString();
      EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("ok"))) << output.toStdString();
      // What each flood had checked and how long the owner waited, for the test report.
      RecordProperty(row.script, output.trimmed().toStdString());
    }
  }

  TZvTopic* FMembers = nullptr;
  QString FBase, FOrder, FOrderCode, FIssued, FDownloadToken;
};

class AdministratorFloods : public PasswordFloodsTest {};
TEST_F(AdministratorFloods, TheOwnerGetsInWithinTheWaitAndTheFloodStaysWithinTheLimits) { RunGroup(0); }

class CustomerFloods : public PasswordFloodsTest {};
TEST_F(CustomerFloods, TheOwnerGetsInWithinTheWaitAndTheFloodStaysWithinTheLimits) { RunGroup(1); }

class OrderCodeFloods : public PasswordFloodsTest {};
TEST_F(OrderCodeFloods, TheOwnerGetsInWithinTheWaitAndTheFloodStaysWithinTheLimits) { RunGroup(2); }

} // namespace

} // namespace test_uzvPasswordFloods
