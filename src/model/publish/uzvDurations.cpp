#include "uzvDurations.h"

#include <QtCore/QDateTime>

#include <cmath>
#include <limits>

#include "sDVFormat.h"
#include "sDVGettext.h"

namespace {

constexpr qint64 kDay = 86400;

// The pattern applied to the time of day of the duration (so "h", "n" and "s" are the
// hours, minutes and seconds left after the whole days).
QString Apply(const char* pattern, qint64 seconds) {
  const QDateTime t(QDate(1899, 12, 30), QTime(0, 0).addSecs(int(seconds % kDay)));
  return FormatDateTime(ZvTr(pattern), t);
}

} // namespace

QString FormatDuration(qint64 seconds, bool bOmitShort) {
  if (seconds < 0) seconds = 0;
  if (seconds < 3600 && bOmitShort) return QString();
  if (seconds < 60) return Apply(ZvTrNoop("s \"seconds\""), seconds);
  if (seconds < 120) return Apply(ZvTrNoop("n \"minute\" s \"seconds\""), seconds);
  if (seconds < 300) return Apply(ZvTrNoop("n \"minutes\" s \"seconds\""), seconds);
  if (seconds < 3600) return Apply(ZvTrNoop("n \"minutes\""), seconds);
  if (seconds < 7200) return Apply(ZvTrNoop("h \"hour\" n \"minutes\""), seconds);
  const QString hours = Apply(ZvTrNoop("h \"hours\" n \"minutes\""), seconds);
  if (seconds < kDay) return hours;
  if (seconds < 2 * kDay) return QStringLiteral("1 ") + ZvTr("Day").toLower() + u' ' + hours;
  return QString::number(seconds / kDay) + u' ' + ZvTr("Days").toLower() + u' ' + hours;
}

QString FormatDurationDays(double days) {
  const double seconds = std::round(days * double(kDay));
  // A span beyond what a count of seconds holds (or not a number) says nothing useful.
  if (!(std::fabs(seconds) < double(std::numeric_limits<qint64>::max()))) return FormatDuration(0, false);
  return FormatDuration(qint64(seconds), false);
}
