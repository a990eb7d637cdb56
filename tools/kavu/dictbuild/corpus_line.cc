#include "dictbuild/corpus_line.h"

#include "dictbuild/blank_fields.h"
#include "dictbuild/gbk_codec.h"
#include "dictbuild/tag_map.h"

namespace kavu::dictbuild {
namespace {

bool Is_Letters(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// A paragraph id: digits and '-' with at least one of each, tagged m.
bool Is_Paragraph_Id(std::string_view token) {
  if (!token.ends_with("/m")) return false;
  const std::string_view id = token.substr(0, token.size() - 2);
  bool digit = false;
  bool dash = false;
  for (char c : id) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '-') {
      dash = true;
    } else {
      return false;
    }
  }
  return digit && dash;
}

class LineParser {
 public:
  LineParser(CorpusLine* out, std::string* error) : out_(out), error_(error) {}

  bool Token(std::string_view token) {
    bool opens = false;
    if (token.size() > 1 && token[0] == '[' && token[1] != '/') {
      if (open_) return Fail("nested bracket");
      opens = true;
      token.remove_prefix(1);
    }
    const size_t slash = token.rfind('/');
    if (slash == std::string_view::npos) return Fail("token without '/'");
    const std::string_view word = token.substr(0, slash);
    std::string_view tag = token.substr(slash + 1);
    std::string_view compound_tag;
    const size_t close = tag.find(']');
    if (close != std::string_view::npos) {
      compound_tag = tag.substr(close + 1);
      tag = tag.substr(0, close);
      if (!open_ && !opens) return Fail("']' without '['");
    }
    if (word.empty()) return Fail("empty word");
    if (!Is_Gbk(word)) return Fail("word is not GBK");
    const int code = Corpus_Tag_Code(tag);
    if (code < 0) return Fail("unknown tag");
    if (opens) {
      open_ = true;
      first_ = out_->words.size();
    }
    out_->words.push_back({std::string(word), code});
    if (close != std::string_view::npos) {
      const int outer = Corpus_Tag_Code(compound_tag);
      if (!Is_Letters(compound_tag) || outer < 0) return Fail("unknown compound tag");
      out_->compounds.push_back({first_, out_->words.size() - 1, outer});
      open_ = false;
    }
    return true;
  }

  bool Finish() { return open_ ? Fail("unclosed '['") : true; }

 private:
  bool Fail(const char* why) {
    *error_ = why;
    return false;
  }

  CorpusLine* out_;
  std::string* error_;
  bool open_ = false;
  size_t first_ = 0;
};

}  // namespace

bool Parse_Corpus_Line(std::string_view line, CorpusLine* out, std::string* error) {
  out->id.clear();
  out->words.clear();
  out->compounds.clear();
  std::vector<std::string_view> tokens = Blank_Fields(line);
  size_t i = 0;
  if (!tokens.empty() && Is_Paragraph_Id(tokens[0])) {
    out->id = std::string(tokens[0].substr(0, tokens[0].size() - 2));
    i = 1;
  }
  LineParser parser(out, error);
  for (; i < tokens.size(); ++i) {
    if (!parser.Token(tokens[i])) return false;
  }
  return parser.Finish();
}

std::string Corpus_Line_Text(const CorpusLine& line) {
  std::string text;
  for (const CorpusWord& w : line.words) text += w.word;
  return text;
}

}  // namespace kavu::dictbuild
