// The customer side of the accounts page on php -S: the shipped templates filled for a test
// shop pass php -l; a customer signs up (the captcha checked by a stand-in of the provider),
// confirms the address by the mailed link, logs in and sees the orders order-to-mail stored
// for the address; wrong passwords, reused links and posts without the session's request
// token are refused. The administrator visits a customer's account with the back-office
// credential; an order that uses one of the account's coupons spends it.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include "shopserver/zvShopServerTestSupport.h"
#include "uzvAccountsPage.h"
#include "uzvCartFiles.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvPageNames.h"
#include "uzvTopic.h"

namespace test_uzvAccountFlows {

namespace {

// SetUp writes this in place of the generated catalogue, so the orders depend on nothing but P2:
// no tax, no delivery, no rebate, two mugs at 8.5 making 17.0. The markup in the name shows
// whether the account page escapes it. AnOrderSpendsTheAccountsCoupon finds the rebates and
// coupons entries by their exact text, spaces included; a changed spelling here would leave its
// replacements without effect.
const char* kCatalog = R"(<?php
if( !defined( 'ZV_COM_LOADED' ) ) return array();
return array(
  'version' => 1, 'decimals' => 2, 'currency' => 'EUR', 'currency_format' => 'after',
  'prices_include_tax' => false, 'more_than_stock' => true,
  'limits' => array( 'min_amount' => null, 'max_amount' => null, 'min_weight' => null, 'max_weight' => null, 'max_items' => 0 ),
  'rebates' => array( 'enabled' => false ), 'delivery_enabled' => false,
  'products' => array(
    'P2' => array( 'name' => 'Mug <b>', 'ref' => 'MUG', 'kind' => 'product', 'price' => 8.5, 'qprices' => array(),
      'taxes' => array(), 'weight' => 0.3, 'shipcost' => null, 'excluded' => array(), 'maxqty' => 5,
      'orderable' => true, 'file' => '', 'variants' => array(), 'subproducts' => array() ),
  ),
  'coupons' => array(), 'taxes' => array(), 'delivery' => array(), 'blocked_emails' => array(), 'blocked_addresses' => array(),
);
)";

// The captcha provider's stand-in: a token "good" sent with the site's secret passes.
const char* kCaptchaMock = R"(<?php
header( 'Content-Type: application/json' );
$ok = isset( $_POST['secret'], $_POST['response'] ) && $_POST['secret'] === 'ts-secret' && $_POST['response'] === 'good';
echo json_encode( array( 'success' => $ok ) );
)";

// One visitor's browser: its cookies kept between requests.
struct TVisitor {
  // Path of the cookie file. The path is the visitor's whole identity: two visitors with different
  // paths have separate sessions, and a path not used before starts without a cookie.
  QString Jar;
  // Sends one request through http_session.py, with the fields given as "name=value" arguments
  // after the address. The script runs anew for each request, so what lasts between two calls is
  // what it keeps in the jar.
  QPair<int, QString> Go(const QString& url, const QStringList& fields = {}) const {
    QString output;
    zvtest::RunTool(QStringLiteral("/usr/bin/python3"),
                    QStringList{qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/http_session.py"), Jar,
                                url} +
                        fields,
                    &output, 60000);
    // The first output line is the HTTP status, the rest is the body: "200\n<html>" gives 200 and
    // "<html>". Without a line break the index is -1, left(-1) takes the whole output as the
    // status and the body is empty; output that is no number then gives status 0, which fails the
    // status checks.
    const qsizetype nl = output.indexOf(u'\n');
    return {output.left(nl).trimmed().toInt(), nl < 0 ? QString() : output.mid(nl + 1)};
  }
};

// Gives the first capture group of the first match, and an empty string when nothing matches. A
// missing element therefore shows up as a failed comparison in the test and not as a crash.
QString Match(const QString& text, const QString& pattern) {
  return QRegularExpression(pattern).match(text).captured(1);
}
// Stops at the next tag and leaves entities as they are, so the result is compared with HtmlText
// and not with Text. An empty notice and a page without a notice look the same here.
QString Notice(const QString& page) { return Match(page, QStringLiteral("id=\"zv-acc-notice\">([^<]*)<")); }
// Takes the first token on the page, in lower-case hexadecimal digits. A page without a form gives
// an empty string, which Send reports.
QString Token(const QString& page) { return Match(page, QStringLiteral("name=\"acc_csrf\" value=\"([0-9a-f]+)\"")); }

// The fixture builds the shop's output folder in SetUp and leaves the servers to each test. A test
// that needs other site settings changes FSite, writes _accounts.php again from PublishedPage, and
// then calls StartServer; after that it acts through visitors and compares the pages with the
// files the scripts stored. The settings are baked into the page when it is written, so a change
// to FSite alone does not reach a page already on disk.
class AccountFlowsTest : public zvtest::ShopServerTest {
protected:
  void SetUp() override {
    ShopServerTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function only. Without this
    // check the lines below would go on with a site that may not have been set up.
    if (IsSkipped() || HasFatalFailure()) return;
    zvtest::NeedPeer("python3");
    TZvTopic* shop = FSite->AddTopic(QStringLiteral("catalogue"), QStringLiteral("Shop"), QStringLiteral("Shop"), true, false);
    shop->SetUsePrice(true);
    shop->SetUseCart(true);
    FSite->SetUseAccounts(true);
    FSite->SetUseTurnstile(true);
    FSite->SetTurnstilePrivKey(QStringLiteral("ts-secret"));
    FSite->SetTurnstilePubKey(QStringLiteral("ts-public"));
    // The quotes and the dollar sign matter: the name ends up in a double-quoted PHP string, where
    // a bare quote would end the string and $x would be read as a variable.
    FSite->SetName(QStringLiteral("Shop \"One\" $x"));
    FSite->SetUseAccountOrdersNotification(true);
    ASSERT_TRUE(FSite->IsLoginUsed());
    // Comes before the two writes below, so that the test's catalogue and accounts page have the
    // last word over anything the generation puts at the same paths.
    ASSERT_TRUE(Generate().isEmpty());
    zvtest::WriteBytes(Serv(QStringLiteral("zvsc/data/catalog.php")), kCatalog);
    zvtest::WriteBytes(Out(QStringLiteral("_accounts.php")), PublishedPage().toUtf8());
  }

