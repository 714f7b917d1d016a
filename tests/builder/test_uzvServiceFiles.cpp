#include "uzvServiceFiles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include "sDVFiles.h"
#include "sDVNames.h"
#include "uzvEmailAccounts.h"
#include "uzvFolders.h"
#include "uzvSite.h"
#include "zvBuilderTestSupport.h"
#include "zvServiceTestSupport.h"

namespace test_uzvServiceFiles {

namespace {

const QString kLogin = QStringLiteral("admin");
const QString kPassword = QStringLiteral("correct horse $ \" '");

using zvtest::FilesUnder;
using zvtest::InstallDataTree;
using zvtest::Text;

class ServiceFilesTest : public zvtest::GenerationTest {
protected:
  void SetUp() override {
    GenerationTest::SetUp();
    InstallDataTree(QStringLiteral("templates/iserv"), IServDir());
    InstallDataTree(QStringLiteral("templates/scripts/raty"), ScriptsDir() + QStringLiteral("raty/"));
    QDir().mkpath(IconsDir());
    for (const char* icon : {"blog02.svg", "blog43.svg"})
      QFile::copy(zvtest::DataDir() + QStringLiteral("/templates/icons/") + QLatin1String(icon), IconsDir() + QLatin1String(icon));
    UseLocale(zvtest::ReadBytes(zvtest::DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt")));
    FSite->SetISAdminLogin(kLogin);
    FSite->SetISAdminPassword(kPassword);
    Blog("mailnotifyaddr", QStringLiteral("admin@example.com"));
  }
  void UseLocale(const QByteArray& text) {
    zvtest::WriteBytes(LocaleDir() + QStringLiteral("LCSiteMessages-en.default.txt"), text);
    FSite->FML_LoadLCFiles();
  }
  void Blog(const char* key, const QString& value) {
    FSite->StoreStrSetting(QStringLiteral("site.iserv"), QStringLiteral("blog.config.") + QLatin1String(key), value,
                           TZvSetterKind::NoMark);
  }
  void BlogFlag(const char* key, bool value) {
    FSite->StoreBoolSetting(QStringLiteral("site.iserv"), QStringLiteral("blog.config.") + QLatin1String(key), value,
                            TZvSetterKind::NoMark);
  }
  // One service pass of the blog in a mode, as the site build runs it.
  bool Generate(const QString& mode) {
    SetPass(mode);
    FSite->F_IS_GenerateCommonFiles = false;
    return FGen.IS_BlogGenerateFiles(*FSite);
  }
  QString Blog(const QString& name) const { return Text(Out(QStringLiteral("_iserv/blog/") + name)); }
  // The generated PHP files pass php -l; all of them, or only those holding site values.
  void ExpectPhpLints(bool all = false) {
    QStringList files = FilesUnder(Out(QStringLiteral("_iserv")), QStringLiteral(".php"));
    if (!all)
      files = files.filter(QRegularExpression(QStringLiteral("/blog/|/(admin|settings|com)\\.php$")));
    EXPECT_FALSE(files.isEmpty());
    for (const QString& f : files) {
      QString output;
      EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), f}, &output), 0) << output.toStdString();
    }
  }
  void ExpectScriptChecks() {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {QStringLiteral("--check"), Out(QStringLiteral("_iserv/blog/blog.js"))}, &output), 0)
        << output.toStdString();
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Out(QStringLiteral("_iserv/blog/blog.xsl"))}, &output), 0)
        << output.toStdString();
  }

  TZvServiceFiles FGen;
};

