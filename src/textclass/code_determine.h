// Cutting a GBK byte string into characters with their classes (char_class.h).
//
// Characters: a byte below 80 is one character; a lead 81-FE with a trail
// 40-FE is a double-byte character; 81-FE 30-39 81-FE 30-39 is a four-byte
// character; any other byte stands alone (class 5). A character never extends
// past the end of the string given.
//
// Thread safety: pure functions over constant tables; any thread.
#ifndef KAVU_TEXTCLASS_CODE_DETERMINE_H_
#define KAVU_TEXTCLASS_CODE_DETERMINE_H_

#include <cstdint>

namespace kavu {

// Simple class (1 to 5) of the character that starts at p; stores its byte
// length (1, 2 or 4) in *byte_len when not null. Never reads at or past end.
// REQUIRES: p < end.
uint8_t Classify_At(const uint8_t* p, const uint8_t* end, int* byte_len);

// Detailed class of the character that starts at p, ignoring the rule for a
// period followed by a space at the start of an all-ASCII text (which only
// Code_Determine applies). REQUIRES: p < end.
uint8_t Classify_Detailed_At(const uint8_t* p, const uint8_t* end, int* byte_len,
                             bool punct_breaks);

// Classifies the first `len` bytes of text: for each character appends its end
// offset (just past it) to ends and its class to classes; when fewer than len
// characters are found, writes the end mark (0, 255) after the last one.
// Returns the number of characters; 0 for len <= 0 (nothing written).
// `detailed` selects classes 7 to 10; `punct_breaks` makes every ASCII
// punctuation mark a sentence separator (detailed only).
// REQUIRES: ends and classes hold len entries; text holds len readable bytes.
int32_t Code_Determine(const char* text, int32_t len, int32_t* ends, uint8_t* classes,
                       bool detailed, bool punct_breaks);

}  // namespace kavu

#endif  // KAVU_TEXTCLASS_CODE_DETERMINE_H_
