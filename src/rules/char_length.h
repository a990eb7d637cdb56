// Character lengths for the rule sets, cut as the engine's classification
// cuts text (textclass/code_determine.h).
#ifndef KAVU_RULES_CHAR_LENGTH_H_
#define KAVU_RULES_CHAR_LENGTH_H_

#include <cstddef>
#include <cstdint>

#include "textclass/code_determine.h"

namespace kavu::rules {

// Byte length (1, 2 or 4) of the character at p. REQUIRES: p < end.
inline size_t Char_Length_At(const char* p, const char* end) {
  if (static_cast<uint8_t>(*p) < 0x80) return 1;  // the common case, without a call
  int len = 1;
  Classify_At(reinterpret_cast<const uint8_t*>(p), reinterpret_cast<const uint8_t*>(end), &len);
  return static_cast<size_t>(len);
}

}  // namespace kavu::rules

#endif  // KAVU_RULES_CHAR_LENGTH_H_
