// The iCalendar reader and writer: hand-written files and files written by python3-icalendar
// for the reader, python3-icalendar with dateutil's rule expansion for the writer.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimeZone>

#include "sDVXML.h"
#include "uzvICalendar.h"
#include "zvTestSupport.h"

namespace test_uzvICalendar {

namespace {

// This moment is passed to the reader as the current time. No case uses 3 February 2026 in its
// input, so when that date turns up in a result it can only be the fallback for an event whose
// start is absent or unreadable.
const QDateTime kNow(QDate(2026, 2, 3), QTime(9, 5, 7));

QByteArray Calendar(const QByteArray& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

// Runs a script with `args` as sys.argv[1:] and returns its output without the final newline, so
// splitting the result gives no empty last entry. A failing exit code marks the test as failed but
// does not stop it; callers still get whatever was printed.
QString Py(const QString& script, const QStringList& args) {
  QString out;
  const int rc = zvtest::RunTool(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args, &out);
  EXPECT_EQ(rc, 0) << out.toStdString();
  return out.trimmed();
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name. Tests
// that need files on disk use it for WriteFile and PathOf.
class ICalendarTest : public zvtest::TempDirTest {};

} // namespace

// iCalendar's DTEND is exclusive while the event's End is the last day covered. An all-day DTEND
// of 4 March therefore reads as 3 March, and a timed end at midnight on 3 March reads as 2 March.
// An end before the start is raised to the start, and an event with no usable start is kept, on
// the current day.
TEST(ICalendar, ReadsDatesAsTheEventListKeepsThem) {
  struct TCase {
    const char* Name;
    QByteArray Lines;
    // Both days are inclusive, so a one-day event has Start equal to End.
    QDate Start, End;
  } cases[] = {
      {"all-day, exclusive end", "DTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:20240304\r\n", {2024, 3, 1}, {2024, 3, 3}},
      {"only a start", "DTSTART;VALUE=DATE:20240301\r\n", {2024, 3, 1}, {2024, 3, 1}},
      {"time with a zone", "DTSTART;TZID=Europe/Paris:20240301T100000\r\nDTEND;TZID=Europe/Paris:20240301T110000\r\n",
       {2024, 3, 1}, {2024, 3, 1}},
      {"timed, ending the same day", "DTSTART:20240301T100000\r\nDTEND:20240301T180000\r\n", {2024, 3, 1}, {2024, 3, 1}},
      {"timed, ending at midnight", "DTSTART:20240301T100000\r\nDTEND:20240303T000000\r\n", {2024, 3, 1}, {2024, 3, 2}},
      {"end before start", "DTSTART;VALUE=DATE:20240305\r\nDTEND;VALUE=DATE:20240301\r\n", {2024, 3, 5}, {2024, 3, 5}},
      {"unreadable start", "DTSTART:2024-03-01\r\n", kNow.date(), kNow.date()},
      {"no start", "SUMMARY:x\r\n", kNow.date(), kNow.date()},
  };
  for (const TCase& c : cases) {
    // A bad date is not damage to the file: even the cases with an unreadable or absent start must
    // give Ok and one event.
    const TZvICalReadResult r = ReadICalendar(Calendar("BEGIN:VEVENT\r\n" + c.Lines + "END:VEVENT\r\n"), kNow);
    ASSERT_TRUE(r.Ok) << c.Name;
    ASSERT_EQ(r.Events.size(), 1) << c.Name;
    EXPECT_EQ(r.Events[0].Start.date(), c.Start) << c.Name;
    EXPECT_EQ(r.Events[0].End, c.End) << c.Name;
  }
}

// Unfolding removes the line break and the one space after it, so "th" and "at" join to "that".
// Both \n and \N become a newline. The first SUMMARY wins, and the alarm's DESCRIPTION must not
// replace that of the event around it.
TEST(ICalendar, ReadsTextsUnfoldedAndUnescaped) {
  const QByteArray file = Calendar(
      "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\n"
      "SUMMARY;LANGUAGE=en:Caf\xC3\xA9\\, bar\\; \\\\ a long summary th\r\n at goes on\r\n"
      "DESCRIPTION:one\\ntwo\\Nthree\r\n"
      "SUMMARY:second summary is ignored\r\n"
      "BEGIN:VALARM\r\nDESCRIPTION:alarm text\r\nEND:VALARM\r\n"
      "END:VEVENT\r\n");
  // The UTF-8 byte order mark in front must not hide BEGIN:VCALENDAR from the reader.
  const TZvICalReadResult r = ReadICalendar("\xEF\xBB\xBF" + file, kNow);
  ASSERT_TRUE(r.Ok);
  ASSERT_EQ(r.Events.size(), 1);
  EXPECT_EQ(r.Events[0].Summary, QStringLiteral("Café, bar; \\ a long summary that goes on"));
  EXPECT_EQ(r.Events[0].Description, QStringLiteral("one\ntwo\nthree"));
}

// An event outside a calendar does not make the input a calendar, and neither does empty input. A
// calendar with no events is valid, so callers have to tell failure by Ok and not by an empty
// list.
TEST(ICalendar, RefusesWhatIsNotACalendarAndKeepsEmptyOnes) {
  EXPECT_FALSE(ReadICalendar("hello\r\nBEGIN:VEVENT\r\nEND:VEVENT\r\n", kNow).Ok);
  EXPECT_FALSE(ReadICalendar(QByteArray(), kNow).Ok);
  const TZvICalReadResult empty = ReadICalendar(Calendar(""), kNow);
  EXPECT_TRUE(empty.Ok);
  EXPECT_TRUE(empty.Events.isEmpty());
}

// A damaged file is refused with its reason, never read as a calendar without events.
TEST(ICalendar, RefusesDamagedFilesWithTheirReason) {
  const QByteArray event = "BEGIN:VEVENT\r\nDTSTART:20240301\r\nEND:VEVENT\r\n";
  const struct {
    const char* name;
    QByteArray file;
    // A part of the expected message, so wording around it may change without breaking the case.
    const char* reason;
  } cases[] = {
      {"an event never ended", Calendar("BEGIN:VEVENT\r\nDTSTART:20240301\r\n"), "incomplete"},
      {"a calendar cut short", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + event, "incomplete"},
      {"a line without a name", Calendar(event + "BEGIN:VEVENT\r\nthis is no line\r\nEND:VEVENT\r\n"),
       "Line 8 of the file is not an iCalendar line."},
      {"a line without a value", Calendar("BEGIN:VEVENT\r\n:20240301\r\nEND:VEVENT\r\n"),
       "Line 5 of the file is not an iCalendar line."},
      {"an unfolded line too long",
       Calendar("BEGIN:VEVENT\r\nDESCRIPTION:" + QByteArray(200 << 10, 'a') + "\r\n " + QByteArray(100 << 10, 'b') +
                "\r\nEND:VEVENT\r\n"),
       "Line 5 of the file is longer than 262144 characters."},
      {"a line too long", Calendar("BEGIN:VEVENT\r\nSUMMARY:" + QByteArray(1 << 20, 'x') + "\r\nEND:VEVENT\r\n"),
       "Line 5 of the file is longer than 262144 characters."},
      {"a file too large", Calendar(event.repeated(400000)), "larger than 16 MB"},
  };
  // In some cases a complete event comes before the damage, yet no events may be returned. The
  // length limit applies to the unfolded line: 204800 and 102400 characters each fit, but together
  // they exceed 262144, and the message names the line where the folded one began.
  for (const auto& c : cases) {
    const TZvICalReadResult r = ReadICalendar(c.file, kNow);
    EXPECT_FALSE(r.Ok) << c.name;
    EXPECT_TRUE(r.Events.isEmpty()) << c.name;
    EXPECT_TRUE(r.Error.contains(QLatin1String(c.reason))) << c.name << ": " << r.Error.toStdString();
  }
  // Text before the calendar is not a reason, and a long event within the limits reads.
  const TZvICalReadResult long_ =
      ReadICalendar("Exported by a tool\r\n" +
                        Calendar("BEGIN:VEVENT\r\nDTSTART:20240301\r\nDESCRIPTION:" + QByteArray(200 << 10, 'a') +
                                 "\r\n " + QByteArray(50 << 10, 'b') + "\r\nEND:VEVENT\r\n"),
                    kNow);
  ASSERT_TRUE(long_.Ok) << long_.Error.toStdString();
  ASSERT_EQ(long_.Events.size(), 1);
  // The fold's line break and space are not part of the text: 204800 + 51200 = 256000 characters,
  // just under the limit.
  EXPECT_EQ(long_.Events[0].Description.size(), 250 << 10);
}

// Follows an event from file to XML store. The store keeps texts as HTML, so markup characters are
// escaped and a newline becomes <br>, while the end is stored as the inclusive last day.
TEST_F(ICalendarTest, ImportWritesHtmlTextsIntoTheStoreAndRefusesUnreadableFiles) {
  const QString file = WriteFile(QStringLiteral("a.ics"),
                                 Calendar("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:20240304\r\n"
                                          "SUMMARY:<b>&\r\nDESCRIPTION:a\\nb\r\nEND:VEVENT\r\n"));
  TXMLParser doc;
  TXMLTag* events = doc.AddChild(QStringLiteral("events"));
  ASSERT_TRUE(ImportICSCal(file, events));
  ASSERT_EQ(events->Count(), 1);
  TXMLTag* e = events->Child(0);
  EXPECT_EQ(e->ReadDateTime(QStringLiteral("start")).date(), QDate(2024, 3, 1));
  EXPECT_EQ(e->ReadDateTime(QStringLiteral("end")).date(), QDate(2024, 3, 3));
  EXPECT_EQ(e->ReadString(QStringLiteral("summary")), QStringLiteral("&lt;b&gt;&amp;"));
  EXPECT_EQ(e->ReadString(QStringLiteral("description")), QStringLiteral("a<br>b"));
  // The document stays well-formed XML and the summary reads back as the text it was.
  const QString saved = PathOf(QStringLiteral("doc.xml"));
  zvtest::WriteBytes(saved, doc.GenerateUtf8());
  QString out;
  EXPECT_EQ(zvtest::RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), saved}, &out), 0) << out.toStdString();
  // ICalTextFromHtml undoes the conversion made on import, so the text does not gather more
  // escaping when it is exported again.
  EXPECT_EQ(ICalTextFromHtml(e->ReadString(QStringLiteral("summary"))), QStringLiteral("<b>&"));

