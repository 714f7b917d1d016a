/*
 * Writes the PHP pages and common files of a shop into the output folder's "_iserv/".
 * SaveIServFiles, hooked into the cart pass by RegisterShopServerFiles, leads through
 * SaveShopServerFiles to Run, which lays down the common files first and then the pages the site's
 * options ask for. A page is typically a template that is loaded, has its placeholders replaced
 * and is saved. The steps share one error list, so a missing template costs its own page and the
 * pass goes on, while a failed copy of a plain file throws and ends it.
 */
#include "uzvShopServerFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVLocale.h"
#include "sDVUtils.h"
#include "uzvAppServices.h"
#include "uzvCartFiles.h"
#include "uzvEmailAccounts.h"
#include "uzvEventLog.h"
#include "uzvFolders.h"
#include "uzvJsonValues.h"
#include "uzvServiceChecks.h"
#include "uzvServiceFileSupport.h"
#include "uzvServiceFiles.h"
#include "uzvShopScriptValues.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"

using namespace zvservice;

namespace {

QString Flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The body of a JSON string.
QString JsonText(const QString& s) {
  QString out;
  out.reserve(s.size() + 8);
  for (QChar c : s) {
    switch (c.unicode()) {
    case u'"': out += QStringLiteral("\\\""); break;
    case u'\\': out += QStringLiteral("\\\\"); break;
    case u'\n': out += QStringLiteral("\\n"); break;
    case u'\r': out += QStringLiteral("\\r"); break;
    case u'\t': out += QStringLiteral("\\t"); break;
    default:
      if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
        out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
      else out += c;
    }
  }
  return out;
}

// A text inside a PHP double-quoted literal, its line breaks as escapes.
QString PhpLine(const QString& s) {
  // Php comes first so that the backslashes added below do not go through its escaping.
  QString out = Php(s);
  out.replace(QStringLiteral("\r"), QStringLiteral("\\r"));
  out.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
  return out;
}

// The main language, then every stored sub-language (enabled or not) of a multilingual site.
QStringList DeliveryLanguages(TZvSite& site) {
  // The three language arrays of ipn.php are built from this list, so they hold the same languages
  // in the same order, the main one first.
  QStringList langs{site.GetSiteISO639Code()};
  if (site.GetSiteIsMultilingual()) {
    QStringList subs;
    site.FillLanguageList(subs);
    langs << subs;
  }
  return langs;
}

// Removes every span from start through the next end (end included). Without a further end,
// the span runs to the end of the text when toEnd, else the rest is left.
QString RemoveSpans(const QString& text, const QString& start, const QStringList& ends, bool toEnd) {
  QString out;
  out.reserve(text.size());
  qsizetype from = 0;
  while (true) {
    const qsizetype at = text.indexOf(start, from);
    if (at < 0) break;
    qsizetype stop = -1, length = 0;
    for (const QString& end : ends) {
      // The search starts behind the start marker, so the two markers cannot share characters:
      // "<!-->" does not close itself.
      const qsizetype e = text.indexOf(end, at + start.size());
      // The nearest end wins. In "a//b\r\nc" with both line-break forms as ends, "\r\n" is found
      // at 4 and "\n" at 5, so the whole break goes and "ac" is left.
      if (e >= 0 && (stop < 0 || e < stop)) {
        stop = e;
        length = end.size();
      }
    }
    // Leaving from unchanged keeps the opening marker and all that follows it, which the append
    // after the loop copies.
    if (stop < 0 && !toEnd) break;
    out += text.mid(from, at - from);
    from = stop < 0 ? text.size() : stop + length;
  }
  out += text.mid(from);
  return out;
}

QString SenderAddress(TZvSite& site) {
  const QString from = site.GetMerchantEmailFrom().trimmed();
  return from.isEmpty() ? site.GetOrderFormEmail().trimmed() : from;
}

// The address ends without a slash because WriteOrderToMail adds "/_accounts.php" to it; an ending
// "/shop//" is cut to "/shop".
QString SiteAddress(TZvSite& site) {
  QString address = site.GetAbsoluteURL();
  while (address.endsWith(u'/')) address.chop(1);
  return address;
}

class TShopServerFiles {
public:
  // FDirOutput has to end with a slash already, since none is added here.
  explicit TShopServerFiles(TZvSite& site)
      : S(site), FServ(site.FDirOutput + QStringLiteral("_iserv/")), FCommon(FServ + QStringLiteral("common/")),
        FShop(FServ + QStringLiteral("zvsc/")), FIncludeCheck(ServiceIncludeCheckValue(site)),
        FSender(SenderAddress(site)),
        FAccount(TZvEmailAccount::ExportDefaultAccountAsArray(true, FSender)) {}