TEST_F(ServiceFilesTest, PublishWritesTheCommonAndBlogFilesWithEveryPlaceholderFilled) {
  zvtest::NeedPeer("php");
  zvtest::WriteBytes(Out("_iserv/index.php"), "<?php // own ?>");
  zvtest::WriteBytes(Out("_iserv/.htaccess"), "Deny from all");
  ASSERT_TRUE(Generate(QStringLiteral("publish"))) << FGen.LastErrors().join(u'\n').toStdString();
  for (const char* name : {"_iserv/common/runmode.php",
                           "_iserv/common/css/admin.css",
                           "_iserv/common/icons/admin.svg",
                           "_iserv/common/decode.php",
                           "_iserv/common/admin.php",
                           "_iserv/common/settings.php",
                           "_iserv/phpcap.php",
                           "_iserv/common/ipenv.php",
                           "_iserv/common/mails.php",
                           "_iserv/common/iso2utf8.php",
                           "_iserv/common/flatfile.php",
                           "_iserv/common/json.php",
                           "_iserv/common/com.php",
                           "_iserv/common/getip.php",
                           "_iserv/common/chkdirs.php",
                           "_iserv/common/data/.htaccess",
                           "_iserv/sendmail/sendmail.php",
                           "_iserv/sendmail/PHPMailer/PHPMailer.php",
                           "_iserv/sendmail/PHPMailer/get_oauth_token.php",
                           "_iserv/sendmail/PHPMailer/providers.php",
                           "_iserv/blog/index.html",
                           "_iserv/blog/blog-comments.svg",
                           "_iserv/blog/blog-addcomment.svg",
                           "_iserv/blog/data/.htaccess",
                           "_iserv/blog/blog.js",
                           "_iserv/blog/blog.xsl",
                           "_iserv/blog/blog_addcom.php",
                           "_iserv/blog/bo.php"})
    EXPECT_TRUE(QFileInfo::exists(Out(QLatin1String(name)))) << name;
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/.htaccess")));
  EXPECT_EQ(Text(Out("_iserv/index.php")), QStringLiteral("<?php // own ?>"));
  EXPECT_EQ(Text(Out("_iserv/blog/data/.htaccess")), QStringLiteral("Require all denied\n"));

  // No placeholder or marker is left in what the server and the browser get.
  static const QRegularExpression left(QStringLiteral(
      "%[A-Z_0-9]+%|\\b(HI_NAME|HI_VALUE|STR_[A-Z0-9_]+|ERR_[A-Z_]+|MD5_ADMIN_[A-Z]+|MAX_COMLEN|SEC_DELAY|FML_EXT|"
      "COOKIE_NAME|POSTCOMMENT_PREVIEW|RATY_[A-Z]+|CAPTCHA_[A-Z]+|MAIL_BLOCK_[A-Z]+|SORT_ORDER|POSTED_[A-Z]+|BORDER_COLOR|"
      "ADMIN_NOTIFY_[A-Z]+)\\b"));
  // Debian's PHPMailer files are left as they come.
  static const QRegularExpression library(
      QStringLiteral("/PHPMailer/((Exception|PHPMailer|SMTP|OAuthTokenProvider)\\.php|LICENSE\\.PHPMailer\\.txt)$"));
  for (const QString& f : FilesUnder(Out("_iserv"), QString()))
    if (!library.match(f).hasMatch() && !f.endsWith(QLatin1String(".svg"))) {
      const QRegularExpressionMatch m = left.match(Text(f));
      EXPECT_FALSE(m.hasMatch()) << f.toStdString() << ": " << m.captured().toStdString();
    }
  ExpectPhpLints(true);
  ExpectScriptChecks();

  // The script of the public pages carries nothing of the credential; the server pages
  // carry the bcrypt hash, which PHP verifies, and the HMAC of the login only.
  const QString js = Blog(QStringLiteral("blog.js"));
  EXPECT_TRUE(js.contains(QLatin1String("var adminLogin = \"\";")));
  EXPECT_TRUE(js.contains(QLatin1String("_iserv/blog/blog_addcom.php?paraid=")));
  EXPECT_FALSE(js.contains(FSite->GetISAdminCredentialHash()));
  for (const QString& f : FilesUnder(Out("_iserv"), QString())) EXPECT_FALSE(Text(f).contains(kPassword)) << f.toStdString();
  const QString hash = ServiceCredentialHash(*FSite);
  EXPECT_TRUE(hash.startsWith(QLatin1String("$2y$10$"))) << hash.toStdString();
  EXPECT_EQ(ServiceCredentialHash(*FSite), hash); // an unchanged credential gives an unchanged file
  QString output;
  const QString verify = QStringLiteral("require '%1'; echo (int)zv_check_credential($argv[1], $argv[2], $zv_admin_ctr);");
  // admin.php answers a command-line run with its login page: only its credential line is taken.
  static const QRegularExpression ctrLine(QStringLiteral("^\\$zv_admin_ctr = .*$"), QRegularExpression::MultilineOption);
  const QString line = ctrLine.match(Text(Out("_iserv/common/admin.php"))).captured();
  ASSERT_FALSE(line.isEmpty());
  zvtest::WriteBytes(Out("vars.php"), (QStringLiteral("<?php require '") + Out("_iserv/common/com.php") + QStringLiteral("';\n") + line).toUtf8());
  for (const auto& [login, password, expected] :
       {std::tuple{kLogin, kPassword, "1"}, {kLogin, QStringLiteral("correct horse"), "0"}, {QStringLiteral("Admin"), kPassword, "0"}}) {
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), verify.arg(Out("vars.php")), login, password}, &output), 0);
    EXPECT_EQ(output.trimmed().toStdString(), expected) << login.toStdString() << " / " << password.toStdString();
  }
  // Every back-office page shares one include check value.
  const QString check = ServiceIncludeCheckValue(*FSite);
  EXPECT_TRUE(check.startsWith(QLatin1String("ZV_")));
  for (const char* page : {"_iserv/common/admin.php", "_iserv/common/settings.php", "_iserv/blog/bo.php"})
    EXPECT_TRUE(Text(Out(QLatin1String(page))).contains(check)) << page;
}

