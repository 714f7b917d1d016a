/*
 * Builds the site map as one growing HTML text in a single pass over the topic list. Where a list
 * can still receive children, an HTML comment with the branch's name is left inside it as a
 * marker, and later topics are inserted in front of that marker. At the end the markers are cut
 * out, and lists left empty go with them. The result depends on topic order, since a branch's
 * marker must be in the text before its children arrive. Mega menus take no part in this: their
 * link lines are parsed into records and written out whole.
 */
#include "uzvSiteMap.h"

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

const QChar kLinkSep(0x2030);
const QString kEmptyLink = QStringLiteral("<a href=\"#\"></a>");

QString Marker(const QString& name) { return QStringLiteral("<!--") + name + QStringLiteral("-->"); }

bool IsMegaMenu(const TZvTopic* topic) { return topic->GetType() == QLatin1String("megamenu"); }

// The link list of a mega-menu topic in the language being generated.
QString MegaMenuLinks(const TZvSite& site, const TZvTopic* topic) {
  return site.ReadLocString(topic->XMLData(), QStringLiteral("megamenu.links"), QString());
}

// "‰uid‰uid‰": the topics linked from a mega menu.
QString MegaMenuTargets(const TZvSite& site, const TZvTopicList& topics) {
  // The uid runs from the topic reference to the next double quote, so a link to TOPIC_UID_57
  // gives 57. Separators stand on both sides of a uid so that a search for "‰5‰" cannot match
  // inside "‰57‰".
  QString result;
  for (int i = 0; i < topics.Count(); ++i) {
    const TZvTopic* topic = topics[i];
    if (!IsMegaMenu(topic)) continue;
    for (const QString& line : TextToLines(MegaMenuLinks(site, topic))) {
      const qsizetype sep = line.indexOf(kLinkSep);
      if (sep < 0) continue;
      const QString markup = line.mid(sep + 1);
      if (markup.isEmpty() || markup == QLatin1String("#")) continue;
      const qsizetype start = markup.indexOf(kTopicRef);
      if (start < 0) continue;
      const qsizetype from = start + kTopicRef.size();
      const qsizetype quote = markup.indexOf(u'"', from);
      const QString uid = quote < 0 ? markup.mid(from) : markup.mid(from, quote - from);
      if (!uid.isEmpty() && uid != QLatin1String("#")) result += kLinkSep + uid;
    }
  }
  // Without targets the text stays empty, so no lookup can match.
  if (!result.isEmpty()) result += kLinkSep;
  return result;
}

// The items of a mega-menu topic in the site map: per category a list item holding its title
// and the lists of its links.
QString MegaMenuSiteMapItems(const TZvSite& site, const TZvTopic* topic) {
  // A category's li stays open while its links are added, which nests them under the title. The
  // next category line or the end of the list closes it.
  QString items;
  for (const TZvMegaMenuLine& line : ParseMegaMenuLinks(MegaMenuLinks(site, topic))) {
    if (line.IsLink) {
      items += QStringLiteral("<ul>") + MegaMenuLinkHtml(line, StripHtmlTags(line.Text, false)) + QStringLiteral("</ul>");
      continue;
    }
    // Links that come before the first category have opened no li, so there is nothing to close
    // yet.
    if (items.contains(QLatin1String("<li>"))) items += QStringLiteral("</li>");
    const QString title = StripHtmlTags(line.Text, false);
    items += QStringLiteral("<li>") + (title.isEmpty() ? QString() : QStringLiteral("<ul>") + title + QStringLiteral("</ul>"));
  }
  if (!items.isEmpty()) items += QStringLiteral("</li>");
  return items;
}

QString TopicItem(TZvTopic* topic, const QString& subList) {
  // A non-empty subList leaves a nested list holding only that name's marker; the children are put
  // there by later InsertBefore calls.
  return QStringLiteral("<li><a href=\"") + kTopicRef + topic->GetTopicUID() + QStringLiteral("\">") +
         PageNameHtml(topic->GetTopicName()) + QStringLiteral("</a>") +
         (subList.isEmpty() ? QString() : QStringLiteral("<ul>") + Marker(subList) + QStringLiteral("</ul>")) +
         QStringLiteral("</li>");
}

// A list item of a pseudo-page: 1 the cart, 2 and 3 the search pages, 5 the terms.
QString PseudoPageItem(int code, const QString& text) {
  if (code == 5)
    return QStringLiteral("<li><a href=\"TOPIC_UID_PFN_TOPIC_TOS\" rel=\"nofollow\">") + text + QStringLiteral("</a></li>");
  const char* page = code == 1 ? "_checkout.html" : code == 2 ? "_search.html" : "_search2.html";
  return QStringLiteral("<li><a href=\"") + QLatin1String(page) + QStringLiteral("\">") + text + QStringLiteral("</a></li>");
}

// Puts what in front of the first occurrence of marker; false when the text has none.
bool InsertBefore(QString& text, const QString& marker, const QString& what) {
  // The marker stays behind the inserted text, so repeated calls with one marker keep the order of
  // the calls.
  const qsizetype pos = text.indexOf(marker);
  if (pos < 0) return false;
  text.insert(pos, what);
  return true;
}

} // namespace

QList<TZvMegaMenuLine> ParseMegaMenuLinks(const QString& links) {
  QList<TZvMegaMenuLine> result;
  for (const QString& line : TextToLines(links)) {
    TZvMegaMenuLine entry;
    // Only the first "‰" splits the line; a later one stays part of the markup.
    const qsizetype sep = line.indexOf(kLinkSep);
    if (sep < 0) {
      entry.Text = line;
    } else {
      entry.IsLink = true;
      entry.Text = line.left(sep);
      entry.Markup = line.mid(sep + 1);
      // MegaMenuLinkHtml needs a closing anchor tag to put the label in front of, so an empty
      // markup gets a complete anchor.
      if (entry.Markup.isEmpty()) entry.Markup = kEmptyLink;
    }
    result << entry;
  }
  return result;
}

