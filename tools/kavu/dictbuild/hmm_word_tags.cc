/*
 * Turns character-level HMM states into word-level tag probabilities in two passes, one over the
 * start table and one over the transitions. Both add up unnormalised mass per engine code, and
 * Finish_Row then scales each row to a distribution. The tag totals serve only for the unigram
 * base.
 */
#include "dictbuild/hmm_word_tags.h"

#include <cmath>

#include "dictbuild/tag_map.h"

namespace kavu::dictbuild {
namespace {

constexpr double kUnigramShare = 1e-4;

// Callers treat a negative result as a tag without a code and drop that state.
int Code_Of(const std::string& jieba_tag) {
  TagRule rule;
  return Map_Jieba_Tag(jieba_tag, &rule);
}

bool Begins_Word(char position) { return position == 'B' || position == 'S'; }

// Normalises `row` and mixes in a little of `base`; `base` alone when empty.
TagVector<double> Finish_Row(const TagVector<double>& row, const TagVector<double>& base) {
  double sum = 0;
  for (double v : row) sum += v;
  TagVector<double> out{};
  for (int t = 0; t < kTagCount; ++t) {
    out[t] = sum > 0 ? (1 - kUnigramShare) * row[t] / sum + kUnigramShare * base[t] : base[t];
  }
  return out;
}

}  // namespace

TagProbabilities Word_Tag_Probabilities(const HmmTables& hmm,
                                        const std::map<std::string, JiebaTagMass>& mass,
                                        const TagVector<int64_t>& tag_totals) {
  const TagVector<double> base = Unigram_Probabilities(tag_totals).start;
  TagVector<double> start{};
  TagMatrix<double> follow{};
  for (const auto& [state, log_p] : hmm.start) {
    const int t = Code_Of(state.second);
    if (t >= 0 && Begins_Word(state.first)) start[t] += std::exp(log_p);
  }
  for (const auto& [from, row] : hmm.trans) {
    if (from.first != 'E' && from.first != 'S') continue;
    const int u = Code_Of(from.second);
    if (u < 0) continue;
    const auto it = mass.find(from.second);
    const JiebaTagMass m = it != mass.end() ? it->second : JiebaTagMass{};
    // The added 0.5 and 1 keep both shares above 0. A tag missing from `mass` gets share 0.5 and
    // weight 0.5 for each ending, so its rows still count.
    const double single_share = (static_cast<double>(m.single) + 0.5) / (static_cast<double>(m.total) + 1);
    // With total 100 and single 0, the E row weighs 100.5 and the S row 0.5, together total + 1.
    const double weight = (static_cast<double>(m.total) + 1) *
                          (from.first == 'S' ? single_share : 1 - single_share);
    for (const auto& [to, log_p] : row) {
      const int t = Code_Of(to.second);
      if (t >= 0 && Begins_Word(to.first)) follow[u][t] += weight * std::exp(log_p);
    }
  }
  TagProbabilities p;
  p.start = Finish_Row(start, base);
  for (int u = 0; u < kTagCount; ++u) p.follow[u] = Finish_Row(follow[u], base);
  return p;
}

}  // namespace kavu::dictbuild
