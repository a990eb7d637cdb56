#include "dictbuild/corpus_counter.h"

#include <string>

namespace kavu::dictbuild {
namespace {

bool Is_Alnum_Char(unsigned char lead, unsigned char trail) {
  if (lead != 0xA3) return false;
  return (trail >= 0xB0 && trail <= 0xB9) || (trail >= 0xC1 && trail <= 0xDA) ||
         (trail >= 0xE1 && trail <= 0xFA);
}

}  // namespace

bool Is_Sentence_Separator(std::string_view word) {
  return word == "!" || word == "?" || word == "\xA1\xA3" || word == "\xA3\xA1" ||
         word == "\xA3\xBF";
}

bool Is_Alnum_Run(std::string_view word) {
  if (word.empty()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c < 0x80) {
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
        return false;
      }
      continue;
    }
    if (i + 1 >= word.size() || !Is_Alnum_Char(c, static_cast<unsigned char>(word[i + 1]))) {
      return false;
    }
    ++i;
  }
  return true;
}

void CorpusCounter::Add_Line(const CorpusLine& line) {
  int previous = -1;       // tag of the previous word of the body, -1 at a start
  bool after_run = false;  // the previous word was a digit/letter run
  for (const CorpusWord& w : line.words) {
    ++tokens_;
    words_.Add(w.word, w.code, 1);
    if (Is_Sentence_Separator(w.word)) {
      previous = -1;
      after_run = false;
      continue;
    }
    if (previous < 0 || after_run) ++bigrams_.start[w.code];
    if (previous >= 0) ++bigrams_.follow[previous][w.code];
    previous = w.code;
    after_run = Is_Alnum_Run(w.word);
  }
  for (const CorpusCompound& c : line.compounds) {
    std::string joined;
    for (size_t i = c.first; i <= c.last; ++i) joined += line.words[i].word;
    compounds_.Add(joined, c.code, 1);
  }
}

}  // namespace kavu::dictbuild
