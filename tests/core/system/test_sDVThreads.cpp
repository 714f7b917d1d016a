// The spinning reader-writer lock: writers exclude everyone, readers only writers.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "sDVThreads.h"

namespace {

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
  EXPECT_FALSE(lock.try_lock());
  lock.unlock_shared();
  ASSERT_TRUE(lock.try_lock());
  EXPECT_FALSE(lock.try_lock_shared());
  EXPECT_FALSE(lock.try_lock());
  lock.unlock();
  EXPECT_TRUE(lock.try_lock_shared());
  lock.unlock_shared();
}

} // namespace
