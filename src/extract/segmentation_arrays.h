// The per-call arrays of the extraction calls, sized for a capacity of n
// words and fields, freed when the object goes.
#ifndef KAVU_EXTRACT_SEGMENTATION_ARRAYS_H_
#define KAVU_EXTRACT_SEGMENTATION_ARRAYS_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "extract/extract_backend.h"

namespace kavu {

// A text the extraction calls work on: present, not empty, with room for words.
inline bool Usable_Text(const char* text, int32_t n) {
  return text != nullptr && text[0] != '\0' && n > 0;
}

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

// The calls that report no fields still segment the text, as the engine's
// callers expect; they set *count to 0 and return 0 either way.
inline int32_t Segment_Without_Fields(const ExtractBackend& backend, const char* text, int32_t n,
                                      int32_t* count) {
  if (count != nullptr) *count = 0;
  if (!Usable_Text(text, n)) return 0;
  n = Working_Capacity(text, n);
  SegmentationArrays arrays(n);
  backend.segment(text, arrays.end_pos.data(), n, arrays.pos.data());
  return 0;
}

}  // namespace kavu

#endif  // KAVU_EXTRACT_SEGMENTATION_ARRAYS_H_
