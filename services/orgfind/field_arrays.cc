#include "field_arrays.h"

#include <algorithm>

namespace kavu::orgfind {

int32_t Write_Fields(const std::vector<Candidate>& fields, int32_t capacity, const FieldArrays& out) {
  if (!out.Usable() || capacity <= 0) return 0;
  const size_t count = std::min(fields.size(), static_cast<size_t>(capacity));
  for (size_t k = 0; k < count; ++k) {
    const Candidate& f = fields[k];
    out.starts[k] = static_cast<int32_t>(f.start);
    out.ends[k] = static_cast<int32_t>(f.end);
    out.types[k] = f.type;
    out.scores[k] = f.score;
    if (out.segments != nullptr) out.segments[k] = f.segment;
    if (out.groups != nullptr) out.groups[k] = f.group;
  }
  return static_cast<int32_t>(count);
}

std::vector<Candidate> Read_Fields(int32_t count, int32_t capacity, size_t text_size,
                                   const FieldArrays& in) {
  std::vector<Candidate> fields;
  if (!in.Usable() || count <= 0 || capacity <= 0) return fields;
  const int32_t n = std::min(count, capacity);
  for (int32_t k = 0; k < n; ++k) {
    if (in.starts[k] < 0 || in.ends[k] < in.starts[k] || static_cast<size_t>(in.ends[k]) > text_size) {
      continue;
    }
    fields.push_back({static_cast<size_t>(in.starts[k]), static_cast<size_t>(in.ends[k]), in.types[k],
                      in.scores[k], in.segments != nullptr ? in.segments[k] : uint16_t{0},
                      in.groups != nullptr ? in.groups[k] : uint16_t{0}});
  }
  return fields;
}

}  // namespace kavu::orgfind
