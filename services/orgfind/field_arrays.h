// Moving candidates between std::vector and the caller's parallel arrays.
#ifndef ORGFIND_FIELD_ARRAYS_H_
#define ORGFIND_FIELD_ARRAYS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "candidate.h"

namespace kavu::orgfind {

struct FieldArrays {
  int32_t* starts = nullptr;
  int32_t* ends = nullptr;
  uint16_t* types = nullptr;
  uint16_t* scores = nullptr;
  uint16_t* segments = nullptr;  // work array 1, may be null
  uint16_t* groups = nullptr;    // work array 2, may be null

  bool Usable() const { return starts != nullptr && ends != nullptr && types != nullptr && scores != nullptr; }
};

// Writes at most `capacity` candidates; returns how many were written.
int32_t Write_Fields(const std::vector<Candidate>& fields, int32_t capacity, const FieldArrays& out);

// Reads `count` entries (at most `capacity`), leaving out any whose range is
// not within a text of `text_size` bytes.
std::vector<Candidate> Read_Fields(int32_t count, int32_t capacity, size_t text_size,
                                   const FieldArrays& in);

}  // namespace kavu::orgfind

#endif  // ORGFIND_FIELD_ARRAYS_H_
