// What the service scripts store about people, under a server that does not read the deny
// rules (php -S): the files of the former layout move on first access into a private folder
// named from the site's secret, and no path a visitor can form reaches them any more.
#include "zvShopServerTestSupport.h"
#include "uzvServiceFileSupport.h"

namespace test_uzvPrivateData {

namespace {

class PrivateDataTest : public zvtest::ShopServerTest {
protected:
  // Each service's first access, as its scripts make it.
  void TouchServices() {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"),
                              {QStringLiteral("-r"),
                               QStringLiteral("require $argv[1]; foreach( array( 'accounts', 'blog', 'booking', 'common', "
                                              "'dlfiles', 'mailinglist', 'zvsc' ) as $s ) zv_private_dir( $s );"),
                               Serv(QStringLiteral("common/com.php"))},
                              &output),
              0)
        << output.toStdString();
  }
};

TEST_F(PrivateDataTest, NoRequestReachesTheStoredData) {
  zvtest::NeedPeer("php");
  SetPass(QStringLiteral("publish"));
  FSite->SetUseAccounts(true);
  ASSERT_TRUE(Generate().isEmpty());
  const QString token = QString(64, u'a'), record = QString(64, u'b');
  // The former layout: service folder, path below its data folder, content.
  const QList<std::tuple<QString, QString, QByteArray>> stored = {
      {"accounts", "emails.json", R"({"ann@example.org":"0123456789abcdef"})"},
      {"accounts", "accounts/0123456789abcdef.json", R"({"email":"ann@example.org"})"},
      {"accounts", "tokens/" + token + ".json", R"({"account":"0123456789abcdef"})"},
      {"blog", "p1.json", R"([{"name":"Ann","email":"ann@example.org"}])"},
      {"booking", "bookings.json", R"([{"email":"ann@example.org"}])"},
      {"common", "tries-" + token + ".json", R"({"n":1,"t":1})"},
      {"dlfiles", "dl-" + record + ".json", R"({"n":1,"order":"20250102-030405-A1B2"})"},
      {"dlfiles", "stats.json", R"({"a.zip":{"n":1}})"},
      {"mailinglist", "ann@example.org.sub", "2025-01-02 03:04:05\n"},
      {"zvsc", "orders/20250102-030405-A1B2.json", R"({"customer":{"email":"ann@example.org"}})"},
      {"zvsc", "private/stock.json", R"({"P1":3})"},
  };
  for (const auto& [service, rel, content] : stored) zvtest::WriteBytes(Serv(service + "/data/" + rel), content);
  zvtest::WriteBytes(Serv("zvsc/data/realtime.stock.js"), "var zvStock = {};");
  const QString base = StartShopServer() + QStringLiteral("_iserv/");
  // Served as they are by a server that ignores the deny rules.
  for (const auto& [service, rel, content] : stored)
    EXPECT_EQ(Get(base + service + "/data/" + rel), qMakePair(200, QString::fromUtf8(content))) << rel.toStdString();

  TouchServices();
  const QString name = QStringLiteral("p") + FSite->ServiceCheckCode(QStringLiteral("private data folder")).left(31);
  for (const auto& [service, rel, content] : stored) {
    EXPECT_EQ(Get(base + service + "/data/" + rel).first, 404) << rel.toStdString();
    const QString data = Serv(service + "/data");
    EXPECT_EQ(PrivateDir(data), data + u'/' + name);
    EXPECT_EQ(zvtest::ReadBytes(data + u'/' + name + u'/' + rel), content) << rel.toStdString();
    // The folders themselves show an empty page.
    for (const QString& folder : QStringList{service + "/data/", service + "/data/" + name + "/"})
      EXPECT_EQ(Get(base + folder), qMakePair(200, zvservice::FolderGuardPage())) << folder.toStdString();
  }
  // The shop pages' stock script stays where they load it.
  EXPECT_EQ(Get(base + "zvsc/data/realtime.stock.js"), qMakePair(200, QStringLiteral("var zvStock = {};")));

  // A file of the former layout that comes back (a restored backup) replaces the private one.
  zvtest::WriteBytes(Serv("accounts/data/emails.json"), R"({"bob@example.org":"0123456789abcdef"})");
  // A private folder of another secret (the site's secret made again) is taken over.
  const QString booking = Serv("booking/data/");
  ASSERT_TRUE(QDir().rename(booking + name, booking + "p0123456789abcdef0123456789abcde"));
  TouchServices();
  EXPECT_EQ(Get(base + "accounts/data/emails.json").first, 404);
  EXPECT_EQ(zvtest::ReadBytes(Serv("accounts/data/" + name + "/emails.json")), R"({"bob@example.org":"0123456789abcdef"})");
  EXPECT_EQ(zvtest::ReadBytes(booking + name + "/bookings.json"), R"([{"email":"ann@example.org"}])");
  EXPECT_FALSE(QFileInfo::exists(booking + "p0123456789abcdef0123456789abcde"));
}

} // namespace

} // namespace test_uzvPrivateData