// Whether PHP takes the hash for the login and password.
bool PhpVerifies(const QString& login, const QString& password, const QString& hash) {
  QString output;
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"),
                            {QStringLiteral("-r"), QStringLiteral("echo (int)password_verify($argv[1], $argv[2]);"),
                             login + u'\n' + password, hash},
                            &output),
            0);
  return output.trimmed() == QLatin1String("1");
}

// The hash is kept for the run of the program and begun ahead of a build: a changed login or
// password gives the new credential's hash, whichever way it was asked for.
TEST_F(ServiceFilesTest, TheCredentialHashFollowsTheCredential) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  zvtest::NeedPeer("xmllint");
  const auto verifies = PhpVerifies;
  const QString first = ServiceCredentialHash(*FSite);
  EXPECT_TRUE(verifies(kLogin, kPassword, first));
  FSite->SetISAdminPassword(QStringLiteral("another one"));
  PrepareServiceCredentialHash(*FSite);
  const QString second = ServiceCredentialHash(*FSite);
  EXPECT_NE(second, first);
  EXPECT_TRUE(verifies(kLogin, QStringLiteral("another one"), second));
  FSite->SetISAdminPassword(kPassword);
  EXPECT_EQ(ServiceCredentialHash(*FSite), first);
}

// A build keeps the hash beside its output with a stamp of the credential: a later run of the
// program takes it while the stamp is the site's, and makes the hash anew for anything else.
TEST_F(ServiceFilesTest, AKeptHashIsTakenOnlyForTheSameCredential) {
  zvtest::NeedPeer("php");
  const QString kept = QStringLiteral("$2y$10$") + QString(53, u'k');
  FSite->SetISAdminPassword(QStringLiteral("kept one"));
  const QString stamp = ServiceCredentialStamp(*FSite);
  EXPECT_EQ(stamp.size(), 64);
  EXPECT_EQ(ServiceCredentialStamp(*FSite), stamp);

  FSite->SetISAdminPassword(QStringLiteral("changed one"));
  const QString changed = ServiceCredentialStamp(*FSite);
  EXPECT_NE(changed, stamp);
  PrepareServiceCredentialHash(*FSite, stamp, kept);
  const QString tooShort = QStringLiteral("$2y$10$short"), quoted = QStringLiteral("$2y$10$") + QString(52, u'k') + u'"';
  for (const QString& damaged : {tooShort, quoted})
    PrepareServiceCredentialHash(*FSite, changed, damaged);
  EXPECT_TRUE(PhpVerifies(kLogin, QStringLiteral("changed one"), ServiceCredentialHash(*FSite)));

  FSite->SetISAdminPassword(QStringLiteral("kept one"));
  PrepareServiceCredentialHash(*FSite, stamp, kept);
  EXPECT_EQ(ServiceCredentialHash(*FSite), kept);
}

// Opening a site starts the hash of the credential it has; one without its password or
// service key is left as it is (the first build makes them).
TEST_F(ServiceFilesTest, TheOpeningHashesTheCredentialItFindsAndMakesNothing) {
  zvtest::NeedPeer("php");
  FSite->SetUseISDownloadFiles(true);
  const QString keyFile = FSite->DirData() + TZvSiteKeys::ServiceKeyFileName();
  QFile::remove(keyFile);
  FSite->StoreStrSetting(QStringLiteral("site.iserv"), QStringLiteral("admin.passwd"), QString(),
                         TZvSetterKind::NoMark);
  FSite->SetModified(false);
  FGen.PrepareBuilds(*FSite);
  EXPECT_FALSE(QFileInfo::exists(keyFile));
  EXPECT_TRUE(FSite->ReadStrSetting(QStringLiteral("site.iserv"), QStringLiteral("admin.passwd"), QString()).isEmpty());
  EXPECT_FALSE(FSite->GetModified());

  FSite->SetISAdminPassword(QStringLiteral("at the opening"));
  ASSERT_FALSE(FSite->GetServiceKey().isEmpty());
  FGen.PrepareBuilds(*FSite);
  EXPECT_TRUE(PhpVerifies(kLogin, QStringLiteral("at the opening"), ServiceCredentialHash(*FSite)));
}