  // The accounts page as a publish build writes it, with its service files.
  QString PublishedPage() {
    // Reads the settings of FSite at the time of the call, so tests call it again after changing
    // them. The accounts page is no topic of the site and is named by a pseudo reference. The HTML
    // given to the state is the least a page needs: a head with a style and the topic-inner
    // element, in which the step places its own part.
    TZvPageContext context(*FSite, TZvTopicRef::Pseudo(ZvPfnAccounts));
    context.PageFileName = Out(QStringLiteral("_accounts.php"));
    TZvMergeState state(context, QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>p{}</style></head>"
                                                "<body><div id=\"topic-inner\"><p>Accounts</p></div></body></html>"));
    // Works on the state in place: PageHtml goes in as plain HTML and comes out starting with the
    // PHP head that TheFilledTemplatesPassPhpLint examines.
    AccountsPageStep(state);
    return state.PageHtml;
  }

  // php -S over the output folder with mail captured, and the captcha provider's stand-in on
  // a server of its own (the site's check asks it while the site's server waits).
  void StartServer(int workers = 1) {
    const QString mockDir = PathOf(QStringLiteral("captcha"));
    QDir().mkpath(mockDir);
    zvtest::WriteBytes(mockDir + QStringLiteral("/verify.php"), kCaptchaMock);
    ASSERT_TRUE(FMock.Start(mockDir));
    zvtest::WriteBytes(Serv(QStringLiteral("common/settings.local.php")),
                       QStringLiteral("<?php\ndefine( 'ZV_TURNSTILE_VERIFY', '%1' );\n").arg(FMock.Url(QStringLiteral("verify.php"))).toUtf8());
    // PHP runs this script for each mail and pipes the message into it. It appends the message and
    // a line "=====" to mails.txt beside itself, so mails stay in the order they were sent and the
    // tests can count them by the separator.
    const QString capture = PathOf(QStringLiteral("capture-mail.sh"));
    zvtest::WriteBytes(capture,
                       "#!/bin/sh\ncat >> \"$(dirname \"$0\")/mails.txt\"\nprintf '\\n=====\\n' >> \"$(dirname \"$0\")/mails.txt\"\n");
    // The owner's execute right is needed, since PHP starts the path in sendmail_path as a
    // program.
    QFile::setPermissions(capture, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With several workers, requests sent at once run at once.
    if (workers > 1) {
      // PHP's built-in server reads the worker count from its environment, so it has to be set on
      // the process before Start. The system environment is copied first, because setting an
      // environment replaces the inherited one.
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("PHP_CLI_SERVER_WORKERS"), QString::number(workers));
      FWeb.Process().setProcessEnvironment(env);
    }
    // The opcode cache is off because tests rewrite PHP files while the server runs, as the coupon
    // test does with catalog.php. With the cache, a request soon after such a write could still
    // run the earlier compiled file.
    ASSERT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions() + QStringList{QStringLiteral("-d"), QStringLiteral("opcache.enable=0"),
                                                                           QStringLiteral("-d"), QStringLiteral("sendmail_path=") + capture}));
    // The address is known only once the server runs, so Page and PlaceOrder can be used only
    // after StartServer. Paths are appended to it directly.
    FBase = FWeb.Url();
  }
  QString Page() const { return FBase + QStringLiteral("_accounts.php"); }
  // A form of the page as the visitor sends it: the page's request token first.
  QPair<int, QString> Send(const TVisitor& v, const QString& view, QStringList fields) const {
    // The token belongs to the session, so the page is fetched with the visitor's own jar before
    // the post. The view, such as "?acc=signup", selects the page that shows the form; the post
    // itself goes to the plain page address, with acc_action naming the action.
    const QString token = Token(v.Go(Page() + view).second);
    // A fatal assertion cannot be used in a function that returns a value. With an empty token the
    // post is still sent, and the caller's own check of the answer fails as well.
    EXPECT_FALSE(token.isEmpty());
    fields.prepend(QStringLiteral("acc_csrf=") + token);
    return v.Go(Page(), fields);
  }
  // Returns the page that answers the post, so callers read the notice and the logged-in state
  // from it without another request. The login is passed on as it is, which lets tests use the
  // form "admin::address".
  QPair<int, QString> Login(const TVisitor& v, const QString& email, const QString& password) const {
    return Send(v, QString(), {QStringLiteral("acc_action=login"), QStringLiteral("account_login=") + email,
                               QStringLiteral("account_password=") + password});
  }
  // The token of the last mailed link with the parameter.
  QString MailedToken(const QString& param) const {
    // Matches exactly 48 hexadecimal digits after the parameter name. Mails are appended in the
    // order they are sent, so the last match is the newest link, and older links of the same kind
    // are passed over. Without a match the result is empty, which callers check before using it.
    const auto all = QRegularExpression(param + QStringLiteral("=([0-9a-f]{48})")).globalMatch(Mails());
    QString last;
    for (auto it = all; it.hasNext();) last = it.next().captured(1);
    return last;
  }
  // Posts an order as JSON to the order-to-mail script with the visitor's cookies; the session,
  // not the address, is what can tie the order to an account. An answer that is no JSON object
  // gives an empty object, whose "id" reads as an empty string.
  QPair<int, QJsonObject> PlaceOrder(const TVisitor& v, const QString& email, const QString& coupon = QString()) const {
    const QJsonObject customer{{"email", email}, {"firstname", "Ann"}, {"lastname", "Lee"}, {"address", "1 Main Street"},
                               {"zip", "75001"}, {"city", "Paris"}, {"country", "FR"}};
    // The product id must exist in the catalogue SetUp wrote. The order names two pieces of P2 and
    // carries no price, so the amounts come from the server's side.
    const QJsonObject order{{"lang", "en"}, {"customer", customer}, {"shipto", QJsonValue()},
                            {"lines", QJsonArray{QJsonObject{{"pid", "P2"}, {"sub", ""}, {"qty", 2}}}}, {"coupon", coupon},
                            {"delivery", ""}, {"payment", QJsonObject{{"id", "check"}, {"name", "Cheque"}}}, {"message", ""}};
    // The check value is computed from the site, as the scripts expect it. Compact JSON keeps the
    // order on one line within the single argument.
    const auto [status, body] =
        v.Go(FBase + QStringLiteral("_iserv/zvsc/o2m.php"),
             {QStringLiteral("vo_ctr=") + GetOrderCheckValue(*FSite),
              QStringLiteral("order=") + QString::fromUtf8(QJsonDocument(order).toJson(QJsonDocument::Compact))});
    return {status, QJsonDocument::fromJson(body.toUtf8()).object()};
  }
  QStringList SignUpFields(const QString& email, const QString& captcha) const {
    return {QStringLiteral("acc_action=signup"), QStringLiteral("account_login=") + email,
            QStringLiteral("account_password=secret-1"), QStringLiteral("account_password2=secret-1"),
            QStringLiteral("firstname=Ann"), QStringLiteral("lastname=<Lee>"), QStringLiteral("address=1 Main Street"),
            QStringLiteral("zip=75001"), QStringLiteral("city=Paris"), QStringLiteral("country=FR"),
            QStringLiteral("accept_terms=1"), QStringLiteral("cf-turnstile-response=") + captcha};
  }
  // A confirmed account of the address, its password "secret-1".
  void SignUpAndConfirm(const TVisitor& v, const QString& email) {
    // Leaves exactly one mail to the address behind, which the flood test counts on. The
    // confirmation notice is the same on a site that holds new accounts back, so this also works
    // there, but the account then stays inactive.
    const auto [status, page] = Send(v, QStringLiteral("?acc=signup"), SignUpFields(email, QStringLiteral("good")));
    ASSERT_EQ(Notice(page), HtmlText("New user link confirm")) << page.toStdString();
    const QString token = MailedToken(QStringLiteral("acc_confirm"));
    ASSERT_FALSE(token.isEmpty());
    ASSERT_EQ(Notice(v.Go(Page() + QStringLiteral("?acc_confirm=") + token).second), HtmlText("Create account ok"));
  }
  // The element with the customer's name appears in the account view and not on the login form, so
  // the page text is enough to tell the two states apart.
  bool LoggedIn(const QString& page) const { return page.contains(QLatin1String("id=\"zv-acc-name\"")); }
  QString AccountFile(const QString& email) const {
    // The index emails.json maps the address in lower case to the account's id, and the id names
    // the account's file. An address that is not in the index gives the path "accounts/.json",
    // which then reads as no account.
    const QJsonObject index = QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("accounts"), QStringLiteral("emails.json")))).object();
    return Stored(QStringLiteral("accounts"), QStringLiteral("accounts/") + index.value(email.toLower()).toString() + QStringLiteral(".json"));
  }
  // Reads the file afresh on each call, so a test sees what the last request stored. Keep the
  // returned object only as a snapshot: writing an old one back would undo later changes.
  QJsonObject Account(const QString& email) const { return QJsonDocument::fromJson(zvtest::ReadBytes(AccountFile(email))).object(); }
  QString Text(const char* id) { return FSite->_LC(QLatin1String(id)); }
  // A site text as the page prints it (quotes escaped as PHP's htmlspecialchars does).
  QString HtmlText(const char* id) { return Text(id).toHtmlEscaped().replace(u'\'', QStringLiteral("&#039;")); }

  // Set by StartServer and empty until then.
  QString FBase;
  zvtest::TPhpServer FMock;
};

