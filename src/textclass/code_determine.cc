// Table-driven classification. Every decision of the per-character rules is
// folded into byte-indexed tables built at compile time from the fixed tables
// of char_tables.h: one 128-entry table per ASCII mode and one table over all
// (lead 80-FF, trail) pairs per classification, holding the class of the
// double-byte character or 0 when the pair is not one.
#include "textclass/code_determine.h"

#include <array>

#include "textclass/char_class.h"
#include "textclass/char_tables.h"

namespace kavu {

namespace {

using AsciiTable = std::array<uint8_t, 128>;
using PairTable = std::array<uint8_t, 128 * 256>;

constexpr bool In(uint8_t b, uint8_t low, uint8_t high) { return b >= low && b <= high; }

constexpr AsciiTable Build_Ascii_Table(bool detailed, bool punct_breaks) {
  AsciiTable table{};
  for (int b = 0; b < 128; ++b) table[b] = kClassAscii;
  if (!detailed) return table;
  for (int32_t i = 0; i < kAsciiPunctuationCount; ++i) {
    const uint8_t b = static_cast<uint8_t>(kAsciiPunctuation[i][0]);
    table[b] = punct_breaks ? kClassSentenceSep : kClassPunctuation;
  }
  for (int32_t i = 0; i < kAsciiSentenceSeparatorCount; ++i) {
    table[static_cast<uint8_t>(kAsciiSentenceSeparators[i][0])] = kClassSentenceSep;
  }
  for (int b = '0'; b <= '9'; ++b) table[b] = kClassDigit;
  for (int b = 'A'; b <= 'Z'; ++b) table[b] = kClassLetter;
  for (int b = 'a'; b <= 'z'; ++b) table[b] = kClassLetter;
  return table;
}

constexpr int Pair_Index(uint8_t lead, uint8_t trail) { return ((lead & 0x7F) << 8) | trail; }

constexpr void Mark_Codes(PairTable* table, const char* const* codes, int32_t count, uint8_t cls) {
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t lead = static_cast<uint8_t>(codes[i][0]);
    const uint8_t trail = static_cast<uint8_t>(codes[i][1]);
    // Marks outside A1-FE x A1-FE (the code A1 43) keep their class 3.
    if (In(lead, 0xA1, 0xFE) && In(trail, 0xA1, 0xFE)) (*table)[Pair_Index(lead, trail)] = cls;
  }
}

constexpr PairTable Build_Pair_Table(bool detailed) {
  PairTable table{};
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const bool both_high = In(lead, 0xA1, 0xFE) && In(trail, 0xA1, 0xFE);
      table[Pair_Index(lead, trail)] = both_high ? kClassGb2312 : kClassGbk;
    }
  }
  if (!detailed) return table;
  // Punctuation first, so that a code in both lists ends up a separator.
  Mark_Codes(&table, kGbkPunctuation, kGbkPunctuationCount, kClassPunctuation);
  Mark_Codes(&table, kGbkSentenceSeparators, kGbkSentenceSeparatorCount, kClassSentenceSep);
  // Lead A3: the full-width letters and digits win over both lists.
  for (int trail = 0xC1; trail <= 0xDA; ++trail) table[Pair_Index(0xA3, trail)] = kClassLetter;
  for (int trail = 0xE1; trail <= 0xFA; ++trail) table[Pair_Index(0xA3, trail)] = kClassLetter;
  for (int trail = 0xB0; trail <= 0xB9; ++trail) table[Pair_Index(0xA3, trail)] = kClassDigit;
  return table;
}

constexpr AsciiTable kAsciiSimple = Build_Ascii_Table(false, false);
constexpr AsciiTable kAsciiDetailed = Build_Ascii_Table(true, false);
constexpr AsciiTable kAsciiBreaks = Build_Ascii_Table(true, true);
constexpr PairTable kPairSimple = Build_Pair_Table(false);
constexpr PairTable kPairDetailed = Build_Pair_Table(true);

