// The shop's server files: which files each mode and setting writes, the values put into
// them (also hostile texts, checked by php -l), the stock page's comment stripping, the date
// format, the accounts folder, the languages of the paid-download notice and the invoice
// defaults.
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "sDVXML.h"
#include "zvShopServerTestSupport.h"
#include "uzvServiceFileSupport.h"

namespace test_uzvShopServerFiles {

namespace {

// Generates a test site's shop server files and checks what lands in the _iserv output folder.
// Each case sets options on the shared FSite, in places replaces a template with PutIServ, calls
// Generate(), then reads the result through Serv() and Has(). Options, templates and mode must be
// in place before Generate(), which looks at the publish flag to decide whether the common files
// are made too. Where a script must be valid PHP it is linted, and one page is also run.
class IServFilesTest : public zvtest::ShopServerTest {};

// Expected in each row of the table below, even the one with orders, stock and accounts all off.
const QStringList kAlways = {"common/css/admin.css", "common/icons/admin.svg", "common/getip.php",
                             "common/chkdirs.php", "common/com.php", "zvsc/index.html"};
// Tied to saved orders: the rows that save them list these as present, and the last row, which
// doesn't, lists them as absent.
const QStringList kOrders = {"zvsc/bo.php", "zvsc/so.php", "zvsc/export_csv.php", "zvsc/invoice.defaults.json",
                             "zvsc/invoice.php", "zvsc/invoice_config.php", "zvsc/invoice_preview.php",
                             "zvsc/templates/invoice_default.html"};

TEST_F(IServFilesTest, EachModeAndSettingWritesItsFiles) {
  struct Case {
    const char* mode;
    // The rows fill these flags by position, so a flag added or moved here shifts the meaning of
    // each row without a compile error.
    bool saveOrders, realtime, withdrawal, downloads, accounts;
    // A file in neither list is not checked: the design row, for instance, says nothing about
    // accounts/bo.php.
    QStringList present, absent;
  };
  // The stock page shows how mode and setting combine. With realtime stock, publish writes
  // bo-stock.php and preview bo-stock.html; without it, publish with saved orders still writes a
  // bo-stock.html, and preview writes neither. The last row asks for withdrawal without saved
  // orders, and withdrawal.php must stay out while o2m.php is still written.
  const QList<Case> cases = {
      {"publish", true, true, true, true, true,
       kAlways + kOrders + QStringList{"zvsc/bo-stock.php", "zvsc/o2m.php", "zvsc/withdrawal.php", "common/ipn.php", "accounts/bo.php"},
       {"zvsc/bo-stock.html"}},
      {"preview", true, true, true, true, true,
       kAlways + kOrders + QStringList{"zvsc/bo-stock.html", "zvsc/o2m.php", "zvsc/withdrawal.php", "common/ipn.php"},
       {"zvsc/bo-stock.php", "accounts/bo.php"}},
      {"design", true, true, false, false, false, kAlways + kOrders + QStringList{"zvsc/o2m.php"},
       {"zvsc/bo-stock.php", "zvsc/bo-stock.html", "zvsc/withdrawal.php", "common/ipn.php"}},
      {"publish", true, false, false, false, false, kAlways + kOrders + QStringList{"zvsc/bo-stock.html", "zvsc/o2m.php"},
       {"zvsc/bo-stock.php", "zvsc/withdrawal.php", "accounts/bo.php"}},
      {"preview", true, false, false, false, false, kAlways + kOrders, {"zvsc/bo-stock.php", "zvsc/bo-stock.html"}},
      {"publish", false, false, true, false, false, kAlways + QStringList{"zvsc/o2m.php"}, kOrders + QStringList{"zvsc/withdrawal.php"}},
  };
  for (const Case& c : cases) {
    const QString label = QStringLiteral("%1 orders=%2 stock=%3").arg(QLatin1String(c.mode)).arg(c.saveOrders).arg(c.realtime);
    // Without this a file of the row before would remain: bo-stock.php of the first row would fail
    // the second, which wants it absent.
    DeleteFolderTree(Out(QStringLiteral("_iserv")));
    SetPass(QLatin1String(c.mode));
    FSite->SetUseISForm2mailSaveOrders(c.saveOrders);
    FSite->SetUseISForm2mailRealtimeStock(c.realtime);
    FSite->SetUseISWithdrawal(c.withdrawal);
    FSite->SetUseISDownloadFilesOrders(c.downloads);
    FSite->SetUseAccounts(c.accounts);
    const QStringList errors = Generate();
    EXPECT_TRUE(errors.isEmpty()) << label.toStdString() << ": " << errors.join(u'\n').toStdString();
    for (const QString& f : c.present) EXPECT_TRUE(Has(f)) << label.toStdString() << " misses " << f.toStdString();
    for (const QString& f : c.absent) EXPECT_FALSE(Has(f)) << label.toStdString() << " has " << f.toStdString();
    EXPECT_EQ(zvtest::Text(Serv(QStringLiteral("zvsc/index.html"))), zvservice::FolderGuardPage());
    // Here bo-stock.html is only the folder guard page, whereas in a preview with realtime stock
    // the same name holds the stock page itself.
    if (QLatin1String(c.mode) == QLatin1String("publish") && !c.realtime && c.saveOrders) {
      EXPECT_EQ(zvtest::Text(Serv(QStringLiteral("zvsc/bo-stock.html"))), zvservice::FolderGuardPage());
    }
    if (QLatin1String(c.mode) != QLatin1String("design")) ExpectPhpLints(Out(QStringLiteral("_iserv/zvsc")));
  }
}

TEST_F(IServFilesTest, HostileTextsStayInsideTheirLiterals) {
  zvtest::NeedPeer("php");
  // Each piece breaks a different context: the apostrophe and the double quote end a literal, the
  // backslash escapes what follows, $x and {$y} interpolate between double quotes, and ?> leaves
  // PHP.
  const QString hostile = QStringLiteral("O'Brien \\ \"$x\" {$y} ?> <?php");
  FSite->SetOrganizationName(hostile);
  FSite->SetOrganizationAddress(hostile + QStringLiteral("\r\nline 2"));
  FSite->SetOrderFormEmail(QStringLiteral("shop'\"$x@example.com"));
  FSite->SetMerchantEmailFrom(QStringLiteral("from\"$y@example.com"));
  FSite->SetUserDateFormat(QStringLiteral("dd/mm/yyyy\"$z"));
  // These options are on so that the scripts that carry the texts are written at all.
  FSite->SetUseISForm2mailRealtimeStock(true);
  FSite->SetUseISWithdrawal(true);
  FSite->SetUseISDownloadFilesOrders(true);
  FSite->SetUseAccounts(true);
  FSite->SetDeliveryEmailTitle(hostile);
  const QStringList errors = Generate();
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
  // A lint proves only the syntax: an unescaped $x inside double quotes would pass it, which is
  // why the withdrawal page is also run below.
  ExpectPhpLints(Out(QStringLiteral("_iserv")));
  // The seller's name as the withdrawal page prints it.
  QString output;
  // The command line sets no REQUEST_METHOD, so the snippet supplies it before requiring the page,
  // whose path is the first argument after the "--".
  ASSERT_EQ(zvtest::RunTool(QStringLiteral("php"),
                            {QStringLiteral("-r"), QStringLiteral("$_SERVER['REQUEST_METHOD'] = 'GET'; require $argv[1];"),
                             QStringLiteral("--"), Serv(QStringLiteral("zvsc/withdrawal.php"))},
                            &output),
            0)
      << output.toStdString();
  // Quotes and angle brackets arrive as HTML entities, while the backslash, $x and {$y} arrive
  // unchanged, so PHP interpolated nothing.
  EXPECT_TRUE(output.contains(QStringLiteral("O&#039;Brien \\ &quot;$x&quot; {$y} ?&gt; &lt;?php"))) << output.toStdString();
  const QJsonObject invoice = QJsonDocument::fromJson(zvtest::ReadBytes(Serv(QStringLiteral("zvsc/invoice.defaults.json")))).object();
  EXPECT_EQ(invoice.value(QStringLiteral("company_name")).toString(), hostile);
  // The address went in with CR LF and comes back with a single LF.
  EXPECT_EQ(invoice.value(QStringLiteral("company_address")).toString(), hostile + QStringLiteral("\nline 2"));
}

TEST_F(IServFilesTest, TheStockPageLosesItsCommentsAndThePreviewItsPhp) {
  PutIServ("zvsc/bo_stock.php",
           "<?php\r\n"
           "define( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );\r\n"
           "$salt = \"%SALT%\"; $skip = \"%SKIP_SUB_PRODUCTS%\";\r\n"
           "// a comment line\r\n"
           "$kept = 1;\r\n"
           "?>\r\n"
           "<html><!-- a note --><body><? echo 1; ?>stock\r\n"
           "<a href=\"https://example.com/x\">link</a> rest\r\n"
           "<p>end</p></body></html>");
  FSite->SetUseISForm2mailRealtimeStock(true);
  FSite->SetISBOStock_SkipSubProducts(true);

  SetPass(QStringLiteral("publish"));
  ASSERT_TRUE(Generate().isEmpty());
  const QString page = zvtest::Text(Serv(QStringLiteral("zvsc/bo-stock.php")));
  EXPECT_FALSE(page.contains(QStringLiteral("a comment line")));
  EXPECT_FALSE(page.contains(QStringLiteral("a note")));
  EXPECT_TRUE(page.contains(QStringLiteral("$kept = 1;\r\n?>"))) << page.toStdString();
  // Stripping from // runs to the end of the line, its line break included, and applies in the
  // HTML part too. The link line is therefore cut after "https:" and the next line joins it.
  EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"https:<p>end</p>"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("'") + ServiceIncludeCheckValue(*FSite) + QStringLiteral("'")));
  EXPECT_TRUE(page.contains(QStringLiteral("$salt = \"") + EscapePHPString(FSite->GetCtrSalt()) + u'"'));
  // The quotes around the placeholder go with it, so the script gets a real boolean and not the
  // text "true".
  EXPECT_TRUE(page.contains(QStringLiteral("$skip = true;"))) << page.toStdString();
  ExpectPhpLints(Out(QStringLiteral("_iserv/zvsc")));