TEST_F(ServiceFilesTest, TheTemplatesThemselvesPassTheCheckers) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  zvtest::NeedPeer("xmllint");
  QString output;
  for (const QString& f : FilesUnder(IServDir(), QStringLiteral(".php")))
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), f}, &output), 0) << output.toStdString();
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {QStringLiteral("--check"), IServDir() + QStringLiteral("blog/blog.js")}, &output), 0)
      << output.toStdString();
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), IServDir() + QStringLiteral("blog/blog.xsl")}, &output), 0)
      << output.toStdString();
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), IServDir() + QStringLiteral("sendmail/sendmail.lib")}, &output), 0)
      << output.toStdString();
}

TEST_F(ServiceFilesTest, MessageCodesOfDecodeAreTheSiteKeysHmac) {
  zvtest::NeedPeer("php");
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  const QString msg = QStringLiteral("SGVsbG8+world");
  const QString code = FSite->ServiceCheckCode(QStringLiteral("x") + msg);
  ASSERT_EQ(code.size(), 64);
  const QString run = QStringLiteral("$_POST = ['msg' => $argv[1], 'code' => $argv[2]]; chdir('%1'); include 'decode.php';")
                          .arg(Out("_iserv/common"));
  for (const auto& [sentMsg, sentCode, expected] :
       {std::tuple{msg, code, QStringLiteral("dlrow+8GbsVGS")}, {msg, code.left(63) + (code.endsWith(u'0') ? u'1' : u'0'), QString()},
        {QStringLiteral("SGVsbG8 world"), code, QStringLiteral("dlrow+8GbsVGS")}, {msg, QString(), QString()}}) {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), run, sentMsg, sentCode}, &output), 0);
    EXPECT_EQ(output.toStdString(), expected.toStdString()) << sentCode.toStdString();
  }
}

// A host's settings of the former lock (failed tries before a login or all visitors were locked
// out) bound the free tries: with ZV_THROTTLE_LOGIN_MAX 1 the second try of a login waits, from
// another address too; larger values than the free tries change nothing.
TEST_F(ServiceFilesTest, TheFormerLockSettingsBoundTheFreeTries) {
  zvtest::NeedPeer("php");
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  const struct {
    const char* settings;
    const char* free; // login, all
    int immediate;    // tries of one login from six addresses that go at once
  } rows[] = {{"", "3 20", 3},
              {"define( 'ZV_THROTTLE_LOGIN_MAX', 1 );", "1 20", 1},
              {"define( 'ZV_THROTTLE_LOGIN_MAX', 10 ); define( 'ZV_THROTTLE_ALL_MAX', 2 );", "3 2", 2},
              {"define( 'ZV_THROTTLE_LOGIN_MAX', 0 );", "1 20", 1},
              {"define( 'ZV_THROTTLE_LOGIN_MAX', 2 ); define( 'ZV_THROTTLE_LOGIN_FREE', 4 );", "4 20", 4}};
  // The tries "at once" must fall within one second of the host's clock: the first wait past
  // the free tries is a second, so six tries that straddle a second's turn let one more go. A
  // row whose tries straddled one is tried again.
  const QString run = QStringLiteral(
                          "require '%1'; $go = 0; $start = time();"
                          "for( $i = 0; $i < 6; $i++ ) { $_SERVER['REMOTE_ADDR'] = '192.0.2.' . ( 10 + $i );"
                          "  if( zv_throttle_wait( 'login', 'ann' ) === 0 ) $go++; }"
                          "echo ZV_THROTTLE_LOGIN_FREE, ' ', ZV_THROTTLE_ALL_FREE, '|', $go, '|', time() - $start;")
                          .arg(Out("_iserv/common/com.php"));
  for (const auto& r : rows) {
    SCOPED_TRACE(r.settings);
    zvtest::WriteBytes(Out("_iserv/common/settings.local.php"), QByteArray("<?php\n") + r.settings + "\n");
    QString output;
    for (int attempt = 0; attempt < 20; ++attempt) {
      QDir(Out("_iserv/common/data")).removeRecursively();
      ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), run}, &output), 0)
          << output.toStdString();
      if (output.trimmed().endsWith(QLatin1String("|0"))) break;
    }
    EXPECT_EQ(output.trimmed(), QStringLiteral("%1|%2|0").arg(QLatin1String(r.free)).arg(r.immediate));
  }
  QFile::remove(Out("_iserv/common/settings.local.php"));
}

