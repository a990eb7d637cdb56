// The part-of-speech tag set: 47 tags whose index is the part-of-speech code
// stored in dictionary items, used by the tag model and written to POS
// arrays, plus 17 phrase-level tags that have no code. The tables are
// constant data valid for the life of the process. Thread safety: read-only.
#ifndef KAVU_TEXT_POS_TAGS_H_
#define KAVU_TEXT_POS_TAGS_H_

#include <cstdint>

#include "KAVU.h"

// X(code, GBK name) for the 47 tags, in code order; the exported tables
// FST_POS and SPEECH_POS are built from it (pos_tags.cc).
#define KAVU_POS_TAGS(X) \
  X("Ag", "\xD0\xCE\xD3\xEF\xCB\xD8") /*  0 形语素 */ \
  X("a",  "\xD0\xCE\xC8\xDD\xB4\xCA") /*  1 形容词 */ \
  X("ad", "\xB8\xB1\xD0\xCE\xB4\xCA") /*  2 副形词 */ \
  X("an", "\xC3\xFB\xD0\xCE\xB4\xCA") /*  3 名形词 */ \
  X("Bg", "\xC7\xF8\xB1\xF0\xB4\xCA\xD3\xEF\xCB\xD8") /*  4 区别词语素 */ \
  X("b",  "\xC7\xF8\xB1\xF0\xB4\xCA") /*  5 区别词 */ \
  X("c",  "\xC1\xAC\xB4\xCA") /*  6 连词 */ \
  X("Dg", "\xB8\xB1\xD3\xEF\xCB\xD8") /*  7 副语素 */ \
  X("d",  "\xB8\xB1\xB4\xCA") /*  8 副词 */ \
  X("e",  "\xCC\xBE\xB4\xCA") /*  9 叹词 */ \
  X("f",  "\xB7\xBD\xCE\xBB\xB4\xCA") /* 10 方位词 */ \
  X("g",  "\xD3\xEF\xCB\xD8") /* 11 语素 */ \
  X("h",  "\xC7\xB0\xBD\xD3\xB3\xC9\xB7\xD6") /* 12 前接成分 */ \
  X("i",  "\xB3\xC9\xD3\xEF") /* 13 成语 */ \
  X("j",  "\xBC\xF2\xB3\xC6\xC2\xD4\xD3\xEF") /* 14 简称略语 */ \
  X("k",  "\xBA\xF3\xBD\xD3\xB3\xC9\xB7\xD6") /* 15 后接成分 */ \
  X("l",  "\xCF\xB0\xD3\xC3\xD3\xEF") /* 16 习用语 */ \
  X("Mg", "\xCA\xFD\xB4\xCA\xD3\xEF\xCB\xD8") /* 17 数词语素 */ \
  X("m",  "\xCA\xFD\xB4\xCA") /* 18 数词 */ \
  X("Ng", "\xC3\xFB\xD3\xEF\xCB\xD8") /* 19 名语素 */ \
  X("n",  "\xC3\xFB\xB4\xCA") /* 20 名词 */ \
  X("nr", "\xC8\xCB\xC3\xFB") /* 21 人名 */ \
  X("ns", "\xB5\xD8\xC3\xFB") /* 22 地名 */ \
  X("nt", "\xBB\xFA\xB9\xB9\xCD\xC5\xCC\xE5") /* 23 机构团体 */ \
  X("nx", "\xC6\xE4\xCB\xFB\xC3\xFB\xB4\xCA") /* 24 其他名词 */ \
  X("nz", "\xC6\xE4\xCB\xFB\xD7\xA8\xC3\xFB") /* 25 其他专名 */ \
  X("o",  "\xC4\xE2\xC9\xF9\xB4\xCA") /* 26 拟声词 */ \
  X("p",  "\xBD\xE9\xB4\xCA") /* 27 介词 */ \
  X("Qg", "\xC1\xBF\xB4\xCA\xD3\xEF\xCB\xD8") /* 28 量词语素 */ \
  X("q",  "\xC1\xBF\xB4\xCA") /* 29 量词 */ \
  X("Rg", "\xB4\xFA\xB4\xCA\xD3\xEF\xCB\xD8") /* 30 代词语素 */ \
  X("r",  "\xB4\xFA\xB4\xCA") /* 31 代词 */ \
  X("s",  "\xB4\xA6\xCB\xF9\xB4\xCA") /* 32 处所词 */ \
  X("Tg", "\xCA\xB1\xD3\xEF\xCB\xD8") /* 33 时语素 */ \
  X("t",  "\xCA\xB1\xBC\xE4\xB4\xCA") /* 34 时间词 */ \
  X("Ug", "\xD6\xFA\xB4\xCA\xD3\xEF\xCB\xD8") /* 35 助词语素 */ \
  X("u",  "\xD6\xFA\xB4\xCA") /* 36 助词 */ \
  X("Vg", "\xB6\xAF\xD3\xEF\xCB\xD8") /* 37 动语素 */ \
  X("v",  "\xB6\xAF\xB4\xCA") /* 38 动词 */ \
  X("vd", "\xB8\xB1\xB6\xAF\xB4\xCA") /* 39 副动词 */ \
  X("vn", "\xC3\xFB\xB6\xAF\xB4\xCA") /* 40 名动词 */ \
  X("w",  "\xB1\xEA\xB5\xE3\xB7\xFB\xBA\xC5") /* 41 标点符号 */ \
  X("x",  "\xB7\xC7\xD3\xEF\xCB\xD8\xD7\xD6") /* 42 非语素字 */ \
  X("Yg", "\xD3\xEF\xC6\xF8\xD3\xEF\xCB\xD8") /* 43 语气语素 */ \
  X("y",  "\xD3\xEF\xC6\xF8\xB4\xCA") /* 44 语气词 */ \
  X("z",  "\xD7\xB4\xCC\xAC\xB4\xCA") /* 45 状态词 */ \
  X("zz", "\xCE\xB4\xB5\xC7\xC2\xBC\xB4\xCA") /* 46 未登录词 */

