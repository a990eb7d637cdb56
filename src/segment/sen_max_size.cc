#include "segment/sen_max_size.h"

#include <atomic>

#include "KAVU.h"

// The storage of the exported variable lives with the engine code that reads
// it, so the subsystem links on its own; libKAVU.so exports it by name.
extern "C" {
KAVU_EXPORT int32_t sen_max_size = 2048;
}

namespace kavu {

namespace {

std::atomic<bool> g_seg_mode{false};

std::atomic_ref<int32_t> Size_Ref() { return std::atomic_ref<int32_t>(sen_max_size); }

}  // namespace

int32_t Sen_Max_Size() { return Size_Ref().load(std::memory_order_relaxed); }

void Raise_Sen_Max_Size(int32_t size) {
  std::atomic_ref<int32_t> ref = Size_Ref();
  int32_t current = ref.load(std::memory_order_relaxed);
  while (size > current && !ref.compare_exchange_weak(current, size, std::memory_order_relaxed)) {
  }
}

bool Seg_Mode() { return g_seg_mode.load(std::memory_order_relaxed); }

void Set_Seg_Mode(bool on) { g_seg_mode.store(on, std::memory_order_relaxed); }

}  // namespace kavu
