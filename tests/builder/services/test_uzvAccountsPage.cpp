// The customer-accounts step of the merge: the demonstration form of previews and template
// exports, the PHP page of a publish build with its head placeholders and include repair,
// the account files, and the clean-ups. The account templates are small fixtures here.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include "uzvAccountsPage.h"
#include "uzvMergeState.h"
#include "uzvPageContext.h"
#include "uzvTopic.h"
#include "zvServiceTestSupport.h"

namespace test_uzvAccountsPage {

using zvtest::Text;

// The head's placeholders that stand as bare PHP values, and those inside literals.
const QStringList kBare = {"PWD_MIN_LEN", "DECIMAL_NB", "USDATE_USED", "TITLE_USED", "PHONE_USED", "PHONE_MANDATORY",
                           "COMPANY_USED", "USE_BILLING", "USE_COUPONS", "REB_COUPONS_SENS", "DEMO_TEMPLATE", "DEBUG",
                           "SENDMAIL", "NOTIFY_RECEIVED_ORDER", "DEACTIVATE_NEW_ACCOUNTS"};
// In the fixture head these stand between double quotes, where PHP would expand a dollar sign and
// end the text at a quote. A value comes back from the dump unchanged only if the step escaped it
// for that place, while the bare ones have to arrive as PHP numbers or booleans.
const QStringList kTexts = {
    "PASS_PHRASE", "ADMIN_SEP", "ADMIN_LOGIN", "ADMIN_PWD", "ADMIN_LANG", "ADMIN_EMAIL", "LANG", "SITE_URL", "SITE_NAME",
    "DEFAULT_COUNTRY", "SALE_COUNTRIES", "STATE_COUNTRIES", "CURRENCY_FMT", "DECIMAL_SYMB", "CHECKOUT_PAGE",
    "ACCEPT_TERMS", "CONTINUE_ORDER", "REB_COUPONS_SALT", "RECAPTCHA_SK", "RECAPTCHA_PK", "TURNSTILE_SK",
    "TURNSTILE_PK", "CAPTCHA_FAILED", "USER_FIRSTNAME", "USER_EMAIL", "USER_MR", "USER_MRS", "USER_MISS",
    "BILLING", "CONFIRM", "DISCOUNT", "PASSWORD", "WELCOME", "LOGIN_INTRO", "DEMO_MSG", "CONFIRM_REQUEST_MSG",
    "COOKIE_SC2STEP", "COOKIE_ACCOUNT_INF"};

// Step runs the accounts step on a small page and returns the HTML, and Dump runs that HTML
// through php. The tests can so compare the values PHP ends up with, however the step chose to
// quote them. Tests that only look at markup or files need Step alone and run without php.
class AccountsPageTest : public zvtest::ServiceTest {
protected:
  void SetUp() override {
    ServiceTest::SetUp();
    TZvTopic* shop = FSite->AddTopic(QStringLiteral("catalogue"), QStringLiteral("Shop"), QStringLiteral("Shop"), true, false);
    shop->SetUsePrice(true);
    shop->SetUseCart(true);
    FSite->SetUseAccounts(true);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a site
    // whose shop, cart and accounts setting do not add up to a used login.
    ASSERT_TRUE(FSite->IsLoginUsed());
    // The fixture templates: a head that dumps its values when asked, an account area
    // with the include-repair marker, and a service file.
    QString head = QStringLiteral("<?php\n$bare = array(\n");
    // QString::arg replaces both markers in one call and leaves the outer percent signs, so for
    // LANG the same pattern in the text list gives 'LANG' => "%LANG%". Here the placeholder stays
    // unquoted, as in 'DEBUG' => %DEBUG%.
    for (const QString& p : kBare) head += QStringLiteral("  '%1' => %%1%,\n").arg(p);
    head += QStringLiteral(");\n$texts = array(\n");
    for (const QString& p : kTexts) head += QStringLiteral("  '%1' => \"%%1%\",\n").arg(p);
    // Four title placeholders stand here although the step fills three, which lets a test see that
    // the count is kept. With ZV_DUMP defined the head prints its two arrays as JSON and exits, so
    // nothing of the HTML after it gets into the output.
    head += QStringLiteral("  'titles' => array( \"%LOGIN_TITLE%\", \"%LOGIN_TITLE%\", \"%LOGIN_TITLE%\", \"%LOGIN_TITLE%\" ),\n"
                           ");\nif( defined( 'ZV_DUMP' ) ) { echo json_encode( array( $bare, $texts ) ); exit; }\n?>");
    const QString accounts = IServDir() + QStringLiteral("accounts/");
    QDir().mkpath(accounts + QStringLiteral("css"));
    zvtest::WriteBytes(accounts + QStringLiteral("_account_start.phpx"), head.toUtf8());
    zvtest::WriteBytes(accounts + QStringLiteral("_account.phpx"),
                       "<div id=\"zv-account\"><?php echo 'area'; ?></div><script>function ucc(){return 1;}</script>");
    // An ordinary service file, to be copied as it is, unlike the two .phpx templates above, which
    // go into the page and must not turn up in the output folder.
    zvtest::WriteBytes(accounts + QStringLiteral("account.php"), "<?php // service\n");
    zvtest::WriteBytes(accounts + QStringLiteral("css/account.css"), "p{}");
    // The step should pick the country and state lists out of the locale folder; the third file is
    // there to show that others are left behind.
    for (const char* f : {"countries-en.txt", "states-en.txt", "other-en.txt"})
      zvtest::WriteBytes(LocaleDir() + QLatin1String(f), "US=United States");
  }

