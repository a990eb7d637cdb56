// Byte length of one GBK character, cut the way the engine's character
// classification cuts text: ASCII bytes alone, a lead 81-FE with a trail 40-FE
// as two bytes, 81-FE 30-39 81-FE 30-39 as one four-byte code, any other byte
// alone. A character never extends past the end of the text.
#ifndef KAVU_RULES_GBK_CHAR_H_
#define KAVU_RULES_GBK_CHAR_H_

#include <cstddef>
#include <cstdint>

namespace kavu::rules {

// REQUIRES: remaining >= 1. Returns 1, 2 or 4.
inline size_t Char_Length(const char* text, size_t remaining) {
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  if (p[0] < 0x80 || p[0] == 0x80 || p[0] == 0xFF || remaining < 2) return 1;
  if (p[1] >= 0x40 && p[1] <= 0xFE) return 2;
  if (remaining >= 4 && p[1] >= 0x30 && p[1] <= 0x39 && p[2] >= 0x81 && p[2] <= 0xFE &&
      p[3] >= 0x30 && p[3] <= 0x39) {
    return 4;
  }
  return 1;
}

}  // namespace kavu::rules

#endif  // KAVU_RULES_GBK_CHAR_H_
