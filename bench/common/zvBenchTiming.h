// Wall-clock timing of the benchmarks' runs.
#pragma once

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <functional>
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

// Two ways of doing one thing timed in turns, so that a shared machine's load falls on both
// alike: the order alternates from round to round. Gives each one's median time and the
// median of the rounds' ratios a / b.
struct TPairedTimes {
  double A = 0, B = 0, Ratio = 0;
};
inline TPairedTimes TimeInTurns(int rounds, const std::function<void()>& a, const std::function<void()>& b) {
  std::vector<double> ta, tb, ratios;
  for (int i = 0; i < rounds; ++i) {
    double x, y;
    if (i % 2 == 0) {
      x = Seconds(a);
      y = Seconds(b);
    } else {
      y = Seconds(b);
      x = Seconds(a);
    }
    ta.push_back(x);
    tb.push_back(y);
    ratios.push_back(x / y);
  }
  return {Median(ta), Median(tb), Median(ratios)};
}
