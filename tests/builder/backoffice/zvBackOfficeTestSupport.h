// The shop's back office on a published site: the common service files and the shop's server
// files made by their generators from the shipped templates, a price list made by the site's
// writer, orders stored through the common library or sent to order-to-mail, and php -S on
// loopback.
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QProcessEnvironment>

#include "uzvCartFiles.h"
#include "uzvPriceList.h"
#include "uzvProductData.h"
#include "uzvShopServerFiles.h"
#include "zvServiceTestSupport.h"

namespace zvtest {

class BackOfficeTest : public ServiceTest {
protected:
  void SetUp() override {
    ServiceTest::SetUp();
    FSite->SetUseISForm2mail(true);
    FSite->SetUseISForm2mailForOrders(true);
    FSite->SetUseISForm2mailSaveOrders(true);
    FSite->SetUseISForm2mailRealtimeStock(true);
    FSite->SetOrderFormEmail(QStringLiteral("shop@example.com"));
    FSite->SetOrganizationName(QStringLiteral("Fixture \"Tools\" & Co <b> \\ Sons"));
    FSite->SetOrganizationAddress(QStringLiteral("1 Rue du Port\r\n75001 Paris"));
    FSite->SetSiteCurrencyString(QStringLiteral("EUR"));
    FSite->SetSiteCurrencyFormat(QStringLiteral("after"));
    FSite->SetSiteDecimalSeparator(QStringLiteral(","));
  }
  // The common service files and the shop's server files of the current mode, as a build
  // writes them.
  void Generate() {
    FSite->F_IS_GenerateCommonFiles = false;
    FGen.IS_GenerateCommonFiles(*FSite);
    ASSERT_TRUE(FGen.LastErrors().isEmpty()) << FGen.LastErrors().join(u'\n').toStdString();
    const QStringList errors = SaveShopServerFiles(*FSite);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
  }
  QString Zvsc(const QString& name) const { return Out(QStringLiteral("_iserv/zvsc/") + name); }
  // The server's price list of a small shop, written by the site's writer: a product, one
  // with two variants whose value ids run together ("1" and "12"), and a file product.
  void WriteCatalog() {
    TZvProductRecord mug;
    mug.Id = QStringLiteral("P1");
    mug.Ref = QStringLiteral("MUG");
    mug.Name = QStringLiteral("Mug <i>");
    mug.Price = 8.5;
    TZvProductRecord shirt;
    shirt.Id = QStringLiteral("P2");
    shirt.Ref = QStringLiteral("SH");
    shirt.Name = QStringLiteral("Shirt");
    shirt.Price = 20;
    shirt.Variants = {{QStringLiteral("V1"), QStringLiteral("Size"), {{QStringLiteral("1"), QStringLiteral("S")}, {QStringLiteral("12"), QStringLiteral("XL")}}},
                      {QStringLiteral("V2"), QStringLiteral("Colour"), {{QStringLiteral("3"), QStringLiteral("Red")}}}};
    shirt.SubProducts = {{QStringLiteral("13"), QStringLiteral("SH-S")}, {QStringLiteral("123"), QStringLiteral("SH-XL")}};
    TZvProductRecord manual;
    manual.Id = QStringLiteral("P3");
    manual.Ref = QStringLiteral("PDF");
    manual.Name = QStringLiteral("Manual");
    manual.Kind = QStringLiteral("file");
    manual.Price = 5;
    ASSERT_TRUE(SavePriceList(*FSite, {mug, shirt, manual}, QString()));
  }
  // Stores an order through the common library; its id.
  QString StoreOrder(const QJsonObject& order) {
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral("-r"),
                                      QStringLiteral("require '%1'; $o = json_decode( stream_get_contents( STDIN ), true ); echo zv_order_create( $o );")
                                          .arg(Out(QStringLiteral("_iserv/common/com.php")))});
    php.write(QJsonDocument(order).toJson());
    php.closeWriteChannel();
    EXPECT_TRUE(php.waitForFinished(zvtest::kWaitMs));
    const QString id = QString::fromUtf8(php.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{8}-[0-9]{6}-[0-9A-F]{4}$")).match(id).hasMatch())
        << id.toStdString() << php.readAllStandardError().toStdString();
    return id;
  }
  // A mail command that keeps the mails of order-to-mail in a file of the test.
  QString MailSink() {
    const QString sink = PathOf(QStringLiteral("mail-sink.sh"));
    WriteBytes(sink, "#!/bin/sh\ncat >> \"$(dirname \"$0\")/mails.txt\"\n");
    QFile::setPermissions(sink, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return sink;
  }
  // Sends an order to order-to-mail as the checkout page does; the stored order's id.
  QString SendOrder(const QString& base, const QString& lastname) {
    const QJsonObject customer{{"email", "ann@example.com"}, {"firstname", "Ann"}, {"lastname", lastname},
                               {"address", "1 Main Street"}, {"zip", "75001"}, {"city", "Paris"}, {"country", "FR"}};
    const QJsonObject order{{"lang", "en"}, {"customer", customer}, {"shipto", QJsonValue()},
                            {"lines", QJsonArray{QJsonObject{{"pid", "P1"}, {"sub", ""}, {"qty", 1}}}}, {"coupon", ""},
                            {"delivery", ""}, {"payment", QJsonObject{{"id", "check"}, {"name", "Cheque"}}}, {"message", ""}};
    QString output;
    RunTool(QStringLiteral("/usr/bin/python3"),
            {qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/http_post.py"),
             base + QStringLiteral("_iserv/zvsc/o2m.php"), QStringLiteral("vo_ctr=") + GetOrderCheckValue(*FSite),
             QStringLiteral("order=") + QString::fromUtf8(QJsonDocument(order).toJson(QJsonDocument::Compact))},
            &output, 60000);
    const qsizetype nl = output.indexOf(u'\n');
    const QJsonObject answer = QJsonDocument::fromJson(output.mid(nl + 1).toUtf8()).object();
    EXPECT_TRUE(answer.value("ok").toBool()) << output.toStdString();
    return answer.value("id").toString();
  }
  // php -S over the output folder with several workers (so that requests can run at once);
  // its base address.
  QString StartBackOfficeServer(int workers = 4) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PHP_CLI_SERVER_WORKERS"), QString::number(workers));
    FWeb.Process().setProcessEnvironment(env);
    EXPECT_TRUE(FWeb.Start(Out(QString()), PhpServerOptions() + QStringList{QStringLiteral("-d"), QStringLiteral("opcache.enable=0"),
                                                                           QStringLiteral("-d"), QStringLiteral("sendmail_path=") + MailSink()}));
    return FWeb.Url();
  }
};

} // namespace zvtest
