#include "dictbuild/scorer.h"

namespace kavu::dictbuild {
namespace {

double Ratio(int64_t a, int64_t b) { return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0; }

bool Covers(const Segmentation& s, size_t length) {
  int32_t previous = 0;
  for (int32_t end : s.ends) {
    if (end <= previous) return false;
    previous = end;
  }
  if (!s.tags.empty() && s.tags.size() != s.ends.size()) return false;
  return static_cast<size_t>(previous) == length;
}

int Tag_At(const Segmentation& s, size_t i) { return s.tags.empty() ? -1 : s.tags[i]; }

}  // namespace

double ScoreTotals::Precision() const { return Ratio(correct, system_words); }
double ScoreTotals::Recall() const { return Ratio(correct, gold_words); }
double ScoreTotals::F1() const {
  const double p = Precision();
  const double r = Recall();
  return p + r > 0 ? 2 * p * r / (p + r) : 0;
}
double ScoreTotals::Oov_Recall() const { return Ratio(oov_correct, oov_words); }
double ScoreTotals::Pos_Accuracy() const { return Ratio(tag_correct, tagged); }

bool Scorer::Add(std::string_view text, const Segmentation& gold, const Segmentation& system) {
  if (!Covers(gold, text.size()) || !Covers(system, text.size())) return false;
  totals_.gold_words += static_cast<int64_t>(gold.ends.size());
  totals_.system_words += static_cast<int64_t>(system.ends.size());
  // Walk both boundary lists; a gold word is matched when the system has a
  // word with the same start and end.
  size_t j = 0;
  int32_t gold_start = 0;
  int32_t system_start = 0;
  for (size_t i = 0; i < gold.ends.size(); ++i) {
    const int32_t gold_end = gold.ends[i];
    while (j < system.ends.size() && system.ends[j] < gold_end) system_start = system.ends[j++];
    const bool matched = j < system.ends.size() && system.ends[j] == gold_end && system_start == gold_start;
    const std::string_view word = text.substr(gold_start, gold_end - gold_start);
    const bool oov = in_lexicon_ && !in_lexicon_(word);
    if (oov) ++totals_.oov_words;
    if (matched) {
      ++totals_.correct;
      if (oov) ++totals_.oov_correct;
      const int gold_tag = Tag_At(gold, i);
      const int system_tag = Tag_At(system, j);
      if (gold_tag >= 0 && system_tag >= 0) {
        ++totals_.tagged;
        if (gold_tag == system_tag) ++totals_.tag_correct;
      }
    }
    gold_start = gold_end;
  }
  return true;
}

}  // namespace kavu::dictbuild