  QStringList Run();

private:
  // Loads a template; the pass goes on without the file when it is missing.
  bool Load(const QString& rel, QString& text) { return LoadTemplate(rel, true, text, FErrors); }
  void Write(const QString& file, const QString& text) { Save(file, text, FErrors); }
  // The credential check of the back-office pages; false (an error) when the site has none.
  bool IncludeCheck(QString& text) {
    // On false the placeholder is still in the text and the callers skip the write, so a
    // back-office page without its check value does not reach the output.
    if (FIncludeCheck.isEmpty()) {
      FErrors << QStringLiteral("The back-office pages need the site's service key");
      return false;
    }
    ReplaceFirst(text, QStringLiteral("%INCLUDE_CHECK_VAL%"), FIncludeCheck);
    return true;
  }
  // The values given here are PHP code, such as true, a number or an array, and not text for a
  // quoted literal.
  void Key(QString& text, const QString& key, const QString& value) { text = ReplaceKeyValue(text, key, value, false); }
  void CopyFolder(const QString& sub);
  void CopyPlain(const QString& name);
  void WriteCommonLibrary();
  void WriteAccounts();
  void WriteIpn();
  void WriteBackOffice();
  void WriteStockPage();
  void WriteOrderToMail();
  void WriteWithdrawal();

