// The 47 part-of-speech codes of the engine's tag set, as the dictionary
// builder and the scorer need them: code text <-> index. Indices are the
// numbers written into item lines and read back from the tagged output.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_TAG_CODES_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_TAG_CODES_H_

#include <cstdint>
#include <string_view>

namespace kavu::dictbuild {

inline constexpr int kTagCount = 47;
// Index of the pseudo-column / pseudo-row that the tag-model keys use for totals.
inline constexpr int kTotalColumn = 47;

// Code of tag text `tag` (case-sensitive, whole string), or -1.
int Tag_Code(std::string_view tag);

// Text of code 0..46; "" for anything else.
std::string_view Tag_Text(int code);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_TAG_CODES_H_