  SetPass(QStringLiteral("preview"));
  ASSERT_TRUE(Generate().isEmpty());
  // The preview is plain HTML: both PHP blocks are gone, the first with the line break after it,
  // so the page starts at <html>.
  EXPECT_EQ(zvtest::Text(Serv(QStringLiteral("zvsc/bo-stock.html"))),
            QStringLiteral("<html><body>stock\r\n<a href=\"https:<p>end</p></body></html>"));
}

TEST_F(IServFilesTest, OnlyDayFirstDatesGiveTheDayFirstFormat) {
  // Two placeholders on one line show that each occurrence is replaced, not just the first.
  PutIServ("zvsc/bo.php", "<?php\ndefine( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );\n$a = '%DATEFMT%'; $b = '%DATEFMT%';\n");
  // Only dd/mm/yyyy gives d/m/y; the dotted day-first format gets m/d/y like the remaining two.
  for (const auto& [format, expected] : {std::pair{"dd/mm/yyyy", "d/m/y"}, {"mm/dd/yyyy", "m/d/y"}, {"dd.mm.yyyy", "m/d/y"},
                                         {"yyyy-mm-dd", "m/d/y"}}) {
    FSite->SetUserDateFormat(QLatin1String(format));
    // The output is not cleared between formats, so each run must overwrite the bo.php of the one
    // before.
    ASSERT_TRUE(Generate().isEmpty());
    const QString page = zvtest::Text(Serv(QStringLiteral("zvsc/bo.php")));
    EXPECT_TRUE(page.contains(QStringLiteral("$a = '%1'; $b = '%1';").arg(QLatin1String(expected)))) << format;
  }
}

