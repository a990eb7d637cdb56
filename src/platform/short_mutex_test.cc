#include "platform/short_mutex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace kavu::platform {
namespace {

TEST(ShortMutexTest, TryLockFailsWhileHeld) {
  ShortMutex mutex;
  ASSERT_TRUE(mutex.try_lock());
  EXPECT_FALSE(mutex.try_lock());
  std::thread other([&] { EXPECT_FALSE(mutex.try_lock()); });
  other.join();
  mutex.unlock();
  EXPECT_TRUE(mutex.try_lock());
  mutex.unlock();
}

// More threads than this machine may have cores, so that some waiters run
// out of spins and yield while the holder is descheduled. A plain counter
// loses updates (and the thread sanitizer reports a race) unless the lock
// excludes.
TEST(ShortMutexTest, ExcludesUnderContention) {
  constexpr int kThreads = 16;
  constexpr int kRounds = 20000;
  ShortMutex mutex;
  int64_t counter = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      for (int k = 0; k < kRounds; ++k) {
        ShortLock lock(mutex);
        counter = counter + 1;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(int64_t{kThreads} * kRounds, counter);
}

}  // namespace
}  // namespace kavu::platform