  TZvSite& S;
  // C++ initialises members in the order of their declaration: FServ has to stand before FCommon
  // and FShop, and FSender before FAccount, because the later ones are built from them.
  const QString FServ, FCommon, FShop, FIncludeCheck, FSender, FAccount;
  QStringList FErrors;
};

void TShopServerFiles::CopyFolder(const QString& sub) {
  const QString source = IServDir() + QStringLiteral("common/") + sub;
  // A missing folder goes straight to the log and not into FErrors, so it does not show in the
  // list Run returns.
  if (!QFileInfo(source).isDir()) {
    AppServices().Log(QStringLiteral("Missing service template folder %1").arg(QDir::toNativeSeparators(source)));
    return;
  }
  QDir().mkpath(FCommon + sub);
  CopyFindFiles(source, QStringLiteral("*.*"), FCommon + sub, false);
}

void TShopServerFiles::CopyPlain(const QString& name) {
  QDir().mkpath(FCommon);
  // The copy returns an error text, empty on success. A failure throws instead of joining FErrors,
  // so the steps of Run after this one are not carried out.
  const QString error = CopyFileReplacing(IServDir() + QStringLiteral("common/") + name, FCommon + name);
  if (!error.isEmpty()) throw EDVFileError(error);
}

void TShopServerFiles::WriteCommonLibrary() {
  QString text;
  if (Load(QStringLiteral("common/com.php"), text)) Write(FCommon + QStringLiteral("com.php"), FillServiceLibrary(S, text));
}

void TShopServerFiles::WriteAccounts() {
  const QString folder = FServ + QStringLiteral("accounts/");
  // With accounts switched off, what an earlier build left in the folder is cleared. Run calls
  // this for a published site only, so other passes leave the folder as it is.
  if (!S.GetUseAccounts()) {
    if (QFileInfo(folder).isDir() && !ClearFolder(folder))
      FErrors << QStringLiteral("Cannot empty %1").arg(QDir::toNativeSeparators(folder));
    return;
  }
  WriteAccountsBackOffice(S, FErrors);
}

void TShopServerFiles::WriteIpn() {
  QString text;
  if (!Load(QStringLiteral("common/ipn.php"), text)) return;
  ReplaceFirst(text, QStringLiteral("%MERCHANT_FROM%"), Php(FSender));
  Key(text, QStringLiteral("%MAIL_ACCOUNT%"), FAccount);
  ReplaceEvery(text, QStringLiteral("%LANG%"), Php(GetUILangCode()));
  Key(text, QStringLiteral("%MERCHANT_BCC%"), Flag(S.GetMerchantEmailBcc()));
  ReplaceFirst(text, QStringLiteral("%IPN_DEFAULT_LANG%"), Php(S.GetSiteISO639Code()));
  Key(text, QStringLiteral("%IPN_EMAIL_FDL_TITLE%"), DeliveryEmailArray(S, false));
  Key(text, QStringLiteral("%IPN_EMAIL_FDL_MSG%"), DeliveryEmailArray(S, true));
  Key(text, QStringLiteral("%IPN_SUPPORTED_LANGS%"), DeliveryLanguagesArray(S));
  Write(FCommon + QStringLiteral("ipn.php"), text);
}

void TShopServerFiles::WriteStockPage() {
  QString text;
  if (!Load(QStringLiteral("zvsc/bo_stock.php"), text)) return;
  ReplaceFirst(text, QStringLiteral("%SALT%"), Php(S.GetCtrSalt()));
  Key(text, QStringLiteral("%SKIP_SUB_PRODUCTS%"), Flag(S.GetISBOStock_SkipSubProducts()));
  // Comments are stripped before the check value goes in, so that value is not searched for
  // comment marks.
  text = StripStockPageComments(text);
  // The published page keeps its PHP and needs the credential check. Otherwise the PHP blocks are
  // cut out and the rest is saved as .html, which a browser can open without a PHP server.
  if (S.FGP_Publish) {
    if (IncludeCheck(text)) Write(FShop + QStringLiteral("bo-stock.php"), text);
  } else {
    Write(FShop + QStringLiteral("bo-stock.html"), StripPhpBlocks(text));
  }
}

void TShopServerFiles::WriteBackOffice() {
  QString text;
  if (Load(QStringLiteral("zvsc/bo.php"), text)) {
    // "dd/mm/yyyy" gives d/m/y and any other format m/d/y; in a PHP date format, y is the
    // two-digit year.
    ReplaceEvery(text, QStringLiteral("%DATEFMT%"),
                 S.GetUserDateFormat() == QLatin1String("dd/mm/yyyy") ? QStringLiteral("d/m/y") : QStringLiteral("m/d/y"));
    if (IncludeCheck(text)) Write(FShop + QStringLiteral("bo.php"), text);
  }
  if (!S.FGP_Design) {
    if (S.GetUseISForm2mailRealtimeStock()) WriteStockPage();
    // Without the real-time stock the page a former build left is replaced by an empty one.
    else if (S.FGP_Publish)
      Write(FShop + QStringLiteral("bo-stock.html"), FolderGuardPage());
  }
  if (Load(QStringLiteral("zvsc/so.php"), text)) {
    const QString message = ZvTr("Sorry, the order $oid was not found. Please contact the administrator of the website for "
                                 "further information.");
    ReplaceFirst(text, QStringLiteral("%ERROR_MSG%"), EscapePHPString(message, u'\''));
    ReplaceFirst(text, QStringLiteral("%ERROR_LANG%"), EscapePHPString(GetUILangCode(), u'\''));
    Write(FShop + QStringLiteral("so.php"), text);
  }
  if (Load(QStringLiteral("zvsc/export_csv.php"), text)) Write(FShop + QStringLiteral("export_csv.php"), text);
  Write(FShop + QStringLiteral("invoice.defaults.json"), InvoiceDefaultsJson(S));
  if (Load(QStringLiteral("zvsc/invoice.php"), text)) Write(FShop + QStringLiteral("invoice.php"), text);
  if (Load(QStringLiteral("zvsc/invoice_config.php"), text) && IncludeCheck(text))
    Write(FShop + QStringLiteral("invoice_config.php"), text);
  if (Load(QStringLiteral("zvsc/invoice_preview.php"), text)) Write(FShop + QStringLiteral("invoice_preview.php"), text);
  // The invoice layout is a plain text file, not a protected template.
  const QString layout = IServDir() + QStringLiteral("zvsc/templates/invoice_default.html");
  if (MakeFolder(FShop + QStringLiteral("templates/"), FErrors)) {
    if (QFileInfo(layout).isFile())
      Write(FShop + QStringLiteral("templates/invoice_default.html"), LoadTextFile(layout, TDVEncoding::UTF8));
    else FErrors << QStringLiteral("Missing service template %1").arg(QDir::toNativeSeparators(layout));
  }
}

void TShopServerFiles::WriteOrderToMail() {
  QString text;
  if (!Load(QStringLiteral("zvsc/o2m.php"), text)) return;
  Key(text, QStringLiteral("%REALTIME_STOCK%"), Flag(S.GetUseISForm2mailRealtimeStock()));
  Key(text, QStringLiteral("%BACKUP_ORDER%"), Flag(S.GetUseISForm2mailSaveOrders()));
  ReplaceFirst(text, QStringLiteral("%MERCHANT_TO%"), Php(S.GetOrderFormEmail().trimmed()));
  Key(text, QStringLiteral("%USE_HTTPS%"), Flag(S.FGP_SSL));
  Key(text, QStringLiteral("%ORDER_EMAIL_ADD_URL%"), Flag(S.GetOrderEmailAddURL()));
  Key(text, QStringLiteral("%MAX_PERIOD%"), QString::number(S.GetISDownloadFiles_MaxDays()));
  ReplaceFirst(text, QStringLiteral("%ACCOUNTS_URL%"),
               S.FGP_Publish && S.GetUseAccounts() ? Php(SiteAddress(S) + QStringLiteral("/_accounts.php")) : QString());
  // GetSC_UID is also what the cart script receives as %SC_STORAGE_UID%, so the browser side and
  // this page build on the same identifier.
  ReplaceFirst(text, QStringLiteral("%COOKIE_ACCOUNT_INF%"), Php(GetSC_UID(S) + QStringLiteral("-account_inf")));
  Key(text, QStringLiteral("%MAIL_ACCOUNT%"), FAccount);
  Key(text, QStringLiteral("%MERCHANT_BCC%"), Flag(S.GetMerchantEmailBcc()));
  ReplaceFirst(text, QStringLiteral("%MERCHANT_DATE_FORMAT%"), Php(S.GetUserDateFormat()));
  ReplaceFirst(text, QStringLiteral("%VO_CTR%"), Php(GetOrderCheckValue(S)));
  Write(FShop + QStringLiteral("o2m.php"), text);
}

void TShopServerFiles::WriteWithdrawal() {
  QString text;
  if (!Load(QStringLiteral("zvsc/withdrawal.php"), text)) return;
  ReplaceFirst(text, QStringLiteral("%MERCHANT_TO%"), Php(S.GetOrderFormEmail().trimmed()));
  Key(text, QStringLiteral("%MAIL_ACCOUNT%"), FAccount);
  ReplaceFirst(text, QStringLiteral("%WITHDRAWAL_DAYS%"), QString::number(S.GetISWithdrawalDays()));
  ReplaceFirst(text, QStringLiteral("%MERCHANT_DATE_FORMAT%"), Php(S.GetUserDateFormat()));
  ReplaceFirst(text, QStringLiteral("%BLOCK_OUT_OF_WINDOW%"), Flag(S.GetISWithdrawalBlockOutOfWindow()));
  // Seller name and address are escaped for single-quoted PHP literals, unlike the texts put
  // through Php above. The escaping has to match the quotes used in the template.
  ReplaceFirst(text, QStringLiteral("%SELLER_NAME%"), EscapePHPString(S.GetOrganizationName(), u'\''));
  ReplaceFirst(text, QStringLiteral("%SELLER_URL%"), EscapePHPString(SiteAddress(S), u'\''));
  Write(FShop + QStringLiteral("withdrawal.php"), text);
}

QStringList TShopServerFiles::Run() {
  if (DebugMode() > 0) LogEvent(QStringLiteral("GenerateCartFiles.SaveIServFiles"));
  // Stops before the first write: with an empty output folder the paths would be relative to the
  // program's current directory.
  if (S.FDirOutput.isEmpty()) return {QStringLiteral("The shop's server files have no output folder")};
  // The pages below include the common library and its helpers.
  SiteServiceFiles().IS_GenerateCommonFiles(S);
  CopyFolder(QStringLiteral("css/"));
  CopyFolder(QStringLiteral("icons/"));
  CopyPlain(QStringLiteral("getip.php"));
  CopyPlain(QStringLiteral("chkdirs.php"));
  WriteCommonLibrary();
  // The folder is made before the pages that go into it. The index.html lets a web server answer a
  // request for the folder with that page instead of a list of its files.
  if (MakeFolder(FShop, FErrors)) SaveAnsi(FShop + QStringLiteral("index.html"), zvservice::FolderGuardPage(), FErrors);
  if (S.FGP_Publish) WriteAccounts();
  if (S.GetUseISDownloadFilesOrders()) WriteIpn();
  if (S.GetUseISForm2mailSaveOrders()) WriteBackOffice();
  if (S.GetUseISForm2mailForOrders()) WriteOrderToMail();
  if (S.GetUseISForm2mailSaveOrders() && S.GetUseISWithdrawal()) WriteWithdrawal();
  for (const QString& e : FErrors) AppServices().Log(e);
  return FErrors;
}

} // namespace

