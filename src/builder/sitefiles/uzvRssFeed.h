// The site's RSS 2.0 feed in the language being generated: the paragraphs of the topics that
// take part in the feed, in the order of the topic list, its items and their paragraphs.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TZvSite;

// The feed text (UTF-8, which its declaration names). now is the feed's publication time.
QString BuildRSSFeed(TZvSite& site, const QDateTime& now = QDateTime::currentDateTimeUtc());

// A time as RSS writes it, in UTC with English names: "Mon, 5 Jan 2026 14:03:09 GMT".
QString RssDate(const QDateTime& time);