  QString error;
  EXPECT_FALSE(ImportICSCal(PathOf(QStringLiteral("missing.ics")), events, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(ImportICSCal(WriteFile(QStringLiteral("b.ics"), "not a calendar"), events, &error));
  // Still the one event from the first import: neither failed import added anything to the tag it
  // was given.
  EXPECT_EQ(events->Count(), 1);
}

// A file of one 50 MB line is refused before it is read, with a message naming the file; so
// is a damaged one.
TEST_F(ICalendarTest, ImportRefusesHugeAndDamagedFilesNamingThem) {
  const QString huge = PathOf(QStringLiteral("huge.ics"));
  {
    // The inner scope closes the file, which flushes it to disk before the import looks at it.
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:");
    const QByteArray block(1 << 20, 'x');
    // 50 blocks of 1 MiB with no line break between them, so the summary is one line far above
    // both the line and the file limit. The message must give the file's size as the reason.
    for (int i = 0; i < 50; ++i) f.write(block);
    f.write("\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  }
  TXMLParser doc;
  TXMLTag* events = doc.AddChild(QStringLiteral("events"));
  QString error;
  EXPECT_FALSE(ImportICSCal(huge, events, &error));
  EXPECT_TRUE(error.contains(QLatin1String("larger than 16 MB"))) << error.toStdString();
  EXPECT_TRUE(error.endsWith(huge)) << error.toStdString();
  const QString damaged = WriteFile(QStringLiteral("cut.ics"), Calendar("BEGIN:VEVENT\r\nDTSTART:20240301\r\n"));
  EXPECT_FALSE(ImportICSCal(damaged, events, &error));
  EXPECT_TRUE(error.contains(QLatin1String("incomplete"))) << error.toStdString();
  EXPECT_TRUE(error.endsWith(damaged)) << error.toStdString();
  EXPECT_EQ(events->Count(), 0);
}

// Checks the raw bytes first, then reads them back. The inclusive End of 1 March has to be written
// as a DTEND of 2 March.
TEST(ICalendar, WritesFoldedEscapedCrLfLines) {
  TZvICalEvent e;
  e.Start = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
  e.End = QDate(2024, 3, 1);
  // Chosen so that folding matters: "SUMMARY:" and the escaped start take 20 octets, leaving 55 on
  // the first line. That is 27 and a half of the two-octet characters, so a plain cut at 75 octets
  // would split one.
  e.Summary = QStringLiteral("a, b; c\\ ") + QString(40, QChar(0x00E9));  // 2 octets each
  e.Description = QStringLiteral("line 1\r\nline 2");
  // The time stamp is an argument, which lets DTSTAMP be compared exactly.
  const QByteArray out = WriteICalendar({e}, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
  EXPECT_FALSE(out.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(out.contains("PRODID:-//Zarvo//Zarvo//EN\r\n"));
  EXPECT_TRUE(out.contains("DTSTAMP:20260102T030405Z\r\n"));
  EXPECT_TRUE(out.contains("DTSTART;VALUE=DATE:20240301\r\nDTEND;VALUE=DATE:20240302\r\n"));
  EXPECT_TRUE(out.contains("DESCRIPTION:line 1\\nline 2\r\n"));
  // Days was left unset, so no recurrence rule may appear.
  EXPECT_FALSE(out.contains("RRULE"));
  // Splitting at LF leaves the CR on each piece, and the last piece is empty because the output
  // ends with a line break.
  for (const QByteArray& line : out.split('\n')) {
    EXPECT_LE(line.size(), 76) << line.toStdString();  // 75 octets and the CR
    EXPECT_TRUE(line.isEmpty() || line.endsWith('\r')) << line.toStdString();
    // Decoding replaces a broken sequence with another character, so a line holding half a
    // character does not encode back to the same bytes.
    EXPECT_TRUE(QString::fromUtf8(line).toUtf8() == line) << "a character cut in two";
  }
  const TZvICalReadResult back = ReadICalendar(out, kNow);
  ASSERT_EQ(back.Events.size(), 1);
  EXPECT_EQ(back.Events[0].Summary, e.Summary);
  // The CRLF of the original comes back as a single newline, so this cannot be compared with
  // e.Description.
  EXPECT_EQ(back.Events[0].Description, QStringLiteral("line 1\nline 2"));
}

// Expected values take two forms: the expanded days when a rule was written, or "start-end" with
// the exclusive end when none was. All seven days set, or a single-day event, gives no rule; the
// one-day case even flags Monday for a Tuesday and still keeps its date.
TEST_F(ICalendarTest, PythonICalendarReadsWhatIsWrittenAndExpandsTheWeekdays) {
  zvtest::NeedPeer("python3:icalendar");
  struct TCase {
    const char* Name;
    QDate First, Last;
    // Seven flags, Monday first: "1000001" is Monday and Sunday. From Tuesday 5 to Monday 18 March
    // that gives the 10th, 11th, 17th and 18th, without the start day itself.
    const char* Days;
    const char* Expected;  // the occurrences' days, "," between them
  } cases[] = {
      // Monday 4 to Sunday 10 March 2024
      {"Mon, Wed, Fri", {2024, 3, 4}, {2024, 3, 10}, "1010100", "20240304,20240306,20240308"},
      {"starting on a Tuesday", {2024, 3, 5}, {2024, 3, 18}, "1000001", "20240310,20240311,20240317,20240318"},
      {"every day", {2024, 3, 1}, {2024, 3, 3}, "1111111", "20240301-20240304"},
      {"one day, some weekdays", {2024, 3, 5}, {2024, 3, 5}, "1000000", "20240305-20240306"},
  };
  // One file per case, all read by one run of Python.
  const QString script = QStringLiteral(R"(
import sys, icalendar
from dateutil.rrule import rrulestr
for name in sys.argv[1:]:
    cal = icalendar.Calendar.from_ical(open(name, 'rb').read())
    out = []
    for ev in cal.walk('VEVENT'):
        start = ev.decoded('DTSTART'); end = ev.decoded('DTEND')
        if 'RRULE' in ev:
            rule = rrulestr(ev['RRULE'].to_ical().decode(), dtstart=start)
            out.append(','.join(d.strftime('%Y%m%d') for d in rule))
        else:
            out.append(start.strftime('%Y%m%d') + '-' + end.strftime('%Y%m%d'))
        out.append(str(ev.get('SUMMARY')))
    print('|'.join(out))
)");
  QStringList files;
  const QString summary = QStringLiteral("Fête, jeu; \\ fin");
  for (const TCase& c : cases) {
    TZvICalEvent e;
    e.Start = QDateTime(c.First, QTime(0, 0));
    e.End = c.Last;
    e.Days = QString::fromLatin1(c.Days);
    e.Summary = summary;
    // The number is the list's size before the append, so the files are in the same order as the
    // cases, and so are the lines Python prints.
    files << PathOf(QStringLiteral("out%1.ics").arg(files.size()));
    ASSERT_TRUE(SaveICalendarFile(files.last(), WriteICalendar({e}, QDateTime::currentDateTimeUtc())));
  }
  const QStringList lines = Py(script, files).split(u'\n');
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each file holds one event, printed as its days and its summary with "|" between them. The
    // summary must not contain that character, or the count of two fails.
    const QStringList got = lines.at(i).trimmed().split(u'|');
    ASSERT_EQ(got.size(), 2) << cases[i].Name;
    EXPECT_EQ(got[0], QString::fromLatin1(cases[i].Expected)) << cases[i].Name;
    EXPECT_EQ(got[1], summary) << cases[i].Name;
  }
}

// The opposite direction: a file folded and escaped by another writer. The summary repeats "Long "
// 30 times, 150 characters, so that it needs folding.
TEST_F(ICalendarTest, ReadsWhatPythonICalendarWritesAndRoundTripsAnAllDayEvent) {
  zvtest::NeedPeer("python3:icalendar");
  const QString file = PathOf(QStringLiteral("py.ics"));
  Py(QStringLiteral(R"(
import sys, datetime, icalendar
cal = icalendar.Calendar(); cal.add('prodid', '-//t//t//EN'); cal.add('version', '2.0')
ev = icalendar.Event(); ev.add('dtstart', datetime.date(2024, 3, 1)); ev.add('dtend', datetime.date(2024, 3, 4))
ev.add('summary', 'Long ' * 30 + 'a, b; c'); ev.add('description', 'x\ny'); ev.add('uid', '1')
cal.add_component(ev)
open(sys.argv[1], 'wb').write(cal.to_ical())
)"),
     {file});
  const TZvICalReadResult r = ReadICalendar(zvtest::ReadBytes(file), kNow);
  ASSERT_TRUE(r.Ok);
  ASSERT_EQ(r.Events.size(), 1);
  EXPECT_EQ(r.Events[0].Start.date(), QDate(2024, 3, 1));
  EXPECT_EQ(r.Events[0].End, QDate(2024, 3, 3));
  EXPECT_EQ(r.Events[0].Summary, QStringLiteral("Long ").repeated(30) + QStringLiteral("a, b; c"));
  EXPECT_EQ(r.Events[0].Description, QStringLiteral("x\ny"));
  // Written again, the same two days.
  const TZvICalReadResult again = ReadICalendar(WriteICalendar(r.Events, QDateTime::currentDateTimeUtc()), kNow);
  // Writing adds a day to the end and reading takes it off again. If only one side did so, the
  // event would grow or shrink by a day with each export and import.
  ASSERT_EQ(again.Events.size(), 1);
  EXPECT_EQ(again.Events[0].Start.date(), QDate(2024, 3, 1));
  EXPECT_EQ(again.Events[0].End, QDate(2024, 3, 3));
}

} // namespace test_uzvICalendar