// X(code) for the phrase-level tags that follow the 47 codes in SPEECH_POS.
#define KAVU_PHRASE_TAGS(X) \
  X("nbar") /* 47 */ \
  X("vbar") /* 48 */ \
  X("abar") /* 49 */ \
  X("ap") /* 50 */ \
  X("dp") /* 51 */ \
  X("by") /* 52 */ \
  X("tp") /* 53 */ \
  X("sp") /* 54 */ \
  X("mp") /* 55 */ \
  X("xb") /* 56 */ \
  X("sn") /* 57 */ \
  X("xl") /* 58 */ \
  X("xw") /* 59 */ \
  X("Em") /* 60 */ \
  X("jg1") /* 61 */ \
  X("jg2") /* 62 */ \
  X("mz") /* 63 */

namespace kavu {

inline constexpr int32_t kPosTagCount = 47;
inline constexpr int32_t kSpeechTagCount = 64;
// Codes the engine assigns by itself.
inline constexpr int16_t kPosNumber = 18;       // "m": a run of digits
inline constexpr int16_t kPosNoun = 20;         // "n": a run of letters, an uncovered character
inline constexpr int16_t kPosPersonName = 21;   // "nr": a recognised surname or given name
inline constexpr int16_t kPosOtherNoun = 24;    // "nx": a recognised Latin token
inline constexpr int16_t kPosTime = 34;         // "t": a recognised date
inline constexpr int16_t kPosPunctuation = 41;  // "w": a sentence separator
inline constexpr int16_t kPosDescriptive = 45;  // "z": a recognised reduplicated word
inline constexpr int16_t kPosEndMark = -1;      // ends a POS array
// Marks the word-frequency pair of a dictionary item.
inline constexpr int16_t kPosWordFrequency = 50;

// The tag codes (index = code) and their Chinese names, GBK: the rows of the
// exported FST_POS.
inline const char* const* const kPosCodes = FST_POS[0];
inline const char* const* const kPosNames = FST_POS[1];
// The 47 codes followed by the phrase-level tags: the exported SPEECH_POS.
inline const char* const* const kSpeechTags = SPEECH_POS;

// The code text of 0 <= code <= 46, otherwise "未知词性" (GBK).
const char* Get_POS(int32_t code);
// The code whose text equals `tag` (whole string, case-sensitive), or -1.
int32_t Find_Pos_Index(const char* tag);

}  // namespace kavu

#endif  // KAVU_TEXT_POS_TAGS_H_
