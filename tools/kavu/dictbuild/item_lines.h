// Item lines of the part-of-speech frequency form that index building reads
// (createIndex mode 11), GBK:
//
//   word TAB word-frequency TAB code TAB frequency TAB code TAB frequency TAB
//
// codes being the numbers of the engine's tag set, most frequent tag first.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_ITEM_LINES_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_ITEM_LINES_H_

#include <string>
#include <string_view>
#include <vector>

#include "dictbuild/lexicon_counts.h"
#include "dictbuild/tag_model_keys.h"

namespace kavu::dictbuild {

// Longest word written; longer ones are left out (and reported).
inline constexpr size_t kMaxWordBytes = 255;

// The line of one word with its tags; frequencies above INT32_MAX are cut to it.
std::string Lexicon_Item_Line(std::string_view word, const std::vector<TagCount>& tags);

// The line of one tag-model key: its frequency as word frequency and as the
// frequency of its one pair.
std::string Tag_Model_Item_Line(const TagModelKey& key);

// Writes `lines`, each ended by LF, to `path` (replaced). False with a
// reason in *error when the file cannot be written completely.
bool Write_Lines(const std::string& path, const std::vector<std::string>& lines, std::string* error);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_ITEM_LINES_H_
