// Mapping of source tag texts onto the engine's 47 codes.
//
// Corpus tags are the engine's own codes, plus two typing errors of the
// People's Daily corpus: "vvn" (read as vn) and "na" (read as ns).
// Lexicon tags follow the jieba tag set; Jieba_Tag_Table() lists every tag
// that its dictionary and part-of-speech HMM use, each with its code. A tag
// outside the table is mapped, in this order, to the engine code with the
// same text, the same text in another letter case, or the code of its first
// letter; Map_Jieba_Tag reports which rule applied.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_TAG_MAP_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_TAG_MAP_H_

#include <span>
#include <string_view>

namespace kavu::dictbuild {

// Code of a corpus tag, or -1 when it is neither a code nor a known typo.
int Corpus_Tag_Code(std::string_view tag);

struct JiebaTag {
  std::string_view tag;
  int code;
};

// The documented jieba -> code table (data/README.md shows the same table).
std::span<const JiebaTag> Jieba_Tag_Table();

enum class TagRule { kTable, kSameCode, kFirstLetter, kUnmapped };

// Code of a jieba tag and the rule that gave it; -1 with kUnmapped.
int Map_Jieba_Tag(std::string_view tag, TagRule* rule);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_TAG_MAP_H_
