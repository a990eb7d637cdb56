// Word-level tag probabilities from jieba's character-level HMM.
//
// A word of tag u ends in state (E, u), or in (S, u) when it is a single
// character; the next word begins in (B, t) or (S, t). So
//
//   P(t | u) ~ sum over end in {E, S} of P(end | u) * sum over begin in {B, S}
//              of trans[(end, u)][(begin, t)],
//
// with P(S | u) the share of single-character words among the lexicon's
// words of tag u, weighted by frequency. Start probabilities add the start
// probabilities of (B, t) and (S, t). Jieba tags are then folded onto the
// engine's codes (tag_map.h), each source row weighted by its tag's lexicon
// frequency. A little of the unigram distribution is mixed into every row
// so that no probability is 0.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_HMM_WORD_TAGS_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_HMM_WORD_TAGS_H_

#include <cstdint>
#include <map>
#include <string>

#include "dictbuild/hmm_tables.h"
#include "dictbuild/tag_statistics.h"

namespace kavu::dictbuild {

// Lexicon frequency of one jieba tag: all its words, and its one-character words.
struct JiebaTagMass {
  int64_t total = 0;
  int64_t single = 0;
};

TagProbabilities Word_Tag_Probabilities(const HmmTables& hmm,
                                        const std::map<std::string, JiebaTagMass>& mass,
                                        const TagVector<int64_t>& tag_totals);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_HMM_WORD_TAGS_H_
