// Work split in parts: every unit once, the parts in their order; the spinning reader-writer
// lock: writers exclude everyone, readers only writers.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <utility>
#include <vector>

#include "sDVThreads.h"

namespace test_sDVThreads {

namespace {

// The sizes cover no work at all, less than one part's minimum of 1000, and several times that.
// Zero units must still give one part, with the empty range 0 to 0.
TEST(RunInPartsTest, EveryUnitOnceInPartsThatFollowEachOther) {
  for (const size_t units : {size_t(0), size_t(1), size_t(999), size_t(5000), size_t(12345)}) {
    SCOPED_TRACE(units);
    // Parts may run at the same time, so the counters are atomic; ranges needs no lock because
    // each part writes only its own slot, but a part number must stay below 16.
    std::vector<std::atomic<int>> seen(units);
    std::vector<std::pair<size_t, size_t>> ranges(16, {0, 0});
    const size_t parts = RunInParts(units, 1000, [&](size_t begin, size_t end, size_t part) {
      ranges[part] = {begin, end};
      for (size_t i = begin; i < end; ++i) seen[i].fetch_add(1);
    });
    ASSERT_GE(parts, size_t(1));
    EXPECT_EQ(parts, PartsFor(units, 1000));
    for (size_t i = 0; i < units; ++i) EXPECT_EQ(seen[i].load(), 1) << i;
    EXPECT_EQ(ranges[0].first, size_t(0));
    // Each range ends where the next begins; with the first at 0 and the last at units, no gap or
    // overlap is left.
    for (size_t p = 1; p < parts; ++p) EXPECT_EQ(ranges[p].first, ranges[p - 1].second);
    EXPECT_EQ(ranges[parts - 1].second, units);
  }
}

TEST(SpinSharedMutexTest, WritersExcludeEveryoneReadersOnlyWriters) {
  TDVSpinSharedMutex lock;
  // Written as two halves that a reader must always see equal, and a count of increments.
  long a = 0, b = 0;
  std::atomic<int> torn{0};
  constexpr int kThreads = 8, kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        // One round in four writes, shifted by the thread number so that writers and readers mix.
        // As 20000 divides by 4, each thread writes 5000 times and eight threads bring a to 40000;
        // a lost increment would show.
        if ((i + t) % 4 == 0) {
          const std::unique_lock write(lock);
          ++a;
          ++b;
        } else {
          const std::shared_lock read(lock);
          if (a != b) torn.fetch_add(1);
        }
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(a, long(kThreads) * kRounds / 4);
  EXPECT_EQ(a, b);
}

TEST(SpinSharedMutexTest, TryLockAnswersWhatIsHeld) {
  TDVSpinSharedMutex lock;
  ASSERT_TRUE(lock.try_lock_shared());
  ASSERT_TRUE(lock.try_lock_shared());
  EXPECT_FALSE(lock.try_lock());
  lock.unlock_shared();
  // One of the two readers is still in, so a writer must keep failing until the second has left.
  EXPECT_FALSE(lock.try_lock());
  lock.unlock_shared();
  ASSERT_TRUE(lock.try_lock());
  EXPECT_FALSE(lock.try_lock_shared());
  // The same thread is refused as well: the lock cannot be taken twice.
  EXPECT_FALSE(lock.try_lock());
  lock.unlock();
  EXPECT_TRUE(lock.try_lock_shared());
  lock.unlock_shared();
}

} // namespace

} // namespace test_sDVThreads
