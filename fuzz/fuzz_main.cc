// The libFuzzer entry of one target; KAVU_FUZZ_ENTRY names its function in
// targets/fuzz_targets.h.
#include <cstddef>
#include <cstdint>

#include "targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return kavu::fuzz::KAVU_FUZZ_ENTRY(data, size);
}