TEST_F(AccountFlowsTest, TheFilledTemplatesPassPhpLint) {
  zvtest::NeedPeer("php");
  const QString page = zvtest::Text(Out(QStringLiteral("_accounts.php")));
  EXPECT_TRUE(page.startsWith(QLatin1String("<?php")));
  // The page's own style must come right after the opening of topic-inner, so the step has to find
  // that element in the given HTML.
  EXPECT_TRUE(page.contains(QLatin1String("<div id=\"topic-inner\"><style>")));
  // Looks for unfilled placeholders only in the PHP head, up to the first closing tag; the site's
  // name set in SetUp holds no percent sign that could match by chance.
  EXPECT_FALSE(QRegularExpression(QStringLiteral("%[A-Z_]+%")).match(page.left(page.indexOf(QLatin1String("?>")))).hasMatch());
  QString output;
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), Out(QStringLiteral("_accounts.php"))}, &output), 0)
      << output.toStdString();
  ExpectPhpLints(Out(QStringLiteral("_iserv/accounts")));
  // Site texts that hold placeholders of the head stay texts.
  FSite->SetName(QStringLiteral("%USE_COUPONS% \"%MAIL_ACCOUNT%\" ?> <?php"));
  // The name now looks like two placeholders and also holds quotes and PHP tags. If placeholders
  // were filled one after the other over text already filled in, the name's own "%USE_COUPONS%"
  // would be replaced as well.
  const QString hostile = PublishedPage();
  zvtest::WriteBytes(Out(QStringLiteral("hostile.php")), hostile.toUtf8());
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), Out(QStringLiteral("hostile.php"))}, &output), 0)
      << output.toStdString();
  // The real placeholder was filled with false, since coupons are off in this shop, while the same
  // characters inside the site's name stay as they are in the next check. The name's quotes come
  // out with a backslash, so the PHP string does not end early.
  EXPECT_TRUE(hostile.contains(QLatin1String("'use_coupons' => false,")));
  EXPECT_TRUE(hostile.contains(QLatin1String("'site_name' => \"%USE_COUPONS% \\\"%MAIL_ACCOUNT%\\\" ?> <?php\",")))
      << hostile.left(3000).toStdString();
  EXPECT_FALSE(hostile.contains(QLatin1String("$zv_acc_mail_account = \"")));
  ExpectPhpLints(Out(QStringLiteral("_iserv/zvsc")));
  EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("_iserv/accounts/_account_start.phpx"))));
  // The service script answers nothing opened alone.
  StartServer();
  EXPECT_EQ(TVisitor{PathOf(QStringLiteral("jar0"))}.Go(FBase + QStringLiteral("_iserv/accounts/account.php")).first, 404);
}

