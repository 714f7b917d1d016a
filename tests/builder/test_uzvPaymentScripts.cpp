#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include "sDVIniFile.h"
#include "uzvPayment.h"
#include "uzvPaymentScripts.h"
#include "zvBuilderTestSupport.h"

namespace test_uzvPaymentScripts {

namespace {

const char* const kDemoMode = R"(<payment>
  <name>Demo</name><type>online</type><callback>pw_demo</callback>
  <timeoffset>+2</timeoffset><useservertime>0</useservertime>
  <fields>
    <field name="currency"><var_name>PW_DEMO_CURRENCY</var_name><var_type>combobox</var_type><var_list>EUR|USD</var_list><value>EUR</value></field>
    <field name="merchant_1"><var_name>PW_DEMO_ACCOUNT</var_name><var_type>edit</var_type><value>a"b\'c</value></field>
    <field name="merchant_2" used="no"><var_name>PW_DEMO_SECRET</var_name><var_type>edit</var_type><value>SECRET</value></field>
    <field name="testmode"><var_name>PW_DEMO_TEST</var_name><var_type>radiolist[0|1]</var_type><value>1</value></field>
    <field name="url_1"><var_name>PW_DEMO_URL_OK</var_name><var_type>url[topic]</var_type><value>nosuch</value></field>
    <field name="payment_desc" localized="yes"><var_name>PW_DEMO_DESC</var_name><value>Main</value><value-de>Haupt</value-de></field>
    <field name="bad"><var_name>X"); system("id</var_name><value>1</value></field>
    <field name="payment_icon"><value>icon.pm.cc5.png</value></field>
  </fields>
  <scriptfiles>
    <scriptfile name="js"><filename>pm.demo.js</filename></scriptfile>
    <scriptfile name="cgi2"><filename>pm.demo.ipn.php</filename><value>ipn.php</value></scriptfile>
  </scriptfiles>
</payment>)";

class PaymentScriptsTest : public zvtest::GenerationTest {
protected:
  static QString Lines(std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines) text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
  }
  // Runs PHP code; its standard output.
  QString RunPhp(const QString& code) {
    const QString file = WriteFile(QStringLiteral("run.php"), code.toUtf8());
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-n"), file}, &output), 0) << output.toStdString();
    return output;
  }
  static QString Lib() { return zvtest::DataDir() + QStringLiteral("/templates/shopcart/pm.lib.php"); }
};

// The blocks of each pass, line for line.
TEST_F(PaymentScriptsTest, ConstantBlocksPerPass) {
  const TZvPayment mode{QString::fromUtf8(kDemoMode)};
  const QString head = Lines({R"(define( "WEBMASTER_LANG", "en" );)", R"(define( "PAYMENT_TIME_SERVER", +2 );)",
                              R"(define( "PAYMENT_TIME_OFFSET", 0 );)", R"(define( "PW_DEMO_CURRENCY", "EUR" );)",
                              R"(define( "PW_DEMO_CURRENCY_LIST", "EUR|USD" );)",
                              R"(define( "PW_DEMO_ACCOUNT", "a\"b\\'c" );)"});
  const QString tail = Lines({R"(define( "PW_DEMO_TEST", 1 );)", R"(define( "PW_DEMO_URL_OK", "" );)",
                              R"(define( "PW_DEMO_DESC", "Main" );)"});
  const QString variables = Lines({R"(PW_DEMO_CURRENCY = "EUR";)", R"(PW_DEMO_CURRENCY_LIST = "EUR|USD";)",
                                   R"(PW_DEMO_ACCOUNT = "a\"b\\\'c";)", R"(PW_DEMO_TEST = 1;)",
                                   R"(PW_DEMO_URL_OK = "";)", R"(PW_DEMO_DESC = "Main";)"});

  // Publish: the secret masked (even when the field is not used), the salt beside it.
  TZvPaymentConstantBlocks blocks = BuildPaymentConstantBlocks(mode, *FSite);
  EXPECT_EQ(blocks.Defines, head + Lines({R"(define( "PAYMENT_MASK_SALT", "6a153530" );)",
                                          R"(define( "PW_DEMO_SECRET", xor_hexstring("352070652737") );)"}) + tail);
  EXPECT_EQ(blocks.Variables, variables);

  // Preview: nothing masked.
  SetPass(QStringLiteral("preview"));
  blocks = BuildPaymentConstantBlocks(mode, *FSite);
  EXPECT_EQ(blocks.Defines, head + Lines({R"(define( "PW_DEMO_SECRET", "SECRET" );)"}) + tail);
  EXPECT_EQ(blocks.Variables, variables);

  // Masking off: a plain line, and still no browser variable.
  SetPass(QStringLiteral("publish"));
  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("PKCrypt"), QStringLiteral(" 0 "));
  blocks = BuildPaymentConstantBlocks(mode, *FSite);
  EXPECT_EQ(blocks.Defines, head + Lines({R"(define( "PW_DEMO_SECRET", "SECRET" );)"}) + tail);
  EXPECT_EQ(blocks.Variables, variables);

  // A sub-language reads its own value.
  FSite->FML_LangISO639Ext = QStringLiteral("-de");
  EXPECT_TRUE(BuildPaymentConstantBlocks(mode, *FSite).Defines.contains(R"(define( "PW_DEMO_DESC", "Haupt" );)"));
  EXPECT_TRUE(BuildPaymentConstantBlocks(TZvPayment(QStringLiteral("<payment><fields/></payment>")), *FSite)
                  .Defines.isEmpty());
}

