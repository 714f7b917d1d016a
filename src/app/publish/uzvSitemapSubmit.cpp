#include "uzvSitemapSubmit.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVHttp.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"

namespace {

// The first address beginning with scheme in text, up to the first blank, quote or angle
// bracket; empty when there is none or it has nothing after the scheme.
bool EndsAddress(QChar c) {
  return c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c == u'\'';
}
QString FirstAddress(const QString& text, const QString& scheme) {
  const qsizetype at = text.indexOf(scheme);
  if (at < 0) return QString();
  qsizetype end = at + scheme.size();
  while (end < text.size() && !EndsAddress(text.at(end))) ++end;
  if (end == at + scheme.size()) return QString();
  return text.mid(at, end - at);
}

// Plain text as HTML: the markup characters escaped, CR LF as "<br>", other line feeds gone.
QString TextAsHtml(const QString& text) {
  QString html = HtmlEscapeLines(text, QStringLiteral("<br>"));
  html.replace(u'"', QStringLiteral("&quot;"));
  html.remove(u'\n');
  return html;
}

} // namespace

QString SitemapPingAddress(TZvSearchEngine engine) {
  // Both engines have retired their notification addresses: an engine is offered only when
  // its address is set.
  const bool bing = engine == TZvSearchEngine::Bing;
  return SettingsIni()
      .ReadString(QStringLiteral("Services"),
                  bing ? QStringLiteral("BingSitemapPing") : QStringLiteral("GoogleSitemapPing"), QString())
      .trimmed();
}

QString SitemapAddress(const QString& siteAddress) {
  QString address = siteAddress.trimmed();
  while (address.endsWith(u'/')) address.chop(1);
  return address + QStringLiteral("/sitemap.xml");
}

QString SitemapPingURL(TZvSearchEngine engine, const QString& siteAddress) {
  const QString ping = SitemapPingAddress(engine);
  if (ping.isEmpty()) return QString();
  const QString key = engine == TZvSearchEngine::Bing ? QStringLiteral("siteMap") : QStringLiteral("sitemap");
  return ping + u'?' + key + u'=' + SitemapAddress(siteAddress);
}

QString SitemapAcceptLanguage(const QString& uiLangCode) {
  if (uiLangCode.isEmpty() || uiLangCode == QLatin1String("en")) return QString();
  return uiLangCode + QStringLiteral(";q=0.9, en;q=0.8");
}

QString SitemapAnswerToHtml(const QString& answer) {
  // A body tag with attributes reads "<body>".
  QString page = answer;
  if (const qsizetype open = page.indexOf(QLatin1String("<body")); open >= 0) {
    const qsizetype close = page.indexOf(u'>', open);
    if (close >= 0) page.remove(open + 5, close - open - 5);
  }
  QString body = TextBetween(page, QStringLiteral("<body>"), QStringLiteral("</body>"));
  if (body.isEmpty()) body = page;
  // The answer is shown as text: its own markup never reaches the message box.
  const QString text = StripHtmlTags(body, false);
  // The first http and the first https address become links wherever they stand whole.
  QStringList addresses;
  for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
    const QString address = FirstAddress(text, scheme);
    if (!address.isEmpty()) addresses << QRegularExpression::escape(address);
  }
  if (addresses.isEmpty()) return TextAsHtml(text);
  const QRegularExpression links(QStringLiteral("(") + addresses.join(u'|') + QStringLiteral(")(?=[\\s<>\"']|$)"));
  QString html;
  qsizetype from = 0;
  for (auto it = links.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString address = TextAsHtml(m.captured(1));
    html += TextAsHtml(text.mid(from, m.capturedStart() - from)) + QStringLiteral("<a href=\"") + address +
            QStringLiteral("\">") + address + QStringLiteral("</a>");
    from = m.capturedEnd();
  }
  return html + TextAsHtml(text.mid(from));
}

TZvSitemapSubmitResult SubmitSitemap(TZvSearchEngine engine, const QString& siteAddress, const QString& uiLangCode,
                                     int timeoutMs) {
  TZvSitemapSubmitResult result;
  const QString url = SitemapPingURL(engine, siteAddress);
  QString error;
  QString answer;
  if (url.isEmpty()) {
    error = ZvTr("No notification address is set for this search engine");
  } else {
    answer = HttpGetText(url, timeoutMs, QString(), false, false, SitemapAcceptLanguage(uiLangCode),
                         kHttpTextMaxBytes, &error);
  }
  result.Accepted = error.isEmpty();
  if (!result.Accepted) {
    result.Message = QStringLiteral("<b>") + ZvTr("The search engine did not accept the sitemap") +
                     QStringLiteral("</b><br><br>") + HtmlEscapeLines(error, QStringLiteral("<br>"));
    return result;
  }
  result.Message = QStringLiteral("<b>") + ZvTr("Sitemap file successfully submitted !") + QStringLiteral("</b>");
  const QString shown = SitemapAnswerToHtml(answer);
  if (!shown.isEmpty()) {
    QString below = ZvTr("Below is the answer of the Google server:");
    ReplaceFirst(below, QStringLiteral("Google"),
                 engine == TZvSearchEngine::Bing ? QStringLiteral("BING/YAHOO") : QStringLiteral("GOOGLE"));
    result.Message += QStringLiteral("<br>") + below + QStringLiteral("<br><br><i>") + shown + QStringLiteral("</i>");
  }
  return result;
}