QString MegaMenuLinkHtml(const TZvMegaMenuLine& line, const QString& label) {
  QString markup = line.Markup;
  ReplaceFirst(markup, QStringLiteral("</a>"), label + QStringLiteral("</a>"));
  return markup;
}

QString GenerateSiteMapObject(TZvSite& site, bool bDisplayMenu, bool bDisplayHidden) {
  if (!bDisplayMenu && !bDisplayHidden) return QString();
  QString text = (bDisplayMenu ? QStringLiteral("<p>") + ZvTr("Topics in your menu") + QStringLiteral("</p>") : QString()) +
                 QStringLiteral("<ul>");
  // Holds an entry for each marker put into the text. One that is not recorded here would stay in
  // the finished page as an HTML comment.
  QStringList markers;
  bool otherOpen = false;
  const auto openOther = [&] {
    // Closes the menu's list and starts a second one, so whatever is appended from here on lands
    // under the new heading.
    text += QStringLiteral("</ul><p>") + ZvTr("Other topics") + QStringLiteral("</p><ul>");
    otherOpen = true;
  };

  if (const TZvTopicList* topics = site.TopicList()) {
    const QString targets = MegaMenuTargets(site, *topics);
    for (int i = 0; i < topics->Count(); ++i) {
      TZvTopic* topic = (*topics)[i];
      if (topic->GetUnderConstruction() || topic->GetDisableLocalSearchEng()) continue;
      const QString groupName = topic->GetType() == QLatin1String("group") ? topic->GetTopicName() : QString();
      if (IsMegaMenu(topic)) {
        text += QStringLiteral("<li>") + PageNameHtml(topic->GetTopicName()) + QStringLiteral("<ul>") +
                MegaMenuSiteMapItems(site, topic) + QStringLiteral("</ul></li>");
        continue;
      }
      const bool hidden = topic->GetHideMenuButton();
      if (!otherOpen && !hidden && !bDisplayMenu) continue;
      if (!otherOpen && hidden) {
        if (!bDisplayHidden || targets.contains(kLinkSep + topic->GetTopicUID() + kLinkSep)) continue;
        openOther();
      }
      // Recorded before the item is written, because the item of a group carries this marker for
      // its members.
      if (!groupName.isEmpty()) markers << Marker(groupName);

      const TZvTopic* parent = topic->GetParentTopic();
      if (parent && parent->GetType() == QLatin1String("group")) {
        const QString item = TopicItem(topic, QString());
        // The marker is absent when the group was skipped above or comes later in the topic list.
        // The topic is then appended to the list that is open now.
        if (!InsertBefore(text, Marker(parent->GetTopicName()), item)) text += item;
        continue;
      }
      const QString label = TrimText(topic->GetTopicGroupName());
      if (label.isEmpty()) {
        text += TopicItem(topic, groupName);
        continue;
      }
      // The label may name two levels. "Shop", CR LF, "Books" on the topic "Novels" first creates
      // the heading Shop, then Books in front of Shop's marker, then puts Novels in front of
      // Books' marker.
      const qsizetype br = label.indexOf(kCrLf);
      const QString first = br < 0 ? label : label.left(br);
      const QString second = br < 0 ? QString() : label.mid(br + kCrLf.size());
      const QString firstMarker = Marker(first);
      // The text itself records which headings exist. A topic whose label equals the name of a
      // group already written therefore joins that group's list.
      if (!text.contains(firstMarker)) {
        text += QStringLiteral("<li>") + PageNameHtml(TrimText(first)) + QStringLiteral("<ul>") + firstMarker +
                QStringLiteral("</ul></li>");
        markers << firstMarker;
      }
      if (!second.isEmpty()) {
        const QString secondMarker = Marker(second);
        if (!text.contains(secondMarker)) {
          InsertBefore(text, firstMarker,
                       QStringLiteral("<li>") + PageNameHtml(TrimText(second)) + QStringLiteral("<ul>") + secondMarker +
                           QStringLiteral("</ul></li>"));
          markers << secondMarker;
        }
        InsertBefore(text, secondMarker, TopicItem(topic, groupName));
      } else {
        InsertBefore(text, firstMarker, TopicItem(topic, groupName));
      }
    }
  }

  // Markers go first, because a list without children only becomes an empty ul pair once its
  // marker is gone. That step also drops the first list when just the other topics were asked for.
  for (const QString& marker : std::as_const(markers)) ReplaceFirst(text, marker, QString());
  text.remove(QStringLiteral("<ul></ul>"));

  if (bDisplayHidden) {
    // The pages below need the second list even when no hidden topic has opened it.
    if (!otherOpen) openOther();
    if (site.IsCartUsed()) text += PseudoPageItem(1, ZvTr("Shopping cart"));
    const QString searchType = site.GetSE_Type();
    // "catalog" leads to _search2.html and "basic" to _search.html; with other search types no
    // search entry is written.
    if (searchType == QLatin1String("catalog") || searchType == QLatin1String("basic"))
      text += PseudoPageItem(searchType == QLatin1String("catalog") ? 3 : 2,
                             site._LC(QStringLiteral("Search engine button text")));
    TXMLTag* tos = site.XMLData() ? site.XMLData()->FindTag(QStringLiteral("site.tos")) : nullptr;
    const QString terms = HtmlToText(site.ReadLocString(tos, QStringLiteral("title"), ZvTr("Terms of Service")));
    if (!terms.isEmpty()) text += PseudoPageItem(5, terms);
  }
  return text + QStringLiteral("</ul>");
}
