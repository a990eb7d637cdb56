// The per-call arrays of the extraction calls, sized for a capacity of n
// words and fields, freed when the object goes.
#ifndef KAVU_EXTRACT_SEGMENTATION_ARRAYS_H_
#define KAVU_EXTRACT_SEGMENTATION_ARRAYS_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kavu {

// The capacity the per-call arrays need for n: a text of L bytes has at most
// L words, and every field holds at least one byte, so L + 1 entries serve a
// larger n as well and a huge n allocates nothing it cannot use.
inline int32_t Working_Capacity(const char* text, int32_t n) {
  const size_t needed = std::strlen(text) + 1;
  return needed < static_cast<size_t>(n) ? static_cast<int32_t>(needed) : n;
}

struct SegmentationArrays {
  explicit SegmentationArrays(int32_t n)
      : end_pos(static_cast<size_t>(n), 0),
        pos(static_cast<size_t>(n), static_cast<int16_t>(-1)),
        field_starts(static_cast<size_t>(n), -1),
        field_ends(static_cast<size_t>(n), -1) {}

  std::vector<int32_t> end_pos;  // zeroed
  std::vector<int16_t> pos;      // all 0xFFFF
  std::vector<int32_t> field_starts;
  std::vector<int32_t> field_ends;
};

}  // namespace kavu

#endif  // KAVU_EXTRACT_SEGMENTATION_ARRAYS_H_
