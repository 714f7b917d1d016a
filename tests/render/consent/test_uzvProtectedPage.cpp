// Protected pages: the check values of the password and of the users, the wrapping in the
// page's head and footer, the PHP checked by php -l with hostile user names, and under
// php -S the right password (a non-ASCII one included) opening the page while a wrong or
// empty one does not.
#include "zvConsentTestSupport.h"

#include <QtCore/QProcess>

#include "sDVCypher.h"
#include "uzvProtectedPage.h"

namespace test_uzvProtectedPage {

namespace {

const char* const kPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Secret</title></head><body><div id=\"site\">"
    "<nav>menu</nav><main id=\"content\" class=\"x\"><p>TOPSECRET content</p></main>"
    "<footer>the footer</footer></div></body></html>";

class ProtectedPage : public zvtest::ConsentTest {
protected:
  void SetUp() override {
    ConsentTest::SetUp();
    FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.com");
  }
  void TearDown() override {
    FWeb.Stop();
    ConsentTest::TearDown();
  }
  TZvTopic& Secret() { return *Topic("Secret01"); }
  // The users as the users file holds them: "name=" and the enciphered password.
  void SetUsers(const QStringList& lines) {
    FSite->FUsers.clear();
    for (const QString& l : lines)
      FSite->FUsers << l.section('=', 0, 0) + "=" + EncodeFieldText(l.section('=', 1), quint16(84615));
  }
  QString Wrapped() { return BuildPagePasswordWrapper(Secret(), kPage) + kPage; }

