/*
 * Exercises the semaphore first from one thread, for its permit count and its closed state, then
 * with real threads that block, are woken or compete. The sleeps only make it likely that waiters
 * are already blocked; a slow start does not make these tests fail.
 */
#include "platform/semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace kavu::platform {
namespace {

using std::chrono::milliseconds;

TEST(SemaphoreTest, CountsPermits) {
  Semaphore sem(2);
  EXPECT_TRUE(sem.Acquire());
  EXPECT_TRUE(sem.Acquire());
  EXPECT_EQ(0, sem.available());
  sem.Release(3);
  EXPECT_EQ(3, sem.available());
  sem.Release(0);
  sem.Release(-4);
  EXPECT_EQ(3, sem.available());
}

TEST(SemaphoreTest, AcquireFailsOnceClosed) {
  Semaphore sem(5);
  EXPECT_FALSE(sem.closed());
  EXPECT_TRUE(sem.Close());
  EXPECT_FALSE(sem.Close());
  EXPECT_TRUE(sem.closed());
  EXPECT_FALSE(sem.Acquire());
  // Permits outlive closing, yet Acquire refuses them because it looks at the closed flag first.
  EXPECT_EQ(5, sem.available());  // a failed wait takes nothing
}

TEST(SemaphoreTest, WaiterBlocksUntilRelease) {
  Semaphore sem(0);
  std::atomic<bool> got{false};
  std::thread waiter([&] { got = sem.Acquire(); });
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_FALSE(got.load());
  sem.Release();
  waiter.join();
  EXPECT_TRUE(got.load());
  // The woken waiter took the released permit, so the count is back at zero.
  EXPECT_EQ(0, sem.available());
}

TEST(SemaphoreTest, CloseWakesEveryWaiter) {
  Semaphore sem(0);
  std::atomic<int> failed{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      if (!sem.Acquire()) ++failed;
    });
  }
  std::this_thread::sleep_for(milliseconds(50));
  sem.Close();
  // A waiter that Close failed to wake would hang this join.
  for (std::thread& t : waiters) t.join();
  EXPECT_EQ(4, failed.load());
}

TEST(SemaphoreTest, NeverMorePermitHoldersThanPermits) {
  constexpr int kPermits = 3;
  Semaphore sem(kPermits);
  std::atomic<int> inside{0};
  std::atomic<int> most{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      for (int k = 0; k < 200; ++k) {
        ASSERT_TRUE(sem.Acquire());
        int now = ++inside;
        int seen = most.load();
        // A failed exchange reloads `seen`, so the loop ends once `most` is at least `now`,
        // whichever thread raised it.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        std::this_thread::yield();
        // Must come before Release; otherwise the next holder could be counted while this one
        // still is, and `most` could reach 4 with 3 permits.
        --inside;
        sem.Release();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_LE(most.load(), kPermits);
  EXPECT_GE(most.load(), 1);
  EXPECT_EQ(kPermits, sem.available());
}

}  // namespace
}  // namespace kavu::platform
