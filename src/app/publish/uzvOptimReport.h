// The site optimizer's report file: the advice lines as they stand on the optimizer page
// (caption, hidden details, advice code) and the dead rows of its dead-link page, written as
// plain text, one section per line. Nothing is checked again.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TZvSite;

// One advice line of the optimizer, in display order.
struct TZvOptimReportLine {
  QString Caption;
  // "<b>" + caption + "</b><br>" + details; empty for a line built as satisfied.
  QString Hint;
  int Code = -1;
};

// A dead row of the dead-link page.
struct TZvDeadLinkReportRow {
  QString State; // the answer text shown in its first column
  QString Url;
  QString Text;  // the link's text
  QString Topic; // the topic column
};

// The name of the report file.
inline constexpr const char* kOptimReportFileName = "Zarvo-seo-report.txt";

// That many "-".
QString DashLine(int count);

// The lines of a topic list ("uid" or "uid(fr,de)", CR LF between lines) with each uid
// replaced by its topic's name; a detail in brackets follows after a space. Joined with CR LF,
// no last line end.
QString TopicUIDsToNames(TZvSite& site, const QString& list);

// The dead-link part of the dead-links section: CR LF, "%d dead link(s) found", CR LF and one
// line per dead row; empty without dead rows.
QString GetDeadLinksReport(const QList<TZvDeadLinkReportRow>& deadRows);

// The body of one section as text (without its last line end): "OK" for a line without
// details. deadLinksReport is GetDeadLinksReport of the dead-link page's rows.
QString OptimReportSectionBody(TZvSite& site, const TZvOptimReportLine& line, const QString& deadLinksReport);

// The whole report: per line the caption between two dash lines, the body and an empty line;
// every line ends with CR LF.
QString OptimReportText(TZvSite& site, const QList<TZvOptimReportLine>& lines, const QString& deadLinksReport);

// Writes the report as UTF-8 with a byte-order mark, replacing the file atomically; false with
// the reason in error when it could not be written (the file then stays as it was).
bool SaveOptimReport(const QString& fileName, const QString& text, QString* error = nullptr);
