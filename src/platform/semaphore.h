// A counting semaphore that can be closed: once closed, waiting fails at once
// (and wakes every waiter), so a host thread is never stuck on a torn-down pool.
#ifndef KAVU_PLATFORM_SEMAPHORE_H_
#define KAVU_PLATFORM_SEMAPHORE_H_

#include <condition_variable>
#include <mutex>

namespace kavu::platform {

class Semaphore {
 public:
  explicit Semaphore(int permits);
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  // Waits without bound for a permit. False when the semaphore is (or becomes) closed.
  bool Acquire();
  // Gives back `count` permits (count >= 1).
  void Release(int count = 1);
  // Fails every present and future Acquire.
  void Close();
  bool closed() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  int permits_;
  bool closed_ = false;
};

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_SEMAPHORE_H_
