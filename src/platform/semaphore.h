// A counting semaphore that can be closed: once closed, waiting fails at once
// (and wakes every waiter), so a host thread is never stuck on a torn-down pool.
// A permit that is there is taken and given back with one atomic operation;
// the mutex and condition variable serve only callers that must wait, since
// every concurrent segmentation call passes here twice.
// Thread safety: every operation may be called from any thread.
#ifndef KAVU_PLATFORM_SEMAPHORE_H_
#define KAVU_PLATFORM_SEMAPHORE_H_

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kavu::platform {

class Semaphore {
 public:
  explicit Semaphore(int32_t permits);
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  // Waits without bound for a permit and takes it. False when the semaphore
  // is (or becomes, while waiting) closed; no permit is taken then.
  bool Acquire();
  // Gives back `count` permits; a count below 1 does nothing.
  void Release(int32_t count = 1);
  // Fails every present and future Acquire. True when this call closed it,
  // false when it was closed already.
  bool Close();
  bool closed() const { return closed_.load(std::memory_order_acquire); }
  int32_t available() const { return permits_.load(std::memory_order_acquire); }

 private:
  // Takes a permit if one is there.
  bool Try_Take();
  // Wakes the waiters, if any. The mutex is taken first so that a waiter
  // between its last look and its wait cannot miss the wake-up.
  void Wake_Waiters();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::atomic<int32_t> permits_;
  std::atomic<int32_t> waiters_{0};
  std::atomic<bool> closed_{false};
};

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_SEMAPHORE_H_