// The four-byte test once the pair test has failed: lead 81-FE, 30-39, 81-FE, 30-39.
inline bool Is_Four_Byte(const uint8_t* p) {
  return In(p[0], 0x81, 0xFE) && In(p[1], 0x30, 0x39) && In(p[2], 0x81, 0xFE) &&
         In(p[3], 0x30, 0x39);
}

// Class and length of the non-ASCII character at p, with r >= 1 bytes left.
inline uint8_t Classify_High(const uint8_t* p, int64_t r, const PairTable& pairs, int* width) {
  if (r >= 2) {
    const uint8_t cls = pairs[Pair_Index(p[0], p[1])];
    if (cls != 0) {
      *width = 2;
      return cls;
    }
    if (r >= 4 && Is_Four_Byte(p)) {
      *width = 4;
      return kClassFourByte;
    }
  }
  *width = 1;
  return kClassStray;
}

uint8_t Classify_With(const uint8_t* p, const uint8_t* end, int* byte_len, const AsciiTable& ascii,
                      const PairTable& pairs) {
  int width = 1;
  const uint8_t cls = *p < 0x80 ? ascii[*p] : Classify_High(p, end - p, pairs, &width);
  if (byte_len != nullptr) *byte_len = width;
  return cls;
}

// The period rule: while no byte of 80 or above has been seen, ". " is a
// separator (the period) and a mark (the space). Returns the bytes consumed.
int32_t Classify_Ascii_Prefix(const uint8_t* text, int32_t len, const AsciiTable& ascii,
                              int32_t* ends, uint8_t* classes, int32_t* count) {
  int32_t i = 0;
  int32_t n = 0;
  while (i < len && text[i] < 0x80) {
    if (text[i] == '.' && i + 1 < len && text[i + 1] == ' ') {
      classes[n] = kClassSentenceSep;
      ends[n++] = i + 1;
      classes[n] = kClassPunctuation;
      ends[n++] = i + 2;
      i += 2;
    } else {
      classes[n] = ascii[text[i]];
      ends[n++] = ++i;
    }
  }
  *count = n;
  return i;
}

}  // namespace

uint8_t Classify_At(const uint8_t* p, const uint8_t* end, int* byte_len) {
  return Classify_With(p, end, byte_len, kAsciiSimple, kPairSimple);
}

uint8_t Classify_Detailed_At(const uint8_t* p, const uint8_t* end, int* byte_len,
                             bool punct_breaks) {
  return Classify_With(p, end, byte_len, punct_breaks ? kAsciiBreaks : kAsciiDetailed,
                       kPairDetailed);
}

int32_t Code_Determine(const char* text, int32_t len, int32_t* ends, uint8_t* classes,
                       bool detailed, bool punct_breaks) {
  if (len <= 0) return 0;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
  const AsciiTable& ascii = !detailed ? kAsciiSimple : punct_breaks ? kAsciiBreaks : kAsciiDetailed;
  const PairTable& pairs = detailed ? kPairDetailed : kPairSimple;
  int32_t n = 0;
  int32_t i = detailed ? Classify_Ascii_Prefix(bytes, len, ascii, ends, classes, &n) : 0;
  // Hot loop: at least two bytes left, so the pair lookup needs no length test.
  const int32_t last = len - 1;
  while (i < last) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      classes[n] = ascii[b];
      ends[n++] = ++i;
      continue;
    }
    const uint8_t cls = pairs[Pair_Index(b, bytes[i + 1])];
    if (cls != 0) {
      classes[n] = cls;
      i += 2;
      ends[n++] = i;
      continue;
    }
    int width;
    classes[n] = Classify_High(bytes + i, len - i, pairs, &width);
    i += width;
    ends[n++] = i;
  }
  if (i < len) {  // one byte left
    classes[n] = bytes[i] < 0x80 ? ascii[bytes[i]] : kClassStray;
    ends[n++] = ++i;
  }
  if (n < len) {
    ends[n] = 0;
    classes[n] = kClassEndMark;
  }
  return n;
}

}  // namespace kavu