  zvtest::TPhpServer FWeb;
};

} // namespace

TEST_F(ProtectedPage, PasswordCheckValue) {
  Secret().SetProtectionMode("password");
  Secret().SetPassword("open sesame");
  const QString php = BuildPagePasswordWrapper(Secret(), kPage);
  const QString check = PagePasswordCheckValue(*FSite, "open sesame");
  ASSERT_EQ(check.size(), 32);
  EXPECT_TRUE(php.contains("$zv_logins = array(\"" + check + "\");")) << php.toStdString();
  EXPECT_TRUE(php.contains("$zv_use_username = false;"));
  // The value changes with the password, the site's address and its unique id.
  EXPECT_NE(PagePasswordCheckValue(*FSite, "open sesame!"), check);
  FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.org");
  EXPECT_NE(PagePasswordCheckValue(*FSite, "open sesame"), check);
  FSite->XMLData()->FindTag("site.host", true)->WriteString("remote_site", "www.example.com");
  EXPECT_EQ(PagePasswordCheckValue(*FSite, "open sesame"), check);
  FSite->XMLData()->FindTag("site.general", true)->WriteString("uniqueid", "another-id");
  EXPECT_NE(PagePasswordCheckValue(*FSite, "open sesame"), check);
}

TEST_F(ProtectedPage, UsersList) {
  SetUsers({"a=pa", "b=", "c=p{COMSEP}c"});
  Secret().SetProtectionMode("users");
  const auto entry = [&](const QString& name, const QString& pw) -> QString {
    return "'" + name + "' => \"" + PagePasswordCheckValue(*FSite, pw) + "\"";
  };
  // Only listed users that exist with a password.
  Secret().SetUsers("a;b;;zed");
  QString php = BuildPagePasswordWrapper(Secret(), kPage);
  EXPECT_TRUE(php.contains("array(" + entry("a", "pa") + ");")) << php.toStdString();
  EXPECT_TRUE(php.contains("$zv_use_username = true;"));
  // "all": every user with a name and a password, in list order; escapes of the list undone.
  Secret().SetUsers("all");
  php = BuildPagePasswordWrapper(Secret(), kPage);
  EXPECT_TRUE(php.contains("array(" + entry("a", "pa") + ",\r\n" + entry("c", "p,c") + ");")) << php.toStdString();
}

TEST_F(ProtectedPage, TextsAndWrapping) {
  zvtest::WriteBytes(FSite->DirData() + "_locales/LCSiteMessages-en.txt",
                     "[General]\r\nEnter password title=Members \"only\"\r\n");
  FSite->FML_LoadLCFiles();
  const QString php = BuildPagePasswordWrapper(Secret(), kPage);
  EXPECT_TRUE(php.startsWith("<?php"));
  EXPECT_FALSE(php.contains("%PAGE_TITLE%"));
  EXPECT_FALSE(php.contains("%LBL_"));
  EXPECT_EQ(php.count("Members \\\"only\\\""), 2) << php.toStdString();
  // The page's head titled as the login page (one title, no http-equiv that HTML does not
  // know), its main element closed before its footer.
  EXPECT_TRUE(
      php.contains("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Members \\\"only\\\"</title></head>"))
      << php.toStdString();
  EXPECT_FALSE(php.contains("<title>Secret</title>"));
  EXPECT_FALSE(php.contains("HTTP-EQUIV", Qt::CaseInsensitive));
  EXPECT_TRUE(php.contains("<main id=\"content\" class=\"x\">"));
  EXPECT_FALSE(php.contains("TOPSECRET"));
  EXPECT_TRUE(php.contains("</main><footer>the footer</footer></div></body></html>")) << php.toStdString();

  // Shown without navigation: no footer, the template's closing tags kept.
  Secret().SetNoNavStruct(true);
  const QString bare = BuildPagePasswordWrapper(Secret(), kPage);
  EXPECT_FALSE(bare.contains("the footer"));
  EXPECT_TRUE(bare.contains("</body></html>") || bare.contains("</body>\r\n</html>")) << bare.toStdString();
  EXPECT_FALSE(bare.contains("bootstrap.min.js"));
  // With a language selector, the scripts it needs.
  const QString withLang = QString(kPage).replace("<nav>menu</nav>", "<nav onclick=\"onChangeSiteLang('x')\"></nav>");
  const QString lang = BuildPagePasswordWrapper(Secret(), withLang);
  EXPECT_TRUE(lang.contains("<script src=\"_scripts/bootstrap/js/bootstrap.min.js\"></script>"));
  EXPECT_TRUE(lang.contains("function onChangeSiteLang(href){"));
}

TEST_F(ProtectedPage, HostileUserNamesPassPhpLint) {
  zvtest::NeedPeer("php");
  SetUsers({"o'neil=pw1", "cash$=pw2", "{${phpinfo()}}=pw3", "back\\slash=pw4", "quote\"d=pw5", "end\\=pw6"});
  Secret().SetProtectionMode("users");
  Secret().SetUsers("all");
  const QString file = PathOf("www/secret.php");
  zvtest::WriteBytes(file, Wrapped().toUtf8());
  EXPECT_EQ(PhpLint(file), "");
  // The names come back as they are.
  // The login page ends the request: the names are read when it has ended.
  zvtest::WriteBytes(PathOf("www/names.php"),
                     "<?php register_shutdown_function(function () { global $zv_logins;"
                     " while (ob_get_level()) ob_end_clean(); echo implode(\"\\n\", array_keys($zv_logins)); });"
                     " ob_start(); include __DIR__ . '/secret.php';");
  QDir().mkpath(PathOf("sessions"));
  QString out;
  ASSERT_EQ(zvtest::RunTool("php", {"-d", "session.save_path=" + PathOf("sessions"), PathOf("www/names.php")}, &out), 0)
      << out.toStdString();
  EXPECT_TRUE(out.contains("o'neil\ncash$\n{${phpinfo()}}\nback\\slash\nquote\"d\nend\\")) << out.toStdString();
  EXPECT_FALSE(out.contains("PHP Version"));
}

TEST_F(ProtectedPage, LoginUnderPhpServer) {
  zvtest::NeedPeer("php");
  zvtest::NeedPeer("curl");
  SetUsers({"ann=pässwörd€", "bob=", "o'neil=x$y"});
  const QString root = PathOf("www");
  QDir().mkpath(root);
  QDir().mkpath(PathOf("sessions"));
  ASSERT_TRUE(FWeb.Start(root, QStringList{"-d", "session.save_path=" + PathOf("sessions")}));
  const int port = FWeb.Port();

  // One request with a fresh cookie jar (or the given one); the body of the answer.
  int jarCount = 0;
  const auto request = [&](const QString& page, const QStringList& form, QString jar = QString()) {
    if (jar.isEmpty()) jar = PathOf(QString("jar%1.txt").arg(++jarCount));
    QStringList args{"-s", "-b", jar, "-c", jar};
    for (const QString& f : form) args << "--data-urlencode" << f;
    args << QString("http://127.0.0.1:%1/%2").arg(port).arg(page);
    QString out;
    EXPECT_EQ(zvtest::RunTool("curl", args, &out), 0);
    return out;
  };

  // The password of the topic.
  Secret().SetProtectionMode("password");
  Secret().SetPassword("Grüße ½");
  zvtest::WriteBytes(root + "/pw.php", Wrapped().toUtf8());
  EXPECT_FALSE(request("pw.php", {}).contains("TOPSECRET"));
  EXPECT_TRUE(request("pw.php", {}).contains("name=\"zv_password\""));
  EXPECT_FALSE(request("pw.php", {"zv_password=wrong"}).contains("TOPSECRET"));
  EXPECT_FALSE(request("pw.php", {"zv_password="}).contains("TOPSECRET"));
  EXPECT_FALSE(request("pw.php", {"zv_password=Gr??e ?"}).contains("TOPSECRET"));
  const QString jar = PathOf("kept.txt");
  EXPECT_TRUE(request("pw.php", {QString("zv_password=Grüße ½")}, jar).contains("TOPSECRET"));
  // The session keeps the visitor logged in.
  EXPECT_TRUE(request("pw.php", {}, jar).contains("TOPSECRET"));

  // The users of the site: name and password must match; an empty password never opens.
  Secret().SetProtectionMode("users");
  Secret().SetUsers("all");
  zvtest::WriteBytes(root + "/users.php", Wrapped().toUtf8());
  const struct {
    const char *login, *password;
    bool opens;
  } cases[] = {{"ann", "pässwörd€", true},  {"ann", "wrong", false}, {"", "pässwörd€", false},
               {"bob", "", false},          {"o'neil", "x$y", true}, {"o'neil", "pässwörd€", false},
               {"nobody", "x$y", false}};
  for (const auto& c : cases)
    EXPECT_EQ(request("users.php", {QString("zv_login=") + c.login, QString("zv_password=") + c.password})
                  .contains("TOPSECRET"),
              c.opens)
        << c.login << " / " << c.password;
  // A login to one page does not open another page with other credentials.
  EXPECT_FALSE(request("users.php", {}, jar).contains("TOPSECRET"));
  // The session cookie is not readable by scripts.
  EXPECT_TRUE(QString::fromUtf8(zvtest::ReadBytes(jar)).contains("#HttpOnly_127.0.0.1"));
}

} // namespace test_uzvProtectedPage
