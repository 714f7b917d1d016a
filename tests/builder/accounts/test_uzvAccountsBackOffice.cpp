// The customer accounts' back office: filled for a fixture shop (also with hostile site texts)
// it passes php -l and shows amounts in the site's currency format; on php -S the
// administrator logs in, sees the accounts stored by the accounts library, activates them and
// gives coupons (accounts_bo_flow.py drives the browser side).
#include "backoffice/zvBackOfficeTestSupport.h"

namespace test_uzvAccountsBackOffice {

namespace {

using namespace zvtest;

// Fixture for the accounts page of a generated shop, with accounts switched on. GenerateAccounts
// has to run before CreateAccount, because the latter loads the library copy that the former puts
// into the output folder.
class AccountsBackOfficeTest : public BackOfficeTest {
protected:
  void SetUp() override {
    BackOfficeTest::SetUp();
    FSite->SetUseAccounts(true);
  }
  QString Accounts(const QString& name) const { return Out(QStringLiteral("_iserv/accounts/") + name); }
  // The common files and the shop's server files, with the accounts' storage library the
  // accounts page copies.
  void GenerateAccounts() {
    Generate();
    // QFile::copy refuses to overwrite, and a test may generate several times, so an earlier copy
    // is removed first. The result is ignored since there may be nothing to remove yet.
    QFile::remove(Accounts(QStringLiteral("acc.lib.php")));
    // ASSERT_TRUE leaves only this void helper; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(QFile::copy(IServDir() + QStringLiteral("accounts/acc.lib.php"), Accounts(QStringLiteral("acc.lib.php"))));
  }
  // Stores an account through the accounts library; its id.
  QString CreateAccount(const QJsonObject& account) {
    // The account travels as JSON over standard input, so quotes or tags in its texts need no
    // escaping in the PHP code. Only the library's path is pasted into that code, between single
    // quotes.
    QProcess php;
    php.start(QStringLiteral("php"),
              {QStringLiteral("-r"),
               QStringLiteral("require '%1'; $a = json_decode( stream_get_contents( STDIN ), true ); echo zv_acc_create( $a );")
                   .arg(Accounts(QStringLiteral("acc.lib.php")))});
    php.write(QJsonDocument(account).toJson());
    // The PHP code reads its input to the end, so without closing the channel it would keep
    // waiting and the wait below would run out.
    php.closeWriteChannel();
    EXPECT_TRUE(php.waitForFinished(zvtest::kWaitMs));
    const QString id = QString::fromUtf8(php.readAllStandardOutput()).trimmed();
    // Exactly 16 lowercase hex digits are accepted, so an empty result or extra text on standard
    // output fails here too, with PHP's error output in the message.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(id).hasMatch())
        << id.toStdString() << php.readAllStandardError().toStdString();
    return id;
  }
  static QJsonObject Account(const QString& email, const QString& firstname, const QString& lastname, bool confirmed,
                             bool active) {
    return {{"email", email}, {"pwd", "$2y$10$abcdefghijklmnopqrstuuGmVh1l5zXYfjvQ8Q4Yk5jWn9pYbS2d6"}, {"firstname", firstname},
            {"lastname", lastname}, {"confirmed", confirmed}, {"active", active}, {"coupons", QJsonArray()}};
  }
  // Returns the script's exit code and fills output with what it printed. The script is found
  // through ZV_SOURCE_DIR; if that is unset, the path starts at /tests and does not point into the
  // source tree.
  int RunFlow(const QStringList& args, QString* output) {
    return RunTool(QStringLiteral("/usr/bin/python3"),
                   QStringList{qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/accounts_bo_flow.py")} + args,
                   output, 180000);
  }
};

TEST_F(AccountsBackOfficeTest, FilledPagePassesPhpLintAlsoWithHostileTexts) {
  struct Case {
    const char *login, *currency, *format, *separator;
  };
  // The texts mix both quote kinds, backslashes, PHP variables, line breaks and PHP open and close
  // tags. The last separator is a single backslash, which unescaped would swallow the closing
  // quote of a PHP string.
  const Case cases[] = {
      {"admin", "EUR", "after", ","},
      {"ad\"min$ \\ '{$x}\r\nnext <br> </script>", "\"$x' \\ {$y} ?> <?php\r\n", "after", "'\""},
      {"<?php echo 1; ?>", "\"$x' \\ {$y} ?> <?php", "before", "\\"},
  };
  for (const Case& c : cases) {
    FSite->SetISAdminLogin(QString::fromUtf8(c.login));
    FSite->SetSiteCurrencyString(QString::fromUtf8(c.currency));
    FSite->SetSiteCurrencyFormat(QLatin1String(c.format));
    FSite->SetSiteDecimalSeparator(QString::fromUtf8(c.separator));
    GenerateAccounts();
    const QString page = Text(Accounts(QStringLiteral("bo.php")));
    // No placeholder of the form %NAME% may be left. The case texts hold no percent sign, so they
    // cannot match by themselves.
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("%[A-Z_]+%")))) << c.login;
    EXPECT_TRUE(page.contains(QStringLiteral("define( 'ZV_INCLUDE_CHECK', '") + ServiceIncludeCheckValue(*FSite) + QStringLiteral("' );")));
    ExpectPhpLints(Out(QStringLiteral("_iserv/accounts")));
  }
  // The template as shipped.
  ExpectPhpLints(IServDir() + QStringLiteral("accounts"));
}