QStringList SaveShopServerFiles(TZvSite& site) { return TShopServerFiles(site).Run(); }

// Stops at the first failure, adds it to the caller's list and returns false. The template and the
// service key are checked before the folder is made, so a site without a key gets nothing written
// here.
bool WriteAccountsBackOffice(TZvSite& site, QStringList& errors) {
  const QString file = site.FDirOutput + QStringLiteral("_iserv/accounts/bo.php");
  QString text;
  if (!LoadTemplate(QStringLiteral("accounts/bo.php"), true, text, errors)) return false;
  const QString includeCheck = ServiceIncludeCheckValue(site);
  if (includeCheck.isEmpty()) {
    errors << QStringLiteral("The back-office pages need the site's service key");
    return false;
  }
  const QString currency = site.GetSiteCurrencyString();
  const QString format = site.GetSiteCurrencyFormat() == QLatin1String("before")
                             ? currency + QStringLiteral("{P}")
                             : QStringLiteral("{P}") + EscapeJSString(currency, QStringLiteral("<br>"));
  ReplaceFirst(text, QStringLiteral("%CURRENCY_FMT%"), Php(format));
  ReplaceFirst(text, QStringLiteral("%DECIMAL_SYMB%"), Php(site.GetSiteDecimalSeparator()));
  text = ReplaceKeyValue(text, QStringLiteral("%DECIMAL_NB%"), QString::number(site.GetSiteCurrencyDecimals()), false);
  // Two layers of escaping, the script string first and the PHP literal around it second, because
  // PHP takes its own layer off before the browser reads the script.
  ReplaceFirst(text, QStringLiteral("%ADMIN_LOGIN%"), Php(EscapeJSString(site.GetISAdminLogin(), QStringLiteral("<br>"))));
  ReplaceFirst(text, QStringLiteral("%INCLUDE_CHECK_VAL%"), includeCheck);
  if (!MakeFolder(QFileInfo(file).absolutePath() + u'/', errors)) return false;
  return Save(file, text, errors);
}

