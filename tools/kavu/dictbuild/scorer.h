// Scoring a segmentation against a gold standard, word by word.
//
// Both sides segment the same text; a word is a byte span of it. A system
// word is correct when the gold segmentation has a word with exactly the
// same span. Precision = correct / system words, recall = correct / gold
// words, F1 their harmonic mean. Out-of-vocabulary recall is the recall over
// the gold words that the lexicon lacks, in-vocabulary recall over the
// others. Part-of-speech accuracy counts, among the correct words whose gold
// tag is known, those whose tags agree. Two classes of gold words get a
// recall of their own: numbers and dates (tagged m or t and holding a digit,
// ASCII or full-width, or a Chinese numeral) and person names (tagged nr).
// Out-of-vocabulary words are also counted by their gold tag, to show which
// kinds of unknown words are missed.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_SCORER_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_SCORER_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kavu::dictbuild {

// One segmentation of a text: the byte offset just past each word, growing
// strictly, the last one the text length; tags parallel to ends (-1 unknown)
// or empty when there are none.
struct Segmentation {
  std::vector<int32_t> ends;
  std::vector<int> tags;
};

// Gold tag codes counted one by one (0 to 46); others are left out of
// the per-tag counts.
inline constexpr int kScoredTags = 47;

struct ScoreTotals {
  int64_t gold_words = 0;
  int64_t system_words = 0;
  int64_t correct = 0;
  int64_t oov_words = 0;
  int64_t oov_correct = 0;
  int64_t tagged = 0;      // correct words with a gold and a system tag
  int64_t tag_correct = 0;
  int64_t number_words = 0;
  int64_t number_correct = 0;
  int64_t name_words = 0;
  int64_t name_correct = 0;
  std::array<int64_t, kScoredTags> oov_by_tag = {};  // OOV gold words by gold tag
  std::array<int64_t, kScoredTags> oov_correct_by_tag = {};

  double Precision() const;
  double Recall() const;
  double F1() const;
  double Oov_Recall() const;     // 0 when there is no OOV word
  double Iv_Recall() const;      // 0 when every word is OOV
  double Number_Recall() const;  // 0 when there is no number or date
  double Name_Recall() const;    // 0 when there is no person name
  double Pos_Accuracy() const;   // 0 when nothing was tagged
};

class Scorer {
 public:
  // `in_lexicon` tells whether a gold word (GBK) is in the lexicon; without
  // one no word counts as out of vocabulary.
  explicit Scorer(std::function<bool(std::string_view)> in_lexicon = nullptr)
      : in_lexicon_(std::move(in_lexicon)) {}

  // Adds one text. False (nothing added) when either segmentation is not a
  // strictly growing cover of the text.
  bool Add(std::string_view text, const Segmentation& gold, const Segmentation& system);

  const ScoreTotals& totals() const { return totals_; }

 private:
  std::function<bool(std::string_view)> in_lexicon_;
  ScoreTotals totals_;
};

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_SCORER_H_
