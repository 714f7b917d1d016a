// The running thread's processor time, for checks of how long a computation takes (a guard
// against work that grows faster than its input): unlike the wall clock, it does not run on
// while a busy machine gives the test no processor, so the bound holds under any load.
#pragma once

#include <QtCore/QtGlobal>

#include <time.h>

namespace zvtest {

class TCpuClock {
 public:
  TCpuClock() { restart(); }
  void restart() { FStart = Now(); }
  // Milliseconds of processor time the thread used since the start.
  qint64 elapsed() const { return (Now() - FStart) / 1000000; }

 private:
  static qint64 Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
  }
  qint64 FStart = 0;
};

} // namespace zvtest
