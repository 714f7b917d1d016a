// Wall-clock timing of the benchmarks' runs.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The seconds one run takes.
inline double Seconds(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return double(timer.nsecsElapsed()) / 1e9;
}

// The best time of a few runs; prepare runs before each, untimed.
inline double Best(int runs, const std::function<void()>& run, const std::function<void()>& prepare = {}) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    if (prepare) prepare();
    best = std::min(best, Seconds(run));
  }
  return best;
}

// The middle of some values (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t m = values.size() / 2;
  return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

// The value below which a share p (0 to 1) of the values lies, the nearest rank; 0 for none.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

// The machine's load averages over 1, 5 and 15 minutes, as printed beside the times; "?"
// where the system does not tell.
inline QString LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QStringLiteral("?");
}

// One round of two runs in turns: a first in even rounds, b first in odd ones, so that the
// order alternates. Gives what each run returns (its time), a's first.
inline std::pair<double, double> RoundInTurns(int round, const std::function<double()>& a,
                                              const std::function<double()>& b) {
  if (round % 2 == 0) {
    const double x = a();
    return {x, b()};
  }
  const double y = b();
  return {a(), y};
}

// Two ways of doing one thing timed in turns, so that a shared machine's load falls on both
// alike: the order alternates from round to round. Gives each one's median time and the
// median of the rounds' ratios a / b.
struct TPairedTimes {
  double A = 0, B = 0, Ratio = 0;
};
inline TPairedTimes TimeInTurns(int rounds, const std::function<void()>& a, const std::function<void()>& b) {
  std::vector<double> ta, tb, ratios;
  for (int i = 0; i < rounds; ++i) {
    const auto [x, y] = RoundInTurns(
        i, [&] { return Seconds(a); }, [&] { return Seconds(b); });
    ta.push_back(x);
    tb.push_back(y);
    ratios.push_back(x / y);
  }
  return {Median(ta), Median(tb), Median(ratios)};
}