// The PayPal merchant id brings the site's key pair: the private key masked for PHP, the
// public key for the browser; none of it in the preview.
TEST_F(PaymentScriptsTest, KeyPairLines) {
  const TZvPayment mode(QStringLiteral(
      "<payment><callback>PW_PAYPAL</callback><fields><field name=\"merchant_2\"><var_name>PW_PAYPAL_MERCHANT_ID"
      "</var_name><value>M1</value></field></fields></payment>"));
  TZvPaymentConstantBlocks blocks = BuildPaymentConstantBlocks(mode, *FSite);
  EXPECT_TRUE(blocks.Defines.contains(QStringLiteral("define( \"ENCRYPT_KEY\", true );\r\n")));
  EXPECT_TRUE(blocks.Defines.contains(QStringLiteral("define( \"PW_PRIVATE_KEY\", \"")));
  EXPECT_FALSE(blocks.Defines.contains(QStringLiteral("PRIVATE KEY-----")));
  EXPECT_TRUE(blocks.Variables.startsWith(QStringLiteral("PW_PUBLIC_KEY = `-----BEGIN PUBLIC KEY-----")));
  EXPECT_TRUE(blocks.Variables.endsWith(QStringLiteral("`;\r\nPW_PAYPAL_MERCHANT_ID = \"M1\";\r\n")));
  if (zvtest::HavePeer(QStringLiteral("php"))) {
    // The server gets the key back.
    const QString out = RunPhp(QStringLiteral("<?php require '") + Lib() + QStringLiteral("';\n") + blocks.Defines +
                               QStringLiteral("echo zv_private_key();"));
    EXPECT_EQ(out, FSite->GetPrivateKey(false));
  }

  SettingsIni().WriteString(QStringLiteral("General"), QStringLiteral("PKCrypt"), QStringLiteral("0"));
  blocks = BuildPaymentConstantBlocks(mode, *FSite);
  EXPECT_TRUE(blocks.Defines.contains(QStringLiteral("define( \"ENCRYPT_KEY\", false );\r\n")));
  EXPECT_TRUE(blocks.Defines.contains(QStringLiteral("-----BEGIN PRIVATE KEY-----")));

  SetPass(QStringLiteral("preview"));
  blocks = BuildPaymentConstantBlocks(mode, *FSite);
  EXPECT_FALSE(blocks.Defines.contains(QStringLiteral("ENCRYPT_KEY")));
  EXPECT_FALSE(blocks.Variables.contains(QStringLiteral("PW_PUBLIC_KEY")));
}