void SaveIServFiles(TZvCartPass& pass) { SaveShopServerFiles(pass.Site); }

QString InvoiceDefaultsJson(TZvSite& site) {
  QString address = site.GetOrganizationAddress();
  // Pairs are turned first. Replacing the lone carriage returns first would make two line feeds
  // out of "\r\n" and put a blank line into the address.
  address.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  address.replace(u'\r', u'\n');
  const QString icon = site.GetFaviconExPath(true);
  const QLocale locale = QLocaleFromLCID(site.GetSiteLCID());
  // A list of pairs keeps the keys in this order in the file. Values without a source are written
  // as empty strings, so their keys still exist. The icon path gets three steps up, which is the
  // way from "_iserv/zvsc/templates/" back to the output folder.
  const QList<QPair<QString, QString>> lines = {
      {QStringLiteral("company_name"), site.GetOrganizationName()},
      {QStringLiteral("company_address"), address},
      {QStringLiteral("company_siret"), QString()},
      {QStringLiteral("company_vat"), QString()},
      {QStringLiteral("company_phone"), QString()},
      {QStringLiteral("company_email"), site.GetOrderFormEmail()},
      {QStringLiteral("company_logo_url"), icon.isEmpty() ? QString() : QStringLiteral("../../../") + icon},
      {QStringLiteral("currency_symbol"), site.GetSiteCurrencyString().trimmed()},
      {QStringLiteral("currency_position"), site.GetSiteCurrencyFormat()},
      {QStringLiteral("decimal_separator"), site.GetSiteDecimalSeparator()},
      {QStringLiteral("thousands_separator"), locale.groupSeparator()},
  };
  QString out = QStringLiteral("{");
  for (qsizetype i = 0; i < lines.size(); ++i) {
    out += QStringLiteral("\r\n    \"") + lines[i].first + QStringLiteral("\": \"") + JsonText(lines[i].second) + u'"';
    if (i + 1 < lines.size()) out += u',';
  }
  return out + QStringLiteral("\r\n}");
}

