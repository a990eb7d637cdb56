// Word/tag frequencies of a lexicon being built: for every word (GBK) the
// count of each tag it was seen with, plus the per-tag totals that the tag
// model needs to turn counts into emission probabilities.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_LEXICON_COUNTS_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_LEXICON_COUNTS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictbuild/tag_codes.h"

namespace kavu::dictbuild {

struct TagCount {
  int code = 0;
  int64_t count = 0;
};

class LexiconCounts {
 public:
  // Adds `count` occurrences of `word` with tag `code` (0..46).
  void Add(std::string_view word, int code, int64_t count);

  // Adds every entry of `other`, each count multiplied by `scale` and
  // rounded, at least 1.
  void Merge(const LexiconCounts& other, double scale);

  size_t word_count() const { return words_.size(); }
  int64_t tag_total(int code) const { return tag_totals_[code]; }
  int64_t total() const;
  const std::array<int64_t, kTagCount>& tag_totals() const { return tag_totals_; }

  // The tags of `word`, most frequent first (ties: lower code first); empty
  // when the word is unknown.
  std::vector<TagCount> Tags_Of(std::string_view word) const;

  // All words in ascending byte order, each with its tags ordered as Tags_Of.
  std::vector<std::pair<std::string, std::vector<TagCount>>> Sorted() const;

 private:
  std::unordered_map<std::string, std::vector<TagCount>> words_;
  std::array<int64_t, kTagCount> tag_totals_{};
};

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_LEXICON_COUNTS_H_