  // The page holds the places the tests expect the step to work at: a style in the head that the
  // stylesheet link follows, the opening topic-inner tag that the account area follows, and a
  // jQuery include that must not be doubled.
  static QString Page(const QString& head = QStringLiteral("<style>p{}</style>")) {
    return QStringLiteral("<!DOCTYPE html><html><head>") + head +
           QStringLiteral("</head><body><div id=\"topic-inner\"><p>Body</p></div>"
                          "<script src=\"_scripts/jquery/jquery.min.js\"></script></body></html>");
  }
  // The page after the step, for the accounts page (or another pseudo-page).
  QString Step(const QString& mode, const QString& page = Page(), int code = ZvPfnAccounts) {
    // The pass mode is set before the context is made and the step runs, since the step chooses
    // between the untouched page, the demonstration form and the PHP page by it.
    SetPass(mode);
    // The context is a member so that it outlives the local merge state built on it; each call
    // replaces the one before.
    FContext = std::make_unique<TZvPageContext>(*FSite, TZvTopicRef::Pseudo(code));
    FContext->PageFileName = Out(QStringLiteral("_accounts.php"));
    TZvMergeState state(*FContext, page);
    AccountsPageStep(state);
    return state.PageHtml;
  }
  // The values of the filled head: [bare values, texts]; two empty objects (and a failure)
  // when php cannot run the page. Callers make sure php is there (zvtest::HavePeer).
  QJsonArray Dump(const QString& page) {
    // The same path that Step gives as the page's file name, so php runs the page from the place
    // where a build would put it, next to the _iserv folder.
    const QString file = Out(QStringLiteral("_accounts.php"));
    zvtest::WriteBytes(file, page.toUtf8());
    QString output;
    // The syntax check comes first, so that a broken escape is reported with php's own message and
    // not just as missing values.
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), file}, &output), 0) << output.toStdString();
    // The constant has to be defined before the include, because the head tests for it as soon as
    // it runs.
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"),
                                                      QStringLiteral("define('ZV_DUMP', 1); include '%1';").arg(file)},
                              &output),
              0);
    // Output that is not JSON, such as a PHP error message, parses to an empty array, so the size
    // check below catches it as well.
    const QJsonArray values = QJsonDocument::fromJson(output.toUtf8()).array();
    if (values.size() == 2) return values;
    ADD_FAILURE() << "the head did not give its values: " << output.toStdString();
    return {QJsonObject(), QJsonObject()};
  }
  // Sets site texts ("id=text" lines), replacing the shipped ones of the same ids.
  void AddSiteTexts(const QByteArray& lines) {
    // The shipped catalogue is the base, so texts a test does not name keep their usual wording.
    QList<QByteArray> catalogue =
        zvtest::ReadBytes(zvtest::DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt")).split('\n');
    for (const QByteArray& line : lines.split('\n')) {
      const QByteArray entry = line.trimmed();
      if (entry.isEmpty()) continue;
      // The equals sign belongs to the id, so that "Login title=" cannot match a longer id that
      // merely begins with the same words. Each given line needs one: without it the id would be
      // empty, and an empty id matches every line of the catalogue.
      const QByteArray id = entry.left(entry.indexOf('=') + 1);
      catalogue.removeIf([&](const QByteArray& l) { return l.startsWith(id); });
      // trimmed() took the carriage return off, so it is added again; the join below supplies the
      // line feed.
      catalogue << entry + "\r";
    }
    UseLocale(catalogue.join('\n'));
  }

  std::unique_ptr<TZvPageContext> FContext;
};

