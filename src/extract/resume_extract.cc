#include "extract/resume_extract.h"

#include <cstring>

#include "extract/field_copy.h"
#include "extract/segmentation_arrays.h"

namespace kavu {
namespace {

constexpr uint16_t kNativePlaceType = 2;

}  // namespace

int32_t Resume_Info_Extract_All(const ExtractBackend& backend, const char* text, int32_t n,
                                char** fields, uint16_t* types, uint16_t* scores, void* extra) {
  if (!Usable_Text(text, n) || fields == nullptr || types == nullptr || scores == nullptr) return 0;
  n = Working_Capacity(text, n);
  SegmentationArrays arrays(n);
  if (!backend.segment(text, arrays.end_pos.data(), n, arrays.pos.data())) return 0;
  int32_t result = 0;
  const int32_t m = backend.resume_indexing(text, n, arrays.end_pos.data(), arrays.pos.data(),
                                            arrays.field_starts.data(), arrays.field_ends.data(),
                                            types, scores, &result, extra);
  if (m > 0) {
    Copy_Fields(text, std::strlen(text),
                {arrays.field_starts.data(), arrays.field_ends.data(), types, scores, m}, n, fields,
                kNativePlaceType);
  }
  return result;
}

int32_t Resume_Info_Extract(const ExtractBackend& backend, const char* text, int32_t n, int32_t* count) {
  return Segment_Without_Fields(backend, text, n, count);
}

}  // namespace kavu
