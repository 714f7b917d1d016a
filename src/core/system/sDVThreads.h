// Work split in parts that run side by side.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

// Runs body(part) for every part below parts: part 0 on the calling thread, each other one on
// a thread of its own (a part whose thread cannot be started runs on the calling thread too).
// Returns when every part has run. body must not throw.
void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& body);

// The parts worth making of units, each at least perThread of them: no more than most nor the
// machine's cores, and at least 1.
std::size_t PartsFor(std::size_t units, std::size_t perThread, std::size_t most = 8);

// Runs body(begin, end, part) over units split in PartsFor(units, perThread) runs of units
// that follow each other (part 0 the first), side by side. Returns the number of parts, so
// that the caller may gather what each part found in their order.
std::size_t RunInParts(std::size_t units, std::size_t perThread,
                       const std::function<void(std::size_t begin, std::size_t end, std::size_t part)>& body);

// A reader-writer lock for holds of a few hash lookups among threads that each keep a core
// busy: a waiting thread spins, and after a while yields, instead of sleeping (waking a
// sleeping thread costs far more than such a hold). Use with std::shared_lock and
// std::unique_lock; not recursive.
class TDVSpinSharedMutex {
 public:
  void lock();
  bool try_lock();
  void unlock() { FState.store(0, std::memory_order_release); }
  void lock_shared();
  bool try_lock_shared();
  void unlock_shared() { FState.fetch_sub(1, std::memory_order_release); }

 private:
  // -1 while written, else the number of readers.
  std::atomic<int> FState{0};
};
