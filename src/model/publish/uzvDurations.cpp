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

// Each unit with its word, "1 second" and "2 seconds" alike (the word in the translated
// pattern of the unit).
QString DurationSeconds(qint64 seconds) {
  return Apply(seconds % 60 == 1 ? ZvTrNoop("s \"second\"") : ZvTrNoop("s \"seconds\""), seconds);
}
QString DurationMinutes(qint64 seconds) {
  return Apply(seconds / 60 % 60 == 1 ? ZvTrNoop("n \"minute\"") : ZvTrNoop("n \"minutes\""), seconds);
}
QString DurationHours(qint64 seconds) {
  return Apply(seconds / 3600 % 24 == 1 ? ZvTrNoop("h \"hour\"") : ZvTrNoop("h \"hours\""), seconds);
}

} // namespace

QString FormatDuration(qint64 seconds, bool bOmitShort) {
  if (seconds < 0) seconds = 0;
  if (seconds < 3600 && bOmitShort) return QString();
  if (seconds < 1) return ZvTr("less than a second");
  if (seconds < 60) return DurationSeconds(seconds);
  if (seconds < 300) return DurationMinutes(seconds) + u' ' + DurationSeconds(seconds);
  if (seconds < 3600) return DurationMinutes(seconds);
  const QString hours = DurationHours(seconds) + u' ' + DurationMinutes(seconds);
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
