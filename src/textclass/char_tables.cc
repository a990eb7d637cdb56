/*
 * Looks up a string in a sorted table by binary search, with one compare helper deciding both the
 * order and what counts as a match.
 */
#include "textclass/char_tables.h"

#include <cstring>

namespace kavu {

namespace {

// strcmp and strncmp compare bytes as unsigned char.
int Compare(const char* s, const char* entry, int32_t width) {
  return width > 0 ? std::strncmp(s, entry, static_cast<size_t>(width)) : std::strcmp(s, entry);
}

}  // namespace

bool Find_In_Table(const char* s, const char* const* table, int32_t count, int32_t* index,
                   int32_t width) {
  if (s == nullptr || table == nullptr || count <= 0) return false;
  // Strings outside the table's range leave early. The empty string sorts below a non-empty first
  // entry, and A3 C0 lies above a last entry A3 BF.
  if (Compare(s, table[count - 1], width) > 0 || Compare(s, table[0], width) < 0) return false;
  int32_t low = 0;
  int32_t high = count - 1;
  while (low <= high) {
    const int32_t middle = (low + high) / 2;
    const int cmp = Compare(s, table[middle], width);
    if (cmp == 0) {
      if (index != nullptr) *index = middle;
      return true;
    }
    if (cmp < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return false;
}

}  // namespace kavu
