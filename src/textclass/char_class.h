// The classes that Code_Determine gives to characters. One byte per character;
// values 0 and 6 are never produced.
#ifndef KAVU_TEXTCLASS_CHAR_CLASS_H_
#define KAVU_TEXTCLASS_CHAR_CLASS_H_

#include <cstdint>

namespace kavu {

inline constexpr uint8_t kClassAscii = 1;         // ASCII byte (simple: every byte below 80)
inline constexpr uint8_t kClassGb2312 = 2;        // double-byte code, both bytes A1-FE
inline constexpr uint8_t kClassGbk = 3;           // other double-byte code: lead 81-FE, trail 40-FE
inline constexpr uint8_t kClassFourByte = 4;      // 81-FE 30-39 81-FE 30-39
inline constexpr uint8_t kClassStray = 5;         // any other byte, taken alone
inline constexpr uint8_t kClassSentenceSep = 7;   // detailed only
inline constexpr uint8_t kClassDigit = 8;         // detailed only: 0-9, full-width 0-9
inline constexpr uint8_t kClassLetter = 9;        // detailed only: A-Z a-z and their full-width forms
inline constexpr uint8_t kClassPunctuation = 10;  // detailed only: other punctuation
inline constexpr uint8_t kClassEndMark = 255;     // written after the last character when there is room

}  // namespace kavu

#endif  // KAVU_TEXTCLASS_CHAR_CLASS_H_