// One long scenario whose steps build on each other: the orders of the middle part need the login
// before it, and the cancelled and shipped orders are the ones placed there. A step moved or
// removed changes what the later ones find.
TEST_F(AccountFlowsTest, SignUpConfirmLogInAndSeeTheOrders) {
  zvtest::NeedPeer("php");
  StartServer();
  const TVisitor ann{PathOf(QStringLiteral("ann.jar"))};
  const QString email = QStringLiteral("ann@example.com");

  // The page shows the login form with its site texts.
  auto [status, page] = ann.Go(Page());
  ASSERT_EQ(status, 200) << page.toStdString();
  EXPECT_TRUE(page.contains(HtmlText("Login title"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QLatin1String("<div id=\"zv-account\">")));

  // A wrong captcha creates nothing; the right one creates the account and mails the link.
  std::tie(status, page) = Send(ann, QStringLiteral("?acc=signup"), SignUpFields(email, QStringLiteral("bad")));
  EXPECT_EQ(Notice(page), HtmlText("Form field required alert").replace(QStringLiteral("{S}"), QStringLiteral("Turnstile")));
  // The notice alone would not prove that nothing was created, so the absence of the address index
  // is checked too.
  EXPECT_FALSE(QFileInfo::exists(Stored(QStringLiteral("accounts"), QStringLiteral("emails.json"))));
  std::tie(status, page) = Send(ann, QStringLiteral("?acc=signup"), SignUpFields(email, QStringLiteral("good")));
  ASSERT_EQ(status, 200);
  EXPECT_EQ(Notice(page), HtmlText("New user link confirm"));
  const QString confirm = MailedToken(QStringLiteral("acc_confirm"));
  ASSERT_FALSE(confirm.isEmpty()) << Mails().toStdString();
  EXPECT_TRUE(Mails().contains(QLatin1String("To: ann@example.com")));
  // The stored password is a hash, never the password.
  const QStringList stored = zvtest::FilesUnder(Stored(QStringLiteral("accounts"), QStringLiteral("accounts")), QStringLiteral(".json"));
  ASSERT_EQ(stored.size(), 1);
  const QJsonObject acc = QJsonDocument::fromJson(zvtest::ReadBytes(stored[0])).object();
  // The prefix "$2y$" marks a bcrypt hash as PHP's password_hash writes it.
  EXPECT_TRUE(acc.value("pwd").toString().startsWith(QLatin1String("$2y$")));
  EXPECT_FALSE(zvtest::Text(stored[0]).contains(QLatin1String("secret-1")));
  // Two separate flags decide about a login: confirmed is set by the mailed link, active says
  // whether the shop lets the account in. Here active is already true; HeldBackAccountsAndCoupons
  // covers the site setting that leaves it false.
  EXPECT_FALSE(acc.value("confirmed").toBool());
  EXPECT_TRUE(acc.value("active").toBool());

  // Signing up again with the address gets the same answer and no second account.
  const TVisitor other{PathOf(QStringLiteral("other.jar"))};
  // The address is written in capitals to show that it is compared without regard to case. The
  // answer is the same as for a new address, so the form does not tell whether an account exists.
  std::tie(status, page) = Send(other, QStringLiteral("?acc=signup"), SignUpFields(QStringLiteral("ANN@example.com"), QStringLiteral("good")));
  EXPECT_EQ(Notice(page), HtmlText("New user link confirm"));
  EXPECT_EQ(zvtest::FilesUnder(Stored(QStringLiteral("accounts"), QStringLiteral("accounts")), QStringLiteral(".json")).size(), 1);

  // Before the confirmation the account cannot log in; the link confirms it once.
  std::tie(status, page) = Login(ann, email, QStringLiteral("secret-1"));
  // The right password gets the same notice as a wrong one, so the answer does not reveal that the
  // account is merely unconfirmed.
  EXPECT_EQ(Notice(page), HtmlText("Login error"));
  std::tie(status, page) = ann.Go(Page() + QStringLiteral("?acc_confirm=") + confirm);
  EXPECT_EQ(Notice(page), HtmlText("Create account ok"));
  std::tie(status, page) = ann.Go(Page() + QStringLiteral("?acc_confirm=") + confirm);
  EXPECT_EQ(Notice(page), HtmlText("Action failure"));

  // A wrong password is refused; the right one opens the account under a new session id.
  std::tie(status, page) = Login(ann, email, QStringLiteral("secret-2"));
  EXPECT_EQ(Notice(page), HtmlText("Login error"));
  EXPECT_FALSE(page.contains(QLatin1String("zv-acc-name")));
  // The visitor already has a session cookie from the earlier requests. The jar must differ after
  // the login, because an id that existed before it must not become the key to the account.
  const QString jarBefore = zvtest::Text(ann.Jar);
  std::tie(status, page) = Login(ann, email, QStringLiteral("secret-1"));
  ASSERT_EQ(status, 200);
  EXPECT_EQ(Notice(page), HtmlText("Welcome"));
  EXPECT_TRUE(page.contains(QLatin1String("<span id=\"zv-acc-name\">Ann &lt;Lee&gt;</span>"))) << page.toStdString();
  EXPECT_NE(zvtest::Text(ann.Jar), jarBefore);
  // The cookie's attributes are read from a second file beside the jar. HttpOnly keeps the session
  // id out of reach of the page's scripts.
  const QString cookies = zvtest::Text(ann.Jar + QStringLiteral(".set-cookie"));
  EXPECT_TRUE(cookies.contains(QLatin1String("zvacc"))) << cookies.toStdString();
  EXPECT_TRUE(cookies.contains(QLatin1String("HttpOnly"), Qt::CaseInsensitive)) << cookies.toStdString();
  EXPECT_TRUE(page.contains(QLatin1String("id=\"zv-acc-no-order\"")));

  // Orders stored by order-to-mail: one placed by the logged-in customer, one placed
  // anonymously with the address; another customer's order is not shown.
  auto [ostatus, answer] = PlaceOrder(ann, QStringLiteral("Ann@Example.com"));
  ASSERT_EQ(ostatus, 200) << QJsonDocument(answer).toJson().toStdString();
  const QString first = answer.value("id").toString();
  const QJsonObject order =
      QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + first + QStringLiteral(".json")))).object();
  // The link to the account comes from the logged-in session. The next order carries the same
  // address without that session and is stored with an empty account; it is still listed, because
  // its address matches.
  EXPECT_EQ(order.value("account").toString(), acc.value("id").toString());
  std::tie(ostatus, answer) = PlaceOrder(other, email);
  const QString second = answer.value("id").toString();
  EXPECT_EQ(QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + second + QStringLiteral(".json"))))
                .object()
                .value("account")
                .toString(),
            QString());
  std::tie(ostatus, answer) = PlaceOrder(other, QStringLiteral("bob@example.com"));
  const QString foreign = answer.value("id").toString();
  // Needed for the check that the foreign order is not shown: an empty id is contained in every
  // page, so that check would fail for the wrong reason.
  ASSERT_FALSE(foreign.isEmpty());
  std::tie(status, page) = ann.Go(Page());
  EXPECT_TRUE(page.contains(QStringLiteral("data-order=\"%1\"").arg(first)));
  EXPECT_TRUE(page.contains(QStringLiteral("data-order=\"%1\"").arg(second)));
  EXPECT_FALSE(page.contains(foreign));
  EXPECT_TRUE(page.contains(QLatin1String("<li>2 x Mug &lt;b&gt; = "))) << page.toStdString();
  EXPECT_TRUE(page.contains(HtmlText("Payment wait")));

  // Cancelling: another customer's order is refused; a post without the request token
  // changes nothing; with it the order is cancelled by the customer.
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=cancel"), QStringLiteral("order=") + foreign});
  EXPECT_EQ(Notice(page), HtmlText("Action failure"));
  // The action and the order are valid and the visitor is logged in, so the missing token alone
  // causes the 403. The next post shows that a made-up token is treated the same way.
  std::tie(status, page) = ann.Go(Page(), {QStringLiteral("acc_action=cancel"), QStringLiteral("order=") + first});
  EXPECT_EQ(status, 403);
  std::tie(status, page) = ann.Go(Page(), {QStringLiteral("acc_csrf=0123"), QStringLiteral("acc_action=cancel"), QStringLiteral("order=") + first});
  EXPECT_EQ(status, 403);
  // Reads the stored order file, so the checks rest on what was saved and not on what the page
  // says.
  const auto statusOf = [&](const QString& id) {
    return QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + id + QStringLiteral(".json"))))
        .object()
        .value("status")
        .toString();
  };
  EXPECT_EQ(statusOf(first), QStringLiteral("new"));
  EXPECT_EQ(statusOf(foreign), QStringLiteral("new"));
  // What the order took from the stock goes back when the customer cancels it, once.
  const QString stockFile = Stored(QStringLiteral("zvsc"), QStringLiteral("private/stock.json"));
  zvtest::WriteBytes(stockFile, R"({"M1": 4, "M2": 1})");
  const QString firstFile = Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + first + QStringLiteral(".json"));
  // The order's product has no stock entry, so the taken amount is written into the order by hand.
  // The replacement needs the exact text "status": "new" with its one space; without a match the
  // stock would stay at 4 and the check below would fail.
  zvtest::WriteBytes(firstFile, zvtest::ReadBytes(firstFile).replace("\"status\": \"new\"", "\"status\": \"new\", \"stock_taken\": {\"M1\": 2}"));
  const auto stockOf = [&] { return QJsonDocument::fromJson(zvtest::ReadBytes(stockFile)).object(); };
  // The first cancelling gives back two: M1 goes from 4 to 6, and M2 stays at 1. The second must
  // leave 6 and not make it 8. Its notice is not checked, because the stock is what counts.
  for (int i = 0; i < 2; ++i) {
    std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=cancel"), QStringLiteral("order=") + first});
    if (i == 0) {
      EXPECT_EQ(Notice(page), HtmlText("Action success"));
    }
    EXPECT_EQ(stockOf(), (QJsonObject{{"M1", 6}, {"M2", 1}})) << i;
  }
  EXPECT_EQ(statusOf(first), QStringLiteral("cancelled"));

  // A shipped order: cancelling is refused, its receipt is confirmed and the merchant told.
  zvtest::WriteBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + second + QStringLiteral(".json")),
                     zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + second + QStringLiteral(".json")))
                         .replace("\"status\": \"new\"", "\"status\": \"shipped\""));
  // Makes sure the text replacement above took effect; otherwise the order would still be new and
  // could be cancelled.
  ASSERT_EQ(statusOf(second), QStringLiteral("shipped"));
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=cancel"), QStringLiteral("order=") + second});
  EXPECT_EQ(Notice(page), HtmlText("Action failure"));
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=received"), QStringLiteral("order=") + second});
  EXPECT_EQ(Notice(page), HtmlText("Action success"));
  EXPECT_EQ(statusOf(second), QStringLiteral("received"));
  EXPECT_TRUE(Mails().contains(QLatin1String("To: shop@example.com"))) << Mails().toStdString();
  // The mail is plain text, so the site text is compared unescaped here, unlike the notices of the
  // page.
  EXPECT_TRUE(Mails().contains(second + QStringLiteral(": ") + Text("Received")));

  // Logging out ends the account's view.
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=logout")});
  EXPECT_FALSE(page.contains(QLatin1String("zv-acc-name")));
  EXPECT_TRUE(page.contains(QLatin1String("value=\"login\"")));
}

