// Characters as the recognisers and the character model see them: a code
// per GBK character in the narrow spelling (the full-width forms of ASCII
// folded to ASCII, so that "１９９８" and "1998" look alike) and a coarse
// kind. Shared by the engine and the training of the model.
//
// Thread safety: pure functions.
#ifndef KAVU_RECOGNIZE_CHAR_CODES_H_
#define KAVU_RECOGNIZE_CHAR_CODES_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kavu {

enum class CharKind : uint8_t {
  kOther,       // ideographs and everything below
  kDigit,       // 0-9 in either width
  kLetter,      // A-Z a-z in either width
  kHanNumeral,  // 〇 零 一 ... 九 十 百 千 万 亿 两
  kPunct,       // ASCII and GBK punctuation
  kSpace,       // ASCII blanks and the ideographic space
};

// Codes of a few characters the recognisers name (GBK, big-endian).
namespace gbk {
inline constexpr uint32_t kYear = 0xC4EA;    // 年
inline constexpr uint32_t kMonth = 0xD4C2;   // 月
inline constexpr uint32_t kDay = 0xC8D5;     // 日
inline constexpr uint32_t kHour = 0xCAB1;    // 时
inline constexpr uint32_t kMinute = 0xB7D6;  // 分
inline constexpr uint32_t kSecond = 0xC3EB;  // 秒
inline constexpr uint32_t kTenThousand = 0xCDF2;     // 万
inline constexpr uint32_t kHundredMillion = 0xD2DA;  // 亿
inline constexpr uint32_t kHundred = 0xB0D9;  // 百
inline constexpr uint32_t kThousand = 0xC7A7; // 千
inline constexpr uint32_t kTen = 0xCAAE;      // 十
inline constexpr uint32_t kOf = 0xD6AE;       // 之
inline constexpr uint32_t kPoint = 0xB5E3;    // 点
}  // namespace gbk

// Whether an ASCII byte has a full-width form that folds to it: 21-7E
// except '$' and '~' (A3A4 is the yuan sign and A3FE the overline in GBK).
inline bool Foldable_Ascii(uint8_t c) { return c >= 0x21 && c <= 0x7E && c != '$' && c != '~'; }

// The narrow code of the character of `bytes` (1 to 4 bytes): the bytes
// big-endian, or the ASCII byte of a full-width ASCII form. Inline, with
// Kind_Of_Code, as they run for every character of every body.
inline uint32_t Narrow_Code(const uint8_t* bytes, int32_t len) {
  // Full-width forms of ASCII 21-7E lie at A3A1-A3FE in GBK, in ASCII order.
  if (len == 2) {
    const uint32_t code = static_cast<uint32_t>(bytes[0]) << 8 | bytes[1];
    const uint8_t ascii = static_cast<uint8_t>(0x21 + (bytes[1] - 0xA1));
    return bytes[0] == 0xA3 && bytes[1] >= 0xA1 && bytes[1] <= 0xFE && Foldable_Ascii(ascii) ? ascii : code;
  }
  uint32_t code = 0;
  for (int32_t i = 0; i < len && i < 4; ++i) code = (code << 8) | bytes[i];
  return code;
}

namespace char_codes_internal {
// The codes from kHanFirst on that are Chinese numerals (零 一 二 三 四 五
// 六 七 八 九 十 百 千 万 亿 两), one bit each; below it only 〇 is one.
inline constexpr uint32_t kHanFirst = 0xB0A1;
inline constexpr uint32_t kHanSpan = 0xD2DB - kHanFirst;
inline constexpr std::array<uint32_t, (kHanSpan + 31) / 32> kHanNumeralBits = [] {
  std::array<uint32_t, (kHanSpan + 31) / 32> bits{};
  for (const uint32_t code : {0xC1E3u, 0xD2BBu, 0xB6FEu, 0xC8FDu, 0xCBC4u, 0xCEE5u, 0xC1F9u, 0xC6DFu, 0xB0CBu,
                              0xBEC5u, gbk::kTen, gbk::kHundred, gbk::kThousand, gbk::kTenThousand,
                              gbk::kHundredMillion, 0xC1BDu}) {
    bits[(code - kHanFirst) >> 5] |= uint32_t{1} << ((code - kHanFirst) & 31);
  }
  return bits;
}();
// The kinds of the codes below the ideographs: ASCII, symbols, 〇.
CharKind Kind_Below_Ideographs(uint32_t code);
}  // namespace char_codes_internal

// The kind of a narrow character code.
inline CharKind Kind_Of_Code(uint32_t code) {
  using namespace char_codes_internal;
  if (code < kHanFirst) return Kind_Below_Ideographs(code);
  const uint32_t k = code - kHanFirst;
  return k < kHanSpan && ((kHanNumeralBits[k >> 5] >> (k & 31)) & 1) != 0 ? CharKind::kHanNumeral
                                                                            : CharKind::kOther;
}

// Whether a narrow code counts as a Chinese character to the recognisers:
// a code of two bytes or more (from 8140 on) of kind kOther, so neither a
// numeral nor punctuation.
inline bool Is_Han_Code(uint32_t code) { return code >= 0x8140 && Kind_Of_Code(code) == CharKind::kOther; }

// Appends the narrow codes of the characters of GBK `text`, cut as the
// text scanner cuts them.
void Append_Char_Codes(std::string_view text, std::vector<uint32_t>* codes);

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_CHAR_CODES_H_
