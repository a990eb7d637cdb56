// Questions about the English letters of a GBK text, and conversion of its
// small letters to capitals. A letter is A-Z, a-z or a full-width letter
// (A3C1-A3DA, A3E1-A3FA); four-byte characters and stray bytes never are.
// Characters are cut as Code_Determine cuts them. Thread safety: pure.
#ifndef KAVU_TEXTCLASS_CAPITAL_WORDS_H_
#define KAVU_TEXTCLASS_CAPITAL_WORDS_H_

#include <cstdint>

namespace kavu {

// Some character of the zero-terminated text is an English letter.
bool HasEnglishLetter(const char* text);
// The first English letter of text is a capital (false without letters).
bool HasEnglishCapitalWord(const char* text);
// From the first English letter on, every letter up to the first character
// that is not one is a capital; false without letters.
bool AllEnglishCapitalWord(const char* text);
// Copies the string `in` with its zero to `out`, then turns the small letters
// among the characters of the first len bytes into capitals in out. len is
// clamped to the string length of in, so nothing is written past its zero.
// REQUIRES: out holds strlen(in) + 1 bytes; out may equal in.
void ConvertEnglishCapitalWord(const char* in, char* out, int32_t len);

}  // namespace kavu

#endif  // KAVU_TEXTCLASS_CAPITAL_WORDS_H_
