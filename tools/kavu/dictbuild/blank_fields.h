// Splitting a line into the fields between runs of blanks and tabs, as the
// corpus and lexicon formats do. Byte-safe for GBK and UTF-8: neither byte
// ever occurs inside a multi-byte character.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_BLANK_FIELDS_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_BLANK_FIELDS_H_

#include <string_view>
#include <vector>

namespace kavu::dictbuild {

// The non-empty fields of `line`, views into it.
std::vector<std::string_view> Blank_Fields(std::string_view line);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_BLANK_FIELDS_H_
