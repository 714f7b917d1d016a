/*
 * Turns iCalendar bytes into a list of events and back, and puts the events read into an XML
 * element. Reading goes from bytes to text, to unfolded content lines, and then through a loop
 * that follows BEGIN and END and stores an event at its END. Writing works on whole days: an event
 * becomes an all-day span or a weekly rule, and its lines pass through the folding step. The two
 * sides count ends differently: the file names the day after the last one, the event structure the
 * last day itself.
 */
#include "uzvICalendar.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTimeZone>

#include <algorithm>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"

namespace {

// One content line: its name in upper case, its parameters (names in upper case) and value.
struct TContentLine {
  // Names are kept in upper case so that they can be compared exactly. Value stays as written,
  // escapes included, because only the text properties are unescaped.
  QString Name;
  QList<std::pair<QString, QString>> Params;
  QString Value;
  QString Param(const char* name) const {
    for (const auto& p : Params)
      if (p.first == QLatin1String(name)) return p.second;
    return QString();
  }
};

// For example, DTSTART;TZID="A:B":20240301T100000 gives the name DTSTART, the parameter TZID with
// the value A:B, and the value 20240301T100000; the colon within the quotes does not end the head.
bool ParseContentLine(const QString& line, TContentLine& out) {
  // The name and parameters end at the first colon outside a quoted parameter value.
  bool quoted = false;
  qsizetype colon = -1;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == u'"') quoted = !quoted;
    else if (c == u':' && !quoted) {
      colon = i;
      break;
    }
  }
  // Refuses both a line without a colon (-1) and one that starts with it (0), which would have no
  // name.
  if (colon <= 0) return false;
  const QString head = line.left(colon);
  out.Value = line.mid(colon + 1);
  out.Params.clear();
  QStringList parts;
  QString part;
  quoted = false;
  for (QChar c : head) {
    // The quotes stay in the part for now: they only keep a semicolon between them from splitting
    // it, and are taken off once the value stands alone.
    if (c == u'"') quoted = !quoted;
    if (c == u';' && !quoted) {
      parts << part;
      part.clear();
    } else {
      part += c;
    }
  }
  parts << part;
  out.Name = parts.takeFirst().trimmed().toUpper();
  for (const QString& p : parts) {
    const qsizetype eq = p.indexOf(u'=');
    QString value = eq < 0 ? QString() : p.mid(eq + 1);
    // The length check keeps a value of one single quote character from counting as both its
    // opening and its closing quote.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
    out.Params.append({(eq < 0 ? p : p.left(eq)).trimmed().toUpper(), value});
  }
  return !out.Name.isEmpty();
}

// One pass from left to right, so an escaped backslash followed by n gives a backslash and an n,
// not a line break. A lone backslash at the end is kept.
QString UnescapeText(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (c != u'\\' || i + 1 == value.size()) {
      out += c;
      continue;
    }
    const QChar n = value.at(++i);
    if (n == u'n' || n == u'N') out += u'\n';
    else out += n;  // "\\", "\;", "\," and any other escaped character stand for themselves
  }
  return out;
}

// The counterpart of UnescapeText. A raw line break would end the content line, so it is written
// as a backslash and n. Working character by character keeps the added backslashes from being
// escaped again.
QString EscapeText(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  for (QChar c : t) {
    if (c == u'\\') out += QStringLiteral("\\\\");
    else if (c == u';') out += QStringLiteral("\\;");
    else if (c == u',') out += QStringLiteral("\\,");
    else if (c == u'\n') out += QStringLiteral("\\n");
    else out += c;
  }
  return out;
}

// A DATE ("20240301") or DATE-TIME ("20240301T100000", "…Z") value. A UTC time is shown in
// local time; a time with a zone name or floating keeps the wall-clock time it names.
struct TDateValue {
  // When Valid is false, a null When means that nothing was read yet; ReadICalendar sets a dummy
  // When to mark a property that was present but unreadable.
  bool Valid = false;
  bool IsDate = false;
  QDateTime When;
};

TDateValue ReadDateValue(const TContentLine& line) {
  TDateValue v;
  const QString s = line.Value.trimmed();
  static const QRegularExpression re(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:T(\\d{2})(\\d{2})(\\d{2})(Z?))?$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(s);
  if (!m.hasMatch()) return v;
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  // QDate refuses days that do not exist, such as 20240230, although the pattern accepts them.
  if (!date.isValid()) return v;
  if (m.captured(4).isEmpty()) {
    v.IsDate = true;
    v.When = QDateTime(date, QTime(0, 0));
  } else {
    // QTime knows no second 60, so a leap second is read as 59. An hour or minute out of range
    // still makes the value invalid.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), std::min(59, m.captured(6).toInt()));
    if (!time.isValid()) return v;
    if (!m.captured(7).isEmpty())
      v.When = QDateTime(date, time, QTimeZone::utc()).toLocalTime();
    else
      v.When = QDateTime(date, time);
  }
  v.Valid = true;
  return v;
}

