/*
 * Packs items into one byte string and finds them again through their end offsets.
 */
#include "item_snapshot.h"

#include <cstring>
#include <limits>

namespace kavu::mossdict {

bool ItemSnapshot::Add(std::string_view word, std::string_view info) {
  const size_t record = word.size() + info.size() + 2;
  // Subtracting on the right keeps the test from overflowing and every offset within 32 bits.
  if (ends_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
      record > std::numeric_limits<uint32_t>::max() - records_.size()) {
    return false;
  }
  records_.append(word);
  records_.push_back('\0');
  records_.append(info);
  records_.push_back('\0');
  ends_.push_back(static_cast<uint32_t>(records_.size()));
  return true;
}

bool ItemSnapshot::Copy_Item(int32_t k, char* buffer, int32_t capacity) const {
  if (k < 0 || k >= size() || buffer == nullptr || capacity <= 0) return false;
  // With records of 4 and 6 bytes, ends_ is 4, 10, so item 1 starts at 4 and takes 6 bytes.
  const uint32_t begin = k == 0 ? 0 : ends_[k - 1];
  const uint32_t length = ends_[k] - begin;
  if (length > static_cast<uint32_t>(capacity)) return false;
  std::memcpy(buffer, records_.data() + begin, length);
  return true;
}

}  // namespace kavu::mossdict
