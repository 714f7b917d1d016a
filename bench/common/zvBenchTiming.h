// Wall-clock timing of the benchmarks' runs.
#pragma once

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <functional>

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