TEST_F(AccountFlowsTest, PasswordResetAndTheCustomersChanges) {
  zvtest::NeedPeer("php");
  StartServer();
  const TVisitor ann{PathOf(QStringLiteral("ann.jar"))}, elsewhere{PathOf(QStringLiteral("elsewhere.jar"))};
  const QString email = QStringLiteral("ann@example.com");
  SignUpAndConfirm(ann, email);

  // A reset asked for an unknown address gets the same answer and mails nothing.
  const qsizetype mailsBefore = Mails().count(QLatin1String("\n=====\n"));
  // The notice is the same for known and unknown addresses; only the mail count tells them apart.
  auto [status, page] = Send(ann, QStringLiteral("?acc=lost"), {QStringLiteral("acc_action=lost"), QStringLiteral("account_login=nobody@example.com")});
  EXPECT_EQ(Notice(page), HtmlText("Password link confirm"));
  EXPECT_EQ(Mails().count(QLatin1String("\n=====\n")), mailsBefore);
  std::tie(status, page) = Send(ann, QStringLiteral("?acc=lost"), {QStringLiteral("acc_action=lost"), QStringLiteral("account_login=") + email});
  EXPECT_EQ(Notice(page), HtmlText("Password link confirm"));
  const QString reset = MailedToken(QStringLiteral("acc_reset"));
  ASSERT_FALSE(reset.isEmpty());

  // Another browser logged in with the old password is logged out by the reset.
  ASSERT_TRUE(LoggedIn(Login(elsewhere, email, QStringLiteral("secret-1")).second));
  // The link shows the form; different passwords keep it usable; then the new password is set.
  std::tie(status, page) = ann.Go(Page() + QStringLiteral("?acc_reset=") + reset);
  ASSERT_TRUE(page.contains(QStringLiteral("name=\"acc_token\" value=\"%1\"").arg(reset))) << page.toStdString();
  const QStringList resetFields = {QStringLiteral("acc_action=reset"), QStringLiteral("acc_token=") + reset,
                                   QStringLiteral("account_password=secret-2"), QStringLiteral("account_password2=secret-2")};
  // The token is sent with the form as a hidden field. Neither showing the form nor posting two
  // different passwords spends it, so the same link works for the next post.
  std::tie(status, page) = Send(ann, QStringLiteral("?acc_reset=") + reset,
                                {QStringLiteral("acc_action=reset"), QStringLiteral("acc_token=") + reset,
                                 QStringLiteral("account_password=secret-2"), QStringLiteral("account_password2=secret-3")});
  EXPECT_EQ(Notice(page), HtmlText("Passwords different"));
  std::tie(status, page) = Send(ann, QStringLiteral("?acc_reset=") + reset, resetFields);
  EXPECT_EQ(Notice(page), HtmlText("Password changed"));
  // The link is spent: shown again and posted again, it is refused.
  std::tie(status, page) = ann.Go(Page() + QStringLiteral("?acc_reset=") + reset);
  EXPECT_EQ(Notice(page), HtmlText("Action failure"));
  EXPECT_FALSE(page.contains(QLatin1String("name=\"acc_token\"")));
  // The reset form is no longer shown for the spent token, so the request token is taken from the
  // plain page. This reaches the server's own check of the link and does not stop at the missing
  // form.
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=reset"), QStringLiteral("acc_token=") + reset,
                                                 QStringLiteral("account_password=secret-4"), QStringLiteral("account_password2=secret-4")});
  EXPECT_EQ(Notice(page), HtmlText("Action failure"));
  EXPECT_FALSE(LoggedIn(elsewhere.Go(Page()).second));
  EXPECT_EQ(Notice(Login(ann, email, QStringLiteral("secret-1")).second), HtmlText("Login error"));
  std::tie(status, page) = Login(ann, email, QStringLiteral("secret-2"));
  ASSERT_TRUE(LoggedIn(page)) << page.toStdString();

  // The address: changed with the form, markup kept as text.
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=address"), QStringLiteral("firstname=<i>Anna</i>"),
                                                 QStringLiteral("lastname=Lee"), QStringLiteral("address=2 Side Street"),
                                                 QStringLiteral("zip=75002"), QStringLiteral("city=Paris"), QStringLiteral("country=FR")});
  // The notice and the escaped name on the page are checked together with the stored file, so the
  // change is proven to last beyond this one answer.
  EXPECT_EQ(Notice(page), HtmlText("Action success"));
  EXPECT_TRUE(page.contains(QLatin1String("&lt;i&gt;Anna&lt;/i&gt; Lee"))) << page.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(zvtest::ReadBytes(AccountFile(email))).object().value("address").toString(), "2 Side Street");

  // The password: refused without the current one, then changed.
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=password"), QStringLiteral("current_password=wrong"),
                                                 QStringLiteral("account_password=secret-5"), QStringLiteral("account_password2=secret-5")});
  EXPECT_EQ(Notice(page), HtmlText("Login error"));
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=password"), QStringLiteral("current_password=secret-2"),
                                                 QStringLiteral("account_password=secret-5"), QStringLiteral("account_password2=secret-5")});
  EXPECT_EQ(Notice(page), HtmlText("Password changed"));
  // The customer's own session goes on after the change, in contrast to the reset, which ended the
  // session in the other browser.
  EXPECT_TRUE(LoggedIn(page));

  // The e-mail address: a link to the new address confirms the change once.
  std::tie(status, page) = Send(ann, QString(), {QStringLiteral("acc_action=email"), QStringLiteral("current_password=secret-5"),
                                                 QStringLiteral("new_email=ann.new@example.com")});
  // The change needs the current password and is then only pending: the account keeps its address
  // until the link, mailed to the new address, is opened.
  EXPECT_EQ(Notice(page), HtmlText("Email link confirm"));
  EXPECT_TRUE(Mails().contains(QLatin1String("To: ann.new@example.com")));
  const QString change = MailedToken(QStringLiteral("acc_email"));
  ASSERT_FALSE(change.isEmpty());
  std::tie(status, page) = ann.Go(Page() + QStringLiteral("?acc_email=") + change);
  EXPECT_EQ(Notice(page), HtmlText("Action success"));
  EXPECT_TRUE(page.contains(QLatin1String("<p id=\"zv-acc-email\">ann.new@example.com</p>"))) << page.toStdString();
  EXPECT_EQ(Notice(ann.Go(Page() + QStringLiteral("?acc_email=") + change).second), HtmlText("Action failure"));
  // A new visitor is needed because ann is still logged in, and a page of hers would show the
  // account whatever the login did. The old address now fails with the right password, and the new
  // one works.
  const TVisitor fresh{PathOf(QStringLiteral("fresh.jar"))};
  EXPECT_FALSE(LoggedIn(Login(fresh, email, QStringLiteral("secret-5")).second));
  EXPECT_TRUE(LoggedIn(Login(fresh, QStringLiteral("ann.new@example.com"), QStringLiteral("secret-5")).second));
}

