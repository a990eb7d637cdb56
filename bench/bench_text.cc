#include "bench_text.h"

#include <fstream>
#include <random>
#include <string_view>

namespace kavu::bench {

namespace {

// "19980101-01-001-001/m  迈向/v  [中央/n  电台/n]nt ..." -> "迈向中央电台...".
// The id is the first token; tokens are separated by blanks.
void Append_Paragraph(std::string_view line, std::string* out) {
  bool first = true;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = std::min(line.find(' ', at), line.size());
    std::string_view token = line.substr(at, end - at);
    at = end + 1;
    if (token.empty()) continue;
    if (first) {  // the paragraph id
      first = false;
      continue;
    }
    if (token.front() == '[') token.remove_prefix(1);
    const size_t slash = token.rfind('/');
    if (slash != std::string_view::npos) token = token.substr(0, slash);
    out->append(token);
  }
  out->append("\r\n");
}

std::string Generated_Text(size_t min_bytes) {
  std::mt19937 rng(1998);
  std::string text;
  while (text.size() < min_bytes) {
    const unsigned pick = rng() % 100;
    if (pick < 80) {  // an ideograph of GB2312 level 1
      text += static_cast<char>(0xB0 + rng() % 40);
      text += static_cast<char>(0xA1 + rng() % 94);
    } else if (pick < 88) {  // full-width punctuation: ， 。 、 “ ”
      static const char* const kMarks[] = {"\xA3\xAC", "\xA1\xA3", "\xA1\xA2", "\xA1\xB0",
                                           "\xA1\xB1"};
      text += kMarks[rng() % 5];
    } else if (pick < 94) {  // a full-width digit
      text += "\xA3";
      text += static_cast<char>(0xB0 + rng() % 10);
    } else {
      text += static_cast<char>('a' + rng() % 26);
    }
    if (rng() % 200 == 0) text += "\r\n";
  }
  return text;
}

}  // namespace

std::string Load_Bench_Text(const char* corpus_path, size_t min_bytes, bool* from_corpus) {
  std::string text;
  std::ifstream in(corpus_path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) Append_Paragraph(line, &text);
  }
  *from_corpus = !text.empty();
  if (text.empty()) return Generated_Text(min_bytes);
  const std::string once = text;
  while (text.size() < min_bytes) text += once;
  return text;
}

std::vector<std::string> Split_Paragraphs(const std::string& text) {
  std::vector<std::string> paragraphs;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    end = end == std::string::npos ? text.size() : end + 2;
    paragraphs.push_back(text.substr(at, end - at));
    at = end;
  }
  return paragraphs;
}

}  // namespace kavu::bench
