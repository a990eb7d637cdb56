// The cache line of the processors the engine runs on. The working objects
// of a segmentation call (scanner, lattice, search workspace) are aligned to
// it: the worker contexts are made one after another, and objects of two
// contexts sharing a line would make concurrent calls invalidate each other's
// hot fields on every write.
#ifndef KAVU_PLATFORM_CACHE_LINE_H_
#define KAVU_PLATFORM_CACHE_LINE_H_

#include <cstddef>
#include <new>

namespace kavu::platform {

inline constexpr size_t kCacheLineBytes = 64;

// An allocator whose blocks begin on a cache line, for tables read in rows
// of a line each.
template <typename T>
struct CacheLineAllocator {
  using value_type = T;
  CacheLineAllocator() = default;
  template <typename U>
  CacheLineAllocator(const CacheLineAllocator<U>&) {}  // NOLINT: rebinding, as std::allocator does
  T* allocate(size_t n) {
    return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{kCacheLineBytes}));
  }
  void deallocate(T* p, size_t) { ::operator delete(p, std::align_val_t{kCacheLineBytes}); }
  template <typename U>
  bool operator==(const CacheLineAllocator<U>&) const { return true; }
};

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_CACHE_LINE_H_
