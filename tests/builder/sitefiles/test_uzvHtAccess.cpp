#include "uzvHtAccess.h"

#include <QtCore/QThread>

#include "sDVGettext.h"
#include "sDVIniFile.h"
#include "uzvFolders.h"
#include "uzvMessagePage.h"
#include "zvSiteFilesTestSupport.h"

namespace test_uzvHtAccess {

using zvtest::SiteFilesTest;

namespace {

// The lines that refuse a publication's temporary copies.
const QString kTemporaryCopies =
    QStringLiteral("<IfModule mod_alias.c>\r\n  RedirectMatch 404 \"/\\.(ht|in\\.)[^/]*\\.part$\"\r\n</IfModule>\r\n");

class HtAccessTest : public SiteFilesTest {
protected:
  void SetUp() override {
    SiteFilesTest::SetUp();
    const QString from = zvtest::DataDir() + QStringLiteral("/templates/iserv/errorpage/_error-msg.php");
    QDir().mkpath(IServDir() + QStringLiteral("errorpage"));
    ASSERT_TRUE(QFile::copy(from, IServDir() + QStringLiteral("errorpage/_error-msg.php"))) << from.toStdString();
  }
  void SetErrorPages(const QString& list) const {
    FSite->SettingsArea(QStringLiteral("site.general"))->WriteString(QStringLiteral("error_pages"), list);
  }
  QString HtAccess() const { return QString::fromUtf8(OutBytes(QStringLiteral(".htaccess"))); }
  QString Script() const { return QString::fromUtf8(OutBytes(QStringLiteral("_error-msg.php"))); }
  // The status and headers of a request to the output folder served by php -S.
  QStringList Get(const QString& query) {
    if (FWeb.Process().state() == QProcess::NotRunning) {
      // Without the opcode cache, which would serve a script rewritten within its revalidation time.
      EXPECT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions() + QStringList{QStringLiteral("-d"), QStringLiteral("opcache.enable=0")}));
    }
    const QString script = qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/http_get.py");
    return Run(QStringLiteral("python3"), {script, FWeb.Url(QStringLiteral("_error-msg.php") + query)})
        .split(u'\n', Qt::SkipEmptyParts);
  }
  zvtest::TPhpServer FWeb;
};

TEST_F(HtAccessTest, HandledCodes) {
  const struct {
    bool on;
    const char* code;
    const char* list;
    bool handled;
  } cases[] = {
      {true, "404", "404=on;500=on", true}, {true, "500", "404=on;500=on", true}, {true, "403", "404=on;500=on", false},
      {true, "404", "1404=on", false},      {true, "1404", "1404=on", true},      {true, "404", "", true},
      {true, "404", "404=off", false},      {true, "40", "404=on", false},        {false, "404", "", false},
      {false, "404", "404=on", false},
  };
  for (const auto& c : cases) {
    FSite->SetUseErrorPages(c.on);
    EXPECT_EQ(IsHttpErrorHandled(*FSite, QLatin1String(c.code), QLatin1String(c.list)), c.handled)
        << c.on << ' ' << c.code << ' ' << c.list;
  }
  EXPECT_EQ(HttpErrorTable()[0].Code, 400);
  EXPECT_EQ(HttpErrorTable()[17].Code, 417);
  EXPECT_EQ(HttpErrorTable()[HttpErrorCount - 1].Code, 505);
}

TEST_F(HtAccessTest, ErrorDocumentsByList) {
  zvtest::NeedPeer("php");
  FSite->SetUseErrorPages(true);
  const struct {
    const char* list;
    const char* relPath;
    int count;
    const char* first;
  } cases[] = {
      {"", "", 24, "ErrorDocument 400 /_error-msg.php"},
      {"404=on;500=on", "sub", 2, "ErrorDocument 404 /sub/_error-msg.php"},
      {"404=on;500=on", "/sub/", 2, "ErrorDocument 404 /sub/_error-msg.php"},
      {"1404=on", "", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    SetErrorPages(QLatin1String(c.list));
    SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("RelPathHtAccess"), QLatin1String(c.relPath));
    QFile::remove(Out(QStringLiteral(".htaccess")));
    GenerateHtAccess(*FSite);
    const QString script = Script();
    EXPECT_EQ(int(script.count(QLatin1String("$redirecturl = '"))), c.count);
    EXPECT_TRUE(script.endsWith(QLatin1String("\r\n?>")));
    const QString text = HtAccess();
    EXPECT_EQ(int(text.count(QLatin1String("ErrorDocument "))), c.count) << text.toStdString();
    if (c.first) {
      EXPECT_TRUE(text.startsWith(QLatin1String(c.first) + QStringLiteral("\r\n"))) << text.toStdString();
    }
    // A publication's temporary copies are refused whatever else the file holds.
    EXPECT_TRUE(text.endsWith(kTemporaryCopies)) << text.toStdString();
  }
  QString output;
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), Out(QStringLiteral("_error-msg.php"))}, &output), 0)
      << output.toStdString();
}

