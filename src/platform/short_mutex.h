// A mutual-exclusion lock for sections of a few dozen instructions that many
// threads pass through at a high rate, such as the worker pool's slot search.
// A waiter spins briefly, then yields its time slice, instead of sleeping in
// the kernel: for such sections a sleep and a wake-up cost far more than the
// section itself. Not for sections that may block or run long.
// Take it with platform::ShortLock.
#ifndef KAVU_PLATFORM_SHORT_MUTEX_H_
#define KAVU_PLATFORM_SHORT_MUTEX_H_

#include <atomic>
#include <mutex>

namespace kavu::platform {

class ShortMutex {
 public:
  ShortMutex() = default;
  ShortMutex(const ShortMutex&) = delete;
  ShortMutex& operator=(const ShortMutex&) = delete;

  bool try_lock() {
    return !locked_.load(std::memory_order_relaxed) &&
           !locked_.exchange(true, std::memory_order_acquire);
  }
  void lock() {
    if (!try_lock()) Lock_Contended();
  }
  void unlock() { locked_.store(false, std::memory_order_release); }

 private:
  void Lock_Contended();

  std::atomic<bool> locked_{false};
};

using ShortLock = std::lock_guard<ShortMutex>;

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_SHORT_MUTEX_H_
