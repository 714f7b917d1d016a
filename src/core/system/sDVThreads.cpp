/*
 * Splits work over short-lived threads and implements a spinning reader-writer lock. RunInParts
 * takes its count from PartsFor and hands RunParts a body that turns a part number into a range of
 * units. The lock's state is one atomic number, taken by compare-and-swap.
 */
#include "sDVThreads.h"

#include <algorithm>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& body) {
  std::vector<std::thread> threads;
  // Counts up only after a thread has started, so after a failure it names the first part without
  // one, where the second loop takes over.
  std::size_t started = 1;
  try {
    for (; started < parts; ++started) threads.emplace_back(body, started);
  } catch (...) {
    // No more threads to be had: the parts left run here.
  }
  if (parts > 0) body(0);
  for (std::size_t part = started; part < parts; ++part) body(part);
  for (std::thread& thread : threads) thread.join();
}

std::size_t PartsFor(std::size_t units, std::size_t perThread, std::size_t most) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min({most, cores, units / std::max<std::size_t>(1, perThread)}));
}

std::size_t RunInParts(std::size_t units, std::size_t perThread,
                       const std::function<void(std::size_t begin, std::size_t end, std::size_t part)>& body) {
  const std::size_t parts = PartsFor(units, perThread);
  // Rounded up, so that no unit is left over: 10 units in 4 parts give 3, 3, 3 and 1. Late parts
  // may be empty: 5 units in 4 parts give 2, 2, 1 and 0.
  const std::size_t share = (units + parts - 1) / parts;
  RunParts(parts,
           [&](std::size_t part) { body(std::min(units, part * share), std::min(units, (part + 1) * share), part); });
  return parts;
}

namespace {

// One more turn of a wait: a pause of the core at first, then the core left to other threads.
void WaitTurn(int& turns) {
  if (++turns < 128) {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
  } else {
    std::this_thread::yield();
  }
}

} // namespace

bool TDVSpinSharedMutex::try_lock() {
  int free = 0;
  return FState.compare_exchange_strong(free, -1, std::memory_order_acquire, std::memory_order_relaxed);
}

void TDVSpinSharedMutex::lock() {
  // Waits by plain reads and tries the swap only when the lock looks free, which spares the other
  // cores needless cache traffic.
  for (int turns = 0;; WaitTurn(turns))
    if (FState.load(std::memory_order_relaxed) == 0 && try_lock()) return;
}

bool TDVSpinSharedMutex::try_lock_shared() {
  // A failed swap reloads readers, so the loop notices a writer that came in between.
  int readers = FState.load(std::memory_order_relaxed);
  while (readers >= 0)
    if (FState.compare_exchange_weak(readers, readers + 1, std::memory_order_acquire, std::memory_order_relaxed))
      return true;
  return false;
}

void TDVSpinSharedMutex::lock_shared() {
  for (int turns = 0;; WaitTurn(turns))
    if (try_lock_shared()) return;
}