// The whole publish result in one test: first the markup, which needs no php, then the values of
// the head, then the files. Without php the test ends after the markup.
TEST_F(AccountsPageTest, PublishWritesTheHeadTheAreaAndTheFiles) {
  // One text with the characters that are special in PHP strings and in HTML: both quotes, a plain
  // and a braced variable, a backslash and a tag. It serves as site name and login title and has
  // to come back from PHP letter for letter.
  const QString hostile = QStringLiteral("It's \"$x\" {$y} \\ <b>");
  FSite->SetName(hostile);
  // The sign and the position together make the currency format: "$" placed before gives "$%s",
  // which is compared below.
  FSite->SetSiteCurrencyString(QStringLiteral("$"));
  FSite->SetSiteCurrencyFormat(QStringLiteral("before"));
  // The person titles are one text split at the bars, with the part in double parentheses dropped:
  // "Mr((m))|Mrs|Miss((x))" gives Mr, Mrs and Miss. The password label likewise loses its colon
  // and trailing blank, and {S} in the alert takes the name of the captcha service.
  AddSiteTexts("Login title=" + hostile.toUtf8() + "\r\nLog in link=Sign in\r\nForm field person titles=Mr((m))|Mrs|Miss((x))\r\n"
               "Form field required alert=Please fill {S}\r\nEnter password label=Password: \r\n");
  // Left over from an earlier build; the last loop of this test expects it to be gone.
  zvtest::WriteBytes(Out(QStringLiteral("_iserv/accounts/stale.txt")), "old");
  const QString page = Step(QStringLiteral("publish"));

  // The head comes first; the area follows the marker; the scripts are repaired in order
  // before the area's script, the page's own jQuery kept single.
  EXPECT_TRUE(page.startsWith(QLatin1String("<?php"))) << page.left(80).toStdString();
  // The fixture head opens with "<?php", a line feed and "$bare = array(", 20 characters in all,
  // so a search in the first 30 leaves hardly any room for something in front of it.
  EXPECT_TRUE(page.left(30).contains(QLatin1String("$bare = array(")));
  EXPECT_TRUE(page.contains(QLatin1String("<div id=\"topic-inner\"><div id=\"zv-account\">")));
  EXPECT_TRUE(page.contains(QLatin1String("</style><link rel=\"stylesheet\" media=\"screen\" href=\"_scripts/colorbox/colorbox.css\">")));
  // One joined text checks order and adjacency at once. The four includes must come directly
  // before the area's own script, which may use them as soon as it runs.
  EXPECT_TRUE(page.contains(QLatin1String("<script src=\"_scripts/colorbox/jquery.colorbox-min.js\"></script>"
                                          "<script src=\"_scripts/cookie/jquery.ckie.min.js\"></script>"
                                          "<script src=\"_zvsc/zvsc.shopcart.js\"></script>"
                                          "<script src=\"_zvsc/zvsc.checkout.js\"></script><script>function ucc(){")));
  EXPECT_EQ(page.count(QLatin1String("jquery.min.js")), 1);

  // The values the head gives are read by running it.
  if (!zvtest::HavePeer(QStringLiteral("php"))) return;
  const QJsonArray dump = Dump(page);
  // Fatal, because the two elements are taken by index right after it.
  ASSERT_EQ(dump.size(), 2);
  const QJsonObject bare = dump[0].toObject(), texts = dump[1].toObject();
  EXPECT_EQ(bare["PWD_MIN_LEN"].toInt(), 6);
  // The default passed to toBool is the opposite of the expected value, here and in the next line.
  // A value that is missing, or that PHP gives as a number or text, therefore fails the check and
  // does not slip through as the default.
  EXPECT_EQ(bare["DEMO_TEMPLATE"].toBool(true), false);
  EXPECT_EQ(bare["SENDMAIL"].toBool(false), true);
  EXPECT_EQ(texts["SITE_NAME"].toString(), hostile);
  EXPECT_EQ(texts["CURRENCY_FMT"].toString(), QStringLiteral("$%s"));
  EXPECT_EQ(texts["USER_MR"].toString(), QStringLiteral("Mr"));
  EXPECT_EQ(texts["USER_MISS"].toString(), QStringLiteral("Miss"));
  EXPECT_EQ(texts["PASSWORD"].toString(), QStringLiteral("Password"));
  EXPECT_EQ(texts["CHECKOUT_PAGE"].toString(), QStringLiteral("_checkout.html"));
  EXPECT_EQ(texts["COOKIE_SC2STEP"].toString(), QStringLiteral("cdef-sc2step"));
  EXPECT_EQ(texts["COOKIE_ACCOUNT_INF"].toString(), QStringLiteral("cdef-account_inf"));
  EXPECT_EQ(texts["STATE_COUNTRIES"].toString(), QStringLiteral("BR;CA;US;")); // the shop's one default
  // Neither captcha: no keys, and the alert names Turnstile.
  for (const char* k : {"RECAPTCHA_SK", "RECAPTCHA_PK", "TURNSTILE_SK", "TURNSTILE_PK"}) EXPECT_EQ(texts[k].toString(), QString()) << k;
  // {S} from the text set above is replaced by the service's name, even though neither service is
  // switched on.
  EXPECT_EQ(texts["CAPTCHA_FAILED"].toString(), QStringLiteral("Please fill Turnstile"));
  // Three login titles in turn; a fourth placeholder stays.
  const QJsonArray titles = texts["titles"].toArray();
  // The login title fills the first and third placeholders and the text of the log-in link the
  // second. The step so tells the places apart by their order in the template, and a template that
  // reorders them would swap the titles.
  EXPECT_EQ(titles[0].toString(), hostile);
  EXPECT_EQ(titles[1].toString(), QStringLiteral("Sign in"));
  EXPECT_EQ(titles[2].toString(), hostile);
  EXPECT_EQ(titles[3].toString(), QStringLiteral("%LOGIN_TITLE%"));
  // The administrator's credential is the common library's check.
  QString output;
  // The hash covers the login, a line feed and the password, so a hash of the password alone would
  // not verify. Password and hash go in as arguments, which spares quoting the dollar signs of the
  // hash in the PHP code.
  const QString check = QStringLiteral("echo password_verify( \"admin\\n\" . $argv[1], $argv[2] ) ? 'yes' : 'no';");
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), check, FSite->GetISAdminPassword(),
                                                    texts["ADMIN_PWD"].toString()}, &output), 0);
  EXPECT_EQ(output, QStringLiteral("yes"));
  // The login is stored with the separator behind it: "admin" followed by "::".
  EXPECT_EQ(texts["ADMIN_LOGIN"].toString(), QStringLiteral("admin::"));
  EXPECT_EQ(texts["ADMIN_SEP"].toString(), QStringLiteral("::"));
  // The page may carry the hash but not the password itself.
  EXPECT_FALSE(page.contains(FSite->GetISAdminPassword()));

  // The service files and the lists are copied, the templates and older files are not.
  const QString folder = Out(QStringLiteral("_iserv/accounts/"));
  for (const char* f : {"account.php", "css/account.css", "countries-en.txt", "states-en.txt"})
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(f))) << f;
  // The templates have already gone into the page, other-en.txt is no list the accounts use, and
  // stale.txt shows that the step removes what an earlier build left in the folder.
  for (const char* f : {"_account.phpx", "_account_start.phpx", "other-en.txt", "stale.txt"})
    EXPECT_FALSE(QFileInfo::exists(folder + QLatin1String(f))) << f;
}

