#include "dictbuild/tag_statistics.h"

namespace kavu::dictbuild {
namespace {

// Unigram distribution with a tenth of an observation added to each tag.
TagVector<double> Unigram(const TagVector<int64_t>& tag_totals) {
  constexpr double kAdd = 0.1;
  double sum = 0;
  for (int64_t c : tag_totals) sum += static_cast<double>(c) + kAdd;
  TagVector<double> p{};
  for (int t = 0; t < kTagCount; ++t) p[t] = (static_cast<double>(tag_totals[t]) + kAdd) / sum;
  return p;
}

// (count + prior * base) / (row total + prior), a row that sums to 1.
TagVector<double> Smooth_Row(const TagVector<int64_t>& row, const TagVector<double>& base,
                             double prior) {
  double total = 0;
  for (int64_t c : row) total += static_cast<double>(c);
  TagVector<double> p{};
  for (int t = 0; t < kTagCount; ++t) {
    p[t] = (static_cast<double>(row[t]) + prior * base[t]) / (total + prior);
  }
  return p;
}

}  // namespace

TagProbabilities Estimate_Probabilities(const TagBigramCounts& counts,
                                        const TagVector<int64_t>& tag_totals, double prior) {
  const TagVector<double> base = Unigram(tag_totals);
  TagProbabilities p;
  p.start = Smooth_Row(counts.start, base, prior);
  for (int u = 0; u < kTagCount; ++u) p.follow[u] = Smooth_Row(counts.follow[u], base, prior);
  return p;
}

TagProbabilities Unigram_Probabilities(const TagVector<int64_t>& tag_totals) {
  const TagVector<double> base = Unigram(tag_totals);
  TagProbabilities p;
  p.start = base;
  for (auto& row : p.follow) row = base;
  return p;
}

}  // namespace kavu::dictbuild
