// The timeline object of a paragraph: a vertical list of dated entries, milestones across the
// line and panels beside it (date, title, text, picture, link and a bubble on the line). The
// list's classes name the line, panel and inverted-panel style files that the page adds.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TZvSite;
class TZvTopic;
class TXMLTag;

// The list's markup; objW is always returned empty.
QString BrickVal_GenerateTimeline(TZvTopic& topic, TXMLTag* brickVal, QString& objW);

// The date label of an entry's date for a display format 1 to 9 in the page's language (1 the
// language's date format with a four-digit year, 2 the same with the time, 3 the month number,
// 4 and 5 the full and short month name, 6 month name and year, 7 the year, 8 the time, 9 the
// day); empty for any other format.
QString TimelineDateLabel(const TZvSite& site, const QDateTime& date, int format);
