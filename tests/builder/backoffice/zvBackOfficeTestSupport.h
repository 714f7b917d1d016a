// The shop's back office on a published site: the common service files made by the service
// generator, the back-office pages under "_iserv/zvsc/" filled from the shipped templates, a
// fixture price list, orders stored through the common library, and php -S on loopback.
#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QProcessEnvironment>

#include "sDVLocale.h"
#include "sDVUtils.h"
#include "uzvJsonValues.h"
#include "uzvPriceList.h"
#include "uzvProductData.h"
#include "uzvServiceChecks.h"
#include "uzvServiceFileSupport.h"
#include "zvServiceTestSupport.h"

namespace zvtest {

// Removes every span from start through the next end (both included); a start without an
// end is left as it is.
inline void RemoveSpans(QString& text, const QString& start, const QString& end) {
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = text.indexOf(start, from);
    if (at < 0) return;
    const qsizetype stop = text.indexOf(end, at + start.size());
    if (stop < 0) return;
    text.remove(at, stop + end.size() - at);
    from = at;
  }
}

inline QString JsonQuoted(QString s) { return s.replace(u'"', QStringLiteral("\\\"")); }

// The back-office files of the shop as the shop generator writes them when orders are saved
// on the server: placeholders, the stock page's stripping and "invoice.defaults.json".
inline void FillBackOfficeFiles(TZvSite& site) {
  const QString from = IServDir() + QStringLiteral("zvsc/");
  const QString to = site.FDirOutput + QStringLiteral("_iserv/zvsc/");
  QDir().mkpath(to + QStringLiteral("templates"));
  const QString check = ServiceIncludeCheckValue(site);
  const auto read = [&](const char* name) { return QString::fromUtf8(ReadBytes(from + QLatin1String(name))); };
  const auto write = [&](const QString& name, const QString& text) { WriteBytes(to + name, text.toUtf8()); };

  WriteBytes(to + QStringLiteral("index.html"), "<html></html>");
  QString bo = read("bo.php");
  zvservice::ReplaceEvery(bo, QStringLiteral("%DATEFMT%"),
               site.GetUserDateFormat() == QLatin1String("dd/mm/yyyy") ? QStringLiteral("d/m/y") : QStringLiteral("m/d/y"));
  ReplaceFirst(bo, QStringLiteral("%INCLUDE_CHECK_VAL%"), check);
  write(QStringLiteral("bo.php"), bo);

  if (!site.FGP_Design && site.GetUseISForm2mailRealtimeStock()) {
    QString stock = read("bo_stock.php");
    ReplaceFirst(stock, QStringLiteral("%SALT%"), site.GetCtrSalt());
    stock = ReplaceKeyValue(stock, QStringLiteral("%SKIP_SUB_PRODUCTS%"),
                            site.GetISBOStock_SkipSubProducts() ? QStringLiteral("true") : QStringLiteral("false"), false);
    RemoveSpans(stock, QStringLiteral("<!--"), QStringLiteral("-->"));
    RemoveSpans(stock, QStringLiteral("//"), QStringLiteral("\r\n"));
    if (site.FGP_Publish) {
      ReplaceFirst(stock, QStringLiteral("%INCLUDE_CHECK_VAL%"), check);
      write(QStringLiteral("bo-stock.php"), stock);
    } else {
      RemoveSpans(stock, QStringLiteral("<?php\r\n"), QStringLiteral("?>\r\n"));
      RemoveSpans(stock, QStringLiteral("<?"), QStringLiteral("?>"));
      write(QStringLiteral("bo-stock.html"), stock);
    }
  } else if (!site.FGP_Design && site.FGP_Publish) {
    write(QStringLiteral("bo-stock.html"), QStringLiteral("<?php ?>"));
  }

  write(QStringLiteral("export_csv.php"), read("export_csv.php"));
  const QString crlf = QStringLiteral("\r\n");
  QString address = site.GetOrganizationAddress();
  address.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  address.replace(crlf, QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
  const QString icon = site.GetFaviconExPath(true);
  const QStringList lines = {
      QStringLiteral("{"),
      QStringLiteral("    \"company_name\": \"%1\",").arg(JsonQuoted(site.GetOrganizationName())),
      QStringLiteral("    \"company_address\": \"%1\",").arg(address),
      QStringLiteral("    \"company_siret\": \"\","),
      QStringLiteral("    \"company_vat\": \"\","),
      QStringLiteral("    \"company_phone\": \"\","),
      QStringLiteral("    \"company_email\": \"%1\",").arg(JsonQuoted(site.GetOrderFormEmail())),
      QStringLiteral("    \"company_logo_url\": \"%1\",").arg(icon.isEmpty() ? QString() : QStringLiteral("../../../") + icon),
      QStringLiteral("    \"currency_symbol\": \"%1\",").arg(JsonQuoted(site.GetSiteCurrencyString().trimmed())),
      QStringLiteral("    \"currency_position\": \"%1\",").arg(site.GetSiteCurrencyFormat()),
      QStringLiteral("    \"decimal_separator\": \"%1\",").arg(site.GetSiteDecimalSeparator()),
      QStringLiteral("    \"thousands_separator\": \"%1\"").arg(QLocaleFromLCID(site.GetSiteLCID()).groupSeparator()),
      QStringLiteral("}")};
  write(QStringLiteral("invoice.defaults.json"), lines.join(crlf));
  write(QStringLiteral("invoice.php"), read("invoice.php"));
  QString config = read("invoice_config.php");
  ReplaceFirst(config, QStringLiteral("%INCLUDE_CHECK_VAL%"), check);
  write(QStringLiteral("invoice_config.php"), config);
  write(QStringLiteral("invoice_preview.php"), read("invoice_preview.php"));
  write(QStringLiteral("templates/invoice_default.html"), read("templates/invoice_default.html"));
}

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
  // The common service files and the shop's back office of the current mode.
  void Generate() {
    FSite->F_IS_GenerateCommonFiles = false;
    FGen.IS_GenerateCommonFiles(*FSite);
    ASSERT_TRUE(FGen.LastErrors().isEmpty()) << FGen.LastErrors().join(u'\n').toStdString();
    FillBackOfficeFiles(*FSite);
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
    EXPECT_TRUE(php.waitForFinished(20000));
    const QString id = QString::fromUtf8(php.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{8}-[0-9]{6}-[0-9A-F]{4}$")).match(id).hasMatch())
        << id.toStdString() << php.readAllStandardError().toStdString();
    return id;
  }
  // php -S over the output folder with several workers (so that requests can run at once);
  // its base address.
  QString StartBackOfficeServer() {
    const int port = FreePort();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PHP_CLI_SERVER_WORKERS"), QStringLiteral("4"));
    FWeb.setProcessEnvironment(env);
    Start(FWeb, QStringLiteral("php"),
          {QStringLiteral("-d"), QStringLiteral("opcache.enable=0"), QStringLiteral("-S"),
           QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-t"), Out(QString())});
    WaitForPort(port);
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
  }
};

} // namespace zvtest
