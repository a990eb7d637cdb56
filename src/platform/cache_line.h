// The cache line of the processors the engine runs on. The working objects
// of a segmentation call (scanner, lattice, search workspace) are aligned to
// it: the worker contexts are made one after another, and objects of two
// contexts sharing a line would make concurrent calls invalidate each other's
// hot fields on every write.
#ifndef KAVU_PLATFORM_CACHE_LINE_H_
#define KAVU_PLATFORM_CACHE_LINE_H_

#include <cstddef>

namespace kavu::platform {

inline constexpr size_t kCacheLineBytes = 64;

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_CACHE_LINE_H_