TEST_F(ServiceFilesTest, ModesKeepOrRemoveTheServerPages) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  zvtest::NeedPeer("xmllint");
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  // Preview: the posting page and the five library files go, the back office stays; the
  // script alerts and posts nowhere.
  ASSERT_TRUE(Generate(QStringLiteral("preview")));
  for (const char* gone : {"_iserv/blog/blog_addcom.php", "_iserv/phpcap.php", "_iserv/common/ipenv.php",
                           "_iserv/common/mails.php", "_iserv/common/iso2utf8.php", "_iserv/common/com.php"})
    EXPECT_FALSE(QFileInfo::exists(Out(QLatin1String(gone)))) << gone;
  for (const char* kept : {"_iserv/common/admin.php", "_iserv/common/settings.php", "_iserv/common/decode.php",
                           "_iserv/common/getip.php", "_iserv/sendmail/sendmail.php", "_iserv/blog/bo.php"})
    EXPECT_TRUE(QFileInfo::exists(Out(QLatin1String(kept)))) << kept;
  const QString js = Blog(QStringLiteral("blog.js"));
  EXPECT_TRUE(js.contains(QLatin1String("alert(\"PREVIEW MODE")));
  EXPECT_FALSE(js.contains(QLatin1String("blog_addcom.php?paraid=")));
  EXPECT_TRUE(js.contains(QLatin1String("var hiName = \"\", hiValue = \"\";")));
  ExpectScriptChecks();

  // A second call of the same pass writes no common file again.
  QFile::remove(Out("_iserv/common/admin.php"));
  SetPass(QStringLiteral("publish"));
  EXPECT_TRUE(FGen.IS_GenerateCommonFiles(*FSite));
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/common/admin.php")));

  // Clean-up removes the service folder; a site without services gets nothing at all.
  EXPECT_TRUE(FGen.IS_BlogCleanupFiles(*FSite));
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/blog")));
  QDir(Out("_iserv")).removeRecursively();
  for (const char* key : {"blog.enabled", "form2mail.enabled", "poll.enabled", "mailinglist.enabled"})
    FSite->StoreBoolSetting(QStringLiteral("site.iserv"), QLatin1String(key), false, TZvSetterKind::NoMark);
  FSite->SetUseISDownloadFiles(false);
  FSite->SetUseISDownloadFilesOrders(false);
  ASSERT_FALSE(FSite->HasBooking());
  FSite->F_IS_GenerateCommonFiles = false;
  EXPECT_TRUE(FGen.IS_GenerateCommonFiles(*FSite));
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv")));
}