// Returns PHP source, for example array( "en" => "Hello","fr" => "Bonjour" ). The flag chooses
// between the message texts and the titles, so two calls give two arrays with the same keys.
QString DeliveryEmailArray(TZvSite& site, bool message) {
  QStringList entries;
  for (const QString& lang : DeliveryLanguages(site)) {
    const QString text = message ? site.GetDeliveryEmailMsg(lang, false) : site.GetDeliveryEmailTitle(lang, false);
    entries << u'"' + Php(lang) + QStringLiteral("\" => \"") + PhpLine(text) + u'"';
  }
  return QStringLiteral("array( ") + entries.join(u',') + QStringLiteral(" )");
}

QString DeliveryLanguagesArray(TZvSite& site) {
  QStringList entries;
  for (const QString& lang : DeliveryLanguages(site)) entries << u'"' + Php(lang) + u'"';
  return QStringLiteral("array( ") + entries.join(u',') + QStringLiteral(" )");
}

QString StripStockPageComments(const QString& text) {
  // Markup comments go first, so that a "//" inside one goes with it. The other way round, the
  // "//" in "<!-- a // b -->" would take the closing mark away and leave the comment open.
  const QString noMarkup = RemoveSpans(text, QStringLiteral("<!--"), {QStringLiteral("-->")}, false);
  return RemoveSpans(noMarkup, QStringLiteral("//"), {QStringLiteral("\r\n"), QStringLiteral("\n")}, true);
}

QString StripPhpBlocks(const QString& text) {
  QString out = text;
  // Blocks that open and close at a line end go first, together with their line breaks, so they
  // leave no blank lines: "<?php\n$a=1;\n?>\nb" becomes "b". The last pass takes the closed blocks
  // that remain, such as those within a line: "a<?= $x ?>b" becomes "ab".
  for (const QString& open : {QStringLiteral("<?php\r\n"), QStringLiteral("<?php\n")})
    out = RemoveSpans(out, open, {QStringLiteral("?>\r\n"), QStringLiteral("?>\n")}, false);
  return RemoveSpans(out, QStringLiteral("<?"), {QStringLiteral("?>")}, false);
}

// Has to run before the cart pass, which reaches the server files through this hook. It replaces
// whatever function was registered there.
void RegisterShopServerFiles() { CartFileSteps().SaveIServFiles = SaveIServFiles; }
