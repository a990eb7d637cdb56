// One line (paragraph) of a part-of-speech tagged corpus in the People's
// Daily format, GBK:
//
//   19980101-01-001-002/m  中共中央/nt  [中央/n  人民/n  广播/vn  电台/n]nt  。/w
//
// An optional paragraph id first (ASCII digits and '-', tagged m), then
// tokens word/tag separated by blanks (two in the corpus; any run of blanks
// is accepted). A bracketed compound lists its inner words and ends with the
// compound's own tag after the closing bracket. The tag is the text after
// the token's last '/', so words may contain '/'. Parsing is byte-safe for
// GBK: blank and '/' never occur as trail bytes, and brackets are only
// looked for at the first byte of a token and in the ASCII tag text.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_CORPUS_LINE_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_CORPUS_LINE_H_

#include <string>
#include <string_view>
#include <vector>

namespace kavu::dictbuild {

struct CorpusWord {
  std::string word;  // GBK
  int code = -1;     // tag code (typos mapped, see tag_map.h)
};

// Inner words first..last (inclusive indices into `words`) with their tag.
struct CorpusCompound {
  size_t first = 0;
  size_t last = 0;
  int code = -1;
};

struct CorpusLine {
  std::string id;  // "" when the line has none
  std::vector<CorpusWord> words;
  std::vector<CorpusCompound> compounds;
};

// Parses one line (line end already removed) into *out. On a malformed line
// returns false and sets *error to a short ASCII reason; *out is then
// unspecified. A blank line parses as a line without words.
bool Parse_Corpus_Line(std::string_view line, CorpusLine* out, std::string* error);

// The words of a parsed line joined: the raw text that was segmented.
std::string Corpus_Line_Text(const CorpusLine& line);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_CORPUS_LINE_H_
