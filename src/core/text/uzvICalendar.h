// Calendar events exchanged with iCalendar files (".ics", VCALENDAR 2.0): the reader of the
// all-day and timed events of a file, the writer of all-day events with weekly rules, and
// the bridge to the "event" elements a calendar topic keeps in its event list.
//
// Reading unfolds continuation lines, unescapes texts ("\\", "\;", "\,", "\n"), takes DATE
// and DATE-TIME values (with or without a time zone) and turns the exclusive end of the file
// into the inclusive last day the event list keeps. Writing escapes texts, folds lines at 75
// octets, ends every line with CR LF and is UTF-8 without byte-order mark.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

class TXMLTag;

struct TZvICalEvent {
  QDateTime Start;  // first day (a read DATE-TIME keeps its time of day)
  QDate End;        // last day, inclusive
  // Seven "1" or "0", Monday first: the weekdays on which an event of several days happens.
  QString Days = QStringLiteral("1111111");
  QString Summary;      // plain text, line breaks as "\n"
  QString Description;  // plain text, line breaks as "\n"
};

struct TZvICalReadResult {
  bool Ok = false;
  QString Error;  // why the file could not be read (plain words, translated)
  QList<TZvICalEvent> Events;
};

// What an iCalendar file may hold: its size and the length of one content line (after
// unfolding), in bytes and characters.
inline constexpr qsizetype kICalMaxFileBytes = qsizetype(16) << 20;
inline constexpr qsizetype kICalMaxLineLength = qsizetype(256) << 10;

// The events of an iCalendar text. A text that is not an iCalendar file is refused, and so
// is one larger than kICalMaxFileBytes, one with a line longer than kICalMaxLineLength, one
// with a line inside its calendar that is no content line ("name:value"), and one cut short
// (an event or the calendar not ended); the reason names the line where there is one. A
// start that is missing or cannot be read is `now`; an end that is missing, unreadable or
// before the start gives the start's day.
TZvICalReadResult ReadICalendar(const QByteArray& bytes, const QDateTime& now);

// The iCalendar text of the events, stamped at nowUtc. An event of several days whose
// weekdays are not all ticked starts on its first ticked weekday and repeats weekly on the
// ticked days until its last day.
QByteArray WriteICalendar(const QList<TZvICalEvent>& events, const QDateTime& nowUtc);

// Texts between the event list (HTML, line breaks as "<br>") and iCalendar (plain text).
QString ICalTextToHtml(const QString& text);
QString ICalTextFromHtml(const QString& html);

// Appends one "event" element per event of the file to target: start and end as date-times,
// summary and description as HTML under their bare names. A file that cannot be read or that
// ReadICalendar refuses adds nothing: false with the reason, followed by a line break and the
// file's name, in error. A file larger than kICalMaxFileBytes is refused before it is read.
bool ImportICSCal(const QString& fileName, TXMLTag* target, QString* error = nullptr);

// Writes the text atomically; false with the reason when it could not be written (the file
// then stays as it was).
bool SaveICalendarFile(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);
