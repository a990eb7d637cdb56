// A counting semaphore that can be closed: once closed, waiting fails at once
// (and wakes every waiter), so a host thread is never stuck on a torn-down pool.
// Thread safety: every operation may be called from any thread.
#ifndef KAVU_PLATFORM_SEMAPHORE_H_
#define KAVU_PLATFORM_SEMAPHORE_H_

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
  bool closed() const;
  int32_t available() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  int32_t permits_;
  bool closed_ = false;
};

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_SEMAPHORE_H_
