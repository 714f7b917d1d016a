#include "uzvOptimReport.h"

#include <QtCore/QSaveFile>

#include "fzvMainFrameEnd.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvAdviceTexts.h"
#include "uzvLegalReport.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

bool IsTopicListCode(int code) { return (code >= 2 && code <= 5) || code == 16; }

// The address of the first link of the text: an HTML link, else a link of the labels' markup.
QString FirstLinkAddress(const QString& text) {
  if (text.contains(QLatin1String("<a href=\"")))
    return TextBetween(text, QStringLiteral("<a href=\""), QStringLiteral("\">"));
  if (text.contains(QLatin1String("<a:"))) return TextBetween(text, QStringLiteral("<a:"), QStringLiteral(">"));
  return QString();
}

} // namespace

QString DashLine(int count) { return QString(std::max(0, count), u'-'); }

QString TopicUIDsToNames(TZvSite& site, const QString& list) {
  QStringList names;
  QString normalised = list;
  normalised.replace(kCrLf, QStringLiteral("\n"));
  for (const QString& line : normalised.split(u'\n', Qt::SkipEmptyParts)) {
    const qsizetype open = line.indexOf(u'(');
    const QString uid = open < 0 ? line : line.left(open);
    const TZvTopic* topic = site.GetTopicFromUID(uid);
    const QString name = topic ? topic->GetTopicName() : uid;
    names << (open < 0 ? name : name + u' ' + line.mid(open));
  }
  return names.join(kCrLf);
}

QString GetDeadLinksReport(const QList<TZvDeadLinkReportRow>& deadRows) {
  if (deadRows.isEmpty()) return QString();
  QStringList lines;
  for (const TZvDeadLinkReportRow& row : deadRows) {
    QString rest = row.State + QStringLiteral(" ; ") + row.Url + QStringLiteral(" ; ") + row.Topic;
    rest.remove(kCrLf);
    lines << ZvTr("Error") + QStringLiteral(": ") + ZvTr("Link") + QStringLiteral(" \"") + row.Text +
                 QStringLiteral("\" ") + rest;
  }
  QString count = ZvTr("%d dead link(s) found");
  ReplaceFirst(count, QStringLiteral("%d"), QString::number(deadRows.size()));
  return kCrLf + count + kCrLf + lines.join(kCrLf);
}

QString OptimReportSectionBody(TZvSite& site, const TZvOptimReportLine& line, const QString& deadLinksReport) {
  const QString& hint = line.Hint;
  const int code = line.Code;
  // A line without details (a line built as satisfied keeps none); the dead-link line always
  // tells its last verification.
  if (code != 12 && hint.isEmpty()) return QStringLiteral("OK");
  QString source;
  QString linkSource;
  QString header;
  const QString twoBreaks = QStringLiteral("<br><br>");
  if (const qsizetype at = hint.indexOf(twoBreaks); at >= 0) {
    // The advice lines whose details are an advice text, and the menu line.
    source = hint.mid(at + twoBreaks.size());
    linkSource = hint;
  } else if (code == 12) {
    source = site.GetOptLastVerification();
    source += deadLinksReport.isEmpty() ? kCrLf + GetAdviceMsg(site, zvAdvDeadLinks, false, false) : deadLinksReport;
    linkSource = source;
  } else {
    const qsizetype br = hint.indexOf(QLatin1String("<br>"));
    const QString details = br < 0 ? QString() : hint.mid(br + 4);
    if (IsTopicListCode(code)) {
      const QString listHeader = TZvMainFrameEnd::GetOptimTopicsListHeader(code);
      header = StripHtmlTags(listHeader, false);
      source = listHeader + kCrLf + TopicUIDsToNames(site, details);
      if (code == 16) source = TZvLegalReport::GetLegalCompliantInfo(site) + kCrLf + source;
    } else {
      source = kCrLf + details;
    }
    linkSource = source;
  }
  const QString address = FirstLinkAddress(linkSource);
  const QString body = StripHtmlTags(source, false) + u' ' + (address.isEmpty() ? QString() : address + kCrLf);
  // Empty details, or a topic list with nothing in it (the header as text, a line end and
  // the space).
  if (body.size() <= 4 && body.startsWith(kCrLf)) return QStringLiteral("OK");
  if (IsTopicListCode(code) && body.size() <= header.size() + 3) return QStringLiteral("OK");
  // Without the spaces and line ends at both ends.
  return body.trimmed();
}

QString OptimReportText(TZvSite& site, const QList<TZvOptimReportLine>& lines, const QString& deadLinksReport) {
  QString text;
  for (const TZvOptimReportLine& line : lines) {
    const QString dashes = DashLine(int(line.Caption.size()));
    text += dashes + kCrLf + line.Caption + kCrLf + dashes + kCrLf;
    QString body = OptimReportSectionBody(site, line, deadLinksReport);
    // Every line of the file ends with CR LF, whatever the texts held.
    body.replace(kCrLf, QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    body.replace(u'\n', kCrLf);
    text += body + kCrLf + kCrLf;
  }
  return text;
}

bool SaveOptimReport(const QString& fileName, const QString& text, QString* error) {
  QSaveFile file(fileName);
  QByteArray bytes("\xEF\xBB\xBF");
  bytes += text.toUtf8();
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  if (error) *error = file.errorString();
  file.cancelWriting();
  return false;
}
