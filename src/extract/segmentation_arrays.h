// The per-call arrays of the extraction calls, sized for a capacity of n
// words and fields, freed when the object goes.
#ifndef KAVU_EXTRACT_SEGMENTATION_ARRAYS_H_
#define KAVU_EXTRACT_SEGMENTATION_ARRAYS_H_

#include <cstdint>
#include <vector>

namespace kavu {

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
