#include "platform/short_mutex.h"

#include <thread>

namespace kavu::platform {

namespace {

// About a microsecond of spinning: longer than the sections this lock
// guards, shorter than a trip through the scheduler.
inline constexpr int kSpinsBeforeYield = 64;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

void ShortMutex::Lock_Contended() {
  for (int spins = 0; !try_lock(); ++spins) {
    if (spins < kSpinsBeforeYield) {
      Pause();
    } else {
      std::this_thread::yield();
    }
  }
}

}  // namespace kavu::platform
