/*
 * Finds and builds attributes and markers by plain, case-sensitive substring search, without
 * parsing the markup.
 */
#include "uzvAnchorMarkup.h"

namespace ZvAnchorMarkup {

QString Between(const QString& s, const QString& start, const QString& end) {
  const qsizetype from = s.indexOf(start);
  if (from < 0) return {};
  const qsizetype begin = from + start.size();
  const qsizetype to = s.indexOf(end, begin);
  return to < 0 ? QString() : s.mid(begin, to - begin);
}

// The leading space is part of the search, so "rel" is not found inside data-rel="x";
// single-quoted attributes read as empty.
QString Attr(const QString& anchor, const char* name) {
  return Between(anchor, QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\""), QStringLiteral("\""));
}

QString Marker(const char* name, const QString& value) {
  const QString n = QLatin1String(name);
  return u'<' + n + u'>' + value + QStringLiteral("</") + n + u'>';
}

QString Quoted(const char* name, QString value) {
  return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value.replace(u'"', QLatin1String("&quot;")) +
         u'"';
}

} // namespace ZvAnchorMarkup