// Mails a visitor asks for are limited per address; wrong logins sent at once from one address
// are counted before their passwords are checked, and past the address's limit its right
// password is refused too (login_race.py), while another address gets in.
TEST_F(AccountFlowsTest, MailAndLoginFloodsAreHeldBack) {
  zvtest::NeedPeer("php");
  // Sixteen workers let the logins of login_race.py overlap. With one worker they would be handled
  // one after the other, and counting them before or after the password check would make no
  // difference.
  StartServer(16);
  const TVisitor ann{PathOf(QStringLiteral("ann.jar"))};
  const QString email = QStringLiteral("ann@example.com");
  SignUpAndConfirm(ann, email);
  const QString to = QStringLiteral("To: ") + email;
  EXPECT_EQ(Mails().count(to), 1);
  // Eight requests get the same notice, but the mails stop: one from the sign-up and four resets
  // make the five counted below. The other four are dropped without telling the visitor.
  for (int i = 0; i < 8; ++i) {
    const auto [status, page] = Send(ann, QStringLiteral("?acc=lost"), {QStringLiteral("acc_action=lost"), QStringLiteral("account_login=") + email});
    EXPECT_EQ(Notice(page), HtmlText("Password link confirm")) << i;
  }
  EXPECT_EQ(Mails().count(to), 5);

  QString output;
  // The script gets the address, its right password and the number of logins, 40, and reports by
  // its exit status; its output is shown when that is not 0.
  const int rc = zvtest::RunTool(QStringLiteral("/usr/bin/python3"),
                                 {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/login_race.py"), FBase,
                                  QStringLiteral("_accounts.php"), QStringLiteral("acc"), email, QStringLiteral("secret-1"), QStringLiteral("40")},
                                 &output, 180000);
  EXPECT_EQ(rc, 0) << output.toStdString();
}

TEST_F(AccountFlowsTest, HeldBackAccountsAndCoupons) {
  zvtest::NeedPeer("php");
  // The settings come first, then the page is written again, because SetUp wrote it for a site
  // without coupons and with accounts active from the start.
  FSite->SetNewAccountDisabled(true);
  FSite->SetSC_RebatesEnabled(true);
  FSite->SetUseAccountCoupons(true);
  zvtest::WriteBytes(Out(QStringLiteral("_accounts.php")), PublishedPage().toUtf8());
  StartServer();
  const TVisitor ann{PathOf(QStringLiteral("ann.jar"))};
  const QString email = QStringLiteral("ann@example.com");
  SignUpAndConfirm(ann, email);
  QJsonObject acc = QJsonDocument::fromJson(zvtest::ReadBytes(AccountFile(email))).object();
  EXPECT_TRUE(acc.value("confirmed").toBool());
  EXPECT_FALSE(acc.value("active").toBool());
  // Confirmed but held back: no login until the administrator activates the account.
  EXPECT_FALSE(LoggedIn(Login(ann, email, QStringLiteral("secret-1")).second));
  // Changes the stored file directly in place of the administrator's action, together with the
  // coupons, so that the login after it finds both.
  acc.insert("active", true);
  // One coupon for each case: unused and without an end date, already used by an order, and
  // expired in 2001. Only the first may be listed, and its code holds markup to check the
  // escaping.
  acc.insert("coupons", QJsonArray{QJsonObject{{"code", "WELCOME<5>"}, {"description", "Five off"}, {"expires", ""}, {"added", 1}, {"used", ""}},
                                   QJsonObject{{"code", "OLD"}, {"description", "Spent"}, {"expires", ""}, {"added", 1}, {"used", "20260101-000000-AAAA"}},
                                   QJsonObject{{"code", "GONE"}, {"description", "Expired"}, {"expires", "2001-01-01"}, {"added", 1}, {"used", ""}}});
  zvtest::WriteBytes(AccountFile(email), QJsonDocument(acc).toJson());
  const QString page = Login(ann, email, QStringLiteral("secret-1")).second;
  ASSERT_TRUE(LoggedIn(page)) << page.toStdString();
  EXPECT_TRUE(page.contains(QLatin1String("<td class=\"zv-acc-coupon\">WELCOME&lt;5&gt;</td><td>Five off</td>"))) << page.toStdString();
  EXPECT_FALSE(page.contains(QLatin1String(">OLD<")));
  EXPECT_FALSE(page.contains(QLatin1String(">GONE<")));
}

} // namespace

