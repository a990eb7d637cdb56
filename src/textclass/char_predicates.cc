/*
 * Answers yes-or-no questions about one character held in a zero-terminated string. The encoding,
 * letter and digit tests compare byte ranges directly, while the separator and punctuation tests
 * choose a table, its count and a compare width and leave the search to Find_In_Table.
 */
#include "textclass/char_predicates.h"

#include <cstring>
#include <iterator>

#include "textclass/char_tables.h"

namespace kavu {

namespace {

// Where char is signed, D6 would be negative and fail the range compares, so bytes are read
// unsigned.
inline uint8_t Byte(const char* p, int i) { return static_cast<uint8_t>(p[i]); }
inline bool In(uint8_t b, uint8_t low, uint8_t high) { return b >= low && b <= high; }

// Resolves n = 0 to the string length; only lengths 1 and 2 can match.
int32_t Effective_Length(const char* s, int32_t n) {
  return n == 0 ? static_cast<int32_t>(std::strlen(s)) : n;
}

}  // namespace

bool ASCII_Determine(const char* p) { return Byte(p, 0) < 0x80; }

// A zero first byte fails the lead test, so the second byte is read only when it is part of the
// string.
bool GB2312_Determine(const char* p) { return In(Byte(p, 0), 0xA1, 0xFE) && In(Byte(p, 1), 0xA1, 0xFE); }

bool GBK_Determine(const char* p) { return In(Byte(p, 0), 0x81, 0xFE) && In(Byte(p, 1), 0x40, 0xFE); }

bool GB18030_Determine(const char* p) {
  // The empty string passes here, since its zero byte counts as ASCII.
  if (Byte(p, 0) <= 0x7F) return true;
  if (!In(Byte(p, 0), 0x81, 0xFE)) return false;
  // 81 7F is turned away here and fails the four-byte test too, as 7F is not in 30-39.
  if (In(Byte(p, 1), 0x40, 0xFE) && Byte(p, 1) != 0x7F) return true;
  // Short-circuit order keeps the reads inside a zero-terminated string.
  return In(Byte(p, 1), 0x30, 0x39) && In(Byte(p, 2), 0x81, 0xFE) && In(Byte(p, 3), 0x30, 0x39);
}

bool IsParagraphSep(const char* s) {
  // CR (0D) stands before LF (0A), so this table is not sorted and needs a linear scan.
  for (const char* sep : kParagraphSeparators) {
    if (std::strcmp(s, sep) == 0) return true;
  }
  return false;
}

bool IsSentenceSep(const char* s, int32_t type, bool all) {
  if (all) return Find_In_Table(s, kAllPunctuation, std::ssize(kAllPunctuation), nullptr, 0);
  switch (type) {
    case 2:
      // Width 2 ignores what follows the character: A1 A3 D6 D0 matches the entry A1 A3.
      return Find_In_Table(s, kGbkSentenceSeparators, kGbkSentenceSeparatorCount, nullptr, 2);
    case 1:
      return Find_In_Table(s, kAsciiSentenceSeparators, kAsciiSentenceSeparatorCount, nullptr, 1);
    case 0:
      return Find_In_Table(s, kAllSentenceSeparators, std::ssize(kAllSentenceSeparators), nullptr, 0);
    default:
      return false;
  }
}

bool IsPunctuation(const char* s, int32_t type) {
  switch (type) {
    case 2:
      return Find_In_Table(s, kGbkPunctuation, kGbkPunctuationCount, nullptr, 2);
    case 1:
      return Find_In_Table(s, kAsciiPunctuation, kAsciiPunctuationCount, nullptr, 1);
    case 0:
      return Find_In_Table(s, kAllPunctuation, std::ssize(kAllPunctuation), nullptr, 0);
    default:
      return false;
  }
}

bool IsEnglishLetter(const char* s, int32_t n) {
  // A negative n is passed through unchanged and ends in the default case.
  switch (Effective_Length(s, n)) {
    case 1:
      return Is_Ascii_Letter(Byte(s, 0));
    case 2:
      return Is_Full_Width_Letter(Byte(s, 0), Byte(s, 1));
    default:
      return false;
  }
}

bool IsEnglishCapitalLetter(const char* s) {
  // With no length argument, the string must be exactly one character: "AB" has length 2 but no A3
  // lead, so it fails.
  switch (std::strlen(s)) {
    case 1:
      return In(Byte(s, 0), 0x41, 0x5A);
    case 2:
      return Byte(s, 0) == 0xA3 && In(Byte(s, 1), 0xC1, 0xDA);
    default:
      return false;
  }
}

bool IsNumber(const char* s, int32_t n) {
  switch (Effective_Length(s, n)) {
    case 1:
      return In(Byte(s, 0), 0x30, 0x39);
    case 2:
      return Byte(s, 0) == 0xA3 && In(Byte(s, 1), 0xB0, 0xB9);
    default:
      return false;
  }
}

bool IsWordInStopDict(const char* /*word*/) { return false; }

}  // namespace kavu