// Folds by bytes, not characters. A line of 200 ASCII bytes becomes pieces of 75, 74 and 51 bytes,
// the later two behind a blank.
QByteArray FoldLine(const QString& line) {
  const QByteArray bytes = line.toUtf8();
  QByteArray out;
  qsizetype pos = 0;
  int limit = 75;
  while (bytes.size() - pos > limit) {
    // The loop condition keeps cut inside the array. A character takes at most four bytes, so
    // backing up never returns to pos and each turn makes progress.
    qsizetype cut = pos + limit;
    // Never inside a UTF-8 sequence: back up to the first byte of the character.
    while (cut > pos && (uchar(bytes.at(cut)) & 0xC0) == 0x80) --cut;
    out += bytes.mid(pos, cut - pos);
    out += "\r\n ";
    pos = cut;
    limit = 74;  // the leading blank counts
  }
  out += bytes.mid(pos);
  out += "\r\n";
  return out;
}

QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

} // namespace

TZvICalReadResult ReadICalendar(const QByteArray& bytes, const QDateTime& now) {
  TZvICalReadResult r;
  // Events already gathered are dropped, so a refused file never yields a partial list.
  const auto refuse = [&r](const QString& why) {
    r.Error = why;
    r.Events.clear();
    return r;
  };
  if (bytes.size() > kICalMaxFileBytes)
    return refuse(
        ZvTr("The file is larger than %1 MB, more than an iCalendar file holds.").arg(kICalMaxFileBytes >> 20));
  const auto tooLong = [&refuse](qsizetype number) {
    return refuse(ZvTr("Line %1 of the file is longer than %2 characters.").arg(number).arg(kICalMaxLineLength));
  };
  // A line far longer than any content line is refused before the text is decoded (a folded
  // line is never longer than its content line, and a character takes at most three bytes).
  qsizetype lineNumber = 1, lineStart = 0;
  // Runs one step past the last byte so that a final line without a break is checked too. In CR LF
  // only the LF ends the line, so the pair counts once.
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    const bool lineEnd = i == bytes.size() || bytes.at(i) == '\n' ||
                         (bytes.at(i) == '\r' && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n'));
    if (!lineEnd) continue;
    if (i - lineStart > 3 * kICalMaxLineLength) return tooLong(lineNumber);
    ++lineNumber;
    lineStart = i + 1;
  }
  QByteArray data = bytes;
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  QString text = QString::fromUtf8(data);
  data = QByteArray();
  // Unfolding: a line break followed by a blank or a tab continues the line. A line that is
  // refused is named by its number in the file, which counts continuation lines as well.
  static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\n|\\r"));
  const QStringList physical = text.split(breaks);
  text.clear();
  QStringList lines;
  QList<int> numbers;
  for (int i = 0; i < physical.size(); ++i) {
    const QString& line = physical.at(i);
    // A blank at the very start of the file has no line to continue and begins one of its own.
    // Only one leading character is removed; further blanks belong to the content.
    if (!lines.isEmpty() && !line.isEmpty() && (line.front() == u' ' || line.front() == u'\t')) {
      lines.last() += QStringView(line).mid(1);
    } else {
      lines << line;
      numbers << i + 1;
    }
    // Tested after each joined piece, so a line folded into many short ones is refused as soon as
    // it grows too long.
    if (lines.last().size() > kICalMaxLineLength) return tooLong(numbers.last());
  }

  bool calendar = false, calendarEnded = false;
  int depth = 0;  // components open inside the current event (alarms...)
  bool inEvent = false;
  TContentLine cl;
  TZvICalEvent ev;
  TDateValue start, end;
  bool haveSummary = false, haveDescription = false;
  for (int n = 0; n < lines.size(); ++n) {
    const QString& raw = lines.at(n);
    if (raw.trimmed().isEmpty()) continue;
    if (!ParseContentLine(raw, cl)) {
      // Text before the calendar is no reason to stop: the check after the loop refuses a
      // file that holds none.
      if (!calendar) continue;
      return refuse(ZvTr("Line %1 of the file is not an iCalendar line.").arg(numbers.at(n)));
    }
    // Only for comparing component names; the texts below are taken from cl.Value, with their case
    // and blanks intact.
    const QString value = cl.Value.trimmed().toUpper();
    if (cl.Name == QLatin1String("BEGIN")) {
      if (value == QLatin1String("VCALENDAR")) calendar = true;
      if (inEvent) ++depth;
      else if (value == QLatin1String("VEVENT")) {
        inEvent = true;
        depth = 0;
        ev = TZvICalEvent();
        start = end = TDateValue();
        haveSummary = haveDescription = false;
      }
      continue;
    }
    if (cl.Name == QLatin1String("END")) {
      if (value == QLatin1String("VCALENDAR") && !inEvent) calendarEnded = true;
      if (!inEvent) continue;
      if (depth > 0) {
        --depth;
        continue;
      }
      if (value != QLatin1String("VEVENT")) continue;
      inEvent = false;
      // An event whose start is missing or unreadable is placed at the time passed in as now.
      ev.Start = start.Valid ? start.When : now;
      const QDate first = ev.Start.date();
      QDate last = first;
      // The end counts only beside a real start; measured against now it would mean nothing.
      // Without it the event lasts one day.
      if (start.Valid && end.Valid) {
        // The end of the file is exclusive: a day for dates, a moment for times. A timed
        // event that ends later on its first day stays one day.
        const QTime endTime = end.When.time();
        last = end.When.date();
        // Dates 20240301 to 20240303 end on 2 March. From 1 March 22:00 to 2 March 00:00 the last
        // day is 1 March.
        if (end.IsDate || (endTime == QTime(0, 0) && last > first)) last = last.addDays(-1);
      }
      // Covers an end before the start, and also equal dates: 20240301 for both gives 29 February
      // above and is raised to 1 March.
      ev.End = last < first ? first : last;
      r.Events << ev;
      continue;
    }
    // Properties of nested components are skipped, so the DESCRIPTION of an alarm does not become
    // that of the event.
    if (!inEvent || depth > 0) continue;
    if (cl.Name == QLatin1String("DTSTART") && !start.Valid && start.When.isNull()) {
      start = ReadDateValue(cl);
      // The non-null When makes the condition above fail for a second DTSTART, while Valid stays
      // false and the event falls back to now.
      if (!start.Valid) start.When = QDateTime(QDate(1, 1, 1), QTime());  // read once, unreadable
    } else if (cl.Name == QLatin1String("DTEND") && !end.Valid && end.When.isNull()) {
      end = ReadDateValue(cl);
      if (!end.Valid) end.When = QDateTime(QDate(1, 1, 1), QTime());
    } else if (cl.Name == QLatin1String("SUMMARY") && !haveSummary) {
      ev.Summary = UnescapeText(cl.Value);
      haveSummary = true;
    } else if (cl.Name == QLatin1String("DESCRIPTION") && !haveDescription) {
      ev.Description = UnescapeText(cl.Value);
      haveDescription = true;
    }
  }
  if (!calendar) return refuse(ZvTr("The file is not an iCalendar file."));
  // A file cut short (an event or the calendar not ended) is not taken for a complete one.
  if (inEvent || !calendarEnded) return refuse(ZvTr("The file ends before the end of its calendar: it is incomplete."));
  r.Ok = true;
  return r;
}