TEST_F(AccountsPageTest, StateCountries) {
  // The value is a list in which each country is closed by a semicolon. A leading semicolon in the
  // setting is dropped, as ";BR;CA;" gives "BR;CA;", and a missing last one is added, as "BR;CA"
  // gives "BR;CA;". The two short cases are mirrored: ";" gives an empty value and an empty
  // setting gives ";".
  const struct {
    const char* setting;
    const char* value;
  } cases[] = {{";", ""}, {"", ";"}, {";BR;CA;", "BR;CA;"}, {"BR;CA", "BR;CA;"}, {";US", "US;"}};
  for (const auto& c : cases) EXPECT_EQ(StateCountriesValue(QLatin1String(c.setting)), QLatin1String(c.value)) << c.setting;
  if (!zvtest::HavePeer(QStringLiteral("php"))) return;
  // Storing an empty setting differs from having none: without it the shop's default "BR;CA;US;"
  // would come out, as the publish test shows. The stored empty text takes the second case above
  // and gives ";".
  FSite->StoreStrSetting(QStringLiteral("site.shopcart"), QStringLiteral("countries.enabled_states"), QString(),
                         TZvSetterKind::NoMark);
  EXPECT_EQ(Dump(Step(QStringLiteral("publish")))[1].toObject()["STATE_COUNTRIES"].toString(), QStringLiteral(";"));
}

