/*
 * Turns generated pages into the text that is printed to PDF, and supplies the captions, topics
 * and help address around it. The functions keep no state and work by plain, case-sensitive text
 * searches rather than an HTML parser, so tags must be spelled as the page generator writes them.
 * PdfWithFrontPage() makes the front page printable itself but expects its second text to be
 * printable already. NeutralisePdfLinks() comes last in the export, so that it covers the joined
 * text.
 */
#include "uzvSavePdf.h"

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvPageGen.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// The start of the head element: "<head>" or "<head " (never "<header").
qsizetype HeadStart(const QString& text) {
  for (qsizetype at = text.indexOf(QLatin1String("<head")); at >= 0; at = text.indexOf(QLatin1String("<head"), at + 5)) {
    // At the end of the text a null character stands in, which matches neither test.
    const QChar next = at + 5 < text.size() ? text.at(at + 5) : QChar();
    if (next == u'>' || next.isSpace()) return at;
  }
  return -1;
}

} // namespace

QString PdfHeadAndBody(const QString& pageText) {
  QString head;
  const qsizetype h = HeadStart(pageText);
  if (h >= 0) {
    const qsizetype end = pageText.indexOf(QLatin1String("</head>"), h);
    // The 7 is the length of "</head>": in "<head>x</head>" the end tag is found at 7, so 14
    // characters are taken.
    if (end >= 0) head = pageText.mid(h, end + 7 - h);
  }
  QString body;
  const qsizetype b = pageText.indexOf(QLatin1String("<body"));
  // A failed search is passed on as -1 instead of being used as a start, because indexOf() counts
  // a negative start from the end of the text.
  const qsizetype gt = b < 0 ? -1 : pageText.indexOf(u'>', b);
  const qsizetype close = gt < 0 ? -1 : pageText.indexOf(QLatin1String("</body>"), gt + 1);
  if (close >= 0) body = pageText.mid(gt + 1, close - gt - 1);
  return head + body;
}

QString PrintablePdfPage(const QString& pageText, bool pageBreak) {
  return PrepareHtmlForPrint(PdfHeadAndBody(pageText), pageBreak);
}

QString PdfWithFrontPage(const QString& frontPageText, const QString& printableText) {
  QString front = PrintablePdfPage(frontPageText, false);
  // The two replacements cover the page block without a style and with a background style. The
  // first one's result does not match the second, so a block gets one page break.
  if (!front.contains(QLatin1String("zv-fullvh"))) {
    front.replace(QStringLiteral("<div id=\"page\">"), QStringLiteral("<div id=\"page\" style=\"page-break-after: always;\">"));
    front.replace(QStringLiteral("<div id=\"page\" style=\"background:none\""),
                  QStringLiteral("<div id=\"page\" style=\"background:none;page-break-after: always;\""));
  }
  return front + printableText;
}

QString NeutralisePdfLinks(const QString& text) {
  // The addresses of the anchors in page order; replacing one never adds or removes an anchor,
  // so gathering them first reads the same anchors as walking the changing text.
  QStringList addresses;
  for (qsizetype at = text.indexOf(QLatin1String("<a ")); at >= 0; at = text.indexOf(QLatin1String("<a "), at + 3)) {
    const qsizetype gt = text.indexOf(u'>', at + 3);
    if (gt < 0) break;
    const QString tag = text.mid(at + 3, gt - at - 3);
    const qsizetype href = tag.indexOf(QLatin1String("href=\""));
    if (href < 0) {
      // A null entry marks an anchor without a readable address, and the second loop skips it.
      addresses << QString();
      continue;
    }
    const qsizetype quote = tag.indexOf(u'"', href + 6);
    addresses << (quote < 0 ? QString() : tag.mid(href + 6, quote - href - 6));
  }
  QString out = text;
  const QString neutral = QStringLiteral(" href=\"#\"");
  for (const QString& address : std::as_const(addresses)) {
    if (address.isNull()) continue;
    const QString link = QStringLiteral(" href=\"") + address.toLower() + u'"';
    // Searches from the start each time. Two anchors to "a.html" are still both handled: the first
    // no longer matches once replaced, so the second round finds the other.
    const qsizetype at = out.indexOf(link);
    if (at >= 0) out.replace(at, link.size(), neutral);
  }
  return out;
}

QString AddPdfHeadIfMissing(const QString& text, bool flatBootstrap) {
  if (text.contains(QLatin1String("<head>"))) return text;
  // The addresses are relative, so the style sheets are found from the folder in which the page is
  // saved.
  return text + QStringLiteral("<head>") + QStringLiteral("<link href=\"_scripts/bootstrap/css/") +
         (flatBootstrap ? QStringLiteral("bootstrap.flat.min.css") : QStringLiteral("bootstrap.min.css")) +
         QStringLiteral("\" rel=\"stylesheet\">") + QStringLiteral("<link href=\"_frame/style.css\" rel=\"stylesheet\">") +
         QStringLiteral("<link rel=\"stylesheet\" href=\"_scripts/bootstrap/css/font-awesome.min.css\">") +
         QStringLiteral("</head>");
}

QString SavePdfProgressHint() {
  QString wait = LowerFirstChar(ZvTr("Publication in progress.\r\n\r\nWait please..."));
  // The first line break becomes a space and the second disappears, giving "publication in
  // progress. Wait please..." with a single space.
  ReplaceFirst(wait, QStringLiteral("\r\n"), QStringLiteral(" "));
  ReplaceFirst(wait, QStringLiteral("\r\n"), QString());
  return ZvTr("Save as PDF") + QStringLiteral(" (") + wait + u')';
}

QString PdfHelpAddress(const QString& url, const QString& lang) {
  // An empty language must return here: the search text would be "//", which also occurs after the
  // scheme of a web address. For "de", "/de/" becomes "/en/".
  if (lang == QLatin1String("fr") || lang == QLatin1String("en") || lang.isEmpty()) return url;
  QString out = url;
  out.replace(u'/' + lang + u'/', QStringLiteral("/en/"));
  return out;
}

QList<TZvTopic*> PdfFrontPageTopics(TZvSite& site, const TZvTopic* pdfTopic) {
  QList<TZvTopic*> out;
  if (!site.TopicList()) return out;
  for (TZvTopic* topic : *site.TopicList()) {
    if (!topic || topic == pdfTopic) continue;
    if (topic->GetType() != QLatin1String("page") || !topic->GetParentTopicUID().isEmpty()) continue;
    out << topic;
  }
  return out;
}

QString PdfFrontPageCaption(const TZvTopic& topic) {
  const QString name = topic.GetTopicName();
  const QString plain = topic.GetTopicTextTitle();
  // A topic "Contact" titled "contact" is listed as "Contact"; titled "Write to us", it becomes
  // "Contact (Write to us)".
  if (plain.isEmpty() || topic.GetTopicTitle().toLower() == name.toLower()) return name;
  return name + QStringLiteral(" (") + plain + u')';
}
