// Durations as the publication and the site optimizer show them: "2 minutes 5 seconds",
// "1 hour 1 minute", "3 days 4 hours 0 minutes", "less than a second".
#pragma once

#include <QtCore/QString>

// The text of a duration in whole seconds. Under an hour the text names minutes and
// seconds (under five minutes) or minutes only; from an hour on, hours and minutes, with
// the whole days before them from a day on. With bOmitShort a duration under an hour gives
// the empty text. A negative duration counts as none. Each unit is singular for one.
QString FormatDuration(qint64 seconds, bool bOmitShort);
// The text of a time span in days, rounded to the nearest second; short spans are kept.
QString FormatDurationDays(double days);
