/*
 * Walks the parsed link lines once, collecting titles and links in one string, then resolves its
 * references and wraps it in the outer column.
 */
#include "uzvMegaMenu.h"

#include "sDVHTMLUtils.h"
#include "uzvInternalRefs.h"
#include "uzvSite.h"
#include "uzvSiteMap.h"
#include "uzvTopic.h"

namespace {

QString Resolved(TZvSite* site, QString html) {
  if (site) Html2PPHtml(*site, html);
  return html;
}

} // namespace

QString GenerateMegaMenuLinks(TZvSite* site, const TZvTopic& topic) {
  const QString links = site ? site->ReadLocString(topic.XMLData(), QStringLiteral("megamenu.links"),
                                                   GetDefaultMegaMenuLinks())
                             : GetDefaultMegaMenuLinks();
  QString text;
  bool first = true;
  for (const TZvMegaMenuLine& line : ParseMegaMenuLinks(links)) {
    if (line.IsLink) {
      text += MegaMenuLinkHtml(line, Resolved(site, line.Text));
    } else {
      const QString title = StripHtmlTags(line.Text, false);
      // The wrapper added at the end already opens the first column, so a leading category must
      // not split: category, link, category gives two columns. A category whose title is empty
      // still splits.
      if (!first) text += QStringLiteral("</div><div class=\"dc-column\">");
      if (!title.isEmpty()) text += QStringLiteral("<p>") + title + QStringLiteral("</p>");
    }
    first = false;
  }
  return QStringLiteral("<div class=\"dc-column\">") + Resolved(site, text) + QStringLiteral("</div>");
}