QByteArray WriteICalendar(const QList<TZvICalEvent>& events, const QDateTime& nowUtc) {
  static const char* const dayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
  QByteArray out;
  const auto line = [&out](const QString& l) { out += FoldLine(l); };
  line(QStringLiteral("BEGIN:VCALENDAR"));
  line(QStringLiteral("VERSION:2.0"));
  line(QStringLiteral("PRODID:-//Zarvo//Zarvo//EN"));
  const QString stamp = nowUtc.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
  for (int i = 0; i < events.size(); ++i) {
    const TZvICalEvent& e = events.at(i);
    QDate first = e.Start.date();
    // An end that is missing or not after the start makes a one-day event.
    const QDate last = e.End.isValid() && e.End > first ? e.End : first;
    // A weekly rule for an event of several days on some weekdays only.
    QStringList byDay;
    // Days holds one character per weekday, Monday first, with 1 for a chosen day. With all seven
    // chosen, a plain span says the same.
    if (last > first && e.Days.size() == 7 && e.Days != QLatin1String("1111111"))
      for (int d = 0; d < 7; ++d)
        if (e.Days.at(d) == u'1') byDay << QString::fromLatin1(dayCodes[d]);
    // DTSTART counts as the first occurrence, so it has to fall on a chosen weekday. From Friday 1
    // March 2024 with Days 1010000 it is Monday 4 March. It stays invalid if no chosen day lies in
    // the span, and the event is then written as a plain span.
    QDate ruleStart;
    if (!byDay.isEmpty())
      for (QDate d = first; d <= last; d = d.addDays(1))
        if (e.Days.at(d.dayOfWeek() - 1) == u'1') {
          ruleStart = d;
          break;
        }
    line(QStringLiteral("BEGIN:VEVENT"));
    // The index keeps events that start on the same day apart within one file.
    line(QStringLiteral("UID:zarvo-") + DateText(first) + u'-' + QString::number(i) + QStringLiteral("@zarvo"));
    line(QStringLiteral("DTSTAMP:") + stamp);
    if (ruleStart.isValid()) {
      line(QStringLiteral("DTSTART;VALUE=DATE:") + DateText(ruleStart));
      line(QStringLiteral("DTEND;VALUE=DATE:") + DateText(ruleStart.addDays(1)));
    } else {
      line(QStringLiteral("DTSTART;VALUE=DATE:") + DateText(first));
      line(QStringLiteral("DTEND;VALUE=DATE:") + DateText(last.addDays(1)));
    }
    line(QStringLiteral("SUMMARY:") + EscapeText(e.Summary));
    if (!e.Description.isEmpty()) line(QStringLiteral("DESCRIPTION:") + EscapeText(e.Description));
    // UNTIL includes its own day, so last is written without the extra day that DTEND needs.
    if (ruleStart.isValid())
      line(QStringLiteral("RRULE:FREQ=WEEKLY;BYDAY=") + byDay.join(u',') + QStringLiteral(";UNTIL=") + DateText(last));
    line(QStringLiteral("END:VEVENT"));
  }
  line(QStringLiteral("END:VCALENDAR"));
  return out;
}

