// The payment templates the program ships, and what they install on a site.
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include "uzvPayment.h"
#include "uzvPaymentScripts.h"
#include "zvBuilderTestSupport.h"

namespace test_uzvPaymentTemplates {

namespace {

const char* const kModes[] = {"check", "wiretransfer", "cash", "paypal", "custpayscript"};
const char* const kLangs[] = {"en", "es", "fr", "pt", "it", "de"};

class PaymentTemplatesTest : public zvtest::GenerationTest {
protected:
  void SetUp() override {
    GenerationTest::SetUp();
    InstallShippedShopTemplates();
  }
  // One process checks many files: xmllint takes them all, node compiles each one.
  static void ExpectXmlWellFormed(const QStringList& files) {
    ExpectTool(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout")} + files);
  }
  static void ExpectScriptsCompile(const QStringList& files) {
    ExpectTool(QStringLiteral("node"),
               QStringList{QStringLiteral("-e"),
                           QStringLiteral("const fs = require('fs'), vm = require('vm');"
                                          "for (const f of process.argv.slice(1)) new vm.Script(fs.readFileSync(f, 'utf8'), { filename: f });")} +
                   files);
  }
  static QStringList Files(const QString& dir, const QString& pattern) {
    QStringList files;
    for (const QString& name : QDir(dir).entryList({pattern}, QDir::Files)) files << dir + name;
    return files;
  }
  static void ExpectTool(const QString& tool, const QStringList& args) {
    if (!zvtest::HavePeer(tool)) return;
    QString output;
    EXPECT_EQ(zvtest::RunTool(tool, args, &output), 0) << args.join(u' ').toStdString() << "\n" << output.toStdString();
  }
};

TEST_F(PaymentTemplatesTest, EveryModeInEveryLanguageLoads) {
  for (const char* mode : kModes)
    for (const char* lang : kLangs) {
      const QString file = ShopcartDir() + QStringLiteral("pm.%1-%2.xml").arg(mode, lang);
      SCOPED_TRACE(file.toStdString());
      ASSERT_TRUE(QFileInfo::exists(file));
      const TZvPayment payment(file);
      EXPECT_TRUE(payment.FLoaded);
      EXPECT_FALSE(payment.GetJSCallbackFunction().isEmpty());
      EXPECT_FALSE(payment.GetFieldInfo(QStringLiteral("payment_title"), PAYMENT_FIELD_VALUE).isEmpty());
      EXPECT_FALSE(payment.GetPresentation().isEmpty());
      const QString icon = payment.GetIconFilename();
      EXPECT_TRUE(QFileInfo::exists(ShopcartDir() + icon)) << icon.toStdString();
      for (const TXMLTag* script : payment.Fscripts)
        EXPECT_TRUE(QFileInfo::exists(ShopcartDir() + script->ReadString(QStringLiteral("filename"))));
    }
  ExpectXmlWellFormed(Files(ShopcartDir(), QStringLiteral("*.xml")) + Files(ShopcartDir(), QStringLiteral("*.svg")));
  for (const QString& file : Files(ShopcartDir(), QStringLiteral("*.php")))
    ExpectTool(QStringLiteral("php"), {QStringLiteral("-l"), file});
  ExpectScriptsCompile(Files(ShopcartDir(), QStringLiteral("pm.*.js")));
}

// Every shipped mode, filled with awkward values, generates scripts that PHP and node accept.
TEST_F(PaymentTemplatesTest, GeneratedScriptsPassTheirCheckers) {
  QDir().mkpath(Out("_iserv/zvsc"));
  for (const char* mode : kModes) {
    TZvPayment payment(ShopcartDir() + QStringLiteral("pm.%1-fr.xml").arg(mode));
    for (TXMLTag* field : payment.Ffields)
      if (field->ReadString(QStringLiteral("var_type")) == QLatin1String("edit"))
        field->WriteString(QStringLiteral("value"), QStringLiteral("a\"b'c$d\\e</script>\u20AC"));
    GeneratePaymentScripts(payment);
  }
  QDirIterator it(Out(""), QDir::Files, QDirIterator::Subdirectories);
  QStringList php, js;
  while (it.hasNext()) {
    const QString file = it.next();
    if (file.endsWith(QLatin1String(".php"))) php << file;
    if (file.endsWith(QLatin1String(".js"))) js << file;
  }
  EXPECT_EQ(php.size(), 2); // the PayPal notice script and the library
  EXPECT_EQ(js.size(), 5);
  for (const QString& file : php) ExpectTool(QStringLiteral("php"), {QStringLiteral("-l"), file});
  ExpectScriptsCompile(js);
  EXPECT_TRUE(QFileInfo::exists(Out("_zvsc/icon.pm.pp.svg")));
}

// The notification script under a real PHP server, checking notices with a provider mock.
class PaymentNoticeTest : public PaymentTemplatesTest {
protected:
  void SetUp() override {
    PaymentTemplatesTest::SetUp();
    zvtest::NeedPeer("php");
    // The provider confirms its own notices (those with a transaction id) only.
    WriteFile(QStringLiteral("provider/verify.php"),
              "<?php $b = file_get_contents('php://input');"
              "echo (strpos($b, 'cmd=_notify-validate&') === 0 && strpos($b, 'txn_id=') !== false) ? 'VERIFIED' : 'INVALID';");
    FProviderPort = Start(FProvider, PathOf(QStringLiteral("provider")));

    TZvPayment paypal(ShopcartDir() + QStringLiteral("pm.paypal-en.xml"));
    paypal.GetField(QStringLiteral("merchant_1"))->WriteString(QStringLiteral("value"), QStringLiteral("shop@example.com"));
    paypal.GetField(QStringLiteral("merchant_5"))
        ->WriteString(QStringLiteral("value"), QStringLiteral("http://127.0.0.1:%1/verify.php").arg(FProviderPort));
    QDir().mkpath(Out("_iserv/zvsc"));
    GeneratePaymentScripts(paypal);
    ASSERT_TRUE(QFileInfo::exists(Out("_iserv/zvsc/paypal-ipn.php")));
    // The shop's common server files as shipped (their placeholders left as they are) hold
    // the one notice handler and the stored orders.
    const QDir common(qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/assets/data/templates/iserv/common"));
    QDir().mkpath(Out("_iserv/common"));
    const QStringList scripts = common.entryList({QStringLiteral("*.php")}, QDir::Files);
    ASSERT_TRUE(scripts.contains(QStringLiteral("ipn.php"))) << common.path().toStdString();
    for (const QString& name : scripts) ASSERT_TRUE(QFile::copy(common.filePath(name), Out("_iserv/common/") + name));
    QDir().mkpath(Out("_iserv/zvsc/data/orders"));
    zvtest::WriteBytes(Out(kOrderFile), R"({"id":"20250102-030405-A1B2","status":"new","total":10.5,"currency":"EUR"})");
    FSitePort = Start(FSiteServer, Out("_iserv"));
  }
  int Start(zvtest::TPhpServer& server, const QString& root) {
    EXPECT_TRUE(server.Start(root, PhpServerOptions()));
    return server.Port();
  }
  // Posts a notice; the status line's code and the body.
  QString Post(const QString& body) {
    QString output;
    zvtest::RunTool(QStringLiteral("php"),
                    {QStringLiteral("-r"),
                     QStringLiteral("$c = stream_context_create(['http' => ['method' => 'POST', 'ignore_errors' => true,"
                                    "'header' => \"Content-Type: application/x-www-form-urlencoded\\r\\n\", 'content' => $argv[2]]]);"
                                    "$b = file_get_contents($argv[1], false, $c);"
                                    "echo explode(' ', $http_response_header[0])[1], ' ', $b;"),
                     QStringLiteral("http://127.0.0.1:%1/zvsc/paypal-ipn.php").arg(FSitePort), body},
                    &output);
    return output;
  }
  static constexpr const char* kOrderFile = "_iserv/zvsc/data/orders/20250102-030405-A1B2.json";
  // The stored order, moved by the scripts into the shop's private folder on first access.
  QString Order() const {
    for (const QString& name : QDir(Out("_iserv/zvsc/data")).entryList({"p*"}, QDir::Dirs))
      if (QFileInfo::exists(Out("_iserv/zvsc/data/" + name + "/orders/20250102-030405-A1B2.json")))
        return QString::fromUtf8(zvtest::ReadBytes(Out("_iserv/zvsc/data/" + name + "/orders/20250102-030405-A1B2.json")));
    return QString::fromUtf8(zvtest::ReadBytes(Out(kOrderFile)));
  }

  zvtest::TPhpServer FSiteServer, FProvider;
  int FSitePort = 0, FProviderPort = 0;
};

// PayPal's notice script hands its notices to the shop's one handler, with PayPal's check
// address and account.
TEST_F(PaymentNoticeTest, OnlyAMatchingConfirmedNoticeMarksTheOrderPaid) {
  const QString good = QStringLiteral("payment_status=Completed&invoice=20250102-030405-A1B2&receiver_email=Shop%40example.com"
                                      "&mc_gross=10.50&mc_currency=EUR&txn_id=T1");
  const struct {
    const char* from;
    const char* to;
    const char* answer;
  } refused[] = {{"mc_gross=10.50", "mc_gross=1.50", "400 wrong amount"},
                 {"mc_currency=EUR", "mc_currency=USD", "400 wrong currency"},
                 {"&mc_currency=EUR", "", "400 wrong currency"},
                 {"receiver_email=Shop%40example.com", "receiver_email=x%40example.com", "400 wrong receiver"},
                 {"&txn_id=T1", "", "400 not verified"},
                 {"invoice=20250102-030405-A1B2", "invoice=..%2F20250102-030405-A1B2", "404 unknown order"}};
  for (const auto& r : refused) {
    EXPECT_EQ(Post(QString(good).replace(QLatin1String(r.from), QLatin1String(r.to))), r.answer) << r.to;
    EXPECT_TRUE(Order().contains(QStringLiteral("\"status\":\"new\""))) << r.to;
  }
  EXPECT_EQ(Post(good), "200 OK");
  EXPECT_TRUE(Order().contains(QStringLiteral("\"status\": \"paid\""))) << Order().toStdString();
  EXPECT_TRUE(Order().contains(QStringLiteral("\"transaction\": \"T1\""))) << Order().toStdString();
  EXPECT_EQ(Post(good), "200 already handled");
}

} // namespace

} // namespace test_uzvPaymentTemplates