// Keys may be stored for both services, but the head receives those of the chosen one and leaves
// the other's empty.
TEST_F(AccountsPageTest, CaptchaKeysFollowTheChosenService) {
  zvtest::NeedPeer("php");
  FSite->SetUseTurnstile(true);
  // The key ends in a backslash and a dollar sign. Put into a double-quoted PHP string as it is,
  // that pair would be read as an escaped dollar and the backslash would be lost.
  FSite->SetTurnstilePrivKey(QStringLiteral("ts-secret\\$"));
  FSite->SetTurnstilePubKey(QStringLiteral("ts-public"));
  // Stored while reCAPTCHA is not chosen, so the empty RECAPTCHA_SK in the first dump comes from
  // the choice of service and not from a missing key.
  FSite->SetReCaptchaPrivKey(QStringLiteral("rc-secret"));
  QJsonObject texts = Dump(Step(QStringLiteral("publish")))[1].toObject();
  EXPECT_EQ(texts["TURNSTILE_SK"].toString(), QStringLiteral("ts-secret\\$"));
  EXPECT_EQ(texts["RECAPTCHA_SK"].toString(), QString());
  // Turnstile is not switched off by the test, yet its key has to disappear: once reCAPTCHA is
  // switched on it takes the place of Turnstile.
  FSite->SetUseReCaptcha(true);
  texts = Dump(Step(QStringLiteral("publish")))[1].toObject();
  EXPECT_EQ(texts["TURNSTILE_SK"].toString(), QString());
  EXPECT_EQ(texts["RECAPTCHA_SK"].toString(), QStringLiteral("rc-secret"));
}

