#include "recognize/char_codes.h"

#include "textclass/code_determine.h"

namespace kavu {

namespace char_codes_internal {

namespace {

constexpr uint32_t kIdeographicSpace = 0xA1A1;
constexpr uint32_t kHanZero = 0xA996;  // 〇

}  // namespace

CharKind Kind_Below_Ideographs(uint32_t code) {
  if (code < 0x80) {
    if (code >= '0' && code <= '9') return CharKind::kDigit;
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) return CharKind::kLetter;
    if (code == ' ' || code == '\t' || code == '\r' || code == '\n') return CharKind::kSpace;
    return CharKind::kPunct;
  }
  if (code == kIdeographicSpace) return CharKind::kSpace;
  if (code == kHanZero) return CharKind::kHanNumeral;
  // Rows A1-A9 of GBK hold the symbols and punctuation.
  if (code >= 0xA1A1 && code <= 0xA9FE) return CharKind::kPunct;
  return CharKind::kOther;
}

}  // namespace char_codes_internal

void Append_Char_Codes(std::string_view text, std::vector<uint32_t>* codes) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* const end = p + text.size();
  while (p < end) {
    int len = 1;
    Classify_At(p, end, &len);
    codes->push_back(Narrow_Code(p, len));
    p += len;
  }
}

}  // namespace kavu
