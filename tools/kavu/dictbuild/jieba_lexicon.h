// Lines of a jieba-format lexicon (UTF-8): "word freq tag", blank-separated.
// The tag may be missing (user dictionaries often omit it); such a word is
// taken as a noun.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_JIEBA_LEXICON_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_JIEBA_LEXICON_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace kavu::dictbuild {

struct LexiconEntry {
  std::string word;  // still UTF-8
  int64_t frequency = 0;
  std::string tag;   // jieba tag text, "n" when the line has none
};

// Parses one line (line end removed). False on a malformed line (no word,
// frequency missing or not a positive decimal number, extra fields), with
// a short ASCII reason in *error.
bool Parse_Lexicon_Line(std::string_view line, LexiconEntry* out, std::string* error);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_JIEBA_LEXICON_H_
