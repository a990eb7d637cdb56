// Copying the fields that the recogniser reports into the host's buffers.
#ifndef KAVU_EXTRACT_FIELD_COPY_H_
#define KAVU_EXTRACT_FIELD_COPY_H_

#include <cstddef>
#include <cstdint>

namespace kavu {

// Fields are cut to this many bytes; the host's buffers hold one more.
inline constexpr size_t kMaxFieldBytes = 1023;

struct ReportedFields {
  const int32_t* starts;
  const int32_t* ends;
  uint16_t* types;
  uint16_t* scores;
  int32_t count;  // as reported
};

// Copies each reported field k (k below count and n) from text into the host
// buffer, cut to kMaxFieldBytes and terminated, and normalises the fields of
// type `province_type` as provinces. A field whose range is not within the
// text (text_size bytes), whose type is not a field type, or whose buffer is
// null is left out: the later fields, their types and scores move up.
// Returns the number of fields copied.
int32_t Copy_Fields(const char* text, size_t text_size, const ReportedFields& reported, int32_t n,
                    char** fields, uint16_t province_type);

}  // namespace kavu

#endif  // KAVU_EXTRACT_FIELD_COPY_H_
