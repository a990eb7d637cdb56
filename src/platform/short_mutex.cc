#include "platform/short_mutex.h"

#include <thread>

namespace kavu::platform {

namespace {

// A waiter tries again after 1, 2, 4 ... up to kMaxPauses pauses: with many
// threads on the lock, trying at once after every release would have them
// all fight over its cache line. After kRoundsBeforeYield rounds (some
// hundred microseconds) the holder was probably descheduled, and the waiter
// yields its time slice between tries.
inline constexpr int kMaxPauses = 64;
inline constexpr int kRoundsBeforeYield = 64;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

void ShortMutex::Lock_Contended() {
  int pauses = 1;
  for (int rounds = 0; !try_lock(); ++rounds) {
    if (rounds < kRoundsBeforeYield) {
      for (int i = 0; i < pauses; ++i) Pause();
      if (pauses < kMaxPauses) pauses *= 2;
    } else {
      std::this_thread::yield();
    }
  }
}

}  // namespace kavu::platform
