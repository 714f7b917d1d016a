/*
 * Builds the ".htaccess" text in one growing string and, with custom error pages on, first writes
 * a PHP script made from a template. GenerateHtAccess drives it: the user's text is read, the
 * script written, then the ErrorDocument lines, the missing security headers and the rule for
 * temporary copies are appended in that order. IsHttpErrorHandled decides for both the script's
 * branches and the ErrorDocument lines, so a code the server sends to the script has its branch
 * there. A failure while the script is made or written leaves ".htaccess" unwritten.
 */
#include "uzvHtAccess.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>

#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "uzvMessagePage.h"
#include "uzvServiceFileSupport.h"
#include "uzvSite.h"
#include "uzvSiteFilesCommon.h"
#include "uzvTopic.h"

using namespace zvsitefiles;

namespace {

// An entry added here needs HttpErrorCount raised with it: more entries than the count do not
// compile, fewer leave a tail with code 0 and a null description.
const TZvHttpError kHttpErrors[HttpErrorCount] = {
    {400, "Bad Request"},
    {401, "Page Unauthorized"},
    {402, "Payment Required"},
    {403, "Page Forbidden"},
    {404, "Page Not Found"},
    {405, "Method Not Allowed"},
    {406, "Request Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Resquested resource no longer available"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Requested Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
};

// Names the template, the output file and the target of the ErrorDocument lines alike; the robots
// file spells the same name out in its Disallow line, so both must change together.
const QString kScript = QStringLiteral("_error-msg.php");

// The user's text: the encoding of its byte-order mark, else UTF-8 when the bytes are
// well-formed UTF-8, else the system code page.
QString ReadUserText(const QString& fileName) {
  const QByteArray bytes = LoadFileBytes(fileName);
  if (bytes.isEmpty()) return QString();
  TDVEncoding encoding = TDVEncoding::None;
  // A byte-order mark leaves the encoding at None, so the choice falls to DecodeTextFile. Without
  // one the bytes are decoded once as a test: plain ASCII passes as UTF-8, while a lone E9 byte
  // before a letter fails and stays None. Stateless makes a sequence cut off at the end count as
  // an error too.
  if (!bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(bytes);
    if (!utf8.hasError()) encoding = TDVEncoding::UTF8;
  }
  return DecodeTextFile(bytes, encoding);
}

// The placeholders of the template filled in one pass, so a value never fills another.
QString FillTemplate(const QString& text, const QHash<QString, QString>& values) {
  // A name missing from values is skipped without moving "at", so its text is copied unchanged
  // with the next piece: "a%X%b%LANG%c" with only LANG = "en" gives "a%X%ben" and then "c".
  static const QRegularExpression placeholder(QStringLiteral("%([A-Z_]+)%"));
  QString r;
  qsizetype at = 0;
  for (auto it = placeholder.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const auto value = values.constFind(m.captured(1));
    if (value == values.cend()) continue;
    r += text.mid(at, m.capturedStart() - at) + *value;
    at = m.capturedEnd();
  }
  return r + text.mid(at);
}

// The word for "Error" from the site's own texts, with the English word when the site has none, so
// that the message pages' addresses never get an empty title.
QString ErrorText(const TZvSite& site) {
  const QString text = site._LC(QStringLiteral("Error"));
  return text.isEmpty() ? QStringLiteral("Error") : text;
}

QString ErrorPageScript(TZvSite& site, const QString& indexPage, const QString& baseURL, const QString& errList) {
  QString text;
  QStringList errors;
  if (!zvservice::LoadTemplate(QStringLiteral("errorpage/") + kScript, true, text, errors))
    throw EDVFileError(errors.join(QLatin1Char('\n')));
  // Every line ends with CR LF but the last.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  // CR LF was reduced to LF above; otherwise each existing CR LF would turn into CR CR LF here.
  text.replace(QStringLiteral("\n"), kCrLf);
  // The template keeps the branches' placeholder in a comment, so that it is valid PHP itself.
  text.replace(QStringLiteral("/*%ERROR_BRANCHES%*/"), QStringLiteral("%ERROR_BRANCHES%"));

  // One PHP "if" per handled code, each setting $redirecturl to the message page for a text such
  // as "Error 404". The address stands in single quotes and is escaped for them, so an apostrophe
  // in it cannot end the string.
  QString branches;
  const QString error = ErrorText(site);
  for (int i = 0; i < HttpErrorCount; ++i) {
    const QString code = QString::number(kHttpErrors[i].Code);
    if (!IsHttpErrorHandled(site, code, errList)) continue;
    const QString url = MakeMsgPageURL(site, error, QStringLiteral(" "), error + u' ' + code, true);
    branches += QStringLiteral("if( $HttpStatus == ") + code + QStringLiteral(") {") + kCrLf +
                QStringLiteral("$redirecturl = '") + EscapePHPString(url, u'\'') + QStringLiteral("';}") + kCrLf;
  }
  // Each value is escaped for the place it fills: PHP strings by their kind of quote, which is why
  // the base address appears twice, and HTML text separately. The branches go in as they are,
  // being finished PHP.
  const QHash<QString, QString> values{
      {QStringLiteral("LANG"), EscapePHPString(site.GetSiteISO639Code())},
      {QStringLiteral("INDEX_PAGE"), EscapePHPString(indexPage)},
      {QStringLiteral("ERROR_BRANCHES"), branches},
      {QStringLiteral("BASE_URL"), EscapePHPString(baseURL, u'\'')},
      {QStringLiteral("HOME_URL"), HtmlEscape(baseURL + indexPage)},
      {QStringLiteral("ERROR_TEXT"), HtmlEscape(ZvTr("Error"))},
      // The language the text above is translated into.
      {QStringLiteral("ERROR_LANG"), HtmlEscape(GetUILangCode())},
      {QStringLiteral("BASE_URL_Q"), EscapePHPString(baseURL)},
  };
  return FillTemplate(text, values);
}

} // namespace

// The table lives as long as the program; valid indexes run from 0 to HttpErrorCount - 1.
const TZvHttpError* HttpErrorTable() { return kHttpErrors; }

bool IsHttpErrorHandled(const TZvSite& site, const QString& errCode, const QString& errList) {
  if (!site.GetUseErrorPages()) return false;
  if (errList.isEmpty()) return true;
  // The semicolons added at both ends let the first and last entries match like the others, and
  // only whole ones: "404=on;500=on" becomes ";404=on;500=on;", which holds ";500=on;" but not
  // ";50=on;".
  return QString(u';' + errList + u';').contains(QString(u';' + errCode + QStringLiteral("=on;")));
}

// Blanks and leading slashes go first, so " /web/site " and "web/site/" both give "/web/site/",
// and "" or "//" gives "/". The script's name can then be appended directly.
QString HtAccessDocumentPath(const QString& relPath) {
  QString path = relPath.trimmed();
  while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  if (path.isEmpty()) return QStringLiteral("/");
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return QLatin1Char('/') + path;
}

void GenerateHtAccess(TZvSite& site) {
  QString text = ReadUserText(site.DirData() + QStringLiteral("htaccess.txt"));

  if (site.GetUseErrorPages()) {
    const TZvTopic* home = site.GetHomePage();
    // The index page takes the home page's extension: "start.php" gives "index.php", a name
    // without a dot gives plain "index", and a site without a home page gets "index.html".
    QString ext = QStringLiteral(".html");
    if (home) {
      const QString name = home->GetTopicHTMLFilename();
      const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
      ext = dot >= 0 ? name.mid(dot) : QString();
    }
    const QString indexPage = QStringLiteral("index") + ext;
    const TDVIniFile& ini = SettingsIni();
    QString baseURL;
    // With NoFullPathHtAccess set the base address stays empty, and the script's home link is then
    // the index page's name alone.
    if (!ini.ReadBool(QStringLiteral("General"), QStringLiteral("NoFullPathHtAccess"), false)) {
      baseURL = SiteFolderURL(site);
      if (baseURL.isEmpty()) baseURL = QStringLiteral("/");
    }
    const QString docPath = HtAccessDocumentPath(ini.ReadString(QStringLiteral("General"), QStringLiteral("RelPathHtAccess"), QString()));
    const TXMLTag* general = site.SettingsArea(QStringLiteral("site.general"));
    // A site without the "site.general" area gets an empty list, which counts as every code
    // handled.
    const QString errList = general ? general->ReadString(QStringLiteral("error_pages")) : QString();

    WriteOutputFile(site.DirOutput() + kScript, ErrorPageScript(site, indexPage, baseURL, errList));

    // Ends the user's last line if it has no line break, else leaves a blank line; without it the
    // first ErrorDocument could run on in that line.
    if (!text.trimmed().isEmpty()) text += kCrLf;
    for (int i = 0; i < HttpErrorCount; ++i) {
      const QString code = QString::number(kHttpErrors[i].Code);
      if (IsHttpErrorHandled(site, code, errList)) {
        text += QStringLiteral("ErrorDocument ") + code + u' ' + docPath + kScript + kCrLf;
      }
    }
  }

  if (!SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("NoSecurityHeaders"), false) &&
      site.IsApacheWebServer()) {
    static const char* const headers[][2] = {
        {"x-content-type-options", "  Header always set X-Content-Type-Options \"nosniff\""},
        {"x-frame-options", "  Header always set X-Frame-Options \"SAMEORIGIN\""},
        {"referrer-policy", "  Header always set Referrer-Policy \"strict-origin-when-cross-origin\""},
    };
    // Header names are matched in any case and anywhere in the text so far, so one the user
    // already sets, to whatever value, is not set a second time.
    const QString lower = text.toLower();
    QString lines;
    for (const auto& header : headers)
      if (!lower.contains(QLatin1String(header[0]))) lines += QLatin1String(header[1]) + kCrLf;
    if (!lines.isEmpty()) {
      if (!text.trimmed().isEmpty()) text += kCrLf;
      // The IfModule wrapper matters: on a server without mod_headers a bare Header line is an
      // error that makes every request to the folder fail.
      text += QStringLiteral("<IfModule mod_headers.c>") + kCrLf + lines + QStringLiteral("</IfModule>") + kCrLf;
    }
  }
  // The copies a publication sends files under before they take their names (".htzv.<name>.part",
  // earlier ".in.<name>.part") are never served, should one stay behind, whatever else the file
  // holds: Apache's own configuration refuses only the ".ht" names.
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += kCrLf;
  // "[^/]*" keeps the match within the last part of the path: "/a/.htzv.index.html.part" is
  // refused, "/a/.htzv/x.part" is not.
  text += QStringLiteral("<IfModule mod_alias.c>") + kCrLf +
          QStringLiteral("  RedirectMatch 404 \"/\\.(ht|in\\.)[^/]*\\.part$\"") + kCrLf +
          QStringLiteral("</IfModule>") + kCrLf;

  WriteOutputFile(site.DirOutput() + QStringLiteral(".htaccess"), text);
}