TEST_F(ServiceFilesTest, CaptchaRatingAndMailBranches) {
  zvtest::NeedPeer("php");
  struct Case {
    const char* name;
    bool recaptcha, turnstile, own, nocaptcha;
    const char* mode;
    const char* inScript; // expected in blog.js
    const char* kind;     // the captcha the posting page checks
  };
  const Case cases[] = {
      {"recaptcha", true, false, false, false, "publish", "https://www.google.com/recaptcha/api.js?hl=", "recaptcha"},
      {"both", true, true, false, false, "publish", "g-recaptcha controls", "recaptcha"},
      {"turnstile", false, true, false, false, "publish", "cf-turnstile controls", "turnstile"},
      {"design box", true, true, false, false, "design", "<b>Cloudflare Turnstile</b>", nullptr},
      {"own", false, false, true, false, "publish", "Enter the code shown", "own"},
      {"nocaptcha", false, false, true, true, "publish", "postForm += '<p class=\"zvblog-reqnote\">", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSite->SetUseReCaptcha(c.recaptcha);
    FSite->SetReCaptchaPubKey(QStringLiteral("pub\"key"));
    FSite->SetReCaptchaPrivKey(QStringLiteral("priv$key"));
    FSite->SetUseTurnstile(c.turnstile);
    FSite->SetTurnstilePubKey(QStringLiteral("tpub"));
    FSite->SetEnableCaptcha(c.own);
    BlogFlag("nocaptcha", c.nocaptcha);
    ASSERT_TRUE(Generate(QLatin1String(c.mode))) << FGen.LastErrors().join(u'\n').toStdString();
    const QString js = Blog(QStringLiteral("blog.js"));
    EXPECT_TRUE(js.contains(QLatin1String(c.inScript))) << js.toStdString();
    EXPECT_FALSE(js.contains(QLatin1String("CAPTCHA_")));
    EXPECT_EQ(js.count(QLatin1String("class=\"control-group zvblog-cap\"")), c.own && !c.nocaptcha ? 1 : 0);
    if (c.kind) {
      const QString php = Blog(QStringLiteral("blog_addcom.php"));
      EXPECT_TRUE(php.contains(QStringLiteral("define( 'ZV_BLOG_CAPTCHA', '%1' );").arg(QLatin1String(c.kind))));
      EXPECT_EQ(php.contains(QLatin1String("$zv_recaptcha_sk = \"priv\\$key\";")), c.recaptcha);
    }
    ExpectScriptChecks();
  }
  ExpectPhpLints();

  // Ratings on, then off again: the rating files come and go with the rating code.
  BlogFlag("rating", true);
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  EXPECT_TRUE(QFileInfo(Out("_frame/raty/jquery.raty.js")).isFile());
  EXPECT_TRUE(Blog(QStringLiteral("blog.js")).contains(QLatin1String("noRatedMsg: \"Not rated yet\"")));
  EXPECT_TRUE(Blog(QStringLiteral("blog_addcom.php")).contains(QLatin1String("'true' === 'true'")));
  ExpectScriptChecks();
  BlogFlag("rating", false);
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  EXPECT_FALSE(QFileInfo::exists(Out("_frame/raty")));
  EXPECT_FALSE(Blog(QStringLiteral("blog.js")).contains(QLatin1String("jquery.raty.js")));

  // The notice block only with the notice and the form-to-mail service on.
  EXPECT_FALSE(Blog(QStringLiteral("blog_addcom.php")).contains(QLatin1String("zv_send_notice")));
  BlogFlag("mailnotify", true);
  Blog("maxcomlen", QStringLiteral("500"));
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  const QString php = Blog(QStringLiteral("blog_addcom.php"));
  EXPECT_TRUE(php.contains(QLatin1String("$zv_notify_to = \"admin@example.com\";")));
  EXPECT_TRUE(php.contains(QLatin1String("$zv_notify_account = [\"username\"=>")));
  EXPECT_TRUE(php.contains(QLatin1String("Posted from this page : ")));
  EXPECT_TRUE(php.contains(QLatin1String("define( 'ZV_BLOG_MAXLEN', (int)'500' );")));
  EXPECT_TRUE(Blog(QStringLiteral("blog.js")).contains(QLatin1String("(500 characters at most)")));
  EXPECT_TRUE(Blog(QStringLiteral("blog.js")).contains(QLatin1String("var maxLen = 500;")));
  ExpectPhpLints();
}

TEST_F(ServiceFilesTest, HostileSiteTextsStayText) {
  zvtest::NeedPeer("php");
  // Every site text of the service becomes a text that could end a literal or open markup.
  QByteArray locale = "\xEF\xBB\xBF[General]\r\n";
  const QByteArray hostile = "x\\\" '; $a {$b} ${c} ?> </script> <!-- ]]> & <b> {N} {s}";
  for (const QString& line : Text(zvtest::DataDir() + QStringLiteral("/locale/LCSiteMessages-en.default.txt")).split(u'\n'))
    if (line.contains(u'=')) locale += line.section(u'=', 0, 0).toUtf8() + '=' + hostile + "\r\n";
  UseLocale(locale);
  BlogFlag("mailnotify", true);
  Blog("mailnotifysubject", QString::fromUtf8(hostile));
  FSite->SetSiteCurrencyString(QString::fromUtf8(hostile));
  FSite->SetUseReCaptcha(true);
  FSite->SetReCaptchaPrivKey(QString::fromUtf8(hostile));
  ASSERT_TRUE(Generate(QStringLiteral("publish"))) << FGen.LastErrors().join(u'\n').toStdString();
  ExpectPhpLints();
  ExpectScriptChecks();
  // PHP reads the text back as it was written.
  QString output;
  const QString php = Blog(QStringLiteral("blog_addcom.php")).section(QStringLiteral("function zv_blog_fail"), 0, 0);
  zvtest::WriteBytes(Out("msgs.php"), php.section(QStringLiteral("require_once dirname( __DIR__ ) . '/common/mails.php';"), 1).prepend(QStringLiteral("<?php")).toUtf8());
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-r"), QStringLiteral("include '%1'; echo $zv_msg['err'], '|', $zv_recaptcha_sk;").arg(Out("msgs.php"))}, &output), 0);
  EXPECT_EQ(output.toStdString(), QString(QString::fromUtf8(hostile) + u'|' + FSite->GetReCaptchaPrivKey()).toStdString());
  // The style sheet still transforms.
  zvtest::WriteBytes(Out("c.xml"), "<comments><comment><idx>1</idx><date>20261213101500</date><name>A</name><url></url><text>t</text><rating>0</rating></comment></comments>");
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("xsltproc"), {Out("_iserv/blog/blog.xsl"), Out("c.xml")}, &output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("&lt;b&gt;"))) << output.toStdString();
}

TEST_F(ServiceFilesTest, TheStyleSheetWritesTheLocalDateAndOrder) {
  BlogFlag("lastfirst", true);
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  zvtest::WriteBytes(Out("c.xml"),
                     "<comments><comment><idx>1</idx><date>20261213101500</date><name>Ann</name><url>https://a.example/</url>"
                     "<text>first &lt;i&gt;</text><rating>0</rating></comment><comment><idx>2</idx><date>20261214090000</date>"
                     "<name>Bob</name><url></url><text>second</text><rating>0</rating></comment></comments>");
  QString output;
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("xsltproc"), {Out("_iserv/blog/blog.xsl"), Out("c.xml")}, &output), 0) << output.toStdString();
  EXPECT_LT(output.indexOf(QLatin1String("Bob")), output.indexOf(QLatin1String("Ann")));
  EXPECT_TRUE(output.contains(QLatin1String("12/14/2026"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("first &lt;i&gt;")));
  EXPECT_TRUE(output.contains(QLatin1String("href=\"https://a.example/\"")));
}

