/*
 * Turns file names, style sheet text and event dates into the values and order the option controls
 * show, using no widget and keeping no state between calls. The functions do not depend on each
 * other and may be called in any order. SortTimelineEvents rearranges the list it is given; the
 * others return new values.
 */
#include "uzvWidgetOptionRules.h"

#include <QtCore/QDateTime>

#include <algorithm>

#include "sDVXML.h"

TZvPlanTemplate PlanTemplateFromFile(const QString& fileName) {
  TZvPlanTemplate t;
  QString name = fileName;
  name.remove(QStringLiteral("pbx-"), Qt::CaseSensitive);
  const qsizetype underscore = name.indexOf(u'_');
  t.Name = underscore < 0 ? QString() : name.left(underscore);
  t.DarkText = !fileName.contains(u'(');
  const qsizetype first = fileName.indexOf(u'_');
  QString colour = first < 0 ? QString() : fileName.mid(first + 1);
  // The colour ends at whichever mark the name has: "pbx-Basic_1a2b3c.css" is cut at the dot,
  // "pbx-Basic_1a2b3c(x).css" at the parenthesis, and both give "1a2b3c".
  const qsizetype cut = colour.indexOf(t.DarkText ? u'.' : u'(');
  if (cut >= 0) colour.truncate(cut);
  t.Colour = colour;
  return t;
}

QStringList PostItPinColours(const QString& css) {
  QStringList colours{kDefaultPinColour};
  for (int n = 1;; ++n) {
    const QString start = QStringLiteral("/*c%1start*/background-color:").arg(n);
    const QString end = QStringLiteral(";/*c%1end*/").arg(n);
    const qsizetype from = css.indexOf(start);
    const qsizetype to = from < 0 ? -1 : css.indexOf(end, from + start.size());
    if (to < 0) break;
    colours << css.mid(from + start.size(), to - from - start.size());
  }
  return colours;
}

// For example, "tl-line_dark.css" becomes "Dark".
QString TimelineStyleCaption(const QString& fileName) {
  QString s = fileName;
  for (const char* part : {".css", "tl-line_", "tl-inverted_", "tl-panel_"}) {
    const qsizetype at = s.indexOf(QLatin1String(part));
    if (at >= 0) s.remove(at, qsizetype(qstrlen(part)));
  }
  if (!s.isEmpty()) s[0] = s.at(0).toUpper();
  return s;
}

void SortTimelineEvents(QList<TXMLTag*>& events, bool descending) {
  const auto dated = [](const TXMLTag* e) { return e->FindTag(QStringLiteral("date")) != nullptr; };
  std::stable_sort(events.begin(), events.end(), [&](const TXMLTag* a, const TXMLTag* b) {
    const bool da = dated(a), db = dated(b);
    if (da != db) return da; // dated before undated
    // Two undated events must compare as equal in both directions, or the sort's ordering would be
    // invalid.
    if (!da) return false;
    const QDateTime ta = a->ReadDateTime(QStringLiteral("date"));
    const QDateTime tb = b->ReadDateTime(QStringLiteral("date"));
    // The operands are swapped rather than the result negated, since a negation would put equal
    // dates before each other.
    return descending ? tb < ta : ta < tb;
  });
}

QStringList VCardWidths() {
  QStringList w{QStringLiteral("100px"), QStringLiteral("120px"), QStringLiteral("140px"), QStringLiteral("160px")};
  for (int px = 170; px <= 300; px += 10) w << QStringLiteral("%1px").arg(px);
  for (int px : {320, 340, 360, 400, 430, 460, 480, 512, 580, 640, 680, 800, 900, 1024, 1280})
    w << QStringLiteral("%1px").arg(px);
  return w;
}

QStringList RatingPictureWidths() {
  QStringList w{QStringLiteral("75px")};
  // Both ends are reached: 100px to 640px in steps of 20.
  for (int px = 100; px <= 640; px += 20) w << QStringLiteral("%1px").arg(px);
  return w;
}
