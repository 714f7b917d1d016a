// The site map block that the topic and paragraph wizards store as a paragraph, and the link
// lists of mega-menu topics it shares with the main menu's drop-downs.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TZvSite;
class TZvTopic;

// One line of a mega-menu link list (megamenu.links, lines separated by CR LF): a category
// line (a text without "‰", HTML tags ignored) or a link line (label, "‰", anchor markup; an
// empty markup stands for a link to "#").
struct TZvMegaMenuLine {
  bool IsLink = false;
  QString Text;   // category text, or the link's label (may hold simple HTML)
  QString Markup; // the link's anchor element; "<a href="#"></a>" when none is stored
};
QList<TZvMegaMenuLine> ParseMegaMenuLinks(const QString& links);
// The markup of a link line with its label put in front of its first "</a>".
QString MegaMenuLinkHtml(const TZvMegaMenuLine& line, const QString& label);

// The site map of the site's topics as nested lists, in the language being generated, with
// internal references ("TOPIC_UID_" + uid) for links and headings in the interface language:
// with bDisplayMenu the topics of the menu under "Topics in your menu"; with bDisplayHidden
// the topics hidden from the menu (not those a mega menu links to) and the shop cart, search
// and terms pages under "Other topics". Empty when both flags are false.
QString GenerateSiteMapObject(TZvSite& site, bool bDisplayMenu, bool bDisplayHidden);