TEST_F(AccountsBackOfficeTest, AdministratorListsActivatesAndGivesCoupons) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  GenerateAccounts();
  // The two accounts have opposite flags: this one is confirmed but inactive, the next active but
  // unconfirmed.
  const QString withScript = CreateAccount(Account(QStringLiteral("jo@example.com"), QStringLiteral("Jo"),
                                                   QStringLiteral("<script>alert(1)</script>"), true, false));
  const QString plain = CreateAccount(Account(QStringLiteral("ann@example.com"), QStringLiteral("Ann"), QStringLiteral("Lee"), false, true));
  // An order placed with the first account's address (in other letter case), one tied to it
  // under an older address, one of somebody else.
  StoreOrder({{"customer", QJsonObject{{"email", "Jo@Example.com"}, {"lastname", "x"}}}, {"total", 40.5}, {"status", "new"}});
  // Only the account id links this order to the first account, as the address differs.
  StoreOrder({{"customer", QJsonObject{{"email", "old@example.com"}}}, {"account", withScript}, {"total", 7}, {"status", "new"}});
  StoreOrder({{"customer", QJsonObject{{"email", "someone@example.com"}}}, {"account", ""}, {"total", 3}, {"status", "new"}});

  const QString base = StartBackOfficeServer();
  QString output;
  // The last argument is the 40.5 order's total as the page should write it.
  const int rc = RunFlow({base, Out(QString()), FSite->GetISAdminLogin(), FSite->GetISAdminPassword(), withScript, plain,
                          QStringLiteral("40,50EUR")},
                         &output);
  EXPECT_EQ(rc, 0) << output.toStdString();
  // The exit code alone is not enough: a script that stopped early with 0 but without its final
  // "ok" fails here.
  EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("ok"))) << output.toStdString();
}

TEST_F(AccountsBackOfficeTest, AmountsAndTheLoginFollowTheSiteAndShowAsText) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  struct Case {
    const char *login, *currency, *format, *separator;
    int decimals;
    const char* shown;  // the order's total and the login, as the page's markup holds them
    const char* login_shown;
  };
  // The order of 1234.5 is shown in each format. With no decimals it rounds to 1235, giving
  // "$1235"; with three decimals and the separator '" it becomes 1234'"500 before HTML escaping.
  // The space in "1234,50 EUR" belongs to the currency text itself.
  const Case cases[] = {
      {"admin", " EUR", "after", ",", 2, "1234,50 EUR", "Administrator: admin"},
      {"boss \"x\" '<b>'", "$", "before", ".", 0, "$1235", "Administrator: boss &quot;x&quot; &#039;&lt;b&gt;&#039;"},
      {"a\\b</x>", "\"$x' \\ {$y} <i>", "after", "'\"", 3, "1234&#039;&quot;500&quot;$x&#039; \\ {$y} &lt;i&gt;",
       "Administrator: a\\b&lt;/x&gt;"},
      {"admin", "<b>&</b>", "before", "\\", 1, "&lt;b&gt;&amp;&lt;/b&gt;1234\\5", "Administrator: admin"},
  };
  // This first generation supplies the library for storing the account; the loop generates again
  // for each case's settings.
  GenerateAccounts();
  const QString id = CreateAccount(Account(QStringLiteral("jo@example.com"), QStringLiteral("Jo"), QStringLiteral("Doe"), true, true));
  StoreOrder({{"customer", QJsonObject{{"email", "jo@example.com"}}}, {"total", 1234.5}, {"status", "new"}});
  // One server, one account and one order serve all cases, so the id must stay valid while the
  // pages are regenerated beneath them.
  const QString base = StartBackOfficeServer();
  for (const Case& c : cases) {
    FSite->SetISAdminLogin(QString::fromUtf8(c.login));
    FSite->SetSiteCurrencyString(QString::fromUtf8(c.currency));
    FSite->SetSiteCurrencyFormat(QLatin1String(c.format));
    FSite->SetSiteDecimalSeparator(QString::fromUtf8(c.separator));
    FSite->SetSiteCurrencyDecimals(c.decimals);
    // The settings reach the page only through generation, so this comes after the setters and
    // before the request.
    GenerateAccounts();
    QString output;
    const int rc = RunFlow({QStringLiteral("--page"), base, FSite->GetISAdminLogin(), FSite->GetISAdminPassword(),
                            QStringLiteral("bo.php?id=") + id, QString::fromUtf8(c.shown), QString::fromUtf8(c.login_shown)},
                           &output);
    EXPECT_EQ(rc, 0) << c.login << ": " << output.toStdString();
  }
}

} // namespace

} // namespace test_uzvAccountsBackOffice
