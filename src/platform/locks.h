// Locks of the engine. Always taken through the RAII guards, so they are
// released on every return, exceptions included.
#ifndef KAVU_PLATFORM_LOCKS_H_
#define KAVU_PLATFORM_LOCKS_H_

#include <mutex>

namespace kavu::platform {

using Mutex = std::mutex;
using RecursiveMutex = std::recursive_mutex;
using Lock = std::lock_guard<std::mutex>;
using RecursiveLock = std::lock_guard<std::recursive_mutex>;

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_LOCKS_H_
