// Tag sequence statistics and the probabilities derived from them.
//
// TagBigramCounts are counted from a corpus: how often tag t follows tag u
// inside one sentence body, and how often t begins a body. TagProbabilities
// are what the tag model encodes: P(t at a body start) and P(t | u), each
// row summing to 1, with every entry above 0 (smoothed).
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_TAG_STATISTICS_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_TAG_STATISTICS_H_

#include <array>
#include <cstdint>

#include "dictbuild/tag_codes.h"

namespace kavu::dictbuild {

template <typename T>
using TagVector = std::array<T, kTagCount>;
template <typename T>
using TagMatrix = std::array<std::array<T, kTagCount>, kTagCount>;

struct TagBigramCounts {
  TagVector<int64_t> start{};
  TagMatrix<int64_t> follow{};  // follow[u][t]: t right after u
};

struct TagProbabilities {
  TagVector<double> start{};
  TagMatrix<double> follow{};
};

// Smoothed estimates: every count gets an added share of a prior mass of
// `prior` observations spread by the unigram distribution of `tag_totals`
// (itself smoothed, so unseen tags keep a small probability).
TagProbabilities Estimate_Probabilities(const TagBigramCounts& counts,
                                        const TagVector<int64_t>& tag_totals, double prior = 1.0);

// Start and transition probabilities that carry no sequence information:
// each is the smoothed unigram distribution of `tag_totals`. Used when a
// lexicon comes without its HMM tables.
TagProbabilities Unigram_Probabilities(const TagVector<int64_t>& tag_totals);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_TAG_STATISTICS_H_
