// A per-call heap without locking: every allocation is released at once when
// the heap goes out of scope.
#ifndef KAVU_PLATFORM_PRIVATE_HEAP_H_
#define KAVU_PLATFORM_PRIVATE_HEAP_H_

#include <memory_resource>

namespace kavu::platform {

class PrivateHeap {
 public:
  static constexpr size_t kInitialBytes = 10240;
  PrivateHeap() : resource_(kInitialBytes) {}
  PrivateHeap(const PrivateHeap&) = delete;
  PrivateHeap& operator=(const PrivateHeap&) = delete;
  std::pmr::memory_resource* resource() { return &resource_; }

 private:
  std::pmr::monotonic_buffer_resource resource_;
};

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_PRIVATE_HEAP_H_
