#include "extract/field_copy.h"

#include <algorithm>
#include <cstring>

#include "extract/field_types.h"
#include "extract/province_table.h"

namespace kavu {

int32_t Copy_Fields(const char* text, size_t text_size, const ReportedFields& reported, int32_t n,
                    char** fields, uint16_t province_type) {
  const int32_t count = std::min(reported.count, n);
  int32_t kept = 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t start = reported.starts[k];
    const int32_t end = reported.ends[k];
    if (start < 0 || end < start || static_cast<size_t>(end) > text_size ||
        reported.types[k] >= kAuthorTypeCount || fields[kept] == nullptr) {
      continue;
    }
    const size_t length = std::min(static_cast<size_t>(end - start), kMaxFieldBytes);
    char* field = fields[kept];
    std::memcpy(field, text + start, length);
    field[length] = '\0';
    reported.types[kept] = reported.types[k];
    reported.scores[kept] = reported.scores[k];
    if (reported.types[kept] == province_type) Normalise_Province(field, &reported.scores[kept]);
    ++kept;
  }
  return kept;
}

}  // namespace kavu