TEST_F(ServiceFilesTest, AMissingTemplateIsAnErrorAndNoEmptyFile) {
  QFile::remove(IServDir() + QStringLiteral("blog/blog.xsl"));
  QFile::remove(IServDir() + QStringLiteral("common/settings.php"));
  EXPECT_FALSE(Generate(QStringLiteral("publish")));
  const QString errors = FGen.LastErrors().join(u'\n');
  EXPECT_TRUE(errors.contains(QLatin1String("blog.xsl"))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QLatin1String("settings.php"))) << errors.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/blog/blog.xsl")));
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/common/settings.php")));
  EXPECT_TRUE(QFileInfo::exists(Out("_iserv/blog/blog.js")));
}

TEST_F(ServiceFilesTest, APassWithoutOutputFolderWritesNothing) {
  FSite->FDirOutput.clear();
  FGen.GenerateISFiles(*FSite, true);
  EXPECT_FALSE(FGen.LastErrors().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("_iserv")));
}

TEST_F(ServiceFilesTest, DataIsSeededOnce) {
  zvtest::WriteBytes(FSite->DirData() + QStringLiteral("_iserv/blog/data/p1.json"), "[]");
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  EXPECT_EQ(zvtest::ReadBytes(Out("_iserv/blog/data/p1.json")), QByteArray("[]"));
  zvtest::WriteBytes(Out("_iserv/blog/data/p1.json"), "[1]");
  ASSERT_TRUE(Generate(QStringLiteral("publish")));
  EXPECT_EQ(zvtest::ReadBytes(Out("_iserv/blog/data/p1.json")), QByteArray("[1]"));
  // The cookie name is made once and kept.
  const QString cookie = FSite->ReadStrSetting(QStringLiteral("site.iserv"), QStringLiteral("blog.config.cookiename"), QString());
  EXPECT_EQ(cookie.size(), 8);
  EXPECT_TRUE(Blog(QStringLiteral("blog.js")).contains(QStringLiteral("var cookieName = \"%1\";").arg(cookie)));
}

TEST_F(ServiceFilesTest, AFixtureSitesPublishPassLintsInEveryLanguage) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("node");
  AppServices().SetCurrentSite(nullptr);
  FSite = std::make_unique<TZvSite>(CopySite(QStringLiteral("blog")) + QStringLiteral("site14.xml"), true);
  FSite->FDirOutput = PathOf(QStringLiteral("blogout/"));
  AppServices().SetCurrentSite(FSite.get());
  SetPass(QStringLiteral("publish"));
  FSite->SetISAdminPassword(kPassword);
  ASSERT_TRUE(FSite->IsISBlogUsed());
  // Through the site, as the build runs each language's pass.
  SetSiteServiceFiles(&FGen);
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("de")}) {
    FSite->SetFMLVars(lang, true);
    FSite->GenerateISFiles(false);
    EXPECT_TRUE(FGen.LastErrors().isEmpty()) << FGen.LastErrors().join(u'\n').toStdString();
  }
  SetSiteServiceFiles(nullptr);
  for (const char* name : {"blog.js", "blog-de.js", "blog.xsl", "blog-de.xsl", "blog_addcom.php", "blog_addcom-de.php", "bo.php"})
    EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("_iserv/blog/") + QLatin1String(name)))) << name;
  EXPECT_TRUE(Blog(QStringLiteral("blog-de.js")).contains(QLatin1String("blog_addcom-de.php?paraid=")));
  EXPECT_TRUE(Blog(QStringLiteral("blog-de.js")).contains(QLatin1String("var maxLen = 800;")));
  EXPECT_TRUE(Blog(QStringLiteral("blog_addcom-de.php")).contains(QLatin1String("(int)'120'")));
  ExpectPhpLints();
  for (const char* script : {"blog.js", "blog-de.js"}) {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {QStringLiteral("--check"), Out(QStringLiteral("_iserv/blog/") + QLatin1String(script))}, &output), 0)
        << output.toStdString();
  }
}

