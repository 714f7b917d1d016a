/*
 * Checks and builds the strings of the wizard without keeping state: addresses and map numbers are
 * tested or cut as text, and messages and paragraph HTML are put together from translated pieces.
 */
#include "uzvAddParagraphRules.h"

#include <QtCore/QRegularExpression>

#include "sDVCypher.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvServiceLinks.h"

bool IsLottieAnimationAddress(const QString& address) {
  return address.startsWith(QLatin1String("https://")) &&
         (address.endsWith(QLatin1String(".json")) || address.endsWith(QLatin1String(".lottie")));
}

bool IsVimeoAddress(const QString& address) { return address.indexOf(QLatin1String("vimeo.com/")) > 0; }

QString MapBoxPart(const QString& text, bool latitude) {
  const qsizetype comma = text.indexOf(u',');
  if (comma < 0) return text;
  // Cuts at the first comma, so the longitude of "48.8,2.3,17" becomes "2.3,17", which
  // IsPlainNumber refuses.
  return latitude ? text.left(comma) : text.mid(comma + 1);
}

bool IsPlainNumber(const QString& text) {
  // Takes "5.", ".5" and blanks around the number; refuses "+5", "1e3" and an empty text.
  static const QRegularExpression number(QStringLiteral("^\\s*-?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  return number.match(text).hasMatch();
}

QString MapNumberMessage(const QString& what, int low, int high) {
  QString range = ZvTr("The number must be between %d and %d.");
  // The first "%d" is replaced by its position, since a plain replace would put the low limit in
  // both places.
  const qsizetype first = range.indexOf(QLatin1String("%d"));
  if (first >= 0) range.replace(first, 2, QString::number(low));
  range.replace(QLatin1String("%d"), QString::number(high));
  return QStringLiteral("<b>") + ZvTr("%s is not valid").replace(QLatin1String("%s"), what) + QStringLiteral("</b><br>") + range;
}

QString TextParagraphHtml(const QString& text, bool withLink, const QString& linkClasses) {
  QString html;
  if (!text.isEmpty()) {
    QString lines = text;
    // The pair goes first; otherwise a "\r" would be left before each "<br>".
    lines.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    lines.replace(u'\n', QLatin1String("<br>"));
    html = QStringLiteral("<p>") + lines;
  }
  if (withLink) {
    // Without text the link opens the paragraph itself; both cases share the "</p>" below.
    html = html.isEmpty() ? QStringLiteral("<p>") : html + QStringLiteral("<br><br>");
    html += QStringLiteral("<a class=\"") + HtmlEscape(linkClasses) + QStringLiteral("\" href=\"") + MakerSiteBase() +
            QStringLiteral("/?topic-p") + NewRandomId().left(8) + QStringLiteral("\" target=\"_blank\">") +
            HtmlEscape(ZvTr("More...")) + QStringLiteral("</a>");
  }
  if (!html.isEmpty()) html += QStringLiteral("</p>");
  return html;
}
