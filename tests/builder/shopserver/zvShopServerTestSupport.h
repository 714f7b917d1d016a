// The shop's server files of a test site: the shipped service templates, with small stand-ins
// for the back-office and accounts templates other parts of the program ship, and a php -S
// server over the output folder whose mail goes through PHP's sendmail_path into one file.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include "sDVUtils.h"
#include "uzvCartFiles.h"
#include "uzvShopServerFiles.h"
#include "zvServiceTestSupport.h"

namespace zvtest {

class ShopServerTest : public ServiceTest {
protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // Every case here serves the scripts with php -S.
    zvtest::NeedPeer("php");
    PutIfMissing("zvsc/bo.php", "<?php\ndefine( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );\n$a = '%DATEFMT%'; $b = '%DATEFMT%';\n");
    PutIfMissing("zvsc/bo_stock.php", "<?php\ndefine( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );\n$s = \"%SALT%\";\n?>\n<html></html>\n");
    PutIfMissing("zvsc/export_csv.php", "<?php\necho 'csv';\n");
    PutIfMissing("zvsc/invoice.php", "<?php\necho 'invoice';\n");
    PutIfMissing("zvsc/invoice_config.php", "<?php\ndefine( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );\n");
    PutIfMissing("zvsc/invoice_preview.php", "<?php\necho 'preview';\n");
    PutIfMissing("zvsc/templates/invoice_default.html", "<html><body>{company_name}</body></html>\n");
    PutIfMissing("accounts/bo.php",
                 "<?php\ndefine( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );\n$c = \"%CURRENCY_FMT%\";\n"
                 "$d = \"%DECIMAL_SYMB%\";\n$n = \"%DECIMAL_NB%\";\n$l = \"%ADMIN_LOGIN%\";\n");
    // The delivery e-mail texts of the program's languages.
    const QDir locale(DataDir() + QStringLiteral("/locale"));
    for (const QString& name : locale.entryList({QStringLiteral("DeliveryEmails-*.txt")}, QDir::Files))
      WriteBytes(LocaleDir() + name, ReadBytes(locale.filePath(name)));
    FSite->SetOrderFormEmail(QStringLiteral("shop@example.com"));
    FSite->SetUseISForm2mailForOrders(true);
    FSite->SetUseISForm2mailSaveOrders(true);
  }
  static void PutIfMissing(const char* rel, const char* text) {
    const QString file = IServDir() + QLatin1String(rel);
    if (!QFileInfo::exists(file)) PutIServ(rel, text);
  }
  static void PutIServ(const char* rel, const QByteArray& text) {
    const QString file = IServDir() + QLatin1String(rel);
    QDir().mkpath(QFileInfo(file).absolutePath());
    WriteBytes(file, text);
  }
  // The server files of the current mode, with the common files when publishing.
  QStringList Generate() {
    if (FSite->FGP_Publish) {
      FSite->F_IS_GenerateCommonFiles = false;
      FGen.IS_GenerateCommonFiles(*FSite);
      EXPECT_TRUE(FGen.LastErrors().isEmpty()) << FGen.LastErrors().join(u'\n').toStdString();
    }
    return SaveShopServerFiles(*FSite);
  }
  QString Serv(const QString& rel) const { return Out(QStringLiteral("_iserv/") + rel); }
  bool Has(const QString& rel) const { return QFileInfo::exists(Serv(rel)); }

  // php -S over the output folder, with the given options of PHP in front; mails are appended
  // to Mails(), each followed by a separator line. A server already running is stopped.
  QString StartShopServer(const QStringList& phpOptions = {}) {
    const QString capture = PathOf(QStringLiteral("capture-mail.sh"));
    WriteBytes(capture, "#!/bin/sh\ncat >> \"$(dirname \"$0\")/mails.txt\"\nprintf '\\n=====\\n' >> \"$(dirname \"$0\")/mails.txt\"\n");
    QFile::setPermissions(capture, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(FWeb.Start(Out(QString()), phpOptions + PhpServerOptions() +
                                               QStringList{QStringLiteral("-d"), QStringLiteral("sendmail_path=") + capture}));
    return FWeb.Url();
  }
  QString Mails() const { return QString::fromUtf8(ReadBytes(PathOf(QStringLiteral("mails.txt")))); }

  // What order-to-mail answered an order: the status, the body and the body read as JSON.
  struct OrderAnswer {
    int Status = 0;
    QString Body;
    QJsonObject Json;
  };
  // Posts the checkout page's order of the lines, paid by the payment mode (its code and
  // name), to order-to-mail on the server at base; the customer is Ann Lee of New York.
  OrderAnswer PlaceCheckoutOrder(const QString& base, const QJsonArray& lines, const QString& mode,
                                 const QString& modeName) const {
    const QJsonObject customer{{"email", "ann@example.com"},
                               {"firstname", "Ann"},
                               {"lastname", "Lee"},
                               {"address", "1 Main Street"},
                               {"zip", "10001"},
                               {"city", "New York"},
                               {"country", "US"}};
    const QJsonObject order{{"lang", "en"},
                            {"customer", customer},
                            {"shipto", QJsonValue()},
                            {"lines", lines},
                            {"coupon", ""},
                            {"delivery", ""},
                            {"payment", QJsonObject{{"id", mode}, {"name", modeName}}},
                            {"message", ""}};
    const auto [status, body] =
        Post(base + QStringLiteral("_iserv/zvsc/o2m.php"),
             {QStringLiteral("vo_ctr=") + GetOrderCheckValue(*FSite),
              QStringLiteral("order=") + QString::fromUtf8(QJsonDocument(order).toJson(QJsonDocument::Compact))});
    return {status, body, QJsonDocument::fromJson(body.toUtf8()).object()};
  }

  // A form POST: the status code and the body.
  static QPair<int, QString> Post(const QString& url, const QStringList& fields) {
    QString output;
    RunTool(QStringLiteral("/usr/bin/python3"),
            QStringList{qEnvironmentVariable("ZV_SOURCE_DIR") + QStringLiteral("/tests/builder/data/http_post.py"), url} + fields,
            &output, 60000);
    const qsizetype nl = output.indexOf(u'\n');
    return {output.left(nl).trimmed().toInt(), nl < 0 ? QString() : output.mid(nl + 1)};
  }
  static QPair<int, QString> Get(const QString& url) { return Post(url, {QStringLiteral("--get")}); }
};

} // namespace zvtest