TEST_F(IServFilesTest, AccountsAreEmptiedOnlyWhenPublishing) {
  // A stand-in whose literals show each value as it is filled in.
  PutIServ("accounts/bo.php", "<?php\ndefine( 'ZV_INCLUDE_CHECK', '%INCLUDE_CHECK_VAL%' );\n$c = \"%CURRENCY_FMT%\";\n"
                              "$d = \"%DECIMAL_SYMB%\";\n$n = \"%DECIMAL_NB%\";\n$l = \"%ADMIN_LOGIN%\";\n");
  FSite->SetUseAccounts(false);
  // Leftovers of an earlier publication, written straight into the output while accounts are off.
  // The preview must leave them alone; publishing must remove the script and the whole data
  // folder.
  zvtest::WriteBytes(Serv(QStringLiteral("accounts/bo.php")), "old");
  zvtest::WriteBytes(Serv(QStringLiteral("accounts/data/a.json")), "{}");
  SetPass(QStringLiteral("preview"));
  ASSERT_TRUE(Generate().isEmpty());
  EXPECT_TRUE(Has(QStringLiteral("accounts/bo.php")));
  EXPECT_TRUE(Has(QStringLiteral("accounts/data/a.json")));
  SetPass(QStringLiteral("publish"));
  ASSERT_TRUE(Generate().isEmpty());
  EXPECT_FALSE(Has(QStringLiteral("accounts/bo.php")));
  EXPECT_FALSE(Has(QStringLiteral("accounts/data")));

  FSite->SetUseAccounts(true);
  FSite->SetISAdminLogin(QStringLiteral("ad\"min$"));
  ASSERT_TRUE(Generate().isEmpty());
  const QString page = zvtest::Text(Serv(QStringLiteral("accounts/bo.php")));
  // The number of decimals loses the template's quotes and stands as a bare number.
  EXPECT_TRUE(page.contains(QStringLiteral("$n = %1;").arg(FSite->GetSiteCurrencyDecimals()))) << page.toStdString();
  // Between its quotes the script holds ad\\\"min\$, which PHP reads as ad\"min$.
  EXPECT_TRUE(page.contains(QStringLiteral("$l = \"ad\\\\\\\"min\\$\";"))) << page.toStdString();
  ExpectPhpLints(Out(QStringLiteral("_iserv/accounts")));
}

