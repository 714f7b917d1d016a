/*
 * Turns the stored links into anchors and wraps them according to the chosen design. The entries
 * are built first, since the design already decides whether they are list items or lines, and the
 * wrapper is chosen afterwards. Outside design pages the finished markup then passes once through
 * the internal-reference step.
 */
#include "uzvLinkList.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "uzvInternalRefs.h"
#include "uzvServiceLinks.h"
#include "uzvSite.h"
#include "uzvTopic.h"

QString BrickVal_GenerateMultiLinks(TZvTopic& topic, TXMLTag* brickVal, QString& objW) {
  // Cleared before the null check, so the caller gets an empty width on every path.
  objW.clear();
  if (!brickVal) return {};
  TZvSite& site = *topic.ParentSite();
  TXMLTag* obj = brickVal->FindTag(QStringLiteral("multilinks"), true);
  TXMLTag* links = obj->FindTag(QStringLiteral("links"), true);
  const QString design = obj->ReadString(QStringLiteral("design"), QStringLiteral("bullet"));
  const QString br = QStringLiteral("<br>");

  // 1. One entry per link.
  QString items;
  for (TXMLTag* link : links->FindTags(QStringLiteral("link"))) {
    // Address and name are read for the page's language, each with its own default, so an
    // incomplete link still gives an anchor with text.
    const QString url = site.ReadLocString(link, QStringLiteral("url"), MakerHomePage());
    const QString name = HtmlEscapeLines(site.ReadLocString(link, QStringLiteral("name"), QStringLiteral("Zarvo")), br);
    // A script address gives a link to nothing; the others stay inside the attribute.
    const QString a =
        QStringLiteral("<a href=\"") + HtmlEscapeUrl(url) + QStringLiteral("\">") + name + QStringLiteral("</a>");
    if (design == QLatin1String("basic")) items += a + br;
    else items += QStringLiteral("<li>") + a + QStringLiteral("</li>");
  }
  // Without this an object without links would leave an empty list or a button that opens nothing.
  if (items.isEmpty()) return {};

  // 2. The list around them.
  QString r;
  if (design == QLatin1String("bullet")) {
    r = QStringLiteral("<ul>") + items + QStringLiteral("</ul>");
  } else if (design == QLatin1String("number")) {
    r = QStringLiteral("<ol>") + items + QStringLiteral("</ol>");
  } else if (design == QLatin1String("button")) {
    const QString caption =
        HtmlEscapeLines(site.ReadLocString(obj, QStringLiteral("button-text"), ZvTr("List of Links")), br);
    // Bootstrap's dropdown opens the menu. The inline position and float keep the open menu in the
    // text flow, so it pushes the following content down instead of covering it.
    r = QStringLiteral("<div class=\"dropdown\"><button class=\"") +
        HtmlEscapeAttr(obj->ReadString(QStringLiteral("button-type"), QStringLiteral("btn btn-primary"))) +
        QStringLiteral(" dropdown-toggle\" type=\"button\" data-toggle=\"dropdown\">") + caption +
        QStringLiteral("&nbsp;<span class=\"caret\"></span></button>") +
        QStringLiteral("<ul class=\"dropdown-menu\" style=\"position:relative;float:none;\">") + items +
        QStringLiteral("</ul></div>");
  } else {
    r = items;
  }
  // 3. Internal references in the addresses.
  if (!site.FGP_Design) Html2PPHtml(site, r);
  return r;
}
