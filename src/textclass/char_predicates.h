// Single-character encoding tests and the predicates over the fixed tables.
// Every argument is a zero-terminated string; a test reads no byte past the
// first zero byte. Thread safety: pure; any thread.
#ifndef KAVU_TEXTCLASS_CHAR_PREDICATES_H_
#define KAVU_TEXTCLASS_CHAR_PREDICATES_H_

#include <cstdint>

namespace kavu {

// p[0] is below 80.
bool ASCII_Determine(const char* p);
// p[0] and p[1] are both in A1-FE.
bool GB2312_Determine(const char* p);
// p[0] is in 81-FE and p[1] in 40-FE.
bool GBK_Determine(const char* p);
// p[0] <= 7F; or a lead 81-FE with a trail 40-FE other than 7F; or the
// four-byte form 81-FE 30-39 81-FE 30-39.
bool GB18030_Determine(const char* p);

// s equals CR or LF as a whole string.
bool IsParagraphSep(const char* s);
// all: whole-string search among the 84 punctuation marks. Otherwise type 2:
// first two bytes among the GBK separators; type 1: first byte among the ASCII
// separators; type 0: whole string among all 8 separators; else false.
bool IsSentenceSep(const char* s, int32_t type, bool all);
// type 2: first two bytes among the GBK marks; type 1: first byte among the
// ASCII marks; type 0: whole string among all 84; else false.
bool IsPunctuation(const char* s, int32_t type);
// n 0 means strlen(s). n 1: an ASCII letter; n 2: a full-width letter
// (A3C1-A3DA, A3E1-A3FA); any other n: false.
bool IsEnglishLetter(const char* s, int32_t n);
// strlen 1: A-Z; strlen 2: A3C1-A3DA; otherwise false.
bool IsEnglishCapitalLetter(const char* s);
// As IsEnglishLetter, for the digits 30-39 and A3B0-A3B9.
bool IsNumber(const char* s, int32_t n);
// There is no stop-word dictionary: always false.
bool IsWordInStopDict(const char* word);

// Byte-level forms shared with the capital-word utilities.
inline bool Is_Ascii_Letter(uint8_t b) { return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A); }
inline bool Is_Full_Width_Letter(uint8_t lead, uint8_t trail) {
  return lead == 0xA3 && ((trail >= 0xE1 && trail <= 0xFA) || (trail >= 0xC1 && trail <= 0xDA));
}

}  // namespace kavu

#endif  // KAVU_TEXTCLASS_CHAR_PREDICATES_H_