TEST_F(IServFilesTest, ThePaymentNoticeListsEveryStoredLanguage) {
  FSite->SetSiteIsMultilingual(true);
  FSite->AddLanguage(QStringLiteral("fr"));
  FSite->AddLanguage(QStringLiteral("de"));
  // A disabled language still counts as stored, so "de" must appear in the arrays below.
  FSite->GetLanguageTag(QStringLiteral("de"))->WriteBool(QStringLiteral("disabled"), true);
  FSite->SetUseISDownloadFilesOrders(true);
  ASSERT_TRUE(Generate().isEmpty());
  const QString main = FSite->GetSiteISO639Code();
  // The main language comes first, then the others in the order they were added.
  EXPECT_EQ(DeliveryLanguagesArray(*FSite), QStringLiteral("array( \"%1\",\"fr\",\"de\" )").arg(main));
  const QString titles = DeliveryEmailArray(*FSite, false);
  EXPECT_TRUE(titles.startsWith(QStringLiteral("array( \"%1\" => \"").arg(main))) << titles.toStdString();
  // The French title comes from the delivery e-mail texts that the fixture's SetUp copies into the
  // locale folder.
  EXPECT_TRUE(titles.contains(QStringLiteral(",\"fr\" => \"Votre téléchargement"))) << titles.toStdString();
  EXPECT_TRUE(titles.contains(QStringLiteral(",\"de\" => \""))) << titles.toStdString();
  EXPECT_TRUE(titles.endsWith(QStringLiteral("\" )")));
  // Messages over several lines stay on one line of the script.
  EXPECT_FALSE(DeliveryEmailArray(*FSite, true).contains(u'\n'));
  const QString ipn = zvtest::Text(Serv(QStringLiteral("common/ipn.php")));
  EXPECT_TRUE(ipn.contains(QStringLiteral("'langs' => ") + DeliveryLanguagesArray(*FSite) + u',')) << ipn.toStdString();
  ExpectPhpLints(Out(QStringLiteral("_iserv/common")));

  // The added languages are still stored, but with the multilingual setting off only the main one
  // is listed.
  FSite->SetSiteIsMultilingual(false);
  EXPECT_EQ(DeliveryLanguagesArray(*FSite), QStringLiteral("array( \"%1\" )").arg(main));
}

TEST_F(IServFilesTest, InvoiceDefaultsKeepTheirLayout) {
  FSite->SetOrganizationName(QStringLiteral("Shop \"One\""));
  FSite->SetOrganizationAddress(QStringLiteral("1 Main Street\r\n75001 Paris\\"));
  const QString json = InvoiceDefaultsJson(*FSite);
  const QStringList lines = json.split(QStringLiteral("\r\n"));
  // Two braces and eleven fields, with no line break after the closing brace. A raw CR LF left
  // inside a value would raise the count.
  ASSERT_EQ(lines.size(), 13) << json.toStdString();
  EXPECT_EQ(lines.first(), QStringLiteral("{"));
  EXPECT_EQ(lines.last(), QStringLiteral("}"));
  EXPECT_EQ(lines[1], QStringLiteral("    \"company_name\": \"Shop \\\"One\\\"\","));
  // The CR LF becomes the two characters \n, and the final backslash is doubled; left single, it
  // would escape the closing quote.
  EXPECT_EQ(lines[2], QStringLiteral("    \"company_address\": \"1 Main Street\\n75001 Paris\\\\\","));
  EXPECT_EQ(lines[3], QStringLiteral("    \"company_siret\": \"\","));
  EXPECT_TRUE(lines[11].startsWith(QStringLiteral("    \"thousands_separator\": \"")));
  // This is the last field, and JSON allows no comma before the closing brace.
  EXPECT_FALSE(lines[11].endsWith(u','));
  QJsonParseError error;
  QJsonDocument::fromJson(json.toUtf8(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError);
}

} // namespace

} // namespace test_uzvShopServerFiles
