/*
 * Builds the whole feed as one string: a channel head with the site's data, then the items, then
 * the closing tags. The walk goes from topic to enabled item to paragraph, and a paragraph has to
 * pass the checks of each level before BrickVal_ToRSSItem adds its text. Line breaks are rewritten
 * last, over the collected text, so the items need no handling of their own.
 */
#include "uzvRssFeed.h"

#include <QtCore/QRegularExpression>

#include "uzvFeedEntries.h"
#include "uzvSite.h"
#include "uzvSiteFilesCommon.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

using namespace zvsitefiles;

namespace {

// Whether the topic's feed mode lists the paragraph.
bool Listed(const QString& publishMode, const TXMLTag* brickVal) {
  // In "manual" mode a paragraph needs its own rss.publish switch, which counts as off when
  // absent. Other modes list them all; "none" never gets here, as BuildRSSFeed skips those topics
  // first.
  return publishMode != QLatin1String("manual") || brickVal->ReadBool(QStringLiteral("rss.publish"), false);
}

} // namespace

QString RssDate(const QDateTime& time) {
  // Fixed tables keep the names English whatever the system's locale.
  static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The date is taken after the conversion, since the day can change with it: 00:30 on 1 January
  // at UTC+1 is 31 December, 23:30 GMT.
  const QDateTime utc = time.toUTC();
  const QDate d = utc.date();
  // Qt counts weekdays from Monday = 1 and months from 1, hence the - 1. The time must be valid,
  // because an invalid date gives 0 and so an index of -1.
  return QLatin1String(days[d.dayOfWeek() - 1]) + QStringLiteral(", ") + QString::number(d.day()) + u' ' +
         QLatin1String(months[d.month() - 1]) + u' ' + QString::number(d.year()) + u' ' +
         utc.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" GMT");
}

QString BuildRSSFeed(TZvSite& site, const QDateTime& now) {
  QString r = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>") + kCrLf;
  r += QStringLiteral("<rss version=\"2.0\">") + kCrLf;
  r += QStringLiteral("<channel>") + kCrLf;
  r += QStringLiteral("  <title>") + XmlEscape(site.GetName()) + QStringLiteral("</title>") + kCrLf;
  r += QStringLiteral("  <link>") + XmlEscape(site.GetAbsoluteURL()) + QStringLiteral("</link>") + kCrLf;
  // RSS 2.0 requires a channel description: the home page's, else the site's name.
  QString description;
  // Trimming makes a description of blanks count as empty, so the name replaces it too.
  if (TZvTopic* home = site.GetHomePage()) description = home->GetMETADescription().trimmed();
  if (description.isEmpty()) description = site.GetName();
  r += QStringLiteral("  <description>") + XmlEscape(description) + QStringLiteral("</description>") + kCrLf;
  if (site.GetMetaGenerator() == QLatin1String("Zarvo version"))
    r += QStringLiteral("  <generator>Dovran Zarvo</generator>") + kCrLf;
  r += QStringLiteral("  <language>") + XmlEscape(site.FML_LangISO639) + QStringLiteral("</language>") + kCrLf;
  r += QStringLiteral("  <pubDate>") + RssDate(now) + QStringLiteral("</pubDate>") + kCrLf;

  if (TZvTopicList* list = site.TopicList()) {
    for (TZvTopic* topic : *list) {
      // A topic without stored data, or without the setting, stays out of the feed.
      const QString mode = topic->XMLData() ? topic->XMLData()->ReadString(QStringLiteral("general.rss.publishmode"), QStringLiteral("none"))
                                            : QStringLiteral("none");
      if (topic->GetIsProtected() || mode == QLatin1String("none")) continue;
      const QString type = topic->GetType();
      const bool page = type == QLatin1String("page");
      if (!page && type != QLatin1String("album") && type != QLatin1String("catalogue")) continue;
      for (TXMLTag* item : topic->Item_GetEnabledItems()) {
        const TXMLTags brickVals = topic->Item_GetBrickVals(item, ZvBrickPosAll);
        if (brickVals.isEmpty()) continue;
        if (!page) {
          // In an album or catalogue the first paragraph stands for the whole item; if it is not
          // listed, the item's other paragraphs are not tried.
          if (Listed(mode, brickVals.first())) r += BrickVal_ToRSSItem(*topic, brickVals.first());
          continue;
        }
        for (TXMLTag* bv : brickVals) {
          if (!Listed(mode, bv)) continue;
          // The visibility is read per language, so a paragraph can be in one language's feed and
          // missing from another's.
          const QString shown = site.ReadLocString(bv, QStringLiteral("generatedmode"), QStringLiteral("visible"));
          if (shown == QLatin1String("notgenerated") || shown == QLatin1String("hidden")) continue;
          r += BrickVal_ToRSSItem(*topic, bv);
        }
      }
    }
  }

  // Line breaks in XML form, also those of the escaped descriptions.
  static const QRegularExpression lineBreak(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression escapedBreak(QStringLiteral("&lt;br&gt;"), QRegularExpression::CaseInsensitiveOption);
  // Text that already has "<br/>" does not match the pattern and is not changed twice.
  r.replace(lineBreak, QStringLiteral("<br/>"));
  r.replace(escapedBreak, QStringLiteral("&lt;br/&gt;"));
  return r + QStringLiteral("</channel>") + kCrLf + QStringLiteral("</rss>");
}