QString ICalTextToHtml(const QString& text) {
  QString t = text;
  // Going through LF first gives each break exactly one CR LF; replacing LF directly would turn an
  // existing CR LF into CR CR LF.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  return HtmlEscapeLines(t.replace(u'\n', QStringLiteral("\r\n")), QStringLiteral("<br>"));
}

QString ICalTextFromHtml(const QString& html) {
  QString t = html;
  static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Must come before the tags are removed, or the line breaks would vanish with them.
  t.replace(br, QStringLiteral("\n"));
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  t.remove(tag);
  // Entities are decoded after the tags are gone, so text such as &lt;b&gt; comes out as literal
  // characters instead of being removed as a tag.
  return HtmlDecodeNumericEntities(HtmlDecodeEntities(t));
}

bool ImportICSCal(const QString& fileName, TXMLTag* target, QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (!target) return fail(QString());
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return fail(ZvTr("The file could not be read.") + QStringLiteral("\n") + fileName);
  // Tested before readAll so that an oversized file is not loaded into memory just to be refused.
  if (file.size() > kICalMaxFileBytes)
    return fail(ZvTr("The file is larger than %1 MB, more than an iCalendar file holds.").arg(kICalMaxFileBytes >> 20) +
                QStringLiteral("\n") + fileName);
  const TZvICalReadResult read = ReadICalendar(file.readAll(), QDateTime::currentDateTime());
  if (!read.Ok) return fail(read.Error + QStringLiteral("\n") + fileName);
  // Reached only after the whole file was accepted, so a refused file leaves target unchanged.
  for (const TZvICalEvent& e : read.Events) {
    TXMLTag* x = target->AddChild(QStringLiteral("event"));
    x->WriteDateTime(QStringLiteral("start"), e.Start);
    // The end is the last day itself at midnight, a date rather than a moment, while the start
    // keeps its time of day.
    x->WriteDateTime(QStringLiteral("end"), QDateTime(e.End, QTime(0, 0)));
    x->WriteString(QStringLiteral("summary"), ICalTextToHtml(e.Summary));
    x->WriteString(QStringLiteral("description"), ICalTextToHtml(e.Description));
  }
  return true;
}

bool SaveICalendarFile(const QString& fileName, const QByteArray& bytes, QString* error) {
  QSaveFile file(fileName);
  // QSaveFile replaces the target only on commit, so after a failed open or a short write an
  // existing file keeps its old content.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  if (error) *error = file.errorString();
  return false;
}