// A published site on php -S: a visitor posts, a second post within the delay is refused,
// the notice reaches a loopback SMTP sink, the administrator logs in, moderates and deletes.
class BlogFlowTest : public ServiceFilesTest {
protected:
  void TearDown() override {
    FWeb.Stop();
    if (FSmtp.state() != QProcess::NotRunning) {
      FSmtp.kill();
      FSmtp.waitForFinished();
    }
    ServiceFilesTest::TearDown();
  }
  int Start(QProcess& server, const QString& program, const QStringList& args) {
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(program, args);
    EXPECT_TRUE(server.waitForStarted());
    return 0;
  }
  static void WaitForPort(int port) {
    for (int i = 0; i < 1200 && !zvtest::Accepts(port); ++i) QThread::msleep(50);
    EXPECT_TRUE(zvtest::Accepts(port)) << port;
  }
  zvtest::TPhpServer FWeb;
  QProcess FSmtp;
};

TEST_F(BlogFlowTest, PostListModerateAndDelete) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  const int smtpPort = zvtest::FreePort();
  const QString maildir = PathOf(QStringLiteral("maildir"));
  Start(FSmtp, QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
         QStringLiteral("127.0.0.1:%1").arg(smtpPort), QStringLiteral("-c"), QStringLiteral("aiosmtpd.handlers.Mailbox"), maildir});
  WaitForPort(smtpPort);

  TZvEmailAccount account(QStringLiteral("site@example.com"), QString(), QStringLiteral("127.0.0.1"), QString::number(smtpPort));
  ASSERT_TRUE(account.Save(true));
  BlogFlag("mailnotify", true);
  Blog("postdelay", QStringLiteral("1"));
  ASSERT_TRUE(Generate(QStringLiteral("publish"))) << FGen.LastErrors().join(u'\n').toStdString();

  ASSERT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions()));
  const int webPort = FWeb.Port();

  const QString uid = FSite->GetUniqueID();
  QString output;
  const int rc = zvtest::RunTool(
      QStringLiteral("/usr/bin/python3"),
      {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/blog_flow.py"), QStringLiteral("http://127.0.0.1:%1/").arg(webPort),
       maildir, ShortIdFromText(8, uid), ShortIdFromText(32, uid), kLogin, kPassword},
      &output, 120000);
  EXPECT_EQ(rc, 0) << output.toStdString();
  EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("ok"))) << output.toStdString();
}

// The site's own picture captcha on php -S: a right answer is spent, so the same answer is
// refused from the same address; another picture's answer passes.
TEST_F(BlogFlowTest, OwnCaptchaAnswersAreSpent) {
  zvtest::NeedPeer("python3");
  zvtest::NeedPeer("php");
  FSite->SetEnableCaptcha(true);
  Blog("postdelay", QStringLiteral("0"));
  ASSERT_TRUE(Generate(QStringLiteral("publish"))) << FGen.LastErrors().join(u'\n').toStdString();
  // The digests the program writes beside the captcha script: "abc" for picture 1, "xyz" for 2.
  const auto md5 = [](const char* code) { return QCryptographicHash::hash(code, QCryptographicHash::Md5).toHex(); };
  zvtest::WriteBytes(Out(QStringLiteral("_scripts/captcha/capchk.php")),
                     "<?php\nif( !defined( 'ZV_COM_LOADED' ) ) return array();\nreturn array( 'sensitive' => false, 'codes' => array( '" +
                         md5("abc") + "', '" + md5("xyz") + "' ) );\n");
  ASSERT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions()));
  const int webPort = FWeb.Port();
  const QString uid = FSite->GetUniqueID();
  const auto post = [&](const QString& n, const QString& code) {
    QString output;
    zvtest::RunTool(QStringLiteral("/usr/bin/python3"),
                    {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/http_post.py"),
                     QStringLiteral("http://127.0.0.1:%1/_iserv/blog/blog_addcom.php?paraid=p1").arg(webPort), QStringLiteral("name=Ann"),
                     QStringLiteral("email=ann@example.com"), QStringLiteral("text=Hello"),
                     ShortIdFromText(8, uid) + u'=' + ShortIdFromText(32, uid), QStringLiteral("cap_n=") + n,
                     QStringLiteral("cap_code=") + code},
                    &output, 60000);
    return output.section(u'\n', 0, 0).trimmed().toInt();
  };
  EXPECT_EQ(post(QStringLiteral("1"), QStringLiteral("abc")), 200);
  EXPECT_EQ(post(QStringLiteral("1"), QStringLiteral("abc")), 400);
  EXPECT_EQ(post(QStringLiteral("1"), QStringLiteral("ABC")), 400);
  EXPECT_EQ(post(QStringLiteral("2"), QStringLiteral("wrong")), 400);
  EXPECT_EQ(post(QStringLiteral("2"), QStringLiteral("xyz")), 200);
}

} // namespace

} // namespace test_uzvServiceFiles