// Values that quoting by hand would break read back byte for byte: masked and plain in PHP,
// plain in the browser.
TEST_F(PaymentScriptsTest, AwkwardValuesReadBack) {
  zvtest::NeedPeer("php");
  const QString values[] = {QStringLiteral("p$w{$x}\\\"'\u20AC\\"), QStringLiteral("\u00E9t\u00E9 \U0001F600"),
                            QStringLiteral("line\r\nbreak")};
  for (const QString& value : values) {
    TZvPayment mode(QStringLiteral(
        "<payment><fields><field name=\"m1\"><var_name>PW_X_SECRET</var_name><value/></field>"
        "<field name=\"m2\"><var_name>PW_X_PLAIN</var_name><value/></field></fields></payment>"));
    mode.GetField(QStringLiteral("m1"))->WriteString(QStringLiteral("value"), value);
    mode.GetField(QStringLiteral("m2"))->WriteString(QStringLiteral("value"), value);
    const TZvPaymentConstantBlocks blocks = BuildPaymentConstantBlocks(mode, *FSite);
    EXPECT_TRUE(blocks.Defines.contains(QStringLiteral("xor_hexstring(")));
    const QString php = QStringLiteral("<?php require '") + Lib() + QStringLiteral("';\n") + blocks.Defines +
                        QStringLiteral("echo bin2hex(PW_X_SECRET), ' ', bin2hex(PW_X_PLAIN);");
    const QString hex = QString::fromLatin1(value.toUtf8().toHex());
    EXPECT_EQ(RunPhp(php), hex + u' ' + hex) << value.toStdString();
    if (zvtest::HavePeer(QStringLiteral("node"))) {
      QString output;
      EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"),
                                {QStringLiteral("-e"), blocks.Variables + QStringLiteral(
                                                           "process.stdout.write(Buffer.from(PW_X_PLAIN).toString('hex'))")},
                                &output),
                0);
      EXPECT_EQ(output, hex);
      EXPECT_FALSE(blocks.Variables.contains(QStringLiteral("SECRET")));
    }
  }
}

// The files of a mode in the publish pass, and the notification address.
TEST_F(PaymentScriptsTest, PublishPassWritesTheModeFiles) {
  PutTemplate("pm.demo.js", "function pw_demo(divid) { return PW_DEMO_CURRENCY; }\n");
  PutTemplate("pm.demo.ipn.php", "<?php\ndefine( \"ZARVO_DATA\", 0 );\necho PW_DEMO_IPN_URL;\n");
  PutTemplate("icon.pm.cc.png", "png");
  PutTemplate("icon.pm.cc.svg", "<svg/>");
  QDir().mkpath(Out("_iserv/zvsc"));
  GeneratePaymentScripts(TZvPayment(QString::fromUtf8(kDemoMode)));

  const QString js = QString::fromUtf8(zvtest::ReadBytes(Out("_zvsc/pm.demo.js")));
  EXPECT_TRUE(js.startsWith(QStringLiteral("PW_DEMO_CURRENCY = \"EUR\";\r\n")));
  EXPECT_TRUE(js.contains(QStringLiteral(
      "PW_DEMO_IPN_URL = \"http://www.example.com/shop/_iserv/zvsc/ipn.php\";\r\nfunction pw_demo")));
  const QByteArray php = zvtest::ReadBytes(Out("_iserv/zvsc/ipn.php"));
  EXPECT_TRUE(php.startsWith("<?php")); // no byte-order mark ahead of the code
  EXPECT_FALSE(php.contains("ZARVO_DATA"));
  EXPECT_TRUE(php.contains("define( \"PW_DEMO_IPN_URL\", \"http://www.example.com/shop/_iserv/zvsc/ipn.php\" );"));
  EXPECT_TRUE(QFileInfo::exists(Out("_zvsc/icon.pm.cc.svg")));
  EXPECT_FALSE(QFileInfo::exists(Out("_zvsc/icon.pm.cc.png")));
  if (zvtest::HavePeer(QStringLiteral("php"))) {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("php"), {QStringLiteral("-l"), Out("_iserv/zvsc/ipn.php")}, &output), 0)
        << output.toStdString();
  }
  if (zvtest::HavePeer(QStringLiteral("node"))) {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {QStringLiteral("--check"), Out("_zvsc/pm.demo.js")}, &output), 0)
        << output.toStdString();
  }
}

TEST_F(PaymentScriptsTest, NotificationAddressNeedsFiveCharacters) {
  const struct {
    const char* value;
    const char* address;
  } cases[] = {{"ipn.p", "http://www.example.com/shop/_iserv/zvsc/ipn.p"}, {"ip.p", ""}, {"", ""}};
  for (const auto& c : cases) {
    QString xml = QString::fromUtf8(kDemoMode);
    xml.replace(QStringLiteral("<value>ipn.php</value>"), QStringLiteral("<value>%1</value>").arg(c.value));
    QFile::remove(Out("_zvsc/pm.demo.js"));
    PutTemplate("pm.demo.js", "");
    GeneratePaymentScripts(TZvPayment(xml));
    const QString js = QString::fromUtf8(zvtest::ReadBytes(Out("_zvsc/pm.demo.js")));
    EXPECT_TRUE(js.endsWith(QStringLiteral("PW_DEMO_IPN_URL = \"%1\";\r\n").arg(c.address))) << c.value;
  }
}