// Four outcomes of the same step: design leaves the page alone, preview and template export put in
// a form without PHP, and these two differ in the message the form shows.
TEST_F(AccountsPageTest, PreviewAndTemplateShowTheDemonstrationForm) {
  // The title has quotes for the HTML, and the message has quotes and a closing script tag, which
  // would end an inline script early if it were written out as it is.
  AddSiteTexts("Login title=Log \"in\"\r\nDemo message=Only a \"demo\" </script>\r\n");
  const QString design = Step(QStringLiteral("design"));
  // In design mode the page must come back character for character.
  EXPECT_EQ(design, Page());

  const QString preview = Step(QStringLiteral("preview"));
  EXPECT_FALSE(preview.contains(QLatin1String("<?php")));
  EXPECT_FALSE(preview.contains(QLatin1String("zv-account")));
  // The title stands in HTML text, so its quotes appear as entities.
  EXPECT_TRUE(preview.contains(QLatin1String("<div id=\"topic-inner\"><h1 style=\"text-align:center\">Log &quot;in&quot;</h1>")));
  EXPECT_TRUE(preview.contains(QLatin1String("not available in preview mode")));
  // The same minimum of 6 that the published head gives as PWD_MIN_LEN.
  EXPECT_TRUE(preview.contains(QLatin1String("name=\"account_password\" id=\"account_password\" minlength=\"6\"")));
  EXPECT_TRUE(preview.contains(QLatin1String("style.innerHTML = \".arrowlist {display:inline-block;margin-left:10px}")));
  EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("_iserv/accounts"))));
  // The form's script and its handlers parse; the password field switches with the eye.
  const QRegularExpression scriptRe(QStringLiteral("<script>(.*?)</script>"), QRegularExpression::DotMatchesEverythingOption);
  // The pattern wants a script tag without attributes, so it passes over the jQuery include, which
  // has a src, and captures the form's own script up to the first closing tag.
  const QString script = scriptRe.match(preview).captured(1);
  const QString run = PathOf(QStringLiteral("demo.js"));
  zvtest::WriteBytes(run, ("var window={};var document={head:{appendChild:function(){}},createElement:function(){return {};},"
                           "getElementById:function(id){return id==='account_password'?f:null;}};"
                           "var f={type:'password'};var cls=[];var link={querySelector:function(){return {classList:{"
                           "remove:function(c){cls.push('-'+c);},add:function(c){cls.push('+'+c);}}};}};" +
                           script + ";showHidePassword('account_password', link);console.log(f.type+' '+cls.join(' '));")
                              .toUtf8());
  if (zvtest::HavePeer(QStringLiteral("node"))) {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {run}, &output), 0) << output.toStdString();
    // One click turns the type from password to text, and the icon loses fa-eye-slash and gains
    // fa-eye, in that order.
    EXPECT_EQ(output.trimmed(), QStringLiteral("text -fa-eye-slash +fa-eye"));
  }

  FSite->FGP_ExportTemplate = true;
  // The pass mode is publish here, so it is the export flag alone that makes the step choose the
  // form and not the PHP page.
  const QString exported = Step(QStringLiteral("publish"));
  FSite->FGP_ExportTemplate = false;
  EXPECT_FALSE(exported.contains(QLatin1String("<?php")));
  // The message is escaped twice because it is a script text inside an HTML attribute: "demo"
  // first gets backslashes before its quotes, then each quote becomes an entity, which gives
  // \&quot;demo\&quot;. In the reverse order the browser would hand unescaped quotes to the
  // script.
  EXPECT_TRUE(exported.contains(QLatin1String("alert(&quot;Only a \\&quot;demo\\&quot;"))) << exported.toStdString();
  EXPECT_FALSE(exported.contains(QLatin1String("</script>&quot;")));
  EXPECT_FALSE(exported.contains(QLatin1String("not available in preview mode")));
}

