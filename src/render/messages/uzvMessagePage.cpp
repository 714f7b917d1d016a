/*
 * Turns a short message into an address of the site's message page that carries the whole message
 * in its query. The overloads taking separate texts build the HTML block first, then hand it to
 * the one taking HTML, which encodes it and appends the check code.
 */
#include "uzvMessagePage.h"

#include <algorithm>

#include "sDVHTMLUtils.h"
#include "uzvPageNames.h"
#include "uzvSite.h"

// For example "Hi" is "SGk=" in Base64 and leaves here as "=kGS".
QString EncodeMsgPageText(const QString& messageHtml) {
  QString encoded = QString::fromLatin1(messageHtml.toUtf8().toBase64());
  std::reverse(encoded.begin(), encoded.end());
  return encoded;
}

QString MakeMsgPageURL(TZvSite& site, const QString& messageHtml) {
  // The same encoded text goes into the address and into the check code, so it is computed once.
  // Base64 uses neither "?" nor "$", so the parts can be told apart.
  const QString encoded = EncodeMsgPageText(messageHtml);
  const QString page = GetPageFN(site, TZvTopicRef::Pseudo(ZvPfnMessage), TZvItemRef::None());
  return page + QLatin1Char('?') + encoded + QLatin1Char('$') + site.ServiceCheckCode(QLatin1Char('x') + encoded);
}

QString MakeMsgPageURL(TZvSite& site, const QString& pageTitle, const QString& paraTitle, const QString& paraText,
                       bool centre) {
  return MakeMsgPageURL(site, pageTitle, paraTitle, paraText, QString(), QString(), QString(), QString(), centre);
}

QString MakeMsgPageURL(TZvSite& site, const QString& pageTitle, const QString& paraTitle, const QString& paraText,
                       const QString& linkTitle, const QString& linkUrl, const QString& linkClass,
                       const QString& iconClass, bool centre) {
  // Just the paragraph is escaped here, since the block takes it as HTML; the block escapes the
  // headings and link title itself, and doing it here too would show entities to the visitor.
  return MakeMsgPageURL(site, MsgPageBlockHtml(pageTitle, paraTitle, HtmlEscape(paraText),
                                               linkTitle, linkUrl, linkClass, iconClass, centre));
}

QString MsgPageBlockHtml(const QString& pageTitle, const QString& paraTitle, const QString& paraHtml,
                         const QString& linkTitle, const QString& linkUrl, const QString& linkClass,
                         const QString& iconClass, bool centre) {
  QString html;
  if (centre) html += QStringLiteral("<div style=\"text-align:center\">");
  if (!pageTitle.isEmpty()) html += QStringLiteral("<h1>") + HtmlEscape(pageTitle) + QStringLiteral("</h1>");
  html += QStringLiteral("<div class=\"zv-para\">");
  if (!paraTitle.isEmpty()) html += QStringLiteral("<h2>") + HtmlEscape(paraTitle) + QStringLiteral("</h2>");
  if (!paraHtml.isEmpty()) html += QStringLiteral("<p>") + paraHtml + QStringLiteral("</p>");
  // The address decides whether there is a link; a title alone draws nothing. Address and classes
  // go into double-quoted attributes unchanged, so the caller must pass them ready for that.
  if (!linkUrl.isEmpty()) {
    const QString icon = iconClass.isEmpty()
                             ? QString()
                             : QStringLiteral("<i class=\"") + iconClass + QStringLiteral("\"></i>&nbsp;");
    html += QStringLiteral("<a class=\"") + linkClass + QStringLiteral("\" href=\"") + linkUrl + QStringLiteral("\">") +
            icon + HtmlEscape(linkTitle) + QStringLiteral("</a>");
  }
  html += QStringLiteral("<br><br></div>");
  if (centre) html += QStringLiteral("</div>");
  return html;
}