// Preview: the "_preview" twin, the sub-language's suffix, the loop's early end, and no PHP
// without the server folder.
TEST_F(PaymentScriptsTest, PreviewPassUsesTheTwin) {
  SetPass(QStringLiteral("preview"));
  FSite->FML_LangISO639Ext = QStringLiteral("-de");
  PutTemplate("pm.x.js", "var normal;\n");
  PutTemplate("pm.x_preview.js", "var twin;\n");
  PutTemplate("pm.y.js", "var second;\n");
  PutTemplate("pm.z.php", "<?php\ndefine( \"ZARVO_DATA\", 0 );\n");
  PutTemplate("readme.txt", "text");
  const TZvPayment mode(QStringLiteral(
      "<payment><callback>PW_X</callback><fields><field name=\"a\"><var_name>PW_X_A</var_name><value>1</value></field>"
      "</fields><scriptfiles><scriptfile name=\"doc\"><filename>readme.txt</filename></scriptfile>"
      "<scriptfile name=\"missing\"><filename>pm.none.js</filename></scriptfile>"
      "<scriptfile name=\"js\"><filename>pm.x.js</filename></scriptfile>"
      "<scriptfile name=\"js2\"><filename>pm.y.js</filename></scriptfile></scriptfiles></payment>"));
  GeneratePaymentScripts(mode);
  EXPECT_TRUE(zvtest::ReadBytes(Out("_zvsc/pm.x_preview-de.js")).startsWith("PW_X_A = \"1\";\r\nvar twin;"));
  EXPECT_TRUE(QFileInfo::exists(Out("_zvsc/readme.txt")));
  EXPECT_FALSE(QFileInfo::exists(Out("_zvsc/pm.y-de.js"))); // the preview stops after one script

  SetPass(QStringLiteral("publish"));
  FSite->FML_LangISO639Ext.clear();
  const TZvPayment server(QStringLiteral(
      "<payment><fields><field name=\"a\"><var_name>PW_X_A</var_name><value>1</value></field></fields>"
      "<scriptfiles><scriptfile name=\"cgi\"><filename>pm.z.php</filename></scriptfile></scriptfiles></payment>"));
  GeneratePaymentScripts(server);
  EXPECT_FALSE(QFileInfo::exists(Out("_iserv/zvsc/pm.z.php")));
  QDir().mkpath(Out("_iserv/zvsc"));
  GeneratePaymentScripts(server);
  EXPECT_TRUE(QFileInfo::exists(Out("_iserv/zvsc/pm.z.php")));
}

TEST_F(PaymentScriptsTest, FieldsWithoutScriptsCopyTheIconOnly) {
  PutTemplate("icon.pm.check.png", "png");
  GeneratePaymentScripts(TZvPayment(QStringLiteral(
      "<payment><fields><field name=\"payment_icon\"><value>icon.pm.check3.png</value></field></fields></payment>")));
  EXPECT_EQ(QDir(Out("_zvsc")).entryList(QDir::Files), QStringList{"icon.pm.check.png"});
}

TEST_F(PaymentScriptsTest, TemplateExportWritesTheDemoNotice) {
  FSite->FGP_ExportTemplate = true;
  PutTemplate("pm.demo.js", "function pw_demo() {}\n");
  QString xml = QString::fromUtf8(kDemoMode);
  xml.replace(QStringLiteral("<field name=\"payment_icon\">"),
              QStringLiteral("<field name=\"button_text\" localized=\"yes\"><value>Pay 'now'</value></field><field name=\"payment_icon\">"));
  GeneratePaymentScripts(TZvPayment(xml));
  const QByteArray js = zvtest::ReadBytes(Out("_zvsc/pm.demo.js"));
  EXPECT_TRUE(js.startsWith("\xEF\xBB\xBF" "function pw_demo(divid){var pform='<input type=\"button\""));
  EXPECT_TRUE(js.contains("value=\"Pay \\'now\\'\""));
  if (zvtest::HavePeer(QStringLiteral("node"))) {
    QString output;
    EXPECT_EQ(zvtest::RunTool(QStringLiteral("node"), {QStringLiteral("--check"), Out("_zvsc/pm.demo.js")}, &output), 0)
        << output.toStdString();
  }
}

} // namespace

} // namespace test_uzvPaymentScripts
