// The fixed character tables of text classification and their binary search.
// Each table is an array of zero-terminated strings sorted in ascending
// unsigned byte order; the counts are fixed. The tables are constexpr so that
// code_determine.cc can derive its byte-indexed lookup tables from them.
#ifndef KAVU_TEXTCLASS_CHAR_TABLES_H_
#define KAVU_TEXTCLASS_CHAR_TABLES_H_

#include <cstdint>

namespace kavu {

// CR, LF: compared one by one, never binary-searched.
inline constexpr const char* kParagraphSeparators[2] = {"\r", "\n"};

// The five ASCII separators followed by the three GBK ones (。！？).
inline constexpr const char* kAllSentenceSeparators[8] = {
    "\t", "\n", "\r", "!", "?", "\xA1\xA3", "\xA3\xA1", "\xA3\xBF"};
inline constexpr int32_t kAsciiSentenceSeparatorCount = 5;
inline constexpr int32_t kGbkSentenceSeparatorCount = 3;
inline constexpr const char* const* kAsciiSentenceSeparators = kAllSentenceSeparators;
inline constexpr const char* const* kGbkSentenceSeparators =
    kAllSentenceSeparators + kAsciiSentenceSeparatorCount;

// The 34 ASCII marks (no '%', no '_') followed by the 50 GBK marks.
inline constexpr const char* kAllPunctuation[84] = {
    "\t", "\n", "\r", " ", "!", "\"", "#", "$", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    ":", ";", "<", "=", ">", "?", "@", "[", "\\", "]", "^", "`", "{", "|", "}", "~",
    "\xA1\x43",  // the code A1 43 (a GBK class-3 code)
    "\xA1\xA1",  // 　 ideographic space
    "\xA1\xA2",  // 、
    "\xA1\xA3",  // 。
    "\xA1\xA4",  // ·
    "\xA1\xAA",  // —
    "\xA1\xAB",  // ～
    "\xA1\xAD",  // …
    "\xA1\xAE",  // ‘
    "\xA1\xAF",  // ’
    "\xA1\xB0",  // “
    "\xA1\xB1",  // ”
    "\xA1\xB2",  // 〔
    "\xA1\xB3",  // 〕
    "\xA1\xB4",  // 〈
    "\xA1\xB5",  // 〉
    "\xA1\xB6",  // 《
    "\xA1\xB7",  // 》
    "\xA1\xB8",  // 「
    "\xA1\xB9",  // 」
    "\xA1\xBA",  // 『
    "\xA1\xBB",  // 』
    "\xA1\xBC",  // 〖
    "\xA1\xBD",  // 〗
    "\xA1\xBE",  // 【
    "\xA1\xBF",  // 】
    "\xA1\xC1",  // ×
    "\xA1\xC3",  // ∶
    "\xA1\xC9",  // ∩
    "\xA1\xD9",  // ≠
    "\xA1\xDC",  // ≤
    "\xA1\xDD",  // ≥
    "\xA1\xE3",  // °
    "\xA1\xF0",  // ○
    "\xA3\xA1",  // ！
    "\xA3\xA7",  // ＇
    "\xA3\xA8",  // （
    "\xA3\xA9",  // ）
    "\xA3\xAC",  // ，
    "\xA3\xAD",  // －
    "\xA3\xAE",  // ．
    "\xA3\xBA",  // ：
    "\xA3\xBB",  // ；
    "\xA3\xBC",  // ＜
    "\xA3\xBE",  // ＞
    "\xA3\xBF",  // ？
    "\xA3\xDB",  // ［
    "\xA3\xDD",  // ］
    "\xA3\xFB",  // ｛
    "\xA3\xFD",  // ｝
};
inline constexpr int32_t kAsciiPunctuationCount = 34;
inline constexpr int32_t kGbkPunctuationCount = 50;
inline constexpr const char* const* kAsciiPunctuation = kAllPunctuation;
inline constexpr const char* const* kGbkPunctuation = kAllPunctuation + kAsciiPunctuationCount;

// Binary search of `s` among the first `count` entries of `table`. `width` 0
// compares whole strings; a width n > 0 compares at most the first n bytes
// (stopping at a zero byte). Bytes compare unsigned. On a match stores the
// entry's index in *index (when index is not null) and returns true.
// REQUIRES: s is zero-terminated (or holds `width` readable bytes); table sorted.
bool Find_In_Table(const char* s, const char* const* table, int32_t count, int32_t* index,
                   int32_t width);

}  // namespace kavu

#endif  // KAVU_TEXTCLASS_CHAR_TABLES_H_