TEST_F(AccountsPageTest, IncludesAlreadyThereAreNotAddedAgain) {
  // One stylesheet and one script are already there, while the shopping cart script is missing and
  // has to be added. The link lacks the media attribute the step writes into its own tag, so it
  // must be recognised by its path and not by the whole tag.
  const QString head = QStringLiteral("<link rel=\"stylesheet\" href=\"_scripts/colorbox/colorbox.css\"><style>p{}</style>"
                                      "<script src=\"_zvsc/zvsc.checkout.js\"></script>");
  const QString page = Step(QStringLiteral("publish"), Page(head));
  // Counting the file name with its slash finds both the tag from the page and one the step might
  // add.
  EXPECT_EQ(page.count(QLatin1String("/colorbox.css")), 1);
  EXPECT_EQ(page.count(QLatin1String("/zvsc.checkout.js")), 1);
  EXPECT_EQ(page.count(QLatin1String("/zvsc.shopcart.js")), 1);
}

// Two clean-ups are followed through several builds: the obsolete accounts folder goes in any
// case, while the account pages go only when accounts are off, and then only in the pass for the
// message page.
TEST_F(AccountsPageTest, CleanUpsKeepThePageThisBuildWrites) {
  zvtest::WriteBytes(Out(QStringLiteral("accounts/old.php")), "old");
  // Neighbours of the obsolete folder that are not it.
  const QStringList neighbours = {QStringLiteral("accounts-2024/keep.html"), QStringLiteral("accounts.html"),
                                  QStringLiteral("_iserv/accounts/data/accounts/0123456789abcdef.json"),
                                  QStringLiteral("_account-folder.php/keep.html"), QStringLiteral("_account.phps")};
  // These show how narrow the match has to be: "_account.phps" goes on after the ending,
  // "_account-folder.php" is a folder with a fitting name, and the JSON file lies in a folder
  // called accounts further down.
  for (const QString& f : neighbours) zvtest::WriteBytes(Out(f), "keep");
  // The plain pages, one with a language suffix, and one in mixed case, which shows that the names
  // are compared without regard to case.
  for (const char* f : {"_accounts.php", "_accounts-de.php", "_account.php", "_Accounts-FR.PHP"})
    zvtest::WriteBytes(Out(QLatin1String(f)), "old");
  // Another page of a publish build removes the obsolete folder; accounts are in use, so the
  // pages stay.
  Step(QStringLiteral("publish"), Page(), ZvPfnMessage);
  EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("accounts"))));
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_accounts.php"))));
  for (const QString& f : neighbours) EXPECT_EQ(zvtest::ReadBytes(Out(f)), "keep") << f.toStdString();
  // Without an obsolete folder the step has nothing to remove.
  Step(QStringLiteral("publish"), Page(), ZvPfnMessage);
  // The second pass also proves that a missing folder does no harm to the account pages.
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_accounts.php"))));
  // Without accounts, the message page's pass removes the account pages of earlier builds.
  FSite->SetUseAccounts(false);
  // Accounts are off now, but this is the pass for another pseudo-page, so the old pages have to
  // survive it.
  Step(QStringLiteral("publish"), Page(), ZvPfnTos);
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_account.php"))));
  Step(QStringLiteral("publish"), Page(), ZvPfnMessage);
  for (const char* f : {"_accounts.php", "_accounts-de.php", "_account.php", "_Accounts-FR.PHP"})
    EXPECT_FALSE(QFileInfo::exists(Out(QLatin1String(f)))) << f;
  for (const QString& f : neighbours) EXPECT_EQ(zvtest::ReadBytes(Out(f)), "keep") << f.toStdString();
  // A preview pass removes nothing.
  zvtest::WriteBytes(Out(QStringLiteral("_account.php")), "old");
  // Accounts are still off and this is the message page again, so the preview mode is the only
  // thing that protects the file.
  Step(QStringLiteral("preview"), Page(), ZvPfnMessage);
  EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_account.php"))));
}

} // namespace test_uzvAccountsPage