namespace {

TEST_F(AccountFlowsTest, TheAdministratorVisitsACustomersAccount) {
  zvtest::NeedPeer("php");
  FSite->SetNewAccountDisabled(true);
  zvtest::WriteBytes(Out(QStringLiteral("_accounts.php")), PublishedPage().toUtf8());
  StartServer();
  const TVisitor ann{PathOf(QStringLiteral("ann.jar"))}, admin{PathOf(QStringLiteral("admin.jar"))};
  const QString email = QStringLiteral("ann@example.com");
  const QString adminPassword = FSite->GetISAdminPassword();
  SignUpAndConfirm(ann, email);
  // Taken before the visit as the state to compare with: the login time, the password hash and the
  // e-mail address must be the same afterwards.
  const QJsonObject before = Account(email);
  ASSERT_FALSE(before.value("active").toBool());

  // Logins that only look like the administrator's get nothing: the customer's password
  // behind the administrator's login, another login before the separator.
  for (const QString& login : {QStringLiteral("admin::ann@example.com"), QStringLiteral("x::ann@example.com"),
                               QStringLiteral("Admin::ann@example.com")}) {
    const QString page = Login(ann, login, QStringLiteral("secret-1")).second;
    EXPECT_EQ(Notice(page), HtmlText("Login error")) << login.toStdString();
    EXPECT_FALSE(LoggedIn(page)) << login.toStdString();
  }

  // The back-office credential opens the held-back account, marked as the administrator's.
  auto [status, page] = Login(admin, QStringLiteral("admin::") + email, adminPassword);
  ASSERT_TRUE(LoggedIn(page)) << page.toStdString();
  EXPECT_EQ(Notice(page), HtmlText("Admin log"));
  EXPECT_TRUE(page.contains(QStringLiteral("id=\"zv-acc-admin\">") + HtmlText("Admin log"))) << page.toStdString();
  EXPECT_FALSE(page.contains(QLatin1String("value=\"password\"")));
  EXPECT_FALSE(page.contains(QLatin1String("value=\"email\"")));
  // A visit must leave no trace in the customer's record, and it does not activate the account
  // either: the customer is still refused on the next line.
  EXPECT_EQ(Account(email).value("lastlogin"), before.value("lastlogin"));
  EXPECT_FALSE(LoggedIn(Login(ann, email, QStringLiteral("secret-1")).second));

  // The administrator may change the address, not the password nor the e-mail address.
  std::tie(status, page) = Send(admin, QString(), {QStringLiteral("acc_action=password"), QStringLiteral("current_password=secret-1"),
                                                   QStringLiteral("account_password=secret-9"), QStringLiteral("account_password2=secret-9")});
  EXPECT_EQ(Notice(page), HtmlText("Action failure"));
  std::tie(status, page) = Send(admin, QString(), {QStringLiteral("acc_action=email"), QStringLiteral("current_password=secret-1"),
                                                   QStringLiteral("new_email=admin@example.com")});
  EXPECT_EQ(Notice(page), HtmlText("Action failure"));
  EXPECT_FALSE(Mails().contains(QLatin1String("To: admin@example.com")));
  std::tie(status, page) = Send(admin, QString(), {QStringLiteral("acc_action=address"), QStringLiteral("firstname=Ann"),
                                                   QStringLiteral("lastname=Lee"), QStringLiteral("address=3 New Street"),
                                                   QStringLiteral("zip=75003"), QStringLiteral("city=Paris"), QStringLiteral("country=FR")});
  EXPECT_EQ(Notice(page), HtmlText("Action success"));
  const QJsonObject after = Account(email);
  EXPECT_EQ(after.value("pwd"), before.value("pwd"));
  EXPECT_EQ(after.value("email"), before.value("email"));
  EXPECT_EQ(after.value("address").toString(), QStringLiteral("3 New Street"));
  EXPECT_FALSE(after.value("active").toBool());
  // An order placed during the visit is not tied to the account.
  const auto [ostatus, answer] = PlaceOrder(admin, email);
  ASSERT_EQ(ostatus, 200);
  // The address matches an account and the visitor is inside it, but the stored account field
  // stays empty, because the visit is not the customer's own session.
  EXPECT_EQ(QJsonDocument::fromJson(zvtest::ReadBytes(Stored(QStringLiteral("zvsc"), QStringLiteral("orders/") + answer.value("id").toString() +
                                                          QStringLiteral(".json"))))
                .object()
                .value("account")
                .toString(),
            QString());

  // Wrong administrator passwords are counted like the customers' failed logins: past the
  // free ones each try waits for the time the notice tells (at most a minute); the address,
  // waiting as told, is refused once it has had its five tries (the customer's earlier ones
  // count), and its right credential is then refused too.
  const TVisitor guess{PathOf(QStringLiteral("guess.jar"))};
  // Matches a notice such as "Login error (12 s)" and captures the 12. The site text is escaped
  // for the expression, since it may hold characters with a meaning there.
  const QRegularExpression waitNotice(QRegularExpression::escape(HtmlText("Login error")) +
                                      QStringLiteral(" \\((\\d+) s\\)$"));
  // checked counts the tries answered with the plain notice, which tells no waiting time. locked
  // keeps the first wait longer than a minute and ends the loop.
  int checked = 0, locked = 0;
  for (int i = 0; i < 20 && locked == 0; ++i) {
    std::tie(status, page) = Login(guess, QStringLiteral("admin::") + email, QStringLiteral("guess-%1").arg(i));
    EXPECT_FALSE(LoggedIn(page));
    if (Notice(page) == HtmlText("Login error")) {
      ++checked;
      continue;
    }
    const QRegularExpressionMatch wait = waitNotice.match(Notice(page));
    ASSERT_TRUE(wait.hasMatch()) << Notice(page).toStdString();
    // A wait up to 60 seconds is slept through with 200 ms to spare, so "(3 s)" sleeps 3200 ms and
    // the next round tries again. A longer one means that the address is locked. The round that
    // was told to wait is used up too, and the limit of 20 rounds ends the loop if no lock comes.
    if (wait.captured(1).toInt() > 60)
      locked = wait.captured(1).toInt();
    else
      QThread::msleep(wait.captured(1).toInt() * 1000 + 200);
  }
  // At least one try must have been checked, or the loop would prove nothing about the counting.
  // Five is the upper limit, and the customer's earlier failures leave fewer than that for the
  // guesses.
  EXPECT_GE(checked, 1);
  EXPECT_LE(checked, 5);
  EXPECT_GT(locked, 60);
  // Uses the real credential from the same visitor, so the long wait in the notice can come only
  // from the lock and not from a wrong password.
  std::tie(status, page) = Login(guess, QStringLiteral("admin::") + email, adminPassword);
  const QRegularExpressionMatch refused = waitNotice.match(Notice(page));
  EXPECT_TRUE(refused.hasMatch() && refused.captured(1).toInt() > 60) << Notice(page).toStdString();
  EXPECT_FALSE(LoggedIn(page));
}

TEST_F(AccountFlowsTest, AnOrderSpendsTheAccountsCoupon) {
  zvtest::NeedPeer("php");
  FSite->SetSC_RebatesEnabled(true);
  FSite->SetUseAccountCoupons(true);
  zvtest::WriteBytes(Out(QStringLiteral("_accounts.php")), PublishedPage().toUtf8());
  // Works on a copy of the common catalogue, switches rebates with codes on and adds WELCOME5, a
  // fixed 1.0 off. The code is in capitals, while the account below holds it in small letters.
  QByteArray catalog = QByteArray(kCatalog)
                           .replace("'rebates' => array( 'enabled' => false )",
                                    "'rebates' => array( 'enabled' => true, 'automatic' => false, 'codes' => true, "
                                    "'case_sensitive' => false, 'salt' => '' )")
                           .replace("'coupons' => array(),",
                                    "'coupons' => array( array( 'code' => 'WELCOME5', 'hash' => '', 'label' => 'Five off', "
                                    "'scope' => array(), 'type' => 'fixed', 'shippingtype' => 'fixed', 'value' => 1.0, 'min' => 0, "
                                    "'start' => '', 'end' => '' ) ),");
  zvtest::WriteBytes(Serv(QStringLiteral("zvsc/data/catalog.php")), catalog);
  StartServer();
  const TVisitor ann{PathOf(QStringLiteral("ann.jar"))}, other{PathOf(QStringLiteral("other.jar"))};
  const QString email = QStringLiteral("ann@example.com");
  SignUpAndConfirm(ann, email);
  // The matching coupon is put second, after OTHER, so that spending simply the first one in the
  // list would be noticed.
  QJsonObject acc = Account(email);
  acc.insert("coupons", QJsonArray{QJsonObject{{"code", "OTHER"}, {"description", "Other"}, {"expires", ""}, {"added", 1}, {"used", ""}},
                                   QJsonObject{{"code", "welcome5"}, {"description", "Welcome"}, {"expires", ""}, {"added", 1}, {"used", ""}}});
  zvtest::WriteBytes(AccountFile(email), QJsonDocument(acc).toJson());
  // Looks the coupon up by its place in the stored list; the empty string means not spent,
  // otherwise it is the id of the order. A place beyond the end also reads as empty.
  const auto couponUsed = [&](int i) { return Account(email).value("coupons").toArray().at(i).toObject().value("used").toString(); };

  // An order with the address but without the customer's session spends nothing.
  auto [status, answer] = PlaceOrder(other, email, QStringLiteral("Welcome5"));
  ASSERT_EQ(status, 200) << QJsonDocument(answer).toJson().toStdString();
  EXPECT_EQ(couponUsed(1), QString());

  // The logged-in customer's order with the code, in another case, spends that coupon only.
  ASSERT_TRUE(LoggedIn(Login(ann, email, QStringLiteral("secret-1")).second));
  QString page = ann.Go(Page()).second;
  EXPECT_TRUE(page.contains(QLatin1String("<td class=\"zv-acc-coupon\">welcome5</td>"))) << page.toStdString();
  std::tie(status, answer) = PlaceOrder(ann, email, QStringLiteral("Welcome5"));
  ASSERT_EQ(status, 200) << QJsonDocument(answer).toJson().toStdString();
  // Shows that the code really lowered the order's amount, so the coupon is spent on an order that
  // used it.
  EXPECT_GT(answer.value("discount").toDouble(), 0.0);
  const QString order = answer.value("id").toString();
  EXPECT_EQ(couponUsed(1), order);
  EXPECT_EQ(couponUsed(0), QString());
  // The account page no longer offers the spent coupon.
  page = ann.Go(Page()).second;
  EXPECT_FALSE(page.contains(QLatin1String(">welcome5<"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QLatin1String("<td class=\"zv-acc-coupon\">OTHER</td>")));
  EXPECT_TRUE(page.contains(QStringLiteral("data-order=\"%1\"").arg(order)));

  // With case-sensitive codes another case of the account's code is a different coupon.
  acc = Account(email);
  QJsonArray coupons = acc.value("coupons").toArray();
  // A second, unspent welcome5 is appended at place 2, because the one at place 1 is already used
  // and could not show whether the next order spends anything.
  coupons.append(QJsonObject{{"code", "welcome5"}, {"description", "Again"}, {"expires", ""}, {"added", 2}, {"used", ""}});
  acc.insert("coupons", coupons);
  zvtest::WriteBytes(AccountFile(email), QJsonDocument(acc).toJson());
  // replace changes the catalog variable itself and returns it, so the file keeps the WELCOME5
  // coupon and differs only in the case rule. The running server takes the new file on the next
  // request.
  zvtest::WriteBytes(Serv(QStringLiteral("zvsc/data/catalog.php")),
                     catalog.replace("'case_sensitive' => false", "'case_sensitive' => true"));
  // The code now equals the catalogue's spelling, so the shop accepts it, but the account's
  // welcome5 is a different code under the new rule. Place 2 stays unspent, and place 1 keeps the
  // id of the earlier order.
  std::tie(status, answer) = PlaceOrder(ann, email, QStringLiteral("WELCOME5"));
  ASSERT_EQ(status, 200) << QJsonDocument(answer).toJson().toStdString();
  EXPECT_EQ(couponUsed(2), QString());
  EXPECT_EQ(couponUsed(1), order);
}

} // namespace

} // namespace test_uzvAccountFlows