TEST_F(HtAccessTest, SecurityHeaders) {
  const QString block = QStringLiteral("<IfModule mod_headers.c>\r\n  Header always set X-Content-Type-Options \"nosniff\"\r\n"
                                       "  Header always set X-Frame-Options \"SAMEORIGIN\"\r\n"
                                       "  Header always set Referrer-Policy \"strict-origin-when-cross-origin\"\r\n</IfModule>\r\n");
  // Not an Apache host, no user text, no error pages: the temporary copies' rule alone, an old
  // file replaced.
  WriteFile(QStringLiteral("out/.htaccess"), "old");
  GenerateHtAccess(*FSite);
  EXPECT_EQ(HtAccess(), kTemporaryCopies);

  FSite->SettingsArea(QStringLiteral("site.host"))->WriteBool(QStringLiteral("apache_server"), true);
  GenerateHtAccess(*FSite);
  EXPECT_EQ(HtAccess(), block + kTemporaryCopies);

  // A header the user sets already is not set twice; the user's text (UTF-8 without mark) leads.
  WriteFile(QStringLiteral("sites/sitefiles/Data/htaccess.txt"), "# Café\nHeader set x-frame-options DENY\n");
  GenerateHtAccess(*FSite);
  EXPECT_EQ(
      HtAccess(),
      QStringLiteral("# Café\r\nHeader set x-frame-options DENY\r\n"
                     "<IfModule mod_headers.c>\r\n  Header always set X-Content-Type-Options \"nosniff\"\r\n"
                     "  Header always set Referrer-Policy \"strict-origin-when-cross-origin\"\r\n</IfModule>\r\n") +
          kTemporaryCopies);

  // The user's text alone: the temporary copies are refused after it.
  SettingsIni().WriteBool(QStringLiteral("General"), QStringLiteral("NoSecurityHeaders"), true);
  GenerateHtAccess(*FSite);
  EXPECT_EQ(HtAccess(), QStringLiteral("# Café\r\nHeader set x-frame-options DENY\r\n") + kTemporaryCopies);
}

TEST_F(HtAccessTest, ErrorScriptUnderPhp) {
  zvtest::NeedPeer("php");
  FSite->SetUseErrorPages(true);
  SetErrorPages(QStringLiteral("404=on;500=on"));
  GenerateHtAccess(*FSite);
  const QString base = QStringLiteral("https://www.example.com/");
  const QString message = MakeMsgPageURL(*FSite, QStringLiteral("Error"), QStringLiteral(" "), QStringLiteral("Error 404"), true);
  EXPECT_TRUE(Script().contains(QLatin1String("$redirecturl = '") + message + QLatin1String("';}")));
  // The page shown when the redirection cannot be sent names the language of its text.
  EXPECT_TRUE(Script().contains(QStringLiteral("<html lang=\"%1\">").arg(GetUILangCode()))) << Script().toStdString();

  const QStringList found = Get(QStringLiteral("?err=404"));
  ASSERT_FALSE(found.isEmpty());
  EXPECT_EQ(found[0], QStringLiteral("302"));
  EXPECT_TRUE(found.contains(QStringLiteral("Location: ") + base + message)) << found.join(u'|').toStdString();

  // A code with more after it is no code: no header of its own, the visitor goes home.
  const QStringList injected = Get(QStringLiteral("?err=404%0d%0aX:1"));
  EXPECT_TRUE(injected.contains(QStringLiteral("Location: ") + base + QStringLiteral("index.html"))) << injected.join(u'|').toStdString();
  for (const QString& line : injected) EXPECT_FALSE(line.startsWith(QLatin1String("X:"))) << line.toStdString();
  // A code the site does not handle goes home too.
  EXPECT_TRUE(Get(QStringLiteral("?err=403")).contains(QStringLiteral("Location: ") + base + QStringLiteral("index.html")));

  // Without full addresses the redirect is relative to the site.
  SettingsIni().WriteBool(QStringLiteral("General"), QStringLiteral("NoFullPathHtAccess"), true);
  GenerateHtAccess(*FSite);
  const QStringList relative = Get(QStringLiteral("?err=500"));
  EXPECT_TRUE(relative.contains(QStringLiteral("Location: ") +
                                MakeMsgPageURL(*FSite, QStringLiteral("Error"), QStringLiteral(" "), QStringLiteral("Error 500"), true)))
      << relative.join(u'|').toStdString() << '\n' << Script().toStdString();
}

} // namespace

} // namespace test_uzvHtAccess
